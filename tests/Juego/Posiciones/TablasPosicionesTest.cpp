// The world's positional tables read from fixture tag-tree files: strategic positions and their names,
// prisons, escape points, slip-away points, lost zones, fences, knockable walls and sibling transfers;
// then the door, ladder-access and occupant registries.
#include "../FlujoPrueba.h"
#include "../Volumenes/MundoVolumenes.h"

#include "Juego/Posiciones/CGestorCarceles.h"
#include "Juego/Posiciones/CPosicionesEstrategicas.h"
#include "Juego/Posiciones/CTablasSoldados.h"
#include "Juego/Posiciones/PuntosHuida.h"
#include "Juego/Posiciones/RegistrosMundo.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

using namespace prueba;

namespace {

// Reads the whole fixture into memory before Nodo parses it. A file that cannot be opened leaves
// the text empty, so the expectation fails with the file's name, and the callers still assert on
// the returned root before using it.
std::unique_ptr<CNodoEtiqueta> Fichero(const char* nombre) {
    std::ifstream f(std::string(ZELMAR_FIXTURES) + "/posiciones/" + nombre);
    std::stringstream t;
    t << f.rdbuf();
    EXPECT_FALSE(t.str().empty()) << nombre;
    return Nodo(t.str().c_str());
}

// Stands in for a unit and keeps every message in order of arrival instead of acting on it, so a
// test can check both the code and the data pointer a loader sent.
class BichoOyente : public CBicho {
public:
    void RecibeMensaje(int32_t codigo, void* datos) override { recibidos.push_back({codigo, datos}); }
    std::vector<std::pair<int32_t, void*>> recibidos;
};

// The units live inside the fixture object while the world holds plain pointers to them, so both
// last exactly as long as one test. The parsed tree is kept here too, because Hijo hands out
// pointers into it.
class Tablas : public EntornoVolumenes {
protected:
    void SetUp() override {
        EntornoVolumenes::SetUp();
        // The units join the world and get their names before any table is read. The tables refer
        // to units by name, so a test that loaded them earlier would find nobody to link or to
        // message.
        mundo.unidades = {&oyenteA, &oyenteB};
        oyenteA.SetNombre("UNIDAD_A");
        oyenteB.SetNombre("UNIDAD_B");
        raiz = Fichero("mundo.txt");
        ASSERT_TRUE(raiz);
    }
    // The result is a borrowed pointer into raiz, so it must not be used after raiz is replaced or
    // destroyed.
    CNodoEtiqueta* Hijo(const char* n) const { return raiz->GetHijo(n); }
    std::unique_ptr<CNodoEtiqueta> raiz;
    BichoOyente oyenteA, oyenteB;
};

} // namespace

