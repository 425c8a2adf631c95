// The debug pages that show what the demo's world holds beyond its entities: blasts, volume objects,
// the bodies' owners and vehicles' riders, the walls' runs, a cable under a hanging unit, fences and
// zones, the scenario lists and the network page's lines, read back by colour and text.
#include "PaginasMundo.h"
#include "Depuracion/Paginas/DibujoPaginas.h"
#include "Depuracion/Paginas/PaginasDebug.h"
#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Caminos/CCamino.h"
#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Juego/Caminos/CPathTool.h"
#include "Juego/Caminos/CRuta.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/GestorRuidos.h"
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
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Interfaz/Visor/CGraficosEscenarioMotor.h"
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

// A blast under way is drawn as its cylinder in orange, whatever scenario it is in.
TEST_F(PaginasMundo, TheBlastsPageDrawsEveryBlastUnderWay) {
    EXPECT_EQ(Dibuja(32).m_numLineas, 0);
    CBicho* s = Soldado();
    ASSERT_NE(GetMundo()->GetRadioGranada(s->GetPosicion(), s->GetSector(), CMundo::EXPLOSION_GRANADA, nullptr),
              nullptr);
    mision.Tick(true);
    ASSERT_GT(GetMundo()->GetEfectos()->GetExplosiones().size(), 0u);
    const CLienzoColores l = Dibuja(32);
    EXPECT_GT(l.Lineas(ColorDebug(255, 192, 0)), 0) << "its heading";
    ASSERT_GT(l.Curvas(ColorDebug(255, 192, 0)), 0);
    EXPECT_GT(l.m_cilindros[0].rx, 0);
    EXPECT_GT(l.m_cilindros[0].alto, 0);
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

// A 3D scene's view steps through its description's camera list, which the page lists; the line about
// the subjective camera shows only for a scene that forbids it; a picture's centre over no ground is not
// worked out.
TEST_F(PaginasMundo, TheCameraPageListsA3DScenesCamerasAndSaysWhatIsNotKnown) {
    CVentanaMundo* v = Visor()->GetVista(0);
    v->GetCamara().SetLimitesActivos(false);
    v->GetCamara().SetPosicion(-100000.0f, -100000.0f, 1.0f);
    const std::string centro = Dibuja(38).GetFila(190);
    EXPECT_EQ(centro.rfind("Centro Giro:", 0), 0u) << centro;
    EXPECT_NE(centro.find(" No Calculado."), std::string::npos) << centro;
    const uint32_t azulado = ColorDebug(65, 120, 168);
    EXPECT_FALSE(Dibuja(38).HayTexto("No mirar en subjetiva", azulado)) << "a picture scenario";
    const auto lee = [&](const char* fichero) {
        std::ifstream f(std::filesystem::path(carpeta) / "DATA/MISIONES/DEMO" / fichero);
        return std::string((std::istreambuf_iterator<char>(f)), {});
    };
    std::string mision3d = lee("PATIO3D.MIS");
    const size_t b = mision3d.find(".BAS \"PATIO3DBASE.MIS\"");
    ASSERT_NE(b, std::string::npos);
    mision3d.replace(b, 22, ".BAS \"PRUEBABASE.MIS\"");
    Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", mision3d);
    std::string base = lee("PATIO3DBASE.MIS");
    // The shipped scene's own camera list and subjective switch give way to each case's.
    for (const std::string quita : {".CAMARAS ( 45 135 225 315 ) .INCLINACION 40", ".NO_MIRAR_CON_CAMARA_SUBJETIVA 1"})
        if (const size_t q = base.find(quita); q != std::string::npos) base.erase(q, quita.size());
    const size_t k = base.find(".ZOOM_BASE");
    ASSERT_NE(k, std::string::npos);
    for (const bool prohibida : {false, true}) {
        std::string texto = base;
        texto.insert(k, std::string(".CAMARAS ( 0 90 ) .INCLINACION 30 ") +
                            (prohibida ? ".NO_MIRAR_CON_CAMARA_SUBJETIVA 1 " : ""));
        Escribe("DATA/MISIONES/DEMO/PRUEBABASE.MIS", texto);
        mision.Free();
        ASSERT_TRUE(Carga(7));
        mision.Tick(true);
        Fotograma();
        v = Visor()->GetVista(0);
        ASSERT_TRUE(v->Is3D());
        const CLienzoColores l = Dibuja(38);
        const std::string fila = l.GetFila(175);
        EXPECT_NE(fila.find("Angulo Camaras"), std::string::npos) << fila;
        EXPECT_NE(fila.find("( 0.00 30.00) (90.00 30.00)"), std::string::npos) << fila;
        EXPECT_EQ(l.HayTexto("No mirar en subjetiva", azulado), prohibida);
        const std::string objetivo = l.GetFila(190);
        EXPECT_EQ(objetivo.rfind("Objetivo Camara:", 0), 0u) << objetivo;
        EXPECT_EQ(objetivo.find("No Calculado"), std::string::npos) << objetivo;
    }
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
    const float* p = Soldado()->GetPosicion();
    DrawFormaOrientada(c, p, 0, &forma, ColorDebug(0, 255, 0), pivote, 1u << 30);
    EXPECT_EQ(l.Lineas(ColorDebug(0, 255, 0)), 12);
    ASSERT_EQ(l.Lineas(ColorDebug(255, 255, 0)), 1);
    ASSERT_EQ(l.Lineas(ColorDebug(255, 255, 255)), 1);
    // The turret, turned a quarter, from its pivot at the top to the long side; the heading to the front.
    const float ejes[4][3] = {{p[0] - 5, p[1], p[2] + 15}, {p[0] - 5, p[1] + 10, p[2] + 15}, {p[0], p[1], p[2]},
                              {p[0] + 20, p[1], p[2]}};
    int32_t s[4][2];
    for (int32_t i = 0; i < 4; ++i)
        ASSERT_TRUE(Proyecta(ejes[i], s[i]));
    for (const CLienzoColores::CTrazo& t : l.trazos) {
        const int32_t k = t.color == ColorDebug(255, 255, 0) ? 0 : t.color == ColorDebug(255, 255, 255) ? 2 : -1;
        if (k < 0) continue;
        EXPECT_NEAR(t.x0, s[k][0], 1);
        EXPECT_NEAR(t.y0, s[k][1], 1);
        EXPECT_NEAR(t.x1, s[k + 1][0], 1);
        EXPECT_NEAR(t.y1, s[k + 1][1], 1);
    }
}

// A guard given a trace subtype has the top of his footprint outlined in the subtype's colour on the
// entities page; without one his footprint is his trace type's colour alone.
TEST_F(PaginasMundo, TheEntitiesPageOutlinesTheFootprintsTopInItsSubtypesColour) {
    CBicho* cabo = GetMundo()->FindBicho("CENTINELA");
    ASSERT_NE(cabo, nullptr);
    EXPECT_EQ(cabo->m_subtipoTraza, 1) << "the demo's data gives him SUBTIPO_0";
    ASSERT_EQ(cabo->GetEscenario(), Escenario());
    ASSERT_NE(cabo->GetVolumenColision(), nullptr);
    const uint32_t rojo = ColorDebug(255, 0, 0);
    const auto cuenta = [&](uint32_t color) {
        const CLienzoColores l = Dibuja(10);
        return l.Lineas(color) + l.Curvas(color);
    };
    const int32_t con = cuenta(rojo);
    cabo->m_subtipoTraza = 0;
    const int32_t sin = cuenta(rojo);
    EXPECT_GT(con - sin, 0) << "the top outline in red";
    cabo->m_subtipoTraza = 6;
    EXPECT_EQ(cuenta(rojo), sin) << "SUBTIPO_5 is cyan";
    EXPECT_GT(cuenta(ColorDebug(0, 255, 255)), 0);
    cabo->m_subtipoTraza = 1;
}

// The cellar is drawn with the field ("ADICIONALES"): on the field's volumes page its selectable crate
// and ladder are outlined in yellow, whatever the occlusion option would colour them.
TEST_F(PaginasMundo, TheVolumesPageOutlinesTheScenariosDrawnWithTheViewsInYellow) {
    const int32_t sotano = GetMundo()->GetNumEscenario("INTERIOR");
    ASSERT_GE(sotano, 0);
    const CDescripcionEscenario* d = GetMundo()->GetDescEscenarios()->GetDescripcion(Escenario());
    ASSERT_TRUE(d && d->IsEscenarioAdicional(sotano));
    CBicho* caja = GetMundo()->FindBicho("CAJA_SOTANO");
    ASSERT_TRUE(caja && caja->GetEscenario() == sotano && caja->GetZonaSeleccion());
    const uint32_t amarillo = ColorDebug(255, 255, 0);
    const int32_t lineas = Dibuja(8).Lineas(amarillo);
    EXPECT_GT(lineas, 0);
    GetEstadoPaginasDebug().OpcionesVista(8) = 1;
    EXPECT_EQ(Dibuja(8).Lineas(amarillo), lineas);
    GetEstadoPaginasDebug().OpcionesVista(8) = 0;
    // The riverbed is not drawn with the field: its items stay off the page.
    const int32_t fondo = GetMundo()->GetNumEscenario("FONDORIO");
    ASSERT_GE(fondo, 0);
    EXPECT_FALSE(d->IsEscenarioAdicional(fondo));
}

// The field's description draws the cellar with it: the scenario and camera page draws the region's
// separating line in magenta, with the region's selection outline for the view's camera.
TEST_F(PaginasMundo, TheCameraPageDrawsTheRegionsOfTheScenariosDrawnWithTheView) {
    const CDescripcionEscenario* d = GetMundo()->GetDescEscenarios()->GetDescripcion(Escenario());
    ASSERT_EQ(d->GetAdicionales().size(), 1u);
    const CRegionVisible* r = d->GetAdicionales()[0].region.get();
    ASSERT_TRUE(r && r->bRecta);
    ASSERT_EQ(Visor()->GetVista(0)->GetIndiceCamara(), 0);
    ASSERT_NE(r->seleccion[0], nullptr);
    const uint32_t magenta = ColorDebug(255, 0, 255);
    // Besides the camera's own magenta cross of two lines at the view's centre.
    EXPECT_EQ(Dibuja(38).Lineas(magenta), 2 + 1 + r->seleccion[0]->GetNum());
    GetEstadoPaginasDebug().OpcionesVista(38) = 1;
    EXPECT_EQ(Dibuja(38).Lineas(magenta), 0) << "the first option writes the names only";
    GetEstadoPaginasDebug().OpcionesVista(38) = 0;
}

// The unit named TURVANO looks for what interests it: the volumes page's option 3 draws the two edges
// of its cone.
TEST_F(PaginasMundo, TheVolumesPageDrawsTurvanosInterestCone) {
    const uint32_t cono = ColorDebug(0, 128, 255);
    GetEstadoPaginasDebug().OpcionesVista(8) = 4;
    EXPECT_EQ(Dibuja(8).Lineas(cono), 0) << "the first mission has no unit of that name (the village has)";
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

// The collision page circles every colliding body by the radius its footprint reports, a polygon's too:
// 20 segments each, in blue.
TEST_F(PaginasMundo, TheCollisionPageCirclesPolygonFootprintsByTheirRadius) {
    CBicho* choca = nullptr;
    ParaCada(GetMundo()->GetLista(CMundo::CAT_CHOC).GetElementos(), [&](CBicho* b) {
        if (!choca && b && b->GetEscenario() == Escenario() && b->GetVolumenColision()) choca = b;
    });
    ASSERT_NE(choca, nullptr);
    const uint32_t azul = ColorDebug(0, 128, 255);
    const int32_t antes = Dibuja(54).Lineas(azul);
    CForma* forma = choca->GetVolumenColision();
    const float alto = forma->altura, radio = forma->GetRadio();
    const CPunto2D puntos[4] = {{-12, -12}, {12, -12}, {12, 12}, {-12, 12}};
    ASSERT_EQ(forma->InitPoligono(alto, 4, puntos), 0);
    EXPECT_EQ(Dibuja(54).Lineas(azul), antes + (radio > 0 ? 0 : 20));
    forma->Init(CForma::TIPO_PUNTO, alto);
    EXPECT_EQ(Dibuja(54).Lineas(azul), antes - (radio > 0 ? 20 : 0)) << "a point reports no radius";
    if (radio > 0) forma->InitCilindro(alto, radio);
}

// Every live noise, an echo too, is its hearing cylinder 20 units high in mode 1 and a 5-pixel one at its
// point in mode 3, under its code's four characters.
TEST_F(PaginasMundo, TheNoisesPageDrawsEveryNoiseAsItsTwoCylindersAndItsCode) {
    IGestorRuidos* ruidos = GetMundo()->GetGestorRuidos();
    ASSERT_NE(ruidos, nullptr);
    const size_t antes = Dibuja(23).m_cilindros.size();
    CBicho* s = Soldado();
    CRuido* ruido = ruidos->CreateRuidoTipo(1, 100.0f, s->GetPosicion(), s->GetSector(), s);
    ASSERT_NE(ruido, nullptr);
    ruido->codigo = uint32_t('P') << 24 | uint32_t('A') << 16 | uint32_t('S') << 8 | uint32_t('O');
    const float lejos[3] = {s->GetPosicion()[0] + 50, s->GetPosicion()[1], s->GetPosicion()[2]};
    ruidos->AddEco(*ruido, lejos, s->GetSector());
    ruidos->CreateRuidoTipo(2, 50.0f, s->GetPosicion(), s->GetSector(), s);
    ruidos->Update();
    const CLienzoColores l = Dibuja(23);
    ASSERT_EQ(l.m_cilindros.size(), antes + 6) << "the noise, its echo and a noise without a code";
    EXPECT_EQ(l.m_numElipses, 0);
    const uint32_t rosa = ColorDebug(255, 192, 192);
    for (size_t i = antes; i < l.m_cilindros.size(); i += 2) {
        const CLienzoTexto::CCilindro &oido = l.m_cilindros[i], &punto = l.m_cilindros[i + 1];
        EXPECT_EQ(oido.modo, 1);
        EXPECT_EQ(punto.modo, 3);
        EXPECT_EQ(punto.rx, 5);
        EXPECT_EQ(punto.ry, 5);
        EXPECT_GT(oido.alto, 0);
        EXPECT_EQ(punto.alto, oido.alto);
        EXPECT_EQ(oido.color, rosa);
        EXPECT_EQ(punto.x, oido.x);
    }
    const float zoom = Visor()->GetVista(0)->GetZoom();
    int32_t radios = 0;
    for (size_t i = antes; i < l.m_cilindros.size(); ++i)
        radios += l.m_cilindros[i].rx == int32_t(std::lround(100.0f * zoom));
    EXPECT_EQ(radios, 1);
    int32_t codigos = 0, sinCodigo = 0;
    for (const CLienzoTexto::CLinea& t : l.GetLineas()) {
        codigos += t.texto == "FLI = PASO" && t.color == rosa;
        sinCodigo += t.texto == "FLI = " && t.color == rosa;
    }
    EXPECT_EQ(codigos, 2);
    EXPECT_GE(sinCodigo, 1) << "a noise raised by kind has no code: only the label";
}

// An armed bomb keeps its scenario simulated: the interesting-units page lists it with its scenario until
// it is disarmed.
TEST_F(PaginasMundo, AnArmedBombIsAnInterestingUnitUntilDisarmed) {
    CBicho* bomba = GetMundo()->FindBicho("BOMBA_1");
    ASSERT_NE(bomba, nullptr);
    const std::string fila = std::string("BOMBA_1->") + GetMundo()->GetNombreEscenario(bomba->GetEscenario());
    const uint32_t rojo = ColorDebug(255, 0, 0);
    EXPECT_FALSE(Dibuja(74).HayTextoEn(5, 40, fila));
    bomba->RecibeMensajeComportamiento(190, nullptr); // set off from afar: armed, whoever holds it
    EXPECT_TRUE(Dibuja(74).HayTexto(fila, rojo));
    EXPECT_TRUE(Dibuja(74).HayTextoEn(5, 40, fila));
    bomba->RecibeMensajeComportamiento(124, Soldado());
    EXPECT_FALSE(Dibuja(74).HayTexto(fila, rojo));
}

// A free strategic position is a 20-point circle and its heading in green; its name's dashed riser runs
// along the plane's y axis, down the screen, with the name at its end.
TEST_F(PaginasMundo, APositionsCircleHasTwentyPointsAndItsNameHangsDownThePlane) {
    ASSERT_FALSE(GetPosicionesEstrategicas().empty());
    CPosicionEstrategica* p = GetPosicionesEstrategicas()[0];
    ASSERT_EQ(p->escenario, Escenario());
    p->ocupante = nullptr;
    p->reservadaPor = nullptr;
    p->tieneNombre = 1;
    const uint32_t verde = ColorDebug(0, 250, 100), blanco = ColorDebug(250, 250, 250);
    int32_t libres = 0;
    for (const CPosicionEstrategica* q : GetPosicionesEstrategicas())
        libres += q && q->escenario == Escenario() && !q->ocupante && !q->reservadaPor;
    GetEstadoPaginasDebug().OpcionesVista(41) = 1;
    const CLienzoColores l = Dibuja(41);
    EXPECT_EQ(l.Lineas(verde), libres * (20 + 1));
    CContextoPagina c;
    c.vista = Visor()->GetVista(0);
    int32_t s[2];
    ASSERT_TRUE(c.ProyectaEntero(p->pos, s));
    const int32_t largo = int32_t(40.0f * Visor()->GetVista(0)->GetZoom());
    ASSERT_GT(largo, 0);
    int32_t dashes = 0;
    for (const CLienzoColores::CTrazo& t : l.trazos)
        if (t.color == blanco && t.x0 == s[0] && t.y0 >= s[1] && t.y0 <= s[1] + largo) ++dashes;
    EXPECT_EQ(dashes, 8) << "a dash every 5 units of 40";
    EXPECT_TRUE(l.HayTextoEn(s[0], s[1] + largo, p->nombre));
    GetEstadoPaginasDebug().OpcionesVista(41) = 0;
}

// The scenario's pivot and the view's rotation centre are each a 20-pixel cross with a blue riser.
TEST_F(PaginasMundo, TheCameraPageCrossesThePivotAndTheCentreWithRisers) {
    mision.Free();
    const std::filesystem::path base = std::filesystem::path(carpeta) / "DATA/MISIONES/DEMO/DEMOBASE.MIS";
    std::ifstream f(base);
    std::string texto((std::istreambuf_iterator<char>(f)), {});
    f.close();
    const size_t k = texto.find(".XYZDEFECTO ( 400 250 0 )");
    ASSERT_NE(k, std::string::npos);
    texto.insert(k, ".POSGIRO ( 400 250 0 ) ");
    Escribe("DATA/MISIONES/DEMO/DEMOBASE.MIS", texto);
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    const CDescripcionEscenario* d = GetMundo()->GetDescEscenarios()->GetDescripcion(Escenario());
    ASSERT_NE(d, nullptr);
    ASSERT_NE(d->GetPosGiro(), nullptr);
    const CLienzoColores l = Dibuja(38);
    EXPECT_EQ(l.Lineas(ColorDebug(0, 0, 255)), 2);
    int32_t cruces = 0;
    for (const CLienzoColores::CTrazo& t : l.trazos)
        if (t.color == ColorDebug(0, 255, 0) || t.color == ColorDebug(255, 0, 0))
            cruces += std::abs(t.x1 - t.x0) == 20 && std::abs(t.y1 - t.y0) == 20;
    EXPECT_EQ(cruces, 4);
}

// The soldier's walk: the paths page starts it on the floor under its stored start, and a point whose
// sector lies in another scenario is neither drawn nor joined to the next.
TEST_F(PaginasMundo, ThePathsPageStartsOnTheFloorAndDrawsEachPointByItsScenario) {
    CBicho* s = Soldado();
    ASSERT_EQ(Ordena(s, 250.0f, 50.0f), 0);
    for (int i = 0; i < 3; ++i)
        mision.Tick(true);
    CRuta* ruta = nullptr;
    for (int32_t i = 0; i < GetNumPathTools() && !ruta; ++i)
        if (CPathTool* h = GetPathTool(i); h && h->GetBicho() == s && h->GetRuta() && h->GetRuta()->iniciado)
            ruta = const_cast<CRuta*>(h->GetRuta());
    ASSERT_NE(ruta, nullptr);
    ASSERT_NE(ruta->GetPunto(0).sector, nullptr);
    const uint32_t blanco = ColorDebug(255, 255, 255), verde = ColorDebug(0, 255, 0);
    const CLienzoColores antes = Dibuja(25);
    const int32_t lineas = antes.Lineas(blanco), cruces = antes.Lineas(verde);
    ASSERT_GE(lineas, int32_t(ruta->num));
    // Lifted off its floor, the stored start keeps its cross but the first line leaves from the floor.
    CContextoPagina c;
    c.vista = Visor()->GetVista(0);
    const float suelo = ruta->GetPunto(0).sector->GetAltura(ruta->inicio[0], ruta->inicio[1]);
    ruta->inicio[2] = suelo + 40.0f;
    int32_t abajo[2], arriba[2];
    const float puntoSuelo[3] = {ruta->inicio[0], ruta->inicio[1], suelo};
    ASSERT_TRUE(c.ProyectaEntero(puntoSuelo, abajo));
    ASSERT_TRUE(c.ProyectaEntero(ruta->inicio, arriba));
    ASSERT_NE(abajo[1], arriba[1]);
    if (ruta->num >= 2) {
        const CLienzoColores l = Dibuja(25);
        bool desdeSuelo = false;
        for (const CLienzoColores::CTrazo& t : l.trazos)
            desdeSuelo |= t.color == blanco && t.x0 == abajo[0] && t.y0 == abajo[1];
        EXPECT_TRUE(desdeSuelo);
    }
    // The first waypoint moved into the cellar: its line and cross go, and the next point's (a waypoint
    // or the end) too, as the path only takes up again after two points in a row in the view.
    ASSERT_GE(ruta->num, 2u);
    CEscenario* sotano = GetMundo()->GetEscenario(1);
    ASSERT_NE(sotano, nullptr);
    CSector* propio = ruta->GetPunto(1).sector;
    ruta->GetPunto(1).sector = sotano->GetSectorPorIndice(0);
    const CLienzoColores cortado = Dibuja(25);
    EXPECT_EQ(cortado.Lineas(blanco), lineas - 2);
    EXPECT_EQ(cortado.Lineas(verde), cruces - 2 * 2) << "two crosses of two lines";
    ruta->GetPunto(1).sector = propio;
}

// An application that answers only with its build text.
class AplicacionVersion : public IAplicacionMision {
public:
    bool IsPartidaRed() const override { return false; }
    bool ConsumeTurnoEspera() override { return true; }
    void SetCursorDibujado(bool) override {}
    void PostPeticionMision(int32_t, bool, bool) override {}
    void PostMisionRed(int32_t) override {}
    void PostMisionGrabando(int32_t, const char*, uint8_t, uint8_t) override {}
    void PostReproduccion(const char*, const char*, uint8_t, uint8_t, uint8_t, uint8_t, uint8_t) override {}
    void PostCargaPartida(const char*) override {}
    void PostGrabaPartida(const char*) override {}
    const char* GetTextoVersion() const override { return "prueba 7"; }
};

// The frame-rate page needs the application: without one nothing, with one its build under the rate.
TEST_F(PaginasMundo, TheFrameRatePageNamesTheApplicationsBuild) {
    IAplicacionMision* antes = mision.GetAplicacion();
    mision.SetAplicacion(nullptr);
    EXPECT_TRUE(Dibuja(PRIMERA_PAGINA_GLOBAL).GetLineas().empty());
    AplicacionVersion aplicacion;
    mision.SetAplicacion(&aplicacion);
    const CLienzoColores l = Dibuja(PRIMERA_PAGINA_GLOBAL);
    EXPECT_TRUE(l.HayTextoEn(10, kAlto - 35, "Version: prueba 7"));
    EXPECT_EQ(l.GetLineas().size(), 2u);
    mision.SetAplicacion(antes);
}

// The network page writes the turn cushion with its first option and sets the simplified history from
// its second on every draw.
TEST_F(PaginasMundo, TheNetworkPageShowsTheCushionAndSwitchesTheSimplifiedHistory) {
    EXPECT_TRUE(Dibuja(64).GetLineas().empty()) << "no turn has run";
    const std::string colchon = "TicksColchon: " + std::to_string(GetPartidaRed().GetColchon());
    // Each option alone does its own part only.
    for (const uint32_t opciones : {3u, 1u, 2u, 0u}) {
        SCOPED_TRACE(opciones);
        GetEstadoPaginasDebug().OpcionesGlobal(6) = opciones;
        const CLienzoColores l = Dibuja(64);
        EXPECT_EQ(l.GetFila(0), opciones & 1u ? colchon : "");
        EXPECT_EQ(GetPartidaRed().IsHistorialSimplificado(), (opciones & 2u) != 0);
    }
}

} // namespace

// The doors and windows page crosses a window where its record stands and a door where its leaf stands,
// not at the door's own place, in cyan 10 by 10 pixels; nothing of another scenario.
TEST_F(PaginasMundo, TheDoorsPageCrossesTheWindowsRecordAndTheDoorsLeaf) {
    CBicho* ventana = GetMundo()->FindBicho("VENTANA_CASA");
    CBicho* puerta = GetMundo()->FindBicho("PUERTA_SOTANO");
    ASSERT_TRUE(ventana && puerta);
    const CInfoVentana* v = GetInfoVentana(ventana);
    const auto* p = dynamic_cast<const ComporPuerta*>(puerta->GetComportamiento());
    ASSERT_TRUE(v && p && p->GetHoja(0).IsAbierto());
    ASSERT_EQ(v->escenario, Escenario());
    Visor()->GetVista(0)->CentraEnPunto(ventana->GetPosicion());
    const uint32_t cian = ColorDebug(0, 255, 255);
    const CLienzoColores l = Dibuja(9);
    const auto cruzado = [&](const float* punto) {
        int32_t s[2];
        if (!Proyecta(punto, s)) return false;
        for (const CLienzoColores::CTrazo& t : l.trazos)
            if (t.color == cian && t.x0 == s[0] - 5 && t.y0 == s[1] + 5 && t.x1 == s[0] + 5 && t.y1 == s[1] - 5)
                return true;
        return false;
    };
    // (The window's clone in the same scenario stands where the window's record is, and has its record
    // where the window stands: both places are crossed.)
    EXPECT_TRUE(cruzado(v->posicion.pos));
    EXPECT_TRUE(cruzado(p->GetHoja(0).GetPosicion()));
    EXPECT_FALSE(cruzado(puerta->GetPosicion())) << "the leaf stands 20 units from its door";
    int32_t cruces = 0;
    ParaCada(GetMundo()->GetBichos().GetElementos(), [&](CBicho* b) {
        const int32_t tipo = b ? b->GetTipoObjeto() : -1;
        if (tipo != TPB_VENTANA && tipo != TPB_PUERTA) return;
        const auto* d = dynamic_cast<const ComporPuerta*>(b->GetComportamiento());
        const CInfoVentana* w = tipo == TPB_VENTANA ? GetInfoVentana(b) : nullptr;
        const int32_t esc = w ? w->escenario : d && d->GetHoja(0).IsAbierto() ? d->GetHoja(0).GetEscenario() : b->GetEscenario();
        cruces += esc == Escenario();
    });
    EXPECT_EQ(l.Lineas(cian), 2 * cruces) << "only the view's scenario";
}

// With its first option the scenarios page writes the picture scenario's five drawing layers, green those
// that hold drawables and red the empty ones.
TEST_F(PaginasMundo, TheScenariosPageShowsThePictureScenariosLayers) {
    Fotograma();
    GetEstadoPaginasDebug().OpcionesGlobal(73 - PRIMERA_PAGINA_GLOBAL) = 1;
    const CLienzoColores l = Dibuja(73);
    const CGestorDescEscenarios* d = GetMundo()->GetDescEscenarios();
    const CDescripcionEscenario* primera = nullptr;
    for (int32_t i = 0; i < d->GetNumDescripciones() && !primera; ++i)
        if (d->GetDescripcion(i)->GetTipo() != CDescripcionEscenario::TIPO_3D) primera = d->GetDescripcion(i);
    ASSERT_NE(primera, nullptr);
    auto* g = dynamic_cast<CGraficosEscenarioMotor*>(primera->GetGraficos());
    ASSERT_TRUE(g && g->GetEscenario());
    int32_t llenas = 0;
    for (int32_t capa = 0; capa < 5; ++capa) {
        const bool llena = !g->GetEscenario()->GetCapa(capa)->IsVacia();
        llenas += llena;
        EXPECT_TRUE(l.HayTextoEn(8 + 20 * capa, 20, std::to_string(capa)));
        EXPECT_TRUE(l.HayTexto(std::to_string(capa), llena ? ColorDebug(0, 255, 0) : ColorDebug(255, 0, 0))) << capa;
    }
    EXPECT_GT(llenas, 0) << "the demo's units stand in a layer";
    EXPECT_LT(llenas, 5) << "and some layer is empty";
    // Each scenario loaded in memory is listed with its unload countdown.
    CDescripcionEscenario* cargada = nullptr;
    for (int32_t i = 0; i < d->GetNumDescripciones() && !cargada; ++i)
        if (d->GetDescripcion(i)->m_bGraficosCargados) cargada = d->GetDescripcion(i);
    ASSERT_NE(cargada, nullptr);
    const int32_t cuenta = cargada->m_cuentaDescarga;
    cargada->m_cuentaDescarga = 37;
    EXPECT_TRUE(Dibuja(73).HayTexto(std::string(cargada->GetNombre()) + " 37", ColorDebug(255, 0, 0)));
    cargada->m_cuentaDescarga = cuenta;
    GetEstadoPaginasDebug().OpcionesGlobal(73 - PRIMERA_PAGINA_GLOBAL) = 0;
    EXPECT_FALSE(Dibuja(73).HayTextoEn(8, 20, "0"));
}
