// Fuzzes the input recording's checkpoint header (OUTPUT\ROLSTAT.DAT): the recording it names, the
// cursor, the frame count, the trace flag and the start context. The recorder continues from it over
// the checkpoint's copy of the recording, records a few frames and stops; whatever the header names
// outside the install folder is refused, so nothing outside the scratch folder is ever written.
#include "EntornoFuzz.h"

#include "Main/Entrada/CGrabadorEntrada.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    static const bool preparado = [] {
        setenv("ZELMAR_VIDEO", "null", 1);
        return true;
    }();
    (void)preparado;
    static const std::string copia = "\x02\x00\x00\x00" "800 600\r\n0 0 0 0 0\r\n0 0\r\nWAIT 3 0 \r\n";
    entorno.Escribe("OUTPUT/QLOAD.ROL", reinterpret_cast<const uint8_t*>(copia.data()), copia.size());
    entorno.Escribe("OUTPUT/ROLSTAT.DAT", datos, tam);
    CGrabadorEntrada grabador;
    if (grabador.Continue("QLOAD.ROL", "ROLSTAT.DAT") == 0) {
        for (int f = 0; f < 3; ++f)
            grabador.WriteFrame(uint32_t(f), 0);
        grabador.Stop();
    }
    return 0;
}
