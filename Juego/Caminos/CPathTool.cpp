// The per-creature path tool and the live array of tools.
#include "Juego/Caminos/CPathTool.h"

#include "Juego/Contratos/EstadoMision.h"
#include "Juego/Geometria/ContactoFormas.h"
#include "Juego/Geometria/CRefColisionable.h"

#include "Juego/Caminos/CBuscadorCaminos.h"
#include "Juego/Caminos/CPasosCamino.h"
#include "Juego/Caminos/CRequisitosSector.h"
#include "Juego/Caminos/CRuta.h"
#include "Juego/Caminos/CSeguidorRuta.h"
#include "Juego/Caminos/ConstructorRutas.h"
#include "Juego/Geometria/AccesoMovimiento.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CRefColisionable.h"
#include "Juego/Geometria/ContactoFormas.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/SectoresBajoForma.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Contadores.h"
#include "utils/Grabacion/Serializacion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace {

// Drives a creature along a path: a request checks the goal, searches for a path, builds a route
// from it and starts the follower, whose state is then copied back into the tool. Init has to
// allocate the owned records and SetBicho to bind the creature before a request can succeed;
// Update then advances the follower. Other calls compare two goals, or a batch of candidates,
// without starting the follower. Tools sit in one global slot array, through which changes to
// sectors, doors and ladders are passed on, so that a tool abandons a route that still needs them.
struct CArrayPathTools {
    std::unique_ptr<CPathTool*[]> slots;
    int32_t capacidad = 0;
    int32_t num = 0;
};
CArrayPathTools g_tools;

// Greatest distance from the floor, up or down, at which a goal still counts as being on it: over
// a floor at 100, a goal at 150 passes and one at 151 does not.
constexpr float ALTURA_FUERA_SUELO = 50.0f;
constexpr int32_t SITUACION_NADANDO = 5, SITUACION_BUCEANDO = 6, SITUACION_TUMBADO = 11;

// The creature's own footprint widens the clearance of its route: a circle by its radius, a polygon
// by its half width across its heading (not its reach along it, which is often much longer).
float Holgura(const CBicho* b) {
    const CForma* f = b ? b->GetVolumenColision() : nullptr;
    if (!f) return 0.0f;
    if (f->tipo == CForma::TIPO_CILINDRO) return f->radio;
    return f->tipo == CForma::TIPO_POLIGONO ? GetSemiAnchoForma(f) : 0.0f;
}

// A creature that already stands in an off-map sector gets the permission without the flag.
// Callers hand the answer to IsSectorAccesible.
bool FueraMapa(const CBicho* b, uint32_t flags) {
    return (flags & FL_USA_SECTORES_FUERA_MAPA) ||
           (b->GetSector() && b->GetSector()->HasFlags(FlagSector::FUERA_MAPA));
}

// In 3D mode height never rules a goal out, and the sector is not even read. Otherwise the goal's
// height is compared with the sector's floor at the same x and y.
bool FueraSuelo(const CSector* s, const float* p, uint32_t flags) {
    return !(flags & FL_USA_MODO_3D) && std::fabs(p[2] - s->GetAltura(p[0], p[1])) > ALTURA_FUERA_SUELO;
}

bool Ocupado(CSector* s, const float* p) {
    return FindObjetoEnPuntoSector(s, CPunto2D{p[0], p[1]}) != nullptr;
}

// Only the automatic type is replaced; a type the caller chose explicitly stands. Diving also
// switches on 3D mode, so this has to run before the flags go to the search.
void Sustituye(const CBicho* b, int32_t* tipo, uint32_t* flags) {
    if (*tipo != TMOV_AUTOMATICO) return;
    if (b->GetPostura() == SITUACION_NADANDO) *tipo = TMOV_AUTOMATICO_NADANDO;
    if (b->GetPostura() == SITUACION_BUCEANDO) {
        *tipo = TMOV_AUTOMATICO_BUCEANDO;
        *flags |= FL_USA_MODO_3D;
    }
}

// The record is put back to its defaults first, so one reused for a second attempt keeps nothing
// of the first. An unknown type, or one flagged as free of creature requirements, stays at those
// defaults.
void Requisitos(CBicho* b, int32_t tipo, uint32_t flags, CRequisitosSector* r) {
    *r = CRequisitosSector();
    const CTipoMovimiento* t = GetTipoMovimiento(tipo);
    if (t && !(t->flags & TMOV_FLAG_SIN_REQUISITOS_BICHO)) CRequisitosSector::SetDesdeBicho(b, r, flags);
}

// The comparison is exact, without tolerance: a creature 0.01 away from the goal still goes
// through a whole search.
bool MismaPosicion(const CBicho* b, const CSector* s, const float* p) {
    const float* q = b->GetPosicion();
    return b->GetSector() == s && q[0] == p[0] && q[1] == p[1] && q[2] == p[2];
}

int32_t Tick() {
    return GetTicksMision();
}

} // namespace

// Takes the largest |y| of the points in the shape's own frame: points (3, 1) and (-3, -2) give 2.
// A result of -1 marks a null shape or one without points, which differs from 0, a shape lying
// wholly on its axis.
float GetSemiAnchoForma(const CForma* forma) {
    if (!forma || forma->puntos.GetNum() <= 0) return -1.0f;
    float m = 0.0f;
    for (int32_t i = 0; i < forma->puntos.GetNum(); ++i)
        m = std::max(m, std::fabs(forma->puntos[i].y));
    return m;
}

CPathTool::CPathTool() = default;

// The list owns its routes. Null entries stand for candidates that failed and are harmless to
// delete.
void CPathTool::VaciaCandidatos() {
    for (CRuta* r : m_candidatos)
        delete r;
    m_candidatos.clear();
}

// Free leaves the candidate routes alone, so they have to be emptied separately.
CPathTool::~CPathTool() {
    Free();
    VaciaCandidatos();
}

namespace {
// The pointers come by reference and are nulled, so a second call deletes nothing twice, and a
// partly failed allocation is cleaned up in the same way as a complete one.
void Libera(CCamino*& a, CRuta*& r, CSeguidorRuta*& s, CCamino*& b, CCamino*& c) {
    delete a;
    delete r;
    delete s;
    delete b;
    delete c;
    a = b = c = nullptr;
    r = nullptr;
    s = nullptr;
}
} // namespace

