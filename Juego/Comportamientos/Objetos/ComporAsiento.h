// A map object units sit on (a bench, a chair): its seats are those of its occupancy; the seat
// anchoring keeps the seated drawn at their seats and the passenger handling plays them in and out.
#pragma once

#include "Juego/Comportamientos/Objetos/CComporObjeto.h"
#include "Juego/Contratos/SalidaMundo.h"
#include "Juego/Vehiculos/CAnclajeAsiento.h"
#include "Juego/Vehiculos/CGestorPasajeros.h"

#include <cstdint>
#include <memory>

// Seat notices a seat host hears beside 32 and 35: a seated unit restored after a load (33) and one
// put back into the world (34).
constexpr int32_t MSG_VEHICULO_RESTAURA = 33;
constexpr int32_t MSG_VEHICULO_REINSERTA = 34;

// What seat hosts share (the seat object, the hiding seat): the two managers, the once-only
// switch-off, their saved form and putting the seated out when the host leaves the world.
class CAsientosHost {
public:
    void Libera();
    // The two blocks every seat host needs; false (with a trace) when one is missing or unreadable.
    bool Load(CNodoEtiqueta* nodo, const char* clase);
    // 0 when the passenger handling took the entity.
    int32_t Attach(CBicho* host, const char* clase);
    void Detach();
    // After a load: the managers bound to the host again.
    void Relink(CBicho* host);
    void Tick();
    // After message 32 or 34: once used, nobody takes a seat again.
    void ApagaSiUnaVez(CBicho* host);
    void SacaSentados(CBicho* host);
    // Each manager's presence word and, when present, its record.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    uint8_t m_bUnaVez = 0;
    std::unique_ptr<CAnclajeAsiento> m_anclaje;
    std::unique_ptr<CGestorPasajeros> m_pasajeros;
};

class ComporAsiento : public CComporObjeto, public ISalidaMundo {
public:
    ~ComporAsiento() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;

    void OnSaleDelMundo() override { m_asientos.SacaSentados(m_pBicho); }
    const CAsientosHost& GetAsientos() const { return m_asientos; }
    bool IsActivo() const { return m_bActivo != 0; }
    bool IsAcercamientoPorLaEspalda() const { return m_bEspalda != 0; }

protected:
    int32_t GetTipoDeclarado() const override;
    void* GetDatosTipo() override { return &m_bEspalda; }
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    uint8_t m_bActivo = 0;
    uint8_t m_bEspalda = 0;
    CAsientosHost m_asientos;
};
