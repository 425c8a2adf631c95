// The statistics overlay's layout, its pictures and its closing key.
#include "Interfaz/ControlTerminal/CPanelInfoMultiplayer.h"

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Interfaz/ControlTerminal/CVentanaTerminal.h"
#include "Interfaz/Mando/AccionesMapeadas.h"

#include <algorithm>
#include <cstdio>

namespace {

// Turns a plain description of a network game into lists of boxes, texts and bars, then paints
// those lists on a surface. Compone is static, so its result depends on its argument alone; Draw
// runs it afresh on each call and adds the text lookup, colour conversion and picture access. Init
// has to succeed before Draw paints anything, because the flag it sets is the panel's one piece of
// state.
constexpr uint32_t kColoresEquipo[4] = {0xffe38181u, 0xff5ed65eu, 0xff9ab4e7u, 0xffc8c832u};

struct CMedidas {
    int32_t f;     // 1 with a Unicode font set
    int32_t paso;  // row pitch
    int32_t alzado; // how far centred texts are lifted
};

// The layout multiplies its 10-pixel shifts by f, so they vanish without a Unicode font.
CMedidas Medidas(bool unicode) {
    return unicode ? CMedidas{1, 18, 13} : CMedidas{0, 15, 2};
}

// A 32-bit value takes at most 11 characters and the terminator, so 16 are enough for the formats
// used here. The width is a minimum: "%02d" gives "07" for 7 and "123" for 123.
std::string Numero(const char* formato, int32_t v) {
    char t[16];
    std::snprintf(t, sizeof(t), formato, v);
    return t;
}

} // namespace

uint32_t CPanelInfoMultiplayer::GetColorEquipo(int32_t equipo) {
    // Teams count from 1 and the table from 0; a number outside 1..4 gets the grey of plain text
    // instead of reading past the table.
    return equipo >= 1 && equipo <= 4 ? kColoresEquipo[equipo - 1] : GRIS_TEXTO;
}

CPanelInfoMultiplayer::CComposicion CPanelInfoMultiplayer::Compone(const CPartida& p) {
    const CMedidas m = Medidas(p.unicode);
    CComposicion c;
    auto texto = [&c](int32_t x, int32_t y, std::string id, std::string valor = "", uint32_t color = GRIS_TEXTO,
                      bool centrado = false) {
        CTexto t;
        t.x = x;
        t.y = y;
        t.id = std::move(id);
        t.valor = std::move(valor);
        t.color = color;
        t.centrado = centrado;
        c.textos.push_back(std::move(t));
        // Lets the caller set a further field on the text just added. The pointer holds until the
        // next push_back, which may move the storage, so it must not be kept.
        return &c.textos.back();
    };
    // Row 2 lands at 120 + 2 * 15 = 150, or at 130 + 2 * 18 = 166 with a Unicode font.
    auto linea = [&](int32_t k) { return 120 + 10 * m.f + k * m.paso; };
    c.cajas.push_back({50, 50, 700, 500, true});
    c.cajas.push_back({90 - 10 * m.f, 87, 600, 20, false});
    texto(100, 100 + 10 * m.f, "OBJC");

    // The objectives, by game type and sub-mode.
    if (p.tipo == 0 && p.subModo == 0) {
        texto(150, linea(0), "OBP1");
        texto(150, linea(1), "OBP2");
        texto(150, linea(2), "OBP3", std::to_string(p.valor27));
    } else if (p.tipo == 0 && p.subModo >= 2 && p.subModo <= 6) {
        static const char* const ids[] = {"FPKA", "FP5D", "FPXD", "FPVD", "FPVD"};
        // Sub-modes 2..6 become entries 0..4. The last two share one text, and the flag makes Draw
        // change its "15" to "30" for sub-mode 6.
        texto(150, linea(0), ids[p.subModo - 2])->quinceATreinta = p.subModo == 6;
    } else if (p.tipo == 1 && p.subModo == 1) {
        texto(150, linea(0), "OBP4");
        texto(150, linea(1), "OBP5");
        texto(150, linea(2), "OBP6");
        texto(150, linea(3), "OBP7", std::to_string(p.valor28));
    } else if (p.tipo == 1 && p.subModo >= 3 && p.subModo <= 6) {
        static const char* const ids[] = {"FP5C", "FPXC", "FPVC", "FPYC"};
        texto(150, linea(0), ids[p.subModo - 3]);
    }

    // Picks the limit that counts as a full bar: sub-mode 1 takes the second, sub-mode 0 the
    // first, and the others take the second just in type 1.
    const bool segundoLimite = p.subModo == 1 || (p.subModo != 0 && p.tipo == 1);
    const int32_t escala = p.limites[segundoLimite ? 1 : 0];
    auto porcentaje = [&](const int32_t contadores[2]) {
        // Selector 1 measures the first counter and selector 0 the second; another value leaves
        // the bar empty. With a limit of 20, a count of 7 gives 35, and counts past the limit stop
        // at 100.
        const int32_t v = p.selectorBarra == 1 ? contadores[0] : p.selectorBarra == 0 ? contadores[1] : 0;
        // A scale of 0 or less fills nothing rather than dividing by it.
        return escala > 0 ? std::clamp(v * 100 / escala, 0, 100) : 0;
    };
    auto cabecera = [&](int32_t y, const char* primero) {
        c.cajas.push_back({90 - 10 * m.f, y - 13, 600, 20, false});
        texto(100, y + 10 * m.f, primero);
        texto(350, y + 10 * m.f - m.alzado, "INMB", "", GRIS_TEXTO, true);
        texto(450, y + 10 * m.f - m.alzado, "INMP", "", GRIS_TEXTO, true);
    };
    auto fila = [&](int32_t y, int32_t equipo, std::string id, std::string nombre, const int32_t cont[2]) {
        const uint32_t color = GetColorEquipo(equipo);
        texto(150, y, std::move(id), std::move(nombre), color);
        texto(350, y - m.alzado, "", Numero("%02d", cont[0]), color, true);
        texto(450, y - m.alzado, "", Numero("%03d", cont[1]), color, true);
        c.barras.push_back({500, y - (m.f ? 22 : 10), equipo, porcentaje(cont)});
    };

    // The first table: the teams, or every player in use by his slot.
    cabecera(200, "INME");
    if (p.equipos) {
        for (int32_t r = 0; r < 2; ++r) {
            int32_t suma[2] = {};
            // A player whose side is neither 0 nor 1 adds to no team row, though the second table
            // still lists him.
            for (const CJugador& j : p.jugadores)
                if (j.enUso && j.bando == r) {
                    suma[0] += j.contadores[0];
                    suma[1] += j.contadores[1];
                }
            fila(220 + 10 * m.f + r * m.paso, r + 1, "INMT", std::to_string(r + 1), suma);
        }
        // The second table: every player in use, in his team's colour.
        cabecera(300, "INMA");
        for (int32_t s = 0; s < MAX_JUGADORES; ++s) {
            const CJugador& j = p.jugadores[size_t(s)];
            // The row follows the slot, not a running count, so a free slot leaves a gap. Slot 11
            // lands at 320 + 165 = 485, or 330 + 198 = 528 with a Unicode font, both above the
            // box's lower edge at 550.
            if (j.enUso) fila(320 + 10 * m.f + s * m.paso, j.bando + 1, "", j.nombre, j.contadores);
        }
    } else {
        for (int32_t s = 0; s < MAX_JUGADORES; ++s) {
            const CJugador& j = p.jugadores[size_t(s)];
            if (j.enUso) fila(220 + 10 * m.f + s * m.paso, j.bando + 1, "", j.nombre, j.contadores);
        }
    }
    return c;
}

