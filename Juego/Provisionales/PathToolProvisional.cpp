// Stand-in path tool until the path search lands: every request is one straight leg that the
// creature's engine walks (GoToPunto with the point, the sector and the run byte); the tool reports
// what the engine reports. The live array and the saved layout are the real ones.
#include "Juego/Caminos/CPathTool.h"

#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <new>
#include <vector>

// The stand-in follower: the creature and the leg it walks.
class CSeguidorRuta {
public:
    // Null until SetBicho; Motor() then gives null and requests are refused.
    CBicho* bicho = nullptr;
    float destino[3] = {};
    CSector* sector = nullptr;
    // Straight distance measured when the leg was requested; it does not shrink as the creature
    // walks. Negative means no leg has been measured.
    float longitud = -1.0f;
    uint8_t frenando = 0;
};

namespace {
// Live tools without gaps: a tool's m_indice is its place here, which creation, destruction and
// restoring all keep true.
std::vector<CPathTool*> g_herramientas;
// Limit set by InitPathTools; while it is 0 no tool can be created or restored.
size_t g_capacidad = 0;

// Gives null when the follower, the creature or its engine is absent, so callers need a single
// check.
CMotor* Motor(const CSeguidorRuta* s) {
    return s && s->bicho ? s->bicho->GetMotor() : nullptr;
}
float Distancia(const CBicho* b, const float* p) {
    const float* q = b->GetPosicion();
    return std::sqrt((p[0] - q[0]) * (p[0] - q[0]) + (p[1] - q[1]) * (p[1] - q[1]) +
                     (p[2] - q[2]) * (p[2] - q[2]));
}
} // namespace

CPathTool::CPathTool() = default;
CPathTool::~CPathTool() {
    Free();
}

// Frees first, so a second call starts again with a new follower and no creature: SetBicho has to
// follow before any request.
int32_t CPathTool::Init() {
    Free();
    m_seguidor = new (std::nothrow) CSeguidorRuta;
    if (!m_seguidor) return 1;
    m_estado = PATHTOOL_PARADO;
    m_iniciado = 1;
    return 0;
}

int32_t CPathTool::SetBicho(CBicho* bicho) {
    if (!m_seguidor) return 1;
    m_seguidor->bicho = bicho;
    m_ligado = 1;
    return 0;
}

void CPathTool::ClearBicho() {
    m_ligado = 0;
}

// Deleting null does nothing, so this may run twice, as it does when the destructor follows an
// explicit call. Pointers obtained from GetPuntoFinal die here.
void CPathTool::Free() {
    delete m_seguidor;
    m_seguidor = nullptr;
    m_iniciado = m_ligado = 0;
}

// Stores the leg in the follower, then either reports arrival at once or starts the engine and
// leaves the rest to Update. The unnamed parameters have no effect. A request without an engine or
// a point returns 1 and leaves the previous leg untouched.
int32_t CPathTool::RequestCamino(CSector* sector, const float punto[3], float, int32_t tipoMovimiento,
                                 uint8_t correr, uint32_t flags, float, uint8_t) {
    CMotor* motor = Motor(m_seguidor);
    if (!motor || !punto) return 1;
    m_tipoMovimiento = tipoMovimiento;
    m_correr = correr;
    m_flags = flags;
    for (int i = 0; i < 3; i++)
        m_seguidor->destino[i] = punto[i];
    m_seguidor->sector = sector;
    m_seguidor->frenando = 0;
    m_seguidor->longitud = Distancia(m_seguidor->bicho, punto);
    const float* p = m_seguidor->bicho->GetPosicion();
    // An exact match of the three coordinates counts as arrived without starting the engine; any
    // difference, however small, makes a leg to walk.
    if (p[0] == punto[0] && p[1] == punto[1] && p[2] == punto[2]) {
        m_estado = PATHTOOL_LLEGADO;
        return 0;
    }
    // The engine is given the address of the follower's own copy of the point, filled above, so
    // the caller's array may go away after the call.
    motor->GoToPunto(reinterpret_cast<intptr_t>(m_seguidor->destino), reinterpret_cast<intptr_t>(sector),
                     correr);
    m_estado = PATHTOOL_MOVIENDO;
    return 0;
}

