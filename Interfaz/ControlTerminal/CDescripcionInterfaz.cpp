// The terminal layout: reading and checking "INTERFAZ.MSB", building element trees per owner, and the
// routing of states, clicks and switches to the elements.
#include "Interfaz/ControlTerminal/CDescripcionInterfaz.h"

#include "Interfaz/ControlTerminal/ElementosOpciones.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "Interfaz/ControlTerminal/CElementoTerminal.h"
#include "Interfaz/ControlTerminal/CVentanaTerminal.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"
#include "utils/LittleEndian.h"

#include <cstring>
#include <map>
#include <vector>
#include <strings.h>

namespace {

// The general terminal's own items, built at load in this order.
constexpr int32_t kItemsGenerales[] = {173, 174, 142, 70, 73, 74, 109, 110, 113, 78, 145, 146, 147,
                                       149, 150, 151, 153, 154, 155, 157, 158, 171, 172};
// Load builds it ahead of the general list, and its result is not looked at: a layout without it
// still loads.
constexpr int32_t kItemInfoMultijugador = 170;

// A missing node or one without text reads as "", so the callers can compare and search with no
// null test.
const char* Texto(const CNodoEtiqueta* n) {
    const char* t = n ? n->ToCadenaPtr() : nullptr;
    return t ? t : "";
}

// An entry is a pair: item 0 names the element's type and item 1 is the block with its keys.
// Anything shorter gives null, and the readers skip it.
const CNodoEtiqueta* Bloque(const CNodoEtiqueta* entrada) {
    return entrada && entrada->GetNumItems() >= 2 ? entrada->GetItem(1) : nullptr;
}

// The keys whose texts the layout and the widgets copy; longer texts are a damaged file.
constexpr const char* kClavesTexto[] = {"ELEM", "CONTENIDOEN", "GRUPO", "HTIP", "JVKEY", "LAYOUT", "BMPS",
                                        "TAM", "POS", "TLE", "LIBRERIA", "NOMBREBARRA"};

// A coordinate is a number or one of four names tied to the screen size, in any letter case. An
// absent one passes.
bool CoordenadaValida(const CNodoEtiqueta* n) {
    if (!n) return true;
    const char* t = n->ToCadenaPtr();
    if (t && (!strcasecmp(t, "SIZEX") || !strcasecmp(t, "-SIZEX") || !strcasecmp(t, "SIZEY") ||
              !strcasecmp(t, "-SIZEY")))
        return true;
    return n->IsNumero();
}

} // namespace

CDescripcionInterfaz::CDescripcionInterfaz() = default;

// Free leaves null pointers and empty lists behind, so running it again after an earlier Free or a
// failed Load does no harm.
CDescripcionInterfaz::~CDescripcionInterfaz() {
    Free();
}

// Free does not touch m_error, so the reason can still be read after everything else is gone. The
// constant 1 lets a caller fail with `return Falla(...)`.
int32_t CDescripcionInterfaz::Falla(const std::string& motivo) {
    m_error = m_fichero + ": " + motivo;
    plat::Traza("Terminal: %s", m_error.c_str());
    Free();
    return 1;
}

// Answers null for an empty name, and for any name once the document has been let go.
const CNodoEtiqueta* CDescripcionInterfaz::Seccion(const char* seccion, const char* nombre) const {
    const CNodoEtiqueta* s = m_raizDoc ? m_raizDoc->GetHijo(seccion) : nullptr;
    return s && nombre && nombre[0] ? s->GetHijo(nombre) : nullptr;
}

