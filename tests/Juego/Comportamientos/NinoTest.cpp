// The child in the demo world: it flees an armed explosive within reach and waits near one, crouches
// at a shot and goes back to its missionary, runs to the nearest soldier to report the player's unit
// it saw (or home without one), and its saved form round trips and fails cleanly when cut.
#include "EntornoSentidos.h"

#include "tests/Juego/FlujoPrueba.h"

#include "Juego/Comportamientos/ComporNino.h"
#include "Juego/Comportamientos/Objetos/ComporExplosivos.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/ListaNinos.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Objetos/TiposObjeto.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Walks straight to each point it is given, 10 units a tick, on the sector under it.
class MotorRecto : public CMotor {
public:
    explicit MotorRecto(CBicho* bicho) {
        m_pBicho = bicho;
        m_estado = 0;
    }
    void Update() override {
        if (m_estado != 1) return;
        const float* p = m_pBicho->GetPosicion();
        const float dx = destino[0] - p[0], dy = destino[1] - p[1];
        const float d = std::sqrt(dx * dx + dy * dy);
        float q[3] = {destino[0], destino[1], p[2]};
        if (d > 10.0f) {
            q[0] = p[0] + dx * 10.0f / d;
            q[1] = p[1] + dy * 10.0f / d;
        } else {
            m_estado = 2;
        }
        CSector* s = GetServiciosMundo()->GetSectorBajo(m_pBicho->GetEscenario(), q);
        m_pBicho->SetPosicion(q, s ? s : m_pBicho->GetSector(), m_pBicho->GetAngulo());
    }
    int32_t GetEstado() override { return m_estado; }
    void GoToPuntoRuta(intptr_t punto, intptr_t, intptr_t) override { GoToPunto(punto, 0, 0); }
    void GoToPuntoRutaOrientado(intptr_t punto, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) override {
        GoToPunto(punto, 0, 0);
    }
    void GoToPunto(intptr_t punto, intptr_t, intptr_t) override {
        const float* p = reinterpret_cast<const float*>(punto);
        for (int i = 0; i < 3; i++)
            destino[i] = p[i];
        m_estado = 1;
    }
    void Stop() override { m_estado = 0; }
    void StopSuave() override { m_estado = 2; }
    void SetVelocidad(float v) override { velocidad = v; }
    float destino[3] = {};
    float velocidad = -1.0f;
};

std::string Nino(float x, float y, const std::string& extra) {
    return "[ .TOKEN NINO .BANDO NEUTRAL .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) + " " +
           std::to_string(y) +
           " 0 ) ] .USAHAB [ ] .TIPOCOLISION PEATON .MOTOR ( MotorPeaton [ ] ) .VOLCOLISION ( Cilindro [ "
           ".RADIO 8 .ALTURA 30 ] ) .VISTA ( VistaTriangular [ .AMPLITUD 90 "
           "] ) .OIDO ( Oido ) .COMPORTAMIENTO ( ComporNino [ .POS_CONFINAMIENTO [ .ESC EXTERIOR .XYZ ( 350 "
           "150 0 ) ] " +
           extra + " ] ) .LISTAS ( VISI EJEC CHOC ) ]";
}

std::string Soldado(const std::string& token, float x, float y) {
    return "[ .TOKEN " + token + " .BANDO ALEMAN .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) + " " +
           std::to_string(y) +
           " 0 ) ] .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .LISTAS ( VISI EJEC CHOC ) ]";
}

class NinoMundo : public EntornoSentidos {
protected:
    void Prepara(const std::string& extraNino, const std::string& otros = "") {
        Carga(Nino(250, 150, extraNino) + " " + otros);
        nino = Bicho("NINO");
        ASSERT_NE(nino, nullptr);
        compor = dynamic_cast<ComporNino*>(nino->GetComportamiento());
        ASSERT_NE(compor, nullptr);
        delete nino->GetMotor();
        nino->SetMotor(new MotorRecto(nino));
    }
    // An armed explosive of radius 50 lying at that distance east of the child.
    void Explosivo(float distancia, bool llevado = false) {
        explosivo.SetNombre("BOMBA_PRUEBA");
        datos.radio = 50.0f;
        explosivo.SetTipoObjeto(TPB_BOMBA, &datos);
        const float p[3] = {nino->GetPosicion()[0] + distancia, nino->GetPosicion()[1],
                            nino->GetPosicion()[2]};
        explosivo.SetPosicionYSector(nino->GetEscenario(), p, nino->GetSector());
        explosivo.SetPortador(llevado ? nino : nullptr);
        AddArmado(&explosivo);
    }
    void TearDown() override {
        RemoveArmado(&explosivo);
        explosivo.SetPortador(nullptr);
        EntornoSentidos::TearDown();
    }
    CBicho* nino = nullptr;
    ComporNino* compor = nullptr;
    CBicho explosivo;
    CDatosExplosivo datos;
};

} // namespace

