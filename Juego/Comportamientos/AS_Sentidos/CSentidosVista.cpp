// Sight candidates: each seen creature becomes a candidate by its categories; the footprint follower's
// new footprint; and the blue-sight wait that softens a fresh sighting of a hostile unit.
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/AS_Sentidos/EstimuloRespuesta.h"

#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/ComporRegistrados.h"
#include "Juego/Comportamientos/Objetos/ComporSenuelos.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "utils/Configuracion/CParametrosGlobales.h"

#include <cfloat>
#include <cstring>

namespace {

// The sight categories a friendly uniform hides (categories 0, 1, 3, 4, 5, 9, 11, 15, 17 and 23).
constexpr uint32_t CATEGORIAS_OCULTAS_POR_UNIFORME = 0x1u | 0x2u | 0x8u | 0x10u | 0x20u | 0x200u | 0x800u |
                                                     0x8000u | 0x20000u | 0x800000u;

// False while the global parameters are not loaded.
bool Teatrillo() {
    return g_pParametrosGlobales && g_pParametrosGlobales->m_bTeatrillo;
}

// Length of the blue-sight wait in ticks, or 0 if the parameter cannot be read. The static index
// is kept between calls and shared by all soldiers.
int32_t TicksEsperaAzul() {
    static int32_t indice = -2;
    int32_t valor = 0;
    return GetParametroGlobalInt("TICKS_ESPERA_VISTA_AZUL", &indice, &valor) == 0 ? valor : 0;
}

constexpr uint32_t DISTRACCION = 0x4; // behaviour state bit that switches off the distraction kinds

// A live creature, not out of action, with at least one more of its side within 100 units.
bool EstaEnGrupo(const CBicho* c) {
    if (!c->EstaVivo() || (c->GetFlags(11) & 0x10)) return false;
    CMundo* mundo = GetMundo();
    CListaDiferida<CBicho>* lista = mundo ? mundo->GetListaBando(c->GetBando()) : nullptr;
    if (!lista) return false;
    int32_t cerca = 0;
    const CLista<CBicho*>& bichos = lista->GetElementos();
    // The list is circular with its head as sentinel, so the walk ends on coming back to the head.
    for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig) {
        const CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        // Distances here are squared: 10000 is 100 units, so 80 units (6400) counts and 120
        // (14400) does not. The count must reach 2 because the creature itself, at distance 0 in
        // its own side's list, is the first.
        if (b && GetDistanciaBichos(c, b) < 10000.0f && ++cerca >= 2) return true;
    }
    return false;
}

} // namespace

// Keeps the newest footprint of one maker until TakePisada collects it. The maker is the unit
// being followed or, without one, the owner of this footprint. Anything that is not a footprint,
// or belongs to another maker, is ignored.
void CSeguidorPisadas::VerPisada(CBicho* pisada, const CBicho* soldado) {
    const ComporPisada* p = pisada ? dynamic_cast<const ComporPisada*>(pisada->GetComportamiento()) : nullptr;
    // Footprints are laid on the neutral side, so the soldier's own side tells an enemy's print; and
    // with no trail followed yet, the first enemy print he sees is what starts one.
    CBicho* maker = seguido.Get() ? seguido.Get() : p ? p->m_datos.dueno : nullptr;
    if (!maker || !soldado || !p || p->m_datos.dueno != maker ||
        !GetServiciosMundo()->IsBandoEnemigo(soldado->GetBando(), maker->GetBandoActual()))
        return;
    // The footprint's data: the step's direction (a float's bits), its life, the sequence number.
    int32_t datos[3];
    // The angle is copied bit by bit into an integer slot, not converted, so whoever reads
    // valores[0] must take it back as a float.
    std::memcpy(&datos[0], &p->m_datos.angulo, sizeof datos[0]);
    datos[1] = p->m_datos.vida;
    datos[2] = p->m_datos.secuencia;
    const int32_t sec = datos[2];
    // Only advancing sequence numbers are taken. With print 12 held, 12 or lower is skipped and 13
    // is taken, so seeing 7, 9 and 8 in one pass leaves 9. With no print held, the number must
    // exceed secuenciaRef, unless that is 0, which accepts the first print whatever its number.
    if (hayPisada ? sec <= secuencia : !(sec > secuenciaRef || secuenciaRef == 0)) return;
    autor.Set(maker);
    valores[0] = datos[0];
    valores[1] = datos[1];
    secuencia = sec;
    std::memcpy(pos, pisada->GetPosicion(), sizeof pos);
    sector = pisada->GetSector();
    secuenciaRef = sec;
    hayPisada = 1;
    nueva = 1;
}

