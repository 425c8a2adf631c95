// The tag-tree document manager: loads text or "BSMB" documents and finds the owner of a binary node.
#pragma once

#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

class CLexerEtiquetas;
class CErrorParser;
class CBibliotecaMacros;

constexpr int MAX_DOCUMENTOS_PARSER = 6;

class CGestorParser {
public:
    CGestorParser();
    ~CGestorParser();

    int Init();
    // A whole file through the file manager; null when it cannot be read or parsed.
    CFicheroEtiquetas* LoadFichero(const char* nombre, CBibliotecaMacros* macros);
    // A text in memory, always parsed as text.
    CFicheroEtiquetas* ParseTexto(const char* texto, CBibliotecaMacros* macros);
    void Release(CFicheroEtiquetas* documento);
    CFicheroEtiquetas* FindDocumento(const CNodoEtiqueta* nodo);

    // One value at the lexer's position; the node even when its parse failed (the record tells).
    static CNodoEtiqueta* ParseValor(CLexerEtiquetas* lexer, CErrorParser* errores, CBibliotecaMacros* macros);

private:
    CFicheroEtiquetas* Guarda(CFicheroEtiquetas* documento);

    bool m_bInicializado = false;
    CFicheroEtiquetas* m_documentos[MAX_DOCUMENTOS_PARSER] = {};
    CFicheroEtiquetas* m_pUltimo = nullptr;
};

extern CGestorParser* g_pGestorParser;

// The whole file, zero-terminated, for the caller to free with delete[]; null when it cannot be opened.
// The size read goes to pTam when given.
char* ReadFicheroCompleto(const char* nombre, uint32_t* pTam = nullptr);

// A section given inline or, through a file key, in a file of its own under `carpeta`.
bool GetHijoOFichero(const CNodoEtiqueta* nodo, const char* nombreInline, const char* claveFichero,
                     const char* carpeta, CNodoEtiqueta** pNodo, CFicheroEtiquetas** pDocumento);
// The child of the override node when it has it, else the base node's.
CNodoEtiqueta* GetHijoSobrescrito(const CNodoEtiqueta* base, const CNodoEtiqueta* sobrescrito,
                                  const char* nombre);
