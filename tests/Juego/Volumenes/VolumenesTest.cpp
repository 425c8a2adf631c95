// Every special-volume class through the test camera: a point on it and one beside it, a drag box on
// it and one far away, and its saved form written, read and written again byte for byte.
#include "MundoVolumenes.h"

#include "Juego/Volumenes/VolumenesRegistro.h"

#include <functional>
#include <memory>

using namespace prueba;

namespace {

// A full turn is 2^32, so 0xC0000000 is three quarters of it, 270 degrees.
constexpr uint32_t ANGULO_OESTE = 0xC0000000u;

// Adds a ladder and a hook unit to the small world and gives the fence its ends, so that the
// volumes bound to an object have one to bind to. Most of these objects are centred on x 200, y
// 100, where the table's points are taken.
class Volumenes : public EntornoVolumenes {
protected:
    void SetUp() override {
        // Comes first because it builds the factory tables and registers the world. If its
        // assertion fails, only the base call returns: the lines below still run, but the test
        // body does not.
        EntornoVolumenes::SetUp();
        datosEscala.longitud = 100.0f;
        datosEscala.alturas[0] = 1.0f;
        datosEscala.anguloPropio = 1;
        // Copied after the three shared fields are filled, so the hook's data differs from the
        // ladder's only in desplegado.
        datosGancho = datosEscala;
        datosGancho.desplegado = 1;
        // Facing the camera: an own angle of 270 degrees makes the facing direction +y.
        const float p[3] = {200, 100, 0};
        escalera.SetPosicion(p, nullptr, ANGULO_OESTE);
        escalera.SetTipoObjeto(TPB_ESCALA, &datosEscala);
        escalera.SetNombre("ESCALERA");
        gancho.SetNombre("GANCHO");
        // Without these entries BuscaBicho would answer nullptr for "ESCALERA" and "GANCHO".
        mundo.unidades.push_back(&escalera);
        mundo.unidades.push_back(&gancho);
        gancho.SetPosicion(p, nullptr, ANGULO_OESTE);
        gancho.SetTipoObjeto(TPB_GANCHO, &datosGancho);
        const float a[3] = {180, 100, 0};
        // The line case ties this unit at x 180 to x 220, which puts x 200 halfway along.
        mundo.b.SetPosicion(a, nullptr, 0);
        // The fence runs from x 180 to 220 and is 30 high, so its middle is (200, 100, 15), the
        // inside point of the Valla case.
        mundo.valla.posIni[0] = 180, mundo.valla.posIni[1] = 100;
        mundo.valla.posFin[0] = 220, mundo.valla.posFin[1] = 100;
        mundo.valla.altura = 30;
    }
    // Builds the volume by its registered name, as a loader would, and uses T only to check the
    // class that came out. The result stays a base pointer, so callers cast it to reach a class's
    // own setters. The checks are EXPECT because gtest's ASSERT macros need a function that
    // returns void.
    template <class T> std::unique_ptr<CVolumenEspecial> Lee(const char* clase, const char* texto) {
        std::unique_ptr<CVolumenEspecial> v(CreateVolumenEspecial(clase));
        EXPECT_NE(dynamic_cast<T*>(v.get()), nullptr) << clase;
        EXPECT_EQ(v->Read(Nodo(texto).get()), 0) << clase;
        return v;
    }
    CDatosEscalaVolumen datosEscala, datosGancho;
    CBicho escalera, gancho;
};

} // namespace