int32_t CPanelInfoMultiplayer::Init() {
    Free();
    // Success is judged by asking for one of the pictures afterwards; if it is not found, the flag
    // stays false and Draw returns at once.
    CVentanaTerminal::LoadLibreria("INFOMULTIPLAYER.GRL");
    // Without its pictures the mission runs without the panel.
    if (!CVentanaTerminal::GetImagen("FondoBarraEquipo1")) return 1;
    m_bInicializada = true;
    return 0;
}

void CPanelInfoMultiplayer::Free() {
    // The pictures belong to the mission's terminal cache, which lets them go with the mission.
    m_bInicializada = false;
}

bool CPanelInfoMultiplayer::OnInput(const CEventoEntrada& evento, const IAccionesMapeadas* acciones) const {
    return acciones && evento.codigo == EV_ACCION && acciones->IsAccionEnEvento(evento, ACCION_ESTADISTICAS);
}

void CPanelInfoMultiplayer::Draw(CSuperficieDibujo& s, const CPartida& p,
                                 const std::function<std::u16string(const char*)>& textos) const {
    if (!m_bInicializada) return;
    const CComposicion c = Compone(p);
    // Boxes are painted first so that texts and bars land on top of them.
    for (const CCaja& k : c.cajas) {
        const CRectangulo r{k.x, k.y, k.ancho, k.alto};
        s.FillRect(r, ColorTerminal(0xff000000u), k.contorno ? MODO_ALFA : MODO_NORMAL);
        if (k.contorno) s.DrawMarco(r, ColorTerminal(0xff969696u), MODO_NORMAL);
    }
    for (const CTexto& t : c.textos) {
        std::string texto;
        if (!t.id.empty()) {
            const std::u16string u = textos ? textos(t.id.c_str()) : std::u16string(t.id.begin(), t.id.end());
            for (char16_t ch : u)
                texto.push_back(ch < 128 ? char(ch) : '?');
        }
        // Runs before the value is appended, so a "15" inside a number or name stays as it is.
        if (t.quinceATreinta)
            for (size_t i = texto.find("15"); i != std::string::npos; i = texto.find("15", i + 2))
                texto.replace(i, 2, "30");
        if (!t.valor.empty()) texto += (texto.empty() ? "" : " ") + t.valor;
        // Half the width is taken as 4 pixels a character: "007" centred on 350 starts at 338.
        const int32_t x = t.centrado ? t.x - int32_t(texto.size()) * 4 : t.x;
        s.DrawTextoSistema(x, t.y, ColorTerminal(t.color), ColorTerminal(0xff000000u), texto.c_str());
    }
    for (const CBarra& b : c.barras) {
        char fondo[32], relleno[32];
        std::snprintf(fondo, sizeof(fondo), "FondoBarraEquipo%d", b.equipo);
        std::snprintf(relleno, sizeof(relleno), "BarraEquipo%d", b.equipo);
        const CImagen* f = CVentanaTerminal::GetImagen(fondo);
        const CImagen* r = CVentanaTerminal::GetImagen(relleno);
        // The picture supplies just the frame's size; without one for this team number, no frame
        // is drawn.
        if (f) s.DrawMarco(CRectangulo{b.x, b.y, int32_t(f->m_ancho), int32_t(f->m_alto)},
                           ColorTerminal(GetColorEquipo(b.equipo)), MODO_NORMAL);
        // The fill starts 3 pixels inside the frame and is cut to whole pixels: a 150-pixel
        // picture at 35 percent gives 52.
        if (r && b.porcentaje > 0)
            s.FillRect(CRectangulo{b.x + 3, b.y + 3, int32_t(r->m_ancho) * b.porcentaje / 100, int32_t(r->m_alto)},
                       ColorTerminal(GetColorEquipo(b.equipo)), MODO_NORMAL);
    }
}
