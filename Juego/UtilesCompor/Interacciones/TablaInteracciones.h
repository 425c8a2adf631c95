// The 91 rows that describe every shot, knife throw, object throw and grenade: which range and death
// cause apply, which checks decide whether the action is possible, which sounds and noises it makes
// and how it hits.
#pragma once

#include <cstdint>

constexpr int32_t NUM_INTERACCIONES = 91;

enum TipoLineaInteraccion : int32_t { LINEA_NINGUNA = 0, LINEA_VISION = 1, LINEA_SECTORES = 2 };

struct CFilaInteraccion {
    int32_t fila;
    int32_t filaAlcance;
    int32_t causa;
    uint8_t distanciaTest;
    uint8_t distanciaEjecuta;
    uint8_t compruebaLinea;
    uint8_t elevaObjetivo;
    float elevacion;
    uint8_t orientacion;
    uint8_t distancia3D;
    int32_t tipoLinea;
    float factorAltura;
    float arcoOrientacion;
    float distanciaMinima;
    uint32_t sonidoFuente;
    uint32_t ruidoFuente;
    uint32_t sonidoObjetivo;
    uint32_t ruidoObjetivo;
    struct {
        uint8_t sonidoObjetivo;
        uint8_t ruidoObjetivo;
        uint8_t sinImpacto;
        uint8_t impacto;
        uint8_t ventana;
        uint8_t dummy;
        uint8_t reset0;
        uint8_t explosion;
        uint8_t efecto;
    } sw;
    int32_t tipoExplosion;
    int32_t tipoEfecto;
    uint8_t saltaChecks;
    int32_t parametroSonido;
    uint8_t objetoEnPunto;
    uint8_t suelo;
    uint8_t avanza;
    float distanciaAvance;
    uint8_t zonaApunte;
};

// Null outside 0..90.
const CFilaInteraccion* GetFilaInteraccion(int32_t fila);
