// Fuzzes the saved vehicle records: the first byte picks the record (a vehicle's occupancy with its
// description, a unit's seat record, the motor boat's engine, the motor boat's behaviour, the wheeled
// engine, the vehicle record a driven vehicle publishes, the floating mine's, the balloon's, the towed
// cannon's, the lift's, the inflatable boat's, the locomotive's or the rail engine, a vehicle's pose
// logic, a driven vehicle's passenger handling, a tank's logic, the tracked engine, the tank's behaviour,
// its hatch, a road-graph route request, a rail
// driver's route set or the driver itself, a rail patrol, a turret aimer, an animal's engine, an enemy
// driver or his co-driver, the static gun and its user's action, the towed gun's firing logic or the towed
// gun's behaviour, the patrol boat's logic, the patrol boat or its driver), the rest is read as
// that record in a small world (a vehicle and two units by name, the demo's trolley and its driver, a
// rail graph of two edges like the demo's road track). A record
// that loads must write back to bytes that read and write again unchanged; the loaded occupancy is then
// stepped and used.
#include "EntornoFuzz.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Juego/Motores/MotorAnimal.h"
#include "Juego/Motores/Vehiculos/MotorCanonArrastrable.h"
#include "Juego/Motores/Vehiculos/MotorGlobo.h"
#include "Juego/Motores/Vehiculos/MotorLanchaMotora.h"
#include "Juego/Motores/Vehiculos/MotorMaquinaTren.h"
#include "Juego/Motores/Vehiculos/MotorZodiac.h"
#include "Juego/Motores/Vehiculos/MotorMina.h"
#include "Juego/Motores/Vehiculos/MotorPuntos.h"
#include "Juego/AccionesUsuario/AUUsarArmaEstatica.h"
#include "Juego/Comportamientos/Objetos/ComporAscensor.h"
#include "Juego/Motores/Vehiculos/MotorRailes.h"
#include "Juego/Motores/Vehiculos/MotorOrugas.h"
#include "Juego/Motores/Vehiculos/MotorRuedas.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Modelos/CAMION_JAPO.h"
#include "Juego/Modelos/CuatroRuedas.h"
#include "Juego/Modelos/ModelosCasco.h"
#include "Juego/Modelos/ModelosDosTresRuedas.h"
#include "Juego/Modelos/ModelosMecanismo.h"
#include "Juego/Vehiculos/CLogicaCanon.h"
#include "Juego/Vehiculos/CLogicaVehiculo.h"
#include "Juego/Vehiculos/ComporCanonArrastrable.h"
#include "Juego/Vehiculos/CLogicaPatrullera.h"
#include "Juego/Vehiculos/ComporPatrullera.h"
#include "Juego/Vehiculos/Tripulacion/ComporConductorPatrullera.h"
#include "Juego/Vehiculos/CMotorVehiculo.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Vehiculos/ComporLanchaMotora.h"
#include "Juego/Vehiculos/CLogicaTanque.h"
#include "Juego/Vehiculos/ComporArmaEstatica.h"
#include "Juego/Vehiculos/ComporEscotilla.h"
#include "Juego/Vehiculos/ComporTanque.h"
#include "Juego/Vehiculos/CPasajerosVehiculo.h"
#include "Juego/Vehiculos/Rutas/CArtilleroPatrullera.h"
#include "Juego/Vehiculos/Rutas/CPatrullaRail.h"
#include "Juego/Vehiculos/Tripulacion/ComporConductorAleman.h"
#include "Juego/Vehiculos/Tripulacion/ComporCopilotoAleman.h"
#include "Juego/Vehiculos/Rutas/CPeticionRuta.h"
#include "Juego/Vehiculos/Rutas/CRutasVehiculo.h"
#include "Juego/Vehiculos/Rutas/ComporConductorRailes.h"
#include "tests/Juego/FlujoPrueba.h"

#include <cstring>
#include <vector>

