// The animator base: initialisation from a unit description, playback with its loop and mark rules, the
// drawing angle's turn, the entity's forwarders and the saved record.
#include "FiguraPrueba.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Figuras/CInstanciaGrafica.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/LittleEndian.h"

#include <utility>
#include <vector>

namespace {

// A world of one scenario, the one the animators are made in.
struct MundoUnEscenario : CServiciosMundo {
    bool IsEscenarioValido(int32_t e) override { return e == 0; }
};

class AnimadorPrueba : public FiguraPrueba {
protected:
    void SetUp() override {
        FiguraPrueba::SetUp();
        SetServiciosMundo(&mundo);
        Figura("UNA.ANI",
               R"([ .FIGRAF "PRUEBA.ABI" .FILTRO "NINGUNO" .LISTADELISTASDESECUENCIAS ( [ .SECUENCIAS (
            [ .SEC "QUIETO" .CICLICA 1 .MARCAS_TIEMPO ( [ .NOMBRE "RESPIRA" .POS 0 ] )
              .MARCAS_TIEMPO_PASOS ( [ .POS 5 .PIE "DERECHO" ] ) .TRANSICIONES [ .APARTICULARES ( [ .SEC "ANDAR" .TICKS 0 ] ) ] ]
            [ .SEC "ANDAR" .TRANSICIONES [ .TICKSDETODAS 6 ] ]
            [ .SEC "CORRER" .USAR "ANDAR" .EMPIEZA 10 ] ) ] ) ])");
        ASSERT_EQ(InitSistemaAnimacion(), 0);
    }
    void TearDown() override {
        for (CFicheroEtiquetas* d : documentos)
            parser.Release(d);
        SetServiciosMundo(nullptr);
        FiguraPrueba::TearDown();
    }
    CNodoEtiqueta* Nodo(const char* texto) {
        CFicheroEtiquetas* d = parser.ParseTexto(texto, nullptr);
        EXPECT_NE(d, nullptr) << texto;
        if (!d) return nullptr;
        documentos.push_back(d);
        return d->GetRaiz();
    }
    void Inicia(Animador& a) { ASSERT_EQ(a.Init("UNIDAD", Nodo("[ .ANIM \"UNA.ANI\" ]"), 0, 1), 0); }
    IInstanciaModelo* Modelo(Animador& a) { return a.GetInstancia()->GetInstanciaModelo(); }
    std::vector<CFicheroEtiquetas*> documentos;
    MundoUnEscenario mundo;
};

TEST_F(AnimadorPrueba, InitSinFiguraFalla) {
    Animador a;
    EXPECT_EQ(a.Init("UNIDAD", Nodo("[ .ANIM \"FALTA.ANI\" ]"), 0, 1), 1);
    EXPECT_FALSE(a.IsInit());
    EXPECT_EQ(a.GetFigura(), nullptr);
    EXPECT_TRUE(TrazaContiene("Animador UNIDAD: sin figura \"FALTA.ANI\""));
    // Asked for no figure, the animator starts without one.
    EXPECT_EQ(a.Init("UNIDAD", Nodo("[ .ORDENACION_PREFERENTE 1 ]"), 0, 1), 0);
    EXPECT_EQ(a.GetFlags() & (ANIM_FL_CAPA1 | ANIM_FL_CAPA_FIJA), ANIM_FL_CAPA1 | ANIM_FL_CAPA_FIJA);
    // The description's own text names the figure when "NOMBRE_ANI" is absent; MORADO.ANI is another name.
    EXPECT_EQ(a.Init("UNIDAD", Nodo("[ .ANIM \"MORADO.ANI\" ]"), 0, 1), 1);
    EXPECT_TRUE(TrazaContiene("DATA\\ANIMS\\JERINGUILLA.ANI"));
    EXPECT_EQ(a.Init("UNIDAD", Nodo("[ .ANIM [ ] .NOMBRE_ANI \"una.ani\" ]"), 0, 1), 0);
    EXPECT_NE(a.GetFigura(), nullptr);
}

