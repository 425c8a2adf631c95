// The throwing tools' targets, reach, cursors and clicks.
#include "Interfaz/Mando/CAccionInterfazLanzar.h"

#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Interacciones/Interacciones.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"

#include <cmath>
#include <cstdlib>

namespace {

// The interaction rows of a grenade at a point, from where the unit stands and from its window, and of
// a long throw (through a window, a door or a ladder's opening, and the molotov's at a soldier).
constexpr int32_t FILA_GRANADA = 63, FILA_GRANADA_VENTANA = 64, FILA_LARGO = 77;
// Standing this near a window or a door, any side of it throws through; farther off only the side it
// faces, within 80 degrees of its facing.
constexpr float CERCA_TRANSFER = 60.0f;
constexpr int64_t ARCO_TRANSFER = int64_t(80.0 / 360.0 * 4294967296.0);

// A locked door (bit 0 of its kept state), and one a throw cannot pass: locked or barred (bit 1).
bool IsPuertaConLlave(const CBicho* puerta) {
    const auto* d = puerta ? static_cast<const CDatosPuertaMapa*>(puerta->GetDatosTipo()) : nullptr;
    return !d || (d->estadoGuardado & 1u);
}
bool IsPuertaCerrada(const CBicho* puerta) {
    const auto* d = puerta ? static_cast<const CDatosPuertaMapa*>(puerta->GetDatosTipo()) : nullptr;
    return !d || (d->estadoGuardado & 3u);
}

bool IsVentanaAbierta(const CBicho* ventana) {
    const auto* d = ventana ? static_cast<const CDatosVentanaMapa*>(ventana->GetDatosTipo()) : nullptr;
    return d && (d->flags & VENTANA_PASA);
}

// From afar a window or a door takes a throw only on the side it faces.
bool IsDeCara(const CBicho* transfer, const CBicho* bicho) {
    const float* t = transfer->GetPosicion();
    const float* u = bicho->GetPosicion();
    const float dx = u[0] - t[0], dy = u[1] - t[1];
    if (std::sqrt(dx * dx + dy * dy) < CERCA_TRANSFER) return true;
    const int32_t diferencia = int32_t(AccionInterfaz::AnguloHacia(t, u) - transfer->GetAngulo());
    return std::llabs(int64_t(diferencia)) < ARCO_TRANSFER;
}

bool TestHacia(int32_t fila, CBicho* bicho, const CBicho* objetivo) {
    return TestInteraccionPunto(fila, bicho, objetivo->GetPosicion(), objetivo->GetEscenario(), 0, 0, 1.0f, 1.0f);
}

bool IsTransfer(int32_t tipo) {
    return tipo == TPB_VENTANA || tipo == TPB_PUERTA || tipo == TPB_ESCALA || tipo == TPB_ACCESOESCALA;
}

} // namespace

const CAccionInterfazLanzar::CParametros CAccionInterfazLanzar::GRANADA = {
    TPB_GRANADA, V_LANZA_GRANADA, V_LANZA_GRANADA_POR_TRANSFER, 54, 52, 53, FILA_GRANADA, true, false};
const CAccionInterfazLanzar::CParametros CAccionInterfazLanzar::MOLOTOV = {
    TPB_MOLOTOV, V_LANZA_MOLOTOV, V_LANZA_MOLOTOV_POR_TRANSFER, 121, 119, 120, FILA_LARGO, false, false};
const CAccionInterfazLanzar::CParametros CAccionInterfazLanzar::BOMBA_GAS = {
    TPB_BOMBA_GAS, V_LANZA_BOMBA_GAS, V_LANZA_BOMBA_GAS_POR_TRANSFER, 174, 172, 173, FILA_LARGO, false, true};

int32_t CAccionInterfazLanzar::Init(const CParametros& p) {
    m_p = p;
    return CAccionInterfaz::Init();
}

bool CAccionInterfazLanzar::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    if (!objetivo || !bicho) return false;
    switch (objetivo->GetTipoObjeto()) {
    case TPB_VENTANA: case TPB_ESCALA: case TPB_ACCESOESCALA: return true;
    case TPB_PUERTA: return !IsPuertaConLlave(objetivo);
    case TPB_SOLDADO: case TPB_PATRULLERO: return !m_p.gas;
    default: return false;
    }
}

