// Fuzzes a saved walking engine in the fixture pair of scenarios, with two named units, one named cable
// and two facades joined at a corner (so that a saved facade index reaches the facade moves). The seeds
// come from the engine's tests, whose units and objects carry other names: bare units, the village's
// cable and gutter of those names let each seed load, so that its state (a dive, a fall, a window jump,
// a ladder, a pole, a hook, a gutter) is what the mutations start from. A record that loads must write back to bytes that read and write again unchanged; the loaded
// engine is then relinked, stepped and stopped.
#include "EntornoFuzz.h"
#include "FachadasFuzz.h"

#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "tests/Juego/Caminos/ServiciosCaminos.h"
#include "tests/Juego/FlujoPrueba.h"
#include "tools/MapasCaminos.h"
#include "utils/Etiquetas/CGestorParser.h"

#include <cstdlib>
#include <iterator>
#include <vector>

namespace {

struct Mundo {
    EntornoFuzz entorno;
    mapas::CParMapas mapa;
    CServiciosCaminos servicios;
    CBicho a, b;
    CCable cable{"CABLE_NORTE"}, tejado{"CABLE_TEJADO"}, canalon{"CANALON_CASA"};
    static constexpr const char* kNombresSemillas[] = {
        "SALTA_VUELO",   "SALTA_CAIDA",     "NADA",          "TUMBA",           "BARANDA",      "PARACAIDAS",
        "TIRARSE",       "BUCEA",           "HUECO",         "EMERGE",          "GUARDADO",     "GUIADO",
        "FRENADA_GUIADA", "VENTANA_SALTO",  "VENTANA_FACHADA", "VENTANA_CANALON", "ESCALA_CASA", "POSTE_CAMPO",
        "GARFIO_1"};
    CBicho deSemillas[std::size(kNombresSemillas)];
    CGestorParser parser;
    Mundo() {
        InitTablasFactoria();
        if (!mapa.Crea()) abort();
        servicios.escenarios = &mapa.escenarios;
        SetServiciosMundo(&servicios);
        a.SetNombre("SOLDADO_1");
        b.SetNombre("SOLDADO_2");
        servicios.bichos = {&a, &b};
        for (size_t i = 0; i < std::size(kNombresSemillas); ++i) {
            deSemillas[i].SetNombre(kNombresSemillas[i]);
            servicios.bichos.push_back(&deSemillas[i]);
        }
        for (CCable* c : {&cable, &tejado, &canalon})
            RegistraCable(c);
        parser.Init();
        CFicheroEtiquetas* fachadas = parser.ParseTexto(kFachadasFuzzPeaton, nullptr);
        if (!fachadas || LoadFachadasMundo(fachadas->GetRaiz()) != 0 || GetNumFachadasMundo() != 2) abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static Mundo mundo;
    float p[3];
    mapas::CParMapas::Centro(mundo.mapa.A(3, 4), p);
    mundo.a.SetPosicion(p, mundo.mapa.A(3, 4), 0);
    mundo.a.SetPadre(nullptr);
    mundo.a.SetPostura(1);

    CFlujoPrueba entrada(std::vector<uint8_t>(datos, datos + tam));
    MotorPeaton motor;
    if (motor.Serialize(0, &entrada) != 0) {
        if (motor.IsEnganchado()) abort(); // a failed load leaves the engine free
        return 0;
    }
    CFlujoPrueba primera;
    if (motor.Serialize(1, &primera) != 0) abort();
    CFlujoPrueba relectura(primera.Datos());
    MotorPeaton otro;
    CFlujoPrueba segunda;
    if (otro.Serialize(0, &relectura) != 0 || relectura.Quedan() != 0 || otro.Serialize(1, &segunda) != 0 ||
        segunda.Datos() != primera.Datos())
        abort();
    motor.ResolveReferencias();
    for (int i = 0; i < 6; i++)
        motor.Update();
    motor.Stop();
    motor.Update();
    motor.Reset();
    return 0;
}
