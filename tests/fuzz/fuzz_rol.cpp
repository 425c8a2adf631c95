// Fuzz target: arbitrary bytes as an input recording (.ROL) and its script (.CSA), replayed until the
// player ends. The first two bytes (little-endian) give the script's share of the rest.
#include "EntornoFuzz.h"

#include "Main/Entrada/CReproductorEntrada.h"
#include "tests/Main/LibreriaCursoresPrueba.h"

#include <sys/stat.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t n) {
    static EntornoFuzz entorno;
    static bool preparado = false;
    if (!preparado) {
        mkdir((entorno.carpeta + "OUTPUT").c_str(), 0755);
        mkdir((entorno.carpeta + "DATA").c_str(), 0755);
        mkdir((entorno.carpeta + "DATA/BRIEFING").c_str(), 0755);
        const std::vector<uint8_t> rolling = LibreriaNombres({"Caja"});
        entorno.Escribe("DATA/BRIEFING/Rolling.grl", rolling.data(), rolling.size());
        CReproductorEntrada::SetFuncionTickMision([](uint32_t* tick) {
            static uint32_t t = 0;
            *tick = t++;
            return true;
        });
        preparado = true;
    }
    if (n < 2) return 0;
    size_t guion = size_t(datos[0]) | size_t(datos[1]) << 8;
    datos += 2;
    n -= 2;
    if (guion > n) guion = n;
    entorno.Escribe("OUTPUT/F.CSA", datos, guion);
    entorno.Escribe("OUTPUT/F.ROL", datos + guion, n - guion);
    CReproductorEntrada reproductor;
    if (reproductor.Start("F.ROL", nullptr, false, false) != 0) return 0;
    for (int frame = 0; frame < 5000 && !reproductor.IsFin(); frame++) {
        reproductor.Update();
        reproductor.Draw(nullptr);
    }
    reproductor.Close();
    return 0;
}
