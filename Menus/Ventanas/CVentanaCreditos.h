// The credits: the lines of "DATA\STR\CREDITS.STR" scroll up over the menu background while their own
// music plays, then the main menu window returns; Escape or the right button fade them out first.
#pragma once

#include <cstdint>

#include "Menus/Ventanas/CVentanaMenu.h"

class CTablaTextos;

class CVentanaCreditos : public CVentanaMenu {
public:
    static constexpr float kInicio = 650.0f;
    static constexpr int32_t kFundido = 5;

    ~CVentanaCreditos() override { CVentanaCreditos::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;

    void Update() override;
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void OnEvento(int32_t, const CEventoEntrada&) override {}
    void OnAbrir() override;
    void OnCerrar() override;

    float GetPosicion() const { return m_posicion; }
    float GetVelocidad() const { return m_velocidad; }
    bool IsFundiendo() const { return m_bFundido; }
    int32_t GetLineasDibujadas() const { return m_dibujadas; }

private:
    void Vuelve();

    CTablaTextos* m_textos = nullptr;
    float m_posicion = 0.0f;
    float m_velocidad = 1.0f;
    bool m_bFundido = false;
    int32_t m_cuentaFundido = 0;
    uint32_t m_musica = 0;
    int32_t m_dibujadas = 0;
};
