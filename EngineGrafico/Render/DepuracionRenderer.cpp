// Debug overlays of the scenario renderer.
#include "EngineGrafico/Render/DepuracionRenderer.h"

#include <cmath>
#include <cstdio>

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CCamaraEscenario.h"
#include "EngineGrafico/Escenario/CColeccionMascaras.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Escenario/CGrupoMascaras.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/Mezclas16.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "EngineGrafico/Render/PasadasDibujable.h"
#include "utils/Geometria/Finitos.h"

namespace {

// A picture point on the view's surface.
void APantalla(const CElementoGrafico& r, const float* imagen, float* pantalla) {
    // The plain copy is the result when the view has no framing.
    pantalla[0] = imagen[0];
    pantalla[1] = imagen[1];
    if (const CEncuadre* e = r.GetEncuadre()) e->ImagenAPantalla(pantalla, imagen);
}

// A world point projected and framed.
void MundoAPantalla(const CElementoGrafico& r, const float* mundo, float* pantalla) {
    // The projection is used without a null test, so callers must have checked it, as DrawDebug
    // does at its start.
    float imagen[2];
    r.GetProyeccion()->TransformPunto2D(imagen, mundo);
    APantalla(r, imagen, pantalla);
}

// For lengths such as box sizes and radii; points go through APantalla, which applies the whole
// framing.
float Zoom(const CElementoGrafico& r) {
    return r.GetEncuadre() ? r.GetEncuadre()->GetEscala() : 1.0f;
}

// Floor rather than a plain cast, so that -0.5 goes to pixel -1 and not to 0; a cast would pull
// points left of or above the origin inward.
void Linea(CSuperficieDibujo* s, const float* a, const float* b, uint32_t color) {
    s->DrawLinea(EnteroAcotado(std::floor(a[0])), EnteroAcotado(std::floor(a[1])),
                 EnteroAcotado(std::floor(b[0])), EnteroAcotado(std::floor(b[1])), color, 1);
}

// The closed outline of a part's silhouette, through the framing.
void Silueta(const CElementoGrafico& r, CSuperficieDibujo* s, const CParteDibujable& p, uint32_t color) {
    // An empty silhouette never enters the loop, so the modulo by n is not reached with zero. The
    // modulo joins the last corner to the first.
    const int32_t n = p.silueta.GetNum();
    for (int32_t i = 0; i < n; ++i) {
        const CAristaPoligono &a = p.silueta[i], &b = p.silueta[(i + 1) % n];
        const float ia[2] = {a.x, a.y}, ib[2] = {b.x, b.y};
        float pa[2], pb[2];
        APantalla(r, ia, pa);
        APantalla(r, ib, pb);
        Linea(s, pa, pb, color);
    }
}

// Draws from the back forward: object box, cross at the foot point, height line, facing line, base
// outline, then the silhouette's corners. Later strokes cover earlier ones where they meet.
void FiguraDibujable(const CElementoGrafico& r, CSuperficieDibujo* s, const CDibujable* d) {
    const int32_t vista = r.GetIndiceVista();
    const float z = Zoom(r);
    CRectPantalla caja;
    // The box is in picture coordinates: its corner goes through the framing and its size only
    // through the zoom. The size is rounded up, so a width of 3 at zoom 0.5 gives 2 and a small
    // box does not shrink to nothing.
    if (d->GetRectObjetos(&caja, vista)) {
        const float esquina[2] = {float(caja.x), float(caja.y)};
        float p[2];
        APantalla(r, esquina, p);
        s->DrawMarco({EnteroAcotado(std::floor(p[0])), EnteroAcotado(std::floor(p[1])),
                      EnteroAcotado(std::ceil(caja.ancho * z)), EnteroAcotado(std::ceil(caja.alto * z))},
                     GetColorOpaco(0, 255, 0), 1);
    }
    float p[2];
    MundoAPantalla(r, d->m_posDibujo, p);
    const int32_t x = EnteroAcotado(std::floor(p[0])), y = EnteroAcotado(std::floor(p[1]));
    // The arms are 5 picture pixels long and follow the zoom: at 0.5 they are 3 screen pixels.
    const int32_t cruz = EnteroAcotado(std::ceil(5.0f * z));
    const uint32_t blanco = GetColorOpaco(255, 255, 255);
    s->DrawLinea(x - cruz, y, x + cruz, y, blanco, 1);
    s->DrawLinea(x, y - cruz, x, y + cruz, blanco, 1);
    const CContornoBase& c = d->m_contorno;
    // An outline of any type but polygon is asked for its cylinder height.
    const float alto =
        c.GetTipo() == CContornoBase::TIPO_POLIGONO ? c.GetAlturaPoligono() : c.GetAlturaCilindro();
    // The top is raised in world space and projected again, so the line follows the camera's pitch
    // instead of being a fixed length on the screen.
    const float arriba[3] = {d->m_posDibujo[0], d->m_posDibujo[1], d->m_posDibujo[2] + alto};
    float pa[2];
    MundoAPantalla(r, arriba, pa);
    Linea(s, p, pa, GetColorOpaco(127, 127, 127));
    // The full 32-bit range is one turn: 0x40000000 gives a quarter turn, which puts the point
    // below 20 units along +y. The unsigned cast keeps angles past half a turn positive, and
    // double holds all 32 bits where a float would round them.
    const double a = double(uint32_t(d->m_anguloDibujo)) * (2.0 * 3.14159265358979323846 / 4294967296.0);
    const float delante[3] = {d->m_posDibujo[0] + 20.0f * float(std::cos(a)),
                              d->m_posDibujo[1] + 20.0f * float(std::sin(a)), d->m_posDibujo[2]};
    // The point ahead stays at foot height, so the line lies along the ground and its length on
    // the screen changes with the direction faced.
    float pd[2];
    MundoAPantalla(r, delante, pd);
    Linea(s, p, pd, blanco);
    // The base outline in the drawable's own colour (yellow when marked or cacheable).
    const uint32_t color = d->m_bMarca || d->m_bCacheable ? GetColorOpaco(255, 255, 0)
                                                          : GetColorOpaco(uint8_t(d->m_tinte[0] * 255.0f),
                                                                          uint8_t(d->m_tinte[1] * 255.0f),
                                                                          uint8_t(d->m_tinte[2] * 255.0f));
    // A circle on the ground appears as an ellipse flattened by the pitch: with rx 40 and a sine
    // of 0.5 the vertical radius is 20. Looking straight down it is a full circle. The absolute
    // value keeps the radius positive for either sign of pitch.
    if (c.GetTipo() == CContornoBase::TIPO_CILINDRO) {
        const int32_t rx = EnteroAcotado(std::ceil(c.GetRadio() * z));
        const float sinPitch = r.GetProyeccion()->GetSinPitch();
        s->DrawElipse(x, y, rx, EnteroAcotado(std::ceil(float(rx) * std::fabs(sinPitch))), 0, color, 1);
    } else if (const CParteDibujable* parte = d->GetParte(vista)) {
        Silueta(r, s, *parte, color);
    }
    // The corners are marked for cylinders too, whose silhouette is not drawn as a line above.
    // These crosses keep a fixed size of 5 pixels at every zoom.
    if (const CParteDibujable* parte = d->GetParte(vista))
        for (int32_t i = 0; i < parte->silueta.GetNum(); ++i) {
            const float q[2] = {parte->silueta[i].x, parte->silueta[i].y};
            float sp[2];
            APantalla(r, q, sp);
            const int32_t qx = EnteroAcotado(std::floor(sp[0])), qy = EnteroAcotado(std::floor(sp[1]));
            const uint32_t rojo = GetColorOpaco(255, 0, 0);
            s->DrawLinea(qx - 2, qy - 2, qx + 2, qy + 2, rojo, 1);
            s->DrawLinea(qx - 2, qy + 2, qx + 2, qy - 2, rojo, 1);
        }
}

} // namespace

