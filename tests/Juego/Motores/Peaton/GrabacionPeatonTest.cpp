// The walking engine's saved record: round trips of an engine in the middle of a move, its tail, and
// corrupt records (cut short, flipped, values out of range) that must fail the load and leave the
// engine free.
#include "../../FlujoPrueba.h"
#include "MundoPeaton.h"

#include "Juego/Geometria/CRefColisionable.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/CRutaCable.h"
#include "Juego/Objetos/Cables/CCable.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>

namespace {

// Each test runs on two units in the small test world plus one registered cable. The engine under
// test belongs to unidad; otro gives the record a second unit to refer to.
class GrabacionPeaton : public PruebaPeaton {
protected:
    void SetUp() override {
        PruebaPeaton::SetUp();
        RegistraCable(&cable);
        unidad = Crea("SOLDADO_1", 3, 4);
        otro = Crea("SOLDADO_2", 6, 5);
        // Crea can return null, so this stops the setup before Motor is asked for the engine of a
        // unit that was not made.
        ASSERT_TRUE(unidad && otro);
        motor = Motor(unidad);
    }
    void TearDown() override {
        // The cable is a member of the fixture and dies with it, so its registration has to end
        // here.
        QuitaCable(&cable);
        PruebaPeaton::TearDown();
    }
    // The engine in the middle of a walk, with a value in most fields and something in every list.
    void AMedioCamino() {
        MotorPeaton& m = *motor;
        // Set first, so that nothing done on entering the state can overwrite the values written
        // by hand below.
        m.SetEstado(EP_ANDAR_RUTA);
        m.m_estado = ESTADO_MOTOR_MOVIENDOSE;
        m.m_flagsSectorTemporal = 1;
        m.m_ticksSectorTemporal = 3;
        m.m_sectorTemporal = mapa.A(4, 4);
        m.m_bichoAsociado = otro;
        m.m_ultimoAtropellador = otro;
        m.m_cable = &cable;
        m.m_bordeActual = &mapa.A(3, 4)->bordes[1];
        m.m_puntoVigilado[0] = 7.5f;
        m.m_sectorVigilado = mapa.A(5, 5);
        m.m_variacionAndar = 4;
        m.m_nivelExplosion = 2;
        m.m_corriendo = 1;
        m.m_ticksAnimacion = 17;
        m.m_salto.lado = 1;
        m.m_salto.coefA = -3.25f;
        m.m_torsionActual[TORSION_COLA3] = 0.5f;
        m.m_modoMarcha = 2;
        m.m_selectorQuieto = 3;
        m.m_paso.dx = 1.5f;
        m.m_paso.sector = mapa.A(3, 4);
        m.m_peticion.SetAvance(22);
        // Kept different from the 22 just requested, so a load that mixed up the two advances
        // would fail the later check for 22.
        m.m_peticion.avanceAplicado = 21;
        m.m_anguloObjetivo = 0x12345678;
        m.m_destino[0] = 950.0f;
        m.m_velocidad[1] = -2.0f;
        m.m_ruta = {{400, 450, 0}, {650, 450, 0}, {950, 650, 0}};
        m.m_puntosDesvio = {{420, 470, 0}};
        m.m_tipoRefObjetivo = 1;
        m.m_refObjetivo = otro;
        m.m_tipoFiltroSector = 5;
        m.m_rutaCable = new CRutaCable;
        CPuntoRutaCable p;
        p.pos[2] = 80.0f;
        // A waypoint needs its cable: with a null one the save itself returns 1, and no test using
        // this setup would get a record.
        p.cable = &cable;
        p.marca = 1;
        m.m_rutaCable->puntos = {p, p};
        m.m_rutaCable->puntoActual[1] = 3.0f;
        m.m_flotando = 1;
        // Like the other fractions here, -0.75 is exact in binary, so it can be compared with
        // plain equality after the load.
        m.m_alturaFlotacion = -0.75f;
    }
    std::vector<uint8_t> Guarda(MotorPeaton& m) {
        CFlujoPrueba f;
        // Serialize takes 1 to save and 0 to load, and returns 0 on success. The check is an
        // EXPECT because an ASSERT cannot be used in a function that returns a value.
        EXPECT_EQ(m.Serialize(1, &f), 0);
        return f.Datos();
    }
    // Loads a record into a fresh engine: its result and, on failure, the engine must be free.
    int32_t Carga(const std::vector<uint8_t>& bytes, MotorPeaton& m) {
        CFlujoPrueba f(bytes);
        const int32_t r = m.Serialize(0, &f);
        if (r != 0) {
            // Sitting in the shared helper, this covers every cut, bad value and random flip that
            // the tests below load.
            EXPECT_FALSE(m.IsEnganchado());
        }
        return r;
    }

