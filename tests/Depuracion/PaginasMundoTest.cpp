// The debug pages that show what the demo's world holds beyond its entities: blasts, volume objects,
// the bodies' owners and vehicles' riders, the walls' runs, a cable under a hanging unit, fences and
// zones, the scenario lists and the network page's lines, read back by colour and text.
#include "../Interfaz/MisionVisor.h"
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Caminos/CCamino.h"
#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Geometria/AccesoMovimiento.h"
#include "Juego/Vehiculos/Rutas/CPeticionRuta.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CRefColisionable.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/CTramoBorde.h"
#include "Juego/Mision/EstadoPaginasDebug.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMapaMundo.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Volumenes/CInfoValla.h"
#include "Red/CPartidaRed.h"
#include "Sonido/CLienzoDebug.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <cstdio>
#include <map>
#include <string>

namespace {

// Keeps the lines by colour, with their ends, besides what the text canvas keeps.
class CLienzoColores : public CLienzoTexto {
public:
    struct CTrazo {
        int32_t x0, y0, x1, y1;
        uint32_t color;
    };
    void Linea(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t color) override {
        CLienzoTexto::Linea(x0, y0, x1, y1, color);
        trazos.push_back({x0, y0, x1, y1, color});
    }
    int32_t Lineas(uint32_t color) const {
        int32_t n = 0;
        for (const CTrazo& t : trazos)
            n += t.color == color;
        return n;
    }
    bool HayTexto(const std::string& texto, uint32_t color) const {
        for (const CLinea& l : GetLineas())
            if (l.texto == texto && l.color == color) return true;
        return false;
    }
    bool HayTextoEn(int32_t x, int32_t y, const std::string& texto) const {
        for (const CLinea& l : GetLineas())
            if (l.x == x && l.y == y && l.texto == texto) return true;
        return false;
    }
    std::vector<CTrazo> trazos;
};

class PaginasMundo : public MisionVisor {
protected:
    void SetUp() override {
        GetEstadoPaginasDebug().Reset();
        MisionVisor::SetUp();
        ASSERT_TRUE(Carga());
        mision.Tick(true);
    }
    void TearDown() override {
        MisionVisor::TearDown();
        GetEstadoPaginasDebug().Reset();
    }
    CLienzoColores Dibuja(int32_t pagina) {
        CLienzoColores lienzo;
        CContextoPagina c;
        c.lienzo = &lienzo;
        c.mision = &mision;
        if (pagina < NUM_PAGINAS_VISTA) {
            c.vista = Visor()->GetVista(0);
            c.pagina = pagina;
            c.ancho = c.vista->GetRect().ancho;
            c.alto = c.vista->GetRect().alto;
        } else {
            c.pagina = pagina - PRIMERA_PAGINA_GLOBAL;
            c.ancho = kAncho;
            c.alto = kAlto;
        }
        GetRutinaPagina(pagina)(c);
        return lienzo;
    }
    int32_t Escenario() { return Visor()->GetVista(0)->GetEscenario(); }
    CBicho* Soldado() { return GetMundo()->FindBicho("SOLDADO_1"); }
};

// A blast under way is drawn as its cylinder in orange, whatever scenario it is in.
TEST_F(PaginasMundo, TheBlastsPageDrawsEveryBlastUnderWay) {
    EXPECT_EQ(Dibuja(32).m_numLineas, 0);
    CBicho* s = Soldado();
    ASSERT_NE(GetMundo()->GetRadioGranada(s->GetPosicion(), s->GetSector(), CMundo::EXPLOSION_GRANADA, nullptr),
              nullptr);
    mision.Tick(true);
    ASSERT_GT(GetMundo()->GetEfectos()->GetExplosiones().size(), 0u);
    EXPECT_GT(Dibuja(32).Lineas(ColorDebug(255, 192, 0)), 0);
}

// A volume object is drawn on the page of each list its flags put it in, in that page's colour.
TEST_F(PaginasMundo, TheCategoryPagesDrawTheVolumeObjectsOfTheirFlag) {
    CBicho* s = Soldado();
    CForma forma;
    const CPunto2D puntos[4] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
    ASSERT_EQ(forma.InitPoligono(15.0f, 4, puntos), 0);
    const struct {
        int32_t pagina;
        uint32_t color;
    } paginas[] = {{11, ColorDebug(0, 0, 255)}, {15, ColorDebug(255, 0, 64)}, {17, ColorDebug(255, 125, 0)}};
    for (uint32_t flag = 0; flag < 3; ++flag) {
        CObjetoVolumen objeto;
        objeto.flags = 1u << flag;
        objeto.posicion = {s->GetPosicion()[0] + 40, s->GetPosicion()[1], s->GetPosicion()[2]};
        objeto.sector = s->GetSector();
        objeto.forma = &forma;
        int32_t antes[3];
        for (int32_t i = 0; i < 3; ++i)
            antes[i] = Dibuja(paginas[i].pagina).Lineas(paginas[i].color);
        ASSERT_TRUE(GetMundo()->AddObjetoVolumen(&objeto));
        for (int32_t i = 0; i < 3; ++i)
            EXPECT_EQ(Dibuja(paginas[i].pagina).Lineas(paginas[i].color) - antes[i], uint32_t(i) == flag ? 12 : 0)
                << "flag " << flag << " page " << paginas[i].pagina;
        GetMundo()->RemoveObjetoVolumen(&objeto);
    }
}

// With its contents option the names page writes, under a vehicle, its riders in green and, at every
// body of the world that belongs to an entity, that entity's name in brackets.
TEST_F(PaginasMundo, TheNamesPageShowsRidersAndTheOwnersOfTheBodies) {
    CBicho* s = Soldado();
    auto* dummy = new CDummy;
    SetDummyBicho(s, dummy);
    dummy->bicho = s;
    dummy->activo = 1;
    dummy->sector = s->GetSector();
    for (int k = 0; k < 3; ++k)
        dummy->pos[k] = s->GetPosicion()[k] + (k == 0 ? 20.0f : 0.0f);
    ASSERT_EQ(GetMundo()->RegistraDummy(dummy), 0);
    ASSERT_EQ(GetMundo()->AddDummyMundo(dummy), 0);
    mision.Tick(true);
    const std::string nombre = std::string("(") + s->GetNombre() + ")";
    GetEstadoPaginasDebug().OpcionesVista(22) = 1;
    EXPECT_FALSE(Dibuja(22).HayTexto(nombre, ColorDebug(128, 0, 64))) << "only with the contents option";
    GetEstadoPaginasDebug().OpcionesVista(22) = 0x10;
    EXPECT_TRUE(Dibuja(22).HayTexto(nombre, ColorDebug(128, 0, 64)));
    // The demo's car with the soldier at its wheel: mode 4 (the other kinds) labels the car.
    CBicho* coche = nullptr;
    ParaCada(GetMundo()->GetBichos().GetElementos(), [&](CBicho* b) {
        if (b && b->GetOcupacionVehiculo() && !coche) coche = b;
    });
    ASSERT_NE(coche, nullptr);
    ASSERT_NE(coche->GetOcupacionVehiculo()->Monta(s, 0), nullptr);
    GetEstadoPaginasDebug().OpcionesVista(22) = 0x10 | 0x8;
    EXPECT_TRUE(Dibuja(22).HayTexto(s->GetNombre(), ColorDebug(0, 255, 0)));
}

// The walls page counts every border of both sector arrays and, of the borders that keep runs, the runs;
// its four lines say so.
TEST_F(PaginasMundo, TheWallsPageCountsTheBordersAndTheirRuns) {
    const CEscenario* e = GetMundo()->GetEscenario(Escenario());
    int32_t bordes = 0, listas = 0, usados = 0;
    for (uint32_t i = 0; i < e->GetNumSectores(); ++i) {
        const CSector* s = e->GetSectorPorNumero(i);
        for (int32_t k = 0; k < s->numBordes; ++k) {
            ++bordes;
            if (const CListaTramos* l = s->GetBorde(k)->tramos) {
                ++listas;
                usados += l->num;
            }
        }
    }
    ASSERT_GT(listas, 0) << "the demo's obstacles split some sectors";
    const CLienzoColores l = Dibuja(36);
    EXPECT_EQ(l.GetFila(10), "Paredes " + std::to_string(bordes));
    EXPECT_EQ(l.GetFila(30), "CD " + std::to_string(listas));
    EXPECT_EQ(l.GetFila(50), "Reservados " + std::to_string(usados) + " Size " +
                                 std::to_string(usados * int32_t(sizeof(CTramoBorde))));
    EXPECT_EQ(l.GetFila(70), "Usados " + std::to_string(usados));
    EXPECT_EQ(l.Lineas(ColorDebug(255, 255, 255)), usados);
}

// The field's wire, stretched between its two poles: with nobody on it the white wire runs straight;
// a unit hanging in its middle bends it down to his hands in three pieces.
TEST_F(PaginasMundo, TheCablePageBendsTheWireUnderAHangingUnit) {
    CCable* cable = nullptr;
    for (CCable* k : GetCables())
        if (k && std::string(k->GetNombre()) == "CABLE_CAMPO") cable = k;
    ASSERT_NE(cable, nullptr);
    const uint32_t blanco = ColorDebug(255, 255, 255);
    EXPECT_EQ(Dibuja(40).Lineas(blanco), 1);
    CBicho* s = Soldado();
    const float medio[3] = {550.0f, 30.0f, 0.0f};
    ASSERT_TRUE(s->Teletransporta(medio, s->GetAngulo(), s->GetEscenario(),
                                  GetMundo()->GetSectorBajo(s->GetEscenario(), medio), 1));
    cable->AddColgado(s);
    const CLienzoColores l = Dibuja(40);
    cable->RemoveColgado(s);
    ASSERT_EQ(l.Lineas(blanco), 3);
    // The middle piece hangs at the hands, below the straight wire.
    int32_t recto = 0, mano = 0;
    for (const CLienzoColores::CTrazo& t : l.trazos)
        if (t.color == ColorDebug(192, 128, 128)) recto = t.y0;
    int32_t blancos = 0;
    for (const CLienzoColores::CTrazo& t : l.trazos)
        if (t.color == blanco && ++blancos == 2) mano = t.y0;
    EXPECT_GT(mano, recto);
}

// The fence page draws each fence as four green lines, hidden by option 2; option 1 adds the closing
// segments in yellow.
TEST_F(PaginasMundo, TheFencePageDrawsTheFencesUnlessHidden) {
    int32_t vallas = 0;
    for (const auto& v : GetMapaMundo().vallas)
        vallas += v && v->escenario == Escenario();
    ASSERT_GT(vallas, 0);
    const uint32_t verde = ColorDebug(0, 255, 0);
    EXPECT_EQ(Dibuja(47).Lineas(verde), 4 * vallas);
    GetEstadoPaginasDebug().OpcionesVista(47) = 2;
    EXPECT_EQ(Dibuja(47).m_numLineas, 0);
}

// The zones page fills the sectors of the zones it shows, in the zone's colour.
TEST_F(PaginasMundo, TheZonesPageFillsTheSectorsOfItsZones) {
    GetEstadoPaginasDebug().OpcionesVista(6) = 2; // the scenario's own zones
    const CLienzoColores l = Dibuja(6);
    ASSERT_FALSE(l.m_rellenos.empty());
    for (const CLienzoTexto::CRelleno& r : l.m_rellenos)
        EXPECT_EQ(r.modo, 3);
    EXPECT_EQ(l.m_rellenos.front().color, ColorDebug(255, 0, 0));
}

// A strategic position that fires into a zone: the positions page's option 2 raises the zone's name over
// it, and the zones page circles it in that zone's colour while the zone is in its window.
TEST_F(PaginasMundo, APositionsTargetZoneShowsOnThePositionsAndZonesPages) {
    ASSERT_FALSE(GetPosicionesEstrategicas().empty());
    CPosicionEstrategica* p = GetPosicionesEstrategicas()[0];
    ASSERT_EQ(p->escenario, Escenario());
    const CZonaSectores* zona = GetMundo()->GetEscenario(Escenario())->GetZonaPorIndice(0);
    ASSERT_NE(zona, nullptr);
    GetEstadoPaginasDebug().OpcionesVista(6) = 2;
    const uint32_t rojo = ColorDebug(255, 0, 0);
    const int32_t antes = Dibuja(6).Lineas(rojo);
    std::snprintf(p->nombreZona, sizeof(p->nombreZona), "%s", zona->nombre);
    p->escenarioZona = Escenario();
    EXPECT_EQ(Dibuja(6).Lineas(rojo) - antes, 20 + 1) << "its circle and its heading";
    GetEstadoPaginasDebug().OpcionesVista(41) = 2;
    EXPECT_TRUE(Dibuja(41).HayTexto(zona->nombre, ColorDebug(250, 250, 250)));
    GetEstadoPaginasDebug().OpcionesVista(41) = 0;
    EXPECT_FALSE(Dibuja(41).HayTexto(zona->nombre, ColorDebug(250, 250, 250)));
    p->nombreZona[0] = 0;
    p->escenarioZona = -1;
}

// The view and camera page lists the fixed cameras of the scenario the view draws, turn and tilt each.
TEST_F(PaginasMundo, TheCameraPageListsTheScenariosFixedCameras) {
    const CEscenarioGrafico* g = Visor()->GetVista(0)->GetEscenarioGrafico();
    ASSERT_NE(g, nullptr);
    ASSERT_GT(g->GetNumCamaras(), 0u);
    const std::string fila = Dibuja(38).GetFila(175);
    EXPECT_EQ(fila.rfind("Angulo Camaras", 0), 0u) << fila;
    EXPECT_EQ(std::count(fila.begin(), fila.end(), '('), int(g->GetNumCamaras()));
}

// Over a sector that obstacles split, the cursor page names the units the sector asks passers-by to walk
// round, and reads the background's two depth layers under the cursor.
TEST_F(PaginasMundo, TheCursorPageNamesTheSectorsObstaclesAndTheDepthsUnderIt) {
    const CEscenario* e = GetMundo()->GetEscenario(Escenario());
    const CSector* conObstaculo = nullptr;
    std::string nombres;
    for (uint32_t i = 0; i < e->GetNumSectores() && !conObstaculo; ++i) {
        const CSector* s = e->GetSectorPorNumero(i);
        for (uint32_t k = 0; s->obstaculos && k < s->obstaculos->GetNum(); ++k)
            if (const CRefColisionable* r = (*s->obstaculos)[k]; r && r->bicho) {
                conObstaculo = s;
                (nombres += r->bicho->GetNombre()) += ' ';
            }
    }
    ASSERT_NE(conObstaculo, nullptr);
    // The mouse rests over the sector's centre for a frame.
    const float centro[3] = {conObstaculo->cx, conObstaculo->cy, conObstaculo->cz};
    int32_t p[2];
    ASSERT_TRUE(Pantalla(centro, p));
    entrada.dentro = true;
    entrada.x = p[0];
    entrada.y = p[1];
    mision.Tick(true);
    Fotograma();
    CSeleccionMundo sel;
    Visor()->GetSeleccion(&sel, nullptr);
    ASSERT_EQ(sel.sector, conObstaculo);
    const CLienzoColores l = Dibuja(59);
    EXPECT_EQ(l.GetFila(117), "BichosEsquiv:  " + nombres) << "the label and the names are two pieces";
    IVistaMosaico* mosaico = Vista()->GetRenderer()->GetMosaico();
    ASSERT_NE(mosaico, nullptr);
    uint16_t capa[2] = {};
    mosaico->GetAlturasFila(int32_t(sel.mapa[0]), int32_t(sel.mapa[1]),
                            mosaico->GetEscalaImagen() > 0 ? mosaico->GetEscalaImagen() : 1.0f, 1, &capa[0], &capa[1]);
    EXPECT_EQ(l.GetFila(197), "Z        (" + std::to_string(capa[0]) + ")");
    EXPECT_EQ(l.GetFila(213), "Z Alias  (" + std::to_string(capa[1]) + ")");
    EXPECT_GT(int(capa[0]) + int(capa[1]), 0) << "the demo's picture has depth under the house";
    // The description's own depth planes, the view at its first quarter turn.
    const auto* g = dynamic_cast<const CGraficosEscenarioMotor*>(
        GetMundo()->GetDescEscenarios()->GetDescripcion(Escenario())->GetGraficos());
    ASSERT_NE(g, nullptr);
    const int32_t zSector = int32_t(g->GetProfundidad().GetProfundidad(sel.mundo, 0));
    EXPECT_EQ(l.GetFila(229), "Z Sector (" + std::to_string(zSector) + ")");
    EXPECT_NE(zSector, 0);
}

// The trolley's driver runs his first route, two edges of the rail: the paths page lays its first edge on
// the floor in white, a segment every 16 units of its chord.
TEST_F(PaginasMundo, ThePathsPageDrawsTheRoadRoutesOfTheLiveRequests) {
    const CPeticionRuta* activa = nullptr;
    for (const CPeticionRuta* p : GetPeticionesRuta())
        if (p && p->IsActiva() && p->GetRuta().aristas.size() >= 2) activa = p;
    ASSERT_NE(activa, nullptr);
    const CAristaCarretera* a = activa->GetRuta().aristas[0];
    ASSERT_EQ(a->nodo0->escenario, Escenario());
    const int32_t n =
        int32_t(std::hypot(a->nodo1->posicion[0] - a->nodo0->posicion[0], a->nodo1->posicion[1] - a->nodo0->posicion[1]) /
                16.0f);
    EXPECT_EQ(Dibuja(25).Lineas(ColorDebug(255, 255, 255)), n + 1);
}

// A player's search that cannot reach the cellar from the field is kept among the failures, and the search page
// names its movement kind.
TEST_F(PaginasMundo, TheSearchPageNamesTheMovementKindOfAFailedSearch) {
    ClearCacheBusquedas();
    CBicho* s = Soldado();
    CEscenario* sotano = GetMundo()->GetEscenario(1);
    ASSERT_NE(sotano, nullptr);
    CSector* destino = sotano->GetSectorPorIndice(0);
    const float fin[3] = {destino->cx, destino->cy, destino->cz};
    CCamino camino;
    EXPECT_EQ(CBuscadorCaminos::FindCamino(s, s->GetSector(), s->GetPosicion(), destino, fin, &camino, 0, 0,
                                           nullptr, 1, 0, -1.0f),
              1);
    ASSERT_GT(CBuscadorCaminos::GetNumBusquedasFallidas(), 0);
    const std::string fila = Dibuja(55).GetFila(60);
    const std::string mov = std::string("Mov --> ") + GetTipoMovimiento(0)->nombre + " Flags";
    EXPECT_NE(fila.find(mov), std::string::npos) << fila;
}

// A tank-like vehicle's footprint: the turret's line from its pivot along the turret, and the heading's
// from its place, each ending on the outline.
TEST_F(PaginasMundo, AnOrientedFootprintEndsItsTurretAndHeadingLinesOnItsOutline) {
    const float contorno[8] = {-20, -10, 20, -10, 20, 10, -20, 10};
    const float origen[2] = {0, 0}, este[2] = {1, 0}, norte[2] = {0, 1};
    float t = 0;
    ASSERT_TRUE(IntersectaRayoContorno(contorno, 4, origen, este, 1000.0f, &t));
    EXPECT_FLOAT_EQ(t, 20.0f);
    ASSERT_TRUE(IntersectaRayoContorno(contorno, 4, origen, norte, 1000.0f, &t));
    EXPECT_FLOAT_EQ(t, 10.0f);
    const float fuera[2] = {100, 100};
    EXPECT_FALSE(IntersectaRayoContorno(contorno, 4, fuera, este, 1000.0f, &t));
    // Drawn over the view: the footprint's 12 edges, a yellow turret line and a white heading line.
    CForma forma;
    const CPunto2D puntos[4] = {{-20, -10}, {20, -10}, {20, 10}, {-20, 10}};
    ASSERT_EQ(forma.InitPoligono(15.0f, 4, puntos), 0);
    CLienzoColores l;
    CContextoPagina c;
    c.lienzo = &l;
    c.mision = &mision;
    c.vista = Visor()->GetVista(0);
    c.pagina = 10;
    const float pivote[2] = {-5, 0};
    DrawFormaOrientada(c, Soldado()->GetPosicion(), 0, &forma, ColorDebug(0, 255, 0), pivote, 1u << 30);
    EXPECT_EQ(l.Lineas(ColorDebug(0, 255, 0)), 12);
    EXPECT_EQ(l.Lineas(ColorDebug(255, 255, 0)), 1);
    EXPECT_EQ(l.Lineas(ColorDebug(255, 255, 255)), 1);
}

// The unit named TURVANO looks for what interests it: the volumes page's option 3 draws the two edges
// of its cone.
TEST_F(PaginasMundo, TheVolumesPageDrawsTurvanosInterestCone) {
    const uint32_t cono = ColorDebug(0, 128, 255);
    GetEstadoPaginasDebug().OpcionesVista(8) = 4;
    EXPECT_EQ(Dibuja(8).Lineas(cono), 0) << "the demo has no unit of that name";
    mision.Free();
    std::ifstream f(std::filesystem::path(carpeta) / "DATA/MISIONES/DEMO/DEMO.MIS");
    std::string texto((std::istreambuf_iterator<char>(f)), {});
    const size_t k = texto.find(".TOKEN COCODRILO_1 ");
    ASSERT_NE(k, std::string::npos);
    texto.replace(k, 19, ".TOKEN TURVANO ");
    Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", texto);
    ASSERT_TRUE(Carga(7));
    mision.Tick(true);
    ASSERT_NE(GetMundo()->FindBicho("TURVANO"), nullptr);
    GetEstadoPaginasDebug().OpcionesVista(8) = 0;
    EXPECT_EQ(Dibuja(8).Lineas(cono), 0);
    GetEstadoPaginasDebug().OpcionesVista(8) = 4;
    EXPECT_EQ(Dibuja(8).Lineas(cono), 2);
}

// The scenarios page lists the one the view draws, and every scenario in memory with its countdown; the
// interesting-units page lists the scenarios the manager simulates this tick.
TEST_F(PaginasMundo, TheScenarioPagesListWhatIsDrawnLoadedAndSimulated) {
    Fotograma();
    const CGestorDescEscenarios* d = GetMundo()->GetDescEscenarios();
    const CDescripcionEscenario* vista = d->GetDescripcion(Escenario());
    ASSERT_NE(vista, nullptr);
    const uint32_t rojo = ColorDebug(255, 0, 0);
    const CLienzoColores l = Dibuja(73);
    EXPECT_TRUE(l.HayTextoEn(15, 40, "Pintandose:"));
    EXPECT_TRUE(l.HayTextoEn(15, 60, vista->GetNombre()));
    EXPECT_TRUE(l.HayTextoEn(200, 20, "Cargados en memoria:"));
    bool cargado = false;
    for (const CLienzoTexto::CLinea& t : l.GetLineas())
        cargado |= t.x == 200 && t.texto == std::string(vista->GetNombre()) + " " +
                                               std::to_string(vista->m_cuentaDescarga);
    EXPECT_EQ(cargado, vista->m_bGraficosCargados);
    const CLienzoColores i = Dibuja(74);
    EXPECT_TRUE(i.HayTexto("Bichos Interesantes:", rojo));
    EXPECT_TRUE(i.HayTexto("Ejecutandose:", rojo));
    EXPECT_TRUE(i.HayTexto(GetMundo()->GetNombreEscenario(Escenario()), rojo));
}

// The network page writes the turn cushion with its first option and sets the simplified history from
// its second on every draw.
TEST_F(PaginasMundo, TheNetworkPageShowsTheCushionAndSwitchesTheSimplifiedHistory) {
    EXPECT_TRUE(Dibuja(64).GetLineas().empty()) << "no turn has run";
    GetEstadoPaginasDebug().OpcionesGlobal(6) = 3;
    const CLienzoColores l = Dibuja(64);
    EXPECT_EQ(l.GetFila(0), "TicksColchon: " + std::to_string(GetPartidaRed().GetColchon()));
    EXPECT_TRUE(GetPartidaRed().IsHistorialSimplificado());
    GetEstadoPaginasDebug().OpcionesGlobal(6) = 0;
    Dibuja(64);
    EXPECT_FALSE(GetPartidaRed().IsHistorialSimplificado());
}

} // namespace
