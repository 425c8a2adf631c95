// The per-unit (backpack) controller: its items, its tool, its orders and its saved record.
#include "Interfaz/Mando/ControladoresUnidad.h"

#include "Interfaz/Mando/AyudasInterfaz.h"
#include "Interfaz/Mando/CAccionInterfaz.h"
#include "Interfaz/Mando/CAccionInterfazArmaEstatica.h"
#include "Interfaz/Mando/CAccionInterfazConducir.h"
#include "Interfaz/Mando/CAccionInterfazDisparoVehiculo.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/GrabacionItems.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Manejables/LecturaUnidad.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>

namespace {

// The tool a unit's posture gives him whatever he walks with: on a ladder, a pole or a hook's rope the
// climb's, hanging from a cable the cable's, pressed to a wall (or at its corner) the wall's, carrying
// a body its own; 0 for a posture without one.
// On a facade (or turning its corner) the wall-climb's options choose: one who stays where he takes
// hold has the facade's tool, one who climbs by himself the climb's, and neither keeps the plain one.
constexpr uint32_t ESTADO2_CRAMPEA = 0x800, ESTADO2_ESCALA = 0x1000;
int32_t SlotPostura(int32_t postura, const InfoManejable* info) {
    switch (postura) {
    case 2: case 20: case 41: return HERRAMIENTA_ESCALAR;
    case 3: return HERRAMIENTA_CABLE;
    case 13: case 28: return HERRAMIENTA_PEGADO_PARED;
    case 27: return HERRAMIENTA_LLEVAR_CUERPO;
    case 36: case 37: {
        const uint32_t e = info ? info->flagsEstado2 : 0;
        return (e & ESTADO2_CRAMPEA) ? HERRAMIENTA_FACHADA : (e & ESTADO2_ESCALA) ? HERRAMIENTA_TREPAR : 0;
    }
    default: return 0;
    }
}

bool IsSlotPostura(int32_t slot) {
    return slot == HERRAMIENTA_ESCALAR || slot == HERRAMIENTA_CABLE || slot == HERRAMIENTA_PEGADO_PARED ||
           slot == HERRAMIENTA_LLEVAR_CUERPO || slot == HERRAMIENTA_TREPAR || slot == HERRAMIENTA_FACHADA;
}

// The tools a unit's situation hands it, which the trace names as they come.
bool IsSlotSituacion(int32_t slot) {
    return IsSlotPostura(slot) || slot == HERRAMIENTA_NADAR || slot == HERRAMIENTA_BUCEAR;
}

// The local player's number; outside a network game always 0.
constexpr int32_t kJugadorLocal = 0;
// The record's bit of a unit that aims through a transfer, as its aiming action publishes it.
constexpr uint32_t UNIDAD_APUNTA_TRANSFER = 0x1000;
// Leaning out at an automatic transfer: the situation's bit (out of a window or passage, the looking
// action names what the unit leans out of).
constexpr uint32_t SITUACION_ASOMADO_AUTOTRANSFER = 1u << 17;
// Items that step the weapons or switch the aggressive mode leave the active item as it is.
constexpr int32_t kItemsSinSoltar[] = {143, 144, 159, 160};
// A saved record never holds more items than the item table has.
constexpr int32_t kMaxItems = NUM_ITEMS_INTERFAZ;

void Entrega(CBicho* bicho, COrdenBicho orden) {
    orden.Jugador = kJugadorLocal;
    if (CSupraInterfaz* interfaz = CSupraInterfaz::GetActual()) interfaz->EntregaOrden(bicho, orden);
}

int32_t SerializeBytes(int32_t bEscribe, uint8_t* bytes, int32_t n, CFlujoGrabacion* flujo) {
    const int32_t k = bEscribe ? flujo->Write(bytes, n) : flujo->Read(bytes, n);
    return k == n ? 0 : 1;
}

} // namespace

