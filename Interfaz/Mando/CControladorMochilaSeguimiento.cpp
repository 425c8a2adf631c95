// The backpack controller's view of its unit: the view follows it into other scenarios, keeps its
// zoom animation across a change of view, and turns the mouse-look mode's movement into look offsets.
#include "Interfaz/Mando/ControladoresUnidad.h"

#include "Interfaz/Mando/AyudasInterfaz.h"
#include "Interfaz/Mando/VistasControlador.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Manejables/AproximacionVista.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Unidad/SituacionUnidad.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/CambiosEscenario.h"
#include "Plataforma/Traza.h"

#include <algorithm>

namespace {

// A unit that cannot take orders (fallen, being moved by a script) holds its view switch.
constexpr uint32_t kFlag2Retenido = 0x100;
constexpr float kZoomDesde = 4.0f, kZoomHasta = 1.0f;

CLugar LugarBicho(const CBicho* b) {
    CLugar l;
    std::copy(b->GetPosicion(), b->GetPosicion() + 3, l.pos);
    l.sector = b->GetSector();
    return l;
}

// The scenario a door or window leads to, -1 for any other object.
int32_t EscenarioDetras(const CBicho* objeto) {
    if (objeto->GetTipoObjeto() == TPB_PUERTA) {
        const auto* d = static_cast<const CDatosPuertaMapa*>(objeto->GetDatosTipo());
        return d ? d->escenarioDestino : -1;
    }
    if (objeto->GetTipoObjeto() == TPB_VENTANA) {
        const auto* d = static_cast<const CDatosVentanaMapa*>(objeto->GetDatosTipo());
        return d ? d->escenarioDestino : -1;
    }
    return -1;
}

// Binary angle of n fifths of a degree, through 64 bits so negative offsets wrap.
uint32_t QuintosDeGrado(int32_t n) {
    return uint32_t(int64_t(double(n) * 0.2 * 4294967296.0 / 360.0));
}

} // namespace

void CControladorMochila::VaAlEscenario(CBicho* bicho, int32_t escenario, const char* motivo) {
    plat::Traza("Interfaz: la vista sigue a %s al escenario %d (%s)", bicho->GetNombre(), int(escenario), motivo);
    GetVistasControlador().MuestraEscenario(escenario, bicho->GetPosicion());
}

void CControladorMochila::UpdateCambioPendiente() {
    CBicho* bicho = m_bicho.Get();
    if (!m_bCambioPendiente) return;
    if (!bicho || bicho->GetEscenario() != m_escenarioCambio || (bicho->GetFlags(2) & kFlag2Retenido)) {
        m_bCambioPendiente = 0;
        return;
    }
    if (--m_cuentaCambio > 0) return;
    m_bCambioPendiente = 0;
    m_cuentaCambio = 0;
    PlanAcercamientoPunto(bicho, LugarBicho(bicho));
    VaAlEscenario(bicho, bicho->GetEscenario(), "ascensor");
}

