// The walking engine's saved record, its tail and the relinking after a load. After the base engine's
// part every field follows in the order of the record's layout, each in its own width, little-endian;
// references go by name or index, never as addresses, and the bytes the layout names no field for are
// written as zeros. Every value a load uses as an index, a divisor or a count is checked.
#include "Juego/Motores/Peaton/MotorPeaton.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Caminos/CRuta.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/CRutaCable.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// Longest point list a saved engine may hold; a larger count is a corrupt record.
constexpr int32_t MAX_PUNTOS_LISTA = 4096;
constexpr int32_t MAX_FILA_MARCHA_ESPECIAL = 64;

// One direction of the record over a stream: each call moves one field and remembers the first failure.
class CCampos {
public:
    CCampos(int32_t bEscribe, CFlujoGrabacion* flujo) : w(bEscribe), f(flujo) {}
    bool Ok() const { return ok; }
    void Falla() { ok = false; }

    void U8(uint8_t& v) { ok = ok && SerializeU8(w, &v, f) == 0; }
    void B(bool& v) {
        uint8_t b = v ? 1 : 0;
        U8(b);
        v = b != 0;
    }
    void I32(int32_t& v) { ok = ok && SerializeI32(w, &v, f) == 0; }
    void U32(uint32_t& v) { ok = ok && SerializeU32(w, &v, f) == 0; }
    void F32(float& v) { ok = ok && SerializeF32(w, &v, f) == 0; }
    void F32s(float* v, int32_t n) { ok = ok && SerializeF32s(w, v, n, f) == 0; }
    // Bytes that carry no field: zeros on the stream, ignored when read.
    void Cero(int32_t n) {
        for (int32_t i = 0; i < n && ok; i++) {
            uint8_t z = 0;
            U8(z);
        }
    }
    void Bicho(CBicho*& b) { ok = ok && SerializeRefBicho(w, &b, f) == 0; }
    void Sector(CSector*& s) { ok = ok && SerializeRefEnte(w, &s, f) == 0; }
    void Dato12(float* p, CSector*& s) { ok = ok && SerializeDato12(w, p, &s, f) == 0; }
    void Borde(CBordeSector*& b) { ok = ok && SerializeRefBorde(w, &b, f) == 0; }
    // An object by name: a presence word, then the name the object keeps.
    void Cable(CCable*& c) {
        int32_t presente = c ? 1 : 0;
        I32(presente);
        if (!ok || !presente) {
            if (!w) c = nullptr;
            return;
        }
        char nombre[32] = {};
        if (w) std::snprintf(nombre, sizeof(nombre), "%s", c->GetNombre());
        ok = ok && SerializeCadena(w, nombre, sizeof(nombre), f) == 0;
        if (!ok || w) return;
        nombre[sizeof(nombre) - 1] = 0;
        c = FindCable(nombre);
        if (!c) {
            plat::Traza("MotorPeaton: cable \"%s\" desconocido en la partida", nombre);
            ok = false;
        }
    }
    // Reading only: the value read lies in [min, max].
    void Rango(int32_t v, int32_t min, int32_t max, const char* que) {
        if (w || !ok || (v >= min && v <= max)) return;
        plat::Traza("MotorPeaton: %s %d fuera de rango en la partida", que, v);
        ok = false;
    }

private:
    int32_t w;
    CFlujoGrabacion* f;
    bool ok = true;
};

void SerializePaso(CCampos& c, CPasoMotor& p) {
    c.U32(p.angulo);
    c.U32(p.giro);
    c.F32s(p.pos, 3);
    c.Sector(p.sector);
    c.F32(p.longitud);
    c.F32(p.dx);
    c.F32(p.dy);
}

void SerializeSalto(CCampos& c, CSaltoPeaton& s) {
    c.U8(s.lado);
    c.Cero(3);
    c.F32(s.zInicio);
    c.F32(s.zApice);
    c.F32(s.coefA);
    c.F32(s.coefB);
}

