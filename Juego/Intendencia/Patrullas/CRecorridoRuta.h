// The walker that takes a soldier or a patrol over the world's invasion map without a fixed route: at
// every node it picks the edge used least recently, so that the walkers spread over the map instead of
// repeating one loop. It only chooses; its owner moves to the step it hands out and asks again there.
#pragma once

#include "Juego/Contratos/RecorridoRuta.h"

class CRecorridoRuta : public IRecorridoRuta {
public:
    // Over the world's map (the one in place when the walk starts or is read back).
    CRecorridoRuta() = default;
    // Over a given map, for the tests.
    explicit CRecorridoRuta(IMapaInvasion* mapa) : m_mapa(mapa), m_mapaFijo(true) {}

    void Clear();
    int32_t Load(const char* nodo) override;
    bool IsCargado() const override { return m_cargado != 0; }
    // Chooses the next edge at the node the current edge arrives at; true when one was chosen, with the
    // strategic position taken on a positions edge (-1 otherwise).
    bool ElegirSiguiente(int32_t* posicion);
    void GetSiguientePaso(CPasoRecorrido* paso) override;
    void Avanza() override;
    void PasoYAvanza(CPasoRecorrido* paso);
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetArista() const { return m_arista; }
    int32_t GetSentido() const { return m_sentido; }
    int32_t GetSiguiente() const { return m_siguiente; }

private:
    // Passable leaving in that direction; a positions edge gives the first free position's index.
    bool IsTransitable(int32_t arista, int32_t sentido, int32_t* posicion) const;
    int32_t Llegada(int32_t arista, int32_t sentido) const;

    IMapaInvasion* m_mapa = nullptr;
    bool m_mapaFijo = false;
    int32_t m_arista = -1, m_sentido = 0;
    int32_t m_siguiente = -1, m_sentidoSiguiente = 0;
    uint8_t m_cargado = 0;
};
