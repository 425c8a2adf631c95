// The sprite on a route: reading, starting with its riders, the slide to the end point, its saved record.
#include "Juego/Comportamientos/Objetos/ComporSpriteConRuta.h"

#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>

namespace {
// Moves an entity in a straight line from a start to an end point, drawing a sprite over it and
// carrying the entities that stood in a named zone. Load reads the route and works out the step
// per tick, and OnInsertaEnMundo subscribes to the starting event. That event or the switch-on
// message runs Arranca, which places the entity, opens the sprite and gathers the riders; from
// then on Tick does the moving. After a saved game is read, Restaura has to open the sprite again,
// as only its fields and a mark of its presence come back.
constexpr int32_t MSG_EVENTO = 50, MSG_ENCENDIDO = 226;
constexpr uint32_t LISTA_EJEC = 64;

float Distancia(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}
} // namespace

ComporSpriteConRuta::ComporSpriteConRuta() = default;
ComporSpriteConRuta::~ComporSpriteConRuta() {
    LiberaPropio();
}

int32_t ComporSpriteConRuta::Reset() {
    const int32_t antes = CComportamiento::Reset();
    LiberaPropio();
    return antes;
}

// Brings the fields to their state before loading, for Reset and for the destructor. A route is
// assumed by default, so m_conRuta goes to 1 while the other flags go to 0.
void ComporSpriteConRuta::LiberaPropio() {
    m_moviendose = 0;
    m_conRuta = 1;
    m_ocultaPasajeros = 0;
    m_evento = 0;
    std::memset(m_zona, 0, sizeof m_zona);
    m_pasajeros.clear();
    m_velocidad = m_altura = 0.0f;
    for (int i = 0; i < 3; i++)
        m_inicio[i] = m_fin[i] = m_paso[i] = 0.0f;
    m_vertices.clear();
    std::memset(m_libreria, 0, sizeof m_libreria);
    m_pSprite.reset();
    std::memset(m_registroSprite, 0, sizeof m_registroSprite);
    std::memset(m_colaSprite, 0, sizeof m_colaSprite);
}

int32_t ComporSpriteConRuta::Load(CNodoEtiqueta* nodo) {
    Reset();
    if (const int32_t r = CComportamiento::Load(nodo); r != 0) return r;
    if (!nodo) return 0;
    m_conRuta = nodo->GetBool("CON_RUTA", true) ? 1 : 0;
    m_ocultaPasajeros = nodo->GetBool("PETA_BICHOS_ENCIMA_AL_MOVERSE", false) ? 1 : 0;
    m_evento = LeeCodigo(nodo, "FLI_EVENTO");
    // Without a route the points, speed, step and zone stay at zero or empty. Such a sprite opens
    // where its entity stands, gathers no riders and does not slide.
    if (m_conRuta) {
        nodo->GetVector3("POSINI", m_inicio, 0, 0, 0);
        nodo->GetVector3("POSEND", m_fin, 0, 0, 0);
        m_velocidad = nodo->GetFloat("VELOCIDAD", 0.0f);
        // The step is the direction scaled to the speed. From (0, 0, 0) to (30, 40, 0) at speed 5
        // the distance is 50 and the step (3, 4, 0), which is 5 long.
        const float d = Distancia(m_inicio, m_fin);
        // A start equal to its end gives no direction: such a sprite stays where it starts.
        for (int i = 0; i < 3; i++)
            m_paso[i] = d > 0.0f ? (m_fin[i] - m_inicio[i]) * m_velocidad / d : 0.0f;
        nodo->GetNombre32("ZONA_MOVIBLE", m_zona, "");
    }
    m_altura = nodo->GetFloat("ALTURA", 0.0f);
    if (const CNodoEtiqueta* v = nodo->GetHijo("VERTICES")) {
        // At most the sprite's outline capacity; points past it are not read.
        for (int32_t i = 0; i < v->GetNumItems() && i < CAnimador2d::MAX_PUNTOS; i++) {
            float p[2] = {0, 0};
            v->GetItem(i)->ToPunto(p);
            // Points are stored flat as x, y pairs, so the number of points is half the vector's
            // size wherever it is needed.
            m_vertices.push_back(p[0]);
            m_vertices.push_back(p[1]);
        }
    }
    nodo->GetNombre32("ANI", m_libreria, "");
    return 0;
}

