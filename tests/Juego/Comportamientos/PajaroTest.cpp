// The bird in the demo world: its data rules, how it reads a scripted route, a flight that lands on a
// waypoint with a pause and takes off again, the fright at a loud noise, and its saved form.
#include "EntornoSentidos.h"

#include "tests/Juego/FlujoPrueba.h"

#include "Juego/Caminos/RutasPasos.h"
#include "Juego/Comportamientos/Animales/ComporPajaro.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/FabricaPartesMundo.h"
#include "Juego/Contratos/GuionMision.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A mission script that only holds named routes.
class CGuionRutas : public ISeccionesScript {
public:
    int32_t Load(const CNodoEtiqueta*) override { return 0; }
    void Update() override {}
    void SendEvento(uint32_t codigo) override { eventos.push_back(codigo); }
    // Matches by exact, case-sensitive name, and the first of two routes with the same name wins.
    // The result points into the fixture's vector, so adding a route later can move the elements
    // and leave it dangling; tests that load a world add all their routes first.
    CRutaPasos* FindRuta(const char* nombre) override {
        for (CRutaPasos& r : *rutas)
            if (std::strcmp(r.GetNombre(), nombre) == 0) return &r;
        return nullptr;
    }
    // Static because the factory creates the script through a plain function with no arguments, so
    // the fixture has no other way to hand over its routes. It must be set before the first
    // FindRuta, which dereferences it unchecked.
    static inline std::vector<CRutaPasos>* rutas = nullptr;
    std::vector<uint32_t> eventos;
};

ISeccionesScript* CreaGuionRutas() {
    return new (std::nothrow) CGuionRutas;
}

// The given keys are spliced into the behaviour's own block. The bird starts at (300, 60, 40),
// which is also the first waypoint of kRutaArbol.
std::string Pajaro(const std::string& claves) {
    return "[ .TOKEN PAJARO .BANDO NEUTRAL .POS [ .ESC EXTERIOR .XYZ ( 300 60 40 ) ] .OIDO ( Oido ) "
           ".COMPORTAMIENTO ( ComporPajaro [ " +
           claves + " ] ) .LISTAS ( EJEC ) ]";
}

class PajaroMundo : public EntornoSentidos {
protected:
    void SetUp() override {
        EntornoSentidos::SetUp();
        // The noise manager comes from the provisional factory, so noises work as usual, while the
        // mission script is replaced by the one that looks up routes here.
        fabrica = {GetFabricaPartesMundoProvisionales().creaGestorRuidos, CreaGuionRutas};
        SetFabricaPartesMundo(&fabrica);
        CGuionRutas::rutas = &rutas;
    }
    // The base goes down first, while the factory and the routes are still in place. Both pointers
    // are then cleared because they refer to members of this fixture, which dies after each test.
    void TearDown() override {
        EntornoSentidos::TearDown();
        SetFabricaPartesMundo(nullptr);
        CGuionRutas::rutas = nullptr;
    }
    void Ruta(const std::string& texto) {
        rutas.emplace_back();
        ASSERT_EQ(rutas.back().Load(Doc(texto)), 0) << texto;
    }
    // Routes named in the keys must already have been added. A failed ASSERT leaves only this
    // helper, not the calling test.
    void Prepara(const std::string& claves, const std::string& otros = "") {
        Carga(Pajaro(claves) + " " + otros);
        pajaro = Bicho("PAJARO");
        ASSERT_NE(pajaro, nullptr);
        compor = dynamic_cast<ComporPajaro*>(pajaro->GetComportamiento());
        ASSERT_NE(compor, nullptr);
    }
    // Ticks until the bird is in that state (at most `limite`); the ticks taken, -1 when it never is.
    int HastaEstado(int32_t estado, int limite = 400) {
        for (int i = 1; i <= limite; i++) {
            Ticks(1);
            if (compor->m_estado == estado) return i;
        }
        return -1;
    }

    CFabricaPartesMundo fabrica{};
    std::vector<CRutaPasos> rutas;
    CBicho* pajaro = nullptr;
    ComporPajaro* compor = nullptr;
};

// The wait follows the second waypoint, so the bird pauses at (340, 60, 0) and then heads for
// (260, 60, 30).
const char* const kRutaArbol = "[ .NOMBRE ARBOL .TIPO LOOP .ESCALAS ( ( IR_A_PUNTO [ .XYZ ( 300 60 40 ) ] ) "
                               "( IR_A_PUNTO [ .XYZ ( 340 60 0 ) ] ) ( ESPERAR [ .TIEMPO 100 ] ) "
                               "( IR_A_PUNTO [ .XYZ ( 260 60 30 ) ] ) ) ]";

} // namespace

