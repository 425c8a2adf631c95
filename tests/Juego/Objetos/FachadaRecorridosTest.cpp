// Moving along a facade: the rectangle a move crosses first, the detours round rectangles, where
// horizontal and vertical moves stop, the top-edge zone, and the climbing queries built on them.
#include "../Manejables/EntornoJugador.h"

#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "utils/Etiquetas/CGestorParser.h"

#include <string>

namespace {

class FachadaRecorridos : public EntornoJugador {
protected:
    void SetUp() override {
        EntornoJugador::SetUp();
        parser.Init();
    }
    void TearDown() override {
        for (auto* d : documentos)
            parser.Release(d);
        EntornoJugador::TearDown();
    }
    CNodoEtiqueta* Nodo(const std::string& texto) {
        CFicheroEtiquetas* d = parser.ParseTexto(texto.c_str(), nullptr);
        EXPECT_NE(d, nullptr) << texto;
        if (!d) return nullptr;
        documentos.push_back(d);
        return d->GetRaiz();
    }
    // A wall 100 long and 80 high on y = 0 whose roof rises to 100 between u 40 and 60, with a window
    // (u 40..60, v 30..50), a doorway reaching the ground (u 70..80, up to 40) and an exit on its first
    // top edge.
    void CargaMuro(CInfoFachada& f) {
        ASSERT_EQ(
            f.Load(Nodo("[ .ID 7 .ESC EXTERIOR .BASE [ .BASEIZQ ( 0 0 0 ) .BASEDER ( 100 0 0 ) ]"
                        " .LADOIZQ [ .ALTURAREAL 80 ] .LADODER [ .ALTURAREAL 80 ]"
                        " .PUNTOS_INTERMEDIOS ( ( 60 0 100 ) ( 40 0 100 ) )"
                        " .ELEMENTOS_SOBRE_FACHADA ( [ .TIPO SALIDA .ARISTA 2 ] )"
                        " .RECTANGULOS ( [ .SUPERIOR_IZQUIERDA ( 40 0 50 ) .INFERIOR_DERECHA ( 60 0 30 ) ]"
                        " [ .SUPERIOR_IZQUIERDA ( 70 0 40 ) .INFERIOR_DERECHA ( 80 0 0 ) .BAJO 1 ] ) ]")),
            0);
        f.GetMapa()->Build();
    }
    CGestorParser parser;
    std::vector<CFicheroEtiquetas*> documentos;
};

} // namespace

