// Macro calls, macro files and their expansion into tag-tree text.
#include "utils/Etiquetas/CMacros.h"

#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// The length is compared first, so b may be a slice of a longer text with no terminator at largoB,
// and a name that is only a prefix of the other does not match.
bool IgualSinCaso(const std::string& a, const char* b, size_t largoB) {
    return a.size() == largoB && strncasecmp(a.c_str(), b, largoB) == 0;
}

// The zero counts as an end, so every name scan stops at the end of the text without a separate
// bound. '$' does not end a name: "$A$B" is read as the single name "A$B".
bool FinNombre(char c) {
    return c == 0 || c == '\t' || c == '\n' || c == '\r' || c == ' ' || c == '*';
}

} // namespace

bool IsNombreMacroValido(const char* nombre) {
    // The name is checked component by component, so subfolders are allowed. "A\B" and "a..b"
    // pass, while "A\..\B" fails on its second component, which is exactly two dots.
    if (!nombre || !*nombre) return false;
    if (nombre[0] == '\\' || nombre[0] == '/' || strchr(nombre, ':')) return false;
    const char* p = nombre;
    while (*p) {
        const char* fin = p;
        while (*fin && *fin != '\\' && *fin != '/')
            ++fin;
        if (fin - p == 2 && p[0] == '.' && p[1] == '.') return false;
        // Steps over one separator, but stays on the terminator so that the outer loop ends.
        p = *fin ? fin + 1 : fin;
    }
    return true;
}

// ---- call ----

int CLlamadaMacro::Parse(CLexerEtiquetas* lexer, CErrorParser* errores) {
    // The flag goes up only after ENDMACRO has been read. A call that fails halfway keeps the name
    // and parameters read so far, so the return value has to be checked before using them.
    m_bParseada = false;
    m_nombre.clear();
    m_parametros.clear();
    char token[256];
    if (lexer->ReadToken(nullptr, 0) != TOKEN_MACRO) {
        errores->Set("No he encontrado 'MACRO'\n", lexer);
        return 1;
    }
    if (lexer->ReadToken(token, sizeof(token)) != TOKEN_VALOR) {
        errores->Set("No he encontrado el nombre de fichero del la macro\n", lexer);
        return 1;
    }
    m_nombre = token;
    for (;;) {
        int tipo = lexer->PeekToken(nullptr, 0);
        // An error or the end of the text also leaves the loop. The ENDMACRO check below then
        // fails and reports it, so an unclosed call cannot spin here.
        if (tipo == TOKEN_ERROR || tipo == TOKEN_FIN || tipo == TOKEN_ENDMACRO) break;
        if (lexer->ReadToken(token, sizeof(token)) != TOKEN_VALOR) {
            errores->Set("Buscaba un nombre de parametro y no lo encontre\n", lexer);
            return 1;
        }
        Parametro p;
        p.nombre = token;
        // The value is taken raw rather than as a token, because Expand pastes it unchanged into
        // the template text, where it is parsed later.
        if (lexer->LeeValorCrudo(&p.valor) != 0) {
            errores->Set("El parametro de la macro no tiene valor o se produjo un error al leerlo\n", lexer);
            return 1;
        }
        m_parametros.push_back(std::move(p));
    }
    if (lexer->ReadToken(nullptr, 0) != TOKEN_ENDMACRO) {
        errores->Set("No he encontrado 'ENDMACRO'\n", lexer);
        return 1;
    }
    m_bParseada = true;
    return 0;
}

const CLlamadaMacro::Parametro* CLlamadaMacro::FindParametro(const char* nombre) const {
    if (!nombre) return nullptr;
    // With a parameter given twice, the first one wins. Null means the call did not give it, which
    // is what the $$ conditions in Expand test.
    for (const Parametro& p : m_parametros)
        if (strcasecmp(p.nombre.c_str(), nombre) == 0) return &p;
    return nullptr;
}

// ---- macro file ----

void CMacro::Free() {
    m_plantilla.clear();
    m_nombre.clear();
    m_parametros.clear();
}

int CMacro::Load(const char* nombre) {
    // The old contents go first, so a failed load leaves an empty macro and not the previous one.
    Free();
    if (!IsNombreMacroValido(nombre)) {
        plat::Traza("Macro: nombre no valido \"%s\"", nombre ? nombre : "");
        return 1;
    }
    char ruta[260];
    int n = snprintf(ruta, sizeof(ruta), "%s%s.MAC", "DATA\\MACROS\\", nombre);
    // snprintf returns the length it wanted to write, so a cut path is refused instead of opening
    // a file with a shortened name. Folder and extension take 16 characters, which leaves 243 for
    // the name in the 260-byte buffer.
    if (n < 0 || n >= int(sizeof(ruta))) {
        plat::Traza("Macro: nombre demasiado largo \"%s\"", nombre);
        return 1;
    }
    char* texto = ReadFicheroCompleto(ruta);
    if (!texto) return 1;
    int resultado = LoadTexto(nombre, texto);
    // LoadTexto copies what it keeps into its own strings, so the file buffer can be released
    // whatever the result was.
    delete[] texto;
    return resultado;
}

