// The torch's swing: tilt and sideways swing from a phase that rises 0.1 a tick, in single precision.
#include "Juego/Comportamientos/Soldado/LinternaSoldado.h"

#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ConosMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"

#include <cmath>

// No state is kept here: the cone is looked up in the world by the creature's name on each call,
// so that name has to stay the same while the torch is lit.
void UpdateLinterna(CBicho* bicho, bool encendida) {
    CMundo* mundo = GetMundo();
    if (!bicho || !mundo) return;
    CConoLuz* cono = FindConoLuz(*mundo, bicho->GetNombre());
    if (!encendida) {
        if (cono) {
            DestroyConoLuz(*mundo, cono);
            plat::Traza("Soldado %s: apaga la linterna", bicho->GetNombre());
        }
        return;
    }
    const float* pos = bicho->GetPosicion();
    const float inicio[3] = {pos[0], pos[1], pos[2] + 40.0f};
    const CSector* s = bicho->GetSector();
    const int32_t escenario =
        s && mundo->GetEscenarios() ? mundo->GetEscenarios()->GetIndice(s->escenario) : bicho->GetEscenario();
    // The creature's own position is only a first end point; the swing below replaces it in the
    // same call.
    if (!cono) {
        cono = CreateConoLuz(*mundo, bicho->GetNombre(), true);
        if (!cono) return;
        cono->SetDueno(bicho);
        cono->SetGeometria(escenario, inicio, pos, 25.0f);
        cono->SetVisible(true);
        plat::Traza("Soldado %s: enciende la linterna", bicho->GetNombre());
    }
    // The swing follows the world's clock, so that a loaded game swings on where the saved one was.
    cono->fase = 0.1f * float(mundo->GetNumTicks() + 1);
    const float t = cono->fase;
    // The three cosines add up to at most 6.8, so the tilt stays between -36.8 and -23.2 degrees.
    // It never reaches 0, where the division by the tangent below would blow up.
    const float a = 0.8f * std::cos(3.6f * t + 0.4487986f) + 2.0f * std::cos(0.3f * t + 0.628318f) +
                    4.0f * std::cos(0.8f * t) - 30.0f;
    // The tilt is negative, so the distance comes out positive: -30 degrees gives about 121 units
    // ahead, -36.8 about 94 and -23.2 about 163.
    const float d = -70.0f / std::tan(a * 0.0174532924f);
    const float w = 6.0f * std::cos(0.9f * t + 0.5235984f) + 7.0f * std::cos(0.7f * t);
    // A full turn is 2^32, so the sideways swing of at most 13 degrees becomes at most about 155
    // million. It goes through a signed integer because a negative float cannot be converted
    // straight to unsigned; the unsigned sum then wraps round the circle.
    const uint32_t angulo = bicho->GetAngulo() + uint32_t(int32_t(w * 2147483648.0f / 180.0f));
    const float r = float(double(int32_t(angulo)) * 3.14159265358979323846 / 2147483648.0);
    const float fin[3] = {pos[0] + d * std::cos(r), pos[1] + d * std::sin(r), pos[2]};
    cono->SetGeometria(escenario, inicio, fin, 25.0f);
}
