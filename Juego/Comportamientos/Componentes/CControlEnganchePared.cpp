// The firing animation controller: the mode changes, the per-tick count, the held aim and the saved form.
#include "Juego/Comportamientos/Componentes/CControlEnganchePared.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Figuras/Vestuario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Objetos/ApuntadoBicho.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Unidad/CEstadoAnimacionUnidad.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {
// Indexed by the mode value for the trace in SetModo, so the order must follow the Modo enum.
const char* const kModos[] = {"parado", "apunta", "enfunda", "dispara", "mantiene el apunte"};

// Standing, shots and the held aim go through the unit's aim pose, which turns the figure toward the
// target; the wall's lean-out and fire, and every other posture, play plainly.
bool PorApuntado(const CEstadoAnimacionUnidad* a, int32_t anim) {
    return a && a->GetModo() == CEstadoAnimacionUnidad::NORMAL && anim != ANIM_ASOMADO_ENGANCHADO_PARED &&
           anim != ANIM_DISPARA_ENGANCHADO_PARED;
}
} // namespace

// Free comes first because it blanks the uniform and the counters; the uniform is read last
// because it comes from the unit just stored.
int32_t CControlEnganchePared::Init(CBicho* bicho, CEstadoAnimacionUnidad* postura) {
    Free();
    m_pBicho = bicho;
    m_pPostura = postura;
    m_bInicializado = 1;
    TomaUniformeDelBicho();
    return 0;
}

// Without an animator the uniform is an empty name with aspect 0. The name is cut to fit
// m_uniforme.
void CControlEnganchePared::TomaUniformeDelBicho() {
    const Animador* a = m_pBicho ? m_pBicho->GetAnimador() : nullptr;
    const char* fichero = a ? a->GetNombreFichero() : nullptr;
    std::snprintf(m_uniforme, sizeof m_uniforme, "%s", fichero ? fichero : "");
    m_aspectoUniforme = a ? a->GetAspecto() : 0;
}

bool CControlEnganchePared::CambiaUniforme(const char* animaciones, int32_t aspecto) {
    if (!animaciones || !animaciones[0]) return false;
    // Names are compared without regard to case, and the same set with another aspect still counts
    // as a change.
    if (strcasecmp(animaciones, m_uniforme) == 0 && aspecto == m_aspectoUniforme) return false;
    std::snprintf(m_uniforme, sizeof m_uniforme, "%s", animaciones);
    m_aspectoUniforme = aspecto;
    // The running animation is stopped while the figure still wears the set it came from.
    StopModo();
    // Without a unit the uniform is only recorded, and that still counts as a change.
    if (!m_pBicho) return true;
    // The aspect by its name: the default look (0) is the figure's own.
    const char* nombreAspecto = aspecto ? GetNombreAspecto(aspecto) : nullptr;
    m_pBicho->SetAnimaciones(animaciones, nombreAspecto);
    if (CDummy* d = GetDummyBicho(m_pBicho)) d->SetAnimaciones(animaciones, nombreAspecto);
    plat::Traza("Soldado %s: cambia de uniforme a %s (aspecto %s)", m_pBicho->GetNombre(), animaciones,
                GetNombreAspecto(aspecto));
    return true;
}

// Clears the controller's own record only: no animation is stopped here, and the unit and posture
// pointers stay.
void CControlEnganchePared::Free() {
    Reset();
    m_modo = PARADO;
    m_animBicho = m_animDummy = -1;
    m_bInicializado = 0;
    m_uniforme[0] = 0;
    m_aspectoUniforme = 0;
}

// Mode and animation numbers are kept. With both counters at 0, IsAcabada answers true.
void CControlEnganchePared::Reset() {
    m_frame = m_numFrames = 0;
    std::memset(m_objetivo, 0, sizeof m_objetivo);
    m_bContraPared = 0;
}

