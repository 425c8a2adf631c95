// The single-line editor of a wide text: a maximum number of cells and of pixels, a caret, overwrite or
// insert mode, the keys that move and delete, and the drawing of the text with a blinking caret. Its
// owners draw it and hand it their keyboard events; it reports Enter and Escape.
#pragma once

#include <cstdint>
#include <string>

#include "Interfaz/Ventanas/V_Ventana.h"

class CFuente;
class CImagen;
struct CEventoEntrada;

class CCampoTexto {
public:
    static constexpr int32_t RES_NADA = 0, RES_ENTER = 1, RES_ESCAPE = 2;
    // A bound on what any owner may ask for: typed texts are outside input.
    static constexpr uint32_t kMaxCeldas = 1024;

    int32_t Init(const CFuente* fuente, int32_t x, int32_t y, uint32_t maxCeldas, uint32_t maxAncho,
                 const char16_t* inicial, uint32_t color, bool dobleCelda, int32_t alineacion);
    void Free();
    // Replaces the text (cut to the maximum cells) and selects it; the caret keeps its place.
    void SetTexto(const char16_t* texto);
    void SetColor(uint32_t rgb) {
        m_color = rgb;
        m_bColorPropio = true;
    }
    void Draw(CSuperficieDibujo* superficie);
    void DrawEn(const CFuente* fuente, CSuperficieDibujo* superficie, int32_t x, int32_t y);
    // 1 Enter, 2 Escape, 0 otherwise; `tratado` tells whether the field used the event.
    int32_t OnInput(const CEventoEntrada& evento, bool* tratado = nullptr);

    const char16_t* GetTexto() const { return m_texto.c_str(); }
    uint32_t GetCursor() const { return m_cursor; }
    bool IsSeleccionado() const { return m_bSeleccionado; }
    bool IsInsertar() const { return m_bInsertar; }
    bool IsInicializado() const { return m_bInicializado; }
    bool IsCursorVisible() const { return m_bCursorVisible; }

private:
    bool IsDobleCelda() const;
    bool Acepta(char16_t c) const;
    int32_t Ancho(const std::u16string& texto) const;
    void Vacia();

    bool m_bInicializado = false;
    std::u16string m_texto;
    bool m_bSeleccionado = false;
    bool m_bInsertar = false;
    uint32_t m_maxCeldas = 0, m_maxAncho = 0;
    uint32_t m_cursor = 0;
    int32_t m_parpadeo = 0;
    bool m_bCursorVisible = false;
    const CFuente* m_fuente = nullptr;
    int32_t m_x = 0, m_y = 0;
    uint32_t m_color = 0;
    bool m_bDobleCelda = false;
    int32_t m_alineacion = 0;
    bool m_bColorPropio = false;
};

// A text field in a window over a background picture: every keyboard event is the field's.
class CVentanaCampoTexto : public V_Ventana {
public:
    ~CVentanaCampoTexto() override { CVentanaCampoTexto::Destroy(); }
    int32_t Init(const CFuente* fuente, int32_t x, int32_t y, uint32_t maxCeldas, uint32_t maxAncho,
                 int32_t alineacion);
    void Destroy() override;
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    void SetPos(int32_t x, int32_t y);
    void SetTexto(const char16_t* texto) {
        if (m_campo) m_campo->SetTexto(texto);
    }
    const char16_t* GetTexto() const { return m_campo ? m_campo->GetTexto() : u""; }
    void SetColor(uint32_t rgb) {
        if (m_campo) m_campo->SetColor(rgb);
    }
    CCampoTexto* GetCampo() const { return m_campo; }
    // The last answer of the field: 1 Enter, 2 Escape.
    int32_t GetResultado() const { return m_resultado; }

    const CImagen* m_fondo = nullptr;

private:
    CCampoTexto* m_campo = nullptr;
    int32_t m_resultado = 0;
};