// Takes the document from one of three sources, checks it whole, and only then builds the general
// terminal for owner 0. Each failure goes through Falla, so a failed Load leaves no elements and
// no document behind.
int32_t CDescripcionInterfaz::Load(IReceptorTerminal* receptor, const char* texto) {
    Free();
    m_error.clear();
    m_receptor = receptor;
    // The per-owner tables are sized before anything is built, since Construye and the panel calls
    // index them by owner. Free has just emptied the element lists.
    m_duenos.resize(NUM_DUENOS);
    m_mostrado.assign(NUM_DUENOS, 0);
    m_abierta.assign(NUM_DUENOS, 0);
    m_guardadas.assign(size_t(NUM_DUENOS) * NUM_ITEMS_INTERFAZ, 0);
    // A null text keeps the one from an earlier Load, which is then read again.
    if (texto) m_texto = texto;

    if (m_texto.empty() && g_pGestorParser) {
        // The parser keeps the document: binary nodes find their tables through it.
        m_documento = g_pGestorParser->LoadFichero(FICHERO, nullptr);
        // A document from the parser goes back through its Release; the ones made below are
        // deleted here. SueltaDocumento chooses by this flag, so it has to be right before the
        // first Falla.
        m_bDocumentoPropio = false;
        if (!m_documento) return Falla("no se puede leer o no es un fichero de etiquetas");
    } else if (!m_texto.empty()) {
        m_bDocumentoPropio = true;
        auto* doc = new CFicheroEtiquetasTexto;
        // Stored before it is parsed, so that Falla frees it if the text turns out to be bad.
        m_documento = doc;
        if (doc->Parse(m_texto.c_str(), nullptr) != 0 || !doc->IsOk()) return Falla("no es un fichero de etiquetas");
    } else {
        m_bDocumentoPropio = true;
        uint32_t tam = 0;
        std::unique_ptr<char[]> datos(ReadFicheroCompleto(FICHERO, &tam));
        if (!datos) return Falla("no se puede leer");
        int fallo;
        // The length is tested first because a file under 4 bytes has no mark to compare. Without
        // the binary mark the data is read as text.
        if (tam >= 4 && std::memcmp(datos.get(), "BSMB", 4) == 0) {
            auto* doc = new CFicheroEtiquetasBinario;
            m_documento = doc;
            fallo = doc->Read(reinterpret_cast<const uint8_t*>(datos.get()), tam);
        } else {
            auto* doc = new CFicheroEtiquetasTexto;
            m_documento = doc;
            fallo = doc->Parse(datos.get(), nullptr);
        }
        if (fallo || !m_documento->IsOk()) return Falla("no es un fichero de etiquetas");
    }
    m_raizDoc = m_documento->GetRaiz();
    if (!m_raizDoc) return Falla("no tiene raiz");
    // FindDueno answers from this index, so it must be filled before the first element is built.
    IndexaEntradas();
    // Comprueba has already reported through Falla; LoadBotones only returns a code, so its
    // failure is named here.
    if (Comprueba() != 0) return 1;
    if (LoadBotones() != 0) return Falla("la seccion BOTONES esta danada");

    // Owner 0 with group 0 is the general terminal.
    BuildElemento(0, 0, FindDueno(0, kItemInfoMultijugador));
    for (int32_t item : kItemsGenerales)
        if (BuildItem(0, 0, item) != 0) return Falla("el terminal general no se construye");

    if (g_pFactoriaGRL) {
        // Without a library factory m_terminal stays null and the load still succeeds; with one,
        // the library is required.
        m_terminal = g_pFactoriaGRL->Load(LIBRERIA_TERMINAL);
        if (!m_terminal) return Falla("falta la libreria TERMINAL.GRL");
    }
    // The panel is still marked hidden here, so this updates the elements without refreshing them;
    // ShowPanel then refreshes each one once.
    UpdatePanel(0, nullptr, 0);
    ShowPanel(0, true);
    // Set last: while it is false, Construye gives new windows no screen size and leaves that to
    // SetResolucion.
    m_bCargada = true;
    return 0;
}

// Everything the elements will read is checked once here, so a damaged file fails whole, named, before
// a single widget exists.
int32_t CDescripcionInterfaz::Comprueba() {
    const CNodoEtiqueta* duenos = m_raizDoc->GetHijo("DUENOS");
    // A layout without owners is valid; the items asked for then simply have no entry.
    if (!duenos) return 0;
    const int32_t n = duenos->GetNumItems();
    if (n > NUM_GRUPOS_DUENOS) return Falla("DUENOS tiene " + std::to_string(n) + " grupos");
    for (int32_t g = 0; g < n; ++g)
        if (CompruebaGrupo(duenos->GetItem(g), g) != 0) return 1;
    return 0;
}

