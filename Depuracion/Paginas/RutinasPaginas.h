// The page routines of the debug page table, one family per file.
#pragma once

#include <cstdint>

struct CContextoPagina;

// Pages that draw nothing.
void PaginaVacia(const CContextoPagina&);
// Entities (PaginasEntidades.cpp).
void PaginaBichos(const CContextoPagina&);         // 10
void PaginaListaChoque(const CContextoPagina&);    // 11
void PaginaListaSeleccion(const CContextoPagina&); // 12
void PaginaListaVision(const CContextoPagina&);    // 13
void PaginaListaBajas(const CContextoPagina&);     // 14
void PaginaListaOclusores(const CContextoPagina&); // 15
void PaginaListaEjecucion(const CContextoPagina&); // 16
void PaginaListaEsquivar(const CContextoPagina&);  // 17
void PaginaNombres(const CContextoPagina&);        // 22
void PaginaExplosiones(const CContextoPagina&);    // 32
void PaginaCirculosChoque(const CContextoPagina&); // 54
void PaginaObjetosVision(const CContextoPagina&);  // 39
// The cursor (PaginaCursor.cpp).
void PaginaCursor(const CContextoPagina&); // 59
// Timing, memory and the scenarios (PaginasTiempo.cpp).
void PaginaFps(const CContextoPagina&);          // 58
void PaginaMemoria(const CContextoPagina&);      // 60
void PaginaBandera61(const CContextoPagina&);    // 61
void PaginaRed(const CContextoPagina&);          // 64
void PaginaScrollVacia(const CContextoPagina&);  // 71, 72
void PaginaEscenarios(const CContextoPagina&);   // 73
void PaginaInteresantes(const CContextoPagina&); // 74
// Keys (Teclas/CTablaTeclasDebug.cpp).
void PaginaTeclas(const CContextoPagina&); // 65
// Sound (PaginasSonido.cpp).
void PaginaRuidos(const CContextoPagina&);         // 23
void PaginaSonidos(const CContextoPagina&);        // 24
void PaginaTiemposSonido(const CContextoPagina&);  // 42
void PaginaGestoresSonido(const CContextoPagina&); // 62
void PaginaJoystick(const CContextoPagina&);       // 67
// Renderer (PaginasRender.cpp).
void PaginaRenderer1(const CContextoPagina&); // 19
void PaginaRenderer2(const CContextoPagina&); // 20
void PaginaRenderer3(const CContextoPagina&); // 21
// Ways (PaginasCaminos.cpp).
void PaginaCaminos(const CContextoPagina&);       // 25
void PaginaZonas(const CContextoPagina&);         // 6
void PaginaSegmentos(const CContextoPagina&);     // 47
void PaginaCacheBuscador(const CContextoPagina&); // 55
// The invasion map (PaginaGrafoRutas.cpp).
void PaginaGrafoRutas(const CContextoPagina&); // 35
// The vehicles' warning zones (PaginaDireccionVehiculos.cpp).
void PaginaDireccionVehiculos(const CContextoPagina&); // 43
// The engines' look-ahead circles (PaginaSondasMotor.cpp).
void PaginaSondasMotor(const CContextoPagina&); // 44
// Scenario (PaginasEscenario.cpp).
void PaginaPuertas(const CContextoPagina&); // 9
void PaginaParedes(const CContextoPagina&); // 36
void PaginaEjes(const CContextoPagina&);    // 37
void PaginaCables(const CContextoPagina&);  // 40
// The camera's limits and the view's centre, drawn by page 38 (DibujoCamara.cpp).
void DrawDebugCamara(const CContextoPagina&);
void PaginaVolcado(const CContextoPagina&);             // 38
void PaginaLineasRoce(const CContextoPagina&);          // 53
void PaginaDetectoresExplosion(const CContextoPagina&); // 56
void PaginaTrazasHuesos(const CContextoPagina&);        // 46
// The sectors as 3D polygons and the cell grid (PaginasSectores.cpp).
void PaginaSectores3D(const CContextoPagina&); // 7
void PaginaCeldas(const CContextoPagina&);     // 31
// The sector trace, strategic positions, exit points, the remembered point and the hittable walls
// (PaginasPuntos.cpp).
void PaginaTrazaSectores(const CContextoPagina&);     // 2, 3
void PaginaPosiciones(const CContextoPagina&);        // 41
void PaginaPuntosSalida(const CContextoPagina&);      // 50
void PaginaPuntoRecordado(const CContextoPagina&);    // 51
void PaginaParedesGolpeables(const CContextoPagina&); // 52
// The point page 51 marks: a scenario index of -1 marks none.
struct CPosicionRecordada {
    float pos[3] = {};
    int32_t escenario = -1;
};
CPosicionRecordada& GetPuntoRecordadoDebug();
// Sight cones and their lines of sight (PaginaConosVision.cpp).
void PaginaConosVision(const CContextoPagina&); // 18
// The watched soldier's painted sight in its pieces, and the torches' light cones.
void PaginaCachosOclusores(const CContextoPagina&); // 33
void PaginaConosMostrados(const CContextoPagina&);  // 45
// The road and rail graph (PaginaCarreteras.cpp), and its floor cache's release with the mission.
void PaginaCarreteras(const CContextoPagina&); // 34
void FreeCacheCurvas();
// The special volumes (PaginaVolumenes.cpp).
void PaginaVolumenes(const CContextoPagina&); // 8
// The unit grids and velocities (PaginasRejilla.cpp).
void PaginaRejillaBichos(const CContextoPagina&); // 26
void PaginaRejillaVision(const CContextoPagina&); // 27
void PaginaVelocidades(const CContextoPagina&);   // 28
// Facades and fences (PaginasFachadas.cpp).
void PaginaFachadas(const CContextoPagina&);          // 29
void PaginaPlanoFachada(const CContextoPagina&);      // 30
void PaginaFachadasSeleccion(const CContextoPagina&); // 48
void PaginaVallasSeleccion(const CContextoPagina&);   // 49
