// One portrait head: its model's animated instance, the material swaps of its five health aspects (read
// from the model's aspect file) and its drawing into a rectangle of the screen with a camera of its own.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "EngineGrafico/Modelos/CDibujoMallaRect.h"
#include "Juego/Modelos/CInstanciaABI.h"

class CRecursoABI;

class CRetratoAnimado {
public:
    static constexpr int32_t NUM_ASPECTOS = 5;
    // The camera a head is seen from: level, face to face with a head that looks along its x axis.
    static constexpr int32_t YAW = 0x40000000;
    static constexpr int32_t PITCH = 0;
    // The head at rest fills this much of its rectangle, so its animations stay inside.
    static constexpr float LLENADO = 0.8f;

    // Binds the model (kept by the caller, which outlives the portrait) and reads its aspect file, the
    // model's name with the extension "FAC" in "DATA\ANIMS\". 0 on success, 1 without a model.
    int32_t Load(CRecursoABI* recurso, const char* rutaModelo);
    // 0 "Normal", 1 "Ahogado", 2 "Congelado", 3 "Herido", 4 "Muy_Herido": false outside them or for a
    // model without aspect file. An aspect the file leaves without swaps shows the model's own materials.
    bool SetAspecto(int32_t aspecto);
    int32_t GetAspecto() const { return m_aspecto; }
    bool HasAspectos() const { return m_bAspectos; }
    // The material shown in place of a material (both of the shared list) in an aspect.
    int32_t GetMaterialAspecto(int32_t aspecto, int32_t material) const;
    bool HasMascara() const { return m_nodoMascara >= 0; }

    // Poses the head: one animation at a frame, or a blend from a previous one that still weighs peso;
    // the gas-mask part shown or hidden.
    void Posa(int32_t indice, int32_t frame, int32_t previo, int32_t framePrevio, float peso, bool mascara);
    // Draws the posed head into the screen rectangle, moved by the offset; 0 when drawn.
    int32_t Draw(const CRectD3D& rect, int32_t dx, int32_t dy);
    const CEstadoMalla* GetEstado() const { return m_instancia.GetEstado(); }

private:
    void LoadAspectos(const char* rutaModelo);

    CRecursoABI* m_recurso = nullptr;
    CInstanciaABI m_instancia;
    CDibujoMallaRect m_dibujo;
    // Per aspect, the shared list's materials as the aspect shows them (empty: its own).
    std::array<std::vector<int32_t>, NUM_ASPECTOS> m_filas;
    bool m_bAspectos = false;
    int32_t m_aspecto = 0;
    int32_t m_nodoMascara = -1;
    // The head at rest seen by the camera at scale 1: its box's centre and size.
    float m_centro[2] = {0, 0};
    float m_tam[2] = {0, 0};
};
