// The boxes' and event objects' reading, attaching, messages and saved forms.
#include "Juego/Comportamientos/Objetos/ComporCajas.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Objetos/ComporLanzables.h"
#include "Juego/Comportamientos/Objetos/ComporSenuelos.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Comportamientos/TablasTipos.h"
#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>

// Turns tagged nodes, messages and saved records into the state of boxes, event launchers and
// declared-kind objects. Load fills a behaviour's own fields, SetBicho marks the entity from them,
// and for the box and the data-bearing generic kinds hands it the address of their data words.
// Insertion then links them to the script and the world's lists where an event or a text was
// given, and RecibeMensaje changes them in play. Each SerializePropio reads and writes through the
// same calls, so the order of the fields is the layout of the record.
static_assert(sizeof(CDatosMinaSubmarinaMapa) <= sizeof(int32_t), "the sea mine's flags fit its first data word");

namespace {
constexpr int32_t MSG_OPERADO = 46, MSG_EVENTO = 50, MSG_FORZADA = 130, MSG_COGIDA = 196, MSG_DEJADA = 197;
constexpr uint32_t OBJ_CAJA = 0x8000000, OBJ_RADIO_SIMPLE = 0x800000, OBJ_CACHE = 0x400;
constexpr uint32_t LISTA_SELECCION = 1;

// Null when there is no world yet, so callers must test the result before they use it.
ISeccionesScript* Guion() {
    CMundo* m = GetMundo();
    return m ? m->GetScript() : nullptr;
}
} // namespace

// The carrier is only referred to, never owned, so it is forgotten and not freed. The fresh record
// has cerrada at 0; it is Load that makes a box closed by default.
void ComporCaja::LiberaPropio() {
    m_pPortador = nullptr;
    m_datos = CDatosCaja{};
}

int32_t ComporCaja::Load(CNodoEtiqueta* nodo) {
    Reset();
    const int32_t r = CComportamiento::Load(nodo);
    if (r != 0 || !nodo) return r;
    m_datos.cerrada = nodo->GetBool("CERRADA", true) ? 1 : 0;
    m_datos.evento = LeeCodigo(nodo, "EVENTO_SELECCIONABLE");
    return 0;
}

int32_t ComporCaja::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    // The entity is given the address of the live record, not a copy made here, so m_datos has to
    // stay where it is while the entity is attached.
    bicho->SetTipoObjeto(TPB_CAJA, &m_datos);
    SetBitsHerramienta(bicho, HERR_CAJA);
    bicho->Flags(PALABRA_OBJETO) |= OBJ_CAJA;
    // Derived from cerrada at each attach: a closed box shows no inventory until MSG_FORZADA sets
    // the same bit.
    if (!m_datos.cerrada) bicho->Flags(PALABRA_INTERACCION) |= INTERACCION_INVENTARIO;
    bicho->SetResaltado(true);
    return 0;
}

void ComporCaja::OnInsertaEnMundo() {
    // A box without an event stays selectable from the start. One with an event subscribes to it
    // and leaves the selection list until that event arrives as MSG_EVENTO.
    if (!m_datos.evento || !m_pBicho) return;
    if (auto* guion = dynamic_cast<CSeccionesScript*>(Guion())) guion->AddSuscriptorEvento(m_datos.evento, m_pBicho);
    if (CMundo* m = GetMundo()) m->RemoveBichoListas(m_pBicho, LISTA_SELECCION);
}

void ComporCaja::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    switch (codigo) {
    case MSG_EVENTO:
        // The event code travels in the pointer value itself, so datos is never dereferenced here:
        // code 0x1234 arrives as the address 0x1234. Zero means no event, which keeps a message
        // with null data from matching.
        if (m_datos.evento && uint32_t(reinterpret_cast<uintptr_t>(datos)) == m_datos.evento)
            if (CMundo* m = GetMundo()) m->AddBichoListas(m_pBicho, LISTA_SELECCION);
        break;
    case MSG_FORZADA:
        // The field and the entity's bit change together; the field is what the saved game keeps,
        // the bit what the entity shows.
        m_datos.cerrada = 0;
        m_pBicho->Flags(PALABRA_INTERACCION) |= INTERACCION_INVENTARIO;
        plat::Traza("%s: forzada", m_pBicho->GetNombre());
        break;
    case MSG_COGIDA:
        // The first carrier keeps the box: a second pick-up is ignored until the box has been
        // dropped.
        if (m_pPortador || !datos) break;
        m_pPortador = static_cast<CBicho*>(datos);
        m_pBicho->SetResaltado(false);
        m_pBicho->SetPropietario(m_pPortador);
        break;
    case MSG_DEJADA:
        // A drop with no carrier is ignored, so it neither restarts the animation nor clears an
        // owner.
        if (!m_pPortador) break;
        m_pPortador = nullptr;
        m_pBicho->SetPropietario(nullptr);
        m_pBicho->PlayAnimacion(IndexOfAnimacion("BASE"), -1.0f, 1.0f);
        m_pBicho->SetResaltado(true);
        break;
    default:
        break;
    }
}