TEST_F(Tablas, PositionsPrisonsAndEscapePointsFromTheFixture) {
    CPosicionesEstrategicas banco;
    // Load follows the convention used throughout these tables: 0 means success and 1 means
    // failure, the opposite of a bool.
    ASSERT_EQ(banco.Load(Hijo("BANCOPOSICIONES")), 0);
    ASSERT_EQ(banco.GetNum(), 6u);
    // Unnamed positions after a named one: its name, an underscore, a blank and the counter.
    EXPECT_TRUE(banco.FindPosicion("PUESTO_ 1"));
    // Lookups ignore case: the lower-case form finds the same entry as the capitals. The counter
    // keeps its blank padding, so "puesto_2" would be a different string.
    EXPECT_TRUE(banco.FindPosicion("puesto_ 2"));
    CPosicionEstrategica* puesto = banco.FindPosicion("puesto");
    ASSERT_TRUE(puesto);
    EXPECT_EQ(puesto->pos[2], 30.0f); // read at 35, set down on the west pad's floor
    // Angles are binary, with a full turn equal to 2^32. 0x40000000 is 2^30, a quarter turn, or 90
    // degrees.
    EXPECT_EQ(puesto->angulo, 0x40000000u);
    // Links between positions and units are refreshed here, before the first question about which
    // position belongs to a unit. The answer is compared with the position found by name, so it
    // must be the same object and not a copy.
    banco.ActualizaEnlaces();
    EXPECT_EQ(banco.FindPosicionDeBicho(&oyenteB), banco.FindPosicion("CELDA2"));
    EXPECT_EQ(banco.FindPosicion("NINGUNA"), nullptr);

    CGestorCarceles carceles;
    ASSERT_EQ(carceles.Load(Hijo("GESTOR_CARCELES")), 0);
    // The prisons come out of the file holding names. Resuelve looks those names up in the bank,
    // so the bank has to be loaded first and must outlive the pointers that the prisons hand back.
    carceles.Resuelve(banco);
    const int32_t norte = carceles.GetIndice("NORTE");
    ASSERT_EQ(norte, 0);
    // No match gives -1, while 0 is a real prison, so a caller has to test for a negative index
    // and not for zero.
    EXPECT_EQ(carceles.GetIndice("Este"), -1);
    EXPECT_EQ(carceles.GetPosicionPatrulla(norte), puesto);
    EXPECT_FALSE(carceles.GetCarcel(norte)->celdas[7] == nullptr); // the first eight items are kept
    EXPECT_STREQ(carceles.GetCarcel(norte)->celdas[7].get(), "C8");
    // CELDA2 holds a unit and NINGUNA names no position: the first free cell is CELDA1.
    EXPECT_EQ(carceles.GetCeldaLibre(norte), banco.FindPosicion("CELDA1"));
    EXPECT_EQ(carceles.GetCeldaLibre("sur"), nullptr);

    CPuntosHuida huida;
    ASSERT_EQ(huida.Load(Hijo("GESTOR_PUNTOS_HUIDA_DENTRO_DEL_MAPA")), 0);
    // Same order as for the prisons: load the names, then resolve them against a bank that is
    // already filled. The size checked next counts resolved positions, not names read.
    huida.Resuelve(banco);
    ASSERT_EQ(huida.GetPosiciones().size(), 2u); // the unknown name is dropped, the order kept
    EXPECT_EQ(huida.GetPosiciones()[0], banco.FindPosicion("CELDA3"));
    EXPECT_EQ(huida.GetPosiciones()[1], puesto);
    EXPECT_EQ(huida.FindPosicion("celda3"), banco.FindPosicion("CELDA3"));

    CPuntosHuidaDisimulo disimulo;
    ASSERT_EQ(disimulo.Load(Hijo("PUNTOS_HUIDA_DISIMULO")), 0);
    ASSERT_EQ(disimulo.GetPuntos().size(), 2u);
    EXPECT_EQ(int(disimulo.GetPuntos()[0].sector->numero), 3);
    EXPECT_EQ(disimulo.GetPuntos()[1].sector, nullptr); // no ESC: no sector
    // A null node, which is what a file without this section would lead to, is reported as a
    // failure and not as an empty table.
    EXPECT_EQ(disimulo.Load(nullptr), 1);
}

TEST_F(Tablas, LostZonesReportTheLaterRecordOfASector) {
    CZonasPerdidas zonas;
    ASSERT_EQ(zonas.Load(Hijo("ZONAS_PERDIDAS_ALEMANES")), 0);
    ASSERT_EQ(zonas.GetNum(), 4);
    EXPECT_EQ(zonas.GetNumDeEscenario(0), 3);
    // The fourth record belongs to no scenario and keeps -1 in both fields. That is why four
    // records are stored while only three are counted for scenario 0.
    EXPECT_EQ(zonas.GetRegistro(3).escenario, -1);
    EXPECT_EQ(zonas.GetRegistro(3).zona, -1);
    // -7 is a value no lookup returns, so a change in it shows that the function wrote to the
    // output.
    int32_t indice = -7;
    EXPECT_TRUE(zonas.GetZonaDeSector(mundo.escenario->GetSectorPorNumero(0), &indice)); // west pad: patio
    EXPECT_EQ(indice, 2);
    EXPECT_TRUE(zonas.GetZonaDeSector(mundo.escenario->GetSectorPorNumero(12), &indice)); // the bridge
    EXPECT_EQ(indice, 1);
    // Reset so that the two failing lookups, an unlisted sector and a null one, can be shown to
    // leave the caller's variable alone.
    indice = -7;
    EXPECT_FALSE(zonas.GetZonaDeSector(mundo.escenario->GetSectorPorNumero(1), &indice));
    EXPECT_FALSE(zonas.GetZonaDeSector(nullptr, &indice));
    EXPECT_EQ(indice, -7);
    // Points are numbered from 0 within their own record, and GetPunto returns a pointer to the
    // coordinates, with the height at index 2. Asking for a point past the record's last gives
    // null, so check the pointer before indexing it.
    EXPECT_EQ(zonas.GetPunto(zonas.GetRegistro(0), 1)[2], 6.0f);
    EXPECT_EQ(zonas.GetPunto(zonas.GetRegistro(0), 2), nullptr);
}

