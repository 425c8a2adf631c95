// The limpet mines' walk to a receptacle, the firing zones and event; the trap's walk and drop; and
// their saved forms.
#include "Juego/AccionesUsuario/AccionesTrampas.h"

#include "Juego/AccionesUsuario/AccionesActuar.h"
#include "Juego/AccionesUsuario/LanzamientoObjeto.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CRecorridoSectores.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/EstadosMovimiento.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "Juego/UtilesCompor/Unidad/PosicionLibre.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "Juego/UtilesCompor/Unidad/SituacionUnidad.h"

#include <cstring>

namespace {

constexpr int32_t SITUACION_BUCEANDO = 6;
constexpr int32_t PUNTO_MANEJO = 2;
constexpr int32_t MSG_CEPO_COLOCADO = 184;
constexpr uint32_t ESTADO_DISPARO_LAPAS = 0x1, ESTADO2_LAPAS = 0x20000000;
constexpr uint32_t OBJETOS_LAPA = 0x800000, OBJETOS_CEPO = 0x100;

// A receptacle carries a mine when its data's first byte is 1.
bool TieneBomba(const CBicho* r) {
    // A null receptacle or one without data counts as having no mine.
    const uint8_t* d = r ? static_cast<const uint8_t*>(r->GetDatosTipo()) : nullptr;
    return d && d[0] == 1;
}

// Packs up to four characters into one number, the first in the highest byte: "ABCD" gives
// 0x41424344 and "AB" gives 0x41420000. Characters past the fourth are ignored. The cast to
// uint8_t keeps a character above 0x7F from spreading its sign over the other bytes.
uint32_t CodigoCuatro(const char* texto) {
    uint32_t c = 0;
    for (int i = 0; i < 4 && texto[i]; ++i)
        c |= uint32_t(uint8_t(texto[i])) << (24 - 8 * i);
    return c;
}

} // namespace

// --- limpet mines -----------------------------------------------------------------------------------

void AUPonerBombaLapaSubmarina::Limpia() {
    // Wipes the mission's setup, meaning receptacles, zones and event, along with the current
    // walk. It is for loading, clearing and rejected saves; End must not call it, or the unit
    // would lose its list after the first mine.
    m_fase = FASE_QUIETO;
    m_receptaculo.Set(nullptr);
    m_receptaculos.clear();
    m_bDetonadas = 0;
    m_evento = 0;
    m_nombres.clear();
    m_nombresZonas.clear();
    m_zonas.clear();
}

void AUPonerBombaLapaSubmarina::Clear() {
    Limpia();
    CAccionUsuario::Clear();
}

// Only names are read here. They wait in m_nombres and m_nombresZonas until OnInsertaEnMundo can
// look them up in the world.
int32_t AUPonerBombaLapaSubmarina::Load(CNodoEtiqueta* nodo) {
    Limpia();
    if (CAccionUsuario::Load(nodo) != 0) return 1;
    LeeNombresAccion(nodo, "RECEPTACULOS_BOMBA_LAPA", &m_nombres);
    // Receptacle names are cut to 30 characters, so a name of 35 is searched for by its first 30.
    // Zone names are kept whole.
    for (std::string& n : m_nombres)
        if (n.size() > 30) n.resize(30);
    LeeNombresAccion(nodo, "ZONAS_PARA_EXPLOTAR_BOMBA_LAPA", &m_nombresZonas);
    // Taken in pairs: an odd last name stands alone and counts for nothing.
    if (m_nombresZonas.size() % 2) m_nombresZonas.pop_back();
    m_evento = nodo ? CodigoCuatro(nodo->GetCadenaPtr("EVENTO_AL_EXPLOTAR_BOMBAS_LAPA", "")) : 0;
    return 0;
}

