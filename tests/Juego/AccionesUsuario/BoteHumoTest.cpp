// Smoke cans thrown on the demo's field: the slide and its slowing, the stop against the map's edge and
// the rest after it, the puffs' parameters and rhythm, the squares of smoke left behind, and the saved
// record that round-trips while every cut fails, in a whole game too. Also the viewpoint's record.
#include "EntornoManos.h"

#include "../../SemillaFuzz.h"
#include "../FlujoPrueba.h"
#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Comportamientos/Objetos/ComporBoteHumo.h"
#include "Juego/Comportamientos/Objetos/ComporMarcadorVista.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Efectos/CObjetoHumoBote.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mundo/BoteHumo.h"
#include "Juego/Mundo/MarcadorVista.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <vector>

namespace {

// Angles spread a full turn over 32 bits, so 0x80000000 is half a turn: the opposite of east,
// whose throw makes x grow.
constexpr uint32_t ESTE = 0, OESTE = 0x80000000u;

// Loads the demo mission and throws cans into its exterior scene. A test that loads the mission
// again must look up exterior again too.
class BotesHumo : public EntornoManos {
protected:
    void SetUp() override {
        EntornoManos::SetUp();
        ASSERT_TRUE(CargaVariante()) << Trazas();
        // The number comes from the loaded world, so this has to follow CargaVariante.
        exterior = GetMundo()->GetNumEscenario("EXTERIOR");
    }
    // Returns null where no sector lies under the point. Bote passes that null on, so the assert
    // on its result covers both failures.
    CBicho* Lanza(float x, float y, uint32_t angulo) {
        const float p[3] = {x, y, 0.0f};
        CSector* s = GetMundo()->GetSectorBajo(exterior, p);
        return s ? CreaBoteHumo(GetMundo(), p, s, angulo) : nullptr;
    }
    // The world ticks a new entity from its next tick on: ticks until the can takes its throw.
    void HastaLanzado(const CComporBoteHumo* c) {
        // Gives up after three ticks without failing, so the caller's next check on the state is
        // what reports a can that never left REPOSO.
        for (int i = 0; i < 3 && c->GetEstado() == CComporBoteHumo::REPOSO; ++i)
            Tick();
    }
    static CComporBoteHumo* Bote(CBicho* b) { return b ? dynamic_cast<CComporBoteHumo*>(b->GetComportamiento()) : nullptr; }
    // The newest can puffs in the world's special objects.
    std::vector<const CObjetoHumoBote*> Humos() const {
        // Keeps the order of the world's list, which lets a test find new puffs by the count it
        // took before. The pointers are borrowed from the world, so they are read before it ticks
        // again.
        std::vector<const CObjetoHumoBote*> v;
        for (const auto& o : GetMundo()->GetEfectos()->GetEspeciales())
            if (auto* h = dynamic_cast<const CObjetoHumoBote*>(o.get())) v.push_back(h);
        return v;
    }
    int32_t exterior = -1;
};

} // namespace

