// The sign drawn inside the world at the point the mouse picks: a looping sprite of "CURSORMUNDO.AN2" in
// the picked point's scenario, six units above it. Kind 0 is the ordinary sign, kind 1 the one on a cable.
// Only the local player sees it: it lives in the drawn frame and never in the simulation.
#pragma once

#include <cstdint>

class CAnimador2d;

class CCursorMundo {
public:
    static constexpr int32_t TIPO_MUNDO = 0;
    static constexpr int32_t TIPO_CABLE = 1;
    static constexpr float ALTURA_SOBRE_PUNTO = 6.0f;

    CCursorMundo() = default;
    ~CCursorMundo() { Free(); }
    CCursorMundo(const CCursorMundo&) = delete;
    CCursorMundo& operator=(const CCursorMundo&) = delete;

    // 0 on success; 1, with nothing held, when the animation library cannot be opened.
    int32_t Init(int32_t escenario = 0);
    void Free();
    // Lets go of the sprite whatever the initialised flag says.
    void Libera();

    void SetPosicion(int32_t escenario, const float punto[3]);
    // Once a drawn frame: the sprite changes picture every second call.
    void Update();
    void SetVisible(bool visible);
    // Keeps the kind; applies it at once when asked to. Returns apply.
    bool SetTipoPedido(int32_t tipo, bool aplicar);
    void SetTipo(int32_t tipo);

    bool IsInicializado() const { return m_bInicializado != 0; }
    bool IsVisible() const { return m_bVisible != 0; }
    int32_t GetTipoPedido() const { return m_tipoPedido; }
    int32_t GetTipoMostrado() const { return m_tipoMostrado; }
    int32_t GetEscenario() const { return m_escenario; }
    const float* GetPosicion() const { return m_pos; }
    int32_t GetFrame() const { return m_frame; }
    const CAnimador2d* GetAnimacion() const { return m_pAnimacion; }

private:
    void Clear();
    // True while the sprite should be seen: visible and its scenario not a 3D one drawn by the device
    // (whose sign would be the 3D model, which the demo's scenarios never need).
    bool MuestraSprite() const;

    CAnimador2d* m_pAnimacion = nullptr;
    float m_pos[3] = {};
    int32_t m_escenario = 0;
    int32_t m_frame = 0;
    int32_t m_esperaFrame = 0;
    uint8_t m_bVisible = 0;
    // Hidden until a first pick has placed it.
    uint8_t m_bColocado = 0;
    int32_t m_tipoPedido = TIPO_MUNDO;
    int32_t m_tipoMostrado = TIPO_MUNDO;
    uint8_t m_bInicializado = 0;
};

// "CURSOR_MUNDO" for kind 0, "CURSOR_CABLE" for 1, null for any other.
const char* GetNombreCursorMundo(int32_t tipo);