// Sets up the count without playing anything, so the aimed paths in SetModo can use it too. No
// animation or no unit gives 0 frames, which the next Update treats as already run out.
void CControlEnganchePared::Empieza(int32_t anim) {
    m_frame = 0;
    m_numFrames = anim >= 0 && m_pBicho ? m_pBicho->GetNumFrames(anim) : 0;
    m_animBicho = anim;
}

void CControlEnganchePared::PlayUna(int32_t anim, bool sostener) {
    Empieza(anim);
    if (anim < 0 || !m_pBicho) return;
    // A held animation ends on its last frame, so 20 frames give 19; otherwise -1 is passed.
    const float fin = sostener && m_numFrames > 0 ? float(m_numFrames - 1) : -1.0f;
    // A failed play is traced only when the figure really lacks the animation.
    if (m_pBicho->PlayAnimacion(anim, fin, 1.0f) != 0 && !m_pBicho->HasAnimacion(anim))
        plat::Traza("Soldado %s: su figura no tiene la animacion %s", m_pBicho->GetNombre(),
                    GetNombreAnimacion(anim));
}

void CControlEnganchePared::PlayDummy(int32_t anim, bool sostener) {
    // Recorded even when there is no dummy to play it.
    m_animDummy = anim;
    CDummy* d = m_pBicho ? GetDummyBicho(m_pBicho) : nullptr;
    if (!d || anim < 0) return;
    // A held aim stops on its last frame, as the unit's own does.
    const int32_t frames = d->GetNumFrames(anim);
    if (sostener && frames > 0 && d->animador)
        d->animador->Play(anim, float(frames - 1), 1.0f);
    else
        d->PlayAnimacion(anim, 1.0f);
    plat::Traza("Soldado %s: su dummy anima %s", m_pBicho->GetNombre(), GetNombreAnimacion(anim));
}

// Leaves m_modo alone, so callers set it themselves, and does not touch the dummy, which has
// StopDummy. With no animation recorded the figure is not told to stop.
void CControlEnganchePared::Stop() {
    if (m_pBicho && m_animBicho >= 0) {
        // Released whatever the posture now: one taken standing would keep a kneeling figure from playing.
        ClearApuntado(m_pBicho);
        m_pBicho->StopAnimacion();
    }
    m_animBicho = -1;
    m_frame = m_numFrames = 0;
}

void CControlEnganchePared::StopDummy() {
    if (m_animDummy >= 0 && m_pBicho)
        if (CDummy* d = GetDummyBicho(m_pBicho)) d->StopAnimacion();
    m_animDummy = -1;
}

// The collision volume and the outline take the same height from the posture, so the two stay in
// step.
void CControlEnganchePared::AjustaAltura() {
    if (!m_pBicho || !m_pPostura) return;
    const float h = m_pPostura->GetAltura();
    if (CForma* v = m_pBicho->GetVolumenColision()) v->altura = h;
    m_pBicho->SetAlturaContorno(h);
}

