// The network lobby's unit places, one per player: the host fills the four places in order of arrival
// and every machine sees who commands which of the mission's units; the host starts the game.
#pragma once

#include "Menus/Ventanas/CVentanaVestibulo.h"

class CVentanaUnoPorEquipo : public CVentanaVestibulo {
public:
    static constexpr int32_t kPagina = 21;
    enum Boton : int32_t { EMPIEZA = 0, CANCELA, NUM_BOTONES };
    // The notice that a player has no place yet.
    static constexpr int32_t kPeticionSinPlaza = 31;

    ~CVentanaUnoPorEquipo() override { CVentanaUnoPorEquipo::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;
    void Update() override;
    void SetRect(const CRectangulo& rect) override;
    void DrawTextos(CSuperficieDibujo* superficie) override;
    void OnAbrir() override;
    void OnCerrar() override { SetFoco(nullptr); }

    CBotonImagen* GetBoton(int32_t i) const { return i >= 0 && i < NUM_BOTONES ? m_botones[i] : nullptr; }
    // The name a place shows: its player's, or "MNUL" when free.
    std::u16string GetNombrePlaza(int32_t k) const;

protected:
    void OnBoton(void* fuente) override;

private:
    CBotonImagen* m_botones[NUM_BOTONES] = {};
};
