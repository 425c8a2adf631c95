// The world's edges: clearing to defaults, the fixed teardown order and the finishing pass of a load.
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Contratos/ListaNinos.h"
#include "Juego/Contratos/VistaCompartidaMundo.h"
#include "Juego/Caminos/CGrafoCarreteras.h"
#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Mundo/CarcelesMundo.h"
#include "Juego/Mundo/MapaInvasionMundo.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CCreadorTramosPared.h"
#include "Juego/Geometria/CGestorBichosPorEsc.h"
#include "Juego/Geometria/CGestorColisionables.h"
#include "Juego/Mundo/CMapaMundo.h"
#include "Juego/Mundo/CContadorNombres.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CGestorGranadas.h"
#include "Juego/Mundo/CGestorZonasAlarma.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ChusmasRedMundo.h"
#include "Juego/Mundo/ServiciosVolumenesMundo.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"

#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Posiciones/ListaPropia.h"
#include "Juego/Destrozos/CGestoresDestrozos.h"
#include "Juego/Objetos/Olas/CGestorOlas.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Objetos/Animados/AnimadosMundo.h"
#include "Juego/Objetos/Cables/CablesMundo.h"
#include "Juego/Posiciones/CTablasSoldados.h"
#include "Juego/Mundo/GestoresListasMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Contratos/EntesMundo.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Sonido/CFuenteAmbiente.h"
#include "Sonido/CGestorSonidosFisicos.h"

#include <cstring>

namespace {
template <class T> void Borra(T*& p) {
    delete p;
    p = nullptr;
}
template <class T> void BorraArray(T*& p) {
    delete[] p;
    p = nullptr;
}
} // namespace

void CMundo::Clear() {
    m_cargado = 0;
    m_rutaMundo[0] = 0;
    m_grlMiniMapa[0] = 0;
    m_coloresVista[0] = 0xFF103818u;
    m_coloresVista[1] = 0xFF102008u;
    m_coloresVista[2] = 0xFFFF00FFu;
    m_coloresVista[3] = 0xFF503008u;
    m_coloresVista[4] = 0xFF382818u;
    m_coloresVista[5] = 0xFFFF00FFu;
    m_anguloBichosInteresantes = 0;
    for (float& p : m_posChusmasParacaidistas)
        p = 0.0f;
    m_escenarioChusmasParacaidistas = 0;
    m_enCombate = 0;
    m_pintarAliasPies = 1;
    m_infiltracion = 1;
    m_radioCache = -10000.0f;
    m_pasadaFachadas = m_marcaVisita = m_marcaBusqueda = 1;
    ResetPasosVista();
    m_busquedaEnCurso = 0;
    GetRedMundo().Reset();
    m_cuentaSeleccion = 0;
    m_numTicks = 0;
    m_numExplosiones = 0;
}