int32_t SerializeLista(int32_t w, std::deque<CPunto3D>& lista, CFlujoGrabacion* flujo) {
    int32_t n = static_cast<int32_t>(lista.size());
    if (SerializeI32(w, &n, flujo) != 0) return 1;
    if (!w) {
        lista.clear();
        if (n < 0 || n > MAX_PUNTOS_LISTA) {
            plat::Traza("MotorPeaton: lista de %d puntos en la partida", n);
            return 1;
        }
    }
    for (int32_t i = 0; i < n; i++) {
        CPunto3D p = w ? lista[static_cast<size_t>(i)] : CPunto3D{};
        float v[3] = {p.x, p.y, p.z};
        if (SerializeF32s(w, v, 3, flujo) != 0) return 1;
        if (!w) lista.push_back({v[0], v[1], v[2]});
    }
    return 0;
}

} // namespace

int32_t MotorPeaton::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        ClearCampos();
        m_obstaculoPendiente = false;
    }
    if (CMotor::Serialize(bEscribe, flujo) != 0) {
        if (!bEscribe) ReleaseListas();
        return 1;
    }
    if (!m_bEnganchado) return 0;
    if (SerializeCampos(bEscribe, flujo) == 0 && SerializeCola(bEscribe, flujo) == 0) return 0;
    ReleaseListas();
    CMotor::Reset();
    return 1;
}

