// The multiple-selection controller.
#include "Interfaz/Mando/CControladorMultiple.h"

#include "Interfaz/Mando/AyudasInterfaz.h"
#include "Interfaz/Mando/AccionesGrupo.h"
#include "Interfaz/Mando/CAccionInterfaz.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/GrabacionItems.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cstdio>

namespace {

// The local player's number; outside a network game always 0.
constexpr int32_t kJugadorLocal = 0;

// With no current interface the order is dropped without a trace.
void Entrega(CBicho* bicho, const COrdenBicho& orden) {
    if (CSupraInterfaz* interfaz = CSupraInterfaz::GetActual()) interfaz->EntregaOrden(bicho, orden);
}

// Null for a null unit, for a unit without a seat record and for a seat without a vehicle, so
// callers may test the result alone.
CBicho* VehiculoDe(const CBicho* bicho) {
    const COcupacionAsiento* asiento = bicho ? bicho->GetOcupacionAsiento() : nullptr;
    return asiento ? asiento->GetVehiculo() : nullptr;
}

// An empty name counts as no unit and is not looked up in the world.
CBicho* BuscaPorNombre(const char* nombre) {
    CMundo* mundo = GetMundo();
    return mundo && nombre && nombre[0] ? mundo->FindBicho(nombre) : nullptr;
}

// A unit by its 32-byte name; reading a name the world no longer knows gives none.
int32_t SerializeNombreBicho(int32_t bEscribe, CRefBicho* ref, CFlujoGrabacion* flujo) {
    // The zeroed buffer makes an empty reference save as a blank name, which reads back as no
    // unit. The full width is written whatever the length of the name, so the record keeps a fixed
    // size.
    char nombre[CReceptorMensajes::TAM_NOMBRE] = {};
    if (bEscribe) {
        if (CBicho* b = ref->Get()) std::snprintf(nombre, sizeof(nombre), "%s", b->GetNombre());
        return flujo->Write(nombre, sizeof(nombre)) == int32_t(sizeof(nombre)) ? 0 : 1;
    }
    if (flujo->Read(nombre, sizeof(nombre)) != int32_t(sizeof(nombre))) return 1;
    // The stored bytes may fill the whole buffer, so the end is forced before the name is used as
    // a string.
    nombre[sizeof(nombre) - 1] = 0;
    ref->Set(BuscaPorNombre(nombre));
    return 0;
}

// Group item keys the panel rules name.
enum EClaveMultiple : int32_t {
    CLAVE_PISTOLA = 1,
    CLAVE_AGACHARSE = 2,
    CLAVE_LEVANTARSE = 3,
    CLAVE_AGACHARSE_LEVANTARSE = 4,
    CLAVE_SALIR = 5,
    CLAVE_AGRESIVO_PONER = 13,
    CLAVE_AGRESIVO_QUITAR = 14,
    CLAVE_SUMERGIR = 15,
    CLAVE_EMERGER = 16,
};
// Id of the extra entry that GetEstadoItems appends after the buttons; it belongs to no item in
// m_items.
constexpr int32_t kItemTriBarras = 111;
constexpr int32_t kMaxItems = NUM_ITEMS_INTERFAZ;
// Highest number of per-unit records accepted on reading, so that a wrong count ends the load
// instead of driving a long loop.
constexpr int32_t kMaxRegistros = 1000;

// Movement modes 7 and 39 count as being in a vehicle even when the seat record does not say the
// unit is inside. The unit must not be null.
bool EnVehiculo(const CBicho* b) {
    const COcupacionAsiento* asiento = b->GetOcupacionAsiento();
    return (asiento && asiento->IsDentro()) || b->m_modoMovimiento == 7 || b->m_modoMovimiento == 39;
}

} // namespace

