// The camera gestures and the wheel ring.
#include "Interfaz/Mando/CGestosCamara.h"

#include <cmath>

namespace {

constexpr int32_t kTamRueda = 20;
int32_t g_rueda[kTamRueda] = {};
int32_t g_cabeza = 0;
int32_t g_num = 0;

// Degrees to a binary angle and back (2^32 a full turn), through 64 bits; the fraction is cut, so a
// decaying momentum reaches 0.
uint32_t Angulo(double grados) {
    // Going through a signed 64-bit integer makes negative angles wrap: 90 degrees gives
    // 1073741824, and -90 gives 3221225472.
    return uint32_t(int64_t(std::trunc(grados * 4294967296.0 / 360.0)));
}
// The angle is read as signed, so the upper half of the range comes back as negative degrees.
double Grados(uint32_t angulo) {
    return double(int32_t(angulo)) * 360.0 / 4294967296.0;
}

} // namespace

namespace RuedaCamara {

void Vacia() {
    g_cabeza = g_num = 0;
}

// Holds at most 19 steps; further ones are dropped until some are taken.
void Push(int32_t pasos) {
    if (g_num >= kTamRueda - 1) return;
    g_rueda[g_cabeza] = pasos;
    g_cabeza = (g_cabeza + 1) % kTamRueda;
    ++g_num;
}

int32_t Peek() {
    return g_num < 1 ? 0 : g_rueda[(g_cabeza - g_num + kTamRueda) % kTamRueda];
}

// With four or more steps queued, the newest is discarded before the oldest is returned, so a long
// queue shrinks by two per call.
int32_t Pop() {
    if (g_num >= 4) {
        g_cabeza = (g_cabeza - 1 + kTamRueda) % kTamRueda;
        --g_num;
    }
    if (g_num < 1) return 0;
    const int32_t paso = Peek();
    --g_num;
    return paso;
}

int32_t Consume() {
    if (g_num < 1) return 0;
    const int32_t paso = Peek();
    --g_num;
    return paso;
}

int32_t GetNum() {
    return g_num;
}

} // namespace RuedaCamara

// One pixel is one degree; drags add up until UpdateGiro uses them.
void CGestosCamara::ArrastraGiro(int32_t pixeles) {
    m_giro += Angulo(double(pixeles));
}

void CGestosCamara::Reset() {
    *this = CGestosCamara{};
}

void CGestosCamara::UpdateRueda(const IVistaGestos* vista, bool camaraLibre) {
    const bool es2D = vista && vista->Is2D();
    const int32_t umbral = es2D ? 6 : 2;
    if (!camaraLibre && RuedaCamara::GetNum() > 0 && RuedaCamara::Peek() != 0 && m_ticksZoom > umbral) {
        ++m_espera;
    } else {
        m_espera = 0;
        // A 2D view without the free camera lets go of the newest steps it does not use.
        if (es2D && !camaraLibre) {
            if (RuedaCamara::GetNum() >= 4) RuedaCamara::Pop();
            if (RuedaCamara::GetNum() > 0) RuedaCamara::Pop();
        }
    }
    // The step waits until the condition has held for more than umbral calls in a row: the third
    // call in 3D, the seventh in 2D.
    if (camaraLibre || RuedaCamara::Peek() == 0 || m_espera <= umbral || m_ticksZoom <= 12) return;
    const int32_t paso = RuedaCamara::Pop();
    const uint32_t angulo = Angulo(paso * -9.0);
    m_giro = angulo;
    // In 3D one step turns 9 degrees, then 9 again from the momentum, then 5.85 and so on by 0.65.
    // A 2D view changes camera once, without momentum.
    m_inercia = es2D ? 0 : angulo;
}

void CGestosCamara::UpdateGiro(IVistaGestos* vista) {
    if (vista != m_vista) {
        m_giro = m_inercia = 0;
        m_vista = vista;
    }
    // A 2D view turns a gesture into one camera change by its sign; turns that arrive during the
    // cooldown are not saved for later.
    if (vista && vista->Is2D() && m_giro != 0 && m_enfriamiento == 0) {
        m_enfriamiento = ENFRIAMIENTO;
        vista->CambiaCamara(int32_t(m_giro) > 0 ? 1 : -1);
        m_inercia = 0;
    } else {
        if (m_giro == 0) {
            m_giro = m_inercia;
            m_inercia = Angulo(Grados(m_inercia) * 0.65);
        }
        if (m_giro != 0 && vista && (!vista->Is2D() || vista->IsGiroLibre())) vista->Girar(m_giro);
    }
    if (m_enfriamiento > 0) --m_enfriamiento;
    m_giro = 0;
}

void CGestosCamara::UpdateDesplazamiento(IVistaGestos* vista) {
    if (vista && (m_despl[0] || m_despl[1])) {
        // In 2D the pixels are divided by the zoom: 30 pixels at zoom 2 move the centre by -15.
        const float zoom = vista->Is2D() && vista->GetZoom() > 0 ? vista->GetZoom() : 1.0f;
        vista->DesplazaCentro(-float(m_despl[0]) / zoom, -float(m_despl[1]) / zoom);
    }
    m_despl[0] = m_despl[1] = 0;
}
