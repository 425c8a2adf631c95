// Sprite emitters and emitter systems: the kind names, a pool's cooldown, floor bounce and frames, how a
// particle fades and grows, the system saved with its live particles, and the chimney's smoke column from
// the mission's effect list.
#include "../FlujoPrueba.h"
#include "../Geometria/NodoPrueba.h"
#include "../Mundo/EntornoMundo.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Efectos/CObjetoChimenea.h"
#include "Juego/Efectos/CSistemaEmisores.h"
#include "Juego/Efectos/ObjetosEfectoLista.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Objetos/Animados/AnimadosMundo.h"
#include "tools/EscenarioSintetico.h"
#include "tests/SemillaFuzz.h"
#include "utils/LittleEndian.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <utility>

namespace {

// The void pointer must be the CEscenarioGrafico that SetUp registers, since the cast back is
// unchecked. Any index but 0 gets null, so only objects placed in scenario 0 find something to be
// drawn in.
CEscenarioGrafico* EscenarioDePrueba(int32_t escenario, void* usuario) {
    return escenario == 0 ? static_cast<CEscenarioGrafico*>(usuario) : nullptr;
}

// A pool of one record without pictures: every particle shows frame 1 for ever (it loops).
ParametrosSprites Parametros(int32_t tam, int32_t enfriamiento) {
    ParametrosSprites p;
    p.tamPool = tam;
    // One particle per emission lets the cooldown test read the count of live particles as the
    // count of emissions.
    p.porEmision = 1;
    p.enfriamiento = enfriamiento;
    p.vida = 100;
    p.bucle = 1;
    // A damping of 1 leaves the speed as it was, which is why the bounce test can expect -3 to be
    // still exactly -3 after a tick.
    for (float& a : p.amortiguacion)
        a = 1.0f;
    return p;
}

// The demo's emitter libraries through the picture cache, and a synthetic scene as scenario 0.
class EmisoresSprites : public EntornoMundo {
protected:
    // The factory is initialised before the global points to it, and the scene exists before its
    // scenario is registered. A failed ASSERT here skips the test body but TearDown still runs, so
    // TearDown has to cope with a half-built fixture.
    void SetUp() override {
        EntornoMundo::SetUp();
        CSuperficieDibujo::SetAceleracion2D(false);
        factoria.Init();
        g_pFactoriaGRL = &factoria;
        ASSERT_EQ(escena.Crea(), 0);
        SetFuncionEscenarioGrafico(EscenarioDePrueba, &escena.escenario);
    }
    // Goes back through SetUp in reverse. The lookup function and the global pointer are cleared
    // first, because both lead to members of this fixture and would otherwise dangle into the next
    // test. The acceleration flag is static, so it is put back too.
    void TearDown() override {
        SetFuncionEscenarioGrafico(nullptr, nullptr);
        g_pFactoriaGRL = nullptr;
        factoria.Free();
        CSuperficieDibujo::SetAceleracion2D(true);
        EntornoMundo::TearDown();
    }
    // Serialize takes 1 to write and 0 to read. The written bytes serve as the system's whole
    // comparable state: two systems are taken as equal when these match. EXPECT is used because
    // ASSERT cannot return from a function that gives a value.
    static std::vector<uint8_t> Bytes(CSistemaEmisores& s) {
        CFlujoPrueba f;
        EXPECT_EQ(s.Serialize(1, &f), 0);
        return f.Datos();
    }

    CFactoriaGRL factoria;
    CEscenaSintetica escena;
};

// Resolves the .ESC names of the mission texts below. EXTERIOR gives 0, the one index for which
// EscenarioDePrueba has a scenario; the comparison is case-sensitive and any other name gives -1.
class MundoDePrueba : public CServiciosMundo {
public:
    int32_t GetNumEscenario(const char* nombre) override {
        return std::strcmp(nombre, "EXTERIOR") == 0 ? 0 : -1;
    }
};

} // namespace

