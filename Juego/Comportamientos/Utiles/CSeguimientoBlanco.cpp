// The followed target's sightings and its prediction.
#include "Juego/Comportamientos/Utiles/CSeguimientoBlanco.h"

#include "Juego/Comportamientos/AS_Sentidos/CPercepcion.h"
#include "Juego/Geometria/CEscenario.h"

#include <cstring>

namespace {
// The movement kind of a walking soldier's way tests.
constexpr int32_t TMOV_AUTOMATICO = 6;
// This multiplies a one-tick displacement, so it counts ticks ahead rather than a distance.
constexpr float PASOS_PREVISTOS = 20.0f;
} // namespace

void CSeguimientoBlanco::Update(const CRegistroEstimulo& estimulo, int32_t ahora) {
    CBicho* unidad = estimulo.bicho.Get();
    // Seen at tick 100 and again at 101, the unit counts as followed. Seen next at 103, it does
    // not, and a stale place cannot pass for one tick's movement.
    const bool seguido = unidad == fuente.Get() && (ahora == tick || ahora == tick + 1);
    if (seguido) {
        // The old last place must move here before the copy further down overwrites it.
        std::memcpy(anterior, ultima, sizeof anterior);
        sectorAnterior = sectorUltima;
    } else {
        std::memcpy(anterior, estimulo.posBicho, sizeof anterior);
        sectorAnterior = estimulo.sectorBicho;
    }
    if (ahora != tick) {
        std::memcpy(ultima, estimulo.posBicho, sizeof ultima);
        sectorUltima = estimulo.sectorBicho;
    }
    // Tick and unit are stored last because the tests above compare against the previous
    // sighting's values.
    tick = ahora;
    fuente.Set(unidad);
}

void CSeguimientoBlanco::GetPosPrevista(float* pos, CSector** sector) const {
    // The last place is written first, so each early return below already leaves a complete
    // answer. The sector output is optional.
    std::memcpy(pos, ultima, sizeof ultima);
    if (sector) *sector = sectorUltima;
    // Both sectors are null until a sighting fills them, so the null tests must come before the
    // scenarios are read.
    if (!sectorUltima || !sectorAnterior || sectorUltima->escenario != sectorAnterior->escenario ||
        !sectorUltima->escenario)
        return;
    const CPunto3D desde{ultima[0], ultima[1], ultima[2]};
    // With x going from 10 to 10.5 in one tick, the goal is 10.5 + 20 * 0.5 = 20.5. Equal places
    // give the last place itself.
    const CPunto3D meta{ultima[0] + PASOS_PREVISTOS * (ultima[0] - anterior[0]),
                        ultima[1] + PASOS_PREVISTOS * (ultima[1] - anterior[1]),
                        ultima[2] + PASOS_PREVISTOS * (ultima[2] - anterior[2])};
    CSector* fin = nullptr;
    CPunto3D punto = desde;
    sectorUltima->escenario->TestMovimientoTipo(desde, meta, sectorUltima, TMOV_AUTOMATICO, &fin, &punto, nullptr,
                                                fuente.Get());
    if (!fin) return;
    pos[0] = punto.x, pos[1] = punto.y, pos[2] = punto.z;
    if (sector) *sector = fin;
}
