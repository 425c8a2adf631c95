// The key catalogue: reading the layout, the groups and the mapping; the groups' letters; writing the
// mapping back.
#include "Menus/Teclas/CCatalogoTeclas.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Menus/Ventanas/OyenteVentana.h"
#include "Plataforma/Ficheros.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Ficheros/CGestorFicheros.h"

namespace {

// A parsed document, released when it goes out of scope.
class Documento {
public:
    // Without a parser m_doc is null, and Raiz and Hijo then answer null just as for a file that
    // cannot be read.
    explicit Documento(const char* fichero)
        : m_doc(g_pGestorParser ? g_pGestorParser->LoadFichero(fichero, nullptr) : nullptr) {}
    ~Documento() {
        if (m_doc) g_pGestorParser->Release(m_doc);
    }
    // A copy would release the same document twice.
    Documento(const Documento&) = delete;
    Documento& operator=(const Documento&) = delete;
    // The nodes belong to the document, so they may be used only while this object lives.
    const CNodoEtiqueta* Raiz() const { return m_doc ? m_doc->GetRaiz() : nullptr; }
    const CNodoEtiqueta* Hijo(const char* nombre) const { return Raiz() ? Raiz()->GetHijo(nombre) : nullptr; }

private:
    CFicheroEtiquetas* m_doc;
};

// A missing node and a node without text both give an empty string. The result is a copy and
// outlives the document.
std::string Texto(const CNodoEtiqueta* n) {
    const char* t = n ? n->ToCadenaPtr() : nullptr;
    return t ? std::string(t) : std::string();
}

// The first item of a list whose own first item is that text, exactly.
const CNodoEtiqueta* BuscaPorNombre(const CNodoEtiqueta* lista, const std::string& nombre) {
    for (int i = 0; lista && i < lista->GetNumItems(); ++i) {
        const CNodoEtiqueta* item = lista->GetItem(i);
        if (item && item->GetItem(0) && Texto(item->GetItem(0)) == nombre) return item;
    }
    return nullptr;
}

// The letter of a mapping's first input: "KEY_" and one character other than '*'.
char LetraDeMapeado(const CNodoEtiqueta* alternativa) {
    // A mapping item is an action followed by its list of inputs. KEY_C as first input gives 'C';
    // KEY_F1 has six characters and gives 0. Digits pass, and the prefix must be in capitals.
    const CNodoEtiqueta* entradas = alternativa ? alternativa->GetItem(1) : nullptr;
    const std::string primera = Texto(entradas ? entradas->GetItem(0) : nullptr);
    if (primera.size() != 5 || primera.compare(0, 4, "KEY_") != 0 || primera[4] == '*') return 0;
    return primera[4];
}

struct CPareja {
    const char* oculto;
    const char* pareja;
};
// Items that share their key with the item before them and are never listed.
constexpr CPareja kParejas[] = {
    {"CUCHILLO_LANZABLE", "CUCHILLO"},
    {"RIFLE_ASOMADO", "RIFLE"},
    {"QUITAR_TRAJE_BUZO", "PONER_TRAJE_BUZO"},
};

// An item is hidden when kParejas names a partner for it, so a new pair in that table also takes
// its first item off the lists.
bool IsOculto(int32_t item) {
    return CCatalogoTeclas::GetItemPareja(item) != 0;
}

// The inputs must bring their own trailing space: CUCHILLO with "KEY_C " gives "( CUCHILLO ( KEY_C
// ) )" after the indent.
std::string LineaMapeado(const std::string& accion, const std::string& entradas) {
    return "    ( " + accion + " ( " + entradas + ") )\n";
}

// The letter of an alternative that is one letter key and nothing else; 0 for any other.
char LetraSola(const CNodoEtiqueta* alternativa) {
    // Stricter than LetraDeMapeado: a second input, a digit or a sign gives 0. It accepts a small
    // prefix and small letters, so key_c gives 'C'.
    const CNodoEtiqueta* entradas = alternativa ? alternativa->GetItem(1) : nullptr;
    if (!entradas || entradas->GetNumItems() != 1) return 0;
    const std::string t = Texto(entradas->GetItem(0));
    if (t.size() != 5 || (t.compare(0, 4, "KEY_") != 0 && t.compare(0, 4, "key_") != 0)) return 0;
    // toupper needs a value in the range of unsigned char; a plain negative char would be
    // undefined behaviour.
    const char c = char(std::toupper(static_cast<unsigned char>(t[4])));
    return c >= 'A' && c <= 'Z' ? c : 0;
}

std::string EntradaLetra(char letra) {
    return std::string("KEY_") + letra + " ";
}

} // namespace

