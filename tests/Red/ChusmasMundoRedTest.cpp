// A network game's world: start slots drawn alike on every machine, crowd units built from their
// macros with names by player, and a player's units locked in the interface.
#include "../Juego/Intendencia/EntornoGuion.h"

#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ChusmasRedMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Unidad/MarcosUnidad.h"
#include "Red/CPropietariosRed.h"
#include "utils/Etiquetas/CMacros.h"

#include <algorithm>
#include <array>

namespace {

class ChusmasMundoRed : public EntornoGuion {
protected:
    void SetUp() override {
        EntornoGuion::SetUp();
        ASSERT_TRUE(CargaDemo());
        // The mission's macros live only for its load: the crowd units here are built with a set of
        // their own.
        macros.Init();
        GetRedMundo().datos.macros = &macros;
        // Two crowd types of the pack's kind: the unit type's macro takes the name, side, angle and place.
        for (const char* tipo : {"CHUSMAPISTOLERO", "CHUSMABAZOKERO"})
            Escribe(std::string("DATA/MACROS/") + tipo + ".MAC",
                    "P Token\nP Bando\nP Angulo\nP PosMundo\n"
                    "---[ .TOKEN $Token .POS $PosMundo .BANDO $Bando .ANGULO $Angulo .VIDA 100 ]");
    }
    void TearDown() override {
        GetRedMundo().datos.macros = nullptr;
        GetPropietariosRed().Reset();
        EntornoGuion::TearDown();
    }
    std::array<int32_t, 4> Salidas(const char* semilla, int32_t n) {
        GetRedMundo().aleatorio.Set(semilla);
        SorteaSalidasRed(n);
        std::array<int32_t, 4> s{};
        for (int32_t i = 0; i < 4; ++i)
            s[size_t(i)] = GetRedMundo().salidas[i];
        return s;
    }
    CBibliotecaMacros macros;
};

} // namespace

TEST_F(ChusmasMundoRed, StartSlotsAreAPermutationOfThePlayersDrawnAlikeFromTheSameSeed) {
    const std::array<int32_t, 4> cuatro = Salidas("ABCDEFGHIJKLMNOPQRS", 4);
    std::array<int32_t, 4> orden = cuatro;
    std::sort(orden.begin(), orden.end());
    EXPECT_EQ(orden, (std::array<int32_t, 4>{0, 1, 2, 3}));
    EXPECT_EQ(Salidas("ABCDEFGHIJKLMNOPQRS", 4), cuatro);
    // With two players only the first two slots are given.
    const std::array<int32_t, 4> dos = Salidas("ZYXWVUTSRQPONMLKJIH", 2);
    EXPECT_EQ(dos[0] + dos[1], 1);
    EXPECT_EQ(dos[2], -1);
    EXPECT_EQ(dos[3], -1);
}

TEST_F(ChusmasMundoRed, CrowdUnitsAreNamedByPlayerAndBuiltFromTheirTypesMacro) {
    CMundo* mundo = GetMundo();
    ASSERT_EQ(CreateBichoMultijugador(mundo, 0, "CHUSMAPISTOLERO", 50, 50, 0, "EXTERIOR", 90, 0), 0);
    ASSERT_EQ(CreateBichoMultijugador(mundo, 1, "CHUSMABAZOKERO", 60, 50, 0, "EXTERIOR", 0, 1), 0);
    ASSERT_EQ(CreateBichoMultijugador(mundo, 0, "CHUSMAPISTOLERO", 50, 60, 0, "EXTERIOR", 0, 0), 0);
    const CBicho* a = mundo->FindBicho("13MPJUG001300000");
    ASSERT_NE(a, nullptr);
    EXPECT_NE(mundo->FindBicho("13MPJUG011300000"), nullptr);
    EXPECT_NE(mundo->FindBicho("13MPJUG001300001"), nullptr);
    EXPECT_EQ(a->GetBando(), 0);
    EXPECT_EQ(mundo->FindBicho("13MPJUG011300000")->GetBando(), 1);
    EXPECT_EQ(LeeNumeroJugadorRed(a->GetNombre()), 0);
    // A type without a macro builds nothing.
    EXPECT_NE(CreateBichoMultijugador(mundo, 2, "NOEXISTE", 50, 50, 0, "EXTERIOR", 0, 2), 0);
    EXPECT_NE(CreateBichoMultijugador(mundo, 2, "", 50, 50, 0, "EXTERIOR", 0, 2), 0);
    EXPECT_EQ(mundo->FindBicho("13MPJUG021300000"), nullptr);
}

TEST_F(ChusmasMundoRed, APlayersUnitsAreLockedAndUnlockedTogether) {
    CMundo* mundo = GetMundo();
    ASSERT_GE(mundo->GetNumManejables(), 2);
    CPropietariosRed& p = GetPropietariosRed();
    p.AllocPropietarios(mundo->GetNumManejables());
    for (int32_t i = 0; i < mundo->GetNumManejables(); ++i)
        p.SetPropietarioPorIndice(i, i == 0 ? 0x10 : 0x11);
    EXPECT_EQ(BloqueaUnidadesJugador(0x10), 1);
    EXPECT_TRUE(p.IsBichoBloqueado(mundo->GetManejable(0)));
    EXPECT_FALSE(p.IsBichoBloqueado(mundo->GetManejable(1)));
    EXPECT_EQ(BloqueaUnidadesJugador(0x12), 0);
    EXPECT_EQ(DesbloqueaUnidadesJugador(0x10), 1);
    EXPECT_FALSE(p.IsBichoBloqueado(mundo->GetManejable(0)));
}
