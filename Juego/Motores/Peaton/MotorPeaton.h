// The walking engine: the movement engine of every creature on foot. A table-driven state machine of
// 193 states; orders put it into a state, each tick the state's handler moves the creature one step and
// the tick's animation wishes go to the animator once.
//
// One class, its code divided by families:
//   MotorPeaton.cpp          object, configuration, life cycle, world entry, one-line accessors
//   PeatonEstados.cpp        SetEstado, LeaveTipo, FailOrden, the per-tick Update, contact reactions
//   TablaEstadosPeaton.cpp   the constant state table (handlers of every family)
//   PeatonEntradas.cpp       state entries and order endings, the landing and arrival handlers
//   PeatonCampos.cpp         working-field defaults, starting posture, small slot operations
//   PeatonGrabacion.cpp      the saved record, its tail and the relinking after a load
//   PeatonSaltos.cpp         the jump off an edge, falls, landings with their noise and damage
//   PeatonConsultas.cpp      state queries, freezing and parking by outside code
//   PeatonPosturas.cpp       posture changes, the posture tests and the water entry in place
//   PeatonFamiliasPendientes.cpp  entry points of the families not built yet (ladders, hooks,
//                            facades, postures...); minimal until each family is written
//   PeatonPasos.cpp          step record, turning, commits, sector filters and ground tests
//   PeatonMarcha.cpp         gait animations, turning starts, twist and presentation
//   PeatonOrdenes.cpp        movement orders on foot
//   PeatonColisiones.cpp     collisions with units and objects, dodging, separation
//   PeatonBordes.cpp         walking steps, target borders, braking tests, auto-transfers
//   PeatonRuta.cpp           route upkeep and avoidance
//   PeatonAndar.cpp          walking along a route (states 33-36)
//   PeatonDesvio.cpp         detour and segment walks (states 40-43)
//   PeatonFrenadas.cpp       braking slides and the door knock (states 37-39, 146)
//   PeatonBaranda.cpp        the railing jump (states 87, 88)
//   PeatonEntrarAgua.cpp     into the water from the shore (states 120-124), the head-first dive (119)
//   PeatonBuceo.cpp          diving under the surface (states 27-30)
//   PeatonDireccion.cpp      steering on foot by a held direction (states 170, 174)
//   PeatonEmerger.cpp        the rise out of the water (31), the swim up to the surface (32), dive starts,
//                            the diver steered by direction (175)
//   PeatonSaltoHueco.cpp     the jump across a gap between wagons (states 181-184)
//   PeatonPuertas.cpp        passing doors (states 142-145) and pushes into a neighbouring sector
//   PeatonVentanas.cpp       squeezing through a window (states 113, 114)
//   PeatonSaltoVentana.cpp   the jump out of a window with a run-up (117, 118), the pass through a window
//                            (107, 108) and a frozen climber's fall off a facade (3)
//   PeatonFachadas.cpp       onto a facade, hanging, moves on it and round its corners (147-157, 169, 171)
//   PeatonPared.cpp          pressed against a wall, along it, and at its corners (127-129, 185-191)
//   PeatonFachadaArriba.cpp  onto a facade from the floor above it or from a fence on it (153, 157, 165, 166)
//   PeatonFachadaSalidas.cpp off a facade: the drop, over the top, the gutter, into a window (136, 158-162)
//   PeatonPosteTrepar.cpp    poles: taking hold, climbing, onto and off the cable, the wounded fall (14-16, 78-91, 102)
//   PeatonCables.cpp         cables: hanging, moving along, turning, steering, dropping, falls (20-22, 92-99, 134, 172, 173, 179)
//   GeometriaPeaton.h        small plane geometry and the turn thresholds the walking families share
#pragma once

#include "Juego/Geometria/CRefColisionable.h"
#include "Juego/Animaciones/VariacionesAndar.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Motores/CPeticionAnimacion.h"
#include "Juego/Motores/Peaton/EstadosPeaton.h"
#include "utils/Geometria/CPoligono2D.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <deque>

class CBordeSector;
struct CDatosAccesoCable;
struct CDatosPostura;
class CCable;
class CEscenario;
class CInfoFachada;
class CInfoValla;
class CRutaCable;
struct CInfoEscala;
struct CInfoVentana;
struct CImpulsoMotor;
class CSombraColgado;
class MotorPeaton;

// The step record every handler proposes its tick's move in: heading after the step, heading change,
// position, sector, a free word, horizontal displacement.
using CPasoMotor = CRegistroMovimiento;

using ManejadorPeaton = void (MotorPeaton::*)();

// A position with its sector, as slot 172 moves it to where a braking creature stops.
struct CPosicionSector {
    float pos[3];
    CSector* sector;
};
// The sector carries a pedestrian auto-transfer with a destination.
bool IsSectorConTransfer(const CSector* sector);

// One row of the state table.
struct CEstadoPeaton {
    int32_t tipo;
    int32_t siguiente;
    uint32_t propiedades;
    int32_t conManejador;
    ManejadorPeaton manejador;
};

class CTablaEstadosMotorPeaton {
public:
    static const CEstadoPeaton& Get(int32_t estado);
    static bool IsValido(int32_t estado) { return estado >= 0 && estado < NUM_ESTADOS_PEATON; }
};

// The jump record: side, take-off height, apex or drop height and the two arc coefficients.
struct CSaltoPeaton {
    uint8_t lado = 0;
    float zInicio = 0.0f;
    float zApice = 0.0f;
    float coefA = 0.0f;
    float coefB = 0.0f;
};

// A railing a unit jumps: its line from P0 to P1, the height of its top above the floor at its foot,
// and whether the jump is allowed from the left and from the right of P0 to P1.
struct CBarandaSalto {
    float p0[2] = {};
    float p1[2] = {};
    float altura = 0.0f;
    uint8_t desdeIzquierda = 0;
    uint8_t desdeDerecha = 0;
};

// Joints of the twisting body, in array order.
enum ArticulacionTorsion : int32_t {
    TORSION_RAIZ = 0,
    TORSION_PECHO,
    TORSION_CUELLO,
    TORSION_COLA1,
    TORSION_COLA2,
    TORSION_COLA3,
    TORSION_COLA4,
    NUM_ARTICULACIONES_TORSION
};

// Orders on foot (flag bits of the walking orders).
constexpr uint32_t ORDEN_PEATON_CORRER = 0x1;
constexpr uint32_t ORDEN_PEATON_NO_GIRAR_ANTES = 0x2;
constexpr uint32_t ORDEN_PEATON_SIN_AJUSTE_RUTA = 0x8;

// The hash phase of a creature from its position and name: floor(19 z + 13 y + 3 x + 0.5) plus the
// first character (signed) times n (n - 1) / 2 for a name of n characters, modulo the divisor (unsigned).
uint32_t FaseDesdeNombre(const float* pos, const char* nombre, uint32_t divisor);

// A binary angle read signed, in radians.
inline float AnguloARadianesPeaton(uint32_t a) {
    return static_cast<float>(static_cast<double>(static_cast<int32_t>(a)) * 3.14159265358979323846 /
                              2147483648.0);
}
// A binary angle read unsigned, in degrees 0..360.
inline float GradosDeAnguloCompleto(uint32_t a) {
    return static_cast<float>(a * (360.0 / 4294967296.0));
}

// The longest countdown a timed move may run (frames of one animation); a longer one, which only a
// corrupt record gives, ends the move as failed instead of holding the unit for ever.
constexpr uint32_t MAX_TICKS_ANIMACION = 65535;
// Ticks a creature knocked down by a runner or a blast lies still before it gets up by itself.
constexpr int32_t TICKS_LEVANTARSE = 75;

// The surface height of a place with no water above it.
constexpr float SIN_SUPERFICIE_PEATON = -1e30f;

// Binary angles the engine uses, each from the one conversion of degrees.
struct AngulosPeaton {
    static uint32_t Grados(float grados) { return GradosAAnguloMotor(grados); }
};

