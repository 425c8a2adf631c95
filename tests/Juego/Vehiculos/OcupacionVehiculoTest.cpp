/*
 * Checks who may board a vehicle, which seat they get, how they leave it, and how an impact on the
 * vehicle reaches those aboard. The tests run over a small world split along x into land, water
 * and nothing. Vehicles are built from text blocks. Units board either directly through Monta or
 * through their own seat object with EnterVehiculo, which also sets parent and posture. Leaving
 * through Monta's counterpart takes separate steps: Desmonta, then LiberaAsiento to free the seat,
 * then an Update that drops the occupant's record. The impact tests extend the same fixture with
 * an impact manager and two riders.
 */
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Intendencia/CreditoMuerte.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CGestorImpactosUnidad.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/Vehiculos/CDatosVehiculo.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "tests/Juego/FlujoPrueba.h"
#include "tests/Juego/Geometria/NodoPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Keeps the vehicle messages it hears, in order.
class CComporOyente : public CComportamiento {
public:
    // Holds the code of each message, while asientos grows just on boarding and leaving, so the
    // two lists do not match index by index once other messages arrive.
    std::vector<int32_t> codigos;
    std::vector<int32_t> asientos;
    // The payload's type depends on the code, so each cast follows its own check. On boarding the
    // seat is read through the occupant; on leaving it comes in the message itself.
    void RecibeMensaje(int32_t codigo, void* datos) override {
        codigos.push_back(codigo);
        if (codigo == MSG_VEHICULO_MONTA)
            asientos.push_back(static_cast<MensajeMontaVehiculo*>(datos)->ocupante->numAsiento);
        if (codigo == MSG_VEHICULO_DESMONTA)
            asientos.push_back(static_cast<MensajeDesmontaVehiculo*>(datos)->asiento);
    }
};

// Dry land where x < 500, water from there to 1000, nothing beyond; every floor at height 0; units
// found by name.
class CMundoVehiculos : public CServiciosMundo {
public:
    // Both sectors are walkable and flat, so the medium is the one difference between land and
    // water that the code under test can see.
    CMundoVehiculos() {
        tierra.SetFlags(FlagSector::TRANSITABLE | FlagSector::PLANO);
        agua.SetFlags(FlagSector::TRANSITABLE | FlagSector::PLANO);
        agua.medio = MEDIO_AGUA;
    }
    CSector tierra, agua;
    // Non-owning: the fixture holds the units and the vehicle. An entry has to go, or stay unused,
    // once its unit is destroyed.
    std::map<std::string, CBicho*> bichos;
    CSector* Tierra() { return &tierra; }
    // Looks at x alone and ignores level, y and z. The limits fall on the far side: x 499 is land,
    // 500 is already water, and 1000 gives null.
    CSector* GetSectorBajo(int32_t, const float* p) override {
        if (p[0] < 500.0f) return Tierra();
        return p[0] < 1000.0f ? &agua : nullptr;
    }
    // Uses find rather than operator[], so asking for an unknown name returns null without adding
    // an empty entry.
    CBicho* BuscaBicho(const char* n) override {
        auto it = bichos.find(n);
        return it == bichos.end() ? nullptr : it->second;
    }
};

// Four seats, numbered in list order: 0 is the driver's, 1 prefers a gunner, 2 is plain and 3 is
// outside. The tests below rely on these numbers.
const char* const kJeep = R"([ .TIPO WILLIS .FLAGS ( OBVIA_BANDOS_NO )
    .DATOS ( [ .FLAGS ( COND PINT ) ] [ .PREFERENTEMENTE_ARTILLERO 1 ] [ ] [ .EXTERIOR [ .XYZ_FUERA ( 0 30 0 ) .ANGULOFUERA 90 ] ] ) ])";

