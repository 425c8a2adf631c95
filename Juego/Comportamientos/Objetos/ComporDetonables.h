// The smaller explosives: the time bomb a unit switches on and the script sets off, the barrel that
// blows up when shot or rammed, the scenery object a strong enough blast destroys, and the detonator a
// unit disarms with pliers.
#pragma once

#include "Juego/Comportamientos/ComporRegistrados.h"
#include "Juego/Comportamientos/Objetos/LuzDetonador.h"

#include <cstddef>
#include <cstdint>

// The time bomb's kind data.
struct CDatosBombaRetardo {
    uint8_t armada = 0;
    uint8_t explotada = 0;
    uint8_t relleno[2] = {};
    int32_t numBrazos = 5;
    int32_t numTrozos = 3;
    char trozos[70] = {};
    uint8_t relleno2[2] = {};
    uint32_t eventoAlArmar = 0;
    uint32_t eventoExplota = 0;
};
static_assert(offsetof(CDatosBombaRetardo, numBrazos) == 4 && offsetof(CDatosBombaRetardo, numTrozos) == 8 &&
              offsetof(CDatosBombaRetardo, trozos) == 12 &&
              offsetof(CDatosBombaRetardo, eventoAlArmar) == 84 &&
              offsetof(CDatosBombaRetardo, eventoExplota) == 88 && sizeof(CDatosBombaRetardo) == 92);

class ComporBombaRetardo : public CComporConRegistro {
public:
    ~ComporBombaRetardo() override { Reset(); }
    int32_t Reset() override { return IsCargado() ? CComportamiento::Reset() : 0; }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void OnInsertaEnMundo() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;

    CDatosBombaRetardo m_datos;

protected:
    int32_t GetTipoDeclarado() const override { return 92; } // TPB_BOMBA_RETARDO
    void* GetDatosTipo() override { return &m_datos; }
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    void Explota();
};

class ComporBarril : public CComporConRegistro {
public:
    ~ComporBarril() override { Reset(); }
    int32_t Reset() override { return IsCargado() ? CComportamiento::Reset() : 0; }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void Tick() override {}
    void RecibeMensaje(int32_t codigo, void* datos) override;

    CBicho* m_pPortador = nullptr;
    // Set by the explosion; not saved: an exploded barrel has left every world list.
    uint8_t m_explotado = 0;

protected:
    int32_t GetTipoDeclarado() const override { return 59; } // TPB_BARRIL
    void LiberaPropio() override { m_pPortador = nullptr; }
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    void Explota();
};

class ComporExplotable : public CComporConRegistro {
public:
    ~ComporExplotable() override { Reset(); }
    int32_t Reset() override { return IsCargado() ? CComportamiento::Reset() : 0; }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;

    uint32_t m_evento = 0;
    uint8_t m_explotado = 0;
    uint8_t m_cache = 0;
    char m_aniExplosion[100] = {};
    int32_t m_umbral = 100; // 100, 200 or 300
    uint32_t m_destrozoGrafico = 0;
    uint32_t m_scriptEventos = 0;
    int32_t m_cuenta = 0;

protected:
    int32_t GetTipoDeclarado() const override { return 57; } // TPB_EXPLOTABLE
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    void Destruye();
};

class ComporDetonadorAlicates : public CComporConRegistro {
public:
    ~ComporDetonadorAlicates() override { Reset(); }
    int32_t Reset() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    // Lights and blinks the light while the detonator is active.
    void Tick() override;

    uint8_t m_activo = 1;
    uint32_t m_eventoAlDesactivar = 0;
    // Where the blinking light shows; the light is on while the detonator is active. It is only seen,
    // and is lit again from the active flag, so the saved form always says "no light object".
    CDato12 m_luz;
    uint8_t m_luzLeida = 0; // "POS_LUZ" gave a sector
    CLuzDetonador m_luzVisible;
    bool m_luzIntentada = false;

protected:
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;
};
