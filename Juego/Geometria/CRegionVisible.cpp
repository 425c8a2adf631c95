// Visibility test of an additional region, and its saved form.
#include "Juego/Geometria/CRegionVisible.h"

#include <cmath>

#include "EngineGrafico/Engine/CProyeccion.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Geometria/Finitos.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

// n padding bytes of the record: zeros written, whatever read.
int32_t Relleno(int32_t e, int32_t n, CFlujoGrabacion* f) {
    for (int32_t i = 0; i < n; ++i) {
        uint8_t cero = 0;
        if (SerializeU8(e, &cero, f) != 0) return 1;
    }
    return 0;
}

} // namespace

// A field whose node is absent keeps the value it had, except bSeleccionDecide, which is worked
// out again on each call with a node.
void CRegionVisible::Load(const CNodoEtiqueta* nodo) {
    if (!nodo) return;
    if (const CNodoEtiqueta* a = nodo->GetHijo("ANGULOS_VISIBLE"); a && a->GetNumItems() >= 2) {
        anguloDesde = GradosAAngulo(a->GetItem(0)->ToFloat());
        anguloHasta = GradosAAngulo(a->GetItem(1)->ToFloat());
        bAngulos = true;
    }
    bool hayPuntos = false;
    if (const CNodoEtiqueta* zs = nodo->GetHijo("ZONASELECCION")) {
        for (int i = 0; i < zs->GetNumItems(); ++i) {
            const CNodoEtiqueta* e = zs->GetItem(i);
            const CNodoEtiqueta* vista = e ? e->GetHijo("VISTA") : nullptr;
            const CNodoEtiqueta* poly = e ? e->GetHijo("POLY") : nullptr;
            if (!vista || !poly) continue;
            const int32_t v = vista->ToInt();
            // The view indexes seleccion, so it is checked before use; a polygon with no points or
            // too many is dropped whole, not cut short.
            if (v < 0 || v >= NUM_VISTAS || poly->GetNumItems() <= 0 || poly->GetNumItems() > MAX_PUNTOS) continue;
            auto p = std::make_unique<CPoligono2D>();
            if (p->Resize(poly->GetNumItems())) continue;
            for (int k = 0; k < poly->GetNumItems(); ++k) {
                float xy[2] = {0.0f, 0.0f};
                poly->GetItem(k)->ToPunto(xy);
                (*p)[k] = {xy[0], xy[1]};
            }
            // When two entries name the same view, the later polygon replaces the earlier one.
            seleccion[v] = std::move(p);
            hayPuntos = true;
        }
    }
    // Without a polygon read in this call the flag stays off, and IsVisible goes by the line and
    // the z range.
    bSeleccionDecide = nodo->GetInt("ZONA_SELECCION_DETERMINA_VISIBILIDAD", 0) != 0 && hayPuntos;
    if (const CNodoEtiqueta* r = nodo->GetHijo("RECTA_SEPARADORA"); r && r->GetNumItems() >= 2) {
        r->GetItem(0)->ToPunto(rectaA);
        r->GetItem(1)->ToPunto(rectaB);
        bRecta = true;
    }
    if (const CNodoEtiqueta* z = nodo->GetHijo("RANGO_ZETAS"); z && z->GetNumItems() >= 2) {
        zMin = z->GetItem(0)->ToFloat();
        zMax = z->GetItem(1)->ToFloat();
        bRangoZ = true;
    }
}

bool CRegionVisible::IsVisible(const float* p, const CProyeccion* proyeccion, int32_t vista) const {
    // The line and the z range restrict only as a pair: a region with just one of them, and no
    // deciding selection, shows everything.
    if (!(bRecta && bRangoZ) && !bSeleccionDecide) return true;
    bool resultado = true;
    if (!bSeleccionDecide && bRangoZ && (p[2] < zMin || p[2] > zMax)) resultado = false;
    // A view without its polygon, or a call without a projection, falls through to the line test
    // with the z range left out.
    if (bSeleccionDecide && vista >= 0 && vista < NUM_VISTAS && seleccion[vista] && proyeccion) {
        float s[2];
        proyeccion->TransformPunto2D(s, p);
        return seleccion[vista]->IsPuntoDentro(s[0], s[1]);
    }
    if (bRecta) {
        // The sign tells the side, and the order of A and B chooses it. With A (0,0) and B (10,0),
        // the point (5,-2) gives 20 and is seen, while (5,2) gives -20 and is hidden.
        const float lado =
            (rectaB[1] - rectaA[1]) * (p[0] - rectaA[0]) + (rectaA[0] - rectaB[0]) * (p[1] - rectaA[1]);
        // A point on the line counts as seen; the negated test makes a NaN count as hidden.
        if (!(lado >= 0.0f)) return false;
    }
    return resultado;
}

int32_t CRegionVisible::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t r = SerializeBool(e, &bAngulos, f) | Relleno(e, 3, f) | SerializeU32(e, &anguloDesde, f) |
                SerializeU32(e, &anguloHasta, f) | SerializeBool(e, &bRecta, f) | Relleno(e, 3, f) |
                SerializeF32s(e, rectaA, 2, f) | SerializeF32s(e, rectaB, 2, f) | SerializeBool(e, &bRangoZ, f) |
                SerializeBool(e, &bSeleccionDecide, f) | Relleno(e, 2, f) | SerializeF32(e, &zMin, f) |
                SerializeF32(e, &zMax, f);
    // Only a read (e is 0) is checked for finite values, and before the polygons are read.
    if (r == 0 && !e && !(SonFinitos(rectaA, 2) && SonFinitos(rectaB, 2) && std::isfinite(zMin) && std::isfinite(zMax)))
        r = 1;
    if (r == 0) r = SerializePoligonos(e, f);
    // The assignment also drops polygons already restored; a failed write leaves the region as it
    // was.
    if (r != 0 && !e) *this = CRegionVisible();
    return r;
}

int32_t CRegionVisible::SerializePoligonos(int32_t e, CFlujoGrabacion* f) {
    uint32_t presente[NUM_VISTAS];
    for (int32_t v = 0; v < NUM_VISTAS; ++v) {
        presente[v] = seleccion[v] ? 1 : 0;
        if (SerializeU32(e, &presente[v], f) != 0) return 1;
    }
    for (int32_t v = 0; v < NUM_VISTAS; ++v) {
        // On a read each view is cleared first, so one saved without a polygon ends null instead
        // of keeping an old one.
        if (!e) seleccion[v].reset();
        if (!presente[v]) continue;
        int32_t n = e ? seleccion[v]->GetNum() : 0;
        // The count is checked before Resize sees it. Zero is accepted here, although Load skips
        // an empty polygon.
        if (SerializeI32(e, &n, f) != 0 || (!e && (n < 0 || n > MAX_PUNTOS))) return 1;
        if (!e) {
            seleccion[v] = std::make_unique<CPoligono2D>();
            if (seleccion[v]->Resize(n) != 0) return 1;
        }
        for (int32_t i = 0; i < n; ++i) {
            float xy[2] = {(*seleccion[v])[i].x, (*seleccion[v])[i].y};
            // The finite test runs in both directions, so a bad point fails a write too.
            if (SerializeF32s(e, xy, 2, f) != 0 || !SonFinitos(xy, 2)) return 1;
            (*seleccion[v])[i] = {xy[0], xy[1]};
        }
    }
    return 0;
}