int32_t CPathTool::RequestCaminoSeguimiento(CSector* sector, const float punto[3], float velocidad,
                                            int32_t tipoMovimiento, uint8_t correr, uint32_t flags,
                                            float holgura, uint8_t opcion) {
    return RequestCamino(sector, punto, velocidad, tipoMovimiento, correr, flags, holgura, opcion);
}

int32_t CPathTool::RequestCaminoRecto(CSector* sector, const float punto[3], float velocidad,
                                      int32_t tipoMovimiento, uint8_t correr, uint32_t flags, float holgura,
                                      uint8_t opcion) {
    return RequestCamino(sector, punto, velocidad, tipoMovimiento, correr, flags, holgura, opcion);
}

// Returns 0 for possible and 1 for not; with an engine and a point a straight leg is taken as
// possible, since obstacles are not examined.
int32_t CPathTool::TestCaminoRecto(CSector*, const float punto[3], int32_t, uint32_t) {
    return Motor(m_seguidor) && punto ? 0 : 1;
}

// Only chooses between the two destinations by straight distance; no movement starts. With
// distances 5 and 3 the index is 1, and a tie gives 0.
int32_t CPathTool::RequestCaminoDoble(int32_t, uint32_t, const CParDestinos* par, int32_t* indice) {
    if (!par || !m_seguidor || !m_seguidor->bicho) return 1;
    const float d1 = Distancia(m_seguidor->bicho, par->punto1),
                d2 = Distancia(m_seguidor->bicho, par->punto2);
    if (indice) *indice = d2 < d1 ? 1 : 0;
    return 0;
}

// Opens a batch of candidate points: AddCandidato measures them one by one, GetCandidatoMasCorto
// answers, and EndCandidatos closes. The creature is checked here because AddCandidato uses it
// without checking again.
int32_t CPathTool::BeginCandidatos(int32_t tipoMovimiento, float, uint8_t, uint32_t, float, uint8_t) {
    if (!m_seguidor || !m_seguidor->bicho) return 1;
    m_tipoMovimiento = tipoMovimiento;
    m_loteActivo = 1;
    // During a batch this member holds the best distance so far, and a negative value means no
    // candidate yet.
    m_parametroLote = -1.0f;
    // Update increments before returning, so the first update after this gives 0.
    m_numUpdates = -1;
    return 0;
}

int32_t CPathTool::AddCandidato(CSector*, const float punto[3]) {
    if (!m_loteActivo || !punto) return 1;
    const float d = Distancia(m_seguidor->bicho, punto);
    // Strictly less, so the earlier of two equal candidates wins: distances 7, 4 and 4, added from
    // number 0, leave 4 as the best and 1 as the index.
    if (m_parametroLote < 0.0f || d < m_parametroLote) {
        m_parametroLote = d;
        // During a batch m_holguraLote holds the index of the best candidate and m_quitado counts
        // the candidates added.
        m_holguraLote = float(m_quitado);
    }
    m_quitado++;
    return 0;
}

// Null means no open batch or no candidate added, and the index is then left unwritten. The
// pointer may only be compared with null: it is no CRuta and must not be dereferenced or freed.
CRuta* CPathTool::GetCandidatoMasCorto(int32_t* indice) {
    if (!m_loteActivo || m_parametroLote < 0.0f) return nullptr;
    if (indice) *indice = int32_t(m_holguraLote);
    // The stand-in has no routes: the answer is the tool itself, standing for "a route exists".
    return reinterpret_cast<CRuta*>(this);
}

void CPathTool::EndCandidatos() {
    m_loteActivo = 0;
    // The count returns to zero so that the next batch numbers its candidates from 0 again.
    m_quitado = 0;
}

// Turns the engine's state into the tool's while a leg is under way: 2 becomes arrived, 3 or 0
// becomes failed, and other values leave it moving. Arrived and failed stay until another request,
// so a later change in the engine cannot alter them.
int32_t CPathTool::Update() {
    CMotor* motor = Motor(m_seguidor);
    if (m_estado == PATHTOOL_MOVIENDO && motor) {
        const int32_t e = motor->GetEstado();
        if (e == 2)
            m_estado = PATHTOOL_LLEGADO;
        else if (e == 3 || e == 0)
            m_estado = PATHTOOL_FALLADO;
    }
    return ++m_numUpdates;
}

