// The scenario's light list: read from its description and kept with its saved state.
#include "Juego/Mundo/CDescripcionEscenario.h"

#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <new>

namespace {

// A saved list longer than this is corrupt: a scenario names its lights one by one.
constexpr uint32_t kMaxLuces = 1024;

} // namespace

void CDescripcionEscenario::LoadLuces(const CNodoEtiqueta* nodo) {
    m_luces.reset();
    if (!nodo || nodo->GetNumItems() <= 0) return;
    m_luces.reset(new (std::nothrow) CListaLuces);
    if (m_luces && m_luces->Load(nodo) != 0) {
        Error("LUCES mal formada: el escenario queda sin luces");
        m_luces.reset();
    }
}

int32_t CDescripcionEscenario::SerializeLuces(int32_t e, CFlujoGrabacion* f) {
    // A list that fails to read is dropped.
    auto Falla = [&](int32_t escribe) {
        if (!escribe) m_luces.reset();
        return 1;
    };
    uint32_t presente = m_luces ? 1 : 0;
    if (SerializeU32(e, &presente, f) != 0) return 1;
    if (!e) {
        // The description made its list again from the mission; a saved list it lacks starts empty.
        if (!presente) {
            m_luces.reset();
            return 0;
        }
        if (!m_luces) m_luces.reset(new (std::nothrow) CListaLuces);
        if (!m_luces) return 1;
    } else if (!presente) {
        return 0;
    }
    uint8_t hecha = m_luces->IsCargada() ? 1 : 0;
    if (SerializeU8(e, &hecha, f) != 0 || hecha > 1) return Falla(e);
    if (!e) m_luces->SetCargada(hecha != 0);
    if (!hecha) return 0;
    uint32_t n = m_luces->GetNumLuces();
    if (SerializeU32(e, &n, f) != 0 || n > kMaxLuces) return Falla(e);
    if (!e) m_luces->SetNumLuces(n);
    return m_luces->Serialize(e, f) != 0 ? Falla(e) : 0;
}
