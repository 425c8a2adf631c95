// The dramatic-view manager's saved block ("GEST"): its flags, the shown and previous requests, the
// queue, and each request as its "INFO" record.
#include "Interfaz/Visor/CGestorDramaticas.h"

#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>

namespace {

// Size of the name field in the record, its closing zero included: 39 usable characters.
constexpr int32_t kNombreControlador = 40;
// A queue longer than this is not one this program wrote.
constexpr int32_t kMaxCola = 4096;

} // namespace

// One body serves both directions, so the order of the calls is the record's format. Errors are
// gathered in e, and the result is 0 or 1.
int32_t CGestorDramaticas::SerializePeticion(int32_t bEscribe, CPeticionDramatica* p,
                                             CFlujoGrabacion* flujo) {
    int32_t e = SerializeI32(bEscribe, &p->tipo, flujo);
    e |= SerializeI32(bEscribe, &p->id, flujo);
    e |= SerializeU8(bEscribe, &p->conBicho, flujo);
    // conBicho chooses which of the two record shapes follows, so a failed read or a value other
    // than 0 or 1 stops here, before anything is read under the wrong shape.
    if (e || p->conBicho > 1) return 1;
    e |= SerializeEtiqueta4(bEscribe, "INFO", flujo);
    if (p->conBicho) {
        e |= SerializeRefBicho(bEscribe, &p->bicho, flujo);
        e |= SerializeRefBicho(bEscribe, &p->objetivo, flujo);
        e |= SerializeDato12(bEscribe, p->punto, &p->sector, flujo);
        e |= SerializeI32(bEscribe, &p->rumbo, flujo);
        e |= SerializeI32(bEscribe, &p->altura, flujo);
        // The controller is saved by name, since a pointer means nothing in a later run. The
        // buffer starts zeroed, so the bytes after a short name are the same in every save.
        char nombre[kNombreControlador] = {};
        if (bEscribe && p->controlador && m_entorno)
            if (const char* n = m_entorno->GetNombreControlador(p->controlador))
                std::strncpy(nombre, n, kNombreControlador - 1);
        e |= SerializeDatos(flujo, bEscribe, nombre, kNombreControlador);
        if (!bEscribe) {
            // The bytes come from the file, so the last one is forced to zero before they are used
            // as a string. An empty name, or no m_entorno to ask, leaves the controller null.
            nombre[kNombreControlador - 1] = 0;
            p->controlador = nombre[0] && m_entorno ? m_entorno->FindControlador(nombre) : nullptr;
        }
    } else {
        e |= SerializeDato12(bEscribe, p->camara, &p->sectorCamara, flujo);
        e |= SerializeI32(bEscribe, &p->escenario, flujo);
        e |= SerializeU32(bEscribe, &p->giro, flujo);
        e |= SerializeU32(bEscribe, &p->inclinacion, flujo);
        e |= SerializeF32(bEscribe, &p->zoom, flujo);
        if (!bEscribe && !std::isfinite(p->zoom)) return 1;
    }
    e |= SerializeEtiqueta4(bEscribe, "INFO", flujo);
    // One test covers six floats, because a NaN or an infinity in any of them makes the sum
    // non-finite.
    if (!bEscribe &&
        !std::isfinite(p->punto[0] + p->punto[1] + p->punto[2] + p->camara[0] + p->camara[1] + p->camara[2]))
        return 1;
    return e ? 1 : 0;
}

int32_t CGestorDramaticas::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!flujo) return 1;
    // Emptied first, so that the requests read below are the whole queue.
    if (!bEscribe) Reset();
    auto falla = [this] {
        Free();
        Reset();
        return 1;
    };
    // Written twice: this byte tells whether a block follows at all, and the one after the opening
    // tag is the value a load keeps.
    uint8_t inicializado = m_bInicializado ? 1 : 0;
    if (SerializeU8(bEscribe, &inicializado, flujo) != 0) return falla();
    if (!inicializado) {
        if (!bEscribe) m_bInicializado = false;
        return 0;
    }
    if (SerializeEtiqueta4(bEscribe, "GEST", flujo) != 0 ||
        SerializeU8(bEscribe, &inicializado, flujo) != 0 ||
        SerializePeticion(bEscribe, &m_mostrada, flujo) != 0 ||
        SerializePeticion(bEscribe, &m_anterior, flujo) != 0)
        return falla();
    int32_t n = int32_t(m_cola.size());
    // The count is checked before the loop, so a damaged one cannot drive thousands of reads. The
    // limit holds for writing too: a queue of 4097 requests fails the save.
    if (SerializeI32(bEscribe, &n, flujo) != 0 || n < 0 || n > kMaxCola) return falla();
    if (bEscribe) {
        for (CPeticionDramatica& p : m_cola)
            if (SerializePeticion(bEscribe, &p, flujo) != 0) return falla();
    } else {
        for (int32_t i = 0; i < n; ++i) {
            CPeticionDramatica p;
            if (SerializePeticion(bEscribe, &p, flujo) != 0) return falla();
            Encola(p, true);
        }
    }
    uint8_t ventana = m_bVentana ? 1 : 0, control = m_bControlDirecto ? 1 : 0;
    // m_siguienteId is read after the queue, so the saved number stands whatever Encola did to it.
    // The two flags wait in locals until the closing tag has matched.
    if (SerializeU8(bEscribe, &ventana, flujo) != 0 || SerializeI32(bEscribe, &m_siguienteId, flujo) != 0 ||
        SerializeU8(bEscribe, &control, flujo) != 0 || SerializeEtiqueta4(bEscribe, "GEST", flujo) != 0)
        return falla();
    if (!bEscribe) {
        m_bVentana = ventana != 0;
        m_bControlDirecto = control != 0;
        m_bInicializado = inicializado != 0;
    }
    return 0;
}