// Walks the scenario's own layers rather than the lists selected for the view, so drawables that
// come from zones get no figure here.
void DrawDebug(const CElementoGrafico& r, CSuperficieDibujo* s) {
    CEscenarioGrafico* esc = r.GetEscenario();
    if (!esc || !s || !r.GetProyeccion()) return;
    CSuperficieDibujo sub;
    // Strokes go to a sub-surface of the view's width and height at the origin of s, so
    // coordinates stay those of the view.
    sub.SetSubSuperficie(*s, {0, 0, r.GetAncho(), r.GetAlto()});
    // The order is the drawing order: list 4 comes after 5, so its figures and labels end on top.
    // List 6 has no entry and gets no figures.
    static const struct {
        int32_t lista;
        const char* formato;
    } kListas[] = {{0, "%d%s"}, {1, "%d P%s"}, {2, "%d F%s"}, {3, "%d FP%s"}, {5, "%d UM%s"}, {4, "%d U%s"}};
    const int32_t vista = r.GetIndiceVista();
    for (const auto& l : kListas) {
        CLista<CDibujable*>* lista = esc->GetCapa(l.lista);
        if (!lista) continue;
        // The number restarts in each list and counts only the drawables that get a figure, so
        // hiding one shifts the numbers after it. It is not the position in the list.
        int32_t numero = 0;
        for (CNodoListaBase* n = lista->GetPrimerNodo(); n != lista->GetCabeza(); n = n->m_sig) {
            const CDibujable* d = static_cast<CNodoLista<CDibujable*>*>(n)->m_item;
            // A drawable without a part for this view index is skipped whole, its cross and label
            // included.
            if (!d || (d->m_flags & CDibujable::FL_OCULTO) || !d->GetParte(vista)) continue;
            FiguraDibujable(r, &sub, d);
            char texto[32];
            // The first shown drawable of list 2, when stacked, reads "0 F E". The buffer's size
            // bounds the write.
            std::snprintf(texto, sizeof(texto), l.formato, numero++,
                          (d->m_flags & CDibujable::FL_APILADO) ? " E" : "");
            float p[2];
            MundoAPantalla(r, d->m_posDibujo, p);
            // Green when the first-pass flag is set at the time of the call, red when it is not.
            // The flag is only read here, so the colour tells nothing useful unless the passes
            // have already run.
            const bool dibujado = (d->m_flags & CDibujable::FL_PRIMER_PASE) != 0;
            sub.DrawTextoSistema(EnteroAcotado(std::floor(p[0])), EnteroAcotado(std::floor(p[1])) - 16,
                                 dibujado ? 0xFF00FF00u : 0xFFFF0000u, 0xFF000000u, texto);
        }
    }
}

