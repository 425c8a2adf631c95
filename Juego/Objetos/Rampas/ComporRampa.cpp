// The ramp: reading its sectors and edges, the swing counted in ticks, the borders relinked and the
// sector flags set at each end of it, the units carried on it and moved out from under it, and its
// saved record.
#include "Juego/Objetos/Rampas/ComporRampa.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Caminos/CPathTool.h"
#include "Juego/Caminos/CRuta.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Vallas/UtilesValla.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>

namespace {

// Both names are looked up twice: for the length of each swing on insertion, and for the frame to
// show in Muestra. An entity without them still swings, on the fallback count and with nothing
// played.
constexpr const char* ANIM_SUBIR = "RAMPA_SUBIR";
constexpr const char* ANIM_BAJAR = "RAMPA_BAJAR";
// A swing whose animation has one frame (or none) lasts this many ticks.
constexpr int32_t FRAMES_SIN_ANIMACION = 60;
// Doubles as the outline's height and as its drop below the lid: with the lid's first point at z
// 100, the raised slab's reference point goes to 95.
constexpr float ALTO_CONTORNO = 5.0f;
// How far above and below the swinging free end a unit still counts as standing on the ramp.
constexpr float MARGEN_LLEVAR = 10.0f;

// Sets before it clears, so a bit present in both masks ends cleared; a zero mask makes no call.
void CambiaFlags(CSector* s, uint64_t poner, uint64_t quitar) {
    if (poner) UtilesValla::CambiaFlags(s, poner, true);
    if (quitar) UtilesValla::CambiaFlags(s, quitar, false);
}

// A passage needs both edges to name each other. If one of them is null, the other is left with a
// null gemelo, that is, closed.
void Enlaza(CBordeSector* a, CBordeSector* b) {
    if (a) a->gemelo = b;
    if (b) b->gemelo = a;
}

// NaN and infinity both fail here; one such value among the n rejects the whole run.
bool Finitos(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// The entities of the world standing in a sector, the ramp's own left out.
template <class F> void PorBichosEn(const CSector* s, const CBicho* propio, F f) {
    CMundo* m = GetMundo();
    if (!m || !s) return;
    const CLista<CBicho*>& l = m->GetBichos().GetElementos();
    // The list is circular and its head node carries no unit, so coming back to the head ends the
    // walk.
    for (const CNodoListaBase* n = l.GetCabeza()->m_sig; n != l.GetCabeza();) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        // Steps on before f runs, because f may move the current unit, and the walk must not
        // depend on that unit's node afterwards.
        n = n->m_sig;
        if (b && b != propio && b->GetSector() == s) f(b);
    }
}

} // namespace

// Back to a raised ramp with null sectors. The null sectorRampa is what insertion, messages, Tick
// and Restaura test, so a ramp whose Load failed stays inert instead of following null borders.
void ComporRampa::Limpia() {
    m_datos = CDatosRampa{};
}

int32_t ComporRampa::Reset() {
    return CComportamiento::Reset();
}

void ComporRampa::Traza(const char* que) const {
    plat::Traza("Rampa %s: %s", m_pBicho ? m_pBicho->GetNombre() : "-", que);
}

// --- reading ---------------------------------------------------------------------------------------

