// What the soldier's leisure and gun-post activities keep between ticks: chatting, smoking, drinking,
// the binoculars, the artillery lookout, the gunner and the static gun, the blue cone, sleeping,
// visiting points of interest and checking a knock on a wall. The activities never run two at a time,
// so the countdowns are shared; each stimulus has its own record because a pending start after a
// weapon change reads it back.
#pragma once

#include "Juego/Comportamientos/AS_Sentidos/CPercepcion.h"
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <vector>

class CBicho;
class CFlujoGrabacion;

// The messages to a gun: fire at a place (24), turn to a heading at a speed (25).
struct CDisparoA {
    float pos[3];
    uint8_t flag;
};
struct CGiroArma {
    uint32_t rumbo;
    float velocidad;
};

// A global parameter counted in ticks, kept within what a saved game may carry (the default when absent).
int32_t TicksParametro(const char* nombre, int32_t* indice, int32_t defecto);

// Within the soldier's handling reach of the object (in one scenario).
bool EnAlcanceManejo(const CBicho* yo, const CBicho* o);

// The entity while it is in the world: one taken out (its removal queued, or done) is gone for the
// activities that need it, though its reference may still hold it until it is deleted.
CBicho* EnMundo(CBicho* b);

struct CDatosOcio {
    // Longest countdown a saved game may carry: anything beyond is a damaged file.
    static constexpr int32_t MAX_CUENTA = 1000000;
    // Most points of interest a saved list may hold.
    static constexpr int32_t MAX_PUNTOS = 64;

    // Shared countdowns: the step's ticks and a second one (the pick-up frame, the call interval, the
    // lost-sight count).
    int32_t cuenta = 0;
    int32_t cuenta2 = 0;
    // Chatting: the caller of activity 19 and what it spoke of, the partners of 20 and 21.
    CRefBicho llamador;
    CRegistroEstimulo estimuloLlamada;
    CRegistroEstimulo pareja;
    uint8_t bAvisado = 0;    // message 114 sent
    uint8_t bAcercando = 0;  // activity 21 walking to the partner
    uint8_t bOyente = 0;     // activity 21 started by another's proposal: he waits to be talked to
    // Smoking: the cigarette, the phase (0-3), whether he had it already, phase 2's length, whether the
    // script goes on after it.
    CRefBicho pitillo;
    int32_t fase = 0;
    uint8_t bPitilloPropio = 0;
    int32_t tiempoFumando = 0;
    uint8_t bSigueScript = 0;
    // Drinking: the bottle and the countdown to the next offer to drink one carried.
    CRegistroEstimulo botella;
    int32_t cuentaBeber = 0;
    // Binoculars: the animation playing, the looking time (-1 none left), the no-limit flag and the
    // argument kept while the weapon goes away first.
    int32_t animPrismaticos = -1;
    int32_t tiempoMirar = 0;
    uint8_t bSinLimite = 0;
    int32_t tiempoPendiente = 0;
    // The lookout, activity 26 and the blue cone: what he watches.
    CRegistroEstimulo vigilado;
    // The static gun: the position to aim at (no sector: none), the creature aimed at this tick and
    // the last one, and whether the gun points at it.
    float posObjetivo[3] = {};
    CSector* sectorObjetivo = nullptr;
    CRegistroEstimulo objetivo;
    CRegistroEstimulo ultimoObjetivo;
    uint8_t bApuntado = 0;
    // Sleeping: where the disturbance was.
    float posDespertar[3] = {};
    CSector* sectorDespertar = nullptr;
    // Points of interest still to visit, and whether they came from his own scenario's list.
    std::vector<CLugarPercibido> puntos;
    uint8_t bPuntosPropios = 0;
    // The knock on a wall: where it was, whether the head has turned and whether he stands up first.
    float posGolpe[3] = {};
    CSector* sectorGolpe = nullptr;
    uint8_t bMirado = 0;
    uint8_t bLevantandose = 0;

    void Clear() { *this = CDatosOcio(); }
    // 0 on success; a value out of range or a short stream fails.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
};
