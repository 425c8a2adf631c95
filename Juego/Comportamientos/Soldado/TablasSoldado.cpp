// The soldier's sub-state table and interaction masks. The rows are the activity steps in order.
#include "Juego/Comportamientos/Soldado/TablasSoldado.h"

#include <initializer_list>

const CFilaSubEstado g_subEstados[NUM_SUBESTADOS] = {
    {1, 0, {0, 0, 0, 0}, 1},     // 0 no step yet (entered by the mode entry)
    {2, 7, {0, 0, 0, 0}, 0},     // 1 turning to and looking at the stimulus
    {1, 27, {0, 0, 0, 0}, 1},    // 2 walking towards the stimulus
    {2, 35, {34, 32, 33, 0}, 1}, // 3 scanning
    {1, 27, {0, 0, 0, 0}, 1},    // 4 following the creature's track
    {3, 7, {0, 0, 0, 0}, 1},     // 5 aiming and firing at the stimulus
    {1, 27, {0, 0, 0, 0}, 1},    // 6 going through a door the creature used
    {1, 27, {0, 0, 0, 0}, 1},    // 7 looking at the place, 100 ticks
    {1, 27, {0, 0, 0, 0}, 1},    // 8 walking the points of a search zone
    {2, 28, {0, 0, 0, 0}, 0},    // 9 turning to the enemy
    {2, 28, {0, 0, 0, 0}, 1},    // 10 enemy lost: watching his last position
    {3, 28, {0, 0, 0, 0}, 1},    // 11 aiming and firing
    {2, 28, {0, 0, 0, 0}, 1},    // 12 changing posture before engaging
    {1, 28, {0, 0, 0, 0}, 1},    // 13 waiting before giving up
    {2, 7, {0, 0, 0, 0}, 0},     // 14 turning to the enemy
    {2, 7, {0, 0, 0, 0}, 1},     // 15 enemy lost: watching his last position
    {3, 7, {0, 0, 0, 0}, 1},     // 16 aiming and firing
    {2, 7, {0, 0, 0, 0}, 1},     // 17 changing posture before engaging
    {2, 7, {0, 0, 0, 0}, 1},     // 18 not used
    {2, 0, {0, 0, 0, 0}, 0},     // 19 turning towards the target
    {2, 0, {0, 0, 0, 0}, 1},     // 20 aiming and firing (activity 2); looking distracted (activity 3)
    {1, 28, {28, 0, 0, 0}, 1},   // 21 approaching or turning to the comrade
    {2, 28, {28, 0, 0, 0}, 1},   // 22 releasing the comrade
    {1, 0, {28, 0, 0, 0}, 1},    // 23 going to the body
    {2, 0, {28, 0, 0, 0}, 0},    // 24 looking at the body
    {2, 0, {28, 0, 0, 0}, 1},    // 25 scanning
    {1, 28, {28, 0, 0, 0}, 1},   // 26 running past the body
    {1, 28, {28, 0, 0, 0}, 1},   // 27 walking up to the body
    {2, 28, {28, 0, 0, 0}, 0},   // 28 looking at the body
    {3, 28, {28, 0, 0, 0}, 1},   // 29 scanning
    {2, 28, {28, 0, 0, 0}, 1},   // 30 shouting the alarm
    {3, 28, {28, 0, 0, 0}, 1},   // 31 running to the body while watching its stored place
    {3, 28, {28, 27, 0, 0}, 1},  // 32 walking past the spot
    {1, 28, {28, 0, 0, 0}, 1},   // 33 looking around at the spot
    {2, 28, {11, 0, 0, 0}, 1},   // 34 walking to the position
    {1, 28, {11, 0, 0, 0}, 1},   // 35 looking around
    {2, 24, {12, 0, 0, 0}, 1},   // 36 going to the throwing place
    {1, 24, {12, 0, 0, 0}, 0},   // 37 throwing
    {3, 24, {12, 0, 0, 0}, 0},   // 38 looking at the window after a throw
    {1, 24, {12, 0, 0, 0}, 1},   // 39 scanning
    {1, 24, {12, 0, 0, 0}, 1},   // 40 choosing a new place
    {2, 24, {13, 2, 0, 0}, 1},   // 41 going to look for the enemy
    {2, 24, {13, 2, 0, 0}, 0},   // 42 throwing at the enemy
    {2, 24, {13, 2, 0, 0}, 0},   // 43 throwing at the point
    {3, 24, {13, 2, 0, 0}, 0},   // 44 waiting after a throw
    {1, 24, {13, 2, 0, 0}, 1},   // 45 scanning
    {1, 24, {12, 13, 2, 0}, 1},  // 46 going to the throwing place
    {2, 24, {12, 13, 2, 0}, 1},  // 47 throwing
    {1, 24, {12, 13, 2, 0}, 1},  // 48 waiting
    {2, 37, {20, 5, 18, 19}, 0}, // 49 following the suspect with the eyes
    {3, 37, {20, 5, 18, 19}, 1}, // 50 firing at the suspect
    {1, 37, {20, 5, 18, 19}, 1}, // 51 walking to the suspect's last position
    {2, 37, {20, 5, 18, 19}, 1}, // 52 scanning
    {1, 0, {0, 0, 0, 0}, 1},     // 53 going to the object's handling point
    {2, 0, {0, 0, 0, 0}, 0},     // 54 searching ("BUSCAR")
    {2, 0, {0, 0, 0, 0}, 1},     // 55 walking around the footprint
    {1, 35, {0, 0, 0, 0}, 1},    // 56 walking to the point beyond the footprint
    {2, 35, {0, 0, 0, 0}, 1},    // 57 scanning
    {2, 35, {0, 0, 0, 0}, 0},    // 58 turning to the step's direction
    {2, 35, {0, 0, 0, 0}, 1},    // 59 searching ("BUSCAR")
    {2, 31, {0, 0, 0, 0}, 0},    // 60 turning to the noise
    {1, 31, {0, 0, 0, 0}, 1},    // 61 walking to the noise
    {1, 31, {0, 0, 0, 0}, 0},    // 62 waiting at the noise
    {2, 31, {0, 0, 0, 0}, 1},    // 63 scanning
    {2, 44, {0, 0, 0, 0}, 1},    // 64 looking at the point
    {2, 44, {0, 0, 0, 0}, 1},    // 65 waiting
    {2, 39, {0, 0, 0, 0}, 0},    // 66 turning to the decoy
    {1, 39, {0, 0, 0, 0}, 1},    // 67 walking to the waiting point beyond the decoy
    {2, 39, {0, 0, 0, 0}, 0},    // 68 waiting there
    {2, 39, {0, 0, 0, 0}, 1},    // 69 walking up and searching
    {2, 39, {0, 0, 0, 0}, 0},    // 70 kicking the decoy
    {2, 34, {34, 0, 0, 0}, 0},   // 71 turning to the caller
    {2, 34, {34, 0, 0, 0}, 0},   // 72 facing the caller
    {1, 34, {41, 0, 0, 0}, 1},   // 73 walking to the child
    {2, 34, {41, 0, 0, 0}, 0},   // 74 chatting with the child
    {1, 40, {40, 0, 0, 0}, 1},   // 75 walking or turning to the partner
    {2, 40, {40, 0, 0, 0}, 0},   // 76 chatting with the partner
    {1, 23, {23, 0, 0, 0}, 1},   // 77 running towards the point
    {2, 23, {23, 0, 0, 0}, 1},   // 78 handing over
    {2, 23, {23, 0, 0, 0}, 0},   // 79 looking
    {1, 23, {0, 0, 0, 0}, 1},    // 80 running towards the point
    {2, 23, {0, 0, 0, 0}, 1},    // 81 handing over (never entered)
    {2, 23, {0, 0, 0, 0}, 0},    // 82 looking
    {2, 0, {0, 0, 0, 0}, 0},     // 83 following the suspect with the eyes
    {2, 0, {0, 0, 0, 0}, 0},     // 84 suspect lost: waiting 30 ticks
    {3, 0, {0, 0, 0, 0}, 1},     // 85 alerted, calling the gunner
    {2, 44, {0, 0, 0, 0}, 1},    // 86 watching the stimulus while it stays in view
    {2, 43, {43, 0, 0, 0}, 1},   // 87 walking to the cigarette
    {2, 43, {43, 0, 0, 0}, 0},   // 88 standing at the cigarette
    {2, 43, {43, 0, 0, 0}, 0},   // 89 picking it up
    {2, 43, {43, 0, 0, 0}, 0},   // 90 smoking
    {2, 0, {0, 0, 0, 0}, 1},     // 91 walking to the gun
    {2, 3, {3, 0, 0, 0}, 1},     // 92 seated: turning the gun to rest
    {2, 3, {3, 0, 0, 0}, 1},     // 93 just sat down
    {1, 28, {0, 0, 0, 0}, 1},    // 94 walking to the gun
    {1, 28, {0, 0, 0, 0}, 1},    // 95 seated at rest
    {3, 28, {0, 0, 0, 0}, 0},    // 96 aiming at a creature
    {3, 28, {0, 0, 0, 0}, 1},    // 97 firing
    {3, 28, {0, 0, 0, 0}, 0},    // 98 after a shot, 40 ticks
    {1, 28, {0, 0, 0, 0}, 1},    // 99 target lost, 50 ticks
    {1, 28, {0, 0, 0, 0}, 0},    // 100 turning the gun back to rest
    {1, 28, {0, 0, 0, 0}, 0},    // 101 aiming at a position, 50 ticks
    {1, 28, {0, 0, 0, 0}, 1},    // 102 walking to the nearest point
    {3, 28, {0, 0, 0, 0}, 1},    // 103 scanning, 100 ticks
    {1, 0, {0, 0, 0, 0}, 1},     // 104 walking to the sleeping place
    {3, 0, {0, 0, 0, 0}, 0},     // 105 asleep
    {3, 0, {0, 0, 0, 0}, 0},     // 106 woken, getting up
    {1, 0, {0, 0, 0, 0}, 1},     // 107 walking to the wake-up point
    {3, 0, {0, 0, 0, 0}, 1},     // 108 scanning, 100 ticks
    {3, 10, {0, 0, 0, 0}, 1},    // 109 watching under the blue cone
    {3, 0, {0, 0, 0, 0}, 1},     // 110 not used
    {3, 0, {0, 0, 0, 0}, 0},     // 111 first dose: staggering
    {3, 0, {0, 0, 0, 0}, 0},     // 112 second dose: collapsing
    {3, 0, {0, 0, 0, 0}, 1},     // 113 third dose: dying
    {3, 41, {0, 0, 0, 0}, 1},    // 114 recovering: scanning, ready to react
    {1, 37, {0, 0, 0, 0}, 1},    // 115 not used
    {2, 37, {0, 0, 0, 0}, 0},    // 116 not used
    {2, 37, {0, 0, 0, 0}, 0},    // 117 not used
    {2, 37, {0, 0, 0, 0}, 0},    // 118 not used
    {3, 37, {0, 0, 0, 0}, 1},    // 119 not used
    {3, 37, {0, 0, 0, 0}, 0},    // 120 not used
    {2, 41, {0, 0, 0, 0}, 1},    // 121 walking to the bottle
    {2, 41, {0, 0, 0, 0}, 0},    // 122 standing at the bottle
    {2, 41, {0, 0, 0, 0}, 0},    // 123 picking it up
    {2, 41, {0, 0, 0, 0}, 0},    // 124 drinking
    {3, 7, {0, 0, 0, 0}, 1},     // 125 staring (aiming time)
    {3, 15, {0, 0, 0, 0}, 1},    // 126 running at the enemy
    {3, 15, {0, 0, 0, 0}, 0},    // 127 striking
    {3, 15, {0, 0, 0, 0}, 1},    // 128 chasing
    {3, 36, {0, 0, 0, 0}, 1},    // 129 scanning
    {3, 7, {0, 0, 0, 0}, 0},     // 130 raising the alarm
    {3, 7, {0, 0, 0, 0}, 0},     // 131 not used
    {3, 7, {0, 0, 0, 0}, 1},     // 132 walking to the point
    {3, 7, {0, 0, 0, 0}, 1},     // 133 scanning
    {2, 8, {0, 0, 0, 0}, 1},     // 134 shouting
    {2, 8, {0, 0, 0, 0}, 0},     // 135 waiting
    {2, 8, {0, 0, 0, 0}, 1},     // 136 running to the point
    {2, 8, {0, 0, 0, 0}, 1},     // 137 scanning
    {2, 7, {0, 0, 0, 0}, 1},     // 138 running to the place shouting
    {3, 0, {0, 0, 0, 0}, 1},     // 139 not used
    {1, 2, {0, 0, 0, 0}, 1},     // 140 running to the wall place
    {1, 7, {0, 0, 0, 0}, 1},     // 141 at the wall, waiting
    {2, 2, {0, 0, 0, 0}, 1},     // 142 peeking out
    {2, 2, {0, 0, 0, 0}, 0},     // 143 firing
    {2, 2, {0, 0, 0, 0}, 0},     // 144 turning to the enemy
    {1, 7, {0, 0, 0, 0}, 1},     // 145 ducking back
    {1, 7, {0, 0, 0, 0}, 1},     // 146 leaving the wall
    {1, 7, {0, 0, 0, 0}, 1},     // 147 running to the enemy's position and scanning
    {3, 0, {0, 0, 0, 0}, 1},     // 148 shrugging
    {2, 0, {0, 0, 0, 0}, 1},     // 149 walking to the viewpoint
    {2, 0, {0, 0, 0, 0}, 1},     // 150 scanning at the viewpoint
    {2, 0, {0, 0, 0, 0}, 1},     // 151 not used
};

