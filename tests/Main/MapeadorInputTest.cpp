// The input mapper: chords, containment exclusions, firing order and a user file that breaks the rules.
#include "EntornoAplicacion.h"

#include <algorithm>

#include "Main/Entrada/CMapeadorInput.h"
#include "Plataforma/Mensajes.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Configuracion/CParametrosGlobales.h"

using namespace plat;

namespace {

class Mapeador : public EntornoFicherosMain {
protected:
    void SetUp() override {
        EntornoFicherosMain::SetUp();
        Escribe("DATA/INTERFAZ/MAPEADOINPUT.MSB", R"([ .MAPEADO_JVKEYS (
            ( "ZOOM_IN" ( "KEY_ADD" ) )
            ( "ZOOM_OUT" ( "KEY_CONTROL" "KEY_ADD" ) )
            ( "SELECCIONAR_TODOS" ( "KEY_SHIFT" "KEY_A" ) )
            ( "CURSOR_ARMAS" ( "KEY_A" ) )
            ( "SCROLL_UP" ( "MOU_RUP" ) )
            ( "SCROLL_DOWN" ( "MOU_RDOWN" ) )
            ( "PAUSA" ( "JOY_BOTON_3" ) )
            ( "IR_A_MENU" ( "KEY_ESC" ) )
        ) ])");
    }
    void Teclas(std::initializer_list<int> vks, uint32_t botones = 0) {
        CEstadoTeclas t, b;
        for (int vk : vks)
            t.SetTecla(vk, true);
        b.SetMascara(botones);
        m.SetEstado(t, b);
    }
    std::vector<int> Dispara(int32_t codigo, int32_t tecla, int32_t repeticion = 0, int32_t rueda = 0) {
        CEventoEntrada e, s;
        e.codigo = codigo;
        e.teclaX = tecla;
        e.repeticionY = repeticion;
        e.rueda = rueda;
        std::vector<int> r;
        if (!m.TraduceEvento(e, &s)) return r;
        EXPECT_EQ(s.codigo, EV_ACCION);
        const CListaAccionesEvento* l = m.GetAccionesEvento(s.teclaX);
        for (int i = 0; l && i < l->num; ++i)
            r.push_back(l->acciones[i]);
        return r;
    }
    CMapeadorInput m;
};

} // namespace

TEST_F(Mapeador, ALongerChordHeldSilencesTheShorterOne) {
    ASSERT_EQ(m.Load(), 0);
    int zoomIn = FindAccion("zoom_in"), zoomOut = FindAccion("ZOOM_OUT");
    Teclas({VK_ADD});
    EXPECT_TRUE(m.IsAccionActiva(zoomIn));
    EXPECT_FALSE(m.IsAccionActiva(zoomOut));
    Teclas({VK_ADD, VK_CONTROL});
    EXPECT_FALSE(m.IsAccionActiva(zoomIn));
    EXPECT_TRUE(m.IsAccionActiva(zoomOut));
    Teclas({VK_CONTROL});
    EXPECT_FALSE(m.IsAccionActiva(zoomOut));
    // A single momentary key is never held; a pad button never counts as held.
    EXPECT_FALSE(m.IsAccionActiva(FindAccion("CURSOR_ARMAS")));
    EXPECT_FALSE(m.IsAccionActiva(FindAccion("PAUSA")));
    EXPECT_FALSE(m.IsAccionActiva(ACCION_NINGUNA));
}

TEST_F(Mapeador, AChordFiresOnlyWhenItsLastInputIsPressed) {
    ASSERT_EQ(m.Load(), 0);
    int todos = FindAccion("SELECCIONAR_TODOS"), armas = FindAccion("CURSOR_ARMAS");
    Teclas({VK_SHIFT});
    EXPECT_EQ(Dispara(EV_TECLA_ABAJO, 'A'), std::vector<int>{todos});
    Teclas({});
    EXPECT_EQ(Dispara(EV_TECLA_ABAJO, 'A'), std::vector<int>{armas});
    EXPECT_TRUE(Dispara(EV_TECLA_ABAJO, 'A', 1).empty());   // a repeat fires nothing
    EXPECT_TRUE(Dispara(EV_TECLA_ABAJO, VK_SHIFT).empty()); // held-only keys never trigger
    EXPECT_TRUE(Dispara(EV_TECLA_ARRIBA, 'A').empty());
    EXPECT_EQ(Dispara(EV_RUEDA, 0, 0, 120), std::vector<int>{FindAccion("SCROLL_UP")});
    EXPECT_EQ(Dispara(EV_RUEDA, 0, 0, 0), std::vector<int>{FindAccion("SCROLL_DOWN")});
    EXPECT_EQ(m.GetNumListas(), 4);
    m.ClearAccionesEvento();
    EXPECT_EQ(m.GetAccionesEvento(0), nullptr);
    char texto[32];
    m.GetTextoAccion(todos, texto, sizeof(texto), true);
    EXPECT_STREQ(texto, "'SHIFT A'");
    m.GetTextoAccion(todos, texto, 4, false);
    EXPECT_STREQ(texto, "SHI");
}

