// The sliding door: reading, building its leaves on entering the world, the move requests and the
// ticks of a move, the floor, facades and interior door it keeps in step, and its saved form.
#include "Juego/Objetos/Puertas/ComporPuertaCorrediza.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/Puertas/CDatosPuertas.h"
#include "Juego/Objetos/Puertas/ComporPuertaSector.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Vallas/UtilesValla.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The floor under a leaf for good, and the floor a moving leaf passes over.
constexpr uint64_t SECTOR_BAJO_CORREDIZA = 1ull << 30;
constexpr uint64_t SECTOR_CORREDIZA_MOVIENDOSE = FlagSector::PROX_INTRANS;
// Load cuts the facades and the ticks to these limits, while Serialize refuses a saved record that
// goes over any of the three, so a damaged count cannot ask for a huge list.
constexpr int32_t MAX_SECTORES = 1024, MAX_FACHADAS = 256, MAX_TICKS = 100000;

// Heading of a direction as a 32-bit angle where the full turn is 2^32. atan2 gives radians, and
// multiplying by 2^31 and 1/pi makes half a turn 0x80000000: (0, 1) gives about 0x40000000. The
// step through int64_t lets a negative heading wrap, so (0, -1) comes out near 0xC0000000; a
// negative double cast straight to unsigned would be undefined.
uint32_t Rumbo(float dx, float dy) {
    return uint32_t(int64_t(double(float(std::atan2(dy, dx))) * 2147483648.0 * double(0.31830987f)));
}

// The sectors under a list of points of the scenario; points over no sector are skipped.
void LeeSectores(const CNodoEtiqueta* lista, int32_t escenario, std::vector<CSector*>* sectores) {
    // Without a world or a list the loop does not run and the caller's vector stays as it was.
    // Sectors are appended in list order, and two points over the same sector enter it twice.
    CServiciosMundo* mundo = GetServiciosMundo();
    for (int i = 0; lista && mundo && i < lista->GetNumItems(); ++i) {
        float p[3] = {};
        if (const CNodoEtiqueta* item = lista->GetItem(i)) item->ToVector3(p);
        if (CSector* s = mundo->GetSectorBajo(escenario, p)) sectores->push_back(s);
    }
}

// Writes the list when e is set and reads it otherwise: first the count, then one reference per
// sector. Returns 0 on success and 1 on failure.
int32_t SerializeSectores(int32_t e, std::vector<CSector*>& lista, CFlujoGrabacion* f) {
    int32_t n = int32_t(lista.size());
    if (SerializeI32(e, &n, f) != 0) return 1;
    if (!e) {
        if (n < 0 || n > MAX_SECTORES) return 1;
        // The list gets its final size before the references are read, because each one is read
        // straight into its slot.
        lista.assign(size_t(n), nullptr);
    }
    for (CSector*& s : lista)
        if (SerializeRefEnte(e, &s, f) != 0) return 1;
    return 0;
}

} // namespace

// The world holds pointers to the volumes inside this object, so they have to be taken out of it
// before the members go.
ComporPuertaCorrediza::~ComporPuertaCorrediza() {
    Limpia();
}

// Back to an empty door. It serves the destructor, Reset, the start of Load and a saved record
// that fails, so it has to cope with a door that is half built or has no world.
void ComporPuertaCorrediza::Limpia() {
    CMundo* mundo = GetMundo();
    for (int i = 0; i < 2; ++i) {
        m_hojas[i].Close();
        // The presence mark is tested before it is cleared below: it tells which volumes were
        // handed to the world.
        if (m_hayVolumen[i] && mundo) mundo->RemoveObjetoVolumen(&m_volumenes[i].GetObjeto());
        m_volumenes[i].Quita();
        m_volumenes[i].GetObjeto().flags = 0;
        m_hayVolumen[i] = 0;
        m_flagsVolumen[i] = 0;
        m_sectorHoja[i] = nullptr;
        m_anguloHoja[i] = 0;
        std::memset(m_posHoja[i], 0, sizeof m_posHoja[i]);
    }
    m_fase = FASE_QUIETA;
    // The one switch whose blank value is on: leaves collide unless the map says otherwise.
    m_colision = 1;
    std::memset(m_puntoA, 0, sizeof m_puntoA);
    std::memset(m_puntoB, 0, sizeof m_puntoB);
    std::memset(m_pasoA, 0, sizeof m_pasoA);
    std::memset(m_pasoB, 0, sizeof m_pasoB);
    m_modeloA[0] = m_modeloB[0] = m_nombreAsociada[0] = 0;
    m_zBuffer = 0;
    m_ticks = m_ticksRestantes = 0;
    m_distancia = m_altura = m_grosor = m_despZ = m_largoHoja = 0;
    m_abierta = m_doble = m_enganchadas = m_haciaB = m_empiezaAbierta = m_oclusoras = 0;
    // Assigned in place, so the address that Publica gave to the entity stays the same and now
    // shows blank values.
    m_datos = CDatosPuertaCorrediza{};
    m_debajo.clear();
    m_escape.clear();
    m_debajoAbierta.clear();
    m_escapeAbierta.clear();
    m_fachadas.clear();
    m_nombresAsociadas.clear();
    m_asociadas.clear();
}