int32_t CMundo::Free() {
    // The builder's data hangs on the sectors: it goes before them.
    GetCreadorTramosPared().Free();
    Orden("libera 1 tramos y tipos conocidos");
    BorraArray(m_tiposConocidos);
    Orden("libera 2 objetos activos impactos efimeros vallas");
    if (m_efectos) m_efectos->Free();
    if (m_destrozos) m_destrozos->Free();
    GetOlasMundo().Free();
    Orden("libera 3 bichos entes explosiones");
    // Every entity is deleted through the applied main list: first bring it up to date.
    m_bichos.Aplica();
    {
        CBicho* b = nullptr;
        while (m_bichos.GetElementos().PopPrimero(&b))
            delete b;
        CLista<CBicho*>& bajas = m_bajas;
        bajas.Clear(); // queued removals were in the main list and are gone with it
        m_bichos.EncolaVaciado();
        m_bichos.Aplica();
        Ente* e = nullptr;
        while (m_entes.PopPrimero(&e))
            delete e;
        CambianEntes();
        m_bajasEntes.Clear();
        // A child taken out of the lists is not deleted with them: a freed world leaves no children behind.
        SetListaNinos({});
    }
    // Their owners took their volume objects out as they went; what is left belongs to no one.
    m_objetosVolumen.Clear();
    Orden("libera 4 cables fachadas paredes");
    Orden("libera 5 dummies detectores conos puertas");
    m_listasMundo.Free();
    FreeCablesMundo();
    FreeAnimadosMundo();
    // The areas go before the facades and walls they stand for.
    GetMapaMundo().Free();
    // The passages are keyed by this world's sectors: a later world's sector could take an address.
    GetPasosCamino().Clear();
    FreeFachadasMundo();
    QuitaServiciosVolumenesMundo(this);
    Orden("libera 6 gestores");
    Borra(m_escenarios);
    Borra(m_descEscenarios);
    Borra(m_script);
    Borra(m_gestorBichosPorEsc);
    Borra(m_gestorColisionables);
    Borra(m_gestorListas);
    Borra(m_gestorRuidos);
    Borra(m_contadorNombres);
    Orden("libera 7 areas y rastros");
    if (m_gestorRastros) m_gestorRastros->Free();
    Orden("libera 8 vistas testigo foco");
    Orden("libera 9 objetos por escenario");
    BorraArray(m_objetosPorEscenario);
    m_numEscenariosObjetos = 0;
    Orden("libera 10 chusmas y vista compartida");
    Orden("libera 11 zonas de alarma y granadas");
    Borra(m_gestorZonasAlarma);
    Borra(m_gestorGranadas);
    Orden("libera 12 sonidos fisicos y rastros");
    // The ambient sources stop their loops in the sound manager: they go first.
    Borra(m_sonidosAmbiente);
    Borra(m_gestorSonidos);
    Borra(m_gestorRastros);
    Orden("libera 13 destrozos y huidas");
    Orden("libera 14 conos de vision");
    Orden("libera 15 secciones");
    Orden("libera 16 buffers por escenario");
    BorraArray(m_bufferEscenarios);
    Borra(m_mascarasEscenario);
    if (GetRedCarreteras() == m_redCarreteras) SetRedCarreteras(nullptr);
    Borra(m_redCarreteras);
    LiberaMapaInvasion(*this);
    LiberaCarcelesMundo(*this);
    Borra(m_ruidoEscenarios);
    Orden("libera 17 listas");
    CTablasSoldados::Free();
    vista_compartida::Free();
    for (int i = 0; i < NUM_CATEGORIAS; ++i)
        m_listas[i].Free();
    m_bichosEstado.Free();
    m_bichosInsertados.Free();
    for (CListaDiferida<CBicho>*& bando : m_bichosBando)
        Borra(bando);
    m_bichos.Free();
    m_bichosManejables.Clear();
    m_olores.Clear();
    Orden("libera 18 red de cables");
    m_cargado = 0;
    if (GetServiciosMundo() == this) SetServiciosMundo(nullptr);
    return 0;
}

int32_t CMundo::FreeSiCargado() {
    if (!m_cargado) return 0;
    const int32_t r = Free();
    m_cargado = 0;
    return r;
}

void CMundo::FinalizaCarga() {
    Orden("finaliza 1 cambios");
    AplicaCambios();
    Orden("finaliza 2 insercion");
    {
        CIteradorLista<CBicho*> it;
        for (it.Begin(&m_bichos.GetElementos(), true); !it.IsFin(); it.Next()) {
            it.GetActual()->InsertaEnMundo();
            AddBichoInsertado(it.GetActual());
        }
    }
    Orden("finaliza 3 posiciones");
    // The windows' clones exist once the windows are in the world: a post at a window stands there.
    if (CPosicionesEstrategicas* p = m_listasMundo.posiciones.get())
        RecorreLista(p->GetLista(), [](CPosicionEstrategica* pos) {
            pos->ActualizaTransfer();
            pos->AjustaVentana();
            pos->ActualizaEnlace();
            return true;
        });
    Orden("finaliza 4 entes");
    {
        CIteradorLista<Ente*> it;
        for (it.Begin(&m_entes, true); !it.IsFin(); it.Next())
            it.GetActual()->Start();
    }
    Orden("finaliza 5 cruces de vallas");
    GetMapaMundo().RegistraCrucesVallas(m_escenarios);
    Orden("finaliza 7 descripciones");
    AplicaCambios();
}
