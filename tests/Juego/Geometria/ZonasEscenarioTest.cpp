// Zone sections of scenario descriptions over the hand-made scenario: diving, alternative-shadow and
// automatic-camera zones, water currents, rub lines and the 3D camera limits.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <strings.h>

#include "../FlujoPrueba.h"
#include "EscenarioPrueba.h"
#include "Juego/Geometria/CControladorLimites3D.h"
#include "Juego/Geometria/CLineasRoce.h"
#include "Juego/Geometria/CZonasBuceo.h"
#include "Juego/Geometria/CZonasCamaraAutomatica.h"
#include "Juego/Geometria/CZonasSombraAlternativa.h"
#include "Juego/Geometria/Corrientes.h"
#include "NodoPrueba.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/LittleEndian.h"

namespace {

using prueba::Nodo;

// Each test gets its own scenario, compiled from text and loaded in SetUp, so a test may alter
// sectors, as the currents test does when it adds a zone to the shore, without another test seeing
// the change.
class ZonasEscenario : public ::testing::Test {
protected:
    // A fatal failure here makes googletest skip the test body, so the bodies use escenario
    // without checking it again. The zone numbers must be 0 or more because sectors hold their
    // zones as a bit mask: 1ull << patio would be undefined for -1.
    void SetUp() override {
        escenario = prueba::Carga(prueba::Compila(prueba::TextoEscenario(), 2));
        ASSERT_NE(escenario, nullptr);
        patio = escenario->FindZona("patio");
        puente = escenario->FindZona("puente");
        ASSERT_GE(patio, 0);
        ASSERT_GE(puente, 0);
    }
    CSector* S(uint32_t i) const { return escenario->GetSectorPorNumero(i); }

    std::unique_ptr<CEscenario> escenario;
    // -1 until SetUp finds the zones, the same value an entry carries when its zone is unknown.
    int32_t patio = -1, puente = -1;
};

// Sectors of the hand-made scenario: 0 west pad (patio), 1 road, 4 grass (patio), 8 shore, 9 water,
// 12 the bridge (puente).
TEST_F(ZonasEscenario, AutomaticCamerasTakeTheFirstZoneHoldingTheSector) {
    // Entries are numbered 0 to 3 in the order written. Entries 2 and 3 both name patio, which is
    // what makes the search order visible; entry 1 gives a .POS that its kind should ignore, and
    // entry 2 leaves out .INC and .ZOOM so that their defaults can be read back.
    auto n = Nodo(R"(( [ .ZONA nada .ZOOM 9 ]
                       [ .ZONA puente .TIPO travelling .GIRO 90 .INC 30 .ZOOM 0.5 .POS ( 1 2 3 ) ]
                       [ .ZONA patio .POS ( 4 5 6 ) ]
                       [ .ZONA patio .ZOOM 2 ] ))");
    CZonasCamaraAutomatica zonas;
    // The last argument is the scenario number, which comes back in the escenario field of the
    // entries.
    zonas.Load(n.get(), escenario.get(), 7);
    ASSERT_EQ(zonas.GetNum(), 4);
    EXPECT_EQ(zonas.Get(0)->zona, -1) << "an unknown zone is kept but never matched";
    struct Caso {
        uint32_t sector;
        int32_t entrada; // -1 none
    } casos[] = {{0, 2}, {4, 2}, {12, 1}, {1, -1}, {9, -1}};
    // Sector 0 lies in patio, so entries 2 and 3 both fit and entry 2 must win. Sectors 1 and 9
    // belong to neither named zone and give null.
    for (const Caso& c : casos) {
        const CZonaCamaraAutomatica* z = zonas.Find(S(c.sector));
        // The pointers are compared, not the contents: a match on entry 3 would be for the right
        // zone and still be wrong.
        EXPECT_EQ(z, c.entrada < 0 ? nullptr : zonas.Get(c.entrada)) << "sector " << c.sector;
    }
    EXPECT_EQ(zonas.Find(nullptr), nullptr);
    const CZonaCamaraAutomatica& t = *zonas.Get(1);
    EXPECT_EQ(t.travelling, 1) << "TIPO is compared upper-cased";
    EXPECT_EQ(t.escenario, 7);
    EXPECT_FLOAT_EQ(t.giro, 90.0f);
    EXPECT_FLOAT_EQ(t.inclinacion, 30.0f);
    EXPECT_FLOAT_EQ(t.zoom, 0.5f);
    EXPECT_EQ(t.pos[0], 0.0f) << "a travelling zone reads no position";
    EXPECT_FLOAT_EQ(t.peso, 1.0f);
    const CZonaCamaraAutomatica& f = *zonas.Get(2);
    EXPECT_EQ(f.travelling, 0);
    // Neither value is in the text of entry 2: 40 and 1 are what Load supplies when .INC and .ZOOM
    // are absent.
    EXPECT_FLOAT_EQ(f.inclinacion, 40.0f);
    EXPECT_FLOAT_EQ(f.zoom, 1.0f);
    EXPECT_FLOAT_EQ(f.pos[2], 6.0f);
}