// May be called again on a live tool: the old records are freed and the binding flag drops, so
// SetBicho has to follow. The slot fields m_indice and m_registrado are left as they are, since
// they belong to the live array. Returns 0 on success and 1 on failure.
int32_t CPathTool::Init() {
    if (m_iniciado) {
        Libera(m_caminoA, m_ruta, m_seguidor, m_caminoB, m_caminoC);
        m_ligado = 0;
    }
    m_estado = PATHTOOL_PARADO;
    m_tipoMovimiento = 0;
    m_ligado = 0;
    m_opcion = 1;
    m_loteActivo = m_correr = m_vigilaMotor = 0;
    m_flags = 0;
    m_parametroLote = m_holguraLote = 0.0f;
    std::memset(m_inicioLote, 0, sizeof(m_inicioLote));
    m_sectorInicioLote = nullptr;
    m_quitado = m_siguiendo = 0;
    m_numUpdates = 0;
    m_tickUltimoUpdate = 1000;
    m_caminoA = new (std::nothrow) CCamino;
    m_ruta = new (std::nothrow) CRuta;
    m_seguidor = new (std::nothrow) CSeguidorRuta;
    m_caminoB = new (std::nothrow) CCamino;
    m_caminoC = new (std::nothrow) CCamino;
    VaciaCandidatos();
    // These allocations give null instead of throwing, so all five are checked together. If one is
    // missing the others are freed, and the tool stays uninitialised rather than half built.
    if (!m_caminoA || !m_ruta || !m_seguidor || !m_caminoB || !m_caminoC) {
        Libera(m_caminoA, m_ruta, m_seguidor, m_caminoB, m_caminoC);
        m_iniciado = 0;
        return 1;
    }
    m_caminoA->Reset();
    m_caminoB->Reset();
    m_caminoC->Reset();
    m_ruta->Init();
    m_iniciado = 1;
    return 0;
}

// Needs an earlier Init, which creates the follower. The creature is held by the follower and not
// by the tool, which is why GetBicho asks there. A failed binding leaves m_ligado at 0.
int32_t CPathTool::SetBicho(CBicho* bicho) {
    m_ligado = 0;
    if (!m_seguidor || m_seguidor->Init(bicho) != 0) return 1;
    m_ligado = 1;
    return 0;
}

// Drops only the flag that AddCandidato checks; the follower is not told.
void CPathTool::ClearBicho() {
    m_ligado = 0;
}

void CPathTool::Free() {
    if (!m_iniciado) return;
    Libera(m_caminoA, m_ruta, m_seguidor, m_caminoB, m_caminoC);
    m_iniciado = 0;
    m_ligado = 0;
}

CBicho* CPathTool::GetBicho() const {
    return m_seguidor ? m_seguidor->GetBicho() : nullptr;
}

bool CPathTool::IsTramoEspecial() const {
    return m_seguidor && m_seguidor->IsTramoEspecial();
}

CSector* CPathTool::GetSectorFinal() const {
    return m_ruta ? m_ruta->sectorFinal : nullptr;
}

const float* CPathTool::GetPuntoFinal() const {
    return m_ruta ? m_ruta->fin : nullptr;
}

// The -1 tells a tool that is not moving from one whose route has length zero.
float CPathTool::GetLongitudRuta() const {
    return m_estado == PATHTOOL_MOVIENDO && m_ruta ? m_ruta->GetLongitud() : -1.0f;
}

// The tool works on its own copy of the follower's state, so a change in the follower shows in
// m_estado only after this call. The number is copied unconverted: the SEGUIDOR_ and PATHTOOL_
// states have to keep matching values.
void CPathTool::CopiaSeguidor() {
    m_estado = m_seguidor->GetEstado();
    m_vigilaMotor = m_seguidor->vigilaMotor;
}

// Reads m_estado, so it belongs after CopiaSeguidor. A creature with exactly 0 life still counts
// as following; only a negative value ends it.
void CPathTool::RecalculaSiguiendo() {
    CBicho* b = GetBicho();
    m_siguiendo = m_estado == PATHTOOL_MOVIENDO && b && b->GetVida() >= 0;
}

// One search attempt: the path goes into m_caminoA, the route built from it into m_ruta, and the
// follower is started on that route. RequestCamino may call it twice with different flags and
// requirements. Type, flags and run setting are stored even when the attempt fails.
int32_t CPathTool::BuscaCamino(CSector* sector, const float* punto, float velocidad, int32_t tipo,
                               uint8_t correr, uint32_t flags, float holgura, const CRequisitosSector* req) {
    CBicho* b = GetBicho();
    m_tipoMovimiento = tipo;
    m_flags = flags;
    m_correr = correr;
    // The requirements are those of the current attempt, so the answer can differ between the
    // first and the second. A creature already lying down does not get the option.
    const bool agachado = (flags & FL_USA_BUSQUEDA_ALTERNATIVA_SECTORES_SOLOAGACHADOS) &&
                          req->GetRegla(5) == 2 && b->GetPostura() != SITUACION_TUMBADO;
    // The caller's clearance is a margin on top of the creature's own size: a margin of 0.5 for a
    // cylinder of radius 1.5 gives 2.0.
    holgura += Holgura(b);
    m_caminoA->Reset();
    // Set before the search, so that a missing path and a route that cannot be built both leave
    // the failed state for the CopiaSeguidor at the end.
    m_seguidor->SetEstado(SEGUIDOR_FALLADO);
    const int32_t r =
        CBuscadorCaminos::FindCamino(b, b->GetSector(), b->GetPosicion(), sector, punto, m_caminoA, tipo,
                                     flags, req, IsManejableDeJugadorRed(b), 1, -1.0f);
    if (r == 0 &&
        ConstruyeRuta(b, m_ruta, m_caminoA, holgura, tipo, (flags & FL_USA_MODO_3D) != 0, flags) == 0) {
        const CTipoMovimiento* t = GetTipoMovimiento(tipo);
        uint32_t opciones = SEGUIDOR_OPCION_FLAG4;
        if (m_opcion) opciones |= SEGUIDOR_OPCION_FLAG2;
        if (t && (t->flags & TMOV_FLAG_ANFIBIO)) opciones |= SEGUIDOR_OPCION_ANFIBIO;
        if (flags & FL_USA_MODO_3D) opciones |= SEGUIDOR_OPCION_3D;
        if (t && (t->flags & TMOV_FLAG_OPCION_10)) opciones |= SEGUIDOR_OPCION_10;
        if (agachado) opciones |= SEGUIDOR_OPCION_LEVANTARSE;
        m_seguidor->velocidad = velocidad;
        m_seguidor->entregado = 1;
        m_seguidor->correr = correr;
        m_seguidor->SetRuta(m_ruta);
        m_seguidor->Start(opciones);
        CopiaSeguidor();
        return 0;
    }
    CopiaSeguidor();
    return 1;
}

