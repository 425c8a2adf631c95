// The portraits' sequences for the running mission: one animated head model per face, read from the
// list file of DATA\ANIMS\, with the frame counts of its animations, its screen offset and the health
// aspect each face shows; and the frame step by which a portrait plays, and blends between, them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "Juego/Contratos/InterfazMando.h"

class CRecursoABI;
class CRetratoAnimado;

class CSecuencias3D : public ISecuencias3D {
public:
    static constexpr const char* FICHERO = "DATA\\ANIMS\\SECUENCIAS3D.MSB";
    static constexpr int32_t NUM_ASPECTOS = 5;
    // More aspects than this in a saved game are not a list of faces.
    static constexpr int32_t MAX_SECUENCIAS = 256;

    CSecuencias3D();
    ~CSecuencias3D() override;
    void Free();

    // ISecuencias3D
    int Load(bool nueva) override;
    void PostCarga() override { AplicaAspectos(); }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    int32_t GetValor(int32_t cara, int32_t indice) const override;
    int32_t GetIndiceAnimacion(int32_t cara, const char* nombre) const override;
    bool SetAspecto(int32_t cara, int32_t aspecto) override;

    int32_t GetDesplazamientoX(int32_t cara) const;
    int32_t GetDesplazamientoY(int32_t cara) const;
    void AplicaAspectos();
    bool IsCargado() const { return m_bCargado; }
    int32_t GetNumSecuencias() const { return int32_t(m_secuencias.size()); }
    // The aspect a face shows now (-1 without sequence).
    int32_t GetAspecto(int32_t cara) const;

    // What a portrait plays: its face, animation and frame counter, and the frames left of its blend
    // from the animation played before.
    struct CEstado {
        int32_t cara = 0, indice = -1, transicion = 0, contador = 0;
    };
    struct CPrevio {
        int32_t cara = 0, indice = -1, contador = 0;
    };
    // One frame's pose: the animation at its frame and, while blending, the previous one at its frame
    // with the weight the previous one still has.
    struct CPose {
        bool valida = false;
        int32_t indice = -1, frame = 0;
        int32_t previo = -1, framePrevio = 0;
        float peso = 0.0f;
    };
    // One frame of a portrait: the pose it shows, and the counters moved on. The frame counter always
    // advances; it restarts at 0 past the animation's last frame, which is how the portrait notices the
    // end.
    CPose Paso(CEstado& estado, CPrevio& previo) const;
    // Draws a pose of a face's head into a screen rectangle (moved by the face's offset), its gas-mask part
    // shown or not; 0 when drawn. The heads are shared by every portrait of a face: each poses it anew.
    int32_t Draw(const CPose& pose, int32_t cara, bool mascara, const CRectD3D& rect);
    // The head a face's animation plays on (null without one).
    const CRetratoAnimado* GetRetrato(int32_t cara, int32_t indice) const;

private:
    struct CSecuencia {
        int32_t cara = 0;
        int32_t aspecto = 0;
        int32_t dx = 0, dy = 0;
        std::unique_ptr<CRecursoABI> modelo;
        std::unique_ptr<CRetratoAnimado> retrato;
        std::vector<int32_t> frames; // per animation of the model
    };
    const CSecuencia* Primera(int32_t cara) const;
    // The first sequence of the face with more animations than the index.
    const CSecuencia* ConAnimacion(int32_t cara, int32_t indice) const;

    bool m_bCargado = false;
    std::vector<CSecuencia> m_secuencias;
    std::vector<int32_t> m_aspectos;
};
