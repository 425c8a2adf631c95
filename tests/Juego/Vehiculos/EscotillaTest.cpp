// The tank's hatch: it finds its vehicle by name on its first tick, puts a unit that asks at the hatch
// point facing the vehicle, refuses a second while the first is going out, tells the unit when it is out
// (at once without a climbing-out animation), refuses everyone when it names no vehicle, and saves.
#include "../FlujoPrueba.h"
#include "../Geometria/EscenarioPrueba.h"
#include "../Geometria/NodoPrueba.h"

#include "Juego/AccionesUsuario/AUUsarEscotilla.h"
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Vehiculos/ComporEscotilla.h"
#include "tests/Juego/Motores/SemillaVehiculos.h"
#include "utils/LittleEndian.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

class COyente : public CComportamiento {
public:
    std::vector<int32_t> codigos;
    void RecibeMensaje(int32_t codigo, void*) override { codigos.push_back(codigo); }
};

class CMundoEscotilla : public CServiciosMundo {
public:
    std::map<std::string, CBicho*> bichos;
    CBicho* BuscaBicho(const char* n) override {
        auto it = bichos.find(n);
        return it == bichos.end() ? nullptr : it->second;
    }
};

class Escotilla : public ::testing::Test {
protected:
    void SetUp() override {
        esc = prueba::Carga(prueba::Compila("[ .NOMBRE campo .VERTICES ( ( 0 0 ) ( 1000 0 ) ( 1000 1000 ) ( 0 1000 ) ) "
                                            ".SECTORES ( [ .V ( 0 1 2 3 ) .ALTURA 0 .FLAGS ( TRANSITABLE ) ] ) ]",
                                            2));
        ASSERT_TRUE(esc);
        SetServiciosMundo(&mundo);
        tanque.Init("TANQUE", "NEUTRAL", "");
        const float p[3] = {500, 500, 0};
        tanque.SetPosicion(p, esc->GetSector(500, 500), 0x40000000u);
        mundo.bichos["TANQUE"] = &tanque;
        mundo.bichos["A"] = &a;
        mundo.bichos["B"] = &b;
        for (CBicho* u : {&a, &b}) {
            u->Init(u == &a ? "A" : "B", "ALIADO", "");
            u->SetPosicion(p, esc->GetSector(500, 500), 0);
        }
        oyente = new COyente;
        a.SetComportamiento(oyente);
    }
    void TearDown() override { SetServiciosMundo(nullptr); }
    int32_t Pide(ComporEscotilla& e, CBicho* u) {
        AUUsarEscotilla::CPeticionSalida p;
        p.unidad = u;
        e.RecibeMensaje(AUUsarEscotilla::MSG_PIDE_SALIDA, &p);
        return p.respuesta;
    }
    std::unique_ptr<CEscenario> esc;
    CMundoEscotilla mundo;
    CBicho tanque, a, b;
    COyente* oyente = nullptr;
};

TEST_F(Escotilla, PutsOneUnitOutAtATimeAndTellsItWhenItIsOut) {
    ComporEscotilla e;
    auto n = prueba::Nodo("[ .VEHICULO_DUENO TANQUE ]");
    ASSERT_EQ(e.Load(n.get()), 0);
    EXPECT_EQ(e.GetEstado(), ComporEscotilla::BUSCANDO_VEHICULO);
    EXPECT_EQ(Pide(e, &a), 1) << "not before it has found its vehicle";
    e.Tick();
    ASSERT_EQ(e.GetEstado(), ComporEscotilla::LISTA);
    EXPECT_EQ(Pide(e, &a), 0);
    EXPECT_EQ(e.GetEstado(), ComporEscotilla::SACANDO);
    EXPECT_EQ(Pide(e, &b), 1) << "the first is still going out";
    // Without a handling point the hatch point is the vehicle's place; the unit faces it.
    EXPECT_NEAR(a.GetPosicion()[0], 500.0f, 1e-3f);
    // No climbing-out animation: out on the next tick, the lid never moves.
    e.Tick();
    EXPECT_EQ(e.GetEstado(), ComporEscotilla::LISTA);
    EXPECT_FALSE(e.IsTapaMoviendose());
    ASSERT_EQ(oyente->codigos.size(), 1u);
    EXPECT_EQ(oyente->codigos[0], AUUsarEscotilla::MSG_SALIDA_HECHA);
    EXPECT_EQ(Pide(e, &b), 0);
}

TEST_F(Escotilla, AHatchOfNoVehicleRefusesEveryoneAndTheRecordSaves) {
    for (const char* texto : {"[ ]", "[ .VEHICULO_DUENO NADIE ]"}) {
        ComporEscotilla e;
        auto n = prueba::Nodo(texto);
        ASSERT_EQ(e.Load(n.get()), 0);
        e.Tick();
        EXPECT_EQ(e.GetEstado(), ComporEscotilla::SIN_VEHICULO) << texto;
        EXPECT_EQ(Pide(e, &a), 1) << texto;
    }
    ComporEscotilla e;
    auto n = prueba::Nodo("[ .VEHICULO_DUENO TANQUE ]");
    ASSERT_EQ(e.Load(n.get()), 0);
    ASSERT_EQ(e.SetBicho(&b), 0);
    e.Tick();
    CFlujoPrueba escrito;
    ASSERT_EQ(e.Serialize(1, &escrito), 0);
    ComporEscotilla copia;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    EXPECT_EQ(copia.GetVehiculo(), &tanque);
    CFlujoPrueba corto(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().end() - 1));
    ComporEscotilla otra;
    EXPECT_EQ(otra.Serialize(0, &corto), 1);
}

// A hatch putting a unit out saved with its frames below the -1 where the way out rests is refused; the
// record is the vehicles' fuzz target's refused seed, of a hatch on the target's vehicle.
TEST_F(Escotilla, AWayOutSavedPastItsEndIsRefused) {
    // The vehicle and the unit going out by the names the target's small world gives them.
    mundo.bichos[kNombreVehiculoFuzz] = &tanque;
    CBicho u;
    u.Init("UNIDAD_A", "ALIADO", "");
    u.SetPosicion(a.GetPosicion(), esc->GetSector(500, 500), 0);
    mundo.bichos["UNIDAD_A"] = &u;
    ComporEscotilla e;
    auto n = prueba::Nodo((std::string("[ .VEHICULO_DUENO ") + kNombreVehiculoFuzz + " ]").c_str());
    ASSERT_EQ(e.Load(n.get()), 0);
    e.Tick();
    ASSERT_EQ(Pide(e, &u), 0);
    ASSERT_EQ(e.GetEstado(), ComporEscotilla::SACANDO);
    CFlujoPrueba escrito;
    ASSERT_EQ(e.Serialize(1, &escrito), 0);
    // The frames come before the lid's flag, value and tick, its three ends and its two speeds.
    std::vector<uint8_t> malo = escrito.Datos();
    const size_t frames = malo.size() - (1 + 4 + 4 + 12 + 8) - 4;
    ASSERT_EQ(le::LoadI32(&malo[frames]), e.GetFramesRestantes()) << "the layout assumed";
    le::Store32(&malo[frames], uint32_t(-2));
    ComporEscotilla leida;
    CFlujoPrueba f(malo);
    EXPECT_EQ(leida.Serialize(0, &f), 1);
    CompruebaSemillaVehiculos("escotilla_frames_pasados.bin", 26, malo);
}

} // namespace
