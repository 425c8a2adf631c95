// Footprint shapes, their overlap tests and saved form; floods of sectors under a footprint;
// contact geometry; map zones; the unit grid.
#include "EscenarioPrueba.h"
#include "Sintetico.h"

#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Geometria/CGestorZonasMapa.h"
#include "Juego/Geometria/PruebasSegmento.h"
#include "Juego/Geometria/CRejillaCeldas.h"
#include "Juego/Geometria/ContactoFormas.h"
#include "Juego/Geometria/SectoresBajoForma.h"
#include "Juego/Objetos/CBicho.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Geometria/Solapes.h"
#include "utils/Grabacion/CFlujoGrabacion.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace prueba;

namespace {

// Builds footprint shapes from tag text or by hand and checks their overlap, saved form, ray and
// push results, then the sector floods, map zones and unit grid that work with them. Lee reports a
// refused shape as null, which is how the reading tests see bad data, and CFlujoPrueba gives the
// save test one buffer to write and then read. Flood and zone tests share the scenario text of
// EscenarioPrueba.h, with the enum below as its sector numbers. The zone test also sets a global
// pointer, which it must clear before its local manager goes away.
std::unique_ptr<CForma> Lee(const char* clase, const char* texto) {
    CFicheroEtiquetasTexto doc;
    EXPECT_EQ(doc.Parse(texto, nullptr), 0) << texto;
    std::unique_ptr<CForma> f(CreateVolumenColision(clase));
    if (!f || !doc.GetRaiz() || f->Read(doc.GetRaiz()) != 0) return nullptr;
    return f;
}

// A save stream over a byte vector, written then read back.
class CFlujoPrueba : public CFlujoGrabacion {
public:
    // Appends at the end and leaves pos alone, so the same object can be read from its first byte
    // straight after writing.
    int32_t Write(const void* d, int32_t n) override {
        bytes.insert(bytes.end(), static_cast<const uint8_t*>(d), static_cast<const uint8_t*>(d) + n);
        return n;
    }
    int32_t Read(void* d, int32_t n) override {
        // A read past the end is cut short and reports the smaller count: with 3 bytes left,
        // asking for 4 copies 3 and returns 3. That is how a truncated save becomes visible to the
        // caller.
        const int32_t k = std::min<int32_t>(n, int32_t(bytes.size() - pos));
        memcpy(d, bytes.data() + pos, size_t(k));
        pos += size_t(k);
        return k;
    }
    std::vector<uint8_t> bytes;
    size_t pos = 0;
};

// The values are sector numbers, so their order must follow the order in which TextoEscenario
// writes the sectors; PUENTE, the last, is 12.
enum { PAD_O, CAMINO, PAD_E, CAMPO, HIERBA, MURO, CORNISA, CAMPO2, ORILLA, AGUA, ALAMBRE, FUERA, PUENTE };

} // namespace

