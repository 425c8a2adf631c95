// Looking through a transfer. The action walks the unit to the object's handling point, stands it up
// (crouched at a crouch-only door), turns it to face through and plays the lean; once the lean reaches
// its mark the look opens and the action goes idle, leaving the unit leaning and the look open until an
// order closes it or takes the unit through.
#include "Juego/AccionesUsuario/AUMirarPorTransfer.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Contratos/VistasDramaticas.h"
#include "Juego/Manejables/AproximacionVista.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Objetos/Ventanas/ComporVentana.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

// The position of each key is its ECapacidad value: Load stores key i in m_capacidades[i], so
// "CABLE" at index 3 fills CAP_CABLE. Changing the order here without changing the enum would hand
// a unit another unit's way out of a window.
constexpr const char* kClaves[AUMirarPorTransfer::NUM_CAPACIDADES] = {"FACHADA", "CANALON", "CALLE", "CABLE",
                                                                     "ESCALA",  "GANCHO",  "IMPULSO"};
// The handling point a look walks to.
constexpr int32_t PUNTO_MANEJO_MIRAR = 7;
// The engine's placing mode that puts a unit in the water diving.
constexpr int32_t MODO_COLOCA_BUCEANDO = 6;
// The dramatic view about a unit looking through an object.
constexpr int32_t VISTA_ASOMADO = 1;
// Published while the look is opening (unit word) and while an object is looked through (ability word).
constexpr uint32_t UNIDAD_ASOMANDOSE = 0x1, DESPL_MIRANDO = 0x8;
// Half a turn when the full circle is the 32-bit range. Adding it wraps by unsigned arithmetic, so
// no reduction is needed: 0xC0000000 + 0x80000000 gives 0x40000000.
constexpr uint32_t MEDIA_VUELTA = 0x80000000u;

// Null both for a null object and for one whose behaviour is not a ComporPuerta, so callers test
// the result before reading door data.
const CDatosPuerta* DatosPuerta(const CBicho* puerta) {
    const auto* c = puerta ? dynamic_cast<const ComporPuerta*>(puerta->GetComportamiento()) : nullptr;
    return c ? &c->GetDatos() : nullptr;
}

// Ladder accesses are not counted here. They have their own usability test, animation and hook, so
// they are handled in separate branches.
bool IsEscala(int32_t tipo) {
    return tipo == TPB_ESCALA || tipo == TPB_ESCALA_ENROLLABLE || tipo == TPB_ESCALA_SABANA;
}

// The scenario beyond the object, -1 when it cannot be told.
int32_t EscenarioTrasObjeto(const CBicho* objeto) {
    if (!objeto) return -1;
    // A window is judged by the sector stored in its information, not by the scenario of the
    // window object itself.
    if (objeto->GetTipoObjeto() == TPB_VENTANA) {
        const CInfoVentana* v = GetInfoVentana(objeto);
        return v && v->posicion.sector ? GetMundo()->GetEscenarioSector(v->posicion.sector) : -1;
    }
    if (objeto->GetTipoObjeto() == TPB_PUERTA) {
        const CDatosPuerta* d = DatosPuerta(objeto);
        return d ? d->escenarioSalida : -1;
    }
    // Ladders and ladder accesses name no far side here. Their own scenario is taken, so the look
    // goes to a separate view only if that differs from the unit's.
    return objeto->GetEscenario();
}

} // namespace

// Puts back the per-use state and forgets the target, but leaves m_capacidades alone: those come
// from Load and must survive the later call from Attach. It does not unhook the unit or close a
// view; that is the work of CierraMirada.
void AUMirarPorTransfer::Limpia() {
    m_fase = FASE_QUIETO;
    m_sinUso[0] = -1;
    for (int i = 1; i < 5; i++)
        m_sinUso[i] = 0;
    m_ultimoEscenario = -1;
    m_ventanaInhabilitada = m_posturaCambiada = m_puertaOcupada = m_accesoOcupado = m_escalaOcupada =
        m_autoOcupado = 0;
    m_idVista = -1;
    m_mirando = 0;
    m_objetivo.Set(nullptr);
    m_punto = CLugar{};
}

