// The movement manager and its destination resolver on the village: a unit passed through the house's
// upper window into the upper room (and refused at a window with no far side), and the places the
// resolver reads from a window's, a ladder's and a hook's own records.
#include "../Motores/Peaton/EntornoPueblo.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/CEstadoAnimacionUnidad.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Escalas/ComporEscala.h"
#include "Juego/Objetos/Escalas/ComporGancho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"

#include <cmath>
#include <memory>

namespace {

constexpr uint32_t kMedia = 0x80000000u;

class PasosPueblo : public EntornoPueblo {
protected:
    void SetUp() override {
        EntornoPueblo::SetUp();
        ventana = Bicho("VENTANA_ALTA_2");
        ASSERT_TRUE(ventana && GetInfoVentana(ventana));
        gestor = std::make_unique<CGestorMovimiento>();
        ASSERT_EQ(0, gestor->Init(nullptr));
        ASSERT_EQ(0, gestor->SetBicho(soldado));
        gestor->SetEstadoPostura(&postura);
    }
    void TearDown() override {
        gestor.reset();
        EntornoPueblo::TearDown();
    }
    int Corre(int max = 600) {
        int t = 0;
        for (; t < max && gestor->GetEstado() == GESTOR_EN_MARCHA; ++t) {
            Tick();
            gestor->Update();
        }
        return t;
    }
    CSector* Sector(float x, float y, float z) const {
        CMundo* mundo = GetMundo();
        return mundo->GetEscenario(mundo->GetNumEscenario("PUEBLO"))->GetSectorBajo(x, y, z + 1.0f);
    }
    // The resolver's place for a target in a mode; false when it finds none.
    bool Lugar(CBicho* objetivo, int32_t modo, float* pos, CSector** sector, uint32_t* rumbo) {
        return gestor->GetResolutor()->SetObjetivo(objetivo, modo, 6, pos, sector, rumbo, 0) == 0 && *sector;
    }
    CBicho* ventana = nullptr;
    CEstadoAnimacionUnidad postura;
    std::unique_ptr<CGestorMovimiento> gestor;
};

} // namespace

TEST_F(PasosPueblo, ThroughTheUpperWindowTheUnitComesOutInTheUpperRoomFacingItsWay) {
    Pon(255, 170);
    trazas.clear();
    ASSERT_EQ(0, gestor->RunAtravesarTr(ventana, 3.0f, 0, 0, 0, 6, 75)) << Todo();
    Corre();
    ASSERT_EQ(GESTOR_CUMPLIDO, gestor->GetEstado()) << Todo();
    const CInfoVentana* v = GetInfoVentana(ventana);
    EXPECT_EQ(GetMundo()->GetNumEscenario("CASA"), soldado->GetEscenario());
    EXPECT_EQ(v->posicion.sector, soldado->GetSector());
    EXPECT_NEAR(95.0f, soldado->GetPosicion()[0], 1e-3f);
    EXPECT_NEAR(20.0f, soldado->GetPosicion()[1], 1e-3f);
    EXPECT_EQ(v->anguloVentana, soldado->GetAngulo());
    EXPECT_TRUE(TrazaContiene("atraviesa VENTANA_ALTA_2")) << Todo();
    EXPECT_EQ(nullptr, soldado->GetObjetoEnUso(nullptr));
}

TEST_F(PasosPueblo, AWindowWithoutAFarSideFailsThePassageWhereTheUnitStands) {
    GetInfoVentana(ventana)->posicion.sector = nullptr;
    Pon(255, 170);
    trazas.clear();
    gestor->RunAtravesarTr(ventana, 3.0f, 0, 0, 0, 6, 75);
    Corre();
    EXPECT_EQ(GESTOR_FALLADO, gestor->GetEstado()) << Todo();
    EXPECT_TRUE(TrazaContiene("sin paso al otro lado de VENTANA_ALTA_2")) << Todo();
    EXPECT_EQ(GetMundo()->GetNumEscenario("PUEBLO"), soldado->GetEscenario());
    EXPECT_TRUE(gestor->GetColaTransiciones().empty());
    EXPECT_EQ(nullptr, soldado->GetObjetoEnUso(nullptr));
}

