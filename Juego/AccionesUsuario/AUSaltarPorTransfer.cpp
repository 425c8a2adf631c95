// The window jump. The jumps themselves are the walking engine's moves; the action picks the one the
// window offers and the unit can do, brings the unit to its spot, faces it out of the window, starts it
// and ends when the engine has landed him (or hangs him on the gutter until he lets go).
#include "Juego/AccionesUsuario/AUSaltarPorTransfer.h"

#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Manejables/AproximacionVista.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Manejables/LecturaUnidad.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Objetos/Ventanas/ComporVentana.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

// The parameters' keys, in the capabilities' saved order.
constexpr const char* kClaves[AUSaltarPorTransfer::NUM_CAPACIDADES] = {"FACHADA", "CANALON", "CALLE", "CABLE",
                                                                      "ESCALA",  "GANCHO",  "IMPULSO"};
// What each capability publishes in the second status word (the window tests of the interface read it).
constexpr uint32_t kBits[AUSaltarPorTransfer::NUM_CAPACIDADES] = {0x1, 0x8, 0x4, 0x2, 0x10, 0x2000, 0x20};
// The unit may jump (ability word).
constexpr uint32_t HAB_A_SALTO = 0x20;

// The window's handling point each jump verb walks to.
int32_t PuntoManejo(int32_t verbo) {
    switch (verbo) {
    case V_SALTA_POR_VENTANA_A_ESCALA: return 11;
    case V_SALTA_POR_VENTANA_A_CABLE: return 10;
    case V_SALTA_POR_VENTANA_A_CANALON: return 9;
    case V_SALTA_POR_VENTANA_A_GANCHO: return 12;
    default: return 8; // the run-up and the facade
    }
}

bool IsVerboSalto(int32_t verbo) {
    return verbo >= V_SALTA_POR_VENTANA_CON_IMPULSO && verbo <= V_SALTA_POR_VENTANA_A_GANCHO;
}

} // namespace

void AUSaltarPorTransfer::Limpia() {
    m_fase = FASE_QUIETO;
    m_ventana.Set(nullptr);
    m_ultimoEscenario = -1;
    m_visto = 0;
    m_impulsoPedido = 0;
}

int32_t AUSaltarPorTransfer::Load(CNodoEtiqueta* nodo) {
    Limpia();
    const int32_t r = CAccionUsuario::Load(nodo);
    for (int32_t i = 0; i < NUM_CAPACIDADES; i++)
        m_capacidades[i] = nodo && nodo->GetBool(kClaves[i], false) ? 1 : 0;
    return r;
}

int32_t AUSaltarPorTransfer::Attach(CBicho* bicho, ComporUsuario* compor) {
    Limpia();
    return CAccionUsuario::Attach(bicho, compor);
}

int32_t AUSaltarPorTransfer::SeleccionaSaltoVentana(const CBicho* unidad, const CBicho* ventana, bool correr) {
    const InfoManejable* info = lectura::Info(unidad);
    const CDatosVentanaMapa* d = GetDatosVentana(ventana);
    if (!info || !d || !CanUsarVentana(ventana, unidad)) return 0;
    const uint32_t cap = info->flagsEstado2;
    const bool impulso = (cap & kBits[CAP_IMPULSO]) && CanSaltarVentana(ventana, unidad);
    if (impulso && correr) return V_SALTA_POR_VENTANA_CON_IMPULSO;
    if ((cap & kBits[CAP_GANCHO]) && GetGanchoClonVentana(d)) return V_SALTA_POR_VENTANA_A_GANCHO;
    if ((cap & kBits[CAP_ESCALA]) && d->escalaColgada) return V_SALTA_POR_VENTANA_A_ESCALA;
    if ((cap & kBits[CAP_CABLE]) && GetCableVentana(d)) return V_SALTA_POR_VENTANA_A_CABLE;
    if ((cap & kBits[CAP_FACHADA]) && d->fachada) return V_SALTA_POR_VENTANA_A_FACHADA;
    if ((cap & kBits[CAP_CANALON]) && GetCanalonVentana(d)) return V_SALTA_POR_VENTANA_A_CANALON;
    return impulso ? V_SALTA_POR_VENTANA_CON_IMPULSO : 0;
}

