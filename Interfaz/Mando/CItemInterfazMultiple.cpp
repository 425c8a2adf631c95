// The group item objects and the factory that makes them from the group item tables.
#include "Interfaz/Mando/CItemInterfazMultiple.h"

#include "Interfaz/Mando/AyudasInterfaz.h"
#include "Interfaz/Mando/CControladorMultiple.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Interfaz/Mando/GrabacionItems.h"

#include <cstring>
#include <memory>

int32_t CItemInterfazMultiple::Init(CControladorMultiple* controlador, const char* nombre, int32_t clave,
                                    int32_t idItem) {
    m_bInicializado = m_bActivo = 0;
    std::memset(m_nombre, 0, sizeof(m_nombre));
    // The controller is dropped with the rest, so an item refused below cannot send orders through
    // the one it had before.
    m_controlador = nullptr;
    m_clave = m_idItem = 0;
    if (clave == 0 || idItem == 0) return 1;
    m_clave = clave;
    m_idItem = idItem;
    // Taken without a check: an item with a null controller still counts as initialised, and its
    // verbs are then silently dropped.
    m_controlador = controlador;
    if (nombre) std::strncpy(m_nombre, nombre, TAM_NOMBRE - 1);
    m_bInicializado = 1;
    return 0;
}

int32_t CItemInterfazMultiple::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // The controller is neither cleared nor read here because it is not part of the record;
    // SerializeConControlador supplies it.
    if (!bEscribe) {
        m_bInicializado = m_bActivo = 0;
        std::memset(m_nombre, 0, sizeof(m_nombre));
        m_clave = m_idItem = 0;
    }
    if (SerializeU8(bEscribe, &m_bInicializado, flujo) != 0) return 1;
    if (!m_bInicializado) return 0;
    const int32_t r = SerializeBloqueItem(bEscribe, flujo, &m_bActivo, m_nombre, 0, &m_clave, &m_idItem);
    if (r && !bEscribe) m_bInicializado = 0;
    return r ? 1 : 0;
}

int32_t CItemInterfazMultiple::SerializeConControlador(int32_t bEscribe, CFlujoGrabacion* flujo,
                                                       CControladorMultiple* controlador) {
    const int32_t r = Serialize(bEscribe, flujo);
    // After a good read the item is tied to the controller given, even when the record was just
    // the zero byte of an uninitialised item. After a failed read it has none, so it can send
    // nothing. Writing leaves the link alone.
    if (!bEscribe) m_controlador = r == 0 ? controlador : nullptr;
    return r;
}

void CItemInterfazMultiple::EnviaVerbo(int32_t verbo) {
    // Drops the empty verb here, which lets the release methods below call this without testing
    // their verb.
    if (!m_controlador || verbo == V_NULO) return;
    COrdenBicho orden;
    orden.Verbo = verbo;
    // One order goes to the controller as a whole, unlike CItemVerboMultiple::Activar, which
    // addresses each unit.
    m_controlador->RecibeOrden(orden, false);
}

int32_t CItemVerboMultiple::Init(CControladorMultiple* controlador, const char* nombre, int32_t clave,
                                 int32_t idItem, int32_t verbo) {
    // Reset first so that a refused Init leaves no verb behind.
    m_verbo = 0;
    if (CItemInterfazMultiple::Init(controlador, nombre, clave, idItem) != 0) return 1;
    m_verbo = verbo;
    return 0;
}

void CItemVerboMultiple::Activar(CBicho* bicho) {
    m_bActivo = 1;
    if (m_verbo != V_NULO && m_controlador) {
        // A local vector, so orders that change the controller's selection do not disturb the two
        // loops below.
        const std::vector<CBicho*> bichos = m_controlador->GetListaBichos();
        int32_t verbo = m_verbo;
        // The toggle is settled once for the whole group and the same verb goes to each unit;
        // toggling unit by unit would only swap the postures of a mixed group. The count covers
        // the whole list, including units that the loop below passes over.
        if (verbo == V_AGACHA_LEVANTA) {
            int32_t agachados = 0, otros = 0;
            for (CBicho* b : bichos)
                (IsBichoAgachado(b) ? agachados : otros)++;
            verbo = GetVerboAgachaLevanta(agachados, otros);
        }
        COrdenBicho orden;
        orden.Verbo = verbo;
        for (CBicho* b : bichos)
            if (IsBichoOrdenable(b)) m_controlador->RecibeOrdenBicho(orden, b);
    }
    // The release comes even when there was no verb or no controller.
    Desactivar(bicho);
}

int32_t CItemVerboMultiple::GetVerboAgachaLevanta(int32_t agachados, int32_t otros) {
    // A mixed group follows its majority, and a tie stands up. With crouched and other counts: 0
    // and 4 crouch, 3 and 1 crouch, 1 and 3 stand, 2 and 2 stand. A group crouched to the last
    // unit, 4 and 0, stands up, which is what makes the button a toggle.
    return agachados == 0 || (agachados > otros && otros > 0) ? V_AGACHATE : V_LEVANTATE;
}