int32_t MotorPeaton::SerializeCampos(int32_t w, CFlujoGrabacion* flujo) {
    CCampos c(w, flujo);
    c.U8(m_flagsSectorTemporal);
    c.U8(m_ticksSectorTemporal);
    c.Cero(2);
    c.Sector(m_sectorTemporal);
    c.F32(m_valorContorno);
    c.I32(m_estadoPeaton);
    c.Rango(m_estadoPeaton, 0, NUM_ESTADOS_PEATON - 1, "estado");
    c.I32(m_estadoGuardado);
    c.Rango(m_estadoGuardado, 0, NUM_ESTADOS_PEATON - 1, "estado guardado");
    c.U8(m_comienzaAgachado);
    c.U8(m_seguirTrepando);
    c.U8(m_buscandoSalida);
    c.Cero(1);
    c.Bicho(m_escala);
    c.Bicho(m_garfio);
    c.Bicho(m_objetoUsado);
    c.Dato12(m_puntoVigilado, m_sectorVigilado);
    c.Bicho(m_poste);
    c.Bicho(m_bichoAsociado);
    c.Bicho(m_bichoBloqueante);
    c.Bicho(m_ultimoAtropellador);
    c.Bicho(m_puerta);
    c.Cable(m_cable);
    c.Borde(m_bordeActual);
    c.Borde(m_segmento);
    c.Sector(m_sectorCaida);
    c.Borde(m_bordeSalto);
    c.I32(m_indiceSegmento);
    c.Rango(m_indiceSegmento, -1, MAX_BORDES_SECTOR - 1, "segmento");
    c.U8(m_enTierra);
    c.U8(m_subiendo);
    c.U8(m_primerTick);
    c.B(m_esquivaActiva);
    c.U8(m_contactosActivos);
    c.U8(m_contactosGuardado);
    c.Cero(2);
    c.I32(m_nivelExplosion);
    c.Rango(m_nivelExplosion, 0, 3, "nivel de explosion");
    c.I32(m_animDerribo);
    c.Rango(m_animDerribo, -1, NUM_ANIMACIONES - 1, "animacion de derribo");
    c.I32(m_variacionAndar);
    c.Rango(m_variacionAndar, 0, 10, "variacion de andar");
    c.U8(m_byteTrasVariacion);
    c.U8(m_tieneAndarSigilo);
    c.U8(m_tieneQuietoNadar);
    c.U8(m_tieneNadarLento);
    c.U8(m_tieneCorrerGiro);
    c.B(m_modoDerribarPuerta);
    c.U8(m_giroIniciado);
    c.U8(m_avisoAterrizaje);
    c.U8(m_pasarACableArriba);
    c.U8(m_oclusorPuesto);
    c.U8(m_enEjePoste);
    c.Cero(1);
    c.F32s(m_posInicioPoste, 3);
    c.F32s(m_posPoste, 3);
    c.U8(m_ladoOpuestoNoTransitable);
    c.Cero(3);
    c.I32(m_ticksSinContacto);
    c.I32(m_numChoques);
    c.Rango(m_numChoques, 0, INT32_MAX, "cuenta de choques");
    c.I32(m_numContactos);
    c.Rango(m_numContactos, 0, INT32_MAX, "cuenta de contactos");
    c.I32(m_tipoFiltroSector);
    c.Rango(m_tipoFiltroSector, 0, 5, "filtro de sector");
    c.Cero(16);
    c.F32(m_alturaManos);
    c.F32(m_zCimaEscala);
    c.F32(m_zAntesPaso);
    c.B(m_enVehiculo);
    for (uint8_t* b :
         {&m_caidaDeCabeza, &m_corriendo, &m_enMarchaOrden, &m_ladoPared, &m_entradaAgachado,
          &m_caidaTerminada, &m_congelado, &m_paradaPedida, &m_empujadoEsteTick, &m_empujadoTickAnterior,
          &m_pasoLateralIzq, &m_giroEsquina, &m_acercandose, &m_frenando, &m_primerPaso, &m_noGirarAntes})
        c.U8(*b);
    c.Cero(3);
    c.F32s(m_velSalto, 2);
    c.Cero(16);
    c.U8(m_giroBuceo);
    c.U8(m_empujeBuceo);
    c.U8(m_buceoEnMarcha);
    c.U8(m_controlVerticalBuceo);
    c.U8(m_segundaVelBuceo);
    c.Cero(3);
    c.F32(m_umbralVelBuceo);
    c.F32(m_velBuceo2);
    c.U8(m_controlDirecto);
    c.U8(m_segundaVelAnterior);
    c.U8(m_hundido);
    c.U8(m_puedeBucear);
    c.F32(m_factorDeriva);
    c.U32(m_capacidades);
    c.Cero(4);
    c.U32(m_ticksAnimacion);
    c.Rango(static_cast<int32_t>(std::min<uint32_t>(m_ticksAnimacion, INT32_MAX)), 0,
            static_cast<int32_t>(MAX_TICKS_ANIMACION), "cuenta de animacion");
    for (int32_t* v : {&m_progresoSalto, &m_animVuelo, &m_animFinVuelo, &m_tickCambio, &m_tickFinSalto,
                       &m_tickMarca, &m_ticksTranscurridos, &m_posturaObjetivo, &m_filaMarchaEspecial})
        c.I32(*v);
    c.Rango(m_filaMarchaEspecial, 0, MAX_FILA_MARCHA_ESPECIAL - 1, "fila de marcha especial");
    SerializeSalto(c, m_salto);
    c.U8(m_saltoVentana);
    c.U8(m_salidaPorEscala);
    c.U8(m_salidaPorGancho);
    c.U8(m_saltoLargo);
    c.Cero(12);
    c.F32(m_velImpulso);
    c.U8(m_sentidoCable);
    c.U8(m_maniobraEspecial[0]);
    c.U8(m_maniobraEspecial[1]);
    c.Cero(1);
    c.F32s(m_correccionSalto, 2);
    c.F32(m_factorEmpujeSalto);
    c.F32s(m_posDibujoSalto, 3);
    c.I32(m_escenarioBuceo);
    c.U8(m_caidaAlAgua);
    c.U8(m_saltoConBorde);
    c.Cero(2);
    c.F32s(m_vectorEmpuje, 2);
    c.I32(m_numTicksEmpuje);
    c.I32(m_contadorFrenada);
    c.I32(m_modoTorsion);
    c.Rango(m_modoTorsion, 0, 1, "modo de torsion");
    for (float* v : {m_torsionObjetivo, m_torsionActual, m_acelTorsion, m_maxTorsion, m_maxVelAngTorsion})
        c.F32s(v, NUM_ARTICULACIONES_TORSION);
    c.I32(m_ladoGiroRuta);
    c.Rango(m_ladoGiroRuta, 0, 2, "lado de giro");
    c.F32(m_inclinacion);
    c.F32(m_inclinacionObjetivo);
    c.I32(m_tipoEstado);
    c.Rango(m_tipoEstado, 0, NUM_TIPOS_ESTADO_PEATON - 1, "tipo de estado");
    c.I32(m_modoMarcha);
    c.Rango(m_modoMarcha, 0, 5, "modo de marcha");
    c.I32(m_modoBuceo);
    c.Rango(m_modoBuceo, 0, 1, "modo de buceo");
    // A take-off's kind: from a fall (1) to a ladder's end (8), 0 on the ground.
    c.I32(m_modoSalto);
    c.Rango(m_modoSalto, 0, 8, "modo de salto");
    c.I32(m_selectorQuieto);
    c.Rango(m_selectorQuieto, 0, 7, "selector de quieto");
    c.Cero(8);
    c.Dato12(m_puntoFrenada, m_sectorFrenada);
    SerializePaso(c, m_paso);
    if (c.Ok() && m_peticion.Serialize(w, flujo) != 0) c.Falla();
    for (uint32_t* a : {&m_anguloObjetivo, &m_anguloSaltoValla, &m_velAngularMax, &m_velGiro, &m_deltaGiro,
                        &m_acelAngular, &m_velGiroEnSitio, &m_faseFlotacion, &m_giroRelativo})
        c.U32(*a);
    c.F32s(m_puntoEncarar, 2);
    c.Cero(4);
    c.F32s(m_destino, 3);
    c.F32s(m_origen, 3);
    c.F32(m_zCimaEscalaCopia);
    c.F32s(m_puntoBorde, 3);
    c.F32s(m_puntoTrasBorde, 3);
    c.I32(m_cuentaRevisionRuta);
    c.Rango(m_cuentaRevisionRuta, 0, 4, "cuenta de revision de ruta");
    c.U8(m_hayPuntoTrasBorde);
    c.Cero(3);
    c.F32s(m_velocidad, 2);
    c.F32(m_velVertical);
    c.F32(m_velMax);
    c.F32(m_velocidadPedida);
    c.F32(m_acel);
    c.F32(m_zInicioCaida);
    c.I32(m_numEmpujes);
    c.Rango(m_numEmpujes, 0, INT32_MAX, "cuenta de empujes");
    c.Cero(8);
    c.U32(m_giroBrazada);
    c.F32(m_cabeceo);
    c.F32s(m_empuje, 2);
    c.U8(m_emergiendo);
    c.U8(m_destinoALaIzquierda);
    c.Cero(2);
    c.F32s(m_puntoPared, 2);
    c.Cero(4);
    c.F32s(m_dirPared, 2);
    c.F32s(m_normalPared, 2);
    c.U8(m_bordeAlcanzado);
    c.U8(m_buceoEntrada);
    c.Cero(2);
    c.Dato12(m_puntoAterrizaje, m_sectorAterrizaje);
    c.Sector(m_sectorReserva);
    c.Sector(m_sectorDestinoSalto);
    c.F32s(m_puntoDestinoSalto, 3);
    c.U8(m_entrarDeCabeza);
    c.U8(m_encaraEscalas);
    c.Cero(2);
    c.F32(m_velEscala);
    c.Sector(m_sectorEmerger);
    c.F32s(m_puntoEmerger, 2);
    c.F32(m_zEmerger);
    c.U8(m_buceoSinSalto);
    c.Cero(3);
    c.F32(m_valorContornoGuardado);
    c.F32s(m_puntoIntermedio, 3);
    c.F32s(m_destinoFachadaSiguiente, 3);
    c.U32(m_pasoGiroEsquina);
    c.U32(m_pasoOrbitaEsquina);
    c.F32s(m_pivoteEsquina, 3);
    c.I32(m_fachada);
    c.Rango(m_fachada, -1, INT32_MAX, "fachada");
    c.F32s(m_direccionFachada, 3);
    c.I32(m_fachadaDestino);
    c.Rango(m_fachadaDestino, -1, INT32_MAX, "fachada de destino");
    c.I32(m_tipoRefObjetivo);
    c.Rango(m_tipoRefObjetivo, 0, 3, "tipo de objetivo");
    c.U8(m_llegaElemento);
    c.U8(m_llegaConexion);
    c.U8(m_llegaBase);
    c.Cero(1);
    c.U32(m_giroEsquinaAcumulado);
    c.U32(m_orbitaEsquinaAcumulada);
    c.F32s(m_posInicioEsquina, 3);
    c.U32(m_anguloInicioEsquina);
    c.Sector(m_sectorInicioEsquina);
    c.I32(m_ticksEsquina);
    c.I32(m_faseCaidaFachada);
    c.I32(m_faseCaidaHerido);
    c.U8(m_aterrizajePedido);
    c.U8(m_aterrizajeHeridoPedido);
    c.U8(m_esquinaAnimada);
    c.U8(m_aterrizajeCalculado);
    c.U8(m_sentidoInvertido);
    c.Cero(3);
    c.Bicho(m_bichoEnCamino);
    c.Bicho(m_bichoEsquivado);
    // The detour obstacle goes as a position in the tail; here only its side and indices.
    c.U8(m_ladoDesvio);
    c.Cero(3);
    c.I32(m_indiceDesvio);
    c.I32(m_indiceDesvioFin);
    c.Bicho(m_ventanaImpacto);
    c.U8(m_bloqueoEsteTick);
    c.U8(m_ajusteRuta);
    c.Cero(2);
    c.F32(m_radioPostura);
    c.F32(m_desplCentroPostura);
    c.Bicho(m_bichoEmpuje);
    c.U8(m_direccionRenovada);
    c.U8(m_movimientoVertical);
    c.U8(m_movimientoPositivo);
    c.Cero(5);
    c.U8(m_giroRapido);
    c.U8(m_transferTomado);
    c.Cero(6);
    c.U8(m_objetivoVerticalValido);
    c.U8(m_objetivoLateralValido);
    c.U8(m_sentidoObjetivo);
    // Three fields in bytes the record once left as zeros, so that an older record reads as hands
    // free and no knock-down of the engine's own.
    c.I32(m_modoManos);
    c.Rango(m_modoManos, 0, 10, "modo de manos");
    c.U8(m_derriboPropio);
    c.Rango(m_derriboPropio, 0, 1, "derribo propio");
    c.Cero(3);
    c.I32(m_ticksTendido);
    c.Rango(m_ticksTendido, 0, TICKS_LEVANTARSE, "ticks tendido");
    // What the arms carry, in a byte an older record left as zero: nothing.
    c.U8(m_transporte);
    c.Rango(m_transporte, 0, NUM_MARCHAS_ESPECIALES, "carga en brazos");
    c.Cero(12);
    c.I32(m_ticksBurbujas);
    c.F32(m_mejorRazonSalida);
    c.F32s(m_despHueco, 2);
    c.Dato12(m_puntoFinHueco, m_sectorFinHueco);
    c.U8(m_aterrizado);
    c.Cero(3);
    c.F32(m_correccionAlturaTick);
    c.F32(m_correccionAlturaTotal);
    c.F32s(m_puntoEnganche, 3);
    c.F32s(m_pivotePared, 3);
    c.U32(m_anguloPared);
    c.U32(m_anguloEnganche);
    c.Cero(4);
    c.U32(m_giroAsomar);
    c.U32(m_giroDibujoAsomar);
    c.U32(m_anguloDibujo);
    c.F32(m_fraccionAsomado);
    c.F32s(m_despAsomar, 2);
    c.U8(m_ladoDerecho);
    c.Cero(3);
    c.U8(m_flotando);
    c.Cero(3);
    c.F32(m_alturaFlotacion);
    return c.Ok() ? 0 : 1;
}

