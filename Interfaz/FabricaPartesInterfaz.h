// The maker of a mission's parts with the world viewer and the window system built here, the other
// parts still those of the stand-ins' maker.
#pragma once

#include "Juego/Contratos/FabricaPartesMision.h"

const CFabricaPartesMision& GetFabricaPartesInterfaz();
