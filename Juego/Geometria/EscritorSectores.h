// Writer of sector files from a readable description (vertices, sectors as vertex loops, flags,
// planes, zones), and the dump of a loaded scenario back to that text. The tools, the test
// fixtures and the demo data are made with it.
//
// Text form (a tag tree):
//   [ .NOMBRE name  .ZONAS ( zone ... )  .VERTICES ( ( x y ) ... )
//     .SECTORES ( [ .V ( i j k ... )  .ALTURA h | .PLANO ( a b c )  .FLAGS ( TRANSITABLE DOBLE 18 ... )
//                   .MEDIO TIERRA  .TERRENO HIERBA  .ZONAS ( zone ... )  .BORDES ( ( edge flags ) ... )
//                   .ABIERTOS ( edge ... ) ] ... ) ]
// Sectors run counter-clockwise; DOBLE sectors form the overlay set and go after the others. An
// edge names the sector that has the same edge reversed (its own set first; an overlay may name a
// main sector), unless it is listed under ABIERTOS.
#pragma once

#include "utils/Geometria/CPoligono2D.h"

#include <cstdint>
#include <string>
#include <vector>

class CEscenario;

struct CSectorDescrito {
    std::vector<int32_t> vertices;
    uint8_t medio = 0;
    uint8_t terreno = 0;
    uint32_t flags = 0;
    float a = 0, b = 0, c = 0;
    uint64_t zonas = 0;
    std::vector<uint32_t> flagsBordes; // file bits of the edge starting at each vertex
    std::vector<uint8_t> abiertos;     // edges that name no neighbour (the sides of a bridge)
};

struct CDescripcionSectores {
    std::string nombre;
    std::vector<std::string> zonas;
    std::vector<CPunto2D> vertices;
    std::vector<CSectorDescrito> sectores;
};

// 0 on success; otherwise the reason in error.
int ParseDescripcionSectores(const char* texto, CDescripcionSectores& d, std::string* error);
// The file bytes in a format word (0, 1 or 2) with a grid block tag (TAG_REJILLA_HASH or
// TAG_REJILLA_HAS2, used when the format word is not 0). Empty on failure, with the reason.
std::vector<uint8_t> EscribeSectores(const CDescripcionSectores& d, int32_t formato, int32_t tagRejilla,
                                     std::string* error);
// A loaded scenario as the text form.
std::string DumpEscenario(const CEscenario& e);

// Names of the media, terrains and sector flags used by the text form.
const char* GetNombreMedio(uint8_t medio);
// The bit of a sector flag by the name sector files give it (case-insensitive); -1 for none.
int32_t GetBitNombreFlagSector(const char* nombre);
const char* GetNombreTerreno(uint8_t terreno);
