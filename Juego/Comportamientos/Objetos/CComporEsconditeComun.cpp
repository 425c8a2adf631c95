// The hiding places' shared part.
#include "Juego/Comportamientos/Objetos/CComporEsconditeComun.h"

#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/ContactoFormas.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>

namespace {

// Runs a hiding place by unit messages: RecibeMensaje sends entries to Entra and exits to Sal,
// which differ only in how the exit place is chosen. The list of hidden units, the occupant count
// in m_info and the fresh entries in m_recientes describe the same people, so Entra and Sal change
// them together. An entry opens the watch, which puts the place in the world lists its kind names.
// TickVigilancia closes the watch, or Sal does when no fresh entry is left. SerializeComun refuses
// a read record whose count and list disagree.
constexpr uint32_t MEDIA_VUELTA = 0x80000000u;
// The entity flags a hiding place raises: its object word's bit and its world word's bit.
constexpr uint32_t FLAG_OBJETO_ESCONDITE = 0x80000;
constexpr uint32_t FLAG_MUNDO_ESCONDITE = 0x20000000;
constexpr int PALABRA_OBJETO = 2, PALABRA_MUNDO = 3;
// Idle modes a hidden unit takes: crouched, or standing.
constexpr int32_t QUIETO_AGACHADO = 5, QUIETO_DE_PIE = 1;

// Entra traces a refusal even for a null unit, so a missing name prints as a dash.
const char* Nombre(const CBicho* b) {
    return b ? b->GetNombre() : "-";
}

bool IsEscondite(int32_t tipo) {
    return tipo == TPB_ESCONDITE || tipo == TPB_ESCONDITEFOSA || tipo == TPB_ASIENTOESCONDITE;
}

// Fails on a bad transfer and also on a byte above 1, so a flag accepted from a saved game is
// exactly 0 or 1.
int32_t Flag(int32_t e, uint8_t* v, CFlujoGrabacion* f) {
    return SerializeU8(e, v, f) != 0 || *v > 1 ? 1 : 0;
}

} // namespace

// Reached through Reset. The record carries a pointer to this object's own list, so it is set
// again rather than left null for its readers.
void CComporEsconditeComun::LiberaPropio() {
    m_info.capacidad = m_info.ocupantes = 0;
    m_info.soloCanijos = m_info.cuadricula = m_info.agacharse = 0;
    m_info.lista = &m_lista;
    m_recientes.clear();
    m_vigilancia = 0;
}

// The reset comes first so that nothing from an earlier load survives; a kind that passes
// conCuadricula as false keeps the 0 it left there.
int32_t CComporEsconditeComun::LoadComun(CNodoEtiqueta* nodo, bool conCuadricula) {
    Reset();
    const int32_t r = CComportamiento::Load(nodo);
    if (r != 0) return r;
    if (nodo) {
        if (conCuadricula) m_info.cuadricula = nodo->GetBool("CUADRICULA", false) ? 1 : 0;
        m_info.soloCanijos = nodo->GetBool("SOLO_CANIJOS", false) ? 1 : 0;
        m_info.agacharse = nodo->GetBool("AGACHARSE", false) ? 1 : 0;
        m_info.capacidad = nodo->GetInt("CUANTOS_CABEN", 1);
    } else {
        m_info.capacidad = 1;
    }
    // A negative capacity becomes 0, and a place with room for 0 admits nobody, since 0 occupants
    // already reach the limit in Admite.
    if (m_info.capacidad < 0) m_info.capacidad = 0;
    m_info.ocupantes = 0;
    m_info.lista = &m_lista;
    return 0;
}

// Needs a unit that is not null. The bits are added with OR, so the other flags in both words stay
// as they were.
void CComporEsconditeComun::SetBichoComun(CBicho* bicho) {
    bicho->Flags(PALABRA_OBJETO) |= FLAG_OBJETO_ESCONDITE;
    bicho->Flags(PALABRA_MUNDO) |= FLAG_MUNDO_ESCONDITE;
    m_lista.Init(bicho);
}

// Works only while m_pBicho is still set; after that there is no unit to take the bits from.
void CComporEsconditeComun::ClearBichoComun() {
    if (!m_pBicho) return;
    m_pBicho->Flags(PALABRA_OBJETO) &= ~FLAG_OBJETO_ESCONDITE;
    m_pBicho->Flags(PALABRA_MUNDO) &= ~FLAG_MUNDO_ESCONDITE;
}

void CComporEsconditeComun::OnInsertaEnMundo() {
    if (m_pBicho) m_pBicho->UpdateZonaSeleccion();
}

