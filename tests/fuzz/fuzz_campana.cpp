// Fuzzes what the single-player road reads besides the catalogue and the profiles: the first input byte
// splits the rest into a saved block of mission statistics (binary) and the difficulty table (text); a
// block that reads is written again and must read back equal.
#include "EntornoFuzz.h"

#include "Juego/Mision/CEstadisticasMision.h"
#include "Menus/CTablaDificultad.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    if (tam < 1) return 0;
    const size_t corte = tam > 1 ? (size_t(datos[0]) * (tam - 1)) / 255 : 0;
    CEstadisticasMision e;
    if (e.Read(datos + 1, corte) == 0) {
        std::vector<uint8_t> otra;
        e.Write(otra);
        CEstadisticasMision f;
        if (f.Read(otra.data(), otra.size()) != 0 || !(f == e)) abort();
        for (int32_t c = 0; c <= 9; ++c)
            (void)e.GetNota(c, 0, 1000);
        (void)e.GetPuntuacion(0, 1000);
    }
    entorno.Escribe("DATA/MENUS/DIFICULTAD.DAT", datos + 1 + corte, tam - 1 - corte);
    CTablaDificultad tabla;
    tabla.Load();
    return 0;
}
