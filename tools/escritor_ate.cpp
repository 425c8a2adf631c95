// Writes a mission's scenario thumbnails (.ATE) from pictures of its scenarios: each scenario given as
// SHORT:NAME[:picture.bmp] (an uncompressed 24-bit BMP, shrunk to 256 x 192 and put on a 3-3-2 palette);
// one without a picture gets a blank thumbnail.
//   escritor_ate <out.ATE> <SHORT:NAME[:picture.bmp]>...
#include "Interfaz/Visor/FicheroATE.h"
#include "utils/LittleEndian.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Turns each command-line argument into one thumbnail, kept in argument order. LeeBMP unpacks a
// picture into tightly packed top-down rows, which Reduce samples into palette indices. The output
// is opened after all arguments have been accepted, so a bad one leaves an existing file
// untouched.
struct CImagen {
    int32_t ancho = 0, alto = 0;
    std::vector<uint8_t> bgr; // top row first
};

bool LeeBMP(const std::string& ruta, CImagen* img) {
    std::ifstream f(ruta, std::ios::binary);
    const std::vector<uint8_t> d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // The size test comes first because the header reads reach byte 33; an unreadable file gives
    // an empty vector and fails here too.
    if (d.size() < 54 || d[0] != 'B' || d[1] != 'M' || le::Load16(&d[28]) != 24 || le::Load32(&d[30]) != 0)
        return false;
    const uint32_t datos = le::Load32(&d[10]);
    const int32_t ancho = le::LoadI32(&d[18]), altoFirmado = le::LoadI32(&d[22]);
    const int32_t alto = altoFirmado < 0 ? -altoFirmado : altoFirmado;
    if (ancho <= 0 || alto <= 0 || ancho > 16384 || alto > 16384) return false;
    // BMP rows are padded to 4 bytes: a width of 5 takes 15 bytes, stored as 16.
    const size_t fila = (size_t(ancho) * 3 + 3) & ~size_t(3);
    // Checking the offset first keeps the unsigned subtraction from wrapping.
    if (datos > d.size() || (d.size() - datos) / fila < size_t(alto)) return false;
    img->ancho = ancho, img->alto = alto;
    img->bgr.resize(size_t(ancho) * alto * 3);
    for (int32_t y = 0; y < alto; ++y) {
        // A positive height means the rows are stored bottom up, so output row 0 comes from row
        // alto - 1.
        const int32_t origen = altoFirmado > 0 ? alto - 1 - y : y;
        std::copy_n(&d[datos + size_t(origen) * fila], size_t(ancho) * 3, &img->bgr[size_t(y) * ancho * 3]);
    }
    return true;
}

// 3 bits of red, 3 of green, 2 of blue, as RGB565.
void Paleta332(uint16_t paleta[256]) {
    for (int i = 0; i < 256; ++i) {
        const int r = (i >> 5) & 7, g = (i >> 2) & 7, b = i & 3;
        // Scaling by the maximum makes full channels reach full range: index 255 becomes 0xFFFF.
        paleta[i] = uint16_t(((r * 31 / 7) << 11) | ((g * 63 / 7) << 5) | (b * 31 / 3));
    }
}

// Scaled by the picture's longer side against the thumbnail's, the rest left at index 0 (black).
void Reduce(const CImagen& img, CMiniaturaEscenario* m) {
    Paleta332(m->paleta);
    // A 1024 x 768 picture gives a step of 4; a step below 1 enlarges by repeating pixels.
    const double s = img.alto > img.ancho ? double(img.alto) / CMiniaturaEscenario::ALTO
                                          : double(img.ancho) / CMiniaturaEscenario::ANCHO;
    for (uint32_t i = 0; i < CMiniaturaEscenario::ALTO; ++i)
        for (uint32_t j = 0; j < CMiniaturaEscenario::ANCHO; ++j) {
            const int64_t y = int64_t(s * i), x = int64_t(s * j);
            uint8_t indice = 0;
            if (y < img.alto && x < img.ancho) {
                const uint8_t* p = &img.bgr[(size_t(y) * img.ancho + size_t(x)) * 3];
                // Must match the bit layout of Paleta332. Red 200, green 100, blue 50 gives 192 +
                // 12 + 0 = 204.
                indice = uint8_t(((p[2] >> 5) << 5) | ((p[1] >> 5) << 2) | (p[0] >> 6));
            }
            m->pixeles[size_t(i) * CMiniaturaEscenario::ANCHO + j] = indice;
        }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "uso: escritor_ate <salida.ATE> <CORTO:NOMBRE[:imagen.bmp]>...\n");
        return 1;
    }
    std::vector<CMiniaturaEscenario> miniaturas;
    for (int a = 2; a < argc; ++a) {
        const std::string arg = argv[a];
        const size_t p1 = arg.find(':');
        if (p1 == std::string::npos) {
            std::fprintf(stderr, "escritor_ate: %s no es CORTO:NOMBRE\n", argv[a]);
            return 1;
        }
        // Only the first two colons split, so the path may itself contain colons.
        const size_t p2 = arg.find(':', p1 + 1);
        CMiniaturaEscenario m;
        m.corto = arg.substr(0, p1);
        m.nombre = arg.substr(p1 + 1, p2 == std::string::npos ? std::string::npos : p2 - p1 - 1);
        // White entry 0 survives only without a picture, since Reduce rewrites the whole palette.
        m.paleta[0] = 0xFFFF;
        if (p2 != std::string::npos) {
            CImagen img;
            if (!LeeBMP(arg.substr(p2 + 1), &img)) {
                std::fprintf(stderr, "escritor_ate: %s no es un BMP de 24 bits\n",
                             arg.substr(p2 + 1).c_str());
                return 1;
            }
            Reduce(img, &m);
        }
        miniaturas.push_back(std::move(m));
    }
    const std::vector<uint8_t> v = ate::Escribe(miniaturas);
    std::ofstream f(argv[1], std::ios::binary);
    f.write(reinterpret_cast<const char*>(v.data()), std::streamsize(v.size()));
    return f ? 0 : 1;
}
