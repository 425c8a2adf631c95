// The squad's decision over its members' reports: the most urgent report wins; an enemy is attacked
// from points that see him, a perceived point is surrounded, a point is looked at, and when the news
// is over the squad goes back to its route. Every point is drawn from the squad's own generator, so
// the same reports in the same state give the same orders.
#include "Juego/Intendencia/Escuadras/EnteEscuadra.h"

#include "Juego/Contratos/CaminosYVistas.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/GestoresListasMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Unidad/PosicionUnidad.h"
#include "Plataforma/Traza.h"

#include <cmath>
#include <cstring>
#include <set>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Turns degrees into a 32-bit angle where the whole turn is 2^32, so additions wrap by themselves:
// 90 gives 0x40000000 and so does 450. Passing through int64_t is what lets negative degrees wrap
// as well: -6 rounds to -71582788 and becomes 4223384508.
uint32_t Grados(double g) {
    return uint32_t(int64_t(std::llround(g * 4294967296.0 / 360.0)));
}

// Reads the angle as signed, from minus half a turn to half a turn: 0x40000000 is pi/2, giving a
// cosine of about 0 and a sine of 1, and 0xC0000000 is -pi/2.
void Direccion(uint32_t angulo, float* c, float* s) {
    const double r = double(int32_t(angulo)) * kPi / 2147483648.0;
    *c = float(std::cos(r));
    *s = float(std::sin(r));
}

// Null without a world or a sector; the geometry below then counts as blocked or outside.
CEscenario* EscenarioDe(const CSector* sector) {
    CMundo* m = GetMundo();
    if (!m || !sector) return nullptr;
    return m->GetEscenario(m->GetEscenarioSector(sector));
}

// A whole number from 0 to 50 for a draw between 0 and 32767. The division is done in integers, so
// 16384 gives 25 and only 32767 itself reaches 50.
float Aleatorio50(CAleatorio& a) {
    return float(int32_t(a.Next()) * 50 / 32767);
}

} // namespace

// Both outputs are written even when it fails: the sector is then null and the height 0, so a
// caller must look at the result before using the point.
bool ColocaPuntoEscuadra(const float* origen, CSector* sectorOrigen, float x, float y, float* pos, CSector** sector) {
    CEscenario* esc = EscenarioDe(sectorOrigen);
    CSector* s = esc ? esc->GetSectorDestino2D({origen[0], origen[1]}, {x, y}, sectorOrigen) : nullptr;
    *sector = s;
    pos[0] = x;
    pos[1] = y;
    pos[2] = s ? s->GetAltura(x, y) : 0.0f;
    return s != nullptr;
}

// Only the yes or no matters here; the sector and point where the line ends are dropped. Without a
// scenario the way counts as blocked.
bool CaminoRectoEscuadra(const float* desde, CSector* sector, const float* hasta) {
    CEscenario* esc = EscenarioDe(sector);
    if (!esc) return false;
    CSector* fin = nullptr;
    CPunto3D punto{};
    return esc->IsLineaLibre({desde[0], desde[1], desde[2]}, {hasta[0], hasta[1], hasta[2]}, sector, 25.0f,
                             25.0f, &fin, &punto, nullptr);
}

