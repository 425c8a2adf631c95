// One world tick in its fixed order, and the drawing preparation around the views. Steps whose
// managers belong to subsystems not built yet keep their place in the order and do nothing.
#include "Juego/Contratos/VistaCompartidaMundo.h"
#include "Juego/Mundo/MapaInvasionMundo.h"
#include "Juego/Comportamientos/AS_Sentidos/CRegistroAtencion.h"
#include "Juego/Comportamientos/AS_Sentidos/CTrazasLaser.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Efectos/ImpactosMundo.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CGestorBichosPorEsc.h"
#include "Juego/Geometria/CGestorColisionables.h"
#include "Juego/Mundo/TrazasHuesos.h"
#include "Juego/Mundo/CColisionesMundo.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CGestorGranadas.h"
#include "Juego/Mundo/CGestorZonasAlarma.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ConosMundo.h"
#include "Juego/Mundo/FlasheosMundo.h"
#include "Juego/Mundo/ChusmasRedMundo.h"

#include "Juego/Destrozos/CGestoresDestrozos.h"
#include "Juego/Objetos/Olas/CGestorOlas.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Objetos/Cables/CablesMundo.h"
#include "Juego/Mundo/GestoresListasMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Contratos/EntesMundo.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Sonido/CFuenteAmbiente.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "utils/Contadores.h"
#include "utils/Configuracion/CConfiguracionJuego.h"

#include <cstring>
#include <vector>

// Clears one byte for each scenario, so m_bufferEscenarios must hold at least GetNumEscenarios()
// bytes. With no buffer the call does nothing.
void CMundo::MarcaEscenariosJugador() {
    // The scenarios the world views show; without a world viewer no view marks any.
    if (m_bufferEscenarios) std::memset(m_bufferEscenarios, 0, size_t(GetNumEscenarios()));
}

// Steps the units by one of two paths: the per-scenario manager picks them when execution is
// limited by scenario, otherwise the whole CAT_EJEC list is walked. Update() calls it after the
// vision grids are filled.
void CMundo::UpdateEntidades() {
    const bool limitada = g_pConfiguracionJuego && g_pConfiguracionJuego->m_bEjecucionLimitadaPorEsc;
    // While m_numTicks is still 0 the full walk runs even in limited mode, so the limited path
    // starts once a tick has been counted.
    if (limitada && m_numTicks > 0 && m_gestorBichosPorEsc) {
        m_gestorBichosPorEsc->UpdateLimitado();
        return;
    }
    CListaDiferida<CBicho>& ejec = GetLista(CAT_EJEC);
    // m_usos is raised for the length of the walk and lowered after the iterator is released. The
    // two must stay paired, so a return added between them would leave the count one too high.
    ejec.m_usos++;
    CIteradorLista<CBicho*> it;
    for (it.Begin(&ejec.GetElementos(), true); !it.IsFin(); it.Next())
        it.GetActual()->Update();
    it.Release();
    ejec.m_usos--;
}

// Every visible unit that stands in a sector goes into the vision grid of that sector's scenario,
// then every second body in the world that stands in one goes into the same grid's object lists.
void CMundo::LlenaRejillasVision() {
    const CLista<CBicho*>& visibles = GetLista(CAT_VISI).GetElementos();
    // The list is a ring closed by its head node: the walk starts after the head and ends on
    // meeting it again, so an empty list runs no pass.
    for (const CNodoListaBase* n = visibles.GetCabeza()->m_sig; n != visibles.GetCabeza(); n = n->m_sig) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (b && b->GetSector() && b->GetSector()->escenario)
            b->GetSector()->escenario->rejillaVision.AddBicho(b);
    }
    const CLista<CDummy*>& dummies = m_listasMundo.dummiesEnMundo.GetElementos();
    for (const CNodoListaBase* n = dummies.GetCabeza()->m_sig; n != dummies.GetCabeza(); n = n->m_sig) {
        CDummy* d = static_cast<const CNodoLista<CDummy*>*>(n)->m_item;
        // Second bodies are filed by their own sector and x, y position, not by those of the unit
        // they belong to, so the two can end up in the grids of different scenarios.
        if (d && d->sector && d->sector->escenario)
            d->sector->escenario->rejillaVision.AddObjeto(d, d->pos[0], d->pos[1]);
    }
}

