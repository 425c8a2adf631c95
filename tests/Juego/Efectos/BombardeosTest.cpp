// Bombardments: the section's checks, the pass timing, the whistle and the bomb, targets that avoid the
// units and come from the manager's own generator, and the saved records.
#include "../FlujoPrueba.h"
#include "../Mundo/EntornoMundo.h"

#include "Juego/Destrozos/CGestoresDestrozos.h"

#include <gtest/gtest.h>

namespace {

class Bombardeos : public EntornoMundo {
protected:
    int32_t Carga(const std::string& seccion) {
        const std::string mision = "[ .BICHOS ( " + Unidad("GUARDIA", "ALEMAN", 250, 250, "CHOC") + " ) " +
                                   seccion + " ]";
        const int32_t r = mundo.LoadMundo(Doc(mision), MundoBase(), CARPETA);
        if (r == 0) SetMundo(&mundo);
        return r;
    }
    void TearDown() override {
        SetMundo(nullptr);
        mundo.Free();
        EntornoMundo::TearDown();
    }
    CGestorBombardeos& Gestor() { return *mundo.GetDestrozos()->bombardeos; }
    int Trazas(const char* texto) const {
        int n = 0;
        for (const std::string& t : trazas)
            n += t.find(texto) != std::string::npos;
        return n;
    }
    CMundo mundo;
};

// One bombardment on the exterior with a point where the guard stands and one free point.
const char* const kSeccion = R"(
    .GESTOR_BOMBARDEOS (
      [ .ESCENARIO EXTERIOR .EVENTO_INICIO_BOMBARDEO "BOMBAS" .TIEMPO_MINIMO_EXPLOSION 40
        .TIEMPO_MAXIMO_EXPLOSION 40 .PORCENTAJE_SE_VEN_SOMBRAS 0
        .PUNTOS_EXPLOSIONES ( ( 250 250 0 ) ( 120 300 0 ) ) ] ))";

} // namespace

TEST_F(Bombardeos, BadSectionsFailTheLoad) {
    const char* const malas[] = {
        ".GESTOR_BOMBARDEOS ( [ .ESCENARIO EXTERIOR .EVENTO_INICIO_BOMBARDEO \"BOMB\" ] )",
        ".GESTOR_BOMBARDEOS ( [ .ESCENARIO NOEXISTE .PUNTOS_EXPLOSIONES ( ( 1 2 3 ) ) ] )",
        ".GESTOR_BOMBARDEOS ( [ .ESCENARIO EXTERIOR .PUNTOS_EXPLOSIONES ( ( 1 2 ) ) ] )",
        ".GESTOR_BOMBARDEOS ( [ .ESCENARIO EXTERIOR .TIEMPO_MINIMO_EXPLOSION 50 .TIEMPO_MAXIMO_EXPLOSION 10 "
        ".PUNTOS_EXPLOSIONES ( ( 1 2 3 ) ) ] )",
    };
    for (const char* m : malas) {
        EXPECT_NE(Carga(m), 0) << m;
        mundo.Free();
    }
    ASSERT_EQ(Carga(""), 0);
    EXPECT_EQ(mundo.GetDestrozos()->bombardeos, nullptr) << "no section, no manager";
}

// Nothing happens before the event (a destruction script of its code is not it); with equal times the pass waits exactly 40 ticks, the hidden shadow
// still crosses the target, the whistle sounds and 25 ticks later the bomb falls on the free point.
TEST_F(Bombardeos, APassWhistlesThenBombsTheFreePoint) {
    ASSERT_EQ(Carga(kSeccion), 0);
    CGestorBombardeos& g = Gestor();
    ASSERT_EQ(g.GetBombardeos().size(), 1u);
    const CGestorBombardeos::CBombardeo& b = g.GetBombardeos()[0];
    EXPECT_EQ(b.evento, 0x424F4D42u) << "four characters, the first on top";
    for (int i = 0; i < 100; ++i)
        g.Tick(mundo);
    EXPECT_EQ(b.activo, 0);
    mundo.ActivaScriptDestruccion(0x424F4D42u);
    EXPECT_EQ(b.activo, 0) << "a destruction script's code is not a mission event";
    g.Activa(0x424F4D42u, mundo);
    ASSERT_EQ(b.activo, 1);
    EXPECT_EQ(b.cuentaPasada, 40);
    EXPECT_EQ(b.objetivo[0], 120.0f) << "the guard's point is never the target";
    EXPECT_EQ(b.objetivo[1], 300.0f);
    for (int i = 0; i < 39; ++i)
        g.Tick(mundo);
    EXPECT_EQ(b.volando, 0);
    g.Tick(mundo);
    EXPECT_EQ(b.volando, 1);
    EXPECT_EQ(b.sombraVisible, 0) << "a percentage of 0 never shows the shadow";
    int ticks = 0;
    while (!b.explotado && ticks < 200) {
        g.Tick(mundo);
        ++ticks;
    }
    EXPECT_EQ(b.explotado, 1);
    EXPECT_EQ(Trazas("Bombardeo: bomba en (120, 300, 0)"), 1);
    EXPECT_EQ(Trazas("Explosion visible"), 1);
    // The pass ends once its frames are flown and the bomb is down; the next one starts.
    for (int i = 0; i < 40 && b.volando; ++i)
        g.Tick(mundo);
    EXPECT_EQ(b.volando, 0);
    EXPECT_EQ(b.cuentaPasada, 40);
}

// A running bombardment reads back byte for byte and goes on alike; every cut short record fails.
TEST_F(Bombardeos, SavedRecordsRoundTripAndShortOnesFail) {
    ASSERT_EQ(Carga(kSeccion), 0);
    Gestor().Activa(0x424F4D42u, mundo);
    for (int i = 0; i < 52; ++i)
        Gestor().Tick(mundo);
    CDestrozosMundo& d = *mundo.GetDestrozos();
    CFlujoPrueba escrito;
    ASSERT_EQ(d.SerializeBombardeos(1, &escrito), 0);
    CDestrozosMundo leido;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(leido.SerializeBombardeos(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    ASSERT_NE(leido.bombardeos, nullptr);
    for (int i = 0; i < 200; ++i) {
        d.bombardeos->Tick(mundo);
        leido.bombardeos->Tick(mundo);
    }
    CFlujoPrueba a, b;
    ASSERT_EQ(d.SerializeBombardeos(1, &a), 0);
    ASSERT_EQ(leido.SerializeBombardeos(1, &b), 0);
    EXPECT_EQ(a.Datos(), b.Datos());
    for (size_t n = 0; n < escrito.Datos().size(); ++n) {
        CDestrozosMundo h;
        CFlujoPrueba f(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        EXPECT_NE(h.SerializeBombardeos(0, &f), 0) << n;
        EXPECT_EQ(h.bombardeos, nullptr) << n;
    }
    // A mission without bombardments saves one empty presence word.
    CDestrozosMundo vacio;
    CFlujoPrueba nada;
    ASSERT_EQ(vacio.SerializeBombardeos(1, &nada), 0);
    EXPECT_EQ(nada.Datos(), std::vector<uint8_t>(4, 0));
}
