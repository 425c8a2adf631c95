// The fence jump's orders, phases and saved form.
#include "Juego/AccionesUsuario/AUSaltarValla.h"

#include "Juego/Comportamientos/Soldado/Actividades/Codigos.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Motores/Peaton/BarandaValla.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Volumenes/CInfoValla.h"
#include "Juego/Volumenes/CServiciosVolumenes.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstdio>
#include <cstring>

namespace {
// The unit's posture code tells its situation: lying and crawling, or lying still.
constexpr int32_t SITUACION_TUMBADO = 11, POSTURA_TUMBADO_QUIETO = 17;
constexpr int32_t MODO_DE_PIE = 0;
// The saved name takes exactly 32 bytes: up to 31 characters and a closing zero.
constexpr int32_t LARGO_NOMBRE = 32;
// Argument words of the order: the fence, then each side's presence byte, point and sector.
constexpr int ARG_VALLA = 0, ARG_A = 1, ARG_B = 6;

// Each side fills five words from its presence byte i: the point starts at i + 1 and the sector is
// at i + 4. Side A therefore has its flag at 1, point at 2 and sector at 5; side B has 6, 7 and
// 10. A side flagged present whose sector does not resolve counts as not given.
bool LadoDado(const COrdenBicho& orden, int i) { return orden.GetEntero(i) != 0 && orden.GetRef<CSector>(i + 4); }
} // namespace

void AUSaltarValla::GetBaranda(const CInfoValla& valla, CBarandaSalto* baranda) {
    *baranda = BarandaDeValla(valla);
}

int32_t AUSaltarValla::Load(CNodoEtiqueta* nodo) {
    m_fase = FASE_QUIETO;
    m_valla = nullptr;
    return CAccionUsuario::Load(nodo);
}

// The bit is published whatever the phase, so it tells that the unit has the ability, not that a
// jump is possible now.
void AUSaltarValla::TakeResultado(InfoManejable* info) {
    if (info) info->flagsDesplazamiento |= PUEDE_SALTAR_VALLA;
}

// True means the order was taken, even when nothing comes of it: a jump order without a usable
// side is swallowed, and so is a stop order while standing up, jumping or braking.
bool AUSaltarValla::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return true;
    if (orden->Verbo == V_SALTA_VALLA) {
        Acercate(*orden);
        return true;
    }
    if (orden->Verbo != V_DEJA_DE_IR) return false;
    // A standing unit brakes first and Tick ends the action when the braking is over; in any other
    // posture the approach is cut at once.
    if (m_fase == FASE_ACERCANDOSE && m_pCompor && m_pCompor->GetModoPostura() == MODO_DE_PIE) {
        m_pCompor->FrenaMovimiento();
        m_fase = FASE_FRENANDO;
    } else if (m_fase == FASE_ACERCANDOSE) {
        End(FIN_PROPIO);
    }
    return true;
}

// With both sides the nearer by the path is taken, and the other when it cannot be walked to.
void AUSaltarValla::Acercate(const COrdenBicho& orden) {
    CInfoValla* valla = orden.GetRef<CInfoValla>(ARG_VALLA);
    if (!valla || !m_pCompor || !m_pBicho) return;
    const bool a = LadoDado(orden, ARG_A), b = LadoDado(orden, ARG_B);
    // Up to here nothing has been changed, so an order without a fence or a side leaves the action
    // as it was.
    if (!a && !b) return;
    // From here on every way out has to pass through End, which takes the busy mark off again.
    m_pCompor->SetOcupado(1);
    m_valla = valla;
    const uint8_t correr = orden.Correr == 1 ? 1 : 0;
    const int32_t postura = m_pCompor->GetPosturaAproximacion();
    // Side B first: with only one side given, that one is walked to.
    const CPunto3D pb = orden.GetPunto(ARG_B + 1), pa = orden.GetPunto(ARG_A + 1);
    const float fb[3] = {pb.x, pb.y, pb.z}, fa[3] = {pa.x, pa.y, pa.z};
    // A null entry marks a side not given. The index that comes back in elegido follows this
    // order: 0 is side B, 1 is side A.
    const float* const puntos[2] = {b ? fb : nullptr, a ? fa : nullptr};
    CSector* const sectores[2] = {b ? orden.GetRef<CSector>(ARG_B + 4) : nullptr,
                                  a ? orden.GetRef<CSector>(ARG_A + 4) : nullptr};
    int32_t elegido = 0;
    // Zero means the walk has started; any other result falls through to End, which also forgets
    // the fence.
    if (m_pCompor->GoToMejorPunto(puntos, sectores, correr, postura, &elegido) == 0) {
        plat::Traza("Accion de %s: va a saltar la valla %s desde (%.1f %.1f)", m_pBicho->GetNombre(),
                    valla->nombre, double(puntos[elegido][0]), double(puntos[elegido][1]));
        m_fase = FASE_ACERCANDOSE;
        return;
    }
    End(FIN_PROPIO);
}