    CCable cable{"CABLE_NORTE"};
    CBicho* unidad = nullptr;
    CBicho* otro = nullptr;
    MotorPeaton* motor = nullptr;
};

TEST_F(GrabacionPeaton, AnUnboundEngineIsOneZeroByte) {
    MotorPeaton libre;
    EXPECT_EQ(Guarda(libre), std::vector<uint8_t>{0});
    MotorPeaton leido;
    // Unbound is a valid content and loads with 0. A record with no bytes at all is a failure, as
    // the first cut (n = 0) in the test of cuts shows.
    EXPECT_EQ(Carga({0}, leido), 0);
    EXPECT_FALSE(leido.IsEnganchado());
}

TEST_F(GrabacionPeaton, AnEngineMidWalkReadsBackAndWritesTheSameBytes) {
    AMedioCamino();
    const std::vector<uint8_t> bytes = Guarda(*motor);
    MotorPeaton leido;
    leido.m_ruta = {{1, 2, 3}, {4, 5, 6}}; // what a list held before the load does not stay
    ASSERT_EQ(Carga(bytes, leido), 0);
    // Comparing the rewritten bytes covers the saved fields no line below names. It cannot notice
    // a field missing from both save and load, which is why the values are also checked one by
    // one.
    EXPECT_EQ(Guarda(leido), bytes);
    // Restored from the record without entering the state: no exit ran, the kind and bits are as saved.
    EXPECT_EQ(leido.GetEstadoPeaton(), EP_ANDAR_RUTA);
    EXPECT_EQ(leido.GetTipoEstado(), TEP_LIBRE);
    EXPECT_EQ(leido.GetFlags(), motor->GetFlags());
    EXPECT_EQ(leido.GetEstado(), ESTADO_MOTOR_MOVIENDOSE);
    EXPECT_EQ(leido.GetBichoMotor(), unidad);
    // The references are compared as pointers: the load has to find the live objects of this
    // world, not make copies of them.
    EXPECT_EQ(leido.m_bichoAsociado, otro);
    EXPECT_EQ(leido.m_cable, &cable);
    EXPECT_EQ(leido.m_bordeActual, motor->m_bordeActual);
    EXPECT_EQ(leido.m_sectorVigilado, mapa.A(5, 5));
    EXPECT_EQ(leido.m_ruta.size(), 3u);
    EXPECT_EQ(leido.m_ruta[2].x, 950.0f);
    EXPECT_EQ(leido.m_refObjetivo, otro);
    ASSERT_NE(leido.m_rutaCable, nullptr);
    EXPECT_EQ(leido.m_rutaCable->puntos.size(), 2u);
    EXPECT_EQ(leido.m_rutaCable->puntos[1].cable, &cable);
    EXPECT_EQ(leido.m_peticion.avance, 22);
    // AMedioCamino never sets this one; the request must end up pointing at the engine's own unit.
    EXPECT_EQ(leido.m_peticion.bicho, unidad);
    EXPECT_EQ(leido.m_alturaFlotacion, -0.75f);
}

TEST_F(GrabacionPeaton, TheTailEndsWithTheObstaclePositionAndNoCableRoute) {
    const std::vector<uint8_t> bytes = Guarda(*motor);
    // ... obstacle presence 0, position (0, 0, 0), cable route presence 0.
    ASSERT_GE(bytes.size(), 20u);
    // The 20 bytes are 4 for the obstacle's presence, 12 for three floats and 4 for the route's
    // presence. Comparing bytes also demands positive zeros, since -0.0 has its sign bit set.
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 20, bytes.end()), std::vector<uint8_t>(20, 0));
}

