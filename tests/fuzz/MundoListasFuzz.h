// The world the saved forms of the world's object lists are read in by the fuzz target and by the
// tests: the demo's base world with three units ("UNIDAD_1", "UNIDAD_2", "CAJA_1") and two explosion
// detectors (one with a cylinder, one without a volume), and the groups
// in the order the world's saved part reads them (the shown dummies resolve through the dummies), then
// the strategic positions' bank, which the world reads with its static parts.
#pragma once

#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/GrabacionListasMundo.h"

#include <cstddef>
#include <cstdint>
#include <string>

inline std::string MundoListasMision() {
    auto unidad = [](const char* token, const char* bando, int x, int y, const char* listas) {
        return std::string("[ .TOKEN ") + token + " .BANDO " + bando + " .POS [ .ESC EXTERIOR .XYZ ( " +
               std::to_string(x) + " " + std::to_string(y) + " 0 ) ] .LISTAS ( " + listas + " ) ]";
    };
    return "[ .BICHOS ( " + unidad("UNIDAD_1", "ALIADO", 50, 50, "VISI EJEC CHOC SELE") + " " +
           unidad("UNIDAD_2", "ALEMAN", 150, 250, "VISI EJEC SELP") + " " +
           unidad("CAJA_1", "NEUTRAL", 250, 50, "VISI SELE") +
           " ) .DETECTORES_EXPLOSION ( [ .TOKEN DETECTOR_1 .POSMUNDO [ .ESC EXTERIOR .XYZ ( 300 50 0 ) ] "
           ".RADIO 20 "
           ".ALTURA 40 .INTENSIDAD_DETECCION \"EXPLOSION_MEDIANA\" .FLI_SCRIPT_EVENTOS \"ASAL\" ] [ .TOKEN "
           "DETECTOR_2 .POSMUNDO [ .ESC EXTERIOR .XYZ ( 350 50 0 ) ] ] ) .INTENDENCIA [ ] ]";
}

using FuncionGrupoListas = int32_t (*)(CMundo&, int32_t, CFlujoGrabacion*);

struct CGrupoListas {
    const char* nombre;
    FuncionGrupoListas grupo;
    size_t minimo; // bytes the tests' fixture writes at least
};

inline constexpr CGrupoListas kGruposListas[] = {
    {"filtro visual", SerializeFiltroVisual, 7},
    {"fachadas", SerializeFachadas, 4},
    {"areas", SerializeAreas, 4},
    {"dummies", SerializeDummies, 60},
    {"impactos", SerializeImpactos, 120},
    {"puertas por escenario", SerializeObjetosEscenario, 30},
    {"puntos de salida", SerializePuntosSalida, 40},
    {"seleccion especial", SerializeSeleccionEspecial, 10},
    {"vehiculos", SerializeVehiculos, 30},
    {"bichos de usuario", SerializeBichosUsuario, 40},
    {"acompanantes", SerializeAcompanantes, 10},
    {"dummies visibles", SerializeDummiesVisibles, 15},
    {"registros de sector", SerializeRegistrosSector, 60},
    {"tono de huellas", SerializeTonoHuellas, 4},
    {"transfers", SerializeTransfers, 40},
    {"cono fijo", SerializeBichoConoFijo, 10},
    {"testigo", SerializeTestigo, 20},
    {"foco", SerializeGestorFoco, 40},
    {"detectores", SerializeDetectoresExplosion, 150},
    {"secciones de puerta", SerializeSeccionesPuerta, 4},
    {"cambios de sectores", SerializeCambiosSectores, 4},
    {"cambios de elemento", SerializeCambiosElemento, 4},
    {"cambios de volumen", SerializeCambiosVolumen, 4},
    {"gestor de cambios de sector", SerializeGestorCambiosSector, 40},
    {"explosiones", SerializeExplosiones, 4},
    {"objetos especiales", SerializeAnims2D, 4},
    {"banco de posiciones", SerializeBancoPosiciones, 80},
};