// More than a test: a special movement of the engine is cancelled even when the creature is not at
// the goal. When it is there, the follower is set to arrived and the caller returns success
// without any search.
bool CPathTool::LlegadaInmediata(CSector* sector, const float* punto) {
    CBicho* b = GetBicho();
    if (b->GetMotor() && b->GetMotor()->EnMovimientoEspecial()) b->GetMotor()->CancelaMovimientoEspecial();
    if (!MismaPosicion(b, sector, punto)) return false;
    m_seguidor->SetEstado(SEGUIDOR_LLEGADO);
    CopiaSeguidor();
    RecalculaSiguiendo();
    return true;
}

// The failed state is written after Stop, so that it is what gets copied, whatever state Stop left
// behind.
void CPathTool::Falla() {
    m_seguidor->Stop();
    m_seguidor->SetEstado(SEGUIDOR_FALLADO);
    CopiaSeguidor();
}

// A followed goal that moved is asked for like any other: the search starts from where the unit is.
int32_t CPathTool::RequestCaminoSeguimiento(CSector* sector, const float punto[3], float velocidad,
                                            int32_t tipoMovimiento, uint8_t correr, uint32_t flags,
                                            float holgura, uint8_t opcion) {
    return RequestCamino(sector, punto, velocidad, tipoMovimiento, correr, flags, holgura, opcion);
}

// Makes up to two searches, the second only when the first gives nothing and the flags ask for an
// alternative. Returns 0 when the creature is already at the goal or has been set on its way.
int32_t CPathTool::RequestCamino(CSector* sector, const float punto[3], float velocidad, int32_t tipo,
                                 uint8_t correr, uint32_t flags, float holgura, uint8_t opcion) {
    CBicho* b = GetBicho();
    if (!m_iniciado || !b) return 1;
    plat::Traza("PathTool: %s pide camino a (%.1f, %.1f, %.1f), tipo %d, flags 0x%X", b->GetNombre(),
                punto ? punto[0] : 0.0f, punto ? punto[1] : 0.0f, punto ? punto[2] : 0.0f, tipo, flags);
    // The caller's flags stay unchanged for the later tests, while busqueda carries what each
    // attempt searches with.
    uint32_t busqueda = flags;
    const bool soloSiNecesario = flags & FL_USA_TRANSFERS_O_AUTOTRANSFERS_SOLO_SI_NECESARIO;
    // With transfers allowed only if necessary, the first attempt must find a way without
    // transfers or auto-transfers. The second attempt reverses both bits.
    if (soloSiNecesario) busqueda = (busqueda & ~FL_USA_TRANSFERS) | FL_NO_USA_AUTOTRANSFERS;
    // Nothing has been touched up to here, so a route already being followed goes on after such a
    // refusal.
    if (!sector || !punto || !sector->ContainsPunto(punto[0], punto[1]) || !b->GetSector()) return 1;
    // Read before SacarDeObstaculo, which may put the creature into another sector.
    const bool fuera = FueraMapa(b, flags);
    const bool fueraSuelo = FueraSuelo(sector, punto, flags);
    if (LlegadaInmediata(sector, punto)) return 0;
    // The 3D bit of a diver goes into busqueda, so both attempts carry it.
    Sustituye(b, &tipo, &busqueda);
    // The order counts: the creature is moved out of an obstacle only once the goal itself is
    // known to be free.
    if (Ocupado(sector, punto) || SacarDeObstaculo(tipo) != 0) return 1;
    CRequisitosSector req;
    // The first attempt builds its requirements without the request's flags; the second passes
    // them on, so that they can change what the creature accepts.
    Requisitos(b, tipo, 0, &req);
    int32_t resultado = 1;
    if (!fueraSuelo) {
        if (IsSectorAccesible(tipo, sector, &req, false, fuera)) {
            m_opcion = opcion;
            resultado = BuscaCamino(sector, punto, velocidad, tipo, correr, busqueda, holgura, &req);
        }
        const bool alternativa = flags & FL_USA_BUSQUEDA_ALTERNATIVA_SECTORES_SOLOAGACHADOS;
        // Also reached when the first attempt never searched because the goal's sector was not
        // accessible under its requirements, as resultado is then still 1.
        if (resultado != 0 && (alternativa || soloSiNecesario)) {
            if (soloSiNecesario) busqueda = (busqueda | FL_USA_TRANSFERS) & ~FL_NO_USA_AUTOTRANSFERS;
            Requisitos(b, tipo, busqueda, &req);
            if (IsSectorAccesible(tipo, sector, &req, false, fuera)) {
                m_opcion = opcion;
                resultado = BuscaCamino(sector, punto, velocidad, tipo, correr, busqueda, holgura, &req);
            }
        }
    }
    // A goal off the floor ends here too, with resultado still 1. Unlike the early refusals, this
    // stops the follower.
    if (resultado != 0) {
        Falla();
        plat::Traza("PathTool: %s no encuentra camino", b->GetNombre());
    }
    RecalculaSiguiendo();
    return resultado;
}

// A creature standing inside an obstacle of its split sector would find no path out of it: it is put
// at once on a free point round the obstacle's polygon, keeping its heading.
int32_t CPathTool::SacarDeObstaculo(int32_t tipo) {
    CBicho* b = GetBicho();
    CSector* s = b ? b->GetSector() : nullptr;
    // Only divided sectors with an obstacle list are examined. A result of 0 means the creature
    // can go on from where it now stands, 1 that it is still stuck.
    if (!s || !s->IsDividido() || !s->obstaculos) return 0;
    const float* p = b->GetPosicion();
    CRefColisionable* obstaculo = nullptr;
    for (uint32_t i = 0; i < s->obstaculos->GetNum() && !obstaculo; ++i) {
        CRefColisionable* r = (*s->obstaculos)[i];
        CForma* f = r ? r->GetForma() : nullptr;
        // The creature's own entry is skipped, as its shape would otherwise count as the obstacle
        // it stands in.
        if (f && r->bicho != b && CForma::ContainsPunto({p[0], p[1]}, f, r->GetPosicion(), r->GetAngulo()))
            obstaculo = r;
    }
    if (!obstaculo) return 0;
    CRequisitosSector req;
    Requisitos(b, tipo, 0, &req);
    CPunto3D desvio{0, 0, 0};
    CSector* destino = nullptr;
    if (!BuscaPosicionLibre(&desvio, {p[0], p[1], p[2]}, s, 0.1f, obstaculo->GetForma(),
                            obstaculo->GetPosicion(), obstaculo->GetAngulo(), 0.1f, tipo, &req, &destino) ||
        !destino) {
        plat::Traza("PathTool: %s no sale del obstaculo en (%.1f, %.1f)", b->GetNombre(), p[0], p[1]);
        return 1;
    }
    // The search gives an offset and not a point: from (10, 20), an offset of (1.5, 0) leads to
    // (11.5, 20).
    float q[3] = {p[0] + desvio.x, p[1] + desvio.y, 0.0f};
    // The height comes from the sector that was found, which need not be the one the creature
    // stood in.
    q[2] = destino->GetAltura(q[0], q[1]);
    plat::Traza("PathTool: %s sale del obstaculo a (%.1f, %.1f)", b->GetNombre(), q[0], q[1]);
    // Teletransporta answers true on success, whereas 0 is success here.
    return b->Teletransporta(q, b->GetAngulo(), b->GetEscenario(), destino, 0) ? 0 : 1;
}

