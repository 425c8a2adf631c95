// Joint control of the human model: the model type stores what it is given, the controller turns it into
// bone rotations while the mesh is posed.
#include "Juego/Modelos/SOLDADO.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "utils/Grabacion/Serializacion.h"
#include "utils/LittleEndian.h"

namespace {

constexpr float DOS_PI = 6.2831853f;
constexpr float TRES_CUARTOS_PI = 2.3561945f;

// Joint id -> record, shared by every unit.
constexpr int32_t kIds[NUM_ARTICULACIONES] = {0, 1, 3, 5, 7, 11, 14, 17};

// Turns p about centro in the first two coordinates and leaves p[2] alone. Both differences are
// taken before p is written, since the second result still needs the old p[0]. Turning (2, 1)
// about (1, 1) by a quarter turn gives (1, 2).
void Rota2D(float* p, const float* centro, float a) {
    const float dx = p[0] - centro[0], dy = p[1] - centro[1];
    const float c = std::cos(a), s = std::sin(a);
    p[0] = centro[0] + dx * c - dy * s;
    p[1] = centro[1] + dx * s + dy * c;
}

} // namespace

// Returns an index into m_articulaciones, not the id itself: id 5 gives 3, and id 2 gives -1.
int32_t GetRegistroArticulacion(uint32_t id) {
    for (int32_t i = 0; i < NUM_ARTICULACIONES; ++i)
        if (uint32_t(kIds[i]) == id) return i;
    return -1;
}

// A new record allows a full turn either way on each axis and has no flags, so no angle takes
// effect until a caller sets its ART_ANGULO bit.
CArticulacion::CArticulacion() {
    for (int k = 0; k < 3; ++k) {
        maximo[k] = DOS_PI;
        minimo[k] = -DOS_PI;
    }
}

// Writes the clamped values back into angulo, so whatever exceeded a limit is gone from the record
// after the first pose.
void CArticulacion::Limita() {
    // An axis dominates only if its angle is also in use. If several qualify, the lowest axis
    // wins.
    int32_t d = -1;
    if ((flags & ART_DOMINA0) && (flags & ART_ANGULO0))
        d = 0;
    else if ((flags & ART_DOMINA1) && (flags & ART_ANGULO1))
        d = 1;
    else if ((flags & ART_DOMINA2) && (flags & ART_ANGULO2))
        d = 2;
    float factor = 1.0f;
    if (d >= 0) {
        float& a = angulo[d];
        a = std::clamp(a, minimo[d], maximo[d]);
        // A zero limit leaves no room to narrow by: the ratio is then 0.
        float r = 0.0f;
        if (a >= 0.0f && maximo[d] != 0.0f)
            r = a / maximo[d];
        else if (a < 0.0f && minimo[d] != 0.0f)
            r = a / minimo[d];
        // For negative angles r is a quotient of two negatives, so it also runs from 0 to 1. A
        // dominant angle of 1.0 with a limit of 2.0 gives r = 0.5 and a factor of 0.85, which cuts
        // another axis from ±1.0 to ±0.85.
        factor = 1.0f - 0.3f * r;
    }
    for (int32_t k = 0; k < 3; ++k) {
        if (k == d || !(flags & (ART_ANGULO0 << k))) continue;
        const float lo = minimo[k] * factor, hi = maximo[k] * factor;
        // std::clamp requires its lower bound not to exceed the upper one, and ordering the pair
        // here guarantees that.
        angulo[k] = std::clamp(angulo[k], std::min(lo, hi), std::max(lo, hi));
    }
}

// The indices here are record numbers, not joint ids: record 0 is m_idApunte, records 1 and 2 are
// ids 1 and 3, record 3 is m_idTorso (id 5) and record 5 is m_idMirada (id 11). Records 4, 6 and 7
// keep the defaults.
CControlArticulaciones::CControlArticulaciones() {
    CArticulacion& apunte = m_articulaciones[0];
    apunte.maximo[1] = TRES_CUARTOS_PI;
    apunte.minimo[1] = -TRES_CUARTOS_PI;
    // The dominance matters once AplicaAngulosApunte adds ART_ANGULO0: with angle 1 at its limit,
    // angle 0 is held to 70% of its own range.
    apunte.flags = ART_ANGULO1 | ART_DOMINA1;
    for (int32_t i : {1, 2})
        m_articulaciones[i].flags = ART_ANGULO0 | ART_ANGULO1 | ART_ANGULO2;
    CArticulacion& torso = m_articulaciones[3];
    torso.maximo[2] = TRES_CUARTOS_PI;
    torso.minimo[2] = -TRES_CUARTOS_PI;
    torso.flags = ART_ANGULO2 | ART_DOMINA2;
    CArticulacion& mirada = m_articulaciones[5];
    mirada.maximo[1] = 3.1415927f;
    mirada.minimo[1] = -3.1415927f;
    // The range of this axis is lopsided, from -60 to 160 degrees.
    mirada.maximo[2] = 2.792527f;
    mirada.minimo[2] = -1.0471976f;
    mirada.flags = ART_ANGULO1 | ART_ANGULO2;
}

