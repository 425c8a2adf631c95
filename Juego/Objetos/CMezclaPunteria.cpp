// The aim pose: which fire animation and variants a weapon has, the pitch weight, the per-tick blend
// and the saved record.
#include "Juego/Objetos/CMezclaPunteria.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>

namespace {

// Per weapon: its draw and fire animations, the fire's up and down variants, and how much of the pitch
// the figure follows.
struct ArmaPunteria {
    int32_t desenfundar, disparar, arriba, abajo;
    // Multiplies the pitch's share of 90 degrees, so it sets where the weight reaches 1: at 60
    // degrees for 1.5, at 75 for 1.2.
    float factor;
};
constexpr ArmaPunteria kArmas[] = {
    {ANIM_DESENFUNDAR_FUSIL, ANIM_DISPARAR_FUSIL, ANIM_DISPARAR_FUSIL_ARRIBA, ANIM_DISPARAR_FUSIL_ABAJO,
     1.5f},
    {ANIM_DESENFUNDAR_FG42, ANIM_DISPARAR_FG42, ANIM_DISPARAR_ARRIBA_FG42, ANIM_DISPARAR_ABAJO_FG42, 1.0f},
    {ANIM_DESENFUNDAR_PISTOLA, ANIM_DISPARAR_PISTOLA, ANIM_DISPARAR_PISTOLA_ARRIBA,
     ANIM_DISPARAR_PISTOLA_ABAJO, 1.0588236f},
    {ANIM_DESENFUNDAR_Z, ANIM_DISPARAR_Z, ANIM_DISPARAR_Z_ARRIBA, ANIM_DISPARAR_Z_ABAJO, 1.2f},
};

// Either the draw or the fire animation finds the row, so Start accepts both, and CalculaPeso can
// look the weapon up again from the stored fire animation.
const ArmaPunteria* BuscaArma(int32_t animacion) {
    for (const ArmaPunteria& a : kArmas)
        if (animacion == a.desenfundar || animacion == a.disparar) return &a;
    return nullptr;
}

constexpr double kGradosPorRadian = 57.29577951308232;

} // namespace

// Returns 1 before any field is written, so a refused start leaves a running blend as it was. With
// a null target the one already held is kept.
int32_t CMezclaPunteria::Start(CBicho* bicho, const float* objetivo, int32_t animacion, bool sostener) {
    const ArmaPunteria* arma = BuscaArma(animacion);
    if (!bicho || !arma) return 1;
    if (!bicho->HasAnimacion(arma->disparar) || !bicho->HasAnimacion(arma->arriba) ||
        !bicho->HasAnimacion(arma->abajo)) {
        plat::Traza("Bicho %s: su figura no puede apuntar con %s", bicho->GetNombre(),
                    GetNombreAnimacion(arma->disparar));
        return 1;
    }
    m_pBicho = bicho;
    if (objetivo) std::memcpy(m_objetivo, objetivo, sizeof m_objetivo);
    m_animDisparo = arma->disparar;
    m_animArriba = arma->arriba;
    m_animAbajo = arma->abajo;
    m_bSostener = sostener ? 1 : 0;
    m_frame = 0;
    // No animation matches -1, so the next Update is sure to start the pair.
    m_companera = -1;
    // Must follow the target, unit and fire animation, which CalculaPeso reads.
    m_peso = CalculaPeso();
    m_bValido = 1;
    return 0;
}

// The up or down variant follows the new target on the next Update, while the weight stays as it
// is until the frame counter wraps there.
void CMezclaPunteria::SetObjetivo(const float* objetivo) {
    if (objetivo) std::memcpy(m_objetivo, objetivo, sizeof m_objetivo);
}

void CMezclaPunteria::Stop() {
    m_bValido = 0;
    m_companera = -1;
}

// Needs a unit: both callers check m_pBicho first. Without a collision shape the eyes are at the
// position's own height.
float CMezclaPunteria::AlturaOjos() const {
    const CForma* forma = m_pBicho->GetVolumenColision();
    return m_pBicho->GetPosicion()[2] + 0.82f * (forma ? forma->altura : 0.0f);
}

