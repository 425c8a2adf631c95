// The pole and cable action. Sent to a pole, the unit walks to where it takes hold, takes hold, and
// climbs to the top (onto the pole's cable when it has one and the unit may use cables). On the cable a
// position order or the direction pad moves it along; a pole order takes it to the cable's end at that
// pole, onto the pole and down; the drop order lets go over ground it can land on. A pole with an access
// point at its foot is climbed from there straight onto the cable. At a window at the cable's end the
// unit looks through it (a dramatic view, the window out of use meanwhile) or squeezes in. Every move is the
// walking engine's: the action gives the orders one after another as each ends.
#include "Juego/AccionesUsuario/AUTreparCable.h"

#include "Juego/Contratos/Lugar.h"
#include "Juego/Contratos/VistasDramaticas.h"
#include "Juego/Manejables/AproximacionVista.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/Cables/ComporAccesoCable.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/Postes/ComporPoste.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Unidad/DummiesUnidad.h"
#include "Juego/UtilesCompor/Unidad/EscenarioUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {
// The unit's posture codes the action reads: hanging from a cable, lying.
constexpr int32_t SIT_CABLE = 3, SIT_AGUA = 6, SIT_TUMBADO = 11, SIT_POSTE = 20;
constexpr int32_t MSG_SOLTAR = 176;
constexpr int32_t VISTA_ASOMADO = 1;
// Ticks a unit that dropped into the water waits before the view goes to him.
constexpr int32_t ESPERA_AGUA = 10;
// How high over the floor at an access point a cable may hang (its hanging height) and still be
// taken hold of from the ground there; a higher one is reached by climbing the access point's pole.
constexpr float ALCANCE_COLGARSE = 10.0f;

// The end of the cable nearer the point: 1 at the last node (ties too), else 0.
float ExtremoCercano(const CCable* c, const float* p) {
    const float* a = c->GetNodo(0).pos;
    const float* b = c->GetNodo(c->GetNumNodos() - 1).pos;
    const auto d2 = [p](const float* q) { return (q[0] - p[0]) * (q[0] - p[0]) + (q[1] - p[1]) * (q[1] - p[1]); };
    return d2(b) <= d2(a) ? 1.0f : 0.0f;
}
// The access point a pole names, when it leads onto a cable.
CBicho* AccesoDe(const CDatosPoste* d) {
    CBicho* a = d ? d->GetAcceso() : nullptr;
    CDatosAccesoCable* da = GetDatosAccesoCable(a);
    CCable* c = da ? da->GetCable() : nullptr;
    return c && c->GetNumNodos() > 1 ? a : nullptr;
}

// Whether the cable hangs low enough over the access point to be taken hold of from the ground.
bool CableAlAlcance(CBicho* acceso) {
    CCable* c = GetDatosAccesoCable(acceso)->GetCable();
    float p[3] = {acceso->GetPosicion()[0], acceso->GetPosicion()[1], 0.0f};
    c->GetAltura(p, true);
    return p[2] <= acceso->GetPosicion()[2] + ALCANCE_COLGARSE;
}

bool EnVisibles(const CBicho* b) {
    return (b->m_categoriasMundo & CMundo::CAT_VISI) != 0;
}
} // namespace