int32_t ComporRampa::Load(CNodoEtiqueta* nodo) {
    // Cleared first, so nothing of an earlier load survives. A null node then returns 0 with the
    // empty record, while a broken description returns 1.
    Limpia();
    if (CComportamiento::Load(nodo) != 0) return 1;
    if (!nodo) return 0;
    CDatosRampa& d = m_datos;
    d.estado = nodo->GetBool("EMPIEZA_BAJADA", false) ? CDatosRampa::ABAJO : CDatosRampa::ARRIBA;
    CNodoEtiqueta* encima = nodo->GetHijo("POS_ENCIMA");
    char esc[81] = {};
    // Only POS_ENCIMA's ESC is read; the other four points are searched in that same scenario.
    // Without a scenario each lookup gives null and the load fails at the sector test.
    if (encima) encima->GetCadena("ESC", esc, sizeof esc, "");
    CMundo* mundo = GetMundo();
    CEscenario* escenario = mundo && esc[0] ? mundo->GetEscenarioPorNombre(esc) : nullptr;
    auto sector = [&](const char* clave, float* punto) -> CSector* {
        CNodoEtiqueta* n = nodo->GetHijo(clave);
        if (!n || !escenario) return nullptr;
        float p[3];
        n->GetVector3("XYZ", p, 0, 0, 0);
        if (!Finitos(p, 3)) return nullptr;
        // The point is copied before its sector is known, so puntoEscape may be filled while
        // sectorEscape is null; Escapa goes by the sector.
        if (punto) std::memcpy(punto, p, sizeof p);
        return escenario->GetSectorBajo(p[0], p[1], p[2]);
    };
    d.sectorRampa = sector("POS_ENCIMA", nullptr);
    d.sectorDebajo = sector("POS_DEBAJO", nullptr);
    d.sectorConexion = sector("POS_CONEXION", nullptr);
    d.sectorPlataforma = sector("POS_PLATAFORMA", nullptr);
    d.sectorEscape = sector("POS_ESCAPE", d.puntoEscape);
    // sectorEscape is left out of the test because it is optional: without it, units under the
    // ramp stay where they are.
    if (!d.sectorRampa || !d.sectorDebajo || !d.sectorConexion || !d.sectorPlataforma) {
        plat::Traza("ERROR: la rampa no tiene su rampa, su suelo de debajo, su conexion o su plataforma en un "
                    "sector del escenario %s",
                    esc);
        Limpia();
        return 1;
    }
    // bordeBisagra and bordeConexion are the two faces of one border, seen from the ramp and from
    // the connection sector. The platform's edge is needed only for the heights below, so it is
    // not kept in the record.
    d.bordeBisagra = d.sectorRampa->GetBordeCon(d.sectorConexion);
    CBordeSector* plataforma = d.sectorRampa->GetBordeCon(d.sectorPlataforma);
    d.bordeDebajo = d.sectorDebajo->GetBordeCon(d.sectorConexion);
    d.bordeConexion = d.sectorConexion->GetBordeCon(d.sectorRampa);
    if (!d.bordeBisagra || !plataforma || !d.bordeDebajo || !d.bordeConexion) {
        plat::Traza("ERROR: la rampa no tiene los bordes entre su rampa, su conexion, su plataforma y su suelo "
                    "de debajo");
        Limpia();
        return 1;
    }
    CNodoEtiqueta* tapa = nodo->GetHijo("TAPA");
    if (!tapa || tapa->GetNumItems() != 3) {
        plat::Traza("ERROR: la rampa no tiene TAPA de tres puntos");
        Limpia();
        return 1;
    }
    for (int i = 0; i < 3; ++i) {
        CNodoEtiqueta* p = tapa->GetItem(i);
        // The item count is checked before the conversion, and the finite test comes after it, on
        // the values just read.
        if (p && p->GetNumItems() == 3) p->ToVector3(d.tapa[i]);
        if (!p || p->GetNumItems() != 3 || !Finitos(d.tapa[i], 3)) {
            plat::Traza("ERROR: la rampa tiene un punto de TAPA que no es un vector");
            Limpia();
            return 1;
        }
    }
    CSector* r = d.sectorRampa;
    // Keeps the step as the sector file gave it, since lowering the ramp overwrites the edge's own
    // value and raising it has to put this one back.
    d.alturaBisagra = d.bordeBisagra->alturaEscalon;
    // The edge's index comes from its address within the sector's array. Adding n before the
    // modulo keeps the previous index from going negative: with 4 edges and the hinge at 0, the
    // neighbours are 3 and 1.
    const int32_t i = int32_t(d.bordeBisagra - r->bordes), n = r->numBordes;
    d.vecinosBisagra[0] = (i + n - 1) % n;
    d.vecinosBisagra[1] = (i + 1) % n;
    d.alturasAbajo[0] = r->GetAltura(d.bordeBisagra->v0->x, d.bordeBisagra->v0->y);
    d.alturasAbajo[1] = r->GetAltura(d.bordeBisagra->v1->x, d.bordeBisagra->v1->y);
    // The platform edge's ends are read in reverse, v1 before v0. Edges on opposite sides of one
    // outline run in opposite directions, so this pairs each high corner with the low corner on
    // its own side.
    d.alturasArriba[0] = r->GetAltura(plataforma->v1->x, plataforma->v1->y);
    d.alturasArriba[1] = r->GetAltura(plataforma->v0->x, plataforma->v0->y);
    return 0;
}

