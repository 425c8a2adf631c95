// The crowd parameter tables: reading the file, lookups and the saved form.
#include "Juego/Posiciones/CTablasSoldados.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CLecturaEtiquetas.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// Fills one process-wide set of three tables from a tag tree and hands out pointers into it. Load
// reads visions and weapons before crowd types, because each crowd type turns its two names into
// indices as it is read. LoadFichero wraps Load with opening, checking and releasing the file. The
// Find and Get methods read the same set, gated by its two flags. Serialize works on a copy of the
// set and rebuilds the indices after reading, since the records hold names alone. Free, or a
// successful read of a save, ends the life of pointers handed out earlier.
struct CTablas {
    uint8_t cargada = 0;
    uint8_t valida = 0;
    std::vector<CTipoVista> vistas;
    std::vector<CTipoArma> armas;
    std::vector<CTipoChusma> chusmas;
};

CTablas g_tablas;

// Four bytes with no terminator, so it is copied by size and must not be passed as a string.
const char kMarca[4] = {'P', 'R', 'C', 'H'};

// A 32-character name field: cut to 31 characters and terminated.
void Nombre(const CNodoEtiqueta* item, const char* clave, char* destino, const char* def) {
    char texto[256];
    item->GetCadena(clave, texto, sizeof(texto), def);
    // The terminator needs the 32nd byte, so destino must have room for 32. A 40-character name
    // keeps its first 31 characters and gets its zero at index 31; a 5-character name gets it at
    // index 5.
    const size_t n = strnlen(texto, 31);
    std::memcpy(destino, texto, n);
    destino[n] = 0;
}

// A linear search that ignores case. With duplicate names the first entry wins, and -1 covers both
// a null name and no match.
template <class T> int32_t FindIndice(const std::vector<T>& tabla, const char* nombre) {
    if (!nombre) return -1;
    for (size_t i = 0; i < tabla.size(); ++i)
        if (strcasecmp(tabla[i].nombre, nombre) == 0) return int32_t(i);
    return -1;
}

// A list of the file: its items in order, an absent item leaving its entry empty. False when the list
// is missing or empty.
template <class T, class F>
bool LeeLista(const CNodoEtiqueta* raiz, const char* clave, std::vector<T>& tabla, F lee) {
    const CNodoEtiqueta* lista = raiz ? raiz->GetHijo(clave) : nullptr;
    const int32_t n = lista ? lista->GetNumItems() : 0;
    // A refused list leaves its table untouched, because the size check comes before the assign.
    // 1024 items pass, 1025 do not.
    if (n <= 0 || n > CTablasSoldados::MAX_TIPOS) {
        plat::Traza("Chusma: la lista %s falta, esta vacia o es demasiado larga", clave);
        return false;
    }
    // The table gets its full size first, so entry i matches item i of the file even when an
    // earlier item is absent.
    tabla.assign(size_t(n), T{});
    for (int32_t i = 0; i < n; ++i)
        if (const CNodoEtiqueta* item = lista->GetItem(i)) lee(*item, tabla[size_t(i)]);
    return true;
}

// A key missing from the item takes the default given here, so a vision with just a name gets
// ranges 300, 800 and 1200 with widths 80, 60 and 30.
void LeeVista(const CNodoEtiqueta& n, CTipoVista& v) {
    Nombre(&n, "NOMBRE", v.nombre, "NOMBRE_VISTA_ERR");
    v.rangoCorto = n.GetFloat("RANGO_CORTO", 300);
    v.rangoNormal = n.GetFloat("RANGO_NORMAL", 800);
    v.rangoLargo = n.GetFloat("RANGO_LARGO", 1200);
    v.amplitudCorta = n.GetFloat("AMPLITUD_CORTA", 80);
    v.amplitudNormal = n.GetFloat("AMPLITUD_NORMAL", 60);
    v.amplitudLarga = n.GetFloat("AMPLITUD_LARGA", 30);
}

