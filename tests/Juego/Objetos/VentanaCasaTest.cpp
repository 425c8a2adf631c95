// The demo house's window: its clone inside the room, the facade it stands on, the jump's landing,
// the lookers and the grenadiers' countdown, taking the pair out of use, and its saved form.
#include "../Intendencia/EntornoGuion.h"

#include "../FlujoPrueba.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/InformeCargaMapa.h"
#include "Juego/Objetos/Ventanas/ComporVentana.h"

#include <cmath>
#include <string>

namespace {

class VentanaCasa : public EntornoGuion {
protected:
    void SetUp() override {
        EntornoGuion::SetUp();
        ASSERT_TRUE(CargaDemo());
        ventana = Bicho("VENTANA_CASA");
        clon = Bicho("C_VENTANA_CASA");
        soldado = Bicho("SOLDADO_1");
        ASSERT_TRUE(ventana && clon && soldado);
        compor = dynamic_cast<ComporVentana*>(ventana->GetComportamiento());
        comporClon = dynamic_cast<ComporVentana*>(clon->GetComportamiento());
        ASSERT_TRUE(compor && comporClon);
    }
    std::vector<uint8_t> Graba(ComporVentana& c) {
        CFlujoPrueba f;
        EXPECT_EQ(c.Serialize(1, &f), 0);
        return f.Datos();
    }
    CBicho* ventana = nullptr;
    CBicho* clon = nullptr;
    CBicho* soldado = nullptr;
    ComporVentana* compor = nullptr;
    ComporVentana* comporClon = nullptr;
};

} // namespace

TEST_F(VentanaCasa, TheWindowBuildsItsCloneStandsOnFacadeOneAndFindsTheLandingInTheRoom) {
    const CInfoVentana& v = compor->GetInfo();
    const CInfoVentana& c = comporClon->GetInfo();
    EXPECT_EQ(GetInfoVentana(ventana), &v);
    EXPECT_EQ(ventana->GetTipoObjeto(), TPB_VENTANA);
    EXPECT_EQ(v.contraparte, clon);
    EXPECT_EQ(c.contraparte, ventana);
    EXPECT_EQ(v.autorada, 1);
    EXPECT_EQ(c.autorada, 0);
    EXPECT_EQ(v.flags, VENTANA_MIRA | VENTANA_PASA | VENTANA_SALTA | VENTANA_ATERRIZAJE);
    EXPECT_EQ(c.flags, VENTANA_MIRA) << "the clone may be looked through only";
    // The clone stands where the window leads, at the window's angle.
    EXPECT_FLOAT_EQ(clon->GetPosicion()[1], 215.0f);
    EXPECT_EQ(clon->GetAngulo(), 0x40000000u);
    EXPECT_EQ(c.posicion.pos[1], ventana->GetPosicion()[1]);
    // Both learn facade 1; the facade points lie 12 units out of the wall below the frame's middle.
    EXPECT_EQ(v.idFachada, 1);
    EXPECT_EQ(c.idFachada, 1);
    ASSERT_NE(v.fachada, nullptr);
    EXPECT_EQ(v.fachada->numero, 1);
    EXPECT_NEAR(v.puntoFachada[0], 280.0f, 1e-3);
    EXPECT_NEAR(std::fabs(v.puntoFachada[1] - 205.0f), 12.0f, 1e-3);
    EXPECT_NEAR(v.puntoFachada[2], 35.0f - 29.9f, 1e-3) << "the frame ends lie at its foot";
    // The landing: 38.5 units beyond "POS" into the room, moved 0.2 toward its sector's centre.
    ASSERT_NE(v.aterrizaje.sector, nullptr);
    EXPECT_TRUE(v.aterrizaje.sector->HasFlags(FlagSector::TRANSITABLE));
    EXPECT_NEAR(v.aterrizaje.pos[1], 253.5f, 0.3f);
    EXPECT_FLOAT_EQ(v.aterrizaje.pos[2], 0.0f);
    // The interface part the player's tests read follows the record.
    EXPECT_EQ(v.clon, clon);
    EXPECT_EQ(v.escenarioDestino, clon->GetEscenario());
    EXPECT_EQ(GetDatosVentana(ventana), static_cast<const CDatosVentanaMapa*>(&v));
    EXPECT_EQ(ventana->GetFlags(ComporVentana::PALABRA_OBJETO),
              ComporVentana::OBJ_PASO | ComporVentana::OBJ_MIRA | ComporVentana::OBJ_SALTA);
    EXPECT_TRUE(ventana->GetFlags(ComporVentana::PALABRA_MUNDO) & ComporVentana::MUNDO_VENTANA);
    EXPECT_EQ(Cuenta("Ventana VENTANA_CASA: clon C_VENTANA_CASA creado"), 1);
}