// The pointer leads into the controller's own array, so it dies with the controller when
// SOLDADO::Free, Init or a load replaces it.
CArticulacion* CControlArticulaciones::GetArticulacion(uint32_t id) {
    const int32_t r = GetRegistroArticulacion(id);
    return r < 0 ? nullptr : &m_articulaciones[r];
}

bool CControlArticulaciones::IsHuesoControlado(uint32_t hueso) {
    // The range test must come before the shift, because shifting a 32-bit word by 32 or more is
    // undefined. The record test is needed too, as Controla accepts a bit for an id that has no
    // record.
    if (hueso >= MAX_ID_ARTICULACION || GetRegistroArticulacion(hueso) < 0) return false;
    return (m_mascara >> hueso) & 1;
}

void CControlArticulaciones::CalculaHueso(uint32_t hueso, CTransformNodo* t, const CTransformNodo* padre,
                                          const float* r, const float* o) {
    CArticulacion* art = GetArticulacion(hueso);
    if (!art) {
        CControlHuesos::CalculaHueso(hueso, t, padre, r, o);
        return;
    }
    art->Limita();
    const float* a = art->angulo;
    float q[4] = {0, 0, 0, 1}, tmp[4], eje[4];
    // Carrier placement needs both the flag and an attached carrier. With the flag alone, the
    // joint falls through to the ordinary angle branches.
    if ((art->flags & ART_PORTADOR) && m_portador) {
        CuaternionX(tmp, a[0]);
        CuaternionY(eje, a[1]);
        MulCuaternion(q, tmp, eje);
        float m[9];
        CuaternionAMatriz(m, q);
        // Works on a copy, because Rota2D writes in place and the carrier's points must stay as
        // they are.
        float p[3] = {m_portador->ancla[0], m_portador->ancla[1], m_portador->ancla[2]};
        // The anchor is turned by a[2] here and the finished position is turned back by the same
        // angle below. The anchor therefore ends where it began, and only the bone's offset from
        // it turns by -a[2]. With the pivot at (0, 0), anchor (1, 0), offset (1, 0) and a quarter
        // turn, the position goes through (1, 1) to (1, -1).
        if (art->bPivote) Rota2D(p, art->pivote, a[2]);
        float w[3];
        for (int k = 0; k < 3; ++k)
            w[k] = t->traslacionLocal[k] + o[k] - m_portador->origen[k];
        for (int k = 0; k < 3; ++k)
            t->posicionMundo[k] = p[k] + m[3 * k] * w[0] + m[3 * k + 1] * w[1] + m[3 * k + 2] * w[2];
        memcpy(t->matriz, m, sizeof(m));
        MulCuaternion(t->rotacionMundo, t->rotacionLocal, q);
        if (art->bPivote) {
            Rota2D(t->posicionMundo, art->pivote, -a[2]);
            CuaternionZ(eje, a[2]);
            memcpy(tmp, t->rotacionMundo, sizeof(tmp));
            MulCuaternion(t->rotacionMundo, tmp, eje);
        }
        // Lowered just for the base call below, which follows the placement made here; it is
        // raised again straight after.
        m_bActivo = 0;
    } else if (art->flags & (ART_ANGULO0 | ART_ANGULO1 | ART_ANGULO2)) {
        // The order is fixed because rotations do not commute: q starts as the axis 1 turn, then
        // the axis 0 and axis 2 turns are each multiplied in on the left. An axis without its flag
        // contributes nothing.
        if (art->flags & ART_ANGULO1) CuaternionY(q, a[1]);
        if (art->flags & ART_ANGULO0) {
            CuaternionX(eje, a[0]);
            memcpy(tmp, q, sizeof(tmp));
            MulCuaternion(q, eje, tmp);
        }
        if (art->flags & ART_ANGULO2) {
            CuaternionZ(eje, a[2]);
            memcpy(tmp, q, sizeof(tmp));
            MulCuaternion(q, eje, tmp);
        }
        if (art->flags & ART_RELATIVA) {
            memcpy(tmp, q, sizeof(tmp));
            MulCuaternion(t->rotacionLocal, tmp, t->rotacionLocal);
        } else {
            // Without ART_RELATIVA the angles replace the animation's rotation instead of adding
            // to it, and the parent is needed to express q for this bone.
            SetOrientacionAbsoluta(t, padre, q);
        }
    } else {
        // A controlled joint with no angle in use gets the identity as its local rotation, not the
        // animated one.
        SetCuaternion(t->rotacionLocal, 0, 0, 0, 1);
    }
    CControlHuesos::CalculaHueso(hueso, t, padre, r, o);
    m_bActivo = 1;
}

