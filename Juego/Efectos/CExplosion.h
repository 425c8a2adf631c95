// The visible explosion: a fireball that plays the numbered frames of the effects library once on its own
// drawable, and CreateExplosion, which puts one into the world with the smoke its kind has.
#pragma once

#include <cstdint>

class CDibujable;
class CEscenarioGrafico;
class CSector;
class CSpriteEfecto;

// What the world steps once per frame and deletes once it has finished.
class CObjetoTemporal {
public:
    virtual ~CObjetoTemporal() = default;
    virtual void Free() = 0;
    virtual void Update() = 0;
    virtual bool IsTerminado() const = 0;
};

class CExplosion : public CObjetoTemporal {
public:
    static constexpr int32_t MAX_FRAMES = 49;
    static constexpr const char* RAIZ_FRAMES = "ExplosionTocha";

    ~CExplosion() override { Free(); }
    // 0, or 1 when the library has no frame 01 of the stem.
    int32_t Init(CEscenarioGrafico* escenario, const float* pos, const char* raiz, float radio, float altura,
                 int32_t modo, float escala);
    void Update() override;
    void Free() override;
    bool IsTerminado() const override { return !m_activa; }

    uint32_t GetFramesRestantes() const { return m_framesRestantes; }
    uint32_t GetNumFrames() const { return m_numFrames; }
    CSpriteEfecto* GetSprite() const;

private:
    CEscenarioGrafico* m_escenario = nullptr;
    // Lives out its frames even without a scenario or drawable to show them in.
    bool m_activa = false;
    uint32_t m_framesRestantes = 0;
    uint32_t m_numFrames = 0;
    int32_t m_primerFrame = -1;
    float m_pos[3] = {};
    CDibujable* m_dibujable = nullptr;
};

// The visible explosion of a kind at a point of a sector: the fireball, a scorch where the ground takes one
// and the smoke cloud of the kinds that have one. Nothing the simulation reads depends on it.
int32_t CreateExplosion(const float* pos, CSector* sector, int32_t tipo);