// The player's file is outside bytes: it wins over the shipped one only when every item reads.
TEST_F(Mapeador, ThePlayersFileWinsUnlessAnyOfItsEntriesIsDamaged) {
    const std::string bueno = "( \"AYUDA\" ( \"KEY_F1\" ) )\n";
    Escribe("OUTPUT/MAPEADOINPUT.MSB", "[ .MAPEADO_JVKEYS (\n" + bueno + ") ]");
    ASSERT_EQ(m.Load(), 0);
    EXPECT_EQ(m.GetNumAlternativas(FindAccion("AYUDA")), 1);
    EXPECT_EQ(m.GetNumAlternativas(FindAccion("ZOOM_IN")), 0);
    EXPECT_TRUE(CMapeadorInput::IsMapeadoSano(CMapeadorInput::kFicheroUsuario));
    const std::pair<const char*, const char*> danados[] = {
        {"( \"NO_EXISTE\" ( \"KEY_A\" ) )", "accion 'NO_EXISTE' desconocida"},
        {"( \"PAUSA\" ( \"KEY_NOEXISTE\" ) )", "tecla 'KEY_NOEXISTE' desconocida"},
        {"( \"PAUSA\" ( \"KEY_SHIFT\" \"KEY_CONTROL\" \"KEY_ALT\" \"KEY_A\" ) )", "4 teclas"},
        {"( \"PAUSA\" )", "incompleta"},
        {"( \"PAUSA\" ( ) )", "0 teclas"},
        {"( \"PAUSA\" ( \"KEY_A\" ) \"KEY_B\" )", "incompleta"},
    };
    for (const auto& [item, motivo] : danados) {
        SCOPED_TRACE(item);
        trazas.clear();
        Escribe("OUTPUT/MAPEADOINPUT.MSB", "[ .MAPEADO_JVKEYS (\n" + bueno + item + "\n) ]");
        ASSERT_EQ(m.Load(), 0);
        EXPECT_EQ(m.GetNumAlternativas(FindAccion("AYUDA")), 0) << "nothing of it is kept";
        EXPECT_EQ(m.GetNumAlternativas(FindAccion("ZOOM_IN")), 1) << "the shipped keys are used";
        EXPECT_TRUE(TrazaContiene("OUTPUT\\MAPEADOINPUT.MSB: danado (entrada 1: "));
        EXPECT_TRUE(TrazaContiene(motivo));
        EXPECT_FALSE(CMapeadorInput::IsMapeadoSano(CMapeadorInput::kFicheroUsuario));
    }
    // More actions on one key than it holds is no damage: the extra ones are left out.
    std::string entradas;
    for (int i = 0; i < 25; ++i)
        entradas += "( \"" + std::string(GetNombreAccion(i)) + "\" ( \"KEY_B\" ) )\n";
    Escribe("OUTPUT/MAPEADOINPUT.MSB", "[ .MAPEADO_JVKEYS (\n" + bueno + entradas + ") ]");
    ASSERT_EQ(m.Load(), 0);
    EXPECT_EQ(m.GetNumAlternativas(FindAccion("AYUDA")), 1);
    EXPECT_EQ(m.GetEntrada(m.FindEntrada("KEY_B")).numAcciones, MAX_ACCIONES_ENTRADA);
    EXPECT_TRUE(TrazaContiene("ya tiene"));
    EXPECT_EQ(Dispara(EV_TECLA_ABAJO, 'B').size(), size_t(MAX_ACCIONES_ENTRADA));
}