TEST_F(BotesHumo, AThrownCanSlidesSlowingAndLeavesSmokeBehind) {
    CBicho* b = Lanza(50, 150, ESTE);
    CComporBoteHumo* c = Bote(b);
    ASSERT_TRUE(c) << Trazas();
    EXPECT_EQ(b->GetTipoObjeto(), TPB_BOTEHUMO);
    // From a speed of 1 that keeps 0.975 each tick, 74 ticks leave about 0.154 and 75 leave about
    // 0.150, just under the limit.
    EXPECT_EQ(c->GetTicksDescenso(), 75) << "the speed falls below 0.15 in 75 ticks";
    EXPECT_FLOAT_EQ(c->GetPaso(), 300.0f / 75.0f);
    EXPECT_EQ(c->GetEstado(), CComporBoteHumo::REPOSO) << "thrown on its next tick";
    HastaLanzado(c);
    EXPECT_EQ(c->GetEstado(), CComporBoteHumo::LANZADO);
    EXPECT_EQ(b->m_bPintable, 1) << "shown once thrown";
    Tick();
    EXPECT_EQ(c->GetEstado(), CComporBoteHumo::VOLANDO);
    ASSERT_EQ(c->GetNumVolumenes(), 1) << "a square where it was thrown";
    // The huge first value lets the first step pass the slowing check; after that each step is
    // measured against the one before.
    float antes = c->GetPos()[0], paso = 1e9f;
    for (int i = 0; i < 20; ++i) {
        Tick();
        ASSERT_EQ(c->GetEstado(), CComporBoteHumo::VOLANDO) << "tick " << i << "\n" << Trazas();
        const float ahora = c->GetPos()[0] - antes;
        EXPECT_GT(ahora, 0.0f);
        EXPECT_LT(ahora, paso) << "it slows every tick";
        paso = ahora, antes = c->GetPos()[0];
    }
    // 0.975 to the 20th is about 0.603. The loop's 20 ticks account for the whole loss, so the
    // speed was still 1 when the loop began and the tick that entered VOLANDO took nothing off.
    EXPECT_NEAR(c->GetVelocidad()[0], std::pow(0.975f, 20.0f), 1e-4f) << "a 2.5 % loss each slide step";
    EXPECT_EQ(b->GetPosicion()[0], c->GetPos()[0]) << "the entity goes with it";
    // The newest square is the last one, and it is the one still growing: its length is the
    // distance from its own origin to the can.
    const CVolumenHumo& v = c->GetVolumen(c->GetNumVolumenes() - 1);
    EXPECT_NEAR(v.largo, c->GetPos()[0] - v.volumen.posicion.x, 0.01f) << "the square stretches along the slide";
    EXPECT_TRUE(v.volumen.flags & (1u << 1)) << "smoke hides what lies behind";
    // The world's list holds the addresses of volumes that live inside the can's behaviour, so
    // they must leave the list before the behaviour goes. The cast is there because the getter
    // returns them const.
    const CLista<CObjetoVolumen*>& lista = GetMundo()->GetObjetosVolumen();
    for (int32_t i = 0; i < c->GetNumVolumenes(); ++i)
        EXPECT_TRUE(lista.FindNodo(const_cast<CObjetoVolumen*>(&c->GetVolumen(i).volumen))) << "square " << i;
    // The list must end up empty, not just shorter, which holds because nothing else in this
    // mission adds volumes. The puff counter is read after the Reset, so it has to survive it.
    b->GetComportamiento()->Reset();
    EXPECT_EQ(lista.GetNumElementos(), 0u) << "the squares leave the world with the can's";
    EXPECT_GT(c->GetBocanadas(), 0);
    EXPECT_EQ(c->GetBocanadas() % 2, 0) << "puffs come in pairs";
}

TEST_F(BotesHumo, AgainstTheMapsEdgeItStopsAtOnceSmokesInPlaceThenRestsAndGoes) {
    const CEscenario* e = GetMundo()->GetEscenario(exterior);
    // Two units from the west edge is less than the 4 that GetPaso gives for this throw, so the
    // can has no room for its first step.
    CBicho* b = Lanza(e->minX + 2.0f, 50, OESTE);
    CComporBoteHumo* c = Bote(b);
    ASSERT_TRUE(c) << Trazas();
    HastaLanzado(c);
    // One tick takes it from LANZADO to VOLANDO, the second tries the first slide step and meets
    // the edge.
    Tick(2);
    ASSERT_EQ(c->GetEstado(), CComporBoteHumo::PARADO) << "the first slide step is blocked";
    // Stopped, a pair of puffs every 12 ticks.
    std::vector<int> pares;
    // Puffs made before the stop are left out: only changes from this count on are timed, and each
    // must add exactly two.
    int32_t n = c->GetBocanadas();
    for (int t = 1; t <= 70; ++t) {
        Tick();
        if (c->GetBocanadas() != n) pares.push_back(t);
        EXPECT_EQ(c->GetBocanadas() - n, c->GetBocanadas() != n ? 2 : 0);
        n = c->GetBocanadas();
        // The can must still be PARADO after tick 69 and at rest after tick 70, so the change is
        // pinned to one tick.
        if (t < 70) {
            ASSERT_EQ(c->GetEstado(), CComporBoteHumo::PARADO) << t;
        }
    }
    // 70 ticks hold at least five pairs 12 apart. Only the gaps between pairs are checked, since
    // the wait before the first depends on where the rhythm stood at the stop.
    ASSERT_GE(pares.size(), 5u);
    for (size_t i = 1; i < pares.size(); ++i)
        EXPECT_EQ(pares[i] - pares[i - 1], 12);
    EXPECT_EQ(c->GetEstado(), CComporBoteHumo::REPOSO) << "past 70 ticks it rests";
    // At rest it keeps counting; past the duration it leaves the world.
    const std::string nombre = b->GetNombre();
    // The phase counts towards the duration, so the difference is what is left, with two ticks to
    // spare. The can may be destroyed in them, so it is looked up by a copy of its name and b and
    // c are not touched again.
    Tick(c->GetDuracion() - c->GetFase() + 2);
    EXPECT_EQ(GetMundo()->FindBicho(nombre.c_str()), nullptr) << Trazas();
}