// Checks the entries one by one while noting which item sits in which container, and then follows
// those containers for loops. The first problem found fails the whole file with the element's
// name.
int32_t CDescripcionInterfaz::CompruebaGrupo(const CNodoEtiqueta* grupo, int32_t indice) {
    if (!grupo) return 0;
    const int32_t n = grupo->GetNumItems();
    const std::string nombreGrupo = "grupo " + std::to_string(indice) + " de DUENOS";
    if (n > MAX_ENTRADAS_GRUPO) return Falla(nombreGrupo + " tiene " + std::to_string(n) + " entradas");
    std::map<int32_t, int32_t> padres; // item -> container item
    for (int32_t i = 0; i < n; ++i) {
        const CNodoEtiqueta* entrada = grupo->GetItem(i);
        const CNodoEtiqueta* bloque = Bloque(entrada);
        // An entry that isn't a pair is passed over here and in the index, so it does no harm.
        if (!bloque) continue;
        const char* tipo = Texto(entrada->GetItem(0));
        const char* elem = bloque->GetCadenaPtr("ELEM", "");
        const std::string nombre = std::string("el elemento \"") + (elem ? elem : "") + "\" del " + nombreGrupo;
        for (const char* clave : kClavesTexto) {
            const CNodoEtiqueta* v = bloque->GetHijo(clave);
            const char* t = v ? v->ToCadenaPtr() : nullptr;
            // A text of exactly MAX_TEXTO characters still passes.
            if (t && std::strlen(t) > size_t(MAX_TEXTO)) return Falla(nombre + ": texto " + clave + " demasiado largo");
        }
        // Caught here, an unknown type gives a named error; in Construye it would just leave the
        // element out.
        if (!IsTipoElementoTerminal(tipo)) return Falla(nombre + ": tipo desconocido \"" + tipo + "\"");
        const char* grupoTexto = bloque->GetCadenaPtr("GRUPO", "");
        // Group 0 means the name is unknown. An empty name is allowed and means no group was
        // given.
        if (grupoTexto && grupoTexto[0] && FindGrupoInterfaz(grupoTexto) == 0)
            return Falla(nombre + ": grupo desconocido \"" + grupoTexto + "\"");
        // COORDS may be absent, but when present it needs at least two items, each a valid
        // coordinate.
        if (const CNodoEtiqueta* c = bloque->GetHijo("COORDS")) {
            if (c->GetNumItems() < 2 || !CoordenadaValida(c->GetItem(0)) || !CoordenadaValida(c->GetItem(1)))
                return Falla(nombre + ": COORDS no es un punto");
        }
        const int32_t item = FindItemInterfaz(elem);
        const int32_t padre = FindItemInterfaz(bloque->GetCadenaPtr("CONTENIDOEN", ""));
        if (item == 0) continue; // an entry of no item builds nothing; the others still do
        if (padre == item) return Falla(nombre + ": esta contenido en si mismo");
        // Only items with a container are noted, so a chain ends at the first item missing from
        // the map.
        if (padre != 0 && !padres.count(item)) padres[item] = padre;
    }
    // A container chain that comes back to where it started would build forever.
    for (const auto& [item, padre] : padres) {
        // Follows the chain from each item. If 70 is in 73 and 73 in 70, starting at 70 comes back
        // to 70. An item that only leads into such a loop never meets itself again; for it the
        // step count passes the size of the map and stops the walk.
        int32_t actual = padre;
        for (size_t pasos = 0; actual != 0; ++pasos) {
            if (actual == item || pasos > padres.size())
                return Falla(std::string("el elemento \"") + GetNombreItemInterfaz(item) + "\" del " + nombreGrupo +
                             ": CONTENIDOEN forma un ciclo");
            auto it = padres.find(actual);
            actual = it == padres.end() ? 0 : it->second;
        }
    }
    return 0;
}