namespace {

// Which sides stand in each scenario zone, for the map zones' side conditions: rebuilt every tick from
// the side lists and the shown second bodies, so never saved.
void ActualizaOcupacionZonas(CMundo& mundo, CEscenario* escenarios, uint32_t numEscenarios) {
    // The marking below only ORs bits in, so without this reset a side that has left a zone would
    // go on counting as present there.
    for (uint32_t e = 0; e < numEscenarios; ++e)
        for (uint64_t& conjunto : escenarios[e].conjuntos) conjunto = 0;
    // Adds the sector's zone bits to the side's mask in that scenario. With s->zonas = 5 and bando
    // = 2, bits 0 and 2 of conjuntos[2] are set. A side outside 0 to NUM_BANDOS - 1 is ignored,
    // which keeps the index inside the array.
    auto marca = [](const CSector* s, int32_t bando) {
        if (s && s->escenario && bando >= 0 && bando < CMundo::NUM_BANDOS) s->escenario->conjuntos[bando] |= s->zonas;
    };
    for (int32_t bando = 0; bando < CMundo::NUM_BANDOS; ++bando) {
        const CListaDiferida<CBicho>* lista = mundo.GetListaBando(bando);
        if (!lista) continue;
        const CLista<CBicho*>& bichos = lista->GetElementos();
        for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig) {
            const CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
            // The dead hold no ground.
            if (b && !(b->GetFlags(11) & EST_MUERTO)) marca(b->GetSector(), bando);
        }
    }
    const CLista<CDummy*>& dummies = mundo.GetListasMundo().dummiesEnMundo.GetElementos();
    // A second body marks the zones of its own sector for its unit's side; one without a unit has
    // no side and marks nothing.
    for (const CNodoListaBase* n = dummies.GetCabeza()->m_sig; n != dummies.GetCabeza(); n = n->m_sig) {
        const CDummy* d = static_cast<const CNodoLista<CDummy*>*>(n)->m_item;
        if (d && d->bicho) marca(d->sector, d->bicho->GetBando());
    }
    // Spreads the finished masks into one 0 or 1 byte per zone and side, so it must follow both
    // marking passes. With conjuntos[1] = 5, flags[1] becomes 1 in zones 0 and 2 and 0 in zone 1.
    // The limit of 64 is the width of the mask: a shift of 64 or more is undefined.
    for (uint32_t e = 0; e < numEscenarios; ++e) {
        CEscenario& esc = escenarios[e];
        for (uint32_t z = 0; z < esc.numZonas && z < 64; ++z)
            for (int32_t bando = 0; bando < CMundo::NUM_BANDOS; ++bando)
                esc.zonas[z].flags[bando] = uint8_t((esc.conjuntos[bando] >> z) & 1u);
    }
}

} // namespace

