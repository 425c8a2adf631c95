// Smell: the odour sources within the radius by 3-D distance in the smeller's scenario, its own left
// out; its saved record; a hostile smelt at the side of the demo's corporal makes him look round, and a game
// saved while he does reloads byte for byte and goes on as never saved.
#include "EntornoEnemigo.h"
#include "EntornoSentidos.h"
#include "../../fuzz/MundoSentidosFuzz.h"
#include "../../SemillaFuzz.h"

#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Comportamientos/AS_Sentidos/Olfato.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "Juego/Mundo/OloresMundo.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "utils/Grabacion/CFlujoMemoria.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

std::string ConOlfato(std::string d) {
    const std::string oido = ".OIDO ( Oido )";
    d.replace(d.find(oido), oido.size(), oido + " .OLFATO ( Olfato )");
    return d;
}

class OlfatoMundo : public EntornoSentidos {};

std::vector<uint8_t> Graba(Olfato& o) {
    CFlujoMemoriaEscritura w(64, 64);
    EXPECT_EQ(o.Serialize(1, &w), 0);
    return {w.GetDatos(), w.GetDatos() + w.GetTamano()};
}

} // namespace

TEST_F(OlfatoMundo, SourcesWithinTheRadiusInTheSmellersScenarioOnlyAndNeverItsOwn) {
    Carga(ConOlfato(Guardia("G", 300, 100, 0)) + " " + Jugador("J", 200, 100));
    CBicho* g = Bicho("G");
    CBicho* j = Bicho("J");
    Coloca(g, 300, 100);
    Olfato* olfato = g->GetOlfato();
    ASSERT_NE(olfato, nullptr);
    EXPECT_TRUE(olfato->IsActiva());
    EXPECT_EQ(olfato->GetRadio(), 50.0f);
    CListaOlores fuentes;
    olfato->SetFuentes(&fuentes);
    const float* pg = g->GetPosicion();
    struct Caso {
        const char* que;
        float dx, dy, dz;
        bool olido;
    } casos[] = {
        {"at the radius", 50, 0, 0, true},     {"just beyond", 51, 0, 0, false},
        {"above, 3-D at 50", 30, 0, 40, true}, {"above, 3-D beyond", 0, 40, 31, false},
        {"close behind", 0, -20, 0, true},
    };
    for (const Caso& c : casos) {
        float p[3] = {pg[0] + c.dx, pg[1] + c.dy, pg[2] + c.dz};
        j->SetPosicion(p, g->GetSector(), 0);
        CBicho* lista[] = {g, j};
        fuentes.Rellena(lista, 2);
        ASSERT_EQ(fuentes.GetFuentes().size(), 2u);
        olfato->Update();
        const bool olido = olfato->GetOlores().size() == 1 && olfato->GetOlores()[0].bicho.Get() == j;
        EXPECT_EQ(olido, c.olido) << c.que;
        for (const CFuenteOlor& f : olfato->GetOlores())
            EXPECT_NE(f.bicho.Get(), g) << c.que << ": his own smell";
    }
    EXPECT_TRUE(TrazaContiene("Olfato G: huele a J a 20.0")) << Trazas();

    // A source in another scenario is not smelt, however near.
    const int32_t interior = mundo.GetNumEscenario("INTERIOR");
    ASSERT_GE(interior, 0);
    float dentro[3] = {pg[0], pg[1], 1000};
    CSector* s = mundo.GetSectorBajo(interior, dentro);
    if (!s) {
        // Any floor of the other scenario will do: a source there is as far as any other.
        dentro[0] = 100, dentro[1] = 100;
        s = mundo.GetSectorBajo(interior, dentro);
    }
    ASSERT_NE(s, nullptr);
    std::memcpy(dentro, pg, sizeof dentro);
    j->SetPosicion(dentro, s, 0);
    CBicho* lista[] = {j};
    fuentes.Rellena(lista, 1);
    olfato->Update();
    EXPECT_TRUE(olfato->GetOlores().empty());

    // Switched off, the sense keeps what it last smelt.
    float cerca[3] = {pg[0] + 10, pg[1], pg[2]};
    j->SetPosicion(cerca, g->GetSector(), 0);
    fuentes.Rellena(lista, 1);
    olfato->Update();
    ASSERT_EQ(olfato->GetOlores().size(), 1u);
    olfato->SetActivo(false);
    fuentes.Clear();
    olfato->Update();
    EXPECT_EQ(olfato->GetOlores().size(), 1u);
    olfato->SetActivo(true);
    olfato->Update();
    EXPECT_TRUE(olfato->GetOlores().empty());
}

