// Input routing: the world views' mouse events and pick, the mapped actions, keys and special events,
// the terminal buttons that change the interface mode, and the cursor for the view under the mouse.
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/CAccionInterfaz.h"
#include "Interfaz/Mando/CGruposBichos.h"
#include "Interfaz/Mando/CModoInterrogacion.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Interfaz/Mando/CTablaAccionesInterfaz.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"
#include "Red/CPropietariosRed.h"

namespace {

constexpr int32_t kBandoLocal = 0;
constexpr int32_t CURSOR_FLECHA = 1;
constexpr int32_t CURSOR_GESTO = 2;
constexpr int32_t CURSOR_SELECCION = 14;
constexpr int32_t CURSOR_CAMARA = 19, CURSOR_CAMARA_BICHO = 20;
constexpr int32_t CURSOR_MIRAR = 21, CURSOR_MIRAR_BICHO = 22;
constexpr int32_t CURSOR_PARACAIDISTA = 177;
constexpr int32_t EV_ESPECIAL_PULSADO = 4100;
// "USAR_CURSOR_ACTIVO": the click that uses the cursor of the mode.
constexpr int32_t kAccionUsarCursor = 29;
constexpr int32_t EV_ESPECIAL_POSICION = 4102;

// A creature clicked, or the pad's target, shows its outline for a moment; one that never takes an
// outline is left alone.
constexpr uint32_t RESALTADO_NUNCA = 0x100;
constexpr int PALABRA_RESALTADO = 8;
void MarcaResaltado(CBicho* bicho) {
    if (!bicho || (bicho->GetFlags(PALABRA_RESALTADO) & RESALTADO_NUNCA)) return;
    bicho->PideResaltadoTemporal();
    plat::Traza("Interfaz: resalta %s", bicho->GetNombre());
}

// The mode a terminal button enters; -1 for a button that is not a mode's.
int32_t ModoDeItem(int32_t item) {
    switch (item) {
    case ITEM_CAMARA:
        return MODO_CAMARA;
    case ITEM_MAPA:
        return MODO_MAPA;
    case ITEM_OJO:
        return MODO_MIRAR;
    case ITEM_INTERROGACION:
        return MODO_AYUDA;
    case ITEM_LANZAR_PARACAIDISTA:
        return MODO_PARACAIDISTA;
    default:
        return -1;
    }
}

bool IsSoldadoEnemigoVivo(const CBicho* b) {
    return b && (b->GetTipoObjeto() == TPB_SOLDADO || b->GetTipoObjeto() == TPB_PATRULLERO) &&
           b->GetVida() > 0 && IsBandoEnemigo(kBandoLocal, b->GetBando());
}

} // namespace

void CSupraInterfaz::CambiaModo(int32_t modo) {
    if (modo == m_modo) return;
    plat::Traza("Interfaz: modo %d -> %d", m_modo, modo);
    m_modoAnterior = m_modo;
    m_modo = modo;
    if (modo == MODO_AYUDA)
        PonInterrogacion();
    else
        QuitaInterrogacion();
}

void CSupraInterfaz::PonInterrogacion() {
    auto* sistema = dynamic_cast<CSistemaVentanas*>(g_pMision ? g_pMision->GetVentanas() : nullptr);
    if (!sistema) return;
    // The right click that ends the mode comes through the hook itself: the mode goes back once the
    // hook has finished with the message.
    if (!m_pInterrogacion) m_pInterrogacion = std::make_unique<CModoInterrogacion>([this] { m_bFinAyuda = true; });
    m_pInterrogacion->Init();
    sistema->AddGancho(m_pInterrogacion.get());
}

void CSupraInterfaz::QuitaInterrogacion() {
    if (!m_pInterrogacion) return;
    if (auto* sistema = dynamic_cast<CSistemaVentanas*>(g_pMision ? g_pMision->GetVentanas() : nullptr)) {
        sistema->RemoveGancho(m_pInterrogacion.get());
        sistema->SetTemaAyuda(nullptr);
    }
    m_pInterrogacion->Free();
    m_bFinAyuda = false;
}

