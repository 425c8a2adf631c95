// Synthesises a tone or a noise into an .OGC sound: the 28-byte header (word 1 the decoded length
// in bytes of 16-bit stereo, word 4 the loop start in frames, word 6 the rate; the other words 0)
// followed by one Ogg Vorbis stream of two channels.
//
// Usage: escritor_ogc <salida.OGC> <forma> <hz> <ms> [-frecuencia N] [-volumen V] [-bucle frame]
// Shapes as escritor_wav.
#include "tools/EscritorWAV.h"
#include "utils/LittleEndian.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>

namespace {

// Synthesises interleaved stereo samples, encodes them in memory and writes header and stream as
// one block. CodificaVorbis passes the samples through libvorbis for analysis and bitrate control,
// then hands the packets to libogg, whose finished pages AnadePagina appends, header before body.
// An empty result means the encoder refused the settings, and main then stops before writing
// anything.
void AnadePagina(std::vector<uint8_t>& o, const ogg_page& p) {
    o.insert(o.end(), p.header, p.header + p.header_len);
    o.insert(o.end(), p.body, p.body + p.body_len);
}

std::vector<uint8_t> CodificaVorbis(const std::vector<float>& estereo, uint32_t frecuencia) {
    std::vector<uint8_t> o;
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Variable bitrate at quality 0.4, on a scale where 1.0 is the best. The setup can fail for an
    // unsupported rate, and vi must be cleared even then.
    if (vorbis_encode_init_vbr(&vi, 2, long(frecuencia), 0.4f) != 0) {
        vorbis_info_clear(&vi);
        return o;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The serial number marks the pages of one logical stream; with a single stream, a constant is
    // enough.
    ogg_stream_init(&os, 0x5A454C4D);
    ogg_packet cab, com, cod;
    vorbis_analysis_headerout(&vd, &vc, &cab, &com, &cod);
    ogg_stream_packetin(&os, &cab);
    ogg_stream_packetin(&os, &com);
    ogg_stream_packetin(&os, &cod);
    ogg_page og;
    // Flushing forces the three header packets out now, because Vorbis in Ogg requires the audio
    // to begin on a fresh page.
    while (ogg_stream_flush(&os, &og))
        AnadePagina(o, og);
    const size_t frames = estereo.size() / 2;
    size_t hecho = 0;
    bool fin = false;
    while (!fin) {
        // With 2500 frames the passes take 1024, 1024, 452 and then 0; the pass with 0 ends the
        // input.
        size_t n = std::min<size_t>(1024, frames - hecho);
        if (n == 0) {
            // Writing zero samples declares the end of input, so the encoder drains what it holds
            // and marks the last packet.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** b = vorbis_analysis_buffer(&vd, int(n));
            for (size_t i = 0; i < n; ++i) {
                b[0][i] = estereo[2 * (hecho + i)];
                b[1][i] = estereo[2 * (hecho + i) + 1];
            }
            vorbis_analysis_wrote(&vd, int(n));
            hecho += n;
        }
        // The encoder picks its own block sizes, so one chunk may yield no block or several.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    AnadePagina(o, og);
                    if (ogg_page_eos(&og)) fin = true;
                }
            }
        }
        // If the drain brought out no end page, the remaining packets are flushed here and the
        // loop ends.
        if (n == 0 && !fin) {
            while (ogg_stream_flush(&os, &og))
                AnadePagina(o, og);
            fin = true;
        }
    }
    // Torn down in reverse order of setup: vd refers to vi, so vi goes last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return o;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        fprintf(stderr,
                "uso: %s <salida.OGC> <forma> <hz> <ms> [-frecuencia N] [-volumen V] [-bucle frame]\n",
                argv[0]);
        return 2;
    }
    uint32_t frecuencia = 22050, bucle = 0;
    double volumen = 0.5;
    for (int i = 5; i < argc; ++i) {
        bool otro = i + 1 < argc;
        if (!strcmp(argv[i], "-frecuencia") && otro)
            frecuencia = uint32_t(atoi(argv[++i]));
        else if (!strcmp(argv[i], "-volumen") && otro)
            volumen = atof(argv[++i]);
        else if (!strcmp(argv[i], "-bucle") && otro)
            bucle = uint32_t(atoi(argv[++i]));
        else {
            fprintf(stderr, "%s: opcion desconocida %s\n", argv[0], argv[i]);
            return 2;
        }
    }
    if (frecuencia == 0) return 2;
    std::vector<float> m =
        wav::Sintetiza(argv[2], atof(argv[3]), uint32_t(atoi(argv[4])), frecuencia, 2, volumen, bucle == 0);
    std::vector<uint8_t> vorbis = CodificaVorbis(m, frecuencia);
    if (vorbis.empty()) {
        fprintf(stderr, "%s: el codificador no acepta %u Hz\n", argv[0], frecuencia);
        return 1;
    }
    std::vector<uint8_t> f(28, 0);
    // Two floats make a frame and a 16-bit stereo frame takes 4 bytes: 44100 floats are 22050
    // frames, or 88200 bytes.
    le::Store32(f.data() + 4, uint32_t(m.size() / 2 * 4));
    le::Store32(f.data() + 16, bucle);
    le::Store32(f.data() + 24, frecuencia);
    f.insert(f.end(), vorbis.begin(), vorbis.end());
    return wav::Guarda(argv[0], argv[1], f);
}
