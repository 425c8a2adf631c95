// The first window of the front end: single player, multiplayer, options, credits and exit; Escape asks
// before the program ends.
#pragma once

#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CVentanaMenu.h"

class CVentanaMenuPrincipal : public CVentanaMenu {
public:
    enum Boton : int32_t { UN_JUGADOR = 0, MULTIJUGADOR, OPCIONES, CREDITOS, SALIR, NUM_BOTONES };
    static constexpr int32_t kPagina = 0;
    // The message box request that asks before quitting.
    static constexpr int32_t kPeticionSalir = 10;
    // The notice of a button whose window is not built.
    static constexpr int32_t kPeticionNoDisponible = 11;

    ~CVentanaMenuPrincipal() override { CVentanaMenuPrincipal::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;

    void Update() override;
    void SetRect(const CRectangulo& rect) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    void Notify(void* fuente, int32_t codigo, int32_t valor) override;
    void OnAbrir() override;
    void OnCerrar() override;

    CBotonImagen* GetBoton(int32_t i) const { return i >= 0 && i < NUM_BOTONES ? m_botones[i] : nullptr; }

private:
    void Disposicion();
    CBotonImagen* m_botones[NUM_BOTONES] = {};
};