// Starts from a blank state, so it can be called again on a controller already in use: the old
// items, selection and remembered units go first. Unknown item names are traced and skipped, and
// the result is always 0.
int32_t CControladorMultiple::Load(const CNodoEtiqueta* nodo) {
    Free();
    Vacia();
    m_bSeguir = m_bCambioPendiente = 0;
    m_escenarioPendiente = m_cuentaPendiente = 0;
    m_conductor.Set(nullptr);
    m_transferencia.Set(nullptr);
    m_escenarioTransferencia = -1;
    m_actual.Set(nullptr);
    m_escenarioActual = -1;
    m_indiceHerramienta = 0;
    m_cursor = 1;
    Init(1, "MULTIPLE");
    const CNodoEtiqueta* multiple = nodo ? nodo->GetHijo("MULTIPLE") : nullptr;
    int32_t leidas = 0;
    for (const char* lista : {"ITEMS_BASICOS", "ITEMS"}) {
        const CNodoEtiqueta* nombres = multiple ? multiple->GetHijo(lista) : nullptr;
        if (!nombres) continue;
        // Counts the lists found, not their items, so a list that is present but empty still
        // counts.
        leidas++;
        for (int i = 0; i < nombres->GetNumItems(); ++i) {
            const CNodoEtiqueta* n = nombres->GetItem(i);
            const char* nombre = n ? n->ToCadenaPtr() : nullptr;
            std::unique_ptr<CItemInterfazMultiple> item(CreateItemMultiple(this, nombre));
            if (!item) {
                plat::Traza("Interfaz: multiple: item desconocido \"%s\"", nombre ? nombre : "");
                continue;
            }
            m_items.push_back(std::move(item));
        }
    }
    // Only with both lists present does the tool slot start at 1; otherwise it stays at 0 until
    // ChooseHerramienta or a button sets it.
    if (leidas == 2) m_indiceHerramienta = 1;
    return 0;
}

// m_pActivo points into m_items without owning anything, so it has to be cleared whenever the
// items are destroyed. The selected units are kept; callers that want them gone also call Vacia.
void CControladorMultiple::Free() {
    m_items.clear();
    m_pActivo = nullptr;
    CControladorInterfaz::Free();
}

// Serves both a button released by the player and one that ended by itself, hence the IsActivo
// test before Desactivar. The active state is cleared before a new tool is chosen. With an empty
// selection the tool slot stays as it was.
void CControladorMultiple::SueltaActivo() {
    if (m_pActivo && m_pActivo->IsActivo()) m_pActivo->Desactivar(GetBicho());
    m_pActivo = nullptr;
    m_itemActivo = 0;
    if (GetNum() > 0) ChooseHerramienta();
}

void CControladorMultiple::ActivaItem(int32_t idItem) {
    CItemInterfazMultiple* item = nullptr;
    for (const auto& i : m_items)
        if (i->GetIdItem() == idItem) {
            item = i.get();
            break;
        }
    if (!item) {
        plat::Traza("Interfaz: multiple: %s no es un boton de la seleccion", GetNombreItemInterfaz(idItem));
        return;
    }
    if (item == m_pActivo) {
        plat::Traza("Interfaz: multiple: suelta %s", GetNombreItemInterfaz(idItem));
        SueltaActivo();
        return;
    }
    // Only one button may be active, so the previous one is deactivated before the new one starts.
    if (m_pActivo) SueltaActivo();
    item->Activar(GetBicho());
    plat::Traza("Interfaz: multiple: pulsa %s para %d unidades", GetNombreItemInterfaz(idItem), int(GetNum()));
    // An item that is not active after Activar has nothing to hold: it never becomes the active
    // button and the tool slot is left alone.
    if (!item->IsActivo()) return;
    m_pActivo = item;
    // While this is 1 the modifier setters do not choose a tool, so the slot of the item below
    // stays in force until SueltaActivo.
    m_itemActivo = 1;
    m_indiceHerramienta = item->GetIndiceAccion();
}