// Only the size of the pitch counts here; Update picks up or down. A target 100 away and 100 above
// the eyes is at about 45 degrees, which gives 0.5 with factor 1.0 and 0.75 with 1.5.
float CMezclaPunteria::CalculaPeso() const {
    const ArmaPunteria* arma = m_pBicho ? BuscaArma(m_animDisparo) : nullptr;
    if (!arma) return 0.0f;
    const float* p = m_pBicho->GetPosicion();
    const double dx = double(m_objetivo[0]) - p[0], dy = double(m_objetivo[1]) - p[1];
    const double alto = std::fabs(double(m_objetivo[2]) - AlturaOjos());
    // The 0.1 keeps a target straight overhead from dividing by zero.
    const double grados = std::atan(alto / (std::sqrt(dx * dx + dy * dy) + 0.1)) * kGradosPorRadian;
    const double peso = grados / 90.0 * double(arma->factor);
    return float(peso > 1.0 || !std::isfinite(peso) ? 1.0 : peso);
}

// Without hold, answers true until the last frame has been shown: with 10 frames, nine calls give
// true and the tenth false. A further call wraps to frame 0 and takes a fresh weight.
bool CMezclaPunteria::Update() {
    if (!m_bValido || !m_pBicho) return false;
    const int32_t frames = m_pBicho->GetNumFrames(m_animDisparo);
    if (m_frame >= frames) {
        m_frame = 0;
        m_peso = CalculaPeso();
    }
    const int32_t companera = m_objetivo[2] >= AlturaOjos() ? m_animArriba : m_animAbajo;
    if (Animador* a = m_pBicho->GetAnimador()) {
        // A target that crosses eye height in mid-animation restarts the pair with the other
        // variant, at the current frame rather than from the beginning.
        if (m_frame == 0 || companera != m_companera) {
            const float frame = m_bSostener ? float(frames > 0 ? frames - 1 : 0) : float(m_frame);
            a->StartDosAnimaciones(companera, m_animDisparo, m_peso, frame);
        } else {
            // Progress runs from 0 to 1: frame 9 of 10 gives 1. A single frame would divide by
            // zero, hence the test.
            a->SetPesoDosAnimaciones(m_peso, frames > 1 ? float(m_frame) / float(frames - 1) : 0.0f);
        }
    }
    m_companera = companera;
    // While holding, the counter does not advance, so the pose stays on the last frame and the
    // answer stays true until Stop.
    if (m_bSostener) return true;
    m_frame++;
    return m_frame < frames;
}

int32_t CMezclaPunteria::Serialize(int32_t e, CFlujoGrabacion* f) {
    uint8_t relleno[3] = {};
    // The valid byte is written here and again inside the block; on reading, the two must agree.
    if (SerializeU8(e, &m_bValido, f) || m_bValido > 1 || SerializeRefBicho(e, &m_pBicho, f)) return 1;
    // The block as a 32-bit record: presence byte, target at 4, counter at 16, hold byte at 20, the
    // three animations at 24, 28 and 32, the weight at 36.
    uint8_t valido = m_bValido;
    if (SerializeU8(e, &valido, f) || SerializeDatos(f, e, relleno, 3) ||
        SerializeF32s(e, m_objetivo, 3, f) || SerializeI32(e, &m_frame, f) ||
        SerializeU8(e, &m_bSostener, f) || SerializeDatos(f, e, relleno, 3) ||
        SerializeI32(e, &m_animDisparo, f) || SerializeI32(e, &m_animArriba, f) ||
        SerializeI32(e, &m_animAbajo, f) || SerializeF32(e, &m_peso, f))
        return 1;
    if (e) return 0;
    // The companion is not in the record; resetting it makes the next Update start the pair in the
    // animator again, even when loaded at a later frame.
    m_companera = -1;
    // Keeps loaded animation numbers inside the table, with -1 allowed as none.
    auto animacion = [](int32_t a) { return a >= -1 && a < NUM_ANIMACIONES; };
    if (valido != m_bValido || m_bSostener > 1 || m_frame < 0 || !animacion(m_animDisparo) ||
        !animacion(m_animArriba) || !animacion(m_animAbajo) || !std::isfinite(m_peso) ||
        !std::isfinite(m_objetivo[0]) || !std::isfinite(m_objetivo[1]) || !std::isfinite(m_objetivo[2]))
        return 1;
    return 0;
}
