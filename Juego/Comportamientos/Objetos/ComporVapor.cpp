// The steam vent: its phases, the scalding and the marked floor, and its saved form.
#include "Juego/Comportamientos/Objetos/ComporVapor.h"

#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Vallas/UtilesValla.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>

namespace {

// Runs a steam vent as a four-phase machine: idle, starting, blowing, ending, then idle again.
// RecibeMensaje only records requests and touches; Tick consumes them, moves the phases through
// Entra, and then delivers the impacts. Entra holds the side effects of each change: visibility,
// collision list, flags and countdown. m_cuenta counts down while starting and ending, but counts
// up towards the floor mark while blowing. A loaded game restores the fields in Serialize, and
// Restaura brings the entity back in line with them.
constexpr int32_t CAUSA_VAPOR = 18;
// A description without the global parameter blows for four seconds.
constexpr int32_t TICKS_SOPLO_DEFECTO = 100;
// Length of the starting or ending phase when the sprite or its sequence is unavailable.
constexpr int32_t TICKS_FASE_DEFECTO = 5;
constexpr int32_t MAX_ESCALDADOS = 1024;
// The floor the steam marks: path searches keep out of it.
constexpr uint64_t SECTOR_VAPOR = FlagSector::CERRADO_BUSQUEDA;

} // namespace

ComporVapor::~ComporVapor() {
    Limpia();
}

// Phase 0 is none of the enum's values, so a cleared vent matches no case in Tick until Load or
// Serialize gives it a phase.
void ComporVapor::Limpia() {
    m_fase = m_cuenta = m_soploRestante = m_tiempoSoplo = 0;
    m_flags = 0;
    m_escaldados.clear();
}

// Drops only the touches waiting for the next tick; phase, countdowns and flags are not changed
// here.
int32_t ComporVapor::Reset() {
    m_escaldados.clear();
    return CComportamiento::Reset();
}

int32_t ComporVapor::Load(CNodoEtiqueta* nodo) {
    Limpia();
    const int32_t r = CComportamiento::Load(nodo);
    if (r != 0) return r;
    m_fase = FASE_QUIETO;
    // Read after Limpia, which zeroes this field.
    m_tiempoSoplo = GetParametroEntero("TICKS_SALIENDO_VAPOR", TICKS_SOPLO_DEFECTO);
    return 0;
}

int32_t ComporVapor::SetBicho(CBicho* bicho) {
    if (!bicho || CComportamiento::SetBicho(bicho) != 0) return 1;
    bicho->SetTipoObjeto(TPB_VAPOR, nullptr);
    bicho->SetPintable(0);
    return 0;
}

// Attaching hid the entity again while the game was read: a puff that was running shows and collides.
void ComporVapor::Restaura() {
    if (!m_bCargado || !m_pBicho) return;
    m_pBicho->SetTipoObjeto(TPB_VAPOR, nullptr);
    // The ending phase counts as active too, as Entra hides the vent only on reaching idle.
    const bool activo = m_fase != FASE_QUIETO;
    m_pBicho->SetPintable(activo ? 1 : 0);
    if (CMundo* mundo = GetMundo()) {
        if (activo)
            mundo->AddBichoListas(m_pBicho, CMundo::CAT_CHOC);
        else
            mundo->RemoveBichoListas(m_pBicho, CMundo::CAT_CHOC);
    }
}

void ComporVapor::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_bCargado) return;
    switch (codigo) {
    case MSG_TOCA:
        // ESCALDA is set from the start of the puff until idle, so touches outside it are dropped.
        // Each message adds an entry: an entity that touches twice before a tick receives two
        // impacts.
        if ((m_flags & ESCALDA) && datos) {
            m_escaldados.emplace_back();
            m_escaldados.back().Set(static_cast<CBicho*>(datos));
        }
        break;
    case MSG_APAGA:
    case MSG_ENCIENDE:
        // On and off make the same request, and the phase decides its effect: idle starts a puff,
        // blowing ends it early. A request made while starting waits and cuts the blow on its
        // first tick; one made while ending is discarded on reaching idle.
        m_flags |= PIDE_DISPARO;
        // A switch counts the vent among what it reached.
        if (datos) *static_cast<uint8_t*>(datos) = 1;
        break;
    default:
        break;
    }
}

int32_t ComporVapor::Secuencia(const char* nombre) const {
    CAnimador2d* a = m_pBicho ? m_pBicho->GetAnimador2d() : nullptr;
    if (!a || a->SetSecuencia(nombre, 0.0f) != 0) return TICKS_FASE_DEFECTO;
    const int32_t frames = a->GetNumFrames();
    // One less than the frame count: 12 frames give a countdown of 11.
    return frames > 0 ? frames - 1 : TICKS_FASE_DEFECTO;
}

