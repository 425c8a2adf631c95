// The media libraries behind the video decoder, loaded on the first video rather than at start-up: a run
// that plays none never maps them (they pull in every codec they were built with).
#pragma once

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/avstring.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace plat {

// Every entry point the decoder calls, as (library, name).
#define ZELMAR_FUNCIONES_AV(X)                                                                               \
    X(0, av_free)                                                                                            \
    X(0, av_freep)                                                                                           \
    X(0, av_malloc)                                                                                          \
    X(0, av_strdup)                                                                                          \
    X(0, av_match_list)                                                                                      \
    X(0, av_log_set_level)                                                                                   \
    X(0, av_log_set_callback)                                                                                \
    X(0, av_log_format_line)                                                                                 \
    X(0, av_frame_alloc)                                                                                     \
    X(0, av_frame_free)                                                                                      \
    X(1, sws_getCachedContext)                                                                               \
    X(1, sws_scale)                                                                                          \
    X(1, sws_freeContext)                                                                                    \
    X(2, av_packet_alloc)                                                                                    \
    X(2, av_packet_free)                                                                                     \
    X(2, av_packet_unref)                                                                                    \
    X(2, avcodec_alloc_context3)                                                                             \
    X(2, avcodec_free_context)                                                                               \
    X(2, avcodec_parameters_to_context)                                                                      \
    X(2, avcodec_open2)                                                                                      \
    X(2, avcodec_send_packet)                                                                                \
    X(2, avcodec_receive_frame)                                                                              \
    X(3, avformat_alloc_context)                                                                             \
    X(3, avformat_open_input)                                                                                \
    X(3, avformat_find_stream_info)                                                                          \
    X(3, avformat_close_input)                                                                               \
    X(3, av_find_best_stream)                                                                                \
    X(3, av_guess_frame_rate)                                                                                \
    X(3, av_read_frame)                                                                                      \
    X(3, avio_alloc_context)                                                                                 \
    X(3, avio_context_free)

struct CFuncionesAV {
#define ZELMAR_CAMPO_AV(biblioteca, nombre) decltype(&::nombre) nombre = nullptr;
    ZELMAR_FUNCIONES_AV(ZELMAR_CAMPO_AV)
#undef ZELMAR_CAMPO_AV
};

// Loads the four libraries (util, scale, codec, format, in that order) from the given names and fills
// `f`; false, with the reason on the trace channel and nothing kept loaded, when any library or entry
// point is missing.
bool CargaFuncionesAV(const char* const (&nombres)[4], CFuncionesAV& f);

// The installed libraries, whose names are fixed by the headers this program was built against; loaded
// once, on the first call. Null when they cannot be loaded.
const CFuncionesAV* GetFuncionesAV();

} // namespace plat
