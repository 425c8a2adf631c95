// A ladder access: the entity a ladder leaves at its destination in another scenario, from which a unit
// gets onto the ladder there (a manhole in the street over a cellar's ladder). It publishes its record as
// its entity's kind data, stands in its sector's list of accesses and may show a manhole cover that opens
// as a climber passes and closes again a while after the last one.
#pragma once

#include "Juego/Comportamientos/ComporRegistrados.h"

#include <cstdint>

class CObjetoAnimSimple;

// The object flag of a ladder access, that the hand matches against the unit's ladder action.
constexpr uint32_t OBJ_ACCESO_ESCALA = 0x200000;

class ComporAccesoEscala : public CComporConRegistro {
public:
    static constexpr int32_t TAPA_CERRADA = 0, TAPA_ABIERTA = 2;
    // Ticks an open cover waits after the last climber before it closes.
    static constexpr int32_t TICKS_TAPA = 100;

    ~ComporAccesoEscala() override { LiberaPropio(); }
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void Tick() override;
    void Restaura() override;

    CDatosAccesoEscalaMapa& GetDatos() { return m_datos; }
    // The cover shown over the access, made in the destination's scenario; false when its model does not
    // open there (the access works without it).
    bool CreaTapa();
    void AbrirTapa();
    void CerrarTapa();
    int32_t GetEstadoTapa() const { return m_estadoTapa; }
    int32_t GetCuentaTapa() const { return m_cuentaTapa; }
    bool TieneTapa() const { return m_idTapa >= 0; }

    CDatosAccesoEscalaMapa m_datos;
    int32_t m_idTapa = -1;    // the manhole cover's id in the world's list of special objects
    int32_t m_estadoTapa = 0; // TAPA_CERRADA or TAPA_ABIERTA
    int32_t m_cuentaTapa = 0; // ticks before an open cover closes

protected:
    int32_t GetTipoDeclarado() const override { return 47; } // TPB_ACCESOESCALA
    void* GetDatosTipo() override { return &m_datos; }
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    CObjetoAnimSimple* GetTapa() const;
    // Makes the cover again with one of its animations, as the model plays each once.
    bool ColocaTapa(CObjetoAnimSimple* tapa, const char* animacion, bool bucle) const;
    void Apunta();
    void Desapunta();
    bool m_apuntado = false;
};

// Opens the covers of the ladder's accesses (a climber comes out at one of them).
void AbreTapasEscala(CBicho* escala);