void CSeguidorPisadas::TakePisada(CRefBicho* autorPisada, int32_t* valoresPisada, int32_t* secuenciaPisada,
                                  float* posPisada, CSector** sectorPisada) {
    *autorPisada = autor;
    valoresPisada[0] = valores[0];
    valoresPisada[1] = valores[1];
    *secuenciaPisada = secuencia;
    std::memcpy(posPisada, pos, sizeof pos);
    *sectorPisada = sector;
    // Marks the print as collected but keeps its sequence, so older prints of the trail are still
    // refused afterwards.
    nueva = 0;
}

void CSentidos::SetRastroSeguido(CBicho* bicho) {
    m_pisadas.SetRastreado(bicho);
    // Giving up the trail also drops a print not yet collected, which VerPisada would otherwise
    // still propose.
    if (!bicho) m_pisadas.nueva = 0;
}

void CSentidos::See(CPercepcion& b) {
    Vista* v = m_pBicho ? m_pBicho->GetVista() : nullptr;
    if (!v) return;
    // A copy: candidates send messages, and their answers may touch the sense's lists.
    const std::vector<CRegistroVisto> vistos = v->GetVistos();
    for (const CRegistroVisto& r : vistos)
        VerBicho(r, b);
}

// The common path for a kind whose stimulus is the creature itself. Acepta must run before b is
// written, because it compares against the perception b still holds.
void CSentidos::CandidatoBicho(int32_t tipo, CBicho* c, CPercepcion& b, Empate empate) {
    if (!Acepta(tipo, b, empate, GetDistBicho(c))) return;
    b.tipo = tipo;
    b.estimulo.SetBicho(c);
}

// Kind 3 for a hostile unit, compared by its visible activity as well as distance. With especial
// set, the caller has already decided by sight mode, so the side test, the report to the group,
// the TE_VEO message and the availability test are skipped.
void CSentidos::CandidatoHostil(const CRegistroVisto& visto, CBicho* c, CPercepcion& b, bool especial) {
    if (!especial) {
        if (!GetServiciosMundo()->IsBandoEnemigo(c->GetBando(), m_pBicho->GetBando())) return;
        // Reported before the soldier's own reaction is tested, so his group learns of the hostile
        // even when he cannot react to it himself.
        ReportaVisto(c);
        if (c->GetFlags(1) & 0x4000000u) Envia(c, MensajeSentidos::TE_VEO, m_pBicho);
        if (!IsReaccionDisponible(3)) return;
    }
    (void)visto;
    // Seeing the remembered target after it has fired alerts him even if this candidate then
    // loses, but not while m_bAzul is set.
    if (c->m_bHaDisparado && !m_bAzul && m_objetivoRecordado.bicho.Get() == c) m_bAlertado = 1;
    if (!c->GetSector()) {
        // Still compared for the alert, but a unit standing nowhere never wins.
        return;
    }
    if (!Acepta(3, b, Empate::ACTIVIDAD, GetDistBicho(c), c->m_actividadVisible, false)) return;
    // The contest is won as kind 3. If the far-group test below then makes it kind 2 (62500 is 250
    // units squared), the candidates that follow are compared with kind 2.
    b.tipo = 3;
    b.estimulo.SetBicho(c);
    b.valor = c->m_actividadVisible;
    // A soldier told so takes a hostile far off among his own as a group to report, not to fight.
    if (!especial && (m_pBicho->GetFlags(11) & 0x800000u) && EstaEnGrupo(c) &&
        GetDistanciaBichos(m_pBicho, c) > 62500.0f)
        b.tipo = 2;
}

