// Writes an "FCDE" streamed background file from a 24-bit BMP or from a generated test picture.
// Usage: escritor_fcde <output> (--bmp <picture.bmp> | --generada <width> <height>)
//                      [--zooms <i,j,...>] [--camaras <n>] [--version 3|4]
//                      [--planos <near> <far>] [--alturas <depth layer file>]
//                      [--cambio <id> <column> <row>]...
// Every camera shows the same picture; each zoom index (0..5 for 1.0, 0.7, 0.5, 0.35, 0.25, 0.17)
// becomes one level of it. --planos gives every camera the header's near and far values (10 and 1000
// without it); --alturas gives the picture the depths escritor_escenario wrote for it, in both layers.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>

#include "tools/EscritorFCDE.h"

namespace {

// A bottom-up or top-down uncompressed 24-bit BMP.
bool LeeBMP(const char* ruta, fcde::Imagen& im) {
    std::ifstream f(ruta, std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M') return false;
    const uint32_t datos = le::Load32(&d[10]);
    const int32_t ancho = le::LoadI32(&d[18]), altoFirmado = le::LoadI32(&d[22]);
    const uint32_t bits = le::Load16(&d[28]), compresion = le::Load32(&d[30]);
    const int64_t alto = altoFirmado < 0 ? -int64_t(altoFirmado) : altoFirmado;
    if (ancho <= 0 || alto <= 0 || ancho > 16384 || alto > 16384 || bits != 24 || compresion != 0)
        return false;
    const size_t pitch = (size_t(ancho) * 3 + 3) & ~size_t(3);
    if (datos > d.size() || pitch * size_t(alto) > d.size() - datos) return false;
    im.ancho = uint32_t(ancho);
    im.alto = uint32_t(alto);
    im.rgb.resize(size_t(ancho) * size_t(alto) * 3);
    for (int64_t y = 0; y < alto; ++y) {
        const uint8_t* fila = &d[datos + pitch * size_t(altoFirmado < 0 ? y : alto - 1 - y)];
        for (int32_t x = 0; x < ancho; ++x) {
            uint8_t* p = &im.rgb[(size_t(y) * size_t(ancho) + size_t(x)) * 3];
            p[0] = fila[3 * x + 2];
            p[1] = fila[3 * x + 1];
            p[2] = fila[3 * x];
        }
    }
    return true;
}

// A depth layer file of escritor_escenario for a picture of that size.
bool LeeAlturas(const char* ruta, fcde::Imagen& im) {
    std::ifstream f(ruta, std::ios::binary);
    std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const size_t n = size_t(im.ancho) * im.alto;
    if (d.size() != 8 + 2 * n || le::Load32(&d[0]) != im.ancho || le::Load32(&d[4]) != im.alto) return false;
    im.capa1.resize(n);
    for (size_t i = 0; i < n; ++i)
        im.capa1[i] = le::Load16(&d[8 + 2 * i]);
    im.capa2.clear();
    return true;
}

int Uso() {
    std::cerr << "uso: escritor_fcde <salida> (--bmp <imagen.bmp> | --generada <ancho> <alto>) "
                 "[--zooms <i,j,...>] [--camaras <n>] [--version 3|4] [--planos <cerca> <lejos>] "
                 "[--alturas <fichero>] [--cambio <id> <columna> <fila>]...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) return Uso();
    fcde::Camara camara;
    bool imagen = false;
    uint32_t camaras = 1, version = 0x00040000;
    const char* alturas = nullptr;
    for (int i = 2; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--bmp" && i + 1 < argc) {
            if (!LeeBMP(argv[++i], camara.imagen)) {
                std::cerr << "escritor_fcde: " << argv[i] << " is not a 24-bit uncompressed BMP\n";
                return 1;
            }
            imagen = true;
        } else if (a == "--generada" && i + 2 < argc) {
            const long w = strtol(argv[i + 1], nullptr, 10), h = strtol(argv[i + 2], nullptr, 10);
            if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return Uso();
            camara.imagen = fcde::Generada(uint32_t(w), uint32_t(h));
            imagen = true;
            i += 2;
        } else if (a == "--zooms" && i + 1 < argc) {
            camara.zooms.clear();
            std::stringstream s(argv[++i]);
            std::string z;
            while (std::getline(s, z, ',')) {
                const long v = strtol(z.c_str(), nullptr, 10);
                if (v < 0 || v > 5) return Uso();
                camara.zooms.push_back(uint32_t(v));
            }
            if (camara.zooms.empty() || camara.zooms.size() > 10) return Uso();
        } else if (a == "--camaras" && i + 1 < argc) {
            const long n = strtol(argv[++i], nullptr, 10);
            if (n < 1 || n > 5) return Uso();
            camaras = uint32_t(n);
        } else if (a == "--planos" && i + 2 < argc) {
            camara.cerca = float(strtod(argv[i + 1], nullptr));
            camara.lejos = float(strtod(argv[i + 2], nullptr));
            i += 2;
        } else if (a == "--cambio" && i + 3 < argc) {
            // A tile of the full-scale level that the change id replaces (with its colours inverted).
            const long clave = strtol(argv[i + 1], nullptr, 10), c = strtol(argv[i + 2], nullptr, 10),
                       f = strtol(argv[i + 3], nullptr, 10);
            if (clave < 0 || c < 0 || f < 0 || c > 4096 || f > 4096) return Uso();
            camara.cambios.push_back({uint32_t(clave), uint32_t(c), uint32_t(f)});
            i += 3;
        } else if (a == "--alturas" && i + 1 < argc) {
            alturas = argv[++i];
        } else if (a == "--version" && i + 1 < argc) {
            const std::string v = argv[++i];
            if (v != "3" && v != "4") return Uso();
            version = v == "3" ? 0x00030000 : 0x00040000;
        } else {
            return Uso();
        }
    }
    if (!imagen) return Uso();
    if (alturas && !LeeAlturas(alturas, camara.imagen)) {
        std::cerr << "escritor_fcde: " << alturas << " is no depth layer of a " << camara.imagen.ancho
                  << " x " << camara.imagen.alto << " picture\n";
        return 1;
    }
    const std::vector<fcde::Camara> todas(camaras, camara);
    const std::vector<uint8_t> bytes = fcde::Escribe(todas, version);
    FILE* f = fopen(argv[1], "wb");
    if (!f || fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || fclose(f) != 0) {
        std::cerr << "escritor_fcde: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
