// Activity 33: watching under the blue cone. The soldier keeps his eyes on what he glimpsed, his cone
// shown blue; he becomes alerted when the countdown ("TICKS_ESPERA_VISTA_AZUL") runs out, when what he
// watches comes within 200 units or when his senses flag an instant alarm. Five ticks without a new
// sighting send him back to his routine.
#include "Juego/Comportamientos/Componentes/Estimulo.h"
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

namespace {

constexpr int32_t SUB_AZUL = 109;
constexpr int32_t TICKS_SIN_VER = 5;
constexpr float DIST2_ALARMA = 40000.0f;

int32_t TicksAzul() {
    static int32_t indice = -2;
    return TicksParametro("TICKS_ESPERA_VISTA_AZUL", &indice, 0);
}

} // namespace

int32_t CActividadesSoldado::StartVistaAzul(const CRegistroEstimulo& e) {
    if (AplazaOcio(1, ACT_VISTA_AZUL, [&] { m_ocio.vigilado = e; })) return 0;
    m_s.EnterActividad(ACT_VISTA_AZUL, 0);
    m_s.SetEstado(SUB_AZUL);
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_s.m_vista.FollowEstimulo(&m_ocio.vigilado, 146);
    m_ocio.cuenta = TicksAzul();
    // A watch gets the same five ticks a sighting gives: one started without news would end at once.
    m_ocio.cuenta2 = TICKS_SIN_VER;
    if (m_s.m_pSentidos) m_s.m_pSentidos->StartVistaAzul();
    CBicho* c = GetBichoEstimulo(e);
    plat::Traza("Soldado %s: modo 2 actividad 33: vigila a %s (cono azul)", m_s.m_pBicho->GetNombre(),
                c ? c->GetNombre() : "-");
    return 0;
}

void CActividadesSoldado::UpdateVistaAzul() {
    if (m_s.m_subestado != SUB_AZUL) return;
    bool alarma = false;
    if (m_ocio.cuenta != 0) {
        alarma = m_ocio.cuenta == 1;
        m_ocio.cuenta--;
    }
    if (m_s.m_pSentidos && m_s.m_pSentidos->m_bAlertado) alarma = true;
    CPercepcion p;
    if (TomaPercepcion(&p)) {
        if (p.tipo == 9 || p.tipo == 10) {
            // A look already on it is left alone: asked again every tick it would never settle.
            if (!m_s.m_vista.IsMirandoA(&m_ocio.vigilado)) m_s.m_vista.FollowEstimulo(&m_ocio.vigilado, 146);
            CBicho* c = m_ocio.vigilado.bicho.Get();
            if (c) {
                const float* a = m_s.m_pBicho->GetPosicion();
                const float* b = c->GetPosicion();
                const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
                if (dx * dx + dy * dy + dz * dz < DIST2_ALARMA) alarma = true;
            }
        } else if (ReactTomada(1)) {
            return;
        }
        m_ocio.cuenta2 = TICKS_SIN_VER;
    } else {
        if (m_ocio.cuenta2 != 0) m_ocio.cuenta2--;
        if (m_ocio.cuenta2 == 0) {
            Traza("deja de verlo: vuelve a su rutina");
            m_s.RestoreActividad();
            return;
        }
    }
    if (alarma && !m_s.m_alerta) {
        Traza("se pone en alerta");
        Alerta();
    }
}
