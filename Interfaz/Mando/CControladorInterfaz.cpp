// The controller base's start values and its saved record.
#include "Interfaz/Mando/CControladorInterfaz.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>

int32_t CControladorInterfaz::Init(int32_t dueno, const char* nombre) {
    // Clear wipes the name, so it has to run before the copy; a null name leaves it empty.
    Clear();
    if (nombre) {
        std::strncpy(m_nombre, nombre, TAM_NOMBRE - 1);
        // strncpy adds no terminator when the source fills the count, so names are cut to 39
        // characters.
        m_nombre[TAM_NOMBRE - 1] = 0;
    }
    m_dueno = dueno;
    m_bInicializado = 1;
    return 0;
}

void CControladorInterfaz::Clear() {
    std::memset(m_nombre, 0, sizeof(m_nombre));
    m_itemActivo = 0;
    m_bConduceTeclado = m_bBuceaTeclado = 0;
    std::memset(m_modificadores, 0, sizeof(m_modificadores));
    m_bSeleccionado = 0;
    m_bActivo = 0;
}

int32_t CControladorInterfaz::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Fields outside the record, such as the modifiers, are reset too, and a record with the flag
    // at 0 leaves the rest cleared.
    if (!bEscribe) Clear();
    if (SerializeU8(bEscribe, &m_bInicializado, flujo) != 0) return 1;
    // An uninitialised controller's record ends after its flag.
    if (!m_bInicializado) return 0;
    int32_t r = 0;
    if (bEscribe) {
        r |= flujo->Write(m_nombre, TAM_NOMBRE) == TAM_NOMBRE ? 0 : 1;
    } else {
        r |= flujo->Read(m_nombre, TAM_NOMBRE) == TAM_NOMBRE ? 0 : 1;
        // A name that fills its field is cut so that it always ends.
        m_nombre[TAM_NOMBRE - 1] = 0;
    }
    // The order is the record's layout: from here 4 + 1 + 3 + 4 + 1 + 1 bytes make the 14-byte
    // block, then the selected byte follows.
    r |= SerializeI32(bEscribe, &m_itemActivo, flujo);
    r |= SerializeU8(bEscribe, &m_bActivo, flujo);
    for (uint8_t& b : m_relleno)
        r |= SerializeU8(bEscribe, &b, flujo);
    r |= SerializeI32(bEscribe, &m_dueno, flujo);
    r |= SerializeU8(bEscribe, &m_bConduceTeclado, flujo);
    r |= SerializeU8(bEscribe, &m_bBuceaTeclado, flujo);
    r |= SerializeU8(bEscribe, &m_bSeleccionado, flujo);
    // A partly read controller must not pass as initialised; a failed write leaves the live one
    // untouched.
    if (r && !bEscribe) m_bInicializado = 0;
    return r ? 1 : 0;
}

void CControladorInterfaz::PonCursorSeleccion(CBicho* bicho, int32_t tipo) {
    if (!bicho) return;
    // Kinds 1 and 2 both switch the cursor on; the difference reaches only the trace.
    bicho->SetCursorSeleccion(tipo != 0);
    plat::Traza("Interfaz: cursor de seleccion %d bajo %s", tipo, bicho->GetNombre());
}

void CControladorInterfaz::RefrescaVisibilidad(CBicho* bicho) {
    const COcupacionAsiento* asiento = bicho ? bicho->GetOcupacionAsiento() : nullptr;
    // A seat counts only once the unit is inside; until then, or with no vehicle, the unit's own
    // animator is refreshed.
    CBicho* vehiculo = asiento && asiento->IsDentro() ? asiento->GetVehiculo() : nullptr;
    CBicho* b = vehiculo ? vehiculo : bicho;
    if (Animador* a = b ? b->GetAnimador() : nullptr) a->ReaplicaVisible();
}
