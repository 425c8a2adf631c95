// The network game data and the ownership rules.
#include "Red/CPropietariosRed.h"

#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr int32_t kTipoManejable = 100;
// Read as five rows of five, the table is symmetric: entries 2 and 10 are both 1. Reset copies it
// to settings 0-24, where it holds until SetBloqueMision or SetAjuste writes over it.
constexpr int32_t kRelacionDefecto[25] = {0, 3, 1, 3, 2, 3, 3, 3, 3, 3, 1, 3, 0, 3, 2, 3, 3, 3, 3, 3, 2, 3, 2, 3, 2};

// Whether a controllable unit has a network owner: what the path search and the interface ask.
bool TienePropietario(const CBicho* b) {
    // Only -1 means unowned; owner 0 counts as an owner. The function reaches the rest of the game
    // as the hook that Init installs.
    const CPropietariosRed& p = GetPropietariosRed();
    return p.IsRed() && b && p.GetPropietario(b->GetNombre()) != -1;
}

} // namespace

// The width in %2d keeps the number from swallowing the closing "13": "13MPJUG0713" gives nn = 7
// and leidos = 9, and the text from offset 9 must start with "13". %n does not count in sscanf's
// result, so success is 1, not 2. A null or shorter name gives -1.
int32_t LeeNumeroJugadorRed(const char* nombre) {
    // "13MPJUGnn13", and whatever counter follows (the crowd units' names carry one).
    int32_t nn = -1, leidos = 0;
    if (!nombre || std::sscanf(nombre, "13MPJUG%2d%n", &nn, &leidos) != 1 || std::strncmp(nombre + leidos, "13", 2) != 0)
        return -1;
    return nn;
}

CPropietariosRed& GetPropietariosRed() {
    static CPropietariosRed propietarios;
    return propietarios;
}

void CPropietariosRed::Init() {
    Reset();
    SetPropietarioRed(TienePropietario);
}

// Returns the data to its state outside a network game; the constructor runs it too. The installed
// callbacks are left in place, so they need not be set again for the next game.
void CPropietariosRed::Reset() {
    m_red = m_propiedad = m_partida = 0;
    m_bandoLocal = -1;
    m_propietarios.clear();
    m_hayPropietarios = false;
    m_visitados.clear();
    for (int32_t i = 0; i < NUM_AJUSTES; ++i)
        m_ajustes[i] = i < 25 ? kRelacionDefecto[i] : 0;
    // Must follow the loop, which has just set these three to 0; -1 marks them as not set.
    m_ajustes[AJ_LIMITE] = m_ajustes[AJ_VALOR_TIPO] = m_ajustes[AJ_BANDERAS] = -1;
    m_numEquipos = 0;
    ResetEquipos();
    for (CChusma& c : m_chusmas)
        c = {};
    m_semilla.clear();
    m_bloqueos.clear();
    for (int32_t& r : m_resumen)
        r = 0;
    for (int32_t& c : m_cuentas)
        c = 0;
    m_resumenValido = false;
    m_resultado = -1;
    std::memset(m_eliminados, 0, sizeof(m_eliminados));
}

// Beyond emptying the places, this switches off the network and ownership flags, so a caller
// setting up a game must raise them again afterwards. The owner array itself stays.
void CPropietariosRed::ResetEquipos() {
    m_red = m_propiedad = 0;
    for (CEquipo& e : m_equipos) {
        for (int32_t k = 0; k < VALORES_EQUIPO; ++k)
            e.valores[k] = k < PLAZAS_EQUIPO ? -1 : 0;
    }
}

int32_t CPropietariosRed::GetJugadorLocal() const {
    return m_red && jugadorLocal ? jugadorLocal() : 0;
}

int32_t CPropietariosRed::GetIndiceJugador(int32_t id) const {
    return m_red && indiceJugador ? indiceJugador(id) : 0;
}

// Outside a network game, or before the callback is installed, this machine counts as the server.
bool CPropietariosRed::IsServidor() const {
    return !m_red || !servidor || servidor();
}

