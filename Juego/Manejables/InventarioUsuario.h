// The orders a player unit carries out on its inventory at once, without a user action: handing an
// object over, placing, dropping, splitting, making a magazine, cycling a uniform, healing from the
// inventory, the exchange window and the being-examined marks.
#pragma once

#include <cstdint>

class ComporUsuario;
struct COrdenBicho;

// Carries out the order when its verb is one of the inventory's: 0 when it was carried out, 1 when
// the verb is not one of them or nothing could be done.
int32_t RunVerboInventario(ComporUsuario& compor, const COrdenBicho& orden);
