// The debug pages that draw the floor's own geometry over the demo's field: the walls' runs with their
// numbers and the empty lists, the sectors' closing segments, the zones' steps and water currents, and
// the sight display's bands and a facade route under way, read back by colour and text.
#include "PaginasMundo.h"
#include "Depuracion/Poligonos/CacheGeometriaSectores.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/CSubPoligono.h"
#include "Juego/Geometria/CTramoBorde.h"
#include "Juego/Caminos/CPathToolFachadas.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Mundo/ConosMundo.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"

#include <map>
#include <set>
#include <string>

namespace {

int32_t Cierres(const CSector& s) {
    int32_t n = 0;
    for (uint32_t g = 0; s.subpoligonos && g < s.subpoligonos->GetNum(); ++g)
        if (const CSubPoligono* sp = (*s.subpoligonos)[g]; sp && sp->cierres) n += sp->numCierres;
    return n;
}

class PaginasGeometria : public PaginasMundo {
protected:
    const CEscenario* Campo() { return GetMundo()->GetEscenario(Escenario()); }
    CContextoPagina Contexto(int32_t pagina) {
        CContextoPagina c;
        c.mision = &mision;
        c.vista = Visor()->GetVista(0);
        c.pagina = pagina;
        c.ancho = c.vista->GetRect().ancho;
        c.alto = c.vista->GetRect().alto;
        return c;
    }
};

} // namespace

// A border whose wall list holds no run is drawn whole in magenta; each run's number stands beside it in
// white, one for every run the counters count.
TEST_F(PaginasGeometria, TheWallsPageNumbersEachRunAndDrawsAnEmptyListInMagenta) {
    const CEscenario* e = Campo();
    std::multiset<std::string> numeros;
    CListaTramos* vaciada = nullptr;
    for (uint32_t i = 0; i < e->GetNumSectores(); ++i) {
        const CSector* s = e->GetSectorPorNumero(i);
        for (int32_t k = 0; k < s->numBordes; ++k)
            if (CListaTramos* l = s->GetBorde(k)->tramos) {
                for (int32_t j = 0; j < l->num; ++j)
                    numeros.insert(std::to_string(int(l->tramos[j].grupo)));
                if (!vaciada && l->num > 0) vaciada = l;
            }
    }
    ASSERT_NE(vaciada, nullptr);
    const uint32_t blanco = ColorDebug(255, 255, 255), magenta = ColorDebug(255, 0, 255);
    std::multiset<std::string> escritos;
    CLienzoColores l = Dibuja(36);
    for (const CLienzoTexto::CLinea& t : l.GetLineas())
        if (t.color == blanco) escritos.insert(t.texto);
    EXPECT_EQ(escritos, numeros);
    EXPECT_EQ(l.Lineas(magenta), 0);

    const int32_t runs = vaciada->num;
    vaciada->num = 0;
    l = Dibuja(36);
    vaciada->num = runs;
    EXPECT_EQ(l.Lineas(magenta), 1);
    EXPECT_EQ(l.Lineas(blanco), int32_t(numeros.size()) - runs);
}

// The walls page (blue) and the fence page's option 1 (yellow) draw every closing segment of both sector
// arrays; the fence page without its option draws none.
TEST_F(PaginasGeometria, TheWallsAndFencePagesDrawEveryClosingSegment) {
    const CEscenario* e = Campo();
    int32_t cierres = 0;
    for (uint32_t i = 0; i < e->GetNumSectores(); ++i)
        cierres += Cierres(*e->GetSectorPorNumero(i));
    ASSERT_GT(cierres, 0) << "the demo's obstacles part some sectors";
    struct Caso {
        int32_t pagina;
        uint32_t opciones;
        uint32_t color;
        int32_t lineas;
    };
    const Caso casos[] = {
        {36, 0, ColorDebug(0, 0, 255), cierres},
        {47, 1, ColorDebug(255, 255, 0), cierres},
        {47, 0, ColorDebug(255, 255, 0), 0},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.pagina * 10 + int32_t(k.opciones));
        GetEstadoPaginasDebug().OpcionesVista(k.pagina) = k.opciones;
        EXPECT_EQ(Dibuja(k.pagina).Lineas(k.color), k.lineas);
    }
}