void AUTreparCable::Limpia() {
    m_fase = FASE_QUIETO;
    m_poste.Set(nullptr);
    m_ventana.Set(nullptr);
    m_mirando = 0;
    m_cuenta = 0;
    m_escenarioCable = -1;
    m_idVista = -1;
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
        VaAVentana(*orden, FASE_A_MIRAR);
        return true;
    case V_CUELATE_POR_TRANSFER_DESDE_CABLE:
        VaAVentana(*orden, FASE_A_COLARSE);
        return true;
    case V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_CABLE:
    case V_DEJA_DE_ASOMARTE:
        if (m_fase == FASE_EN_VENTANA && m_mirando) CierraMirada();
        return true;
    case V_CUELATE_POR_TRANSFER_ASOMADO_EN_CABLE:
        if (m_fase == FASE_EN_VENTANA) Colate();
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
    // A pole with an access point at its foot is climbed from there.
    CBicho* acceso = AccesoDe(d);
    bool agarre = false;
    if (acceso) {
        for (int i = 0; i < 3; ++i)
            punto[i] = acceso->GetPosicion()[i];
        sector = acceso->GetSector();
        agarre = sector != nullptr;
    } else if (d) {
        agarre = d->GetPuntoAgarre(punto, &sector);
    }
    if (!agarre ||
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
    m_visto = m_pBicho->EsVisibleParaBandos() ? 1 : 0;
    if (CBicho* acceso = AccesoDe(d)) {
        // From the access point straight onto the cable: the engine's move ends hanging from it.
        if (CableAlAlcance(acceso))
            motor->StartCable(intptr_t(acceso));
        else
            motor->StartCableColgado(intptr_t(acceso));
        SetFase(FASE_SUBIENDO);
        plat::Traza("AUTreparCable: %s sube al cable desde el acceso %s", m_pBicho->GetNombre(), acceso->GetNombre());
        return;
    }
    motor->StartPoste(intptr_t(poste), d->GetCable() ? 1 : 0);
    SetFase(FASE_AGARRANDO);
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
        Visible();
        plat::Traza("AUTreparCable: %s se suelta del cable", m_pBicho->GetNombre());
    } else if (m_fase == FASE_POR_CABLE || m_fase == FASE_A_EXTREMO || m_fase == FASE_A_MIRAR ||
               m_fase == FASE_A_COLARSE) {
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
    Visible();
    plat::Traza("AUTreparCable: %s se suelta del poste", m_pBicho->GetNombre());
}

void AUTreparCable::Visible() {
    if (CMundo* m = GetMundo(); m && m_pBicho && !EnVisibles(m_pBicho)) m->AddBichoListas(m_pBicho, CMundo::CAT_VISI);
}

// To the end of the cable at the window, to look through it or squeeze in.
void AUTreparCable::VaAVentana(const COrdenBicho& orden, int32_t fase) {
    m_ventana.Set(nullptr);
    CBicho* ventana = orden.GetRef<CBicho>(0);
    if (!ventana) return;
    m_ventana.Set(ventana);
    CInfoVentana* info = GetInfoVentana(ventana);
    CMotor* motor = m_pBicho->GetMotor();
    if (!info || info->IsDisabled() || m_pBicho->GetPostura() != SIT_CABLE || !motor || !CableActual()) {
        plat::Traza("AUTreparCable: %s no va a la ventana %s", m_pBicho->GetNombre(), ventana->GetNombre());
        End(FIN_PROPIO);
        return;
    }
    CCable* c = CableActual();
    float punto[3];
    if (!c->GetPuntoVentana(ventana, punto, nullptr)) {
        motor->Stop();
        SetFase(FASE_PARADO);
        return;
    }
    float pos = ExtremoCercano(c, punto);
    motor->MoverCable(intptr_t(c), intptr_t(&pos));
    SetFase(fase);
    plat::Traza("AUTreparCable: %s va por el cable %s hasta la ventana %s", m_pBicho->GetNombre(), c->GetNombre(),
                ventana->GetNombre());
}

void AUTreparCable::AbreMirada() {
    CBicho* ventana = m_ventana.Get();
    IVistasDramaticas* vistas = GetVistasDramaticas();
    m_idVista = vistas && ventana ? vistas->AddVista(m_pBicho, VISTA_ASOMADO, ventana, -1, 0) : -1;
    m_mirando = 1;
    m_pBicho->SetVentana(ventana);
    CInfoVentana* info = GetInfoVentana(ventana);
    if (info) info->Disable();
    if (info && GetDescEscenarioContenedor(info->escenario)) AddDummyMundo(m_pBicho, ventana);
    m_pBicho->SetMotorAutomatico(false);
    SetFase(FASE_EN_VENTANA);
    plat::Traza("AUTreparCable: %s mira por %s desde el cable en la vista %d", m_pBicho->GetNombre(),
                ventana ? ventana->GetNombre() : "-", m_idVista);
}

void AUTreparCable::CierraMirada() {
    if (!m_mirando || !m_pBicho) return;
    if (m_idVista >= 0)
        if (IVistasDramaticas* vistas = GetVistasDramaticas()) vistas->RemoveVista(m_idVista);
    m_idVista = -1;
    CInfoVentana* info = GetInfoVentana(m_ventana.Get());
    if (info) info->Enable();
    m_pBicho->ClearVentana();
    if (info && GetDescEscenarioContenedor(info->escenario)) RemoveDummyMundo(m_pBicho);
    m_mirando = 0;
    plat::Traza("AUTreparCable: %s deja de mirar por %s", m_pBicho->GetNombre(),
                m_ventana.Get() ? m_ventana.Get()->GetNombre() : "-");
}

// From the look into the window: only a window the look took out of use is gone in by; one whose look
// was closed before is only taken out of use.
void AUTreparCable::Colate() {
    CBicho* ventana = m_ventana.Get();
    CInfoVentana* info = GetInfoVentana(ventana);
    CMotor* motor = m_pBicho->GetMotor();
    if (!info || !motor) return;
    if (!info->IsDisabled()) {
        info->Disable();
        return;
    }
    CierraMirada();
    motor->EntrarVentanaCable(intptr_t(ventana));
    info->Disable();
    SetFase(FASE_COLANDOSE);
    plat::Traza("AUTreparCable: %s se cuela por %s desde el cable", m_pBicho->GetNombre(), ventana->GetNombre());
}

bool AUTreparCable::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo == MSG_IMPACTO) {
        SetFase(FASE_GOLPEADO);
        return CAccionUsuario::RecibeMensaje(codigo, datos);
    }
    if (codigo == MSG_SOLTAR) {
        CierraMirada();
        if (m_fase >= FASE_SOLTANDO && m_fase <= FASE_SOLTADO) return true;
        CMotor* motor = m_pBicho ? m_pBicho->GetMotor() : nullptr;
        if (!motor) return true;
        if (EnCable()) {
            motor->SoltarCable(0);
            SetFase(FASE_SOLTANDO);
        } else {
            motor->AbandonaModoEspecial();
            SetFase(FASE_SOLTADO);
        }
        Visible();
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
            // Unseen while he climbed, he stays out of sight up there.
            if (!m_visto && EnVisibles(m_pBicho))
                if (CMundo* mundo = GetMundo()) mundo->RemoveBichoListas(m_pBicho, CMundo::CAT_VISI);
        } else {
            End(FIN_PROPIO);
        }
        return;
    case FASE_ARRIBA:
        m_visto |= m_pBicho->EsVisibleParaBandos() ? 1 : 0;
        // Let go by a fall or a blow: nothing holds the unit up any longer (the access point's climb
        // reports done while it still goes up the pole).
        if (!CableActual() && m_pBicho->GetPostura() != SIT_POSTE) End(FIN_PROPIO);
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
    case FASE_A_MIRAR:
    case FASE_A_COLARSE: {
        CInfoVentana* info = GetInfoVentana(m_ventana.Get());
        if (!info || info->IsDisabled()) {
            motor->Stop();
            SetFase(FASE_PARADO);
        } else if (e == ESTADO_MOTOR_LLEGADO) {
            if (m_fase == FASE_A_MIRAR) {
                AbreMirada();
            } else {
                motor->EntrarVentanaCable(intptr_t(m_ventana.Get()));
                info->Disable();
                SetFase(FASE_COLANDOSE);
                plat::Traza("AUTreparCable: %s se cuela por %s desde el cable", m_pBicho->GetNombre(),
                            m_ventana.Get()->GetNombre());
            }
        } else if (e == ESTADO_MOTOR_FALLIDO) {
            motor->Stop();
            SetFase(FASE_PARADO);
        }
        return;
    }
    case FASE_COLANDOSE: {
        CInfoVentana* info = GetInfoVentana(m_ventana.Get());
        if (e == ESTADO_MOTOR_LLEGADO) {
            PlanAcercamientoObjeto(m_pBicho, m_ventana.Get(), false);
            if (info) info->Enable();
            plat::Traza("AUTreparCable: %s dentro por %s", m_pBicho->GetNombre(), m_ventana.Get()->GetNombre());
            End(FIN_PROPIO);
        } else if (e == ESTADO_MOTOR_FALLIDO) {
            if (info) info->Enable();
            motor->Stop();
            SetFase(FASE_PARADO);
        }
        return;
    }
    case FASE_SOLTANDO:
        if (e != ESTADO_MOTOR_MOVIENDOSE) {
            if (m_pBicho->GetPostura() == SIT_AGUA) {
                m_cuenta = ESPERA_AGUA;
                SetFase(FASE_EN_AGUA);
                return;
            }
            plat::Traza("AUTreparCable: %s en el suelo", m_pBicho->GetNombre());
            End(FIN_PROPIO);
        }
        return;
    case FASE_EN_AGUA: {
        if (m_cuenta > 0) {
            m_cuenta--;
            return;
        }
        CLugar aqui;
        for (int i = 0; i < 3; ++i)
            aqui.pos[i] = m_pBicho->GetPosicion()[i];
        aqui.sector = m_pBicho->GetSector();
        PlanAcercamientoPunto(m_pBicho, aqui);
        End(FIN_PROPIO);
        return;
    }
    case FASE_GOLPEADO:
        if (m_pCompor->GetEstadoImpacto() != 2) return;
        if (m_pBicho->GetPostura() == SIT_AGUA) {
            m_cuenta = ESPERA_AGUA;
            SetFase(FASE_EN_AGUA);
        } else {
            End(FIN_PROPIO);
        }
        return;
    case FASE_SOLTADO:
        if (e != ESTADO_MOTOR_MOVIENDOSE) {
            plat::Traza("AUTreparCable: %s en el suelo", m_pBicho->GetNombre());
            End(FIN_PROPIO);
        }
        return;
    case FASE_EN_VENTANA:
        return;
    default:
        // At rest on the cable: the action holds until the unit is off it.
        if (!CableActual() && m_pBicho->GetPostura() != 20) End(FIN_PROPIO);
        return;
    }
}