// Only a moving tool is stopped; an arrived or failed one keeps its result for whoever has yet to
// read it.
void CPathTool::Stop() {
    if (CMotor* motor = Motor(m_seguidor); motor && m_estado == PATHTOOL_MOVIENDO) motor->Stop();
    if (m_estado == PATHTOOL_MOVIENDO) m_estado = PATHTOOL_PARADO;
}

// The tool stays in the moving state while the engine slows down, so Update still picks up how the
// leg ends.
void CPathTool::Frena() {
    if (CMotor* motor = Motor(m_seguidor); motor && m_estado == PATHTOOL_MOVIENDO) {
        m_seguidor->frenando = 1;
        motor->StopSuave();
    }
}

void CPathTool::SoltarRuta() {}

CBicho* CPathTool::GetBicho() const {
    return m_seguidor ? m_seguidor->bicho : nullptr;
}
bool CPathTool::IsTramoEspecial() const {
    return false;
}
bool CPathTool::IsOcupado() const {
    return false;
}
CSector* CPathTool::GetSectorFinal() const {
    return m_seguidor ? m_seguidor->sector : nullptr;
}
// Points into the follower, so the next request changes the values behind it.
const float* CPathTool::GetPuntoFinal() const {
    return m_seguidor ? m_seguidor->destino : nullptr;
}
// An open batch takes precedence and gives the best candidate distance so far. Outside a batch
// there is a length only while moving, and -1 otherwise.
float CPathTool::GetLongitudRuta() const {
    if (m_loteActivo) return m_parametroLote;
    return m_estado == PATHTOOL_MOVIENDO && m_seguidor ? m_seguidor->longitud : -1.0f;
}
int32_t CPathTool::GetPosicionEnRuta(CSector*) const {
    return -1;
}
void CPathTool::OnSectorCambiado(CSector*) {}
void CPathTool::OnFlagsSectorCambiados(CSector*, uint64_t) {}
void CPathTool::OnPuertaTransferEliminada(CBicho*) {}
void CPathTool::OnEscalaEliminada(CBicho*) {}

// One routine reads and writes, so both directions share a single layout; a field added or removed
// here changes the saved format. Each group after the first runs only if what came before
// succeeded.
int32_t CPathTool::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (SerializeU8(bEscribe, &m_iniciado, flujo) != 0) return 1;
    // A tool that was not started takes up this one byte and nothing more.
    if (!m_iniciado) return 0;
    // Reading fills the follower's fields directly, so one must exist before the groups below.
    if (!bEscribe && !m_seguidor && !(m_seguidor = new (std::nothrow) CSeguidorRuta)) return 1;
    // The saved index is read into a local so that it does not overwrite the tool's place in the
    // live array. The other locals hold positions in the layout for which the tool keeps no
    // member.
    int32_t palabra = 0, valor = 0, indice = m_indice;
    uint8_t byte = 0;
    CSector* sector = m_sectorInicioLote;
    int32_t r = SerializeEtiqueta4(bEscribe, "PATHTOOL", flujo) | SerializeI32(bEscribe, &m_estado, flujo) |
                SerializeI32(bEscribe, &m_tipoMovimiento, flujo) | SerializeU8(bEscribe, &m_ligado, flujo) |
                SerializeU8(bEscribe, &m_opcion, flujo) | SerializeI32(bEscribe, &palabra, flujo) |
                SerializeU8(bEscribe, &m_loteActivo, flujo) | SerializeU8(bEscribe, &m_correr, flujo) |
                SerializeU8(bEscribe, &m_vigilaMotor, flujo) | SerializeU32(bEscribe, &m_flags, flujo) |
                SerializeF32(bEscribe, &m_parametroLote, flujo) |
                SerializeF32(bEscribe, &m_holguraLote, flujo) | SerializeI32(bEscribe, &valor, flujo);
    r = r ? r : SerializeDato12(bEscribe, m_inicioLote, &sector, flujo);
    r = r ? r
          : SerializeI32(bEscribe, &palabra, flujo) | SerializeU8(bEscribe, &m_quitado, flujo) |
                SerializeU8(bEscribe, &m_registrado, flujo) | SerializeI32(bEscribe, &indice, flujo) |
                SerializeU8(bEscribe, &m_siguiendo, flujo) | SerializeU8(bEscribe, &byte, flujo) |
                SerializeI32(bEscribe, &m_numUpdates, flujo) |
                SerializeI32(bEscribe, &m_tickUltimoUpdate, flujo);
    // The route and its follower: the leg's creature, end and length.
    r = r ? r
          : SerializeRefBicho(bEscribe, &m_seguidor->bicho, flujo) |
                SerializeDato12(bEscribe, m_seguidor->destino, &m_seguidor->sector, flujo) |
                SerializeF32(bEscribe, &m_seguidor->longitud, flujo) |
                SerializeU8(bEscribe, &m_seguidor->frenando, flujo);
    r = r ? r : SerializeEtiqueta4(bEscribe, "PATHTOOL", flujo);
    if (!bEscribe && r == 0) {
        // Taken over only once the whole block has been read without error.
        m_sectorInicioLote = sector;
        // A state outside the known range makes the read fail even though the stream itself gave
        // no error.
        if (m_estado < PATHTOOL_PARADO || m_estado > PATHTOOL_RUTA_ABANDONADA) r = 1;
    }
    if (r != 0) {
        // After a failed read the members may be half filled, so the tool is marked as not
        // started.
        if (!bEscribe) m_iniciado = 0;
        return 1;
    }
    return 0;
}

