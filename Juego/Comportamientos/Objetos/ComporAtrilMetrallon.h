// The stand a heavy machine gun rests on. It only publishes its record: whether it limits the gun's
// arc, its base heading, the two limits and the gun that rests on it. The units that carry the gun
// read and fill the record; the stand itself has no tick and no message of its own.
#pragma once

#include "Juego/Comportamientos/Objetos/CComporObjeto.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CBicho;

struct CInfoAtrilMetrallon {
    uint8_t limitado = 0;
    uint32_t anguloBase = 0;
    uint32_t limiteDerecho = 0;
    uint32_t limiteIzquierdo = 0;
    // The gun resting on the stand; none while it is free.
    CBicho* usuario = nullptr;
};

class ComporAtrilMetrallon : public CComporObjeto {
public:
    // What a free unit's hand is offered on a heavy gun (the take mask's heavy-gun bit).
    static constexpr uint32_t MASCARA_COGER_METRALLON = 0x100000u;
    // What a stand offers a unit that carries a heavy gun (the ability word's heavy-gun bit).
    static constexpr uint32_t MASCARA_USAR_ATRIL = 0x1000u;
    // The gun's state bit while it stands on a stand.
    static constexpr uint32_t ESTADO_EN_ATRIL = 0x2000u;
    // Told to a gun set down on a stand, with the stand's record.
    static constexpr int32_t MSG_METRALLON_EN_ATRIL = 273;

    ~ComporAtrilMetrallon() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void OnInsertaEnMundo() override;
    void Restaura() override;

    CInfoAtrilMetrallon m_info;

    // The stand whose record names the gun; none when the gun lies free or is carried.
    static CBicho* FindAtril(const CBicho* metrallon);
    static CInfoAtrilMetrallon* GetInfo(CBicho* atril);
    // Makes the entity a gun a free hand is offered.
    static void MarcaMetrallon(CBicho* metrallon);

protected:
    int32_t GetTipoDeclarado() const override { return 109; } // TPB_ATRIL_METRALLON
    void* GetDatosTipo() override { return &m_info; }
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    // The gun the mission sets on the stand, by name, until the world is whole.
    char m_nombreMetrallon[32] = {};
    // That gun, kept in the saved record wherever it lies since, so that a gun left on the floor is
    // offered to the hand again after a load (the offers themselves are not saved).
    CRefBicho m_metrallonPropio;
};