TEST(TiposEmisorSprites, NamesGiveTheirKindAndAnyOtherTextTheTrainSmoke) {
    // Case does not matter, but spelling does: kind 1 answers to the text with a double i, while
    // CASQUILLOS falls to 0 just as the empty and the null name do.
    const struct {
        const char* nombre;
        int32_t tipo;
    } casos[] = {{"HUMO_TREN", 0},
                 {"casquiillos", 1},
                 {"Humo_Tubo_Escape", 2},
                 {"HUMO_ESTROPEADO", 3},
                 {"BURBUJILLAS", 4},
                 {"CASQUILLOS", 0},
                 {"", 0},
                 {nullptr, 0}};
    for (const auto& c : casos)
        EXPECT_EQ(GetTipoEmisorPorNombre(c.nombre), c.tipo) << (c.nombre ? c.nombre : "null");
}

TEST(PoolSprites, ACooldownOfFourEmitsAtTheFirstTickThenEveryFourth) {
    ParametrosSprites p = Parametros(30, 4);
    CPoolSprites pool;
    pool.SetParametros(&p, "PRUEBA");
    pool.activo = 1;
    // Emissions fall on ticks 1, 5 and 9. With a life of 100 and 30 slots nothing dies or is
    // turned away in nine ticks, so the count only steps up.
    const int32_t vivas[] = {1, 1, 1, 1, 2, 2, 2, 2, 3};
    for (int32_t n : vivas) {
        pool.Update();
        EXPECT_EQ(pool.CuentaVivas(), n);
    }
}

TEST(PoolSprites, AParticleBouncesOnTheFloorOnlyWhenItMayAndAFloorIsSet) {
    // A floor of -1 means none. SIN_SUELO wins over REBOTA when both bits are set, as the third
    // case shows.
    const struct {
        const char* caso;
        float suelo;
        int32_t comportamiento;
        bool rebota;
    } casos[] = {{"bounces", 0.0f, ParametrosSprites::REBOTA, true},
                 {"no floor", -1.0f, ParametrosSprites::REBOTA, false},
                 {"ignores the floor", 0.0f, ParametrosSprites::REBOTA | ParametrosSprites::SIN_SUELO, false},
                 {"does not bounce", 0.0f, 0, false}};
    for (const auto& c : casos) {
        ParametrosSprites p = Parametros(1, 1);
        // One tick takes the height from 2 to 2 - 3 = -1, below the floor at 0, so a single Update
        // is enough to tell a bounce from a free fall.
        p.origen[2] = 2.0f;
        p.velocidad[0] = p.velocidad[1] = 1.0f;
        p.velocidad[2] = -3.0f;
        p.comportamiento = c.comportamiento;
        CPoolSprites pool;
        pool.SetParametros(&p, "REBOTE");
        pool.SetSuelo(c.suelo, 0.5f);
        pool.activo = 1;
        pool.Update();
        // The pool has one slot, so its particle is at index 0.
        const ParticulaSprite& q = pool.GetParticulas()[0];
        if (!c.rebota) {
            EXPECT_FLOAT_EQ(q.pos[2], -1.0f) << c.caso;
            EXPECT_FLOAT_EQ(q.vel[2], -3.0f) << c.caso;
            continue;
        }
        // A bounce puts the particle back on the floor and turns its fall round, scaled by the 0.5
        // given to SetSuelo: -3 becomes 1.5.
        EXPECT_FLOAT_EQ(q.pos[2], 0.0f);
        EXPECT_FLOAT_EQ(q.vel[2], 1.5f);
        // Sideways the speed of 1 is halved to 0.5 and then gets a random push between -0.75 and
        // 0.25, so only the range can be checked.
        for (int k = 0; k < 2; ++k) {
            EXPECT_GE(q.vel[k] - 0.5f, -0.75f);
            EXPECT_LE(q.vel[k] - 0.5f, 0.25f);
        }
    }
}

