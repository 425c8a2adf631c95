// Fuzz target: arbitrary bytes as a picture library, then what the game does with one: the cursor table
// bound to it and each picture drawn as the cursor at the window's corners, the effect palettes built
// from it, and the same bytes as an "rlc " sprite drawn row by row.
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CFuenteBytes.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaletasFX.h"
#include "EngineGrafico/Libreria/CSpriteRLE.h"
#include "EngineGrafico/Libreria/Dibujo2D/CCursorDibujado.h"
#include "Main/Cursores/CGestorCursores.h"
#include "Plataforma/Traza.h"

#include <cstdint>
#include <vector>

namespace {

// The current input, kept here because the loader callback receives only a name; the bytes are
// borrowed and hold only for the present call.
const uint8_t* g_datos = nullptr;
size_t g_tam = 0;

// Ignores the requested name and parses the current input again into a new library, which passes
// to the receiver and goes back through Libera; null when the bytes don't parse.
CLibreriaGrafica* CargaDeMemoria(const char*) {
    auto* lib = new CLibreriaGrafica;
    if (lib->LoadMemoria(g_datos, g_tam) == 0) return lib;
    delete lib;
    return nullptr;
}
void Libera(CLibreriaGrafica* lib) {
    delete lib;
}

void DibujaCursores(const CLibreriaGrafica& lib, CBufferMemoria16& ventana) {
    CCursorDibujado cursor;
    cursor.Init(&ventana);
    cursor.m_flags |= CCursorDibujado::FLAG_VISIBLE;
    // The window is 64 by 48, so (63, 47) is its last pixel and (-1, -1) lies just outside the
    // opposite corner; the million-sized pairs push the clipping arithmetic far out in both
    // directions.
    const int32_t posiciones[][2] = {{0, 0}, {63, 47}, {-1, -1}, {1000000, -1000000}, {-1000000, 1000000}};
    for (uint32_t i = 0; i < lib.GetNumImagenes() && i < 16; ++i) {
        CImagen* imagen = lib.GetImagen(i);
        cursor.SetImagenes(imagen, imagen, nullptr);
        for (const auto& p : posiciones) {
            cursor.SetPosicion(p[0], p[1], 0);
            cursor.Draw(nullptr);
        }
    }
}

void LeeSprite(const uint8_t* datos, size_t tam) {
    CFuenteMemoria fuente(datos, tam);
    CSpriteRLE sprite;
    if (sprite.Load(&fuente) != 0) return;
    // The extra element keeps the row buffer non-empty for a sprite of width 0.
    std::vector<uint16_t> fila(sprite.m_ancho + 1);
    for (int32_t modo = 1; modo <= 5; ++modo) {
        RutinaFila rutina = sprite.GetRutinaFila(modo, 128, 0, false, false);
        // A mode may have no row routine, in which case it is skipped.
        if (!rutina) continue;
        for (uint32_t y = 0; y < sprite.m_alto && y < 64; ++y)
            rutina(&sprite, int32_t(y), fila.data(), int32_t(sprite.m_ancho), 0, 0, nullptr, nullptr);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static bool iniciado = false;
    static CBufferMemoria16 ventana;
    if (!iniciado) {
        plat::SetCapturaTraza([](const char*, void*) {}, nullptr);
        CPaletasFX::SetCargador(CargaDeMemoria, Libera);
        ventana.Create(64, 48);
        iniciado = true;
    }
    g_datos = datos;
    g_tam = tam;

    CLibreriaGrafica lib;
    if (lib.LoadMemoria(datos, tam) == 0) {
        CGestorCursores cursores;
        cursores.Load(&lib);
        // The inclusive bound also passes kNumCursores itself as an id.
        for (int32_t id = 0; id <= kNumCursores; ++id) {
            cursores.Step(id);
            cursores.GetImagen(id);
        }
        DibujaCursores(lib, ventana);
        CPaletasFX fx;
        fx.Load("FX.GRL");
    }
    // Runs even when the library load failed, since bytes that form no library may still form a
    // sprite.
    LeeSprite(datos, tam);
    return 0;
}
