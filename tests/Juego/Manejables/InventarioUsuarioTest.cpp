// The player unit's inventory verbs and suits: handing over with and without a merge, armed bombs
// and decoys, placing, healing, the examination marks, the suits' flags and the uniform variants.
#include "tests/Juego/UtilesCompor/ObjetosPrueba.h"
#include "tests/Juego/UtilesCompor/ParametrosDemo.h"

#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InventarioUsuario.h"
#include "Juego/Contratos/VariantesUniforme.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Juego/UtilesCompor/Inventario/CCuadriculaInventario.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Runs inventory orders straight through RunVerboInventario, with no order queue or ticks, and
// checks the grids, messages, flags and health they leave. Two units, jugador and compa, have the
// player behaviour, while otro is a plain soldier, so a test can compare what a receiver does with
// and without it. The verb answers 0 when it was carried out and 1 when it was refused or is not
// its own. Suits are put on through the behaviour itself, and the uniform variant lists are tested
// at the end without the fixture.
class InventarioUsuario : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(demo.Carga(), 0);
        // The cells the tests name, up to column 4 and row 3, must lie inside this grid.
        const int32_t cuad[3] = {6, 4, 0};
        jugador.Init("JUGADOR", "ALIADO", "");
        compor = new ComporUsuario;
        ASSERT_EQ(jugador.SetComportamiento(compor), 0);
        ASSERT_EQ(jugador.CreaContenedores(true, false, cuad), 0);
        otro = mundo.Crea("OTRO", TPB_SOLDADO);
        ASSERT_EQ(otro->CreaContenedores(true, false, cuad), 0);
        compa.Init("COMPA", "ALIADO", "");
        companero = new ComporUsuario;
        ASSERT_EQ(compa.SetComportamiento(companero), 0);
        ASSERT_EQ(compa.CreaContenedores(true, false, cuad), 0);
    }
    // Frees the containers of the two units that are members of the fixture; otro was created
    // through mundo and is not touched here.
    void TearDown() override {
        jugador.FreeContenedores();
        compa.FreeContenedores();
    }
    // The words of d are the object's type data, reachable later through mundo.Datos; those not
    // listed are zero. The size is forced to one cell by one, so several objects fit without
    // getting in each other's way.
    CBicho* Objeto(const char* nombre, int32_t tipo, std::array<int32_t, 48> d = {}) {
        CBicho* b = mundo.Crea(nombre, tipo, d);
        b->m_tamanoCuadricula[0] = b->m_tamanoCuadricula[1] = 1;
        return b;
    }
    // The inventory is tested first, so a unit without one answers false and its grid is not asked
    // for.
    static bool Tiene(const CBicho& b, const CBicho* o) {
        return b.GetInventario() && b.GetCuadricula()->FindEntry(o) != nullptr;
    }
    // The parameters do not follow the order of the slots: slot 0 is the receiver, 1 the giver and
    // 2 the object. Slots 3 and 4 name the target cell, column 2 and row 1, which the hand-over
    // test checks.
    static COrdenBicho Pasa(CBicho* objeto, CBicho* receptor, CBicho* dador) {
        COrdenBicho o;
        o.Verbo = V_PASA_OBJETO;
        o.SetRef(0, receptor), o.SetRef(1, dador), o.SetRef(2, objeto);
        o.SetEntero(3, 2), o.SetEntero(4, 1);
        return o;
    }
    ParametrosDemo demo;
    CMundoObjetos mundo;
    CBicho jugador, compa;
    ComporUsuario* compor = nullptr;
    ComporUsuario* companero = nullptr;
    CBicho* otro = nullptr;
};

