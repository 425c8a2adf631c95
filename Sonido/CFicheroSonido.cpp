// Reading of WAV and OGC sound files.
#include "Sonido/CFicheroSonido.h"

#include "Plataforma/Traza.h"
#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/LittleEndian.h"

#include <vorbis/codec.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <strings.h>

namespace {

// Opens a WAV or OGC sound by name, fills in its format and hands out PCM bytes. Open picks the
// parser from the extension: OpenWav walks the chunks and leaves the file at the first data byte,
// while OpenVorbis reads a fixed header and sets up the decoder. Read then passes file bytes
// through or goes to Decodifica, which pulls pages through LeePagina. m_bFin marks the end of the
// compressed stream and is shared by reading, looping and restarting. For an OGC loop, Restart
// must put the stream back at its start before SeekLoopOgc skips to the loop point.
constexpr uint32_t TAM_LECTURA_OGG = 4096;
// Both parsers reject a rate of 0 or one above this, so a successful WAV or OGC open gives a rate
// from 1 to 192000.
constexpr uint32_t FRECUENCIA_MAXIMA = 192000;
// Larger sounds than this are not sounds of this game: refusing them keeps a bad header from
// asking for gigabytes.
constexpr uint32_t LONGITUD_MAXIMA = 256u << 20;

// Case-sensitive, so it relies on Open having put the name in upper case.
bool Contiene(const char* texto, const char* parte) {
    return std::strstr(texto, parte) != nullptr;
}

bool AcabaEn(const char* texto, const char* fin) {
    size_t n = std::strlen(texto), m = std::strlen(fin);
    return n >= m && strcasecmp(texto + n - m, fin) == 0;
}

} // namespace

// The library structs point at each other (vd at vi, vb at vd), so the state lives on the heap and
// must not be copied or moved. The three flags record which of os, vd and vb were initialised, so
// that FreeVorbis can clean up after a setup that stopped half way.
struct CFicheroSonido::EstadoVorbis {
    ogg_sync_state oy;
    ogg_stream_state os;
    ogg_page og;
    ogg_packet op;
    vorbis_info vi;
    vorbis_comment vc;
    vorbis_dsp_state vd;
    vorbis_block vb;
    bool flujo = false, dsp = false, bloque = false;
};

// The range tests come before the cast because converting an out-of-range float to an integer is
// undefined. For example 0.5 gives 16383.5 and so 16383, 1.0 gives 32767, and -1.5 is held at
// -32768.
int16_t CFicheroSonido::ConvierteMuestra(float v) {
    float x = v * 32767.0f;
    // Only NaN differs from itself; it becomes silence, since neither range test below would catch
    // it.
    if (!(x == x)) return 0;
    if (x >= 32767.0f) return 32767;
    if (x <= -32768.0f) return -32768;
    return int16_t(int32_t(x));
}

// A file already open is closed first, even if the new one then fails. The name is cut to fit
// m_nombre and put in upper case, and gets ".WAV" when it holds neither extension: "puerta" opens
// "PUERTA.WAV". A name that ends in neither extension still opens, as TIPO_OTRO with a default
// format, and Read returns its raw bytes. The caller's format is written only on success.
int CFicheroSonido::Open(const char* nombre, CFormatoSonido* formato) {
    Close();
    if (!nombre || !g_pGestorFicheros) return 1;
    size_t n = std::min<size_t>(std::strlen(nombre), sizeof(m_nombre) - 1);
    for (size_t i = 0; i < n; ++i)
        m_nombre[i] = char(std::toupper(uint8_t(nombre[i])));
    m_nombre[n] = 0;
    if (!Contiene(m_nombre, ".WAV") && !Contiene(m_nombre, ".OGC") && n + 4 < sizeof(m_nombre))
        std::strcat(m_nombre, ".WAV");
    m_pFichero = g_pGestorFicheros->Open(m_nombre, 0);
    if (!m_pFichero) return 1;
    m_tipo = AcabaEn(m_nombre, ".OGC") ? TIPO_OGC : AcabaEn(m_nombre, ".WAV") ? TIPO_WAV : TIPO_OTRO;
    m_formato = CFormatoSonido();
    int r = 0;
    if (m_tipo == TIPO_WAV) {
        r = OpenWav();
    } else if (m_tipo == TIPO_OGC) {
        // A new sound starts on its main file, so the first Restart may look for the companion
        // again.
        m_bFicheroBucle = false;
        r = OpenVorbis();
    }
    if (r != 0) {
        Close();
        return r;
    }
    if (formato) *formato = m_formato;
    return 0;
}

