// Stand-in of the soldier's routines from squads, vehicles, scripts and flee schemes: no soldier has
// any of them but the seat he occupies, and a squad report asked for is a trace line.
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
    bool TieneAsiento(const CBicho*) const override { return false; }
    // The seat a soldier comes back to is the entity his seat occupancy holds (a bed, a gun, a vehicle).
    CBicho* GetEntidadAsiento(const CBicho* soldado) const override {
        const COcupacionAsiento* o = soldado ? soldado->GetOcupacionAsiento() : nullptr;
        return o ? o->GetVehiculo() : nullptr;
    }
    bool TieneScript(const CBicho*) const override { return false; }
    int32_t GetEstadoHuida(const CBicho*) const override { return 0; }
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