// The engine's own fields, in the order of its saved record; a default-made record is the zero state
// that the working-field defaults start from.
struct CCamposPeaton {
    uint8_t m_flagsSectorTemporal = 0;
    uint8_t m_ticksSectorTemporal = 0;
    CSector* m_sectorTemporal = nullptr;
    float m_valorContorno = 0.0f;
    int32_t m_estadoPeaton = EP_LIBRE; // `estado`
    int32_t m_estadoGuardado = 0;
    uint8_t m_comienzaAgachado = 0;
    uint8_t m_seguirTrepando = 0;
    uint8_t m_buscandoSalida = 0;
    CBicho* m_escala = nullptr;
    CBicho* m_garfio = nullptr;
    CBicho* m_objetoUsado = nullptr;
    float m_puntoVigilado[3] = {};
    CSector* m_sectorVigilado = nullptr;
    CBicho* m_poste = nullptr;
    CBicho* m_bichoAsociado = nullptr;
    CBicho* m_bichoBloqueante = nullptr;
    CBicho* m_ultimoAtropellador = nullptr;
    CBicho* m_puerta = nullptr;
    CCable* m_cable = nullptr;
    CBordeSector* m_bordeActual = nullptr;
    CBordeSector* m_segmento = nullptr;
    CSector* m_sectorCaida = nullptr;
    CBordeSector* m_bordeSalto = nullptr;
    int32_t m_indiceSegmento = 0;
    uint8_t m_enTierra = 0;
    uint8_t m_subiendo = 0;
    uint8_t m_primerTick = 0;
    bool m_esquivaActiva = false;
    uint8_t m_contactosActivos = 0;
    uint8_t m_contactosGuardado = 0;
    int32_t m_nivelExplosion = 0;
    int32_t m_animDerribo = 0;
    int32_t m_variacionAndar = 0;
    uint8_t m_byteTrasVariacion = 0;
    uint8_t m_tieneAndarSigilo = 0;
    uint8_t m_tieneQuietoNadar = 0;
    uint8_t m_tieneNadarLento = 0;
    uint8_t m_tieneCorrerGiro = 0;
    bool m_modoDerribarPuerta = false;
    uint8_t m_giroIniciado = 0;
    uint8_t m_avisoAterrizaje = 0;
    uint8_t m_pasarACableArriba = 0;
    uint8_t m_oclusorPuesto = 0;
    uint8_t m_enEjePoste = 0;
    float m_posInicioPoste[3] = {};
    float m_posPoste[3] = {};
    uint8_t m_ladoOpuestoNoTransitable = 0;
    int32_t m_ticksSinContacto = 0;
    int32_t m_numChoques = 0;
    int32_t m_numContactos = 0;
    int32_t m_tipoFiltroSector = 0;
    float m_alturaManos = 0.0f;
    float m_zCimaEscala = 0.0f;
    float m_zAntesPaso = 0.0f;
    bool m_enVehiculo = false;
    uint8_t m_caidaDeCabeza = 0;
    uint8_t m_corriendo = 0;
    uint8_t m_enMarchaOrden = 0; // `enMarcha`
    uint8_t m_ladoPared = 0;
    uint8_t m_entradaAgachado = 0;
    uint8_t m_caidaTerminada = 0;
    uint8_t m_congelado = 0;
    uint8_t m_paradaPedida = 0;
    uint8_t m_empujadoEsteTick = 0;
    uint8_t m_empujadoTickAnterior = 0;
    uint8_t m_pasoLateralIzq = 0;
    uint8_t m_giroEsquina = 0;
    uint8_t m_acercandose = 0;
    uint8_t m_frenando = 0;
    uint8_t m_primerPaso = 0;
    uint8_t m_noGirarAntes = 0;
    float m_velSalto[2] = {};
    uint8_t m_giroBuceo = 0;
    uint8_t m_empujeBuceo = 0;
    uint8_t m_buceoEnMarcha = 0;
    uint8_t m_controlVerticalBuceo = 0;
    uint8_t m_segundaVelBuceo = 0;
    float m_umbralVelBuceo = 0.0f;
    float m_velBuceo2 = 0.0f;
    uint8_t m_controlDirecto = 0;
    uint8_t m_segundaVelAnterior = 0;
    uint8_t m_hundido = 0;
    uint8_t m_puedeBucear = 0;
    float m_factorDeriva = 0.0f;
    uint32_t m_capacidades = 0;
    uint32_t m_ticksAnimacion = 0;
    int32_t m_progresoSalto = 0;
    int32_t m_animVuelo = 0;
    int32_t m_animFinVuelo = 0;
    int32_t m_tickCambio = 0;
    int32_t m_tickFinSalto = 0;
    int32_t m_tickMarca = 0;
    int32_t m_ticksTranscurridos = 0;
    int32_t m_posturaObjetivo = 0;
    int32_t m_filaMarchaEspecial = 0;
    CSaltoPeaton m_salto;
    uint8_t m_saltoVentana = 0;
    uint8_t m_salidaPorEscala = 0;
    uint8_t m_salidaPorGancho = 0;
    uint8_t m_saltoLargo = 0;
    float m_velImpulso = 0.0f;
    uint8_t m_sentidoCable = 0;
    uint8_t m_maniobraEspecial[2] = {};
    float m_correccionSalto[2] = {};
    float m_factorEmpujeSalto = 0.0f;
    float m_posDibujoSalto[3] = {};
    int32_t m_escenarioBuceo = 0;
    uint8_t m_caidaAlAgua = 0;
    uint8_t m_saltoConBorde = 0;
    float m_vectorEmpuje[2] = {}; // also `velArrojado`
    int32_t m_numTicksEmpuje = 0;
    int32_t m_contadorFrenada = 0;
    int32_t m_modoTorsion = 0;
    float m_torsionObjetivo[NUM_ARTICULACIONES_TORSION] = {};
    float m_torsionActual[NUM_ARTICULACIONES_TORSION] = {};
    CRefBicho m_acompanante;
    float m_acelTorsion[NUM_ARTICULACIONES_TORSION] = {};
    float m_maxTorsion[NUM_ARTICULACIONES_TORSION] = {};
    float m_maxVelAngTorsion[NUM_ARTICULACIONES_TORSION] = {};
    int32_t m_ladoGiroRuta = 0;
    float m_inclinacion = 0.0f;
    float m_inclinacionObjetivo = 0.0f;
    int32_t m_tipoEstado = TEP_MANTENER;
    int32_t m_modoMarcha = 0;
    int32_t m_modoBuceo = 0;
    int32_t m_modoSalto = 0;
    int32_t m_selectorQuieto = 0;
    float m_puntoFrenada[3] = {};
    CSector* m_sectorFrenada = nullptr;
    CPasoMotor m_paso;
    CPeticionAnimacion m_peticion; // `peticionAnimacion`
    uint32_t m_anguloObjetivo = 0;
    uint32_t m_anguloSaltoValla = 0;
    uint32_t m_velAngularMax = 0;
    uint32_t m_velGiro = 0;
    uint32_t m_deltaGiro = 0;
    uint32_t m_acelAngular = 0;
    uint32_t m_velGiroEnSitio = 0;
    uint32_t m_faseFlotacion = 0; // also `pasoGiroSentado`
    uint32_t m_giroRelativo = 0;
    float m_puntoEncarar[2] = {};
    float m_destino[3] = {};
    float m_origen[3] = {};
    float m_zCimaEscalaCopia = 0.0f;
    float m_puntoBorde[3] = {};
    float m_puntoTrasBorde[3] = {};
    int32_t m_cuentaRevisionRuta = 0;
    uint8_t m_hayPuntoTrasBorde = 0;
    float m_velocidad[2] = {};
    float m_velVertical = 0.0f;
    float m_velMax = 0.0f;
    float m_velocidadPedida = 0.0f;
    float m_acel = 0.0f;
    float m_zInicioCaida = 0.0f;
    int32_t m_numEmpujes = 0;
    uint32_t m_giroBrazada = 0;
    float m_cabeceo = 0.0f;
    float m_empuje[2] = {};
    uint8_t m_emergiendo = 0;
    uint8_t m_destinoALaIzquierda = 0;
    float m_puntoPared[2] = {};
    float m_dirPared[2] = {};
    float m_normalPared[2] = {};
    uint8_t m_bordeAlcanzado = 0;
    uint8_t m_buceoEntrada = 0;
    float m_puntoAterrizaje[3] = {};
    CSector* m_sectorAterrizaje = nullptr;
    CSector* m_sectorReserva = nullptr; // saved as a sector, read by no move
    CSector* m_sectorDestinoSalto = nullptr;
    float m_puntoDestinoSalto[3] = {};
    uint8_t m_entrarDeCabeza = 0;
    uint8_t m_encaraEscalas = 0;
    float m_velEscala = 0.0f;
    CSector* m_sectorEmerger = nullptr;
    float m_puntoEmerger[2] = {};
    float m_zEmerger = 0.0f;
    uint8_t m_buceoSinSalto = 0; // also `colocarAlEmerger`
    float m_valorContornoGuardado = 0.0f;
    float m_puntoIntermedio[3] = {};
    float m_destinoFachadaSiguiente[3] = {};
    uint32_t m_pasoGiroEsquina = 0;
    uint32_t m_pasoOrbitaEsquina = 0;
    float m_pivoteEsquina[3] = {};
    int32_t m_fachada = -1; // by index, -1 none
    float m_direccionFachada[3] = {};
    int32_t m_fachadaDestino = -1;
    int32_t m_tipoRefObjetivo = 0;   // also `tipoElementoSalida`
    CBicho* m_refObjetivo = nullptr; // also `elementoSalida`
    uint8_t m_llegaElemento = 0;
    uint8_t m_llegaConexion = 0;
    uint8_t m_llegaBase = 0;
    uint32_t m_giroEsquinaAcumulado = 0;
    uint32_t m_orbitaEsquinaAcumulada = 0;
    float m_posInicioEsquina[3] = {};
    uint32_t m_anguloInicioEsquina = 0;
    CSector* m_sectorInicioEsquina = nullptr;
    int32_t m_ticksEsquina = 0;
    int32_t m_faseCaidaFachada = 0;
    int32_t m_faseCaidaHerido = 0;
    uint8_t m_aterrizajePedido = 0;
    uint8_t m_aterrizajeHeridoPedido = 0;
    uint8_t m_esquinaAnimada = 0;
    uint8_t m_aterrizajeCalculado = 0;
    uint8_t m_sentidoInvertido = 0;
    CBicho* m_bichoEnCamino = nullptr;
    CBicho* m_bichoEsquivado = nullptr;
    CRefColisionable m_obstaculoDesvio;
    uint8_t m_ladoDesvio = 0;
    int32_t m_indiceDesvio = 0;
    int32_t m_indiceDesvioFin = 0;
    float m_posObstaculoDesvio[3] = {};
    CBicho* m_ventanaImpacto = nullptr;
    std::deque<CPunto3D> m_puntosDesvio;
    std::deque<CPunto3D> m_ruta; // first = next point
    uint8_t m_bloqueoEsteTick = 0;
    uint8_t m_ajusteRuta = 0;
    float m_radioPostura = 0.0f;
    float m_desplCentroPostura = 0.0f;
    CBicho* m_bichoEmpuje = nullptr;
    uint8_t m_direccionRenovada = 0; // also `movimientoDirectoPedido`
    uint8_t m_movimientoVertical = 0;
    uint8_t m_movimientoPositivo = 0;
    uint8_t m_giroRapido = 0;
    uint8_t m_transferTomado = 0;
    uint8_t m_objetivoVerticalValido = 0;
    uint8_t m_objetivoLateralValido = 0;
    uint8_t m_sentidoObjetivo = 0;
    int32_t m_ticksBurbujas = 0;
    float m_mejorRazonSalida = 0.0f;
    CSombraColgado* m_sombraColgado = nullptr; // owned
    float m_despHueco[2] = {};
    float m_puntoFinHueco[3] = {};
    CSector* m_sectorFinHueco = nullptr;
    uint8_t m_aterrizado = 0;
    float m_correccionAlturaTick = 0.0f;
    float m_correccionAlturaTotal = 0.0f;
    float m_puntoEnganche[3] = {};
    float m_pivotePared[3] = {};
    uint32_t m_anguloPared = 0;
    uint32_t m_anguloEnganche = 0;
    uint32_t m_giroAsomar = 0;
    uint32_t m_giroDibujoAsomar = 0;
    uint32_t m_anguloDibujo = 0;
    float m_fraccionAsomado = 0.0f;
    float m_despAsomar[2] = {};
    uint8_t m_ladoDerecho = 0;
    CRutaCable* m_rutaCable = nullptr; // owned
    uint8_t m_flotando = 0;
    float m_alturaFlotacion = 0.0f;
    // The hand mode the action holding the hands set (0..10).
    int32_t m_modoManos = 0;
    // What the arms carry, plus one (0: nothing), as the carrying action set it.
    uint8_t m_transporte = 0;
    // A knock-down by a runner or a blast is the engine's own to end: set while it lasts, with the
    // ticks the creature has lain still since it came to rest.
    uint8_t m_derriboPropio = 0;
    int32_t m_ticksTendido = 0;
};

class MotorPeaton : public CMotor, public CCamposPeaton {
public:
    MotorPeaton();
    ~MotorPeaton() override;

