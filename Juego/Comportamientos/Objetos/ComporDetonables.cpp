// The time bomb, the barrel, the explosive scenery object and the pliers' detonator.
#include "Juego/Comportamientos/Objetos/ComporDetonables.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Comportamientos/Objetos/ComporBomba.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>

namespace {
constexpr int32_t MSG_TOCA = 38, MSG_OPERADO = 46, MSG_EVENTO = 50, MSG_COGIDO = 196, MSG_DEJADO = 197;
constexpr int32_t EXPLOSION_GRANADA = 4, CAUSA_EXPLOSION = 11;
constexpr int32_t COLISION_VEHICULO_PESADO = 2, COLISION_VEHICULO = 3;

void Evento(uint32_t codigo) {
    // Zero stands for no event, so callers can pass an optional code without testing it.
    if (!codigo) return;
    if (CMundo* m = GetMundo())
        if (ISeccionesScript* g = m->GetScript()) g->SendEvento(codigo);
}

// The sound, the noise, out of the world's lists and out of sight: what every explosion here ends with.
void FinExplosion(CBicho* b) {
    const float* p = b->GetPosicion();
    CMundo* mundo = GetMundo();
    // The entity's own category mask is used, so it leaves the lists it is registered in. It is
    // not destroyed here, and the calls below still use it.
    if (mundo) mundo->RemoveBichoListas(b, b->m_categoriasMundo);
    PlaySonidoPos(CodigoDeTexto("EXB1"), p, b->GetEscenario(), b->GetNombre(), 0.75f);
    if (mundo && mundo->GetGestorRuidos())
        mundo->GetGestorRuidos()->AddRuido(CodigoDeTexto("EXPL"), p, b->GetSector(), b);
    b->SetPintable(0);
}
} // namespace

// ---- Time bomb ----

void ComporBombaRetardo::LiberaPropio() {
    m_datos = CDatosBombaRetardo{};
}

int32_t ComporBombaRetardo::Load(CNodoEtiqueta* nodo) {
    // The record is renewed before the base load, so a failed load leaves no values from an
    // earlier one.
    LiberaPropio();
    Reset();
    const int32_t r = CComportamiento::Load(nodo);
    if (r != 0) return r;
    // Without a node the bomb still gets usable values: 5, 3 and the "CscTierra" pieces, the same
    // as a node without those tags.
    m_datos.numBrazos = nodo ? nodo->GetInt("NUM_BRAZOS", 5) : 5;
    m_datos.numTrozos = nodo ? nodo->GetInt("NUM_TROZOS", 3) : 3;
    if (nodo)
        nodo->GetCadena("TROZOS", m_datos.trozos, sizeof m_datos.trozos, "CscTierra");
    else
        std::strcpy(m_datos.trozos, "CscTierra");
    m_datos.eventoAlArmar = LeeCodigo(nodo, "EVENTO_QUE_LANZA");
    m_datos.eventoExplota = LeeCodigo(nodo, "EVENTO_QUE_ME_HACE_EXPLOTAR");
    return 0;
}

int32_t ComporBombaRetardo::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_BOMBA_RETARDO, &m_datos);
    // An exploded bomb does not get the bit back when it is attached again, in line with Explota,
    // which clears it.
    if (!m_datos.explotada) bicho->Flags(PALABRA_OBJETO) |= OBJ_BOMBA_RETARDO;
    return 0;
}

void ComporBombaRetardo::OnInsertaEnMundo() {
    // The subscription is what brings the event back as MSG_EVENTO; without a code the bomb has no
    // way to explode.
    if (!m_pBicho || !m_datos.eventoExplota) return;
    if (CMundo* m = GetMundo())
        if (auto* g = dynamic_cast<CSeccionesScript*>(m->GetScript()))
            g->AddSuscriptorEvento(m_datos.eventoExplota, m_pBicho);
}