// Returns 1 for damaged data and leaves the report to Load, whose Falla also drops the buttons
// already added.
int32_t CDescripcionInterfaz::LoadBotones() {
    const CNodoEtiqueta* botones = m_raizDoc->GetHijo("BOTONES");
    if (!botones) return 0;
    const int32_t n = botones->GetNumItems();
    if (n > MAX_BOTONES) return 1;
    for (int32_t i = 0; i < n; ++i) {
        const CNodoEtiqueta* set = botones->GetItem(i);
        const CNodoEtiqueta* info = set ? set->GetHijo("INFOBOTON") : nullptr;
        // A set without INFOBOTON is skipped, while one whose name is missing counts as damage.
        if (!info) continue;
        const CNodoEtiqueta* nombre = info->GetItem(0);
        if (!nombre || !nombre->ToCadenaPtr()) return 1;
        const CNodoEtiqueta* lista = info->GetItem(1);
        // A button without a list of states isn't kept, so FindBoton won't find it.
        if (!lista) continue;
        CInfoBoton b;
        b.nombre = nombre->ToCadenaPtr();
        const int32_t estados = lista->GetNumItems();
        if (estados > MAX_ESTADOS_BOTON) return 1;
        for (int32_t k = 0; k < estados; ++k) {
            const CNodoEtiqueta* r = lista->GetItem(k);
            // The first text of a state is required; the other three become "" when missing.
            if (!r || !r->GetItem(0) || !r->GetItem(0)->ToCadenaPtr()) return 1;
            std::array<std::string, 4> textos;
            for (int32_t t = 0; t < 4; ++t) {
                const char* s = r->GetItem(t) ? r->GetItem(t)->ToCadenaPtr() : nullptr;
                if (s && std::strlen(s) > size_t(MAX_TEXTO)) return 1;
                textos[size_t(t)] = s ? s : "";
            }
            b.entradas.push_back(std::move(textos));
        }
        const char* lib = set->GetCadenaPtr("LIBRERIA", "");
        b.libreria = lib ? lib : "";
        b.usarLibreria = set->GetBool("USARLIBRERIA", false);
        m_botones.push_back(std::move(b));
    }
    return 0;
}

// The first button of that name wins, in any letter case. The pointer goes into m_botones, so it
// is good until the next Load or Free.
const CInfoBoton* CDescripcionInterfaz::FindBoton(const char* nombre) const {
    if (!nombre) return nullptr;
    for (const CInfoBoton& b : m_botones)
        if (strcasecmp(b.nombre.c_str(), nombre) == 0) return &b;
    return nullptr;
}

// Item 0 means no item and is refused. Once the document is let go the table is empty and every
// search gives null.
const CNodoEtiqueta* CDescripcionInterfaz::FindDueno(int32_t grupo, int32_t item) const {
    if (grupo < 0 || size_t(grupo) >= m_entradas.size() || item <= 0 || item >= NUM_ITEMS_INTERFAZ) return nullptr;
    return m_entradas[size_t(grupo)][size_t(item)];
}

// A terminal builds every owner's entries item by item: each group's entries are looked up by item once,
// when the document is read.
void CDescripcionInterfaz::IndexaEntradas() {
    m_entradas.clear();
    const CNodoEtiqueta* duenos = m_raizDoc ? m_raizDoc->GetHijo("DUENOS") : nullptr;
    const int32_t grupos = duenos ? duenos->GetNumItems() : 0;
    for (int32_t grupo = 0; grupo < grupos; ++grupo) {
        // A null group gets its table of nulls too, so that a table's position stays equal to its
        // group's number.
        std::vector<const CNodoEtiqueta*>& entradas = m_entradas.emplace_back(NUM_ITEMS_INTERFAZ, nullptr);
        const CNodoEtiqueta* g = duenos->GetItem(grupo);
        const int32_t n = g ? g->GetNumItems() : 0;
        for (int32_t i = 0; i < n; ++i) {
            const CNodoEtiqueta* entrada = g->GetItem(i);
            const CNodoEtiqueta* bloque = Bloque(entrada);
            const int32_t item = bloque ? FindItemInterfaz(bloque->GetCadenaPtr("ELEM", "")) : 0;
            // When two entries name the same item the first one counts. The table holds pointers
            // into the document, so SueltaDocumento clears it along with that.
            if (item > 0 && !entradas[size_t(item)]) entradas[size_t(item)] = entrada;
        }
    }
}