// Clears the stored values but not the controller, so Init and the load path call Free first.
void SOLDADO::Limpia() {
    m_flags = 0;
    m_bManual = 0;
    memset(m_mirada, 0, sizeof(m_mirada));
    m_giroTorso = 0;
    m_flexionApunte = 0;
    m_angulosApunte[0] = m_angulosApunte[1] = 0;
    m_giros[0] = m_giros[1] = 0;
    m_bTorsoSujeto = 0;
    memset(m_pivote, 0, sizeof(m_pivote));
    m_anguloPivote = 0;
}

// May be called repeatedly. The carrier pointer lives in the controller and goes with it, so
// SetPortador has to be called again after a new Init or a load.
void SOLDADO::Free() {
    delete m_control;
    m_control = nullptr;
    m_bInicializado = 0;
}

int32_t SOLDADO::Init(CDescripcionFigura*) {
    Free();
    Limpia();
    m_control = new (std::nothrow) CControlArticulaciones;
    if (!m_control) return 1;
    m_bInicializado = 1;
    return 0;
}

// SetMirada and SetGiroTorso share this single hold on the torso joint. Without a controller
// m_bTorsoSujeto stays unchanged.
void SOLDADO::SujetaTorso(bool si) {
    if (!m_control) return;
    m_control->Controla(m_control->m_idTorso, si);
    m_bTorsoSujeto = si ? 1 : 0;
}

// While manual control is on, a request to switch on the look or the torso turn takes the release
// branch of its setter. Switching manual control off restores nothing by itself.
void SOLDADO::ActivaControlManual(bool on) {
    m_bManual = on ? 1 : 0;
    if (on) SetMirada(false, nullptr);
}

void SOLDADO::SetMirada(bool on, const float* punto) {
    if (!m_bManual && on) {
        if (!m_bTorsoSujeto) SujetaTorso(true);
        // A null point keeps the one stored before.
        if (punto) memcpy(m_mirada, punto, sizeof(m_mirada));
        m_flags |= SOLDADO_MIRADA;
    } else if (m_bTorsoSujeto) {
        SujetaTorso(false);
        memset(m_mirada, 0, sizeof(m_mirada));
        m_flags &= ~SOLDADO_MIRADA;
    }
}

void SOLDADO::SetGiroTorso(bool on, int32_t angulo) {
    if (!m_bManual && on) {
        if (!m_bTorsoSujeto) SujetaTorso(true);
        // The joint gets the negated angle in radians, while m_giroTorso keeps the caller's
        // integer so that a load can derive the same value again.
        if (m_control) m_control->GetArticulacion(m_control->m_idTorso)->angulo[2] = -AnguloARadianes(angulo);
        m_flags |= SOLDADO_TORSO;
        m_giroTorso = angulo;
    } else if (m_bTorsoSujeto) {
        SujetaTorso(false);
        m_flags &= ~SOLDADO_TORSO;
        m_giroTorso = 0;
    }
}

void SOLDADO::AplicaFlexionApunte() {
    if (!m_control) return;
    // Joints 1 and 3 are released as well because SetFlexion may have taken them; the aim modes
    // replace one another. A zero flexion stops after this release.
    for (uint32_t id : {m_control->m_idApunte, 1u, 3u})
        m_control->Controla(id, false);
    if (m_flexionApunte == 0.0f) return;
    CArticulacion* a = m_control->GetArticulacion(m_control->m_idApunte);
    m_control->Controla(m_control->m_idApunte, true);
    a->angulo[1] = m_flexionApunte;
    a->flags |= ART_ANGULO1 | ART_RELATIVA;
}

