// The nine selection groups the player stores and recalls with one key each. Recalling the group
// recalled last steps its cursor to the next member, on which the view centres. Members and cursors
// are weak references: a unit that leaves play leaves every group and cursor.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <array>
#include <cstdint>
#include <vector>

class CBicho;
class CFlujoGrabacion;

class CGruposBichos {
public:
    static constexpr int32_t NUM_GRUPOS = 9;

    // Empties every group, forgets the cursors and the current group; 0.
    int32_t Init();
    void Free();
    bool IsInicializado() const { return m_bInicializado != 0; }

    // Appends the unit to the group (a unit may be in several groups, or twice in one).
    void AddBicho(CBicho* bicho, int32_t grupo);
    void ClearGrupo(int32_t grupo);
    // Steps the group's cursor, makes the group current and answers its live members in order.
    std::vector<CBicho*> GetGrupo(int32_t grupo);
    // The same step, answering the first live member.
    CBicho* GetPrimerBicho(int32_t grupo);
    CBicho* GetCursor(int32_t grupo) const;
    // The live members without stepping anything.
    std::vector<CBicho*> GetMiembros(int32_t grupo) const;
    // Takes the unit out of every group; the entries removed.
    int32_t RemoveBicho(const CBicho* bicho);
    int32_t GetGrupoActual() const { return m_actual; }
    // Forgets the group recalled last, so the next recall does not step its cursor.
    void OlvidaGrupoActual() { m_actual = -1; }

    // The initialised byte; while set the current group, then per group the count and each member by
    // name. Cursors are not saved. Reading replaces the groups only when the whole record reads; 0.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    static bool IsValido(int32_t grupo) { return grupo >= 0 && grupo < NUM_GRUPOS; }
    void MueveCursor(int32_t grupo);

    uint8_t m_bInicializado = 0;
    int32_t m_actual = -1;
    std::array<std::vector<CRefBicho>, NUM_GRUPOS> m_grupos;
    std::array<CRefBicho, NUM_GRUPOS> m_cursores;
};
