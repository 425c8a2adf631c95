// The record a ladder publishes as its entity's kind data: where it stands between two floors, where a
// climber gets on and off, its destinations in other scenarios, its kind bytes and how many creatures
// are on it. It begins with what the ladder's selection volume and the usability tests read.
#pragma once

#include "Juego/Contratos/RegistrosMapa.h"

#include <cstdint>

class CBicho;
class CBordeSector;
class CSector;

struct CInfoEscala : CDatosEscalaVolumen {
    float altura = 0.0f;
    // A sheet ladder's lower end; a hatch ladder's height again.
    float extremoInferior = 0.0f;
    float puntoSuperior[3] = {};
    float puntoInferior[3] = {};
    float cabeza[3] = {};
    float pie[3] = {};
    float puntoTransferSubida[3] = {};
    CSector* sectorSuperior = nullptr;
    CSector* sectorInferior = nullptr;
    CBordeSector* bordeInferior = nullptr;
    CBordeSector* bordeSuperior = nullptr;
    // The upper destination's sector is the base's `destinoSubida`.
    float puntoDestinoSubida[3] = {};
    uint32_t anguloDestinoSubida = 0;
    CSector* sectorDestinoBajada = nullptr;
    float puntoDestinoBajada[3] = {};
    uint32_t anguloDestinoBajada = 0;
    float puntoReposo[3] = {};
    CSector* sectorReposo = nullptr;
    uint32_t anguloReposo = 0;
    uint8_t valla = 0;      // the top sector is a fence top
    uint8_t utilizable = 0; // creatures may climb it now
    uint8_t escotilla = 0;
    uint8_t llegaSuelo = 0; // a placed sheet ladder reaches the floor below it
    float longitudSabana = 0.0f;
    int32_t numSabanas = 1;
    uint8_t noPreferente = 0;
    CBicho* propio = nullptr;
    int32_t usuariosSubiendo = 0;
    int32_t usuariosBajando = 0;
    int32_t usuariosArriba = 0;
    // A ladder whose access points lie far apart leans: its foot stands off the wall.
    uint8_t inclinada = 0;
    float inclinacion[3] = {};
    uint8_t alcantarilla = 0;

    CSector* GetSectorDestinoSubida() const { return destinoSubida; }
    bool IsEscalaVentana() const { return colgada != 0; }
    // A ladder in use cannot be picked up until its last climber is off.
    void IncSubiendo() { Inc(usuariosSubiendo); }
    void IncBajando() { Inc(usuariosBajando); }
    void IncArriba() { Inc(usuariosArriba); }
    void DecSubiendo() { Dec(usuariosSubiendo); }
    void DecBajando() { Dec(usuariosBajando); }
    void DecArriba() { Dec(usuariosArriba); }
    bool IsLibre() const { return usuariosSubiendo == 0 && usuariosBajando == 0 && usuariosArriba == 0; }

private:
    bool IsRecogible() const { return portatil && !escotilla && !automatica; }
    void Inc(int32_t& n);
    void Dec(int32_t& n);
};