// The landing 38.5 units in is taken unless its floor lies more than 50 below the window: then the
// jump reaches on to 53.5 units.
TEST_F(VentanaCasa, ALandingFarBelowTheWindowIsTriedAgainFurtherOn) {
    CInfoVentana& v = const_cast<CInfoVentana&>(compor->GetInfo());
    const float alto = v.posicion.pos[2];
    struct Caso {
        float z;
        float y;
    };
    for (const Caso& c : {Caso{0.0f, 253.5f}, Caso{49.9f, 253.5f}, Caso{50.1f, 268.5f}, Caso{120.0f, 268.5f}}) {
        v.posicion.pos[2] = c.z;
        ASSERT_TRUE(compor->CalculaSalto()) << c.z;
        ASSERT_NE(v.aterrizaje.sector, nullptr) << c.z;
        EXPECT_NEAR(v.aterrizaje.pos[1], c.y, 0.3f) << c.z;
        EXPECT_FLOAT_EQ(v.aterrizaje.pos[2], 0.0f) << c.z;
    }
    v.posicion.pos[2] = alto;
}

TEST_F(VentanaCasa, ALookerStaysWhileSeenAndTheWindowLeavesTheListsOnceLookersAndGrenadiersAreGone) {
    auto enListas = [&] { return (ventana->m_categoriasMundo & CMundo::CAT_EJEC) != 0; };
    // The same unit every tick keeps one entry.
    for (int i = 0; i < 60; i++) {
        ventana->RecibeMensajeComportamiento(MSG_VENTANA_MIRAR, soldado);
        compor->Tick();
    }
    EXPECT_EQ(compor->GetNumMirones(), 1);
    EXPECT_TRUE(compor->IsEnListas());
    // Interesting for grenadiers, then not, before the countdown ends: the looker still holds it.
    ventana->RecibeMensajeComportamiento(MSG_VENTANA_INTERESANTE, nullptr);
    EXPECT_TRUE(ventana->GetFlags(ComporVentana::PALABRA_OCUPADA) & ComporVentana::MUNDO_GRANADEROS);
    // The demo's global parameters keep a window interesting for 500 ticks.
    const int32_t ticks = compor->GetCuentaGranaderos();
    EXPECT_EQ(ticks, 500);
    ventana->RecibeMensajeComportamiento(MSG_VENTANA_NO_INTERESANTE, nullptr);
    EXPECT_FALSE(ventana->GetFlags(ComporVentana::PALABRA_OCUPADA) & ComporVentana::MUNDO_GRANADEROS);
    EXPECT_TRUE(compor->IsSalidaPendiente());
    compor->Tick();
    EXPECT_TRUE(compor->IsEnListas()) << "the looker keeps it";
    // 50 ticks unseen: the looker goes, and so does the window from the lists.
    for (int i = 0; i < 50; i++)
        compor->Tick();
    EXPECT_EQ(compor->GetNumMirones(), 0);
    EXPECT_FALSE(compor->IsEnListas());
    EXPECT_FALSE(enListas());
    // Alone, the grenadiers' interest keeps the window in the lists until the countdown runs out.
    ventana->RecibeMensajeComportamiento(MSG_VENTANA_INTERESANTE, nullptr);
    EXPECT_TRUE(enListas());
    for (int i = 0; i < ticks - 1; i++)
        compor->Tick();
    EXPECT_TRUE(compor->IsEnListas());
    compor->Tick();
    compor->Tick();
    EXPECT_FALSE(compor->IsEnListas());
    EXPECT_FALSE(ventana->GetFlags(ComporVentana::PALABRA_OCUPADA) & ComporVentana::MUNDO_GRANADEROS);
}

TEST_F(VentanaCasa, APairInUseCannotBeTakenOutOfUseAndTheServicesAnswerByTheirFields) {
    CInfoVentana& v = compor->GetInfo();
    CInfoVentana& c = comporClon->GetInfo();
    EXPECT_FALSE(v.IsDisabled());
    v.Disable();
    EXPECT_TRUE(v.IsDisabled());
    EXPECT_EQ(c.fueraDeUso, 1);
    EXPECT_FALSE(ventana->m_categoriasMundo & CMundo::CAT_SELE);
    EXPECT_FALSE(clon->m_categoriasMundo & CMundo::CAT_SELE);
    EXPECT_TRUE(IsVentanaOcupada(&v));
    v.Enable();
    EXPECT_FALSE(v.IsDisabled());
    EXPECT_TRUE(clon->m_categoriasMundo & CMundo::CAT_SELE);
    // One window in use: the pair reports itself disabled and cannot be taken out of use; 78 frees both.
    c.enUso = 1;
    EXPECT_TRUE(v.IsDisabled());
    v.Disable();
    EXPECT_EQ(v.fueraDeUso, 0);
    ventana->RecibeMensajeComportamiento(MSG_VENTANA_LIBERA, nullptr);
    EXPECT_EQ(c.enUso, 0);
    EXPECT_FALSE(v.IsDisabled());

    EXPECT_EQ(v.GetTipoAcceso(), 1);
    // The hook from the clone: within 314 units of height of the window only, and never without it.
    c.ganchoPermitido = 1;
    c.origenGancho.sector = v.aterrizaje.sector;
    const float z = clon->GetPosicion()[2];
    struct Caso {
        float dz;
        bool puede;
    };
    for (const Caso& k : {Caso{0, true}, Caso{313.9f, true}, Caso{314, false}, Caso{-314, false}}) {
        c.origenGancho.pos[2] = z + k.dz;
        EXPECT_EQ(c.PuedeColgarGanchoDesde(), k.puede) << k.dz;
    }
    c.origenGancho.pos[2] = z;
    c.propia = nullptr;
    EXPECT_FALSE(c.PuedeColgarGanchoDesde());
    EXPECT_TRUE(c.PuedeColgarGancho());
    c.propia = clon;
}

