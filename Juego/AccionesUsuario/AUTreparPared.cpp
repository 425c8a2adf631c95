// The facade climb's orders, phases and saved form.
#include "Juego/AccionesUsuario/AUTreparPared.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Caminos/CPathToolFachadas.h"
#include "Juego/Contratos/VistasDramaticas.h"

#include "Juego/Manejables/AproximacionVista.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Volumenes/CInfoValla.h"
#include "Juego/Volumenes/CServiciosVolumenes.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstdio>
#include <cstring>

namespace {
// Where the unit hangs by its posture: on a facade, or turning one of its corners.
constexpr int32_t POSTURA_FACHADA = 37, POSTURA_ESQUINA = 36, POSTURA_CANALON = 22;
// Posture handed to CambiarPostura at the foot of the facade, before the engine is asked to take
// hold.
constexpr int32_t MODO_DE_PIE = 0;
// Argument words of a mount order: the facade, then the point above it and the point at its foot; of one
// whose top edge carries a cable, the point above, the foot, then the facade.
constexpr int ARG_FACHADA = 0, ARG_ARRIBA = 1, ARG_PIE = 5;
// A point takes four words, x, y, z and then its sector, so the foot at 4 has its sector at 7 and
// the facade follows at 8.
constexpr int ARG_CABLE_PIE = 4, ARG_CABLE_FACHADA = 8;
// Of one whose top edge carries a fence: the point by the fence, the foot, the facade and the fence.
constexpr int ARG_VALLA_ARRIBA = 0, ARG_VALLA_PIE = 4, ARG_VALLA_FACHADA = 8, ARG_VALLA = 9;
// The ticks the view waits after a drop into water before it goes to him.
constexpr int32_t ESPERA_AGUA = 10;
// Length of the fence's name in the saved form, 31 characters and a terminator; another value
// changes the layout of a saved game.
constexpr int32_t LARGO_NOMBRE = 32;
// The one message handled here: it makes the climber let go. Any other code goes to the base
// class.
constexpr int32_t MSG_SOLTARSE = 176;
// The options the record publishes in its second status word (the third's 0x1000 is the aim through a
// window, which would hand a climber at a window that window's shots).
constexpr uint32_t ESTADO2_CRAMPEA = 0x800u, ESTADO2_ESCALA = 0x1000u;
// A climber's speed on a facade route.
constexpr float VEL_RUTA = 0.81f;
// The dramatic view's kind for a look through a transfer.
constexpr int32_t VISTA_ASOMADO = 1;
} // namespace

// The action owns its route tool, which lives from the first route asked for until here, a failed
// set-up or a load.
AUTreparPared::~AUTreparPared() {
    DestroyPathToolFachadas(&m_ruta);
}

// The route tool, made on the first route asked for and bound to the unit.
bool AUTreparPared::PreparaRuta() {
    // Init runs only when the creation returned 0. If either fails the tool is destroyed, so the
    // next route asked for starts again from nothing instead of using a half-made tool.
    if (!m_ruta && (CreatePathToolFachadas(&m_ruta) != 0 || m_ruta->Init() != 0)) {
        DestroyPathToolFachadas(&m_ruta);
        plat::Traza("Accion de %s: sin herramienta de rutas por fachadas", m_pBicho->GetNombre());
        return false;
    }
    // The unit is bound on each call, also when the tool was already there; 0 from SetBicho means
    // success.
    return m_ruta->SetBicho(m_pBicho) == 0;
}

// Takes a unit already on the wall to a point of a facade: the order carries the facade in word 0
// and the point from word 1. A refusal returns with m_fase as it was, whereas StartSalida ends the
// action.
void AUTreparPared::StartRuta(const COrdenBicho* orden) {
    const char* nombre = m_pBicho->GetNombre();
    CInfoFachada* f = orden->GetRef<CInfoFachada>(0);
    if (!f || !EnFachada()) {
        plat::Traza("Accion de %s: sin fachada a la que trepar", nombre);
        return;
    }
    const CPunto3D p = orden->GetPunto(1);
    const float punto[3] = {p.x, p.y, p.z};
    // PreparaRuta has to come first in this test, since it is what makes m_ruta valid for the
    // request after it.
    if (!PreparaRuta() || m_ruta->RequestRutaAFachada(punto, f, VEL_RUTA, 0) != 0) {
        plat::Traza("Accion de %s: no encuentra ruta a la fachada %d", nombre, int(f->numero));
        Fail(m_pBicho, VOZ_NEGACION);
        return;
    }
    // Set only once the route is accepted, so a refused one leaves the facade known before in
    // place.
    m_fachada = f;
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_pCompor->SetOcupado(1);
    m_fase = FASE_RUTA;
    plat::Traza("Accion de %s: trepa por %d tramos hasta la fachada %d en (%.1f, %.1f, %.1f)", nombre,
                int(m_ruta->GetRuta()->GetNumTramos()), int(f->numero), double(p.x), double(p.y), double(p.z));
}

