// The single-unit item objects and the factory that makes them from the item definition tables.
#include "Interfaz/Mando/CItemInterfaz.h"

#include "Interfaz/Mando/CControladorInterfaz.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Interfaz/Mando/GrabacionItems.h"

#include <cstring>
#include <memory>

namespace {

// The object a drop button puts down, by the button's key.
int32_t GetTipoSoltar(int32_t clave) {
    // Keys without an object give -1, which CItemVerbo::Activar turns into an order with no object
    // reference.
    switch (clave) {
    case 9: return TPB_SENUELO;
    case 12: return TPB_VEHICULO;
    case 48: return TPB_BOMBA_ACT;
    case 49: return TPB_BOMBA;
    case 50: return TPB_MINA;
    case 51: return TPB_MINACONTRACARRO;
    default: return -1;
    }
}

} // namespace

int32_t CItemInterfaz::Init(const char* nombre, int32_t clave, int32_t idItem) {
    // Everything is cleared before the arguments are checked, so a failed Init on a used item
    // leaves it blank rather than with its old key and name.
    m_bInicializado = m_bActivo = 0;
    std::memset(m_nombre, 0, sizeof(m_nombre));
    m_clave = m_idItem = 0;
    if (clave == 0 || idItem == 0) return 1;
    m_clave = clave;
    m_idItem = idItem;
    // At most 99 characters are copied into the zeroed buffer, so the last byte stays 0 and a
    // longer name is cut but still terminated.
    if (nombre) std::strncpy(m_nombre, nombre, TAM_NOMBRE - 1);
    m_bInicializado = 1;
    return 0;
}

int32_t CItemInterfaz::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        // Reading starts from a blank item so that no old name, key or active flag outlives a
        // record that ends after its first byte.
        m_bInicializado = m_bActivo = 0;
        std::memset(m_nombre, 0, sizeof(m_nombre));
        m_clave = m_idItem = 0;
    }
    if (SerializeU8(bEscribe, &m_bInicializado, flujo) != 0) return 1;
    // An uninitialised item is a single byte in the stream. The derived classes repeat this test
    // before their own words, and both directions must agree on it.
    if (!m_bInicializado) return 0;
    const int32_t r = SerializeBloqueItem(bEscribe, flujo, &m_bActivo, m_nombre, 2, &m_clave, &m_idItem);
    // Only a failed read invalidates the item; a failed write leaves the live object as it was.
    if (r && !bEscribe) m_bInicializado = 0;
    return r ? 1 : 0;
}

void CItemInterfaz::Envia(const COrdenBicho& orden, CBicho* bicho) {
    // The unit is only a condition here: it is not passed on, and the active controller receives
    // the order alone.
    if (orden.Verbo == V_NULO || !bicho) return;
    CSupraInterfaz* interfaz = CSupraInterfaz::GetActual();
    CControladorInterfaz* c = interfaz ? interfaz->GetControladorActivo() : nullptr;
    if (c) c->RecibeOrden(orden, false);
}

void CItemInterfaz::EnviaVerbo(int32_t verbo, CBicho* bicho) {
    COrdenBicho orden;
    orden.Verbo = verbo;
    Envia(orden, bicho);
}

// Reads the unit without a null check, so callers test the pointer first, as both Desactivar
// methods do.
bool CItemInterfaz::IsEstadoSinSoltar(const CBicho* bicho) {
    switch (bicho->m_modoMovimiento) {
    case 2: case 3: case 5: case 6: case 7: case 8: case 9: case 10: case 14: case 15: case 21: case 22:
    case 23: case 33: case 34: case 39: case 41: case 42: case 43:
        return true;
    default:
        return false;
    }
}

int32_t CItemVerbo::Init(const char* nombre, int32_t clave, int32_t idItem, int32_t verbo) {
    // Cleared ahead of the base Init, so an item whose key or id is refused does not keep the verb
    // of an earlier use.
    m_verbo = 0;
    if (CItemInterfaz::Init(nombre, clave, idItem) != 0) return 1;
    m_verbo = verbo;
    return 0;
}

void CItemVerbo::Activar(CBicho* bicho) {
    m_bActivo = 1;
    // Without a verb the key selects the action: 107 steps to the next weapon and 108 to the
    // previous one. This path needs an active controller but no unit; any other key does nothing.
    if (m_verbo == 0) {
        CSupraInterfaz* interfaz = CSupraInterfaz::GetActual();
        CControladorInterfaz* c = interfaz ? interfaz->GetControladorActivo() : nullptr;
        if (c && m_clave == CLAVE_ARMA_SIGUIENTE) c->SiguienteArma();
        if (c && m_clave == CLAVE_ARMA_ANTERIOR) c->AnteriorArma();
    } else if (bicho) {
        COrdenBicho orden;
        orden.Verbo = m_verbo;
        // A drop order names the unit in reference 0 and the carried object in reference 1. Key
        // 50, for example, searches the inventory for TPB_MINA. When the key has no object or the
        // unit carries none, reference 1 is null and the order is still sent.
        if (m_verbo == V_SUELTA_BICHO_DESDE_JUEGO) {
            orden.SetRef(0, bicho);
            const int32_t tipo = GetTipoSoltar(m_clave);
            const CContenedorItems* inventario = bicho->GetInventario();
            orden.SetRef(1, tipo >= 0 && inventario ? inventario->FindItem(tipo) : nullptr);
        }
        Envia(orden, bicho);
    }
    // Runs on every path, so the button already reads as inactive when Activar returns.
    Desactivar(bicho);
}

