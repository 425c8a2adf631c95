// Bombardments: the section's checks, the pass timing, the whistle and the bomb, targets that avoid the
// units and come from the manager's own generator, the aircraft shadow, the view's shake and the saved
// records.
#include "../FlujoPrueba.h"
#include "../Mundo/EntornoMundo.h"

#include "../Manejables/VistaEspia.h"
#include "Juego/Destrozos/CGestoresDestrozos.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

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
    const CObjetoAnim2D* sombra = CGestorBombardeos::GetSombra(b, mundo);
    ASSERT_NE(sombra, nullptr) << "the aircraft shadow is made with the bombardment";
    EXPECT_EQ(sombra->GetAnimador().GetFlags() & CAnimador2d::FL_VISIBLE, 0u)
        << "a percentage of 0 never shows the shadow";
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

namespace {

// A view that shows one scenario centred on a point, with its top left corner 100 units off, and keeps
// the points the shake centres it on.
class VistaTemblor : public prueba::VistaEspia {
public:
    float centro[3] = {};
    std::vector<std::array<float, 3>> centrados;
    bool GetPuntosPantalla(float c[3], float esquina[3]) const override {
        for (int i = 0; i < 3; ++i)
            c[i] = centro[i], esquina[i] = centro[i];
        esquina[0] -= 60.0f;
        esquina[1] += 80.0f;
        return true;
    }
    void CentraEnMundo(const float p[3]) override { centrados.push_back({p[0], p[1], p[2]}); }
};

} // namespace

// A pass that shows its shadow sweeps it over the target on layer 4 and hides it at the pass's end; the
// blast shakes a view that shows it, less the farther it is, 20 steps each within the shrinking
// amplitude, and never a view of another scenario or one too far off.
TEST_F(Bombardeos, TheShadowSweepsOverTheTargetAndTheBlastShakesTheViewThatShowsIt) {
    std::string seccion = kSeccion;
    seccion.replace(seccion.find("SOMBRAS 0"), 9, "SOMBRAS 100");
    ASSERT_EQ(Carga(seccion), 0);
    CGestorBombardeos& g = Gestor();
    const CGestorBombardeos::CBombardeo& b = g.GetBombardeos()[0];
    struct Caso {
        int32_t escenarioVista;
        float centro[2];
        float fuerza; // 0: no shake
    };
    // The reach is the corner's 100 units and 40 more: 70 units off is half the strength.
    for (const Caso c : {Caso{b.escenario, {120.0f, 300.0f}, 10.0f}, Caso{b.escenario, {190.0f, 300.0f}, 5.0f},
                         Caso{b.escenario, {120.0f, 450.0f}, 0.0f}, Caso{b.escenario + 1, {120.0f, 300.0f}, 0.0f}}) {
        VistaTemblor vista;
        vista.escenario = c.escenarioVista;
        vista.centro[0] = c.centro[0], vista.centro[1] = c.centro[1];
        SetVistaAproximacion(&vista);
        g.Activa(0x424F4D42u, mundo);
        const CObjetoAnim2D* sombra = CGestorBombardeos::GetSombra(b, mundo);
        ASSERT_NE(sombra, nullptr);
        const CAnimador2d& anim = sombra->GetAnimador();
        EXPECT_EQ(anim.GetCapa(), CGestorBombardeos::CAPA_SOMBRA);
        float masCerca = 1e9f;
        bool vista_ = false;
        for (int i = 0; i < 200 && !b.explotado; ++i) {
            g.Tick(mundo);
            if (b.volando) {
                vista_ = vista_ || (anim.GetFlags() & CAnimador2d::FL_VISIBLE);
                EXPECT_FLOAT_EQ(anim.GetPosicion()[0], b.posSombra[0]) << "the shadow flies with the pass";
                masCerca = std::min(masCerca, std::hypot(anim.GetPosicion()[0] - 120.0f, anim.GetPosicion()[1] - 300.0f));
            }
        }
        ASSERT_EQ(b.explotado, 1);
        EXPECT_TRUE(vista_) << "a percentage of 100 always shows it";
        EXPECT_LT(masCerca, 100.0f) << "it comes over the target";
        EXPECT_NEAR(b.temblorVista.fuerza * (b.temblorVista.activo ? 1.0f : 0.0f), c.fuerza, 0.01f)
            << c.centro[0] << " " << c.centro[1];
        EXPECT_EQ(b.temblando, 0) << "the saved record keeps no shake of one screen";
        for (int i = 0; i < 40; ++i)
            g.Tick(mundo);
        EXPECT_EQ(b.temblorVista.activo, 0);
        EXPECT_EQ(Trazas("Bombardeo: bomba en"), 1) << "one bomb a pass";
        trazas.clear();
        EXPECT_EQ(b.volando, 0) << "the pass is over";
        EXPECT_EQ(anim.GetFlags() & CAnimador2d::FL_VISIBLE, 0u) << "hidden between passes";
        if (c.fuerza == 0.0f) {
            EXPECT_TRUE(vista.centrados.empty());
        } else {
            ASSERT_EQ(vista.centrados.size(), size_t(CGestorBombardeos::TICKS_TEMBLOR));
            for (size_t i = 0; i < vista.centrados.size(); ++i) {
                const float amplitud = c.fuerza * (1.0f - 0.05f * float(i));
                EXPECT_LE(std::fabs(vista.centrados[i][0] - c.centro[0]), amplitud + 1e-3f) << i;
                EXPECT_LE(std::fabs(vista.centrados[i][1] - c.centro[1]), amplitud + 1e-3f) << i;
            }
        }
        SetVistaAproximacion(nullptr);
        const_cast<CGestorBombardeos::CBombardeo&>(b).temblorVista.fuerza = 0.0f;
    }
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