void ComporVapor::Entra(int32_t fase) {
    m_fase = fase;
    CMundo* mundo = GetMundo();
    switch (fase) {
    case FASE_QUIETO:
        // The mark is lifted before the mask below clears MARCA_SECTOR, the only record that there
        // may be one.
        if (m_flags & MARCA_SECTOR) UtilesValla::CambiaFlags(m_pBicho->GetSector(), SECTOR_VAPOR, false);
        if (mundo) mundo->RemoveBichoListas(m_pBicho, CMundo::CAT_CHOC);
        m_pBicho->SetPintable(0);
        m_flags &= ~(PIDE_DISPARO | ESCALDA | MARCA_SECTOR);
        m_escaldados.clear();
        plat::Traza("Vapor %s: se cierra", m_pBicho->GetNombre());
        break;
    case FASE_EMPEZANDO:
        if (mundo) mundo->AddBichoListas(m_pBicho, CMundo::CAT_CHOC);
        m_flags |= ESCALDA;
        m_pBicho->SetPintable(1);
        m_cuenta = Secuencia("INI");
        plat::Traza("Vapor %s: empieza a salir", m_pBicho->GetNombre());
        break;
    case FASE_SOPLANDO: {
        // From here the counter measures ticks blown; a leftover countdown would bring the mark
        // forward.
        m_cuenta = 0;
        m_soploRestante = m_tiempoSoplo;
        const CSector* s = m_pBicho->GetSector();
        // Only makes the floor a candidate; Tick applies the mark once the count reaches
        // TICKS_MARCA.
        if (s && s->HasFlags(FlagSector::TRANSITABLE)) m_flags |= MARCA_SECTOR;
        Secuencia("RUN");
        break;
    }
    case FASE_TERMINANDO:
        m_cuenta = Secuencia("END");
        break;
    default:
        break;
    }
}

void ComporVapor::Tick() {
    if (!m_bCargado || !m_pBicho) return;
    switch (m_fase) {
    case FASE_QUIETO:
        if (m_flags & PIDE_DISPARO) {
            m_flags &= ~PIDE_DISPARO;
            Entra(FASE_EMPEZANDO);
        }
        break;
    // A one-frame sequence gives a countdown of 0: it ends at once rather than never.
    case FASE_EMPEZANDO:
        // The old value is tested, so a countdown of 5 lasts five ticks: 5, 4, 3, 2 and 1, the
        // last one changing phase.
        if (m_cuenta-- <= 1) Entra(FASE_SOPLANDO);
        break;
    case FASE_SOPLANDO:
        // With the default 100, the hundredth tick reaches 0 and ends the blow, while the mark
        // appears on the fiftieth.
        if (m_soploRestante != 0) m_soploRestante--;
        // Counting stops at TICKS_MARCA, so the mark is set once per puff and MARCA_SECTOR then
        // stays until idle removes it.
        if ((m_flags & MARCA_SECTOR) && m_cuenta < TICKS_MARCA) {
            m_cuenta++;
            CSector* s = m_pBicho->GetSector();
            if (!s || !s->HasFlags(FlagSector::TRANSITABLE)) m_flags &= ~MARCA_SECTOR;
            // A floor that stopped being walkable is not marked: nothing would clear the mark at idle.
            if (m_cuenta == TICKS_MARCA && (m_flags & MARCA_SECTOR)) {
                UtilesValla::CambiaFlags(s, SECTOR_VAPOR, true);
                plat::Traza("Vapor %s: marca su suelo", m_pBicho->GetNombre());
            }
        }
        if ((m_flags & PIDE_DISPARO) || m_soploRestante == 0) {
            m_flags &= ~PIDE_DISPARO;
            Entra(FASE_TERMINANDO);
        }
        break;
    case FASE_TERMINANDO:
        if (m_cuenta-- <= 1) Entra(FASE_QUIETO);
        break;
    default:
        break;
    }
    if (!(m_flags & ESCALDA)) return;
    // The list is taken first: a scalded entity may touch the vent again from inside its impact.
    std::vector<CRefBicho> escaldados;
    escaldados.swap(m_escaldados);
    for (const CRefBicho& r : escaldados) {
        CBicho* b = r.Get();
        if (!b) continue;
        // Built anew for each entity, since the receiver gets a pointer it could write through.
        CDatosImpacto impacto;
        impacto.fuente = m_pBicho;
        impacto.causa.Set(CAUSA_VAPOR, -1, m_pBicho);
        std::memcpy(impacto.pos, m_pBicho->GetPosicion(), sizeof impacto.pos);
        impacto.sector = m_pBicho->GetSector();
        plat::Traza("Vapor %s: escalda a %s", m_pBicho->GetNombre(), b->GetNombre());
        b->RecibeMensaje(MSG_IMPACTO, &impacto);
    }
}

int32_t ComporVapor::Serialize(int32_t e, CFlujoGrabacion* f) {
    const auto limpia = [this] { Limpia(); };
    if (int32_t r; !AbreRegistro(e, f, limpia, &r)) return r;
    const auto falla = [&] { return FallaRegistro(limpia); };
    int32_t n = int32_t(m_escaldados.size());
    if (SerializeI32(e, &m_fase, f) != 0 || SerializeI32(e, &m_cuenta, f) != 0 ||
        SerializeI32(e, &m_soploRestante, f) != 0 || SerializeI32(e, &m_tiempoSoplo, f) != 0 ||
        SerializeU32(e, &m_flags, f) != 0 || SerializeI32(e, &n, f) != 0)
        return falla();
    if (!e) {
        // The value 7 is the three flag bits together. The count is checked before it sizes the
        // list below, so a damaged record cannot ask for a huge allocation.
        if (m_fase < FASE_QUIETO || m_fase > FASE_TERMINANDO || m_flags > 7u || n < 0 || n > MAX_ESCALDADOS ||
            m_cuenta < 0 || m_soploRestante < 0 || m_tiempoSoplo < 0) {
            plat::Traza("Vapor: registro no valido en la partida");
            return falla();
        }
        // Makes the empty slots that the loop fills when reading; when writing, the same loop runs
        // over the live list.
        m_escaldados.assign(size_t(n), CRefBicho());
    }
    for (CRefBicho& r : m_escaldados)
        if (SerializeRefBichoReferencia(e, &r, f) != 0) return falla();
    return 0;
}