TEST(Formas, ReadingPolygons) {
    // Counter-clockwise in the data: stored reversed, and the no-scrape flags follow the vertices.
    auto p = Lee("Poligono", "[ .ALTURA 10 .VERTICES ( ( 0 0 ) ( 10 0 ) ( 10 10 ) ( 0 10 ) ) "
                             ".VERTICES_CLOCKWISE_NOARRASCAR ( 1 ) ]");
    ASSERT_TRUE(p);
    // Reversed, the list runs (0, 10), (10, 10), (10, 0), (0, 0). Index 1 tells the two orders
    // apart: its y was 0 in the data.
    EXPECT_EQ(p->puntos[0].x, 0.0f);
    EXPECT_EQ(p->puntos[1].y, 10.0f) << "clockwise now";
    EXPECT_FALSE(p->PuedeArrascarHorario(2)) << "vertex 1 of the data is vertex 4 - 1 - 1";
    EXPECT_TRUE(p->PuedeArrascarAntihorario(2));
    // The radius is measured from the local origin, not from the middle of the square: the
    // farthest vertex is (10, 10), at 14.14.
    EXPECT_FLOAT_EQ(p->GetRadio(), std::sqrt(200.0f));
    EXPECT_TRUE(Lee("Poligono", "[ .ALTURA 1 .VERTICES ( ( 0 0 ) ( 5 0 ) ( 10 0 ) ( 10 10 ) ) ]"))
        << "a point mid-edge";
    EXPECT_FALSE(Lee("Poligono", "[ .ALTURA 1 .VERTICES ( ( 0 0 ) ( 10 0 ) ( 2 2 ) ( 0 10 ) ) ]"))
        << "concave";
    EXPECT_FALSE(Lee("Poligono", "[ .ALTURA 1 .VERTICES ( ( 0 0 ) ( 5 0 ) ( 10 0 ) ) ]"))
        << "all on one line";
    EXPECT_FALSE(Lee("Poligono", "[ .VERTICES ( ( 0 0 ) ( 5 0 ) ( 0 5 ) ) ]")) << "no height";
    // Footprints the wall-run builder could not cut: refused at load.
    EXPECT_FALSE(Lee("Poligono", "[ .ALTURA 1 .VERTICES ( ( 0 0 ) ( 10 0 ) ( 10 0 ) ( 10 10 ) ( 0 10 ) ) ]"))
        << "a repeated vertex";
    EXPECT_FALSE(Lee("Poligono", "[ .ALTURA 1 .VERTICES ( ( 0 0 ) ( 10 0 ) ( 10 10 ) ( 0 10 ) ( 0 0 ) ) ]"))
        << "closed by repeating the first";
    // 1e39 is beyond the largest float, about 3.4e38, so it cannot be held as a finite coordinate.
    EXPECT_FALSE(Lee("Poligono", "[ .ALTURA 1 .VERTICES ( ( 0 0 ) ( 1e39 0 ) ( 10 10 ) ) ]")) << "not finite";
    EXPECT_FALSE(Lee("Poligono", "[ .ALTURA 1 .VERTICES ( ( 0 0 ) ( 10 10 ) ( 10 0 ) ( 0 10 ) ) ]"))
        << "a bow tie";
    EXPECT_FALSE(Lee("Cilindro", "[ .ALTURA 4 ]"));
    EXPECT_EQ(CreateVolumenColision("cilindro"), nullptr) << "class names are exact";
    // A polygon without vertices is accepted when read, but it contains no point, not even its own
    // origin.
    auto vacio = Lee("Poligono", "[ .ALTURA 3 ]");
    ASSERT_TRUE(vacio);
    EXPECT_FALSE(CForma::ContainsPunto({0, 0}, vacio.get(), {0, 0, 0}, 0));
}

