// A soldier's weapon list from his inventory: the choice by preference and by range, an object that
// leaves the inventory, a soldier with nothing to fire, and the saved list with the current weapon.
#include "EntornoSentidos.h"

#include "Juego/Comportamientos/Componentes/CComponenteDisparo.h"
#include "Juego/Comportamientos/Componentes/CListaArmasDisparo.h"
#include "Juego/UtilesCompor/Armas/CControladorArma.h"
#include "utils/Grabacion/CFlujoMemoria.h"
#include "utils/LittleEndian.h"

#include <string>

namespace {

// Text of one weapon with 5 rounds, to be placed in a .BICHOS list. Inside the fixture the method
// of the same name hides this function, so the tests must write ::Arma to reach it.
std::string Arma(const std::string& token, const std::string& compor) {
    return "[ .TOKEN " + token +
           " .POS [ .ESC EXTERIOR .XYZ ( 400 150 0 ) ] .BANDO NEUTRAL .COMPORTAMIENTO ( " + compor +
           " [ .NUMBALAS 5 ] ) ]";
}

// Holds the two creatures the tests share: G, who carries the weapons, and J, his target. The
// component under test is made by each test and bound to G with SetBicho.
class ArmasSoldado : public EntornoSentidos {
protected:
    // G stands at x 400 and J at x 700 on the same y, so they start 300 apart. The weapons sit in
    // G's own .BICHOS list, which makes them his inventory.
    void Arma(const std::string& armas) {
        Carga("[ .TOKEN G .BANDO ALEMAN .ANGULO 0 .POS [ .ESC EXTERIOR .XYZ ( 400 150 0 ) ] .CONTENEDOR 1 "
              ".VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .LISTAS ( VISI EJEC ) .BICHOS ( " +
              armas + " ) ] " + Jugador("J", 700, 150));
        g = Bicho("G");
        j = Bicho("J");
        ASSERT_NE(g, nullptr);
        // G's text gives him no behaviour, so his type is set by hand. It must be done before a
        // component is bound to him, because the weapons a unit can use depend on its type.
        g->SetTipoObjeto(TPB_SOLDADO, nullptr);
    }
    CBicho* g = nullptr;
    CBicho* j = nullptr;
};

} // namespace

