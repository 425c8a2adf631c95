// The selection groups.
#include "Interfaz/Mando/CGruposBichos.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"

#include <algorithm>

namespace {

// A group never holds more members than the interface can select at once, plus slack for units
// stored into several groups; a saved count beyond it is a corrupt save.
constexpr int32_t kMaxMiembros = 256;

} // namespace

int32_t CGruposBichos::Init() {
    Free();
    m_actual = -1;
    m_bInicializado = 1;
    return 0;
}

void CGruposBichos::Free() {
    for (auto& g : m_grupos)
        g.clear();
    for (auto& c : m_cursores)
        c.Clear();
    m_actual = -1;
    m_bInicializado = 0;
}

void CGruposBichos::AddBicho(CBicho* bicho, int32_t grupo) {
    if (!bicho || !IsValido(grupo)) return;
    m_grupos[size_t(grupo)].emplace_back();
    m_grupos[size_t(grupo)].back().Set(bicho);
}

void CGruposBichos::ClearGrupo(int32_t grupo) {
    if (IsValido(grupo)) m_grupos[size_t(grupo)].clear();
}

std::vector<CBicho*> CGruposBichos::GetMiembros(int32_t grupo) const {
    std::vector<CBicho*> r;
    if (!IsValido(grupo)) return r;
    for (const CRefBicho& m : m_grupos[size_t(grupo)])
        if (m.Get()) r.push_back(m.Get());
    return r;
}

void CGruposBichos::MueveCursor(int32_t grupo) {
    const std::vector<CBicho*> miembros = GetMiembros(grupo);
    CRefBicho& cursor = m_cursores[size_t(grupo)];
    CBicho* actual = cursor.Get();
    if (grupo == m_actual && actual) {
        auto it = std::find(miembros.begin(), miembros.end(), actual);
        // Past the last member, or a cursor no longer in the group: back to the first.
        cursor.Set(it == miembros.end() || it + 1 == miembros.end()
                       ? (miembros.empty() ? nullptr : miembros[0])
                       : *(it + 1));
    } else if (!actual) {
        cursor.Set(miembros.empty() ? nullptr : miembros[0]);
    }
    m_actual = grupo;
}

std::vector<CBicho*> CGruposBichos::GetGrupo(int32_t grupo) {
    if (!IsValido(grupo)) return {};
    MueveCursor(grupo);
    return GetMiembros(grupo);
}

CBicho* CGruposBichos::GetPrimerBicho(int32_t grupo) {
    const std::vector<CBicho*> miembros = GetGrupo(grupo);
    return miembros.empty() ? nullptr : miembros[0];
}

CBicho* CGruposBichos::GetCursor(int32_t grupo) const {
    return IsValido(grupo) ? m_cursores[size_t(grupo)].Get() : nullptr;
}

int32_t CGruposBichos::RemoveBicho(const CBicho* bicho) {
    if (!bicho) return 0;
    int32_t quitadas = 0;
    // Every entry goes: a unit stored twice in a group would otherwise come back on the next recall.
    for (auto& g : m_grupos) {
        const size_t antes = g.size();
        g.erase(std::remove_if(g.begin(), g.end(), [bicho](const CRefBicho& r) { return r.Get() == bicho; }),
                g.end());
        quitadas += int32_t(antes - g.size());
    }
    // A cursor never names a unit that left its group.
    for (size_t i = 0; i < m_cursores.size(); ++i)
        if (m_cursores[i].Get() == bicho) m_cursores[i].Clear();
    return quitadas;
}

int32_t CGruposBichos::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    uint8_t inicializado = m_bInicializado;
    if (SerializeU8(bEscribe, &inicializado, flujo) != 0) return 1;
    if (!inicializado) {
        if (!bEscribe) Free();
        return 0;
    }
    int32_t actual = m_actual;
    if (SerializeI32(bEscribe, &actual, flujo) != 0) return 1;
    std::array<std::vector<CBicho*>, NUM_GRUPOS> leidos;
    for (int32_t g = 0; g < NUM_GRUPOS; ++g) {
        std::vector<CBicho*> miembros = bEscribe ? GetMiembros(g) : std::vector<CBicho*>{};
        int32_t n = int32_t(miembros.size());
        if (SerializeI32(bEscribe, &n, flujo) != 0) return 1;
        if (!bEscribe && (n < 0 || n > kMaxMiembros)) return 1;
        miembros.resize(size_t(n));
        for (CBicho*& b : miembros)
            if (SerializeRefBicho(bEscribe, &b, flujo) != 0) return 1;
        leidos[size_t(g)] = std::move(miembros);
    }
    if (bEscribe) return 0;
    if (actual < -1 || actual >= NUM_GRUPOS) return 1;
    Init();
    m_actual = actual;
    for (int32_t g = 0; g < NUM_GRUPOS; ++g)
        for (CBicho* b : leidos[size_t(g)])
            AddBicho(b, g);
    return 0;
}