void SOLDADO::SetAnguloArticulacion(float x) {
    // The three aim flags exclude one another, so each aim setter clears the other two before
    // deciding on its own.
    m_flags &= ~(SOLDADO_ANGULOS_APUNTE | SOLDADO_FLEXION_COMPARTIDA);
    if (x != 0.0f)
        m_flags |= SOLDADO_FLEXION_APUNTE;
    else
        m_flags &= ~SOLDADO_FLEXION_APUNTE;
    m_flexionApunte = x;
    AplicaFlexionApunte();
}

void SOLDADO::AplicaGiros() {
    if (!m_control) return;
    for (uint32_t id : {7u, 11u, 14u, 17u})
        m_control->Controla(id, false);
    if (m_giros[0] == 0.0f && m_giros[1] == 0.0f) return;
    // Each row pairs a joint id with its angle. For giros of 0.2 and 0.5, joint 14 gets 0.2, joint
    // 17 gets -0.5 and joint 7 gets 0.5. The ids are small integers, so they survive the trip
    // through float exactly.
    const float valores[3][2] = {{14, m_giros[0]}, {17, -m_giros[1]}, {7, m_giros[1]}};
    for (const auto& v : valores) {
        const uint32_t id = uint32_t(v[0]);
        m_control->Controla(id, true);
        CArticulacion* a = m_control->GetArticulacion(id);
        a->angulo[2] = v[1];
        a->flags |= ART_ANGULO2;
    }
}

void SOLDADO::SetGirosArticulaciones(float a, float b) {
    if (a != 0.0f || b != 0.0f) m_flags |= SOLDADO_GIROS;
    m_giros[0] = a;
    m_giros[1] = b;
    AplicaGiros();
}

void SOLDADO::AplicaAngulosApunte() {
    if (!m_control) return;
    for (uint32_t id : {m_control->m_idApunte, 1u, 3u})
        m_control->Controla(id, false);
    if (m_angulosApunte[0] == 0.0f && m_angulosApunte[1] == 0.0f) return;
    CArticulacion* a = m_control->GetArticulacion(m_control->m_idApunte);
    m_control->Controla(m_control->m_idApunte, true);
    // The pair is stored crossed: the first value drives axis 1 and the second drives axis 0.
    a->angulo[0] = m_angulosApunte[1];
    a->angulo[1] = m_angulosApunte[0];
    a->flags |= ART_ANGULO0 | ART_ANGULO1 | ART_PORTADOR;
}

void SOLDADO::SetAngulosArticulacion(float a, float b) {
    m_flags &= ~(SOLDADO_FLEXION_APUNTE | SOLDADO_FLEXION_COMPARTIDA);
    if (a != 0.0f || b != 0.0f)
        m_flags |= SOLDADO_ANGULOS_APUNTE;
    else
        m_flags &= ~SOLDADO_ANGULOS_APUNTE;
    m_angulosApunte[0] = a;
    m_angulosApunte[1] = b;
    AplicaAngulosApunte();
}

void SOLDADO::SetFlexion(float a, float b) {
    m_flags &= ~(SOLDADO_FLEXION_APUNTE | SOLDADO_ANGULOS_APUNTE);
    if (a != 0.0f || b != 0.0f)
        m_flags |= SOLDADO_FLEXION_COMPARTIDA;
    else
        m_flags &= ~SOLDADO_FLEXION_COMPARTIDA;
    m_flexionApunte = 0;
    if (!m_control) return;
    m_control->Controla(m_control->m_idApunte, false);
    // Joint 3 gets only what is left after joint 1, so the two bends add up to b: with a = 0.3 and
    // b = 0.5 they are 0.3 and 0.2.
    const float angulos[2][2] = {{1, a}, {3, b - a}};
    for (const auto& v : angulos) {
        const uint32_t id = uint32_t(v[0]);
        m_control->Controla(id, true);
        CArticulacion* art = m_control->GetArticulacion(id);
        art->angulo[1] = v[1];
        art->flags |= ART_ANGULO1 | ART_RELATIVA;
    }
}

void SOLDADO::AplicaPivote() {
    if (!m_control) return;
    CArticulacion* a = m_control->GetArticulacion(m_control->m_idApunte);
    if (!a) return;
    memcpy(a->pivote, m_pivote, sizeof(m_pivote));
    a->bPivote = 1;
}

void SOLDADO::SetPivoteArticulacion(const float* punto) {
    if (!punto) return;
    // Stored before the controller is looked up, so the point is kept for saving even if no joint
    // can take it yet.
    memcpy(m_pivote, punto, sizeof(m_pivote));
    AplicaPivote();
    m_flags |= SOLDADO_PIVOTE;
}

