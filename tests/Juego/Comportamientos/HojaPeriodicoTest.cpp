// Step routes and the newspaper sheet that walks one: end rules, ping-pong expansion, the sheet's
// step timing, the bound on routes that only lead on, a route read past its end, its engine's flight
// and the saved forms.
#include "tests/Juego/FlujoPrueba.h"

#include "Juego/Caminos/RutasPasos.h"
#include "Juego/Comportamientos/Objetos/ComporHojaPeriodico.h"
#include "Juego/Motores/MotorHojaPeriodico.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>

#include <string>
#include <vector>

namespace {

// An engine whose order state the test sets; it keeps the targets it was sent to.
class MotorManual : public CMotor {
public:
    int32_t GetEstado() override { return estado; }
    void GoToDestino(intptr_t punto) override {
        const float* p = reinterpret_cast<const float*>(punto);
        destinos.push_back(p[0]);
        estado = ESTADO_MOTOR_MOVIENDOSE;
    }
    int32_t estado = ESTADO_MOTOR_NINGUNO;
    std::vector<float> destinos;
};

// Every sector is open ground under the sheet's engine.
class ServiciosSuelo : public CServiciosMundo {
public:
    CSector* GetSectorBajo(int32_t, const float*) override { return reinterpret_cast<CSector*>(&suelo); }
    uint32_t GetFlagsSector(const CSector*) override { return 1; }
    CBicho* BuscaBicho(const char* nombre) override {
        for (CBicho* b : bichos)
            if (std::strcmp(b->GetNombre(), nombre) == 0) return b;
        return nullptr;
    }
    int suelo = 0;
    std::vector<CBicho*> bichos;
};

class Rutas : public ::testing::Test {
protected:
    void SetUp() override {
        parser.Init();
        SetServiciosMundo(&servicios);
        plat::SetCapturaTraza(
            [](const char* l, void* u) { static_cast<std::vector<std::string>*>(u)->push_back(l); }, &trazas);
    }
    void TearDown() override {
        plat::SetCapturaTraza(nullptr, nullptr);
        SetServiciosMundo(nullptr);
        for (auto* d : docs)
            parser.Release(d);
    }
    CNodoEtiqueta* Doc(const std::string& texto) {
        CFicheroEtiquetas* d = parser.ParseTexto(texto.c_str(), nullptr);
        EXPECT_NE(d, nullptr) << texto;
        if (!d) return nullptr;
        docs.push_back(d);
        return d->GetRaiz();
    }
    static std::string Ir(int x) { return "( IR_A_PUNTO [ .XYZ ( " + std::to_string(x) + " 0 0 ) ] )"; }
    // The x of each go-to step of a route, -1 for the others.
    static std::vector<int> Xs(const CRutaPasos& r) {
        std::vector<int> v;
        for (const CPasoRuta& p : r.m_pasos)
            v.push_back(p.tipo == CPasoRuta::IR_A_PUNTO ? int(p.pos[0]) : -1);
        return v;
    }
    // A sheet on its own entity with the route bank given, on a hand-driven engine.
    ComporHojaPeriodico* Hoja(const std::string& rutas) {
        hoja = std::make_unique<CBicho>();
        hoja->SetNombre("HOJA");
        servicios.bichos = {hoja.get()};
        motor = new MotorManual;
        hoja->SetMotor(motor);
        auto* c = new ComporHojaPeriodico;
        resultado = c->Load(Doc("[ .PATRULLAJE [ .RECPATRULLA [ .RUTAS ( " + rutas + " ) ] ] ]"));
        if (resultado != 0 || hoja->SetComportamiento(c) != 0) {
            delete c;
            return nullptr;
        }
        return c;
    }
    int Lineas(const std::string& texto) const {
        int n = 0;
        for (const auto& t : trazas)
            n += t.find(texto) != std::string::npos;
        return n;
    }
    CGestorParser parser;
    ServiciosSuelo servicios;
    std::vector<CFicheroEtiquetas*> docs;
    std::vector<std::string> trazas;
    std::unique_ptr<CBicho> hoja;
    MotorManual* motor = nullptr;
    int32_t resultado = 0;
};

} // namespace