    // ---- Slots of the base the engine overrides (slot number, then the engine's meaning) ----
    /*   1 */ int32_t Init(CNodoEtiqueta* config, CBicho* bicho) override;
    /*   3 */ int32_t Reset() override;
    /*   4 */ void Update() override;
    /*   6 */ void SetVelocidad(float velocidad) override { m_velocidadPedida = velocidad; }
    /*   7 */ void GoToPunto(intptr_t punto, intptr_t velocidad, intptr_t flags) override;
    /*   8 */ void GoToPuntoOrientado(intptr_t punto, intptr_t borde, intptr_t velocidad, intptr_t trasBorde,
                                      intptr_t flags) override;
    /*  11 */ void GoToPuntoRuta(intptr_t punto, intptr_t velocidad, intptr_t flags) override;
    /*  12 */ void GoToPuntoRutaOrientado(intptr_t punto, intptr_t borde, intptr_t velocidad,
                                          intptr_t trasBorde, intptr_t flags, intptr_t indiceArista) override;
    /*  15 */ void DiveToPunto(intptr_t punto, intptr_t velocidad) override;
    /*  16 */ void DiveToBorde(intptr_t punto, intptr_t borde, intptr_t velocidad) override;
    // 22 and 23 push the unit into a neighbouring sector and carry it through a door (the base's table
    // names those slots EsquivaColisionable and EncaraPuerta).
    /*  22 */ void EsquivaColisionable(intptr_t sector) override {
        EmpujaASector(reinterpret_cast<CSector*>(sector));
    }
    /*  23 */ void EncaraPuerta(intptr_t puerta) override { PasaPuerta(reinterpret_cast<CBicho*>(puerta)); }
    /*  24 */ void Stop() override;
    // 78 to 83: the railing jumps, the head-first dive and the two ways into the water (the base's table
    // names those slots SaltarValla, StartSalto, TirarseAlAgua, StartNadar and SaltarAPunto).
    /*  78 */ void SaltarValla(intptr_t baranda) override {
        JumpBaranda(reinterpret_cast<const CBarandaSalto*>(baranda));
    }
    /*  80 */ void StartSalto(intptr_t baranda, intptr_t inicio, intptr_t fin) override {
        JumpBarandaDesde(reinterpret_cast<const CBarandaSalto*>(baranda),
                         reinterpret_cast<const float*>(inicio), reinterpret_cast<const float*>(fin));
    }
    /*  81 */ void TirarseAlAgua(intptr_t punto, intptr_t sector, intptr_t rumbo) override {
        DiveCabeza(reinterpret_cast<const float*>(punto), reinterpret_cast<CSector*>(sector),
                   uint32_t(rumbo));
    }
    /*  82 */ void StartNadar(intptr_t punto, intptr_t sector, intptr_t rumbo) override {
        EnterAgua(reinterpret_cast<const float*>(punto), reinterpret_cast<CSector*>(sector), uint32_t(rumbo));
    }
    /*  83 */ void SaltarAPunto(intptr_t punto, intptr_t sector, intptr_t rumbo, intptr_t destino, intptr_t,
                                intptr_t rumboDestino, intptr_t deCabeza) override {
        EnterAguaDestino(reinterpret_cast<const float*>(punto), reinterpret_cast<CSector*>(sector),
                         reinterpret_cast<const uint32_t*>(rumbo), reinterpret_cast<const float*>(destino),
                         reinterpret_cast<const uint32_t*>(rumboDestino), uint8_t(deCabeza != 0));
    }
    /*  69 */ void ColarsePorVentana(intptr_t ventana) override;
    /*  91 */ void EmpujarObjeto(intptr_t punto, intptr_t velocidad) override {
        StartPasoLateral(reinterpret_cast<const float*>(punto), FloatDeArg(velocidad));
    }
    void StartPasoLateral(const float* punto, float velocidad);
    void UpdatePasoLateral(); // 26
    /*  60 */ void SaltarVentanaA(intptr_t ventana) override;
    /*  61 */ void SaltarVentanaImpulso(intptr_t ventana) override;
    // 58 throws this creature (a carried body) through a window (PeatonArrojado.cpp); its status reads
    // failed when the window lets nothing through to a floor beyond.
    /*  58 */ void EntrarVentanaConCarga(intptr_t ventana) override;
    /*  25 */ void StopSuave() override { StopFrenando(); }
    /*  37 */ void UpdateAutomatico() override { TestBuscarSalida(); }
    /* 104 */ void CambiarPostura(intptr_t medio) override { CambiaMedioRuta(static_cast<int32_t>(medio)); }
    // Hand modes run 0 to 10; any other value leaves the mode as it is. A new mode shows at once: the
    // walk or the stance of what the hands now hold.
    void SetModoManos(int32_t modo) override;
    int32_t GetModoManos() const override { return m_modoManos; }
    // The walk-variation row the animations take: the hand mode's while the hands hold something (the
    // detector's row 2, a box's, a heavy gun's), else the unit's own walk variation.
    int32_t GetVariacionAnimacion() const;
    void SetTransporte(int32_t tipo) override;
    int32_t GetTransporte() const override { return int32_t(m_transporte) - 1; }
    // The kinds the walk on foot shows: a carrier's special gait, else the walk-variation row.
    CFilaAndar GetFilaAnimaciones() const;
    /* 107 */ bool Teletransporta(CSector* sector, const float* pos, uint32_t angulo, int32_t comprueba,
                                  int32_t modo) override;
    /* 108 */ bool TeletransportaSimple(CSector* sector, const float* pos, uint32_t angulo,
                                        int32_t comprueba) override;
    /* 109 */ void FinTransicion() override { UseAutoTransfer(); }
    /* 122 */ void SetEnMarcha(intptr_t b) override { SetManiobraEspecial(b != 0); }
    // 124 and 125 are the posture changes, through the transition and at once.
    /* 124 */ void StartAccionSobre(intptr_t postura, intptr_t objeto) override {
        CambiaPostura(static_cast<int32_t>(postura), reinterpret_cast<CBicho*>(objeto));
    }
    /* 125 */ void StartAccionConObjeto(intptr_t postura, intptr_t objeto) override {
        SetPosturaAlInstante(static_cast<int32_t>(postura), reinterpret_cast<CBicho*>(objeto));
    }
    /* 132 */ void Girar(uint32_t rumbo, intptr_t codigoVelocidad) override;
    /* 134 */ void GirarHaciaPunto(intptr_t punto, intptr_t codigoVelocidad) override;
    /* 135 */ void GirarRelativo(intptr_t rumbo, intptr_t codigoVelocidad) override;
    /* 123 */ bool IsEnMarcha() override { return IsManiobraEspecial(); }
    /* 126 */ void SetModoMovimiento(intptr_t v) override { SetVariacionAndar(static_cast<int32_t>(v)); }
    /* 127 */ void SetModoMovimientoAnim(intptr_t v) override {
        SetVariacionAndarYAnda(static_cast<int32_t>(v));
    }
    /* 128 */ void SetAutomatico(int32_t activo) override { m_esquivaActiva = activo != 0; }
    /* 129 */ void SetBichoObjetivo(intptr_t bicho) override {
        m_bichoAsociado = reinterpret_cast<CBicho*>(bicho);
    }
    /* 131 */ void SetAnguloGiro(uint32_t angulo) override { m_velGiro = angulo; }
    /* 136 */ void Pausa() override { SuspendEstado(); }
    /* 137 */ void Reanuda() override { ResumeEstado(); }
    /* 142 */ void Detener() override { Detiene(); }
    /* 143 */ void Congela() override;
    /* 147 */ void Descongela() override;
    /* 144 */ void CongelaLlegado() override { CongelaTendido(); }
    /* 146 */ void Empujar(intptr_t unidad, intptr_t fuerza) override {
        EmpujaCuerpo(reinterpret_cast<CBicho*>(unidad), FloatDeArg(fuerza));
    }
    /* 151 */ void SalirAguaOrilla() override { CongelaEnAgua(); }
    /* 153 */ void SetFinForzado() override { m_puedeBucear = 1; }
    /* 211 */ void AplicaImpulso(intptr_t empuje) override { AddEmpuje(reinterpret_cast<const CImpulsoMotor*>(empuje)); }
    void CongelaTendido();
    void CongelaEnAgua();
    // A wound's letting go of a hold: off the cable or bar he hangs from, off the drainpipe he climbs.
    // Each plays its wounded fall with the engine frozen and answers whether it took the creature off.
    bool SueltaAgarre();
    bool CaeDeAgarre();
    void EmpujaCuerpo(CBicho* unidad, float fuerza);
    void AddEmpuje(const CImpulsoMotor* empuje);
    /* 154 */ void CancelaMovimientoEspecial() override { CancelManiobra(); }
    /* 159 */ int32_t GetModoMovimiento() override { return m_variacionAndar; }
    // The aiming pose at the pole's axis, back from it, and the drop off the pole (PeatonPoste.cpp).
    void EmpiezaApuntarEnPoste() override;
    void TerminaApuntarEnPoste() override;
    void AbandonaModoEspecial() override;
    bool IsEnEjePoste() const { return m_enEjePoste != 0; }
    CBicho* GetPoste() const { return m_poste; }
    // Holding the pole at once, for a unit put there without the climb.
    void SujetaPoste(CBicho* poste);
    // At the pole's axis the unit keeps still until an order moves it.
    void UpdateEnEjePoste() {}
    /* 160 */ float GetVelocidadActual() override;
    /* 161 */ const float* GetVectorVelocidad() override { return m_velocidad; }
    /* 163 */ float GetVelocidad() override { return m_velocidadPedida; }
    /* 164 */ float GetVelocidadMax() override { return m_velMax; }
    /* 165 */ float GetAceleracion() override { return m_acel; }
    /* 166 */ uint32_t* GetRumbo(uint32_t* salida) override { return Escribe(salida, m_anguloObjetivo); }
    /* 167 */ uint32_t* GetVelocidadAngular(uint32_t* salida) override {
        return Escribe(salida, m_deltaGiro);
    }
    /* 168 */ uint32_t* GetAnguloGiro(uint32_t* salida) override { return Escribe(salida, m_velGiro); }
    /* 172 */ void UpdateEvitacion(intptr_t posicion) override;
    /* 173 */ CBicho* GetEscalaActual() override { return m_tipoEstado == TEP_ESCALA ? m_escala : nullptr; }
    /* 174 */ CBicho* GetGanchoActual() override { return m_tipoEstado == TEP_GARFIO ? m_garfio : nullptr; }
    /* 175 */ bool IsOrientado() override;
    /* 185 */ int32_t GetEstadoInterno() override { return m_animDerribo; }
    /* 188 */ bool IsAutomatico() override { return m_esquivaActiva; }
    /* 189 */ bool IsAndandoA() override;
    /* 190 */ bool IsAndandoB() override;
    /* 192 */ bool GetFlagPeaton() override { return m_emergiendo; }
    /* 197 */ bool IsMoviendose() override { return IsFueraDeReposo(); }
    /* 200 */ bool IsPausado() override { return IsSuspendido(); }
    /* 208 */ bool IsLibre() override { return m_tipoEstado != TEP_SALTO; }
    /* 212 */ void Resincroniza() override { InsertaEnMundo(); }
    /* 213 */ void RestauraTrasCarga() override { ResolveReferencias(); }
    /* 214 */ void InitSectorPropio() override { ResolveReferencias(); }
    /* 215 */ int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    /* 216 */ bool TestColisionBicho(CRegistroMovimiento* paso, CBicho* otro, const float* pos,
                                     uint32_t angulo) override;
    /* 218 */ bool TestColisionBichos(CRegistroMovimiento* paso) override {
        return TestColisionPaso(paso, 0);
    }
    /* 219 */ bool IsEnSombra() override;
    /* 221 */ bool TestColisionCon(CRegistroMovimiento* paso, CBicho* otro) override;
    /* 222 */ CRegistroMovimiento* GetRegistroMovimiento() override { return &m_paso; }
    /* 225 */ bool IsPosicionValida(CRegistroMovimiento*, intptr_t) override { return true; }
    /* 226 */ void ResetAcumulado() override { ClearEmpujes(); }
    /* 227 */ bool IsPosicionLibre(CRegistroMovimiento* paso) override { return IsPasoPermitido(paso); }
    /* 234 */ void ControlVelocidadAlternativa() override { m_segundaVelBuceo = 1; }
    // Direct control of a diver (PeatonControlBuceo.cpp): 138 starts it, 141 ends it, 228-233 are the
    // thrust, reverse, turns and vertical controls (the base's table names 232 and 233 ControlAccionA
    // and ControlAccionB: up and down here).
    /* 138 */ bool StartControlDirecto(intptr_t giro, intptr_t velocidad, intptr_t velocidad2, intptr_t,
                                       intptr_t) override;
    /* 141 */ bool StopControlDirecto() override;
    /* 228 */ void ControlAvanzar() override;
    /* 229 */ void ControlRetroceder() override;
    /* 230 */ void ControlGirarIzquierda() override;
    /* 231 */ void ControlGirarDerecha() override;
    /* 232 */ void ControlAccionA() override;
    /* 233 */ void ControlAccionB() override;
    // 73 and 74 are the two-leg approach to a watched point and its end (PeatonAproximacion.cpp; the
    // base's table names them StartCableGancho and FinCableGancho): the first argument points to the
    // target {x, y, z, valid}, the second to the watched point's CPosicionSector.
    /*  73 */ void StartCableGancho(intptr_t destino, intptr_t vigilado) override {
        ApproachDosTramos(reinterpret_cast<const float*>(destino),
                          reinterpret_cast<const CPosicionSector*>(vigilado));
    }
    /*  74 */ void FinCableGancho() override { EndAproximacion(); }
    // 112 and 113 swim up to the surface, at a point or where the diver is; 191 tells whether the diver
    // must surface (the base's table names those slots StartBucear, StopBucear and IsConducido).
    /* 112 */ void StartBucear(intptr_t punto, intptr_t escenario) override {
        EmergeEnPunto(reinterpret_cast<const float*>(punto), int32_t(escenario));
    }
    /* 113 */ void StopBucear() override { Emerge(); }
    /* 191 */ bool IsConducido() override { return DebeEmerger(); }
    // 114 and 116 put the unit into water at a point of a scenario, at the surface or diving; 176 and
    // 178 tell whether a scenario has water the unit can enter there, at the top or under the point
    // (the base's table names those slots ColocaEnAgua, ColocaEnSuelo, GetSectorAgua and GetSectorSuelo).
    /* 114 */ void ColocaEnAgua(intptr_t punto, intptr_t escenario) override {
        PonEnAguaEnPunto(reinterpret_cast<const float*>(punto), int32_t(escenario));
    }
    /* 116 */ void ColocaEnSuelo(intptr_t punto, intptr_t escenario, intptr_t vz) override {
        SumergeEnPunto(reinterpret_cast<const float*>(punto), int32_t(escenario), FloatDeArg(vz));
    }
    /* 176 */ int32_t GetSectorAgua(intptr_t punto, intptr_t escenario) override {
        return punto && FindSectorNado(reinterpret_cast<const float*>(punto), int32_t(escenario)) ? 1 : 0;
    }
    /* 178 */ int32_t GetSectorSuelo(intptr_t punto, intptr_t escenario) override {
        return punto && FindSectorNado3D(reinterpret_cast<const float*>(punto), int32_t(escenario)) ? 1 : 0;
    }
    // 149 steers the unit by a heading (the base's table names it GirarEnSitio).
    /* 149 */ void GirarEnSitio(intptr_t rumbo, intptr_t velocidad, intptr_t correr) override {
        GoToDireccion(uint32_t(rumbo), FloatDeArg(velocidad), correr != 0);
    }
    // 158 is the wagon-gap jump; 194 tells whether it runs (the base's table names it IsEnCaida).
    /* 158 */ void JumpHueco(intptr_t arista) override {
        SaltaHueco(reinterpret_cast<CBordeSector*>(arista));
    }
    /* 194 */ bool IsEnCaida() override { return IsSaltandoHueco(); }
    // 196 drops the unit by parachute onto a point (x, y, z as float bits, then its sector), 75 is the
    // descent's step and 209 tells that the parachutist touched the floor; 38 climbs onto a ledge or
    // hops down from it over a border (the base's table names those slots StartParacaidas,
    // FinParacaidas, IsParacaidas and StartEncaramarse).
    /* 196 */ void StartParacaidas(intptr_t x, intptr_t y, intptr_t z, intptr_t sector) override {
        const float punto[3] = {RealDeArg(x), RealDeArg(y), RealDeArg(z)};
        JumpParacaidas(punto, reinterpret_cast<CSector*>(sector));
    }
    /*  75 */ void FinParacaidas() override { CalcPasoParacaidas(); }
    /* 209 */ bool IsParacaidas() override { return IsAterrizado(); }
    /*  38 */ void StartEncaramarse(intptr_t borde, intptr_t inicio, intptr_t fin) override {
        ClimbObstaculo(reinterpret_cast<CBordeSector*>(borde), reinterpret_cast<const float*>(inicio),
                       reinterpret_cast<const float*>(fin));
    }

