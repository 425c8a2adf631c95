// The motor boat's behaviour on a recording engine: loading, the gear changes by keyboard with the
// delayed gear-down, a broken boat, the engine started and stopped by the driver's seat, the rest
// highlight and the saved record.
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Vehiculos/CGestorPasajeros.h"
#include "Juego/Vehiculos/ComporLanchaMotora.h"
#include "tests/Juego/FlujoPrueba.h"
#include "tests/Juego/Geometria/NodoPrueba.h"
#include "tests/Juego/Motores/SemillaVehiculos.h"
#include "utils/LittleEndian.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

namespace {

// Remembers the last drive order and the direct controls; moves nothing.
class MotorGrabador : public CMotor {
public:
    float destino[3] = {};
    float velocidad = 0.0f;
    int ordenes = 0, paradas = 0, controles = 0;
    bool directo = false;
    void GoToPuntoVelocidad(intptr_t punto, intptr_t v, intptr_t) override {
        const float* p = reinterpret_cast<const float*>(punto);
        for (int i = 0; i < 3; i++)
            destino[i] = p[i];
        velocidad = RealDeArg(v);
        ++ordenes;
    }
    void Stop() override { ++paradas; }
    bool StartControlDirecto(intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) override {
        return directo = true;
    }
    bool StopControlDirecto() override {
        directo = false;
        return true;
    }
    void ControlAvanzar() override { ++controles; }
    void ControlRetroceder() override { ++controles; }
};

// The towed gun's sound kind needs no world sound table; the states run the same.
std::string Lancha(const char* extra = "") {
    return std::string(
               "[ .VEL [ .NORMAL 3 .RAPIDA 4 .SUPER_RAPIDA 5 .GIRO 4 ] .TICKS_PETICION_LARGA_A_CORTA 3 "
               ".GESTOR_ESTADOS [ .TIPO CANON_ARRASTRABLE ] .GESTOR_ANIMACIONES [ ] .GESTOR_PASAJEROS [ ] ") +
           extra + " ]";
}

// Finds the boat by name, as a saved record's reader does.
class CMundoLancha : public CServiciosMundo {
public:
    CBicho* lancha = nullptr;
    CBicho* pasajero = nullptr; // UNIDAD_A, when a test puts one aboard
    CBicho* BuscaBicho(const char* n) override {
        if (pasajero && std::string(n) == pasajero->GetNombre()) return pasajero;
        return lancha && std::string(n) == "LANCHA" ? lancha : nullptr;
    }
};

class LanchaMotora : public ::testing::Test {
protected:
    void SetUp() override {
        mundo.lancha = &bicho;
        SetServiciosMundo(&mundo);
        bicho.Init("LANCHA", "NEUTRAL", "");
        bicho.SetMotor(&motor);
        Carga(Lancha());
    }
    void TearDown() override {
        bicho.SetComportamiento(nullptr);
        bicho.SetMotor(nullptr);
        SetServiciosMundo(nullptr);
    }
    void Carga(const std::string& texto) {
        bicho.SetComportamiento(nullptr);
        propia = std::make_unique<ComporLanchaMotora>();
        lancha = propia.get();
        auto n = prueba::Nodo(texto.c_str());
        ASSERT_EQ(lancha->Load(n.get()), 0);
        ASSERT_EQ(bicho.SetComportamiento(lancha), 0);
    }
    // Keyboard bytes: 2 backwards, 3 forwards, 5 fast, 6 very fast.
    void Teclas(bool adelante, bool rapida, bool superRapida) {
        uint8_t t[8] = {0, 0, 0, uint8_t(adelante), 0, uint8_t(rapida), uint8_t(superRapida), 0};
        bicho.RecibeMensaje(MSG_CONDUCE_TECLADO, t);
    }
    int32_t Estado() const { return lancha->GetEstadoMotor().GetEstado(); }
    void Tick(int n = 1) {
        for (int i = 0; i < n; i++)
            lancha->Tick();
    }

    CMundoLancha mundo;
    CBicho bicho;
    MotorGrabador motor;
    std::unique_ptr<ComporLanchaMotora> propia;
    ComporLanchaMotora* lancha = nullptr;
};

} // namespace