void ComporSpriteConRuta::OnInsertaEnMundo() {
    if (!m_pBicho) return;
    m_pBicho->SetTipoObjeto(TIPO, nullptr);
    // An event of 0 means none was given; the sprite then takes no subscription and waits for
    // MSG_ENCENDIDO.
    if (!m_evento) return;
    CMundo* m = GetMundo();
    if (auto* g = m ? dynamic_cast<CSeccionesScript*>(m->GetScript()) : nullptr) g->AddSuscriptorEvento(m_evento, m_pBicho);
}

void ComporSpriteConRuta::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    // The event id travels in the pointer's own value, which is compared and never dereferenced.
    // The test of m_evento keeps a null datos from matching a sprite that has no event.
    if ((codigo == MSG_EVENTO && m_evento && uint32_t(reinterpret_cast<uintptr_t>(datos)) == m_evento) ||
        codigo == MSG_ENCENDIDO)
        Arranca();
}

void ComporSpriteConRuta::AbreSprite() {
    m_pSprite = std::make_unique<CAnimador2d>();
    const int32_t n = int32_t(m_vertices.size() / 2);
    // A sprite that fails to open is only traced: the object is kept, and the slide and the riders
    // go on without it.
    if (m_pSprite->OpenConPoligono(m_pBicho->GetEscenario(), n, m_vertices.data(), m_altura, m_libreria) != 0)
        plat::Traza("%s: no se abre el sprite \"%s\"", m_pBicho->GetNombre(), m_libreria);
    m_pSprite->SetPosicionAngulo(m_pBicho->GetPosicion(), m_pBicho->GetAngulo());
}

// Riders are chosen once, at the start: entities of the same scene whose sector lies in the zone
// at that moment. One that steps in later is not carried. When m_ocultaPasajeros is set they are
// hidden instead and the list stays empty, so Tick moves none.
void ComporSpriteConRuta::RecogePasajeros() {
    m_pasajeros.clear();
    CMundo* m = GetMundo();
    if (!m_zona[0] || !m) return;
    CEscenario* esc = m->GetEscenario(m_pBicho->GetEscenario());
    const int32_t zona = esc ? esc->FindZona(m_zona) : -1;
    if (zona < 0) return;
    const CLista<CBicho*>& lista = m->GetBichos().GetElementos();
    // The list is circular and its head holds no entity, so the walk begins after the head and
    // ends on coming back to it.
    for (const CNodoListaBase* n = lista.GetCabeza()->m_sig; n != lista.GetCabeza(); n = n->m_sig) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (b == m_pBicho || b->GetEscenario() != m_pBicho->GetEscenario() || !IsSectorEnZona(b->GetSector(), zona))
            continue;
        if (m_ocultaPasajeros)
            b->SetPintable(0);
        else
            m_pasajeros.push_back(b);
    }
}

void ComporSpriteConRuta::Arranca() {
    const float* desde = m_conRuta ? m_inicio : m_pBicho->GetPosicion();
    // The position is copied before the entity is moved, so SetPosicion is not handed a pointer to
    // the entity's own position.
    const float inicio[3] = {desde[0], desde[1], desde[2]};
    if (CMundo* m = GetMundo()) m->AddBichoListas(m_pBicho, LISTA_EJEC);
    // The entity is placed before AbreSprite, which takes the sprite's position and angle from it.
    m_pBicho->SetPosicion(inicio, m_pBicho->GetSector(), m_pBicho->GetAngulo());
    AbreSprite();
    RecogePasajeros();
    m_moviendose = m_conRuta;
    plat::Traza("%s: arranca con %d encima", m_pBicho->GetNombre(), int(m_pasajeros.size()));
}

