// The bomb: its reading, arming and countdown, the explosion and its saved form.
#include "Juego/Comportamientos/Objetos/ComporBomba.h"

#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Geometria/CGestorBichosPorEsc.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>

namespace {
// 187, 191 and 205 go out to other units; the rest arrive through RecibeMensaje.
constexpr int32_t MSG_ENTRA_INV = 43, MSG_ARMA = 123, MSG_DESARMA = 124, MSG_DESPLAZADO = 187,
                  MSG_TOMA_CARGO = 188, MSG_SUELTA = 189, MSG_DETONA = 190, MSG_ACTIVADO = 191,
                  MSG_SUELTA_ARMADA = 205;

// It compares the sides the units have now, so a bomb that took its holder's side is judged by
// that new side.
bool Enemigos(const CBicho* a, const CBicho* b) {
    return GetServiciosMundo()->IsBandoEnemigo(a->GetBandoActual(), b->GetBandoActual());
}

// The required keys in order; the first missing one fails the rest with 1.
struct Obligatorias {
    const CNodoEtiqueta* nodo;
    int32_t r = 0;
    bool Hay(const char* clave) {
        if (r == 0 && (!nodo || !nodo->GetHijo(clave))) r = 1;
        return r == 0;
    }
    void F(const char* clave, float* d) {
        if (Hay(clave)) *d = nodo->GetFloat(clave, 0.0f);
    }
    void I(const char* clave, int32_t* d) {
        if (Hay(clave)) *d = nodo->GetInt(clave, 0);
    }
};
// An armed bomb keeps its scenario simulated while none of the player's units is there, so that it
// goes on ticking.
void MantieneEscenario(CBicho* bomba, bool mantiene) {
    CMundo* mundo = GetMundo();
    CGestorBichosPorEsc* gestor = mundo ? mundo->GetGestorBichosPorEsc() : nullptr;
    if (!gestor || !bomba) return;
    if (mantiene)
        gestor->AddForzado(bomba);
    else
        gestor->RemoveForzado(bomba);
}
} // namespace

// The armed list and the forced scenario both refer to the entity, so an armed bomb has to leave
// them while m_pBicho is still set.
ComporBomba::~ComporBomba() {
    if (m_pBicho && IsArmada()) {
        RemoveArmado(m_pBicho);
        MantieneEscenario(m_pBicho, false);
    }
    if (m_sonidoTic) StopSonido(m_sonidoTic);
    Reset();
}

// A bomb that was not loaded has nothing to give back and reports success, which lets Load and the
// destructor call this without asking first.
int32_t ComporBomba::Reset() {
    return IsCargado() ? CComportamiento::Reset() : 0;
}

void ComporBomba::LiberaPropio() {
    m_datos = CDatosExplosivo{};
    m_radioIni = m_altura = m_velExpansion = 0.0f;
    m_duracion = m_tipoEfecto = m_numBrazos = m_numTrozos = 0;
    m_cuenta = m_retardo = 0;
    std::memset(m_trozos, 0, sizeof m_trozos);
    m_sonidoTic = 0;
    m_golpeada = 0;
    m_retardoVeintavos = 0.0f;
}

// Own fields are cleared first because Reset does nothing on a bomb not yet loaded. A failed read
// keeps the values read before the missing key and leaves the others at zero.
int32_t ComporBomba::Load(CNodoEtiqueta* nodo) {
    LiberaPropio();
    Reset();
    const int32_t marco = CComportamiento::Load(nodo);
    Obligatorias l{nodo};
    if (marco == 0) {
        l.F("RADIOINI", &m_radioIni);
        l.F("RADIOFIN", &m_datos.radio);
        l.F("ALTURA", &m_altura);
        l.F("VELEXPANSION", &m_velExpansion);
        l.I("DURACION", &m_duracion);
        l.I("NUM_BRAZOS", &m_numBrazos);
        l.I("NUM_TROZOS", &m_numTrozos);
        // The delay is optional, unlike the keys above: without it the bomb gets 0 and becomes an
        // instant one.
        if (l.r == 0) m_retardo = nodo->GetInt("RETARDO", 0);
    }
    if (nodo) m_datos.deArcos = nodo->GetBool("DE_ARCOS", false) ? 1 : 0;
    const int32_t r = marco != 0 ? marco : l.r;
    if (r == 0) {
        char efecto[51];
        nodo->GetCadena("TIPO_EFECTO", efecto, sizeof efecto, "");
        // An effect name other than these two is accepted and gives 0, with which Explota shows no
        // visible explosion.
        m_tipoEfecto = std::strcmp(efecto, "NORMAL") == 0 ? 1 : std::strcmp(efecto, "TOCHA") == 0 ? 2 : 0;
        nodo->GetCadena("TROZOS", m_trozos, sizeof m_trozos, "");
    }
    // This flag decides more than the countdown: GetTipoDeclarado derives the entity's kind from
    // it, so it must be settled before SetBicho publishes that kind.
    if (m_retardo == 0)
        m_datos.flags |= CDatosExplosivo::INSTANTANEO;
    else
        m_datos.flags &= ~CDatosExplosivo::INSTANTANEO;
    LoadSonido(CodigoDeTexto("EXB1"));
    LoadSonido(CodigoDeTexto("EXPL"));
    LoadSonido(CodigoDeTexto("TCTC"));
    // The division is between integers and drops the remainder before the conversion: a delay of
    // 50 gives 2.0, not 2.5.
    m_retardoVeintavos = float(m_retardo / 20);
    if (r != 0) plat::Traza("Bomba: falta una clave obligatoria de la descripcion");
    return r;
}