void DrawContornos(const CElementoGrafico& r, CSuperficieDibujo* s) {
    CEscenarioGrafico* esc = r.GetEscenario();
    if (!esc || !s || !r.GetProyeccion()) return;
    CSuperficieDibujo sub;
    sub.SetSubSuperficie(*s, {0, 0, r.GetAncho(), r.GetAlto()});
    // One context serves all elements: the yaw, pitch and projection belong to the view and do not
    // change during the loop.
    CContextoCamara ctx;
    ctx.yaw = 0;
    r.GetProyeccion()->GetYaw(&ctx.yaw);
    r.GetProyeccion()->GetPitch(&ctx.pitch);
    ctx.proyeccion = r.GetProyeccion();
    const uint32_t color = GetColorOpaco(0, 255, 255);
    for (uint32_t i = 0; i < esc->GetNumElementos(); ++i) {
        CElementoEscenario* e = esc->GetElemento(i);
        if (r.GetCamara()) {
            // With a camera the element supplies its part for that camera's index, and the part is
            // only read here. A null part or one of type none has no outline to draw.
            const CParteDibujable* p = e->AseguraParte(r.GetIndiceCamara(), ctx);
            if (p && p->GetTipo() != CParteDibujable::TIPO_NINGUNO) Silueta(r, &sub, *p, color);
            continue;
        }
        // Without a camera the element is projected into a record of its own for this view.
        CParteDibujable p;
        // The zero position and angle add no displacement or turn to the element's outline. The
        // silhouette is read only when the projection returns 0, and the record lasts for this
        // element alone.
        if (e->contorno.Proyecta(&p, g_vectorCeroGrafico, 0, ctx, nullptr, nullptr) == 0)
            Silueta(r, &sub, p, color);
    }
}

void DrawMascaras(const CElementoGrafico& r, CSuperficieDibujo* s) {
    // The mask groups are reached through the camera, so a view without one draws nothing. No
    // projection is needed, since the groups' boxes go through the framing alone.
    const CCamaraEscenario* cam = r.GetCamara();
    if (!cam || !s) return;
    CSuperficieDibujo sub;
    sub.SetSubSuperficie(*s, {0, 0, r.GetAncho(), r.GetAlto()});
    const CRectPantalla vista = r.GetRectPantalla();
    const float z = Zoom(r);
    const uint32_t blanco = GetColorOpaco(255, 255, 255);
    for (int32_t i = 0; i < cam->numGrupos; ++i) {
        CGrupoMascaras* g = cam->GetGrupo(i);
        if (!g) continue;
        const CRectangulo& u = g->GetUnion();
        // Groups outside the view are passed over before a set is built for them. The edges are
        // half-open: a box from 100 with width 50 does not meet a view starting at 150. The sums
        // are 64-bit so that a box near the int32_t limit cannot wrap and look visible.
        if (!(int64_t(u.x) < int64_t(vista.x) + vista.ancho && int64_t(vista.x) < int64_t(u.x) + u.ancho &&
              int64_t(u.y) < int64_t(vista.y) + vista.alto && int64_t(vista.y) < int64_t(u.y) + u.alto))
            continue;
        // A fresh set for each group, sized from its mask count. Null masks are left out, and a
        // set that fails to start or is not valid afterwards drops only this group.
        CConjuntoMascaras conjunto;
        if (conjunto.Init(int32_t(g->GetNum()) + 1, false) != 0) continue;
        for (uint32_t k = 0; k < g->GetNum(); ++k)
            if (CMascaraGrafica* m = g->GetMascara(k)) conjunto.Add(m);
        if (!conjunto.IsValida()) continue;
        // The clip comes before drawing because the call below covers exactly the union's width
        // and height from its corner.
        conjunto.ClipAll(u);
        const float esquina[2] = {float(u.x), float(u.y)};
        float p[2];
        APantalla(r, esquina, p);
        sub.DrawMascara(p[0], p[1], z, u.ancho, u.alto, uint16_t(blanco), &conjunto, 3);
        // The extra pixel makes up for rounding the corner down: a box 20 wide placed at 10.7 ends
        // at 30.7, and a frame from 10 needs a width of 21 to reach it.
        sub.DrawMarco({EnteroAcotado(std::floor(p[0])), EnteroAcotado(std::floor(p[1])),
                       EnteroAcotado(std::ceil(u.ancho * z)) + 1, EnteroAcotado(std::ceil(u.alto * z)) + 1},
                      blanco, 3);
    }
}
