// The special volumes whose records the object model defines: ladder and hook volumes, the panel,
// the doors and the puddle used as a flat selection zone.
#pragma once

#include "Juego/Volumenes/VolumenesBasicos.h"

class CBicho;

class Gancho : public CVolumenEspecial {
public:
    ~Gancho() override { LiberaPropio(); }
    int32_t GetTipo() const override { return 12; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    float GetMitadAltura() const override { return m_altura * 0.5f; }

    float m_semiAnchura = 0.0f; // "SEMI_ANCHURA"
    float m_altura = 0.0f;
    uint8_t m_bIgualInvertida = 0; // "IGUAL_CUANDO_INVERTIDA"
    int32_t m_palabra = 0;
    CBicho* m_pBicho = nullptr;
    int32_t m_estado[2] = {};

protected:
    void LiberaPropio();
    // Reading first clears the volume's own fields and the common block.
    int32_t SerializeGancho(int32_t bEscribe, CFlujoGrabacion* flujo);
};

class Escala : public Gancho {
public:
    ~Escala() override { m_valor64 = 0; }
    int32_t GetTipo() const override { return 11; }
    void SetValor64(uint32_t bajo, uint32_t alto) override {
        m_valor64 = (static_cast<uint64_t>(alto) << 32) | bajo;
    }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    uint64_t m_valor64 = 0;
};

class Mampara : public CVolumenEspecial {
public:
    ~Mampara() override { LiberaPropio(); }
    int32_t GetTipo() const override { return 5; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    // The panel's own state, saved as it stands.
    uint8_t m_estado[29] = {};

private:
    void LiberaPropio();
};

class Puertas : public CVolumenEspecial {
public:
    ~Puertas() override { LiberaPropio(); }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    uint8_t m_bDoble = 0; // "DOBLE"
    float m_p1[3] = {};   // "P1"
    float m_p2[3] = {};   // "P2"
    int32_t m_estado[5] = {};
    uint8_t m_bOcultarInvertido = 0; // "OCULTAR_INVERTIDO"
    float m_distancia = 0.0f;        // from P1 to P2
    float m_altura = 0.0f;           // "ALTURA"

private:
    void LiberaPropio();
};

// A flat disc on the ground: the puddle zone.
class Charco : public CVolumenEspecial {
public:
    static constexpr int NUM_PUNTOS_CONTORNO = 20;

    int32_t GetTipo() const override { return 13; }
    // RADIO, and POSFIJA {XYZ, ESC}: a fixed place in a named scenario.
    int32_t Load(CNodoEtiqueta* nodo) override;
    // Presence byte, the common block, the radius.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    void SetRadio(int32_t radio);
    int32_t GetRadio() const { return m_radio; }
    // 20 (x, y) points on the circle around the position, 18 degrees apart.
    void GetContorno(float* xy) const;

private:
    int32_t m_radio = 0;
};

// Relleno of the 3 bytes after a flag byte in a saved block.
int32_t SerializeByteConRelleno(int32_t bEscribe, uint8_t* valor, CFlujoGrabacion* flujo);
