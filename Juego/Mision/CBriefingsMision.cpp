// The mission's briefings: reading the section, the event briefings, the one-per-tick posting and the
// saved part.
#include "Juego/Mision/CBriefingsMision.h"
#include "Juego/Contratos/EscuchasEventos.h"

#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "Plataforma/Traza.h"

#include <cstring>
#include <new>

namespace {

// Null and empty text both give null, so a missing briefing has a single form that Play can test.
// The caller owns the copy and must release it with delete[]; a failed allocation also gives null.
char* Copia(const char* texto) {
    if (!texto || !texto[0]) return nullptr;
    const size_t n = std::strlen(texto) + 1;
    char* c = new (std::nothrow) char[n];
    if (c) std::memcpy(c, texto, n);
    return c;
}

// Takes the pointer by reference to null it, so a second Free finds nothing left to delete.
void Borra(char*& texto) {
    delete[] texto;
    texto = nullptr;
}

// Without a world, or with a script of another class, the mission counts as not failed and
// briefings still play.
bool IsMisionFracasada() {
    CMundo* mundo = GetMundo();
    auto* guion = mundo ? dynamic_cast<CSeccionesScript*>(mundo->GetScript()) : nullptr;
    return guion && guion->GetFinMision().IsFracaso();
}

// More event briefings than any mission file holds: a larger saved count is a corrupt save.
constexpr int32_t kMaxEventos = 4096;

} // namespace

int CBriefingsMision::Init() {
    // Free clears m_bIniciado as well, so the flag has to be set after it.
    Free();
    m_bIniciado = true;
    return 0;
}

void CBriefingsMision::Free() {
    Borra(m_inicial);
    Borra(m_preview);
    Borra(m_pendiente);
    // The records have no destructor of their own, so their texts must go before the array that
    // holds them.
    for (int32_t i = 0; i < m_numEventos; ++i)
        Borra(m_eventos[i].briefing);
    delete[] m_eventos;
    m_eventos = nullptr;
    m_numEventos = 0;
    m_bEmpezado = false;
    m_bCargado = false;
    m_bIniciado = false;
}

// Overwrites the text pointers and the event array without releasing them, so it expects the empty
// state that Init leaves. A missing section is not an error: the mission simply has no briefings.
int CBriefingsMision::Load(const CNodoEtiqueta* nodo) {
    // Comes before the early returns, since even a load without events can change the codes that
    // AddEscuchas reports.
    CambianEscuchasEventos();
    m_bCargado = true;
    if (!nodo) return 0;
    char texto[260];
    nodo->GetCadena("INICIAL", texto, sizeof texto, "");
    m_inicial = Copia(texto);
    nodo->GetCadena("PREVIEW", texto, sizeof texto, "");
    m_preview = Copia(texto);
    const CNodoEtiqueta* eventos = nodo->GetHijo("EVENTOS");
    const int32_t n = eventos ? eventos->GetNumItems() : 0;
    if (n <= 0) return 0;
    m_eventos = new (std::nothrow) CEventoBriefing[size_t(n)];
    if (!m_eventos) return 0;
    // The count is set only once the array exists, because the loops in Free and FindEvento trust
    // it without testing the pointer.
    m_numEventos = n;
    for (int32_t i = 0; i < n; ++i) {
        const CNodoEtiqueta* item = eventos->GetItem(i);
        if (!item) continue;
        char ev[5];
        item->GetCadena("EV", ev, sizeof ev, "");
        // Only a four-character code names an event; any other gives a record that never plays.
        if (std::strlen(ev) != 4) {
            plat::Traza("Briefings: el evento %d no tiene un codigo de cuatro letras", int(i));
            continue;
        }
        m_eventos[i].codigo = CodigoEvento(ev);
        item->GetCadena("BRI", texto, sizeof texto, "");
        m_eventos[i].briefing = Copia(texto);
    }
    return 0;
}

void CBriefingsMision::AddEscuchas(CCodigosEscuchados& escuchas) const {
    for (int32_t i = 0; m_eventos && i < m_numEventos; ++i)
        escuchas.Add(m_eventos[i].codigo);
}