int32_t ComporCaja::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    // The chain stops at the first field that fails and yields 1. The padding bytes of CDatosCaja
    // are not part of the record.
    return SerializeRefBicho(w, &m_pPortador, f) != 0 || SerializeU8(w, &m_datos.cerrada, f) != 0 ||
           SerializeU32(w, &m_datos.evento, f) != 0;
}

void CComporLanzaEventoBase::LiberaPropio() {
    m_evento = 0;
    std::memset(m_tooltip, 0, sizeof m_tooltip);
}

int32_t CComporLanzaEventoBase::Load(CNodoEtiqueta* nodo) {
    Reset();
    // Cleared here as well, so the event and the tooltip are empty even if the base load fails.
    LiberaPropio();
    const int32_t r = CComportamiento::Load(nodo);
    if (r != 0 || !nodo) return r;
    // The tag to read is fixed by the derived class's constructor, "EVENTO" or "EVENTO_QUE_LANZA";
    // everything else in this load is shared.
    m_evento = LeeCodigo(nodo, m_clave);
    nodo->GetCadena("TOOLTIP", m_tooltip, sizeof m_tooltip, "");
    return 0;
}

void CComporLanzaEventoBase::OnInsertaEnMundo() {
    // An empty tooltip leaves the entity's own text code untouched.
    if (m_tooltip[0] && m_pBicho) m_pBicho->m_codigoTexto = CodigoDeTexto(m_tooltip);
}

void CComporLanzaEventoBase::RecibeMensaje(int32_t codigo, void* /*datos*/) {
    // Nothing records that the event was sent, so each operation sends it again.
    if (codigo != MSG_OPERADO || !m_evento) return;
    if (ISeccionesScript* g = Guion()) g->SendEvento(m_evento);
    if (m_pBicho) plat::Traza("%s: lanza su evento", m_pBicho->GetNombre());
}

int32_t CComporLanzaEventoBase::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    // The whole tooltip buffer is saved, not just its text, so changing its size changes the saved
    // form.
    return SerializeU32(w, &m_evento, f) != 0 || SerializeDatos(f, w, m_tooltip, int32_t(sizeof m_tooltip)) != 0;
}

int32_t ComporRadioSimple::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_RADIO_SIMPLE, nullptr);
    bicho->Flags(PALABRA_OBJETO) |= OBJ_RADIO_SIMPLE;
    return 0;
}

// Used both for kinds named in a node and for kinds read from a saved game. Every kind with data
// is accepted through IsTipoConDatos and need not be listed twice.
bool ComporGenerico::IsTipoDeclarable(int32_t tipo) {
    return tipo == 0 || tipo == TPB_TENAZAS || tipo == TPB_COMIDA_PERRO ||
           tipo == TPB_COMIDA_PERRO_NARCOTIZADA || tipo == TPB_BOMBA_LAPA_SUBMARINA || IsTipoConDatos(tipo);
}

// Decides both whether the entity gets a data pointer and whether the record carries data words,
// so adding a kind here also changes its saved form.
bool ComporGenerico::IsTipoConDatos(int32_t tipo) {
    return tipo == TPB_COMIDA_PECES || tipo == TPB_RECEPTACULO_BOMBA_LAPA_SUBMARINA ||
           tipo == TPB_MASCARA_ANTIGAS || tipo == TPB_NARCOTICOS || tipo == TPB_BAZOOKA || tipo == TPB_BOMBA_GAS ||
           tipo == TPB_MINA_SUBMARINA;
}

