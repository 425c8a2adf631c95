// The demo's motor boat driven by the player's soldiers: the hand offers the boat, the first soldier
// walks to it and takes the wheel, the second boards as passenger, the boat crosses the river with its
// engine running and both leave on the far shore; the records save mid-drive. The demo's car, driven
// through the sentry by the road, warns him and runs him over.
#include "../Intendencia/EntornoGuion.h"

#include "../FlujoPrueba.h"
#include "Juego/AccionesUsuario/AUUsarVehiculo.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Modelos/CuatroRuedas.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Motores/Vehiculos/MotorRuedas.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Vehiculos/ComporLanchaMotora.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

class LanchaDemo : public EntornoGuion {
protected:
    void SetUp() override {
        EntornoGuion::SetUp();
        if (!CargaDemo()) {
            std::string t;
            for (const std::string& l : trazas)
                t += l + "\n";
            FAIL() << t;
        }
        s1 = Bicho("SOLDADO_1");
        s2 = Bicho("SOLDADO_2");
        lancha = Bicho("LANCHA");
        ASSERT_TRUE(s1 && s2 && lancha);
        compor = dynamic_cast<ComporLanchaMotora*>(lancha->GetComportamiento());
        ASSERT_NE(compor, nullptr);
    }
    AUUsarVehiculo* Accion(CBicho* b) {
        auto* c = dynamic_cast<ComporUsuario*>(b->GetComportamiento());
        return c ? dynamic_cast<AUUsarVehiculo*>(c->FindAccionDeTipo(4)) : nullptr;
    }
    void Ordena(CBicho* b, int32_t verbo, float x = 0, float y = 0, CBicho* vehiculo = nullptr) {
        COrdenBicho o;
        o.Verbo = verbo;
        if (verbo == V_MONTA_VEHICULO) o.SetRef(0, vehiculo ? vehiculo : lancha);
        if (verbo == V_CONDUCE_A_PUNTO) {
            CMundo* m = GetMundo();
            const float p[3] = {x, y, 0.0f};
            CSector* s = m->GetSectorBajo(lancha->GetEscenario(), p);
            o.SetPunto(0, {x, y, s ? m->GetAlturaPlano(s, x, y) : 0.0f});
            o.SetRef(3, s);
        }
        ASSERT_EQ(mision.AddOrden(b, o), 0);
    }
    bool Sentado(CBicho* b) const { return b->GetOcupacionAsiento() && b->GetOcupacionAsiento()->IsDentro(); }
    std::string Todo() const {
        std::string t;
        for (const std::string& l : trazas)
            if (l.find("AUUsarVehiculo") != std::string::npos || l.find("Lancha") != std::string::npos ||
                l.find("Asiento") != std::string::npos || l.find("ORDEN") != std::string::npos)
                t += l + "\n";
        return t;
    }
    std::string Con(const char* texto) const {
        std::string t;
        for (const std::string& l : trazas)
            if (l.find(texto) != std::string::npos) t += l + "\n";
        return t;
    }
    template <class F> int TickHasta(F hecho, int max) {
        int t = 0;
        while (t < max && !hecho()) {
            Tick();
            ++t;
        }
        return t;
    }

    CBicho* s1 = nullptr;
    CBicho* s2 = nullptr;
    CBicho* lancha = nullptr;
    ComporLanchaMotora* compor = nullptr;
};

} // namespace