// Owns the vehicle and the units of one test. Tests keep raw pointers to them, valid until the
// matching unique_ptr is reset.
class OcupacionVehiculo : public ::testing::Test {
protected:
    void SetUp() override { SetServiciosMundo(&mundo); }
    // Units go first, then the vehicle, and the world is withdrawn last, so none of them is
    // destroyed without a world in place.
    void TearDown() override {
        unidades.clear();
        vehiculo.reset();
        SetServiciosMundo(nullptr);
    }
    // The mask in conduce is what the unit can answer to in the vehicle's offers: 0x1 to drive the
    // jeep, BitBandoVehiculo(n) to ride as side n. The returned pointer survives growth of the
    // vector because each unit lives on the heap. Reusing a name redirects the lookup to the newer
    // unit.
    CBicho* Unidad(const char* nombre, const char* bando, uint32_t conduce) {
        auto b = std::make_unique<CBicho>();
        b->Init(nombre, bando, "");
        b->Flags(4) = conduce;
        b->Flags(1) |= FV_PRESENTE;
        mundo.bichos[nombre] = b.get();
        unidades.push_back(std::move(b));
        return unidades.back().get();
    }
    // Replaces the previous vehicle, so earlier pointers to it, its listener and its occupancy end
    // here. The listener is attached before anybody boards, so it hears the first boarding. The
    // load is checked with EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    COcupacionVehiculo* Vehiculo(const char* texto, const char* nombre = "JEEP") {
        vehiculo = std::make_unique<CBicho>();
        vehiculo->Init(nombre, "NEUTRAL", "");
        mundo.bichos[nombre] = vehiculo.get();
        oyente = new CComporOyente;
        vehiculo->SetComportamiento(oyente);
        auto nodo = prueba::Nodo(texto);
        auto* o = new COcupacionVehiculo;
        EXPECT_EQ(o->Load(vehiculo.get(), nodo.get()), 0);
        vehiculo->SetOcupacionVehiculo(o);
        return o;
    }
    CMundoVehiculos mundo;
    std::unique_ptr<CBicho> vehiculo;
    CComporOyente* oyente = nullptr;
    std::vector<std::unique_ptr<CBicho>> unidades;
};

TEST_F(OcupacionVehiculo, DescripcionDelBloque) {
    struct Caso {
        const char* texto;
        int32_t tipo;
        uint32_t capacidades;
        uint32_t asientos;
    };
    // An unknown kind still loads with result 0 and keeps its seat, but has no capabilities. The
    // tank row lists two seats and ends with none, since neither carries COND; the chair needs no
    // driver and keeps its single seat.
    const Caso casos[] = {
        // A kind spelt in small letters is no kind.
        {"[ .TIPO willis .DATOS ( [ ] ) ]", TIPOV_NINGUNO, 0, 1},
        // A driver kind without a driver's seat holds nobody.
        {"[ .TIPO TANQUE .DATOS ( [ ] [ ] ) ]", 4, 0x197, 0},
        {"[ .TIPO SILLA .DATOS ( [ ] ) ]", 16, 0x10, 1},
        {"[ .TIPO LANCHA_MOTORA .DATOS ( [ .FLAGS ( COND ) ] [ ] ) ]", TIPOV_LANCHA_MOTORA, 0x127, 2},
    };
    for (const Caso& c : casos) {
        auto nodo = prueba::Nodo(c.texto);
        CInfoVehiculo info;
        ASSERT_EQ(info.Load(nullptr, nodo.get()), 0) << c.texto;
        EXPECT_EQ(info.GetTipo(), c.tipo) << c.texto;
        EXPECT_EQ(info.GetCapacidades(), c.capacidades) << c.texto;
        EXPECT_EQ(info.GetNumAsientos(), c.asientos) << c.texto;
    }
    // The seat list is what a block cannot do without: missing or empty, it fails the load,
    // whereas the unknown kind above did not.
    for (const char* malo : {"[ .TIPO WILLIS ]", "[ .TIPO WILLIS .DATOS ( ) ]"}) {
        auto nodo = prueba::Nodo(malo);
        CInfoVehiculo info;
        EXPECT_EQ(info.Load(nullptr, nodo.get()), 1) << malo;
    }
}

