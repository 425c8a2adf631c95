// The entity's interaction masks A, B and C (set by a behaviour to offer actions) and its auxiliary
// flag word (0x4: takes no orders). The entity carries them: they start empty and go with it.
#pragma once

#include <cstdint>

class CBicho;

struct CMascarasBicho {
    uint32_t mascaras[3] = {};
    uint32_t auxiliar = 0;
};

// The entity's words, made empty on first use.
CMascarasBicho& GetMascarasBicho(const CBicho* bicho);
// The entity's words, or all zero when none were set.
CMascarasBicho FindMascarasBicho(const CBicho* bicho);
void ClearMascarasBicho(const CBicho* bicho);
// The interaction bits the player's tools match (4 a person, 5 examinable, 16 can be strangled ...): an
// object's behaviour keeps them in the entity's seventh flag word, a creature's behaviour loads them into
// mask A with each mode; the tools read both as one word.
uint32_t GetBitsInteraccion(const CBicho* bicho);