// The opposite order to the camera zones: the search must not stop at the first match. Sector 0
// matches entry 0 (destination 3) and entry 2 (destination 5), and the answer is 5.
TEST_F(ZonasEscenario, DivingDestinationIsTheLastZoneHoldingTheSector) {
    auto n = Nodo(R"(( [ .ZONA patio .DESTINO "Sotano" ] [ .ZONA puente .DESTINO "nadie" ]
                       [ .ZONA patio .DESTINO "CUEVA" ] [ .DESTINO "sotano" ] ))");
    CZonasBuceo zonas;
    // Load turns destination names into numbers through this callback. It ignores case, so
    // "Sotano" gives 3 and "CUEVA" gives 5, while "nadie" gives -1 and the entry is still kept.
    zonas.Load(n.get(), escenario.get(), 0, [](const char* nombre) {
        return strcasecmp(nombre, "sotano") == 0 ? 3 : strcasecmp(nombre, "cueva") == 0 ? 5 : -1;
    });
    ASSERT_EQ(zonas.GetNum(), 4);
    EXPECT_EQ(zonas.Get(0)->destino, 3);
    EXPECT_EQ(zonas.Get(1)->destino, -1);
    EXPECT_EQ(zonas.Get(3)->zona, -1);
    // An index equal to the count gives null rather than reading past the list.
    EXPECT_EQ(zonas.Get(4), nullptr);
    // The second argument is the answer for a sector that no entry holds. 9 is a number the
    // callback does not produce, so a fallback cannot be mistaken for a destination that was
    // found.
    EXPECT_EQ(zonas.FindDestino(S(0), 9), 5);
    EXPECT_EQ(zonas.FindDestino(S(12), 9), -1) << "a zone whose destination is unknown still matches";
    EXPECT_EQ(zonas.FindDestino(S(1), 9), 9);
    EXPECT_EQ(zonas.FindDestino(nullptr, 9), 9);
}

