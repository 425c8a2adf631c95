// Writes a short uncompressed video clip ("YUV4MPEG2", 4:2:0) for the demo and the tests: bands of colour
// that slide across the picture frame by frame, with a bright square marking the frame number.
// Usage: escritor_video <out> <width> <height> <frames> [fps]
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 5 && argc != 6) {
        std::fprintf(stderr, "uso: escritor_video <salida> <ancho> <alto> <fotogramas> [fps]\n");
        return 2;
    }
    const int ancho = std::atoi(argv[2]), alto = std::atoi(argv[3]), fotogramas = std::atoi(argv[4]);
    const int fps = argc == 6 ? std::atoi(argv[5]) : 25;
    // Even sizes keep the halved chroma planes whole.
    if (ancho < 2 || alto < 2 || ancho > 4096 || alto > 4096 || ancho % 2 || alto % 2 || fotogramas < 1 ||
        fotogramas > 10000 || fps < 1 || fps > 100) {
        std::fprintf(stderr, "escritor_video: size, frame count or rate out of range\n");
        return 2;
    }
    FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
        std::fprintf(stderr, "escritor_video: no se puede escribir %s\n", argv[1]);
        return 1;
    }
    const std::string cabecera = "YUV4MPEG2 W" + std::to_string(ancho) + " H" + std::to_string(alto) + " F" +
                                 std::to_string(fps) + ":1 Ip A1:1 C420jpeg\n";
    bool ok = std::fwrite(cabecera.data(), 1, cabecera.size(), f) == cabecera.size();
    std::vector<uint8_t> y(size_t(ancho) * alto), u(size_t(ancho / 2) * (alto / 2)), v(u.size());
    for (int n = 0; n < fotogramas && ok; n++) {
        for (int fy = 0; fy < alto; fy++)
            for (int fx = 0; fx < ancho; fx++) {
                const int banda = ((fx + n * 8) / 40) % 6;
                uint8_t luma = uint8_t(60 + banda * 25 + (fy * 40) / alto);
                // The square that walks along the bottom tells the frames apart.
                const int cx = (n * (ancho - 40)) / std::max(1, fotogramas - 1);
                if (fx >= cx && fx < cx + 40 && fy >= alto - 60 && fy < alto - 20) luma = 235;
                y[size_t(fy) * ancho + fx] = luma;
            }
        for (int cy = 0; cy < alto / 2; cy++)
            for (int cx = 0; cx < ancho / 2; cx++) {
                const int banda = ((cx * 2 + n * 8) / 40) % 6;
                u[size_t(cy) * (ancho / 2) + cx] = uint8_t(128 + (banda - 3) * 20);
                v[size_t(cy) * (ancho / 2) + cx] = uint8_t(128 - (banda - 3) * 15);
            }
        ok = std::fwrite("FRAME\n", 1, 6, f) == 6 && std::fwrite(y.data(), 1, y.size(), f) == y.size() &&
             std::fwrite(u.data(), 1, u.size(), f) == u.size() &&
             std::fwrite(v.data(), 1, v.size(), f) == v.size();
    }
    if (std::fclose(f) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "escritor_video: no se puede escribir %s\n", argv[1]);
    return ok ? 0 : 1;
}
