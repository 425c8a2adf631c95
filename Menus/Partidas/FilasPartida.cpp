// The saved-game windows' rows and the rule of a slot's name.
#include "Menus/Partidas/FilasPartida.h"

#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"

namespace {
// Decides which names a saved game may take and draws the text rows of the save and load lists,
// dimming the load rows that are disabled.
constexpr uint32_t kColorFila = 0xff9e8f7a;
constexpr uint32_t kColorFilaInactiva = 0xff4b463c;
} // namespace

bool IsNombrePartidaValido(const std::u16string& nombre) {
    if (nombre.empty() || nombre.size() > size_t(kMaxNombrePartida)) return false;
    // Refuses a name made only of spaces; spaces around other characters are accepted.
    if (nombre.find_first_not_of(u' ') == std::u16string::npos) return false;
    for (char16_t c : nombre) {
        if (c < 0x20 || c == 0x7f) return false;
        if (std::u16string_view(u"/\\:*?\"<>|").find(c) != std::u16string_view::npos) return false;
    }
    return true;
}

void CItemRanuraGuardar::Draw(CSuperficieDibujo* superficie, int32_t x, int32_t y, bool, bool editado) {
    // A row being edited draws nothing here, so its stored text does not show under the text being
    // typed.
    if (!superficie || !m_fuente || editado) return;
    superficie->DrawTextoCentrado(m_fuente, x, y + m_fuente->GetAltoLinea(), kColorFila, m_texto.c_str(), 7);
}

void CItemPartidaGuardada::Draw(CSuperficieDibujo* superficie, int32_t x, int32_t y, bool, bool editado) {
    if (!superficie || !m_fuente || editado) return;
    // The text's y is one line height below the row's top.
    superficie->DrawTextoCentrado(m_fuente, x, y + m_fuente->GetAltoLinea(),
                                  m_bDesactivado ? kColorFilaInactiva : kColorFila, m_texto.c_str(), 7);
}
