// The debug tools of a running mission: the hot keys with their access code, the global pages drawn
// over the whole screen with the page selector's line, and the frame timing the frame-rate page shows.
#pragma once

#include "Juego/Contratos/DepuracionMision.h"

#include <cstdint>
#include <memory>

class CAtajoEscenarios;

class CDepuracionMision : public IDepuracionMision {
public:
    CDepuracionMision();
    // The sector and road caches go with the mission whose scenarios they hold.
    ~CDepuracionMision() override;
    void OnEvento(CMision& mision, const CEventoEntrada& evento) override;
    bool OnTecla(CMision& mision, const CEventoEntrada& evento) override;
    void DrawPaginasGlobales(CMision& mision, CSuperficieDibujo* superficie) override;

    // The mission's scenario shortcuts: written afresh to its .ATE file, or read from it (when not yet
    // read) and shown or hidden.
    void GeneraAtajo(CMision& mision);
    void ConmutaAtajo(CMision& mision);
    CAtajoEscenarios* GetAtajo() const { return m_atajo.get(); }

private:
    std::unique_ptr<CAtajoEscenarios> m_atajo;
};

std::unique_ptr<IDepuracionMision> CreaDepuracionMision();

// The world view's wheel: the key list's scroll while it shows, then every global page's pending delta.
void OnRuedaPaginas(int32_t rueda, int32_t modificadores);

// Frames per second and the last frame's milliseconds, measured between the mission's frames.
float GetFpsDebug();
float GetMsFotogramaDebug();
