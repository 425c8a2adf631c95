// The volumes' named cases: the screen circle's edge, the half-open box of the centre tests, read
// rules and refusals, a ladder's top part, scenery hiding a volume, drag boxes over units and a
// door, shapes seen from behind, and saved forms cut short.
#include "MundoVolumenes.h"

#include "Juego/Volumenes/VolumenesRegistro.h"

#include <memory>
#include <string>
#include <vector>

using namespace prueba;

namespace {

class VolumenesCasos : public EntornoVolumenes {
protected:
    template <class T> std::unique_ptr<T> Lee(const char* texto, int32_t esperado = 0) {
        auto v = std::make_unique<T>();
        EXPECT_EQ(v->Read(Nodo(texto).get()), esperado) << texto;
        return v;
    }
    static void Coloca(CVolumenEspecial& v, float x, float y, float z, int32_t escenario = 5) {
        const float p[3] = {x, y, z};
        v.SetPosicion(p);
        v.SetEscenario(escenario);
    }
};

} // namespace

TEST_F(VolumenesCasos, ScreenCircleEdgePassesAndCentreBoxIsHalfOpen) {
    auto e = Lee<Esfera>("[ .RADIO 20 ]");
    Coloca(*e, 200, 100, 0);
    int32_t c[2];
    e->ProyectaCentro(c, camara);
    // The camera does not turn x: the circle's screen radius is the world radius.
    const int32_t enBorde[2] = {c[0] + 20, c[1]}, fuera[2] = {c[0] + 21, c[1]};
    EXPECT_TRUE(e->HitPantalla(camara, enBorde));
    EXPECT_FALSE(e->HitPantalla(camara, fuera));

    Charco charco;
    charco.SetRadio(10);
    Coloca(charco, 200, 100, 0);
    charco.ProyectaCentro(c, camara);
    const int32_t desde[4] = {c[0], c[1], 5, 5}, hasta[4] = {c[0] - 5, c[1] - 5, 5, 5};
    EXPECT_TRUE(charco.TestRectanguloPantalla(camara, desde));
    EXPECT_FALSE(charco.TestRectanguloPantalla(camara, hasta));
}

TEST_F(VolumenesCasos, ReadRulesAndRefusals) {
    EXPECT_EQ(CreateVolumenEspecial("esfera"), nullptr);
    EXPECT_EQ(Lee<Esfera>("[ ]")->GetRadio(), 20);
    EXPECT_EQ(Lee<VolumenCilindro>("[ ]")->GetRadio(), 26);
    EXPECT_EQ(Lee<Poly3d>("[ .ALTURA 50 .RECT [ .ANCHURA 1 .LONGITUD 1 ] ]")->GetRadio(), 50);
    // ANCHURA 0 makes the rectangle 2 x 2 whatever LONGITUD says.
    EXPECT_EQ(Lee<Poly3d>("[ .ALTURA 0 .RECT [ .ANCHURA 0 .LONGITUD 90 ] ]")->GetPoligono()[2].x, 1.0f);
    Lee<Poly3d>("[ .VERTICES ( ( 0 0 ) ( 10 0 ) ( 20 0 ) ) ]", 1); // no area
    // Fewer than three screen polygons cannot give the third as outline.
    Lee<PolySapelo>("[ .POLIGONOS ( [ .VERTICES ( ( 0 0 ) ) ] [ .VERTICES ( ( 0 0 ) ) ] ) ]", 1);
    auto rect = Lee<CharcoRectangular>("[ .ANCHO 5 .ALTO 2 ]");
    EXPECT_EQ(rect->GetRadio(), 5);
    Coloca(*rect, 200, 100, 0);
    CPoligono2DFijo contorno;
    ASSERT_TRUE(rect->GetContorno(camara, contorno));
    EXPECT_FLOAT_EQ(contorno[1].x - contorno[0].x, 4.0f);
    // ANGULO without ANCHO and ALTO, or without RADIO, is ignored.
    EXPECT_EQ(Lee<CharcoRectangular>("[ .ANGULO 90 ]")->GetAngulo(), 0u);
    EXPECT_EQ(Lee<CircularVertical>("[ .ANGULO 90 ]")->GetAngulo(), 0u);
    EXPECT_EQ(Lee<CircularVertical>("[ .RADIO 3 .ANGULO 90 ]")->GetAngulo(), 0x40000000u);
    // An angle that is no angle (infinite as read, or wider than any turn) is refused.
    for (const char* angulo : {"1e39", "-1e39", "1e30"}) {
        Lee<CharcoRectangular>(("[ .ANCHO 5 .ALTO 2 .ANGULO " + std::string(angulo) + " ]").c_str(), 1);
        Lee<CircularVertical>(("[ .RADIO 3 .ANGULO " + std::string(angulo) + " ]").c_str(), 1);
    }
    Lee<LinExtru>("[ .ANCHURA 40 ]", 1);
    Lee<LinExtru>("[ .ALTURA 10 ]", 1);
    EXPECT_EQ(Lee<LinExtru>("[ .ALTURA 30 .ANCHURA 40 ]")->GetRadio(), 50); // both sides 40 wide
    Lee<Puertas>("[ .ALTURA 60 .P1 ( 1 2 3 ) ]", 1);
    Lee<Puertas>("[ .ALTURA 60 .P1 ( 1 2 3 ) .P2 ( 1 2 3 ) ]", 1);
    Lee<Escala>("[ .IGUAL_CUANDO_INVERTIDA 1 ]", 1);
    // Sizes beyond any map: a door leaf is refused, a cylinder's radius is held, never converted past int.
    Lee<Puertas>("[ .ALTURA 60 .P1 ( -3e38 0 0 ) .P2 ( 3e38 0 0 ) ]", 1);
    EXPECT_EQ(Lee<VolumenCilindro>("[ .RADIO 3e38 .ALTURA 3e38 ]")->GetRadio(), 1000000000);
    // A fixed place keeps its position but takes the owner's height.
    auto fija = Lee<VolumenCilindro>("[ .POSFIJA [ .XYZ ( 5 6 7 ) .ESC exterior ] ]");
    const float p[3] = {1, 2, 3};
    fija->SetPosicion(p, 40.0f);
    EXPECT_EQ(fija->GetPosicion()[0], 5.0f);
    EXPECT_EQ(fija->GetEscenario(), 0);
    EXPECT_EQ(fija->GetAlturaDueno(), 40.0f);
}

