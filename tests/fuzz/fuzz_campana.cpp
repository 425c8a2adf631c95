// Fuzzes what the single-player road reads besides the catalogue and the profiles: a saved block of
// mission statistics; a block that reads is written again and must read back equal.
#include "EntornoFuzz.h"

#include "Juego/Mision/CEstadisticasMision.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    (void)entorno;
    CEstadisticasMision e;
    if (e.Read(datos, tam) == 0) {
        std::vector<uint8_t> otra;
        e.Write(otra);
        CEstadisticasMision f;
        if (f.Read(otra.data(), otra.size()) != 0 || !(f == e)) abort();
        for (int32_t c = 0; c <= 9; ++c)
            (void)e.GetNota(c, 0);
        (void)e.GetPuntuacion(0);
    }
    return 0;
}