// Fails only when the document is gone. An item with no entry builds nothing and still returns 0,
// so owners may lack some items.
int32_t CDescripcionInterfaz::BuildItem(int32_t dueno, int32_t grupo, int32_t item) {
    if (!m_raizDoc) return 1;
    BuildElemento(dueno, grupo, FindDueno(grupo, item));
    return 0;
}

CElementoTerminal* CDescripcionInterfaz::BuildElemento(int32_t dueno, int32_t grupo, const CNodoEtiqueta* entrada) {
    return Construye(dueno, grupo, entrada, 0);
}

// Builds the element's container first, going up the chain by recursion, and reuses what the owner
// already has. That puts a container before its children in the owner's list. Null means the entry
// was unusable or the element failed to read.
CElementoTerminal* CDescripcionInterfaz::Construye(int32_t dueno, int32_t grupo, const CNodoEtiqueta* entrada,
                                                   int32_t profundidad) {
    const CNodoEtiqueta* bloque = Bloque(entrada);
    // The depth limit ends the recursion by itself, apart from the loop check done at load.
    if (!bloque || !Valido(dueno) || profundidad > MAX_ENTRADAS_GRUPO) return nullptr;
    CElementoTerminal* padre = nullptr;
    if (const int32_t itemPadre = FindItemInterfaz(bloque->GetCadenaPtr("CONTENIDOEN", ""))) {
        padre = FindElemento(dueno, itemPadre);
        // If the container has no entry in the group this gives null, and the element is built
        // without one.
        if (!padre) padre = Construye(dueno, grupo, FindDueno(grupo, itemPadre), profundidad + 1);
    }
    // An item exists once per owner: asking again returns the element already there instead of a
    // second copy.
    if (CElementoTerminal* ya = FindElemento(dueno, FindItemInterfaz(bloque->GetCadenaPtr("ELEM", ""))))
        return ya;
    std::unique_ptr<CElementoTerminal> e(CreaElementoTerminal(Texto(entrada->GetItem(0))));
    if (!e) return nullptr;
    if (e->Read(this, dueno, bloque, padre) != 0) {
        // Its reading may have told its container it is there (a face under the faces manager) before
        // failing: the container lets it go before it is freed.
        e->SetPresente(false);
        return nullptr;
    }
    e->SetDisponible(true);
    e->SetContenedor(padre);
    // The container gets a plain pointer, and only after the reading succeeded; the element
    // belongs to the owner's list.
    if (padre) padre->AddHijo(e.get());
    // A window built after the load missed SetResolucion, so it gets the current screen size now,
    // unless none has been set yet.
    if (CVentanaTerminal* v = e->GetVentana(); v && m_bCargada && (m_pantalla[0] || m_pantalla[1]))
        v->AddTamanoPantalla(m_pantalla[0], m_pantalla[1]);
    // The elements live on the heap, so the pointers given out stay good when this vector grows.
    m_duenos[size_t(dueno)].push_back(std::move(e));
    return m_duenos[size_t(dueno)].back().get();
}

// Everything the layout has to supply must be built before this: afterwards BuildItem returns 1,
// and FindDueno and Seccion give null.
void CDescripcionInterfaz::FinishLoad(int32_t ancho, int32_t alto) {
    SetResolucion(ancho, alto);
    SueltaDocumento();
}

void CDescripcionInterfaz::SueltaDocumento() {
    if (m_documento) {
        if (m_bDocumentoPropio)
            delete m_documento;
        else if (g_pGestorParser)
            g_pGestorParser->Release(m_documento);
    }
    // Nulling the pointers makes a second call do nothing.
    m_documento = nullptr;
    m_raizDoc = nullptr;
    m_entradas.clear();
}

// The size added last time is taken off before the new one goes on, so calls don't pile up: after
// 800 x 600 and then 1024 x 768 a window carries just the second.
void CDescripcionInterfaz::SetResolucion(int32_t ancho, int32_t alto) {
    for (auto& lista : m_duenos)
        for (auto& e : lista)
            if (CVentanaTerminal* v = e->GetVentana()) {
                v->SubTamanoPantalla(m_pantalla[0], m_pantalla[1]);
                v->AddTamanoPantalla(ancho, alto);
            }
    m_pantalla[0] = ancho;
    m_pantalla[1] = alto;
}

