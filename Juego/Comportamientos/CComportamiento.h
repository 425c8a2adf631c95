// The base of every unit behaviour: the operations the entity calls, each with a neutral default
// that a behaviour overrides.
#pragma once

#include <cstdint>

class CBicho;
class CNodoEtiqueta;
class CFlujoGrabacion;
class CSector;
struct CDatosTrajeMapa;

// The inventory-grid description a behaviour may give its unit: {width, height, kind}.
struct CInfoCuadricula {
    int32_t ancho = 0;
    int32_t alto = 0;
    int32_t tipo = 0;
};

class CComportamiento {
public:
    // Gaits of GetVelocidad, in the order of a unit's speed block.
    enum : int32_t {
        PASO_ANDAR = 0,
        PASO_CORRER,
        PASO_ARRASTRARSE,
        PASO_NADAR,
        PASO_NADAR_RAPIDO,
        PASO_BUCEAR,
        PASO_BUCEAR_RAPIDO,
        PASO_TREPAR,
        PASO_ESCALAR,
        NUM_PASOS
    };

    virtual ~CComportamiento() { m_bCargado = 0; }
    // Clears the loaded flag and answers its old value.
    virtual int32_t Reset() {
        const int32_t antes = m_bCargado;
        m_bCargado = 0;
        return antes;
    }
    virtual void Tick() {}
    virtual void OnPosicion(uint32_t /*angulo*/, const float* /*pos*/, CSector* /*sector*/,
                            int32_t /*escenario*/) {}
    virtual void RecibeMensaje(int32_t /*codigo*/, void* /*datos*/) {}
    // Reads the behaviour's parameter node; 0 on success. The base resets, sets the loaded flag and
    // forgets the unit: a loaded behaviour is attached afterwards.
    virtual int32_t Load(CNodoEtiqueta* /*nodo*/) {
        Reset();
        m_bCargado = 1;
        m_pBicho = nullptr;
        return 0;
    }
    // For behaviours created without a description.
    virtual int32_t Load() { return Load(nullptr); }
    // Attaches the behaviour to its unit; 1 when it already has one (the first one stays).
    virtual int32_t SetBicho(CBicho* bicho) {
        if (m_pBicho) return 1;
        m_pBicho = bicho;
        return 0;
    }
    virtual void ClearBicho() { m_pBicho = nullptr; }
    // Told after a saved game restored the whole world.
    virtual void Restaura() {}
    virtual void OnInsertaEnMundo() {}
    virtual void OnTeletransporte() {}
    // An object of that weight (grams) entered or left the unit's inventory.
    virtual void OnObjetoRecibido(int32_t /*peso*/) {}
    virtual void OnObjetoEntregado(int32_t /*peso*/) {}
    virtual void OnAvisoReservado() {}
    // The model piece the unit's animator shows or hides when asked (32 characters); true when
    // there is one.
    virtual bool GetNombrePieza(char* nombre) {
        if (nombre) nombre[0] = 0;
        return false;
    }
    // The display name; null makes the unit fall back to its text-table entry.
    virtual const char16_t* GetNombreVisible() { return nullptr; }
    virtual char* GetNombre(char* nombre) {
        if (nombre) nombre[0] = 0;
        return nombre;
    }
    // A counter text to show; false when there is none.
    virtual bool GetTextoContador(char* /*texto*/, int32_t /*tam*/) { return false; }
    virtual int32_t GetNumero() { return -1; }
    // Ground speed of a gait in units per tick; -1 for a gait past the table.
    virtual float GetVelocidad(int32_t paso) {
        static const float kVelocidades[NUM_PASOS] = {3.5f, 5.0f, 2.0f, 2.9f, 3.8f, 2.0f, 3.0f, 2.0f, 2.0f};
        return paso >= 0 && paso < NUM_PASOS ? kVelocidades[paso] : -1.0f;
    }
    // A non-zero text code replaces the unit's on world entry.
    virtual uint32_t GetCodigoTexto() { return 0; }
    virtual const CInfoCuadricula* GetInfoCuadricula() { return nullptr; }
    // The movement-noise table: rows of five noise codes (see CTablaRuidosMovimiento); null for none.
    virtual const void* GetSonidosPaso() { return nullptr; }
    // The suit the unit wears, whose kind picks the row of that table; null without one.
    virtual const CDatosTrajeMapa* GetTrajeVestido() { return nullptr; }
    virtual const char* GetTexto() { return nullptr; }
    // Asked before a death is finished; false leaves the unit in its last pose.
    virtual bool ConfirmaMuerte(intptr_t /*dato*/) { return true; }
    // The loaded flag and, when set, the unit by name; a behaviour with a record of its own
    // overrides it and follows with its fields.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    // Forget the unit before a record is read; the reader gives it back.
    void ResetBicho() { m_pBicho = nullptr; }
    // A saved unit that the world does not know.
    void OnBichoNoResuelto() { m_pBicho = nullptr; }
    CBicho* GetBicho() const { return m_pBicho; }
    bool IsCargado() const { return m_bCargado != 0; }

protected:
    // The opening a behaviour's own record shares with the others. On reading, `limpia` (the
    // behaviour's own clearing) runs and the unit is forgotten; then the loaded flag and, when set, the
    // unit by name. True when the behaviour's fields follow; false when the record ends here, with
    // *resultado the answer for Serialize: 0 for a behaviour saved unloaded, 1 after a failure, which
    // has already run FallaRegistro.
    template <class FnLimpia>
    bool AbreRegistro(int32_t bEscribe, CFlujoGrabacion* flujo, const FnLimpia& limpia, int32_t* resultado) {
        if (!bEscribe) {
            limpia();
            ResetBicho();
        }
        *resultado = AbreRegistroBicho(bEscribe, flujo);
        if (*resultado == 1) FallaRegistro(limpia);
        return *resultado < 0;
    }
    // A record that failed part way leaves nothing half read: answers Serialize's failure, 1.
    template <class FnLimpia> int32_t FallaRegistro(const FnLimpia& limpia) {
        limpia();
        CComportamiento::Reset();
        return 1;
    }

    CBicho* m_pBicho = nullptr;
    uint8_t m_bCargado = 0;

private:
    // The loaded flag and the unit: -1 when the fields follow, 0 unloaded, 1 failed.
    int32_t AbreRegistroBicho(int32_t bEscribe, CFlujoGrabacion* flujo);
};