void SOLDADO::SetAnguloPivoteArticulacion(int32_t angulo) {
    m_anguloPivote = angulo;
    if (!m_control) return;
    CArticulacion* a = m_control->GetArticulacion(m_control->m_idApunte);
    // The joint takes the angle only while a pivot is set, so SetPivoteArticulacion has to come
    // first.
    if (a->bPivote) a->angulo[2] = AnguloARadianes(angulo);
}

void SOLDADO::QuitaPivoteArticulacion() {
    // The point and angle stay in the record; clearing bPivote is what stops the carrier branch
    // from using them.
    if (m_control) m_control->GetArticulacion(m_control->m_idApunte)->bPivote = 0;
    m_flags &= ~SOLDADO_PIVOTE;
}

int32_t SOLDADO::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (CModelo::Serialize(bEscribe, flujo) != 0) return 1;
    // An uninitialised model adds nothing to the stream after the base part, so a load must start
    // in the same state as the save did or the stream position would drift.
    if (!m_bInicializado) return 0;
    // Zeroed so that the unused bytes after b[4] and b[44] are written as 0.
    uint8_t b[TAM_BLOQUE_SOLDADO] = {};
    if (bEscribe) {
        le::Store32(b + 0, m_flags);
        b[4] = m_bManual;
        for (int k = 0; k < 3; ++k)
            le::StoreF32(b + 8 + 4 * k, m_mirada[k]);
        le::Store32(b + 20, uint32_t(m_giroTorso));
        le::StoreF32(b + 24, m_flexionApunte);
        le::StoreF32(b + 28, m_angulosApunte[0]);
        le::StoreF32(b + 32, m_angulosApunte[1]);
        le::StoreF32(b + 36, m_giros[0]);
        le::StoreF32(b + 40, m_giros[1]);
        b[44] = m_bTorsoSujeto;
        for (int k = 0; k < 3; ++k)
            le::StoreF32(b + 48 + 4 * k, m_pivote[k]);
        le::Store32(b + 60, uint32_t(m_anguloPivote));
        return SerializeDatos(flujo, 1, b, TAM_BLOQUE_SOLDADO) != 0 ? 1 : 0;
    }
    // Freeing first means a failed read leaves an uninitialised model with cleared values, not a
    // mixture of old and new ones.
    Free();
    Limpia();
    if (SerializeDatos(flujo, 0, b, TAM_BLOQUE_SOLDADO) != 0) return 1;
    m_flags = le::Load32(b + 0);
    m_bManual = b[4] ? 1 : 0;
    for (int k = 0; k < 3; ++k)
        m_mirada[k] = le::LoadF32(b + 8 + 4 * k);
    m_giroTorso = le::LoadI32(b + 20);
    m_flexionApunte = le::LoadF32(b + 24);
    m_angulosApunte[0] = le::LoadF32(b + 28);
    m_angulosApunte[1] = le::LoadF32(b + 32);
    m_giros[0] = le::LoadF32(b + 36);
    m_giros[1] = le::LoadF32(b + 40);
    m_bTorsoSujeto = b[44] ? 1 : 0;
    for (int k = 0; k < 3; ++k)
        m_pivote[k] = le::LoadF32(b + 48 + 4 * k);
    m_anguloPivote = le::LoadI32(b + 60);
    // A new controller holds no joints, so the stored values are applied again below, each under
    // its flag.
    m_control = new (std::nothrow) CControlArticulaciones;
    if (!m_control) return 1;
    m_bInicializado = 1;
    if (m_bTorsoSujeto) m_control->Controla(m_control->m_idTorso, true);
    if (m_flags & SOLDADO_TORSO)
        m_control->GetArticulacion(m_control->m_idTorso)->angulo[2] = -AnguloARadianes(m_giroTorso);
    if (m_flags & SOLDADO_FLEXION_APUNTE) AplicaFlexionApunte();
    if (m_flags & SOLDADO_ANGULOS_APUNTE) AplicaAngulosApunte();
    if (m_flags & SOLDADO_GIROS) AplicaGiros();
    if (m_flags & SOLDADO_PIVOTE) {
        AplicaPivote();
        // AplicaPivote sets the point but not the angle, so the angle is written separately.
        m_control->GetArticulacion(m_control->m_idApunte)->angulo[2] = AnguloARadianes(m_anguloPivote);
    }
    return 0;
}
