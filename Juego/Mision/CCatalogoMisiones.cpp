/*
 * Builds the list of missions from tag files and answers lookups on it by id, position, file or
 * name. Load reads the main file and then an optional extra one through LoadCabecera, which checks
 * each entry before adding it to m_misiones. Titles are resolved while reading, so the parser and
 * the text table must be ready beforehand. The lookups return pointers into the vector, which are
 * good only until the next Load or Free. Availability is not read from the files:
 * ActualizaDisponibles fills it in from the player's profile.
 */
#include "Juego/Mision/CCatalogoMisiones.h"

#include "Juego/Mision/CPartidaJugador.h"
#include "Juego/Mision/CPerfiles.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CDatosInstalacion.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CLecturaEtiquetas.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Etiquetas/TipoNodo.h"
#include "utils/Textos/CTablaTextos.h"

#include <cstdio>
#include <strings.h>

CCatalogoMisiones* g_pCatalogoMisiones = nullptr;

namespace {

// Used when a mission gives no complete table of its own. It is symmetric, and sides 1 and 3 hold
// 3 towards every side, themselves included.
constexpr int32_t kRelacionDefecto[NUM_BANDOS][NUM_BANDOS] = {
    {0, 3, 1, 3, 2}, {3, 3, 3, 3, 3}, {1, 3, 0, 3, 2}, {3, 3, 3, 3, 3}, {2, 3, 2, 3, 2},
};

// The capacity is cut to the local buffer, so a larger request cannot overrun it. A missing key
// gives an empty string.
std::string Cadena(const CNodoEtiqueta* nodo, const char* clave, int capacidad) {
    char buffer[261];
    if (capacidad > int(sizeof(buffer))) capacidad = int(sizeof(buffer));
    nodo->GetCadena(clave, buffer, capacidad, "");
    return buffer;
}

// First four characters packed first-in-most-significant-byte, as the text table keys its entries.
uint32_t Codigo(const std::string& texto) {
    if (texto.empty()) return 0;
    // Short texts are filled with zero bytes on the right: "AB" gives 0x41420000. Only the empty
    // text gives 0 above, which Texto takes as no text at all.
    uint32_t c = 0;
    for (int i = 0; i < 4; i++)
        c = (c << 8) | uint8_t(i < int(texto.size()) ? texto[size_t(i)] : 0);
    return c;
}

// A missing table, a zero code and a failed lookup all give an empty text, so a mission with an
// unknown title is still listed.
std::u16string Texto(uint32_t codigo) {
    if (!g_pTablaTextos || codigo == 0) return {};
    int error = 0;
    const char16_t* t = g_pTablaTextos->GetTexto(codigo, &error);
    return (t && error == 0) ? std::u16string(t) : std::u16string();
}

// Names of sides and scenarios live in 32-character fields: anything longer is cut to 31.
std::vector<std::string> Nombres(const CNodoEtiqueta* lista) {
    std::vector<std::string> r;
    for (int i = 0; lista && i < lista->GetNumItems(); i++) {
        char nombre[32];
        lista->GetItem(i)->ToCadena(nombre, sizeof(nombre));
        r.emplace_back(nombre);
    }
    return r;
}

// The comparison is exact, case included; any other word, even a misspelt one, becomes RB_OTRA and
// raises no error.
int32_t Relacion(const char* palabra) {
    if (strcmp(palabra, "AMIGO") == 0) return RB_AMIGO;
    if (strcmp(palabra, "ENEMIGO") == 0) return RB_ENEMIGO;
    if (strcmp(palabra, "NEUTRAL") == 0) return RB_NEUTRAL;
    return RB_OTRA;
}

// An unknown or missing type does not reject the entry: it stays in the catalogue, but IsPrincipal
// and IsTutorial both deny it.
int32_t Tipo(const std::string& palabra) {
    if (palabra == "TM_SINGLE_PRINCIPAL") return TM_SINGLE_PRINCIPAL;
    if (palabra == "TM_SINGLE_TUTORIAL") return TM_SINGLE_TUTORIAL;
    if (palabra == "TM_MULTI") return TM_MULTI;
    return TM_DESCONOCIDO;
}

// u16string::copy writes no terminator, so at most 31 characters are taken and the zero is added
// by hand.
void CopiaTextoTipo(char16_t (&destino)[32], const char (&clave)[5]) {
    std::u16string t = Texto(IdTexto(clave));
    size_t n = t.size() < 31 ? t.size() : 31;
    t.copy(destino, n);
    destino[n] = 0;
}

} // namespace