void CMundo::Update() {
    // A world that is not loaded runs no step and its tick count stands still.
    if (!m_cargado) return;
    // Without a scenario array the count is 0, so the zone occupancy loops have nothing to touch.
    CEscenario* escenarios = m_escenarios ? m_escenarios->GetEscenarios() : nullptr;
    const uint32_t numEscenarios = m_escenarios ? m_escenarios->GetNum() : 0;
    Orden("01 vaciar rejillas");
    LimpiaRejillasVision(escenarios, numEscenarios);
    Orden("02 escenarios activos");
    if (m_gestorBichosPorEsc) {
        CGestorBichosPorEsc::CFuentesActividad fuentes;
        fuentes.manejables = m_bichosManejables.GetItems();
        fuentes.numManejables = m_bichosManejables.GetNum();
        fuentes.noEjecutarSoloPorPintar =
            g_pConfiguracionJuego && g_pConfiguracionJuego->m_bNoEjecutarEscSoloPorPintar;
        m_gestorBichosPorEsc->Update(fuentes);
    }
    Orden("03 mascaras por escenario");
    // The descriptions are passed here before their own update in step 07, so this step sees them
    // as the previous tick left them.
    if (m_mascarasEscenario) m_mascarasEscenario->Update(GetLista(CAT_VISI).GetElementos(), m_descEscenarios);
    Orden("04 escenarios vistos");
    MarcaEscenariosJugador();
    Orden("05 zonas de alarma");
    if (m_gestorZonasAlarma) m_gestorZonasAlarma->Update();
    Orden("06 granadas");
    if (m_gestorGranadas) m_gestorGranadas->Update();
    Orden("07 descripciones");
    if (m_descEscenarios) m_descEscenarios->Update();
    Orden("08 ruidos");
    if (m_gestorRuidos) m_gestorRuidos->Update();
    Orden("09 ruido por escenario");
    // Runs after step 08 because it takes the noise manager it has just updated.
    if (m_ruidoEscenarios) m_ruidoEscenarios->Update(m_gestorRuidos);
    Orden("10 sonidos fisicos");
    if (m_gestorSonidos && m_gestorSonidos->IsInicializado()) m_gestorSonidos->Update();
    Orden("11 rastros");
    if (m_gestorRastros) m_gestorRastros->Update();
    Orden("12 cables");
    TickCablesMundo();
    Orden("13 ocupacion de zonas");
    // Taken before the units step in 17, so the zone flags that later steps read, the script's
    // included, show where the sides stood at the start of the tick.
    ActualizaOcupacionZonas(*this, escenarios, numEscenarios);
    Orden("14 conos de vision");
    Orden("15 vista compartida");
    vista_compartida::Tick();
    Orden("16 llenar rejillas");
    LlenaRejillasVision();
    Orden("17 bichos");
    // Refilled from the controllable units before any unit steps, so all units in this tick meet
    // the same filling.
    m_olores.Rellena(m_bichosManejables.GetItems(), m_bichosManejables.GetNum());
    UpdateEntidades();
    Orden("18 objetivos compartidos");
    vista_compartida::AsignaObjetivos();
    Orden("19 grupos de percepcion");
    if (m_gestorListas) m_gestorListas->Update();
    Orden("20 entes");
    {
        CIteradorLista<Ente*> it;
        // An inactive entity is passed over but stays in m_entes; removal happens in step 42.
        for (it.Begin(&m_entes, true); !it.IsFin(); it.Next())
            if (it.GetActual()->IsActivo()) it.GetActual()->Update();
    }
    // The traces of what the soldiers see, then the attention links the entities' reactions keep
    // (which drop their gone watchers and targets).
    CTrazasLaser* trazas = GetTrazasLaser();
    // Created on the first tick that finds them missing, so nothing has to set them up beforehand.
    if (!trazas->IsCreado()) trazas->Init();
    trazas->Update();
    GetRegistroAtencion()->Update();
    Orden("21 objetos activos");
    m_efectos->UpdateObjetosActivos();
    m_efectos->UpdateMarcas(*this);
    Orden("22 impactos");
    UpdateImpactos(*this);
    Orden("23 objetos efimeros");
    m_efectos->UpdateObjetosEfimeros();
    m_efectos->GetMangueras().Update();
    Orden("24 grupos de script");
    if (m_script) m_script->UpdateGrupos();
    Orden("25 particulas");
    Orden("26 script");
    if (m_script) m_script->Update();
    Orden("27 sonidos ambiente");
    if (m_sonidosAmbiente) m_sonidosAmbiente->Update();
    Orden("28 paredes golpeables");
    Orden("29 scripts de destruccion");
    m_destrozos->scripts.Update(*this);
    Orden("30 bombardeos");
    if (m_destrozos->bombardeos) m_destrozos->bombardeos->Tick(*this);
    Orden("31 olas");
    GetOlasMundo().Tick();
    Orden("32 vaciar rejillas de dummies");
    LimpiaRejillasUnidades(escenarios, numEscenarios);
    Orden("33 colisionables");
    if (m_gestorColisionables) {
        // The collision environment lives on the stack for this one call, so the manager must not
        // keep its address.
        CColisionesMundo entorno(*this);
        m_gestorColisionables->Update(GetLista(CAT_CHOC).GetElementos(), m_escenarios, &entorno);
    }
    Orden("34 explosiones");
    m_efectos->UpdateExplosiones(*this);
    Orden("35 testigo y vistas");
    UpdateTestigo(*this);
    UpdatePintoresVista(*this);
    UpdateConosLuz(*this);
    Orden("36 dummies");
    {
        // A body stepped may be taken out of the world by its owner's step: the list is taken first.
        std::vector<CDummy*> enMundo;
        CIteradorLista<CDummy*> it;
        for (it.Begin(&m_listasMundo.dummiesEnMundo.GetElementos(), true); !it.IsFin(); it.Next())
            enMundo.push_back(it.GetActual());
        // A body that enters the world during these updates is not in the copy and waits for a
        // later tick.
        for (CDummy* d : enMundo)
            if (d) d->Update();
    }
    Orden("37 agua");
    Orden("38 destrozos logicos");
    Orden("39 mapa de invasion");
    TickMapaInvasion();
    Orden("40 animaciones 2d");
    m_efectos->UpdateAnims2D();
    Orden("41 tramos y atencion");
    UpdateTramosPared();
    Orden("42 bajas y cambios");
    ProcessBajas();
    {
        Ente* e = nullptr;
        // Drains the queue of entities to remove. Each one leaves m_entes before it is deleted, so
        // the list never holds a freed pointer, and CambianEntes() is told after each removal.
        // Deleting here keeps this out of the walk in step 20.
        while (m_bajasEntes.PopPrimero(&e)) {
            m_entes.Remove(e);
            CambianEntes();
            delete e;
        }
    }
    AplicaCambios();
    Orden("43 flasheos");
    UpdateFlasheos(*this, false);
    Orden("44 seleccion");
    // Counts down one per tick and rests at 0: 2, 1, 0, 0.
    if (m_cuentaSeleccion > 0) m_cuentaSeleccion--;
    Orden("45 muertes por jugador");
    TickSalidasJugadores(this, m_numTicks);
    // Advanced last, so every step of this tick, TickSalidasJugadores included, reads the same
    // number.
    m_numTicks = PasoSaturado(m_numTicks);
}

// Must run before the frame draws. The traces are emptied ahead of the null check, so they start
// afresh even in a world without scenario descriptions; the visible ones are then collected before
// they are prepared.
void CMundo::PreparaDibujo() {
    // The bone traces are recorded while a frame draws: each frame starts them empty.
    ResetTrazasHuesos();
    if (!m_descEscenarios) return;
    m_descEscenarios->CollectVisibles();
    m_descEscenarios->PreparaDibujo();
}

// Closes the frame that PreparaDibujo() opened, under the same condition: without descriptions
// neither has anything to do with them.
void CMundo::FinDibujo() {
    if (m_descEscenarios) m_descEscenarios->FinDibujo();
}
