// The software reference device: draws into the resources' system memory, so tests read its pixels exactly;
// it is also the headless device and the fallback when no GPU device can start. Present hands the back
// buffer to the window's presenter (plat::SetPresentador). The frame capture is taken only when it is read
// or before the back buffer next changes: a fill of the whole back buffer (the next frame's clear) trades
// the two blocks of memory instead, so a frame nobody reads back costs no copy.
#pragma once

#include "Plataforma/D3D/Dispositivo.h"

namespace d3d {

class CDispositivoSoftware : public CDispositivo, private CAvisoEscritura {
public:
    TipoDispositivo GetTipo() const override { return TipoDispositivo::SOFTWARE; }
    // Present only marks the back buffer as the capture's; a later write copies it out first.
    bool ConservaPresentado() const override { return true; }

    static HRESULT Crea(const D3DPRESENT_PARAMETERS& parametros, uint32_t flags, CDispositivo** dispositivo);

protected:
    void LimpiaNativo(uint32_t flags, D3DCOLOR color, float z) override;
    void DibujaNativo(const CContextoDibujo& ctx, const CFuenteVertices& fuente,
                      const CPrimitivas& p) override;
    HRESULT PresentaNativo() override;
    void CompletaCaptura() override;

private:
    CDispositivoSoftware() = default;
    ~CDispositivoSoftware() override;
    void AntesDeEscribir(CSuperficie& backBuffer, bool entera) override;
    void CopiaCaptura(const CSuperficie& backBuffer);

    // The last presented frame is still only in the back buffer.
    bool m_capturaPendiente = false;
};

} // namespace d3d