TEST_F(VolumenesCasos, LadderTopPartIsItsTop25PixelsAndACarriedLadderIsABox) {
    CDatosEscalaVolumen datos;
    datos.longitud = 100.0f;
    datos.alturas[0] = 1.0f;
    datos.anguloPropio = 1;
    CBicho bicho;
    const float p[3] = {200, 100, 0};
    bicho.SetPosicion(p, nullptr, 0xC0000000u);
    bicho.SetTipoObjeto(TPB_ESCALA, &datos);
    auto escala = Lee<Escala>("[ .SEMI_ANCHURA 15 ]");
    ASSERT_EQ(escala->SetEscalera(&bicho), 0);
    Coloca(*escala, 200, 100, 0);
    CPoligono2DFijo c;
    ASSERT_TRUE(escala->GetContorno(camara, c));
    float ymin = c[0].y, ymax = c[0].y;
    for (int32_t i = 0; i < c.GetNum(); i++) {
        ymin = std::min(ymin, c[i].y);
        ymax = std::max(ymax, c[i].y);
    }
    ASSERT_GT(ymax - ymin, 25.0f); // 100 units upright seen 60 degrees down: 50 pixels
    int32_t c0[2];
    Pantalla({200, 100, 0}, c0);
    const int32_t limite[2] = {c0[0], int32_t(std::floor(ymin + 25))}, debajo[2] = {c0[0], limite[1] + 1};
    EXPECT_TRUE(escala->TestCimaEscala(camara, limite));
    EXPECT_FALSE(escala->TestCimaEscala(camara, debajo));
    EXPECT_TRUE(escala->TestPunto(camara, debajo, c0));
    EXPECT_FALSE(escala->TestCimaGancho(camara, limite));

    // Carried: a box of radius 12, 10 high plus 12 above and below, and never a top part.
    datos.portatil = 1;
    ASSERT_EQ(escala->SetEscalera(&bicho), 0);
    int32_t base[2], arriba[2], lado[2];
    Pantalla({200, 100, -11}, base);
    Pantalla({200, 100, 21}, arriba);
    Pantalla({213, 100, 5}, lado);
    EXPECT_TRUE(escala->TestPunto(camara, base, c0));
    EXPECT_TRUE(escala->TestPunto(camara, arriba, c0));
    EXPECT_FALSE(escala->TestPunto(camara, lado, c0));
    EXPECT_FALSE(escala->TestCimaEscala(camara, arriba));
    // A volume without its entity answers nothing.
    auto suelta = Lee<Escala>("[ .SEMI_ANCHURA 15 ]");
    EXPECT_FALSE(suelta->TestPunto(camara, base, c0));
    EXPECT_EQ(suelta->SetEscalera(&mundo.a), 1); // not a ladder
}

