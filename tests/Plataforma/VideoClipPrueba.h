// Test clips for the video code: small uncompressed grey videos written to a temporary folder, and a
// capture of the trace channel.
#pragma once

#include "Plataforma/Traza.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

namespace prueba_video {

// Luma of a pixel: rows and frames tell apart, from 16 (black) to 235 (white).
inline uint8_t Luma(int fotograma, int fila) {
    return uint8_t(16 + (fila * 3 + fotograma * 50) % 220);
}

// The R5G6B5 value of a grey luma as a limited-range decoder gives it.
inline uint16_t Gris565(uint8_t luma) {
    int g = ((int(luma) - 16) * 255 + 109) / 219;
    g = g < 0 ? 0 : (g > 255 ? 255 : g);
    return uint16_t(((g >> 3) << 11) | ((g >> 2) << 5) | (g >> 3));
}

// Whether two R5G6B5 values are a scaler's or a sampler's rounding apart: each channel within two steps.
// The test clips' frames differ by far more.
inline bool Cerca565(uint16_t a, uint16_t b) {
    const int desplazamientos[3] = {11, 5, 0}, mascaras[3] = {31, 63, 31};
    for (int k = 0; k < 3; ++k) {
        const int d = int(a >> desplazamientos[k] & mascaras[k]) - int(b >> desplazamientos[k] & mascaras[k]);
        if (d > 2 || d < -2) return false;
    }
    return true;
}

// A stream of "YUV4MPEG2" frames in 4:4:4 with every chroma sample neutral.
inline std::vector<uint8_t> ClipY4M(int ancho, int alto, int fps, int fotogramas) {
    std::string cab = "YUV4MPEG2 W" + std::to_string(ancho) + " H" + std::to_string(alto) + " F" +
                      std::to_string(fps) + ":1 Ip A1:1 C444\n";
    std::vector<uint8_t> v(cab.begin(), cab.end());
    for (int f = 0; f < fotogramas; ++f) {
        const char* marca = "FRAME\n";
        v.insert(v.end(), marca, marca + 6);
        for (int y = 0; y < alto; ++y)
            v.insert(v.end(), size_t(ancho), Luma(f, y));
        v.insert(v.end(), size_t(ancho) * alto * 2, 128);
    }
    return v;
}

// A folder of its own under the system's temporary folder, removed with the object.
class CCarpetaTemporal {
public:
    CCarpetaTemporal() {
        static int n = 0;
        m_ruta = std::filesystem::temp_directory_path() /
                 ("zelmar_video_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
        std::filesystem::create_directories(m_ruta);
    }
    ~CCarpetaTemporal() {
        std::error_code e;
        std::filesystem::remove_all(m_ruta, e);
    }
    std::string Escribe(const std::string& nombre, const std::vector<uint8_t>& bytes) const {
        std::string ruta = (m_ruta / nombre).string();
        FILE* f = fopen(ruta.c_str(), "wb");
        if (f) {
            if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
            fclose(f);
        }
        return ruta;
    }
    std::string Ruta(const std::string& nombre) const { return (m_ruta / nombre).string(); }

private:
    std::filesystem::path m_ruta;
};

// Keeps the trace lines written while it lives.
class CCapturaTraza {
public:
    CCapturaTraza() { plat::SetCapturaTraza(&Guarda, this); }
    ~CCapturaTraza() { plat::SetCapturaTraza(nullptr, nullptr); }
    std::string Todo() const {
        std::string t;
        for (const auto& l : lineas)
            t += l + "\n";
        return t;
    }
    std::vector<std::string> lineas;

private:
    static void Guarda(const char* linea, void* yo) {
        static_cast<CCapturaTraza*>(yo)->lineas.emplace_back(linea);
    }
};

} // namespace prueba_video
