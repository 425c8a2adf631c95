// The bird's routes, flight, landing, look-around, fright and its saved record.
#include "Juego/Comportamientos/Animales/ComporPajaro.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Caminos/RutasPasos.h"
#include "Juego/Comportamientos/AS_Sentidos/Oido.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Geometria/AnguloBinario.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>

namespace {

// Flies a bird along one or two scripted waypoint routes, sets it down where a waypoint carries a
// pause, and turns it away from loud noises. Load reads the settings, TickInicio looks up the
// routes in the mission script, and from then on Tick runs the handler of the current state and
// picks the animation afterwards. The handlers share m_posicion, m_objetivo and m_paso: whoever
// changes the target in flight must recompute the step, because TickVuelo just adds m_paso once a
// tick. One routine both writes and reads the saved record, and checks states and indices on
// reading.
constexpr int32_t MSG_EVENTO = 50;
// Eight degrees as a binary angle, where the 32-bit range is one full turn: 2^32 * 8 / 360 is
// about 95443718.
constexpr uint32_t GRADOS_8 = 95443718;

ISeccionesScript* Guion() {
    CMundo* m = GetMundo();
    return m ? m->GetScript() : nullptr;
}

// Returns the square of the distance, which is enough to compare two distances; callers that need
// a length take the root. m_distanciaSusto also holds a squared value.
float Distancia2(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

// The loud noise kinds a bird takes fright at: shots, heavy guns, fire, alarms, explosions and 'PER2'.
uint32_t DiferenciaAbsoluta(uint32_t a, uint32_t b) {
    // The subtraction wraps round the turn and the signed view picks the shorter way: 0x10 against
    // 0xFFFFFFF0 gives 0x20, not nearly a full turn. Negating as unsigned avoids signed overflow
    // at exactly half a turn.
    const int32_t d = int32_t(a - b);
    return d < 0 ? 0u - uint32_t(d) : uint32_t(d);
}

bool IsRuidoSusto(int32_t tipo) {
    return tipo == 1 || tipo == 2 || tipo == 3 || tipo == 5 || tipo == 8 || tipo == 13;
}

int32_t TipoPajaro(const char* t) {
    // The index found here is stored as m_tipo and compared with the enum, so the names must stay
    // in the enum's order.
    static const char* const kTipos[4] = {"LORO_VERDE", "LORO_PLATANO", "BUITRE", "GORRION"};
    for (int32_t i = 0; i < 4; i++)
        if (t && std::strcmp(t, kTipos[i]) == 0) return i;
    return -1;
}

} // namespace

void ComporPajaro::LiberaPropio() {
    m_estado = m_estadoAnterior = INICIO;
    m_reservadoF = 0.0f;
    m_velocidad = 4.0f;
    m_velocidadHuida = 12.0f;
    m_ticksEnTierra = 0;
    std::memset(m_ruta, 0, sizeof m_ruta);
    std::memset(m_ruta2, 0, sizeof m_ruta2);
    m_distanciaSusto = 0.0f;
    m_reservadoI = m_reservadoI2 = m_reservadoI3 = 0;
    m_numRutas = 0;
    m_cambiarRuta = m_enOtraRuta = 0;
    m_ranura = 0;
    m_cuentaAnimacion = 0;
    m_numCorrecciones = 1;
    m_claseDistancia = 0;
    m_ultimaDistancia = SIN_DISTANCIA;
    m_salto = 0;
    m_enfriamiento = 0;
    m_tickMirada = TICK_MIRADA;
    m_pasoMirada = 0;
    m_primerDespegue = 0;
    for (CRutaPajaro& r : m_rutas)
        r = CRutaPajaro{};
    m_tipo = LORO_VERDE;
    m_volumen = 0.75f;
    m_volumenSusto = 0.98f;
    for (uint32_t& s : m_sonidos)
        s = 0;
    m_temporizadores[0] = 3;
    m_temporizadores[1] = 15;
    m_asustado = m_estabaAsustado = 0;
    m_posicion = m_colocada = m_objetivo = m_inicio = CPuntoPajaro{};
    for (int i = 0; i < 3; i++)
        m_direccion[i] = m_direccionAnterior[i] = m_paso[i] = 0.0f;
    m_rumbo = m_rumboAnterior = m_rumboObjetivo = 0;
    m_pFuente = m_pUltimaFuente = nullptr;
    m_eventoDestruccion = 0;
}

int32_t ComporPajaro::Load(CNodoEtiqueta* nodo) {
    Reset();
    LiberaPropio();
    CComportamiento::Load(nodo);
    // A null node counts as a failure, but the defaults set by LiberaPropio are in place by then.
    if (!nodo) return 1;
    int32_t r = 0;
    nodo->GetNombre32("RUTA", m_ruta, "");
    nodo->GetNombre32("RUTA2", m_ruta2, "");
    // Two equal route names make the result 1, yet the remaining settings are still read.
    if (std::strcmp(m_ruta, m_ruta2) == 0) {
        plat::Traza("Pajaro: RUTA y RUTA2 iguales (\"%s\")", m_ruta);
        r = 1;
    }
    m_velocidad = nodo->GetFloat("VELOCIDAD_PAJARO", 4.0f);
    m_velocidadHuida = nodo->GetFloat("VELOCIDAD_PAJARO_HUYENDO", 12.0f);
    // One speed below 0.2 replaces both: 0.1 and 12 become 5 and 10, not 5 and 12.
    if (m_velocidad < 0.2f || m_velocidadHuida < 0.2f) {
        m_velocidad = 5.0f;
        m_velocidadHuida = 10.0f;
    }
    // Keeps the fright speed at or above the normal one; 12 and 4 are stored as 4 and 12.
    if (m_velocidad > m_velocidadHuida) std::swap(m_velocidad, m_velocidadHuida);
    m_tipo = TipoPajaro(nodo->GetCadenaPtr("TIPO_PAJARO", ""));
    if (m_tipo < 0) {
        plat::Traza("Pajaro: TIPO_PAJARO \"%s\" desconocido", nodo->GetCadenaPtr("TIPO_PAJARO", ""));
        m_tipo = LORO_VERDE;
        r = 1;
    }
    m_volumen = nodo->GetFloat("VOLUMEN_SONIDO_NORMAL", 0.75f);
    if (m_volumen > 1.0f) m_volumen = 0.75f;
    m_volumenSusto = nodo->GetFloat("VOLUMEN_SONIDO_ASUSUTADO", 0.98f);
    if (m_volumenSusto > 1.0f) m_volumenSusto = 0.98f;
    // The flight runs its sound step with sound off, so the codes are kept but never played.
    m_sonidos[0] = LeeCodigo(nodo, "FLI_NORMAL");
    m_sonidos[1] = LeeCodigo(nodo, "FLI_ASUSTADO");
    m_sonidos[2] = LeeCodigo(nodo, "FLI_MURIENDO");
    m_eventoDestruccion = LeeCodigo(nodo, "EVENTO_DESTRUCCION");
    m_temporizadores[0] = 3;
    m_temporizadores[1] = 15;
    return r;
}

int32_t ComporPajaro::SetBicho(CBicho* bicho) {
    // When the base class refuses the object, its flags stay untouched.
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->Flags(PALABRA_OBJETO) |= OBJ_DISPARABLE;
    return 0;
}

void ComporPajaro::OnInsertaEnMundo() {
    // An event of zero means that none was configured, so there is nothing to subscribe to.
    if (!m_eventoDestruccion || !m_pBicho) return;
    if (auto* guion = dynamic_cast<CSeccionesScript*>(Guion())) guion->AddSuscriptorEvento(m_eventoDestruccion, m_pBicho);
}

void ComporPajaro::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo != MSG_EVENTO || !m_pBicho || !m_eventoDestruccion) return;
    // The message carries the event code itself in the pointer value; it must not be dereferenced.
    if (uint32_t(reinterpret_cast<uintptr_t>(datos)) != m_eventoDestruccion) return;
    plat::Traza("%s: retirado por el evento %08X", m_pBicho->GetNombre(), m_eventoDestruccion);
    if (CMundo* m = GetMundo()) m->RemoveBicho(m_pBicho);
}

