// The scripted player unit's executor: the runner's action orders as the unit's order records.
#include "Juego/Intendencia/Grupos/CEjecutorGrupoManejable.h"

#include "Juego/Intendencia/Grupos/TablaOrdenesScript.h"
#include "Juego/Intendencia/Grupos/ValoresScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Objetos/CBicho.h"

#include <cstring>

std::unique_ptr<CEjecutorScriptGrupo> CreaEjecutorScriptGrupo() {
    return std::make_unique<CEjecutorGrupoManejable>();
}

int32_t CEjecutorGrupoManejable::Init() {
    m_orden = COrdenScript();
    return m_runner.Init();
}

void CEjecutorGrupoManejable::Free() {
    m_runner.Free();
    m_runner.SetYoBicho(nullptr);
}

int32_t CEjecutorGrupoManejable::SetBicho(CBicho* bicho) {
    if (!bicho) return 1;
    m_runner.SetYoBicho(bicho);
    return 0;
}

void CEjecutorGrupoManejable::Start(CLanzamientoScript& lanzamiento, CEstadoEjecutor* estado) {
    m_runner.Start(lanzamiento, estado);
}

void CEjecutorGrupoManejable::Stop(CEstadoEjecutor* estado) {
    if (m_runner.HasScript()) m_runner.Stop(estado);
}

const char* CEjecutorGrupoManejable::GetScript() const {
    return m_runner.HasScript() ? m_runner.GetNombreScript() : nullptr;
}

void CEjecutorGrupoManejable::Evento(CBicho*, int32_t* registroEvento) {
    if (registroEvento) ++*registroEvento;
    if (!m_runner.HasScript()) return;
    m_runner.SetInterrupcion();
    m_runner.ResumeEnEtiqueta();
}

void CEjecutorGrupoManejable::Step(int32_t*) {
    m_runner.Step();
}

bool CEjecutorGrupoManejable::IsTerminado() const {
    return !m_runner.HasScript() || m_runner.IsTerminado();
}

const COrdenScript* CEjecutorGrupoManejable::GetOrden() const {
    if (IsTerminado()) return nullptr;
    COrdenScript& o = m_orden;
    o = COrdenScript();
    o.tipo = m_runner.GetOrdenActual();
    if (o.tipo < 0) return nullptr;
    auto Dato = [&](int32_t i) -> const CValorScript* {
        const CDatoScript* d = m_runner.GetArgDato(i);
        return d ? d->valor.get() : nullptr;
    };
    auto Nombre = [&](int32_t i, char* destino) {
        const CValorScript* v = Dato(i);
        if (!v) return;
        const char* texto = v->tipo == TDS_MIEMBRO ? v->miembro.nombre : v->nombre;
        CopiaNombre(destino, 32, texto);
    };
    switch (o.tipo) {
    case OS_ESPERAR_TIEMPO:
        o.ticks = m_runner.GetArgEntero(0);
        break;
    case OS_IRAPOS:
    case OS_IRAPOSP: {
        int32_t estado = -1;
        bool corre = false, lento = false;
        if (m_runner.GetDestino(o.punto, &o.sector, &estado, &corre, &lento)) {
            o.corre = corre ? 1 : 0;
            o.postura = estado;
        }
        break;
    }
    case OS_ENGANCHA_POSICION:
    case OS_ENGANCHA_POSTE:
    case OS_ENTRA_EN_HABITACULO:
        Nombre(0, o.entidad);
        break;
    case OS_SET_ANGULO:
        o.angulo = m_runner.GetAngulo();
        break;
    case OS_SET_ESTADO_LOGICO:
    case OS_SET_INSTANTANEO_ESTADO_LOGICO:
        o.postura = m_runner.GetArgEntero(0);
        break;
    case OS_USA_RUTA:
        Nombre(0, o.nombre);
        break;
    case OS_PON_ANIMSECUENCIA:
        Nombre(0, o.nombre);
        o.repite = m_runner.GetArgBool(1) ? 1 : 0;
        break;
    case OS_TELEPORT:
        if (const CValorScript* v = Dato(0)) {
            std::memcpy(o.punto, v->pos, sizeof o.punto);
            o.sector = v->sector;
        }
        break;
    case OS_SET_INVISIBLE:
        o.booleano = m_runner.GetArgBool(0) ? 1 : 0;
        break;
    case OS_SET_ESTADO_ESPECIAL:
        o.modoGrafico = m_runner.GetEstadoEspecial();
        break;
    default:
        break;
    }
    return &o;
}

int32_t CEjecutorGrupoManejable::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    return m_runner.Serialize(bEscribe, flujo);
}
