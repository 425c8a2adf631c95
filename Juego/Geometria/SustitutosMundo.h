// What the geometry needs of neighbours that are not built here: the entity fields it reads, the
// path search's sector requirement record and transitions. The world and entity code connect to
// these once they exist; nothing else of theirs is assumed.
#pragma once

#include "utils/Geometria/CPoligono2D.h"

#include <cstdint>

class CSector;
class CForma;

// Posture codes the geometry looks at (the movement engines set them).
constexpr int32_t POSTURA_NADANDO = 5;
constexpr int32_t POSTURA_BUCEANDO = 6;
constexpr int32_t POSTURA_TUMBADO = 11; // lying and crawling: passes crouch-only sectors and wire

// Bit of the movement engine's flag word that lets a crawling unit pass under barbed wire.
constexpr uint32_t FLAG_MOTOR_PASA_ALAMBRADA = 1u << 5;

// The fields of a world entity that placement, movement tests and obstacles read.
struct CEntidadGeometria {
    CPunto3D posicion{0, 0, 0};
    CSector* sector = nullptr;
    uint32_t angulo = 0;
    int32_t indiceEscenario = -1;
    int32_t postura = 1;
    uint32_t flagsMotor = 0;
    bool tieneMotor = false;
    CForma* forma = nullptr;
};

// Requirement record of the path search: per low sector flag bit, mode 0 must have, 1 must not
// have, 2 no requirement; remembers which bits a caller touched and the order of the settings.
class CFiltroFlagsSector {
public:
    static constexpr int MAX_AJUSTES = 32;

    void SetRequisito(uint32_t mascara, int modo) {
        for (int bit = 0; bit < 32; ++bit) {
            if (!(mascara & (1u << bit))) continue;
            m_tocados |= 1u << bit;
            m_modos[bit] = uint8_t(modo);
            if (m_numAjustes < MAX_AJUSTES) m_numAjustes++;
        }
    }
    bool IsTocado(int bit) const { return (m_tocados >> bit) & 1u; }
    uint32_t GetTocados() const { return m_tocados; }
    int GetModo(int bit) const { return m_modos[bit]; }
    int GetNumAjustes() const { return m_numAjustes; }

private:
    uint32_t m_tocados = 0;
    int32_t m_numAjustes = 0;
    uint8_t m_modos[32] = {};
};

// One side of a path-search transition: types 0 and 1 are sector elements.
struct CElementoTransicion {
    int32_t tipo = 0;
    CSector* sector = nullptr;
};
struct CTransicion {
    CElementoTransicion desde;
    CElementoTransicion hasta;
    int32_t indiceBorde = 0; // the border of the from sector the transition crosses
};
