// The switch: reading, the names it resolves on entering the world, throwing and following its siblings,
// and its saved form.
#include "Juego/Objetos/Interruptores/CInterruptor.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Geometria/CListaCamaras.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/InformeCargaMapa.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

// The object flag the hand's switch test matches against the unit's switch action (the entity's first
// interaction mask, as the doors' is).
constexpr uint32_t OBJ_INTERRUPTOR = 0x4000000u, INTERACCION_CAMARA = 0x20u;
// Limits past which a saved list is refused.
constexpr int32_t MAX_LISTA = 1024;

// Appends to the list without clearing it, and a missing key adds nothing. An item that can't be
// fetched still adds an empty name, so the result has one entry per item, in the order of the
// data. Each text goes through a buffer of kTamNombre bytes.
void LeeNombres(const CNodoEtiqueta* nodo, const char* clave, std::vector<std::string>* nombres) {
    const CNodoEtiqueta* lista = nodo ? nodo->GetHijo(clave) : nullptr;
    if (!lista) return;
    for (int i = 0; i < lista->GetNumItems(); ++i) {
        char texto[kTamNombre] = {};
        if (const CNodoEtiqueta* item = lista->GetItem(i)) item->ToCadena(texto, sizeof texto);
        nombres->emplace_back(texto);
    }
}

// Reads the items as names first, then turns each text into the number that MSG_EVENTO messages
// are compared with, so the order and count of the data are kept.
void LeeEventos(const CNodoEtiqueta* nodo, const char* clave, std::vector<uint32_t>* eventos) {
    std::vector<std::string> textos;
    LeeNombres(nodo, clave, &textos);
    for (const std::string& t : textos)
        eventos->push_back(CodigoDeTexto(t.c_str()));
}

// Null when there is no world, so callers test the result before subscribing or sending.
ISeccionesScript* Guion() {
    CMundo* m = GetMundo();
    return m ? m->GetScript() : nullptr;
}

// A count, then each weak reference by name.
int32_t SerializeRefs(int32_t e, std::vector<CRefBicho>& lista, CFlujoGrabacion* f) {
    // A nonzero e writes and zero reads, here and in the other serializers. When writing, n is the
    // list's size; when reading, it is replaced by the stored count.
    int32_t n = int32_t(lista.size());
    if (SerializeI32(e, &n, f) != 0) return 1;
    if (!e) {
        // The count is checked before the list is sized by it: a damaged record could otherwise
        // ask for a huge or negative length. 1024 passes, 1025 is refused.
        if (n < 0 || n > MAX_LISTA) return 1;
        lista.assign(size_t(n), CRefBicho());
    }
    for (CRefBicho& r : lista)
        if (SerializeRefBichoReferencia(e, &r, f) != 0) return 1;
    return 0;
}

// Same shape as SerializeRefs, but each text travels through a fixed buffer of kTamNombre bytes.
int32_t SerializeNombres(int32_t e, std::vector<std::string>& lista, CFlujoGrabacion* f) {
    int32_t n = int32_t(lista.size());
    if (SerializeI32(e, &n, f) != 0) return 1;
    if (!e) {
        if (n < 0 || n > MAX_LISTA) return 1;
        lista.assign(size_t(n), std::string());
    }
    for (std::string& s : lista) {
        char nombre[kTamNombre] = {};
        // Copying at most kTamNombre - 1 characters into a zeroed buffer keeps the last byte zero,
        // so the text is terminated even when the name fills it.
        std::strncpy(nombre, s.c_str(), kTamNombre - 1);
        if (SerializeNombre32(e, nombre, f) != 0) return 1;
        s = nombre;
    }
    return 0;
}

// Takes the count from the caller, because the record stores both event counts ahead of both event
// lists. The caller must have checked n when reading, as it sizes the list here without a test;
// when writing, n is not used.
int32_t SerializeCodigos(int32_t e, std::vector<uint32_t>& lista, int32_t n, CFlujoGrabacion* f) {
    if (!e) lista.assign(size_t(n), 0u);
    for (uint32_t& c : lista)
        if (SerializeU32(e, &c, f) != 0) return 1;
    return 0;
}

} // namespace

