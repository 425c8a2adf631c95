// The decoy, its remote switch, the footprint, the bottle and the cigarettes.
#include "Juego/Comportamientos/Objetos/ComporSenuelos.h"

#include "Juego/Comportamientos/Objetos/ComporLanzables.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "utils/Textos/CTablaTextos.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
// Gives the decoy, its remote switch, the footprint, the bottle and the cigarettes their behaviour
// once they are tied to a world entity. SetBicho marks the entity with its kind and flag bits,
// messages then change the state, and SerializePropio saves it or reads it back. The switch holds
// no state of the decoy: it passes the on and off messages to the decoy found by its token. Bottle
// and cigarettes share one flight: the throw message hides them through Lanzado, and Vuela counts
// the ticks until they show again. Load clears the object's own fields, so it has to come before
// SetBicho and the messages.
constexpr int32_t MSG_ENTRA_INV = 43, MSG_ENCIENDE = 48, MSG_APAGA = 49, MSG_LANZADO = 128,
                  MSG_EMPIEZA_FUMAR = 165, MSG_DEJA_FUMAR = 166, MSG_NARCOTIZADA = 235;
constexpr uint32_t HERR_SENUELO = 0x2, HERR_BOTELLA = 0x40, HERR_TABACO = 0x80;
// World flags (word 1): a footprint, cigarettes.
constexpr uint32_t MUNDO_PISADA = 0x80, MUNDO_TABACO = 0x2000000;
constexpr uint32_t INTERACCION_BOTELLA = 0x1000, SENUELO_BOTELLA = 0x2, SENUELO_FUMANDO = 0x40;
constexpr int PALABRA_INTERACCION_BOTELLA = 2;
constexpr uint32_t BOTELLA_A_LA_VISTA = 0x2;
// The soldiers' sight passes over a bottle or a cigarette with this bit of its second flag word: taken.
constexpr uint32_t OBJETO_TOMADO = 0x40;
// A footprint lies flat on the ground.
constexpr int32_t POSTURA_PISADA = 11;
// The thrown lures leave and rejoin both lists, 1 | 4 = 5; a footprint joins only the one with bit
// 4.
constexpr uint32_t LISTAS_SELECCION_VISIBLE = 1 | 4, LISTA_VISIBLE = 4;

// Does nothing while there is no world, so callers need not check for one.
void Listas(CBicho* b, uint32_t mascara, bool entra) {
    if (CMundo* m = GetMundo()) entra ? m->AddBichoListas(b, mascara) : m->RemoveBichoListas(b, mascara);
}

// The thrown lure's record: hides the object and answers its flight.
int32_t Lanzado(CBicho* b, const void* datos) {
    const auto* r = static_cast<const CRegistroLanzamiento*>(datos);
    // A message without record or thrower is refused before anything is hidden. The 0 tells the
    // caller that no flight began, so it leaves its counter alone and the object stays in view.
    if (!r || !r->lanzador) return 0;
    Listas(b, LISTAS_SELECCION_VISIBLE, false);
    b->SetPintable(0);
    const int32_t vuelo = GetTicksVueloSenuelo(r->lanzador, r->pos);
    plat::Traza("%s: lanzado por %s a (%.1f, %.1f, %.1f), %d ticks de vuelo", b->GetNombre(),
                r->lanzador->GetNombre(), r->pos[0], r->pos[1], r->pos[2], int(vuelo));
    return vuelo;
}

// One tick of the flight: on the tick it ends, the lure lies at the landing point again.
void Vuela(CBicho* b, int32_t* vuelo) {
    // Zero means that no flight is running. A flight of 3 goes 3, 2, 1, 0 and shows the object on
    // its third tick; later ticks stop at the first test, so the object is listed once per flight.
    if (*vuelo <= 0 || --*vuelo != 0) return;
    b->SetPintable(1);
    Listas(b, LISTAS_SELECCION_VISIBLE, true);
    plat::Traza("%s: cae", b->GetNombre());
}
} // namespace