// Turns the stored names into objects and zone numbers, then empties the name lists, so a second
// call does not rebuild anything.
void AUPonerBombaLapaSubmarina::OnInsertaEnMundo() {
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    // A game read from a save has no names left: its lists came with it.
    if (!m_nombres.empty()) {
        m_receptaculos.clear();
        // A name that finds nothing still takes its place as null. TieneBomba answers false for
        // it, so IsTodasPuestas then stays false.
        for (const std::string& n : m_nombres)
            m_receptaculos.push_back(mundo->FindBicho(n.c_str()));
        m_nombres.clear();
    }
    if (!m_nombresZonas.empty()) {
        m_zonas.clear();
        // Names go in pairs, scenario first and zone second: four names make two zones. A scenario
        // that gives a negative number or no object leaves its zone at -1, but the entry is still
        // stored.
        for (size_t i = 0; i + 1 < m_nombresZonas.size(); i += 2) {
            CZonaDisparo z;
            z.escenario = mundo->GetNumEscenario(m_nombresZonas[i].c_str());
            const CEscenario* e = z.escenario >= 0 ? mundo->GetEscenario(z.escenario) : nullptr;
            z.zona = e ? e->FindZona(m_nombresZonas[i + 1].c_str()) : -1;
            m_zonas.push_back(z);
        }
        m_nombresZonas.clear();
    }
}

// One receptacle without a mine is enough for false. An empty list gives true, which leaves the
// firing decision to the zones and m_bDetonadas.
bool AUPonerBombaLapaSubmarina::IsTodasPuestas() const {
    for (const CBicho* r : m_receptaculos)
        if (!TieneBomba(r)) return false;
    return true;
}

bool AUPonerBombaLapaSubmarina::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden) return false;
    switch (orden->Verbo) {
    case V_PON_BOMBA_LAPA_SUBMARINA: {
        m_receptaculo.Set(nullptr);
        CBicho* r = orden->GetRef<CBicho>(0);
        CBicho* bomba = m_pBicho ? m_pBicho->GetItemDeTipo(TPB_BOMBA_LAPA_SUBMARINA) : nullptr;
        // The order of these tests matters. The null checks guard the calls after them, and
        // GoToBicho comes late because it sets the unit moving, which should happen only once
        // diver, receptacle and mine have all been accepted. The state is then read as well, since
        // a walk can be accepted and already have failed.
        if (!m_pCompor || !m_pBicho || !r || !bomba || GetSituacionUnidad(m_pBicho) != SITUACION_BUCEANDO ||
            r->GetTipoObjeto() != TPB_RECEPTACULO_BOMBA_LAPA_SUBMARINA || TieneBomba(r) ||
            m_pCompor->GoToBicho(r, orden->Correr == 1 ? 1 : 0, m_pCompor->GetPosturaAproximacion(),
                                 PUNTO_MANEJO) != 0 ||
            m_pCompor->GetEstadoMovimiento() == GESTOR_FALLADO) {
            if (m_pBicho)
                plat::Traza("Accion de %s: no puede poner la bomba lapa en %s", m_pBicho->GetNombre(),
                            r ? r->GetNombre() : "-");
            // A placing refused is said, not left silent: the player sees the mine stay in the pack.
            if (m_pBicho && m_pCompor) Fail(m_pBicho, VOZ_NEGACION);
            // Also ends a walk begun by an earlier order: the phase is still FASE_YENDO then, so
            // End puts that mine away and stops the unit.
            End(FIN_PROPIO);
            return true;
        }
        // State changes only after the walk is accepted. Tick looks up the mine again on arrival,
        // so only the receptacle is remembered.
        m_pCompor->SetOcupado(1);
        m_fase = FASE_YENDO;
        m_receptaculo.Set(r);
        m_pBicho->SetObjetoEnUso(bomba, 1);
        plat::Traza("Accion de %s: bucea hasta %s con %s", m_pBicho->GetNombre(), r->GetNombre(),
                    bomba->GetNombre());
        return true;
    }
    case V_ACTIVA_BOMBAS_LAPA_SUBMARINAS:
        // The event goes out only with a world, a script and a nonzero code. The mines count as
        // fired either way, and from then on TakeResultado no longer offers the firing.
        if (CMundo* m = GetMundo(); m && m->GetScript() && m_evento) m->GetScript()->SendEvento(m_evento);
        m_bDetonadas = 1;
        if (m_pBicho) plat::Traza("Accion de %s: hace estallar las bombas lapa", m_pBicho->GetNombre());
        return true;
    case V_DEJA_DE_IR:
        End(FIN_PROPIO);
        return true;
    default:
        return false;
    }
}