TEST_F(LanchaDemo, TheSoldiersBoardCrossTheRiverAndLeaveOnTheFarShore) {
    Coloca("SOLDADO_1", 560.0f, 80.0f, 0.0f);
    Coloca("SOLDADO_2", 520.0f, 80.0f, 0.0f);
    Tick(2);
    CObjetivoMano o;
    ASSERT_TRUE(GetFuenteManejables()->GetObjetivoMano(lancha, s1, &o));
    EXPECT_TRUE(o.usarMano && o.montarVehiculo && o.vehiculo);
    EXPECT_EQ(o.tipoVehiculo, 9);
    EXPECT_TRUE(GetFuenteManejables()->CanUsarMano(lancha, s1));

    // Something without seats is refused at once.
    trazas.clear();
    Ordena(s1, V_MONTA_VEHICULO, 0, 0, Bicho("CAJA_1"));
    Tick();
    EXPECT_EQ(Cuenta("AUUsarVehiculo: SOLDADO_1 no puede montar en CAJA_1"), 1) << Todo();
    EXPECT_FALSE(Sentado(s1));

    trazas.clear();
    Ordena(s1, V_MONTA_VEHICULO);
    TickHasta([&] { return Sentado(s1); }, 300);
    ASSERT_TRUE(Sentado(s1)) << Todo();
    EXPECT_TRUE(s1->GetOcupacionAsiento()->IsConductor());
    EXPECT_EQ(Cuenta("AUUsarVehiculo: SOLDADO_1 sube a LANCHA (conductor)"), 1) << Todo();
    EXPECT_EQ(Cuenta("ComporLanchaMotora: LANCHA motor 0 -> 1"), 1) << "the driver starts the engine";

    Ordena(s2, V_MONTA_VEHICULO);
    TickHasta([&] { return Sentado(s2); }, 300);
    ASSERT_TRUE(Sentado(s2)) << Todo();
    // Seated, a walk order or another mounting is taken without effect: he stays in his seat.
    COrdenBicho andar;
    andar.Verbo = V_VETE_A_PUNTO;
    andar.SetPunto(0, {100.0f, 100.0f, 0.0f});
    ASSERT_EQ(mision.AddOrden(s2, andar), 0);
    Ordena(s2, V_MONTA_VEHICULO);
    Tick(2);
    EXPECT_TRUE(Sentado(s2));
    EXPECT_FALSE(s2->GetOcupacionAsiento()->IsConductor());
    EXPECT_EQ(lancha->GetOcupacionVehiculo()->GetNumOcupantes(), 2);

    // The passenger cannot drive; the driver can.
    Ordena(s2, V_CONDUCE_A_PUNTO, 640.0f, 230.0f);
    Tick();
    EXPECT_EQ(Cuenta("ComporLanchaMotora: LANCHA va a"), 0);
    Ordena(s1, V_CONDUCE_A_PUNTO, 640.0f, 230.0f);
    Tick(3);
    EXPECT_EQ(Cuenta("ComporLanchaMotora: LANCHA va a (640, 230) en marcha 0"), 1) << Todo();
    EXPECT_EQ(compor->GetEstadoMotor().GetEstado(), ST_MOVIENDOSE);
    Tick(10);
    EXPECT_TRUE(compor->GetDatos().moviendose);

    // Mid-drive, the boat's and the driver's records read back to the same bytes.
    {
        CFlujoPrueba a;
        ASSERT_EQ(compor->Serialize(1, &a), 0);
        ComporLanchaMotora leida;
        CFlujoPrueba l(a.Datos());
        ASSERT_EQ(leida.Serialize(0, &l), 0);
        CFlujoPrueba b;
        ASSERT_EQ(leida.Serialize(1, &b), 0);
        EXPECT_EQ(a.Datos(), b.Datos());
        CFlujoPrueba c;
        ASSERT_EQ(Accion(s1)->Serialize(1, &c), 0);
        AUUsarVehiculo accion;
        CFlujoPrueba lc(c.Datos());
        ASSERT_EQ(accion.Serialize(0, &lc), 0);
        EXPECT_EQ(accion.GetFase(), AUUsarVehiculo::FASE_SENTADO);
        EXPECT_EQ(accion.GetVehiculo(), lancha);
        CFlujoPrueba d;
        ASSERT_EQ(accion.Serialize(1, &d), 0);
        EXPECT_EQ(c.Datos(), d.Datos());
        for (size_t n = 0; n < c.Datos().size(); ++n) {
            AUUsarVehiculo corta;
            CFlujoPrueba lcorta(std::vector<uint8_t>(c.Datos().begin(), c.Datos().begin() + long(n)));
            EXPECT_NE(corta.Serialize(0, &lcorta), 0) << n;
        }
    }
    // The copy read above published its own record on the boat: the boat's own goes back.
    lancha->SetTipoObjeto(21, &compor->GetDatos());

    TickHasta([&] { return !lancha->GetMotor()->IsMoviendose(); }, 400);
    EXPECT_LT(lancha->GetPosicion()[1], 260.0f);
    EXPECT_GT(lancha->GetPosicion()[1], 170.0f) << "at the far bank";
    // Riders ride along.
    EXPECT_NEAR(s1->GetPosicion()[0], lancha->GetPosicion()[0], 40.0f);
    EXPECT_NEAR(s2->GetPosicion()[1], lancha->GetPosicion()[1], 40.0f);

    Ordena(s1, V_SAL_DE_VEHICULO);
    Ordena(s2, V_SAL_DE_VEHICULO);
    Tick(3);
    EXPECT_FALSE(Sentado(s1)) << Todo();
    EXPECT_FALSE(Sentado(s2)) << Todo();
    for (CBicho* b : {s1, s2}) {
        ASSERT_NE(b->GetSector(), nullptr);
        EXPECT_NE(b->GetSector()->medio, MEDIO_AGUA) << b->GetNombre() << " stands on dry ground";
        EXPECT_GT(b->GetPosicion()[1], 190.0f) << b->GetNombre() << " on the far side";
    }
    EXPECT_EQ(lancha->GetOcupacionVehiculo()->GetNumOcupantes(), 0);
    EXPECT_EQ(Cuenta("ComporLanchaMotora: LANCHA motor 2 -> 6"), 1)
        << "idle at the bank, off as the driver leaves\n"
        << Todo();
}