void CSupraInterfaz::UpdateInterrogacion() {
    if (!m_pInterrogacion || !m_pInterrogacion->IsInicializado()) return;
    if (m_bFinAyuda) {
        CambiaModo(m_modoAnterior == MODO_AYUDA ? MODO_NORMAL : m_modoAnterior);
        return;
    }
    // The found topic shows where tooltips do, for as long as the mouse rests after the click.
    if (auto* sistema = dynamic_cast<CSistemaVentanas*>(g_pMision ? g_pMision->GetVentanas() : nullptr))
        sistema->SetTemaAyuda(m_pInterrogacion->GetTema().c_str());
}

void CSupraInterfaz::ResetModificadores() {
    m_bForzarOrden = m_bAnadir = m_bArrastre = m_bGesto = false;
    m_bSobreTerminal = false;
    if (m_modo == MODO_CAMARA && !m_bLatchCamara) CambiaModo(MODO_NORMAL);
    m_bForzarOrden = IsAccion(ACCION_FORZAR_ORDEN);
    m_bAnadir = IsAccion(ACCION_ANADIR_SELECCION);
    m_bArrastre = IsAccion(ACCION_ARRASTRE);
    m_bGesto =
        m_bForzarOrden || m_bArrastre || IsAccion(ACCION_GESTO_IZQUIERDA) || IsAccion(ACCION_GESTO_DERECHA);
}

void CSupraInterfaz::UpdateModificadores() {
    m_bMirar = IsAccion(ACCION_MIRAR) || IsAccion(ACCION_MIRAR2);
    m_bGiro = IsAccion(ACCION_GIRO);
    m_bCamaraLibre = IsAccion(ACCION_CAMARA_LIBRE);
    if (m_bMirar && m_modo == MODO_NORMAL)
        CambiaModo(MODO_MIRAR);
    else if (m_modo == MODO_MIRAR && !m_bMirar && !m_bLatchMirar)
        CambiaModo(MODO_NORMAL);
    ResetModificadores();
    if (m_pPick && m_pActivo) {
        m_pActivo->SetModificador1(m_bAnadir, m_bRatonSobreMundo, m_pPick.get());
        m_pActivo->SetModificador2(m_bMirar, m_bRatonSobreMundo, m_pPick.get());
        m_pActivo->SetModificador3(m_bForzarOrden, m_bRatonSobreMundo, m_pPick.get());
    }
}

void CSupraInterfaz::SetPick(const CSeleccionMundo& pick) {
    if (!m_pPick) m_pPick = std::make_unique<CSeleccionMundo>();
    *m_pPick = pick;
    // A living enemy under the cursor: the world's sight display shows his cone (single player only:
    // each player's cursor is his own).
    CBicho* bicho = pick.GetBicho();
    CMundo* mundo = GetMundo();
    if (mundo && IsSoldadoEnemigoVivo(bicho) && bicho->GetVista() && bicho != mundo->GetBichoFoco() &&
        !GetPropietariosRed().IsRed()) {
        plat::Traza("Interfaz: vista de %s", bicho->GetNombre());
        mundo->SetBichoSeleccion(bicho);
    }
}

