// A ramp hinged on the border it shares with a connection sector, tilting between down (a walkable
// slope joining the connection sector) and up (the connection sector leads to the floor beneath it).
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"

#include <cstdint>

class CBordeSector;
class CSector;

enum : int32_t { MSG_RAMPA_SUBIR = 225, MSG_RAMPA_BAJAR = 226 };

// The ramp's record, the entity's kind data.
struct CDatosRampa {
    enum : int32_t { ARRIBA = 0, ABAJO = 1, SUBIENDO = 2, BAJANDO = 3 };
    int32_t estado = ARRIBA;
    CBordeSector* bordeConexion = nullptr; // the connection sector's edge toward the ramp
    CBordeSector* bordeBisagra = nullptr;  // the ramp's edge toward the connection sector
    CBordeSector* bordeDebajo = nullptr;   // the bottom sector's edge toward the connection sector
    CSector* sectorRampa = nullptr;
    CSector* sectorDebajo = nullptr;
    CSector* sectorConexion = nullptr;
    CSector* sectorPlataforma = nullptr;
    CSector* sectorEscape = nullptr;
    float puntoEscape[3] = {};
    // From here to pasos, the block the saved game copies as it lies.
    float alturaBisagra = 0; // the hinge edge's step as read
    float pasoSubida[2] = {};
    float pasoBajada[2] = {};
    float alturasExtremo[2] = {};
    float alturasAbajo[2] = {};
    float alturasArriba[2] = {};
    float tapa[3][3] = {};
    int32_t libre = 0;
    int32_t vecinosBisagra[2] = {};
    int32_t framesSubida = 0, framesBajada = 0;
    int32_t pasos = 0;
};

class ComporRampa : public CComportamiento {
public:
    int32_t Reset() override;
    void Tick() override;
    // 225 raises, 226 lowers; the datum, when given, is the byte that says whether the ramp took it.
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    void Restaura() override;
    void OnInsertaEnMundo() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    const CDatosRampa& GetDatos() const { return m_datos; }

private:
    void Limpia();
    void Desenlaza();
    void EnlazaEstado();
    void ApplyEstado();
    void UpdateContorno();
    void LlevaBichos();
    void Escapa();
    void Avisa() const;
    void Muestra(const char* animacion, int32_t frame) const;
    void Traza(const char* que) const;

    CDatosRampa m_datos;
};
