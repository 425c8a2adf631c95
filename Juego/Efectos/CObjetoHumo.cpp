// The explosion's smoke cloud.
#include "Juego/Efectos/CObjetoHumo.h"

#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaletasFX.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <new>

// Runs a smoke cloud from creation until its last particle dies. Crea and the reading side of
// Serialize both fill the public fields first and then call Prepara, which builds the emitter, its
// drawable and the drag entries from them. Tick counts down the emission, drifts the cloud and
// steps the emitter. One generator feeds both the drag entries and the particles, so the order of
// its draws matters.
CObjetoHumo::CObjetoHumo() = default;

int32_t CObjetoHumo::Crea(int32_t esc, const float* p, int32_t pool, int32_t enfr, uint8_t sust,
                          int32_t cuenta, const float* vel, uint32_t semilla) {
    Free();
    escenario = esc;
    for (int k = 0; k < 3; ++k) {
        pos[k] = p[k];
        velocidad[k] = vel ? vel[k] : 0.0f;
    }
    moviendo = vel ? 1 : 0;
    tamPool = pool;
    enfriamiento = enfr;
    sustractivo = sust;
    cuentaAtras = cuenta;
    parado = 0;
    // Seeded before Prepara, which already draws the drag entries from this generator.
    m_azar.SetEstado(semilla);
    if (Prepara() != 0) {
        Free();
        return 1;
    }
    return 0;
}

int32_t CObjetoHumo::Prepara() {
    FreeGraficos();
    if (tamPool <= 0 || tamPool > MAX_POOL) return 1;
    CLibreriaGrafica* lib = g_PaletasFX.GetLibreria();
    const CImagen* imagen = lib ? lib->GetImagen(IMAGEN) : nullptr;
    // The cloud lives in the simulation without a picture (headless, or a library without smoke): only
    // what it draws is missing then.
    if (m_emisor.Init(tamPool, enfriamiento, imagen, VIDA_PARTICULA) != 0) return 1;
    m_emisor.SetPosicion(pos);
    m_emisor.sustractivo = sustractivo;
    m_dibujo.Crea(escenario, 0, &m_emisor, 40.0f, 40.0f, pos);
    // Crea has always cleared this byte by now; it is set only when reading a cloud whose
    // countdown had run out, which must not emit again.
    if (parado)
        m_emisor.Stop();
    else
        m_emisor.Start();
    // Keeping the state from before the draws lets a saved game hold one number instead of all the
    // entries.
    m_semillaArrastres = m_azar.GetEstado();
    SiembraArrastres(m_arrastres, tamPool, m_azar, CEmisorNubeHumo::VELOCIDAD_LATERAL);
    m_preparado = true;
    return 0;
}

void CObjetoHumo::FreeGraficos() {
    // The drawable was created with a pointer to the emitter, so it goes first.
    m_dibujo.Free();
    m_emisor.Free();
    m_arrastres.clear();
    m_preparado = false;
}

void CObjetoHumo::Free() {
    FreeGraficos();
}

void CObjetoHumo::Tick() {
    if (!m_preparado) return;
    if (!parado) {
        // The stop comes before this tick's step: a countdown of 2 gives two emitting steps and
        // stops on the third tick, and 0 stops on the first.
        if (cuentaAtras > 0) {
            --cuentaAtras;
        } else {
            m_emisor.Stop();
            parado = 1;
        }
    }
    if (moviendo) {
        pos[2] += 1.0f;
        const float dibujo[3] = {pos[0] + velocidad[0], pos[1] + velocidad[1], pos[2] + velocidad[2]};
        m_dibujo.SetPosicion(dibujo);
        // The particles are dragged with the speed as it was before slowing; a speed of 10 acts as
        // 10, then 8.8, then 7.744.
        AplicaArrastres(m_arrastres, m_emisor.GetFuente().GetParticulas(), velocidad);
        for (float& v : velocidad)
            v *= 0.88f;
    }
    m_emisor.Paso(m_azar);
    m_dibujo.Marca();
}

bool CObjetoHumo::IsTerminado() const {
    return !m_preparado || m_emisor.IsTerminado();
}

int32_t CObjetoHumo::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t numArrastres = int32_t(m_arrastres.size());
    uint32_t estado = m_semillaArrastres;
    if ((SerializeI32(e, &escenario, f) | SerializeU8(e, &parado, f) | SerializeI32(e, &cuentaAtras, f) |
         SerializeI32(e, &tamPool, f) | SerializeI32(e, &numArrastres, f) |
         SerializeI32(e, &enfriamiento, f) | SerializeU8(e, &sustractivo, f) | SerializeF32s(e, pos, 3, f) |
         SerializeU8(e, &moviendo, f) | SerializeF32s(e, velocidad, 3, f) | SerializeU32(e, &estado, f)) != 0)
        return 1;
    if (!e) {
        // Entries and particles go in pairs, so the counts must match. A cloud that was never
        // prepared writes 0 entries and is refused here.
        if (tamPool <= 0 || tamPool > MAX_POOL || numArrastres != tamPool) {
            plat::Traza("Humo: registro de partida no valido (%d particulas)", int(tamPool));
            return 1;
        }
        // The drag entries are drawn again from the generator's state before them, as at creation.
        m_azar.SetEstado(estado);
        if (Prepara() != 0) return 1;
    }
    // The generator as it is after the drag entries, which the source's step goes on from.
    uint32_t despues = m_azar.GetEstado();
    if (SerializeU32(e, &despues, f) != 0) return 1;
    if (!e) m_azar.SetEstado(despues);
    // The particles come last because Prepara has to build their emitter first.
    return m_emisor.GetFuente().Serialize(e, f);
}
