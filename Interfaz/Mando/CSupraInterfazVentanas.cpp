// The command interface's tips and tutorial windows: made from its mission section, handed the mission's
// events, shown with the terminal, and kept in its saved record.
#include "Interfaz/Mando/CSupraInterfaz.h"

#include "Interfaz/Mando/CGestorVentanaInventario.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Interfaz/Mando/OrdenControlador.h"
#include "Interfaz/Ventanas/CVentanaTips.h"
#include "Interfaz/Ventanas/CVentanaTutorial.h"
#include "Interfaz/Ventanas/V_Ventana.h"
#include "Juego/Contratos/EntradaAplicacion.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "Red/CPropietariosRed.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>

namespace {

constexpr uint32_t kFlagTutorial = 2, kFlagObjetivos = 4, kFlagTips = 8;

V_Ventana* RaizMision() {
    ISistemaVentanas* s = g_pMision ? g_pMision->GetVentanas() : nullptr;
    return s ? s->GetRaiz() : nullptr;
}

} // namespace

void CSupraInterfaz::LoadVentanas() {
    m_pTutorial.reset();
    m_pTips.reset();
    // With both keys the objectives window takes the tutorial's place.
    const std::string& panel = !m_seccion.ventanaObjetivos.empty() ? m_seccion.ventanaObjetivos
                                                                     : m_seccion.ventanaTutorial;
    if (!panel.empty()) {
        m_pTutorial = std::make_unique<CVentanaTutorial>();
        m_pTutorial->Init(panel.c_str());
        m_palabras.flagsInterfaz |= m_seccion.ventanaObjetivos.empty() ? kFlagTutorial : kFlagObjetivos;
    }
    if (!m_seccion.gameTips.empty()) {
        m_pTips = std::make_unique<CVentanaTips>();
        m_pTips->Init(m_seccion.gameTips.c_str());
        m_palabras.flagsInterfaz |= kFlagTips;
    }
    // Its buttons' codes, read before, and the panels' are now all there.
    CambianEscuchasEventos();
}

bool CSupraInterfaz::IsVentanaConsejosAbierta() const { return m_bConsejos || (m_pTips && m_pTips->IsVisible()); }

void CSupraInterfaz::SetVentanaConsejosAbierta(bool abierta) {
    m_bConsejos = abierta && !m_pTips;
    if (m_pTips) m_pTips->SetVisible(abierta);
}

bool CSupraInterfaz::OnInputConsejos(const CEventoEntrada& evento) { return m_pTips && m_pTips->OnInput(evento); }

void CSupraInterfaz::DrawConsejos(CSuperficieDibujo* superficie) {
    if (m_pTips) m_pTips->Draw(superficie);
}

void CSupraInterfaz::OnEventoMision(uint32_t codigo) {
    // The mission's own buttons: their switch-on event makes them available once, their launch event
    // (but for the exclusive tools' buttons) or their switch-off event takes them away.
    const int32_t c = int32_t(codigo);
    for (CElementoSupraInterfaz& e : m_seccion.elementos) {
        if (c == 0) break;
        if (c == e.eventoInicializa && !e.encendido && !e.lanzado) {
            // A machine that does not decide for a network game waits for the one that does.
            if (const CPropietariosRed& red = GetPropietariosRed(); red.IsRed() && !red.IsServidor())
                e.bloqueado = 1;
            Enciende(e);
        } else if (c == e.eventoLanza) {
            if (GetSlotHerramientaExclusiva(e.item) < 0) e.encendido = 0;
        } else if (c == e.eventoFinaliza && e.encendido) {
            e.encendido = 0;
            plat::Traza("Interfaz: el elemento %d se apaga", int(e.item));
        }
    }
    if (m_pTutorial) m_pTutorial->OnEvento(codigo);
    if (m_pTips) m_pTips->OnEvento(codigo);
}

void CSupraInterfaz::RegistraDesbloqueos() {
    CMundo* mundo = GetMundo();
    auto* guion = mundo ? dynamic_cast<CSeccionesScript*>(mundo->GetScript()) : nullptr;
    for (CElementoSupraInterfaz& e : m_seccion.elementos) {
        if (e.condicion.empty()) continue;
        // Without the script no condition is ever set: the element stays locked.
        e.indiceDesbloqueo = guion ? guion->FindDesbloqueo(e.condicion.c_str()) : -1;
        plat::Traza("Interfaz: el elemento %d espera la condicion %s (%d)", int(e.item), e.condicion.c_str(),
                    int(e.indiceDesbloqueo));
    }
}

void CSupraInterfaz::CompruebaDesbloqueos() {
    if (!GetPropietariosRed().IsServidor()) return;
    CMundo* mundo = GetMundo();
    const auto* guion = mundo ? dynamic_cast<const CSeccionesScript*>(mundo->GetScript()) : nullptr;
    if (!guion) return;
    for (CElementoSupraInterfaz& e : m_seccion.elementos)
        if (e.bloqueado && guion->GetDesbloqueo(e.indiceDesbloqueo) != 0) {
            e.bloqueado = 0;
            plat::Traza("Interfaz: el elemento %d se desbloquea", int(e.item));
        }
}