// Off the facade over an exit of a top edge: along the wall to under it, and over it onto what lies
// beyond (the route tool starts the climb over once the route ends).
void AUTreparPared::StartSalida(const COrdenBicho* orden) {
    const char* nombre = m_pBicho->GetNombre();
    // The facade kept is the one he hangs on now, not the one in the order, which serves for the
    // route request alone. Any route under way is stopped before the new one is asked for.
    m_fachada = GetFachadaDeBicho(m_pBicho);
    ParaRuta();
    CInfoFachada* f = orden->GetRef<CInfoFachada>(0);
    const CPunto3D p = orden->GetPunto(1);
    const float punto[3] = {p.x, p.y, p.z};
    // Refused, not done: the order's end says so.
    if (!f) {
        plat::Traza("Accion de %s: sin fachada por la que salir", nombre);
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    if (!PreparaRuta() || m_ruta->RequestRutaAElemento(punto, f, VEL_RUTA) != 0) {
        plat::Traza("Accion de %s: no encuentra salida por arriba de la fachada %d en (%.1f, %.1f, %.1f)", nombre,
                    int(f->numero), double(p.x), double(p.y), double(p.z));
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    Finish(m_pBicho, VOZ_EMPEZAR);
    m_pCompor->SetOcupado(1);
    m_fase = FASE_SALIDA;
    plat::Traza("Accion de %s: trepa por %d tramos hasta la salida de la fachada %d en (%.1f, %.1f, %.1f)", nombre,
                int(m_ruta->GetRuta()->GetNumTramos()), int(f->numero), double(p.x), double(p.y), double(p.z));
}

// Stops the route but keeps the tool, which PreparaRuta uses again for the next one.
void AUTreparPared::ParaRuta() {
    if (m_ruta) m_ruta->Stop();
}

// Turns a pad angle into one of four steps along the wall. A full turn is 2^32, so 0x40000000
// gives 90 degrees, vertical and positive, which is up; 0xC0000000 reads as -90, becomes 270 and
// gives down.
void AUTreparPared::PasoPad(uint32_t angulo, bool* vertical, bool* positivo) {
    double g = double(int32_t(angulo)) * 180.0 / 2147483648.0;
    if (g < 0) g += 360.0;
    // The quarters share no edge: 45 and 135 both count as up, 225 as down, and 315 falls through
    // to the last branch, right.
    if (g >= 45.0 && g <= 135.0) {
        *vertical = true, *positivo = true;
    } else if (g > 135.0 && g < 225.0) {
        *vertical = false, *positivo = false;
    } else if (g >= 225.0 && g < 315.0) {
        *vertical = true, *positivo = false;
    } else {
        *vertical = false, *positivo = true;
    }
}

// Clears the state of a climb before the base class loads, then reads the two options. Without a
// node both options are off; the result returned is the base class's.
int32_t AUTreparPared::Load(CNodoEtiqueta* nodo) {
    m_fase = FASE_QUIETO;
    m_fachada = nullptr;
    m_ventana = nullptr;
    m_valla = nullptr;
    m_ultimoEscenario = -1;
    m_cuenta = 0;
    m_padPulsado = 0;
    const int32_t r = CAccionUsuario::Load(nodo);
    m_crampea = nodo && nodo->GetBool("CRAMPEA", false) ? 1 : 0;
    m_escala = nodo && nodo->GetBool("ESCALA", false) ? 1 : 0;
    return r;
}

// Adds to what the base class has already put in the record, which is why the flags are joined
// with OR and the base call comes first.
void AUTreparPared::TakeResultado(InfoManejable* info) {
    CAccionUsuario::TakeResultado(info);
    if (!info) return;
    // While looking in, the window is what he looks at; otherwise the climber's flag.
    info->flagsDesplazamiento |= 0x40000u;
    // The facade he hangs on, which the climbing tests and the interface's tools go by, and the
    // climb's options, which choose his tool there.
    const CInfoFachada* f = EnFachadaOEsquina() ? GetFachadaDeBicho(m_pBicho) : nullptr;
    // -1 stands for no facade. A unit on the gutter posture gets it too, because EnFachadaOEsquina
    // leaves that posture out.
    info->publicado.idFachada = f ? f->numero : -1;
    if (m_crampea) info->flagsEstado2 |= ESTADO2_CRAMPEA;
    if (m_escala) info->flagsEstado2 |= ESTADO2_ESCALA;
    if (m_fase == FASE_MIRANDO)
        info->objetoMirado = m_ventana;
    else
        info->flagsDesplazamiento |= 0x8u;
}

// Narrower than EnFachada: the gutter does not count. Without a unit the posture is taken as 0,
// which matches none of them.
bool AUTreparPared::EnFachadaOEsquina() const {
    const int32_t p = m_pBicho ? m_pBicho->GetPostura() : 0;
    return p == POSTURA_FACHADA || p == POSTURA_ESQUINA;
}

// The test for orders that need him on the wall already; here the gutter counts as well as the
// facade and its corners.
bool AUTreparPared::EnFachada() const {
    const int32_t p = m_pBicho ? m_pBicho->GetPostura() : 0;
    return p == POSTURA_FACHADA || p == POSTURA_ESQUINA || p == POSTURA_CANALON;
}

// Sends the unit to the foot of a facade, the first step of the climb. pie is the index of the
// foot's first word, so its sector is at pie + 3: with ARG_CABLE_PIE = 4 that is word 7. A missing
// facade or sector, or a refused walk, ends the action.
void AUTreparPared::AlPie(const COrdenBicho* orden, CInfoFachada* f, int pie) {
    const char* nombre = m_pBicho->GetNombre();
    CSector* sector = orden->GetRef<CSector>(pie + 3);
    if (!f || !sector) {
        plat::Traza("Accion de %s: sin fachada o sin pie", nombre);
        End(FIN_PROPIO);
        return;
    }
    m_fachada = f;
    const CPunto3D p = orden->GetPunto(pie);
    const float punto[3] = {p.x, p.y, p.z};
    const uint8_t correr = orden->Correr == 1 ? 1 : 0;
    if (m_pCompor->GoToPunto(punto, sector, correr, m_pCompor->GetPosturaAproximacion()) != 0) {
        plat::Traza("Accion de %s: no llega al pie de la fachada %d", nombre, int(f->numero));
        End(FIN_PROPIO);
        return;
    }
    m_pCompor->SetOcupado(1);
    Finish(m_pBicho, VOZ_EMPEZAR);
    // From here Tick carries on: it waits for the walk, stands him up in FASE_LEVANTANDOSE and
    // then asks the engine to take hold.
    m_fase = FASE_AL_PIE;
    plat::Traza("Accion de %s: va al pie de la fachada %d", nombre, int(f->numero));
}

// In through the window from the wall, a look through one ended first; false when the engine refuses.
bool AUTreparPared::EntraPorVentana(CBicho* v) {
    // Comes before m_ventana changes, because the look's closing trace names the old window. It
    // also puts that window back in use, which matters when he enters the very one he was looking
    // through.
    CierraMirada();
    m_ventana = v;
    // Kept so that Tick can tell when the entry has moved him to another scenario and take the
    // view along.
    m_ultimoEscenario = m_pBicho->GetEscenario();
    m_pCompor->SetOcupado(1);
    CMotor* motor = m_pBicho->GetMotor();
    motor->EntrarVentanaFachada(reinterpret_cast<intptr_t>(v));
    // A refusal shows in the engine's state right after the call. The action is then ended here,
    // so callers have nothing to undo when they get false.
    if (motor->GetEstado() == ESTADO_MOTOR_FALLIDO) {
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return false;
    }
    m_fase = FASE_VENTANA;
    return true;
}

// Offers the walk two goals, the point above and the foot, and goes on according to the one
// chosen. arriba and pie are first-word indices: with ARG_ARRIBA = 1 and ARG_PIE = 5 the sectors
// are words 4 and 8. The caller must have set m_fachada, whose number is traced at the end.
bool AUTreparPared::AlMejorPunto(const COrdenBicho* orden, int arriba, int pie, int32_t faseArriba) {
    CSector* sectores[2] = {orden->GetRef<CSector>(arriba + 3), orden->GetRef<CSector>(pie + 3)};
    const CPunto3D a = orden->GetPunto(arriba), b = orden->GetPunto(pie);
    const float pa[3] = {a.x, a.y, a.z}, pb[3] = {b.x, b.y, b.z};
    // A goal whose sector is missing is passed as a null point, which leaves the other one; with
    // both missing there is nothing to walk to.
    const float* const puntos[2] = {sectores[0] ? pa : nullptr, sectores[1] ? pb : nullptr};
    if (!sectores[0] && !sectores[1]) return false;
    int32_t elegido = 0;
    if (m_pCompor->GoToMejorPunto(puntos, sectores, orden->Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(),
                                  &elegido) != 0)
        return false;
    m_pCompor->SetOcupado(1);
    Finish(m_pBicho, VOZ_EMPEZAR);
    // elegido is an index into the two arrays: 0 is the point above, or by the fence, and 1 is the
    // foot.
    m_fase = elegido == 0 ? faseArriba : FASE_AL_PIE;
    plat::Traza("Accion de %s: va %s de la fachada %d", m_pBicho->GetNombre(),
                m_fase == FASE_AL_PIE ? "al pie" : m_fase == FASE_A_LA_VALLA ? "a la valla" : "encima",
                int(m_fachada->numero));
    return true;
}

// Starts, changes or stops the climb by the order's verb. It returns true in every case, also for
// a verb it does not know or one that is ignored in the present phase; the longer moves are then
// followed by Tick.
bool AUTreparPared::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || !m_pCompor || !m_pBicho) return true;
    CMotor* motor = m_pBicho->GetMotor();
    if (!motor) return true;
    const char* nombre = m_pBicho->GetNombre();
    switch (orden->Verbo) {
    case V_TREPA_PARED: {
        CInfoFachada* f = orden->GetRef<CInfoFachada>(ARG_FACHADA);
        // Set before the walk is asked for, because AlMejorPunto traces the number of this facade.
        m_fachada = f;
        if (!f || !AlMejorPunto(orden, ARG_ARRIBA, ARG_PIE, FASE_ENCIMA)) {
            // Only chooses the trace: with a facade and at least one sector it was the walk that
            // failed, otherwise the order lacked something. The action ends either way.
            if (f && (orden->GetRef<CSector>(ARG_ARRIBA + 3) || orden->GetRef<CSector>(ARG_PIE + 3)))
                plat::Traza("Accion de %s: no llega a la fachada %d", nombre, int(f->numero));
            else
                plat::Traza("Accion de %s: sin fachada o sin pie", nombre);
            End(FIN_PROPIO);
        }
        break;
    }
    case V_TREPA_PARED_CON_VALLA: {
        CInfoFachada* f = orden->GetRef<CInfoFachada>(ARG_VALLA_FACHADA);
        m_fachada = f;
        // Kept until the walk ends, when Tick hands the fence itself to the engine for
        // FASE_A_LA_VALLA.
        m_valla = orden->GetRef<CInfoValla>(ARG_VALLA);
        // Without its fence the edge is no way on: only the foot is.
        if (f && !m_valla) {
            AlPie(orden, f, ARG_VALLA_PIE);
            break;
        }
        if (!f || !AlMejorPunto(orden, ARG_VALLA_ARRIBA, ARG_VALLA_PIE, FASE_A_LA_VALLA)) {
            plat::Traza("Accion de %s: no llega a la fachada %d ni a su valla", nombre, f ? int(f->numero) : -1);
            Fail(m_pBicho, VOZ_NEGACION);
            End(FIN_PROPIO);
        }
        break;
    }
    case V_TREPA_PARED_CON_CABLE:
        // A cable or gutter along the top edge changes nothing from the foot: he climbs as on a plain facade.
        AlPie(orden, orden->GetRef<CInfoFachada>(ARG_CABLE_FACHADA), ARG_CABLE_PIE);
        break;
    case V_TREPA_PARED_DESDE_AGUA: {
        // Out of the water: the swimmer swims to the facade's foot and takes hold there.
        CInfoFachada* f = orden->GetRef<CInfoFachada>(ARG_FACHADA);
        CSector* sector = orden->GetRef<CSector>(ARG_PIE + 3);
        const CPunto3D p = orden->GetPunto(ARG_PIE);
        const float pie[3] = {p.x, p.y, p.z};
        // The walk is asked for last, so it runs only when both the facade and the foot's sector
        // are there.
        if (!f || !sector ||
            m_pCompor->GoToPunto(pie, sector, orden->Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion()) != 0) {
            plat::Traza("Accion de %s: no llega nadando al pie de la fachada %d", nombre, f ? int(f->numero) : -1);
            End(FIN_PROPIO);
            break;
        }
        m_fachada = f;
        m_pCompor->SetOcupado(1);
        Finish(m_pBicho, VOZ_EMPEZAR);
        // A phase apart from FASE_AL_PIE: on arrival there is no standing up, and the engine takes
        // hold through its own call for a swimmer.
        m_fase = FASE_AL_PIE_EN_AGUA;
        plat::Traza("Accion de %s: nada al pie de la fachada %d", nombre, int(f->numero));
        break;
    }
    case V_SUBE_POR_PARED:
    case V_BAJA_POR_PARED:
        // Off the wall the order is ignored and the phase stays as it was.
        if (!EnFachada()) break;
        m_pCompor->SetOcupado(1);
        if (orden->Verbo == V_SUBE_POR_PARED)
            motor->SubirFachada();
        else
            motor->BajarFachada();
        // Both phases end in Tick in the same way, as soon as the engine is no longer moving.
        m_fase = orden->Verbo == V_SUBE_POR_PARED ? FASE_TREPANDO : FASE_BAJANDO;
        plat::Traza("Accion de %s: %s por la fachada", nombre, orden->Verbo == V_SUBE_POR_PARED ? "sube" : "baja");
        break;
    case V_MUEVETE_POR_PARED:
        StartRuta(orden);
        break;
    case V_SAL_DE_FACHADA:
        StartSalida(orden);
        break;
    case V_TREPA_SEGUN_PAD: {
        // Stricter than EnFachada: while he turns a corner the pad does nothing.
        if (m_pBicho->GetPostura() != POSTURA_FACHADA && m_pBicho->GetPostura() != POSTURA_CANALON) break;
        bool vertical = false, positivo = false;
        PasoPad(uint32_t(orden->GetEntero(0)), &vertical, &positivo);
        motor->MoverFachadaC(vertical ? 1 : 0, positivo ? 1 : 0);
        // Traced only when the pad takes over from another phase, not for each order of a held
        // direction.
        if (m_fase != FASE_PAD)
            plat::Traza("Accion de %s: se mueve por la fachada (%s)", nombre,
                        vertical ? (positivo ? "arriba" : "abajo") : (positivo ? "derecha" : "izquierda"));
        // Raised again by each pad order and lowered by Tick, so that the end of the orders ends
        // the phase.
        m_padPulsado = 1;
        m_fase = FASE_PAD;
        break;
    }
    case V_CUELATE_POR_TRANSFER_EN_PARED: {
        CBicho* v = orden->GetRef<CBicho>(0);
        if (!v || !EnFachada()) break;
        // From a look through that window, or another: the look ends first.
        if (EntraPorVentana(v)) plat::Traza("Accion de %s: entra por %s", nombre, v->GetNombre());
        break;
    }
    case V_CUELATE_POR_TRANSFER_ASOMADO_EN_PARED: {
        // From a look: in through the window looked through, or another beside him; one that does not
        // let him in leaves the look as it was.
        CBicho* v = orden->GetRef<CBicho>(0);
        // Counts only once the view is open; during the animation that leads to it the order is
        // ignored.
        if (m_fase != FASE_MIRANDO) break;
        if (!v || !GetBichoEnVentana(v, m_pBicho)) {
            Fail(m_pBicho, VOZ_NEGACION);
            plat::Traza("Accion de %s: no puede entrar por %s", nombre, v ? v->GetNombre() : "-");
            break;
        }
        // On a refusal EntraPorVentana has already sounded it and ended the action.
        if (!EntraPorVentana(v)) break;
        PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        plat::Traza("Accion de %s: entra por %s desde la mirada", nombre, v->GetNombre());
        break;
    }
    case V_ASOMATE_A_TRANSFER_EN_PARED: {
        CBicho* v = orden->GetRef<CBicho>(0);
        // The type is tested before the window's data is asked for, so info stays null for any
        // other object and the order is refused below.
        const CInfoVentana* info = v && v->GetTipoObjeto() == TPB_VENTANA ? GetInfoVentana(v) : nullptr;
        // A look under way is left alone, also when the order names another window. This comes
        // before the tests below, since the window looked through has been disabled by Mira and
        // would be refused.
        if (m_fase == FASE_ANIM_MIRAR || m_fase == FASE_MIRANDO) break;
        if (!info || !(info->flags & VENTANA_MIRA) || info->IsDisabled() ||
            m_pBicho->GetPostura() != POSTURA_FACHADA) {
            Fail(m_pBicho, VOZ_NEGACION);
            plat::Traza("Accion de %s: no puede mirar por %s", nombre, v ? v->GetNombre() : "-");
            break;
        }
        Finish(m_pBicho, VOZ_EMPEZAR);
        Mira(v);
        break;
    }
    case V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_PARED:
        // The same verb also breaks off a route or an exit, after which he is left where the route
        // stopped.
        if (m_fase == FASE_RUTA || m_fase == FASE_SALIDA) {
            ParaRuta();
            End(FIN_PROPIO);
        } else if (m_fase == FASE_ANIM_MIRAR || m_fase == FASE_MIRANDO) {
            PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
            End(FIN_PROPIO);
        }
        break;
    // What stopping means depends on the phase. A route or a climb under way is halted without
    // letting go, a walk or swim to the foot is just ended, and the remaining phases let go.
    // FASE_QUIETO is among these, so a climber who hangs idle drops on this order.
    case V_DEJA_DE_TREPAR:
        if (m_fase == FASE_RUTA || m_fase == FASE_SALIDA) {
            PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
            ParaRuta();
            End(FIN_PROPIO);
        } else if (m_fase == FASE_TREPANDO || m_fase == FASE_BAJANDO) {
            PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
            // End does not stop the engine, so a climb has to be halted here first.
            motor->Stop();
            End(FIN_PROPIO);
        } else if (m_fase == FASE_AL_PIE || m_fase == FASE_AL_PIE_EN_AGUA || m_fase == FASE_LEVANTANDOSE) {
            End(FIN_PROPIO);
        } else {
            Suelta();
        }
        break;
    default:
        break;
    }
    return true;
}

