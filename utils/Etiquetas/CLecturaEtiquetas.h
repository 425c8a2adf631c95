// The one rule for keys of the wrong kind: a text getter that finds a section or a list under its key
// answers its default and notes the key with the reading open on this thread; the loader that opened
// the reading refuses its file, naming the file and the key. A number or flag getter converts the
// section or list as any node does (0, false) and only reports it.
#pragma once

#include <cstdint>
#include <string>

class CNodoEtiqueta;

// Open while one file's tree is read (readings nest: the innermost one takes the notes).
class CLecturaEtiquetas {
public:
    explicit CLecturaEtiquetas(const char* fichero);
    ~CLecturaEtiquetas();
    CLecturaEtiquetas(const CLecturaEtiquetas&) = delete;
    CLecturaEtiquetas& operator=(const CLecturaEtiquetas&) = delete;

    // 0 when every key read so far held its kind; else 1, with a trace line from `quien` naming the
    // file and the first key of the wrong kind.
    int32_t Resultado(const char* quien) const;
    bool HayError() const { return !m_clave.empty(); }
    const std::string& GetClave() const { return m_clave; }

    // A key whose node is a section or a list where a value belongs.
    static void NotaTipoErroneo(const char* clave);

private:
    std::string m_fichero;
    std::string m_clave;
    CLecturaEtiquetas* m_pAnterior;
};

// The text of a value node (a list's item, say); a section or a list is noted under `clave` as read
// with the wrong kind. An empty text for those and for no node, never null.
const char* TextoEtiqueta(const CNodoEtiqueta* nodo, const char* clave);