// The removal waits for a tick because Explota runs inside a message and goes on using the entity
// after FinExplosion.
void ComporBombaRetardo::Tick() {
    if (m_pBicho && m_datos.explotada)
        if (CMundo* m = GetMundo()) m->RemoveBicho(m_pBicho);
}

// The caller must have checked m_pBicho. The blast and the effect come first, while the bomb is
// still in its lists and in sight; the marks that stop a second explosion are set at the end.
void ComporBombaRetardo::Explota() {
    const float* p = m_pBicho->GetPosicion();
    plat::Traza("%s: explota en (%.1f, %.1f, %.1f)", m_pBicho->GetNombre(), p[0], p[1], p[2]);
    if (CMundo* mundo = GetMundo()) {
        mundo->GetRadioGranada(p, m_pBicho->GetSector(), ComporBomba::EXPLOSION_BOMBA, m_pBicho);
        mundo->Explosion(p, m_pBicho->GetSector(), ComporBomba::EFECTO_EXPLOSION);
    }
    FinExplosion(m_pBicho);
    m_pBicho->Flags(PALABRA_OBJETO) &= ~OBJ_BOMBA_RETARDO;
    m_datos.armada = 0;
    m_datos.explotada = 1;
}

// Two independent paths: operating the bomb only arms it and sends eventoAlArmar, while the blast
// comes when eventoExplota arrives, whether the bomb is armed or not.
void ComporBombaRetardo::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    // Switching on an exploded bomb would clear its exploded mark and let the event blow it up twice.
    if (codigo == MSG_OPERADO && !m_datos.armada && !m_datos.explotada) {
        // Marked before the event goes out, so whatever the event sets off already finds the bomb
        // armed.
        m_datos.armada = 1;
        m_datos.explotada = 0;
        plat::Traza("%s: en marcha", m_pBicho->GetNombre());
        Evento(m_datos.eventoAlArmar);
    } else if (codigo == MSG_EVENTO && m_datos.eventoExplota && !m_datos.explotada &&
               uint32_t(reinterpret_cast<uintptr_t>(datos)) == m_datos.eventoExplota) {
        Explota();
    }
}

int32_t ComporBombaRetardo::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    if (SerializeU8(w, &m_datos.armada, f) != 0 || SerializeU8(w, &m_datos.explotada, f) != 0 ||
        SerializeI32(w, &m_datos.numBrazos, f) != 0 || SerializeI32(w, &m_datos.numTrozos, f) != 0 ||
        SerializeDatos(f, w, m_datos.trozos, 70) != 0 || SerializeU32(w, &m_datos.eventoAlArmar, f) != 0 ||
        SerializeU32(w, &m_datos.eventoExplota, f) != 0)
        return 1;
    // The text comes back as raw bytes, so its end is forced in the last of the 70 places; later
    // readers can then rely on a terminator.
    m_datos.trozos[69] = 0;
    return 0;
}

// ---- Barrel ----

int32_t ComporBarril::Load(CNodoEtiqueta* nodo) {
    LiberaPropio();
    m_explotado = 0;
    Reset();
    return CComportamiento::Load(nodo);
}

int32_t ComporBarril::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_BARRIL, nullptr);
    // Two bits: one says what the object is, the other that it can be shot at.
    bicho->Flags(PALABRA_OBJETO) |= OBJ_BARRIL | OBJ_DISPARABLE;
    bicho->SetResaltado(true);
    return 0;
}

void ComporBarril::Explota() {
    // Marked before the blast goes out, so an impact that comes back to this barrel during it is
    // turned away in RecibeMensaje.
    m_explotado = 1;
    const float* p = m_pBicho->GetPosicion();
    plat::Traza("%s: el barril explota en (%.1f, %.1f, %.1f)", m_pBicho->GetNombre(), p[0], p[1], p[2]);
    if (CMundo* mundo = GetMundo()) {
        mundo->GetRadioGranada(p, m_pBicho->GetSector(), EXPLOSION_GRANADA, m_pBicho);
        mundo->Explosion(p, m_pBicho->GetSector(), 0);
    }
    FinExplosion(m_pBicho);
}