TEST_F(Tablas, FencesKnockableWallsAndSiblingsFromTheFixture) {
    CNodoEtiqueta* vallas = Hijo("VALLAS");
    ASSERT_EQ(vallas->GetNumItems(), 2);
    CInfoValla v1, v2;
    // Each fence reads one item of the list on its own, so a bad item can be refused without
    // touching its neighbours.
    EXPECT_EQ(v1.Load(vallas->GetItem(0)), 0);
    EXPECT_EQ(v2.Load(vallas->GetItem(1)), 0);
    EXPECT_EQ(int(v2.sector->numero), 9); // the water
    EXPECT_EQ(v2.especial, 1);
    CNodoEtiqueta* paredes = Hijo("PAREDES_GOLPEABLES");
    CInfoParedGolpeable p1, p2;
    EXPECT_EQ(p1.Load(paredes->GetItem(0)), 0);
    EXPECT_EQ(p2.Load(paredes->GetItem(1)), 0);
    // EXPECT_STREQ treats a null pointer and "" as different, so this also proves that an absent
    // name is an empty string and can be printed or compared directly.
    EXPECT_STREQ(p2.GetNombre(), "");

    CTransfersHermanos hermanos;
    // The second pair names a missing unit: nothing is sent for it, and the reader says so.
    EXPECT_EQ(hermanos.Load(Hijo("TRANSFERS_HERMANOS")), 1);
    // Exactly one message each: the good pair is announced once to both sides, and each unit
    // receives the other's address as data. A return of 1 therefore does not mean that nothing was
    // done.
    ASSERT_EQ(oyenteA.recibidos.size(), 1u);
    EXPECT_EQ(oyenteA.recibidos[0], (std::pair<int32_t, void*>{77, &oyenteB}));
    ASSERT_EQ(oyenteB.recibidos.size(), 1u);
    EXPECT_EQ(oyenteB.recibidos[0].second, &oyenteA);
}

TEST_F(Tablas, FailureCasesOfTheFixture) {
    auto fallos = Fichero("fallos.txt");
    ASSERT_TRUE(fallos);
    CPosicionesEstrategicas banco;
    // The failing position ends the reading: the one after it is never read.
    EXPECT_EQ(banco.Load(fallos->GetHijo("BANCOPOSICIONES")), 1);
    // A failed reading leaves the bank half filled: positions read before the bad one can still be
    // found, but IsCargado stays false. Check the flag, not the contents, to know whether the load
    // succeeded.
    EXPECT_FALSE(banco.IsCargado());
    EXPECT_TRUE(banco.FindPosicion("BIEN"));
    EXPECT_EQ(banco.FindPosicion("NO_LEIDA"), nullptr);

    CGestorCarceles carceles;
    EXPECT_EQ(carceles.Load(fallos->GetHijo("GESTOR_CARCELES")), 1);
    // The prisons behave differently from the position bank, which keeps its partial contents.
    // Here one bad record empties the whole table.
    EXPECT_EQ(carceles.GetNum(), 0); // the good prison read before is freed too
    EXPECT_EQ(carceles.Load(fallos->GetHijo("CARCELES_VACIAS")), 1);
    EXPECT_EQ(carceles.Load(nullptr), 1);

    CPuntosHuida huida;
    EXPECT_EQ(huida.Load(fallos->GetHijo("GESTOR_PUNTOS_HUIDA_DENTRO_DEL_MAPA")), 1);
    EXPECT_EQ(huida.Load(nullptr), 1);

    CNodoEtiqueta* vallas = fallos->GetHijo("VALLAS");
    for (int32_t i = 0; i < vallas->GetNumItems(); i++) {
        // A fresh object for every item, so a field left over from one refused fence cannot
        // influence the next. The index in the message tells which fixture entry was wrongly
        // accepted.
        CInfoValla v;
        EXPECT_EQ(v.Load(vallas->GetItem(i)), 1) << i;
        EXPECT_FALSE(v.valido);
    }
    CNodoEtiqueta* paredes = fallos->GetHijo("PAREDES_GOLPEABLES");
    for (int32_t i = 0; i < paredes->GetNumItems(); i++) {
        CInfoParedGolpeable p;
        EXPECT_EQ(p.Load(paredes->GetItem(i)), 1) << i;
    }
}

