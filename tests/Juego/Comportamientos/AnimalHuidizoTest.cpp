// The fleeing animal in the demo world: its required data, the idles drawn from its own generator, a walk
// along its route with its wait, the flight for good at a shot (not at steps), and its saved form.
#include "EntornoSentidos.h"

#include "tests/Juego/FlujoPrueba.h"

#include "Juego/Caminos/CPathTool.h"
#include "Juego/Comportamientos/Animales/ComporAnimalHuidizo.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Objetos/TiposObjeto.h"

#include <gtest/gtest.h>

#include <algorithm>

// The leak checker of the sanitizer build; absent from the others, which skip the check.
extern "C" int __lsan_do_recoverable_leak_check() __attribute__((weak));

namespace {

std::string Perro(const std::string& nombre, const std::string& extra) {
    return "[ .TOKEN " + nombre +
           " .BANDO NEUTRAL .POS [ .ESC EXTERIOR .XYZ ( 420 60 0 ) ] .MOTOR ( MotorAnimal [ ] ) "
           ".VOLCOLISION ( Cilindro [ .RADIO 6 .ALTURA 10 ] ) .OIDO ( Oido ) "
           ".COMPORTAMIENTO ( ComporAnimalHuidizo [ .PUNTO_HUIDA [ .XYZ ( 580 60 0 ) ] .VEL_ANDAR 2 "
           ".VEL_CORRER 6 " +
           extra +
           " .RAIL [ .RECPATRULLA [ .RUTAS ( [ .NOMBRE PASEO .TIPO LOOP .ESCALAS ( "
           "( IR_A_PUNTO [ .XYZ ( 470 60 0 ) .ESC EXTERIOR ] ) ( ESPERAR [ .TIEMPO 50 ] ) "
           "( IR_A_PUNTO [ .XYZ ( 420 60 0 ) .ESC EXTERIOR ] ) ) ] ) ] ] ] ) .LISTAS ( EJEC ) ]";
}

class HuidizoMundo : public EntornoSentidos {
protected:
    void Prepara(const std::string& extra = "", const std::string& otros = "") {
        Carga(Perro("PERRO", extra) + " " + otros);
        perro = Bicho("PERRO");
        ASSERT_NE(perro, nullptr);
        compor = dynamic_cast<ComporAnimalHuidizo*>(perro->GetComportamiento());
        ASSERT_NE(compor, nullptr) << Trazas();
    }
    CBicho* perro = nullptr;
    ComporAnimalHuidizo* compor = nullptr;
};

} // namespace

TEST_F(HuidizoMundo, ItNeedsAFleePointAndRoutesAndSeedsItsIdlesFromItsName) {
    const struct {
        const char* claves;
        int32_t resultado;
    } casos[] = {
        {".PUNTO_HUIDA [ .XYZ ( 1 2 3 ) ] .RAIL [ .RECPATRULLA [ .RUTAS ( [ .NOMBRE A .ESCALAS ( ( IR_A_PUNTO "
         "[ .XYZ ( 1 1 0 ) ] ) ) ] ) ] ]",
         0},
        {".RAIL [ .RECPATRULLA [ .RUTAS ( [ .NOMBRE A .ESCALAS ( ( IR_A_PUNTO [ .XYZ ( 1 1 0 ) ] ) ) ] ) ] ]", 1},
        {".PUNTO_HUIDA [ .XYZ ( 1 2 3 ) ]", 1},
        {".PUNTO_HUIDA [ .XYZ ( 1 2 3 ) ] .RAIL [ ]", 1},
    };
    for (const auto& c : casos) {
        ComporAnimalHuidizo a;
        EXPECT_EQ(a.Load(const_cast<CNodoEtiqueta*>(Doc(std::string("[ ") + c.claves + " ]"))), c.resultado)
            << c.claves;
    }
    Prepara();
    EXPECT_EQ(perro->GetTipoObjeto(), TPB_ANIMAL_HUIDIZO);
    CAleatorio mismo;
    mismo.Set("PERRO");
    EXPECT_EQ(compor->m_azar.GetEstado(), mismo.GetEstado());
}

TEST_F(HuidizoMundo, WithoutTransitionsItOnlyWaitsAndThenWalksItsRouteWithItsWait) {
    Prepara();
    Ticks(1);
    EXPECT_TRUE(TrazaContiene("PERRO: anda a ( 470.0 60.0 0.0 )")) << Trazas();
    int t = 0;
    while (compor->m_estado != ComporAnimalHuidizo::QUIETO && t++ < 200)
        Ticks(1);
    ASSERT_EQ(compor->m_estado, ComporAnimalHuidizo::QUIETO) << Trazas();
    EXPECT_NEAR(perro->GetPosicion()[0], 470.0f, 1.0f);
    // The wait step: 50 ticks idle, then on to the next point.
    EXPECT_EQ(compor->m_espera, 50);
    Ticks(50);
    EXPECT_EQ(compor->m_estado, ComporAnimalHuidizo::QUIETO);
    Ticks(2);
    EXPECT_EQ(compor->m_estado, ComporAnimalHuidizo::ANDANDO);
}

