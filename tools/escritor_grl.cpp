// Builds a ".GRL" picture library from a small text source:
//   VERSION 100|101
//   PALETA <name> <colours> <r g b from> <r g b to>        (an even gradient)
//   IMAGEN <name> <palette number> <width> <height> [<hot x> <hot y>]
//   then <height> lines of <width> pixels: "." transparent, N opaque index, tN translucent index
// Usage: escritor_grl <source.txt> <output.GRL>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/EscritorGRL.h"

namespace {

bool LeePixel(const std::string& t, int& v) {
    try {
        if (t == ".") v = grl::TRANSPARENTE;
        else if (t[0] == 't') v = grl::Translucido(std::stoi(t.substr(1)) & 255);
        else v = std::stoi(t) & 255;
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "uso: escritor_grl <fuente.txt> <salida.GRL>\n";
        return 2;
    }
    std::ifstream fuente(argv[1]);
    if (!fuente) {
        std::cerr << "escritor_grl: no se puede leer " << argv[1] << "\n";
        return 1;
    }
    std::vector<grl::Imagen> imagenes;
    std::vector<grl::Paleta> paletas;
    uint32_t version = 101;
    std::string linea;
    int numLinea = 0;
    auto falla = [&](const char* que) {
        std::cerr << argv[1] << ":" << numLinea << ": " << que << "\n";
        return 1;
    };
    while (std::getline(fuente, linea)) {
        numLinea++;
        std::istringstream in(linea);
        std::string orden;
        if (!(in >> orden) || orden[0] == '#') continue;
        if (orden == "VERSION") {
            if (!(in >> version) || (version != 100 && version != 101)) return falla("version 100 o 101");
        } else if (orden == "PALETA") {
            std::string nombre;
            int n, de[3], a[3];
            if (!(in >> nombre >> n >> de[0] >> de[1] >> de[2] >> a[0] >> a[1] >> a[2]) || n <= 0 || n > 256)
                return falla("PALETA nombre colores r g b r g b");
            uint8_t d8[3] = {uint8_t(de[0]), uint8_t(de[1]), uint8_t(de[2])}, a8[3] = {uint8_t(a[0]), uint8_t(a[1]), uint8_t(a[2])};
            paletas.push_back(grl::Degradado(nombre, n, d8, a8));
        } else if (orden == "IMAGEN") {
            grl::Imagen im;
            if (!(in >> im.nombre >> im.paleta >> im.ancho >> im.alto)) return falla("IMAGEN nombre paleta ancho alto");
            in >> im.hotX >> im.hotY;
            for (uint32_t y = 0; y < im.alto; y++) {
                if (!std::getline(fuente, linea)) return falla("faltan filas");
                numLinea++;
                std::istringstream fila(linea);
                std::vector<int> px;
                std::string t;
                while (fila >> t) {
                    int v;
                    if (!LeePixel(t, v)) return falla("pixel no valido");
                    px.push_back(v);
                }
                if (px.size() != im.ancho) return falla("la fila no tiene el ancho de la imagen");
                im.filas.push_back(grl::FilaPlana(px));
            }
            imagenes.push_back(std::move(im));
        } else {
            return falla("orden desconocida");
        }
    }
    std::vector<uint8_t> bytes = grl::EscribeGRL(imagenes, paletas, version);
    FILE* f = fopen(argv[2], "wb");
    if (!f || fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) {
        std::cerr << "escritor_grl: no se puede escribir " << argv[2] << "\n";
        if (f) fclose(f);
        return 1;
    }
    return fclose(f) == 0 ? 0 : 1;
}
