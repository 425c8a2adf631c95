// Writer of RIFF WAV sound files and a small synthesiser of tones and noises (header only, shared
// by the escritor_wav and escritor_ogc tools and the tests).
#pragma once

#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/LittleEndian.h"

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace wav {

struct Opciones {
    uint32_t frecuencia = 22050;
    uint16_t bits = 16;
    uint16_t canales = 2;
    // A "smpl" chunk right after the data: loop records from frame inicio to frame fin.
    bool bucle = false;
    uint32_t inicioBucle = 0, finBucle = 0;
    uint32_t numBucles = 1;
    // Bytes added to the format chunk after its 16, and a "LIST" chunk between data and "smpl".
    uint16_t extraFormato = 0;
    bool listAntesDeSmpl = false;
};

namespace detalle {
inline void Id(std::vector<uint8_t>& o, const char* id) {
    for (int i = 0; i < 4; i++)
        o.push_back(uint8_t(id[i]));
}
// Byte by byte, low byte first: GCC 12 misreads short range inserts into a growing vector.
inline void U32(std::vector<uint8_t>& o, uint32_t v) {
    for (int i = 0; i < 4; i++)
        o.push_back(uint8_t(v >> (8 * i)));
}
inline void U16(std::vector<uint8_t>& o, uint16_t v) {
    o.push_back(uint8_t(v));
    o.push_back(uint8_t(v >> 8));
}
} // namespace detalle

// The whole file around PCM bytes.
inline std::vector<uint8_t> Escribe(const Opciones& op, const std::vector<uint8_t>& pcm) {
    using namespace detalle;
    std::vector<uint8_t> o;
    uint16_t bloque = uint16_t(op.bits / 8 * op.canales);
    Id(o, "RIFF");
    U32(o, 0);
    Id(o, "WAVE");
    Id(o, "fmt ");
    U32(o, 16u + op.extraFormato);
    U16(o, 1);
    U16(o, op.canales);
    U32(o, op.frecuencia);
    U32(o, op.frecuencia * bloque);
    U16(o, bloque);
    U16(o, op.bits);
    o.insert(o.end(), op.extraFormato, 0);
    Id(o, "data");
    U32(o, uint32_t(pcm.size()));
    o.insert(o.end(), pcm.begin(), pcm.end());
    if (pcm.size() & 1) o.push_back(0);
    if (op.listAntesDeSmpl) {
        Id(o, "LIST");
        U32(o, 4);
        Id(o, "INFO");
    }
    if (op.bucle) {
        Id(o, "smpl");
        U32(o, 36 + 24 * op.numBucles);
        for (int i = 0; i < 7; ++i)
            U32(o, 0);
        U32(o, op.numBucles);
        U32(o, 0);
        for (uint32_t k = 0; k < op.numBucles; ++k) {
            U32(o, k);
            U32(o, 0);
            U32(o, op.inicioBucle);
            U32(o, op.finBucle);
            U32(o, 0);
            U32(o, 0);
        }
    }
    le::Store32(o.data() + 4, uint32_t(o.size() - 8));
    return o;
}

// Samples from -1 to 1 as PCM bytes: 8-bit unsigned or 16-bit signed little-endian.
inline std::vector<uint8_t> APCM(const std::vector<float>& muestras, uint16_t bits) {
    std::vector<uint8_t> o;
    for (float m : muestras) {
        float v = m < -1.0f ? -1.0f : m > 1.0f ? 1.0f : m;
        if (bits == 8) {
            o.push_back(uint8_t(int(std::lround(v * 127.0f)) + 128));
        } else {
            uint8_t b[2];
            le::Store16(b, uint16_t(int16_t(std::lround(v * 32767.0f))));
            o.insert(o.end(), b, b + 2);
        }
    }
    return o;
}

// Interleaved frames of a shape: "seno", "cuadrada", "ruido", "barrido" (a falling tone),
// "melodia" (a short looped tune on the tone) or "motor" (a buzzing hum), with a short fade in
// and out so that one-shots do not click.
inline std::vector<float> Sintetiza(const std::string& forma, double hz, uint32_t ms, uint32_t frecuencia,
                                    uint16_t canales, double volumen, bool fundido = true) {
    uint32_t frames = uint32_t(uint64_t(frecuencia) * ms / 1000);
    std::vector<float> o;
    o.reserve(size_t(frames) * canales);
    uint32_t semilla = 12345;
    double fase = 0;
    static const double kNotas[] = {1.0, 1.25, 1.5, 2.0, 1.5, 1.25, 1.0, 0.75};
    for (uint32_t i = 0; i < frames; ++i) {
        double t = double(i) / frecuencia, f = hz, v;
        if (forma == "barrido") f = hz * (1.0 - 0.7 * double(i) / frames);
        if (forma == "melodia") f = hz * kNotas[uint32_t(t * 4) % 8];
        fase += 2 * M_PI * f / frecuencia;
        if (forma == "ruido") {
            semilla = semilla * 214013u + 2531011u;
            v = double((semilla >> 16) & 0x7FFF) / 16383.5 - 1.0;
        } else if (forma == "cuadrada") {
            v = std::sin(fase) >= 0 ? 0.6 : -0.6;
        } else if (forma == "motor") {
            v = 0.6 * std::sin(fase) + 0.3 * std::sin(3 * fase) + 0.1 * std::sin(7 * fase);
        } else {
            v = std::sin(fase);
        }
        double g = volumen;
        if (fundido) {
            double borde = 0.01 * frecuencia;
            if (i < borde) g *= i / borde;
            if (frames - i < borde) g *= (frames - i) / borde;
        }
        if (forma == "ruido" && fundido) g *= std::exp(-3.0 * double(i) / frames);
        for (uint16_t c = 0; c < canales; ++c)
            o.push_back(float(v * g));
    }
    return o;
}

// A tool's output through the file manager's safe save; the tool's exit status.
inline int Guarda(const char* programa, const char* ruta, const std::vector<uint8_t>& datos) {
    CGestorFicheros ficheros;
    ficheros.Init("");
    if (ficheros.GuardaSeguro(ruta, datos.data(), uint32_t(datos.size())) != 0) {
        fprintf(stderr, "%s: no puedo escribir %s\n", programa, ruta);
        return 1;
    }
    return 0;
}

} // namespace wav