// Reduces the tick's reports to targets or to one point: p to surround as primary, s as secondary,
// l to look at. Kinds 1 to 3 only update who is alive and in formation. From 4 to 11 the lower
// number is the more urgent: with 9, 7, 7, 4, 5 in that order, the 9 fills l, the first 7 empties
// l and fills p, the second is skipped, the 4 empties p and adds a target, and the 5 is skipped.
void EnteEscuadra::AnalizaAvisos(CPunto& p, CPunto& s, CPunto& l, CBicho*& enemigo) {
    std::set<const CBicho*> marcados;
    // One above the highest kind that gives a point, so that the first report of any of them gets
    // through.
    int32_t nivel = 12;
    // Makes AddAviso refuse reports while this loop holds references into m_avisos.
    m_leyendoAvisos = 1;
    for (const CAvisoEscuadra& a : m_avisos) {
        // Every enemy report counts, so that several enemies make several targets; of the other kinds
        // only the first of the most urgent one does.
        if (a.tipo > nivel || (a.tipo == nivel && a.tipo != 4)) continue;
        const int32_t i = GetIndiceMiembro(a.autor.Get());
        switch (a.tipo) {
        case 1:
            if (i >= 0 && m_numVivos > 0) {
                m_numVivos--;
                // A member who had already left the formation was taken off that count then, and
                // must not be subtracted again.
                if (m_enFormacion[size_t(i)]) {
                    m_numEnFormacion--;
                    m_enFormacion[size_t(i)] = 0;
                }
                // The squad has no leader of its own: the others go on, and with nobody left it is over.
                if (m_numVivos == 0)
                    plat::Traza("Escuadra %s: pierde a %s, el ultimo: la escuadra se disuelve", GetNombre(),
                                a.autor.Get() ? a.autor.Get()->GetNombre() : "-");
                else
                    plat::Traza("Escuadra %s: pierde a %s, le quedan %d", GetNombre(),
                                a.autor.Get() ? a.autor.Get()->GetNombre() : "-", m_numVivos);
            }
            continue;
        case 2:
            // Testing the flag here and in the next case keeps m_numEnFormacion equal to the
            // number of ones in m_enFormacion even if a member repeats his report. OrdenaRodeo
            // divides the circle by that count.
            if (i >= 0 && m_enFormacion[size_t(i)]) {
                m_numEnFormacion--;
                m_enFormacion[size_t(i)] = 0;
            }
            continue;
        case 3:
            if (i >= 0 && !m_enFormacion[size_t(i)]) {
                m_numEnFormacion++;
                m_enFormacion[size_t(i)] = 1;
            }
            continue;
        default:
            break;
        }
        if (a.tipo < 4 || a.tipo > 11) continue;
        nivel = a.tipo;
        // A more urgent report throws away the points left by the lesser ones before it.
        p = s = l = CPunto();
        const CRegistroEstimulo& e = a.estimulo;
        // Where the creature or object was when perceived, not where it is now; the creature takes
        // precedence when the stimulus has both.
        const float* posE = e.bicho.Get() ? e.posBicho : e.posObjeto;
        CSector* secE = e.bicho.Get() ? e.sectorBicho : e.sectorObjeto;
        CBicho* autor = a.autor.Get();
        // Kinds 6 and 11 give a point only if it lies closer to its reporter than
        // DISTANCIA2_LEJOS.
        const bool mismoEscenario =
            autor && a.sector && GetDistancia2Puntos(autor, a.pos, a.sector) < DISTANCIA2_LEJOS;
        switch (a.tipo) {
        case 4:
            // Two soldiers who see the same enemy make one target; if a third sees another enemy
            // there are two.
            if (e.bicho.Get() && marcados.insert(e.bicho.Get()).second) m_objetivos.push_back({e, a.autor});
            // Kept beyond this tick: Decide surrounds this place when the enemies stop being
            // reported.
            std::memcpy(m_posUltimoObjetivo.pos, posE, sizeof m_posUltimoObjetivo.pos);
            m_posUltimoObjetivo.sector = secE;
            break;
        case 5:
        case 7:
            std::memcpy(p.pos, posE, sizeof p.pos);
            p.sector = secE;
            break;
        case 6:
        case 11:
            if (mismoEscenario) {
                CPunto& d = a.tipo == 6 ? s : l;
                std::memcpy(d.pos, a.pos, sizeof d.pos);
                d.sector = a.sector;
            }
            break;
        case 8:
            if (CBicho* b = e.bicho.Get()) {
                // Kind 8 uses the creature's present position, unlike 5 and 7, which use the
                // perceived one.
                std::memcpy(p.pos, b->GetPosicion(), sizeof p.pos);
                p.sector = b->GetSector();
                if (!b->EstaVivo() || (b->GetFlags(11) & EST_INACTIVO)) {
                    // For a dead or inactive creature the place it has saved is used, and without
                    // one p stays empty.
                    const CLugar* g = b->GetPuntoGuardado();
                    p = CPunto();
                    if (g && g->sector) {
                        std::memcpy(p.pos, g->pos, sizeof p.pos);
                        p.sector = g->sector;
                    }
                }
                enemigo = b;
            }
            break;
        case 9:
            std::memcpy(l.pos, posE, sizeof l.pos);
            l.sector = secE;
            break;
        case 10:
            if (CBicho* b = e.bicho.Get()) {
                std::memcpy(l.pos, b->GetPosicion(), sizeof l.pos);
                l.sector = b->GetSector();
            }
            break;
        default:
            break;
        }
    }
    m_leyendoAvisos = 0;
}

