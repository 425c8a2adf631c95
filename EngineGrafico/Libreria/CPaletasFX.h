// The effects palette library: loaded at start-up, it gives four of its palettes their effect ramps
// ("Reddish32", "Flare16", "Gray32", "Shock16").
#pragma once

#include <cstdint>
#include <vector>

class CCurvasColor;
class CLibreriaGrafica;

class CPaletasFX {
public:
    static constexpr int kLargoNombre = 260;
    static constexpr const char* kFicheroPorDefecto = "DATA\\FX\\FX.GRL";

    // How libraries are got and given back; the library cache plugs in here. Without it each load
    // reads its own copy through the file manager.
    using CargaLibreria = CLibreriaGrafica* (*)(const char* ruta);
    using LiberaLibreria = void (*)(CLibreriaGrafica* libreria);
    static void SetCargador(CargaLibreria carga, LiberaLibreria libera);

    CPaletasFX();
    ~CPaletasFX() { Free(); }

    int Load(const char* nombre);
    // Start-up: the named file when given, else (or when it fails) the default one.
    int LoadInicio(const char* nombreOpcion);
    void Free();

    bool IsCargada() const { return m_cargada != 0; }
    CLibreriaGrafica* GetLibreria() const { return m_libreria; }
    // The library's colours through a mission's ambient tone (null: its own colours again), every ramp
    // rebuilt from them. A library loaded later takes the tone set then.
    void SetCurva(const CCurvasColor* curva);

private:
    void ConstruyeRampas();

    uint8_t m_cargada;
    CLibreriaGrafica* m_libreria;
    char m_nombre[kLargoNombre];
    // The colours of every palette as loaded, while a tone is on them.
    std::vector<std::vector<uint8_t>> m_originales;
};

// The one process-wide instance (start-up loads it, tear-down frees it).
extern CPaletasFX g_PaletasFX;
