// Synthesises a tone or a noise into a WAV file, optionally with a loop point.
//
// Usage: escritor_wav <salida.WAV> <forma> <hz> <ms> [-frecuencia N] [-bits 8|16] [-canales 1|2]
//                     [-volumen V] [-bucle inicio fin]
// Shapes: seno, cuadrada, ruido, barrido, melodia, motor. A loop point is given in frames and
// plays without fades.
#include "tools/EscritorWAV.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    if (argc < 5) {
        fprintf(stderr,
                "uso: %s <salida.WAV> <forma> <hz> <ms> [-frecuencia N] [-bits 8|16] [-canales 1|2] "
                "[-volumen V] [-bucle inicio fin]\n",
                argv[0]);
        return 2;
    }
    wav::Opciones op;
    double volumen = 0.5;
    for (int i = 5; i < argc; ++i) {
        bool otro = i + 1 < argc;
        if (!strcmp(argv[i], "-frecuencia") && otro)
            op.frecuencia = uint32_t(atoi(argv[++i]));
        else if (!strcmp(argv[i], "-bits") && otro)
            op.bits = uint16_t(atoi(argv[++i]));
        else if (!strcmp(argv[i], "-canales") && otro)
            op.canales = uint16_t(atoi(argv[++i]));
        else if (!strcmp(argv[i], "-volumen") && otro)
            volumen = atof(argv[++i]);
        else if (!strcmp(argv[i], "-bucle") && i + 2 < argc) {
            op.bucle = true;
            op.inicioBucle = uint32_t(atoi(argv[++i]));
            op.finBucle = uint32_t(atoi(argv[++i]));
        } else {
            fprintf(stderr, "%s: opcion desconocida %s\n", argv[0], argv[i]);
            return 2;
        }
    }
    if ((op.bits != 8 && op.bits != 16) || (op.canales != 1 && op.canales != 2) || op.frecuencia == 0) {
        fprintf(stderr, "%s: formato no valido\n", argv[0]);
        return 2;
    }
    std::vector<float> m = wav::Sintetiza(argv[2], atof(argv[3]), uint32_t(atoi(argv[4])), op.frecuencia,
                                          op.canales, volumen, !op.bucle);
    std::vector<uint8_t> f = wav::Escribe(op, wav::APCM(m, op.bits));
    return wav::Guarda(argv[0], argv[1], f);
}