void CDescripcionInterfaz::Free() {
    // Elements first: their widgets leave the root window before anything else goes.
    for (auto& lista : m_duenos)
        for (auto& e : lista)
            e->Free();
    // m_error, m_texto and m_receptor stay as they are, as do the open lists and chosen options,
    // until a Load resets them.
    m_duenos.clear();
    m_botones.clear();
    SueltaDocumento();
    if (m_terminal && g_pFactoriaGRL) g_pFactoriaGRL->Release(m_terminal);
    m_terminal = nullptr;
    m_bCargada = false;
}

// The size test covers the time before a Load and after a Free, when there are no owner lists at
// all.
CElementoTerminal* CDescripcionInterfaz::FindElemento(int32_t dueno, int32_t item) const {
    if (!Valido(dueno) || size_t(dueno) >= m_duenos.size() || item <= 0) return nullptr;
    for (const auto& e : m_duenos[size_t(dueno)])
        if (e->GetItem() == item) return e.get();
    return nullptr;
}

const std::vector<std::unique_ptr<CElementoTerminal>>& CDescripcionInterfaz::GetElementos(int32_t dueno) const {
    // A static empty list, so that an unknown owner still gets a reference that stays valid.
    static const std::vector<std::unique_ptr<CElementoTerminal>> vacia;
    return Valido(dueno) && size_t(dueno) < m_duenos.size() ? m_duenos[size_t(dueno)] : vacia;
}

void CDescripcionInterfaz::ShowPanel(int32_t dueno, bool mostrado) {
    if (!Valido(dueno) || size_t(dueno) >= m_duenos.size()) return;
    // The flag is kept even for an owner without elements; the calls below look at it before
    // refreshing anything.
    m_mostrado[size_t(dueno)] = mostrado;
    for (auto& e : m_duenos[size_t(dueno)])
        mostrado ? e->Refresh() : e->Hide();
}

void CDescripcionInterfaz::UpdatePanel(int32_t dueno, const CEstadoItemInterfaz* estados, int32_t cuenta) {
    if (!Valido(dueno) || size_t(dueno) >= m_duenos.size()) return;
    for (auto& e : m_duenos[size_t(dueno)]) {
        // An element whose Update returns true takes care of its own state and isn't given the
        // list.
        if (!e->Update() && estados)
            for (int32_t i = 0; i < cuenta; ++i)
                e->SetEstadoItem(estados[i]);
        if (m_mostrado[size_t(dueno)]) e->Refresh();
    }
}

void CDescripcionInterfaz::SetPresenteElemento(int32_t dueno, int32_t item, bool presente) {
    if (!Valido(dueno) || size_t(dueno) >= m_duenos.size()) return;
    for (auto& e : m_duenos[size_t(dueno)])
        if (e->GetItem() == item) {
            // Presence is recorded for a hidden panel too and shows up when ShowPanel refreshes
            // it.
            e->SetPresente(presente);
            if (m_mostrado[size_t(dueno)]) e->Refresh();
        }
}

// Works across all owners, on the elements whose group matches.
void CDescripcionInterfaz::SetDisponibleItem(int32_t grupo, bool activo) {
    for (size_t d = 0; d < m_duenos.size(); ++d)
        for (auto& e : m_duenos[d]) {
            if (e->GetGrupo() != grupo) continue;
            // The paratrooper drop exists only in a network game, which this terminal never runs.
            if (grupo == 7 && e->GetItem() == ITEM_LANZAR_PARACAIDISTA) {
                e->SetDisponible(false);
                continue;
            }
            e->SetDisponible(activo);
            if (m_mostrado[d]) e->Refresh();
        }
}

void CDescripcionInterfaz::SendCodigo(int32_t dueno, int32_t item, int32_t codigo, const int32_t* datos) {
    if (!Valido(dueno) || size_t(dueno) >= m_duenos.size()) return;
    for (auto& e : m_duenos[size_t(dueno)])
        if (e->GetItem() == item) e->OnCodigo(codigo, datos);
}

