// The automatic camera of a world view.
#include "Interfaz/Visor/CCamaraAutomatica.h"

#include "Juego/Geometria/CZonasCamaraAutomatica.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>

void CCamaraAutomatica::Init() {
    m_bHabilitada = true;
    m_bActiva = false;
    m_escenario = 0;
    // No zone is current yet, so the first one found differs from it.
    m_zona = -1;
    m_sector = nullptr;
    m_escenarioLugar = -1;
    m_giro = CAnimadorValor{};
    // Turn and tilt are angles and take the short way round; the zoom is a plain number.
    m_giro.giro = true;
    m_inclinacion = CAnimadorValor{};
    m_inclinacion.giro = true;
    m_zoom = CAnimadorValor{};
    // The default minimum of 1 per step is meant for degrees and would be a huge jump for a zoom.
    m_zoom.rapidezMinima = 0.006f;
    m_centro = CAnimadorPosicion{};
}

int32_t CCamaraAutomatica::GetDuracion(float giroZona, float giroActual) {
    // One step for each five degrees of turn, within 10 to 30: a turn of 100 degrees takes 20
    // steps, and one of 170 would take 34 and is cut to 30.
    const int32_t d = int32_t(PliegaGrados(giroZona - giroActual) * 0.2f);
    return std::clamp(d, 10, 30);
}

bool CCamaraAutomatica::Start(const float pos[3], CSector* sector, int32_t escenario,
                              const CZonasCamaraAutomatica* zonas, const CEstado& actual,
                              const CProyeccion& proyeccion) {
    if (!sector) {
        m_bActiva = false;
        return false;
    }
    if (sector == m_sector && escenario == m_escenarioLugar) return false;
    // Without zones, or with a negative scenario, there is nothing to steer to, and the camera
    // goes inactive below.
    const CZonaCamaraAutomatica* z = zonas && escenario >= 0 ? zonas->Find(sector) : nullptr;
    if (!z) {
        m_bActiva = false;
        return false;
    }
    // A movement to this zone is already under way and isn't restarted. Travelling zones are
    // excepted, because their target is the position passed in, which can change from call to
    // call.
    if (m_bActiva && z->zona == m_zona && escenario == m_escenario && !z->travelling) return false;
    m_zona = z->zona;
    m_escenario = escenario;
    // From rest, speeds left over from an earlier movement are cleared. While active they are
    // kept, so a change of zone bends the movement instead of stopping it.
    if (!m_bActiva) {
        m_giro.velocidad = m_inclinacion.velocidad = m_zoom.velocidad = 0;
        m_centro.velocidad[0] = m_centro.velocidad[1] = 0;
    }
    m_bActiva = true;
    // All four animators get this one duration, taken from the turn, so they arrive at about the
    // same time.
    const int32_t d = GetDuracion(z->giro, actual.giro);
    m_giro.Start(z->giro, d);
    m_inclinacion.Start(z->inclinacion, d);
    m_zoom.Start(z->zoom, d);
    m_centro.Start(z->travelling ? pos : z->pos, d);
    // Takes the first step at once, so GetSalida already holds the new movement's values when this
    // returns true.
    Paso(actual, proyeccion);
    return true;
}

void CCamaraAutomatica::Update(const CEstado& actual, const CProyeccion& proyeccion) {
    Paso(actual, proyeccion);
}

void CCamaraAutomatica::Paso(const CEstado& actual, const CProyeccion& proyeccion) {
    m_giro.Update(actual.giro);
    m_inclinacion.Update(actual.inclinacion);
    m_zoom.Update(actual.zoom);
    m_centro.Update(actual.centro, proyeccion);
    // Turn, tilt and zoom decide when the movement ends; the centre moves along with them but
    // isn't asked.
    if (m_giro.hecho && m_inclinacion.hecho && m_zoom.hecho) m_bActiva = false;
}

CCamaraAutomatica::CEstado CCamaraAutomatica::GetSalida() const {
    CEstado e;
    e.giro = m_giro.salida;
    e.inclinacion = m_inclinacion.salida;
    e.zoom = m_zoom.salida;
    e.centro[0] = m_centro.actual[0];
    e.centro[1] = m_centro.actual[1];
    return e;
}

// The order of the calls is the saved format, the same in both directions, and the errors are
// gathered and tested once at the end.
int32_t CCamaraAutomatica::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    uint8_t cabeza[4] = {uint8_t(m_bHabilitada ? 1 : 0), uint8_t(m_bActiva ? 1 : 0), 0, 0};
    int32_t e = SerializeDatos(flujo, bEscribe, cabeza, 4);
    e |= SerializeI32(bEscribe, &m_escenario, flujo);
    e |= SerializeI32(bEscribe, &m_zona, flujo);
    // The location as a sector reference (its id and its scenario's index).
    e |= SerializeRefEnte(bEscribe, &m_sector, flujo);
    e |= m_giro.Serialize(bEscribe, flujo);
    e |= m_inclinacion.Serialize(bEscribe, flujo);
    e |= m_zoom.Serialize(bEscribe, flujo);
    e |= m_centro.Serialize(bEscribe, flujo);
    uint8_t reservado[4] = {};
    e |= SerializeDatos(flujo, bEscribe, reservado, 4);
    if (e) return 1;
    if (!bEscribe) {
        // The two flags were read into a local buffer and are taken over only when the whole read
        // succeeded.
        m_bHabilitada = cabeza[0] != 0;
        m_bActiva = cabeza[1] != 0;
        m_escenarioLugar = m_sector ? m_escenario : -1;
    }
    return 0;
}