TEST_F(PajaroMundo, DataRules) {
    Ruta(kRutaArbol);
    // Speeds are checked in refused rows too, so Load must leave them set even when it returns 1.
    // In the accepted rows the speeds given do not survive: the vulture's 3 and 0.1 become 5 and
    // 10, and the parrot's 12 and 4 become 4 and 12, the pair a sparrow gets with no speed keys.
    const struct {
        const char* claves;
        int32_t resultado;
        float normal, huida;
    } casos[] = {
        {".RUTA ARBOL .TIPO_PAJARO GORRION", 0, 4.0f, 12.0f},
        {".RUTA ARBOL .TIPO_PAJARO BUITRE .VELOCIDAD_PAJARO 3.0 .VELOCIDAD_PAJARO_HUYENDO 0.1", 0, 5.0f, 10.0f},
        {".RUTA ARBOL .TIPO_PAJARO LORO_VERDE .VELOCIDAD_PAJARO 12.0 .VELOCIDAD_PAJARO_HUYENDO 4.0", 0, 4.0f,
         12.0f},
        {".RUTA ARBOL .RUTA2 ARBOL .TIPO_PAJARO GORRION", 1, 4.0f, 12.0f},
        {".TIPO_PAJARO GORRION", 1, 4.0f, 12.0f}, // both names empty are equal too
        {".RUTA ARBOL .TIPO_PAJARO CUERVO", 1, 4.0f, 12.0f},
    };
    for (const auto& c : casos) {
        ComporPajaro p;
        EXPECT_EQ(p.Load(const_cast<CNodoEtiqueta*>(Doc(std::string("[ ") + c.claves + " ]"))), c.resultado)
            << c.claves;
        EXPECT_EQ(p.m_velocidad, c.normal) << c.claves;
        EXPECT_EQ(p.m_velocidadHuida, c.huida) << c.claves;
    }
}

TEST_F(PajaroMundo, ARouteIsReadRoundUntilItsSlotIsFull) {
    Ruta("[ .NOMBRE R .TIPO LOOP .ESCALAS ( ( IR_A_PUNTO [ .XYZ ( 1 0 0 ) ] ) ( ESPERAR [ .TIEMPO 50 ] ) "
         "( IR_A_PUNTO [ .XYZ ( 2 0 0 ) ] ) ( LANZAR_TRIGGER [ .TRIGGER NIDO ] ) "
         "( IR_A_PUNTO [ .XYZ ( 3 0 0 ) ] ) ) ]");
    ComporPajaro p;
    p.ConstruyeRuta(0, rutas.back());
    const ComporPajaro::CRutaPajaro& r = p.m_rutas[0];
    ASSERT_EQ(r.num, 5);
    // Three waypoints fill five entries by going round again: 1, 2, 3, 1, 2. A wait belongs to the
    // waypoint before it, so the 50 shows up at entry 0 and again at entry 3.
    const float xs[5] = {1, 2, 3, 1, 2};
    const int32_t pausas[5] = {50, 0, 0, 50, 0};
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(r.puntos[size_t(i)].pos[0], xs[i]) << i;
        EXPECT_EQ(r.puntos[size_t(i)].pausa, pausas[i]) << i;
    }
    // The trigger, like the wait, goes to the waypoint before it, here the one at x = 2.
    EXPECT_EQ(r.puntos[1].evento, CodigoDeTexto("NIDO"));

    // A route that stops at its end is read to its end only.
    Ruta("[ .NOMBRE S .TIPO STOPPED .ESCALAS ( ( IR_A_PUNTO [ .XYZ ( 1 0 0 ) ] ) "
         "( IR_A_PUNTO [ .XYZ ( 2 0 0 ) ] ) ( ESPERAR [ .TIEMPO 5 ] ) ) ]");
    p.ConstruyeRuta(1, rutas.back());
    // The wait adds no entry of its own, and there is no second round to fill the slot.
    EXPECT_EQ(p.m_rutas[1].num, 2);
}

