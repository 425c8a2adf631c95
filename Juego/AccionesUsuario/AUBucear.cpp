// The dive action's orders, phases and saved form.
#include "Juego/AccionesUsuario/AUBucear.h"
#include "Juego/AccionesUsuario/AccionesAgua.h"

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/AproximacionVista.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <bit>

namespace {
// Diving is an ability of the third status word, which the interface's tests read; where it can dive or
// surface now goes in the second.
constexpr uint32_t PUEDE_BUCEAR = 0x20u, PUEDE_EMERGER = 0x40u, PUEDE_SUMERGIRSE = 0x80u;
constexpr uint32_t ESTADO_ASOMADO = 0x100u;
constexpr uint32_t SECTOR_SIN_SALIDA_BUCEO = 0x20000u;
constexpr int32_t GAIT_BUCEO = 5;
constexpr float ALTURA_SOBRE_DESTINO = 20.0f;

// The engine's calls used here take their arguments as intptr_t, so a point travels as the address
// of its three floats and must stay alive for the whole call.
intptr_t Arg(const float* p) { return reinterpret_cast<intptr_t>(p); }

// The floor of a scenario under x, y: its topmost sector there.
CSector* SueloBajo(int32_t escenario, float x, float y) {
    // The search goes downwards from this z, so 1e8 starts it far above the ground and the first
    // sector met is the topmost.
    const float alto[3] = {x, y, 1e8f};
    return GetServiciosMundo()->GetSectorBajo(escenario, alto);
}
} // namespace

// Resets only what belongs to a running phase. The scenarios, the peek mark and the peeked point
// are left alone on purpose: End calls this, and a peek has to outlive the action that made it.
void AUBucear::Limpia() {
    m_fase = FASE_QUIETO;
    m_bPadVivo = 0;
    m_transfer.Clear();
}

// The full reset, for loading and for reading a saved game, where nothing from before may survive.
// A scenario of -1 means none.
void AUBucear::LimpiaTodo() {
    Limpia();
    m_escenarioDestino = m_escenarioSalida = -1;
    m_bAsomado = 0;
    for (float& v : m_puntoAsomado)
        v = 0.0f;
    m_sectorAsomado = nullptr;
}

int32_t AUBucear::Load(CNodoEtiqueta* nodo) {
    LimpiaTodo();
    return CAccionUsuario::Load(nodo);
}

bool AUBucear::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo != MSG_SUMERGETE) return CAccionUsuario::RecibeMensaje(codigo, datos);
    // The message only sets the phase; the dive itself happens in the next Tick, which calls
    // Sumergete. The order V_SUMERGETE dives at once instead.
    m_fase = FASE_SUMERGIRSE;
    return true;
}

// Keeps the unit's x and y and takes z from the floor of the destination. The point may already be
// filled in when the engine's final check fails, so callers must go by the result and not by the
// contents of punto.
bool AUBucear::GetPuntoBuceo(int32_t destino, float* punto) const {
    CMotor* motor = m_pBicho ? m_pBicho->GetMotor() : nullptr;
    if (destino < 0 || !motor) return false;
    const float* p = m_pBicho->GetPosicion();
    CSector* suelo = SueloBajo(destino, p[0], p[1]);
    if (!suelo) return false;
    punto[0] = p[0];
    punto[1] = p[1];
    punto[2] = suelo->GetAltura(p[0], p[1]);
    return motor->GetSectorSuelo(Arg(punto), destino) != 0;
}

void AUBucear::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (!info || !m_pBicho) return;
    info->flagsUnidad |= PUEDE_BUCEAR;
    CMundo* mundo = GetMundo();
    CMotor* motor = m_pBicho->GetMotor();
    float punto[3];
    // A negative destination is turned down inside GetPuntoBuceo, so it needs no test here.
    if (m_pBicho->GetPostura() == SITUACION_NADANDO && mundo &&
        GetPuntoBuceo(mundo->GetDestinoBuceo(m_pBicho->GetSector()), punto))
        info->flagsEstado2 |= PUEDE_SUMERGIRSE;
    if (m_pBicho->GetPostura() == SITUACION_BUCEANDO && mundo && motor) {
        // Surfacing is offered when three things hold: a scenario lies above, the engine finds
        // water there at the diver's position, and the topmost sector there does not carry the
        // no-exit flag.
        const int32_t salida = mundo->GetDestinoSalidaBuceo(m_pBicho->GetEscenario());
        const float* p = m_pBicho->GetPosicion();
        CSector* s = salida >= 0 ? SueloBajo(salida, p[0], p[1]) : nullptr;
        if (s && motor->GetSectorAgua(Arg(p), salida) && !(s->GetFlags() & SECTOR_SIN_SALIDA_BUCEO))
            info->flagsEstado2 |= PUEDE_EMERGER;
    }
    // This reads the peek mark and not the phase, because the action is already idle while the
    // peek lasts.
    if (m_bAsomado) info->flagsEstado |= ESTADO_ASOMADO;
}

