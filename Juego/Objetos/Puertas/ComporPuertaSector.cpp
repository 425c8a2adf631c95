// The interior door: reading, attaching, world insertion (its two sides, floors and leaves), the
// opening and closing machine with the doorway sector's flags, the shock of an electrified door, the
// access points the unit actions walk to, and its saved form.
#include "Juego/Objetos/Puertas/ComporPuertaSector.h"

#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Contratos/CausaMuerte.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Contratos/MascarasBicho.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/Puertas/CDatosPuertas.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/Volumenes/VolumenesPared.h"
#include "Juego/Volumenes/VolumenesPuerta.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

constexpr int32_t MSG_EVENTO = 50, MSG_FORZAR = 129, MSG_DESBLOQUEAR = 221;
constexpr int32_t MSG_APAGA = 225, MSG_ENCIENDE = 226;
constexpr int32_t CAUSA_ELECTRICO = 22;
// 7.5 degrees as a binary angle: a full move is twelve of them.
constexpr uint32_t PASO_HOJA = 0x05555555u;
// The two constants share a value but go to different words: the first marks the entity as an
// interior door, the second is the ability bit offered to units in its masks.
constexpr uint32_t OBJ_PUERTA_SECTOR = 0x400000u, MASCARA_A_PUERTA_SECTOR = 0x400000u;
constexpr double PI = 3.14159265358979323846;

// Null while there is no world, so callers must test the result before using it.
CGestorCambiosSector* Cambios() {
    CMundo* m = GetMundo();
    return m ? m->GetListasMundo().gestorCambiosSector.get() : nullptr;
}

// With a world, changes go through its change manager, and an empty mask makes no call. Without
// one they are written straight to the sector. Bits are set before they are cleared, so callers
// pass masks that don't overlap.
void CambiaFlags(CSector* s, uint64_t poner, uint64_t quitar) {
    if (!s) return;
    if (CGestorCambiosSector* g = Cambios()) {
        if (poner) g->SetFlags(s, poner);
        if (quitar) g->ClearFlags(s, quitar);
    } else {
        s->SetFlags(poner);
        s->ClearFlags(quitar);
    }
}

// Scales radians so that half a turn is 2^31: a direction of (0, 1) gives about 0x40000000. The
// step through int64_t lets a negative angle wrap, so (0, -1) gives about 0xC0000000, where
// converting a negative double straight to unsigned would be undefined.
uint32_t Rumbo(float dx, float dy) {
    return uint32_t(int64_t(double(float(std::atan2(dy, dx))) * 2147483648.0 * double(0.31830987f)));
}

// Left squared because most callers only compare distances; ConstruyeHojas takes the root itself
// to get the door's width.
float Distancia2(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return dx * dx + dy * dy + dz * dz;
}

// The unit's own place when it stands in the side's scenario nearer to the door than the side's point.
const CLugar& LugarUnidad(const CBicho* unidad, const CBicho* puerta, const CLugar& lado, CLugar& salida) {
    // The returned reference is the caller's own buffer, which starts as the side's point and
    // changes only if the unit passes every test below.
    salida = lado;
    if (!unidad || !puerta || !lado.sector || !unidad->GetSector()) return salida;
    if (unidad->GetSector()->escenario != lado.sector->escenario) return salida;
    if (Distancia2(unidad->GetPosicion(), puerta->GetPosicion()) <
        Distancia2(lado.pos, puerta->GetPosicion())) {
        std::memcpy(salida.pos, unidad->GetPosicion(), sizeof salida.pos);
        salida.sector = unidad->GetSector();
    }
    return salida;
}

// The two results are joined with | and not ||, so the sector reference is still handled when the
// position fails, and a non-zero result means at least one of them failed.
int32_t SerializeLugar(int32_t e, CLugar& l, CFlujoGrabacion* f) {
    return SerializeF32s(e, l.pos, 3, f) | SerializeRefEnte(e, &l.sector, f);
}

} // namespace

// --- the record's access points ----------------------------------------------------------------

const CLugar& CDatosPuertaSector::GetPuntoAproximacion(const CBicho* unidad) {
    // The answer lives in the record's own field, so the reference holds the new place after the
    // next call, whichever unit that call was for.
    return LugarUnidad(unidad, propia, ladoA, aproximacion);
}

