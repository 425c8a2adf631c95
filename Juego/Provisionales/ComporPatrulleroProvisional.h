// Stand-in of the patrol soldier until his behaviour lands: he carries out his patrol's orders with
// his movement manager (walk to a point, face an angle, go after a stimulus, wait), reports done or
// failed, hands what his sight sees and his hearing hears to his patrol each tick, and dies of his
// wounds through the death component.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Comportamientos/Componentes/CComponenteMuerte.h"
#include "Juego/Comportamientos/Patrulla/ContratoPatrulla.h"

#include <vector>

class CGestorMovimiento;

class ComporPatrullero : public CComportamiento, public CSoldadoPatrulla {
public:
    ComporPatrullero() = default;
    ~ComporPatrullero() override;
    ComporPatrullero(const ComporPatrullero&) = delete;
    ComporPatrullero& operator=(const ComporPatrullero&) = delete;

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    void SetOrden(const COrdenSoldado& orden) override;
    const COrdenSoldado& GetOrden() const override { return m_orden; }
    uint32_t GetEstadoOrden() const override { return m_estadoOrden; }
    void SetModoMirar(int32_t modo) override { m_modoMirar = modo; }
    void SetPatrulla(CPatrullaSoldados* patrulla) override { m_pPatrulla = patrulla; }
    bool PercibeEstimulo(const CRegistroEstimulo& estimulo) const override;
    CBicho* GetObjetoOrden() const override;
    bool TieneObjetivoVivo() const override;
    bool PuedeCoger(CBicho*) const override { return false; }

    CPatrullaSoldados* GetPatrulla() const { return m_pPatrulla; }
    int32_t GetModoMirar() const { return m_modoMirar; }

private:
    void Empieza();
    void Avanza();
    void Percibe();
    bool Muerto() const;

    CPatrullaSoldados* m_pPatrulla = nullptr;
    COrdenSoldado m_orden;
    uint32_t m_estadoOrden = ORDEN_HECHA;
    int32_t m_cuenta = 0;
    int32_t m_modoMirar = 0;
    uint8_t m_bBaja = 0;
    CGestorMovimiento* m_pGestor = nullptr;
    CComponenteMuerte m_muerte;
};
