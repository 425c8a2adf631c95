// Mesh poses: animation tracks and their sampling, the per-instance pose request, the pose buffer, and
// the quaternion and rounding helpers many parts of the program call.
#pragma once

#include <cstdint>
#include <vector>

class CListaLuces;

// One node's keys: position keys (int16 x, y, z in 1/256), their times, rotation keys (int8 x, y, z in
// 1/128, w derived), their times. The data lives in the animation's key block.
struct CPistaMalla {
    uint8_t numPosiciones = 0, numRotaciones = 0;
    const uint8_t* datos = nullptr;
};

class CAnimacionMalla {
public:
    // Reads a count and that many (node, track number) pairs from [*cursor, fin); nodes not listed keep -1.
    // 0; 1 for a zero node count; 4 without an animation; 6 when the tables cannot be had; 9 for a table
    // that runs past fin.
    static int32_t ReadNodos(CAnimacionMalla* a, uint32_t numNodos, const uint8_t** cursor,
                             const uint8_t* fin);
    void Free();
    // Hands the tracks out of [*cursor, fin) to the nodes with a track number, in node order; false when a
    // track does not fit the key data or its times go backwards.
    bool AsignaPistas(const uint8_t** cursor, const uint8_t* fin);

    void GetRotacion(uint32_t nodo, float frame, float longitud, bool bucle, float* q) const;
    void GetPosicion(uint32_t nodo, float frame, float longitud, bool bucle, float* p) const;

    uint32_t numNodos = 0;
    std::vector<CPistaMalla> pistas;   // per node; numPosiciones = numRotaciones = 0 for none
    std::vector<int32_t> numerosPista; // per node, -1 for none
};

// Per-node transform of a pose.
struct CTransformNodo {
    float rotacionLocal[4];
    float rotacionMundo[4];
    float matriz[9]; // world matrix, row by row
    float traslacionLocal[3];
    float posicionMundo[3];
};

class CPoseMalla {
public:
    int Create(uint32_t numNodos, const uint32_t mascara[2]);
    void Free();

    int32_t capacidad = 0;
    std::vector<CTransformNodo> nodos;
    uint32_t mascara[2] = {0xffffffff, 0xffffffff};
};

struct CNodoMalla;

// Implemented by the model classes: joint controllers and texture shifts.
class CControlNodos {
public:
    virtual ~CControlNodos() = default;
    virtual bool ControlaNodo(uint32_t nodo) = 0;
    virtual void CalcNodo(uint32_t nodo, CTransformNodo* t, const CTransformNodo* padre,
                          const CNodoMalla* nodoPadre, const CNodoMalla* registro) = 0;
    virtual bool HasDesplazamiento(int32_t material) = 0;
    virtual bool HasDesplazamientos() = 0;
    virtual void GetDesplazamiento(int32_t material, float* du, float* dv) = 0;
};

// Drawing and animation state of one model instance.
struct CEstadoMalla {
    const CAnimacionMalla* animacion1 = nullptr;
    const CAnimacionMalla* animacion2 = nullptr;
    float frame1 = 0, frame2 = 0;
    float peso = 0;      // weight of animation 1 in a blend
    uint32_t bucles = 0; // bit 0: animation 1 loops, bit 1: animation 2
    float longitud1 = 0, longitud2 = 0;
    float escala = 1.0f;
    uint32_t mascara[2] = {0xffffffff, 0xffffffff};
    int32_t subMalla = 0, subMallaSombra = 0;
    int32_t alturaAgua = 0;
    uint32_t direccionSombra = 0x71C71C71; // 160 degrees
    float factorSombra = 0.5f;
    float alturaSombra = 3.0f;
    uint8_t colorSombra[3] = {0, 0, 0};
    float sueloSombra = 0.0f;
    const int32_t* remapMateriales = nullptr; // one per material of the list, or null
    const CListaLuces* luces = nullptr;

    void Clear() {
        animacion1 = animacion2 = nullptr;
        frame1 = frame2 = 0;
    }
};

void MulCuaternion(float* out, const float* a, const float* b);
void CuaternionAMatriz(float* m, const float* q);
void SetCuaternion(float* out, float x, float y, float z, float w);
void NegCuaternion(float* q);
void SlerpCuaternion(float* out, const float* q1, const float* q2, float t);
// Largest integer not above x; RoundFloat is the smallest not below it (a ceiling).
int32_t FloorFloat(float x);
int32_t RoundFloat(float x);
// Previous and next key of a frame among ascending times; -1 for none.
void BuscaClave(const uint8_t* tiempos, uint32_t n, float frame, int32_t& anterior, int32_t& siguiente);