// Each unit clears from a mask the bits of the modes it does not fit, and what survives is common
// to all. Two units in vehicles: 0x3E & 0xC3 = 0x02, mode 2. One in a vehicle and one in movement
// mode 5: 0x02 & 0xC5 = 0, so no bit is left and the mixed mode 1 results. A unit in movement mode
// 2 alone leaves 0x30, whose bit 0x20 gives 0.
int32_t CControladorMultiple::GetModoItems() {
    uint32_t flags = m_bichos.empty() ? 1u : 0x3Eu;
    bool ocupado = false;
    // A unit that left play leaves the selection here.
    QuitaBichosInactivos();
    for (CBicho* b : GetListaBichos()) {
        CEstadoManejable e;
        // One unit with this state bit is enough to give mode 0 to the whole selection.
        if (GetFuenteManejables()->GetEstado(b, &e) && (e.estado & 0x2000u)) ocupado = true;
        // A unit in a vehicle is treated as mode 7 whatever its own movement mode says.
        const int32_t estado = EnVehiculo(b) ? 7 : b->m_modoMovimiento;
        switch (estado) {
        case 1: case 11: case 13: case 16: case 17: flags &= 0xC1u; break;
        case 2: flags &= 0xF1u; break;
        case 5: flags &= 0xC5u; break;
        case 6: flags &= 0xC9u; break;
        case 7: case 39: flags &= 0xC3u; break;
        default: flags &= 0xE1u; break;
        }
    }
    // The selection is tested again because dropping inactive units may have emptied it after the
    // mask was set. Bit 0x20 comes before the others, since a mask that keeps it offers no
    // buttons.
    if (m_bichos.empty() || ocupado || (flags & 0x20u)) return 0;
    if (flags & 0x02u) return 2;
    if (flags & 0x04u) return 3;
    if (flags & 0x08u) return 4;
    return 1;
}

// Appends one entry for each item, hidden ones included, in the order of m_items, and then the
// gauges. Entries already in the vector are kept.
void CControladorMultiple::GetEstadoItems(std::vector<CEstadoItemInterfaz>& estados) {
    // Must come before the list is taken: GetModoItems also drops the units that left play. In
    // mode 0 no branch below matches, so every button is reported as absent.
    const int32_t modo = GetModoItems();
    const std::vector<CBicho*> bichos = GetListaBichos();
    bool agachado = false, dePie = false, listaNoAgresiva = false, listaAgresiva = false;
    int32_t pistola = -1;
    for (CBicho* b : bichos) {
        (IsBichoAgachado(b) ? agachado : dePie) = true;
        const bool agresivo = IsBichoAgresivo(b);
        if (IsBichoArmaLista(b)) (agresivo ? listaAgresiva : listaNoAgresiva) = true;
        if ((b->m_modoMovimiento == 1 || b->m_modoMovimiento == 11) && !EnVehiculo(b))
            pistola = TieneObjeto(b, TPB_PISTOLA) ? 1 : 0;
    }
    for (const auto& item : m_items) {
        estados.emplace_back();
        CEstadoItemInterfaz& r = estados.back();
        r.item = item->GetIdItem();
        r.iluminado = item.get() == m_pActivo;
        const int32_t clave = item->GetClave();
        bool presente = false;
        if (modo == 1) {
            switch (clave) {
            case CLAVE_PISTOLA: presente = pistola == 1; break;
            // Crouching is offered only while all the units stand; as soon as one is crouched, the
            // button for standing up takes its place.
            case CLAVE_AGACHARSE: presente = !agachado && dePie; break;
            case CLAVE_LEVANTARSE:
                presente = agachado;
                // A selection with both crouched and standing units lights the button although it
                // is not the active one.
                r.iluminado = r.iluminado || (agachado && dePie);
                break;
            case CLAVE_AGACHARSE_LEVANTARSE: presente = true; break;
            // One armed unit that is not yet aggressive is enough to offer this button; the
            // opposite one appears only when all the armed units are aggressive, so the two are
            // never shown together.
            case CLAVE_AGRESIVO_PONER: presente = listaNoAgresiva; break;
            case CLAVE_AGRESIVO_QUITAR: presente = !listaNoAgresiva && listaAgresiva; break;
            // Keys 1 to 16 without a case here, such as 5, 15 and 16, are hidden in the mixed
            // mode; keys outside that range are shown.
            default: presente = clave < 1 || clave > 16; break;
            }
        } else if (modo == 2) {
            presente = clave == CLAVE_SALIR || (clave == CLAVE_AGRESIVO_PONER && listaNoAgresiva) ||
                       (clave == CLAVE_AGRESIVO_QUITAR && !listaNoAgresiva && listaAgresiva);
        } else if (modo == 3) {
            presente = clave == CLAVE_SUMERGIR;
        } else if (modo == 4) {
            presente = clave == CLAVE_EMERGER;
        }
        r.presente = presente;
    }
    // The gauges show the lowest positive level among the units.
    estados.emplace_back();
    CEstadoItemInterfaz& barras = estados.back();
    barras.item = kItemTriBarras;
    barras.presente = 1;
    // 100 is both the starting value and the full level. Units at 80 and 0 give 80, because a
    // level of 0 or less is passed over; with no level between 1 and 99 the gauge stays at 100.
    int32_t niveles[3] = {100, 100, 100};
    for (CBicho* b : bichos)
        if (const ComporUsuario* c = GetComporUsuario(b)) {
            const InfoManejable::CBloque& k = const_cast<ComporUsuario*>(c)->GetInfo().bloque;
            const int32_t v[3] = {k.porcentajeOxigeno, k.porcentajeEsfuerzo, k.porcentajeFrio};
            for (int i = 0; i < 3; ++i)
                if (v[i] > 0 && v[i] < niveles[i]) niveles[i] = v[i];
        }
    // Each position counts the gauges that go before this one: those with a higher level, and on a
    // tie those with a lower index. Levels 50, 80, 50 give positions 1, 0, 2. Mixing > and >= is
    // what keeps the three positions distinct.
    barras.posiciones[0] = (niveles[1] > niveles[0]) + (niveles[2] > niveles[0]);
    barras.posiciones[1] = (niveles[0] >= niveles[1]) + (niveles[2] > niveles[1]);
    barras.posiciones[2] = (niveles[0] >= niveles[2]) + (niveles[1] >= niveles[2]);
    for (int i = 0; i < 3; ++i) {
        barras.niveles[i] = niveles[i];
        // A full gauge is marked as not shown, though its level and position are still filled in.
        barras.mostrados[i] = niveles[i] != 100;
    }
}

