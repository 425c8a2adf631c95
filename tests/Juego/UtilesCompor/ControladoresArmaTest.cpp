// The weapon-use controllers: what each kind's shot sounds, raises, sends and leaves at a unit, a
// point, the floor and a position; the logical-noise switch; a miss; the grenade's and rocket's flight;
// the machine gun's burst geometry and its run; the sniper's puff; and the saved controllers.
#include "../Comportamientos/EntornoSentidos.h"

#include "Juego/Contratos/EfectosInteraccion.h"
#include "Juego/UtilesCompor/Armas/ControladoresArma.h"
#include "tests/SemillaFuzz.h"
#include "utils/Grabacion/CFlujoMemoria.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The record with the saved names "G" and "H" (counted texts of two bytes) read as "A" and "B".
std::vector<uint8_t> NombresFuzz(std::vector<uint8_t> d) {
    // Matches a four-byte little-endian length of 2, then the letter and a zero byte, so six bytes
    // must remain for the reads to stay in bounds. The letter is swapped in place and no offset
    // moves. The search goes by byte pattern alone, so any other run of these six bytes would be
    // changed too.
    for (size_t i = 0; i + 6 <= d.size(); ++i)
        if (d[i] == 2 && d[i + 1] == 0 && d[i + 2] == 0 && d[i + 3] == 0 && d[i + 5] == 0 &&
            (d[i + 4] == 'G' || d[i + 4] == 'H'))
            d[i + 4] = d[i + 4] == 'G' ? 'A' : 'B';
    return d;
}

// Unpacks a four-character code from the high byte down: 0x50495354 gives "PIST".
std::string Texto(uint32_t c) {
    return {char(c >> 24), char(c >> 16), char(c >> 8), char(c)};
}

// Records what the shots do to the world.
class SalidaEspia : public ISalidaInteracciones {
public:
    void Impacto(const CAltaImpactoBala&) override { ++impactos; }
    bool ImpactoTrayectoria(const CImpactoTrayectoria&) override {
        // Bullet impacts so far plus trajectory impacts so far give the zero-based index of this
        // shot, provided each shot makes just one of the two. Four bullet impacts before the first
        // trajectory impact store 4.
        trayectorias.push_back(impactos + int(trayectorias.size()));
        return true;
    }
    void Explosion(int32_t, const float*, CSector*, CBicho*) override {}
    void EfectoExplosion(int32_t, const float*, CSector*, bool) override {}
    // Codes are appended in call order, each with a trailing space, so one string comparison
    // checks which sounds came, how many and in what order.
    void Sonido(uint32_t c, const float*, int32_t, int32_t, float) override { sonidos += Texto(c) + " "; }
    void Ruido(uint32_t c, const float*, CSector*, CBicho*) override { ruidos += Texto(c) + " "; }
    int impactos = 0;
    std::vector<int> trayectorias; // the shot index of each trajectory impact
    std::string sonidos, ruidos;
};

// Two guards on one line, G at x 400 as the default shooter and H 50 units further along x as the
// target. The spy is registered globally by address, so TearDown withdraws it before the fixture
// goes.
class ControladoresArma : public EntornoSentidos {
protected:
    void SetUp() override {
        EntornoSentidos::SetUp();
        Carga(Guardia("G", 400, 150, 0) + " " + Guardia("H", 450, 150, 180));
        g = Bicho("G");
        h = Bicho("H");
        SetSalidaInteracciones(&salida);
    }
    void TearDown() override {
        SetSalidaInteracciones(nullptr);
        EntornoSentidos::TearDown();
    }
    std::unique_ptr<CControladorArma> Crea(int32_t tipo, CBicho* b = nullptr) {
        std::unique_ptr<CControladorArma> c(CreateControladorArma(tipo));
        // EXPECT and a null check are used because the fatal ASSERT macros need a function
        // returning void. A failed creation therefore returns an empty pointer to the test.
        EXPECT_NE(c, nullptr) << tipo;
        if (c) {
            EXPECT_EQ(c->Init(b ? b : g), 0);
        }
        return c;
    }
    CLugar Lugar(float x, float y, float z = 0) {
        CLugar l;
        l.pos[0] = x, l.pos[1] = y, l.pos[2] = z;
        // The sector is looked up from the position, so the coordinates have to be filled in
        // first.
        l.sector = mundo.GetSectorBajo(0, l.pos);
        return l;
    }
    void Limpia() {
        salida = SalidaEspia();
        SetSalidaInteracciones(&salida);
    }
    std::vector<uint8_t> Guarda(CControladorArma* c) {
        // A first argument of 1 to Serialize writes and 0 reads. The bytes are copied into the
        // returned vector before the local stream is destroyed.
        CFlujoMemoriaEscritura f(1024, 1024);
        EXPECT_EQ(c->Serialize(1, &f), 0);
        return {f.GetDatos(), f.GetDatos() + f.GetTamano()};
    }
    SalidaEspia salida;
    CBicho* g = nullptr;
    CBicho* h = nullptr;
};

} // namespace