// Unlike RequestCamino, this makes a single direct search, and it stores type, flags, run setting
// and option only once the follower has been started.
int32_t CPathTool::RequestCaminoRecto(CSector* sector, const float punto[3], float velocidad, int32_t tipo,
                                      uint8_t correr, uint32_t flags, float holgura, uint8_t opcion) {
    CBicho* b = GetBicho();
    if (!m_iniciado || !b || !sector || !punto || !sector->ContainsPunto(punto[0], punto[1]) ||
        !b->GetSector())
        return 1;
    plat::Traza("PathTool: %s pide camino recto a (%.1f, %.1f)", b->GetNombre(), punto[0], punto[1]);
    const bool fueraSuelo = FueraSuelo(sector, punto, flags);
    const bool fuera = FueraMapa(b, flags);
    if (LlegadaInmediata(sector, punto)) return 0;
    // Changes the flags parameter itself, so the 3D bit added for a diver reaches the search, the
    // route and m_flags alike.
    Sustituye(b, &tipo, &flags);
    int32_t resultado = 1;
    CRequisitosSector req;
    if (!Ocupado(sector, punto) && SacarDeObstaculo(tipo) == 0) {
        Requisitos(b, tipo, 0, &req);
        if (!fueraSuelo && IsSectorAccesible(tipo, sector, &req, false, fuera)) {
            holgura += Holgura(b);
            m_caminoA->Reset();
            const int32_t antes = m_seguidor->GetEstado();
            m_seguidor->SetEstado(SEGUIDOR_FALLADO);
            if (CBuscadorCaminos::FindCaminoDirecto(b, b->GetSector(), b->GetPosicion(), sector, punto,
                                                    m_caminoA, tipo, flags, &req,
                                                    IsManejableDeJugadorRed(b)) == 0 &&
                ConstruyeRuta(b, m_ruta, m_caminoA, holgura, tipo, (flags & FL_USA_MODO_3D) != 0, flags) ==
                    0) {
                const CTipoMovimiento* t = GetTipoMovimiento(tipo);
                // Starts from zero: SEGUIDOR_OPCION_FLAG4, which BuscaCamino always gives, is left
                // out for a straight route.
                uint32_t opciones = 0;
                if (opcion) opciones |= SEGUIDOR_OPCION_FLAG2;
                if (t && (t->flags & TMOV_FLAG_ANFIBIO)) opciones |= SEGUIDOR_OPCION_ANFIBIO;
                if (flags & FL_USA_MODO_3D) opciones |= SEGUIDOR_OPCION_3D;
                if (t && (t->flags & TMOV_FLAG_OPCION_10)) opciones |= SEGUIDOR_OPCION_10;
                m_seguidor->velocidad = velocidad;
                m_seguidor->entregado = 1;
                m_seguidor->correr = correr;
                m_seguidor->SetRuta(m_ruta);
                m_seguidor->Start(opciones);
                m_tipoMovimiento = tipo;
                m_flags = flags;
                m_correr = correr;
                m_opcion = opcion;
                CopiaSeguidor();
                resultado = 0;
            } else {
                // A failed straight request leaves the tool as it was.
                m_seguidor->SetEstado(antes);
            }
        }
    }
    RecalculaSiguiendo();
    return resultado;
}

// Asks whether a direct path exists, with 0 for yes. The path goes into m_caminoB, so the route
// being followed and its follower stay untouched. It can still move the creature, through
// SacarDeObstaculo.
int32_t CPathTool::TestCaminoRecto(CSector* sector, const float punto[3], int32_t tipo, uint32_t flags) {
    CBicho* b = GetBicho();
    if (!m_iniciado || !b || !sector || !punto || !sector->ContainsPunto(punto[0], punto[1]) ||
        !b->GetSector())
        return 1;
    const bool fueraSuelo = FueraSuelo(sector, punto, flags);
    const bool fuera = FueraMapa(b, flags);
    if (MismaPosicion(b, sector, punto)) return 0;
    Sustituye(b, &tipo, &flags);
    if (Ocupado(sector, punto) || SacarDeObstaculo(tipo) != 0) return 1;
    CRequisitosSector req;
    Requisitos(b, tipo, 0, &req);
    if (fueraSuelo || !IsSectorAccesible(tipo, sector, &req, false, fuera)) return 1;
    return CBuscadorCaminos::FindCaminoDirecto(b, b->GetSector(), b->GetPosicion(), sector, punto, m_caminoB,
                                               tipo, flags, &req, IsManejableDeJugadorRed(b));
}