// A unit on the side an open leaf swings to would be sent into the leaf: its crossing point goes 10
// units out from the leaf's free end, as far as the floor lets it.
const CLugar& CDatosPuertaSector::GetPuntoCruce(const CBicho* unidad) {
    // Worked out on a copy, because ladoB itself must stay the fixed point that later calls and
    // the fallback at the end rely on.
    CLugar destino = ladoB;
    if (abierta && unidad && ladoB.sector && ladoB.sector->escenario) {
        // Turns the binary angle into radians: the fully open value 0x3FFFFFFC becomes about
        // 1.5708, a quarter turn.
        const float a = float(double(anguloHoja) * (2.0 * 3.14159265358979323846 / 4294967296.0));
        // The vector from the first hinge to the doorway's middle is turned by the opening angle.
        // With base (0, 0), medio (50, 0) and a quarter turn, g is about (0, 50) and the normal n
        // about (-50, 0).
        const float vx = medio[0] - base[0], vy = medio[1] - base[1];
        const float gx = vx * std::cos(a) - vy * std::sin(a), gy = vx * std::sin(a) + vy * std::cos(a);
        const float nx = -gy, ny = gx, n = std::sqrt(nx * nx + ny * ny);
        const float* u = unidad->GetPosicion();
        // The dot product tells which side of the open leaf the unit is on. In the example a unit
        // at (-20, 30) gives 1000, so it is redirected; one at (20, 30) gives -1000 and keeps
        // ladoB. A zero n, from hinges at the same point, is excluded because n divides below.
        if (n > 0.0f && nx * (u[0] - base[0]) + ny * (u[1] - base[1]) > 0.0f) {
            CEscenario* e = ladoB.sector->escenario;
            CPunto3D t{base[0] + gx, base[1] + gy, medio[2]};
            CSector* st = e->GetSectorDestino({ladoB.pos[0], ladoB.pos[1], ladoB.pos[2]}, t, ladoB.sector);
            if (st) {
                t.z = st->GetAltura(t.x, t.y);
                // Ten units along the normal: the example's (0, 50) becomes (-10, 50).
                CPunto3D q{t.x + 10.0f * nx / n, t.y + 10.0f * ny / n, t.z};
                CSector* fin = st;
                CPunto3D parada = q;
                // When something blocks the way, the point where the line stopped replaces the
                // full ten units. The sector comes from the same call, so position and sector stay
                // matched.
                if (!e->IsLineaLibre(t, q, st, 0.0f, 0.0f, &fin, &parada, nullptr)) q = parada;
                if (fin) {
                    destino.pos[0] = q.x;
                    destino.pos[1] = q.y;
                    destino.pos[2] = fin->GetAltura(q.x, q.y);
                    destino.sector = fin;
                }
            }
        }
    }
    // The unit's own place still wins over the chosen destination when it is nearer to the door.
    LugarUnidad(unidad, propia, destino, cruce);
    // LugarUnidad copies the position byte for byte, so an exact comparison is enough to tell that
    // the unit's own place was chosen.
    const bool propiaUnidad = unidad && cruce.sector == unidad->GetSector() &&
                              std::memcmp(cruce.pos, unidad->GetPosicion(), sizeof cruce.pos) == 0;
    // A point inside the placed leaf can't be walked to, so ladoB replaces it. A unit already
    // standing there keeps its place and isn't sent away from where it is. The pointer covers the
    // first leaf only, as Limpia sets it.
    if (!propiaUnidad && volumen && volumen->IsPuesta() && volumen->Contiene(cruce.pos)) cruce = ladoB;
    return cruce;
}

void CDatosPuertaSector::GetAccesos(const CBicho* unidad, CLugar* primero, CLugar* segundo) const {
    // Side A comes first when there is no unit, when side B was never found, and on equal
    // distances. Either output pointer may be null.
    const bool enA = !unidad || !ladoB.sector || Distancia2(unidad->GetPosicion(), ladoA.pos) <=
                                                     Distancia2(unidad->GetPosicion(), ladoB.pos);
    if (primero) *primero = enA ? ladoA : ladoB;
    if (segundo) *segundo = enA ? ladoB : ladoA;
}

// --- life ---------------------------------------------------------------------------------------

ComporPuertaSector::ComporPuertaSector() {
    Limpia();
}

ComporPuertaSector::~ComporPuertaSector() {
    FreeChispas();
    m_hojas[0].Close();
    m_hojas[1].Close();
}

// The common starting point for construction, Reset, Load and failed loads. Models, footprints and
// sparks are released before the fields that describe them are overwritten.
void ComporPuertaSector::Limpia() {
    m_hojas[0].Close();
    m_hojas[1].Close();
    QuitaVolumenes();
    FreeChispas();
    m_datos = CDatosPuertaSector{};
    // The fresh record has lost this link, and GetPuntoCruce reaches the first leaf's footprint
    // only through it.
    m_datos.volumen = &m_volumenes[0];
    m_estado = ESTADO_CERRADA;
    m_empiezaAbierta = 0;
    m_modelo[0] = m_modelo2[0] = 0;
    m_alto = m_largoHoja = m_grosor = 0;
    // Restored because Fuerza shortens it, and a reset door must make full moves again.
    m_pasos = PASOS;
    std::memset(m_p0, 0, sizeof m_p0);
    std::memset(m_p1, 0, sizeof m_p1);
    m_paso = 0;
    m_anguloCerrada[0] = m_anguloCerrada[1] = 0;
    m_cambiaOclusor = 1;
    m_alturaPropia = m_alturaMaxima = m_alturaActual = 0;
    std::memset(m_eventos, 0, sizeof m_eventos);
    m_doble = 0;
}

int32_t ComporPuertaSector::Reset() {
    Limpia();
    return CComportamiento::Reset();
}

