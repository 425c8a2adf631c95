// The static sound manager: groups, waiting and parking, handles, levels and finished sounds.
#include "EntornoSonido.h"

#include "Sonido/CGestorSonidosStatic.h"

namespace {

constexpr uint32_t BUCLE = CGestorSonidosStatic::FLAG_BUCLE;
constexpr int G1 = CGestorSonidosStatic::GRUPO_MANEJADOS;

// The fixture gives the manager 16 channels and two sounds of 4 bytes a frame: LARG lasts 22050
// frames, CORT 100. Tests move time with Avanza, counted in frames, while GetPosicion answers in
// bytes.
class GestorSonidosStatic : public EntornoSonido {
protected:
    void SetUp() override {
        EntornoSonido::SetUp();
        EscribeWav("LARGO.WAV", 22050);
        EscribeWav("CORTO.WAV", 100);
        EscribeLista("[ .FLI \"LARG\" .WAV ( \"LARGO.WAV\" ) ] [ .FLI \"CORT\" .WAV ( \"CORTO.WAV\" ) ]");
        ASSERT_EQ(datos.Init("DATA\\SONIDOS\\", "DATA\\SONIDOS\\"), 0);
        ASSERT_EQ(st.Init(&dispositivo, &datos, 16), 0);
    }
    void TearDown() override {
        // The manager was set up with the base fixture's device and data, so it lets go of them
        // before the base tears them down.
        st.Free();
        EntornoSonido::TearDown();
    }
    // The default group holds just channels 0 and 1, so two sounds fill it and a third has to be
    // refused, wait or displace one.
    uint32_t Play(const char* codigo, uint32_t flags, float volumen = 1.0f, int grupo = G1) {
        return st.PlaySonido(CodigoSonido(codigo), grupo, flags, 0.0f, volumen, nullptr, 1.0f, 0);
    }
    // Gives -1 for a handle that holds no channel, which includes a loop that is waiting or parked
    // yet still counts as sounding.
    int Canal(uint32_t handle) {
        for (uint32_t i = 0; i < st.GetNumCanales(); ++i)
            if (st.GetCanal(int(i)).ocupado && st.GetCanal(int(i)).peticion.handle == handle) return int(i);
        return -1;
    }
    CGestorSonidosStatic st;
};

TEST_F(GestorSonidosStatic, GroupsOfSixteenChannels) {
    const std::tuple<int, int, int, const char*> grupos[] = {
        {0, 8, 15, "INDEFINIDOS"}, {1, 0, 1, "MANEJADOS"}, {2, 2, 3, "NO MANEJADOS"}, {3, 4, 7, "AMBIENTE"}};
    for (auto [g, primero, ultimo, nombre] : grupos) {
        EXPECT_EQ(st.GetGrupo(g).primero, primero);
        EXPECT_EQ(st.GetGrupo(g).ultimo, ultimo);
        EXPECT_STREQ(st.GetGrupo(g).nombre, nombre);
    }
    EXPECT_EQ(Canal(Play("CORT", 0, 1.0f, 3)), 4);
    EXPECT_EQ(Play("NADA", 0), 0u);
    // Groups run from 0 to 3, so group 4 is refused with handle 0, like an unknown code.
    EXPECT_EQ(st.PlaySonido(CodigoSonido("CORT"), 4, 0, 0, 1, nullptr, 1, 0), 0u);
}

TEST_F(GestorSonidosStatic, FullGroupDropsOneShotsAndQueuesLoops) {
    uint32_t a = Play("LARG", 0), b = Play("LARG", 0);
    EXPECT_EQ(a, 1u);
    EXPECT_EQ(b, 2u);
    EXPECT_EQ(Play("CORT", 0), 0u);
    uint32_t espera = Play("LARG", BUCLE);
    EXPECT_EQ(espera, 3u) << "the refused one-shot did not use a handle";
    EXPECT_TRUE(st.IsSonando(espera));
    EXPECT_FALSE(st.IsCanalActivo(espera));
    EXPECT_EQ(st.GetNumEspera(), 1);
    Avanza(5000);
    // No Update follows: stopping the sound on channel 0 hands that channel to the waiting loop
    // within the call.
    st.StopSonido(a);
    EXPECT_EQ(Canal(espera), 0);
    EXPECT_EQ(st.GetPosicion(espera), 0u) << "a waiting loop starts from its beginning";
    EXPECT_EQ(st.GetNumEspera(), 0);
}

TEST_F(GestorSonidosStatic, QuietLoopsAreDisplacedAndParked) {
    uint32_t quieto = Play("LARG", BUCLE, 0.08f);
    // Fills channel 1 with a full-volume one-shot, leaving the quiet loop as the one that can be
    // displaced.
    Play("LARG", 0);
    uint32_t nuevo = Play("CORT", 0);
    EXPECT_EQ(Canal(nuevo), 0) << "took the quiet loop's channel";
    EXPECT_TRUE(st.IsSonando(quieto));
    EXPECT_FALSE(st.IsCanalActivo(quieto));
    st.SetVolumen(quieto, 0.5f);
    EXPECT_FALSE(st.IsCanalActivo(quieto)) << "no free channel in its group";
    st.StopSonido(nuevo);
    EXPECT_TRUE(st.IsCanalActivo(quieto));

    // Below 0.05 a loop parks; at 0.06 it comes back from its beginning on a free channel.
    Avanza(1000);
    st.SetVolumen(quieto, 0.04f);
    EXPECT_FALSE(st.IsCanalActivo(quieto));
    EXPECT_TRUE(st.IsSonando(quieto));
    st.SetVolumen(quieto, 0.06f);
    EXPECT_TRUE(st.IsCanalActivo(quieto));
    // The loop had reached byte 4000 (1000 frames of 4 bytes) before it parked, so 0 shows a
    // restart and not a resume.
    EXPECT_EQ(st.GetPosicion(quieto), 0u);
    // A one-shot keeps its channel however quiet.
    uint32_t corto = Play("LARG", 0, 1.0f, 0);
    st.SetVolumen(corto, 0.01f);
    EXPECT_TRUE(st.IsCanalActivo(corto));
}

TEST_F(GestorSonidosStatic, HandlesSkipZero) {
    // The next handle is 4294967295, and one more step wraps to 0. As 0 means failure, the count
    // moves on to 1.
    st.SetContador(-1);
    EXPECT_EQ(Play("CORT", 0, 1.0f, 0), uint32_t(-1));
    EXPECT_EQ(Play("CORT", 0, 1.0f, 0), 1u);
}

TEST_F(GestorSonidosStatic, FinishedOneShotsFreeTheirChannelAndLoopsStay) {
    uint32_t corto = Play("CORT", 0), bucle = Play("CORT", BUCLE);
    // 200 frames take the one-shot past its 100 and the loop twice round; the count of 1 below is
    // the one-shot alone.
    Avanza(200);
    EXPECT_EQ(st.UpdateContando(), 1);
    EXPECT_FALSE(st.IsSonando(corto));
    EXPECT_TRUE(st.IsCanalActivo(bucle));
}

TEST_F(GestorSonidosStatic, PushAndPopRestoreEveryForm) {
    // The group's two channels go to the first two loops, so the third waits. The paused one keeps
    // its channel, which leaves one sound in each form to save.
    uint32_t sonando = Play("LARG", BUCLE), pausado = Play("LARG", BUCLE), espera = Play("LARG", BUCLE);
    st.Pause(pausado);
    Avanza(1000);
    st.PushEstado();
    EXPECT_EQ(st.GetNumNiveles(), 1u);
    EXPECT_FALSE(st.IsSonando(sonando));
    Avanza(3000);
    uint32_t otro = Play("CORT", 0);
    EXPECT_EQ(Canal(otro), 0);
    st.StopSonido(otro);
    st.PopEstado();
    EXPECT_EQ(st.GetNumNiveles(), 0u);
    // 1000 frames of 4 bytes were played before the push; the 3000 that passed while suspended do
    // not count.
    EXPECT_EQ(st.GetPosicion(sonando), 4000u) << "continues where it stopped";
    EXPECT_TRUE(st.IsPausado(pausado));
    EXPECT_TRUE(st.IsSonando(espera));
    EXPECT_FALSE(st.IsCanalActivo(espera));
    EXPECT_EQ(st.GetNumEspera(), 1);
}

TEST_F(GestorSonidosStatic, AnEndInASuspendedLevelClearsThatSavedChannel) {
    uint32_t corto = Play("CORT", 0);
    Avanza(100); // ends before the push
    st.PushEstado();
    // The one-shot reached its end with no update before the push, so it was saved as still
    // holding a channel. This update has to find the end inside the saved level, or the pop would
    // bring the sound back.
    st.Update();
    st.PopEstado();
    EXPECT_FALSE(st.IsSonando(corto));
}

TEST_F(GestorSonidosStatic, RefreshingVolumesKeepsQuietLoopsPlaying) {
    uint32_t quieto = Play("LARG", BUCLE, 0.06f);
    Avanza(2000);
    // At 0.06 the loop is just above the parking limit of 0.05. Parking it and bringing it back
    // here would reset its position to 0.
    st.RefreshVolumenes();
    EXPECT_TRUE(st.IsCanalActivo(quieto));
    EXPECT_EQ(st.GetPosicion(quieto), 8000u) << "not restarted";
}

} // namespace
