// The in-game manual: the topics of "DATA\INTERFAZ\manualz3.man" listed on the left, the chosen one's
// text from "manualz3.str" on the right, each pane with a thumb dragged to scroll it, and buttons for the
// previous and next topics and the exit, drawn with the pictures of "DATA\INTERFAZ\MANUALZ3.GRL".
// The manual screens open it over the mission, hand it their frames and input, and close it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Interfaz/Ventanas/CPintorImagen.h"
#include "Juego/Contratos/SistemaVentanas.h"

class CTablaTextos;
struct CEventoEntrada;

class CManualJuego : public IManualJuego {
public:
    static constexpr int32_t kBloqueoSalida = 5;
    static constexpr const char* kLibreria = "DATA\\INTERFAZ\\MANUALZ3.GRL";
    // A thumb runs over 322 pixels of its track.
    static constexpr int32_t kRecorrido = 322;
    struct CTema {
        uint32_t id = 0, titulo = 0, texto = 0;
    };

    CManualJuego();
    ~CManualJuego() override;

    int Init() override;
    void Free();
    // Opened over a display of that size: topics and texts read, the first topic chosen.
    void Open(int32_t ancho, int32_t alto);
    // The display's new size: the manual is laid out around its centre.
    void SetTamano(int32_t ancho, int32_t alto);
    void Close();
    int Load();
    void Update();
    void Draw(CSuperficieDibujo* superficie);
    // True when the event asks to leave the manual (the caller returns to the game).
    bool OnInput(const CEventoEntrada& evento);

    int32_t GetNumTemas() const { return int32_t(m_temas.size()); }
    const CTema* GetTema(int32_t i) const { return i >= 0 && i < GetNumTemas() ? &m_temas[size_t(i)] : nullptr; }
    int32_t GetSeleccionado() const { return m_seleccionado; }
    int32_t GetEncima() const { return m_encima; }
    int32_t GetBloqueo() const { return m_bloqueo; }
    int32_t GetLineasVisibles() const { return m_lineasVisibles; }
    const CRectangulo& GetBotonSalir() const { return m_salir; }
    const CRectangulo& GetBotonSiguiente() const { return m_siguiente; }
    const CRectangulo& GetBotonAnterior() const { return m_anterior; }
    // The topic under a point of the list pane, -1 for none.
    int32_t TemaEnPunto(int32_t x, int32_t y) const;
    // The list's row box (0 the first shown) and the text's box the topics are written in.
    CRectangulo GetFilaLista(int32_t fila) const;
    CRectangulo GetCajaTexto() const;
    // The panes' scrolling: the first topic listed, the text's first line shown and its wrapped lines
    // (-1 until measured), the thumbs and whether one is dragged.
    int32_t GetPrimero() const { return m_primero; }
    int32_t GetPrimeraLinea() const { return m_primeraLinea; }
    int32_t GetNumLineas() const { return m_numLineas; }
    const CRectangulo& GetPulgarLista() const { return m_pulgarLista; }
    const CRectangulo& GetPulgarTexto() const { return m_pulgarTexto; }
    bool IsArrastrando() const { return m_bArrastraLista || m_bArrastraTexto; }
    bool IsLibreriaTomada() const { return m_libreria.IsTomada(); }

private:
    // The text pane's height: a row less with the Unicode font sets.
    int32_t AltoTexto() const { return 365 - (m_bUnicode ? m_altoLinea : 0); }
    const char16_t* Texto(uint32_t id) const;
    void Elige(int32_t tema);
    // A dragged thumb follows the pointer's y over its track; the pane's first row follows the thumb.
    void Arrastra(int32_t y);
    void DrawImagen(CSuperficieDibujo* s, const char* nombre, int32_t x, int32_t y, const CRectangulo& sin,
                    uint32_t color);

    bool m_bInicializado = false;
    std::vector<CTema> m_temas;
    std::unique_ptr<CTablaTextos> m_textos;
    int32_t m_bloqueo = 0;
    int32_t m_primero = 0;
    int32_t m_seleccionado = -1;
    int32_t m_encima = -1;
    int32_t m_primeraLinea = 0;
    int32_t m_numLineas = -1;
    int32_t m_lineasVisibles = 1;
    int32_t m_altoLinea = 1;
    // The font set is one of the two Unicode ones (ideographic, Slavic).
    bool m_bUnicode = false;
    int32_t m_cx = 400, m_cy = 300;
    CRectangulo m_salir{0, 0, 0, 0}, m_siguiente{0, 0, 0, 0}, m_anterior{0, 0, 0, 0};
    CRectangulo m_pulgarLista{0, 0, 0, 0}, m_pulgarTexto{0, 0, 0, 0};
    int32_t m_posLista = 0, m_posTexto = 0;
    bool m_bArrastraLista = false, m_bArrastraTexto = false;
    CLibreriaUsada m_libreria;
    CPintorImagen m_pintor;
    bool m_bEncimaSalir = false, m_bEncimaSiguiente = false, m_bEncimaAnterior = false;
    const char16_t* m_titulo = u"";
    const char16_t* m_pie = u"";
};