TEST_F(Tablas, PositionNamesStayWithinTheirBuffers) {
    // 32 bytes hold 31 characters and the terminator. A base of 31 letters already fills them, so
    // the suffix has no room and the result must still measure 31.
    char nombre[32];
    const std::string base(31, 'B');
    FormatNombrePosicion(nombre, base.c_str(), 3);
    EXPECT_EQ(std::strlen(nombre), 31u);
    // The counter is padded to two places with a blank: 10 gives "P_10" and 1 gives "P_ 1".
    // Position lookups depend on this exact spelling.
    FormatNombrePosicion(nombre, "P", 10);
    EXPECT_STREQ(nombre, "P_10");
    FormatNombrePosicion(nombre, "P", 1);
    EXPECT_STREQ(nombre, "P_ 1");
}

TEST_F(Tablas, DoorAndLadderAccessRegistries) {
    CSector* s = mundo.escenario->GetSectorPorNumero(3);
    const float p[3] = {350, 50, 0};
    CBicho puerta1, puerta2, sinSector;
    // Both doors are placed in the same sector, which has a single transfer link, so they compete
    // for it. The third object is never placed and has no sector to register with.
    puerta1.SetPosicion(p, s, 0);
    puerta2.SetPosicion(p, s, 0);
    CRegistroPuertas puertas;
    puertas.Clear();
    EXPECT_TRUE(puertas.Add(&puerta1));
    EXPECT_FALSE(puertas.Add(&puerta2)); // the sector's transfer is taken
    EXPECT_EQ(s->transferencia, &puerta1);
    EXPECT_FALSE(puertas.Add(&sinSector));
    EXPECT_FALSE(puertas.Remove(&puerta2)); // the sector names another door
    EXPECT_EQ(s->transferencia, &puerta1);
    // The link is wiped by hand while the door stays in the registry. Relink must restore it from
    // the registry's own list, since the sector no longer holds any trace of it.
    s->transferencia = nullptr;
    puertas.Relink();
    EXPECT_EQ(s->transferencia, &puerta1);
    EXPECT_TRUE(puertas.Remove(&puerta1));
    EXPECT_EQ(s->transferencia, nullptr);

    // A second scenario built from the same text, so its sector 3 has the same number as s but is
    // a different sector. Registering under the number alone would mix the two.
    mundo.otro = Carga(Compila(TextoEscenario(), 2));
    CSector* mismoIndice = mundo.otro->GetSectorPorNumero(3);
    CBicho acceso1, acceso2, acceso3;
    acceso1.SetNombre("ACC");
    acceso2.SetNombre("ACC");
    acceso3.SetNombre("acc");
    CRegistroAccesosEscala accesos;
    EXPECT_TRUE(accesos.Add(s, &acceso1));
    EXPECT_FALSE(accesos.Add(s, &acceso2)); // same name in the sector
    EXPECT_TRUE(accesos.Add(s, &acceso3));  // names compare exactly
    // The same object was refused in s because "ACC" was taken there. It is accepted here because
    // names only have to be unique within one sector.
    EXPECT_TRUE(accesos.Add(mismoIndice, &acceso2));
    EXPECT_EQ(accesos.Get(s)->GetNumElementos(), 2u);
    EXPECT_EQ(accesos.Get(mismoIndice)->GetNumElementos(), 1u);
    EXPECT_TRUE(accesos.Remove(s, &acceso2)); // by name: removes ACC
    // Two accesses were listed, "ACC" and "acc". Passing acceso2, which was never added to this
    // sector, still drops the entry that shares its name, so one is left.
    EXPECT_EQ(accesos.Get(s)->GetNumElementos(), 1u);
    // Nothing was ever registered for sector 4, so the removal reports false instead of creating
    // or searching another sector's list.
    EXPECT_FALSE(accesos.Remove(mundo.escenario->GetSectorPorNumero(4), &acceso1));
}

