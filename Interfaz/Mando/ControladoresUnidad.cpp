// The per-unit controller.
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Interfaz/Mando/CAccionInterfaz.h"
#include "Interfaz/Mando/CAccionInterfazArma.h"
#include "Interfaz/Mando/CAccionInterfazConducir.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Juego/Mundo/CMundo.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// The local player's number; outside a network game always 0.
constexpr int32_t kJugadorLocal = 0;

void Entrega(CBicho* bicho, COrdenBicho orden) {
    orden.Jugador = kJugadorLocal;
    if (CSupraInterfaz* interfaz = CSupraInterfaz::GetActual()) interfaz->EntregaOrden(bicho, orden);
}

CBicho* BuscaPorNombre(const char* nombre) {
    CMundo* mundo = GetMundo();
    return mundo && nombre && nombre[0] ? mundo->FindBicho(nombre) : nullptr;
}

// The panel's object buttons and the object each stands for in the inventory: a button shows while the
// unit carries one.
struct CItemObjeto {
    int32_t item;
    int32_t tipo;
};
constexpr CItemObjeto kItemsObjeto[] = {
    {1, TPB_PISTOLA},    {3, TPB_RIFLECORTO},   {5, TPB_CUCHILLO},    {20, TPB_RIFLE_FRANCO},
    {38, TPB_BOTELLA},   {39, TPB_GRANADA},     {41, TPB_DETECTOR},   {43, TPB_BOTIQUIN},
    {44, TPB_TENAZAS},   {45, TPB_LANZALLAMAS}, {46, TPB_BAZOOKA},    {47, TPB_MINA},
    {48, TPB_MINACONTRACARRO},
};
// The life bar of the panel.
constexpr int32_t kItemBarraVida = 112;
// The leave-the-vehicle button, shown while the unit sits in a seat.
constexpr int32_t kItemSalir = 13;

} // namespace

int32_t CControladorMochila::Load(int32_t dueno, CBicho* bicho) {
    if (!bicho) return 1;
    Init(dueno, bicho->GetNombre());
    m_bicho.Set(bicho);
    SetHerramienta(HERRAMIENTA_MANO);
    return 0;
}

std::vector<CBicho*> CControladorMochila::GetListaBichos() {
    if (CBicho* b = m_bicho.Get()) return {b};
    return {};
}

CAccionInterfaz* CControladorMochila::GetHerramienta() const {
    // At the wheel the world's clicks drive, whatever the chosen tool.
    if (IsBichoConduciendo(m_bicho.Get()))
        if (CAccionInterfaz* conducir = GetHerramientaInterfaz(HERRAMIENTA_CONDUCIR)) return conducir;
    return GetHerramientaInterfaz(m_slot);
}

void CControladorMochila::SetHerramienta(int32_t slot) {
    if (slot == m_slot) return;
    if (CAccionInterfaz* vieja = GetHerramienta()) vieja->OnDesactivar();
    m_slot = slot;
}

void CControladorMochila::OnMouse(const CEntradaInterfaz& entrada) {
    CAccionInterfaz* herramienta = GetHerramienta();
    CBicho* bicho = m_bicho.Get();
    if (!herramienta || !bicho) return;
    herramienta->OnInput(entrada, bicho);
    // A release of button 2 may end the tool the player chose.
    if (entrada.evento.codigo == EV_BOTON2_ARRIBA && m_slot != HERRAMIENTA_MANO &&
        herramienta->IsFinConBoton2(bicho))
        SetHerramienta(HERRAMIENTA_MANO);
}

void CControladorMochila::UpdateCursor(const CEntradaInterfaz& entrada) {
    CAccionInterfaz* herramienta = GetHerramienta();
    CBicho* bicho = m_bicho.Get();
    if (!herramienta || !bicho) return;
    herramienta->OnMouseMove(entrada, bicho);
    m_cursor = herramienta->GetCursor(entrada.pick, bicho);
}

bool CControladorMochila::IsAplicable(CBicho* objetivo) {
    CAccionInterfaz* herramienta = GetHerramienta();
    return herramienta && m_bicho.Get() && herramienta->IsAplicable(objetivo, m_bicho.Get());
}

void CControladorMochila::OnEventoUsuario(const CEventoEntrada& evento) {
    CBicho* bicho = m_bicho.Get();
    if (!bicho) return;
    int32_t slot = m_slot;
    switch (evento.codigo) {
    case 4097: // use: by the unit's situation, the hand on its feet
        slot = bicho->m_modoMovimiento == 5 ? 74 : bicho->m_modoMovimiento == 6 ? 3 : HERRAMIENTA_MANO;
        break;
    case 4099: // examine
        slot = 21;
        break;
    case 4101: // leave the window
        slot = 55;
        break;
    case 4098:
        break;
    default:
        return;
    }
    if (CAccionInterfaz* herramienta = GetHerramientaInterfaz(slot))
        herramienta->OnEventoInterfaz(evento, bicho);
}

