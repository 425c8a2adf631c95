// Sector file writer and scenario dumper.
#include "Juego/Geometria/EscritorSectores.h"

#include "Juego/Geometria/CCargadorSectores.h"
#include "Juego/Geometria/CEscenario.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/LittleEndian.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <strings.h>

namespace {

// The position in the table is the byte stored in the sector, for this table and for kTerrenos:
// reordering the names would change the meaning of existing files. New names also need the limits
// in GetNombreMedio and GetNombreTerreno raised.
const char* const kMedios[] = {"TIERRA", "NIEVE", "AGUA", "ORILLA", "SUBMARINO"};
const char* const kTerrenos[] = {
    "TIERRA",        "HIERBA",   "ASFALTO", "ADOQUINES", "AZULEJOS", "MADERA",           "ARENA",
    "NIEVE",         "HIELO",    "ROCAS",   "ARBUSTOS",  "METAL",    "METAL_ENCHARCADO", "ORILLA",
    "AGUA_PROFUNDA", "GRAVILLA", "BARRO"};
// Bits 18, 29 and 30 have no name here; the text form gives them as numbers, which BitFlag reads
// back.
const struct {
    const char* nombre;
    int bit;
} kFlags[] = {{"TRANSITABLE", 0},
              {"OCLUSOR", 1},
              {"PLANO", 2},
              {"DOBLE", 3},
              {"NOVISTAS", 4},
              {"SOLOAGACHADO", 5},
              {"OCLUSOREXPLOS", 6},
              {"RALENTIZA", 7},
              {"ENTERRABLE", 8},
              {"ESCALERA", 9},
              {"DEJAN_HUELLAS", 10},
              {"ALAMBRADA", 11},
              {"SOLO_CANIJOS", 12},
              {"SECTOR_VALLA", 13},
              {"VALLA_OCLUSORA", 14},
              {"SOMBRA", 15},
              {"HASTA_TECHO", 16},
              {"FUERA_MAPA", 17},
              {"NO_ACANTILADO", 19},
              {"SALTABLE", 20},
              {"COLCHONETA", 21},
              {"INTR_VEHICULOS", 22},
              {"MUERTE_INST", 23},
              {"CUBIERTO", 24},
              {"HAY_BICHOS_ESQUIV", 25},
              {"AUTOTRANSFER_PEATONES", 26},
              {"AUTOTRANSFER_VEHICULOS", 27},
              {"SECTOR_PUERTA_INTERIOR", 28},
              {"PROX_INTRANS", 31}};

// Finds a name without regard to case and returns its index, or -1. N is deduced from the array,
// so both tables share this code.
template <size_t N> int BuscaNombre(const char* const (&tabla)[N], const char* n) {
    for (size_t i = 0; i < N; ++i)
        if (strcasecmp(tabla[i], n) == 0) return int(i);
    // A plain number is accepted too.
    char* fin;
    const long v = strtol(n, &fin, 10);
    // The whole string has to be a number that fits a byte: "12" gives 12, while "", "12x" and
    // "256" give -1. Values past the end of the table are accepted, so the numbers DumpEscenario
    // writes for unnamed codes can be parsed again.
    return (*n && !*fin && v >= 0 && v < 256) ? int(v) : -1;
}

int BitFlag(const char* n) {
    if (const int32_t bit = GetBitNombreFlagSector(n); bit >= 0) return bit;
    char* fin;
    const long v = strtol(n, &fin, 10);
    // The limit of 32 keeps the caller's shift of 1u within the width of the flags word.
    return (*n && !*fin && v >= 0 && v < 32) ? int(v) : -1;
}

std::string Texto(const CNodoEtiqueta* n) {
    char b[64] = {};
    n->ToCadena(b, sizeof(b));
    return b;
}

// Returns the failure code itself, so that the parser can report and leave in one statement; a
// null error drops the message.
int Falla(std::string* error, const std::string& m) {
    if (error) *error = m;
    return 1;
}

} // namespace