// Asks the engine to leave the facade. When it accepts, Tick waits in FASE_SOLTANDOSE for the move
// to finish; when it refuses, the action ends. A look is closed first, which gives the window back
// and turns the automatic engine on again.
void AUTreparPared::Suelta() {
    CMotor* motor = m_pBicho ? m_pBicho->GetMotor() : nullptr;
    if (!motor) return;
    CierraMirada();
    if (motor->SalirFachada() == 0) {
        PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        if (m_pCompor) m_pCompor->SetOcupado(1);
        m_fase = FASE_SOLTANDOSE;
        plat::Traza("Accion de %s: se suelta de la fachada", m_pBicho->GetNombre());
    } else {
        End(FIN_PROPIO);
    }
}

// The effort used up: a look through a window ends first, then he lets go.
void AUTreparPared::SoltarPorAgotado() {
    plat::Traza("Accion de %s: sin fuerzas, se suelta", m_pBicho->GetNombre());
    Suelta();
}

bool AUTreparPared::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo != MSG_SOLTARSE) return CAccionUsuario::RecibeMensaje(codigo, datos);
    // A second message during the same drop is taken as handled, without asking the engine again.
    if (m_fase != FASE_SOLTANDOSE) Suelta();
    return true;
}

// On the wall beside the window: the look's animation, the window taken out of use while he looks.
void AUTreparPared::Mira(CBicho* ventana) {
    m_ventana = ventana;
    // The window is also set on the unit: CierraMirada finds the one to put back in use through
    // the unit, not through m_ventana.
    m_pBicho->SetVentana(ventana);
    if (CInfoVentana* info = GetInfoVentana(ventana)) info->Disable();
    m_pBicho->SetMotorAutomatico(false);
    // Marks that there is something to undo; without it CierraMirada returns at once, leaving the
    // window disabled and the automatic engine off.
    m_mirando = 1;
    m_pCompor->SetOcupado(1);
    const int32_t anim = IndexOfAnimacion("FACHADA_MIRAR_VENTANA");
    // With no such animation nothing is played, and Tick opens the view the next time it handles
    // this phase.
    if (anim >= 0) m_pCompor->PlayAnimacion(anim);
    m_fase = FASE_ANIM_MIRAR;
    plat::Traza("Accion de %s: se asoma a %s desde la fachada", m_pBicho->GetNombre(), ventana->GetNombre());
}

