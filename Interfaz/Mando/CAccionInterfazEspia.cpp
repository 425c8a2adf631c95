// The spy's go and look tools.
#include "Interfaz/Mando/CAccionInterfazEspia.h"

#include "Juego/AccionesUsuario/AUDistraerAleman.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Grabacion/SerializacionValores.h"

namespace {

// The straight-walk test's movement kind for a soldier sent by the spy.
constexpr int32_t MOVIMIENTO_ORDENADO = 6;

// The double press counts too, so the second of two quick clicks also gives an order.
bool IsClic(const CEntradaInterfaz& entrada) {
    return entrada.evento.codigo == EV_BOTON1_ABAJO || entrada.evento.codigo == EV_BOTON1_DOBLE;
}

} // namespace

// The soldier is looked for in two places in turn, the link first and then the distraction action.
// Null means the unit commands nobody, which makes the go tool refuse.
CBicho* GetSoldadoMandado(const CBicho* espia) {
    const auto* compor = espia ? dynamic_cast<const ComporUsuario*>(espia->GetComportamiento()) : nullptr;
    // Once the soldier listens the distraction has done its walk and the unit holds him by its link.
    if (CBicho* enlazado = compor ? compor->GetDistraido() : nullptr) return enlazado;
    auto* distraer =
        compor ? dynamic_cast<AUDistraerAleman*>(compor->FindAccionDeTipo(AUDistraerAleman::TIPO)) : nullptr;
    // A distraction that exists but is not active does not count, so its victim can't be ordered
    // about.
    return distraer && distraer->IsActiva() ? distraer->GetVictima() : nullptr;
}

int32_t CAccionInterfazEspiaIrA::Init() {
    static int32_t indice = -1;
    int32_t valor = 0;
    // A parameter that is absent, zero or negative gives a limit of 0. As GetCursor asks for a
    // distance strictly below the limit, each point is then refused.
    m_distanciaMaxima2 = GetParametroGlobalInt("MAXDISTANCIAORDENAR_2", &indice, &valor) == 0 && valor > 0
                             ? uint32_t(valor)
                             : 0;
    return CAccionInterfaz::Init();
}

void CAccionInterfazEspiaIrA::Free() {
    m_distanciaMaxima2 = 0;
    CAccionInterfaz::Free();
}

int32_t CAccionInterfazEspiaIrA::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    CBicho* soldado = GetSoldadoMandado(bicho);
    // The soldier's sector and scenario are needed by the walk test below, so they are checked
    // before it is called.
    if (!pick || !pick->sector || !soldado || !soldado->GetSector() || !soldado->GetSector()->escenario)
        return CURSOR_NO;
    const float* s = soldado->GetPosicion();
    CSector* llegada = nullptr;
    CPunto3D parada{};
    // The walk is tested from the soldier's place, since he is the one who will go. The arrival
    // sector and stopping point are demanded by the call but not used afterwards.
    if (!soldado->GetSector()->escenario->TestMovimientoTipo({s[0], s[1], s[2]},
                                                              {pick->mundo[0], pick->mundo[1], pick->mundo[2]},
                                                              soldado->GetSector(), MOVIMIENTO_ORDENADO, &llegada,
                                                              &parada, nullptr, soldado))
        return CURSOR_NO;
    // The reach is measured from the spy, not from the soldier, and squared to match the
    // parameter. With a limit of 250000, an offset of (300, 400, 0) gives exactly 250000 and is
    // refused, while (300, 399, 0) gives 249201 and passes.
    const float* e = bicho->GetPosicion();
    const double dx = double(pick->mundo[0]) - e[0], dy = double(pick->mundo[1]) - e[1],
                 dz = double(pick->mundo[2]) - e[2];
    return dx * dx + dy * dy + dz * dz < double(m_distanciaMaxima2) ? CURSOR_SI : CURSOR_NO;
}

void CAccionInterfazEspiaIrA::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    // The click asks GetCursor again, so an order goes out only where the cursor would say yes and
    // the two can't drift apart.
    if (!bicho || !entrada.pick || !IsClic(entrada) || GetCursor(entrada.pick, bicho) != CURSOR_SI) return;
    COrdenBicho orden;
    orden.Verbo = V_ORDENA_IR_A_PUNTO;
    AccionInterfaz::SetPuntoPick(&orden, *entrada.pick);
    SendOrden(orden, false);
}

int32_t CAccionInterfazEspiaIrA::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (CAccionInterfaz::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bInicializado) return 0;
    // The limit is stored with the tool, after the base part and only when initialised, so a load
    // restores it without reading the parameter again.
    return SerializeU32(bEscribe, &m_distanciaMaxima2, flujo) != 0 ? 1 : 0;
}

void CAccionInterfazEspiaMirar::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    // Looking has no walk or distance test here, so a click with a pick is enough to send the
    // order.
    if (!bicho || !entrada.pick || !IsClic(entrada)) return;
    COrdenBicho orden;
    orden.Verbo = V_ORDENA_MIRAR;
    AccionInterfaz::SetPuntoPick(&orden, *entrada.pick);
    SendOrden(orden, false);
}
