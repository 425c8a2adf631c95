// The scripted walk of a player unit along a route of the mission's bank (see the header).
#include "Juego/Manejables/CSeguidorRutaGuion.h"

#include "Juego/Contratos/GuionMision.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>

namespace {

// Leads a unit through the steps of a named route, one tick at a time. Start resets the state and
// takes the first step at once; Update then waits for a movement or a countdown to end before
// Avanza moves the cursor and Ejecuta carries out the next step. The name is what lasts: the route
// pointer is looked up from it on each active tick and is not saved.
ISeccionesScript* Guion() {
    CMundo* m = GetMundo();
    return m ? m->GetScript() : nullptr;
}

const char* Nombre(const ComporUsuario& c) {
    return c.GetBicho() ? c.GetBicho()->GetNombre() : "";
}

} // namespace

CRutaPasos* CSeguidorRutaGuion::Ruta() {
    ISeccionesScript* g = Guion();
    // The result is also stored in the cursor, so Avanza and Ejecuta work on the route found in
    // this tick. An empty name or a missing script gives null.
    m_cursor.ruta = m_nombre[0] && g ? g->FindRuta(m_nombre) : nullptr;
    return m_cursor.ruta;
}

bool CSeguidorRutaGuion::Start(CRutaPasos* ruta, ComporUsuario& c) {
    // Stopping before the checks means a refused start also ends any earlier walk.
    Stop();
    if (!ruta || ruta->GetNumPasos() == 0) return false;
    std::memcpy(m_nombre, ruta->GetNombre(), sizeof m_nombre);
    m_nombre[sizeof m_nombre - 1] = 0;
    m_cursor = CCursorRuta();
    m_cursor.ruta = ruta;
    m_estado = SIGUE;
    plat::Traza("Ruta %s: %s la sigue", ruta->GetNombre(), Nombre(c));
    Avanza(c);
    // The first steps have already run, so a route that has finished by now still counts as
    // started.
    return m_estado != FALLIDA;
}

void CSeguidorRutaGuion::Stop() {
    m_nombre[0] = 0;
    m_cursor = CCursorRuta();
    m_estado = NINGUNO;
    m_espera = 0;
    m_andando = 0;
}

void CSeguidorRutaGuion::Update(ComporUsuario& c) {
    if (m_estado != SIGUE) return;
    if (!Ruta()) {
        plat::Traza("Ruta %s: la mision ya no la tiene; %s deja de seguirla", m_nombre, Nombre(c));
        m_estado = FALLIDA;
        return;
    }
    if (m_andando) {
        const int32_t e = c.GetEstadoMovimiento();
        // State 2 is arrival, 4 and 5 are failure; with any other the unit is still on its way and
        // the tick ends.
        if (e == 2) {
            m_andando = 0;
            Avanza(c);
        } else if (e == 4 || e == 5) {
            plat::Traza("Ruta %s: %s no llega al paso %d", m_cursor.ruta->GetNombre(), Nombre(c),
                        int(m_cursor.paso));
            m_estado = FALLIDA;
        }
        return;
    }
    // A wait of 3 returns on two ticks and goes on in the third; a wait of 0 goes on at once.
    if (m_espera > 0 && --m_espera > 0) return;
    Avanza(c);
}

void CSeguidorRutaGuion::Avanza(ComporUsuario& c) {
    // Steps that end at once lead on at once, but no more than one pass over the route in a tick.
    const int32_t limite = m_cursor.ruta ? m_cursor.ruta->GetNumPasos() + 1 : 0;
    for (int32_t i = 0; i < limite; ++i) {
        const int32_t r = m_cursor.Step();
        // A result above 1, or no step at the cursor, is the end of the route.
        const CPasoRuta* paso = r <= 1 ? m_cursor.ruta->GetPaso(m_cursor) : nullptr;
        if (!paso) {
            plat::Traza("Ruta %s: %s llega al final", m_cursor.ruta->GetNombre(), Nombre(c));
            m_estado = ACABADA;
            return;
        }
        if (!Ejecuta(c, *paso)) return;
    }
}

bool CSeguidorRutaGuion::Ejecuta(ComporUsuario& c, const CPasoRuta& paso) {
    const char* ruta = m_cursor.ruta->GetNombre();
    switch (paso.tipo) {
    case CPasoRuta::IR_A_PUNTO: {
        // A route read from a saved game knows its points' scenarios, not their sectors.
        CMundo* mundo = GetMundo();
        CSector* sector = paso.sector ? paso.sector
                          : mundo     ? mundo->GetSectorBajo(paso.escenario, paso.pos)
                                      : nullptr;
        // A non-zero answer means the go was refused, and that ends the walk rather than skipping
        // the step.
        if (!sector || c.GoToPunto(paso.pos, sector, paso.modo == 1 ? 1 : 0, paso.modo == 2 ? 4 : 0) != 0) {
            plat::Traza("Ruta %s: %s no puede ir al paso %d", ruta, Nombre(c), int(m_cursor.paso));
            m_estado = FALLIDA;
            return false;
        }
        plat::Traza("Ruta %s: %s va a (%.0f, %.0f)", ruta, Nombre(c), double(paso.pos[0]),
                    double(paso.pos[1]));
        m_andando = 1;
        return false;
    }
    case CPasoRuta::ESPERAR:
        // A negative time counts as 0, and the route then moves on within the same tick.
        m_espera = paso.tiempo > 0 ? paso.tiempo : 0;
        return m_espera == 0;
    case CPasoRuta::LANZAR_TRIGGER:
        plat::Traza("Ruta %s: %s lanza su evento", ruta, Nombre(c));
        // Without a script the event is dropped and the walk continues.
        if (ISeccionesScript* g = Guion()) g->SendEvento(paso.trigger);
        return true;
    default:
        return true;
    }
}

int32_t CSeguidorRutaGuion::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (SerializeNombre32(bEscribe, m_nombre, flujo) != 0 ||
        SerializeI32(bEscribe, &m_cursor.paso, flujo) != 0 ||
        SerializeI32(bEscribe, &m_cursor.sentido, flujo) != 0 ||
        SerializeI32(bEscribe, &m_cursor.iteracion, flujo) != 0 ||
        SerializeI32(bEscribe, &m_estado, flujo) != 0 || SerializeI32(bEscribe, &m_espera, flujo) != 0 ||
        SerializeU8(bEscribe, &m_andando, flujo) != 0) {
        // A failed read clears the half-filled fields; a failed write leaves the walk running.
        if (!bEscribe) Stop();
        return 1;
    }
    if (bEscribe) return 0;
    // The route itself is found again by name as the walk goes on: the bank may be read after this.
    m_nombre[sizeof m_nombre - 1] = 0;
    m_cursor.ruta = nullptr;
    const bool estado =
        m_estado == NINGUNO || m_estado == SIGUE || m_estado == ACABADA || m_estado == FALLIDA;
    // Values the walk could not have are refused before use: the direction must be 1 or -1, step
    // -1 is accepted, and an active walk needs a name for Ruta to find.
    if (!estado || m_andando > 1 || m_espera < 0 || (m_cursor.sentido != 1 && m_cursor.sentido != -1) ||
        m_cursor.paso < -1 || (m_estado == SIGUE && !m_nombre[0])) {
        plat::Traza("Ruta de script: ruta \"%s\", paso %d o estado %d imposibles en la partida", m_nombre,
                    int(m_cursor.paso), int(m_estado));
        Stop();
        return 1;
    }
    return 0;
}
