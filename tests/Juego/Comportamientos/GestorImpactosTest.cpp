// A unit's impact manager: the life an impact takes by cause, damage and armour (extreme values
// included), the player's unit and the rifle, automatic first aid from the unit's kits, and its saved
// record inside the unit's.
#include "EntornoSentidos.h"
#include "Juego/Contratos/FabricaPartesMundo.h"
#include "Juego/Contratos/GuionMision.h"

#include "Juego/Objetos/CGestorImpactosUnidad.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "utils/Grabacion/CFlujoMemoria.h"

#include <climits>
#include <new>
#include <string>

namespace {

// A mission script that only keeps the deaths it hears of.
class CGuionMuertes : public ISeccionesScript {
public:
    int32_t Load(const CNodoEtiqueta*) override { return 0; }
    void Update() override {}
    void SendEvento(uint32_t) override {}
    // Neither pointer is owned: both belong to the loaded world, so a test has to read them before
    // it calls mundo.Free().
    void OnMuerte(CBicho* bicho, CBicho* asesino) override {
        muertes++;
        ultimoMuerto = bicho;
        ultimoAsesino = asesino;
    }
    int32_t muertes = 0;
    CBicho* ultimoMuerto = nullptr;
    CBicho* ultimoAsesino = nullptr;
};
// The nothrow new hands back null instead of throwing when memory runs out. The object is later
// reached through mundo.GetScript().
ISeccionesScript* CreaGuionMuertes() {
    return new (std::nothrow) CGuionMuertes;
}

class GestorImpactos : public EntornoSentidos {
protected:
    // Loads a whole world text holding one unit, U. The gestor text is pasted in as it stands, so
    // an empty string gives a unit with no impact manager. What goes in bichos lands inside the
    // unit's own .BICHOS list, be it kits or a shooter. The pointer returned is good only until
    // that world is freed.
    CBicho* Unidad(const std::string& gestor, int vida = 100, const std::string& bichos = "") {
        Carga("[ .TOKEN U .BANDO ALEMAN .VIDA " + std::to_string(vida) +
              " .POS [ .ESC EXTERIOR .XYZ ( 400 150 0 ) ] .CONTENEDOR 1 " + gestor + " .BICHOS ( " + bichos +
              " ) ]");
        return Bicho("U");
    }
    // Gives null both for a unit without a manager and for a manager of another class.
    static CGestorImpactosUnidad* Gestor(CBicho* u) {
        return dynamic_cast<CGestorImpactosUnidad*>(u->GetGestorImpactos());
    }
    // The source is not filled in here; a test that needs a killer sets fuente on the result.
    static CDatosImpacto Impacto(int32_t causa, int32_t valor) {
        CDatosImpacto i;
        i.causa.Set(causa, valor, nullptr);
        i.causa.SetValor(valor);
        return i;
    }
};

// Each call yields one closed block, so several can be strung together inside .BICHOS. A kit holds
// a single dose and is therefore spent after one use.
std::string Botiquin(const std::string& token) {
    return "[ .TOKEN " + token +
           " .POS [ .ESC EXTERIOR .XYZ ( 400 150 0 ) ] .BANDO NEUTRAL .COMPORTAMIENTO ( ComporBotiquin [ "
           ".CANT_DE_DOSIS 1 ] ) ]";
}

} // namespace

