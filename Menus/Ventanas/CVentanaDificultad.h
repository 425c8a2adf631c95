// The difficulty window: three picture buttons, easy, normal and hard, over its own background. The
// level chosen is the one the mission statistics are graded by; choosing goes back to the campaigns.
#pragma once

#include "Menus/Ventanas/CVentanaMenu.h"

class CBotonImagen;
class CImagen;
class CLibreriaGrafica;

// The level the player chose: 0 easy, 1 normal (at start), 2 hard.
int32_t GetNivelDificultad();
void SetNivelDificultad(int32_t nivel);

class CVentanaDificultad : public CVentanaMenu {
public:
    enum Nivel : int32_t { FACIL = 0, NORMAL, DIFICIL, NUM_NIVELES };
    static constexpr const char* kLibreria = "DATA\\MENUS\\DIFICULTAD.GRL";

    ~CVentanaDificultad() override { CVentanaDificultad::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;

    void Draw(CSuperficieDibujo* superficie) override;
    void SetRect(const CRectangulo& rect) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void Notify(void* fuente, int32_t codigo, int32_t valor) override;
    void OnAbrir() override;
    void OnCerrar() override;

    CBotonImagen* GetBoton(int32_t i) const { return i >= 0 && i < NUM_NIVELES ? m_botones[i] : nullptr; }

private:
    void Volver();
    CBotonImagen* m_botones[NUM_NIVELES] = {};
    CLibreriaGrafica* m_libreria = nullptr;
    const CImagen* m_fondo = nullptr;
};
