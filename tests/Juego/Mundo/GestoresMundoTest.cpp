// The world's managers: grenades, alarm zones, per-scenario unit lists, the list managers, the
// noise and sound facade, the zone record and the scenario description's keys.
#include "../FlujoPrueba.h"
#include "EntornoMundo.h"

#include "EngineGrafico/Libreria/D3D/CCurvasColor.h"
#include "EngineGrafico/Libreria/TonoAmbiente.h"
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CGestorBichosPorEsc.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Mundo/CContadorNombres.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CGestorGranadas.h"
#include "Juego/Mundo/CGestorZonasAlarma.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Mundo/GestoresListasMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Sonido/CDispositivoSonido.h"
#include "Sonido/CGestorDatosSonido.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Sonido/CGestorSonidosStatic.h"
#include "utils/LittleEndian.h"

#include <algorithm>
#include <cstring>

namespace {

// A loaded demo world installed as the running one.
class GestoresMundo : public EntornoMundo {
protected:
    // A fatal assertion in here makes GoogleTest skip the test body but still run TearDown, so no
    // test starts with a null unit or sector.
    void SetUp() override {
        EntornoMundo::SetUp();
        const std::string mision = "[ .BICHOS ( " + Unidad("UNIDAD_1", "ALIADO", 50, 50, "VISI EJEC") + " " +
                                   Unidad("UNIDAD_2", "ALEMAN", 150, 250, "VISI EJEC") + " ) ]";
        // LoadMundo answers 0 on success. The world is loaded before it is installed, and the
        // pointers taken below stay valid only until TearDown frees it.
        ASSERT_EQ(mundo.LoadMundo(Doc(mision), MundoBase(), CARPETA), 0);
        SetMundo(&mundo);
        u1 = mundo.FindBicho("UNIDAD_1");
        u2 = mundo.FindBicho("UNIDAD_2");
        ASSERT_TRUE(u1 && u2);
        sector = u1->GetSector();
        ASSERT_NE(sector, nullptr);
    }
    // The running world is cleared before the world is freed, so nothing can reach a half-freed
    // world through the global pointer.
    void TearDown() override {
        SetMundo(nullptr);
        mundo.Free();
        EntornoMundo::TearDown();
    }
    CMundo mundo;
    CBicho* u1 = nullptr;
    CBicho* u2 = nullptr;
    CSector* sector = nullptr;
};

} // namespace

TEST_F(GestoresMundo, GrenadesExplodeWhenTheirDelayRunsOut) {
    CGestorGranadas& g = *mundo.GetGestorGranadas();
    const float pos[3] = {50, 50, 0};
    // The third argument is the delay in steps: with 10, nine updates leave the grenade in flight
    // and the tenth sets it off.
    g.AddGranada(pos, sector, 10, 100.0f, u1);
    g.AddGranada(pos, nullptr, 1, 100.0f, u1); // no sector: deleted silently
    // Counting from 1 makes nine updates. The sectorless grenade, with a delay of 1, is gone by
    // then without an explosion, so one grenade and zero explosions remain.
    for (int i = 1; i < 10; ++i)
        g.Update();
    EXPECT_EQ(g.GetNumGranadas(), 1u);
    EXPECT_EQ(mundo.GetNumExplosiones(), 0);
    // The count before the blast is also the index of the next noise: if it were 3, the new noise
    // would be GetRuido(3) and the count would become 4.
    const int32_t ruidos = mundo.GetGestorRuidos()->GetNumRuidos();
    g.Update(); // the tenth
    EXPECT_EQ(g.GetNumGranadas(), 0u);
    EXPECT_EQ(mundo.GetNumExplosiones(), 2) << "the grenade blast and the explosion";
    mundo.GetGestorRuidos()->Update(); // a noise raised now is heard from the manager's next step
    ASSERT_EQ(mundo.GetGestorRuidos()->GetNumRuidos(), ruidos + 1);
    EXPECT_EQ(mundo.GetGestorRuidos()->GetRuido(ruidos)->fuente, u1);
    EXPECT_EQ(g.Init(), 1) << "already initialised";
}