int32_t CItemVerboMultiple::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) m_verbo = 0;
    if (CItemInterfazMultiple::Serialize(bEscribe, flujo) != 0) return 1;
    // An uninitialised record has no verb word, so nothing more may be read or written for it.
    return m_bInicializado ? FinLectura(bEscribe, SerializePalabrasItem(bEscribe, flujo, {&m_verbo})) : 0;
}

int32_t CItemAccionMultiple::Init(CControladorMultiple* controlador, const char* nombre, int32_t clave,
                                  int32_t idItem, int32_t indiceAccion, int32_t verboSoltar) {
    // Both words return to 0 before the base check, so a refused item keeps neither its slot nor
    // its release verb.
    m_indiceAccion = m_verboSoltar = 0;
    if (CItemInterfazMultiple::Init(controlador, nombre, clave, idItem) != 0) return 1;
    m_indiceAccion = indiceAccion;
    m_verboSoltar = verboSoltar;
    return 0;
}

void CItemAccionMultiple::Desactivar(CBicho*) {
    // No movement mode is tested here, unlike the single-unit item, and the unit parameter is
    // ignored: the order goes to the controller whatever its units are doing.
    EnviaVerbo(m_verboSoltar);
    m_bActivo = 0;
}

int32_t CItemAccionMultiple::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) m_indiceAccion = m_verboSoltar = 0;
    if (CItemInterfazMultiple::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bInicializado) return 0;
    // A failure in these two words uninitialises the item on reading, although its base block was
    // read correctly.
    if (SerializePalabrasItem(bEscribe, flujo, {&m_indiceAccion, &m_verboSoltar}) != 0) return FinLectura(bEscribe, 1);
    // The limit is that of the group tools, NUM_HERRAMIENTAS_MULTIPLES, not that of the
    // single-unit items. A slot equal to the limit is already refused. Writing skips the check.
    return FinLectura(bEscribe, !bEscribe && (m_indiceAccion < 0 || m_indiceAccion >= NUM_HERRAMIENTAS_MULTIPLES));
}

int32_t CItemArmaMultiple::Init(CControladorMultiple* controlador, const char* nombre, int32_t clave,
                                int32_t idItem, int32_t verboPulsar, int32_t verboSoltar, int32_t indiceAccion) {
    m_verboPulsar = m_verboSoltar = m_indiceAccion = 0;
    if (CItemInterfazMultiple::Init(controlador, nombre, clave, idItem) != 0) return 1;
    m_verboPulsar = verboPulsar;
    m_verboSoltar = verboSoltar;
    m_indiceAccion = indiceAccion;
    return 0;
}

void CItemArmaMultiple::Activar(CBicho*) {
    m_bActivo = 1;
    // The item becomes active even if it has no controller to take the verb.
    EnviaVerbo(m_verboPulsar);
}

void CItemArmaMultiple::Desactivar(CBicho*) {
    // Sent without looking at the active flag, so each call repeats the release verb.
    EnviaVerbo(m_verboSoltar);
    m_bActivo = 0;
}

int32_t CItemArmaMultiple::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) m_verboPulsar = m_verboSoltar = m_indiceAccion = 0;
    if (CItemInterfazMultiple::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bInicializado) return 0;
    // The order of the three words is the saved layout: press verb, release verb, tool slot.
    // Changing it would make existing records read into the wrong fields.
    if (SerializePalabrasItem(bEscribe, flujo, {&m_verboPulsar, &m_verboSoltar, &m_indiceAccion}) != 0)
        return FinLectura(bEscribe, 1);
    return FinLectura(bEscribe, !bEscribe && (m_indiceAccion < 0 || m_indiceAccion >= NUM_HERRAMIENTAS_MULTIPLES));
}

namespace {

// Tries weapon, tool and verb in that order and uses the first record present. Ownership passes to
// the caller on release; a refused Init frees the object and gives null, as does an empty search
// result. The controller is handed on unchecked.
CItemInterfazMultiple* CreaDe(CControladorMultiple* c, const CItemEncontrado& r) {
    if (r.arma) {
        auto item = std::make_unique<CItemArmaMultiple>();
        const CRegistroItemArma& a = *r.arma;
        if (item->Init(c, a.nombre, a.clave, a.item, a.verboDesenfunda, a.verboEnfunda, a.slot) != 0)
            return nullptr;
        return item.release();
    }
    if (r.herramienta) {
        auto item = std::make_unique<CItemAccionMultiple>();
        const CRegistroItemHerramienta& h = *r.herramienta;
        if (item->Init(c, h.nombre, h.clave, h.item, h.slot, h.verboSoltar) != 0) return nullptr;
        return item.release();
    }
    if (r.verbo) {
        auto item = std::make_unique<CItemVerboMultiple>();
        const CRegistroItemVerbo& v = *r.verbo;
        if (item->Init(c, v.nombre, v.clave, v.item, v.verbo) != 0) return nullptr;
        return item.release();
    }
    return nullptr;
}

} // namespace

CItemInterfazMultiple* CreateItemMultiple(CControladorMultiple* controlador, const char* nombre) {
    return CreaDe(controlador, FindItemMultiple(nombre));
}

CItemInterfazMultiple* CreateItemMultiplePorTipo(CControladorMultiple* controlador, int32_t clave) {
    // The key is looked up in the group tables; a key they lack gives null.
    return CreaDe(controlador, FindItemMultiplePorClave(clave));
}