int CMacro::LoadTexto(const char* nombre, const char* texto) {
    Free();
    if (!texto) return 1;
    // The first "---" splits the file: parameter declarations before it, template after it. A text
    // without one is refused. The template begins right behind the dashes, so the line break that
    // follows them belongs to it.
    const char* separador = strstr(texto, "---");
    if (!separador) return 1;
    m_plantilla = separador + 3;

    const char* p = texto;
    // Blanks and asterisks are skipped alike. The asterisk is noted only when the caller passes a
    // flag, which happens only between the first and second words of a line.
    auto saltaEspacios = [&](bool* marcado) {
        while (*p == ' ' || *p == '*') {
            if (*p == '*' && marcado) *marcado = true;
            ++p;
        }
    };
    auto leeNombre = [&]() {
        const char* inicio = p;
        while (!FinNombre(*p))
            ++p;
        return std::string(inicio, size_t(p - inicio));
    };
    // One declaration per turn: a first word, an optional asterisk, the parameter name, and the
    // rest of the line as its default. "P * X 10" declares X with the default "10 ", and "P X"
    // declares X with none.
    while (*p) {
        saltaEspacios(nullptr);
        std::string primera = leeNombre();
        if (primera.compare(0, 3, "---") == 0) break;
        bool marcado = false;
        saltaEspacios(&marcado);
        std::string parametro = leeNombre();
        saltaEspacios(nullptr);
        const char* inicio = p;
        while (*p && *p != '\r' && *p != '\n')
            ++p;
        // The default is cut to 1023 characters, but p has already moved to the end of the line,
        // so the excess is not read as another declaration.
        std::string defecto(inicio, size_t(p - inicio) > 1023 ? 1023 : size_t(p - inicio));
        if (*p == '\r' || *p == '\n') {
            // Takes up to two break characters, so a CR LF pair counts as one line end.
            ++p;
            if (*p == '\r' || *p == '\n') ++p;
        }
        // Blank lines and lines starting with '#' are dropped only here, after p has passed them.
        // Skipping earlier would leave the loop on the same line.
        if (primera.empty() || primera[0] == '#') continue;
        // The added blank makes the default of a marked parameter non-empty even when the line
        // gives no text, so bTieneDefecto is true and a call may leave it out.
        if (marcado) defecto += ' ';
        Parametro param;
        param.nombre = parametro;
        param.bTieneDefecto = !defecto.empty();
        param.defecto = defecto;
        m_parametros.push_back(std::move(param));
    }
    m_nombre = nombre ? nombre : "";
    return 0;
}

// The length is passed separately so that a name can be matched as a range. It searches the
// declarations of the macro, whereas FindParametro searches what the call gave.
const CMacro::Parametro* CMacro::FindDeclarado(const char* nombre, size_t largo) const {
    for (const Parametro& p : m_parametros)
        if (IgualSinCaso(p.nombre, nombre, largo)) return &p;
    return nullptr;
}

// Copies the template, replacing $NAME with its value and keeping or dropping $$NAME ... $$
// blocks. With A declared, "$$A x $A $$ y" gives " x 5  y" when the call passes A as 5, and " y"
// when it does not. On failure salida may hold partial text, which the caller must discard.
int CMacro::Expand(const CLlamadaMacro& llamada, CBufferTexto* salida) const {
    const char* t = m_plantilla.c_str();
    size_t i = 0;
    size_t n = m_plantilla.size();
    while (i < n) {
        char c = t[i];
        if (c != '$') {
            salida->Append(c);
            ++i;
            continue;
        }
        // Reading one past i is valid even at the last character, since c_str() ends in a zero.
        if (t[i + 1] == '$') {
            i += 2;
            char d = t[i];
            // The marker writes nothing. The blank after it is left for the next turn, which
            // copies it as text.
            if (d == ' ' || d == '\n' || d == '\r' || d == 0) continue; // closes a block
            bool negado = false;
            if (d == '!') {
                negado = true;
                ++i;
            }
            size_t inicio = i;
            while (!FinNombre(t[i]))
                ++i;
            std::string nombre(t + inicio, i - inicio);
            if (!FindDeclarado(nombre.c_str(), nombre.size())) return 1;
            // Only what the call gave counts here: a parameter that merely has a default is still
            // absent for $$NAME and present for $$!NAME.
            bool cumple = llamada.FindParametro(nombre.c_str()) != nullptr;
            if (negado) cumple = !cumple;
            if (!cumple) {
                // Blocks do not nest: the skip ends at the next "$$", whatever follows it. Without
                // one, the rest of the template is dropped.
                const char* cierre = strstr(t + i, "$$");
                i = cierre ? size_t(cierre - t) + 2 : n;
            }
            continue;
        }
        ++i;
        size_t inicio = i;
        while (!FinNombre(t[i]))
            ++i;
        // Checked at each substitution to stop a template that repeats a large value many times.
        // ExpandMacro applies the same limit to the total of the document.
        if (salida->GetLargo() > MAX_BYTES_MACRO) return 1;
        std::string nombre(t + inicio, i - inicio);
        const CLlamadaMacro::Parametro* dado = llamada.FindParametro(nombre.c_str());
        const Parametro* declarado = FindDeclarado(nombre.c_str(), nombre.size());
        if (dado)
            salida->Append(dado->valor.GetTexto(), dado->valor.GetLargo());
        else if (declarado && declarado->bTieneDefecto)
            salida->Append(declarado->defecto.c_str(), declarado->defecto.size());
        // A name must be declared even when the call gives it a value, and a declared one needs
        // either a value or a default.
        if (!declarado || (!dado && !declarado->bTieneDefecto)) return 1;
    }
    return 0;
}