int32_t GetBitNombreFlagSector(const char* nombre) {
    for (const auto& f : kFlags)
        if (nombre && strcasecmp(f.nombre, nombre) == 0) return f.bit;
    return -1;
}

// A null result tells DumpEscenario to write the number in place of a name.
const char* GetNombreMedio(uint8_t m) {
    return m < 5 ? kMedios[m] : nullptr;
}
const char* GetNombreTerreno(uint8_t t) {
    return t < 17 ? kTerrenos[t] : nullptr;
}

// Zones and vertices are read before the sectors, because sectors name zones by text and vertices
// by index, and both are checked against the lists. d is cleared at the start and filled as
// reading goes on, so after a failure it holds the part read so far.
int ParseDescripcionSectores(const char* texto, CDescripcionSectores& d, std::string* error) {
    d = CDescripcionSectores();
    CFicheroEtiquetasTexto doc;
    if (doc.Parse(texto, nullptr) != 0 || !doc.GetRaiz()) return Falla(error, "texto no valido");
    const CNodoEtiqueta* r = doc.GetRaiz();
    char nombre[32] = {};
    r->GetCadena("NOMBRE", nombre, sizeof(nombre), "");
    d.nombre = nombre;
    if (const CNodoEtiqueta* z = r->GetHijo("ZONAS"))
        for (int i = 0; i < z->GetNumItems(); ++i)
            d.zonas.push_back(Texto(z->GetItem(i)));
    // Each zone takes one bit of the 64-bit mask in CSectorDescrito.
    if (d.zonas.size() > 64) return Falla(error, "mas de 64 zonas");
    const CNodoEtiqueta* v = r->GetHijo("VERTICES");
    for (int i = 0; v && i < v->GetNumItems(); ++i) {
        float p[2];
        v->GetItem(i)->ToPunto(p);
        d.vertices.push_back({p[0], p[1]});
    }
    const CNodoEtiqueta* ss = r->GetHijo("SECTORES");
    // Overlay sectors wait here and are appended after the loop. A text order of A, B (DOBLE), C
    // ends up as A, C, B, so the final numbers can differ from the text positions used in the
    // error messages.
    std::vector<CSectorDescrito> dobles;
    for (int i = 0; ss && i < ss->GetNumItems(); ++i) {
        const CNodoEtiqueta* s = ss->GetItem(i);
        CSectorDescrito sd;
        const std::string donde = "sector " + std::to_string(i) + ": ";
        if (const CNodoEtiqueta* vv = s->GetHijo("V"))
            for (int k = 0; k < vv->GetNumItems(); ++k) {
                const int32_t n = vv->GetItem(k)->ToInt();
                // The writer indexes d.vertices with these numbers without checking them again.
                if (n < 0 || size_t(n) >= d.vertices.size())
                    return Falla(error, donde + "vertice inexistente");
                sd.vertices.push_back(n);
            }
        if (sd.vertices.size() > size_t(MAX_BORDES_SECTOR)) return Falla(error, donde + "mas de 20 vertices");
        if (const CNodoEtiqueta* f = s->GetHijo("FLAGS"))
            for (int k = 0; k < f->GetNumItems(); ++k) {
                const std::string n = Texto(f->GetItem(k));
                const int bit = BitFlag(n.c_str());
                if (bit < 0) return Falla(error, donde + "flag desconocido " + n);
                sd.flags |= 1u << bit;
            }
        // PLANO wins when ALTURA is given as well. A sector with neither becomes flat at height 0.
        // The ALTURA branch sets the PLANO flag by itself, while a sector with explicit
        // coefficients has it when FLAGS lists it.
        if (s->GetHijo("PLANO")) {
            float p[3];
            s->GetVector3("PLANO", p, 0, 0, 0);
            sd.a = p[0];
            sd.b = p[1];
            sd.c = p[2];
        } else {
            sd.c = s->GetFloat("ALTURA", 0);
            sd.flags |= uint32_t(FlagSector::PLANO);
        }
        char t[32];
        s->GetCadena("MEDIO", t, sizeof(t), "TIERRA");
        int m = BuscaNombre(kMedios, t);
        if (m < 0) return Falla(error, donde + "medio desconocido");
        sd.medio = uint8_t(m);
        s->GetCadena("TERRENO", t, sizeof(t), "TIERRA");
        m = BuscaNombre(kTerrenos, t);
        if (m < 0) return Falla(error, donde + "terreno desconocido");
        sd.terreno = uint8_t(m);
        if (const CNodoEtiqueta* z = s->GetHijo("ZONAS"))
            for (int k = 0; k < z->GetNumItems(); ++k) {
                const std::string n = Texto(z->GetItem(k));
                // Zone names are compared exactly, case included, unlike flag, medium and terrain
                // names.
                auto it = std::find(d.zonas.begin(), d.zonas.end(), n);
                if (it == d.zonas.end()) return Falla(error, donde + "zona desconocida " + n);
                // The zone's place in the list is its bit; the 64-bit constant is needed for zones
                // from 32 up. The third zone gives mask 4.
                sd.zonas |= 1ull << (it - d.zonas.begin());
            }
        // One entry for each edge, zero by default, since BORDES lists just the edges that have
        // flags.
        sd.flagsBordes.assign(sd.vertices.size(), 0);
        if (const CNodoEtiqueta* b = s->GetHijo("BORDES"))
            for (int k = 0; k < b->GetNumItems(); ++k) {
                int32_t par[2];
                b->GetItem(k)->ToParEnteros(par);
                if (par[0] < 0 || size_t(par[0]) >= sd.vertices.size())
                    return Falla(error, donde + "borde inexistente");
                // Bits outside DE_FICHERO are dropped. An edge listed twice keeps its last value.
                sd.flagsBordes[par[0]] = uint32_t(par[1]) & FlagBorde::DE_FICHERO;
            }
        sd.abiertos.assign(sd.vertices.size(), 0);
        if (const CNodoEtiqueta* b = s->GetHijo("ABIERTOS"))
            for (int k = 0; k < b->GetNumItems(); ++k) {
                const int32_t i = b->GetItem(k)->ToInt();
                if (i < 0 || size_t(i) >= sd.vertices.size())
                    return Falla(error, donde + "borde inexistente");
                sd.abiertos[i] = 1;
            }
        // Tested after the whole sector has been read, so the copy put aside is complete.
        if (sd.flags & FlagSector::DOBLE)
            dobles.push_back(sd);
        else
            d.sectores.push_back(sd);
    }
    d.sectores.insert(d.sectores.end(), dobles.begin(), dobles.end());
    if (d.sectores.empty() || d.vertices.empty()) return Falla(error, "sin sectores o sin vertices");
    return 0;
}

