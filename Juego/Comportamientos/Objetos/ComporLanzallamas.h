// The flamethrower and its flame. The flamethrower only keeps its fuel and the flame's size; the
// flame is a collidable entity the firing unit carries along, and it burns whatever touches it.
#pragma once

#include "Juego/Comportamientos/Objetos/CComporObjeto.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>


// The flamethrower's kind data as the flamethrower action reads and spends it.
struct CDatosLanzallamas {
    int32_t combustible = 0;
    int32_t capacidad = 0;
    float ancho = 0.0f;
    float largo = 0.0f;
    float alto = 0.0f;
};
static_assert(offsetof(CDatosLanzallamas, capacidad) == 4 && offsetof(CDatosLanzallamas, ancho) == 8 &&
              sizeof(CDatosLanzallamas) == 20);

class ComporLanzallamas : public CComporObjeto {
public:
    ~ComporLanzallamas() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    bool GetTextoContador(char* texto, int32_t tam) override;

    CDatosLanzallamas m_datos;

protected:
    int32_t GetTipoDeclarado() const override { return 29; } // TPB_LANZALLAMAS
    void* GetDatosTipo() override { return &m_datos; }
    void LiberaPropio() override { m_datos = CDatosLanzallamas{}; }
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;
};

class ComporLlama : public CComporConRegistro {
public:
    // An entity touching the flame's volume.
    static constexpr int32_t MSG_TOCA = 38;

    ~ComporLlama() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    // The world sends no contact of its own to the flame: the firing step asks it to touch what
    // stands inside its length, width and height along its heading.
    void Quema(float largo, float ancho, float alto);

    // The flame's look: fires flickering along its length, shown from when it is lit until it is put
    // out, and following the flame as the firing unit moves it. Only drawn; nothing reads it back.
    static constexpr int kFuegos = 3;
    static constexpr const char* ANIMACION_FUEGO = "LLAMA.AN2";
    void Enciende(float largo);
    void Apaga();
    bool IsEncendida() const { return m_bEncendida != 0; }

    CBicho* m_pCriatura = nullptr;

protected:
    void LiberaPropio() override {
        m_pCriatura = nullptr;
        OcultaFuegos();
    }
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    void ColocaFuegos();
    void OcultaFuegos();

    uint8_t m_bEncendida = 0;
    float m_largoFuego = 0.0f;
    std::array<std::unique_ptr<CAnimador2d>, kFuegos> m_fuegos;
};