// The same two attempts as in RequestCamino, but the path goes into the record given, no route is
// built and the follower is not started. Callers with no cost to beat pass -1 as limite.
int32_t CPathTool::BuscaCaminoReintento(CSector* sector, const float* punto, int32_t tipo, uint32_t flags,
                                        CCamino* camino, float limite) {
    CBicho* b = GetBicho();
    if (!sector || !punto || !sector->ContainsPunto(punto[0], punto[1]) || !b->GetSector()) return 1;
    if (FueraSuelo(sector, punto, flags)) return 1;
    const bool fuera = FueraMapa(b, flags);
    const bool soloSiNecesario = flags & FL_USA_TRANSFERS_O_AUTOTRANSFERS_SOLO_SI_NECESARIO;
    uint32_t busqueda = soloSiNecesario ? (flags & ~FL_USA_TRANSFERS) | FL_NO_USA_AUTOTRANSFERS : flags;
    CRequisitosSector req;
    Requisitos(b, tipo, 0, &req);
    if (IsSectorAccesible(tipo, sector, &req, false, fuera) &&
        CBuscadorCaminos::FindCamino(b, b->GetSector(), b->GetPosicion(), sector, punto, camino, tipo,
                                     busqueda, &req, IsManejableDeJugadorRed(b), 1, limite) == 0)
        return 0;
    // Without either flag there is no second attempt.
    if (!soloSiNecesario && !(flags & FL_USA_BUSQUEDA_ALTERNATIVA_SECTORES_SOLOAGACHADOS)) return 1;
    if (soloSiNecesario) busqueda = (busqueda | FL_USA_TRANSFERS) & ~FL_NO_USA_AUTOTRANSFERS;
    Requisitos(b, tipo, busqueda, &req);
    if (!IsSectorAccesible(tipo, sector, &req, false, fuera)) return 1;
    return CBuscadorCaminos::FindCamino(b, b->GetSector(), b->GetPosicion(), sector, punto, camino, tipo,
                                        busqueda, &req, IsManejableDeJugadorRed(b), 1, limite);
}

// Chooses between two goals and reports the choice as index 0 or 1; no route is started. A
// straight path is preferred, to the nearer goal first and then to the farther one. Only when
// neither has one are searched paths compared by cost. When no goal is chosen, *indice stays
// unchanged.
int32_t CPathTool::RequestCaminoDoble(int32_t tipo, uint32_t flags, const CParDestinos* par,
                                      int32_t* indice) {
    CBicho* b = GetBicho();
    if (!m_iniciado || !b || !indice || !par || !par->sector1 || !par->sector2) return 1;
    // Squared distances are enough, since they are only compared with each other.
    auto d2 = [b](const float* p) {
        const float* q = b->GetPosicion();
        return (p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) + (p[2] - q[2]) * (p[2] - q[2]);
    };
    // Index of the goal to try first: squared distances of 9 and 4 give f = 1 and s = 0. The
    // comparison is strict, so a tie also puts the second goal first.
    const int32_t f = d2(par->punto1) < d2(par->punto2) ? 0 : 1;
    const float* puntos[2] = {par->punto1, par->punto2};
    CSector* sectores[2] = {par->sector1, par->sector2};
    const int32_t s = 1 - f;
    for (int32_t i : {f, s})
        if (TestCaminoRecto(sectores[i], puntos[i], tipo, flags) == 0) {
            *indice = i;
            return 0;
        }
    if (Ocupado(sectores[f], puntos[f]) || Ocupado(sectores[s], puntos[s]) || SacarDeObstaculo(tipo) != 0)
        return 1;
    if (BuscaCaminoReintento(sectores[f], puntos[f], tipo, flags, m_caminoB, -1.0f) == 0) {
        // The cost for f becomes the limit for s. If f costs 120, s is chosen only when its search
        // succeeds with 120 as the limit; otherwise f stands. The second search writes to
        // m_caminoC and leaves the first path intact.
        const float limite = m_caminoB->coste;
        *indice = BuscaCaminoReintento(sectores[s], puntos[s], tipo, flags, m_caminoC, limite) == 0 ? s : f;
        return 0;
    }
    // There is no path to f and so no cost to beat; s is searched without a limit.
    if (BuscaCaminoReintento(sectores[s], puntos[s], tipo, flags, m_caminoC, -1.0f) == 0) {
        *indice = s;
        return 0;
    }
    return 1;
}

// Opens a batch and fixes its start, so that the candidates are measured from the same place even
// if the creature moves between calls. Routes of an earlier batch are deleted, and pointers
// obtained from GetCandidatoMasCorto die with them.
int32_t CPathTool::BeginCandidatos(int32_t tipo, float parametro, uint8_t correr, uint32_t flags,
                                   float holgura, uint8_t opcion) {
    CBicho* b = GetBicho();
    if (!b || !b->GetSector()) return 1;
    m_loteActivo = 1;
    m_opcion = opcion;
    // Requests write to this field and to m_flags as well, so a request made in the middle of a
    // batch changes how the later candidates are searched.
    m_tipoMovimiento = tipo;
    m_parametroLote = parametro;
    m_correr = correr;
    m_flags = flags;
    m_holguraLote = holgura;
    std::memcpy(m_inicioLote, b->GetPosicion(), sizeof(m_inicioLote));
    m_sectorInicioLote = b->GetSector();
    VaciaCandidatos();
    return 0;
}

// Once past its first check, a call adds exactly one entry, null when the candidate fails, so that
// a position in the list matches the order of the calls.
int32_t CPathTool::AddCandidato(CSector* sector, const float punto[3]) {
    CBicho* b = GetBicho();
    if (!m_iniciado || !m_ligado || !m_loteActivo || !b) return 1;
    std::vector<CRuta*>& lista = m_candidatos;
    const bool fuera = FueraMapa(b, m_flags);
    if (!sector || !punto || Ocupado(sector, punto)) {
        lista.push_back(nullptr);
        return 1;
    }
    const bool fueraSuelo = FueraSuelo(sector, punto, m_flags);
    CRequisitosSector req;
    Requisitos(b, m_tipoMovimiento, 0, &req);
    auto ruta = std::make_unique<CRuta>();
    ruta->Init();
    const float holgura = m_holguraLote + Holgura(b);
    bool hecha = false;
    // The path is needed only until ConstruyeRuta has turned it into a route, so the candidates
    // can share m_caminoA. The search starts from the batch's stored point and not from where the
    // creature is now.
    if (!fueraSuelo && IsSectorAccesible(m_tipoMovimiento, sector, &req, false, fuera) &&
        CBuscadorCaminos::FindCamino(b, m_sectorInicioLote, m_inicioLote, sector, punto, m_caminoA,
                                     m_tipoMovimiento, m_flags, &req, b->GetTipoObjeto() == TPB_MANEJABLE, 1,
                                     -1.0f) == 0)
        hecha = ConstruyeRuta(b, ruta.get(), m_caminoA, holgura, m_tipoMovimiento,
                              (m_flags & FL_USA_MODO_3D) != 0, m_flags) == 0;
    // The list takes over only a finished route. A failed one is deleted by the unique_ptr, and
    // the null keeps its place.
    lista.push_back(hecha ? ruta.release() : nullptr);
    return hecha ? 0 : 1;
}

