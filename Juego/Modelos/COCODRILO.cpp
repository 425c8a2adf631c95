// The crocodile's bends: the model type keeps what the walking engine gives it, the controller turns
// each non-zero value into a turn of its bone relative to the animation while the mesh is posed.
#include "Juego/Modelos/COCODRILO.h"

#include <cstring>
#include <new>

#include "Juego/Figuras/CDescripcionFigura.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/LittleEndian.h"

namespace {

// Holds a pelvis pitch and six bends and applies them to the bones as the mesh is posed. COCODRILO
// owns the controller and keeps the lasting copy of values, flags and bone indices; the
// controller's arrays are a working copy that Aplica rebuilds from it. The setters write both
// copies, so a new value counts from the next posing. Init clears earlier values, so they must be
// set after it.
constexpr const char* kNombres[NUM_HUESOS_COCODRILO] = {"Bip03 Spine1", "Bip03 Neck",  "Bip03 PELVIS",
                                                        "Bip03 Tail",   "Bip03 Tail1", "Bip03 Tail2",
                                                        "Bip03 Tail3"};
// Where each of the six bends of SetTorsiones goes among the bones.
constexpr int32_t kBoneDeTorsion[6] = {HUESO_COCO_ESPINA, HUESO_COCO_CUELLO, HUESO_COCO_COLA,
                                       HUESO_COCO_COLA1,  HUESO_COCO_COLA2,  HUESO_COCO_COLA3};
// 4 bytes of flags, 4 of pitch, 6 bends of 4 and 7 bone indices of 4: 4 + 4 + 24 + 28 = 60.
constexpr int32_t TAM_BLOQUE_COCODRILO = 60;

} // namespace

// Maps a mesh bone index back to its slot here; slots holding -1 are skipped, so a missing bone
// never matches.
int32_t CControlCocodrilo::Hueso(uint32_t indice) const {
    for (int32_t i = 0; i < NUM_HUESOS_COCODRILO; ++i)
        if (huesos[i] >= 0 && uint32_t(huesos[i]) == indice) return i;
    return -1;
}

// A bone whose value is zero is reported as not controlled, even when it is bound.
bool CControlCocodrilo::IsHuesoControlado(uint32_t hueso) {
    const int32_t i = Hueso(hueso);
    return i >= 0 && valores[i] != 0.0f;
}

void CControlCocodrilo::CalculaHueso(uint32_t hueso, CTransformNodo* t, const CTransformNodo* padre,
                                     const float* r, const float* o) {
    const int32_t i = Hueso(hueso);
    if (i >= 0 && valores[i] != 0.0f) {
        float giro[4], antes[4];
        if (i == HUESO_COCO_PELVIS)
            CuaternionY(giro, valores[i]);
        else
            CuaternionZ(giro, valores[i]);
        // The product goes back into rotacionLocal, so its old content is copied out first. Each
        // call turns whatever is there, so the animation must supply a fresh local rotation before
        // every posing or the bends would add up.
        std::memcpy(antes, t->rotacionLocal, sizeof antes);
        MulCuaternion(t->rotacionLocal, antes, giro);
    }
    CControlHuesos::CalculaHueso(hueso, t, padre, r, o);
}

void COCODRILO::Free() {
    delete m_control;
    m_control = nullptr;
    m_bInicializado = 0;
}

int32_t COCODRILO::Init(CDescripcionFigura* figura) {
    Free();
    m_flags = 0;
    m_inclinacion = 0;
    std::memset(m_torsiones, 0, sizeof m_torsiones);
    m_control = new (std::nothrow) CControlCocodrilo;
    if (!m_control) return 1;
    m_bInicializado = 1;
    // Comes after the controller is created, because Aplica does nothing without one. With a null
    // figure all indices become -1 and Init still succeeds, with no bone bent.
    BindHuesos(figura);
    return 0;
}

void COCODRILO::BindHuesos(CDescripcionFigura* figura) {
    for (int32_t i = 0; i < NUM_HUESOS_COCODRILO; ++i)
        m_huesos[i] = figura ? figura->FindHueso(kNombres[i]) : -1;
    Aplica();
}

void COCODRILO::Aplica() {
    if (!m_control) return;
    std::memcpy(m_control->huesos, m_huesos, sizeof m_huesos);
    // Zeroed first so that a value whose flag is not set cannot linger from before.
    std::memset(m_control->valores, 0, sizeof m_control->valores);
    if (m_flags & COCODRILO_INCLINACION) m_control->valores[HUESO_COCO_PELVIS] = m_inclinacion;
    // The table skips the pelvis slot: bend 2, the tail, goes to slot 3.
    if (m_flags & COCODRILO_TORSIONES)
        for (int32_t k = 0; k < 6; ++k)
            m_control->valores[kBoneDeTorsion[k]] = m_torsiones[k];
}

void COCODRILO::SetInclinacionRaiz(float radianes) {
    m_inclinacion = radianes;
    m_flags |= COCODRILO_INCLINACION;
    if (m_control) m_control->valores[HUESO_COCO_PELVIS] = radianes;
}

void COCODRILO::SetTorsiones(float espina, float cuello, float cola, float cola1, float cola2, float cola3) {
    const float v[6] = {espina, cuello, cola, cola1, cola2, cola3};
    std::memcpy(m_torsiones, v, sizeof v);
    m_flags |= COCODRILO_TORSIONES;
    if (m_control)
        for (int32_t k = 0; k < 6; ++k)
            m_control->valores[kBoneDeTorsion[k]] = v[k];
}

int32_t COCODRILO::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (CModelo::Serialize(bEscribe, flujo) != 0) return 1;
    // The base call has just written or read the flag, and an uninitialised model has no block
    // after it.
    if (!m_bInicializado) return 0;
    uint8_t b[TAM_BLOQUE_COCODRILO] = {};
    if (bEscribe) {
        le::Store32(b, m_flags);
        le::StoreF32(b + 4, m_inclinacion);
        for (int32_t k = 0; k < 6; ++k)
            le::StoreF32(b + 8 + 4 * k, m_torsiones[k]);
        // A missing bone's -1 is stored as 0xFFFFFFFF and loads back as -1.
        for (int32_t k = 0; k < NUM_HUESOS_COCODRILO; ++k)
            le::Store32(b + 32 + 4 * k, uint32_t(m_huesos[k]));
        return SerializeDatos(flujo, 1, b, TAM_BLOQUE_COCODRILO) != 0 ? 1 : 0;
    }
    // Also clears the initialised flag the base has just read, so a failed read or allocation
    // leaves the model uninitialised; it is set again once the controller exists.
    Free();
    if (SerializeDatos(flujo, 0, b, TAM_BLOQUE_COCODRILO) != 0) return 1;
    // Keeps only the two known bits, so a stored 0x7 becomes 0x3.
    m_flags = le::Load32(b) & (COCODRILO_INCLINACION | COCODRILO_TORSIONES);
    m_inclinacion = le::LoadF32(b + 4);
    for (int32_t k = 0; k < 6; ++k)
        m_torsiones[k] = le::LoadF32(b + 8 + 4 * k);
    for (int32_t k = 0; k < NUM_HUESOS_COCODRILO; ++k)
        m_huesos[k] = le::LoadI32(b + 32 + 4 * k);
    m_control = new (std::nothrow) CControlCocodrilo;
    if (!m_control) return 1;
    m_bInicializado = 1;
    Aplica();
    return 0;
}
