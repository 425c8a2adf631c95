// The input capture hooks: the base hook's operations and life cycle, and the window system handing each
// mouse message to its hooks before the windows, by falling priority, a capturing one keeping it.
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Interfaz/Ventanas/V_Ventana.h"
#include "Juego/Objetos/CGanchoEntrada.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_vistos;

class Gancho : public CGanchoEntrada {
public:
    Gancho(std::string nombre, int32_t prioridad, bool captura, CSistemaVentanas* sistema = nullptr,
           int32_t salePor = 0)
        : m_nombre(std::move(nombre)), m_prioridad(prioridad), m_captura(captura), m_sistema(sistema),
          m_salePor(salePor) {}
    ~Gancho() override {
        if (IsInicializado()) Free();
        Reset();
    }
    uint8_t Free() override { return CGanchoEntrada::Free(); }
    void OnMensaje(ISistemaVentanas*, const CEventoEntrada& e) override {
        g_vistos.push_back(m_nombre + " " + std::to_string(e.codigo));
        // A hook that ends itself on a message leaves the window system while it handles it.
        if (m_sistema && e.codigo == m_salePor) m_sistema->RemoveGancho(this);
    }
    int32_t GetPrioridad() override { return m_prioridad; }
    bool Captura() override { return m_captura; }

private:
    std::string m_nombre;
    int32_t m_prioridad;
    bool m_captura;
    CSistemaVentanas* m_sistema;
    int32_t m_salePor;
};

class Ventana : public V_Ventana {
public:
    Ventana() {
        const CRectangulo r{0, 0, 800, 600};
        Create(0, nullptr, &r);
    }
    bool OnMouse(int32_t, const CEventoEntrada& e) override {
        g_vistos.push_back("ventana " + std::to_string(e.codigo));
        return true;
    }
};

CEventoEntrada Raton(int32_t codigo) {
    CEventoEntrada e;
    e.codigo = codigo;
    e.teclaX = 10;
    e.repeticionY = 10;
    return e;
}

} // namespace

TEST(GanchoEntrada, TheBaseSeesNothingAndInitTwiceLeavesItInitialised) {
    CGanchoEntrada g;
    EXPECT_FALSE(g.IsInicializado());
    EXPECT_EQ(g.GetPrioridad(), 0);
    EXPECT_FALSE(g.Captura());
    g.OnMensaje(nullptr, Raton(EV_BOTON1_ABAJO));
    EXPECT_EQ(g.Init(), 0);
    EXPECT_EQ(g.Init(), 0);
    EXPECT_TRUE(g.IsInicializado());
    EXPECT_EQ(g.Free(), 1);
    EXPECT_EQ(g.Free(), 0);
    g.Init();
    EXPECT_EQ(g.Reset(), 1);
    EXPECT_FALSE(g.IsInicializado());
}

TEST(GanchoEntrada, HooksSeeTheMouseBeforeTheWindowsByPriorityAndACapturingOneKeepsIt) {
    g_vistos.clear();
    CSistemaVentanas sistema;
    ASSERT_EQ(sistema.Init(), 0);
    sistema.SetRaiz(new Ventana);
    Gancho bajo("bajo", 1, false), alto("alto", 10, false), igual("igual", 1, false);
    sistema.AddGancho(&bajo);
    sistema.AddGancho(&alto);
    sistema.AddGancho(&igual);
    sistema.AddGancho(&alto); // once only
    EXPECT_TRUE(sistema.OnMouse(Raton(EV_BOTON1_ABAJO)));
    EXPECT_EQ(g_vistos, (std::vector<std::string>{"alto 514", "bajo 514", "igual 514", "ventana 514"}));

    g_vistos.clear();
    Gancho captor("captor", 5, true, &sistema, EV_BOTON2_ABAJO);
    sistema.AddGancho(&captor);
    EXPECT_TRUE(sistema.OnMouse(Raton(EV_BOTON1_ARRIBA)));
    EXPECT_EQ(g_vistos, (std::vector<std::string>{"alto 517", "captor 517"}));
    // Its own end: it takes itself out on the right button, and the message goes on without it.
    g_vistos.clear();
    sistema.OnMouse(Raton(EV_BOTON2_ABAJO));
    EXPECT_EQ(g_vistos,
              (std::vector<std::string>{"alto 516", "captor 516", "bajo 516", "igual 516", "ventana 516"}));
    EXPECT_EQ(sistema.GetGanchos().size(), 3u);
    sistema.RemoveGancho(&alto);
    sistema.RemoveGancho(&alto);
    EXPECT_EQ(sistema.GetGanchos(), (std::vector<CGanchoEntrada*>{&bajo, &igual}));
    // Keys are not the hooks' business.
    g_vistos.clear();
    CEventoEntrada tecla;
    tecla.codigo = EV_TECLA_ABAJO;
    sistema.OnTecla(tecla);
    EXPECT_TRUE(std::find(g_vistos.begin(), g_vistos.end(), "bajo 257") == g_vistos.end());
}