// The first record with the code wins, so when two records share an event only the earlier one is
// ever played by OnEvento.
CBriefingsMision::CEventoBriefing* CBriefingsMision::FindEvento(uint32_t codigo) {
    for (int32_t i = 0; i < m_numEventos; ++i)
        if (m_eventos[i].codigo == codigo) return &m_eventos[i];
    return nullptr;
}

void CBriefingsMision::OnEvento(uint32_t codigo) {
    // Zero is the code of inert records; without this test such an event would match one of them.
    if (codigo == 0) return;
    CEventoBriefing* ev = FindEvento(codigo);
    if (!ev || ev->jugado) return;
    // Marked before Play, whatever Play then does: a briefing dropped because another waits, or
    // because the mission failed, is not tried again when the event repeats.
    ev->jugado = 1;
    Play(ev->briefing);
}

void CBriefingsMision::Play(const char* nombre) {
    if (!nombre || IsMisionFracasada()) return;
    ISecuenciasAplicacion& app = GetSecuenciasAplicacion();
    if (app.IsPantallaCarga() || m_bEmpezado) {
        if (!m_pendiente) {
            m_pendiente = Copia(nombre);
            plat::Traza("Briefings: %s espera su turno", nombre);
        } else {
            plat::Traza("Briefings: %s no se muestra: ya espera %s", nombre, m_pendiente);
        }
        return;
    }
    plat::Traza("Briefings: se muestra %s", nombre);
    app.PostSecuencia(nombre, app.IsPartidaRed() ? 2 : 1);
    m_bEmpezado = true;
}

void CBriefingsMision::Update() {
    // If events A and B happen in the same tick, A is posted and B waits. The Update that follows
    // sees the flag and only clears it; the next one posts B, unless something else was posted in
    // between or a mission is loading.
    if (m_pendiente && !m_bEmpezado && !GetSecuenciasAplicacion().IsPantallaCarga()) {
        // Detached from the member first, so the slot is free while Play runs. The text is deleted
        // here even if Play ignores it because the mission has failed.
        char* pendiente = m_pendiente;
        m_pendiente = nullptr;
        Play(pendiente);
        delete[] pendiente;
    }
    m_bEmpezado = false;
}

// One routine for both directions: a nonzero e writes and zero reads. The order of the fields is
// the save format, so changing it breaks existing saves. Returns nonzero on failure.
int32_t CBriefingsMision::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) CambianEscuchasEventos();
    if (SerializeBool(e, &m_bIniciado, f) | SerializeBool(e, &m_bCargado, f) |
        SerializeCadenaContada(e, &m_inicial, f) | SerializeCadenaContada(e, &m_preview, f))
        return 1;
    int32_t n = m_numEventos;
    uint32_t presente = m_eventos ? 1 : 0;
    if (SerializeI32(e, &n, f) | SerializeU32(e, &presente, f)) return 1;
    // The old events are dropped and the count zeroed before the saved count is judged, so a
    // rejected save leaves an empty list, not a count without its array.
    if (!e) {
        for (int32_t i = 0; i < m_numEventos; ++i)
            Borra(m_eventos[i].briefing);
        delete[] m_eventos;
        m_eventos = nullptr;
        m_numEventos = 0;
        if (n < 0 || n > kMaxEventos || (presente && n == 0)) {
            plat::Traza("Briefings: la partida anuncia %d eventos", int(n));
            return 1;
        }
        if (presente) {
            m_eventos = new (std::nothrow) CEventoBriefing[size_t(n)];
            if (!m_eventos) return 1;
            m_numEventos = n;
        }
    }
    // When a read fails halfway, the records not yet reached still hold their null defaults, so
    // Free can run over the whole array.
    for (int32_t i = 0; presente && i < m_numEventos; ++i) {
        CEventoBriefing& ev = m_eventos[i];
        if (SerializeU32(e, &ev.codigo, f) | SerializeCadenaContada(e, &ev.briefing, f) |
            SerializeU8(e, &ev.jugado, f))
            return 1;
    }
    // The waiting briefing is saved too, so it still gets its turn after loading.
    return SerializeCadenaContada(e, &m_pendiente, f) | SerializeBool(e, &m_bEmpezado, f);
}
