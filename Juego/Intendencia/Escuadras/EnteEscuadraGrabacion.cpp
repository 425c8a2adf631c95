// The squad's saved record and the saved forms of its order, report and member records. A count or a
// name out of what the running mission holds fails the read, which leaves the squad unloaded.
#include "Juego/Intendencia/Escuadras/EnteEscuadra.h"

#include "Juego/Contratos/MovimientoUnidad.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstdio>
#include <cstring>

namespace {

// Cuenta takes these limits as inclusive: a saved squad of 64 members is read, one of 65 fails
// before any array is resized. MAX_AVISOS also bounds the list of targets.
constexpr int32_t MAX_MIEMBROS = 64;
constexpr int32_t MAX_AVISOS = 4096;
constexpr int32_t MAX_EVENTOS = 4096;

// Throughout, a non-zero e writes and zero reads; the result is 0 on success and 1 on failure. The
// || stops at the first failure, so the sector is left alone when the position fails.
int32_t Lugar(int32_t e, float* pos, CSector** sector, CFlujoGrabacion* f) {
    return SerializeF32s(e, pos, 3, f) != 0 || SerializeRefEnte(e, sector, f) != 0;
}

// The bound keeps a damaged record from driving a huge resize: with max 64, both -1 and 65 return
// 1. When writing, the count goes out unchecked.
int32_t Cuenta(int32_t e, int32_t* n, int32_t max, CFlujoGrabacion* f) {
    if (SerializeI32(e, n, f) != 0) return 1;
    return !e && (*n < 0 || *n > max);
}

// A presence word ahead of each per-member array; reading accepts only the running squad's arrays.
int32_t Presencia(int32_t e, bool hay, CFlujoGrabacion* f) {
    // On reading, p is overwritten with the saved word and then compared with hay, which the
    // caller works out from the member count: a squad of 3 needs a non-zero word, an empty one
    // needs 0.
    int32_t p = hay ? 1 : 0;
    if (SerializeI32(e, &p, f) != 0) return 1;
    return !e && (p != 0) != hay;
}

} // namespace

// A position is saved by name, since a pointer means nothing in another run; an empty name stands
// for null in both directions.
int32_t SerializeRefPosicion(int32_t e, CPosicionEstrategica** posicion, CFlujoGrabacion* f) {
    char nombre[32] = {};
    if (e && *posicion) std::snprintf(nombre, sizeof nombre, "%s", (*posicion)->GetNombre());
    if (SerializeNombre32(e, nombre, f) != 0) return 1;
    if (e) return 0;
    *posicion = nombre[0] ? BuscaPosicionEstrategica(nombre) : nullptr;
    if (nombre[0] && !*posicion) {
        plat::Traza("Escuadra: la partida nombra la posicion %s, que no existe", nombre);
        return 1;
    }
    return 0;
}

// The first word of valores holds the bits of a float; memcpy reinterprets them with no numeric
// conversion, so 0x40400000 gives 3.0.
float COrdenMiembroEscuadra::GetVelocidad() const {
    float v;
    std::memcpy(&v, &valores[0], sizeof v);
    return v;
}

// The same chain writes and reads, so its order is the layout of the record: moving, adding or
// dropping a call makes existing saves unreadable.
int32_t COrdenMiembroEscuadra::Serialize(int32_t e, CFlujoGrabacion* f) {
    return SerializeI32(e, &tipo, f) != 0 || SerializeRefBichoReferencia(e, &bicho, f) != 0 ||
           SerializeRefPosicion(e, &posicion, f) != 0 || Lugar(e, pos, &sector, f) != 0 ||
           SerializeU32(e, &valores[0], f) != 0 || SerializeU32(e, &valores[1], f) != 0 ||
           estimulo.Serialize(e, f) != 0 || SerializeU8(e, &flag, f) != 0 || SerializeI32(e, &animacion, f) != 0 ||
           SerializeI32(e, &retardo, f) != 0 || Lugar(e, pos2, &sector2, f) != 0 ||
           SerializeI32(e, &aux[0], f) != 0 || SerializeI32(e, &aux[1], f) != 0 ||
           SerializeI32(e, &aux[2], f) != 0 || SerializeRefPosicion(e, &posicion2, f) != 0;
}

int32_t CAvisoEscuadra::Serialize(int32_t e, CFlujoGrabacion* f) {
    return SerializeI32(e, &tipo, f) != 0 || SerializeRefBichoReferencia(e, &autor, f) != 0 ||
           estimulo.Serialize(e, f) != 0 || Lugar(e, pos, &sector, f) != 0;
}

int32_t CAuxMiembroEscuadra::Serialize(int32_t e, CFlujoGrabacion* f) {
    return Lugar(e, pos, &sector, f) != 0 || SerializeI32(e, &palabras[0], f) != 0 ||
           SerializeI32(e, &palabras[1], f) != 0 || SerializeI32(e, &palabras[2], f) != 0 ||
           SerializeRefPosicion(e, &posicion, f) != 0;
}

int32_t EnteEscuadra::Serialize(int32_t e, CFlujoGrabacion* f) {
    // The running squad is emptied before a read, so nothing of it mixes with the saved one; a
    // failed write does not free it.
    if (!e) Free();
    const int32_t r = SerializeCuerpo(e, f);
    // A damaged record leaves nothing half read behind.
    if (r && !e) Free();
    return r;
}

