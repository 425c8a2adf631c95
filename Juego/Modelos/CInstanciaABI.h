// One animated copy of a model file: two channels that cross-fade or mix, and the pose request the
// graphics library poses the mesh from.
#pragma once

#include <cstdint>

#include "EngineGrafico/Mallas/CPoseMalla.h"

class CRecursoABI;
struct CMezclaModelo;
class CListaAnimaciones;
class CMallaGrafica;

constexpr uint32_t CANAL_ATRAS = 0x1;     // the channel plays backwards
constexpr uint32_t CANAL_CAMBIADO = 0x2;  // its animation changed since its cached data was refreshed
constexpr uint32_t MODO_TRANSICION = 0x1; // cross-fade in progress
constexpr uint32_t MODO_MEZCLA = 0x2;     // two animations at a fixed weight
constexpr int32_t TRANSICION_SINCRONIZADA = 2;

struct CCanalABI {
    const CListaAnimaciones* lista = nullptr;
    int32_t animacion = -1; // index in the list, -1 none
    float frame = 0.0f;
    uint32_t flags = 0;
    uint32_t reservado = 0;
};

class CInstanciaABI {
public:
    CInstanciaABI() = default;
    ~CInstanciaABI() { Free(); }
    CInstanciaABI(const CInstanciaABI&) = delete;
    CInstanciaABI& operator=(const CInstanciaABI&) = delete;

    // Binds the resource (unbinding a previous one); pose: the owner's pose buffer, may be null.
    void Init(CRecursoABI* recurso, CPoseMalla* pose);
    void Free();

    // True when the index is out of range (nothing changes then).
    bool SetAnimacion(int32_t indice, float frame, bool adelante);
    bool SetAnimacionPorNombre(const char* nombre, float frame, bool adelante);
    // modo TRANSICION_SINCRONIZADA keeps the phase, 0 does not; true when the index is -1.
    bool StartTransicion(int32_t indice, int32_t longitud, int32_t modo, float frame, bool adelante);
    bool StartTransicionPorNombre(const char* nombre, int32_t longitud, int32_t modo, float frame,
                                  bool adelante);
    // 1 when either index is -1 (the mix and the cross-fade end then), else 0.
    int32_t StartDosAnimaciones(int32_t primera, int32_t segunda, float peso, float frame, bool adelante);
    int32_t SetDosAnimaciones(int32_t primera, int32_t segunda, float peso, float frame1, float frame2,
                              bool adelante);
    void SetFrame(float frame);
    void SetFraccion(float fraccion);
    float GetFraccion() const;
    // Moves channel 1 by paso frames in its direction (channel 2 too while it runs) and normalises.
    void Avanza(float paso);
    void StepTransicion();
    void UpdateFrameActual();
    void UpdateFrameSegundo();
    // The pose of one animation at a frame for the nodes of the mask, into salida (one record per mesh
    // node); the channels are left alone. False when not bound.
    bool CalculaPoseAnimacion(int32_t animacion, const uint32_t mascara[2], float frame,
                              CTransformNodo* salida);

    bool IsEnlazada() const { return m_bEnlazada != 0; }
    CRecursoABI* GetRecurso() const { return m_recurso; }
    CMallaGrafica* GetMalla() const { return m_malla; }
    CEstadoMalla* GetEstado() { return &m_estado; }
    const CEstadoMalla* GetEstado() const { return &m_estado; }
    CPoseMalla* GetPose() const { return m_pose; }
    const CCanalABI& GetCanal(int32_t i) const { return i == 0 ? m_canal1 : m_canal2; }
    uint32_t GetModo() const { return m_modo; }
    float GetPeso() const { return m_estado.peso; }
    float GetPesoMezcla() const { return m_pesoMezcla; }
    int32_t GetNumFrames(int32_t canal) const;
    bool IsSalienteCorre() const { return m_bSalienteCorre != 0; }
    bool IsMantieneFase() const { return m_bMantieneFase != 0; }
    // The second channel and the cross-fade or mix, as a saved game holds them; taking them back
    // fails (and ends any mix) on a mode, animation or number the instance cannot play.
    void GetMezcla(CMezclaModelo* mezcla) const;
    bool PonMezcla(const CMezclaModelo& mezcla);

private:
    void PonCanal(CCanalABI& c, int32_t indice, float frame, bool adelante);
    void Normaliza(CCanalABI& c);
    void RefrescaCanal(const CCanalABI& c, int32_t numero);
    void TerminaMezclas();

    uint8_t m_bEnlazada = 0;
    CCanalABI m_canal1, m_canal2;
    CRecursoABI* m_recurso = nullptr;
    float m_pesoMezcla = 0.0f;
    uint32_t m_modo = 0;
    int32_t m_longitudTransicion = 0;
    uint32_t m_cuentaTransicion = 0;
    CMallaGrafica* m_malla = nullptr;
    CEstadoMalla m_estado;
    CPoseMalla* m_pose = nullptr;
    uint8_t m_bSalienteCorre = 0;
    uint8_t m_bMantieneFase = 0;
};
