// Video decoder backend over libavformat/libavcodec/libswscale, reading through our byte source.
#include "Plataforma/Video/DecodificadorVideo.h"

#include "Plataforma/Reloj.h"
#include "Plataforma/Video/BibliotecasAV.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <climits>
#include <cstring>
#include <mutex>
#include <vector>

namespace plat {

namespace {

// Valid once Open has loaded the libraries: every decoder object is made after that.
const CFuncionesAV& Av() {
    return *GetFuncionesAV();
}

// The library's own messages, its errors only, go to the trace channel with ours instead of the process's
// error output: a program that silences its trace (a fuzz run over millions of broken clips) silences
// them too.
void TrazaBiblioteca(void* contexto, int nivel, const char* formato, va_list argumentos) {
    if (nivel > AV_LOG_ERROR) return;
    char linea[512];
    int prefijo = 1;
    Av().av_log_format_line(contexto, nivel, formato, argumentos, linea, int(sizeof linea), &prefijo);
    size_t n = std::strlen(linea);
    while (n > 0 && (linea[n - 1] == '\n' || linea[n - 1] == '\r'))
        linea[--n] = 0;
    Traza("video: the media library says: %s", linea);
}

struct LiberaAV {
    void operator()(uint8_t* p) const { Av().av_free(p); }
};

constexpr int kTamBufferIO = 32768;
// Larger pictures are refused rather than trusted from a header.
constexpr int32_t kLadoMaximo = 4096;
// The scaler writes whole vector blocks: each line of its destination is rounded up to this, and the
// buffer ends with this much to spare, or an odd-sized frame writes past it.
constexpr int kAlineacionLinea = 64;
constexpr size_t kHolguraBuffer = 256;

// The formats the game's videos come in: its own video container with its codec, and uncompressed
// YUV4MPEG2 streams (test and demo clips). Anything else the media library knows stays closed.
constexpr const char* kContenedores = "bink,yuv4mpegpipe";
constexpr const char* kDecodificadores = "binkvideo,rawvideo";

int LeeFuente(void* opaco, uint8_t* buffer, int bytes) {
    int32_t r = static_cast<IFuenteVideo*>(opaco)->Read(buffer, bytes);
    if (r < 0) return AVERROR(EIO);
    if (r == 0) return AVERROR_EOF;
    return r;
}

int64_t BuscaFuente(void* opaco, int64_t posicion, int desde) {
    auto* fuente = static_cast<IFuenteVideo*>(opaco);
    desde &= ~AVSEEK_FORCE;
    int64_t origen;
    switch (desde) {
    case AVSEEK_SIZE:
        return fuente->GetSize();
    case SEEK_SET:
        origen = 0;
        break;
    case SEEK_CUR:
        origen = fuente->Tell();
        break;
    case SEEK_END:
        origen = fuente->GetSize();
        break;
    default:
        return AVERROR(EINVAL);
    }
    // The offset comes from the video's own bytes: one that overflows is as far outside as any other.
    int64_t destino;
    if (__builtin_add_overflow(origen, posicion, &destino) || fuente->Seek(destino) != 0)
        return AVERROR(EINVAL);
    return destino;
}

// A video never gets to open other files or addresses (playlists, references) on its own.
int NiegaApertura(AVFormatContext*, AVIOContext**, const char* url, int, AVDictionary**) {
    Traza("video: refused to open '%s', named inside the video", url ? url : "");
    return AVERROR(EPERM);
}

AVPixelFormat FormatoAV(int32_t formato) {
    switch (formato) {
    case FORMATO_VIDEO_R5G6B5:
        return AV_PIX_FMT_RGB565LE;
    case FORMATO_VIDEO_X8R8G8B8:
        return AV_PIX_FMT_BGR0; // bytes B, G, R, X: the little-endian 32-bit word XRGB
    default:
        return AV_PIX_FMT_NONE;
    }
}

int32_t BytesPorPixel(int32_t formato) {
    return formato == FORMATO_VIDEO_X8R8G8B8 ? 4 : 2;
}

} // namespace

struct CDecodificadorVideo::Impl {
    std::unique_ptr<IFuenteVideo> fuente;
    AVIOContext* io = nullptr;
    AVFormatContext* fmt = nullptr;
    AVCodecContext* cod = nullptr;
    AVFrame* cuadro = nullptr;
    AVPacket* paquete = nullptr;
    SwsContext* sws = nullptr;
    int indice = -1;

    int32_t ancho = 0, alto = 0;
    uint32_t numFotogramas = 0;
    uint32_t actual = 1;
    int32_t fpsNum = 25, fpsDen = 1;

