// The two video headers the game's clips come in.
#include "Plataforma/Video/CabeceraVideo.h"

#include "Plataforma/Traza.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace plat {

namespace {

constexpr int32_t kLadoMaximo = 4096;
// More frames than this are a damaged header, not a clip (hours at any rate the game plays).
constexpr uint32_t kMaxFotogramas = 1000000;
// A header or frame line longer than this is not one.
constexpr int32_t kMaxLinea = 1024;

uint32_t Lee32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

bool LadoValido(int64_t lado) {
    return lado > 0 && lado <= kLadoMaximo;
}

// The checked header's figures; a rate that is not a positive fraction leaves the default one.
void Rellena(CCabeceraVideo& c, int64_t ancho, int64_t alto, uint32_t fotogramas, int64_t num, int64_t den) {
    c.ancho = int32_t(ancho);
    c.alto = int32_t(alto);
    c.numFotogramas = fotogramas;
    if (num > 0 && den > 0 && num <= INT32_MAX && den <= INT32_MAX) {
        c.fpsNumerador = int32_t(num);
        c.fpsDenominador = int32_t(den);
    }
}

// Reads up to the next line end and leaves the source just past it; false when there is none within
// kMaxLinea bytes. Read in blocks: a clip's frame lines are short and there is one per frame.
bool LeeLinea(IFuenteVideo& fuente, std::string& linea) {
    linea.clear();
    const int64_t inicio = fuente.Tell();
    char bloque[64];
    while (int32_t(linea.size()) < kMaxLinea) {
        const int32_t n = fuente.Read(bloque, int32_t(sizeof bloque));
        if (n <= 0) return false;
        if (const void* fin = std::memchr(bloque, '\n', size_t(n))) {
            linea.append(bloque, size_t(static_cast<const char*>(fin) - bloque));
            return int32_t(linea.size()) < kMaxLinea && fuente.Seek(inicio + int64_t(linea.size()) + 1) == 0;
        }
        linea.append(bloque, size_t(n));
    }
    return false;
}

// The signature, the data size, the frame count, the largest frame, the count again, then the picture's
// width and height and its rate as a fraction: little-endian 32-bit words.
int LeeContenedorPropio(IFuenteVideo& fuente, CCabeceraVideo& c) {
    uint8_t cab[36];
    if (fuente.Seek(0) != 0 || fuente.Read(cab, sizeof cab) != int32_t(sizeof cab)) {
        Traza("video: the clip's header is cut short");
        return 1;
    }
    const uint32_t fotogramas = Lee32(cab + 8), ancho = Lee32(cab + 20), alto = Lee32(cab + 24);
    const uint32_t num = Lee32(cab + 28), den = Lee32(cab + 32);
    if (!fotogramas || fotogramas > kMaxFotogramas || !LadoValido(ancho) || !LadoValido(alto)) {
        Traza("video: the clip's header gives %u frames of %u x %u", fotogramas, ancho, alto);
        return 1;
    }
    Rellena(c, ancho, alto, fotogramas, num, den);
    return 0;
}

// Bytes of one picture in a stream's colour space; 0 for one this program does not know.
int64_t BytesFotograma(const std::string& espacio, int64_t ancho, int64_t alto) {
    const int64_t luma = ancho * alto, medioAncho = (ancho + 1) / 2, medioAlto = (alto + 1) / 2;
    if (espacio.empty() || espacio == "420" || espacio == "420jpeg" || espacio == "420paldv" ||
        espacio == "420mpeg2")
        return luma + 2 * medioAncho * medioAlto;
    if (espacio == "422") return luma + 2 * medioAncho * alto;
    if (espacio == "411") return luma + 2 * ((ancho + 3) / 4) * alto;
    if (espacio == "444") return 3 * luma;
    if (espacio == "444alpha") return 4 * luma;
    if (espacio == "mono") return luma;
    return 0;
}

int LeeY4M(IFuenteVideo& fuente, CCabeceraVideo& c) {
    std::string linea;
    if (fuente.Seek(0) != 0 || !LeeLinea(fuente, linea)) {
        Traza("video: the clip's stream header has no end");
        return 1;
    }
    int64_t ancho = 0, alto = 0, num = 0, den = 0;
    std::string espacio;
    for (size_t i = linea.find(' '); i != std::string::npos; i = linea.find(' ', i + 1)) {
        const char* campo = linea.c_str() + i + 1;
        if (*campo == ' ' || !*campo) continue;
        char* fin = nullptr;
        switch (*campo) {
        case 'W':
            ancho = std::strtoll(campo + 1, &fin, 10);
            break;
        case 'H':
            alto = std::strtoll(campo + 1, &fin, 10);
            break;
        case 'F':
            num = std::strtoll(campo + 1, &fin, 10);
            den = fin && *fin == ':' ? std::strtoll(fin + 1, nullptr, 10) : 0;
            break;
        case 'C':
            espacio.assign(campo + 1, std::strcspn(campo + 1, " "));
            break;
        default:
            break;
        }
    }
    const int64_t tam = LadoValido(ancho) && LadoValido(alto) ? BytesFotograma(espacio, ancho, alto) : 0;
    if (!tam) {
        Traza("video: the clip's stream header gives %lld x %lld pictures in colour space '%s'",
              static_cast<long long>(ancho), static_cast<long long>(alto), espacio.c_str());
        return 1;
    }
    const int64_t total = fuente.GetSize();
    uint32_t n = 0;
    // Every frame is its own line, "FRAME" and maybe parameters, then the picture's bytes.
    while (n < kMaxFotogramas && fuente.Tell() < total && LeeLinea(fuente, linea) && linea.rfind("FRAME", 0) == 0) {
        const int64_t fin = fuente.Tell() + tam;
        if (fin > total || fuente.Seek(fin) != 0) break;
        ++n;
    }
    if (!n) {
        Traza("video: the clip's stream holds no whole frame");
        return 1;
    }
    Rellena(c, ancho, alto, n, num, den);
    return 0;
}

} // namespace

int LeeCabeceraVideo(IFuenteVideo& fuente, CCabeceraVideo& cabecera) {
    cabecera = CCabeceraVideo{};
    char firma[9] = {};
    if (fuente.Seek(0) != 0 || fuente.Read(firma, 9) < 3) {
        Traza("video: the clip is too short to be a video");
        return 1;
    }
    if (std::memcmp(firma, "BIK", 3) == 0) return LeeContenedorPropio(fuente, cabecera);
    if (std::memcmp(firma, "YUV4MPEG2", 9) == 0) return LeeY4M(fuente, cabecera);
    Traza("video: the clip is not in a video format this program reads");
    return 1;
}

} // namespace plat
