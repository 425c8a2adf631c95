// Activity 16: checking a knock on a wall. The soldier turns to the noise (standing up first when he
// sits), walks there when he may leave his place (a soldier tied to it shrugs), waits
// "TIEMPO_GOLPE_PARED" ticks, looks around and goes back to his routine.
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <cstring>

namespace {

// The sub-states run in numeric order: 60 turns to the noise, 61 walks there, 62 waits, 63 looks
// around. A soldier who may not move leaves from 60 straight into the shrug.
constexpr int32_t SUB_GIRA_GOLPE = 60, SUB_VA_A_GOLPE = 61, SUB_ESPERA_GOLPE = 62, SUB_MIRA_GOLPE = 63;
constexpr int32_t TICKS_TRAS_MIRAR = 5;
constexpr int32_t POSTURA_SENTADO = 3;

int32_t TiempoGolpe() {
    static int32_t indice = -2;
    return TicksParametro("TIEMPO_GOLPE_PARED", &indice, 100);
}

} // namespace

int32_t CActividadesSoldado::StartGolpePared(const float* pos, CSector* sector) {
    // memcpy must not copy a buffer onto itself, so a caller may pass the stored position back in.
    // A null pos keeps the old coordinates but drops the sector, which makes MiraGolpe give the
    // activity up.
    if (pos && pos != m_ocio.posGolpe) std::memcpy(m_ocio.posGolpe, pos, sizeof m_ocio.posGolpe);
    m_ocio.sectorGolpe = pos ? sector : nullptr;
    const float copia[3] = {m_ocio.posGolpe[0], m_ocio.posGolpe[1], m_ocio.posGolpe[2]};
    CSector* sectorCopia = m_ocio.sectorGolpe;
    // The lambda captures the copies by reference, so it can be run only while this call lasts. It
    // puts the place back should it have been overwritten in the meantime.
    auto guarda = [&] {
        std::memcpy(m_ocio.posGolpe, copia, sizeof copia);
        m_ocio.sectorGolpe = sectorCopia;
    };
    if (AplazaOcio(0, ACT_GOLPE_PARED, guarda)) return 0;
    m_s.EnterActividad(ACT_GOLPE_PARED, 0);
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    plat::Traza("Soldado %s: modo 2 actividad 16: oye golpes en (%.0f %.0f)", m_s.m_pBicho->GetNombre(),
                double(copia[0]), double(copia[1]));
    EntraGolpe(SUB_GIRA_GOLPE);
    return 0;
}

// Both callers return straight after this, so nothing goes on working on the activity once
// RestoreActividad has ended it here.
void CActividadesSoldado::MiraGolpe() {
    if (!m_ocio.sectorGolpe || !IsEnMiEscenario(m_ocio.posGolpe, m_ocio.sectorGolpe)) {
        Traza("los golpes vienen de otro escenario");
        m_s.RestoreActividad();
        return;
    }
    CLugarPercibido l;
    std::memcpy(l.pos, m_ocio.posGolpe, sizeof l.pos);
    l.sector = m_ocio.sectorGolpe;
    m_s.m_vista.LookAtPos(l, 73);
}

void CActividadesSoldado::EntraGolpe(int32_t sub) {
    m_s.m_pBicho->m_actividadVisible &= ~0x400u;
    // Sub-states 60 and 62 are the ones that put up an indicator. The test reads the sub-state
    // being left, so it has to come before SetEstado.
    if (m_s.m_subestado == SUB_GIRA_GOLPE || m_s.m_subestado == SUB_ESPERA_GOLPE) m_s.ClearIndicador();
    m_s.SetEstado(sub);
    switch (sub) {
    case SUB_GIRA_GOLPE:
        if (m_s.m_pGestor) m_s.m_pGestor->Stop();
        m_s.SetIndicadorTemporal(1, -1);
        m_ocio.cuenta = TICKS_TRAS_MIRAR;
        m_ocio.bMirado = 0;
        // A seated soldier stands up first, and UpdateGolpePared calls MiraGolpe when that is
        // over. Without a movement manager he looks from his seat.
        if (m_s.m_postura.GetModo() == POSTURA_SENTADO && m_s.m_pGestor) {
            m_ocio.bLevantandose = 1;
            m_s.m_pGestor->RunCambiarPosturaTr(1, nullptr);
        } else {
            m_ocio.bLevantandose = 0;
            MiraGolpe();
        }
        return;
    case SUB_VA_A_GOLPE:
        if (m_s.m_pGestor)
            m_s.m_pGestor->RunIrAPosicionYVer(m_ocio.posGolpe, m_ocio.sectorGolpe, 3.0f, 0, 0, 0, 6, 75);
        Traza("va a ver los golpes");
        return;
    case SUB_ESPERA_GOLPE:
        m_s.m_vista.ResetVista();
        m_ocio.cuenta = TiempoGolpe();
        m_s.SetIndicadorTemporal(2, -1);
        return;
    case SUB_MIRA_GOLPE:
        m_s.m_vista.StartEscaneo();
        return;
    default:
        return;
    }
}

void CActividadesSoldado::UpdateGolpePared() {
    if (m_s.ReactPercepcion(0)) return;
    // Having no manager counts as a failed movement, so the steps below that wait for one to end
    // still go on.
    const int32_t g = m_s.m_pGestor ? m_s.m_pGestor->GetEstado() : GESTOR_FALLADO;
    switch (m_s.m_subestado) {
    case SUB_GIRA_GOLPE:
        if (m_ocio.bLevantandose) {
            // Failing to stand up counts as done too; otherwise he would wait here for good.
            if (g == GESTOR_CUMPLIDO || g == GESTOR_FALLADO) {
                m_ocio.bLevantandose = 0;
                MiraGolpe();
            }
            return;
        }
        if (!m_ocio.bMirado) {
            const int32_t clase = m_s.m_vista.GetTipoEstado();
            if (clase == 1 || clase == 2) m_ocio.bMirado = 1;
            return;
        }
        // The five ticks start once the look has taken hold: five updates bring cuenta from 5 to
        // 0, and the sixth sends him off.
        if (m_ocio.cuenta < 1) {
            if (m_s.PuedeMoverse()) {
                EntraGolpe(SUB_VA_A_GOLPE);
            } else {
                if (m_s.m_pSentidos) m_s.m_pSentidos->SetTimerReaccion(31, 3000);
                m_s.StartReaccion(ACT_ENCOGERSE);
            }
            return;
        }
        m_ocio.cuenta--;
        return;
    case SUB_VA_A_GOLPE:
        // After a failed walk he waits wherever he got to.
        if (g == GESTOR_CUMPLIDO || g == GESTOR_FALLADO) {
            EntraGolpe(SUB_ESPERA_GOLPE);
            Traza("espera junto a la pared");
        }
        return;
    case SUB_ESPERA_GOLPE:
        if (m_ocio.cuenta < 1) {
            EntraGolpe(SUB_MIRA_GOLPE);
            return;
        }
        m_ocio.cuenta--;
        return;
    case SUB_MIRA_GOLPE:
        if (m_s.m_vista.GetTipoEstado() != 0) {
            Traza("no encuentra a nadie");
            m_s.RestoreActividad();
        }
        return;
    default:
        m_s.RestoreActividad();
        return;
    }
}
