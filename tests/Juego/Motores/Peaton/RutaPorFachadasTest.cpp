// Climbing routes over the facade network: the route laid on generated rows of walls against the
// straight line on the unfolded sheet, the corner bytes of a connection by its angle and the walls'
// heights, and in the village the route tool taking the soldier from the front round the corner to a
// point of the east wall, refusing what it cannot climb, saved mid-route.
#include "EntornoPueblo.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "MundoPeaton.h"

#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include "Juego/Caminos/CPathToolFachadas.h"
#include "Juego/Caminos/CRutaFachadas.h"
#include "Juego/Caminos/GeometriaRutaFachadas.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

class RutaPorFachadas : public PruebaPeaton {
protected:
    void TearDown() override {
        FreeFachadasMundo();
        PruebaPeaton::TearDown();
    }
    // Walls whose bases run from puntos[i] to puntos[i + 1], each joined to the next; alto each.
    void Fila(const std::vector<std::pair<float, float>>& puntos, const std::vector<float>& altos) {
        std::string t = "(";
        const int n = int(puntos.size()) - 1;
        for (int i = 0; i < n; ++i) {
            auto p = [](std::pair<float, float> q) {
                return "( " + std::to_string(q.first) + " " + std::to_string(q.second) + " 0 )";
            };
            const std::string izq = i > 0 ? " [ .FACHADA " + std::to_string(i) + " ]" : "";
            const std::string der = i + 1 < n ? " [ .FACHADA " + std::to_string(i + 2) + " ]" : "";
            const std::string alto = std::to_string(altos[size_t(i)]);
            t += " [ .ID " + std::to_string(i + 1) + " .ESC FIXTURE_A .BASE [ .BASEIZQ " + p(puntos[size_t(i)]) +
                 " .BASEDER " + p(puntos[size_t(i + 1)]) + " ] .LADOIZQ [ .ALTURAREAL " + alto + " .CONEXIONES (" +
                 izq + " ) ] .LADODER [ .ALTURAREAL " + alto + " .CONEXIONES (" + der + " ) ] .RECTANGULOS ( ) ]";
        }
        t += " )";
        ASSERT_EQ(0, LoadFachadasMundo(Nodo(t.c_str())));
        ASSERT_EQ(n, GetNumFachadasMundo());
    }
};

TEST_F(RutaPorFachadas, LaRutaCruzaCadaUnionPorLaRectaDelPlanoDesplegado) {
    uint32_t semilla = 4242;
    auto azar = [&](float a, float b) {
        semilla = semilla * 1664525u + 1013904223u;
        return a + (b - a) * float(semilla >> 8) / float(1u << 24);
    };
    for (int fila = 0; fila < 12; ++fila) {
        SCOPED_TRACE(fila);
        // Walls in one straight row along y = 100, of random widths.
        const int n = 2 + fila % 5;
        std::vector<std::pair<float, float>> puntos{{20.0f, 100.0f}};
        for (int i = 0; i < n; ++i)
            puntos.push_back({puntos.back().first + azar(40, 150), 100.0f});
        Fila(puntos, std::vector<float>(size_t(n), 120.0f));
        const float inicio[3] = {azar(puntos[0].first + 5, puntos[1].first - 5), 88.0f, azar(10, 110)};
        const float fin[3] = {azar(puntos[size_t(n - 1)].first + 5, puntos[size_t(n)].first - 5), 88.0f, azar(10, 110)};
        CRutaFachadas ruta;
        ruta.Init();
        ASSERT_EQ(0, FindRutaFachadas(inicio, GetFachadaMundo(0), fin, GetFachadaMundo(n - 1), &ruta));
        ASSERT_EQ(n - 1, ruta.GetNumTramos());
        ASSERT_EQ(0, AjustaRutaFachadas(&ruta));
        for (int32_t i = 0; i < ruta.GetNumTramos(); ++i) {
            SCOPED_TRACE(i);
            const CTramoFachada* t = ruta.GetTramo(i);
            // The reference: the straight line from start to end, where it passes the junction's x.
            const float x = puntos[size_t(i + 1)].first;
            const float z = inicio[2] + (fin[2] - inicio[2]) * (x - inicio[0]) / (fin[0] - inicio[0]);
            EXPECT_EQ(GetFachadaMundo(i + 1), t->fachada);
            EXPECT_EQ(0, t->lado);
            for (const float* p : {t->entrada, t->salida}) {
                EXPECT_NEAR(x, p[0], 0.01f);
                EXPECT_NEAR(z, p[2], 0.01f);
                // 12 out of the wall, on its outer side.
                EXPECT_NEAR(88.0f, p[1], 0.01f);
            }
        }
        FreeFachadasMundo();
    }
    // No route, or two facades in a row that are not joined, place nothing.
    EXPECT_EQ(1, AjustaRutaFachadas(nullptr));
}

