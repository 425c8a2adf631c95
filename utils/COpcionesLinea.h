// The parsed command line: options "-Name value" kept in order, looked up by name without
// regard to case.
#pragma once

#include "utils/Contenedores/CLista.h"

#include <cstddef>

struct COpcionLinea {
    char* m_nombre; // upper-cased
    char* m_valor;  // without leading and trailing blanks; may be empty
};

// One destination of GetValores: a word is cut to tam - 1 characters and terminated.
struct CDestinoValor {
    char* buffer;
    size_t tam;
};

class COpcionesLinea {
public:
    // Names and values are cut to this many characters.
    static constexpr size_t MAX_TEXTO = 255;

    COpcionesLinea() = default;
    ~COpcionesLinea() { Free(); }
    COpcionesLinea(const COpcionesLinea&) = delete;
    COpcionesLinea& operator=(const COpcionesLinea&) = delete;

    int Parse(const char* lineaComandos);
    // 0 when added, 1 when the record could not be made.
    int Add(const char* nombre, const char* valor);
    const COpcionLinea* Find(const char* nombre) const;

    // Splits the option's value at blanks and stores its first words in the destinations.
    // 0 when the option exists (num = words stored), 1 when it does not (num = 0).
    int GetValores(const char* nombre, int* num, int n, const CDestinoValor* destinos) const;
    // The same with (buffer, size) pairs: GetValores("Warp", &num, 1, buf, sizeof(buf)).
    template <class... Pares> int GetValores(const char* nombre, int* num, int n, Pares... pares) const {
        static_assert(sizeof...(Pares) % 2 == 0, "GetValores takes (buffer, size) pairs");
        CDestinoValor destinos[sizeof...(Pares) / 2 + 1] = {};
        LlenaDestinos(destinos, pares...);
        const int disponibles = int(sizeof...(Pares) / 2);
        return GetValores(nombre, num, n < disponibles ? n : disponibles,
                          static_cast<const CDestinoValor*>(destinos));
    }

    void Free();
    uint32_t GetNumOpciones() const { return m_opciones.GetNumElementos(); }
    // The options in command-line order, for walking with a CIteradorLista.
    CLista<COpcionLinea*>* GetOpciones() const { return &m_opciones; }

private:
    static void LlenaDestinos(CDestinoValor*) {}
    template <class TTam, class... Resto>
    static void LlenaDestinos(CDestinoValor* d, char* buffer, TTam tam, Resto... resto) {
        d->buffer = buffer;
        d->tam = tam > 0 ? size_t(tam) : 0;
        LlenaDestinos(d + 1, resto...);
    }

    // Lookups are const but walk with an iterator that counts itself on the list.
    mutable CLista<COpcionLinea*> m_opciones;
};