// A list holds at most two names, and its length is judged before the names are looked up: "(
// patio nada puente )" returns 0 although one name is unknown, while "( puente nada )" returns 1
// and keeps the zone it had already read.
TEST_F(ZonasEscenario, AlternativeShadowZones) {
    struct Caso {
        const char* texto;
        int32_t error, num;
        bool patio, puente;
    } casos[] = {
        {"( patio )", 0, 1, true, false},
        {"( patio puente )", 0, 2, true, true},
        {"( patio puente patio )", 0, 0, false, false}, // three names: ignored, no error
        {"( patio nada puente )", 0, 0, false, false},
        {"( puente nada )", 1, 1, false, true}, // stops at the unknown name
        {"( )", 0, 0, false, false},
    };
    for (const Caso& c : casos) {
        auto n = Nodo(c.texto);
        CZonasSombraAlternativa z;
        EXPECT_EQ(z.Load(n.get(), escenario.get()), c.error) << c.texto;
        EXPECT_EQ(z.num, c.num) << c.texto;
        EXPECT_EQ(z.IsEnZona(S(0)), c.patio) << c.texto;
        EXPECT_EQ(z.IsEnZona(S(12)), c.puente) << c.texto;
        EXPECT_FALSE(z.IsEnZona(S(1))) << c.texto;
    }
    CZonasSombraAlternativa z;
    // The same text loads with no error in the table above, so the 1 can only come from the null
    // scenario.
    auto n = Nodo("( patio )");
    EXPECT_EQ(z.Load(n.get(), nullptr), 1) << "without a scenario no name is a zone";
}

TEST_F(ZonasEscenario, CurrentsByZoneThenByNearestLine) {
    // The shore joins the patio zone so that a zone current falls on a water sector.
    S(8)->zonas |= 1ull << patio;
    // The last three zone entries are ones to skip: an unknown zone, an unknown kind of current
    // and an entry with no zone. They share the speed 8, which no sector below expects, so one
    // applied by mistake to a checked sector would show.
    auto n = Nodo(R"([ .ZONAS ( [ .ZONA patio .CORRIENTE ( DESDE_PUNTO [ .XYZ ( 0 0 0 ) .VEL 2 ] ) ]
                                [ .ZONA puente .CORRIENTE ( DIRECCION_CONSTANTE [ .P0 ( 0 0 0 ) .P1 ( 0 -10 0 ) .VEL 4 ] ) ]
                                [ .ZONA nada .CORRIENTE ( DESDE_PUNTO [ .VEL 8 ] ) ]
                                [ .ZONA road .CORRIENTE ( RARA [ .VEL 8 ] ) ]
                                [ .CORRIENTE ( DESDE_PUNTO [ .VEL 8 ] ) ] )
                       .LINEAS ( [ .P0 ( 0 300 0 ) .P1 ( 100 300 0 ) .VEL 1 ]
                                 [ .P0 ( 200 200 0 ) .P1 ( 200 300 0 ) .VEL 3 ] ) ])");
    AplicaCorrientes(n.get(), escenario.get());
    struct Caso {
        uint32_t sector;
        float velocidad;
        uint8_t direccion;
    } casos[] = {
        {0, 2, 32},   // centre (50, 50): 45 degrees from the origin
        {4, 2, 50},   // centre (50, 150): 71.57 degrees
        {8, 2, 55},   // the shore keeps its zone current (centre (50, 250): 78.69 degrees)
        {12, 4, 192}, // the bridge: towards -y
        {9, 3, 64},   // water, nearer the second line (50 against 70.7 beyond the first's end)
        {1, 0, 0},    // land without a zone gets nothing
        {10, 0, 0},
    };
    // Directions are cut down to whole steps, not rounded. Sector 4 has its centre at (50, 150),
    // which is 71.57 degrees from the origin: 71.57 * 256 / 360 = 50.9, stored as 50. Sector 8
    // gives 55.96, stored as 55. For sector 9 the distance runs to the segment and not to its
    // endless line: y = 300 is also 50 away, which would tie with the second line.
    for (const Caso& c : casos) {
        EXPECT_FLOAT_EQ(S(c.sector)->velocidadCorriente, c.velocidad) << "sector " << c.sector;
        EXPECT_EQ(S(c.sector)->direccionCorriente, c.direccion) << "sector " << c.sector;
    }
}

// 0 points along +x and 64 along +y, so a degree is 256/360 of a step: (1, -1) is 315 degrees, or
// 224. A zero vector has no direction and gives 0, the same value as +x.
TEST(Corrientes, DirectionsInTurnsOf256) {
    struct Caso {
        float dx, dy;
        uint8_t d;
    } casos[] = {{1, 0, 0}, {0, 1, 64}, {-1, 0, 128}, {0, -1, 192}, {0, 0, 0}, {1, -1, 224}};
    for (const Caso& c : casos)
        EXPECT_EQ(GetDireccionCorriente(c.dx, c.dy), c.d) << c.dx << "," << c.dy;
}

