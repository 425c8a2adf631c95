// The glow of a drawable: a flash, a blink, a fade-in that holds or a steady tint, animated once per tick
// and handed to the drawing code as a colour scaled by its level.
#pragma once

#include <cstdint>

class CTinte {
public:
    enum Tipo : int32_t { NINGUNO = -1, APAGADO = 0, DESTELLO = 1, PARPADEO = 2, FUNDIDO = 3, FIJO = 4 };

    CTinte() = default;
    // The context stands for the world the owner lives in: an update without it ends the effect.
    int Init(void* contexto, void* dueno);
    void Free() { m_activo = 0; }
    int Reset();
    // Kind -1 asks the running effect to end; the running kind again only changes the colour.
    void Set(int32_t tipo, uint8_t rojo, uint8_t verde, uint8_t azul, uint8_t extra);
    // Whether an effect is still running after this tick.
    bool Update();
    uint32_t GetColorARGB() const;
    uint16_t GetColor565() const;
    // The colour at full strength, whatever the level.
    uint16_t GetColorPleno565() const;
    // The level clamped to 0..31.
    uint32_t GetNivelDibujo() const { return Nivel(); }

    // The record is in use (from Init to Free), whether or not an effect runs on it.
    bool IsActivo() const { return m_activo != 0; }
    // An effect runs on it: a faded or ended effect leaves the record in use but draws nothing.
    bool IsEncendido() const { return m_activo != 0 && m_tipo != NINGUNO; }
    int32_t GetTipo() const { return m_tipo; }
    int32_t GetNivel() const { return m_nivel; }
    bool IsTerminando() const { return m_terminando != 0; }
    void* GetDueno() const { return m_dueno; }

private:
    uint32_t Nivel() const;
    void Limpia(void* contexto, void* dueno);

    uint8_t m_activo = 0;
    int32_t m_tipo = NINGUNO;
    uint8_t m_terminando = 0;
    uint8_t m_extra = 0;
    uint8_t m_rojo = 0, m_verde = 0, m_azul = 0;
    int32_t m_fase = 0;
    int32_t m_nivel = 0;
    void* m_dueno = nullptr;
    void* m_contexto = nullptr;
};
