// The village's tank played as the game plays it: the soldier boards the empty tank on the square,
// drives it, fires at a point; the game saved while he walks to its seat, and again with the shell in flight and
// the hull rocking, reloads byte for byte and goes on for 200 ticks as the game never saved, and a cut
// saved game fails to load.
#include "../../utils/EntornoFicheros.h"
#include "../EntornoMisionDemo.h"
#include "../DiferenciaPartida.h"
#include "../FlujoPrueba.h"
#include "../Geometria/NodoPrueba.h"
#include "tests/Juego/Motores/SemillaVehiculos.h"
#include "tests/SemillaFuzz.h"

#include "Interfaz/FabricaPartesInterfaz.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "Juego/AccionesUsuario/AUUsarArmaEstatica.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Vehiculos/CLogicaCanon.h"
#include "Juego/Vehiculos/ComporCanonArrastrable.h"
#include "Juego/Vehiculos/ComporPatrullera.h"
#include "Juego/Vehiculos/Tripulacion/ComporConductorPatrullera.h"
#include "Juego/Vehiculos/ComporTanque.h"
#include "Juego/Vehiculos/Tripulacion/ComporConductorAleman.h"
#include "Juego/Vehiculos/Tripulacion/ComporCopilotoAleman.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/LittleEndian.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <iterator>
#include <limits>
#include <memory>
#include <tuple>

// ArmaVehiculoInterfaz.cpp.
int32_t TomaArmaVehiculo(CMision& mision, CBicho* bicho);

namespace {

class TanquePueblo : public EntornoMisionDemo {
protected:
    TanquePueblo() : EntornoMisionDemo("PUEBLO.MIS", "PUEBLO") {}
    CBicho* Bicho(const char* n) { return GetMundo()->FindBicho(n); }
    ComporTanque* Tanque() { return dynamic_cast<ComporTanque*>(Bicho("TANQUE_PLAZA")->GetComportamiento()); }
    void Manda(int32_t verbo, float x, float y) {
        COrdenBicho o;
        o.Verbo = verbo;
        CBicho* tanque = Bicho("TANQUE_PLAZA");
        if (verbo == V_MONTA_VEHICULO) o.SetRef(0, tanque);
        if (verbo == V_CONDUCE_A_PUNTO || verbo == V_VEHICULO_DISPARA_POSICION) {
            const float p[3] = {x, y, 0.0f};
            CSector* s = GetMundo()->GetSectorBajo(tanque->GetEscenario(), p);
            o.SetPunto(0, {x, y, 0.0f});
            o.SetRef(3, s);
        }
        ASSERT_EQ(mision->AddOrden(Bicho("SOLDADO_1"), o), 0);
    }
    template <class F> bool Hasta(int max, F hecho) {
        for (int i = 0; i < max; i++) {
            if (hecho()) return true;
            mision->Tick(true);
        }
        return hecho();
    }
    // The saved game QS.SAV (its bytes and the hashes of the 200 ticks after it) loads into a new mission
    // that saves the same bytes and plays the same ticks; cut short, it does not load.
    void CompruebaRecarga(const std::vector<uint8_t>& fichero, const std::vector<uint64_t>& hashes) {
        ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0);
        ASSERT_EQ(mision->SavePartida("QS2.SAV"), 0);
        EXPECT_EQ(DondeDifieren(fichero, Lee("QS2.SAV")), "");
        EXPECT_EQ(Hashes(200), hashes);
        for (size_t corte : {fichero.size() - 1, fichero.size() * 3 / 4, fichero.size() / 2}) {
            std::ofstream(std::filesystem::path(carpeta) / "CORTO.SAV", std::ios::binary)
                .write(reinterpret_cast<const char*>(fichero.data()), long(corte));
            EXPECT_NE(Nueva().LoadPartida("CORTO.SAV"), 0) << corte;
        }
    }
    // Saved now and played 200 ticks, then reloaded: the new mission saves the same bytes and plays the
    // same ticks (and is the one played on).
    void SigueIgualTrasRecargar() {
        ASSERT_EQ(mision->SavePartida("QS.SAV"), 0);
        const std::vector<uint8_t> fichero = Lee("QS.SAV");
        const std::vector<uint64_t> hashes = Hashes(200);
        ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0);
        ASSERT_EQ(mision->SavePartida("QS2.SAV"), 0);
        EXPECT_EQ(DondeDifieren(fichero, Lee("QS2.SAV")), "");
        EXPECT_EQ(Hashes(200), hashes);
    }
    // Saved now, played 200 ticks in which the trace must show `luego`, and reloaded as above.
    void GuardaYRecarga(const char* luego) {
        ASSERT_EQ(mision->SavePartida("QS.SAV"), 0);
        const std::vector<uint8_t> fichero = Lee("QS.SAV");
        const std::vector<uint64_t> hashes = Hashes(200);
        EXPECT_GT(Con(luego).size(), 0u) << "no \"" << luego << "\" after the save";
        CompruebaRecarga(fichero, hashes);
    }
    // A unit put on a point of a scenario's floor.
    void Pon(CBicho* b, float x, float y, const char* escenario = "PUEBLO") {
        const float p[3] = {x, y, 0.0f};
        const int32_t e = GetMundo()->GetNumEscenario(escenario);
        b->SetPosicionYSector(e, p, GetMundo()->GetSectorBajo(e, p));
    }
    std::string Con(const char* texto) const {
        std::string t;
        for (const std::string& l : trazas)
            if (l.find(texto) != std::string::npos) t += l + "\n";
        return t;
    }
};

} // namespace

TEST_F(TanquePueblo, TheSoldierBoardsDrivesAndFiresAndTheGameSavedMidShotGoesOnAlike) {
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    ComporTanque* t = Tanque();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->IsActivo());
    CBicho* s = Bicho("SOLDADO_1");
    CBicho* tanque = Bicho("TANQUE_PLAZA");
    // Empty, the tank has nobody to aim.
    EXPECT_EQ(t->GetArtillero(), nullptr);
    Manda(V_MONTA_VEHICULO, 0, 0);
    // Saved on his way to the seat: the game goes on alike.
    ASSERT_TRUE(Hasta(100, [&] { return !Con("AUUsarVehiculo: SOLDADO_1 va a TANQUE_PLAZA").empty(); }));
    Hasta(5, [] { return false; });
    ASSERT_FALSE(s->GetOcupacionAsiento() && s->GetOcupacionAsiento()->IsDentro()) << "still walking to it";
    {
        ASSERT_NO_FATAL_FAILURE(SigueIgualTrasRecargar());
        t = Tanque();
        s = Bicho("SOLDADO_1");
        tanque = Bicho("TANQUE_PLAZA");
    }
    ASSERT_TRUE(Hasta(900, [&] {
        return t->GetPasajeros().IsQuieto() && s->GetOcupacionAsiento() && s->GetOcupacionAsiento()->IsDentro() &&
               s->GetOcupacionAsiento()->GetEstado() == 1;
    })) << Con("Accion de SOLDADO_1") << Con("AUUsarVehiculo") << Con("Asiento");
    // He climbed in through the hatch by the seat's entry sequence, held by the tank until it ended.
    EXPECT_NE(Con("Animador SOLDADO_1: LIBRE MONTAR_TANKE").size(), 0u);
    EXPECT_NE(Con("Pasajeros: TANQUE_PLAZA espera a que SOLDADO_1 suba (").size(), 0u);
    EXPECT_EQ(Con("Pasajeros: TANQUE_PLAZA espera a que SOLDADO_1 suba (0 ticks)"), "");
    EXPECT_NE(Con("Pasajeros: TANQUE_PLAZA: SOLDADO_1 dentro").size(), 0u);
    EXPECT_EQ(t->GetArtillero(), s);
    mision->Tick(true);
    EXPECT_EQ(s->GetAnimador()->GetAnimacionActual(), IndexOfAnimacion("SENTADO")) << "seated, not standing on the hull";
    const float antes[2] = {tanque->GetPosicion()[0], tanque->GetPosicion()[1]};
    Manda(V_CONDUCE_A_PUNTO, 450, 360);
    ASSERT_TRUE(Hasta(200, [&] { return tanque->GetPosicion()[0] > antes[0] + 40; })) << Con("Tanque");
    // Fire at the field north of the square: the turret turns, then the shot.
    Manda(V_VEHICULO_DISPARA_POSICION, 450, 470);
    ASSERT_TRUE(Hasta(200, [&] { return t->GetLogica().IsDisparando(); })) << Con("ComporTanque");
    ASSERT_FALSE(t->GetLogica().IsExplotado());
    mision->Tick(true);
    GuardaYRecarga("impacto del obus");
}

