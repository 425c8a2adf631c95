/*
 * Keeps the player profiles in memory and in a single binary file. CPerfiles::Init loads that file
 * or, when it gives no complete list, adds a default profile and saves. Changes made through
 * CPerfiles rewrite the whole file; a CPerfil reaches Save through its owner, and its Anade
 * methods change memory alone. CPerfil::Read and CPerfil::Write have to handle the same fields in
 * the same order, because the file carries no field names.
 */
#include "Juego/Mision/CPerfiles.h"

#include "Juego/Mision/CCatalogoMisiones.h"
#include "Plataforma/Ficheros.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/Textos/CTablaTextos.h"

#include <algorithm>
#include <cstring>

CPerfiles* g_pPerfiles = nullptr;

namespace {

// Counts come from the file: one that cannot fit in what is left is damage, not a reason to allocate.
bool LeeCuenta(le::Lector& l, uint32_t& n, size_t tamElemento) {
    int32_t v;
    if (!l.I32(v) || v < 0) return false;
    n = uint32_t(v);
    // Dividing what is left avoids the overflow that multiplying a damaged count could cause. With
    // 10 bytes left and elements of 4, at most 2 are accepted.
    return size_t(n) <= l.Quedan() / tamElemento;
}

bool LeeU16(le::Lector& l, std::u16string& s) {
    uint32_t n;
    if (!LeeCuenta(l, n, 2)) return false;
    s.resize(n);
    for (uint32_t i = 0; i < n; i++) {
        uint16_t c = 0;
        // Needs no check: LeeCuenta has already made sure that two bytes remain for each unit.
        l.U16(c);
        s[i] = char16_t(c);
    }
    return true;
}

// The text is stored as a length and its bytes, without a terminator.
bool LeeTexto(le::Lector& l, std::string& s) {
    uint32_t n;
    if (!LeeCuenta(l, n, 1)) return false;
    s.assign(reinterpret_cast<const char*>(l.Actual()), n);
    return l.Saltar(n);
}

// Resizes before reading, so n has to come from LeeCuenta. A read can still fail when other fields
// lie between the count and the list.
template <class T> bool LeeLista(le::Lector& l, uint32_t n, std::vector<T>& lista) {
    lista.resize(n);
    for (T& v : lista) {
        uint32_t u;
        if (!l.U32(u)) return false;
        v = T(u);
    }
    return true;
}

void Pon32(std::vector<uint8_t>& s, uint32_t v) {
    uint8_t b[4];
    le::Store32(b, v);
    s.insert(s.end(), b, b + 4);
}

// The length counts 16-bit units and not bytes, as LeeU16 expects.
void PonU16(std::vector<uint8_t>& s, const std::u16string& t) {
    Pon32(s, uint32_t(t.size()));
    for (char16_t c : t) {
        uint8_t b[2];
        le::Store16(b, uint16_t(c));
        s.insert(s.end(), b, b + 2);
    }
}

void PonTexto(std::vector<uint8_t>& s, const std::string& t) {
    Pon32(s, uint32_t(t.size()));
    s.insert(s.end(), t.begin(), t.end());
}

template <class T> void PonLista(std::vector<uint8_t>& s, const std::vector<T>& lista) {
    Pon32(s, uint32_t(lista.size()));
    for (T v : lista)
        Pon32(s, uint32_t(v));
}

// Adds a value once, keeping the order of first arrival. The result tells callers whether anything
// changed and needs saving.
bool Anade(std::vector<int32_t>& lista, int32_t v) {
    if (std::find(lista.begin(), lista.end(), v) != lista.end()) return false;
    lista.push_back(v);
    return true;
}

// Covers A to Z and the accented Latin-1 capitals: 0xC9 becomes 0xE9. 0xD7 is the multiplication
// sign, which has no lower case.
char16_t Minuscula(char16_t c) {
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return char16_t(c + 0x20);
    return c;
}

} // namespace

// Free goes first because it would wipe the name, first mission and slots set below.
int CPerfil::Init(const std::u16string& n, int32_t i) {
    Free();
    nombre = n;
    id = i;
    AnadePrimeraMision();
    slots.assign(NUM_SLOTS_PERFIL, CSlotPerfil());
    inicializado = true;
    return 0;
}

// Leaves the id and the owner alone; Init and Read set the id themselves.
void CPerfil::Free() {
    disponibles.clear();
    slots.clear();
    jugadas.clear();
    completadas.clear();
    nombre.clear();
    nombreRed.clear();
    textoRed = std::string(1, '-');
    tiposConocidos.clear();
    todasPrincipales = avisoBonus = false;
    ultimaMisionJugada = false;
}

