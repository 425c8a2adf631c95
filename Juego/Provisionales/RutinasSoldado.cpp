// Stand-in of the soldier's routines from squads and scripts: no soldier has either, a squad report
// asked for is a trace line, and a reviving soldier's seat is the one his seat occupancy holds.
#include "Juego/Contratos/RutinasSoldado.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Plataforma/Traza.h"

namespace {

class CRutinasProvisionales : public CRutinasSoldado {
public:
    bool IsEscuadraEnMarcha(const CBicho*) const override { return false; }
    void EjecutaAvisoEscuadra(CBicho* soldado) override {
        plat::Traza("Provisional: %s no tiene escuadra cuyo aviso cumplir",
                    soldado ? soldado->GetNombre() : "");
    }
    // The seat a soldier comes back to is the entity his seat occupancy holds (a bed, a gun, a vehicle).
    CBicho* GetEntidadAsiento(const CBicho* soldado) const override {
        const COcupacionAsiento* o = soldado ? soldado->GetOcupacionAsiento() : nullptr;
        return o ? o->GetVehiculo() : nullptr;
    }
    bool TieneScript(const CBicho*) const override { return false; }
};

CRutinasProvisionales g_provisionales;
CRutinasSoldado* g_rutinas = &g_provisionales;

} // namespace

CRutinasSoldado& GetRutinasSoldado() {
    return *g_rutinas;
}

void SetRutinasSoldado(CRutinasSoldado* rutinas) {
    g_rutinas = rutinas ? rutinas : &g_provisionales;
}
