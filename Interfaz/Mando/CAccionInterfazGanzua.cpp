// The lock tools' test, cursors and clicks, read from the door and box data the hand reads.
#include "Interfaz/Mando/CAccionInterfazGanzua.h"

#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Objetos/Puertas/ComporPuerta.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "utils/Grabacion/SerializacionValores.h"

// The target's type picks the data to read, then the mode decides. The key applies to ordinary
// doors alone; the pick also takes boxes and sector doors.
bool CAccionInterfazGanzua::IsAplicable(CBicho* objetivo, CBicho* bicho) {
    if (!objetivo || !bicho) return false;
    switch (objetivo->GetTipoObjeto()) {
    case TPB_PUERTA: {
        // A door entity with another behaviour, or none, fails this cast and is refused.
        const auto* p = dynamic_cast<const ComporPuerta*>(objetivo->GetComportamiento());
        if (!p) return false;
        const CDatosPuerta& d = p->GetDatos();
        // The pick needs bit 0 of estadoGuardado as well as forzable: a state of 5 passes, 4 does
        // not. The key looks at candado alone.
        return m_modo == MODO_GANZUA ? (d.estadoGuardado & 1u) && d.forzable : d.candado != 0;
    }
    case TPB_CAJA: {
        // This cast is unchecked and relies on the box type tested by the case, so the two must
        // stay paired.
        const auto* c = static_cast<const CDatosCajaMapa*>(objetivo->GetDatosTipo());
        return m_modo == MODO_GANZUA && c && c->cerrada != 0;
    }
    case TPB_PUERTASECTOR: {
        CObjetivoMano o;
        // The hand data is read only after the lookup succeeds, and either barra or cerrojo2 is
        // enough.
        return m_modo == MODO_GANZUA && GetFuenteManejables()->GetObjetivoMano(objetivo, bicho, &o) &&
               (o.barra || o.cerrojo2);
    }
    default:
        return false;
    }
}

int32_t CAccionInterfazGanzua::GetCursor(const CSeleccionMundo* pick, CBicho* bicho) {
    // IsAplicable refuses null, so the picked entity and the unit go in untested.
    const bool si = pick && IsAplicable(pick->GetBicho(), bicho);
    if (m_modo == MODO_LLAVE) return si ? CURSOR_LLAVE_SI : CURSOR_LLAVE_NO;
    return si ? CURSOR_GANZUA_SI : CURSOR_GANZUA_NO;
}

void CAccionInterfazGanzua::OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) {
    COrdenBicho orden;
    if (!bicho || !AccionInterfaz::EmpiezaClic(entrada, bicho, &orden)) return;
    // A missing pick becomes an empty one, which spares the branches below a null test.
    const CSeleccionMundo pick = entrada.pick ? *entrada.pick : CSeleccionMundo{};
    CBicho* objetivo = pick.GetBicho();
    if (IsAplicable(objetivo, bicho)) {
        const bool caja = objetivo->GetTipoObjeto() == TPB_CAJA;
        // In key mode the box test has no say, since IsAplicable has already refused boxes.
        orden.Verbo = m_modo == MODO_LLAVE ? V_ABRE_CON_LLAVE : caja ? V_FUERZA_CAJA : V_FUERZA_CERRADURA;
        orden.SetRef(0, objetivo);
    } else if (pick.sector) {
        orden.Verbo = V_VETE_A_PUNTO;
        AccionInterfaz::SetPuntoPick(&orden, pick);
    }
    // Sent even when neither branch chose a verb, with whatever EmpiezaClic left in the order.
    SendOrden(orden, false);
}

int32_t CAccionInterfazGanzua::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (CAccionInterfaz::Serialize(bEscribe, flujo) != 0) return 1;
    // The mode block exists only for an initialised tool, so the base part must be handled first.
    if (!m_bInicializado) return 0;
    // Works on a copy so that loading cannot change the tool's mode: a pick tool (0) that reads 1
    // returns failure and stays 0.
    int32_t modo = m_modo;
    if (SerializeI32(bEscribe, &modo, flujo) != 0) return 1;
    // Each registry slot holds one mode for good: a save that names the other one is not this game's.
    return modo == m_modo ? 0 : 1;
}