bool CAccionInterfazLanzar::IsBichoAlcanzable(CBicho* objetivo, CBicho* bicho) {
    switch (objetivo->GetTipoObjeto()) {
    case TPB_VENTANA:
        return IsVentanaAbierta(objetivo) && IsDeCara(objetivo, bicho) && TestHacia(FILA_LARGO, bicho, objetivo);
    case TPB_PUERTA:
        return !IsPuertaCerrada(objetivo) && IsDeCara(objetivo, bicho) && TestHacia(FILA_LARGO, bicho, objetivo);
    case TPB_ESCALA:
        return CanUsarEscala(objetivo, bicho) && TestHacia(FILA_LARGO, bicho, objetivo);
    case TPB_ACCESOESCALA: {
        const auto* d = static_cast<const CDatosAccesoEscalaMapa*>(objetivo->GetDatosTipo());
        return (!m_p.gas || (d && d->escala)) && TestHacia(m_p.filaBicho, bicho, objetivo);
    }
    case TPB_SOLDADO: case TPB_PATRULLERO:
        return !m_p.gas && TestHacia(m_p.filaBicho, bicho, objetivo);
    default:
        return false;
    }
}

bool CAccionInterfazLanzar::IsPuntoAlcanzable(const CSeleccionMundo& pick, CBicho* bicho) {
    CEstadoManejable e;
    if (!GetFuenteManejables()->GetEstado(bicho, &e)) return false;
    return AccionInterfaz::IsPuntoAlAlcance(bicho, pick, FILA_GRANADA_VENTANA, FILA_GRANADA);
}

bool CAccionInterfazLanzar::IsAlcanzable(const CSeleccionMundo& pick, CBicho* bicho) {
    if (!bicho || !pick.sector) return false;
    const CContenedorItems* inv = bicho->GetInventario();
    if (!inv || !inv->HasItem(m_p.tipoObjeto)) return false;
    if (m_p.cargada) {
        // A grenade stack spent to nothing is no grenade.
        const CBicho* pila = bicho->GetItemDeTipo(m_p.tipoObjeto);
        const auto* cuenta = pila ? static_cast<const int32_t*>(pila->GetDatosTipo()) : nullptr;
        if (!cuenta || *cuenta == 0) return false;
    }
    CBicho* objetivo = pick.GetBicho();
    return objetivo ? IsBichoAlcanzable(objetivo, bicho) : IsPuntoAlcanzable(pick, bicho);
}

int32_t CAccionInterfazLanzar::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    if (!pick || !bicho) return m_p.cursorNo;
    CBicho* objetivo = pick->GetBicho();
    if (objetivo && !IsAplicable(objetivo, bicho)) return m_p.cursorNo;
    if (!IsAlcanzable(*pick, bicho)) return m_p.cursorNo;
    return objetivo && IsTransfer(objetivo->GetTipoObjeto()) ? m_p.cursorTransfer : m_p.cursorPunto;
}

void CAccionInterfazLanzar::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    if (!bicho) return;
    COrdenBicho orden;
    if (!AccionInterfaz::EmpiezaClic(entrada, bicho, &orden) || !entrada.pick) return;
    const CSeleccionMundo& pick = *entrada.pick;
    const int32_t cursor = GetCursor(&pick, bicho);
    CBicho* objetivo = pick.GetBicho();
    if (cursor == m_p.cursorTransfer) {
        orden.Verbo = m_p.verboTransfer;
        orden.SetRef(0, objetivo);
    } else if (cursor == m_p.cursorPunto) {
        orden.Verbo = m_p.verboPunto;
        if (objetivo) {
            // At a soldier's feet: his place and floor.
            orden.SetPunto(0, {objetivo->GetPosicion()[0], objetivo->GetPosicion()[1], objetivo->GetPosicion()[2]});
            orden.SetRef(3, objetivo->GetSector());
        } else {
            AccionInterfaz::SetPuntoPick(&orden, pick);
        }
    } else {
        return;
    }
    SendOrden(orden, true);
}