int32_t ComporBomba::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    // The entity receives the address of m_datos, a member of this object, so ClearBicho has to
    // withdraw it before the two part.
    bicho->SetTipoObjeto(GetTipoDeclarado(), &m_datos);
    bicho->Flags(PALABRA_OBJETO) |= OBJ_BOMBA | OBJ_DISPARABLE;
    if (CBicho* p = bicho->GetPortador()) bicho->SetBandoActual(p->GetBandoActual());
    return 0;
}

void ComporBomba::ClearBicho() {
    // The entity loses its kind data first, then Desarma runs while m_pBicho is still set, since
    // it needs the entity to leave the armed list. The base class detaches last.
    if (m_pBicho) {
        m_pBicho->SetTipoObjeto(0, nullptr);
        m_pBicho->Flags(PALABRA_OBJETO) &= ~OBJ_BOMBA;
    }
    Desarma();
    CComportamiento::ClearBicho();
}

void ComporBomba::Restaura() {
    // The list of armed explosives and the ticking sound belong to the running game, not to the save:
    // an armed bomb joins the list and ticks again.
    if (!m_pBicho || !IsArmada()) return;
    AddArmado(m_pBicho);
    MantieneEscenario(m_pBicho, true);
    if (!IsInstantanea() && !m_sonidoTic)
        m_sonidoTic =
            StartSonidoPos(CodigoDeTexto("TCTC"), m_pBicho->GetPosicion(), m_pBicho->GetEscenario(), 0.75f);
}

// Any holder that is not an enemy counts, a neutral one too; with no holder the answer is false.
// The caller must have checked m_pBicho.
bool ComporBomba::EnManosAmigas() const {
    const CBicho* p = m_pBicho->GetPortador();
    return p && !Enemigos(p, m_pBicho);
}

// Arming an armed bomb changes nothing, so a repeated message neither restarts the countdown nor
// starts a second sound. After a disarm the full delay runs again.
void ComporBomba::Arma() {
    if (IsArmada() || !m_pBicho) return;
    if (!IsInstantanea())
        m_sonidoTic =
            StartSonidoPos(CodigoDeTexto("TCTC"), m_pBicho->GetPosicion(), m_pBicho->GetEscenario(), 0.75f);
    m_cuenta = m_retardo;
    m_pBicho->Flags(PALABRA_OBJETO) |= OBJ_DISPARABLE;
    AddArmado(m_pBicho);
    MantieneEscenario(m_pBicho, true);
    m_datos.flags |= CDatosExplosivo::ARMADO;
    plat::Traza("%s: armada, %d ticks", m_pBicho->GetNombre(), m_retardo);
    // Message 123 is dropped while a friendly unit holds the bomb, so this notice results from
    // 190, which arms it in the inventory as well.
    if (EnManosAmigas()) m_pBicho->GetPortador()->RecibeMensaje(MSG_SUELTA_ARMADA, m_pBicho);
}

// This undoes what Arma set up, and the ARMADO test makes repeated calls harmless. The count is
// left as it is because Arma sets it afresh.
void ComporBomba::Desarma() {
    if (!IsArmada()) return;
    if (!IsInstantanea() && m_sonidoTic) {
        StopSonido(m_sonidoTic);
        m_sonidoTic = 0;
    }
    if (m_pBicho) {
        m_pBicho->Flags(PALABRA_OBJETO) &= ~OBJ_DISPARABLE;
        RemoveArmado(m_pBicho);
        MantieneEscenario(m_pBicho, false);
    }
    m_datos.flags &= ~CDatosExplosivo::ARMADO;
}

void ComporBomba::Tick() {
    if (!m_pBicho) return;
    // A hit skips the countdown, the armed test and the search for children, so even a disarmed
    // bomb goes off here.
    if (m_golpeada) {
        Explota();
        return;
    }
    if (!IsArmada() || IsExplotada()) return;
    // With a delay of 3, three ticks bring the count to 0 and the fourth looks for children and
    // explodes. With a delay of 0 the first tick after arming already does.
    if (m_cuenta > 0) {
        m_cuenta--;
        return;
    }
    if (!SinNinoEnRadio(m_pBicho, m_datos.radio)) {
        // A child near: an instant bomb gives up, a timed one waits for the child to go.
        if (IsInstantanea()) {
            plat::Traza("%s: un nino cerca, se desarma", m_pBicho->GetNombre());
            Desarma();
        }
        // The count stays at 0, so a timed bomb repeats the search on each tick and explodes on
        // the first one that finds no child.
        return;
    }
    Explota();
}