// ---- library ----

int CBibliotecaMacros::Init() {
    Free();
    m_bInicializada = true;
    return 0;
}

void CBibliotecaMacros::Free() {
    m_macros.clear();
}

CMacro* CBibliotecaMacros::FindOrLoad(const char* nombre) {
    if (!nombre) return nullptr;
    // Each macro file is read once and then found by name, ignoring case. Failed loads are not
    // stored, so the next call with that name tries the file again.
    for (auto& m : m_macros)
        if (strcasecmp(m->GetNombre().c_str(), nombre) == 0) return m.get();
    auto macro = std::make_unique<CMacro>();
    if (macro->Load(nombre) != 0) return nullptr;
    m_macros.push_back(std::move(macro));
    // The vector holds pointers, so the macro keeps its address when later loads make the vector
    // grow. It stays valid until Free or the end of the library.
    return m_macros.back().get();
}

// ---- expansion inside a parse ----

CNodoEtiqueta* ExpandMacro(CLexerEtiquetas* lexer, CErrorParser* errores, CBibliotecaMacros* macros) {
    // Keeps the position of the call before anything is read. By the time a later step fails, the
    // lexer has moved past ENDMACRO, and the error should point at the call.
    CErrorParser guardado;
    guardado.Set("Guarda La posicion por si se produce algun error\n", lexer);

    // Stops a macro that calls itself, directly or through others, before the recursion exhausts
    // the stack.
    if (lexer->nivelMacro >= MAX_NIVEL_MACROS) {
        plat::Traza("Macro: mas de %d macros anidadas (linea %d)", MAX_NIVEL_MACROS, lexer->GetLinea());
        errores->SetEn("Demasiadas macros anidadas\n", guardado);
        return nullptr;
    }
    // The budget is shared by pointer with the nested lexers, so this counts the expansions of the
    // whole document. The depth limit alone would not stop a few levels that each call many
    // macros.
    if (++lexer->pPresupuesto->expansiones > MAX_EXPANSIONES_MACRO) {
        plat::Traza("Macro: mas de %d expansiones en un documento", MAX_EXPANSIONES_MACRO);
        errores->SetEn("Demasiadas expansiones de macros\n", guardado);
        return nullptr;
    }

    CLlamadaMacro llamada;
    if (llamada.Parse(lexer, errores) != 0) return nullptr;

    CMacro* macro = macros ? macros->FindOrLoad(llamada.GetNombre().c_str()) : nullptr;
    if (!macro) {
        errores->SetEn("Error al cargar macro\n", guardado);
        return nullptr;
    }
    CBufferTexto texto;
    if (macro->Expand(llamada, &texto) != 0) {
        errores->SetEn("Error expansion macro\n", guardado);
        return nullptr;
    }

    // Text produced by nested macros is added as well, so the limit covers the sum of all
    // expansions and not only the size of one.
    lexer->pPresupuesto->bytes += texto.GetLargo();
    if (lexer->pPresupuesto->bytes > MAX_BYTES_MACRO) {
        plat::Traza("Macro: el documento se expande a mas de %zu bytes", MAX_BYTES_MACRO);
        errores->SetEn("Demasiadas expansiones de macros\n", guardado);
        return nullptr;
    }

    CLexerEtiquetas interno;
    interno.Init(texto.GetTexto(), false);
    // The tag depth carries on from the outer lexer, so a macro does not restart the nesting
    // count. The macro depth grows by one, and budget and arena are the same objects as outside.
    interno.nivel = lexer->nivel;
    interno.nivelMacro = lexer->nivelMacro + 1;
    interno.pPresupuesto = lexer->pPresupuesto;
    interno.pArena = lexer->pArena;
    // A separate record is needed because its line and column refer to the expanded text, which
    // the reader of the data file never sees. Those go to the trace, and the outer record gets the
    // position of the call.
    CErrorParser erroresInternos;
    CNodoEtiqueta* nodo = CGestorParser::ParseValor(&interno, &erroresInternos, macros);
    if (!nodo || erroresInternos.bError) {
        plat::Traza("Macro %s: linea %d columna %d del texto expandido: %s", llamada.GetNombre().c_str(),
                    erroresInternos.linea, erroresInternos.columna, erroresInternos.szMensaje);
        errores->SetEn("Error al parsear la macro ya expandida\n", guardado);
    }
    return nodo;
}
