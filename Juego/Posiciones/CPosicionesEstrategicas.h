// The world's bank of named strategic positions ("BANCOPOSICIONES"): places that soldiers, patrols,
// squads and scripts refer to by name.
#pragma once

#include "utils/Contenedores/CLista.h"

#include <cstdint>

class CNodoEtiqueta;
class CPosicionEstrategica;
class CBicho;

class CPosicionesEstrategicas {
public:
    ~CPosicionesEstrategicas() { Free(); }
    // Reads the items in order until one fails; then names the unnamed ones. 0 when all were read.
    int32_t Load(CNodoEtiqueta* nodo);
    CPosicionEstrategica* FindPosicion(const char* nombre);
    CPosicionEstrategica* FindPosicionDeBicho(const CBicho* bicho);
    void ActualizaEnlaces();
    void ActualizaPosiciones();
    void Free();
    // Empties the list without deleting the positions.
    void Clear() { m_lista.Clear(); }
    uint32_t GetNum() const { return m_lista.GetNumElementos(); }
    bool IsCargado() const { return m_cargado != 0; }
    CLista<CPosicionEstrategica*>& GetLista() { return m_lista; }

private:
    uint8_t m_cargado = 0;
    CLista<CPosicionEstrategica*> m_lista;
};

// "%s_%2d" from a base name and a counter, cut to the 31 characters of a name.
void FormatNombrePosicion(char* nombre32, const char* base, int32_t contador);