const CControladorMochila::CFilaArma CControladorMochila::kTablaArmas[NUM_FILAS_ARMA] = {
    {1, 5, 1, 1},     {1, 5, 161, 1},   {45, 43, 45, 0},  {46, 44, 46, 1},  {46, 44, 165, 1},
    {14, 16, 20, 1},  {14, 16, 21, 1},  {79, 7, 3, 1},    {79, 7, 162, 1},  {54, 52, 56, 0},
    {71, 61, 62, 1},  {77, 6, 2, 1},    {77, 6, 163, 1},  {106, 8, 4, 1},   {106, 8, 164, 1},
    {59, 54, 58, 0},  {38, 24, 39, 0},  {2, 9, 5, 0},     {3, 76, 6, 0},    {99, 80, 137, 0},
    {58, 53, 57, 0},  {114, 86, 166, 0},
};

const std::vector<std::string>& CControladorMochila::GetItemsBasicosDefecto() {
    static const std::vector<std::string> basicos = {
        "IT_AGACHARSE_S", "IT_LEVANTARSE_NORMAL_S", "IT_AGACHARSE_LEVANTARSE_S", "IT_EXAMINAR_S",
        "IT_SALIR_S",     "IT_ARMA_SIGUIENTE_S",    "IT_ARMA_ANTERIOR_S",
    };
    return basicos;
}

const std::vector<std::string>& CControladorMochila::GetItemsDefecto() {
    static const std::vector<std::string> items = {
        "IT_PISTOLA_S",      "IT_RIFLECORTO_S", "IT_METRALLETA_S",      "IT_SUBFUSIL_S",     "IT_RIFLE_S",
        "IT_BAZOOKA_S",      "IT_CUCHILLO_S",   "IT_GRANADA_S",         "IT_MOLOTOV_S",      "IT_BOMBA_GAS_S",
        "IT_BOTIQUIN_S",     "IT_TENAZAS_S",    "IT_DETECTOR_S",        "IT_LANZALLAMAS_S",  "IT_MINA_S",
        "IT_MINACONTRACARRO_S", "IT_BOMBA_TIEMPO_S", "IT_BOMBA_ACT_S", "IT_ACTIVADOR_1_S", "IT_BOTELLA_S",
        "IT_SUMERGIR_S",     "IT_EMERGER_S",
    };
    return items;
}

void CControladorMochila::Limpia() {
    m_items.clear();
    m_pActivo = nullptr;
    m_filaArma = m_filaArmaDefecto = m_indiceBicho = m_cursorArma = -1;
    m_cursor = 1;
    m_slot = 0;
    m_miraH = m_miraV = 0;
    m_cuentaDramatica = 0;
    m_idDramatica = -1;
    m_bDramatica = 0;
    std::fill(std::begin(m_rellenoDramatica), std::end(m_rellenoDramatica), uint8_t(0));
    m_anguloCamara[0] = m_anguloCamara[1] = 0;
    m_bCamaraGuardada = 0;
    m_bSeguir = 1;
    m_bZoom = 0;
    m_idVistaZoom = -1;
    m_escenario = -1;
    m_bCambioPendiente = 0;
    std::fill(std::begin(m_rellenoCambio), std::end(m_rellenoCambio), uint8_t(0));
    m_cuentaCambio = m_escenarioCambio = m_tickMira = 0;
    m_armaPendiente = 0;
    m_bSaltaUna = 0;
    m_itemDisparo = 0;
    m_bDramaticaCerrada = 0;
}

void CControladorMochila::Free() {
    m_mando.Free();
    m_items.clear();
    m_pActivo = nullptr;
    CControladorInterfaz::Free();
}

