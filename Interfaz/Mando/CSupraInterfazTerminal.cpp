// The command interface's side of the terminal: loading the layout, building the controllers' items
// and reporting, every frame, the states of the general terminal's items and of the active panel.
#include "Interfaz/ControlTerminal/CElementoTerminal.h"
#include "Interfaz/ControlTerminal/CVentanaTerminal.h"
#include "Interfaz/Mando/AyudasInterfaz.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/CItemInterfazMultiple.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Interfaz/Mando/TablaExpresiones.h"
#include "Interfaz/Ventanas/V_Ventana.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Contratos/SistemaVentanas.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/TestsInterfaz.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <algorithm>

namespace {

// Items of the general terminal the interface reports itself.
constexpr int32_t kItemMinimapa = 142;
constexpr int32_t kItemLibreta = 94;
constexpr int32_t kItemCamino = 71;
// The backpack panel's items, built for every per-unit controller (group 1 of the layout's owners).
constexpr int32_t kItemsMochila[] = {67, 116, 117, 118, 119};
// The gauges ("TRIBARRAS") and the life bar of a unit's panel.
constexpr int32_t kItemsBarras[] = {111, 112};
// A unit's control flags carry this bit while the player may select it.
constexpr uint32_t kBitSeleccionable = 0x10u;
// The unit's first status word carries this bit while it wears its gas mask.
constexpr uint32_t kEstadoMascaraAntigas = 0x200000u;

V_Ventana* GetRaizMision() {
    ISistemaVentanas* s = g_pMision ? g_pMision->GetVentanas() : nullptr;
    return s ? s->GetRaiz() : nullptr;
}

void TamanoPantalla(int32_t* ancho, int32_t* alto) {
    ISistemaVentanas* s = g_pMision ? g_pMision->GetVentanas() : nullptr;
    if (V_Ventana* raiz = s ? s->GetRaiz() : nullptr) {
        *ancho = raiz->GetRect().ancho;
        *alto = raiz->GetRect().alto;
    } else {
        *ancho = g_pConfiguracionJuego ? g_pConfiguracionJuego->GetAnchoPantalla() : 800;
        *alto = g_pConfiguracionJuego ? g_pConfiguracionJuego->GetAltoPantalla() : 600;
    }
}

} // namespace

int32_t CSupraInterfaz::GetItemCara(const CBicho* bicho) {
    return bicho ? FindItemInterfaz(bicho->m_nombreCara) : 0;
}

CBicho* CSupraInterfaz::FindBichoCara(int32_t item) const {
    if (item <= 0) return nullptr;
    for (const auto& c : m_controladores)
        if (CBicho* b = c->GetBicho(); b && GetItemCara(b) == item) return b;
    return nullptr;
}

int32_t CSupraInterfaz::CargaTerminal() {
    m_pTerminal.reset();
    // An install folder without a layout plays without a terminal, as before there was one.
    if (!g_pGestorFicheros || g_pGestorFicheros->GetTamano(CDescripcionInterfaz::FICHERO) < 0) {
        plat::Traza("Terminal: sin %s, la mision se juega sin terminal", CDescripcionInterfaz::FICHERO);
        return 0;
    }
    auto terminal = std::make_unique<CDescripcionInterfaz>();
    terminal->SetRaiz(GetRaizMision());
    if (terminal->Load(this) != 0) return 1;
    plat::Traza("Terminal: cargado %s", CDescripcionInterfaz::FICHERO);
    m_pTerminal = std::move(terminal);
    return 0;
}