TEST_F(InventarioUsuario, HandingOverMovesTheObjectUnlessTheReceiversStackWouldOverflow) {
    // The first word is the amount in the stack. The receiver's 100000 leaves no room for 30 more,
    // so the hand-over is refused whole: the object stays with the giver and neither stack changes
    // hands or grows.
    CBicho* cargador = Objeto("CARGADOR", TPB_CARGADOR, {30, 1, TPB_METRALLETA});
    CBicho* lleno = Objeto("LLENO", TPB_CARGADOR, {100000, 1, TPB_METRALLETA});
    jugador.AddItem(cargador, false, -1, -1);
    otro->AddItem(lleno, false, -1, -1);
    EXPECT_EQ(RunVerboInventario(*compor, Pasa(cargador, otro, &jugador)), 1) << "a full stack of that kind";
    EXPECT_TRUE(Tiene(jugador, cargador));
    EXPECT_EQ(mundo.Datos(lleno)[0], 100000);

    // Without a stack to merge with it moves to the cell named, and the receiver hears 149.
    CBicho* pistola = Objeto("PISTOLA", TPB_PISTOLA, {1, 5});
    jugador.AddItem(pistola, false, -1, -1);
    mundo.Mensajes();
    EXPECT_EQ(RunVerboInventario(*compor, Pasa(pistola, otro, &jugador)), 0);
    EXPECT_TRUE(Tiene(*otro, pistola));
    EXPECT_FALSE(Tiene(jugador, pistola));
    const CCeldaItem* celda = otro->GetCuadricula()->FindEntry(pistola);
    EXPECT_EQ(celda->columna, 2);
    EXPECT_EQ(celda->fila, 1);
    const auto m = mundo.Mensajes();
    EXPECT_NE(std::find(m.begin(), m.end(), "OTRO:149"), m.end());
    // Received by this unit, the giver hears 148.
    EXPECT_EQ(RunVerboInventario(*compor, Pasa(pistola, &jugador, otro)), 0);
    // The same behaviour runs both orders; only the roles in the order are swapped. The message
    // goes to the other unit either way, 149 as receiver and 148 as giver.
    const auto m2 = mundo.Mensajes();
    EXPECT_NE(std::find(m2.begin(), m2.end(), "OTRO:148"), m2.end());
    // A missing entity: nothing.
    EXPECT_EQ(RunVerboInventario(*compor, Pasa(nullptr, otro, &jugador)), 1);
}

TEST_F(InventarioUsuario, ArmedBombsAndDecoysJoinAPlayerUnitOnlyAndADeadUnitStillHandsOver) {
    CBicho* bomba = Objeto("BOMBA", TPB_BOMBA_ACT);
    CBicho* senuelo = Objeto("SENUELO", TPB_SENUELO);
    CBicho* bomba2 = Objeto("BOMBA2", TPB_BOMBA_ACT);
    for (CBicho* b : {bomba, senuelo, bomba2})
        jugador.AddItem(b, false, -1, -1);
    // Set after the objects are in the inventory, so the hand-overs below are what is tried with a
    // dead giver.
    jugador.Flags(11) |= EST_INACTIVO; // the giver is dead
    EXPECT_EQ(RunVerboInventario(*compor, Pasa(bomba, &compa, &jugador)), 0);
    EXPECT_EQ(RunVerboInventario(*compor, Pasa(senuelo, &compa, &jugador)), 0);
    EXPECT_EQ(RunVerboInventario(*compor, Pasa(bomba2, otro, &jugador)), 0);
    // bomba2 went to otro and must not appear here. Bombs are kept as a list, the decoy as a
    // single pointer.
    EXPECT_EQ(companero->GetBombasArmadas(), std::vector<CBicho*>{bomba});
    EXPECT_EQ(companero->GetSenuelo(), senuelo);
    EXPECT_TRUE(Tiene(*otro, bomba2)) << "a soldier takes it but keeps no list";
    // Handed back and forth, the bomb is listed once.
    EXPECT_EQ(RunVerboInventario(*companero, Pasa(bomba, &jugador, &compa)), 0);
    EXPECT_EQ(RunVerboInventario(*compor, Pasa(bomba, &compa, &jugador)), 0);
    // The bomb reached this unit twice; an entry left behind or added again would make this 2.
    EXPECT_EQ(companero->GetBombasArmadas().size(), 1u);
}

