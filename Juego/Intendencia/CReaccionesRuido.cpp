// Noise reactions: reading "REACTS", filtering noises, events and the one alarm that is heard.
#include "Juego/Intendencia/CReaccionesRuido.h"

#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Mundo/CMundo.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

// Turns noises into mission events and alarms. Load resolves each entry's scenario, zone and alarm
// names to indices once, so OnRuido only compares numbers. A noise must match an entry's scenario,
// zone bit and filter; the entry then sends its event through the script and, if it has a valid
// alarm, sets that off and weighs it against the last one recorded. Load starts with Free, so
// nothing carries over from an earlier mission.
void CReaccionesRuido::Free() {
    m_entradas.clear();
    m_cargado = false;
    m_ultimaAlarma = -1;
}

// Returns 0 even when names do not resolve: such entries stay in the list with -1 and a trace
// line, and the script goes on loading. The alarms must be loaded first, because their names are
// looked up here.
int32_t CReaccionesRuido::Load(const CNodoEtiqueta* nodo) {
    Free();
    m_cargado = true;
    CMundo* mundo = m_pGuion ? m_pGuion->GetMundo() : nullptr;
    for (int i = 0; nodo && i < nodo->GetNumItems(); ++i) {
        const CNodoEtiqueta* item = nodo->GetItem(i);
        if (!item) continue;
        CEntrada e;
        const char* esc = item->GetCadenaPtr("ESC", nullptr);
        const char* zona = item->GetCadenaPtr("ZONA", nullptr);
        char evento[32] = {};
        item->GetCadena("EVENTO", evento, sizeof(evento), "");
        e.escenario = esc && mundo ? mundo->GetNumEscenario(esc) : -1;
        CEscenario* escenario = e.escenario >= 0 ? mundo->GetEscenario(e.escenario) : nullptr;
        e.zona = escenario && zona ? escenario->FindZona(zona) : -1;
        e.evento = CodigoEvento(evento);
        const char* tipo = item->GetCadenaPtr("TIPO", "");
        // A missing or unknown TIPO falls through to NO_DISPAROS.
        e.filtro = MismoNombre(tipo, "SOLO_EXPLOSIONES") ? SOLO_EXPLOSIONES
                   : MismoNombre(tipo, "TODO_PELIGRO")   ? TODO_PELIGRO
                                                         : NO_DISPAROS;
        const char* alarma = item->GetCadenaPtr("ALARMA", nullptr);
        e.alarma = alarma && m_pGuion ? m_pGuion->GetAlarmas().FindAlarma(alarma) : -1;
        if (!esc || !zona || !evento[0] || e.zona < 0)
            TrazaGuion("WAR: REACTS: la reaccion %d nunca reaccionara", i);
        if (alarma && e.alarma < 0) TrazaGuion("WAR: REACTS: la alarma \"%s\" no existe", alarma);
        m_entradas.push_back(e);
    }
    return 0;
}

bool CReaccionesRuido::PasaFiltro(int32_t filtro, int32_t tipo) {
    switch (filtro) {
    case SOLO_EXPLOSIONES:
        return tipo == 8;
    case TODO_PELIGRO:
        return tipo == 1 || tipo == 2 || tipo == 3 || tipo == 5 || tipo == 8;
    case NO_DISPAROS:
        return tipo == 5 || tipo == 8;
    default:
        return false;
    }
}

void CReaccionesRuido::OnRuido(const CRuido& ruido) {
    if (!m_pGuion || !ruido.sector) return;
    CMundo* mundo = m_pGuion->GetMundo();
    const int32_t escenario = mundo ? mundo->GetEscenarioSector(ruido.sector) : ruido.escenario;
    CGestorAlarmas& alarmas = m_pGuion->GetAlarmas();
    for (const CEntrada& e : m_entradas) {
        // The bound of 64 keeps the shift below within the width of the zone mask; zone 5 tests
        // bit 5.
        if (e.escenario < 0 || e.zona < 0 || e.zona >= 64 || e.escenario != escenario) continue;
        if (!((ruido.sector->zonas >> e.zona) & 1u) || !PasaFiltro(e.filtro, ruido.tipo)) continue;
        m_pGuion->Envia(e.evento);
        if (!alarmas.IsValida(e.alarma)) continue;
        alarmas.Dispara(e.alarma);
        // Both remaining counts are read after the new alarm is set off: 40 against a new 100
        // silences the earlier one, 100 against 40 the new one.
        if (alarmas.IsValida(m_ultimaAlarma) && m_ultimaAlarma != e.alarma &&
            alarmas.IsSonando(m_ultimaAlarma)) {
            // The newer one gives way on a tie.
            if (alarmas.GetRestante(m_ultimaAlarma) < alarmas.GetRestante(e.alarma))
                alarmas.Silencia(m_ultimaAlarma);
            else
                alarmas.Silencia(e.alarma);
        }
        m_ultimaAlarma = e.alarma;
    }
}

int32_t CReaccionesRuido::Serialize(CCursorGrabacion& c) {
    int32_t n = int32_t(m_entradas.size());
    c.Bool(m_cargado);
    c.Relleno(3);
    c.Cuenta(n);
    const bool hay = c.Presencia(!m_entradas.empty());
    // Reading sizes the list first, so the one loop below serves both directions.
    if (!c.Escribe()) m_entradas.assign(hay ? size_t(n) : 0, CEntrada{});
    for (CEntrada& e : m_entradas) {
        c.I32(e.escenario);
        c.I32(e.alarma);
        c.I32(e.zona);
        c.I32(e.filtro);
        c.U32(e.evento);
    }
    c.I32(m_ultimaAlarma);
    return c.Resultado();
}