bool CSupraInterfaz::IsBichoLibreIntercambio(const CBicho* bicho) {
    return !GetPropietariosRed().IsBichoBloqueado(bicho);
}

void CSupraInterfaz::AddAviso(CBicho* bicho) {
    if (!bicho) return;
    m_avisos.emplace_back();
    m_avisos.back().Set(bicho);
}

CBicho* CSupraInterfaz::PopAviso() {
    CBicho* primero = nullptr;
    if (!m_avisos.empty()) {
        primero = m_avisos.front().Get();
        m_avisos.erase(m_avisos.begin());
    }
    if (m_avisos.empty()) {
        m_palabras.terminal[6] = 0;
        ApagaElementosParacaidas();
    }
    return primero;
}

bool CSupraInterfaz::HayParacaidistas() const {
    return !m_avisos.empty() && g_pMision && g_pMision->IsPartidaRed();
}

namespace {
bool IsElementoParacaidas(const CElementoSupraInterfaz& e) {
    return e.item == ITEM_RADIO_PARACAIDAS || e.item == ITEM_LANZAR_PARACAIDISTA;
}
} // namespace

void CSupraInterfaz::UpdateParacaidistas() {
    if (!HayParacaidistas()) return;
    m_palabras.terminal[6] = 1;
    auto e = std::find_if(m_seccion.elementos.begin(), m_seccion.elementos.end(), IsElementoParacaidas);
    if (e != m_seccion.elementos.end()) e->encendido = 1;
    // The terminal is open while it shows (it has no toggle of its own here).
    if (m_pTerminal) m_pTerminal->SetDisponibleItem(7, m_pTerminal->IsVisible());
}

void CSupraInterfaz::ApagaElementosParacaidas() {
    auto e = std::find_if(m_seccion.elementos.begin(), m_seccion.elementos.end(), IsElementoParacaidas);
    if (e != m_seccion.elementos.end()) e->encendido = 0;
    if (m_pTerminal) m_pTerminal->SetDisponibleItem(7, false);
}

void CSupraInterfaz::Enciende(CElementoSupraInterfaz& e) {
    e.encendido = e.lanzado = 1;
    plat::Traza("Interfaz: el elemento %d se enciende", int(e.item));
    // The clock counts down the element's time and ends in its launch event.
    if (e.item == ITEM_CONTADOR && e.temporizado && g_pMision) {
        g_pMision->StartCuentaAtras(e.ticks, e.eventoLanza);
        plat::Traza("Interfaz: el reloj de la mision empieza con %d ticks (mision en el tick %d)", int(e.ticks),
                    g_pMision->GetTicks());
    }
}

bool CSupraInterfaz::HasCuentaAtras() const {
    return std::any_of(m_seccion.elementos.begin(), m_seccion.elementos.end(),
                       [](const CElementoSupraInterfaz& e) { return e.item == ITEM_CONTADOR; });
}

void CSupraInterfaz::OnControlJugador() {
    for (CElementoSupraInterfaz& e : m_seccion.elementos)
        if (e.item == ITEM_CONTADOR && e.eventoInicializa == 0 && !e.lanzado) Enciende(e);
}

void CSupraInterfaz::AddEscuchas(CCodigosEscuchados& escuchas) const {
    for (const CElementoSupraInterfaz& e : m_seccion.elementos) {
        escuchas.Add(uint32_t(e.eventoInicializa));
        escuchas.Add(uint32_t(e.eventoLanza));
        escuchas.Add(uint32_t(e.eventoFinaliza));
    }
    // The panel answers any other code too, but alike whatever the code: it catches up with those
    // when it is next read (the events that pass it by are counted).
    if (m_pTutorial)
        for (const CVentanaTutorial::CPaso& p : m_pTutorial->GetPasos())
            escuchas.Add(p.evento);
    if (m_pTips)
        for (const CVentanaTips::CTip& t : m_pTips->GetTips())
            escuchas.Add(t.evento);
}

void CSupraInterfaz::ConmutaCuaderno() {
    if (!(m_palabras.flagsInterfaz & kFlagObjetivos)) {
        plat::Traza("Interfaz: la mision no tiene ventana de objetivos");
        return;
    }
    m_palabras.cuaderno = m_palabras.cuaderno ? 0 : 1;
    plat::Traza("Interfaz: ventana de objetivos %s", m_palabras.cuaderno ? "abierta" : "cerrada");
    UpdateVentanaTutorial();
}