bool AUSaltarPorTransfer::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || !m_pBicho) return false;
    COrdenBicho o = *orden;
    if (o.Verbo == V_SALTA_POR_TRANSFER) {
        const int32_t verbo = SeleccionaSaltoVentana(m_pBicho, o.GetRef<CBicho>(0), o.Correr == 1);
        if (verbo == 0) {
            plat::Traza("AUSaltarPorTransfer: %s no tiene salto por %s", m_pBicho->GetNombre(),
                        o.GetRef<CBicho>(0) ? o.GetRef<CBicho>(0)->GetNombre() : "-");
            return false;
        }
        o.Verbo = verbo;
    }
    if (IsVerboSalto(o.Verbo)) {
        Empieza(o);
        return true;
    }
    if (o.Verbo == V_DEJA_CANALON) {
        SueltaCanalon();
        return true;
    }
    if (o.Verbo == V_CUELATE_POR_TRANSFER_DESDE_CANALON) {
        CMotor* motor = m_pBicho->GetMotor();
        CBicho* ventana = o.GetRef<CBicho>(0);
        if (m_fase != FASE_CANALON || !motor || !ventana) return true;
        motor->StartPosteA(reinterpret_cast<intptr_t>(ventana)); // from the gutter in through the window
        if (motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE) {
            m_fase = FASE_COLANDOSE;
            plat::Traza("Accion de %s: entra por %s desde el canalon", m_pBicho->GetNombre(), ventana->GetNombre());
        }
        return true;
    }
    if (o.Verbo == V_DEJA_DE_IR) {
        if (m_fase == FASE_QUIETO) return true;
        if (m_pCompor && m_pCompor->GetModoPostura() == 0 && m_fase == FASE_YENDO) {
            m_fase = FASE_FRENANDO;
            m_pCompor->FrenaMovimiento();
        } else if (IsInterrumpible()) {
            End(FIN_PROPIO);
        }
        return true;
    }
    return false;
}

void AUSaltarPorTransfer::Empieza(const COrdenBicho& orden) {
    CBicho* ventana = orden.GetRef<CBicho>(0);
    if (!ventana || !m_pCompor || !IsInterrumpible()) return;
    if (m_fase != FASE_QUIETO) End(FIN_PROPIO);
    m_ventana.Set(ventana);
    m_impulsoPedido = orden.Verbo == V_SALTA_POR_VENTANA_CON_IMPULSO ? 1 : 0;
    Finish(m_pBicho, VOZ_EMPEZAR);
    // The approach may fail to start: the tick sees the failed movement and ends the action.
    m_pCompor->GoToBicho(ventana, orden.Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(),
                         PuntoManejo(orden.Verbo));
    m_pCompor->SetOcupado(1);
    m_fase = FASE_YENDO;
    m_visto = 0;
    plat::Traza("Accion de %s: va a saltar por %s", m_pBicho->GetNombre(), ventana->GetNombre());
}

// Lets go of the gutter when the engine can drop him from it (a floor below him).
void AUSaltarPorTransfer::SueltaCanalon() {
    CMotor* motor = m_pBicho ? m_pBicho->GetMotor() : nullptr;
    if (m_fase != FASE_CANALON || !motor || !motor->IsEnPoste()) return;
    motor->SaltarDesdePoste();
    if (motor->GetEstado() != ESTADO_MOTOR_MOVIENDOSE) return;
    m_fase = FASE_SOLTANDO;
    plat::Traza("Accion de %s: se suelta del canalon", m_pBicho->GetNombre());
}

bool AUSaltarPorTransfer::RecibeMensaje(int32_t codigo, void* datos) {
    // Struck while hanging from the gutter, he lets go.
    if (codigo == MSG_IMPACTO && m_fase == FASE_CANALON) SueltaCanalon();
    return CAccionUsuario::RecibeMensaje(codigo, datos);
}