int32_t CControladorMochila::Load(int32_t dueno, CBicho* bicho, const std::vector<std::string>& basicos,
                                  const std::vector<std::string>& items) {
    Limpia();
    if (!bicho) return 1;
    Init(dueno, bicho->GetNombre());
    m_bicho.Set(bicho);
    m_mando.Init(dueno, bicho);
    ChooseHerramienta();
    for (const std::vector<std::string>* lista : {&basicos, &items})
        for (const std::string& nombre : *lista) {
            std::unique_ptr<CItemInterfaz> item(CreateItemUnidad(nombre.c_str()));
            if (!item) {
                plat::Traza("Interfaz: %s: item desconocido \"%s\"", bicho->GetNombre(), nombre.c_str());
                Free();
                return 1;
            }
            m_items.push_back(std::move(item));
        }
    for (int32_t i = 0; i < NUM_FILAS_ARMA; ++i)
        if (kTablaArmas[i].codigo == 1) {
            m_filaArma = m_filaArmaDefecto = i;
            break;
        }
    m_escenario = bicho->GetEscenario();
    return 0;
}

std::vector<CBicho*> CControladorMochila::GetListaBichos() {
    if (CBicho* b = m_bicho.Get()) return {b};
    return {};
}

void CControladorMochila::UpdateIndiceBicho() {
    CMundo* mundo = GetMundo();
    m_indiceBicho = mundo && m_bicho.Get() ? mundo->FindManejable(m_bicho.Get()) : -1;
}

CItemInterfaz* CControladorMochila::FindItemPorId(int32_t idItem) const {
    for (const auto& i : m_items)
        if (i->GetIdItem() == idItem) return i.get();
    return nullptr;
}

CAccionInterfaz* CControladorMochila::GetHerramienta() const {
    // The weapon modifier in an armed vehicle: the clicks fire its weapon, whatever the seat.
    if (m_slot == HERRAMIENTA_DISPARO_VEHICULO)
        if (CAccionInterfaz* disparo = GetHerramientaInterfaz(m_slot)) return disparo;
    // At a static gun the clicks fire it (its seat is a driving seat, which does not drive).
    if (IsBichoEnArmaEstatica(m_bicho.Get()))
        if (CAccionInterfaz* arma = GetHerramientaInterfaz(HERRAMIENTA_ARMA_ESTATICA)) return arma;
    // At the wheel the world's clicks drive, whatever the chosen tool.
    if (IsBichoConduciendo(m_bicho.Get()))
        if (CAccionInterfaz* conducir = GetHerramientaInterfaz(HERRAMIENTA_CONDUCIR)) return conducir;
    return GetHerramientaInterfaz(m_slot);
}

CAccionInterfaz* CControladorMochila::GetHerramientaSobre(CBicho* objetivo) const {
    CAccionInterfaz* herramienta = GetHerramienta();
    if (m_slot != HERRAMIENTA_GOLPEAR || herramienta != GetHerramientaInterfaz(m_slot)) return herramienta;
    CAccionInterfaz* mordaza = GetHerramientaInterfaz(HERRAMIENTA_AMORDAZAR);
    return mordaza && mordaza->IsAplicable(objetivo, m_bicho.Get()) ? mordaza : herramienta;
}

void CControladorMochila::SetHerramienta(int32_t slot) {
    if (slot == m_slot) return;
    if (CAccionInterfaz* vieja = GetHerramienta()) vieja->OnDesactivar();
    m_slot = slot;
}

int32_t CControladorMochila::SlotArma(const CBicho* bicho) {
    // The weapon the panel shows, else the pistol, when the unit may fire it now.
    if (IsBichoAgresivo(bicho)) return 37;
    for (int32_t fila : {m_cursorArma, m_filaArmaDefecto})
        if (fila >= 0 && IsArmaDisponible(kTablaArmas[fila].item)) {
            m_itemDisparo = kTablaArmas[fila].item;
            return kTablaArmas[fila].herramienta;
        }
    return HERRAMIENTA_IR;
}