// Follows the lines through three stages: reading the text, finding them by circle in the
// scenario's grid, and saving. Load itself enters them in the grid, since the test makes no other
// call before it searches.
TEST_F(ZonasEscenario, RubLinesEnterTheGridAndSurviveASave) {
    auto n = Nodo(R"(( [ .POS0 ( 110 10 5 ) .POS1 ( 190 10 5 ) .GIRO_PERMITIDO CLOCK ]
                       [ .POS0 ( 310 290 0 ) .POS1 ( 310 210 8 ) .GIRO_PERMITIDO ANTICLOCK ]
                       [ .POS0 ( 10 110 0 ) .POS1 ( 10 190 0 ) .GIRO_PERMITIDO clock ] ))");
    CLineasRoce lineas;
    lineas.Load(n.get(), 2, escenario.get());
    ASSERT_EQ(lineas.GetNum(), 3);
    const CLineaRoce& a = *lineas.Get(0);
    EXPECT_EQ(a.giro, CLineaRoce::GIRO_HORARIO);
    EXPECT_EQ(lineas.Get(1)->giro, CLineaRoce::GIRO_ANTIHORARIO);
    EXPECT_EQ(lineas.Get(2)->giro, CLineaRoce::GIRO_AMBOS) << "turn names are case-sensitive";
    EXPECT_EQ(a.escenario, 2);
    // The direction is the second point minus the first, not normalised: 190 - 110 = 80.
    EXPECT_FLOAT_EQ(a.direccion.x, 80.0f);
    const CLineaRoce& b = *lineas.Get(1);
    // This line is written from y = 290 down to y = 210, so the box has to sort its ends: index 1
    // is the lower y and index 3 the higher. The direction keeps the written order.
    EXPECT_FLOAT_EQ(b.caja[1], 210.0f);
    EXPECT_FLOAT_EQ(b.caja[3], 290.0f);
    EXPECT_FLOAT_EQ(b.direccion.z, 8.0f);

    struct Caso {
        float x, y, r;
        const CLineaRoce* linea;
        bool hallada;
    } casos[] = {
        {150, 15, 10, &a, true}, {150, 15, 10, &b, false}, {310, 250, 5, &b, true},
        {90, 290, 5, &a, false}, {90, 290, 5, &b, false},
    };
    // Each case asks only whether one given line is among those collected, so extra lines in the
    // result do not fail it. The circle at (150, 15) is 5 away from the first line, within its
    // radius of 10; the one at (90, 290) is far from both lines.
    for (const Caso& c : casos) {
        CArrayPunteros<CLineaRoce> halladas;
        escenario->rejilla.RecogeLineas(c.x, c.y, c.r, halladas);
        bool hallada = false;
        for (uint32_t i = 0; i < halladas.GetNum(); ++i)
            hallada |= halladas[i] == c.linea;
        EXPECT_EQ(hallada, c.hallada) << c.x << "," << c.y;
    }

    CLineasRoce leidas;
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(lineas, leidas, &igual);
    EXPECT_TRUE(igual);
    ASSERT_EQ(leidas.GetNum(), 3);
    // Eight bytes of header, then for each line one byte ahead of its fixed-size body.
    EXPECT_EQ(bytes.size(), 8u + 3u * (1u + CLineaRoce::TAM_CUERPO));
    EXPECT_FLOAT_EQ(leidas.Get(1)->p1.z, 8.0f);
    EXPECT_EQ(leidas.Get(1)->giro, CLineaRoce::GIRO_ANTIHORARIO);

    // A short stream, a count out of range and a turn that is none of the three are refused.
    const auto conGiro = [&](int32_t giro) {
        // Offset 9 is the 8 bytes of header plus the byte ahead of the first body, so the word
        // replaced is the first line's turn. Working on a copy leaves bytes whole for the next
        // case.
        std::vector<uint8_t> v = bytes;
        le::Store32(v.data() + 9, uint32_t(giro));
        return v;
    };
    std::vector<uint8_t> grande = bytes;
    le::Store32(grande.data(), 0x7FFFFFFFu);
    const std::vector<uint8_t> malos[] = {std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), grande,
                                          conGiro(3), conGiro(-1)};
    // The stream short by one byte still holds two complete lines, yet the list must end up empty:
    // a failed read keeps nothing of what it had already read.
    for (const std::vector<uint8_t>& m : malos) {
        CFlujoPrueba f(m);
        CLineasRoce l;
        EXPECT_EQ(l.Serialize(0, &f), 1);
        EXPECT_EQ(l.GetNum(), 0);
    }
}

