// The firearms and the magazine: they only keep the weapon's state (how many weapons the inventory
// object stands for, the rounds left, the magazine's bullets); firing and reloading read and change
// their kind data through the entity.
#pragma once

#include "Juego/Comportamientos/Objetos/CComporObjeto.h"

#include <cstddef>
#include <cstdint>

// The firearm's kind data as the inventory and the weapon users read it.
struct CDatosArmaFuego {
    int32_t cantidad = 1;
    int32_t municion = 0;
    uint8_t japonesa = 0;
    uint8_t relleno[3] = {};
    int32_t reserva = 0;
};
static_assert(offsetof(CDatosArmaFuego, cantidad) == 0 && offsetof(CDatosArmaFuego, municion) == 4 &&
              offsetof(CDatosArmaFuego, japonesa) == 8 && offsetof(CDatosArmaFuego, reserva) == 12 &&
              sizeof(CDatosArmaFuego) == 16);

struct CDatosCargador {
    int32_t balas = 0;
    int32_t cantidad = 1;
    int32_t tipoArma = 11; // TPB_PISTOLA
};
static_assert(offsetof(CDatosCargador, balas) == 0 && offsetof(CDatosCargador, cantidad) == 4 &&
              offsetof(CDatosCargador, tipoArma) == 8 && sizeof(CDatosCargador) == 12);

// How the firearms differ.
struct CDescripcionArma {
    int32_t tipo;
    bool leeAlemana;          // false: always limited
    const char* balasDefecto; // global parameter of the rounds when "NUMBALAS" is absent
    bool leeJaponesa;
    enum Formato { PISTOLA, RIFLE, METRALLETA, ARPON } formato;
};

class CComporArmaFuego : public CComporObjeto {
public:
    explicit CComporArmaFuego(const CDescripcionArma& d) : m_desc(d) {}
    ~CComporArmaFuego() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void OnInsertaEnMundo() override;
    bool GetTextoContador(char* texto, int32_t tam) override;

    CDatosArmaFuego m_datos;

protected:
    int32_t GetTipoDeclarado() const override { return m_desc.tipo; }
    void* GetDatosTipo() override { return &m_datos; }
    void LiberaPropio() override { m_datos = CDatosArmaFuego{}; }
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    const CDescripcionArma& m_desc;
};

extern const CDescripcionArma kPistola, kRifle, kRifleFranco, kMetralleta, kSubfusil, kArpon;

class ComporPistola : public CComporArmaFuego {
public:
    ComporPistola() : CComporArmaFuego(kPistola) {}
};
class ComporRifle : public CComporArmaFuego {
public:
    ComporRifle() : CComporArmaFuego(kRifle) {}
};
class ComporRifleFranco : public CComporArmaFuego {
public:
    ComporRifleFranco() : CComporArmaFuego(kRifleFranco) {}
};
class ComporMetralleta : public CComporArmaFuego {
public:
    ComporMetralleta() : CComporArmaFuego(kMetralleta) {}
};
class ComporSubfusil : public CComporArmaFuego {
public:
    ComporSubfusil() : CComporArmaFuego(kSubfusil) {}
};
class ComporArpon : public CComporArmaFuego {
public:
    ComporArpon() : CComporArmaFuego(kArpon) {}
};

class ComporCargador : public CComporObjeto {
public:
    ~ComporCargador() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    bool GetTextoContador(char* texto, int32_t tam) override;

    CDatosCargador m_datos;

protected:
    int32_t GetTipoDeclarado() const override { return 16; } // TPB_CARGADOR
    void* GetDatosTipo() override { return &m_datos; }
    void LiberaPropio() override { m_datos = CDatosCargador{}; }
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;
};
