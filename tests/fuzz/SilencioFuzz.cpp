// Linked into every fuzz target: the trace channel is silenced before the first input. A run reads
// millions of inputs, and the lines their refusals trace would fill the disk; a target that wants
// them sets its own capture. The lines are still formatted, so a bad format argument still shows.
#include "Plataforma/Traza.h"

namespace {

const bool g_silenciada = [] {
    plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
    return true;
}();

} // namespace