// A pivot kind that needs a limit box makes Load fail without one. Optional or unknown parts are
// softer: a zoom box of three points is dropped with no error, and the kind OTRO gives NINGUNO and
// still returns 0.
TEST(ControladorLimites3D, ReadsTheLimitsAndRefusesOnesThatCannotWork) {
    struct Caso {
        const char* texto;
        int32_t error;
        bool standard, caja, cajaZoom;
        int32_t pivote;
        // The meaning goes with the pivot's kind: for LIMITE_CIRCULAR it is .RADIO, 1 when not
        // given; for TIENDE_A_POSGIRO it is 0.17 after Load.
        float valor;
    } casos[] = {
        {"[ .USA_STANDARD 1 ]", 0, true, false, false, CPivoteCamara::TIENDE_A_POSGIRO, 0.17f},
        {"[ .PIVOTADO3D [ .TIPO tiende_a_posgiro ] .CAJA_LIMITE_3D ( ( 0 0 0 ) ( 1 1 1 ) ) ]", 0, false, true,
         false, CPivoteCamara::TIENDE_A_POSGIRO, 0.17f},
        {"[ .PIVOTADO3D [ .TIPO LIMITE_CIRCULAR ] .CAJA_LIMITE_3D ( ( 0 0 0 ) ( 1 1 1 ) ) ]", 0, false, true,
         false, CPivoteCamara::LIMITE_CIRCULAR, 1.0f},
        {"[ .PIVOTADO3D [ .TIPO LIMITE_CIRCULAR .RADIO 30 ] .CAJA_LIMITE_3D ( ( 0 0 0 ) ( 1 1 1 ) )"
         "  .CAJA_ZOOM_MAXIMO_3D ( ( 0 0 0 ) ( 1 1 1 ) ( 2 2 2 ) ) ]",
         0, false, true, false, CPivoteCamara::LIMITE_CIRCULAR, 30.0f},
        // A polyline pivot needs no limit box, but two points at least.
        {"[ .PIVOTADO3D [ .TIPO POLILINEA .PUNTOS ( ( 0 0 0 ) ( 5 0 0 ) ) ] ]", 0, false, false, false,
         CPivoteCamara::POLILINEA, 0.0f},
        {"[ .PIVOTADO3D [ .TIPO POLILINEA .PUNTOS ( ( 0 0 0 ) ) ] ]", 1, false, false, false,
         CPivoteCamara::NINGUNO, 0.0f},
        {"[ .PIVOTADO3D [ .TIPO OTRO ] .CAJA_LIMITE_3D ( ( 0 0 0 ) ) ]", 0, false, false, false,
         CPivoteCamara::NINGUNO, 0.0f},
        {"[ .CAJA_LIMITE_3D ( ( 0 0 0 ) ( 1 1 1 ) ) ]", 1, false, true, false,
         CPivoteCamara::TIENDE_A_POSGIRO, 0.17f},
        {"[ .PIVOTADO3D [ .TIPO LIMITE_CIRCULAR ] ]", 1, false, false, false, CPivoteCamara::LIMITE_CIRCULAR,
         1.0f},
    };
    for (const Caso& c : casos) {
        auto n = Nodo(c.texto);
        CControladorLimites3D l;
        EXPECT_EQ(l.Load(n.get()), c.error) << c.texto;
        EXPECT_EQ(l.bStandard, c.standard) << c.texto;
        EXPECT_EQ(l.caja != nullptr, c.caja) << c.texto;
        EXPECT_EQ(l.cajaZoom != nullptr, c.cajaZoom) << c.texto;
        // Fatal because the next lines read through the pointer. A pivot object must exist even
        // after a Load that returned 1.
        ASSERT_NE(l.pivote, nullptr) << c.texto;
        EXPECT_EQ(l.pivote->tipo, c.pivote) << c.texto;
        EXPECT_FLOAT_EQ(l.pivote->valor, c.valor) << c.texto;
    }
    CControladorLimites3D d;
    // Not the same state as a Load without a pivot: the kind matches, but the value is 0 here and
    // 0.17 there.
    d.SetDefecto();
    EXPECT_FALSE(d.bStandard);
    EXPECT_EQ(d.caja, nullptr);
    EXPECT_EQ(d.pivote->tipo, CPivoteCamara::TIENDE_A_POSGIRO);
    EXPECT_EQ(d.pivote->valor, 0.0f);
}

