// The blow tool's clicks.
#include "Interfaz/Mando/CAccionInterfazGolpear.h"

#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/LecturaUnidad.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <algorithm>
#include <cmath>

namespace {

// The blow's action publishes that the unit can deal it in bit 0 of the record's second status word.
constexpr uint32_t SITUACION_ATONTA = 1u << 0;
// Pressed to a wall: the pedestrian engine's wall state.
constexpr int32_t MODO_PEGADO = 13;
// How near the unit a knocked border must pass to be the wall he stands pressed to.
constexpr float ALCANCE_PARED = 20.0f;

bool PuedeAtontar(CBicho* bicho) {
    CEstadoManejable e;
    return bicho && GetFuenteManejables()->GetEstado(bicho, &e) && (e.situacion & SITUACION_ATONTA);
}

// The border under the cursor when it is a wall that can be knocked on.
const CBordeSector* ParedGolpeable(const CSeleccionMundo* pick) {
    const CBordeSector* b = pick ? pick->objeto : nullptr;
    return b && b->HasFlag(FlagBorde::PARED_GOLPEABLE) && b->v0 && b->v1 ? b : nullptr;
}

// Whether the border runs within reach of the unit, pressed to a wall: then it is that wall.
bool IsParedDelPegado(const CBordeSector* b, const CBicho* bicho) {
    if (bicho->m_modoMovimiento != MODO_PEGADO) return false;
    const float* p = bicho->GetPosicion();
    const float dx = b->v1->x - b->v0->x, dy = b->v1->y - b->v0->y;
    const float l2 = dx * dx + dy * dy;
    const float t = l2 > 0 ? std::clamp(((p[0] - b->v0->x) * dx + (p[1] - b->v0->y) * dy) / l2, 0.0f, 1.0f) : 0.0f;
    return std::hypot(b->v0->x + t * dx - p[0], b->v0->y + t * dy - p[1]) <= ALCANCE_PARED;
}

} // namespace

bool CAccionInterfazGolpear::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    if (!objetivo || !bicho || objetivo == bicho || !PuedeAtontar(bicho)) return false;
    const int32_t tipo = objetivo->GetTipoObjeto();
    if (tipo != TPB_PATRULLERO && tipo != TPB_SOLDADO && tipo != TPB_MANEJABLE) return false;
    return !lectura::Inactivo(objetivo) && IsBichoEnemigo(objetivo, bicho);
}

int32_t CAccionInterfazGolpear::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    if (!pick) return CURSOR_NO_GOLPEA;
    return IsAplicable(pick->GetBicho(), bicho) || ParedGolpeable(pick) ? CURSOR_GOLPEA : CURSOR_NO_GOLPEA;
}

void CAccionInterfazGolpear::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    COrdenBicho orden;
    if (!bicho || !AccionInterfaz::EmpiezaClic(entrada, bicho, &orden)) return;
    const CSeleccionMundo pick = entrada.pick ? *entrada.pick : CSeleccionMundo{};
    const bool fuerte = entrada.evento.codigo == EV_BOTON1_DOBLE;
    if (IsAplicable(pick.GetBicho(), bicho)) {
        orden.Verbo = V_ATONTA;
        orden.SetRef(0, pick.GetBicho());
    } else if (const CBordeSector* pared = ParedGolpeable(&pick)) {
        if (IsParedDelPegado(pared, bicho))
            orden.Verbo = fuerte ? V_GOLPEA_FUERTE_PARED_DESDE_PARED : V_GOLPEA_PARED_DESDE_PARED;
        else
            orden.Verbo = fuerte ? V_GOLPEA_FUERTE_PARED : V_GOLPEA_PARED;
        orden.SetRef(0, pared);
        AccionInterfaz::SetPuntoPick(&orden, pick, 1);
    } else if (pick.sector) {
        orden.Verbo = V_VETE_A_PUNTO;
        AccionInterfaz::SetPuntoPick(&orden, pick);
    }
    SendOrden(orden, false);
}

void CAccionInterfazGolpear::OnEventoInterfaz(const CEventoEntrada& evento, CBicho* bicho) {
    CBicho* objetivo = AccionInterfaz::GetBichoEvento(evento);
    if (!IsAplicable(objetivo, bicho)) return;
    COrdenBicho orden;
    orden.Verbo = V_ATONTA;
    orden.SetRef(0, objetivo);
    SendOrden(orden, false);
}