TEST_F(LanchaDemo, TheCarDrivenAtTheSentryWarnsHimAndHeStepsAside) {
    CBicho* coche = Bicho("COCHE");
    CBicho* centinela = Bicho("CENTINELA_2");
    ASSERT_TRUE(coche && centinela);
    Coloca("SOLDADO_1", 200.0f, 170.0f, 0.0f);
    Tick(2);
    trazas.clear();
    Ordena(s1, V_MONTA_VEHICULO, 0, 0, coche);
    TickHasta([&] { return Sentado(s1); }, 300);
    ASSERT_TRUE(Sentado(s1)) << Todo();
    EXPECT_EQ(s1->GetOcupacionAsiento()->GetVehiculo(), coche);
    // Straight ahead along y 170, through the sentry standing at (330, 170).
    COrdenBicho o;
    o.Verbo = V_CONDUCE_A_PUNTO;
    CMundo* m = GetMundo();
    const float p[3] = {420.0f, 170.0f, 0.0f};
    CSector* s = m->GetSectorBajo(coche->GetEscenario(), p);
    o.SetPunto(0, {p[0], p[1], 0.0f});
    o.SetRef(3, s);
    ASSERT_EQ(mision.AddOrden(s1, o), 0);
    // Warned, the sentry runs out of the car's way and lives; the car drives on past his post.
    TickHasta([&] { return coche->GetPosicion()[0] > 360.0f; }, 200);
    EXPECT_GT(Cuenta("Atropello: COCHE avisa a CENTINELA_2"), 0) << "warned first";
    EXPECT_GT(Cuenta("Soldado CENTINELA_2: modo 15: corre a"), 0) << "he steps aside";
    EXPECT_EQ(Cuenta("Atropello: COCHE arrolla a CENTINELA_2"), 0) << Todo();
    EXPECT_TRUE(centinela->EstaVivo());
    EXPECT_GT(coche->GetPosicion()[0], 300.0f);
}

// A unit that does not step aside (the player's own soldier takes no warning) is warned once as the car
// comes at him, not again every tick, and is run over: the car sends him an impact message.
TEST_F(LanchaDemo, TheCarRunsOverASoldierWhoStaysInItsWay) {
    CBicho* coche = Bicho("COCHE");
    ASSERT_TRUE(coche);
    Coloca("SOLDADO_1", 200.0f, 170.0f, 0.0f);
    Coloca("SOLDADO_2", 300.0f, 170.0f, 0.0f);
    Tick(2);
    trazas.clear();
    Ordena(s1, V_MONTA_VEHICULO, 0, 0, coche);
    TickHasta([&] { return Sentado(s1); }, 300);
    ASSERT_TRUE(Sentado(s1)) << Todo();
    COrdenBicho o;
    o.Verbo = V_CONDUCE_A_PUNTO;
    const float p[3] = {420.0f, 170.0f, 0.0f};
    o.SetPunto(0, {p[0], p[1], 0.0f});
    o.SetRef(3, GetMundo()->GetSectorBajo(coche->GetEscenario(), p));
    ASSERT_EQ(mision.AddOrden(s1, o), 0);
    // On the tick he is hit, the car's engine saves who its zones warned and hit, so a game loaded from
    // there hits him no second time either.
    TickHasta([&] { return Cuenta("Atropello: COCHE arrolla a SOLDADO_2") > 0; }, 200);
    MotorRuedas copia;
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(*static_cast<MotorRuedas*>(coche->GetMotor()), copia, &igual);
    EXPECT_TRUE(igual);
    const std::string nombre = "SOLDADO_2";
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), nombre.begin(), nombre.end()), bytes.end());
    TickHasta([&] { return coche->GetPosicion()[0] > 360.0f; }, 200);
    EXPECT_EQ(Cuenta("Atropello: COCHE avisa a SOLDADO_2"), 1) << "warned once while he stays";
    EXPECT_EQ(Cuenta("Atropello: COCHE arrolla a SOLDADO_2"), 1) << "hit once, not again while he falls" << Con("COCHE");
    EXPECT_GT(coche->GetPosicion()[0], 300.0f) << "a unit on foot is no obstacle to the car";
    // Its model follows the drive: the wheels have turned, and the driver rides with the body.
    const auto* c = dynamic_cast<ComporLanchaMotora*>(coche->GetComportamiento());
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(c->GetLogica().IsAdjunto());
    EXPECT_NE(c->GetLogica().GetPose().giros[0], 0u);
    EXPECT_EQ(s1->GetPosicion()[0], coche->GetPosicion()[0]);
}

