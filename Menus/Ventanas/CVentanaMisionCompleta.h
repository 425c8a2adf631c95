// The end-of-mission window of an accomplished mission: the end text over the screen's background, the
// success music, and any key or click goes on to the mission's score.
#pragma once

#include <cstdint>

#include "Menus/Ventanas/CVentanaMenu.h"

class CVentanaMisionCompleta : public CVentanaMenu {
public:
    ~CVentanaMisionCompleta() override { CVentanaMisionCompleta::Destroy(); }
    int32_t Init(IPantallaMenu* pantalla);

    void Draw(CSuperficieDibujo* superficie) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void OnAbrir() override;
    void OnCerrar() override;

    uint32_t GetMusica() const { return m_musica; }

private:
    void Sigue();
    uint32_t m_musica = 0;
};