TEST_F(OcupacionVehiculo, PermisosAngulosYSecuencias) {
    auto nodo = prueba::Nodo(R"([ .TIPO CAMION .PERMITE_BANDO1 0 .PERMITE_ALIADOS 1 .PERMITE_ALEMANES 0
        .FLAGS ( NO_SIEMPRE_CONTIENE PUEDE_ESTAR_SEPARADO_DEL_SUELO )
        .DATOS ( [ .FLAGS ( COND ) .EXTERIOR [ .ANGULOFUERA 90 ] .ENTRADA ( [ .SEC ANDAR ] [ .SEC CORRER ] ) ]
                 [ .EXTERIOR [ .ANGULOFUERA -90 ] .INFO_INTERIOR [ .PUERTA CASA ] ] ) ])");
    CInfoVehiculo info;
    ASSERT_EQ(info.Load(nullptr, nodo.get()), 0);
    // The old name of side 0 counts only without the numbered key.
    EXPECT_FALSE(info.PermiteBando(0));
    EXPECT_TRUE(info.PermiteBando(1));
    EXPECT_FALSE(info.PermiteBando(2));
    // The two flags work in opposite directions: NO_SIEMPRE_CONTIENE clears its field, the other
    // one sets its own.
    EXPECT_EQ(info.m_bSiempreContiene, 0);
    EXPECT_EQ(info.m_bSeparableSuelo, 1);
    // Angles are stored with a full turn as 2^32, so 90 degrees is a quarter, 0x40000000, and -90
    // wraps round to three quarters, 0xC0000000.
    EXPECT_EQ(info.GetAsiento(0)->anguloFuera, 0x40000000u);
    EXPECT_EQ(info.GetAsiento(1)->anguloFuera, 0xC0000000u);
    // A yes or no, not a count: two entry sequences are listed and the value is still 1.
    EXPECT_EQ(info.GetAsiento(0)->hayEntrada, 1);
    EXPECT_EQ(info.GetAsiento(1)->hayEntrada, 0);
    EXPECT_STREQ(info.GetAsiento(1)->interior, "CASA");
}

TEST_F(OcupacionVehiculo, OfertasPorAsientosLibres) {
    COcupacionVehiculo* o = Vehiculo(kJeep);
    const uint32_t bandos = BITS_BANDOS_VEHICULO, conducir = 0x1;
    // The empty jeep offers the driving bit and the side bits together; each group disappears when
    // the seats behind it are taken.
    EXPECT_EQ(vehiculo->m_ofertasVehiculo, bandos | conducir);
    CBicho* chofer = Unidad("CHOFER", "ALIADO", conducir);
    ASSERT_NE(o->Monta(chofer, 0), nullptr);
    EXPECT_EQ(vehiculo->m_ofertasVehiculo, bandos) << "driver's seat taken";
    EXPECT_EQ(o->GetConductor()->unidad.Get(), chofer);
    // Passengers fill seats 1 to 3; a unit that may not drive then finds nothing offered.
    for (const char* n : {"P1", "P2", "P3"})
        ASSERT_NE(o->Monta(Unidad(n, "ALIADO", BitBandoVehiculo(0)), 0), nullptr) << n;
    // Three passengers fill seats 1, 2 and 3, the outside one included, and the driver holds 0, so
    // the mask is empty.
    EXPECT_EQ(vehiculo->m_ofertasVehiculo, 0u);
    EXPECT_FALSE(o->PuedeMontar(Unidad("P4", "ALIADO", BitBandoVehiculo(0))));
    // The driver leaves: the driving bit comes back, no passenger seat does.
    ASSERT_TRUE(o->Desmonta(chofer, 0, false));
    // The offers are checked after the seat is freed, because Desmonta by itself leaves the seat
    // marked as taken.
    o->LiberaAsiento(chofer, 0);
    EXPECT_EQ(vehiculo->m_ofertasVehiculo, conducir);
    // P5 carries the driving bit, the one thing on offer now; a unit with side bits alone would
    // match nothing.
    EXPECT_TRUE(o->PuedeMontar(Unidad("P5", "ALIADO", conducir)));
}

