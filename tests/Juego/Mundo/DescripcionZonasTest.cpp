// The zone sections of scenario descriptions read by the descriptions manager over a real scenario:
// water height, diving and camera zones, currents, rub lines, the 3D camera limits, camera lists, river
// lines and correspondences.
#include "../FlujoPrueba.h"
#include "../Geometria/EscenarioPrueba.h"
#include "EntornoMundo.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CGraficosEscenario.h"

#include <cfloat>
#include <initializer_list>
#include <memory>

namespace {

// Fixture with one compiled scenario, number 0 of the array, and three descriptions loaded over
// it. Descriptions are numbered in list order: "exterior" 0, "cueva" 1, "tercero" 2. Those numbers
// are what a destination or scenario name in the text resolves to, and an unknown name becomes -1.
// The tests change sectors through S(), so each one relies on SetUp building a fresh world.
class DescripcionZonas : public EntornoMundo {
protected:
    void SetUp() override {
        EntornoMundo::SetUp();
        CCargadorSectores cargador;
        ASSERT_EQ(cargador.Init(1), 0);
        const std::vector<uint8_t> datos = prueba::Compila(prueba::TextoEscenario(), 2);
        ASSERT_EQ(cargador.LoadMemoria(datos.data(), datos.size(), "exterior", 0), 0);
        // The fixture takes over the array, which has to outlive the loader, a local of this
        // method.
        escenarios.reset(cargador.GetArray());
        ASSERT_NE(escenarios, nullptr);
        descripciones = std::make_unique<CGestorDescEscenarios>();
        // The manager gets a bare pointer while the fixture keeps ownership. It is set before Load
        // because zone names, points of interest and currents are worked out against these
        // scenarios during the load.
        descripciones->SetEscenarios(escenarios.get());
        // Good and bad entries are mixed on purpose: "nada" is no zone, "ninguno" no scenario, one
        // point of interest lies far outside the map and the second river line has a single point.
        // "CUEVA" in capitals must still find description 1.
        const CNodoEtiqueta* lista = Doc(R"((
            [ .NOMBRE "exterior" .TIPO "3D" .ZSUPERFICIESOBRESECTOR 10 .DESTINOBUCEO "exterior"
              .ZONASBUCEO ( [ .ZONA patio .DESTINO "CUEVA" ] [ .ZONA nada .DESTINO "cueva" ] )
              .ZONAS_CAMARA_AUTOMATICA ( [ .ZONA puente .ZOOM 0.5 .POS ( 1 2 3 ) ] )
              .ZONAS_SOMBRA_ALTERNATIVA ( puente )
              .CORRIENTES [ .LINEAS ( [ .P0 ( 0 300 0 ) .P1 ( 100 300 0 ) .VEL 1 ] ) ]
              .LINEAS_DE_ROCE ( [ .POS0 ( 110 10 5 ) .POS1 ( 190 10 5 ) ] )
              .ESCENARIOS_RESONANTES ( "cueva" "ninguno" )
              .PUNTOS_INTERESANTES ( [ .XYZ ( 50 150 10 ) .ESC "exterior" ] [ .XYZ ( 50 150 10 ) .ESC "ninguno" ]
                                     [ .XYZ ( -500 -500 0 ) .ESC "exterior" ] [ .ESC "exterior" .XYZ ( 350 50 10 ) ] )
              .CAMARAS ( 0 90 ) .INCLINACION 30
              .RIVER_LINES ( [ .POINTS ( ( 0 0 0 ) ( 100 0 10 ) ) ] [ .POINTS ( ( 0 50 0 ) ) ] )
              .CORRESPONDENCIA [ .PUNTO_A_INT ( 0 0 0 ) .PUNTO_B_INT ( 10 0 0 ) .PUNTO_A_EXT ( 100 100 0 )
                                 .PUNTO_B_EXT ( 100 120 0 ) ]
              .CONTORNOS ( [ .VISTA 1 .RECT ( ( 0 0 ) ( 10 0 ) ( 10 5 ) ) ] [ .VISTA 2 .POLY ( ( 0 0 ) ( 0 4 ) ( 4 0 ) ) ] )
              .ADICIONALES ( [ .ESCENARIO "CUEVA" .ANGULOS_VISIBLE ( 90 180 ) .RANGO_ZETAS ( -5 50 )
                               .RECTA_SEPARADORA ( ( 0 0 ) ( 10 0 ) )
                               .ZONASELECCION ( [ .VISTA 2 .POLY ( ( 0 0 ) ( 5 0 ) ( 5 5 ) ) ] ) ]
                             [ .ESCENARIO "ninguno" ] ) ]
            [ .NOMBRE "cueva" .TIPO "4D" .ZSUPERFICIE 7
              .LINEAS_DE_ROCE ( [ .POS0 ( 0 0 0 ) .POS1 ( 1 1 0 ) ] ) ]
            [ .NOMBRE "tercero" .TIPO "2D" .ZONAS_SOMBRA_ALTERNATIVA ( nada ) ] ))");
        ASSERT_EQ(descripciones->Load(nullptr, lista, nullptr, CARPETA, 0, nullptr), 0);
        exterior = descripciones->GetDescripcion(0);
        cueva = descripciones->GetDescripcion(1);
        tercero = descripciones->GetDescripcion(2);
        ASSERT_TRUE(exterior && cueva && tercero);
    }
    void TearDown() override {
        // Reverse order of construction: the manager holds a pointer to the scenarios, so it goes
        // before them, and the base world goes last.
        descripciones.reset();
        escenarios.reset();
        EntornoMundo::TearDown();
    }
    // Sector i of scenario 0, still owned by the array; writing through it changes the world the
    // descriptions look at.
    CSector* S(uint32_t i) const { return escenarios->Get(0)->GetSectorPorNumero(i); }