TEST_F(AnimadorPrueba, EmpiezaQuietoYAvanzaConSusReglas) {
    Animador a;
    Inicia(a);
    EXPECT_EQ(a.GetAnimacionActual(), ANIM_QUIETO);
    EXPECT_EQ(a.GetNumFramesActual(), 20);
    EXPECT_EQ(a.GetNumFrames(ANIM_CORRER), 11);
    EXPECT_EQ(a.GetNumFrames(ANIM_BASE), 1);
    // A looping animation wraps; a one-shot one stays on its last frame.
    a.SetFrameActual(19.0f);
    a.AvanzaAnimacion(3.0f);
    EXPECT_FLOAT_EQ(a.GetFrameActual(), 2.0f);
    ASSERT_EQ(a.StartAnimacion(ANIM_ANDAR, false, false, 0, false, -1.0f, true), 0);
    EXPECT_EQ(a.GetAnimacionActual(), ANIM_ANDAR);
    a.SetFrameActual(19.0f);
    a.AvanzaAnimacion(3.0f);
    EXPECT_FLOAT_EQ(a.GetFrameActual(), 19.0f);
    EXPECT_TRUE(a.EnFinAnimacion());
    // "EMPIEZA" 10 starts at frame 10 whichever the direction.
    ASSERT_EQ(a.StartAnimacion(ANIM_CORRER, false, false, 0, false, -1.0f, false), 0);
    EXPECT_FLOAT_EQ(a.GetFrameActual(), 10.0f);
    EXPECT_EQ(a.StartAnimacion(ANIM_BASE, false, false, 0, false, -1.0f, true), 1);
    EXPECT_EQ(a.GetAnimacionActual(), ANIM_CORRER);
}

TEST_F(AnimadorPrueba, LasTransicionesEligenLaMezcla) {
    Animador a;
    Inicia(a);
    auto* modelo = static_cast<CInstanciaPrueba*>(Modelo(a));
    // QUIETO's own entry for ANDAR (0 ticks) beats ANDAR's "TICKSDETODAS" 6: a plain cut.
    ASSERT_EQ(a.StartAnimacion(ANIM_ANDAR, false, true, 9, false, -1.0f, true), 0);
    EXPECT_FLOAT_EQ(modelo->GetPeso(), 1.0f);
    // From ANDAR to QUIETO: the caller's blend stands, and the fade runs over its ticks.
    ASSERT_EQ(a.StartAnimacion(ANIM_QUIETO, false, true, 4, false, -1.0f, true), 0);
    EXPECT_LT(modelo->GetPeso(), 1.0f);
    for (int i = 0; i < 4; ++i)
        a.AvanzaAnimacion(1.0f);
    EXPECT_FLOAT_EQ(modelo->GetPeso(), 1.0f);
}

TEST_F(AnimadorPrueba, MarcasYPisadasSeTrazanEnSuFrame) {
    Animador a;
    Inicia(a);
    CSector sector;
    const float pos[3] = {1, 2, 3};
    a.UpdatePose(&sector, 0, pos, 0);
    trazas.clear();
    a.SetFrameActual(3.0f);
    a.AvanzaAnimacion(2.0f); // 3 -> 5: the step at 5 does not fire yet
    a.AvanzaAnimacion(1.0f); // 5 -> 6: it does
    a.SetFrameActual(18.0f);
    a.AvanzaAnimacion(3.0f); // wraps to 1: the mark at frame 0 fires
    ASSERT_EQ(trazas.size(), 3u);
    EXPECT_NE(trazas[0].find("pisada DERECHO en 5"), std::string::npos);
    EXPECT_NE(trazas[1].find("HUELLA ?: pie DERECHO en (1.0, 2.0, 3.0)"), std::string::npos) << trazas[1];
    EXPECT_NE(trazas[2].find("QUIETO marca RESPIRA en 0"), std::string::npos);
    EXPECT_TRUE(a.TieneMarcasTiempo(ANIM_QUIETO));
    EXPECT_EQ(a.GetMarcaTiempo(ANIM_QUIETO, "respira"), 0);
    EXPECT_EQ(a.GetMarcaTiempo(ANIM_ANDAR, nullptr), -1);
}

// The derived animators turn the drawing angle from their Update, while the unit's turn of this tick is
// known.
struct AnimadorGiro : Animador {
    float a = 0, b = 0;
    void Update() override { GiraAnguloFijo(a, b); }
};

TEST_F(AnimadorPrueba, GiraAnguloFijoConPasoCeroNoSeMueve) {
    struct Caso {
        float a, b;
        int32_t giro; // this tick's turn of the unit
        uint32_t esperado;
    };
    const uint32_t grados10 = uint32_t(int64_t(10.0 * 4294967296.0 / 360.0));
    const Caso casos[] = {
        {2.0f, 1.0f, int32_t(grados10), 0u - grados10}, // the drawing angle turns against the unit
        {2.0f, 1.0f, -int32_t(grados10), grados10},
        {1.0f, 1.0f, int32_t(grados10), 0u},
        {1.0f, 0.0f, int32_t(grados10), 0u}, // a zero step leaves the angle where it is
        {0.0f, 0.0f, 0, 0u},
    };
    for (const Caso& c : casos) {
        AnimadorGiro g;
        Inicia(g);
        const float pos[3] = {};
        g.UpdatePose(nullptr, 0, pos, 0);
        g.SetAngulo(0);
        g.a = c.a;
        g.b = c.b;
        g.UpdatePose(nullptr, uint32_t(c.giro), pos, 0);
        EXPECT_NEAR(double(int32_t(g.GetAnguloDibujo() - c.esperado)), 0.0, 2.0)
            << c.a << " " << c.b << " " << c.giro;
    }
}

