// The multiple-selection controller.
#include "Interfaz/Mando/CControladorMultiple.h"

#include "Interfaz/Mando/CAccionInterfaz.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cstdio>

namespace {

// The local player's number; outside a network game always 0.
constexpr int32_t kJugadorLocal = 0;

void Entrega(CBicho* bicho, const COrdenBicho& orden) {
    if (CSupraInterfaz* interfaz = CSupraInterfaz::GetActual()) interfaz->EntregaOrden(bicho, orden);
}

CBicho* VehiculoDe(const CBicho* bicho) {
    const COcupacionAsiento* asiento = bicho ? bicho->GetOcupacionAsiento() : nullptr;
    return asiento ? asiento->GetVehiculo() : nullptr;
}

CBicho* BuscaPorNombre(const char* nombre) {
    CMundo* mundo = GetMundo();
    return mundo && nombre && nombre[0] ? mundo->FindBicho(nombre) : nullptr;
}

} // namespace

int32_t CControladorMultiple::Load() {
    Vacia();
    m_actual.Set(nullptr);
    m_escenarioActual = -1;
    m_indiceHerramienta = 0;
    m_cursor = 1;
    return Init(1, "MULTIPLE");
}

CBicho* CControladorMultiple::GetBicho() {
    for (const CRefBicho& r : m_bichos)
        if (CBicho* b = r.Get()) return b;
    return nullptr;
}

std::vector<CBicho*> CControladorMultiple::GetListaBichos() {
    std::vector<CBicho*> lista;
    for (const CRefBicho& r : m_bichos)
        if (CBicho* b = r.Get()) lista.push_back(b);
    return lista;
}

// The group tools are not in the registry yet: the go tool, called for the first unit, builds the
// order and the interface routes it back here, so that every unit of the selection gets it.
void CControladorMultiple::OnMouse(const CEntradaInterfaz& entrada) {
    CAccionInterfaz* herramienta = GetHerramientaMultiple(m_indiceHerramienta);
    if (!herramienta) herramienta = GetHerramientaInterfaz(HERRAMIENTA_IR);
    if (CBicho* primero = GetBicho(); herramienta && primero) herramienta->OnInput(entrada, primero);
}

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
                if (int32_t(vehiculos.size()) < MAX_VEHICULOS_TELETRANSPORTE) vehiculos.push_back(v);
            }
        }
        Entrega(b, sellada);
    }
}

void CControladorMultiple::RecibeOrdenBicho(const COrdenBicho& orden, CBicho* bicho) {
    if (!bicho) return;
    COrdenBicho sellada = orden;
    sellada.Jugador = kJugadorLocal;
    Entrega(bicho, sellada);
}

int32_t CControladorMultiple::ChooseHerramienta() {
    const int32_t porDefecto = GetModificador(2) ? 1 : 2;
    bool aPie = true;
    bool especial = false;
    for (CBicho* b : GetListaBichos()) {
        if (VehiculoDe(b)) aPie = false;
        const int32_t postura = b->GetPostura();
        if (postura == 2 || postura == 14 || postura == 15) especial = true;
    }
    // The vehicle and firearm slots (3 and 4) need the group tools' vehicle tests, which are not
    // built: a selection in a vehicle keeps the default.
    const int32_t indice = !GetModificador(0) && aPie && especial ? 5 : porDefecto;
    if (indice != m_indiceHerramienta) {
        m_indiceHerramienta = indice;
        plat::Traza("Interfaz: multiple: herramienta %d", int(indice));
    }
    return m_indiceHerramienta;
}

void CControladorMultiple::Update() {
    if (!m_bInicializado || !m_bActivo) return;
    if (m_itemActivo == 0) ChooseHerramienta();
}

void CControladorMultiple::SetModificador1(bool estado, bool refresca, const CSeleccionMundo* pick) {
    if (GetModificador(0) == estado) return;
    CControladorInterfaz::SetModificador1(estado, refresca, pick);
    if (m_itemActivo == 0 && refresca) ChooseHerramienta();
}

void CControladorMultiple::SetModificador3(bool estado, bool refresca, const CSeleccionMundo* pick) {
    if (GetModificador(2) == estado) return;
    CControladorInterfaz::SetModificador3(estado, refresca, pick);
    if (m_itemActivo == 0 && refresca) ChooseHerramienta();
}

int32_t CControladorMultiple::SetBichoActual(CBicho* bicho, int32_t escenario) {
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

void CControladorMultiple::QuitaBichosInactivos() {
    std::erase_if(m_bichos, [](const CRefBicho& r) { return !r.Get() || !r.Get()->EstaVivo(); });
}

bool CControladorMultiple::Contiene(const CBicho* bicho) const {
    return bicho && std::any_of(m_bichos.begin(), m_bichos.end(),
                                [bicho](const CRefBicho& r) { return r.Get() == bicho; });
}

bool CControladorMultiple::Add(CBicho* bicho) {
    if (!bicho || Contiene(bicho) || GetNum() >= MAX_BICHOS) return false;
    m_bichos.emplace_back();
    m_bichos.back().Set(bicho);
    return true;
}

void CControladorMultiple::Remove(const CBicho* bicho) {
    std::erase_if(m_bichos, [bicho](const CRefBicho& r) { return r.Get() == bicho; });
}

int32_t CControladorMultiple::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (CControladorInterfaz::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bInicializado) return 0;
    std::vector<CBicho*> lista = GetListaBichos();
    int32_t n = int32_t(lista.size());
    if (SerializeI32(bEscribe, &n, flujo) != 0) return 1;
    if (!bEscribe) {
        if (n < 0 || n > MAX_BICHOS) return 1;
        Vacia();
        // The tool is chosen again on the first tick.
        m_indiceHerramienta = 0;
    }
    for (int32_t i = 0; i < n; ++i) {
        char nombre[CReceptorMensajes::TAM_NOMBRE] = {};
        if (bEscribe) {
            std::snprintf(nombre, sizeof(nombre), "%s", lista[size_t(i)]->GetNombre());
            if (flujo->Write(nombre, sizeof(nombre)) != int32_t(sizeof(nombre))) return 1;
        } else {
            if (flujo->Read(nombre, sizeof(nombre)) != int32_t(sizeof(nombre))) return 1;
            nombre[sizeof(nombre) - 1] = 0;
            // A unit that is gone since the save is left out of the selection.
            Add(BuscaPorNombre(nombre));
        }
    }
    return 0;
}