TEST_F(BotesHumo, ThePuffsTakeTheirShareOfTheSmokesDuration) {
    CBicho* b = Lanza(50, 150, ESTE);
    CComporBoteHumo* c = Bote(b);
    ASSERT_TRUE(c);
    ASSERT_EQ(c->GetDuracion(), 250);
    // Puffs already in the world are counted first, so that the can's own pair starts at this
    // index.
    const size_t antes = Humos().size();
    for (int i = 0; i < 30 && Humos().size() < antes + 2; ++i)
        Tick();
    const std::vector<const CObjetoHumoBote*> h = Humos();
    ASSERT_GE(h.size(), antes + 2) << Trazas();
    // The light puff of a pair is added before the dark one, so the order in the list tells them
    // apart.
    const CObjetoHumoBote* claro = h[antes];
    const CObjetoHumoBote* oscuro = h[antes + 1];
    // Sliding: kind 7, so pools of 5 and 8.
    EXPECT_EQ(claro->tamPool, 5);
    EXPECT_EQ(oscuro->tamPool, 8);
    EXPECT_EQ(claro->vidaParticula, 100);
    EXPECT_EQ(oscuro->vidaParticula, 100);
    // Both counters have run down by the same number of ticks when they are read, so their
    // difference is exact while the light one's own value can only be bounded by 200.
    EXPECT_EQ(claro->cuentaAtras - oscuro->cuentaAtras, 5) << "200 and 195 ticks of emission";
    EXPECT_LE(claro->cuentaAtras, 200);
    EXPECT_EQ(claro->sustractivo, 0);
    EXPECT_EQ(oscuro->sustractivo, 1);
    EXPECT_EQ(oscuro->capa, 1);
    EXPECT_FLOAT_EQ(claro->pos[2] - oscuro->pos[2], 2.0f);
}

TEST_F(BotesHumo, OnlyTheThrowMessageMovesIt) {
    CBicho* b = Lanza(50, 150, ESTE);
    CComporBoteHumo* c = Bote(b);
    ASSERT_TRUE(c);
    Tick(5);
    const float x = c->GetPos()[0];
    CComporBoteHumo::CLanzamiento otra;
    otra.angulo = OESTE;
    // The first message carries a full throw to the west under another number; the second has the
    // right number but no throw data. If either were taken, the can would not go on east.
    b->RecibeMensaje(251, &otra);
    b->RecibeMensaje(CComporBoteHumo::MSG_LANZA, nullptr);
    Tick();
    EXPECT_GT(c->GetPos()[0], x) << "it slides on east";
}