// Seated in the tank with the weapon modifier held, the soldier's controller takes the vehicle weapon's
// tool; a game saved with that tool active and its shot under way (the turret turning) reloads byte for
// byte, goes on for 200 ticks as the game never saved, and fails to load when cut.
TEST_F(TanquePueblo, AGameSavedWithTheVehicleWeaponsToolActiveAndItsShotUnderWayGoesOnAlike) {
    ASSERT_EQ(RegisterHerramientasInterfaz(), 0);
    struct Registro {
        ~Registro() { FreeHerramientasInterfaz(); }
    } registro;
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    CBicho* s = Bicho("SOLDADO_1");
    Pon(s, 320, 330);
    Manda(V_MONTA_VEHICULO, 0, 0);
    ASSERT_TRUE(Hasta(900, [&] { return s->GetOcupacionAsiento() && s->GetOcupacionAsiento()->GetEstado() == 1; }))
        << Con("AUUsarVehiculo");
    mision->Tick(true);
    ASSERT_EQ(TomaArmaVehiculo(*mision, s), HERRAMIENTA_DISPARO_VEHICULO);
    Manda(V_VEHICULO_DISPARA_POSICION, 450, 470);
    ASSERT_TRUE(Hasta(20, [&] { return !Con("ComporTanque: TANQUE_PLAZA apunta a").empty(); })) << Con("Tanque");
    GuardaYRecarga("ComporTanque: TANQUE_PLAZA dispara a");
}

// The village's lorry and its enemy crew: once the soldier steps onto the rail line the driver drives his
// patrol along it; seeing the soldier he stops, sends the soldier riding behind out to where he saw him
// (out of his seat through the lorry's passenger handling) and drives on only once the man is back in his
// seat. Saved mid-drive and with the man out, the game reloads byte for byte and goes on alike.
TEST_F(TanquePueblo, TheLorrysDriverStopsForTheSoldierSendsHisManOutAndDrivesOnWhenHeIsBack) {
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    CBicho* s = Bicho("SOLDADO_1");
    CBicho* camion = Bicho("CAMION_VIA");
    CBicho* hombre = Bicho("SOLDADO_CAMION");
    ASSERT_TRUE(s && camion && hombre && Bicho("CONDUCTOR_CAMION") && Bicho("COPILOTO_CAMION"));
    auto pon = [&](float x, float y, const char* escenario = "PUEBLO") {
        const float p[3] = {x, y, 0.0f};
        const int32_t e = GetMundo()->GetNumEscenario(escenario);
        s->SetPosicionYSector(e, p, GetMundo()->GetSectorBajo(e, p));
    };
    // Out of every sight: the house's upper room.
    auto escondelo = [&] { pon(60, 20, "CASA"); };
    auto sentado = [&] {
        const COcupacionAsiento* a = hombre->GetOcupacionAsiento();
        return a && a->GetVehiculo() == camion && a->GetEstado() == 1;
    };
    ASSERT_TRUE(Hasta(20, [&] { return sentado(); })) << Con("Asiento");
    const float inicio = camion->GetPosicion()[0];
    Hasta(50, [] { return false; });
    EXPECT_NEAR(camion->GetPosicion()[0], inicio, 2.0f) << "the crew waits for the rail line's event";
    // Onto the rail line, then out of the driver's sight in the north field.
    pon(40, 60);
    ASSERT_TRUE(Hasta(60, [&] { return !Con("CONDUCTOR_CAMION atiende con CAMI").empty(); }))
        << Con("Conductor") << Con("Copiloto") << Con("Guion");
    EXPECT_NE(Con("COPILOTO_CAMION despierta").size(), 0u);
    escondelo();
    ASSERT_TRUE(Hasta(200, [&] { return camion->GetPosicion()[0] < inicio - 40; })) << Con("PatrullaRail")
                                                                                    << Con("Conductor");
    auto comprueba = [&] {
        ASSERT_EQ(mision->SavePartida("QS.SAV"), 0) << Con("Mision");
        const std::vector<uint8_t> fichero = Lee("QS.SAV");
        const int32_t paso = ComporCopilotoAleman::GetContadorEscotilla();
        const std::vector<uint64_t> hashes = Hashes(200);
        // The co-drivers' shared hatch pace, as another process would hold it: the load must bring its own.
        ComporCopilotoAleman::SetContadorEscotilla(paso == 37 ? 38 : 37);
        ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0) << Con("Mision");
        EXPECT_EQ(ComporCopilotoAleman::GetContadorEscotilla(), paso);
        ASSERT_EQ(mision->SavePartida("QS2.SAV"), 0);
        EXPECT_EQ(DondeDifieren(fichero, Lee("QS2.SAV")), "");
        EXPECT_EQ(Hashes(200), hashes);
        s = Bicho("SOLDADO_1");
        camion = Bicho("CAMION_VIA");
        hombre = Bicho("SOLDADO_CAMION");
    };
    comprueba();
    // The driver and the co-driver mid-drive are the vehicles' fuzz target's seeds of their records.
    for (auto [nombre, cual, fichero] : {std::tuple{"CONDUCTOR_CAMION", uint8_t(27), "conductor_aleman.bin"},
                                         std::tuple{"COPILOTO_CAMION", uint8_t(28), "copiloto_aleman.bin"}}) {
        CFlujoPrueba f;
        ASSERT_EQ(Bicho(nombre)->GetComportamiento()->Serialize(1, &f), 0);
        CompruebaSemillaVehiculos(fichero, cual, f.Datos());
        // Every cut of the record fails to read.
        const std::vector<uint8_t>& bytes = f.Datos();
        for (size_t corte = 0; corte < bytes.size(); corte++) {
            CFlujoPrueba c(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(corte)));
            std::unique_ptr<CComportamiento> leido;
            if (cual == 27)
                leido = std::make_unique<ComporConductorAleman>();
            else
                leido = std::make_unique<ComporCopilotoAleman>();
            EXPECT_NE(leido->Serialize(0, &c), 0) << nombre << " cut at " << corte;
        }
    }
    // Before the lorry on the line: the driver sees him and sends his man out.
    const float haciaEste = std::cos(double(camion->GetAngulo()) * M_PI / 2147483648.0) > 0 ? 1.0f : -1.0f;
    pon(camion->GetPosicion()[0] + 150 * haciaEste, 60);
    ASSERT_TRUE(Hasta(20, [&] { return !Con("manda bajar a su tropa").empty(); }))
        << Con("CONDUCTOR_CAMION");
    EXPECT_GT(s->GetVida(), 0);
    ASSERT_TRUE(Hasta(200, [&] { return !sentado(); })) << Con("SOLDADO_CAMION") << Con("PasajerosVehiculo");
    EXPECT_NE(Con("PasajerosVehiculo CAMION_VIA: SOLDADO_CAMION").size(), 0u);
    const float parado = camion->GetPosicion()[0];
    Hasta(30, [] { return false; });
    EXPECT_NEAR(camion->GetPosicion()[0], parado, 3.0f) << "the lorry waits for its man";
    escondelo();
    comprueba();
    ASSERT_TRUE(Hasta(1500, [&] { return !Con("tiene a su tropa a bordo").empty(); }))
        << Con("CAMION") << hombre->GetPosicion()[0] << "," << hombre->GetPosicion()[1] << " esc " << hombre->GetEscenario();
    EXPECT_TRUE(sentado());
    const float sigue = camion->GetPosicion()[0];
    ASSERT_TRUE(Hasta(300, [&] { return std::fabs(camion->GetPosicion()[0] - sigue) > 20; })) << Con("PatrullaRail");
}