TEST_F(Mapeador, DamagedFilesFallBackAndNeverStopTheGame) {
    Escribe("OUTPUT/MAPEADOINPUT.MSB", "[ .MAPEADO_JVKEYS ( ( \"ZOOM_IN\" ");
    ASSERT_EQ(m.Load(), 0);
    EXPECT_EQ(m.GetNumAlternativas(FindAccion("ZOOM_OUT")), 1); // the default file
    EXPECT_TRUE(TrazaContiene("OUTPUT\\MAPEADOINPUT.MSB: no se puede leer; se usan las teclas de fabrica"));
    Escribe("DATA/INTERFAZ/MAPEADOINPUT.MSB", std::string("BSMB\x01\x00\x00\x00\xff\xff", 10));
    ASSERT_EQ(m.Load(), 0);
    EXPECT_TRUE(TrazaContiene("ninguna accion"));
    EXPECT_TRUE(Dispara(EV_TECLA_ABAJO, 'A').empty());
    EXPECT_EQ(m.FindEntrada("XX"), -1);
    EXPECT_EQ(m.FindEntrada("MOU_BLEFT"), 73);
    EXPECT_EQ(m.FindEntrada("joy_slider_1_down"), 140);
}

// The demo install folder's own files must read without a single complaint.
TEST_F(Mapeador, TheShippedDataReadsCleanly) {
    std::filesystem::path demo = std::filesystem::path(ZELMAR_SOURCE_DIR);
    gestor.Init((demo / "demo" / "install").string().append("/").c_str());
    trazas.clear();
    ASSERT_EQ(m.Load(), 0);
    EXPECT_TRUE(trazas.empty()) << trazas.front();
    EXPECT_EQ(m.GetNumAlternativas(FindAccion("CREAR_GRUPO_9")), 1);
    CParametrosGlobales p;
    p.Init();
    EXPECT_EQ(p.GetDato(p.FindDato("VERSION_DATOS"))->valorInt, 1);
    EXPECT_EQ(p.GetTimerRolling(), 1500);
    CConfiguracionFuentes f;
    f.Load();
    EXPECT_TRUE(trazas.empty());
}

// The demo's key map gives the selection its keys: Control+A selects every unit, a click with Control
// or Shift held adds to the selection (the click action fires with the add action held), and the click
// action fires again as the button comes up, which ends a click that selected.
TEST_F(Mapeador, TheDemoKeyMapSelectsAllAndAddsWithControlOrShift) {
    std::filesystem::path demo = std::filesystem::path(ZELMAR_SOURCE_DIR);
    gestor.Init((demo / "demo" / "install").string().append("/").c_str());
    ASSERT_EQ(m.Load(), 0);
    auto tiene = [](const std::vector<int>& v, int a) { return std::find(v.begin(), v.end(), a) != v.end(); };
    const int todos = FindAccion("SELECCIONAR_TODOS"), clic = FindAccion("DESACTIVAR_CURSOR_ACTIVO"),
              anadir = FindAccion("CURSOR_ARMAS");
    ASSERT_EQ(anadir, 17);
    ASSERT_EQ(clic, 27);
    Teclas({VK_CONTROL});
    EXPECT_TRUE(tiene(Dispara(EV_TECLA_ABAJO, 'A'), todos));
    for (int tecla : {VK_CONTROL, VK_SHIFT}) {
        SCOPED_TRACE(tecla);
        Teclas({tecla});
        EXPECT_TRUE(m.IsAccionActiva(anadir));
        EXPECT_TRUE(tiene(Dispara(EV_BOTON1_ABAJO, 0), clic));
    }
    Teclas({});
    EXPECT_FALSE(m.IsAccionActiva(anadir));
    EXPECT_TRUE(tiene(Dispara(EV_BOTON1_ABAJO, 0), clic));
    EXPECT_TRUE(tiene(Dispara(EV_BOTON1_ARRIBA, 0), clic));
}