void CSupraInterfaz::ConstruyeTerminal(CDescripcionInterfaz* terminal) {
    if (!terminal || !terminal->IsCargada()) return;
    for (const auto& c : m_controladores) {
        terminal->BuildItem(0, 0, GetItemCara(c->GetBicho()));
        for (int32_t item : kItemsMochila)
            terminal->BuildItem(c->GetDueno(), 1, item);
        for (int32_t item : kItemsBarras)
            terminal->BuildItem(c->GetDueno(), 1, item);
        for (const auto& item : c->GetItems())
            terminal->BuildItem(c->GetDueno(), 1, item->GetIdItem());
    }
    if (m_pMultiple) {
        terminal->BuildItem(m_pMultiple->GetDueno(), 2, 67);
        for (const auto& item : m_pMultiple->GetItems())
            terminal->BuildItem(m_pMultiple->GetDueno(), 2, item->GetIdItem());
        terminal->BuildItem(m_pMultiple->GetDueno(), 2, kItemsBarras[0]);
    }
    terminal->BuildItem(0, 0, ITEM_CARASELECCIONADA);
    // The notebook is built only when the mission's notebook picture is there.
    terminal->BuildItem(0, 0, kItemLibreta);
    for (const CElementoSupraInterfaz& e : m_seccion.elementos)
        terminal->BuildItem(0, 0, e.item);
    // The pictures of every inventory object of the mission, before play.
    std::vector<int32_t> graficos;
    if (CMundo* mundo = GetMundo()) {
        const CLista<CBicho*>& bichos = mundo->GetBichos().GetElementos();
        for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig)
            if (const CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
                b && b->m_bTieneTamanoCuadricula)
                graficos.push_back(b->m_tamanoCuadricula[2]);
    }
    if (const int32_t n = CVentanaTerminal::LoadGraficosItems(graficos))
        plat::Traza("Terminal: %d librerias de graficos de objetos", n);
    int32_t ancho = 0, alto = 0;
    TamanoPantalla(&ancho, &alto);
    terminal->FinishLoad(ancho, alto);
    if (m_pActivo) terminal->ShowPanel(m_pActivo->GetDueno(), true);
    // Shown as it stands at once: a restored game's first frame is the saved one's.
    UpdateTerminal();
}

void CSupraInterfaz::UpdateRetrato() {
    if (m_tipoActivo != CONTROLADOR_BICHO) return;
    auto* controlador = dynamic_cast<CControladorMochila*>(m_pActivo);
    CRegistroCara r;
    if (!controlador || !controlador->GetCara(&r)) return;
    // The portrait sequences must hold the face's set for the portrait to play any of it.
    const ISecuencias3D* secuencias = g_pMision ? g_pMision->GetSecuencias() : nullptr;
    const bool aceptado = secuencias && secuencias->GetValor(r.actual, 0) >= 0;
    CAleatorio aleatorio;
    aleatorio.SetEstado(m_palabras.aleatorio);
    CAnimacionRetrato::CPeticion peticion;
    const bool pide = m_retrato.Paso(r, aceptado, &m_palabras.cuentaRetrato, aleatorio,
                                     controlador->GetIndiceBicho(), &peticion);
    m_palabras.aleatorio = aleatorio.GetEstado();
    if (!pide) return;
    const char* nombre = r.bicho ? r.bicho->GetNombre() : "-";
    if (peticion.expresion)
        plat::Traza("Interfaz: el retrato de %s pone %s y vuelve a %s (espera %d)", nombre,
                    TablaExpresiones::GetNombreExpresion(r.expresionCara),
                    TablaExpresiones::GetNombreExpresion(r.expresionCuerpo), int(m_palabras.cuentaRetrato));
    else
        plat::Traza("Interfaz: el retrato de %s reposa en %s (espera %d)", nombre,
                    TablaExpresiones::GetNombreExpresion(r.expresionCuerpo), int(m_palabras.cuentaRetrato));
    if (m_pTerminal)
        m_pTerminal->SendCodigo(0, ITEM_CARASELECCIONADA, CAnimacionRetrato::CODIGO_PETICION, peticion.datos);
}

bool CSupraInterfaz::IsRatonSobreTerminal() const {
    V_Ventana* raiz = m_pTerminal ? m_pTerminal->GetRaiz() : nullptr;
    return raiz && dynamic_cast<const CVentanaTerminal*>(raiz->GetHover()) != nullptr;
}