// References that have lost their unit are skipped, so this can be a later entry than the front of
// m_bichos, or null with a list that is not empty.
CBicho* CControladorMultiple::GetBicho() {
    for (const CRefBicho& r : m_bichos)
        if (CBicho* b = r.Get()) return b;
    return nullptr;
}

// Returns a separate list in selection order, without empty references. Loops that deliver orders
// or call tools walk this copy, so a change to m_bichos meanwhile does not break their iteration.
std::vector<CBicho*> CControladorMultiple::GetListaBichos() {
    std::vector<CBicho*> lista;
    for (const CRefBicho& r : m_bichos)
        if (CBicho* b = r.Get()) lista.push_back(b);
    return lista;
}

// The climbing slot has no group tool: the go tool, called for the first unit, builds the order and
// the interface routes it back here, so that every unit of the selection gets it.
void CControladorMultiple::OnMouse(const CEntradaInterfaz& entrada) {
    CAccionInterfazMultiple* herramienta = GetHerramientaMultiple(m_indiceHerramienta);
    if (!herramienta) {
        CAccionInterfaz* ir = GetHerramientaInterfaz(HERRAMIENTA_IR);
        if (CBicho* primero = GetBicho(); ir && primero) ir->OnInput(entrada, primero);
        return;
    }
    herramienta->OnInput(entrada, GetListaBichos());
    const int32_t codigo = entrada.evento.codigo;
    // The button is released after the tool has handled the event, because SueltaActivo may change
    // the tool slot. The question about button 2 goes to the tool that took the event.
    if ((codigo == EV_BOTON2_ABAJO || codigo == EV_BOTON2_ARRIBA) && m_pActivo && herramienta->IsFinConBoton2())
        SueltaActivo();
}

void CControladorMultiple::UpdateCursor(const CEntradaInterfaz& entrada) {
    CAccionInterfazMultiple* herramienta = GetHerramientaMultiple(m_indiceHerramienta);
    // Without a group tool the last cursor stays in use.
    if (!herramienta) return;
    const std::vector<CBicho*> bichos = GetListaBichos();
    herramienta->OnMouseMove(entrada, bichos);
    m_cursor = herramienta->GetCursor(entrada.pick, bichos);
}

