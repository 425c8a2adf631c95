// The end-of-mission window of a failed mission: restart, exit, load the quick save, load a saved game.
#pragma once

#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CVentanaMenu.h"

class CVentanaMisionFracasada : public CVentanaMenu {
public:
    enum Boton : int32_t { REINICIAR = 0, SALIR, CARGA_RAPIDA, CARGAR, NUM_BOTONES };
    static constexpr int32_t kPagina = 14;
    static constexpr int32_t kPrimerElemento = 85;

    ~CVentanaMisionFracasada() override { CVentanaMisionFracasada::Destroy(); }
    int32_t Init(IPantallaMenu* pantalla);
    void Destroy() override;
    void SetRect(const CRectangulo& rect) override;
    // The buttons, and above them why the mission failed: the end text the mission gave.
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    void Notify(void* fuente, int32_t codigo, int32_t valor) override;
    void OnAbrir() override;
    void OnCerrar() override { SetFoco(nullptr); }

    CBotonImagen* GetBoton(int32_t i) const { return i >= 0 && i < NUM_BOTONES ? m_botones[i] : nullptr; }

private:
    void Disposicion();
    CBotonImagen* m_botones[NUM_BOTONES] = {};
};
