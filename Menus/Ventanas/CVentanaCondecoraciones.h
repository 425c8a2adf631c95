// The decorations window: ten medal places, one for each main mission of the catalogue in order; a
// medal shows on the place of each mission the current profile has completed, and the mouse over a
// place shows that mission's title. Any confirming or cancelling input goes back to the campaigns.
#pragma once

#include <string>

#include "Menus/CFondoImagenMenu.h"
#include "Menus/Ventanas/CVentanaMenu.h"

class CVentanaCondecoraciones : public CVentanaMenu {
public:
    static constexpr const char* kLibreria = "DATA\\MENUS\\CONDEC.GRL";
    static constexpr int32_t kPlazas = 10;
    static constexpr int32_t kAnchoPlaza = 88, kAltoPlaza = 110;
    struct CPlaza {
        int32_t x, y;         // where the medal is drawn
        int32_t areaX, areaY; // the place the mouse finds it by
        bool ganada;
        std::u16string titulo;
    };

    ~CVentanaCondecoraciones() override { CVentanaCondecoraciones::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;

    void Draw(CSuperficieDibujo* superficie) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void OnAbrir() override;
    void OnCerrar() override;

    // The places from the catalogue and the current profile; nothing without either.
    void Rellena();
    // The place whose area holds the point, -1 for none.
    static int32_t FindPlaza(int32_t x, int32_t y);
    static const CPlaza& GetPlaza(int32_t i) { return s_plazas[i]; }
    int32_t GetPlazaBajoRaton() const { return m_bajoRaton; }

private:
    void Volver();

    CFondoImagenMenu m_fondo, m_medalla;
    int32_t m_bajoRaton = -1;
    static CPlaza s_plazas[kPlazas];
};
