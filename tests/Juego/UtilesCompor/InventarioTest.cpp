// Inventories, carried objects, the inventory grid, stacking and its limits, and the unit's
// inventory operations with the messages the moved object hears.
#include "ObjetosPrueba.h"
#include "ParametrosDemo.h"

#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/UtilesCompor/Inventario/CContenedorRemolque.h"
#include "Juego/UtilesCompor/Inventario/CCuadriculaInventario.h"
#include "Plataforma/Traza.h"
#include "tests/Juego/FlujoPrueba.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <gtest/gtest.h>

namespace {

// The demo's global parameters carry every limit, each with its own value.
class Limites : public ::testing::Test {
protected:
    // The expected numbers in these tests are the limits in the demo's data, so a failed load
    // stops the test before its body.
    void SetUp() override { ASSERT_EQ(demo.Carga(), 0); }
    ParametrosDemo demo;
    CMundoObjetos mundo;
};

TEST_F(Limites, EveryOneOfTheTwentyEightLimitsReachesItsQuery) {
    // The 28 limits are 19 merge counts and 7 ammunition limits in this table plus the 2 rag
    // limits below it. No two non-zero merge counts are equal, so a key read into the wrong kind
    // shows up as a wrong number. A zero means that the kind has no such limit; the knife has
    // neither.
    const struct {
        int32_t tipo, fusionables, municion;
    } casos[] = {
        {TPB_PISTOLA, 3, 60},     {TPB_RIFLE_FRANCO, 2, 30},  {TPB_RIFLECORTO, 4, 50},
        {TPB_METRALLETA, 5, 200}, {TPB_ARPON, 6, 20},         {TPB_SUBFUSIL, 7, 120},
        {TPB_BAZOOKA, 8, 10},     {TPB_MINA, 9, 0},           {TPB_MINACONTRACARRO, 10, 0},
        {TPB_GRANADA, 11, 0},     {TPB_BOMBA_GAS, 12, 0},     {TPB_BOMBA_HUMO, 13, 0},
        {TPB_MOLOTOV, 14, 0},     {TPB_TABACO, 15, 0},        {TPB_TRAJEGENERICO, 16, 0},
        {TPB_BOTIQUIN, 17, 0},    {TPB_ESCALA_SABANA, 18, 0}, {TPB_AMPOLLA, 19, 0},
        {TPB_JERINGUILLA, 21, 0}, {TPB_CUCHILLO, 0, 0},
    };
    for (const auto& c : casos) {
        EXPECT_EQ(GetMaxFusionables(c.tipo), c.fusionables)
            << GetMaxFusionables(c.tipo) << " kind " << c.tipo;
        EXPECT_EQ(GetMaxMunicion(c.tipo), c.municion) << "kind " << c.tipo;
    }
    EXPECT_EQ(GetMinRetalesUniforme(), 2);
    EXPECT_EQ(GetMaxRetalesUniforme(), 5);
    // Word 2 of a magazine names its weapon kind. The limit is that weapon's 200 rounds, not the
    // 30 the magazine holds.
    CBicho* cargador = mundo.Crea("CARGADOR", TPB_CARGADOR, {30, 1, TPB_METRALLETA});
    EXPECT_EQ(GetMaxMunicionCargador(cargador), 200);
}

TEST(LimitesSinDatos, AMissingKeyIsALoadErrorNamingItAndTheLimitsReadZero) {
    std::vector<std::string> trazas;
    plat::SetCapturaTraza(
        [](const char* l, void* u) { static_cast<std::vector<std::string>*>(u)->push_back(l); }, &trazas);
    CParametrosGlobales vacios;
    // An empty parameter set and a null pointer both return 1, the error result.
    EXPECT_EQ(LoadLimitesFusion(&vacios), 1);
    EXPECT_EQ(LoadLimitesFusion(nullptr), 1);
    plat::SetCapturaTraza(nullptr, nullptr);
    // Checked as fatal because the next line reads trazas[0].
    ASSERT_FALSE(trazas.empty());
    EXPECT_NE(trazas[0].find("MAXPISTOLASFUSIONABLES"), std::string::npos);
    // A failed load leaves zeros, not the limits of an earlier successful one.
    EXPECT_EQ(GetMaxFusionables(TPB_PISTOLA), 0);
    EXPECT_EQ(GetMaxRetalesUniforme(), 0);
}

TEST_F(Limites, MergeTestFollowsTheKindRules) {
    // Limits: pistols 3 / 60 rounds, syringes 21, ampoules 19, grenades 11, rags 5 per uniform, uniforms 16.
    auto P = [&](int32_t cuenta, int32_t municion) {
        // Word 0 is the count and word 1 the rounds. Each call makes a new object.
        return mundo.Crea("PISTOLA", TPB_PISTOLA, {cuenta, municion});
    };
    CBicho* pistola = P(1, 30);
    // Limits are inclusive and apply to the sums. Pistols: 30 + 30 = 60 rounds fits, 30 + 31 = 61
    // does not, and a count of 1 + 3 = 4 exceeds 3. Grenades: 5 + 6 = 11 just fits. An ampoule
    // counts as three syringes, so 3 x 6 + 3 = 21 fits and 3 x 7 + 1 = 22 does not. For uniforms,
    // word 4 holds the rags and word 6 the number of uniforms, so two uniforms take 10 rags.
    const struct {
        const char* caso;
        // The order of the pair matters to the reader of the table: pila is the first argument of
        // the query and objeto the second. Magazine and pistol are tried both ways round.
        CBicho* pila;
        CBicho* objeto;
        bool apila;
    } casos[] = {
        {"two pistols within both limits", pistola, P(1, 30), true},
        {"summed rounds over the limit", pistola, P(1, 31), false},
        {"summed count over the limit", pistola, P(3, 0), false},
        {"an unlimited pistol", pistola, P(1, MUNICION_ILIMITADA), false},
        {"a pistol with 31999 rounds against a big stack", P(1, 31999), pistola, false},
        {"a pistol's own magazine", pistola, mundo.Crea("CARGADOR", TPB_CARGADOR, {30, 1, TPB_PISTOLA}),
         true},
        {"a magazine of another weapon", pistola,
         mundo.Crea("CARGADOR", TPB_CARGADOR, {5, 1, TPB_RIFLECORTO}), false},
        {"a magazine joins its pistol", mundo.Crea("CARGADOR", TPB_CARGADOR, {30, 1, TPB_PISTOLA}), pistola,
         true},
        {"ampoules into syringes: 3 x 6 + 3 fits 21", mundo.Crea("AMP", TPB_AMPOLLA, {6}),
         mundo.Crea("JER", TPB_JERINGUILLA, {3}), true},
        {"ampoules into syringes: 3 x 7 + 1 does not", mundo.Crea("AMP", TPB_AMPOLLA, {7}),
         mundo.Crea("JER", TPB_JERINGUILLA, {1}), false},
        {"two syringe stacks never merge", mundo.Crea("JER", TPB_JERINGUILLA, {1}),
         mundo.Crea("JER", TPB_JERINGUILLA, {1}), false},
        {"flags merge whatever their count", mundo.Crea("BANDERA", TPB_BANDERACTF, {1000}),
         mundo.Crea("BANDERA", TPB_BANDERACTF, {1000}), true},
        {"a primed grenade never merges", mundo.Crea("GRANADA", TPB_GRANADA, {1}),
         mundo.Crea("GRANADA", TPB_GRANADA, {1, 0, 1}), false},
        {"two grenades", mundo.Crea("GRANADA", TPB_GRANADA, {5}), mundo.Crea("GRANADA", TPB_GRANADA, {6}),
         true},
        {"a bazooka with word 3 set", mundo.Crea("BAZ", TPB_BAZOOKA, {1, 1, 0, 1}),
         mundo.Crea("BAZ", TPB_BAZOOKA, {1, 1}), false},
        {"rags onto a uniform: 4 + 6 fits 5 x 2", mundo.Crea("UNI", TPB_TRAJEGENERICO, {3, 2, 0, 0, 4, 0, 2}),
         mundo.Crea("TRAPOS", TPB_TRAPOS, {6, 9}), true},
        {"a uniform of another suit", mundo.Crea("UNI", TPB_TRAJEGENERICO, {3, 2, 0, 0, 0, 0, 1}),
         mundo.Crea("UNI", TPB_TRAJEGENERICO, {3, 1, 0, 0, 0, 0, 1}), false},
        {"a suit that is no uniform", mundo.Crea("UNI", TPB_TRAJEGENERICO, {4, 2, 0, 0, 0, 0, 1}),
         mundo.Crea("UNI", TPB_TRAJEGENERICO, {4, 2, 0, 0, 0, 0, 1}), false},
        {"sheet ladders by word 45",
         mundo.Crea("SAB", TPB_ESCALA_SABANA,
                    [] {
                        std::array<int32_t, 48> d{};
                        // Sheet ladders keep their count in word 45, not in word 0. 10 here and 9
                        // in the other object make 19, one over the limit of 18. The lambda exists
                        // because an array initialiser cannot name a single distant element.
                        d[45] = 10;
                        return d;
                    }()),
         mundo.Crea("SAB", TPB_ESCALA_SABANA,
                    [] {
                        std::array<int32_t, 48> d{};
                        d[45] = 9;
                        return d;
                    }()),
         false},
        {"a knife never stacks", mundo.Crea("CUCHILLO", TPB_CUCHILLO), mundo.Crea("CUCHILLO", TPB_CUCHILLO),
         false},
    };
    // The same pistola stands in several rows, so the expected answers hold only as long as the
    // query changes neither object.
    for (const auto& c : casos)
        EXPECT_EQ(CanApilarObjetos(c.pila, c.objeto), c.apila) << c.caso;
    // Unlimited ammunition is a special value that excludes a weapon from stacking altogether.
    // 31999 rounds is still an ordinary number, so that pistol counts as stackable even though no
    // partner would fit within 60.
    EXPECT_FALSE(IsObjetoApilable(P(1, MUNICION_ILIMITADA)));
    EXPECT_TRUE(IsObjetoApilable(P(1, 31999)));
    // A missing pile is answered with false.
    EXPECT_FALSE(CanApilarObjetos(nullptr, pistola));
}

// An owner with an inventory and a grid, and objects of one cell.
class Inventario : public ::testing::Test {
protected:
    void SetUp() override {
        // Four columns by three rows, twelve cells.
        const int32_t cuad[3] = {4, 3, 0};
        duenio = mundo.Crea("DUENIO", TPB_MANEJABLE);
        // The first flag gives the unit an inventory with its grid, the second a list of carried
        // objects. duenio gets both; otro gets just the first, and the test of the saved forms
        // depends on that difference.
        ASSERT_EQ(duenio->CreaContenedores(true, true, cuad), 0);
        otro = mundo.Crea("OTRO", TPB_MANEJABLE);
        ASSERT_EQ(otro->CreaContenedores(true, false, cuad), 0);
    }
    // Makes an object of 100 grams and, unless told otherwise, one cell. The weight and move tests
    // count on these 100 grams.
    CBicho* Objeto(const char* nombre, int32_t tipo, std::array<int32_t, 48> d = {}, int32_t w = 1,
                   int32_t h = 1) {
        CBicho* b = mundo.Crea(nombre, tipo, d);
        b->m_tamanoCuadricula[0] = w;
        b->m_tamanoCuadricula[1] = h;
        b->m_pesoGramos = 100;
        return b;
    }
    CMundoObjetos mundo;
    CBicho* duenio = nullptr;
    CBicho* otro = nullptr;
};

TEST_F(Inventario, MovesBetweenInventoriesSendFortyTwoToFortyFiveInOrder) {
    CBicho* pistola = Objeto("PISTOLA", TPB_PISTOLA, {1, 5});
    // Reading the messages also empties the log, so what creation sent does not mix with what
    // follows.
    mundo.Mensajes();
    // Column -1 names no particular cell; the grid finds one. A real column and row put the object
    // exactly there.
    duenio->AddItem(pistola, false, -1, 0);
    EXPECT_EQ(mundo.Mensajes(), std::vector<std::string>{"PISTOLA:43"});
    EXPECT_EQ(pistola->GetPortador(), duenio);
    // A carried object is not drawn; it becomes drawable again when it leaves the last inventory.
    EXPECT_EQ(pistola->m_bPintable, 0);
    EXPECT_EQ(mundo.Espia(duenio)->recibido, 100);
    // A direct hand-over sends 44 and then 45. The 42 of leaving and the 43 of entering do not
    // appear, because the object is never without a carrier as far as its messages tell.
    duenio->DaItem(pistola, otro, 2, 1, false);
    EXPECT_EQ(mundo.Mensajes(), (std::vector<std::string>{"PISTOLA:44", "PISTOLA:45"}));
    EXPECT_EQ(mundo.mensajes.size(), 0u);
    EXPECT_EQ(pistola->GetPortador(), otro);
    EXPECT_EQ(duenio->GetNumItems(), 0);
    // The item list and the grid must stay in step: the object has left both at the giver and has
    // its cell, column 2, at the receiver.
    EXPECT_EQ(duenio->GetCuadricula()->FindEntry(pistola), nullptr);
    ASSERT_NE(otro->GetCuadricula()->FindEntry(pistola), nullptr);
    EXPECT_EQ(otro->GetCuadricula()->FindEntry(pistola)->columna, 2);
    EXPECT_EQ(mundo.Espia(otro)->recibido, 100);
    otro->RemoveItem(pistola);
    EXPECT_EQ(mundo.Mensajes(), std::vector<std::string>{"PISTOLA:42"});
    EXPECT_EQ(pistola->GetPortador(), nullptr);
    EXPECT_EQ(pistola->m_bPintable, 1);
    EXPECT_EQ(otro->GetCuadricula()->GetLista().size(), 0u);
}

TEST_F(Inventario, SetAsideEntriesHideFromSearchesButKeepTheirWeight) {
    // Three pistols that differ in their rounds: none, unlimited and seven. Searches return the
    // first match in the order of adding, so that order decides the results below.
    CBicho* p1 = Objeto("P1", TPB_PISTOLA, {1, 0});
    CBicho* p2 = Objeto("P2", TPB_PISTOLA, {1, MUNICION_ILIMITADA});
    CBicho* p3 = Objeto("P3", TPB_PISTOLA, {1, 7});
    CContenedorItems* inv = duenio->GetInventario();
    for (CBicho* b : {p1, p2, p3})
        inv->Add(b);
    EXPECT_EQ(inv->FindItem(TPB_PISTOLA), p1);
    // The second argument is where the search resumes: the result is the next match after p1.
    EXPECT_EQ(inv->FindItem(TPB_PISTOLA, p1), p2);
    // p1 is passed over because it is empty. With the last argument false the unlimited p2 counts
    // as loaded; with true it is skipped as well and p3 is found.
    EXPECT_EQ(inv->FindArmaConMunicion(TPB_PISTOLA, nullptr, false), p2);
    EXPECT_EQ(inv->FindArmaConMunicion(TPB_PISTOLA, nullptr, true), p3);
    EXPECT_EQ(inv->FindItemIlimitado(TPB_PISTOLA, nullptr), p2);
    inv->SetApartado(p1, true);
    inv->SetApartado(p2, true);
    inv->SetApartado(p3, true);
    EXPECT_FALSE(inv->HasItem(TPB_PISTOLA));
    EXPECT_EQ(inv->CountItemsLibres(), 0);
    EXPECT_EQ(inv->GetPesoTotal(), 300);
    // The comparison is strict: a total of 3 x 100 = 300 is not less than 300, but it is less than
    // 301.
    EXPECT_FALSE(inv->IsPesoMenor(300));
    EXPECT_TRUE(inv->IsPesoMenor(301));
    // A result of 1 means that nothing moved. The entry has to be released with SetApartado before
    // it can be transferred or removed.
    EXPECT_EQ(inv->Transfer(otro->GetInventario(), p1), 1) << "a set-aside entry does not move";
    inv->Remove(p1);
    EXPECT_EQ(p1->GetPortador(), duenio) << "nor does it leave";
}

TEST_F(Inventario, DroppedObjectsFaceFortyFiveDegreesAndKeepTheirListsAcrossATransfer) {
    CBicho* caja = Objeto("CAJA", TPB_CAJA);
    // The object's world categories are saved in its inventory entry. After the transfer the new
    // entry must hold the same bits.
    caja->m_categoriasMundo = 0x15;
    caja->SetAngulo(0x12345678);
    duenio->GetInventario()->Add(caja);
    ASSERT_EQ(duenio->GetInventario()->Transfer(otro->GetInventario(), caja), 0);
    EXPECT_EQ(otro->GetInventario()->GetLista()[0]->listas, 0x15);
    const float pos[3] = {10, 20, 30};
    otro->GetInventario()->Drop(caja, pos, nullptr, nullptr);
    // A full turn is 2^32, so 0x20000000 is one eighth of it, 45 degrees. The odd angle set at the
    // start shows that Drop replaces the direction instead of keeping it.
    EXPECT_EQ(caja->GetAngulo(), 0x20000000u);
    EXPECT_EQ(caja->GetPosicion()[1], 20.0f);
    EXPECT_EQ(caja->GetPortador(), nullptr);
    EXPECT_EQ(otro->GetInventario()->GetLista().size(), 0u);
}

TEST_F(Inventario, CarriedObjectsFollowTheirCarrierAndKeepTheExecutedList) {
    CBicho* cuerpo = Objeto("CUERPO", TPB_SOLDADO);
    cuerpo->m_categoriasMundo = 0x7F;
    CContenedorRemolque* r = duenio->GetRemolque();
    ASSERT_EQ(r->Add(cuerpo), 0);
    // Carried objects have a propietario, unlike inventory items, whose holder is read through
    // GetPortador.
    EXPECT_EQ(cuerpo->GetPropietario(), duenio);
    EXPECT_TRUE(r->Contains(cuerpo));
    EXPECT_EQ(r->FindItem(TPB_SOLDADO), cuerpo);
    EXPECT_EQ(r->CountItems(TPB_SOLDADO), 1);
    const float p[3] = {5, 6, 7};
    duenio->SetPosicion(p, nullptr, 0);
    // The carrier has already moved, but the body's place is checked after Update, the step that
    // brings carried objects along.
    duenio->Update();
    EXPECT_EQ(cuerpo->GetPosicion()[0], 5.0f);
    EXPECT_EQ(cuerpo->GetPosicion()[2], 7.0f);
    EXPECT_EQ(r->Remove(cuerpo), 0);
    EXPECT_EQ(cuerpo->GetPropietario(), nullptr);
    EXPECT_FALSE(r->HasItem(TPB_SOLDADO));
}

TEST_F(Inventario, MergesReturnTheObjectToDiscard) {
    CBicho* jer = Objeto("JER", TPB_JERINGUILLA, {2});
    CBicho* amp = Objeto("AMP", TPB_AMPOLLA, {1, 4});
    duenio->AddItem(amp, false, -1, 0);
    EXPECT_EQ(duenio->FindItemFusionable(jer), amp);
    // The returned object is the one the caller must discard, and it is not necessarily the
    // argument. Here the ampoule already in the inventory is returned and the new syringe stack
    // survives with 2 + 4 = 6.
    EXPECT_EQ(duenio->FusionaItem(jer), amp) << "the ampoule's content is now in the syringe";
    EXPECT_EQ(mundo.Datos(jer)[0], 6);

    CBicho* metralleta = Objeto("MET", TPB_METRALLETA, {1, 50});
    duenio->AddItem(metralleta, false, -1, 0);
    CBicho* cargador = Objeto("CARG", TPB_CARGADOR, {30, 1, TPB_METRALLETA});
    // The other way round: the carried gun stays, with 50 + 30 = 80 rounds, and the magazine that
    // was passed in is returned.
    EXPECT_EQ(duenio->FusionaItem(cargador), cargador);
    EXPECT_EQ(mundo.Datos(metralleta)[1], 80) << "the magazine becomes the gun's spare rounds";

    CBicho* ilimitada = Objeto("MET2", TPB_METRALLETA, {1, MUNICION_ILIMITADA});
    // The carried gun would have room, but an unlimited weapon finds no partner.
    EXPECT_EQ(duenio->FindItemFusionable(ilimitada), nullptr);
    // Null means that nothing was merged, so there is nothing to discard.
    EXPECT_EQ(duenio->FusionaItem(Objeto("CUCH", TPB_CUCHILLO)), nullptr);
}

TEST_F(Inventario, HandOverRulesForCrowdsAndEnemies) {
    CBicho* bazooka = Objeto("BAZ", TPB_BAZOOKA, {1, 3});
    duenio->AddItem(bazooka, false, -1, 0);
    duenio->SetBandoActual(0);
    CBicho* chusma = mundo.Crea("CHUSMA", TPB_MANEJABLE);
    // A unit with a crowd type is refused the bazooka, although it belongs to the same kind as
    // amigo.
    chusma->m_tipoChusma = 1;
    CBicho* enemigo = mundo.Crea("ENEMIGO", TPB_SOLDADO);
    enemigo->SetBandoActual(2);
    CBicho* amigo = mundo.Crea("AMIGO", TPB_MANEJABLE);
    amigo->SetBandoActual(0);
    EXPECT_FALSE(bazooka->EsTransferibleA(chusma));
    EXPECT_TRUE(bazooka->EsTransferibleA(amigo));
    EXPECT_FALSE(bazooka->EsTransferibleA(enemigo));
    // This flag marks the carrier as helpless, which opens the hand-over to the other side.
    duenio->Flags(9) |= 0x100000;
    EXPECT_TRUE(bazooka->EsTransferibleA(enemigo)) << "a helpless carrier loses it";
    // Cleared again so that the next permission comes from the object's own m_bTransferibleEnemigo
    // and not from the carrier's state.
    duenio->Flags(9) = 0;
    bazooka->m_bTransferibleEnemigo = 1;
    EXPECT_TRUE(bazooka->EsTransferibleA(enemigo));
    EXPECT_TRUE(bazooka->EsTransferibleA(nullptr));
    EXPECT_FALSE(Objeto("SUELTO", TPB_CAJA)->EsTransferibleA(amigo)) << "nobody carries it";
    // The object is still marked as transferable to enemies here, yet the enemy may not examine
    // it: the two questions follow separate rules.
    EXPECT_FALSE(bazooka->EsExaminablePor(enemigo));
    EXPECT_TRUE(bazooka->EsExaminablePor(amigo));
}

TEST_F(Inventario, AnObjectMarkedOffGridEntersWithoutACellAndTransfersStopWhenTheGridIsFull) {
    CBicho* sin = Objeto("SIN", TPB_CAJA);
    // This flag keeps the object out of its carrier's grid; it is in the item list without an
    // entry in the grid.
    sin->Flags(9) |= 0x4;
    duenio->AddItem(sin, false, -1, 0);
    EXPECT_EQ(duenio->GetCuadricula()->FindEntry(sin), nullptr);
    EXPECT_EQ(duenio->GetNumItems(), 1);
    // 4 x 3 cells fill a whole grid, so this block moves only into a completely empty one.
    CBicho* grande = Objeto("GRANDE", TPB_CAJA, {}, 4, 3);
    CBicho* pequeno = Objeto("PEQ", TPB_CAJA);
    duenio->AddItem(grande, false, -1, 0);
    duenio->AddItem(pequeno, false, -1, 0);
    mundo.Mensajes();
    otro->TransfiereItems(nullptr);
    duenio->TransfiereItems(otro);
    // The transfer follows the list: the box takes a cell, the large block no longer fits and is
    // skipped, and the small one behind it still moves. One object that does not fit does not end
    // the walk.
    EXPECT_EQ(otro->GetNumItems(), 2) << "the off-grid box takes (0, 0), so the grid-sized block stays";
    EXPECT_EQ(otro->GetInventario()->GetLista()[1]->objeto, pequeno);
    EXPECT_EQ(duenio->GetInventario()->FirstItemLibre(), grande);
}

TEST(Cuadricula, FitsAndLookupsFollowTheBlocks) {
    CMundoObjetos mundo;
    CBicho* duenio = mundo.Crea("D", TPB_MANEJABLE);
    auto Obj = [&](int32_t w, int32_t h) {
        CBicho* b = mundo.Crea("O", TPB_CAJA);
        b->m_tamanoCuadricula[0] = w;
        b->m_tamanoCuadricula[1] = h;
        return b;
    };
    CCuadriculaInventario g;
    g.Init(duenio, 4, 3, 0);
    CBicho* dos = Obj(2, 2);
    // Values that no search would return. They show that column and row are written, while girado,
    // started at 7, is left as it was; callers have to set it themselves.
    int32_t c = -1, r = -1;
    uint8_t girado = 7;
    ASSERT_TRUE(g.FindHueco(dos, &c, &r, &girado));
    EXPECT_EQ(c, 0);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(girado, 7) << "the rotated output is the caller's";
    CBicho* uno = Obj(1, 1);
    ASSERT_EQ(g.Add(uno, false), 0);
    // Cell (0, 0) is taken, so the first corner where a 2 x 2 block fits is column 1, row 0.
    ASSERT_TRUE(g.FindHueco(dos, &c, &r, &girado));
    EXPECT_EQ(c, 1);
    EXPECT_EQ(r, 0);
    ASSERT_EQ(g.AddEn(dos, 1, 0, false), 0);
    CBicho* bloqueo = nullptr;
    // A true result does not mean that the cells are free. dos covers columns 1 and 2 in rows 0
    // and 1, so it occupies (2, 1) and is handed back in bloqueo. The caller has to look there
    // before placing anything.
    EXPECT_TRUE(g.Cabe(Obj(1, 1), 2, 1, false, &bloqueo, nullptr));
    EXPECT_EQ(bloqueo, dos) << "one object in the way is the one to swap";
    // The 2 x 1 block would cover (0, 0), held by uno, and (1, 0), held by dos. Two objects cannot
    // be swapped for one.
    EXPECT_FALSE(g.Cabe(Obj(2, 1), 0, 0, false, &bloqueo, nullptr)) << "two objects in the way";
    EXPECT_EQ(g.EntryAt(2, 1)->objeto, dos);
    // Lifting hides the object from lookups by cell but keeps its entry, so the first Remove still
    // succeeds and just the second returns 1.
    g.FindEntry(dos)->levantado = 1;
    EXPECT_EQ(g.EntryAt(2, 1), nullptr) << "a lifted object's cells read as free";
    EXPECT_EQ(g.Remove(dos), 0);
    EXPECT_EQ(g.Remove(dos), 1);

    CCuadriculaInventario estrecha;
    estrecha.Init(duenio, 2, 3, 0);
    // Three cells wide for a grid of two columns. Turned, it is 1 x 3 and fits, as Cabe confirms,
    // but FindHueco does not try that by itself, so an unforced Add fails.
    CBicho* largo = Obj(3, 1);
    EXPECT_FALSE(estrecha.FindHueco(largo, &c, &r, &girado));
    EXPECT_EQ(estrecha.Add(largo, false), 1);
    EXPECT_TRUE(estrecha.Cabe(largo, 0, 0, true, &bloqueo, nullptr));
    EXPECT_EQ(estrecha.Add(largo, true), 0) << "forced to (0, 0)";
}

// Each saved holder, filled, must read back and write the same bytes; every shorter prefix fails
// cleanly and leaves the holder empty.
template <class T> void CompruebaGrabacion(T& lleno, T& leido) {
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(lleno, leido, &igual);
    EXPECT_TRUE(igual);
    // Starts with no bytes at all and stops one short of the full length, so a cut is tried at
    // every position. A fresh holder each time keeps one failure from hiding behind the state of
    // another.
    for (size_t n = 0; n < bytes.size(); n++) {
        T t;
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
        EXPECT_EQ(t.Serialize(0, &corto), 1) << "prefix of " << n << " bytes";
        EXPECT_FALSE(t.IsInicializado());
        EXPECT_TRUE(t.GetLista().empty());
    }
}

TEST_F(Inventario, SavedFormsRoundTripAndFailCleanlyWhenCutOrCorrupt) {
    CBicho* a = Objeto("A", TPB_PISTOLA, {}, 2, 1);
    CBicho* b = Objeto("B", TPB_CAJA);
    a->m_categoriasMundo = 0x3FF;
    duenio->AddItem(a, false, -1, 0);
    duenio->AddItem(b, false, 3, 2);
    duenio->GetInventario()->SetApartado(b, true);
    // Turning a one-cell object does not change the cells it covers, but it sets girado, which
    // gives the saved grid a non-zero value to bring back.
    duenio->GetCuadricula()->Move(b, 3, 2, true);
    duenio->GetRemolque()->Add(Objeto("CUERPO", TPB_SOLDADO));

    CContenedorItems items;
    CompruebaGrabacion(*duenio->GetInventario(), items);
    // The entry was set aside before saving, so the mark is deliberately not restored; the
    // category bits are.
    EXPECT_FALSE(items.IsApartado(b)) << "a loaded entry is never set aside";
    EXPECT_EQ(items.GetLista()[0]->listas, 0x3FF);
    CContenedorRemolque remolque;
    CompruebaGrabacion(*duenio->GetRemolque(), remolque);
    CCuadriculaInventario cuadricula;
    CompruebaGrabacion(*duenio->GetCuadricula(), cuadricula);
    EXPECT_EQ(cuadricula.FindEntry(b)->girado, 1);

    CFlujoPrueba todo;
    ASSERT_EQ(duenio->SerializeContenedores(1, &todo), 0);
    CFlujoPrueba lectura(todo.Datos());
    // The saved bytes include a list of carried objects, and a unit without such a container fails
    // the load.
    ASSERT_EQ(otro->SerializeContenedores(0, &lectura), 1) << "the other unit has no carried-objects list";
    const int32_t cuad[3] = {1, 1, 0};
    // Adds just the missing list of carried objects; the first flag is false. The size given here
    // leaves no mark, since the bytes written after loading equal the original ones.
    otro->CreaContenedores(false, true, cuad);
    // A new stream is needed because the failed attempt has already read from the other one.
    CFlujoPrueba relectura(todo.Datos());
    ASSERT_EQ(otro->SerializeContenedores(0, &relectura), 0);
    CFlujoPrueba reescrito;
    ASSERT_EQ(otro->SerializeContenedores(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), todo.Datos());

    // Corrupt counts, names and places. A name is stored as its length word and text: the owner's
    // "DUENIO" takes 11 bytes.
    auto Lee = [](std::vector<uint8_t> bytes, auto& holder) {
        // The bytes arrive by value, so the caller's vector stays usable after the move.
        CFlujoPrueba f(std::move(bytes));
        return holder.Serialize(0, &f);
    };
    CFlujoPrueba g;
    duenio->GetCuadricula()->Serialize(1, &g);
    std::vector<uint8_t> malo = g.Datos();
    malo[1] = 0xFF; // columns negative
    // The column count is a little-endian word in bytes 1 to 4. Byte 4 is its highest, so 0xFF
    // there sets the sign.
    malo[4] = 0xFF;
    EXPECT_EQ(Lee(malo, cuadricula), 1);
    malo = g.Datos();
    // One leading byte, three size words (12), the owner's name (11) and the count (4) come first,
    // so the column starts at byte 28. Each case begins from a new copy of the good bytes, so just
    // one thing is wrong at a time.
    malo[1 + 12 + 11 + 4] = 9; // first place's column outside 4 columns
    EXPECT_EQ(Lee(malo, cuadricula), 1);
    CFlujoPrueba i;
    duenio->GetInventario()->Serialize(1, &i);
    malo = i.Datos();
    // This holder has no size words: the count follows the name in bytes 12 to 15, and 0x80 in the
    // last one makes it negative.
    malo[1 + 11 + 3] = 0x80; // negative count
    EXPECT_EQ(Lee(malo, items), 1);
    malo = i.Datos();
    // Byte 20 is the first letter of the first object's name, after the count and the name's
    // length word. "A" becomes "Z", a name no unit bears.
    malo[1 + 11 + 4 + 4] = 'Z'; // an object the world does not know
    EXPECT_EQ(Lee(malo, items), 1);
    // items held loaded entries from the round trip above; a failed load must not leave them
    // behind.
    EXPECT_TRUE(items.GetLista().empty());
}

} // namespace
