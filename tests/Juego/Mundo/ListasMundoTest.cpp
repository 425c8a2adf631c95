// The world's object lists: each group's saved form round-trips byte for byte, a truncated group
// fails and leaves the world's group as it was, and the lists' own rules (dummy flags, newest
// sector record per sector, proximity searches, focus changes).
#include "EntornoMundo.h"

#include "../FlujoPrueba.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Mundo/CMapaMundo.h"
#include "Juego/Mundo/GrabacionListasMundo.h"
#include "Juego/Mundo/ListasMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Volumenes/VolumenesCirculo.h"
#include "tests/fuzz/MundoListasFuzz.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <functional>
#include <memory>
#include <string>

namespace {

using FuncionGrupo = FuncionGrupoListas;

// Tests built on this fixture hold their world in a local unique_ptr, while SetMundo gets a bare
// pointer to it. The local is destroyed when the test body ends, so TearDown clears the running
// world before the base class tears down its own part.
class ListasObjetosMundo : public EntornoMundo {
protected:
    // A loaded demo world that becomes the running one.
    std::unique_ptr<CMundo> NuevoMundo() {
        // The world is made the running one before it loads, so a lookup through the running world
        // during the load finds this world. A second call in the same test switches the running
        // world to the new one, even while the first is still alive.
        auto m = std::make_unique<CMundo>();
        SetMundo(m.get());
        EXPECT_EQ(m->LoadMundo(Doc(MundoListasMision()), MundoBase(), CARPETA), 0);
        return m;
    }
    void TearDown() override {
        SetMundo(nullptr);
        EntornoMundo::TearDown();
    }
    static CSector* SectorDe(CMundo& m, const char* nombre) { return m.FindBicho(nombre)->GetSector(); }
    // Calls each group in write mode (1; 0 reads) on one shared stream, so the bytes stand back to
    // back in the order of the list, with nothing added between them. Two results can be compared
    // only if they were written with the same groups in the same order.
    static std::vector<uint8_t> Escribe(CMundo& m, std::initializer_list<FuncionGrupo> grupos) {
        CFlujoPrueba f;
        for (FuncionGrupo g : grupos)
            EXPECT_EQ(g(m, 1, &f), 0);
        return f.Datos();
    }
};

// Fills every group of a world with a small fixture.
void Rellena(CMundo& m) {
    // The ASSERT macros below return from this function alone, so after a failed one the calling
    // test carries on with a partly filled world.
    CListasMundo& l = m.GetListasMundo();
    CBicho* u1 = m.FindBicho("UNIDAD_1");
    CBicho* u2 = m.FindBicho("UNIDAD_2");
    CBicho* caja = m.FindBicho("CAJA_1");
    CSector* s1 = u1->GetSector();
    CSector* s2 = u2->GetSector();
    // Two different sectors are needed because the records, the transfer and the flag changes
    // below use one as origin and the other as destination, and a mix-up between them must show in
    // the bytes.
    ASSERT_TRUE(s1 && s2 && s1 != s2);

    l.filtroVisual = 3;
    l.colorFiltro[0] = 10, l.colorFiltro[1] = 20, l.colorFiltro[2] = 250;
    l.tonoHuellas = 4;

    // The body is tied to its unit in both directions, here through bicho and further down through
    // m_pDummy. The enabled mark has to be set before RegistraDummy, which refuses a body without
    // it.
    auto* d = new CDummy;
    d->bicho = u2;
    d->activo = 1;
    d->inicializado = 1;
    d->SetLugar(CLugar{{1.5f, 2.5f, 3.5f}, s2}, 0x12345678);
    d->tipoSeleccion = CDummy::SELECCION_CILINDRO;
    d->palabras[1] = 7;
    // A body with its own volume, as a unit description gives it (this world draws no figures: the
    // whole-game saves carry a body's animator).
    d->volumen = CreateVolumenColision("Cilindro");
    // The volume is checked before use because InitCilindro is called through the pointer. Its
    // first argument is the height, which the round-trip test reads back as 50.
    ASSERT_NE(d->volumen, nullptr);
    ASSERT_EQ(d->volumen->InitCilindro(50.0f, 10.0f), 0);
    u2->m_pDummy = d;
    // The order is register, flush the pending changes, enter the world, and then ask for the body
    // to be shown, so the registry, the in-world list and the visible list each have an entry to
    // save.
    ASSERT_EQ(m.RegistraDummy(d), 0);
    m.AplicaCambios();
    ASSERT_EQ(m.AddDummyMundo(d), 0);
    d->Muestra();

    // Two kinds of impact are saved: one at a single point, and one built from a trajectory. The
    // nine floats of the second are three points of three coordinates, matching the count of 3
    // passed with them.
    auto* punto = new CImpactoBala;
    const float p[3] = {50, 50, 0};
    ASSERT_EQ(punto->Init(u1, p, s1, false, false, false, -1), 0);
    ASSERT_EQ(m.AddImpacto(punto), 0);
    punto->Reset(false);
    punto->Update();
    auto* rafaga = new CImpactoBala;
    const float tray[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    ASSERT_EQ(rafaga->InitDesdeTrayectoria(u2, 3, tray, p, 2), 0);
    ASSERT_EQ(m.AddImpacto(rafaga), 0);

    ASSERT_GT(m.GetNumEscenariosObjetos(), 0);
    m.GetObjetosEscenario(0)->Add(caja);
    m.GetObjetosEscenario(0)->Add(u1);

    // One exit point has a sector and the other has none, so the saved form has to carry a null
    // sector as well as a real one.
    l.puntosSalida = {{{10, 20, 30}, s1}, {{-1, -2, -3}, nullptr}};
    m.SetBichoSeleccionEspecial(caja);
    m.CuentaSeleccion() = 17;
    // The crate goes in and out again before it is registered for its scenario, so the vehicle
    // lists are saved after a removal and not just after additions.
    ASSERT_EQ(m.AddVehiculo(u2), 0);
    ASSERT_EQ(m.AddVehiculo(caja), 0);
    ASSERT_EQ(m.RemoveVehiculo(caja), 0);
    ASSERT_EQ(m.RegistraVehiculoEscenario(caja), 0);
    // The list is filled in the order UNIDAD_1, UNIDAD_2, CAJA_1, and that order is part of the
    // saved bytes.
    for (int i = 0; i < 3; i++)
        m.AddBichoUsuario(i == 0 ? u1 : i == 1 ? u2 : caja);
    ASSERT_EQ(m.AddAcompanante(caja), 0);
    // The masks need all 64 bits: 0x100000001 has bits 0 and 32, and the next record uses bit 63.
    // A form that kept 32 bits would lose bit 32 from the first and the whole mask of the second.
    // The second record also has a null value sector.
    m.AddRegistroSector(s1, s2, 0x100000001ull, 4);
    m.AddRegistroSector(s2, nullptr, 0, 0x8000000000000000ull);
    l.transfers.cargada = 1;
    CTransfer t;
    t.origen = s1;
    t.destino = s2;
    t.escenarioDestino = 1;
    t.puntoDestino[0] = 7.5f;
    t.anguloOrigen = 0x40000000u;
    t.anguloDestino = 0xC0000000u;
    t.flags = CTransfer::PEATONES | CTransfer::VEHICULOS;
    l.transfers.registros.push_back(t);
    l.bichoConoFijo = u1;
    // This leaves an explicit selection together with two queued units and a queue that is not
    // allowed. After a reload the focus must therefore be UNIDAD_1, while the queue still holds
    // its two entries.
    m.SetBichoSeleccion(u1);
    m.AddBichoFoco(u2);
    m.AddBichoFoco(caja);
    m.PermiteFocoCola(false);
    // These changes go through the manager and not straight to the sectors, because the manager's
    // records are what gets saved and replayed on load.
    l.gestorCambiosSector->SetFlags(s1, 1ull << 40);
    l.gestorCambiosSector->ClearFlags(s2, 1);
    // The counter is written directly on the sector, and 3 is the value the round-trip test looks
    // for in the read world.
    s2->ocupacion = 3;
    // The witness shown at a point, and a window post held by a unit.
    const float testigo[3] = {60, 40, 0};
    ASSERT_NE(l.testigo, nullptr);
    l.testigo->Show();
    l.testigo->SetPosicion(testigo, s1);
    // The window post is filled by hand, with its transfer object given both as a name and as a
    // pointer to the same crate, so the two agree when saved. The finished post is then handed to
    // the list.
    l.posiciones = std::make_unique<CPosicionesEstrategicas>();
    auto* puesto = new CPosicionEstrategica;
    puesto->SetNombre("PUESTO_1");
    puesto->cargada = 1;
    puesto->pos[0] = 12.5f;
    puesto->sector = s1;
    puesto->angulo = 0x40000000u;
    puesto->modoPostura = 7;
    std::snprintf(puesto->nombreTransfer, sizeof puesto->nombreTransfer, "CAJA_1");
    puesto->objetoTransfer = caja;
    puesto->ocupante = u2;
    ASSERT_TRUE(l.posiciones->GetLista().Add(puesto));
}

TEST_F(ListasObjetosMundo, EveryGroupRoundTripsByteForByteAndATruncatedGroupLeavesTheWorldAsItWas) {
    auto a = NuevoMundo();
    Rellena(*a);
    // Each group is written to its own buffer, so escritos[i] belongs to kGruposListas[i]. The
    // writing is finished before the second world is made, since that one takes over as the
    // running world.
    std::vector<std::vector<uint8_t>> escritos;
    for (const CGrupoListas& c : kGruposListas)
        escritos.push_back(Escribe(*a, {c.grupo}));

    auto b = NuevoMundo();
    // Groups are read in table order and b keeps each one, so a later group can refer to what an
    // earlier one made. A shown dummy, for instance, is refused when its unit has no body.
    for (size_t i = 0; i < std::size(kGruposListas); i++) {
        const CGrupoListas& c = kGruposListas[i];
        SCOPED_TRACE(c.nombre);
        // The minimum size guards against an empty fixture: a group with nothing in it would
        // round-trip without testing its items.
        EXPECT_GE(escritos[i].size(), c.minimo) << "the fixture fills the group";
        CFlujoPrueba lectura(escritos[i]);
        ASSERT_EQ(c.grupo(*b, 0, &lectura), 0);
        // Nothing may be left over, because groups are stored back to back and a group that
        // stopped early would make the next one start at the wrong byte.
        EXPECT_EQ(lectura.Quedan(), 0u);
        EXPECT_EQ(Escribe(*b, {c.grupo}), escritos[i]);

        // Every shorter input fails and the group reads back as it was.
        for (size_t corte = 0; corte < escritos[i].size(); corte++) {
            // A group of 12 bytes gets 12 failing reads here, with 0 to 11 bytes. Since b already
            // holds the full group, writing it again after each failure must give the full bytes,
            // which shows that a failed read replaces nothing.
            CFlujoPrueba corta(std::vector<uint8_t>(escritos[i].begin(), escritos[i].begin() + long(corte)));
            ASSERT_EQ(c.grupo(*b, 0, &corta), 1) << corte << " bytes";
            ASSERT_EQ(Escribe(*b, {c.grupo}), escritos[i]) << corte << " bytes";
        }
    }
    // The read world holds what was saved, not just the same bytes.
    CListasMundo& l = b->GetListasMundo();
    EXPECT_EQ(b->GetBichoFoco(), b->FindBicho("UNIDAD_1")) << "the explicit focus, the queue not allowed";
    EXPECT_EQ(l.gestorFoco->cola.GetNumElementos(), 2u);
    // The body is reached through the unit, so this also checks that reading ties it back to its
    // owner and not merely to the registry.
    CDummy* d = b->FindBicho("UNIDAD_2")->m_pDummy;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->angulo, 0x12345678u);
    ASSERT_NE(d->volumen, nullptr);
    EXPECT_FLOAT_EQ(d->volumen->altura, 50.0f);
    EXPECT_NE(dynamic_cast<VolumenCilindro*>(d->seleccion), nullptr) << "its selection shape is made again";
    EXPECT_TRUE(d->HasFlag(CDummy::FL_DUMMY_EN_MUNDO | CDummy::FL_DUMMY_MOSTRADO));
    // The name is given in lower case on purpose: the lookup ignores case.
    EXPECT_EQ(b->FindDummyPorNombre("unidad_2"), d);
    EXPECT_EQ(SectorDe(*b, "UNIDAD_2")->ocupacion, 3) << "sector counters come back";
    EXPECT_TRUE(SectorDe(*b, "UNIDAD_1")->HasFlags(1ull << 40)) << "recorded changes are replayed";
}

TEST_F(ListasObjetosMundo, TheFuzzSeedIsEveryGroupOfAFilledWorld) {
    std::ifstream f(std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_listas_mundo/listas.bin",
                    std::ios::binary);
    // A file that cannot be opened gives an empty vector, so a missing seed shows up as a failed
    // comparison below.
    const std::vector<uint8_t> semilla((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    auto a = NuevoMundo();
    Rellena(*a);
    CFlujoPrueba escrito;
    for (const CGrupoListas& g : kGruposListas)
        ASSERT_EQ(g.grupo(*a, 1, &escrito), 0);
    // With the variable set, the seed file is rewritten from the current fixture. The comparison
    // below still uses the bytes read before that, so a changed format passes from the following
    // run on.
    if (std::getenv("ZELMAR_ESCRIBE_SEMILLAS"))
        std::ofstream(std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_listas_mundo/listas.bin",
                      std::ios::binary)
            .write(reinterpret_cast<const char*>(escrito.Datos().data()), long(escrito.Datos().size()));
    EXPECT_EQ(escrito.Datos(), semilla);
    auto b = NuevoMundo();
    CFlujoPrueba lectura(semilla);
    // The seed has no marks between groups, so it can be read only in the order it was written.
    // Nothing left at the end shows that each group took exactly its own bytes.
    for (const CGrupoListas& g : kGruposListas)
        ASSERT_EQ(g.grupo(*b, 0, &lectura), 0) << g.nombre;
    EXPECT_EQ(lectura.Quedan(), 0u);
}

// The target reads the map's lists after the groups: this seed holds a wall section and a rope (a
// grapple's, with its line), which no demo world has at load.
TEST_F(ListasObjetosMundo, TheMapFuzzSeedHoldsAWallSectionAndARope) {
    const std::string ruta = std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_listas_mundo/mapa.bin";
    auto a = NuevoMundo();
    Rellena(*a);
    // The map is reached through a global function and not through the world, so what is created
    // here lands in the same lists that the second world will use later.
    CMapaMundo& mapa = GetMapaMundo();
    CSeccionPared* s = mapa.CreateSeccion();
    ASSERT_NE(s, nullptr);
    // The section gets an owner as well as its measures, so its saved form must name a unit that
    // the reading world can find.
    s->escenario = 0;
    s->activa = 1;
    s->b[0] = 40.0f;
    s->altura = 90.0f;
    s->dueno = a->FindBicho("UNIDAD_1");
    CCuerda* c = mapa.CreateCuerda();
    ASSERT_NE(c, nullptr);
    const float inicio[3] = {10, 20, 0}, fin[3] = {60, 20, 30};
    // The ends, owner and side are set before the mode and the activation. The check after them
    // confirms that a rope in mode 1 that is active has its line.
    c->SetExtremos(inicio, fin, 0);
    c->dueno = a->FindBicho("UNIDAD_2");
    c->bando = 0;
    ASSERT_EQ(c->SetModo(1), 0);
    c->SetActiva(true);
    ASSERT_NE(c->GetLinea(), nullptr);
    CFlujoPrueba escrito;
    for (const CGrupoListas& g : kGruposListas)
        ASSERT_EQ(g.grupo(*a, 1, &escrito), 0);
    // The map's lists follow the groups in a fixed order that the read below repeats. Walls come
    // before areas because a wall's area has to find its wall again.
    ASSERT_EQ(mapa.SerializeVallas(1, &escrito), 0);
    ASSERT_EQ(mapa.SerializeParedes(1, &escrito), 0);
    ASSERT_EQ(mapa.SerializeSecciones(1, &escrito), 0);
    ASSERT_EQ(mapa.SerializeCuerdas(1, &escrito), 0);
    ASSERT_EQ(mapa.SerializeAreas(1, &escrito), 0);
    // The stream is a temporary, so it is flushed and closed at the end of this statement. That
    // matters because the same file is opened for reading right after it, and the comparison then
    // sees the new bytes.
    if (std::getenv("ZELMAR_ESCRIBE_SEMILLAS"))
        std::ofstream(ruta, std::ios::binary)
            .write(reinterpret_cast<const char*>(escrito.Datos().data()), long(escrito.Datos().size()));
    std::ifstream f(ruta, std::ios::binary);
    const std::vector<uint8_t> semilla((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    EXPECT_EQ(escrito.Datos(), semilla);
    // The section and the rope point to units of the first world, so the map is emptied before
    // that world goes. It also means that what is found after the read comes from the seed.
    mapa.Free();
    a.reset();
    auto b = NuevoMundo();
    CFlujoPrueba lectura(semilla);
    for (const CGrupoListas& g : kGruposListas)
        ASSERT_EQ(g.grupo(*b, 0, &lectura), 0) << g.nombre;
    ASSERT_EQ(GetMapaMundo().SerializeVallas(0, &lectura), 0);
    ASSERT_EQ(GetMapaMundo().SerializeParedes(0, &lectura), 0);
    ASSERT_EQ(GetMapaMundo().SerializeSecciones(0, &lectura), 0);
    ASSERT_EQ(GetMapaMundo().SerializeCuerdas(0, &lectura), 0);
    ASSERT_EQ(GetMapaMundo().SerializeAreas(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    ASSERT_NE(GetMapaMundo().FindSeccion(0), nullptr);
    // The owner must be the unit of the new world: the saved form cannot carry a pointer, so it is
    // looked up again on reading.
    EXPECT_EQ(GetMapaMundo().FindSeccion(0)->dueno, b->FindBicho("UNIDAD_1"));
    ASSERT_NE(GetMapaMundo().FindCuerda(0), nullptr);
    EXPECT_NE(GetMapaMundo().FindCuerda(0)->GetLinea(), nullptr);
}

TEST_F(ListasObjetosMundo, HostileGroupContentIsRefused) {
    auto m = NuevoMundo();
    Rellena(*m);
    // Taken before any bad input is tried, as the reference for the comparison at the end.
    const std::vector<uint8_t> antes =
        Escribe(*m, {SerializeFiltroVisual, SerializeTonoHuellas, SerializeBichosUsuario});
    struct Caso {
        const char* que;
        FuncionGrupo grupo;
        std::vector<uint8_t> bytes;
    };
    // Builds a 32-bit number with its low byte first, as the saved form has it: 4 gives 04 00 00
    // 00 and -1 gives four FF bytes.
    const auto palabra = [](int32_t v) {
        return std::vector<uint8_t>{uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
    };
    // Joins the pieces of one input in order, so that a case can mix numbers, names and runs of
    // zero bytes.
    auto junta = [](std::initializer_list<std::vector<uint8_t>> partes) {
        std::vector<uint8_t> r;
        for (const auto& p : partes)
            r.insert(r.end(), p.begin(), p.end());
        return r;
    };
    // The filter case still carries its three colour bytes, so it is refused for the value 4 and
    // not for being short. Names are stored as a length that counts the closing zero, then the
    // characters: 4 for ZZZ and 7 for CAJA_1. The capacity case announces 3 items with room for 2.
    const Caso casos[] = {
        {"filter 4", SerializeFiltroVisual, junta({palabra(4), {1, 2, 3}})},
        {"negative tone", SerializeTonoHuellas, palabra(-1)},
        {"huge unit count", SerializeAcompanantes, palabra(0x7FFFFFFF)},
        {"negative exit points", SerializePuntosSalida, junta({palabra(-3), palabra(1)})},
        {"exit points without presence", SerializePuntosSalida, junta({palabra(2), palabra(0)})},
        {"unknown unit", SerializeAcompanantes, junta({palabra(1), palabra(4), {'Z', 'Z', 'Z', 0}})},
        {"empty unit in a list", SerializeVehiculos, junta({palabra(1), palabra(0)})},
        {"items beyond capacity", SerializeBichosUsuario, junta({palabra(3), palabra(2), palabra(4)})},
        {"no growth step", SerializeBichosUsuario, junta({palabra(0), palabra(2), palabra(0)})},
        {"a facade this world cannot rebuild", SerializeFachadas, palabra(1)},
        {"a shown dummy of a unit without one", SerializeDummiesVisibles,
         junta({palabra(1), palabra(1), palabra(7), {'C', 'A', 'J', 'A', '_', '1', 0}})},
        {"sector record without sector", SerializeRegistrosSector,
         junta({palabra(1), palabra(-1), palabra(-1), palabra(-1), palabra(-1), std::vector<uint8_t>(16)})},
        {"sector of a scenario that does not exist", SerializeRegistrosSector,
         junta({palabra(1), palabra(0), palabra(99), palabra(-1), palabra(-1), std::vector<uint8_t>(16)})},
        {"impact trajectory too long", SerializeImpactos,
         junta({palabra(1),
                palabra(0),
                {1},
                palabra(0),
                std::vector<uint8_t>(12),
                palabra(-1),
                palabra(-1),
                std::vector<uint8_t>(29),
                palabra(1 << 30),
                palabra(1)})},
        {"door lists for more scenarios than a world has", SerializeObjetosEscenario, palabra(100000)},
    };
    // Every case runs on the same filled world, so a refusal must also leave it fit for the next
    // read.
    for (const Caso& c : casos) {
        CFlujoPrueba f(c.bytes);
        EXPECT_EQ(c.grupo(*m, 0, &f), 1) << c.que;
    }
    EXPECT_EQ(Escribe(*m, {SerializeFiltroVisual, SerializeTonoHuellas, SerializeBichosUsuario}), antes);
}

TEST_F(ListasObjetosMundo, DummyFlagsFollowTheRegistryRules) {
    auto m = NuevoMundo();
    CBicho* u2 = m->FindBicho("UNIDAD_2");
    auto* d = new CDummy;
    d->bicho = u2;
    // The body is linked to its unit first, because the lookup by name finds it through the
    // owner's name.
    u2->m_pDummy = d;
    constexpr uint32_t REG = CDummy::FL_DUMMY_REGISTRADO, EN = CDummy::FL_DUMMY_EN_MUNDO,
                       MOS = CDummy::FL_DUMMY_MOSTRADO;
    struct Paso {
        const char* que;
        std::function<int32_t()> accion;
        int32_t resultado;
        uint32_t flags;
    };
    // The steps share one body and build on each other, so their order cannot change. In the
    // second one the comma operator enables the body first and then returns the result of the
    // registration.
    const Paso pasos[] = {
        {"a body not enabled is not registered", [&] { return m->RegistraDummy(d); }, 1, 0},
        {"enabled: registered", [&] { return d->activo = 1, m->RegistraDummy(d); }, 0, REG},
        {"twice: refused", [&] { return m->RegistraDummy(d); }, 1, REG},
        {"found by name before the end-of-tick flush",
         [&] { return m->FindDummyPorNombre("Unidad_2") == d ? 0 : 1; }, 0, REG},
        {"into the world: shown too", [&] { return m->AddDummyMundo(d); }, 0, REG | EN | MOS},
        {"into the world again: refused, nothing changes", [&] { return m->AddDummyMundo(d); }, 1,
         REG | EN | MOS},
        {"out of the world: no longer shown", [&] { return m->RemoveDummyMundo(d); }, 0, REG},
        {"out again: refused", [&] { return m->RemoveDummyMundo(d); }, 1, REG},
    };
    for (const Paso& p : pasos) {
        EXPECT_EQ(p.accion(), p.resultado) << p.que;
        // The other flag bits are masked out, so the table states just the three bits that the
        // registry calls are checked on.
        EXPECT_EQ(d->flags & (REG | EN | MOS), p.flags) << p.que;
    }
    EXPECT_TRUE(m->GetListasMundo().dummiesEnMundo.GetElementos().IsVacia());
    EXPECT_TRUE(m->GetListasMundo().dummiesVisibles.IsVacia());

    // The names of the set flags, in bit order.
    char texto[128];
    // 0x45 is binary 1000101, so bits 0, 2 and 6 are set and three names come out, each closed by
    // a line break.
    d->flags = 0x45;
    d->GetFlagsTexto(texto, sizeof texto);
    EXPECT_STREQ(texto, "FL_DUMMY_ACTIVO\nFL_DUMMY_PINTABLE\nFL_DUMMY_ASOMADO_CON_BIAS\n");
    // The first name takes 16 characters with its line break, 17 with the closing zero, which fits
    // in 20. The second needs 18 more, so it is dropped rather than cut.
    d->GetFlagsTexto(texto, 20);
    EXPECT_STREQ(texto, "FL_DUMMY_ACTIVO\n") << "a name that does not fit is left out whole";
    // Shown only when asked and the owner is active.
    const struct {
        uint8_t activoDueno, peticion;
        bool pintable;
    } visibles[] = {{1, 1, true}, {0, 1, false}, {1, 0, false}};
    for (const auto& v : visibles) {
        // The owner's state is set before the request, so that the request is judged against it.
        // Asking to be shown while the owner is inactive leaves the body undrawn.
        u2->SetActivo(v.activoDueno);
        v.peticion ? d->Muestra() : d->Oculta();
        EXPECT_EQ(d->HasFlag(CDummy::FL_DUMMY_PINTABLE), v.pintable) << int(v.activoDueno) << int(v.peticion);
    }
    // The last case leaves the body hidden and the loop has switched the owner's state, so the
    // owner is made active again for the steps that follow.
    u2->SetActivo(1);

    // A unit leaving the world takes its body out of every list and frees it.
    d->flags = 0;
    // Registration is refused when the flags say the body is already registered, which is why they
    // are cleared just before this call.
    ASSERT_EQ(m->RegistraDummy(d), 0);
    m->AplicaCambios();
    ASSERT_EQ(m->AddDummyMundo(d), 0);
    ASSERT_EQ(m->AddVehiculo(u2), 0);
    m->AddBichoFoco(u2);
    ASSERT_EQ(m->RemoveBicho(u2), 0);
    // The lists are checked after an update that follows the removal. The body is freed along the
    // way, so the checks look at the lists and the focus and leave d alone.
    m->Update();
    CListasMundo& l = m->GetListasMundo();
    EXPECT_TRUE(l.dummies.GetElementos().IsVacia() && l.dummiesEnMundo.GetElementos().IsVacia() &&
                l.dummiesVisibles.IsVacia() && l.vehiculos.IsVacia() && l.vehiculosActivos.IsVacia());
    EXPECT_EQ(m->GetBichoFoco(), nullptr);
}

TEST_F(ListasObjetosMundo, TheSectorChangeManagerKeepsTheNewestRecordOfEachSector) {
    auto m = NuevoMundo();
    CGestorCambiosSector& g = *m->GetListasMundo().gestorCambiosSector;
    CSector* a = SectorDe(*m, "UNIDAD_1");
    CSector* b = SectorDe(*m, "UNIDAD_2");
    // The sectors come from the load with flags of their own, so results are compared with these
    // starting sets and not with zero.
    const uint64_t a0 = a->GetFlags(), b0 = b->GetFlags();
    // The first sector is changed, then the second, then the first twice more. Its record moves to
    // the end each time, which leaves two records with the second sector in front. The call with a
    // null sector adds nothing.
    g.SetFlags(a, 1ull << 40);
    g.SetFlags(b, 1ull << 33);
    g.ClearFlags(a, 1ull << 40);
    g.SetFlags(a, 1ull << 25);
    g.SetFlags(nullptr, 1);
    ASSERT_EQ(g.GetCambios().size(), 2u) << "one record per sector";
    EXPECT_EQ(g.GetCambios()[0].sector, b) << "oldest first";
    EXPECT_EQ(g.GetCambios()[1].sector, a);
    EXPECT_EQ(g.GetCambios()[1].flags, a0 | 1ull << 25) << "the newest whole set";

    // A replay puts each sector to its newest set, without the bit its owners set again.
    a->ReemplazaFlags(0);
    b->ReemplazaFlags(0);
    g.AplicaCambios();
    EXPECT_EQ(a->GetFlags(), a0);
    EXPECT_EQ(b->GetFlags(), b0 | 1ull << 33);

    // Pending records apply through the manager, then the list is empty.
    m->AddRegistroSector(a, b, 1ull << 50, 0);
    EXPECT_EQ(m->GetValorRegistroSector(a), b);
    EXPECT_EQ(m->GetValorRegistroSector(b), nullptr);
    m->AplicaRegistrosSector();
    EXPECT_TRUE(a->HasFlags(1ull << 50));
    EXPECT_TRUE(m->GetListasMundo().registrosSector.empty());
    EXPECT_EQ(g.GetCambios().back().sector, a);
}

TEST_F(ListasObjetosMundo, ProximitySearchesTakeWhatTheUnitSeesOrReaches) {
    auto m = NuevoMundo();
    CBicho* u = m->FindBicho("UNIDAD_1");
    CBicho* e = m->FindBicho("UNIDAD_2");
    CBicho* caja = m->FindBicho("CAJA_1");
    const float base[3] = {50, 50, 0};
    u->SetPosicion(base, u->GetSector(), 0); // facing +x
    // The search compares its mask with these bits, so both the other unit and the crate can be
    // found with 0x10 and neither with 0x20.
    e->Flags(1) |= 0x10;
    caja->Flags(1) |= 0x10;
    struct Caso {
        const char* que;
        float x, y;
        float radio;
        uint32_t mascara;
        bool encontrado;
    };
    // The searching unit stands at (50, 50). The point at x 160 is 110 away, past the radius of
    // 100. Behind it, x 46 is 4 away and is taken, while x 20 is 30 away and is not. The last two
    // are 90 units out at 30 degrees and 12 units out at 50 degrees, using the cosine and sine of
    // each angle.
    const Caso casos[] = {
        {"ahead within the radius", 80, 52, 100, 0x10, true},
        {"ahead beyond the radius", 160, 50, 100, 0x10, false},
        {"behind and out of reach", 20, 50, 100, 0x10, false},
        {"behind within reach", 46, 50, 100, 0x10, true},
        {"ahead, masks share no bit", 80, 52, 100, 0x20, false},
        {"far out at 30 degrees: outside the narrowing wedge", 50 + 90 * 0.866f, 50 + 90 * 0.5f, 200, 0x10,
         false},
        {"near at 50 degrees: inside the wide wedge", 50 + 12 * 0.643f, 50 + 12 * 0.766f, 200, 0x10, true},
    };
    for (const Caso& c : casos) {
        const float p[3] = {c.x, c.y, 0};
        // If no sector lies under the point, the searching unit's sector is used instead, so the
        // moved unit still has one.
        e->SetPosicion(p, m->GetSectorBajo(0, p) ? m->GetSectorBajo(0, p) : u->GetSector(), 0);
        CLista<CBicho*> salida;
        m->FindBichosCercanos(salida, u, c.radio, c.mascara, 0, 0, false);
        EXPECT_EQ(salida.FindNodo(e) != nullptr, c.encontrado) << c.que;
        EXPECT_EQ(salida.FindNodo(u), nullptr) << "the unit itself is left out unless asked";
    }

    // In a direction: 90 degrees near, 45 degrees beyond 70 units.
    const struct {
        float distancia, grados;
        bool encontrado;
    } direccion[] = {{60, 80, true}, {60, 100, false}, {80, 40, true}, {80, 60, false}};
    // Each pair is turned into a point around (50, 50): 60 units at 80 degrees is about (60.4,
    // 109.1). That is under 70 units and under 90 degrees, so it is found, while 80 units at 60
    // degrees is past the 45 allowed farther out.
    for (const auto& c : direccion) {
        const float r = c.grados * 3.14159265f / 180;
        const float p[3] = {50 + c.distancia * std::cos(r), 50 + c.distancia * std::sin(r), 0};
        e->SetPosicion(p, u->GetSector(), 0);
        CLista<CBicho*> bichos;
        CLista<CDummy*> dummies;
        m->FindBichosEnDireccion(bichos, dummies, CPosicionMundo{{50, 50, 0}, u->GetSector()}, 0, 0x10);
        EXPECT_EQ(bichos.FindNodo(e) != nullptr, c.encontrado) << c.distancia << " at " << c.grados;
    }
}

TEST_F(ListasObjetosMundo, FocusChangesFollowPriorityQueueAndSuspension) {
    auto m = NuevoMundo();
    CBicho* a = m->FindBicho("UNIDAD_1");
    CBicho* b = m->FindBicho("UNIDAD_2");
    CBicho* c = m->FindBicho("CAJA_1");
    // This unit is chosen beforehand because selecting it is what starts the countdown in the
    // steps below.
    m->SetBichoSeleccionEspecial(c);
    struct Paso {
        const char* que;
        std::function<void()> accion;
        CBicho* foco;
        int32_t cuenta;
    };
    // Each step starts from the state the previous one left. The last two trace the queue: the
    // crate goes in front of UNIDAD_2 while suspended, then it is queued again, and removing it
    // once takes the front entry, so UNIDAD_2 is the focus. The countdown stays at the 9 written
    // by hand.
    const Paso pasos[] = {
        {"queued unit is the focus", [&] { m->AddBichoFoco(b); }, b, 0},
        {"queue not allowed: nothing", [&] { m->PermiteFocoCola(false); }, nullptr, 0},
        {"a hit takes the focus", [&] { m->PermiteFocoCola(true), m->SetBichoFoco(a); }, a, 0},
        {"another hit does not take it from a hit", [&] { m->SetBichoFoco(c); }, a, 0},
        {"a selection always takes it", [&] { m->SetBichoSeleccion(b); }, b, 0},
        {"a hit takes it from a selection", [&] { m->SetBichoFoco(a); }, a, 0},
        {"selecting the special unit starts the countdown", [&] { m->SetBichoSeleccion(c); }, c, 25},
        {"selecting another leaves the countdown", [&] { m->CuentaSeleccion() = 9, m->SetBichoSeleccion(a); },
         a, 9},
        {"suspended: nothing", [&] { m->SuspendeFoco(); }, nullptr, 9},
        {"queuing while suspended lifts it; the queued unit goes first",
         [&] { m->GetListasMundo().gestorFoco->hayExplicito = 0, m->AddBichoFoco(c); }, c, 9},
        {"removing takes the first node only", [&] { m->AddBichoFoco(c), m->RemoveBichoFoco(c); }, b, 9},
    };
    for (const Paso& p : pasos) {
        p.accion();
        EXPECT_EQ(m->GetBichoFoco(), p.foco) << p.que;
        EXPECT_EQ(m->CuentaSeleccion(), p.cuenta) << p.que;
    }
    // The pick path: a unit under the cursor selected by the player becomes the focus.
    EXPECT_FALSE(m->SetBichoConoFijo(a)) << "only a player's unit kind holds the fixed cone";
    // A refused unit must leave the fixed cone without a holder.
    EXPECT_EQ(m->GetListasMundo().bichoConoFijo, nullptr);
}

} // namespace