void ComporPajaro::ConstruyeRuta(int32_t ranura, const CRutaPasos& ruta) {
    CRutaPajaro& r = m_rutas[ranura & 1];
    const int32_t n = ruta.GetNumPasos();
    // There is one slot per route step at most, and r.num counts those filled. Waits and events
    // use no slot, so a looping route of point A, wait, point B has n = 3 and its third slot takes
    // A again.
    r.puntos.assign(size_t(n > 0 ? n : 0), CPuntoPajaro{});
    r.num = 0;
    if (n <= 0) return;
    CCursorRuta c;
    c.ruta = const_cast<CRutaPasos*>(&ruta);
    c.paso = 0;
    // The reading follows the route's end rule, so a looping or ping-pong route is read round again
    // until the slot is full; a route that stops at its end ends the reading there. A bounded number of
    // rounds keeps a route of waits and events alone from spinning.
    bool anadido = false;
    for (int32_t vuelta = 0; r.num < n && vuelta < 4 * n + 4; vuelta++) {
        const CPasoRuta* p = ruta.GetPaso(c);
        // The step is copied before StepCursor moves the cursor on, so the code below stores the
        // step just left and not the next one.
        const CPasoRuta paso = p ? *p : CPasoRuta{};
        const int32_t e = ruta.StepCursor(c);
        if (e == 1) continue;
        if (e != 0 || !p) break;
        if (paso.tipo == CPasoRuta::IR_A_PUNTO) {
            CPuntoPajaro& q = r.puntos[size_t(r.num++)];
            for (int i = 0; i < 3; i++)
                q.pos[i] = paso.pos[i];
            q.sector = paso.sector;
            anadido = true;
        } else if (paso.tipo == CPasoRuta::ESPERAR && anadido) {
            // A wait belongs to the waypoint read before it, as an event does. One that comes
            // before the first waypoint has nothing to attach to and is dropped.
            r.puntos[size_t(r.num - 1)].pausa = paso.tiempo;
        } else if (paso.tipo == CPasoRuta::LANZAR_TRIGGER && anadido) {
            r.puntos[size_t(r.num - 1)].evento = paso.trigger;
        }
    }
    if (r.num == 0) r.puntos.clear();
    r.actual = r.anterior = 0;
    r.siguiente = r.num > 1 ? 1 : 0;
    r.adelante = 1;
}