TEST_F(OcupacionVehiculo, EleccionDeAsientoConReservasYMensajes) {
    COcupacionVehiculo* o = Vehiculo(kJeep);
    CBicho* pasajero = Unidad("PASAJERO", "ALIADO", BitBandoVehiculo(0));
    CBicho* chofer = Unidad("CHOFER", "ALIADO", 0x1 | BitBandoVehiculo(0));
    // Returns 0 when the reservation is accepted and 1 when refused. Valid seats run from 0 to 3,
    // so 4 is the first one past the end.
    ASSERT_EQ(o->AddReserva(pasajero, 2, 9), 0);
    EXPECT_TRUE(o->IsReservado(2));
    EXPECT_EQ(o->AddReserva(pasajero, 4, 0), 1) << "seat out of range";
    // A non-driver with a reservation takes it; a driver takes seat 0.
    COcupanteVehiculo* p = o->Monta(pasajero, 5);
    ASSERT_NE(p, nullptr);
    // Boarding uses the reservation up: the occupant is marked as having taken a reserved seat,
    // and seat 2 stops being reserved.
    EXPECT_EQ(p->numAsiento, 2);
    EXPECT_EQ(p->tomoReservado, 1);
    EXPECT_FALSE(o->IsReservado(2));
    // This unit could also ride as a passenger, yet the free driver's seat wins.
    COcupanteVehiculo* c = o->Monta(chofer, 0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->numAsiento, 0);
    EXPECT_TRUE(o->HasConductor());
    // The passenger leaves: the seat stays taken until it is freed.
    ASSERT_TRUE(o->Desmonta(pasajero, 0, false));
    EXPECT_NE(o->GetInfo().GetAsiento(2)->ocupado, 0);
    o->LiberaAsiento(pasajero, 2);
    EXPECT_EQ(o->GetInfo().GetAsiento(2)->ocupado, 0);
    // The exact list also shows what is silent: neither reserving a seat nor freeing one sends the
    // vehicle a message.
    EXPECT_EQ(oyente->codigos,
              (std::vector<int32_t>{MSG_VEHICULO_MONTA, MSG_VEHICULO_MONTA, MSG_VEHICULO_DESMONTA}));
    EXPECT_EQ(oyente->asientos, (std::vector<int32_t>{2, 0, 2}));
    // Two boardings and one departure, in step with the three messages.
    EXPECT_EQ(o->m_contadorCambios, 3);
    // The record of the one who left goes at the next tick.
    EXPECT_EQ(o->GetNumOcupantes(), 2);
    o->Update();
    EXPECT_EQ(o->GetNumOcupantes(), 1);
}

TEST_F(OcupacionVehiculo, BandoDelVehiculo) {
    // Seat 3 is outside: keep to the inside seats for the side rules.
    COcupacionVehiculo* o = Vehiculo(R"([ .TIPO CAMION .DATOS ( [ .FLAGS ( COND ) ] [ ] [ ] ) ])");
    // Side names count from 1 and side indices from 0, so BANDO4 goes with bit 3 and BANDO2 with
    // bit 1.
    CBicho* a = Unidad("A", "BANDO4", BitBandoVehiculo(3));
    CBicho* b = Unidad("B", "BANDO2", BitBandoVehiculo(1));
    ASSERT_NE(o->Monta(a, 0), nullptr);
    ASSERT_NE(o->Monta(b, 0), nullptr);
    // Units with side bits alone do not take the driver's seat, even while it is empty.
    EXPECT_FALSE(o->HasConductor());
    // The sides aboard are 3 and 1, so the result is 1.
    EXPECT_EQ(o->CalculaBando(), 1) << "lowest side among the occupants";
    // In this lorry 0x8 is what wins the driver's seat, where the jeep tests use 0x1.
    CBicho* c = Unidad("C", "ALIADO", 0x8);
    ASSERT_NE(o->Monta(c, 0), nullptr);
    ASSERT_TRUE(o->HasConductor());
    // Changes the driver's current side but not the one given at Init. The expected 0 is neither
    // the new side 2 nor the lowest passenger side 1, so it can come just from his original side.
    c->SetBandoActual(2);
    EXPECT_EQ(o->CalculaBando(), 0) << "mixed crew: the driver's own side";
}

TEST_F(OcupacionVehiculo, OfertasRetenidasMientrasSeMueve) {
    COcupacionVehiculo* o = Vehiculo(kJeep);
    const float sitio[3] = {100, 100, 0};
    vehiculo->SetPosicion(sitio, mundo.Tierra(), 0);
    o->TestInterior();
    // Taken while the vehicle stands still, as the value that has to return later.
    const uint32_t antes = vehiculo->m_ofertasVehiculo;
    const float otro[3] = {110, 100, 0};
    vehiculo->SetPosicion(otro, mundo.Tierra(), 0);
    // The vehicle went from x 100 to 110 since the offers were read, so this update withdraws
    // them. The next one finds no further movement and restores them.
    o->Update();
    EXPECT_EQ(vehiculo->m_ofertasVehiculo, 0u);
    o->Update();
    EXPECT_EQ(vehiculo->m_ofertasVehiculo, antes);
}

