// The pole and cable action. Sent to a pole, the unit walks to where it takes hold, takes hold, and
// climbs to the top (onto the pole's cable when it has one and the unit may use cables). On the cable a
// position order or the direction pad moves it along; a pole order takes it to the cable's end at that
// pole, onto the pole and down; the drop order lets go over ground it can land on. Every move is the
// walking engine's: the action gives the orders one after another as each ends.
#include "Juego/AccionesUsuario/AUTreparCable.h"

#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/Postes/ComporPoste.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {
// The unit's posture codes the action reads: hanging from a cable, lying.
constexpr int32_t SIT_CABLE = 3, SIT_TUMBADO = 11;
constexpr int32_t MSG_SOLTAR = 176;

// The end of the cable nearer the point: 1 at the last node (ties too), else 0.
float ExtremoCercano(const CCable* c, const float* p) {
    const float* a = c->GetNodo(0).pos;
    const float* b = c->GetNodo(c->GetNumNodos() - 1).pos;
    const auto d2 = [p](const float* q) { return (q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]); };
    return d2(b) <= d2(a) ? 1.0f : 0.0f;
}
} // namespace

void AUTreparCable::Limpia() {
    m_fase = FASE_QUIETO;
    m_poste.Set(nullptr);
    m_escenarioCable = -1;
    m_visto = 0;
}

int32_t AUTreparCable::Load(CNodoEtiqueta* nodo) {
    Limpia();
    m_usoCables = 0;
    if (CAccionUsuario::Load(nodo) != 0) return 1;
    m_usoCables = nodo ? (nodo->GetBool("USO_CABLES", true) ? 1 : 0) : 1;
    return 0;
}

int32_t AUTreparCable::Attach(CBicho* bicho, ComporUsuario* compor) {
    Limpia();
    return CAccionUsuario::Attach(bicho, compor);
}

void AUTreparCable::SetFase(int32_t fase) {
    m_fase = fase;
}

CCable* AUTreparCable::CableActual() const {
    CMotor* m = m_pBicho ? m_pBicho->GetMotor() : nullptr;
    return m ? m->GetCableColgado() : nullptr;
}

bool AUTreparCable::EnCable() const {
    return m_pBicho && m_pBicho->GetPostura() == SIT_CABLE && CableActual();
}

bool AUTreparCable::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || !m_pBicho) return false;
    CMotor* motor = m_pBicho->GetMotor();
    switch (orden->Verbo) {
    case V_USA_POSTE_CON_CABLE:
    case V_USA_POSTE_CON_CABLE_CON_PAD:
        UsaPoste(*orden);
        return true;
    case V_GOTO_POS_CABLE:
        VaAPosicion(orden->GetRef<CCable>(0), orden->GetReal(1));
        return true;
    case V_DEJA_CABLE:
        DejaCable();
        return true;
    case V_ASOMATE_A_TRANSFER_EN_CABLE:
    case V_CUELATE_POR_TRANSFER_DESDE_CABLE:
    case V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_CABLE:
    case V_DEJA_DE_ASOMARTE:
    case V_CUELATE_POR_TRANSFER_ASOMADO_EN_CABLE:
        // No window at a cable's end takes a unit from it here.
        plat::Traza("AUTreparCable: %s no pasa del cable a una ventana", m_pBicho->GetNombre());
        return true;
    case V_SUBE_POSTE:
    case V_SUBE_POSTE_CON_PAD:
        if (m_fase == FASE_QUIETO || m_fase == FASE_BAJANDO || m_fase == FASE_ARRIBA) Sube();
        return true;
    case V_BAJA_POSTE:
    case V_BAJA_POSTE_CON_PAD:
        if ((m_fase == FASE_QUIETO || m_fase == FASE_SUBIENDO || m_fase == FASE_ARRIBA) && motor) {
            motor->SubirPoste();
            SetFase(FASE_BAJANDO);
            plat::Traza("AUTreparCable: %s baja por el poste", m_pBicho->GetNombre());
        }
        return true;
    case V_PAUSA_ESCALADA_POSTE:
        Suelta();
        return true;
    case V_PAUSA_ESCALADA:
        if ((m_fase == FASE_SUBIENDO || m_fase == FASE_BAJANDO || m_fase == FASE_AGARRANDO) && motor) {
            motor->Stop();
            SetFase(FASE_ARRIBA);
            plat::Traza("AUTreparCable: %s se para en el poste", m_pBicho->GetNombre());
        } else if (m_fase != FASE_A_POSTE && m_fase != FASE_ARRIBA) {
            Suelta();
        }
        return true;
    case V_DEJA_DE_IR:
        if (m_fase == FASE_YENDO) {
            if (m_pCompor && m_pCompor->GetModoPostura() == 0) {
                m_pCompor->FrenaMovimiento();
                SetFase(FASE_FRENANDO);
            } else {
                End(FIN_PROPIO);
            }
        }
        return true;
    case V_AVANZA_SEGUN_PAD: {
        const uint8_t correr = orden->Correr == 1 ? 1 : 0;
        if (motor && m_pCompor)
            motor->GirarEnSitio(intptr_t(uint32_t(orden->GetEntero(0))),
                                ArgReal(m_pCompor->GetVelocidadActual(correr)), correr);
        if (m_fase != FASE_POR_CABLE && CableActual()) m_escenarioCable = CableActual()->GetEscenario();
        SetFase(FASE_POR_CABLE);
        return true;
    }
    default:
        return false;
    }
}