void LeeArma(const CNodoEtiqueta& n, CTipoArma& a) {
    Nombre(&n, "NOMBRE", a.nombre, "NOMBRE_ARMA_ERRONEO");
    a.alcanceMax = n.GetFloat("ALCANCE_MAX", 600);
    a.cadencia = n.GetInt("CADENCIA", 30);
    // Ammunition counts as finite unless the text is "NO" in either case: "no" gives 0, while
    // "SI", a missing key or any other word gives 1.
    a.municionFinita = strcasecmp(n.GetCadenaPtr("MUNICION_FINITA", "SI"), "NO") == 0 ? 0 : 1;
    a.balasIniciales = n.GetInt("BALAS_INICIALES", 10);
    a.balasPorDisparo = n.GetInt("BALAS_POR_DISPARO", 1);
    // The default name is not in the GetTipoShoot table, so a weapon without "SHOOT" ends with
    // kind 0.
    a.tipoObjeto = GetTipoShoot(n.GetCadenaPtr("SHOOT", "TIPO_SHOOT_NULO"));
}

// Needs both tables of t filled beforehand. It takes the set as a parameter so that Serialize can
// resolve against the copy it is reading instead of the live tables.
void Resuelve(CTipoChusma& c, const CTablas& t) {
    c.indiceVista = FindIndice(t.vistas, c.vista);
    c.indiceArma = FindIndice(t.armas, c.arma);
}

int32_t SerializeNombre(int32_t bEscribe, char* nombre, CFlujoGrabacion* flujo) {
    const int32_t k = bEscribe ? flujo->Write(nombre, 32) : flujo->Read(nombre, 32);
    // Bytes read from a save need not end in zero, and the name searches would run past the field
    // without this.
    nombre[31] = 0;
    return k == 32 ? 0 : 1;
}

int32_t SerializeRegistro(int32_t bEscribe, CTipoArma& a, CFlujoGrabacion* flujo) {
    // Three filler bytes follow the one-byte flag, so a weapon record takes 32 + 4 + 4 + 1 + 3 + 4
    // + 4 + 4 = 56 bytes. Dropping them would shift every later field of existing saves.
    uint8_t relleno[3] = {};
    int32_t r = SerializeNombre(bEscribe, a.nombre, flujo);
    r |= SerializeF32(bEscribe, &a.alcanceMax, flujo);
    r |= SerializeI32(bEscribe, &a.cadencia, flujo);
    r |= SerializeU8(bEscribe, &a.municionFinita, flujo);
    for (uint8_t& b : relleno)
        r |= SerializeU8(bEscribe, &b, flujo);
    r |= SerializeI32(bEscribe, &a.balasIniciales, flujo);
    r |= SerializeI32(bEscribe, &a.balasPorDisparo, flujo);
    r |= SerializeI32(bEscribe, &a.tipoObjeto, flujo);
    return r;
}

int32_t SerializeRegistro(int32_t bEscribe, CTipoVista& v, CFlujoGrabacion* flujo) {
    int32_t r = SerializeNombre(bEscribe, v.nombre, flujo);
    // The order of this array is the order in the save; changing it would swap values when an
    // older save is read.
    float* valores[] = {&v.rangoCorto,    &v.rangoNormal,    &v.rangoLargo,
                        &v.amplitudCorta, &v.amplitudNormal, &v.amplitudLarga};
    for (float* f : valores)
        r |= SerializeF32(bEscribe, f, flujo);
    return r;
}

int32_t SerializeRegistro(int32_t bEscribe, CTipoChusma& c, CFlujoGrabacion* flujo) {
    int32_t r = 0;
    // Four names of 32 bytes make a record of 128. The two indices are left out, and Serialize
    // works them out again after reading.
    for (char* n : {c.nombre, c.anim, c.vista, c.arma})
        r |= SerializeNombre(bEscribe, n, flujo);
    return r;
}

