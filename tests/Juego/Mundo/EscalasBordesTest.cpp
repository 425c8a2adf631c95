// Ladders and hooks across sector borders on the hand-made scenario: the standing points beside a
// border (kept away from its ends, beyond a wall top, on the far side), the points for a ladder or hook
// already placed, and the dispatchers' checks and the messages they send in order.
#include "../Geometria/EscenarioFijo.h"
#include "../UtilesCompor/UnidadPrueba.h"

#include "Juego/Comportamientos/ComporRegistrados.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Objetos/Escalas/ComporGancho.h"
#include "Juego/Mundo/ColocacionEscalas.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"

#include <cmath>
#include <utility>
#include <vector>

using namespace prueba;

namespace {

struct Mensaje {
    int32_t codigo;
    void* datos;
    CColocacionBorde registro;
};

// The ladder and hook behaviours with the messages they were sent.
template <class Base> class Espia : public Base {
public:
    void RecibeMensaje(int32_t codigo, void* datos) override {
        Mensaje m{codigo, datos, {}};
        if (codigo == MSG_ESCALA_COLOCA || codigo == MSG_GANCHO_COLOCA)
            m.registro = *static_cast<CColocacionBorde*>(datos);
        recibidos.push_back(m);
    }
    std::vector<int32_t> Codigos() const {
        std::vector<int32_t> r;
        for (const Mensaje& m : recibidos)
            r.push_back(m.codigo);
        return r;
    }
    std::vector<Mensaje> recibidos;
};

class EscalasBordes : public EscenarioFijo {
protected:
    void SetUp() override {
        EscenarioFijo::SetUp();
        // The field's west border onto the ledge: its twin, the ledge's east border, can be dropped from.
        campo = B(CAMPO2, 3);
        cornisa = B(CORNISA, 1);
        unidad = Unidad(S(CAMPO2), 320, 150, 0);
        escala = Unidad(S(CAMPO2), 300, 150, 0);
        gancho = Unidad(S(CORNISA), 295, 150, 60);
        compEscala.GetInfo().portatil = 1;
        escala->SetComportamiento(&compEscala);
        gancho->SetTipoObjeto(TPB_GANCHO, nullptr);
        gancho->SetComportamiento(&compGancho);
    }
    void TearDown() override {
        escala->SetComportamiento(nullptr);
        gancho->SetComportamiento(nullptr);
    }
    static void ExpectPunto(const float* p, float x, float y, float z) {
        EXPECT_NEAR(p[0], x, 1e-3f);
        EXPECT_NEAR(p[1], y, 1e-3f);
        EXPECT_NEAR(p[2], z, 1e-3f);
    }

    CBordeSector* campo = nullptr;
    CBordeSector* cornisa = nullptr;
    std::unique_ptr<CBicho> unidad, escala, gancho;
    Espia<ComporEscala> compEscala;
    Espia<ComporGancho> compGancho;
};

} // namespace

TEST_F(EscalasBordes, ALadderDroppedOverABorderStandsTenUnitsBeyondItAwayFromItsEnds) {
    const struct { float y, pieY; } casos[] = {{150, 150}, {105, 110}, {195, 190}, {100, 110}};
    for (const auto& c : casos) {
        const float p[3] = {300, c.y, 0};
        float pos[3];
        CSector* sector = nullptr;
        uint32_t angulo = 1;
        ASSERT_EQ(escalas::GetPuntoEscalaTrasBorde(campo, p, pos, &sector, &angulo), 0) << c.y;
        ExpectPunto(pos, 290, c.pieY, 60);
        EXPECT_EQ(sector, S(CORNISA));
        EXPECT_EQ(angulo, AnguloDesdeRadianes(float(std::atan2(0.0, 100.0))));
    }
    // Across a wall top the foot stands beyond it, in the sector behind: here the wall block.
    S(CORNISA)->SetFlags(FlagSector::SECTOR_VALLA);
    const float p[3] = {300, 150, 0};
    float pos[3];
    CSector* sector = nullptr;
    ASSERT_EQ(escalas::GetPuntoEscalaTrasBorde(campo, p, pos, &sector, nullptr), 0);
    ExpectPunto(pos, 190, 150, 0);
    EXPECT_EQ(sector, S(MURO));
    // With no way out beyond it the drop is refused.
    CBordeSector* salida = B(CORNISA, 3);
    CBordeSector* gemelo = std::exchange(salida->gemelo, nullptr);
    EXPECT_EQ(escalas::GetPuntoEscalaTrasBorde(campo, p, pos, &sector, nullptr), 1);
    salida->gemelo = gemelo;
    S(CORNISA)->ClearFlags(FlagSector::SECTOR_VALLA);
    // No drop flag, an outer edge, missing outputs.
    EXPECT_EQ(escalas::GetPuntoEscalaTrasBorde(B(CAMINO, 1), p, pos, &sector, nullptr), 1);
    EXPECT_EQ(escalas::GetPuntoEscalaTrasBorde(B(CAMINO, 0), p, pos, &sector, nullptr), 1);
    EXPECT_EQ(escalas::GetPuntoEscalaTrasBorde(campo, p, nullptr, &sector, nullptr), 1);
}

