// "INFOMULTIPLAYER": the network game's score panel, a header with the game type and one bar per side
// filled to the share of the game's goal that the side's score has reached, the local player's side
// first. Outside a network game it loads no pictures and draws nothing.
#pragma once

#include "Interfaz/ControlTerminal/CVentanaTerminal.h"

#include <functional>
#include <vector>

class CVentanaInfoMultijugador : public CVentanaTerminal {
public:
    static constexpr const char* LIBRERIA = "INFOMULTIPLAYER.GRL";

    struct CBarra {
        int32_t bando;
        // 0..100, the share of the goal.
        float porcentaje;
    };
    // The bars in drawing order: the local side first, then every other side of `puntos` (one score
    // per side) in order; none when the local side is above 3. A goal of 0 fills nothing.
    static std::vector<CBarra> GetBarras(int32_t bandoLocal, const std::vector<int32_t>& puntos,
                                         int32_t meta);

    // A network player's counter (0 or 1, by game type) for a player slot; the network game's
    // statistics hand it in. Without it every score reads 0.
    using FuentePuntos = std::function<int32_t(int32_t slot, int32_t contador)>;
    static void SetFuentePuntos(FuentePuntos fuente);

    // 1 in a network game without its picture library.
    int32_t Load(CElementoTerminal* elemento, const CNodoEtiqueta* nodo) override;
    int32_t GetAnchoDefecto() const override;
    int32_t GetAltoDefecto() const override;

protected:
    void DrawContenido(CSuperficieDibujo& s) override;
};
