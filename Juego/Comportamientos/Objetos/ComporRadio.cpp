// The mission radio: reading its stages' sound lists, the events that move it, the messages it plays
// and its saved form.
#include "Juego/Comportamientos/Objetos/ComporRadio.h"

#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "Sonido/CSonidosLogicos.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstdio>
#include <cstring>

namespace {

// The object flag the hand's radio test matches against the unit's radio action.
constexpr uint32_t OBJ_RADIO = 0x800000u;
// A saved list longer than this is refused.
constexpr int32_t MAX_SONIDOS = 4096;
// The size of the buffer an item's text is read into. It has to be larger than TAM_SONIDO for the
// length check in LeeLista to notice a name that is too long.
constexpr int32_t TAM_ITEM = 101;
// Indexed by stage. Entries 2 and 3 name the same node, so those two stages are given the same
// sounds.
const char* const kNodosEtapa[ComporRadio::NUM_ETAPAS] = {"SONIDOS_INICIALES", "SONIDOS_ANTES_TOSK",
                                                          "SONIDOS_ESPERANDO_HUIDA", "SONIDOS_ESPERANDO_HUIDA",
                                                          "SONIDOS_INVASION"};

ISeccionesScript* Guion() {
    CMundo* m = GetMundo();
    return m ? m->GetScript() : nullptr;
}

// A list's names; false at the first one too long for a sound name.
bool LeeLista(const CNodoEtiqueta* etapa, const char* clave, std::vector<ComporRadio::Sonido>* lista) {
    const CNodoEtiqueta* nodo = etapa->GetHijo(clave);
    // A missing list is not an error: that side of the stage stays empty, and Toca plays nothing
    // from an empty list.
    if (!nodo) return true;
    for (int i = 0; i < nodo->GetNumItems(); ++i) {
        char texto[TAM_ITEM] = {};
        if (const CNodoEtiqueta* item = nodo->GetItem(i)) item->ToCadena(texto, sizeof texto);
        if (std::strlen(texto) >= size_t(ComporRadio::TAM_SONIDO)) {
            plat::Traza("Radio: el sonido %s pasa de %d caracteres", texto, ComporRadio::TAM_SONIDO - 1);
            return false;
        }
        ComporRadio::Sonido s{};
        // The array starts zeroed and the name is shorter than it, so the text stays terminated.
        // Serialize relies on that last zero byte when it reads a name back.
        std::memcpy(s.data(), texto, std::strlen(texto));
        lista->push_back(s);
    }
    return true;
}

} // namespace

ComporRadio::~ComporRadio() {
    Suelta();
}

// Does not touch m_handle, so a message still playing has to be stopped with Suelta first, as
// Reset does.
void ComporRadio::Limpia() {
    m_eventoTosk = m_eventoAliado = m_eventoCodigos = m_eventoHuida = 0;
    std::memset(m_carpeta, 0, sizeof m_carpeta);
    m_etapa = ETAPA_INICIAL;
    m_suscrita = 0;
    m_ultimoFichero[0] = 0;
    for (auto& l : m_listas)
        l.clear();
    m_id.reset();
    m_aleatorio.SetEstado(0);
}

// The message playing is stopped with the radio.
void ComporRadio::Suelta() {
    if (m_handle && IsSonidoStreamSonando(m_handle)) StopSonidoStream(m_handle);
    // Forgotten even if the sound had already ended, so a second call does nothing.
    m_handle = 0;
}

int32_t ComporRadio::Reset() {
    Suelta();
    Limpia();
    return CComportamiento::Reset();
}

void ComporRadio::Traza(const char* que) const {
    plat::Traza("Radio %s: %s", m_pBicho ? m_pBicho->GetNombre() : "-", que);
}

