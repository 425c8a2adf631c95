// What a video's own header says about its pictures, read with our own code: how many frames it holds
// and their size, without the media libraries. A clip in the world needs its length from the first tick,
// on every machine alike, long before (or without) any of its frames being decoded.
#pragma once

#include "Plataforma/Video/FuenteVideo.h"

#include <cstdint>

namespace plat {

struct CCabeceraVideo {
    int32_t ancho = 0, alto = 0;
    uint32_t numFotogramas = 0;
    int32_t fpsNumerador = 25, fpsDenominador = 1;
};

// The game's own video container ("BIK" and its revision letter) gives its frame count in the header;
// a "YUV4MPEG2" stream is walked frame header by frame header, and a frame cut short by the end of the
// data does not count. 0 with `cabecera` filled; 1 (traced) for another format, a damaged header, a
// picture side outside 1..4096 or no frames. The source is left at an unspecified position.
int LeeCabeceraVideo(IFuenteVideo& fuente, CCabeceraVideo& cabecera);

} // namespace plat