TEST_F(PasosPueblo, AWindowLetsALadderDownOnlyOverTheGroundBelowItsFarSide) {
    CMundo* mundo = GetMundo();
    CEscenario* pueblo = mundo->GetEscenario(mundo->GetNumEscenario("PUEBLO"));
    // The room's ladder window: its far side is the front over the street; the ladder hangs at the wall
    // and its foot stands on the street, as high as the far place is above it.
    CBicho* escalera = Bicho("VENTANA_ESCALA");
    CBicho* clon = Bicho("C_VENTANA_ESCALA");
    ASSERT_TRUE(escalera && clon) << Todo();
    const CInfoVentana* e = GetInfoVentana(escalera);
    ASSERT_TRUE(e && e->colgado.sector && e->pieEscala.sector) << Todo();
    EXPECT_EQ(pueblo, e->colgado.sector->escenario);
    EXPECT_EQ(pueblo, e->pieEscala.sector->escenario);
    EXPECT_TRUE(e->PuedeColgarEscala());
    EXPECT_NEAR(220.0f, e->colgado.pos[0], 0.5f);
    EXPECT_NEAR(200.0f, e->colgado.pos[1], 0.5f);
    EXPECT_NEAR(e->colgado.pos[1] - 12.0f, e->pieEscala.pos[1], 1e-3f);
    EXPECT_FLOAT_EQ(10.0f, e->pieEscala.pos[2]);
    EXPECT_FLOAT_EQ(0.0f, e->pieEscala.sector->GetAltura(e->pieEscala.pos[0], e->pieEscala.pos[1]));
    EXPECT_EQ(clon->GetAngulo(), e->anguloColgado);
    // The upper window is entered from the front: its far place is the room's floor, with nothing below
    // it, so it offers no ladder (it once stood one of no height in the room).
    const CInfoVentana* v = GetInfoVentana(ventana);
    EXPECT_FALSE(v->colgado.sector || v->pieEscala.sector);
    EXPECT_FALSE(v->PuedeColgarEscala());
    EXPECT_TRUE(TrazaContiene("Ventana VENTANA_ALTA_2: no cuelga escala")) << Todo();
}

TEST_F(PasosPueblo, TheResolverReadsTheStandPlacesOfTheObjectsOwnRecords) {
    CInfoVentana* v = GetInfoVentana(ventana);
    // The upper window's clone in the room keeps the place to stand at it; the room's ladder window the
    // ladder's foot on the street.
    ASSERT_TRUE(v->frente.sector) << Todo();
    CBicho* escalera = Bicho("VENTANA_ESCALA");
    ASSERT_TRUE(escalera && GetInfoVentana(escalera));
    const CInfoVentana* ve = GetInfoVentana(escalera);
    ASSERT_TRUE(ve->pieEscala.sector) << Todo();
    CBicho* escala = Bicho("ESCALA_CASA");
    ASSERT_TRUE(escala && GetInfoEscala(escala));
    ASSERT_EQ(0, escala->SetPuntoManejo("ESCALA_AUTOMATICA"));
    const CInfoEscala* e = GetInfoEscala(escala);
    struct Caso {
        const char* nombre;
        CBicho* objetivo;
        int32_t modo;
        const float* pos;
        CSector* sector;
        uint32_t rumbo;
    };
    const Caso casos[] = {
        {"a window's inner place", ventana, 13, v->frente.pos, v->frente.sector, ventana->GetAngulo() + kMedia},
        {"a window's foot", escalera, 14, ve->pieEscala.pos, ve->pieEscala.sector, escalera->GetAngulo() + kMedia},
        {"an automatic ladder's foot", escala, 2, e->pie, e->sectorInferior, escala->GetAngulo()},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ASSERT_TRUE(c.sector) << "the village gives this place";
        float pos[3] = {};
        CSector* sector = nullptr;
        uint32_t rumbo = 0;
        ASSERT_TRUE(Lugar(c.objetivo, c.modo, pos, &sector, &rumbo)) << Todo();
        EXPECT_EQ(c.sector, sector);
        EXPECT_NEAR(c.pos[0], pos[0], 1e-3f);
        EXPECT_NEAR(c.pos[1], pos[1], 1e-3f);
        EXPECT_EQ(c.rumbo, rumbo);
    }
    // Records that are missing or not ready give no place, and mode 5 names no rule.
    const struct {
        const char* nombre;
        CBicho* objetivo;
        int32_t modo;
    } fallos[] = {{"a stand place of no window", escala, 13}, {"a door passage of no door", ventana, 3},
                  {"mode 5", ventana, 5}, {"a mode beyond the table", ventana, 15}};
    for (const auto& f : fallos) {
        SCOPED_TRACE(f.nombre);
        float pos[3] = {};
        CSector* sector = nullptr;
        uint32_t rumbo = 0;
        EXPECT_FALSE(Lugar(f.objetivo, f.modo, pos, &sector, &rumbo));
    }
    EXPECT_TRUE(TrazaContiene("el modo 5 no tiene regla")) << Todo();
    GetInfoEscala(escala)->utilizable = 0;
    float pos[3];
    CSector* sector = nullptr;
    uint32_t rumbo = 0;
    EXPECT_FALSE(Lugar(escala, 2, pos, &sector, &rumbo));
    EXPECT_TRUE(TrazaContiene("la escala ESCALA_CASA no esta lista")) << Todo();
}

