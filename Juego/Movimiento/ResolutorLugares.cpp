// The resolver's rules that read an object's own record: a door's passage and a box's points (mode 3),
// the two stand places a window keeps (modes 13 and 14), an automatic ladder's foot, and where a unit
// goes to take a rolling ladder or a hook that hangs somewhere (their handling points in mode 6).
#include "Juego/Movimiento/CPuntoManejo.h"
#include "Juego/Movimiento/CResolutorDestino.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Objetos/Escalas/ComporGancho.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Plataforma/Traza.h"

#include <cstring>

namespace {

constexpr uint32_t kMedia = 0x80000000u;

int32_t Copia(const CLugar& l, uint32_t angulo, float* pos, CSector** sector, uint32_t* rumbo) {
    if (!l.sector) return 1;
    std::memcpy(pos, l.pos, sizeof l.pos);
    *sector = l.sector;
    *rumbo = angulo;
    return 0;
}

} // namespace

int32_t CResolutorDestino::PasoPuertaOCaja(float* pos, CSector** sector, uint32_t* rumbo) {
    CBicho* o = m_objetivo.Get();
    if (!o) return 1;
    if (o->GetTipoObjeto() == TPB_PUERTA) {
        const auto* p = dynamic_cast<const ComporPuerta*>(o->GetComportamiento());
        return p ? Copia(p->GetDatos().puntoFrente, o->GetAngulo() + kMedia, pos, sector, rumbo) : 1;
    }
    if (o->GetTipoObjeto() == TPB_CAJA) {
        const CPuntoManejo* pm = GetPuntoManejoObjetivo();
        if (pm && pm->GetTipo() == PM_PRECONFIGURADO) return PuntoPreconfigurado(pos, sector);
        return PuntoContorno(false, pos, sector, rumbo);
    }
    return 1;
}

// A window keeps where a unit stands inside to let a ladder or a hook down out of it (the first place)
// and where one stands below it to throw a hook up (the second: the rope's foot, else the ladder's).
int32_t CResolutorDestino::LugarDeObjeto(bool segundo, float* pos, CSector** sector, uint32_t* rumbo) {
    CBicho* o = m_objetivo.Get();
    const CInfoVentana* v = o && o->GetTipoObjeto() == TPB_VENTANA ? GetInfoVentana(o) : nullptr;
    if (!v) return 1;
    const CLugar& l = !segundo ? v->frente : v->pieGancho.sector ? v->pieGancho : v->pieEscala;
    return Copia(l, o->GetAngulo() + kMedia, pos, sector, rumbo);
}

int32_t CResolutorDestino::PieEscalaAutomatica(float* pos, CSector** sector, uint32_t* rumbo) {
    CBicho* o = m_objetivo.Get();
    const CInfoEscala* e = o ? GetInfoEscala(o) : nullptr;
    if (!e || !e->utilizable || !e->sectorInferior) return 1;
    CLugar pie;
    std::memcpy(pie.pos, e->pie, sizeof pie.pos);
    pie.sector = e->sectorInferior;
    return Copia(pie, o->GetAngulo(), pos, sector, rumbo);
}

int32_t CResolutorDestino::TomaEscalaEnrollable(float* pos, CSector** sector, uint32_t* rumbo) {
    CBicho* o = m_objetivo.Get();
    const int32_t tipo = o ? o->GetTipoObjeto() : 0;
    const CInfoEscala* e = tipo == TPB_ESCALA_ENROLLABLE || tipo == TPB_ESCALA_SABANA ? GetInfoEscala(o) : nullptr;
    if (!e || !e->utilizable) return 1;
    if (!e->colocada) return PuntoContorno(true, pos, sector, rumbo);
    if (const CInfoVentana* v = e->colgada ? GetInfoVentana(e->ventanaColgada) : nullptr)
        return Copia(v->pieEscala, v->anguloEspalda, pos, sector, rumbo);
    CMundo* mundo = GetMundo();
    return mundo ? mundo->GetPuntoEscalaColocada(o, pos, sector, rumbo) : 1;
}

int32_t CResolutorDestino::TomaGancho(float* pos, CSector** sector, uint32_t* rumbo) {
    CBicho* o = m_objetivo.Get();
    const CInfoEscala* g = o && o->GetTipoObjeto() == TPB_GANCHO ? GetInfoGancho(o) : nullptr;
    if (!g) return 1;
    if (!g->colocada) return PuntoContorno(true, pos, sector, rumbo);
    if (CBicho* v = g->colgada ? g->ventanaColgada : nullptr) {
        // Hung at a window: the unit goes to the window it hangs from.
        const CLugar l{{v->GetPosicion()[0], v->GetPosicion()[1], v->GetPosicion()[2]}, v->GetSector()};
        return Copia(l, v->GetAngulo() + kMedia, pos, sector, rumbo);
    }
    CMundo* mundo = GetMundo();
    return mundo ? mundo->GetPuntoGanchoColocado(o, pos, sector, rumbo) : 1;
}