int32_t ComporPuertaSector::Load(CNodoEtiqueta* nodo) {
    // Cleared first, so a second reading keeps nothing from the previous one; a null node
    // therefore leaves a door with default values and still counts as success.
    Limpia();
    if (CComportamiento::Load(nodo) != 0) return 1;
    if (!nodo) return 0;
    // The order is a contract with RecibeMensaje, which compares by index: 0 opens, 1 closes, 2
    // bars the door and 3 lifts the bar.
    static const char* const claves[4] = {"EV_ABRIR", "EV_CERRAR", "EV_QUENOPASENIDIOS", "EV_QUEPASEELQUEPUEDA"};
    for (int i = 0; i < 4; i++) m_eventos[i] = CodigoDeTexto(nodo->GetCadenaPtr(claves[i], ""));
    nodo->GetCadena("ABIFILE", m_modelo, sizeof m_modelo, "");
    nodo->GetCadena("ABIFILE2", m_modelo2, sizeof m_modelo2, "");
    m_alto = nodo->GetFloat("ALTO", 0.0f);
    m_grosor = nodo->GetFloat("GROSOR", 0.0f);
    nodo->GetVector3("BASE_P0", m_p0, 0, 0, 0);
    nodo->GetVector3("BASE_P1", m_p1, 0, 0, 0);
    m_empiezaAbierta = nodo->GetBool("ABIERTA", false) ? 1 : 0;
    m_doble = nodo->GetBool("DOBLE", false) ? 1 : 0;
    m_cambiaOclusor = nodo->GetBool("CAMBIA_FLAG_OCLUSOR", true) ? 1 : 0;
    m_datos.bloqueada = nodo->GetBool("BLOQUEADA", false) ? 1 : 0;
    m_datos.forzable = nodo->GetBool("FORZABLE", false) ? 1 : 0;
    m_datos.cerrojoForzable = nodo->GetBool("CERRADA_CON_LLAVE", false) ? 1 : 0;
    char tipo[32];
    nodo->GetCadena("TIPO_PUERTA", tipo, sizeof tipo, "");
    // A name's position in this list is the number stored in tipoPuerta, and Serialize accepts 0
    // to 7, so entries can't be reordered without changing the meaning of saved games. Text that
    // matches none leaves the default.
    static const char* const tipos[] = {"PUERTA", "TRAMPILLA_SUBMARINA", "PASO_ENTRE_INTERIORES", "AGUJERO",
                                        "AVION",  "PUERTA_SUBMARINA_AGACHADO", "PUERTA_ACUATICA", "PUERTA_ESCALA"};
    for (int32_t i = 0; i < 8; i++)
        if (std::strcmp(tipo, tipos[i]) == 0) m_datos.tipoPuerta = i;
    return 0;
}

// --- attaching and world insertion --------------------------------------------------------------

int32_t ComporPuertaSector::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    if (!bicho) return 0;
    // The cast publishes the map-facing base of the record. ClearBicho compares against the same
    // cast, so both must name the same base.
    bicho->SetTipoObjeto(TPB_PUERTASECTOR, static_cast<CDatosPuertaSectorMapa*>(&m_datos));
    bicho->Flags(PALABRA_OBJETO) |= OBJ_PUERTA_SECTOR;
    // Offered to the units able to open interior doors, which meet it with the same ability bit.
    GetMascarasBicho(bicho).mascaras[0] |= MASCARA_A_PUERTA_SECTOR;
    CambiaFlags(bicho->GetSector(), FlagSector::SECTOR_PUERTA_INTERIOR | FlagSector::INTR_VEHICULOS, 0);
    // The access points measure distances to the door through this pointer; while it is null,
    // LugarUnidad returns the side's point unchanged.
    m_datos.propia = bicho;
    return 0;
}

void ComporPuertaSector::ClearBicho() {
    if (m_pBicho) {
        // The record is withdrawn only if the entity still points at this one, so data published
        // by another behaviour is left alone.
        if (m_pBicho->GetDatosTipo() == static_cast<CDatosPuertaSectorMapa*>(&m_datos))
            m_pBicho->SetTipoObjeto(TPB_NULO, nullptr);
        m_pBicho->Flags(PALABRA_OBJETO) &= ~OBJ_PUERTA_SECTOR;
        ClearMascarasBicho(m_pBicho);
        CambiaFlags(m_pBicho->GetSector(), 0, FlagSector::SECTOR_PUERTA_INTERIOR);
    }
    QuitaVolumenes();
    m_datos.propia = nullptr;
    // Comes last, as the steps above still need m_pBicho.
    CComportamiento::ClearBicho();
}

// The floor the doorway takes while shut: the highest floor at the ends of its borders across.
void ComporPuertaSector::CalculaAlturas() {
    CSector* s = m_pBicho->GetSector();
    if (!s) return;
    const float* p = m_pBicho->GetPosicion();
    // Measured before SectorCerrado flattens the sector at the other height; SectorAbierto needs
    // this value to put the floor back.
    m_alturaPropia = s->GetAltura(p[0], p[1]);
    m_alturaMaxima = FLT_MIN;
    for (int32_t i = 0; i < s->numBordes; i++) {
        const CBordeSector* b = s->GetBorde(i);
        const CSector* v = b->GetVecino();
        if (!v || !b->v0 || !b->v1) continue;
        // Both ends of the border are sampled on the neighbour's floor, since a sloping floor can
        // be higher at one end than at the other.
        m_alturaMaxima = std::fmax(m_alturaMaxima, v->GetAltura(b->v0->x, b->v0->y));
        m_alturaMaxima = std::fmax(m_alturaMaxima, v->GetAltura(b->v1->x, b->v1->y));
    }
    m_alturaActual = m_alturaPropia;
}