void CSupraInterfaz::OnInputMundo(const CEntradaInterfaz& entrada) {
    if (!m_bInicializado) return;
    m_bRatonSobreMundo = true;
    ResetModificadores();
    const int32_t clic = entrada.evento.codigo;
    if ((clic == EV_BOTON1_ABAJO || clic == EV_BOTON1_DOBLE) && entrada.pick) MarcaResaltado(entrada.pick->GetBicho());
    if (m_palabras.exclusiva) {
        if (m_pExclusiva) m_pExclusiva->OnInput(entrada, nullptr);
        return;
    }
    const int32_t codigo = entrada.evento.codigo;
    switch (m_modo) {
    case MODO_NORMAL:
    case MODO_MAPA:
        if (codigo == EV_BOTON1_ABAJO && m_bGesto) return;
        // A click on another of the player's units is for selecting him (the click action does that),
        // not an order for the selected one, unless the tool takes the player's own units.
        if ((codigo == EV_BOTON1_ABAJO || codigo == EV_BOTON1_DOBLE) && entrada.pick &&
            IsSeleccionable(entrada.pick->GetBicho()))
            return;
        // With no unit commanded the clicks take the camera through passages.
        if (!m_pActivo) {
            if (CAccionInterfaz* viaje = GetHerramientaInterfaz(HERRAMIENTA_VIAJE_CAMARA))
                viaje->OnInput(entrada, nullptr);
            return;
        }
        if (codigo == EV_BOTON2_ARRIBA && (m_bUltimaAccion27 || !IsAccion(ACCION_SELECCIONAR))) return;
        m_pActivo->OnMouse(entrada);
        return;
    case MODO_AYUDA:
        if (codigo == EV_BOTON2_ARRIBA) CambiaModo(MODO_NORMAL);
        return;
    default:
        return;
    }
}

void CSupraInterfaz::OnMouseMundo(const CEntradaInterfaz& entrada) {
    if (!m_bInicializado) return;
    m_bRatonSobreMundo = true;
    ResetModificadores();
    const int32_t x = entrada.evento.teclaX, y = entrada.evento.repeticionY;
    const int32_t dx = x - m_raton[0], dy = y - m_raton[1];
    m_raton[0] = x;
    m_raton[1] = y;
    if (m_bGiro && m_pVistaArrastre) {
        m_gestos.ArrastraGiro(-dx);
        return;
    }
    if ((m_bArrastre || m_bCamaraLibre) && m_pVistaArrastre) {
        m_gestos.ArrastraDesplazamiento(dx, dy);
        return;
    }
    CBicho* bicho = entrada.pick ? entrada.pick->GetBicho() : nullptr;
    if (m_modo != MODO_NORMAL && m_modo != MODO_MAPA) return;
    if (!m_pActivo) return;
    // Another of the player's own units under the cursor is for selecting, unless the tool takes it.
    const bool otroPropio = bicho && IsBichoPropio(bicho) && bicho != m_pActivo->GetBicho();
    if (!otroPropio || BloqueaSeleccion()) m_pActivo->UpdateCursor(entrada);
}

bool CSupraInterfaz::IsObjetivoMirar(CBicho* bicho) {
    if (!bicho) return false;
    if (m_bForzarOrden) return true;
    return IsBichoPropio(bicho) || IsSoldadoEnemigoVivo(bicho);
}

int32_t CSupraInterfaz::GetCursor() {
    if (m_bGesto) return CURSOR_GESTO;
    if (m_palabras.exclusiva && m_pExclusiva) return m_pExclusiva->GetCursor(m_pPick.get(), nullptr);
    CBicho* bicho = m_pPick ? m_pPick->GetBicho() : nullptr;
    int32_t cursor = IsSeleccionable(bicho) ? CURSOR_SELECCION : m_cursor;
    switch (m_modo) {
    case MODO_NORMAL:
    case MODO_MAPA:
        if (cursor == CURSOR_SELECCION) return cursor;
        if (m_pActivo) return m_pActivo->GetCursor();
        if (CAccionInterfaz* viaje = GetHerramientaInterfaz(HERRAMIENTA_VIAJE_CAMARA))
            return viaje->GetCursor(m_pPick.get(), nullptr);
        return cursor;
    case MODO_CAMARA:
        return bicho ? CURSOR_CAMARA_BICHO : CURSOR_CAMARA;
    case MODO_MIRAR:
        return IsObjetivoMirar(bicho) ? CURSOR_MIRAR_BICHO : CURSOR_MIRAR;
    case MODO_PARACAIDISTA:
        return CURSOR_PARACAIDISTA;
    default:
        return cursor;
    }
}