// Gives null for a null entity, for any other kind, and for a hiding-place kind whose behaviour is
// not of this class, so callers need a single test.
CComporEsconditeComun* CComporEsconditeComun::De(CBicho* escondite) {
    return escondite && IsEscondite(escondite->GetTipoObjeto())
               ? dynamic_cast<CComporEsconditeComun*>(escondite->GetComportamiento())
               : nullptr;
}

bool CComporEsconditeComun::HasOcupanteOtroBando(const CBicho* escondite, int32_t bando) {
    // The const is dropped only so that De can be called; nothing is changed through the result.
    const auto* c = De(const_cast<CBicho*>(escondite));
    if (!c) return false;
    for (const auto& e : c->m_lista.GetLista())
        if (const CBicho* u = e->unidad.Get(); u && u->GetBando() != bando && u->EstaVivo()) return true;
    return false;
}

// With capacity 2, a second unit passes because 1 is below 2, and a third is refused. A place for
// small units only also asks for bit 0x200 in the unit's first flag word.
bool CComporEsconditeComun::Admite(const CBicho* unidad) const {
    if (!unidad || !m_bCargado) return false;
    if (m_info.ocupantes >= m_info.capacidad) return false;
    return !m_info.soloCanijos || (unidad->GetFlags(1) & FLAG_CANIJO);
}

void CComporEsconditeComun::EntraVigilancia() {
    CMundo* mundo = GetMundo();
    // Only the lists still missing are joined: wanting bits 110 while already in 010 leaves 100.
    // Further entries during a watch therefore don't add the place twice.
    const uint32_t faltan = ListasVigilancia() & ~uint32_t(m_pBicho->m_categoriasMundo);
    if (mundo && faltan) mundo->AddBichoListas(m_pBicho, faltan);
    m_vigilancia = 1;
}

void CComporEsconditeComun::SalVigilancia() {
    CMundo* mundo = GetMundo();
    // The mirror of EntraVigilancia: only the watch's lists the place is really in are left, and
    // its other categories are not touched.
    const uint32_t estan = ListasVigilancia() & uint32_t(m_pBicho->m_categoriasMundo);
    if (mundo && estan) mundo->RemoveBichoListas(m_pBicho, estan);
    m_vigilancia = 0;
}

void CComporEsconditeComun::OnEntra(CBicho* unidad) {
    unidad->SetModoQuieto((unidad->GetFlags(10) & 0x40u) ? QUIETO_AGACHADO : QUIETO_DE_PIE);
}

void CComporEsconditeComun::Entra(CBicho* unidad) {
    // Admite runs first, and EscondeBicho only if it agrees. A refusal by either comes before any
    // count, entry or watch is changed.
    if (!Admite(unidad) || m_lista.EscondeBicho(unidad) != 0) {
        plat::Traza("Escondite %s: no admite a %s (%d de %d)", Nombre(m_pBicho), Nombre(unidad), m_info.ocupantes,
                    m_info.capacidad);
        return;
    }
    // Raised only once the list has taken the unit, which keeps the count equal to the list's
    // size.
    m_info.ocupantes++;
    unidad->SetAnimacionAvance(0);
    OnEntra(unidad);
    EntraVigilancia();
    CEntradaReciente r;
    r.unidad.Set(unidad);
    r.ticks = TICKS_RECIENTE;
    m_recientes.push_back(r);
    plat::Traza("Escondite %s: %s se esconde (%d de %d)", Nombre(m_pBicho), unidad->GetNombre(), m_info.ocupantes,
                m_info.capacidad);
}

// Drops every fresh entry of the unit, so one that leaves and comes back starts again with a
// single entry.
void CComporEsconditeComun::QuitaReciente(const CBicho* unidad) {
    m_recientes.erase(std::remove_if(m_recientes.begin(), m_recientes.end(),
                                     [&](const CEntradaReciente& r) { return r.unidad.Get() == unidad; }),
                      m_recientes.end());
}

void CComporEsconditeComun::Sal(CBicho* unidad, const CSitioSalida& sitio) {
    // When the list doesn't release the unit, nothing else may change: the count would fall below
    // the number really hidden.
    if (m_lista.SacaBicho(unidad, sitio) != 0) return;
    if (m_info.ocupantes > 0) m_info.ocupantes--;
    QuitaReciente(unidad);
    plat::Traza("Escondite %s: %s sale en (%.0f, %.0f)", Nombre(m_pBicho), unidad->GetNombre(), sitio.pos[0],
                sitio.pos[1]);
    // QuitaReciente has to run before this test; otherwise the leaving unit's own entry would keep
    // m_recientes from being empty and the watch would stay open.
    if (SalidaCierraVigilancia() && (m_pBicho->m_categoriasMundo & CMundo::CAT_VISI) && m_recientes.empty())
        SalVigilancia();
}