// A count, a presence word, then the records.
template <class T> int32_t SerializeTabla(int32_t bEscribe, std::vector<T>& tabla, CFlujoGrabacion* flujo) {
    int32_t n = int32_t(tabla.size());
    uint32_t presente = tabla.empty() ? 0 : 1;
    if (SerializeI32(bEscribe, &n, flujo) != 0 || SerializeU32(bEscribe, &presente, flujo) != 0) return 1;
    if (!bEscribe) {
        // The count is checked before it sizes the table, so a negative or huge number from the
        // save never reaches the allocation. A zero presence word is accepted with a count of 0
        // alone.
        if (n < 0 || n > CTablasSoldados::MAX_TIPOS || (presente == 0 && n != 0)) return 1;
        tabla.assign(presente ? size_t(n) : 0, T{});
    }
    // When reading, the table already has its new size, so the same loop serves both directions.
    for (T& t : tabla)
        if (SerializeRegistro(bEscribe, t, flujo) != 0) return 1;
    return 0;
}

int32_t SerializeMarca(int32_t bEscribe, CFlujoGrabacion* flujo) {
    char marca[4];
    std::memcpy(marca, kMarca, sizeof(marca));
    const int32_t k = bEscribe ? flujo->Write(marca, 4) : flujo->Read(marca, 4);
    return k == 4 ? 0 : 1;
}

} // namespace

// Compares without case against a fixed list, so "fusil" gives TPB_RIFLECORTO. A null name gives
// 0, like an unknown one.
int32_t GetTipoShoot(const char* nombre) {
    static const struct {
        const char* nombre;
        int32_t tipo;
    } kTabla[] = {{"PISTOLA", TPB_PISTOLA},           {"FUSIL", TPB_RIFLECORTO},
                  {"SUBFUSIL", TPB_SUBFUSIL},         {"METRALLETA", TPB_METRALLETA},
                  {"RIFLE_FRANCO", TPB_RIFLE_FRANCO}, {"ARPON", TPB_ARPON},
                  {"BAZOOKA", TPB_BAZOOKA},           {"GRANADA_GRANADERO", TPB_GRANADA_GRANADERO}};
    if (!nombre) return 0;
    for (const auto& e : kTabla)
        if (strcasecmp(e.nombre, nombre) == 0) return e.tipo;
    return 0;
}

int32_t CTablasSoldados::Load(const CNodoEtiqueta* raiz) {
    // The flag goes up before anything is read, so a Load that fails also blocks the next one: it
    // returns 1 until Free clears the set.
    if (g_tablas.cargada) return 1;
    g_tablas.cargada = 1;
    g_tablas.valida = 0;
    // Each result is kept in its own variable so that all three lists are read and traced even
    // when an earlier one fails; joining the calls with && would stop at the first failure.
    const bool vistas = LeeLista(raiz, "TIPOS_VISTA", g_tablas.vistas, LeeVista);
    const bool armas = LeeLista(raiz, "TIPOS_ARMA", g_tablas.armas, LeeArma);
    const bool chusmas =
        LeeLista(raiz, "TIPOS_CHUSMA", g_tablas.chusmas, [](const CNodoEtiqueta& n, CTipoChusma& c) {
            Nombre(&n, "NOMBRE", c.nombre, "TIPO_CHUSMA_ERRONEO");
            Nombre(&n, "ANIM", c.anim, "ANIM_NULO");
            Nombre(&n, "VISTA", c.vista, "VISTA_NULA");
            Nombre(&n, "ARMA", c.arma, "ARMA_NULA");
            // Looks in the live tables, which the two calls above have already filled. Reading
            // crowd types first would leave both indices at -1.
            Resuelve(c, g_tablas);
        });
    g_tablas.valida = vistas && armas && chusmas;
    return g_tablas.valida ? 0 : 1;
}

int32_t CTablasSoldados::LoadFichero(const char* nombre) {
    char ruta[300];
    std::snprintf(ruta, sizeof(ruta), "DATA\\PARAMETRICA\\%s",
                  nombre && nombre[0] ? nombre : FICHERO_DEFECTO);
    CFicheroEtiquetas* doc = g_pGestorParser ? g_pGestorParser->LoadFichero(ruta, nullptr) : nullptr;
    // Leaves before Load runs, so the loaded flag is untouched and another file can still be
    // tried. A document without a root is released here too.
    if (!doc || !doc->GetRaiz()) {
        if (doc) g_pGestorParser->Release(doc);
        plat::Traza("Chusma: no se puede leer %s", ruta);
        return 1;
    }
    CLecturaEtiquetas lectura(ruta);
    int32_t r = Load(doc->GetRaiz());
    // The tables hold copies of the names and numbers, so nothing in them points into the document
    // once it is released.
    g_pGestorParser->Release(doc);
    // Tables read with a key of the wrong kind are not kept: as if the file were not there.
    if (lectura.Resultado("Chusma") != 0) {
        Free();
        r = 1;
    }
    return r;
}

