// The in-game menu: exit, load, save, restart, quick load, quick save and the options, with a yes/no
// question in the row of exit or restart.
#pragma once

#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CVentanaMenu.h"

class CVentanaMenuJuego : public CVentanaMenu {
public:
    enum Boton : int32_t {
        SALIR = 0,
        CARGAR,
        GUARDAR,
        REINICIAR,
        CARGA_RAPIDA,
        GRABACION_RAPIDA,
        OPCIONES,
        SI,
        NO,
        NUM_BOTONES
    };
    static constexpr int32_t kNumMenu = 7;
    static constexpr int32_t kPagina = 11;
    static constexpr int32_t kPrimerElemento = 58;
    static constexpr int32_t kFilaSalir = 220, kFilaReiniciar = 343;
    static constexpr int32_t kFilas[kNumMenu] = {220, 261, 302, 343, 384, 425, 490};

    ~CVentanaMenuJuego() override { CVentanaMenuJuego::Destroy(); }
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
    bool IsConfirmando() const { return m_botones[SI] && m_botones[SI]->m_bVisible; }
    int32_t GetFilaConfirmacion() const { return m_filaConfirmacion; }

private:
    void Disposicion();
    void PideConfirmacion(int32_t fila);
    // True when a question was open and is now closed.
    bool AcabaConfirmacion();
    void NavegacionMenu();
    CBotonImagen* BotonQuePregunta() const {
        return m_botones[m_filaConfirmacion == kFilaSalir ? SALIR : REINICIAR];
    }

    CBotonImagen* m_botones[NUM_BOTONES] = {};
    int32_t m_filaConfirmacion = kFilaSalir;
    bool m_bEmpezandoConfirmacion = false;
};