// Each side's point: 40 units out from the middle of the hinges along the normal, in the sector
// across the doorway's border there (or where the ray leaves that sector, nudged to its centre).
void ComporPuertaSector::CalculaLados() {
    CSector* s = m_pBicho->GetSector();
    float m[3] = {(m_p0[0] + m_p1[0]) * 0.5f, (m_p0[1] + m_p1[1]) * 0.5f, (m_p0[2] + m_p1[2]) * 0.5f};
    std::memcpy(m_datos.medio, m, sizeof m);
    std::memcpy(m_datos.base, m_p0, sizeof m_p0);
    // The normal is the hinge line turned a quarter. With hinges at (0, 0) and (100, 0) it becomes
    // (0, -1), so side A is probed at (50, -40) and side B at (50, 40).
    float nx = -(m_p0[1] - m_p1[1]), ny = m_p0[0] - m_p1[0];
    const float l = std::sqrt(nx * nx + ny * ny);
    // With no sector or no width there is no normal to follow; medio and base are already filled,
    // but both sides keep their empty points.
    if (!s || l <= 0) return;
    nx /= l;
    ny /= l;
    CServiciosMundo* mundo = GetServiciosMundo();
    const int32_t esc = m_pBicho->GetEscenario();
    for (int lado = 0; lado < 2; lado++) {
        const float d = lado == 0 ? 40.0f : -40.0f;
        float sonda[3] = {m[0] + d * nx, m[1] + d * ny, m[2]};
        CLugar& salida = lado == 0 ? m_datos.ladoA : m_datos.ladoB;
        CSector* v = mundo->GetSectorBajo(esc, sonda);
        if (!v) v = mundo->GetSectorEncima(esc, sonda);
        // A probe beyond the room falls back to the point just past the doorway.
        if (!v || v == s) {
            // Only 0.3 of the distance, 12 units from the middle, to land just across the border
            // when the room is shallower than 40.
            float cerca[3] = {m[0] + d * 0.3f * nx, m[1] + d * 0.3f * ny, m[2]};
            v = mundo->GetSectorBajo(esc, cerca);
            // This side stays without a sector, which the access functions test for before relying
            // on it.
            if (!v || v == s) continue;
            v->MovePuntoHaciaCentro(&cerca[0], &cerca[1], 0.2f);
            std::memcpy(sonda, cerca, sizeof cerca);
        }
        sonda[2] = v->GetAltura(sonda[0], sonda[1]);
        std::memcpy(salida.pos, sonda, sizeof sonda);
        salida.sector = v;
    }
}

// The leaves' models: the door's own, else the purple stand-in, else none (the door still works).
void ComporPuertaSector::ConstruyeHojas() {
    m_largoHoja = std::sqrt(Distancia2(m_p0, m_p1));
    // Two leaves share the width, each reaching from its own hinge to the middle.
    const float largo = m_doble ? m_largoHoja * 0.5f : m_largoHoja, t = m_grosor;
    // The outline is in the leaf's own axes, with the hinge at the origin: a length of 100 and a
    // thickness of 10 give corners (0, -5), (100, -5), (100, 5) and (0, 5).
    const float contorno[8] = {0, -t / 2, largo, -t / 2, largo, t / 2, 0, t / 2};
    m_anguloCerrada[0] = Rumbo(m_p1[0] - m_p0[0], m_p1[1] - m_p0[1]);
    // The second leaf hangs from the other end and points back at the first, so its shut heading
    // is half a turn away.
    m_anguloCerrada[1] = Rumbo(m_p0[0] - m_p1[0], m_p0[1] - m_p1[1]);
    CServiciosMundo* mundo = GetServiciosMundo();
    const int32_t esc = m_pBicho->GetEscenario();
    for (int i = 0; i < 1 + m_doble; i++) {
        const char* modelo = i == 1 && m_modelo2[0] ? m_modelo2 : m_modelo;
        CModeloAnimado& hoja = m_hojas[i];
        if ((!modelo[0] || hoja.Open(esc, modelo, nullptr, 2, 0) != 0) &&
            hoja.Open(esc, "MORADO_PUERTA.ABI", nullptr, 2, 0) != 0) {
            hoja.Close();
            continue;
        }
        float* p = i == 0 ? m_p0 : m_p1;
        CSector* s = mundo->GetSectorBajo(esc, p);
        // A hinge often lies right at a wall, so when no floor is found under it the leaf takes
        // the door's own sector.
        hoja.SetPosicion(p, s ? s : m_pBicho->GetSector());
        hoja.SetPoligono(4, contorno, m_alto);
        hoja.SetModoDibujo(0);
    }
    ColocaHojas();
    PreparaVolumenes();
}

// Each leaf's footprint: along the leaf from its hinge, its thickness across (10 when it has none).
void ComporPuertaSector::PreparaVolumenes() {
    const float h = m_grosor * 0.5f < 0.1f ? 5.0f : m_grosor * 0.5f;
    // Each leaf of a pair is cut by 2 units: a doorway 100 wide gives footprints 48 long.
    const float largo = m_doble ? m_largoHoja * 0.5f - 2.0f : m_largoHoja;
    for (int i = 0; i < 2; i++)
        m_volumenes[i].Init(m_alto, largo, h);
}

// Only a leaf at rest open stands in the way: a shut door closes its doorway instead, and a turning
// leaf is on its way to one of the two.
void ComporPuertaSector::PonVolumenes() {
    // m_largoHoja is measured in ConstruyeHojas, so until that has run there is no leaf to place.
    if (!m_pBicho || m_largoHoja <= 0.0f) return;
    const int32_t esc = m_pBicho->GetEscenario();
    // The footprint takes the angle of this moment and doesn't follow the leaf afterwards, so
    // anguloHoja must be final before the call.
    m_volumenes[0].Pon(esc, m_p0, m_anguloCerrada[0] + m_datos.anguloHoja);
    if (m_doble) m_volumenes[1].Pon(esc, m_p1, m_anguloCerrada[1] - m_datos.anguloHoja);
    Traza("la hoja abierta estorba el paso");
}