// ---- The live array --------------------------------------------------------------------------------------

int32_t InitPathTools(int32_t capacidad) {
    // Runs before the capacity is checked, so a negative value returns 1 and also leaves the array
    // empty with capacity 0.
    FreePathTools();
    if (capacidad < 0) return 1;
    g_capacidad = size_t(capacidad);
    g_herramientas.reserve(g_capacidad);
    return 0;
}

void FreePathTools() {
    g_herramientas.clear();
    g_capacidad = 0;
}

int32_t CreatePathTool(CPathTool** herramienta) {
    if (!herramienta || g_herramientas.size() >= g_capacidad) return 1;
    CPathTool* h = new (std::nothrow) CPathTool;
    if (!h) return 1;
    // Taken before the push, so the size is exactly the place the tool will get.
    h->m_indice = int32_t(g_herramientas.size());
    h->m_registrado = 1;
    g_herramientas.push_back(h);
    *herramienta = h;
    return 0;
}

// Fills the gap with the last tool instead of shifting the rest, so order is not kept. Destroying
// index 0 of three moves the tool at 2 to 0 and rewrites its m_indice. A tool that is not in the
// array is neither deleted nor set to null.
void DestroyPathTool(CPathTool** herramienta) {
    if (!herramienta || !*herramienta) return;
    CPathTool* h = *herramienta;
    for (size_t i = 0; i < g_herramientas.size(); i++) {
        if (g_herramientas[i] != h) continue;
        g_herramientas[i] = g_herramientas.back();
        g_herramientas[i]->m_indice = int32_t(i);
        g_herramientas[i]->m_registrado = 1;
        g_herramientas.pop_back();
        h->m_quitado = 1;
        delete h;
        *herramienta = nullptr;
        return;
    }
}

// Tools must come back in index order, because the index has to equal the current count: with two
// live tools only index 2 is accepted.
int32_t RestorePathTool(int32_t indice, CPathTool* herramienta) {
    if (!herramienta || indice < 0 || size_t(indice) != g_herramientas.size() ||
        g_herramientas.size() >= g_capacidad)
        return 1;
    herramienta->m_indice = indice;
    herramienta->m_registrado = 1;
    g_herramientas.push_back(herramienta);
    return 0;
}

int32_t GetNumPathTools() {
    return int32_t(g_herramientas.size());
}

CPathTool* GetPathTool(int32_t indice) {
    return indice >= 0 && size_t(indice) < g_herramientas.size() ? g_herramientas[size_t(indice)] : nullptr;
}

// Walks the array directly, as the other notices do, so a handler must not create or destroy tools
// during the call.
void NotifyPathTools(CSector* sector) {
    for (CPathTool* h : g_herramientas)
        h->OnSectorCambiado(sector);
}
void NotifyPathToolsFlagsSector(CSector* sector, uint64_t bits) {
    for (CPathTool* h : g_herramientas)
        h->OnFlagsSectorCambiados(sector, bits);
}
void NotifyPathToolsPuertaTransfer(CBicho* puerta) {
    for (CPathTool* h : g_herramientas)
        h->OnPuertaTransferEliminada(puerta);
}
void NotifyPathToolsEscala(CBicho* escala) {
    for (CPathTool* h : g_herramientas)
        h->OnEscalaEliminada(escala);
}
