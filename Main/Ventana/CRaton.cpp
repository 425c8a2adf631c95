// Relative mouse mode: raw motion integrated into a cursor, clamped to a rectangle when one is set.
#include "Main/Ventana/CRaton.h"

#include "Plataforma/Cursor.h"
#include "Plataforma/Ventana.h"

// Keeps a cursor of its own by adding raw mouse motion to a stored position. StartRelativo saves a
// client position and drops the rectangle, so SetRectangulo has to come after it; SetPosicion ends
// the mode and puts the system cursor back at the saved point. Update takes the motion for
// GetMovimiento, while MoveCursor takes a reading itself and also moves the cursor.
CRaton* g_pRaton = nullptr;

void CRaton::Init() {
    m_bRelativo = false;
    m_bRectangulo = false;
    m_x = m_y = 0;
    m_guardadaX = m_guardadaY = 0;
}

void CRaton::StartRelativo(int32_t x, int32_t y) {
    m_bRelativo = true;
    m_bRectangulo = false;
    m_guardadaX = x;
    m_guardadaY = y;
    plat::SetModoRelativoRaton(true);
}

void CRaton::SetPosicion() {
    m_bRelativo = false;
    if (m_bRectangulo) plat::SetConfinaRaton(false);
    m_bRectangulo = false;
    plat::SetModoRelativoRaton(false);
    // The saved position is in client coordinates, so it is converted first; if that fails, the
    // system cursor stays where it is.
    plat::POINT p{m_guardadaX, m_guardadaY};
    if (plat::ClientToScreen(plat::GetVentanaPrincipal(), &p)) plat::SetCursorPos(p.x, p.y);
}

void CRaton::SetRectangulo(int32_t x, int32_t y, int32_t ancho, int32_t alto) {
    m_bRectangulo = true;
    m_rectX = x;
    m_rectY = y;
    m_rectAncho = ancho;
    m_rectAlto = alto;
    m_x = x + ancho / 2;
    m_y = y + alto / 2;
    plat::SetConfinaRaton(true);
}

void CRaton::GetCentro(int32_t* x, int32_t* y) const {
    if (x) *x = m_rectX + m_rectAncho / 2;
    if (y) *y = m_rectY + m_rectAlto / 2;
}

void CRaton::LeeMovimiento() {
    plat::LeeMovimientoRaton(&m_dx, &m_dy, &m_dz);
}

void CRaton::Update() {
    if (m_bRelativo)
        LeeMovimiento();
    else
        m_dx = m_dy = m_dz = 0;
}

// Clamps to the stored rectangle without looking at m_bRectangulo, so SetRectangulo must have run
// before. With m_rectX 100 and m_rectAncho 50 the cursor stays within 100 to 149.
void CRaton::MoveCursor(int32_t* x, int32_t* y) {
    LeeMovimiento();
    m_x += m_dx;
    m_y += m_dy;
    if (m_x < m_rectX)
        m_x = m_rectX;
    else if (m_x > m_rectX + m_rectAncho - 1)
        m_x = m_rectX + m_rectAncho - 1;
    if (m_y < m_rectY)
        m_y = m_rectY;
    else if (m_y > m_rectY + m_rectAlto - 1)
        m_y = m_rectY + m_rectAlto - 1;
    if (x) *x = m_x;
    if (y) *y = m_y;
}

void CRaton::GetMovimiento(int32_t* dx, int32_t* dy, int32_t* dz) const {
    if (dx) *dx = m_dx;
    if (dy) *dy = m_dy;
    if (dz) *dz = m_dz;
}

// The values last until the next Update or MoveCursor overwrites them.
void CRaton::SetMovimiento(int32_t dx, int32_t dy, int32_t dz) {
    m_dx = dx;
    m_dy = dy;
    m_dz = dz;
}

void CRaton::GetCursor(int32_t* x, int32_t* y) const {
    if (x) *x = m_x;
    if (y) *y = m_y;
}

void CRaton::GetPosicionGuardada(int32_t* x, int32_t* y) const {
    if (x) *x = m_guardadaX;
    if (y) *y = m_guardadaY;
}

void CRaton::GetAncla(int32_t* x, int32_t* y) const {
    if (x) *x = m_anclaX;
    if (y) *y = m_anclaY;
}