TEST_F(ControladoresArma, EachKindsShotAtAUnitAPointTheFloorAndAPosition) {
    const float mira[3] = {450, 150, 25};
    // One row per kind and way of firing. The loop never calls Update, so rows 6 and 7 check only
    // what the firing call itself does, before any flight.
    struct Caso {
        int32_t tipo;
        const char* op;
        const char* sonidos;
        const char* ruidos;
        int impactos;
        bool hiere;
    } casos[] = {
        {2, "bicho", "PIS2 ", "DISP PIN1 ", 0, true},  {2, "punto", "PIS2 ", "DISP PIN1 ", 1, false},
        {2, "suelo", "PIS2 ", "FOGU FOGU ", 0, false}, {2, "posicion", "PIS2 ", "DISP PIN1 ", 0, false},
        {2, "aire", "PIS2 ", "FOGU ", 0, false},       {3, "bicho", "DRFL ", "DISP PIN1 ", 0, true},
        {4, "bicho", "DRFL ", "DISP PIN1 ", 0, true},  {8, "suelo", "DRFL ", "FOGU FOGU ", 0, false},
        {8, "punto", "DRFL ", "DISP PIN1 ", 1, false}, {5, "bicho", "", "", 0, true},
        {5, "punto", "", "", 1, false},                {5, "suelo", "", "", 0, false},
        {6, "punto", "", "", 0, false},                {7, "posicion", "", "", 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + c.op);
        // Life goes back to 80 for each row, since the row's last check takes any value below 80
        // as a wound.
        h->SetVida(80);
        Limpia();
        auto ctl = Crea(c.tipo);
        const std::string op = c.op;
        if (op == "bicho") ctl->DisparaABicho(h, mira);
        if (op == "punto") ctl->DisparaAPunto(Lugar(600, 150));
        if (op == "suelo") ctl->DisparaASuelo(Lugar(600, 150));
        if (op == "posicion") ctl->DisparaAPosicion(Lugar(600, 150));
        if (op == "aire") ctl->DisparaAlAire();
        EXPECT_EQ(salida.sonidos, c.sonidos);
        EXPECT_EQ(salida.ruidos, c.ruidos);
        EXPECT_EQ(salida.impactos, c.impactos);
        EXPECT_EQ(h->GetVida() < 80, c.hiere) << h->GetVida();
    }
    // The pistol's hit is the soldier's own value, the others the cause table's.
    h->SetVida(200);
    // Exact damage this time: from 200 the pistol must leave 149 and kind 8 must leave 125. The
    // second shot passes no aim point and still has to hit.
    Crea(2)->DisparaABicho(h, mira);
    EXPECT_EQ(h->GetVida(), 200 - 51);
    h->SetVida(200);
    Crea(8)->DisparaABicho(h, nullptr);
    EXPECT_EQ(h->GetVida(), 200 - 75);
}

