// The small windows that complete the exchange window: the partner portraits along the top, its three
// picture buttons and the full-screen panel behind everything. Each reports to the exchange window.
#pragma once

#include "Interfaz/Ventanas/V_Ventana.h"

#include <cstdint>
#include <string>

class CBicho;
class CImagen;
class CVentanaInventario;

class CVentanaCaraInventario : public V_Ventana {
public:
    static constexpr int32_t ANCHO = 70, ALTO = 100;

    // 0, or 1 when the window cannot be made.
    int32_t Create(int32_t id, CVentanaInventario* duenno, CBicho* bicho, int32_t x, int32_t y, const char* nombre,
                   const char* datos);
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void OnCapturaPerdida() override { m_bPresionado = false; }
    void SetResaltado(bool on) { m_bResaltado = on; }
    bool IsResaltado() const { return m_bResaltado; }
    bool IsPresionado() const { return m_bPresionado; }
    void Animar() { ++m_paso; }
    CBicho* GetBicho() const { return m_bicho; }
    const std::string& GetNombreRetrato() const { return m_nombreRetrato; }

private:
    CVentanaInventario* m_duenno = nullptr;
    CBicho* m_bicho = nullptr;
    std::string m_nombreRetrato;
    const CImagen* m_imagen = nullptr;
    bool m_bResaltado = false, m_bPresionado = false;
    uint8_t m_bPulsado = 0;
    uint32_t m_paso = 0;
};

class CBotonInventario : public V_Ventana {
public:
    int32_t Create(int32_t id, const char* normal, const char* pulsada, const char* iluminada, CVentanaInventario* duenno,
                   int32_t numero, const char* titulo, int32_t x, int32_t y);
    void Draw(CSuperficieDibujo* superficie) override;
    void OnMouseEnter() override;
    void OnMouseLeave() override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void OnCapturaPerdida() override { m_bRatonPulsado = 0; }
    // The text-table key of the button's help text.
    const char* GetTooltip() const;
    void SetSeleccionado(bool on) { m_bSeleccionado = on ? 1 : 0; }
    bool IsSeleccionado() const { return m_bSeleccionado != 0; }
    bool IsIluminado() const { return m_bIluminado != 0; }
    int32_t GetNumero() const { return m_numero; }
    // The picture the button shows now and at which opacity; none while it has nothing to show.
    const CImagen* GetImagenActual(float* opacidad) const;

private:
    const CImagen* m_normal = nullptr;
    const CImagen* m_pulsada = nullptr;
    const CImagen* m_iluminada = nullptr;
    int32_t m_numero = 0;
    CVentanaInventario* m_duenno = nullptr;
    uint8_t m_bRatonPulsado = 0, m_bSeleccionado = 0, m_bIluminado = 0;
};

class CPanelInventario : public V_Ventana {
public:
    int32_t Create(int32_t id, CVentanaInventario* duenno = nullptr);
    void Draw(CSuperficieDibujo* superficie) override { DrawHijos(superficie); }
    // Every key stops here, the exchange window's own first: none reaches the world while it is open.
    bool OnTecla(int32_t, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t, const CEventoEntrada&) override { return true; }
    void OnCapturaPerdida() override {}

private:
    CVentanaInventario* m_duenno = nullptr;
};
