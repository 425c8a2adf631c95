// The unit speech: a trace line per event, so a run shows what the unit says, handed to the command
// interface when one listens.
#include "Juego/Contratos/VozBicho.h"

#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

namespace {
FuncVozBicho g_receptor = nullptr;
} // namespace

void PlayVozBicho(CBicho* bicho, int32_t voz) {
    static const char* const kVoces[] = {"SELECCION",      "MOVIMIENTO", "EMPEZAR", "NEGACION",
                                         "ORDEN_CUMPLIDA", "HERIDO",     "MUERTO",  "MUERTO_BUCEANDO",
                                         "ESFUERZO",       "NO_MAS_PESO"};
    if (!bicho || voz < 0 || voz >= int32_t(sizeof(kVoces) / sizeof(kVoces[0]))) return;
    plat::Traza("VOZ %s: %s", bicho->GetNombre(), kVoces[voz]);
    if (g_receptor) g_receptor(bicho, voz);
}

void SetReceptorVozBicho(FuncVozBicho receptor) {
    g_receptor = receptor;
}
