// Fuzz target: arbitrary bytes as a mission's scenario thumbnails file, matched to three scenario names.
#include "Interfaz/Visor/FicheroATE.h"
#include "Plataforma/Traza.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static const std::vector<std::string> escenarios = {"EXTERIOR", "INTERIOR", "FONDORIO"};
    std::vector<CMiniaturaEscenario> salida;
    const char* motivo = nullptr;
    ate::Lee(datos, tam, escenarios, salida, &motivo);
    return 0;
}