// Proposes a body as nuevo the first time and as visto while it is listed but not examined; once
// examined it is passed over. Category 0x400000, for example, gives 28 first and 33 later.
void CSentidos::CandidatoRegistro(CBicho* c, CPercepcion& b, int32_t nuevo, int32_t visto) {
    bool listado = false;
    const bool examinado = GetEstadoVisto(c, &listado);
    if (listado && examinado) return;
    int32_t tipo = visto;
    if (!listado) {
        CCadaver cad;
        cad.bicho.Set(c);
        // Listed before it competes, so a body that loses this time is proposed as visto at its
        // next sighting.
        m_cadaveres.push_back(cad);
        tipo = nuevo;
    }
    CandidatoBicho(tipo, c, b, Empate::ESTRICTO);
}

// Asks the seen unit what it is doing and builds the perception from the answer, not from the unit
// itself. Codes 1 and 2 give kind 20, 3 and 4 give 16, 5 and 6 give 17; with another code there is
// no candidate.
void CSentidos::CandidatoMensaje81(CBicho* c, CPercepcion& b) {
    CRespuestaBicho r;
    Envia(c, MensajeSentidos::QUE_HACES, &r);
    int32_t tipo = 0;
    if (r.codigo == 1 || r.codigo == 2) tipo = 20;
    if (r.codigo == 3 || r.codigo == 4) tipo = 16;
    if (r.codigo == 5 || r.codigo == 6) tipo = 17;
    if (!tipo) return;
    const CRegistroEstimulo e = EstimuloDeRespuesta(r);
    // Measured to whatever the answer points at: its unit if it has one, otherwise the place of
    // its object.
    const float d =
        !e.bicho.IsNula() ? GetDistBicho(e.bicho.Get()) : GetDistPunto(e.posObjeto, e.sectorObjeto);
    if (!Acepta(tipo, b, Empate::DISTANCIA, d)) return;
    b.tipo = tipo;
    b.estimulo = e;
}

// The stimulus is the vehicle, though it is the driver's side that decides.
void CSentidos::CandidatoVehiculo(CBicho* c, CPercepcion& b) {
    // An empty vehicle, or one of his own side at the wheel, is nothing to him.
    const COcupacionVehiculo* o = c->GetOcupacionVehiculo();
    const COcupanteVehiculo* conductor = o ? o->GetConductor() : nullptr;
    CBicho* piloto = conductor ? conductor->unidad.Get() : nullptr;
    if (!piloto || !GetServiciosMundo()->IsBandoEnemigo(piloto->GetBando(), m_pBicho->GetBando())) return;
    CandidatoBicho(7, c, b, Empate::DISTANCIA);
}

