// Out of a window: the jump with a run-up onto the ground the window found beyond it (take-off, a flight
// driven by its progress, the landing or a fall on), and the plain pass to the window's far point.
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Motores/Peaton/VentanasPeaton.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/AnimacionesPeaton.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Plataforma/Traza.h"
#include "utils/Geometria/AnguloBinario.h"

#include <algorithm>
#include <cmath>

using namespace peaton;

namespace {

// The flight: the distance the take-off and landing animations cover by themselves, the lowest the
// flight may go under the landing, and the fall's pull each tick.
constexpr float ALCANCE_ANIMACION = 38.5f;
constexpr float BAJO_ATERRIZAJE = 5.0f;
constexpr float GRAVEDAD_VUELO = 0.17f;
// The flight's progress is kept in tenths of a frame, so that its steps of 0.1 and 0.7 add up exactly
// and the saved game holds it in its integer word.
constexpr int32_t DECIMAS_LENTO = 1;
constexpr int32_t DECIMAS_RAPIDO = 7;
constexpr int32_t DECIMAS_ARRANQUE = 3;

} // namespace

void MotorPeaton::SaltarVentanaImpulso(intptr_t arg) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CBicho* ventana = reinterpret_cast<CBicho*>(arg);
    const CInfoVentana* info = InfoVentana(ventana);
    if (!m_pBicho || m_tipoEstado != TEP_LIBRE || !info) {
        FallaOrden("SaltarVentanaImpulso", !m_pBicho ? "sin unidad" : m_tipoEstado != TEP_LIBRE ? "estado" : "sin ventana");
        return;
    }
    // Without a landing there is nowhere to jump to: he stays where he stands.
    if (!(info->flags & VENTANA_ATERRIZAJE) || !info->aterrizaje.sector || !info->posicion.sector) {
        FallaOrden("SaltarVentanaImpulso", "ventana sin aterrizaje");
        return;
    }
    m_saltoVentana = 0;
    m_objetoUsado = ventana;
    SetEstado(EP_SALTO_IMPULSO_INICIO);
    m_modoSalto = MODO_SALTO_VENTANA;
    SetPosturaUnidad(POSTURA_EN_VENTANA);
    const int32_t anim = IdAnimPeaton(AP_SALTO_VENTANA_T1);
    if (!m_congelado) m_peticion.PlayAnimacion(anim);
    m_ticksAnimacion = FramesAnim(anim);
    const int32_t marca = anim >= 0 ? m_pBicho->GetMarcaTiempo(anim, "FRAME_SALTO_IMPULSO") : -1;
    if (marca > 0 && uint32_t(marca) < m_ticksAnimacion) m_ticksAnimacion = uint32_t(marca);
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    plat::Traza("PEATON %s: toma impulso en %s", m_pBicho->GetNombre(), ventana->GetNombre());
}

void MotorPeaton::UpdateSaltoImpulsoInicio() {
    if (!CuentaAtrasVentana()) return;
    const CInfoVentana* info = InfoVentana(m_objetoUsado);
    if (!info || !info->aterrizaje.sector || !info->posicion.sector) {
        FallaOrden("SaltarVentanaImpulso", "ventana perdida");
        return;
    }
    const float* p = info->posicion.pos;
    const float* a = info->aterrizaje.pos;
    m_paso.angulo = AnguloDesdeRadianes(static_cast<float>(std::atan2(a[1] - p[1], a[0] - p[0])));
    m_paso.pos[0] = p[0];
    m_paso.pos[1] = p[1];
    m_paso.pos[2] = p[2] - 20.0f;
    m_paso.sector = info->posicion.sector;
    m_pBicho->SetPosicion(m_paso.pos, m_paso.sector, m_paso.angulo);
    m_pBicho->SetReferenciaBicho(m_objetoUsado);
    SetEstado(EP_SALTO_IMPULSO_VUELO);
    m_modoSalto = MODO_SALTO_VENTANA;
    const int32_t anim = IdAnimPeaton(AP_SALTA_VENTANA_IMPULSO);
    if (!m_congelado) m_peticion.PlayAnimacion(anim);
    m_ticksAnimacion = FramesAnim(anim);
    m_pBicho->SetFraccionInicial(0.0f);
    const float d = std::hypot(a[0] - p[0], a[1] - p[1]);
    m_velImpulso = (d - ALCANCE_ANIMACION) / ((float(m_ticksAnimacion) + 3.0f) - 0.3f);
    m_saltoLargo = m_velImpulso > 0.2f ? 1 : 0;
    m_progresoSalto = 0;
    m_velVertical = -2.0f;
}