// The rail line's tank: its enemy driver sits inside, deaf to everything until the tank's alarm (the quay
// reached once the square is crossed); its crew rests south of the line. On the alarm each crewman walks to a hatch of his own (the reservation keeping
// them apart) and climbs in through the seat's entry sequence while the driver waits for them; once both
// are seated he drives his patrol along the line, and the soldier seen on the quay, far off, he has the
// tank stop, turn its turret and fire at: the shell lands, the hull rocks and the barrel recoils. Saved
// while the crew climbs in and again with the tank firing, the game reloads byte for byte and goes on
// alike, and cut short it fails. The square's tank stays empty.
TEST_F(TanquePueblo, OnTheHarboursAlarmTheCrewBoardsTheRailTankWhichDrivesAndFiresAtTheSoldier) {
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    auto dentro = [&](const char* n) {
        const COcupacionAsiento* a = Bicho(n)->GetOcupacionAsiento();
        return a && a->GetVehiculo() == Bicho("TANQUE_VIA") && a->GetEstado() == 1;
    };
    ASSERT_TRUE(Bicho("TANQUISTA_1") && Bicho("TANQUISTA_2") && Bicho("TANQUE_VIA") && Bicho("CONDUCTOR_TANQUE"));
    ASSERT_TRUE(Hasta(20, [&] { return !Con("CONDUCTOR_TANQUE conduce TANQUE_VIA").empty(); }))
        << Con("CONDUCTOR_TANQUE");
    Hasta(50, [] { return false; });
    const float inicio = Bicho("TANQUE_VIA")->GetPosicion()[0];
    CBicho* s = Bicho("SOLDADO_1");
    // The quay before the square raises only the harbour's alarm.
    Pon(s, 650, 50);
    ASSERT_TRUE(Hasta(60, [&] { return !Con("Guion: evento ALPU").empty(); })) << Con("Guion");
    Pon(s, 450, 265);
    ASSERT_TRUE(Hasta(60, [&] { return !Con("Guion: evento PLAZ").empty(); })) << Con("Guion");
    EXPECT_FALSE(dentro("TANQUISTA_1") || dentro("TANQUISTA_2")) << "the crew waits for the alarm";
    EXPECT_EQ(Con("Guion: evento TANQ"), "");
    // The soldier steps onto the quay again.
    Pon(s, 650, 50);
    ASSERT_TRUE(Hasta(100, [&] { return !Con("Resolutor: TANQUISTA_2 va al asiento").empty(); }))
        << Con("TANQUISTA") << Con("Guion");
    EXPECT_FALSE(Con("Resolutor: TANQUISTA_1 va al asiento").empty()) << Con("Resolutor");
    EXPECT_NE(Con("CONDUCTOR_TANQUE para TANQUE_VIA y espera a sus pasajeros").size(), 0u) << Con("CONDUCTOR_TANQUE");
    // Out of the driver's sight while the crew climbs in: the house's upper room.
    Pon(s, 60, 20, "CASA");
    ASSERT_TRUE(Hasta(600, [&] { return !Con("Asiento: TANQUISTA_1 sube a TANQUE_VIA").empty(); }))
        << Con("TANQUISTA") << Con("Resolutor");
    mision->Tick(true);
    // He climbs in through the seat's entry sequence: held, and the driver waits for him.
    EXPECT_FALSE(dynamic_cast<ComporTanque*>(Bicho("TANQUE_VIA")->GetComportamiento())->GetPasajeros().IsQuieto());
    {
        ASSERT_NO_FATAL_FAILURE(SigueIgualTrasRecargar());
        s = Bicho("SOLDADO_1");
    }
    ASSERT_TRUE(Hasta(600, [&] { return dentro("TANQUISTA_1") && dentro("TANQUISTA_2"); })) << Con("TANQUISTA");
    EXPECT_NE(Bicho("TANQUISTA_1")->GetOcupacionAsiento()->GetOcupante()->numAsiento,
              Bicho("TANQUISTA_2")->GetOcupacionAsiento()->GetOcupante()->numAsiento);
    CBicho* tanque = Bicho("TANQUE_VIA");
    ASSERT_TRUE(Hasta(300, [&] { return std::fabs(tanque->GetPosicion()[0] - inicio) > 30; }))
        << Con("CONDUCTOR_TANQUE") << Con("TANQUE_VIA");
    EXPECT_NE(Con("CONDUCTOR_TANQUE lleva a todos sus pasajeros y sigue").size(), 0u);
    // Told to open its hatch (a co-driver's message), the tank puts its first crewman inside who does not
    // drive out of it: shown at the turret, seen again, carried with the tank. A second one waits his turn;
    // saved so, the game goes on alike; told to close it, he goes back in.
    auto* logica = &dynamic_cast<ComporTanque*>(tanque->GetComportamiento())->GetLogica();
    const COcupacionVehiculo* ov = tanque->GetOcupacionVehiculo();
    CBicho* fuera = ov->GetOcupanteAsiento(1)->unidad.Get();
    const std::string nombreFuera = fuera->GetNombre();
    tanque->RecibeMensaje(MSG_TANQUE_ABRE_ESCOTILLA, nullptr);
    tanque->RecibeMensaje(MSG_TANQUE_ABRE_ESCOTILLA, nullptr);
    ASSERT_EQ(logica->GetOcupanteMostrado(), fuera) << Con("escotilla");
    EXPECT_EQ(Con("por la escotilla").find("CLogicaTanque: TANQUE_VIA saca a"), 0u) << Con("escotilla");
    EXPECT_EQ(std::count(trazas.begin(), trazas.end(), std::string("CLogicaTanque: TANQUE_VIA saca a ") +
                                                           fuera->GetNombre() + " por la escotilla"),
              1);
    EXPECT_TRUE(fuera->m_categoriasMundo & CMundo::CAT_VISI) << "out of the hatch he can be seen";
    Hasta(30, [] { return false; });
    {
        // The tank's record with him out is a seed of the vehicles' fuzz target; every cut of it fails.
        CFlujoPrueba f;
        ASSERT_EQ(tanque->GetComportamiento()->Serialize(1, &f), 0);
        CompruebaSemillaVehiculos("tanque_escotilla.bin", 25, f.Datos());
        const std::vector<uint8_t>& bytes = f.Datos();
        for (size_t corte = 0; corte < bytes.size(); corte += 7) {
            CFlujoPrueba c(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(corte)));
            ComporTanque leido;
            EXPECT_NE(leido.Serialize(0, &c), 0) << "cut at " << corte;
        }
    }
    EXPECT_LT(std::hypot(fuera->GetPosicion()[0] - tanque->GetPosicion()[0],
                         fuera->GetPosicion()[1] - tanque->GetPosicion()[1]),
              5.0f);
    {
        ASSERT_NO_FATAL_FAILURE(SigueIgualTrasRecargar());
        s = Bicho("SOLDADO_1");
        tanque = Bicho("TANQUE_VIA");
        fuera = Bicho(nombreFuera.c_str());
        logica = &dynamic_cast<ComporTanque*>(tanque->GetComportamiento())->GetLogica();
    }
    ASSERT_EQ(logica->GetOcupanteMostrado(), fuera) << "the reloaded game has him out of the hatch";
    tanque->RecibeMensaje(MSG_TANQUE_CIERRA_ESCOTILLA, nullptr);
    EXPECT_EQ(logica->GetOcupanteMostrado(), nullptr);
    EXPECT_FALSE(fuera->m_categoriasMundo & CMundo::CAT_VISI) << "back inside he is out of sight";
    EXPECT_TRUE(dentro(nombreFuera.c_str()));
    const COcupacionVehiculo* plaza = Bicho("TANQUE_PLAZA")->GetOcupacionVehiculo();
    ASSERT_NE(plaza, nullptr);
    for (uint32_t i = 0; i < plaza->GetInfo().GetNumAsientos(); i++)
        EXPECT_EQ(plaza->GetOcupanteAsiento(int32_t(i)), nullptr) << "the square's tank stays empty";
    // Back on the quay, in the driver's sight once the tank heads east.
    Pon(s, 650, 50);
    auto* t = dynamic_cast<ComporTanque*>(tanque->GetComportamiento());
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(Hasta(600, [&] { return t->GetLogica().IsDisparando(); }))
        << Con("CONDUCTOR_TANQUE") << Con("TANQUE_VIA");
    EXPECT_NE(Con("CONDUCTOR_TANQUE ve a SOLDADO_1 y TANQUE_VIA le dispara").size(), 0u);
    EXPECT_NE(Con("ComporTanque: TANQUE_VIA apunta a").size(), 0u);
    EXPECT_NE(Con("ComporTanque: TANQUE_VIA dispara a").size(), 0u);
    ASSERT_FALSE(t->GetLogica().IsExplotado());
    mision->Tick(true);
    GuardaYRecarga("CLogicaTanque: TANQUE_VIA impacto del obus");
    // The fire order goes out again each time the driver reacts to the soldier still in sight; the line
    // tells only when he opens fire on him.
    const std::string ordenes = Con("CONDUCTOR_TANQUE ve a SOLDADO_1 y TANQUE_VIA le dispara");
    EXPECT_EQ(std::count(ordenes.begin(), ordenes.end(), '\n'), 1) << ordenes;
}

