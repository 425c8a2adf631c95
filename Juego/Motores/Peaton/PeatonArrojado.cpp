// A body thrown through a window by the unit that carries it: put at the window's twin, it flies
// towards the window's landing point on the far side (state 23), or, thrown in at a clone, falls
// straight (state 24), and lands with its noise (a splash on water).
#include "Juego/Motores/Peaton/GeometriaPeaton.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Motores/Peaton/VentanasPeaton.h"

#include "Juego/Contratos/CausaMuerte.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Unidad/PosicionLibre.h"
#include "Plataforma/Traza.h"

#include <algorithm>

using namespace peaton;

namespace {

constexpr int32_t MODO_SALTO_CAIDA = 1;
constexpr int32_t POSTURA_CAYENDO = 8;
// Ticks in the air before a thrown body may land, and how far the flight may sink below the landing.
constexpr uint32_t TICKS_VUELO_MINIMO = 16;
constexpr float MARGEN_ATERRIZAJE = 5.0f;
// Taken from the vertical speed after each flight tick: starting at -3, the body sinks by 3, then
// 3.77, then 4.54.
constexpr float GRAVEDAD_VUELO = 0.77f;
constexpr int32_t CAUSA_SIN_SITIO = 12;

// Without a sector the floor is the point's own height, so a test of body against floor then
// counts as landed.
float Suelo(const CSector* s, const float* p) {
    return s ? s->GetAltura(p[0], p[1]) : p[2];
}

} // namespace

// Starts the fall; `arg` carries the window as a pointer. The window must let bodies pass, have a
// floor and have a twin that lies in a sector. All this is checked before anything moves, so a
// refused order leaves the body where it was and only reports failure.
void MotorPeaton::EntrarVentanaConCarga(intptr_t arg) {
    m_paradaPedida = 0;
    CBicho* ventana = reinterpret_cast<CBicho*>(arg);
    const CInfoVentana* info = InfoVentana(ventana);
    CBicho* gemela = info ? info->contraparte : nullptr;
    if (!m_pBicho || !info || !(info->flags & VENTANA_PASA) || !(info->flags & VENTANA_TIENE_SUELO) || !gemela ||
        !gemela->GetSector()) {
        m_estado = ESTADO_MOTOR_FALLIDO;
        if (m_pBicho)
            plat::Traza("PEATON %s: no puede caer por %s", m_pBicho->GetNombre(),
                        ventana ? ventana->GetNombre() : "-");
        return;
    }
    // Kept for the whole fall: the flight reads the landing point from it on each tick.
    m_objetoUsado = ventana;
    const float* p = gemela->GetPosicion();
    std::copy(p, p + 3, m_paso.pos);
    m_paso.sector = gemela->GetSector();
    m_paso.angulo = gemela->GetAngulo();
    m_pBicho->SetPosicion(m_paso.pos, m_paso.sector, m_paso.angulo);
    m_pBicho->SetReferenciaBicho(ventana);
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    m_paso.dx = m_paso.dy = 0.0f;
    m_velVertical = -3.0f;
    ApplyPasoYGiro();
    m_estado = ESTADO_MOTOR_MOVIENDOSE;
    m_modoSalto = MODO_SALTO_CAIDA;
    SetPosturaUnidad(POSTURA_CAYENDO);
    StopAnimacionMovimiento();
    if (info->autorada) {
        // A main window: the body flies from the window towards its landing beyond.
        m_ticksAnimacion = 0;
        const float* destino = info->aterrizaje.sector ? info->aterrizaje.pos : info->posicion.pos;
        // Each tick covers a fifteenth of the plan distance from window to landing: 60 units away
        // gives 4 per tick. Without a landing sector the target is the window itself, so the push
        // is zero and the body drops straight.
        m_vectorEmpuje[0] = (destino[0] - info->posicion.pos[0]) / 15.0f;
        m_vectorEmpuje[1] = (destino[1] - info->posicion.pos[1]) / 15.0f;
        SetEstado(EP_ARROJADO_VENTANA_VUELO);
    } else {
        // Both ways into the falling state clear this flag first; UpdateArrojadoVuelo does the
        // same.
        m_primerTick = 0;
        SetEstado(EP_ARROJADO_VENTANA_CAIDA);
    }
    plat::Traza("PEATON %s: cae por %s", m_pBicho->GetNombre(), ventana->GetNombre());
}