// Opens the dramatic view through the window. With no view service or no window m_idVista is -1,
// and the phase still goes to FASE_MIRANDO.
void AUTreparPared::AbreMirada() {
    IVistasDramaticas* vistas = GetVistasDramaticas();
    m_idVista = vistas && m_ventana ? vistas->AddVista(m_pBicho, VISTA_ASOMADO, m_ventana, -1, 0) : -1;
    m_fase = FASE_MIRANDO;
    plat::Traza("Accion de %s: mira por %s desde la fachada en la vista %d", m_pBicho->GetNombre(),
                m_ventana ? m_ventana->GetNombre() : "-", m_idVista);
}

// Undoes what Mira and AbreMirada set up. The m_mirando test lets End, Suelta and EntraPorVentana
// call it whether or not there is a look, and makes a second call do nothing.
void AUTreparPared::CierraMirada() {
    if (!m_mirando || !m_pBicho) return;
    if (m_idVista >= 0)
        if (IVistasDramaticas* vistas = GetVistasDramaticas()) vistas->RemoveVista(m_idVista);
    // Forgotten at once, so that the same view is not removed twice.
    m_idVista = -1;
    if (m_pBicho->m_pVentana) {
        if (CInfoVentana* info = GetInfoVentana(m_pBicho->m_pVentana)) info->Enable();
        m_pBicho->ClearVentana();
    }
    if (m_pCompor) m_pCompor->StopAnimacion();
    m_pBicho->SetMotorAutomatico(true);
    m_mirando = 0;
    plat::Traza("Accion de %s: deja de mirar por %s desde la fachada", m_pBicho->GetNombre(),
                m_ventana ? m_ventana->GetNombre() : "-");
}