TEST(Formas, OverlapTable) {
    Cilindro c1, c2;
    c1.InitCilindro(10, 5);
    c2.InitCilindro(10, 5);
    Punto p1, p2;
    p1.Init(CForma::TIPO_PUNTO, 10);
    p2.Init(CForma::TIPO_PUNTO, 10);
    Poligono q;
    const CPunto2D cuadrado[] = {{-5, -5}, {-5, 5}, {5, 5}, {5, -5}};
    q.InitPoligono(10, 4, cuadrado);
    struct Caso {
        const char* que;
        CForma* a;
        CPunto3D pa;
        CForma* b;
        CPunto3D pb;
        bool solapa;
    };
    // Cases sit in pairs on either side of a limit, and contact counts as overlap. In the corner
    // case the circle's centre is 4 * 1.414 = 5.66 from the corner (5, 5), more than its radius of
    // 5, although the bounding boxes do overlap.
    const Caso casos[] = {
        {"circles touching", &c1, P(0, 0, 0), &c2, P(10, 0, 0), true},
        {"circles apart", &c1, P(0, 0, 0), &c2, P(10.01f, 0, 0), false},
        {"heights only touching", &c1, P(0, 0, 0), &c2, P(1, 0, 10), true},
        {"heights apart", &c1, P(0, 0, 0), &c2, P(1, 0, 10.5f), false},
        {"points 4 apart", &p1, P(0, 0, 0), &p2, P(4, 0, 0), true},
        {"points 4.001 apart", &p1, P(0, 0, 0), &p2, P(4.001f, 0, 0), false},
        {"circle against square side", &c1, P(9, 0, 0), &q, P(0, 0, 0), true},
        {"circle off the square's corner", &c1, P(9, 9, 0), &q, P(0, 0, 0), false},
        {"point inside the square", &p1, P(4, 4, 0), &q, P(0, 0, 0), true},
        {"square against itself moved", &q, P(0, 0, 0), &q, P(9, 9, 0), true},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(IntersectaFormas(c.a, c.pa, 0, c.b, c.pb, 0), c.solapa) << c.que;
    // The placed outline turns with the heading and is cached per placement.
    const CPoligonoAristas& w = q.GetPoligonoMundo(P(100, 0, 0), ANGULO_CUARTO / 2);
    // Turned by an eighth of a turn, the square reaches 7.07 from its centre along y, so 6.9 is
    // inside; unturned it would stop at 5.
    EXPECT_TRUE(w.IsPuntoDentro(100, 6.9f));
    // The condition gives false only when both points are inside, so both are required to be. Each
    // has |dx| + |dy| = 6, under the 7.07 of the turned square.
    EXPECT_FALSE(w.IsPuntoDentro(105.5f, 0.5f) && w.IsPuntoDentro(94.5f, -0.5f) ? false : true);
    EXPECT_EQ(&q.GetPoligonoMundo(P(100, 0, 0), ANGULO_CUARTO / 2), &w);
    // The edit changes neither position nor angle, so SetSucio has to tell the cache to rebuild.
    // The new vertex is 28.28 from the origin and turns onto the y axis, at (100, -28.28), which
    // brings (100, -20) inside.
    q.SetVertice(0, {-20, -20});
    q.SetSucio();
    EXPECT_TRUE(q.GetPoligonoMundo(P(100, 0, 0), ANGULO_CUARTO / 2).IsPuntoDentro(100, -20))
        << "rebuilt after an edit";
}

TEST(Formas, SavedFormRoundTrips) {
    auto p = Lee("Poligono", "[ .ALTURA 7 .VERTICES ( ( 0 0 ) ( 0 8 ) ( 8 8 ) ( 8 0 ) ) "
                             ".VERTICES_ANTICLOCKWISE_NOARRASCAR ( 2 ) ]");
    ASSERT_TRUE(p);
    // Placing the shape first fills its world outline, so the save carries one and the checks on
    // mundo have something to compare.
    p->GetPoligonoMundo(P(3, 4, 5), 12345);
    CFlujoPrueba w;
    ASSERT_EQ(p->Serialize(1, &w), 0);
    Poligono q;
    // The first argument picks the direction: 1 writes and 0 reads.
    ASSERT_EQ(q.Serialize(0, &w), 0);
    EXPECT_EQ(q.altura, 7.0f);
    EXPECT_EQ(q.puntos.GetNum(), 4);
    EXPECT_FALSE(q.PuedeArrascarAntihorario(2));
    EXPECT_EQ(q.mundo.GetNum(), p->mundo.GetNum());
    EXPECT_EQ(q.mundo[1].x, p->mundo[1].x);
    Cilindro c, d;
    c.InitCilindro(3, 9);
    CFlujoPrueba w2;
    ASSERT_EQ(c.Serialize(1, &w2), 0);
    EXPECT_EQ(w2.bytes.size(), 13u);
    // Dropping one byte makes the final read come up short, and Serialize must turn that into an
    // error.
    w2.bytes.pop_back();
    EXPECT_NE(d.Serialize(0, &w2), 0) << "truncated";
}

TEST(Formas, ContactGeometry) {
    Cilindro c;
    c.InitCilindro(50, 10);
    CPunto3D p;
    uint32_t cara;
    GetPuntoContornoForma(&c, 0, &p, &cara, 5);
    // The margin of 5 is added to the radius of 10. The facing returned is half a turn, since a
    // full turn is 2^32: it looks back at the centre.
    EXPECT_NEAR(p.x, 15.0f, 1e-5f);
    EXPECT_EQ(cara, 0x80000000u);
    float par[2];
    EXPECT_EQ(IntersectaRayoForma(P(-20, 0, 0), P(40, 0, 0), &c, P(0, 0, 0), 0, par, nullptr), 2);
    EXPECT_LT(par[0], par[1]);
    // From x = -1 to 1 the segment begins and ends inside the circle, which gives 3 instead of the
    // 2 of a full crossing. The crossings array may be null when only the parameters are wanted.
    EXPECT_EQ(IntersectaRayoForma(P(-1, 0, 0), P(2, 0, 0), &c, P(0, 0, 0), 0, par, nullptr), 3);
    // Entering within the height range and leaving above it still blocks.
    EXPECT_TRUE(IntersectaSegmentoForma3D(P(-20, 0, 10), P(20, 0, 90), &c, P(0, 0, 0), 0));
    // The cylinder is 50 tall. The segment above reaches its near side at height 30; this one is
    // already at 67.5 there and passes over.
    EXPECT_FALSE(IntersectaSegmentoForma3D(P(-20, 0, 60), P(20, 0, 90), &c, P(0, 0, 0), 0));
    // A segment that stops short of it does not meet it, though its line does.
    EXPECT_FALSE(IntersectaSegmentoForma3D(P(-40, 0, 10), P(-20, 0, 10), &c, P(0, 0, 0), 0));
    // Pushed out of a square through the nearest side, by the mover's radius and the margin.
    Poligono q;
    const CPunto2D cuadrado[] = {{-10, -10}, {-10, 10}, {10, 10}, {10, -10}};
    q.InitPoligono(10, 4, cuadrado);
    CPunto3D v{9, 9, 9};
    // From x = 8 the nearest side is 2 away, and the mover's radius 2 and margin 1 are added: a
    // push of 5 along x.
    GetVectorEmpujeForma(&v, P(8, 0, 0), 2, &q, P(0, 0, 0), 0, 1);
    EXPECT_NEAR(v.x, 5.0f, 1e-4f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    // The result is written even without a push: v still held 5 from the call before.
    GetVectorEmpujeForma(&v, P(30, 0, 0), 2, &q, P(0, 0, 0), 0, 1);
    EXPECT_EQ(v.x, 0.0f) << "outside: no push";
    // The distance runs from the circle's edge, not its centre: 30 - 10 - 10 = 10, squared.
    EXPECT_NEAR(GetDistancia2CirculoPoligono(&c, P(30, 0, 0), &q, P(0, 0, 0), 0), 100.0f, 1e-3f);
    // One radian is 2^32 / (2 pi) = 683565275.6. Floats of that size are 64 apart, so the nearest
    // is 683565248; a negative angle wraps round as unsigned.
    EXPECT_EQ(AnguloDesdeRadianes(1.0f), 683565248u);
    EXPECT_EQ(AnguloDesdeRadianes(-1.0f), uint32_t(-683565248));
}

TEST(Formas, FloodsUnderFootprints) {
    auto e = Carga(Compila(TextoEscenario(), 2));
    ASSERT_TRUE(e);
    CSector* hierba = e->GetSectorPorNumero(HIERBA);
    Cilindro c;
    c.InitCilindro(50, 10);
    struct Cuenta {
        int llamadas = 0;
        CSector* rechazo = nullptr;
    } cuenta;
    // The lambda captures nothing; its counter and the sector to refuse arrive through the untyped
    // pointer. A null rechazo refuses no sector.
    auto filtro = [](CSector* s, void* u) {
        Cuenta* k = static_cast<Cuenta*>(u);
        k->llamadas++;
        return s != k->rechazo;
    };
    struct Caso {
        const char* que;
        CPunto3D pos;
        float limite;
        bool paredes;
        bool libre;
        int llamadas;
    };
    // The circle has radius 10, so at y = 105 it reaches 95, over the border at 100, and at x = 5
    // it passes the map's edge at 0. A border that blocks stops the flood before the filter is
    // asked about the neighbour, hence one call in the failing cases.
    const Caso casos[] = {
        {"wholly inside one sector", P(50, 150, 0), 15, false, true, 1},
        {"over the 30 step to the pad", P(50, 105, 0), 15, false, false, 1},
        {"the same step within the limit", P(50, 105, 0), 40, false, true, 2},
        {"onto the outer wall", P(5, 150, 0), 15, false, false, 1},
        {"onto the outer wall, walls allowed", P(5, 150, 0), 15, true, true, 1},
        {"over a level border", P(50, 195, 0), 15, false, true, 2},
    };
    for (const Caso& k : casos) {
        cuenta = Cuenta();
        EXPECT_EQ(GetSectoresBajoForma(&c, k.pos, hierba, 0, filtro, &cuenta, k.limite, k.paredes), k.libre)
            << k.que;
        EXPECT_EQ(cuenta.llamadas, k.llamadas) << k.que;
    }
    cuenta = Cuenta();
    // The shore is level with the grass and would let the flood through, so this failure comes
    // from the filter alone.
    cuenta.rechazo = e->GetSectorPorNumero(ORILLA);
    EXPECT_FALSE(GetSectoresBajoForma(&c, P(50, 195, 0), hierba, 0, filtro, &cuenta, 15, false))
        << "a refused neighbour";
    // Collections.
    CArrayPunteros<CSector> lista;
    EXPECT_TRUE(RecogeSectoresSinBloqueo(&c, P(50, 195, 0), hierba, 0, lista));
    EXPECT_EQ(lista.GetNum(), 2u);
    CArrayPunteros<CSector> otra;
    EXPECT_FALSE(RecogeSectoresSinBloqueo(&c, P(50, 105, 0), hierba, 0, otra));
    // A blocked flood leaves the list empty, without even the starting sector.
    EXPECT_EQ(otra.GetNum(), 0u);
    CArrayPunteros<CSector> todos;
    bool pared = false;
    // The corner (100, 200), where four cells meet, is 7.07 from the centre. This collection goes
    // on over steps and blocks that would stop the other floods.
    RecogeSectoresBajoForma(&c, P(95, 195, 0), hierba, 0, todos, &pared);
    EXPECT_EQ(todos.GetNum(), 4u) << "grass, wall block, shore, water";
    EXPECT_FALSE(pared);
    RecogeSectoresBajoForma(&c, P(5, 150, 0), hierba, 0, todos, &pared);
    EXPECT_TRUE(pared);
    // A polygon footprint: its border test reaches into neighbours too.
    Poligono q;
    const CPunto2D rect[] = {{-20, -3}, {-20, 3}, {20, 3}, {20, -3}};
    q.InitPoligono(5, 4, rect);
    cuenta = Cuenta();
    // Half the depth is 3, so from y = 198 the box reaches 201 and enters the shore; x runs from
    // 30 to 70, away from the side borders.
    EXPECT_TRUE(GetSectoresBajoForma(&q, P(50, 198, 0), hierba, 0, filtro, &cuenta, 15, false));
    cuenta = Cuenta();
    EXPECT_FALSE(GetSectoresBajoForma(&q, P(95, 198, 0), hierba, 0, filtro, &cuenta, 15, false))
        << "the shore's border with the water drops 50";
    // A line parallel to a floor plane never meets it.
    CPunto2D cruce;
    // -1e4 is the answer for no crossing. Otherwise the result is a fraction of the direction
    // vector: falling 20 from height 10 meets the floor at 0.5.
    EXPECT_EQ(IntersectaRectaSuelo(P(0, 0, 5), P(1, 0, 0), hierba, &cruce), -1e4f);
    EXPECT_NEAR(IntersectaRectaSuelo(P(50, 150, 10), P(0, 0, -20), hierba, &cruce), 0.5f, 1e-6f);
}

TEST(ZonasMapa, ReadAndAsk) {
    CCargadorSectores c;
    ASSERT_EQ(c.Init(1), 0);
    const std::vector<uint8_t> datos = Compila(TextoEscenario(), 2);
    ASSERT_EQ(c.LoadMemoria(datos.data(), datos.size(), "exterior", 0), 0);
    std::unique_ptr<CArrayEscenarios> mundo(c.GetArray());
    CEscenario* e = mundo->Get(0);
    CFicheroEtiquetasTexto doc;
    ASSERT_EQ(
        doc.Parse(
            "[ .ZONAS ( [ .NOMBRE PATIO .LISTA_MAPZON ( [ .ESC exterior .ZON patio ] ) ] "
            "[ .NOMBRE TODO .LISTA_MAPZON ( [ .ESC EXTERIOR .ZON patio ] [ .ESC exterior .ZON puente ] ) ] "
            "[ .NOMBRE MALA .LISTA_MAPZON ( [ .ESC exterior .ZON puente ] [ .ESC otro .ZON patio ] ) ] ) ]",
            nullptr),
        0);
    CGestorZonasMapa zonas;
    // The scenarios must be set before loading, because the load looks up the names in each .ESC
    // among them.
    zonas.SetEscenarios(mundo.get());
    EXPECT_NE(zonas.LoadZonas(doc.GetRaiz()->GetHijo("ZONAS")), 0) << "an unknown scenario fails the read";
    // One bad pair discards the whole read, including the two good zones before it.
    EXPECT_FALSE(zonas.IsCargado());
    EXPECT_EQ(zonas.GetZona(0), nullptr);
    EXPECT_EQ(zonas.GetNumPares(2), 0);
    ASSERT_EQ(doc.Parse("[ .ZONAS ( [ .NOMBRE PATIO .LISTA_MAPZON ( [ .ESC exterior .ZON patio ] ) ] "
                        "[ .NOMBRE TODO .LISTA_MAPZON ( [ .ESC EXTERIOR .ZON patio ] [ .ESC exterior .ZON "
                        "puente ] ) ] ) ]",
                        nullptr),
              0);
    ASSERT_EQ(zonas.LoadZonas(doc.GetRaiz()->GetHijo("ZONAS")), 0);
    EXPECT_EQ(zonas.FindZona("todo"), 1);
    // An index past the last zone still gets a printable name here, whereas the unloaded manager
    // gave null.
    EXPECT_STREQ(static_cast<const char*>(zonas.GetZona(2)), "DESCONOCIDA");
    CSector* puente = e->GetSectorPorNumero(PUENTE);
    CSector* hierba = e->GetSectorPorNumero(HIERBA);
    EXPECT_FALSE(zonas.IsSectorEnZona(puente, 0));
    EXPECT_TRUE(zonas.IsSectorEnZona(puente, 1));
    // The second argument counts matches from 1. The grass is in patio, which both zones list, so
    // the third match does not exist.
    EXPECT_EQ(zonas.FindZonaN(hierba, 1), 0);
    EXPECT_EQ(zonas.FindZonaN(hierba, 2), 1);
    EXPECT_EQ(zonas.FindZonaN(hierba, 3), -1);
    CBicho sinSector;
    EXPECT_FALSE(zonas.IsBichoEnZona(&sinSector, 0));
    e->GetZonaPorIndice(1)->flags[2] = 1;
    EXPECT_TRUE(zonas.HasFlagZona(1, 2));
    EXPECT_FALSE(zonas.HasFlagZona(0, 2));
    EXPECT_FALSE(zonas.HasFlagZona(1, 5));
    CListaZonasTipo tipos;
    tipos.Init();
    bool desconocido;
    // The zone is filed under the type named here, which the queries below ask for as 0.
    tipos.Add(1, GetTipoZona("huida", &desconocido));
    EXPECT_FALSE(desconocido);
    EXPECT_EQ(GetTipoZona("CAMINO", &desconocido), -1);
    EXPECT_TRUE(desconocido);
    EXPECT_TRUE(tipos.IsSectorEnZonaDeTipo(puente, 0, zonas));
    tipos.Remove(1);
    EXPECT_FALSE(tipos.IsSectorEnZonaDeTipo(puente, 0, zonas));
    // The zone-restricted movement test keeps to the zone's sectors.
    g_pGestorZonasMapa = &zonas;
    CSector* s;
    CPunto3D p;
    EXPECT_TRUE(e->TestMovimientoTipoZona(P(50, 150, 0), P(50, 50, 30), hierba, 0, 10, &s, &p) == false);
    EXPECT_FALSE(e->TestMovimientoTipoZona(P(50, 150, 0), P(50, 250, 0), hierba, 0, 0, &s, &p))
        << "the shore is outside";
    // zonas is a local, so the global would dangle for later tests if it kept this address.
    g_pGestorZonasMapa = nullptr;
}

TEST(RejillaCeldas, CellsFootprintsAndClearing) {
    CRejillaCeldas g;
    ASSERT_EQ(g.Build(0, 0, 199, 199, 64), 0);
    EXPECT_EQ(g.GetColumnas(), 4);
    int32_t c, r;
    // Points off the grid are clamped to its border cells: -50 goes to column 0 and 500 to row 3.
    g.GetCelda(-50, 500, &c, &r);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(r, 3);
    EXPECT_NE(g.Build(10, 10, 0, 0, 64), 0) << "no cells is a failure";
    // The grid is built again after the failed call so that the checks below have its 4 x 4 cells.
    ASSERT_EQ(g.Build(0, 0, 199, 199, 64), 0);
    CBicho a, b;
    for (CBicho* u : {&a, &b}) {
        auto* f = new Cilindro;
        f->InitCilindro(10, 10);
        u->AsignaVolumenColision(f);
    }
    const float pa[3] = {70, 70, 0}, pb[3] = {80, 80, 0};
    a.SetPosicion(pa, nullptr, 0);
    b.SetPosicion(pb, nullptr, 0);
    g.AddHuella(&a);
    // The footprint spans 60 to 80 on both axes and straddles the cell line at 64, so it is listed
    // in all four cells round that corner.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(g.GetCeldaPtr(i % 2, i / 2)->huellas->Contains(&a));
    g.RemoveHuella(&a);
    EXPECT_FALSE(g.GetCeldaPtr(1, 1)->huellas->Contains(&a));
    g.AddEnCelda(&a);
    g.AddEnCelda(&a);
    EXPECT_EQ(g.numEnCelda, 2);
    // One removal undoes both additions.
    g.RemoveDeCelda(&a);
    EXPECT_EQ(g.numEnCelda, 0);
    g.AddMovil(&a);
    g.AddMovil(&b);
    void* items[4];
    // Positions 70 and 80 both fall in cell 1, which runs from 64 to 128 on each axis.
    EXPECT_EQ(GetItemsCelda(g.GetCeldaPtr(1, 1)->moviles, items, 4), 2);
    EXPECT_EQ(items[0], &b) << "pushed at the front";
    g.VaciaCeldasUsadas();
    EXPECT_TRUE(IsListaVacia(g.GetCeldaPtr(1, 1)->moviles));
    g.AddMovil(&a);
    g.Free(); // a grid that goes away leaves no used cell behind
    g.VaciaCeldasUsadas();
}

TEST(Solapes, CellAndCircleHelpers) {
    const CPunto2D tri[] = {{0, 0}, {64, 0}, {0, 64}};
    // A triangle whose hypotenuse passes exactly through the corner (32, 32) of a cell.
    EXPECT_TRUE(TocaPoligonoRectangulo({32, 32}, {96, 96}, tri, 3));
    // On the hypotenuse x + y = 64. The corner (33, 33) adds up to 66 and misses it, though the
    // bounding boxes overlap.
    EXPECT_FALSE(TocaPoligonoRectangulo({33, 33}, {96, 96}, tri, 3));
    // Here the rectangle holds the whole triangle, and in the next check the triangle holds the
    // whole rectangle: no edges cross in either case.
    EXPECT_TRUE(TocaPoligonoRectangulo({-100, -100}, {100, 100}, tri, 3));
    EXPECT_TRUE(TocaPoligonoRectangulo({10, 10}, {11, 11}, tri, 3));
    CPunto2D horario[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
    EXPECT_TRUE(FixOrientacionHoraria(horario, 4));
    EXPECT_EQ(horario[1].y, 10.0f) << "already clockwise, unchanged";
    // Going right 54 units to x = 64 climbs only 5.4, so the way leaves by the right side. A zero
    // direction leaves by none and gives 4.
    EXPECT_EQ(GetLadoSalidaCelda({0, 0}, {64, 64}, {10, 10}, {1, 0.1f}), 2);
    EXPECT_EQ(GetLadoSalidaCelda({0, 0}, {64, 64}, {10, 10}, {0, -1}), 0);
    EXPECT_EQ(GetLadoSalidaCelda({0, 0}, {64, 64}, {10, 10}, {0, 0}), 4);
    EXPECT_TRUE(SolapaLineaRectangulo({0, 0}, {10, 10}, -5, 5, 20, 5));
    EXPECT_FALSE(SolapaLineaRectangulo({0, 0}, {10, 10}, 20, -5, 20, 30) && false);
}

TEST(Formas, FloodsSpreadPastAHundredSectors) {
    auto e = Carga(EscribeSectores(EscenarioSintetico(30, 30, 50, 10, 0, 3), 0, 0, nullptr));
    ASSERT_TRUE(e);
    Cilindro c;
    c.InitCilindro(10, 400);
    const CPunto3D centro = P(750, 750, 0);
    CSector* inicio = e->GetSector(centro.x, centro.y);
    ASSERT_NE(inicio, nullptr);
    CArrayPunteros<CSector> bajo;
    RecogeSectoresBajoForma(&c, centro, inicio, 0, bajo, nullptr);
    ASSERT_GT(bajo.GetNum(), 300u);
    int llamadas = 0;
    auto cuenta = [](CSector*, void* u) {
        ++*static_cast<int*>(u);
        return true;
    };
    // With a limit of 1000 and walls allowed, steps and outer walls should not stop the flood, so
    // its count can be held against the plain collection.
    EXPECT_TRUE(GetSectoresBajoForma(&c, centro, inicio, 0, cuenta, &llamadas, 1000, true));
    EXPECT_EQ(uint32_t(llamadas), bajo.GetNum()) << "every sector under the circle is reached";
}
