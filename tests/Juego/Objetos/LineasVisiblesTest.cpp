// Lines of map objects reach the picture: on the demo's outdoor scenario, the house window's frame and a
// sagging wire over the grass show along each of their segments, in software, through the reference
// device and through the GL device where there is one.
#include "../EscenaDemoDispositivo.h"

#include "Juego/Objetos/CDibujoLineas.h"

namespace {

constexpr float kPosicion[2] = {180.0f, 120.0f};

// The window's frame in the house wall as the demo places it, and a wire's two spans between posts.
const std::vector<float> kSegmentos = {
    274.0f, 205.0f, 35.0f, 286.0f, 205.0f, 35.0f, // sill
    274.0f, 205.0f, 55.0f, 286.0f, 205.0f, 55.0f, // lintel
    274.0f, 205.0f, 35.0f, 274.0f, 205.0f, 55.0f, // left upright
    200.0f, 120.0f, 40.0f, 240.0f, 120.0f, 30.0f, // wire, first span
    240.0f, 120.0f, 30.0f, 280.0f, 120.0f, 40.0f, // wire, second span
};
constexpr int kNumSegmentos = 5;

class LineasVisibles : public EscenaDemoDispositivo {
protected:
    // The scene drawn without the lines and with them, and where each segment's middle shows.
    void Fotogramas(bool dispositivo) {
        Prepara(dispositivo, kPosicion);
        for (int i = 0; i < kNumSegmentos; ++i) {
            const float* s = &kSegmentos[size_t(6 * i)];
            const float medio[3] = {(s[0] + s[3]) / 2, (s[1] + s[4]) / 2, (s[2] + s[5]) / 2};
            Pantalla(medio, m_medios[i]);
        }
        Fotograma(m_sin);
        CDibujoLineas lineas;
        ASSERT_EQ(0, lineas.Crea(0, kSegmentos, 255, 255, 255));
        Fotograma(m_con);
    }

    // Pixels the lines changed within a few pixels of a segment's middle.
    size_t Cambiados(int segmento) const {
        const int32_t cx = int32_t(m_medios[segmento][0]), cy = int32_t(m_medios[segmento][1]);
        size_t n = 0;
        for (int32_t y = cy - 2; y <= cy + 2; ++y)
            for (int32_t x = cx - 2; x <= cx + 2; ++x)
                if (x >= 0 && y >= 0 && x < kAncho && y < kAlto)
                    n += m_con[size_t(y) * kAncho + x] != m_sin[size_t(y) * kAncho + x];
        return n;
    }
    void CompruebaSegmentos() const {
        ASSERT_EQ(m_con.size(), m_sin.size());
        for (int i = 0; i < kNumSegmentos; ++i)
            EXPECT_GE(Cambiados(i), 3u) << "segment " << i << " at (" << m_medios[i][0] << ", " << m_medios[i][1]
                                        << ")";
    }

    float m_medios[kNumSegmentos][2] = {};
    std::vector<uint16_t> m_con, m_sin;
};

} // namespace

TEST_F(LineasVisibles, EverySegmentShowsInSoftware) {
    Fotogramas(false);
    CompruebaSegmentos();
}

TEST_F(LineasVisibles, EverySegmentShowsThroughTheDevice) {
    Fotogramas(true);
    CompruebaSegmentos();
}

TEST_F(LineasVisibles, EverySegmentShowsThroughTheGLDevice) {
    if (!CreaGL()) GTEST_SKIP() << kSinGL;
    Fotogramas(true);
    CompruebaSegmentos();
}