TEST(PoolSprites, FadingParticlesShowTheirAgeAndLifeLeftAndGrowToOneAndAHalf) {
    // With aspect 16 the alpha is the smaller of 16 times the age and 4 times the life left,
    // capped at 255: at 63 left of 100 the age is 37, and min(592, 252) gives 252. The life of 30
    // skips the fade in, so a newborn already shows 4 x 30 = 120. Scale is 0.4 plus age / 70, held
    // at 1.5 from age 77 on. Aspect 128 grows without fading, and a life of 0 gives full alpha at
    // scale 1.
    const struct {
        int32_t aspecto, vida, restante, alfa;
        float escala;
    } casos[] = {
        {16, 30, 30, 120, 0.4f},
        {16, 100, 100, 0, 0.4f},
        {16, 100, 99, 16, 0.4f + 1.0f / 70.0f},
        {16, 100, 98, 32, 0.4f + 2.0f / 70.0f},
        {16, 100, 84, 255, 0.4f + 16.0f / 70.0f},
        {16, 100, 63, 252, 0.4f + 37.0f / 70.0f},
        {16, 100, 0, 0, 1.5f},
        {16, 200, 120, 255, 1.5f},
        {128, 100, 90, 255, 0.4f + 10.0f / 70.0f},
        {16, 0, 0, 255, 1.0f},
    };
    for (const auto& c : casos) {
        ParametrosSprites p;
        p.aspecto = c.aspecto;
        p.vida = c.vida;
        ParticulaSprite q;
        q.vidaRestante = c.restante;
        // Neither starting value is expected by any case, so an output that GetAspecto left
        // unwritten would show up.
        int32_t alfa = -1;
        float escala = 0.0f;
        CPoolSprites::GetAspecto(p, q, &alfa, &escala);
        EXPECT_EQ(alfa, c.alfa) << c.aspecto << " " << c.vida << " " << c.restante;
        EXPECT_FLOAT_EQ(escala, c.escala) << c.aspecto << " " << c.vida << " " << c.restante;
    }
}

TEST_F(EmisoresSprites, CasingsLoopTheirPicturesAndExhaustPuffsDieAtTheLast) {
    const float o[3] = {}, d[3] = {0.0f, 0.0f, 1.0f};
    for (int32_t tipo : {EMISOR_CASQUILLOS, EMISOR_HUMO_TUBO_ESCAPE}) {
        CEmisorSprites e;
        ASSERT_EQ(e.Init(tipo, 4, o, d, "FRAMES"), 0) << tipo;
        ASSERT_EQ(e.GetLibreria()->GetNumImagenes(), 3u);
        // A life far beyond the 60 ticks of the loop makes sure that a particle which vanishes did
        // so because its pictures ran out, not its life.
        e.SetVida(1000);
        e.StartEmision();
        e.Update();
        // Emission stops after one tick so that no newborn takes over slot 0, whose frame is
        // followed below.
        e.StopEmision();
        bool volvioAlPrimero = false;
        int32_t ticks = 1, ultimo = 0;
        // The tick limit is what ends the loop for casings, which go round their pictures and are
        // still alive at the end.
        while (e.CuentaVivas() > 0 && ticks < 60) {
            e.Update();
            const int32_t frame = e.GetPool().GetParticulas()[0].frame;
            // Going straight from picture 3 to picture 1 is the sign of a loop; the starting value
            // of 0 cannot trigger it.
            volvioAlPrimero |= ultimo == 3 && frame == 1;
            ultimo = frame;
            ++ticks;
        }
        if (tipo == EMISOR_CASQUILLOS) {
            EXPECT_TRUE(volvioAlPrimero);
            EXPECT_GT(e.CuentaVivas(), 0);
        } else {
            // 0.12 a tick: past picture 3 after 26 ticks, long before its life of 1000.
            EXPECT_EQ(e.CuentaVivas(), 0);
            EXPECT_LT(ticks, 30);
            EXPECT_TRUE(e.IsTerminado());
        }
    }
    CEmisorSprites e;
    // The count of kinds is the first number past the last valid kind. Both bad calls are refused
    // with 1.
    EXPECT_EQ(e.Init(NUM_TIPOS_EMISOR_SPRITES, 4, o, d, "X"), 1);
    EXPECT_EQ(e.Init(EMISOR_CASQUILLOS, 0, o, d, "X"), 1);
}