TEST_F(InventarioUsuario, HealingAddsAQuarterOfTheMaximumOrAllWithTheFullHealBit) {
    CBicho* botiquin = Objeto("BOTIQUIN", TPB_BOTIQUIN, {3});
    jugador.AddItem(botiquin, false, -1, -1);
    ASSERT_EQ(jugador.GetVidaMaxima(), 150);
    // A quarter of 150 is 37 in whole numbers, so 100 becomes 137 and 140 stops at the maximum of
    // 150. Bit 0x1 takes 10 straight to 150. With 0 uses the order is refused and health stays at
    // 10, while -1 uses still heals, giving 47.
    const struct {
        int32_t vida;
        uint32_t cautiverio;
        int32_t usos, esperada;
    } casos[] = {{100, 0, 3, 137}, {140, 0, 3, 150}, {10, 0x1, 3, 150}, {10, 0, 0, 10}, {10, 0, -1, 47}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.vida);
        jugador.SetVida(c.vida);
        // Assigned, not or-ed in, so the full-heal bit of one case is gone before the next.
        jugador.Flags(4) = c.cautiverio;
        mundo.Datos(botiquin)[0] = c.usos;
        COrdenBicho o;
        o.Verbo = V_CURATE_DESDE_INVENTARIO;
        o.SetRef(0, botiquin);
        EXPECT_EQ(RunVerboInventario(*compor, o), c.usos ? 0 : 1);
        EXPECT_EQ(jugador.GetVida(), c.esperada);
    }
}

TEST_F(InventarioUsuario, PlacingMovesInTheGridAndTheExaminationMarksFollowTheirVerbs) {
    CBicho* pistola = Objeto("PISTOLA", TPB_PISTOLA, {1, 5});
    jugador.AddItem(pistola, false, -1, -1);
    COrdenBicho o;
    o.Verbo = V_COLOCA_OBJETO;
    // The slots differ from those of handing over: holder, object, column, row.
    o.SetRef(0, &jugador), o.SetRef(1, pistola), o.SetEntero(2, 4), o.SetEntero(3, 3);
    EXPECT_EQ(RunVerboInventario(*compor, o), 0);
    EXPECT_EQ(jugador.GetCuadricula()->FindEntry(pistola)->columna, 4);

    COrdenBicho marca;
    marca.Verbo = V_MARCA_BICHO_COMO_ESTAN_EXAMINANDOLO;
    marca.SetRef(0, otro);
    EXPECT_EQ(RunVerboInventario(*compor, marca), 0);
    EXPECT_TRUE(otro->GetFlags(11) & 0x1000000);
    marca.Verbo = V_DESMARCA_BICHO_COMO_ESTAN_EXAMINANDOLO;
    EXPECT_EQ(RunVerboInventario(*compor, marca), 0);
    EXPECT_FALSE(otro->GetFlags(11) & 0x1000000);
    // Opening the exchange window marks both player units, once.
    COrdenBicho abre;
    abre.Verbo = V_ABRE_INVENTARIO;
    // The order names just the other unit; the opener is marked because its behaviour runs the
    // verb. Both marks are still set when the order is repeated below, and that is why it is
    // refused.
    abre.SetRef(0, &compa);
    EXPECT_EQ(RunVerboInventario(*compor, abre), 0);
    EXPECT_TRUE(jugador.GetFlags(11) & 0x1000000);
    EXPECT_TRUE(compa.GetFlags(11) & 0x1000000);
    EXPECT_EQ(RunVerboInventario(*compor, abre), 1) << "already being examined";
    // Not an inventory verb.
    COrdenBicho ve;
    // A foreign verb gives the same 1 as a refusal, so the result alone does not tell the two
    // apart.
    ve.Verbo = V_VETE_A_PUNTO;
    EXPECT_EQ(RunVerboInventario(*compor, ve), 1);
}

