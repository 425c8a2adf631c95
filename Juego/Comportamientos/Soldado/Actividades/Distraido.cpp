// Activity 3: the distracted look. A unit talking to the soldier keeps him turned to it; it may point
// him to look somewhere (90) or walk somewhere (89). He goes back to his routine once no news has come
// for a while. A unit that gives itself away is not looked for here: every living player unit carries
// the recognisable bit until disguises exist, so that test would end every distraction at once.
#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Contratos/MensajesDistraccion.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <cstring>

namespace {

constexpr int32_t PASO_NINGUNO = 0, PASO_ANDANDO = 1, PASO_MIRANDO = 2;
// Look codes: follow a stimulus, look at a point.
constexpr uint32_t PEDIDO_SEGUIR = 290;
constexpr uint32_t PEDIDO_PUNTO = 73;
constexpr float VELOCIDAD_PASO = 3.0f;
// Ticks he keeps looking without news when the global parameter is missing.
constexpr int32_t TICKS_MIRANDO_DEFECTO = 100;

int32_t TicksMirandoDistraido() {
    static int32_t indice = -2;
    static bool avisado = false;
    int32_t valor = 0;
    if (GetParametroGlobalInt("TICKS_MIRANDO_DISTRAIDO", &indice, &valor) == 0) return valor < 0 ? 0 : valor;
    if (!avisado)
        plat::Traza("Soldado: falta TICKS_MIRANDO_DISTRAIDO; un soldado distraido mira %d ticks",
                    TICKS_MIRANDO_DEFECTO);
    avisado = true;
    return TICKS_MIRANDO_DEFECTO;
}

} // namespace

int32_t CActividadesSoldado::StartMirarDistraido(CBicho* unidad) {
    if (!unidad) return 1;
    if (const int32_t r = m_s.ExitModo(0)) {
        m_s.m_modoPendiente = 2;
        m_s.m_detallePendiente = ACT_MIRAR_DISTRAIDO;
        m_s.m_estimuloPendiente.Clear();
        m_s.m_estimuloPendiente.SetBicho(unidad);
        m_s.SetModoArma(r);
        return 0;
    }
    if (m_s.m_pGestor) m_s.m_pGestor->Stop();
    m_s.EnterActividad(ACT_MIRAR_DISTRAIDO, 0);
    m_pasoDistraido = PASO_MIRANDO;
    m_cuentaDistraido = 0;
    m_peticionDistraido = PETICION_NINGUNA;
    // The message that started it is this tick's news.
    m_bNovedadDistraido = 1;
    m_s.m_estimuloActividad.Clear();
    m_s.m_estimuloActividad.SetBicho(unidad);
    CLugarPercibido lugar;
    std::memcpy(lugar.pos, unidad->GetPosicion(), sizeof lugar.pos);
    lugar.sector = unidad->GetSector();
    if (!m_s.m_vista.IsEnMiEscenario(lugar)) {
        Traza("no ve a quien lo distrae");
        m_s.RestoreActividad();
        return 0;
    }
    m_s.m_vista.FollowEstimulo(&m_s.m_estimuloActividad, PEDIDO_SEGUIR);
    plat::Traza("Soldado %s: modo 2 actividad 3: distraido por %s", m_s.m_pBicho->GetNombre(), unidad->GetNombre());
    return 0;
}

void CActividadesSoldado::PideDistraido(int32_t peticion, const float* pos, CSector* sector) {
    m_bNovedadDistraido = 1;
    if (!pos || m_s.m_modo != 2 || m_s.m_actividad != ACT_MIRAR_DISTRAIDO) return;
    m_peticionDistraido = peticion;
    std::memcpy(m_puntoDistraido, pos, sizeof m_puntoDistraido);
    m_pSectorDistraido = sector;
}

void CActividadesSoldado::UpdateMirarDistraido() {
    CBicho* yo = m_s.m_pBicho;
    // Leaving the activity tells the unit it no longer has his ear (message 86).
    if (m_s.ReactPercepcionFiltrada(1)) return;
    if (m_peticionDistraido == PETICION_MIRAR) {
        if (m_pasoDistraido == PASO_ANDANDO && m_s.m_pGestor) m_s.m_pGestor->Stop();
        m_s.m_vista.ResetVista();
        CLugarPercibido lugar;
        std::memcpy(lugar.pos, m_puntoDistraido, sizeof lugar.pos);
        lugar.sector = m_pSectorDistraido;
        m_s.m_vista.LookAtPos(lugar, PEDIDO_PUNTO);
        m_cuentaDistraido = TicksMirandoDistraido();
        m_peticionDistraido = PETICION_NINGUNA;
        m_pasoDistraido = PASO_MIRANDO;
        plat::Traza("Soldado %s: modo 2 actividad 3: mira el punto (%.0f %.0f)", yo->GetNombre(),
                    double(m_puntoDistraido[0]), double(m_puntoDistraido[1]));
    } else if (m_peticionDistraido == PETICION_IR) {
        m_s.m_vista.ResetVista();
        if (m_s.m_modo != 3) yo->Flags(11) &= ~(1u << 3);
        if (m_s.m_pGestor)
            m_s.m_pGestor->RunIrAPosicion(m_puntoDistraido, m_pSectorDistraido, VELOCIDAD_PASO, 0, 0, 0, 6, 75);
        m_peticionDistraido = PETICION_NINGUNA;
        m_pasoDistraido = PASO_ANDANDO;
        plat::Traza("Soldado %s: modo 2 actividad 3: va al punto (%.0f %.0f)", yo->GetNombre(),
                    double(m_puntoDistraido[0]), double(m_puntoDistraido[1]));
    } else {
        if (m_pasoDistraido == PASO_ANDANDO) {
            if (!m_s.m_pGestor || m_s.m_pGestor->GetEstado() != GESTOR_EN_MARCHA) {
                m_pasoDistraido = PASO_MIRANDO;
                m_cuentaDistraido = TicksMirandoDistraido();
            }
        } else if (m_pasoDistraido == PASO_MIRANDO) {
            if (m_cuentaDistraido > 0) {
                --m_cuentaDistraido;
                m_bNovedadDistraido = 0;
            } else if (!m_bNovedadDistraido) {
                m_pasoDistraido = PASO_NINGUNO;
                m_peticionDistraido = PETICION_NINGUNA;
                Traza("se cansa de mirar");
                m_s.RestoreActividad();
                return;
            }
        }
    }
    m_bNovedadDistraido = 0;
}