void CDescripcionInterfaz::ClickElemento(int32_t dueno, int32_t item) {
    if (CElementoTerminal* e = FindElemento(dueno, item)) e->OnClick();
}

void CDescripcionInterfaz::ClickDerechoElemento(int32_t dueno, int32_t item) {
    if (CElementoTerminal* e = FindElemento(dueno, item)) e->OnClickDerecho();
}

// Runs the click of each usable element in the shown panels whose key matches the event, not just
// the first; true if any did. An action that accionPropia claims is passed over here, leaving it
// to the caller.
bool CDescripcionInterfaz::OnTeclaMapeada(const CEventoEntrada& evento, bool (*accionPropia)(int32_t)) {
    if (!m_receptor) return false;
    bool hecho = false;
    for (size_t d = 0; d < m_duenos.size(); ++d) {
        if (!m_mostrado[d]) continue;
        // Walking by index with the size read each turn keeps the loop valid if the receiver's
        // click builds more elements for this owner.
        for (size_t i = 0; i < m_duenos[d].size(); ++i) {
            CElementoTerminal* e = m_duenos[d][i].get();
            if (!e->IsPresente() || e->IsDeshabilitado() || e->GetTecla() == CElementoTerminal::SIN_TECLA ||
                (accionPropia && accionPropia(e->GetTecla())) || !m_receptor->IsAccionEnEvento(evento, e->GetTecla()))
                continue;
            // The receiver hears of the click before the container does.
            m_receptor->OnClickItem(int32_t(d), e->GetItem());
            if (e->GetContenedor()) e->GetContenedor()->OnClickHijo(e);
            hecho = true;
        }
    }
    return hecho;
}

void CDescripcionInterfaz::OnClickItem(int32_t dueno, int32_t item) {
    if (m_receptor) m_receptor->OnClickItem(dueno, item);
}

void CDescripcionInterfaz::OnClickDerechoItem(int32_t dueno, int32_t item) {
    if (m_receptor) m_receptor->OnClickDerechoItem(dueno, item);
}

// An owner has at most one list open, stored as its item with 0 for none. Opening fails while one
// is open, even for the same element.
bool CDescripcionInterfaz::AbreOpciones(const CElementoTerminal* e) {
    if (!e || !Valido(e->GetDueno()) || size_t(e->GetDueno()) >= m_abierta.size() ||
        m_abierta[size_t(e->GetDueno())] != 0)
        return false;
    m_abierta[size_t(e->GetDueno())] = e->GetItem();
    return true;
}

// Only the element whose list is open can close it; ResetOpciones closes it whichever it is.
bool CDescripcionInterfaz::CierraOpciones(const CElementoTerminal* e) {
    if (!e || !Valido(e->GetDueno()) || size_t(e->GetDueno()) >= m_abierta.size() ||
        m_abierta[size_t(e->GetDueno())] != e->GetItem())
        return false;
    m_abierta[size_t(e->GetDueno())] = 0;
    return true;
}

void CDescripcionInterfaz::ResetOpciones(int32_t dueno) {
    if (Valido(dueno) && size_t(dueno) < m_abierta.size()) m_abierta[size_t(dueno)] = 0;
}

void CDescripcionInterfaz::SetOpcionGuardada(const CElementoTerminal* e, int32_t opcion) {
    if (!e || !Valido(e->GetDueno()) || m_guardadas.empty()) return;
    // One flat table with a row of NUM_ITEMS_INTERFAZ per owner: item 70 of owner 2 is at 2 *
    // NUM_ITEMS_INTERFAZ + 70.
    m_guardadas[size_t(e->GetDueno()) * NUM_ITEMS_INTERFAZ + size_t(e->GetItem())] = opcion;
}

int32_t CDescripcionInterfaz::GetOpcionGuardada(int32_t dueno, int32_t item) const {
    // 0 stands for no stored option, and is also the answer when the tables have not been set up.
    if (!Valido(dueno) || item < 0 || item >= NUM_ITEMS_INTERFAZ || m_guardadas.empty()) return 0;
    return m_guardadas[size_t(dueno) * NUM_ITEMS_INTERFAZ + size_t(item)];
}