// Takes the format chunk as the first one after the 12-byte RIFF header, then skips chunks until
// "data". Every size is compared with the bytes left in the file before it is used to seek.
int CFicheroSonido::OpenWav() {
    CFichero* f = m_pFichero;
    const int32_t tamFichero = f->GetSize();
    uint8_t c[36];
    if (f->Read(c, 12) != 12 || f->Read(c, 8) != 8) {
        plat::Traza("Sound %s: truncated WAV header", m_nombre);
        return 2;
    }
    uint32_t tamFormato = le::Load32(c + 4);
    if (tamFormato < 16 || tamFormato > uint32_t(tamFichero - f->Tell()) || f->Read(c, 16) != 16) {
        plat::Traza("Sound %s: bad WAV format chunk", m_nombre);
        return 2;
    }
    m_formato.canales = le::Load16(c + 2);
    m_formato.frecuencia = le::Load32(c + 4);
    m_formato.bits = le::Load16(c + 14);
    if ((m_formato.bits != 8 && m_formato.bits != 16) || (m_formato.canales != 1 && m_formato.canales != 2) ||
        m_formato.frecuencia == 0 || m_formato.frecuencia > FRECUENCIA_MAXIMA) {
        plat::Traza("Sound %s: unsupported WAV format (%u Hz, %u bits, %u channels)", m_nombre,
                    m_formato.frecuencia, m_formato.bits, m_formato.canales);
        return 2;
    }
    // The format chunk may be longer than the 16 bytes used here; the extra ones are skipped.
    f->Seek(int32_t(tamFormato - 16), SEEK_DESDE_ACTUAL);
    // Chunks up to "data".
    for (;;) {
        if (f->Read(c, 8) != 8) {
            plat::Traza("Sound %s: WAV without a data chunk", m_nombre);
            return 2;
        }
        uint32_t tam = le::Load32(c + 4);
        uint32_t resto = uint32_t(tamFichero - f->Tell());
        if (std::memcmp(c, "data", 4) == 0) {
            // The pad byte of an odd size is not counted here, so a file that ends on its last
            // data byte is accepted.
            if (tam > resto) {
                plat::Traza("Sound %s: WAV data chunk runs past the end of the file", m_nombre);
                return 2;
            }
            m_inicioDatos = f->Tell();
            // Drops an incomplete last frame: with a block of 4 bytes, a chunk of 1003 gives a
            // length of 1000.
            m_formato.longitud = tam - tam % m_formato.GetBloque();
            f->Seek(int32_t(tam + (tam & 1)), SEEK_DESDE_ACTUAL);
            break;
        }
        // Chunks are padded to an even size, so one of 7 bytes takes 8. The sum is made in 64 bits
        // so that a size near the 32-bit limit cannot wrap and pass the test.
        if (uint64_t(tam) + (tam & 1) > resto) {
            plat::Traza("Sound %s: WAV chunk runs past the end of the file", m_nombre);
            return 2;
        }
        f->Seek(int32_t(tam + (tam & 1)), SEEK_DESDE_ACTUAL);
    }
    // A loop point only counts in a "smpl" chunk right after the data.
    if (f->Read(c, 8) == 8 && std::memcmp(c, "smpl", 4) == 0 && le::Load32(c + 4) >= 36 &&
        f->Read(c, 36) == 36 && le::Load32(c + 28) == 1) {
        uint8_t bucle[24];
        if (f->Read(bucle, 24) == 24) {
            uint32_t bloque = m_formato.GetBloque();
            uint32_t inicio = le::Load32(bucle + 8), fin = le::Load32(bucle + 12);
            uint32_t frames = m_formato.longitud / bloque;
            if (inicio <= fin && fin < frames) {
                // The loop end is the last frame played, so the sound is cut just after it. With
                // blocks of 4 bytes, 1000 frames and a loop of 100..899, the length becomes 3600
                // and inicioBucle 400.
                if (fin * bloque != m_formato.longitud - bloque) m_formato.longitud = (fin + 1) * bloque;
                m_formato.inicioBucle = int32_t(inicio * bloque);
            } else {
                plat::Traza("Sound %s: loop %u..%u outside its %u frames; played without a loop point",
                            m_nombre, inicio, fin, frames);
            }
        }
    }
    // The search for the loop moved the file position; Read expects it at the first data byte.
    f->Seek(m_inicioDatos, SEEK_DESDE_INICIO);
    return 0;
}