namespace {

// Appends the value in little-endian order whatever the machine's own byte order; PonF does the
// same for floats.
void Pon32(std::vector<uint8_t>& o, uint32_t v) {
    uint8_t b[4];
    le::Store32(b, v);
    o.insert(o.end(), b, b + 4);
}
void PonF(std::vector<uint8_t>& o, float v) {
    uint8_t b[4];
    le::StoreF32(b, v);
    o.insert(o.end(), b, b + 4);
}
// Names fill a fixed field of 32 bytes, padded with zeros. strncpy stops at 31 characters and adds
// no terminator when it reaches that limit, so the cleared buffer supplies it.
void PonNombre(std::vector<uint8_t>& o, const std::string& n) {
    char b[32] = {};
    strncpy(b, n.c_str(), 31);
    o.insert(o.end(), b, b + 32);
}

// Builds the image without the grid block, in the order header, vertices, edges, sectors. The
// order of the calls is the file layout, so moving one shifts everything after it. Needs valid
// vertex indices and a flagsBordes entry for each edge, as ParseDescripcionSectores leaves them.
std::vector<uint8_t> EscribeSinRejilla(const CDescripcionSectores& d, int32_t formato) {
    std::vector<uint8_t> o;
    Pon32(o, uint32_t(formato));
    Pon32(o, 1);
    Pon32(o, uint32_t(d.zonas.size()));
    for (const std::string& z : d.zonas)
        PonNombre(o, z);
    PonNombre(o, d.nombre);
    // The totals stand ahead of the data they count, so they are added up in a pass of their own.
    uint32_t numBordes = 0, numDobles = 0;
    for (const CSectorDescrito& s : d.sectores) {
        numBordes += uint32_t(s.vertices.size());
        if (s.flags & FlagSector::DOBLE) numDobles++;
    }
    Pon32(o, uint32_t(d.vertices.size()));
    Pon32(o, numBordes);
    Pon32(o, uint32_t(d.sectores.size()));
    Pon32(o, numDobles);
    for (const CPunto2D& v : d.vertices) {
        PonF(o, v.x);
        PonF(o, v.y);
    }
    // Directed edges of every sector, to find each edge's reverse.
    std::map<std::pair<int32_t, int32_t>, std::vector<int32_t>> aristas;
    // The modulo closes the loop: vertices 4, 7, 9 give the edges 4-7, 7-9 and 9-4. Several
    // sectors can share a directed edge when an overlay lies over a main sector, hence a list for
    // each key.
    for (size_t i = 0; i < d.sectores.size(); ++i) {
        const auto& v = d.sectores[i].vertices;
        for (size_t k = 0; k < v.size(); ++k)
            aristas[{v[k], v[(k + 1) % v.size()]}].push_back(int32_t(i));
    }
    // Finds the sector across the edge a-b by looking up b-a. If sector 0 has 3-4 and sector 1 has
    // 4-3, each names the other. An overlay with no overlay on the far side falls back to the
    // first main sector found there; a main sector gets -1.
    auto vecino = [&](size_t i, int32_t a, int32_t b) {
        auto it = aristas.find({b, a});
        if (it == aristas.end()) return -1;
        const bool doble = d.sectores[i].flags & FlagSector::DOBLE;
        int32_t principal = -1;
        for (int32_t j : it->second) {
            // A sector that runs along an edge in both directions must not become its own
            // neighbour.
            if (size_t(j) == i) continue;
            const bool jd = d.sectores[j].flags & FlagSector::DOBLE;
            if (jd == doble) return j; // the same set first
            if (!jd && principal < 0) principal = j;
        }
        // A main sector does not name an overlay: the overlay's own edge links it.
        return doble ? principal : -1;
    };
    for (size_t i = 0; i < d.sectores.size(); ++i) {
        const CSectorDescrito& s = d.sectores[i];
        for (size_t k = 0; k < s.vertices.size(); ++k) {
            const int32_t a = s.vertices[k], b = s.vertices[(k + 1) % s.vertices.size()];
            Pon32(o, uint32_t(a));
            Pon32(o, uint32_t(b));
            Pon32(o, 0);
            // The size test lets a description built in code leave abiertos empty, which counts as
            // no open edges.
            const bool abierto = k < s.abiertos.size() && s.abiertos[k];
            // No neighbour is stored as -1, that is, all 32 bits set.
            Pon32(o, uint32_t(abierto ? -1 : vecino(i, a, b)));
            Pon32(o, s.flagsBordes[k]);
        }
    }
    // Runs on across sectors. The edges were written sector by sector in this same order, so each
    // sector owns the next consecutive numbers: with 4 and then 3 edges they are 0 to 3 and 4 to
    // 6.
    uint32_t borde = 0;
    for (const CSectorDescrito& s : d.sectores) {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        for (size_t k = 0; k < s.vertices.size(); ++k) {
            const CPunto2D& p = d.vertices[s.vertices[k]];
            // The first vertex seeds all four limits; starting from the zeros would stretch the
            // box to the origin. A sector without vertices keeps a box of zeros.
            if (k == 0 || p.x < minX) minX = p.x;
            if (k == 0 || p.y < minY) minY = p.y;
            if (k == 0 || p.x > maxX) maxX = p.x;
            if (k == 0 || p.y > maxY) maxY = p.y;
        }
        Pon32(o, uint32_t(s.vertices.size()));
        o.push_back(s.medio);
        o.push_back(s.terreno);
        o.push_back(0);
        o.push_back(0);
        Pon32(o, s.flags);
        PonF(o, s.a);
        PonF(o, s.b);
        PonF(o, s.c);
        Pon32(o, 0);
        Pon32(o, 0);
        // Low word first, which makes the pair a little-endian 64-bit mask.
        Pon32(o, uint32_t(s.zonas));
        Pon32(o, uint32_t(s.zonas >> 32));
        // Formats 0 and 1 carry two more words here than format 2, so the sector record differs in
        // size.
        if (formato != 2) {
            Pon32(o, 0);
            Pon32(o, 0);
        }
        // The box is two corners of three coordinates each, with z left at zero.
        for (float v : {minX, minY, 0.0f, maxX, maxY, 0.0f})
            PonF(o, v);
        for (size_t k = 0; k < s.vertices.size(); ++k)
            Pon32(o, borde++);
    }
    return o;
}

} // namespace