void ComporPuertaSector::QuitaVolumenes() {
    m_volumenes[0].Quita();
    m_volumenes[1].Quita();
}

void ComporPuertaSector::OnInsertaEnMundo() {
    if (!m_pBicho) return;
    CMundo* mundo = GetMundo();
    // The table is searched by the entity's name. Without a world all the flags are 0, giving a
    // shut, unlocked door with no current.
    const uint32_t flags = mundo ? mundo->GetListasMundo().datosPuertas.GetFlagsPuerta(m_pBicho->GetNombre()) : 0;
    m_datos.cerrada = flags & PUERTA_CANDADA ? 1 : 0;
    m_datos.electrificable = flags & PUERTA_ELECTRIFICABLE ? 1 : 0;
    m_datos.electrificada = flags & PUERTA_ELECTRIFICADA ? 1 : 0;
    // Only the door table opens a door at the start; the description's own flag is replaced.
    m_empiezaAbierta = flags & PUERTA_EMPIEZA_ABIERTA ? 1 : 0;
    // The order matters: heights are read before the floor is flattened, and ConstruyeHojas
    // supplies the width and shut headings that the footprints and the selection zone use.
    CalculaAlturas();
    CalculaLados();
    ConstruyeHojas();
    if (m_empiezaAbierta) {
        EntraAbierta();
        // Twelve steps give 0x3FFFFFFC, a hair under a quarter turn. EntraAbierta placed the
        // footprints before this angle was set, which is why PonVolumenes runs again below.
        m_datos.anguloHoja = 12 * PASO_HOJA;
        m_paso = m_pasos;
        ColocaHojas();
        PonVolumenes();
    } else {
        EntraCerrada();
        // EntraCerrada leaves the sector alone because Cierra has normally shut it when the move
        // began; a door that starts shut has made no move, so it is done here.
        SectorCerrado();
    }
    // The player picks the door by a band over its leaves.
    if (!m_pBicho->GetZonaSeleccion()) {
        // The zone becomes the entity's once assigned; if it has the wrong type or refuses its
        // measures it is deleted here. A door without height or width gets 60 by 30 so that it can
        // still be picked.
        CVolumenEspecial* v = CreateVolumenEspecial("LinExtru");
        auto* zona = dynamic_cast<LinExtru*>(v);
        if (zona && zona->SetLinExtruSimetrica(m_alto > 0 ? m_alto : 60.0f, m_largoHoja > 0 ? m_largoHoja : 30.0f,
                                               0.0f, 0.0f, m_anguloCerrada[0] + 0x40000000u, false) == 0)
            m_pBicho->AsignaZonaSeleccion(zona);
        else
            delete v;
    }
    // The zone stands where the door stands: the door never moves, so it is placed once here.
    m_pBicho->UpdateZonaSeleccion();
    if (mundo) mundo->AddBichoListas(m_pBicho, CMundo::CAT_SELE);
    if (ISeccionesScript* guion = mundo ? mundo->GetScript() : nullptr) {
        // Events are paired as open with close and bar with lift, and a pair is subscribed only
        // when both codes are set.
        for (int par = 0; par < 4; par += 2)
            if (m_eventos[par] && m_eventos[par + 1]) {
                guion->AddSuscriptorEvento(m_eventos[par], m_pBicho);
                guion->AddSuscriptorEvento(m_eventos[par + 1], m_pBicho);
            }
    }
    SincronizaInterfaz();
    Traza(m_estado == ESTADO_ABIERTA ? "abierta" : "cerrada");
}

void ComporPuertaSector::Restaura() {
    if (!m_pBicho) return;
    // The sector's floor is changed while the door runs, so the height the door remembers is
    // applied to it again.
    if (CSector* s = m_pBicho->GetSector()) s->SetAlturaPlana(m_alturaActual);
    m_pBicho->SetTipoObjeto(TPB_PUERTASECTOR, static_cast<CDatosPuertaSectorMapa*>(&m_datos));
    m_datos.propia = m_pBicho;
    ColocaHojas();
    PreparaVolumenes();
    // Footprints are placed again only at rest open, after PreparaVolumenes has given them their
    // size.
    if (m_estado == ESTADO_ABIERTA) PonVolumenes();
}

// --- the machine -----------------------------------------------------------------------------------

void ComporPuertaSector::SincronizaInterfaz() {
    m_datos.atrancada = m_datos.atrancada ? 1 : 0;
    // The record's phase has no value for a forced door, so the last one stays published until the
    // forcing ends.
    m_datos.fase = m_estado == ESTADO_FORZADA ? m_datos.fase : m_estado;
}

void ComporPuertaSector::Traza(const char* que) const {
    plat::Traza("PuertaSector %s: %s", m_pBicho ? m_pBicho->GetNombre() : "-", que);
}

void ComporPuertaSector::Suena(uint32_t codigo, float volumen) const {
    if (m_pBicho)
        PlaySonidoPos(codigo, m_pBicho->GetPosicion(), m_pBicho->GetEscenario(), m_pBicho->GetNombre(), volumen);
}