TEST_F(EmisoresSprites, ASystemSavedWithThreeRunningEmittersComesBackDrawnAndStepsAlike) {
    const float p[3] = {20.0f, -40.0f, 0.0f}, arriba[3] = {0.0f, 0.0f, 2.0f};
    CSistemaEmisores a;
    ASSERT_EQ(a.Init(0, p, 0, 3, 30.0f, 60.0f, 0), 0);
    a.SetSuelo(0.0f, 0.5f);
    // Emitter i gets kind i, a life of 80 and a start at tick 2i, that is 0, 2 and 4, with -1 for
    // no end. The 20 ticks that follow are enough for all three to be created and to have live
    // particles when the system is saved.
    for (uint32_t i = 0; i < 3; ++i)
        a.SetEmisor(i, int32_t(i), 80, p, arriba, int32_t(i) * 2, -1);
    for (int t = 0; t < 20; ++t)
        a.Update();
    for (uint32_t i = 0; i < 3; ++i) {
        ASSERT_NE(a.GetEmisor(i)->emisor, nullptr) << i;
        EXPECT_GT(a.GetEmisor(i)->emisor->CuentaVivas(), 0) << i;
    }
    const std::vector<uint8_t> guardado = Bytes(a);
    CSistemaEmisores b;
    CFlujoPrueba lectura(guardado);
    ASSERT_EQ(b.Serialize(0, &lectura), 0);
    // Nothing left over means the reader takes exactly what the writer put out; writing it again
    // then shows that no field was lost on the way.
    EXPECT_EQ(lectura.Quedan(), 0u);
    EXPECT_EQ(Bytes(b), guardado);
    ASSERT_NE(b.GetDibujable(), nullptr);
    for (uint32_t i = 0; i < 3; ++i) {
        auto* grafico = b.GetDibujable()->GetElemento(i);
        ASSERT_NE(grafico, nullptr) << i;
        // The system read back must draw through elements of its own, not through those of the
        // system it was saved from.
        EXPECT_NE(grafico, a.GetDibujable()->GetElemento(i));
    }
    // Running both on for 40 ticks catches state that matters later but was not restored, such as
    // a generator's position, which equal bytes right after the read would not prove.
    for (int t = 0; t < 40; ++t) {
        a.Update();
        b.Update();
    }
    EXPECT_EQ(Bytes(a), Bytes(b));
    // A place too far for a whole number still reads (its emitters' generators are named by the nearest
    // one); the place is bytes 24 to 35.
    {
        std::vector<uint8_t> lejos = guardado;
        const float x = 1.0e25f;
        std::memcpy(&lejos[24], &x, sizeof x);
        CSistemaEmisores c;
        CFlujoPrueba f(lejos);
        ASSERT_EQ(c.Serialize(0, &f), 0);
        // The place must come back exactly, not clamped or rounded to something that fits an
        // integer.
        EXPECT_EQ(c.pos[0], x);
    }
    // Every cut of the record fails, and a system read once is not read over.
    for (size_t n = 0; n < guardado.size(); n += 13) {
        CSistemaEmisores c;
        CFlujoPrueba corto(std::vector<uint8_t>(guardado.begin(), guardado.begin() + std::ptrdiff_t(n)));
        EXPECT_NE(c.Serialize(0, &corto), 0) << n;
    }
    // This record is whole and was read without error above, so the refusal can only come from b
    // having been loaded already.
    CFlujoPrueba otra(guardado);
    EXPECT_NE(b.Serialize(0, &otra), 0);
    // Ticks a system never counts: its own (bytes 12 to 15), the first emitter's start and end (68, 72);
    // a life (76) and a place (80) its sprites could not take.
    const std::pair<size_t, int32_t> ticks[] = {{12, INT32_MIN}, {68, INT32_MIN}, {68, -1},
                                                {72, INT32_MAX}, {72, -2},        {76, INT32_MAX},
                                                {80, 0x7149F2CA}};
    for (const auto& [pos, valor] : ticks) {
        // Each case patches a fresh copy, so just one field is wrong at a time. Store32 writes
        // little-endian whatever the host, and the cast to unsigned keeps the bits of negative
        // values.
        std::vector<uint8_t> d = guardado;
        le::Store32(&d[pos], uint32_t(valor));
        CSistemaEmisores c;
        CFlujoPrueba f(d);
        EXPECT_NE(c.Serialize(0, &f), 0) << pos << " " << valor;
        if (pos == 68 && valor == INT32_MIN) CompruebaSemillaFuzz("fuzz_emisores", "emisores_inicio_minimo", {0}, d);
        if (pos == 80) CompruebaSemillaFuzz("fuzz_emisores", "emisores_lugar_lejano", {0}, d);
    }
    // The emitter's own record: a life past what the fading age takes (its 4 bytes before the last 53).
    CFlujoPrueba emisor;
    ASSERT_EQ(a.GetEmisor(0)->emisor->Serialize(1, &emisor), 0);
    // The life of 80 is the control: it shows that the patched record still reads, so that the
    // refusal of INT32_MAX is due to the value.
    for (int32_t vida : {80, INT32_MAX}) {
        std::vector<uint8_t> d = emisor.Datos();
        le::Store32(&d[d.size() - 57], uint32_t(vida));
        CEmisorSprites c;
        // The reader is given its kind before the read; 0 matches the kind of the emitter written
        // above.
        c.SetTipoLectura(0, "RELEIDO");
        CFlujoPrueba f(d);
        EXPECT_EQ(c.Serialize(0, &f) == 0, vida == 80) << vida;
    }
}

