// The sliders: an integer between a minimum and a maximum, picked by dragging a thumb along a track or
// by clicking beside it (a fifth of the range a click). The horizontal one can show a caption for each
// value under itself; the vertical one serves as a scroll bar. Every change is reported to the parent.
#pragma once

#include <cstdint>
#include <vector>

#include "Interfaz/Ventanas/V_Ventana.h"

class CFuente;
class CImagen;

class CDeslizador : public V_Ventana {
public:
    int32_t Init(int32_t ancho, int32_t alto, int32_t margen, int32_t anchoBoton, int32_t altoBoton);
    void SetPos(int32_t x, int32_t y) { SetRect({x, y, m_ancho, m_alto}); }
    void SetRango(int32_t minimo, int32_t maximo, int32_t valor);
    void SetValor(int32_t valor);
    int32_t GetValor() const { return m_valor; }
    void SetImagenBoton(const CImagen* imagen) { m_imagen = imagen; }

    void Draw(CSuperficieDibujo* superficie) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void OnCapturaPerdida() override { m_bArrastrando = false; }

    const CRectangulo& GetRectBoton() const { return m_boton; }
    int32_t GetInicioPista() const { return m_inicioPista; }
    int32_t GetLargoPista() const { return m_largoPista; }
    bool IsArrastrando() const { return m_bArrastrando; }

    bool m_bActivo = true;

protected:
    CDeslizador(bool vertical, int32_t codigoCambio, int32_t codigoDerecho)
        : m_bVertical(vertical), m_codigoCambio(codigoCambio), m_codigoDerecho(codigoDerecho) {}
    void ColocaBoton();

    bool m_bVertical;
    int32_t m_codigoCambio, m_codigoDerecho;
    int32_t m_ancho = 0, m_alto = 0, m_margen = 0, m_anchoBoton = 0, m_altoBoton = 0;
    int32_t m_inicioPista = 0, m_largoPista = 0;
    int32_t m_minimo = 0, m_maximo = 0, m_rango = 0, m_valor = 0;
    bool m_bArrastrando = false;
    CRectangulo m_boton{0, 0, 0, 0};
    const CImagen* m_imagen = nullptr;
};

class CDeslizadorHorizontal : public CDeslizador {
public:
    static constexpr int32_t kCambio = 6, kDerecho = 7;
    CDeslizadorHorizontal() : CDeslizador(false, kCambio, kDerecho) {}
    int32_t Init(int32_t ancho, int32_t alto, int32_t margen, int32_t anchoBoton, int32_t altoBoton,
                 int32_t desplazamientoEtiqueta);
    // A caption per value from 0 on, the texts of the four-character codes.
    void SetEtiquetas(const char* const* codigos, int32_t n, const CFuente* fuente, uint32_t color);
    void Draw(CSuperficieDibujo* superficie) override;

private:
    int32_t m_desplazamientoEtiqueta = 0;
    std::vector<const char16_t*> m_etiquetas;
    const CFuente* m_fuente = nullptr;
    uint32_t m_color = 0;
};

class CDeslizadorVertical : public CDeslizador {
public:
    static constexpr int32_t kCambio = 8, kDerecho = 9;
    CDeslizadorVertical() : CDeslizador(true, kCambio, kDerecho) {}
};