void AUSaltarPorTransfer::SigueVista() {
    if (m_pBicho->GetEscenario() == m_ultimoEscenario) return;
    m_ultimoEscenario = m_pBicho->GetEscenario();
    // Out of the window into another scenario: the view goes with him.
    CentraVistaEnBicho(m_pBicho, m_ultimoEscenario);
}

void AUSaltarPorTransfer::Salta(CBicho* ventana) {
    CMotor* motor = m_pBicho->GetMotor();
    const CDatosVentanaMapa* d = GetDatosVentana(ventana);
    if (!motor || !d) {
        End(FIN_PROPIO);
        return;
    }
    m_ultimoEscenario = m_pBicho->GetEscenario();
    ventana->RecibeMensaje(MSG_VENTANA_MIRAR, m_pBicho);
    const intptr_t v = reinterpret_cast<intptr_t>(ventana);
    const char* salto = nullptr;
    int32_t fase = FASE_SALTANDO;
    if (m_capacidades[CAP_IMPULSO] && m_impulsoPedido) {
        motor->SaltarVentanaImpulso(v);
        salto = "con impulso";
        fase = FASE_IMPULSO;
    } else if (m_capacidades[CAP_GANCHO] && GetGanchoClonVentana(d)) {
        motor->SaltarVentanaGancho(v);
        salto = "al gancho";
    } else if (m_capacidades[CAP_ESCALA] && d->escalaColgada) {
        motor->DejarVentana(v); // onto the hung ladder
        salto = "a la escala";
    } else if (m_capacidades[CAP_CABLE] && GetCableVentana(d)) {
        motor->MirarVentana(v); // out onto the cable
        salto = "al cable";
        // Unseen so far, he is out of the lookers' list while on the cable.
        if (!m_visto)
            if (CMundo* mundo = GetMundo()) mundo->RemoveBichoListas(m_pBicho, CMundo::CAT_VISI);
        fase = FASE_ESPERANDO;
    } else if (m_capacidades[CAP_FACHADA] && d->fachada) {
        motor->AsomarseVentana(v); // onto the window's facade
        salto = "a la fachada";
    } else if (m_capacidades[CAP_CANALON] && GetCanalonVentana(d)) {
        motor->SaltarVentanaB(v); // onto the gutter
        salto = "al canalon";
    }
    // A jump the window or the engine cannot give ends the action without a word.
    if (!salto || motor->GetEstado() != ESTADO_MOTOR_MOVIENDOSE) {
        plat::Traza("Accion de %s: no puede saltar por %s", m_pBicho->GetNombre(), ventana->GetNombre());
        End(FIN_PROPIO);
        return;
    }
    m_fase = fase;
    plat::Traza("Accion de %s: salta por %s %s", m_pBicho->GetNombre(), ventana->GetNombre(), salto);
}

