// The objects that draw or mislead soldiers: the decoy that sounds while switched on and its remote
// switch, the footprints units leave, and the bottle and cigarettes a unit throws for soldiers to go to.
#pragma once

#include "Juego/Comportamientos/Objetos/CComporObjeto.h"

#include <cstddef>
#include <cstdint>

struct CRuido;

// The decoy's kind data.
struct CDatosSenuelo {
    enum : int32_t { ENCENDIDO = 0, APAGADO = 1, ROTO = 2 };
    uint8_t roto = 0;
    uint8_t sonando = 0;
    uint8_t relleno[2] = {};
    int32_t estado = APAGADO;
    int32_t sonido = 0;
    CRuido* ruido = nullptr;
};
static_assert(offsetof(CDatosSenuelo, estado) == 4 && offsetof(CDatosSenuelo, sonido) == 8 &&
              offsetof(CDatosSenuelo, ruido) == 16);

class ComporSenuelo : public CComporConRegistro {
public:
    ~ComporSenuelo() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void Restaura() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;

    CDatosSenuelo m_datos;

protected:
    int32_t GetTipoDeclarado() const override { return 5; } // TPB_SENUELO
    void* GetDatosTipo() override { return &m_datos; }
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    void Calla();
};

// The remote switch's kind data: the decoy and its token.
struct CDatosActivador {
    CBicho* senuelo = nullptr;
    char token[32] = "SENUELO";
};

class ComporActivador : public CComporConRegistro {
public:
    ~ComporActivador() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void OnInsertaEnMundo() override;
    void Tick() override {}
    void RecibeMensaje(int32_t codigo, void* datos) override;

    CDatosActivador m_datos;

protected:
    int32_t GetTipoDeclarado() const override { return 76; } // TPB_ACTIVADOR
    void* GetDatosTipo() override { return &m_datos; }
    void LiberaPropio() override { m_datos = CDatosActivador{}; }
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;
};

// The footprint's kind data: who left it, the step's heading in degrees, the ticks it has left and the
// trail's running number.
struct CDatosPisada {
    CBicho* dueno = nullptr;
    float angulo = 0.0f;
    int32_t vida = 0;
    int32_t secuencia = 0;
};

class ComporPisada : public CComporConRegistro {
public:
    ~ComporPisada() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    // The trail's own way in: the record instead of a parameter node.
    int32_t Load(const CDatosPisada& datos);
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void Tick() override;

    CDatosPisada m_datos;
    uint8_t m_listada = 0;

protected:
    int32_t GetTipoDeclarado() const override { return 9; } // TPB_PISADA
    void* GetDatosTipo() override { return &m_datos; }
    void LiberaPropio() override {
        m_datos = CDatosPisada{};
        m_listada = 0;
    }
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;
};

// The bottle: thrown, it is hidden while it flies and lies at the landing point after.
class ComporBotella : public CComporConRegistro {
public:
    ~ComporBotella() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    const char16_t* GetNombreVisible() override;
    char* GetNombre(char* nombre) override;

    uint32_t m_idNombre = 0;
    uint32_t m_idNombreNarcotizada = 0;
    int32_t m_vuelo = 0;

protected:
    void LiberaPropio() override { m_idNombre = m_idNombreNarcotizada = 0, m_vuelo = 0; }
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;
};

// The cigarettes' kind data.
struct CDatosTabaco {
    int32_t cigarros = 0;
    int32_t unidades = 1;
    CBicho* fumador = nullptr;
    int32_t vuelo = 0;
};
static_assert(offsetof(CDatosTabaco, unidades) == 4 && offsetof(CDatosTabaco, fumador) == 8);

class ComporTabaco : public CComporConRegistro {
public:
    ~ComporTabaco() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void OnInsertaEnMundo() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    bool GetTextoContador(char* texto, int32_t tam) override;

    CDatosTabaco m_datos;

protected:
    int32_t GetTipoDeclarado() const override { return 19; } // TPB_TABACO
    void* GetDatosTipo() override { return &m_datos; }
    void LiberaPropio() override { m_datos = CDatosTabaco{}; }
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;
};

// The flight of a thrown lure in ticks: a thirtieth of the distance from the thrower to the landing
// point, truncated, and at least 1.
int32_t GetTicksVueloSenuelo(const CBicho* lanzador, const float* aterrizaje);