TEST_F(Rutas, EndRulesAndPingPongExpansion) {
    CRutaPasos r;
    ASSERT_EQ(r.Load(Doc("[ .ESCALAS ( " + Ir(1) + " " + Ir(2) + " " + Ir(3) + " " + Ir(4) + " ) ]")), 0);
    EXPECT_EQ(Xs(r), (std::vector<int>{1, 2, 3, 4, 3, 2}));
    EXPECT_EQ(r.m_tipo, CRutaPasos::LOOP);
    CRutaPasos dos;
    ASSERT_EQ(dos.Load(Doc("[ .TIPO loop .ESCALAS ( " + Ir(1) + " " + Ir(2) + " ) ]")), 0);
    EXPECT_EQ(Xs(dos), (std::vector<int>{1, 2})) << "lower case is a ping-pong word";
    // Steps travel with the movement before them: go A, wait, go B, wait, go C, wait.
    CRutaPasos esperas;
    ASSERT_EQ(esperas.Load(Doc("[ .ESCALAS ( " + Ir(1) + " ( ESPERAR ) " + Ir(2) + " ( ESPERAR ) " + Ir(3) +
                               " ( ESPERAR ) ) ]")),
              0);
    EXPECT_EQ(Xs(esperas), (std::vector<int>{1, -1, 2, -1, 3, -1, 2, -1}));

    const struct {
        const char* tipo;
        int iteraciones;
        std::vector<int32_t> resultados; // Step results from the fresh cursor on a 2-step route
    } casos[] = {
        {"LOOP", 2, {0, 0, 0, 0, 4}},    {"JUMP", 0, {0, 0, 1, 0, 1}},       {"EXIT", 0, {0, 0, 2}},
        {"STOPPED", 0, {0, 0, 3, 3, 3}}, {"TOTAL_STOPPED", 0, {0, 0, 0, 0}},
    };
    for (const auto& k : casos) {
        CRutaPasos ruta;
        ASSERT_EQ(
            ruta.Load(Doc(std::string("[ .TIPO ") + k.tipo + " .BUCLE [ .ITERACIONES " +
                          std::to_string(k.iteraciones) + " ] .ESCALAS ( " + Ir(1) + " " + Ir(2) + " ) ]")),
            0);
        CCursorRuta c{&ruta, -1, 1, 0};
        std::vector<int32_t> vistos;
        for (size_t i = 0; i < k.resultados.size(); i++)
            vistos.push_back(c.Step());
        EXPECT_EQ(vistos, k.resultados) << k.tipo;
        if (std::string(k.tipo) == "TOTAL_STOPPED") {
            EXPECT_EQ(ruta.GetPaso(c), nullptr);
        }
    }
    // Turned back at the first step of a loop, the cursor goes to the last one.
    CCursorRuta c{&dos, 0, 1, 0};
    dos.Invierte(c);
    EXPECT_EQ(c.paso, 1);
    EXPECT_EQ(c.sentido, -1);
    // A route without steps, or with kind 0 steps only, fails.
    CRutaPasos mala;
    EXPECT_NE(mala.Load(Doc("[ .NOMBRE X ]")), 0);
    EXPECT_NE(mala.Load(Doc("[ .ESCALAS ( ( NADA ) ) ]")), 0);
}

TEST_F(Rutas, TheSheetRaisesItsEventOnArrivalAndMovesOnAfterItsWait) {
    ComporHojaPeriodico* h =
        Hoja("[ .TIPO EXIT .ESCALAS ( " + Ir(10) +
             " ( LANZAR_TRIGGER [ .TRIGGER EVEN ] ) ( ESPERAR [ .TIEMPO 25 ] ) " + Ir(20) + " ) ]");
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(hoja->GetTipoObjeto(), TPB_HOJAPERIODICO);
    ASSERT_EQ(motor->destinos, std::vector<float>{10.0f}) << "attaching starts the route";
    for (int i = 0; i < 5; i++)
        h->Tick();
    EXPECT_EQ(Lineas("lanza el evento"), 0);
    motor->estado = ESTADO_MOTOR_LLEGADO;
    h->Tick();
    EXPECT_EQ(Lineas("HOJA: lanza el evento 4556454E"), 1);
    EXPECT_EQ(h->m_estado, ComporHojaPeriodico::ESPERANDO);
    for (int i = 0; i < 25; i++)
        h->Tick();
    EXPECT_EQ(motor->destinos.size(), 1u);
    h->Tick();
    EXPECT_EQ(motor->destinos, (std::vector<float>{10.0f, 20.0f})) << "26 ticks after the arrival";
    // The route's end: back on its default route, waiting for ever.
    motor->estado = ESTADO_MOTOR_LLEGADO;
    h->Tick();
    EXPECT_EQ(h->m_estado, ComporHojaPeriodico::ESPERANDO);
    EXPECT_EQ(h->m_espera, ComporHojaPeriodico::ESPERA_SIEMPRE);
    for (int i = 0; i < 10; i++)
        h->Tick();
    EXPECT_EQ(motor->destinos.size(), 2u);
}

TEST_F(Rutas, RoutesThatOnlyLeadOnRunOnePassATickAndARoutePastItsEndStops) {
    // Every step leads on at once and the route starts again: one pass a tick, no endless loop.
    ComporHojaPeriodico* h =
        Hoja("[ .TIPO LOOP .ESCALAS ( ( LANZAR_TRIGGER [ .TRIGGER AAAA ] ) ( AGACHARSE ) ) ]");
    ASSERT_NE(h, nullptr);
    const int alAtar = Lineas("lanza el evento");
    EXPECT_GE(alAtar, 1);
    EXPECT_LE(alAtar, 2);
    h->Tick();
    EXPECT_LE(Lineas("lanza el evento") - alAtar, 2);
    // Read past its end, a route offers no step: the sheet waits where it is.
    ComporHojaPeriodico* t = Hoja("[ .TIPO TOTAL_STOPPED .ESCALAS ( " + Ir(5) + " ) ]");
    ASSERT_NE(t, nullptr);
    motor->estado = ESTADO_MOTOR_LLEGADO;
    t->Tick();
    EXPECT_EQ(t->m_estado, ComporHojaPeriodico::ESPERANDO);
    EXPECT_EQ(t->m_espera, ComporHojaPeriodico::ESPERA_SIEMPRE);
    EXPECT_EQ(t->m_paso, nullptr);
    // Without routes the sheet fails its reading.
    EXPECT_EQ(Hoja(""), nullptr);
    EXPECT_NE(resultado, 0);
}