bool CSupraInterfaz::IsTutorialMostrado() const {
    const bool terminal = m_pTerminal && m_pTerminal->IsVisible();
    bool mostrar = false;
    if (m_palabras.flagsInterfaz & kFlagTutorial) mostrar = terminal;
    if (m_palabras.flagsInterfaz & kFlagObjetivos) mostrar = terminal && m_palabras.cuaderno;
    return mostrar;
}

void CSupraInterfaz::UpdateVentanaTutorial() {
    if (!m_pTutorial) return;
    // A recording played back shows what the player saw then, which had no panel over it.
    const bool mostrar = IsTutorialMostrado() && !GetEntradaAplicacion().IsReproduccion();
    if (mostrar != m_pTutorial->IsVisible() || (mostrar && !m_pTutorial->IsAdjunta()))
        m_pTutorial->SetVisible(mostrar, RaizMision());
}

void CSupraInterfaz::UpdateAvisos() {
    CMundo* mundo = GetMundo();
    auto* guion = mundo ? dynamic_cast<CSeccionesScript*>(mundo->GetScript()) : nullptr;
    const CObjetivosMision* objetivos = guion ? &guion->GetObjetivos() : nullptr;
    const int32_t n = objetivos ? objetivos->GetNumInfos() : 0;
    // What shows at the first look (a mission's start, a loaded game) was there before: only what
    // appears later is news.
    const bool primera = !m_bInfosVistas || int32_t(m_infosVisibles.size()) != n;
    m_infosVisibles.resize(size_t(n), 0);
    for (int32_t i = 0; i < n; ++i) {
        const CObjetivosMision::CInfoJugador* info = objetivos->GetInfo(i);
        const uint8_t visible = info && info->visible ? 1 : 0;
        if (visible && !m_infosVisibles[size_t(i)] && !primera) m_avisosMision.Add(info->nombre);
        m_infosVisibles[size_t(i)] = visible;
    }
    m_bInfosVistas = objetivos != nullptr;
    m_avisosMision.Update(RaizMision());
}

int32_t CSupraInterfaz::SerializeVentanas(int32_t bEscribe, CFlujoGrabacion* flujo, std::unique_ptr<CVentanaTips>* tips,
                                          std::unique_ptr<CVentanaTutorial>* tutorial) {
    uint32_t hayTips = m_pTips ? 1 : 0;
    if (SerializeU32(bEscribe, &hayTips, flujo) != 0) return 1;
    if (hayTips) {
        if (!bEscribe) *tips = std::make_unique<CVentanaTips>();
        if ((bEscribe ? m_pTips->Serialize(1, flujo) : (*tips)->Serialize(0, flujo)) != 0) return 1;
    }
    uint32_t hayTutorial = m_pTutorial ? 1 : 0;
    if (SerializeU32(bEscribe, &hayTutorial, flujo) != 0) return 1;
    if (hayTutorial) {
        if (!bEscribe) *tutorial = std::make_unique<CVentanaTutorial>();
        // The panel's shown state is written as a player sees it: a game saved while a recording plays
        // back is the same game, and a load works the panel's state out again anyway.
        const bool mostrado = IsTutorialMostrado();
        if ((bEscribe ? m_pTutorial->Serialize(1, flujo, &mostrado) : (*tutorial)->Serialize(0, flujo)) != 0)
            return 1;
    }
    return 0;
}

// The exchange window: the pair recorded here is opened by the mission on its next tick.

void CSupraInterfaz::PideIntercambio(CBicho* bicho, CBicho* otro) {
    if (!bicho || !bicho->GetCuadricula()) {
        plat::Traza("Interfaz: %s no tiene inventario que abrir", bicho ? bicho->GetNombre() : "-");
        return;
    }
    m_intercambio[0].Set(bicho);
    m_intercambio[1].Set(otro && otro->GetCuadricula() ? otro : nullptr);
    plat::Traza("Interfaz: pide el intercambio de %s%s%s", bicho->GetNombre(), otro ? " con " : "",
                otro ? otro->GetNombre() : "");
    if (g_pMision) g_pMision->PideAbrirInventario();
}

void CSupraInterfaz::PreparaInventario() {
    auto* gestor = dynamic_cast<CGestorVentanaInventario*>(g_pPantallaInventario);
    if (!gestor || gestor->Abre(m_intercambio[0].Get(), m_intercambio[1].Get()) != 0) {
        plat::Traza("Interfaz: la ventana de intercambio no se abre");
        if (g_pMision) g_pMision->PideCerrarInventario();
    }
}

void CSupraInterfaz::OnIntercambioCerrado() {
    m_intercambio[0].Set(nullptr);
    m_intercambio[1].Set(nullptr);
}

void EnviaOrdenControlador(CBicho* bicho, const COrdenBicho& orden) {
    CSupraInterfaz* i = CSupraInterfaz::GetActual();
    if (CControladorMochila* c = i && bicho ? i->FindControlador(bicho) : nullptr) c->RecibeOrden(orden, false);
}
