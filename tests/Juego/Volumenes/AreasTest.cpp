// The seven area classes through the test camera: their picks, action points, set-up refusals and
// saved forms; and the fence and knockable-wall definitions they are built from.
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "MundoVolumenes.h"

#include "Juego/Volumenes/CAreaBase.h"
#include "Juego/Volumenes/VolumenesRegistro.h"

#include <memory>

using namespace prueba;

namespace {

class Areas : public EntornoVolumenes {
protected:
    void SetUp() override {
        EntornoVolumenes::SetUp();
        mundo.valla.posIni[0] = 180, mundo.valla.posIni[1] = 100;
        mundo.valla.posFin[0] = 220, mundo.valla.posFin[1] = 100;
        mundo.valla.altura = 30;
        ASSERT_EQ(mundo.pared.Load(Nodo("[ .NOMBRE TAPIA .ESCENARIO exterior .BASEIZ ( 180 100 0 ) "
                                        ".BASEDER ( 220 100 0 ) .ALTURA 40 ]")
                                       .get()),
                  0);
        mundo.linea = {{180, 100, 0}, {220, 100, 0}};
    }
    CBordeSector* BordeNortePad() const {
        CSector* pad = mundo.escenario->GetSectorPorNumero(2);
        for (int32_t i = 0; i < pad->numBordes; i++)
            if (pad->GetBorde(i)->v0->y == 100 && pad->GetBorde(i)->v1->y == 100) return pad->GetBorde(i);
        return nullptr;
    }
};

} // namespace

