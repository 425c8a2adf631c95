// The senses' saved form: every field in one order for both directions, between two "SENT" tags.
// Counts and references are checked on reading; a failure leaves the senses freed and reset.
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/Serializacion.h"

#include <cstring>

namespace {

// Largest count accepted on reading, 4096. It is tested before a list is resized, so a damaged
// count cannot ask for a huge allocation. Writing does not test it: a list that grew past 4096
// would be saved and then refused on loading.
constexpr int32_t MAX_LISTA = 1 << 12;

// Returns 1 on failure. The reference is resolved to a plain pointer for the reference writer, and
// on reading the pointer that comes back is set into ref. On failure ref keeps what it held.
int32_t SerializeRef(int32_t bEscribe, CRefBicho& ref, CFlujoGrabacion* flujo) {
    CBicho* b = ref.Get();
    if (SerializeRefBicho(bEscribe, &b, flujo)) return 1;
    if (!bEscribe) ref.Set(b);
    return 0;
}

// A count that must lie in 0..max on reading.
int32_t SerializeCuenta(int32_t bEscribe, int32_t* n, int32_t max, CFlujoGrabacion* flujo) {
    if (SerializeI32(bEscribe, n, flujo)) return 1;
    // The range is judged on reading alone, and both ends are allowed: with max 4096, the counts 0
    // and 4096 pass, while -1 and 4097 fail.
    return !bEscribe && (*n < 0 || *n > max) ? 1 : 0;
}

} // namespace

// A follower not in use is saved as its enUso byte alone, so both directions must stop at the same
// point. Adding or moving a field here changes the saved layout for writing and reading together.
int32_t CSeguidorPisadas::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // Reading starts from a fresh follower, so one saved as not in use comes back without
    // leftovers of an earlier trail.
    if (!bEscribe) *this = CSeguidorPisadas();
    if (SerializeU8(bEscribe, &enUso, flujo)) return 1;
    if (!enUso) return 0;
    if (SerializeRef(bEscribe, autor, flujo) || SerializeI32(bEscribe, &valores[0], flujo) ||
        SerializeI32(bEscribe, &valores[1], flujo) || SerializeI32(bEscribe, &secuencia, flujo) ||
        SerializeU8(bEscribe, &hayPisada, flujo) || SerializeRef(bEscribe, seguido, flujo) ||
        SerializeF32s(bEscribe, pos, 3, flujo) || SerializeRefEnte(bEscribe, &sector, flujo) ||
        SerializeU8(bEscribe, &nueva, flujo) || SerializeI32(bEscribe, &secuenciaRef, flujo)) {
        // A follower filled halfway must not pass for a usable one. The 1 returned also makes the
        // whole senses' load fail.
        enUso = 0;
        return 1;
    }
    return 0;
}

// The three numbers come first and the references after them, because on reading the size must be
// known before there are elements to fill.
int32_t CSentidos::SerializeListaVistos(int32_t bEscribe, CListaVistos& l, CFlujoGrabacion* flujo) {
    int32_t n = int32_t(l.bichos.size());
    if (SerializeCuenta(bEscribe, &n, MAX_LISTA, flujo) ||
        SerializeCuenta(bEscribe, &l.capacidad, MAX_LISTA, flujo) ||
        SerializeCuenta(bEscribe, &l.paso, MAX_LISTA, flujo))
        return 1;
    // On reading this makes n empty references, so the loop below serves both directions: it walks
    // existing elements and either writes or fills them.
    if (!bEscribe) l.bichos.assign(size_t(n), CRefBicho());
    for (CRefBicho& r : l.bichos)
        if (SerializeRef(bEscribe, r, flujo)) return 1;
    return 0;
}

