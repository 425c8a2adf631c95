// The game pad's control of a unit: the stick's order by the unit's situation, the run toggle, the
// crouch button, and its saved record.
#include "Interfaz/Mando/CControlMando.h"
#include "Interfaz/Mando/CControladorInterfaz.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Geometria/AnguloBinario.h"

#include "../Juego/FlujoPrueba.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A controller that keeps the orders and item presses it is handed.
struct ControladorApuntado : CControladorInterfaz {
    CBicho* bicho = nullptr;
    std::vector<COrdenBicho> ordenes;
    std::vector<int32_t> items;
    CBicho* GetBicho() override { return bicho; }
    void RecibeOrden(const COrdenBicho& o, bool) override { ordenes.push_back(o); }
    void PulsaItem(int32_t item) override { items.push_back(item); }
};

CRegistro32 Stick(int32_t h, int32_t v, std::initializer_list<int> botones = {}) {
    CRegistro32 e;
    e.m_ejes[CControlMando::EJE_HORIZONTAL] = h;
    e.m_ejes[CControlMando::EJE_VERTICAL] = v;
    for (int b : botones)
        e.m_botones[b] = 1;
    return e;
}

uint32_t Angulo(int32_t h, int32_t v) {
    return AnguloDesdeRadianes(float(std::atan2(double(-v), double(h))));
}

class ControlMando : public ::testing::Test {
protected:
    void SetUp() override {
        destino.bicho = &bicho;
        ASSERT_EQ(mando.Init(3, &bicho), 0);
    }
    CBicho bicho;
    ControladorApuntado destino;
    CControlMando mando;
};

} // namespace

TEST_F(ControlMando, TheSticksOrderFollowsTheUnitsSituation) {
    const uint32_t giro = 0x20000000;
    const struct {
        const char* que;
        int32_t situacion, h, v;
        bool vista;
        int32_t verbo; // 0: no order
        uint8_t correr;
        uint32_t argumento;
    } casos[] = {
        {"ladder, stick at rest", 2, 0, 10, true, V_PAUSA_ESCALADA, 0, 0},
        {"ladder, stick right", 2, 100, 0, true, V_SUBE_ESCALA_CON_PAD, 0, 0},
        {"ladder, stick left", 2, -100, 0, true, V_SUBE_ESCALA_CON_PAD, 0, 0},
        {"ladder, stick down", 2, 10, 100, true, V_BAJA_ESCALA_CON_PAD, 0, 0},
        {"pole, stick up", 20, 0, -100, false, V_SUBE_POSTE_CON_PAD, 0, 0},
        {"pole, stick down", 20, 0, 100, false, V_BAJA_POSTE_CON_PAD, 0, 0},
        {"diving, past the run radius", 6, 0, -100, true, V_BUCEA_SEGUN_PAD, 1, giro + Angulo(0, -100)},
        {"diving, a small push", 6, 50, 0, true, V_BUCEA_SEGUN_PAD, 0, giro},
        {"diving without a view", 6, 50, 0, false, 0, 0, 0},
        {"climbing a facade", 37, -100, 0, true, V_TREPA_SEGUN_PAD, 0, Angulo(-100, 0)},
        {"walking", 1, 60, 60, true, V_AVANZA_SEGUN_PAD, 0, giro + Angulo(60, 60)},
        {"walking, inside the move radius", 1, 20, 20, true, 0, 0, 0},
        {"walking without a view", 1, 100, 0, false, 0, 0, 0},
    };
    for (const auto& c : casos) {
        bicho.m_modoMovimiento = c.situacion;
        destino.ordenes.clear();
        mando.Update(Stick(c.h, c.v), &destino, c.vista ? &giro : nullptr);
        if (!c.verbo) {
            EXPECT_TRUE(destino.ordenes.empty()) << c.que;
            continue;
        }
        ASSERT_EQ(destino.ordenes.size(), 1u) << c.que;
        EXPECT_EQ(destino.ordenes[0].Verbo, c.verbo) << c.que;
        EXPECT_EQ(destino.ordenes[0].Correr, c.correr) << c.que;
        EXPECT_EQ(uint32_t(destino.ordenes[0].Argumentos[0]), c.argumento) << c.que;
    }
}

