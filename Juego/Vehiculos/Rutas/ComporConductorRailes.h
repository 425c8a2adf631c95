// The driver of a vehicle that runs on rails: sitting in its driver's seat, it drives the vehicle
// along its named routes over the road and rail graph, starts the first on its first tick and another
// when a mission event names it, and, while its sight holds units, pauses and has the vehicle aim at them.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Vehiculos/Rutas/CRutasVehiculo.h"

#include <cstdint>
#include <vector>

class ComporConductorRailes : public CComportamiento {
public:
    // Messages the vehicle gets from its driver: aim and fire at a point, drop the aim.
    static constexpr int32_t MSG_APUNTA = 11;
    static constexpr int32_t MSG_DEJA_APUNTAR = 12;
    static constexpr int32_t MAX_EVENTOS = 64;
    static constexpr uint32_t GIRO_BARRIDO = 59652323; // 5 degrees

    ~ComporConductorRailes() override { Libera(); }
    int32_t Reset() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void OnInsertaEnMundo() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    // A route event's code: its first four characters, the first in the high byte.
    static uint32_t CodigoEvento(const char* texto);

    const CRutasVehiculo& GetRutas() const { return m_rutas; }
    bool IsTrabajando() const { return m_bTrabajando != 0; }
    bool IsViendo() const { return m_bViendo != 0; }

private:
    void Libera();
    // Binds the route set to the vehicle the driver sits in, and sets that vehicle on its rail.
    void EnlazaVehiculo(CBicho* vehiculo);
    void PasoVista();

    CRutasVehiculo m_rutas;
    uint8_t m_bPrimerTick = 1;
    uint32_t m_anguloBarrido = 0;
    uint8_t m_bViendo = 0;
    uint8_t m_bTrabajando = 0;
    std::vector<uint32_t> m_eventos;
};