namespace {
// The mapped actions of the item keys ("BOTON_BOTIQUIN", "BOTON_EXAMINAR", "BOTON_BOTELLA", "BOTON_CEPO",
// "BOTON_COMIDAPERRO", "BOTON_BOTELLA_NARCOTIZADA", "BOTON_COMIDAPERRO_NARCOTIZADA",
// "BOTON_DISFRAZSOLDADO", "BOTON_DISFRAZCIVIL", "BOTON_ESCALA", "BOTON_ESCALA_SABANAS", "BOTON_GARFIO", "BOTON_ATONTAR",
// "BOTON_SENUELO", "BOTON_TABACO", "BOTON_PEGARSE_BICHO", "BOTON_METRALLETA", "BOTON_RIFLECORTO",
// "BOTON_SUBFUSIL", "BOTON_INSIGNIA", "BOTON_INTERROGAR", "BOTON_DISFRAZCABO", "BOTON_BAZOOKA",
// "BOTON_MOLOTOV", "BOTON_BOMBA_GAS") and the terminal items they press.
struct CTeclaItem {
    int32_t accion, item;
};
constexpr CTeclaItem kTeclasItem[] = {{56, 43},   {51, 33},   {83, 37},  {70, 64},  {122, 60},
                                      {123, 138}, {129, 139}, {85, 24},  {130, 27}, {113, 63},
                                      {120, 135}, {ACCION_BOTON_ATONTAR, ITEM_GOLPEAR},
                                      {39, 16},   {111, 40},  {112, 59}, {76, 2},   {77, 3},   {78, 4},
                                      {46, 28},   {84, 121},  {87, 25},  {74, 46},  {131, 58}, {115, 137},
                                      {114, 141}};
} // namespace

bool CSupraInterfaz::IsBichoApuntable(CBicho* bicho) {
    if (!bicho || m_bSobreTerminal || m_modo == MODO_AYUDA || m_modo == MODO_PARACAIDISTA) return false;
    if (m_modo == MODO_CAMARA || m_modo == MODO_MIRAR) return IsObjetivoMirar(bicho);
    if (IsSoldadoEnemigoVivo(bicho)) return true;
    if (!m_pActivo) {
        // With no unit commanded the camera's tool takes what it applies to.
        CAccionInterfaz* viaje = GetHerramientaInterfaz(HERRAMIENTA_VIAJE_CAMARA);
        return IsObjetivoMirar(bicho) || (viaje && viaje->IsAplicable(bicho, nullptr));
    }
    if (IsBichoPropio(bicho) && !m_bForzarOrden && bicho != m_pActivo->GetBicho()) return true;
    return m_pActivo->IsAplicable(bicho);
}

bool CSupraInterfaz::IsAccionPropia(int32_t accion) {
    // The actions answered above in OnAccionMapeada (the statistics panel's is 202, the flamethrower's 73).
    static constexpr int32_t kPropias[] = {202,
                                           ACCION_OBJETIVOS,
                                           ACCION_SIGUIENTE,
                                           ACCION_ANTERIOR,
                                           ACCION_BOTON_PISTOLA,
                                           ACCION_BOTON_RIFLE,
                                           ACCION_BOTON_CUCHILLO,
                                           ACCION_BOTON_TENAZAS,
                                           73,
                                           ACCION_BOTON_GRANADA,
                                           ACCION_BOTON_BOMBA_ACT,
                                           ACCION_BOTON_BOMBA,
                                           ACCION_BOTON_ACTIVADOR,
                                           ACCION_BOTON_SOLTAR,
                                           ACCION_BOTON_TREPAR,
                                           ACCION_BOTON_PEGARSE_PARED,
                                           ACCION_BOTON_GOLPEAR_PARED,
                                           ACCION_SELECCIONAR_TODOS,
                                           ACCION_ANADIR_TODOS,
                                           ACCION_SELECCIONAR};
    for (int32_t a : kPropias)
        if (a == accion) return true;
    for (const CTeclaItem& t : kTeclasItem)
        if (t.accion == accion) return true;
    if (accion >= ACCION_CREAR_GRUPO && accion < ACCION_SELECCIONAR_GRUPO + CGruposBichos::NUM_GRUPOS) return true;
    const CTablaAccionesInterfaz::CRegistro* r = CTablaAccionesInterfaz::GetRegistros();
    for (int32_t i = 0; i < CTablaAccionesInterfaz::NUM_REGISTROS; ++i)
        if (r[i].manejador && r[i].accion == accion) return true;
    return false;
}

