// The tool base: its saved flag, the send operation and the helpers the click-to-order tools share.
#include "Interfaz/Mando/CAccionInterfaz.h"
#include "Interfaz/Mando/CControladorInterfaz.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Cables/CCable.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Interacciones/Interacciones.h"
#include "Plataforma/Traza.h"
#include "utils/Geometria/AnguloBinario.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

int32_t CAccionInterfaz::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // The same call saves or loads, depending on `bEscribe`, so a tool adding its own data must
    // keep one order for both.
    return SerializeU8(bEscribe, &m_bInicializado, flujo);
}

void CAccionInterfaz::SendOrden(const COrdenBicho& orden, bool bFinItem) {
    // A click that gives no order, or one nobody takes, still leaves its line.
    if (orden.Verbo == 0) {
        plat::Traza("Interfaz: el clic no da ninguna orden");
        return;
    }
    // The receiver is looked up at the moment of sending, so a tool needs no pointer to its
    // controller. With no interface or no active controller the order is dropped and just traced.
    CSupraInterfaz* interfaz = CSupraInterfaz::GetActual();
    CControladorInterfaz* controlador = interfaz ? interfaz->GetControladorOrden() : nullptr;
    if (controlador)
        controlador->RecibeOrden(orden, bFinItem);
    else
        plat::Traza("Interfaz: la orden %s no tiene quien la reciba", CVerboOrden::GetNombre(orden.Verbo));
}