TEST_F(RutaPorFachadas, LosBytesDeEsquinaSiguenAlAnguloYALaAlturaDeLosMuros) {
    struct Caso {
        const char* nombre;
        float giro; // degrees the second wall turns from the first
        float alto;
        uint8_t agudo;
    };
    const Caso casos[] = {
        {"recto", 0.0f, 120.0f, 0},
        {"poco girado", 20.0f, 120.0f, 0},
        {"esquina alta", 90.0f, 120.0f, 1},
        {"esquina alta al otro lado", -90.0f, 120.0f, 1},
        {"esquina baja", 90.0f, 20.0f, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        const double g = double(c.giro) * 3.14159265358979 / 180.0;
        Fila({{100.0f, 300.0f}, {200.0f, 300.0f}, {float(200.0 + 100.0 * std::cos(g)), float(300.0 + 100.0 * std::sin(g))}},
             {c.alto, c.alto});
        uint8_t lado = 9, esquina[2] = {9, 9};
        ASSERT_TRUE(FindConexionFachada(GetFachadaMundo(0), GetFachadaMundo(1), &lado, esquina));
        EXPECT_EQ(1, lado);
        EXPECT_EQ(c.agudo, esquina[0]);
        EXPECT_EQ(0, esquina[1]);
        // Back from the second wall: its left side.
        ASSERT_TRUE(FindConexionFachada(GetFachadaMundo(1), GetFachadaMundo(0), &lado, nullptr));
        EXPECT_EQ(0, lado);
        FreeFachadasMundo();
    }
}

class RutaFachadasPueblo : public EntornoPueblo {
protected:
    void TearDown() override {
        if (tool) DestroyPathToolFachadas(&tool);
        EntornoPueblo::TearDown();
    }
    void Herramienta() {
        ASSERT_EQ(0, CreatePathToolFachadas(&tool));
        ASSERT_EQ(0, tool->Init());
        ASSERT_EQ(0, tool->SetBicho(soldado));
    }
    // The hanging point at (u, v) of the east wall.
    void PuntoLado(float u, float v, float p[3]) const {
        const float uv[2] = {u, v};
        lado->GetMapa()->FachadaA3DFuera(uv, p);
    }
    // Halfway along the east wall, 60 up.
    void MitadLado(float p[3]) const {
        float ancho = 0;
        lado->GetMapa()->GetTamano(&ancho, nullptr);
        PuntoLado(ancho * 0.5f, 60.0f, p);
    }
    int Sigue(int max) {
        int t = 0;
        for (; t < max && tool->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++t) {
            Tick();
            tool->Update();
        }
        return t;
    }
    CPathToolFachadas* tool = nullptr;
};

TEST_F(RutaFachadasPueblo, DelFrenteDoblaLaEsquinaHastaElPuntoDelMuroEste) {
    Herramienta();
    Agarrate();
    trazas.clear();
    float meta[3];
    MitadLado(meta);
    ASSERT_EQ(0, tool->RequestRutaAFachada(meta, lado, 0.81f, 0)) << Todo();
    ASSERT_EQ(1, tool->GetRuta()->GetNumTramos());
    EXPECT_EQ(lado, tool->GetRuta()->GetFachadaFinal());
    EXPECT_EQ(ESTADO_MOTOR_MOVIENDOSE, tool->GetEstado());
    EXPECT_EQ(EP_MOVER_A_CONEXION, motor->GetEstadoPeaton());
    Sigue(2000);
    ASSERT_EQ(ESTADO_MOTOR_LLEGADO, tool->GetEstado()) << Todo();
    EXPECT_EQ(lado, motor->GetFachada());
    EXPECT_EQ(0, frente->GetNumOcupantes());
    // At the hanging point the wall allows nearest the target: under it, where the route ends.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(tool->GetRuta()->fin[i], soldado->GetPosicion()[i], 2.0f) << i;
    for (int i = 0; i < 2; ++i)
        EXPECT_NEAR(meta[i], soldado->GetPosicion()[i], 2.0f) << i;
    EXPECT_EQ(1, Cuenta("dobla la esquina hacia la fachada 2")) << Todo();
    Tick(2);
    EXPECT_EQ(EP_QUIETO_FACHADA, motor->GetEstadoPeaton());
}

TEST_F(RutaFachadasPueblo, LoQueNoPuedeTreparSeRechazaYLoDejaDondeEstaba) {
    Herramienta();
    float meta[3];
    PuntoLado(20.0f, 50.0f, meta);
    // On the ground, not on a facade.
    EXPECT_EQ(1, tool->RequestRutaAFachada(meta, lado, 0.81f, 0));
    Agarrate();
    const float antes[3] = {soldado->GetPosicion()[0], soldado->GetPosicion()[1], soldado->GetPosicion()[2]};
    EXPECT_EQ(1, tool->RequestRutaAFachada(meta, lado, 0.0f, 0));
    EXPECT_EQ(1, tool->RequestRutaAFachada(meta, nullptr, 0.81f, 0));
    EXPECT_EQ(1, tool->RequestRutaAFachada(nullptr, lado, 0.81f, 0));
    // A wall the network does not reach: no route, the feeder stopped and failed.
    CInfoFachada suelta;
    suelta.activa = 1;
    EXPECT_EQ(1, tool->RequestRutaAFachada(meta, &suelta, 0.81f, 1));
    EXPECT_EQ(ESTADO_MOTOR_FALLIDO, tool->GetEstado());
    Tick(3);
    EXPECT_EQ(EP_QUIETO_FACHADA, motor->GetEstadoPeaton());
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(antes[i], soldado->GetPosicion()[i], 0.01f);
    // The live array holds ten tools at most.
    std::vector<CPathToolFachadas*> mas;
    CPathToolFachadas* t = nullptr;
    while (CreatePathToolFachadas(&t) == 0)
        mas.push_back(t);
    EXPECT_EQ(10, GetNumPathToolsFachadas());
    for (CPathToolFachadas* m : mas)
        DestroyPathToolFachadas(&m);
    EXPECT_EQ(1, GetNumPathToolsFachadas());
    EXPECT_EQ(tool, GetPathToolFachadas(0));
}

TEST_F(RutaFachadasPueblo, GuardadoAMitadDeRutaVuelveIgualYCadaCorteFalla) {
    Herramienta();
    Agarrate();
    float meta[3];
    MitadLado(meta);
    ASSERT_EQ(0, tool->RequestRutaAFachada(meta, lado, 0.81f, 0));
    Tick(5);
    tool->Update();
    ASSERT_EQ(EP_MOVER_A_CONEXION, motor->GetEstadoPeaton());
    // The tool's record reads back into a new tool and writes the same bytes; every cut fails.
    CFlujoPrueba escrito;
    ASSERT_EQ(0, tool->Serialize(1, &escrito));
    const std::vector<uint8_t> bytes = escrito.Datos();
    CPathToolFachadas otra;
    CFlujoPrueba lectura(bytes);
    ASSERT_EQ(0, otra.Serialize(0, &lectura));
    EXPECT_EQ(0u, lectura.Quedan());
    CFlujoPrueba reescrito;
    ASSERT_EQ(0, otra.Serialize(1, &reescrito));
    EXPECT_EQ(bytes, reescrito.Datos());
    EXPECT_EQ(soldado, otra.GetBicho());
    for (size_t n = 0; n < bytes.size(); ++n) {
        CPathToolFachadas corta;
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
        EXPECT_NE(0, corta.Serialize(0, &corto)) << n;
    }
    // The engine's record mid-route goes on alike once loaded.
    CompruebaGuardado("FACHADA_RUTA", [](int) {});
}

TEST_F(RutaFachadasPueblo, LaOrdenDeTreparPorLaRedGuardadaAMitadVuelveIgualYLlegaAlMuroEste) {
    // The village again with the interface's parts, which a saved game holds.
    mision.Free();
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    ASSERT_FALSE(mision.LoadMIS(1, true));
    soldado = Bicho("SOLDADO_1");
    motor = dynamic_cast<MotorPeaton*>(soldado->GetMotor());
    frente = FindFachadaMundo(1);
    lado = FindFachadaMundo(2);
    Pon(150.0f, 180.0f);
    Agarrate();
    trazas.clear();
    float meta[3];
    MitadLado(meta);
    COrdenBicho o;
    o.Verbo = V_MUEVETE_POR_PARED;
    o.SetRef(0, lado);
    o.SetPunto(1, {meta[0], meta[1], meta[2]});
    o.SetRef(4, soldado->GetSector());
    ASSERT_EQ(0, mision.AddOrden(soldado, o));
    Tick(20);
    ASSERT_EQ(1, Cuenta("Accion de SOLDADO_1: trepa por 1 tramos hasta la fachada 2")) << Todo();
    ASSERT_EQ(EP_MOVER_A_CONEXION, motor->GetEstadoPeaton());
    // Saved mid-route: the same bytes loaded again, and 200 ticks alike.
    ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
    std::vector<uint8_t> primera;
    ASSERT_EQ(mision.GuardaEnMemoria(primera), 0);
    std::vector<uint64_t> antes;
    for (int i = 0; i < 200; i++) {
        mision.Tick(true);
        antes.push_back(GetMundo()->GetHash());
    }
    mision.Free();
    mision.SetFabrica(GetFabricaPartesInterfaz());
    mision.Init();
    ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0);
    std::vector<uint8_t> segunda;
    ASSERT_EQ(mision.GuardaEnMemoria(segunda), 0);
    EXPECT_EQ(segunda, primera);
    std::vector<uint64_t> despues;
    for (int i = 0; i < 200; i++) {
        mision.Tick(true);
        despues.push_back(GetMundo()->GetHash());
    }
    EXPECT_EQ(despues, antes);
    soldado = Bicho("SOLDADO_1");
    motor = dynamic_cast<MotorPeaton*>(soldado->GetMotor());
    for (int t = 0; t < 1500 && Cuenta("la ruta por las fachadas") < 2; ++t)
        Tick();
    EXPECT_EQ(2, Cuenta("Accion de SOLDADO_1: acaba la ruta por las fachadas")) << Todo();
    EXPECT_EQ(FindFachadaMundo(2), motor->GetFachada());
    EXPECT_NEAR(meta[1], soldado->GetPosicion()[1], 2.0f);
}

} // namespace