CInterruptor::~CInterruptor() {
    Limpia();
}

// Returns the switch's own data to its defaults, which include type 4 (TIPO_GENERICO) and no
// camera. It leaves m_bCargado and m_pBicho alone, and it also clears m_rechazado, so a refusal
// has to be marked after this call.
void CInterruptor::Limpia() {
    m_datos = CDatosInterruptor{};
    m_nombresHermanos.clear();
    m_nombresElectrificados.clear();
    m_nombresActivables.clear();
    m_hermanos.clear();
    m_electrificados.clear();
    m_activables.clear();
    m_cables.clear();
    m_eventosActivadores.clear();
    m_eventosDesactivadores.clear();
    m_eventoActiva = m_eventoDesactiva = 0;
    m_rechazado = 0;
}

int32_t CInterruptor::Reset() {
    Limpia();
    return CComportamiento::Reset();
}

// Compares without letter case, so "palanca" gives 2. Null and unknown names both give TIPO_NULO.
int32_t CInterruptor::GetTipoInterruptor(const char* nombre) {
    static const struct {
        const char* nombre;
        int32_t tipo;
    } tabla[] = {{"NULO", TIPO_NULO}, {"RUEDA", TIPO_RUEDA}, {"PALANCA", TIPO_PALANCA}, {"GENERICO", TIPO_GENERICO}};
    if (!nombre) return TIPO_NULO;
    for (const auto& t : tabla)
        if (strcasecmp(t.nombre, nombre) == 0) return t.tipo;
    return TIPO_NULO;
}

void CInterruptor::Traza(const char* que) const {
    plat::Traza("Interruptor %s: %s", m_pBicho ? m_pBicho->GetNombre() : "-", que);
}

// Only gathers names and values: creatures named here are looked up in OnInsertaEnMundo. Starting
// with Limpia matters because LeeNombres and LeeEventos append, so a second load would otherwise
// add to the first one's lists.
int32_t CInterruptor::Load(CNodoEtiqueta* nodo) {
    Limpia();
    const bool encendido = nodo && nodo->GetBool("ENCENDIDO", false);
    const bool larga = nodo && nodo->GetBool("TIEMPOVISUALIZACIONLARGO", false);
    // With no node, or when the base refuses it, the switch stays at the defaults Limpia left. The
    // result is 0 in these cases too; the other methods go by m_bCargado.
    if (CComportamiento::Load(nodo) != 0 || !nodo) return 0;
    m_datos.encendido = encendido ? 1 : 0;
    m_datos.visualizacionLarga = larga ? 1 : 0;
    LeeNombres(nodo, "TOKENS_HERMANOS", &m_nombresHermanos);
    LeeNombres(nodo, "TBICHOSELECTRIFICADOS", &m_nombresElectrificados);
    // A missing key keeps the default TIPO_GENERICO (4), while a key with an unknown name gives
    // TIPO_NULO (0).
    if (const char* tipo = nodo->GetCadenaPtr("TIPO_INTERRUPTOR", nullptr)) m_datos.tipo = GetTipoInterruptor(tipo);
    LeeNombres(nodo, "TBICHOSACTIVABLES", &m_nombresActivables);
    LeeNombres(nodo, "TCABLESACTIVABLES", &m_cables);
    // The block's presence alone sets TIENE_CAMARA, even when its scene has no name. The scene and
    // the position must both be read before the sector, which is looked up from the two.
    if (const CNodoEtiqueta* camara = nodo->GetHijo("POSCAMARA")) {
        m_datos.peticiones |= TIENE_CAMARA;
        char esc[64] = {};
        camara->GetCadena("ESC", esc, sizeof esc, "Desconocido");
        CServiciosMundo* mundo = GetServiciosMundo();
        // A scene that is missing or named "Desconocido" leaves the scene number at its default 0.
        if (strcasecmp(esc, "Desconocido") != 0 && mundo) m_datos.escenarioCamara = mundo->GetNumEscenario(esc);
        camara->GetVector3("XYZ", m_datos.posCamara, 0, 0, 0);
        if (mundo) m_datos.sectorCamara = mundo->GetSectorBajo(m_datos.escenarioCamara, m_datos.posCamara);
    }
    m_datos.zoom = nodo->GetFloat("NIVELZOOM", 1.0f);
    // The data gives degrees and the record keeps the converted binary angle. An absent key leaves
    // the angle at 0.
    if (nodo->GetHijo("ANGGIRO")) m_datos.giroCamara = GradosABinario(nodo->GetFloat("ANGGIRO", 0.0f));
    if (nodo->GetHijo("ANGINCL")) m_datos.inclinacionCamara = GradosABinario(nodo->GetFloat("ANGINCL", 0.0f));
    m_eventoActiva = LeeCodigo(nodo, "EVENTO_AL_ACTIVARSE");
    m_eventoDesactiva = LeeCodigo(nodo, "EVENTO_AL_DESACTIVARSE");
    LeeEventos(nodo, "EVENTOS_ACTIVADORES", &m_eventosActivadores);
    LeeEventos(nodo, "EVENTOS_DESACTIVADORES", &m_eventosDesactivadores);
    return 0;
}