// A click in look mode: on a unit with sight (or a vehicle whose driver has it) the world shows that
// unit's sight; elsewhere the witness indicator stands at the clicked point.
namespace {
void MiraSeleccion(const CSeleccionMundo& pick) {
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    CBicho* bicho = pick.GetBicho();
    CBicho* conVista = bicho && bicho->GetVista() ? bicho : nullptr;
    if (!conVista && bicho && bicho->GetTipoObjeto() == TPB_VEHICULO && bicho->GetOcupacionVehiculo())
        if (const COcupanteVehiculo* c = bicho->GetOcupacionVehiculo()->GetConductor())
            if (c->unidad.Get() && c->unidad.Get()->GetVista()) conVista = c->unidad.Get();
    if (conVista) {
        plat::Traza("Interfaz: mira la vista de %s", conVista->GetNombre());
        mundo->SetBichoSeleccion(conVista);
        return;
    }
    if (!pick.sector) return;
    SetPuntoTestigo(*mundo, pick.mundo, pick.sector);
}
} // namespace

bool CSupraInterfaz::OnAccionMapeada(const CEventoEntrada& evento) {
    if (!m_bInicializado) return false;
    bool tomado = false;
    // Every mouse click also reaches here as the select action; one that a terminal widget took is
    // the widget's (else the map button's click would leave the map mode it just entered).
    m_bSobreTerminal = IsRatonSobreTerminal();
    if (m_pPick && m_pActivo) {
        m_pActivo->SetModificador1(m_bAnadir, m_bRatonSobreMundo, m_pPick.get());
        m_pActivo->SetModificador3(m_bForzarOrden, m_bRatonSobreMundo, m_pPick.get());
    }
    if (IsAccionEnEvento(evento, ACCION_OBJETIVOS)) {
        ConmutaCuaderno();
        tomado = true;
    }
    if (IsAccionEnEvento(evento, ACCION_SIGUIENTE)) {
        SeleccionaSiguiente();
        tomado = true;
    }
    if (IsAccionEnEvento(evento, ACCION_ANTERIOR)) {
        SeleccionaAnterior();
        tomado = true;
    }
    // The pistol's, the rifle's, the knife's, the wire cutters' and the flamethrower's keys hand the selected unit their tools, as their buttons do.
    if (IsAccionEnEvento(evento, ACCION_BOTON_PISTOLA) && m_pActivo) {
        m_pActivo->PulsaItem(ITEM_PISTOLA);
        tomado = true;
    }
    if (IsAccionEnEvento(evento, ACCION_BOTON_RIFLE) && m_pActivo) {
        m_pActivo->PulsaItem(ITEM_RIFLE);
        tomado = true;
    }
    if (IsAccionEnEvento(evento, ACCION_BOTON_CUCHILLO) && m_pActivo) {
        m_pActivo->PulsaItem(ITEM_CUCHILLO);
        tomado = true;
    }
    if (IsAccionEnEvento(evento, ACCION_BOTON_TENAZAS) && m_pActivo) {
        m_pActivo->PulsaItem(ITEM_TENAZAS);
        tomado = true;
    }
    // The item keys: each hands the selected unit the tool (or carries out the verb) of its item.
    for (const CTeclaItem& t : kTeclasItem)
        if (IsAccionEnEvento(evento, t.accion) && m_pActivo) {
            m_pActivo->PulsaItem(t.item);
            tomado = true;
        }
    // The flamethrower's mapped action ("BOTON_LANZALLAMAS") and its item.
    constexpr int32_t kAccionLanzallamas = 73, kItemLanzallamas = 45;
    if (IsAccionEnEvento(evento, kAccionLanzallamas) && m_pActivo) {
        m_pActivo->PulsaItem(kItemLanzallamas);
        tomado = true;
    }
    // The grenade's key hands it the throwing tool.
    if (IsAccionEnEvento(evento, ACCION_BOTON_GRANADA) && m_pActivo) {
        m_pActivo->PulsaItem(ITEM_GRANADA);
        tomado = true;
    }
    // The bombs' keys hand it the placing tool; the remote control's key sets off its bombs numbered 1.
    if (IsAccionEnEvento(evento, ACCION_BOTON_BOMBA_ACT) && m_pActivo) {
        m_pActivo->PulsaItem(ITEM_BOMBA_ACT);
        tomado = true;
    }
    if (IsAccionEnEvento(evento, ACCION_BOTON_BOMBA) && m_pActivo) {
        m_pActivo->PulsaItem(ITEM_BOMBA);
        tomado = true;
    }
    if (IsAccionEnEvento(evento, ACCION_BOTON_ACTIVADOR) && m_pActivo) {
        m_pActivo->PulsaTeclaItem(ITEM_ACTIVADOR_1);
        tomado = true;
    }
    // The drop key: the selected unit puts its newest item down beside it.
    if (IsAccionEnEvento(evento, ACCION_BOTON_SOLTAR) && m_pActivo) {
        OrdenaSoltarUltimo();
        tomado = true;
    }
    // The climbing key: onto the nearest wall, in through a window beside it, or off it.
    if (IsAccionEnEvento(evento, ACCION_BOTON_TREPAR) && m_pActivo) {
        OrdenaTrepar();
        tomado = true;
    }
    // The wall key presses the unit to the nearest wall or takes it off; the knock key knocks on one.
    if (IsAccionEnEvento(evento, ACCION_BOTON_PEGARSE_PARED) && m_pActivo) {
        OrdenaPared();
        tomado = true;
    }
    if (IsAccionEnEvento(evento, ACCION_BOTON_GOLPEAR_PARED) && m_pActivo) {
        OrdenaGolpe();
        tomado = true;
    }
    if (IsAccionEnEvento(evento, ACCION_SELECCIONAR_TODOS)) {
        SeleccionaTodos(false);
        tomado = true;
    }
    if (IsAccionEnEvento(evento, ACCION_ANADIR_TODOS)) {
        SeleccionaTodos(true);
        tomado = true;
    }
    for (int32_t a = ACCION_CREAR_GRUPO; a < ACCION_SELECCIONAR_GRUPO + CGruposBichos::NUM_GRUPOS; ++a)
        if (IsAccionEnEvento(evento, a)) {
            GestionaGrupos(evento);
            tomado = true;
            break;
        }
    // The mouse's left button carries both the leave-a-mode action and the use-the-cursor one: a click
    // in look mode is judged in the mode it was made in, not in the one the first action leaves.
    const int32_t modoAlPulsar = m_modo;
    if (IsAccionEnEvento(evento, ACCION_SELECCIONAR) && !m_bSobreTerminal) {
        tomado = true;
        if (m_bUltimaAccion27) {
            m_bUltimaAccion27 = false;
        } else if (m_modo == MODO_CAMARA) {
            CambiaModo(MODO_NORMAL);
            m_bLatchCamara = false;
        } else if (m_modo == MODO_MIRAR) {
            CambiaModo(MODO_NORMAL);
            m_bLatchMirar = false;
        } else if (m_modo != MODO_NORMAL) {
            CambiaModo(MODO_NORMAL);
        } else if (m_pPick && !m_pPick->IsVacia()) {
            CBicho* bicho = m_pPick->GetBicho();
            m_bUltimaAccion27 = IsSeleccionable(bicho) && SeleccionaBicho(bicho);
        }
    }
    if (IsAccionEnEvento(evento, kAccionUsarCursor) && modoAlPulsar == MODO_MIRAR && !m_bSobreTerminal &&
        m_pPick && !m_pPick->IsVacia()) {
        tomado = true;
        MiraSeleccion(*m_pPick);
    }
    // Last, the keys of the terminal's shown elements press them (the map button's "MAPA").
    if (m_pTerminal && m_pTerminal->OnTeclaMapeada(evento, &IsAccionPropia)) tomado = true;
    return tomado;
}