void CCatalogoMisiones::LoadRelacionBandos(CMisionCatalogo& mision, const CNodoEtiqueta* cabecera) {
    // The defaults go in first, so a section that is absent or has the wrong number of items
    // leaves a full table instead of a half-read one.
    memcpy(mision.relacion, kRelacionDefecto, sizeof(kRelacionDefecto));
    const CNodoEtiqueta* nodo = cabecera->GetHijo("RELACION_BANDOS");
    if (!nodo || nodo->GetNumItems() != NUM_BANDOS * NUM_BANDOS) return;
    for (int k = 0; k < NUM_BANDOS * NUM_BANDOS; k++) {
        char palabra[32];
        nodo->GetItem(k)->ToCadena(palabra, sizeof(palabra));
        // The items run row by row: with five sides, item 7 lands in row 1, column 2.
        mision.relacion[k / NUM_BANDOS][k % NUM_BANDOS] = Relacion(palabra);
    }
}

// Returns 1 when the last entry of the file has no MIS, which makes Load empty the catalogue. A
// file that cannot be read returns 0 and adds nothing.
int CCatalogoMisiones::LoadCabecera(const char* fichero) {
    char ruta[300];
    snprintf(ruta, sizeof(ruta), "%s%s", "DATA\\MISIONES\\", fichero);
    if (!g_pGestorParser) return 0;
    CFicheroEtiquetas* doc = g_pGestorParser->LoadFichero(ruta, nullptr);
    if (!doc) {
        plat::Traza("Catalogo: no se puede leer %s", ruta);
        return 0;
    }
    bool sinMis = false;
    const CNodoEtiqueta* raiz = doc->GetRaiz();
    for (int i = 0; raiz && i < raiz->GetNumItems(); i++) {
        const CNodoEtiqueta* c = raiz->GetItem(i);
        // Each entry is read on its own: one with a key of the wrong kind is left out, not the file.
        CLecturaEtiquetas lectura(ruta);
        // Overwritten by each entry, so only the last one decides the result; an entry without MIS
        // further up is merely skipped.
        sinMis = c->GetHijo("MIS") == nullptr;
        if (sinMis) {
            plat::Traza("Catalogo: %s, entrada %d sin MIS; no se anade", ruta, i);
            continue;
        }
        // Missions are started and saved by id: an entry without one, or with one already taken,
        // would start the wrong mission.
        if (!c->GetHijo("ID")) {
            plat::Traza("Catalogo: %s, entrada %d sin ID; no se anade", ruta, i);
            continue;
        }
        // The file name is what the entry starts: a section, a list or a number in its place would
        // leave it empty and the mission unstartable.
        const CNodoEtiqueta* mis = c->GetHijo("MIS");
        const char* textoMis = EsValorEtiqueta(mis) ? mis->ToCadenaPtr() : nullptr;
        if (!textoMis || !textoMis[0]) {
            plat::Traza("Catalogo: %s, entrada %d: MIS no es un nombre de fichero; no se anade", ruta, i);
            continue;
        }
        CMisionCatalogo m;
        m.id = c->GetInt("ID", -1);
        // The search covers the entries already added from an earlier file too, so an extra file
        // cannot replace a mission of the main one.
        if (FindMision(m.id)) {
            plat::Traza("Catalogo: %s, entrada %d repite el id %d; no se anade", ruta, i, m.id);
            continue;
        }
        m.mis = Cadena(c, "MIS", 260);
        m.dir = Cadena(c, "DIR", 260);
        m.ficheroProgreso = Cadena(c, "FICHERO_PROGRESO", 260);
        // The fallbacks chain, so their order matters: an entry with only MIS "X" gets "X" as its
        // directory and, below, as its name.
        if (m.dir.empty()) m.dir = m.mis;
        m.nombre = Cadena(c, "NOMBRE", 32);
        if (m.nombre.empty()) m.nombre = m.dir;
        std::string htit = Cadena(c, "HTIT", 32), subt = Cadena(c, "SUBT", 32);
        m.video = Cadena(c, "VIDEO", 31);
        m.avisoCompleta = c->GetBool("PERMITE_AVISO_MISION_COMPLETA", true);
        m.siguiente = c->GetInt("IDNEXTMISION", -1);
        // The flag tells an empty ROLLING from an absent one, which the string alone could not.
        if ((m.tieneRolling = c->GetHijo("ROLLING") != nullptr)) m.rolling = Cadena(c, "ROLLING", 256);
        m.codigoTitulo = Codigo(htit);
        m.titulo = Texto(m.codigoTitulo);
        // The flag follows the key, not the text found: a subtitle whose code is not in the table
        // counts as present but empty.
        if ((m.tieneSubtitulo = !subt.empty())) m.subtitulo = Texto(Codigo(subt));

        m.aliados = Nombres(c->GetHijo("ALIADOS"));
        if (const CNodoEtiqueta* e = c->GetHijo("ALEMANES")) {
            m.tieneEnemigos = true;
            m.enemigos = Nombres(e);
        }
        for (int b = 0; b < NUM_BANDOS; b++) {
            char clave[32];
            // The file numbers the sides from 1 and the array from 0, so BANDO1_SIEMPREVISIBLE
            // fills element 0.
            snprintf(clave, sizeof(clave), "BANDO%d_SIEMPREVISIBLE", b + 1);
            m.siempreVisible[b] = c->GetBool(clave, false);
        }
        m.tipo = Tipo(Cadena(c, "TIPO", 64));
        LoadRelacionBandos(m, c);
        m.banderas = c->GetInt("BANDERAS", 0);
        if (m.banderas > MAX_BANDERAS) m.banderas = MAX_BANDERAS;
        m.banderasPorEquipo = c->GetInt("BANDERAS_POR_EQUIPO", 0);
        m.creditosChusmas = c->GetInt("CREDITOS_COMPRA_CHUSMAS", 25);
        for (int p = 0; p < 4; p++) {
            char clave[32];
            snprintf(clave, sizeof(clave), "POSICION_INICIAL_MP%d", p + 1);
            const CNodoEtiqueta* n = c->GetHijo(clave);
            // A position needs x, y, z and the scenario name; a shorter list is ignored whole and
            // the position keeps its defaults.
            if (!n || n->GetNumItems() < 4) continue;
            m.posiciones[p].x = float(n->GetItem(0)->ToInt());
            m.posiciones[p].y = float(n->GetItem(1)->ToInt());
            m.posiciones[p].z = float(n->GetItem(2)->ToInt());
            n->GetItem(3)->ToCadena(m.posiciones[p].escenario, sizeof(m.posiciones[p].escenario));
        }
        // Asked after the last read of the entry and before adding it, so that a bad key anywhere
        // above keeps the entry out.
        if (lectura.Resultado("Catalogo") != 0) {
            plat::Traza("Catalogo: %s, entrada %d no se anade", ruta, i);
            continue;
        }
        m_misiones.push_back(std::move(m));
    }
    // The entries hold their own copies of the strings, so the document can go.
    g_pGestorParser->Release(doc);
    return sinMis ? 1 : 0;
}