int32_t CItemVerbo::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) m_verbo = 0;
    if (CItemInterfaz::Serialize(bEscribe, flujo) != 0) return 1;
    // The verb follows the base record only while the item is initialised; if reading it fails,
    // FinLectura marks the item uninitialised.
    return m_bInicializado ? FinLectura(bEscribe, SerializePalabrasItem(bEscribe, flujo, {&m_verbo})) : 0;
}

int32_t CItemAccion::Init(const char* nombre, int32_t clave, int32_t idItem, int32_t indiceAccion,
                          int32_t verboSoltar) {
    m_indiceAccion = m_verboSoltar = 0;
    if (CItemInterfaz::Init(nombre, clave, idItem) != 0) return 1;
    m_indiceAccion = indiceAccion;
    m_verboSoltar = verboSoltar;
    return 0;
}

void CItemAccion::Desactivar(CBicho* bicho) {
    // A unit in one of the blocked movement modes gets no order, yet the button is released all
    // the same. The active flag is not consulted, so releasing an idle button that has a release
    // verb sends it too.
    if (m_verboSoltar != 0 && bicho && !IsEstadoSinSoltar(bicho)) EnviaVerbo(m_verboSoltar, bicho);
    m_bActivo = 0;
}

int32_t CItemAccion::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) m_indiceAccion = m_verboSoltar = 0;
    if (CItemInterfaz::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bInicializado) return 0;
    // A record cut short in its own words must not leave a usable item with a zero slot, so the
    // read ends through FinLectura.
    if (SerializePalabrasItem(bEscribe, flujo, {&m_indiceAccion, &m_verboSoltar}) != 0) return FinLectura(bEscribe, 1);
    // A slot outside the registry would lend no tool at all.
    return FinLectura(bEscribe, !bEscribe && (m_indiceAccion < 0 || m_indiceAccion >= NUM_HERRAMIENTAS_INTERFAZ));
}

int32_t CItemArma::Init(const char* nombre, int32_t clave, int32_t idItem, int32_t verboPulsar,
                        int32_t verboSoltar, int32_t indiceAccion) {
    m_verboPulsar = m_verboSoltar = m_indiceAccion = 0;
    if (CItemInterfaz::Init(nombre, clave, idItem) != 0) return 1;
    m_verboPulsar = verboPulsar;
    m_verboSoltar = verboSoltar;
    m_indiceAccion = indiceAccion;
    return 0;
}

void CItemArma::Activar(CBicho* bicho) {
    m_bActivo = 1;
    // Without a unit no order goes out, but the item is active already and lends its tool slot.
    EnviaVerbo(m_verboPulsar, bicho);
}

void CItemArma::Desactivar(CBicho* bicho) {
    // The holster verb follows the same rule as CItemAccion: it is withheld in the blocked modes,
    // while the flag below is cleared regardless.
    if (m_verboSoltar != 0 && bicho && !IsEstadoSinSoltar(bicho)) EnviaVerbo(m_verboSoltar, bicho);
    m_bActivo = 0;
}

int32_t CItemArma::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) m_verboPulsar = m_verboSoltar = m_indiceAccion = 0;
    if (CItemInterfaz::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bInicializado) return 0;
    if (SerializePalabrasItem(bEscribe, flujo, {&m_verboPulsar, &m_verboSoltar, &m_indiceAccion}) != 0)
        return FinLectura(bEscribe, 1);
    // The slot is checked on reading only. Valid values run from 0 to NUM_HERRAMIENTAS_INTERFAZ -
    // 1; anything else uninitialises the item and gives 1.
    return FinLectura(bEscribe, !bEscribe && (m_indiceAccion < 0 || m_indiceAccion >= NUM_HERRAMIENTAS_INTERFAZ));
}

namespace {

// Makes the class that matches the first record set, in the order weapon, tool, verb. The caller
// owns the result. The unique_ptr frees the object when Init refuses a zero key or item id, and an
// empty search result gives null.
CItemInterfaz* CreaDe(const CItemEncontrado& r) {
    if (r.arma) {
        auto item = std::make_unique<CItemArma>();
        const CRegistroItemArma& a = *r.arma;
        if (item->Init(a.nombre, a.clave, a.item, a.verboDesenfunda, a.verboEnfunda, a.slot) != 0) return nullptr;
        return item.release();
    }
    if (r.herramienta) {
        auto item = std::make_unique<CItemAccion>();
        const CRegistroItemHerramienta& h = *r.herramienta;
        if (item->Init(h.nombre, h.clave, h.item, h.slot, h.verboSoltar) != 0) return nullptr;
        return item.release();
    }
    if (r.verbo) {
        auto item = std::make_unique<CItemVerbo>();
        const CRegistroItemVerbo& v = *r.verbo;
        if (item->Init(v.nombre, v.clave, v.item, v.verbo) != 0) return nullptr;
        return item.release();
    }
    return nullptr;
}

} // namespace

// Gives null when the name is in no table, so callers must check before use.
CItemInterfaz* CreateItemUnidad(const char* nombre) {
    return CreaDe(FindItemSimple(nombre));
}

CItemInterfaz* CreateItemUnidadPorTipo(int32_t clave) {
    return CreaDe(FindItemSimplePorClave(clave));
}