    std::unique_ptr<CArrayEscenarios> escenarios;
    std::unique_ptr<CGestorDescEscenarios> descripciones;
    const CDescripcionEscenario *exterior = nullptr, *cueva = nullptr, *tercero = nullptr;
};

// With .ZSUPERFICIESOBRESECTOR 10 the surface lies 10 above the floor under the point: -50 + 10 =
// -40 over the water sector, 30 + 10 = 40 over the pad. Without a sector there is no floor to add
// to, so the answer is SIN_AGUA, while a fixed .ZSUPERFICIE needs no sector.
TEST_F(DescripcionZonas, WaterHeightOverWaterGroundAndNoSector) {
    // The road made a slope rising 0.1 a unit eastwards.
    CSector* rampa = S(1);
    // The sector stops being marked flat so that its height follows the plane a*x + b*y + c. At x
    // = 150 that is 0.1 * 150 = 15, and the water stands at 25.
    rampa->ClearFlags(FlagSector::PLANO);
    rampa->a = 0.1f;
    rampa->b = 0.0f;
    rampa->c = 0.0f;
    struct Caso {
        const CDescripcionEscenario* d;
        const CSector* sector;
        float x, y, z;
    } casos[] = {
        {exterior, S(9), 150, 250, -40.0f}, // above the water sector's floor at -50
        {exterior, S(0), 50, 50, 40.0f},    // above the pad at 30
        {exterior, rampa, 150, 50, 25.0f},  // above the slope at 15
        {exterior, nullptr, 150, 250, CDescripcionEscenario::SIN_AGUA},
        {cueva, S(9), 150, 250, 7.0f}, // a constant height whatever the sector
        {cueva, nullptr, 0, 0, 7.0f},
        {tercero, nullptr, 0, 0, 0.0f}, // the top of a scenario the world does not have
    };
    for (const Caso& c : casos)
        EXPECT_FLOAT_EQ(c.d->GetZSuperficie(c.sector, c.x, c.y), c.z) << c.d->GetNombre() << " " << c.x;
}