// Out of the car the soldier walks again: the seat leaves his walking engine free. A walk his engine
// refuses ends failed, never as if he had arrived.
TEST_F(LanchaDemo, OutOfTheCarTheSoldierWalksAgainAndAWalkHeCannotMakeEndsFailed) {
    CBicho* coche = Bicho("COCHE");
    ASSERT_TRUE(coche);
    Coloca("SOLDADO_1", 200.0f, 170.0f, 0.0f);
    Tick(2);
    Ordena(s1, V_MONTA_VEHICULO, 0, 0, coche);
    TickHasta([&] { return Sentado(s1); }, 300);
    ASSERT_TRUE(Sentado(s1)) << Todo();
    Ordena(s1, V_SAL_DE_VEHICULO);
    Tick(3);
    ASSERT_FALSE(Sentado(s1)) << Todo();
    ASSERT_NE(s1->GetSector(), nullptr);
    CMotor* motor = s1->GetMotor();
    ASSERT_NE(motor, nullptr);

    CMundo* m = GetMundo();
    auto anda = [&](float x, float y) {
        COrdenBicho o;
        o.Verbo = V_VETE_A_PUNTO;
        const float p[3] = {x, y, 0.0f};
        CSector* s = m->GetSectorBajo(s1->GetEscenario(), p);
        o.SetPunto(0, {x, y, s ? m->GetAlturaPlano(s, x, y) : 0.0f});
        o.SetRef(3, s);
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(mision.AddOrden(s1, o), 0);
    };
    auto fin = [&] { return Cuenta("ORDEN SOLDADO_1: fin V_VETE_A_PUNTO") > 0; };

    // Walked to a point on the grass well away from the car.
    const float ida[2] = {s1->GetPosicion()[0] - 60.0f, s1->GetPosicion()[1] - 60.0f};
    trazas.clear();
    anda(ida[0], ida[1]);
    TickHasta(fin, 400);
    EXPECT_EQ(Cuenta("rechaza"), 0) << Con("MotorPeaton");
    EXPECT_EQ(Cuenta("ORDEN SOLDADO_1: fin V_VETE_A_PUNTO terminada (2)"), 1) << Con("ORDEN");
    EXPECT_NEAR(s1->GetPosicion()[0], ida[0], 6.0f) << Con("ORDEN");
    EXPECT_NEAR(s1->GetPosicion()[1], ida[1], 6.0f);

    // An engine under outside control is given no walk: the route does not start, and the order is
    // refused at once where he stands, not taken as if the previous walk's arrival were this one's.
    {
        trazas.clear();
        const float antes[2] = {s1->GetPosicion()[0], s1->GetPosicion()[1]};
        motor->Congela();
        anda(antes[0] + 50.0f, antes[1]);
        TickHasta(fin, 100);
        EXPECT_EQ(Cuenta("ORDEN SOLDADO_1: fin V_VETE_A_PUNTO fallida (4)"), 1)
            << Con("ORDEN") << Con("MotorPeaton");
        EXPECT_EQ(Cuenta("ORDEN SOLDADO_1: fin V_VETE_A_PUNTO terminada"), 0) << Con("ORDEN");
        EXPECT_NEAR(s1->GetPosicion()[0], antes[0], 1.0f);
        motor->Descongela();
        Tick(2);
    }

    // A click on the river: he either goes there or the order ends failed, never done where he stands.
    float agua[2] = {0, 0};
    float mejor = 1e30f;
    for (float x = 0; x <= 800; x += 10)
        for (float y = 0; y <= 400; y += 10) {
            const float p[3] = {x, y, 0.0f};
            CSector* s = m->GetSectorBajo(s1->GetEscenario(), p);
            if (!s || s->medio != MEDIO_AGUA) continue;
            const float dx = x - s1->GetPosicion()[0], dy = y - s1->GetPosicion()[1];
            if (dx * dx + dy * dy < mejor) {
                mejor = dx * dx + dy * dy;
                agua[0] = x;
                agua[1] = y;
            }
        }
    ASSERT_LT(mejor, 1e30f);
    trazas.clear();
    const float antes[2] = {s1->GetPosicion()[0], s1->GetPosicion()[1]};
    anda(agua[0], agua[1]);
    TickHasta(fin, 600);
    ASSERT_TRUE(fin()) << Con("ORDEN");
    const float dx = s1->GetPosicion()[0] - antes[0], dy = s1->GetPosicion()[1] - antes[1];
    if (Cuenta("ORDEN SOLDADO_1: fin V_VETE_A_PUNTO terminada (2)") == 1)
        EXPECT_GT(dx * dx + dy * dy, 25.0f) << "done without a step\n" << Con("ORDEN") << Con("MotorPeaton");
    else
        EXPECT_EQ(Cuenta("ORDEN SOLDADO_1: fin V_VETE_A_PUNTO terminada (4)"), 1) << Con("ORDEN");
}