// --- world insertion and the state at rest -------------------------------------------------------

void ComporRampa::OnInsertaEnMundo() {
    if (!m_pBicho || !m_datos.sectorRampa) return;
    CDatosRampa& d = m_datos;
    // The result is at least 2, so the divisions below cannot be by zero: a 24-frame animation
    // gives 24 ticks, a missing one 60.
    auto frames = [this](const char* nombre) {
        const int32_t id = IndexOfAnimacion(nombre);
        const int32_t n = id >= 0 ? m_pBicho->GetNumFrames(id) : 1;
        return n <= 1 ? FRAMES_SIN_ANIMACION : n;
    };
    d.framesSubida = frames(ANIM_SUBIR);
    d.framesBajada = frames(ANIM_BAJAR);
    for (int k = 0; k < 2; ++k) {
        // Height gained per tick: from 0 to 120 in 60 ticks is 2 per tick. The two directions have
        // their own steps because their animations may differ in length.
        d.pasoSubida[k] = (d.alturasArriba[k] - d.alturasAbajo[k]) / float(d.framesSubida);
        d.pasoBajada[k] = (d.alturasArriba[k] - d.alturasAbajo[k]) / float(d.framesBajada);
    }
    // Hands over the address of m_datos itself, not of a copy, so the entity's kind data follows
    // the swing as it is updated.
    m_pBicho->SetTipoObjeto(TPB_RAMPA, &m_datos);
    // Clears the floor underneath whichever state the ramp starts in, before the flags and links
    // of that state are applied.
    Escapa();
    ApplyEstado();
    Traza(d.estado == CDatosRampa::ABAJO ? "bajada" : "subida");
}

// Names the three sectors whose links or flags the swing changes; the platform's are not touched
// here. Call it after those changes, so that the path tools see the new state.
void ComporRampa::Avisa() const {
    NotifyPathTools(m_datos.sectorDebajo);
    NotifyPathTools(m_datos.sectorRampa);
    NotifyPathTools(m_datos.sectorConexion);
}

// An entity without the animation is passed over silently; the ramp's state does not depend on
// anything being shown.
void ComporRampa::Muestra(const char* animacion, int32_t frame) const {
    const int32_t id = IndexOfAnimacion(animacion);
    if (m_pBicho && id >= 0 && m_pBicho->HasAnimacion(id)) m_pBicho->PlayAnimacion(id, float(frame), 1.0f);
}

// Follows the three borders without a test: callers must have checked sectorRampa, which Load
// leaves set only when the borders were found too.
void ComporRampa::Desenlaza() {
    m_datos.bordeConexion->gemelo = nullptr;
    m_datos.bordeBisagra->gemelo = nullptr;
    m_datos.bordeDebajo->gemelo = nullptr;
}

// The borders' links of the state: up, the quay leads to the floor below; down, onto the ramp; swinging,
// nowhere.
void ComporRampa::EnlazaEstado() {
    CDatosRampa& d = m_datos;
    switch (d.estado) {
    case CDatosRampa::ARRIBA:
        // The connection edge has a single gemelo, which changes hands between the hinge and the
        // floor below. The edge that loses it must be cleared as well, or it would still lead one
        // way into the connection sector.
        d.bordeBisagra->gemelo = nullptr;
        Enlaza(d.bordeConexion, d.bordeDebajo);
        break;
    case CDatosRampa::ABAJO:
        Enlaza(d.bordeBisagra, d.bordeConexion);
        d.bordeDebajo->gemelo = nullptr;
        break;
    default:
        Desenlaza();
        break;
    }
}