int CCatalogoMisiones::Load() {
    // Without this a reload would find every id already taken and refuse the new entries.
    if (m_bInicializado) Free();
    int r = LoadCabecera("MISIONES.DAT");
    const char* extra = g_pDatosInstalacion ? g_pDatosInstalacion->GetMisionExtra() : nullptr;
    // The extra file's result replaces the main one's, so when there is one it alone decides
    // whether the catalogue is kept.
    if (extra) r = LoadCabecera(extra);
    CopiaTextoTipo(m_textosTipo[0], "TMSP");
    CopiaTextoTipo(m_textosTipo[1], "TMST");
    CopiaTextoTipo(m_textosTipo[2], "TMCO");
    if (r != 0) {
        plat::Traza("Catalogo: la ultima entrada no tiene MIS; catalogo vacio");
        Free();
        return r;
    }
    m_bInicializado = true;
    return 0;
}

void CCatalogoMisiones::Free() {
    m_misiones.clear();
    m_bInicializado = false;
}

const CMisionCatalogo* CCatalogoMisiones::FindMision(int32_t id) const {
    for (const CMisionCatalogo& m : m_misiones)
        if (m.id == id) return &m;
    return nullptr;
}

const CMisionCatalogo* CCatalogoMisiones::GetMisionPorIndice(int n) const {
    return n >= 0 && n < int(m_misiones.size()) ? &m_misiones[size_t(n)] : nullptr;
}