TEST_F(GestorImpactos, LifeByDamageAndArmour) {
    // Life lost is the damage less the armour, never under zero: 40 against 15 takes 25 and leaves
    // 75. The INT_MIN row needs wider arithmetic, since INT_MAX - INT_MIN wrapped to 32 bits would
    // be -1, which would pass for a harmless blow and leave the life at 100.
    struct Caso {
        const char* nombre;
        int32_t blindaje, causa, valor, vidaAntes, vidaDespues;
    } casos[] = {
        {"a pistol's 40", 0, 1, 40, 100, 60},
        {"armour takes its part", 15, 1, 40, 100, 75},
        {"armour equal to the power blocks it", 40, 1, 40, 100, 100},
        {"armour above the power blocks it", 90, 11, 40, 100, 100},
        {"a death leaves 0, never below", 0, 11, 900, 100, 0},
        {"a huge damage does not wrap", 0, 11, INT_MAX, 100, 0},
        {"a negative armour adds to the damage without wrapping", INT_MIN, 1, INT_MAX, 100, 0},
        {"a dead unit takes nothing", 0, 1, 40, 0, 0},
        {"a negative damage heals nobody", 0, 1, -50, 100, 100},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        CBicho* u = Unidad(".GESTOR_IMPACTOS [ .BLINDAJE " + std::to_string(c.blindaje) + " ]");
        ASSERT_NE(u, nullptr);
        ASSERT_NE(Gestor(u), nullptr);
        // Life is set after loading, so the dead-unit row starts from a unit loaded with 100 and
        // then brought to 0.
        u->SetVida(c.vidaAntes);
        CDatosImpacto i = Impacto(c.causa, c.valor);
        u->RecibeMensaje(MSG_IMPACTO, &i);
        EXPECT_EQ(u->GetVida(), c.vidaDespues);
        SetMundo(nullptr);
        mundo.Free();
    }
}

TEST_F(GestorImpactos, TheTraceNamesCauseAndLifeAndAUnitWithoutManagerKeepsItsLife) {
    CBicho* u = Unidad(".GESTOR_IMPACTOS [ .FLAGS ( NO_REPARTE_IMPACTO ) ]");
    EXPECT_EQ(Gestor(u)->m_opciones, CGestorImpactosUnidad::OPC_NO_REPARTE);
    CDatosImpacto i = Impacto(1, 40);
    u->RecibeMensaje(MSG_IMPACTO, &i);
    EXPECT_TRUE(TrazaContiene("Impacto en U: causa 1, vida 60 de 100"));
    SetMundo(nullptr);
    mundo.Free();
    CBicho* sin = Unidad("");
    EXPECT_EQ(sin->GetGestorImpactos(), nullptr);
    sin->RecibeMensaje(MSG_IMPACTO, &i);
    EXPECT_EQ(sin->GetVida(), 100);
}

TEST_F(GestorImpactos, ALifeThatReachesZeroTellsTheScriptWhoDidItUnlessTheUnitSaysNot) {
    // Keeps the provisional noise manager and swaps only the script's creator. It is declared
    // before the guard below, so it outlives the time its address is registered.
    const CFabricaPartesMundo fabrica{GetFabricaPartesMundoProvisionales().creaGestorRuidos, CreaGuionMuertes};
    // The destructor puts the null factory back even when an ASSERT leaves the test early, so
    // later tests don't build this script. The guard must exist before Unidad loads the world.
    struct ConGuion {
        explicit ConGuion(const CFabricaPartesMundo* f) { SetFabricaPartesMundo(f); }
        ~ConGuion() { SetFabricaPartesMundo(nullptr); }
    } conGuion(&fabrica);
    for (const bool callado : {false, true}) {
        SCOPED_TRACE(callado ? "third flag word 0x20" : "a plain unit");
        CBicho* u = Unidad(".GESTOR_IMPACTOS [ ]", 100, Jugador("TIRADOR", 300, 150));
        ASSERT_NE(u, nullptr);
        // This replaces the whole flag word, not just one bit. With 0x20 in it the unit still
        // dies, but the script hears nothing.
        u->Flags(3) = callado ? 0x20u : 0u;
        CDatosImpacto herida = Impacto(1, 40);
        herida.fuente = Bicho("TIRADOR");
        u->RecibeMensaje(MSG_IMPACTO, &herida);
        // The cast holds only because the factory above built this script. Each pass loads a new
        // world with a new script, so its count starts from 0.
        const auto* guion = static_cast<const CGuionMuertes*>(mundo.GetScript());
        EXPECT_EQ(guion->muertes, 0) << "a wound tells nobody";
        CDatosImpacto muerte = Impacto(11, 900);
        muerte.fuente = Bicho("TIRADOR");
        u->RecibeMensaje(MSG_IMPACTO, &muerte);
        EXPECT_EQ(u->GetVida(), 0);
        EXPECT_EQ(guion->muertes, callado ? 0 : 1);
        if (!callado) {
            EXPECT_EQ(guion->ultimoMuerto, u);
            EXPECT_EQ(guion->ultimoAsesino, Bicho("TIRADOR"));
        }
        EXPECT_TRUE(TrazaContiene("Impacto en U: destruido por TIRADOR"));
        SetMundo(nullptr);
        mundo.Free();
    }
}