namespace {

// Null both for a missing element and for one that is not a CElementoMulti; the callers turn it
// into 0. Note that the item comes before the owner here and after it in FindElemento: both are
// int32_t, so a swap would compile.
const CElementoMulti* Opciones(const CDescripcionInterfaz& t, int32_t item, int32_t dueno) {
    return dynamic_cast<const CElementoMulti*>(t.FindElemento(dueno, item));
}

} // namespace

int32_t CDescripcionInterfaz::GetOpcionActual(int32_t item, int32_t dueno) const {
    const CElementoMulti* e = Opciones(*this, item, dueno);
    return e ? e->GetOpcionActual() : 0;
}

int32_t CDescripcionInterfaz::GetSiguienteOpcion(int32_t item, int32_t dueno, int32_t desde) const {
    const CElementoMulti* e = Opciones(*this, item, dueno);
    return e ? e->GetSiguienteOpcion(desde) : 0;
}

int32_t CDescripcionInterfaz::GetAnteriorOpcion(int32_t item, int32_t dueno, int32_t desde) const {
    const CElementoMulti* e = Opciones(*this, item, dueno);
    return e ? e->GetAnteriorOpcion(desde) : 0;
}

// Both results are needed as valid pointers and are zeroed first, before the element is looked up.
bool CDescripcionInterfaz::GetPosicionElemento(int32_t item, int32_t dueno, int32_t* x, int32_t* y) const {
    *x = *y = 0;
    const CElementoTerminal* e = FindElemento(dueno, item);
    return e && e->GetPosicion(x, y);
}

namespace {

// A table as its little-endian words, moved in one piece: the chosen options are 35,000 words, and a
// stream call for each would be most of a saved game's time.
int32_t SerializeTabla(int32_t bEscribe, std::vector<int32_t>& tabla, CFlujoGrabacion* flujo) {
    // The record holds no count: the size the caller gave the table decides how many bytes are
    // read, so it must match the size at saving.
    std::vector<uint8_t> bytes(tabla.size() * 4);
    if (bEscribe)
        for (size_t i = 0; i < tabla.size(); ++i)
            le::Store32(&bytes[i * 4], uint32_t(tabla[i]));
    if (SerializeDatos(flujo, bEscribe, bytes.data(), int32_t(bytes.size())) != 0) return 1;
    if (!bEscribe)
        for (size_t i = 0; i < tabla.size(); ++i)
            tabla[i] = int32_t(le::Load32(&bytes[i * 4]));
    return 0;
}

} // namespace

// Works on copies, so a record that is cut short or out of range returns 1 with the live tables
// unchanged.
int32_t CDescripcionInterfaz::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo, IReceptorTerminal* receptor) {
    if (!flujo) return 1;
    std::vector<int32_t> abierta = m_abierta, guardadas = m_guardadas;
    // Before any Load the tables are empty; the resize fills them with zeros so the record has the
    // same length either way.
    abierta.resize(NUM_DUENOS);
    guardadas.resize(size_t(NUM_DUENOS) * NUM_ITEMS_INTERFAZ);
    if (SerializeTabla(bEscribe, abierta, flujo) != 0 || SerializeTabla(bEscribe, guardadas, flujo) != 0) return 1;
    if (bEscribe) return 0;
    // An open list or a chosen option must name an item; anything else is another record's bytes.
    for (int32_t v : abierta)
        if (v < 0 || v >= NUM_ITEMS_INTERFAZ) return 1;
    for (int32_t v : guardadas)
        if (v < 0 || v >= NUM_ITEMS_INTERFAZ) return 1;
    // The layout is loaded again only for a whole record; without a receptor only the bytes are read
    // (the install folder has no layout to load).
    if (receptor && Load(receptor) != 0) return 1;
    // Put in place after the Load, which resets both tables to zero and would wipe the values just
    // read.
    m_abierta = std::move(abierta);
    m_guardadas = std::move(guardadas);
    return 0;
}