// Sorts a seen creature by its category flags. The branches form one chain and the first match
// decides, so their order is a rule: a creature with both 0x20 and 0x2 is taken as kind 1 and does
// not reach the hostile branch. Some branches propose a candidate, others just fill a list or send
// a message.
void CSentidos::VerBicho(const CRegistroVisto& visto, CPercepcion& b) {
    CBicho* c = visto.objetivo.Get();
    if (!c || IsIgnorado(c)) return;
    // Not const, because a disguise removes bits from it. For example, 0x102 becomes 0x100 under a
    // friendly uniform: 0x2 is hidden, so the unit skips the hostile branch and falls into the
    // special one.
    uint32_t k1 = c->GetFlags(1);
    const uint32_t k2 = c->GetFlags(2);
    // A player's unit passing for one of a friendly side (a disguise) is taken by what the friendly
    // uniform does not hide from the sight: never by the categories it hides.
    if (c->GetTipoObjeto() == TPB_MANEJABLE && c->GetBandoActual() != c->GetBando() &&
        GetServiciosMundo()->IsBandoAmigo(m_pBicho->GetBando(), c->GetBandoActual()))
        k1 &= ~CATEGORIAS_OCULTAS_POR_UNIFORME;
    const bool distraido = (m_estadoCompor & DISTRACCION) != 0;
    const uint32_t estadoSoldado = m_pBicho->GetFlags(11);
    // Windows, tracks and hiding places are gathered in their lists and do not compete for b here.
    auto lista = [](CListaVistos& l, CBicho* x) {
        CRefBicho r;
        r.Set(x);
        l.bichos.push_back(r);
    };
    if (k1 & 0x20) {
        if (Acepta(1, b, Empate::ACTIVIDAD, GetDistBicho(c), c->m_actividadVisible)) {
            b.tipo = 1;
            b.estimulo.SetBicho(c);
            b.valor = c->m_actividadVisible;
        }
    } else if (k1 & (0x2 | 0x1 | 0x8)) {
        CandidatoHostil(visto, c, b, false);
    } else if (k1 & 0x100) {
        // Mode 2 accepts the unit at whatever distance it is seen and mode 1 only from close by.
        // The message below goes out even when the mode rejects it.
        if (m_modoVista == 2 || (m_modoVista == 1 && visto.cerca)) CandidatoHostil(visto, c, b, true);
        Envia(c, MensajeSentidos::VISTO_ESPECIAL, m_pBicho);
    } else if (k1 & 0x200) {
        // Here both modes require the unit to be close, and it is not told that it was seen.
        if ((m_modoVista == 1 || m_modoVista == 2) && visto.cerca) CandidatoHostil(visto, c, b, true);
    } else if (k1 & 0x80000000u) {
        if ((estadoSoldado & 0x800000u) && Acepta(4, b, Empate::DISTANCIA, GetDistBicho(c))) {
            b.tipo = 4;
            b.estimulo.SetBicho(c);
            std::memcpy(b.pos, c->GetPosicion(), sizeof b.pos);
            b.sector = c->GetSector();
        }
    } else if (k1 & 0x400000) {
        if (!distraido) CandidatoRegistro(c, b, 28, 33);
    } else if (k1 & 0x200000) {
        CandidatoRegistro(c, b, 27, 32);
    } else if (k1 & 0x400) {
        CandidatoMensaje81(c, b);
    } else if (k1 & 0x40) {
        lista(m_ventanas, c);
    } else if (k1 & 0x8000) {
        // The same scene exclusion as for a friend's shot in Hear: a unit flagged 0x8 is skipped
        // by a soldier without m_bTeatro while m_bTeatrillo is on.
        if (!((c->GetFlags(11) & 0x8) && !m_bTeatro && Teatrillo())) CandidatoHostil(visto, c, b, false);
    } else if (k1 & (0x800 | 0x20000)) {
        CandidatoVehiculo(c, b);
    } else if (k1 & 0x1000) {
        CandidatoBicho(37, c, b, Empate::DISTANCIA);
    } else if (k1 & 0x80) {
        // Not a candidate yet: the footprint goes to the follower, and the other VerPisada
        // proposes the newest one once the sightings have been gone through.
        if (!distraido) m_pisadas.VerPisada(c, m_pBicho);
    } else if (k1 & (0x10000 | 0x40000)) {
        if (!distraido && !(c->GetFlags(11) & 0x100))
            CandidatoBicho(k1 & 0x10000 ? 41 : 40, c, b, Empate::DISTANCIA);
    } else if (k1 & 0x80000) {
        lista(m_pistas, c);
    } else if (k1 & (0x100000 | 0x8000000 | 0x40000000)) {
        // Compares the creature's own side with the soldier's current side, so a disguise on the
        // creature does not count here.
        if (GetServiciosMundo()->IsBandoAmigo(c->GetBando(), m_pBicho->GetBandoActual()))
            CandidatoBicho(29, c, b, Empate::DISTANCIA);
    } else if (k2 & 0x2) {
        // Flag 0x40 of word 2 silences the creature for kinds 42 and 43.
        if (!distraido && !(k2 & 0x40)) CandidatoBicho(42, c, b, Empate::DISTANCIA);
    } else if (k1 & 0x2000000) {
        if (!distraido && !(k2 & 0x40)) CandidatoBicho(43, c, b, Empate::DISTANCIA);
    } else if (k2 & 0x1) {
        CandidatoBicho(30, c, b, Empate::ESTRICTO);
    } else if (k1 & 0x20000000) {
        if (c->IsInicializado()) lista(m_escondites, c);
    } else if (k2 & 0x8) {
        if (!distraido) CandidatoBicho(8, c, b, Empate::ESTRICTO);
    } else if (k2 & 0x80) {
        if (!distraido && Acepta(48, b, Empate::DISTANCIA, GetDistBicho(c))) {
            // Kind 48 keeps the creature in objeto and leaves the stimulus alone, so readers of
            // this kind must look there.
            b.tipo = 48;
            b.objeto.Set(c);
        }
    }
}