void CTablasSoldados::Free() {
    g_tablas = CTablas{};
}

bool CTablasSoldados::IsCargada() {
    return g_tablas.cargada != 0;
}

bool CTablasSoldados::IsValida() {
    return g_tablas.valida != 0;
}

// An unknown name becomes index -1, which GetChusma turns into null.
const CTipoChusma* CTablasSoldados::FindChusma(const char* nombre) {
    return IsValida() ? GetChusma(FindIndice(g_tablas.chusmas, nombre)) : nullptr;
}

// Asks for the loaded flag, not the valid one: when just the crowd list failed, visions are still
// found by name here, while GetVista returns null.
const CTipoVista* CTablasSoldados::FindVista(const char* nombre) {
    const int32_t i = IsCargada() ? FindIndice(g_tablas.vistas, nombre) : -1;
    return i < 0 ? nullptr : &g_tablas.vistas[size_t(i)];
}

const CTipoArma* CTablasSoldados::FindArma(const char* nombre) {
    const int32_t i = IsCargada() ? FindIndice(g_tablas.armas, nombre) : -1;
    return i < 0 ? nullptr : &g_tablas.armas[size_t(i)];
}

// Counts what the table holds without looking at the valid flag, so a count above 0 does not
// promise that GetChusma returns an entry.
int32_t CTablasSoldados::GetNumChusmas() {
    return int32_t(g_tablas.chusmas.size());
}

int32_t CTablasSoldados::GetNumVistas() {
    return int32_t(g_tablas.vistas.size());
}

int32_t CTablasSoldados::GetNumArmas() {
    return int32_t(g_tablas.armas.size());
}

// The pointer aims into the vector itself; keep the index or the name instead if it must outlast a
// Free or the reading of a save.
const CTipoChusma* CTablasSoldados::GetChusma(int32_t i) {
    return IsValida() && i >= 0 && i < GetNumChusmas() ? &g_tablas.chusmas[size_t(i)] : nullptr;
}

const CTipoVista* CTablasSoldados::GetVista(int32_t i) {
    return IsValida() && i >= 0 && i < GetNumVistas() ? &g_tablas.vistas[size_t(i)] : nullptr;
}

const CTipoArma* CTablasSoldados::GetArma(int32_t i) {
    return IsValida() && i >= 0 && i < GetNumArmas() ? &g_tablas.armas[size_t(i)] : nullptr;
}

int32_t CTablasSoldados::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!flujo) return 1;
    // The helpers take changeable references in both directions, so writing goes through a copy.
    // Reading starts from an empty set, and a failure halfway simply drops it.
    CTablas t = bEscribe ? g_tablas : CTablas{};
    int32_t r = SerializeMarca(bEscribe, flujo);
    r |= SerializeU8(bEscribe, &t.cargada, flujo);
    r |= SerializeU8(bEscribe, &t.valida, flujo);
    // Weapons come before visions here, unlike in Load; this order is part of the saved form. A
    // set that was never loaded also saves, as 4 + 2 + 3 * 8 + 4 = 34 bytes.
    if (r || SerializeTabla(bEscribe, t.armas, flujo) != 0 ||
        SerializeTabla(bEscribe, t.vistas, flujo) != 0 || SerializeTabla(bEscribe, t.chusmas, flujo) != 0 ||
        SerializeMarca(bEscribe, flujo) != 0) {
        if (!bEscribe) plat::Traza("Chusma: la partida guardada no se lee");
        return 1;
    }
    if (bEscribe) return 0;
    // Must run after all three tables are read and before the move, since it searches the tables
    // of t.
    for (CTipoChusma& c : t.chusmas)
        Resuelve(c, t);
    g_tablas = std::move(t);
    return 0;
}