namespace {
class CMundoFuzz : public CServiciosMundo {
public:
    CBicho vehiculo, a, b, vagoneta, maquinista;
    CMundoFuzz() {
        vehiculo.SetNombre("LANCHA");
        a.SetNombre("UNIDAD_A");
        b.SetNombre("UNIDAD_B");
        // The demo's trolley and its driver, whose saved driver is a seed.
        vagoneta.SetNombre("VAGONETA");
        maquinista.SetNombre("MAQUINISTA");
        // Scenario 0's rail graph: edges 10 (node 1 to 2) and 20 (node 3 to 2).
        CGrafoCarreteras& g = red.grafos.emplace_back();
        g.escenario = 0;
        for (int32_t id : {1, 2, 3}) {
            CNodoCarretera n;
            n.id = id;
            n.posicion[0] = float(id) * 100.0f;
            g.nodos.push_back(n);
        }
        for (int32_t id : {10, 20}) {
            CAristaCarretera e;
            e.id = id;
            e.idNodo0 = id / 10 == 1 ? 1 : 3;
            e.idNodo1 = 2;
            g.aristas.push_back(e);
        }
        g.Enlaza();
    }
    CRedCarreteras red;
    CBicho* BuscaBicho(const char* n) override {
        for (CBicho* u : {&vehiculo, &a, &b, &vagoneta, &maquinista})
            if (std::strcmp(n, u->GetNombre()) == 0) return u;
        return nullptr;
    }
};

// Reads the record, writes it, reads that again and writes it once more: the two writes must agree.
template <class T, class FPrepara>
bool IdaYVuelta(const uint8_t* datos, size_t tam, T& leido, FPrepara prepara) {
    CFlujoPrueba entrada(std::vector<uint8_t>(datos, datos + tam));
    prepara(leido);
    if (leido.Serialize(0, &entrada) != 0) return false;
    CFlujoPrueba primera;
    if (leido.Serialize(1, &primera) != 0) abort();
    CFlujoPrueba relectura(primera.Datos());
    T otro;
    prepara(otro);
    CFlujoPrueba segunda;
    if (otro.Serialize(0, &relectura) != 0 || relectura.Quedan() != 0 || otro.Serialize(1, &segunda) != 0 ||
        segunda.Datos() != primera.Datos())
        abort();
    return true;
}
// An engine's record: a failed load leaves the engine detached.
template <class T> void LeeMotor(const uint8_t* datos, size_t tam) {
    T m;
    if (!IdaYVuelta(datos, tam, m, [](T&) {}) && m.IsEnganchado()) abort();
}
// A model type's record; one read back poses each of its first bones from rest.
template <class T> void LeeModeloDe(const uint8_t* datos, size_t tam) {
    T m;
    if (!IdaYVuelta(datos, tam, m, [](T&) {})) {
        if (m.IsInicializado() || m.GetControlHuesos()) abort(); // a failed load leaves the model freed
        return;
    }
    CControlHuesos* c = m.GetControlHuesos();
    const float cero[3] = {0, 0, 0};
    for (uint32_t h = 0; c && h < 32; h++) {
        CTransformNodo t{};
        t.rotacionLocal[3] = 1.0f;
        if (c->IsHuesoControlado(h)) c->CalculaHueso(h, &t, nullptr, cero, cero);
    }
}
void LeeModelo(uint8_t tipo, const uint8_t* datos, size_t tam) {
    switch (tipo) {
    case 0: return LeeModeloDe<WILLIS>(datos, tam);
    case 1: return LeeModeloDe<L3000>(datos, tam);
    case 2: return LeeModeloDe<CAMION_JAPO>(datos, tam);
    case 3: return LeeModeloDe<SIDECAR>(datos, tam);
    case 4: return LeeModeloDe<CANON_ARRASTRABLE>(datos, tam);
    case 5: return LeeModeloDe<PATRULLERA>(datos, tam);
    case 6: return LeeModeloDe<BARCAZA>(datos, tam);
    case 7: return LeeModeloDe<LANCHA_MOTORA>(datos, tam);
    case 8: return LeeModeloDe<ZODIAK>(datos, tam);
    case 9: return LeeModeloDe<AVION_CAZA>(datos, tam);
    case 10: return LeeModeloDe<FOCO>(datos, tam);
    default: return LeeModeloDe<ASCENSOR>(datos, tam);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    static CMundoFuzz mundo;
    static bool listo = [] {
        InitTablasFactoria();
        SetServiciosMundo(&mundo);
        SetRedCarreteras(&mundo.red);
        return true;
    }();
    (void)listo;
    if (tam < 1) return 0;
    const uint8_t cual = datos[0] % 36;
    datos++;
    tam--;
    if (cual == 0) {
        COcupacionVehiculo o;
        if (!IdaYVuelta(datos, tam, o,
                        [](COcupacionVehiculo& x) { x.GetInfo().SetVehiculo(&mundo.vehiculo); }))
            return 0;
        o.Update();
        o.Monta(&mundo.a, 0);
        o.GetOcupanteAleatorio();
        o.GetOcupanteAlAzar();
        o.CalculaBando();
        o.Desmonta(&mundo.b, 0, false);
        o.Update();
        // The units are left out of the vehicle for the next run.
        mundo.a.SetPadre(nullptr);
        mundo.b.SetPadre(nullptr);
    } else if (cual == 1) {
        COcupacionAsiento s;
        IdaYVuelta(datos, tam, s, [](COcupacionAsiento& x) { x.Init(&mundo.a, nullptr); });
    } else if (cual == 2) {
        MotorLanchaMotora m;
        if (!IdaYVuelta(datos, tam, m, [](MotorLanchaMotora&) {})) {
            if (m.IsEnganchado()) abort(); // a failed load leaves the engine detached
            return 0;
        }
    } else if (cual == 3) {
        ComporLanchaMotora l;
        const bool leida = IdaYVuelta(datos, tam, l, [](ComporLanchaMotora&) {});
        // A read record publishes its vehicle record on the boat; the next run must not find it there.
        mundo.vehiculo.SetTipoObjeto(0, nullptr);
        if (!leida && l.IsActiva()) abort(); // a failed load leaves the boat inert
    } else if (cual == 4) {
        MotorRuedas m;
        if (!IdaYVuelta(datos, tam, m, [](MotorRuedas&) {})) {
            if (m.IsEnganchado()) abort();
            return 0;
        }
    } else if (cual == 5) {
        CDatosVehiculo d;
        IdaYVuelta(datos, tam, d, [](CDatosVehiculo& x) { x.Clear(); });
    } else if (cual == 6) {
        LeeMotor<MotorMina>(datos, tam);
    } else if (cual == 7) {
        LeeMotor<MotorGlobo>(datos, tam);
    } else if (cual == 8) {
        LeeMotor<MotorCanonArrastrable>(datos, tam);
    } else if (cual == 9) {
        LeeMotor<MotorPuntos>(datos, tam);
    } else if (cual == 10) {
        LeeMotor<MotorZodiac>(datos, tam);
    } else if (cual == 11) {
        LeeMotor<MotorMaquinaTren>(datos, tam);
    } else if (cual == 12) {
        LeeMotor<MotorRailes>(datos, tam);
    } else if (cual == 14) {
        CPasajerosVehiculo p;
        if (IdaYVuelta(datos, tam, p, [](CPasajerosVehiculo&) {})) p.Update();
    } else if (cual == 15) {
        // A tank's logic that loads is stepped on the vehicle, firing and hit.
        CLogicaTanque t;
        if (IdaYVuelta(datos, tam, t, [](CLogicaTanque&) {})) {
            for (int i = 0; i < 3; i++)
                t.Update();
            const float p[3] = {100, 0, 0};
            t.StartImpacto(p);
            t.Update();
        }
    } else if (cual == 16) {
        // A request read back is stepped: its ids were resolved in the graph.
        CPeticionRuta p;
        if (IdaYVuelta(datos, tam, p, [](CPeticionRuta&) {})) {
            p.Update();
            p.Pausa();
            p.Reanuda();
            p.Reset();
        }
    } else if (cual == 17) {
        CRutasVehiculo r;
        if (IdaYVuelta(datos, tam, r, [](CRutasVehiculo&) {})) {
            r.Update();
            r.StartRuta(0);
            r.Stop();
        }
    } else if (cual == 18) {
        ComporConductorRailes c;
        IdaYVuelta(datos, tam, c, [](ComporConductorRailes&) {});
    } else if (cual == 19) {
        CPatrullaRail p;
        IdaYVuelta(datos, tam, p, [](CPatrullaRail&) {});
    } else if (cual == 20) {
        CArtilleroPatrullera a;
        IdaYVuelta(datos, tam, a, [](CArtilleroPatrullera&) {});
    } else if (cual == 21) {
        LeeMotor<MotorAnimal>(datos, tam);
    } else if (cual == 22) {
        // A lift read back publishes its status on its unit; the next run must not find it there.
        ComporAscensor l;
        const bool leido = IdaYVuelta(datos, tam, l, [](ComporAscensor&) {});
        mundo.a.SetTipoObjeto(0, nullptr);
        if (!leido && l.IsEnServicio()) abort(); // a failed load leaves the lift out of service
    } else if (cual == 23) {
        // A wheeled, boat, lamp or lift model type, picked by the next byte; a model read back is posed.
        if (tam < 1) return 0;
        const uint8_t tipo = datos[0] % 12;
        LeeModelo(tipo, datos + 1, tam - 1);
    } else if (cual == 24) {
        LeeMotor<MotorOrugas>(datos, tam);
    } else if (cual == 25) {
        // A tank read back publishes its vehicle record on its unit; the next run must not find it there.
        ComporTanque t;
        const bool leido = IdaYVuelta(datos, tam, t, [](ComporTanque&) {});
        mundo.vehiculo.SetTipoObjeto(0, nullptr);
        if (!leido && t.IsActivo()) abort(); // a failed load leaves the tank inert
    } else if (cual == 26) {
        ComporEscotilla e;
        if (IdaYVuelta(datos, tam, e, [](ComporEscotilla&) {})) e.Tick();
        mundo.a.SetTipoObjeto(0, nullptr);
    } else if (cual == 27) {
        // An enemy driver read back (his patrol, its routes and commands, his request, senses and crew).
        ComporConductorAleman c;
        IdaYVuelta(datos, tam, c, [](ComporConductorAleman&) {});
        mundo.a.SetTipoObjeto(0, nullptr);
    } else if (cual == 28) {
        ComporCopilotoAleman c;
        IdaYVuelta(datos, tam, c, [](ComporCopilotoAleman&) {});
        mundo.a.SetTipoObjeto(0, nullptr);
    } else if (cual == 29) {
        // A static gun read back (its burst, its turning, who fired) is stepped and told to let go.
        ComporArmaEstatica a;
        if (IdaYVuelta(datos, tam, a, [](ComporArmaEstatica&) {})) {
            a.Tick();
            a.RecibeMensaje(ComporArmaEstatica::MSG_SUELTA, nullptr);
            a.Tick();
        }
        // A read record publishes its vehicle record on its unit; the next run must not find it there.
        for (CBicho* u : {&mundo.vehiculo, &mundo.a, &mundo.b, &mundo.vagoneta, &mundo.maquinista})
            u->SetTipoObjeto(0, nullptr);
    } else if (cual == 30) {
        AUUsarArmaEstatica a;
        IdaYVuelta(datos, tam, a, [](AUUsarArmaEstatica&) {});
    } else if (cual == 31) {
        // A towed gun's shot read back (its phase, flight, aim point and gunner) is stepped on a unit.
        CLogicaCanon l;
        if (IdaYVuelta(datos, tam, l, [](CLogicaCanon&) {})) {
            l.Attach(&mundo.vehiculo);
            for (int i = 0; i < 4; i++)
                l.Update();
            l.Cancelar();
            l.Detach();
        }
    } else if (cual == 32) {
        ComporCanonArrastrable c;
        if (IdaYVuelta(datos, tam, c, [](ComporCanonArrastrable&) {})) c.Tick();
    } else if (cual == 33) {
        // A patrol boat's logic read back (its burst, shake, bobbing and sinking) is stepped on a unit.
        CLogicaPatrullera l;
        if (IdaYVuelta(datos, tam, l, [](CLogicaPatrullera&) {})) {
            l.Attach(&mundo.vehiculo);
            for (int i = 0; i < 4; i++)
                l.Update();
            l.Detach();
        }
    } else if (cual == 34) {
        // A patrol boat read back publishes its vehicle record on its unit; the next run must not find it there.
        ComporPatrullera c;
        if (IdaYVuelta(datos, tam, c, [](ComporPatrullera&) {})) c.Tick();
        mundo.vehiculo.SetTipoObjeto(0, nullptr);
    } else if (cual == 35) {
        // A patrol boat's driver read back (his patrol, gunner and route request).
        ComporConductorPatrullera c;
        IdaYVuelta(datos, tam, c, [](ComporConductorPatrullera&) {});
        mundo.a.SetTipoObjeto(0, nullptr);
    } else {
        // A vehicle's pose logic; one that loads is stepped on the vehicle.
        CLogicaVehiculo l;
        if (!IdaYVuelta(datos, tam, l, [](CLogicaVehiculo&) {})) {
            if (l.IsCargado()) abort();
            return 0;
        }
        CMotorVehiculo estado;
        CBicho coche;
        coche.SetAnimadorObjeto(new Animador);
        if (l.Attach(&coche, &estado) == 0) {
            for (int i = 0; i < 3; i++)
                l.Update();
            l.SetConductor(true, true);
            l.StartDestruccion();
            l.Update();
        }
    }
    return 0;
}