// At rest it sets links, flags, exact heights, last frame and highlight together. During a swing
// it only drops the highlight and moves the outline, so whoever starts the swing must already have
// cut the links.
void ComporRampa::ApplyEstado() {
    CDatosRampa& d = m_datos;
    switch (d.estado) {
    case CDatosRampa::ARRIBA:
        EnlazaEstado();
        CambiaFlags(d.sectorDebajo, FlagSector::TRANSITABLE, 0);
        CambiaFlags(d.sectorRampa, 0, FlagSector::ESCALERA);
        // Replaces the height added up tick by tick with the exact one, so rounding does not build
        // up from swing to swing.
        std::memcpy(d.alturasExtremo, d.alturasArriba, sizeof d.alturasExtremo);
        // Frames count from 0: a 24-tick raise rests on frame 23.
        Muestra(ANIM_SUBIR, d.framesSubida - 1);
        Avisa();
        m_pBicho->SetResaltado(true);
        break;
    case CDatosRampa::ABAJO:
        EnlazaEstado();
        CambiaFlags(d.sectorDebajo, 0, FlagSector::TRANSITABLE);
        CambiaFlags(d.sectorRampa, FlagSector::ESCALERA, 0);
        std::memcpy(d.alturasExtremo, d.alturasAbajo, sizeof d.alturasExtremo);
        Muestra(ANIM_BAJAR, d.framesBajada - 1);
        Avisa();
        m_pBicho->SetResaltado(true);
        break;
    default:
        m_pBicho->SetResaltado(false);
        break;
    }
    UpdateContorno();
}

// The entity's outline follows the ramp: a flat slab under the lid while up, otherwise laid from the
// hinge down to the free end's height.
void ComporRampa::UpdateContorno() {
    CDatosRampa& d = m_datos;
    m_pBicho->SetAlturaContorno(ALTO_CONTORNO);
    if (d.estado == CDatosRampa::ARRIBA) {
        const float ref[3] = {m_pBicho->GetPosicion()[0], m_pBicho->GetPosicion()[1], d.tapa[0][2] - ALTO_CONTORNO};
        m_pBicho->SetPosRefAnimacion(ref);
    } else {
        // The third lid point follows the free end but is capped at the first one's height: with
        // the first at 100, an end at 130 gives 100 and an end at 60 gives 60. This overwrites the
        // z read from TAPA.
        d.tapa[2][2] = std::fmin(d.tapa[0][2], d.alturasExtremo[0]);
        m_pBicho->ClearPosRefAnimacion();
    }
}

// --- the swing ---------------------------------------------------------------------------------------

void ComporRampa::RecibeMensaje(int32_t codigo, void* datos) {
    // The sender's byte is left unwritten when there is no entity or no ramp loaded, so a sender
    // that reads it should set it beforehand.
    if (!m_pBicho || !m_datos.sectorRampa) return;
    auto* aceptado = static_cast<uint8_t*>(datos);
    CDatosRampa& d = m_datos;
    switch (codigo) {
    case MSG_RAMPA_SUBIR:
        if (aceptado) *aceptado = 1;
        d.estado = CDatosRampa::SUBIENDO;
        d.pasos = 0;
        // Cut for the whole swing; the links of the raised state come back through ApplyEstado on
        // the last tick.
        Desenlaza();
        CambiaFlags(d.sectorDebajo, 0, FlagSector::TRANSITABLE | FlagSector::ESCALERA);
        Muestra(ANIM_SUBIR, 0);
        // Must come before ApplyEstado, whose outline update reads this height.
        std::memcpy(d.alturasExtremo, d.alturasAbajo, sizeof d.alturasExtremo);
        d.bordeBisagra->alturaEscalon = d.alturaBisagra;
        Avisa();
        ApplyEstado();
        Traza("se levanta");
        break;
    case MSG_RAMPA_BAJAR:
        // Refused before anything is changed, so the ramp keeps its state and links and the sender
        // reads 0.
        if (d.sectorDebajo->HasFlags(FlagSector::HAY_BICHOS_ESQUIV)) {
            if (aceptado) *aceptado = 0;
            Traza("no baja: hay quien esquiva debajo");
            break;
        }
        if (aceptado) *aceptado = 1;
        d.estado = CDatosRampa::BAJANDO;
        d.pasos = 0;
        Desenlaza();
        // While the ramp is lowering or lowered by a swing, the hinge's step is the low height
        // minus the high one: 0 and 120 give -120. It stays so until the next raise.
        d.bordeBisagra->alturaEscalon = d.alturasAbajo[0] - d.alturasArriba[0];
        CambiaFlags(d.sectorDebajo, 0, FlagSector::TRANSITABLE);
        Muestra(ANIM_BAJAR, 0);
        std::memcpy(d.alturasExtremo, d.alturasArriba, sizeof d.alturasExtremo);
        // Units below are moved out as the descent begins, not when the ramp lands, and before the
        // path tools are told.
        Escapa();
        Avisa();
        ApplyEstado();
        Traza("se baja");
        break;
    default:
        break;
    }
}