TEST_F(GrabacionPeaton, TheDetourObstacleTravelsAsAPositionAndIsFoundAgainThere) {
    CObjetoVolumen caja, lejos;
    caja.posicion = {330.0f, 440.0f, 0.0f};
    // Same x and y as caja and only one unit higher, and it goes first into the sector's list. A
    // search that ignored the height or took the first entry would return the wrong object.
    lejos.posicion = {330.0f, 440.0f, 1.0f};
    CSector* s = unidad->GetSector();
    s->obstaculos = new CArrayPunteros<CRefColisionable>;
    s->obstaculos->Add(new CRefColisionable(&lejos));
    s->obstaculos->Add(new CRefColisionable(&caja));
    motor->m_obstaculoDesvio = CRefColisionable(&caja);
    const std::vector<uint8_t> bytes = Guarda(*motor);
    MotorPeaton leido;
    ASSERT_EQ(Carga(bytes, leido), 0);
    EXPECT_EQ(leido.m_obstaculoDesvio.objeto, nullptr); // cleared until the world relinks
    // Finding the obstacle is a second step after the load, because the record holds only where it
    // stood, and the sector's list is searched for it.
    leido.ResolveReferencias();
    EXPECT_EQ(leido.m_obstaculoDesvio.objeto, &caja);
    // Nothing stands exactly there any more: the obstacle is gone, not guessed.
    caja.posicion.x += 0.5f;
    MotorPeaton otraVez;
    // The bytes still say x = 330 while the box now stands at 330.5. The load succeeds all the
    // same: a vanished obstacle does not make the record corrupt.
    ASSERT_EQ(Carga(bytes, otraVez), 0);
    otraVez.ResolveReferencias();
    EXPECT_EQ(otraVez.m_obstaculoDesvio.objeto, nullptr);
}

TEST_F(GrabacionPeaton, EveryCutOfTheRecordFailsTheLoad) {
    AMedioCamino();
    const std::vector<uint8_t> bytes = Guarda(*motor);
    // Stops one short of the full size, since the whole record is valid. Every shorter prefix must
    // fail, so a missing tail is never filled in with defaults.
    for (size_t n = 0; n < bytes.size(); n++) {
        MotorPeaton m;
        ASSERT_EQ(Carga(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)), m), 1) << n;
    }
}

TEST_F(GrabacionPeaton, ValuesOutOfRangeFailTheLoad) {
    // Each case spoils one field. Guarda expects the save to succeed even so, which means that
    // these ranges are enforced on loading alone.
    const std::vector<std::pair<const char*, std::function<void(MotorPeaton&)>>> casos = {
        {"state", [](MotorPeaton& m) { m.m_estadoPeaton = NUM_ESTADOS_PEATON; }},
        {"negative state", [](MotorPeaton& m) { m.m_estadoPeaton = -1; }},
        {"parked state", [](MotorPeaton& m) { m.m_estadoGuardado = 500; }},
        {"state kind", [](MotorPeaton& m) { m.m_tipoEstado = NUM_TIPOS_ESTADO_PEATON; }},
        {"gait mode", [](MotorPeaton& m) { m.m_modoMarcha = 6; }},
        {"special gait row", [](MotorPeaton& m) { m.m_filaMarchaEspecial = -1; }},
        {"walk variation", [](MotorPeaton& m) { m.m_variacionAndar = 11; }},
        {"explosion level", [](MotorPeaton& m) { m.m_nivelExplosion = 4; }},
        {"idle selector", [](MotorPeaton& m) { m.m_selectorQuieto = 8; }},
        {"target kind", [](MotorPeaton& m) { m.m_tipoRefObjetivo = 4; }},
        {"sector filter", [](MotorPeaton& m) { m.m_tipoFiltroSector = 6; }},
        {"knock-down animation", [](MotorPeaton& m) { m.m_animDerribo = 5000; }},
        {"request animation", [](MotorPeaton& m) { m.m_peticion.animacion = -7; }},
        {"collided count", [](MotorPeaton& m) { m.m_numChoques = -1; }},
        {"twist mode", [](MotorPeaton& m) { m.m_modoTorsion = 2; }},
        {"countdown", [](MotorPeaton& m) { m.m_ticksAnimacion = MAX_TICKS_ANIMACION + 1; }},
        {"route review count", [](MotorPeaton& m) { m.m_cuentaRevisionRuta = INT32_MIN; }},
        {"route review count above its reset", [](MotorPeaton& m) { m.m_cuentaRevisionRuta = 5; }},
        {"cable waypoint without cable",
         [this](MotorPeaton& m) {
             m.m_rutaCable = new CRutaCable;
             m.m_rutaCable->puntos.resize(1);
             m.m_rutaCable->puntos[0].cable = &cable;
             // This runs before the save as well, which still succeeds because the waypoint keeps
             // its pointer; only the lookup during the load fails.
             QuitaCable(&cable); // saved by name, not found when read
         }},
    };
    for (const auto& [que, estropea] : casos) {
        // A new unit for each case, so the damage done by one cannot be what makes the next one
        // fail.
        MotorPeaton* m = Motor(Crea("VICTIMA", 4, 4));
        ASSERT_NE(m, nullptr);
        estropea(*m);
        const std::vector<uint8_t> bytes = Guarda(*m);
        MotorPeaton leido;
        EXPECT_EQ(Carga(bytes, leido), 1) << que;
        // Puts back the cable that the last case took out, so a case added after it would still
        // find it.
        RegistraCable(&cable);
    }
}

