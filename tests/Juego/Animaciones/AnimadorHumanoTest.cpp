// The human animator's arbitration, by request sequences, its paced steps, and its saved block.
#include "tests/Juego/Animaciones/AnimadorPrueba.h"
#include "tests/Juego/FlujoPrueba.h"

#include "Juego/Animaciones/AnimadorHumano.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Modelos/SOLDADO.h"
#include "Juego/Objetos/CBicho.h"

#include <algorithm>
#include <set>

namespace {

using Humano = AnimadorPrueba<AnimadorHumano>;

struct Paso {
    const char*
        peticion; // "A n", "Q n", "G n angle", "P anim", "S" (stop), "T" (tick), "H anim", "C" (clear)
    const char* capa;
    const char* animacion;
    int32_t frames; // blend asked for, -1 when not checked
};

// Each row applies one request (or a tick) and checks the layer shown, the animation playing and the
// blend the transition tables gave.
TEST_F(Humano, ArbitrationTables) {
    const struct {
        const char* que;
        std::vector<Paso> pasos;
    } secuencias[] = {
        {"idle to walk to run and back",
         {{"A 1", "AVANCE", "ANDAR", 5},
          {"A 22", "AVANCE", "CORRER", 3},
          {"Q 1", "AVANCE", "CORRER", -1},
          {"A 0", "AVANCE (Indef)", "CORRER", -1},
          {"T", "QUIETO", "QUIETO_DE_PIE", 5}}},
        {"turns pick the hand by angle",
         {{"G 1 1073741824", "GIRO", "QUIETO_GIRO_90_IZQ", 0},
          {"G 0 0", "GIRO   (Indef)", "QUIETO_GIRO_90_IZQ", -1},
          {"T", "QUIETO", "QUIETO_DE_PIE", 0},
          {"G 1 3221225472", "GIRO", "QUIETO_GIRO_90_DRH", 0},
          {"G 5 2147483648", "GIRO", "COMIENZA_ANDAR_GIRO_90_DRH", -1}}},
        {"a free animation holds the lower requests until it is stopped",
         {{"A 1", "AVANCE", "ANDAR", 5},
          {"P SALTITO", "LIBRE", "SALTITO", 0},
          {"A 21", "LIBRE", "SALTITO", -1},
          {"Q 1", "LIBRE", "SALTITO", -1},
          {"P -1", "LIBRE", "SALTITO", -1},
          {"S", "LIBRE  (Indef)", "SALTITO", -1},
          {"T", "AVANCE", "ANDAR_SIGILO", 0}}},
        {"a walking stop brakes through the free table",
         {{"A 22", "AVANCE", "CORRER", 5},
          {"P CORRER_FRENADA", "LIBRE", "CORRER_FRENADA", 5},
          {"A 1", "LIBRE", "CORRER_FRENADA", -1},
          {"S", "LIBRE  (Indef)", "CORRER_FRENADA", -1},
          {"T", "AVANCE", "ANDAR", 5}}},
        {"the variable idle shows nothing without an animation", {{"Q 29", "QUIETO", "QUIETO_DE_PIE", -1}}},
        {"a wound while standing, then walking wounded once a free request held the walk back",
         {{"H HERIDO", "HERIDO", "HERIDO", 0},
          {"P SALTITO", "HERIDO", "HERIDO", -1},
          {"A 1", "HERIDO (Indef)", "HERIDO", -1},
          {"H HERIDO", "HERIDO", "ANDAR_HERIDO", 10}}},
        {"a wound while walking limps at once",
         {{"A 1", "AVANCE", "ANDAR", 5}, {"H HERIDO", "HERIDO", "ANDAR_HERIDO", 0}}},
    };
    for (const auto& s : secuencias) {
        SCOPED_TRACE(s.que);
        Nuevo();
        for (const Paso& p : s.pasos) {
            SCOPED_TRACE(p.peticion);
            char tipo = 0;
            char nombre[64] = {};
            long long a = 0, b = 0;
            sscanf(p.peticion, "%c %63s", &tipo, nombre);
            sscanf(p.peticion + 1, "%lld %lld", &a, &b);
            const int32_t anim = IndexOfAnimacion(nombre);
            switch (tipo) {
            case 'A':
                animador->SetAvance(int32_t(a));
                break;
            case 'Q':
                animador->SetQuieto(int32_t(a));
                break;
            case 'G':
                animador->SetGiro(int32_t(a), uint32_t(b), 0);
                break;
            case 'P':
                animador->Play(strcmp(nombre, "-1") == 0 ? -1 : anim, -1.0f, 1.0f);
                break;
            case 'S':
                animador->Stop();
                break;
            case 'H':
                animador->SetHerido(anim);
                break;
            case 'T':
                Tick();
                break;
            }
            EXPECT_STREQ(animador->GetNombreCapa(), p.capa);
            EXPECT_STREQ(Actual(), p.animacion);
            if (p.frames >= 0) {
                EXPECT_EQ(animador->GetUltimaTransicion().frames, p.frames);
            }
        }
    }
}

TEST_F(Humano, TurnAnglesAndNames) {
    animador->SetGiro(1, 0x80000000u, 7);
    uint32_t a = 0;
    animador->GetAnguloGiro(&a);
    EXPECT_EQ(a, 0x80000000u) << "half a turn is right-handed and counts whole";
    EXPECT_STREQ(Actual(), "QUIETO_GIRO_90_DRH");
    EXPECT_EQ(animador->GetGiroNominal(), 0x40000000u);
    animador->GetParamGiro(&a);
    EXPECT_EQ(a, 7u);
    EXPECT_STREQ(AnimadorHumano::GetNombreCapa(9, false), "DESCONOCIDO");
    EXPECT_STREQ(AnimadorHumano::GetNombreCapa(CAPA_QUIETO, true), "QUIETO (Indef)");
}

// The blend the tables ask for shows as the instance's weights: 5 frames, weights 0 .. 0.6, then one channel.
TEST_F(Humano, BlendWeightsFollowTheTable) {
    animador->SetAvance(1);
    std::vector<float> pesos;
    for (int i = 0; i < 6; ++i) {
        Tick(2.6f);
        pesos.push_back(Instancia().GetModo() & MODO_TRANSICION ? Instancia().GetPeso() : -1.0f);
    }
    EXPECT_EQ(pesos, (std::vector<float>{0.0f, 0.0f, 0.2f, 0.4f, 0.6f, -1.0f}))
        << "the start tick only takes the walk up";
}

// A walk of 2.6 units a tick on a 20-frame cycle of 52 units is one frame a tick: the footsteps at 5 and
// 15, the mark at 10 and the sound on that mark fire once each in the first cycle, in order, on the trace
// channel; a sound whose mark does not exist never fires.
TEST_F(Humano, WalkIsPacedByDistanceAndFiresItsMarks) {
    animador->SetAvance(1);
    Tick(2.6f); // the start tick: the new animation is taken up without advancing
    trazas.clear();
    for (int i = 0; i < 20; ++i)
        Tick(2.6f);
    std::vector<std::string> marcas;
    for (const std::string& t : trazas)
        if (t.find("pisada") != std::string::npos || t.find("marca") != std::string::npos ||
            t.find("sonido") != std::string::npos)
            marcas.push_back(t);
    ASSERT_EQ(marcas.size(), 4u);
    EXPECT_NE(marcas[0].find("pisada DERECHO en 5"), std::string::npos) << marcas[0];
    EXPECT_NE(marcas[1].find("marca APOYO en 10"), std::string::npos) << marcas[1];
    EXPECT_NE(marcas[2].find("sonido PAS1 en 10"), std::string::npos) << marcas[2];
    EXPECT_NE(marcas[3].find("pisada IZQUIERDO en 15"), std::string::npos) << marcas[3];
    // Each footstep asks for a print of its foot; this model has no foot bones, so the prints fall where
    // the unit stood on the tick its foot came down (frame 5 is passed on the 6th tick after the start).
    std::vector<std::string> huellas;
    for (const std::string& t : trazas)
        if (t.rfind("HUELLA", 0) == 0) huellas.push_back(t);
    ASSERT_EQ(huellas.size(), 2u);
    EXPECT_NE(huellas[0].find("pie DERECHO en (18.2, 0.0, 0.0)"), std::string::npos) << huellas[0];
    EXPECT_NE(huellas[1].find("pie IZQUIERDO en (44.2, 0.0, 0.0)"), std::string::npos) << huellas[1];
    auto alInicio = [&] {
        const float f = Instancia().GetCanal(0).frame;
        return std::min(f, 20.0f - f);
    };
    EXPECT_LT(alInicio(), 1e-3f) << "20 frames later the cycle is back at its start";
    // Standing still the walk does not advance.
    Tick();
    EXPECT_LT(alInicio(), 1e-3f);
}

// A quarter-turn animation played for an eighth of a turn shows twice the turn made: each tick the drawing
// angle takes back (90 - 45) / 45 of that tick's turn, against its direction. A turn as long as the
// animation's needs no correction.
TEST_F(Humano, TurnDrawingAngleIsCorrectedByTheNominalTurn) {
    struct Caso {
        uint32_t pedido;
        int32_t paso;
        int32_t corregido; // the drawing angle after one tick
    } casos[] = {
        {0x20000000u, 0x01000000, -0x01000000},
        {0xE0000000u, -0x01000000, 0x01000000},
        {0x40000000u, 0x01000000, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.pedido);
        Nuevo();
        animador->SetAngulo(0);
        animador->SetGiro(1, c.pedido, 0);
        Tick(); // the start tick takes the turn up
        Tick(0, 0, uint32_t(c.paso));
        EXPECT_EQ(int32_t(animador->GetAnguloDibujo()), c.corregido);
    }
}

// A caller-driven animation shows the frame the caller gives, from its first tick, and never advances on
// its own; the bleeding effect counts 40 or 60 particles by kind.
TEST_F(Humano, ManualPositionAndBleeding) {
    animador->SetPosicionManual(7.0f);
    animador->Play(IndexOfAnimacion("ABRIR_PUERTA"), -1.0f, 1.0f);
    EXPECT_STREQ(Actual(), "ABRIR_PUERTA");
    EXPECT_FLOAT_EQ(Instancia().GetCanal(0).frame, 7.0f);
    Tick();
    Tick();
    EXPECT_FLOAT_EQ(Instancia().GetCanal(0).frame, 7.0f);
    animador->SetPosicionManual(12.5f);
    Tick();
    EXPECT_FLOAT_EQ(Instancia().GetCanal(0).frame, 12.5f);

    animador->StartSangrado(0);
    EXPECT_EQ(animador->GetParticulasSangre(), 40);
    animador->StartSangrado(1);
    EXPECT_EQ(animador->GetParticulasSangre(), 60);
    EXPECT_TRUE(std::any_of(trazas.begin(), trazas.end(),
                            [](const std::string& t) { return t.find("sangra (60 particulas)") != t.npos; }));
    // The emitter is asked for at the chest, which this figure does not name: the unit's position.
    EXPECT_TRUE(std::any_of(trazas.begin(), trazas.end(), [](const std::string& t) {
        return t.find("SANGRE ?: tipo 1, 60 particulas en (0.0, 0.0, 0.0)") != t.npos;
    }));
}

// A node placed in the world turns with the unit: the left foot (node 6, at x = -1.5 and 0.5 up in model
// axes) of a unit at (100, 50, 10) turned a quarter turn lies 1.5 along -y from it, scaled as the figure
// is. A node the model lacks gives the unit's position, an offset turned with it.
TEST_F(Humano, PlacedNodesTurnWithTheUnit) {
    pos[0] = 100;
    pos[1] = 50;
    pos[2] = 10;
    angulo = 0x40000000u;
    Tick();
    float p[3];
    ASSERT_TRUE(animador->GetPosNodoGiradoIndice(6, nullptr, p));
    const float escala = Instancia().GetEstado()->escala;
    EXPECT_NEAR(p[0], 100.0f, 1e-3f);
    EXPECT_NEAR(p[1], 50.0f - 1.5f * escala, 1e-3f);
    EXPECT_NEAR(p[2], 10.0f + 0.5f * escala, 1e-3f);
    const float offset[3] = {2, 0, 0};
    EXPECT_FALSE(animador->GetPosNodoGiradoIndice(-1, offset, p));
    EXPECT_NEAR(p[0], 100.0f, 1e-4f);
    EXPECT_NEAR(p[1], 52.0f, 1e-4f);
}

// The unit's numbered model operations reach the human model type of its figure; a unit without one
// answers as an inert model type.
TEST_F(Humano, TheUnitForwardsModelOperationsToItsModelType) {
    std::string ani = FIGURA_PRUEBA;
    ani.replace(ani.find("FILTRO NINGUNO"), 14, "FILTRO SOLDADO");
    Escribe("DATA/ANIMS/SOLDADOM.ANI", ani);
    ASSERT_EQ(animador->SetAnimaciones("SOLDADOM.ANI"), 0);
    auto* modelo = dynamic_cast<SOLDADO*>(animador->GetInstancia()->GetModelo());
    ASSERT_NE(modelo, nullptr);
    CBicho unidad;
    unidad.SetAnimadorObjeto(animador.release());
    EXPECT_EQ(&unidad.GetTipoModelo(), modelo);
    unidad.ModeloOp8(true, 0x20000000);
    EXPECT_TRUE(modelo->GetControl()->IsHuesoControlado(5)) << "the torso turns";
    unidad.SetAnguloArticulacion(0.5f);
    EXPECT_TRUE(modelo->GetControl()->IsHuesoControlado(0)) << "the aim joint bends";
    unidad.ActivaControlArticulaciones(true);
    EXPECT_FALSE(modelo->GetControl()->IsHuesoControlado(5)) << "manual control releases the torso";
    unidad.SetValorVehiculo38(1.0f); // a vehicle's operation changes nothing on a soldier

    CBicho sinAnimador;
    EXPECT_NE(&sinAnimador.GetTipoModelo(), modelo);
    EXPECT_EQ(sinAnimador.SetParamModeloVehiculo(0.5f), 0);
    sinAnimador.ModeloOp7(true, pos);
    EXPECT_EQ(sinAnimador.GetTipoModelo().GetControlHuesos(), nullptr);
}

// A figure change that cannot be had (a file the data lacks) leaves the unit's figure, aspect and saved
// block as they were: his next load asks for the figure he wears.
TEST_F(Humano, AFigureThatCannotBeHadLeavesTheUnitAsHeWas) {
    CFlujoPrueba antes;
    ASSERT_EQ(animador->Serialize(1, &antes), 0);
    const int32_t aspecto = animador->GetAspecto();
    EXPECT_NE(animador->SetAnimaciones("NOEXISTE.ANI", "Quemado"), 0);
    EXPECT_EQ(animador->GetAspecto(), aspecto);
    CFlujoPrueba despues;
    ASSERT_EQ(animador->Serialize(1, &despues), 0);
    EXPECT_EQ(despues.Datos(), antes.Datos());
}

TEST_F(Humano, SavedBlockRoundTrips) {
    animador->SetAvance(22);
    animador->Play(ANIM_SALTITO, 2.0f, 0.5f);
    animador->SetGiro(5, 0xC0000000u, 3);
    Tick(1.0f);
    AnimadorHumano leido;
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(*animador, leido, &igual);
    EXPECT_TRUE(igual);
    // The block, then the step measure.
    ASSERT_GE(bytes.size(), size_t(TAM_BLOQUE_HUMANO + CMedidaPaso::TAM_GUARDADO));
    const uint8_t* bloque = bytes.data() + bytes.size() - CMedidaPaso::TAM_GUARDADO - TAM_BLOQUE_HUMANO;
    EXPECT_EQ(bytes.back(), 1) << "the measure holds the tick's step";
    EXPECT_EQ(bloque[9] | bloque[10] | bloque[11], 0) << "the indefinite byte's padding is zero";
    EXPECT_EQ(leido.GetCapa(), animador->GetCapa());
    EXPECT_EQ(leido.GetPeticionLibre(), ANIM_SALTITO);
    EXPECT_EQ(leido.GetGiro(), 5);
}

} // namespace