// Each query is asked once where the section applies and once where it does not, against the
// sectors of the compiled scenario.
TEST_F(DescripcionZonas, ZoneSectionsAnswerTheirQueries) {
    EXPECT_FALSE(exterior->HasError());
    const int32_t patio = escenarios->Get(0)->FindZona("patio");
    EXPECT_EQ(descripciones->GetNumZonasBuceo(0), 2);
    EXPECT_EQ(descripciones->GetZonaBuceo(0, 0), patio);
    // The unknown zone "nada" keeps its place with number -1, so the count stays 2 and the
    // destinations keep the same indexes as the zones.
    EXPECT_EQ(descripciones->GetZonaBuceo(0, 1), -1);
    // Past the count the answer is 0, not -1. As a destination 0 also means "exterior", so a
    // caller has to bound the index by GetNumZonasBuceo and cannot recognise the end from the
    // value.
    EXPECT_EQ(descripciones->GetZonaBuceo(0, 2), 0) << "beyond the count";
    EXPECT_EQ(descripciones->GetZonaBuceo(7, 0), -1) << "no such description";
    EXPECT_EQ(descripciones->GetDestinoZonaBuceo(0, 0), 1);
    EXPECT_EQ(descripciones->GetDestinoZonaBuceo(0, 2), 0);
    EXPECT_EQ(descripciones->GetNumZonasBuceo(1), 0);
    // Sector 0 lies in the patio and takes that zone's destination, 1. Sector 1 is in no diving
    // zone and falls back to the second argument, the description's general destination, 0.
    EXPECT_EQ(exterior->GetZonasBuceo().FindDestino(S(0), exterior->GetDestinoBuceo()), 1);
    EXPECT_EQ(exterior->GetZonasBuceo().FindDestino(S(1), exterior->GetDestinoBuceo()), 0);

    float zoom = 0, pos[3] = {}, peso = 0;
    // Starts at -1 so that the 0 expected below proves the query wrote it; the zone in the text
    // gives no such key.
    int32_t travelling = -1;
    // Outputs the caller does not want may be null. The weight comes back as 1 although the entry
    // names none.
    EXPECT_TRUE(
        exterior->FindCamaraAutomatica(S(12), nullptr, &travelling, nullptr, nullptr, &zoom, pos, &peso));
    EXPECT_EQ(travelling, 0);
    EXPECT_FLOAT_EQ(zoom, 0.5f);
    EXPECT_FLOAT_EQ(pos[1], 2.0f);
    EXPECT_FLOAT_EQ(peso, 1.0f);
    EXPECT_FALSE(
        exterior->FindCamaraAutomatica(S(1), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_FALSE(
        cueva->FindCamaraAutomatica(S(12), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));

    EXPECT_TRUE(exterior->GetZonasSombraAlternativa().IsEnZona(S(12)));
    EXPECT_FALSE(exterior->GetZonasSombraAlternativa().IsEnZona(S(0)));
    // Currents are stored in the scenario's sectors and not in the description: loading the line
    // along y = 300 set the speed of sector 9 and left sector 1 still.
    EXPECT_FLOAT_EQ(S(9)->velocidadCorriente, 1.0f);
    EXPECT_FLOAT_EQ(S(1)->velocidadCorriente, 0.0f);
    EXPECT_EQ(exterior->GetLineasRoce().GetNum(), 1);
}

TEST_F(DescripcionZonas, ErrorsAndTheCameraLimitsOfEachKind) {
    // The same unknown name "nada" is an error here, yet in the diving zones of "exterior" it
    // gives just a -1 and no error.
    EXPECT_TRUE(tercero->HasError()) << "an unknown alternative-shadow zone";
    EXPECT_TRUE(TrazaContiene("ZONAS_SOMBRA_ALTERNATIVA"));
    // The "4D" description carries an error but is kept in the list, so the numbers of the
    // descriptions after it do not shift.
    EXPECT_TRUE(cueva->HasError());
    EXPECT_EQ(cueva->GetLineasRoce().GetNum(), 1) << "rub lines are read after an error";
    EXPECT_EQ(cueva->GetControladorLimites(), nullptr);
    EXPECT_EQ(tercero->GetControladorLimites(), nullptr) << "2D descriptions have none";
    const CControladorLimites3D* l = exterior->GetControladorLimites();
    ASSERT_NE(l, nullptr) << "a 3D description without the section gets the default";
    ASSERT_NE(l->pivote, nullptr);
    EXPECT_EQ(l->pivote->tipo, CPivoteCamara::TIENDE_A_POSGIRO);
    EXPECT_EQ(l->pivote->valor, 0.0f);
    EXPECT_EQ(l->caja, nullptr);

    const CNodoEtiqueta* lista = Doc(R"((
        [ .NOMBRE "a" .TIPO "3D" .CONTROLADOR_LIMITES_3D [ .USA_STANDARD 0 ] ]
        [ .NOMBRE "b" .TIPO "3D" .CONTROLADOR_LIMITES_3D [ .USA_STANDARD 1 .CAJA_LIMITE_3D ( ( 0 0 0 ) ( 9 9 9 ) ) ] ] ))");
    // No scenarios are set on this manager: these two descriptions name no zones or sectors, so
    // they load without a world.
    CGestorDescEscenarios g;
    ASSERT_EQ(g.Load(nullptr, lista, nullptr, CARPETA, 0, nullptr), 0);
    // Switching the standard limits off demands a pivot in the section. With them on, a limit box
    // alone is enough, as in "b".
    EXPECT_TRUE(g.GetDescripcion(0)->HasError()) << "not standard and without a pivot";
    EXPECT_FALSE(g.GetDescripcion(1)->HasError());
    ASSERT_NE(g.GetDescripcion(1)->GetControladorLimites(), nullptr);
    EXPECT_TRUE(g.GetDescripcion(1)->GetControladorLimites()->bStandard);
    EXPECT_NE(g.GetDescripcion(1)->GetControladorLimites()->caja, nullptr);
}

// Returns the bytes the manager writes; Serialize takes 1 to write and 0 to read. EXPECT is used
// because a gtest ASSERT returns without a value and does not compile in a function that returns
// one.
std::vector<uint8_t> Graba(CGestorDescEscenarios& g) {
    CFlujoPrueba f;
    EXPECT_EQ(g.Serialize(1, &f), 0);
    return f.Datos();
}

TEST_F(DescripcionZonas, SavedDescriptionsComeBackWholeWithoutTheReader) {
    CDescripcionEscenario* ext = descripciones->GetDescripcion(0);
    // Counters that the text cannot set get values of their own, so finding them again proves they
    // travelled in the stream.
    ext->m_usos = 3;
    ext->m_cuentaDescarga = 2;
    // Values that differ from the .VEL 1 of the text, so a restored 2.5 cannot have come from
    // loading the description again.
    S(9)->velocidadCorriente = 2.5f;
    S(9)->direccionCorriente = 64;
    const std::vector<uint8_t> bytes = Graba(*descripciones);
    // Cleared after the save, since the sectors are shared with the manager that reads: without
    // this the checks on the current would pass even if nothing were restored.
    S(9)->velocidadCorriente = 0.0f;
    S(9)->direccionCorriente = 0;

    CGestorDescEscenarios leido;
    // Needed before reading, because the stream also restores the currents into the sectors of
    // these scenarios.
    leido.SetEscenarios(escenarios.get());
    CFlujoPrueba lectura(bytes);
    ASSERT_EQ(leido.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    // Byte equality covers fields with no getter checked below: whatever is written but not read
    // back would show up as a difference here.
    EXPECT_EQ(Graba(leido), bytes) << "read and written again, the same bytes";

    ASSERT_TRUE(leido.IsCargado());
    ASSERT_EQ(leido.GetNumDescripciones(), 3);
    const CDescripcionEscenario* d = leido.GetDescripcion(0);
    EXPECT_STREQ(d->GetNombre(), "exterior");
    EXPECT_STREQ(leido.GetDescripcion(2)->GetNombre(), "tercero");
    EXPECT_EQ(d->GetTipo(), CDescripcionEscenario::TIPO_3D);
    EXPECT_EQ(d->m_usos, 3);
    EXPECT_EQ(d->m_cuentaDescarga, 2);
    EXPECT_EQ(leido.GetZonaBuceo(0, 0), escenarios->Get(0)->FindZona("patio"));
    EXPECT_EQ(leido.GetDestinoZonaBuceo(0, 0), 1);
    EXPECT_EQ(d->GetDestinoBuceo(), 0);
    EXPECT_EQ(exterior->GetResonantes(), (std::vector<int32_t>{1, -1})) << "numbered, an unknown name -1";
    EXPECT_EQ(d->GetResonantes(), exterior->GetResonantes());
    EXPECT_TRUE(leido.GetDescripcion(1)->GetResonantes().empty());
    // Points of interest over no sector of a known scenario are left out.
    for (const CDescripcionEscenario* x : {exterior, d}) {
        // Of the four entries two remain: the one naming "ninguno" and the one at (-500, -500) are
        // gone. The entry at x = 350 has therefore moved from index 3 to index 1, and indexes do
        // not match the text.
        ASSERT_EQ(x->GetPuntosInteres().size(), 2u);
        EXPECT_FLOAT_EQ(x->GetPuntosInteres()[1].pos[0], 350.0f);
    }
    EXPECT_EQ(exterior->GetPuntosInteres()[0].sector, S(4));
    EXPECT_EQ(exterior->GetPuntosInteres()[1].sector, S(3));
    // Read over a loaded list, the saved one replaces it.
    CFlujoPrueba otra(bytes);
    ASSERT_EQ(descripciones->Serialize(0, &otra), 0);
    EXPECT_EQ(descripciones->GetDescripcion(0)->GetPuntosInteres().size(), 2u);
    float zoom = 0, pos[3] = {};
    EXPECT_TRUE(d->FindCamaraAutomatica(S(12), nullptr, nullptr, nullptr, nullptr, &zoom, pos, nullptr));
    EXPECT_FLOAT_EQ(zoom, 0.5f);
    EXPECT_FLOAT_EQ(pos[2], 3.0f);
    EXPECT_TRUE(d->GetZonasSombraAlternativa().IsEnZona(S(12)));
    EXPECT_EQ(d->GetLineasRoce().GetNum(), 1);
    ASSERT_NE(d->GetControladorLimites(), nullptr);
    EXPECT_EQ(d->GetControladorLimites()->pivote->tipo, CPivoteCamara::TIENDE_A_POSGIRO);
    EXPECT_FLOAT_EQ(leido.GetDescripcion(1)->GetZSuperficie(nullptr, 0, 0), 7.0f);
    EXPECT_FLOAT_EQ(S(9)->velocidadCorriente, 2.5f) << "the sector's current comes from the stream";
    const CSeccionesEscenario& sec = d->GetSecciones();
    ASSERT_EQ(sec.GetCamaras().GetCamaras().size(), 2u);
    // A full turn is 2^32, so 90 degrees is 90 * 2^31 / 180 = 0x40000000.
    EXPECT_EQ(sec.GetCamaras().GetCamaras()[1].angulo, 0x40000000);
    // The line with one point is kept and counted, although it has no segment to be near to.
    ASSERT_EQ(sec.GetLineasRio().GetNumLineas(), 2u);
    EXPECT_EQ(sec.GetLineasRio().GetLineas()[0][1].z, 10.0f);
    EXPECT_EQ(sec.GetCorrespondencia().tipo, CCorrespondencia::SEGMENTO);
    EXPECT_EQ(sec.GetCorrespondencia().puntoBExt[1], 120.0f);
    bool rect = false;
    // Outlines are looked up by view number, not by position, and the flag tells whether the view
    // was given as .RECT or .POLY. The three points of a rectangle stay three; no fourth corner is
    // added.
    const CContornoVista* contorno = sec.GetContornos().GetContorno(1, &rect);
    ASSERT_NE(contorno, nullptr);
    EXPECT_TRUE(rect);
    ASSERT_EQ(contorno->puntos.size(), 3u);
    EXPECT_EQ(contorno->puntos[2].y, 5.0f);
    ASSERT_NE(sec.GetContornos().GetContorno(2, &rect), nullptr);
    EXPECT_FALSE(rect);
    EXPECT_EQ(S(9)->direccionCorriente, 64);
    // The additional regions: the scenario each names (an unknown one -1) and the region whole.
    ASSERT_EQ(d->GetAdicionales().size(), 2u);
    EXPECT_EQ(d->GetAdicionales()[0].escenario, 1);
    EXPECT_EQ(d->GetAdicionales()[1].escenario, -1);
    const CRegionVisible* r = d->GetAdicionales()[0].region.get();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->bAngulos && r->bRecta && r->bRangoZ);
    EXPECT_FALSE(r->bSeleccionDecide) << "no decide key";
    EXPECT_EQ(r->anguloDesde, 0x40000000u);
    // 180 degrees is 0x80000000, which does not fit a signed 32-bit number; region angles are
    // compared as unsigned, unlike the camera angles above.
    EXPECT_EQ(r->anguloHasta, 0x80000000u);
    EXPECT_FLOAT_EQ(r->zMin, -5.0f);
    EXPECT_FLOAT_EQ(r->rectaB[0], 10.0f);
    // The polygon's slot is its .VISTA number, 2, and a view without a polygon stays null.
    ASSERT_NE(r->seleccion[2], nullptr);
    EXPECT_EQ(r->seleccion[2]->GetNum(), 3);
    EXPECT_FLOAT_EQ((*r->seleccion[2])[2].y, 5.0f);
    EXPECT_EQ(r->seleccion[0], nullptr);
    EXPECT_TRUE(d->IsEscenarioAdicional(1));
    // The second entry stores -1 for its unknown scenario, so a plain comparison would match here;
    // -1 must not count as a scenario.
    EXPECT_FALSE(d->IsEscenarioAdicional(-1)) << "the unknown scenario's entry names none";
    EXPECT_FALSE(d->IsEscenarioAdicional(2));
}

// An additional region list that is no list, or whose entry is no record, is the description's error and
// is left out; a saved region with a polygon too long or a value that is not a number is refused.
TEST_F(DescripcionZonas, AdditionalRegionsAreCheckedWhenReadAndRestored) {
    CGestorDescEscenarios otras;
    otras.SetEscenarios(escenarios.get());
    ASSERT_EQ(otras.Load(nullptr, Doc(R"((
            [ .NOMBRE "uno" .TIPO "2D" .ADICIONALES 5 ]
            [ .NOMBRE "dos" .TIPO "2D" .ADICIONALES ( [ .ESCENARIO "uno" ] 7 ) ]
            [ .NOMBRE "tres" .TIPO "2D" .ADICIONALES ( [ .ESCENARIO "UNO" .RANGO_ZETAS ( 0 1 ) ] ) ] ))"),
                         nullptr, CARPETA, 0, nullptr),
              0);
    for (int32_t i : {0, 1}) {
        EXPECT_TRUE(otras.GetDescripcion(i)->HasError()) << i;
        // One bad entry drops the whole list: "dos" loses its good first region together with the
        // 7 that follows it.
        EXPECT_TRUE(otras.GetDescripcion(i)->GetAdicionales().empty()) << i;
    }
    EXPECT_TRUE(TrazaContiene("ADICIONALES"));
    EXPECT_FALSE(otras.GetDescripcion(2)->HasError());
    EXPECT_TRUE(otras.GetDescripcion(2)->IsEscenarioAdicional(0)) << "names compared ignoring case";

    const CRegionVisible& bueno = *exterior->GetAdicionales()[0].region;
    CFlujoPrueba escrito;
    // One method serves both directions and so is not const. Writing leaves the region as it is,
    // which is what makes the cast acceptable on a const description.
    ASSERT_EQ(const_cast<CRegionVisible&>(bueno).Serialize(1, &escrito), 0);
    const std::vector<uint8_t> bytes = escrito.Datos();
    // 44 + 16 + 4 + 24 = 88 bytes. The offsets altered below depend on this layout, so a change to
    // the record has to be carried over to them.
    ASSERT_EQ(bytes.size(), 44u + 16u + 4u + 3u * 8u) << "the record, four presence words, one polygon";
    // Reads into a new region and returns the result with whether anything stayed in it, seen by
    // its polygon or its separating line. A good read gives (0, true), a refused one (1, false).
    const auto lee = [](std::vector<uint8_t> b) {
        CRegionVisible r;
        CFlujoPrueba f(std::move(b));
        const int32_t resultado = r.Serialize(0, &f);
        return std::pair{resultado, r.seleccion[2] != nullptr || r.bRecta};
    };
    EXPECT_EQ(lee(bytes), (std::pair{0, true}));
    std::vector<uint8_t> largo = bytes;
    // The polygon's count starts at offset 60, after the record and the presence words, low byte
    // first; setting its second byte adds 4096 to it.
    largo[44 + 16 + 1] = 0x10; // 4096 points
    std::vector<uint8_t> nan = bytes;
    // The float at offsets 36 to 39 becomes 0x7FC00000, a quiet NaN, from the two high bytes
    // alone, because the low bytes of -5.0 are already zero.
    nan[38] = 0xC0; // the z minimum's high bytes: NaN
    nan[39] = 0x7F;
    for (const std::vector<uint8_t>& b : {largo, nan, std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)})
        EXPECT_EQ(lee(b), (std::pair{1, false})) << "refused and left empty";
}