// While this is null the player's file is accepted as soon as it can be parsed.
CCatalogoTeclas::FuncionValidador CCatalogoTeclas::s_validador = nullptr;

// An empty or absent list gives 0, and an entry with no owner is never visible. Names not in the
// table are ignored.
uint32_t CCatalogoTeclas::MascaraDuenos(const CNodoEtiqueta* lista) {
    struct CBit {
        const char* nombre;
        uint32_t bit;
    };
    static constexpr CBit kBits[] = {
        {"GRUPO", DUENO_GRUPO},     {"FRANCOTIRADOR", DUENO_FRANCOTIRADOR},
        {"LANCHERO", DUENO_LANCHERO}, {"CONDUCTOR", DUENO_CONDUCTOR},
        {"ESPIA", DUENO_ESPIA},     {"RATERO", DUENO_RATERO},
        {"ARTIFICIERO", DUENO_ARTIFICIERO}, {"TURVANO", DUENO_TURVANO},
        {"ALIADOS", DUENO_ALIADOS},
    };
    uint32_t mascara = 0;
    for (int i = 0; lista && i < lista->GetNumItems(); ++i) {
        const std::string nombre = Texto(lista->GetItem(i));
        if (nombre == "TODOS") {
            // Sets the whole mask at once; names after it can only add bits, so the order in the
            // list does not matter.
            mascara = DUENO_TODOS;
            continue;
        }
        for (const CBit& b : kBits)
            if (nombre == b.nombre) mascara |= b.bit;
    }
    return mascara;
}

int32_t CCatalogoTeclas::GetItemPareja(int32_t item) {
    // Stops an item of 0 from matching a pair whose hidden name is looked up as 0.
    if (item == 0) return 0;
    for (const CPareja& p : kParejas)
        if (FindItemInterfaz(p.oculto) == item) return FindItemInterfaz(p.pareja);
    return 0;
}

