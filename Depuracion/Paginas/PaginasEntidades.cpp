// The entity pages: every entity with its footprint, the world's category lists, the removal queue,
// the names (with what they hold) and the collision circles.
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Depuracion/Paginas/RutinasPaginas.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CRefColisionable.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/Vehiculos/CControlGiro.h"
#include "Juego/Vehiculos/CDatosVehiculo.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Sonido/CLienzoDebug.h"

namespace {

// The name filter of page 22, shared by every view for the whole run.
int32_t g_modoFiltroNombres = 1;

// The record of a vehicle traced as one whose kind turns a turret over its hull (6, 8 and 12); null
// for any other entity.
const CDatosVehiculo* DatosVehiculoOrientado(const CBicho* b) {
    if (b->m_tipoTraza != 2 || b->GetTipoObjeto() != TPB_VEHICULO || !b->GetVolumenColision()) return nullptr;
    const auto* v = static_cast<const CDatosVehiculo*>(b->GetDatosTipo());
    return v && (v->tipo == 6 || v->tipo == 8 || v->tipo == 12) ? v : nullptr;
}

// The world's volume objects of the view's scenario that carry the flag, in the page's colour.
void DrawObjetosVolumen(const CContextoPagina& c, uint32_t flag, uint32_t color) {
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    ParaCada(mundo->GetObjetosVolumen(), [&](const CObjetoVolumen* o) {
        if (!o || !(o->flags & flag)) return;
        if (GetEscenarioSector(o->sector ? o->sector : o->sectorAlternativo) != c.GetEscenario()) return;
        const float p[3] = {o->posicion.x, o->posicion.y, o->posicion.z};
        DrawForma(c, p, o->angulo, o->forma, color, false, 0);
    });
}

// A category list, then the volume objects of its flag (0 for none).
void DrawCategoria(const CContextoPagina& c, uint16_t categoria, uint32_t color, uint32_t flagVolumen = 0) {
    if (CMundo* mundo = GetMundo()) DrawListaBichos(c, mundo->GetLista(categoria).GetElementos(), color);
    if (flagVolumen) DrawObjetosVolumen(c, flagVolumen, color);
}

bool EntraEnFiltro(int32_t tipo, int32_t modo) {
    const bool vivo = tipo == TPB_MANEJABLE || tipo == TPB_PATRULLERO || tipo == TPB_ANIMAL ||
                      tipo == TPB_SOLDADO || tipo == TPB_ARPON_PECES || tipo == TPB_NINO;
    const bool valla = tipo == TPB_VALLA, puerta = tipo == TPB_VENTANA || tipo == TPB_PUERTA;
    switch (modo) {
    case 1:
        return vivo;
    case 2:
        return valla;
    case 3:
        return puerta;
    default:
        return !vivo && !valla && !puerta;
    }
}

// The name, then (with the contents flag) what the entity holds, a line lower and 10 pixels further
// right each; y runs on through the recursion.
void DrawEtiquetaBicho(const CContextoPagina& c, const CBicho* b, int32_t x, int32_t& y, uint32_t color,
                       bool contenidos, int32_t profundidad) {
    c.lienzo->Texto(x, y, color, b->GetNombre());
    if (!contenidos || profundidad > 8) return;
    if (const CContenedorItems* inv = b->GetInventario())
        for (const CEntradaItem* e : inv->GetLista())
            if (e && e->objeto) {
                y += 12;
                DrawEtiquetaBicho(c, e->objeto, x + 10, y, ColorDebug(255, 0, 128), true, profundidad + 1);
            }
    if (const COcupacionVehiculo* ocupacion = b->GetOcupacionVehiculo())
        for (const auto& o : ocupacion->GetOcupantes())
            if (const CBicho* u = o ? o->unidad.Get() : nullptr) {
                y += 12;
                DrawEtiquetaBicho(c, u, x + 10, y, ColorDebug(0, 255, 0), true, profundidad + 1);
            }
}

} // namespace

void PaginaBichos(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    ParaCada(mundo->GetBichos().GetElementos(), [&](CBicho* b) {
        if (!b || b->GetEscenario() != c.GetEscenario() || b->GetPortador()) return;
        const uint32_t color = GetColorTipoTraza(b->m_tipoTraza);
        DrawCruzBicho(c, b, color);
        if (const CDatosVehiculo* v = DatosVehiculoOrientado(b)) {
            const float pivote[2] = {v->puntoReferencia[0], v->puntoReferencia[1]};
            DrawFormaOrientada(c, b->GetPosicion(), b->GetAngulo(), b->GetVolumenColision(), color, pivote,
                               v->pTorreta ? v->pTorreta->GetAngulo() : 0);
            return;
        }
        // A subtype outlines the footprint's top in its own colour.
        const int32_t subtipo = b->m_subtipoTraza;
        DrawForma(c, b->GetPosicion(), b->GetAngulo(), b->GetVolumenColision(), color, subtipo != 0,
                  GetColorSubtipoTraza(subtipo));
    });
}