// The block goes before the decoder state and that before the info, because each refers to the
// next. The comment, info and sync structs need no flag: OpenVorbis initialises them as soon as
// the state exists.
void CFicheroSonido::FreeVorbis() {
    if (!m_pVorbis) return;
    EstadoVorbis* v = m_pVorbis;
    if (v->flujo) ogg_stream_clear(&v->os);
    if (v->bloque) vorbis_block_clear(&v->vb);
    if (v->dsp) vorbis_dsp_clear(&v->vd);
    vorbis_comment_clear(&v->vc);
    vorbis_info_clear(&v->vi);
    ogg_sync_clear(&v->oy);
    delete v;
    m_pVorbis = nullptr;
}

// Feeds the sync layer until a page comes out; false at the end of the file.
bool CFicheroSonido::LeePagina() {
    EstadoVorbis* v = m_pVorbis;
    for (;;) {
        int r = ogg_sync_pageout(&v->oy, &v->og);
        if (r == 1) return true;
        if (r < 0) continue; // bytes skipped to resynchronise
        char* b = ogg_sync_buffer(&v->oy, TAM_LECTURA_OGG);
        if (!b) return false;
        uint32_t n = m_pFichero->Read(b, TAM_LECTURA_OGG);
        if (n == 0) return false;
        ogg_sync_wrote(&v->oy, long(n));
    }
}

// Reads from the current file position, so a caller that reuses the file must rewind it first. It
// overwrites m_formato before checking the header, and on failure leaves no decoder state behind.
int CFicheroSonido::OpenVorbis() {
    FreeVorbis();
    m_bFin = false;
    uint8_t c[TAM_CABECERA_OGC];
    if (m_pFichero->Read(c, TAM_CABECERA_OGC) != TAM_CABECERA_OGC) {
        plat::Traza("Sound %s: truncated OGC header", m_nombre);
        return 2;
    }
    for (int i = 0; i < 7; ++i)
        m_cabecera[i] = le::Load32(c + 4 * i);
    m_formato.frecuencia = m_cabecera[6];
    m_formato.bits = 16;
    m_formato.canales = 2;
    m_formato.longitud = m_cabecera[1];
    // The header gives the loop start in frames; stereo 16-bit frames take 4 bytes, so frame 1000
    // becomes byte 4000.
    m_formato.inicioBucle = int32_t(m_cabecera[4] * 4u);
    if (m_formato.frecuencia == 0 || m_formato.frecuencia > FRECUENCIA_MAXIMA ||
        m_formato.longitud % 4 != 0 || m_formato.longitud > LONGITUD_MAXIMA ||
        (m_cabecera[4] != 0 && m_cabecera[4] >= m_formato.longitud / 4)) {
        plat::Traza("Sound %s: bad OGC header (%u Hz, %u bytes, loop frame %u)", m_nombre, m_cabecera[6],
                    m_cabecera[1], m_cabecera[4]);
        return 2;
    }
    m_pVorbis = new (std::nothrow) EstadoVorbis;
    if (!m_pVorbis) return 2;
    EstadoVorbis* v = m_pVorbis;
    ogg_sync_init(&v->oy);
    vorbis_info_init(&v->vi);
    vorbis_comment_init(&v->vc);
    int cabeceras = 0;
    bool error = !LeePagina();
    if (!error) {
        ogg_stream_init(&v->os, ogg_page_serialno(&v->og));
        v->flujo = true;
        error = ogg_stream_pagein(&v->os, &v->og) < 0;
    }
    // A Vorbis stream starts with three header packets, which must all be parsed before the
    // decoder is initialised. They may span several pages, so another page is read whenever the
    // packets run out.
    while (!error && cabeceras < 3) {
        int r = ogg_stream_packetout(&v->os, &v->op);
        if (r < 0) {
            error = true;
        } else if (r == 0) {
            error = !LeePagina() || ogg_stream_pagein(&v->os, &v->og) < 0;
        } else {
            error = vorbis_synthesis_headerin(&v->vi, &v->vc, &v->op) < 0;
            ++cabeceras;
        }
    }
    if (!error && (v->vi.channels < 1 || v->vi.channels > 2)) error = true;
    if (!error) {
        error = vorbis_synthesis_init(&v->vd, &v->vi) != 0;
        v->dsp = !error;
    }
    if (!error) {
        error = vorbis_block_init(&v->vd, &v->vb) != 0;
        v->bloque = !error;
    }
    if (error) {
        plat::Traza("Sound %s: bad Vorbis stream", m_nombre);
        FreeVorbis();
        return 3;
    }
    return 0;
}