TEST_F(OcupacionVehiculo, AzarSinConductorYConSoloConductor) {
    COcupacionVehiculo* o = Vehiculo(kJeep);
    ASSERT_NE(o->Monta(Unidad("CHOFER", "ALIADO", 0x1), 0), nullptr);
    // With the driver alone aboard, the first call leaves him out and returns null, while the
    // second counts him as a candidate.
    EXPECT_EQ(o->GetOcupanteAlAzar(), nullptr);
    EXPECT_NE(o->GetOcupanteAleatorio(), nullptr);
}

TEST_F(OcupacionVehiculo, SubirBajarYGrabar) {
    COcupacionVehiculo* o = Vehiculo(kJeep);
    const float sitio[3] = {100, 100, 0};
    vehiculo->SetPosicion(sitio, mundo.Tierra(), 0);
    CForma* volumen = new CForma;
    volumen->InitCilindro(20, 30);
    vehiculo->AsignaVolumenColision(volumen);
    CBicho* s = Unidad("SOLDADO", "ALIADO", 0x1);
    s->SetPosicion(sitio, mundo.Tierra(), 0);
    auto* asiento = new COcupacionAsiento;
    asiento->Init(s, nullptr);
    s->SetOcupacionAsiento(asiento);
    // Unlike a bare Monta, this goes through the unit's own seat object, so the unit also becomes
    // a child of the vehicle and takes the seated posture.
    ASSERT_EQ(asiento->EnterVehiculo(vehiculo.get(), false), 1);
    EXPECT_TRUE(asiento->IsConductor());
    EXPECT_EQ(s->GetPadre(), vehiculo.get());
    EXPECT_EQ(s->GetPostura(), POSTURA_EN_VEHICULO);

    // Both records come back byte for byte; a cut anywhere fails cleanly.
    CFlujoPrueba escrito;
    ASSERT_EQ(o->Serialize(1, &escrito), 0);
    // Tries each prefix from zero bytes to one short of the whole record; the complete one is read
    // separately below.
    for (size_t corte = 0; corte < escrito.Datos().size(); corte++) {
        CFlujoPrueba cortado(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + corte));
        COcupacionVehiculo copia;
        // The copy is tied to its vehicle before reading, here and below, since it was not built
        // through Load.
        copia.GetInfo().SetVehiculo(vehiculo.get());
        EXPECT_NE(copia.Serialize(0, &cortado), 0) << corte;
    }
    COcupacionVehiculo copia;
    copia.GetInfo().SetVehiculo(vehiculo.get());
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    CFlujoPrueba reescrito;
    ASSERT_EQ(copia.Serialize(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    // Equal bytes alone would not prove this: the copy's driver must resolve to the same live
    // unit.
    EXPECT_EQ(copia.GetConductor()->unidad.Get(), s);

    COcupacionAsiento otro;
    otro.Init(s, nullptr);
    bool igual = false;
    IdaYVuelta(*asiento, otro, &igual);
    EXPECT_TRUE(igual);

    // Out standing, straight ahead of the vehicle's footprint on dry land; x >= 500 is no ground.
    ASSERT_EQ(asiento->SetModo(MODO_ASIENTO_DE_PIE, true, 0), 1);
    EXPECT_EQ(s->GetPadre(), nullptr);
    EXPECT_EQ(s->GetPostura(), POSTURA_DE_PIE);
    // From x 100 the unit lands at 130.5, well short of the water at 500.
    EXPECT_FLOAT_EQ(s->GetPosicion()[0], 100 + 30 + 0.5f);
    EXPECT_EQ(o->GetNumOcupantes(), 1);
    o->Update();
    EXPECT_EQ(o->GetNumOcupantes(), 0);
    EXPECT_EQ(asiento->SetModo(MODO_ASIENTO_NADANDO, true, 7), 7) << "not seated: the flag";
    // The mode's range is checked ahead of the seat: the unit is still not seated, but an invalid
    // mode gives 0 instead of the flag 7.
    EXPECT_EQ(asiento->SetModo(5, true, 7), 0);
}

// Each seat mode gets out in its own posture; the water modes take dry land first when it is within
// reach, and the land modes stay seated with only water round the vehicle.
TEST_F(OcupacionVehiculo, SeatModesGetOutInTheirPostureOnLandOrInWater) {
    struct Caso {
        int32_t modo;
        float x; // 100 dry land all round, 480 at the shore, 800 water all round
        int32_t resultado;
        int32_t postura;
        bool enTierra;
    };
    // In the previous test the exit lay 30.5 further along x. From 480 that would be 510.5, in the
    // water, so the shore rows pass when dry ground is found on another side. Refused modes,
    // including both values just outside the range, leave the unit seated.
    const Caso casos[] = {
        {MODO_ASIENTO_AGACHADO, 100, 1, POSTURA_AGACHADO, true},
        {MODO_ASIENTO_DE_PIE, 100, 1, POSTURA_DE_PIE, true},
        {MODO_ASIENTO_NADANDO, 100, 1, POSTURA_DE_PIE, true},
        {MODO_ASIENTO_BUCEANDO, 480, 1, POSTURA_DE_PIE, true},
        {MODO_ASIENTO_EXPULSADO, 480, 1, POSTURA_DE_PIE, true},
        {MODO_ASIENTO_NADANDO, 800, 1, POSTURA_NADANDO, false},
        {MODO_ASIENTO_BUCEANDO, 800, 1, POSTURA_BUCEANDO, false},
        {MODO_ASIENTO_EXPULSADO, 800, 1, POSTURA_NADANDO, false},
        {MODO_ASIENTO_AGACHADO, 800, 0, POSTURA_EN_VEHICULO, false},
        {MODO_ASIENTO_DE_PIE, 800, 0, POSTURA_EN_VEHICULO, false},
        {-1, 100, 0, POSTURA_EN_VEHICULO, false},
        {NUM_MODOS_ASIENTO, 100, 0, POSTURA_EN_VEHICULO, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "mode " << c.modo << " at x " << c.x);
        Vehiculo(kJeep);
        const float sitio[3] = {c.x, 100, 0};
        // The sector is taken from the same lookup the world offers, so a vehicle at x 800 really
        // stands in the water sector.
        vehiculo->SetPosicion(sitio, mundo.GetSectorBajo(0, sitio), 0);
        CForma* volumen = new CForma;
        volumen->InitCilindro(20, 30);
        vehiculo->AsignaVolumenColision(volumen);
        CBicho* s = Unidad("SOLDADO", "ALIADO", 0x1);
        auto* asiento = new COcupacionAsiento;
        asiento->Init(s, nullptr);
        s->SetOcupacionAsiento(asiento);
        ASSERT_EQ(asiento->EnterVehiculo(vehiculo.get(), false), 1);
        EXPECT_EQ(asiento->SetModo(c.modo, true, 0), c.resultado);
        EXPECT_EQ(s->GetPostura(), c.postura);
        if (c.resultado == 1) {
            EXPECT_EQ(s->GetPadre(), nullptr);
            // The sector tells the two outcomes apart where posture alone says nothing about the
            // ground.
            EXPECT_EQ(s->GetSector(), c.enTierra ? mundo.Tierra() : &mundo.agua);
        } else {
            EXPECT_EQ(s->GetPadre(), vehiculo.get());
        }
        // Each row starts afresh. The units go before the vehicle that may still carry one, and
        // the map is emptied because it holds plain pointers to both.
        unidades.clear();
        vehiculo.reset();
        mundo.bichos.clear();
    }
}

TEST_F(OcupacionVehiculo, SinSitioParaBajarSigueSentado) {
    COcupacionVehiculo* o = Vehiculo(kJeep);
    // Water reaches from 500 to 1000, so the exit 30.5 further on, at 930.5, is water too, and a
    // standing exit does not accept it.
    const float agua[3] = {900, 100, 0};
    vehiculo->SetPosicion(agua, nullptr, 0);
    CForma* volumen = new CForma;
    volumen->InitCilindro(20, 30);
    vehiculo->AsignaVolumenColision(volumen);
    CBicho* s = Unidad("SOLDADO", "ALIADO", 0x1);
    auto* asiento = new COcupacionAsiento;
    asiento->Init(s, nullptr);
    s->SetOcupacionAsiento(asiento);
    ASSERT_EQ(asiento->EnterVehiculo(vehiculo.get(), false), 1);
    // Refusal returns 0 and changes nothing: posture and occupant record both stay.
    EXPECT_EQ(asiento->SetModo(MODO_ASIENTO_DE_PIE, true, 0), 0);
    EXPECT_EQ(s->GetPostura(), POSTURA_EN_VEHICULO);
    EXPECT_EQ(o->GetNumOcupantes(), 1);
}

} // namespace