// With ownership on, a name that is not a controllable unit's counts as mine; with it off, the
// unit must exist, be of the controllable kind and be on the local side.
bool CPropietariosRed::IsBichoMio(const char* nombre) const {
    CMundo* mundo = GetMundo();
    if (!mundo) return true;
    if (m_propiedad) {
        const int32_t i = nombre ? mundo->FindManejablePorNombre(nombre) : -1;
        return i < 0 || IsBichoMioPorIndice(i);
    }
    CBicho* b = nombre ? mundo->FindBicho(nombre) : nullptr;
    return b && b->GetTipoObjeto() == kTipoManejable && b->GetBando() == m_bandoLocal;
}

bool CPropietariosRed::IsBichoMioPorIndice(int32_t indice) const {
    if (m_propiedad) {
        if (!m_hayPropietarios || indice < 0 || size_t(indice) >= m_propietarios.size()) return false;
        // Outside a network game GetJugadorLocal gives 0, the owner AllocPropietarios fills in, so
        // every unit in the array is then the local player's.
        return m_propietarios[size_t(indice)] == GetJugadorLocal();
    }
    CMundo* mundo = GetMundo();
    return mundo && mundo->GetManejable(indice) != nullptr;
}

int32_t CPropietariosRed::GetPropietario(const char* nombre) const {
    CMundo* mundo = GetMundo();
    if (!mundo || !nombre || !m_hayPropietarios) return -1;
    return GetPropietarioPorIndice(mundo->FindManejablePorNombre(nombre));
}

int32_t CPropietariosRed::GetPropietarioPorIndice(int32_t indice) const {
    if (!m_hayPropietarios || indice < 0 || size_t(indice) >= m_propietarios.size()) return -1;
    return m_propietarios[size_t(indice)];
}

void CPropietariosRed::SetPropietario(const char* nombre, int32_t propietario) {
    CMundo* mundo = GetMundo();
    if (mundo && nombre) SetPropietarioPorIndice(mundo->FindManejablePorNombre(nombre), propietario);
}

// Every change of owner passes through here so that the side summary is rebuilt at its next
// reading. An index outside the array, such as that of a name not found, is ignored.
void CPropietariosRed::SetPropietarioPorIndice(int32_t indice, int32_t propietario) {
    if (indice < 0 || size_t(indice) >= m_propietarios.size()) return;
    m_propietarios[size_t(indice)] = propietario;
    m_resumenValido = false;
}

void CPropietariosRed::SetBloqueo(int32_t indice, bool bloqueado) {
    if (indice < 0 || indice >= MAX_PROPIETARIOS) return;
    // The list grows only as far as needed: locking unit 7 first makes eight entries, with 0-6
    // unlocked.
    if (size_t(indice) >= m_bloqueos.size()) m_bloqueos.resize(size_t(indice) + 1, 0);
    m_bloqueos[size_t(indice)] = bloqueado ? 1 : 0;
}

bool CPropietariosRed::IsBichoBloqueado(const CBicho* bicho) const {
    CMundo* mundo = GetMundo();
    // The empty-list test spares the search by name while nothing was ever locked.
    if (!bicho || m_bloqueos.empty() || !mundo) return false;
    return IsBloqueado(mundo->FindManejablePorNombre(bicho->GetNombre()));
}

// Takes 1 to 199 units; any other count leaves the earlier array and flag as they were.
void CPropietariosRed::AllocPropietarios(int32_t n) {
    if (n <= 0 || n >= MAX_PROPIETARIOS) return;
    m_propietarios.assign(size_t(n), 0);
    m_hayPropietarios = true;
    m_resumenValido = false;
}