void CSupraInterfaz::OrdenaSoltarUltimo() {
    CBicho* unidad = m_pActivo ? m_pActivo->GetBicho() : nullptr;
    const CContenedorItems* inventario = unidad ? unidad->GetInventario() : nullptr;
    CBicho* objeto = nullptr;
    if (inventario)
        for (const CEntradaItem* e : inventario->GetLista())
            if (e->objeto && unidad->GetObjetoEnUso(nullptr) != e->objeto) objeto = e->objeto;
    if (!objeto) {
        plat::Traza("Interfaz: %s no tiene nada que soltar", unidad ? unidad->GetNombre() : "-");
        return;
    }
    COrdenBicho orden;
    orden.Verbo = V_SUELTA_BICHO_DESDE_JUEGO;
    orden.SetRef(0, unidad);
    orden.SetRef(1, objeto);
    m_pActivo->RecibeOrdenBicho(orden, unidad);
}

void CSupraInterfaz::AbreInventarioActivo() {
    CBicho* unidad = m_tipoActivo == CONTROLADOR_BICHO && m_pActivo ? m_pActivo->GetBicho() : nullptr;
    if (!unidad || !unidad->GetInventario() || !unidad->GetCuadricula() || (unidad->GetFlags(11) & (EST_INACTIVO | EST_INACTIVO2)) ||
        !IsBichoPropio(unidad)) {
        plat::Traza("Interfaz: no hay inventario que abrir");
        return;
    }
    COrdenBicho orden;
    orden.Verbo = V_ABRE_INVENTARIO;
    m_pActivo->RecibeOrden(orden, false);
}