// The zones page, the scenario's own zones: every border of a shown sector on screen as its step (the
// higher floor's edge red, the lower's green, joined by two cyan risers), the sector's closing segments
// in yellow, and a water current as its arrow from the centre.
TEST_F(PaginasGeometria, TheZonesPageDrawsTheStepsClosingSegmentsAndCurrentsOfItsSectors) {
    const CEscenario* e = Campo();
    GetEstadoPaginasDebug().OpcionesVista(6) = 2;
    const CContextoPagina c = Contexto(6);
    int32_t bordes = 0, cierres = 0;
    CSector* conCierres = nullptr;
    std::map<const CSector*, int32_t> veces;
    for (bool dobles : {false, true}) {
        const std::vector<CGeometriaSector>* g = EnsureGeometriaSectores(Escenario(), dobles);
        ASSERT_NE(g, nullptr);
        for (uint32_t z = 0; z < std::min<uint32_t>(6, e->numZonas); ++z)
            for (const CGeometriaSector& r : *g) {
                int32_t centro[2];
                if (!(r.sector->zonas & (uint64_t(1) << z)) || !EnPantalla(c, r, centro)) continue;
                bordes += int32_t(r.bordes.size());
                cierres += Cierres(*r.sector);
                ++veces[r.sector];
                if (!conCierres && Cierres(*r.sector) > 0) conCierres = const_cast<CSector*>(r.sector);
            }
    }
    ASSERT_GT(bordes, 0);
    ASSERT_NE(conCierres, nullptr) << "a shown sector parted by an obstacle";
    const uint32_t rojo = ColorDebug(255, 0, 0), verde = ColorDebug(0, 255, 0), cian = ColorDebug(0, 255, 255),
                   amarillo = ColorDebug(255, 255, 0), corriente = ColorDebug(255, 255, 70);
    CLienzoColores l = Dibuja(6);
    EXPECT_EQ(l.Lineas(cian), 2 * bordes);
    EXPECT_EQ(l.Lineas(rojo), bordes);
    EXPECT_EQ(l.Lineas(verde), bordes);
    EXPECT_EQ(l.Lineas(amarillo), cierres);
    EXPECT_EQ(l.Lineas(corriente), 0);

    // A current of 2 heading east: an arrow 60 long from the sector's centre, each time it is shown.
    conCierres->velocidadCorriente = 2.0f;
    conCierres->direccionCorriente = 0;
    l = Dibuja(6);
    conCierres->velocidadCorriente = 0.0f;
    ASSERT_EQ(l.Lineas(corriente), veces[conCierres]);
    const float desde[3] = {conCierres->cx, conCierres->cy, conCierres->cz};
    const float hasta[3] = {conCierres->cx + 60.0f, conCierres->cy, conCierres->cz};
    int32_t a[2], b[2];
    ASSERT_TRUE(Proyecta(desde, a) && Proyecta(hasta, b));
    for (const CLienzoColores::CTrazo& t : l.trazos)
        if (t.color == corriente) {
            EXPECT_NEAR(t.x0, a[0], 1);
            EXPECT_NEAR(t.y0, a[1], 1);
            EXPECT_NEAR(t.x1, b[0], 1);
            EXPECT_NEAR(t.y1, b[1], 1);
        }
}

// The sight display of the sentry: the occluder pieces page fills each piece of his area in its band's
// colour of the page's palette, and counts them.
TEST_F(PaginasGeometria, TheOccluderPiecesPageFillsEachPieceInItsBandsColour) {
    CBicho* centinela = GetMundo()->FindBicho("CENTINELA");
    ASSERT_NE(centinela, nullptr);
    CConosMundo* conos = GetConosMundo();
    ASSERT_NE(conos, nullptr);
    CPintorAreaVista& pintor = conos->pintores[0];
    if (!pintor.IsInit()) {
        ASSERT_EQ(pintor.Init(), 0);
    }
    pintor.SetBicho(centinela);
    pintor.Update(true);
    ASSERT_EQ(pintor.GetBicho(), centinela);
    ASSERT_NE(pintor.GetArea(), nullptr);
    const uint32_t paleta[3] = {ColorDebug(255, 0, 0), ColorDebug(0, 255, 0), ColorDebug(0, 0, 255)};
    std::vector<uint32_t> esperados;
    std::set<int32_t> bandas;
    for (const CPoligonoVista& p : pintor.GetArea()->GetPoligonos())
        if (p.n > 2) {
            ASSERT_TRUE(p.clave >= 0 && p.clave < 3);
            esperados.push_back(paleta[p.clave]);
            bandas.insert(p.clave);
        }
    ASSERT_GE(bandas.size(), 2u) << "the sentry's area holds pieces of more than one band";
    const CLienzoColores l = Dibuja(33);
    pintor.SetBicho(nullptr);
    std::vector<uint32_t> rellenos;
    for (const CLienzoTexto::CRelleno& r : l.m_rellenos)
        rellenos.push_back(r.color);
    EXPECT_EQ(rellenos, esperados);
    EXPECT_EQ(l.GetFila(80), "Cachos " + std::to_string(esperados.size()));
}

// The soldier hanging on the house's front, sent along it by a facade route tool: the paths page crosses
// the route's start and end in green and joins them in white while the route is fed to him.
TEST_F(PaginasGeometria, ThePathsPageDrawsALiveFacadeRoute) {
    CBicho* s = Soldado();
    auto* motor = dynamic_cast<MotorPeaton*>(s->GetMotor());
    CInfoFachada* frente = FindFachadaMundo(1);
    ASSERT_TRUE(motor && frente);
    const float pie[3] = {250.0f, 215.0f, 0.0f};
    ASSERT_TRUE(s->Teletransporta(pie, s->GetAngulo(), s->GetEscenario(),
                                  GetMundo()->GetSectorBajo(s->GetEscenario(), pie), 1));
    motor->StartFachadaA(reinterpret_cast<intptr_t>(frente));
    for (int32_t t = 0; t < 400 && motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++t)
        mision.Tick(true);
    ASSERT_EQ(motor->GetEstadoPeaton(), EP_QUIETO_FACHADA);
    const uint32_t blanco = ColorDebug(255, 255, 255), verde = ColorDebug(0, 255, 0);
    const CLienzoColores antes = Dibuja(25);
    CPathToolFachadas* tool = nullptr;
    ASSERT_EQ(CreatePathToolFachadas(&tool), 0);
    ASSERT_EQ(tool->Init(), 0);
    ASSERT_EQ(tool->SetBicho(s), 0);
    float meta[3];
    const float uv[2] = {60.0f, 50.0f};
    frente->GetMapa()->FachadaA3DFuera(uv, meta);
    const int32_t pedida = tool->RequestRutaAFachada(meta, frente, 0.81f, 0);
    const CLienzoColores l = Dibuja(25);
    const int32_t tramos = tool->GetRuta() ? tool->GetRuta()->GetNumTramos() : -1;
    DestroyPathToolFachadas(&tool);
    ASSERT_EQ(pedida, 0);
    EXPECT_EQ(l.Lineas(blanco) - antes.Lineas(blanco), 1 + 2 * tramos);
    EXPECT_EQ(l.Lineas(verde) - antes.Lineas(verde), 2 * (2 + 2 * tramos)) << "a cross is two lines";
}