// Moves one waypoint on in the current direction and wraps at both ends. With four points, going
// forward from 3 gives actual 0 and siguiente 1; going backward from 0 gives actual 3 and
// siguiente 2.
void ComporPajaro::AvanzaRuta(CRutaPajaro& r) {
    if (r.num <= 0) return;
    r.anterior = r.actual;
    if (r.adelante) {
        r.actual = r.actual + 1 >= r.num ? 0 : r.actual + 1;
        r.siguiente = r.actual + 1 >= r.num ? 0 : r.actual + 1;
    } else {
        r.actual = r.actual - 1 < 0 ? r.num - 1 : r.actual - 1;
        r.siguiente = r.actual - 1 < 0 ? r.num - 1 : r.actual - 1;
    }
    // The target is a copy, so CorrigeVuelo can shift it without altering the route.
    m_objetivo = r.puntos[size_t(r.actual)];
}

void ComporPajaro::Coloca(const CPuntoPajaro& p) {
    CServiciosMundo* s = GetServiciosMundo();
    const int32_t esc = m_pBicho->GetEscenario();
    // The floor below is tried first, then a sector above. With neither, the bird and m_colocada
    // stay where they were, while the flight itself may go on moving m_posicion.
    CSector* sector = s->GetSectorBajo(esc, p.pos);
    if (!sector) sector = s->GetSectorEncima(esc, p.pos);
    if (!sector) return;
    m_colocada = p;
    m_colocada.sector = sector;
    m_pBicho->SetPosicion(p.pos, sector, m_rumbo);
}

void ComporPajaro::RumboAlObjetivo() {
    m_rumboObjetivo = AnguloDesdeRadianes(
        float(std::atan2(m_objetivo.pos[1] - m_posicion.pos[1], m_objetivo.pos[0] - m_posicion.pos[0])));
    // While landing only the wanted heading changes. The bird keeps facing the way it came, and
    // TickTierra later turns it towards m_rumboObjetivo in small steps.
    if (m_estado == POSANDOSE) return;
    m_rumboAnterior = m_rumbo;
    m_rumbo = m_rumboObjetivo;
}

float ComporPajaro::VelocidadVuelo(bool huida) const {
    const float v = huida ? m_velocidadHuida : m_velocidad;
    // From the request to change route until waypoint 0 of the new one is reached, the bird flies
    // half as fast again: 4 becomes 6.
    return (m_cambiarRuta || m_enOtraRuta) ? v * 1.5f : v;
}

