// The tank's behaviour on a flat field with its tracked engine and a crew seated by its occupancy: the
// turret turning to a target and the shot when it arrives, the reload, the minimum distance of the
// pursuit and none for a shot on target, a target in its own footprint, an empty tank that neither aims
// nor keeps its turret off the front, a broken tank until it is mended, the immobilising hit at its
// threshold, and the record saved mid-aim that reads back alike and fails on every truncation.
#include "../FlujoPrueba.h"
#include "../Geometria/EscenarioPrueba.h"
#include "../Geometria/NodoPrueba.h"
#include "../Motores/SemillaVehiculos.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Motores/Vehiculos/MotorOrugas.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Vehiculos/ComporLanchaMotora.h"
#include "Juego/Vehiculos/ComporTanque.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the animations a unit is told to play, in order.
class AnimadorApunta : public Animador {
public:
    // Borrowed from the test that builds the animator. Play writes through it without a check, so
    // it must be set before the unit can be told to play anything.
    std::vector<int32_t>* jugadas = nullptr;
    void Play(int32_t animacion, float, float) override { jugadas->push_back(animacion); }
};

// World lookups backed by the fixture's single scenario and its map of units by name. Both are
// borrowed pointers; the fixture owns what they point to.
class CMundoTanque : public CServiciosMundo {
public:
    CEscenario* esc = nullptr;
    std::map<std::string, CBicho*> bichos;
    // The point is raised by 1 before the query, so a point lying exactly on the field's floor, z
    // 0, is looked up from z 1, above the floor.
    CSector* GetSectorBajo(int32_t, const float* p) override { return esc->GetSectorBajo(p[0], p[1], p[2] + 1); }
    CBicho* BuscaBicho(const char* n) override {
        auto it = bichos.find(n);
        return it == bichos.end() ? nullptr : it->second;
    }
    // A sector is named by its number and a scenario index, which is 0 here for the one scenario.
    // A null sector gives -1, -1 and false, and BuscaSector turns that pair back into null because
    // it accepts index 0 only.
    bool GetRefSector(const CSector* s, int32_t* n, int32_t* e) override {
        *n = s ? s->numero : -1;
        *e = s ? 0 : -1;
        return s != nullptr;
    }
    CSector* BuscaSector(int32_t n, int32_t e) override {
        return e == 0 ? esc->GetSectorPorNumero(uint32_t(n)) : nullptr;
    }
};

// The tests count on these numbers: 20 ticks of reload, immobile at 50 percent of life, a turret
// speed of 4 that changes by 1. The text must end in its closing bracket, since the broken tank's
// test cuts the last character off to add a field.
const char* const kTanque = R"([ .TICKS_NUEVO_DISPARO 20 .PORCENTAJE_PARA_INMOVIL 50
    .VEL [ .NORMAL 3 .RAPIDA 5 .SUPER_RAPIDA 6 .GIRO 3 ]
    .TORRETA [ .GIROVEL 4 .GIROACEL 1 .UMBRAL_DISPARO 1 .XYZ ( 0 0 40 ) ]
    .GESTOR_ANIMACIONES [ .TIPO TANQUE_PANZER .MODO LIBRE .T_ETAPA0_DISPARO 3 .T_ETAPA1_DISPARO 6
                          .T_ETAPA2_DISPARO 12 .EXPL_VEL_BALA 40 ]
    .GESTOR_PASAJEROS [ ] ])";

