// The network game's chat, its list of players and the players' farewells.
#include "Red/CPartidaRed.h"

#include "Juego/Mundo/ChusmasRedMundo.h"
#include "Red/CPropietariosRed.h"
#include "Red/CSesionDirectPlay.h"
#include "Red/CTablaJugadoresRed.h"

#include "Plataforma/Traza.h"

#include <algorithm>

namespace {

constexpr size_t kMaxLinea = 119;
constexpr int32_t kAnchoChat = 499;
constexpr uint32_t kColorChat = 0xffd0c1ac;
constexpr uint32_t kColorAviso = 0xffffffff;
constexpr size_t kMaxTextoChat = 240;

// Stands in when no measuring function is set in m_ancho: at 6 a character, 83 characters (498)
// fit in kAnchoChat and 84 (504) don't.
int32_t AnchoFijo(const std::u16string& t) {
    return int32_t(t.size()) * 6;
}

std::u16string U16(const char* t) {
    std::u16string r;
    // Null gives an empty text. The cast to uint8_t keeps bytes above 127 from being sign-extended
    // into other characters.
    while (t && *t)
        r.push_back(char16_t(uint8_t(*t++)));
    return r;
}

// The string-table text of an id; the id's four characters when the tables lack it.
std::u16string TextoTabla(const char (&clave)[5]) {
    int error = 0;
    const char16_t* t = g_pTablaTextos ? g_pTablaTextos->GetTexto(IdTexto(clave), &error) : nullptr;
    if (t && !error) return t;
    return U16(clave);
}

// "name - text", the form of the game's own notices in the chat.
std::u16string Nota(const std::u16string& nombre, const char (&clave)[5]) {
    return nombre + u" - " + TextoTabla(clave);
}

std::string Ascii(const std::u16string& t) {
    std::string r;
    for (char16_t c : t)
        r.push_back(c < 128 ? char(c) : '?');
    return r;
}

} // namespace

void CPartidaRed::ClearChat() {
    for (CLineaChat& l : m_chat)
        l = CLineaChat{};
    m_lineasChat = m_lineasAnadidas = 0;
}

// m_lineasChat counts the lines held and stops at the capacity, while m_lineasAnadidas goes on
// counting. Once the chat is full the lines move down one and the new one takes the last place, so
// index 0 is the oldest. The capacity has to be at least 1.
void CPartidaRed::AddLineaChat(const std::u16string& texto, uint32_t color) {
    int32_t i;
    if (m_lineasAnadidas < m_capacidadChat) {
        i = m_lineasAnadidas;
        ++m_lineasChat;
    } else {
        for (int32_t k = 0; k + 1 < m_capacidadChat; ++k)
            m_chat[size_t(k)] = m_chat[size_t(k + 1)];
        i = m_capacidadChat - 1;
    }
    m_chat[size_t(i)].texto = texto.substr(0, kMaxLinea);
    m_chat[size_t(i)].color = color;
    ++m_lineasAnadidas;
    // The notice is raised only while the chat window isn't open, and each new line starts its 75
    // frames again.
    if (!m_ventanaChat) {
        m_avisoLinea = true;
        m_framesLinea = 75;
    }
    plat::Traza("Red: chat: %s", Ascii(m_chat[size_t(i)].texto).c_str());
}

void CPartidaRed::AddTextoChat(const std::u16string& texto, uint32_t color) {
    int32_t (*ancho)(const std::u16string&) = m_ancho ? m_ancho : AnchoFijo;
    std::u16string linea, palabra;
    // Runs one step past the end: the zero read there closes the last word as a space would. A
    // word keeps its trailing space, which counts in the width.
    for (size_t i = 0; i <= texto.size(); ++i) {
        const char16_t c = i < texto.size() ? texto[i] : u'\0';
        if (c) palabra.push_back(c);
        if (c && c != u' ') continue;
        std::u16string candidata;
        // If line and word together don't fit, the line goes out and the word starts the next. A
        // word too wide even alone is cut into pieces, and the last piece stays open for what
        // follows: at 6 a character, 100 letters give a line of 83 and leave 17.
        if (ancho(linea + palabra) > kAnchoChat) {
            AddLineaChat(linea, color);
            if (ancho(palabra) > kAnchoChat) {
                std::u16string trozo;
                for (char16_t k : palabra) {
                    trozo.push_back(k);
                    if (ancho(trozo) > kAnchoChat) {
                        trozo.pop_back();
                        AddLineaChat(trozo, color);
                        // The character that overflowed opens the next piece, so none is lost.
                        trozo = std::u16string(1, k);
                    }
                }
                candidata = trozo;
            } else {
                candidata = palabra;
            }
        } else {
            candidata = linea + palabra;
        }
        linea = candidata;
        palabra.clear();
    }
    if (!linea.empty()) AddLineaChat(linea, color);
}

// Counts back from the newest: with 3 lines held, n = 0 is index 2. The pointer is to the place,
// not the line, so after the next AddLineaChat it may show another text.
const CPartidaRed::CLineaChat* CPartidaRed::GetLineaChat(int32_t n) const {
    if (n < 0 || n >= m_lineasChat) return nullptr;
    return &m_chat[size_t(m_lineasChat - 1 - n)];
}