void CControladorMochila::ChooseHerramienta() {
    const CBicho* bicho = m_bicho.Get();
    const int32_t porDefecto = GetModificador(2) ? HERRAMIENTA_IR : HERRAMIENTA_MANO;
    int32_t slot = porDefecto;
    const InfoManejable* info = bicho ? lectura::Info(bicho) : nullptr;
    if (bicho && bicho->m_pVentana && info && (info->flagsUnidad & UNIDAD_APUNTA_TRANSFER)) {
        // Aiming through the window it stands at, the clicks are the window's shots.
        slot = HERRAMIENTA_DISPARO_VENTANA;
    } else if (info && (info->objetoMirado || (info->flagsEstado2 & SITUACION_ASOMADO_AUTOTRANSFER))) {
        // Leaning out, the clicks are the ways out of the window; the go modifier takes back what hangs
        // there, the add modifier gives the weapon's.
        slot = bicho && bicho->m_pVentana && GetModificador(2) ? HERRAMIENTA_RECOGER
               : GetModificador(0)                              ? SlotArma(bicho)
                                                                : HERRAMIENTA_SALIR_VENTANA;
    } else if (bicho && bicho->m_pVentana && GetModificador(2)) {
        // At a window the go modifier takes back the ladder or hook hung there.
        slot = HERRAMIENTA_RECOGER;
    } else if (bicho && GetModificador(0) && IsVehiculoDisparable(bicho)) {
        slot = HERRAMIENTA_DISPARO_VEHICULO;
    } else if (const ComporUsuario* compor = GetComporUsuario(bicho);
               compor && compor->GetDistraido() &&
               !(bicho->GetOcupacionAsiento() && bicho->GetOcupacionAsiento()->IsDentro())) {
        // Holding a soldier by his link the clicks stay the badge's: elsewhere he walks off distracting,
        // and button 2 lets the soldier go.
        slot = HERRAMIENTA_INSIGNIA;
    } else if (bicho && !(bicho->GetOcupacionAsiento() && bicho->GetOcupacionAsiento()->IsDentro())) {
        // A unit that may ride keeps his seat record out of the seat too: only a seated one has no
        // tool of his situation.
        switch (bicho->m_modoMovimiento) {
        case 2: case 14: case 15: case 41: slot = HERRAMIENTA_ESCALAR; break;
        case 3: slot = HERRAMIENTA_CABLE; break;
        case 5: slot = GetModificador(2) ? HERRAMIENTA_NADAR_A_PUNTO : HERRAMIENTA_NADAR; break;
        case 6: slot = GetModificador(2) ? HERRAMIENTA_SUMERGIDO : HERRAMIENTA_BUCEAR; break;
        case 20: slot = HERRAMIENTA_ESCALAR; break;
        // Carrying the heavy machine gun, the add modifier turns clicks into its burst.
        case 46:
            if (GetModificador(0)) slot = HERRAMIENTA_METRALLETA_POSICION;
            break;
        default:
            slot = SlotPostura(bicho->GetPostura(), info);
            if (!slot) slot = GetModificador(0) ? SlotArma(bicho) : porDefecto;
            break;
        }
    }
    // A situation whose tool is not in the registry keeps the unit commandable with the default one.
    if (!GetHerramientaInterfaz(slot)) slot = porDefecto;
    if (bicho && slot != m_slot && IsSlotSituacion(slot))
        plat::Traza("Interfaz: %s toma la herramienta %d", bicho->GetNombre(), int(slot));
    SetHerramienta(slot);
}

void CControladorMochila::SueltaActivo() {
    if (m_pActivo) {
        if (m_pActivo->IsActivo()) m_pActivo->Desactivar(m_bicho.Get());
        m_pActivo = nullptr;
    }
    m_itemActivo = 0;
    ChooseHerramienta();
}

