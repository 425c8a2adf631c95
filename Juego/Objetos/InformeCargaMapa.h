// What the world's load dropped of the map objects: every bad item is reported once on the trace channel
// when it is dropped and counted here, so that a test or a tool can read how clean a mission loaded.
#pragma once

#include <cstdint>

struct CInformeCargaMapa {
    int32_t cablesInvalidos = 0;      // "CABLES" items kept but unusable
    int32_t fachadasDescartadas = 0;  // "FACHADAS" items dropped
    int32_t transfersDescartados = 0; // "AUTOTRANSFERS" items dropped
    int32_t chuminadasDescartadas = 0; // "CHUMINADAS" items dropped
    int32_t interruptoresRechazados = 0; // switches whose data names what the mission lacks
};

// The report of the last world load; cleared when a load starts.
CInformeCargaMapa& GetInformeCargaMapa();