// Writes the image and, for formats other than 0, appends the grid block. The grid is not computed
// here: a format-0 image of the same description is loaded into a temporary scenario and its cells
// are copied. Both images list the sectors in the same order, so the numbers agree.
std::vector<uint8_t> EscribeSectores(const CDescripcionSectores& d, int32_t formato, int32_t tag,
                                     std::string* error) {
    std::vector<uint8_t> o = EscribeSinRejilla(d, formato);
    // Format 0 ends here, before the tag is looked at, so any tag value will do for it.
    if (formato == 0) return o;
    if (tag != TAG_REJILLA_HASH && tag != TAG_REJILLA_HAS2) {
        if (error) *error = "etiqueta de rejilla desconocida";
        return {};
    }
    // The grid the loader would build from the outlines, read back from a format-0 image.
    std::vector<uint8_t> sin = EscribeSinRejilla(d, 0);
    CEscenario e;
    const char* motivo = nullptr;
    if (LoadEscenarioSectores(e, sin.data(), sin.size(), &motivo) != 0) {
        // The loader may fail without setting a reason; a null pointer must not reach the string.
        if (error) *error = motivo ? motivo : "no se puede construir el escenario";
        return {};
    }
    const CRejillaSectores& g = e.rejilla;
    // TAG_REJILLA_HAS2 puts the number of all cell entries ahead of the cells, so they are counted
    // before any is written. A sector counts once for each cell that lists it.
    uint32_t total = 0;
    for (int32_t f = 0; f < g.GetFilas(); ++f)
        for (int32_t c = 0; c < g.GetColumnas(); ++c) {
            CSector** s;
            total += g.GetCeldaSectores(c, f, &s);
        }
    Pon32(o, uint32_t(tag));
    if (tag == TAG_REJILLA_HAS2) Pon32(o, total);
    Pon32(o, 0);
    Pon32(o, uint32_t(g.GetColumnas()));
    Pon32(o, uint32_t(g.GetFilas()));
    // Row by row, each cell as its count followed by its sector numbers. One row with the cells
    // {0} and {0, 1} gives the words 1, 0, 2, 0, 1 and a total of 3.
    for (int32_t f = 0; f < g.GetFilas(); ++f)
        for (int32_t c = 0; c < g.GetColumnas(); ++c) {
            CSector** s;
            const uint32_t n = g.GetCeldaSectores(c, f, &s);
            Pon32(o, n);
            for (uint32_t k = 0; k < n; ++k)
                Pon32(o, s[k]->numero);
        }
    return o;
}