int32_t GetTicksVueloSenuelo(const CBicho* lanzador, const float* aterrizaje) {
    const float* p = lanzador->GetPosicion();
    const float dx = aterrizaje[0] - p[0], dy = aterrizaje[1] - p[1], dz = aterrizaje[2] - p[2];
    const int32_t t = int32_t(std::sqrt(dx * dx + dy * dy + dz * dz) * 0.033333335f);
    // The least flight is 1 because Vuela takes 0 as no flight, and an object already hidden by
    // Lanzado would never show again. A distance of 100 gives 3.33, so 3 ticks; a distance of 20
    // gives 0.67, cut to 0 and raised to 1.
    return t < 1 ? 1 : t;
}

// ---- Decoy ----

ComporSenuelo::~ComporSenuelo() {
    // Calla must run first: LiberaPropio only forgets the noise pointer and the sound handle,
    // after which neither could be stopped.
    Calla();
    LiberaPropio();
}

void ComporSenuelo::LiberaPropio() {
    m_datos = CDatosSenuelo{};
}

// Stops the noise and the sound together and forgets both, so that calling it on a silent decoy
// does nothing. The state is left to the caller, since the same silence serves for switched off,
// broken and put in the inventory.
void ComporSenuelo::Calla() {
    if (m_datos.ruido || m_datos.sonido) StopSonidoFuente(m_datos.ruido, m_datos.sonido);
    m_datos.ruido = nullptr;
    m_datos.sonido = 0;
    m_datos.sonando = 0;
}

int32_t ComporSenuelo::Load(CNodoEtiqueta* nodo) {
    LiberaPropio();
    const int32_t r = CComportamiento::Load(nodo);
    if (r != 0) return r;
    // A sound that cannot be queued leaves a silent decoy, not a missing one: the noise soldiers hear
    // does not depend on it.
    LoadSonido(CodigoDeTexto("DECO"));
    return 0;
}

int32_t ComporSenuelo::SetBicho(CBicho* bicho) {
    CComportamiento::SetBicho(bicho);
    if (!m_pBicho) return 0;
    m_pBicho->SetTipoObjeto(TPB_SENUELO, &m_datos);
    SetBitsHerramienta(m_pBicho, HERR_SENUELO);
    return 0;
}

void ComporSenuelo::ClearBicho() {
    if (m_pBicho) {
        m_pBicho->SetTipoObjeto(TPB_NULO, nullptr);
        ClearBitsHerramienta(m_pBicho, HERR_SENUELO);
    }
    CComportamiento::ClearBicho();
}

// Covers a decoy saved as sounding but without a sound handle: only the audible sound is started
// here, as the noise has its own saved reference. With a handle present nothing is started, which
// avoids a second sound over the first.
void ComporSenuelo::Restaura() {
    if (m_pBicho && m_datos.sonando && !m_datos.sonido)
        m_datos.sonido =
            StartSonidoPos(CodigoDeTexto("DECO"), m_pBicho->GetPosicion(), m_pBicho->GetEscenario(), 0.75f);
}

void ComporSenuelo::RecibeMensaje(int32_t codigo, void* /*datos*/) {
    if (!m_pBicho) return;
    switch (codigo) {
    case MSG_ENCIENDE:
        // Only a switched-off decoy starts. A repeated message would otherwise overwrite the
        // pointer and handle of the noise already running, and a broken decoy stays silent.
        if (m_datos.estado != CDatosSenuelo::APAGADO) break;
        m_datos.sonando = 1;
        m_datos.estado = CDatosSenuelo::ENCENDIDO;
        CreateRuidoYSonido(CodigoDeTexto("DECO"), &m_datos.ruido, &m_datos.sonido, m_pBicho->GetPosicion(),
                           m_pBicho->GetSector(), m_pBicho, 0.75f);
        plat::Traza("%s: encendido", m_pBicho->GetNombre());
        break;
    case MSG_APAGA:
        if (m_datos.estado != CDatosSenuelo::ENCENDIDO) break;
        m_datos.estado = CDatosSenuelo::APAGADO;
        Calla();
        plat::Traza("%s: apagado", m_pBicho->GetNombre());
        break;
    // Entering the inventory also mends the decoy: from ROTO it goes back to APAGADO with roto at
    // 0, so the next MSG_ENCIENDE works again.
    case MSG_ENTRA_INV:
        m_datos.estado = CDatosSenuelo::APAGADO;
        Calla();
        m_datos.roto = 0;
        break;
    case MSG_IMPACTO:
        // Further impacts on a broken decoy change nothing. The state and the roto flag are set
        // together here and have to stay in step, because switching on tests the state and this
        // line tests the flag.
        if (m_datos.roto) break;
        m_datos.estado = CDatosSenuelo::ROTO;
        m_datos.roto = 1;
        Calla();
        plat::Traza("%s: roto", m_pBicho->GetNombre());
        break;
    default:
        break;
    }
}