TEST_F(VolumenesCasos, ScenerySlopesHideAVolumeUnderTheBridge) {
    // Looking north 20 degrees down, the ray from a puddle on the road under the bridge climbs
    // through the bridge's floor more than 60 units away: hidden. On the open field: seen.
    CProyeccionCamara baja;
    const float origen[3] = {400, 300, 0};
    baja.Init(0, int32_t(GradosAAngulo(20)), origen);
    Charco bajoPuente, enCampo;
    bajoPuente.SetRadio(5);
    enCampo.SetRadio(5);
    Coloca(bajoPuente, 150, 90, 0, 0);
    Coloca(enCampo, 350, 50, 0, 0);
    EXPECT_TRUE(bajoPuente.IsOculto(baja));
    EXPECT_FALSE(enCampo.IsOculto(baja));
    int32_t c[2];
    bajoPuente.ProyectaCentro(c, baja);
    EXPECT_FALSE(bajoPuente.HitPantalla(baja, c));
    enCampo.ProyectaCentro(c, baja);
    EXPECT_TRUE(enCampo.HitPantalla(baja, c));
    // A volume without vertices is never hidden.
    Pared pared;
    pared.SetEscenario(0);
    EXPECT_FALSE(pared.IsOculto(baja));
}

TEST_F(VolumenesCasos, DragBoxOverThreeUnitsAndADoorSelectsTheUnitsInListOrder) {
    // The view's candidates in list order: units and one door. A drag box takes the units whose zone
    // it touches and that scenery does not hide; a door answers the box but is not a unit.
    struct Candidato {
        std::unique_ptr<CVolumenEspecial> zona;
        bool unidad;
        const char* nombre;
    };
    std::vector<Candidato> lista;
    for (auto [x, nombre] : {std::pair{330.0f, "U1"}, {300.0f, "U2"}, {360.0f, "U3"}}) {
        auto c = std::make_unique<VolumenCilindro>();
        c->SetDimensiones(10, 50);
        Coloca(*c, x, 50, 0, 0);
        lista.push_back({std::move(c), true, nombre});
        if (lista.size() == 2) {
            auto puerta = Lee<Puertas>("[ .ALTURA 60 .P1 ( 310 60 0 ) .P2 ( 340 60 0 ) ]");
            puerta->SetEscenario(0);
            lista.push_back({std::move(puerta), false, "PUERTA"});
        }
    }
    int32_t a[2], b[2];
    Pantalla({280, 50, 60}, a);
    Pantalla({380, 50, -10}, b);
    const int32_t caja[4] = {a[0], a[1], b[0] - a[0], b[1] - a[1]};
    std::vector<std::string> elegidos;
    for (Candidato& c : lista) {
        const bool toca = c.zona->TestRectanguloPantalla(camara, caja);
        if (!c.unidad) {
            EXPECT_TRUE(toca) << "the door's leaf lies in the box";
        }
        if (c.unidad && toca) elegidos.push_back(c.nombre);
    }
    EXPECT_EQ(elegidos, (std::vector<std::string>{"U1", "U2", "U3"}));
    // A box beside them takes none.
    const int32_t lejos[4] = {b[0] + 40, a[1], 20, 20};
    for (Candidato& c : lista)
        EXPECT_FALSE(c.zona->TestRectanguloPantalla(camara, lejos)) << c.nombre;
}

TEST_F(VolumenesCasos, ShapesSeenFromBehindShowNothing) {
    // The facade's base runs right to left on screen: it faces away.
    mundo.fachada.vertices = {{220, 100, 0}, {180, 100, 0}, {180, 100, 100}, {220, 100, 100}};
    VolumenFachada fachada;
    ASSERT_EQ(fachada.SetFachada(&mundo.fachada), 0);
    fachada.SetEscenario(5);
    CPoligono2DFijo c;
    EXPECT_TRUE(fachada.GetContorno(camara, c));
    EXPECT_EQ(c.GetNum(), 0);
    int32_t p[2];
    Pantalla({200, 100, 50}, p);
    EXPECT_FALSE(fachada.HitPantalla(camara, p));
    const int32_t caja[4] = {p[0] - 5, p[1] - 5, 10, 10};
    EXPECT_FALSE(fachada.TestRectanguloPantalla(camara, caja));
    EXPECT_EQ(VolumenFachada().SetFachada(nullptr), 1);

    Mampara panel;
    const float i[3] = {220, 100, 0}, d[3] = {180, 100, 0};
    panel.SetMampara(i, d, 40, false);
    EXPECT_FALSE(panel.GetContorno(camara, c));
    panel.SetMampara(i, d, 40, true);
    EXPECT_TRUE(panel.GetContorno(camara, c));
}