TEST_F(PajaroMundo, ItLandsOnAWaypointWithAPauseLooksAroundAndTakesOff) {
    Ruta(kRutaArbol);
    Prepara(".RUTA ARBOL .TIPO_PAJARO GORRION .VELOCIDAD_PAJARO 4");
    Ticks(1);
    ASSERT_EQ(compor->m_estado, ComporPajaro::VOLANDO) << Trazas();
    ASSERT_GT(HastaEstado(ComporPajaro::EN_TIERRA), 0);
    EXPECT_NEAR(pajaro->GetPosicion()[0], 340.0f, 0.01f);
    EXPECT_TRUE(TrazaContiene("PAJARO: se posa 100 ticks"));
    // On the ground for its pause, a sparrow hopping at each look-around turn, then it flies on.
    const int enTierra = HastaEstado(ComporPajaro::VOLANDO, 200);
    // Counting starts on the tick after the landing was seen, so the pause of 100 is allowed two
    // ticks of slack.
    EXPECT_GE(enTierra, 100);
    EXPECT_LE(enTierra, 102);
    EXPECT_TRUE(TrazaContiene("PAJARO: levanta el vuelo"));
    // The next target is the waypoint after the pause, not the landing place again.
    EXPECT_EQ(compor->m_objetivo.pos[0], 260.0f);
}

TEST_F(PajaroMundo, AShotNearTheBirdOnTheGroundMakesItFlyUpButStepsDoNot) {
    // A pause of 5000 ticks is far longer than this test runs, so a take-off cannot come from the
    // wait running out.
    Ruta("[ .NOMBRE ARBOL .TIPO LOOP .ESCALAS ( ( IR_A_PUNTO [ .XYZ ( 300 60 40 ) ] ) "
         "( IR_A_PUNTO [ .XYZ ( 340 60 0 ) ] ) ( ESPERAR [ .TIEMPO 5000 ] ) ) ]");
    Prepara(".RUTA ARBOL .TIPO_PAJARO LORO_VERDE", Jugador("TIRADOR", 360, 80));
    ASSERT_GT(HastaEstado(ComporPajaro::EN_TIERRA), 0);
    CBicho* tirador = Bicho("TIRADOR");
    IGestorRuidos* ruidos = mundo.GetGestorRuidos();
    ASSERT_TRUE(ruidos->AddRuido(CodigoDeTexto("AN20"), tirador->GetPosicion(), tirador->GetSector(), tirador));
    // The same three ticks that the shot gets below, so the steps have an equal chance to be
    // heard.
    Ticks(3);
    EXPECT_EQ(compor->m_estado, ComporPajaro::EN_TIERRA) << "steps are no fright";
    ASSERT_TRUE(ruidos->AddRuido(CodigoDeTexto("DISP"), tirador->GetPosicion(), tirador->GetSector(), tirador));
    EXPECT_GT(HastaEstado(ComporPajaro::VOLANDO, 3), 0);
    EXPECT_TRUE(compor->m_asustado);
    EXPECT_TRUE(TrazaContiene("PAJARO: levanta el vuelo asustado"));
}

TEST_F(PajaroMundo, ASavedBirdReadsBackWholeAndEveryCutFails) {
    Ruta(kRutaArbol);
    Ruta("[ .NOMBRE OTRA .TIPO PINGPONG .ESCALAS ( ( IR_A_PUNTO [ .XYZ ( 280 80 50 ) ] ) "
         "( IR_A_PUNTO [ .XYZ ( 320 80 50 ) ] ) ) ]");
    Prepara(".RUTA ARBOL .RUTA2 OTRA .TIPO_PAJARO BUITRE");
    Ticks(7);
    ASSERT_EQ(compor->m_estado, ComporPajaro::VOLANDO);
    ASSERT_EQ(compor->m_numRutas, 2);
    CFlujoPrueba f;
    // A first argument of 1 writes and 0 reads; both return 0 on success.
    ASSERT_EQ(compor->Serialize(1, &f), 0);
    const std::vector<uint8_t> bytes = f.Datos();

    ComporPajaro leido;
    CFlujoPrueba l(bytes);
    ASSERT_EQ(leido.Serialize(0, &l), 0);
    EXPECT_EQ(l.Quedan(), 0u);
    CFlujoPrueba otra;
    ASSERT_EQ(leido.Serialize(1, &otra), 0);
    // Writing the copy again and comparing bytes covers every saved field without naming them, but
    // a field left out of the stream would go unnoticed.
    EXPECT_EQ(otra.Datos(), bytes);
    EXPECT_EQ(leido.m_rutas[1].num, 2);

    // Tries every shorter length, from the empty stream to one byte short. The full length is left
    // out because it must succeed.
    for (size_t n = 0; n < bytes.size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
        ComporPajaro p;
        EXPECT_EQ(p.Serialize(0, &corto), 1) << n;
        // A bird that was only partly read must not pass for a loaded one.
        EXPECT_FALSE(p.IsCargado()) << n;
    }
}