// 128,000 copies of one line: one alternative is kept, one trace line says so, and the start-up pass
// stays linear (the containment pass used to compare every pair of alternatives).
TEST_F(Mapeador, ExactRepeatsAreDroppedWithOneTraceLine) {
    std::string texto = "[ .MAPEADO_JVKEYS (\n( \"ZOOM_OUT\" ( \"KEY_SHIFT\" \"KEY_ADD\" ) )\n";
    for (int i = 0; i < 128000; ++i)
        texto += "( \"ZOOM_IN\" ( \"KEY_CONTROL\" \"KEY_ADD\" ) )\n";
    texto += "( \"ZOOM_IN\" ( \"KEY_ADD\" \"KEY_CONTROL\" ) )\n) ]";
    Escribe("OUTPUT/MAPEADOINPUT.MSB", texto);
    ASSERT_EQ(m.Load(), 0);
    // The same inputs in another order are another chord: it fires on another key.
    EXPECT_EQ(m.GetNumAlternativas(FindAccion("ZOOM_IN")), 2);
    EXPECT_TRUE(TrazaContiene("127999 entradas repetidas"));
}

// A player's file from a key window that bound one key twice: the shipped owner keeps the key, the
// other action loses it and, left with no key, takes back its shipped one; keys the shipped file gives to
// neither action are left as the player has them.
TEST_F(Mapeador, AKeyBoundToTwoActionsStaysWithItsShippedOwner) {
    Escribe("OUTPUT/MAPEADOINPUT.MSB", R"([ .MAPEADO_JVKEYS (
        ( "CURSOR_ARMAS" ( "KEY_A" ) )
        ( "ZOOM_IN" ( "KEY_A" ) )
        ( "ZOOM_OUT" ( "KEY_CONTROL" "KEY_ADD" ) )
        ( "AYUDA" ( "KEY_F1" ) )
        ( "PAUSA" ( "KEY_F1" ) )
    ) ])");
    ASSERT_EQ(m.Load(), 0);
    EXPECT_EQ(Dispara(EV_TECLA_ABAJO, 'A'), std::vector<int>{FindAccion("CURSOR_ARMAS")});
    Teclas({VK_ADD}); // a held key: it zooms while held
    EXPECT_TRUE(m.IsAccionActiva(FindAccion("ZOOM_IN")));
    Teclas({});
    EXPECT_EQ(m.GetNumAlternativas(FindAccion("ZOOM_IN")), 1);
    EXPECT_TRUE(TrazaContiene("la tecla A es de CURSOR_ARMAS; ZOOM_IN la pierde"));
    EXPECT_TRUE(TrazaContiene("ZOOM_IN vuelve a su tecla de fabrica ADD"));
    EXPECT_EQ(Dispara(EV_TECLA_ABAJO, VK_F1).size(), 2u) << "the shipped file says nothing of F1";
}

// Three-input chords silence both the pairs and the single inputs they contain.
TEST_F(Mapeador, AThreeKeyChordSilencesThePairsAndKeysWithin) {
    Escribe("OUTPUT/MAPEADOINPUT.MSB", R"([ .MAPEADO_JVKEYS (
        ( "ZOOM_IN" ( "KEY_A" ) )
        ( "ZOOM_OUT" ( "KEY_SHIFT" "KEY_A" ) )
        ( "PAUSA" ( "KEY_CONTROL" "KEY_SHIFT" "KEY_A" ) )
        ( "AYUDA" ( "KEY_CONTROL" "KEY_B" ) )
    ) ])");
    ASSERT_EQ(m.Load(), 0);
    const int zoomIn = FindAccion("ZOOM_IN"), zoomOut = FindAccion("ZOOM_OUT"), pausa = FindAccion("PAUSA");
    const int ayuda = FindAccion("AYUDA");
    Teclas({});
    EXPECT_EQ(Dispara(EV_TECLA_ABAJO, 'A'), std::vector<int>{zoomIn});
    Teclas({VK_SHIFT});
    EXPECT_EQ(Dispara(EV_TECLA_ABAJO, 'A'), std::vector<int>{zoomOut});
    Teclas({VK_CONTROL, VK_SHIFT});
    EXPECT_EQ(Dispara(EV_TECLA_ABAJO, 'A'), std::vector<int>{pausa});
    // CONTROL belongs to a longer chord that holds A: held alone, it silences the single A.
    Teclas({VK_CONTROL});
    EXPECT_TRUE(Dispara(EV_TECLA_ABAJO, 'A').empty());
    EXPECT_EQ(Dispara(EV_TECLA_ABAJO, 'B'), std::vector<int>{ayuda}); // no longer chord holds B
}
