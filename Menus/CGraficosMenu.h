// The menu graphics set: the background and the frames, buttons, highlights and list bars of one menu
// screen's windows drawn through the device from one menu library, with the slide and fade of page
// changes.
#pragma once

#include <cstdint>

#include "Menus/ImagenesMenu.h"

class CSuperficieDibujo;

class CGraficosMenu : public IRecargaDispositivo {
public:
    static constexpr int32_t kNumElementos = 252;
    static constexpr int32_t kNumImagenes = 104;
    static constexpr int32_t kPaginaSinFondo = 25;
    static constexpr int32_t kPaginaNegro = 26;
    static constexpr int32_t kPaginaVacia = 27;

    enum TipoElemento : int32_t { FIJO = 0, ETIQUETA = 1, IMAGEN = 2, BOTON = 3, LISTA = 4, MARCO = 5 };

    struct CElemento {
        int32_t pagina;
        int32_t ancho, alto;
        float x, y;
        float inicioX, inicioY;
        uint8_t centrado, siempreIluminado;
        float fraccionIluminada;
        float escala;
        float progreso;
        int32_t pasoAnimacion;
        int32_t imagenes[3]; // base, highlight, flash
        int32_t alfa[3], alfaObjetivo[3];
        int32_t filaElegida;
        int32_t tipo;
        const IWidgetMenu* widget;
    };

    CGraficosMenu();
    ~CGraficosMenu() override { Free(); }
    CGraficosMenu(const CGraficosMenu&) = delete;
    CGraficosMenu& operator=(const CGraficosMenu&) = delete;

    int Init(int32_t tipo);
    void Free();
    void Recargar() override;
    void SetPagina(int32_t pagina);

    void SetElementoEtiqueta(int32_t e, int32_t pagina, const IWidgetMenu* widget, int32_t base, int32_t ilum,
                             int32_t destello, bool centrado, int32_t x, int32_t y, int32_t porcentaje,
                             float escala);
    void SetElementoImagen(int32_t e, int32_t pagina, const IWidgetMenu* widget, int32_t base, int32_t ilum,
                           int32_t destello, bool centrado, int32_t x, int32_t y, int32_t porcentaje,
                           float escala);
    void SetElementoBoton(int32_t e, int32_t pagina, const IWidgetMenu* widget, int32_t base, int32_t ilum,
                          int32_t destello, bool centrado, int32_t x, int32_t y, int32_t porcentaje,
                          float escala);
    void SetElementoLista(int32_t e, int32_t pagina, const IWidgetMenu* widget, int32_t base, int32_t ilum,
                          int32_t destello, bool centrado, int32_t x, int32_t y, int32_t porcentaje,
                          float escala, int32_t filaElegida);
    void SetElementoMarco(int32_t e, int32_t pagina, const IWidgetMenu* widget, int32_t base, int32_t ilum,
                          int32_t destello, int32_t x, int32_t y, int32_t porcentaje, float escala);
    void SetElementoFijo(int32_t e, int32_t pagina, int32_t base, int32_t ilum, int32_t destello,
                         bool centrado, int32_t x, int32_t y, int32_t porcentaje, float escala);
    void SetSiempreIluminado(int32_t e, bool siempre);
    // The kind of set decides the background it draws; kind 4 draws none (a window over a video).
    int32_t GetTipo() const { return m_tipo; }
    void SetTipo(int32_t tipo) { m_tipo = tipo; }
    void Destello(int32_t e);

    void Draw(CSuperficieDibujo* superficie);
    void DrawFundido(CSuperficieDibujo* superficie);

    bool IsCargado() const { return m_cargado != 0; }
    const CElemento& GetElemento(int32_t e) const { return m_elementos[e]; }
    const CImagenMenu& GetImagen(int32_t i) const { return m_imagenes[i]; }
    int32_t GetPagina() const { return m_pagina; }
    int32_t GetFotogramasPagina() const { return m_fotogramasPagina; }
    int32_t GetFormato() const { return m_formato; }

    // Read directly by the menu windows: input is ignored while a page change runs.
    uint8_t m_transicion;

private:
    void Registra(int32_t e, int32_t tipo, int32_t pagina, const IWidgetMenu* widget, int32_t base,
                  int32_t ilum, int32_t destello, bool centrado, int32_t x, int32_t y, int32_t porcentaje,
                  float escala);
    void LoadImagenes();
    void ReleaseImagenes();
    void UpdateElemento(CElemento& e);
    void DrawElemento(CElemento& e);
    void DrawImagen(int32_t imagen, float x, float y, float escala, int32_t alfa, bool centrado,
                    float fraccion, bool rejilla, float progreso);

    uint8_t m_cargado;
    int32_t m_contador;
    int32_t m_pagina;
    int32_t m_fotogramasPagina;
    int32_t m_paginaAnterior;
    int32_t m_fotogramasSaliendo;
    int32_t m_tipo;
    int32_t m_formato;
    CElemento m_elementos[kNumElementos];
    CImagenMenu m_imagenes[kNumImagenes];
    // The pictures' library, kept while their textures wait for their first draw.
    CLibreriaGrafica* m_libreria = nullptr;
};

// The library of a kind of set, and its background picture (null: none).
const char* GetLibreriaMenu(int32_t tipo);
const char* GetFondoMenu(int32_t tipo);