// Sets m_paso so that a whole number of equal steps ends on the target. The length is stretched,
// never shortened, to fit: for a distance of 10 and v = 4, trunc(10 / 4) = 2 steps of 5. A target
// nearer than v takes a single step, and a distance of zero gives a zero step without dividing by
// it.
void ComporPajaro::CalculaPaso(float v) {
    const float* a = m_posicion.pos;
    const float* b = m_objetivo.pos;
    const float d = std::sqrt(Distancia2(a, b));
    float u[3] = {0, 0, 0};
    if (d > 0.0f)
        for (int i = 0; i < 3; i++)
            u[i] = (b[i] - a[i]) / d;
    float l = d;
    if (v > 0.0f && d >= v) {
        const float n = std::trunc(d / v);
        l = d / n;
    }
    for (int i = 0; i < 3; i++)
        m_paso[i] = u[i] * l;
}

// May replace the target's height when the straight line to it fails the floor test, so it has to
// run before CalculaPaso. The one correction row leaves x and y as they are (factors 1 and 0), so
// a heading computed earlier still holds.
void ComporPajaro::CorrigeVuelo() {
    CMundo* m = GetMundo();
    CEscenario* esc = m && m_pBicho ? m->GetEscenario(m_pBicho->GetEscenario()) : nullptr;
    if (!esc) return;
    static const float kCorreccion[1][3] = {{0.3f, 1.0f, 0.0f}};
    auto libre = [&](const float* hasta) {
        CSector* s = nullptr;
        CPunto3D p;
        CBordeSector* b = nullptr;
        return esc->TestSegmentoSuelo({m_posicion.pos[0], m_posicion.pos[1], m_posicion.pos[2]},
                                      {hasta[0], hasta[1], hasta[2]}, m_posicion.sector, &s, &p, &b);
    };
    // The second bound is the number of rows in the table; it holds even if a saved record brings
    // a larger m_numCorrecciones.
    for (int32_t i = 0; i < m_numCorrecciones && i < 1; i++) {
        if (libre(m_objetivo.pos)) return;
        const float* e = kCorreccion[i];
        const float* t = m_objetivo.pos;
        float c[3] = {t[0] * e[1] - t[1] * e[2], t[0] * e[2] + t[1] * e[1],
                      e[0] != 0.0f ? e[0] * std::sqrt(t[0] * t[0] + t[1] * t[1]) : t[2]};
        if (libre(c)) {
            for (int k = 0; k < 3; k++)
                m_objetivo.pos[k] = c[k];
            return;
        }
    }
}

// Looks for a frightening noise from another object and, if one is heard, may reverse the route or
// ask for the other one. When several are heard, the last in the list counts. It returns true even
// if the bird keeps its course, which is enough for TickTierra to take off.
bool ComporPajaro::PruebaSusto() {
    m_pFuente = nullptr;
    if (Oido* oido = m_pBicho->GetOido())
        for (const CRuido* r : oido->GetRuidos())
            if (r && IsRuidoSusto(r->tipo) && r->fuente && r->fuente != m_pBicho) m_pFuente = r->fuente;
    if (!m_pFuente) return false;
    m_asustado = 1;
    const float* f = m_pFuente->GetPosicion();
    // c is measured to the current target and e to the bird, both before any turn. If e >= c, the
    // target is no farther from the noise than the bird is, so going on would not lead away from
    // it.
    const float c = Distancia2(f, m_objetivo.pos);
    const float e = Distancia2(f, m_posicion.pos);
    CRutaPajaro& r = Ruta();
    auto daLaVuelta = [&] {
        // Flipping the direction and then advancing goes back to the waypoint just left: flying
        // forward from 2 to 3 becomes flying backward to 2. Correction, heading and step must
        // follow in that order of dependence on the new target.
        r.adelante = r.adelante ? 0 : 1;
        AvanzaRuta(r);
        CorrigeVuelo();
        RumboAlObjetivo();
        CalculaPaso(VelocidadVuelo(true));
    };
    if (e >= c) {
        // The cooldown stops a noise that lasts several ticks from turning the bird back and
        // forth.
        if (!m_cambiarRuta && !m_enOtraRuta && m_enfriamiento == 0) {
            daLaVuelta();
            m_enfriamiento = ENFRIAMIENTO_SUSTO;
            plat::Traza("%s: se asusta y da la vuelta hacia el punto %d", m_pBicho->GetNombre(), r.actual);
        }
    } else if (c <= m_distanciaSusto && !m_cambiarRuta && !m_enOtraRuta) {
        // n is the number of waypoints left to waypoint 0 when going forward. The bird turns if
        // the other way is shorter: with 8 points, forward at 2, n = 6 >= 4 and it turns; forward
        // at 6, n = 2 and it keeps going.
        const int32_t n = r.actual == 0 ? 0 : r.num - r.actual;
        if ((r.adelante && n >= r.num / 2) || (!r.adelante && n < r.num / 2)) {
            daLaVuelta();
            plat::Traza("%s: se asusta y vuelve hacia el punto %d", m_pBicho->GetNombre(), r.actual);
        }
        // This is only a request: TickVuelo makes the change once waypoint 0 is reached.
        if (m_numRutas == 2) m_cambiarRuta = 1;
    }
    m_distanciaSusto = c;
    m_pUltimaFuente = m_pFuente;
    return true;
}

