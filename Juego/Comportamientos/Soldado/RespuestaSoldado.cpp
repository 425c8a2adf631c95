// What the soldier answers a patrol that asks what he deals with (message 81): the creature or object
// his activity is about, the point he watches from cover, or, outside his activities, who hit him.
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"

#include <cstring>

namespace {

// The answer codes: a creature, an object, hit by a creature, hit by an object, a watched point.
constexpr int32_t RESP_BICHO = 3, RESP_OBJETO = 4, RESP_HERIDO_BICHO = 5, RESP_HERIDO_OBJETO = 6,
                  RESP_PUNTO = 7;

bool MitadBicho(const CRegistroEstimulo& e, int32_t codigo, CRespuestaBicho* r) {
    if (!e.bicho.Get()) return false;
    r->codigo = codigo;
    r->estimulo.bicho = e.bicho;
    std::memcpy(r->estimulo.posBicho, e.posBicho, sizeof r->estimulo.posBicho);
    r->estimulo.sectorBicho = e.sectorBicho;
    return true;
}

bool MitadObjeto(const CRegistroEstimulo& e, int32_t codigo, CRespuestaBicho* r) {
    if (!e.objeto.Get()) return false;
    r->codigo = codigo;
    r->estimulo.objeto = e.objeto;
    std::memcpy(r->estimulo.posObjeto, e.posObjeto, sizeof r->estimulo.posObjeto);
    r->estimulo.sectorObjeto = e.sectorObjeto;
    std::memcpy(r->estimulo.posDuenio, e.posDuenio, sizeof r->estimulo.posDuenio);
    r->estimulo.sectorDuenio = e.sectorDuenio;
    return true;
}

} // namespace

void ComporAlemanScript::RespondeQueHace(CRespuestaBicho* r) const {
    *r = CRespuestaBicho{};
    const CActividadesSoldado& a = *m_pActs;
    if (m_modo != 2) {
        if (m_flags & FL_HERIDO)
            MitadBicho(a.GetTirador(), RESP_HERIDO_BICHO, r) ||
                MitadObjeto(a.GetTirador(), RESP_HERIDO_OBJETO, r);
        return;
    }
    switch (m_actividad) {
    case CActividadesSoldado::ACT_INVESTIGAR:
        MitadBicho(a.GetEstimulo(), RESP_BICHO, r) || MitadObjeto(a.GetEstimulo(), RESP_OBJETO, r);
        break;
    case 2:
        MitadBicho(m_estimuloActividad, RESP_BICHO, r);
        break;
    case CActividadesSoldado::ACT_DEFENDER_PUESTO:
        MitadBicho(a.GetEstimulo(), RESP_BICHO, r) || MitadObjeto(a.GetEstimulo(), RESP_OBJETO, r);
        break;
    case CActividadesSoldado::ACT_FRANCOTIRADOR:
        MitadBicho(a.GetCombate().enemigo, RESP_BICHO, r) ||
            MitadObjeto(a.GetCombate().enemigo, RESP_OBJETO, r);
        break;
    case CActividadesSoldado::ACT_VIGILAR:
        MitadBicho(a.GetSospechoso(), RESP_BICHO, r);
        break;
    case CActividadesSoldado::ACT_PARAPETARSE: {
        // From cover he watches where his enemy was.
        const CRegistroEstimulo& e = a.GetCombate().enemigoParapeto;
        if (!e.sectorBicho) break;
        r->codigo = RESP_PUNTO;
        std::memcpy(r->punto, e.posBicho, sizeof r->punto);
        r->sectorPunto = e.sectorBicho;
        break;
    }
    default:
        break;
    }
}