    // ---- Slots of its own ----
    /* 238 */ virtual bool IsDerribandoPuerta() { return m_modoDerribarPuerta; }
    /* 239 */ virtual bool IsEnVehiculoPeaton() { return m_enVehiculo; }
    /* 240 */ virtual bool IsSigiloso();
    /* 241 */ virtual bool TestColisionPaso(CPasoMotor* paso, intptr_t reserva);
    /* 242 */ virtual bool IsSectorPasoValido();

    // ---- Object and configuration ----
    // The creature this one walks beside (a child's missionary); kept, not saved: its owner gives it again.
    void SetAcompanante(CBicho* bicho);
    CBicho* GetAcompanante() const { return m_acompanante.Get(); }
    int32_t LoadTorsion(CNodoEtiqueta* nodo);
    int32_t LoadAnimalesTorsionables(CNodoEtiqueta* nodo);
    void InsertaEnMundo();
    void ResolveReferencias();
    void SetFormaPostura(float altura, float alturaContorno, float valorContorno, bool plano);
    void SetManiobraEspecial(bool b) { m_maniobraEspecial[0] = m_maniobraEspecial[1] = b ? 1 : 0; }
    bool IsManiobraEspecial() const { return m_maniobraEspecial[0] && m_maniobraEspecial[1]; }
    CBicho* GetBichoAsociado() const { return m_bichoAsociado; }
    bool IsPeaton() const { return true; }

    // ---- State machine ----
    void SetEstado(int32_t estado);
    void Paso(); // the per-tick step of a bound engine, before the base's bookkeeping
    bool LeaveTipo();
    void FailOrden();
    void TestBuscarSalida();
    void AplicaSeparacion();
    void EnterEmpujado();
    void EnterEmpujadoSuelo();
    const CEstadoPeaton& GetFilaEstado() const { return CTablaEstadosMotorPeaton::Get(m_estadoPeaton); }
    int32_t GetEstadoPeaton() const { return m_estadoPeaton; }
    int32_t GetTipoEstado() const { return m_tipoEstado; }

    // ---- State entries and order endings ----
    int32_t EnterReposo();
    void PedirParada();
    void EnterLibre();
    void EnterTumbado();
    void EnterCaidaMuerto();
    void EnterDerribado();
    void EnterDerribadoExplosion();
    void EnterMuertoEnAgua();
    void EnterCaidaMortal();
    void EnterSalirAgua();
    void EnterCorreccionAltura();
    void EnterSaltoBaranda();
    void EnterGiroAntesSalto();
    void EnterGiroEnSitio();
    void EnterSaltoPrecipicio();
    void EnterInmovilizado();
    void EnterAndarPared();
    void EnterCaida();
    void EnterCaidaEscala();
    void EnterCaidaVertical();
    void EnterCaidaAgua();
    void EnterAterrizaje();
    void EnterTransicionPostura();
    void EnterEsquivar();
    void EnterEspera();
    void EnterSaltoHueco();
    void EnterVueloHueco();
    void EnterAterrizajeHueco();
    void EnterEnganchadoPared();
    void EnterAsomateEnganchado();
    void EnterAsomadoEnganchado();
    void EnterEscondeteEnganchado();
    void EnterDesenganchatePared();
    void EnterEnganchatePared();
    void UpdateEsperaAterrizaje(); // state 135
    void UpdateLlegada();          // state 139

    // ---- Working fields, tail and small operations ----
    void ClearCampos();
    void ReleaseListas();
    int32_t SerializeCola(int32_t bEscribe, CFlujoGrabacion* flujo);
    // The fields after the base engine's part, in the order of the record.
    int32_t SerializeCampos(int32_t bEscribe, CFlujoGrabacion* flujo);
    void AplicaPosturaInicial();
    void SetAvanceAnimalAgua();
    void SetVariacionAndar(int32_t v);
    void SetVariacionAndarYAnda(int32_t v);
    bool IsFueraDeReposo() const { return (GetFilaEstado().propiedades & PEP_REPOSO) == 0; }

    // ---- Posture changes (PeatonPosturas.cpp) ----
    // The stand-up and lie-down orders (slots 117 and 119 of this engine; the base's table names those
    // slots StopEspecial and StopNadar, so they are reached through the engine itself).
    void Levantate();
    void Tumbate();
    // Shows the unit's second body at the object when the posture's record carries it.
    void MuestraDummyPostura(int32_t postura, CBicho* objeto);
    void CambiaPostura(int32_t postura, CBicho* objeto);
    bool SetPosturaAlInstante(int32_t postura, CBicho* objeto);
    bool PuedeCambiarPostura(int32_t postura);
    bool PuedeCambiarPosturaEn(int32_t postura, const CSector* sector);
    void StartCambioPostura();
    void EndCambioPostura();
    // The creature takes the posture code; in and out of the water its movement mode goes with it.
    void SetPosturaUnidad(int32_t postura);
    void UpdateModoAgua();
    bool CambiaPosturaConTransicion(int32_t postura);
    void CambiaAPosturaDePieOTumbado(int32_t postura, bool limpiaReferencia);
    void UpdateTransicionPostura(); // state 137
    void RefreshPostura();
    // Back to a free kind once no vehicle or carrier holds the creature any longer.
    void LiberaTrasVehiculo();
    bool EntraEnAguaEnPunto(const float* punto, CSector* sector);
    void PonEnPuntoConPostura(const float* pos, CSector* sector, uint32_t angulo, int32_t postura);
    // A route's change of medium where the next leg begins: into the water, into a crouch-only patch,
    // or back on foot; and a swimmer arriving on dry ground stands up.
    void CambiaMedioRuta(int32_t medio);
    void SalDelAguaAlLlegar();
    void EntraEnAgua();
    void ResetCabeceo();
    bool IsAguaParaPeaton(const CSector* sector) const;
    bool PuedeNadar(bool conVehiculo) const;
    void AplicaFormaPostura(const CDatosPostura& datos, bool alturaPropia);

