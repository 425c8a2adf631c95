// Fuzzes the vehicle description texts, as a unit's description hands them to its vehicle parts. The
// first byte picks the reader, the rest is the tag-tree text of its block: 0 a vehicle's occupancy (its
// kind, seats, exits and animations), 1 the motor boat's behaviour, 2 the pose logic, 3 the engine
// states, 4 the passenger handling, 5 the steering geometry, 6 a seat anchor, 7 a rail patrol's routes and
// commands. What loads is used and its saved form written; the occupancy also takes a unit in and lets it
// out, and the rail patrol's cursor walks its routes.
#include "EntornoDemoFuzz.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Vehiculos/CAnclajeAsiento.h"
#include "Juego/Vehiculos/CGeometriaDireccion.h"
#include "Juego/Vehiculos/CLogicaVehiculo.h"
#include "Juego/Vehiculos/CMotorVehiculo.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Vehiculos/CPasajerosVehiculo.h"
#include "Juego/Vehiculos/ComporLanchaMotora.h"
#include "Juego/Vehiculos/Rutas/CPatrullaRail.h"
#include "tests/Juego/FlujoPrueba.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"

#include <cstring>
#include <string>

namespace {

// The vehicle and the unit that gets in, known to the world by name.
struct Mundo : CServiciosMundo {
    CBicho vehiculo, unidad;
    Mundo() {
        vehiculo.SetNombre("LANCHA");
        unidad.SetNombre("UNIDAD_A");
    }
    CBicho* BuscaBicho(const char* nombre) override {
        for (CBicho* b : {&vehiculo, &unidad})
            if (std::strcmp(nombre, b->GetNombre()) == 0) return b;
        return nullptr;
    }
};

struct EntornoVehiculos : EntornoDemoFuzz {
    Mundo mundo;
    EntornoVehiculos() : EntornoDemoFuzz("DEMO.MIS") { SetServiciosMundo(&mundo); }
};

template <class T> void Escribe(T& parte) {
    CFlujoPrueba f;
    parte.Serialize(1, &f);
}

void Lee(EntornoVehiculos& e, uint8_t cual, CNodoEtiqueta* nodo) {
    switch (cual) {
    case 0: {
        COcupacionVehiculo o;
        if (o.Load(&e.mundo.vehiculo, nodo) != 0) return;
        o.Update();
        o.Monta(&e.mundo.unidad, 0);
        o.Update();
        o.Desmonta(&e.mundo.unidad, 0, false);
        o.CalculaBando();
        Escribe(o);
        e.mundo.unidad.SetPadre(nullptr);
        break;
    }
    case 1: {
        ComporLanchaMotora l;
        if (l.Load(nodo) == 0) Escribe(l);
        break;
    }
    case 2: {
        CLogicaVehiculo l;
        if (l.Load(nodo) != 0) return;
        CMotorVehiculo estado;
        CBicho coche;
        coche.SetAnimadorObjeto(new Animador);
        if (l.Attach(&coche, &estado) == 0) {
            for (int i = 0; i < 3; i++)
                l.Update();
            l.SetConductor(true, true);
            l.Update();
        }
        break;
    }
    case 3: {
        CMotorVehiculo m;
        if (m.Load(nodo) != 0) return;
        m.Update();
        Escribe(m);
        break;
    }
    case 4: {
        CPasajerosVehiculo p;
        if (p.Load(nodo) == 0) Escribe(p);
        break;
    }
    case 5: {
        CGeometriaDireccion g;
        if (g.Load(nodo, &e.mundo.vehiculo) == 0) Escribe(g);
        break;
    }
    case 6: {
        CAnclajeAsiento a;
        a.Load(nodo);
        break;
    }
    default: {
        CPatrullaRail p;
        if (p.Load(nodo) != 0 || !p.m_banco) return;
        CBancoRutasRail& banco = *p.m_banco;
        banco.ResuelveAristas();
        for (int i = 0; i < 8 && !banco.IsFinRuta(); i++) {
            banco.Avanza();
            banco.GetOrdenActual();
        }
        if (!banco.rutas.empty()) banco.SetRuta(banco.rutas.back().nombre);
        Escribe(p);
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoVehiculos e;
    if (tam < 1) return 0;
    const std::string texto(reinterpret_cast<const char*>(datos + 1), tam - 1);
    CFicheroEtiquetas* doc = e.parser.ParseTexto(texto.c_str(), nullptr);
    if (!doc) return 0;
    if (CNodoEtiqueta* nodo = doc->GetRaiz()) Lee(e, datos[0] % 8, nodo);
    e.parser.Release(doc);
    // Nothing read here stays published on the world's vehicle.
    e.mundo.vehiculo.SetTipoObjeto(0, nullptr);
    return 0;
}