namespace {
// The same mask hides the bomb at the throw and shows it at the landing; the two uses have to
// agree.
constexpr uint32_t LISTAS_SELECCION_VISIBLE = 1 | 4;
// A saved flight longer than any throw across a scenario is a broken record.
constexpr int32_t MAX_TICKS_VUELO = 100000;

// The saved data words of a kind with data: the bazooka's model flag is a third word, as a firearm
// keeps it; every other kind two, so their saved form stays as it was.
int32_t PalabrasGuardadas(int32_t tipo) {
    return tipo == TPB_BAZOOKA ? 3 : 2;
}

// Reads up to three words from d. The unsigned comparisons reject negatives in the same test: -1
// becomes 4294967295, which is above 1.
bool IsDatosValidos(int32_t tipo, const int32_t* d) {
    switch (tipo) {
    case TPB_RECEPTACULO_BOMBA_LAPA_SUBMARINA:
    case TPB_MASCARA_ANTIGAS:
        return uint32_t(d[0]) <= 1 && uint32_t(d[1]) <= 1;
    case TPB_BAZOOKA:
        return d[0] >= 0 && d[1] >= 0 && uint32_t(d[2]) <= 1;
    case TPB_BOMBA_GAS:
        return d[0] >= 0 && d[1] >= 0 && d[1] <= MAX_TICKS_VUELO;
    case TPB_NARCOTICOS:
        return d[0] >= 0 && d[1] == 0;
    case TPB_MINA_SUBMARINA:
        // The sea mine's two flag bytes (disarmed, gone off) in its first word.
        return (uint32_t(d[0]) & ~0x0101u) == 0 && d[1] == 0;
    default:
        return d[0] >= 0;
    }
}
} // namespace

int32_t ComporGenerico::Load(CNodoEtiqueta* nodo) {
    Reset();
    m_tipo = 0;
    m_datos[0] = m_datos[1] = m_datos[2] = 0;
    const int32_t r = CComportamiento::Load(nodo);
    if (r != 0 || !nodo) return r;
    // Long enough for the longest kind name ("TPB_RECEPTACULO_BOMBA_LAPA_SUBMARINA").
    char nombre[48] = {};
    nodo->GetCadena("TIPO_OBJETO", nombre, sizeof nombre, "");
    // A node without a kind is a valid plain object: m_tipo stays 0 and the load succeeds.
    if (!nombre[0]) return 0;
    const int32_t tipo = GetTipoBichoDeNombre(nombre);
    // Zero is tested apart because IsTipoDeclarable accepts it, while a name that was given must
    // lead to a real kind.
    if (tipo == 0 || !IsTipoDeclarable(tipo)) {
        plat::Traza("ComporGenerico: un objeto generico no puede ser de tipo %s", nombre);
        return 1;
    }
    m_tipo = tipo;
    switch (tipo) {
    case TPB_COMIDA_PECES:
        m_datos[0] = nodo->GetInt("PORCIONES", 3);
        break;
    case TPB_NARCOTICOS:
        m_datos[0] = nodo->GetInt("NUMDOSIS", 1);
        break;
    case TPB_BOMBA_GAS:
        m_datos[0] = nodo->GetInt("NUMUNIDADES", 1);
        break;
    case TPB_BAZOOKA:
        // As the firearms: an allied one is a single weapon whose rounds never run out.
        m_datos[0] = 1;
        m_datos[1] = MUNICION_ILIMITADA;
        if (nodo->GetInt("ALEMANA", 0) != 0) {
            m_datos[1] = nodo->GetInt("NUMBALAS", 1);
            m_datos[0] = nodo->GetInt("NUMUNIDADES", 1);
        }
        break;
    default:
        break;
    }
    // Checked after all the kinds have been read: PORCIONES at -1, for instance, fails, the words
    // go back to zero and the load returns 1.
    if (!IsDatosValidos(tipo, m_datos)) {
        plat::Traza("ComporGenerico: datos %d %d no validos para %s", int(m_datos[0]), int(m_datos[1]), nombre);
        m_datos[0] = m_datos[1] = m_datos[2] = 0;
        return 1;
    }
    return 0;
}

int32_t ComporGenerico::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    SetBitsHerramienta(bicho, HERR_UTIL);
    // GetDatosTipo gives null for a kind without data. With no kind declared the entity keeps the
    // type it had.
    if (m_tipo) bicho->SetTipoObjeto(m_tipo, GetDatosTipo());
    return 0;
}

void ComporGenerico::ClearBicho() {
    // The type is taken back only if it is still the one set here, and before the base call, while
    // m_pBicho is at hand.
    if (m_pBicho && m_tipo && m_pBicho->GetTipoObjeto() == m_tipo) m_pBicho->SetTipoObjeto(TPB_NULO, nullptr);
    CComportamiento::ClearBicho();
}

