// Conversion of each known controller's raw state into the uniform controller state, and the button
// events of each frame's changes.
#include "Main/Entrada/CLectorMando.h"

#include "Main/Entrada/CGestorEventosEntrada.h"
#include "Main/Entrada/CJoystick.h"

CLectorMando* g_pLectorMando = nullptr;

namespace {

// Tipo0 and Tipo2 compare against these two ends by equality, so a digital direction counts at the
// very end of the 16-bit range: a reading of 1 or 65534 is no direction.
constexpr int32_t kBordeBajo = 0;
constexpr int32_t kBordeAlto = 0xFFFF;
// Logical buttons of the four directions.
constexpr int kArriba = 4, kAbajo = 5, kIzquierda = 6, kDerecha = 7;

bool B(const plat::EstadoJoystick& r, int i) {
    return r.botones[i] != 0;
}

// Buttons 0-3 from four raw buttons.
void Botones(CRegistro32& s, const plat::EstadoJoystick& r, int a, int b, int c, int d) {
    const int raw[4] = {a, b, c, d};
    for (int i = 0; i < 4; i++)
        s.m_botones[i] = B(r, raw[i]) ? 1 : 0;
}

void Direcciones(CRegistro32& s, bool arriba, bool abajo, bool izquierda, bool derecha) {
    s.m_botones[kArriba] = arriba;
    s.m_botones[kAbajo] = abajo;
    s.m_botones[kIzquierda] = izquierda;
    s.m_botones[kDerecha] = derecha;
}

// When both are pressed the negative side wins.
int32_t Signo(bool menos, bool mas) {
    return menos ? -64 : mas ? 64 : 0;
}

// Digital pads: with the modifier held the directions are buttons, else they move the axes by 64, or
// by 128 while the doubling button is held.
void DireccionesOEjes(CRegistro32& s, bool arriba, bool abajo, bool izquierda, bool derecha, bool modificador,
                      bool doble) {
    if (modificador) {
        Direcciones(s, arriba, abajo, izquierda, derecha);
        return;
    }
    // Left with the doubling button gives -64 * 2 = -128, right gives 128. With the modifier held
    // the axes are not written at all.
    const int32_t factor = doble ? 2 : 1;
    s.m_ejes[0] = Signo(izquierda, derecha) * factor;
    s.m_ejes[1] = Signo(arriba, abajo) * factor;
}

void Tipo0(CRegistro32& s, const plat::EstadoJoystick& r) {
    Botones(s, r, 2, 1, 0, 3);
    s.m_botones[10] = B(r, 4);
    s.m_botones[12] = B(r, 6);
    s.m_botones[8] = B(r, 8) || B(r, 9);
    DireccionesOEjes(s, r.lY == kBordeBajo, r.lY == kBordeAlto, r.lX == kBordeBajo, r.lX == kBordeAlto,
                     B(r, 5), B(r, 7));
}

void Tipo1(CRegistro32& s, const plat::EstadoJoystick& r) {
    Botones(s, r, 0, 3, 1, 2);
    s.m_botones[8] = B(r, 8) || B(r, 9);
    s.m_botones[10] = B(r, 5);
    s.m_botones[12] = B(r, 4);
    bool arriba = false, abajo = false, izquierda = false, derecha = false;
    // A centred hat reads 0xFFFF in its low word.
    if ((r.hats[0] & 0xFFFF) != 0xFFFF) {
        // Each sector covers 45 degrees in hundredths, so 4500 falls in sector 1 (up and right)
        // and 31500 in sector 7 (up and left). Readings between two positions round down to the
        // lower sector.
        const uint32_t sector = r.hats[0] / 4500;
        arriba = sector == 0 || sector == 1 || sector == 7;
        derecha = sector >= 1 && sector <= 3;
        abajo = sector >= 3 && sector <= 5;
        izquierda = sector >= 5 && sector <= 7;
    }
    DireccionesOEjes(s, arriba, abajo, izquierda, derecha, B(r, 7), B(r, 6));
}

void Tipo2(CRegistro32& s, const plat::EstadoJoystick& r) {
    Botones(s, r, 3, 1, 0, 2);
    // This pad's directions come from lRx and the first slider, which leaves lX and lY free for
    // the calibrated stick below.
    Direcciones(s, r.lRx == kBordeBajo, r.lRx == kBordeAlto, r.sliders[0] == kBordeBajo,
                r.sliders[0] == kBordeAlto);
    s.m_botones[8] = B(r, 8) || B(r, 9);
    s.m_botones[10] = B(r, 5);
    s.m_botones[12] = B(r, 4);
    // With these limits a raw 43000 gives 10489 * 128 / 22489 = 59.7, cut to 59.
    s.m_ejes[0] = CLectorMando::EjeCalibrado(r.lX, 3200, 32511, 55000, 0);
    s.m_ejes[1] = CLectorMando::EjeCalibrado(r.lY, 6900, 32511, 60000, 0);
}

void Tipo3(CRegistro32& s, const plat::EstadoJoystick& r) {
    Botones(s, r, 3, 0, 2, 1);
    const uint32_t h = r.hats[0];
    // Exact values here, not sectors: 4500 sets up and right together, while a reading such as
    // 4600 sets nothing.
    Direcciones(s, h == 0 || h == 4500 || h == 31500, h == 13500 || h == 18000 || h == 22500,
                h == 22500 || h == 27000 || h == 31500, h == 4500 || h == 9000 || h == 13500);
    s.m_botones[8] = B(r, 8);
    s.m_botones[10] = B(r, 5);
    s.m_botones[12] = B(r, 4);
    s.m_ejes[0] = CLectorMando::EjeCalibrado(r.lX, 33300, 49280, 65000, 0);
    s.m_ejes[1] = CLectorMando::EjeCalibrado(r.lY, 33100, 50000, 65000, 0);
}

void TipoDobleStick(CRegistro32& s, const plat::EstadoJoystick& r) {
    Botones(s, r, 0, 2, 3, 1);
    Direcciones(s, B(r, 12), B(r, 14), B(r, 15), B(r, 13));
    // Position in the list is the logical button minus 8, the value is the raw one: logical 10 is
    // read from raw button 7.
    const int raw[8] = {11, 8, 7, 5, 6, 4, 10, 9}; // buttons 8 to 15
    for (int i = 0; i < 8; i++)
        s.m_botones[8 + i] = B(r, raw[i]);
    // lRz comes before lZ, so logical axis 2 is lRz and axis 3 is lZ.
    const int32_t ejes[4] = {r.lX, r.lY, r.lRz, r.lZ};
    for (int i = 0; i < 4; i++)
        s.m_ejes[i] = CLectorMando::EjeCalibrado(ejes[i], 1000, 32768, 65000, 10000);
}

} // namespace

