// Writes the picture a special object of the demo shows when examined: an orders sheet on aged paper,
// with a sketch map of the river, the bridge and the ledge and a red route across it, as a baseline JPEG.
// Usage: escritor_jpg <out> [width height]
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include <jpeglib.h>

namespace {

struct Lienzo {
    int ancho, alto;
    std::vector<uint8_t> rgb;
    void Pon(int x, int y, uint8_t r, uint8_t g, uint8_t b) {
        if (x < 0 || y < 0 || x >= ancho || y >= alto) return;
        uint8_t* p = &rgb[(size_t(y) * ancho + x) * 3];
        p[0] = r, p[1] = g, p[2] = b;
    }
    void Rect(int x0, int y0, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x) Pon(x, y, r, g, b);
    }
    // A thick line from (x0, y0) to (x1, y1).
    void Linea(float x0, float y0, float x1, float y1, float grosor, uint8_t r, uint8_t g, uint8_t b) {
        const float largo = std::hypot(x1 - x0, y1 - y0);
        const int pasos = int(largo) + 1;
        for (int i = 0; i <= pasos; ++i) {
            const float t = float(i) / float(pasos), cx = x0 + (x1 - x0) * t, cy = y0 + (y1 - y0) * t;
            for (int dy = -int(grosor); dy <= int(grosor); ++dy)
                for (int dx = -int(grosor); dx <= int(grosor); ++dx)
                    if (dx * dx + dy * dy <= grosor * grosor) Pon(int(cx) + dx, int(cy) + dy, r, g, b);
        }
    }
};

void Pinta(Lienzo& l) {
    const int w = l.ancho, h = l.alto;
    // Paper, darker towards its edges, on a dark table.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float ex = std::fabs(float(x) / w - 0.5f) * 2, ey = std::fabs(float(y) / h - 0.5f) * 2;
            const float borde = std::fmax(ex, ey);
            const int manchas = (x * 7 + y * 13) % 17 == 0 ? 12 : 0;
            const int tono = int(225 - 60 * borde * borde) - manchas;
            l.Pon(x, y, uint8_t(tono), uint8_t(tono * 0.9f), uint8_t(tono * 0.7f));
        }
    l.Rect(0, 0, w, h / 30, 40, 30, 20);
    l.Rect(0, h - h / 30, w, h / 30, 40, 30, 20);
    // The heading's lines of type and the body's.
    for (int i = 0; i < 3; ++i) l.Rect(w / 10, h / 10 + i * h / 40, w * (6 - i) / 10, h / 90, 60, 50, 40);
    for (int i = 0; i < 4; ++i) l.Rect(w / 10, h * 8 / 10 + i * h / 40, w * 8 / 10 - i * w / 20, h / 120, 80, 70, 55);
    // The map's frame, the river from north to south, the bridge, the ledge's hatching.
    const int mx = w / 10, my = h / 4, mw = w * 8 / 10, mh = h / 2;
    l.Linea(mx, my, mx + mw, my, 1.5f, 70, 55, 40);
    l.Linea(mx, my + mh, mx + mw, my + mh, 1.5f, 70, 55, 40);
    l.Linea(mx, my, mx, my + mh, 1.5f, 70, 55, 40);
    l.Linea(mx + mw, my, mx + mw, my + mh, 1.5f, 70, 55, 40);
    for (int y = my; y < my + mh; ++y) {
        const float rx = mx + mw * 0.45f + 20 * std::sin(float(y - my) / 30.0f);
        for (int dx = -14; dx <= 14; ++dx) l.Pon(int(rx) + dx, y, 90, 120, 150);
    }
    const float puenteY = my + mh * 0.55f;
    l.Rect(int(mx + mw * 0.45f) - 30, int(puenteY) - 6, 60, 12, 60, 45, 30);
    for (int i = 0; i < 12; ++i) {
        const float x = mx + mw * 0.75f + i * 10;
        l.Linea(x, my + mh * 0.2f, x + 12, my + mh * 0.3f, 1.0f, 70, 55, 40);
    }
    // The route: from the start in the west over the bridge to the top of the ledge, and its cross.
    l.Linea(mx + 40, my + mh * 0.8f, mx + mw * 0.3f, puenteY, 3.0f, 170, 30, 25);
    l.Linea(mx + mw * 0.3f, puenteY, mx + mw * 0.6f, puenteY, 3.0f, 170, 30, 25);
    l.Linea(mx + mw * 0.6f, puenteY, mx + mw * 0.85f, my + mh * 0.25f, 3.0f, 170, 30, 25);
    const float cx = mx + mw * 0.85f, cy = my + mh * 0.25f;
    l.Linea(cx - 14, cy - 14, cx + 14, cy + 14, 3.0f, 170, 30, 25);
    l.Linea(cx - 14, cy + 14, cx + 14, cy - 14, 3.0f, 170, 30, 25);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "uso: escritor_jpg <salida> [ancho alto]\n");
        return 2;
    }
    Lienzo l{argc == 4 ? std::atoi(argv[2]) : 800, argc == 4 ? std::atoi(argv[3]) : 600, {}};
    if (l.ancho < 16 || l.alto < 16 || l.ancho > 4096 || l.alto > 4096) {
        std::fprintf(stderr, "escritor_jpg: size out of range\n");
        return 2;
    }
    l.rgb.assign(size_t(l.ancho) * l.alto * 3, 0);
    Pinta(l);
    FILE* f = std::fopen(argv[1], "wb");
    if (!f) {
        std::fprintf(stderr, "escritor_jpg: no se puede escribir %s\n", argv[1]);
        return 1;
    }
    jpeg_compress_struct c{};
    jpeg_error_mgr err{};
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    jpeg_stdio_dest(&c, f);
    c.image_width = JDIMENSION(l.ancho);
    c.image_height = JDIMENSION(l.alto);
    c.input_components = 3;
    c.in_color_space = JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, 85, TRUE);
    jpeg_start_compress(&c, TRUE);
    while (c.next_scanline < c.image_height) {
        JSAMPROW fila = &l.rgb[size_t(c.next_scanline) * l.ancho * 3];
        jpeg_write_scanlines(&c, &fila, 1);
    }
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    return std::fclose(f) == 0 ? 0 : 1;
}