TEST_F(NinoMundo, AChildIsAKindThirtyNineInTheChildrenListAndSeedsItsChoicesFromItsName) {
    Prepara("");
    EXPECT_EQ(nino->GetTipoObjeto(), TPB_NINO);
    EXPECT_EQ(nino->GetDatosTipo(), &compor->m_datos);
    EXPECT_EQ(GetListaNinos(), std::vector<CBicho*>{nino});
    CAleatorio mismo;
    mismo.Set("NINO");
    EXPECT_EQ(compor->m_azar.GetEstado(), mismo.GetEstado());
    EXPECT_EQ(compor->m_datos.velAndar, 2.0f);
    EXPECT_EQ(compor->m_datos.velCorrer, 5.5f);
}

TEST_F(NinoMundo, ArmedExplosivesMakeTheChildFleeOrWait) {
    Prepara("");
    Ticks(1); // the first tick only finds the missionary and the zones
    const struct {
        float distancia;
        bool llevado;
        int32_t estado; // -1: neither flees nor waits
    } casos[] = {
        {40.0f, false, ComporNino::HUYE_EXPLOSIVO},
        {50.0f, false, ComporNino::HUYE_EXPLOSIVO},    // on the radius
        {170.0f, false, ComporNino::ESPERA_EXPLOSIVO}, // below 5 x 5.5 + 50 + 100
        {180.0f, false, -1},
        {40.0f, true, -1}, // held in an inventory
    };
    for (const auto& k : casos) {
        compor->m_datos.estado = ComporNino::OCIO;
        compor->m_datos.cuentas[CDatosNino::C_OCIO] = 75;
        compor->m_datos.cuentas[CDatosNino::C_EXPLOSIVOS] = 0;
        Explosivo(k.distancia, k.llevado);
        compor->Tick();
        if (k.estado >= 0) {
            EXPECT_EQ(compor->GetEstado(), k.estado) << k.distancia;
        } else {
            EXPECT_NE(compor->GetEstado(), ComporNino::HUYE_EXPLOSIVO) << k.distancia;
            EXPECT_NE(compor->GetEstado(), ComporNino::ESPERA_EXPLOSIVO) << k.distancia;
        }
        RemoveArmado(&explosivo);
    }
    // The wait lasts 50 ticks, then the child idles.
    compor->m_datos.estado = ComporNino::OCIO;
    compor->m_datos.cuentas[CDatosNino::C_EXPLOSIVOS] = 0;
    Explosivo(170.0f);
    compor->Tick();
    ASSERT_EQ(compor->GetEstado(), ComporNino::ESPERA_EXPLOSIVO);
    RemoveArmado(&explosivo);
    for (int i = 0; i < 49; i++)
        compor->Tick();
    EXPECT_EQ(compor->GetEstado(), ComporNino::ESPERA_EXPLOSIVO);
    compor->Tick();
    EXPECT_EQ(compor->GetEstado(), ComporNino::OCIO);
}

TEST_F(NinoMundo, AShotMakesTheChildCrouchStandUpAndGoBackToItsMissionary) {
    Prepara(".MISIONERO MADRE .EMPIEZOCONMISIONERO 1", Soldado("MADRE", 270, 150));
    Ticks(1);
    ASSERT_NE(compor->m_misionero.Get(), nullptr);
    EXPECT_TRUE(nino->GetFlags(11) & ComporNino::EST_INADVERTIDO) << "unnoticed beside its missionary";
    const float p[3] = {300, 170, 0};
    ASSERT_TRUE(mundo.GetGestorRuidos()->AddRuido(CodigoDeTexto("DISP"), p, nino->GetSector(), nullptr));
    int t = 0;
    while (t < 5 && compor->GetEstado() != ComporNino::AGACHADO) {
        Ticks(1);
        t++;
    }
    ASSERT_EQ(compor->GetEstado(), ComporNino::AGACHADO) << Trazas();
    const int32_t agachado = compor->m_datos.cuentas[CDatosNino::C_AGACHADO];
    EXPECT_GE(agachado, 120);
    EXPECT_LE(agachado, 130);
    // Down for the whole countdown (counted from the last tick the shot was heard), then up again.
    int abajo = 0;
    while (abajo < 200 && compor->GetEstado() == ComporNino::AGACHADO) {
        Ticks(1);
        abajo++;
    }
    EXPECT_GE(abajo, 119);
    EXPECT_LE(abajo, 131 + 25) << "the shot is heard for a few ticks more";
    Ticks(2);
    EXPECT_EQ(compor->GetEstado(), ComporNino::VUELVE_A_MISIONERO) << Trazas();
}