int32_t MotorPeaton::SerializeCola(int32_t w, CFlujoGrabacion* flujo) {
    CCampos c(w, flujo);
    // The target by its kind: a unit, an object by name, or nothing.
    if (m_tipoRefObjetivo == 1) {
        c.Bicho(m_refObjetivo);
    } else if (m_tipoRefObjetivo == 2) {
        // Objects by name other than units are not built yet: they travel as units by name.
        c.Bicho(m_refObjetivo);
    } else if (!w) {
        m_refObjetivo = nullptr;
    }
    if (!c.Ok()) return 1;
    if (!w) SetFiltroSector(m_tipoFiltroSector);
    if (SerializeLista(w, m_puntosDesvio, flujo) != 0 || SerializeLista(w, m_ruta, flujo) != 0) return 1;
    // The detour obstacle as a presence word and its position; a load finds it again by that position.
    int32_t hayObstaculo = (m_obstaculoDesvio.bicho || m_obstaculoDesvio.objeto) ? 1 : 0;
    if (w && !hayObstaculo && m_obstaculoPendiente) {
        // Read from a save and not found again yet: it goes back as it came.
        hayObstaculo = 1;
    } else if (w) {
        const CPunto3D p = hayObstaculo ? m_obstaculoDesvio.GetPos() : CPunto3D{0, 0, 0};
        m_posObstaculoDesvio[0] = p.x;
        m_posObstaculoDesvio[1] = p.y;
        m_posObstaculoDesvio[2] = p.z;
    }
    c.I32(hayObstaculo);
    c.F32s(m_posObstaculoDesvio, 3);
    if (!c.Ok()) return 1;
    if (!w) {
        m_obstaculoDesvio = CRefColisionable();
        m_obstaculoPendiente = hayObstaculo != 0;
    }
    // The cable route, with each waypoint's cable by name.
    int32_t hayRuta = m_rutaCable ? 1 : 0;
    c.I32(hayRuta);
    if (!c.Ok()) return 1;
    if (!hayRuta) return 0;
    if (!w) {
        delete m_rutaCable;
        m_rutaCable = new CRutaCable;
    }
    int32_t n = static_cast<int32_t>(m_rutaCable->puntos.size());
    c.I32(n);
    c.Rango(n, 0, MAX_PUNTOS_LISTA, "puntos de ruta de cable");
    if (!c.Ok()) return 1;
    for (int32_t i = 0; i < n; i++) {
        CPuntoRutaCable p = w ? m_rutaCable->puntos[static_cast<size_t>(i)] : CPuntoRutaCable{};
        // A waypoint whose cable cannot be named or found fails the record: a route without its cables
        // cannot be walked.
        if (w && !p.cable) {
            plat::Traza("MotorPeaton: punto de ruta de cable sin cable al guardar");
            return 1;
        }
        c.Cable(p.cable);
        if (!c.Ok()) return 1;
        if (!w && !p.cable) {
            plat::Traza("MotorPeaton: punto de ruta de cable sin cable en la partida");
            return 1;
        }
        c.F32s(p.pos, 3);
        c.U8(p.marca);
        if (!c.Ok()) return 1;
        if (!w) m_rutaCable->puntos.push_back(p);
    }
    c.F32s(m_rutaCable->puntoActual, 3);
    c.U8(m_rutaCable->marcaActual);
    return c.Ok() ? 0 : 1;
}