namespace {

// A jeep with an impact manager, a driver and a passenger of 100 life each, and the vehicle at 300.
class ImpactosVehiculo : public OcupacionVehiculo {
protected:
    // The base must run first, as it installs the world. Both riders may drive, so the order of
    // names decides: CHOFER boards first and gets the wheel, PASAJERO finds it taken.
    void SetUp() override {
        OcupacionVehiculo::SetUp();
        o = Vehiculo(kJeep);
        gestor = new CGestorImpactosUnidad;
        gestor->Load(vehiculo.get(), nullptr);
        vehiculo->SetGestorImpactos(gestor);
        vehiculo->SetVida(300);
        for (const char* n : {"CHOFER", "PASAJERO"}) {
            CBicho* u = Unidad(n, "ALIADO", 0x1 | BitBandoVehiculo(0));
            u->SetVida(100);
            oyentes.push_back(new CComporOyente);
            u->SetComportamiento(oyentes.back());
            ASSERT_NE(o->Monta(u, 0), nullptr) << n;
        }
    }
    // Delivers the impact as a message to the vehicle, so armour, sharing and damage all run as
    // one path. The impact lives on the stack for the length of the call.
    void Impacto(int32_t causa, int32_t valor) {
        CDatosImpacto i;
        i.causa.Set(causa, valor, nullptr);
        vehiculo->RecibeMensaje(MSG_IMPACTO, &i);
    }
    // The name must belong to a unit that is still alive, because operator[] would add a null
    // entry for an unknown one.
    int32_t Vida(const char* n) { return mundo.bichos[n]->GetVida(); }