TEST_F(VentanaCasa, TheSavedFormReadsBackToTheSameBytesAndEveryCutOrBadValueFails) {
    ventana->RecibeMensajeComportamiento(MSG_VENTANA_MIRAR, soldado);
    ventana->RecibeMensajeComportamiento(MSG_VENTANA_INTERESANTE, nullptr);
    compor->Tick();
    for (ComporVentana* c : {compor, comporClon}) {
        const std::vector<uint8_t> datos = Graba(*c);
        ComporVentana leida;
        CFlujoPrueba lectura(datos);
        ASSERT_EQ(leida.Serialize(0, &lectura), 0);
        EXPECT_EQ(lectura.Quedan(), 0u);
        EXPECT_EQ(Graba(leida), datos);
        EXPECT_EQ(leida.GetInfo().contraparte, c->GetInfo().contraparte);
        EXPECT_EQ(leida.GetNumMirones(), c->GetNumMirones());
        for (size_t n = 0; n < datos.size(); ++n) {
            ComporVentana corta;
            CFlujoPrueba f(std::vector<uint8_t>(datos.begin(), datos.begin() + long(n)));
            EXPECT_NE(corta.Serialize(0, &f), 0) << n;
            EXPECT_FALSE(corta.IsCargado()) << n;
        }
    }
    // A countdown beyond its start value and a height level out of 0..3 are refused.
    const std::vector<uint8_t> datos = Graba(*compor);
    const size_t bloque = 1 + 32; // the loaded flag, the entity's name; the countdown lies 152 bytes on
    struct Caso {
        size_t desplazamiento;
        uint8_t valor;
    };
    for (const Caso& k : {Caso{bloque + 152 + 3, 0x7F}, Caso{bloque + 152, 0xFF}}) {
        std::vector<uint8_t> mala = datos;
        mala[k.desplazamiento] = k.valor;
        ComporVentana rota;
        CFlujoPrueba f(mala);
        EXPECT_NE(rota.Serialize(0, &f), 0) << k.desplazamiento;
    }
}

TEST(VentanaDistancia, TheSignedDistanceToTheFrameFollowsTheSideAndTheNearestEnd) {
    const float a[3] = {0, 0, 0}, b[3] = {10, 0, 0};
    struct Caso {
        float x, y, d;
    };
    for (const Caso& k : {Caso{5, 3, 3}, Caso{5, -3, -3}, Caso{5, 0, 0}, Caso{-3, 4, 5}, Caso{13, -4, -5}}) {
        const float p[3] = {k.x, k.y, 0};
        EXPECT_FLOAT_EQ(ComporVentana::DistanciaSegmento(p, a, b), k.d) << k.x << "," << k.y;
    }
    const float p[3] = {3, 4, 0};
    EXPECT_FLOAT_EQ(ComporVentana::DistanciaSegmento(p, a, a), 5.0f) << "a frame of no length";
}

namespace {
class CargaObjetosMapa : public EntornoGuion {};
} // namespace

TEST_F(CargaObjetosMapa, BadFacadesAndCablesAreReportedOnceAndCountedInTheLoadReport) {
    ASSERT_TRUE(CargaDemo());
    EXPECT_EQ(GetInformeCargaMapa().fachadasDescartadas, 0);
    EXPECT_EQ(GetInformeCargaMapa().cablesInvalidos, 0);
    mision.Free();
    // The demo with a facade of no scenario and a cable of one node added to its lists.
    std::string t = Demo();
    const size_t f = t.find(".FACHADAS (");
    const size_t c = t.find(".CABLES (");
    ASSERT_TRUE(f != std::string::npos && c != std::string::npos);
    t.insert(f + 11, " [ .ID 9 .BASE [ ] ] ");
    t.insert(c + 9, " [ .ESC EXTERIOR .TOKEN CABLE_ROTO .NODOS ( [ .POS ( 10 10 0 ) .ALTURA 20 ] ) ] ");
    Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", t);
    trazas.clear();
    mision.Init();
    ASSERT_EQ(mision.LoadMIS(7, true), 0);
    EXPECT_EQ(GetInformeCargaMapa().fachadasDescartadas, 1);
    EXPECT_EQ(GetInformeCargaMapa().cablesInvalidos, 1);
    EXPECT_EQ(Cuenta("Fachada 9"), 1);
    EXPECT_EQ(Cuenta("CABLE_ROTO"), 1);
    EXPECT_NE(Bicho("VENTANA_CASA"), nullptr) << "the rest of the mission loads";
}