bool CControladorMultiple::IsAplicable(CBicho* objetivo) {
    CAccionInterfazMultiple* herramienta = GetHerramientaMultiple(m_indiceHerramienta);
    // A slot without a group tool applies to nothing.
    return herramienta && herramienta->IsAplicable(objetivo, GetListaBichos());
}

bool CControladorMultiple::IsParaBichosPropios() {
    CAccionInterfazMultiple* herramienta = GetHerramientaMultiple(m_indiceHerramienta);
    return herramienta && herramienta->IsParaBichosPropios();
}

// The order is stamped on a copy, as the caller's is const. For a teleport with three units in one
// truck and a fourth on foot, the first unit of the truck and the walker receive it, and the other
// two are traced and skipped.
void CControladorMultiple::RecibeOrden(const COrdenBicho& orden, bool) {
    COrdenBicho sellada = orden;
    sellada.Jugador = kJugadorLocal;
    // A teleport moves a vehicle with everybody in it: one unit per vehicle asks for it.
    const bool teletransporte = orden.Verbo == V_TELETRANSPORTATE_A_PUNTO;
    std::vector<const CBicho*> vehiculos;
    for (CBicho* b : GetListaBichos()) {
        if (teletransporte) {
            if (const CBicho* v = VehiculoDe(b)) {
                if (std::find(vehiculos.begin(), vehiculos.end(), v) != vehiculos.end()) {
                    plat::Traza("Interfaz: multiple: %s va con %s, que ya tiene la orden %s", b->GetNombre(),
                                v->GetNombre(), CVerboOrden::GetNombre(orden.Verbo));
                    continue;
                }
                // Add keeps the selection at MAX_BICHOS units, so this limit is not reached while
                // both constants are 10. If MAX_BICHOS grew alone, the units of a vehicle that is
                // not remembered would each get the order.
                if (int32_t(vehiculos.size()) < MAX_VEHICULOS_TELETRANSPORTE) vehiculos.push_back(v);
            }
        }
        Entrega(b, sellada);
    }
}

// Reaches just the given unit, which is not required to belong to the selection.
void CControladorMultiple::RecibeOrdenBicho(const COrdenBicho& orden, CBicho* bicho) {
    if (!bicho) return;
    COrdenBicho sellada = orden;
    sellada.Jugador = kJugadorLocal;
    Entrega(bicho, sellada);
}

int32_t CControladorMultiple::ChooseHerramienta() {
    // Modifiers are indexed from 0 here: index 2 is the one set by SetModificador3, index 0 the
    // one set by SetModificador1.
    const int32_t porDefecto = GetModificador(2) ? GRUPO_FORMACION : GRUPO_IR;
    const CBicho* primerVehiculo = nullptr;
    bool todosEnUno = GetNum() > 0, algunoEnVehiculo = false, especial = false, armado = false;
    for (CBicho* b : GetListaBichos()) {
        const CBicho* v = VehiculoDe(b);
        if (v && !primerVehiculo) primerVehiculo = v;
        if (v) algunoEnVehiculo = true;
        // One unit on foot, or in a vehicle other than the first one found, is enough to clear
        // this; an empty selection starts with it false.
        if (!v || v != primerVehiculo) todosEnUno = false;
        const int32_t postura = b->GetPostura();
        if (postura == 2 || postura == 14 || postura == 15) especial = true;
        if (IsBichoArmaLista(b)) armado = true;
    }
    int32_t indice = porDefecto;
    const bool conduce = primerVehiculo && primerVehiculo->GetTipoObjeto() == TPB_VEHICULO;
    // If neither case fits, the default slot stays: modifier 1 with unarmed units on foot still
    // gives GRUPO_IR or GRUPO_FORMACION.
    if (GetModificador(0)) {
        if (todosEnUno && conduce) indice = GRUPO_CONDUCIR;
        else if (armado) indice = GRUPO_PISTOLA;
    } else if (algunoEnVehiculo || todosEnUno) {
        // The first vehicle in selection order decides for the whole group, even when others walk
        // or sit elsewhere. A vehicle of neither kind leaves the default slot.
        const int32_t tipo = primerVehiculo ? primerVehiculo->GetTipoObjeto() : 0;
        if (tipo == TPB_ASCENSOR || tipo == TPB_ASCENSOR_INTERESCENARIOS) indice = GRUPO_ESCALAR;
        else if (conduce) indice = GRUPO_CONDUCIR;
    } else if (especial) {
        indice = GRUPO_ESCALAR;
    }
    // Update calls this repeatedly, so the trace is written only when the slot changes.
    if (indice != m_indiceHerramienta) {
        m_indiceHerramienta = indice;
        plat::Traza("Interfaz: multiple: herramienta %d", int(indice));
    }
    return m_indiceHerramienta;
}