// Hands the entity the address of m_datos itself, so the record belongs to this behaviour and
// OnInsertaEnMundo withdraws it before clearing a refused switch.
void CInterruptor::Publica() {
    m_pBicho->SetTipoObjeto(TPB_INTERRUPTOR, &m_datos);
}

// Needs a successful load first; otherwise it returns 1 before the entity is touched.
int32_t CInterruptor::SetBicho(CBicho* bicho) {
    if (!m_bCargado || !bicho || CComportamiento::SetBicho(bicho) != 0) return 1;
    Publica();
    GetMascarasBicho(bicho).mascaras[0] |= OBJ_INTERRUPTOR;
    // Covers only a camera from the switch's own "POSCAMARA". One borrowed from a sibling is not
    // known until the names are resolved, and OnInsertaEnMundo sets the bit then.
    if (m_datos.peticiones & TIENE_CAMARA) bicho->Flags(PALABRA_INTERACCION) |= INTERACCION_CAMARA;
    return 0;
}

void CInterruptor::Restaura() {
    if (!m_bCargado || !m_pBicho) return;
    Publica();
    GetMascarasBicho(m_pBicho).mascaras[0] |= OBJ_INTERRUPTOR;
}

// Turns the loaded names into references, borrows a camera if the switch has none, then either
// refuses the switch or subscribes it to its events. The subscription comes last so that a refused
// switch is never registered with the script.
void CInterruptor::OnInsertaEnMundo() {
    if (!m_bCargado || !m_pBicho) return;
    const int32_t animEncendido = IndexOfAnimacion("ENCENDIDO");
    m_pBicho->PlayAnimacion(m_datos.encendido ? animEncendido : IndexOfAnimacion("APAGADO"),
                            float(m_pBicho->GetNumFrames(animEncendido)), 1.0f);
    // A name the mission lacks would leave the switch throwing less than its data says: it is refused
    // whole, naming each, rather than half working.
    std::string faltan;
    CMundo* mundo = GetMundo();
    // Rebuilds one reference list from its names and empties the names. A name not found is
    // skipped and added to faltan, which the three calls share, so the trace line can read "LUZ1,
    // PUERTA2". Without a world every name counts as missing.
    auto resuelve = [&](std::vector<std::string>& nombres, std::vector<CRefBicho>& refs) {
        refs.clear();
        for (const std::string& n : nombres) {
            CBicho* b = mundo ? mundo->FindBicho(n.c_str()) : nullptr;
            if (!b) {
                faltan += (faltan.empty() ? "" : ", ") + n;
                continue;
            }
            refs.emplace_back();
            refs.back().Set(b);
        }
        nombres.clear();
    };
    resuelve(m_nombresHermanos, m_hermanos);
    resuelve(m_nombresElectrificados, m_electrificados);
    // Needs m_hermanos already resolved. A switch without its own camera takes the view of the
    // first sibling that is a switch with a known camera sector; siblings of another kind, or
    // without a sector, are passed over.
    if (!(m_datos.peticiones & TIENE_CAMARA))
        for (const CRefBicho& r : m_hermanos) {
            CBicho* h = r.Get();
            auto* otro = h ? dynamic_cast<CInterruptor*>(h->GetComportamiento()) : nullptr;
            if (!otro || !otro->m_datos.sectorCamara) continue;
            const CDatosInterruptor& d = otro->m_datos;
            std::memcpy(m_datos.posCamara, d.posCamara, sizeof d.posCamara);
            m_datos.sectorCamara = d.sectorCamara;
            m_datos.escenarioCamara = d.escenarioCamara;
            m_datos.giroCamara = d.giroCamara;
            m_datos.inclinacionCamara = d.inclinacionCamara;
            m_datos.zoom = d.zoom;
            m_datos.visualizacionLarga = d.visualizacionLarga;
            // Only the camera bit is added: copying the sibling's whole peticiones would also
            // bring over its pending requests.
            m_datos.peticiones |= TIENE_CAMARA;
            m_pBicho->Flags(PALABRA_INTERACCION) |= INTERACCION_CAMARA;
            break;
        }
    resuelve(m_nombresActivables, m_activables);
    // Cables are only checked for existence here and stay as names, yet one missing cable refuses
    // the switch just as a missing creature does.
    for (const std::string& c : m_cables)
        if (!FindCable(c.c_str())) faltan += (faltan.empty() ? "" : ", ") + c;
    // The entity's kind record, switch mask and camera bit are withdrawn before Limpia empties the
    // data behind them. m_rechazado is set after Limpia, which would clear it, and m_bCargado = 0
    // makes Tick and RecibeMensaje return at once from then on.
    if (!faltan.empty()) {
        plat::Traza("Interruptor %s: rechazado, la mision no tiene %s", m_pBicho->GetNombre(), faltan.c_str());
        GetInformeCargaMapa().interruptoresRechazados++;
        m_pBicho->SetTipoObjeto(TPB_NULO, nullptr);
        GetMascarasBicho(m_pBicho).mascaras[0] &= ~OBJ_INTERRUPTOR;
        m_pBicho->Flags(PALABRA_INTERACCION) &= ~INTERACCION_CAMARA;
        Limpia();
        m_rechazado = 1;
        m_bCargado = 0;
        return;
    }
    // Both lists are subscribed whatever the present state is, since the state changes later;
    // RecibeMensaje picks the list that counts when an event arrives.
    if (ISeccionesScript* g = Guion()) {
        for (uint32_t e : m_eventosActivadores)
            g->AddSuscriptorEvento(e, m_pBicho);
        for (uint32_t e : m_eventosDesactivadores)
            g->AddSuscriptorEvento(e, m_pBicho);
    }
}