// The street's machine gun: the soldier walks to it and sits at it; a burst fired at the street takes the
// order (the gun answers it fired), a second order while it sweeps does nothing, and the shot's end frees
// the soldier's action. Saved mid-burst the game reloads byte for byte and goes on alike, and cut short it
// fails. A point behind the gun, outside its field of fire, is refused and takes the soldier off the gun.
TEST_F(TanquePueblo, TheSoldierMansTheStreetGunFiresABurstAndTheGameSavedMidBurstGoesOnAlike) {
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    CBicho* s = Bicho("SOLDADO_1");
    CBicho* arma = Bicho("NIDO_CALLE");
    ASSERT_TRUE(s && arma);
    auto accion = [&] { return dynamic_cast<ComporUsuario*>(s->GetComportamiento())->FindAccionTipo(20); };
    auto manda = [&](int32_t verbo, float x, float y) {
        COrdenBicho o;
        o.Verbo = verbo;
        if (verbo == V_USA_ARMA_ESTATICA) o.SetRef(0, arma);
        if (verbo == V_ARMA_ESTATICA_DISPARA_POSICION) {
            const float p[3] = {x, y, 0.0f};
            o.SetPunto(0, {x, y, 0.0f});
            o.SetRef(3, GetMundo()->GetSectorBajo(arma->GetEscenario(), p));
        }
        ASSERT_EQ(mision->AddOrden(s, o), 0);
    };
    auto sentado = [&] {
        const COcupacionAsiento* a = s->GetOcupacionAsiento();
        return a && a->GetVehiculo() == arma && a->GetEstado() == 1;
    };
    manda(V_USA_ARMA_ESTATICA, 0, 0);
    ASSERT_TRUE(Hasta(400, sentado)) << Con("AUUsarArmaEstatica") << Con("Asiento");
    auto* au = dynamic_cast<AUUsarArmaEstatica*>(accion());
    ASSERT_NE(au, nullptr);
    EXPECT_EQ(au->GetFase(), AUUsarArmaEstatica::FASE_SENTADO);
    manda(V_ARMA_ESTATICA_DISPARA_POSICION, 260, 110);
    mision->Tick(true);
    ASSERT_TRUE(au->IsDisparando()) << Con("AUUsarArmaEstatica") << Con("ArmaEstatica");
    EXPECT_NE(Con("ArmaEstatica: NIDO_CALLE dispara").size(), 0u);
    // A second burst while the first sweeps is taken and does nothing, and so is getting up.
    manda(V_ARMA_ESTATICA_DISPARA_POSICION, 250, 130);
    manda(V_SAL_DE_VEHICULO, 0, 0);
    mision->Tick(true);
    auto rafaga = [](const std::string& l) { return l.find("NIDO_CALLE dispara") != std::string::npos; };
    EXPECT_EQ(std::count_if(trazas.begin(), trazas.end(), rafaga), 1);
    EXPECT_TRUE(sentado());

    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0);
    const std::vector<uint8_t> fichero = Lee("QS.SAV");
    const std::vector<uint64_t> hashes = Hashes(200);
    EXPECT_GT(Con("NIDO_CALLE termina la rafaga").size(), 0u) << "the burst ended after the save";
    EXPECT_FALSE(au->IsDisparando());
    CompruebaRecarga(fichero, hashes);
    if (HasFatalFailure()) return;

    // Behind the gun: refused, and the soldier leaves it.
    ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0);
    s = Bicho("SOLDADO_1");
    arma = Bicho("NIDO_CALLE");
    ASSERT_TRUE(Hasta(200, [&] { return !dynamic_cast<AUUsarArmaEstatica*>(accion())->IsDisparando(); }));
    trazas.clear();
    manda(V_ARMA_ESTATICA_DISPARA_POSICION, 10, 120);
    ASSERT_TRUE(Hasta(100, [&] { return !sentado(); })) << Con("AUUsarArmaEstatica");
    EXPECT_NE(Con("no puede disparar").size(), 0u);
    EXPECT_EQ(Con("NIDO_CALLE dispara").size(), 0u);
}