void CControladorMultiple::Update() {
    if (!m_bInicializado || !m_bActivo) return;
    // A button that ended by itself is released first, which also frees the tool slot. The choice
    // below then follows the units as they move, but not while a button holds its own tool.
    if (m_pActivo && !m_pActivo->IsActivo()) SueltaActivo();
    if (!m_pActivo) ChooseHerramienta();
}

void CControladorMultiple::SetModificador1(bool estado, bool refresca, const CSeleccionMundo* pick) {
    if (GetModificador(0) == estado) return;
    // The base must store the modifier before ChooseHerramienta, which reads it through
    // GetModificador.
    CControladorInterfaz::SetModificador1(estado, refresca, pick);
    if (m_itemActivo == 0 && refresca) ChooseHerramienta();
}

void CControladorMultiple::SetModificador3(bool estado, bool refresca, const CSeleccionMundo* pick) {
    if (GetModificador(2) == estado) return;
    CControladorInterfaz::SetModificador3(estado, refresca, pick);
    if (m_itemActivo == 0 && refresca) ChooseHerramienta();
}

int32_t CControladorMultiple::SetBichoActual(CBicho* bicho, int32_t escenario) {
    // GetBichoActual first forgets a current unit that has left the selection, so its place can be
    // taken in this same call. If the given unit is not in the selection, the next GetBichoActual
    // forgets it again.
    CBicho* actual = GetBichoActual();
    if (!actual && bicho) {
        m_actual.Set(bicho);
        m_escenarioActual = escenario;
    }
    return m_escenarioActual;
}

CBicho* CControladorMultiple::GetBichoActual() {
    if (m_actual.Get() && !Contiene(m_actual.Get())) {
        m_actual.Set(nullptr);
        m_escenarioActual = -1;
    }
    return m_actual.Get();
}

void CControladorMultiple::Activa() {
    CControladorInterfaz::Activa();
    MuestraCursores();
    ResaltaBichos();
}

void CControladorMultiple::MuestraCursores() {
    for (const CRefBicho& r : m_bichos)
        if (r.Get() && r.Get()->EstaVivo()) PonCursorSeleccion(r.Get(), 2);
}

// Needs the units still in the list, which is why OnDeseleccion calls it before Vacia.
void CControladorMultiple::OcultaCursores() {
    for (const CRefBicho& r : m_bichos)
        if (r.Get() && r.Get()->EstaVivo()) PonCursorSeleccion(r.Get(), 0);
}

void CControladorMultiple::ResaltaBichos() {
    for (const CRefBicho& r : m_bichos)
        if (r.Get() && r.Get()->EstaVivo()) RefrescaVisibilidad(r.Get());
}

// The remaining units keep their order, so the first one goes on leading the group.
void CControladorMultiple::QuitaBichosInactivos() {
    std::erase_if(m_bichos, [](const CRefBicho& r) { return !r.Get() || !r.Get()->EstaVivo(); });
}

// Null is never contained, although an emptied reference in the list would compare equal to it.
bool CControladorMultiple::Contiene(const CBicho* bicho) const {
    return bicho && std::any_of(m_bichos.begin(), m_bichos.end(),
                                [bicho](const CRefBicho& r) { return r.Get() == bicho; });
}

// GetNum also counts references whose unit is gone; they take up places until QuitaBichosInactivos
// removes them.
bool CControladorMultiple::Add(CBicho* bicho) {
    if (!bicho || Contiene(bicho) || GetNum() >= MAX_BICHOS) return false;
    m_bichos.emplace_back();
    m_bichos.back().Set(bicho);
    return true;
}

