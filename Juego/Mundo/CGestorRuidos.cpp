// The noise kinds, the three lists of noises and their ageing and save.
#include "Juego/Mundo/CGestorRuidos.h"

#include "Juego/Contratos/GuionMision.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Plataforma/Traza.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Contadores.h"
#include "utils/Grabacion/Serializacion.h"

#include <algorithm>
#include <new>

namespace {

// Raises noises, ages them once per Update and saves them. A noise is created in the new list,
// moves to the live list at the next Update, and passes through the ended list before it is
// deleted, so pointers to it stay valid for one step after it ends. The AddRuido pair also
// announces the noise and lets it echo, while the CreateRuido pair returns a silent, endless one
// that the caller stops with EndRuido. The lists own their noises.
constexpr uint32_t C(const char (&s)[5]) {
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
           uint32_t(uint8_t(s[3]));
}

// The radius column is writable (INFO_RADIO), so the table lives in writable storage.
CTipoRuido g_tipos[CGestorRuidos::NUM_TIPOS] = {
    {C("REAC"), 0, 1e8f, -1}, {C("DECO"), 6, 250, -1},  {C("VMUE"), 7, 250, 1},   {C("VVEH"), 0, 600, -1},
    {C("PIN1"), 9, 80, 1},    {C("MATA"), 0, 80, 1},    {C("ALTO"), 11, 80, 1},   {C("ALAR"), 5, 800, 1},
    {C("DISP"), 1, 600, 1},   {C("PIST"), 1, 600, 1},   {C("TANK"), 2, 1600, 1},  {C("CANI"), 2, 800, 1},
    {C("METE"), 2, 800, 1},   {C("METP"), 2, 800, 1},   {C("FOGU"), 3, 600, 1},   {C("CACU"), 12, 100, 1},
    {C("EXPL"), 8, 600, 1},   {C("SAHI"), 4, 150, 1},   {C("AN10"), 4, 100, -1},  {C("AN20"), 4, 125, -1},
    {C("AN30"), 4, 150, -1},  {C("NA10"), 4, 100, -1},  {C("NA20"), 4, 125, -1},  {C("NA30"), 4, 150, -1},
    {C("AR10"), 4, 75, -1},   {C("CHP1"), 4, 180, 1},   {C("CHP2"), 4, 270, 1},   {C("PUNE"), 14, 100, 1},
    {C("PER2"), 13, 800, 1},  {C("ARPN"), 1, 100, 1},   {C("CAAL"), 4, 100, 1},   {C("CAAG"), 4, 100, 1},
    {C("ATNT"), 4, 60, 1},    {C("PNGN"), 4, 250, 1},   {C("PCHU"), 15, 600, -1}, {C("RATA"), 4, 250, -1},
    {C("PUFU"), 14, 200, 1},  {C("SQPL"), 4, 150, -1},  {C("DPIN"), 4, 150, 1},   {C("DPDE"), 4, 200, 1},
    {C("PUAL"), 5, 800, -1},  {C("PAPE"), 16, 125, -1},
};

// Without a sector the scenario is -1.
int32_t EscenarioDe(CSector* sector) {
    return sector ? GetServiciosMundo()->GetEscenarioSector(sector) : -1;
}

} // namespace

// The pointer leads into the table shared by the whole process, so a change made through it is
// seen by every manager.
CTipoRuido* CGestorRuidos::FindTipo(uint32_t codigo) {
    for (CTipoRuido& t : g_tipos)
        if (t.codigo == codigo) return &t;
    return nullptr;
}

// Restarts the ids but leaves the lists alone; Clear or Free empties them.
int32_t CGestorRuidos::Init() {
    m_inicializado = 1;
    m_siguienteId = 0;
    return 0;
}

void CGestorRuidos::Libera(std::vector<CRuido*>& lista) {
    for (CRuido* r : lista)
        delete r;
    lista.clear();
}

void CGestorRuidos::Clear() {
    Libera(m_vivos);
    Libera(m_nuevos);
    Libera(m_terminados);
}

void CGestorRuidos::Free() {
    Clear();
    m_inicializado = 0;
}

// Builds the noise and queues it as new, so GetRuido and GetNumRuidos do not show it until the
// next Update. The radius is stored squared: 80 becomes 6400. A null position gives the origin.
CRuido* CGestorRuidos::Nuevo(uint32_t codigo, int32_t tipo, float radio, const float* pos, CSector* sector,
                             CBicho* fuente, int32_t vida) {
    auto* r = new (std::nothrow) CRuido;
    if (!r) return nullptr;
    r->id = m_siguienteId;
    m_siguienteId = PasoId(m_siguienteId);
    r->codigo = codigo;
    r->tipo = tipo;
    r->radio2 = radio * radio;
    for (int i = 0; i < 3; ++i)
        r->pos[i] = pos ? pos[i] : 0.0f;
    r->vida = vida;
    r->sector = sector;
    r->escenario = EscenarioDe(sector);
    r->fuente = fuente;
    m_nuevos.push_back(r);
    return r;
}