class Tanque : public ::testing::Test {
protected:
    // The scenario comes first because Nuevo asks it for the sector under each unit.
    void SetUp() override {
        esc = prueba::Carga(prueba::Compila("[ .NOMBRE campo .VERTICES ( ( 0 0 ) ( 1000 0 ) ( 1000 1000 ) ( 0 1000 ) ) "
                                            ".SECTORES ( [ .V ( 0 1 2 3 ) .ALTURA 0 .FLAGS ( TRANSITABLE ) ] ) ]",
                                            2));
        ASSERT_TRUE(esc);
        mundo.esc = esc.get();
        SetServiciosMundo(&mundo);
        tanque = Nuevo(kNombreVehiculoFuzz, "NEUTRAL", 500, 500);
        auto* forma = new Cilindro;
        forma->InitCilindro(40, 30);
        tanque->AsignaVolumenColision(forma);
        ASSERT_EQ(motor.Init(nullptr, tanque), 0);
        tanque->SetMotor(&motor);
        // Two seats, the first flagged as the driver's and the second plain. HasConductor in the
        // tests depends on that first one.
        auto hab = prueba::Nodo("[ .TIPO TANQUE .DATOS ( [ .FLAGS ( COND ) ] [ ] ) ]");
        ocupacion = new COcupacionVehiculo;
        ASSERT_EQ(ocupacion->Load(tanque, hab.get()), 0);
        tanque->SetOcupacionVehiculo(ocupacion);
        compor = new ComporTanque;
        auto n = prueba::Nodo(kTanque);
        ASSERT_EQ(compor->Load(n.get()), 0);
        ASSERT_EQ(tanque->SetComportamiento(compor), 0);
        compor->OnInsertaEnMundo();
        conductor = Nuevo("UNIDAD_A", "ALEMAN", 500, 500);
    }
    void TearDown() override {
        // The engine is declared after the units, so it is destroyed before them. Without this the
        // tank would still point at a dead engine while it is being destroyed.
        tanque->SetMotor(nullptr);
        // The services are reached through a global pointer, which must not outlive the fixture's
        // own world object.
        SetServiciosMundo(nullptr);
    }
    // The vector owns the unit; the returned pointer holds until the fixture ends, because a
    // growing vector moves only the owning pointers. Names must differ, as a repeated one would
    // replace the earlier unit in the map.
    CBicho* Nuevo(const char* nombre, const char* bando, float x, float y) {
        auto b = std::make_unique<CBicho>();
        b->Init(nombre, bando, "");
        b->Flags(4) = 0xFFFFFFFFu;
        b->Flags(1) |= FV_PRESENTE;
        const float p[3] = {x, y, 0};
        b->SetPosicion(p, esc->GetSector(x, y), 0);
        // Registered before the move below, which leaves b empty.
        mundo.bichos[nombre] = b.get();
        unidades.push_back(std::move(b));
        return unidades.back().get();
    }
        // Gives the tank a drawn driver's seat and the description's two driving animations.
    void ConduccionDibujada(const char* adelante, const char* atras) {
        const std::string texto = std::string("[ .TIPO TANQUE .ANIM_CONDUCIR_HACIA_DELANTE ") + adelante +
                                  " .ANIM_CONDUCIR_HACIA_ATRAS " + atras + " .DATOS ( [ .FLAGS ( COND PINT ) ] [ ] ) ]";
        auto hab = prueba::Nodo(texto.c_str());
        // This takes the place of the occupancy from SetUp, so it has to run before Tripula seats
        // anyone in the old one.
        ocupacion = new COcupacionVehiculo;
        ASSERT_EQ(ocupacion->Load(tanque, hab.get()), 0);
        tanque->SetOcupacionVehiculo(ocupacion);
    }
    // The crewman climbs in through his seat record until he sits.
    void Tripula() {
        auto* asiento = new COcupacionAsiento;
        ASSERT_EQ(asiento->Init(conductor, nullptr), 0);
        conductor->SetOcupacionAsiento(asiento);
        asiento->EnterVehiculo(tanque, false);
        // Seat and behaviour advance in turn until the seat reports state 1, seated. The limit of
        // 50 turns a boarding that never ends into a failed assertion instead of a hang.
        for (int i = 0; i < 50 && asiento->GetEstado() != 1; i++) {
            asiento->Update();
            compor->Tick();
        }
        ASSERT_EQ(asiento->GetEstado(), 1);
        compor->Tick();
        ASSERT_TRUE(ocupacion->HasConductor());
        ASSERT_TRUE(compor->GetPasajeros().IsQuieto());
    }
    void DisparaA(float x, float y) {
        float p[3] = {x, y, 0};
        tanque->RecibeMensaje(MSG_TANQUE_DISPARA_PUNTO, p);
    }
    // One step moves the engine first and the behaviour after it, so the behaviour sees this
    // tick's motion. Seats are not updated here; tests that need that do it themselves.
    void Tick(int n = 1) {
        for (int i = 0; i < n; i++) {
            motor.Update();
            compor->Tick();
        }
    }
    // Angles are 32-bit fractions of a turn. Read as signed they give -180 to 180, so a turret
    // just right of the front shows as a small negative number, not nearly 360. 0x40000000 is
    // 1073741824, which gives 90.
    float TorretaGrados() const { return float(double(int32_t(compor->GetTorreta().GetAngulo())) * 180.0 / 2147483648.0); }