// Without a usable first route the state stays INICIO and the lookup is repeated next tick. A
// missing or empty second route just leaves the bird with one.
void ComporPajaro::TickInicio() {
    ISeccionesScript* g = Guion();
    CRutaPasos* r1 = g ? g->FindRuta(m_ruta) : nullptr;
    CRutaPasos* r2 = g && m_ruta2[0] ? g->FindRuta(m_ruta2) : nullptr;
    m_pBicho->SetModoQuieto(1);
    if (!r1) return;
    ConstruyeRuta(0, *r1);
    if (m_rutas[0].num == 0) return;
    m_numRutas = 1;
    m_ranura = 0;
    CPuntoPajaro p = m_rutas[0].puntos[0];
    p.sector = m_pBicho->GetSector();
    // Position and target are the same point and m_paso is still zero, so unless a noise turns the
    // bird first, the next TickVuelo counts waypoint 0 as reached (0 <= 0) and handles its event
    // and pause.
    m_posicion = m_colocada = m_objetivo = m_inicio = p;
    RumboAlObjetivo();
    Coloca(m_posicion);
    m_estadoAnterior = m_estado;
    m_estado = VOLANDO;
    if (r2) {
        ConstruyeRuta(1, *r2);
        if (m_rutas[1].num > 0) m_numRutas++;
    }
    plat::Traza("%s: empieza a volar por %s (%d puntos)", m_pBicho->GetNombre(), m_ruta, m_rutas[0].num);
}

void ComporPajaro::TickVuelo() {
    PruebaSusto();
    // Taken after PruebaSusto, which may have replaced m_paso. The real step length is used here,
    // as CalculaPaso may have stretched it beyond the set speed.
    const float v = std::sqrt(m_paso[0] * m_paso[0] + m_paso[1] * m_paso[1] + m_paso[2] * m_paso[2]);
    const float d = std::sqrt(Distancia2(m_posicion.pos, m_objetivo.pos));
    // A waypoint is reached within one step, or when the distance starts to grow. The second test
    // is off during a fright, because turning round can put the new target farther away than the
    // last distance noted.
    if (d <= v || (!m_asustado && d > m_ultimaDistancia)) {
        m_claseDistancia = 0;
        m_ultimaDistancia = SIN_DISTANCIA;
        m_posicion = m_objetivo;
        if (m_posicion.evento) {
            plat::Traza("%s: lanza el evento %08X", m_pBicho->GetNombre(), m_posicion.evento);
            if (ISeccionesScript* g = Guion()) g->SendEvento(m_posicion.evento);
        }
        // A frightened bird, or one changing route, passes over the pause. The state has to change
        // before RumboAlObjetivo below, which then leaves the heading alone.
        if (!m_cambiarRuta && !m_enOtraRuta && !m_asustado && m_posicion.pausa != 0) {
            m_estadoAnterior = m_estado;
            m_estado = POSANDOSE;
            plat::Traza("%s: se posa %d ticks", m_pBicho->GetNombre(), m_posicion.pausa);
        }
        // Must come before the change below, which sets the flag again for the flight to the other
        // route.
        if (Ruta().actual == 0 && m_enOtraRuta) m_enOtraRuta = 0;
        if (m_cambiarRuta && Ruta().actual == 0 && m_numRutas >= 2) {
            m_cambiarRuta = 0;
            m_enOtraRuta = 1;
            m_ranura = m_ranura + 1 >= m_numRutas ? 0 : m_ranura + 1;
            // The route is entered at its own current waypoint, without advancing. A route is left
            // only at waypoint 0, so that is where it waits to be taken up again.
            m_objetivo = Ruta().puntos[size_t(Ruta().actual)];
            plat::Traza("%s: cambia a la ruta %d", m_pBicho->GetNombre(), m_ranura);
        } else {
            AvanzaRuta(Ruta());
        }
        RumboAlObjetivo();
        CorrigeVuelo();
        CalculaPaso(VelocidadVuelo(false));
        // A fright lasts until the next waypoint; the step just computed already uses the normal
        // speed.
        m_asustado = 0;
    } else {
        m_ultimaDistancia = d;
        // Class 2 is farther than 20 steps: with a step of 5, more than 100 units. EligeAnimacion
        // glides at class 2 and starts landing at class 1.
        m_claseDistancia = d > 20.0f * v ? 2 : 1;
    }
    if (m_estadoAnterior == EN_TIERRA) m_rumbo = m_rumboObjetivo;
    const float dd = std::sqrt(Distancia2(m_posicion.pos, m_objetivo.pos));
    for (int i = 0; i < 3; i++) {
        m_direccionAnterior[i] = m_direccion[i];
        m_direccion[i] = dd > 0.0f ? (m_objetivo.pos[i] - m_posicion.pos[i]) / dd : 0.0f;
    }
    // The bird is placed before the step is added, so on arrival it is shown on the waypoint
    // itself, and m_posicion then holds the next tick's place.
    Coloca(m_posicion);
    // The sound step with sound off keeps only the last tick's fright.
    m_estabaAsustado = m_asustado;
    for (int i = 0; i < 3; i++)
        m_posicion.pos[i] += m_paso[i];
}