void ComporSpriteConRuta::Tick() {
    if (!m_pBicho) return;
    if (m_moviendose) {
        const float* p = m_pBicho->GetPosicion();
        float siguiente[3] = {p[0] + m_paso[0], p[1] + m_paso[1], p[2] + m_paso[2]};
        // Moving away from the end means the next step would pass it, so the entity is put exactly
        // on the end point. On a line from 0 to 10 with a step of 3 it goes 3, 6, 9; the next
        // place, 12, is 2 away against 1, so it lands on 10.
        if (Distancia(siguiente, m_fin) > Distancia(p, m_fin)) {
            m_moviendose = 0;
            for (int i = 0; i < 3; i++)
                siguiente[i] = m_fin[i];
            plat::Traza("%s: llega al final", m_pBicho->GetNombre());
        }
        // The real displacement is measured before the entity moves. Riders get this and not
        // m_paso, so on the last step, from 9 to 10, they advance 1 like the sprite and keep their
        // places on it.
        const float d[3] = {siguiente[0] - p[0], siguiente[1] - p[1], siguiente[2] - p[2]};
        m_pBicho->SetPosicion(siguiente, m_pBicho->GetSector(), m_pBicho->GetAngulo());
        for (CBicho* b : m_pasajeros) {
            if (!b) continue;
            const float* q = b->GetPosicion();
            const float nueva[3] = {q[0] + d[0], q[1] + d[1], q[2] + d[2]};
            b->SetPosicion(nueva, b->GetSector(), b->GetAngulo());
        }
    }
    if (m_pSprite) m_pSprite->SetPosicion(m_pBicho->GetPosicion(), -1);
}

void ComporSpriteConRuta::Restaura() {
    // A sprite saved as started is drawn again where its entity stands.
    if (m_pSprite && !m_pSprite->IsAbierto() && m_pBicho) AbreSprite();
}

int32_t ComporSpriteConRuta::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    // One filler byte follows the three flags in the record; it has to be read as well, or every
    // later field would be shifted.
    uint8_t relleno = 0;
    if (SerializeU8(w, &m_moviendose, f) || SerializeU8(w, &m_conRuta, f) || SerializeU8(w, &m_ocultaPasajeros, f) ||
        SerializeU8(w, &relleno, f) || SerializeU32(w, &m_evento, f) || SerializeDatos(f, w, m_zona, 32) ||
        SerializeListaBichos(w, m_pasajeros, f) || SerializeF32(w, &m_velocidad, f) ||
        SerializeF32s(w, m_inicio, 3, f) || SerializeF32s(w, m_fin, 3, f) || SerializeF32s(w, m_paso, 3, f) ||
        SerializeF32(w, &m_altura, f))
        return 1;
    int32_t n = static_cast<int32_t>(m_vertices.size() / 2);
    uint32_t presentes = n ? 1 : 0;
    if (SerializeI32(w, &n, f) || SerializeU32(w, &presentes, f)) return 1;
    if (!w) {
        // The count is checked before it sizes the vector, and the presence mark must agree with
        // it: 0 points with mark 0, or some points with a non-zero mark.
        if (n < 0 || n > CAnimador2d::MAX_PUNTOS || (presentes != 0) != (n != 0)) return 1;
        m_vertices.assign(size_t(2 * n), 0.0f);
    }
    if (n && SerializeF32s(w, m_vertices.data(), 2 * n, f)) return 1;
    if (SerializeDatos(f, w, m_libreria, 32)) return 1;
    uint32_t haySprite = m_pSprite ? 1 : 0;
    if (SerializeU32(w, &haySprite, f)) return 1;
    if (!haySprite) return 0;
    // The sprite is rebuilt from the fields once the world is back (Restaura); it keeps no frame table.
    uint32_t hayTabla = 0;
    if (SerializeDatos(f, w, m_registroSprite, 88) || SerializeU32(w, &hayTabla, f)) return 1;
    if (hayTabla) {
        plat::Traza("ComporSpriteConRuta: la partida trae una tabla de fotogramas que no se puede leer");
        return 1;
    }
    // These 100 bytes, like the 88 of m_registroSprite, are carried through raw: what was read is
    // what the next save writes.
    if (SerializeDatos(f, w, m_colaSprite, 100)) return 1;
    if (!w) {
        m_zona[31] = m_libreria[31] = 0;
        // An unopened sprite stands as the mark that this one had started; Restaura sees it and
        // opens it.
        m_pSprite = std::make_unique<CAnimador2d>();
        if (m_moviendose > 1 || m_conRuta > 1 || m_ocultaPasajeros > 1) return 1;
    }
    return 0;
}
