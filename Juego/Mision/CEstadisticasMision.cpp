// The mission statistics: counting, saturation, the saved form and its checks.
#include "Juego/Mision/CEstadisticasMision.h"

#include "Juego/Mision/EstadisticasRedInterna.h"
#include "Juego/Objetos/CBicho.h"
#include "Red/CPropietariosRed.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <limits>

// Gathers a mission's counters from the game's events, answers queries on them, and turns them
// into a fixed byte layout and back. The event handlers filter by unit kind, owner and side, then
// pass slots to the Add methods, which check them and count through Suma. Write and Read walk the
// same fields in the same order; Serialize carries that block through a saved game's stream, and
// equality is judged on it too. Load or CreaVisitas has to size the visit list before a visit can
// be recorded.
CEstadisticasMision* g_pEstadisticasMision = nullptr;

namespace {
constexpr int32_t kTipoManejable = 100;
constexpr int32_t kCausaCuchillo = 2, kCausaCuchilloCuello = 3;


bool IsManejable(const CBicho* b) {
    return b && b->GetTipoObjeto() == kTipoManejable;
}

// Stored as little-endian bytes, so the saved form does not depend on the machine's byte order; -1
// becomes four 0xFF bytes.
void Pon32(std::vector<uint8_t>& s, int32_t v) {
    uint8_t b[4];
    le::Store32(b, uint32_t(v));
    s.insert(s.end(), b, b + 4);
}

template <size_t N> void PonLista(std::vector<uint8_t>& s, const int32_t (&v)[N]) {
    for (int32_t x : v)
        Pon32(s, x);
}
// Goes row by row, so one player's five sides lie together: m_bajas takes 12 x 5 x 4 = 240 bytes.
template <size_t N, size_t M> void PonTabla(std::vector<uint8_t>& s, const int32_t (&v)[N][M]) {
    for (const auto& fila : v)
        PonLista(s, fila);
}

// Reading into a scratch object: the counters are never negative, except the two that mean "none".
struct Lectura {
    le::Lector l;
    bool ok = true;
    // A failure sticks: after the first bad field, later reads do nothing, so Read can list its
    // fields and test ok at the end. The least value accepted is 0, or -1 where admiteMenosUno is
    // set.
    bool Int(int32_t& v, bool admiteMenosUno = false) {
        if (!ok || !l.I32(v) || v < (admiteMenosUno ? -1 : 0)) ok = false;
        return ok;
    }
    template <size_t N> void Lista(int32_t (&v)[N], bool admiteMenosUno = false) {
        for (int32_t& x : v)
            Int(x, admiteMenosUno);
    }
    template <size_t N, size_t M> void Tabla(int32_t (&v)[N][M]) {
        for (auto& fila : v)
            Lista(fila);
    }
    bool Byte(uint8_t& v) {
        if (!ok || !l.U8(v)) ok = false;
        return ok;
    }
    // Takes only 0 and 1; a byte of 2 fails the whole block instead of passing for true.
    bool Flag(bool& v) {
        uint8_t b = 0;
        if (Byte(b) && b > 1) ok = false;
        v = b != 0;
        return ok;
    }
};
} // namespace

int32_t CEstadisticasMision::Load(int32_t numEscenarios) {
    Reset();
    // A count of -3 gives an empty list and 5000 gives 1024, the most that Read accepts back.
    m_visitas.assign(size_t(std::clamp(numEscenarios, 0, kMaxEscenarios)), uint8_t('N'));
    m_cargada = true;
    return 0;
}

// Assigning a fresh object also clears the visits, the session's load count and the timer link.
// The two lists filled with -1 afterwards are the ones for which Read admits that value.
void CEstadisticasMision::Reset() {
    *this = CEstadisticasMision();
    for (int32_t& a : m_amordazados)
        a = -1;
    for (int32_t& t : m_ticksFueraBando)
        t = -1;
    m_contando = true;
}

// Drops only the visits and the loaded mark; the counters keep their values until Reset.
void CEstadisticasMision::Free() {
    m_visitas.clear();
    m_cargada = false;
}