// The teams, game type and option 39 must be set before this runs, since both the owners and the
// flag count are worked out from them.
void CPropietariosRed::AsignaPropietarios() {
    CMundo* mundo = GetMundo();
    if (!mundo) return;
    AllocPropietarios(mundo->GetNumManejables());
    if (!m_red) return;
    for (int32_t i = 0; i < int32_t(m_propietarios.size()); ++i) {
        const CBicho* b = mundo->GetManejable(i);
        if (!b) continue;
        const int32_t ranura = ranuraRed ? ranuraRed(b) : -1;
        int32_t propietario = 0;
        if (ranura >= 0 && ranura < PLAZAS_EQUIPO) {
            const int32_t bando = b->GetBando();
            // A free place holds -1, so its unit ends up with no owner, while a side outside 0-3
            // gives owner 0.
            propietario = bando >= 0 && bando < NUM_EQUIPOS ? m_equipos[bando].valores[ranura] : 0;
        } else if (ranura == PLAZAS_EQUIPO) {
            const int32_t nn = LeeNumeroJugadorRed(b->GetNombre());
            const int32_t id = nn >= 0 && idPorNumero ? idPorNumero(nn) : -1;
            propietario = id != -1 ? id : 0;
        }
        SetPropietarioPorIndice(i, propietario);
    }
    // The flags in play: by teams still in, or two with option 39.
    const int32_t a = GetEquiposEnJuego();
    const int32_t tipo = m_ajustes[AJ_TIPO];
    const int32_t porEquipo = banderasPorEquipo ? banderasPorEquipo() : -1;
    // With 3 flags per team and 2 teams, type 1 gives 3 * 2 / 2 + 1 = 4 and the other types 3 * 2
    // + 2 = 8. The product is taken before the halving, so 3 teams in type 1 give 9 / 2 + 1 = 5. A
    // negative catalogue value leaves the setting alone.
    if (porEquipo >= 0 && tipo >= 0 && tipo <= 6) m_ajustes[AJ_BANDERAS] = tipo == 1 ? porEquipo * a / 2 + 1 : porEquipo * a + 2;
}

int32_t CPropietariosRed::GetEquiposEnJuego() const {
    return m_ajustes[AJ_OPCION39] == 1 ? 2 : m_ajustes[AJ_EQUIPOS] - (numFuera ? numFuera() : 0);
}

// Built on the first call after an owner changes, then answered from the cache. A slot without
// units, or outside 0-11, gives -1.
int32_t CPropietariosRed::GetResumenJugador(int32_t slot) {
    if (!m_resumenValido) {
        for (int32_t& c : m_cuentas)
            c = 0;
        for (int32_t& r : m_resumen)
            r = -1;
        CMundo* mundo = GetMundo();
        for (size_t i = 0; mundo && i < m_propietarios.size(); ++i) {
            const CBicho* b = mundo->GetManejable(int32_t(i));
            if (!b) continue;
            const int32_t s = m_red ? GetIndiceJugador(m_propietarios[i]) : 0;
            // Later units overwrite earlier ones, so a player's side is that of the last unit he
            // owns in index order.
            if (s >= 0 && s < MAX_JUGADORES) m_resumen[s] = b->GetBando();
        }
        for (int32_t r : m_resumen)
            if (r >= 0 && r < 5) ++m_cuentas[r];
        m_resumenValido = true;
    }
    return slot >= 0 && slot < MAX_JUGADORES ? m_resumen[slot] : -1;
}

void CPropietariosRed::SetEquipos(const CEquipo equipos[NUM_EQUIPOS]) {
    m_numEquipos = 0;
    for (int32_t e = 0; e < NUM_EQUIPOS; ++e) {
        m_equipos[e] = equipos[e];
        bool alguno = false;
        for (int32_t k = 0; k < PLAZAS_EQUIPO; ++k)
            alguno |= equipos[e].valores[k] != -1;
        // Adds 1 for a team with at least one place taken, however many players it has.
        m_numEquipos += alguno;
    }
    m_ajustes[AJ_EQUIPOS] = m_numEquipos;
}

void CPropietariosRed::SetBloqueMision(const int32_t relacion[25]) {
    // Copies just the relation table; the settings from 25 on keep their values. The caller must
    // supply 25 numbers, as the array parameter is only a pointer.
    std::memcpy(m_ajustes, relacion, 25 * sizeof(int32_t));
}

void CPropietariosRed::SetTipoPartida(int32_t tipo) {
    static constexpr int32_t kLimites[7] = {-1, -1, -1, 7500, 15000, 22500, 45000};
    m_ajustes[AJ_TIPO] = tipo;
    // Types 0-2 clear the limit to -1, and an unknown type keeps the previous one. A limit set by
    // hand must therefore come after the type.
    if (tipo >= 0 && tipo < 7) m_ajustes[AJ_LIMITE] = kLimites[tipo];
}