// Moves only a swinging ramp; at rest it returns early, so the flags and path notices of a rest
// state are applied once, on the tick that reaches it.
void ComporRampa::Tick() {
    if (!m_pBicho || !m_datos.sectorRampa) return;
    CDatosRampa& d = m_datos;
    if (d.estado == CDatosRampa::SUBIENDO) {
        d.alturasExtremo[0] += d.pasoSubida[0];
        d.alturasExtremo[1] += d.pasoSubida[1];
        // Counted after the step, so 60 frames mean 60 steps. The 60th also changes the state, and
        // ApplyEstado below opens the passage in that same tick.
        if (++d.pasos >= d.framesSubida) {
            d.estado = CDatosRampa::ARRIBA;
            Traza("subida");
        }
    } else if (d.estado == CDatosRampa::BAJANDO) {
        d.alturasExtremo[0] -= d.pasoBajada[0];
        d.alturasExtremo[1] -= d.pasoBajada[1];
        if (++d.pasos >= d.framesBajada) {
            d.estado = CDatosRampa::ABAJO;
            Traza("bajada");
        }
    } else {
        return;
    }
    ApplyEstado();
    // After ApplyEstado, so that the last tick measures with the exact end height.
    LlevaBichos();
}

void ComporRampa::LlevaBichos() {
    const CDatosRampa& d = m_datos;
    // The band runs from the free end's present height to the raised height, with the margin on
    // both sides: an end at 40 and a top of 120 accept z from 30 to 130. Units outside it are left
    // alone.
    const float z0 = d.alturasExtremo[0] - MARGEN_LLEVAR, z1 = d.alturasArriba[0] + MARGEN_LLEVAR;
    PorBichosEn(d.sectorRampa, m_pBicho, [&](CBicho* b) {
        const float* p = b->GetPosicion();
        if (p[2] < z0 || p[2] > z1) return;
        // Plan position and facing are kept; the height is the ramp sector's own floor at that
        // spot, not the swinging end's height.
        const float q[3] = {p[0], p[1], d.sectorRampa->GetAltura(p[0], p[1])};
        b->SetPosicion(q, d.sectorRampa, b->GetAngulo());
    });
}

// Each unit found goes to the same point and keeps its angle; nothing here spreads them out.
void ComporRampa::Escapa() {
    const CDatosRampa& d = m_datos;
    if (!d.sectorEscape) return;
    PorBichosEn(d.sectorDebajo, m_pBicho, [&](CBicho* b) {
        b->SetPosicion(d.puntoEscape, d.sectorEscape, b->GetAngulo());
        plat::Traza("Rampa %s: %s sale de debajo", m_pBicho->GetNombre(), b->GetNombre());
    });
}

// --- saving ---------------------------------------------------------------------------------------------

// The sector file gives the borders their links and the hinge its step again; the rest (the sectors'
// flags, the path tools, the animation, the units' places) comes back with the saved game itself, so it
// is not touched here: doing it again would tell the path tools of a change the game never saved made.
void ComporRampa::Restaura() {
    if (!m_pBicho || !m_datos.sectorRampa) return;
    CDatosRampa& d = m_datos;
    m_pBicho->SetTipoObjeto(TPB_RAMPA, &m_datos);
    // A nonzero pasos tells a ramp that swung down from one that began down. The first had its
    // hinge step changed by the message and needs it again; the second, with pasos at 0, keeps the
    // step as read.
    const bool bajada = d.estado == CDatosRampa::BAJANDO || (d.estado == CDatosRampa::ABAJO && d.pasos > 0);
    d.bordeBisagra->alturaEscalon = bajada ? d.alturasAbajo[0] - d.alturasArriba[0] : d.alturaBisagra;
    EnlazaEstado();
}

