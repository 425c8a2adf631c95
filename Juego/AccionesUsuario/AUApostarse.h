// A guard post with its own look component: no verb or message starts it, so only its binding, the
// sight settings it gives its unit and its saved form run.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"

#include <cstdint>
#include <memory>

class CComponenteVista;

class AUApostarse : public CAccionUsuario {
public:
    static constexpr int32_t TIPO = 73;
    static constexpr int32_t FASE_QUIETA = 7;

    AUApostarse();
    ~AUApostarse() override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t Attach(CBicho* bicho, ComporUsuario* compor) override;
    void Detach() override;
    void OnResetBicho() override;
    void OnInsertaEnMundo() override { AjustaVista(); }
    bool IsActiva() override { return m_fase != FASE_QUIETA; }
    bool OnNuevaOrden(const COrdenBicho*) override { return false; }
    int32_t GetTipo() const override { return TIPO; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    const CComponenteVista* GetVigilador() const { return m_vigilador.get(); }

private:
    void AjustaVista();

    int32_t m_fase = FASE_QUIETA;
    std::unique_ptr<CComponenteVista> m_vigilador;
};