TEST_F(ControladoresArma, NoiseSwitchAMissAndAFriendlyPistol) {
    auto ctl = Crea(3);
    ctl->SetRuidoAlDisparar(false);
    ctl->DisparaAPunto(Lugar(600, 150));
    EXPECT_EQ(salida.sonidos, "DRFL ") << "the report still sounds";
    EXPECT_EQ(salida.ruidos, "PIN1 ") << "only the hit noise is raised";

    // An aim point above the cylinder misses: sound and noises at the point, no hit.
    Limpia();
    h->SetVida(80);
    // Same x and y as H and only the height differs: 25 hits in the table above, 80 passes over.
    const float alto[3] = {450, 150, 80};
    Crea(3)->DisparaABicho(h, alto);
    EXPECT_EQ(h->GetVida(), 80);
    EXPECT_EQ(salida.ruidos, "DISP PIN1 ");
    // This asks a newly made controller, not the one that just missed: before its first shot the
    // target is VACIO.
    EXPECT_EQ(Crea(3)->GetBlanco().tipo, CBlancoDisparo::VACIO);

    // The pistol of a soldier on the local player's side.
    h->SetBando("ALIADO");
    // The same kind fired by G gives "PIS2" in the table above, so the code depends on the unit as
    // well as on the kind.
    EXPECT_EQ(Texto(Crea(2, h)->GetCodigos().disparo), "PIST");

    // Valid kinds run from 1 to 8; the values just outside both ends must give null.
    EXPECT_EQ(CreateControladorArma(0), nullptr);
    EXPECT_EQ(CreateControladorArma(9), nullptr);
}

// Distance sets the number of updates a projectile stays armed: 95 units take the grenade 10
// ticks, while 300 take the rocket 11. Even the shortest flights, 5 and 20 units, need one update,
// so nothing lands within the firing call.
TEST_F(ControladoresArma, GrenadeAndRocketFlightTimes) {
    struct Caso {
        int32_t tipo;
        float distancia;
        int ticks;
    } casos[] = {{6, 5, 1}, {6, 95, 10}, {7, 300, 11}, {7, 20, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.tipo) + " " + std::to_string(c.distancia));
        // G stands at x 400 with the same y, so the offset in x is the whole distance.
        Coloca(h, 400 + c.distancia, 150);
        Limpia();
        trazas.clear();
        auto ctl = Crea(c.tipo);
        ctl->DisparaABicho(h, nullptr);
        // The cast is unchecked and holds only because the table lists kinds 6 and 7, the
        // projectile controllers.
        auto* p = static_cast<CControladorProyectil*>(ctl.get());
        ASSERT_TRUE(p->IsArmado());
        int n = 0;
        // The cap turns a flight that never ends into a failed count instead of a hang.
        while (p->IsArmado() && n < 100) {
            ctl->Update();
            ++n;
        }
        EXPECT_EQ(n, c.ticks);
        EXPECT_TRUE(TrazaContiene("alcanza a H"));
        // The rocket's report at the shooter comes first; the hit's own sounds are the shot table's.
        EXPECT_EQ(salida.sonidos.rfind("DTNK ", 0) == 0, c.tipo == 7) << salida.sonidos;
    }
    // A target that has left the world ends the flight with no hit.
    auto ctl = Crea(6);
    Coloca(h, 500, 150);
    ctl->DisparaABicho(h, nullptr);
    // ProcessBajas carries out the removal before the next tick, so the projectile finds its
    // target gone in mid-flight. H must not be used after this.
    mundo.RemoveBicho(h);
    mundo.ProcessBajas();
    trazas.clear();
    for (int i = 0; i < 12; ++i)
        ctl->Update();
    EXPECT_TRUE(TrazaContiene("el blanco ya no esta"));
}

TEST_F(ControladoresArma, BurstGeometry) {
    const float o[3] = {0, 0, 0};
    const float lejos[3] = {600, 0, 0};
    const CBurstGeometria r = CalculaRafaga(o, lejos, false, 0);
    EXPECT_EQ(r.disparos, 7);
    EXPECT_EQ(r.periodo, 1);
    // 5.71 degrees is the arctangent of 0.1, that is 60 units across at a range of 600. The
    // tolerance is tight enough to reject 0.1 radians, which is 5.73 degrees.
    EXPECT_NEAR(r.anchura * 180 / M_PI, 5.71, 0.01);
    // Angles are 32-bit with 2147483648 as half a turn, and the signed cast reads those below zero
    // correctly. Seven shots have six steps between them, so the last one lies half the width past
    // the facing, about 2.86 degrees, and the fan is centred.
    EXPECT_NEAR(double(int32_t(r.inicio + 6 * r.paso)) * M_PI / 2147483648.0, r.anchura / 2, 1e-6);
    const CBurstGeometria d = CalculaRafaga(o, lejos, true, 0);
    EXPECT_EQ(d.disparos, 3);
    EXPECT_EQ(d.periodo, 2);
    // Three shots have two steps between them, which together span 0.1 radians.
    EXPECT_NEAR(double(uint32_t(2 * d.paso)) * M_PI / 2147483648.0, 0.1, 1e-6);
    // The arc: at the facing, 9 and 21 degrees round from it, at the range.
    EXPECT_NEAR(r.arco[0][0], 600, 0.01);
    EXPECT_NEAR(std::atan2(r.arco[1][1], r.arco[1][0]) * 180 / M_PI, 9, 1e-3);
    EXPECT_NEAR(std::atan2(r.arco[2][1], r.arco[2][0]) * 180 / M_PI, 21, 1e-3);
    // At the shooter's own point, or at a point no number places, the burst fires nowhere.
    EXPECT_EQ(CalculaRafaga(o, o, false, 0).disparos, 0);
    // NaN compares false with every number, so a test such as "distance is zero or less" would not
    // catch it; this case needs its own check.
    const float nan[3] = {NAN, 0, 0};
    EXPECT_EQ(CalculaRafaga(o, nan, false, 0).disparos, 0);
}

