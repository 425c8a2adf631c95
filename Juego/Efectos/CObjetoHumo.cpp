// The explosion's smoke cloud.
#include "Juego/Efectos/CObjetoHumo.h"

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaletasFX.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <new>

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
    m_escenarioGrafico = GetEscenarioGraficoAnimacion(escenario);
    m_dibujable = m_escenarioGrafico ? m_escenarioGrafico->CreateDibujable(0) : nullptr;
    if (m_dibujable) {
        m_dibujable->m_contorno.SetCilindro(40.0f, 40.0f);
        for (int k = 0; k < 3; ++k)
            m_dibujable->m_pos[k] = m_dibujable->m_posDibujo[k] = pos[k];
        auto* grafico = new (std::nothrow) CObjetoGraficoParticulas(&m_emisor);
        if (grafico && m_dibujable->SetNumElementos(1) == 0)
            m_dibujable->SetElemento(grafico, 0);
        else
            delete grafico;
    }
    if (parado)
        m_emisor.Stop();
    else
        m_emisor.Start();
    m_arrastres.clear();
    m_arrastres.reserve(size_t(tamPool));
    m_semillaArrastres = m_azar.GetEstado();
    for (int32_t i = 0; i < tamPool; ++i) {
        const uint32_t r1 = m_azar.Next(), r2 = m_azar.Next();
        m_arrastres.push_back({float(int32_t(r2 % 5) - 2) * CEmisorNubeHumo::VELOCIDAD_LATERAL,
                               float(int32_t(r1 % 5) - 2) * CEmisorNubeHumo::VELOCIDAD_LATERAL, 1.0f});
    }
    m_preparado = true;
    return 0;
}

void CObjetoHumo::FreeGraficos() {
    if (m_escenarioGrafico && m_dibujable) m_escenarioGrafico->DestroyDibujable(m_dibujable);
    m_dibujable = nullptr;
    m_escenarioGrafico = nullptr;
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
        if (cuentaAtras > 0) {
            --cuentaAtras;
        } else {
            m_emisor.Stop();
            parado = 1;
        }
    }
    if (moviendo) {
        pos[2] += 1.0f;
        if (m_dibujable)
            for (int k = 0; k < 3; ++k)
                m_dibujable->m_pos[k] = m_dibujable->m_posDibujo[k] = pos[k] + velocidad[k];
        std::vector<Particula>& ps = m_emisor.GetFuente().GetParticulas();
        for (size_t i = 0; i < ps.size() && i < m_arrastres.size(); ++i) {
            ps[i].vel[0] = velocidad[0] + m_arrastres[i].dx;
            ps[i].vel[1] = velocidad[1] + m_arrastres[i].dy;
            ps[i].vel[2] = m_arrastres[i].vz;
        }
        for (float& v : velocidad)
            v *= 0.88f;
    }
    m_emisor.Paso(m_azar);
    // The particles moved: every view places them again at its next frame.
    if (m_dibujable) m_dibujable->m_mascaraActualizadas = 0;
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
    return m_emisor.GetFuente().Serialize(e, f);
}
