// Backend choices read from the environment: headless video and sound, and a frame budget.
#pragma once

#include <cstdint>

namespace plat {

// ZELMAR_VIDEO=null: no window (the dummy video driver). Read on every call.
bool IsVideoNulo();
// ZELMAR_AUDIO=null: no sound output.
bool IsAudioNulo();
// ZELMAR_FRAMES=N: the frame loop ends after N frames as a quit request would; 0 when unset or
// not a positive number (which is reported on the trace channel).
uint32_t GetFotogramasLimite();

// ZELMAR_DEVICE=software|gl: the 3D device the player gets. Unset (CUALQUIERA): the GPU device when an
// OpenGL 3.3 context can be made on the window, the software device otherwise.
enum class DispositivoPedido { CUALQUIERA, SOFTWARE, GL };
DispositivoPedido GetDispositivoPedido();

} // namespace plat
