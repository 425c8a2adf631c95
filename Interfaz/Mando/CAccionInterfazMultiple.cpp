// The group tool base and the formation move the group tools share.
#include "Interfaz/Mando/CAccionInterfazMultiple.h"

#include "Interfaz/Mando/AyudasInterfaz.h"
#include "Interfaz/Mando/CControladorMultiple.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>

// Saves the group tool's initialised byte and turns one click into a separate order for each unit
// of a selection. Mueve first checks that every unit can be given a place at or near the target,
// then has Asigna share out the formation slots, fits each slot to the terrain and sends the
// orders through the controller. Asigna and Mueve read the same offset table, where the row for n
// units starts at n * (n - 1) / 2, so both must use the same n.
int32_t CAccionInterfazMultiple::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    return SerializeU8(bEscribe, &m_bInicializado, flujo);
}

namespace FormacionGrupo {
namespace {

// Rows 1..10 one after the other.
constexpr CPunto2D kTabla[NUM_DESPLAZAMIENTOS] = {
    {0, 0},
    {-25, 0}, {25, 0},
    {-40, 0}, {0, 0}, {40, 0},
    {-35, -35}, {35, -35}, {-35, 35}, {35, 35},
    {0, -40}, {-40, 0}, {0, 0}, {40, 0}, {0, 40},
    {-55, -35}, {0, -35}, {55, -35}, {-55, 35}, {0, 35}, {55, 35},
    {-55, -35}, {0, -35}, {55, -35}, {-55, 35}, {0, 35}, {55, 35}, {0, 89},
    {-55, -55}, {0, -55}, {55, -55}, {-55, 0}, {0, 0}, {55, 0}, {-55, 55}, {0, 55},
    {-55, -55}, {0, -55}, {55, -55}, {-55, 0}, {0, 0}, {55, 0}, {-55, 55}, {0, 55}, {55, 55},
    {-55, -55}, {0, -55}, {55, -55}, {-55, 0}, {0, 0}, {55, 0}, {-55, 55}, {0, 55}, {55, 55}, {0, 89},
};

// Squared distance: enough for comparing, so no root is taken.
float Distancia2(const CPunto2D& a, const CPunto2D& b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// A seat record alone is not enough; it must also name a vehicle.
bool EnTransporte(const CBicho* b) {
    const COcupacionAsiento* asiento = b->GetOcupacionAsiento();
    return asiento && asiento->GetVehiculo();
}

int32_t TipoMovimiento(const CBicho* b) {
    if (b->m_modoMovimiento == 11) return 3;
    if (b->m_modoMovimiento == 6) return 1;
    return 0;
}

} // namespace

// Takes an index into the whole table, not a slot within a row; out of range gives no offset.
CPunto2D GetDesplazamiento(int32_t i) {
    return i >= 0 && i < NUM_DESPLAZAMIENTOS ? kTabla[i] : CPunto2D{0, 0};
}

// Returns, for each unit in input order, its slot within the row for that group size; empty when
// the size is outside 1..MAX_UNIDADES.
std::vector<int32_t> Asigna(const std::vector<CPunto2D>& posiciones, const CPunto2D& objetivo) {
    const int32_t n = int32_t(posiciones.size());
    if (n < 1 || n > MAX_UNIDADES) return {};
    std::vector<int32_t> orden(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        orden[size_t(i)] = i;
    // The farthest unit chooses first, and units at equal distance keep their input order. With a
    // target at x = 100 and units at x = 200, 90 and 0, the slots lie at 60, 100 and 140: the
    // first unit takes 140, the third 60 and the second 100, giving {2, 1, 0}.
    std::stable_sort(orden.begin(), orden.end(), [&](int32_t a, int32_t b) {
        return Distancia2(posiciones[size_t(a)], objetivo) > Distancia2(posiciones[size_t(b)], objetivo);
    });
    const int32_t base = n * (n - 1) / 2;
    std::vector<bool> tomado(size_t(n), false);
    std::vector<int32_t> resultado(size_t(n), -1);
    for (int32_t u : orden) {
        int32_t mejor = -1;
        float mejorD = 0;
        for (int32_t k = 0; k < n; ++k) {
            if (tomado[size_t(k)]) continue;
            const CPunto2D d = kTabla[base + k];
            const float dist = Distancia2({objetivo.x + d.x, objetivo.y + d.y}, posiciones[size_t(u)]);
            // Strictly less, so the lower slot wins a tie.
            if (mejor < 0 || dist < mejorD) {
                mejor = k;
                mejorD = dist;
            }
        }
        tomado[size_t(mejor)] = true;
        resultado[size_t(u)] = mejor;
    }
    return resultado;
}

void Mueve(CControladorMultiple* controlador, const SeleccionGrupo& seleccion, const CSeleccionMundo& pick,
           int32_t verbo, uint8_t correr, int32_t modoSector, ElegirVerbo elegir) {
    CSector* sectorObjetivo = pick.sector;
    const int32_t n = int32_t(seleccion.size());
    if (!controlador || !sectorObjetivo || n < 1 || n > MAX_UNIDADES) return;
    const CPunto3D objetivo{pick.mundo[0], pick.mundo[1], pick.mundo[2]};
    for (CBicho* b : seleccion) {
        // One unit with no permitted position cancels the move for the whole group, before any
        // order has gone out.
        if (IsSectorPermitido(sectorObjetivo, b, modoSector, 0)) continue;
        CSector* s = nullptr;
        CPunto3D p{};
        if (!GetPosicionPermitida(objetivo, sectorObjetivo, b, &s, &p, modoSector, 0)) return;
    }
    std::vector<CPunto2D> posiciones;
    for (const CBicho* b : seleccion)
        posiciones.push_back({b->GetPosicion()[0], b->GetPosicion()[1]});
    const std::vector<int32_t> asignados = Asigna(posiciones, {objetivo.x, objetivo.y});
    CMundo* mundo = GetMundo();
    CEscenario* escenario = mundo ? mundo->GetEscenario(mundo->GetEscenarioSector(sectorObjetivo)) : nullptr;
    const int32_t base = n * (n - 1) / 2;
    for (int32_t i = 0; i < n; ++i) {
        CBicho* b = seleccion[size_t(i)];
        CPunto3D destino = objetivo;
        CSector* sector = sectorObjetivo;
        // A unit in a vehicle goes to the picked point itself, height included, though it still
        // holds a slot.
        if (!EnTransporte(b)) {
            const CPunto2D d = kTabla[base + asignados[size_t(i)]];
            destino = {objetivo.x + d.x, objetivo.y + d.y, objetivo.z};
            CSector* bajo = escenario ? escenario->GetSectorDestino(objetivo, destino, sectorObjetivo) : nullptr;
            // A slot with no sector, or one this unit may not enter, falls back to the picked
            // point.
            if (!bajo || !IsSectorPermitido(bajo, b, modoSector, 0)) {
                destino = objetivo;
                bajo = sectorObjetivo;
            }
            sector = bajo;
            CSector* libre = nullptr;
            CPunto3D punto{};
            // The path is tested from the picked point to the slot, not from where the unit
            // stands; if it fails and a sector is reported, the unit goes to the reported point.
            if (escenario && !escenario->TestMovimientoTipo(objetivo, destino, sectorObjetivo, TipoMovimiento(b),
                                                            &libre, &punto, nullptr, b) &&
                libre) {
                destino = punto;
                sector = libre;
            }
            // Taken last, since both the point and the sector may have changed above.
            destino.z = sector->GetAltura(destino.x, destino.y);
        }
        // Skipped only now, so the others keep the slots shared out for the full selection.
        if (!IsBichoOrdenable(b)) continue;
        COrdenBicho orden;
        // The chooser sees the final sector and can leave this unit out by returning 0.
        orden.Verbo = elegir ? elegir(b, sector, verbo) : verbo;
        if (orden.Verbo == 0) continue;
        orden.Correr = correr;
        orden.SetPunto(0, destino);
        orden.SetRef(3, sector);
        controlador->RecibeOrdenBicho(orden, b);
    }
}

} // namespace FormacionGrupo
