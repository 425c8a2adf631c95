// The mission parts the interface layer makes.
#include "Interfaz/FabricaPartesInterfaz.h"

#include "Depuracion/CDepuracionMision.h"
#include "Interfaz/ControlTerminal/CSecuencias3D.h"
#include "Interfaz/Mando/CGestorVentanaInventario.h"
#include "Interfaz/Mando/CInfoMultijugador.h"
#include "Interfaz/Ventanas/CManualJuego.h"
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Interfaz/Visor/CVisorMundo.h"

// Builds one table of part makers on the first call and returns a constant reference to that same
// table from then on. The table begins as a copy of the provisional one, and the makers assigned
// here replace its entries one by one. Each lambda makes a new object per call and passes its
// ownership to the caller through a unique_ptr.
const CFabricaPartesMision& GetFabricaPartesInterfaz() {
    static const CFabricaPartesMision fabrica = [] {
        // The copy has to come first: entries not assigned below keep their provisional maker, and
        // a later copy would undo the replacements.
        CFabricaPartesMision f = GetFabricaPartesProvisionales();
        f.creaVisor = []() -> std::unique_ptr<IVisorMundo> { return std::make_unique<CVisorMundo>(); };
        f.creaSecuencias = []() -> std::unique_ptr<ISecuencias3D> { return std::make_unique<CSecuencias3D>(); };
        f.creaVentanas = []() -> std::unique_ptr<ISistemaVentanas> {
            return std::make_unique<CSistemaVentanas>();
        };
        f.creaManual = []() -> std::unique_ptr<IManualJuego> { return std::make_unique<CManualJuego>(); };
        f.creaDepuracion = CreaDepuracionMision;
        f.creaInfoMultijugador = []() -> std::unique_ptr<IInfoMultijugador> {
            return std::make_unique<CInfoMultijugador>();
        };
        f.creaPantallaInventario = []() -> std::unique_ptr<IPantallaInventario> {
            return std::make_unique<CGestorVentanaInventario>();
        };
        f.creaPantallaInfoJugadores = []() -> std::unique_ptr<IPantallaInfoJugadores> {
            return std::make_unique<CPantallaInfoJugadores>();
        };
        return f;
    }();
    return fabrica;
}