// Corners 0 to 3 are the top face and corner 4 lies under corner 0. From two points, corners 0 and
// 2 are opposite ends of the top: (10 20 5) and (30 40 50) give corner 0 = (30, 40, 50), corner 2
// = (10, 20, 50) and corner 4 = (30, 40, 5). Eight points are taken in the order given.
TEST(ControladorLimites3D, BoxCornersFromTwoOrEightPoints) {
    struct Caso {
        const char* texto;
        CPunto3D esquina0, esquina2, esquina4;
    } casos[] = {
        // The point of greater z gives the top face's first corner.
        {"( ( 10 20 5 ) ( 30 40 50 ) )", {30, 40, 50}, {10, 20, 50}, {30, 40, 5}},
        {"( ( 10 20 50 ) ( 30 40 5 ) )", {10, 20, 50}, {30, 40, 50}, {10, 20, 5}},
        // Equal heights: the second point is the top.
        {"( ( 10 20 7 ) ( 30 40 7 ) )", {30, 40, 7}, {10, 20, 7}, {30, 40, 7}},
        {"( ( 0 0 0 ) ( 1 1 1 ) ( 2 2 2 ) ( 3 3 3 ) ( 4 4 4 ) ( 5 5 5 ) ( 6 6 6 ) ( 7 7 7 ) )",
         {0, 0, 0},
         {2, 2, 2},
         {4, 4, 4}},
    };
    for (const Caso& c : casos) {
        auto n = Nodo(c.texto);
        CCajaLimite caja;
        ASSERT_TRUE(CControladorLimites3D::GetCaja(n.get(), &caja)) << c.texto;
        for (auto [i, e] : {std::pair{0, c.esquina0}, std::pair{2, c.esquina2}, std::pair{4, c.esquina4}}) {
            EXPECT_FLOAT_EQ(caja[size_t(i)].x, e.x) << c.texto << " corner " << i;
            EXPECT_FLOAT_EQ(caja[size_t(i)].y, e.y) << c.texto << " corner " << i;
            EXPECT_FLOAT_EQ(caja[size_t(i)].z, e.z) << c.texto << " corner " << i;
        }
    }
    auto n = Nodo("( ( 10 20 5 ) ( 30 40 50 ) )");
    CCajaLimite caja;
    CControladorLimites3D::GetCaja(n.get(), &caja);
    // The corners between the diagonal mix its ends: corner 1 takes x from corner 0 and y from
    // corner 2, giving (30, 20), and corner 3 does the reverse, giving (10, 40).
    EXPECT_FLOAT_EQ(caja[1].x, 30.0f);
    EXPECT_FLOAT_EQ(caja[1].y, 20.0f);
    EXPECT_FLOAT_EQ(caja[3].x, 10.0f);
    EXPECT_FLOAT_EQ(caja[3].y, 40.0f);
    // Two and eight are the accepted counts; one, three and none are refused, as is a null node.
    for (const char* t : {"( ( 1 1 1 ) )", "( ( 1 1 1 ) ( 2 2 2 ) ( 3 3 3 ) )", "( )"}) {
        auto m = Nodo(t);
        EXPECT_FALSE(CControladorLimites3D::GetCaja(m.get(), &caja)) << t;
    }
    EXPECT_FALSE(CControladorLimites3D::GetCaja(nullptr, &caja));
}

