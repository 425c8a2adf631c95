// Bitmap fonts: the base CFuente with its measuring and loading, and its three kinds chosen by the file
// extension: mask fonts (".FNM"), colour fonts with run-length glyph pictures (".FNC") and Unicode fonts
// (".BFT") whose glyphs live in one store shared by every font of that kind.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CImagenRLE;
class CPaleta;
class CSuperficieDibujo;

struct CGlifoFuente {
    int32_t ancho; // advance
    int32_t alto;
    int32_t despY;    // y offset above the baseline
    int32_t presente; // 0: nothing to draw
};

class CFuente {
public:
    static constexpr int32_t kSinAscensoComun = -100000;
    static constexpr uint8_t kSinGlifo = 255;
    // Colour table of the Unicode row writers: 64 coverage levels.
    static constexpr int kNivelesUnicode = 64;

    virtual ~CFuente() { CFuente::Free(); }
    CFuente(const CFuente&) = delete;
    CFuente& operator=(const CFuente&) = delete;

    // The kind by the extension (".FNM", ".FNC", ".BFT", any case), loaded at once; null for another.
    static CFuente* Create(const char* ruta);
    // The font set of "IDIOMAORIENTAL" (0 bitmap fonts, 1 ideographic, 2 Slavic): metrics and case.
    static void SetJuegoFuentes(int32_t juego) { s_juego = juego; }
    static int32_t GetJuegoFuentes() { return s_juego; }

    // 0 when read; 1 when the file is missing or damaged: the font is then loaded and empty (the reason
    // goes to the trace channel).
    int Load(const char* ruta);
    virtual void Free();

    // Whole-glyph fonts (colour fonts) draw pictures; the others hand out rows.
    virtual bool IsImagenes() const { return false; }
    // One glyph row from `primeraColumna`, `largo` pixels, to RGB565, ARGB or 8-bit texels.
    virtual void DrawFila16(uint32_t codigo, int32_t fila, uint16_t* destino, int32_t largo,
                            int32_t primeraColumna, uint16_t color, int32_t modo) const;
    virtual void DrawFila32(uint32_t codigo, int32_t fila, uint32_t* destino, int32_t largo,
                            int32_t primeraColumna, uint32_t color, int32_t modo,
                            const uint32_t* tabla) const;
    virtual void DrawFila8(uint32_t codigo, int32_t fila, uint8_t* destino, int32_t largo,
                           int32_t primeraColumna, uint32_t color, int32_t modo, const uint32_t* tabla) const;
    // A block of glyph rows [primeraFila, primeraFila + alto) through the row writers above, `paso` texels
    // a row apart; mask fonts write the block in one go.
    virtual void DrawBloque32(uint32_t codigo, uint32_t* destino, int32_t paso, int32_t primeraColumna,
                              int32_t primeraFila, int32_t ancho, int32_t alto, uint32_t color, int32_t modo,
                              const uint32_t* tabla) const;
    virtual void DrawBloque8(uint32_t codigo, uint8_t* destino, int32_t paso, int32_t primeraColumna,
                             int32_t primeraFila, int32_t ancho, int32_t alto, uint32_t color, int32_t modo,
                             const uint32_t* tabla) const;
    // Whole-glyph fonts: the glyph rows from (primeraColumna, primeraFila) into texels with `paso` texels a
    // row, at most ancho x alto of them. flags bit 4: the brightened palette row.
    virtual void DrawCaracterTextura32(uint32_t codigo, uint32_t* destino, int32_t paso,
                                       int32_t primeraColumna, int32_t primeraFila, int32_t ancho,
                                       int32_t alto, uint32_t flags) const;
    virtual void DrawCaracterTextura8(uint32_t codigo, uint8_t* destino, int32_t paso, int32_t primeraColumna,
                                      int32_t primeraFila, int32_t ancho, int32_t alto, uint32_t flags) const;
    // Whole-glyph fonts: the glyph's picture straight into the surface's RGB565 buffer with its baseline
    // at (x, y), local to the clip rectangle. flags: the picture blend mode and mirror bit, bit 4 the
    // brightened palette row.
    virtual void DrawCaracter(CSuperficieDibujo* superficie, uint32_t codigo, int32_t x, int32_t y,
                              uint32_t flags) const;
    // Unicode fonts: the glyph of a 16-bit code in the shared store and the bytes left after it.
    virtual const uint8_t* GetGlifo(uint32_t codigo, uint32_t* bytes = nullptr) const;

