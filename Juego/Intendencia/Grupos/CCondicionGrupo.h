// The conditions a group script waits on or arms an interrupt with: an event (re-armed, or kept once
// come), the group's flags, a creature dead or at a strategic position.
#pragma once

#include <cstdint>
#include <memory>

class CNodoEtiqueta;
class GrupoScript;

class CCondicionGrupo {
public:
    enum Tipo : int32_t { EVENTO = 0, FLAGS_GRUPO = 1, MUERTO_O_EN_POS = 2, EVENTO_RETROACTIVO = 3 };
    // Reads a "CONDICION" block (the node's child unless `esBloque`); an absent or empty block gives no
    // condition and 0; 1 on error.
    static int32_t Create(const CNodoEtiqueta* nodo, bool esBloque, std::unique_ptr<CCondicionGrupo>* salida);
    bool Test();
    void Rearm() {
        if (tipo == EVENTO) ocurrido = 0;
    }
    int64_t GetEvento() const { return tipo == EVENTO || tipo == EVENTO_RETROACTIVO ? int64_t(evento) : -1; }

    int32_t tipo = EVENTO;
    uint32_t evento = 0;
    uint8_t ocurrido = 0;
    uint32_t mascara = 0;
    GrupoScript* grupo = nullptr;
    char bicho[32] = {};
    char posicion[32] = {};
    int32_t llamadas = 0;
};
