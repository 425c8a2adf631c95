/*
 * Plays a short burst of sparks at the midpoint of two entities. Start builds the particle system
 * with its emitters stopped, Update then starts them in turn and steps the system, and Free is
 * called from there when the burst ends. Holding a system is what marks a burst as active, so
 * another Start is refused until it is gone.
 */
#include "Juego/Objetos/Vallas/CChispasDescarga.h"

#include "Juego/Efectos/CSistemaParticulas.h"
#include "Juego/Objetos/CBicho.h"

#include <cmath>

CChispasDescarga::CChispasDescarga() = default;
CChispasDescarga::~CChispasDescarga() = default;

bool CChispasDescarga::Start(const CBicho* dueno, const CBicho* unidad, float alto, float zMinima, float zRango) {
    if (m_sistema || !dueno || !unidad) return false;
    const float* u = unidad->GetPosicion();
    const float* p = dueno->GetPosicion();
    const float centro[3] = {(u[0] + p[0]) * 0.5f, (u[1] + p[1]) * 0.5f, (u[2] + p[2]) * 0.5f};
    auto sistema = std::make_unique<CSistemaParticulas>();
    if (sistema->Init(dueno->GetEscenario(), centro, int32_t(unidad->GetAngulo()), NUM_CHISPAS, 32.0f, alto, 0,
                      dueno->GetNombre()) != 0)
        return false;
    m_azar.Set(dueno->GetNombre());
    const auto r = [this]() { return float(m_azar.Next()) / float(CAleatorio::GetMax()); };
    for (uint32_t i = 0; i < NUM_CHISPAS; i++) {
        float pos[3] = {centro[0] + 6 * r() - 3, centro[1] + 6 * r() - 3, 0};
        pos[2] = centro[2] + zRango * r() + zMinima;
        float dir[3] = {pos[0] - centro[0], pos[1] - centro[1], pos[2] - centro[2]};
        const float l = std::sqrt(dir[0] * dir[0] + dir[1] * dir[1] + dir[2] * dir[2]);
        const float v = 5 * r() + 5;
        // Sparks fly outwards from the centre at a speed of 5 to 10; a zero length gives no motion
        // instead of a division by zero.
        for (float& c : dir)
            c = l > 0 ? c / l * v : 0;
        const int32_t fin = int32_t(m_azar.Next() % 5) + 3;
        sistema->SetEmisor(i, PART_CHISPA_NORMAL, pos, dir, 0, fin, 0);
        sistema->StopEmisor(i);
        // The delay equals the index: emitter 0 starts on the first Update, emitter 16 on the
        // seventeenth.
        m_emisores.push_back({i, int32_t(i), false});
    }
    m_sistema = std::move(sistema);
    m_ticks = 0;
    return true;
}

bool CChispasDescarga::Update() {
    if (!m_sistema) return false;
    bool todos = true;
    for (CEmisor& e : m_emisores) {
        if (e.retardo > 0) {
            e.retardo--;
        } else if (!e.iniciado) {
            m_sistema->StartEmisor(e.indice);
            e.iniciado = true;
        }
        todos = todos && e.iniciado;
    }
    m_sistema->Update();
    // Waiting until every emitter has started keeps an early lull from ending the burst.
    if ((todos && m_sistema->IsTerminado()) || ++m_ticks > TICKS_MAXIMOS) {
        Free();
        return false;
    }
    return true;
}

void CChispasDescarga::Free() {
    m_sistema.reset();
    m_emisores.clear();
    m_ticks = 0;
}