int32_t ComporPuertaCorrediza::Reset() {
    Limpia();
    return CComportamiento::Reset();
}

void ComporPuertaCorrediza::Traza(const char* que) const {
    plat::Traza("PuertaCorrediza %s: %s", m_pBicho ? m_pBicho->GetNombre() : "-", que);
}

// Reads the map's description and leaves the leaves unbuilt until OnInsertaEnMundo. A null node is
// accepted and leaves the blank values. Returns 1 if the base refuses.
int32_t ComporPuertaCorrediza::Load(CNodoEtiqueta* nodo) {
    Limpia();
    if (CComportamiento::Load(nodo) != 0) return 1;
    if (!nodo) return 0;
    nodo->GetVector3("PUNTO_A", m_puntoA, 0, 0, 0);
    nodo->GetVector3("PUNTO_B", m_puntoB, 0, 0, 0);
    m_doble = nodo->GetBool("DOBLE", false) ? 1 : 0;
    // These switches depend on each other: the hooked mode is read for a double door, and its
    // direction for a hooked one. A single door therefore keeps both at 0 whatever the map says.
    if (m_doble) m_enganchadas = nodo->GetBool("ENGANCHADAS", false) ? 1 : 0;
    if (m_enganchadas) m_haciaB = nodo->GetBool("MOVER_HACIA_B", false) ? 1 : 0;
    // Zero stands for "not given"; ConstruyeHojas then works the travel out from the distance
    // between the two points.
    m_distancia = nodo->GetFloat("DIST_REC", 0.0f);
    // A move takes at least one tick.
    m_ticks = nodo->GetInt("VEL_REC", 0);
    // ConstruyeHojas divides by this value, so zero must not get through.
    if (m_ticks < 1) m_ticks = 1;
    if (m_ticks > MAX_TICKS) m_ticks = MAX_TICKS;
    nodo->GetCadena("ANIM_A", m_modeloA, TAM_NOMBRE, "");
    if (m_doble) nodo->GetCadena("ANIM_B", m_modeloB, TAM_NOMBRE, "");
    m_altura = nodo->GetFloat("ALTURA", 0.0f);
    m_grosor = nodo->GetFloat("GROSOR", 0.0f);
    m_despZ = nodo->GetFloat("DESPZ", 0.0f);
    // The key is read as a number and works in reverse: any value other than zero takes the
    // collision volumes away.
    m_colision = nodo->GetFloat("SIN_VOL_COLISION", 0.0f) == 0.0f ? 1 : 0;
    m_zBuffer = nodo->GetBool("CON_Z_BUFFER", false) ? 1 : 0;
    m_oclusoras = nodo->GetBool("HOJAS_OCLUSORAS", false) ? 1 : 0;
    nodo->GetCadena("PUERTA_ASOCIADA", m_nombreAsociada, TAM_NOMBRE, "");
    CServiciosMundo* mundo = GetServiciosMundo();
    char escenario[64] = {};
    nodo->GetCadena("ESCENARIO", escenario, sizeof escenario, "");
    // An empty name or a missing world gives -1, which makes the sector lists below be skipped
    // with a trace.
    const int32_t esc = mundo && escenario[0] ? mundo->GetNumEscenario(escenario) : -1;
    // The two lists of a pair go together: if either is missing, neither is read. The floor under
    // the leaves is marked at once, the escape floor is not.
    auto pares = [&](const char* debajo, const char* escape, std::vector<CSector*>* d, std::vector<CSector*>* s) {
        const CNodoEtiqueta* nd = nodo->GetHijo(debajo);
        const CNodoEtiqueta* ns = nodo->GetHijo(escape);
        if (!nd || !ns) return;
        if (esc < 0) {
            plat::Traza("PuertaCorrediza: %s sin ESCENARIO conocido", debajo);
            return;
        }
        LeeSectores(nd, esc, d);
        LeeSectores(ns, esc, s);
        for (CSector* sector : *d)
            UtilesValla::CambiaFlags(sector, SECTOR_BAJO_CORREDIZA, true);
    };
    pares("SECTORES_DEBAJO", "SECTORES_ESCAPE", &m_debajo, &m_escape);
    pares("SECTORES_DEBAJO_ABIERTA", "SECTORES_ESCAPE_ABIERTA", &m_debajoAbierta, &m_escapeAbierta);
    m_empiezaAbierta = nodo->GetBool("EMPIEZA_ABIERTA", false) ? 1 : 0;
    if (const CNodoEtiqueta* f = nodo->GetHijo("FACHADAS"))
        for (int i = 0; i < f->GetNumItems() && i < MAX_FACHADAS; ++i)
            if (const CNodoEtiqueta* item = f->GetItem(i)) m_fachadas.push_back(item->ToInt());
    // Room for five names of up to 31 characters: the rest is cut, and said.
    if (const CNodoEtiqueta* a = nodo->GetHijo("PUERTAS_CORREDIZAS_ASOCIADAS")) {
        if (a->GetNumItems() > MAX_ASOCIADAS)
            plat::Traza("PuertaCorrediza: mas de %d puertas asociadas, sobran %d", MAX_ASOCIADAS,
                        a->GetNumItems() - MAX_ASOCIADAS);
        for (int i = 0; i < a->GetNumItems() && i < MAX_ASOCIADAS; ++i) {
            // The names are kept as text here and looked up in OnInsertaEnMundo. The buffer
            // includes the closing zero, hence the 31 characters.
            char nombre[32] = {};
            if (const CNodoEtiqueta* item = a->GetItem(i)) item->ToCadena(nombre, sizeof nombre);
            m_nombresAsociadas.emplace_back(nombre);
        }
    }
    return 0;
}