TEST(LanchaMotoraCarga, MissingBlocksFailAndUnevenWakeListsLeaveOnlyThatSideBare) {
    const char* casos[] = {
        "[ .GESTOR_ESTADOS [ .TIPO CANON_ARRASTRABLE ] .GESTOR_ANIMACIONES [ ] .GESTOR_PASAJEROS [ ] ]",
        "[ .VEL [ ] .GESTOR_ANIMACIONES [ ] .GESTOR_PASAJEROS [ ] ]",
        "[ .VEL [ ] .GESTOR_ESTADOS [ .TIPO CANON_ARRASTRABLE ] .GESTOR_PASAJEROS [ ] ]",
        "[ .VEL [ ] .GESTOR_ESTADOS [ .TIPO CANON_ARRASTRABLE ] .GESTOR_ANIMACIONES [ ] ]",
    };
    for (const char* c : casos) {
        ComporLanchaMotora l;
        auto n = prueba::Nodo(c);
        EXPECT_NE(l.Load(n.get()), 0) << c;
        EXPECT_FALSE(l.IsActiva()) << c;
        EXPECT_FALSE(l.IsCargado()) << c;
    }
    ComporLanchaMotora l;
    auto n = prueba::Nodo(Lancha(".POSICIONES_PARTICULAS_L_AVANZAR ( ( 1 2 3 ) ( 4 5 6 ) )"
                                 " .POSICIONES_PARTICULAS_L_RETROCEDER ( ( 7 8 9 ) )"
                                 " .POSICIONES_PARTICULAS_R_AVANZAR ( ( 1 2 3 ) )"
                                 " .POSICIONES_PARTICULAS_R_RETROCEDER ( ( 7 8 9 ) )")
                              .c_str());
    ASSERT_EQ(l.Load(n.get()), 0);
    EXPECT_TRUE(l.IsActiva());
    EXPECT_TRUE(l.GetEstadoMotor().IsCargado());
    EXPECT_EQ(l.GetNumEstela(false), 0);
    EXPECT_EQ(l.GetNumEstela(true), 2);
    EXPECT_EQ(l.GetDatos().tipo, CODIGO_LANCHA_MOTORA);
    // A sound model this world cannot play leaves the boat working and its engine silent.
    ComporLanchaMotora muda;
    auto m = prueba::Nodo(
        "[ .VEL [ ] .GESTOR_ESTADOS [ .TIPO INDEFINIDO ] .GESTOR_ANIMACIONES [ ] .GESTOR_PASAJEROS [ ] ]");
    ASSERT_EQ(muda.Load(m.get()), 0);
    EXPECT_TRUE(muda.IsActiva());
    EXPECT_FALSE(muda.GetEstadoMotor().IsCargado());
}

TEST_F(LanchaMotora, ADriverSittingStartsTheEngineAndHisLeavingSwitchesItOff) {
    EXPECT_EQ(bicho.GetTipoObjeto(), 21);
    EXPECT_EQ(bicho.GetDatosTipo(), &lancha->GetDatos());
    CAsientoVehiculo pasajero, volante;
    volante.conductor = 1;
    COcupanteVehiculo o;
    CBicho unidad;
    unidad.Init("SOLDADO", "ALIADO", "");
    o.unidad.Set(&unidad);
    o.pAsiento = &pasajero;
    MensajeMontaVehiculo m{&o, 0, 0};
    bicho.RecibeMensaje(MSG_VEHICULO_MONTA, &m);
    EXPECT_EQ(Estado(), ST_INACTIVO) << "a passenger starts nothing";
    o.pAsiento = &volante;
    bicho.RecibeMensaje(MSG_VEHICULO_MONTA, &m);
    EXPECT_EQ(Estado(), ST_ARRANCANDO);
    bicho.RecibeMensaje(MSG_ASIENTO_LIBERADO, nullptr);
    EXPECT_EQ(Estado(), ST_APAGANDO);
}

TEST_F(LanchaMotora, DrivingToAPointPicksTheGearsSpeedAndEngineState) {
    struct Caso {
        int32_t marcha;
        float velocidad;
        int32_t estado;
    } casos[] = {{0, 3.0f, ST_MOVIENDOSE}, {1, 4.0f, ST_MOVIENDOSE_RAPIDO}, {2, 5.0f, ST_MOVIENDOSE_RAPIDO}};
    for (const Caso& c : casos) {
        MensajeConduceAPunto m{{100.0f, 200.0f, 0.0f}, c.marcha};
        bicho.RecibeMensaje(MSG_CONDUCE_A_PUNTO, &m);
        EXPECT_FLOAT_EQ(motor.velocidad, c.velocidad);
        EXPECT_FLOAT_EQ(motor.destino[1], 200.0f);
        EXPECT_EQ(Estado(), c.estado);
        EXPECT_EQ(lancha->GetMarcha(), c.marcha);
    }
    // Switching off, the boat takes no order.
    bicho.RecibeMensaje(MSG_ASIENTO_LIBERADO, nullptr);
    const int antes = motor.ordenes;
    MensajeConduceAPunto m{{1.0f, 1.0f, 0.0f}, 0};
    bicho.RecibeMensaje(MSG_CONDUCE_A_PUNTO, &m);
    EXPECT_EQ(motor.ordenes, antes);
}

