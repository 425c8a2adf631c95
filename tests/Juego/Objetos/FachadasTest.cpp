// Facades on the demo world: the house's south wall as the demo declares it, the reading rules, the
// connected groups and corners of chained facades, the facade map's adjustments and the saved form.
#include "../Manejables/EntornoJugador.h"

#include "../FlujoPrueba.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Volumenes/CServiciosVolumenes.h"
#include "utils/Etiquetas/CGestorParser.h"

#include <array>
#include <cmath>
#include <string>

namespace {

class Fachadas : public EntornoJugador {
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
    // A facade of the outdoor scenario on the base (x0 y0) -> (x1 y1), its sides' blocks and more keys
    // (rectangles when they are not given: none).
    static std::string Fachada(int id, float x0, float y0, float x1, float y1, const std::string& mas = "",
                               const std::string& izq = "[ .ALTURAREAL 80 ]",
                               const std::string& der = "[ .ALTURAREAL 80 ]") {
        auto n = [](float v) { return std::to_string(v); };
        const std::string rect = mas.find("RECTANGULOS") == std::string::npos ? " .RECTANGULOS ( )" : "";
        return "[ .ID " + std::to_string(id) + " .ESC EXTERIOR .BASE [ .BASEIZQ ( " + n(x0) + " " + n(y0) +
               " 0 ) .BASEDER ( " + n(x1) + " " + n(y1) + " 0 ) ] .LADOIZQ " + izq + " .LADODER " + der +
               rect + " " + mas + " ]";
    }
    CGestorParser parser;
    std::vector<CFicheroEtiquetas*> documentos;
};

std::vector<uint8_t> Graba(CInfoFachada& f) {
    CFlujoPrueba s;
    EXPECT_EQ(f.Serialize(1, &s), 0);
    return s.Datos();
}

} // namespace

TEST_F(Fachadas, TheHouseWallLoadsWithItsDoorwayAndWindowAndTheVolumesFindIt) {
    // The house wall and the river's south bank.
    ASSERT_EQ(GetNumFachadasMundo(), 2);
    CInfoFachada* f = FindFachadaMundo(1);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->activa);
    EXPECT_EQ(f->flags, CInfoFachada::ESCALABLE | CInfoFachada::EN_USO);
    EXPECT_EQ(f->vertices.size(), 4u);
    EXPECT_EQ(f->grupo, 0);
    EXPECT_EQ(GetServiciosVolumenes()->GetFachada(0), f);
    EXPECT_EQ(GetServiciosVolumenes()->GetIndiceFachada(f), 0);
    // Climbers hang on the south side, facing north.
    EXPECT_FLOAT_EQ(f->GetNormalFuera()[1], -1.0f);
    EXPECT_EQ(f->GetAnguloFrente(), 0x40000000u);
    const CFachadaMap* m = f->GetMapa();
    ASSERT_TRUE(m && m->IsConstruido());
    ASSERT_EQ(m->GetNumRectangulos(), 2);
    EXPECT_EQ(m->GetRectangulo(0).tipo, CFachadaMap::RECT_PUERTA) << "the door's rectangle, without BAJO";
    ASSERT_EQ(m->GetRectangulo(0).bichos.size(), 1u);
    EXPECT_EQ(m->GetRectangulo(0).bichos[0], Bicho("PUERTA_SOTANO"));
    EXPECT_EQ(m->GetRectangulo(1).tipo, CFachadaMap::RECT_NORMAL);
    ASSERT_EQ(m->GetNumIntervalos(), 1);
    EXPECT_FLOAT_EQ(m->GetIntervalo(0).desde, 20.0f);
    EXPECT_FLOAT_EQ(m->GetIntervalo(0).hasta, 60.0f);
    // World points beyond the base's ends come to its ends.
    float uv[2];
    const float fuera[3] = {400, 180, 10}, antes[3] = {100, 205, 10};
    m->GetPuntoMasCercanoBase(fuera, uv);
    EXPECT_FLOAT_EQ(uv[0], 80.0f);
    EXPECT_FLOAT_EQ(uv[1], 10.0f);
    m->GetPuntoMasCercanoBase(antes, uv);
    EXPECT_FLOAT_EQ(uv[0], 0.0f);
    // On the face but in the window: pushed out of it, 12 units off the wall.
    const float ventana[3] = {280, 205, 45};
    EXPECT_FALSE(m->IsPuntoLibre(ventana));
    EXPECT_TRUE(f->IsPuntoEnCara({280, 205, 45}));
    CPunto3D ajustado;
    int32_t arista = 0;
    f->AjustaPunto({280, 205, 45}, &ajustado, &arista);
    EXPECT_FLOAT_EQ(ajustado.x, 286.1f);
    EXPECT_FLOAT_EQ(ajustado.y, 193.0f);
    EXPECT_EQ(arista, -1);
}