// Carries the action from phase to phase by watching the walk and the engine. PreTick runs even
// when the action is idle; the rest needs a phase, a unit and an engine.
void AUTreparPared::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    CMotor* motor = m_pBicho->GetMotor();
    if (!motor) {
        End(FIN_PROPIO);
        return;
    }
    // Out of strength he lets go, whatever he was doing on the wall.
    if (m_fase != FASE_SOLTANDOSE && m_fase != FASE_TRAS_AGUA && m_pCompor->GetInfo().bloque.porcentajeEsfuerzo <= 0) {
        SoltarPorAgotado();
        // If the engine refused the drop, Suelta has already ended the action and there is no
        // phase left to run.
        if (m_fase != FASE_SOLTANDOSE) return;
    }
    // Comes before the states are read, so the phases below see what the route did in this same
    // tick.
    if (m_ruta) m_ruta->Update();
    // m is how the walk or posture change is going and e how the wall engine is going; each phase
    // waits on the one that does its move.
    const int32_t m = m_pCompor->GetEstadoMovimiento();
    const int32_t e = motor->GetEstado();
    switch (m_fase) {
    case FASE_RUTA:
        if (!m_ruta || m_ruta->GetEstado() != ESTADO_MOTOR_MOVIENDOSE) {
            plat::Traza("Accion de %s: %s la ruta por las fachadas", m_pBicho->GetNombre(),
                        m_ruta && m_ruta->GetEstado() == ESTADO_MOTOR_LLEGADO ? "acaba" : "no acaba");
            End(FIN_PROPIO);
        }
        break;
    case FASE_SALIDA:
        // The route's end starts the climb over, which the engine runs until he stands beyond the edge.
        if ((!m_ruta || m_ruta->GetEstado() != ESTADO_MOTOR_MOVIENDOSE) && e != ESTADO_MOTOR_MOVIENDOSE) {
            const float* p = m_pBicho->GetPosicion();
            // Having left means that he is off the wall and the route reached its end. It only
            // chooses the trace, since the action ends in both cases.
            const bool fuera = !EnFachada() && m_ruta && m_ruta->GetEstado() == ESTADO_MOTOR_LLEGADO;
            plat::Traza("Accion de %s: %s de la fachada por arriba en (%.1f, %.1f, %.1f)", m_pBicho->GetNombre(),
                        fuera ? "sale" : "no sale", double(p[0]), double(p[1]), double(p[2]));
            m_pCompor->SetOcupado(0);
            End(FIN_PROPIO);
        }
        break;
    case FASE_AL_PIE:
        if (m == GESTOR_CUMPLIDO) {
            // He has to be on his feet before taking hold, so the posture change gets a phase of
            // its own.
            m_pCompor->CambiarPostura(MODO_DE_PIE, nullptr);
            m_fase = FASE_LEVANTANDOSE;
        } else if (m != GESTOR_EN_MARCHA) {
            End(FIN_PROPIO);
        }
        break;
    case FASE_AL_PIE_EN_AGUA:
        if (m == GESTOR_CUMPLIDO) {
            if (!m_fachada) break;
            motor->StartFachadaDesdeAgua(reinterpret_cast<intptr_t>(m_fachada));
            m_fase = FASE_AGARRANDOSE;
            plat::Traza("Accion de %s: se agarra a la fachada %d desde el agua", m_pBicho->GetNombre(),
                        int(m_fachada->numero));
        } else if (m != GESTOR_EN_MARCHA) {
            m_pCompor->SetOcupado(0);
            End(FIN_PROPIO);
        }
        break;
    case FASE_LEVANTANDOSE:
        // A change still under way waits, a finished one takes hold, and any other state ends the
        // action.
        if (m == GESTOR_CUMPLIDO || m == GESTOR_EN_MARCHA) {
            if (m == GESTOR_EN_MARCHA) break;
            if (!m_fachada) {
                End(FIN_PROPIO);
                break;
            }
            motor->StartFachadaA(reinterpret_cast<intptr_t>(m_fachada));
            m_fase = FASE_AGARRANDOSE;
            plat::Traza("Accion de %s: se agarra a la fachada %d", m_pBicho->GetNombre(), int(m_fachada->numero));
        } else {
            End(FIN_PROPIO);
        }
        break;
    case FASE_ENCIMA:
    case FASE_A_LA_VALLA:
        if (m == GESTOR_CUMPLIDO) {
            if (m_fase == FASE_ENCIMA) {
                motor->StartFachadaDesdeArriba(reinterpret_cast<intptr_t>(m_fachada));
                m_fase = FASE_AGARRANDOSE_ARRIBA;
            } else {
                // From the fence the engine is given the fence, not the facade.
                motor->StartFachadaDesdeValla(reinterpret_cast<intptr_t>(m_valla));
                m_fase = FASE_AGARRANDOSE_VALLA;
            }
            // m_fase has already moved on here, so the trace tests the new phase.
            plat::Traza("Accion de %s: se agarra a la fachada %d desde %s", m_pBicho->GetNombre(),
                        int(m_fachada->numero), m_fase == FASE_AGARRANDOSE_VALLA ? "la valla" : "arriba");
        } else if (m != GESTOR_EN_MARCHA) {
            m_pCompor->SetOcupado(0);
            End(FIN_PROPIO);
        }
        break;
    case FASE_SOLTANDOSE:
        if (e == ESTADO_MOTOR_MOVIENDOSE) break;
        // Dropped into water: the view goes to the swimmer once he has come up.
        if (m_pBicho->GetPostura() == POSTURA_NADANDO || m_pBicho->GetPostura() == POSTURA_BUCEANDO) {
            // The count starts on the next tick: from 10 it reaches 0 on the tenth, and then the
            // view moves to him.
            m_cuenta = ESPERA_AGUA;
            m_fase = FASE_TRAS_AGUA;
            plat::Traza("Accion de %s: cae al agua desde la fachada", m_pBicho->GetNombre());
            break;
        }
        plat::Traza("Accion de %s: acaba en la fachada (postura %d)", m_pBicho->GetNombre(), m_pBicho->GetPostura());
        End(FIN_PROPIO);
        break;
    case FASE_TRAS_AGUA:
        if (--m_cuenta < 1) {
            CentraVistaEnBicho(m_pBicho, m_pBicho->GetEscenario());
            End(FIN_PROPIO);
        }
        break;
    case FASE_AGARRANDOSE:
    case FASE_AGARRANDOSE_ARRIBA:
    case FASE_AGARRANDOSE_VALLA:
        // Taken hold at the foot he climbs up by himself, taken hold from above he climbs down.
        if (e == ESTADO_MOTOR_LLEGADO) {
            // With the CRAMPEA option he stays where he took hold and waits for orders; without it
            // he goes on by himself.
            if (m_crampea) {
                End(FIN_PROPIO);
            } else {
                // Taking hold from the water shares FASE_AGARRANDOSE with the foot, so the swimmer
                // climbs up too.
                if (m_fase == FASE_AGARRANDOSE)
                    motor->SubirFachada();
                else
                    motor->BajarFachada();
                // Used for the way down as well; Tick and V_DEJA_DE_TREPAR treat it exactly like
                // FASE_BAJANDO.
                m_fase = FASE_TREPANDO;
            }
        } else if (e == ESTADO_MOTOR_FALLIDO) {
            plat::Traza("Accion de %s: no puede agarrarse a la fachada", m_pBicho->GetNombre());
            End(FIN_PROPIO);
        }
        break;
    case FASE_TREPANDO:
    case FASE_BAJANDO:
    case FASE_VENTANA:
        // In through a window, maybe into a scenario of its own: the view goes with him as he changes.
        if (m_fase == FASE_VENTANA && m_pBicho->GetEscenario() != m_ultimoEscenario) {
            m_ultimoEscenario = m_pBicho->GetEscenario();
            CentraVistaEnBicho(m_pBicho, m_ultimoEscenario);
        }
        // Any halt counts, arrived or failed: he keeps whatever posture he has and the action
        // ends.
        if (e != ESTADO_MOTOR_MOVIENDOSE) {
            plat::Traza("Accion de %s: acaba en la fachada (postura %d)", m_pBicho->GetNombre(), m_pBicho->GetPostura());
            End(FIN_PROPIO);
        }
        break;
    case FASE_ANIM_MIRAR: {
        // The view opens at the animation's timed event, or at its end when it has none.
        const int32_t anim = IndexOfAnimacion("FACHADA_MIRAR_VENTANA");
        const int32_t estado = m_pCompor->GetEstadoAnimacion();
        const bool marca = anim >= 0 && m_pBicho->TieneMarcasTiempo(anim);
        // An animation that is missing opens the view straight away, so the look does not depend
        // on it.
        if (anim < 0 || !m_pCompor->TieneAnimacion(anim) || (marca && m_pBicho->EstaEnMarca(anim)) ||
            (!marca && estado == 2)) {
            AbreMirada();
        } else if (estado == 0 || estado == 3) {
            End(FIN_PROPIO);
        }
        break;
    }
    // Nothing to wait for: the look lasts until an order, a message or the end of his strength
    // closes it.
    case FASE_MIRANDO:
        break;
    case FASE_PAD:
        // One tick of grace: an order sets the mark, the next tick clears it, and a further tick
        // without a new order ends the phase.
        if (m_padPulsado)
            m_padPulsado = 0;
        else
            End(FIN_PROPIO);
        break;
    default:
        End(FIN_PROPIO);
        break;
    }
}