// On equal lengths the earliest candidate wins: lengths 12, failed, 8 and 8 give index 2. The tool
// keeps ownership, so the route is valid only until the batch is emptied. Without a usable route
// the result is null and *indice is not written.
CRuta* CPathTool::GetCandidatoMasCorto(int32_t* indice) {
    std::vector<CRuta*>& lista = m_candidatos;
    float mejor = 3.4e38f;
    CRuta* elegida = nullptr;
    int32_t i = 0, elegido = -1;
    for (CRuta* r : lista) {
        if (r && r->GetLongitud() < mejor) {
            mejor = r->GetLongitud();
            elegida = r;
            elegido = i;
        }
        // Failed candidates are counted too, or the index would no longer match the order of the
        // calls.
        ++i;
    }
    if (elegida && indice) *indice = elegido;
    return elegida;
}

void CPathTool::EndCandidatos() {
    m_loteActivo = 0;
    VaciaCandidatos();
    // While a route is followed this value mirrors the follower's and has to stay.
    if (!m_siguiendo) m_vigilaMotor = 0;
}

int32_t CPathTool::Update() {
    const int32_t tick = Tick();
    // The follower advances at most once per mission tick, however often the tool is updated in
    // it. A negative tick is never taken for a repeat.
    if (tick >= 0 && tick == m_tickUltimoUpdate) return m_numUpdates;
    if (m_seguidor) {
        m_seguidor->Update();
        CopiaSeguidor();
    }
    RecalculaSiguiendo();
    m_tickUltimoUpdate = tick;
    m_numUpdates = PasoSaturado(m_numUpdates);
    return m_numUpdates;
}

void CPathTool::Stop() {
    if (!m_seguidor) return;
    // The follower stops first, while the route it was given is still whole; path and route are
    // reset afterwards.
    m_seguidor->Stop();
    CopiaSeguidor();
    if (m_caminoA) m_caminoA->Reset();
    if (m_ruta) m_ruta->Reset();
    RecalculaSiguiendo();
}

// Differs from Stop only in calling Suelta on the follower. Frena relies on this after asking the
// engine for a soft stop.
void CPathTool::SoltarRuta() {
    if (!m_seguidor) return;
    m_seguidor->Suelta();
    CopiaSeguidor();
    if (m_caminoA) m_caminoA->Reset();
    if (m_ruta) m_ruta->Reset();
    RecalculaSiguiendo();
}

// A brake lets the engine slow down out of its current leg instead of stopping dead; the follower
// lets go of the route and watches the engine until it stands.
void CPathTool::Frena() {
    if (!m_seguidor || m_estado != PATHTOOL_MOVIENDO) return;
    // Only the soft stop depends on the engine; without one the route is let go all the same.
    if (CBicho* b = m_seguidor->GetBicho(); b && b->GetMotor()) b->GetMotor()->StopSuave();
    SoltarRuta();
}

bool CPathTool::IsOcupado() const {
    return m_estado == PATHTOOL_MOVIENDO && IsTramoEspecial();
}

// Places a sector relative to the current leg: 0 not on the route, 1 already passed, 2 the leg's
// origin, 4 still ahead. With the origin at point 3, a sector found at point 1 gives 1, at point 3
// gives 2 and at point 5 gives 4.
int32_t CPathTool::GetPosicionEnRuta(CSector* sector) const {
    if (!m_ruta || !m_seguidor || !m_ruta->iniciado) return 0;
    // Points run from 0 to num inclusive, so a num of 3 means four points. Point 0 is read even
    // without a segment array, the others only with one.
    for (uint32_t i = 0; i <= m_ruta->num && (i == 0 || m_ruta->segmentos); ++i) {
        const CElementoCamino& p = m_ruta->GetPunto(i);
        if (!IsElementoSector(p.tipo) || p.sector != sector) continue;
        const int32_t origen = m_seguidor->GetOrigenTramo();
        return int32_t(i) < origen ? 1 : int32_t(i) == origen ? 2 : 4;
    }
    return 0;
}

// Uses the owned records without testing them, so callers check m_iniciado first.
void CPathTool::Abandona() {
    m_seguidor->Stop();
    CopiaSeguidor();
    m_caminoA->Reset();
    m_ruta->Reset();
    // Written after the copy: m_estado keeps what Stop left until the next CopiaSeguidor, such as
    // the one in Update.
    m_seguidor->SetEstado(SEGUIDOR_ABANDONADO);
    if (CBicho* b = GetBicho()) plat::Traza("PathTool: %s abandona su ruta", b->GetNombre());
}

void CPathTool::OnSectorCambiado(CSector* sector) {
    if (!m_iniciado || m_estado != PATHTOOL_MOVIENDO) return;
    const int32_t p = GetPosicionEnRuta(sector);
    // A sector already passed or not on the route changes nothing; the one the current leg starts
    // from and those ahead do.
    if (p == 2 || p == 4) Abandona();
}

void CPathTool::OnFlagsSectorCambiados(CSector* sector, uint64_t bits) {
    if (!m_iniciado || m_estado != PATHTOOL_MOVIENDO || !(bits & FlagSector::TRANSITABLE)) return;
    // The interior door the follower is dealing with may change this bit during the crossing.
    // Becoming passable in substate 1 or impassable in substate 5 keeps the route; otherwise the
    // creature would abandon it because of its own door. Other combinations go on to the general
    // test.
    if (sector && sector == m_seguidor->GetSectorPuertaInterior()) {
        const bool transitable = sector->HasFlags(FlagSector::TRANSITABLE);
        const int32_t sub = m_seguidor->GetSubestadoPuerta();
        if ((transitable && sub == 1) || (!transitable && sub == 5)) return;
    }
    const int32_t p = GetPosicionEnRuta(sector);
    if (p == 2 || p == 4) Abandona();
}

// Route points name only the door's sector, and the door is found through the registry. Its record
// therefore has to be still registered when this runs.
void CPathTool::OnPuertaTransferEliminada(CBicho* puerta) {
    if (!m_iniciado || m_estado != PATHTOOL_MOVIENDO || !m_ruta->iniciado) return;
    for (uint32_t i = 0; i <= m_ruta->num && (i == 0 || m_ruta->segmentos); ++i) {
        const CElementoCamino& p = m_ruta->GetPunto(i);
        const CPuertaCamino* d =
            p.tipo == ELEM_PUERTA_TRANSFER ? GetPasosCamino().GetPuerta(p.sector) : nullptr;
        // A door behind the current leg no longer matters; one at the leg's origin still does.
        if (d && d->puerta == puerta && int32_t(i) >= m_seguidor->GetOrigenTramo()) {
            Abandona();
            // Abandona has reset the route this loop walks over, so the method has to leave at
            // once.
            return;
        }
    }
}