    std::unique_ptr<CEscenario> esc;
    CMundoTanque mundo;
    std::vector<std::unique_ptr<CBicho>> unidades;
    CBicho* tanque = nullptr;
    CBicho* conductor = nullptr;
    MotorOrugas motor;
    COcupacionVehiculo* ocupacion = nullptr;
    ComporTanque* compor = nullptr;
};

TEST_F(Tanque, TheTurretTurnsToItsTargetFiresAndReloads) {
    Tripula();
    DisparaA(500, 800); // a quarter turn to the left, 300 away
    EXPECT_TRUE(compor->IsDisparoPendiente());
    EXPECT_FALSE(compor->GetLogica().IsDisparando()) << "not on target yet";
    float antes = TorretaGrados();
    int t = 0;
    for (; t < 60 && compor->IsDisparoPendiente(); t++) {
        Tick();
        EXPECT_GE(TorretaGrados(), antes - 1e-3f);
        EXPECT_LE(TorretaGrados() - antes, 5.0f + 1e-3f) << "the top speed and one step above it";
        antes = TorretaGrados();
    }
    EXPECT_FALSE(compor->IsDisparoPendiente());
    EXPECT_NEAR(TorretaGrados(), 90.0f, 1.0f);
    EXPECT_TRUE(compor->GetLogica().IsDisparando());
    EXPECT_EQ(compor->GetRecarga(), 19) << "counted down once in the tick that fired";
    // A new target while reloading waits for the reload, then fires as the pursuit finds it on target.
    DisparaA(500, 810);
    // The new point has the same bearing as the last, so no turning is needed and only the 19
    // ticks of reload left can hold the shot back.
    EXPECT_TRUE(compor->IsDisparoPendiente());
    int espera = 0;
    while (compor->IsDisparoPendiente() && espera < 40) {
        Tick();
        espera++;
    }
    EXPECT_GE(espera, 19);
    EXPECT_FALSE(compor->IsDisparoPendiente());
}

TEST_F(Tanque, TheMinimumDistanceHoldsForThePursuitOnly) {
    Tripula();
    // On target at once (straight ahead): no minimum.
    DisparaA(550, 500);
    EXPECT_TRUE(compor->GetLogica().IsDisparando());
    // Longer than the 20 ticks of reload, so this shot cannot be mistaken for one of the cases
    // below.
    Tick(25);
    struct Caso {
        float dx;
        bool dispara;
    };
    // Each target lies half a turn from the last: the pursuit turns first, then measures.
    for (const Caso& c : {Caso{-70.0f, true}, Caso{69.0f, false}}) {
        Tick(25);
        // The second target lies at 0 degrees while the turret still points at 180 from the first.
        // Were it already on target, the shot would go off at once and the distance would not be
        // tested.
        DisparaA(500 + c.dx, 500);
        ASSERT_TRUE(compor->IsDisparoPendiente()) << c.dx;
        for (int t = 0; t < 80 && compor->IsDisparoPendiente(); t++)
            Tick();
        EXPECT_FALSE(compor->IsDisparoPendiente()) << c.dx;
        // The pending order ends both when the tank fires and when it gives up. A running reload
        // is what tells them apart: 70 away fires, 69 is dropped without a shot.
        EXPECT_EQ(compor->GetRecarga() > 0, c.dispara) << c.dx;
    }
}