// Only the walk needs ticking; the mine is placed in the same tick the unit arrives, with no
// animation phase.
void AUPonerBombaLapaSubmarina::Tick() {
    PreTick();
    if (m_fase != FASE_YENDO || !m_pCompor || !m_pBicho) return;
    const int32_t mov = m_pCompor->GetEstadoMovimiento();
    if (mov == GESTOR_CUMPLIDO) {
        CBicho* r = m_receptaculo.Get();
        CBicho* bomba = m_pBicho->GetItemDeTipo(TPB_BOMBA_LAPA_SUBMARINA);
        // Both are checked again because the world may have changed during the walk. If either is
        // gone, the action ends without marking the receptacle.
        if (r && bomba && r->GetDatosTipo()) {
            // This byte is the lasting record of the placement. TieneBomba reads it to refuse a
            // second mine here and to decide whether all the receptacles are filled.
            static_cast<uint8_t*>(r->GetDatosTipo())[0] = 1;
            plat::Traza("Accion de %s: pone %s en %s", m_pBicho->GetNombre(), bomba->GetNombre(),
                        r->GetNombre());
            // The mine is taken out of use before it is dropped, so the unit is not left using an
            // object it no longer has. It is then hidden and removed from the world, and the
            // receptacle stands for it from here on.
            m_pBicho->ClearObjetoEnUso();
            m_pBicho->DropItem(bomba);
            bomba->SetPintable(0);
            if (CMundo* m = GetMundo()) m->RemoveBicho(bomba);
        }
        // Set before End so that it skips putting the mine away, which belongs to an interrupted
        // walk.
        m_fase = FASE_QUIETO;
        End(FIN_PROPIO);
    } else if (mov == GESTOR_FALLADO) {
        End(FIN_PROPIO);
    }
}

// Ends the walk but keeps the receptacles, zones, event and fired flag, which later orders and
// TakeResultado still need.
void AUPonerBombaLapaSubmarina::End(int32_t /*modo*/) {
    // Checks the type of the object in use, so something other than a limpet mine is left as it
    // is.
    if (m_fase == FASE_YENDO && m_pBicho && m_pBicho->GetObjetoEnUso(nullptr) &&
        m_pBicho->GetObjetoEnUso(nullptr)->GetTipoObjeto() == TPB_BOMBA_LAPA_SUBMARINA)
        m_pBicho->ClearObjetoEnUso();
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
    }
    m_fase = FASE_QUIETO;
    m_receptaculo.Set(nullptr);
}

void AUPonerBombaLapaSubmarina::TakeResultado(InfoManejable* info) {
    if (!info) return;
    CAccionUsuario::TakeResultado(info);
    // Set for every unit that has this action, with or without a mine; OBJETOS_LAPA tells whether
    // one is carried.
    info->flagsEstado2 |= ESTADO2_LAPAS;
    if (!m_pBicho) return;
    if (m_pBicho->TieneItemDeTipo(TPB_BOMBA_LAPA_SUBMARINA)) info->flagsObjetos |= OBJETOS_LAPA;
    // Firing is offered only while the mines have not been fired and every receptacle has one.
    // After that, standing in any one of the zones is enough.
    if (m_bDetonadas || !IsTodasPuestas()) return;
    // Inside a vehicle or carried, the carrier's place counts.
    const CBicho* donde = m_pBicho->GetPadre() ? m_pBicho->GetPadre() : m_pBicho;
    for (const CZonaDisparo& z : m_zonas)
        if (donde->GetEscenario() == z.escenario && IsSectorEnZona(donde->GetSector(), z.zona)) {
            info->flagsEstado |= ESTADO_DISPARO_LAPAS;
            return;
        }
}

