// The controller table and the choice of the first attached joystick.
#include "Main/Entrada/CJoystick.h"

#include "Plataforma/Cursor.h"
#include "Plataforma/Traza.h"

CJoystick* g_pJoystick = nullptr;

namespace {

struct CFilaTipo {
    int32_t tipo;
    const char* nombre;
    uint16_t vendedor, producto;
};
constexpr CFilaTipo kTipos[CJoystick::kNumTipos] = {
    {0, "Gamepad cutre de CH Products", 0x0433, 0x1102},
    {1, "Cosa rara de Mocosoft", 0x045E, 0x0028},
    {2, "Eliminator Shock de Gravis", 0x047D, 0x4006},
    {3, "Pad Azulito transparente de ELECOM", 0x22BA, 0x0002},
    {4, "Pad Playstation2 (adp.Transparente)", 0x6666, 0x0667},
    {5, "Pad Playstation2 (adp.Negro)", 0x3427, 0x1190},
    {6, "Joystick anonimo", 0, 0},
};

} // namespace

int32_t CJoystick::GetTipoDe(const plat::InfoJoystick& info) {
    for (const CFilaTipo& f : kTipos)
        if (f.tipo != TIPO_ANONIMO && f.vendedor == info.vendedor && f.producto == info.producto)
            return f.tipo;
    return info.mando ? TIPO_PS2_TRANSPARENTE : TIPO_ANONIMO;
}

const char* CJoystick::GetNombreTipo(int32_t tipo) {
    return tipo >= 0 && tipo < kNumTipos ? kTipos[tipo].nombre : "NINGUNO";
}

int CJoystick::Init(void*, plat::HWND) {
    Free();
    plat::IFuenteJoysticks* fuente = plat::GetFuenteJoysticks();
    // The first device that opens is used; later ones are ignored.
    const int num = fuente ? fuente->GetNum() : 0;
    for (int i = 0; i < num && !m_pJoystick; i++) {
        // The kind chooses the layout the device is read in: the table's own pads are converted from
        // their raw axes, hats and buttons even when the host also knows them as game pads; only the
        // twin-stick kinds read a known pad in the host's pad layout.
        const plat::InfoJoystick info = fuente->GetInfo(i);
        const int32_t tipo = GetTipoDe(info);
        m_pJoystick.reset(fuente->Abre(i, info.mando && (tipo == TIPO_PS2_TRANSPARENTE || tipo == TIPO_PS2_NEGRO)));
        if (m_pJoystick) m_tipo = tipo;
    }
    if (m_pJoystick)
        plat::Traza("Joystick: %s (%s)", GetNombreTipo(m_tipo), m_pJoystick->GetInfo().nombre.c_str());
    m_bIniciado = true;
    return 0;
}

void CJoystick::Free() {
    m_pJoystick.reset();
    m_tipo = TIPO_NINGUNO;
    m_bIniciado = false;
}

void CJoystick::AcquireRaton() {
    plat::SetModoRelativoRaton(true);
}
void CJoystick::UnacquireRaton() {
    plat::SetModoRelativoRaton(false);
}
void CJoystick::ReadRaton(int32_t* dx, int32_t* dy, int32_t* dz) {
    plat::LeeMovimientoRaton(dx, dy, dz);
}

int CJoystick::ReadJoystick(plat::EstadoJoystick* estado) {
    if (!m_pJoystick || !estado) return 1;
    return m_pJoystick->Lee(*estado) ? 0 : 1;
}
