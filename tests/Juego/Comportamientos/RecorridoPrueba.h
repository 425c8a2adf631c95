// A route walker for tests: it goes back and forth along a fixed list of places of the outdoor
// scenario, as the walker of a net of nodes in a line does, and starts only at the node "N1".
#pragma once

#include "Juego/Contratos/RecorridoRuta.h"
#include "Juego/Mundo/CMundo.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <array>
#include <cstring>
#include <memory>
#include <vector>

struct RecorridoPrueba : IRecorridoRuta {
    static inline std::vector<std::array<float, 2>> puntos;
    static inline int avances = 0;
    int32_t actual = 0, elegido = 0, sentido = 1;
    bool cargado = false;
    int32_t Load(const char* nodo) override {
        cargado = nodo && std::strcmp(nodo, "N1") == 0 && !puntos.empty();
        actual = elegido = 0;
        return cargado ? 0 : 1;
    }
    bool IsCargado() const override { return cargado; }
    void GetSiguientePaso(CPasoRecorrido* paso) override {
        int32_t n = int32_t(puntos.size());
        elegido = actual + sentido;
        if (elegido >= n || elegido < 0) {
            sentido = -sentido;
            elegido = actual + sentido;
        }
        paso->tipo = 1;
        paso->pos[0] = puntos[size_t(elegido)][0];
        paso->pos[1] = puntos[size_t(elegido)][1];
        paso->pos[2] = 1000;
        paso->sector = GetMundo()->GetSectorBajo(0, paso->pos);
        paso->pos[2] =
            paso->sector ? GetMundo()->GetAlturaPlano(paso->sector, paso->pos[0], paso->pos[1]) : 0;
    }
    void Avanza() override {
        actual = elegido;
        ++avances;
    }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override {
        uint8_t c = cargado;
        if (SerializeU8(bEscribe, &c, flujo) || SerializeI32(bEscribe, &actual, flujo) ||
            SerializeI32(bEscribe, &elegido, flujo) || SerializeI32(bEscribe, &sentido, flujo))
            return 1;
        cargado = c != 0;
        return 0;
    }
    static std::unique_ptr<IRecorridoRuta> Crea() { return std::make_unique<RecorridoPrueba>(); }
};