void CComporEsconditeComun::SalHaciaPunto(CBicho* unidad) {
    CSitioSalida s;
    std::copy(unidad->GetPosicion(), unidad->GetPosicion() + 3, s.pos);
    s.sector = unidad->GetSector();
    // Angles use the whole 32-bit range for one turn, so the subtraction wraps correctly:
    // 0x40000000 (90 degrees) becomes 0xC0000000 (270 degrees).
    s.angulo = unidad->GetAngulo() - MEDIA_VUELTA;
    Sal(unidad, s);
}

// Writes to sitio only on success. Without a unit, its sector or the world services there is
// nothing to search, and the answer is false.
bool CComporEsconditeComun::BuscaSalida(uint32_t angulo, CSitioSalida* sitio) const {
    CBicho* b = m_pBicho;
    CServiciosMundo* mundo = GetServiciosMundo();
    if (!b || !b->GetSector() || !mundo) return false;
    const int32_t escenario = mundo->GetEscenarioSector(b->GetSector());
    CForma* forma = b->GetVolumenColision();
    const float* pb = b->GetPosicion();
    float cb, sb;
    GetSenoCoseno(b->GetAngulo(), &cb, &sb);
    // a, a + 10, then a step further on the positive side than on the negative one.
    for (int32_t k = 0; k <= 2 * PASOS_SALIDA + 1; k++) {
        // Steps of the candidate: 0, +1, +2, -1, +3, -2, ...
        const int32_t n = k < 2 ? k : (k % 2 == 0 ? k / 2 + 1 : -((k - 1) / 2));
        // The alternating series overshoots once: k = 72 gives step 37, which is skipped, and k =
        // 73 gives -36, the last candidate.
        if (n > PASOS_SALIDA || n < -PASOS_SALIDA) continue;
        // The product is made in 64 bits because 36 steps come to 4294967292, too much for an
        // int32_t. The cast then wraps negative steps: -1 becomes 4175662649, or 350 degrees.
        const uint32_t a = angulo + uint32_t(int64_t(n) * int64_t(PASO_SALIDA));
        CPunto3D p{0, 0, 0};
        uint32_t orientacion = a;
        // The outline is asked in the object's own frame, hence the subtracted heading. Without a
        // shape p stays at zero and each candidate tests the place's own position.
        if (forma) GetPuntoContornoForma(forma, a - b->GetAngulo(), &p, &orientacion, 0.1f);
        // Turns the local point by the place's heading and adds its position: at 90 degrees a
        // local offset of (1, 0) becomes (0, 1).
        const float w[3] = {pb[0] + p.x * cb - p.y * sb, pb[1] + p.x * sb + p.y * cb, pb[2] + p.z};
        CSector* s = mundo->GetSectorBajo(escenario, w);
        // The sector is judged for the hiding place, not for the unit that leaves.
        if (!s || !IsSectorPermitido(s, b, 0, 0)) continue;
        sitio->pos[0] = w[0];
        sitio->pos[1] = w[1];
        sitio->pos[2] = AlturaDelContorno() ? w[2] : s->GetAltura(w[0], w[1]);
        sitio->sector = s;
        // The heading is the direction tried, not the orientation returned by the outline.
        sitio->angulo = a;
        return true;
    }
    return false;
}

void CComporEsconditeComun::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho || !m_bCargado) return;
    // The cast is made before the code is looked at, but m is read only in the three exit cases,
    // where the data has this form.
    auto* m = static_cast<MensajeSalEscondite*>(datos);
    switch (codigo) {
    case MSG_IMPACTO:
        if (datos) m_lista.ImpactaEscondidos(*static_cast<const CDatosImpacto*>(datos));
        return;
    case MSG_ENTRA_ESCONDITE:
        if (datos) Entra(static_cast<CBicho*>(datos));
        return;
    case MSG_SAL_ESCONDITE_PUNTO:
        if (m && m->unidad) SalHaciaPunto(m->unidad);
        return;
    case MSG_SAL_ESCONDITE_ANGULO: {
        // A unit that isn't hidden here is turned away before the search. From the message only
        // the angle is used; BuscaSalida fills in the rest.
        if (!m || !m->unidad || !m_lista.Contains(m->unidad)) return;
        CSitioSalida s;
        if (!BuscaSalida(m->sitio.angulo, &s)) {
            plat::Traza("Escondite %s: %s no encuentra por donde salir", Nombre(m_pBicho), m->unidad->GetNombre());
            // With no exit found the unit simply stays hidden, and a later message can try again.
            return;
        }
        Sal(m->unidad, s);
        return;
    }
    case MSG_SAL_ESCONDITE_SITIO:
        if (m && m->unidad) Sal(m->unidad, m->sitio);
        return;
    default:
        return;
    }
}

