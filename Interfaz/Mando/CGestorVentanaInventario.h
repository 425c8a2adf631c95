// The exchange window's holder: the mission's inventory screen. It makes the exchange window, loads
// its pictures, opens it for the pair of units the command interface recorded, hands it the frame's
// update and drawing, asks it to close and keeps it in the saved game.
#pragma once

#include "Interfaz/Mando/CVentanaInventario.h"
#include "Juego/Contratos/InterfazMando.h"

#include <memory>

class CGestorVentanaInventario : public IPantallaInventario {
public:
    // The pictures of the window itself, one library each under DATA\INTERFAZ\.
    static const char* const kImagenes[];

    CGestorVentanaInventario();
    ~CGestorVentanaInventario() override;

    // Opens the window for the left unit and, when there is one, the right one: 0, or 1 with nothing
    // open.
    int32_t Abre(CBicho* izquierda, CBicho* derecha);
    CVentanaInventario& GetVentana() { return *m_ventana; }

    bool PuedeCerrar() override;
    void Update() override;
    void Draw() override;
    void OnAccion(int32_t) override {}
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

private:
    void CargaImagenes();

    std::unique_ptr<CVentanaInventario> m_ventana;
    bool m_bImagenes = false;
};