// Only records requests as bits, and Tick carries them out. Several uses that arrive before the
// next tick therefore make one change, not several.
void CInterruptor::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_bCargado) return;
    switch (codigo) {
    case MSG_USADO:
        m_datos.peticiones |= PIDE_CAMBIO;
        break;
    case MSG_EVENTO: {
        // For this message the pointer's value is the event code itself, so it must not be
        // dereferenced.
        const uint32_t evento = uint32_t(reinterpret_cast<uintptr_t>(datos));
        // Only events that would change the state count: a switch that is on listens to the
        // deactivating list, so an activating event leaves it as it is.
        const auto& lista = m_datos.encendido ? m_eventosDesactivadores : m_eventosActivadores;
        if (std::find(lista.begin(), lista.end(), evento) != lista.end()) m_datos.peticiones |= PIDE_CAMBIO;
        break;
    }
    case MSG_HERMANO_ENCENDIDO:
        m_datos.peticiones |= SIGUE_ENCENDIDO;
        break;
    case MSG_HERMANO_APAGADO:
        m_datos.peticiones |= SIGUE_APAGADO;
        break;
    default:
        break;
    }
}

// The new state's pose, the siblings told, the state's event raised.
void CInterruptor::Cambia(bool enciende) {
    // The state is stored before the siblings are told, because they compare against it. Say A and
    // B are siblings and A goes on: B gets MSG_HERMANO_ENCENDIDO and changes in its own Tick,
    // where it finds A already on and sends nothing back, so the exchange ends.
    m_datos.encendido = enciende ? 1 : 0;
    m_pBicho->PlayAnimacion(IndexOfAnimacion(enciende ? "ENCENDIDO" : "APAGADO"), -1.0f, 1.0f);
    Traza(enciende ? "se enciende" : "se apaga");
    for (const CRefBicho& r : m_hermanos) {
        CBicho* h = r.Get();
        auto* otro = h ? dynamic_cast<CInterruptor*>(h->GetComportamiento()) : nullptr;
        // A sibling that is a switch is told only when its state differs; a sibling without a
        // switch behaviour has no state to compare and is told each time.
        if (h && (!otro || otro->m_datos.encendido != m_datos.encendido))
            h->RecibeMensaje(enciende ? MSG_HERMANO_ENCENDIDO : MSG_HERMANO_APAGADO, m_pBicho);
    }
    // Code 0 means the state has no event. This also runs when the switch merely follows a
    // sibling, so each switch raises its own event.
    const uint32_t evento = enciende ? m_eventoActiva : m_eventoDesactiva;
    if (!evento) return;
    // The code holds four characters, the first in the highest byte: 0x41424344 is traced as
    // "ABCD".
    const char texto[5] = {char(evento >> 24), char(evento >> 16), char(evento >> 8), char(evento), 0};
    plat::Traza("Interruptor %s: lanza el evento %s", m_pBicho->GetNombre(), texto);
    if (ISeccionesScript* g = Guion()) g->SendEvento(evento);
}