void AUTreparCable::UsaPoste(const COrdenBicho& orden) {
    m_poste.Set(nullptr);
    CBicho* poste = orden.GetRef<CBicho>(0);
    if (!poste || !m_pCompor) return;
    m_poste.Set(poste);
    CDatosPoste* d = GetDatosPoste(poste);
    CMotor* motor = m_pBicho->GetMotor();
    if (m_pBicho->GetPostura() == SIT_CABLE && motor) {
        // From the cable: to its end at that pole, then onto the pole.
        CCable* c = d ? d->GetCable() : nullptr;
        if (c && c->GetNumNodos() > 1) {
            float pos = ExtremoCercano(c, poste->GetPosicion());
            motor->MoverCable(intptr_t(c), intptr_t(&pos));
            SetFase(FASE_A_EXTREMO);
            plat::Traza("AUTreparCable: %s va por el cable %s hasta el poste %s", m_pBicho->GetNombre(), c->GetNombre(),
                        poste->GetNombre());
        } else {
            motor->Stop();
            SetFase(FASE_PARADO);
        }
        return;
    }
    if (d && d->GetCable()) m_escenarioCable = d->GetCable()->GetEscenario();
    m_pCompor->SetOcupado(1);
    float punto[3];
    CSector* sector = nullptr;
    if (!d || !d->GetPuntoAgarre(punto, &sector) ||
        m_pCompor->GoToPunto(punto, sector, orden.Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion()) != 0) {
        plat::Traza("AUTreparCable: %s no llega al poste %s", m_pBicho->GetNombre(), poste->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    SetFase(FASE_YENDO);
    plat::Traza("AUTreparCable: %s va al poste %s", m_pBicho->GetNombre(), poste->GetNombre());
}

void AUTreparCable::Agarra() {
    CBicho* poste = m_poste.Get();
    CDatosPoste* d = GetDatosPoste(poste);
    CMotor* motor = m_pBicho->GetMotor();
    if (!motor || !d) {
        End(FIN_PROPIO);
        return;
    }
    motor->StartPoste(intptr_t(poste), d->GetCable() ? 1 : 0);
    SetFase(FASE_AGARRANDO);
    m_visto = m_pBicho->EsVisibleParaBandos() ? 1 : 0;
    plat::Traza("AUTreparCable: %s se agarra al poste %s", m_pBicho->GetNombre(), poste->GetNombre());
}

void AUTreparCable::Sube() {
    CMotor* motor = m_pBicho->GetMotor();
    if (!motor) return;
    motor->MoverPoste(m_usoCables ? 1 : 0);
    SetFase(FASE_SUBIENDO);
    plat::Traza("AUTreparCable: %s sube por el poste", m_pBicho->GetNombre());
}

void AUTreparCable::VaAPosicion(CCable* cable, float posicion) {
    CMotor* motor = m_pBicho->GetMotor();
    if (!motor || !EnCable() || !cable) return;
    m_escenarioCable = CableActual()->GetEscenario();
    motor->MoverCable(intptr_t(cable), intptr_t(&posicion));
    SetFase(FASE_POR_CABLE);
    plat::Traza("AUTreparCable: %s va por el cable %s hasta %.2f", m_pBicho->GetNombre(), cable->GetNombre(),
                double(posicion));
}

void AUTreparCable::DejaCable() {
    CMotor* motor = m_pBicho->GetMotor();
    if (!motor) return;
    if (m_fase == FASE_QUIETO || m_fase == FASE_PARADO || m_fase == FASE_ARRIBA) {
        if (!CableActual() || !motor->IsEnCable()) {
            plat::Traza("AUTreparCable: %s no puede soltarse aqui", m_pBicho->GetNombre());
            return;
        }
        motor->SoltarCable(0);
        SetFase(FASE_SOLTANDO);
        plat::Traza("AUTreparCable: %s se suelta del cable", m_pBicho->GetNombre());
    } else if (m_fase == FASE_POR_CABLE || m_fase == FASE_A_EXTREMO) {
        motor->Stop();
        SetFase(FASE_PARADO);
        plat::Traza("AUTreparCable: %s se para en el cable", m_pBicho->GetNombre());
    }
}

void AUTreparCable::Suelta() {
    CMotor* motor = m_pBicho->GetMotor();
    if (!motor) return;
    motor->AbandonaModoEspecial();
    SetFase(FASE_SOLTADO);
    plat::Traza("AUTreparCable: %s se suelta del poste", m_pBicho->GetNombre());
}

bool AUTreparCable::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo == MSG_SOLTAR) {
        if (EnCable())
            DejaCable();
        else
            Suelta();
        return true;
    }
    return CAccionUsuario::RecibeMensaje(codigo, datos);
}