TEST(ControladorLimites3D, SavedFormRoundTripsAndRefusesBadData) {
    auto n = Nodo("[ .PIVOTADO3D [ .TIPO POLILINEA .PUNTOS ( ( 0 0 0 ) ( 5 0 0 ) ( 5 5 1 ) ) ]"
                  "  .CAJA_ZOOM_MAXIMO_3D ( ( 0 0 0 ) ( 1 1 1 ) ) ]");
    CControladorLimites3D a, b;
    // A polyline pivot works without a limit box, so this text loads with no error and the saved
    // form has one box absent and the other present.
    ASSERT_EQ(a.Load(n.get()), 0);
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(a, b, &igual);
    EXPECT_TRUE(igual);
    // standard, no limit box, the zoom box, the pivot: kind, count, presence and three points.
    EXPECT_EQ(bytes.size(), 1u + 4u + (4u + 96u) + 4u + 4u + 4u + 4u + 36u);
    ASSERT_NE(b.pivote, nullptr);
    EXPECT_EQ(b.pivote->puntos.size(), 3u);
    EXPECT_EQ(b.caja, nullptr);
    ASSERT_NE(b.cajaZoom, nullptr);
    // The zoom box was given as two points, and the one with z = 1 is the higher, so it must come
    // back as corner 0.
    EXPECT_FLOAT_EQ((*b.cajaZoom)[0].z, 1.0f);

    // Byte offsets into the saved form: 1 for the standard flag, 4 for the absent limit box, 100
    // for the zoom box and 4 more before the pivot's kind put the kind at 109 and the count at
    // 113. A change of layout has to be followed here.
    const size_t tipo = 1 + 4 + 100 + 4, cuenta = tipo + 4;
    // Changes a single word in a fresh copy, so each refusal has one cause.
    const auto cambia = [&](size_t pos, uint32_t v) {
        std::vector<uint8_t> m = bytes;
        le::Store32(m.data() + pos, v);
        return m;
    };
    const std::vector<uint8_t> malos[] = {
        std::vector<uint8_t>(bytes.begin(), bytes.end() - 1), cambia(tipo, 4), cambia(cuenta, 0x7FFFFFFFu),
        cambia(cuenta, uint32_t(-1)), cambia(1 + 4 + 4, 0x7FC00000u) /* a corner that is not a number */};
    // The truncated stream loses only its last byte, long after the zoom box has been read, and
    // still cajaZoom must be null: a failure at any of these points discards the boxes already
    // read.
    for (const std::vector<uint8_t>& m : malos) {
        CFlujoPrueba f(m);
        CControladorLimites3D c;
        EXPECT_EQ(c.Serialize(0, &f), 1);
        EXPECT_EQ(c.cajaZoom, nullptr);
        ASSERT_NE(c.pivote, nullptr);
        EXPECT_EQ(c.pivote->tipo, CPivoteCamara::TIENDE_A_POSGIRO) << "a failed read leaves the default";
    }
}

} // namespace
