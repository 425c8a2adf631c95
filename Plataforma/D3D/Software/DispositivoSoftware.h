// The software reference device: draws into the resources' system memory, so tests read its pixels exactly;
// it is also the headless device and the fallback when no GPU device can start. Present copies the back
// buffer into the frame capture and hands that to the window's presenter (plat::SetPresentador).
#pragma once

#include "Plataforma/D3D/Dispositivo.h"

namespace d3d {

class CDispositivoSoftware : public CDispositivo {
public:
    TipoDispositivo GetTipo() const override { return TipoDispositivo::SOFTWARE; }

    static HRESULT Crea(const D3DPRESENT_PARAMETERS& parametros, uint32_t flags, CDispositivo** dispositivo);

protected:
    void LimpiaNativo(uint32_t flags, D3DCOLOR color, float z) override;
    void DibujaNativo(const CContextoDibujo& ctx, const CFuenteVertices& fuente,
                      const CPrimitivas& p) override;
    HRESULT PresentaNativo() override;

private:
    CDispositivoSoftware() = default;
    ~CDispositivoSoftware() override = default;
};

} // namespace d3d