TEST_F(LanchaMotora, ReleasingTheFastKeysDropsOneGearPerCountdownWhileSpeedingUpIsImmediate) {
    bicho.RecibeMensaje(MSG_EMPIEZA_TECLADO, nullptr);
    EXPECT_TRUE(motor.directo);
    Teclas(true, false, true);
    EXPECT_EQ(Estado(), ST_MOVIENDOSE_SUPER_RAPIDO);
    Teclas(true, false, false);
    EXPECT_TRUE(lancha->IsBajadaPendiente());
    Tick(2);
    EXPECT_EQ(Estado(), ST_MOVIENDOSE_SUPER_RAPIDO);
    Tick();
    EXPECT_EQ(Estado(), ST_MOVIENDOSE_RAPIDO);
    // In state 4 only the fast key keeps the gear: the very fast one alone starts a gear-down too.
    Teclas(true, false, true);
    EXPECT_TRUE(lancha->IsBajadaPendiente());
    Tick(3);
    EXPECT_EQ(Estado(), ST_MOVIENDOSE);
    Teclas(true, false, true);
    EXPECT_EQ(Estado(), ST_MOVIENDOSE_SUPER_RAPIDO);
    bicho.RecibeMensaje(MSG_TERMINA_TECLADO, nullptr);
    EXPECT_FALSE(motor.directo);
}

TEST_F(LanchaMotora, ABrokenBoatIgnoresDrivingButNotControlUntilRepaired) {
    Carga(Lancha(".ESTROPEADO 1"));
    MensajeConduceAPunto m{{100.0f, 200.0f, 0.0f}, 0};
    bicho.RecibeMensaje(MSG_CONDUCE_A_PUNTO, &m);
    bicho.RecibeMensaje(MSG_DEJA_DE_CONDUCIR, nullptr);
    Teclas(true, false, false);
    EXPECT_EQ(motor.ordenes + motor.paradas + motor.controles, 0);
    bicho.RecibeMensaje(MSG_EMPIEZA_TECLADO, nullptr);
    EXPECT_TRUE(motor.directo);
    bicho.RecibeMensaje(MSG_REPARA, nullptr);
    EXPECT_FALSE(lancha->IsEstropeada());
    bicho.RecibeMensaje(MSG_CONDUCE_A_PUNTO, &m);
    EXPECT_EQ(motor.ordenes, 1);
}

TEST_F(LanchaMotora, TheBoatLightsUpOnItsEighthTickAtRestAndDarkensWhenItMoves) {
    const float p[3] = {10.0f, 10.0f, 0.0f};
    bicho.SetPosicion(p, nullptr, 0);
    lancha->OnInsertaEnMundo();
    for (int t = 1; t <= 8; t++) {
        Tick();
        EXPECT_EQ(lancha->IsResaltada(), t == 8) << t;
    }
    const float q[3] = {11.0f, 10.0f, 0.0f};
    bicho.SetPosicion(q, nullptr, 0);
    Tick();
    EXPECT_FALSE(lancha->IsResaltada());
}

TEST_F(LanchaMotora, TheRecordReadsBackToTheSameBytesMidGearDownAndEveryCutFails) {
    Carga(Lancha(
        ".POSICIONES_PARTICULAS_R_AVANZAR ( ( 1 2 3 ) ) .POSICIONES_PARTICULAS_R_RETROCEDER ( ( 7 8 9 ) )"));
    Teclas(true, false, true);
    Teclas(true, false, false);
    Tick();
    CFlujoPrueba escrito;
    ASSERT_EQ(lancha->Serialize(1, &escrito), 0);
    const std::vector<uint8_t> datos = escrito.Datos();
    {
        ComporLanchaMotora leida;
        CFlujoPrueba lectura(datos);
        ASSERT_EQ(leida.Serialize(0, &lectura), 0);
        EXPECT_EQ(lectura.Quedan(), 0u);
        CFlujoPrueba otra;
        ASSERT_EQ(leida.Serialize(1, &otra), 0);
        EXPECT_EQ(otra.Datos(), datos);
        EXPECT_TRUE(leida.IsBajadaPendiente());
        EXPECT_EQ(leida.GetEstadoMotor().GetEstado(), ST_MOVIENDOSE_SUPER_RAPIDO);
        EXPECT_EQ(leida.GetNumEstela(true), 2);
    }
    for (size_t n = 0; n < datos.size(); ++n) {
        ComporLanchaMotora corta;
        CFlujoPrueba lectura(std::vector<uint8_t>(datos.begin(), datos.begin() + long(n)));
        EXPECT_NE(corta.Serialize(0, &lectura), 0) << n;
        EXPECT_FALSE(corta.IsActiva()) << n;
    }
    // A gear out of range, or a slot of the logic that this program never writes, is refused: after
    // the loaded flag, the boat's counted name, the tag, three speeds, the turn rate and a flag.
    constexpr size_t kMarcha = 1 + 4 + 7 + 4 + 12 + 4 + 1, kLogica = kMarcha + 4 + 1;
    for (size_t pos : {kMarcha, kLogica}) {
        std::vector<uint8_t> malo = datos;
        malo[pos] = 7;
        ComporLanchaMotora l;
        CFlujoPrueba lectura(malo);
        EXPECT_NE(l.Serialize(0, &lectura), 0) << pos;
    }
}