void ComporPajaro::TickTierra() {
    // Takes back the sparrow's hop of the previous tick. It comes before the fright test so that a
    // take-off does not start one unit too high.
    if (m_salto) {
        m_posicion.pos[2] -= 1.0f;
        Coloca(m_posicion);
        m_salto = 0;
    }
    if (!PruebaSusto() && m_ticksEnTierra < m_posicion.pausa) {
        m_ticksEnTierra++;
        // Short pauses get no look-around, and neither does a bird already within 8 degrees of its
        // next heading.
        if (m_posicion.pausa < 6 || DiferenciaAbsoluta(m_rumboObjetivo, m_rumbo) < GRADOS_8) return;
        if (m_ticksEnTierra != 5 && m_ticksEnTierra != m_tickMirada) return;
        if (m_ticksEnTierra == m_tickMirada) m_tickMirada += PERIODO_MIRADA;
        // The sign of the wrapped difference gives the shorter way to turn. Counting up, steps 1,
        // 2 and 3 turn towards the heading, and the fourth resets the count and turns back once;
        // counting down mirrors this with -1 to -3 and -4.
        m_pasoMirada += int32_t(m_rumboObjetivo - m_rumbo) >= 0 ? 1 : -1;
        if (m_pasoMirada >= 4) {
            m_pasoMirada = 0;
            m_rumbo -= GIRO_MIRADA;
        } else if (m_pasoMirada < -3) {
            m_pasoMirada = 0;
            m_rumbo += GIRO_MIRADA;
        } else if (m_pasoMirada <= 0) {
            m_rumbo -= GIRO_MIRADA;
        } else {
            m_rumbo += GIRO_MIRADA;
        }
        if (m_tipo == GORRION) {
            m_posicion.pos[2] += 1.0f;
            m_salto = 1;
        }
        Coloca(m_posicion);
        return;
    }
    m_ticksEnTierra = 0;
    m_tickMirada = TICK_MIRADA;
    // Remembering EN_TIERRA is what makes TickVuelo face the target and EligeAnimacion start the
    // flapping.
    m_estadoAnterior = m_estado;
    m_estado = VOLANDO;
    plat::Traza("%s: levanta el vuelo%s", m_pBicho->GetNombre(), m_asustado ? " asustado" : "");
}