TEST_F(ControladoresArma, ABurstAtAPointFiresSevenTicksWithOneTrajectoryImpact) {
    auto ctl = Crea(1);
    ctl->DisparaAPunto(Lugar(600, 150));
    auto* m = static_cast<CControladorMetralleta*>(ctl.get());
    // The report sounds in the firing call, while the shots themselves wait for the updates below.
    EXPECT_EQ(salida.sonidos, "DMEL ");
    ASSERT_TRUE(m->GetRafaga().bActiva);
    for (int i = 0; i < 7; ++i)
        ctl->Update();
    EXPECT_EQ(m->GetRafaga().disparados, 7);
    // The trajectory impact takes the place of the fifth shot's bullet impact, so the seven shots
    // split into six and one.
    EXPECT_EQ(salida.impactos + int(salida.trayectorias.size()), 7);
    ASSERT_EQ(salida.trayectorias.size(), 1u);
    EXPECT_EQ(salida.trayectorias[0], 4) << "the fifth shot";
    ctl->Update();
    EXPECT_FALSE(m->GetRafaga().bActiva);

    // A dummy burst: three shots two ticks apart.
    Limpia();
    CDummy dummy;
    dummy.bicho = h;
    std::memcpy(dummy.pos, h->GetPosicion(), sizeof dummy.pos);
    dummy.sector = h->GetSector();
    SetDummyBicho(h, &dummy);
    const float mira[3] = {450, 150, 0};
    // The same controller fires again after a finished burst, so its shot counter has to restart:
    // 3 is expected below, not 10.
    ctl->DisparaADummy(&dummy, mira);
    int ticks = 0;
    while (m->GetRafaga().bActiva && ticks < 20) {
        ctl->Update();
        ++ticks;
    }
    EXPECT_EQ(m->GetRafaga().disparados, 3);
    // Three shots at a period of two make six updates, counting the one that clears bActiva.
    EXPECT_EQ(ticks, 6);
    // The dummy is a local variable, so H must let go of it before the test returns.
    SetDummyBicho(h, nullptr);
}