    // ---- State queries, freezing and suspension (PeatonConsultas.cpp) ----
    bool IsCancelable() const;                                            // 155 of this engine
    bool IsCancelableRuta() const;                                        // 156
    const char* GetNombreAnimacionValor() const;                          // 184
    bool IsCaidaTerminada() const { return m_caidaTerminada != 0; }       // 186
    bool IsEnSoporte() const;                                             // 187
    bool IsQuietoEspecial() const;                                        // 193
    int32_t GetPosturaTransicion() const;                                 // 195
    bool IsSuspendido() const { return m_estadoPeaton == EP_SUSPENDIDO; } // 200
    bool IsSuspendible() const;                                           // 201
    bool IsDerribable() const;                                            // 202
    // A blast throws the creature away from its centre: the knock-down, then the knock-back it slides
    // out on; the flight is over once neither holds it any more.
    void LanzaPorExplosion(const float* centro);
    bool IsVueloTerminado() const;
    int32_t GetAnimacionExplosion() const { return m_animDerribo; }
    bool IsGirandoSentado() const;                                        // 205
    uint32_t* GetGiroRelativo(uint32_t* salida) const {                   // 206
        *salida = m_giroRelativo;
        return salida;
    }
    void ResetGiroRelativo() { m_giroRelativo = 0; }                       // 207
    void CongelaPorTipo();
    void SuspendEstado();
    void ResumeEstado();

    // ---- Jumps, falls and landings (PeatonSaltos.cpp) ----
    // The jump off an edge (slot 66 of this engine, GoToObjeto in the base's table).
    void JumpPrecipicio(CBordeSector* borde, uint8_t conBorde);
    static bool ArcoSalto(float fin, float apice, float* a, float* b);
    uint32_t FramesAnim(int32_t animacion) const;
    float GetAlturaCaidaMaxima() const;
    bool IsCaidaPeligrosa(float altura) const;
    bool ImpactoCaida(float altura, const CPasoMotor& paso);
    bool TestCaidaConRuido(float altura, const CPasoMotor& paso);
    void ConfirmaPasoCaida();
    bool EligeSectorCaida(CSector* s0);
    void TerminaPasoCaida(float suelo, bool tocaAlIgualar);
    void EmpiezaCaida();
    void Aterriza(float suelo);
    void AterrizajeSuaveTemprano(float suelo, bool conVelocidad);
    void ParaEnElAire(bool maniobra);
    void FallaSinSector();
    void ApartaDeBicho(bool conImpacto);
    void CaeAlAgua(bool bucear);
    void CreateSalpicadura(const float* pos, CSector* sector);
    void UpdateCaidaTrasSalto(); // 130
    void UpdateCaidaConAvance(); // 131
    void UpdateCaidaVertical();  // 132
    void UpdateCaidaAlAgua();    // 133
    void GiraAntesPrecipicio();  // 126
    void VuelaPrecipicio();      // 125

    // ---- The railing jump (PeatonBaranda.cpp) ----
    void JumpBaranda(const CBarandaSalto* baranda);
    void JumpBarandaDesde(const CBarandaSalto* baranda, const float* inicio, const float* fin);
    void JumpBarandaComun(const CBarandaSalto* baranda, const float* inicio, const float* fin);
    // The frames of the jump's two halves; 0 when the figure lacks either.
    int32_t FramesSaltoBaranda() const;
    void EmpiezaSaltoBaranda();
    void AterrizaBaranda(float suelo);
    void UpdateGirarAntesBaranda(); // 87
    void UpdateSaltoBaranda();      // 88

    // ---- Into the water from the shore and the head-first dive (PeatonEntrarAgua.cpp) ----
    void EnterAgua(const float* punto, CSector* sector, uint32_t rumbo);
    void EnterAguaDestino(const float* punto, CSector* sector, const uint32_t* rumbo, const float* destino,
                          const uint32_t* rumboDestino, uint8_t deCabeza);
    void DiveCabeza(const float* punto, CSector* sector, uint32_t rumbo);
    void ColocaParaEntrarAgua(const float* punto, CSector* sector, uint32_t rumbo);
    void EntraEnAguaDesdeOrilla(int32_t estado);
    void AsientaEnSuperficie();
    void UpdateVueloSalto();     // 119
    void UpdateGirarAntesAgua(); // 120, 122
    void UpdateEntrarAgua();     // 121, 123, 124

    // ---- Diving (PeatonBuceo.cpp) ----
    float ZSuperficie(const CSector* sector, float x, float y) const;
    // How the divers read the water surface: the running world's descriptions, or a test's.
    static float ZSuperficieMundo(const CSector* sector, float x, float y);
    static float (*s_zSuperficie)(const CSector* sector, float x, float y);
    static float GetAnguloCabeceo(float velVertical); // radians
    void SuavizaCabeceo();
    void CalcPasoBucear();
    void CalcPasoFrenadoBuceo(bool controlado);
    void CalcProfundidadBuceo();
    void ConfirmaPasoBuceo();
    void PideAnimacionesBuceo(bool empuje);
    void UpdateBuceoDetenerse(); // 27
    void UpdateBuceando();       // 28
    void UpdateBucearAPunto();   // 29
    void UpdateBucearSegmento(); // 30

    // ---- Out of and into the depths (PeatonEmerger.cpp) ----
    bool DebeEmerger() const;
    CSector* FindSectorNado(const float* punto, int32_t escenario) const;
    CSector* FindSectorNado3D(const float* punto, int32_t escenario) const;
    void EnterBuceo(const float* punto, CSector* sector, uint32_t rumbo, float vz);
    void EnterBuceoDirecto(const float* punto, CSector* sector, uint32_t rumbo, float vz);
    bool SumergeTrasCaida(bool bucear);
    void CalcPasoSubirAgua();
    void Emerge();
    void EmergeEnPunto(const float* punto, int32_t escenario);
    void PonEnAguaEnPunto(const float* punto, int32_t escenario);
    void SumergeEnPunto(const float* punto, int32_t escenario, float vz);
    void EmergeHacia(const float* punto, bool colocar, int32_t escenario);
    void TerminaEmerger();
    void UpdateSalirAgua();   // 31
    void UpdateBuceoAPunto(); // 32
    void GoToDireccion(uint32_t rumbo, float velocidad, bool correr);
    void CalcPasoBucearFrente();
    void UpdateDireccionBuceo(); // 175

    // ---- Steering on foot (PeatonDireccion.cpp) ----
    void GoToDireccionAPie(uint32_t rumbo, float velocidad, bool correr);
    void CalcGiroDireccion();
    bool CalcPasoDireccion();
    bool TomaTransferGuiado(bool buceando);
    void UpdateDireccion();        // 170
    void UpdateFrenadaDireccion(); // 174

    // ---- The jump across a gap between wagons (PeatonSaltoHueco.cpp) ----
    void SaltaHueco(CBordeSector* borde);
    bool IsSaltandoHueco() const;
    bool IsMarcasHuecoValidas() const;
    void EmpiezaSaltoHueco();
    void CalcPasoSaltoHueco();
    void UpdateGirarAntesHueco();      // 184
    void UpdateSaltoHuecoImpulso();    // 181
    void UpdateSaltoHuecoVuelo();      // 182
    void UpdateSaltoHuecoAterrizaje(); // 183

    // ---- Steering a diver (PeatonControlBuceo.cpp) ----
    bool SubeSiDebeEmerger();
    void Copia3Paso();
    float& VelBuceoEnUso();
    void PideAvanceControlBuceo();
    bool EntraControlBuceo();
    void GiraControlBuceo(bool positivo);

    // ---- The two-leg approach to a watched point (PeatonAproximacion.cpp) ----
    void ApproachDosTramos(const float* destino, const CPosicionSector* vigilado);
    void EndAproximacion();
    bool CalcPasoAproximacion(const float* hacia, uint32_t rumbo);
    void ApplyPasoAproximacion();
    bool SigueTramoAproximacion(const float* fin);
    void EmpiezaSegundoTramo();
    void CortaAproximacion(bool segundo);
    void UpdateAproximarPrimerTramo();  // 178
    void UpdateAproximarSegundoTramo(); // 177

    // ---- The parachute drop (PeatonParacaidas.cpp) ----
    void JumpParacaidas(const float* punto, CSector* sector);
    void EnterParacaidas();
    void CalcPasoParacaidas();
    void AterrizaJunto(CBicho* debajo);
    bool IsAterrizado() const { return m_aterrizado != 0; }
    void UpdateParacaidas(); // 176

    // ---- Climbing onto a ledge and hopping down from it (PeatonEncaramarse.cpp) ----
    void ClimbObstaculo(CBordeSector* borde, const float* inicio, const float* fin);
    void EmpiezaEncaramarse();
    void CancelEncaramar();
    void UpdateGirarAntesEncaramarse(); // 85
    void UpdateEncaramarse();           // 86

    // ---- Doors and pushes out of a sector (PeatonPuertas.cpp) ----
    void PasaPuerta(CBicho* puerta);
    void EmpujaASector(CSector* destino);
    void EntraPasoPuerta();
    void TerminaPasoPuerta();
    void StopAnimacionMovimiento();
    void UpdatePuertaEncarar();     // 142
    void UpdatePuertaPasar();       // 143
    void UpdatePuertaOtroLado();    // 144
    void UpdatePuertaSectorPasar(); // 145

    // ---- Thrown through a window (PeatonArrojado.cpp) ----
    void AterrizaArrojado(bool vuelo);
    void Queda();
    void UpdateArrojadoVuelo(); // 23
    void UpdateArrojadoCaida(); // 24

    // ---- Squeezing through a window (PeatonVentanas.cpp) ----
    bool CuentaAtrasVentana();
    void AterrizaTrasVentana();
    void UpdateColarseVentanaT1(); // 113
    void UpdateColarseVentanaT2(); // 114

    // ---- Out of a window, and a frozen climber's fall (PeatonSaltoVentana.cpp) ----
    void UpdateSaltoImpulsoInicio(); // 117
    void UpdateSaltoImpulsoVuelo();  // 118
    void UpdateVentanaEntrar();      // 107
    void UpdateVentanaBajar();       // 108
    void SetHeridoEnFachada();
    void UpdateCaidaHeridoFachada(); // 3