void MotorPeaton::UpdateSaltoImpulsoVuelo() {
    CBicho* b = m_pBicho;
    const CInfoVentana* info = InfoVentana(m_objetoUsado);
    if (!info || !info->aterrizaje.sector) {
        FallaOrden("SaltarVentanaImpulso", "ventana perdida");
        return;
    }
    const int32_t anim = IdAnimPeaton(AP_SALTA_VENTANA_IMPULSO);
    const int32_t frames = anim >= 0 ? b->GetNumFrames(anim) : 1;
    if (frames > 1) b->SetFraccionInicial(std::min(1.0f, float(m_progresoSalto) / 10.0f / float(frames - 1)));
    m_progresoSalto += m_saltoLargo && m_progresoSalto < DECIMAS_ARRANQUE ? DECIMAS_LENTO : DECIMAS_RAPIDO;
    const float r = AnguloARadianesPeaton(b->GetAngulo());
    const float* p = b->GetPosicion();
    m_paso.pos[0] = p[0] + m_velImpulso * std::cos(r);
    m_paso.pos[1] = p[1] + m_velImpulso * std::sin(r);
    CSector* actual = b->GetSector();
    const CEscenario* esc = actual ? actual->escenario : nullptr;
    CSector* s = esc ? esc->GetSectorDestino(P3(p), P3(m_paso.pos), actual) : nullptr;
    // Off every sector the flight keeps its last one: a position is never committed outside them all.
    m_paso.sector = s ? s : actual;
    m_paso.pos[2] = std::max(p[2] + m_velVertical, info->aterrizaje.pos[2] - BAJO_ATERRIZAJE);
    m_velVertical -= GRAVEDAD_VUELO;
    m_paso.angulo = b->GetAngulo();
    ApplyPaso();
    if (int64_t(m_ticksAnimacion) * 10 > m_progresoSalto) return;
    // The flight is over: on the landing point, standing when the floor is there, falling on when not.
    m_paso.pos[0] = info->aterrizaje.pos[0];
    m_paso.pos[1] = info->aterrizaje.pos[1];
    m_paso.sector = info->aterrizaje.sector;
    m_primerTick = 0;
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    m_paso.dx = m_paso.dy = 0.0f;
    const float suelo = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
    if (suelo + MARGEN_SUELO >= m_paso.pos[2]) {
        m_tipoEstado = TEP_LIBRE;
        if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_SALTO_BARANDA_T4));
        SetPosturaUnidad(POSTURA_DE_PIE);
        m_paso.pos[2] = suelo;
        m_modoSalto = 0;
        EnterReposo();
        plat::Traza("PEATON %s: aterriza tras saltar por %s", b->GetNombre(), m_objetoUsado->GetNombre());
    } else {
        if (!m_congelado) m_peticion.PlayAnimacion(IdAnimPeaton(AP_SALTO_BARANDA_T3));
        SetManiobraEspecial(true);
        EnterCaida();
        plat::Traza("PEATON %s: cae tras saltar por %s", b->GetNombre(), m_objetoUsado->GetNombre());
    }
    ApplyPasoYGiro();
}

// ---- Through the window to its far point ----
void MotorPeaton::SaltarVentanaA(intptr_t arg) {
    if (m_congelado) return;
    m_paradaPedida = 0;
    CBicho* ventana = reinterpret_cast<CBicho*>(arg);
    const CInfoVentana* info = InfoVentana(ventana);
    CSector* sector = ventana ? ventana->GetSector() : nullptr;
    if (!m_pBicho || m_tipoEstado != TEP_LIBRE || !info || !sector || !info->salto.sector) {
        FallaOrden("PasaPorVentana", !m_pBicho ? "sin unidad" : m_tipoEstado != TEP_LIBRE ? "estado" : "ventana sin paso");
        return;
    }
    m_saltoVentana = 0;
    m_objetoUsado = ventana;
    const float* p = ventana->GetPosicion();
    Copia3(m_paso.pos, p);
    m_paso.sector = sector;
    m_paso.angulo = ventana->GetAngulo() + 0x80000000u;
    ApplyPasoYGiro();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    SetEstado(EP_VENTANA_ENTRAR);
    m_ticksAnimacion = 1;
    m_modoSalto = MODO_SALTO_VENTANA;
    SetPosturaUnidad(POSTURA_EN_VENTANA);
    plat::Traza("PEATON %s: pasa por %s", m_pBicho->GetNombre(), ventana->GetNombre());
}

void MotorPeaton::UpdateVentanaEntrar() {
    if (!CuentaAtrasVentana()) return;
    const CInfoVentana* info = InfoVentana(m_objetoUsado);
    if (!info || (m_saltoVentana ? !info->canalonLugar.sector : !info->salto.sector)) {
        FallaOrden("PasaPorVentana", "ventana perdida");
        return;
    }
    if (m_saltoVentana) {
        SaltaACanalonDesdeVentana(info);
        return;
    }
    m_paso.angulo = info->anguloVentana;
    SetEstado(EP_VENTANA_BAJAR);
    m_modoSalto = MODO_SALTO_VENTANA;
    m_ticksAnimacion = 1;
    Copia3(m_paso.pos, info->salto.pos);
    m_paso.sector = info->salto.sector;
    m_pBicho->SetPosicion(m_paso.pos, m_paso.sector, m_paso.angulo);
    m_pBicho->SetReferenciaBicho(m_objetoUsado);
}