// Takes the catalogue's first entry but stores its id, not its index. Without a catalogue the list
// stays as it was.
void CPerfil::AnadePrimeraMision() {
    if (const CMisionCatalogo* m = g_pCatalogoMisiones ? g_pCatalogoMisiones->GetMisionPorIndice(0) : nullptr)
        Anade(disponibles, m->id);
}

// Returns 0 on success and 1 on damaged data, which may leave the profile half filled;
// CPerfiles::Load then discards it.
int CPerfil::Read(le::Lector& l) {
    Free();
    id = -1;
    int32_t leido;
    if (!l.I32(leido)) return 1;
    id = leido;
    // An id of -1 is a whole entry by itself, with nothing after it; Write stops at the same
    // point.
    if (id == -1) return 0;
    uint32_t n;
    uint8_t todas, aviso;
    // The two flag bytes lie between the count and its list, which is why the count is read apart
    // and Write does not use PonLista here.
    if (!LeeU16(l, nombre) || !LeeCuenta(l, n, 4) || !l.U8(todas) || !l.U8(aviso) ||
        !LeeLista(l, n, disponibles))
        return 1;
    todasPrincipales = todas != 0;
    avisoBonus = aviso != 0;
    if (disponibles.empty()) AnadePrimeraMision();
    std::vector<int32_t> lista;
    if (!LeeCuenta(l, n, 4) || !LeeLista(l, n, lista)) return 1;
    for (int32_t m : lista)
        AnadeJugada(m);
    if (!LeeCuenta(l, n, 4) || !LeeLista(l, n, lista)) return 1;
    // Goes through AnadeCompletada to drop duplicates and count the main missions again. The flags
    // must already be read: if todasPrincipales is set, the bonus notice is not raised a second
    // time.
    for (int32_t m : lista)
        AnadeCompletada(m);
    if (!LeeCuenta(l, n, 4) || !LeeLista(l, n, tiposConocidos)) return 1;
    if (!LeeTexto(l, textoRed) || !LeeU16(l, nombreRed)) return 1;
    if (textoRed.empty()) textoRed = std::string(1, '-');
    // Each slot is at least its three lengths.
    if (!LeeCuenta(l, n, 12)) return 1;
    slots.resize(n);
    for (CSlotPerfil& s : slots)
        if (!LeeU16(l, s.nombre) || !LeeTexto(l, s.texto1) || !LeeTexto(l, s.texto2)) return 1;
    inicializado = true;
    return 0;
}

// Without a world the profile's own known-kind words are written as they are, so they survive.
void CPerfil::Write(std::vector<uint8_t>& s) const {
    Pon32(s, uint32_t(id));
    if (id == -1) return;
    PonU16(s, nombre);
    Pon32(s, uint32_t(disponibles.size()));
    s.push_back(todasPrincipales ? 1 : 0);
    s.push_back(avisoBonus ? 1 : 0);
    for (int32_t m : disponibles)
        Pon32(s, uint32_t(m));
    PonLista(s, jugadas);
    PonLista(s, completadas);
    PonLista(s, tiposConocidos);
    // An empty text is written as "-", the same value Read puts in place of an empty one.
    PonTexto(s, textoRed.empty() ? std::string("-") : textoRed);
    PonU16(s, nombreRed);
    Pon32(s, uint32_t(slots.size()));
    for (const CSlotPerfil& slot : slots) {
        PonU16(s, slot.nombre);
        PonTexto(s, slot.texto1);
        PonTexto(s, slot.texto2);
    }
}

bool CPerfil::AnadeJugada(int32_t mision) {
    return Anade(jugadas, mision);
}

// Returns false for a mission already listed. Otherwise it may also raise the bonus flags, but
// does not save.
bool CPerfil::AnadeCompletada(int32_t mision) {
    if (std::find(completadas.begin(), completadas.end(), mision) != completadas.end()) return false;
    const CCatalogoMisiones* c = g_pCatalogoMisiones;
    if (c && !todasPrincipales && c->IsPrincipal(mision)) {
        int principales = 0;
        for (int32_t m : completadas)
            principales += c->IsPrincipal(m);
        // The new mission is not in the list yet, hence the minus one: if N main missions are
        // needed, N - 1 are found when the last one arrives.
        if (principales == NUM_PRINCIPALES_BONUS - 1) todasPrincipales = avisoBonus = true;
    }
    completadas.push_back(mision);
    return true;
}

// A profile without an owner changes in memory only.
void CPerfil::Guarda() const {
    if (m_pDueno) m_pDueno->Save();
}

void CPerfil::AddMisionJugada(int32_t mision) {
    if (AnadeJugada(mision)) Guarda();
}