void ComporBarril::RecibeMensaje(int32_t codigo, void* datos) {
    // Out of the world's lists an exploded barrel hears nothing; a message that still arrives (from a
    // list pass that began before) must not blow it up twice.
    if (!m_pBicho || m_explotado) return;
    switch (codigo) {
    case MSG_IMPACTO: {
        const auto* i = static_cast<const CDatosImpacto*>(datos);
        // Any explosive cause is enough, whatever its strength, unlike the scenery object below,
        // which also weighs the value.
        if (i && CausaExplosiva(i->causa.codigo)) Explota();
        break;
    }
    case MSG_TOCA: {
        const auto* otro = static_cast<const CBicho*>(datos);
        // Only a motor vehicle of one of the two collision types sets the barrel off by touch, and
        // never while a unit carries it.
        if (otro && otro->GetMotor() && !m_pPortador &&
            (otro->m_tipoColision == COLISION_VEHICULO_PESADO || otro->m_tipoColision == COLISION_VEHICULO))
            Explota();
        break;
    }
    case MSG_COGIDO:
        // One carrier at a time: a second pick-up is ignored until the barrel is dropped.
        if (m_pPortador || !datos) break;
        m_pPortador = static_cast<CBicho*>(datos);
        m_pBicho->SetPropietario(m_pPortador);
        m_pBicho->PlayAnimacion(IndexOfAnimacion("LLEV_POR_TURVANO_QUIETO"), 0.0f, 1.0f);
        m_pBicho->SetResaltado(false);
        break;
    case MSG_DEJADO:
        // A drop without a carrier changes nothing, so a repeated message cannot restart the
        // animation.
        if (!m_pPortador) break;
        m_pPortador = nullptr;
        m_pBicho->SetPropietario(nullptr);
        m_pBicho->PlayAnimacion(IndexOfAnimacion("BASE"), 0.0f, 1.0f);
        m_pBicho->SetResaltado(true);
        break;
    default:
        break;
    }
}

int32_t ComporBarril::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    return SerializeRefBicho(w, &m_pPortador, f);
}

// ---- Explosive scenery object ----

void ComporExplotable::LiberaPropio() {
    m_evento = m_destrozoGrafico = m_scriptEventos = 0;
    m_explotado = m_cache = 0;
    std::memset(m_aniExplosion, 0, sizeof m_aniExplosion);
    // The lowest threshold is the default, the same one Load gives an unnamed intensity.
    m_umbral = 100;
    m_cuenta = 0;
}

int32_t ComporExplotable::Load(CNodoEtiqueta* nodo) {
    LiberaPropio();
    Reset();
    const int32_t r = CComportamiento::Load(nodo);
    if (r != 0 || !nodo) return r;
    char intensidad[64];
    nodo->GetCadena("INTENSIDAD_DETECCION", intensidad, sizeof intensidad, "");
    // The name becomes the least strength that destroys the object. A missing or unknown name
    // gives 100, the most sensitive setting.
    m_umbral = std::strcmp(intensidad, "EXPLOSION_MAYOR") == 0     ? 300
               : std::strcmp(intensidad, "EXPLOSION_MEDIANA") == 0 ? 200
                                                                   : 100;
    m_evento = LeeCodigo(nodo, "EVENTO");
    m_destrozoGrafico = LeeCodigo(nodo, "DESTROZOOGRAFICO");
    m_scriptEventos = LeeCodigo(nodo, "SCRIPTEVENTOS");
    nodo->GetCadena("ANIEXPLOSION", m_aniExplosion, sizeof m_aniExplosion, "");
    m_cache = nodo->GetBool("CACHE", false) ? 1 : 0;
    return 0;
}