// A request to change goes before following a sibling, whose bits wait for a later tick. Following
// only runs Cambia: it does not touch the creatures and cables, which are told by the switch that
// was thrown.
void CInterruptor::Tick() {
    if (!m_bCargado || !m_pBicho) return;
    if (!(m_datos.peticiones & PIDE_CAMBIO)) {
        // One follow request is handled per tick, "on" first. With both bits set on a switch that
        // is off, this tick turns it on and the next one turns it off. A bit that asks for the
        // present state is just dropped.
        if (m_datos.peticiones & SIGUE_ENCENDIDO) {
            m_datos.peticiones &= ~SIGUE_ENCENDIDO;
            if (!m_datos.encendido) Cambia(true);
        } else if (m_datos.peticiones & SIGUE_APAGADO) {
            m_datos.peticiones &= ~SIGUE_APAGADO;
            if (m_datos.encendido) Cambia(false);
        }
        return;
    }
    // Cleared before anything is told, so a new request that arrives while the messages go out is
    // kept for the next tick.
    m_datos.peticiones &= ~PIDE_CAMBIO;
    // The state before the throw. It chooses the messages below, and its opposite is passed to
    // Cambia at the end.
    const bool encendido = m_datos.encendido != 0;
    // The lists are copied: a creature told may leave the world and drop out of them.
    int32_t actuados = 0;
    for (CRefBicho r : m_electrificados)
        if (CBicho* b = r.Get()) {
            b->RecibeMensaje(encendido ? MSG_SIN_CORRIENTE : MSG_CON_CORRIENTE, m_pBicho);
            actuados++;
        }
    for (CRefBicho r : m_activables)
        if (CBicho* b = r.Get()) {
            // The creature answers through this byte, whose address goes as the message's data. It
            // counts as reached only if it leaves a nonzero value, whereas an electrified creature
            // counts just by still existing.
            uint8_t respuesta = 0;
            b->RecibeMensaje(encendido ? MSG_APAGA : MSG_ENCIENDE, &respuesta);
            if (respuesta) actuados++;
        }
    for (const std::string& nombre : m_cables)
        if (CCable* c = FindCable(nombre.c_str())) {
            if (encendido)
                c->Electrifica();
            else
                c->Apaga();
            actuados++;
        }
    // A throw that reaches nothing keeps the state, tells no sibling and raises no event. The
    // request is already spent, so it isn't tried again on the next tick.
    if (actuados == 0) {
        Traza("no alcanza nada, sigue como estaba");
        return;
    }
    Cambia(!encendido);
}