bool CSupraInterfaz::OnTecla(const CEventoEntrada& evento) {
    if (m_bSobreTerminal || m_bArrastre || m_bCamaraLibre) return false;
    if ((m_modo != MODO_NORMAL && m_modo != MODO_MAPA) || !m_pActivo) return false;
    m_pActivo->OnTecla(evento);
    return true;
}

bool CSupraInterfaz::OnEvento(const CEventoEntrada& evento) {
    if (!m_bInicializado) return false;
    if (evento.codigo == EV_ACCION) {
        // The interface first, then the game-wide commands; a key bound to both runs both.
        const bool tomado = OnAccionMapeada(evento);
        return CTablaAccionesInterfaz::Dispatch(evento, m_pDestinoAcciones ? *m_pDestinoAcciones
                                                                           : GetDestinoMision()) ||
               tomado;
    }
    if (evento.codigo & EV_CLASE_JOY) {
        // The pad's selector buttons first.
        const int32_t paso = m_selector.OnEvento(evento);
        if (paso != 0) return SeleccionaPorDueno(paso);
        if (evento.teclaX == CSelectorMando::BOTON_SIGUIENTE ||
            evento.teclaX == CSelectorMando::BOTON_ANTERIOR)
            return true;
        return OnTecla(evento);
    }
    if (evento.codigo >= 4096 && evento.codigo < 8192) {
        if (evento.codigo == EV_ESPECIAL_PULSADO) {
            MarcaResaltado(AccionInterfaz::GetBichoEvento(evento));
            return false;
        }
        if (!m_pActivo) return false;
        if (evento.codigo == EV_ESPECIAL_POSICION)
            m_pActivo->OnEventoPad(evento);
        else
            m_pActivo->OnEventoUsuario(evento);
        return true;
    }
    return false;
}