namespace {

bool CreaChat(const std::u16string& texto, bool soloEquipo, CMensajeRed* m) {
    // The cut at 240 keeps the text under MAX_CHAT, the 255 that Comprueba allows.
    const std::u16string t = texto.substr(0, kMaxTextoChat);
    if (m->SetTipo(CMensajeRed::CHAT, 0, 0, uint32_t(2 * t.size() + 3)) != 0) return false;
    uint32_t o = 5;
    for (char16_t c : t) {
        m->SetU8(o, uint8_t(c));
        m->SetU8(o + 1, uint8_t(c >> 8));
        o += 2;
    }
    m->SetU8(o + 2, soloEquipo ? 1 : 0);
    return true;
}

} // namespace

void CPartidaRed::SendChat(const std::u16string& texto, bool soloEquipo) {
    CTablaJugadoresRed* tabla = GetTabla();
    CMensajeRed m;
    if (!tabla || !CreaChat(texto, soloEquipo, &m)) return;
    tabla->SendTodos(m);
    tabla->EntregaLocal(m);
}

// The host's word to one player, in his chat: "host - text".
void CPartidaRed::AvisaJugador(int32_t id, const char (&clave)[5]) {
    CTablaJugadoresRed* tabla = GetTabla();
    // The table's first entry is taken as the host; without one nothing is sent.
    const CTablaJugadoresRed::CJugador* host = tabla ? tabla->GetJugador(0) : nullptr;
    CMensajeRed m;
    if (!host || !CreaChat(Nota(host->nombre, clave), false, &m)) return;
    plat::Traza("Red: el servidor avisa al jugador %d (%s)", id, clave);
    tabla->SendJugador(id, m);
}

// The local player's own chat skips the quota, as does any chat when there is no session. Beyond
// the quota the message is refused, and the host also dismisses the sender.
bool CPartidaRed::AdmiteChat(const CMensajeRed& m) {
    if (!m_sesion || m.GetRemitente() == m_sesion->GetJugadorLocal()) return true;
    if (m_cupoChat.Admite(m.GetRemitente(), Ahora(), m_frecuencia)) return true;
    if (m_sesion->IsHost()) Despide(m.GetRemitente(), "manda mas chats de los que se escriben");
    return false;
}

void CPartidaRed::Despide(int32_t id, const char* por) {
    CTablaJugadoresRed* tabla = GetTabla();
    // Does nothing on a guest, and the host can't dismiss himself.
    if (!m_sesion || !m_sesion->IsHost() || !tabla || id == m_sesion->GetJugadorLocal()) return;
    // In a started game the departure goes through DejaIr, by table index; before that the player
    // is put out of the session by id, if the table still has him.
    if (m_iniciada) {
        DejaIr(tabla->FindIndiceJugador(id), por);
    } else if (tabla->FindIndiceJugador(id) >= 0) {
        plat::Traza("Red: el anfitrion deja ir al jugador %d: %s", id, por);
        m_sesion->Expulsa(id);
    }
}

void CPartidaRed::HandleChat(const CMensajeRed& m) {
    // The text runs to its terminator, and the team byte follows it: both must lie inside the image.
    std::u16string texto;
    uint32_t o = 5;
    while (o + 1 < m.GetTam() && (m.GetU8(o) || m.GetU8(o + 1))) {
        texto.push_back(char16_t(m.GetU8(o) | m.GetU8(o + 1) << 8));
        o += 2;
    }
    // o is at the terminator here. With it at 13 the message needs at least 16 bytes, so that the
    // team byte at 15 exists.
    if (o + 2 >= m.GetTam()) {
        plat::Traza("Red: chat sin terminar descartado");
        return;
    }
    const bool soloEquipo = m.GetU8(o + 2) != 0;
    CPropietariosRed& p = GetPropietariosRed();
    CTablaJugadoresRed* tabla = GetTabla();
    const int32_t slot = tabla ? tabla->FindIndiceJugador(m.GetRemitente()) : -1;
    const bool muerto = slot >= 0 && !p.IsNoEliminado(slot);
    // While the local player is still active and the result is -1, what eliminated players write
    // is hidden from him; otherwise it shows with the CCHD text in front.
    if (muerto && p.IsJugadorLocalActivo() && p.GetResultado() == -1) return;
    const std::u16string prefijo = muerto ? TextoTabla("CCHD") : std::u16string();
    if (soloEquipo) {
        const int32_t a = p.GetResumenJugadorPorId(m.GetRemitente());
        const int32_t b = p.GetResumenJugadorPorId(p.GetJugadorLocal());
        // a and b are row and column of a 5 by 5 table, 2 and 3 giving entry 13, so both must be 0
        // to 4. A team line shows only when that entry is 0.
        if (a < 0 || b < 0 || a > 4 || b > 4 || p.GetAjuste(a * 5 + b) != 0) return;
        AddTextoChat(prefijo + TextoTabla("CCHC") + texto, kColorChat);
    } else {
        AddTextoChat(prefijo + texto, kColorChat);
    }
}