// Turns the reports into at most one new group action. Without targets the order of preference is
// a perceived point, the last place of targets just lost, a secondary point and a point to look
// at. Afterwards it checks whether the alert is over, and finally it notes how to get back to the
// route.
void EnteEscuadra::Decide() {
    const int32_t estadoAntes = m_estado;
    // Has to be read before the list is emptied: it is how the squad knows that it had targets on
    // the previous tick and has now lost them.
    const bool habiaObjetivos = !m_objetivos.empty();
    m_objetivos.clear();
    CPunto p, s, l;
    CBicho* enemigo = nullptr;
    AnalizaAvisos(p, s, l, enemigo);
    bool hayPunto = false;
    if (m_objetivos.empty()) {
        if (p.sector) {
            hayPunto = true;
            Rodea(p, true, enemigo);
        } else if (habiaObjetivos) {
            // Setting hayPunto, even if the surround is refused, keeps the return to the route
            // below from being considered in this tick.
            hayPunto = true;
            if (m_posUltimoObjetivo.sector) Rodea(m_posUltimoObjetivo, true, enemigo);
        } else if (s.sector) {
            hayPunto = true;
            Rodea(s, false, enemigo);
        } else if (l.sector) {
            m_estado = MIRANDO;
            for (int32_t i = 0; i < GetNumMiembros(); ++i) {
                if (!Presente(i) || !m_enFormacion[size_t(i)] || !ConComportamiento(i)) continue;
                COrdenMiembroEscuadra& o = m_ordenes[size_t(i)];
                o.Reset();
                o.tipo = COrdenMiembroEscuadra::MIRAR;
                std::memcpy(o.pos, l.pos, sizeof o.pos);
                o.sector = l.sector;
            }
            Traza("mira a un punto");
        }
    } else if (int32_t(m_objetivos.size()) != (habiaObjetivos ? 1 : 0)) {
        // A first sighting always starts an attack (1 against 0). If there were targets before, a
        // single one leaves the current orders standing (1 against 1), while two or more order the
        // attack afresh on the first of them.
        LimpiaVistas(true);
        m_estado = ATACANDO;
        Ataca(m_objetivos.front());
    }
    if (!hayPunto && m_alertaMiembro) {
        // m_alertaMiembro was taken at the end of the previous Update and the flags are read again
        // here, so this runs when the last alert has gone out in between.
        bool sigue = false;
        for (int32_t i = 0; i < GetNumMiembros(); ++i)
            sigue = sigue || (Presente(i) && Vivo(i) && m_enFormacion[size_t(i)] &&
                              m_aux[size_t(i)].Tiene(CAuxMiembroEscuadra::ALERTA));
        if (!sigue) {
            LimpiaVistas(true);
            if (m_volverARuta) {
                m_estado = VOLVIENDO;
                if (m_posRuta.sector) {
                    AsignaPosiciones(m_posRuta.pos, m_posRuta.sector);
                    OrdenaPosiciones(3.0f, false);
                }
                Traza("vuelve al punto de la ruta");
            } else if (m_paso) {
                // Running the step again is enough here: if it was a walk, it leads to its point
                // anyway.
                EjecutaPaso();
            }
        }
    }
    // A report counts for one decision only.
    m_avisos.clear();
    const auto deRuta = [](int32_t e) { return e == ESPERANDO || e == ANDANDO || e == POSANDO; };
    // Set when the squad was taken off a wait or a pose, because it must walk back to its point
    // before resuming; cleared when it was walking. ESPERANDO to ATACANDO gives 1 and ANDANDO to
    // ATACANDO gives 0, while going from an attack to a surround leaves the value as it was.
    if (deRuta(estadoAntes) && !deRuta(m_estado)) m_volverARuta = estadoAntes != ANDANDO ? 1 : 0;
}

