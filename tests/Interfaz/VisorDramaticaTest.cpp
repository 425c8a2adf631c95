// The dramatic window in the running demo mission: a creature's view shows in its own window over the
// scene, creatures are visible by the views that show them, and the viewer's saved block carries the
// window and the manager's queue, and the loaded viewer takes the creatures' view requests again.
#include "MisionVisor.h"

#include "Interfaz/Visor/CEntornoDramaticasJuego.h"
#include "Interfaz/Visor/CGestorDramaticas.h"
#include "Juego/Mundo/ListasMundo.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "../Juego/FlujoPrueba.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/VistasDramaticas.h"
#include "Juego/Contratos/VistasScript.h"

#include <cmath>
#include <cstring>

TEST_F(MisionVisor, ACreaturesDramaticViewShowsOverTheSceneAndTheSavedBlockKeepsIt) {
    ASSERT_TRUE(Carga());
    CBicho* soldado = GetMundo()->FindBicho("SOLDADO_1");
    ASSERT_NE(soldado, nullptr);
    mision.Tick(true);
    Vista()->CentraEnPunto(soldado->GetPosicion());
    EXPECT_TRUE(Visor()->IsBichoVisible(soldado));
    // Within the picture the demo's view shows it whole: only with its limits off does it look away.
    Vista()->GetCamara().SetLimitesActivos(false);
    Vista()->GetCamara().SetPosicion(10000.0f, 10000.0f, 1.0f);
    EXPECT_FALSE(Visor()->IsBichoVisible(soldado)) << "outside the view";
    Vista()->GetCamara().SetLimitesActivos(true);
    EXPECT_FALSE(Visor()->IsBichoVisible(nullptr));
    {
        // Himself out of every view, he is in sight through an active second body that one shows.
        const float aqui[3] = {soldado->GetPosicion()[0], soldado->GetPosicion()[1], soldado->GetPosicion()[2]};
        CSector* sector = soldado->GetSector();
        const uint32_t angulo = soldado->GetAngulo();
        Vista()->CentraEnPunto(aqui);
        CDummy cuerpo;
        std::memcpy(cuerpo.pos, aqui, sizeof aqui);
        cuerpo.sector = sector;
        SetDummyBicho(soldado, &cuerpo);
        const float lejos[3] = {aqui[0] + 5000.0f, aqui[1] + 5000.0f, aqui[2]};
        soldado->SetPosicion(lejos, sector, angulo);
        EXPECT_FALSE(Visor()->IsBichoVisible(soldado)) << "an inactive second body shows nothing";
        cuerpo.flags |= CDummy::FL_DUMMY_ACTIVO;
        EXPECT_TRUE(Visor()->IsBichoVisible(soldado));
        cuerpo.sector = nullptr;
        EXPECT_FALSE(Visor()->IsBichoVisible(soldado)) << "a second body in no scenario";
        SetDummyBicho(soldado, nullptr);
        soldado->SetPosicion(aqui, sector, angulo);
    }

    const std::vector<uint16_t> antes = Fotograma();
    CGestorDramaticas* g = Visor()->GetGestorDramaticas();
    ASSERT_NE(g, nullptr);
    const int32_t id = g->AddVista(soldado, CPeticionDramatica::BICHO);
    EXPECT_EQ(id, 0);
    Visor()->Update();
    ASSERT_TRUE(Visor()->IsDramaticaMostrada());
    CVentanaMundo* d = Visor()->GetDramatica();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->GetPadre(), Ventanas()->GetRaiz());
    EXPECT_EQ(d->GetEscenario(), soldado->GetEscenario());
    EXPECT_TRUE(d->IsPuntoVisible(soldado->GetPosicion())) << "the window centres on the creature";
    const std::vector<uint16_t> con = Fotograma();
    size_t distintos = 0;
    for (int32_t y = 10; y < 10 + 202; ++y)
        for (int32_t x = 560; x < 560 + 230; ++x)
            distintos += antes[size_t(y) * kAncho + x] != con[size_t(y) * kAncho + x];
    EXPECT_GT(distintos, 1000u) << "the dramatic window is drawn at (560, 10)";

    CFlujoPrueba escrito;
    ASSERT_EQ(Visor()->Serialize(1, &escrito), 0);
    CVisorMundo copia;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(copia.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    ASSERT_NE(copia.GetDramatica(), nullptr);
    EXPECT_TRUE(copia.IsDramaticaMostrada());
    EXPECT_EQ(copia.GetDramatica()->GetRect().x, 560);
    EXPECT_EQ(copia.GetDramatica()->GetMarco().GetTipo(), CGestorDramaticas::MARCO_DRAMATICA);
    ASSERT_EQ(copia.GetGestorDramaticas()->GetCola().size(), 1u);
    EXPECT_EQ(copia.GetGestorDramaticas()->GetCola().front().bicho, soldado);
    // The loaded viewer takes the creatures' view requests again, as a started one does.
    EXPECT_EQ(GetVistasDramaticas(), copia.GetGestorDramaticas());
    EXPECT_EQ(GetVistasScript(), copia.GetGestorDramaticas());
    CFlujoPrueba otra;
    ASSERT_EQ(copia.Serialize(1, &otra), 0);
    EXPECT_EQ(otra.Datos(), escrito.Datos());
    copia.Free();

    g->RemoveVista(id);
    Visor()->Update();
    EXPECT_FALSE(Visor()->IsDramaticaMostrada());
    EXPECT_EQ(Visor()->GetDramatica(), nullptr);
}