    COcupacionVehiculo* o = nullptr;
    CGestorImpactosUnidad* gestor = nullptr;
    std::vector<CComporOyente*> oyentes;
    // The vehicle is given this object's address, so it has to outlive the vehicle; TearDown
    // destroys the vehicle while the fixture's members still exist.
    CDatosVehiculo datos;
};

} // namespace

TEST_F(ImpactosVehiculo, AnImpactIsSharedAmongThoseAboardUnlessTheVehicleSaysNot) {
    // With two aboard, 60 costs the vehicle 60 and each rider 30. Armour of 20 leaves 40, so 260
    // and 20 each. For 61 the half, 30.5, is rounded up to 31, giving 69. The vehicle's own loss
    // is not reduced by what the riders take.
    struct Caso {
        const char* nombre;
        int32_t blindaje;
        uint32_t opciones;
        int32_t valor, vidaVehiculo, vidaCadaUno;
    } casos[] = {
        {"two shares of 60", 0, 0, 60, 240, 70},
        {"the armour is taken off before sharing", 20, 0, 60, 260, 80},
        {"an odd power is shared rounded", 0, 0, 61, 239, 69},
        {"armour that stops it stops the shares too", 60, 0, 60, 300, 100},
        {"a vehicle that keeps its impacts", 0, CGestorImpactosUnidad::OPC_NO_REPARTE, 60, 240, 100},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        gestor->m_blindaje = c.blindaje;
        gestor->m_opciones = c.opciones;
        vehiculo->SetVida(300);
        // Life and heard messages are reset for each row, since the vehicle and riders are shared
        // by them all.
        for (const char* n : {"CHOFER", "PASAJERO"})
            mundo.bichos[n]->SetVida(100);
        for (CComporOyente* y : oyentes)
            y->codigos.clear();
        Impacto(1, c.valor);
        EXPECT_EQ(vehiculo->GetVida(), c.vidaVehiculo);
        EXPECT_EQ(Vida("CHOFER"), c.vidaCadaUno);
        EXPECT_EQ(Vida("PASAJERO"), c.vidaCadaUno);
        // Each share reaches the rider's behaviour once, as message 5, without his own manager again.
        const size_t oidos = c.vidaCadaUno < 100 ? 1u : 0u;
        for (CComporOyente* y : oyentes)
            EXPECT_EQ(std::count(y->codigos.begin(), y->codigos.end(), MSG_IMPACTO), std::ptrdiff_t(oidos));
    }
}

