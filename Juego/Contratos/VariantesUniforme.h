// A uniform's list of variants (object kinds, an empty slot holding CDatosTrajeMapa::VARIANTE_VACIA):
// cycling it, tearing one variant off as the split-off part, and taking in another uniform's.
#pragma once

#include <cstdint>

struct CDatosTrajeMapa;

// The variants before the first empty slot move one place forward, the first going last.
void RotaVariantesUniforme(CDatosTrajeMapa* traje);
// After a rotation the last variant is taken out and returned; VARIANTE_VACIA when none is held.
int32_t SeparaVarianteUniforme(CDatosTrajeMapa* traje);
// Appends the other's variants up to its first empty slot while the list has room; the number of
// variants the other offered.
int32_t AnadeVariantesUniforme(CDatosTrajeMapa* traje, const CDatosTrajeMapa* otro);