    // ---- Out of a window onto what hangs outside it, and the drainpipe (PeatonVentanaSalidas.cpp) ----
    /*  52 */ void AsomarseVentana(intptr_t v) override { ExitVentanaAFachada(reinterpret_cast<CBicho*>(v)); }
    /*  62 */ void SaltarVentanaB(intptr_t v) override { SaltaVentanaACanalon(reinterpret_cast<CBicho*>(v)); }
    /*  63 */ void MirarVentana(intptr_t v) override { SalVentanaACable(reinterpret_cast<CBicho*>(v)); }
    /*  64 */ void DejarVentana(intptr_t v) override { SalVentanaAEscala(reinterpret_cast<CBicho*>(v)); }
    /*  65 */ void SaltarVentanaGancho(intptr_t v) override { SalVentanaAGarfio(reinterpret_cast<CBicho*>(v)); }
    /*  67 */ void SaltarDesdePoste() override { SueltaCanalon(); }
    /*  68 */ void StartPosteA(intptr_t v) override { ColateDesdeCanalon(reinterpret_cast<CBicho*>(v)); }
    void ExitVentanaAFachada(CBicho* ventana);
    void SaltaVentanaACanalon(CBicho* ventana);
    void SalVentanaACable(CBicho* ventana);
    void SalVentanaAEscala(CBicho* ventana);
    void SalVentanaAGarfio(CBicho* ventana);
    void SueltaCanalon();
    void ColateDesdeCanalon(CBicho* ventana);
    bool PonEnVentana(CBicho* ventana, const float* inicio);
    const CInfoVentana* EmpiezaSalidaVentana(CBicho* ventana, const char* orden, bool condicion, const char* falta);
    void PlayMitadVentana(int32_t anim);
    void FallaSalidaVentana(const char* orden, const char* motivo);
    void SaltaACanalonDesdeVentana(const CInfoVentana* info);
    void EnterSujetoACanalon();
    void UpdateVentanaACanalon();      // 109
    void UpdateCanalonAVentana();      // 106
    void UpdateVentanaACable();        // 110, 111
    void UpdateVentanaAEscalaT1();     // 115, 71
    void UpdateVentanaAEscalaT2();     // 116, 72
    void UpdatePasarVentanaAFachada(); // 163, 164

    // ---- Facades (PeatonFachadas.cpp: getting on, moving, corners; PeatonFachadaSalidas.cpp: exits) ----
    /*  39 */ void StartFachadaA(intptr_t f) override { ClimbFachada(reinterpret_cast<CInfoFachada*>(f), false); }
    /*  40 */ void StartFachadaB(intptr_t f) override { ClimbFachada(reinterpret_cast<CInfoFachada*>(f), true); }
    /*  42 */ int32_t SalirFachada() override { return LeaveFachada(); }
    /*  45 */ void SubirFachada() override { ClimbVerticalFachada(true); }
    /*  46 */ void BajarFachada() override { ClimbVerticalFachada(false); }
    /*  47 */ void EntrarVentanaFachada(intptr_t v) override { EnterVentanaDesdeFachada(reinterpret_cast<CBicho*>(v)); }
    /*  51 */ void StartFachadaDesdeArriba(intptr_t f) override {
        ClimbFachadaDesdeArriba(reinterpret_cast<CInfoFachada*>(f));
    }
    /*  54 */ void StartFachadaDesdeValla(intptr_t v) override { ClimbFachadaDesdeValla(reinterpret_cast<CInfoValla*>(v)); }
    /*  55 */ void FinPasoFachada() override { CancelCambioFachada(); }
    /*  56 */ void FinSaltoFachada() override { EndCambioFachada(); }
    // The facade route's orders: climb to a point of this facade (43), or to a point and on to the next
    // facade (44); and the route's final move over a fence (48), onto a gutter (49) or over the top (50),
    // by the facade element kinds 1, 2 and 3.
    void MoverFachadaA(intptr_t punto) override { GoToPuntoFachada(reinterpret_cast<const float*>(punto)); }
    void StartFachadaDesdeAgua(intptr_t f) override { ClimbFachada(reinterpret_cast<CInfoFachada*>(f), false, true); }
    void MoverFachadaB(intptr_t punto, intptr_t siguiente, intptr_t punto2, intptr_t esquina) override {
        GoToConexionFachada(reinterpret_cast<const float*>(punto), reinterpret_cast<CInfoFachada*>(siguiente),
                            reinterpret_cast<const float*>(punto2), esquina != 0);
    }
    /*  48 */ void SaltarFachadaRed(intptr_t) override { FinRutaPorElemento(1); }
    /*  49 */ void GoToFachadaRed(intptr_t) override { FinRutaPorElemento(2); }
    /*  50 */ void FinFachadaRed() override { FinRutaPorElemento(3); }
    /* 150 */ void MoverFachadaC(intptr_t vertical, intptr_t positivo) override {
        MoveDirectoFachada(vertical != 0, positivo != 0);
    }
    CInfoFachada* GetFachada() const;
    CInfoFachada* GetFachadaDestino() const;
    // From the water (`desdeAgua`) the foot may lie in the water the swimmer is in.
    void ClimbFachada(CInfoFachada* fachada, bool directo, bool desdeAgua = false);
    void ClimbVerticalFachada(bool arriba);
    void ClimbFachadaDesdeArriba(CInfoFachada* fachada);
    void ClimbFachadaDesdeValla(CInfoValla* valla);
    void UpdateGiroAFachadaArriba();   // 157
    void UpdatePegarseFachadaArriba(); // 153
    void EndPegarseFachadaArriba();
    void UpdateGiroAFachadaValla();    // 166
    void UpdatePegarseDesdeValla();    // 165
    void EndPegarseDesdeValla();
    bool FindAterrizajeFachada(float velVertical);
    bool BuscaAterrizaje(const float (*sondas)[2], int32_t n, float velVertical);
    void MoveDirectoFachada(bool vertical, bool positivo);
    int32_t LeaveFachada();
    void EnterVentanaDesdeFachada(CBicho* ventana);
    void CancelCambioFachada();
    void EndCambioFachada();
    void SettleCambioFachada();
    void VuelveDeCanalon();
    CSector* SectorBajoFachada(const float* punto, const CInfoFachada* fachada) const;
    void AgarraFachada(CInfoFachada* fachada);
    void SueltaFachada();
    void QuietoEnFachada();
    void AsientaEnFachada(bool subida);
    int32_t AvanceHacia(const float* hasta) const;
    void LlegaFinTramo(bool arriba);
    bool PasoHaciaFachada(const float* objetivo);
    void UpdateObjetivoFachada();
    void StartCambioFachada();
    void RotaEnEsquina(uint32_t giro, float* salida) const;
    bool TerminaCambioFachada();
    void VuelveInicioEsquina();
    void StartSaltoDesdeFachada();
    void AterrizaDesdeFachada(float suelo);
    void ExitPorElemento();
    void StartSalirPorArriba(bool valla);
    bool ColocaTrasBorde(float avance);
    void EndSalirPorArriba();
    void StartPasarACanalon();
    void UpdateGiroAFachada();        // 154, 155
    void UpdatePegarseFachada();      // 151
    void UpdatePegadoFachada();       // 152
    void UpdateVerticalFachada();     // 167, 168
    void UpdatePararFachada();        // 169
    void UpdateMoverDirectoFachada(); // 171
    void GoToPuntoFachada(const float* punto);
    void GoToConexionFachada(const float* punto, CInfoFachada* siguiente, const float* punto2, bool esquina);
    void FinRutaPorElemento(int32_t tipo);
    bool TramoFachadaHacia(const float* desde);
    void UpdateMoverFachada(); // 148, 149
    void UpdateCambioFachada();       // 150
    void UpdateSaltoDesdeFachada();   // 136
    void UpdateSalirFachadaArriba();  // 160, 161
    void UpdatePasarACanalon();       // 162
    void UpdateColarseDesdeFachada(); // 158, 159

    // ---- Against the wall and at its corners (PeatonPared.cpp) ----
    /*  92 */ void StartPegadoPared(intptr_t borde) override { LeanPared(reinterpret_cast<CBordeSector*>(borde)); }
    /*  93 */ void StopPegadoPared() override { LeavePared(); }
    /*  94 */ void GolpearPared(intptr_t punto) override { MovePared(reinterpret_cast<const float*>(punto)); }
    bool LeanPared(CBordeSector* borde);
    bool LeavePared();
    void MovePared(const float* punto);
    // The corner moves of the enemy soldiers' behaviour (their slots carry other names in the base).
    void StartEnganche(const float* punto, const float* pivote, bool derecha);
    void PeekEnganche(const float* punto);
    void HideEnganche();
    int32_t EndEnganche(bool enSeguida);
    void HoldAsomado();
    void OrientaPared(const CBordeSector* borde);
    void QuietoPegadoPared();
    bool CalcPasoPared();
    void PasoAsomar(float signo);
    void UpdateGiroPared();            // 127
    void UpdateAndarPared();           // 129
    void UpdateGirarAntesPared();      // 185
    void UpdateQuietoPared() {}        // 186, 188
    void UpdateAsomateEnganchado();    // 187
    void UpdateEscondeteEnganchado();  // 189
    void UpdateDesenganchatePared();   // 190
    void UpdateEnganchatePared();      // 191

    // ---- Ladders (PeatonEscalas.cpp: getting on and climbing; PeatonEscalaSalidas.cpp: exits, falls) ----
    /*  26 */ void StartEscala(intptr_t escala, intptr_t seguir, intptr_t velocidad) override {
        UseEscala(reinterpret_cast<CBicho*>(escala), uint8_t(seguir != 0), FloatDeArg(velocidad));
    }
    /*  27 */ void StartEscalaObjeto(intptr_t borde) override { DescendBorde(reinterpret_cast<CBordeSector*>(borde)); }
    /*  28 */ void StartAccesoEscala(intptr_t acceso, intptr_t velocidad) override {
        UseAccesoEscala(reinterpret_cast<CBicho*>(acceso), FloatDeArg(velocidad));
    }
    /*  29 */ void SubirEscala() override { ClimbUpEscala(); }
    /*  30 */ void BajarEscala() override { ClimbDownEscala(); }
    /*  31 */ void StopEscala() override { LetGoEscala(); }
    /*  41 */ void StartEscalaRuta(intptr_t escala, intptr_t seguir) override {
        GrabEscala(reinterpret_cast<CBicho*>(escala), uint8_t(seguir != 0));
    }
    // ---- The grappling hook's rope (PeatonGarfio.cpp) ----
    /*  33 */ void StartGancho(intptr_t gancho, intptr_t seguir) override {
        UsaGarfio(reinterpret_cast<CBicho*>(gancho), uint8_t(seguir != 0));
    }
    /*  34 */ void SubirGancho() override { SubeGarfio(); }
    /*  35 */ void BajarGancho() override { BajaGarfio(); }
    /*  36 */ void StopGancho() override { SueltaGarfio(); }
    void UsaGarfio(CBicho* gancho, uint8_t seguir);
    void SubeGarfio();
    void BajaGarfio();
    void SueltaGarfio();
    CInfoEscala* GetInfoGanchoActual() const;
    void CalcSubidaGarfio(bool subir);
    void StartIncGarfioAbajo();
    void StartIncGarfioArriba();
    void EndIncGarfioAbajo(bool descanso);
    void EndIncGarfioArriba(bool descanso);
    void EndSalidaGarfioArriba();
    void EndSalidaGarfioAbajo();
    void EndSubidaGarfio();
    void EnterGarfioQuieto();
    void EnterGarfioHastaArriba();
    void SueltaGarfioEntidad();
    float GetFinBajadaGarfio() const;
    void UpdateGarfioEncarar();      // 64
    void UpdateGarfioIncAbajo();     // 65
    void UpdateGarfioIncArriba();    // 66
    void UpdateGarfioTrepar();       // 68
    void UpdateGarfioHastaArriba();  // 69
    void UpdateGarfioSalirArriba();  // 76
    void UpdateGarfioSalirAbajo();   // 77
    // Where a creature that leaves a climb over the top of the border stands: 22 units in along its
    // normal, kept inside its sector.
    bool GetPuntoSobreBorde(const CBordeSector* arriba, float* pos) const;