// Common end of the flight and the straight fall. It expects m_paso to hold the step that touched
// the floor, and `vuelo` tells which state it came from.
void MotorPeaton::AterrizaArrojado(bool vuelo) {
    CBicho* b = m_pBicho;
    CSector* s = m_paso.sector;
    CServiciosMundo* mundo = GetServiciosMundo();
    const int32_t escenario = s && mundo ? mundo->GetEscenarioSector(s) : -1;
    const bool orilla = s && s->medio == MEDIO_ORILLA;
    const int32_t grupo = IsManejableDeJugadorRed(b) ? 1 : 2;
    PlaySonidoPosEx(CodigoSonido(orilla ? "NDR4" : "SAHI"), m_paso.pos, escenario, grupo, nullptr, 0.75f);
    // Uses the body's last committed position, as the landing step is applied only further down.
    if (orilla) CreateSalpicadura(b->GetPosicion(), b->GetSector());
    // The step may end a little above or below the floor; it is set on it before being applied.
    m_paso.pos[2] = Suelo(s, m_paso.pos);
    if (s && (s->medio == MEDIO_AGUA || s->medio == MEDIO_SUBMARINO))
        plat::Traza("PEATON %s: salpica al caer al agua", b->GetNombre());
    ApplyPaso();
    plat::Traza("PEATON %s: cae al otro lado de %s", b->GetNombre(), m_objetoUsado ? m_objetoUsado->GetNombre() : "-");
    // A deadly floor is checked only after a flight. This path leaves before Queda, so arrival is
    // not reported here.
    if (vuelo && s && s->HasFlags(FlagSector::MUERTE_INST)) {
        EnterCaidaMortal();
        return;
    }
    if (vuelo) b->SetResaltado(true);
    m_sectorCaida = nullptr;
    Queda();
}

// A dead body lies still where it came down (free, a friend's bump would set it walking); anyone
// else is free again.
void MotorPeaton::Queda() {
    m_modoSalto = 0;
    // Reported as arrived in both cases, so the order ends as done for a dead body too.
    m_estado = ESTADO_MOTOR_LLEGADO;
    if (m_pBicho->GetFlags(11) & EST_MUERTO)
        SetEstado(EP_MUERTO);
    else
        EnterLibre();
}