TEST_F(GrabacionPeaton, AListCountBeyondTheRecordFailsAndAWaypointWithoutCableCannotBeSaved) {
    motor->m_ruta = {{1, 2, 3}};
    std::vector<uint8_t> bytes = Guarda(*motor);
    // The route's count sits 4 + 12 bytes before the obstacle's 16 bytes and the route presence word.
    const size_t cuenta = bytes.size() - 4 - 16 - 12 - 4;
    // Counting back from the end: 4 for the cable route's presence, 16 for the obstacle, 12 for
    // the single waypoint and 4 for the count itself. In a 100-byte record that is index 64. The
    // low byte comes first, so a count of 1 must show here; if the layout changes, the test stops
    // instead of spoiling another field.
    ASSERT_EQ(bytes[cuenta], 1);
    for (uint8_t v : {uint8_t(0xFF), uint8_t(0x7F)}) {
        // The top byte turns the count 1 into 0xFF000001, which is -16777215, and then into
        // 0x7F000001, which is 2130706433. At 12 bytes a waypoint the second would need about 25
        // GB, so the count has to be refused against what the record can hold.
        bytes[cuenta + 3] = v; // negative, then huge
        MotorPeaton leido;
        EXPECT_EQ(Carga(bytes, leido), 1);
    }
    motor->m_rutaCable = new CRutaCable;
    motor->m_rutaCable->puntos.resize(1);
    CFlujoPrueba f;
    // Called directly because Guarda would report the refused save as a test failure.
    EXPECT_EQ(motor->Serialize(1, &f), 1);
}

TEST_F(GrabacionPeaton, RandomFlipsEitherFailCleanlyOrGiveAnEngineThatSavesAgain) {
    AMedioCamino();
    const std::vector<uint8_t> bytes = Guarda(*motor);
    // A fixed seed repeats the same flips on each run, so a failure can be reproduced.
    std::mt19937 azar(20260);
    int fallidas = 0;
    for (int i = 0; i < 3000; i++) {
        std::vector<uint8_t> roto = bytes;
        // One to three flips. Two may hit the same bit and cancel out, leaving the record intact,
        // so a successful load is not an error here.
        const int cambios = 1 + int(azar() % 3);
        for (int k = 0; k < cambios; k++)
            roto[azar() % roto.size()] ^= uint8_t(1u << (azar() % 8));
        MotorPeaton m;
        if (Carga(roto, m) != 0) {
            fallidas++;
            continue;
        }
        CFlujoPrueba otra;
        // A flip in a coordinate, say, can pass unnoticed, but whatever was accepted must be
        // complete enough to be saved again and be in a known state.
        EXPECT_EQ(m.Serialize(1, &otra), 0);
        EXPECT_TRUE(CTablaEstadosMotorPeaton::IsValido(m.GetEstadoPeaton()));
    }
    // If all 3000 records loaded, the loop would have shown nothing about failing cleanly.
    EXPECT_GT(fallidas, 0);
}

// The fuzz target's seed is an engine mid-walk in the same world; ZELMAR_ESCRIBE_SEMILLAS writes it anew.
TEST_F(GrabacionPeaton, TheFuzzSeedIsAnEngineMidWalk) {
    const std::string ruta = std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_motor_peaton/a_medio_camino.bin";
    AMedioCamino();
    const std::vector<uint8_t> bytes = Guarda(*motor);
    // Only the variable's presence counts, not its value. A change to the record's layout or to
    // AMedioCamino makes the comparison below fail until the seed is written again.
    if (std::getenv("ZELMAR_ESCRIBE_SEMILLAS")) {
        // The stream is a temporary, closed at the end of this statement, so the read below sees
        // the complete file.
        std::ofstream(ruta, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }
    std::ifstream f(ruta, std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. If the file
    // cannot be opened the vector is empty and the comparison fails.
    const std::vector<uint8_t> semilla((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(semilla, bytes);
}

} // namespace