void AUTreparCable::End(int32_t /*modo*/) {
    CierraMirada();
    if (m_pCompor) {
        if (m_fase == FASE_YENDO || m_fase == FASE_FRENANDO) m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    if (m_pBicho) Visible();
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
    if (m_ventana.Get() && m_pBicho && m_pBicho->m_pVentana) info->objetoMirado = m_ventana.Get();
}

int32_t AUTreparCable::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || SerializeRefBichoReferencia(bEscribe, &m_poste, flujo) != 0 ||
        SerializeI32(bEscribe, &m_escenarioCable, flujo) != 0 || SerializeU8(bEscribe, &m_visto, flujo) != 0 ||
        SerializeU8(bEscribe, &m_usoCables, flujo) != 0 || SerializeRefBichoReferencia(bEscribe, &m_ventana, flujo) != 0 ||
        SerializeU8(bEscribe, &m_mirando, flujo) != 0 || SerializeI32(bEscribe, &m_cuenta, flujo) != 0 ||
        SerializeI32(bEscribe, &m_idVista, flujo) != 0 || m_fase < FASE_QUIETO || m_fase > FASE_MAX || m_visto > 1 ||
        m_usoCables > 1 || m_mirando > 1 || m_cuenta < 0 || m_cuenta > ESPERA_AGUA || m_idVista < -1) {
        // A failed write leaves the running action as it was; only a bad read is dropped.
        if (!bEscribe) {
            Limpia();
            Clear();
        }
        return 1;
    }
    return 0;
}