// The entity is given the address of m_datos and not a copy, so later changes of the current show
// through without publishing again.
void ComporPuertaCorrediza::Publica() {
    m_pBicho->SetTipoObjeto(TPB_PUERTA_CORREDIZA, &m_datos);
}

// Returns 1, with nothing published, if the door is not loaded, the entity is null or the base
// refuses it.
int32_t ComporPuertaCorrediza::SetBicho(CBicho* bicho) {
    if (!m_bCargado || !bicho || CComportamiento::SetBicho(bicho) != 0) return 1;
    Publica();
    return 0;
}

void ComporPuertaCorrediza::ColocaHoja(int i) {
    // The vertical offset moves the drawn model alone; the volume below is placed at the leaf's
    // true point.
    float p[3] = {m_posHoja[i][0], m_posHoja[i][1], m_posHoja[i][2] + m_despZ};
    if (m_hojas[i].IsAbierto()) {
        m_hojas[i].SetPosicion(p, m_sectorHoja[i]);
        m_hojas[i].SetAngulo(m_anguloHoja[i]);
    }
    // A moving leaf is the wall-run builder's to list; at rest the door lists it itself.
    if (m_hayVolumen[i] && m_pBicho)
        m_volumenes[i].Pon(m_pBicho->GetEscenario(), m_posHoja[i], m_anguloHoja[i],
                           !(m_flagsVolumen[i] & CObjetoVolumen::FLAG_ESQUIVABLE));
}

// Hands the leaves to the wall-run builder for a move (true) or takes them back at rest (false).
// Leaves without a volume are skipped, so their models are not placed here.
void ComporPuertaCorrediza::EsquivaHojas(bool esquivar) {
    CMundo* mundo = GetMundo();
    for (int i = 0; i < 2; ++i) {
        if (!m_hayVolumen[i]) continue;
        CObjetoVolumen& o = m_volumenes[i].GetObjeto();
        o.dueno = m_pBicho;
        // Noted before the flags are overwritten: the object is withdrawn from the avoidable ones
        // just when it had been one.
        const bool tenia = (o.flags & CObjetoVolumen::FLAG_ESQUIVABLE) != 0;
        if (esquivar)
            m_flagsVolumen[i] |= CObjetoVolumen::FLAG_ESQUIVABLE;
        else
            m_flagsVolumen[i] &= ~CObjetoVolumen::FLAG_ESQUIVABLE;
        o.flags = m_flagsVolumen[i];
        if (mundo) {
            mundo->AddObjetoVolumen(&o);
            if (esquivar)
                mundo->SetObjetoEsquivable(&o);
            else if (tenia)
                mundo->ClearObjetoEsquivable(&o);
        }
        // Comes last because ColocaHoja reads the flag changed above to decide how the volume is
        // listed.
        ColocaHoja(i);
    }
}

// The leaf's new point and the floor under it, found from the floor it stood on.
void ComporPuertaCorrediza::MueveHoja(int i, const float* v) {
    // The old point is kept because the search for the new floor goes from it, across the sectors,
    // to the new one.
    const float antes[3] = {m_posHoja[i][0], m_posHoja[i][1], m_posHoja[i][2]};
    for (int k = 0; k < 3; ++k)
        m_posHoja[i][k] += v[k];
    CSector* s = nullptr;
    if (m_sectorHoja[i] && m_sectorHoja[i]->escenario)
        s = m_sectorHoja[i]->escenario->GetSectorDestino({antes[0], antes[1], antes[2]},
                                                         {m_posHoja[i][0], m_posHoja[i][1], m_posHoja[i][2]},
                                                         m_sectorHoja[i]);
    // Second try, straight from the scenario, for a leaf with no known sector or whose path led to
    // none.
    if (!s && m_pBicho)
        if (CServiciosMundo* mundo = GetServiciosMundo()) s = mundo->GetSectorBajo(m_pBicho->GetEscenario(), m_posHoja[i]);
    // If both searches fail the leaf keeps its last sector, so the next step still has a floor to
    // start from.
    if (s) m_sectorHoja[i] = s;
    ColocaHoja(i);
}

