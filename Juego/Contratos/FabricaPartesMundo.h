// How the world makes its parts that other subsystems own: the noise manager and the mission
// script. Until those subsystems hand their makers down, the stand-ins' maker serves.
#pragma once

class IGestorRuidos;
class ISeccionesScript;

struct CFabricaPartesMundo {
    // Each returns null when memory ran out.
    IGestorRuidos* (*creaGestorRuidos)();
    ISeccionesScript* (*creaScript)();
};

// The maker of the stand-ins of the subsystems not built yet.
const CFabricaPartesMundo& GetFabricaPartesMundoProvisionales();

// The maker every world loaded from now on uses; null goes back to the stand-ins'.
void SetFabricaPartesMundo(const CFabricaPartesMundo* fabrica);
const CFabricaPartesMundo& GetFabricaPartesMundo();
