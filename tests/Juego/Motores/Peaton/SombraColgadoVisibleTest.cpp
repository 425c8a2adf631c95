// The drop line under a hanging unit reaches the picture: over the demo's outdoor scenario its dashes
// show in the column above its ground point, in software, through the reference device and through the
// GL device where there is one (the game draws through a device).
#include "../../EscenaDemoDispositivo.h"

#include "Juego/Motores/Peaton/CSombraColgado.h"

namespace {

constexpr float kPosicion[2] = {180.0f, 120.0f};
// A ground point on the grass and the height of the unit above it: 76 rows of line.
constexpr float kSuelo[3] = {220.0f, 150.0f, 0.0f};
constexpr float kAltura = 100.0f;

class SombraColgadoVisible : public EscenaDemoDispositivo {
protected:
    // The scene without the line, with it, and with it a tick later (the dashes moved on).
    void Fotogramas(bool dispositivo) {
        Prepara(dispositivo, kPosicion);
        Pantalla(kSuelo, m_suelo);
        Fotograma(m_sin);
        CSombraColgado linea;
        ASSERT_EQ(0, linea.Init(kSuelo, 0, kAltura));
        ASSERT_TRUE(linea.GetDibujable());
        Fotograma(m_con);
        linea.Update();
        Fotograma(m_luego);
    }

    // Rows of the column above the ground point (a few pixels either side) where `a` differs from `b`.
    int32_t FilasCambiadas(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b) const {
        const int32_t cx = int32_t(m_suelo[0]), cy = int32_t(m_suelo[1]);
        int32_t filas = 0;
        for (int32_t y = cy - CSombraColgado::GetNumFilas(kAltura); y <= cy; ++y) {
            bool cambia = false;
            for (int32_t x = cx - 3; x <= cx + 3; ++x)
                if (x >= 0 && y >= 0 && x < kAncho && y < kAlto)
                    cambia = cambia || a[size_t(y) * kAncho + x] != b[size_t(y) * kAncho + x];
            filas += cambia;
        }
        return filas;
    }
    void CompruebaLinea() const {
        ASSERT_EQ(m_con.size(), m_sin.size());
        // Half the rows of a dash cycle are drawn; added over bright grass some of them change nothing.
        const int32_t n = CSombraColgado::GetNumFilas(kAltura);
        EXPECT_GE(FilasCambiadas(m_con, m_sin), n / 5) << "at (" << m_suelo[0] << ", " << m_suelo[1] << ")";
        EXPECT_GT(FilasCambiadas(m_luego, m_con), 0) << "the dashes did not move";
    }

    float m_suelo[2] = {};
    std::vector<uint16_t> m_con, m_sin, m_luego;
};

} // namespace

TEST_F(SombraColgadoVisible, TheLineShowsInSoftware) {
    Fotogramas(false);
    CompruebaLinea();
}

TEST_F(SombraColgadoVisible, TheLineShowsThroughTheDevice) {
    Fotogramas(true);
    CompruebaLinea();
}

TEST_F(SombraColgadoVisible, TheLineShowsThroughTheGLDevice) {
    if (!CreaGL()) GTEST_SKIP() << kSinGL;
    Fotogramas(true);
    CompruebaLinea();
}