TEST_F(Tablas, OccupantsTakeBothBordersOfTheirPair) {
    CSector* pad = mundo.escenario->GetSectorPorNumero(2);
    CBordeSector* a = pad->GetBorde(0);
    CBordeSector* b = pad->GetBorde(1);
    // The two pairs overlap on purpose: datos claims borders 0 and 1, otros claims 1 and 2. Border
    // 1 is the second of one pair and the first of the other.
    CDatosEscalaVolumen datos, otros;
    datos.pares.ocupacion[0] = a, datos.pares.ocupacion[1] = b;
    otros.pares.ocupacion[0] = b, otros.pares.ocupacion[1] = pad->GetBorde(2);
    CBicho escala, segunda;
    escala.SetTipoObjeto(TPB_ESCALA, &datos);
    segunda.SetTipoObjeto(TPB_ESCALA, &otros);
    CRegistroOcupantes registro;
    registro.SetCargado();
    ASSERT_TRUE(registro.Add(&escala));
    EXPECT_EQ(a->ocupante, &escala);
    EXPECT_TRUE(b->HasFlag(FlagBorde::OCUPADO));
    EXPECT_FALSE(registro.Add(&segunda)); // its first border is taken
    EXPECT_TRUE(registro.Remove(&escala));
    EXPECT_EQ(a->ocupante, nullptr);
    EXPECT_FALSE(b->HasFlag(FlagBorde::OCUPADO));
    EXPECT_FALSE(registro.Remove(&escala)); // no longer listed
    // The removal above was checked only through the first border's occupant and the second
    // border's flag. With this switch on, removal must also clear the second border's occupant
    // pointer.
    datos.liberaSegundo = 1;
    ASSERT_TRUE(registro.Add(&escala));
    EXPECT_TRUE(registro.Remove(&escala));
    EXPECT_EQ(b->ocupante, nullptr);
}

namespace {

// The soldier tables are static and outlive each test. Freeing them before and after keeps a test
// from reading what another one loaded, and a load over existing tables would be refused.
struct TablasChusma : ::testing::Test {
    void SetUp() override { CTablasSoldados::Free(); }
    void TearDown() override { CTablasSoldados::Free(); }
};

} // namespace

