// The one way the running game changes a sector's flag set: each change tells the path search which
// bits changed and is recorded, so that a saved game can replay the changes on the freshly loaded
// sectors. Only the newest record of each sector is kept: it holds the sector's whole set, which is
// all a replay needs, and a save does not grow with every door that opens.
#pragma once

#include <cstdint>
#include <vector>

class CSector;
class CFlujoGrabacion;
class CArrayEscenarios;

class CGestorCambiosSector {
public:
    struct CCambio {
        CSector* sector = nullptr;
        uint64_t flags = 0;
    };
    // The bit a replay never restores (it is set again by the objects that own it).
    static constexpr uint64_t BIT_NO_RESTAURADO = uint64_t(1) << 25;
    // Most records a saved game may carry.
    static constexpr int32_t MAX_CAMBIOS = 1 << 20;

    void Init() { inicializado = 1; }
    void Free() {
        inicializado = 0;
        cambios.clear();
    }
    void SetFlags(CSector* sector, uint64_t mascara);
    void ClearFlags(CSector* sector, uint64_t mascara);
    // A sector door moved: every live path tool hears of it; nothing is recorded.
    void NotifyCambio(CSector* sector);
    // After a saved game is read: each recorded sector takes its recorded set, bit 25 cleared.
    void AplicaCambios();
    // The initialised byte, the records (oldest first) and the sector counters of every scenario.
    // A failed read leaves the manager and the sectors as they were.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo, CArrayEscenarios* escenarios);
    const std::vector<CCambio>& GetCambios() const { return cambios; }

    uint8_t inicializado = 0;

private:
    void Registra(CSector* sector, uint64_t anterior);
    std::vector<CCambio> cambios;
};