// Turns the two points and the travel into steps per tick, headings, models and volumes, with the
// door closed. Each leaf starts at its own point and reaches towards the other.
void ComporPuertaCorrediza::ConstruyeHojas() {
    const float d[3] = {m_puntoB[0] - m_puntoA[0], m_puntoB[1] - m_puntoA[1], m_puntoB[2] - m_puntoA[2]};
    const float largo = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    // A travel given for a double door is the sum of both leaves, so each takes half. With the
    // points 4 apart and no travel given, a single leaf runs 4 and each of two runs 2. The result
    // replaces m_distancia, so this counts on a fresh Load.
    if (m_distancia == 0.0f) m_distancia = m_doble ? largo * 0.5f : largo;
    else if (m_doble) m_distancia *= 0.5f;
    // Direction from A to B, of length 1. Two equal points give a zero direction instead of a
    // division by zero.
    const float u[3] = {largo > 0 ? d[0] / largo : 0.0f, largo > 0 ? d[1] / largo : 0.0f,
                        largo > 0 ? d[2] / largo : 0.0f};
    for (int k = 0; k < 3; ++k) {
        // The stored step is that of the last move, here the closing one, towards B for leaf A;
        // Mueve reverses it before each move. With a travel of 4 in 10 ticks it is 0.4 here, and
        // opening uses -0.4, which slides leaf A away from B.
        m_pasoA[k] = u[k] * m_distancia / float(m_ticks);
        m_pasoB[k] = m_doble ? -m_pasoA[k] : 0.0f;
    }
    // Hooked leaves go to the same side, and the one with farther to go moves twice as fast so
    // that both arrive together. With points 0 and 4, leaves cover 0-2 and 2-4 (gap aside);
    // opening towards B moves A by 4 and B by 2, and both end over 4-6.
    if (m_doble && m_enganchadas)
        for (int k = 0; k < 3; ++k) {
            if (m_haciaB)
                m_pasoA[k] = 2.0f * m_pasoB[k];
            else
                m_pasoB[k] = 2.0f * m_pasoA[k];
        }
    m_anguloHoja[0] = Rumbo(d[0], d[1]);
    // Half a turn from leaf A, so leaf B faces back towards it; unsigned arithmetic wraps as an
    // angle should.
    m_anguloHoja[1] = m_anguloHoja[0] - 0x80000000u;
    const float g = m_grosor;
    // Each half is shortened by 0.1 so that the leaves do not touch in the middle: points 4 apart
    // give leaves of 1.9.
    m_largoHoja = m_doble ? largo * 0.5f - 0.1f : largo;
    // Four x, y corners in the leaf's own frame, running from its point along its length. The
    // thickness is laid on both sides of the line, so a leaf is twice m_grosor wide.
    const float contorno[8] = {0, g, 0, -g, m_largoHoja, -g, m_largoHoja, g};
    std::memcpy(m_posHoja[0], m_puntoA, sizeof m_puntoA);
    std::memcpy(m_posHoja[1], m_puntoB, sizeof m_puntoB);
    CServiciosMundo* mundo = GetServiciosMundo();
    const int32_t esc = m_pBicho->GetEscenario();
    // m_doble is used as a number here, so it must be 0 or 1; Serialize refuses a record with
    // more.
    for (int i = 0; i < 1 + m_doble; ++i) {
        m_sectorHoja[i] = mundo ? mundo->GetSectorBajo(esc, m_posHoja[i]) : nullptr;
        // A point over no floor falls back to the sector of the door's entity.
        if (!m_sectorHoja[i]) m_sectorHoja[i] = m_pBicho->GetSector();
        // Leaf B is only built beside a leaf A.
        const char* modelo = i == 0 ? m_modeloA : m_modeloB;
        if (modelo[0] && (i == 0 || m_hojas[0].IsAbierto())) {
            if (m_hojas[i].Open(esc, modelo, nullptr, 2, 0) != 0) {
                // A model that does not open is traced and dropped; the door goes on working with
                // its volume and floor.
                m_hojas[i].Close();
                char texto[80];
                std::snprintf(texto, sizeof texto, "la hoja %c no tiene el modelo %s", 'A' + i, modelo);
                Traza(texto);
            } else {
                m_hojas[i].SetPoligono(4, contorno, m_altura);
                m_hojas[i].SetModoDibujo(0);
            }
        }
        if (m_colision && (i == 0 || m_hayVolumen[0])) {
            // A leaf with no thickness still gets a volume 0.5 thick. Restaura repeats the same
            // rule and has to change with it.
            m_volumenes[i].Init(m_altura, m_largoHoja, g > 0.0f ? g : 0.5f);
            m_hayVolumen[i] = 1;
            m_volumenes[i].GetObjeto().dueno = m_pBicho;
            if (CMundo* w = GetMundo()) w->AddObjetoVolumen(&m_volumenes[i].GetObjeto());
        }
    }
    // Hooked leaves slide side by side: leaf B stands aside of leaf A's line.
    if (m_doble && m_enganchadas) {
        // The sideways shift is a whole leaf's width plus 0.1, at right angles to the run. With A
        // to B along x and m_grosor 0.2 it is 0.5 in y, or -0.5 when the leaves open towards B.
        const float s = m_haciaB ? -1.0f : 1.0f, aparte = (2.0f * m_grosor + 0.1f) * s;
        const float v[3] = {-u[1] * aparte, u[0] * aparte, u[2] * aparte};
        for (int k = 0; k < 3; ++k) {
            m_posHoja[1][k] += v[k];
            // Point B moves along, so that it keeps marking where the closed leaf B stands.
            m_puntoB[k] += v[k];
        }
        if (mundo)
            if (CSector* sb = mundo->GetSectorBajo(esc, m_posHoja[1])) m_sectorHoja[1] = sb;
    }
    // Placed once the shift is done, so models and volumes go to their final points.
    for (int i = 0; i < 1 + m_doble; ++i)
        ColocaHoja(i);
}