TEST_F(DescripcionZonas, CameraListsRiverLinesAndCorrespondencesAreReadCheckedAndAnswer) {
    CGestorDescEscenarios otras;
    otras.SetEscenarios(escenarios.get());
    ASSERT_EQ(otras.Load(nullptr, Doc(R"((
            [ .NOMBRE "uno" .TIPO "2D" .CAMARAS ( 0 ) .CAMARASINC ( ( 45 20 ) ) .RIVER_LINES 5
              .CORRESPONDENCIA [ .TIPO "PUNTUAL" .PUNTO ( 5 6 7 ) ] ]
            [ .NOMBRE "dos" .TIPO "2D" .CAMARASINC ( ) .CAMARAS ( 10 [ .POS ( 1 2 3 ) ] )
              .CORRESPONDENCIA [ .TIPO "SINCRONA" ] .CONTORNOS 3 ]
            [ .NOMBRE "tres" .TIPO "2D" .CONTORNOS ( [ .RECT ( ( 0 0 ) ( 1 1 ) ) ] ) ] ))"),
                         nullptr, CARPETA, 0, nullptr),
              0);
    const CSeccionesEscenario &ext = exterior->GetSecciones(), &cue = otras.GetDescripcion(0)->GetSecciones(),
                              &ter = otras.GetDescripcion(1)->GetSecciones();
    // Degrees become binary angles; "CAMARAS" takes the common inclination, a non-empty "CAMARASINC"
    // replaces it, an empty one keeps it; a list holding anything but angles is left out.
    const std::vector<CAnguloCamara>&ce = ext.GetCamaras().GetCamaras(), &cc = cue.GetCamaras().GetCamaras();
    ASSERT_EQ(ce.size(), 2u);
    EXPECT_EQ(ce[0].angulo, 0);
    // 30 degrees gives 357913941.33, and the conversion drops the fraction; the expected value is
    // built the same way to match exactly.
    EXPECT_EQ(ce[0].inclinacion, int32_t(30.0 * 2147483648.0 / 180.0));
    // "uno" names both lists and ends with one camera, so .CAMARASINC takes the place of .CAMARAS
    // and is not added to it.
    ASSERT_EQ(cc.size(), 1u);
    EXPECT_EQ(cc[0].angulo, 0x20000000);
    EXPECT_EQ(cc[0].inclinacion, int32_t(20.0 * 2147483648.0 / 180.0));
    EXPECT_TRUE(ter.GetCamaras().GetCamaras().empty());
    EXPECT_EQ(cue.GetLineasRio().GetNumLineas(), 0u) << "a river list that is a number is left out";
    EXPECT_TRUE(TrazaContiene("Escenario uno: RIVER_LINES no se lee"));
    EXPECT_TRUE(TrazaContiene("Escenario dos: la lista de camaras no se lee"));
    EXPECT_TRUE(TrazaContiene("Escenario dos: CONTORNOS no se lee"));
    // Two kinds of failure: a section that cannot be read is traced and skipped, while an outline
    // that lacks its view marks the whole description as wrong, as the next check shows.
    EXPECT_FALSE(otras.GetDescripcion(1)->HasError()) << "a bad section is left out, the description stands";
    EXPECT_TRUE(otras.GetDescripcion(2)->HasError()) << "an outline without its view is the description's error";

    // The nearest river point: past an end the end itself, inside a segment at its perpendicular
    // distance with the height between its ends; a one-point line has no segment.
    float p[3];
    const float enMedio[3] = {50, 20, 0}, antes[3] = {-30, 40, 0}, cualquiera[3] = {1, 2, 3};
    // The distance is measured on the plan. The nearest point is (50, 0, 5), 20 away in y, and the
    // height difference of 5 does not count.
    EXPECT_FLOAT_EQ(ext.GetLineasRio().GetPuntoCercano(enMedio, p), 20.0f);
    EXPECT_FLOAT_EQ(p[0], 50.0f);
    EXPECT_FLOAT_EQ(p[2], 5.0f);
    // Before the start the result is held at (0, 0): the distance is sqrt(30² + 40²) = 50. The
    // one-point line at (0, 50) would be nearer, about 31.6, which shows that it is passed over.
    EXPECT_FLOAT_EQ(ext.GetLineasRio().GetPuntoCercano(antes, p), 50.0f);
    EXPECT_FLOAT_EQ(p[0], 0.0f);
    // With no segment at all the result is FLT_MAX, so a caller looking for the least distance
    // needs no special case.
    EXPECT_EQ(cue.GetLineasRio().GetPuntoCercano(cualquiera, p), FLT_MAX);

    // The segment map carries a point along and beside the interior segment onto the exterior one,
    // scaled by their lengths; the point kind gives its point, the synchronous kind the point itself.
    EXPECT_TRUE(ext.GetCorrespondencia().IsValida());
    const float junto[3] = {5, 1, 9};
    // The segments are 10 and 20 long, so the scale is 2. Halfway along the interior one lands at
    // y = 110, and 1 to its left becomes 2 to the left of a segment heading along y, hence x = 98.
    // The height 9 of the source is not carried over.
    ext.GetCorrespondencia().MapPunto(p, junto);
    EXPECT_FLOAT_EQ(p[0], 100.0f - 2.0f);
    EXPECT_FLOAT_EQ(p[1], 110.0f);
    EXPECT_FLOAT_EQ(p[2], 0.0f);
    ext.GetCorrespondencia().GetPunto(p, nullptr);
    EXPECT_FLOAT_EQ(p[1], 110.0f);
    // The point kind ignores where the source is and gives its .PUNTO (5, 6, 7).
    cue.GetCorrespondencia().MapPunto(p, enMedio);
    EXPECT_FLOAT_EQ(p[2], 7.0f);
    ter.GetCorrespondencia().MapPunto(p, cualquiera);
    EXPECT_FLOAT_EQ(p[2], 3.0f);
    const float giro[3] = {4, 5, 6};
    ter.GetCorrespondencia().GetPunto(p, giro);
    EXPECT_FLOAT_EQ(p[0], 4.0f);

    // Saved counts past the caps, an array without its presence word, a point that is not a number
    // and an unknown kind are refused.
    CSeccionesEscenario s;
    // Runs one member step of the sections in reading mode over the given bytes and returns its
    // result; anything but 0 is a refusal.
    const auto lee = [&](std::vector<uint8_t> b, auto paso) {
        CFlujoPrueba f(std::move(b));
        return (s.*paso)(0, &f);
    };
    // Builds a stream from 32-bit words, low byte first.
    const auto palabras = [](std::initializer_list<uint32_t> v) {
        std::vector<uint8_t> b;
        for (uint32_t w : v)
            for (int k = 0; k < 4; ++k)
                b.push_back(uint8_t(w >> (8 * k)));
        return b;
    };
    EXPECT_NE(lee(palabras({65}), &CSeccionesEscenario::SerializeNumCamaras), 0);
    EXPECT_NE(lee(palabras({0xFFFFFFFFu}), &CSeccionesEscenario::SerializeNumLineasRio), 0);
    // This read must succeed: it sets one line, without which the line reads below would have
    // nothing to read and could not be refused.
    ASSERT_EQ(lee(palabras({1}), &CSeccionesEscenario::SerializeNumLineasRio), 0);
    EXPECT_NE(lee(palabras({1, 0}), &CSeccionesEscenario::SerializeLineasRio), 0);
    EXPECT_NE(lee(palabras({1, 1, 5000}), &CSeccionesEscenario::SerializeLineasRio), 0);
    EXPECT_NE(lee(palabras({1, 1, 1, 1, 0x7FC00000u, 0, 0}), &CSeccionesEscenario::SerializeLineasRio), 0);
    // The counterpart of the stream before it: the sole difference is a zero in place of the NaN
    // 0x7FC00000, so the refusal above is due to that value and not to the layout.
    EXPECT_EQ(lee(palabras({1, 1, 1, 1, 0, 0, 0}), &CSeccionesEscenario::SerializeLineasRio), 0);
    std::vector<uint8_t> tipo = palabras({4});
    // Zeros fill the record to its 52 bytes, so the read cannot fail for being short and the
    // unknown kind 4 is what gets refused.
    tipo.resize(52, 0);
    EXPECT_NE(lee(tipo, &CSeccionesEscenario::SerializeCorrespondencia), 0);
}