namespace {

// The demo car is drawn by the jeep's model type, its wheels bones of its model. Held fast in a turn
// it skids: its body turns about the data's pivot by the skid, and once it drives on at the normal
// speed the skid winds down and the pivot is taken away again.
TEST_F(LanchaDemo, TheCarHeldInAFastTurnSkidsAboutItsPivotOnItsJeepModel) {
    CBicho* coche = Bicho("COCHE");
    ASSERT_TRUE(coche);
    auto* compor = dynamic_cast<ComporLanchaMotora*>(coche->GetComportamiento());
    ASSERT_NE(compor, nullptr);
    auto* modelo = dynamic_cast<CModeloCuatroRuedas*>(&coche->GetTipoModelo());
    ASSERT_NE(modelo, nullptr);
    ASSERT_NE(modelo->GetControl(), nullptr);
    CControlCuatroRuedas& control = *modelo->GetControl();
    for (int32_t r = 0; r < NUM_RUEDAS_COCHE; r++)
        EXPECT_GE(control.ruedas[r], 0) << "wheel " << r;
    EXPECT_GE(control.carroceria, 0);
    Coloca("SOLDADO_1", 200.0f, 170.0f, 0.0f);
    Tick(2);
    Ordena(s1, V_MONTA_VEHICULO, 0, 0, coche);
    TickHasta([&] { return Sentado(s1); }, 300);
    ASSERT_TRUE(Sentado(s1)) << Todo();
    // The arrow keys ahead and to the left, with the fast key held, as the keyboard sends them each tick.
    auto teclas = [&](bool gira, bool rapido = true) {
        COrdenBicho o;
        o.Verbo = V_CONDUCE_SEGUN_TECLADO;
        o.Argumentos[0] = (gira ? 1u << 8 : 0u) | 1u << 16;
        o.Argumentos[1] = rapido ? 1 : 0;
        ASSERT_EQ(mision.AddOrden(s1, o), 0);
    };
    const CLogicaVehiculo& logica = compor->GetLogica();
    for (int i = 0; i < 150 && logica.GetEstadoDerrape() != CLogicaVehiculo::DERRAPE_SI; i++) {
        teclas(i >= 10);
        Tick();
    }
    ASSERT_EQ(logica.GetEstadoDerrape(), CLogicaVehiculo::DERRAPE_SI) << Con("COCHE");
    for (int i = 0; i < 5; i++) {
        teclas(true);
        Tick();
    }
    EXPECT_NE(logica.GetDerrape(), 0.0f);
    EXPECT_EQ(control.pivote.activo, 1);
    EXPECT_FLOAT_EQ(control.pivote.punto[0], 14.0f);
    EXPECT_NEAR(control.pivote.angulo, -logica.GetDerrape() * 3.14159265f / 180.0f, 1e-4f);
    EXPECT_TRUE(control.IsHuesoControlado(uint32_t(control.carroceria)));
    EXPECT_GT(Cuenta("LogicaVehiculo: COCHE derrapa"), 0);
    // The fast key let go, circling on at the normal speed: the skid winds down and its pivot goes.
    for (int i = 0; i < 300 && logica.GetEstadoDerrape() != CLogicaVehiculo::DERRAPE_NO; i++) {
        teclas(true, false);
        Tick();
    }
    EXPECT_EQ(logica.GetEstadoDerrape(), CLogicaVehiculo::DERRAPE_NO);
    EXPECT_EQ(control.pivote.activo, 0);
    EXPECT_EQ(control.pivote.angulo, 0.0f);
}

} // namespace