// Builds the door and brings floor, volumes, facades and interior door into line with its starting
// state. The leaves must exist and m_abierta be settled before those four calls, which read it.
void ComporPuertaCorrediza::OnInsertaEnMundo() {
    if (!m_bCargado || !m_pBicho) return;
    CMundo* mundo = GetMundo();
    const uint32_t flags = mundo ? mundo->GetListasMundo().datosPuertas.GetFlagsPuerta(m_pBicho->GetNombre()) : 0;
    m_datos.electrificable = flags & PUERTA_ELECTRIFICABLE ? 1 : 0;
    m_datos.electrificada = flags & PUERTA_ELECTRIFICADA ? 1 : 0;
    ConstruyeHojas();
    CSector* propio = m_pBicho->GetSector();
    bool esta = false;
    for (CSector* s : m_debajo)
        esta = esta || s == propio;
    // The floor the door itself stands on counts as covered by the leaves even if the map did not
    // list it.
    if (propio && !esta) m_debajo.push_back(propio);
    if (m_empiezaAbierta) {
        m_abierta = 1;
        // The steps are reversed as Mueve would do, so that the first closing reverses them back.
        for (int k = 0; k < 3; ++k) {
            m_pasoA[k] = -m_pasoA[k];
            m_pasoB[k] = -m_pasoB[k];
        }
        for (int i = 0; i < 1 + m_doble; ++i) {
            const float* paso = i == 0 ? m_pasoA : m_pasoB;
            // The whole run in one go: 10 ticks of -0.4 put the leaf at -4 at once, with no phase,
            // trace of a move or ticks.
            const float v[3] = {paso[0] * float(m_ticks), paso[1] * float(m_ticks), paso[2] * float(m_ticks)};
            MueveHoja(i, v);
        }
    }
    EstadoSectores();
    FlagsVolumenes();
    Fachadas();
    PuertaAsociada();
    m_asociadas.clear();
    for (const std::string& n : m_nombresAsociadas) {
        CBicho* b = mundo ? mundo->FindBicho(n.c_str()) : nullptr;
        // Unknown names and the door's own are dropped; its own would make it move itself twice.
        if (!b || b == m_pBicho) continue;
        m_asociadas.emplace_back();
        m_asociadas.back().Set(b);
    }
    // From here on the associated doors are held as references, which is also the form Serialize
    // saves.
    m_nombresAsociadas.clear();
    Traza(m_abierta ? "abierta" : "cerrada");
}

// Rebuilds what the saved record does not carry. The volumes are sized first, since EsquivaHojas
// then lists and places them by the saved flags and points.
void ComporPuertaCorrediza::Restaura() {
    if (!m_bCargado || !m_pBicho) return;
    Publica();
    const float g = m_grosor > 0.0f ? m_grosor : 0.5f;
    for (int i = 0; i < 2; ++i) {
        if (m_hayVolumen[i]) m_volumenes[i].Init(m_altura, m_largoHoja, g);
    }
    // A door saved mid-move hands its leaves to the builder again.
    EsquivaHojas(m_fase != FASE_QUIETA);
    // Needed for the leaves without a volume, which EsquivaHojas skips.
    for (int i = 0; i < 2; ++i)
        ColocaHoja(i);
}

// Only at rest: the floor the leaves leave is walkable, the floor they cover is not.
void ComporPuertaCorrediza::EstadoSectores() {
    // Callers depend on this test: Mueve calls it before leaving the resting phase, and Termina
    // after returning to it.
    if (m_fase != FASE_QUIETA) return;
    const auto& libres = m_abierta ? m_debajo : m_debajoAbierta;
    const auto& tapados = m_abierta ? m_debajoAbierta : m_debajo;
    for (CSector* s : libres) {
        UtilesValla::CambiaFlags(s, FlagSector::TRANSITABLE, true);
        if (m_oclusoras) UtilesValla::CambiaFlags(s, FlagSector::OCLUSOR, false);
    }
    // The covered floor goes second, so a sector in both lists ends up not walkable.
    for (CSector* s : tapados) {
        UtilesValla::CambiaFlags(s, FlagSector::TRANSITABLE, false);
        if (m_oclusoras) UtilesValla::CambiaFlags(s, FlagSector::OCLUSOR, true);
    }
}