    bool decodificado = false; // DoFrame already ran for the current frame
    bool conImagen = false;    // cuadro holds the current frame
    bool finLectura = false;
    bool vaciando = false;
    bool roto = false;         // the video could not be opened again after its last frame
    bool avisadoFallo = false; // one trace per video for undecodable frames

    std::unique_ptr<uint8_t, LiberaAV> rgb;
    size_t rgbTam = 0;
    int32_t rgbLinea = 0; // bytes from one line of rgb to the next
    int32_t rgbFormato = 0;

    int64_t periodo = 40000; // microseconds
    int64_t base = 0;
    int64_t mostrados = 0;
    bool pausado = false;
    int64_t inicioPausa = 0;

    ~Impl() { Libera(); }

    void CierraContexto() {
        Av().avcodec_free_context(&cod);
        if (fmt) Av().avformat_close_input(&fmt);
        if (io) {
            Av().av_freep(&io->buffer);
            Av().avio_context_free(&io);
        }
        indice = -1;
        finLectura = vaciando = false;
    }

    void Libera() {
        CierraContexto();
        Av().av_frame_free(&cuadro);
        Av().av_packet_free(&paquete);
        Av().sws_freeContext(sws);
        sws = nullptr;
        fuente.reset();
        rgb.reset();
        rgbTam = 0;
        rgbFormato = 0;
    }

    // Opens the container and the video decoder from the first byte of the source.
    int AbreContexto() {
        if (fuente->Seek(0) != 0) return 1;
        auto* buffer = static_cast<uint8_t*>(Av().av_malloc(kTamBufferIO));
        if (!buffer) return 1;
        io = Av().avio_alloc_context(buffer, kTamBufferIO, 0, fuente.get(), LeeFuente, nullptr, BuscaFuente);
        if (!io) {
            Av().av_free(buffer);
            return 1;
        }
        fmt = Av().avformat_alloc_context();
        if (!fmt) return 1;
        fmt->pb = io;
        fmt->flags |= AVFMT_FLAG_CUSTOM_IO;
        fmt->io_open = NiegaApertura;
        fmt->format_whitelist = Av().av_strdup(kContenedores);
        fmt->codec_whitelist = Av().av_strdup(kDecodificadores);
        if (!fmt->format_whitelist || !fmt->codec_whitelist) return 1;
        if (Av().avformat_open_input(&fmt, "", nullptr, nullptr) < 0) {
            Traza("video: the data is not a video format this program can read");
            return 1;
        }
        if (Av().avformat_find_stream_info(fmt, nullptr) < 0) {
            Traza("video: cannot read the video's streams");
            return 1;
        }
        const AVCodec* decodificador = nullptr;
        indice = Av().av_find_best_stream(fmt, AVMEDIA_TYPE_VIDEO, -1, -1, &decodificador, 0);
        if (indice < 0 || !decodificador) {
            Traza("video: no picture stream that can be decoded");
            return 1;
        }
        // Only the pictures are read: there is no sound output for videos.
        for (unsigned i = 0; i < fmt->nb_streams; ++i)
            if (int(i) != indice) fmt->streams[i]->discard = AVDISCARD_ALL;
        if (!Av().av_match_list(decodificador->name, kDecodificadores, ',')) {
            Traza("video: the picture stream needs decoder '%s', which videos do not use",
                  decodificador->name);
            return 1;
        }
        cod = Av().avcodec_alloc_context3(decodificador);
        if (!cod || Av().avcodec_parameters_to_context(cod, fmt->streams[indice]->codecpar) < 0) return 1;
        cod->codec_whitelist = Av().av_strdup(kDecodificadores);
        if (!cod->codec_whitelist) return 1;
        cod->thread_count = 1;
        if (Av().avcodec_open2(cod, decodificador, nullptr) < 0) {
            Traza("video: the decoder for '%s' does not start", decodificador->name);
            return 1;
        }
        return 0;
    }

    // For containers that do not say how many frames they hold: count the packets once.
    uint32_t CuentaFotogramas() {
        uint64_t n = 0;
        while (Av().av_read_frame(fmt, paquete) >= 0) {
            if (paquete->stream_index == indice) ++n;
            Av().av_packet_unref(paquete);
        }
        CierraContexto();
        if (AbreContexto() != 0) return 0;
        return static_cast<uint32_t>(std::min<uint64_t>(n, INT32_MAX));
    }

    // The stream ended before the frame count its header gave: the real count is what was seen.
    void FinAnticipado() {
        if (actual <= numFotogramas) numFotogramas = std::max<uint32_t>(actual - 1, 1);
    }