void CControlEnganchePared::SetModo(int32_t modo, const float* objetivo) {
    // Asking for the current mode changes nothing: the animation is not restarted and the target
    // passed in is not stored.
    if (modo == m_modo) return;
    m_frame = m_numFrames = 0;
    if (m_animBicho >= 0) Stop();
    m_modo = PARADO;
    // A null target keeps the last one, which Update relies on when it moves on to the hold.
    if (objetivo) std::memcpy(m_objetivo, objetivo, sizeof m_objetivo);
    const bool pared = m_bContraPared != 0;
    const CEstadoAnimacionUnidad* a = m_pPostura;
    switch (modo) {
    case APUNTANDO:
        // Without a posture the mode is still taken below, but with no animation and 0 frames.
        if (!a) break;
        PlayUna(a->GetAnimApuntar(false), false);
        PlayDummy(a->GetAnimApuntarVentana(), false);
        AjustaAltura();
        break;
    case ENFUNDANDO:
        if (!a) break;
        PlayUna(a->GetAnimEnfundar(), false);
        PlayDummy(a->GetAnimEnfundarVentana(), false);
        AjustaAltura();
        break;
    case DISPARANDO: {
        if (!a) break;
        const int32_t anim = a->GetAnimDisparo(pared);
        if (!PorApuntado(a, anim)) {
            PlayUna(anim, false);
        } else {
            // For a shot on the aim pose Empieza only records the animation and its length;
            // IniciaApuntado gets the target and the animation.
            Empieza(anim);
            if (anim >= 0 && m_pBicho) IniciaApuntado(m_pBicho, m_objetivo, anim);
        }
        PlayDummy(a->GetAnimDisparoVentana(), false);
        AjustaAltura();
        break;
    }
    case MANTENIENDO: {
        if (!a) break;
        const int32_t anim = a->GetAnimApuntar(pared);
        if (!PorApuntado(a, anim)) {
            PlayUna(anim, true);
        } else {
            Empieza(anim);
            if (anim >= 0 && m_pBicho) SetApuntado(m_pBicho, m_objetivo, anim);
        }
        // The dummy holds its last frame too, whichever way the unit's own aim is played.
        PlayDummy(a->GetAnimApuntarVentana(), true);
        AjustaAltura();
        break;
    }
    // PARADO and unknown values play nothing; the old animation has already been stopped above.
    default:
        break;
    }
    m_modo = modo;
    // The range test guards the kModos index, since the mode is stored above whatever its value.
    if (m_pBicho && modo >= PARADO && modo <= MANTENIENDO && modo != PARADO)
        plat::Traza("Soldado %s: arma %s (%s, %d frames)", m_pBicho->GetNombre(), kModos[modo],
                    m_animBicho >= 0 ? GetNombreAnimacion(m_animBicho) : "sin animacion", int(m_numFrames));
}

// The target is stored even when idle. A raise of 20 frames counts 1 to 19 over its first calls;
// the twentieth reaches 20 and switches to MANTENIENDO in that same call.
void CControlEnganchePared::Update(const float* objetivo) {
    if (objetivo) std::memcpy(m_objetivo, objetivo, sizeof m_objetivo);
    if (m_modo == PARADO) return;
    if (m_frame < m_numFrames) {
        m_frame++;
        if ((m_modo == DISPARANDO || m_modo == MANTENIENDO) && m_pBicho) SetPuntoApuntado(m_pBicho, m_objetivo);
    }
    // Holstering and holding stay in their mode once they run out, until SetModo or StopModo
    // changes it.
    if (m_frame < m_numFrames || (m_modo != APUNTANDO && m_modo != DISPARANDO)) return;
    // A raise or a shot that has run out holds the aim on its last frame.
    Stop();
    m_modo = PARADO;
    SetModo(MANTENIENDO, nullptr);
}

// Returns 1 on failure; e is nonzero when writing and 0 when reading. An uninitialised controller
// is a single byte. The unit, posture and uniform are not in the record, and Enlaza supplies them
// after a load.
int32_t CControlEnganchePared::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (SerializeU8(e, &m_bInicializado, f) || m_bInicializado > 1) return 1;
    if (!m_bInicializado) return 0;
    if (SerializeI32(e, &m_modo, f) || SerializeI32(e, &m_frame, f) || SerializeI32(e, &m_numFrames, f) ||
        SerializeI32(e, &m_animBicho, f) || SerializeI32(e, &m_animDummy, f) ||
        SerializeF32s(e, m_objetivo, 3, f) || SerializeU8(e, &m_bContraPared, f))
        return 1;
    // Only values read back are checked. -1 is allowed for the animations because it means none,
    // and a target that is not finite is refused before it can reach the aim.
    if (!e && (m_modo < PARADO || m_modo > MANTENIENDO || m_frame < 0 || m_numFrames < 0 ||
               m_bContraPared > 1 || m_animBicho < -1 || m_animDummy < -1 || !std::isfinite(m_objetivo[0]) ||
               !std::isfinite(m_objetivo[1]) || !std::isfinite(m_objetivo[2])))
        return 1;
    return 0;
}