TEST_F(Areas, EveryClassPicksThroughTheCameraAndRoundTrips) {
    struct Caso {
        const char* clase;
        std::function<int32_t(CAreaBase&)> prepara;
        CPunto3D dentro, fuera;
        int32_t tipo;
        uint32_t flags;
        const char* clave;
    };
    const Caso casos[] = {
        {"Area", [](CAreaBase&) { return 0; }, {200, 100, 20}, {260, 100, 20}, 0, 0, nullptr},
        {"Muro",
         [&](CAreaBase& a) { return static_cast<Muro&>(a).SetMuro(0, BordeNortePad()); },
         {250, 100, 45},
         {250, 140, 45},
         0,
         0,
         nullptr},
        {"MuroEncaramable",
         [&](CAreaBase& a) { return static_cast<Muro&>(a).SetMuro(0, BordeNortePad()); },
         {250, 100, 45},
         {250, 140, 45},
         1,
         CAreaBase::FLAG_ENCARAMABLE,
         "MENC"},
        {"Valla",
         [&](CAreaBase& a) { return static_cast<Valla&>(a).SetValla(0, &mundo.valla); },
         {200, 100, 15},
         {260, 100, 15},
         2,
         CAreaBase::FLAG_VALLA,
         "VALL"},
        {"Fachada",
         [&](CAreaBase& a) { return static_cast<Fachada&>(a).SetFachada(&mundo.fachada); },
         {200, 100, 50},
         {260, 100, 50},
         3,
         CAreaBase::FLAG_FACHADA,
         "FACH"},
        {"Linea",
         [&](CAreaBase& a) { return static_cast<Linea&>(a).SetLinea(0, &mundo.linea); },
         {200, 100, 0},
         {200, 130, 0},
         5,
         0,
         nullptr},
        {"ParedGolpeable",
         [&](CAreaBase& a) { return static_cast<ParedGolpeable&>(a).SetParedGolpeable(&mundo.pared); },
         {200, 100, 20},
         {260, 100, 20},
         4,
         CAreaBase::FLAG_GOLPEABLE,
         "PAGO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.clase);
        std::unique_ptr<CAreaBase> area(CreateArea(c.clase));
        ASSERT_TRUE(area);
        ASSERT_EQ(c.prepara(*area), 0);
        EXPECT_EQ(area->GetTipo(), c.tipo);
        EXPECT_EQ(area->GetFlags(), c.flags);
        EXPECT_STREQ(area->GetClaveTexto(), c.clave);
        int32_t dentro[2], fuera[2];
        Pantalla(c.dentro, dentro);
        Pantalla(c.fuera, fuera);
        // An area without a volume is never picked, the line excepted.
        const bool pick = std::string(c.clase) != "Area";
        EXPECT_EQ(area->Test(camara, dentro), pick);
        EXPECT_FALSE(area->Test(camara, fuera));

        bool igual = false;
        std::unique_ptr<CAreaBase> copia(CreateArea(c.clase));
        IdaYVuelta(*area, *copia, &igual);
        EXPECT_TRUE(igual);
        EXPECT_EQ(copia->Test(camara, dentro), pick);
    }
}

TEST_F(Areas, FacadeActsOnlyWhileActiveAndGivesItsActionPoint) {
    // The facade stands on the east pad's south half, facing the camera.
    mundo.fachada.vertices = {{230, 60, 30}, {270, 60, 30}, {270, 60, 130}, {230, 60, 130}};
    Fachada f;
    ASSERT_EQ(f.SetFachada(&mundo.fachada), 0);
    int32_t p[2];
    Pantalla({250, 60, 50}, p);
    EXPECT_TRUE(f.Test(camara, p));
    float pos[3];
    CSector* sector = nullptr;
    ASSERT_TRUE(f.GetPuntoAccion(p, camara, pos, &sector));
    EXPECT_EQ(int(sector->numero), 2);
    EXPECT_NEAR(pos[0], 250.0f, 0.1f);
    EXPECT_NEAR(pos[1], 48.0f, 0.01f); // 12 units off the face, on the camera's side
    mundo.fachada.activa = 0;
    EXPECT_FALSE(f.Test(camara, p));
    EXPECT_EQ(Fachada().SetFachada(nullptr), 1);
}

TEST_F(Areas, FacadePicksWhereAClimbTakesHoldAndWhereItEndsOverTheTop) {
    mundo.fachada.vertices = {{230, 60, 30}, {270, 60, 30}, {270, 60, 130}, {230, 60, 130}};
    Fachada f;
    ASSERT_EQ(f.SetFachada(&mundo.fachada), 0);
    int32_t cara[2], lejos[2];
    Pantalla({250, 60, 50}, cara);
    Pantalla({320, 60, 50}, lejos);
    float pos[3] = {};
    CSector* sector = nullptr;
    // The foot of the wall under the pick, on the pad's floor.
    ASSERT_TRUE(f.GetPuntoBase(cara, camara, pos, &sector));
    ASSERT_NE(sector, nullptr);
    EXPECT_EQ(int(sector->numero), 2);
    EXPECT_NEAR(pos[0], 250.0f, 0.1f);
    EXPECT_FLOAT_EQ(pos[2], sector->GetAltura(pos[0], pos[1]));
    // Beyond the base's end the pick takes that end.
    ASSERT_TRUE(f.GetPuntoBase(lejos, camara, pos, &sector));
    EXPECT_NEAR(pos[0], 270.0f, 0.01f);
    // A base out of reach from the ground still gives its point, but no climb.
    mundo.fachada.flags = CInfoFachada::BASE_INACCESIBLE;
    EXPECT_FALSE(f.GetPuntoBase(cara, camara, pos, &sector));
    mundo.fachada.flags = 0;

    // Over the top edge: without an element there the landing is the crossing, then the floor under it.
    void* objeto = &f;
    int32_t tipo = -1;
    ASSERT_TRUE(f.GetPuntoEscalada(cara, camara, pos, &objeto, &tipo, nullptr));
    EXPECT_EQ(objeto, nullptr);
    EXPECT_EQ(tipo, 0);
    EXPECT_NEAR(pos[0], 250.0f, 0.1f);
    EXPECT_FLOAT_EQ(pos[2], 130.0f);
    ASSERT_TRUE(f.GetPuntoEscalada(cara, camara, pos, &objeto, &tipo, &sector));
    EXPECT_EQ(int(sector->numero), 2);
    EXPECT_FLOAT_EQ(pos[2], sector->GetAltura(pos[0], pos[1]));
    // A pick whose line misses every top edge has no target; nor has an outline without top edges.
    EXPECT_FALSE(f.GetPuntoEscalada(lejos, camara, pos, &objeto, &tipo, &sector));
    mundo.fachada.vertices.resize(3);
    EXPECT_FALSE(f.GetPuntoEscalada(cara, camara, pos, &objeto, &tipo, &sector));
    EXPECT_FALSE(Fachada().GetPuntoBase(cara, camara, pos, &sector));
}

TEST_F(Areas, KnockableWallFacesAQuarterTurnFromItsRunAndRefusesBadDefinitions) {
    ParedGolpeable pg;
    ASSERT_EQ(pg.SetParedGolpeable(&mundo.pared), 0);
    EXPECT_EQ(pg.GetAngulo(), 0x40000000u);
    EXPECT_STREQ(pg.GetNombre(), "TAPIA");
    CInfoParedGolpeable mala;
    EXPECT_EQ(pg.SetParedGolpeable(&mala), 1);
    EXPECT_FALSE(pg.HasVolumen());
    // The saved wall names its definition; an unknown name fails the load and leaves no volume.
    ASSERT_EQ(pg.SetParedGolpeable(&mundo.pared), 0);
    CFlujoPrueba escrito;
    ASSERT_EQ(pg.Serialize(1, &escrito), 0);
    std::vector<uint8_t> bytes = escrito.Datos();
    const auto it = std::search(bytes.begin(), bytes.end(), std::begin("TAPIA"), std::end("TAPIA") - 1);
    const auto ultimo = std::find_end(bytes.begin(), bytes.end(), std::begin("TAPIA"), std::end("TAPIA") - 1);
    ASSERT_NE(it, bytes.end());
    *ultimo = 'Z';
    CFlujoPrueba malo(bytes);
    ParedGolpeable rota;
    EXPECT_EQ(rota.Serialize(0, &malo), 1);
    EXPECT_FALSE(rota.HasVolumen());
}

TEST_F(Areas, FlagsAreStoredTwiceAndTheSecondWins) {
    Valla v;
    ASSERT_EQ(v.SetValla(0, &mundo.valla), 0);
    CFlujoPrueba escrito;
    ASSERT_EQ(v.Serialize(1, &escrito), 0);
    std::vector<uint8_t> bytes = escrito.Datos();
    // flags, flags, reserved, scenario, kind, then the 32-byte name text (4-byte count + 1 + ...).
    const size_t nombre = 4 + 1;
    const size_t segundo = bytes.size() - nombre - 4 * 4;
    bytes[segundo - 4] = 0x55; // the first copy
    bytes[segundo] = 0x03;     // the second copy
    CFlujoPrueba lectura(bytes);
    Valla w;
    ASSERT_EQ(w.Serialize(0, &lectura), 0);
    EXPECT_EQ(w.GetFlags(), 0x103u);
}

TEST_F(Areas, LineBandAndUnknownSavedClass) {
    Linea l;
    ASSERT_EQ(l.SetLinea(0, &mundo.linea), 0);
    int32_t p[2];
    Pantalla({219, 107, 0}, p);
    EXPECT_TRUE(l.Test(camara, p));
    Pantalla({200, 110, 0}, p);
    EXPECT_FALSE(l.Test(camara, p));
    l.SetVisible(false);
    Pantalla({200, 100, 0}, p);
    EXPECT_FALSE(l.Test(camara, p));

    // A saved class name the factory does not know fails the area's load.
    Muro m;
    ASSERT_EQ(m.SetMuro(0, BordeNortePad()), 0);
    CFlujoPrueba escrito;
    ASSERT_EQ(m.Serialize(1, &escrito), 0);
    std::vector<uint8_t> bytes = escrito.Datos();
    bytes[1 + 4] = 'X'; // "Pared" -> "Xared"
    CFlujoPrueba malo(bytes);
    Muro roto;
    EXPECT_EQ(roto.Serialize(0, &malo), 1);
    EXPECT_FALSE(roto.HasVolumen());
}

TEST_F(Areas, FenceAndKnockableWallDefinitions) {
    struct Caso {
        const char* texto;
        int32_t resultado;
    } vallas[] = {
        {"[ .TOKEN V1 .POSINI ( 350 50 0 ) .POSFIN ( 390 50 0 ) .ESC exterior .ALTURA 20 .HACIAIZQUIERDA 1 ]",
         0},
        {"[ .TOKEN V2 .POSINI ( 350 50 0 ) ]", 1},                // "Desconocido" is no scenario here
        {"[ .TOKEN V3 .POSINI ( 900 900 0 ) .ESC exterior ]", 1}, // no sector there
    };
    for (const Caso& c : vallas) {
        CInfoValla v;
        EXPECT_EQ(v.Load(Nodo(c.texto).get()), c.resultado) << c.texto;
        EXPECT_EQ(v.valido, c.resultado == 0);
    }
    CInfoValla v;
    ASSERT_EQ(v.Load(Nodo(vallas[0].texto).get()), 0);
    EXPECT_EQ(int(v.sector->numero), 3);
    EXPECT_EQ(v.actual[0], 350.0f);
    EXPECT_EQ(v.haciaIzquierda, 1);
    v.numFachada = 7;
    bool igual = false;
    CInfoValla copia;
    IdaYVuelta(v, copia, &igual);
    EXPECT_TRUE(igual);
    EXPECT_EQ(copia.sector, v.sector);
    copia.RelinkFachada();
    EXPECT_EQ(copia.fachada, &mundo.fachada);

    struct CasoPared {
        const char* texto;
        int32_t resultado;
        const char* nombre;
    } paredes[] = {
        {"[ .ALTURA 2.5 ]", 0, ""},
        {"[ .NOMBRE A .ESCENARIO exterior .ALTURA 0 ]", 1, "A"},
        {"[ .NOMBRE B .ESCENARIO interior .ALTURA 10 ]", 1, "B"}, // an unknown scenario is refused
        {"[ .NOMBRE C .ESCENARIO exterior .ALTURA 10 ]", 0, "C"},
    };
    for (const CasoPared& c : paredes) {
        CInfoParedGolpeable p;
        EXPECT_EQ(p.Load(Nodo(c.texto).get()), c.resultado) << c.texto;
        EXPECT_STREQ(p.GetNombre(), c.nombre);
        EXPECT_EQ(p.escenario, 0);
        if (c.resultado == 0) {
            CInfoParedGolpeable q;
            IdaYVuelta(p, q, &igual);
            EXPECT_TRUE(igual) << c.texto;
        }
    }
    // A saved name length beyond any definition's is refused before it is allocated.
    CFlujoPrueba escrito;
    ASSERT_EQ(mundo.pared.Serialize(1, &escrito), 0);
    std::vector<uint8_t> bytes = escrito.Datos();
    bytes[5] = 0xFF, bytes[8] = 0x7F;
    CFlujoPrueba malo(bytes);
    CInfoParedGolpeable rota;
    EXPECT_EQ(rota.Serialize(0, &malo), 1);
    EXPECT_FALSE(rota.valido);
}
