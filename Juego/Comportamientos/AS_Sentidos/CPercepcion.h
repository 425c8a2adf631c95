// What an enemy soldier perceives: the stimulus record, the perception record with its detail blocks,
// and the built-in table of the 49 perception kinds with their priorities and properties.
#pragma once

#include "Juego/Objetos/CBicho.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CBicho;
class CSector;
class CFlujoGrabacion;

// What a perception is about: a creature with the place it was at, and an object with its place and
// its owner's place. The references are weak: a destroyed target leaves them empty.
struct CRegistroEstimulo {
    CRefBicho bicho;
    float posBicho[3] = {};
    CSector* sectorBicho = nullptr;
    CRefBicho objeto;
    float posObjeto[3] = {};
    CSector* sectorObjeto = nullptr;
    float posDuenio[3] = {};
    CSector* sectorDuenio = nullptr;
    int32_t tipo = 0;

    void Clear() { *this = CRegistroEstimulo(); }
    bool IsVacio() const { return bicho.IsNula() && objeto.IsNula(); }
    // The creature half: the creature and where it stands now.
    void SetBicho(CBicho* b);
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

// The creature half of a stimulus record: a creature and the place it was at.
struct CBichoConPos {
    CRefBicho bicho;
    float pos[3] = {};
    CSector* sector = nullptr;

    static CBichoConPos De(const CRegistroEstimulo& e);
    // The creature where it stands now (none: an empty record).
    static CBichoConPos De(CBicho* b);
    // A stimulus record with this half alone.
    CRegistroEstimulo Estimulo() const;
};

// Two world positions (message 209).
struct CBloqueA {
    float pos[2][3] = {};
    CSector* sector[2] = {};
};
// A footprint: its maker, two values, its sequence number and where it lies.
struct CBloqueB {
    CRefBicho autor;
    int32_t valores[2] = {};
    int32_t secuencia = 0;
    float pos[3] = {};
    CSector* sector = nullptr;
};
// The excerpt of a heard noise.
struct CBloqueC {
    int32_t id = 0;
    uint32_t codigo = 0;
    int32_t tipo = 0;
    float radio2 = 0.0f;
    int32_t vida = 0;
    float pos[3] = {};
    CSector* sector = nullptr;
    CRefBicho fuente;
};

struct CPercepcion {
    int32_t tipo = 0;
    int32_t subtipo = 0;
    uint32_t valor = 0;
    CRegistroEstimulo estimulo;
    float pos[3] = {};
    CSector* sector = nullptr;
    CBloqueA bloqueA;
    CBloqueB bloqueB;
    CBloqueC bloqueC;
    CRefBicho objeto;
    uint8_t provisional = 0;
    int32_t valorMensaje = 0;
    uint8_t flagMensaje = 0;
    uint8_t compartida = 0;

    // Copying relinks the weak references to the same targets (copy-construct and assign).
    void CopyFrom(const CPercepcion& otra) { *this = otra; }
    void Assign(const CPercepcion& otra) { *this = otra; }
    void Clear() { *this = CPercepcion(); }
    void ClearBloqueA() { bloqueA = CBloqueA(); }
    void ClearBloqueB() { bloqueB = CBloqueB(); }
    void ClearBloqueC() { bloqueC = CBloqueC(); }
    void ResetBloqueC() {
        bloqueC.id = 0;
        bloqueC.sector = nullptr;
        bloqueC.fuente.Clear();
    }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};

// One row of the kind table.
struct CTipoPercepcion {
    int32_t prioridad;
    int32_t fuente; // where the perception lies: 1 creature, 2 object, 3 own position, 5 noise, 6 footprint
    uint8_t alerta;
    uint8_t comparte;
    int32_t grupo; // event group, 0 none
    int32_t transitoria;
    int32_t escuadra; // 0 none, 1 ignored while the squad marches, 2 reported to it
};

constexpr int32_t NUM_TIPOS_PERCEPCION = 49;
// The row of a kind; an out-of-range kind reads as kind 0.
const CTipoPercepcion& GetTipoPercepcion(int32_t tipo);
inline int32_t GetPrioridad(int32_t tipo) {
    return GetTipoPercepcion(tipo).prioridad;
}

// Same event and same perception, and which of two goes first in the agenda (1: the new one).
bool IsMismoEvento(const CPercepcion& p, const CPercepcion& e);
bool IsMismaPercepcion(const CPercepcion& p, const CPercepcion& e);
int32_t OrdenPercepciones(const CPercepcion& p, const CPercepcion& e);