TEST_F(ControladoresArma, SavedControllersReloadIdenticallyAndGoOnAlike) {
    struct Caso {
        int32_t tipo;
        int antes;
    } casos[] = {{1, 3}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 4}, {7, 2}, {8, 0}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        Coloca(h, 700, 150);
        auto ctl = Crea(c.tipo);
        const float mira[3] = {700, 150, 25};
        ctl->DisparaABicho(h, mira);
        ctl->DisparaAPosicion(Lugar(600, 160));
        // The shot at a position would otherwise be the last order given. Kinds 1, 6, 7 and 8 fire
        // at H again, so they are saved with a unit as their latest target.
        if (c.tipo == 1 || c.tipo >= 6) ctl->DisparaABicho(h, mira);
        for (int i = 0; i < c.antes; ++i)
            ctl->Update();
        const std::vector<uint8_t> a = Guarda(ctl.get());
        // Kept as a seed of the controllers' fuzz target, whose world calls the two units "A" and "B".
        const std::string semilla = "controlador_" + std::to_string(c.tipo);
        // The seed is one byte choosing the kind, 0 to 7 for kinds 1 to 8, followed by the saved
        // record.
        CompruebaSemillaFuzz("fuzz_disparos", semilla.c_str(), {uint8_t(c.tipo - 1)}, NombresFuzz(a));
        std::unique_ptr<CControladorArma> b(CreateControladorArma(c.tipo));
        CFlujoBytes l(a);
        ASSERT_EQ(b->Serialize(0, &l), 0);
        // Saving the loaded controller again compares the whole record without naming its fields.
        // A field that is never saved would slip through here, which is why the two are also run
        // on side by side.
        EXPECT_EQ(Guarda(b.get()), a);
        // The next ticks do the same in both.
        Limpia();
        for (int i = 0; i < 12; ++i)
            ctl->Update();
        // Copied before Limpia empties the spy. Both controllers act on the same G and H one after
        // the other, so H's life is not compared: the first run may already have lowered it.
        const SalidaEspia uno = salida;
        Limpia();
        for (int i = 0; i < 12; ++i)
            b->Update();
        EXPECT_EQ(salida.impactos, uno.impactos);
        EXPECT_EQ(salida.sonidos, uno.sonidos);
        EXPECT_EQ(Guarda(b.get()), Guarda(ctl.get()));
        // Every proper prefix, from no bytes to one short of the full record, must be refused and
        // leave the controller without a unit. Each length gets a new controller, so no earlier
        // failure can affect it.
        for (size_t k = 0; k < a.size(); ++k) {
            std::unique_ptr<CControladorArma> t(CreateControladorArma(c.tipo));
            CFlujoBytes corto(std::vector<uint8_t>(a.begin(), a.begin() + std::ptrdiff_t(k)));
            EXPECT_NE(t->Serialize(0, &corto), 0) << k;
            EXPECT_FALSE(t->IsUnido());
        }
    }
    // A detached controller saves one byte and loads back detached.
    std::unique_ptr<CControladorArma> suelto(CreateControladorArma(2));
    const std::vector<uint8_t> s = Guarda(suelto.get());
    EXPECT_EQ(s.size(), 1u);
    CFlujoBytes l(s);
    EXPECT_EQ(suelto->Serialize(0, &l), 0);
    EXPECT_FALSE(suelto->IsUnido());
}

TEST_F(ControladoresArma, TheSnipersPuffOfAMissIsReplacedByTheNext) {
    struct Escena : IEscenaInstancias {
        // Hands out addresses inside a small array as non-null sprite handles, so consecutive
        // sprites differ. The handle is never read through.
        void* CreaSprite(const float*, float, int32_t) override { return &vivos[n++ % 4]; }
        void MuestraImagen(void*, int32_t) override {}
        void DestruyeSprite(void*) override { ++destruidos; }
        int vivos[4] = {};
        int n = 0, destruidos = 0;
    } escena;
    SetEscenaInstancias(&escena);
    // The image index comes from the tenth character of the name, '1' giving 0 and '3' giving 2,
    // so names must be at least ten characters long.
    SetImagenesEfectos([](const char* nombre) { return nombre[9] - '1'; }, 3);
    auto ctl = Crea(4);
    auto* t = static_cast<CControladorTiro*>(ctl.get());
    ctl->DisparaAPosicion(Lugar(600, 150));
    ASSERT_NE(t->GetHumo(), nullptr);
    ctl->DisparaAPosicion(Lugar(610, 150));
    EXPECT_EQ(escena.n, 2);
    EXPECT_EQ(escena.destruidos, 1);
    // Fourteen updates is also what seven frames at half a frame a tick take in the next test. The
    // second puff then ends by itself and its sprite is the second one destroyed.
    for (int i = 0; i < 14; ++i)
        ctl->Update();
    EXPECT_EQ(t->GetHumo(), nullptr);
    EXPECT_EQ(escena.destruidos, 2);
    SetEscenaInstancias(nullptr);
    SetImagenesEfectos(nullptr, 0);
}

