// The relative mouse (the captured mouse of the dramatic views): while a screen asks for it, a cursor
// integrated from raw mouse motion replaces the system cursor, optionally confined to a rectangle, the
// system mouse then held inside the window.
#pragma once

#include <cstdint>

class CRaton {
public:
    void Init();
    void StartRelativo(int32_t x, int32_t y);
    void SetPosicion(); // back to the system cursor, at the saved position
    void SetRectangulo(int32_t x, int32_t y, int32_t ancho, int32_t alto);
    // The confining rectangle's centre, where the integrated cursor starts.
    void GetCentro(int32_t* x, int32_t* y) const;
    void Update();
    void MoveCursor(int32_t* x, int32_t* y);
    void GetMovimiento(int32_t* dx, int32_t* dy, int32_t* dz) const;
    void SetMovimiento(int32_t dx, int32_t dy, int32_t dz);

    bool IsRelativo() const { return m_bRelativo; }
    bool IsRectangulo() const { return m_bRectangulo; }
    void GetCursor(int32_t* x, int32_t* y) const;
    void GetPosicionGuardada(int32_t* x, int32_t* y) const;
    void GetAncla(int32_t* x, int32_t* y) const;
    // The game screen that starts relative mode without a rectangle fixes the anchor itself.
    void SetAncla(int32_t x, int32_t y) {
        m_anclaX = x;
        m_anclaY = y;
    }

private:
    void LeeMovimiento();

    bool m_bRelativo = false;
    bool m_bRectangulo = false;
    int32_t m_x = 0, m_y = 0;
    int32_t m_guardadaX = 0, m_guardadaY = 0;
    int32_t m_anclaX = 0, m_anclaY = 0;
    int32_t m_rectX = 0, m_rectY = 0, m_rectAncho = 0, m_rectAlto = 0;
    int32_t m_dx = 0, m_dy = 0, m_dz = 0;
};

extern CRaton* g_pRaton;