TEST_F(GestorImpactos, ARifleKillsAPlayersUnit) {
    CBicho* u = Unidad(".GESTOR_IMPACTOS [ ]", 400);
    u->SetTipoObjeto(TPB_MANEJABLE, nullptr);
    // The 60 alone would leave 340 of 400. The manager raises the value to 500 in the caller's own
    // struct, which is why the test can read it back from i afterwards.
    CDatosImpacto i = Impacto(4, 60);
    u->RecibeMensaje(MSG_IMPACTO, &i);
    EXPECT_EQ(u->GetVida(), 0);
    EXPECT_EQ(i.causa.valor, 500);
}

TEST_F(GestorImpactos, FirstAidSpendsKitsUntilThreeQuartersOfLife) {
    CBicho* u = Unidad(".GESTOR_IMPACTOS [ ]", 100, Botiquin("K1") + Botiquin("K2") + Botiquin("K3"));
    ASSERT_NE(u, nullptr);
    // 100 - 60 = 40 %: one kit gives 65 %, a second 90 %; the third is kept.
    CDatosImpacto i = Impacto(1, 60);
    u->RecibeMensaje(MSG_IMPACTO, &i);
    EXPECT_EQ(u->GetVida(), 90);
    // A kit counts as used when the first int32 of its type data, the doses left, is 0. Spent kits
    // must still be found by name: one that had vanished would not be counted.
    int32_t usados = 0;
    for (const char* k : {"K1", "K2", "K3"})
        if (CBicho* b = Bicho(k); b && *static_cast<int32_t*>(b->GetDatosTipo()) == 0) usados++;
    EXPECT_EQ(usados, 2);
    EXPECT_TRUE(TrazaContiene("Impacto en U: primeros auxilios con K1, vida 65"));
}

TEST_F(GestorImpactos, TheSavedRecordComesBackAndEveryTruncationFails) {
    CBicho* u = Unidad(".GESTOR_IMPACTOS [ .BLINDAJE 7 .FLAGS ( NO_REPARTE_IMPACTO ) ]");
    // Sets the first-aid mark so that the record carries a 1 for the reloaded manager to show.
    Gestor(u)->ArmaPrimerosAuxilios();
    CFlujoMemoriaEscritura f(256, 256);
    // Serialize writes when its first argument is 1 and reads when it is 0; a result of 0 means
    // success.
    ASSERT_EQ(Gestor(u)->Serialize(1, &f), 0);
    const std::vector<uint8_t> a(f.GetDatos(), f.GetDatos() + f.GetTamano());
    CGestorImpactosUnidad g;
    CFlujoBytes l(a);
    ASSERT_EQ(g.Serialize(0, &l), 0);
    EXPECT_EQ(g.m_blindaje, 7);
    EXPECT_EQ(g.m_bPrimerosAuxilios, 1);
    EXPECT_EQ(g.m_opciones, CGestorImpactosUnidad::OPC_NO_REPARTE);
    // The owner comes back as the very same unit, so the record has to be read while its world is
    // still loaded.
    EXPECT_EQ(g.m_pBicho, u);
    // Tries each shorter prefix, from the empty one to all but the last byte. A new manager is
    // used each time so nothing is left over from an earlier read. A field added at the end must
    // also make a short read fail.
    for (size_t k = 0; k < a.size(); ++k) {
        CGestorImpactosUnidad c;
        CFlujoBytes corto(std::vector<uint8_t>(a.begin(), a.begin() + std::ptrdiff_t(k)));
        EXPECT_NE(c.Serialize(0, &corto), 0) << k;
    }
}
