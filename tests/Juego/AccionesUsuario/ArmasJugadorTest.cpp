// A game saved with each of the first mission soldiers' other weapons as his tool, while its order is under
// way (the machine gun, the short rifle, the submachine gun and the spy's bazooka firing at a point, the
// molotov and the spy's gas bomb thrown, the knife thrown at the corporal), loads to the same bytes with the same tool and plays the next 200 ticks to
// the same worlds; no cut of such a save loads.
#include "EntornoManos.h"

#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class ArmasJugador : public EntornoManos {
protected:
    void SetUp() override {
        EntornoManos::SetUp();
        // The game's interface parts, which a saved game carries, with the tools and items its
        // controllers take.
        ASSERT_EQ(RegisterHerramientasInterfaz(), 0);
        ASSERT_EQ(RegisterItemsSimples(), 0);
        mision.SetFabrica(GetFabricaPartesInterfaz());
        ASSERT_TRUE(CargaVariante());
        Tick(2);
    }
    void TearDown() override {
        EntornoManos::TearDown();
        FreeHerramientasInterfaz();
    }
    CControladorMochila* Control(const char* unidad) {
        auto* interfaz = dynamic_cast<CSupraInterfaz*>(mision.GetInterfaz());
        return interfaz ? interfaz->FindControlador(Bicho(unidad)) : nullptr;
    }
};

} // namespace

TEST_F(ArmasJugador, AGameSavedWithEachWeaponsToolActiveAndItsOrderUnderWayComesBackAlike) {
    const struct {
        int32_t item, slot, verbo;
        bool aBicho;
        const char* unidad = "SOLDADO_1";
    } casos[] = {
        {2, 6, V_DISPARA_METRALLETA_A_POSICION, false},
        {3, 7, V_DISPARA_RIFLECORTO_A_POSICION, false},
        {4, 8, V_DISPARA_SUBFUSIL_A_POSICION, false},
        {58, 54, V_LANZA_MOLOTOV, false},
        {6, 76, V_LANZA_CUCHILLO_A_BICHO, true},
        // The spy's bazooka and gas bomb.
        {46, 44, V_DISPARA_BAZOOKA_A_POSICION, false, "SOLDADO_2"},
        {137, 80, V_LANZA_BOMBA_GAS, false, "SOLDADO_2"},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.slot);
        // Each from the mission's start, well within its time.
        if (&k != casos) {
            mision.Free();
            mision.SetFabrica(GetFabricaPartesInterfaz());
            ASSERT_TRUE(CargaVariante());
            Tick(2);
        }
        CControladorMochila* control = Control(k.unidad);
        ASSERT_NE(control, nullptr);
        // The weapon's button takes the tool (drawing a firearm), which stays while its button stands.
        control->PulsaItem(k.item);
        ASSERT_EQ(control->GetSlotHerramienta(), k.slot);
        Tick(40);
        ASSERT_EQ(control->GetSlotHerramienta(), k.slot) << Trazas();
        COrdenBicho orden;
        orden.Verbo = k.verbo;
        if (k.aBicho) {
            orden.SetRef(0, Bicho("CENTINELA_2"));
        } else {
            orden.SetPunto(0, {150.0f, 80.0f, 0.0f});
            orden.SetRef(3, soldado->GetSector());
        }
        ASSERT_EQ(mision.AddOrden(Bicho(k.unidad), orden), 0);
        Tick(3);
        // Saved with the tool still his (the saved interface carries it) and the order under way.
        ASSERT_EQ(control->GetSlotHerramienta(), k.slot);
        ASSERT_NO_FATAL_FAILURE(CompruebaRecargaIgual()) << Trazas();
    }
    // The gas bomb thrown lies where it landed, in the game played on and in the one loaded.
    ASSERT_TRUE(TickHasta([&] { return Bicho("BOMBA_GAS_1")->GetPortador() == nullptr; }, 200)) << Trazas();
    EXPECT_NEAR(Bicho("BOMBA_GAS_1")->GetPosicion()[0], 150.0f, 1.0f);
    EXPECT_NEAR(Bicho("BOMBA_GAS_1")->GetPosicion()[1], 80.0f, 1.0f);
    EXPECT_EQ(Cuenta("BOMBA_GAS_1: la bomba de gas cae en (150.0, 80.0"), 2) << Trazas();
    // The last of them, cut anywhere, does not load.
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    std::ifstream f(std::filesystem::path(carpeta) / "QS.SAV", std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(f), {}};
    for (size_t corte : {bytes.size() - 1, bytes.size() / 2, size_t(40)}) {
        std::ofstream(std::filesystem::path(carpeta) / "CORTO.SAV", std::ios::binary).write(bytes.data(), long(corte));
        mision.Free();
        mision.SetFabrica(GetFabricaPartesInterfaz());
        mision.Init();
        EXPECT_NE(mision.LoadPartida("CORTO.SAV"), 0) << corte;
    }
}
