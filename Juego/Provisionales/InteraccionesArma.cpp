// Recording stand-ins of the interaction forms and of the inventory's amounts (see the header).
#include "Juego/Contratos/InteraccionesArma.h"

#include "Plataforma/Traza.h"

#include <cstring>
#include <unordered_map>
#include <utility>

namespace {

// Records the weapon interactions it is asked for and carries none of them out. Tests and
// executions go to one register in call order and trajectory impacts to another, both handed out
// by reference so that the caller can read and empty them. A test's answer is whatever
// SetRespuestaTestInteraccion last set, true at the start. The inventory part maps a unit to pairs
// of item type and amount pointer.
bool g_respuesta = true;

// The amounts are kept as pointers to the caller's own integers, so each must outlive its entry or
// be dropped first with ClearInventarioProvisional.
std::unordered_map<const CBicho*, std::vector<std::pair<int32_t, int32_t*>>>& Inventarios() {
    static std::unordered_map<const CBicho*, std::vector<std::pair<int32_t, int32_t*>>> tabla;
    return tabla;
}

} // namespace

std::vector<CLlamadaInteraccion>& GetRegistroInteracciones() {
    static std::vector<CLlamadaInteraccion> registro;
    return registro;
}

std::vector<CImpactoTrayectoria>& GetRegistroImpactosTrayectoria() {
    static std::vector<CImpactoTrayectoria> registro;
    return registro;
}

void SetRespuestaTestInteraccion(bool respuesta) {
    g_respuesta = respuesta;
}

bool TestInteraccionFila(int32_t fila, bool desdeVentana, CBicho*, const CObjetivoInteraccion& objetivo,
                         int32_t personaje, int32_t flags, float) {
    // The leading false marks a test and the closing -1 fills the floor, which only an execution
    // receives.
    GetRegistroInteracciones().push_back({false, fila, desdeVentana, objetivo, personaje, flags, -1});
    return g_respuesta;
}

void EjecutaInteraccionFila(int32_t fila, bool desdeVentana, CBicho*, const CObjetivoInteraccion& objetivo,
                            int32_t personaje, int32_t flags, float, int32_t suelo) {
    GetRegistroInteracciones().push_back({true, fila, desdeVentana, objetivo, personaje, flags, suelo});
    plat::Traza("Provisional: interaccion %d ejecutada", int(fila));
}

void CreateImpactoDesdeTrayectoria(CBicho* tirador, int32_t tipo, const float (*trayectoria)[3],
                                   const float* punto) {
    CImpactoTrayectoria i;
    i.tirador = tirador;
    i.tipo = tipo;
    // Copies as many bytes as the record's array holds, so the caller must pass a trajectory at
    // least that long; the record then no longer depends on the caller's memory.
    std::memcpy(i.trayectoria, trayectoria, sizeof i.trayectoria);
    std::memcpy(i.punto, punto, sizeof i.punto);
    GetRegistroImpactosTrayectoria().push_back(i);
}

// Looks up with find so that asking about an unknown unit adds no entry. The same type added twice
// gives two pointers, in the order of adding.
std::vector<int32_t*> GetCantidadesInventario(const CBicho* bicho, int32_t tipo) {
    std::vector<int32_t*> r;
    const auto it = Inventarios().find(bicho);
    if (it != Inventarios().end())
        for (const auto& [t, c] : it->second)
            if (t == tipo) r.push_back(c);
    return r;
}

void AddItemInventarioProvisional(const CBicho* bicho, int32_t tipo, int32_t* cantidad) {
    Inventarios()[bicho].push_back({tipo, cantidad});
}

void ClearInventarioProvisional(const CBicho* bicho) {
    Inventarios().erase(bicho);
}