// Samples already decoded are delivered before another packet is taken, and those that do not fit
// stay in the decoder for the next call. If 576 stereo frames are waiting and 1024 bytes are asked
// for, 256 frames are copied and 320 remain. Only whole frames are written, so the result may be
// below the request even before the end.
uint32_t CFicheroSonido::Decodifica(uint8_t* buffer, uint32_t bytes) {
    EstadoVorbis* v = m_pVorbis;
    if (!v) return 0;
    const uint32_t canales = uint32_t(v->vi.channels);
    const uint32_t tamFrame = canales * 2;
    uint32_t hueco = bytes / tamFrame, escritos = 0;
    while (hueco > 0) {
        float** pcm = nullptr;
        int c = vorbis_synthesis_pcmout(&v->vd, &pcm);
        if (c > 0) {
            uint32_t k = std::min<uint32_t>(uint32_t(c), hueco);
            for (uint32_t i = 0; i < k; ++i)
                for (uint32_t ch = 0; ch < canales; ++ch)
                    le::Store16(buffer + (escritos + i) * tamFrame + ch * 2,
                                uint16_t(ConvierteMuestra(pcm[ch][i])));
            vorbis_synthesis_read(&v->vd, int(k));
            escritos += k;
            hueco -= k;
            continue;
        }
        // Tested after the pending samples, so that the tail of the stream is still delivered once
        // the file has run out.
        if (m_bFin) break;
        int r = ogg_stream_packetout(&v->os, &v->op);
        if (r == 1) {
            if (vorbis_synthesis(&v->vb, &v->op) == 0) vorbis_synthesis_blockin(&v->vd, &v->vb);
            continue;
        }
        if (r < 0) continue; // a hole in the data: the next packet follows
        if (!LeePagina()) {
            m_bFin = true;
            continue;
        }
        ogg_stream_pagein(&v->os, &v->og);
    }
    return escritos * tamFrame;
}

// A WAV read is not limited to the data chunk: the caller has to stop at the format's length.
uint32_t CFicheroSonido::Read(void* buffer, uint32_t bytes) {
    if (!m_pFichero || !buffer) return 0;
    if (m_tipo == TIPO_OGC) return Decodifica(static_cast<uint8_t*>(buffer), bytes);
    return m_pFichero->Read(buffer, bytes);
}

void CFicheroSonido::SeekDatos(uint32_t offset) {
    if (m_pFichero && m_tipo == TIPO_WAV)
        m_pFichero->Seek(m_inicioDatos + int32_t(offset), SEEK_DESDE_INICIO);
}

uint32_t CFicheroSonido::GetPosicion() {
    if (!m_pFichero || m_tipo != TIPO_WAV) return 0;
    return uint32_t(m_pFichero->Tell() - m_inicioDatos);
}

