// The standard bone composition and the base model type's saved form.
#include "Juego/Modelos/CModelo.h"

#include <cmath>
#include <cstring>

#include "EngineGrafico/Mallas/CDatosMalla.h"
#include "utils/Grabacion/Serializacion.h"

// Builds single-axis quaternions from half angles and composes each bone's world transform from
// its parent's. CalcNodo turns the mesh records into rest points and passes them to the virtual
// CalculaHueso, which a controller may override and then call for the standard result. Parents
// must be composed before their children, as a child reads its parent's world rotation, matrix and
// position.
void CuaternionX(float* q, float a) {
    SetCuaternion(q, std::sin(a / 2), 0, 0, std::cos(a / 2));
}
void CuaternionY(float* q, float a) {
    SetCuaternion(q, 0, std::sin(a / 2), 0, std::cos(a / 2));
}
void CuaternionZ(float* q, float a) {
    SetCuaternion(q, 0, 0, std::sin(a / 2), std::cos(a / 2));
}
void ConjugaCuaternion(float* out, const float* q) {
    SetCuaternion(out, -q[0], -q[1], -q[2], q[3]);
}

void SetOrientacionAbsoluta(CTransformNodo* nodo, const CTransformNodo* padre, const float* q) {
    if (!padre) {
        memcpy(nodo->rotacionLocal, q, 4 * sizeof(float));
        return;
    }
    // Composition multiplies local by parent, so q times the parent's conjugate cancels the parent
    // and leaves q. This holds only for a parent rotation of unit length.
    float c[4];
    ConjugaCuaternion(c, padre->rotacionMundo);
    MulCuaternion(nodo->rotacionLocal, q, c);
}

void CControlHuesos::CalculaHueso(uint32_t, CTransformNodo* t, const CTransformNodo* padre, const float* r,
                                  const float* o) {
    if (padre) {
        MulCuaternion(t->rotacionMundo, t->rotacionLocal, padre->rotacionMundo);
        CuaternionAMatriz(t->matriz, t->rotacionMundo);
        // Offset from the parent's rest point plus the animated translation, then turned by the
        // parent's matrix. With o = (0, 5, 0), r = (0, 3, 0) and no translation, v is (0, 2, 0).
        float v[3];
        for (int k = 0; k < 3; ++k)
            v[k] = t->traslacionLocal[k] + o[k] - r[k];
        const float* m = padre->matriz;
        for (int k = 0; k < 3; ++k)
            t->posicionMundo[k] =
                padre->posicionMundo[k] + m[3 * k] * v[0] + m[3 * k + 1] * v[1] + m[3 * k + 2] * v[2];
        return;
    }
    // While the controller is inactive a root keeps the world transform it already holds, and its
    // children still follow it.
    if (!m_bActivo) return;
    memcpy(t->rotacionMundo, t->rotacionLocal, sizeof(t->rotacionMundo));
    for (int k = 0; k < 3; ++k)
        t->posicionMundo[k] = t->traslacionLocal[k] + o[k];
    CuaternionAMatriz(t->matriz, t->rotacionMundo);
}

void CControlHuesos::CalcNodo(uint32_t nodo, CTransformNodo* t, const CTransformNodo* padre,
                              const CNodoMalla* nodoPadre, const CNodoMalla* registro) {
    static const float cero[3] = {0, 0, 0};
    CalculaHueso(nodo, t, padre, nodoPadre ? nodoPadre->reposo : cero, registro ? registro->reposo : cero);
}

int32_t CModelo::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    uint8_t b = bEscribe ? m_bInicializado : 0;
    if (SerializeDatos(flujo, bEscribe, &b, 1) != 0) return 1;
    // Set only after a successful read, with any non-zero byte stored as 1.
    if (!bEscribe) m_bInicializado = b ? 1 : 0;
    return 0;
}