TEST_F(NinoMundo, AChildThatSeesAPlayerUnitRunsToTheNearestSoldierAndReports) {
    Prepara("", Soldado("LEJANO", 600, 150) + " " + Soldado("CERCANO", 300, 100) + " " +
                    Jugador("INTRUSO", 300, 150));
    Ticks(1);
    CBicho* intruso = Bicho("INTRUSO");
    // What the child's sight holds is laid in just before its own step.
    for (int t = 0; t < 6 && compor->GetEstado() != ComporNino::BUSCA_SOLDADO; t++) {
        nino->GetVista()->AddVisto(intruso);
        compor->Tick();
    }
    ASSERT_EQ(compor->GetEstado(), ComporNino::BUSCA_SOLDADO) << Trazas();
    EXPECT_EQ(compor->m_soldado.Get(), Bicho("CERCANO"));
    EXPECT_EQ(compor->m_aviso.visto.Get(), intruso);
    for (int t = 0; t < 200 && compor->GetEstado() == ComporNino::BUSCA_SOLDADO; t++)
        Ticks(1);
    Ticks(2);
    EXPECT_EQ(compor->GetEstado(), ComporNino::OCIO);
    EXPECT_NE(Trazas().find("NINO: avisa a CERCANO"), std::string::npos) << Trazas();
    EXPECT_EQ(compor->m_soldado.Get(), nullptr) << "the report is forgotten once given";
}

TEST_F(NinoMundo, WithNoSoldierNearTheChildRunsHome) {
    Prepara("", Soldado("FUERA", 1300, 150) + " " + Jugador("INTRUSO", 300, 150));
    Ticks(1);
    for (int t = 0; t < 6 && compor->GetEstado() != ComporNino::CORRE_A_CASA; t++) {
        nino->GetVista()->AddVisto(Bicho("INTRUSO"));
        compor->Tick();
    }
    ASSERT_EQ(compor->GetEstado(), ComporNino::CORRE_A_CASA) << Trazas();
    EXPECT_TRUE(nino->GetFlags(11) & ComporNino::EST_INADVERTIDO);
    // Message 114 sends it home too and ends its following of the missionary.
    compor->m_datos.conMisionero = 1;
    nino->RecibeMensaje(114, nullptr);
    EXPECT_EQ(compor->GetEstado(), ComporNino::CORRE_A_CASA);
    EXPECT_EQ(compor->m_datos.conMisionero, 0);
    EXPECT_EQ(compor->m_datos.corriendo, 1);
}

// Wandering round itself on the road, the child walks a straight way to the circle's next point; kept in
// the road's zone, a point on the grass beyond ends its walk at the zone's edge and the circle turns
// to a fresh angle.
TEST_F(NinoMundo, WhileConfinedItsWanderingStopsAtTheZonesEdge) {
    Prepara("");
    Ticks(1);
    const int32_t camino = mundo.GetEscenario(0)->FindZona("camino");
    ASSERT_GE(camino, 0);
    const struct {
        bool encerrado;
        float x; // where the walk ends
        bool anguloNuevo;
    } casos[] = {{false, 330.0f, false}, {true, 300.0f, true}};
    for (const auto& c : casos) {
        compor->m_datos.estado = ComporNino::JUEGA_LEJOS;
        compor->m_datos.ocioso = 1;
        compor->m_datos.companero = 0;
        compor->m_datos.radioCirculo = 80.0f;
        compor->m_datos.sentidoCirculo = 0;
        compor->m_datos.cuentas[CDatosNino::C_JUEGO_LEJOS] = 150;
        compor->m_datos.zonaEncierro = camino;
        compor->m_datos.enZonaEncierro = c.encerrado ? 1 : 0;
        compor->m_anguloCirculo = 0;
        compor->m_pasoCirculo = 0x10000000;
        compor->Tick();
        EXPECT_NEAR(compor->m_destino[0], c.x, 1.0f) << c.encerrado;
        EXPECT_NEAR(compor->m_destino[1], 150.0f, 1.0f) << c.encerrado;
        EXPECT_EQ(compor->m_anguloCirculo != 0x10000000u, c.anguloNuevo) << c.encerrado;
        compor->GetGestor().Stop();
    }
}