void CControladorMochila::Update() {
    if (!m_bInicializado) return;
    if (m_bActivo) {
        UpdateMando();
        UpdateMira();
        UpdateTeclado();
    }
    UpdateDramatica();
    // An item that let go by itself (its verb done) gives the tool back.
    if (m_pActivo && !m_pActivo->IsActivo()) SueltaActivo();
    else if (!m_pActivo) ChooseHerramienta();
    if (m_bActivo) {
        UpdateCambioPendiente();
        SigueEscenario();
    }
}

void CControladorMochila::ActivaItem(int32_t idItem, bool tecla) {
    CBicho* bicho = m_bicho.Get();
    if (!bicho) return;
    // The decoy's and the bombs' cut-ins, whether or not the panel holds the item; taken before the
    // item acts, while the bomb it sets off is still live.
    if (idItem == ITEM_SENUELO_ON || idItem == ITEM_SENUELO_OFF)
        MuestraSenuelo(tecla);
    else if (idItem >= ITEM_ACTIVADOR_1 && idItem < ITEM_ACTIVADOR_1 + 6)
        MuestraBombaActivador(idItem - ITEM_ACTIVADOR_1 + 1, tecla);
    CItemInterfaz* item = FindItemPorId(idItem);
    if (!item) {
        plat::Traza("Interfaz: %s pulsa %s, que no esta en su mochila", bicho->GetNombre(),
                    GetNombreItemInterfaz(idItem));
        return;
    }
    // A second press on the active item puts it away.
    if (item == m_pActivo) {
        plat::Traza("Interfaz: %s suelta %s", bicho->GetNombre(), GetNombreItemInterfaz(idItem));
        SueltaActivo();
        return;
    }
    const bool conserva = std::find(std::begin(kItemsSinSoltar), std::end(kItemsSinSoltar), idItem) !=
                          std::end(kItemsSinSoltar);
    if (m_pActivo && !conserva) SueltaActivo();
    item->Activar(bicho);
    for (int32_t i = 0; i < NUM_FILAS_ARMA; ++i)
        if (kTablaArmas[i].item == idItem) {
            m_cursorArma = i;
            break;
        }
    if (!item->IsActivo()) {
        const auto* verbo = dynamic_cast<const CItemVerbo*>(item);
        plat::Traza("Interfaz: %s pulsa %s: orden %d", bicho->GetNombre(), GetNombreItemInterfaz(idItem),
                    verbo ? int(verbo->GetVerbo()) : 0);
        return;
    }
    const int32_t slot = item->GetIndiceAccion();
    if (!GetHerramientaInterfaz(slot))
        plat::Traza("Interfaz: %s pulsa %s: la herramienta %d no existe todavia", bicho->GetNombre(),
                    GetNombreItemInterfaz(idItem), int(slot));
    else
        plat::Traza("Interfaz: %s pulsa %s: herramienta %d", bicho->GetNombre(), GetNombreItemInterfaz(idItem),
                    int(slot));
    m_pActivo = item;
    m_itemActivo = 1;
    SetHerramienta(slot);
}

bool CControladorMochila::PasaArma(int32_t paso) {
    const int32_t inicio = m_cursorArma;
    for (int32_t k = 1; k <= NUM_FILAS_ARMA; ++k) {
        const int32_t fila = ((inicio < 0 ? (paso > 0 ? -1 : 0) : inicio) + paso * k + NUM_FILAS_ARMA * 2) %
                             NUM_FILAS_ARMA;
        if (fila == inicio) break;
        if (!IsArmaDisponible(kTablaArmas[fila].item)) continue;
        m_cursorArma = fila;
        const int32_t item = kTablaArmas[fila].item;
        if (FindItemPorId(item) && m_pActivo != FindItemPorId(item)) ActivaItem(item);
        return true;
    }
    return false;
}

