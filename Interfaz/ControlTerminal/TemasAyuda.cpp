// The help topics by interface item, searched in the table's order: the first row naming the item wins.
#include "Interfaz/ControlTerminal/TemasAyuda.h"

#include "Interfaz/Mando/ItemsInterfaz.h"

#include <strings.h>

namespace {

// Maps an interface item to its help topic by turning the item number into a name and scanning a
// fixed table for it. Each row pairs one topic with up to seven item names, and slots left out of
// a row are null, which the search has to skip.
struct CTemaAyuda {
    const char* tema;
    const char* items[7];
};

const CTemaAyuda kTemas[] = {
    {"CIZALLAS", {"TENAZAS"}},
    {"BOTIQUIN", {"BOTIQUIN"}},
    {"DETECTOR_DE_MINAS", {"DETECTOR"}},
    {"ESCALA_PORTATIL", {"ESCALA_ENROLLABLE"}},
    {"GANZUA", {"GANZUA"}},
    {"SENYUELO", {"SENUELO", "SENUELOON", "SENUELOOFF"}},
    {"TABACO", {"LANZARTABACO"}},
    {"UNIFORME_ALEMAN", {"DISFRAZSOLDADO"}},
    {"VEHICULO", {"INT_EXT_VEHICULO"}},
    {"PISTOLA", {"PISTOLA"}},
    {"BAZOOKA", {"BAZOOKA"}},
    {"BOMBA_ACTIVABLE", {"BOMBA", "BOMBA_ACT"}},
    {"CUCHILLO", {"CUCHILLO"}},
    {"GRANADA", {"GRANADA"}},
    {"BOMBA_GAS", {"BOMBA_GAS"}},
    {"RIFLE_CORTO", {"RIFLECORTO", "RIFLE_ASOMADO"}},
    {"SUBFUSIL", {"SUBFUSIL"}},
    {"RIFLE_FRANCOTIRADOR", {"RIFLE"}},
    {"METRALLETA", {"METRALLETA"}},
    {"MINA_ANTIPERSONAL", {"MINA"}},
    {"MINA_ANTITANQUE", {"MINACONTRACARRO"}},
    {"ATAR_&_AMORDAZAR", {"GOLPEAR"}},
    {"ACECHAR", {"PEGARSE_A_BICHO"}},
    {"BUCEAR", {"SUMERGIR"}},
    {"AGACHARSE_LEVANTARSE",
     {"AGACHARSE", "LEVANTARSE_NORMAL", "LEVANTARSE_SIGILO", "AGACHARSE_LEVANTARSE", "AGACHARSEM", "LEVANTARSEM"}},
    {"CAMARA", {"CAMARA"}},
    {"EXAMINAR", {"EXAMINAR"}},
    {"MAPA", {"MAPA"}},
    {"SELECCION_DE_TURVANOS", {"SELECCIONAR", "CARASELECCIONADA", "CARAMULTIPLE", "CARASINDEFINIR"}},
    {"INTERFAZ", {"MOCHILA", "MOCHILA_CHUSMA", "BARRA_VIDA"}},
    {"ARROJAR_BOTELLA", {"BOTELLA", "BOTELLA_NARCOTIZADA"}},
    {"MOLOTOV", {"MOLOTOV"}},
    {"LANZALLAMAS", {"LANZALLAMAS"}},
    {"MASCARA_ANTIGAS", {"MASCARA_ANTIGAS"}},
};

} // namespace

// Zero, negative and unnamed items give null, as does a name found in no row. The result points to
// a string literal, so the caller must not free it.
const char* GetNombreAyuda(int32_t item) {
    const char* nombre = item > 0 ? GetNombreItemInterfaz(item) : nullptr;
    if (!nombre) return nullptr;
    // Whole names are compared without regard to case: "SENUELOON" leads to "SENYUELO", while
    // "RIFLE" does not match "RIFLECORTO". The null test must come first, because strcasecmp needs
    // two real strings.
    for (const CTemaAyuda& t : kTemas)
        for (const char* i : t.items)
            if (i && strcasecmp(i, nombre) == 0) return t.tema;
    return nullptr;
}