TEST_F(ControlMando, TheRunButtonFlipsOncePerPressAndLettingTheStickGoEndsRunning) {
    const uint32_t giro = 0;
    bicho.m_modoMovimiento = 1;
    const struct {
        int32_t h;
        bool boton;
        bool corriendo;
    } pasos[] = {
        {100, true, true}, {100, true, true}, {100, false, true}, {100, true, false},
        {100, false, false}, {100, true, true}, {0, false, false}, {100, false, false},
    };
    for (const auto& p : pasos) {
        destino.ordenes.clear();
        mando.Update(p.boton ? Stick(p.h, 0, {CControlMando::BOTON_CORRER}) : Stick(p.h, 0), &destino, &giro);
        EXPECT_EQ(mando.IsCorriendo(), p.corriendo);
        if (p.h) {
            ASSERT_EQ(destino.ordenes.size(), 1u);
            EXPECT_EQ(destino.ordenes[0].Correr, p.corriendo ? 1 : 0);
        }
    }
}

TEST_F(ControlMando, OnlyItsOwnUnitTakesThePadAndButtonTwoCrouches) {
    const uint32_t giro = 0;
    CBicho otro;
    destino.bicho = &otro;
    mando.Update(Stick(100, 0), &destino, &giro);
    EXPECT_TRUE(destino.ordenes.empty()) << "another unit's controller is active";
    destino.bicho = &bicho;
    CEventoEntrada e;
    e.codigo = EV_JOY_ABAJO;
    e.teclaX = CControlMando::BOTON_AGACHARSE;
    mando.OnEvento(e, &destino);
    e.codigo = EV_JOY_ARRIBA;
    mando.OnEvento(e, &destino);
    e.codigo = EV_JOY_ABAJO;
    e.teclaX = 5;
    mando.OnEvento(e, &destino);
    EXPECT_EQ(destino.items, std::vector<int32_t>{10});
}

TEST_F(ControlMando, TheSavedRecordComesBackWholeAndEveryCutFails) {
    const uint32_t giro = 0;
    bicho.m_modoMovimiento = 1;
    mando.Update(Stick(100, 0, {CControlMando::BOTON_CORRER}), &destino, &giro);
    CFlujoPrueba w;
    ASSERT_EQ(mando.Serialize(1, &w), 0);
    const std::vector<uint8_t> datos = w.Datos();
    // Past the flag and the 43-byte block, the run toggle at byte 17 is set.
    ASSERT_GT(datos.size(), 44u);
    EXPECT_EQ(datos[17], 1);
    CControlMando leido;
    CFlujoPrueba r(datos);
    ASSERT_EQ(leido.Serialize(0, &r), 0);
    EXPECT_TRUE(leido.IsCorriendo());
    EXPECT_FLOAT_EQ(leido.GetRadioMoverse(), mando.GetRadioMoverse());
    CFlujoPrueba w2;
    ASSERT_EQ(leido.Serialize(1, &w2), 0);
    EXPECT_EQ(w2.Datos(), datos);
    for (size_t n = 0; n < datos.size(); ++n) {
        CControlMando corto;
        CFlujoPrueba c(std::vector<uint8_t>(datos.begin(), datos.begin() + std::ptrdiff_t(n)));
        EXPECT_NE(corto.Serialize(0, &c), 0) << n;
    }
    // A flag out of range is refused.
    std::vector<uint8_t> malo = datos;
    malo[0] = 7;
    CFlujoPrueba m(malo);
    CControlMando roto;
    EXPECT_NE(roto.Serialize(0, &m), 0);
}
