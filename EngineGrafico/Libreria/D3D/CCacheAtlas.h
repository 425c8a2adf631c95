// What was already placed in the atlases since their last emptying, so that a picture or a drawing
// result used twice in a frame is converted once.
#pragma once

#include <cstdint>

#include "EngineGrafico/Libreria/D3D/CAtlasTexturas.h"
#include "utils/Contenedores/CLista.h"

class CImagen;

// Every entry carries a handle word that its list sets to -1 when it empties the entry.
class CEntradaCache {
public:
    virtual ~CEntradaCache() = default;
    virtual void Invalida() { m_handle = -1; }
    int32_t m_handle = 0;
};

struct CEntradaImagen : CEntradaCache {
    const CImagen* imagen = nullptr;
    CPlazaAtlas plaza{};
};

constexpr int kNumValoresRender = 15;
struct CEntradaRender : CEntradaCache {
    uint32_t valores[kNumValoresRender] = {};
    CPlazaAtlas plaza{};
};

constexpr int kTamResultado = 68;
struct CEntradaResultado : CEntradaCache {
    int32_t entero = 0;
    float real = 0;
    const void* objeto = nullptr;
    uint8_t resultado[kTamResultado] = {};
};

class CCacheAtlas {
public:
    enum {
        LISTA_IMAGENES = 0,
        LISTA_RENDER_FRAME = 1,
        LISTA_RENDER = 2,
        LISTA_RESULTADOS = 3,
        NUM_LISTAS = 4
    };

    CCacheAtlas() = default;
    ~CCacheAtlas() { EmptyTodo(); }
    CCacheAtlas(const CCacheAtlas&) = delete;
    CCacheAtlas& operator=(const CCacheAtlas&) = delete;

    void Init() { EmptyTodo(); }
    // The matching entry (encontrada true) or a new copy of the key (false) for the caller to fill. Null
    // only without memory. An entry made while its list is walked is not kept in it; the cache still owns
    // it and frees it with the list's next emptying.
    CEntradaImagen* FindImagen(const CEntradaImagen& clave, bool& encontrada);
    CEntradaRender* FindRender(int lista, const CEntradaRender& clave, bool& encontrada);
    CEntradaResultado* FindResultado(const CEntradaResultado& clave, bool& encontrada);

    // Lists 1 and 2, lists 3 and 4, all four.
    void EmptyFrame();
    void EmptyLargas();
    void EmptyTodo();

    CLista<CEntradaCache*>& GetLista(int i) { return m_listas[i]; }

private:
    template <class E, class Igual> E* Find(int lista, const E& clave, bool& encontrada, Igual igual);
    void Empty(int lista);

    CLista<CEntradaCache*> m_listas[NUM_LISTAS];
    CLista<CEntradaCache*> m_sueltas[NUM_LISTAS];
};