// The obstacle is found again by its position among the obstacles of his sector first, then of every
// sector of his scenario: the detour may have taken it from a sector further along than his own. Right
// after a load an object may stand in no sector's list yet, so one not found is sought again on the next
// ticks (and saved as it was read meanwhile).
void MotorPeaton::ResolveReferencias() {
    if (!m_bEnganchado || !m_obstaculoPendiente || !m_pBicho) return;
    auto busca = [this](const CSector* s) {
        if (!s || !s->obstaculos) return false;
        for (uint32_t i = 0; i < s->obstaculos->GetNum(); i++) {
            const CRefColisionable* r = (*s->obstaculos)[i];
            if (!r) continue;
            const CPunto3D p = r->GetPos();
            if (p.x == m_posObstaculoDesvio[0] && p.y == m_posObstaculoDesvio[1] &&
                p.z == m_posObstaculoDesvio[2]) {
                m_obstaculoDesvio = *r;
                m_obstaculoPendiente = false;
                return true;
            }
        }
        return false;
    };
    if (busca(m_pBicho->GetSector())) return;
    CMundo* mundo = GetMundo();
    const CEscenario* escenario = mundo ? mundo->GetEscenario(m_pBicho->GetEscenario()) : nullptr;
    for (uint32_t n = 0; escenario && n < escenario->GetNumSectores(); n++)
        if (busca(escenario->GetSectorPorNumero(n))) return;
}