void CPerfil::AddMisionCompletada(int32_t mision) {
    if (AnadeCompletada(mision)) Guarda();
}

// Null means not available. The pointer goes into the list itself, so adding a mission may
// invalidate it.
const int32_t* CPerfil::IsMisionDisponible(int32_t mision) const {
    auto it = std::find(disponibles.begin(), disponibles.end(), mision);
    return it == disponibles.end() ? nullptr : &*it;
}

// Null for a negative or too large number; ClearSlot and CPerfiles::SetPartida rely on this for
// their range check.
CSlotPerfil* CPerfil::GetSlot(int n) {
    return n >= 0 && n < int(slots.size()) ? &slots[size_t(n)] : nullptr;
}

void CPerfil::AddSlot(const std::u16string& n, const char* t1, const char* t2) {
    slots.push_back({n, t1 ? t1 : "", t2 ? t2 : ""});
}

// Empties the slot without erasing it, so the later slots keep the numbers their saved-game files
// are named by.
void CPerfil::ClearSlot(int n) {
    if (CSlotPerfil* s = GetSlot(n)) *s = CSlotPerfil();
}

void CPerfil::SetRed(const std::u16string& n, const char* texto) {
    nombreRed = n;
    textoRed = texto && *texto ? texto : "-";
}

// Always ends with a usable list. Profiles read before the damage are kept and the default joins
// them: if three of five were read and the file's next id is 5, the default gets id 5.
int CPerfiles::Init() {
    if (m_bInicializado) Free();
    m_siguienteId = 0;
    int r = Load();
    if (r != 0) {
        // Code 3 is a readable file without profiles, so there is nothing worth keeping aside.
        if (r == 1 || r == 2) GuardaDanado();
        int error = 1;
        const char16_t* defa = g_pTablaTextos ? g_pTablaTextos->GetTexto(IdTexto("DEFA"), &error) : nullptr;
        auto p = std::make_unique<CPerfil>(this);
        p->Init(defa && error == 0 ? std::u16string(defa) : std::u16string(u"DEFA"), m_siguienteId);
        m_perfiles.push_back(std::move(p));
        m_siguienteId++;
        Save();
    }
    // Set last, because Free saves only an initialized list; calling Init again therefore writes
    // the current profiles before reloading them.
    m_bInicializado = true;
    return 0;
}

// Returns 0 when everything was read, 1 for a cut or invalid file, 2 for no file or a different
// mark at its start, and 3 for no profiles.
int CPerfiles::Load() {
    uint32_t tam = 0;
    char* datos = ReadFicheroCompleto(kFichero, &tam);
    if (!datos) return 2;
    le::Lector l(datos, tam);
    uint32_t magia;
    int32_t siguiente, num;
    int r = 0;
    if (!l.U32(magia))
        r = 1;
    else if (magia != MAGIA_PERFILES)
        r = 2;
    else if (!l.I32(siguiente) || !l.I32(num) || num < 0)
        r = 1;
    else if (num == 0)
        r = 3;
    if (r == 0) {
        m_siguienteId = siguiente;
        for (int32_t i = 0; i < num; i++) {
            auto p = std::make_unique<CPerfil>(this);
            // Profiles vary in length, so after a broken one the start of the next cannot be found
            // and reading stops.
            if (p->Read(l) != 0) {
                r = 1;
                break;
            }
            m_perfiles.push_back(std::move(p));
        }
    }
    delete[] datos;
    if (r != 0)
        plat::Traza("Perfiles: %s no se puede leer (%d); %zu perfiles leidos", kFichero, r,
                    m_perfiles.size());
    return r;
}

// A file that does not read would be overwritten by the default profile: keep it aside first.
void CPerfiles::GuardaDanado() {
    if (!g_pGestorFicheros) return;
    char ruta[MAX_RUTA], copia[MAX_RUTA];
    g_pGestorFicheros->GetRutaCompleta(kFichero, ruta, sizeof(ruta));
    // Load gives the same code for a missing file as for a foreign one; a missing one has nothing
    // to rename.
    if (plat::GetAtributosFichero(ruta) == plat::INVALID_FILE_ATTRIBUTES) return;
    g_pGestorFicheros->GetRutaCompleta(kFicheroDanado, copia, sizeof(copia));
    // Clears the target name for the rename, so only the latest damaged file is kept.
    plat::BorrarFichero(copia);
    if (plat::RenombrarFichero(ruta, copia) == 0)
        plat::Traza("Perfiles: %s esta danado; se guarda como %s", kFichero, kFicheroDanado);
    else
        plat::Traza("Perfiles: %s esta danado y no se puede apartar", kFichero);
}