// Each side of the centre has its own scale. A side whose limit does not lie beyond the centre
// yields 0, which also keeps the division from a zero divisor.
int32_t CLectorMando::EjeCalibrado(int32_t v, int32_t minimo, int32_t centro, int32_t maximo, int32_t zona) {
    int32_t d = v - centro;
    // The zone is cut out without rescaling the rest. For the twin-stick kinds a distance of 9999
    // gives 0 and 10000 upwards gives 39, so the axis starts with a jump. A zone of 0 never
    // matches.
    if (d > -zona && d < zona) d = 0;
    float eje = 0.0f;
    // Single-precision factors, a little below the exact quotients: the products are truncated.
    if (d < 0 && centro > minimo)
        eje = float(d) * (127.0f / float(centro - minimo));
    else if (d > 0 && maximo > centro)
        eje = float(d) * (128.0f / float(maximo - centro));
    const int32_t e = int32_t(eje);
    // Raw values can pass the calibrated ends: a Gravis lX of 0 scales to -140 and is held at
    // -127.
    return e < -127 ? -127 : e > 128 ? 128 : e;
}

CRegistro32 CLectorMando::Convierte(int32_t tipo, const plat::EstadoJoystick& raw) {
    CRegistro32 s;
    switch (tipo) {
    case CJoystick::TIPO_CH_PRODUCTS:
        Tipo0(s, raw);
        break;
    case CJoystick::TIPO_HAT_MODIFICADOR:
        Tipo1(s, raw);
        break;
    case CJoystick::TIPO_GRAVIS:
        Tipo2(s, raw);
        break;
    case CJoystick::TIPO_ELECOM:
        Tipo3(s, raw);
        break;
    case CJoystick::TIPO_PS2_TRANSPARENTE:
    case CJoystick::TIPO_PS2_NEGRO:
        TipoDobleStick(s, raw);
        break;
    default:
        break;
    }
    return s;
}

// Looked up at each call, so a global joystick set after this reader was made is still found.
CJoystick* CLectorMando::GetJoystick() const {
    return m_pJoystick ? m_pJoystick : g_pJoystick;
}
CGestorEventosEntrada* CLectorMando::GetDespachador() const {
    return m_pDespachador ? m_pDespachador : g_pGestorEventosEntrada;
}

int CLectorMando::Init() {
    m_bActivo = true;
    // The first Poll after this records the state without sending events, so buttons already down
    // at that moment do not fire.
    m_bPrevio = false;
    m_estado = CRegistro32{};
    for (int32_t& e : m_ejes)
        e = 0;
    m_iniciado = true;
    return 0;
}

// The pointer is to the reader's own state as of the last Poll; the next Poll overwrites it in
// place.
const CRegistro32* CLectorMando::GetEstado() {
    CJoystick* j = GetJoystick();
    return j && j->HasJoystick() ? &m_estado : nullptr;
}

void CLectorMando::Poll() {
    CRegistro32 nuevo;
    plat::EstadoJoystick raw;
    CJoystick* j = GetJoystick();
    // A missing joystick or a failed read leaves the new state blank, so buttons that were down
    // are reported as released below.
    if (j && j->HasJoystick() && j->ReadJoystick(&raw) == 0) nuevo = Convierte(j->GetTipo(), raw);
    if (m_bPrevio) {
        // Without a dispatcher the changes of this frame are lost, because the state is replaced
        // below all the same.
        if (CGestorEventosEntrada* d = GetDespachador()) {
            for (int i = 0; i < 16; i++) {
                if (nuevo.m_botones[i] == m_estado.m_botones[i]) continue;
                if (nuevo.m_botones[i])
                    d->OnJoyDown(i);
                else
                    d->OnJoyUp(i);
            }
        }
    }
    m_bPrevio = true;
    // Replaced after the loop, which needs the old state to compare with; a handler that calls
    // GetEstado during an event therefore sees the previous frame.
    m_estado = nuevo;
    for (int i = 0; i < 4; i++)
        m_ejes[i] = nuevo.m_ejes[i];
}