void CPathTool::OnEscalaEliminada(CBicho* escala) {
    if (!m_iniciado || m_estado != PATHTOOL_MOVIENDO || !m_ruta->iniciado) return;
    for (uint32_t i = 0; i <= m_ruta->num && (i == 0 || m_ruta->segmentos); ++i) {
        const CElementoCamino& p = m_ruta->GetPunto(i);
        // A ladder point names a border by its index in the sector, which is checked before it is
        // used on the array.
        if (p.tipo != ELEM_ESCALA || !p.sector || p.indice < 0 || p.indice >= p.sector->numBordes) continue;
        // The registry is keyed by the border's address inside its sector's array, so that address
        // is the lookup key.
        const CEscalaCamino* e = GetPasosCamino().GetEscala(&p.sector->bordes[p.indice]);
        if (e && e->escala == escala && int32_t(i) >= m_seguidor->GetOrigenTramo()) {
            Abandona();
            return;
        }
    }
}

// Reads or writes depending on bEscribe, through the same sequence of calls. That sequence is the
// save format: adding, removing or reordering a field makes existing saves unreadable. Reading
// first discards what the tool held and starts from the fresh records of Init.
int32_t CPathTool::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        Free();
        if (Init() != 0) return 1;
    }
    auto falla = [this]() {
        Free();
        return 1;
    };
    // An uninitialised tool is saved as this one byte alone and comes back freed.
    uint8_t ini = m_iniciado;
    if (SerializeU8(bEscribe, &ini, flujo) != 0) return bEscribe ? 1 : falla();
    if (!ini) {
        if (!bEscribe) Free();
        return 0;
    }
    char etiqueta[4] = {'P', 'A', 'T', 'H'};
    // Fillers that hold their place in the format: written as zero, and ignored when read.
    int32_t reservado = 0;
    float reservadoF = 0.0f;
    uint8_t reservadoB = 0;
    // The state goes through a local, so that a value read from a save reaches m_estado only after
    // the range check below.
    int32_t estado = m_estado, flags = int32_t(m_flags);
    // The chain stops at the first failure, so nothing more is read from a stream that is already
    // out of step.
    bool ok =
        SerializeDatos(flujo, bEscribe, etiqueta, 4) == 0 && SerializeI32(bEscribe, &estado, flujo) == 0 &&
        SerializeI32(bEscribe, &m_tipoMovimiento, flujo) == 0 &&
        SerializeU8(bEscribe, &m_ligado, flujo) == 0 && SerializeU8(bEscribe, &m_opcion, flujo) == 0 &&
        SerializeI32(bEscribe, &reservado, flujo) == 0 && SerializeU8(bEscribe, &m_loteActivo, flujo) == 0 &&
        SerializeU8(bEscribe, &m_correr, flujo) == 0 && SerializeU8(bEscribe, &m_vigilaMotor, flujo) == 0 &&
        SerializeI32(bEscribe, &flags, flujo) == 0 && SerializeF32(bEscribe, &m_parametroLote, flujo) == 0 &&
        SerializeF32(bEscribe, &reservadoF, flujo) == 0 &&
        SerializeF32(bEscribe, &m_holguraLote, flujo) == 0 &&
        SerializeF32s(bEscribe, m_inicioLote, 3, flujo) == 0 &&
        SerializeRefEnte(bEscribe, &m_sectorInicioLote, flujo) == 0 &&
        SerializeI32(bEscribe, &reservado, flujo) == 0 && SerializeU8(bEscribe, &m_quitado, flujo) == 0 &&
        SerializeU8(bEscribe, &m_registrado, flujo) == 0 && SerializeI32(bEscribe, &m_indice, flujo) == 0 &&
        SerializeU8(bEscribe, &m_siguiendo, flujo) == 0 && SerializeU8(bEscribe, &reservadoB, flujo) == 0 &&
        SerializeI32(bEscribe, &m_numUpdates, flujo) == 0 &&
        SerializeI32(bEscribe, &m_tickUltimoUpdate, flujo) == 0;
    if (ok && !bEscribe) {
        if (estado < PATHTOOL_PARADO || estado > PATHTOOL_RUTA_ABANDONADA || m_tipoMovimiento < 0 ||
            m_tipoMovimiento >= NUM_TIPOS_MOVIMIENTO) {
            plat::Traza("PathTool: estado %d, tipo de movimiento %d en la partida", estado, m_tipoMovimiento);
            ok = false;
        }
        m_estado = estado;
        m_flags = uint32_t(flags);
    }
    // The owned records, each behind its presence word.
    auto registro = [&](auto* objeto, auto serializa) {
        // When writing, the word tells whether the record exists; when reading, the saved word
        // replaces it. A saved 0 leaves the empty record from Init, and a saved 1 without an
        // object to read into is a failure.
        int32_t presente = objeto ? 1 : 0;
        if (!ok || SerializeI32(bEscribe, &presente, flujo) != 0) return false;
        if (!presente) return true;
        return objeto && serializa(objeto) == 0;
    };
    ok = registro(m_caminoA, [&](CCamino* c) { return c->Serialize(bEscribe, flujo); }) &&
         registro(m_ruta, [&](CRuta* r) { return r->Serialize(bEscribe, flujo); }) &&
         registro(m_seguidor, [&](CSeguidorRuta* s) { return s->Serialize(bEscribe, flujo); }) &&
         registro(m_caminoB, [&](CCamino* c) { return c->Serialize(bEscribe, flujo); }) &&
         registro(m_caminoC, [&](CCamino* c) { return c->Serialize(bEscribe, flujo); });
    std::vector<CRuta*>& lista = m_candidatos;
    int32_t cuenta = int32_t(lista.size());
    ok = ok && SerializeI32(bEscribe, &cuenta, flujo) == 0;
    // The count comes from the save, so it is bounded before it drives the loop and the
    // allocations in it.
    if (ok && !bEscribe && (cuenta < 0 || cuenta > MAX_ELEMENTOS_CAMINO)) {
        plat::Traza("PathTool: %d candidatos en la partida", cuenta);
        ok = false;
    }
    for (int32_t i = 0; ok && i < cuenta; ++i) {
        if (bEscribe) {
            // A failed candidate is written as an empty route to keep the count and the indexes.
            // On reading, a route that is not initialised turns back into null.
            CRuta vacia;
            ok = (lista[i] ? lista[i] : &vacia)->Serialize(1, flujo) == 0;
        } else {
            auto r = std::make_unique<CRuta>();
            ok = r->Serialize(0, flujo) == 0;
            if (ok) lista.push_back(r->iniciado ? r.release() : nullptr);
        }
    }
    ok = ok && SerializeDatos(flujo, bEscribe, etiqueta, 4) == 0;
    if (bEscribe) return ok ? 0 : 1;
    // The follower's current leg is checked against the route that was read before the two are
    // joined again.
    if (ok && m_seguidor && !m_seguidor->IsTramoEnRuta(m_ruta)) {
        plat::Traza("PathTool: el tramo %d del seguidor no esta en su ruta", m_seguidor->GetOrigenTramo());
        ok = false;
    }
    if (!ok) {
        // The failure path frees only the owned records, so the candidates read so far have to be
        // emptied here.
        VaciaCandidatos();
        return falla();
    }
    // Ties the follower to this tool's own route object, now that both have been read.
    m_seguidor->RestauraRuta(m_ruta);
    // The slot is taken last, so a tool that fails an earlier check never appears in the live
    // array.
    if (m_registrado && RestorePathTool(m_indice, this) != 0) {
        VaciaCandidatos();
        return falla();
    }
    return 0;
}