namespace AccionInterfaz {

Pulsacion Clasifica(const CEntradaInterfaz& entrada, COrdenBicho* orden) {
    *orden = COrdenBicho{};
    switch (entrada.evento.codigo) {
    case EV_BOTON1_DOBLE:
        orden->Correr = 1;
        return Pulsacion::CLIC;
    case EV_BOTON1_ABAJO:
        return Pulsacion::CLIC;
    case EV_BOTON2_ARRIBA:
        return Pulsacion::SOLTAR;
    default:
        return Pulsacion::NINGUNA;
    }
}

bool EmpiezaClic(const CEntradaInterfaz& entrada, CBicho* bicho, COrdenBicho* orden) {
    switch (Clasifica(entrada, orden)) {
    case Pulsacion::CLIC:
        return true;
    case Pulsacion::SOLTAR:
        // With no order under way the verb stays 0, and the send below then leaves a trace line
        // without reaching a controller.
        if (IsOrdenEnCurso(bicho)) orden->Verbo = V_DEJA_DE_IR;
        break;
    default:
        break;
    }
    // Everything but a click ends here, already sent. The caller must fill and send the order just
    // when the answer is true, or it would go out twice.
    CAccionInterfaz::SendOrden(*orden, false);
    return false;
}

bool EmpiezaClicSoltando(const CEntradaInterfaz& entrada, COrdenBicho* orden, int32_t verboSoltar) {
    switch (Clasifica(entrada, orden)) {
    case Pulsacion::CLIC:
        return true;
    case Pulsacion::SOLTAR:
        orden->Verbo = verboSoltar;
        CAccionInterfaz::SendOrden(*orden, false);
        return false;
    default:
        // Unlike EmpiezaClic, other codes send nothing at all, not even the empty order, so they
        // leave no trace line.
        return false;
    }
}

void SetPuntoPick(COrdenBicho* orden, const CSeleccionMundo& pick, int primero) {
    // Four consecutive arguments are taken: with `primero` 0 the point goes into 0, 1 and 2 and
    // the sector into 3.
    orden->SetPunto(primero, {pick.mundo[0], pick.mundo[1], pick.mundo[2]});
    orden->SetRef(primero + 3, pick.sector);
}

bool ApuntaPick(COrdenBicho* orden, const CSeleccionMundo& pick, bool aplicaAlBicho, int32_t verboBicho,
                int32_t verboPunto) {
    // The entity wins over the floor behind it. The caller decides `aplicaAlBicho`, and should
    // pass true just when the pick holds an entity, since the reference is stored without a test.
    if (aplicaAlBicho) {
        orden->Verbo = verboBicho;
        orden->SetRef(0, pick.GetBicho());
        return true;
    }
    if (!pick.sector) return false;
    orden->Verbo = verboPunto;
    SetPuntoPick(orden, pick);
    return true;
}

bool IsOrdenEnCurso(CBicho* bicho, bool* conRegistro) {
    constexpr uint32_t BIT_ORDEN_EN_CURSO = 1u << 7;
    CEstadoManejable e;
    const bool registro = bicho && GetFuenteManejables()->GetEstado(bicho, &e);
    // Written on every path, null unit included, so the caller can tell "no order under way" from
    // "no state record".
    if (conRegistro) *conRegistro = registro;
    return registro && (e.estado & BIT_ORDEN_EN_CURSO);
}

int32_t GetEscenarioSector(const CSector* sector) {
    CMundo* mundo = GetMundo();
    if (!sector || !mundo) return -1;
    return mundo->GetEscenarioSector(sector);
}

bool IsPuntoAlAlcance(CBicho* bicho, const CSeleccionMundo& pick, int32_t filaVentana, int32_t filaSuelo) {
    const int32_t escenario = GetEscenarioSector(pick.sector);
    CLugar ventana;
    // A unit at a window is measured from the window's place and not from its own. In both cases
    // the scenarios must match before the distance row is asked. The ground path reads the unit
    // directly, so it must not be null.
    if (GetPosVentanaBicho(bicho, &ventana))
        return escenario == GetEscenarioSector(ventana.sector) &&
               TestInteraccionVentanaPunto(filaVentana, bicho, ventana, pick.mundo, 0, 0, 1.0f);
    return escenario == bicho->GetEscenario() &&
           TestInteraccionPunto(filaSuelo, bicho, pick.mundo, escenario, 0, 0, 1.0f, 1.0f);
}

uint32_t AnguloHacia(const float* a, const float* b) {
    // Just x and y count; height is ignored. From (0,0) to (0,5) the arctangent is a quarter turn,
    // which is then converted to the binary angle.
    return AnguloDesdeRadianes(float(std::atan2(double(b[1] - a[1]), double(b[0] - a[0]))));
}

bool IsSectorAgua(const CSector* sector) {
    return sector && IsMedioAgua(sector->medio);
}

bool OrdenCable(CBicho* bicho, const CSeleccionMundo& pick, COrdenBicho* orden) {
    CMotor* m = bicho ? bicho->GetMotor() : nullptr;
    CCable* c = m ? m->GetCableColgado() : nullptr;
    // A line needs two nodes, so a shorter cable gives no order.
    if (!c || c->GetNumNodos() < 2 || !pick.sector) return false;
    const float* a = c->GetNodo(0).pos;
    const float* b = c->GetNodo(c->GetNumNodos() - 1).pos;
    const float dx = b[0] - a[0], dy = b[1] - a[1], l2 = dx * dx + dy * dy;
    // The click is projected onto the line between the end nodes, seen from above. For a cable
    // from (0,0) to (10,0), a click at (4,3) gives 40 / 100 = 0.4, and one at (14,0) gives 1.4,
    // held to 1. When both ends share x and y the length is 0, and the fraction is set to 0
    // instead of dividing.
    float t = l2 > 0.0f ? ((pick.mundo[0] - a[0]) * dx + (pick.mundo[1] - a[1]) * dy) / l2 : 0.0f;
    t = t < 0.0f ? 0.0f : t > 1.0f ? 1.0f : t;
    orden->Verbo = V_GOTO_POS_CABLE;
    orden->SetRef(0, c);
    orden->SetReal(1, t);
    return true;
}

namespace {
// Walks the world's entities until `parar` (entity, place) answers true; the place reached, or -1.
template <class F> int32_t RecorreBichos(F parar) {
    CMundo* mundo = GetMundo();
    if (!mundo) return -1;
    const CLista<CBicho*>& bichos = mundo->GetBichos().GetElementos();
    int32_t i = 0;
    // The place goes up with each node, so it is a position in the list and not an identifier of
    // the unit.
    for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig, ++i)
        if (parar(static_cast<const CNodoLista<CBicho*>*>(n)->m_item, i)) return i;
    return -1;
}
} // namespace

CBicho* GetBichoEvento(const CEventoEntrada& evento) {
    CBicho* encontrado = nullptr;
    RecorreBichos([&](CBicho* b, int32_t i) {
        // Places start at 0, so the -1 that SetBichoEvento writes for no unit matches nothing and
        // the answer is null.
        if (i != evento.teclaX) return false;
        encontrado = b;
        return true;
    });
    return encontrado;
}

void SetBichoEvento(CEventoEntrada* evento, const CBicho* bicho) {
    // A unit missing from the world's list also gives -1. The place names the same unit later just
    // as long as the list has kept its order up to there.
    evento->teclaX = bicho ? RecorreBichos([&](CBicho* b, int32_t) { return b == bicho; }) : -1;
}

} // namespace AccionInterfaz