TEST(RefInstanciaGrafica, SevenFramesAtHalfAFrameATick) {
    struct Escena : IEscenaInstancias {
        void* CreaSprite(const float*, float, int32_t) override { return this; }
        void MuestraImagen(void*, int32_t i) override { imagenes.push_back(i); }
        void DestruyeSprite(void*) override { ++destruidos; }
        std::vector<int32_t> imagenes;
        int destruidos = 0;
    } escena;
    const float p[3] = {};
    CRefInstanciaGrafica r;
    ASSERT_EQ(r.Create(&escena, p, 10, 20, 3, 7, 5, 0.5f), 0);
    for (int i = 0; i < 13; ++i)
        r.Update();
    // Create shows the first image and each of the 13 updates shows one more. Update k shows 3 +
    // floor((k - 1) / 2), because the image is shown before the half step is added: update 3 shows
    // 4 and update 13 shows 9.
    EXPECT_EQ(escena.imagenes, (std::vector<int32_t>{3, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9}));
    EXPECT_FALSE(r.IsAcabado());
    // The fourteenth half step reaches 7, the frame count, which ends the animation and destroys
    // the sprite.
    r.Update();
    EXPECT_TRUE(r.IsAcabado());
    EXPECT_EQ(escena.destruidos, 1);
    // Refusals: past the library's end, no scene; a second Create replaces the sprite.
    EXPECT_EQ(r.Create(&escena, p, 10, 20, 20, 7, 5, 0.5f), 1);
    EXPECT_EQ(r.Create(nullptr, p, 10, 20, 0, 7, 5, 0.5f), 1);
    ASSERT_EQ(r.Create(&escena, p, 10, 20, 0, 7, 5, 0.5f), 0);
    ASSERT_EQ(r.Create(&escena, p, 10, 20, 0, 7, 5, 0.5f), 0);
    // One sprite went at the end of the animation and one when the second Create replaced the
    // first; the two refused calls destroyed none.
    EXPECT_EQ(escena.destruidos, 2);
    r.Create(&escena, p, 10, 20, 0, 7, 5, 8.0f);
    r.Update();
    EXPECT_TRUE(r.IsAcabado()) << "a speed above the frame count ends at the first step";
}

#include "Juego/UtilesCompor/Armas/CEfectoPuntual.h"

TEST(EfectoPuntual, APlaceNeedsSourcePointAndSectorAndANewPlaceStopsTheRunningEffect) {
    // A splash-like effect: its picture lasts two steps.
    struct Efecto : CEfectoPuntual {
        bool Stop() override {
            // The flag has to be read before the base Stop clears it, so that only stops of an
            // active effect are counted.
            if (m_bActivo) ++paradas;
            return CEfectoPuntual::Stop();
        }
        void Start() override { m_bEnCurso = 1, m_bAcabado = 0, pasos = 2; }
        void Update() override {
            // The running flag is tested first, so the counter is not decremented once the picture
            // has ended.
            if (m_bEnCurso && --pasos == 0) m_bEnCurso = 0, m_bAcabado = 1;
        }
        int paradas = 0, pasos = 0;
    } e;
    CBicho fuente;
    CSector* sector = reinterpret_cast<CSector*>(&fuente); // only compared, never read
    const float p[3] = {1, 2, 3};
    EXPECT_FALSE(e.Stop()) << "an inactive effect has nothing to stop";
    EXPECT_EQ(e.SetLugar(&fuente, p, nullptr), 1);
    EXPECT_FALSE(e.IsActivo());
    EXPECT_TRUE(e.IsAcabado());
    // A refused place stores nothing, so the point keeps its initial zero.
    EXPECT_EQ(e.GetPunto()[0], 0.0f);
    ASSERT_EQ(e.SetLugar(&fuente, p, sector), 0);
    // The two flags are independent: a placed effect is active, yet counts as finished until Start
    // runs.
    EXPECT_TRUE(e.IsActivo() && e.IsAcabado());
    e.Start();
    e.Update();
    EXPECT_TRUE(e.IsEnCurso());
    ASSERT_EQ(e.SetLugar(&fuente, p, sector), 0);
    EXPECT_EQ(e.paradas, 1) << "the running effect was stopped before the new place";
    EXPECT_FALSE(e.IsEnCurso());
    e.Start();
    e.Update();
    e.Update();
    // The picture running out does not release the place; the effect stays active until Stop.
    EXPECT_TRUE(e.IsAcabado() && e.IsActivo());
    EXPECT_TRUE(e.Stop());
    EXPECT_FALSE(e.IsActivo());
}