namespace {

// The attribute makes the compiler check the arguments against the format; 2 and 3 are the
// positions of the format and of the first variable argument.
void Anade(std::string& o, const char* formato, ...) __attribute__((format(printf, 2, 3)));
void Anade(std::string& o, const char* formato, ...) {
    // A piece longer than 255 characters is cut, so long lists are added item by item and names
    // are limited to 31 characters.
    char b[256];
    va_list args;
    va_start(args, formato);
    vsnprintf(b, sizeof(b), formato, args);
    va_end(args);
    o += b;
}

} // namespace

// Writes text that ParseDescripcionSectores can read. Nine significant digits are enough to get
// the same float back.
std::string DumpEscenario(const CEscenario& e) {
    std::string o;
    Anade(o, "[ .NOMBRE \"%.31s\"\n  .ZONAS (", e.nombre);
    for (uint32_t i = 0; i < e.numZonas; ++i)
        Anade(o, " \"%.31s\"", e.zonas[i].nombre);
    o += " )\n  .VERTICES (";
    // Breaks the line before every fourth vertex, the first included.
    for (uint32_t i = 0; i < e.numVertices; ++i)
        Anade(o, "%s( %.9g %.9g )", i % 4 == 0 ? "\n    " : " ", double(e.vertices[i].x),
              double(e.vertices[i].y));
    o += " )\n  .SECTORES (\n";
    for (uint32_t i = 0; i < e.GetNumSectores(); ++i) {
        const CSector& s = *e.GetSectorPorNumero(i);
        o += "    [ .V (";
        // The edges point into the scenario's vertex array, so the pointer difference is the
        // vertex index.
        for (int32_t k = 0; k < s.numBordes; ++k)
            Anade(o, " %d", int(s.bordes[k].v0 - e.vertices));
        o += " )";
        // ALTURA makes the parser set the PLANO flag, so it is used just for level sectors that
        // have that flag. A level sector without it is written as .PLANO ( 0 0 h ), which leaves
        // the flag unset.
        if (s.HasFlags(FlagSector::PLANO) && s.a == 0 && s.b == 0)
            Anade(o, " .ALTURA %.9g", double(s.c));
        else
            Anade(o, " .PLANO ( %.9g %.9g %.9g )", double(s.a), double(s.b), double(s.c));
        o += " .FLAGS (";
        for (int bit = 0; bit < 32; ++bit) {
            // Clear bits are skipped; a set bit without a name goes out as its number, for example
            // 18.
            if (!(s.GetFlags() & (1ull << bit))) continue;
            const char* n = nullptr;
            for (const auto& f : kFlags)
                if (f.bit == bit) n = f.nombre;
            if (n)
                Anade(o, " %s", n);
            else
                Anade(o, " %d", bit);
        }
        o += " )";
        // The temporary strings from to_string live until the end of the full statement, so their
        // c_str pointers stay valid during the call.
        Anade(o, " .MEDIO %s .TERRENO %s",
              GetNombreMedio(s.medio) ? GetNombreMedio(s.medio) : std::to_string(s.medio).c_str(),
              GetNombreTerreno(s.terreno) ? GetNombreTerreno(s.terreno) : std::to_string(s.terreno).c_str());
        if (s.zonas) {
            o += " .ZONAS (";
            for (uint32_t z = 0; z < 64; ++z)
                if (s.zonas & (1ull << z)) {
                    // A bit past the zone list has no name to write and is left out.
                    if (z < e.numZonas) Anade(o, " \"%.31s\"", e.zonas[z].nombre);
                }
            o += " )";
        }
        // hay opens the list at the first edge with file flags and tells whether it has to be
        // closed, so a sector without such edges gets no BORDES entry.
        bool hay = false;
        for (int32_t k = 0; k < s.numBordes; ++k)
            if (s.bordes[k].flags & FlagBorde::DE_FICHERO) {
                if (!hay) o += " .BORDES (";
                hay = true;
                Anade(o, " ( %d %u )", int(k), unsigned(s.bordes[k].flags & FlagBorde::DE_FICHERO));
            }
        if (hay) o += " )";
        // Twinless edges of an overlay stay open when compiled again.
        hay = false;
        // Without this list, vecino would link such an edge to a main sector that has the same
        // edge reversed, and the side of a bridge would become a way through. Main sectors are
        // passed over by the loop condition.
        for (int32_t k = 0; s.HasFlags(FlagSector::DOBLE) && k < s.numBordes; ++k)
            if (!s.bordes[k].gemelo) {
                if (!hay) o += " .ABIERTOS (";
                hay = true;
                Anade(o, " %d", int(k));
            }
        if (hay) o += " )";
        o += " ]\n";
    }
    o += "  ) ]\n";
    return o;
}