void ComporPuertaCorrediza::FlagsVolumenes() {
    if (!m_colision) return;
    // Bit 0 says open and bit 1 that the leaves occlude, so an open occluding door has 3. The
    // avoidable bit belongs to EsquivaHojas and is carried over untouched.
    const uint32_t v = (m_abierta ? 1u : 0u) | (m_oclusoras ? 2u : 0u);
    for (int i = 0; i < 2; ++i)
        if (m_hayVolumen[i]) {
            m_flagsVolumen[i] = v | (m_flagsVolumen[i] & CObjetoVolumen::FLAG_ESQUIVABLE);
            m_volumenes[i].GetObjeto().flags = m_flagsVolumen[i];
        }
}

void ComporPuertaCorrediza::Fachadas() {
    for (int32_t id : m_fachadas)
        if (CInfoFachada* f = FindFachadaMundo(id)) {
            // A facade is in use while the door is closed; ids the world does not know are
            // skipped.
            if (m_abierta)
                f->flags &= ~CInfoFachada::EN_USO;
            else
                f->flags |= CInfoFachada::EN_USO;
        }
}

void ComporPuertaCorrediza::PuertaAsociada() {
    CMundo* mundo = GetMundo();
    CBicho* b = mundo && m_nombreAsociada[0] ? mundo->FindBicho(m_nombreAsociada) : nullptr;
    if (!b || b->GetTipoObjeto() != TPB_PUERTASECTOR) return;
    // The interior door works opposite to this one: it is told to close when the sliding door
    // opens, and to open when it closes.
    b->RecibeMensaje(m_abierta ? MSG_PUERTA_SECTOR_CERRAR_A_TODOS : MSG_PUERTA_SECTOR_ABRIR_A_TODOS, m_pBicho);
}

void ComporPuertaCorrediza::MarcaMovimiento(const std::vector<CSector*>& sectores, bool poner) {
    for (CSector* s : sectores)
        UtilesValla::CambiaFlags(s, SECTOR_CORREDIZA_MOVIENDOSE, poner);
}

// Tells whether something stands on the floor the leaves would cover after the next change of
// state.
bool ComporPuertaCorrediza::Ocupada() const {
    // A sliding leaf is itself an obstacle of the floor it crosses: only what is not one of this door's
    // leaves stands in the way (a move turned back would otherwise refuse itself).
    const auto propia = [this](const CRefColisionable* r) {
        return r && !r->bicho && r->objeto && (r->objeto == &m_volumenes[0].GetObjeto() || r->objeto == &m_volumenes[1].GetObjeto());
    };
    // An open door is about to cover the closed position's floor, and a closed one the open
    // position's.
    const auto& destino = m_abierta ? m_debajo : m_debajoAbierta;
    for (const CSector* s : destino) {
        if (!s || !s->HasFlags(FlagSector::HAY_BICHOS_ESQUIV)) continue;
        // The floor says there are units but lists no obstacles to tell them apart, so it is taken
        // as occupied.
        if (!s->obstaculos || s->obstaculos->GetNum() == 0) return true;
        for (uint32_t i = 0; i < s->obstaculos->GetNum(); ++i)
            if (!propia((*s->obstaculos)[i])) return true;
    }
    return false;
}

// All or nothing: this door and its associated ones are checked before any of them moves. Returns
// whether the move was accepted, and traces the reason if not.
bool ComporPuertaCorrediza::PideMovimiento(bool abrir) {
    if (!m_bCargado || !m_pBicho) return false;
    const uint8_t o = abrir ? 1 : 0;
    const char* rechazo = nullptr;
    // m_abierta holds the state being moved to, so during an opening a second request to open is
    // refused, while one to close goes through and turns the leaves back.
    if (m_datos.electrificable && m_datos.electrificada)
        rechazo = "electrificada, no se mueve";
    else if (m_abierta == o)
        rechazo = abrir ? "ya esta abierta" : "ya esta cerrada";
    else if (Ocupada())
        rechazo = "hay alguien bajo las hojas";
    for (const CRefBicho& r : m_asociadas) {
        // The reference may be empty, or its entity may carry another behaviour; both are passed
        // over. Doors already in the wanted state are not tested, since they will not move.
        auto* otra = r.Get() ? dynamic_cast<ComporPuertaCorrediza*>(r.Get()->GetComportamiento()) : nullptr;
        if (!rechazo && otra && otra->m_abierta != o && otra->Ocupada()) rechazo = "hay alguien bajo una puerta asociada";
    }
    if (rechazo) {
        char texto[96];
        std::snprintf(texto, sizeof texto, "no se %s: %s", abrir ? "abre" : "cierra", rechazo);
        Traza(texto);
        return false;
    }
    Mueve(abrir);
    // The others are moved directly with Mueve, which does not look at their own associated doors,
    // so two doors that name each other do not call back and forth.
    for (const CRefBicho& r : m_asociadas)
        if (auto* otra = r.Get() ? dynamic_cast<ComporPuertaCorrediza*>(r.Get()->GetComportamiento()) : nullptr)
            if (otra->m_bCargado && otra->m_abierta != o) otra->Mueve(abrir);
    return true;
}