TEST_F(Rutas, SheetSavedFormRoundTripsAndEveryCutFails) {
    ComporHojaPeriodico* h = Hoja("[ .NOMBRE UNA .TIPO LOOP .ESCALAS ( " + Ir(1) +
                                  " ( ESPERAR [ .TIEMPO 7 ] ) ) ] "
                                  "[ .NOMBRE OTRA .ESCALAS ( " +
                                  Ir(2) + " ) ]");
    ASSERT_NE(h, nullptr);
    motor->estado = ESTADO_MOTOR_LLEGADO;
    h->Tick();
    h->Tick();
    CFlujoPrueba f;
    ASSERT_EQ(h->Serialize(1, &f), 0);
    // The saved form names the routes: it reads back into the same sheet.
    CFlujoPrueba l(f.Datos());
    ASSERT_EQ(h->Serialize(0, &l), 0);
    EXPECT_EQ(l.Quedan(), 0u);
    EXPECT_EQ(h->m_espera, 6);
    ASSERT_NE(h->m_paso, nullptr);
    EXPECT_EQ(h->m_paso->tipo, CPasoRuta::ESPERAR);
    CFlujoPrueba g;
    ASSERT_EQ(h->Serialize(1, &g), 0);
    EXPECT_EQ(g.Datos(), f.Datos());
    // A saved game rebuilds the sheet from its bytes alone: a fresh one reads its routes back.
    {
        ComporHojaPeriodico fresca;
        CFlujoPrueba l2(f.Datos());
        ASSERT_EQ(fresca.Serialize(0, &l2), 0);
        ASSERT_NE(fresca.m_paso, nullptr);
        EXPECT_EQ(fresca.m_paso->tiempo, 7);
        EXPECT_EQ(fresca.m_banco.GetNumRutas(), 2);
        CFlujoPrueba g2;
        ASSERT_EQ(fresca.Serialize(1, &g2), 0);
        EXPECT_EQ(g2.Datos(), f.Datos());
        fresca.ResetBicho();
    }
    for (size_t n = 0; n < f.Datos().size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(f.Datos().begin(), f.Datos().begin() + long(n)));
        EXPECT_NE(h->Serialize(0, &corto), 0) << n;
    }
}

TEST_F(Rutas, TheSheetsEngineLandsNearItsTargetAndTwoSheetsOfOneNameFlyAlike) {
    CBicho a, b;
    a.SetNombre("PAPEL");
    b.SetNombre("PAPEL");
    servicios.bichos = {&a};
    MotorHojaPeriodico ma, mb;
    ASSERT_EQ(ma.Init(nullptr, &a), 0);
    ASSERT_EQ(mb.Init(nullptr, &b), 0);
    const float inicio[3] = {0, 0, 0};
    a.SetPosicion(inicio, reinterpret_cast<CSector*>(&servicios.suelo), 0);
    const float destino[3] = {200, 100, 0};
    ma.GoToDestino(reinterpret_cast<intptr_t>(destino));
    mb.GoToDestino(reinterpret_cast<intptr_t>(destino));
    EXPECT_EQ(ma.m_animacion, mb.m_animacion);
    int t = 0;
    while (t < 2000 && ma.GetEstado() == ESTADO_MOTOR_MOVIENDOSE) {
        ma.Update();
        t++;
    }
    ASSERT_EQ(ma.GetEstado(), ESTADO_MOTOR_LLEGADO) << t;
    const float* p = a.GetPosicion();
    const float dx = p[0] - destino[0], dy = p[1] - destino[1];
    EXPECT_LE(dx * dx + dy * dy, 100.0f);
    EXPECT_EQ(ma.m_estadoHoja, MotorHojaPeriodico::POSADA);
    // Without a target the velocity only decays.
    const float antes = ma.m_vector[0];
    ma.Update();
    EXPECT_LE(std::abs(ma.m_vector[0]), std::abs(antes));
    // Saved and read back, the engine writes the same bytes.
    CFlujoPrueba f;
    ASSERT_EQ(ma.Serialize(1, &f), 0);
    MotorHojaPeriodico mc;
    CFlujoPrueba l(f.Datos());
    ASSERT_EQ(mc.Serialize(0, &l), 0);
    CFlujoPrueba g;
    ASSERT_EQ(mc.Serialize(1, &g), 0);
    EXPECT_EQ(g.Datos(), f.Datos());
    mc.CMotor::Reset();
}