// The hill's towed gun: once the square is crossed its man at the trail sees the soldier in the north field,
// in range, and has the
// gun turn and fire; the shell lands by him. Saved with the shell in flight the game reloads byte for byte and
// goes on alike, and cut short it fails. On the square, nearer than the gun's shortest range, it does not fire.
TEST_F(TanquePueblo, TheHillsGunFiresAtTheSoldierInTheFieldAndTheGameSavedMidVolleyGoesOnAlike) {
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    CBicho* s = Bicho("SOLDADO_1");
    CBicho* canon = Bicho("CANON_COLINA");
    ASSERT_TRUE(s && canon);
    auto* c = dynamic_cast<ComporCanonArrastrable*>(canon->GetComportamiento());
    ASSERT_NE(c, nullptr);
    auto pon = [&](float x, float y) { Pon(s, x, y); };
    ASSERT_TRUE(Hasta(30, [&] { return !Con("CONDUCTOR_CANON sirve CANON_COLINA").empty(); }))
        << Con("Asiento") << Con("CONDUCTOR_CANON");
    EXPECT_NE(c->Operador(), nullptr);
    // His man watches from the square's event on.
    pon(450, 265);
    ASSERT_TRUE(Hasta(60, [&] { return !Con("CONDUCTOR_CANON atiende con PLAZ").empty(); })) << Con("Guion");
    pon(150, 480);
    ASSERT_TRUE(Hasta(300, [&] { return c->GetCanon().GetFase() == CLogicaCanon::VUELO; }))
        << Con("CONDUCTOR_CANON") << Con("CanonArrastrable") << Con("CLogicaCanon") << Con("SOLDADO_1");
    EXPECT_NE(Con("CANON_COLINA apunta a").size(), 0u);
    const float* o = c->GetObjetivo();
    EXPECT_LT(std::hypot(o[0] - 150.0f, o[1] - 480.0f), 40.0f);
    mision->Tick(true);
    ASSERT_FALSE(c->GetCanon().IsImpactado());
    // The gun with its shell in flight is the vehicles' fuzz target's seed of its record.
    CFlujoPrueba semilla;
    ASSERT_EQ(canon->GetComportamiento()->Serialize(1, &semilla), 0);
    CompruebaSemillaVehiculos("canon_arrastrable_en_vuelo.bin", 32, semilla.Datos());
    // The game saved so, its shot's flight set longer than any gun fires (1500 ticks) or its gunner's
    // count below its end, is refused with its reason and the running game stays; the first is the saved
    // game's refused seed. In the shot logic's record the flight ticks follow the loaded flag, the phase, the
    // flight count, the gunner's frames, the mark frame and flag, the arms, three radii and heights, the
    // blast speed and length, and the shell's speed.
    {
        CLogicaCanon disparo = c->GetCanon();
        CFlujoPrueba registro;
        ASSERT_EQ(disparo.Serialize(1, &registro), 0);
        ASSERT_EQ(mision->SavePartida("QS.SAV"), 0);
        const std::vector<uint8_t> buena = Lee("QS.SAV");
        const auto en =
            std::search(buena.begin(), buena.end(), registro.Datos().begin(), registro.Datos().end());
        ASSERT_NE(en, buena.end()) << "the shot's record whole in the saved game";
        const size_t logica = size_t(en - buena.begin());
        constexpr size_t kFramesTirador = 1 + 4 + 4,
                         kTicksVuelo = kFramesTirador + 4 + 4 + 1 + 4 + 16 + 4 + 4;
        ASSERT_EQ(le::LoadI32(&buena[logica + kTicksVuelo]), disparo.GetTicksVuelo()) << "the layout assumed";
        for (auto [semillaFuzz, donde, valor, traza] :
             {std::tuple{"pueblo_canon_vuelo_largo", kTicksVuelo, 1501,
                         "shell flight ticks 1501 out of range"},
              std::tuple{"", kFramesTirador, -1, "gunner frames -1 out of range"}}) {
            std::vector<uint8_t> mala = buena;
            le::Store32(&mala[logica + donde], uint32_t(valor));
            Escribe("MALA.SAV", std::string(mala.begin(), mala.end()));
            trazas.clear();
            EXPECT_EQ(mision->LoadPartida("MALA.SAV"), 1) << traza;
            EXPECT_TRUE(mision->IsInicializada()) << traza;
            EXPECT_NE(Con(traza), "") << traza;
            // One seed of a village game is enough to reach the shot's checks.
            if (*semillaFuzz) CompruebaSemillaFuzz("fuzz_partida", semillaFuzz, {}, mala);
        }
        ASSERT_EQ(mision->SavePartida("QS2.SAV"), 0);
        EXPECT_EQ(DondeDifieren(buena, Lee("QS2.SAV")), "") << "the running game stayed";
    }
    GuardaYRecarga("CLogicaCanon: CANON_COLINA impacto");
}