void ComporPuertaCorrediza::Mueve(bool abrir) {
    const uint8_t o = abrir ? 1 : 0;
    // Turning back leaves walkable floor, volumes and facades alone: an opening changes them at
    // its end, so they are still as for a closed door, and a closing changed them at its start, so
    // Termina will open them.
    if (m_fase == FASE_ABRIENDO) {
        MarcaMovimiento(m_debajo, true);
        m_fase = FASE_CERRANDO;
        m_abierta = o;
    } else if (m_fase == FASE_CERRANDO) {
        MarcaMovimiento(m_debajo, false);
        m_fase = FASE_ABRIENDO;
        m_abierta = o;
    } else {
        // Set before the calls below, which choose floor and flags by it.
        m_abierta = o;
        MarcaMovimiento(m_debajo, true);
        // A closing door shuts its floor at once: nobody should be routed under closing leaves.
        if (!abrir) {
            // Has to come before the phase changes, as EstadoSectores does nothing during a move.
            EstadoSectores();
            FlagsVolumenes();
            Fachadas();
            PuertaAsociada();
        }
        m_fase = abrir ? FASE_ABRIENDO : FASE_CERRANDO;
    }
    for (int k = 0; k < 3; ++k) {
        m_pasoA[k] = -m_pasoA[k];
        m_pasoB[k] = -m_pasoB[k];
    }
    // From rest this gives the full count. Turned back in mid-run it gives the ticks already done:
    // of 12 with 5 left, 7 were done and 7 take the leaf back.
    m_ticksRestantes = m_ticks - m_ticksRestantes;
    EsquivaHojas(true);
    if (CMundo* mundo = GetMundo()) mundo->AddBichoListas(m_pBicho, CMundo::CAT_EJEC);
    Traza(abrir ? "se abre" : "se cierra");
}

void ComporPuertaCorrediza::Termina() {
    // First of all, since EstadoSectores works at rest alone.
    m_fase = FASE_QUIETA;
    if (m_abierta) {
        EstadoSectores();
        FlagsVolumenes();
        Fachadas();
        PuertaAsociada();
        MarcaMovimiento(m_debajoAbierta, false);
        MarcaMovimiento(m_debajo, false);
    } else {
        // Floor, volumes, facades and interior door were already settled when the closing began;
        // the floor is set once more now that the leaves have arrived.
        MarcaMovimiento(m_debajo, false);
        EstadoSectores();
    }
    // Back at rest the door lists its leaves as obstacles itself again.
    EsquivaHojas(false);
    Traza(m_abierta ? "abierta" : "cerrada");
}

// One step per tick, and the move ends in the same tick as its last step. A move turned back
// before its first tick has none left (10 - 10 = 0) and ends here without moving a leaf.
void ComporPuertaCorrediza::Tick() {
    if (!m_bCargado || !m_pBicho || m_fase == FASE_QUIETA) return;
    if (m_ticksRestantes > 0) {
        MueveHoja(0, m_pasoA);
        if (m_doble) MueveHoja(1, m_pasoB);
        m_ticksRestantes--;
    }
    if (m_ticksRestantes == 0) Termina();
}

void ComporPuertaCorrediza::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_bCargado) return;
    switch (codigo) {
    case MSG_SIN_CORRIENTE:
    case MSG_CON_CORRIENTE: {
        const uint8_t v = codigo == MSG_CON_CORRIENTE ? 1 : 0;
        m_datos.electrificada = v;
        // The state is written straight into the associated doors instead of sent as a message, so
        // it goes one door far and cannot come back. A move under way is not stopped; the current
        // is looked at when a move is requested.
        for (const CRefBicho& r : m_asociadas)
            if (auto* otra = r.Get() ? dynamic_cast<ComporPuertaCorrediza*>(r.Get()->GetComportamiento()) : nullptr)
                otra->m_datos.electrificada = v;
        Traza(v ? "con corriente" : "sin corriente");
        break;
    }
    case MSG_CIERRA:
    case MSG_ABRE: {
        const bool aceptado = PideMovimiento(codigo == MSG_ABRE);
        // The sender may pass the address of a uint8_t to learn whether the move was accepted, or
        // null if it does not care.
        if (datos) *static_cast<uint8_t*>(datos) = aceptado ? 1 : 0;
        break;
    }
    default:
        break;
    }
}