TEST_F(BotesHumo, TheSavedRecordRoundTripsEveryCutFailsAndABadOneIsRefused) {
    CBicho* b = Lanza(50, 150, ESTE);
    CComporBoteHumo* c = Bote(b);
    ASSERT_TRUE(c);
    // Eight ticks in, the can is sliding and has left smoke, so the record holds squares as well
    // as the plain fields.
    Tick(8);
    CFlujoPrueba escrito;
    ASSERT_EQ(c->Serialize(1, &escrito), 0);
    const std::vector<uint8_t>& datos = escrito.Datos();
    {
        CComporBoteHumo leida;
        CFlujoPrueba lectura(datos);
        ASSERT_EQ(leida.Serialize(0, &lectura), 0);
        EXPECT_EQ(lectura.Quedan(), 0u);
        EXPECT_EQ(leida.GetNumVolumenes(), c->GetNumVolumenes());
        EXPECT_EQ(leida.GetVolumen(0).largo, c->GetVolumen(0).largo);
        CFlujoPrueba reescrito;
        ASSERT_EQ(leida.Serialize(1, &reescrito), 0);
        // Writing the copy out again and comparing bytes also covers the saved fields that have no
        // check of their own.
        EXPECT_EQ(reescrito.Datos(), datos);
        // The copy was read with a reference to the same entity that c serves, so it lets go of it
        // before it is destroyed.
        leida.ResetBicho();
    }
    for (size_t n = 0; n < datos.size(); ++n) {
        CComporBoteHumo corta;
        CFlujoPrueba lectura(std::vector<uint8_t>(datos.begin(), datos.begin() + long(n)));
        EXPECT_NE(corta.Serialize(0, &lectura), 0) << "cut at " << n;
        // A failed read must leave nothing half built: neither the loaded mark nor squares from
        // the part that was read.
        EXPECT_FALSE(corta.IsCargado());
        EXPECT_EQ(corta.GetNumVolumenes(), 0);
    }
    // The state word follows the loaded byte, the can's name and the picture byte.
    CFlujoPrueba cabecera;
    uint8_t cargado = 1;
    CBicho* yo = b;
    // Writes the same leading fields to a stream of their own just to measure them, because the
    // length of the reference depends on the can's name.
    ASSERT_EQ(SerializeU8(1, &cargado, &cabecera), 0);
    ASSERT_EQ(SerializeRefBicho(1, &yo, &cabecera), 0);
    for (const uint8_t estado : {0, 6}) {
        std::vector<uint8_t> mala = datos;
        // Skips the measured fields and the one picture byte. The rest of the record stays good,
        // so only the state can be the cause of the refusal.
        mala[cabecera.Datos().size() + 1] = estado;
        CComporBoteHumo rechazada;
        CFlujoPrueba lectura(mala);
        EXPECT_NE(rechazada.Serialize(0, &lectura), 0) << int(estado);
    }
    CompruebaSemillaFuzz("fuzz_objetos_mapa", "bote_humo_grabado", {13, 7}, datos);
}

TEST_F(BotesHumo, AGameSavedWhileACanSlidesReloadsAlike) {
    // The factory must be set before the load, because a saved game carries the interface parts
    // too. SetUp loaded the mission without it, hence the second load.
    mision.SetFabrica(GetFabricaPartesInterfaz());
    ASSERT_TRUE(CargaVariante()) << Trazas();
    exterior = GetMundo()->GetNumEscenario("EXTERIOR");
    CBicho* b = Lanza(50, 150, ESTE);
    ASSERT_TRUE(b);
    // The reload replaces the entities, so b is not used after it and the can is found again by
    // its name.
    const std::string nombre = b->GetNombre();
    Tick(6);
    CompruebaRecargaIgual();
    CComporBoteHumo* c = Bote(Bicho(nombre.c_str()));
    ASSERT_TRUE(c) << "the can outlives the reload";
    // The check plays on for 200 ticks after the 6 above. That is about 206 of the can's 250, long
    // enough to stop and too short to leave the world.
    EXPECT_EQ(c->GetEstado(), CComporBoteHumo::REPOSO) << "it has long stopped and rests";
}

TEST_F(BotesHumo, TheViewpointsRecordRoundTripsAndEveryCutFails) {
    const float p[3] = {360, 120, 0};
    CBicho* b = CreaMarcadorVista(GetMundo(), p, GetMundo()->GetSectorBajo(exterior, p));
    ASSERT_TRUE(b);
    // Gives the viewpoint a visitor before saving, so the record holds a real reference, which the
    // read must resolve to the same soldier.
    b->RecibeMensaje(ComporMarcadorVista::MSG_ANUNCIA_VISITA, soldado);
    auto* m = dynamic_cast<ComporMarcadorVista*>(b->GetComportamiento());
    CFlujoPrueba escrito;
    ASSERT_EQ(m->Serialize(1, &escrito), 0);
    const std::vector<uint8_t>& datos = escrito.Datos();
    {
        ComporMarcadorVista leida;
        CFlujoPrueba lectura(datos);
        ASSERT_EQ(leida.Serialize(0, &lectura), 0);
        EXPECT_EQ(lectura.Quedan(), 0u);
        EXPECT_EQ(leida.GetVisitante(), soldado);
        CFlujoPrueba reescrito;
        ASSERT_EQ(leida.Serialize(1, &reescrito), 0);
        EXPECT_EQ(reescrito.Datos(), datos);
        leida.ResetBicho();
    }
    for (size_t n = 0; n < datos.size(); ++n) {
        ComporMarcadorVista corta;
        CFlujoPrueba l(std::vector<uint8_t>(datos.begin(), datos.begin() + long(n)));
        EXPECT_NE(corta.Serialize(0, &l), 0) << "cut at " << n;
    }
}