// The hill's gun ordered to fire at points west of it, with nobody in its man's sight: it engages only between
// its shortest and longest range, refuses a point over no floor, fires at once along its heading and turns
// first to a point well off it; the shell's flight is its distance over its speed. Damage makes it smoke, below
// its percentage it is immobile, and at no life it is wrecked and leaves the lists.
TEST_F(TanquePueblo, TheHillsGunKeepsToItsRangeTurnsToItsTargetSmokesWhenHitAndIsWrecked) {
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    CBicho* s = Bicho("SOLDADO_1");
    CBicho* canon = Bicho("CANON_COLINA");
    ASSERT_TRUE(s && canon);
    auto* c = dynamic_cast<ComporCanonArrastrable*>(canon->GetComportamiento());
    ASSERT_NE(c, nullptr);
    // Out of every sight: the house's upper room.
    Pon(s, 60, 20, "CASA");
    ASSERT_TRUE(Hasta(30, [&] { return !Con("CONDUCTOR_CANON sirve CANON_COLINA").empty(); }));
    Hasta(5, [] { return false; });
    const float* p = canon->GetPosicion();
    const float origen[2] = {p[0], p[1]};
    // Along the gun's heading.
    const float rumbo = float(double(int32_t(canon->GetAngulo())) * 3.14159265358979323846 / 2147483648.0);
    const struct {
        float d;
        bool dispara;
    } casos[] = {{350, false}, {450, true}, {800, false}, {399, false},
                 // In range, but west of the village's edge: no floor there.
                 {750, false}};
    for (const auto& k : casos) {
        trazas.clear();
        float punto[3] = {origen[0] + k.d * std::cos(rumbo), origen[1] + k.d * std::sin(rumbo), 0.0f};
        canon->RecibeMensaje(ComporCanonArrastrable::MSG_DISPARA_PUNTO, punto);
        Hasta(3, [] { return false; });
        EXPECT_EQ(c->GetFase() == ComporCanonArrastrable::DISPARANDO, k.dispara) << k.d << "\n" << Con("CANON");
        EXPECT_EQ(!Con("CLogicaCanon: CANON_COLINA apunta").empty(), k.dispara) << k.d;
        if (!k.dispara) continue;
        ASSERT_TRUE(Hasta(100, [&] { return c->GetCanon().GetFase() == CLogicaCanon::VUELO; }));
        // From the gun on the hilltop, 60 up, to the floor by the point: 453.5 units at 40 a tick.
        EXPECT_EQ(c->GetCanon().GetTicksVuelo(), 11);
        ASSERT_TRUE(Hasta(100, [&] { return c->GetFase() == ComporCanonArrastrable::LISTO; })) << Con("CANON");
        EXPECT_NE(Con("en el tick 11").size(), 0u) << Con("CANON");
        const float* impacto = c->GetCanon().GetPuntoImpacto();
        EXPECT_NEAR(std::hypot(impacto[0] - punto[0], impacto[1] - punto[1]), 0.5f, 0.01f);
    }
    EXPECT_TRUE(c->IsDesplegado());

    // Well south-west of its heading: the trail goes up, the gun turns, sets down and fires.
    trazas.clear();
    float lejos[3] = {origen[0] - 300, origen[1] - 400, 0.0f};
    canon->RecibeMensaje(ComporCanonArrastrable::MSG_DISPARA_PUNTO, lejos);
    mision->Tick(true);
    // The demo gun has no trail animation: its lift ends at once and the turn begins.
    EXPECT_EQ(c->GetFase(), ComporCanonArrastrable::GIRANDO);
    EXPECT_FALSE(c->IsDesplegado());
    ASSERT_TRUE(Hasta(200, [&] { return c->GetFase() == ComporCanonArrastrable::DISPARANDO; })) << Con("CANON");
    // The movement engine turned it, to within its own tolerance, while the turn controller timed the turn.
    const uint32_t hacia = GetAnguloHaciaPunto(canon->GetPosicion(), lejos);
    EXPECT_LT(std::abs(int32_t(canon->GetAngulo() - hacia)), 23860929) << Con("CANON");
    EXPECT_FALSE(c->GetTorreta().IsGirando());
    ASSERT_TRUE(Hasta(200, [&] { return c->GetFase() == ComporCanonArrastrable::LISTO; }));

    // Hits by blast: at 60 % it smokes, at 25 % (below its 30) it can no longer move, at none it is wrecked.
    CDatosImpacto golpe;
    golpe.causa.codigo = 9;
    const int32_t maxima = canon->GetVida();
    canon->SetVida(maxima * 60 / 100);
    canon->RecibeMensaje(ComporCanonArrastrable::MSG_IMPACTO, &golpe);
    EXPECT_FALSE(c->IsInmovil());
    EXPECT_NE(Con("CANON_COLINA humea").size(), 0u);
    canon->SetVida(maxima * 25 / 100);
    canon->RecibeMensaje(ComporCanonArrastrable::MSG_IMPACTO, &golpe);
    EXPECT_TRUE(c->IsInmovil());
    canon->SetVida(0);
    canon->RecibeMensaje(ComporCanonArrastrable::MSG_IMPACTO, &golpe);
    EXPECT_FALSE(c->IsActivo());
    ASSERT_TRUE(Hasta(200, [&] { return !Con("CANON_COLINA queda en ruinas").empty(); })) << Con("CANON");
    // A wreck takes no order.
    canon->RecibeMensaje(ComporCanonArrastrable::MSG_DISPARA_PUNTO, lejos);
    mision->Tick(true);
    EXPECT_EQ(c->GetCanon().GetFase(), CLogicaCanon::QUIETA);
}

// A shot of the gun's firing logic on the hill's gun, whose man has no firing animation and so no cue: it
// fires on the first aiming tick with its muzzle blast, the shell lands on the flight tick its distance over
// its speed gives and the shot ends on the tick after; a shell of no speed lands at once, and a point over
// no floor, or not finite, is not fired at.
TEST_F(TanquePueblo, TheGunLogicsShellLandsAfterItsFlightAndAPointOverNoFloorIsNotFiredAt) {
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    CBicho* canon = Bicho("CANON_COLINA");
    ASSERT_NE(canon, nullptr);
    ASSERT_TRUE(Hasta(30, [&] { return !Con("CONDUCTOR_CANON sirve CANON_COLINA").empty(); }));
    const float* g = canon->GetPosicion();
    float punto[3] = {g[0] - 500.0f, g[1], 0.0f};
    CSector* suelo = GetMundo()->GetSectorBajo(canon->GetEscenario(), punto);
    ASSERT_NE(suelo, nullptr);
    for (const float vel : {50.0f, 0.0f}) {
        trazas.clear();
        char texto[64];
        std::snprintf(texto, sizeof texto, "[ .EXPL_VEL_BALA %g ]", double(vel));
        auto n = prueba::Nodo(texto);
        CLogicaCanon l;
        ASSERT_EQ(l.Load(n.get()), 0);
        ASSERT_EQ(l.Attach(canon), 0);
        l.Disparar(punto, suelo, CLogicaCanon::TIPO_ARRASTRABLE, false, -1);
        ASSERT_EQ(l.GetFase(), CLogicaCanon::APUNTANDO) << Con("CLogicaCanon");
        l.Update();
        ASSERT_EQ(l.GetFase(), CLogicaCanon::VUELO);
        // The muzzle-blast branch (the blast itself is drawn only where the scenario is drawn).
        EXPECT_NE(Con("CANON_COLINA dispara; el obus vuela").size(), 0u);
        const float* a = l.GetPuntoImpacto();
        const float d = std::sqrt((a[0] - g[0]) * (a[0] - g[0]) + (a[1] - g[1]) * (a[1] - g[1]) +
                                  (a[2] - g[2]) * (a[2] - g[2]));
        const int32_t ticks = vel > 0.0f ? int32_t(d / vel + 0.5f) : 0;
        EXPECT_EQ(l.GetTicksVuelo(), ticks) << vel;
        for (int32_t i = 0; i < ticks; i++) {
            l.Update();
            ASSERT_FALSE(l.IsImpactado()) << i;
        }
        l.Update();
        EXPECT_TRUE(l.IsImpactado());
        EXPECT_EQ(l.GetFase(), CLogicaCanon::VUELO);
        l.Update();
        EXPECT_EQ(l.GetFase(), CLogicaCanon::QUIETA);
        l.Detach();
    }
    CLogicaCanon l;
    ASSERT_EQ(l.Load(nullptr), 0);
    ASSERT_EQ(l.Attach(canon), 0);
    l.Disparar(punto, nullptr, CLogicaCanon::TIPO_ARRASTRABLE, false, -1);
    EXPECT_EQ(l.GetFase(), CLogicaCanon::QUIETA);
    float raro[3] = {std::numeric_limits<float>::quiet_NaN(), g[1], 0.0f};
    l.Disparar(raro, suelo, CLogicaCanon::TIPO_ARRASTRABLE, false, -1);
    EXPECT_EQ(l.GetFase(), CLogicaCanon::QUIETA);
    l.Detach();
}