void PaginaListaChoque(const CContextoPagina& c) {
    DrawCategoria(c, CMundo::CAT_CHOC, ColorDebug(0, 0, 255), 1u << 0);
}
void PaginaListaSeleccion(const CContextoPagina& c) {
    DrawCategoria(c, CMundo::CAT_SELE, ColorDebug(255, 255, 0));
}
void PaginaListaVision(const CContextoPagina& c) {
    DrawCategoria(c, CMundo::CAT_VISI, ColorDebug(255, 0, 255));
}
void PaginaListaBajas(const CContextoPagina& c) {
    if (CMundo* mundo = GetMundo()) DrawListaBichos(c, mundo->GetBajas(), ColorDebug(0, 128, 0));
}
void PaginaListaOclusores(const CContextoPagina& c) {
    DrawCategoria(c, CMundo::CAT_OCLU, ColorDebug(255, 0, 64), 1u << 1);
}
void PaginaListaEjecucion(const CContextoPagina& c) {
    DrawCategoria(c, CMundo::CAT_EJEC, ColorDebug(0, 175, 175));
}
void PaginaListaEsquivar(const CContextoPagina& c) {
    DrawCategoria(c, CMundo::CAT_ESQU, ColorDebug(255, 125, 0), CObjetoVolumen::FLAG_ESQUIVABLE);
}

void PaginaNombres(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    // The mode options are taken once and cleared; option 5 (contents) stays.
    uint32_t& opciones = GetEstadoPaginasDebug().OpcionesVista(c.pagina);
    for (int32_t bit = 0; bit < 4; ++bit)
        if (opciones & (1u << bit)) g_modoFiltroNombres = bit + 1;
    opciones &= ~0xFu;
    const bool contenidos = (opciones & 0x10u) != 0;
    if (!mundo) return;
    ParaCada(mundo->GetBichos().GetElementos(), [&](CBicho* b) {
        if (!b || b->GetEscenario() != c.GetEscenario() || b->GetPortador() || b->GetPadre()) return;
        if (!EntraEnFiltro(b->GetTipoObjeto(), g_modoFiltroNombres)) return;
        int32_t p[2];
        if (!c.ProyectaEntero(b->GetPosicion(), p)) return;
        DrawEtiquetaBicho(c, b, p[0], p[1], ColorDebug(255, 255, 0), contenidos, 0);
    });
    if (!contenidos) return;
    // The second bodies of the world that belong to an entity, by the entity's name.
    ParaCada(mundo->GetListasMundo().dummiesEnMundo.GetElementos(), [&](CDummy* d) {
        int32_t p[2];
        if (!d || !d->bicho || GetEscenarioSector(d->sector) != c.GetEscenario() || !c.ProyectaEntero(d->pos, p))
            return;
        c.lienzo->Printf(p[0], p[1], ColorDebug(128, 0, 64), "(%s)", d->bicho->GetNombre());
    });
}

// Every blast under way, of any scenario: the view draws it where its point projects.
void PaginaExplosiones(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    const CEfectosMundo* efectos = mundo ? mundo->GetEfectos() : nullptr;
    if (!efectos) return;
    for (const auto& e : efectos->GetExplosiones())
        if (e) DrawCilindroMundo(c, e->pos, 0, e->radio, e->altura, ColorDebug(255, 192, 0), false, 0);
}

void PaginaCirculosChoque(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    ParaCada(mundo->GetLista(CMundo::CAT_CHOC).GetElementos(), [&](CBicho* b) {
        if (!b || b->GetEscenario() != c.GetEscenario() || !b->GetVolumenColision()) return;
        const float r = b->GetVolumenColision()->GetRadio();
        if (r > 0.0f) DrawCirculoMundo(c, b->GetPosicion(), r, ColorDebug(0, 128, 255), 20);
    });
}

// The second bodies the world files in its vision grids every tick: each one's footprint, or a small
// yellow cylinder where it has none.
void PaginaObjetosVision(const CContextoPagina& c) {
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    ParaCada(mundo->GetListasMundo().dummiesEnMundo.GetElementos(), [&](CDummy* d) {
        if (!d || !d->sector || d->GetEscenario() != c.GetEscenario()) return;
        if (d->volumen)
            DrawForma(c, d->pos, d->giro + d->angulo, d->volumen, ColorDebug(0, 0, 255), false, 0);
        else
            DrawCilindroProyectado(c, d->pos, 2.0f, 4.0f, ColorDebug(224, 224, 0), 3);
    });
}
