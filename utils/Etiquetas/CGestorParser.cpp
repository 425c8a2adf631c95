// The tag-tree document manager, the value parser entry, whole-file reads and include helpers.
#include "utils/Etiquetas/CGestorParser.h"

#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CLexerEtiquetas.h"
#include "utils/Etiquetas/CMacros.h"
#include "utils/Etiquetas/CNodosTexto.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <cstdio>
#include <cstring>
#include <new>

// Loads tag-tree documents through the file manager or from memory, and reads single values for
// the text parser. The first bytes of a file choose the binary or the text reader, and a document
// that reads well is offered a slot in a fixed table. Through that table a bare node is traced
// back to its document, with the last hit kept as a shortcut. Callers hold what they load until
// they hand it to Release. The include helper works through the global manager pointer and loads
// no file while that is null.
CGestorParser* g_pGestorParser = nullptr;

char* ReadFicheroCompleto(const char* nombre, uint32_t* pTam) {
    // Zeroed before any exit, so a failed read reports size 0 along with its null.
    if (pTam) *pTam = 0;
    if (!g_pGestorFicheros || !nombre) return nullptr;
    CFichero* f = g_pGestorFicheros->Open(nombre, 0);
    if (!f) return nullptr;
    int32_t tam = f->GetSize();
    if (tam < 0) tam = 0;
    // One byte more for the terminator: a 10-byte file gets 11, and an empty file still yields an
    // empty string instead of null.
    char* buffer = new (std::nothrow) char[size_t(tam) + 1];
    if (!buffer) {
        plat::Traza("Sin memoria para leer %s (%d bytes)", nombre, tam);
        g_pGestorFicheros->Close(f);
        return nullptr;
    }
    uint32_t leidos = f->Read(buffer, uint32_t(tam));
    buffer[leidos] = 0;
    g_pGestorFicheros->Close(f);
    if (pTam) *pTam = leidos;
    return buffer;
}

CGestorParser::CGestorParser() = default;
CGestorParser::~CGestorParser() {
    m_bInicializado = false;
}

int CGestorParser::Init() {
    // The slots are only emptied; no document is deleted here.
    for (CFicheroEtiquetas*& d : m_documentos)
        d = nullptr;
    m_pUltimo = nullptr;
    m_bInicializado = true;
    return 0;
}

// Takes the first free slot. With all 6 taken, a seventh text document is still handed back, but
// FindDocumento will not see it; a binary one is deleted, so the caller must not touch its pointer
// after a null result.
CFicheroEtiquetas* CGestorParser::Guarda(CFicheroEtiquetas* documento) {
    for (CFicheroEtiquetas*& d : m_documentos) {
        if (!d) {
            d = documento;
            return documento;
        }
    }
    if (dynamic_cast<CFicheroEtiquetasBinario*>(documento)) {
        // Binary nodes find their tables only through a slot: without one every value would read as absent.
        plat::Traza("Parser: ya hay %d documentos cargados; el documento binario no se puede usar",
                    MAX_DOCUMENTOS_PARSER);
        delete documento;
        return nullptr;
    }
    return documento;
}

CFicheroEtiquetas* CGestorParser::LoadFichero(const char* nombre, CBibliotecaMacros* macros) {
    uint32_t tam = 0;
    char* texto = ReadFicheroCompleto(nombre, &tam);
    if (!texto) return nullptr;
    CFicheroEtiquetas* documento;
    int fallo;
    // The size test keeps the comparison within the bytes read; a shorter file is parsed as text.
    if (tam >= 4 && memcmp(texto, "BSMB", 4) == 0) {
        auto* binario = new CFicheroEtiquetasBinario;
        fallo = binario->Read(reinterpret_cast<const uint8_t*>(texto), tam);
        documento = binario;
    } else {
        auto* textual = new CFicheroEtiquetasTexto;
        fallo = textual->Parse(texto, macros);
        documento = textual;
    }
    // The buffer goes before the document is used, so neither reader may keep pointers into it.
    delete[] texto;
    if (fallo || !documento->IsOk()) {
        plat::Traza("Parser: no se pudo cargar %s", nombre);
        delete documento;
        return nullptr;
    }
    return Guarda(documento);
}

CFicheroEtiquetas* CGestorParser::ParseTexto(const char* texto, CBibliotecaMacros* macros) {
    if (!texto) return nullptr;
    auto* documento = new CFicheroEtiquetasTexto;
    if (documento->Parse(texto, macros) != 0) {
        delete documento;
        return nullptr;
    }
    return Guarda(documento);
}