// A WAV goes back to the byte offset given. An OGC tries once to change to its companion,
// "MAR.OGC" to "MAR_LOOP.OGC", and otherwise rewinds the file it has open. After a change
// m_formato describes the companion, so on true the caller should take the format again.
bool CFicheroSonido::Restart(int32_t inicioBucle) {
    if (!m_pFichero) return false;
    if (m_tipo == TIPO_WAV) {
        SeekDatos(uint32_t(inicioBucle));
        return false;
    }
    if (m_tipo != TIPO_OGC) return false;
    if (!m_bFicheroBucle) {
        // Set before the search, so a missing companion is looked for only once.
        m_bFicheroBucle = true;
        char nombreBucle[sizeof(m_nombre)];
        std::strcpy(nombreBucle, m_nombre);
        char* p = std::strstr(nombreBucle, ".OGC");
        // The 10 covers the nine characters of "_LOOP.OGC" and the final zero.
        if (p && size_t(p - nombreBucle) + 10 < sizeof(nombreBucle)) {
            std::strcpy(p, "_LOOP.OGC");
            CFichero* bucle = g_pGestorFicheros->Open(nombreBucle, 0);
            if (bucle) {
                std::strcpy(m_nombre, nombreBucle);
                g_pGestorFicheros->Close(m_pFichero);
                m_pFichero = bucle;
                if (OpenVorbis() != 0) m_bFin = true; // a bad companion plays as silence
                return true;
            }
        }
    }
    m_pFichero->Seek(0, SEEK_DESDE_INICIO);
    // OpenVorbis rewrites the format even when it fails; the copy keeps the values callers already
    // rely on.
    CFormatoSonido formato = m_formato;
    if (OpenVorbis() != 0) m_bFin = true;
    m_formato = formato;
    return false;
}

// Expects a stream just opened or rewound. With m_cabecera[3] at 10 and m_cabecera[5] at 200, ten
// packets are decoded and dropped, then 200 frames of the eleventh; the rest of that one is what
// Read delivers first. Packets are decoded rather than skipped because each Vorbis block overlaps
// the one before.
void CFicheroSonido::SeekLoopOgc() {
    EstadoVorbis* v = m_pVorbis;
    if (!v) return;
    auto decodificaPaquete = [&]() -> bool {
        for (;;) {
            int r = ogg_stream_packetout(&v->os, &v->op);
            if (r == 1) {
                if (vorbis_synthesis(&v->vb, &v->op) != 0) return false;
                vorbis_synthesis_blockin(&v->vd, &v->vb);
                return true;
            }
            if (r < 0) continue;
            if (!LeePagina()) {
                m_bFin = true;
                return false;
            }
            ogg_stream_pagein(&v->os, &v->og);
        }
    };
    auto descarta = [&](uint32_t maximo) {
        float** pcm;
        int c = vorbis_synthesis_pcmout(&v->vd, &pcm);
        if (c > 0) vorbis_synthesis_read(&v->vd, int(std::min<uint32_t>(uint32_t(c), maximo)));
    };
    uint32_t paquetes = m_cabecera[3];
    if (paquetes == 0) paquetes = 1;
    for (uint32_t i = 0; i < paquetes && !m_bFin; ++i)
        if (decodificaPaquete()) descarta(UINT32_MAX);
    if (!m_bFin && decodificaPaquete()) descarta(m_cabecera[5]);
}

// Empties the decoder and the packets of pages already taken in, without reading the file. Packets
// still pass through the decoder so that its overlap state follows the stream.
void CFicheroSonido::DescartaPendientes() {
    EstadoVorbis* v = m_pVorbis;
    if (!v) return;
    float** pcm;
    int c;
    while ((c = vorbis_synthesis_pcmout(&v->vd, &pcm)) > 0)
        vorbis_synthesis_read(&v->vd, c);
    while (ogg_stream_packetout(&v->os, &v->op) == 1) {
        if (vorbis_synthesis(&v->vb, &v->op) == 0) vorbis_synthesis_blockin(&v->vd, &v->vb);
        while ((c = vorbis_synthesis_pcmout(&v->vd, &pcm)) > 0)
            vorbis_synthesis_read(&v->vd, c);
    }
}

// May be called repeatedly. The name and format are kept, so they can still be read after closing.
void CFicheroSonido::Close() {
    FreeVorbis();
    if (m_pFichero && g_pGestorFicheros) g_pGestorFicheros->Close(m_pFichero);
    m_pFichero = nullptr;
    m_tipo = TIPO_OTRO;
    m_bFin = false;
}