// The harbour's patrol boat: the soldier steps onto the quay, the alarm starts the boat's driver on his patrol
// along the water; he sees the soldier, stops, turns the turret to him and has the machine gun sweep a burst
// across him. The game saved mid-sweep reloads byte for byte and goes on alike; a cut one fails.
TEST_F(TanquePueblo, TheHarboursBoatPatrolsOnTheAlarmTurnsItsTurretToTheSoldierAndTheGameSavedMidSweepGoesOnAlike) {
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    CBicho* s = Bicho("SOLDADO_1");
    CBicho* barco = Bicho("PATRULLERA_PUERTO");
    ASSERT_TRUE(s && barco);
    auto* p = dynamic_cast<ComporPatrullera*>(barco->GetComportamiento());
    auto* d = dynamic_cast<ComporConductorPatrullera*>(Bicho("CONDUCTOR_PATRULLERA")->GetComportamiento());
    ASSERT_TRUE(p && d);
    ASSERT_TRUE(Hasta(30, [&] { return d->GetPatrullera() == barco; })) << Con("PATRULLERA");
    EXPECT_EQ(d->GetEstado(), ComporConductorPatrullera::ESPERANDO);
    const float y0 = barco->GetPosicion()[1];
    // The patrol starts on the alarm; the soldier is then moved out of sight to let the boat sweep.
    Pon(s, 650, 150);
    ASSERT_TRUE(Hasta(60, [&] { return !Con("CONDUCTOR_PATRULLERA empieza su patrulla con ALPU").empty(); }))
        << Con("Guion");
    Pon(s, 50, 150);
    ASSERT_TRUE(Hasta(200, [&] { return std::fabs(barco->GetPosicion()[1] - y0) > 30.0f; }))
        << Con("PATRULLERA") << Con("PatrullaRail") << Con("PeticionRuta");
    EXPECT_EQ(d->GetEstado(), ComporConductorPatrullera::PATRULLANDO);
    // Back on the quay he is seen, the turret turns to him and the burst sweeps across him.
    Pon(s, 650, 120);
    ASSERT_TRUE(Hasta(300, [&] { return p->GetLogica().GetEstadoRafaga() == CLogicaPatrullera::RAFAGA_BARRIENDO; }))
        << Con("PATRULLERA") << Con("SOLDADO_1");
    EXPECT_EQ(d->GetEstado(), ComporConductorPatrullera::ATACANDO);
    EXPECT_NE(Con("CONDUCTOR_PATRULLERA ve a SOLDADO_1").size(), 0u);
    EXPECT_NE(Con("PATRULLERA_PUERTO gira la torreta hacia").size(), 0u);
    mision->Tick(true);
    // The boat and its driver mid-sweep are the vehicles' fuzz target's seeds of their records.
    for (auto [nombre, cual, fichero] : {std::tuple{"PATRULLERA_PUERTO", uint8_t(34), "patrullera_barriendo.bin"},
                                         std::tuple{"CONDUCTOR_PATRULLERA", uint8_t(35), "conductor_patrullera.bin"}}) {
        CFlujoPrueba f;
        ASSERT_EQ(Bicho(nombre)->GetComportamiento()->Serialize(1, &f), 0);
        CompruebaSemillaVehiculos(fichero, cual, f.Datos());
    }
    GuardaYRecarga("CLogicaPatrullera: PATRULLERA_PUERTO termina la rafaga");
}

// The harbour's boat ordered to fire by hand, its driver asleep and nobody in sight: a second order while the
// turret turns and one within its reload are ignored, a point nearer than its shortest range is refused, a
// boat that moves while its turret turns does not fire; a shell's blast rocks it with a strength falling
// from full at 100 units to a quarter at 250 and nothing from 300 on; at no life it explodes, sinks, is hidden
// and leaves the lists.
TEST_F(TanquePueblo, TheHarboursBoatKeepsToItsShotRulesRocksOnABlastAndSinks) {
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    CBicho* barco = Bicho("PATRULLERA_PUERTO");
    ASSERT_NE(barco, nullptr);
    auto* p = dynamic_cast<ComporPatrullera*>(barco->GetComportamiento());
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(Hasta(30, [&] { return !Con("CONDUCTOR_PATRULLERA lleva PATRULLERA_PUERTO").empty(); }));
    auto dispara = [&](float x, float y) {
        float punto[3] = {x, y, 0.0f};
        barco->RecibeMensaje(ComporPatrullera::MSG_DISPARA, punto);
    };
    dispara(650, 120);
    ASSERT_EQ(p->GetDisparo(), ComporPatrullera::GIRANDO) << Con("PATRULLERA_PUERTO");
    EXPECT_EQ(p->GetRecarga(), 50);
    dispara(650, 20);
    EXPECT_EQ(Con("gira la torreta hacia (650, 20)"), "");
    ASSERT_TRUE(Hasta(200, [&] { return p->GetDisparo() == ComporPatrullera::SIN_DISPARO; }));
    EXPECT_NE(Con("PATRULLERA_PUERTO dispara a (650, 120").size(), 0u) << Con("PATRULLERA_PUERTO");
    // Fired; a point too near is refused, and the refused order still starts the reload, within which a
    // good one is not taken.
    ASSERT_TRUE(Hasta(60, [&] { return p->GetRecarga() == 0; }));
    dispara(barco->GetPosicion()[0] - 40.0f, barco->GetPosicion()[1]);
    EXPECT_EQ(p->GetDisparo(), ComporPatrullera::SIN_DISPARO);
    EXPECT_NE(Con("no apunta a").size(), 0u);
    EXPECT_EQ(p->GetRecarga(), 50);
    dispara(650, 120);
    EXPECT_EQ(p->GetDisparo(), ComporPatrullera::SIN_DISPARO);
    ASSERT_TRUE(Hasta(60, [&] { return p->GetRecarga() == 0; }));
    // Turned away to a point behind it, and moved on while the turret turns: no shot.
    dispara(700, 280);
    ASSERT_EQ(p->GetDisparo(), ComporPatrullera::GIRANDO);
    mision->Tick(true);
    float pos[3] = {barco->GetPosicion()[0], barco->GetPosicion()[1] + 2.0f, barco->GetPosicion()[2]};
    barco->SetPosicion(pos, barco->GetSector(), barco->GetAngulo());
    ASSERT_TRUE(Hasta(200, [&] { return p->GetDisparo() == ComporPatrullera::SIN_DISPARO; }));
    EXPECT_NE(Con("no dispara: se ha movido").size(), 0u);
    // Blasts at 250 and 350 units west of it.
    struct Caso {
        float distancia, fuerza;
    };
    for (const Caso c : {Caso{250.0f, 0.25f}, Caso{350.0f, 0.0f}, Caso{80.0f, 1.0f}}) {
        ASSERT_TRUE(Hasta(100, [&] { return !p->GetLogica().IsSacudiendo(); }));
        CDatosImpacto i;
        i.causa.codigo = 11;
        i.pos[0] = barco->GetPosicion()[0] - c.distancia;
        i.pos[1] = barco->GetPosicion()[1];
        i.pos[2] = barco->GetPosicion()[2];
        barco->RecibeMensaje(ComporPatrullera::MSG_IMPACTO, &i);
        ASSERT_TRUE(p->GetLogica().IsSacudiendo()) << c.distancia;
        const float* w = p->GetLogica().GetDireccionSacudida();
        EXPECT_NEAR(std::hypot(w[0], w[1]), c.fuerza, 1e-4f) << c.distancia;
    }
    // Sunk: it explodes once its engine has stopped, is hidden and leaves the lists.
    barco->SetVida(0);
    CDatosImpacto golpe;
    barco->RecibeMensaje(ComporPatrullera::MSG_IMPACTO, &golpe);
    EXPECT_FALSE(p->IsActiva());
    ASSERT_TRUE(Hasta(100, [&] { return !Con("CLogicaPatrullera: PATRULLERA_PUERTO ya no se ve").empty(); }))
        << Con("PATRULLERA_PUERTO");
    EXPECT_NE(Con("CLogicaPatrullera: PATRULLERA_PUERTO estalla").size(), 0u);
    EXPECT_FALSE(p->IsEnListas());
}