void ComporBomba::Explota() {
    // m_golpeada is not cleared after a hit, so Tick keeps calling this; the test lets the blast
    // happen once.
    if (IsExplotada()) return;
    const float* p = m_pBicho->GetPosicion();
    plat::Traza("%s: explota en (%.1f, %.1f, %.1f)", m_pBicho->GetNombre(), p[0], p[1], p[2]);
    CMundo* mundo = GetMundo();
    if (mundo) {
        mundo->GetRadioGranada(p, m_pBicho->GetSector(), EXPLOSION_BOMBA, m_pBicho);
        // Both named effects show the same explosion; type 0 keeps the blast and the sound without
        // it.
        if (m_tipoEfecto == 1 || m_tipoEfecto == 2)
            mundo->Explosion(p, m_pBicho->GetSector(), EFECTO_EXPLOSION);
        mundo->RemoveBichoListas(m_pBicho, m_pBicho->m_categoriasMundo);
    }
    PlaySonidoPos(CodigoDeTexto("EXB1"), p, m_pBicho->GetEscenario(), m_pBicho->GetNombre(), 0.75f);
    if (mundo && mundo->GetGestorRuidos())
        mundo->GetGestorRuidos()->AddRuido(CodigoDeTexto("EXPL"), p, m_pBicho->GetSector(), m_pBicho);
    m_pBicho->SetPintable(0);
    m_pBicho->Flags(11) |= EST_INACTIVO;
    // EXPLOTADO is set apart from ARMADO, which Desarma clears next: Tick stays idle from then on,
    // and Desarma stops the ticking and takes the bomb off the armed list.
    m_datos.flags |= CDatosExplosivo::EXPLOTADO;
    Desarma();
}

void ComporBomba::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    switch (codigo) {
    case MSG_IMPACTO:
        if (!ImpactoHaceExplotar(m_pBicho, m_datos.radio, static_cast<const CDatosImpacto*>(datos))) break;
        // The hit is only noted here and the blast waits for Tick, so it does not run inside the
        // sender's message.
        m_golpeada = 1;
        if (m_datos.manipulador) m_datos.manipulador->RecibeMensaje(MSG_ACTIVADO, nullptr);
        m_cuenta = 0;
        break;
    case MSG_ENTRA_INV:
        Desarma();
        // The side changes after the disarm, and from then on EnManosAmigas compares the holder
        // with its own side.
        if (CBicho* p = m_pBicho->GetPortador()) m_pBicho->SetBandoActual(p->GetBandoActual());
        break;
    case MSG_ARMA:
        if (EnManosAmigas()) break;
        Arma();
        if (m_datos.manipulador) m_datos.manipulador->RecibeMensaje(MSG_ACTIVADO, nullptr);
        break;
    case MSG_DESARMA:
        Desarma();
        break;
    case MSG_TOMA_CARGO:
        // The old handler is told only when a different unit takes over; the same unit taking
        // charge again sends nothing.
        if (m_datos.manipulador && m_datos.manipulador != datos)
            m_datos.manipulador->RecibeMensaje(MSG_DESPLAZADO, m_pBicho);
        m_datos.manipulador = static_cast<CBicho*>(datos);
        break;
    case MSG_SUELTA:
        m_datos.manipulador = nullptr;
        break;
    case MSG_DETONA:
        // Unlike 123, this does not ask who holds the bomb and sends no 191 to the handler.
        Arma();
        break;
    default:
        break;
    }
}

// One chain serves both directions: w nonzero writes, zero reads. The order and sizes are the
// record's layout, so a field moved or resized here no longer matches existing saves. The filler
// rounds the blocks to multiples of four: 70 + 2 bytes for the text, 1 + 3 for the hit mark.
int32_t ComporBomba::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    if (m_datos.Serialize(w, f) != 0) return 1;
    uint8_t relleno[3] = {};
    // A sound handle only means something in the run that started it: it is saved as none, and a read
    // bomb that is armed ticks anew (Restaura).
    int32_t sonido = 0;
    if (SerializeF32(w, &m_radioIni, f) != 0 || SerializeF32(w, &m_altura, f) != 0 ||
        SerializeF32(w, &m_velExpansion, f) != 0 || SerializeI32(w, &m_duracion, f) != 0 ||
        SerializeI32(w, &m_tipoEfecto, f) != 0 || SerializeI32(w, &m_numBrazos, f) != 0 ||
        SerializeI32(w, &m_numTrozos, f) != 0 || SerializeI32(w, &m_cuenta, f) != 0 ||
        SerializeI32(w, &m_retardo, f) != 0 || SerializeDatos(f, w, m_trozos, 70) != 0 ||
        SerializeDatos(f, w, relleno, 2) != 0 || SerializeI32(w, &sonido, f) != 0 ||
        SerializeU8(w, &m_golpeada, f) != 0 || SerializeDatos(f, w, relleno, 3) != 0 ||
        SerializeF32(w, &m_retardoVeintavos, f) != 0)
        return 1;
    if (!w) {
        // The text comes back as raw bytes, so its end is forced in case the record holds none.
        m_trozos[sizeof m_trozos - 1] = 0;
        m_sonidoTic = 0;
    }
    return 0;
}