void CControladorMochila::OnMouse(const CEntradaInterfaz& entrada) {
    CAccionInterfaz* herramienta = GetHerramientaSobre(entrada.pick ? entrada.pick->GetBicho() : nullptr);
    CBicho* bicho = m_bicho.Get();
    if (!herramienta || !bicho) return;
    const bool soltar2 = entrada.evento.codigo == EV_BOTON2_ARRIBA;
    // A unit that is hidden or being carried ignores the release of button 2.
    if (soltar2 && (bicho->m_modoMovimiento == 8 || bicho->m_modoMovimiento == 9 || bicho->m_modoMovimiento == 10))
        return;
    const bool fin = soltar2 && herramienta->IsFinConBoton2(bicho);
    herramienta->OnInput(entrada, bicho);
    if (!fin) return;
    if (m_pActivo) SueltaActivo();
    else if (m_slot != HERRAMIENTA_MANO) ChooseHerramienta();
}

void CControladorMochila::UpdateCursor(const CEntradaInterfaz& entrada) {
    CAccionInterfaz* herramienta = GetHerramientaSobre(entrada.pick ? entrada.pick->GetBicho() : nullptr);
    CBicho* bicho = m_bicho.Get();
    if (!herramienta || !bicho) return;
    herramienta->OnMouseMove(entrada, bicho);
    m_cursor = herramienta->GetCursor(entrada.pick, bicho);
}

int32_t CControladorMochila::GetCursor() {
    const CBicho* bicho = m_bicho.Get();
    return bicho && !bicho->EstaVivo() ? 1 : m_cursor;
}

bool CControladorMochila::IsAplicable(CBicho* objetivo) {
    CAccionInterfaz* herramienta = GetHerramientaSobre(objetivo);
    return herramienta && m_bicho.Get() && herramienta->IsAplicable(objetivo, m_bicho.Get());
}