// Runs inside the call that raised the noise, the registered function first and the mission script
// second, while the noise is still in the new list.
void CGestorRuidos::Avisa(const CRuido& ruido) {
    if (m_aviso) m_aviso(ruido, m_usuarioAviso);
    CMundo* mundo = GetMundo();
    if (ISeccionesScript* guion = mundo ? mundo->GetScript() : nullptr) guion->OnRuido(ruido);
}

// Shots and alarms echo into the scenarios their scenario names as resonant; an echo does not echo.
void CGestorRuidos::Resuena(const CRuido& ruido) {
    // Kinds 1, 2, 3 and 5 pass. DISP (1) and ALAR (5) can echo, whereas SAHI (4) and EXPL (8) stop
    // here.
    if (ruido.tipo < 1 || ruido.tipo > 5 || ruido.tipo == 4) return;
    CMundo* mundo = GetMundo();
    CGestorDescEscenarios* d = mundo ? mundo->GetDescEscenarios() : nullptr;
    const CDescripcionEscenario* desc = d ? d->GetDescripcion(ruido.escenario) : nullptr;
    if (!desc || desc->GetResonantes().empty()) return;
    const size_t antes = m_nuevos.size();
    // The new list may grow during this call. The reference to the noise survives, because the
    // vector holds pointers and only those are moved.
    desc->ResuenaRuido(ruido, *this);
    if (m_nuevos.size() > antes)
        plat::Traza("Ruido %c%c%c%c: resuena en %d escenario(s)", char(ruido.codigo >> 24), char(ruido.codigo >> 16),
                    char(ruido.codigo >> 8), char(ruido.codigo), int(m_nuevos.size() - antes));
}

bool CGestorRuidos::AddRuido(uint32_t codigo, const float* pos, CSector* sector, CBicho* fuente) {
    if (!sector) return false;
    const CTipoRuido* t = FindTipo(codigo);
    if (!t) return false;
    CRuido* r = Nuevo(codigo, t->tipo, t->radio, pos, sector, fuente, t->vida);
    if (!r) return false;
    Avisa(*r);
    Resuena(*r);
    return true;
}

// Takes the kind, radius and lifetime from the caller instead of the table; the code is stored as
// 0, so the noise cannot be traced back to a table row.
bool CGestorRuidos::AddRuidoTipo(int32_t tipo, float radio, const float* pos, CSector* sector, CBicho* fuente,
                                 int32_t vida) {
    if (!sector) return false;
    CRuido* r = Nuevo(0, tipo, radio, pos, sector, fuente, vida);
    if (!r) return false;
    Avisa(*r);
    Resuena(*r);
    return true;
}

CRuido* CGestorRuidos::CreateRuido(uint32_t codigo, const float* pos, CSector* sector, CBicho* fuente) {
    const CTipoRuido* t = FindTipo(codigo);
    // Only kinds that last until ended can be created this way: DECO (-1) gives a noise, DISP (1)
    // gives null.
    if (!t || t->vida != -1) return nullptr;
    return Nuevo(codigo, t->tipo, t->radio, pos, sector, fuente, -1);
}

CRuido* CGestorRuidos::CreateRuidoTipo(int32_t tipo, float radio, const float* pos, CSector* sector,
                                       CBicho* fuente) {
    return Nuevo(0, tipo, radio, pos, sector, fuente, -1);
}

// Only marks the noise; the next Update moves it to the ended list and the one after deletes it.
// The argument is compared by address and not read, and a noise already in the ended list gives
// false.
bool CGestorRuidos::EndRuido(const CRuido* ruido) {
    for (std::vector<CRuido*>* l : {&m_vivos, &m_nuevos})
        for (CRuido* r : *l)
            if (r == ruido) {
                r->terminado = 1;
                return true;
            }
    return false;
}

void CGestorRuidos::AddEco(const CRuido& ruido, const float* punto, CSector* sector) {
    // The copy keeps the code, kind, remaining life and source; the id, place, sector, scenario
    // and radius are replaced below.
    auto* r = new (std::nothrow) CRuido(ruido);
    if (!r) return;
    r->id = m_siguienteId;
    m_siguienteId = PasoId(m_siguienteId);
    m_nuevos.push_back(r);
    for (int i = 0; i < 3; ++i)
        r->pos[i] = punto ? punto[i] : 0.0f;
    r->sector = sector;
    r->escenario = EscenarioDe(sector);
    r->radio2 = CRuido::RADIO2_ECO;
    // Announced but not handed to Resuena, which is what stops a chain of echoes.
    Avisa(*r);
}

void CGestorRuidos::SetRadio(uint32_t codigo, float radio) {
    // Noises already raised keep their radius, since each stored its own square when it was made.
    if (CTipoRuido* t = FindTipo(codigo)) t->radio = radio;
}

