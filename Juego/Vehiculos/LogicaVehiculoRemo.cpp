// The dinghy's rowing: each time the rower's driving animation passes its stroke mark, a splash noise
// and a rowing sound rise where the paddle dips, once per pass however long the frame lasts.
#include "Juego/Animaciones/Animador.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/CLogicaVehiculo.h"
#include "Juego/Vehiculos/CMotorVehiculo.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float VOLUMEN_REMO = 0.75f;
constexpr int32_t GRUPO_REMO = 1;

// A negative mark time becomes the caller's sentinel, so StepRemo has a single value to test; a
// mark at 0 still counts as real.
int32_t Marca(const CBicho& remero, int32_t animacion, const char* nombre, int32_t ninguna) {
    const int32_t m = remero.GetMarcaTiempo(animacion, nombre);
    return m >= 0 ? m : ninguna;
}

} // namespace

// Caches marks and paddle offsets for driving animations 0 and 1, which StepRemo picks by the sign
// of the speed order. An early return leaves the cached values untouched.
void CLogicaVehiculo::InitRemo(bool conductor) {
    if (!conductor || m_datos.tipo != LV_ZODIAC || !m_pVehiculo) return;
    CBicho* remero = Conductor(false);
    const COcupacionVehiculo* o = m_pVehiculo->GetOcupacionVehiculo();
    if (!remero || !remero->GetAnimador() || !o) return;
    for (int32_t k = 0; k < 2; k++) {
        m_animRemo[k] = o->GetInfo().GetAnimConduccion(k);
        m_marcaRemo[k] = Marca(*remero, m_animRemo[k], "SONIDO_REMAR", NINGUNA_MARCA);
        m_marcaChapuzon[k] = Marca(*remero, m_animRemo[k], "CHAPUZON_REMO", NINGUNA_MARCA);
        remero->GetPosRelGenAnimacion(m_animRemo[k], m_posRemo[k]);
        // StepRemo casts the first component to an integer, which is undefined for NaN or
        // infinity, so such values become 0 here.
        for (float& v : m_posRemo[k])
            if (!std::isfinite(v)) v = 0.0f;
    }
    plat::Traza("CLogicaVehiculo: %s rema con %s (marcas %d y %d)", m_pVehiculo->GetNombre(), remero->GetNombre(),
                int(m_marcaRemo[0] == NINGUNA_MARCA ? -1 : m_marcaRemo[0]),
                int(m_marcaRemo[1] == NINGUNA_MARCA ? -1 : m_marcaRemo[1]));
}

void CLogicaVehiculo::StepRemo() {
    CBicho* remero = Conductor(false);
    if (!remero || m_velOrden == 0.0f) return;
    const int32_t k = m_velOrden > 0.0f ? 0 : 1;
    // While this latch is set no new stroke can sound. It compares with the mark that sounded, not
    // the current direction's, because the order may change sign meanwhile.
    if (m_bRemoDado) {
        // Leaving the mark's frame readies the next stroke.
        const Animador* a = remero->GetAnimador();
        if (!a || int32_t(a->GetFrameActual()) != m_marcaDada) m_bRemoDado = 0;
        return;
    }
    if (m_marcaRemo[k] == NINGUNA_MARCA || !remero->EstaEnFrame(m_animRemo[k], m_marcaRemo[k])) return;
    const float* r = remero->GetPosicion();
    // The offset is polar: angle, distance, height. Binary angles map 2^31 to pi, so heading 0
    // with offset 1073741824 gives pi/2, and a distance of 50 puts the point 50 along y.
    const double a = (double(remero->GetAngulo()) + double(int64_t(m_posRemo[k][0]))) * kPi / 2147483648.0;
    const float punto[3] = {r[0] + float(std::cos(a)) * m_posRemo[k][1], r[1] + float(std::sin(a)) * m_posRemo[k][1],
                            r[2] + m_posRemo[k][2]};
    CSector* propio = m_pVehiculo->GetSector();
    CEscenario* e = propio ? propio->escenario : nullptr;
    CSector* sector =
        e ? e->GetSectorDestino({m_pos[0], m_pos[1], m_pos[2]}, {punto[0], punto[1], punto[2]}, propio) : nullptr;
    // Returning before the latch is set lets the next step try again if the animation is still on
    // the mark.
    if (!sector) return;
    m_bRemoDado = 1;
    m_marcaDada = m_marcaRemo[k];
    AddRuido(CodigoCuatroMotor("CHP1"), punto, sector, remero);
    PlaySonidoPosEx(CodigoCuatroMotor("REMR"), punto, m_pVehiculo->GetEscenario(), GRUPO_REMO, nullptr, VOLUMEN_REMO);
    plat::Traza("CLogicaVehiculo: %s da una palada en (%.0f, %.0f)", m_pVehiculo->GetNombre(), double(punto[0]),
                double(punto[1]));
}