// The record: loaded byte; loaded again and three bytes of padding, flags, radius and its square; the
// unit by name (a length word and the text). It reads back to the same bytes, every cut fails, and a record naming nobody or a
// radius that is no length is refused.
TEST(OlfatoGrabacion, TheRecordReadsBackItsBytesAndEveryCutOrBadValueFails) {
    CMundoSentidosFuzz mundo;
    SetServiciosMundo(&mundo);
    Olfato o;
    ASSERT_EQ(o.Init(&mundo.a, 50.0f), 0);
    o.SetActivo(true);
    const std::vector<uint8_t> bytes = Graba(o);
    ASSERT_EQ(bytes.size(), 1u + 16u + 4u + 2u);
    CompruebaSemillaFuzz("fuzz_sentidos", "olfato.bin", {7}, bytes);
    {
        Olfato l;
        CFlujoBytes f(bytes);
        ASSERT_EQ(l.Serialize(0, &f), 0);
        EXPECT_EQ(l.GetBicho(), &mundo.a);
        EXPECT_TRUE(l.IsActiva());
        EXPECT_EQ(l.GetRadio(), 50.0f);
        EXPECT_EQ(Graba(l), bytes);
    }
    for (size_t corte = 1; corte < bytes.size(); ++corte) {
        Olfato l;
        CFlujoBytes f(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(corte)));
        EXPECT_NE(l.Serialize(0, &f), 0) << corte;
        EXPECT_FALSE(l.IsCargado()) << corte;
        EXPECT_EQ(l.GetBicho(), nullptr) << corte;
    }
    struct Malo {
        const char* que;
        size_t en;
        std::vector<uint8_t> valor;
    } malos[] = {
        {"nobody named", 17, {0, 0, 0, 0}},
        {"a name the game does not know", 21, {'Z'}},
        {"a negative radius", 9, {0, 0, 0x48, 0xC2}},
        {"a radius that is no number", 9, {0, 0, 0xC0, 0x7F}},
        {"the loaded byte repeated as 0", 1, {0}},
    };
    for (const Malo& m : malos) {
        std::vector<uint8_t> b = bytes;
        std::copy(m.valor.begin(), m.valor.end(), b.begin() + long(m.en));
        Olfato l;
        CFlujoBytes f(b);
        EXPECT_NE(l.Serialize(0, &f), 0) << m.que;
        EXPECT_FALSE(l.IsCargado()) << m.que;
    }
    // An unloaded sense is its loaded byte alone.
    Olfato vacio;
    EXPECT_EQ(Graba(vacio), std::vector<uint8_t>{0});
    SetServiciosMundo(nullptr);
}

namespace {

class OlfatoDemo : public EntornoEnemigo {
protected:
    void SetUp() override {
        EntornoEnemigo::SetUp();
        ASSERT_TRUE(CargaDemoCompleta());
        SinNino();
        Tick(2);
        trazas.clear();
    }
    // The soldier at the corporal's side, 35 units off, until the corporal answers the smell.
    bool OlidoAlLado() {
        const float* p = Bicho("CENTINELA_2")->GetPosicion();
        Coloca("SOLDADO_1", p[0] - 35.0f, p[1], p[2]);
        for (int t = 0; t < 60 && !Cuenta(kReaccion); ++t)
            Tick();
        return Cuenta(kReaccion) > 0;
    }
    static constexpr const char* kReaccion = "Soldado CENTINELA_2: reacciona a la percepcion 47 de SOLDADO_1";
};

} // namespace

// The corporal looks south over the field; the soldier standing at his side, out of his view and making
// no noise, is smelt at short range, and the corporal looks round where he stands.
TEST_F(OlfatoDemo, TheCorporalSmellsTheSoldierBehindHimAndLooksRound) {
    ASSERT_NE(Bicho("CENTINELA_2")->GetOlfato(), nullptr);
    EXPECT_TRUE(OlidoAlLado()) << Todo();
    EXPECT_GT(Cuenta("Olfato CENTINELA_2: huele a SOLDADO_1 a 35"), 0) << Todo();
    // Nobody smells his own side: the sentry near him is no odour to him.
    EXPECT_EQ(Cuenta("huele a CENTINELA"), 0);
}

// Saved while the corporal smells the soldier and looks round, the game reloads to the same bytes and
// plays on alike for 200 ticks; every cut through the smell's record fails and keeps the running game.
TEST_F(OlfatoDemo, SavedWhileTheCorporalSmellsTheGameGoesOnAsNeverSavedAndEveryCutFails) {
    ASSERT_TRUE(OlidoAlLado()) << Todo();
    Tick(3);
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    const std::vector<uint8_t> primera = Guarda();
    const std::vector<uint64_t> antes = Hashes(200);
    mision.Free();
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0);
    EXPECT_EQ(Guarda(), primera);
    EXPECT_EQ(Hashes(200), antes);

    // The smell's radius and its square, as the record holds them, name the place to cut.
    const uint8_t marca[] = {0, 0, 0x48, 0x42, 0, 0x40, 0x1C, 0x45};
    const auto it = std::search(primera.begin(), primera.end(), std::begin(marca), std::end(marca));
    ASSERT_NE(it, primera.end());
    const size_t en = size_t(it - primera.begin());
    const int32_t tick = mision.GetTicks();
    for (size_t corte = en - 12; corte < en + 40; ++corte) {
        Escribe("CORTE.SAV", std::vector<uint8_t>(primera.begin(), primera.begin() + long(corte)));
        EXPECT_NE(mision.LoadPartida("CORTE.SAV"), 0) << "cut at " << corte;
        EXPECT_EQ(mision.GetTicks(), tick) << "the running game is kept";
    }
}