void ComporPuertaSector::EntraEjec(bool entra) {
    CMundo* m = GetMundo();
    if (!m || !m_pBicho) return;
    // The entity's current lists are looked at first, so repeated calls neither add it twice nor
    // remove it when it isn't there.
    const bool dentro = (m_pBicho->m_categoriasMundo & CMundo::CAT_EJEC) != 0;
    // Running sparks keep the door ticking; they take it out when they end.
    if (!entra && m_chispas.IsActiva()) return;
    if (entra && !dentro) m->AddBichoListas(m_pBicho, CMundo::CAT_EJEC);
    if (!entra && dentro) m->RemoveBichoListas(m_pBicho, CMundo::CAT_EJEC);
}

void ComporPuertaSector::SectorAbierto() {
    CSector* s = m_pBicho ? m_pBicho->GetSector() : nullptr;
    if (!s) return;
    // The floor goes back to the doorway's own height and the sector becomes walkable; the
    // occluder bit is touched only when the description allows it.
    m_alturaActual = m_alturaPropia;
    s->SetAlturaPlana(m_alturaActual);
    CambiaFlags(s, FlagSector::TRANSITABLE, FlagSector::HASTA_TECHO | (m_cambiaOclusor ? FlagSector::OCLUSOR : 0));
}

void ComporPuertaSector::SectorCerrado() {
    CSector* s = m_pBicho ? m_pBicho->GetSector() : nullptr;
    if (!s) return;
    // The mirror of SectorAbierto: the same bits change the opposite way, with the floor at the
    // highest neighbouring border.
    m_alturaActual = m_alturaMaxima;
    s->SetAlturaPlana(m_alturaActual);
    CambiaFlags(s, FlagSector::HASTA_TECHO | (m_cambiaOclusor ? FlagSector::OCLUSOR : 0), FlagSector::TRANSITABLE);
}

void ComporPuertaSector::Abre() {
    if (m_estado == ESTADO_ABRIENDO) return;
    EntraEjec(true);
    Suena(CodigoDeTexto("ABPT"), 0.75f);
    // A reversal starts from where the leaves are. With 12 steps, a door that has closed 5 is
    // still 7 open, so counting starts at 7 and 5 steps remain.
    m_paso = m_estado == ESTADO_CERRANDO ? m_pasos - m_paso : 0;
    m_estado = ESTADO_ABRIENDO;
    m_datos.fase = CDatosPuertaSector::FASE_ABRIENDO;
    Traza("se abre");
}

// The doorway is shut to walking as soon as the leaves start to close: nobody should be routed into a
// closing door.
void ComporPuertaSector::Cierra() {
    if (m_estado == ESTADO_CERRANDO) return;
    EntraEjec(true);
    Suena(CodigoDeTexto("CEPU"), 0.75f);
    // Same reckoning the other way: 5 steps opened out of 12 start the closing at 7, leaving
    // exactly 5 to undo.
    m_paso = m_estado == ESTADO_ABRIENDO ? m_pasos - m_paso : 0;
    SectorCerrado();
    QuitaVolumenes();
    m_datos.abierta = 0;
    m_estado = ESTADO_CERRANDO;
    m_datos.fase = CDatosPuertaSector::FASE_CERRANDO;
    Traza("se cierra");
}

void ComporPuertaSector::EntraAbierta() {
    // Runs only once the leaves have finished turning, so units can't walk through during the
    // opening; the notice to the change manager follows the flag changes.
    SectorAbierto();
    m_datos.abierta = 1;
    m_estado = ESTADO_ABIERTA;
    m_datos.fase = CDatosPuertaSector::FASE_ABIERTA;
    if (CGestorCambiosSector* g = Cambios()) g->NotifyCambio(m_pBicho->GetSector());
    EntraEjec(false);
    PonVolumenes();
}

void ComporPuertaSector::EntraCerrada() {
    m_datos.abierta = 0;
    m_estado = ESTADO_CERRADA;
    m_datos.fase = CDatosPuertaSector::FASE_CERRADA;
    EntraEjec(false);
}

// Forcing clears the lock, leaves the door ajar and makes its later moves shorter.
void ComporPuertaSector::Fuerza() {
    m_datos.bloqueada = 0;
    m_datos.forzable = 0;
    m_paso = 0;
    // Forcing turns the leaves two steps, so from shut a later opening needs 10 to complete the
    // usual 12, and a closing of 10 ends ajar again. The count never drops below 1, the least
    // Serialize accepts.
    m_pasos = m_pasos > 2 ? m_pasos - 2 : 1;
    QuitaVolumenes();
    m_estado = ESTADO_FORZADA;
    EntraEjec(true);
    Traza("forzada");
}

void ComporPuertaSector::Gira(int32_t pasosHoja) {
    // Unsigned arithmetic wraps, so a step of -1 subtracts exactly what +1 added and a full return
    // leaves no drift.
    m_datos.anguloHoja += uint32_t(pasosHoja) * PASO_HOJA;
    ColocaHojas();
}

void ComporPuertaSector::ColocaHojas() {
    m_hojas[0].SetAngulo(m_anguloCerrada[0] + m_datos.anguloHoja);
    // The second leaf turns by the same angle in the opposite sense, so the pair opens as mirror
    // images.
    if (m_doble) m_hojas[1].SetAngulo(m_anguloCerrada[1] - m_datos.anguloHoja);
    if (m_pBicho)
        if (auto* zona = dynamic_cast<Puertas*>(m_pBicho->GetZonaSeleccion()))
            zona->SetAngulosHojas(m_anguloCerrada[0] + m_datos.anguloHoja, m_anguloCerrada[1] - m_datos.anguloHoja);
}