void ComporPajaro::EligeAnimacion() {
    if (m_estado == EN_TIERRA) {
        m_primerDespegue = 1;
        return;
    }
    // m_estadoAnterior stays EN_TIERRA through the flight, so m_primerDespegue limits this restart
    // to one tick after each stay on the ground.
    if (m_estado == VOLANDO && m_estadoAnterior == EN_TIERRA && m_primerDespegue) {
        m_primerDespegue = 0;
        m_pBicho->StopAnimacion();
        m_pBicho->SetAnimacionAvance(ANIM_ALETEAR);
        return;
    }
    if (m_cambiarRuta || m_enOtraRuta || m_asustado || m_estabaAsustado) {
        m_pBicho->StopAnimacion();
        m_pBicho->SetAnimacionAvance(ANIM_ALETEAR);
    } else if (m_objetivo.pausa != 0) {
        if (m_claseDistancia == 1 && m_cuentaAnimacion == 0) {
            const int32_t posarse = IndexOfAnimacion("POSARSE");
            m_pBicho->PlayAnimacion(posarse, -1.0f, 1.0f);
            const int32_t n = m_pBicho->GetNumFrames(posarse);
            // The count falls by one per tick and holds POSANDOSE until it reaches zero. An
            // animation without frames still counts as one tick.
            m_cuentaAnimacion = n > 0 ? n : 1;
        }
    } else if (m_claseDistancia == 2 && m_objetivo.pos[2] < m_posicion.pos[2] && m_tipo != GORRION) {
        m_pBicho->SetAnimacionAvance(ANIM_PLANEAR);
    } else {
        m_pBicho->SetAnimacionAvance(ANIM_ALETEAR);
    }
}

void ComporPajaro::Tick() {
    if (!m_pBicho) return;
    // Both counters fall before the state runs, so a landing count that reaches zero now puts the
    // bird on the ground in this same tick.
    if (m_cuentaAnimacion > 0) m_cuentaAnimacion--;
    if (m_enfriamiento > 0) m_enfriamiento--;
    switch (m_estado) {
    case INICIO:
        TickInicio();
        break;
    case VOLANDO:
        TickVuelo();
        break;
    case EN_TIERRA:
        TickTierra();
        break;
    case POSANDOSE:
        if (m_cuentaAnimacion == 0) {
            m_estado = EN_TIERRA;
            m_estadoAnterior = POSANDOSE;
        }
        break;
    default:
        break;
    }
    if (m_estado != INICIO) EligeAnimacion();
}

namespace {

// Returns nonzero on failure and stops at the first field that fails.
int32_t SerializePunto(int32_t w, ComporPajaro::CPuntoPajaro& p, CFlujoGrabacion* f) {
    return SerializeDato12(w, p.pos, &p.sector, f) != 0 || SerializeI32(w, &p.pausa, f) != 0 ||
           SerializeU32(w, &p.evento, f) != 0;
}

} // namespace