    int32_t GetAnchoTexto(const char16_t* texto) const;
    int32_t GetAltoTexto(const char16_t* texto) const;
    // Box of the text drawn with its first baseline at y: {x, y, width, height}; answers the height.
    int32_t GetCajaTexto(int32_t x, int32_t y, const char16_t* texto, int32_t caja[4]) const;
    int32_t GetAnchoCaracter(uint32_t c) const;
    int32_t GetAltoCaracter(uint32_t c) const;
    int32_t GetAvance(uint32_t c) const;
    int32_t GetDesplazamientoY(uint32_t c) const;
    int32_t GetMaxDesplazamientoY() const;
    bool TienePagina(uint32_t pagina) const;
    uint32_t ToMayuscula(uint32_t c) const;
    // The glyph record of an 8-bit character, null when absent (Unicode fonts have none).
    const CGlifoFuente* GetRegistro(uint32_t c) const;
    // Whether a character has something to draw.
    bool IsDibujable(uint32_t c) const;

    bool IsCargada() const { return m_cargada != 0; }
    bool IsUnicode() const { return m_unicode != 0; }
    bool IsVacia() const { return m_vacia; }
    int32_t GetEspaciado() const { return m_espaciado; }
    int32_t GetAltoLinea() const { return m_altoLinea; }
    int32_t GetTipoGlifos() const { return m_tipoGlifos; }
    int32_t GetAscenso() const { return m_ascenso; }
    bool TieneMinusculas() const { return m_minusculas != 0; }
    uint32_t GetNumCaracteres() const { return uint32_t(m_glifos.size()); }
    const std::u16string& GetCaracteres() const { return m_caracteres; }
    uint8_t GetIndice(uint8_t c) const { return m_mapa[c]; }
    // Colour table (red, green, blue per colour) of colour fonts.
    const std::vector<uint8_t>& GetColores() const { return m_colores; }

protected:
    explicit CFuente(bool unicode);
    // The kind's glyph data, from `datos` (the whole file) after the header at `pos`; false when damaged.
    virtual bool LoadGlifos(const uint8_t* datos, size_t tam, size_t pos) = 0;
    // Header and glyph records of mask and colour fonts; false when damaged.
    bool LoadCabecera(const uint8_t* datos, size_t tam, size_t& pos, uint32_t& tamGlifos);
    void SetDefectos();
    // Walks a text with the escape and line rules: f(c) for every other character after the case rule;
    // a line feed calls f(10).
    template <class F> void Recorre(const char16_t* texto, F&& f) const;

    uint8_t m_cargada;
    bool m_vacia = true;
    int32_t m_espaciado;
    int32_t m_altoLinea;
    int32_t m_tipoGlifos;
    uint8_t m_minusculas;
    int32_t m_ascenso;
    uint8_t m_unicode;
    std::vector<CGlifoFuente> m_glifos;
    std::u16string m_caracteres;
    uint8_t m_mapa[256];
    std::vector<uint8_t> m_colores;

    static int32_t s_juego;
};

class CFuenteMascara : public CFuente {
public:
    CFuenteMascara() : CFuente(false) {}
    ~CFuenteMascara() override { Free(); }
    void Free() override;
    void DrawFila16(uint32_t codigo, int32_t fila, uint16_t* destino, int32_t largo, int32_t primeraColumna,
                    uint16_t color, int32_t modo) const override;
    void DrawFila32(uint32_t codigo, int32_t fila, uint32_t* destino, int32_t largo, int32_t primeraColumna,
                    uint32_t color, int32_t modo, const uint32_t* tabla) const override;
    void DrawFila8(uint32_t codigo, int32_t fila, uint8_t* destino, int32_t largo, int32_t primeraColumna,
                   uint32_t color, int32_t modo, const uint32_t* tabla) const override;
    void DrawBloque32(uint32_t codigo, uint32_t* destino, int32_t paso, int32_t primeraColumna,
                      int32_t primeraFila, int32_t ancho, int32_t alto, uint32_t color, int32_t modo,
                      const uint32_t* tabla) const override;
    void DrawBloque8(uint32_t codigo, uint8_t* destino, int32_t paso, int32_t primeraColumna,
                     int32_t primeraFila, int32_t ancho, int32_t alto, uint32_t color, int32_t modo,
                     const uint32_t* tabla) const override;

protected:
    bool LoadGlifos(const uint8_t* datos, size_t tam, size_t pos) override;

private:
    // The glyph's bytes from the first column of the first row, with the length and rows cut to the glyph
    // and the glyph's width as the row step; null when there is nothing.
    const uint8_t* Bloque(uint32_t codigo, int32_t primeraFila, int32_t primeraColumna, int32_t& largo,
                          int32_t& filas, int32_t& paso) const;
    // valores[1] and [2]: the weaker and the full texel the mode makes of a mask pixel.
    template <class T>
    void DrawMascara(uint32_t codigo, T* destino, int32_t paso, int32_t primeraColumna, int32_t primeraFila,
                     int32_t largo, int32_t filas, int32_t modo, const T valores[3]) const;

