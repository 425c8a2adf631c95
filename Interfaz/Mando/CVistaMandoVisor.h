// The pad camera's view over a world view of the viewer.
#pragma once

#include "Interfaz/Mando/CAyudaMando.h"

class CVentanaMundo;

class CVistaMandoVisor : public IVistaMando {
public:
    explicit CVistaMandoVisor(CVentanaMundo* vista) : m_vista(vista) {}
    bool IsGiroLibre() const override;
    bool Is3D() const override;
    void Girar(int32_t angulo) override;
    void ZoomIn() override;
    void ZoomOut() override;
    void Scroll(int32_t dx, int32_t dy, float velocidad) override;
    void PasaCamara(int32_t paso) override;

private:
    CVentanaMundo* m_vista;
};
