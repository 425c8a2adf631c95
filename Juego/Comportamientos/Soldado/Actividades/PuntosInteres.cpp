// Activity 31: visiting points of interest, nearest first: the soldier walks to each (102) and looks
// around there for 100 ticks (103). A path of 600 or more is not taken. The list comes from an object
// seen that tells him where to look (message 232), or, after he recovers from a knock-out, from his
// scenario's points of interest.
#include "Juego/Comportamientos/Patrullero/ComporPatrullero.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/GestoresListasMundo.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"

#include <cstring>

namespace {

constexpr int32_t SUB_VA_A_PUNTO = 102, SUB_MIRA_PUNTO = 103;
constexpr int32_t MSG_PREGUNTA_POSICION = 232;
constexpr int32_t RESPUESTA_CON_POSICION = 3;
constexpr float LONGITUD_MAXIMA = 600.0f;
constexpr int32_t TICKS_MIRA_PUNTO = 100;
constexpr float DIST2_OTRO_ESCENARIO = 1e12f;
// 400 units squared, compared with a squared distance so that no square root is needed.
constexpr float DIST2_PUNTO_PROPIO = 160000.0f;

} // namespace

void CActividadesSoldado::AddPuntoInteres(const float* pos, CSector* sector) {
    // A full list drops the new point silently and callers are not told. Points without a sector
    // never get in here.
    if (!pos || !sector || int32_t(m_ocio.puntos.size()) >= CDatosOcio::MAX_PUNTOS) return;
    CLugarPercibido l;
    std::memcpy(l.pos, pos, sizeof l.pos);
    l.sector = sector;
    m_ocio.puntos.push_back(l);
}

// The query object lives on the stack and the receiver answers by filling it in during
// RecibeMensaje. The result is true only if the answer carries a position with a sector and
// StartReaccion then returns 0.
bool CActividadesSoldado::PreguntaPosicion(CBicho* objeto) {
    if (!objeto) return false;
    ComporPatrullero::CPreguntaTraje pregunta;
    pregunta.quien = m_s.m_pBicho;
    objeto->RecibeMensaje(MSG_PREGUNTA_POSICION, &pregunta);
    if (pregunta.resultado != RESPUESTA_CON_POSICION || !pregunta.sector) return false;
    // The old list is emptied only once the answer has been accepted, so an object with nothing to
    // tell leaves the list as it was.
    m_ocio.puntos.clear();
    AddPuntoInteres(pregunta.pos, pregunta.sector);
    m_s.m_bPuntoMirada = 1;
    std::memcpy(m_s.m_puntoMirada.pos, pregunta.pos, sizeof pregunta.pos);
    m_s.m_puntoMirada.sector = pregunta.sector;
    plat::Traza("Soldado %s: %s le dice donde mirar (%.0f %.0f)", m_s.m_pBicho->GetNombre(), objeto->GetNombre(),
                double(pregunta.pos[0]), double(pregunta.pos[1]));
    return m_s.StartReaccion(ACT_VISITAR_PUNTOS) == 0;
}

void CActividadesSoldado::StartVisitarPuntos() {
    m_ocio.puntos.clear();
    if (!LlenarPuntosInteresantes()) {
        Traza("no hay puntos de interes cerca");
        m_s.RestoreActividad();
        return;
    }
    // Marks the list as drawn from his own scenario. EntraVisitar reads this when it chooses the
    // walk options.
    m_ocio.bPuntosPropios = 1;
    StartVisitarPunto();
}

bool CActividadesSoldado::LlenarPuntosInteresantes() {
    // His scenario's points within 400 units (no description here lists every point as his).
    CBicho* yo = m_s.m_pBicho;
    CMundo* mundo = GetMundo();
    CGestorDescEscenarios* gestor = mundo ? mundo->GetDescEscenarios() : nullptr;
    const CDescripcionEscenario* d = gestor ? gestor->GetDescripcion(yo->GetEscenario()) : nullptr;
    if (d)
        for (const CDescripcionEscenario::CPuntoInteres& p : d->GetPuntosInteres()) {
            const float* a = yo->GetPosicion();
            const float dx = p.pos[0] - a[0], dy = p.pos[1] - a[1], dz = p.pos[2] - a[2];
            // The comparison is strict: an offset of (240, 320, 0) gives 57600 + 102400 = 160000,
            // and that point is left out.
            if (dx * dx + dy * dy + dz * dz < DIST2_PUNTO_PROPIO) AddPuntoInteres(p.pos, p.sector);
        }
    return !m_ocio.puntos.empty();
}

int32_t CActividadesSoldado::StartVisitarPunto() {
    const uint8_t propios = m_ocio.bPuntosPropios;
    // If the activity has to be put off, the lambda writes back the origin flag read just before.
    // The caller gets 0 whether the visit starts or is postponed.
    if (AplazaOcio(0, ACT_VISITAR_PUNTOS, [&] { m_ocio.bPuntosPropios = propios; })) return 0;
    m_s.EnterActividad(ACT_VISITAR_PUNTOS, 0);
    plat::Traza("Soldado %s: modo 2 actividad 31: visita %d puntos", m_s.m_pBicho->GetNombre(),
                int32_t(m_ocio.puntos.size()));
    EntraVisitar(SUB_VA_A_PUNTO, false);
    return 0;
}