TEST_F(Tanque, AnOwnFootprintTargetOrNoGunnerLeavesTheAimAlone) {
    // Nobody aboard: nothing is aimed at.
    DisparaA(500, 800);
    EXPECT_FALSE(compor->IsDisparoPendiente());
    Tripula();
    DisparaA(500, 800);
    ASSERT_TRUE(compor->IsDisparoPendiente());
    // The point is 10 and 5 off the centre, about 11.2 away. The order is ignored and does not
    // cancel the one in progress.
    DisparaA(510, 505); // within the 30 of its footprint
    EXPECT_TRUE(compor->IsDisparoPendiente());
    Tick(10);
    EXPECT_GT(TorretaGrados(), 10.0f) << "the first aim goes on";
}

TEST_F(Tanque, AManedTurretStaysAndAnEmptyOneComesBackToTheFront) {
    Tripula();
    // 60 degrees is a sixth of 2^32, truncated to 715827882.
    const uint32_t angulo = uint32_t(int64_t(60.0 * 4294967296.0 / 360.0));
    tanque->RecibeMensaje(MSG_TANQUE_ENCARA_TORRETA, const_cast<uint32_t*>(&angulo));
    Tick(200);
    EXPECT_NEAR(TorretaGrados(), 60.0f, 1.0f) << "manned: kept where it was turned";
    // Starts the driver's way out; the loop below drives it until the seat is free.
    conductor->GetOcupacionAsiento()->SetModo(0, true, 0);
    for (int i = 0; i < 50 && ocupacion->HasConductor(); i++) {
        conductor->GetOcupacionAsiento()->Update();
        compor->Tick();
    }
    ASSERT_FALSE(ocupacion->HasConductor());
    tanque->RecibeMensaje(MSG_TANQUE_ENCARA_TORRETA, const_cast<uint32_t*>(&angulo));
    // One tick short of the quiet time the turret must not have moved. The 60 ticks after that are
    // ample for 60 degrees at up to 4 a tick.
    Tick(ComporTanque::TICKS_REPOSO_TORRETA - 1);
    EXPECT_NEAR(TorretaGrados(), 60.0f, 1.0f);
    Tick(60);
    EXPECT_NEAR(TorretaGrados(), 0.0f, 1.0f) << "empty: back to the front after the quiet time";
}

TEST_F(Tanque, ABrokenTankIgnoresOrdersUntilMended) {
    auto n = prueba::Nodo((std::string(kTanque).substr(0, std::string(kTanque).size() - 1) + " .ESTROPEADO 1 ]").c_str());
    // The behaviour already on the tank is loaded again, not replaced, so compor stays valid;
    // SetBicho then ties it to the tank once more.
    ASSERT_EQ(compor->Load(n.get()), 0);
    ASSERT_EQ(compor->SetBicho(tanque), 0);
    Tripula();
    MensajeConduceAPunto m{{800, 500, 0}, 0};
    tanque->RecibeMensaje(MSG_CONDUCE_A_PUNTO, &m);
    DisparaA(500, 800);
    EXPECT_FALSE(motor.IsMoviendose());
    EXPECT_FALSE(compor->IsDisparoPendiente());
    // The same two orders go out before and after the repair with the crew aboard throughout, so
    // the repair alone accounts for the change.
    tanque->RecibeMensaje(MSG_REPARA, nullptr);
    tanque->RecibeMensaje(MSG_CONDUCE_A_PUNTO, &m);
    DisparaA(500, 800);
    EXPECT_TRUE(motor.IsMoviendose());
    EXPECT_TRUE(compor->IsDisparoPendiente());
}

