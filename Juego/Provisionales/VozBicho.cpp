// Stand-in of the unit speech: a trace line per event, so a run shows what the unit would say.
#include "Juego/Contratos/VozBicho.h"

#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

void PlayVozBicho(CBicho* bicho, int32_t voz) {
    static const char* const kVoces[] = {"SELECCION",      "MOVIMIENTO", "EMPEZAR", "NEGACION",
                                         "ORDEN_CUMPLIDA", "HERIDO",     "MUERTO",  "MUERTO_BUCEANDO",
                                         "ESFUERZO",       "NO_MAS_PESO"};
    if (!bicho || voz < 0 || voz >= int32_t(sizeof(kVoces) / sizeof(kVoces[0]))) return;
    plat::Traza("VOZ %s: %s", bicho->GetNombre(), kVoces[voz]);
}
