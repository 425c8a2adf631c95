// A newspaper sheet the wind blows along an authored route: its engine flies it to each point, it
// waits where the route says, and it raises the route's events on the way.
#pragma once

#include "Juego/Caminos/RutasPasos.h"
#include "Juego/Comportamientos/ComporRegistrados.h"

#include <cstdint>

class ComporHojaPeriodico : public CComporConRegistro {
public:
    enum Estado : int32_t { MOVIENDOSE = 0, ESPERANDO = 1 };
    static constexpr int32_t ESPERA_SIEMPRE = -1;

    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void Tick() override;

    int32_t m_estado = ESPERANDO;
    CBancoRutas m_banco;
    CCursorRuta m_cursor;
    const CPasoRuta* m_paso = nullptr;
    int32_t m_espera = 0;

protected:
    int32_t GetTipoDeclarado() const override { return 102; } // TPB_HOJAPERIODICO
    // The routes come from the description; a saved game only names them.
    void LiberaPropio() override;
    int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    void Avanza();
    // Carries out the current step; true when the sheet goes on at once with the next one.
    bool Ejecuta();
};
