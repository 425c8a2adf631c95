// The group climbing tool: each unit on a ladder, a pole or in a lift goes up or down by where the
// cursor stands against it on screen.
#include "Interfaz/Mando/AccionesGrupo.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "Interfaz/Mando/AccionesGrupoComun.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Vehiculos/CInfoVehiculo.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"

using namespace AccionesGrupoComun;

namespace {

// Compares screen heights to send climbing units up or down. GetYPantalla projects a world point
// into the view the pick came from, and both the cursor and the orders rest on that comparison,
// where a smaller y counts as higher. GetCursor looks only at the lift of the first unit, while
// OnInput judges each unit on its own and gives the order to that unit's controller.
constexpr int32_t CURSOR_SUBIR = 105;
constexpr int32_t CURSOR_BAJAR = 106;
// Movement states that climb: a ladder, a pole, and sitting in a carrier (a lift).
constexpr int32_t MODO_ESCALA = 2;
constexpr int32_t MODO_SENTADO = 7;
constexpr int32_t MODO_POSTE = 20;

bool IsAscensor(const CBicho* transporte) {
    const COcupacionVehiculo* o = transporte ? transporte->GetOcupacionVehiculo() : nullptr;
    return o && o->GetInfo().GetTipo() == TIPOV_ASCENSOR;
}

const CProyeccion* ProyeccionDelVisor(const CSeleccionMundo& pick) {
    // The cast yields null for a viewer of another class, and each later step passes the null on,
    // so the caller sees only "no view".
    auto* visor = g_pMision ? dynamic_cast<CVisorMundo*>(g_pMision->GetVisor()) : nullptr;
    CVentanaMundo* vista = visor ? visor->GetVistaPorId(pick.serieVista) : nullptr;
    return vista ? vista->GetProyeccion3D() : nullptr;
}

// The climbing verb of a unit, up or down; 0 for a unit that climbs nothing.
int32_t VerboEscalada(const CBicho* b, bool arriba) {
    // The lift is tested before the movement modes because it depends on the carrier, not on the
    // mode.
    if (IsAscensor(TransporteDe(b))) return arriba ? V_SUBE_ASCENSOR : V_BAJA_ASCENSOR;
    if (b->m_modoMovimiento == MODO_ESCALA) return arriba ? V_SUBE_ESCALA : V_BAJA_ESCALA;
    if (b->m_modoMovimiento == MODO_POSTE) return arriba ? V_SUBE_POSTE : V_BAJA_POSTE;
    return 0;
}

} // namespace

CBicho* CAccionGrupoEscalar::GetAscensor(const SeleccionGrupo& seleccion) {
    CBicho* transporte = seleccion.empty() ? nullptr : TransporteDe(seleccion.front());
    return IsAscensor(transporte) ? transporte : nullptr;
}

bool CAccionGrupoEscalar::GetYPantalla(const CSeleccionMundo& pick, const float* mundo, float* y) const {
    // A projection finder that has been set replaces the running viewer entirely. On failure *y
    // keeps its value, which OnInput relies on.
    const CProyeccion* p = m_busca ? m_busca(pick) : ProyeccionDelVisor(pick);
    if (!p) return false;
    float pantalla[2];
    p->TransformPunto2D(pantalla, mundo);
    *y = pantalla[1];
    return true;
}

int32_t CAccionGrupoEscalar::GetCursor(const CSeleccionMundo* pick, const SeleccionGrupo& seleccion) {
    const CBicho* ascensor = GetAscensor(seleccion);
    if (!pick || !ascensor || !pick->sector) return 0;
    float yAscensor = 0, yCursor = 0;
    if (!GetYPantalla(*pick, ascensor->GetPosicion(), &yAscensor) || !GetYPantalla(*pick, pick->mundo, &yCursor))
        return 0;
    // With the lift at y 300 and the cursor at 200, 300 >= 200 gives CURSOR_SUBIR; with the cursor
    // at 350 it gives CURSOR_BAJAR. Equal heights count as up.
    return yAscensor >= yCursor ? CURSOR_SUBIR : CURSOR_BAJAR;
}

void CAccionGrupoEscalar::OnInput(const CEntradaInterfaz& entrada, const SeleccionGrupo& seleccion) {
    COrdenBicho orden;
    const AccionInterfaz::Pulsacion pulsacion = AccionInterfaz::Clasifica(entrada, &orden);
    CSupraInterfaz* interfaz = CSupraInterfaz::GetActual();
    if (!interfaz || !entrada.pick) return;
    if (pulsacion == AccionInterfaz::Pulsacion::SOLTAR) {
        orden.Verbo = V_PAUSA_ESCALADA;
        if (CControladorMultiple* multiple = GetMultiple()) multiple->RecibeOrden(orden, false);
        return;
    }
    if (pulsacion != AccionInterfaz::Pulsacion::CLIC) return;
    const CSeleccionMundo& pick = *entrada.pick;
    // The pick's map height stands in when there is no sector or the projection fails.
    float yCursor = pick.mapa[1];
    if (pick.sector) GetYPantalla(pick, pick.mundo, &yCursor);
    for (CBicho* b : seleccion) {
        const int32_t modo = b->m_modoMovimiento;
        // MODO_SENTADO lets any seated unit through, but VerboEscalada returns 0 unless its
        // carrier is a lift, and the order is then dropped below.
        if (modo != MODO_ESCALA && modo != MODO_SENTADO && modo != MODO_POSTE) continue;
        float yBicho = 0;
        if (!GetYPantalla(pick, b->GetPosicion(), &yBicho)) continue;
        COrdenBicho suya = orden;
        // Same rule as GetCursor, per unit: a cursor at 250 sends a unit at 300 up and one at 200
        // down.
        suya.Verbo = VerboEscalada(b, yCursor <= yBicho);
        CControladorMochila* propio = interfaz->FindControlador(b);
        if (suya.Verbo != 0 && propio) propio->RecibeOrden(suya, false);
    }
}
