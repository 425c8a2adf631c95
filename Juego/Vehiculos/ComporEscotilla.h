// A vehicle's hatch: a unit that asks to come out is put outside the vehicle at the hatch point, facing
// it, plays its climbing-out animation, and the vehicle's hatch lid opens and shuts in step with the
// animation's marks; when the animation is over the unit is told so. One unit at a time.
#pragma once

#include "Juego/Comportamientos/Objetos/CComporObjeto.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class ComporEscotilla : public CComporObjeto {
public:
    enum Estado : int32_t { LISTA = 0, BUSCANDO_VEHICULO = 1, SIN_VEHICULO = 2, SACANDO = 3 };
    static constexpr int32_t TAM_NOMBRE = 256;

    ~ComporEscotilla() override { LiberaPropio(); }
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;

    int32_t GetEstado() const { return m_estado; }
    CBicho* GetVehiculo() const { return m_vehiculo.Get(); }
    CBicho* GetSaliendo() const { return m_saliendo.Get(); }
    float GetValorTapa() const { return m_valorTapa; }
    bool IsTapaMoviendose() const { return m_bTapa != 0; }
    int32_t GetFramesRestantes() const { return m_frames; }
    const int32_t* GetFinesTapa() const { return m_fines; }

protected:
    int32_t GetTipoDeclarado() const override { return 22; } // TPB_ESCOTILLA
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    // 0 when the unit is on its way out, 1 refused.
    int32_t SacaUnidad(CBicho* unidad);
    void EmpiezaTapa(CBicho* unidad, int32_t animacion);
    void TerminaSalida();

    char m_nombreVehiculo[TAM_NOMBRE] = {};
    CRefBicho m_vehiculo;
    CRefBicho m_saliendo;
    int32_t m_estado = SIN_VEHICULO;
    int32_t m_frames = 0;
    uint8_t m_bTapa = 0;
    float m_valorTapa = 0;
    uint32_t m_tick = 0;
    // Ends of the opening, of the open hold and of the closing (ticks).
    int32_t m_fines[3] = {};
    float m_bajada = 0, m_subida = 0;
};