    enum UsoEscala : int32_t { USO_SUBIENDO, USO_BAJANDO, USO_QUIETO };
    void UseEscala(CBicho* escala, uint8_t seguir, float velocidad);
    void GrabEscala(CBicho* escala, uint8_t seguir);
    void UseAccesoEscala(CBicho* acceso, float velocidad);
    void StartIncEscalaDesdeAbajoAcceso();
    void StartIncEscalaDesdeArribaAcceso();
    void DescendBorde(CBordeSector* borde);
    void ClimbUpEscala();
    void ClimbDownEscala();
    void LetGoEscala();
    CInfoEscala* GetInfoEscalaActual() const;
    uint8_t SubePor(const CSector* abajo, const CSector* arriba) const;
    bool GiraHaciaEscala(uint32_t rumbo);
    // The height the top exit's animation rises (its relative position's vertical part).
    float GetAlturaSalidaArriba() const;
    void RegistraEnEscala(int32_t como);
    void DesregistraEnEscala(int32_t como);
    void SetContornoEscala();
    void ReleaseEscala();
    int32_t AvanceEscala(bool subir) const;
    int32_t QuietoEscala() const;
    void PlayAnimacionEscala(int32_t cual, bool aunCongelado = false);
    void SetupTrepar(bool subir);
    bool StepEscala();
    float GetFinBajadaEscala() const;
    void StartIncEscalaDesdeAbajo();
    void EndIncEscalaDesdeAbajo();
    void StartIncEscalaDesdeArriba();
    void EndIncEscalaDesdeArriba();
    void StartSalidaArriba();
    void StartSalidaAbajo();
    void EndSalEscalaPorArriba();
    void StartSalEscalaADestino();
    void EndSalEscalaADestino();
    void EndSalEscalaPorAbajo();
    void CancelManiobraEscala();
    void TestEscalaPerdida();
    void StartEscalaCaerHerido(bool inclinada);
    void EndCaidaEscalaHerido(bool mover);
    bool LeaveTipoEscala();
    void UpdateGirarHaciaEscala();        // 47
    void UpdateEscalaTrepar();            // 48
    void UpdateEscalaSubirHastaAltura();  // 49
    void UpdateSalEscalaPorArriba();      // 51
    void UpdateSalEscalaADestino();       // 52
    void UpdateIncEscalaDesdeArriba();    // 54
    void UpdateIncEscalaDesdeAbajo();     // 57
    void UpdateIncEscalaDesdeArribaAcceso(); // 56
    void UpdateIncEscalaDesdeAbajoAcceso();  // 58
    bool IsCambioAccesoListo();
    void UpdateGirarHaciaAcceso();           // 61
    void UpdateSalEscalaPorAbajo();       // 59
    void UpdateSalEscalaADestinoBajada(); // 60
    void UpdateEscalaCaerHeridoT1();      // 9, 10
    void UpdateEscalaCaerHeridoT2();      // 11, 12
    void UpdateEscalaCaerHeridoT3();      // 13

    // ---- Poles (PeatonPosteTrepar.cpp: taking hold, climbing, down, to and from the cable, the fall) ----
    /*  95 */ void StartPoste(intptr_t poste, intptr_t aCable) override {
        ClimbPoste(reinterpret_cast<CBicho*>(poste), uint8_t(aCable != 0));
    }
    /*  96 */ void MoverPoste(intptr_t aCable) override { ClimbUpPoste(uint8_t(aCable != 0)); }
    /*  97 */ void SubirPoste() override { ClimbDownPoste(); }
    /*  98 */ void BajarPoste() override { AbandonaModoEspecial(); }
    /*  99 */ void SoltarPoste() override { EmpiezaApuntarEnPoste(); }
    /* 100 */ void FinPoste() override { TerminaApuntarEnPoste(); }
    /*  71 */ void StartCableDesdeVentana(intptr_t poste) override {
        MoveCableAPoste(reinterpret_cast<CBicho*>(poste));
    }
    /*  86 */ void StartCableColgado(intptr_t acceso) override { ClimbPosteACable(reinterpret_cast<CBicho*>(acceso)); }
    // From a cable's access point up its pole straight onto the cable (PeatonExtremosCable.cpp).
    void ClimbPosteACable(CBicho* acceso);
    CDatosAccesoCable* EmpiezaOrdenAcceso(CBicho* acceso, const char* orden);
    void UpdateGirarHaciaPosteDeCable(); // 89
    void UpdateEmpiezaSubirPosteACable(); // 80
    void UpdatePosteSubirACable();       // 90
    void ClimbPoste(CBicho* poste, uint8_t aCable);
    void ClimbUpPoste(uint8_t aCable);
    void ClimbDownPoste();
    void MoveCableAPoste(CBicho* poste);
    void SetupTreparPoste();
    void EmpiezaSubirPoste(int32_t estado = EP_EMPIEZA_SUBIR_POSTE);
    bool PasoVerticalPoste(const char* orden);
    void SalPosteACable();
    void SujetaPosteHecho();
    float GetAlturaSalPaloArriba() const;
    void PlayAnimacionDuracion(int32_t cual, bool aunCongelado = false);
    void EndTerminaBajarPoste();
    void EndSalPosteACable();
    void EndSalDeCableAPoste();
    void StartPosteCaerHerido();
    // A creature on a pole or cable that is no longer there falls off it wounded.
    void TestPosteCablePerdido();
    void UpdateGirarHaciaPoste();     // 78
    void UpdateEmpiezaSubirPoste();   // 79
    void UpdateTerminaBajarPoste();   // 81
    void UpdatePosteTrepar();         // 82
    void UpdateSalPosteACable();      // 91
    void UpdateSalDeCableAPoste();    // 102
    void UpdatePosteCaerHeridoT1();   // 14
    void UpdatePosteCaerHeridoT2();   // 15
    void UpdatePosteCaerHeridoT3();   // 16
    // A frozen creature's railing jump that does not land falls on from the air (18) and lands (19).
    void StartCaidaHerido(float velVertical);
    void UpdateCaidaHerido();         // 18
    void UpdateAterrizajeHerido();    // 19

    // ---- Cables (PeatonCables.cpp: hanging, moving along, turning, dropping, the fall, the trip) ----
    /*  84 */ void StartCable(intptr_t acceso) override { HangFromAccesoCable(reinterpret_cast<CBicho*>(acceso)); }
    /*  85 */ void StartCableDesdeObjeto(intptr_t cable) override { HangFromCable(reinterpret_cast<CCable*>(cable)); }
    /*  87 */ void AvanzarCableA(intptr_t) override;
    /*  88 */ void AvanzarCableB(intptr_t punto) override {
        MoveAlongCableToPunto(reinterpret_cast<const float*>(punto));
    }
    /*  89 */ void MoverCable(intptr_t cable, intptr_t fraccion) override {
        MoveAlongCableToFraccion(reinterpret_cast<CCable*>(cable),
                                 fraccion ? *reinterpret_cast<const float*>(fraccion) : 0.0f);
    }
    /*  90 */ void SoltarCable(intptr_t) override { LetGoCable(); }
    /*  53 */ void EntrarVentanaCable(intptr_t ventana) override {
        EnterVentanaDesdeCable(reinterpret_cast<CBicho*>(ventana));
    }
    // The cable's ends: its access point from the ground, a window at the end reached (PeatonExtremosCable.cpp).
    void HangFromAccesoCable(CBicho* acceso);
    void EnterVentanaDesdeCable(CBicho* ventana);
    bool IsVentanaEntrableDesdeCable(const CBicho* ventana) const;
    void EnterCableAVentana(CBicho* ventana);
    void UpdateCableAVentana(); // 112
    // The grab of a cable from where the creature stands, once the cable is known (slots 84, 85).
    void AgarraCable(CCable* cable);
    /* 157 */ void StartCaidaPoste() override { TripOverCable(); }
    /* 198 */ bool IsEnCable() override;
    /* 199 */ bool IsEnPoste() override;
    CCable* GetCableColgado() override { return m_tipoEstado == TEP_CABLE ? m_cable : nullptr; }
    // The drop line under the unit while it hangs; null otherwise.
    const CSombraColgado* GetSombraColgado() const { return m_sombraColgado; }
    void HangFromCable(CCable* cable);
    void MoveAlongCableToPunto(const float* punto);
    void MoveAlongCableToFraccion(CCable* cable, float fraccion);
    void LetGoCable();
    void TripOverCable();
    float GetAlturaEnCable(const CCable* cable, const float* punto) const;
    uint32_t GetRumboCable(const CCable* cable, uint8_t haciaPrimero) const;
    void GetPuntoAgarreCable(const CCable* cable, float* punto, CSector** sector);
    bool StepRutaCable();
    bool PasaACableEnlazado();
    bool FindAterrizajeCable();
    void EmpiezaColgarse();
    void TerminaGiroEnCable();
    void SalDelCable();
    void GirarEnCable(int32_t estado);
    void StartCableCaerHerido(bool directoT2);
    void GoToDireccionCable(uint32_t rumbo, float velocidad, bool correr);
    void UpdateGirarHaciaCable();      // 92
    void UpdateColgarseCable();        // 93
    void UpdateCableAvanzarRuta();     // 94
    void UpdateCableAvanzarAPunto();   // 95
    void UpdateCableGirar();           // 96, 97
    void UpdateSoltarCable();          // 134
    void UpdateCableCaerHeridoT1();    // 20
    void UpdateCableCaerHeridoT2();    // 21
    void UpdateCableCaerHeridoT3();    // 22
    void UpdateTropezadoCable();       // 179
    void UpdateDireccionCable();       // 172
    void UpdateGiroCable();            // 173