TEST_F(ArmasSoldado, TheWeaponByRangeAmongWhatHeCarries) {
    // The numbers are weapon types: 1 submachine gun, 2 pistol, 4 sniper rifle. They are expected
    // in turn just after binding, at range 300 and at range 50. Rifle and pistol give 4, 4, 2: the
    // rifle is preferred and kept far off, and the pistol replaces it close up.
    struct Caso {
        const char* nombre;
        std::string armas;
        int32_t mejor, lejos, cerca;
    } casos[] = {
        {"rifle and pistol", ::Arma("P", "ComporPistola") + ::Arma("R", "ComporRifleFranco"), 4, 4, 2},
        {"submachine gun and pistol", ::Arma("P", "ComporPistola") + ::Arma("M", "ComporMetralleta"), 1, 1,
         1},
        {"pistol alone", ::Arma("P", "ComporPistola"), 2, 2, 2},
        {"rifle alone", ::Arma("R", "ComporRifleFranco"), 4, 4, 4},
        {"short rifle and submachine gun: equal reach, the higher preference",
         ::Arma("C", "ComporRifle") + ::Arma("M", "ComporMetralleta"), 1, 1, 1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Arma(c.armas);
        CComponenteDisparo d;
        d.Init(Doc("[ ]"));
        d.SetBicho(g, 0);
        ASSERT_TRUE(d.HasArma());
        // No range has been given yet, so this is the choice by preference alone.
        EXPECT_EQ(d.GetTipoArma(), c.mejor);
        EXPECT_TRUE(d.ElegirArmaPorDistancia(300.0f));
        EXPECT_EQ(d.GetTipoArma(), c.lejos);
        EXPECT_TRUE(d.ElegirArmaPorDistancia(50.0f));
        EXPECT_EQ(d.GetTipoArma(), c.cerca);
        // The controller has to change along with the type, or he would fire with the weapon
        // chosen before.
        ASSERT_NE(d.GetControlador(), nullptr);
        EXPECT_EQ(d.GetControlador()->GetTipo(), c.cerca);
        // Each pass loads G, J and the weapons under the same names, so the old world goes first.
        // The component is destroyed only at the end of the pass, after its world.
        SetMundo(nullptr);
        mundo.Free();
        trazas.clear();
    }
}

// No range is passed here: DisparaABicho measures it and chooses by itself. At 300 it takes the
// rifle; with J moved to x 440 the distance is 40 and it changes to the pistol.
TEST_F(ArmasSoldado, AShotAtACreatureNamesTheWeaponItChoseForTheRange) {
    Arma(::Arma("P", "ComporPistola") + ::Arma("R", "ComporRifleFranco"));
    CComponenteDisparo d;
    d.Init(Doc("[ ]"));
    d.SetBicho(g, 0);
    ASSERT_TRUE(d.DisparaABicho(j));
    EXPECT_EQ(d.GetTipoArma(), 4);
    EXPECT_TRUE(TrazaContiene("Soldado G: elige fusil de francotirador (R)"));
    const float cerca[3] = {440, 150, 0};
    j->SetPosicion(cerca, j->GetSector(), j->GetAngulo());
    ASSERT_TRUE(d.DisparaABicho(j));
    EXPECT_EQ(d.GetTipoArma(), 2);
    EXPECT_TRUE(TrazaContiene("Soldado G: a distancia 40 elige pistola (P)"));
}

TEST_F(ArmasSoldado, AWeaponThatLeavesTheInventoryLeavesTheListAndNothingLeftMeansUnarmed) {
    Arma(::Arma("P", "ComporPistola") + ::Arma("R", "ComporRifleFranco"));
    CComponenteDisparo d;
    d.Init(Doc("[ ]"));
    d.SetBicho(g, 0);
    ASSERT_EQ(d.GetTipoArma(), 4);
    // Taking the item out is followed by Update, which lets the component see the change before
    // the next shot.
    g->RemoveItem(Bicho("R"));
    d.Update();
    ASSERT_TRUE(d.DisparaABicho(j)) << "the pistol is left";
    EXPECT_EQ(d.GetTipoArma(), 2);
    // The rifle's entry is gone altogether, not just passed over.
    EXPECT_EQ(d.GetListaArmas().GetItems().size(), 1u);
    g->RemoveItem(Bicho("P"));
    d.Update();
    EXPECT_FALSE(d.DisparaABicho(j));
    EXPECT_FALSE(d.HasArma());
    EXPECT_FALSE(d.Desenfunda());
    // A unit that is no soldier fires nothing it carries.
    CBicho* p = Bicho("P");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(GetUsoArma(TPB_PISTOLA, j).tipoUso, 0);
    EXPECT_EQ(GetUsoArma(TPB_PISTOLA, g).tipoUso, 2);
    // Even a soldier gets 0 for this weapon, so the answer depends on the weapon as well as on the
    // unit.
    EXPECT_EQ(GetUsoArma(TPB_BAZOOKA, g).tipoUso, 0);
}

TEST_F(ArmasSoldado, TheSavedListKeepsItsEntriesControllersAndTheCurrentWeapon) {
    Arma(::Arma("P", "ComporPistola") + ::Arma("R", "ComporRifleFranco"));
    CComponenteDisparo d;
    d.Init(Doc("[ ]"));
    // With 2 instead of 0 the list also gets the built-in pistol, hence three entries below for
    // two carried weapons.
    d.SetBicho(g, 2);
    // Makes the pistol current, which is not the preferred weapon. A load that simply chose again
    // by preference would give 4 and be caught.
    ASSERT_TRUE(d.ElegirArmaPorDistancia(50.0f));
    ASSERT_EQ(d.GetTipoArma(), 2);
    d.SetDistanciaLarga();
    const float punto[3] = {600, 150, 0};
    // The record is taken with a shot at a point already ordered, so that state has to survive the
    // load too.
    ASSERT_TRUE(d.DisparaAPosicionDada(punto, g->GetSector()));
    d.Update();
    CFlujoMemoriaEscritura f(1024, 1024);
    ASSERT_EQ(d.Serialize(1, &f), 0);
    const std::vector<uint8_t> a(f.GetDatos(), f.GetDatos() + f.GetTamano());
    // Neither Init nor SetBicho is called on this one: all it has comes from the record. The world
    // is still loaded, so the creatures named there can be found.
    CComponenteDisparo b;
    CFlujoBytes l(a);
    ASSERT_EQ(b.Serialize(0, &l), 0);
    EXPECT_EQ(b.GetTipoArma(), 2);
    EXPECT_EQ(b.GetListaArmas().GetItems().size(), 3u) << "pistol, rifle and the built-in pistol";
    CFlujoMemoriaEscritura f2(1024, 1024);
    // Saving the copy again shows up any field that was read wrongly or left out, even one without
    // a getter.
    ASSERT_EQ(b.Serialize(1, &f2), 0);
    EXPECT_EQ(std::vector<uint8_t>(f2.GetDatos(), f2.GetDatos() + f2.GetTamano()), a);
    // Both go on alike.
    for (int i = 0; i < 30; ++i) {
        d.Update();
        b.Update();
    }
    CFlujoMemoriaEscritura x(1024, 1024), y(1024, 1024);
    ASSERT_EQ(d.Serialize(1, &x), 0);
    ASSERT_EQ(b.Serialize(1, &y), 0);
    EXPECT_EQ(std::vector<uint8_t>(x.GetDatos(), x.GetDatos() + x.GetTamano()),
              std::vector<uint8_t>(y.GetDatos(), y.GetDatos() + y.GetTamano()));
    // Every length from 0 to one byte short must be refused.
    for (size_t k = 0; k < a.size(); ++k) {
        CComponenteDisparo c;
        CFlujoBytes corto(std::vector<uint8_t>(a.begin(), a.begin() + std::ptrdiff_t(k)));
        EXPECT_NE(c.Serialize(0, &corto), 0) << k;
    }
}

// The change stamp rises on every tick of the soldier, and the refresh counter twice a refresh: saved at
// their largest they load and start again from 0; a negative stamp is none the game holds and refuses
// the record.
TEST_F(ArmasSoldado, TheSavedStampsAreRangeCheckedAndStepOnPastTheLargest) {
    Arma(::Arma("P", "ComporPistola"));
    CListaArmasDisparo lista;
    ASSERT_FALSE(lista.Init(g));
    CFlujoMemoriaEscritura f(1024, 1024);
    ASSERT_EQ(lista.Serialize(1, &f), 0);
    const std::vector<uint8_t> a(f.GetDatos(), f.GetDatos() + f.GetTamano());
    // The initialised byte and the owner "G" as a counted text, then the three stamps.
    const size_t sellos = 1 + 4 + 2;
    ASSERT_GT(a.size(), sellos + 12);
    // Each stamp is tried alone, once at the largest value and once negative; the other two keep
    // what was saved.
    const struct {
        int cual;
        int32_t valor;
        bool carga;
    } casos[] = {{0, INT32_MAX, true}, {1, INT32_MAX, true}, {2, INT32_MAX, true},
                 {0, -1, false},       {1, INT32_MIN, false}, {2, -2, false}};
    for (const auto& c : casos) {
        std::vector<uint8_t> b = a;
        // For stamp 2 this writes at 7 + 8 = 15.
        le::Store32(&b[sellos + size_t(4 * c.cual)], uint32_t(c.valor));
        CListaArmasDisparo leida;
        CFlujoBytes l(b);
        ASSERT_EQ(leida.Serialize(0, &l) == 0, c.carga) << c.cual << " " << c.valor;
        if (!c.carga) continue;
        // Cambio and the two refreshes push the stamps on from the loaded values, past the largest
        // in the case under test.
        leida.Cambio();
        EXPECT_FALSE(leida.Refresca(false));
        EXPECT_FALSE(leida.Refresca(true));
        EXPECT_EQ(leida.GetItems().size(), 1u);
        CFlujoMemoriaEscritura w(1024, 1024);
        ASSERT_EQ(leida.Serialize(1, &w), 0);
        CListaArmasDisparo otra;
        CFlujoBytes o(std::vector<uint8_t>(w.GetDatos(), w.GetDatos() + w.GetTamano()));
        // A stamp that had stepped into the negatives would be refused here, so a good load shows
        // that it started again in range.
        EXPECT_EQ(otra.Serialize(0, &o), 0) << c.cual;
    }
}

// The inventory's messages reach the soldier's weapon list: a weapon given away is dropped from it at
// once and he takes the best one left.
TEST_F(ArmasSoldado, AWeaponHandedAwayIsDroppedAtTheMessage) {
    // Unlike G, this soldier has a behaviour, because the message must travel through it to reach
    // his weapon component.
    Carga("[ .TOKEN S .BANDO ALEMAN .ANGULO 0 .POS [ .ESC EXTERIOR .XYZ ( 400 150 0 ) ] .CONTENEDOR 1 "
          ".VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .GESTOR_IMPACTOS [ ] .COMPORTAMIENTO ( "
          "ComporAlemanScript [ .ANIMACION [ .NOMBRE_ANI \"SOLDADO.ANI\" ] ] ) .LISTAS ( VISI EJEC ) .BICHOS ( " +
          ::Arma("P", "ComporPistola") + ::Arma("R", "ComporRifleFranco") + " ) ] " + Jugador("J", 700, 150));
    CBicho* s = Bicho("S");
    ASSERT_NE(s, nullptr);
    s->SetTipoObjeto(TPB_SOLDADO, nullptr);
    auto* soldado = dynamic_cast<ComporAlemanScript*>(s->GetComportamiento());
    ASSERT_NE(soldado, nullptr);
    CComponenteDisparo& d = soldado->GetDisparo();
    d.SetBicho(s, 0); // his list again, now that he is a soldier
    ASSERT_TRUE(d.SetArma(4)) << "he holds the sniper rifle he carries";
    // Compared as a difference, so the test need not know how many entries his list holds besides
    // the carried weapons.
    const size_t antes = d.GetListaArmas().GetItems().size();
    CBicho* rifle = Bicho("R");
    s->RemoveItem(rifle);
    // The rifle has already left the inventory when the message comes. No Update or tick follows,
    // so the checks below see only what these two calls did.
    s->RecibeMensaje(148, rifle);
    EXPECT_TRUE(d.HasArma());
    EXPECT_NE(d.GetTipoArma(), 4) << "another weapon at once, before any step";
    EXPECT_EQ(d.GetListaArmas().GetItems().size(), antes - 1);
}