// Returns 0 on success and 1 on failure. The blocks run in a fixed order that is the saved format
// itself, so a field inserted, removed or moved breaks the reading of existing saves.
int32_t CSentidos::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // The agenda is refilled further down by appending, not by assignment, so reading relies on
    // this reset having emptied it.
    if (!bEscribe) Reset();
    if (SerializeU8(bEscribe, &m_bInicializado, flujo)) {
        m_bInicializado = 0;
        return 1;
    }
    // Uninitialised senses are this one byte in the save, without tags, and that counts as
    // success.
    if (!m_bInicializado) return 0;
    char etiqueta[4] = {'S', 'E', 'N', 'T'};
    int32_t r = SerializeDatos(flujo, bEscribe, etiqueta, 4);
    // Runs a block only while r is still 0. After the first failure the remaining blocks are
    // skipped, so they neither read from a wrong position nor build on bad counts.
    auto paso = [&](auto&& f) {
        if (!r) r = f() ? 1 : 0;
    };
    paso([&] {
        return SerializeU8(bEscribe, &m_bActivo, flujo) || SerializeRefBicho(bEscribe, &m_pBicho, flujo);
    });
    paso([&] { return m_actual.Serialize(bEscribe, flujo) || m_segunda.Serialize(bEscribe, flujo); });
    for (CReaccion& x : m_reacciones)
        paso([&] {
            // Three bytes written as zero and dropped on reading. They belong to the layout and
            // must stay, or the timer after them would be read from the wrong place.
            uint8_t reservado[3] = {};
            // A negative timer is a failure in both directions, so such a value cannot be saved
            // either.
            return SerializeU8(bEscribe, &x.activa, flujo) || SerializeDatos(flujo, bEscribe, reservado, 3) ||
                   SerializeI32(bEscribe, &x.timer, flujo) || x.timer < 0;
        });
    paso([&] {
        return SerializeListaVistos(bEscribe, m_ventanas, flujo) ||
               SerializeListaVistos(bEscribe, m_pistas, flujo) ||
               SerializeListaVistos(bEscribe, m_escondites, flujo);
    });
    paso([&] {
        int32_t n = int32_t(m_cadaveres.size());
        if (SerializeCuenta(bEscribe, &n, MAX_LISTA, flujo)) return 1;
        if (!bEscribe) m_cadaveres.assign(size_t(n), CCadaver());
        for (CCadaver& c : m_cadaveres)
            if (SerializeRef(bEscribe, c.bicho, flujo) || SerializeU8(bEscribe, &c.examinado, flujo))
                return 1;
        return 0;
    });
    paso([&] {
        // On writing this is the agenda's real size; on reading it is overwritten, and more than
        // MAX_PERCEPCIONES is refused.
        int32_t n = m_agenda.GetNum();
        if (SerializeCuenta(bEscribe, &n, CListaPercepciones::MAX_PERCEPCIONES, flujo)) return 1;
        if (bEscribe) {
            for (auto it = m_agenda.Begin(); it != m_agenda.End(); ++it)
                if (it->Serialize(1, flujo)) return 1;
            return 0;
        }
        for (int32_t i = 0; i < n; ++i) {
            CPercepcion p;
            // Each perception is read into a local and then appended, in saved order. An append
            // that is refused fails the load too, so the agenda cannot end up shorter than its
            // count says.
            if (p.Serialize(0, flujo) || !m_agenda.Append(p)) return 1;
        }
        return 0;
    });
    paso([&] {
        return SerializeI32(bEscribe, &m_prioridadInterrupcion, flujo) ||
               SerializeU8(bEscribe, &m_bAlertado, flujo) || SerializeU8(bEscribe, &m_bVista, flujo) ||
               SerializeU8(bEscribe, &m_bOido, flujo) || SerializeU8(bEscribe, &m_byteSinNombre, flujo) ||
               SerializeU8(bEscribe, &m_bSordo, flujo) || SerializeI32(bEscribe, &m_valores[0], flujo) ||
               SerializeI32(bEscribe, &m_valores[1], flujo) ||
               SerializeU8(bEscribe, &m_byteTrasTeatro, flujo) ||
               SerializeU8(bEscribe, &m_bCabezaCambiada, flujo) ||
               SerializeU8(bEscribe, &m_bCabezaCambiadaTick, flujo) ||
               SerializeU8(bEscribe, &m_bRetomarCabeza, flujo) || SerializeU8(bEscribe, &m_bTeatro, flujo) ||
               SerializeU8(bEscribe, &m_bMensajes, flujo) || SerializeU8(bEscribe, &m_bSuscriptor, flujo) ||
               SerializeI32(bEscribe, &m_reglaEmpate, flujo);
    });
    paso([&] {
        int32_t n = int32_t(m_pendientes.size());
        // Held to MAX_PENDIENTES, the same limit AddPendiente keeps while playing, not to the
        // general list limit.
        if (SerializeCuenta(bEscribe, &n, MAX_PENDIENTES, flujo)) return 1;
        if (!bEscribe) m_pendientes.assign(size_t(n), CPercepcion());
        for (CPercepcion& p : m_pendientes)
            if (p.Serialize(bEscribe, flujo)) return 1;
        return 0;
    });
    paso([&] { return SerializeRef(bEscribe, m_ignorado, flujo); });
    paso([&] {
        int32_t n = int32_t(m_handles.size());
        if (SerializeCuenta(bEscribe, &n, MAX_LISTA, flujo)) return 1;
        if (!bEscribe) m_handles.assign(size_t(n), CHandle());
        for (CHandle& h : m_handles)
            if (SerializeI32(bEscribe, &h.grupo, flujo) || SerializeI32(bEscribe, &h.hueco, flujo)) return 1;
        return 0;
    });
    paso([&] {
        return SerializeU8(bEscribe, &m_bAzul, flujo) ||
               SerializeDatos(flujo, bEscribe, m_colorGuardado, 3) ||
               SerializeU32(bEscribe, &m_estadoCompor, flujo) || m_pisadas.Serialize(bEscribe, flujo) ||
               SerializeI32(bEscribe, &m_modoVista, flujo) ||
               m_objetivoRecordado.Serialize(bEscribe, flujo) ||
               SerializeU32(bEscribe, &m_contadorAzul, flujo) ||
               SerializeU8(bEscribe, &m_bSensoUltimoTick, flujo) ||
               SerializeU32(bEscribe, &m_timersActivos, flujo);
    });
    paso([&] {
        int32_t n = int32_t(m_ignoradosTemporales.size());
        if (SerializeCuenta(bEscribe, &n, MAX_LISTA, flujo)) return 1;
        if (!bEscribe) m_ignoradosTemporales.assign(size_t(n), CIgnoradoTemporal());
        for (CIgnoradoTemporal& t : m_ignoradosTemporales) {
            // Written as 1 before each entry. A 0 found on reading is a failure, not an entry to
            // skip.
            int32_t presente = 1;
            if (SerializeI32(bEscribe, &presente, flujo) || !presente ||
                SerializeRef(bEscribe, t.bicho, flujo) || SerializeI32(bEscribe, &t.ticks, flujo))
                return 1;
        }
        return 0;
    });
    // The closing tag goes through even after a failure, as the opening one did.
    char cierre[4] = {'S', 'E', 'N', 'T'};
    if (SerializeDatos(flujo, bEscribe, cierre, 4)) r = 1;
    if (r) {
        // Applies to a failed write as well as a failed read: in both cases these senses lose
        // their contents and are left uninitialised.
        Free();
        Reset();
        m_bInicializado = 0;
        return 1;
    }
    return 0;
}
