// Fence and knockable-wall definitions: their keys, rules and saved forms.
#include "Juego/Volumenes/CInfoValla.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Contratos/RegistrosMapa.h"
#include "Juego/Volumenes/CServiciosVolumenes.h"
#include "Juego/Volumenes/VolumenesBasicos.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>
#include <new>

// Reads fence and knockable-wall definitions from mission nodes, and saves and restores them.
// Loading clears the definition first and sets valido at the end, so a load that stops early
// leaves it marked unusable. The saved forms start with that flag, and an invalid definition
// stores nothing more. A restored fence holds its facade as a number until RelinkFachada finds the
// object, which needs the world's facades in place. A knockable wall owns its name on the heap, so
// clearing and destruction both release it.
void CInfoValla::Clear() {
    // The name and sectorInicio are not reset here, so valido decides whether they mean anything.
    valido = 0;
    for (float& v : actual)
        v = 0.0f;
    for (int i = 0; i < 3; i++)
        posIni[i] = posFin[i] = 0.0f;
    escenario = 0;
    altura = holguraDerecha = holguraIzquierda = 0.0f;
    haciaDerecha = haciaIzquierda = especial = 0;
    numFachada = 0;
    sector = nullptr;
    fachada = nullptr;
}

int32_t CInfoValla::Load(CNodoEtiqueta* nodo) {
    Clear();
    if (!nodo) return 1;
    nodo->GetNombre32("TOKEN", nombre, "");
    nodo->GetVector3("POSINI", posIni, 0, 0, 0);
    nodo->GetVector3("POSFIN", posFin, 0, 0, 0);
    char esc[33];
    nodo->GetCadena("ESC", esc, sizeof(esc), "Desconocido");
    escenario = GetServiciosMundo()->GetNumEscenario(esc);
    if (escenario < 0) {
        plat::Traza("Valla %s: escenario \"%s\" desconocido", nombre, esc);
        // The negative look-up result is replaced so that the failed definition does not keep an
        // invalid scenario number.
        escenario = 0;
        return 1;
    }
    sector = GetServiciosMundo()->GetSectorBajo(escenario, posIni);
    // A start point placed slightly below the floor has no sector beneath it, so the search is
    // repeated upwards before the fence is refused.
    if (!sector) sector = GetServiciosMundo()->GetSectorEncima(escenario, posIni);
    if (!sector) {
        plat::Traza("Valla %s: su punto inicial no esta sobre ningun sector", nombre);
        return 1;
    }
    altura = nodo->GetFloat("ALTURA", 0.0f);
    holguraDerecha = nodo->GetFloat("HOLGURADERECHA", 0.0f);
    holguraIzquierda = nodo->GetFloat("HOLGURAIZQUIERDA", 0.0f);
    especial = nodo->GetBool("ESPECIAL", false);
    haciaDerecha = nodo->GetBool("HACIADERECHA", false);
    haciaIzquierda = nodo->GetBool("HACIAIZQUIERDA", false);
    sectorInicio = sector;
    for (int i = 0; i < 3; i++)
        actual[i] = posIni[i];
    // One fence of the shipped data is drawn the wrong way round on that sector.
    if (std::strcmp(nombre, "VALLA43") == 0 && sector->numero == 1149) haciaIzquierda = 0;
    valido = 1;
    return 0;
}

// Facades are asked for by index until null marks the end of the list. When no number matches,
// fachada keeps its value, which is null after a restore because Clear reset it.
void CInfoValla::RelinkFachada() {
    CServiciosVolumenes* s = GetServiciosVolumenes();
    for (int32_t i = 0;; i++) {
        CInfoFachada* f = s->GetFachada(i);
        if (!f) return;
        if (f->numero == numFachada) {
            fachada = f;
            return;
        }
    }
}

int32_t CInfoValla::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Clear();
    if (SerializeU8(bEscribe, &valido, flujo) != 0) return 1;
    if (!valido) return 0;
    uint8_t reservado = 0;
    // The chain stops at the first failure, and its order is the saved layout. The part from
    // posIni to numFachada makes 52 bytes: 24 for the two points, 20 from escenario to
    // holguraIzquierda with the padded haciaDerecha, 4 single bytes and 4 for the number. The two
    // reservado bytes are filler whose read value is dropped.
    const bool bien =
        SerializeByteConRelleno(bEscribe, &valido, flujo) == 0 &&
        SerializeF32s(bEscribe, actual, 3, flujo) == 0 &&
        SerializeCadena(bEscribe, nombre, sizeof(nombre), flujo) == 0 &&
        SerializeRefEnte(bEscribe, &sectorInicio, flujo) == 0 &&
        SerializeF32s(bEscribe, posIni, 3, flujo) == 0 && SerializeF32s(bEscribe, posFin, 3, flujo) == 0 &&
        SerializeI32(bEscribe, &escenario, flujo) == 0 && SerializeF32(bEscribe, &altura, flujo) == 0 &&
        SerializeF32(bEscribe, &holguraDerecha, flujo) == 0 &&
        SerializeByteConRelleno(bEscribe, &haciaDerecha, flujo) == 0 &&
        SerializeF32(bEscribe, &holguraIzquierda, flujo) == 0 &&
        SerializeU8(bEscribe, &reservado, flujo) == 0 && SerializeU8(bEscribe, &haciaIzquierda, flujo) == 0 &&
        SerializeU8(bEscribe, &especial, flujo) == 0 && SerializeU8(bEscribe, &reservado, flujo) == 0 &&
        SerializeI32(bEscribe, &numFachada, flujo) == 0 && SerializeRefEnte(bEscribe, &sector, flujo) == 0;
    if (!bien) {
        // A failed write leaves the live definition as it was; a failed read would leave it half
        // filled, so it is cleared.
        if (!bEscribe) Clear();
        return 1;
    }
    return 0;
}