void MotorPeaton::UpdateVentanaBajar() {
    if (!CuentaAtrasVentana()) return;
    // The second half's own movement carries him off the sill before he lands.
    float avance[3] = {};
    const int32_t anim = IdAnimPeaton(AP_SALTO_VENTANA_T2);
    if (anim >= 0) m_pBicho->GetPosRelGenAnimacion(anim, avance);
    const float r = AnguloARadianesPeaton(m_paso.angulo);
    const float* p = m_pBicho->GetPosicion();
    m_paso.pos[0] = p[0] + avance[0] * std::cos(r);
    m_paso.pos[1] = p[1] + avance[0] * std::sin(r);
    m_paso.pos[2] = p[2] + avance[2];
    CSector* actual = m_pBicho->GetSector();
    const CEscenario* esc = actual ? actual->escenario : nullptr;
    CSector* s = esc ? esc->GetSectorDestino(P3(p), P3(m_paso.pos), actual) : nullptr;
    m_paso.sector = s ? s : actual;
    AterrizaTrasVentana();
}

// ---- A frozen climber lets go of the facade and falls straight down ----
void MotorPeaton::SetHeridoEnFachada() {
    SetEstado(EP_CAIDA_HERIDO_FACHADA);
    m_flags |= FLAG_MOTOR_CONGELADO;
    m_contactosActivos = 0;
    m_congelado = 1;
    m_caidaTerminada = 1;
    if (m_pBicho) SetPosturaUnidad(8);
    // Frozen, the requests go straight to the block: the usual one-shot path ignores a frozen engine.
    m_peticion.SetAvance(0);
    const int32_t anim = IdAnimPeaton(AP_FACHADA_CAERSE_HERIDO_T1);
    m_peticion.PlayAnimacion(anim);
    m_ticksAnimacion = FramesAnim(anim);
    m_faseCaidaHerido = 1;
    m_aterrizajeHeridoPedido = 0;
    m_zInicioCaida = m_pBicho ? m_pBicho->GetPosicion()[2] : 0.0f;
    if (m_pBicho) plat::Traza("PEATON %s: cae herido de la fachada", m_pBicho->GetNombre());
}

void MotorPeaton::UpdateCaidaHeridoFachada() {
    CBicho* b = m_pBicho;
    const float* p = b->GetPosicion();
    Copia3(m_paso.pos, p);
    m_paso.sector = b->GetSector();
    m_paso.angulo = b->GetAngulo();
    m_paso.dx = m_paso.dy = 0.0f;
    if (m_faseCaidaHerido == 2) {
        m_paso.pos[2] = p[2] + m_velVertical;
        m_velVertical -= 3.0f;
    }
    if (!m_paso.sector || !IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) {
        FailOrden();
        return;
    }
    const auto pide = [&](AnimPeaton ap) {
        const int32_t anim = IdAnimPeaton(ap);
        m_peticion.PlayAnimacion(anim);
        m_ticksAnimacion = FramesAnim(anim);
    };
    switch (m_faseCaidaHerido) {
    case 1:
        if (m_ticksAnimacion > 0) m_ticksAnimacion--;
        if (m_ticksAnimacion == 0) {
            pide(AP_FACHADA_CAERSE_HERIDO_T2);
            m_faseCaidaHerido = 2;
            m_velVertical = -3.0f;
        }
        break;
    case 2: {
        const float suelo = m_paso.sector->GetAltura(m_paso.pos[0], m_paso.pos[1]);
        if (suelo > m_paso.pos[2]) {
            TestCaidaConRuido(m_zInicioCaida - suelo, m_paso);
            m_paso.pos[2] = suelo;
            if (!m_aterrizajeHeridoPedido) {
                pide(AP_FACHADA_CAERSE_HERIDO_T3);
                m_aterrizajeHeridoPedido = 1;
            }
            m_faseCaidaHerido = 3;
            plat::Traza("PEATON %s: en el suelo tras caer de la fachada", b->GetNombre());
        } else if (!(m_paso.pos[2] + m_velVertical > suelo) && !m_aterrizajeHeridoPedido) {
            // The landing starts a tick early, so that it is not restarted on touching the floor.
            pide(AP_FACHADA_CAERSE_HERIDO_T3);
            m_aterrizajeHeridoPedido = 1;
        }
        break;
    }
    default:
        if (m_ticksAnimacion > 0) m_ticksAnimacion--;
        if (m_ticksAnimacion == 0) {
            // On the ground he no longer hangs on the facade: its occupant list and his outline let go.
            SueltaFachada();
            b->SetValorContorno(m_valorContornoGuardado);
            StopAnimacionMovimiento();
            EnterReposo();
            m_tipoEstado = TEP_LIBRE;
            RefreshPostura();
            SetAnimacionesMarcha();
        }
        break;
    }
    ApplyPaso();
}
