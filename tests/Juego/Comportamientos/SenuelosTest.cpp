// The lures and the trap: the decoy's switching table, the flights of a thrown bottle and of thrown
// cigarettes, who sets a trap off and the trap's open and shut pictures.
#include "tests/Juego/Objetos/ImagenesPrueba.h"
#include "tests/Juego/UtilesCompor/ParametrosDemo.h"

#include "Juego/Comportamientos/Objetos/ComporHerramientas.h"
#include "Juego/Comportamientos/Objetos/ComporLanzables.h"
#include "Juego/Comportamientos/Objetos/ComporSenuelos.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Objetos/Animados/CLibreriaAN2.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A unit that counts the impacts it takes.
class Presa : public CBicho {
public:
    void RecibeMensaje(int32_t codigo, void* datos) override {
        // The comparison adds 0 or 1. The message still goes on to CBicho, so counting does not
        // change how the unit takes the hit.
        impactos += codigo == MSG_IMPACTO;
        CBicho::RecibeMensaje(codigo, datos);
    }
    int impactos = 0;
};

class Senuelos : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_EQ(demo.Carga(), 0);
        SetServiciosMundo(&servicios);
        // The lambda captures nothing so that it can convert to a plain function pointer; the
        // vector reaches it through the user argument.
        plat::SetCapturaTraza(
            [](const char* l, void* u) { static_cast<std::vector<std::string>*>(u)->push_back(l); }, &trazas);
    }
    void TearDown() override {
        // Must happen before the fixture's members are destroyed. They go in reverse order of
        // declaration, trazas before bicho, so a line traced while the unit is being destroyed
        // would otherwise be pushed into a dead vector.
        plat::SetCapturaTraza(nullptr, nullptr);
        SetServiciosMundo(nullptr);
    }
    // Builds a component from its tag text and puts it on a new unit held in bicho. Each
    // successful parse replaces the previous unit, so do not use a component from an earlier call
    // after calling this again. Returns null if the text does not parse or the unit refuses the
    // component.
    template <class T> T* Lee(const std::string& parametros) {
        CFicheroEtiquetas* doc = demo.parser.ParseTexto(("[ " + parametros + " ]").c_str(), nullptr);
        if (!doc) return nullptr;
        auto* c = new T;
        c->Load(doc->GetRaiz());
        demo.parser.Release(doc);
        bicho = std::make_unique<CBicho>();
        // The decoy test searches the trace for this name, as in "OBJETO: encendido"; change both
        // together.
        bicho->SetNombre("OBJETO");
        if (bicho->SetComportamiento(c) != 0) return nullptr;
        c->OnInsertaEnMundo();
        return c;
    }
    // Counts captured lines containing the text, not occurrences: a line holding it twice counts
    // once.
    int Lineas(const std::string& texto) const {
        int n = 0;
        for (const auto& t : trazas)
            n += t.find(texto) != std::string::npos;
        return n;
    }
    ParametrosDemo demo;
    CServiciosMundo servicios;
    std::unique_ptr<CBicho> bicho;
    std::vector<std::string> trazas;
};

} // namespace

TEST_F(Senuelos, DecoySwitchingTable) {
    const struct {
        // Sent in order to a new decoy: 48 switches on, 49 off, and 43 is the inventory message,
        // which also mends. So impact, 43, 48 goes broken, off, on, with one switch-on line.
        std::vector<int32_t> mensajes;
        int32_t estado;
        int encendidos;
    } casos[] = {
        {{48}, CDatosSenuelo::ENCENDIDO, 1},
        {{48, 48}, CDatosSenuelo::ENCENDIDO, 1}, // one noise
        {{49}, CDatosSenuelo::APAGADO, 0},       // already off: nothing
        {{48, 49}, CDatosSenuelo::APAGADO, 1},
        {{48, 43}, CDatosSenuelo::APAGADO, 1},
        {{48, MSG_IMPACTO}, CDatosSenuelo::ROTO, 1},
        {{48, MSG_IMPACTO, 48}, CDatosSenuelo::ROTO, 1}, // broken until it has been in an inventory
        {{MSG_IMPACTO, 43, 48}, CDatosSenuelo::ENCENDIDO, 1},
    };
    for (const auto& k : casos) {
        // The switch-on count is per row, so lines from earlier rows must go.
        trazas.clear();
        ComporSenuelo* s = Lee<ComporSenuelo>("");
        ASSERT_NE(s, nullptr);
        for (int32_t m : k.mensajes)
            bicho->RecibeMensajeComportamiento(m, nullptr);
        EXPECT_EQ(s->m_datos.estado, k.estado) << ::testing::PrintToString(k.mensajes);
        EXPECT_EQ(Lineas("OBJETO: encendido"), k.encendidos) << ::testing::PrintToString(k.mensajes);
        if (k.estado != CDatosSenuelo::ENCENDIDO) {
            EXPECT_EQ(s->m_datos.sonando, 0);
        }
    }
}

