// The in-game menu of a network game: leave the game, restart the mission for every player (offered only
// where the game is hosted) and the options; leaving and restarting ask yes or no in their own row.
// Closing it returns to the game, which never stopped.
#pragma once

#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CVentanaMenu.h"

class CVentanaMenuJuegoRed : public CVentanaMenu {
public:
    enum Boton : int32_t { SALIR = 0, REINICIAR, OPCIONES, SI, NO, NUM_BOTONES };
    static constexpr int32_t kNumMenu = 3;
    static constexpr int32_t kPagina = 12;
    static constexpr int32_t kPrimerElemento = 75;
    static constexpr int32_t kFilaSalir = 261, kFilaReiniciar = 302;
    static constexpr int32_t kFilas[kNumMenu] = {261, 302, 367};

    ~CVentanaMenuJuegoRed() override { CVentanaMenuJuegoRed::Destroy(); }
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
    int32_t GetFila() const { return m_fila; }

private:
    void Disposicion();
    void PideConfirmacion(int32_t fila);
    // True when a question was open and is now closed.
    bool CancelaConfirmacion();
    void Navegacion();
    bool IsReinicioPermitido() const { return !GetDueno() || GetDueno()->IsAnfitrion(); }
    CBotonImagen* BotonDeFila() const { return m_botones[m_fila == kFilaReiniciar ? REINICIAR : SALIR]; }
    void Vuelve();

    CBotonImagen* m_botones[NUM_BOTONES] = {};
    int32_t m_fila = kFilaSalir;
    bool m_bOcultarFila = false;
};