// The dive: the action is over once the engine has the unit under water, so it ends first and leaves the
// engine's dive running.
void AUBucear::Sumergete() {
    CMundo* mundo = GetMundo();
    m_escenarioDestino = mundo && m_pBicho ? mundo->GetDestinoBuceo(m_pBicho->GetSector()) : -1;
    m_bAsomado = 0;
    float punto[3];
    const bool hayAgua = GetPuntoBuceo(m_escenarioDestino, punto);
    // Destination and point are worked out before this call, and the unit is placed after it. End
    // stops the movement, and the engine too when steering by pad or surfacing, so run last it
    // could cut short the dive just started.
    End(FIN_PROPIO);
    if (!hayAgua) {
        plat::Traza("Accion de %s: no puede sumergirse aqui", m_pBicho ? m_pBicho->GetNombre() : "-");
        return;
    }
    // From here on the unit and its engine are known to exist, since GetPuntoBuceo returns false
    // without them. The scenario being left is noted before the engine changes it.
    m_escenarioSalida = m_pBicho->GetEscenario();
    plat::Traza("Accion de %s: se sumerge hacia el escenario %d", m_pBicho->GetNombre(), m_escenarioDestino);
    // The last argument is a float handed over as its bit pattern in an integer; a plain
    // conversion would pass a different value for anything but zero.
    m_pBicho->GetMotor()->ColocaEnSuelo(Arg(punto), m_escenarioDestino, intptr_t(std::bit_cast<uint32_t>(0.0f)));
}

void AUBucear::Emerge() {
    CMundo* mundo = GetMundo();
    CMotor* motor = m_pBicho ? m_pBicho->GetMotor() : nullptr;
    if (!mundo || !motor || !m_pCompor) return;
    const int32_t salida = mundo->GetDestinoSalidaBuceo(m_pBicho->GetEscenario());
    const float* p = m_pBicho->GetPosicion();
    // A refusal returns without calling End, so a phase already running goes on as it was.
    if (salida < 0 || !motor->GetSectorAgua(Arg(p), salida)) {
        plat::Traza("Accion de %s: no puede salir a la superficie aqui", m_pBicho->GetNombre());
        return;
    }
    m_escenarioSalida = salida;
    m_pCompor->StopMovimiento();
    m_pCompor->SetOcupado(1);
    const float punto[3] = {p[0], p[1], p[2]};
    motor->StartBucear(Arg(punto), salida);
    // From now on Tick watches the engine's state, not the movement manager's, to learn when the
    // unit is up.
    m_fase = FASE_EMERGIENDO;
    plat::Traza("Accion de %s: sale a la superficie en el escenario %d", m_pBicho->GetNombre(), salida);
}

void AUBucear::BuceaAPunto(const COrdenBicho& orden) {
    CSector* sector = orden.GetRef<CSector>(3);
    if (!m_pBicho || !m_pCompor || m_pBicho->GetPostura() != SITUACION_BUCEANDO || !sector) {
        End(FIN_PROPIO);
        return;
    }
    // A target sector in another scenario cannot be swum to directly, so the order turns into
    // surfacing and its point is dropped.
    if (GetServiciosMundo()->GetEscenarioSector(sector) != m_pBicho->GetEscenario()) {
        Emerge();
        return;
    }
    const CPunto3D p = orden.GetPunto(0);
    const float punto[3] = {p.x, p.y, p.z + ALTURA_SOBRE_DESTINO};
    // Any result other than 0 means the movement was not accepted. The target z is raised by 20,
    // so a point at z -100 is approached at -80.
    if (m_pCompor->GoToPunto(punto, sector, orden.Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion()) != 0) {
        End(FIN_PROPIO);
        return;
    }
    m_pCompor->SetOcupado(1);
    m_fase = FASE_BUCEANDO;
    m_bAsomado = 0;
}