// Runs one table row per class through the same steps: build, pick, drag box, round trip. A new
// class needs a row here, with an inside point on its shape and an outside point clear of it on
// screen.
TEST_F(Volumenes, EveryClassAnswersPointsAndBoxesAndRoundTrips) {
    const CPunto3D sitio{200, 100, 0};
    struct Caso {
        const char* clase;
        std::function<std::unique_ptr<CVolumenEspecial>()> crea;
        CPunto3D dentro; // picks the volume
        CPunto3D fuera;  // beside it
        bool pickDentro; // the line has radius 0: only its exact centre passes the circle step
        bool cajaLejos;  // classes without a rectangle test of their own answer every box
    };
    // Takes ownership and hands it back. The fence, panel, facade and line cases skip it, since
    // their place comes from their own ends or vertices, and set only the scenario.
    auto coloca = [&](std::unique_ptr<CVolumenEspecial> v) {
        const float p[3] = {sitio.x, sitio.y, sitio.z};
        v->SetPosicion(p);
        v->SetEscenario(5); // no such scenario: nothing hides it
        return v;
    };
    // Nothing is built until the loop calls crea. The lambdas capture by reference, which holds
    // because they run while this function's locals are alive.
    const Caso casos[] = {
        {"Esfera",
         [&] { return coloca(Lee<Esfera>("Esfera", "[ .RADIO 20 ]")); },
         sitio,
         {260, 100, 0},
         true,
         true},
        {"Poly3d",
         [&] { return coloca(Lee<Poly3d>("Poly3d", "[ .ALTURA 50 .RECT [ .ANCHURA 20 .LONGITUD 40 ] ]")); },
         {200, 100, 25},
         {260, 100, 25},
         true,
         false},
        {"PolySapelo",
         [&] {
             // The third polygon is the outline, here a 20 by 20 square; the first two only fill
             // their places, since a list with fewer than three is refused.
             return coloca(Lee<PolySapelo>("PolySapelo",
                                           "[ .ABSOLUTO 0 .POLIGONOS ( [ .VERTICES ( ( 0 0 ) ) ] "
                                           "[ .VERTICES ( ( 0 0 ) ) ] [ .VERTICES ( ( -10 -10 ) "
                                           "( 10 -10 ) ( 10 10 ) ( -10 10 ) ) ] ) ]"));
         },
         sitio,
         {260, 100, 0},
         true,
         true},
        {"Bitmap",
         [&] { return coloca(Lee<Bitmap>("Bitmap", "[ .RADIO 20 ]")); },
         sitio,
         {260, 100, 0},
         true,
         true},
        {"Poliedro",
         [&] { return coloca(Lee<Poliedro>("Poliedro", "[ .RADIO 20 ]")); },
         sitio,
         {260, 100, 0},
         true,
         true},
        {"Cilindro",
         [&] { return coloca(Lee<VolumenCilindro>("Cilindro", "[ .RADIO 10 .ALTURA 50 ]")); },
         {200, 100, 25},
         {230, 100, 25},
         true,
         false},
        {"Escala",
         [&] {
             // SetEscalera returns 1 for a unit that is not a ladder, so this relies on SetUp
             // having set the type. Half a width of 15 spans x 185 to 215, well short of the
             // outside point at 260.
             auto v = Lee<Escala>("Escala", "[ .SEMI_ANCHURA 15 ]");
             EXPECT_EQ(static_cast<Escala*>(v.get())->SetEscalera(&escalera), 0);
             v->SetAngulo(ANGULO_OESTE);
             return coloca(std::move(v));
         },
         {200, 100, 50},
         {260, 100, 50},
         true,
         false},
        {"Gancho",
         [&] {
             auto v = Lee<Gancho>("Gancho", "[ .SEMI_ANCHURA 15 ]");
             EXPECT_EQ(static_cast<Gancho*>(v.get())->SetGancho(&gancho), 0);
             return coloca(std::move(v));
         },
         {200, 100, 50},
         {260, 100, 50},
         true,
         false},
        {"Valla",
         [&] {
             auto v = std::unique_ptr<CVolumenEspecial>(CreateVolumenEspecial("Valla"));
             static_cast<VolumenValla*>(v.get())->SetValla(&mundo.valla);
             v->SetEscenario(5);
             return v;
         },
         {200, 100, 15},
         {260, 100, 15},
         true,
         true},
        {"LinExtru",
         [&] {
             // 0x40000000 is a quarter turn, 90 degrees. ANCHURA counts to each side, so the shape
             // reaches 20 from its place and x 260 is 40 beyond it.
             auto v = Lee<LinExtru>("LinExtru", "[ .ALTURA 50 .ANCHURA 20 ]");
             v->SetAngulo(0x40000000u);
             return coloca(std::move(v));
         },
         {200, 100, 25},
         {260, 100, 25},
         true,
         false},
        {"Mampara",
         [&] {
             auto v = std::unique_ptr<CVolumenEspecial>(CreateVolumenEspecial("Mampara"));
             // The order of the ends matters: with the last argument false, a panel given from x
             // 220 to 180 faces away from this camera and has no outline.
             const float p[3] = {180, 100, 0}, q[3] = {220, 100, 0};
             static_cast<Mampara*>(v.get())->SetMampara(p, q, 40, false);
             v->SetEscenario(5);
             return v;
         },
         {200, 100, 20},
         {260, 100, 20},
         true,
         false},
        {"Charco",
         [&] {
             auto v = std::unique_ptr<CVolumenEspecial>(CreateVolumenEspecial("Charco"));
             static_cast<Charco*>(v.get())->SetRadio(20);
             return coloca(std::move(v));
         },
         sitio,
         {260, 100, 0},
         true,
         false},
        {"Fachada",
         [&] {
             auto v = std::unique_ptr<CVolumenEspecial>(CreateVolumenEspecial("Fachada"));
             EXPECT_EQ(static_cast<VolumenFachada*>(v.get())->SetFachada(&mundo.fachada), 0);
             v->SetEscenario(5);
             return v;
         },
         {200, 100, 50},
         {260, 100, 50},
         true,
         false},
        {"Puertas",
         [&] {
             return coloca(Lee<Puertas>("Puertas", "[ .ALTURA 60 .P1 ( 180 100 0 ) .P2 ( 220 100 0 ) ]"));
         },
         {200, 100, 30},
         {260, 100, 30},
         true,
         false},
        {"Linea",
         [&] {
             auto v = std::unique_ptr<CVolumenEspecial>(CreateVolumenEspecial("Linea"));
             // The line has no thickness to click, so its inside point, 10 above the ground, is
             // expected to miss, while the small box round its projected centre still answers.
             static_cast<VolumenLinea*>(v.get())->SetLinea(&mundo.b, 220, 100, 0, 0);
             v->SetEscenario(5);
             return v;
         },
         {200, 100, 10},
         {260, 100, 10},
         false,
         true},
        {"CircularVertical",
         [&] {
             auto v = std::unique_ptr<CVolumenEspecial>(CreateVolumenEspecial("CircularVertical"));
             static_cast<CircularVertical*>(v.get())->SetCirculo(20, 0);
             return coloca(std::move(v));
         },
         sitio,
         {260, 100, 0},
         true,
         false},
        {"CharcoRectangular",
         [&] {
             auto v = std::unique_ptr<CVolumenEspecial>(CreateVolumenEspecial("CharcoRectangular"));
             // The width is halved to each side: 40 covers x 180 to 220 around the place.
             static_cast<CharcoRectangular*>(v.get())->SetRectangulo(40, 20, 0);
             return coloca(std::move(v));
         },
         sitio,
         {260, 100, 0},
         true,
         false},
    };
    for (const Caso& c : casos) {
        // Set before crea runs, so a failed check inside Lee or a row's lambda is reported with
        // its class name too.
        SCOPED_TRACE(c.clase);
        std::unique_ptr<CVolumenEspecial> v = c.crea();
        // Fatal, because the steps below dereference v; one row that fails here also ends the rows
        // after it.
        ASSERT_TRUE(v && v->IsCargado());
        EXPECT_STREQ(GetNombreVolumenEspecial(v.get()), c.clase);
        int32_t dentro[2], fuera[2];
        Pantalla(c.dentro, dentro);
        Pantalla(c.fuera, fuera);
        EXPECT_EQ(v->HitPantalla(camara, dentro), c.pickDentro);
        EXPECT_FALSE(v->HitPantalla(camara, fuera));
        int32_t centro[2];
        v->ProyectaCentro(centro, camara);
        // Boxes are x, y, width, height. Starting 3 before the centre with a size of 7 covers
        // offsets -3 to +3, so the centre pixel sits in the middle.
        const int32_t caja[4] = {centro[0] - 3, centro[1] - 3, 7, 7};
        EXPECT_TRUE(v->TestRectanguloPantalla(camara, caja));
        const int32_t lejos[4] = {centro[0] + 500, centro[1] + 500, 10, 10};
        EXPECT_EQ(v->TestRectanguloPantalla(camara, lejos), c.cajaLejos);

        // Starts false, so the row passes only if IdaYVuelta sets it after finding both written
        // forms equal.
        bool igual = false;
        // The copy starts empty from the factory, so whatever it answers below came through the
        // saved form and not from the row's setters.
        std::unique_ptr<CVolumenEspecial> copia(CreateVolumenEspecial(c.clase));
        IdaYVuelta(*v, *copia, &igual);
        EXPECT_TRUE(igual);
        // A screen polygon comes back without its polygons, yet its circle and base answers still pick it.
        EXPECT_EQ(copia->HitPantalla(camara, dentro), c.pickDentro);
    }
}