TEST_F(ImpactosVehiculo, VulnerabilityByVehicleKindAndImpactKind) {
    // Sharing is switched off so that the vehicle's life alone shows the effect of the table.
    gestor->m_opciones = CGestorImpactosUnidad::OPC_NO_REPARTE;
    datos.tipo = 18;
    vehiculo->SetTipoObjeto(TPB_VEHICULO, &datos);
    // Each row starts from 300. A spared hit leaves it there and a full one of 50 gives 250, but
    // cause 10 takes a fixed 10 even with a value of 500.
    struct Caso {
        const char* nombre;
        int32_t tipo, causa, valor;
        bool protegido;
        int32_t vida;
    } casos[] = {
        {"spared when protected (value 1)", 18, 5, 50, true, 300},
        {"hurt when not protected", 18, 5, 50, false, 250},
        {"always affected (value 2)", 18, 8, 50, true, 250},
        {"value 3 is always affected", 18, 9, 50, true, 250},
        {"a vehicle hit by a vehicle loses 10", 0, 10, 500, false, 290},
        {"a kind past the table uses row 0", 40, 1, 50, true, 250},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Writing the kind here is enough to change the table row, as the vehicle refers to this
        // object.
        datos.tipo = c.tipo;
        // Assigns the whole word, so the protection bit of one row does not carry over to the
        // next.
        vehiculo->Flags(3) = c.protegido ? 1u << 28 : 0u;
        vehiculo->SetVida(300);
        Impacto(c.causa, c.valor);
        EXPECT_EQ(vehiculo->GetVida(), c.vida);
    }
}

TEST_F(ImpactosVehiculo, ADestroyedVehicleTellsThoseAboardAndHurtsThem) {
    // The loss is far above 300, and life stops at 0 instead of going negative.
    Impacto(11, 1000);
    EXPECT_EQ(vehiculo->GetVida(), 0);
    // Read from the game's own table, so the expected life below follows any change to that value.
    const int32_t golpe = GetValorCausaMuerte(12);
    for (const char* n : {"CHOFER", "PASAJERO"}) {
        SCOPED_TRACE(n);
        // The share first (1000 / 2 kills), then the vehicle's own end reaches only the living.
        EXPECT_EQ(Vida(n), 0);
    }
    for (CComporOyente* y : oyentes) {
        // Asks just that message 37 was heard, wherever it falls among the others.
        EXPECT_NE(std::find(y->codigos.begin(), y->codigos.end(), 37), y->codigos.end());
    }
    // A lighter end: the share leaves them alive and the vehicle's end takes its own toll.
    vehiculo->SetVida(10);
    for (const char* n : {"CHOFER", "PASAJERO"})
        mundo.bichos[n]->SetVida(100);
    Impacto(1, 20);
    EXPECT_EQ(vehiculo->GetVida(), 0);
    // The share is half the full 20, not half the 10 life the vehicle had left, so each rider
    // drops to 90 before the vehicle's end takes golpe more, with 0 as the floor.
    for (const char* n : {"CHOFER", "PASAJERO"})
        EXPECT_EQ(Vida(n), std::max(0, 100 - 10 - golpe)) << n;
}

TEST_F(ImpactosVehiculo, ARiderWhoLeftTheWorldIsPassedOver) {
    // The passenger's unit goes; his seat still names him until the occupancy next refreshes.
    for (auto& u : unidades)
        if (std::string(u->GetNombre()) == "PASAJERO") u.reset();
    // The share is still half of 60, so the driver falls to 70: the absent rider's part is not
    // passed on to him. The passenger's life is not read again, because the name map still points
    // to the destroyed unit.
    Impacto(1, 60);
    EXPECT_EQ(vehiculo->GetVida(), 240);
    EXPECT_EQ(Vida("CHOFER"), 70);
}

// A vehicle's kill is its driver's; an empty vehicle keeps it.
TEST_F(OcupacionVehiculo, AVehiclesKillIsCreditedToItsDriver) {
    COcupacionVehiculo* o = Vehiculo(kJeep);
    // The vehicle is passed as the killer both times; what changes the answer is whether somebody
    // holds the driver's seat.
    EXPECT_EQ(AsesinoAcreditado(nullptr, vehiculo.get()), vehiculo.get());
    CBicho* chofer = Unidad("CHOFER", "ALIADO", 0x1);
    ASSERT_NE(o->Monta(chofer, 0), nullptr);
    EXPECT_EQ(AsesinoAcreditado(nullptr, vehiculo.get()), chofer);
}