    std::vector<uint8_t> m_datos;
    std::vector<uint32_t> m_offsets;
};

class CFuenteColor : public CFuente {
public:
    CFuenteColor();
    ~CFuenteColor() override;
    void Free() override;
    bool IsImagenes() const override { return true; }
    void DrawCaracterTextura32(uint32_t codigo, uint32_t* destino, int32_t paso, int32_t primeraColumna,
                               int32_t primeraFila, int32_t ancho, int32_t alto,
                               uint32_t flags) const override;
    void DrawCaracterTextura8(uint32_t codigo, uint8_t* destino, int32_t paso, int32_t primeraColumna,
                              int32_t primeraFila, int32_t ancho, int32_t alto,
                              uint32_t flags) const override;
    void DrawCaracter(CSuperficieDibujo* superficie, uint32_t codigo, int32_t x, int32_t y,
                      uint32_t flags) const override;
    const CImagenRLE* GetImagen(uint32_t codigo) const;
    // ARGB of palette entry i in the plain (0) or brightened (1) row.
    uint32_t GetColorPaleta(uint32_t i, int fila) const;
    // The same two rows as RGB565 ramps, for the software pictures; null before a palette was read.
    const CPaleta* GetPaleta() const { return m_paleta.get(); }

protected:
    bool LoadGlifos(const uint8_t* datos, size_t tam, size_t pos) override;

private:
    template <class F>
    void RecorreGlifo(uint32_t codigo, int32_t primeraColumna, int32_t primeraFila, int32_t ancho,
                      int32_t alto, F&& f) const;

    std::vector<std::unique_ptr<CImagenRLE>> m_imagenes;
    std::vector<uint32_t> m_rampas[2];
    std::unique_ptr<CPaleta> m_paleta;
};

class CFuenteUnicode : public CFuente {
public:
    CFuenteUnicode() : CFuente(true) {}
    ~CFuenteUnicode() override { Free(); }
    void Free() override;
    void DrawFila32(uint32_t codigo, int32_t fila, uint32_t* destino, int32_t largo, int32_t primeraColumna,
                    uint32_t color, int32_t modo, const uint32_t* tabla) const override;
    void DrawFila8(uint32_t codigo, int32_t fila, uint8_t* destino, int32_t largo, int32_t primeraColumna,
                   uint32_t color, int32_t modo, const uint32_t* tabla) const override;
    const uint8_t* GetGlifo(uint32_t codigo, uint32_t* bytes = nullptr) const override;

    // The shared store, for tests: loaded Unicode fonts that use it.
    static int32_t GetUsosAlmacen();

protected:
    bool LoadGlifos(const uint8_t* datos, size_t tam, size_t pos) override;

private:
    // Coverage 0..63 of the pixels of one glyph row from the first column; false without a glyph.
    template <class F>
    bool RecorreFilaGlifo(uint32_t codigo, int32_t fila, int32_t primeraColumna, int32_t largo, F&& f) const;

    bool m_enAlmacen = false; // counted among the store's users
};

// The application's nine fonts, one fixed slot per font name whatever the font set.
enum SlotFuente : int32_t {
    FUENTE_TERMINAL = 0, // Terminal1.fnm
    FUENTE_PEQUENA6 = 1, // Font_6.fnm
    FUENTE_PEQUENA8 = 2, // Font_8.fnm
    FUENTE_AYUDA = 3,    // Help.fnc
    FUENTE_MENU = 4,     // Menu.fnc
    FUENTE_TERMINAL2 = 5,
    FUENTE_TERMINAL3 = 6,
    FUENTE_GRANDE = 7, // Large.fnc
    FUENTE_CHICA = 8,  // Small.fnc
    NUM_FUENTES = 9,
};
extern CFuente* g_pFuentes[NUM_FUENTES];
// The file of a slot under a font set (0 and unknown sets: the bitmap fonts).
const char* GetFicheroFuente(int32_t slot, int32_t juego);
