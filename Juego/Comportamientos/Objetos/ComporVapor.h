// A steam vent: hidden until a switch sets it off, then a puff that starts, blows and ends, scalding
// every entity that touches it; blowing long enough on a walkable floor marks that floor.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"
#include "utils/Referencias/CReferencia.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class ComporVapor : public CComportamiento {
public:
    enum : int32_t { FASE_QUIETO = 1, FASE_EMPEZANDO = 2, FASE_SOPLANDO = 3, FASE_TERMINANDO = 4 };
    enum : uint32_t { PIDE_DISPARO = 1u, ESCALDA = 2u, MARCA_SECTOR = 4u };
    enum : int32_t { MSG_TOCA = 38, MSG_APAGA = 225, MSG_ENCIENDE = 226 };
    // Ticks of blowing on a walkable floor before it is marked.
    static constexpr int32_t TICKS_MARCA = 50;

    ~ComporVapor() override;
    int32_t Reset() override;
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void Restaura() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    int32_t GetFase() const { return m_fase; }
    int32_t GetCuenta() const { return m_cuenta; }
    int32_t GetSoploRestante() const { return m_soploRestante; }
    uint32_t GetFlags() const { return m_flags; }
    size_t GetNumEscaldados() const { return m_escaldados.size(); }

private:
    void Limpia();
    void Entra(int32_t fase);
    // The sprite's sequence from its first frame; the phase's length in ticks (5 without frames).
    int32_t Secuencia(const char* nombre) const;

    int32_t m_fase = 0;
    int32_t m_cuenta = 0;
    int32_t m_soploRestante = 0;
    int32_t m_tiempoSoplo = 0;
    uint32_t m_flags = 0;
    // Weak references: a scalded entity may leave the world before the next tick.
    std::vector<CRefBicho> m_escaldados;
};