void EnteEscuadra::Rodea(const CPunto& punto, bool primario, CBicho* enemigo) {
    // The mark is cleared when the route advances, not when the surround ends, so one route step
    // gets a single surround however many reports follow.
    if (m_rodeando) return;
    LimpiaVistas(true);
    m_estado = primario ? RODEANDO_PRIMARIO : RODEANDO_SECUNDARIO;
    OrdenaRodeo(punto.pos, punto.sector, primario, enemigo);
    m_rodeando = 1;
    // From here AddAviso turns reports away until Update has counted this down to 0.
    m_ticksSinAvisos = TICKS_SIN_AVISOS;
    Traza(primario ? "rodea un punto percibido" : "rodea un punto secundario");
}

// Spreads the slots around the point, each with a little disorder. With four in formation the step
// is 90 degrees; if both draws are 25, slot 1 goes to 90 + 20 = 110 degrees at 50 units.
void EnteEscuadra::OrdenaRodeo(const float* pos, CSector* sector, bool primario, CBicho* enemigo) {
    // Also protects the division below when nobody is in formation.
    if (!sector || m_numEnFormacion <= 0) return;
    const double paso = 360.0 / double(m_numEnFormacion);
    const bool hayEscenario = EscenarioDe(sector) != nullptr;
    for (int32_t j = 0; j < GetNumMiembros(); ++j) {
        COrdenMiembroEscuadra& o = m_ordenes[size_t(j)];
        o.Reset();
        o.tipo = primario ? (enemigo ? COrdenMiembroEscuadra::RODEO_ENEMIGO : COrdenMiembroEscuadra::RODEO_PRIMARIO)
                          : COrdenMiembroEscuadra::RODEO_SECUNDARIO;
        // The offset runs from -5 to 45 degrees and the distance below from 25 to 75 units. Both
        // are drawn for every slot, empty or not, and in this order; changing that would change
        // all later points of the squad.
        const float desvio = Aleatorio50(m_aleatorio) - 25.0f + 20.0f;
        const float distancia = Aleatorio50(m_aleatorio) - 25.0f + 50.0f;
        float c, s;
        Direccion(Grados(double(j) * paso + double(desvio)), &c, &s);
        float cand[3];
        CSector* sc = nullptr;
        const bool dentro = ColocaPuntoEscuadra(pos, sector, pos[0] + distancia * c, pos[1] + distancia * s, cand, &sc);
        // The centre itself is the fallback, replaced below only by a point inside a sector that
        // can be reached from it in a straight walk.
        std::memcpy(o.pos, pos, sizeof o.pos);
        o.sector = sector;
        if (!dentro) continue;
        o.bicho.Set(enemigo);
        if (hayEscenario && CaminoRectoEscuadra(pos, sector, cand)) {
            std::memcpy(o.pos, cand, sizeof o.pos);
            o.sector = sc;
        }
    }
}