void AUSaltarValla::Salta() {
    CMotor* motor = m_pBicho->GetMotor();
    if (!m_valla || !motor) {
        End(FIN_PROPIO);
        return;
    }
    // The movement manager is stopped before the engine gets the jump, and End relies on this
    // having been done.
    m_pCompor->StopMovimiento();
    CBarandaSalto baranda;
    GetBaranda(*m_valla, &baranda);
    plat::Traza("Accion de %s: salta la valla %s", m_pBicho->GetNombre(), m_valla->nombre);
    m_fase = FASE_SALTANDO;
    // The railing is a local, so the address passed here holds only during this call. The outcome
    // is not looked at here: Tick reads it from the engine's state.
    motor->SaltarValla(reinterpret_cast<intptr_t>(&baranda));
}

void AUSaltarValla::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    // Walking, braking and standing up are followed through the movement manager's state; the jump
    // itself is followed through the engine's state instead.
    const int32_t estado = m_pCompor->GetEstadoMovimiento();
    CMotor* motor = m_pBicho->GetMotor();
    switch (m_fase) {
    case FASE_ACERCANDOSE:
        // Arriving is not enough for a lying unit: it is stood up first, and the jump starts from
        // the next phase once the posture change is fulfilled.
        if (estado == GESTOR_CUMPLIDO && (m_pBicho->GetPostura() == SITUACION_TUMBADO || m_pBicho->GetPostura() == POSTURA_TUMBADO_QUIETO)) {
            m_pCompor->CambiarPostura(MODO_DE_PIE, nullptr);
            m_fase = FASE_LEVANTANDOSE;
        } else if (estado == GESTOR_CUMPLIDO) {
            Salta();
        } else if (estado != GESTOR_EN_MARCHA) {
            End(FIN_PROPIO);
        }
        break;
    case FASE_LEVANTANDOSE:
        if (estado == GESTOR_CUMPLIDO)
            Salta();
        else if (estado != GESTOR_EN_MARCHA)
            End(FIN_PROPIO);
        break;
    case FASE_SALTANDO: {
        // A unit without an engine reads as 3, which is neither under way (1) nor landed (2), so
        // the action ends without the noise.
        const int32_t e = motor ? motor->GetEstado() : 3;
        if (e == 2) {
            plat::Traza("Accion de %s: ha saltado la valla %s", m_pBicho->GetNombre(),
                        m_valla ? m_valla->nombre : "-");
            // The noise is raised only on a landing, at the place where the unit came down.
            AddRuido(Codigo4("SAHI"), m_pBicho->GetPosicion(), m_pBicho->GetSector(), m_pBicho);
            End(FIN_PROPIO);
        } else if (e != 1) {
            End(FIN_PROPIO);
        }
        break;
    }
    case FASE_FRENANDO:
        if (estado != GESTOR_EN_MARCHA) End(FIN_PROPIO);
        break;
    default:
        End(FIN_PROPIO);
        break;
    }
}

void AUSaltarValla::End(int32_t /*modo*/) {
    if (m_pCompor) {
        // During the jump the engine is in charge and Salta has already stopped the manager, so it
        // is left alone. The test needs the old phase, hence the reset comes last.
        if (m_fase != FASE_SALTANDO) m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    m_fase = FASE_QUIETO;
    m_valla = nullptr;
}

int32_t AUSaltarValla::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        m_fase = FASE_QUIETO;
        m_valla = nullptr;
    }
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    char nombre[LARGO_NOMBRE] = {};
    // A fence is saved by name, since a pointer means nothing in another session; the word NULL
    // stands for none. When reading, this text is just a filler that the loop overwrites.
    std::snprintf(nombre, sizeof(nombre), "%.31s", m_valla ? m_valla->nombre : "NULL");
    bool ok = SerializeI32(bEscribe, &m_fase, flujo) == 0;
    for (int i = 0; ok && i < LARGO_NOMBRE; ++i)
        ok = SerializeU8(bEscribe, reinterpret_cast<uint8_t*>(&nombre[i]), flujo) == 0;
    if (ok && !bEscribe) {
        // The bytes read may lack a closing zero, and the comparison and the search below need
        // one.
        nombre[LARGO_NOMBRE - 1] = 0;
        if (std::strcmp(nombre, "NULL") != 0) {
            m_valla = GetServiciosVolumenes()->FindValla(nombre);
            ok = m_valla != nullptr;
            if (!ok) plat::Traza("AUSaltarValla: no hay valla \"%s\"", nombre);
        }
    }
    // The phase numbers skip 4, so a plain range check would let a phase through that does not
    // exist.
    const bool faseValida = m_fase == FASE_QUIETO || m_fase == FASE_ACERCANDOSE || m_fase == FASE_SALTANDO ||
                            m_fase == FASE_LEVANTANDOSE || m_fase == FASE_FRENANDO;
    // A jump in hand needs its fence.
    if (!ok || !faseValida || (m_fase != FASE_QUIETO && !m_valla)) {
        // Only a failed read clears the action and marks it as not loaded; a failed write reports
        // the error and leaves the running action untouched.
        if (!bEscribe) {
            m_fase = FASE_QUIETO;
            m_valla = nullptr;
            m_bCargada = 0;
        }
        return 1;
    }
    return 0;
}