TEST_F(PasosPueblo, TakingAHookOrARollingLadderGoesToWhereItHangsOrToItsOutlineWhenItLiesLoose) {
    CBicho* gancho = Bicho("GARFIO_1");
    CBicho* rollo = Bicho("ESCALA_ROLLO_1");
    ASSERT_TRUE(gancho && rollo);
    ASSERT_EQ(0, gancho->SetPuntoManejo("GANCHO"));
    ASSERT_EQ(0, rollo->SetPuntoManejo("ESCALA_DESENROLLABLE"));
    CSector* campo = Sector(150, 350, 0);
    CBordeSector* borde = nullptr;
    for (int32_t i = 0; campo && i < campo->numBordes; ++i)
        if (campo->GetBorde(i)->GetVecino() == Sector(150, 250, 120)) borde = campo->GetBorde(i);
    ASSERT_TRUE(borde);
    // Lying loose on the field: the outline.
    const int32_t pueblo = GetMundo()->GetNumEscenario("PUEBLO");
    const float suelo[3] = {120, 340, 0};
    soldado->DropItemEn(gancho, suelo, Sector(120, 340, 0), pueblo);
    Pon(120, 370);
    float pos[3] = {};
    CSector* sector = nullptr;
    uint32_t rumbo = 0;
    ASSERT_TRUE(Lugar(gancho, 6, pos, &sector, &rumbo)) << Todo();
    EXPECT_EQ(Sector(120, 340, 0), sector);
    EXPECT_NEAR(120.0f, pos[0], 0.5f);
    EXPECT_NEAR(340.0f, pos[1], 0.5f) << "a hook has no outline: its own place";
    // Hung on the roof's north edge: the rope's foot, as the world places a unit to climb it.
    const float pie[3] = {150, 320, 0};
    gancho->SetPosicionYSector(pueblo, pie, Sector(150, 320, 0));
    const float punto[3] = {150, 300, 0};
    ASSERT_EQ(0, GetMundo()->EngancharGanchoBordeA(borde, soldado, gancho, punto)) << Todo();
    for (int t = 0; t < 200 && !GetInfoGancho(gancho)->utilizable; ++t)
        Tick();
    float mundo[3];
    CSector* sm = nullptr;
    uint32_t rm = 0;
    ASSERT_EQ(0, GetMundo()->GetPuntoGanchoColocado(gancho, mundo, &sm, &rm)) << Todo();
    ASSERT_TRUE(Lugar(gancho, 6, pos, &sector, &rumbo)) << Todo();
    EXPECT_EQ(sm, sector);
    EXPECT_NEAR(mundo[0], pos[0], 1e-3f);
    EXPECT_NEAR(mundo[1], pos[1], 1e-3f);
    // A rolling ladder that is not usable gives nothing; one in the inventory is no unrolled ladder.
    GetInfoEscala(rollo)->utilizable = 0;
    EXPECT_FALSE(Lugar(rollo, 6, pos, &sector, &rumbo));
}

TEST_F(PasosPueblo, TheHousePatrolsSergeantClimbsInThroughTheUpperWindowOnItsRoute) {
    Pon(50, 150); // where the village starts him
    for (int t = 0; t < 900 && !TrazaContiene("atraviesa VENTANA_ALTA_2"); ++t)
        Tick();
    ASSERT_TRUE(TrazaContiene("atraviesa VENTANA_ALTA_2")) << Todo();
    Tick(5);
    CBicho* sargento = nullptr;
    for (const std::string& l : trazas)
        if (l.find("GMOV ") == 0 && l.find(": atraviesa VENTANA_ALTA_2") != std::string::npos)
            sargento = Bicho(l.substr(5, l.find(':') - 5).c_str());
    ASSERT_TRUE(sargento) << Todo();
    EXPECT_EQ(GetMundo()->GetNumEscenario("CASA"), sargento->GetEscenario());
    EXPECT_NEAR(95.0f, sargento->GetPosicion()[0], 1.0f);
    EXPECT_NEAR(20.0f, sargento->GetPosicion()[1], 1.0f);
}

TEST_F(PasosPueblo, APassageSavedOnTheWayToTheWindowReloadsByteForByteAndEndsInTheUpperRoom) {
    Pon(255, 160);
    ASSERT_EQ(0, gestor->RunAtravesarTr(ventana, 3.0f, 0, 0, 0, 6, 75)) << Todo();
    for (int t = 0; t < 3; ++t) {
        Tick();
        gestor->Update();
    }
    ASSERT_EQ(GESTOR_EN_MARCHA, gestor->GetEstado()) << Todo();
    CFlujoPrueba escrito;
    ASSERT_EQ(0, gestor->Serialize(1, &escrito));
    const std::vector<uint8_t> bytes = escrito.Datos();
    gestor.reset(); // the saved game is read into a world whose path tool slot is free again
    for (size_t n = 0; n < bytes.size(); n += 1 + bytes.size() / 97) {
        CGestorMovimiento corto;
        CFlujoPrueba f(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
        EXPECT_NE(0, corto.Serialize(0, &f)) << n;
        EXPECT_FALSE(corto.IsInicializado()) << n;
    }
    gestor = std::make_unique<CGestorMovimiento>();
    CFlujoPrueba lectura(bytes);
    ASSERT_EQ(0, gestor->Serialize(0, &lectura));
    EXPECT_EQ(0u, lectura.Quedan());
    CFlujoPrueba otra;
    ASSERT_EQ(0, gestor->Serialize(1, &otra));
    EXPECT_EQ(bytes, otra.Datos());
    gestor->SetEstadoPostura(&postura);
    Corre();
    EXPECT_EQ(GESTOR_CUMPLIDO, gestor->GetEstado()) << Todo();
    EXPECT_EQ(GetMundo()->GetNumEscenario("CASA"), soldado->GetEscenario());
}
