// The polled-key list: bit i + 1 of the mask belongs to the i-th key.
#include "Main/Entrada/CEstadoTeclas.h"

#include "Plataforma/Mensajes.h"

namespace {
using namespace plat;
// The order fixes the mask: VK_UP is bit 1, VK_TAB bit 19, and bit 0 belongs to no key. Reordering
// the list changes the meaning of masks passed through GetMascara and SetMascara.
constexpr int kTeclas[19] = {VK_UP,     VK_DOWN,   VK_LEFT,     VK_RIGHT,    VK_CONTROL, VK_SHIFT, VK_MENU,
                             VK_SPACE,  VK_ADD,    VK_SUBTRACT, VK_MULTIPLY, VK_DIVIDE,  VK_HOME,  VK_END,
                             VK_F1 + 4, VK_F1 + 5, VK_F1 + 6,   VK_RETURN,   VK_TAB};
} // namespace

int CEstadoTeclas::GetTecla(int i) {
    return i >= 0 && i < 19 ? kTeclas[i] : 0;
}

int CEstadoTeclas::GetIndice(int vk) {
    for (int i = 0; i < 19; ++i)
        if (kTeclas[i] == vk) return i;
    return -1;
}

// VK_LEFT has index 2, so it sets or clears 1 << 3, which is 8.
void CEstadoTeclas::SetTecla(int vk, bool pulsada) {
    int i = GetIndice(vk);
    if (i < 0) return;
    if (pulsada)
        m_mascara |= 1u << (i + 1);
    else
        m_mascara &= ~(1u << (i + 1));
}

// A key outside the list reads as not held.
bool CEstadoTeclas::IsTecla(int vk) const {
    int i = GetIndice(vk);
    return i >= 0 && (m_mascara & (1u << (i + 1))) != 0;
}