int32_t ComporExplotable::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_EXPLOTABLE, nullptr);
    return 0;
}

void ComporExplotable::Tick() {
    // Runs down the frames of the explosion animation that Destruye counted, and rests at zero.
    if (m_cuenta > 0) m_cuenta--;
}

// Needs a valid m_pBicho, which RecibeMensaje has checked. The mission event is sent first, then
// the optional scenery destruction and script, and last the object's own animation.
void ComporExplotable::Destruye() {
    plat::Traza("%s: destruido", m_pBicho->GetNombre());
    Evento(m_evento);
    if (CMundo* m = GetMundo()) {
        if (m_destrozoGrafico) m->ActivaDestrozoLogico(m_destrozoGrafico);
        if (m_scriptEventos) m->ActivaScriptDestruccion(m_scriptEventos);
    }
    // The explosion's set goes on before EXPLOTA is played and its frames are counted, so both
    // calls work on the new set.
    m_pBicho->SetAnimaciones(m_aniExplosion, nullptr);
    const int32_t explota = IndexOfAnimacion("EXPLOTA");
    m_pBicho->PlayAnimacion(explota, -1.0f, 1.0f);
    m_cuenta = m_pBicho->GetNumFrames(explota);
    // From here on RecibeMensaje ignores impacts, so the event and the destruction happen once.
    m_explotado = 1;
}

void ComporExplotable::RecibeMensaje(int32_t codigo, void* datos) {
    if (codigo != MSG_IMPACTO || !m_pBicho || m_explotado) return;
    const auto* i = static_cast<const CDatosImpacto*>(datos);
    // Both the cause and the strength must fit: with a threshold of 200, an explosion of 200
    // destroys the object and one of 199 leaves it whole.
    if (i && i->causa.codigo == CAUSA_EXPLOSION && uint32_t(i->causa.valor) >= uint32_t(m_umbral)) Destruye();
}

int32_t ComporExplotable::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    if (SerializeU32(w, &m_evento, f) != 0 || SerializeU8(w, &m_explotado, f) != 0 ||
        SerializeU8(w, &m_cache, f) != 0 || SerializeDatos(f, w, m_aniExplosion, 100) != 0 ||
        SerializeI32(w, &m_umbral, f) != 0 || SerializeU32(w, &m_destrozoGrafico, f) != 0 ||
        SerializeU32(w, &m_scriptEventos, f) != 0 || SerializeI32(w, &m_cuenta, f) != 0)
        return 1;
    // Forces an end to the text, which was read back as raw bytes.
    m_aniExplosion[99] = 0;
    return 0;
}

// ---- Pliers' detonator ----

void ComporDetonadorAlicates::LiberaPropio() {
    // A detonator is live until it is operated, so a cleared one counts as active.
    m_activo = 1;
    m_eventoAlDesactivar = 0;
    m_luz = CDato12{};
    m_luzLeida = 0;
    m_luzVisible.Free();
    m_luzIntentada = false;
}

// The light is only a picture: it is dropped here, and clearing the attempt mark lets the next
// tick build it again. A behaviour that was never loaded skips the base reset and reports success.
int32_t ComporDetonadorAlicates::Reset() {
    m_luzVisible.Free();
    m_luzIntentada = false;
    return IsCargado() ? CComportamiento::Reset() : 0;
}

void ComporDetonadorAlicates::Tick() {
    if (!m_activo || !m_pBicho) return;
    if (!m_luzIntentada) {
        // Marked before the attempt, so a light that cannot be created is not tried again every
        // tick. Waiting for the first tick also lets SetBicho supply a place when the node gave
        // none.
        m_luzIntentada = true;
        const int32_t escenario = GetServiciosMundo()->GetEscenarioSector(m_luz.sector);
        if (m_luzVisible.Crea(escenario, m_luz.pos) == 0)
            plat::Traza("%s: luz parpadeando en (%.1f, %.1f, %.1f)", m_pBicho->GetNombre(), double(m_luz.pos[0]),
                        double(m_luz.pos[1]), double(m_luz.pos[2]));
    }
    // The world's tick count drives the blinking, so the light needs no counter of its own.
    if (CMundo* m = GetMundo()) m_luzVisible.Update(m->GetNumTicks());
}

