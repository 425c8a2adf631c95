// Boxes and event objects: the box that units carry and force open and that becomes selectable when
// the mission says so; the objects that raise a mission event when a unit operates them; the generic
// object with the tools' bit; and a bare behaviour.
#pragma once

#include "Juego/Comportamientos/Objetos/CComporObjeto.h"

#include <cstddef>
#include <cstdint>

struct CDatosCaja {
    uint8_t cerrada = 0;
    uint8_t relleno[3] = {};
    uint32_t evento = 0;
};
static_assert(offsetof(CDatosCaja, cerrada) == 0 && offsetof(CDatosCaja, evento) == 4 &&
              sizeof(CDatosCaja) == 8);

class ComporCaja : public CComporObjeto {
public:
    ~ComporCaja() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void OnInsertaEnMundo() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;

    CBicho* m_pPortador = nullptr;
    CDatosCaja m_datos;

protected:
    int32_t GetTipoDeclarado() const override { return 37; } // TPB_CAJA
    void* GetDatosTipo() override { return &m_datos; }
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;
};

// The event launcher and the simple radio: operated, they send their mission event.
class CComporLanzaEventoBase : public CComporConRegistro {
public:
    int32_t Load(CNodoEtiqueta* nodo) override;
    void OnInsertaEnMundo() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;

    uint32_t m_evento = 0;
    char m_tooltip[32] = {};

protected:
    explicit CComporLanzaEventoBase(const char* clave) : m_clave(clave) {}
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    const char* m_clave;
};

class ComporLanzaEvento : public CComporLanzaEventoBase {
public:
    ComporLanzaEvento() : CComporLanzaEventoBase("EVENTO") {}
    void Tick() override {}
};

class ComporRadioSimple : public CComporLanzaEventoBase {
public:
    ComporRadioSimple() : CComporLanzaEventoBase("EVENTO_QUE_LANZA") {}
    int32_t SetBicho(CBicho* bicho) override;
};

// A generic object may also be declared ("TIPO_OBJETO") one of the carried tools that no other
// behaviour makes, so that a unit carrying it holds that tool: the wire cutters, the bazooka, the gas
// bomb, the narcotics; or a sea mine, which a diver disarms. Its record keeps that kind.
class ComporGenerico : public CComporConRegistro {
public:
    // Message to fish food: one portion is used.
    static constexpr int32_t MSG_PORCION_PECES = 164;
    // Message to a thrown object (a throw record): a thrown gas bomb flies hidden and lands there.
    static constexpr int32_t MSG_LANZADO = 128;
    // Message to a sea mine (data: the unit): it is disarmed.
    static constexpr int32_t MSG_DESACTIVA_MINA = 124;

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    // Whether a generic object may be declared of this kind (0, none, always may).
    static bool IsTipoDeclarable(int32_t tipo);
    // Whether the kind keeps the data words below: the fish food's portions, the limpet-mine
    // receptacle's mine byte, the gas mask's two in-use words, the narcotics' doses; the bazooka's count,
    // rounds and model flag, as a firearm keeps them; the gas bomb's count and flight ticks; the sea mine's
    // disarmed and gone-off bytes.
    static bool IsTipoConDatos(int32_t tipo);

    int32_t m_tipo = 0;
    int32_t m_datos[3] = {};

protected:
    int32_t GetTipoDeclarado() const override { return m_tipo; }
    void* GetDatosTipo() override { return IsTipoConDatos(m_tipo) ? m_datos : nullptr; }
    void LiberaPropio() override {
        m_tipo = 0;
        m_datos[0] = m_datos[1] = m_datos[2] = 0;
    }
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;
};

class ComporCache : public CComporConRegistro {
public:
    void ClearBicho() override;

protected:
    void LiberaPropio() override {}
    int32_t SerializePropio(int32_t, CFlujoGrabacion*) override { return 0; }
};