// The record holds the phase, both counts, the target receptacle, then each list behind a flag
// saying whether it is present, and last the fired flag and event. With three receptacles and no
// zones it runs: phase, 3, 0, target, 1, three references, 0, flag, event. Writing and reading
// share this code, so the order must not change.
int32_t AUPonerBombaLapaSubmarina::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    int32_t nRecept = int32_t(m_receptaculos.size()), nZonas = int32_t(m_zonas.size());
    int32_t hayRecept = nRecept > 0 ? 1 : 0, hayZonas = nZonas > 0 ? 1 : 0;
    // Every failure leaves the action empty and not loaded, so a half-read list is not kept.
    auto falla = [&] {
        if (!bEscribe) plat::Traza("AUPonerBombaLapaSubmarina: registro no valido en la partida");
        Limpia();
        m_bCargada = 0;
        return 1;
    };
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 || SerializeI32(bEscribe, &nRecept, flujo) != 0 ||
        SerializeI32(bEscribe, &nZonas, flujo) != 0 ||
        SerializeRefBichoReferencia(bEscribe, &m_receptaculo, flujo) != 0 ||
        SerializeI32(bEscribe, &hayRecept, flujo) != 0)
        return falla();
    // The counts are checked before the lists are sized with them, so a damaged record cannot ask
    // for a negative or huge list.
    if (!bEscribe && (m_fase < FASE_QUIETO || m_fase > FASE_YENDO || nRecept < 0 ||
                      nRecept > MAX_RECEPTACULOS || nZonas < 0 || nZonas > MAX_ZONAS))
        return falla();
    if (hayRecept) {
        // When reading, the list gets its size first, because the loop below walks the list itself
        // and would read nothing from an empty one.
        if (!bEscribe) m_receptaculos.assign(size_t(nRecept), nullptr);
        for (CBicho*& r : m_receptaculos)
            if (SerializeRefBicho(bEscribe, &r, flujo) != 0) return falla();
    }
    if (SerializeI32(bEscribe, &hayZonas, flujo) != 0) return falla();
    if (hayZonas) {
        if (!bEscribe) m_zonas.assign(size_t(nZonas), CZonaDisparo{});
        for (CZonaDisparo& z : m_zonas)
            if (SerializeI32(bEscribe, &z.escenario, flujo) != 0 ||
                SerializeI32(bEscribe, &z.zona, flujo) != 0)
                return falla();
    }
    if (SerializeU8(bEscribe, &m_bDetonadas, flujo) != 0 || SerializeU32(bEscribe, &m_evento, flujo) != 0 ||
        (!bEscribe && m_bDetonadas > 1))
        return falla();
    return 0;
}

// --- the trap ---------------------------------------------------------------------------------------

void AUPonerCepo::Limpia() {
    // Unlike the limpet mines, this action has no mission setup to protect, so End can call this
    // to forget the whole placement.
    m_fase = FASE_QUIETO;
    m_cepo.Set(nullptr);
    m_bColocado = 0;
    std::memset(m_puntoSoltar, 0, sizeof m_puntoSoltar);
    m_sectorSoltar = nullptr;
}

int32_t AUPonerCepo::Load(CNodoEtiqueta* nodo) {
    Limpia();
    return CAccionUsuario::Load(nodo);
}

// Accepts a sector only if it exists, is neither water nor underwater and lies inside the map. Pon
// applies it twice, to the ordered sector and to the one where the trap would land.
bool AUPonerCepo::IsSectorColocable(const CSector* sector) {
    return sector && sector->medio != MEDIO_AGUA && sector->medio != MEDIO_SUBMARINO &&
           !sector->HasFlags(FlagSector::FUERA_MAPA);
}

int32_t AUPonerCepo::GetAnimacion() const {
    return m_pCompor && m_pCompor->GetModoPostura() != 0 ? ANIM_SOLTAR_EN_TIERRA : ANIM_SOLTAR;
}