// One sequence of calls both writes and reads, so the order of the fields is the saved format and
// must not change. A failure in the fields goes through falla, which is given Limpia so that no
// half-read switch remains.
int32_t CInterruptor::Serialize(int32_t e, CFlujoGrabacion* f) {
    const auto limpia = [this] { Limpia(); };
    // When AbreRegistro returns false, r already holds the result and no field is touched.
    if (int32_t r; !AbreRegistro(e, f, limpia, &r)) return r;
    const auto falla = [&] { return FallaRegistro(limpia); };
    CDatosInterruptor& d = m_datos;
    // A byte that holds a place in the record: written as 0, and dropped when read.
    uint8_t sobrante = 0;
    int32_t numActivadores = int32_t(m_eventosActivadores.size());
    int32_t numDesactivadores = int32_t(m_eventosDesactivadores.size());
    if (SerializeI32(e, &d.tipo, f) != 0 || SerializeU8(e, &d.visualizacionLarga, f) != 0 ||
        SerializeU8(e, &d.encendido, f) != 0 || SerializeEtiqueta(e, "INFO", f) != 0 ||
        SerializeF32s(e, d.posCamara, 3, f) != 0 || SerializeI32(e, &d.escenarioCamara, f) != 0 ||
        SerializeI32(e, &d.giroCamara, f) != 0 || SerializeI32(e, &d.inclinacionCamara, f) != 0 ||
        SerializeF32(e, &d.zoom, f) != 0 || SerializeEtiqueta(e, "INFO", f) != 0 ||
        SerializeU32(e, &d.peticiones, f) != 0 || SerializeU8(e, &sobrante, f) != 0 ||
        SerializeRefs(e, m_activables, f) != 0 || SerializeNombres(e, m_cables, f) != 0 ||
        SerializeRefs(e, m_hermanos, f) != 0 || SerializeRefs(e, m_electrificados, f) != 0 ||
        SerializeI32(e, &numActivadores, f) != 0 || SerializeI32(e, &numDesactivadores, f) != 0)
        return falla();
    // The limit 0xF is the four request bits together (1 + 2 + 4 + 8), so a value of 0x10 or more
    // is refused. The counts must pass here, before SerializeCodigos sizes the lists with them.
    if (!e && (numActivadores < 0 || numActivadores > MAX_LISTA || numDesactivadores < 0 ||
               numDesactivadores > MAX_LISTA || d.peticiones > 0xFu)) {
        plat::Traza("Interruptor: registro no valido en la partida");
        return falla();
    }
    if (SerializeCodigos(e, m_eventosActivadores, numActivadores, f) != 0 ||
        SerializeCodigos(e, m_eventosDesactivadores, numDesactivadores, f) != 0 ||
        SerializeU32(e, &m_eventoActiva, f) != 0 || SerializeU32(e, &m_eventoDesactiva, f) != 0)
        return falla();
    // The sector is a pointer and is not saved; it is found again from the saved scene and
    // position, the same way Load does it.
    if (!e && (d.peticiones & TIENE_CAMARA))
        if (CServiciosMundo* mundo = GetServiciosMundo())
            d.sectorCamara = mundo->GetSectorBajo(d.escenarioCamara, d.posCamara);
    return 0;
}