// Puts the action back to idle from any phase; the mode is not used. The route is stopped while
// m_fase still tells that there is one, and the look is closed before m_ventana is cleared, as its
// trace names the window. m_fachada, the last scenario and the options are kept.
void AUTreparPared::End(int32_t /*modo*/) {
    if (m_fase == FASE_RUTA || m_fase == FASE_SALIDA) ParaRuta();
    CierraMirada();
    if (m_pCompor) m_pCompor->SetOcupado(0);
    m_fase = FASE_QUIETO;
    m_ventana = nullptr;
    m_valla = nullptr;
    m_padPulsado = 0;
    m_cuenta = 0;
}

// One body writes and reads, so the order of the calls is the saved format. It returns 0 on
// success and 1 on failure.
int32_t AUTreparPared::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Before a load the present action is ended, so that its view, its window and its busy mark
    // are released before the fields are overwritten.
    if (!bEscribe) End(FIN_PROPIO);
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // Pointers are not saved: the facade goes as its index in the world, with -1 for none, and the
    // fence as its name, with "NULL" for none.
    int32_t indice = m_fachada ? GetIndiceFachadaMundo(m_fachada) : -1;
    char valla[LARGO_NOMBRE] = {};
    std::snprintf(valla, sizeof(valla), "%.31s", m_valla ? m_valla->nombre : "NULL");
    bool ok = SerializeI32(bEscribe, &m_fase, flujo) == 0 && SerializeI32(bEscribe, &indice, flujo) == 0 &&
              SerializeRefBicho(bEscribe, &m_ventana, flujo) == 0 && SerializeI32(bEscribe, &m_ultimoEscenario, flujo) == 0;
    // All 32 bytes go through, not just the name; the array starts zeroed, so what follows a short
    // name is written as zeros.
    for (int i = 0; ok && i < LARGO_NOMBRE; ++i)
        ok = SerializeU8(bEscribe, reinterpret_cast<uint8_t*>(&valla[i]), flujo) == 0;
    ok = ok && SerializeU8(bEscribe, &m_crampea, flujo) == 0 && SerializeU8(bEscribe, &m_escala, flujo) == 0 &&
         SerializeU8(bEscribe, &m_mirando, flujo) == 0 && SerializeU8(bEscribe, &m_padPulsado, flujo) == 0 &&
         SerializeI32(bEscribe, &m_idVista, flujo) == 0 && SerializeI32(bEscribe, &m_cuenta, flujo) == 0;
    if (!bEscribe && ok) {
        m_fachada = indice >= 0 ? GetFachadaMundo(indice) : nullptr;
        // The bytes read may hold no terminator, and the comparison and the search below need one.
        valla[LARGO_NOMBRE - 1] = 0;
        m_valla = std::strcmp(valla, "NULL") != 0 ? GetServiciosVolumenes()->FindValla(valla) : nullptr;
        // A fence that was saved but is not found in the world makes the whole load fail, rather
        // than leaving a climb without it.
        if (std::strcmp(valla, "NULL") != 0 && !m_valla) {
            plat::Traza("AUTreparPared: no hay valla \"%s\"", valla);
            ok = false;
        }
    }
    // The route tool: a presence word, then the tool; read back, a new tool takes the saved one's place.
    int32_t conRuta = m_ruta ? 1 : 0;
    bool rutaOk = ok && SerializeI32(bEscribe, &conRuta, flujo) == 0;
    if (rutaOk && !bEscribe) {
        // The old tool goes even when the saved game has none, so no route from before the load
        // survives it.
        DestroyPathToolFachadas(&m_ruta);
        if (conRuta) rutaOk = CreatePathToolFachadas(&m_ruta) == 0;
    }
    if (rutaOk && m_ruta) rutaOk = m_ruta->Serialize(bEscribe, flujo) == 0;
    // A route being followed needs its tool.
    if (rutaOk && !bEscribe && (m_fase == FASE_RUTA || m_fase == FASE_SALIDA)) rutaOk = m_ruta != nullptr;
    // A tool only partly read back is not kept.
    if (!rutaOk && !bEscribe) DestroyPathToolFachadas(&m_ruta);
    // A climb in hand needs its facade.
    const bool conValla = m_fase == FASE_A_LA_VALLA || m_fase == FASE_AGARRANDOSE_VALLA;
    // Checks the values against each other as well as their ranges. An index of 5 for which the
    // world gives no facade fails, as does any phase but FASE_QUIETO without a facade, or a wait
    // above 10 ticks. The same test covers writing.
    const bool valido = ok && rutaOk && m_fase >= FASE_QUIETO && m_fase <= MAX_FASE && m_mirando <= 1 && indice >= -1 &&
                        (indice < 0 || m_fachada) && (m_fase == FASE_QUIETO || m_fachada) && (!conValla || m_valla) &&
                        m_cuenta >= 0 && m_cuenta <= ESPERA_AGUA && m_ultimoEscenario >= -1;
    // A failed load leaves the action idle, without a facade and marked as not loaded; a failed
    // write changes nothing and only reports 1.
    if (!valido) {
        if (!bEscribe) {
            End(FIN_PROPIO);
            m_fachada = nullptr;
            m_ultimoEscenario = -1;
            m_bCargada = 0;
        }
        return 1;
    }
    return 0;
}
