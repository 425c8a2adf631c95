// What the network game draws over the running mission: its notices in centred boxes, the chat's
// newest lines while the chat window is closed, and the desync notice in the top-left corner (or, for
// the developer, that the machines are in step).
#include "Red/CPartidaRed.h"

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Mision/EstadoPaginasDebug.h"

#include <string>
#include <vector>

namespace {

constexpr uint32_t kNegro = 0xff000000, kGris = 0xff404040, kTexto = 0xffe7e7ce, kRojo = 0xffff0000, kVerde = 0xff00ff00;
constexpr int32_t kAltoLinea = 16, kAnchoCaracter = 8;

// The string-table text of an id, or the id itself when the tables do not have it.
std::string Texto(uint32_t id) {
    int error = 0;
    const char16_t* t = g_pTablaTextos ? g_pTablaTextos->GetTexto(id, &error) : nullptr;
    std::string r;
    if (t && !error)
        for (; *t && r.size() < 120; ++t)
            r.push_back(*t < 128 ? char(*t) : '?');
    if (r.empty() || r == " ")
        for (int k = 3; k >= 0; --k)
            r.push_back(char(id >> (8 * k)));
    return r;
}

void Caja(CSuperficieDibujo* s, int32_t x, int32_t y, int32_t ancho, int32_t alto) {
    s->FillRect({x, y, ancho, alto}, kNegro, 0);
    s->DrawMarco({x, y, ancho, alto}, kGris, 0);
}

// The notices in centred boxes, top first.
void Mensajes(CSuperficieDibujo* superficie, const std::vector<uint32_t>& avisos) {
    const CRectangulo& r = superficie->GetClip();
    int32_t y = r.y + r.alto / 2 - kAltoLinea;
    for (uint32_t id : avisos) {
        if (id == IdTexto("DESI")) continue;
        const std::string t = Texto(id);
        const int32_t ancho = int32_t(t.size()) * kAnchoCaracter + 50;
        const int32_t x = r.x + r.ancho / 2 - ancho / 2;
        Caja(superficie, x, y, ancho, kAltoLinea + 16);
        superficie->DrawTextoSistema(x + 25, y + 8, kTexto, kNegro, t.c_str());
        y += kAltoLinea + 20;
    }
}

} // namespace

void CPartidaRed::DrawLobby(CSuperficieDibujo* superficie) {
    if (superficie) Mensajes(superficie, GetAvisosLobby());
    if (m_framesConexionLobby > 0 && --m_framesConexionLobby == 0) Aviso("COLO", &m_avisoConexion, false);
    if (m_mensajeTemporal && m_framesTemporal-- <= 1) m_mensajeTemporal = false;
}

void CPartidaRed::Draw(CSuperficieDibujo* superficie) const {
    if (!superficie) return;
    const CRectangulo& r = superficie->GetClip();
    Mensajes(superficie, GetAvisos());
    if (m_avisoLinea && !m_ventanaChat && m_lineasChat > 0) {
        const int32_t x = r.x + 30, yc = r.y + r.alto - 5 * kAltoLinea;
        Caja(superficie, x, yc, 600, 3 * kAltoLinea);
        for (int32_t k = 0; k < 2; ++k)
            if (const CLineaChat* l = GetLineaChat(1 - k)) {
                std::string t;
                for (char16_t c : l->texto)
                    t.push_back(c < 128 ? char(c) : '?');
                superficie->DrawTextoSistema(x + 20, yc + 8 + k * kAltoLinea, l->color, kNegro, t.c_str());
            }
    }
    if (m_tecleando) {
        // The typing line and the newest lines above it.
        const int32_t x = r.x + 30, yc = r.y + r.alto - 7 * kAltoLinea;
        Caja(superficie, x, yc, 600, 5 * kAltoLinea);
        for (int32_t k = 0; k < 3; ++k)
            if (const CLineaChat* l = GetLineaChat(2 - k)) {
                std::string t;
                for (char16_t c : l->texto)
                    t.push_back(c < 128 ? char(c) : '?');
                superficie->DrawTextoSistema(x + 20, yc + 8 + k * kAltoLinea, l->color, kNegro, t.c_str());
            }
        std::string t = "> ";
        for (char16_t c : m_textoChat)
            t.push_back(c < 128 ? char(c) : '?');
        superficie->DrawTextoSistema(x + 20, yc + 8 + 3 * kAltoLinea, kTexto, kNegro, t.c_str());
    }
    if (m_desincronizado) {
        const std::string t = Texto(IdTexto("DESI"));
        superficie->FillRect({r.x, r.y, int32_t(t.size()) * kAnchoCaracter, kAltoLinea}, kNegro, 0);
        superficie->DrawTextoSistema(r.x, r.y, kRojo, kNegro, t.c_str());
    } else if (IsSincOk()) {
        superficie->DrawTextoSistema(r.x, r.y, kVerde, kNegro, "SINC OK");
    }
}

bool CPartidaRed::IsSincOk() const {
    return !m_desincronizado && m_usarCrc && GetEstadoPaginasDebug().IsDebugActivo();
}