// Acts only while this unit itself carries the trap, so a second call after the drop does nothing.
// It needs the landing point and sector that Pon found, and so must run before Limpia.
void AUPonerCepo::Coloca() {
    CBicho* cepo = m_cepo.Get();
    if (!cepo || !m_pBicho || cepo->GetPortador() != m_pBicho) return;
    m_pBicho->ClearObjetoEnUso();
    m_pBicho->DropItemEn(cepo, m_puntoSoltar, m_sectorSoltar, m_pBicho->GetEscenario());
    // Sent after the drop, so the trap is already at its place when it gets the message.
    cepo->RecibeMensaje(MSG_CEPO_COLOCADO, m_pBicho);
    plat::Traza("Accion de %s: deja %s en (%.0f, %.0f, %.0f)", m_pBicho->GetNombre(), cepo->GetNombre(),
                double(m_puntoSoltar[0]), double(m_puntoSoltar[1]), double(m_puntoSoltar[2]));
    m_bColocado = 1;
}

// Relies on OnNuevaOrden having checked the unit and its behaviour and cleared the previous
// placement.
void AUPonerCepo::Pon(const COrdenBicho& orden) {
    CBicho* cepo = m_pBicho->GetItemDeTipo(TPB_CEPO);
    if (!cepo) {
        plat::Traza("Accion de %s: no lleva cepo", m_pBicho->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        End(FIN_PROPIO);
        return;
    }
    m_cepo.Set(cepo);
    m_pCompor->SetOcupado(1);
    float punto[3];
    CSector* sector = nullptr;
    // A point in a sector the unit may not use is moved to a permitted one. If none is found,
    // sector becomes null and IsSectorColocable refuses it below.
    if (lanzamiento::LeePunto(&orden, punto, &sector) && !IsSectorPermitido(sector, m_pBicho, 0, 0)) {
        CPunto3D q;
        CSector* permitido = nullptr;
        sector = GetPosicionPermitida(CPunto3D{punto[0], punto[1], punto[2]}, sector, m_pBicho, &permitido,
                                      &q, 0, 0)
                     ? permitido
                     : nullptr;
        punto[0] = q.x, punto[1] = q.y, punto[2] = q.z;
    }
    float pie[3] = {};
    CSector* sectorPie = nullptr;
    uint32_t rumbo = 0;
    // Where the placement test fails the trap is refused, never put down outside every sector.
    if (!IsSectorColocable(sector) ||
        !FindSitioDejarObjeto(m_pBicho, cepo, punto, sector, pie, &sectorPie, &rumbo, m_puntoSoltar,
                              &m_sectorSoltar) ||
        !sectorPie || !IsSectorColocable(m_sectorSoltar) ||
        m_pCompor->GoToPosicionYGira(pie, sectorPie, rumbo, orden.Correr == 1 ? 1 : 0,
                                     m_pCompor->GetPosturaAproximacion()) != 0) {
        plat::Traza("Accion de %s: no tiene donde poner %s", m_pBicho->GetNombre(), cepo->GetNombre());
        Fail(m_pBicho, VOZ_NEGACION);
        // The phase is still FASE_QUIETO, so End frees the unit and forgets the trap without
        // dropping it.
        End(FIN_PROPIO);
        return;
    }
    m_pBicho->SetObjetoEnUso(cepo, 1);
    m_fase = FASE_YENDO;
    plat::Traza("Accion de %s: va a poner %s en (%.0f, %.0f, %.0f)", m_pBicho->GetNombre(), cepo->GetNombre(),
                double(m_puntoSoltar[0]), double(m_puntoSoltar[1]), double(m_puntoSoltar[2]));
    Finish(m_pBicho, VOZ_EMPEZAR);
}

// Both verbs first close whatever was in progress. Stopping then just ends the action, while a new
// placement starts from a clean state and may pick another trap.
bool AUPonerCepo::OnNuevaOrden(const COrdenBicho* orden) {
    if (!orden || (orden->Verbo != V_PON_CEPO && orden->Verbo != V_DEJA_DE_IR)) return false;
    if (!m_pBicho || !m_pCompor) return true;
    // A drop under way puts its trap down first.
    if (m_fase == FASE_SOLTANDO && !m_bColocado) Coloca();
    if (m_fase != FASE_QUIETO) {
        m_pCompor->StopAnimacion();
        // Restored here because Limpia on the next line resets the phase, and End switches the
        // motor back on only when it still sees FASE_SOLTANDO.
        if (m_pBicho) m_pBicho->SetMotorAutomatico(true);
        Limpia();
    }
    if (orden->Verbo == V_DEJA_DE_IR)
        End(FIN_PROPIO);
    else
        Pon(*orden);
    return true;
}

// While the trap is being dropped, state 1 means the animation is still playing. The trap leaves
// the unit at the release moment, and the action ends once the state is anything else.
void AUPonerCepo::Tick() {
    PreTick();
    if (m_fase == FASE_QUIETO || !m_pCompor || !m_pBicho) return;
    if (m_fase == FASE_YENDO) {
        const int32_t mov = m_pCompor->GetEstadoMovimiento();
        if (mov == GESTOR_CUMPLIDO) {
            m_pBicho->SetMotorAutomatico(false);
            m_pCompor->PlayAnimacion(GetAnimacion());
            m_fase = FASE_SOLTANDO;
        } else if (mov == GESTOR_FALLADO) {
            End(FIN_PROPIO);
        }
        return;
    }
    const int32_t anim = GetAnimacion();
    const int32_t a = m_pCompor->GetEstadoAnimacion();
    // m_bColocado limits the release to once, even if the moment is reported in several ticks.
    if (!m_bColocado && a == 1 && lanzamiento::IsMomentoSoltar(m_pBicho, anim)) Coloca();
    if (a != 1) {
        PlayVoz(m_pBicho, VOZ_ORDEN_CUMPLIDA);
        // If the animation finished without a release, End still puts the trap down, since the
        // phase is FASE_SOLTANDO and m_bColocado is 0.
        End(FIN_PROPIO);
    }
}

void AUPonerCepo::End(int32_t modo) {
    // An interrupted drop always leaves the trap at its landing point.
    if (m_fase == FASE_SOLTANDO && !m_bColocado) Coloca();
    // Puts the trap away only if it is the object in use, leaving any other alone. It needs
    // m_cepo, so it comes before Limpia.
    if (m_pBicho && m_cepo.Get() && m_pBicho->GetObjetoEnUso(nullptr) == m_cepo.Get())
        m_pBicho->ClearObjetoEnUso();
    // Only the drop phase turns the automatic motor off, so only that phase has to turn it back
    // on.
    if (m_pBicho && m_fase == FASE_SOLTANDO) m_pBicho->SetMotorAutomatico(true);
    if (m_pCompor) {
        m_pCompor->StopMovimiento();
        m_pCompor->SetOcupado(0);
        // A dying unit keeps its current animation; in every other mode it is stopped.
        if (modo != FIN_MUERTE) m_pCompor->StopAnimacion();
    }
    Limpia();
}

void AUPonerCepo::TakeResultado(InfoManejable* info) {
    if (!info) return;
    CAccionUsuario::TakeResultado(info);
    if (m_pBicho && m_pBicho->TieneItemDeTipo(TPB_CEPO)) info->flagsObjetos |= OBJETOS_CEPO;
}

int32_t AUPonerCepo::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) Limpia();
    if (CAccionUsuario::Serialize(bEscribe, flujo) != 0) return 1;
    if (!m_bCargada) return 0;
    // When reading, a phase outside 0 to 2 or a flag above 1 rejects the record. So does a
    // placement in progress without a landing sector, because Coloca would have nowhere to put the
    // trap. An idle record may have no sector.
    if (SerializeI32(bEscribe, &m_fase, flujo) != 0 ||
        SerializeRefBichoReferencia(bEscribe, &m_cepo, flujo) != 0 ||
        SerializeU8(bEscribe, &m_bColocado, flujo) != 0 ||
        SerializeDato12(bEscribe, m_puntoSoltar, &m_sectorSoltar, flujo) != 0 ||
        (!bEscribe && (m_fase < FASE_QUIETO || m_fase > FASE_SOLTANDO || m_bColocado > 1 ||
                       (m_fase != FASE_QUIETO && !m_sectorSoltar)))) {
        if (!bEscribe) plat::Traza("AUPonerCepo: registro no valido en la partida");
        Limpia();
        return 1;
    }
    return 0;
}