int32_t ComporPajaro::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    // Filler bytes that keep the record's layout; on reading they are taken in and ignored.
    uint8_t relleno[3] = {};
    // The order and width of these fields are the record's format, shared by writing and reading,
    // so a field moved or added here changes how existing records are read. The chain stops at the
    // first failure.
    bool ok = SerializeI32(w, &m_estado, f) == 0 && SerializeI32(w, &m_estadoAnterior, f) == 0 &&
              SerializeF32(w, &m_reservadoF, f) == 0 && SerializeF32(w, &m_velocidad, f) == 0 &&
              SerializeF32(w, &m_velocidadHuida, f) == 0 && SerializeI32(w, &m_ticksEnTierra, f) == 0 &&
              SerializeDatos(f, w, m_ruta, 32) == 0 && SerializeDatos(f, w, m_ruta2, 32) == 0 &&
              SerializeF32(w, &m_distanciaSusto, f) == 0 && SerializeI32(w, &m_reservadoI, f) == 0 &&
              SerializeI32(w, &m_numRutas, f) == 0 && SerializeU8(w, &m_cambiarRuta, f) == 0 &&
              SerializeU8(w, &m_enOtraRuta, f) == 0 && SerializeDatos(f, w, relleno, 2) == 0 &&
              SerializeI32(w, &m_ranura, f) == 0 && SerializeI32(w, &m_cuentaAnimacion, f) == 0 &&
              SerializeI32(w, &m_numCorrecciones, f) == 0 && SerializeI32(w, &m_claseDistancia, f) == 0 &&
              SerializeF32(w, &m_ultimaDistancia, f) == 0 && SerializeI32(w, &m_reservadoI2, f) == 0 &&
              SerializeU8(w, &m_salto, f) == 0 && SerializeDatos(f, w, relleno, 3) == 0 &&
              SerializeI32(w, &m_enfriamiento, f) == 0 && SerializeI32(w, &m_tickMirada, f) == 0 &&
              SerializeI32(w, &m_pasoMirada, f) == 0 && SerializeU8(w, &m_primerDespegue, f) == 0;
    ok = ok && SerializeI32(w, &m_tipo, f) == 0 && SerializeF32(w, &m_volumen, f) == 0 &&
         SerializeF32(w, &m_volumenSusto, f) == 0 && SerializeU32(w, &m_sonidos[0], f) == 0 &&
         SerializeU32(w, &m_sonidos[1], f) == 0 && SerializeU32(w, &m_sonidos[2], f) == 0 &&
         SerializeI32(w, &m_temporizadores[0], f) == 0 && SerializeI32(w, &m_temporizadores[1], f) == 0 &&
         SerializeU8(w, &m_asustado, f) == 0 && SerializeU8(w, &m_estabaAsustado, f) == 0;
    for (CPuntoPajaro* p : {&m_posicion, &m_colocada, &m_objetivo, &m_inicio})
        ok = ok && SerializePunto(w, *p, f) == 0;
    ok = ok && SerializeF32s(w, m_direccionAnterior, 3, f) == 0 && SerializeF32s(w, m_direccion, 3, f) == 0 &&
         SerializeF32s(w, m_paso, 3, f) == 0 && SerializeU32(w, &m_rumbo, f) == 0 &&
         SerializeU32(w, &m_rumboAnterior, f) == 0 && SerializeU32(w, &m_rumboObjetivo, f) == 0 &&
         SerializeI32(w, &m_reservadoI3, f) == 0 && SerializeRefBicho(w, &m_pFuente, f) == 0 &&
         SerializeRefBicho(w, &m_pUltimaFuente, f) == 0 && SerializeU32(w, &m_eventoDestruccion, f) == 0;
    for (CRutaPajaro& r : m_rutas) {
        if (!ok) break;
        // Tells the reader whether waypoints follow; on reading it is overwritten with the stored
        // value.
        int32_t hay = r.Construida() ? 1 : 0;
        ok = SerializeI32(w, &r.num, f) == 0 && SerializeI32(w, &r.actual, f) == 0 &&
             SerializeI32(w, &r.anterior, f) == 0 && SerializeI32(w, &r.siguiente, f) == 0 &&
             SerializeU8(w, &r.adelante, f) == 0 && SerializeI32(w, &hay, f) == 0;
        if (!ok || !hay) continue;
        // A route's array holds its count of waypoints; the indices stay inside it.
        if (!w) {
            // Checked before the array is sized and filled, since the indices are later used on it
            // directly. Counts from 1 to 4096 pass; with 5 points, an index of 5 is refused.
            if (r.num <= 0 || r.num > 4096 || r.actual < 0 || r.actual >= r.num || r.anterior < 0 ||
                r.anterior >= r.num || r.siguiente < 0 || r.siguiente >= r.num) {
                plat::Traza("Pajaro: ruta de %d puntos con indices %d %d %d en la partida", r.num, r.actual,
                            r.anterior, r.siguiente);
                ok = false;
                break;
            }
            r.puntos.assign(size_t(r.num), CPuntoPajaro{});
        }
        for (int32_t i = 0; ok && i < r.num; i++)
            ok = SerializePunto(w, r.puntos[size_t(i)], f) == 0;
    }
    if (ok && !w) {
        // Beyond INICIO the handlers index the current route without checking it, so that route
        // must have been built. With two routes the second must exist as well, because a fright
        // can switch to it.
        const bool estadoValido = m_estado == INICIO || m_estado == EN_TIERRA || m_estado == VOLANDO ||
                                  m_estado == POSANDOSE;
        const bool rutasValidas = m_numRutas >= 0 && m_numRutas <= 2 && m_ranura >= 0 && m_ranura <= 1 &&
                                  (m_estado == INICIO || m_rutas[m_ranura].Construida()) &&
                                  (m_numRutas < 2 || m_rutas[1].Construida());
        // Ends both names whatever the record held, as they are used as C strings.
        m_ruta[31] = m_ruta2[31] = 0;
        if (!estadoValido || !rutasValidas || m_tipo < LORO_VERDE || m_tipo > GORRION) {
            plat::Traza("Pajaro: estado %d, ruta %d de %d o tipo %d fuera de rango en la partida", m_estado,
                        m_ranura, m_numRutas, m_tipo);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