TEST_F(EscalasBordes, AHookStandsTwelveUnitsOnItsSideAndLandsAcrossMovedOnlyATenthFromAnEnd) {
    cornisa->gemelo->AddFlags(FlagBorde::CAIDA_ALTA);
    const struct {
        float y, cercaY, lejosY;
    } casos[] = {{150, 150, 150}, {103, 106, 100.1f}, {198, 194, 199.9f}};
    for (const auto& c : casos) {
        const float p[3] = {300, c.y, 60};
        float pos[3];
        CSector* sector = nullptr;
        uint32_t angulo = 0;
        ASSERT_EQ(escalas::GetPuntoGanchoBorde(cornisa, p, pos, &sector, &angulo), 0) << c.y;
        ExpectPunto(pos, 288, c.cercaY, 60);
        EXPECT_EQ(sector, S(CORNISA));
        EXPECT_EQ(angulo, AnguloDesdeRadianes(float(std::atan2(0.0, 100.0))));
        ASSERT_EQ(escalas::GetPuntoGanchoTrasBorde(cornisa, p, pos, &sector, &angulo), 0) << c.y;
        // The landing is pulled a fifth of a unit towards the far sector's centre.
        EXPECT_NEAR(pos[1], c.lejosY, 0.5f);
        EXPECT_GT(pos[0], 300.0f);
        EXPECT_EQ(sector, S(CAMPO2));
        // The opposite way to the near side; truncated from the float angle, not rounded.
        EXPECT_EQ(angulo, AnguloDesdeRadianes(float(std::atan2(0.0, -100.0))));
    }
    const float p[3] = {300, 150, 60};
    float pos[3];
    CSector* sector = nullptr;
    EXPECT_EQ(escalas::GetPuntoGanchoBorde(B(CAMINO, 1), p, pos, &sector, nullptr), 1) << "not crossable";
    EXPECT_EQ(escalas::GetPuntoGanchoTrasBorde(B(CAMINO, 0), p, pos, &sector, nullptr), 1) << "outer edge";
}

TEST_F(EscalasBordes, APlacedLadderOrHookIsUsedOnlyWhileNobodyHoldsIt) {
    // The ladder's foot on the ledge side of its border, its second border resting on the drop.
    CInfoEscala& e = compEscala.GetInfo();
    e.colocada = 1;
    e.bordeSuperior = cornisa;
    e.bordeInferior = campo;
    campo->gemelo->AddFlags(FlagBorde::OCUPADO);
    float pos[3];
    CSector* sector = nullptr;
    uint32_t angulo = 0;
    ASSERT_EQ(escalas::GetPuntoEscalaColocada(escala.get(), pos, &sector, &angulo), 0);
    ExpectPunto(pos, 290, 150, 60);
    EXPECT_EQ(sector, S(CORNISA));
    e.usuariosArriba = 1;
    EXPECT_EQ(escalas::GetPuntoEscalaColocada(escala.get(), pos, &sector, &angulo), 1) << "held";
    EXPECT_EQ(escalas::RecogerEscala(unidad.get(), escala.get()), 1);
    e.usuariosArriba = 0;
    campo->gemelo->ClearFlags(FlagBorde::OCUPADO);
    EXPECT_EQ(escalas::GetPuntoEscalaColocada(escala.get(), pos, &sector, &angulo), 1) << "not resting";
    e.sabana = 1;
    EXPECT_EQ(escalas::GetPuntoEscalaColocada(escala.get(), pos, &sector, &angulo), 0) << "a sheet ladder";
    // Taken back in either argument order; nothing is sent to a held ladder.
    EXPECT_TRUE(compEscala.recibidos.empty());
    EXPECT_EQ(escalas::RecogerEscala(escala.get(), unidad.get()), 0);
    ASSERT_EQ(compEscala.Codigos(), std::vector<int32_t>{MSG_ESCALA_RECOGE});
    EXPECT_EQ(compEscala.recibidos[0].datos, unidad.get());

    CInfoEscala& g = compGancho.GetInfo();
    EXPECT_EQ(escalas::GetPuntoGanchoColocado(gancho.get(), pos, &sector, &angulo), 1) << "not hooked";
    g.colocada = 1;
    g.utilizable = 1;
    g.puntoInferior[0] = 288;
    g.puntoInferior[1] = 150;
    g.puntoInferior[2] = 60;
    g.sectorInferior = S(CORNISA);
    ASSERT_EQ(escalas::GetPuntoGanchoColocado(gancho.get(), pos, &sector, &angulo), 0);
    ExpectPunto(pos, 288, 150, 60);
    EXPECT_EQ(angulo, gancho->GetAngulo());
    EXPECT_EQ(escalas::GetPuntoGanchoColocado(gancho.get(), pos, &sector, nullptr), 1)
        << "all outputs needed";
    g.usuariosArriba = 1;
    EXPECT_EQ(escalas::RecogerGancho(unidad.get(), gancho.get()), 1);
    g.usuariosArriba = 0;
    EXPECT_EQ(escalas::RecogerGancho(gancho.get(), unidad.get()), 0);
    EXPECT_EQ(compGancho.Codigos(), std::vector<int32_t>{MSG_GANCHO_RECOGE});
}

