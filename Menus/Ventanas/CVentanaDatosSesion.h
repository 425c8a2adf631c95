// The network lobby's settings window: the mission and the most players, which the host changes and
// every machine sees, the players in the session and the chat; the host's confirmation takes everyone
// on to the unit places.
#pragma once

#include "Menus/Ventanas/CVentanaVestibulo.h"

class CVentanaDatosSesion : public CVentanaVestibulo {
public:
    static constexpr int32_t kPagina = 19;
    enum Boton : int32_t { MISION = 0, JUGADORES, CONFIRMA, CANCELA, NUM_BOTONES };

    ~CVentanaDatosSesion() override { CVentanaDatosSesion::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;
    void Update() override;
    void SetRect(const CRectangulo& rect) override;
    void Draw(CSuperficieDibujo* superficie) override;
    void OnAbrir() override;
    void OnCerrar() override { SetFoco(nullptr); }

    CBotonImagen* GetBoton(int32_t i) const { return i >= 0 && i < NUM_BOTONES ? m_botones[i] : nullptr; }
    // The mission's name as the window shows it.
    static std::u16string GetNombreMision(int32_t id);
    // The next mission of the catalogue that a network game can play, after id.
    static int32_t SiguienteMision(int32_t id);

protected:
    void OnBoton(void* fuente) override;

private:
    CBotonImagen* m_botones[NUM_BOTONES] = {};
    CBotonTexto* m_titulo = nullptr;
    bool m_host = false;
};