// The fuzz target's seed is this record mid gear-down behind the byte that picks the boat's
// behaviour; ZELMAR_ESCRIBE_SEMILLAS writes it anew.
TEST_F(LanchaMotora, TheFuzzSeedIsTheBoatMidGearDown) {
    const std::string ruta = std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_vehiculos/lancha_reduciendo.bin";
    Carga(Lancha(
        ".POSICIONES_PARTICULAS_R_AVANZAR ( ( 1 2 3 ) ) .POSICIONES_PARTICULAS_R_RETROCEDER ( ( 7 8 9 ) )"));
    Teclas(true, false, true);
    Teclas(true, false, false);
    CFlujoPrueba escrito;
    ASSERT_EQ(lancha->Serialize(1, &escrito), 0);
    std::vector<uint8_t> bytes{3};
    bytes.insert(bytes.end(), escrito.Datos().begin(), escrito.Datos().end());
    if (std::getenv("ZELMAR_ESCRIBE_SEMILLAS"))
        std::ofstream(ruta, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    std::ifstream f(ruta, std::ios::binary);
    const std::vector<uint8_t> semilla((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(semilla, bytes);
}

// A unit boarding the boat, his ticks so far saved below the 0 they count up from: the boat's record that
// holds him is refused. With the boat and the unit named as the vehicles' fuzz target names them, it is
// that target's refused seed of the boarding's counts. The passengers' block of the record ends with the
// boat's name, the boarding count, the leaving count and two flags: the boarding is put in there.
TEST_F(LanchaMotora, ABoardingSavedWithItsTicksBelowZeroIsRefused) {
    Carga(
        "[ .VEL [ .NORMAL 3 .RAPIDA 4 .SUPER_RAPIDA 5 .GIRO 4 ] .GESTOR_ESTADOS [ .TIPO CANON_ARRASTRABLE ] "
        ".GESTOR_ANIMACIONES [ ] .GESTOR_PASAJEROS [ .TIPO CAMION ] ]");
    ASSERT_TRUE(lancha->GetGestorPasajeros().IsCargado());
    CBicho unidad;
    unidad.Init("UNIDAD_A", "NEUTRAL", "");
    mundo.pasajero = &unidad;
    CFlujoPrueba escrito, gestor;
    ASSERT_EQ(lancha->Serialize(1, &escrito), 0);
    CGestorPasajerosVehiculo copia = lancha->GetGestorPasajeros();
    ASSERT_EQ(copia.Serialize(1, &gestor), 0);
    const std::vector<uint8_t>& r = escrito.Datos();
    const std::vector<uint8_t>& g = gestor.Datos();
    const auto en = std::search(r.begin(), r.end(), g.begin(), g.end());
    ASSERT_NE(en, r.end()) << "the passengers' block whole in the record";
    const size_t cuenta = size_t(en - r.begin()) + g.size() - (4 + 4 + 1 + 1);
    ASSERT_EQ(le::LoadI32(&r[cuenta]), 0) << "the layout assumed: no one boarding";
    auto Subiendo = [&](int32_t transcurridos) {
        std::vector<CPasajeroSubiendo> lista(1);
        lista[0].host.Set(&bicho);
        lista[0].unidad.Set(&unidad);
        lista[0].transcurridos = transcurridos;
        lista[0].restantes = 5;
        CFlujoPrueba w;
        EXPECT_EQ(CGestorPasajeros::SerializeSubiendo(1, lista, &w), 0);
        std::vector<uint8_t> b(r.begin(), r.begin() + long(cuenta));
        b.insert(b.end(), w.Datos().begin(), w.Datos().end());
        b.insert(b.end(), r.begin() + long(cuenta + 4), r.end());
        return b;
    };
    for (auto [transcurridos, refusa] : {std::pair{3, 0}, std::pair{-1, 1}}) {
        const std::vector<uint8_t> b = Subiendo(transcurridos);
        ComporLanchaMotora leida;
        CFlujoPrueba lectura(b);
        EXPECT_EQ(leida.Serialize(0, &lectura), refusa) << transcurridos;
        if (refusa) CompruebaSemillaVehiculos("lancha_subiendo_negativo.bin", 3, b);
    }
    mundo.pasajero = nullptr;
}