void CEstadisticasMision::AddVisto() {
    Suma(m_visto, 1);
}

void CEstadisticasMision::AddCargaPartida() {
    Suma(m_cargasSesion, 1);
}

// Adds on a copy, so that asking does not move the session's loads into the saved count.
int32_t CEstadisticasMision::GetCargasPartida() const {
    int32_t n = m_cargas;
    Suma(n, m_cargasSesion);
    return n;
}

// A list that already has entries is left alone, so visits brought in by Read survive the
// mission's set-up.
void CEstadisticasMision::CreaVisitas(int32_t numEscenarios) {
    if (m_visitas.empty())
        m_visitas.assign(size_t(std::clamp(numEscenarios, 0, kMaxEscenarios)), uint8_t('N'));
}

// An index outside the list is ignored, so nothing is recorded while the list is empty.
void CEstadisticasMision::SetEscenarioVisitado(int32_t escenario) {
    if (escenario >= 0 && escenario < GetNumEscenarios()) m_visitas[size_t(escenario)] = 'S';
}

void CEstadisticasMision::OnCambioEscenario(CBicho* bicho, int32_t escenario) {
    if (IsManejable(bicho) && JugadorPropietario(bicho) >= 0) SetEscenarioVisitado(escenario);
}

void CEstadisticasMision::AddDano(int32_t jugador, int32_t bandoAutor, int32_t bandoHerido,
                                  int32_t codigoCausa, int32_t valor) {
    // The slot and both sides index the tables directly, so they are checked first. Damage within
    // one side is not counted.
    if (!Valido(jugador) || !ValidoBando(bandoAutor) || !ValidoBando(bandoHerido) ||
        bandoAutor == bandoHerido)
        return;
    // A hit counts even when it does no damage: a value of -5 adds 1 to the hits and 0 to the
    // damage.
    Suma(m_impactosPorAutor[jugador][bandoAutor], 1);
    Suma(m_danoPorAutor[jugador][bandoAutor], std::max(valor, 0));
    Suma(m_impactosPorHerido[jugador][bandoHerido], 1);
    Suma(m_danoPorHerido[jugador][bandoHerido], std::max(valor, 0));
    // m_contando holds back the knife blows alone; the hits and damage above are counted either
    // way.
    if ((codigoCausa == kCausaCuchillo || codigoCausa == kCausaCuchilloCuello) && m_contando)
        Suma(m_cuchilladas[jugador], 1);
}

void CEstadisticasMision::CuentaBaja(int32_t jugador, int32_t bandoMuerto, bool enemigo, int32_t puntos) {
    if (!Valido(jugador) || !ValidoBando(bandoMuerto) || !enemigo) return;
    Suma(m_bajas[jugador][bandoMuerto], 1);
    Suma(m_puntos[jugador], std::max(puntos, 0));
}

void CEstadisticasMision::AddAlarma() {
    Suma(m_alarmas, 1);
}

void CEstadisticasMision::AddDisparo(int32_t jugador) {
    if (Valido(jugador)) Suma(m_disparos[jugador], 1);
}

void CEstadisticasMision::OnImpacto(CBicho* herido, CBicho* autor, int32_t codigoCausa, int32_t valor) {
    if (!herido || !autor || autor->GetBando() == herido->GetBando()) return;
    // The player who owns the author: there is none outside a network game.
    const int32_t jugador = JugadorPropietario(autor);
    if (jugador >= 0) AddDano(jugador, autor->GetBando(), herido->GetBando(), codigoCausa, valor);
}

void CEstadisticasMision::OnDisparo(CBicho* tirador) {
    // The shot goes to slot 0 whichever player owns the unit.
    if (IsManejable(tirador)) AddDisparo(kJugadorLocal);
}