// Proposes the newest footprint as kind 35. It has to run after the sightings that feed the
// follower.
void CSentidos::VerPisada(CPercepcion& b) {
    if (!m_pisadas.nueva) return;
    CBloqueB pisada;
    // Collected before it competes, so a print that loses is not proposed again; the next chance
    // needs a newer print.
    m_pisadas.TakePisada(&pisada.autor, pisada.valores, &pisada.secuencia, pisada.pos, &pisada.sector);
    if (!Acepta(35, b, Empate::ESTRICTO, 0.0f)) return;
    b.tipo = 35;
    b.bloqueB = pisada;
}

// Works on the perception already settled for the tick, turning kind 3 into 9 and 5 into 10 while
// the wait lasts. It must get the raw kind, once per tick: a 9 or 10 coming in would count as
// losing the target and clear the wait.
void CSentidos::EsperaVistaAzul(CPercepcion& b) {
    const int32_t w = TicksEsperaAzul();
    if (b.tipo == 3 || b.tipo == 5) {
        const int32_t suave = b.tipo == 3 ? 9 : 10;
        if (m_objetivoRecordado.IsVacio()) {
            // The first sighting is softened whatever the wait, provided the behaviour state is 0,
            // and does not advance the counter.
            m_objetivoRecordado = b.estimulo;
            m_contadorAzul = 0;
            if (m_estadoCompor == 0) b.tipo = suave;
        } else {
            // The new stimulus replaces the remembered one without comparing them, so changing
            // from one hostile to another does not restart the wait.
            m_objetivoRecordado = b.estimulo;
            // With a wait of 2, the first sighting and the next two ticks are softened and the
            // fourth keeps its kind. The counter moves only in behaviour state 0. Both sides are
            // widened to 64 bits so that a negative parameter compares as negative against the
            // unsigned counter.
            if (int64_t(m_contadorAzul) < int64_t(w) && m_estadoCompor == 0) {
                b.tipo = suave;
                m_contadorAzul++;
            }
        }
    } else {
        // One tick settled on another kind is enough to forget the target, so the next sighting
        // starts the wait afresh.
        m_objetivoRecordado.Clear();
        m_contadorAzul = 0;
    }
    if (!m_bAzul) return;
    Vista* v = m_pBicho ? m_pBicho->GetVista() : nullptr;
    if (!v) return;
    // Ticks left of the wait, which drive the blinking of the sight colour. With a wait of 30 it
    // turns blue at 24 left, goes back to the saved colour at 18, blue again at 12 and back at 6.
    // Other values leave the colour as it is.
    const int64_t d = int64_t(w) - int64_t(m_contadorAzul);
    if (d == 12 || d == 24) v->SetColor(0, 0, 129);
    if (d == 6 || d == 18 || d == 30) v->SetColor(m_colorGuardado[0], m_colorGuardado[1], m_colorGuardado[2]);
}