uint32_t GetMascaraModo(int32_t modo) {
    static const uint32_t mascaras[NUM_MODOS_SOLDADO + 1] = {
        0,       0,       0x18006, 0x18006, 0x10,    0x8000,  0,       0x18006,
        0x18006, 0x18006, 0x18016, 0x18016, 0x18016, 0x18006, 0x18016, 0x18006,
        0x18006, 0x8000,  0x18006, 0x8016,  0x18006, 0,       0x18006, 0x18006};
    return modo >= 1 && modo <= NUM_MODOS_SOLDADO ? mascaras[modo] : 0;
}

uint32_t GetMascaraActividad(int32_t actividad) {
    switch (actividad) {
    case 14:
    case 15:
    case 18:
    case 19:
    case 20:
    case 21:
    case 26:
    case 27:
    case 28:
    case 29:
    case 33:
    case 35:
    case 36:
    case 37:
    case 40:
    case 42:
    case 43:
        return 0x1800E;
    default:
        return actividad >= 1 && actividad <= NUM_ACTIVIDADES ? 0x18006 : 0;
    }
}

uint32_t GetMascaraInterrogable(uint32_t mascara, bool interrogable) {
    // The interaction bit of a soldier the player's units can question.
    constexpr uint32_t INTERACCION_INTERROGABLE = 0x400u;
    return interrogable && mascara ? mascara | INTERACCION_INTERROGABLE : mascara;
}

uint32_t GetMascaraEntrada(int32_t modo, int32_t detalle) {
    switch (modo) {
    case 2:
        return GetMascaraActividad(detalle);
    case 5:
        return detalle == 2 ? 0x18006u : 0u;
    case 9:
        return MASCARA_PUESTO;
    default:
        // Routines, flee schemes and passengers have one value for every sub-mode: the mode's.
        return GetMascaraModo(modo);
    }
}

int32_t GetAutomaticoSubEstado(int32_t modo, int32_t subEstado) {
    switch (modo) {
    case 2:
        return subEstado >= 0 && subEstado < NUM_SUBESTADOS ? g_subEstados[subEstado].automatico : -1;
    case 3:
        if (subEstado < 0 || subEstado > 30) return -1;
        for (const int32_t s : {1, 3, 4, 6, 7, 13, 14, 16, 17, 19, 26, 27, 30})
            if (s == subEstado) return 0;
        return 1;
    case 20:
        if (subEstado < 0 || subEstado > 12) return -1;
        return subEstado <= 2 || subEstado == 8 || subEstado == 10 ? 1 : 0;
    default:
        return 1;
    }
}
