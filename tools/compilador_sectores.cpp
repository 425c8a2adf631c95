// Compiles a readable sector description (see Juego/Geometria/EscritorSectores.h) into a sector
// file in one of the format words the loader accepts.
//
// Usage: compilador_sectores <source.txt> <output> [format 0|1|2] [HASH|HAS2]
//   format 0: no grid block; 1: 16-byte zone sets and a grid block; 2: 8-byte zone sets and a grid block.
#include "LeeFuente.h"
#include "Juego/Geometria/CCargadorSectores.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/EscritorSectores.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5) {
        fprintf(stderr, "uso: %s <fuente.txt> <salida> [formato 0|1|2] [HASH|HAS2]\n", argv[0]);
        return 2;
    }
    const int32_t formato = argc > 3 ? atoi(argv[3]) : 2;
    const char* tag = argc > 4 ? argv[4] : "HAS2";
    if (formato < 0 || formato > 2 || (strcmp(tag, "HASH") != 0 && strcmp(tag, "HAS2") != 0)) {
        fprintf(stderr, "%s: formato o etiqueta de rejilla no valido\n", argv[0]);
        return 2;
    }
    std::string fuente;
    if (!LeeFuente(argv[0], argv[1], fuente)) return 1;
    CDescripcionSectores d;
    std::string error;
    if (ParseDescripcionSectores(fuente.c_str(), d, &error) != 0) {
        fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], error.c_str());
        return 1;
    }
    const std::vector<uint8_t> datos =
        EscribeSectores(d, formato, strcmp(tag, "HASH") == 0 ? TAG_REJILLA_HASH : TAG_REJILLA_HAS2, &error);
    if (datos.empty()) {
        fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], error.c_str());
        return 1;
    }
    // Nothing the game would refuse is written, in any format.
    CEscenario prueba;
    const char* motivo = nullptr;
    if (LoadEscenarioSectores(prueba, datos.data(), datos.size(), &motivo) != 0) {
        fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], motivo ? motivo : "el juego no lo leeria");
        return 1;
    }
    CGestorFicheros ficheros;
    ficheros.Init("");
    if (ficheros.GuardaSeguro(argv[2], datos.data(), uint32_t(datos.size())) != 0) {
        fprintf(stderr, "%s: no puedo escribir %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