// The boat's driver attacking the soldier: a place he is sent to meanwhile is ignored; once the soldier dies
// the turret goes back to its rest angle and he goes back to his patrol.
TEST_F(TanquePueblo, TheBoatsDriverIgnoresAPlaceWhileAttackingAndPatrolsAgainWhenHisFoeDies) {
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    CBicho* s = Bicho("SOLDADO_1");
    CBicho* barco = Bicho("PATRULLERA_PUERTO");
    auto* d = dynamic_cast<ComporConductorPatrullera*>(Bicho("CONDUCTOR_PATRULLERA")->GetComportamiento());
    ASSERT_TRUE(s && barco && d);
    auto* p = dynamic_cast<ComporPatrullera*>(barco->GetComportamiento());
    Pon(s, 650, 120);
    ASSERT_TRUE(Hasta(300, [&] { return d->GetEstado() == ComporConductorPatrullera::ATACANDO; }))
        << Con("CONDUCTOR_PATRULLERA");
    float lugar[3] = {760, 150, -10};
    Bicho("CONDUCTOR_PATRULLERA")->RecibeMensaje(ComporConductorPatrullera::MSG_VE_A, lugar);
    EXPECT_EQ(d->GetFlags() & ComporConductorPatrullera::FL_DESTINO, 0);
    s->SetVida(0);
    ASSERT_TRUE(Hasta(10, [&] { return d->GetEstado() == ComporConductorPatrullera::PATRULLANDO; }))
        << Con("CONDUCTOR_PATRULLERA");
    EXPECT_EQ(d->GetObjetivo(), nullptr);
    ASSERT_TRUE(Hasta(100, [&] { return !p->GetTorreta().IsGirando(); }));
    EXPECT_LT(std::abs(int32_t(p->GetTorreta().GetAngulo())), 23860930); // within two degrees of its rest angle
}

// The hill's gun told to drive: with its trail down it first lifts the trail and stays put; with the trail up
// it is pushed to the point, and its two gunners are kept at its trail on the way.
TEST_F(TanquePueblo, TheHillsGunLiftsItsTrailBeforeItDrivesAndKeepsItsCrewAtTheTrail) {
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    CBicho* canon = Bicho("CANON_COLINA");
    auto* c = dynamic_cast<ComporCanonArrastrable*>(canon->GetComportamiento());
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(Hasta(30, [&] { return !Con("CONDUCTOR_CANON sirve CANON_COLINA").empty(); }));
    ASSERT_TRUE(c->IsDesplegado());
    const float origen[3] = {canon->GetPosicion()[0], canon->GetPosicion()[1], canon->GetPosicion()[2]};
    // Along the hilltop, which a gun may roll on.
    float punto[3] = {origen[0] - 70.0f, origen[1] - 30.0f, origen[2]};
    canon->RecibeMensaje(ComporCanonArrastrable::MSG_CONDUCE, punto);
    EXPECT_EQ(c->GetFase(), ComporCanonArrastrable::LEVANTANDO);
    ASSERT_TRUE(Hasta(50, [&] { return c->GetFase() == ComporCanonArrastrable::LISTO; })) << Con("CANON");
    EXPECT_FALSE(c->IsDesplegado());
    EXPECT_EQ(std::hypot(canon->GetPosicion()[0] - origen[0], canon->GetPosicion()[1] - origen[1]), 0.0f);
    canon->RecibeMensaje(ComporCanonArrastrable::MSG_CONDUCE, punto);
    EXPECT_EQ(c->GetFase(), ComporCanonArrastrable::MOVIENDOSE) << Con("CANON");
    ASSERT_TRUE(Hasta(100, [&] {
        return std::hypot(canon->GetPosicion()[0] - origen[0], canon->GetPosicion()[1] - origen[1]) > 20.0f;
    })) << Con("CANON");
    mision->Tick(true);
    for (const char* n : {"ARTILLERO_CANON_1", "ARTILLERO_CANON_2"})
        EXPECT_LT(std::hypot(Bicho(n)->GetPosicion()[0] - canon->GetPosicion()[0],
                             Bicho(n)->GetPosicion()[1] - canon->GetPosicion()[1]), 5.0f) << n;
}

// The boat's driver without his start event waits; sent to a place on his own water he goes there, looks
// round and, his patrol never started, comes home and waits again; sent to a place only the lorry's line
// reaches, his route fails and he keeps his trip, sweeping.
TEST_F(TanquePueblo, TheBoatsDriverWaitsForHisEventGoesWhereHeIsSentLooksRoundAndComesHome) {
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    CBicho* barco = Bicho("PATRULLERA_PUERTO");
    CBicho* conductor = Bicho("CONDUCTOR_PATRULLERA");
    auto* d = dynamic_cast<ComporConductorPatrullera*>(conductor->GetComportamiento());
    ASSERT_TRUE(barco && d);
    for (int i = 0; i < 60; i++)
        mision->Tick(true);
    EXPECT_EQ(d->GetEstado(), ComporConductorPatrullera::ESPERANDO);
    const float y0 = barco->GetPosicion()[1];
    float lugar[3] = {760, 150, -10};
    conductor->RecibeMensaje(ComporConductorPatrullera::MSG_VE_A, lugar);
    mision->Tick(true);
    EXPECT_EQ(d->GetEstado(), ComporConductorPatrullera::YENDO);
    ASSERT_TRUE(Hasta(300, [&] { return d->GetEstado() == ComporConductorPatrullera::MIRANDO; }))
        << Con("CONDUCTOR_PATRULLERA") << Con("PeticionRuta");
    EXPECT_GT(barco->GetPosicion()[1] - y0, 60.0f);
    ASSERT_TRUE(Hasta(100, [&] { return d->GetEstado() == ComporConductorPatrullera::VOLVIENDO; }));
    ASSERT_TRUE(Hasta(300, [&] { return d->GetEstado() == ComporConductorPatrullera::ESPERANDO; }))
        << Con("CONDUCTOR_PATRULLERA");
    EXPECT_LT(std::fabs(barco->GetPosicion()[1] - y0), 15.0f);
    float lejos[3] = {500, 50, 0};
    conductor->RecibeMensaje(ComporConductorPatrullera::MSG_VE_A, lejos);
    for (int i = 0; i < 60; i++)
        mision->Tick(true);
    EXPECT_EQ(d->GetEstado(), ComporConductorPatrullera::YENDO) << Con("CONDUCTOR_PATRULLERA");
}