int32_t ComporSenuelo::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    // The kept sound by its handle, under which the world's sound manager brings it back (a restored decoy
    // that started another would leave the first to play for ever); the noise by its id, which the noise
    // manager read before the units keeps whatever its lists' order (one made this tick is not yet live).
    int32_t sonido = m_datos.sonido;
    if (SerializeU8(w, &m_datos.roto, f) != 0 || SerializeU8(w, &m_datos.sonando, f) != 0 ||
        SerializeI32(w, &m_datos.estado, f) != 0 || SerializeI32(w, &sonido, f) != 0 ||
        SerializeRefRuido(w, &m_datos.ruido, "ComporSenuelo", f) != 0)
        return 1;
    // Values read are checked before the handle is accepted: estado must lie between 0 (ENCENDIDO)
    // and 2 (ROTO), and both flags must be 0 or 1. Otherwise the read fails with 1.
    if (!w) {
        if (m_datos.estado < CDatosSenuelo::ENCENDIDO || m_datos.estado > CDatosSenuelo::ROTO ||
            m_datos.roto > 1 || m_datos.sonando > 1)
            return 1;
        m_datos.sonido = sonido;
    }
    return 0;
}

// ---- Remote switch ----

int32_t ComporActivador::Load(CNodoEtiqueta* nodo) {
    Reset();
    LiberaPropio();
    const int32_t r = CComportamiento::Load(nodo);
    // Without a node the token keeps the default that LiberaPropio has just restored. The decoy
    // itself is not looked up yet, only its name is kept.
    if (nodo) nodo->GetCadena("TOKEN_SENUELO", m_datos.token, sizeof m_datos.token, "SENUELO");
    return r;
}

int32_t ComporActivador::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_ACTIVADOR, &m_datos);
    SetBitsHerramienta(bicho, HERR_UTIL);
    return 0;
}

void ComporActivador::OnInsertaEnMundo() {
    // The token is resolved when the switch enters the world, and the pointer found is kept for
    // later messages. If it is null, RecibeMensaje ignores the switch's on and off messages.
    m_datos.senuelo = GetServiciosMundo()->BuscaBicho(m_datos.token);
}

void ComporActivador::RecibeMensaje(int32_t codigo, void* /*datos*/) {
    // Only a decoy is worked: a token naming the switch itself, or another switch, would pass the
    // message round for ever.
    CBicho* s = m_datos.senuelo;
    if ((codigo == MSG_ENCIENDE || codigo == MSG_APAGA) && s && s != m_pBicho && s->GetTipoObjeto() == TPB_SENUELO)
        s->RecibeMensaje(codigo, nullptr);
}

int32_t ComporActivador::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    if (SerializeRefBicho(w, &m_datos.senuelo, f) != 0 || SerializeDatos(f, w, m_datos.token, 32) != 0)
        return 1;
    // Forces an end to the text, so 32 non-zero bytes read from a save still give a string of 31
    // characters.
    m_datos.token[31] = 0;
    return 0;
}

// ---- Footprint ----

int32_t ComporPisada::Load(CNodoEtiqueta* nodo) {
    LiberaPropio();
    const int32_t r = CComportamiento::Load(nodo);
    if (r != 0 || !nodo) return r;
    char dueno[80];
    nodo->GetCadena("DUENOPISADA", dueno, sizeof dueno, "");
    // A name that finds nobody leaves a footprint without owner; it still lives out its life.
    m_datos.dueno = dueno[0] ? GetServiciosMundo()->BuscaBicho(dueno) : nullptr;
    m_datos.vida = nodo->GetInt("TIEMPOVIDA", 0);
    m_datos.angulo = nodo->GetFloat("ANGULO", 0.0f);
    return 0;
}