TEST_F(TablasChusma, TheCrowdFileLoadsItsThreeTablesWithDefaultsAndLooksNamesUp) {
    auto raiz = Fichero("chusma.txt");
    ASSERT_TRUE(raiz);
    ASSERT_EQ(CTablasSoldados::Load(raiz.get()), 0);
    ASSERT_TRUE(CTablasSoldados::IsValida());
    ASSERT_EQ(CTablasSoldados::GetNumVistas(), 2);
    const CTipoVista* miope = CTablasSoldados::FindVista("miope");
    ASSERT_TRUE(miope);
    EXPECT_EQ(miope->rangoCorto, 100.0f);
    EXPECT_EQ(miope->rangoNormal, 800.0f);
    EXPECT_EQ(miope->amplitudLarga, 10.0f);
    EXPECT_EQ(std::strlen(CTablasSoldados::GetVista(1)->nombre), 31u);

    const CTipoArma* pistolon = CTablasSoldados::FindArma("PISTOLON");
    ASSERT_TRUE(pistolon);
    EXPECT_EQ(pistolon->tipoObjeto, TPB_PISTOLA);
    EXPECT_EQ(pistolon->municionFinita, 0);
    EXPECT_EQ(pistolon->cadencia, 12);
    const CTipoArma* lanzador = CTablasSoldados::FindArma("lanzador");
    EXPECT_EQ(lanzador->tipoObjeto, 0) << "an unknown SHOOT name";
    EXPECT_EQ(lanzador->municionFinita, 1);
    EXPECT_EQ(CTablasSoldados::FindArma("sin_municion_dicha")->alcanceMax, 600.0f);

    const CTipoChusma* recluta = CTablasSoldados::FindChusma("RECLUTA");
    ASSERT_TRUE(recluta);
    // A crowd type refers to its vision and weapon, and the accessors return the same entries that
    // the name lookups find. An unresolved reference gives null, so callers have to check it.
    EXPECT_EQ(CTablasSoldados::GetVistaDe(*recluta), miope);
    EXPECT_EQ(CTablasSoldados::GetArmaDe(*recluta), pistolon);
    const CTipoChusma* perdido = CTablasSoldados::FindChusma("perdido");
    EXPECT_STREQ(perdido->anim, "ANIM_NULO");
    EXPECT_EQ(CTablasSoldados::GetVistaDe(*perdido), nullptr) << "an unknown vision type";
    EXPECT_EQ(CTablasSoldados::GetChusma(2), nullptr);

    // A second load keeps the first tables.
    auto otro = Nodo("[ .TIPOS_VISTA ( [ .NOMBRE OTRA ] ) ]");
    EXPECT_EQ(CTablasSoldados::Load(otro.get()), 1);
    EXPECT_TRUE(CTablasSoldados::FindVista("MIOPE"));

    // The saved form round-trips byte for byte; every cut of it is refused and changes nothing.
    CFlujoPrueba escrito;
    ASSERT_EQ(CTablasSoldados::Serialize(1, &escrito), 0);
    // The total is 570 bytes. The three weapons looked up above fit the block of 3 x 56, the two
    // visions the block of 2 x 56, and the two crowd types the block of 2 x 128. Adding a field to
    // any record changes this sum and the saved format.
    EXPECT_EQ(escrito.Datos().size(), 4u + 2 + (8 + 3 * 56) + (8 + 2 * 56) + (8 + 2 * 128) + 4);
    // Cuts are taken at 0, 7, 14 and so on up to 567, always short of the full 570 bytes.
    // Asserting the lookup after each one shows that a refused read has not disturbed the tables
    // in memory.
    for (size_t corte = 0; corte < escrito.Datos().size(); corte += 7) {
        CFlujoPrueba cortado(
            std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(corte)));
        EXPECT_NE(CTablasSoldados::Serialize(0, &cortado), 0) << corte;
        ASSERT_TRUE(CTablasSoldados::FindChusma("Recluta"));
    }
    // Without this, the checks after reading could pass on the tables still in memory from the
    // text file.
    CTablasSoldados::Free();
    CFlujoPrueba leido(escrito.Datos());
    ASSERT_EQ(CTablasSoldados::Serialize(0, &leido), 0);
    EXPECT_EQ(CTablasSoldados::GetArmaDe(*CTablasSoldados::FindChusma("Recluta")),
              CTablasSoldados::FindArma("pistolon"));
    CFlujoPrueba reescrito;
    ASSERT_EQ(CTablasSoldados::Serialize(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
}

TEST_F(TablasChusma, AMissingOrEmptyListLeavesTheTablesLoadedButNotValid) {
    // The first text lacks the crowd list altogether. The second has all three lists, but its
    // vision list is empty.
    for (const char* texto : {"[ .TIPOS_VISTA ( [ .NOMBRE A ] ) .TIPOS_ARMA ( [ .NOMBRE B ] ) ]",
                              "[ .TIPOS_VISTA ( ) .TIPOS_ARMA ( [ ] ) .TIPOS_CHUSMA ( [ ] ) ]"}) {
        // Needed on each turn: with tables already loaded, Load also returns 1, so the expectation
        // would pass for the wrong reason.
        CTablasSoldados::Free();
        auto raiz = Nodo(texto);
        EXPECT_EQ(CTablasSoldados::Load(raiz.get()), 1) << texto;
        // Loaded and valid are separate states. After an incomplete file the tables count as
        // loaded but must not be used, whereas a file that cannot be opened leaves them not
        // loaded.
        EXPECT_TRUE(CTablasSoldados::IsCargada());
        EXPECT_FALSE(CTablasSoldados::IsValida());
        EXPECT_EQ(CTablasSoldados::GetChusma(0), nullptr);
    }
    CTablasSoldados::Free();
    EXPECT_EQ(CTablasSoldados::LoadFichero("NO_EXISTE.DAT"), 1);
    EXPECT_FALSE(CTablasSoldados::IsCargada());
}

TEST_F(Tablas, APositionAngleThatIsNoAngleRefusesThePosition) {
    // 1e39 exceeds the range of a float, while 1e30 and 400000 are finite but still refused. -270
    // and 450 are accepted and reduced to one turn: -270 + 360 and 450 - 360 both give 90 degrees,
    // or 0x40000000.
    struct {
        const char* angulo;
        int32_t resultado;
        uint32_t binario;
    } casos[] = {{"1e39", 1, 0},   {"-1e39", 1, 0}, {"1e30", 1, 0}, {"400000", 1, 0},
                 {"-270", 0, 0x40000000u}, {"450", 0, 0x40000000u}};
    for (const auto& c : casos) {
        auto nodo = Nodo((std::string("[ .NOMBRE P .ANGULO ") + c.angulo + " .POS [ .ESC exterior .XYZ ( 50 50 0 ) ] ]").c_str());
        CPosicionEstrategica p;
        EXPECT_EQ(p.Load(nodo.get()), c.resultado) << c.angulo;
        // The angle is compared only for accepted positions; a refused one makes no promise about
        // its fields.
        if (c.resultado == 0) {
            EXPECT_EQ(p.angulo, c.binario) << c.angulo;
        }
    }
}