TEST_F(VolumenesCasos, WallOnALevelBorderShowsItsStepFaceOrTop) {
    // The east pad (30) under the ledge (60): the pad's north border faces the camera as a step.
    CSector* pad = mundo.escenario->GetSectorPorNumero(2);
    CBordeSector* borde = nullptr;
    for (int32_t i = 0; i < pad->numBordes; i++)
        if (pad->GetBorde(i)->v0->y == 100 && pad->GetBorde(i)->v1->y == 100) borde = pad->GetBorde(i);
    ASSERT_TRUE(borde);
    Pared pared;
    ASSERT_EQ(pared.SetPared(borde), 0);
    EXPECT_EQ(pared.GetPosicion()[2], 45.0f);
    pared.SetEscenario(0);
    int32_t p[2];
    Pantalla({250, 100, 45}, p);
    EXPECT_TRUE(pared.HitPantalla(camara, p));
    // Both floors of a border inside one level sector are the same: the top strip at that floor.
    CBordeSector* gemelo = borde->gemelo;
    ASSERT_TRUE(gemelo);
    Pared desdeArriba;
    ASSERT_EQ(desdeArriba.SetPared(gemelo), 0);
    Pared sinGemelo;
    CBordeSector exterior = *borde;
    exterior.gemelo = nullptr;
    EXPECT_EQ(sinGemelo.SetPared(&exterior), 0);
    EXPECT_EQ(sinGemelo.GetRadio(), 0);
    CPoligono2DFijo c;
    EXPECT_FALSE(sinGemelo.GetContorno(camara, c));
}

TEST_F(VolumenesCasos, SavedFormsCutShortFailCleanly) {
    VolumenCilindro cil;
    cil.SetDimensiones(10, 50);
    Puertas puerta;
    puerta.Read(Nodo("[ .ALTURA 60 .P1 ( 180 100 0 ) .P2 ( 220 100 0 ) .DOBLE 1 ]").get());
    Poly3d poly;
    poly.Read(Nodo("[ .VERTICES ( ( 0 0 ) ( 10 0 ) ( 0 10 ) ) ]").get());
    LinExtru lin;
    lin.SetLinExtru(1, 2, 3, 4, 5, 6, true);
    std::vector<CVolumenEspecial*> todos{&cil, &puerta, &poly, &lin};
    const size_t tamanos[] = {1 + 28 + 12, 1 + 28 + 60, 1 + 28 + 8 + 4 + 24, 1 + 28 + 28};
    for (size_t k = 0; k < todos.size(); k++) {
        CFlujoPrueba escrito;
        ASSERT_EQ(todos[k]->Serialize(1, &escrito), 0);
        EXPECT_EQ(escrito.Datos().size(), tamanos[k]) << k;
        for (size_t n = 1; n < escrito.Datos().size(); n++) {
            CFlujoPrueba corto(
                std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
            std::unique_ptr<CVolumenEspecial> v(CreateVolumenEspecial(GetNombreVolumenEspecial(todos[k])));
            EXPECT_EQ(v->Serialize(0, &corto), 1) << k << " " << n;
            EXPECT_FALSE(v->IsCargado());
        }
    }
    // A saved polygon count larger than the stream holds is refused before anything is allocated.
    CFlujoPrueba escrito;
    poly.Serialize(1, &escrito);
    std::vector<uint8_t> bytes = escrito.Datos();
    bytes[1 + 28 + 8] = 0xFF, bytes[1 + 28 + 8 + 3] = 0x7F;
    CFlujoPrueba malo(bytes);
    Poly3d roto;
    EXPECT_EQ(roto.Serialize(0, &malo), 1);
}

TEST_F(VolumenesCasos, APerspectiveCameraPicksTheVolumeUnderItsProjectedCentre) {
    CProyeccionPerspectiva perspectiva;
    const float objetivo[3] = {200.0f, 100.0f, 0.0f};
    ASSERT_EQ(perspectiva.Init(0, int32_t(GradosAAngulo(60)), objetivo), 0);
    auto e = Lee<Esfera>("[ .RADIO 20 ]");
    Coloca(*e, 200, 100, 0);
    int32_t c[2];
    e->ProyectaCentro(c, perspectiva);
    EXPECT_TRUE(e->HitPantalla(perspectiva, c));
    const int32_t lejos[2] = {c[0] + 200, c[1]};
    EXPECT_FALSE(e->HitPantalla(perspectiva, lejos));
    const int32_t caja[4] = {c[0] - 2, c[1] - 2, 4, 4}, otraCaja[4] = {c[0] + 150, c[1] + 150, 4, 4};
    Charco charco;
    charco.SetRadio(10);
    Coloca(charco, 200, 100, 0);
    EXPECT_TRUE(charco.TestRectanguloPantalla(perspectiva, caja));
    EXPECT_FALSE(charco.TestRectanguloPantalla(perspectiva, otraCaja));
}
