// The world's object lists and small registers that live beside the entity registry: the dummies,
// vehicles and companions, the shot impacts, the exit points, the pending sector-flag records, the
// transfers, the visual settings, the focus and selection state and the player-recorded units.
#pragma once

#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Mundo/CGestorCambiosSector.h"
#include "Juego/Mundo/CGestorFoco.h"
#include "Juego/Mundo/CImpactoBala.h"
#include "Juego/Mundo/CTestigo.h"
#include "Juego/Objetos/Puertas/CDatosPuertas.h"
#include "Juego/Posiciones/CPosicionesEstrategicas.h"
#include "Juego/Objetos/Transfers/CListaTransfers.h"
#include "utils/Contenedores/CLista.h"
#include "utils/Contenedores/CListaDiferida.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBicho;
class CMundo;
class CSector;

// A point of the world and the sector under it.
struct CPosicionMundo {
    float pos[3] = {};
    CSector* sector = nullptr;
};

// A pending sector-flag change: the sector, the sector paired with it, the bits to set and to clear.
struct CRegistroSector {
    CSector* sector = nullptr;
    CSector* segundo = nullptr;
    uint64_t activa = 0;
    uint64_t desactiva = 0;
};

// The pooled list of player-recorded units: it keeps its capacity and growth step, which a saved
// game carries, and grows by the step when full.
class CListaUsuarios {
public:
    CListaUsuarios(int32_t capacidadInicial, int32_t pasoCrecimiento)
        : capacidad(capacidadInicial), paso(pasoCrecimiento) {}
    bool Contiene(const CBicho* b) const;
    void Add(CBicho* b);
    void Remove(CBicho* b);
    int32_t capacidad;
    int32_t paso;
    std::vector<CBicho*> items;
};

struct CListasMundo {
    // Limits past which a saved game's counts are refused.
    static constexpr int32_t MAX_ELEMENTOS = 100000;
    // The footprint tone values and the visual filter values.
    static constexpr int32_t NUM_TONOS_HUELLAS = 5, NUM_FILTROS = 4;

    CListasMundo() = default;
    ~CListasMundo() { Free(); }
    CListasMundo(const CListasMundo&) = delete;
    CListasMundo& operator=(const CListasMundo&) = delete;

    // Destroys every dummy, impact and manager and empties every list.
    void Free();
    // A unit leaving the world: its dummy is destroyed and it is taken out of every list here.
    void Olvida(CBicho* bicho);

    CListaDiferida<CDummy> dummies;
    CListaDiferida<CDummy> dummiesEnMundo;
    CLista<CDummy*> dummiesVisibles;
    CLista<CBicho*> vehiculos;
    CLista<CBicho*> vehiculosActivos;
    CLista<CBicho*> acompanantes;
    CLista<CImpactoBala*> impactos;
    std::vector<CPosicionMundo> puntosSalida;
    std::vector<CRegistroSector> registrosSector;
    // The automatic transfers of "AUTOTRANSFERS".
    CListaTransfers transfers;
    // The door flags and electrified fences of "MODIF_DAT_POST_INIT".
    CDatosPuertas datosPuertas;
    int32_t filtroVisual = 0;
    uint8_t colorFiltro[3] = {};
    int32_t tonoHuellas = 0;
    CBicho* bichoSeleccionEspecial = nullptr;
    CBicho* bichoConoFijo = nullptr;
    std::unique_ptr<CListaUsuarios> bichosUsuario;
    std::unique_ptr<CGestorFoco> gestorFoco;
    std::unique_ptr<CTestigo> testigo;
    // The mission's bank of strategic positions ("BANCOPOSICIONES").
    std::unique_ptr<CPosicionesEstrategicas> posiciones;
    std::unique_ptr<CGestorCambiosSector> gestorCambiosSector;
};

// The world's witness indicator: shown at a point (false without a sector), hidden, its point while
// shown, a soldier that sees the point, and its per-tick turn.
bool SetPuntoTestigo(CMundo& mundo, const float* pos, CSector* sector);
void OcultaTestigo(CMundo& mundo);
bool GetPuntoTestigo(CMundo& mundo, float* pos, CSector** sector);
void AddBichoTestigo(CMundo& mundo, CBicho* bicho);
void UpdateTestigo(CMundo& mundo);
