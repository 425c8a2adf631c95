// The case emitter, the bullet impacts of a sweeping burst and the impact message (see the header): the
// emitter throws its particles on a plain ballistic path; an impact shows its hit where it lands; both
// are recorded.
#include "Juego/Contratos/EfectosRafaga.h"

#include "Juego/Efectos/CEfectoImpacto.h"
#include "Juego/Mundo/CMundo.h"

#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>

// Keeps the state of a case emitter and records the impacts of a burst. Crea places the emitter
// and empties it, Tick adds a particle and steps those in flight, and Serialize carries the whole
// state to or from a recording. The impact functions share the single registry returned by
// GetRegistroRafaga.
void CEmisorCasquillos::Crea(int32_t esc, const float* p, uint32_t ang) {
    escenario = esc;
    std::memcpy(pos, p, sizeof pos);
    angulo = ang;
    emitiendo = 1;
    numParticulas = 0;
    ticks = 0;
}

void CEmisorCasquillos::Tick(const float* v, const float* a) {
    std::memcpy(velocidad, v, sizeof velocidad);
    std::memcpy(aceleracion, a, sizeof aceleracion);
    ++ticks;
    if (emitiendo && numParticulas < MAX_PARTICULAS) {
        // The new particle is stepped in this same tick, so with a life of 20 it is removed in its
        // twentieth one, counting this.
        CParticula& n = particulas[numParticulas++];
        n = CParticula{};
        std::memcpy(n.pos, pos, sizeof n.pos);
        std::memcpy(n.vel, v, sizeof n.vel);
        n.vida = 20;
    }
    for (int32_t i = 0; i < numParticulas;) {
        CParticula& q = particulas[i];
        // The position moves before the velocity changes: a rise of 2 with acceleration -0.5
        // climbs 2, then 1.5, then 1.
        for (int k = 0; k < 3; ++k)
            q.pos[k] += q.vel[k], q.vel[k] += a[k];
        // The last particle fills the gap and i stays put, so the moved one is stepped too.
        if (--q.vida <= 0)
            q = particulas[--numParticulas];
        else
            ++i;
    }
}

int32_t CEmisorCasquillos::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t r = SerializeI32(e, &escenario, f) | SerializeF32s(e, pos, 3, f) | SerializeU32(e, &angulo, f) |
                SerializeI32(e, &emitiendo, f) | SerializeI32(e, &numParticulas, f) |
                SerializeI32(e, &ticks, f) | SerializeF32s(e, velocidad, 3, f) |
                SerializeF32s(e, aceleracion, 3, f);
    if (r) return 1;
    // Checked before the count bounds the loop below; zeroing it keeps a later Tick inside the
    // array.
    if (numParticulas < 0 || numParticulas > MAX_PARTICULAS) {
        plat::Traza("Emisor de casquillos: %d particulas", int(numParticulas));
        numParticulas = 0;
        return 1;
    }
    int32_t hay = numParticulas > 0;
    if (SerializeI32(e, &hay, f) != 0) return 1;
    // The array is present exactly when the header counts particles.
    if (!e && (hay != 0) != (numParticulas > 0)) return 1;
    for (int32_t i = 0; hay && i < numParticulas; ++i) {
        CParticula& q = particulas[i];
        if ((SerializeF32s(e, q.pos, 3, f) | SerializeF32s(e, q.vel, 3, f) | SerializeI32(e, &q.vida, f) |
             SerializeF32s(e, q.resto, 12, f)) != 0)
            return 1;
    }
    return 0;
}

CRegistroRafaga& GetRegistroRafaga() {
    static CRegistroRafaga registro;
    return registro;
}

// The impact is counted even without a world or sector; those are needed just to show it.
void CreaImpactoBalaMundo(CBicho*, const float* pos, CSector* sector) {
    CRegistroRafaga& r = GetRegistroRafaga();
    ++r.impactosBala;
    std::memcpy(r.ultimoImpacto, pos, sizeof r.ultimoImpacto);
    CMundo* mundo = GetMundo();
    if (mundo && sector) CreaEfectoImpacto(mundo->GetEscenarioSector(sector), GetTipoImpactoSector(sector), pos);
}

// Records the notice and its target; no message is sent to the unit here.
void AvisaImpactoBicho(CBicho* objetivo, CBicho*, int32_t, const float*, CSector*) {
    CRegistroRafaga& r = GetRegistroRafaga();
    ++r.avisos;
    r.ultimoAvisado = objetivo;
}
