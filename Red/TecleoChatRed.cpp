// Typing a chat line during a network game: the interface's chat command opens the typing line, every
// key goes to it until Enter sends "name: text" or Escape closes it.
#include "Red/CPartidaRed.h"

#include "Red/CSesionDirectPlay.h"
#include "Red/CTablaJugadoresRed.h"

#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

void CPartidaRed::OpenChat(bool soloEquipo) {
    if (m_tecleando) return;
    m_soloEquipoChat = soloEquipo;
    m_tecleando = true;
    m_ventanaChat = true;
    m_textoChat.assign(1, u' ');
    plat::Traza("Red: chat abierto%s", soloEquipo ? " (solo equipo)" : "");
}

void CPartidaRed::CierraChat() {
    m_tecleando = false;
    m_ventanaChat = false;
}

bool CPartidaRed::OnTeclaChat(const CEventoEntrada& evento) {
    if (!m_tecleando || !(evento.codigo & EV_CLASE_TECLADO)) return false;
    if (evento.codigo == EV_CARACTER) {
        // A typed character is text: control characters are not, and the line has a bound.
        const char16_t c = char16_t(evento.teclaX);
        if (c >= 0x20 && c != 0x7f && m_textoChat.size() < kMaxTecleo) m_textoChat.push_back(c);
        return true;
    }
    if (evento.codigo != EV_TECLA_ABAJO) return true;
    switch (evento.teclaX) {
    case 8:
        if (!m_textoChat.empty()) m_textoChat.pop_back();
        break;
    case 13: {
        const bool algo = m_textoChat.size() > 1 || (m_textoChat.size() == 1 && m_textoChat[0] != u' ');
        if (algo) {
            const CTablaJugadoresRed* t = GetTabla();
            const CTablaJugadoresRed::CJugador* j =
                t && m_sesion ? t->GetJugadorPorId(m_sesion->GetJugadorLocal()) : nullptr;
            std::u16string linea = j ? j->nombre.substr(0, 15) : std::u16string();
            linea.push_back(u':');
            linea.push_back(u' ');
            linea += m_textoChat;
            SendChat(linea, m_soloEquipoChat);
        }
        m_soloEquipoChat = false;
        CierraChat();
        break;
    }
    case 27:
        CierraChat();
        break;
    default:
        break;
    }
    return true;
}