int32_t AUMirarPorTransfer::Load(CNodoEtiqueta* nodo) {
    Limpia();
    const int32_t r = CAccionUsuario::Load(nodo);
    // Each capability is rewritten as 0 or 1, the range Serialize accepts. A null node or a
    // missing key gives 0.
    for (int32_t i = 0; i < NUM_CAPACIDADES; i++)
        m_capacidades[i] = nodo && nodo->GetBool(kClaves[i], false) ? 1 : 0;
    return r;
}

int32_t AUMirarPorTransfer::Attach(CBicho* bicho, ComporUsuario* compor) {
    Limpia();
    return CAccionUsuario::Attach(bicho, compor);
}

// Going through a window cannot be broken off. Neither can the lean while the unit is hooked to
// its object, that is, from Asoma until the look has opened and the phase is idle again.
bool AUMirarPorTransfer::IsInterrumpible() {
    if (m_fase == FASE_COLANDOSE) return false;
    if (m_fase == FASE_MIRANDO) return !(m_pBicho && m_pBicho->GetObjetoEnganchado());
    return true;
}

// Picks the test that belongs to the object's type. A null object or an unlisted type is refused,
// and Tick relies on that null check before it calls Asoma.
bool AUMirarPorTransfer::Usable(const CBicho* objeto) const {
    if (!objeto || !m_pBicho) return false;
    const int32_t tipo = objeto->GetTipoObjeto();
    if (tipo == TPB_VENTANA) return GetObjetivoVentana(objeto, m_pBicho);
    if (tipo == TPB_PUERTA) return CanUsarPuerta(objeto, m_pBicho);
    if (IsEscala(tipo)) return CanUsarEscala(objeto, m_pBicho);
    if (tipo == TPB_ACCESOESCALA) return CanUsarAccesoEscala(objeto, m_pBicho);
    return false;
}

// Doors take the last line, and so does a missing target. Asoma and the lean's phase in Tick both
// ask here, so they talk about the same animation as long as the target stays.
const char* AUMirarPorTransfer::AnimacionMirar() const {
    const CBicho* o = m_objetivo.Get();
    const int32_t tipo = o ? o->GetTipoObjeto() : -1;
    if (tipo == TPB_VENTANA) return "MIRAR_POR_VENTANA";
    if (IsEscala(tipo)) return "MIRAR_POR_ESCALA";
    if (tipo == TPB_ACCESOESCALA) return "MIRAR_POR_ACCESO_ESCALA";
    return "MIRAR_POR_PUERTA";
}

// True means the verb belongs to this action, even when the order changes nothing in the current
// phase. False is for other verbs, for an action without a unit, and for going through with no
// target.
bool AUMirarPorTransfer::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || !m_pBicho || !m_pCompor) return false;
    switch (orden->Verbo) {
    case V_ASOMATE_A_TRANSFER:
        Empieza(orden->GetRef<CBicho>(0));
        return true;
    case V_DEJA_DE_ASOMARTE:
        // An open look belongs to an idle action, so this is where it is closed. End(FIN_PROPIO)
        // alone would leave it open, hence the explicit CierraMirada. In other phases the order is
        // accepted without effect.
        if (m_fase == FASE_QUIETO) {
            PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
            CierraMirada(true);
            End(FIN_PROPIO);
        }
        return true;
    case V_CUELATE_POR_TRANSFER:
        // This verb needs a remembered target. The leaning variant below skips the test, but Cuela
        // still demands that the ordered object be the one the unit is hooked to.
        if (!m_objetivo.Get()) return false;
        [[fallthrough]];
    case V_CUELATE_POR_TRANSFER_ASOMADO:
        Cuela(orden->GetRef<CBicho>(0));
        return true;
    case V_SAL_DE_VENTANA_A_ESCALA:
    case V_SAL_DE_VENTANA_A_SUELO:
    case V_SAL_DE_VENTANA_A_FACHADA:
    case V_SAL_DE_VENTANA_A_GANCHO:
    case V_SAL_DE_VENTANA_A_CABLE:
        if (m_fase == FASE_QUIETO) SalDeVentana(orden->Verbo, orden->GetRef<CBicho>(0));
        return true;
    case V_ID_VENTANA_DRAMATICA_HAS_CHANGE_SALAO:
        // Takes over the view's new number, so that CierraMirada removes the right view later.
        m_idVista = orden->GetEntero(0);
        return true;
    case V_DEJA_DE_IR:
        // A walk is slowed down and FASE_FRENANDO waits for it to stop. Later phases end at once.
        // An idle action is left alone, so this order does not close a standing look.
        if (m_fase == FASE_YENDO) {
            m_pCompor->FrenaMovimiento();
            m_objetivo.Set(nullptr);
            m_fase = FASE_FRENANDO;
        } else if (m_fase != FASE_QUIETO && m_fase != FASE_AUTOTRANSFER) {
            End(FIN_PROPIO);
        }
        return true;
    default:
        return false;
    }
}