void CSupraInterfaz::UpdateTerminal() {
    if (!m_pTerminal) return;
    // The widgets hang from the mission's root window, which may come after the interface.
    if (!m_pTerminal->GetRaiz()) m_pTerminal->SetRaiz(GetRaizMision());
    std::vector<CEstadoItemInterfaz>& estados = m_estadosTerminal;
    estados.clear();
    auto anade = [&estados](int32_t item, bool presente) -> CEstadoItemInterfaz& {
        estados.emplace_back();
        estados.back().item = item;
        estados.back().presente = presente ? 1 : 0;
        return estados.back();
    };
    anade(kItemLibreta, m_modo == MODO_MAPA);
    anade(kItemMinimapa, m_modo == MODO_MAPA);
    anade(kItemCamino, false);
    // The network game's own buttons show with the upper-left panels.
    const bool red = g_pMision && g_pMision->IsPartidaRed() && m_palabras.terminal[2] != 0;
    for (int32_t item : {ITEM_INFO_MULTIPLAYER, ITEM_MP_NEXT_SCENARIO, ITEM_MP_PREV_SCENARIO})
        anade(item, red);
    // The mission's own elements; the clock shows its whole time until it starts, then what the
    // mission's countdown has left.
    for (const CElementoSupraInterfaz& e : m_seccion.elementos) {
        if (e.item == ITEM_CONTADOR) {
            CEstadoItemInterfaz& r = anade(e.item, e.temporizado != 0);
            int32_t quedan = 0;
            if (!e.lanzado)
                r.ticks = e.ticks;
            else
                r.ticks = e.encendido && g_pMision && g_pMision->GetCuentaAtras(&quedan) ? std::max(0, quedan) : 0;
            r.minutos = 1;
            continue;
        }
        CEstadoItemInterfaz& r = anade(e.item, e.encendido != 0);
        r.iluminado = m_palabras.exclusiva && e.item == m_palabras.itemExclusiva;
    }
    // A portrait per unit the player commands: its life, and whether it is selected.
    const std::vector<CBicho*> seleccion = GetSeleccion();
    for (const auto& c : m_controladores) {
        CBicho* b = c->GetBicho();
        const int32_t item = GetItemCara(b);
        if (!b || item == 0) continue;
        const bool elegido = std::find(seleccion.begin(), seleccion.end(), b) != seleccion.end();
        // A face shows while its unit's selectable bit is set, fallen or not: the player keeps seeing
        // whom he has lost, whether or not that unit is the one selected.
        CEstadoItemInterfaz& r = anade(item, (b->GetFlags(1) & kBitSeleccionable) != 0 || elegido);
        const int32_t maxima = b->GetVidaMaxima();
        // A unit without a life meter reads as whole.
        r.nivel = maxima > 0 ? int32_t(std::clamp<int64_t>(int64_t(b->GetVida()) * 100 / maxima, 0, 100)) : 100;
        r.iluminado = elegido;
        r.bicho = b;
        // The unit's own record says when it has fallen: its portrait codes read 8.
        if (const ComporUsuario* compor = GetComporUsuario(b)) {
            const InfoManejable& info = const_cast<ComporUsuario*>(compor)->GetInfo();
            r.caido = info.bloque.retrato[0] == 8;
            r.mascara = (info.bloque.flagsEstado & kEstadoMascaraAntigas) != 0;
        }
        r.situacionNormal = !r.caido;
        // Drowning, freezing and wounds show on the face.
        r.aspecto = GetEstadoSalud(b);
    }
    // The selected portrait wears the gas mask as the active unit's own face does.
    CEstadoItemInterfaz& cara = anade(ITEM_CARASELECCIONADA, !seleccion.empty());
    if (const ComporUsuario* compor = m_pActivo ? GetComporUsuario(m_pActivo->GetBicho()) : nullptr)
        cara.mascara = (const_cast<ComporUsuario*>(compor)->GetInfo().bloque.flagsEstado & kEstadoMascaraAntigas) != 0;
    m_pTerminal->UpdatePanel(0, estados.data(), int32_t(estados.size()));
    if (!m_pActivo) return;
    estados.clear();
    m_pActivo->GetEstadoItems(estados);
    m_pTerminal->UpdatePanel(m_pActivo->GetDueno(), estados.data(), int32_t(estados.size()));
}

