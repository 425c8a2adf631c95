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

    // The goal the bars measure: the flags target (the second goal) in a flag-target game (victory kind
    // 1) and in a timed or elimination game (kind 2 and up) of flags (game type 1); the points target
    // otherwise.
    static int32_t GetMeta(int32_t victoria, int32_t tipo, int32_t metaPuntos, int32_t metaBanderas);
    // One score per side 0..numBandos-1: the counters of the player slots (12) whose side `bandoDe`
    // names; slots without a side count for none.
    static std::vector<int32_t> GetPuntosBandos(int32_t numBandos, const std::function<int32_t(int32_t)>& bandoDe,
                                                const std::function<int32_t(int32_t)>& contadorDe);
    // The flags a player slot holds: the banner counts carried by the living units its player owns.
    static int32_t GetBanderasJugador(int32_t slot);

    // A network player's counter (0 points, 1 flags, by game type) for a player slot. The standard
    // source counts the flags its units carry, and the points its player's kills earned in the mission's
    // statistics. Tests may stand in for it; an empty source brings the standard one back.
    using FuentePuntos = std::function<int32_t(int32_t slot, int32_t contador)>;
    static void SetFuentePuntos(FuentePuntos fuente);

    // 1 in a network game without its picture library.
    int32_t Load(CElementoTerminal* elemento, const CNodoEtiqueta* nodo) override;
    int32_t GetAnchoDefecto() const override;
    int32_t GetAltoDefecto() const override;

protected:
    void DrawContenido(CSuperficieDibujo& s) override;
};