// Starts from an empty catalogue, so it can be called again to change between the player's keys
// and the shipped ones. On false no entries are left and the number of groups is -1.
bool CCatalogoTeclas::Load(bool defectos) {
    Free();
    const char* fichero = kFicheroDefecto;
    if (!defectos) {
        // A player's file the input mapper refuses is not the player's keys: the shipped ones are.
        Documento usuario(kFicheroUsuario);
        if (usuario.Raiz() && (!s_validador || s_validador(kFicheroUsuario))) fichero = kFicheroUsuario;
    }
    Documento mapeado(fichero), interfaz(kFicheroInterfaz), grupos(kFicheroGrupos);
    const CNodoEtiqueta* jvkeys = mapeado.Hijo("MAPEADO_JVKEYS");
    const CNodoEtiqueta* botones = interfaz.Hijo("BOTONES");
    const CNodoEtiqueta* duenos = interfaz.Hijo("DUENOS");
    const CNodoEtiqueta* listaGrupos = grupos.Hijo("GRUPOS_TECLAS_ACCIONES");
    if (!jvkeys || !botones || !duenos || !listaGrupos) {
        // Names one file only, the first one lacking in this order: mapping, groups, interface.
        plat::Traza("Teclas: falta %s; el catalogo queda vacio",
                    !jvkeys ? fichero : !listaGrupos ? kFicheroGrupos : kFicheroInterfaz);
        return false;
    }
    // Item 0 of DUENOS is passed over; the three lists after it feed one vector, so an action
    // present in several lists gets several entries.
    for (int lista = 1; lista <= 3; ++lista) {
        const CNodoEtiqueta* l = duenos->GetItem(lista);
        for (int i = 0; l && i < l->GetNumItems(); ++i) {
            const CNodoEtiqueta* e = l->GetItem(i);
            const CNodoEtiqueta* n = e ? e->GetItem(1) : nullptr;
            if (!n) continue;
            EntradaTecla t;
            const char* jvkey = n->GetCadenaPtr("JVKEY", nullptr);
            // An entry without JVKEY is kept but has no action, so it takes no letter and no group
            // from the files.
            t.tieneAccion = jvkey != nullptr;
            t.accion = jvkey ? jvkey : "";
            if (t.tieneAccion) t.letra = LetraDeMapeado(BuscaPorNombre(jvkeys, t.accion));
            if (const CNodoEtiqueta* g = t.tieneAccion ? BuscaPorNombre(listaGrupos, t.accion) : nullptr)
                t.grupo = g->GetItem(1) ? g->GetItem(1)->ToInt() : -1;
            // Any negative group becomes -1, the mark that makes NumeraGrupos give the entry a
            // group of its own.
            if (t.grupo < -1) t.grupo = -1;
            // Item, tooltip, picture and owners are read only for entries with BMPS; the others
            // still count in the group numbering.
            const char* bmps = n->GetCadenaPtr("BMPS", nullptr);
            if (bmps) {
                t.item = FindItemInterfaz(n->GetCadenaPtr("ELEM", ""));
                t.tooltip = PackCodigo(n->GetCadenaPtr("HTIP", ""));
                // The last button that names the picture wins.
                const CNodoEtiqueta* boton = nullptr;
                for (int b = 0; b < botones->GetNumItems(); ++b) {
                    const CNodoEtiqueta* nodo = botones->GetItem(b);
                    const CNodoEtiqueta* info = nodo ? nodo->GetHijo("INFOBOTON") : nullptr;
                    if (info && Texto(info->GetItem(0)) == bmps) boton = nodo;
                }
                const CNodoEtiqueta* info = boton ? boton->GetHijo("INFOBOTON") : nullptr;
                // In INFOBOTON the first item is the name compared above, and the second holds a
                // list whose first entry starts with the image's name. Each level may be missing,
                // and the image name is then empty.
                const CNodoEtiqueta* dibujos = info && info->GetItem(1) ? info->GetItem(1)->GetItem(0) : nullptr;
                const std::string imagen = Texto(dibujos ? dibujos->GetItem(0) : nullptr);
                const char* libreria = boton ? boton->GetCadenaPtr("LIBRERIA", nullptr) : nullptr;
                if (libreria && g_pFactoriaGRL) {
                    // Each entry keeps its own load of the library, even when several share one,
                    // and Free releases it once per entry.
                    t.libreria = g_pFactoriaGRL->Load((std::string("DATA\\INTERFAZ\\") + libreria).c_str());
                    if (t.libreria && !imagen.empty()) t.imagen = t.libreria->GetImagen(imagen.c_str());
                    t.nombreImagen = imagen;
                }
                t.duenos = MascaraDuenos(n->GetHijo("TURVANOS"));
            }
            m_entradas.push_back(std::move(t));
        }
    }
    // The order matters: ReparaLetras walks the groups numbered here and treats the letters found
    // by LeeFijas as taken.
    NumeraGrupos();
    Documento plantilla(kFicheroDefecto);
    LeeFijas(plantilla.Hijo("MAPEADO_JVKEYS"));
    // This compares pointers, which works because fichero only ever holds one of the two
    // constants. Only a player's file has its double letters repaired.
    if (fichero == kFicheroUsuario) ReparaLetras(plantilla.Hijo("MAPEADO_JVKEYS"));
    return true;
}

// The first entry with owners for the action decides: if it has no picture or is hidden the answer
// is null, and later entries are not tried. The pointer lasts only until m_entradas changes.
const EntradaTecla* CCatalogoTeclas::EntradaDeAccion(const std::string& accion) const {
    for (const EntradaTecla& e : m_entradas)
        if (e.tieneAccion && e.duenos && e.accion == accion)
            return e.libreria && e.imagen && !IsOculto(e.item) ? &e : nullptr;
    return nullptr;
}

// A letter is fixed when the shipped mapping gives it alone to an action with no visible entry.
// The player has no button to change such a key, so no group may take it.
void CCatalogoTeclas::LeeFijas(const CNodoEtiqueta* plantilla) {
    m_fijas.clear();
    for (int i = 0; plantilla && i < plantilla->GetNumItems(); ++i) {
        const CNodoEtiqueta* t = plantilla->GetItem(i);
        const std::string accion = Texto(t ? t->GetItem(0) : nullptr);
        const char letra = LetraSola(t);
        if (letra && !EntradaDeAccion(accion)) m_fijas.emplace_back(letra, accion);
    }
}

std::string CCatalogoTeclas::GetAccionFija(int32_t letra) const {
    for (const auto& [l, accion] : m_fijas)
        if (l == letra) return accion;
    return std::string();
}