void AUSaltarPorTransfer::Tick() {
    PreTick();
    if (!m_pCompor || !m_pBicho || m_fase == FASE_QUIETO) return;
    if (m_pBicho->EsVisibleParaBandos()) m_visto = 1;
    const int32_t m = m_pCompor->GetEstadoMovimiento();
    CMotor* motor = m_pBicho->GetMotor();
    const int32_t e = motor ? motor->GetEstado() : ESTADO_MOTOR_FALLIDO;
    CBicho* ventana = m_ventana.Get();
    const auto encara = [&] {
        m_pCompor->TurnToAngulo(ventana->GetAngulo() + 0x80000000u);
        m_fase = FASE_ESPERANDO;
    };
    switch (m_fase) {
    case FASE_YENDO:
        if (m == GESTOR_CUMPLIDO && ventana) {
            if (m_pCompor->GetModoPostura() != 0) {
                m_pCompor->CambiarPostura(0, nullptr);
                m_fase = FASE_LEVANTANDOSE;
            } else {
                encara();
            }
        } else if (m == GESTOR_FALLADO || !ventana) {
            End(FIN_PROPIO);
        }
        return;
    case FASE_LEVANTANDOSE:
        if (m == GESTOR_EN_MARCHA) return;
        if (m == GESTOR_CUMPLIDO && ventana)
            encara();
        else
            End(FIN_PROPIO);
        return;
    case FASE_ESPERANDO:
        if (!ventana || !CanUsarVentana(ventana, m_pBicho)) {
            // After the cable jump the action waits here; once the window no longer admits him it ends.
            if (!ventana || m != GESTOR_EN_MARCHA) End(FIN_PROPIO);
            return;
        }
        if (m == GESTOR_CUMPLIDO)
            Salta(ventana);
        else if (m == GESTOR_FALLADO)
            End(FIN_PROPIO);
        return;
    case FASE_SALTANDO:
    case FASE_IMPULSO:
        SigueVista();
        if (e == ESTADO_MOTOR_FALLIDO) {
            plat::Traza("Accion de %s: el salto por %s falla", m_pBicho->GetNombre(), ventana ? ventana->GetNombre() : "-");
            End(FIN_PROPIO);
        } else if (e == ESTADO_MOTOR_LLEGADO) {
            // Landed on the gutter, he hangs there until he lets go or squeezes in.
            const CDatosVentanaMapa* d = m_fase == FASE_SALTANDO ? GetDatosVentana(ventana) : nullptr;
            const bool soporte = d && (d->escalaColgada || GetGanchoClonVentana(d) ||
                                       (m_capacidades[CAP_CABLE] && GetCableVentana(d)) ||
                                       (m_capacidades[CAP_FACHADA] && d->fachada));
            if (d && !soporte && m_capacidades[CAP_CANALON] && GetCanalonVentana(d)) {
                m_fase = FASE_CANALON;
                plat::Traza("Accion de %s: colgado del canalon tras saltar por %s", m_pBicho->GetNombre(), ventana->GetNombre());
                return;
            }
            plat::Traza("Accion de %s: aterriza tras saltar por %s", m_pBicho->GetNombre(), ventana ? ventana->GetNombre() : "-");
            End(FIN_PROPIO);
        }
        return;
    case FASE_SOLTANDO:
        SigueVista();
        if (e == ESTADO_MOTOR_LLEGADO || e == ESTADO_MOTOR_FALLIDO) End(FIN_PROPIO);
        return;
    case FASE_COLANDOSE:
        // In from the gutter the engine moves him, not the movement manager: its end ends the action.
        SigueVista();
        if (e == ESTADO_MOTOR_LLEGADO || e == ESTADO_MOTOR_FALLIDO) End(FIN_PROPIO);
        return;
    case FASE_FRENANDO:
        if (m == GESTOR_CUMPLIDO) End(FIN_PROPIO);
        return;
    default:
        return; // hanging from the gutter until let go
    }
}

void AUSaltarPorTransfer::End(int32_t /*modo*/) {
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    m_fase = FASE_QUIETO;
    m_ventana.Set(nullptr);
}

void AUSaltarPorTransfer::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (!info) return;
    if (IsInterrumpible()) info->flagsDesplazamiento |= HAB_A_SALTO;
    for (int32_t i = 0; i < NUM_CAPACIDADES; i++)
        if (m_capacidades[i]) info->flagsEstado2 |= kBits[i];
}

int32_t AUSaltarPorTransfer::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || SerializeRefBichoReferencia(bEscribe, &m_ventana, flujo) != 0 ||
        SerializeI32(bEscribe, &m_ultimoEscenario, flujo) != 0 || SerializeU8(bEscribe, &m_visto, flujo) != 0) {
        Limpia();
        Clear();
        return 1;
    }
    bool bien = true;
    for (uint8_t& c : m_capacidades)
        bien = bien && SerializeU8(bEscribe, &c, flujo) == 0 && c <= 1;
    bien = bien && SerializeU8(bEscribe, &m_impulsoPedido, flujo) == 0;
    if (!bien || m_fase < FASE_QUIETO || m_fase > FASE_FRENANDO || m_visto > 1 || m_impulsoPedido > 1) {
        Limpia();
        Clear();
        return 1;
    }
    return 0;
}
