// The village soldier's rope of knotted sheets: with its tool in his hands in the house's upper room, the
// game saved then reloads byte for byte with the tool still his and goes on alike; ordered out of the
// ladder window, he lets the sheets down to the street, and the game saved with them hanging reloads and
// goes on alike too. A saved game cut short never loads.
#include "../EntornoMisionDemo.h"
#include "../DiferenciaPartida.h"

#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <filesystem>
#include <fstream>

// HerramientaUnidad.cpp.
int32_t HerramientaUnidad(CMision& mision, CBicho* bicho, int32_t slot);

namespace {

class EscalaSabanas : public EntornoMisionDemo {
protected:
    EscalaSabanas() : EntornoMisionDemo("PUEBLO.MIS", "PUEBLO") {}
    void SetUp() override {
        EntornoMisionDemo::SetUp();
        ASSERT_EQ(RegisterHerramientasInterfaz(), 0);
    }
    void TearDown() override {
        EntornoMisionDemo::TearDown();
        FreeHerramientasInterfaz();
    }
    CBicho* Bicho(const char* n) { return GetMundo()->FindBicho(n); }
    int32_t Herramienta(int32_t slot = 0) { return HerramientaUnidad(*mision, Bicho("SOLDADO_1"), slot); }
    template <class F> bool Hasta(int max, F hecho) {
        for (int i = 0; i < max; i++) {
            if (hecho()) return true;
            mision->Tick(true);
        }
        return hecho();
    }
    bool Con(const char* texto) const {
        for (const std::string& l : trazas)
            if (l.find(texto) != std::string::npos) return true;
        return false;
    }
    // The soldier in the upper room, by the ladder window.
    void EnLaHabitacion() {
        CBicho* s = Bicho("SOLDADO_1");
        ASSERT_TRUE(s && Bicho("ESCALA_SABANAS_1") && Bicho("VENTANA_ESCALA"));
        ASSERT_EQ(Bicho("ESCALA_SABANAS_1")->GetPortador(), s) << "the sheets are in his kit";
        const float p[3] = {176.0f, 30.0f, 0.0f};
        const int32_t casa = GetMundo()->GetNumEscenario("CASA");
        s->SetPosicionYSector(casa, p, GetMundo()->GetSectorBajo(casa, p));
        ASSERT_NE(s->GetSector(), nullptr);
        mision->Tick(true);
    }
    // Ordered out of the ladder window, he lets the sheets down there.
    void CuelgaSabanas() {
        COrdenBicho o;
        o.Verbo = V_SACA_ESCALA_SABANA_POR_VENTANA;
        o.SetRef(0, Bicho("VENTANA_ESCALA"));
        ASSERT_EQ(mision->AddOrden(Bicho("SOLDADO_1"), o), 0);
        ASSERT_TRUE(Hasta(900, [&] { return Con("Escala ESCALA_SABANAS_1: desplegada"); }));
    }
    // Saved now: a new mission loads the file, saves the same bytes and plays the next 200 ticks as the
    // saved one did; the file cut short does not load.
    void CompruebaGuardado() {
        ASSERT_EQ(mision->SavePartida("QS.SAV"), 0);
        const std::vector<uint8_t> fichero = Lee("QS.SAV");
        const std::vector<uint64_t> hashes = Hashes(200);
        ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0);
        ASSERT_EQ(mision->SavePartida("QS2.SAV"), 0);
        EXPECT_EQ(DondeDifieren(fichero, Lee("QS2.SAV")), "");
        EXPECT_EQ(Hashes(200), hashes);
        for (size_t corte : {fichero.size() - 1, fichero.size() * 3 / 4, fichero.size() / 2, size_t(16)}) {
            std::ofstream(std::filesystem::path(carpeta) / "CORTO.SAV", std::ios::binary)
                .write(reinterpret_cast<const char*>(fichero.data()), long(corte));
            EXPECT_NE(Nueva().LoadPartida("CORTO.SAV"), 0) << corte;
        }
        ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0);
    }
};

TEST_F(EscalaSabanas, SavedWithItsToolActiveAndWithTheSheetsHangingTheGameGoesOnAlike) {
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    EnLaHabitacion();
    ASSERT_EQ(Herramienta(HERRAMIENTA_ESCALA_SABANAS), HERRAMIENTA_ESCALA_SABANAS);
    CompruebaGuardado();
    EXPECT_EQ(Herramienta(), HERRAMIENTA_ESCALA_SABANAS) << "the loaded game's tool";

    CuelgaSabanas();
    CBicho* sabanas = Bicho("ESCALA_SABANAS_1");
    EXPECT_TRUE(Con("AUSoltarEscalaEnrollable: SOLDADO_1 suelta ESCALA_SABANAS_1"));
    EXPECT_EQ(sabanas->GetPortador(), nullptr);
    ASSERT_NE(GetInfoEscala(sabanas), nullptr);
    EXPECT_TRUE(GetInfoEscala(sabanas)->colocada);
    EXPECT_TRUE(GetInfoEscala(sabanas)->llegaSuelo) << "five sheets reach the street";
    EXPECT_FLOAT_EQ(GetInfoEscala(sabanas)->extremoInferior, GetInfoEscala(sabanas)->puntoInferior[2]);
    EXPECT_EQ(GetInfoVentana(Bicho("VENTANA_ESCALA"))->escala, sabanas) << "the window offers the sheets";
    Hasta(30, [] { return false; });
    CompruebaGuardado();
    sabanas = Bicho("ESCALA_SABANAS_1");
    EXPECT_TRUE(GetInfoEscala(sabanas)->colocada);
    EXPECT_EQ(GetInfoVentana(Bicho("VENTANA_ESCALA"))->escala, sabanas);
}

// A single sheet hangs short of the street: its lower end is where the sheet ends, and a climber going down
// stops there.
TEST_F(EscalaSabanas, TooFewSheetsHangShortOfTheFloor) {
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    EnLaHabitacion();
    CInfoEscala* info = GetInfoEscala(Bicho("ESCALA_SABANAS_1"));
    ASSERT_NE(info, nullptr);
    info->numSabanas = 1;
    CuelgaSabanas();
    EXPECT_FALSE(info->llegaSuelo);
    EXPECT_FLOAT_EQ(info->extremoInferior, info->cabeza[2] - info->longitudSabana);
    EXPECT_GT(info->extremoInferior, info->puntoInferior[2]);
}

} // namespace