void CControladorMochila::OnEventoPad(const CEventoEntrada& evento) {
    CAccionInterfaz* herramienta = GetHerramienta();
    if (herramienta && m_bicho.Get()) herramienta->OnEventoPosicion(evento, m_bicho.Get());
}

void CControladorMochila::PulsaItem(int32_t item) {
    CBicho* bicho = m_bicho.Get();
    if (!bicho) return;
    const CItemEncontrado r = FindItemSimplePorItem(item);
    const int32_t slot = r.arma ? r.arma->slot : r.herramienta ? r.herramienta->slot : -1;
    if (r.verbo) {
        plat::Traza("Interfaz: %s pulsa %s: orden %d", bicho->GetNombre(), GetNombreItemInterfaz(item),
                    int(r.verbo->verbo));
        COrdenBicho orden;
        orden.Verbo = r.verbo->verbo;
        RecibeOrden(orden, false);
        return;
    }
    if (slot < 0) {
        plat::Traza("Interfaz: %s pulsa %s, que no tiene herramienta", bicho->GetNombre(), GetNombreItemInterfaz(item));
        return;
    }
    // A second press on the active item puts it away: the hand comes back.
    if (m_itemActivo == item) {
        plat::Traza("Interfaz: %s suelta %s", bicho->GetNombre(), GetNombreItemInterfaz(item));
        m_itemActivo = 0;
        SetHerramienta(HERRAMIENTA_MANO);
        return;
    }
    if (!GetHerramientaInterfaz(slot)) {
        plat::Traza("Interfaz: %s pulsa %s: la herramienta %d no existe todavia", bicho->GetNombre(),
                    GetNombreItemInterfaz(item), int(slot));
        return;
    }
    plat::Traza("Interfaz: %s pulsa %s: herramienta %d", bicho->GetNombre(), GetNombreItemInterfaz(item), int(slot));
    m_itemActivo = item;
    SetHerramienta(slot);
    // A weapon's tool is drawn as it is taken.
    if (auto* arma = dynamic_cast<CAccionInterfazArma*>(GetHerramientaInterfaz(slot))) {
        COrdenBicho orden;
        orden.Verbo = arma->GetVerboDesenfunda();
        Entrega(bicho, orden);
    }
}

std::vector<int32_t> CControladorMochila::GetItemsPanel() {
    std::vector<int32_t> items;
    for (const CItemObjeto& o : kItemsObjeto)
        items.push_back(o.item);
    items.push_back(kItemBarraVida);
    items.push_back(kItemSalir);
    return items;
}

void CControladorMochila::GetEstadoItems(std::vector<CEstadoItemInterfaz>& estados) {
    CBicho* bicho = m_bicho.Get();
    CEstadoManejable e;
    // An out-of-action unit shows no button.
    const bool enPie = bicho && bicho->EstaVivo() &&
                       !(GetFuenteManejables()->GetEstado(bicho, &e) && (e.estado & 1));
    const CContenedorItems* inventario = bicho ? bicho->GetInventario() : nullptr;
    for (const CItemObjeto& o : kItemsObjeto) {
        estados.emplace_back();
        CEstadoItemInterfaz& r = estados.back();
        r.item = o.item;
        r.presente = enPie && inventario && inventario->HasItem(o.tipo);
        r.iluminado = m_itemActivo == o.item;
        // An item that goes while it is the active one gives the hand back.
        if (!r.presente && m_itemActivo == o.item) {
            m_itemActivo = 0;
            SetHerramienta(HERRAMIENTA_MANO);
            r.iluminado = 0;
        }
    }
    estados.emplace_back();
    CEstadoItemInterfaz& vida = estados.back();
    vida.item = kItemBarraVida;
    vida.presente = bicho != nullptr;
    const int32_t maxima = bicho ? bicho->GetVidaMaxima() : 0;
    vida.nivel = maxima > 0 ? bicho->GetVida() * 100 / maxima : 100;
    estados.emplace_back();
    CEstadoItemInterfaz& salir = estados.back();
    salir.item = kItemSalir;
    const COcupacionAsiento* asiento = bicho ? bicho->GetOcupacionAsiento() : nullptr;
    salir.presente = enPie && asiento && asiento->IsDentro();
}

void CControladorMochila::RecibeOrden(const COrdenBicho& orden, bool bFinItem) {
    if (bFinItem) SetHerramienta(HERRAMIENTA_MANO);
    if (CBicho* bicho = m_bicho.Get()) Entrega(bicho, orden);
}

void CControladorMochila::RecibeOrdenBicho(const COrdenBicho& orden, CBicho* bicho) {
    if (bicho) Entrega(bicho, orden);
}

int32_t CControladorMochila::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (CControladorInterfaz::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bInicializado) return 0;
    int32_t slot = m_slot;
    if (SerializeI32(bEscribe, &slot, flujo) != 0) return 1;
    if (bEscribe) return 0;
    // A slot outside the registry would leave the controller with no tool at all.
    if (slot < 0 || slot >= NUM_HERRAMIENTAS_INTERFAZ) return 1;
    m_slot = slot;
    m_bicho.Set(BuscaPorNombre(m_nombre));
    return 0;
}