TEST_F(Tanque, AnImmobilisingHitStopsItAtItsThresholdOnly) {
    Tripula();
    struct Caso {
        int32_t causa;
        int32_t vida; // of 150
        bool inmovil;
    };
    // 76 of 150 is 50 percent (50.67 truncated): at the threshold. 77 is 51.
    const Caso casos[] = {{4, 10, false}, {11, 77, false}, {8, 76, true}};
    // Immobility lasts, so the case that causes it has to come last. The first case shows that low
    // life is not enough: 10 of 150 is 6 percent, yet cause 4 leaves the tank mobile.
    for (const Caso& c : casos) {
        tanque->SetVida(c.vida);
        CDatosImpacto d;
        d.causa.Set(c.causa, -1, nullptr);
        tanque->RecibeMensaje(5, &d);
        EXPECT_EQ(compor->IsInmovil(), c.inmovil) << c.causa << " " << c.vida;
    }
    MensajeConduceAPunto m{{800, 500, 0}, 0};
    tanque->RecibeMensaje(MSG_CONDUCE_A_PUNTO, &m);
    EXPECT_FALSE(motor.IsMoviendose()) << "immobilised for good";
    // Life gone: destroyed, and no longer working.
    tanque->SetVida(0);
    CDatosImpacto d;
    d.causa.Set(8, -1, nullptr);
    tanque->RecibeMensaje(5, &d);
    EXPECT_FALSE(compor->IsActivo());
}

TEST_F(Tanque, TheRecordSavedMidAimReadsBackAlikeAndEveryTruncationFails) {
    Tripula();
    DisparaA(500, 800);
    // Five ticks at no more than 5 degrees each stay below 25 of the 90, so the shot is certain to
    // be still pending.
    Tick(5);
    ASSERT_TRUE(compor->IsDisparoPendiente());
    CFlujoPrueba escrito;
    ASSERT_EQ(compor->Serialize(1, &escrito), 0);
    CompruebaSemillaVehiculos("tanque_apuntando.bin", 25, escrito.Datos());
    // Cuts at every third byte, from an empty stream up to just short of the full record. A fresh
    // object reads each one, so nothing carries over between cuts.
    for (size_t n = 0; n < escrito.Datos().size(); n += 3) {
        CFlujoPrueba corto(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        ComporTanque otro;
        EXPECT_EQ(otro.Serialize(0, &corto), 1) << n;
        EXPECT_FALSE(otro.IsActivo()) << n;
    }
    ComporTanque copia;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    CFlujoPrueba reescrito;
    ASSERT_EQ(copia.Serialize(1, &reescrito), 0);
    // Comparing the rewritten bytes covers every field the record holds, including those without a
    // getter.
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    EXPECT_TRUE(copia.IsDisparoPendiente());
    EXPECT_EQ(copia.GetTorreta().GetAngulo(), compor->GetTorreta().GetAngulo());
    tanque->SetTipoObjeto(0, nullptr);
}

} // namespace

TEST_F(Tanque, TheDrawnDriverPlaysTheDescriptionsDrivingAnimations) {
    const int32_t adelante = IndexOfAnimacion("SENTADO"), atras = IndexOfAnimacion("CONDUCE_KUBEL_MA");
    ASSERT_GE(adelante, 0);
    ASSERT_GE(atras, 0);
    ConduccionDibujada("SENTADO", "CONDUCE_KUBEL_MA");
    std::vector<int32_t> jugadas;
    auto* animador = new AnimadorApunta;
    animador->jugadas = &jugadas;
    conductor->SetAnimadorObjeto(animador);
    Tripula();
    // Drops whatever was played while climbing in, leaving only the driving animations to compare.
    jugadas.clear();
    // Backing on the keys, then letting go until the tracks stand still.
    tanque->RecibeMensaje(MSG_EMPIEZA_TECLADO, nullptr);
    for (int i = 0; i < 15; i++) {
        // Only byte 3 is set, the key that backs the tank; the negative speed asserted below
        // confirms it.
        uint8_t t[8] = {0, 0, 0, 1, 0, 0, 0, 0};
        tanque->RecibeMensaje(MSG_CONDUCE_TECLADO, t);
        Tick();
    }
    ASSERT_LT(motor.GetVelocidad(), 0.0f);
    for (int i = 0; i < 60 && motor.GetVelocidad() != 0.0f; i++)
        Tick();
    // Fifteen ticks of backing give a single entry, so an animation is played on a change of
    // direction and not on every tick. Coming to rest brings back the forward one.
    EXPECT_EQ(jugadas, (std::vector<int32_t>{atras, adelante}));
}