void CControladorMochila::OnEventoUsuario(const CEventoEntrada& evento) {
    CBicho* bicho = m_bicho.Get();
    if (!bicho) return;
    int32_t slot = m_slot;
    switch (evento.codigo) {
    case 4097: // use: by the unit's situation, the hand on its feet, the take-back tool at a window
        slot = bicho->m_pVentana                ? HERRAMIENTA_RECOGER
               : bicho->m_modoMovimiento == 5 ? 74
               : bicho->m_modoMovimiento == 6 ? 3
                                              : HERRAMIENTA_MANO;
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

void CControladorMochila::SetModificador1(bool estado, bool refresca, const CSeleccionMundo* pick) {
    if (GetModificador(0) == estado) return;
    CControladorInterfaz::SetModificador1(estado, refresca, pick);
    if (!m_pActivo && refresca) ChooseHerramienta();
}

void CControladorMochila::SetModificador3(bool estado, bool refresca, const CSeleccionMundo* pick) {
    if (GetModificador(2) == estado) return;
    CControladorInterfaz::SetModificador3(estado, refresca, pick);
    if (!m_pActivo || (estado && refresca)) ChooseHerramienta();
    else SetHerramienta(m_pActivo->GetIndiceAccion());
}

void CControladorMochila::RecibeOrden(const COrdenBicho& orden, bool bFinItem) {
    if (bFinItem && m_pActivo) SueltaActivo();
    if (CBicho* bicho = m_bicho.Get()) Entrega(bicho, orden);
}

void CControladorMochila::RecibeOrdenBicho(const COrdenBicho& orden, CBicho* bicho) {
    if (bicho) Entrega(bicho, orden);
}

int32_t CControladorMochila::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CControladorInterfaz::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bInicializado) return 0;
    auto falla = [this, bEscribe]() {
        if (!bEscribe) Free();
        return 1;
    };
    CBicho* bicho = m_bicho.Get();
    if (SerializeRefBicho(bEscribe, &bicho, flujo) != 0) return falla();
    if (!bEscribe) m_bicho.Set(bicho);
    // The tool is written as a presence word and found again by its slot.
    uint32_t hayHerramienta = GetHerramientaInterfaz(m_slot) ? 1 : 0;
    int32_t r = SerializeI32(bEscribe, &m_filaArma, flujo);
    r |= SerializeI32(bEscribe, &m_filaArmaDefecto, flujo);
    r |= SerializeI32(bEscribe, &m_indiceBicho, flujo);
    r |= SerializeI32(bEscribe, &m_cursor, flujo);
    r |= SerializeU32(bEscribe, &hayHerramienta, flujo);
    r |= SerializeI32(bEscribe, &m_slot, flujo);
    r |= SerializeI32(bEscribe, &m_miraH, flujo);
    r |= SerializeI32(bEscribe, &m_miraV, flujo);
    r |= SerializeI32(bEscribe, &m_cuentaDramatica, flujo);
    r |= SerializeI32(bEscribe, &m_idDramatica, flujo);
    r |= SerializeU8(bEscribe, &m_bDramatica, flujo);
    r |= SerializeBytes(bEscribe, m_rellenoDramatica, 3, flujo);
    // The pad control's presence word and record; a record without one starts the pad afresh.
    uint32_t hayMando = m_mando.IsInicializado() ? 1 : 0;
    r |= SerializeU32(bEscribe, &hayMando, flujo);
    if (r) return falla();
    if (!bEscribe && hayMando > 1) return falla();
    if (hayMando ? m_mando.Serialize(bEscribe, flujo) != 0 : !bEscribe && m_mando.Init(m_dueno, bicho) != 0)
        return falla();
    if (!bEscribe && (m_slot < 0 || m_slot >= NUM_HERRAMIENTAS_INTERFAZ || m_filaArma < -1 ||
                      m_filaArma >= NUM_FILAS_ARMA || m_filaArmaDefecto < -1 || m_filaArmaDefecto >= NUM_FILAS_ARMA))
        return falla();
    // What the presence words said must be what is written back: a pad record that was there set the
    // pad up, and the tool is there exactly when its slot holds one.
    if (!bEscribe &&
        ((hayMando && !m_mando.IsInicializado()) || hayHerramienta != (GetHerramientaInterfaz(m_slot) ? 1u : 0u)))
        return falla();

    auto crea = [flujo](int32_t clave) {
        std::unique_ptr<CItemInterfaz> item(CreateItemUnidadPorTipo(clave));
        if (item && item->Serialize(0, flujo) != 0) item.reset();
        return item;
    };
    if (SerializeListaItems(bEscribe, flujo, m_items, m_pActivo, kMaxItems, crea) != 0) return falla();

    r = SerializeI32(bEscribe, &m_anguloCamara[0], flujo);
    r |= SerializeI32(bEscribe, &m_anguloCamara[1], flujo);
    r |= SerializeU8(bEscribe, &m_bCamaraGuardada, flujo);
    r |= SerializeU8(bEscribe, &m_bSeguir, flujo);
    r |= SerializeU8(bEscribe, &m_bZoom, flujo);
    r |= SerializeI32(bEscribe, &m_idVistaZoom, flujo);
    r |= SerializeI32(bEscribe, &m_escenario, flujo);
    r |= SerializeU8(bEscribe, &m_bCambioPendiente, flujo);
    r |= SerializeBytes(bEscribe, m_rellenoCambio, 3, flujo);
    r |= SerializeI32(bEscribe, &m_cuentaCambio, flujo);
    r |= SerializeI32(bEscribe, &m_escenarioCambio, flujo);
    r |= SerializeI32(bEscribe, &m_tickMira, flujo);
    r |= SerializeI32(bEscribe, &m_cursorArma, flujo);
    r |= SerializeI32(bEscribe, &m_armaPendiente, flujo);
    r |= SerializeU8(bEscribe, &m_bSaltaUna, flujo);
    r |= SerializeI32(bEscribe, &m_itemDisparo, flujo);
    r |= SerializeU8(bEscribe, &m_bDramaticaCerrada, flujo);
    if (r || (!bEscribe && (m_cursorArma < -1 || m_cursorArma >= NUM_FILAS_ARMA))) return falla();
    return 0;
}