void CControladorMochila::SigueEscenario() {
    CBicho* bicho = m_bicho.Get();
    if (!bicho || bicho->GetEscenario() == m_escenario) return;
    IVistasControlador& vistas = GetVistasControlador();
    const int32_t suyo = bicho->GetEscenario(), recordado = m_escenario, visto = vistas.GetEscenarioActivo();
    const bool enAscensor = IsCambioEscenario(bicho, CAMBIO_ASCENSOR);
    if (enAscensor || IsCambioEscenario(bicho, CAMBIO_TRANSPORTE)) {
        if (m_bSeguir && suyo >= 0 && recordado >= 0) {
            if (visto == recordado && visto != suyo) {
                if (enAscensor) {
                    m_bCambioPendiente = 1;
                    m_cuentaCambio = TICKS_CAMBIO_ESCENARIO;
                    m_escenarioCambio = suyo;
                    plat::Traza("Interfaz: %s llega al escenario %d; la vista le sigue en %d ticks",
                                bicho->GetNombre(), int(suyo), int(TICKS_CAMBIO_ESCENARIO));
                } else {
                    PlanAcercamientoPunto(bicho, LugarBicho(bicho));
                    VaAlEscenario(bicho, suyo, "transporte");
                }
            }
        } else if (visto == suyo) {
            m_bSeguir = 1;
        }
        // Both are taken here: a flag left behind would pass the next door off as a ride.
        ClearCambioEscenario(bicho);
        m_escenario = suyo;
        return;
    }
    // A dive takes the unit from the water's surface to the bed beneath it and back up: the view that
    // showed where he was goes with him.
    const int32_t situacion = GetSituacionUnidad(bicho);
    if (situacion == SITUACION_UNIDAD_NADANDO || situacion == SITUACION_UNIDAD_BUCEANDO) {
        if (m_bSeguir && suyo >= 0 && recordado >= 0 && visto == recordado && visto != suyo) {
            PlanAcercamientoPunto(bicho, LugarBicho(bicho));
            VaAlEscenario(bicho, suyo, situacion == SITUACION_UNIDAD_BUCEANDO ? "buceo" : "superficie");
        } else if (visto == suyo) {
            m_bSeguir = 1;
        }
        m_escenario = suyo;
        return;
    }
    // The passage the unit took: the lift between scenarios it rides, or the door or window it uses.
    const COcupacionAsiento* asiento = bicho->GetOcupacionAsiento();
    CBicho* ascensor = asiento && asiento->IsDentro() ? asiento->GetVehiculo() : nullptr;
    if (ascensor && ascensor->GetTipoObjeto() != TPB_ASCENSOR_INTERESCENARIOS) ascensor = nullptr;
    CBicho* objeto = ascensor ? nullptr : bicho->GetObjetoEnUso(nullptr);
    int32_t cerca = -1, lejos = -1;
    if (ascensor) {
        cerca = recordado;
        lejos = suyo;
    } else if (objeto && (lejos = EscenarioDetras(objeto)) >= 0) {
        cerca = objeto->GetEscenario();
    }
    if (m_bSeguir && cerca >= 0 && lejos >= 0) {
        if (suyo == lejos && visto == cerca) {
            if (ascensor) {
                PlanAcercamientoPunto(bicho, LugarBicho(ascensor));
                VaAlEscenario(bicho, lejos, "ascensor");
            } else {
                PlanAcercamientoObjeto(bicho, objeto, false);
                if (visto != recordado) VaAlEscenario(bicho, lejos, objeto->GetNombre());
            }
        }
    } else if (visto == suyo) {
        m_bSeguir = 1;
    }
    m_escenario = suyo;
}

void CControladorMochila::EmpiezaZoom() {
    if (!m_bActivo) return;
    m_idVistaZoom = GetVistasControlador().StartZoom(kZoomDesde, kZoomHasta);
    m_bZoom = 1;
}

void CControladorMochila::TerminaZoom() {
    if (m_idVistaZoom >= 0) GetVistasControlador().StopZoom(m_idVistaZoom);
    m_bZoom = 0;
}

void CControladorMochila::OnCambioVista() {
    if (!m_bZoom) return;
    m_idVistaZoom = GetVistasControlador().StartZoom(kZoomDesde, kZoomHasta);
}

void CControladorMochila::UpdateMira() {
    const CMiradaRaton m = GetVistasControlador().GetMiradaRaton();
    if (!m.activa || !GetComporUsuario(m_bicho.Get())) {
        m_miraH = m_miraV = 0;
        return;
    }
    if (m.suspendida) return;
    if (m.dx || m.dy) m_tickMira = m.tick;
    m_miraH = std::clamp(m_miraH + m.dx, -MIRA_H_MAX, MIRA_H_MAX);
    m_miraV = std::clamp(m_miraV + m.dy, MIRA_V_MIN, MIRA_V_MAX);
}

uint32_t CControladorMochila::GetAnguloMiraX() const {
    return QuintosDeGrado(-m_miraH);
}

uint32_t CControladorMochila::GetAnguloMiraY() const {
    return QuintosDeGrado(m_miraV);
}