// Packs the type and three options as one bit each, for SetOpciones to unpack. Type 3 with options
// 1, 0 and 1 gives 0x0200 + 0x0002 + 0x0008 + 0x0040 = 0x024A. A value out of range sets no bit.
uint16_t CPropietariosRed::GetOpciones() const {
    static constexpr uint16_t kTipos[7] = {0x0080, 0x0100, 0x4000, 0x0200, 0x0400, 0x0800, 0x1000};
    uint16_t o = 0;
    const int32_t t = m_ajustes[AJ_TIPO], a = m_ajustes[AJ_OPCION37], b = m_ajustes[AJ_OPCION38],
                  c = m_ajustes[AJ_OPCION39];
    if (t >= 0 && t < 7) o |= kTipos[t];
    if (a >= 0 && a <= 2) o |= uint16_t(1u << a);
    if (b == 0 || b == 1) o |= uint16_t(0x0008u << b);
    if (c == 0 || c == 1) o |= uint16_t(0x0020u << c);
    return o;
}

// A group with no bit set keeps its current setting; with several set, the first one tested wins.
void CPropietariosRed::SetOpciones(uint16_t o) {
    if (o & 0x0001)
        m_ajustes[AJ_OPCION37] = 0;
    else if (o & 0x0002)
        m_ajustes[AJ_OPCION37] = 1;
    else if (o & 0x0004)
        m_ajustes[AJ_OPCION37] = 2;
    if (o & 0x0008)
        m_ajustes[AJ_OPCION38] = 0;
    else if (o & 0x0010)
        m_ajustes[AJ_OPCION38] = 1;
    if (o & 0x0020)
        m_ajustes[AJ_OPCION39] = 0;
    else if (o & 0x0040)
        m_ajustes[AJ_OPCION39] = 1;
    static constexpr struct {
        uint16_t bit;
        int32_t tipo;
    } kOrden[7] = {{0x0200, 3}, {0x0400, 4}, {0x0800, 5}, {0x1000, 6}, {0x0080, 0}, {0x0100, 1}, {0x4000, 2}};
    // The table's order decides between several type bits: 0x0200 and 0x0080 together give type 3,
    // not 0.
    for (const auto& k : kOrden)
        if (o & k.bit) {
            SetTipoPartida(k.tipo);
            break;
        }
}

// Depends on the type already set: n = 10 gives 10 / 4 + 1 = 3 in type 0 and 30 in types 1-6. A
// later change of type does not recompute it.
void CPropietariosRed::SetValorTipo(int32_t n) {
    const int32_t t = m_ajustes[AJ_TIPO];
    if (t == 0)
        m_ajustes[AJ_VALOR_TIPO] = n / 4 + 1;
    else if (t >= 1 && t <= 6)
        m_ajustes[AJ_VALOR_TIPO] = n + 20;
}

// Starts every scenario as 'N', forgetting earlier visits. Until it runs with a world present,
// SetVisitado has no effect and IsVisitado gives false.
int32_t CPropietariosRed::AllocVisitados() {
    CMundo* mundo = GetMundo();
    const int32_t n = mundo ? mundo->GetNumEscenarios() : 0;
    m_visitados.assign(size_t(n > 0 ? n : 0), 'N');
    return 0;
}

void CPropietariosRed::SetVisitado(int32_t e) {
    if (e >= 0 && size_t(e) < m_visitados.size()) m_visitados[size_t(e)] = 'S';
}

bool CPropietariosRed::IsVisitado(int32_t e) const {
    return e >= 0 && size_t(e) < m_visitados.size() && m_visitados[size_t(e)] == 'S';
}

void CPropietariosRed::ReiniciaEliminados() {
    m_resultado = -1;
    std::memset(m_eliminados, 0, 4);
}

void CPropietariosRed::SetEliminado(int32_t slot) {
    if (slot >= 0 && slot < MAX_JUGADORES) m_eliminados[slot] = 1;
}

// A slot outside the table counts as still in, so a player without a valid slot is never taken for
// eliminated.
bool CPropietariosRed::IsNoEliminado(int32_t slot) const {
    return slot < 0 || slot >= MAX_JUGADORES || !m_eliminados[slot];
}

bool CPropietariosRed::IsJugadorLocalActivo() const {
    return IsNoEliminado(m_red ? GetIndiceJugador(GetJugadorLocal()) : 0);
}