float CGestorRuidos::GetRadio(uint32_t codigo) const {
    const CTipoRuido* t = FindTipo(codigo);
    return t ? t->radio : -1.0f;
}

// The index holds only until the next Update, which closes the gaps left by ended noises.
int32_t CGestorRuidos::GetIndice(const CRuido* ruido) const {
    if (!ruido) return -1;
    const auto it = std::find(m_vivos.begin(), m_vivos.end(), ruido);
    return it == m_vivos.end() ? -1 : int32_t(it - m_vivos.begin());
}

// New noises are searched too, so an id can be found before its first Update.
CRuido* CGestorRuidos::FindRuido(int32_t id) const {
    for (const std::vector<CRuido*>* l : {&m_vivos, &m_nuevos})
        for (CRuido* r : *l)
            if (r->id == id && !r->terminado) return r;
    return nullptr;
}

// With a lifetime of 1, the first Update makes the noise live and lowers it to 0, the second moves
// it to the ended list and the third deletes it.
void CGestorRuidos::Update() {
    Libera(m_terminados);
    for (CRuido* r : m_nuevos)
        (r->terminado ? m_terminados : m_vivos).push_back(r);
    m_nuevos.clear();
    // A noise that came in just now takes part in this same step.
    size_t j = 0;
    for (CRuido* r : m_vivos) {
        if (r->vida == 0 || r->terminado) {
            m_terminados.push_back(r);
            continue;
        }
        if (r->vida != -1) r->vida--;
        // Survivors slide down in order; j never passes the element being read, so nothing unread
        // is overwritten.
        m_vivos[j++] = r;
    }
    m_vivos.resize(j);
}

int32_t CGestorRuidos::SerializeRuido(int32_t bEscribe, CRuido& r, CFlujoGrabacion* flujo) {
    if (SerializeI32(bEscribe, &r.id, flujo) || SerializeU32(bEscribe, &r.codigo, flujo) ||
        SerializeI32(bEscribe, &r.tipo, flujo) || SerializeF32(bEscribe, &r.radio2, flujo) ||
        SerializeF32s(bEscribe, r.pos, 3, flujo) || SerializeI32(bEscribe, &r.vida, flujo) ||
        SerializeU8(bEscribe, &r.terminado, flujo) || SerializeRefBicho(bEscribe, &r.fuente, flujo))
        return 1;
    // A lifetime is a count of ticks left or -1 (for ever): anything below would count down past the
    // smallest integer.
    if (!bEscribe && r.vida < -1) return 1;
    // The handle is optional, so a presence word goes first and the reference follows only when
    // there is one.
    int32_t presente = r.handle ? 1 : 0;
    if (SerializeI32(bEscribe, &presente, flujo)) return 1;
    if (presente && SerializeRefBicho(bEscribe, &r.handle, flujo)) return 1;
    if (!presente) r.handle = nullptr;
    if (SerializeRefEnte(bEscribe, &r.sector, flujo)) return 1;
    // The scenario is not saved but worked out again from the sector, so the sector must be read
    // first.
    if (!bEscribe) r.escenario = EscenarioDe(r.sector);
    return 0;
}

int32_t CGestorRuidos::SerializeLista(int32_t bEscribe, std::vector<CRuido*>& lista, CFlujoGrabacion* flujo) {
    int32_t n = int32_t(lista.size());
    if (SerializeI32(bEscribe, &n, flujo)) return 1;
    if (bEscribe) {
        for (CRuido* r : lista)
            if (SerializeRuido(1, *r, flujo)) return 1;
        return 0;
    }
    if (n < 0 || n > MAX_GUARDADOS) return 1;
    for (int32_t i = 0; i < n; ++i) {
        auto* r = new (std::nothrow) CRuido;
        if (!r) return 1;
        // Listed before it is filled, so that when a read fails the Free in Serialize also deletes
        // this half-read noise.
        lista.push_back(r);
        if (SerializeRuido(0, *r, flujo)) return 1;
    }
    return 0;
}

int32_t CGestorRuidos::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (SerializeU8(bEscribe, &m_inicializado, flujo)) {
        if (!bEscribe) Free();
        return 1;
    }
    if (!m_inicializado) return 0;
    if (!bEscribe) {
        Clear();
        m_siguienteId = 0;
    }
    // The lists are told apart only by their order, so writing and reading must keep it. The first
    // failure skips the rest, and on reading Free then drops whatever had been loaded.
    if (SerializeLista(bEscribe, m_vivos, flujo) || SerializeLista(bEscribe, m_nuevos, flujo) ||
        SerializeLista(bEscribe, m_terminados, flujo) || SerializeI32(bEscribe, &m_siguienteId, flujo) ||
        (!bEscribe && m_siguienteId < 0)) {
        if (!bEscribe) Free();
        return 1;
    }
    return 0;
}