void CSupraInterfaz::PulsaElemento(int32_t item) {
    if (item == ITEM_CONTADOR) return;
    std::vector<CElementoSupraInterfaz>& elementos = m_seccion.elementos;
    size_t i = 0;
    while (i < elementos.size() && elementos[i].item != item)
        ++i;
    if (i == elementos.size()) return;
    // The launch event goes out as an order, so every machine sends it alike.
    if (elementos[i].eventoLanza && !m_controladores.empty()) {
        COrdenBicho orden;
        orden.Verbo = V_LANZA_EVENTO;
        orden.SetEntero(0, elementos[i].eventoLanza);
        m_controladores.front()->RecibeOrdenBicho(orden, m_controladores.front()->GetBicho());
        elementos[i].encendido = 0;
    }
    const int32_t slot = GetSlotHerramientaExclusiva(item);
    if (slot < 0 || i >= elementos.size()) return;
    // Without its tool nothing could ever end it, and every click on the world would be lost.
    CAccionInterfaz* herramienta = GetHerramientaInterfaz(slot);
    if (!herramienta) {
        plat::Traza("Interfaz: el elemento %d no tiene su herramienta exclusiva %d", int(item), int(slot));
        return;
    }
    m_pExclusiva = herramienta;
    m_palabras.exclusiva = 1;
    m_palabras.itemExclusiva = item;
    elementos[i].encendido = 1;
    plat::Traza("Interfaz: herramienta exclusiva %d del elemento %d", int(slot), int(item));
}

void CSupraInterfaz::SueltaHerramientaExclusiva(bool hecho) {
    if (!m_palabras.exclusiva) return;
    for (CElementoSupraInterfaz& e : m_seccion.elementos)
        if (e.item == m_palabras.itemExclusiva) e.encendido = hecho ? 0 : 1;
    m_palabras.exclusiva = 0;
    m_pExclusiva = nullptr;
    plat::Traza("Interfaz: fin de la herramienta exclusiva del elemento %d%s", int(m_palabras.itemExclusiva),
                hecho ? ", hecha" : "");
    if (!hecho) return;
    CambiaModo(MODO_NORMAL);
    m_cursor = CURSOR_FLECHA;
}

void CSupraInterfaz::PulsaItem(int32_t dueno, int32_t item) {
    if (!m_bInicializado) return;
    if (dueno != 0) {
        if (m_pActivo && m_pActivo->GetDueno() == dueno) m_pActivo->PulsaItem(item);
        return;
    }
    // A unit's portrait selects that unit.
    if (CBicho* bicho = FindBichoCara(item)) {
        plat::Traza("Interfaz: retrato de %s", bicho->GetNombre());
        SeleccionaBicho(bicho);
        return;
    }
    if (item == ITEM_CUADERNO) {
        ConmutaCuaderno();
        return;
    }
    if (item == ITEM_ABREINVENTARIO1 || item == ITEM_ABREINVENTARIO2) {
        AbreInventarioActivo();
        return;
    }
    if (item == ITEM_MP_NEXT_SCENARIO || item == ITEM_MP_PREV_SCENARIO) {
        if (auto* visor = dynamic_cast<CVisorMundo*>(g_pMision ? g_pMision->GetVisor() : nullptr))
            visor->PasaEscenario(item == ITEM_MP_NEXT_SCENARIO ? 1 : -1);
        return;
    }
    const int32_t modo = ModoDeItem(item);
    if (modo < 0) {
        PulsaElemento(item);
        return;
    }
    if (m_modo == modo) {
        SueltaItem(0, item);
        return;
    }
    CambiaModo(modo);
    m_bLatchCamara = modo == MODO_CAMARA;
    m_bLatchMirar = modo == MODO_MIRAR;
    // The paratrooper mode's button is also its element's: the drop tool takes the clicks.
    if (modo == MODO_PARACAIDISTA) PulsaElemento(item);
}

void CSupraInterfaz::SueltaItem(int32_t dueno, int32_t item) {
    if (!m_bInicializado || dueno != 0) return;
    // The help mode ends with any button; the others with their own.
    if (m_modo == MODO_NORMAL || (m_modo != MODO_AYUDA && ModoDeItem(item) != m_modo)) return;
    const bool paracaidista = m_modo == MODO_PARACAIDISTA;
    CambiaModo(MODO_NORMAL);
    m_bLatchCamara = m_bLatchMirar = false;
    m_cursor = CURSOR_FLECHA;
    // Leaving the drop switches its element off and ends its tool.
    if (paracaidista) SueltaHerramientaExclusiva(true);
}