TEST_F(Fachadas, ReadingRulesForScenarioSidesRectanglesFlagsPointsAndElements) {
    struct Caso {
        const char* que;
        std::string texto;
        int32_t resultado;
    } casos[] = {
        {"no scenario", "[ .ID 3 .BASE [ ] .LADOIZQ [ ] .LADODER [ ] .RECTANGULOS ( ) ]", 1},
        {"unknown scenario", "[ .ID 3 .ESC NINGUNO .BASE [ ] .LADOIZQ [ ] .LADODER [ ] .RECTANGULOS ( ) ]",
         1},
        {"no base", "[ .ID 3 .ESC EXTERIOR .LADOIZQ [ ] .LADODER [ ] .RECTANGULOS ( ) ]", 1},
        {"base of no length", "[ .ID 3 .ESC EXTERIOR .BASE [ ] .LADOIZQ [ ] .LADODER [ ] .RECTANGULOS ( ) ]",
         1},
        {"no rectangles", "[ .ID 3 .ESC EXTERIOR .BASE [ .BASEDER ( 10 0 0 ) ] .LADOIZQ [ ] .LADODER [ ] ]",
         1},
        {"plain", Fachada(3, 0, 0, 100, 0), 0},
    };
    for (const Caso& c : casos) {
        CInfoFachada f;
        EXPECT_EQ(f.Load(Nodo(c.texto)), c.resultado) << c.que;
        EXPECT_EQ(f.activa, c.resultado == 0) << c.que;
    }
    // The scenario found marks the facade in use even when it fails later.
    CInfoFachada sinBase;
    sinBase.Load(Nodo("[ .ID 3 .ESC EXTERIOR .LADOIZQ [ ] .LADODER [ ] .RECTANGULOS ( ) ]"));
    EXPECT_EQ(sinBase.flags & CInfoFachada::EN_USO, CInfoFachada::EN_USO);

    CInfoFachada f;
    ASSERT_EQ(f.Load(Nodo(Fachada(
                  4, 0, 0, 100, 0,
                  ".PUNTOS_INTERMEDIOS ( ( 60 0 100 ) ( 40 0 100 ) ) .FLAGS ( escalable CRAMPEABLE ) "
                  ".ELEMENTOS_SOBRE_FACHADA ( [ .TIPO SALIDA .ARISTA 2 ] [ .TIPO SALIDA .ARISTA 0 ] )"))),
              0);
    EXPECT_EQ(f.vertices.size(), 6u);
    EXPECT_FLOAT_EQ(f.vertices[3].x, 60.0f) << "intermediate points follow the right side's top";
    EXPECT_EQ(f.flags & ~CInfoFachada::EN_USO, CInfoFachada::CRAMPEABLE) << "flag words are case-sensitive";
    ASSERT_EQ(f.GetNumElementos(), 2);
    ASSERT_NE(f.FindElementoArista(0), nullptr) << "ARISTA 2 is the first top edge";
    // The roof rises to 100 between the sides: a point above it comes down onto top edge 1.
    float uv[2] = {50, 150}, abajo[2];
    int32_t arista = -1;
    ASSERT_EQ(f.GetMapa()->ProyectaVertical(uv, true, abajo, &arista), 0);
    EXPECT_EQ(arista, 1);
    EXPECT_FLOAT_EQ(abajo[1], 100.0f);
    ASSERT_EQ(f.GetMapa()->ProyectaVertical(uv, false, abajo, &arista), 0);
    EXPECT_FLOAT_EQ(abajo[1], 21.32f);

    // A bad element drops every element; the facade still loads.
    CInfoFachada g;
    ASSERT_EQ(g.Load(Nodo(
                  Fachada(5, 0, 0, 100, 0,
                          ".ELEMENTOS_SOBRE_FACHADA ( [ .TIPO SALIDA .ARISTA 2 ] [ .TIPO TEJADO .ARISTA 2 ] "
                          "[ .TIPO CANALON .ELEMENTO NINGUNO .ARISTA 2 ] )"))),
              0);
    EXPECT_EQ(g.GetNumElementos(), 0);
}