TEST_F(FachadaRecorridos, CrossingsDetoursAndMovesStopAtRectanglesOrTheOutline) {
    CInfoFachada f;
    CargaMuro(f);
    const CFachadaMap* m = f.GetMapa();
    ASSERT_EQ(m->GetNumRectangulos(), 2);

    // The first crossing, moved 0.1 out of the window's left edge; none from inside a rectangle.
    const float a[2] = {20, 40}, b[2] = {90, 45}, dentro[2] = {50, 40};
    float cruce[2];
    EXPECT_EQ(m->FindRectanguloCruzado(a, b, cruce, 0.1f), &m->GetRectangulo(0));
    EXPECT_FLOAT_EQ(cruce[0], 39.9f);
    EXPECT_EQ(m->FindRectanguloCruzado(dentro, b, cruce, 0.1f), nullptr);

    // Round the window (clear of the base): its lower corners, one unit off; over the doorway's top.
    struct Caso {
        float desde[2], hasta[2], u, v;
    };
    for (const Caso& k : {Caso{{20, 40}, {90, 40}, 40, 29}, Caso{{62, 20}, {90, 20}, 70, 41}}) {
        float salida[2];
        ASSERT_EQ(m->RodeaRectangulos(k.desde, k.hasta, salida), 0) << k.desde[0];
        EXPECT_NEAR(salida[0], k.u, 1e-4) << k.desde[0];
        EXPECT_NEAR(salida[1], k.v, 1e-4) << k.desde[0];
        EXPECT_EQ(m->FindRectanguloCruzado(k.desde, salida, nullptr, 0), nullptr) << "reachable straight";
    }
    float libre[2];
    const float arriba[2] = {10, 60}, lejos[2] = {30, 70};
    EXPECT_EQ(m->RodeaRectangulos(arriba, lejos, libre), 0);
    EXPECT_FLOAT_EQ(libre[0], 30.0f) << "nothing in the way: the end itself";

    // Horizontal: stopped by the window; out through the right side; under the roof, a top edge.
    float fin[2];
    bool alcanzado = true, lado = true;
    const float h1[2] = {20, 40}, h2[2] = {20, 60}, h3[2] = {50, 90};
    m->RayoHorizontal(h1, true, fin, &alcanzado, &lado);
    EXPECT_FALSE(alcanzado);
    EXPECT_FLOAT_EQ(fin[0], 39.9f);
    m->RayoHorizontal(h2, true, fin, &alcanzado, &lado);
    EXPECT_TRUE(alcanzado && lado);
    EXPECT_FLOAT_EQ(fin[0], 100.0f);
    m->RayoHorizontal(h2, false, fin, &alcanzado, &lado);
    EXPECT_TRUE(alcanzado && lado) << "the left side";
    EXPECT_FLOAT_EQ(fin[0], 0.0f);
    m->RayoHorizontal(h3, true, fin, &alcanzado, &lado);
    EXPECT_TRUE(alcanzado);
    EXPECT_FALSE(lado) << "the roof slopes below the point's height";
    EXPECT_FLOAT_EQ(fin[0], 80.0f);

    // Vertical: up to the top edge, down onto the window's top, down to the base (+21.32).
    int32_t arista = 5;
    const float v1[2] = {90, 60}, v2[2] = {50, 70}, v3[2] = {20, 60};
    ASSERT_EQ(m->RayoVertical(v1, true, fin, &arista, nullptr), 0);
    EXPECT_EQ(arista, 0);
    EXPECT_FLOAT_EQ(fin[1], 85.0f);
    EXPECT_NE(m->RayoVertical(v1, true, fin, nullptr, nullptr), 0) << "upwards needs the edge output";
    EXPECT_NE(m->RayoVertical(v1, true, fin, &arista, &alcanzado), 0) << "and refuses the reached one";
    ASSERT_EQ(m->RayoVertical(v2, false, fin, nullptr, &alcanzado), 0);
    EXPECT_FALSE(alcanzado);
    EXPECT_NEAR(fin[1], 50.1f, 1e-4);
    ASSERT_EQ(m->RayoVertical(v3, false, fin, nullptr, &alcanzado), 0);
    EXPECT_TRUE(alcanzado);
    EXPECT_FLOAT_EQ(fin[1], 21.32f);

    // The top-edge zone: above the outline by less than 100.
    for (const auto& [z, sobre] :
         {std::pair{120.0f, true}, {195.0f, false}, {40.0f, false}, {-10.0f, false}}) {
        const float p[3] = {90, 0, z};
        EXPECT_EQ(m->IsPuntoSobreBorde(p), sobre) << z;
    }
}

TEST_F(FachadaRecorridos, ClimbingQueriesHangTwelveUnitsOutAndLowerForTheExitOnTheTop) {
    CInfoFachada f;
    CargaMuro(f);
    CBicho* soldado = Bicho("SOLDADO_1");
    ASSERT_NE(soldado, nullptr);
    const float* n = f.GetNormalFuera();
    // Up to the first top edge, which carries the exit: 44.29 below its hanging position.
    const float inicio[3] = {90, 0, 60};
    float objetivo[3];
    int32_t tipo = -1;
    void* objeto = nullptr;
    bool baja = true;
    ASSERT_EQ(f.GetDesplazamientoVertical(soldado, inicio, true, objetivo, &tipo, &objeto, nullptr, &baja),
              0);
    EXPECT_EQ(tipo, CInfoFachada::ELEM_SALIDA);
    EXPECT_NEAR(objetivo[2], 85.0f - 44.29f, 1e-4);
    EXPECT_NEAR(objetivo[0], 90.0f + 12 * n[0], 1e-4);
    EXPECT_NEAR(objetivo[1], 12 * n[1], 1e-4);
    EXPECT_TRUE(baja) << "the start is not below the target";
    EXPECT_NE(f.GetDesplazamientoVertical(soldado, inicio, true, objetivo, nullptr, &objeto, nullptr, &baja),
              0);
    // Sideways into the window: its stop, no next facade.
    float objetivo2[3];
    CInfoFachada* siguiente = &f;
    bool esquina = true, detras = true;
    const float lado[3] = {20, 0, 40};
    ASSERT_EQ(
        f.GetDesplazamientoLateral(soldado, lado, true, objetivo, objetivo2, &siguiente, &esquina, &detras),
        0);
    EXPECT_EQ(siguiente, nullptr);
    EXPECT_FALSE(esquina);
    EXPECT_NEAR(objetivo[0], 39.9f + 12 * n[0], 1e-4);
    // Taking hold at the foot inside the doorway's blocked span moves out of it, 12 units off the wall.
    const float pie[3] = {78, 0, 0};
    float salida[3];
    f.AjustaABase(pie, salida, true);
    EXPECT_NEAR(salida[0], 80.1f + 12 * n[0], 1e-4);
    EXPECT_NEAR(salida[1], 12 * n[1], 1e-4);
    // Round the window towards a point beyond it.
    const float desde[3] = {20, 0, 40}, hasta[3] = {90, 0, 40};
    ASSERT_EQ(f.RodeaHacia(desde, hasta, salida), 0);
    EXPECT_NEAR(salida[2], 29.0f, 1e-4);
    // The element in front of a point under the first top edge is the exit, at the crossing.
    const CInfoFachada::CElemento* el = f.FindElementoFrente(inicio, salida);
    ASSERT_NE(el, nullptr);
    EXPECT_EQ(el->tipo, CInfoFachada::ELEM_SALIDA);
    EXPECT_NEAR(salida[2], 85.0f, 1e-4);
    // A point under the roof's flat middle finds the nearest end of the exit's edge.
    const float medio[3] = {50, 0, 60};
    el = f.FindElementoFrente(medio, salida);
    ASSERT_NE(el, nullptr);
    EXPECT_FLOAT_EQ(salida[0], 60.0f);
    EXPECT_FLOAT_EQ(salida[2], 100.0f);
}