TEST_F(EscalasBordes, DispatchersCheckKindsAndPlacesAndSendTheirMessagesInOrder) {
    // Dropped over the border: the record holds the twin and the point nearest the unit on the floor.
    const float p[3] = {300, 150, 0};
    ASSERT_EQ(escalas::SoltarEscalaBorde(campo, unidad.get(), escala.get(), p), 0);
    ASSERT_EQ(compEscala.Codigos(), (std::vector<int32_t>{MSG_ESCALA_COLOCA, MSG_ESCALA_DESPLIEGA}));
    const CColocacionBorde& r = compEscala.recibidos[0].registro;
    EXPECT_EQ(r.borde, campo->gemelo);
    EXPECT_FLOAT_EQ(r.x, 300);
    EXPECT_FLOAT_EQ(r.y, 150);
    EXPECT_FLOAT_EQ(r.z, 60);
    EXPECT_EQ(compEscala.recibidos[1].datos, unidad.get());
    compEscala.recibidos.clear();
    EXPECT_EQ(escalas::SoltarEscalaBorde(B(CAMINO, 1), unidad.get(), escala.get(), p), 1);
    EXPECT_EQ(escalas::SoltarEscalaBorde(campo, unidad.get(), gancho.get(), p), 1) << "not a ladder";

    // From a window: only a roll-up or sheet ladder, and only with a passable foot below it.
    CInfoVentana info;
    auto ventana = Unidad(S(CORNISA), 250, 150, 60);
    ventana->SetTipoObjeto(TPB_VENTANA, &info);
    EXPECT_EQ(escalas::SoltarEscalaVentana(unidad.get(), ventana.get(), escala.get()), 1);
    info.pieEscala.sector = S(CAMPO2);
    ASSERT_EQ(escalas::SoltarEscalaVentana(unidad.get(), ventana.get(), escala.get()), 0);
    EXPECT_EQ(compEscala.Codigos(), (std::vector<int32_t>{MSG_ESCALA_VENTANA, MSG_ESCALA_DESPLIEGA}));
    EXPECT_EQ(compEscala.recibidos[0].datos, ventana.get());
    escala->SetTipoObjeto(TPB_ESCALA, nullptr);
    EXPECT_EQ(escalas::SoltarEscalaVentana(unidad.get(), ventana.get(), escala.get()), 1) << "a fixed ladder";

    // Hooks at a window: the first way needs the place at the window within 314 of the foot's height.
    info.pieGancho.sector = S(CAMPO2);
    info.lugarGancho.sector = S(CORNISA);
    info.lugarGancho.pos[2] = 314;
    EXPECT_EQ(escalas::EngancharGanchoVentanaA(unidad.get(), ventana.get(), gancho.get()), 1);
    ASSERT_EQ(escalas::EngancharGanchoVentanaB(unidad.get(), ventana.get(), gancho.get()), 0);
    info.lugarGancho.pos[2] = 313;
    ASSERT_EQ(escalas::EngancharGanchoVentanaA(unidad.get(), ventana.get(), gancho.get()), 0);
    EXPECT_EQ(compGancho.Codigos(), (std::vector<int32_t>{MSG_GANCHO_VENTANA, MSG_GANCHO_SUBE_B,
                                                          MSG_GANCHO_VENTANA, MSG_GANCHO_SUBE_A}));
    compGancho.recibidos.clear();
    // Hooks at a border: only where it can be crossed, the record naming the twin and the point given.
    const float borde[3] = {300, 150, 60};
    EXPECT_EQ(escalas::EngancharGanchoBordeA(cornisa, unidad.get(), gancho.get(), borde), 1);
    cornisa->gemelo->AddFlags(FlagBorde::CAIDA_ALTA);
    ASSERT_EQ(escalas::EngancharGanchoBordeB(cornisa, unidad.get(), gancho.get(), borde), 0);
    ASSERT_EQ(compGancho.Codigos(), (std::vector<int32_t>{MSG_GANCHO_COLOCA, MSG_GANCHO_SUBE_B}));
    EXPECT_EQ(compGancho.recibidos[0].registro.borde, cornisa->gemelo);
    EXPECT_FLOAT_EQ(compGancho.recibidos[0].registro.z, 60);
    EXPECT_EQ(escalas::EngancharGanchoBordeA(cornisa, unidad.get(), escala.get(), borde), 1) << "not a hook";
    EXPECT_EQ(escalas::EngancharGanchoBordeA(cornisa, nullptr, gancho.get(), borde), 1);
}