// Tries two points per slot in a fan around the line from the target to the soldier who saw it,
// and gives the members the good ones first. He is the reference for angle, distance and reach, so
// without him no order is written.
void EnteEscuadra::Ataca(const CObjetivo& objetivo) {
    const CRegistroEstimulo& t = objetivo.estimulo;
    CBicho* r = objetivo.autor.Get();
    const float* posT = t.bicho.Get() ? t.posBicho : t.posObjeto;
    CSector* secT = t.bicho.Get() ? t.sectorBicho : t.sectorObjeto;
    if (!r) return;
    const int32_t n = GetNumMiembros();
    const uint32_t base = GetAnguloHaciaPunto(posT, r->GetPosicion());
    const float dx = r->GetPosicion()[0] - posT[0], dy = r->GetPosicion()[1] - posT[1];
    const float radio = std::sqrt(dx * dx + dy * dy);
    std::vector<CPunto> candidatos(size_t(2 * n));
    std::vector<uint8_t> buenos(size_t(2 * n), 0);
    for (int32_t i = 1; i <= 2 * n; ++i) {
        // The candidates alternate sides and open out by 6 degrees: for i from 1 to 4 the angles
        // are 6, -6, 12 and -12.
        const int32_t k = (i + 1) / 2;
        const double grados = 6.0 * k * (i % 2 ? 1 : -1);
        // Up to 50 units nearer to the target than the reporter: 200 gives 150 to 200. The draw
        // comes before any rejection, so each attack uses 2n draws.
        const float d = radio - Aleatorio50(m_aleatorio);
        float c, s;
        Direccion(base + Grados(grados), &c, &s);
        CPunto& cand = candidatos[size_t(i - 1)];
        if (!secT || !ColocaPuntoEscuadra(posT, secT, posT[0] + d * c, posT[1] + d * s, cand.pos, &cand.sector)) {
            cand = CPunto();
            continue;
        }
        // Eye to eye: a line along the floor would graze it and leave no point good.
        CLugar desde{{cand.pos[0], cand.pos[1], cand.pos[2] + ALTURA_OJOS_ESCUADRA}, cand.sector};
        CLugar hacia{{posT[0], posT[1], posT[2] + ALTURA_OJOS_ESCUADRA}, secT};
        // A good point can be walked to straight from the reporter and also sees the target.
        buenos[size_t(i - 1)] = CaminoRectoEscuadra(r->GetPosicion(), r->GetSector(), cand.pos) &&
                                IsLineaVisionLibreEntre(desde, hacia, r, t.bicho.Get());
    }
    std::vector<CPunto> orden;
    for (size_t i = 0; i < candidatos.size(); ++i)
        if (buenos[i]) orden.push_back(candidatos[i]);
    CPunto propio;
    std::memcpy(propio.pos, r->GetPosicion(), sizeof propio.pos);
    propio.sector = r->GetSector();
    // The reporter's own position fills the gaps, since he did see the target. With three slots
    // and two good candidates the list is those two points and his position four times, so the
    // index k below cannot run out.
    while (orden.size() < candidatos.size())
        orden.push_back(propio);
    int32_t k = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (!Presente(i) || !m_enFormacion[size_t(i)]) continue;
        // The point is used up even by a member without behaviour, who then gets no order.
        const CPunto& punto = orden[size_t(k++)];
        if (!ConComportamiento(i)) continue;
        COrdenMiembroEscuadra& o = m_ordenes[size_t(i)];
        o.Reset();
        o.tipo = COrdenMiembroEscuadra::ATACAR;
        std::memcpy(o.pos, punto.pos, sizeof o.pos);
        o.sector = punto.sector;
        o.estimulo = t;
    }
    plat::Traza("Escuadra %s: ataca a %s que vio %s", GetNombre(), t.bicho.Get() ? t.bicho.Get()->GetNombre() : "-",
                r->GetNombre());
}

// Keeps the best free positions near the point, sorted by estrategico from high to low. With three
// slots and values 5, 8, 5, 9 arriving in that order, the table goes 5; 8, 5; 8, 5, 5; and finally
// 9, 8, 5.
void EnteEscuadra::AsignaPosiciones(const float* pos, CSector* sector) {
    // Emptied before the sector is checked, so that a point without one leaves no positions of an
    // earlier step to be handed out.
    std::fill(m_posiciones.begin(), m_posiciones.end(), nullptr);
    if (!sector || m_posiciones.empty()) return;
    CMundo* m = GetMundo();
    const int32_t escenario = m ? m->GetEscenarioSector(sector) : -1;
    for (CPosicionEstrategica* e : GetPosicionesEstrategicas()) {
        if (e->ocupante || e->escenario != escenario || !e->sector) continue;
        const float dx = e->pos[0] - pos[0], dy = e->pos[1] - pos[1], dz = e->pos[2] - pos[2];
        // The distance is squared and in three dimensions: the limit of 12100 is 110 units, itself
        // excluded.
        if (dx * dx + dy * dy + dz * dz >= DISTANCIA2_POSICIONES) continue;
        for (size_t i = 0; i < m_posiciones.size(); ++i) {
            // On equal values the one found first stays ahead.
            if (m_posiciones[i] && m_posiciones[i]->estrategico >= e->estrategico) continue;
            // Shifting from the end makes room at i and drops the worst entry once the table is
            // full.
            for (size_t j = m_posiciones.size() - 1; j > i; --j)
                m_posiciones[j] = m_posiciones[j - 1];
            m_posiciones[i] = e;
            break;
        }
    }
}