// One path both writes (e nonzero) and reads, so the order of the calls is the record's layout:
// moving a field would misread games already saved.
int32_t ComporRampa::Serialize(int32_t e, CFlujoGrabacion* f) {
    const auto limpia = [this] { Limpia(); };
    if (int32_t r; !AbreRegistro(e, f, limpia, &r)) return r;
    const auto falla = [&] { return FallaRegistro(limpia); };
    if (!e && !m_pBicho) {
        plat::Traza("ComporRampa: registro sin su bicho en la partida");
        return falla();
    }
    CDatosRampa& d = m_datos;
    // Joined with a plain |, so each field of the group is passed through even after an error, and
    // one nonzero result fails the record.
    int32_t r = SerializeI32(e, &d.estado, f) | SerializeRefBorde(e, &d.bordeConexion, f) |
                SerializeRefBorde(e, &d.bordeBisagra, f) | SerializeRefBorde(e, &d.bordeDebajo, f);
    if (r) return falla();
    r = SerializeRefEnte(e, &d.sectorRampa, f) | SerializeRefEnte(e, &d.sectorDebajo, f) |
        SerializeRefEnte(e, &d.sectorConexion, f) | SerializeRefEnte(e, &d.sectorPlataforma, f) |
        SerializeRefEnte(e, &d.sectorEscape, f) | SerializeF32s(e, d.puntoEscape, 3, f);
    if (r) return falla();
    r = SerializeF32(e, &d.alturaBisagra, f) | SerializeF32s(e, d.pasoSubida, 2, f) |
        SerializeF32s(e, d.pasoBajada, 2, f) | SerializeF32s(e, d.alturasExtremo, 2, f) |
        SerializeF32s(e, d.alturasAbajo, 2, f) | SerializeF32s(e, d.alturasArriba, 2, f);
    for (auto& p : d.tapa) r |= SerializeF32s(e, p, 3, f);
    r |= SerializeI32(e, &d.libre, f) | SerializeI32(e, &d.vecinosBisagra[0], f) |
         SerializeI32(e, &d.vecinosBisagra[1], f) | SerializeI32(e, &d.framesSubida, f) |
         SerializeI32(e, &d.framesBajada, f) | SerializeI32(e, &d.pasos, f);
    if (r) return falla();
    // Writing ends here; the checks below are for values that came from a saved game.
    if (e) return 0;
    // A record whose edges are not the ramp's own, or whose counts would swing it for ever, is damaged.
    const bool bordes = d.bordeConexion && d.bordeBisagra && d.bordeDebajo && d.sectorRampa && d.sectorDebajo &&
                        d.sectorConexion && d.sectorPlataforma && d.bordeConexion->sector == d.sectorConexion &&
                        d.bordeBisagra->sector == d.sectorRampa && d.bordeDebajo->sector == d.sectorDebajo;
    // pasos is held to the longer of the two swings, since it may come from either: with 24 and 30
    // frames, 30 passes and 31 does not. Frame counts below 1 are refused too.
    const bool cuentas = d.estado >= CDatosRampa::ARRIBA && d.estado <= CDatosRampa::BAJANDO &&
                         d.framesSubida >= 1 && d.framesBajada >= 1 && d.pasos >= 0 &&
                         d.pasos <= (d.framesSubida > d.framesBajada ? d.framesSubida : d.framesBajada);
    // The lid's three points lie in one block, so they are checked as a run of 9 floats.
    const bool numeros = std::isfinite(d.alturaBisagra) && Finitos(d.pasoSubida, 2) && Finitos(d.pasoBajada, 2) &&
                         Finitos(d.alturasExtremo, 2) && Finitos(d.alturasAbajo, 2) && Finitos(d.alturasArriba, 2) &&
                         Finitos(&d.tapa[0][0], 9) && Finitos(d.puntoEscape, 3);
    if (!bordes || !cuentas || !numeros) {
        plat::Traza("ComporRampa: registro danado en la partida");
        return falla();
    }
    return 0;
}
