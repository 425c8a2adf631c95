// The orders a player unit carries out on its inventory at once, without a user action: handing an
// object over, placing, dropping, splitting, making a magazine, cycling a uniform, healing from the
// inventory, the exchange window and the being-examined marks.
#pragma once

#include <cstdint>

class CBicho;
class ComporUsuario;
struct COrdenBicho;

// Carries out the order when its verb is one of the inventory's: 0 when it was carried out, 1 when
// the verb is not one of them or nothing could be done.
int32_t RunVerboInventario(ComporUsuario& compor, const COrdenBicho& orden);

// One tick of wear of the suit the unit wears, when it is a snow suit or a uniform that wears out: a
// unit of the stack goes each time the wear left falls below what the remaining units hold, and the
// suit worn through is taken off, leaves the inventory and the world. True when it wore through.
bool GastaTraje(ComporUsuario& compor, CBicho* unidad, CBicho* traje);