// The current unit is not touched here; GetBichoActual notices on its next call that it left.
void CControladorMultiple::Remove(const CBicho* bicho) {
    std::erase_if(m_bichos, [bicho](const CRefBicho& r) { return r.Get() == bicho; });
}

// Reading and writing share one sequence of fields, so a field added or moved changes the saved
// format in both directions. Returns 0 on success and 1 on failure.
int32_t CControladorMultiple::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        Free();
        Vacia();
        m_actual.Set(nullptr);
        m_conductor.Set(nullptr);
        m_transferencia.Set(nullptr);
    }
    if (CControladorInterfaz::Serialize(bEscribe, flujo) != 0) return 1;
    // A controller that is not initialised has nothing after its base record.
    if (!m_bInicializado) return 0;
    // A failed read leaves no items and no units rather than half of them; a failed write leaves
    // the live state alone.
    auto falla = [this, bEscribe]() {
        if (!bEscribe) {
            Free();
            Vacia();
        }
        return 1;
    };
    int32_t r = SerializeI32(bEscribe, &m_cursor, flujo);
    r |= SerializeI32(bEscribe, &m_indiceHerramienta, flujo);
    // The slot is checked at once because it later selects the group tool.
    if (r || m_indiceHerramienta < 0 || m_indiceHerramienta >= NUM_HERRAMIENTAS_MULTIPLES) return falla();
    // Units are read into a separate list and pass through Add, which drops names that found no
    // unit and duplicates.
    std::vector<CRefBicho> bichos = bEscribe ? m_bichos : std::vector<CRefBicho>{};
    int32_t n = int32_t(bichos.size());
    // The count is checked before resize, so a bad value cannot ask for a huge list.
    if (SerializeI32(bEscribe, &n, flujo) != 0 || n < 0 || n > MAX_BICHOS) return falla();
    bichos.resize(size_t(n));
    for (CRefBicho& b : bichos)
        if (SerializeNombreBicho(bEscribe, &b, flujo) != 0) return falla();
    // A unit that is gone since the save is left out of the selection.
    if (!bEscribe)
        for (CRefBicho& b : bichos)
            Add(b.Get());
    // The per-unit scenario records are rebuilt from the units; none is written.
    int32_t registros = 0;
    if (SerializeI32(bEscribe, &registros, flujo) != 0 || registros < 0 || registros > kMaxRegistros)
        return falla();
    // Runs only when reading, since the count written is 0. Each record is a name and 8 bytes,
    // read and discarded to bring the stream to the next field.
    for (int32_t i = 0; i < registros; ++i) {
        CRefBicho b;
        uint8_t resto[8] = {};
        if (SerializeNombreBicho(0, &b, flujo) != 0 || flujo->Read(resto, 8) != 8) return falla();
    }
    r = SerializeU8(bEscribe, &m_bSeguir, flujo);
    r |= SerializeU8(bEscribe, &m_bCambioPendiente, flujo);
    r |= bEscribe ? (flujo->Write(m_rellenoSeguir, 2) == 2 ? 0 : 1) : (flujo->Read(m_rellenoSeguir, 2) == 2 ? 0 : 1);
    r |= SerializeI32(bEscribe, &m_escenarioPendiente, flujo);
    r |= SerializeI32(bEscribe, &m_cuentaPendiente, flujo);
    r |= SerializeNombreBicho(bEscribe, &m_actual, flujo);
    if (r) return falla();

    // Builds an item from its key and lets it read its own data; an unknown key or a failed read
    // gives null.
    auto crea = [this, flujo](int32_t clave) {
        std::unique_ptr<CItemInterfazMultiple> item(CreateItemMultiplePorTipo(this, clave));
        if (item && item->SerializeConControlador(0, flujo, this) != 0) item.reset();
        return item;
    };
    if (SerializeListaItems(bEscribe, flujo, m_items, m_pActivo, kMaxItems, crea) != 0) return falla();
    r = SerializeNombreBicho(bEscribe, &m_conductor, flujo);
    r |= SerializeI32(bEscribe, &m_escenarioActual, flujo);
    r |= SerializeNombreBicho(bEscribe, &m_transferencia, flujo);
    r |= SerializeI32(bEscribe, &m_escenarioTransferencia, flujo);
    return r ? falla() : 0;
}