// The views at map objects stand before them by their kind: a door 20 units out along its heading, a
// window 10 from its stand point, each 60 higher, turned half round and a quarter, 10 degrees down; a
// transfer's view stands at its destination; other kinds and a sector without a transfer give none.
TEST_F(MisionVisor, TheViewsAtDoorsWindowsAndTransfersStandBeforeThem) {
    ASSERT_TRUE(Carga());
    CMundo* mundo = GetMundo();
    CBicho* puerta = mundo->FindBicho("PUERTA_SOTANO");
    CBicho* soldado = mundo->FindBicho("SOLDADO_1");
    ASSERT_NE(puerta, nullptr);
    ASSERT_NE(soldado, nullptr);
    constexpr uint32_t kGrado = 11930464u;
    CCamaraDramatica c;
    ASSERT_TRUE(CEntornoDramaticasJuego::GetCamaraMapa(puerta, &c));
    const float a = float(AnguloARadianes(int32_t(puerta->GetAngulo())));
    EXPECT_NEAR(c.punto[0], puerta->GetPosicion()[0] + 20.0f * std::cos(a), 1e-3f);
    EXPECT_NEAR(c.punto[1], puerta->GetPosicion()[1] + 20.0f * std::sin(a), 1e-3f);
    EXPECT_FLOAT_EQ(c.punto[2], puerta->GetPosicion()[2] + 60.0f);
    EXPECT_EQ(c.sector, puerta->GetSector());
    EXPECT_EQ(c.angulo, puerta->GetAngulo() + 0xC0000000u);
    EXPECT_EQ(c.inclinacion, 10 * kGrado);
    EXPECT_FALSE(CEntornoDramaticasJuego::GetCamaraMapa(soldado, &c)) << "a soldier is no map object";
    EXPECT_FALSE(CEntornoDramaticasJuego::GetCamaraMapa(nullptr, &c));

    // A transfer from the soldier's sector into the cellar.
    EXPECT_FALSE(CEntornoDramaticasJuego::GetCamaraTransfer(soldado->GetSector(), &c));
    CBicho* abajo = mundo->FindBicho("PUERTA_SUBIDA");
    ASSERT_NE(abajo, nullptr);
    CTransfer t;
    t.origen = soldado->GetSector();
    t.destino = abajo->GetSector();
    t.escenarioDestino = abajo->GetEscenario();
    t.puntoDestino[0] = 60.0f;
    t.puntoDestino[1] = 150.0f;
    t.anguloDestino = 90 * kGrado;
    mundo->GetListasMundo().transfers.registros.push_back(t);
    ASSERT_TRUE(CEntornoDramaticasJuego::GetCamaraTransfer(soldado->GetSector(), &c));
    EXPECT_EQ(c.sector, abajo->GetSector());
    EXPECT_FLOAT_EQ(c.punto[0], 60.0f);
    EXPECT_FLOAT_EQ(c.punto[2], 60.0f);
    EXPECT_EQ(c.angulo, 90 * kGrado - 0x80000000u + 0x40000000u);

    // Shown: the dramatic window looks into the cellar from there.
    CEntornoDramaticasJuego entorno;
    CPeticionDramatica p;
    p.tipo = CPeticionDramatica::OBJETO;
    p.sector = soldado->GetSector();
    ASSERT_TRUE(entorno.GetCamaraObjeto(p, &c));
    Visor()->ShowDramatica(entorno.GetEscenarioSector(c.sector), 0, c.punto, false, 2.9f, -1, c.inclinacion,
                           c.angulo, 0.0f);
    ASSERT_TRUE(Visor()->IsDramaticaMostrada());
    EXPECT_EQ(Visor()->GetDramatica()->GetEscenario(), abajo->GetEscenario());
    mundo->GetListasMundo().transfers.registros.pop_back();
    Visor()->HideDramatica();
}
