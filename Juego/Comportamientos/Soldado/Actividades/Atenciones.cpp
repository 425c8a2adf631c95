// The soldier's part in the attention counters of the creatures he deals with, and the short-lived
// attention link the world's registry shows for him.
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"

#include "Juego/Comportamientos/AS_Sentidos/CRegistroAtencion.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Objetos/CBicho.h"

namespace {
// The colour code of the link the soldier shows.
constexpr int32_t COLOR_ENLACE = 7;
} // namespace

void CActividadesSoldado::AtiendeBicho(int32_t contador, CBicho* bicho) {
    if (contador < 1 || contador > 3) return;
    CRefBicho& slot = m_atendidos[contador - 1];
    // One raise per slot: a second call for the same creature changes nothing, another creature
    // first lets the old one go, so a slot never lowers what it did not raise.
    if (slot.Get() == bicho) return;
    DejaBicho(contador);
    if (!bicho || bicho == m_s.m_pBicho) return;
    bicho->IncContadorMovimiento(contador - 1);
    slot.Set(bicho);
}

void CActividadesSoldado::DejaBicho(int32_t contador) {
    if (contador < 1 || contador > 3) return;
    CRefBicho& slot = m_atendidos[contador - 1];
    if (CBicho* b = slot.Get()) b->DecContadorMovimiento(contador - 1);
    slot.Set(nullptr);
}

CBicho* CActividadesSoldado::GetAtendido(int32_t contador) const {
    return contador >= 1 && contador <= 3 ? m_atendidos[contador - 1].Get() : nullptr;
}

void CActividadesSoldado::SetEnlaceAtencion(CBicho* objetivo, int32_t ticks) {
    ClearEnlaceAtencion();
    if (!objetivo) return;
    m_enlaceAtencion.Set(objetivo);
    m_cuentaEnlace = ticks;
}

void CActividadesSoldado::UpdateEnlaceAtencion() {
    CBicho* objetivo = m_enlaceAtencion.Get();
    if (!objetivo) {
        m_bEnlaceMostrado = 0;
        return;
    }
    CBicho* yo = m_s.m_pBicho;
    CRegistroAtencion* registro = GetRegistroAtencion();
    const bool mostrado = yo && yo->IsVisible();
    if (mostrado && !m_bEnlaceMostrado) {
        registro->AddEnlace(yo, objetivo, COLOR_ENLACE, true);
        m_bEnlaceMostrado = 1;
    } else if (!mostrado && m_bEnlaceMostrado) {
        registro->RemoveEnlace(yo, objetivo);
        m_bEnlaceMostrado = 0;
    }
    if (m_cuentaEnlace == -1) return;
    if (m_cuentaEnlace-- <= 1) ClearEnlaceAtencion();
}

void CActividadesSoldado::ClearEnlaceAtencion() {
    if (m_bEnlaceMostrado && m_s.m_pBicho)
        GetRegistroAtencion()->RemoveEnlace(m_s.m_pBicho, m_enlaceAtencion.Get());
    m_bEnlaceMostrado = 0;
    m_enlaceAtencion.Set(nullptr);
    m_cuentaEnlace = 0;
}

void CActividadesSoldado::SueltaAtenciones() {
    for (int32_t i = 1; i <= 3; ++i)
        DejaBicho(i);
    // The registry forgets a link whose watcher is gone on its own.
    m_bEnlaceMostrado = 0;
    m_enlaceAtencion.Set(nullptr);
    m_cuentaEnlace = 0;
}