namespace {

// Two soldiers get the same requests and movement; one is also posed every tick as a drawn frame would
// (the base's pose computation and the mesh pose with the human model's controller). Their per-tick
// hashes of the layer state, the current animation and the instance's channels must be equal: drawing
// never feeds back into the animation.
TEST_F(Humano, TicksHashTheSameHeadlessAndDrawn) {
    auto hash = [](AnimadorHumano& a, CInstanciaABI& i) {
        CFlujoPrueba f;
        a.Serialize(1, &f);
        uint64_t h = 1469598103934665603ull;
        auto mezcla = [&h](const void* p, size_t n) {
            for (size_t k = 0; k < n; ++k)
                h = (h ^ static_cast<const uint8_t*>(p)[k]) * 1099511628211ull;
        };
        // The animation state: the layer block (the base's drawing fields are the renderer's business).
        mezcla(f.Datos().data() + f.Datos().size() - TAM_BLOQUE_HUMANO, TAM_BLOQUE_HUMANO);
        const int32_t actual = a.GetAnimacionActual();
        mezcla(&actual, sizeof(actual));
        for (int c = 0; c < 2; ++c) {
            mezcla(&i.GetCanal(c).animacion, sizeof(int32_t));
            mezcla(&i.GetCanal(c).frame, sizeof(float));
        }
        const float peso = i.GetPeso();
        mezcla(&peso, sizeof(peso));
        return h;
    };
    std::unique_ptr<AnimadorHumano> sinDibujo = std::move(animador);
    Nuevo();
    AnimadorHumano& dibujado = *animador;
    SOLDADO modelo;
    ASSERT_EQ(modelo.Init(nullptr), 0);
    modelo.SetGiroTorso(true, 0x10000000);
    CPoseMalla pose;
    float p[3] = {0, 0, 0};
    uint32_t a = 0;
    std::vector<uint64_t> h1, h2;
    for (int tick = 0; tick < 120; ++tick) {
        for (AnimadorHumano* x : {sinDibujo.get(), &dibujado}) {
            if (tick == 5) x->SetAvance(1);
            if (tick == 40) x->SetAvance(22);
            if (tick == 70) x->Play(ANIM_SALTITO, -1.0f, 1.0f);
            if (tick == 90) x->SetGiro(1, 0xC0000000u, 0);
            if (tick == 95) x->SetAvance(0);
        }
        if (tick >= 5 && tick < 95) p[0] += tick < 40 ? 2.6f : 6.0f;
        if (tick >= 90) a += 0x02000000u;
        sinDibujo->UpdatePose(&sector, a, p, 0);
        dibujado.UpdatePose(&sector, a, p, 0);
        dibujado.CalculaPose(a, p, &sector, -1);
        CInstanciaABI& i = dynamic_cast<CInstanciaModeloABI*>(dibujado.GetInstancia()->GetInstanciaModelo())
                               ->GetInstanciaABI();
        i.GetMalla()->CalcPose(i.GetEstado(), &pose, modelo.GetControlHuesos(), 0, nullptr);
        h1.push_back(hash(*sinDibujo,
                          dynamic_cast<CInstanciaModeloABI*>(sinDibujo->GetInstancia()->GetInstanciaModelo())
                              ->GetInstanciaABI()));
        h2.push_back(hash(dibujado, i));
    }
    EXPECT_EQ(h1, h2);
    EXPECT_GT(std::set<uint64_t>(h1.begin(), h1.end()).size(), 100u)
        << "the state really changes tick by tick";
}

} // namespace