TEST_F(Senuelos, ThrownBottleAndCigarettesLieAgainAfterADistanceOverThirtyTicks) {
    CBicho lanzador;
    lanzador.SetNombre("LANZADOR");
    const struct {
        float distancia;
        // One tick per 30 units, and at least one: 15 gives 1, 90 gives 3. The rows that are not
        // multiples of 30 are both below it, so the table does not settle how a distance such as
        // 45 rounds.
        int ticks;
    } casos[] = {{15, 1}, {29, 1}, {30, 1}, {60, 2}, {90, 3}};
    for (bool tabaco : {false, true})
        for (const auto& k : casos) {
            // The conditional needs one common type; casting one branch to the base lets the other
            // convert by itself.
            CComportamiento* c =
                tabaco ? static_cast<CComportamiento*>(Lee<ComporTabaco>("")) : Lee<ComporBotella>("");
            ASSERT_NE(c, nullptr);
            CRegistroLanzamiento r;
            r.lanzador = &lanzador;
            r.pos[0] = k.distancia;
            bicho->RecibeMensajeComportamiento(128, &r);
            EXPECT_EQ(bicho->m_bPintable, 0) << "hidden while it flies";
            int t = 0;
            // The cap of 10 is well above the longest expected flight, so a throw that does not
            // land fails the comparison instead of hanging the test.
            while (t < 10 && !bicho->m_bPintable) {
                c->Tick();
                t++;
            }
            EXPECT_EQ(t, k.ticks) << (tabaco ? "cigarettes " : "bottle ") << k.distancia;
        }
}

TEST_F(Senuelos, WhoSetsATrapOff) {
    const struct {
        int32_t bandoPresa;
        int32_t tipoPresa;
        bool armar;
        bool cierra;
    } casos[] = {
        {2, TPB_SOLDADO, true, true},   {2, TPB_PATRULLERO, true, true},
        {2, TPB_MANEJABLE, true, true}, {0, TPB_SOLDADO, true, false}, // the setter's own side
        {4, TPB_SOLDADO, true, false},                                 // neutral
        {2, TPB_VEHICULO, true, false},                                // vehicles, animals and objects pass
        {2, TPB_SOLDADO, false, false},                                // not set
    };
    for (const auto& k : casos) {
        ComporCepo* c = Lee<ComporCepo>("");
        ASSERT_NE(c, nullptr);
        CBicho dueno;
        dueno.SetNombre("DUENO");
        dueno.SetBandoActual(0);
        if (k.armar) bicho->RecibeMensajeComportamiento(184, &dueno);
        Presa presa;
        presa.SetNombre("PRESA");
        presa.SetBandoActual(k.bandoPresa);
        presa.SetTipoObjeto(k.tipoPresa, nullptr);
        bicho->RecibeMensajeComportamiento(38, &presa);
        EXPECT_EQ(presa.impactos, k.cierra ? 1 : 0) << k.bandoPresa << " " << k.tipoPresa;
        // The trap stays set only if it was set and did not close: a neutral passing a set trap
        // leaves 1, while a catch or a trap not set gives 0.
        EXPECT_EQ(c->m_armado, k.armar && !k.cierra ? 1 : 0) << k.bandoPresa << " " << k.tipoPresa;
        presa.SetTipoObjeto(0, nullptr);
    }
}