// Moves the body by the fixed push and the growing fall speed, without the step and collision
// tests that UpdateArrojadoCaida makes.
void MotorPeaton::UpdateArrojadoVuelo() {
    CBicho* b = m_pBicho;
    const CInfoVentana* info = InfoVentana(m_objetoUsado);
    const float* p = b->GetPosicion();
    m_paso.pos[0] = p[0] + m_vectorEmpuje[0];
    m_paso.pos[1] = p[1] + m_vectorEmpuje[1];
    CSector* actual = b->GetSector();
    CEscenario* esc = actual ? actual->escenario : nullptr;
    // Looks for a floor under the new point, then for one above it, and as a last resort keeps the
    // current sector, so a gap between sectors does not leave the body without one.
    CSector* s = esc ? esc->GetSectorBajo(m_paso.pos[0], m_paso.pos[1], p[2]) : nullptr;
    if (!s && esc) s = esc->GetSectorEncima(m_paso.pos[0], m_paso.pos[1], p[2]);
    if (!s) s = actual;
    m_paso.sector = s;
    // The sink is stopped at the floor, so a fast fall cannot carry the body through it in one
    // tick.
    m_paso.pos[2] = std::max(Suelo(s, m_paso.pos), p[2] + m_velVertical);
    // Keeps the flight from dropping far under its landing: with the landing at height 100, a body
    // that would be at 92 is held at 95.
    if (info && info->aterrizaje.sector && info->aterrizaje.pos[2] - MARGEN_ATERRIZAJE > m_paso.pos[2])
        m_paso.pos[2] = info->aterrizaje.pos[2] - MARGEN_ATERRIZAJE;
    m_velVertical -= GRAVEDAD_VUELO;
    m_paso.dx = m_vectorEmpuje[0];
    m_paso.dy = m_vectorEmpuje[1];
    ApplyPaso();
    // The counter runs from 0 to 15 on ticks that end here, so landing is first tested on the
    // seventeenth.
    if (m_ticksAnimacion < TICKS_VUELO_MINIMO) {
        m_ticksAnimacion++;
        return;
    }
    if (Suelo(s, m_paso.pos) + MARGEN_SUELO >= m_paso.pos[2]) {
        AterrizaArrojado(true);
        return;
    }
    // Still above the floor: it drops from the landing point.
    if (info && info->aterrizaje.sector) {
        // Only the plan position and the sector jump to the landing point; the height is kept, and
        // the rest of the way is a straight fall.
        m_paso.pos[0] = info->aterrizaje.pos[0];
        m_paso.pos[1] = info->aterrizaje.pos[1];
        m_paso.sector = info->aterrizaje.sector;
    }
    m_primerTick = 0;
    m_velocidad[0] = m_velocidad[1] = 0.0f;
    m_paso.dx = m_paso.dy = 0.0f;
    SetEstado(EP_ARROJADO_VENTANA_CAIDA);
    ApplyPaso();
}

void MotorPeaton::UpdateArrojadoCaida() {
    CBicho* b = m_pBicho;
    m_paso.sector = b->GetSector();
    CalcPasoCaidaFrenada();
    // Set again after the step is computed, so the tests below run against the sector the body is
    // in now.
    m_paso.sector = b->GetSector();
    m_bichoBloqueante = nullptr;
    m_sectorCaida = nullptr;
    // The refused step is not applied. If no unit caused the refusal, the body stays at its last
    // position and the fall ends there.
    if (!IsPasoPermitido(&m_paso) || TestColisionPaso(&m_paso, 0)) {
        if (CBicho* otro = m_bichoBloqueante) {
            // Fallen onto a unit: beside it, or nowhere to lie and it dies.
            const float* a = otro->GetPosicion();
            const float* c = b->GetPosicion();
            const uint32_t rumbo = RumboHacia(a, c);
            const int32_t medio = b->GetSector() ? b->GetSector()->medio : 0;
            // The kind of free place asked for depends on where the body is: one value for the
            // three water media, another for anything else, including no sector.
            const int32_t tipo = medio == MEDIO_AGUA || medio == MEDIO_ORILLA || medio == MEDIO_SUBMARINO ? 2 : 4;
            float pos[3];
            CSector* sector = nullptr;
            // When no place is found the body gets an impact message, and the method returns
            // without Queda, so it neither reports arrival nor frees the body itself.
            if (!FindPosicionLibreJunto(otro, b, pos, &sector, tipo, nullptr, false, rumbo) || !sector) {
                CDatosImpacto d;
                d.causa.Set(CAUSA_SIN_SITIO, -1, nullptr);
                std::copy(c, c + 3, d.pos);
                d.sector = b->GetSector();
                plat::Traza("PEATON %s: cae sobre %s sin sitio", b->GetNombre(), otro->GetNombre());
                b->RecibeMensaje(MSG_IMPACTO, &d);
                return;
            }
            pos[2] = Suelo(sector, pos);
            SetPosicionSector(pos, sector);
        }
        Queda();
        return;
    }
    if (Suelo(m_paso.sector, m_paso.pos) >= m_paso.pos[2]) {
        // Passing false skips the deadly floor check and the highlight, which belong to the
        // flight.
        AterrizaArrojado(false);
        return;
    }
    ApplyPaso();
}