    // ---- Special moves' entry points (PeatonFamiliasPendientes.cpp) ----
    bool LeaveTipoFachada();
    void EnterParadoEnCable();
    void EnterSujetoAPoste();
    void EnterQuietoEnEscala();
    void StepOffEscalaArriba();
    void CancelManiobra();
    void ClearEmpujes();
    void SalidaComunEscala();

    // ---- Step record, turning and ground tests (PeatonPasos.cpp) ----
    void ApplyGiroPaso();
    void ApplyPaso();
    void ApplyPasoYGiro();
    void SetPosicionSector(const float* pos, CSector* sector);
    void CalcGiroPaso();
    void ProjectPasoSuelo();
    void ProjectPasoCaida();
    void ApplyVelocidadVertical();
    void CalcPasoSalto(int32_t n);
    void CalcPasoSaltoEn(int32_t n, int32_t k);
    void CalcPasoCaida();
    void CalcPasoCaidaFrenada();
    void CalcPasoCaidaVertical();
    void SetReposo();
    void SetFiltroSector(int32_t k);
    bool IsPasoPermitido(CPasoMotor* paso);
    bool IsSectorPermitidoCanijo(const CSector* sector) const;

    // ---- Gait animations, turning starts, twist and presentation (PeatonMarcha.cpp) ----
    void ClearAnimacionGiro();
    void StartAnimacionMarcha();
    void SetAnimacionesMarcha();
    void RenuevaAnimacionesMarcha();
    void SetAnimacionesBuceo();
    void UpdateAnimacionAndar();
    void UpdateAnimacionCorrer();
    void StartGiroEnSitio(uint32_t rumbo);
    // One tick of the turn in place that comes before a move: the order fails when the step is refused;
    // true once the creature faces `anguloObjetivo`, the move then to be started by the caller.
    bool GiraAntesDeManiobra();
    // One tick of the turn in place toward `anguloObjetivo`; true once faced. With the step tested, a
    // blocked one fails the order.
    bool GiraHaciaObjetivo(bool compruebaPaso);
    void StartGiroQuieto(uint32_t rumbo);
    void StartGiroPosturaEspecial(uint32_t rumbo);
    bool IsGiroAnimadorCerca(int32_t animacion, uint32_t rumbo);
    void UpdatePresentacion();
    void UpdateSombraColgado();
    void UpdateInclinacionSuelo();
    void UpdateTorsion();
    void SetObjetivoTorsionRaiz(const float* punto);

    // ---- Movement orders on foot (PeatonOrdenes.cpp) ----
    void GoToPunto(const float* punto, float velocidad, uint32_t flags);
    void GoToBorde(const float* punto, CBordeSector* borde, float velocidad, const float* trasBorde,
                   uint32_t flags);
    void GoToPuntoDesvio(const float* punto, float velocidad, uint32_t flags);
    void GoToBordeDesvio(const float* punto, CBordeSector* borde, float velocidad, const float* trasBorde,
                         uint32_t flags, int32_t indiceArista);
    void DiveToPunto(const float* punto, float velocidad);
    void DiveToBorde(const float* punto, CBordeSector* borde, float velocidad);
    void StopFrenando();
    void Detiene();
    int32_t GetLadoEsquina(const float* punto);
    void PreparaMarcha(uint32_t flags, float velocidad);

    // ---- Collisions with units and objects (PeatonColisiones.cpp) ----
    bool TestColisionObjeto(CPasoMotor* paso, CForma* forma, CSector* sector, const float* pos,
                            uint32_t angulo);
    float CastPasoFormas(CPasoMotor* paso, const float* vector);
    void EsquivaBichos();
    bool SeparaDeBichos();
    void ProjectPasoEmpuje();
    void SetVentanaImpacto(CBicho* ventana);
    void UpdateEsquivar();     // state 138
    void UpdateBuscarSalida(); // state 180

    // ---- Walking steps, target borders, braking tests (PeatonBordes.cpp) ----
    void CalcPasoHaciaDestino(bool sinMezcla);
    void CalcPasoHaciaDestinoBorde(bool sinMezcla);
    bool CalcPasoLateral();
    void CalcPasoBorde(float t);
    bool IsCercaBorde(float* t);
    void CruzaBorde();
    void VuelveASector();
    void RecortaPasoDestino();
    void ContinuaPasoBorde();
    bool TestFrenadaGiro(CPasoMotor* paso);
    bool TestFrenada(CPasoMotor* paso);
    void GetPuntoParada(float* posicion, CSector** sector);
    int32_t UseAutoTransfer();

    // ---- Route upkeep and avoidance (PeatonRuta.cpp) ----
    bool ReplanDesvio(CSector* sector, const float* punto);
    bool UpdateRuta(CSector* sector, const float* punto);
    bool EsquivaBichoRuta(CSector* sector, const float* punto);
    bool FindBichoEnPuntoRuta(CSector* sector);
    bool EsquivaBichoSegmento(CSector* sector);
    void FrenaTrasBicho();

    // ---- Walking handlers (PeatonAndar.cpp, PeatonDesvio.cpp, PeatonFrenadas.cpp) ----
    void UpdateArrancarGirando();      // 33
    void UpdateArrancarGirandoBorde(); // 34
    void UpdateAndarRuta();            // 35
    void UpdateAndarRutaBorde();       // 36
    void UpdateFrenarParada();         // 37
    void UpdateFrenarLlegada();        // 38
    void UpdateFrenarNadando();        // 39
    void UpdateGirarAntesDesvio();     // 40
    void UpdateGirarAntesSegmento();   // 41
    void UpdateGirarEnSitio();         // 44
    void UpdateGirarSentadoPunto();    // 45
    void UpdateGirarSentadoAngulo();   // 46
    // The seated turns' shared order and tick.
    void StartGiroSentado(uint32_t rumbo, intptr_t codigoVelocidad, int32_t estado);
    void UpdateGiroSentado(bool haciaPunto);
    void UpdateAndarDesvio();          // 42
    void UpdateAndarSegmento();        // 43
    void UpdateDerribarPuerta();       // 146
    // Rows whose move is not built yet: the state lasts its animation's countdown, then the order ends
    // as failed, so that nobody waits on it for ever.
    void UpdateSinMovimiento();
    // Out of control: knocked down, thrown back, falling or drifting dead.
    void UpdateCaidaMuerto();        // 2
    void UpdateEmpujado();           // 4
    void UpdateDerribado();          // 5
    void UpdateDerribadoExplosion(); // 6
    void UpdateEmpujadoSuelo();      // 7
    void UpdateMuertoEnAgua();       // 8
    void UpdateCaidaMortal();        // 25
    void UpdateLevantarse();
    void StartDerriboPropio();
    void CalcPasoCorriente();
    void PasoEmpuje(bool conGravedad);
    bool TerminaEmpuje(bool conGravedad);
    bool HundeCuerpo();

    // ---- Helpers of the walking families ----
    // Gait requests (PeatonMarcha.cpp).
    void PideGiro(int32_t animacion, uint32_t rumbo, uint32_t giro);
    // Orders (PeatonOrdenes.cpp).
    void PasoEnSitio();
    void ArrancaNadando();
    void DecideArranque(int32_t estadoGiro, int32_t estadoAndar, uint32_t flags, bool borde);
    void EntregaOrden();
    void MarcaInicioOrden(uint32_t flags);
    void FallaOrden(const char* orden, const char* motivo);
    int32_t GetLadoDesvio() const;
    bool IsBordeDeOrden(const CBordeSector* borde) const;
    bool LlegaABorde();
    bool IsPuntoOcupado(const float* punto);
    void ArrancaDesvio(int32_t estadoGiro, int32_t estadoAndar, uint32_t flags);
    // Steps and borders (PeatonBordes.cpp).
    void CalcPasoHaciaDestinoComun(bool sinMezcla, bool hastaBorde);
    bool TestFrenadaComun(const CPasoMotor* paso, bool giro);
    void TerminaEnSegmento(float t);
    // Walking (PeatonAndar.cpp).
    void EntraAndarDesdeGiro(int32_t estado);
    void ConfirmaPaso();
    void Llega();
    bool ApuntaYPropone(bool borde, bool proponer);
    bool IsPasoPasado(float ds2, float dc2) const;
    void DerribaPuerta();
    void VuelveAGiroBorde(uint32_t limite);
    // Detours (PeatonDesvio.cpp).
    void EntraGiroDesvio(int32_t estado);
    void UpdateGiroAntesDesvio(int32_t estadoAndar);
    bool ProponePasoDesvio(bool segmento, CPasoMotor* copia);
    bool BloqueoPrimerTick(int32_t estadoGiro, const CPasoMotor& copia);
    bool ReplanDesdePaso();
    // Braking (PeatonFrenadas.cpp).
    void PideQuietoMarcha();
    void EntraFrenada(int32_t estado);
    void EntraFrenadaNadando(float dx, float dy);
    void TerminaFrenada(bool pararAnimacion);
    void UpdateFrenarHaciaDestino(bool nadando);
    // Route upkeep (PeatonRuta.cpp).
    bool GetRangoCeldas(CSector* sector, const float* a, const float* b, int32_t* rango);
    bool IsCorriendoAPie() const;
    bool IsObstaculoActivo(CBicho* otro, MotorPeaton* motor);
    bool IsBichoObstaculo(CBicho* otro);
    bool IsBichoObstaculoSegmento(CBicho* otro);
    bool CortaBichoRuta(CBicho* otro, const float* inicio, const float* via, float* mejor, CPunto2D* centro,
                        float* radio);
    bool CalculaPuntoDesvio(CSector* sector, const CPunto2D& centro, float radio, const float* inicio,
                            const float* via, CPunto3D* punto);
    void SetVelSaltoHaciaDestino(const float* desde);
    static void AvisaBloqueo(CBicho* otro);
    bool CortaBichoSegmento(CBicho* otro, CPunto3D* nuevo);
    // Collisions (PeatonColisiones.cpp).
    bool SolapaAltura(const CPasoMotor* paso, float zOtro, float alturaOtro) const;

    // A float order argument travels in the low 32 bits of its slot word.
    static float FloatDeArg(intptr_t v);
    static intptr_t ArgDeFloat(float f);

    // How Init makes sure of a sound: the world's loader, or a test's.
    static int32_t CargaSonidoMundo(uint32_t codigo);
    static int32_t (*s_cargaSonido)(uint32_t codigo);
    // How the landings read a global parameter: the running game's list, or a test's.
    static float ParametroGlobalMundo(const char* nombre, float porDefecto);
    static float (*s_parametroGlobal)(const char* nombre, float porDefecto);

    // A loaded record named a detour obstacle by its position; the relinking after the load finds it.
    bool m_obstaculoPendiente = false;

private:
    static uint32_t* Escribe(uint32_t* salida, uint32_t valor) {
        *salida = valor;
        return salida;
    }
};