TEST_F(HuidizoMundo, AShotSendsItToItsFleePointForGoodButStepsDoNot) {
    Prepara("", Jugador("TIRADOR", 400, 80));
    Ticks(3);
    CBicho* tirador = Bicho("TIRADOR");
    IGestorRuidos* ruidos = mundo.GetGestorRuidos();
    ASSERT_TRUE(ruidos->AddRuido(CodigoDeTexto("AN20"), tirador->GetPosicion(), tirador->GetSector(), tirador));
    Ticks(2);
    EXPECT_EQ(compor->m_estado, ComporAnimalHuidizo::ANDANDO);
    ASSERT_TRUE(ruidos->AddRuido(CodigoDeTexto("DISP"), tirador->GetPosicion(), tirador->GetSector(), tirador));
    Ticks(1);
    EXPECT_EQ(compor->m_estado, ComporAnimalHuidizo::HUYENDO);
    EXPECT_TRUE(TrazaContiene("PERRO: huye asustado"));
    int t = 0;
    while (compor->m_estado == ComporAnimalHuidizo::HUYENDO && t++ < 300)
        Ticks(1);
    EXPECT_EQ(compor->m_espera, ComporAnimalHuidizo::ESPERA_SIEMPRE);
    EXPECT_NEAR(perro->GetPosicion()[0], 580.0f, 2.5f);
    Ticks(100);
    EXPECT_NEAR(perro->GetPosicion()[0], 580.0f, 2.5f) << "it never walks its route again";
}

TEST_F(HuidizoMundo, ASavedAnimalReadsBackWholeAndEveryCutFails) {
    Prepara(".TRANSICION_QUIETO_INQUIETO 1");
    Ticks(12);
    CFlujoPrueba f;
    ASSERT_EQ(compor->Serialize(1, &f), 0);
    const std::vector<uint8_t> bytes = f.Datos();
    const uint32_t azar = compor->m_azar.GetEstado();
    // A saved path tool takes back its own slot of the live array, as after a whole-game load.
    compor->Reset();
    {
        ComporAnimalHuidizo leido;
        CFlujoPrueba l(bytes);
        ASSERT_EQ(leido.Serialize(0, &l), 0);
        EXPECT_EQ(l.Quedan(), 0u);
        CFlujoPrueba otra;
        ASSERT_EQ(leido.Serialize(1, &otra), 0);
        EXPECT_EQ(otra.Datos(), bytes);
        EXPECT_EQ(leido.m_azar.GetEstado(), azar);
    }
    for (size_t n = 0; n < bytes.size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
        ComporAnimalHuidizo a;
        EXPECT_EQ(a.Serialize(0, &corto), 1) << n;
        EXPECT_FALSE(a.IsCargado()) << n;
    }
}

// A record whose path tool reads whole but never took a slot of the live array (saved unlisted), refused
// by a later check of the animal: the tool it read is freed, not left behind.
TEST_F(HuidizoMundo, ARefusedRecordFreesThePathToolItRead) {
    Prepara();
    Ticks(12);
    ASSERT_NE(compor->m_pPathTool, nullptr);
    compor->m_estado = 99; // out of range: the check after the tool refuses the record
    CFlujoPrueba f;
    ASSERT_EQ(compor->Serialize(1, &f), 0);
    std::vector<uint8_t> bytes = f.Datos();
    compor->m_estado = ComporAnimalHuidizo::QUIETO;
    // The tool's listed byte: after its tag, 45 bytes of state, its sector reference (8), a word and a byte.
    const uint8_t etiqueta[4] = {'P', 'A', 'T', 'H'};
    auto it = std::search(bytes.begin(), bytes.end(), etiqueta, etiqueta + 4);
    ASSERT_NE(it, bytes.end());
    const size_t listado = size_t(it - bytes.begin()) + 4 + 45 + 8 + 4 + 1;
    ASSERT_LT(listado, bytes.size());
    ASSERT_EQ(bytes[listado], 1);
    bytes[listado] = 0;
    if (!__lsan_do_recoverable_leak_check) GTEST_SKIP() << "no leak checker in this build";
    ASSERT_EQ(__lsan_do_recoverable_leak_check(), 0) << "no leak before the load";
    {
        ComporAnimalHuidizo leido;
        CFlujoPrueba l(bytes);
        EXPECT_EQ(leido.Serialize(0, &l), 1);
    }
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the refused record's path tool leaks";
}
