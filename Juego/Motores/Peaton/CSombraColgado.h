// The dashed line drawn from the ground up to a unit that hangs from a cable, a gutter or a pole, with a
// small marker on the ground point: a picture of four-pixel rows in the unit's graphic scenario whose
// dashes run downwards. Only drawn; nothing of it is saved.
// The run-length rows are the line's own form; what the sprite shows is their copy as plain pixels, which
// the device draws as a texture of its own (a device uploads only library pictures), added over the frame
// so that the empty pixels (black) change nothing, as the empty runs of the rows change nothing.
#pragma once

#include <cstdint>
#include <memory>

class CAnimador2d;
class CDibujable;
class CEscenarioGrafico;
class CImagenFotograma;
class CImagenRLE16;

class CSombraColgado {
public:
    static constexpr int32_t FILAS = 400, ANCHO = 4, BYTES_DATOS = 64;
    // The row codes' offsets in the data block.
    static constexpr int32_t FILA_VACIA = 0, FILA_A = 1, FILA_B = 10, FILA_C = 19;

    CSombraColgado();
    ~CSombraColgado();
    CSombraColgado(const CSombraColgado&) = delete;
    CSombraColgado& operator=(const CSombraColgado&) = delete;

    int32_t Init(const float* suelo, int32_t escenario, float altura);
    void SetPosicion(const float* suelo);
    void SetAltura(float altura);
    void Update();
    void Free();

    // The rows the line fills at a height above the ground (at most the picture's).
    static int32_t GetNumFilas(float altura);
    // The row code offset of picture row u with the dash phase.
    static int32_t GetCodigoFila(int32_t u, int32_t n, int32_t fase);

    bool IsCreada() const { return m_creada; }
    int32_t GetFase() const { return m_fase; }
    float GetAltura() const { return m_altura; }
    const float* GetPosicion() const { return m_pos; }
    const CImagenRLE16* GetImagen() const { return m_imagen.get(); }
    const CImagenFotograma* GetImagenDibujo() const { return m_dibujo.get(); }
    const CDibujable* GetDibujable() const { return m_dibujable; }

private:
    void BuildGraficos();
    void FillFilas();
    // The rows copied into the drawn picture's pixels.
    void CopiaDibujo();

    bool m_creada = false;
    float m_pos[3] = {};
    int32_t m_escenario = -1;
    int32_t m_fase = 0;
    float m_altura = 0.0f;
    std::unique_ptr<CAnimador2d> m_marca;
    std::unique_ptr<CImagenRLE16> m_imagen;
    std::unique_ptr<CImagenFotograma> m_dibujo;
    CDibujable* m_dibujable = nullptr;
    CEscenarioGrafico* m_escenarioGrafico = nullptr;
};