void CComporEsconditeComun::OnSaleDelMundo() {
    ExpulsaTodos();
}

// A hiding place that goes puts its occupants out round its footprint, or where it stood, so that
// nobody stays hidden inside an object that no longer exists.
void CComporEsconditeComun::ExpulsaTodos() {
    if (!m_pBicho) return;
    // Sal works on m_lista, so the occupants are copied out first instead of being removed from
    // the list being walked.
    std::vector<CBicho*> dentro;
    for (const auto& e : m_lista.GetLista())
        if (CBicho* u = e->unidad.Get()) dentro.push_back(u);
    for (CBicho* u : dentro) {
        CSitioSalida s;
        if (!BuscaSalida(m_pBicho->GetAngulo(), &s)) {
            // The fallback takes the place's position and sector but keeps the unit's own heading.
            std::copy(m_pBicho->GetPosicion(), m_pBicho->GetPosicion() + 3, s.pos);
            s.sector = m_pBicho->GetSector();
            s.angulo = u->GetAngulo();
        }
        plat::Traza("Escondite %s: desaparece, %s queda fuera", Nombre(m_pBicho), u->GetNombre());
        Sal(u, s);
    }
}

void CComporEsconditeComun::TickVigilancia() {
    if (m_vigilancia != 1) return;
    // Ageing is done on its own line because inside the condition below it would be skipped
    // whenever nobody is alive.
    const bool recientes = EnvejeceRecientes();
    const CAtencionesBicho* a = m_pBicho->GetAtenciones();
    const bool atendido = a && (a->contadores[0] || a->contadores[1] || a->contadores[2]);
    if (m_lista.GetNumVivos() == 0 || (!recientes && !atendido)) SalVigilancia();
}

bool CComporEsconditeComun::EnvejeceRecientes() {
    for (size_t i = 0; i < m_recientes.size();) {
        CEntradaReciente& r = m_recientes[i];
        // An entry of 30 ticks counts down to 0 over 30 calls and is erased by the 31st, so it
        // still counts as fresh during the call that brings it to 0.
        if (r.ticks > 0) {
            r.ticks--;
            i++;
        } else {
            // The next entry moves into position i, so i must not advance here.
            m_recientes.erase(m_recientes.begin() + std::ptrdiff_t(i));
        }
    }
    return !m_recientes.empty();
}

int32_t CComporEsconditeComun::SerializeComun(int32_t e, CFlujoGrabacion* f, bool conCuadricula) {
    // A zero e means reading: the old state goes first, so a failed read doesn't leave former
    // entries behind.
    if (!e) {
        m_info.capacidad = m_info.ocupantes = 0;
        m_info.soloCanijos = 0;
        m_vigilancia = 0;
        m_recientes.clear();
    }
    if (SerializeI32(e, &m_info.capacidad, f) != 0 || SerializeI32(e, &m_info.ocupantes, f) != 0 ||
        Flag(e, &m_info.soloCanijos, f) != 0 || (conCuadricula && Flag(e, &m_info.cuadricula, f) != 0) ||
        Flag(e, &m_info.agacharse, f) != 0)
        return 1;
    int32_t n = int32_t(m_recientes.size());
    // The count is checked before resize, so a damaged record can't ask for a negative or huge
    // vector.
    if (SerializeI32(e, &n, f) != 0 || n < 0 || n > CListaEscondidos::MAX_ESCONDIDOS) return 1;
    if (!e) m_recientes.resize(size_t(n));
    for (CEntradaReciente& r : m_recientes)
        if (SerializeRefBichoReferencia(e, &r.unidad, f) != 0 || SerializeI32(e, &r.ticks, f) != 0 || r.ticks < 0 ||
            r.ticks > TICKS_RECIENTE)
            return 1;
    if (m_lista.Serialize(e, f) != 0) return 1;
    if (!e) {
        // The pointer is not part of the saved values and is set again. The count must fit the
        // capacity and match the list: 2 occupants with 3 listed units is refused.
        m_info.lista = &m_lista;
        if (m_info.capacidad < 0 || m_info.ocupantes < 0 || m_info.ocupantes > m_info.capacidad ||
            m_info.ocupantes != int32_t(m_lista.GetLista().size()))
            return 1;
    }
    return 0;
}

// Accepts only 0 or 1, the two values the watch uses; TickVigilancia acts on 1 alone.
int32_t CComporEsconditeComun::SerializeVigilancia(int32_t e, CFlujoGrabacion* f) {
    return SerializeI32(e, &m_vigilancia, f) != 0 || m_vigilancia < 0 || m_vigilancia > 1 ? 1 : 0;
}