TEST_F(AnimadorPrueba, ElRegistroGuardadoVuelveIgual) {
    Animador a;
    {
        FlujoVector f;
        EXPECT_EQ(a.Serialize(1, &f), 0);
        EXPECT_EQ(f.datos, std::vector<uint8_t>{0});
    }
    Inicia(a);
    a.StartAnimacion(ANIM_ANDAR, false, false, 0, false, 7.0f, true);
    const float pos[3] = {5, 6, 7};
    a.UpdatePose(nullptr, 0x1000, pos, 0);
    FlujoVector f;
    ASSERT_EQ(a.Serialize(1, &f), 0);
    Animador b;
    FlujoVector lectura;
    lectura.datos = f.datos;
    ASSERT_EQ(b.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.pos, f.datos.size());
    EXPECT_TRUE(b.IsInit());
    EXPECT_EQ(b.GetFigura(), a.GetFigura());
    EXPECT_EQ(b.GetAnimacionActual(), ANIM_ANDAR);
    EXPECT_FLOAT_EQ(b.GetFrameActual(), 7.0f);
    FlujoVector otra;
    ASSERT_EQ(b.Serialize(1, &otra), 0);
    EXPECT_EQ(otra.datos, f.datos);
    // Every cut of the record fails cleanly and leaves the animator uninitialised.
    for (size_t n = 1; n < f.datos.size(); n += 7) {
        FlujoVector corta;
        corta.datos.assign(f.datos.begin(), f.datos.begin() + std::ptrdiff_t(n));
        Animador c;
        EXPECT_EQ(c.Serialize(0, &corta), 1) << n;
        EXPECT_FALSE(c.IsInit());
    }
}

// Places the pose puts the model at, each refused off the world: the place at byte 42, the fixed
// reference place at 70 (free, its first number the free mark, unless the flags at 1 use it), the
// latched reference at 98, the fixed order place at 122, the frame count at 138; and the scenario at 134,
// which the world must have.
TEST_F(AnimadorPrueba, UnRegistroConLugaresFueraDelMundoSeRechaza) {
    Animador a;
    Inicia(a);
    const float pos[3] = {5, 6, 7};
    a.UpdatePose(nullptr, 0x1000, pos, 0);
    FlujoVector f;
    ASSERT_EQ(a.Serialize(1, &f), 0);
    ASSERT_EQ(le::LoadF32(&f.datos[70]), POS_LIBRE);
    const uint32_t flags = le::Load32(&f.datos[1]);
    struct Caso {
        const char* que;
        std::vector<std::pair<size_t, uint32_t>> cambios;
        bool lee;
    };
    const Caso casos[] = {
        {"the fixed reference place used while free", {{1, flags | ANIM_FL_POS_REF_FIJA}}, false},
        {"the fixed reference place used and set",
         {{1, flags | ANIM_FL_POS_REF_FIJA}, {70, 0x40000000}, {74, 0}, {78, 0}},
         true},
        {"a place that is not a number", {{42, 0x7FC00000}}, false},
        {"a fixed order place far away", {{122, 0x7149F2CA}}, false},
        {"a free latch with its height far away", {{98, 0x7F7FFFFF}, {106, 0xF149F2CA}}, false},
        {"an endless frame count", {{138, 0x7F800000}}, false},
        {"a scenario the world does not have", {{134, 0x7FFFFFFF}}, false},
        {"no scenario", {{134, 0xFFFFFFFF}}, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        FlujoVector lectura;
        lectura.datos = f.datos;
        for (const auto& [donde, valor] : c.cambios)
            le::Store32(&lectura.datos[donde], valor);
        Animador b;
        EXPECT_EQ(b.Serialize(0, &lectura) == 0, c.lee);
        EXPECT_EQ(b.IsInit(), c.lee);
    }
}

TEST_F(AnimadorPrueba, CapasYAspecto) {
    Animador a;
    Inicia(a);
    a.SetCapa4(true);
    EXPECT_EQ(a.GetCapa(), 4);
    EXPECT_EQ(a.GetFlags() & ANIM_FL_CAPA4_FIJA, ANIM_FL_CAPA4_FIJA);
    a.RestauraCapa();
    EXPECT_EQ(a.GetCapa(), 0);
    EXPECT_FALSE(a.SetGeometria(-1));
    EXPECT_TRUE(a.SetGeometria(1));
    EXPECT_FALSE(a.SetGeometria(0)); // an override is active
    a.ClearGeometria();
    EXPECT_FALSE(a.TieneGeometria());
    EXPECT_FALSE(a.SetValorContorno(0.0f));
}

} // namespace
