// The single-player menu: the current profile's name, the campaigns, the saved games, the quick save,
// a new profile and the profile list.
#pragma once

#include "Menus/Ventanas/CVentanaMenu.h"

class CBotonImagen;
class CBotonTexto;

class CVentanaUnJugador : public CVentanaMenu {
public:
    enum Boton : int32_t { CARGAR = 0, CARGA_RAPIDA, CAMPANA, NUEVO_PERFIL, ELEGIR_PERFIL, NUM_BOTONES };
    static constexpr int32_t kPagina = 1;
    // The notice that the profile has no quick save.
    static constexpr int32_t kPeticionSinRapida = 20;

    ~CVentanaUnJugador() override { CVentanaUnJugador::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;

    void Update() override;
    void SetRect(const CRectangulo& rect) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void Notify(void* fuente, int32_t codigo, int32_t valor) override;
    void OnAbrir() override;
    void OnCerrar() override { SetFoco(nullptr); }

    CBotonImagen* GetBoton(int32_t i) const { return i >= 0 && i < NUM_BOTONES ? m_botones[i] : nullptr; }
    const char16_t* GetNombrePerfil() const;

private:
    void Disposicion();
    CBotonImagen* m_botones[NUM_BOTONES] = {};
    CBotonTexto* m_perfil = nullptr;
};
