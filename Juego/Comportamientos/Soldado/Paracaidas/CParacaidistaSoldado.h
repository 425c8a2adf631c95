// The enemy parachutist: a soldier that waits out of the world's lists for its mission event, drops
// from the sky onto its drop point a random moment later, lands, lets its canopy crumple and takes up
// its routine, announcing the landing with its own mission event.
#pragma once

#include "Juego/Comportamientos/Soldado/Paracaidas/CParacaidas.h"

#include <cstdint>
#include <memory>

class CBicho;
class CFlujoGrabacion;
class CNodoEtiqueta;
class ComporAlemanScript;

class CParacaidistaSoldado {
public:
    static constexpr int32_t MODO_PARACAIDAS = 21;
    enum EPaso : int32_t {
        PASO_SIN_EMPEZAR = -1, // the soldier has not been put in the sky yet
        PASO_ESPERA = 0,
        PASO_RETARDO = 1,
        PASO_CAYENDO = 2,
        PASO_ATERRIZADO = 3,
        PASO_TERMINADO = 4,
    };

    // The parachutist of a soldier's parameter block, or none: without the flag or without a drop
    // position the soldier is an ordinary one.
    static std::unique_ptr<CParacaidistaSoldado> Load(const CNodoEtiqueta* nodo);

    // The jump event is listened for as the soldier enters the world.
    void Suscribe(CBicho* bicho);
    // Mission event message: the jump event arms the jump.
    void RecibeEvento(uint32_t codigo);
    // The soldier's tick while the drop runs; true when it took the whole tick.
    bool Tick(ComporAlemanScript& soldado, CBicho* bicho);

    int32_t GetPaso() const { return m_paso; }
    int32_t GetRetardo() const { return m_retardo; }
    bool IsSaltoPedido() const { return m_saltoPedido != 0; }
    bool IsAterrizado() const { return m_aterrizado != 0; }
    const CParacaidas* GetParacaidas() const { return m_paracaidas.get(); }
    uint32_t GetEventoSalto() const { return m_eventoSalto; }

    // The state, then the parachute behind a presence word; a step or a count out of range fails.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

private:
    void Empieza(ComporAlemanScript& soldado, CBicho* bicho);
    void StartCaida(ComporAlemanScript& soldado, CBicho* bicho);
    void Aterriza(CBicho* bicho);
    bool UpdateAterrizaje(ComporAlemanScript& soldado, CBicho* bicho);

    uint32_t m_eventoSalto = 0;
    uint32_t m_eventoFin = 0;
    float m_pos[3] = {};
    char m_escenario[32] = {};
    uint32_t m_angulo = 0;
    int32_t m_paso = PASO_SIN_EMPEZAR;
    uint8_t m_saltoPedido = 0;
    int32_t m_retardo = 0;
    uint8_t m_aterrizado = 0;
    int32_t m_cuentaArrugar = 0;
    std::unique_ptr<CParacaidas> m_paracaidas;
};
