// The demo's trolley on the road's track: its driver, seated in it as the world comes in, drives it east
// along its first route, stops at the route's end and drives back when the script raises the route's
// event; the driver's route set and request save mid-drive. The graph search on a small graph.
#include "../Intendencia/EntornoGuion.h"

#include "../FlujoPrueba.h"
#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Juego/Motores/Vehiculos/MotorRailes.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/ComporLanchaMotora.h"
#include "Juego/Vehiculos/Rutas/ComporConductorRailes.h"
#include "tests/Juego/Motores/SemillaVehiculos.h"

#include <algorithm>

namespace {

class ConductorRailes : public EntornoGuion {
protected:
    void SetUp() override {
        EntornoGuion::SetUp();
        ASSERT_TRUE(CargaDemo());
        vagoneta = Bicho("VAGONETA");
        maquinista = Bicho("MAQUINISTA");
        ASSERT_TRUE(vagoneta && maquinista);
        conductor = dynamic_cast<ComporConductorRailes*>(maquinista->GetComportamiento());
        ASSERT_NE(conductor, nullptr);
    }
    template <class F> int TickHasta(F hecho, int max) {
        int t = 0;
        for (; t < max && !hecho(); ++t)
            Tick();
        return t;
    }
    float X() const { return vagoneta->GetPosicion()[0]; }

    CBicho* vagoneta = nullptr;
    CBicho* maquinista = nullptr;
    ComporConductorRailes* conductor = nullptr;
};

} // namespace

TEST_F(ConductorRailes, TheSeatedDriverDrivesTheTrolleyToTheRoutesEndAndBackOnTheEvent) {
    ASSERT_NE(maquinista->GetOcupacionAsiento(), nullptr);
    EXPECT_EQ(maquinista->GetOcupacionAsiento()->GetVehiculo(), vagoneta) << "seated as the world came in";
    Tick(2);
    EXPECT_EQ(conductor->GetRutas().GetVehiculo(), vagoneta);
    EXPECT_EQ(Cuenta("RutasVehiculo: VAGONETA empieza la ruta IDA"), 1);
    EXPECT_EQ(Cuenta("MotorRailes VAGONETA: por el nodo 2 a la arista 20"), 1);
    // The engine state follows the route's start order.
    const auto* c = dynamic_cast<const ComporLanchaMotora*>(vagoneta->GetComportamiento());
    ASSERT_NE(c, nullptr);
    EXPECT_NE(c->GetEstadoMotor().GetEstado(), 0);

    TickHasta([&] { return !conductor->GetRutas().IsEnMarcha(); }, 150);
    EXPECT_EQ(Cuenta("RutasVehiculo: VAGONETA termina la ruta IDA"), 1);
    EXPECT_GT(X(), 440.0f);
    EXPECT_NEAR(vagoneta->GetPosicion()[1], 170.0f, 0.5f) << "on the track";
    const float fin = X();
    Tick(20);
    EXPECT_NEAR(X(), fin, 2.0f) << "it waits at the route's end";

    // Tick 200 raises VUEL: the route of that name takes the trolley back west.
    TickHasta([&] { return Cuenta("empieza la ruta VUEL") > 0; }, 200);
    EXPECT_EQ(Cuenta("ComporConductorRailes: MAQUINISTA oye el evento de la ruta VUEL"), 1);
    TickHasta([&] { return !conductor->GetRutas().IsEnMarcha(); }, 150);
    EXPECT_EQ(Cuenta("RutasVehiculo: VAGONETA termina la ruta VUEL"), 1);
    EXPECT_LT(X(), 240.0f);
}

// Mid-drive the driver (route set, request and feeder) and the trolley's engine read back to the same
// bytes, every cut of the driver's bytes fails, and the driver read back drives on as the original.
TEST_F(ConductorRailes, TheDriverSavesMidDriveAndEveryCutFails) {
    Tick(30);
    ASSERT_TRUE(conductor->GetRutas().IsEnMarcha());
    ComporConductorRailes copia;
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(*conductor, copia, &igual);
    EXPECT_TRUE(igual);
    EXPECT_EQ(copia.GetRutas().GetVehiculo(), vagoneta);
    EXPECT_TRUE(copia.GetRutas().GetPeticion().IsActiva());
    CompruebaSemillaVehiculos("conductor_railes.bin", 18, bytes);
    for (size_t n = 0; n < bytes.size(); ++n) {
        ComporConductorRailes x;
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
        EXPECT_EQ(x.Serialize(0, &corto), 1) << n;
        EXPECT_EQ(x.GetRutas().GetNumRutas(), 0) << n;
    }
    // The read copy takes over the driving: the trolley still reaches the route's end.
    CFlujoPrueba lectura(bytes);
    ASSERT_EQ(conductor->Serialize(0, &lectura), 0);
    TickHasta([&] { return !conductor->GetRutas().IsEnMarcha(); }, 150);
    EXPECT_GT(X(), 440.0f);
    MotorRailes otro;
    bool motorIgual = false;
    IdaYVuelta(*static_cast<MotorRailes*>(vagoneta->GetMotor()), otro, &motorIgual);
    EXPECT_TRUE(motorIgual);
}

