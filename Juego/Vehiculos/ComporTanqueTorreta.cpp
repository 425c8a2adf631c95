// The tank's turret and cannon: turning towards a point or an angle, the pursuit of a target while the
// tank drives, the shot, the reload, and the turret back to the front when the tank stands empty.
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Interacciones/Interacciones.h"
#include "Juego/UtilesCompor/Unidad/AlcancesPersonaje.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Juego/Vehiculos/ComporTanque.h"
#include "Plataforma/Traza.h"

#include <cmath>

namespace {

// The tank shot of the shared shot table: its sound and noise at the tank.
constexpr int32_t FILA_DISPARO_TANQUE = 45;

float Distancia(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

} // namespace

// The gunner's seat is tried between the driver and the plain seats, which are then taken in index
// order. A seat record can exist while its unit reference is empty, so both are tested before a
// unit is returned. DisparaA and PersigueObjetivo do nothing when this gives null.
CBicho* ComporTanque::GetArtillero() const {
    const COcupacionVehiculo* o = m_pBicho ? m_pBicho->GetOcupacionVehiculo() : nullptr;
    if (!o) return nullptr;
    if (const COcupanteVehiculo* c = o->GetConductor(); c && c->unidad.Get()) return c->unidad.Get();
    if (const COcupanteVehiculo* a = o->GetArtillero(); a && a->unidad.Get()) return a->unidad.Get();
    for (int32_t i = 0; i < int32_t(o->GetInfo().GetNumAsientos()); i++)
        if (const COcupanteVehiculo* x = o->GetOcupanteAsiento(i); x && x->unidad.Get()) return x->unidad.Get();
    return nullptr;
}

// The range depends on who is aboard, through the character number, so it can change when the crew
// does. An empty tank has range 0.
float ComporTanque::Alcance() const {
    const CBicho* a = GetArtillero();
    return a ? GetAlcance(ALC_TANQUE, a->m_numeroPersonaje) : 0.0f;
}

// The turret's heading towards a point, from the turret's place, relative to the hull.
uint32_t ComporTanque::AnguloHacia(const float* p) const {
    // Angles are unsigned 32-bit turns: 2^31 is half a turn, so the hull's heading becomes radians
    // by pi / 2^31. The turret's offset is then rotated by that heading to find its place in the
    // world.
    const float* pos = m_pBicho->GetPosicion();
    const double h = double(m_pBicho->GetAngulo()) * 3.14159265358979323846 / 2147483648.0;
    const float c = float(std::cos(h)), s = float(std::sin(h));
    const float tx = pos[0] + m_offsetTorreta[0] * c - m_offsetTorreta[1] * s;
    const float ty = pos[1] + m_offsetTorreta[0] * s + m_offsetTorreta[1] * c;
    const double a = std::atan2(double(p[1] - ty), double(p[0] - tx));
    // atan2 gives -pi to pi, scaled here to -2^31 to 2^31. The int64 step matters: converting a
    // negative float straight to unsigned is undefined, while int64 to uint32 wraps. A point at
    // -90 degrees gives about 0xC0000000; with the hull at 90 degrees (0x40000000) the result is
    // about 0x80000000, half a turn from the front.
    return uint32_t(int64_t(float(a) * 2147483648.0f * 0.31830987f)) - m_pBicho->GetAngulo();
}

// Touches the motor's extra state only when turning starts or ends, judged against
// m_bSonidoTorreta. Code that clears STX_GIRATORRETA by itself must zero that flag too, or the
// next turn would look like no change and stay silent.
void ComporTanque::SonidoTorreta() {
    const bool gira = m_torreta.IsGirando();
    if (gira == (m_bSonidoTorreta != 0)) return;
    m_bSonidoTorreta = gira ? 1 : 0;
    if (gira)
        m_motor.SetEstadoExtra(STX_GIRATORRETA);
    else
        m_motor.ClearEstadoExtra(STX_GIRATORRETA);
}

void ComporTanque::DisparaA(const float* punto) {
    CBicho* artillero = GetArtillero();
    if (!artillero || !punto) return;
    const float* pos = m_pBicho->GetPosicion();
    const float distancia = Distancia(pos, punto);
    // Set before the footprint test, so even a point that is then rejected keeps the turret from
    // going back to the front for a while.
    m_reposoTorreta = TICKS_REPOSO_TORRETA;
    // A point within the tank's own footprint is no target: the aim there was stays.
    if (CForma* forma = m_pBicho->GetVolumenColision()) {
        // Flat distance, compared squared to avoid a root; height plays no part. With a radius of
        // 50, a point 30 and 30 away (1800 < 2500) is ignored.
        const float dx = punto[0] - pos[0], dy = punto[1] - pos[1];
        const float r = forma->GetRadio();
        if (dx * dx + dy * dy < r * r) return;
    }
    for (int i = 0; i < 3; i++) {
        m_lugarApunte[i] = pos[i];
        m_objetivo[i] = punto[i];
    }
    m_anguloApunte = m_pBicho->GetAngulo();
    m_bApuntando = m_bDisparoPendiente = m_bDisparoPermitido = 1;
    // The angle must be set before IsGirando is asked below: a turret already in line can fire in
    // this same call, otherwise the shot stays pending for PersigueObjetivo.
    m_torreta.SetObjetivo(AnguloHacia(punto), true);
    SonidoTorreta();
    plat::Traza("ComporTanque: %s apunta a (%.0f, %.0f) a %.0f (artillero %s)", m_pBicho->GetNombre(),
                double(punto[0]), double(punto[1]), double(distancia), artillero->GetNombre());
    if (m_torreta.IsGirando() || m_logica.IsDisparando() || m_recarga != 0) return;
    if (Alcance() >= distancia) {
        Dispara(distancia);
    } else {
        // Out of range, the order ends here: the turn stops and the pending shot is dropped,
        // though m_objetivo keeps the point.
        m_motor.ClearEstadoExtra(STX_GIRATORRETA | STX_INCLINACANION);
        m_bSonidoTorreta = 0;
        m_torreta.Stop();
        m_bDisparoPendiente = 0;
        m_reposoTorreta = TICKS_REPOSO_TORRETA;
        plat::Traza("ComporTanque: %s no alcanza el objetivo", m_pBicho->GetNombre());
    }
}

void ComporTanque::PersigueObjetivo() {
    if (!GetArtillero()) return;
    const int32_t e = m_motor.GetEstado();
    // With the motor shutting down, the shot is given up and the turret halted before the target
    // is even looked at.
    if (e == ST_APAGANDO) {
        m_motor.ClearEstadoExtra(STX_GIRATORRETA | STX_INCLINACANION);
        m_bSonidoTorreta = 0;
        m_torreta.Stop();
        m_bDisparoPendiente = 0;
        return;
    }
    // A unit aimed at is followed while the tank drives.
    if (CBicho* u = m_bichoObjetivo.Get())
        for (int i = 0; i < 3; i++)
            m_objetivo[i] = u->GetPosicion()[i];
    const float distancia = Distancia(m_pBicho->GetPosicion(), m_objetivo);
    m_torreta.Update();
    // The turret's angle is relative to the hull, so each move or turn of the hull makes the old
    // one stale; it is worked out again from the new place and heading.
    if (e == ST_MOVIENDOSE || e == ST_MOVIENDOSE_RAPIDO) {
        for (int i = 0; i < 3; i++)
            m_lugarApunte[i] = m_pBicho->GetPosicion()[i];
        m_anguloApunte = m_pBicho->GetAngulo();
        m_torreta.SetObjetivo(AnguloHacia(m_objetivo), true);
    }
    SonidoTorreta();
    if (m_torreta.IsGirando()) return;
    // Returning here leaves m_bDisparoPendiente set, so a reload or a shot under way delays the
    // new shot without cancelling it.
    if (m_logica.IsDisparando() || !m_bDisparoPermitido || m_recarga != 0) return;
    // Both ends count as in range. With the default minimum of 70, a target at 70 is fired at and
    // one at 69 makes the tank give up the shot.
    if (distancia >= m_minDistancia && distancia <= Alcance()) {
        Dispara(distancia);
        return;
    }
    m_motor.ClearEstadoExtra(STX_GIRATORRETA | STX_INCLINACANION);
    m_bSonidoTorreta = 0;
    m_torreta.Stop();
    m_bDisparoPendiente = 0;
    m_reposoTorreta = TICKS_REPOSO_TORRETA;
    plat::Traza("ComporTanque: %s deja el objetivo a %.0f (entre %.0f y %.0f)", m_pBicho->GetNombre(),
                double(distancia), double(m_minDistancia), double(Alcance()));
}

// Makes no checks of its own: callers must already have tested the range, the reload and that no
// shot is under way. The distance serves only the trace.
void ComporTanque::Dispara(float distancia) {
    CBicho* artillero = GetArtillero();
    CSector* s = m_pBicho->GetSector();
    const float* pos = m_pBicho->GetPosicion();
    if (s && s->escenario)
        s = s->escenario->GetSectorDestino({pos[0], pos[1], pos[2]}, {m_objetivo[0], m_objetivo[1], m_objetivo[2]},
                                           s);
    // The target's height is replaced by the ground's in the destination sector, before
    // StartDisparo and the interaction read the point. Without a sector the given height stays.
    if (s) m_objetivo[2] = s->GetAltura(m_objetivo[0], m_objetivo[1]);
    m_logica.StartDisparo(m_objetivo, s);
    EjecutaInteraccionPunto(FILA_DISPARO_TANQUE, m_pBicho, m_objetivo, m_pBicho->GetEscenario(),
                            artillero ? artillero->m_numeroPersonaje : 0, 0, 1.0f);
    // One order gives one shot; the reload count set next is what both callers wait on.
    m_bDisparoPendiente = 0;
    m_recarga = m_ticksNuevoDisparo;
    m_reposoTorreta = TICKS_REPOSO_TORRETA;
    plat::Traza("ComporTanque: %s dispara a (%.0f, %.0f) a %.0f", m_pBicho->GetNombre(), double(m_objetivo[0]),
                double(m_objetivo[1]), double(distancia));
}

// Forgets the unit as well as the shot, so PersigueObjetivo has no unit left to copy a place from.
// ParaTorreta, by contrast, halts the turn and leaves target and pending shot alone.
void ComporTanque::SueltaObjetivo() {
    m_bDisparoPendiente = m_bDisparoPermitido = 0;
    m_bichoObjetivo.Set(nullptr);
    m_reposoTorreta = TICKS_REPOSO_TORRETA;
    m_torreta.Stop();
    m_motor.ClearEstadoExtra(STX_GIRATORRETA);
    m_bSonidoTorreta = 0;
}

void ComporTanque::ApuntaTorreta(uint32_t angulo) {
    m_torreta.SetObjetivo(angulo, true);
    SonidoTorreta();
    m_reposoTorreta = TICKS_REPOSO_TORRETA;
}

void ComporTanque::ParaTorreta() {
    m_torreta.Stop();
    m_motor.ClearEstadoExtra(STX_GIRATORRETA);
    m_bSonidoTorreta = 0;
    m_reposoTorreta = TICKS_REPOSO_TORRETA;
}

void ComporTanque::CentraTorreta() {
    // Within one degree of the front counts as centred, and a turn in progress is never
    // interrupted.
    if (m_torreta.IsGirando() || AbsDiferenciaAngulos(m_torreta.GetAngulo(), 0) <= GradosAAnguloMotor(1.0f)) return;
    m_torreta.SetObjetivo(0, true);
    SonidoTorreta();
    if (m_pBicho) plat::Traza("ComporTanque: %s centra la torreta", m_pBicho->GetNombre());
}

void ComporTanque::PasoManual(bool positivo) {
    const uint8_t dir = positivo ? 1 : 0;
    if (positivo)
        m_torreta.GiraPositivo();
    else
        m_torreta.GiraNegativo();
    // The state is set on the first step and again when the direction flips, not on every step of
    // a held turn.
    if (!m_bSonidoTorreta || dir != m_dirManual) {
        m_motor.SetEstadoExtra(STX_GIRATORRETA);
        m_bSonidoTorreta = 1;
    }
    m_dirManual = dir;
    // Turning by hand cancels a shot that was waiting for the turret to line up.
    m_bDisparoPendiente = 0;
    m_reposoTorreta = TICKS_REPOSO_TORRETA;
}