void ComporPuertaSector::Tick() {
    switch (m_estado) {
    case ESTADO_ABRIENDO:
        // The state changes on the tick after the last turn, so a full move of 12 steps takes 13
        // ticks.
        if (m_paso < m_pasos) {
            Gira(1);
            m_paso++;
        } else {
            EntraAbierta();
            Traza("abierta");
        }
        break;
    case ESTADO_CERRANDO:
        if (m_paso < m_pasos) {
            Gira(-1);
            m_paso++;
        } else {
            Suena(CodigoDeTexto("PTZO"), 0.35f);
            EntraCerrada();
            Traza("cerrada");
        }
        break;
    case ESTADO_FORZADA:
        // Steps 0 and 1 turn the leaves 15 degrees in all; the third tick settles the state as
        // shut without turning them back.
        if (m_paso <= 1) {
            Gira(1);
            m_paso++;
        } else {
            EntraCerrada();
        }
        break;
    default:
        break;
    }
    // After the state machine, so sparks that end on the tick a move finishes find the door at
    // rest and can take it off the ticking list.
    UpdateChispas();
    for (CModeloAnimado& hoja : m_hojas)
        if (hoja.IsAbierto()) hoja.Tick();
}

// An electrified door shocks the unit that tries to move it, and stays as it is.
bool ComporPuertaSector::Descarga(CBicho* unidad) {
    if (!m_datos.electrificable || !m_datos.electrificada) return false;
    // Without a unit nobody is hurt, but the result is still true and the caller doesn't move the
    // door.
    if (unidad) {
        CDatosImpacto impacto;
        impacto.fuente = m_pBicho;
        impacto.causa.Set(CAUSA_ELECTRICO, -1, m_pBicho);
        std::memcpy(impacto.pos, m_pBicho->GetPosicion(), sizeof impacto.pos);
        impacto.sector = m_pBicho->GetSector();
        unidad->RecibeMensaje(MSG_IMPACTO, &impacto);
        StartChispas(unidad);
    }
    Traza("electrificada: descarga");
    return true;
}

// The door's sparks rise 20 to 40 above the middle between it and the unit.
void ComporPuertaSector::StartChispas(const CBicho* unidad) {
    // One set of sparks at a time: a second shock still hurts the unit but doesn't restart them.
    if (m_chispas.IsActiva() || !m_pBicho) return;
    if (!m_chispas.Start(m_pBicho, unidad, 70.0f, 20.0f, 20.0f)) {
        Traza("chispas (sin sistema de particulas que mostrar)");
        return;
    }
    // A resting door isn't ticked, and without ticks the sparks would never be updated or ended.
    EntraEjec(true);
    Traza("chispas");
}

void ComporPuertaSector::UpdateChispas() {
    if (!m_chispas.IsActiva()) return;
    // A door in the middle of a move stays on the list, and its own arrival takes it out.
    if (!m_chispas.Update() && (m_estado == ESTADO_ABIERTA || m_estado == ESTADO_CERRADA)) EntraEjec(false);
}

void ComporPuertaSector::FreeChispas() {
    m_chispas.Free();
}

void ComporPuertaSector::RecibeMensaje(int32_t codigo, void* datos) {
    if (!m_pBicho) return;
    // Only the open and close messages use this as a unit; for an event the same argument holds a
    // number and must not be dereferenced.
    auto* unidad = static_cast<CBicho*>(datos);
    switch (codigo) {
    case MSG_EVENTO: {
        const uint32_t ev = uint32_t(reinterpret_cast<uintptr_t>(datos));
        // Events that were not configured can be stored as 0, so a zero code must not reach the
        // comparisons.
        if (!ev) break;
        // Events call Abre and Cierra directly, so no unit is shocked, and an event asking for
        // what the door is already doing is ignored.
        if (ev == m_eventos[0] && (m_estado == ESTADO_CERRADA || m_estado == ESTADO_CERRANDO)) Abre();
        else if (ev == m_eventos[1] && (m_estado == ESTADO_ABIERTA || m_estado == ESTADO_ABRIENDO)) Cierra();
        else if (ev == m_eventos[2]) RecibeMensaje(MSG_PUERTA_SECTOR_CERRAR_A_TODOS, nullptr);
        else if (ev == m_eventos[3]) RecibeMensaje(MSG_PUERTA_SECTOR_ABRIR_A_TODOS, nullptr);
        break;
    }
    case MSG_FORZAR:
        Fuerza();
        break;
    case MSG_PUERTA_SECTOR_ABRIR:
        if (!Descarga(unidad)) Abre();
        break;
    case MSG_PUERTA_SECTOR_CERRAR:
        if (!Descarga(unidad)) Cierra();
        break;
    case MSG_PUERTA_SECTOR_CERRAR_A_TODOS:
        m_datos.atrancada = 1;
        // Barring shuts the door without going through Descarga, so an electrified door closes as
        // well.
        if (m_estado == ESTADO_ABIERTA || m_estado == ESTADO_ABRIENDO) Cierra();
        if (CMundo* m = GetMundo()) m->RemoveBichoListas(m_pBicho, CMundo::CAT_SELE);
        break;
    case MSG_PUERTA_SECTOR_ABRIR_A_TODOS:
        // Lifting the bar makes the door selectable again but doesn't open it.
        m_datos.atrancada = 0;
        if (CMundo* m = GetMundo()) m->AddBichoListas(m_pBicho, CMundo::CAT_SELE);
        break;
    case MSG_DESBLOQUEAR:
        // Only the lock from the door table is lifted; bloqueada is a separate flag that Fuerza
        // clears.
        m_datos.cerrada = 0;
        Traza("desbloqueada");
        break;
    case MSG_APAGA:
        if (m_datos.electrificable && m_datos.electrificada) m_datos.electrificada = 0;
        break;
    case MSG_ENCIENDE:
        if (m_datos.electrificable && !m_datos.electrificada) m_datos.electrificada = 1;
        break;
    default:
        break;
    }
}