// The child's first tick gives its missionary to its walking engine, and a game read back gives it again.
TEST_F(NinoMundo, ItsMissionaryWalksBesideItInItsEngine) {
    Carga(Nino(250, 150, ".MISIONERO MADRE .EMPIEZOCONMISIONERO 1") + " " + Soldado("MADRE", 270, 150));
    nino = Bicho("NINO");
    compor = dynamic_cast<ComporNino*>(nino->GetComportamiento());
    ASSERT_NE(compor, nullptr);
    auto* motor = dynamic_cast<MotorPeaton*>(nino->GetMotor());
    ASSERT_NE(motor, nullptr);
    EXPECT_EQ(motor->GetAcompanante(), nullptr);
    Ticks(1);
    EXPECT_EQ(motor->GetAcompanante(), Bicho("MADRE"));
    motor->SetAcompanante(nullptr);
    compor->Restaura();
    EXPECT_EQ(motor->GetAcompanante(), Bicho("MADRE"));
}

TEST_F(NinoMundo, SavedFormRoundTripsAndEveryCutFails) {
    Prepara(".MISIONERO MADRE .EMPIEZOCONMISIONERO 1 .COMPANEROJUEGO AMIGO", Soldado("MADRE", 270, 150));
    Ticks(30);
    CFlujoPrueba f;
    ASSERT_EQ(compor->Serialize(1, &f), 0);
    // A saved game brings each path tool back to its own slot: the child reads its own bytes back.
    for (size_t n = 0; n < f.Datos().size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(f.Datos().begin(), f.Datos().begin() + long(n)));
        EXPECT_NE(compor->Serialize(0, &corto), 0) << n;
    }
    CFlujoPrueba l(f.Datos());
    ASSERT_EQ(compor->Serialize(0, &l), 0)
        << Trazas().substr(Trazas().size() > 3000 ? Trazas().size() - 3000 : 0);
    EXPECT_EQ(l.Quedan(), 0u);
    CFlujoPrueba g;
    ASSERT_EQ(compor->Serialize(1, &g), 0);
    ASSERT_EQ(g.Datos().size(), f.Datos().size());
    for (size_t i = 0; i < f.Datos().size(); i++)
        ASSERT_EQ(g.Datos()[i], f.Datos()[i]) << "byte " << i << " of " << f.Datos().size();
    EXPECT_EQ(std::string(compor->m_datos.misionero), "MADRE");
    EXPECT_EQ(compor->m_misionero.Get(), Bicho("MADRE"));
    EXPECT_EQ(nino->GetDatosTipo(), &compor->m_datos);
    // The next ticks run on from the read state.
    Ticks(5);
}

namespace {
class NinoVelocidades : public NinoMundo {
protected:
    // The child's speeds by gait, whether it has a look of its own, and that sent home it runs there at
    // its run speed.
    void Comprueba(const char* claves, float andar, float correr, bool vista) {
        Prepara(claves);
        EXPECT_EQ(compor->GetVelocidad(CComportamiento::PASO_ANDAR), andar);
        EXPECT_EQ(compor->GetVelocidad(CComportamiento::PASO_CORRER), correr);
        EXPECT_EQ(compor->m_vista.IsActivo(), vista);
        const uint32_t f = nino->GetVista()->GetFlags() & ComporNino::FLAGS_VISTA_NINO;
        EXPECT_EQ(f == ComporNino::FLAGS_VISTA_NINO, vista);
        compor->RecibeMensaje(114, nullptr);
        Ticks(2);
        EXPECT_EQ(compor->GetEstado(), ComporNino::CORRE_A_CASA);
        EXPECT_EQ(static_cast<MotorRecto*>(nino->GetMotor())->velocidad, correr) << Trazas();
    }
};
} // namespace

TEST_F(NinoVelocidades, WithoutKeysItWalksAtTwoAndRunsAtFiveAndAHalfThroughItsEntitysCone) {
    Comprueba("", 2.0f, 5.5f, false);
}

TEST_F(NinoVelocidades, ItsKeysGiveItsSpeedsAndALookOfItsOwnThatIsSavedWithIt) {
    Comprueba(".VELANDAR 3 .VELCORRER 7 .VIGILADOR [ .LONG_NORMAL 500 ]", 3.0f, 7.0f, true);
    CFlujoPrueba f;
    ASSERT_EQ(compor->Serialize(1, &f), 0);
    for (size_t n = 0; n < f.Datos().size(); n += 5) {
        CFlujoPrueba corto(std::vector<uint8_t>(f.Datos().begin(), f.Datos().begin() + long(n)));
        EXPECT_NE(compor->Serialize(0, &corto), 0) << n;
    }
    CFlujoPrueba l(f.Datos());
    ASSERT_EQ(compor->Serialize(0, &l), 0);
    EXPECT_TRUE(compor->m_vista.IsActivo());
    CFlujoPrueba g;
    ASSERT_EQ(compor->Serialize(1, &g), 0);
    EXPECT_EQ(g.Datos(), f.Datos());
    Ticks(5);
}
