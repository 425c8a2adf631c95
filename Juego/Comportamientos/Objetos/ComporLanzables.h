// Hand grenades and molotov cocktails: inventory objects that a unit throws at a point; they fly for a
// time that grows with the distance, then the grenade goes off and the molotov leaves a fire that
// burns whoever touches it. Also the grenadier's unlimited grenades and the box of grenades.
#pragma once

#include "Juego/Comportamientos/Objetos/CComporObjeto.h"

#include <cstddef>
#include <cstdint>

class CSector;

// What message 128 carries: who threw, at whom (or null) and where the object lands.
struct CRegistroLanzamiento {
    CBicho* lanzador = nullptr;
    CBicho* objetivo = nullptr;
    float pos[3] = {};
    CSector* sector = nullptr;
};

// Ticks of flight: the straight distance over thirty, truncated.
int32_t GetTicksVuelo(const float* desde, const float* hasta);

// The grenade's kind data: the count, then whether a unit handles it and whether a crowd unit owns it
// (the units themselves are kept beside it).
struct CDatosGranada {
    int32_t cantidad = 1;
    int32_t conManipulador = 0;
    int32_t conDuenoChusma = 0;
};
static_assert(offsetof(CDatosGranada, cantidad) == 0 && offsetof(CDatosGranada, conManipulador) == 4 &&
              offsetof(CDatosGranada, conDuenoChusma) == 8 && sizeof(CDatosGranada) == 12);

// What the grenade and the molotov share: the throw and its flight.
class CComporLanzable : public CComporObjeto {
public:
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    bool GetTextoContador(char* texto, int32_t tam) override;

    CBicho* m_pLanzador = nullptr;
    CDato12 m_aterrizaje;
    int32_t m_vuelo = 0;

protected:
    explicit CComporLanzable(int32_t tipo) : m_tipo(tipo) {}
    virtual int32_t& Cantidad() = 0;
    int32_t m_tipo;
};

class ComporGranada : public CComporLanzable {
public:
    ComporGranada() : CComporLanzable(31) {} // TPB_GRANADA
    ~ComporGranada() override { LiberaPropio(); }
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    void OnInsertaEnMundo() override;

    CDatosGranada m_datos;
    CBicho* m_pManipulador = nullptr;
    CBicho* m_pDuenoChusma = nullptr;

protected:
    int32_t& Cantidad() override { return m_datos.cantidad; }
    int32_t GetTipoDeclarado() const override { return m_tipo; }
    void* GetDatosTipo() override { return &m_datos; }
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;
};

class ComporMolotov : public CComporLanzable {
public:
    ComporMolotov() : CComporLanzable(48) {} // TPB_MOLOTOV
    ~ComporMolotov() override { LiberaPropio(); }
    void Tick() override;
    void OnInsertaEnMundo() override;

    int32_t m_cantidad = 1;

protected:
    int32_t& Cantidad() override { return m_cantidad; }
    int32_t GetTipoDeclarado() const override { return m_tipo; }
    void* GetDatosTipo() override { return &m_cantidad; }
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    void CreaFuego();
};

class ComporExplosionMolotov : public CComporConRegistro {
public:
    ~ComporExplosionMolotov() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;

    int32_t m_quema = 0;
    int32_t m_animacion = 0;
    CBicho* m_pLanzador = nullptr;

protected:
    int32_t GetTipoDeclarado() const override { return 93; } // TPB_EXPLOSION_MOLOTOV
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;
};

struct CDatosGranadero {
    int32_t primera = 0;
    int32_t municion = 0;
    uint8_t byte = 0;
    uint8_t relleno[3] = {};
};
static_assert(offsetof(CDatosGranadero, municion) == 4 && offsetof(CDatosGranadero, byte) == 8 &&
              sizeof(CDatosGranadero) == 12);

class ComporGranadaGranadero : public CComporConRegistro {
public:
    ~ComporGranadaGranadero() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;

    CDatosGranadero m_datos;

protected:
    int32_t GetTipoDeclarado() const override { return 75; } // TPB_GRANADA_GRANADERO
    void* GetDatosTipo() override { return &m_datos; }
    void LiberaPropio() override { m_datos.municion = 0; m_datos.byte = 0; }
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;
};

class ComporCajaGranadas : public CComporConRegistro {
public:
    int32_t SetBicho(CBicho* bicho) override;

protected:
    int32_t GetTipoDeclarado() const override { return 56; } // TPB_CAJA_GRANADAS
    void LiberaPropio() override {}
    int32_t SerializePropio(int32_t, CFlujoGrabacion*) override { return 0; }
};