void AUMirarPorTransfer::Empieza(CBicho* objeto) {
    // Already leaning at something: the look there stays as it is.
    if (m_pBicho->GetObjetoEnganchado()) return;
    if (!Usable(objeto)) {
        plat::Traza("Accion de %s: no puede asomarse a %s", m_pBicho->GetNombre(), objeto ? objeto->GetNombre() : "-");
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    m_objetivo.Set(objeto);
    // Zero means the walk was accepted. Any other result is a refusal, answered with the refusal
    // voice and an immediate end.
    if (m_pCompor->GoToBicho(objeto, 1, m_pCompor->GetPosturaAproximacion(), PUNTO_MANEJO_MIRAR) != 0) {
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    // Paired with SetOcupado(0) in End, so each way out of the action has to pass through End.
    m_pCompor->SetOcupado(1);
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_fase = FASE_YENDO;
    plat::Traza("Accion de %s: va a asomarse a %s", m_pBicho->GetNombre(), objeto->GetNombre());
}

// Hooks the unit to its target and starts the lean. The target must exist; Tick makes sure by
// calling Usable first.
void AUMirarPorTransfer::Asoma() {
    CBicho* o = m_objetivo.Get();
    const int32_t tipo = o->GetTipoObjeto();
    // Stays off for as long as the unit leans, also while the action is idle. CierraMirada
    // switches it back on, and so does SalDeVentana.
    m_pBicho->SetMotorAutomatico(false);
    if (tipo == TPB_VENTANA) {
        m_pBicho->SetVentana(o);
        // Each Disable needs an Enable when the unit lets go of the window: CierraMirada does it,
        // or Tick when the unit leaves by the window.
        if (CInfoVentana* v = GetInfoVentana(o)) v->Disable();
        m_ventanaInhabilitada = 1;
    } else if (tipo == TPB_PUERTA) {
        m_pBicho->SetPuerta(o);
        m_puertaOcupada = 1;
    } else if (IsEscala(tipo)) {
        m_pBicho->SetEscala(o);
        m_escalaOcupada = 1;
    } else {
        m_pBicho->SetAccesoEscala(o);
        m_accesoOcupado = 1;
    }
    // Without an animation the phase still advances. Tick finds the same negative index and opens
    // the look on its next pass, so a missing animation cannot hold up the action.
    const int32_t anim = IndexOfAnimacion(AnimacionMirar());
    if (anim >= 0) m_pCompor->PlayAnimacion(anim);
    m_fase = FASE_MIRANDO;
}

void AUMirarPorTransfer::AbreMirada() {
    CBicho* o = m_objetivo.Get();
    if (!o) return;
    const int32_t tras = EscenarioTrasObjeto(o);
    // With the unit in scenario 2, a far side in 5 gets its own view. A far side in 2, or an
    // unknown one (-1), turns the main view instead.
    if (tras >= 0 && tras != m_pBicho->GetEscenario()) {
        // A place the main view does not show with the unit: a picture-in-picture view of it.
        IVistasDramaticas* vistas = GetVistasDramaticas();
        // Without a view service the number stays -1, which CierraMirada reads as a look in the
        // main view.
        m_idVista = vistas ? vistas->AddVista(m_pBicho, VISTA_ASOMADO, o, -1, 0) : -1;
        plat::Traza("Accion de %s: mira por %s en la vista %d", m_pBicho->GetNombre(), o->GetNombre(), m_idVista);
    } else {
        CLugar lugar;
        const CInfoVentana* v = o->GetTipoObjeto() == TPB_VENTANA ? GetInfoVentana(o) : nullptr;
        // The window's own look position is used if it has a sector; otherwise the place is built
        // from the object's position and sector.
        if (v && v->posicion.sector) {
            lugar = v->posicion;
        } else {
            for (int i = 0; i < 3; i++)
                lugar.pos[i] = o->GetPosicion()[i];
            lugar.sector = o->GetSector();
        }
        PlanAcercamientoAsomado(m_pBicho, lugar);
        plat::Traza("Accion de %s: mira por %s", m_pBicho->GetNombre(), o->GetNombre());
    }
    // Tells End that there is a look to close, whichever of the two views was used.
    m_mirando = 1;
}

// Undoes Asoma and AbreMirada together. Pass false for restauraVista when the caller moves the
// view itself or does not want it back on the unit; a separate view is removed either way.
void AUMirarPorTransfer::CierraMirada(bool restauraVista) {
    // Read before the target is cleared below, because the closing trace still needs its name.
    CBicho* o = m_objetivo.Get();
    if (m_idVista >= 0) {
        if (IVistasDramaticas* vistas = GetVistasDramaticas()) vistas->RemoveVista(m_idVista);
        m_idVista = -1;
    } else if (restauraVista && m_mirando) {
        PlanAcercamientoObjeto(m_pBicho, m_pBicho, false);
    }
    if (m_pBicho->m_pVentana) {
        // Must come before ClearVentana, since the window is reached through the unit's own
        // pointer.
        if (CInfoVentana* v = GetInfoVentana(m_pBicho->m_pVentana)) v->Enable();
        m_pBicho->ClearVentana();
    }
    m_ventanaInhabilitada = 0;
    if (m_pBicho->m_pPuerta) m_pBicho->ClearPuerta();
    if (m_pBicho->m_pEscala) m_pBicho->ClearEscala();
    if (m_pBicho->m_pAccesoEscala) m_pBicho->ClearAccesoEscala();
    m_puertaOcupada = m_escalaOcupada = m_accesoOcupado = m_autoOcupado = 0;
    m_mirando = 0;
    m_objetivo.Set(nullptr);
    m_pCompor->StopAnimacion();
    m_pBicho->SetMotorAutomatico(true);
    if (o) plat::Traza("Accion de %s: deja de mirar por %s", m_pBicho->GetNombre(), o->GetNombre());
}

void AUMirarPorTransfer::Cuela(CBicho* objeto) {
    CMotor* motor = m_pBicho->GetMotor();
    // The unit has to be hooked to this very object. The test must stand before CierraMirada,
    // which releases the hook.
    if (!objeto || !motor || m_pBicho->GetObjetoEnganchado() != objeto) {
        End(FIN_PROPIO);
        return;
    }
    if (objeto->GetTipoObjeto() == TPB_VENTANA && GetBichoEnVentana(objeto, m_pBicho)) {
        // This forgets the target, which is why m_objetivo is set again after the motor has
        // started.
        CierraMirada(false);
        // Noted before the motor moves the unit, so that Tick can tell when he has passed into
        // another scenario and move the view then.
        m_ultimoEscenario = m_pBicho->GetEscenario();
        motor->ColarsePorVentana(reinterpret_cast<intptr_t>(objeto));
        objeto->RecibeMensaje(MSG_VENTANA_MIRAR, m_pBicho);
        m_objetivo.Set(objeto);
        m_fase = FASE_COLANDOSE;
        plat::Traza("Accion de %s: se cuela asomado por %s", m_pBicho->GetNombre(), objeto->GetNombre());
    } else if (objeto->GetTipoObjeto() == TPB_PUERTA && CanCruzarPuerta(objeto, m_pBicho)) {
        CierraMirada(false);
        // Already in the doorway: he is put straight on its far side, into the water for a diving door.
        const CDatosPuerta* d = DatosPuerta(objeto);
        const int32_t modo = d && d->modoEntrada == MODO_PUERTA_BUCEAR ? MODO_COLOCA_BUCEANDO : 0;
        // The tests run from left to right, so the motor is asked only with door data, a given
        // exit and a sector. By now the look is closed, so on failure the unit is left unhooked on
        // this side.
        if (!d || !d->salidaDada || !d->sectorSalida ||
            !motor->Teletransporta(d->sectorSalida, d->puntoSalida, d->anguloSalida, 1, modo)) {
            plat::Traza("Accion de %s: no cabe al otro lado de %s", m_pBicho->GetNombre(), objeto->GetNombre());
            End(FIN_PROPIO);
            return;
        }
        PlanAcercamientoObjeto(m_pBicho, m_pBicho, false);
        // End comes first because it sets FASE_QUIETO. Setting FASE_PUERTA afterwards keeps the
        // action alive until the motor settles; the other way round the phase would be lost.
        End(FIN_PROPIO);
        m_fase = FASE_PUERTA;
        plat::Traza("Accion de %s: pasa asomado por %s", m_pBicho->GetNombre(), objeto->GetNombre());
    } else {
        End(FIN_PROPIO);
    }
}

void AUMirarPorTransfer::SalDeVentana(int32_t verbo, CBicho* ventana) {
    // A refusal here leaves the unit and the look as they were, with no voice and no change of
    // phase.
    if (!ventana || ventana->GetTipoObjeto() != TPB_VENTANA || !IsInterrumpible() || !CanUsarVentana(ventana, m_pBicho))
        return;
    CMotor* motor = m_pBicho->GetMotor();
    const CDatosVentanaMapa* d = GetDatosVentana(ventana);
    m_ultimoEscenario = m_pBicho->GetEscenario();
    const intptr_t v = reinterpret_cast<intptr_t>(ventana);
    bool mueve = false;
    if (motor && d) {
        // Each way out needs the matching capability. All but the jump to the ground also need the
        // window to offer it: a hung ladder, a facade, a hook or a cable. The lean animation is
        // stopped just before the motor moves.
        if (verbo == V_SAL_DE_VENTANA_A_SUELO && m_capacidades[CAP_IMPULSO]) {
            m_pCompor->StopAnimacion();
            motor->SaltarVentanaImpulso(v);
            mueve = true;
        } else if (verbo == V_SAL_DE_VENTANA_A_ESCALA && m_capacidades[CAP_ESCALA] && d->escalaColgada) {
            m_pCompor->StopAnimacion();
            motor->DejarVentana(v); // onto the hung ladder
            mueve = true;
        } else if (verbo == V_SAL_DE_VENTANA_A_FACHADA && m_capacidades[CAP_FACHADA] && d->fachada) {
            m_pCompor->StopAnimacion();
            motor->AsomarseVentana(v); // onto the window's facade
            mueve = true;
        } else if (verbo == V_SAL_DE_VENTANA_A_GANCHO && m_capacidades[CAP_GANCHO] && GetGanchoClonVentana(d)) {
            m_pCompor->StopAnimacion();
            motor->SaltarVentanaGancho(v);
            mueve = true;
        } else if (verbo == V_SAL_DE_VENTANA_A_CABLE && m_capacidades[CAP_CABLE] && GetCableVentana(d)) {
            m_pCompor->StopAnimacion();
            motor->MirarVentana(v); // out onto the cable
            mueve = true;
        }
    }
    // Done whether or not the window had what the order asked for: without a move it ends next tick.
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_pCompor->SetOcupado(1);
    m_objetivo.Set(ventana);
    m_fase = FASE_SALIENDO_VENTANA;
    // The lean had switched this off. The unit stays hooked to the window for now; Tick lets go of
    // it when the scenario changes or the motor stops.
    m_pBicho->SetMotorAutomatico(true);
    plat::Traza("Accion de %s: sale de %s%s", m_pBicho->GetNombre(), ventana->GetNombre(), mueve ? "" : " sin salto");
}

void AUMirarPorTransfer::Tick() {
    PreTick();
    if (!m_pCompor || !m_pBicho || m_fase == FASE_QUIETO) return;
    // Two separate progress states: m covers walking, posture, turning and braking, while e covers
    // the moves the motor makes through windows and doors. A unit without a motor counts as
    // failed, so those phases end instead of waiting forever.
    const int32_t m = m_pCompor->GetEstadoMovimiento();
    CMotor* motor = m_pBicho->GetMotor();
    const int32_t e = motor ? motor->GetEstado() : ESTADO_MOTOR_FALLIDO;
    CBicho* o = m_objetivo.Get();
    switch (m_fase) {
    case FASE_YENDO: {
        // The target can disappear during the walk. Arriving without one ends the action here, so
        // o can be used freely below.
        if (m == GESTOR_FALLADO || (m == GESTOR_CUMPLIDO && !o)) {
            End(FIN_PROPIO);
            return;
        }
        if (m != GESTOR_CUMPLIDO) return;
        const CDatosPuerta* d = o->GetTipoObjeto() == TPB_PUERTA ? DatosPuerta(o) : nullptr;
        // 4 is the crouch needed by a crouch-only door, 0 is standing. A door without data is
        // treated as one to stand at.
        const int32_t postura = d && d->soloAgachado ? 4 : 0;
        // The flag makes FASE_POSTURA wait for the change, or end the action if it fails.
        if (m_pCompor->GetModoPostura() != postura) {
            m_pCompor->CambiarPostura(postura, nullptr);
            m_posturaCambiada = 1;
        }
        m_fase = FASE_POSTURA;
        return;
    }
    case FASE_POSTURA:
        if (m == GESTOR_FALLADO && m_posturaCambiada) {
            End(FIN_PROPIO);
            return;
        }
        if (m != GESTOR_CUMPLIDO && m_posturaCambiada) return;
        if (!o) {
            End(FIN_PROPIO);
            return;
        }
        // The unit turns against the object's angle, except at a ladder, where he takes it as it
        // is. For an angle of 0x40000000 that is 0xC0000000 at a window and 0x40000000 at a
        // ladder.
        m_pCompor->TurnToAngulo(o->GetAngulo() + (IsEscala(o->GetTipoObjeto()) ? 0u : MEDIA_VUELTA));
        m_fase = FASE_ASOMANDOSE;
        return;
    case FASE_ASOMANDOSE:
        // Checked on each tick of the turn, since the object may stop being usable or vanish
        // meanwhile. It also keeps a null target from reaching Asoma.
        if (!Usable(o) || m == GESTOR_FALLADO) {
            End(FIN_PROPIO);
            return;
        }
        if (m == GESTOR_CUMPLIDO) Asoma();
        return;
    case FASE_MIRANDO: {
        const int32_t anim = IndexOfAnimacion(AnimacionMirar());
        const bool marca = anim >= 0 && m_pBicho->TieneMarcasTiempo(anim);
        // The look normally opens at the animation's time mark. The other conditions cover cases
        // where no mark can be waited for, such as an animation that is missing, is not had by the
        // unit or carries no marks.
        if (anim < 0 || !m_pCompor->TieneAnimacion(anim) || !marca || m_pBicho->EstaEnMarca(anim) ||
            m_pCompor->GetEstadoAnimacion() == 2) {
            AbreMirada();
            // FIN_PROPIO is the mode that leaves the lean and the new look standing. The default
            // mode would close them at once.
            End(FIN_PROPIO);
        }
        return;
    }
    case FASE_FRENANDO:
        if (m == GESTOR_CUMPLIDO || m == GESTOR_FALLADO) End(FIN_PROPIO);
        return;
    case FASE_COLANDOSE:
        // The view follows the unit to the window's far side once, when his scenario changes, and
        // not on each tick.
        if (m_pBicho->GetEscenario() != m_ultimoEscenario) {
            m_ultimoEscenario = m_pBicho->GetEscenario();
            if (o) PlanAcercamientoObjeto(m_pBicho, o, false);
        }
        if (e == ESTADO_MOTOR_LLEGADO || e == ESTADO_MOTOR_FALLIDO) {
            m_objetivo.Set(nullptr);
            End(FIN_PROPIO);
        }
        return;
    case FASE_PUERTA:
        // Once the placing settles: a placing above the floor falls first.
        if (e != ESTADO_MOTOR_MOVIENDOSE) {
            PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
            m_objetivo.Set(nullptr);
            End(FIN_PROPIO);
        }
        return;
    case FASE_SALIENDO_VENTANA:
        // Once the unit is in another scenario the window is freed, even though the move is still
        // going on, so others need not wait for its end.
        if (e == ESTADO_MOTOR_MOVIENDOSE && m_pBicho->GetEscenario() != m_ultimoEscenario) {
            m_ultimoEscenario = m_pBicho->GetEscenario();
            if (m_pBicho->m_pVentana) {
                if (CInfoVentana* v = GetInfoVentana(m_pBicho->m_pVentana)) v->Enable();
                m_pBicho->ClearVentana();
            }
            m_ventanaInhabilitada = 0;
            m_mirando = 0;
            m_objetivo.Set(nullptr);
        }
        if (e != ESTADO_MOTOR_MOVIENDOSE) {
            // Off the sill at the latest when the move ends, whatever became of it.
            if (m_pBicho->m_pVentana) {
                if (CInfoVentana* v = GetInfoVentana(m_pBicho->m_pVentana)) v->Enable();
                m_pBicho->ClearVentana();
            }
            m_ventanaInhabilitada = 0;
            m_mirando = 0;
            m_objetivo.Set(nullptr);
            End(FIN_PROPIO);
        }
        return;
    // Phases with no case of their own end here, for example one restored by Serialize: it accepts
    // every number from 0 to 14, so a 5 is loaded and then ended on the next tick.
    default:
        End(FIN_PROPIO);
        return;
    }
}

// The mode decides what becomes of the look. The phase is made idle before the pointer check, so
// the action stops even when it has no unit.
void AUMirarPorTransfer::End(int32_t modo) {
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    m_fase = FASE_QUIETO;
    if (!m_pBicho || !m_pCompor) return;
    switch (modo) {
    case FIN_MUERTE:
        // Closes the look and brings the main view back to the unit if it had been turned through
        // the object.
        if (m_mirando) CierraMirada(true);
        break;
    case FIN_ORDEN_CORRER:
        m_pCompor->StopAnimacion();
        // A unit can be hooked without an open look, when the lean has not reached its mark yet.
        // Testing both frees the object in that case too. The main view is not brought back.
        if (m_mirando || m_pBicho->GetObjetoEnganchado()) CierraMirada(false);
        break;
    case FIN_PROPIO:
        // The lean and the open look stay.
        break;
    default:
        m_pCompor->StopAnimacion();
        if (m_mirando) CierraMirada(true);
        break;
    }
}

void AUMirarPorTransfer::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (!info || !m_pBicho) return;
    CBicho* o = m_objetivo.Get();
    // Follows the hook and not the phase, because the unit goes on looking while the action is
    // idle. The bit is cleared as soon as he lets go.
    if (o && m_pBicho->GetObjetoEnganchado() == o) {
        info->objetoMirado = o;
        info->flagsDesplazamiento |= DESPL_MIRANDO;
    } else {
        info->flagsDesplazamiento &= ~DESPL_MIRANDO;
    }
    if (m_fase == FASE_MIRANDO) info->flagsUnidad |= UNIDAD_ASOMANDOSE;
}

// One routine reads and writes, so the order of the calls is the saved layout. Once a field fails,
// the remaining ones are skipped through the short-circuit on bien.
int32_t AUMirarPorTransfer::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    uint8_t relleno[3] = {};
    bool bien = SerializeF32s(bEscribe, m_punto.pos, 3, flujo) == 0 && SerializeRefEnte(bEscribe, &m_punto.sector, flujo) == 0 &&
                SerializeI32(bEscribe, &m_fase, flujo) == 0;
    for (int32_t& v : m_sinUso)
        bien = bien && SerializeI32(bEscribe, &v, flujo) == 0;
    bien = bien && SerializeI32(bEscribe, &m_ultimoEscenario, flujo) == 0;
    // The check against 1 applies to the padding bytes too, so a byte holding 2 makes the whole
    // block fail.
    for (uint8_t* b : {&m_ventanaInhabilitada, &m_posturaCambiada, &m_puertaOcupada, &m_accesoOcupado, &m_escalaOcupada,
                       &m_autoOcupado, &relleno[0], &relleno[1]})
        bien = bien && SerializeU8(bEscribe, b, flujo) == 0 && *b <= 1;
    bien = bien && SerializeI32(bEscribe, &m_idVista, flujo) == 0;
    for (uint8_t& c : m_capacidades)
        bien = bien && SerializeU8(bEscribe, &c, flujo) == 0 && c <= 1;
    bien = bien && SerializeU8(bEscribe, &relleno[2], flujo) == 0 && SerializeU8(bEscribe, &m_mirando, flujo) == 0 &&
           m_mirando <= 1 && SerializeRefBichoReferencia(bEscribe, &m_objetivo, flujo) == 0;
    // Failure drops the state built so far, so a half-read phase or target is not kept.
    if (!bien || m_fase < FASE_QUIETO || m_fase > FASE_ULTIMA) {
        Limpia();
        Clear();
        return 1;
    }
    return 0;
}