void CGestorParser::Release(CFicheroEtiquetas* documento) {
    if (!documento) return;
    for (CFicheroEtiquetas*& d : m_documentos) {
        if (d == documento) {
            d = nullptr;
            break;
        }
    }
    // Slot and shortcut are both cleared before the delete, or FindDocumento would call Contiene
    // on a destroyed document. A document that never got a slot is deleted all the same.
    if (m_pUltimo == documento) m_pUltimo = nullptr;
    delete documento;
}

CFicheroEtiquetas* CGestorParser::FindDocumento(const CNodoEtiqueta* nodo) {
    if (m_pUltimo && m_pUltimo->Contiene(nodo)) return m_pUltimo;
    // Cleared on a miss, so a node that no slot claims yields null rather than the previous owner.
    m_pUltimo = nullptr;
    for (CFicheroEtiquetas* d : m_documentos) {
        if (d && d->Contiene(nodo)) {
            m_pUltimo = d;
            break;
        }
    }
    return m_pUltimo;
}

CNodoEtiqueta* CGestorParser::ParseValor(CLexerEtiquetas* lexer, CErrorParser* errores,
                                         CBibliotecaMacros* macros) {
    // Tested before the peek, so at level 200 even a plain value is refused, not just another
    // bracket.
    if (lexer->nivel >= MAX_NIVEL_ETIQUETAS) {
        plat::Traza("Parser: mas de %d niveles anidados (linea %d)", MAX_NIVEL_ETIQUETAS, lexer->GetLinea());
        errores->Set("Demasiados niveles anidados\n", lexer);
        return nullptr;
    }
    // Only peeked: the list, section and macro readers find their opening token still pending.
    int tipo = lexer->PeekToken(nullptr, 0);
    CNodoEtiqueta* nodo = nullptr;
    switch (tipo) {
    case TOKEN_ABRE_LISTA:
        ++lexer->nivel;
        nodo = CNodoListaTexto::Lee(lexer, errores, macros);
        --lexer->nivel;
        return nodo;
    case TOKEN_ABRE_SECCION:
        ++lexer->nivel;
        nodo = CNodoSeccionTexto::Lee(lexer, errores, macros);
        --lexer->nivel;
        return nodo;
    case TOKEN_VALOR: {
        lexer->ReadToken(nullptr, 0);
        size_t largo;
        // Still valid after the read, which only drops the pending flag and leaves the token's
        // text in place.
        const char* texto = lexer->GetToken(&largo);
        return CreaValorTexto(lexer->pArena, texto, largo);
    }
    case TOKEN_MACRO: {
        ++lexer->nivel;
        CNodoEtiqueta* expandido = ExpandMacro(lexer, errores, macros);
        --lexer->nivel;
        return expandido;
    }
    case TOKEN_ERROR:
        errores->Set(lexer->GetMensajeError(), lexer);
        return nullptr;
    default:
        errores->Set("Buscaba [ ,( o Valor y no lo encontre\n", lexer);
        return nullptr;
    }
}

bool GetHijoOFichero(const CNodoEtiqueta* nodo, const char* nombreInline, const char* claveFichero,
                     const char* carpeta, CNodoEtiqueta** pNodo, CFicheroEtiquetas** pDocumento) {
    // The inline child is the fallback: false may still come with a node in pNodo. True means the
    // file's root replaced it, and the caller must release pDocumento once done with that root.
    CNodoEtiqueta* enLinea = nodo ? nodo->GetHijo(nombreInline) : nullptr;
    if (pNodo) *pNodo = enLinea;
    if (pDocumento) *pDocumento = nullptr;
    const CNodoEtiqueta* clave = nodo ? nodo->GetHijo(claveFichero) : nullptr;
    // The file's root lives only as long as its document: without a place to hand the document
    // over, the root would be given out already destroyed, so the file is not loaded at all.
    if (!clave || !g_pGestorParser || !pNodo || !pDocumento) return false;
    char fichero[260];
    clave->ToCadena(fichero, sizeof(fichero));
    char ruta[520];
    // Joined without a separator, so carpeta must bring its own: "datos/" and "a.txt" give
    // "datos/a.txt".
    snprintf(ruta, sizeof(ruta), "%s%s", carpeta ? carpeta : "", fichero);
    CFicheroEtiquetas* documento = g_pGestorParser->LoadFichero(ruta, nullptr);
    if (!documento) return false;
    *pNodo = documento->GetRaiz();
    *pDocumento = documento;
    return true;
}

CNodoEtiqueta* GetHijoSobrescrito(const CNodoEtiqueta* base, const CNodoEtiqueta* sobrescrito,
                                  const char* nombre) {
    // The override wins child by child; a child found there hides the base one whole, with no
    // merging of their contents.
    if (sobrescrito)
        if (CNodoEtiqueta* hijo = sobrescrito->GetHijo(nombre)) return hijo;
    return base ? base->GetHijo(nombre) : nullptr;
}