// A route set always holds a set-up request: one saved as never set up would be written back absent,
// so the driver's record with its request's body cut down to an unset flag is refused.
TEST_F(ConductorRailes, ADriverWhoseRouteRequestWasNeverSetUpIsRefused) {
    Tick(30);
    CFlujoPrueba escrito, peticion;
    ASSERT_EQ(conductor->Serialize(1, &escrito), 0);
    ASSERT_EQ(const_cast<CPeticionRuta&>(conductor->GetRutas().GetPeticion()).Serialize(1, &peticion), 0);
    std::vector<uint8_t> malo = escrito.Datos();
    const auto en = std::search(malo.begin(), malo.end(), peticion.Datos().begin(), peticion.Datos().end());
    ASSERT_NE(en, malo.end());
    const auto inicio = malo.erase(en, en + std::ptrdiff_t(peticion.Datos().size()));
    malo.insert(inicio, uint8_t(0));
    CompruebaSemillaVehiculos("conductor_peticion_sin_iniciar.bin", 18, malo);
    ComporConductorRailes leido;
    CFlujoPrueba lectura(malo);
    EXPECT_NE(leido.Serialize(0, &lectura), 0);
    EXPECT_EQ(leido.GetRutas().GetNumRutas(), 0);
}

// The driver's messages: a route event for a route of one point, stop orders, and a killing impact.
TEST_F(ConductorRailes, AOnePointRouteIsIgnoredAndAKilledDriverStopsWorking) {
    Tick(10);
    ASSERT_TRUE(conductor->GetRutas().IsEnMarcha());
    EXPECT_EQ(ComporConductorRailes::CodigoEvento("VUELTA"), 0x5655454Cu) << "its first four characters";
    EXPECT_EQ(ComporConductorRailes::CodigoEvento(""), 0u);
    // An event this driver does not listen to leaves the route running.
    maquinista->RecibeMensaje(50, reinterpret_cast<void*>(uintptr_t(0x4E4F4E45)));
    EXPECT_TRUE(conductor->GetRutas().IsEnMarcha());
    EXPECT_EQ(conductor->GetRutas().GetIndiceRuta(), 0);

    CDatosImpacto golpe;
    golpe.causa.valor = 1000;
    maquinista->RecibeMensaje(5, &golpe);
    EXPECT_FALSE(conductor->IsTrabajando());
    EXPECT_EQ(maquinista->GetVida(), 0);
    // Dead, he gives no more orders: the route is left as it was.
    EXPECT_TRUE(conductor->GetRutas().IsEnMarcha());
    maquinista->RecibeMensaje(1, nullptr);
    EXPECT_FALSE(conductor->GetRutas().IsEnMarcha()) << "a stop order still stops the set";
}

TEST(RutaCarreteras, FindsTheShortestWayOverUsableEdgesOrNone) {
    // 1 --10-- 2 --20-- 3, a longer detour 1 --30-- 4 --40-- 3, and 5 --50-- 6 apart.
    CGrafoCarreteras g;
    g.escenario = 0;
    const float pos[][2] = {{0, 0}, {100, 0}, {200, 0}, {100, 300}, {500, 500}, {600, 500}};
    for (int32_t id = 1; id <= 6; id++) {
        CNodoCarretera n;
        n.id = id;
        n.posicion[0] = pos[id - 1][0];
        n.posicion[1] = pos[id - 1][1];
        g.nodos.push_back(n);
    }
    const int32_t aristas[][3] = {{10, 1, 2}, {20, 2, 3}, {30, 1, 4}, {40, 4, 3}, {50, 5, 6}};
    for (const auto& a : aristas) {
        CAristaCarretera e;
        e.id = a[0];
        e.idNodo0 = a[1];
        e.idNodo1 = a[2];
        g.aristas.push_back(e);
    }
    g.Enlaza();
    struct Caso {
        int32_t desde, hasta;
        bool bloquea20;
        std::vector<int32_t> aristas; // empty: no way
    };
    const Caso casos[] = {
        {10, 10, false, {10}},
        {10, 20, false, {10, 20}},
        {10, 40, false, {10, 20, 40}},
        {10, 20, true, {}}, // the target edge itself blocked
        {10, 40, true, {10, 30, 40}},
        {10, 50, false, {}},
    };
    for (const Caso& c : casos) {
        g.FindAristaId(20)->utilizable = !c.bloquea20;
        CRutaCarreteras r;
        const int32_t res = FindRutaCarreteras(&g, g.FindAristaId(c.desde), 0.5f, g.FindAristaId(c.hasta), 0.5f, &r);
        std::vector<int32_t> ids;
        for (const CAristaCarretera* a : r.aristas)
            ids.push_back(a->id);
        EXPECT_EQ(res, c.aristas.empty() ? 1 : 0) << c.desde << " -> " << c.hasta;
        EXPECT_EQ(ids, c.aristas) << c.desde << " -> " << c.hasta;
        // Each node joins the edges either side of it.
        for (size_t i = 0; i < r.nodos.size(); i++)
            EXPECT_TRUE(r.aristas[i]->HasNodo(r.nodos[i]->id) && r.aristas[i + 1]->HasNodo(r.nodos[i]->id));
    }
}