// The index runs over the whole catalogue, not over the tutorials: with a principal mission at 0
// and a tutorial at 1, index 0 gives null. To visit them all, go through every position, not up to
// GetNumTutoriales.
const CMisionCatalogo* CCatalogoMisiones::GetTutorialPorIndice(int n) const {
    const CMisionCatalogo* m = GetMisionPorIndice(n);
    return m && m->tipo == TM_SINGLE_TUTORIAL ? m : nullptr;
}

int32_t CCatalogoMisiones::GetNumTutoriales() const {
    int32_t n = 0;
    for (const CMisionCatalogo& m : m_misiones)
        n += m.tipo == TM_SINGLE_TUTORIAL;
    return n;
}

// Both names must match, ignoring case, and neither may be null. An entry written without DIR is
// found by passing its file name twice.
int32_t CCatalogoMisiones::GetIndice(const char* mis, const char* dir) const {
    for (size_t i = 0; i < m_misiones.size(); i++)
        if (strcasecmp(m_misiones[i].mis.c_str(), mis) == 0 &&
            strcasecmp(m_misiones[i].dir.c_str(), dir) == 0)
            return int32_t(i);
    return -1;
}

// Entries may share a file under different directories; the first in catalogue order is returned.
int32_t CCatalogoMisiones::GetIndiceMis(const char* mis) const {
    for (size_t i = 0; i < m_misiones.size(); i++)
        if (strcasecmp(m_misiones[i].mis.c_str(), mis) == 0) return int32_t(i);
    return -1;
}

int32_t CCatalogoMisiones::GetIndiceMision(const char* nombre) const {
    if (!nombre) return -1;
    for (size_t i = 0; i < m_misiones.size(); i++)
        if (strcasecmp(m_misiones[i].nombre.c_str(), nombre) == 0) return int32_t(i);
    return -1;
}

const char* CCatalogoMisiones::GetRolling(int32_t id) const {
    const CMisionCatalogo* m = FindMision(id);
    return m ? m->GetRolling() : nullptr;
}

// Null ends the chain: the id is unknown, or its IDNEXTMISION is missing or names no entry.
const CMisionCatalogo* CCatalogoMisiones::GetSiguiente(int32_t id) const {
    const CMisionCatalogo* m = FindMision(id);
    return m ? FindMision(m->siguiente) : nullptr;
}

bool CCatalogoMisiones::IsPrincipal(int32_t id) const {
    const CMisionCatalogo* m = FindMision(id);
    return m && m->tipo == TM_SINGLE_PRINCIPAL;
}

bool CCatalogoMisiones::IsTutorial(int32_t id) const {
    const CMisionCatalogo* m = FindMision(id);
    return m && m->tipo == TM_SINGLE_TUTORIAL;
}

// Without a player or a profile every mission becomes unavailable. The flags are a snapshot, so
// this has to run again after a Load or a change in the profile. Returns how many are available.
int32_t CCatalogoMisiones::ActualizaDisponibles() {
    const CPerfil* perfil = g_pPartidaJugador ? g_pPartidaJugador->GetPerfil() : nullptr;
    int32_t n = 0;
    for (CMisionCatalogo& m : m_misiones) {
        m.disponible = perfil && perfil->IsMisionDisponible(m.id);
        n += m.disponible;
    }
    return n;
}

// An out-of-range type gives an empty text, never null, so the result can be used directly.
const char16_t* CCatalogoMisiones::GetTextoTipo(int tipo) const {
    return tipo >= 0 && tipo < 3 ? m_textosTipo[tipo] : u"";
}