void AUBucear::BuceaATransfer(const COrdenBicho& orden) {
    CBicho* puerta = orden.GetRef<CBicho>(0);
    if (!puerta) return;
    // Tick reads the target from this reference, which may become empty if the object goes away
    // during the swim. A failed start clears it again through End.
    m_transfer.Set(puerta);
    if (!m_pBicho || !VaATransferAgua(m_pCompor, puerta, orden.Correr == 1 ? 1 : 0)) {
        plat::Traza("Accion de %s: no puede bucear hasta %s", m_pBicho ? m_pBicho->GetNombre() : "-", puerta->GetNombre());
        End(FIN_PROPIO);
        return;
    }
    m_pCompor->SetOcupado(1);
    m_fase = FASE_TRANSFER;
    m_bAsomado = 0;
    plat::Traza("Accion de %s: bucea hasta %s", m_pBicho->GetNombre(), puerta->GetNombre());
}

void AUBucear::Asomate() {
    CMundo* mundo = GetMundo();
    if (!mundo || !m_pBicho || !m_pCompor || mundo->GetDestinoSalidaBuceo(m_pBicho->GetEscenario()) < 0) return;
    m_pCompor->StopMovimiento();
    // Only the phase is set here; the next Tick takes the peek and ends the action.
    m_fase = FASE_ASOMANDOSE;
}

CLugar AUBucear::LugarAsomado() const {
    CLugar l;
    std::copy(m_puntoAsomado, m_puntoAsomado + 3, l.pos);
    l.sector = m_sectorAsomado;
    return l;
}

// The peek looks at the surface above the diver: the point stays known, with the action over, until the
// peek is called off.
void AUBucear::TickAsomado() {
    CMundo* mundo = GetMundo();
    const int32_t salida = mundo ? mundo->GetDestinoSalidaBuceo(m_pBicho->GetEscenario()) : -1;
    const float* p = m_pBicho->GetPosicion();
    // With no floor above, the peek's data stay as they were and the action just ends.
    if (CSector* s = salida >= 0 ? SueloBajo(salida, p[0], p[1]) : nullptr) {
        m_puntoAsomado[0] = p[0];
        m_puntoAsomado[1] = p[1];
        m_puntoAsomado[2] = s->GetAltura(p[0], p[1]);
        m_sectorAsomado = s;
        m_bAsomado = 1;
        plat::Traza("Accion de %s: se asoma a la superficie en (%.1f %.1f)", m_pBicho->GetNombre(), double(p[0]),
                    double(p[1]));
        PlanAcercamientoAsomado(m_pBicho, LugarAsomado());
    }
    // End does not touch the peek mark, point or sector, so they remain valid for
    // V_DESASOMA_BUCEANDO and for TakeResultado.
    End(FIN_PROPIO);
}

bool AUBucear::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    CMotor* motor = m_pBicho ? m_pBicho->GetMotor() : nullptr;
    switch (orden->Verbo) {
    case V_SUMERGETE:
        Sumergete();
        return true;
    case V_EMERGE:
        Emerge();
        return true;
    case V_BUCEA_A_PUNTO:
        BuceaAPunto(*orden);
        return true;
    case V_EMERGE_A_ORILLA_EN_PUNTO:
        return true;
    case V_PARA_BUCEAR:
        End(FIN_PROPIO);
        return true;
    case V_USA_TRANSFER_SUMERGIDO:
        BuceaATransfer(*orden);
        return true;
    case V_BUCEA_SEGUN_PAD: {
        if (!motor || !m_pCompor) return true;
        // Only phases with a movement of their own are stopped. A repeated pad order skips this,
        // so steering goes on without a break.
        if (m_fase == FASE_BUCEANDO || m_fase == FASE_EMERGIENDO || m_fase == FASE_TRANSFER)
            m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(1);
        CComportamiento* c = m_pBicho->GetComportamiento();
        const float v = c ? c->GetVelocidad(GAIT_BUCEO) : 0.0f;
        // The cast through uint32_t avoids sign extension: with a 64-bit intptr_t, -1 arrives as
        // 0xFFFFFFFF and not as -1. The speed goes as its bit pattern, and is 0 when the unit has
        // no behaviour.
        motor->GirarEnSitio(intptr_t(uint32_t(orden->GetEntero(0))), intptr_t(std::bit_cast<uint32_t>(v)), 0);
        // Pad steering must be renewed. The order sets this to 1, the next Tick lowers it to 0,
        // and a Tick that still finds 0 ends the action, so one order without a successor lasts
        // until the second Tick.
        m_bPadVivo = 1;
        m_fase = FASE_PAD;
        return true;
    }
    case V_ASOMA_BUCEANDO:
        Asomate();
        return true;
    case V_DESASOMA_BUCEANDO:
        if (m_sectorAsomado) {
            PlanAcercamientoBicho(m_pBicho, LugarAsomado());
            m_bAsomado = 0;
        }
        return true;
    default:
        return false;
    }
}

