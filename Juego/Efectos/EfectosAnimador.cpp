// An animator's effects: a blood burst shows at the chest; a footprint, whose decals are not drawn, is
// traced: which foot, where and for whom.
#include "Juego/Contratos/EfectosAnimador.h"

#include "EngineGrafico/Efectos/CEmisorRafaga.h"
#include "Juego/Efectos/CEfectoImpacto.h"

#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

void DejaHuella(CBicho* dueno, int32_t pie, const float* pos, uint32_t angulo, CSector*) {
    if (!pos) return;
    static const char* const kPies[] = {"DERECHO", "IZQUIERDO", "OTRO"};
    plat::Traza("HUELLA %s: pie %s en (%.1f, %.1f, %.1f) angulo %u", dueno ? dueno->GetNombre() : "?",
                kPies[pie >= 0 && pie <= 2 ? pie : 2], double(pos[0]), double(pos[1]), double(pos[2]),
                angulo);
}

bool CreaEmisorSangre(CBicho* dueno, int32_t tipo, int32_t particulas, const float* pos, int32_t escenario) {
    if (!pos) return false;
    // The burst is only seen: the animator keeps its count whether or not this world draws it.
    CreaEfectoImpacto(escenario, CEmisorRafaga::SANGRE, pos);
    plat::Traza("SANGRE %s: tipo %d, %d particulas en (%.1f, %.1f, %.1f) escenario %d",
                dueno ? dueno->GetNombre() : "?", tipo, particulas, double(pos[0]), double(pos[1]),
                double(pos[2]), escenario);
    return true;
}