TEST_F(DescripcionZonas, ReadIntoTheLoadedManagerKeepsItsGraphicScenarios) {
    const CGraficosEscenario* graficos = exterior->GetGraficos();
    ASSERT_NE(graficos, nullptr);
    const std::vector<uint8_t> bytes = Graba(*descripciones);
    CFlujoPrueba lectura(bytes);
    ASSERT_EQ(descripciones->Serialize(0, &lectura), 0);
    // The same object is expected, not an equal one: reading over loaded descriptions must leave
    // pointers to their graphic scenarios valid.
    EXPECT_EQ(descripciones->GetDescripcion(0)->GetGraficos(), graficos);
    EXPECT_EQ(descripciones->GetDescripcion(0)->GetLineasRoce().GetNum(), 1);
    EXPECT_EQ(Graba(*descripciones), bytes);
}

TEST_F(DescripcionZonas, EmptyAndBadSavedManagers) {
    CGestorDescEscenarios vacio;
    EXPECT_EQ(Graba(vacio), std::vector<uint8_t>{0}) << "a manager not loaded is one byte";
    // Loaded, no descriptions: loaded byte, count, folder, tracked units, visual mode, backgrounds
    // and the description array, all empty.
    std::vector<uint8_t> sinDescripciones(1 + 6 * 4, 0);
    sinDescripciones[0] = 1;
    CFlujoPrueba f(sinDescripciones);
    ASSERT_EQ(vacio.Serialize(0, &f), 0);
    EXPECT_TRUE(vacio.IsCargado());
    EXPECT_EQ(vacio.GetNumDescripciones(), 0);
    // Every cut of a real save, and counts out of range, fail and leave the manager freed.
    const std::vector<uint8_t> bytes = Graba(*descripciones);
    std::vector<std::vector<uint8_t>> malos;
    // Every seventh length, from the empty stream on, keeps the number of reads moderate; the full
    // length is not reached, so each entry really is cut.
    for (size_t n = 0; n < bytes.size(); n += 7)
        malos.emplace_back(bytes.begin(), bytes.begin() + long(n));
    for (uint8_t cuenta : {uint8_t(0xFF), uint8_t(0x7F)}) {
        malos.push_back(bytes);
        // The count follows the loaded byte, so offset 4 is its high byte. Over a count of 3, 0xFF
        // makes it negative as a signed number and 0x7F makes it huge.
        malos.back()[4] = cuenta;
    }
    for (const std::vector<uint8_t>& malo : malos) {
        // A new manager for each stream, so that what one failed read leaves cannot hide or cause
        // the next failure.
        CGestorDescEscenarios g;
        g.SetEscenarios(escenarios.get());
        CFlujoPrueba lectura(malo);
        EXPECT_NE(g.Serialize(0, &lectura), 0) << malo.size() << " bytes";
        EXPECT_FALSE(g.IsCargado());
        EXPECT_EQ(g.GetNumDescripciones(), 0);
    }
    // Read over the mission's own descriptions, a save that does not hold the same ones is refused
    // and the descriptions whose rub lines the grid points at stay.
    for (const std::vector<uint8_t>& otro : {sinDescripciones, std::vector<uint8_t>{0}}) {
        CFlujoPrueba g(otro);
        // Unlike the empty managers above, a loaded one is not freed when the read is refused: it
        // keeps its three descriptions and their rub lines.
        EXPECT_NE(descripciones->Serialize(0, &g), 0);
        ASSERT_EQ(descripciones->GetNumDescripciones(), 3);
        EXPECT_EQ(descripciones->GetDescripcion(0)->GetLineasRoce().GetNum(), 1);
    }
}

} // namespace