// --- saving ----------------------------------------------------------------------------------------

int32_t ComporPuertaSector::Serialize(int32_t e, CFlujoGrabacion* f) {
    const auto limpia = [this] { Limpia(); };
    if (int32_t r; !AbreRegistro(e, f, limpia, &r)) return r;
    const auto falla = [&] { return FallaRegistro(limpia); };
    // A loaded behaviour always has its entity: a record without one is damaged.
    if (!e && !m_pBicho) {
        plat::Traza("ComporPuertaSector: registro sin su bicho en la partida");
        return falla();
    }
    CDatosPuertaSector& d = m_datos;
    // A non-zero e writes and zero reads, through the same calls, so the two directions can't
    // drift apart; changing a field here changes the saved format.
    int32_t r = SerializeU8(e, &d.abierta, f) | SerializeU8(e, &d.bloqueada, f) | SerializeU8(e, &d.forzable, f) |
                SerializeU8(e, &d.atrancada, f) | SerializeU8(e, &d.electrificable, f) |
                SerializeU8(e, &d.electrificada, f) | SerializeU8(e, &d.cerrada, f) |
                SerializeU8(e, &d.cerrojoForzable, f) | SerializeI32(e, &d.fase, f) | SerializeI32(e, &d.tipoPuerta, f);
    if (r) return falla();
    r = SerializeLugar(e, d.ladoA, f) | SerializeLugar(e, d.ladoB, f) | SerializeF32s(e, d.base, 3, f) |
        SerializeF32s(e, d.medio, 3, f) | SerializeLugar(e, d.cruce, f) | SerializeLugar(e, d.aproximacion, f) |
        SerializeU32(e, &d.anguloHoja, f);
    if (r) return falla();
    // The gaps keep the words aligned: one byte and two names of 32 make 65, and 3 more give 68.
    // The single byte m_cambiaOclusor gets 3 for the same reason.
    r = SerializeI32(e, &m_estado, f) | SerializeU8(e, &m_empiezaAbierta, f) |
        SerializeTextoFijo(e, m_modelo, 32, f) | SerializeTextoFijo(e, m_modelo2, 32, f) | SerializeHueco(e, 3, f) |
        SerializeF32(e, &m_alto, f) | SerializeF32(e, &m_largoHoja, f) | SerializeF32(e, &m_grosor, f) |
        SerializeI32(e, &m_pasos, f) | SerializeF32s(e, m_p0, 3, f) | SerializeF32s(e, m_p1, 3, f) |
        SerializeI32(e, &m_paso, f) | SerializeU32(e, &m_anguloCerrada[0], f) | SerializeU32(e, &m_anguloCerrada[1], f) |
        SerializeU8(e, &m_cambiaOclusor, f) | SerializeHueco(e, 3, f) | SerializeF32(e, &m_alturaPropia, f) |
        SerializeF32(e, &m_alturaMaxima, f) | SerializeF32(e, &m_alturaActual, f);
    for (uint32_t& ev : m_eventos) r |= SerializeU32(e, &ev, f);
    r |= SerializeU8(e, &m_doble, f);
    if (r) return falla();
    // States and step counts are checked: a bad value would turn the leaves for ever.
    if (!e && (m_estado < ESTADO_ABRIENDO || m_estado > ESTADO_FORZADA || d.fase < 0 || d.fase > 3 ||
               m_pasos < 1 || m_pasos > PASOS || m_paso < 0 || m_paso > PASOS || m_doble > 1 ||
               d.tipoPuerta < 0 || d.tipoPuerta > 7 || !std::isfinite(m_alturaActual))) {
        plat::Traza("ComporPuertaSector: estado %d fuera de rango en la partida", m_estado);
        return falla();
    }
    // m_doble comes from the saved game when loading, so the check above must precede this loop,
    // which indexes an array of two leaves.
    for (int i = 0; i < 1 + m_doble; i++) {
        CModeloAnimado& hoja = m_hojas[i];
        // When reading, the saved byte replaces this value. A leaf without a model stores nothing
        // more than the byte.
        uint8_t abierta = hoja.IsAbierto() ? 1 : 0;
        if (SerializeU8(e, &abierta, f) != 0) return falla();
        if (!abierta) continue;
        if (hoja.SerializeBloque(e, f) != 0 || SerializeF32s(e, hoja.GetPosicionRef(), 3, f) != 0 ||
            SerializeRefEnte(e, hoja.GetSectorRef(), f) != 0 || hoja.Serialize(e, f) != 0)
            return falla();
    }
    if (!e) {
        // The record's owner is a pointer that isn't saved, so it is set again and the record is
        // published on the entity. Footprints and the sector's floor are left to Restaura.
        d.propia = m_pBicho;
        m_pBicho->SetTipoObjeto(TPB_PUERTASECTOR, static_cast<CDatosPuertaSectorMapa*>(&d));
    }
    return 0;
}
