// The network game's settings as the lobby's settings window changes them: the host's arrow buttons
// step each setting, the rules that tie them follow every change, and the four rule words travel as
// the flags word of the unit-ownership data.
#pragma once

#include <cstdint>

struct CAjustesVestibulo {
    enum EAjuste : int32_t { MODO = 0, VARIANTE, EQUIPOS, FIN, JUGADORES, BANDOS, NUM_AJUSTES };
    // Game mode 0-2, variant 0-1, teams flag 0-1, end condition 0-6, most players 2-12, sides 2-4.
    int32_t valores[NUM_AJUSTES] = {0, 0, 0, 2, 2, 2};

    int32_t Get(int32_t a) const { return a >= 0 && a < NUM_AJUSTES ? valores[a] : 0; }
    // One arrow: the setting's next or previous value, then the rules.
    void Cambia(int32_t ajuste, bool siguiente);
    // The rules that tie the settings, in their order: a crowd game has no variant and no teams; the
    // end condition follows the variant; without teams every player is a side (at most four), with
    // teams there are two sides.
    void AplicaReglas();
    // Stores the four rule words in the unit-ownership data (which keeps them) and gives their flags
    // word.
    int32_t GetFlags() const;
    // Decodes a flags word into the unit-ownership data and reads back the words it carries.
    void SetFlags(int32_t flags);
    // Which unit choice follows: 0 one unit per player, 1 two teams, 2 crowd purchase.
    int32_t GetTipoUnidades() const { return valores[MODO] != 0 ? 2 : valores[EQUIPOS] == 1 ? 1 : 0; }
};