TEST_F(InventarioUsuario, EachSuitSetsItsMarkAndTakingItOffClearsIt) {
    // flags is what should remain of the behaviour's flags under the mask 0x2A, which joins the
    // three suit bits 0x20, 0x8 and 0x2. A suit that set a second of these bits would therefore
    // fail too. condicion is bit 0x200000 of the unit's flag word 11.
    struct Caso {
        int32_t tipo;
        uint8_t frio;
        uint32_t flags, condicion;
        int32_t zona;
    } casos[] = {
        {CDatosTrajeMapa::NIEVE, 1, 0x20, 0x200000, -1},
        {CDatosTrajeMapa::BUZO, 0, 0x8, 0, -1},
        {CDatosTrajeMapa::PRESO, 0, 0, 0, 4},
        {CDatosTrajeMapa::UNIFORME, 0, 0x2, 0x200000, -1},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        CDatosTrajeMapa d;
        // Every suit gets prison zone 4, yet the prisoner's alone may show it; the others must
        // leave the unit's zone at -1.
        d.tipoTraje = c.tipo, d.protegeFrio = c.frio, d.zonaPrision = 4;
        CBicho traje;
        traje.Init("TRAJE", "NEUTRAL", "");
        traje.SetTipoObjeto(TPB_TRAJEGENERICO, &d);
        compor->SetTraje(&traje);
        EXPECT_EQ(compor->GetTrajePuesto(), &traje);
        EXPECT_EQ(d.enUso, 1);
        EXPECT_EQ(compor->GetFlagsCompor() & 0x2Au, c.flags);
        EXPECT_EQ(jugador.GetFlags(11) & 0x200000u, c.condicion);
        EXPECT_EQ(compor->GetZonaMapa(), c.zona);
        // The behaviour holds a pointer to the suit and marks its data as in use, so the suit
        // comes off before both local objects go out of scope.
        compor->SetTraje(nullptr);
        EXPECT_EQ(compor->GetTrajePuesto(), nullptr);
        EXPECT_EQ(d.enUso, 0);
        EXPECT_EQ(compor->GetFlagsCompor() & 0x2Au, 0u);
        EXPECT_EQ(jugador.GetFlags(11) & 0x200000u, 0u);
        EXPECT_EQ(compor->GetZonaMapa(), -1);
    }
    // A disguise expert with range distraction is disguised, not merely dressed.
    jugador.Flags(3) |= 0x100;
    CDatosTrajeMapa d;
    d.tipoTraje = CDatosTrajeMapa::UNIFORME;
    CBicho uniforme;
    uniforme.Init("UNIFORME", "NEUTRAL", "");
    uniforme.SetTipoObjeto(TPB_TRAJEGENERICO, &d);
    compor->SetTraje(&uniforme);
    EXPECT_EQ(jugador.GetFlags(11) & (0x1000u | 0x200000u), 0x1000u);
    // Taken off while uniforme and its data still exist, since the behaviour would otherwise keep
    // pointing at them.
    compor->QuitaTraje();
}

TEST(VariantesUniforme, RotatingSplittingAndMergingKeepEmptySlotsBehind) {
    CDatosTrajeMapa a;
    // Filling the slots does not change the count, so it is set by hand below. The fourth slot is
    // left alone and reads 41, the mark of an empty slot.
    a.variantes[0] = 101, a.variantes[1] = 102, a.variantes[2] = 103;
    a.cantidad = 3;
    RotaVariantesUniforme(&a);
    EXPECT_EQ((std::array<int32_t, 4>{a.variantes[0], a.variantes[1], a.variantes[2], a.variantes[3]}),
              (std::array<int32_t, 4>{102, 103, 101, 41}));
    // Separating rotates first: 102, 103, 101 becomes 103, 101, 102, and the 102 now last is taken
    // out. That leaves 103, 101 and an empty slot, with the count down from 3 to 2.
    EXPECT_EQ(SeparaVarianteUniforme(&a), 102) << "the first goes last and is taken out";
    EXPECT_EQ(a.variantes[0], 103);
    EXPECT_EQ(a.variantes[2], 41);
    EXPECT_EQ(a.cantidad, 2);

    CDatosTrajeMapa b;
    for (int i = 0; i < 9; ++i)
        b.variantes[i] = 200 + i;
    b.cantidad = 9;
    // Slots 0 to 8 are taken, so the 103 goes into slot 9 and the 101 finds no room. The result is
    // still 2, the number offered, and must not be read as the number stored.
    EXPECT_EQ(AnadeVariantesUniforme(&b, &a), 2) << "the other offered two";
    EXPECT_EQ(b.variantes[9], 103) << "only one fitted";
    EXPECT_EQ(b.cantidad, 9) << "the merge adds the counts, not the list";
    CDatosTrajeMapa vacio;
    // With nothing to take out, the empty mark itself comes back, so a caller must compare with 41
    // before using the result as a variant.
    EXPECT_EQ(SeparaVarianteUniforme(&vacio), 41);
}

} // namespace