// A null node counts as a failure here. The radio is reset first, so no stage, sound or
// subscription from an earlier load survives a refused one.
int32_t ComporRadio::Load(CNodoEtiqueta* nodo) {
    Reset();
    if (CComportamiento::Load(nodo) != 0 || !nodo) {
        CComportamiento::Reset();
        return 1;
    }
    // Used once the base has loaded: it drops whatever lists were read so far and undoes the base
    // load, so that a half-read radio is not left as loaded.
    auto falla = [this]() {
        Limpia();
        CComportamiento::Reset();
        return 1;
    };
    m_eventoTosk = LeeCodigo(nodo, "EVENTO_TOSK");
    m_eventoAliado = LeeCodigo(nodo, "EVENTO_ALIADO");
    m_eventoCodigos = LeeCodigo(nodo, "EVENTO_CODIGOS");
    m_eventoHuida = LeeCodigo(nodo, "EVENTO_HUIDA");
    // A radio without its sounds would stay silent in every stage: its data is refused instead.
    const CNodoEtiqueta* config = nodo->GetHijo("CONFIG_SONIDOS");
    if (!config) {
        plat::Traza("Radio: falta CONFIG_SONIDOS");
        return falla();
    }
    config->GetCadena("DIRECTORIO", m_carpeta, TAM_CARPETA, "");
    // Each stage's node must be present, and both of its lists are read, each into its own slot
    // given by Indice.
    for (int32_t e = 0; e < NUM_ETAPAS; ++e) {
        const CNodoEtiqueta* etapa = config->GetHijo(kNodosEtapa[e]);
        if (!etapa) {
            plat::Traza("Radio: falta %s", kNodosEtapa[e]);
            return falla();
        }
        if (!LeeLista(etapa, "ALIADOS", &m_listas[Indice(e, false)]) ||
            !LeeLista(etapa, "TOSK", &m_listas[Indice(e, true)]))
            return falla();
    }
    m_id = std::make_unique<CIdNombre>();
    m_id->Set("RADIO");
    // The generator is seeded from the id of a fixed name, so a freshly loaded radio makes the
    // same run of choices.
    m_aleatorio.SetEstado(m_id->GetId());
    return 0;
}

int32_t ComporRadio::SetBicho(CBicho* bicho) {
    // A radio that is not loaded refuses its entity, so one whose data was rejected does not get
    // the kind or the radio bit.
    if (!m_bCargado || !bicho || CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_RADIO, nullptr);
    GetMascarasBicho(bicho).mascaras[0] |= OBJ_RADIO;
    return 0;
}

// Gives the kind and the radio bit again; setting a bit that is already set changes nothing.
void ComporRadio::Restaura() {
    if (!m_bCargado || !m_pBicho) return;
    m_pBicho->SetTipoObjeto(TPB_RADIO, nullptr);
    GetMascarasBicho(m_pBicho).mascaras[0] |= OBJ_RADIO;
}

// Subscribes on the first tick with an entity. The flag is saved too, so a radio read back as
// subscribed does not do it again.
void ComporRadio::Tick() {
    if (!m_bCargado || !m_pBicho || m_suscrita) return;
    // The world hands out the script as an interface, and subscribing needs the concrete class,
    // hence the cast.
    if (auto* g = dynamic_cast<CSeccionesScript*>(Guion())) {
        if (m_eventoCodigos) g->AddSuscriptorEvento(m_eventoCodigos, m_pBicho);
        // When both events share a code, one subscription is enough; a second would ask for the
        // same event twice.
        if (m_eventoHuida && m_eventoHuida != m_eventoCodigos) g->AddSuscriptorEvento(m_eventoHuida, m_pBicho);
    }
    m_suscrita = 1;
}

void ComporRadio::Toca() {
    // The earlier message is cut first, so using the set again restarts it instead of playing two
    // at once. With an empty list the radio just falls silent.
    Suelta();
    // The stage's TOSK list is the one played, whoever works the set.
    const std::vector<Sonido>& lista = m_listas[Indice(m_etapa, true)];
    if (lista.empty()) return;
    // A single sound is taken without drawing a number, so the generator does not advance. With
    // three sounds, a draw of 7 picks index 1.
    const size_t i = lista.size() == 1 ? 0 : size_t(m_aleatorio.Next() % uint32_t(lista.size()));
    // Folder and name are joined with nothing between them, so the folder must bring its own
    // separator.
    std::snprintf(m_ultimoFichero, sizeof m_ultimoFichero, "%s%s", m_carpeta, lista[i].data());
    m_handle = PlaySonidoStream(m_ultimoFichero, 1.0f, 0);
    char texto[sizeof m_ultimoFichero + 32];
    std::snprintf(texto, sizeof texto, "etapa %d, suena %s", int(m_etapa), m_ultimoFichero);
    Traza(texto);
}

void ComporRadio::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_bCargado) return;
    if (codigo == MSG_EVENTO) {
        // The event code travels in the pointer's own value; it is not an address to read from.
        const uint32_t evento = uint32_t(reinterpret_cast<uintptr_t>(datos));
        // With both codes equal the escape wins.
        const int32_t antes = m_etapa;
        if (evento == m_eventoHuida)
            m_etapa = ETAPA_HUIDA;
        else if (evento == m_eventoCodigos)
            m_etapa = ETAPA_CODIGOS;
        // An event that leaves the stage as it was is not traced again.
        if (m_etapa == antes) return;
        char texto[32];
        std::snprintf(texto, sizeof texto, "pasa a la etapa %d", int(m_etapa));
        Traza(texto);
        return;
    }
    if (codigo != MSG_USADA || !datos) return;
    auto* unidad = static_cast<CBicho*>(datos);
    // Played before the stage can change below, so the unit that passes the codes hears a message
    // of the codes stage.
    Toca();
    // Only one of the player's own units can pass the codes on: a soldier working the set just listens.
    IFuenteManejables* manejables = GetFuenteManejables();
    if (m_etapa != ETAPA_CODIGOS || !m_eventoTosk || !manejables || !manejables->IsSeleccionable(unidad)) return;
    // The code is split into its four characters, highest byte first, for the trace: 0x41424344
    // reads ABCD.
    const char e[5] = {char(m_eventoTosk >> 24), char(m_eventoTosk >> 16), char(m_eventoTosk >> 8), char(m_eventoTosk),
                       0};
    char texto[128];
    std::snprintf(texto, sizeof texto, "%s pasa los codigos, lanza el evento %s", unidad->GetNombre(), e);
    Traza(texto);
    // The stage moves on before the event is sent, so anything the event sets off finds the new
    // stage, and using the set again does not send it twice.
    m_etapa = ETAPA_ESPERA;
    if (ISeccionesScript* g = Guion()) g->SendEvento(m_eventoTosk);
}