int32_t EnteEscuadra::SerializeCuerpo(int32_t e, CFlujoGrabacion* f) {
    if (Ente::Serialize(e, f) != 0) return 1;
    if (!m_cargado) return 0;
    // Loaded only once the whole block has been read.
    if (!e) m_cargado = 0;
    char etiqueta[4] = {'E', 'N', 'T', 'E'};
    int32_t n = GetNumMiembros();
    int32_t r = SerializeDatos(f, e, etiqueta, 4) | SerializeI32(e, &m_estado, f);
    if (r || (!e && std::memcmp(etiqueta, "ENTE", 4) != 0)) return 1;
    // The 36-byte block.
    int32_t espera = m_ticksEspera;
    r = Cuenta(e, &n, MAX_MIEMBROS, f) | SerializeI32(e, &m_numVivos, f) | SerializeI32(e, &m_numEnFormacion, f) |
        SerializeI32(e, &espera, f) | SerializeU32(e, &m_eventoEspera, f) | SerializeI32(e, &m_pendienteArmar, f) |
        SerializeU32(e, &m_eventoDespertar, f) | SerializeI32(e, &m_ticksSinAvisos, f) |
        SerializeU8(e, &m_volverARuta, f) | SerializeU8(e, &m_cacheIntraFrame, f) | SerializeU8(e, &m_rodeando, f) |
        SerializeU8(e, &m_alertaMiembro, f);
    if (r) return 1;
    m_ticksEspera = espera;
    if (!e) {
        // Both counters have to fit the member count just read: with n = 5, a m_numVivos of 6
        // fails. The check comes before the arrays are resized.
        if (m_estado < 0 || m_estado > 11 || m_numVivos < 0 || m_numVivos > n || m_numEnFormacion < 0 ||
            m_numEnFormacion > n)
            return 1;
        // The five arrays get the same length here, so the loops below run n times and no array
        // carries a count of its own.
        m_miembros.resize(size_t(n));
        m_enFormacion.assign(size_t(n), 0);
        m_posiciones.assign(size_t(n), nullptr);
        m_ordenes.resize(size_t(n));
        m_aux.resize(size_t(n));
    }
    if (Lugar(e, m_posRuta.pos, &m_posRuta.sector, f) != 0) return 1;
    const bool hay = n > 0;
    if (Presencia(e, hay, f) != 0 || SerializeDatos(f, e, m_enFormacion.data(), n) != 0) return 1;
    if (Presencia(e, hay, f) != 0) return 1;
    for (CRefBicho& m : m_miembros)
        if (SerializeRefBichoReferencia(e, &m, f) != 0) return 1;
    if (Presencia(e, hay, f) != 0) return 1;
    for (CPosicionEstrategica*& p : m_posiciones)
        if (SerializeRefPosicion(e, &p, f) != 0) return 1;
    if (Presencia(e, hay, f) != 0) return 1;
    for (COrdenMiembroEscuadra& o : m_ordenes)
        if (o.Serialize(e, f) != 0) return 1;
    if (Presencia(e, hay, f) != 0) return 1;
    for (CAuxMiembroEscuadra& a : m_aux)
        if (a.Serialize(e, f) != 0) return 1;
    // Runs on writing too, so a mark other than 0 or 1 fails the save as well as the load.
    for (uint8_t b : m_enFormacion)
        if (b > 1) return 1;
    uint8_t conAleatorio = 1;
    uint32_t semilla = m_aleatorio.GetEstado();
    if (SerializeU8(e, &conAleatorio, f) != 0 || SerializeU32(e, &semilla, f) != 0) return 1;
    m_aleatorio.SetEstado(semilla);
    // The cursor's numbers come first and its route waits until the end, because a route reference
    // is resolved through m_rutas, which is read in between.
    if (SerializeI32(e, &m_cursor.paso, f) != 0 || SerializeI32(e, &m_cursor.sentido, f) != 0 ||
        SerializeI32(e, &m_cursor.iteracion, f) != 0 || m_rutas.Serialize(e, f) != 0 ||
        Lugar(e, m_posUltimoObjetivo.pos, &m_posUltimoObjetivo.sector, f) != 0)
        return 1;
    int32_t num = int32_t(m_eventosEsperados.size());
    if (Cuenta(e, &num, MAX_EVENTOS, f) != 0) return 1;
    if (!e) m_eventosEsperados.resize(size_t(num));
    for (CEventoEsperado& ev : m_eventosEsperados)
        if (SerializeU32(e, &ev.codigo, f) != 0 || SerializeU8(e, &ev.ocurrido, f) != 0) return 1;
    num = int32_t(m_avisos.size());
    if (Cuenta(e, &num, MAX_AVISOS, f) != 0) return 1;
    if (!e) m_avisos.resize(size_t(num));
    for (CAvisoEscuadra& a : m_avisos)
        if (a.Serialize(e, f) != 0) return 1;
    num = int32_t(m_objetivos.size());
    if (Cuenta(e, &num, MAX_AVISOS, f) != 0) return 1;
    if (!e) m_objetivos.resize(size_t(num));
    for (CObjetivo& o : m_objetivos)
        if (o.estimulo.Serialize(e, f) != 0 || SerializeRefBichoReferencia(e, &o.autor, f) != 0) return 1;
    if (m_rutas.SerializeRefRuta(e, f, &m_cursor.ruta) != 0) return 1;
    if (!e) {
        // The step pointer is not saved: it is derived again from the cursor, and is null without
        // a route. m_cargado is set last, so a failure in the block leaves it 0.
        m_paso = m_cursor.ruta ? m_cursor.ruta->GetPaso(m_cursor) : nullptr;
        m_cargado = 1;
    }
    return 0;
}