// Fixed letters claim first, then the groups in rising number. If groups 2 and 5 both have 'C',
// group 2 keeps it and group 5 goes back to its shipped letter, or to none when that one is taken.
void CCatalogoTeclas::ReparaLetras(const CNodoEtiqueta* plantilla) {
    std::string usadas;
    for (const auto& f : m_fijas)
        usadas += f.first;
    for (int32_t g = 0; g < m_numGrupos; ++g) {
        const int32_t letra = GetLetraGrupo(g);
        // A group with no key or no visible entry neither claims a letter nor gets repaired.
        if (letra <= 0 || !CuentaGrupo(g)) continue;
        if (usadas.find(char(letra)) == std::string::npos) {
            usadas += char(letra);
            continue;
        }
        char defecto = 0;
        // Takes the first shipped letter found among the group's entries; those without one are
        // passed over.
        for (const EntradaTecla& e : m_entradas)
            if (e.grupo == g && e.tieneAccion && !defecto) defecto = LetraDeMapeado(BuscaPorNombre(plantilla, e.accion));
        if (defecto && usadas.find(defecto) != std::string::npos) defecto = 0;
        // A later group that already has this letter keeps it; giving it away here would only move
        // the clash to that group.
        for (int32_t otro = g + 1; defecto && otro < m_numGrupos; ++otro)
            if (CuentaGrupo(otro) && GetLetraGrupo(otro) == defecto) defecto = 0;
        SetLetraGrupo(g, defecto);
        if (defecto) usadas += defecto;
        plat::Traza("Teclas: %s da la tecla %c a dos acciones; el grupo %d %s%c", kFicheroUsuario, char(letra), g,
                    defecto ? "vuelve a la " : "queda sin tecla", defecto ? defecto : ' ');
    }
}

// Entries without a group each get a new one above the highest in use: 0, 3, -1, -1 become 0, 3,
// 4, 5, and m_numGrupos is 6. Numbers such as 1 and 2 may stay unused, so callers have to expect
// empty groups.
void CCatalogoTeclas::NumeraGrupos() {
    if (m_entradas.empty()) {
        m_numGrupos = -1;
        return;
    }
    int32_t mayor = -1;
    for (const EntradaTecla& e : m_entradas)
        mayor = std::max(mayor, e.grupo);
    for (EntradaTecla& e : m_entradas)
        if (e.grupo < 0) e.grupo = ++mayor;
    m_numGrupos = mayor + 1;
}

void CCatalogoTeclas::Free() {
    // The libraries go back to the factory before the vector is cleared, since the entries hold
    // the only pointers to them here.
    for (EntradaTecla& e : m_entradas)
        if (e.libreria && g_pFactoriaGRL) g_pFactoriaGRL->Release(e.libreria);
    m_entradas.clear();
    m_numGrupos = -1;
}

// An index out of range is simply not visible. The other conditions match those in
// EntradaDeAccion, so both must change together.
bool CCatalogoTeclas::IsVisible(int32_t entrada) const {
    if (entrada < 0 || entrada >= GetNumEntradas()) return false;
    const EntradaTecla& e = m_entradas[size_t(entrada)];
    return e.libreria && e.imagen && e.duenos && !IsOculto(e.item);
}

// Entries of one group may have loaded different letters; the first one set speaks for the group,
// and 0 means no key.
int32_t CCatalogoTeclas::GetLetraGrupo(int32_t grupo) const {
    for (const EntradaTecla& e : m_entradas)
        if (e.grupo == grupo && e.letra > 0) return e.letra;
    return 0;
}

// Writes to all entries of the group, hidden ones too, so paired items follow. A letter of 0 takes
// the key away; the limit of 127 keeps the value positive in a char.
void CCatalogoTeclas::SetLetraGrupo(int32_t grupo, int32_t letra) {
    if (grupo < 0 || letra < 0 || letra > 127) return;
    for (EntradaTecla& e : m_entradas)
        if (e.grupo == grupo) e.letra = char(letra);
}

int32_t CCatalogoTeclas::CuentaGrupo(int32_t grupo) const {
    int32_t n = 0;
    for (int32_t i = 0; i < GetNumEntradas(); ++i)
        if (m_entradas[size_t(i)].grupo == grupo && IsVisible(i)) ++n;
    return n;
}

// Only visible entries answer, so a fixed letter is not found here; GetAccionFija covers those.
int32_t CCatalogoTeclas::GetGrupoDeLetra(int32_t letra) const {
    for (int32_t i = 0; i < GetNumEntradas(); ++i)
        if (IsVisible(i) && m_entradas[size_t(i)].letra == letra) return m_entradas[size_t(i)].grupo;
    return -1;
}