// --- the live array ---------------------------------------------------------------------------

int32_t InitPathTools(int32_t capacidad) {
    FreePathTools();
    if (capacidad <= 0) return 1;
    // The trailing parentheses zero the array, which matters because a null slot is what marks it
    // as free.
    g_tools.slots.reset(new (std::nothrow) CPathTool*[size_t(capacidad)]());
    if (!g_tools.slots) return 1;
    g_tools.capacidad = capacidad;
    return 0;
}

// Frees the array of pointers and not the tools. Their owners can still destroy them afterwards,
// as the search for the slot then runs over a capacity of 0.
void FreePathTools() {
    g_tools.slots.reset();
    g_tools.capacidad = g_tools.num = 0;
}

int32_t CreatePathTool(CPathTool** herramienta) {
    // The next slot may still hold a restored tool beyond the count.
    if (!herramienta || g_tools.num >= g_tools.capacidad || g_tools.slots[g_tools.num]) return 1;
    // The new tool is listed but not yet initialised: Init and SetBicho are left to the caller.
    CPathTool* t = new (std::nothrow) CPathTool;
    if (!t) return 1;
    t->m_indice = g_tools.num;
    t->m_registrado = 1;
    g_tools.slots[g_tools.num++] = t;
    *herramienta = t;
    return 0;
}

void DestroyPathTool(CPathTool** herramienta) {
    if (!herramienta || !*herramienta) return;
    CPathTool* t = *herramienta;
    // A loaded game restores its tools slot by slot in any order, so a tool may sit beyond the count
    // while the slots below it are still empty.
    for (int32_t i = 0; i < g_tools.capacidad; ++i) {
        if (g_tools.slots[i] != t) continue;
        g_tools.slots[i] = nullptr;
        // The last tool fills the gap, so the live slots stay packed: with A, B, C and D,
        // destroying B puts D into slot 1 and leaves a count of 3. D's index changes, so an index
        // must not be kept across a destruction.
        --g_tools.num;
        // Destroying the last tool moves nothing. The null test covers an array that still has
        // gaps while a game is being loaded.
        if (i < g_tools.num && g_tools.slots[g_tools.num]) {
            CPathTool* ultimo = g_tools.slots[g_tools.num];
            g_tools.slots[i] = ultimo;
            ultimo->m_indice = i;
            ultimo->m_registrado = 1;
            g_tools.slots[g_tools.num] = nullptr;
        }
        break;
    }
    // A tool read from a save that never took its slot (refused by a later check, or saved unlisted) is
    // in no slot: its owner's pointer is the only one, so it is freed all the same.
    t->m_quitado = 1;
    t->Free();
    delete t;
    *herramienta = nullptr;
}

int32_t RestorePathTool(int32_t indice, CPathTool* herramienta) {
    // A saved slot outside the array, or one already taken, is refused.
    if (!herramienta || indice < 0 || indice >= g_tools.capacidad || g_tools.slots[indice]) {
        plat::Traza("PathTool: ranura %d no valida al restaurar", indice);
        return 1;
    }
    g_tools.slots[indice] = herramienta;
    herramienta->m_indice = indice;
    herramienta->m_registrado = 1;
    // Counts tools and not the highest slot: restoring slot 2 first gives a count of 1 with slots
    // 0 and 1 empty. The notifying loops run up to the count, so they reach all tools only once
    // the gaps are filled.
    g_tools.num++;
    return 0;
}

int32_t GetNumPathTools() {
    return g_tools.num;
}

CPathTool* GetPathTool(int32_t indice) {
    // Bounded by the capacity and not by the count, so a restored tool beyond the count can be
    // found too. An empty slot gives null.
    return indice >= 0 && indice < g_tools.capacidad ? g_tools.slots[indice] : nullptr;
}

void NotifyPathTools(CSector* sector) {
    // A notified tool changes only its own state, so the slots do not move during the loop.
    for (int32_t i = 0; i < g_tools.num; ++i)
        if (g_tools.slots[i]) g_tools.slots[i]->OnSectorCambiado(sector);
}

void NotifyPathToolsFlagsSector(CSector* sector, uint64_t bits) {
    for (int32_t i = 0; i < g_tools.num; ++i)
        if (g_tools.slots[i]) g_tools.slots[i]->OnFlagsSectorCambiados(sector, bits);
}

void NotifyPathToolsPuertaTransfer(CBicho* puerta) {
    for (int32_t i = 0; i < g_tools.num; ++i)
        if (g_tools.slots[i]) g_tools.slots[i]->OnPuertaTransferEliminada(puerta);
    // The registry lets go of the door last. Done earlier, the tools would no longer find its
    // record and would keep routes that lead through it.
    GetPasosCamino().RemovePuerta(puerta);
}

void NotifyPathToolsEscala(CBicho* escala) {
    for (int32_t i = 0; i < g_tools.num; ++i)
        if (g_tools.slots[i]) g_tools.slots[i]->OnEscalaEliminada(escala);
    // Last for the same reason as with doors: OnEscalaEliminada recognises the ladder by its
    // registered record.
    GetPasosCamino().RemoveEscala(escala);
}
