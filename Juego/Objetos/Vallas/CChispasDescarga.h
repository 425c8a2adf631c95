// The burst of sparks where a unit took an electric shock: seventeen emitters between the unit and what
// shocked it, started one a tick, each drawn from the owner's own generator (seeded by its name) so the
// burst looks the same wherever it is shown. Shown only: never saved, and it ends by itself.
#pragma once

#include "utils/CAleatorio.h"

#include <cstdint>
#include <memory>
#include <vector>

class CBicho;
class CSistemaParticulas;

class CChispasDescarga {
public:
    static constexpr uint32_t NUM_CHISPAS = 17;
    // A burst that never reports its end is cut after this many ticks.
    static constexpr int32_t TICKS_MAXIMOS = 100;

    CChispasDescarga();
    ~CChispasDescarga();

    // Between the owner and the unit: the drawable `alto` high, each emitter `zMinima` plus up to
    // `zRango` above their middle. False when there is nothing to show it on (no screen), or one runs.
    bool Start(const CBicho* dueno, const CBicho* unidad, float alto, float zMinima, float zRango);
    // One tick; false once the burst has ended and gone.
    bool Update();
    void Free();
    bool IsActiva() const { return m_sistema != nullptr; }

private:
    struct CEmisor {
        uint32_t indice;
        int32_t retardo;
        bool iniciado;
    };
    std::unique_ptr<CSistemaParticulas> m_sistema;
    std::vector<CEmisor> m_emisores;
    int32_t m_ticks = 0;
    CAleatorio m_azar;
};
