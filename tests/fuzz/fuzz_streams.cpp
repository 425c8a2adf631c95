// Fuzzes the stream sound manager: a sound is streamed from a start offset, looping or once, while the
// mixer plays it through several half refills. Bit 1 of the first byte takes the rest of the input as
// the file itself (bit 2: an .OGC, bit 3: its second half as the "_LOOP.OGC" companion); otherwise a WAV
// is built from it, with a loop of any length down to a single sample frame anywhere in the sound.
#include "EntornoFuzz.h"

#include "Sonido/CDispositivoSonido.h"
#include "Sonido/CGestorDatosSonido.h"
#include "Sonido/CGestorSonidosStream.h"
#include "tools/EscritorWAV.h"

#include <vector>

namespace {

struct Lector {
    const uint8_t* p;
    size_t quedan;
    uint32_t U8() {
        if (!quedan) return 0;
        --quedan;
        return *p++;
    }
    uint32_t U16() { return U8() | U8() << 8; }
    uint32_t U32() { return U16() | U16() << 16; }
};

// A WAV of the input's choosing: its format, length, loop and samples.
std::vector<uint8_t> WavDe(Lector& l) {
    static const uint32_t kFrecuencias[4] = {8000, 11025, 22050, 44100};
    wav::Opciones op;
    const uint32_t forma = l.U8();
    op.canales = uint16_t(1 + (forma & 1));
    op.bits = (forma & 2) ? 16 : 8;
    op.frecuencia = kFrecuencias[(forma >> 2) & 3];
    const uint32_t frames = 1 + l.U16() % 6000;
    op.bucle = (forma & 0x10) != 0;
    op.inicioBucle = l.U16() % frames;
    op.finBucle = op.inicioBucle + l.U16() % (frames - op.inicioBucle);
    std::vector<uint8_t> pcm(size_t(frames) * op.canales * op.bits / 8);
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = uint8_t(l.quedan ? l.U8() : i);
    return wav::Escribe(op, pcm);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    static CDispositivoSonido dispositivo;
    static CGestorDatosSonido gestorDatos;
    static bool listo = [] {
        entorno.Escribe("DATA/SONIDOS/SONIDOS.LIS", reinterpret_cast<const uint8_t*>("[ .SONIDOS ( ) ]"), 16);
        return dispositivo.InitSalida(plat::SalidaAudio::Memoria, 22050, 16, 2) == 0 &&
               gestorDatos.Init("DATA\\SONIDOS\\", "DATA\\SONIDOS\\") == 0;
    }();
    if (!listo || tam < 6) return 0;
    Lector l{datos, tam};
    const uint32_t modo = l.U8();
    const bool bucle = (modo & 1) != 0;
    const uint32_t inicio = l.U32() % 400000;
    const char* nombre = "F.WAV";
    if (modo & 2) {
        if (modo & 4) {
            nombre = "F.OGC";
            const size_t mitad = (modo & 8) ? l.quedan / 2 : l.quedan;
            entorno.Escribe("DATA/SONIDOS/F.OGC", l.p, mitad);
            entorno.Escribe("DATA/SONIDOS/F_LOOP.OGC", l.p + mitad, l.quedan - mitad);
        } else {
            entorno.Escribe("DATA/SONIDOS/F.WAV", l.p, l.quedan);
        }
    } else {
        const std::vector<uint8_t> wav = WavDe(l);
        entorno.Escribe("DATA/SONIDOS/F.WAV", wav.data(), wav.size());
    }

    CGestorSonidosStream streams;
    if (streams.Init(&dispositivo, &gestorDatos, 2) != 0) return 0;
    if (streams.PlayStream(nombre, bucle ? CGestorSonidosStream::FLAG_BUCLE : 0, 1.0f, inicio) != 0) {
        // Half-second steps: every step crosses into the other half of a second-long buffer.
        for (int paso = 0; paso < 6; ++paso) {
            dispositivo.GetMezclador()->Mezcla(nullptr, 11025);
            streams.Update();
        }
    }
    streams.Free();
    return 0;
}