    int Decodifica() {
        for (;;) {
            int r = Av().avcodec_receive_frame(cod, cuadro);
            if (r == 0) return 0;
            if (r == AVERROR_EOF) {
                FinAnticipado();
                return 1;
            }
            if (r != AVERROR(EAGAIN)) return 1;
            if (finLectura) {
                if (vaciando) return 1;
                Av().avcodec_send_packet(cod, nullptr);
                vaciando = true;
                continue;
            }
            if (Av().av_read_frame(fmt, paquete) < 0) {
                finLectura = true;
                continue;
            }
            if (paquete->stream_index != indice) {
                Av().av_packet_unref(paquete);
                continue;
            }
            r = Av().avcodec_send_packet(cod, paquete);
            Av().av_packet_unref(paquete);
            if (r < 0 && r != AVERROR(EAGAIN)) return 1;
        }
    }

    int Convierte(int32_t formato) {
        if (rgbFormato == formato) return 0;
        AVPixelFormat destino = FormatoAV(formato);
        if (destino == AV_PIX_FMT_NONE || cuadro->width <= 0 || cuadro->height <= 0) return 1;
        sws = Av().sws_getCachedContext(sws, cuadro->width, cuadro->height, AVPixelFormat(cuadro->format),
                                        ancho, alto, destino, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws) return 1;
        const int linea = FFALIGN(ancho * BytesPorPixel(formato), kAlineacionLinea);
        const size_t tam = size_t(linea) * size_t(alto) + kHolguraBuffer;
        if (tam > rgbTam) {
            rgb.reset(static_cast<uint8_t*>(Av().av_malloc(tam)));
            rgbTam = rgb ? tam : 0;
            if (!rgb) return 1;
        }
        rgbLinea = linea;
        uint8_t* planos[4] = {rgb.get(), nullptr, nullptr, nullptr};
        int lineas[4] = {linea, 0, 0, 0};
        if (Av().sws_scale(sws, cuadro->data, cuadro->linesize, 0, cuadro->height, planos, lineas) != alto)
            return 1;
        rgbFormato = formato;
        return 0;
    }
};

CDecodificadorVideo::CDecodificadorVideo() = default;
CDecodificadorVideo::~CDecodificadorVideo() = default;

int CDecodificadorVideo::Open(std::unique_ptr<IFuenteVideo> fuente, const CParamsVideo& params) {
    Close();
    if (!GetFuncionesAV()) {
        Traza("video: cannot open videos without the media libraries");
        return 1;
    }
    // The library's own chatter stays quiet; its errors reach the trace channel.
    static std::once_flag s_log;
    std::call_once(s_log, [] {
        Av().av_log_set_level(AV_LOG_ERROR);
        Av().av_log_set_callback(TrazaBiblioteca);
    });
    if (!fuente) return 1;
    auto p = std::make_unique<Impl>();
    p->fuente = std::move(fuente);
    p->cuadro = Av().av_frame_alloc();
    p->paquete = Av().av_packet_alloc();
    if (!p->cuadro || !p->paquete || p->AbreContexto() != 0) return 1;

    p->ancho = p->cod->width;
    p->alto = p->cod->height;
    if (p->ancho <= 0 || p->alto <= 0 || p->ancho > kLadoMaximo || p->alto > kLadoMaximo) {
        Traza("video: picture size %d x %d is not supported", p->ancho, p->alto);
        return 1;
    }

    AVStream* st = p->fmt->streams[p->indice];
    if (params.fpsNumerador > 0 && params.fpsDenominador > 0) {
        p->fpsNum = params.fpsNumerador;
        p->fpsDen = params.fpsDenominador;
    } else {
        AVRational r = Av().av_guess_frame_rate(p->fmt, st, nullptr);
        if (r.num > 0 && r.den > 0) {
            p->fpsNum = r.num;
            p->fpsDen = r.den;
        }
    }
    // Between 1000 frames a second and one frame in ten seconds, whatever the header says.
    p->periodo = std::clamp<int64_t>(int64_t(1000000) * p->fpsDen / p->fpsNum, 1000, 10000000);

    if (st->nb_frames > 0)
        p->numFotogramas = static_cast<uint32_t>(std::min<int64_t>(st->nb_frames, INT32_MAX));
    else
        p->numFotogramas = p->CuentaFotogramas();
    if (p->numFotogramas == 0 || !p->cod) {
        Traza("video: the video holds no frames");
        return 1;
    }
    if (params.sonido) Traza("video: no sound output for videos, playing without sound");

    p->base = GetContador();
    m_p = std::move(p);
    return 0;
}

void CDecodificadorVideo::Close() {
    m_p.reset();
}
bool CDecodificadorVideo::IsAbierto() const {
    return m_p != nullptr;
}
int32_t CDecodificadorVideo::GetAncho() const {
    return m_p ? m_p->ancho : 0;
}
int32_t CDecodificadorVideo::GetAlto() const {
    return m_p ? m_p->alto : 0;
}
uint32_t CDecodificadorVideo::GetNumFotogramas() const {
    return m_p ? m_p->numFotogramas : 0;
}
uint32_t CDecodificadorVideo::GetFotogramaActual() const {
    return m_p ? m_p->actual : 0;
}
bool CDecodificadorVideo::IsPausado() const {
    return m_p && m_p->pausado;
}

void CDecodificadorVideo::GetFotogramasPorSegundo(int32_t& numerador, int32_t& denominador) const {
    numerador = m_p ? m_p->fpsNum : 0;
    denominador = m_p ? m_p->fpsDen : 1;
}

bool CDecodificadorVideo::Wait() {
    if (!m_p) return false;
    if (m_p->pausado) return true;
    const int64_t ahora = GetContador();
    const int64_t toca = m_p->base + m_p->mostrados * m_p->periodo;
    if (ahora < toca) return true;
    // Fallen more than a frame behind (a stalled caller): go on from now rather than rush.
    if (ahora - toca > m_p->periodo) m_p->base = ahora - m_p->mostrados * m_p->periodo;
    return false;
}

int64_t CDecodificadorVideo::GetEspera() const {
    if (!m_p) return 0;
    if (m_p->pausado) return m_p->periodo;
    const int64_t falta = m_p->base + m_p->mostrados * m_p->periodo - GetContador();
    return falta > 0 ? falta : 0;
}

int CDecodificadorVideo::DoFrame() {
    if (!m_p) return 1;
    Impl& p = *m_p;
    if (p.decodificado) return p.conImagen ? 0 : 1;
    p.decodificado = true;
    p.conImagen = false;
    if (p.roto) return 1;
    if (p.Decodifica() != 0) {
        if (!p.avisadoFallo) Traza("video: frame %u cannot be decoded", p.actual);
        p.avisadoFallo = true;
        return 1;
    }
    p.conImagen = true;
    p.rgbFormato = 0;
    return 0;
}

int CDecodificadorVideo::CopyToBuffer(void* destino, int32_t pitch, int32_t ancho, int32_t alto, int32_t x,
                                      int32_t y, uint32_t flags) {
    if (!m_p || !m_p->conImagen || !destino || ancho < 0 || alto < 0) return 1;
    Impl& p = *m_p;
    const int32_t formato = static_cast<int32_t>(flags & MASCARA_FORMATO_VIDEO);
    if (FormatoAV(formato) == AV_PIX_FMT_NONE) {
        Traza("video: copy format %d is not supported", formato);
        return 1;
    }
    const int32_t bpp = BytesPorPixel(formato);
    if (int64_t(pitch) < int64_t(ancho) * bpp) return 1;
    if (p.Convierte(formato) != 0) return 1;

    // Cut the frame's rectangle to the buffer.
    const int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
    const int64_t x1 = std::min<int64_t>(int64_t(x) + p.ancho, ancho);
    const int64_t y1 = std::min<int64_t>(int64_t(y) + p.alto, alto);
    if (x1 <= x0 || y1 <= y0) return 0;
    const size_t lineaOrigen = size_t(p.rgbLinea);
    const size_t bytes = size_t(x1 - x0) * bpp;
    auto* d = static_cast<uint8_t*>(destino);
    for (int64_t fila = y0; fila < y1; ++fila) {
        const uint8_t* o = p.rgb.get() + size_t(fila - y) * lineaOrigen + size_t(x0 - x) * bpp;
        memcpy(d + size_t(fila) * size_t(pitch) + size_t(x0) * bpp, o, bytes);
    }
    return 0;
}

void CDecodificadorVideo::NextFrame() {
    if (!m_p) return;
    Impl& p = *m_p;
    if (!p.decodificado) DoFrame(); // a skipped frame is still decoded: later frames build on it
    p.decodificado = p.conImagen = false;
    ++p.mostrados;
    if (++p.actual <= p.numFotogramas) return;
    p.actual = 1;
    if (p.roto) return;
    p.CierraContexto();
    if (p.AbreContexto() != 0) {
        Traza("video: cannot start the video again from its first frame");
        p.roto = true;
    }
}

void CDecodificadorVideo::Pause(bool pausa) {
    if (!m_p || m_p->pausado == pausa) return;
    const int64_t ahora = GetContador();
    if (pausa)
        m_p->inicioPausa = ahora;
    else
        m_p->base += ahora - m_p->inicioPausa;
    m_p->pausado = pausa;
}

} // namespace plat