// "LUCES": a scenario keeps the light list its description names and saves it with its state; a list
// with a malformed light is dropped, and a saved list that reads wrong fails and is dropped too.
TEST_F(DescripcionZonas, TheLightListIsKeptAndSavedAndABadOneIsDropped) {
    const CNodoEtiqueta* lista = Doc(R"((
        [ .NOMBRE "a" .TIPO "2D" .LUCES ( [ .TIPO "GLOBAL" .COLOR ( 96 104 140 ) ]
                                          [ .TIPO "OMNI" .POSICION ( 300 250 40 ) .COLOR ( 200 150 80 ) .RADIO 120 ] ) ]
        [ .NOMBRE "b" .TIPO "2D" .LUCES ( [ .TIPO "OMNI" .COLOR ( 1 2 3 ) .RADIO 5 ] ) ]
        [ .NOMBRE "c" .TIPO "2D" ] ))");
    CGestorDescEscenarios g;
    ASSERT_EQ(g.Load(nullptr, lista, nullptr, CARPETA, 0, nullptr), 0);
    CDescripcionEscenario* a = g.GetDescripcion(0);
    ASSERT_TRUE(a && a->GetLuces() && a->GetLuces()->IsCargada());
    EXPECT_EQ(a->GetLuces()->GetNumLuces(), 2u);
    // The list pointer itself is null, the same as for a description without lights, so callers
    // test one condition for both.
    EXPECT_EQ(g.GetDescripcion(1)->GetLuces(), nullptr) << "an omni light without its place";
    EXPECT_EQ(g.GetDescripcion(2)->GetLuces(), nullptr);

    CFlujoPrueba f;
    ASSERT_EQ(a->SerializeEstado(1, &f, nullptr), 0);
    const std::vector<uint8_t> bytes = f.Datos();
    // Read into the description that names no lights: the saved ones come back.
    CDescripcionEscenario* c = g.GetDescripcion(2);
    CFlujoPrueba lectura(bytes);
    ASSERT_EQ(c->SerializeEstado(0, &lectura, nullptr), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    ASSERT_NE(c->GetLuces(), nullptr);
    ASSERT_EQ(c->GetLuces()->GetNumLuces(), 2u);
    uint8_t color[4], otro[4];
    // The point lies 40 below the omni lamp, within its radius of 120, and the normal faces it, so
    // the colour depends on the omni light as well as the global one.
    const float punto[3] = {300, 250, 0}, normal[3] = {0, 0, 1};
    a->GetLuces()->GetColor(punto, normal, color);
    c->GetLuces()->GetColor(punto, normal, otro);
    // Copied into vectors because comparing the arrays directly would compare their addresses.
    EXPECT_EQ(std::vector<uint8_t>(color, color + 4), std::vector<uint8_t>(otro, otro + 4));
    CFlujoPrueba otra;
    ASSERT_EQ(c->SerializeEstado(1, &otra, nullptr), 0);
    EXPECT_EQ(otra.Datos(), bytes);
    // Cut inside the lights, the read fails and the scenario keeps none.
    CFlujoPrueba corta(std::vector<uint8_t>(bytes.begin(), bytes.end() - 20));
    EXPECT_NE(c->SerializeEstado(0, &corta, nullptr), 0);
    // "c" held two lights from the good read, so a failed read also throws away the list that was
    // there before.
    EXPECT_EQ(c->GetLuces(), nullptr);
}