// The base is loaded without a node, and the record is copied afterwards because LiberaPropio has
// just cleared m_datos. The copy is made whatever the base returns.
int32_t ComporPisada::Load(const CDatosPisada& datos) {
    LiberaPropio();
    const int32_t r = CComportamiento::Load(nullptr);
    m_datos = datos;
    return r;
}

int32_t ComporPisada::SetBicho(CBicho* bicho) {
    CComportamiento::SetBicho(bicho);
    if (!m_pBicho) return 0;
    m_pBicho->Flags(1) |= MUNDO_PISADA;
    m_pBicho->SetTipoObjeto(TPB_PISADA, &m_datos);
    m_pBicho->SetPostura(POSTURA_PISADA);
    return 0;
}

void ComporPisada::ClearBicho() {
    if (m_pBicho) m_pBicho->SetTipoObjeto(TPB_NULO, nullptr);
    CComportamiento::ClearBicho();
}

void ComporPisada::Tick() {
    if (!m_pBicho) return;
    // The footprint joins the visible list on its first tick, not in SetBicho. The flag is saved,
    // so a restored footprint that was already listed does not ask again.
    if (!m_listada) {
        Listas(m_pBicho, LISTA_VISIBLE, true);
        m_listada = 1;
    }
    // With vida at 2, two ticks bring it to 0 and the third removes the entity; with 0 the first
    // tick removes it. The removal comes last, so nothing of the footprint is touched after it.
    if (m_datos.vida > 0) {
        m_datos.vida--;
        return;
    }
    if (CMundo* m = GetMundo()) m->RemoveBicho(m_pBicho);
}

int32_t ComporPisada::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    if (!w) m_listada = 0;
    // The order of the calls is the layout of the saved record, for writing as for reading. The
    // chain stops at the first failure and gives 1, or 0 when all succeed.
    return SerializeRefBicho(w, &m_datos.dueno, f) != 0 || SerializeF32(w, &m_datos.angulo, f) != 0 ||
           SerializeI32(w, &m_datos.vida, f) != 0 || SerializeI32(w, &m_datos.secuencia, f) != 0 ||
           SerializeU8(w, &m_listada, f) != 0;
}

// ---- Bottle ----

int32_t ComporBotella::Load(CNodoEtiqueta* nodo) {
    Reset();
    LiberaPropio();
    return CComportamiento::Load(nodo);
}

int32_t ComporBotella::SetBicho(CBicho* bicho) {
    const int32_t r = CComportamiento::SetBicho(bicho);
    if (r == 0) {
        // A saved game's drugged bottle has its kind back before its behaviour: it stays drugged.
        const bool narcotizada = bicho->GetTipoObjeto() == TPB_BOTELLA_NARCOTIZADA;
        bicho->SetTipoObjeto(narcotizada ? TPB_BOTELLA_NARCOTIZADA : TPB_BOTELLA, nullptr);
        SetBitsHerramienta(bicho, HERR_BOTELLA);
        bicho->Flags(PALABRA_INTERACCION_BOTELLA) |= INTERACCION_BOTELLA;
        bicho->Flags(PALABRA_SENUELO) |= SENUELO_BOTELLA;
        // The soldiers' sight knows a bottle by this bit of its second flag word.
        bicho->Flags(2) |= BOTELLA_A_LA_VISTA;
    }
    // Load sets both ids to 0, so they are filled here, and a later Load needs SetBicho again.
    m_idNombre = m_idNombreNarcotizada = CodigoDeTexto("TBOT");
    return r;
}

void ComporBotella::Tick() {
    if (m_pBicho) Vuela(m_pBicho, &m_vuelo);
}

void ComporBotella::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    if (codigo == MSG_LANZADO) {
        const int32_t v = Lanzado(m_pBicho, datos);
        // A refused throw returns 0 and must not wipe the counter of a flight still running, which
        // would leave the bottle hidden.
        if (v > 0) m_vuelo = v;
    } else if (codigo == MSG_NARCOTIZADA) {
        m_pBicho->SetAnimaciones("BOTELLAENVENENADA.ANI", nullptr);
        // The entity's kind is the only record of the drugging: both name methods and SetBicho
        // read it from there, and this class keeps no flag of its own.
        m_pBicho->SetTipoObjeto(TPB_BOTELLA_NARCOTIZADA, nullptr);
        plat::Traza("%s: narcotizada", m_pBicho->GetNombre());
    }
}

