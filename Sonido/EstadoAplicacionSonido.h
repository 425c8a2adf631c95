// What the sound managers ask of the application: whether the first start's frame-time
// measurement runs, during which no sound may start.
#pragma once

bool IsMedicionFotogramaEnCurso();