int32_t ComporDetonadorAlicates::Load(CNodoEtiqueta* nodo) {
    LiberaPropio();
    if (nodo) {
        m_eventoAlDesactivar = LeeCodigo(nodo, "EVENTO_AL_DESACTIVARSE");
        // The light's place is optional. Without it, or when no sector is found there, the sector
        // stays null and SetBicho uses the entity's place instead.
        if (const CNodoEtiqueta* luz = nodo->GetHijo("POS_LUZ")) {
            luz->GetVector3("XYZ", m_luz.pos, 0.0f, 0.0f, 0.0f);
            char esc[64];
            luz->GetCadena("ESC", esc, sizeof esc, "");
            CServiciosMundo* s = GetServiciosMundo();
            m_luz.sector = s->GetSectorBajo(s->GetNumEscenario(esc), m_luz.pos);
            m_luzLeida = m_luz.sector != nullptr;
        }
    }
    // The base load comes last here, so the fields above are filled whatever it returns.
    return CComportamiento::Load(nodo);
}

namespace {
// A live detonator offers its disarming to the hand: the offer bit of its control flags.
constexpr int PALABRA_CONTROL_DETONADOR = 1;
constexpr uint32_t CONTROL_OFRECE_DETONADOR = 0x4000;
} // namespace

int32_t ComporDetonadorAlicates::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    // Only a live detonator is marked and offered; one already disarmed attaches without either
    // bit.
    if (m_activo) {
        bicho->Flags(PALABRA_OBJETO) |= OBJ_DETONADOR;
        bicho->Flags(PALABRA_CONTROL_DETONADOR) |= CONTROL_OFRECE_DETONADOR;
    }
    // Position and sector are taken together, so the light never pairs a point from the node with
    // the entity's sector.
    if (!m_luz.sector) {
        std::memcpy(m_luz.pos, bicho->GetPosicion(), sizeof m_luz.pos);
        m_luz.sector = bicho->GetSector();
    }
    return 0;
}

void ComporDetonadorAlicates::RecibeMensaje(int32_t codigo, void* /*datos*/) {
    // Disarming works once: m_activo is cleared below, so a second operation sends no event.
    if (codigo != MSG_OPERADO || !m_activo) return;
    Evento(m_eventoAlDesactivar);
    m_activo = 0;
    m_luzVisible.Free();
    // The event and the state do not depend on the entity; only its bits and the trace do. Both
    // bits set in SetBicho are taken back together.
    if (m_pBicho) {
        m_pBicho->Flags(PALABRA_OBJETO) &= ~OBJ_DETONADOR;
        m_pBicho->Flags(PALABRA_CONTROL_DETONADOR) &= ~CONTROL_OFRECE_DETONADOR;
        plat::Traza("%s: desactivado", m_pBicho->GetNombre());
    }
}

int32_t ComporDetonadorAlicates::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    // Written as 0, meaning that no light record follows. The light itself is not saved, since
    // Tick rebuilds it from the position and sector.
    uint32_t presencia = 0;
    if (SerializeU8(w, &m_activo, f) != 0 || SerializeU32(w, &m_eventoAlDesactivar, f) != 0 ||
        SerializeF32s(w, m_luz.pos, 3, f) != 0 || SerializeRefEnte(w, &m_luz.sector, f) != 0 ||
        SerializeU32(w, &presencia, f) != 0)
        return 1;
    if (presencia != 0) {
        // A light object's record: this build keeps none, so it cannot be read.
        plat::Traza("Detonador: registro de luz que no se puede leer");
        return 1;
    }
    return 0;
}
