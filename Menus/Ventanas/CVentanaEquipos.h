// The network lobby's two-team unit choice: twelve unit slots, six a team; a player claims free slots
// of one team (or one of a teammate who holds two more than he does) and gives his own back by
// clicking them again; the host settles every claim and starts once every slot and player is matched.
#pragma once

#include "Menus/Ventanas/CVentanaVestibulo.h"

class CVentanaEquipos : public CVentanaVestibulo {
public:
    static constexpr int32_t kPagina = 22;
    static constexpr int32_t NUM_LUGARES = 12;
    enum Boton : int32_t { EMPIEZA = 0, CANCELA, NUM_BOTONES };

    ~CVentanaEquipos() override { CVentanaEquipos::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;
    void Update() override;
    void SetRect(const CRectangulo& rect) override;
    void DrawTextos(CSuperficieDibujo* superficie) override;
    void OnAbrir() override;
    void OnCerrar() override { SetFoco(nullptr); }

    CBotonImagen* GetBoton(int32_t i) const { return i >= 0 && i < NUM_BOTONES ? m_botones[i] : nullptr; }
    CBotonImagen* GetLugar(int32_t i) const { return i >= 0 && i < NUM_LUGARES ? m_lugares[i] : nullptr; }
    // The name a slot shows: its player's, or "MNUL" when free.
    std::u16string GetNombreLugar(int32_t i) const;

protected:
    void OnBoton(void* fuente) override;

private:
    CBotonImagen* m_botones[NUM_BOTONES] = {};
    CBotonImagen* m_lugares[NUM_LUGARES] = {};
};
