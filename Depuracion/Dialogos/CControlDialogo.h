// The controls of a debug dialog, drawn by the game itself: list box, push button, edit box, check box
// and label, one window each with the state the dialog's control operations read and write.
#pragma once

#include "Interfaz/Ventanas/V_Ventana.h"

#include <functional>
#include <string>
#include <vector>

class CLienzoDebug;

class CControlDialogo : public V_Ventana {
public:
    enum Tipo { LISTA, BOTON, BOTON_DEFECTO, EDICION, MARCA, ETIQUETA };

    CControlDialogo(Tipo tipo, int32_t id, const char* texto, const CRectangulo& rect);

    void Draw(CSuperficieDibujo* superficie) override;
    Tipo GetTipo() const { return m_tipo; }

    const std::string& GetTexto() const { return m_texto; }
    void SetTexto(const char* texto) { m_texto = texto ? texto : ""; }
    bool IsMarcado() const { return m_bMarcado; }
    void SetMarcado(bool marcado) { m_bMarcado = marcado; }

    // The list: its rows, the selected row (-1 none) and the first row shown.
    void ResetLista();
    void AddLista(const char* texto) { m_filas.emplace_back(texto ? texto : ""); }
    int32_t GetNumFilas() const { return int32_t(m_filas.size()); }
    const std::string& GetFila(int32_t i) const { return m_filas[size_t(i)]; }
    int32_t GetSeleccion() const { return m_seleccion; }
    // False for a row that does not exist; the list scrolls to show it.
    bool SetSeleccion(int32_t fila);
    int32_t GetPrimera() const { return m_primera; }
    void SetPrimera(int32_t fila);
    void SetRedibujo(bool redibujo) { m_bRedibujo = redibujo; }
    // The row under a screen point; -1 when none.
    int32_t GetFilaEnPunto(int32_t y) const;
    int32_t GetFilasVisibles() const;

    // The edit box taking typed text in place of the platform's file chooser: Enter accepts the text,
    // passed through `acepta`, Escape puts the text back as it was.
    void EmpiezaEdicion(std::function<std::string(const std::string&)> acepta);
    bool IsEditando() const { return m_bEditando; }
    void AddCaracter(char c);
    void BorraCaracter();
    void TerminaEdicion(bool aceptada);

private:
    Tipo m_tipo;
    std::string m_texto;
    bool m_bMarcado = false;
    std::vector<std::string> m_filas;
    int32_t m_seleccion = -1, m_primera = 0;
    bool m_bRedibujo = true;
    bool m_bEditando = false;
    std::string m_textoPrevio;
    std::function<std::string(const std::string&)> m_acepta;
};

// Height of a list row and width of a character of the debug font, in pixels.
constexpr int32_t ALTO_FILA_DIALOGO = 16, ANCHO_LETRA_DIALOGO = 8;