// The countdown is the last operand of the test, so it runs only for a gas bomb in flight. With 3
// ticks left, two calls leave 2 and 1 and return; the third reaches 0 and goes on to the landing,
// once.
void ComporGenerico::Tick() {
    // A thrown gas bomb lies at its landing point once its flight is over.
    if (!m_pBicho || m_tipo != TPB_BOMBA_GAS || m_datos[1] <= 0 || --m_datos[1] != 0) return;
    m_pBicho->SetPintable(1);
    if (CMundo* m = GetMundo()) m->AddBichoListas(m_pBicho, LISTAS_SELECCION_VISIBLE);
    const float* p = m_pBicho->GetPosicion();
    plat::Traza("%s: la bomba de gas cae en (%.1f, %.1f, %.1f)", m_pBicho->GetNombre(), double(p[0]), double(p[1]),
                double(p[2]));
}

void ComporGenerico::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo == MSG_DESACTIVA_MINA && m_tipo == TPB_MINA_SUBMARINA && m_pBicho) {
        // The flag bytes lie over the first data word, which the size check at the top guarantees,
        // so they are saved along with m_datos.
        auto* mina = reinterpret_cast<CDatosMinaSubmarinaMapa*>(m_datos);
        if (mina->desactivada || mina->explotada) return;
        mina->desactivada = 1;
        const CBicho* quien = static_cast<const CBicho*>(datos);
        plat::Traza("%s: mina submarina desactivada por %s", m_pBicho->GetNombre(), quien ? quien->GetNombre() : "-");
        return;
    }
    // The count never drops below zero; with no portions left the message goes on to the base
    // class.
    if (codigo == MSG_PORCION_PECES && m_tipo == TPB_COMIDA_PECES && m_datos[0] > 0) {
        --m_datos[0];
        return;
    }
    if (codigo == MSG_LANZADO && m_tipo == TPB_BOMBA_GAS && m_pBicho) {
        const auto* r = static_cast<const CRegistroLanzamiento*>(datos);
        CMundo* m = GetMundo();
        // The record is checked before anything changes, so an incomplete throw cannot leave the
        // bomb hidden with no flight to end it.
        if (!r || !r->lanzador || !r->sector || !m) return;
        // It flies hidden and out of reach, already where it lands.
        m_pBicho->SetPosicionYSector(m->GetEscenarioSector(r->sector), r->pos, r->sector);
        m_pBicho->SetPintable(0);
        m->RemoveBichoListas(m_pBicho, LISTAS_SELECCION_VISIBLE);
        // Starts the countdown that Tick runs down; the position is already final.
        m_datos[1] = GetTicksVueloSenuelo(r->lanzador, r->pos);
        plat::Traza("%s: lanzada por %s a (%.1f, %.1f, %.1f), %d ticks de vuelo", m_pBicho->GetNombre(),
                    r->lanzador->GetNombre(), double(r->pos[0]), double(r->pos[1]), double(r->pos[2]),
                    int(m_datos[1]));
        return;
    }
    CComporConRegistro::RecibeMensaje(codigo, datos);
}

int32_t ComporGenerico::SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // The kind goes first because it decides how many data words follow.
    if (SerializeI32(bEscribe, &m_tipo, flujo) != 0) return 1;
    if (!bEscribe && !IsTipoDeclarable(m_tipo)) {
        plat::Traza("ComporGenerico: tipo %d no valido en la partida", int(m_tipo));
        return 1;
    }
    // Only the kinds with data carry them, so the saved form of every other kind stays as it was.
    if (!IsTipoConDatos(m_tipo)) return 0;
    for (int32_t i = 0; i < PalabrasGuardadas(m_tipo); ++i)
        if (SerializeI32(bEscribe, &m_datos[i], flujo) != 0) return 1;
    if (!bEscribe && !IsDatosValidos(m_tipo, m_datos)) {
        plat::Traza("ComporGenerico: datos %d %d no validos en la partida", int(m_datos[0]), int(m_datos[1]));
        m_datos[0] = m_datos[1] = m_datos[2] = 0;
        return 1;
    }
    return 0;
}

void ComporCache::ClearBicho() {
    // The bit is cleared before the base call, while the entity is still reachable.
    if (m_pBicho) m_pBicho->Flags(PALABRA_OBJETO) &= ~OBJ_CACHE;
    CComportamiento::ClearBicho();
}