void AUTreparCable::Tick() {
    PreTick();
    if (!m_pCompor || !m_pBicho || m_fase == FASE_QUIETO) return;
    CMotor* motor = m_pBicho->GetMotor();
    if (!motor) {
        End(FIN_PROPIO);
        return;
    }
    const int32_t e = motor->GetEstado();
    CBicho* poste = m_poste.Get();
    switch (m_fase) {
    case FASE_YENDO:
    case FASE_FRENANDO: {
        if (!poste || !poste->EstaVivo()) {
            End(FIN_PROPIO);
            return;
        }
        const int32_t m = m_pCompor->GetEstadoMovimiento();
        if (m == GESTOR_CUMPLIDO && m_fase == FASE_YENDO) {
            if (m_pBicho->GetPostura() == SIT_TUMBADO) {
                // Lying down nobody takes hold of a pole.
                plat::Traza("AUTreparCable: %s esta tumbado y no se agarra al poste", m_pBicho->GetNombre());
                End(FIN_PROPIO);
            } else {
                Agarra();
            }
        } else if (m == GESTOR_FALLADO || m == GESTOR_CUMPLIDO) {
            End(FIN_PROPIO);
        }
        return;
    }
    case FASE_LEVANTANDOSE:
        if (m_pCompor->GetEstadoMovimiento() != GESTOR_CUMPLIDO) return;
        if (poste && poste->EstaVivo())
            Agarra();
        else
            End(FIN_PROPIO);
        return;
    case FASE_AGARRANDO:
    case FASE_SUBIENDO:
        if (e == ESTADO_MOTOR_MOVIENDOSE) {
            m_visto |= m_pBicho->EsVisibleParaBandos() ? 1 : 0;
        } else if (e == ESTADO_MOTOR_LLEGADO) {
            if (m_fase == FASE_AGARRANDO) {
                Sube();
            } else {
                SetFase(FASE_ARRIBA);
                plat::Traza("AUTreparCable: %s arriba %s", m_pBicho->GetNombre(), CableActual() ? "en el cable" : "del poste");
            }
        } else {
            End(FIN_PROPIO);
        }
        return;
    case FASE_ARRIBA:
        m_visto |= m_pBicho->EsVisibleParaBandos() ? 1 : 0;
        // Let go by a fall or a blow: nothing holds the unit up any longer.
        if (!CableActual() && m_pBicho->GetPostura() != 20) End(FIN_PROPIO);
        return;
    case FASE_A_POSTE:
        if (e != ESTADO_MOTOR_MOVIENDOSE) {
            motor->SubirPoste();
            SetFase(FASE_BAJANDO);
            plat::Traza("AUTreparCable: %s baja por el poste", m_pBicho->GetNombre());
        }
        return;
    case FASE_BAJANDO:
        if (e == ESTADO_MOTOR_MOVIENDOSE) {
            m_visto |= m_pBicho->EsVisibleParaBandos() ? 1 : 0;
        } else {
            plat::Traza("AUTreparCable: %s al pie del poste", m_pBicho->GetNombre());
            End(FIN_PROPIO);
        }
        return;
    case FASE_A_EXTREMO:
        if (e == ESTADO_MOTOR_LLEGADO && poste) {
            motor->StartCableDesdeVentana(intptr_t(poste));
            SetFase(FASE_A_POSTE);
        } else if (e == ESTADO_MOTOR_FALLIDO) {
            motor->Stop();
            SetFase(FASE_PARADO);
        }
        return;
    case FASE_POR_CABLE:
        if (e == ESTADO_MOTOR_LLEGADO) {
            if (m_pBicho->GetPostura() == SIT_CABLE) {
                SetFase(FASE_PARADO);
                plat::Traza("AUTreparCable: %s parado en el cable", m_pBicho->GetNombre());
            } else {
                End(FIN_PROPIO);
            }
        } else if (e == ESTADO_MOTOR_FALLIDO) {
            motor->Stop();
            SetFase(FASE_PARADO);
        }
        return;
    case FASE_SOLTANDO:
    case FASE_SOLTADO:
        if (e != ESTADO_MOTOR_MOVIENDOSE) {
            plat::Traza("AUTreparCable: %s en el suelo", m_pBicho->GetNombre());
            End(FIN_PROPIO);
        }
        return;
    default:
        // At rest on the cable: the action holds until the unit is off it.
        if (!CableActual() && m_pBicho->GetPostura() != 20) End(FIN_PROPIO);
        return;
    }
}