void CInfoParedGolpeable::FreeNombre() {
    delete[] nombre;
    // Set to null so that a later call, such as the destructor's after Clear, does not delete the
    // name twice.
    nombre = nullptr;
}

// Leaves valido alone, so Load and Serialize set it to 0 themselves. The contact count and tick
// are kept as well.
void CInfoParedGolpeable::Clear() {
    FreeNombre();
    escenario = 0;
    for (int i = 0; i < 3; i++)
        baseIzquierda[i] = baseDerecha[i] = 0.0f;
    altura = 0.0f;
}

void CInfoParedGolpeable::Free() {
    if (valido) FreeNombre();
    valido = 0;
}

int32_t CInfoParedGolpeable::Load(CNodoEtiqueta* nodo) {
    Clear();
    valido = 0;
    if (!nodo) return 1;
    char texto[MAX_NOMBRE + 1];
    nodo->GetCadena("NOMBRE", texto, sizeof(texto), "");
    // An empty name is held as a null pointer, which GetNombre turns back into an empty string and
    // Serialize stores as absent.
    if (texto[0]) {
        nombre = new (std::nothrow) char[std::strlen(texto) + 1];
        if (!nombre) return 1;
        std::strcpy(nombre, texto);
    }
    bool escenarioDesconocido = false;
    nodo->GetCadena("ESCENARIO", texto, sizeof(texto), "");
    if (texto[0]) {
        const int32_t e = GetServiciosMundo()->GetNumEscenario(texto);
        if (e >= 0) {
            escenario = e;
        } else {
            plat::Traza("Pared golpeable %s: ESCENARIO \"%s\" desconocido", GetNombre(), texto);
            // Reading goes on after an unknown scenario, and the verdict falls at the end. A
            // definition with no ESCENARIO at all is accepted and keeps scenario 0 from Clear.
            escenarioDesconocido = true;
        }
    }
    nodo->GetVector3("BASEIZ", baseIzquierda, 0, 0, 0);
    nodo->GetVector3("BASEDER", baseDerecha, 0, 0, 0);
    altura = nodo->GetFloat("ALTURA", 0.0f);
    valido = altura > 0.0f && !escenarioDesconocido;
    return valido ? 0 : 1;
}

void CInfoParedGolpeable::GetBases(float* izq, float* der) const {
    for (int i = 0; i < 3; i++) {
        izq[i] = baseIzquierda[i];
        der[i] = baseDerecha[i];
    }
}

// Gives just x and y, so two floats for each end are enough.
void CInfoParedGolpeable::GetBases2D(float* izq, float* der) const {
    for (int i = 0; i < 2; i++) {
        izq[i] = baseIzquierda[i];
        der[i] = baseDerecha[i];
    }
}

int32_t CInfoParedGolpeable::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        Clear();
        valido = 0;
    }
    if (SerializeU8(bEscribe, &valido, flujo) != 0) return 1;
    if (!valido) return 0;
    // After a failed read, Clear also releases a name that was allocated but not completely read.
    // A failed write changes nothing.
    auto falla = [&]() {
        if (!bEscribe) {
            Clear();
            valido = 0;
        }
        return 1;
    };
    uint32_t presente = nombre ? 1 : 0;
    if (SerializeU32(bEscribe, &presente, flujo) != 0) return falla();
    if (presente) {
        // The length counts the closing zero, so "abc" is stored as 4 and the longest name, of 100
        // characters, as 101.
        uint32_t largo = bEscribe ? uint32_t(std::strlen(nombre) + 1) : 0;
        if (SerializeU32(bEscribe, &largo, flujo) != 0) return falla();
        // A stored length that no definition can have is refused before anything is allocated.
        if (largo < 1 || largo > uint32_t(MAX_NOMBRE + 1)) return falla();
        if (!bEscribe) {
            nombre = new (std::nothrow) char[largo];
            if (!nombre) return falla();
        }
        if (SerializeDatos(flujo, bEscribe, nombre, int32_t(largo)) != 0) return falla();
        // The last byte is tested first, which keeps strlen within the buffer. The second test
        // refuses a zero in the middle: a length of 4 holding 'a', 0, 'b', 0 gives 2 and fails.
        if (!bEscribe && (nombre[largo - 1] != 0 || std::strlen(nombre) + 1 != largo)) return falla();
    }
    if (SerializeI32(bEscribe, &escenario, flujo) != 0 ||
        SerializeF32s(bEscribe, baseIzquierda, 3, flujo) != 0 ||
        SerializeF32s(bEscribe, baseDerecha, 3, flujo) != 0 || SerializeF32(bEscribe, &altura, flujo) != 0)
        return falla();
    return 0;
}
