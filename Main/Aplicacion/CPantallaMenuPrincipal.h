// The main menu screen (screen 3): the front end between missions. Entering it ends any running
// mission; it shows one menu window at a time over the menu graphics set.
#pragma once

#include "Main/Aplicacion/CPantallaVentanas.h"

class CVentanaMenuPrincipal;

class CPantallaMenuPrincipal : public CPantallaVentanas {
public:
    // The input tag of the main menu's windows.
    static constexpr int32_t kContexto = 5;

    CPantallaMenuPrincipal() : CPantallaVentanas(kContexto, 0) {}
    ~CPantallaMenuPrincipal() override;

    int Init();
    void Free();
    void Draw(CSuperficieDibujo* superficie) override;
    void Enter() override;
    void Leave() override;

    CVentanaMenuPrincipal* GetVentanaPrincipal() const { return m_principal; }

protected:
    int32_t GetPagina(const CVentanaMenu* ventana) const override;

private:
    CVentanaMenuPrincipal* m_principal = nullptr;
};
