// The smoke can's trail.
#include "Juego/Efectos/CObjetoHumoBote.h"

#include "Juego/Objetos/GrabacionPartida.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

// Drives the smoke that a moving can leaves behind. Crea stores the settings, works out the
// emission rate, builds the cloud through Prepara and then draws the drag entries. Tick moves the
// can, drags the particles, decides how many to emit and steps the cloud until the emitter reports
// its end. SerializePropio repeats the same build from the saved fields before it restores the
// generator and the particles.
int32_t CObjetoHumoBote::Crea(int32_t esc, const float* p, int32_t pool, int32_t enfr, uint8_t sust, int32_t vida,
                              int32_t cuenta, const float* vel, uint8_t c) {
    ResetPropio();
    m_cargado = 1;
    escenario = esc;
    for (int k = 0; k < 3; ++k) {
        pos[k] = p[k];
        velocidad[k] = vel ? vel[k] : 0.0f;
    }
    moviendo = vel ? 1 : 0;
    tamPool = pool;
    enfriamiento = enfr;
    // Both flags are brought to 0 or 1 because reading a saved trail refuses larger values.
    sustractivo = sust ? 1 : 0;
    capa = c ? 1 : 0;
    vidaParticula = vida;
    cuentaAtras = cuenta;
    // Emitting the pool over one particle life replaces particles about as fast as they die. A
    // life of 0 or less would divide badly and is refused by Prepara just after.
    ritmo = vida > 0 ? float(pool) / float(vida) : 0.0f;
    if (Prepara() != 0) {
        ResetPropio();
        return 1;
    }
    SiembraArrastres(m_azar.GetEstado());
    return 0;
}

void CObjetoHumoBote::SiembraArrastres(uint32_t estado) {
    m_semillaArrastres = estado;
    // Setting the state first makes the draws repeatable: the same state gives the same entries at
    // creation and on reading.
    m_azar.SetEstado(estado);
    ::SiembraArrastres(m_arrastres, tamPool, m_azar, VELOCIDAD_ARRASTRE);
}

int32_t CObjetoHumoBote::Prepara() {
    if (vidaParticula <= 0 || enfriamiento < 0 ||
        PreparaNube(escenario, pos, tamPool, vidaParticula, sustractivo ? IMAGEN_SUSTRACTIVO : IMAGEN_ADITIVO,
                    sustractivo, 30.0f, 60.0f, capa ? 1 : 0) != 0)
        return 1;
    m_emisor.GetParametros().enfriamiento = enfriamiento;
    return 0;
}

void CObjetoHumoBote::Tick() {
    if (!m_preparado || parado) return;
    // Stop is repeated on every tick after the countdown ends. A trail read back with its
    // countdown at 0 is therefore stopped before its first step.
    if (cuentaAtras > 0)
        --cuentaAtras;
    else
        m_emisor.Stop();
    if (moviendo) {
        for (int k = 0; k < 3; ++k)
            pos[k] += velocidad[k];
        // The can's smoke comes out where the can is.
        m_emisor.SetPosicion(pos);
        const float dibujo[3] = {pos[0] + velocidad[0], pos[1] + velocidad[1], pos[2] + velocidad[2]};
        m_dibujo.SetPosicion(dibujo);
        AplicaArrastres(m_arrastres, m_emisor.GetFuente().GetParticulas(), velocidad);
        // The speed shrinks after it has been used, so the can travels at most about 40 times its
        // first speed: 4 units a tick lead to some 160 in all.
        for (float& v : velocidad)
            v *= 0.975f;
    }
    // Whole particles are emitted and the remainder is carried over. A pool of 60 with a life of
    // 40 has a rate of 1.5, and the ticks emit 0, 2, 1, 2, 1 and so on.
    const int32_t n = int32_t(std::lround(acumulado));
    m_emisor.GetParametros().porTick = n;
    acumulado += ritmo - float(n);
    Paso();
    if (m_emisor.IsTerminado()) parado = true;
}

void CObjetoHumoBote::ResetPropio() {
    CEfectoNube::ResetPropio();
    escenario = -1;
    vidaParticula = cuentaAtras = tamPool = enfriamiento = 0;
    sustractivo = capa = moviendo = 0;
    for (int k = 0; k < 3; ++k)
        pos[k] = velocidad[k] = 0.0f;
    acumulado = ritmo = 0.0f;
    parado = false;
    m_arrastres.clear();
    m_semillaArrastres = 0;
}

int32_t CObjetoHumoBote::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    int32_t reservado = 0, numArrastres = int32_t(m_arrastres.size());
    // The end mark travels as a byte, so a bad value can be refused before it becomes a bool.
    uint8_t hueco[2] = {}, finalizado = parado ? 1 : 0;
    uint32_t estado = m_semillaArrastres;
    if ((SerializeI32(e, &escenario, f) | SerializeI32(e, &reservado, f) | SerializeI32(e, &vidaParticula, f) |
         SerializeI32(e, &cuentaAtras, f) | SerializeI32(e, &tamPool, f) | SerializeI32(e, &numArrastres, f) |
         SerializeI32(e, &enfriamiento, f) | SerializeU8(e, &sustractivo, f) | SerializeU8(e, &capa, f) |
         SerializeU8(e, &hueco[0], f) | SerializeU8(e, &hueco[1], f) | SerializeF32s(e, pos, 3, f) |
         SerializeF32(e, &acumulado, f) | SerializeF32(e, &ritmo, f) | SerializeU8(e, &moviendo, f) |
         SerializeU8(e, &finalizado, f) | SerializeHueco(e, 2, f) | SerializeF32s(e, velocidad, 3, f) |
         SerializeU32(e, &estado, f)) != 0)
        return 1;
    if (!e) {
        bool finitos = std::isfinite(acumulado) && std::isfinite(ritmo);
        for (int k = 0; k < 3; ++k)
            finitos = finitos && std::isfinite(pos[k]) && std::isfinite(velocidad[k]);
        // These checks come before Prepara, so that nothing is built from a damaged record.
        if (tamPool <= 0 || tamPool > MAX_POOL || numArrastres != tamPool || vidaParticula <= 0 ||
            vidaParticula > INT16_MAX || sustractivo > 1 || capa > 1 || moviendo > 1 || finalizado > 1 ||
            !finitos) {
            plat::Traza("HUMO_BOTE: registro fuera de rango en la partida");
            return 1;
        }
        parado = finalizado != 0;
        if (Prepara() != 0) return 1;
        // The drag entries are drawn again from the generator's state before them, as at creation.
        SiembraArrastres(estado);
    }
    // The generator as it is now, which the source's step goes on from.
    uint32_t ahora = m_azar.GetEstado();
    if (SerializeU32(e, &ahora, f) != 0) return 1;
    if (!e) m_azar.SetEstado(ahora);
    return m_emisor.GetFuente().Serialize(e, f);
}