namespace {

// The bridge's eastern pad is a ramp from its deck at 30 down to the field at x 400. Driven by clicks
// round to the field east of it and then west up it, the car climbs with its nose up and its height
// following the ramp, stands tilted near the top, and backing down to the field stands level again.
TEST_F(LanchaDemo, TheCarDrivenUpTheBridgeRampTiltsItsBodyWithTheGround) {
    CBicho* coche = Bicho("COCHE");
    ASSERT_TRUE(coche);
    auto* compor = dynamic_cast<ComporLanchaMotora*>(coche->GetComportamiento());
    ASSERT_NE(compor, nullptr);
    const CLogicaVehiculo& logica = compor->GetLogica();
    Coloca("SOLDADO_1", 200.0f, 170.0f, 0.0f);
    Tick(2);
    Ordena(s1, V_MONTA_VEHICULO, 0, 0, coche);
    TickHasta([&] { return Sentado(s1); }, 300);
    ASSERT_TRUE(Sentado(s1)) << Todo();
    trazas.clear();
    // One leg of the drive, as a click on the ground sends it, until the car stops.
    auto conduce = [&](float x, float y) {
        const int llegadas = Cuenta("ComporLanchaMotora: COCHE motor 3 -> 2");
        COrdenBicho o;
        o.Verbo = V_CONDUCE_A_PUNTO;
        CMundo* m = GetMundo();
        const float p[3] = {x, y, 40.0f};
        CSector* s = m->GetSectorBajo(coche->GetEscenario(), p);
        ASSERT_NE(s, nullptr);
        o.SetPunto(0, {x, y, m->GetAlturaPlano(s, x, y)});
        o.SetRef(3, s);
        ASSERT_EQ(mision.AddOrden(s1, o), 0);
        TickHasta([&] { return Cuenta("ComporLanchaMotora: COCHE motor 3 -> 2") > llegadas; }, 200);
    };
    conduce(470.0f, 130.0f);
    conduce(470.0f, 40.0f);
    ASSERT_NEAR(coche->GetPosicion()[1], 40.0f, 15.0f) << Con("COCHE");
    conduce(320.0f, 50.0f);
    // atan(0.3) is 16.7 degrees; the car climbs a little askew, so some of it is roll.
    EXPECT_LT(coche->GetPosicion()[0], 340.0f) << Con("COCHE");
    EXPECT_NEAR(coche->GetPosicion()[2], 120.0f - 0.3f * coche->GetPosicion()[0], 0.5f);
    EXPECT_GT(logica.GetSueloCabeceo(), 13.0f);
    EXPECT_LT(logica.GetSueloCabeceo(), 16.8f);
    EXPECT_GT(Cuenta("LogicaVehiculo: COCHE se inclina sobre el suelo"), 0) << Con("COCHE");
    // Backed down onto the field: level, at the field's height.
    trazas.clear();
    conduce(450.0f, 150.0f);
    EXPECT_NEAR(logica.GetSueloCabeceo(), 0.0f, 1e-3f);
    EXPECT_NEAR(logica.GetSueloAlabeo(), 0.0f, 1e-3f);
    EXPECT_NEAR(coche->GetPosicion()[2], 0.0f, 1e-3f);
    EXPECT_GT(Cuenta("LogicaVehiculo: COCHE vuelve a quedar a nivel"), 0) << Con("COCHE");
}

} // namespace