TEST_F(GestoresMundo, GrenadesInFlightComeBackFromASavedGame) {
    CGestorGranadas& g = *mundo.GetGestorGranadas();
    const float pos[3] = {50, 50, 0};
    // Delay 10 with a sector and a thrower: this is the grenade that must still explode and name
    // its thrower after the read.
    g.AddGranada(pos, sector, 10, 2.5f, u1);
    // A grenade with neither sector nor thrower must survive the round trip too, so both null
    // references need a written form that reads back as null.
    g.AddGranada(pos, nullptr, 3, 0.0f, nullptr);
    CFlujoPrueba escrito;
    // Serialize takes 1 to write and 0 to read, and answers 0 on success in both directions.
    ASSERT_EQ(g.Serialize(1, &escrito), 0);

    // The reader is deliberately not initialised first: a successful read has to leave it
    // initialised by itself.
    CGestorGranadas leido;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(leido.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    EXPECT_TRUE(leido.IsInicializado());
    EXPECT_EQ(leido.GetNumGranadas(), 2u);
    // Writing the read manager again and comparing bytes covers the fields that have no getter. A
    // field lost or altered on reading would show up as a difference here.
    CFlujoPrueba reescrito;
    ASSERT_EQ(leido.Serialize(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    // The read fuse, sector and thrower: the first grenade goes off on its tenth step.
    const int32_t ruidos = mundo.GetGestorRuidos()->GetNumRuidos();
    // The sectorless grenade runs out after three of these steps and adds nothing, so the two
    // explosions expected below come from the first grenade alone. The original manager is not
    // stepped, so its own copies stay in flight.
    for (int i = 0; i < 10; ++i)
        leido.Update();
    EXPECT_EQ(leido.GetNumGranadas(), 0u);
    EXPECT_EQ(mundo.GetNumExplosiones(), 2);
    mundo.GetGestorRuidos()->Update();
    ASSERT_EQ(mundo.GetGestorRuidos()->GetNumRuidos(), ruidos + 1);
    EXPECT_EQ(mundo.GetGestorRuidos()->GetRuido(ruidos)->fuente, u1);

    // Cut anywhere, or with a thrower the world does not have, the read keeps nothing.
    std::vector<std::vector<uint8_t>> malos;
    // Lengths 0, 5, 10 and so on, all shorter than the full record, so the empty stream is among
    // the failing inputs.
    for (size_t n = 0; n < escrito.Datos().size(); n += 5)
        malos.emplace_back(escrito.Datos().begin(), escrito.Datos().begin() + long(n));
    malos.push_back(escrito.Datos());
    const char* nombre = u1->GetNombre();
    // The thrower is stored by name. Changing one letter in place keeps the record's length and
    // layout, so only the lookup of the unit can fail: UNIDAD_1 becomes XNIDAD_1, which no unit
    // bears.
    auto it = std::search(malos.back().begin(), malos.back().end(), nombre, nombre + std::strlen(nombre));
    ASSERT_NE(it, malos.back().end());
    *it = 'X';
    for (const std::vector<uint8_t>& malo : malos) {
        // A fresh manager for each bad record, so that the empty and uninitialised state checked
        // below is what the failed read left, not a leftover of an earlier one.
        CGestorGranadas h;
        CFlujoPrueba f(malo);
        EXPECT_NE(h.Serialize(0, &f), 0) << malo.size();
        EXPECT_EQ(h.GetNumGranadas(), 0u);
        EXPECT_FALSE(h.IsInicializado());
    }
}

TEST_F(GestoresMundo, AlarmZonesLiveTheirDurationPlusOneStep) {
    CGestorZonasAlarma& z = *mundo.GetGestorZonasAlarma();
    EXPECT_EQ(z.GetDuracion(), 250) << "from the demo's global parameters";
    const float centro[3] = {0, 0, 0};
    ASSERT_TRUE(z.AddZona(centro, 0, 400.0f));
    // The radius is inclusive: a point exactly 400 away is inside, one at 400.5 is outside.
    const float borde[3] = {0, 400, 0}, fuera[3] = {0, 400.5f, 0};
    EXPECT_TRUE(z.IsEnZona(borde, 0));
    EXPECT_FALSE(z.IsEnZona(fuera, 0));
    EXPECT_FALSE(z.IsEnZona(centro, 1)) << "another scenario never matches";
    // After 250 steps the zone's age equals the duration and it is still kept. The next step takes
    // it to 251, past the limit, and it is removed.
    for (int i = 0; i < 250; ++i)
        z.Update();
    EXPECT_EQ(z.GetNumZonas(), 1u);
    z.Update();
    EXPECT_EQ(z.GetNumZonas(), 0u);
    // A manager that was never initialised refuses the zone with false instead of storing it.
    CGestorZonasAlarma sinIniciar;
    EXPECT_FALSE(sinIniciar.AddZona(centro, 0, 1.0f));
}

// A zone's age read back lies within the duration it is removed past, and its scenario is one or none.
TEST_F(GestoresMundo, AlarmZoneAgesAndScenariosOutOfRangeAreRefused) {
    CGestorZonasAlarma& z = *mundo.GetGestorZonasAlarma();
    const float centro[3] = {1, 2, 3};
    ASSERT_TRUE(z.AddZona(centro, 0, 40.0f));
    // One step gives the zone an age of 1, a value the offset check below can recognise at the end
    // of the record.
    z.Update();
    CFlujoPrueba escrito;
    ASSERT_EQ(z.Serialize(1, &escrito), 0);
    // The zone's centre, scenario, radius and age end the record.
    const size_t edad = escrito.Datos().size() - 4, escenario = edad - 8;
    ASSERT_EQ(le::LoadI32(&escrito.Datos()[edad]), 1) << "the layout these offsets assume";
    // Each case gives the offset to patch, the value to put there and the expected result. Both
    // sides of each limit are tried: age 250 is read and 251 refused, scenario -1 is read as none
    // and -2 refused.
    const struct {
        size_t donde;
        int32_t valor, r;
    } casos[] = {{edad, 250, 0}, {edad, 251, 1}, {edad, -1, 1}, {escenario, -1, 0}, {escenario, -2, 1}};
    for (const auto& c : casos) {
        std::vector<uint8_t> datos = escrito.Datos();
        // The value is patched into a copy of a good record, so the length stays right and a
        // refusal can only come from the range check.
        le::Store32(&datos[c.donde], uint32_t(c.valor));
        CGestorZonasAlarma leido;
        CFlujoPrueba f(datos);
        EXPECT_EQ(leido.Serialize(0, &f), c.r) << c.donde << " " << c.valor;
        EXPECT_EQ(leido.GetNumZonas(), c.r ? 0u : 1u);
    }
}

namespace {
// Three valid scenarios and nothing else, so units can be placed by index.
struct CTresEscenarios : CServiciosMundo {
    // Scenario 2 is valid here although the manager under test is given just two records. That
    // allows a unit whose scenario exists but has no record.
    bool IsEscenarioValido(int32_t e) override { return e >= 0 && e < 3; }
};
// Places the unit at the origin without a sector, since only its scenario matters to these lists.
void Pon(CBicho& b, int32_t escenario) {
    const float p[3] = {};
    b.SetPosicionYSector(escenario, p, nullptr);
}
} // namespace

TEST(BichosPorEsc, RequestsQueueAndApplyPerScenario) {
    CTresEscenarios servicios;
    // The services are installed globally. The inner block makes the manager and the units go out
    // of scope before the services are taken away again.
    SetServiciosMundo(&servicios);
    {
        CGestorBichosPorEsc g;
        ASSERT_EQ(g.Init(2), 0);
        CBicho a, b, fuera, ninguno;
        Pon(a, 0);
        Pon(b, 0);
        Pon(fuera, 2);
        g.AddBicho(&a);
        g.AddBicho(&b);
        g.AddBicho(&fuera);   // beyond the records: ignored
        g.AddBicho(&ninguno); // scenario -1: ignored
        a.m_categoriasMundo = CGestorBichosPorEsc::CATEGORIA_EJEC;
        g.AddBichoActivo(&a, CGestorBichosPorEsc::CATEGORIA_EJEC);
        g.AddBichoActivo(&b, 1); // not the execution bit: ignored
        // Additions and moves only queue requests, and the lists change when they are applied. Of
        // the calls above, record 0 ends with two units and one active, and record 1 stays empty.
        g.ApplyPendientes();
        EXPECT_EQ(g.GetRegistro(0)->unidades.GetElementos().GetNumElementos(), 2u);
        EXPECT_EQ(g.GetRegistro(0)->activos.GetElementos().GetNumElementos(), 1u);
        EXPECT_EQ(g.GetRegistro(1)->unidades.GetElementos().GetNumElementos(), 0u);
        // Moving within the same scenario leaves the unit once, at the end.
        g.MoveBicho(&a, 0);
        g.ApplyPendientes();
        const CLista<CBicho*>& lista = g.GetRegistro(0)->unidades.GetElementos();
        ASSERT_EQ(lista.GetNumElementos(), 2u);
        // The list is circular, so the node before the head is the last one. This is how the test
        // sees that the moved unit went to the end.
        EXPECT_EQ(static_cast<const CNodoLista<CBicho*>*>(lista.GetCabeza()->m_ant)->m_item, &a);
        // Moving to another scenario takes the active entry along.
        g.MoveBicho(&a, 1);
        g.ApplyPendientes();
        EXPECT_EQ(g.GetRegistro(1)->activos.GetElementos().GetNumElementos(), 1u);
        EXPECT_EQ(g.GetRegistro(0)->activos.GetElementos().GetNumElementos(), 0u);
        // Active scenarios: a forced unit's scenario and those the views mark.
        g.AddForzado(&b);
        CGestorBichosPorEsc::CFuentesActividad fuentes;
        g.Update(fuentes);
        EXPECT_TRUE(g.IsActivo(0));
        EXPECT_FALSE(g.IsActivo(1));
        // The callback marks scenarios by index in the manager's array. It checks the count before
        // writing index 1, as it must not write past the records.
        fuentes.marcaVisibles = [](uint8_t* activos, int32_t n, void*) {
            if (n > 1) activos[1] = 1;
        };
        g.Update(fuentes);
        EXPECT_TRUE(g.IsActivo(1));
        // With this flag a scenario that is merely on view no longer counts as active, so the same
        // callback that switched scenario 1 on above now has no effect.
        fuentes.noEjecutarSoloPorPintar = true;
        g.Update(fuentes);
        EXPECT_FALSE(g.IsActivo(1)) << "shown but holding no player unit";
    }
    SetServiciosMundo(nullptr);
}

TEST(ListasMundo, PerceptionGroupsChooseTheNearestMembers) {
    CGruposPercepcion grupos;
    grupos.Init();
    // The key decides the group: members added with equal keys share one, and a different tick
    // alone is enough to open another.
    CClavePercepcion clave;
    clave.tipo = 1;
    clave.tick = 7;
    clave.palabra = 22;
    CBicho miembros[5];
    int32_t g = -1, h = -1;
    // The 3 is how many members the group may choose. AddMiembro returns the group and the
    // member's slot through the last two arguments, so five equal keys fill slots 0 to 4 of group
    // 0.
    for (CBicho& m : miembros)
        ASSERT_TRUE(grupos.AddMiembro(&m, 0, clave, 3, &g, &h));
    EXPECT_EQ(grupos.GetNumGrupos(), 1);
    // Without sectors every distance is the same: the first three by slot order are chosen.
    grupos.Update();
    EXPECT_EQ(grupos.GetEstado(g, 0, nullptr), CGruposPercepcion::ELEGIDO);
    EXPECT_EQ(grupos.GetEstado(g, 2, nullptr), CGruposPercepcion::ELEGIDO);
    EXPECT_EQ(grupos.GetEstado(g, 3, nullptr), CGruposPercepcion::NO_ELEGIDO);
    // Another tick's perception is another group; an emptied group is reused.
    CClavePercepcion otra = clave;
    otra.tick = 8;
    ASSERT_TRUE(grupos.AddMiembro(&miembros[0], 0, otra, 1, &g, &h));
    EXPECT_EQ(g, 1);
    // Removing its only member empties group 1. The next new key then takes index 1 again, which
    // is why the count stays at 2 instead of growing to 3.
    grupos.RemoveMiembro(1, 0);
    otra.tick = 9;
    ASSERT_TRUE(grupos.AddMiembro(&miembros[0], 0, otra, 1, &g, &h));
    EXPECT_EQ(g, 1);
    EXPECT_EQ(grupos.GetNumGrupos(), 2);
}

TEST_F(GestoresMundo, TrailsLiveTheirLifetimeAndNoiseFlagsFollowTheNoises) {
    // Only u1 gets an engine, so the two AddRastro calls below differ in nothing but the unit and
    // its engine.
    u1->SetMotor(new CMotor);
    CGestorRastros& r = *mundo.GetGestorRastros();
    // With a lifetime of 2 the trail is pending at first, lives through two updates and is deleted
    // by the third.
    ASSERT_TRUE(r.AddRastro(u1, 2, mundo.GetContadorNombres()));
    EXPECT_FALSE(r.AddRastro(u2, 2, mundo.GetContadorNombres())) << "no movement engine";
    r.Update(); // activates it and steps it
    // The counter produces RASTRO00000, yet the lookup uses lower case: trail names are matched
    // without regard to case.
    EXPECT_NE(r.FindRastro("rastro00000"), nullptr);
    r.Update();
    EXPECT_EQ(r.GetNumActivos(), 1u);
    r.Update(); // the (L+1)th update deletes it
    EXPECT_EQ(r.GetNumActivos(), 0u);

    const float pos[3] = {50, 50, 0};
    ASSERT_TRUE(AddRuido(CodigoSonido("DISP"), pos, sector, u1));
    // A raised noise is only taken up by a later step, so the world has to be updated before
    // scenario 0 shows its noise flag.
    mundo.Update();
    EXPECT_EQ(mundo.GetRuidoEscenarios()->GetFlag(0), 1);
    EXPECT_TRUE(mundo.GetMascarasEscenario() != nullptr);
}

TEST_F(GestoresMundo, TheFacadeRefusesWhatItCannotRaiseOrFind) {
    const float pos[3] = {50, 50, 0};
    EXPECT_FALSE(AddRuido(CodigoSonido("DISP"), pos, nullptr, u1)) << "no sector";
    EXPECT_FALSE(AddRuidoYSonido(CodigoSonido("DISP"), pos, nullptr, u1, 1.0f));
    EXPECT_FALSE(AddRuido(CodigoSonido("NADA"), pos, sector, u1)) << "unknown code";
    // An unknown code answers -1, which cannot be mistaken for the radius of a real noise.
    EXPECT_EQ(GetRadioRuido(CodigoSonido("NADA")), -1.0f);
    EXPECT_GT(GetRadioRuido(CodigoSonido("EXPL")), 0.0f);
    EXPECT_EQ(CreateRuido(CodigoSonido("DISP"), pos, sector, u1), nullptr) << "a noise with a finite life";
    CRuido* persistente = nullptr;
    // The 7 is a marker: a refused call must leave the caller's handle as it was, so any other
    // value afterwards means it was written.
    int32_t handle = 7;
    EXPECT_FALSE(CreateRuidoYSonido(CodigoSonido("DISP"), &persistente, &handle, pos, sector, u1, 1.0f));
    EXPECT_EQ(handle, 7) << "no sound started";
    // CreateRuido hands out only noises that last until they are ended, because the caller keeps
    // the pointer. DISP ends by itself and gives null above, while PAPE gives a noise that
    // EndRuidosFuente then ends.
    CRuido* alarma = CreateRuido(CodigoSonido("PAPE"), pos, sector, u1);
    ASSERT_NE(alarma, nullptr);
    EXPECT_TRUE(EndRuidosFuente(alarma));
    EXPECT_FALSE(EndRuidosFuente(nullptr));
    EXPECT_FALSE(StopSonido(12345));
    EXPECT_EQ(PlaySonido(CodigoSonido("NADA"), 0, 1.0f, nullptr), 0u);
    EXPECT_EQ(LoadMusica("X"), 1);
    // Without a running world the facade has to answer false, not fail. The world is put back
    // afterwards so the fixture is as SetUp left it.
    SetMundo(nullptr);
    EXPECT_FALSE(AddRuido(CodigoSonido("DISP"), pos, sector, u1)) << "no world, no noise";
    SetMundo(&mundo);
}

// The positional one-shots reach the world's sound manager with their arguments in its order: a
// listener on scenario 0 centred on the sound hears it at the factor given, on the group's channels.
TEST_F(GestoresMundo, PositionalSoundsForwardCodePositionScenarioGroupAndFactor) {
    CDispositivoSonido dispositivo;
    CGestorDatosSonido datos;
    CGestorSonidosStatic st;
    ASSERT_EQ(dispositivo.InitSalida(plat::SalidaAudio::Memoria, 22050, 16, 2), 0);
    ASSERT_EQ(datos.Init("DATA\\SONIDOS\\", "DATA\\SONIDOS\\"), 0);
    ASSERT_EQ(st.Init(&dispositivo, &datos, 16), 0);
    CGestorSonidosFisicos* fisicos = mundo.GetGestorSonidos();
    // The world's manager lets go of these managers before they go.
    struct Suelta {
        CGestorSonidosFisicos* f;
        // Locals are destroyed in reverse order, so this runs before the sound managers declared
        // above it go away, even when an assertion leaves the test early. The world is a fixture
        // member and outlives them, so it would otherwise keep pointers to dead objects.
        ~Suelta() {
            f->Free();
            f->SetGestores(nullptr, nullptr);
        }
    } suelta{fisicos};
    fisicos->SetGestores(&st, &datos);
    ASSERT_EQ(fisicos->Init("DATA\\SONIDOS\\"), 0);
    fisicos->SetOyente(0, true, nullptr, 0, 0, 100, 100, 1.0f, 0, 50, 50, 0);
    const float centro[3] = {50, 50, 0};
    const uint32_t clic = CodigoSonido("CLIC");

    // Scenario and group are both int32_t, so swapping them when forwarding would still compile.
    // The rows vary scenario, group and factor so that a mix-up changes which sounds start, on
    // which channel or how loudly.
    struct Caso {
        int32_t escenario, grupo;
        float factor;
        bool suena;
    } const casos[] = {
        {0, CGestorSonidosStatic::GRUPO_MANEJADOS, 0.5f, true},
        {0, CGestorSonidosStatic::GRUPO_AMBIENTE, 0.75f, true},
        {0, CGestorSonidosStatic::GRUPO_MANEJADOS, 0.05f, false}, // too quiet to start
        {1, CGestorSonidosStatic::GRUPO_MANEJADOS, 1.0f, false},  // no listener hears scenario 1
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.grupo * 100 + c.escenario);
        const uint32_t h = PlaySonidoPosEx(clic, centro, c.escenario, c.grupo, "UNIDAD_1", c.factor);
        EXPECT_EQ(h != 0, c.suena);
        // A start nobody hears takes the code all the same: stopped, it is free again.
        if (!h) {
            StopCanalSonido(0, clic, CGestorSonidosFisicos::GetMilisegundosMundo());
            continue;
        }
        const CGestorSonidosStatic::CGrupo& g = st.GetGrupo(c.grupo);
        // The handle does not tell the channel, so the occupied channel whose request carries that
        // handle is looked up. It must lie between the group's first and last channel, both
        // included.
        int canal = -1;
        for (int i = 0; i < int(st.GetNumCanales()); ++i)
            if (st.GetCanal(i).ocupado && st.GetCanal(i).peticion.handle == h) canal = i;
        EXPECT_GE(canal, g.primero);
        EXPECT_LE(canal, g.ultimo);
        // The listener stands exactly on the sound, so distance takes nothing away and the
        // channel's volume can be compared with the factor directly.
        EXPECT_FLOAT_EQ(st.GetCanal(canal).peticion.volumen, c.factor);
        StopCanalSonido(h, clic, CGestorSonidosFisicos::GetMilisegundosMundo());
        fisicos->Update(); // CLIC is not MULTIPLE: it may start again once the last one ended
    }
    // The plain form plays in group 0 ("INDEFINIDOS").
    const uint32_t h = PlaySonidoPos(clic, centro, 0, nullptr, 1.0f);
    ASSERT_NE(h, 0u);
    // Only group 0's own channels are searched, so the flag stays false if the sound was started
    // in another group.
    bool enGrupo0 = false;
    for (int i = st.GetGrupo(0).primero; i <= st.GetGrupo(0).ultimo; ++i)
        enGrupo0 |= st.GetCanal(i).ocupado && st.GetCanal(i).peticion.handle == h;
    EXPECT_TRUE(enGrupo0);
}

TEST(ZonaEscenario, RecordsHoldBoundedNamesAndAnswerFreeOnce) {
    CZonaEscenario z;
    EXPECT_FALSE(z.Free());
    // The value is soiled first, so that the zero found after Init proves that Init clears it.
    z.valores[0] = 5;
    EXPECT_EQ(z.Init("campo"), 0);
    EXPECT_EQ(z.valores[0], 0);
    EXPECT_TRUE(z.Free());
    EXPECT_FALSE(z.Free());
    // Forty characters are cut to 31 plus the terminator, and the later name of exactly 31 is kept
    // whole: the limit must neither overflow nor drop a character that fits.
    const std::string largo(40, 'x');
    z.Init(largo.c_str());
    EXPECT_EQ(std::strlen(z.nombre), 31u);
    const std::string justo(31, 'y');
    z.Init(justo.c_str());
    EXPECT_STREQ(z.nombre, justo.c_str());
}

TEST_F(EntornoMundo, DescriptionKeysTakeTheirDefaultsClampsAndOverrides) {
    CGestorDescEscenarios g;
    // The first and third entries share a name and the first refers to the second before it has
    // been read, which tests name lookup and reading order in one list.
    const CNodoEtiqueta* lista = Doc(R"((
        [ .NOMBRE "A" .TIPO "2D" .ZOOM_BASE 3.0 .DESTINOBUCEO "b" .COLORVISTAALIADOCERCA ( 1 2 3 ) ]
        [ .NOMBRE "B" .TIPO "3D" .ZOOM_BASE 0.1 .ZSUPERFICIESOBRESECTOR 10 .NOCTURNO 1 ]
        [ .NOMBRE "A" .TIPO "2D" ] ))");
    const CNodoEtiqueta* especial =
        Doc(R"(( [ .NOMBRE "B" .NOCTURNO 0 .COLORVISTAALIADOCERCA ( 9 9 9 ) ] ))");
    ASSERT_EQ(g.Load(nullptr, lista, nullptr, CARPETA, 1, especial), 0);
    const CDescripcionEscenario* a = g.GetDescripcion(0);
    const CDescripcionEscenario* b = g.GetDescripcion(1);
    // The zoom is clamped at both ends: 3.0 comes down to 1.75 and 0.1 goes up to 0.5.
    EXPECT_FLOAT_EQ(a->GetZoomBase(), 1.75f);
    EXPECT_FLOAT_EQ(b->GetZoomBase(), 0.5f);
    EXPECT_EQ(a->GetDestinoBuceo(), 1) << "names resolve case-insensitively, all names exist before reading";
    // A destination whose key is absent is -1, meaning no scenario, because 0 is a valid index.
    EXPECT_EQ(a->GetDestinoSalidaBuceo(), -1);
    uint32_t color = 0;
    EXPECT_TRUE(a->GetColorVista(CDescripcionEscenario::ALIADO_CERCA, &color));
    // The three components are packed from the highest down beneath a full alpha byte: 1 2 3
    // becomes FF 01 02 03.
    EXPECT_EQ(color, 0xFF010203u);
    EXPECT_TRUE(b->GetColorVista(CDescripcionEscenario::ALIADO_CERCA, &color)) << "from the override entry";
    EXPECT_EQ(color, 0xFF090909u);
    EXPECT_FALSE(b->IsNocturno()) << "the override entry decides NOCTURNO";
    EXPECT_EQ(b->GetModoAgua(), 2);
    // B sets a surface height of 10, but without a sector the answer is still SIN_AGUA.
    EXPECT_EQ(b->GetZSuperficie(nullptr, 0, 0), CDescripcionEscenario::SIN_AGUA);
    EXPECT_EQ(a->GetCamaraDefecto(), 1);
    EXPECT_EQ(g.FindEscenario("a"), 0) << "the first of two equal names";
}

// The sprites' and effects' tone follows the descriptions: a night or sepia mission's load and a saved
// game's read set its ambient curve, freeing the descriptions takes it off, a normal mission sets none.
TEST_F(EntornoMundo, TheMissionsVisualModeSetsTheSpritesToneAtLoadAndAtASavedGamesRead) {
    const CNodoEtiqueta* lista = Doc(R"(( [ .NOMBRE "A" .TIPO "2D" ] ))");
    for (int32_t modo : {0, 1, 2}) {
        SCOPED_TRACE(modo);
        std::vector<uint8_t> guardado;
        {
            CGestorDescEscenarios g;
            ASSERT_EQ(g.Load(nullptr, lista, nullptr, CARPETA, modo, nullptr), 0);
            // Fatal on purpose, because the next check dereferences the curve when the mode is not
            // 0.
            ASSERT_EQ(GetTonoAmbiente() != nullptr, modo != 0);
            if (modo) {
                EXPECT_EQ(GetTonoAmbiente()->m_tipo, modo == 2 ? 1 : 0) << "sepia greys first";
            }
            // The save is made while the descriptions are still loaded. They are then freed and
            // the curve is checked to be gone, so the one found after the read can only come from
            // the read.
            CFlujoPrueba f;
            ASSERT_EQ(g.Serialize(1, &f), 0);
            guardado = f.Datos();
            g.Free();
            EXPECT_EQ(GetTonoAmbiente(), nullptr);
        }
        CGestorDescEscenarios leido;
        CFlujoPrueba lectura(guardado);
        ASSERT_EQ(leido.Serialize(0, &lectura), 0);
        EXPECT_EQ(GetTonoAmbiente() != nullptr, modo != 0);
        leido.Free();
        EXPECT_EQ(GetTonoAmbiente(), nullptr);
    }
}

TEST(ContadorNombres, NamesCountPerPrefixAndStayBounded) {
    CContadorNombres c;
    c.Init();
    // Room for 34 characters and the terminator, the bound that the hundred-letter prefix below
    // runs into.
    char n[35];
    ASSERT_TRUE(c.GetNombreUnico("RASTRO", n, sizeof(n)));
    EXPECT_STREQ(n, "RASTRO00000");
    ASSERT_TRUE(c.GetNombreUnico("RASTRO", n, sizeof(n)));
    EXPECT_STREQ(n, "RASTRO00001");
    ASSERT_TRUE(c.GetNombreUnico(std::string(100, 'p').c_str(), n, sizeof(n)));
    EXPECT_EQ(std::strlen(n), 34u);
}

// A mission with hundreds of soldiers names every one's weapon and every patrolman: the prefixes have no
// fixed bound, their counters travel with the saved game in their order, and a cut or hostile count fails
// the read and leaves no counter.
TEST(ContadorNombres, EveryOwnerGetsItsNamesAndTheyTravelWithTheSavedGame) {
    CContadorNombres c;
    c.Init();
    char n[35];
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(c.GetNombreUnico(("A_GUARDIA_" + std::to_string(i)).c_str(), n, sizeof(n))) << i;
    // The loop already took number 00000 for this prefix, so its second name ends in 00001. The
    // prefix's own 7 stands right before the counter, giving A_GUARDIA_7 followed by 00001.
    ASSERT_TRUE(c.GetNombreUnico("A_GUARDIA_7", n, sizeof(n)));
    EXPECT_STREQ(n, "A_GUARDIA_700001");
    CFlujoPrueba escrito;
    ASSERT_EQ(c.Serialize(1, &escrito), 0);
    CContadorNombres leido;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(leido.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    CFlujoPrueba reescrito;
    ASSERT_EQ(leido.Serialize(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    // This prefix was used once before saving. A counter lost in the save would start over at
    // 00000 instead of going on to 00001.
    ASSERT_TRUE(leido.GetNombreUnico("A_GUARDIA_299", n, sizeof(n)));
    EXPECT_STREQ(n, "A_GUARDIA_29900001");

    // The count (after the built byte) past any bound, and within it but past the record.
    std::vector<uint8_t> enorme = escrito.Datos(), largo = escrito.Datos();
    // The count is stored lowest byte first in bytes 1 to 4, so ff ff ff 7f is 2147483647, the
    // largest int32_t.
    enorme[1] = enorme[2] = enorme[3] = 0xff, enorme[4] = 0x7f;
    // 88 13 00 00 is 0x1388, or 5000: a moderate number, but far more than the 300 counters that
    // the record holds.
    largo[1] = 0x88, largo[2] = 0x13, largo[3] = largo[4] = 0;
    std::vector<std::vector<uint8_t>> malos{enorme, largo};
    for (size_t corte = 1; corte < escrito.Datos().size(); corte += 97)
        malos.emplace_back(escrito.Datos().begin(), escrito.Datos().begin() + long(corte));
    for (const std::vector<uint8_t>& malo : malos) {
        CContadorNombres h;
        h.Init();
        // The reader uses number 00000 before the bad read. Getting 00000 again afterwards shows
        // that the failed read dropped its old counters too, and that it can still give names.
        ASSERT_TRUE(h.GetNombreUnico("A_GUARDIA_7", n, sizeof(n)));
        CFlujoPrueba f(malo);
        EXPECT_NE(h.Serialize(0, &f), 0) << malo.size();
        ASSERT_TRUE(h.GetNombreUnico("A_GUARDIA_7", n, sizeof(n)));
        EXPECT_STREQ(n, "A_GUARDIA_700000") << malo.size();
    }
}

TEST_F(GestoresMundo, TrailsAndPerceptionGroupsTravelWithTheSavedGameAndEveryCutFails) {
    u1->SetMotor(new CMotor);
    CGestorRastros& r = *mundo.GetGestorRastros();
    ASSERT_TRUE(r.AddRastro(u1, 5, mundo.GetContadorNombres()));
    r.Update();
    // Added after the update, this trail is still pending when saved, while the first is active
    // and has spent one of its five steps. The save must therefore hold one of each, with 4 steps
    // left on the first.
    ASSERT_TRUE(r.AddRastro(u1, -1, mundo.GetContadorNombres()));
    CGruposPercepcion& grupos = *mundo.GetGruposPercepcion();
    CClavePercepcion clave;
    clave.tipo = 1;
    clave.tick = 3;
    clave.palabra = 9;
    clave.sector = sector;
    clave.bicho = u2;
    clave.detalle[5] = 77;
    int32_t g = -1, h = -1;
    ASSERT_TRUE(grupos.AddMiembro(u1, 1, clave, 1, &g, &h));
    ASSERT_TRUE(grupos.AddMiembro(u2, 0, clave, 1, &g, &h));
    // Slot 0 is emptied and the other member keeps slot 1, so the save carries a gap. After the
    // update that remaining member is the chosen one.
    grupos.RemoveMiembro(g, 0);
    grupos.Update();

    // EXPECT is used because the lambda returns the bytes, and a fatal assertion can only be used
    // in a function returning void.
    auto guarda = [](auto& gestor) {
        CFlujoPrueba f;
        EXPECT_EQ(gestor.Serialize(1, &f), 0);
        return f.Datos();
    };
    const std::vector<uint8_t> rastros = guarda(r), listas = guarda(grupos);
    CGestorRastros r2;
    CFlujoPrueba lr(rastros);
    ASSERT_EQ(r2.Serialize(0, &lr), 0);
    EXPECT_EQ(lr.Quedan(), 0u);
    EXPECT_EQ(guarda(r2), rastros);
    EXPECT_EQ(r2.GetNumActivos(), 1u);
    EXPECT_EQ(r2.GetNumPendientes(), 1u);
    ASSERT_NE(r2.FindRastro("RASTRO00000"), nullptr);
    EXPECT_EQ(r2.FindRastro("RASTRO00000")->bicho, u1);
    EXPECT_EQ(r2.FindRastro("RASTRO00000")->vida, 4);

    CGruposPercepcion g2;
    CFlujoPrueba lg(listas);
    ASSERT_EQ(g2.Serialize(0, &lg), 0);
    EXPECT_EQ(lg.Quedan(), 0u);
    EXPECT_EQ(guarda(g2), listas);
    CClavePercepcion leida;
    EXPECT_EQ(g2.GetEstado(g, 1, &leida), CGruposPercepcion::ELEGIDO);
    // Unit and sector are compared as pointers: the read must find the very objects of the running
    // world, not build copies.
    EXPECT_EQ(leida.bicho, u2);
    EXPECT_EQ(leida.sector, sector);
    EXPECT_EQ(leida.detalle[5], 77);
    EXPECT_EQ(g2.GetGrupo(g)->numMiembros, 1);

    // Each length from one byte to one short of the whole is tried on fresh managers, so a read
    // that stops early and still reports success is caught wherever the cut falls.
    for (const auto* datos : {&rastros, &listas})
        for (size_t n = 1; n < datos->size(); ++n) {
            CFlujoPrueba corto(std::vector<uint8_t>(datos->begin(), datos->begin() + std::ptrdiff_t(n)));
            CGestorRastros rc;
            CGruposPercepcion gc;
            EXPECT_NE(datos == &rastros ? rc.Serialize(0, &corto) : gc.Serialize(0, &corto), 0) << n;
        }
}

TEST_F(GestoresMundo, AUnitRidingInAVehicleHearsThroughIt) {
    CBicho pasajero;
    CBicho* tomado = nullptr;
    // The second argument reports which unit did the hearing: the passenger itself while it has no
    // parent, and the parent once it has one.
    EXPECT_FALSE(mundo.GetRuidoEscenarios()->HayRuido(&pasajero, &tomado));
    EXPECT_EQ(tomado, &pasajero);
    pasajero.SetPadre(u1);
    mundo.GetRuidoEscenarios()->HayRuido(&pasajero, &tomado);
    EXPECT_EQ(tomado, u1);
    // The passenger is a local of this test and is detached from the world's unit before it is
    // destroyed.
    pasajero.SetPadre(nullptr);
}