void CPerfiles::Save() {
    if (!g_pGestorFicheros) return;
    std::vector<uint8_t> s;
    Pon32(s, MAGIA_PERFILES);
    Pon32(s, uint32_t(m_siguienteId));
    Pon32(s, uint32_t(m_perfiles.size()));
    for (const auto& p : m_perfiles)
        p->Write(s);
    char carpeta[MAX_RUTA];
    g_pGestorFicheros->GetRutaCompleta("OUTPUT", carpeta, sizeof(carpeta));
    plat::CrearCarpeta(carpeta);
    g_pGestorFicheros->SetAtributos(kFichero);
    // A failure is traced and not reported to the caller: the change stays in memory and goes out
    // with the next successful save.
    if (g_pGestorFicheros->GuardaSeguro(kFichero, s.data(), uint32_t(s.size())) != 0)
        plat::Traza("Perfiles: no se pudo guardar %s", kFichero);
}

// Saves before clearing. Dropping the flag keeps a second call from writing an empty list over the
// file.
void CPerfiles::Free() {
    if (m_bInicializado) Save();
    m_perfiles.clear();
    m_bInicializado = false;
}

int32_t CPerfiles::AddPerfil(const std::u16string& nombre) {
    auto p = std::make_unique<CPerfil>(this);
    int32_t id = m_siguienteId++;
    p->Init(nombre, id);
    m_perfiles.push_back(std::move(p));
    Save();
    return id;
}

void CPerfiles::DeletePerfil(int32_t id) {
    auto it = std::find_if(m_perfiles.begin(), m_perfiles.end(), [id](const auto& p) { return p->id == id; });
    if (it == m_perfiles.end()) return;
    m_perfiles.erase(it);
    // The next id is worked out again as the highest left plus one. From 0, 1, 2, deleting 2 gives
    // 2, and deleting 1 gives 3; an empty list starts at 0.
    m_siguienteId = 0;
    for (const auto& p : m_perfiles)
        m_siguienteId = std::max(m_siguienteId, p->id + 1);
    Save();
}

void CPerfiles::SetNombre(int32_t id, const std::u16string& nombre) {
    if (CPerfil* p = GetPerfil(id)) {
        p->nombre = nombre;
        Save();
    }
}

// An unknown profile or slot is ignored, and nothing is saved.
void CPerfiles::SetPartida(int32_t id, int slot, const std::u16string& nombre, const char* t1,
                           const char* t2) {
    CPerfil* p = GetPerfil(id);
    CSlotPerfil* s = p ? p->GetSlot(slot) : nullptr;
    if (!s) return;
    *s = {nombre, t1 ? t1 : "", t2 ? t2 : ""};
    Save();
}

// Missions already available are not repeated, but the file is saved in any case.
void CPerfiles::AddMisionesDisponibles(int32_t id, int32_t mision, int32_t siguiente) {
    CPerfil* p = GetPerfil(id);
    if (!p) return;
    Anade(p->disponibles, mision);
    if (siguiente != -1) Anade(p->disponibles, siguiente);
    Save();
}

// Looks up by id, not by position. The list owns the profile, and the pointer holds until that
// profile is deleted or the list is freed.
CPerfil* CPerfiles::GetPerfil(int32_t id) const {
    for (const auto& p : m_perfiles)
        if (p->id == id) return p.get();
    return nullptr;
}

// Takes a position in the list, which shifts when an earlier profile is deleted.
CPerfil* CPerfiles::GetPerfilPorIndice(int n) const {
    return n >= 0 && n < int(m_perfiles.size()) ? m_perfiles[size_t(n)].get() : nullptr;
}

// Strips spaces at both ends and keeps those inside; a name of spaces alone becomes empty.
std::u16string CPerfiles::NombreVisible(const std::u16string& nombre) {
    const size_t a = nombre.find_first_not_of(u' ');
    if (a == std::u16string::npos) return std::u16string();
    return nombre.substr(a, nombre.find_last_not_of(u' ') - a + 1);
}

// Returns the id of the first match, or -1. Case is ignored as well, so " ANA " finds "Ana".
int32_t CPerfiles::FindPerfil(const std::u16string& nombre) const {
    // Names compare as the list shows them: blanks at either end do not show.
    const std::u16string buscado = NombreVisible(nombre);
    for (const auto& p : m_perfiles) {
        const std::u16string suyo = NombreVisible(p->nombre);
        if (suyo.size() != buscado.size()) continue;
        bool igual = true;
        for (size_t i = 0; igual && i < buscado.size(); i++)
            igual = Minuscula(suyo[i]) == Minuscula(buscado[i]);
        if (igual) return p->id;
    }
    return -1;
}