void CEstadisticasMision::GetTiempo(uint32_t ticks, int32_t* horas, int32_t* minutos, int32_t* segundos) {
    // Part seconds are dropped: 93775 ticks are 3751 s, which gives 1 h, 2 min and 31 s. A null
    // output is skipped.
    const uint32_t s = ticks / 25;
    if (horas) *horas = int32_t(s / 3600);
    if (minutos) *minutos = int32_t((s % 3600) / 60);
    if (segundos) *segundos = int32_t(s % 60);
}

int32_t CEstadisticasMision::GetBajas(int32_t jugador, int32_t bando) const {
    return Valido(jugador) && ValidoBando(bando) ? m_bajas[jugador][bando] : 0;
}

int32_t CEstadisticasMision::GetBajasTotales(int32_t jugador) const {
    int32_t n = 0;
    // The slot test sits in the loop condition, so a bad slot never reaches the table and the
    // total stays 0.
    for (int32_t b = 0; Valido(jugador) && b < kBandos; ++b)
        Suma(n, m_bajas[jugador][b]);
    return n;
}

int32_t CEstadisticasMision::GetEscenariosVisitados() const {
    return int32_t(std::count(m_visitas.begin(), m_visitas.end(), uint8_t('S')));
}

uint8_t CEstadisticasMision::GetNota(int32_t, int32_t) const {
    // Every criterion's switch is off in this game.
    return 0;
}

uint8_t CEstadisticasMision::GetPuntuacion(int32_t jugador) const {
    // Tested before the network case, so a bad slot gives 0 even where a good one would give 255.
    if (!Valido(jugador)) return 0;
    if (GetPropietariosRed().IsRed() || m_criteriosIncompletos) return 255;
    // The weighted sum of the switched-on grades: none is on.
    int32_t suma = 0;
    for (int32_t c = 1; c <= kCriterios; ++c)
        suma += GetNota(c, jugador);
    return uint8_t(suma);
}

// Appends to s without clearing it. A change of field, size or order here needs the same change in
// Read, in kTamFijo and in the count's offset in Serialize.
void CEstadisticasMision::Write(std::vector<uint8_t>& s) const {
    const size_t inicio = s.size();
    s.push_back(m_cargada ? 1 : 0);
    s.push_back(m_contando ? 1 : 0);
    s.push_back(0);
    s.push_back(0);
    Pon32(s, m_visto);
    Pon32(s, 0); // the timer link: a run-time reference, linked anew after reading
    Pon32(s, m_cargas);
    PonLista(s, m_cuchilladas);
    PonLista(s, m_amordazados);
    PonLista(s, m_banderas);
    PonLista(s, m_puntos);
    PonLista(s, m_ticksFueraBando);
    PonLista(s, m_sumasBando);
    s.push_back(0);
    s.push_back(m_avisoFueraMostrado ? 1 : 0);
    s.push_back(0);
    s.push_back(0);
    PonTabla(s, m_bajas);
    PonTabla(s, m_impactosPorHerido);
    PonTabla(s, m_impactosPorAutor);
    PonTabla(s, m_danoPorHerido);
    PonTabla(s, m_danoPorAutor);
    PonTabla(s, m_limites);
    // This count starts at byte 1500: 16 bytes of flags and single numbers, 192 for four player
    // lists, 40 for two side lists, 4 of flags and filler, 1200 for five tables and 48 for the
    // limits. With its own 4 bytes and the 2 that follow, the fixed part comes to 1506.
    Pon32(s, int32_t(m_visitas.size()));
    s.push_back(1);
    s.push_back(m_criteriosIncompletos ? 1 : 0);
    (void)inicio;
    s.insert(s.end(), m_visitas.begin(), m_visitas.end());
    Pon32(s, m_alarmas);
    PonLista(s, m_disparos);
    Pon32(s, m_bajasSolo);
}

