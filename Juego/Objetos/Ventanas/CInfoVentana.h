// The window record a window entity publishes as its kind data: where it stands, what a unit may do
// through it (look, squeeze, pass, jump), the places ladders, hooks and jumps use, and the services
// other subsystems call on it (facade attachment, taking the pair out of use, access kind).
#pragma once

#include "Juego/Contratos/DatosObjetosMapa.h"

#include <cstdint>

class CBicho;
class CCable;
class CSector;
class CInfoFachada;
class CFlujoGrabacion;

// The interface part of its base (CDatosVentanaMapa) is what the player units' tests and the view read;
// the record keeps it in step with its own fields (SincronizaInterfaz).
struct CInfoVentana : CDatosVentanaMapa {
    // Beyond the base's flag bits: the frame of this record keeps 16 bits in the saved form.
    uint8_t colocada = 0; // "POS" was given
    uint8_t autorada = 0; // read from data (0 for a clone)
    uint8_t tieneMarco = 0;
    float alturaMarco = 1.0f;
    float puntosMarco[2][3] = {}; // "MARCO_P1", "MARCO_P2"
    uint8_t tieneRefAsomado = 0;
    float refAsomado[3] = {};
    CLugar canalonLugar;
    uint8_t tieneInicioSalto = 0;
    float inicioSalto[3] = {};
    CLugar salto;      // "XYZ_SALTO" or "POS"
    CLugar aterrizaje; // the ground beyond the window for the jump
    CCable* pCable = nullptr;
    CCable* pCanalon = nullptr;
    uint8_t escalaPermitida = 1;
    CLugar frente; // 3 units ahead of the window entity
    CBicho* escala = nullptr;
    CLugar colgado;
    uint32_t anguloColgado = 0;
    CLugar pieEscala;
    uint32_t anguloEspalda = 0;
    uint8_t ganchoPermitido = 0;
    CLugar origenGancho;
    CBicho* unidadGancho = nullptr;
    CLugar lugarGancho;
    uint32_t anguloGancho = 0;
    CLugar pieGancho;
    uint32_t anguloEspaldaGancho = 0;
    CLugar posicion; // "POS"
    int32_t escenario = 0;
    uint32_t anguloVentana = 0; // "ANGULO"
    uint8_t fueraDeUso = 0;
    uint8_t enUso = 0;
    uint8_t tieneDummy = 0;
    uint8_t tieneMejorAngulo = 0, mejorAnguloForzado = 0;
    uint32_t mejorAngulo = 0;
    float puntoFachada[3] = {};
    float puntoSueloFachada[3] = {};
    int32_t nivelAltura = 3;
    int32_t idFachada = -1;
    CBicho* contraparte = nullptr;
    CBicho* propia = nullptr;

    // Copies the fields the interface part repeats.
    void SincronizaInterfaz();

    // Services.
    void AttachFachada(const CInfoFachada* fachada);
    CInfoFachada* GetInfoFachada() const;
    void Disable();
    void Enable();
    bool IsDisabled() const;
    // 3 a cable reaches the window, 2 a gutter cable, else 1.
    int32_t GetTipoAcceso() const;
    bool PuedeColgarEscala() const;
    bool PuedeColgarGancho() const;
    bool PuedeColgarGanchoDesde() const;
    bool GetPosicionPropia(const CBicho* unidad, float* punto, CSector** sector, uint32_t* angulo) const;
    bool GetPuntoSalto(const CBicho* unidad, float* punto, CSector** sector, uint32_t* angulo) const;
    bool GetPuntoInicioSalto(const CBicho* unidad, float* punto, CSector** sector, uint32_t* angulo) const;
    // The counterpart's frame middle lowered by d, projected on the facade's base and moved 12 units out.
    bool GetPuntoFachada(const CInfoFachada* fachada, float d, float salida[3]) const;

    // The saved form (after the behaviour's own fields); 1 on a failure.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

// The record of a window entity, or null when the entity is no window or publishes none.
CInfoVentana* GetInfoVentana(const CBicho* ventana);