void AUBucear::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    CMotor* motor = m_pBicho->GetMotor();
    const int32_t movimiento = m_pCompor->GetEstadoMovimiento();
    // Without an engine the state counts as 3, the failed one, so surfacing ends instead of
    // waiting for ever.
    const int32_t motorEstado = motor ? motor->GetEstado() : 3;
    switch (m_fase) {
    case FASE_SUMERGIRSE:
        Sumergete();
        break;
    case FASE_BUCEANDO:
        // Arriving and failing end the swim alike.
        if (movimiento != GESTOR_EN_MARCHA) End(FIN_PROPIO);
        break;
    case FASE_TRANSFER:
        if (!m_transfer.Get() || movimiento != GESTOR_EN_MARCHA) {
            // Target and outcome are kept in locals because End clears m_transfer. The transfer is
            // used after End, so that End's stop and release cannot undo what it starts.
            CBicho* puerta = m_transfer.Get();
            const bool llega = puerta && movimiento == GESTOR_CUMPLIDO;
            End(FIN_PROPIO);
            if (llega) UsaTransferAgua(m_pBicho, puerta);
        }
        break;
    case FASE_PAD:
        if (!m_bPadVivo)
            End(FIN_PROPIO);
        else
            m_bPadVivo = 0;
        break;
    case FASE_EMERGIENDO:
        // State 2 means the unit has surfaced and earns the voice; state 3 ends the action
        // silently.
        if (motorEstado == 2) {
            plat::Traza("Accion de %s: ha salido a la superficie", m_pBicho->GetNombre());
            PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
            End(FIN_PROPIO);
        } else if (motorEstado == 3) {
            End(FIN_PROPIO);
        }
        break;
    case FASE_ASOMANDOSE:
        TickAsomado();
        break;
    default:
        End(FIN_PROPIO);
        break;
    }
}

void AUBucear::End(int32_t /*modo*/) {
    CMotor* motor = m_pBicho ? m_pBicho->GetMotor() : nullptr;
    // The engine is stopped only in the two phases that drive it directly. This has to come before
    // Limpia, which wipes the phase being tested.
    if (motor && (m_fase == FASE_PAD || m_fase == FASE_EMERGIENDO)) motor->Stop();
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    Limpia();
}

int32_t AUBucear::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) LimpiaTodo();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    // An action that was not loaded has no further data in the record, and that counts as success.
    if (!m_bCargada) return 0;
    CSector* ninguno = nullptr;
    // The order of this chain is the layout of the saved record, so reading and writing share it.
    // The 12 zeros and the empty reference hold no member but keep their place, and the first
    // failure stops the rest.
    const bool ok = SerializeI32(bEscribe, &m_fase, flujo) == 0 && SerializeCeros(bEscribe, 12, flujo) == 0 &&
                    SerializeRefEnte(bEscribe, &ninguno, flujo) == 0 &&
                    SerializeI32(bEscribe, &m_escenarioDestino, flujo) == 0 &&
                    SerializeI32(bEscribe, &m_escenarioSalida, flujo) == 0 &&
                    SerializeU8(bEscribe, &m_bAsomado, flujo) == 0 &&
                    SerializeRefBichoReferencia(bEscribe, &m_transfer, flujo) == 0 &&
                    SerializeDato12(bEscribe, m_puntoAsomado, &m_sectorAsomado, flujo) == 0 &&
                    SerializeU8(bEscribe, &m_bPadVivo, flujo) == 0;
    // The phases are listed one by one because 3 is a gap in the enumeration: a plain range test
    // from 0 to 7 would accept it.
    const bool faseValida = m_fase == FASE_QUIETO || m_fase == FASE_SUMERGIRSE || m_fase == FASE_BUCEANDO ||
                            m_fase == FASE_PAD || m_fase == FASE_TRANSFER || m_fase == FASE_EMERGIENDO ||
                            m_fase == FASE_ASOMANDOSE;
    auto escenarioValido = [](int32_t e) { return e == -1 || GetServiciosMundo()->IsEscenarioValido(e); };
    if (!ok || !faseValida || !escenarioValido(m_escenarioDestino) || !escenarioValido(m_escenarioSalida) ||
        m_bAsomado > 1 || m_bPadVivo > 1) {
        // A bad record leaves the action blank and unloaded. When writing, the live state is kept
        // and only the error is returned.
        if (!bEscribe) {
            LimpiaTodo();
            m_bCargada = 0;
        }
        return 1;
    }
    return 0;
}
