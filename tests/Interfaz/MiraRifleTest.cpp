// The sniper rifle's telescopic sight on the demo: the rifle tool puts the sight into a window, the
// action files the view through that window with the viewer and takes it away again, and
// the view looks from the window's stand point back across it, as the table of headings shows.
#include "InterfazDemo.h"

#include "Interfaz/Mando/AccionesMapeadas.h"
#include "Interfaz/Visor/CEntornoDramaticasJuego.h"
#include "Juego/AccionesUsuario/AUDispararRifle.h"
#include "Juego/Contratos/VistasDramaticas.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include "utils/Geometria/AnguloBinario.h"

#include <cmath>

namespace prueba {

namespace {

struct VistasGrabadas : IVistasDramaticas {
    struct Alta {
        CBicho* bicho;
        int32_t tipo;
        CBicho* objetivo;
    };
    std::vector<Alta> altas;
    std::vector<int32_t> bajas;
    int32_t AddVista(CBicho* bicho, int32_t tipo, CBicho* objetivo, int32_t, int32_t) override {
        altas.push_back({bicho, tipo, objetivo});
        return int32_t(40 + altas.size());
    }
    void RemoveVista(int32_t id) override { bajas.push_back(id); }
};

} // namespace

TEST_F(InterfazDemo, TheRifleToolPutsTheSightIntoAWindowAndTheViewOpensAndClosesWithIt) {
    ASSERT_EQ(RegisterItemsSimples(), 0);
    ASSERT_TRUE(Carga());
    VistasGrabadas vistas;
    IVistasDramaticas* anteriores = GetVistasDramaticas();
    SetVistasDramaticas(&vistas);
    mision.Tick(true);
    CBicho* soldado = Bicho("SOLDADO_1");
    CBicho* ventana = Bicho("VENTANA_CASA");
    auto* compor = dynamic_cast<ComporUsuario*>(soldado->GetComportamiento());
    ASSERT_NE(compor, nullptr);
    auto* rifle = dynamic_cast<AUDispararRifle*>(compor->FindAccionTipo(AUDispararRifle::TIPO));
    ASSERT_NE(rifle, nullptr);
    SeleccionaConClic(soldado);
    // The sight goes into a window the shooter stands in front of: here the house's, from the room.
    const float dentro[3] = {280.0f, 280.0f, 0.0f};
    const int32_t e = GetMundo()->GetNumEscenario("EXTERIOR");
    soldado->SetPosicionYSector(e, dentro, GetMundo()->GetSectorBajo(e, dentro));
    // He faces the window as he draws: the house's sentry takes his post on its other side within
    // twenty ticks and holds it, and a sight into a held window is refused.
    const float* v = ventana->GetPosicion();
    soldado->SetAngulo(AnguloDesdeRadianes(float(std::atan2(v[1] - dentro[1], v[0] - dentro[0]))));
    mision.Tick(true);
    EXPECT_TRUE(Accion(ACCION_BOTON_RIFLE));
    auto entrega = [&] {
        for (const auto& [b, o] : cola)
            ASSERT_EQ(mision.AddOrden(b, o), 0);
        cola.clear();
    };
    entrega();

    CSeleccionMundo pick = PickMundo(ventana->GetPosicion()[0], ventana->GetPosicion()[1]);
    pick.bicho = ventana;
    Raton(EV_RATON_MOVER, pick);
    EXPECT_EQ(interfaz->GetCursor(), 59);
    Raton(EV_BOTON1_ABAJO, pick);
    ASSERT_EQ(cola.size(), 1u);
    EXPECT_EQ(cola[0].second.Verbo, V_METE_MIRA_EN_VENTANA);
    EXPECT_EQ(cola[0].second.GetRef<CBicho>(0), ventana);
    entrega();
    for (int t = 0; t < 200 && !rifle->IsMiraEnVentana(); ++t)
        mision.Tick(true);
    ASSERT_TRUE(rifle->IsMiraEnVentana());
    ASSERT_EQ(vistas.altas.size(), 1u);
    EXPECT_EQ(vistas.altas[0].bicho, soldado);
    EXPECT_EQ(vistas.altas[0].tipo, 3);
    EXPECT_EQ(vistas.altas[0].objetivo, ventana);
    EXPECT_EQ(rifle->GetIdVista(), 41);

    // Taking the sight out keeps the rifle drawn and takes the view away.
    COrdenBicho saca;
    saca.Verbo = V_SACA_MIRA_DE_VENTANA;
    ASSERT_EQ(mision.AddOrden(soldado, saca), 0);
    mision.Tick(true);
    EXPECT_FALSE(rifle->IsMiraEnVentana());
    EXPECT_EQ(rifle->GetFase(), AUDispararRifle::FASE_LISTO);
    EXPECT_EQ(vistas.bajas, std::vector<int32_t>{41});
    SetVistasDramaticas(anteriores);
}

TEST_F(InterfazDemo, TheViewThroughAWindowLooksFromItsStandPointBackAcrossIt) {
    ASSERT_TRUE(Carga());
    CBicho* ventana = Bicho("VENTANA_CASA");
    CInfoVentana* info = GetInfoVentana(ventana);
    ASSERT_TRUE(info && info->posicion.sector);
    const float* p = info->posicion.pos;
    constexpr uint32_t cuarto = 0x40000000u;
    const struct {
        uint32_t rumbo;
        float dx, dy;
    } casos[] = {{0, 10, 0}, {cuarto, 0, 10}, {2 * cuarto, -10, 0}, {3 * cuarto, 0, -10}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.rumbo);
        ventana->SetAngulo(c.rumbo);
        CCamaraDramatica cam;
        ASSERT_TRUE(CEntornoDramaticasJuego::GetCamaraVentana(ventana, &cam));
        EXPECT_NEAR(cam.punto[0], p[0] + c.dx, 1e-3f);
        EXPECT_NEAR(cam.punto[1], p[1] + c.dy, 1e-3f);
        EXPECT_FLOAT_EQ(cam.punto[2], p[2] + 60.0f);
        EXPECT_EQ(cam.sector, info->posicion.sector);
        EXPECT_EQ(cam.angulo, c.rumbo + 3 * cuarto);
        EXPECT_EQ(cam.inclinacion, 10u * 11930464u);
    }
    // No view without a stand point, nor through anything but a window.
    CSector* sector = info->posicion.sector;
    info->posicion.sector = nullptr;
    CCamaraDramatica cam;
    EXPECT_FALSE(CEntornoDramaticasJuego::GetCamaraVentana(ventana, &cam));
    info->posicion.sector = sector;
    EXPECT_FALSE(CEntornoDramaticasJuego::GetCamaraVentana(Bicho("SOLDADO_1"), &cam));
    EXPECT_FALSE(CEntornoDramaticasJuego::GetCamaraVentana(nullptr, &cam));
}

} // namespace prueba