TEST_F(Senuelos, ATrapShowsItselfOpenWhenSetAndShutWhenItCatchesWhateverTheSetterSide) {
    // The trap's sprite library: a resting picture first (what it shows when made), then open and shut.
    CLibreriaGrafica* imagenes =
        prueba::LibreriaImagenes("VERSION 101\nCOLORES P 255 0 0\nIMAGEN F0 0 1 1\n0\nIMAGEN F1 0 1 1\n0\n");
    ASSERT_NE(imagenes, nullptr);
    // The frames must name pictures declared in the library above, and the sequence names are the
    // ones looked up below.
    CFicheroEtiquetas* doc =
        demo.parser.ParseTexto("[ .LIBRERIA \"X.GRL\" .SECUENCIAS ( [ .NOMBRE QUIETO .FRAMES ( ( F0 ) ) ]"
                               " [ .NOMBRE ABIERTO .LOOP 0 .FRAMES ( ( F0 ) ( F1 ) ) ] [ .NOMBRE CERRADO "
                               ".LOOP 0 .FRAMES ( ( F1 ) ( F0 ) ) ] ) ]",
                               nullptr);
    ASSERT_NE(doc, nullptr);
    auto lib = std::make_unique<CLibreriaAN2>();
    ASSERT_EQ(lib->Lee(doc->GetRaiz(), imagenes, false), 0);
    demo.parser.Release(doc);
    ASSERT_TRUE(GetGestorLibreriasAN2().Add(std::move(lib), "CEPO.AN2"));
    // Held for the whole table: each trap's animator lets it go when the trap goes.
    ASSERT_NE(GetGestorLibreriasAN2().Get("CEPO.AN2"), nullptr);
    // The trap lies in a scenario the world knows (its animator opens only there).
    struct ConEscenario : CServiciosMundo {
        int32_t GetNumEscenario(const char*) override { return 0; }
    } conEscenario;
    SetServiciosMundo(&conEscenario);
    // Cleans up in a destructor because a failed ASSERT returns from the body at once. Declared
    // after conEscenario, it is destroyed first, so the services pointer is put back before that
    // object goes.
    struct Libera {
        CServiciosMundo* antes;
        ~Libera() {
            GetGestorLibreriasAN2().Free();
            SetServiciosMundo(antes);
        }
    } libera{&servicios};

    // The messages of a unit setting the trap and of one touching it.
    constexpr int32_t kPuesto = 184, kToca = 38;
    // The setter's side and a side his trap counts as an enemy (-1: none, the neutral side has no enemy).
    const struct {
        int32_t bando;
        int32_t enemigo;
    } casos[] = {{0, 2}, {1, 0}, {2, 3}, {3, 1}, {4, -1}};
    for (const auto& k : casos) {
        // The trap itself is always neutral here, so the differing results can only come from the
        // setter's side.
        doc = demo.parser.ParseTexto(
            "[ .TOKEN CEPO_1 .POS [ .ESC EXTERIOR .XYZ ( 10 10 0 ) ] .BANDO NEUTRAL"
            " .ANIMADOR ( Animador2d [ .ANI \"CEPO.AN2\" .VOL ( Cilindro [ .RADIO 5 .ALTURA 5 ] ) ] )"
            " .COMPORTAMIENTO ( ComporCepo [ ] ) ]",
            nullptr);
        ASSERT_NE(doc, nullptr);
        bicho = std::make_unique<CBicho>();
        ASSERT_EQ(bicho->Load(doc->GetRaiz(), nullptr), 0) << ::testing::PrintToString(trazas);
        demo.parser.Release(doc);
        CAnimador2d* anim = bicho->GetAnimador2d();
        ASSERT_NE(anim, nullptr);
        const int32_t quieto = anim->GetIndiceSecuencia("QUIETO"),
                      abierto = anim->GetIndiceSecuencia("ABIERTO"),
                      cerrado = anim->GetIndiceSecuencia("CERRADO");
        ASSERT_EQ(anim->GetIndiceSecuenciaActual(), quieto);

        CBicho dueno, amigo, presa;
        dueno.SetBandoActual(k.bando);
        amigo.SetBandoActual(k.bando);
        amigo.SetTipoObjeto(TPB_SOLDADO, nullptr);
        bicho->RecibeMensajeComportamiento(kPuesto, &dueno);
        EXPECT_EQ(anim->GetIndiceSecuenciaActual(), abierto) << "set by side " << k.bando;
        // His own side steps on it: it stays open.
        bicho->RecibeMensajeComportamiento(kToca, &amigo);
        EXPECT_EQ(anim->GetIndiceSecuenciaActual(), abierto) << "side " << k.bando << " stepped on it";
        // The row with -1 ends with the trap still open. For {0, 2} the sequence goes resting,
        // open, still open under side 0, then shut under side 2.
        if (k.enemigo >= 0) {
            presa.SetBandoActual(k.enemigo);
            presa.SetTipoObjeto(TPB_SOLDADO, nullptr);
            bicho->RecibeMensajeComportamiento(kToca, &presa);
            EXPECT_EQ(anim->GetIndiceSecuenciaActual(), cerrado)
                << "set by side " << k.bando << ", caught side " << k.enemigo;
            presa.SetTipoObjeto(0, nullptr);
        }
        amigo.SetTipoObjeto(0, nullptr);
        // Destroys the trap and its animator before the next row and, after the last, before
        // libera frees the libraries.
        bicho.reset();
    }
}