void CPartidaRed::UpdateJugadores() {
    CTablaJugadoresRed* tabla = GetTabla();
    std::vector<CJugadorLista> nueva;
    for (int32_t i = 0; tabla && i < tabla->GetNumJugadores(); ++i) {
        const CTablaJugadoresRed::CJugador* j = tabla->GetJugador(i);
        CJugadorLista e;
        e.nombre = j->nombre;
        e.id = j->id;
        nueva.push_back(e);
    }
    if (tabla) tabla->ClearJugadoresCambiados();
    // Has to run while m_lista is still the old list: known players keep their colour, places,
    // team and host mark from it, and those not in it are announced as new.
    for (CJugadorLista& n : nueva) {
        if (const CJugadorLista* v = FindJugador(n.id)) {
            n.color = v->color;
            n.plazas = v->plazas;
            n.equipo = v->equipo;
            n.servidor = v->servidor;
        } else {
            AddLineaChat(Nota(n.nombre, "MCPU"), kColorAviso);
        }
    }
    // The reverse comparison announces those who are gone. Without a table nueva is empty, so that
    // is everybody in the old list.
    for (const CJugadorLista& v : m_lista) {
        bool sigue = false;
        for (const CJugadorLista& n : nueva)
            sigue |= n.id == v.id;
        if (!sigue) AddLineaChat(Nota(v.nombre, "MCJV"), kColorAviso);
    }
    m_lista = std::move(nueva);
    if (m_sesion && m_sesion->IsHost()) AsignaColores();
}

// Points into m_lista, which UpdateJugadores replaces; don't keep the result past that call.
const CPartidaRed::CJugadorLista* CPartidaRed::FindJugador(int32_t id) const {
    for (const CJugadorLista& j : m_lista)
        if (j.id == id) return &j;
    return nullptr;
}

const CPartidaRed::CJugadorLista* CPartidaRed::GetJugador(int32_t n) const {
    return n >= 0 && size_t(n) < m_lista.size() ? &m_lista[size_t(n)] : nullptr;
}

void CPartidaRed::AsignaColores() {
    bool usado[13] = {};
    // Colours already held are marked first so that none is handed out twice. With 0 and 2 in use,
    // the next two players without one get 1 and 3. When all 13 are taken the colour stays
    // negative.
    for (const CJugadorLista& j : m_lista)
        if (j.color >= 0 && j.color < 13) usado[j.color] = true;
    for (CJugadorLista& j : m_lista) {
        if (j.color >= 0) continue;
        for (int32_t c = 0; c < 13; ++c)
            if (!usado[c]) {
                usado[c] = true;
                j.color = c;
                CMensajeRed m;
                m.SetTipo(CMensajeRed::SET_COLOR_JUGADOR);
                m.SetI32(5, j.id);
                m.SetI32(9, c);
                SendATodos(m);
                break;
            }
    }
}

void CPartidaRed::SetColorJugador(int32_t id, int32_t color) {
    if (color < 0 || color >= 13) return;
    for (CJugadorLista& j : m_lista)
        if (j.id == id) j.color = color;
}

void CPartidaRed::SetServidor(int32_t id) {
    // An id that isn't in the list changes nothing, not even the farewell index.
    for (size_t i = 0; i < m_lista.size(); ++i)
        if (m_lista[i].id == id) {
            m_lista[i].servidor = 1;
            if (CTablaJugadoresRed* t = GetTabla()) t->SetIndiceDespedida(t->FindIndiceJugador(id));
            AddLineaChat(Nota(m_lista[i].nombre, "MCNS"), kColorAviso);
        }
}

void CPartidaRed::HandleDespedida(const CMensajeRed& m) {
    CTablaJugadoresRed* tabla = GetTabla();
    // nuevo is -1 unless the departure also names a new host.
    const int32_t id = m.GetI32(5), nuevo = m.GetI32(9);
    const CTablaJugadoresRed::CJugador* j = tabla ? tabla->GetJugadorPorId(id) : nullptr;
    if (!j) return;
    const int32_t slot = tabla->FindIndiceJugador(id);
    // A player named again after a load or a restart has left already: only his units' tick is new.
    const bool ido = tabla->GetFueraPorIndice(slot) != 0;
    plat::Traza("Red: el jugador %d %s la partida (vuelta de salida %d)", id, ido ? "ya dejo" : "deja",
                m.GetTurno());
    if (!ido) AddLineaChat(Nota(j->nombre, "MCJV"), kColorAviso);
    // Nothing more of his is taken by the host, whatever may still come.
    if (slot >= 0 && size_t(slot) < m_ecos.size()) m_ecos[size_t(slot)].expulsado = true;
    // ido had to be read before this mark, or a first departure would pass for an old one and go
    // unannounced.
    tabla->MarcaFuera(slot, nuevo != -1);
    if (nuevo != -1) SetServidor(nuevo);
    // The stamp is a tick every machine reaches after the message: his units fall there on all of them.
    if (m.GetTurno() != -1) SetValorJugador(id, m.GetTurno());
}