int32_t CEstadisticasMision::Read(const uint8_t* datos, size_t tam, size_t* leidos) {
    if (!datos) return 1;
    // Everything is read into this scratch object, so a refused block leaves the current
    // statistics untouched.
    CEstadisticasMision e;
    Lectura r{le::Lector(datos, tam)};
    uint8_t relleno = 0;
    int32_t enlace = 0, numVisitas = 0;
    r.Flag(e.m_cargada);
    r.Flag(e.m_contando);
    r.Byte(relleno);
    r.Byte(relleno);
    r.Int(e.m_visto);
    // Read directly and not through Int, because the link may hold any value, negative ones
    // included; it is then discarded.
    if (r.ok && !r.l.I32(enlace)) r.ok = false;
    r.Int(e.m_cargas);
    r.Lista(e.m_cuchilladas);
    r.Lista(e.m_amordazados, true);
    r.Lista(e.m_banderas);
    r.Lista(e.m_puntos);
    r.Lista(e.m_ticksFueraBando, true);
    if (r.ok && !r.l.Saltar(sizeof(e.m_sumasBando))) r.ok = false; // scratch sums
    r.Byte(relleno);
    r.Flag(e.m_avisoFueraMostrado);
    r.Byte(relleno);
    r.Byte(relleno);
    r.Tabla(e.m_bajas);
    r.Tabla(e.m_impactosPorHerido);
    r.Tabla(e.m_impactosPorAutor);
    r.Tabla(e.m_danoPorHerido);
    r.Tabla(e.m_danoPorAutor);
    r.Tabla(e.m_limites);
    r.Int(numVisitas);
    r.Byte(relleno);
    r.Flag(e.m_criteriosIncompletos);
    // Ties the field list above to kTamFijo: a field added or dropped on one side only is caught
    // here.
    if (r.ok && r.l.Posicion() != kTamFijo) r.ok = false;
    // The count is compared with the bytes left before the list is sized by it. Int has already
    // refused a negative one, so the conversion to size_t cannot wrap.
    if (r.ok && (numVisitas > kMaxEscenarios || size_t(numVisitas) > r.l.Quedan())) r.ok = false;
    if (r.ok) {
        e.m_visitas.resize(size_t(numVisitas));
        r.l.Leer(e.m_visitas.data(), e.m_visitas.size());
        for (uint8_t v : e.m_visitas)
            if (v != 'N' && v != 'S') r.ok = false;
    }
    r.Int(e.m_alarmas);
    r.Lista(e.m_disparos);
    r.Int(e.m_bajasSolo);
    if (!r.ok) return 1;
    // Set on success only. Bytes after the block are not an error here; the caller can notice them
    // through this length.
    if (leidos) *leidos = r.l.Posicion();
    // The loads of this run are not the saved game's: they stay.
    e.m_cargasSesion = m_cargasSesion;
    *this = std::move(e);
    return 0;
}

int32_t CEstadisticasMision::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!flujo) return 1;
    std::vector<uint8_t> b;
    if (bEscribe) {
        Write(b);
        return SerializeDatos(flujo, 1, b.data(), int32_t(b.size())) != 0 ? 1 : 0;
    }
    // The stream is read in two pieces because the length of the second depends on the scenario
    // count held in the first.
    b.resize(kTamFijo);
    if (SerializeDatos(flujo, 0, b.data(), int32_t(kTamFijo)) != 0) return 1;
    const int32_t numVisitas = le::LoadI32(b.data() + 1500);
    if (numVisitas < 0 || numVisitas > kMaxEscenarios) return 1;
    // The visits, the alarms, twelve shot counters and the single-player kills: 10 scenarios leave
    // 10 + 4 + 48 + 4 = 66 bytes.
    const size_t resto = size_t(numVisitas) + 4 + 4 * kJugadores + 4;
    b.resize(kTamFijo + resto);
    if (SerializeDatos(flujo, 0, b.data() + kTamFijo, int32_t(resto)) != 0) return 1;
    size_t leidos = 0;
    return Read(b.data(), b.size(), &leidos) != 0 || leidos != b.size() ? 1 : 0;
}

// Compares the saved forms, so whatever Write leaves out, such as the session's loads, the timer
// link and the network result, does not make two objects differ.
bool CEstadisticasMision::operator==(const CEstadisticasMision& o) const {
    std::vector<uint8_t> a, b;
    Write(a);
    o.Write(b);
    return a == b;
}
