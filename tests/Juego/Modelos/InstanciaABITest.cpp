// The animated instance: channel frames, the frame rules at the ends, cross-fades and mixes.
#include "tests/Juego/Modelos/ModelosPrueba.h"

namespace {

// Gives each test a cached model with four short animations of 20, 30, 12 and 1 frames and an
// instance initialised on it, so that frame arithmetic can be checked by hand. Tests drive the
// instance through its setters and Avanza, then read the result from the channels (0 for the
// current animation, 1 for the second one of a fade or mix) and from the state, which carries the
// tracks. The animation list belongs to the resource, so flags or links edited there change what
// the instance plays.
class Instancia : public CarpetaModelos {
protected:
    void SetUp() override {
        CarpetaModelos::SetUp();
        modeloabi::Modelo m = DescripcionDemo("MORADO");
        m.animaciones.clear();
        for (auto [nombre, ultimo] : {std::pair{"ANDAR", 19u}, {"CORRER", 29u}, {"GIRO", 11u}, {"UNO", 0u}}) {
            modeloabi::Animacion a;
            a.nombre = nombre;
            a.ultimoFrame = ultimo;
            // Each key is a frame number and then x, y, z in 1/128 units, so node 1 reaches x =
            // 40/128 = 0.3125 on the last frame. For UNO both keys fall on frame 0.
            a.pistas[1].rot.push_back({0, 0, 0, 0});
            a.pistas[1].rot.push_back({uint8_t(ultimo), 40, 0, 0});
            m.animaciones.push_back(a);
        }
        Escribe("DATA/ANIMS/ABI/PRUEBA.ABI", modeloabi::Escribe(m));
        recurso = cache.GetRecursoABI("PRUEBA.ABI", 0);
        ASSERT_NE(recurso, nullptr);
        lista = recurso->GetListaAnimaciones();
        inst.Init(recurso, &pose);
    }
    void TearDown() override {
        // The instance uses a resource owned by the cache, so it lets go before the base class
        // frees that cache.
        inst.Free();
        CarpetaModelos::TearDown();
    }
    CRecursoABI* recurso = nullptr;
    CListaAnimaciones* lista = nullptr;
    CInstanciaABI inst;
    CPoseMalla pose;
};

// These values are the indices of the records, so they must keep the order in which SetUp adds the
// animations.
enum { ANDAR, CORRER, GIRO, UNO };

TEST_F(Instancia, SetAnimacionPlacesTheFrameAndDirection) {
    // True reports a refusal: 4 is one past the last index and -1 names no animation.
    EXPECT_TRUE(inst.SetAnimacion(4, -1.0f, true));
    EXPECT_TRUE(inst.SetAnimacion(-1, -1.0f, true));
    // A start frame of -1 means the natural end for the direction: backwards over 20 frames that
    // is 19.
    EXPECT_FALSE(inst.SetAnimacion(ANDAR, -1.0f, false));
    EXPECT_FLOAT_EQ(inst.GetCanal(0).frame, 19.0f);
    EXPECT_EQ(inst.GetCanal(0).flags & CANAL_ATRAS, CANAL_ATRAS);
    EXPECT_FALSE(inst.SetAnimacion(CORRER, 7.5f, true));
    EXPECT_FLOAT_EQ(inst.GetEstado()->frame1, 7.5f);
    EXPECT_EQ(inst.GetEstado()->animacion1, recurso->GetTrack(CORRER));
    EXPECT_FLOAT_EQ(inst.GetEstado()->longitud1, 30.0f);
    EXPECT_FALSE(inst.SetAnimacionPorNombre("NINGUNA", -1.0f, true));
    EXPECT_EQ(inst.GetCanal(0).animacion, ANDAR) << "an unknown name plays the first animation";
}

// Frame rules at the ends, by the record's flags and links: (start frame, step, direction) -> result.
TEST_F(Instancia, FrameRulesAtTheEnds) {
    // Running off the front is measured from the frame count, off the back from 0. GIRO has 12
    // frames, so 11 + 2 = 13 overshoots by 1: a cycle lands on 1, a bounce on 11 - 1 = 10.
    // Backwards, 1 - 3 = -2 becomes 12 - 2 = 10 on a cycle and 2 on a bounce or a previous link. A
    // frameFinal of -1 leaves the exact frame unchecked.
    struct Caso {
        const char* que;
        int32_t anim;
        bool ciclica, rebota;
        int32_t siguiente, anterior;
        float desde, paso;
        bool adelante;
        int32_t animFinal;
        float frameFinal;
        bool atrasFinal;
    } casos[] = {
        {"cyclic wraps", GIRO, true, false, -1, -1, 11, 2, true, GIRO, 1, false},
        {"plain stops at the end", GIRO, false, false, -1, -1, 11, 2, true, GIRO, 11, false},
        {"bounce turns back", GIRO, false, true, -1, -1, 11, 2, true, GIRO, 10, true},
        {"chain carries the overshoot", GIRO, false, false, ANDAR, -1, 10, 4, true, ANDAR, 2, false},
        {"cyclic backwards wraps", GIRO, true, false, -1, -1, 1, 3, false, GIRO, 10, true},
        {"plain backwards stops at 0", GIRO, false, false, -1, -1, 1, 3, false, GIRO, 0, true},
        {"bounce backwards turns forwards", GIRO, false, true, -1, -1, 1, 3, false, GIRO, 2, false},
        {"previous link negates", GIRO, false, false, -1, CORRER, 1, 3, false, CORRER, 2, true},
        {"a huge step on a cycle ends inside", GIRO, true, false, -1, -1, 0, 1e9f, true, GIRO, -1, false},
        {"a one-frame animation keeps a frame below 1", UNO, true, false, -1, -1, 0, 0.7f, true, UNO, 0.7f,
         false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        // All the rows share one list, so links and flags left by the previous row are cleared on
        // every record, not just on the one under test.
        for (int32_t i = 0; i < 4; ++i) {
            lista->SetCiclica(i, false);
            auto* r = const_cast<CRegistroAnimacion*>(lista->Get(i));
            r->siguiente = r->anterior = -1;
            r->flags &= ~ANIMACION_REBOTA;
        }
        lista->SetCiclica(c.anim, c.ciclica);
        if (c.rebota) const_cast<CRegistroAnimacion*>(lista->Get(c.anim))->flags |= ANIMACION_REBOTA;
        if (c.siguiente >= 0) {
            ASSERT_TRUE(lista->SetSiguiente(c.anim, c.siguiente));
        }
        if (c.anterior >= 0) {
            ASSERT_TRUE(lista->SetAnterior(c.anim, c.anterior));
        }
        inst.SetAnimacion(c.anim, c.desde, c.adelante);
        inst.Avanza(c.paso);
        EXPECT_EQ(inst.GetCanal(0).animacion, c.animFinal);
        if (c.frameFinal >= 0) {
            EXPECT_FLOAT_EQ(inst.GetCanal(0).frame, c.frameFinal);
        }
        const float f = inst.GetCanal(0).frame;
        // Even where the exact frame is not compared, it must lie above -1 and below the frame
        // count of the animation that ends up playing, which a link may have changed.
        EXPECT_TRUE(f > -1.0f && f < float(lista->Get(c.animFinal)->numFrames)) << f;
        EXPECT_EQ((inst.GetCanal(0).flags & CANAL_ATRAS) != 0, c.atrasFinal);
        EXPECT_EQ(inst.GetEstado()->animacion1, recurso->GetTrack(c.animFinal));
    }
}

TEST_F(Instancia, CrossFadeWeightsAndEnd) {
    inst.SetAnimacion(ANDAR, 10.0f, true);
    EXPECT_FALSE(inst.StartTransicion(CORRER, 5, 0, -1.0f, true));
    EXPECT_EQ(inst.GetModo(), MODO_TRANSICION);
    EXPECT_EQ(inst.GetEstado()->animacion2, recurso->GetTrack(ANDAR));
    std::vector<float> pesos;
    // Round i of five gives i / 5, and the fifth round closes the fade and puts the weight back to
    // 0, so 0.8 never appears. The vectors are compared exactly, with no tolerance.
    for (int i = 0; i < 5; ++i) {
        inst.Avanza(1.0f);
        inst.StepTransicion();
        pesos.push_back(inst.GetPeso());
    }
    EXPECT_EQ(pesos, (std::vector<float>{0.0f, 0.2f, 0.4f, 0.6f, 0.0f}));
    EXPECT_EQ(inst.GetModo(), 0u);
    EXPECT_EQ(inst.GetEstado()->animacion2, nullptr);
    // The fifth Avanza comes before the StepTransicion that ends the fade, so the walk gets all
    // five steps: 10 + 5 = 15.
    EXPECT_FLOAT_EQ(inst.GetCanal(1).frame, 15.0f) << "the outgoing walk kept running";
}

TEST_F(Instancia, PhaseKeepingFadeStartsAtTheSameFraction) {
    inst.SetAnimacion(ANDAR, 10.0f, true);
    inst.StartTransicion(CORRER, 4, TRANSICION_SINCRONIZADA, -1.0f, true);
    // Phase is carried over by frame count: 10 of 20 frames becomes 15 of 30. SetFraccion below
    // scales by the last frame instead: 0.5 x 29 = 14.5 and 0.5 x 19 = 9.5.
    EXPECT_FLOAT_EQ(inst.GetCanal(0).frame, 15.0f);
    inst.SetFraccion(0.5f);
    EXPECT_FLOAT_EQ(inst.GetCanal(0).frame, 14.5f);
    EXPECT_FLOAT_EQ(inst.GetCanal(1).frame, 9.5f);
    // A zero length or -1 is a plain switch; -1 reports true.
    EXPECT_FALSE(inst.StartTransicion(GIRO, 0, 0, -1.0f, true));
    EXPECT_EQ(inst.GetModo(), 0u);
    EXPECT_TRUE(inst.StartTransicion(-1, 5, 0, -1.0f, true));
    EXPECT_EQ(inst.GetCanal(0).animacion, GIRO);
}

TEST_F(Instancia, TwoAnimationMixHoldsItsWeight) {
    // The result is 1 when the second animation does not exist and 0 on success. The 2.0 is where
    // channel 1 starts, so one step takes it to 3.
    EXPECT_EQ(inst.StartDosAnimaciones(CORRER, -1, 0.3f, 0, true), 1);
    EXPECT_EQ(inst.StartDosAnimaciones(CORRER, 9, 0.3f, 0, true), 1);
    EXPECT_EQ(inst.StartDosAnimaciones(CORRER, GIRO, 0.3f, 2.0f, true), 0);
    EXPECT_EQ(inst.GetModo(), MODO_MEZCLA);
    inst.Avanza(1.0f);
    EXPECT_FLOAT_EQ(inst.GetCanal(1).frame, 3.0f);
    inst.SetFrame(5.0f);
    EXPECT_FLOAT_EQ(inst.GetPeso(), 0.3f);
    // The fraction is that of channel 0: frame 5 over CORRER's last frame, 29.
    EXPECT_FLOAT_EQ(inst.GetFraccion(), 5.0f / 29.0f);
    inst.StartTransicion(ANDAR, 3, 0, -1.0f, true);
    EXPECT_EQ(inst.GetModo(), MODO_TRANSICION) << "a fade ends the mix";
}

TEST_F(Instancia, PoseOfOneAnimationLeavesTheChannelsAlone) {
    inst.SetAnimacion(ANDAR, 4.0f, true);
    const uint32_t nn = recurso->GetMalla()->GetDatos()->GetNumNodos();
    std::vector<CTransformNodo> salida(nn);
    const uint32_t mascara[2] = {0xffffffff, 0xffffffff};
    // Here true means success, the reverse of SetAnimacion. The caller supplies one transform per
    // node, and the mask holds one bit per node in two 32-bit words. An unknown animation or an
    // instance without a resource gives false.
    ASSERT_TRUE(inst.CalculaPoseAnimacion(CORRER, mascara, 29.0f, salida.data()));
    EXPECT_NEAR(salida[1].rotacionLocal[0], 40.0f / 128.0f, 1e-5f);
    EXPECT_EQ(inst.GetCanal(0).animacion, ANDAR);
    EXPECT_FALSE(inst.CalculaPoseAnimacion(7, mascara, 1.0f, salida.data()));
    CInstanciaABI suelta;
    EXPECT_FALSE(suelta.CalculaPoseAnimacion(0, mascara, 1.0f, salida.data()));
}

} // namespace