int32_t ComporRadio::Serialize(int32_t e, CFlujoGrabacion* f) {
    // The message playing belongs to the state about to be replaced, so it is stopped before
    // reading.
    if (!e) Suelta();
    const auto limpia = [this] { Limpia(); };
    if (int32_t r; !AbreRegistro(e, f, limpia, &r)) return r;
    const auto falla = [&] { return FallaRegistro(limpia); };
    // A place in the record for the sound's handle: zero is written, and what is read is ignored,
    // so no sound is resumed from a save.
    uint32_t handle = 0;
    if (SerializeU32(e, &m_eventoTosk, f) != 0 || SerializeU32(e, &m_eventoAliado, f) != 0 ||
        SerializeU32(e, &m_eventoCodigos, f) != 0 || SerializeU32(e, &m_eventoHuida, f) != 0 ||
        SerializeU32(e, &handle, f) != 0 || SerializeDatos(f, e, m_carpeta, TAM_CARPETA) != 0 ||
        SerializeI32(e, &m_etapa, f) != 0 || SerializeU8(e, &m_suscrita, f) != 0)
        return falla();
    // The stage is later used to pick a list and the folder is printed as text, so a stage out of
    // range or a folder without its final zero is refused.
    if (!e && (m_etapa < ETAPA_INICIAL || m_etapa > ETAPA_INVASION || m_carpeta[TAM_CARPETA - 1] != 0 || m_suscrita > 1)) {
        plat::Traza("Radio: registro no valido en la partida");
        return falla();
    }
    // The sizes travel twice, first all together and then each one before its list. On reading the
    // two must agree.
    int32_t cuentas[NUM_LISTAS] = {};
    for (int32_t i = 0; i < NUM_LISTAS; ++i) {
        cuentas[i] = int32_t(m_listas[i].size());
        if (SerializeI32(e, &cuentas[i], f) != 0) return falla();
    }
    for (int32_t i = 0; i < NUM_LISTAS; ++i) {
        int32_t n = int32_t(m_listas[i].size());
        if (SerializeI32(e, &n, f) != 0) return falla();
        if (!e) {
            if (n < 0 || n > MAX_SONIDOS || n != cuentas[i]) {
                plat::Traza("Radio: lista de sonidos no valida en la partida");
                return falla();
            }
            // Sized after the checks, so that the loop below can read each name into its place.
            m_listas[i].assign(size_t(n), Sonido{});
        }
        for (Sonido& s : m_listas[i]) {
            if (SerializeDatos(f, e, s.data(), TAM_SONIDO) != 0) return falla();
            // A name without its final zero would be read past its end when Toca builds the file
            // name.
            if (!e && s[TAM_SONIDO - 1] != 0) return falla();
        }
    }
    uint32_t hay = m_id ? 1u : 0u;
    if (SerializeU32(e, &hay, f) != 0) return falla();
    // A record without an id ends here, with no generator state after it.
    if (!hay) return 0;
    if (!e) m_id = std::make_unique<CIdNombre>();
    // In reading, the value of the new id is replaced at once by the saved one, which tells
    // whether an id and a state follow.
    uint8_t valido = m_id->IsValido() ? 1 : 0;
    if (SerializeU8(e, &valido, f) != 0 || valido > 1) return falla();
    if (!valido) return 0;
    uint32_t id = m_id->GetId(), estado = m_aleatorio.GetEstado();
    if (SerializeU32(e, &id, f) != 0 || SerializeU32(e, &estado, f) != 0) return falla();
    if (!e) {
        // The id comes back from its text; a saved id that is not that text's is a damaged record.
        m_id->Set("RADIO");
        if (m_id->GetId() != id) return falla();
        // The choice of sounds goes on from where the save left it, instead of from the seed Load
        // sets.
        m_aleatorio.SetEstado(estado);
    }
    return 0;
}