TEST_F(Fachadas, ChainedFacadesShareAGroupAndTheirCornersOpenAQuarterOrAHalfTurn) {
    // A runs east, B turns north at A's right end (an outside corner), C continues B straight on, D alone.
    const std::string lista =
        "( " +
        Fachada(1, 0, 0, 100, 0, "", "[ .ALTURAREAL 80 ]",
                "[ .ALTURAREAL 80 .CONEXIONES ( [ .FACHADA 2 ] ) ]") +
        " " +
        Fachada(2, 100, 0, 100, 100, "", "[ .ALTURAREAL 60 .CONEXIONES ( [ .FACHADA 1 ] ) ]",
                "[ .ALTURAREAL 80 .CONEXIONES ( [ .FACHADA 3 ] ) ]") +
        " " + Fachada(3, 100, 100, 100, 200, "", "[ .ALTURAREAL 80 .CONEXIONES ( [ .FACHADA 2 ] ) ]") + " " +
        Fachada(4, 500, 500, 600, 500) + " [ .ID 9 ] )";
    EXPECT_EQ(LoadFachadasMundo(Nodo(lista)), 1) << "the one without a scenario is dropped";
    ASSERT_EQ(GetNumFachadasMundo(), 4);
    CInfoFachada *a = FindFachadaMundo(1), *b = FindFachadaMundo(2), *c = FindFachadaMundo(3),
                 *d = FindFachadaMundo(4);
    EXPECT_EQ(a->grupo, 0);
    EXPECT_EQ(b->grupo, 0);
    EXPECT_EQ(c->grupo, 0);
    EXPECT_EQ(d->grupo, 3);
    EXPECT_TRUE(a->IsConectadaDerecha(b));
    EXPECT_TRUE(b->IsConectadaIzquierda(a));
    EXPECT_FALSE(a->IsConectadaIzquierda(b));

    const CInfoFachada::CConexion& ab = a->GetConexionDerecha(0);
    const CInfoFachada::CConexion& ba = b->GetConexionIzquierda(0);
    EXPECT_EQ(ab.contraparte, &ba);
    EXPECT_EQ(ba.contraparte, &ab);
    EXPECT_EQ(ab.anguloApertura, 0x40000000u);
    EXPECT_EQ(ab.interior, 0);
    EXPECT_EQ(ba.interior, 0);
    // The corner's top is the lower of the two sides' tops; the offsets unfold one facade onto the other.
    EXPECT_FLOAT_EQ(ab.esquinaAlta[2], 60.0f);
    EXPECT_FLOAT_EQ(ab.desplaz[0], 100.0f);
    EXPECT_FLOAT_EQ(ba.desplaz[0], -100.0f);
    const uint32_t recto = b->GetConexionDerecha(0).anguloApertura;
    EXPECT_LE(std::llabs(int64_t(recto) - int64_t(0x80000000u)), 256) << recto;

    // Saved and read back byte for byte; every cut of the record fails cleanly.
    const std::vector<uint8_t> datos = Graba(*b);
    CInfoFachada leida;
    CFlujoPrueba lectura(datos);
    ASSERT_EQ(leida.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    EXPECT_EQ(Graba(leida), datos);
    leida.ResuelveConexiones();
    EXPECT_TRUE(leida.IsConectadaIzquierda(a));
    for (size_t n = 0; n < datos.size(); ++n) {
        CInfoFachada corta;
        CFlujoPrueba f(std::vector<uint8_t>(datos.begin(), datos.begin() + long(n)));
        EXPECT_NE(corta.Serialize(0, &f), 0) << n;
        EXPECT_FALSE(corta.activa) << n;
    }
}

TEST_F(Fachadas, TheMapRefusesOverlappingBaseSpansAndPushesPointsOutOfRectangles) {
    CInfoFachada f;
    ASSERT_EQ(f.Load(Nodo(Fachada(
                  6, 0, 0, 200, 0,
                  ".RECTANGULOS ( [ .SUPERIOR_IZQUIERDA ( 10 0 30 ) .INFERIOR_DERECHA ( 30 0 0 ) .BAJO 1 ] "
                  "[ .SUPERIOR_IZQUIERDA ( 100 0 60 ) .INFERIOR_DERECHA ( 120 0 40 ) ] "
                  "[ .SUPERIOR_IZQUIERDA ( 140 0 60 ) .INFERIOR_DERECHA ( 180 0 40 ) ] )"))),
              0);
    CFachadaMap* m = f.GetMapa();
    // A low rectangle starting where the first one ends is refused: the span's ends count as inside.
    const float a[3] = {30, 0, 20}, b[3] = {50, 0, 0};
    CFachadaMap otro;
    ASSERT_EQ(otro.Init(&f), 0);
    const float c[3] = {10, 0, 30}, d[3] = {30, 0, 0};
    EXPECT_EQ(otro.CreaRectanguloBajo(c, d), 0);
    EXPECT_EQ(otro.CreaRectanguloBajo(a, b), -1);
    EXPECT_EQ(otro.CreaRectanguloBajo(d, c), -1) << "an empty span";
    float uv[2] = {30.05f, 5};
    EXPECT_TRUE(m->SacaDeIntervalo(uv));
    EXPECT_FLOAT_EQ(uv[0], 30.1f);

    // From the centre of the square window: to its right side, just below the centre; from the centre
    // of the wide one, below it.
    struct {
        float x, z;
        float u, v;
    } casos[] = {{110, 50, 120.1f, 49.9f}, {160, 50, 160.1f, 39.9f}, {20, 10, 30.1f, 10.1f}};
    for (const auto& k : casos) {
        const float p[3] = {k.x, 0, k.z};
        float salida[3];
        m->AjustaPunto(p, salida, nullptr, false);
        float r[2];
        m->GetPuntoMasCercanoBase(salida, r);
        EXPECT_NEAR(r[0], k.u, 1e-3) << k.x;
        EXPECT_NEAR(r[1], k.v, 1e-3) << k.x;
        EXPECT_FLOAT_EQ(salida[1], -12.0f) << "hangs 12 units out";
    }
    // Outside the outline: below the base comes up onto it; past the left end, onto the left side.
    const float bajo[3] = {50, 0, -10}, izq[3] = {-5, 0, 200};
    float s[3];
    m->AjustaPunto(bajo, s, nullptr, false);
    EXPECT_FLOAT_EQ(s[2], 0.0f);
    m->AjustaPunto(izq, s, nullptr, false);
    EXPECT_FLOAT_EQ(s[0], 0.0f);
    EXPECT_FLOAT_EQ(s[2], 80.0f);
}

TEST_F(Fachadas, PicksThroughAViewFindTheTopZoneAndWhatTheFirstTopEdgeCrossedCarries) {
    // The roof rises from the sides' tops (80) to 100 between x 60 and 40; an exit on the first top edge.
    CInfoFachada f;
    ASSERT_EQ(f.Load(Nodo(Fachada(4, 0, 0, 100, 0,
                                  ".PUNTOS_INTERMEDIOS ( ( 60 0 100 ) ( 40 0 100 ) ) "
                                  ".ELEMENTOS_SOBRE_FACHADA ( [ .TIPO SALIDA .ARISTA 2 ] )"))),
              0);
    CProyeccionCamara camara; // looking north, 60 degrees down
    const float origen[3] = {400.0f, 300.0f, 0.0f};
    camara.Init(0, int32_t(GradosAAngulo(60)), origen);
    auto pick = [&](float x, float z) {
        const float w[3] = {x, 0.0f, z};
        float p[2];
        camara.TransformPunto2D(p, w);
        return std::array<int32_t, 2>{int32_t(std::lround(p[0])), int32_t(std::lround(p[1]))};
    };
    struct {
        float x, z;
        bool borde, salida;
    } casos[] = {
        {80, 92, true, true},    // just above the first top edge, which ends in the exit
        {50, 102, true, false},  // just above the roof's ridge: no element there
        {50, 50, false, false},  // on the face, far below the top
        {150, 90, false, false}, // beside the wall
    };
    for (const auto& c : casos) {
        const auto p = pick(c.x, c.z);
        float punto[3] = {};
        EXPECT_EQ(f.IsPickSobreBorde(p.data(), camara, punto), c.borde) << c.x << " " << c.z;
        if (c.borde) {
            EXPECT_NEAR(punto[0], c.x, 0.5f);
        }
        EXPECT_EQ(f.IsSalidaEnPick(p.data(), camara), c.salida) << c.x << " " << c.z;
        EXPECT_FALSE(f.IsVallaEnPick(p.data(), camara));
    }
    // A facade without elements has neither.
    CInfoFachada llana;
    ASSERT_EQ(llana.Load(Nodo(Fachada(5, 0, 0, 100, 0))), 0);
    EXPECT_FALSE(llana.IsSalidaEnPick(pick(50, 85).data(), camara));
}