// Enters a sub-state, first undoing the previous one if dejar is true. The first entry passes
// false, as there is no walk or look of this activity to end yet.
void CActividadesSoldado::EntraVisitar(int32_t sub, bool dejar) {
    if (dejar) {
        // Must come before SetEstado, while m_subestado still names the sub-state being left.
        if (m_s.m_subestado == SUB_VA_A_PUNTO && m_s.m_pGestor) m_s.m_pGestor->Stop();
        m_s.m_vista.ResetVista();
    }
    m_s.SetEstado(sub);
    if (sub == SUB_MIRA_PUNTO) {
        m_s.m_vista.StartEscaneo();
        m_ocio.cuenta = TICKS_MIRA_PUNTO;
        Traza("mira alrededor");
        return;
    }
    CBicho* yo = m_s.m_pBicho;
    CGestorMovimiento* g = m_s.m_pGestor;
    m_s.m_vista.StartBarrido();
    // Each pass removes one point or empties the list, so the loop must end. It returns as soon as
    // a walk is accepted; otherwise control falls through to the end of the activity.
    while (!m_ocio.puntos.empty() && g) {
        // The nearest point with a scenario, the earlier of two at the same distance.
        size_t mejor = m_ocio.puntos.size();
        float mejorD = 0.0f;
        for (size_t i = 0; i < m_ocio.puntos.size(); ++i) {
            const CLugarPercibido& l = m_ocio.puntos[i];
            if (!l.sector) continue;
            const float d = GetDistancia2Puntos(yo, l.pos, l.sector);
            const float dd = d >= 1e8f ? DIST2_OTRO_ESCENARIO : d;
            if (mejor == m_ocio.puntos.size() || dd < mejorD) {
                mejor = i;
                mejorD = dd;
            }
        }
        // No candidate was chosen, which means none of the remaining points has a sector.
        if (mejor == m_ocio.puntos.size()) {
            m_ocio.puntos.clear();
            break;
        }
        // A copy, not a reference: the erase below would leave a reference pointing at another
        // element or past the end.
        const CLugarPercibido punto = m_ocio.puntos[mejor];
        m_ocio.puntos.erase(m_ocio.puntos.begin() + std::ptrdiff_t(mejor));
        if (m_s.m_modo != 3) yo->Flags(11) &= ~(1u << 3);
        const bool aqui = GetServiciosMundo()->GetEscenarioSector(punto.sector) == yo->GetEscenario();
        // Gives 0x40 for one of his own points in the scenario he is in, and 0x41 in every other
        // case.
        const int32_t opciones = 0x40 + ((aqui && m_ocio.bPuntosPropios) ? 0 : 1);
        g->RunIrAPosicion(punto.pos, punto.sector, 5.5f, 1, 0, 0, 6, opciones);
        // A walk fulfilled at once uses up the point without the look around; the next nearest is
        // tried straight away.
        if (g->GetEstado() == GESTOR_CUMPLIDO) continue;
        // The length is known only after the walk has been requested, so a path that is too long
        // has to be stopped again.
        if (g->GetLongitudCamino() >= LONGITUD_MAXIMA) {
            g->Stop();
            Traza("el punto queda demasiado lejos");
            continue;
        }
        plat::Traza("Soldado %s: modo 2 actividad 31: va al punto (%.0f %.0f)", yo->GetNombre(),
                    double(punto.pos[0]), double(punto.pos[1]));
        return;
    }
    Traza("no le quedan puntos que visitar");
    m_s.RestoreActividad();
}

void CActividadesSoldado::UpdateVisitarPuntos() {
    if (m_s.ReactPercepcion(1)) return;
    if (m_s.m_subestado == SUB_VA_A_PUNTO) {
        // A missing manager counts as a failed walk, and a failed walk is treated like an arrival:
        // he looks around wherhe stands instead of giving up the list.
        const int32_t g = m_s.m_pGestor ? m_s.m_pGestor->GetEstado() : GESTOR_FALLADO;
        if (g == GESTOR_CUMPLIDO || g == GESTOR_FALLADO) EntraVisitar(SUB_MIRA_PUNTO, true);
    } else if (m_s.m_subestado == SUB_MIRA_PUNTO) {
        // Counting from 100, the hundredth tick reaches 0 and moves on in that same tick. The
        // first test keeps a count already at 0 from going negative.
        if (m_ocio.cuenta != 0) m_ocio.cuenta--;
        if (m_ocio.cuenta != 0) return;
        if (!m_ocio.puntos.empty()) {
            EntraVisitar(SUB_VA_A_PUNTO, true);
        } else {
            Traza("ha visitado todos los puntos");
            m_s.RestoreActividad();
        }
    } else {
        m_s.RestoreActividad();
    }
}