// The shipped file is the template: its order and its inputs for actions outside the catalogue are
// kept, and only the catalogue's letters are put in. Without that file the text is empty.
std::string CCatalogoTeclas::TextoMapeado() const {
    Documento plantilla(kFicheroDefecto);
    if (!plantilla.Raiz()) return std::string();
    std::string s = "[\n";
    if (const CNodoEtiqueta* rangos = plantilla.Hijo("RANGOS_JOYSTICK")) {
        char linea[96];
        auto valor = [&](int i) { return rangos->GetItem(i) ? rangos->GetItem(i)->ToInt() : 0; };
        // Three 32-bit numbers need fewer than 70 characters with the text around them, so the
        // line fits; a missing range is written as 0.
        std::snprintf(linea, sizeof(linea), "  .RANGOS_JOYSTICK ( %d %d %d )\n", valor(0), valor(1), valor(2));
        s += linea;
    }
    // Marks by index the entries written in the first pass, so that the second adds only what is
    // left.
    std::vector<bool> escrita(m_entradas.size(), false);
    // Buttons of one action in several owner lists, or a repeat in the shipped file, would write the
    // same alternative again: the mapper gains nothing from it, and it reads as a key bound twice.
    std::set<std::string> escritas;
    auto linea = [&](const std::string& accion, const std::string& entradas) {
        std::string l = LineaMapeado(accion, entradas);
        // The whole line is the key of the set, so one action with two different inputs is still
        // written twice.
        if (escritas.insert(l).second) s += l;
    };
    s += "  .MAPEADO_JVKEYS \n  (\n";
    const CNodoEtiqueta* jvkeys = plantilla.Hijo("MAPEADO_JVKEYS");
    for (int i = 0; jvkeys && i < jvkeys->GetNumItems(); ++i) {
        const CNodoEtiqueta* t = jvkeys->GetItem(i);
        const std::string accion = Texto(t ? t->GetItem(0) : nullptr);
        // A catalogue action drops its shipped inputs and gets the one letter. Several shipped
        // alternatives of it thus give the same line, and only the first is written.
        if (const EntradaTecla* e = EntradaDeAccion(accion)) {
            // A group left without a key leaves its actions without one.
            if (e->letra) {
                linea(accion, EntradaLetra(e->letra));
                // The pointer leads into m_entradas, so the subtraction gives the entry's index.
                // Other entries of the same action stay unmarked and are caught later by the
                // repeated line.
                escrita[size_t(e - m_entradas.data())] = true;
            }
            continue;
        }
        std::string entradas;
        const CNodoEtiqueta* lista = t ? t->GetItem(1) : nullptr;
        for (int k = 0; lista && k < lista->GetNumItems(); ++k)
            entradas += Texto(lista->GetItem(k)) + " ";
        // Actions outside the catalogue keep all their inputs, joined with spaces; one without
        // inputs is left out.
        if (!entradas.empty()) linea(accion, entradas);
    }
    // Adds visible entries whose action the shipped mapping does not list, provided they have a
    // letter.
    for (int32_t k = 0; k < GetNumEntradas(); ++k) {
        const EntradaTecla& e = m_entradas[size_t(k)];
        if (!IsVisible(k) || escrita[size_t(k)] || !e.tieneAccion || e.letra <= 0) continue;
        linea(e.accion, EntradaLetra(e.letra));
        escrita[size_t(k)] = true;
    }
    s += "\n  )\n]";
    return s;
}

// Answers 0 when the file was written and 1 when there is no file manager or the write failed.
int CCatalogoTeclas::SaveMapeado() const {
    if (!g_pGestorFicheros) return 1;
    const std::string texto = TextoMapeado();
    g_pGestorFicheros->SetAtributos(kFicheroUsuario);
    char carpeta[MAX_RUTA];
    g_pGestorFicheros->GetRutaCompleta("OUTPUT", carpeta, sizeof(carpeta));
    // The folder is made before the write, so a first save does not depend on it being there.
    plat::CrearCarpeta(carpeta);
    if (g_pGestorFicheros->GuardaSeguro(kFicheroUsuario, texto.data(), uint32_t(texto.size())) !=
        0) {
        plat::Traza("Teclas: %s no se puede escribir; sigue el anterior", kFicheroUsuario);
        return 1;
    }
    plat::Traza("Teclas: %s escrito (%zu bytes)", kFicheroUsuario, texto.size());
    return 0;
}
