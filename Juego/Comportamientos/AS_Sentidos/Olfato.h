// The smell sense of a creature: each tick it keeps the world's odour sources within its radius in
// the scenario it stands in, its own left out.
#pragma once

#include "Juego/Mundo/OloresMundo.h"

#include <cstdint>
#include <vector>

class CBicho;
class CFlujoGrabacion;
class CListaOlores;

class Olfato {
public:
    Olfato() = default;
    virtual ~Olfato() { Free(); }
    Olfato(const Olfato&) = delete;
    Olfato& operator=(const Olfato&) = delete;

    // Bound and loaded, switched off; 0.
    int32_t Init(CBicho* bicho, float radio);
    void SetActivo(bool activo);
    bool IsActiva() const { return (m_flags & FL_ACTIVO) != 0; }
    virtual void Free();
    virtual void Update();
    // 0 on success; a failed read leaves the sense unloaded and unbound.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool IsCargado() const { return m_cargado != 0; }
    CBicho* GetBicho() const { return m_pBicho; }
    float GetRadio() const { return m_radio; }
    // The sources smelt in this tick, in the world's order.
    const std::vector<CFuenteOlor>& GetOlores() const { return m_olidos; }
    // The sources come from the world unless a list is given (tests and tools).
    void SetFuentes(const CListaOlores* fuentes) { m_pFuentes = fuentes; }

private:
    static constexpr uint32_t FL_ACTIVO = 0x1;
    // A failed read: emptied, unloaded and unbound; 1.
    int32_t Fallo(int32_t bEscribe);
    uint8_t m_cargado = 0;
    uint32_t m_flags = 0;
    float m_radio = 0.0f;
    float m_radio2 = 0.0f;
    CBicho* m_pBicho = nullptr;
    std::vector<CFuenteOlor> m_olidos;
    const CListaOlores* m_pFuentes = nullptr;
    // Who was smelt last tick, to tell a new smell in the trace; compared, never followed.
    std::vector<const CBicho*> m_antes;
};