// One body writes (e set) and reads (e zero), so the sequence of fields is the saved format, and a
// change for one direction changes the other. Names still waiting to be looked up are not saved.
int32_t ComporPuertaCorrediza::Serialize(int32_t e, CFlujoGrabacion* f) {
    const auto limpia = [this] { Limpia(); };
    if (int32_t r; !AbreRegistro(e, f, limpia, &r)) return r;
    const auto falla = [&] { return FallaRegistro(limpia); };
    int32_t numFachadas = int32_t(m_fachadas.size()), numAsociadas = int32_t(m_asociadas.size());
    int32_t r = SerializeI32(e, &m_fase, f) | SerializeU8(e, &m_colision, f) | SerializeHueco(e, 3, f) |
                SerializeF32s(e, m_puntoA, 3, f) | SerializeF32s(e, m_puntoB, 3, f) | SerializeF32s(e, m_pasoA, 3, f) |
                SerializeF32s(e, m_pasoB, 3, f) | SerializeTextoFijo(e, m_modeloA, TAM_NOMBRE, f) |
                SerializeTextoFijo(e, m_modeloB, TAM_NOMBRE, f) | SerializeTextoFijo(e, m_nombreAsociada, TAM_NOMBRE, f) |
                SerializeU8(e, &m_zBuffer, f) | SerializeHueco(e, 3, f) | SerializeI32(e, &m_ticks, f) |
                SerializeI32(e, &m_ticksRestantes, f) | SerializeI32(e, &numFachadas, f) |
                SerializeI32(e, &numAsociadas, f) | SerializeF32(e, &m_distancia, f) | SerializeF32(e, &m_altura, f) |
                SerializeF32(e, &m_grosor, f) | SerializeF32(e, &m_despZ, f) | SerializeU8(e, &m_abierta, f) |
                SerializeU8(e, &m_doble, f) | SerializeU8(e, &m_enganchadas, f) | SerializeU8(e, &m_haciaB, f) |
                SerializeU8(e, &m_empiezaAbierta, f) | SerializeU8(e, &m_oclusoras, f) |
                SerializeU8(e, &m_datos.electrificable, f) | SerializeU8(e, &m_datos.electrificada, f);
    if (r) return falla();
    // Values that would move the leaves for ever, or past their arrays, are a damaged record.
    if (!e && (m_fase < FASE_QUIETA || m_fase > FASE_CERRANDO || m_ticks < 1 || m_ticks > MAX_TICKS ||
               m_ticksRestantes < 0 || m_ticksRestantes > m_ticks || numFachadas < 0 || numFachadas > MAX_FACHADAS ||
               numAsociadas < 0 || numAsociadas > MAX_ASOCIADAS || m_doble > 1 || m_abierta > 1)) {
        plat::Traza("PuertaCorrediza: registro no valido en la partida");
        return falla();
    }
    for (int i = 0; i < 2; ++i) {
        // A mark tells whether the leaf has a model. The model's own state follows it, so Restaura
        // does not open the model again.
        uint32_t hay = m_hojas[i].IsAbierto() ? 1u : 0u;
        if (SerializeU32(e, &hay, f) != 0) return falla();
        if (hay && (m_hojas[i].SerializeBloque(e, f) != 0 || SerializeF32s(e, m_hojas[i].GetPosicionRef(), 3, f) != 0 ||
                    SerializeRefEnte(e, m_hojas[i].GetSectorRef(), f) != 0 || m_hojas[i].Serialize(e, f) != 0))
            return falla();
    }
    for (int i = 0; i < 2; ++i) {
        // The volume itself is not saved, just its mark, place and flags; Restaura makes it anew
        // from the saved sizes.
        uint32_t hay = m_hayVolumen[i];
        if (SerializeU32(e, &hay, f) != 0) return falla();
        m_hayVolumen[i] = hay ? 1 : 0;
        if (SerializeF32s(e, m_posHoja[i], 3, f) != 0 || SerializeRefEnte(e, &m_sectorHoja[i], f) != 0 ||
            SerializeU32(e, &m_anguloHoja[i], f) != 0 || SerializeU32(e, &m_flagsVolumen[i], f) != 0)
            return falla();
    }
    if (SerializeF32(e, &m_largoHoja, f) != 0 || SerializeSectores(e, m_debajo, f) != 0 ||
        SerializeSectores(e, m_escape, f) != 0 || SerializeSectores(e, m_debajoAbierta, f) != 0 ||
        SerializeSectores(e, m_escapeAbierta, f) != 0)
        return falla();
    // The count was read with the fixed fields above, and this mark says whether the list follows.
    // A zero mark leaves the list empty whatever the count.
    uint32_t hay = numFachadas ? 1u : 0u;
    if (SerializeU32(e, &hay, f) != 0) return falla();
    if (!e) m_fachadas.assign(hay ? size_t(numFachadas) : 0u, 0);
    for (int32_t& id : m_fachadas)
        if (SerializeI32(e, &id, f) != 0) return falla();
    hay = numAsociadas ? 1u : 0u;
    if (SerializeU32(e, &hay, f) != 0) return falla();
    // As with the facades, the list is sized first and then filled in place.
    if (!e) m_asociadas.assign(hay ? size_t(numAsociadas) : 0u, CRefBicho());
    for (CRefBicho& ref : m_asociadas)
        if (SerializeRefBichoReferencia(e, &ref, f) != 0) return falla();
    // After reading, the entity is given the door's type and record again.
    if (!e && m_pBicho) Publica();
    return 0;
}
