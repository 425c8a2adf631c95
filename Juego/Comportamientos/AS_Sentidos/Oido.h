// The hearing sense of a creature: each tick it keeps the live noises the creature hears.
#pragma once

#include <cstdint>
#include <vector>

class CBicho;
struct CRuido;
class IGestorRuidos;

class Oido {
public:
    Oido() = default;
    virtual ~Oido() = default;
    Oido(const Oido&) = delete;
    Oido& operator=(const Oido&) = delete;

    virtual void SetBicho(CBicho* bicho) { m_pBicho = bicho; }
    virtual void Update();
    void Activa(bool activa) { m_bActiva = activa; }
    bool IsActiva() const { return m_bActiva; }

    // The noises heard in this tick, in the live list's order.
    const std::vector<CRuido*>& GetRuidos() const { return m_oidos; }
    // Whether the creature hears this noise now.
    bool Oye(const CRuido& ruido) const;
    // The noises come from the world's manager unless one is given (tests and tools).
    void SetGestor(const IGestorRuidos* gestor) { m_pGestor = gestor; }

protected:
    CBicho* m_pBicho = nullptr;
    bool m_bActiva = false;
    const IGestorRuidos* m_pGestor = nullptr;
    std::vector<CRuido*> m_oidos;

private:
    static constexpr int32_t TIPO_PASOS = 4;
    float Distancia2(const CRuido& ruido) const;
    // Last tick's noises, to tell a noise heard for the first time.
    std::vector<CRuido*> m_oidosAntes;
};