TEST_F(FachadaRecorridos, MovingRightToASquareOutsideCornerGivesTheNextFacadeAndASecondTarget) {
    // A runs east and B turns north at its right end (a square outside corner); C runs east and D turns
    // 20 degrees north at its end (an outside join of 160 degrees, too flat to be a corner).
    auto fachada = [](int id, float x0, float y0, float x1, float y1, const std::string& der,
                      const std::string& izq) {
        auto s = [](float v) { return std::to_string(v); };
        return "[ .ID " + std::to_string(id) + " .ESC EXTERIOR .BASE [ .BASEIZQ ( " + s(x0) + " " + s(y0) +
               " 0 ) .BASEDER ( " + s(x1) + " " + s(y1) + " 0 ) ] .LADOIZQ [ .ALTURAREAL 80 " + izq +
               " ] .LADODER [ .ALTURAREAL 80 " + der + " ] .RECTANGULOS ( ) ]";
    };
    const std::string lista = "( " + fachada(1, 0, 0, 100, 0, ".CONEXIONES ( [ .FACHADA 2 ] )", "") + " " +
                              fachada(2, 100, 0, 100, 100, "", ".CONEXIONES ( [ .FACHADA 1 ] )") + " " +
                              fachada(3, 0, 300, 100, 300, ".CONEXIONES ( [ .FACHADA 4 ] )", "") + " " +
                              fachada(4, 100, 300, 200, 336.397f, "", ".CONEXIONES ( [ .FACHADA 3 ] )") +
                              " )";
    ASSERT_EQ(LoadFachadasMundo(Nodo(lista)), 0);
    CBicho* soldado = Bicho("SOLDADO_1");
    struct Caso {
        int id, siguiente;
        bool esquina;
    };
    for (const Caso& k : {Caso{1, 2, true}, Caso{3, 4, false}}) {
        CInfoFachada* a = FindFachadaMundo(k.id);
        ASSERT_NE(a, nullptr);
        CPunto3D base0, base1;
        a->GetBase3D(&base0, &base1);
        const float inicio[3] = {base0.x + 50, base0.y, 40};
        float objetivo[3], objetivo2[3] = {};
        CInfoFachada* siguiente = nullptr;
        bool esquina = false, detras = true;
        ASSERT_EQ(a->GetDesplazamientoLateral(soldado, inicio, true, objetivo, objetivo2, &siguiente,
                                              &esquina, &detras),
                  0);
        ASSERT_NE(siguiente, nullptr) << k.id;
        EXPECT_EQ(siguiente->numero, k.siguiente);
        EXPECT_EQ(esquina, k.esquina) << k.id;
        if (!k.esquina) continue;
        // The second target hangs 12 units out of B, 12 units north of the corner.
        const float* nb = siguiente->GetNormalFuera();
        EXPECT_NEAR(objetivo2[0], 100.0f + 12 * nb[0], 1e-3);
        EXPECT_NEAR(objetivo2[1], 12.0f + 12 * nb[1], 1e-3);
        EXPECT_FALSE(detras);
    }
}