void AUTreparCable::End(int32_t /*modo*/) {
    if (m_pCompor) {
        if (m_fase == FASE_YENDO || m_fase == FASE_FRENANDO) m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    Limpia();
}

void AUTreparCable::TakeResultado(InfoManejable* info) {
    if (!info) return;
    // The record is rebuilt every tick: only what holds now is raised.
    if (m_fase == FASE_QUIETO || m_fase == FASE_YENDO) {
        info->flagsDesplazamiento |= 0x1000000u;
        info->flagsEstado2 |= 0x400u;
    }
    if (m_fase == FASE_SUBIENDO || m_fase == FASE_BAJANDO || m_fase == FASE_AGARRANDO) info->flagsEstado |= 0x80u;
    info->publicado.cableActual = CableActual();
}

int32_t AUTreparCable::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || SerializeRefBichoReferencia(bEscribe, &m_poste, flujo) != 0 ||
        SerializeI32(bEscribe, &m_escenarioCable, flujo) != 0 || SerializeU8(bEscribe, &m_visto, flujo) != 0 ||
        SerializeU8(bEscribe, &m_usoCables, flujo) != 0 || m_fase < FASE_QUIETO || m_fase > FASE_MAX ||
        m_visto > 1 || m_usoCables > 1) {
        // A failed write leaves the running action as it was; only a bad read is dropped.
        if (!bEscribe) {
            Limpia();
            Clear();
        }
        return 1;
    }
    return 0;
}