TEST_F(EmisoresSprites, TheWorldListMakesItsChimneysDropsUnknownKindsAndTheSmokeRisesAndSaves) {
    // Four entries, of which the third is a kind the list cannot make. Only the first chimney has
    // an angle, so that its smoke point can show whether the angle moves it.
    const CNodoEtiqueta* mision =
        Doc("[ .CHUMINADAS ( ( CHIMENEA [ .POS ( 10 20 30 ) .ESC EXTERIOR .ANGULO 90 ] )"
            "  ( CHIMENEA [ .POS ( -60 -20 0 ) .ESC EXTERIOR ] ) ( HUMO [ .POS ( 0 0 0 ) ] )"
            "  ( CHIMENEA [ .POS ( 0 0 0 ) .ESC EXTERIOR ] ) ) ]");
    ASSERT_NE(mision, nullptr);
    const CNodoEtiqueta* lista = mision->GetHijo("CHUMINADAS");
    MundoDePrueba mundo;
    CEfectosMundo efectos;
    // One reader: the effects make the chimneys; the explosion's smoke, which only explosions make, is
    // dropped.
    EXPECT_EQ(LoadChuminadasMundo(efectos, lista, &mundo), 1);
    // The trace counts entries from 0, so the third one is object 2.
    EXPECT_TRUE(TrazaContiene("CHUMINADAS: el objeto 2 es de tipo \"HUMO\", que el mapa no puede crear"));
    ASSERT_EQ(efectos.GetNumEspeciales(), 3);
    // The cast is unchecked and relies on the effects keeping the order of the list: the first
    // special object is the chimney at (10, 20, 30).
    auto* chimenea = static_cast<CObjetoChimenea*>(efectos.GetEspeciales()[0].get());
    EXPECT_EQ(chimenea->escenario, 0);
    float humo[3];
    chimenea->GetPuntoHumo(humo);
    // The offset is vertical: the angle turns only the outline.
    EXPECT_NEAR(humo[0], 10.0f, 1e-4f);
    EXPECT_NEAR(humo[1], 20.0f, 1e-4f);
    // The smoke leaves 15 above the chimney's own height of 30.
    EXPECT_FLOAT_EQ(humo[2], 45.0f);
    for (int t = 0; t < 30; ++t)
        efectos.UpdateAnims2D();
    ASSERT_EQ(efectos.GetNumEspeciales(), 3) << "chimneys never finish";
    CSistemaEmisores* sistema = chimenea->GetSistema();
    ASSERT_NE(sistema, nullptr);
    ASSERT_NE(sistema->GetEmisor(0)->emisor, nullptr);
    EXPECT_GE(sistema->GetEmisor(0)->emisor->CuentaVivas(), 7);
    EXPECT_EQ(sistema->GetContorno()->GetNumPuntos(), 4u);
    EXPECT_TRUE(TrazaContiene("Chimenea: humo en (10.0, 20.0, 45.0) escenario 0"));

    CFlujoPrueba escrito;
    ASSERT_EQ(efectos.SerializeEspeciales(1, &escrito), 0);
    // This side is filled from the saved bytes alone, without the mission list, so whatever the
    // smoke needs to go on must be in the record.
    CEfectosMundo leido;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(leido.SerializeEspeciales(0, &lectura), 0);
    CFlujoPrueba reescrito;
    ASSERT_EQ(leido.SerializeEspeciales(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    // Both worlds run on from the same saved moment; any difference in the emitters' random
    // sequence would show in the bytes after 50 ticks.
    for (int t = 0; t < 50; ++t) {
        efectos.UpdateAnims2D();
        leido.UpdateAnims2D();
    }
    CFlujoPrueba x, y;
    ASSERT_EQ(efectos.SerializeEspeciales(1, &x), 0);
    ASSERT_EQ(leido.SerializeEspeciales(1, &y), 0);
    EXPECT_EQ(x.Datos(), y.Datos());
}

// A game that draws its frames and one that never does are the same game: their chimneys' smoke saves
// the same bytes, whatever the frames projected of it.
TEST_F(EmisoresSprites, AChimneyDrawnAtEveryTickSavesTheSameSmokeAsOneNeverDrawn) {
    const CNodoEtiqueta* mision = Doc("[ .CHUMINADAS ( ( CHIMENEA [ .POS ( 10 20 30 ) .ESC EXTERIOR ] ) ) ]");
    ASSERT_NE(mision, nullptr);
    MundoDePrueba mundo;
    CBufferMemoria16 buffer;
    ASSERT_EQ(buffer.Create(kAnchoEscena, kAltoEscena), 0);
    CSuperficieDibujo superficie;
    // The surface is handed a pointer to the buffer, which is declared first and so outlives it.
    superficie.SetBuffer(&buffer);
    // One game at a time: both would share the scene, and its frames would project either.
    auto juega = [&](bool dibuja) {
        // The effects are local to the call, so the first game's chimney is gone before the second
        // game starts.
        CEfectosMundo efectos;
        EXPECT_EQ(LoadChuminadasMundo(efectos, mision->GetHijo("CHUMINADAS"), &mundo), 0);
        for (int t = 0; t < 40; ++t) {
            efectos.UpdateAnims2D();
            if (!dibuja) continue;
            // The frame is prepared before it is drawn, once per tick and after the update, so
            // each frame projects the smoke as that tick left it.
            escena.renderer->PrepararFrame(0);
            escena.renderer->Draw(&superficie, 1, nullptr);
        }
        auto* chimenea = static_cast<CObjetoChimenea*>(efectos.GetEspeciales()[0].get());
        // Keeps the comparison from passing on two chimneys that never smoked.
        EXPECT_GE(chimenea->GetSistema()->GetEmisor(0)->emisor->CuentaVivas(), 7);
        CFlujoPrueba f;
        EXPECT_EQ(efectos.SerializeEspeciales(1, &f), 0);
        return f.Datos();
    };
    // Declarators in one declaration are evaluated from left to right, so the drawn game has ended
    // before the other begins.
    const std::vector<uint8_t> dibujado = juega(true), sinDibujo = juega(false);
    ASSERT_EQ(dibujado.size(), sinDibujo.size());
    EXPECT_EQ(dibujado, sinDibujo);
}

TEST(PoolSprites, APoolReadBackStepsAlikeAndASavedParticleOffTheNumbersIsRefused) {
    // Four slots and a cooldown of 1: three ticks leave a slot free, so the tick after the read
    // still emits a particle and makes use of the restored generator.
    ParametrosSprites p = Parametros(4, 1);
    CPoolSprites a, b;
    a.SetParametros(&p, "GUARDADO");
    a.activo = 1;
    for (int t = 0; t < 3; ++t)
        a.Update();
    CFlujoPrueba escrito;
    ASSERT_EQ(a.Serialize(1, &escrito), 0);
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(b.Serialize(0, &lectura), 0);
    // The parameters are given again after the read, and the true keeps the state just read. The
    // name differs on purpose: had it started a new generator, the next tick would make b differ
    // from a.
    b.SetParametros(&p, "OTRA", true);
    a.Update();
    b.Update();
    CFlujoPrueba x, y;
    ASSERT_EQ(a.Serialize(1, &x), 0);
    ASSERT_EQ(b.Serialize(1, &y), 0);
    EXPECT_EQ(x.Datos(), y.Datos()) << "the generator travels with the pool";
    // The first particle's x after the 21-byte head, the presence word and its velocity.
    std::vector<uint8_t> malo = escrito.Datos();
    const uint8_t nan[4] = {0x00, 0x00, 0xC0, 0x7F};
    // 21 + 4 + 12 = 37, the same place x that the table below patches; the velocity before it
    // starts at 21 + 4 = 25.
    std::memcpy(malo.data() + 21 + 4 + 12, nan, 4);
    CPoolSprites c;
    CFlujoPrueba corrupto(malo);
    EXPECT_NE(c.Serialize(0, &corrupto), 0);
    // A particle whose place, speed or life left the screen rectangle and the fading age could not take
    // in whole numbers: its speed's x at 25, its place's x at 37, its life left at 57.
    const std::pair<size_t, uint32_t> fuera[] = {
        {25, 0x7149F2CA}, {37, 0x7149F2CA}, {37, 0xF149F2CA}, {57, 0x7FFFFFFF}};
    for (const auto& [pos, valor] : fuera) {
        std::vector<uint8_t> d = escrito.Datos();
        le::Store32(&d[pos], valor);
        CPoolSprites m;
        CFlujoPrueba f(d);
        EXPECT_NE(m.Serialize(0, &f), 0) << pos;
    }
}

// Gas, harpoon trail and flames named by the mission's list hold nothing and end at their first tick; the
// sticky model stays until it is told to fade. All four travel with the saved game, and every cut of
// their saved form, or a field out of range, is refused.
TEST_F(EmisoresSprites, ListOnlyEffectsEndOrStayAsTheirKindSaysAndSaveAlike) {
    const CNodoEtiqueta* mision = Doc("[ .CHUMINADAS ( ( HUMO_GAS [ ] ) ( ARPON [ ] ) ( FUEGO [ ] )"
                                      "  ( PEGABLE_Y_DESAPARECIBLE [ ] ) ) ]");
    ASSERT_NE(mision, nullptr);
    MundoDePrueba mundo;
    CEfectosMundo efectos;
    EXPECT_EQ(LoadChuminadasMundo(efectos, mision->GetHijo("CHUMINADAS"), &mundo), 0);
    ASSERT_EQ(efectos.GetNumEspeciales(), 4);
    // In the order of the mission text, which the effects are expected to keep.
    const int32_t tipos[] = {TOE_HUMO_GAS, TOE_ARPON, TOE_FUEGO, TOE_PEGABLE};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(efectos.GetEspeciales()[size_t(i)]->GetTipo(), tipos[i]);

    CFlujoPrueba escrito;
    ASSERT_EQ(efectos.SerializeEspeciales(1, &escrito), 0);
    // Kept as the effects' fuzz seed of these kinds (its record 2, the world's special objects).
    CompruebaSemillaFuzz("fuzz_emisores", "efectos_lista", {2}, escrito.Datos());
    CEfectosMundo leido;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(leido.SerializeEspeciales(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    CFlujoPrueba reescrito;
    ASSERT_EQ(leido.SerializeEspeciales(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    // Every length short of the whole is tried here, one byte at a time.
    for (size_t n = 0; n < escrito.Datos().size(); ++n) {
        CEfectosMundo h;
        CFlujoPrueba f(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        EXPECT_NE(h.SerializeEspeciales(0, &f), 0) << n;
    }

    // The original and the copy read back must behave alike: the first tick removes the three
    // empty effects from each and leaves the sticky model.
    for (CEfectosMundo* e : {&efectos, &leido}) {
        e->UpdateAnims2D();
        ASSERT_EQ(e->GetNumEspeciales(), 1);
        EXPECT_EQ(e->GetEspeciales()[0]->GetTipo(), TOE_PEGABLE);
    }
    for (int t = 0; t < 200; ++t)
        efectos.UpdateAnims2D();
    ASSERT_EQ(efectos.GetNumEspeciales(), 1) << "a sticky model that never fades stays";
    // A fade of 3 lasts through two more ticks and removes the object on the third.
    static_cast<CObjetoPegable&>(*efectos.GetEspeciales()[0]).Desaparece(3);
    for (int t = 0; t < 2; ++t)
        efectos.UpdateAnims2D();
    EXPECT_EQ(efectos.GetNumEspeciales(), 1);
    efectos.UpdateAnims2D();
    EXPECT_EQ(efectos.GetNumEspeciales(), 0) << "gone on the tick its fade runs out";

    // Each object starts out valid from Init and has one field spoilt. Writing does not check it,
    // so the bad value reaches the record and it is the read that must refuse it.
    CObjetoHumoGas gas;
    gas.Init();
    gas.tamPool = -5;
    CObjetoFuego fuego;
    fuego.Init();
    fuego.pos[1] = std::nanf("");
    // The list type is spelt out because the two pointers have different types, from which no
    // common element type would be deduced.
    for (CObjetoEspecialMapa* o : std::initializer_list<CObjetoEspecialMapa*>{&gas, &fuego}) {
        CFlujoPrueba malo;
        ASSERT_EQ(o->Serialize(1, &malo), 0);
        auto otro = CreateObjetoEfectoLista(o->GetTipo());
        CFlujoPrueba f(malo.Datos());
        EXPECT_NE(otro->Serialize(0, &f), 0) << o->GetTipo();
        // A refused read must not leave the object marked as loaded.
        EXPECT_FALSE(otro->IsCargado());
    }
}

TEST(ChimeneaDatos, AnAngleThatIsNoAngleRefusesTheChimney) {
    // 1e39 is past the largest float, about 3.4e38, in either sign, while 1e30 fits in one and is
    // refused all the same: being finite is not enough for an angle.
    for (const char* angulo : {"1e39", "-1e39", "1e30"}) {
        auto nodo = prueba::Nodo((std::string("[ .POS ( 10 20 30 ) .ANGULO ") + angulo + " ]").c_str());
        CObjetoChimenea c;
        EXPECT_EQ(c.Load(nodo.get(), 0), 1) << angulo;
    }
    // The same node with a plain angle loads, so the refusals above come from the angle and not
    // from the rest of the node.
    auto nodo = prueba::Nodo("[ .POS ( 10 20 30 ) .ANGULO 90 ]");
    CObjetoChimenea c;
    EXPECT_EQ(c.Load(nodo.get(), 0), 0);
}