const char16_t* ComporBotella::GetNombreVisible() {
    if (!g_pTablaTextos) return nullptr;
    const bool narcotizada = m_pBicho && m_pBicho->GetTipoObjeto() == TPB_BOTELLA_NARCOTIZADA;
    int error = 0;
    return g_pTablaTextos->GetTexto(narcotizada ? m_idNombreNarcotizada : m_idNombre, &error);
}

// The caller's buffer must hold at least 20 bytes, the longer name's 19 characters and its
// terminator. A null buffer is handed back untouched.
char* ComporBotella::GetNombre(char* nombre) {
    if (!nombre) return nombre;
    const bool narcotizada = m_pBicho && m_pBicho->GetTipoObjeto() == TPB_BOTELLA_NARCOTIZADA;
    std::strcpy(nombre, narcotizada ? "CBotellaNarcotizada" : "CBotella");
    return nombre;
}

int32_t ComporBotella::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    return SerializeU32(w, &m_idNombre, f) != 0 || SerializeU32(w, &m_idNombreNarcotizada, f) != 0 ||
           SerializeI32(w, &m_vuelo, f) != 0;
}

// ---- Cigarettes ----

int32_t ComporTabaco::Load(CNodoEtiqueta* nodo) {
    Reset();
    LiberaPropio();
    const int32_t r = CComportamiento::Load(nodo);
    if (nodo) {
        // A missing NUMCIGARROS gives 0 and a missing NUMUNIDADES gives 1, the same values the
        // record has when there is no node.
        m_datos.cigarros = nodo->GetInt("NUMCIGARROS", 0);
        m_datos.unidades = nodo->GetInt("NUMUNIDADES", 1);
    }
    return r;
}

int32_t ComporTabaco::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_TABACO, &m_datos);
    SetBitsHerramienta(bicho, HERR_TABACO);
    bicho->Flags(1) |= MUNDO_TABACO;
    return 0;
}

void ComporTabaco::OnInsertaEnMundo() {
    // The count is passed by address so that it can be corrected in place against the stack limit
    // of this kind, once the object enters the world.
    CorrigePila(&m_datos.unidades, GetMaxFusionables(TPB_TABACO));
}

void ComporTabaco::Tick() {
    if (m_pBicho) Vuela(m_pBicho, &m_datos.vuelo);
}

void ComporTabaco::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    switch (codigo) {
    case MSG_LANZADO: {
        const int32_t v = Lanzado(m_pBicho, datos);
        if (v > 0) m_datos.vuelo = v;
        break;
    }
    case MSG_EMPIEZA_FUMAR:
        // The message's data is the smoker itself, kept as a plain pointer that this object does
        // not own. The two bits set here are the ones MSG_DEJA_FUMAR clears; if OBJETO_TOMADO
        // stayed set, the soldiers' sight would go on passing over the cigarettes.
        m_datos.fumador = static_cast<CBicho*>(datos);
        m_pBicho->Flags(PALABRA_SENUELO) |= SENUELO_FUMANDO;
        m_pBicho->Flags(2) |= OBJETO_TOMADO;
        break;
    case MSG_DEJA_FUMAR:
        m_datos.fumador = nullptr;
        m_pBicho->Flags(PALABRA_SENUELO) &= ~SENUELO_FUMANDO;
        m_pBicho->Flags(2) &= ~OBJETO_TOMADO;
        break;
    default:
        break;
    }
}

bool ComporTabaco::GetTextoContador(char* texto, int32_t tam) {
    return TextoContadorFraccion(texto, tam, m_datos.unidades, GetMaxFusionables(TPB_TABACO));
}

// The flight counter is part of the record, so cigarettes saved in mid-air go on counting and
// appear at the end of their flight.
int32_t ComporTabaco::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    return SerializeI32(w, &m_datos.cigarros, f) != 0 || SerializeI32(w, &m_datos.unidades, f) != 0 ||
           SerializeRefBicho(w, &m_datos.fumador, f) != 0 || SerializeI32(w, &m_datos.vuelo, f) != 0;
}
