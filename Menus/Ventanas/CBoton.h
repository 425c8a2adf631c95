// The window kit's two buttons: the text button of the menus (its text is its window name, its pictures
// come from the menu graphics set) and the picture button with a short centred text and a hot key.
#pragma once

#include <cstdint>

#include "Interfaz/Ventanas/V_Ventana.h"
#include "Menus/ImagenesMenu.h"

class CFuente;
class CImagen;

class CBotonTexto : public V_Ventana, public IWidgetMenu {
public:
    static constexpr int32_t ALINEA_CENTRO = 0, ALINEA_DERECHA = 1, ALINEA_IZQUIERDA = 2;

    // Clears every field and creates the window with the text as its name. 0 on success.
    int32_t Init(const CFuente* fuente, const char16_t* texto);
    void SetSonidos(uint32_t entrar, uint32_t clic) {
        m_sonidoEntrar = entrar;
        m_sonidoClic = clic;
    }
    void SetColor(uint32_t argb) {
        m_color = argb;
        m_bColorPropio = true;
    }
    void SetPos(int32_t x, int32_t y);
    void SetRect4(int32_t x, int32_t y, int32_t ancho, int32_t alto) { SetRect({x, y, ancho, alto}); }
    void SetRectCentrado(int32_t cx, int32_t cy, int32_t ancho, int32_t alto);
    // The press of the keyboard (Enter on the highlighted button): a left click without sound.
    void Pulsar() { NotificaClic(1); }

    void Draw(CSuperficieDibujo* superficie) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void OnFocoOn() override;
    void OnFocoOff() override;

    CRectangulo GetRectMenu() const override { return m_rect; }
    bool IsVisibleMenu() const override { return m_bVisible; }
    bool IsActivoMenu() const override { return m_bActivo; }
    bool IsEncimaMenu() const override { return m_bEncima; }

    const CFuente* m_fuente = nullptr;
    const CImagen* m_imagen = nullptr;
    const CImagen* m_imagenIlum = nullptr;
    bool m_bVisible = true;
    bool m_bEncima = false;
    bool m_bUsaIlum = true;
    bool m_bSiempreIlum = false;
    bool m_bActivo = true;
    int32_t m_alineacion = ALINEA_CENTRO;
    uint32_t m_sonidoEntrar = 0, m_sonidoClic = 0;
    bool m_bSonidoEntrarHecho = false;
    bool m_bColorPropio = false;
    uint32_t m_color = 0;

private:
    void Encima();
    void NotificaClic(int32_t codigo);
};

class CBotonImagen : public V_Ventana, public IWidgetMenu {
public:
    static constexpr int32_t kLargoTexto = 30;

    int32_t Init();
    // Keeps at most 30 characters.
    void SetTexto(const char16_t* texto);
    const char16_t* GetTexto() const { return m_texto; }
    void SetImagenes(const CImagen* normal, const CImagen* ilum) {
        m_imagen = normal;
        m_imagenIlum = ilum;
    }
    void SetSonidos(uint32_t entrar, uint32_t clic) {
        m_sonidoEntrar = entrar;
        m_sonidoClic = clic;
    }
    void SetColor(uint32_t rgb) {
        m_color = rgb;
        m_bColorPropio = true;
    }
    // Width and height as the button is now (highlighted or not).
    void GetTamano(int32_t* ancho, int32_t* alto) const;
    void SetPos(int32_t x, int32_t y);
    void SetRectCentro(int32_t x, int32_t y, int32_t ancho, int32_t alto);
    void Pulsar() { NotificaPadre(this, 1, 0); }

    void Draw(CSuperficieDibujo* superficie) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void OnTeclaAcceso(int32_t contexto) override;
    void OnFocoOn() override;
    void OnFocoOff() override;

    CRectangulo GetRectMenu() const override { return m_rect; }
    bool IsVisibleMenu() const override { return m_bVisible; }
    bool IsActivoMenu() const override { return m_bActivo; }
    bool IsEncimaMenu() const override { return m_bEncima; }

    bool m_bEncima = false;
    const CImagen* m_imagen = nullptr;
    const CImagen* m_imagenIlum = nullptr;
    const CFuente* m_fuente = nullptr;
    bool m_bVisible = true;
    int32_t m_altoIlum = -1;
    uint32_t m_sonidoEntrar = 0, m_sonidoClic = 0;
    bool m_bSonidoEntrarHecho = false;
    bool m_bActivo = true;
    uint32_t m_color = 0;
    bool m_bColorPropio = false;

private:
    static void NotificaPadre(V_Ventana* hijo, int32_t codigo, int32_t valor);
    void Encima();
    char16_t m_texto[kLargoTexto + 1] = {};
};
