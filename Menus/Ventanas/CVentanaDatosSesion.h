// The network lobby's settings window: the mission and the game's rules (mode, variant, teams, end,
// most players, sides), which the host steps with arrow buttons and every machine sees; the players in
// the session, whom the host may send away with a double click; the chat; and the host's start, which
// takes everyone on to the unit choice of the game's kind.
#pragma once

#include "Menus/Ventanas/CVentanaVestibulo.h"

#include "Red/AjustesVestibuloRed.h"

class CVentanaDatosSesion : public CVentanaVestibulo {
public:
    static constexpr int32_t kPagina = 19;
    enum Boton : int32_t { CONFIRMA = 0, CANCELA, MISION_ANTERIOR, MISION_SIGUIENTE, NUM_BOTONES };
    static constexpr int32_t NUM_FLECHAS = 2 * CAjustesVestibulo::NUM_AJUSTES;
    // The answers of the boxes the window shows.
    static constexpr int32_t kPeticionExpulsa = 32;
    // The player list's rows: x range of the names and the top row's y.
    static constexpr int32_t kJugadoresX = 124, kJugadoresY = 450, kJugadoresFin = 223;

    ~CVentanaDatosSesion() override { CVentanaDatosSesion::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;
    void Update() override;
    void SetRect(const CRectangulo& rect) override;
    void DrawTextos(CSuperficieDibujo* superficie) override;
    void OnAbrir() override;
    void OnCerrar() override { SetFoco(nullptr); }
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void Notify(void* fuente, int32_t codigo, int32_t valor) override;

    CBotonImagen* GetBoton(int32_t i) const { return i >= 0 && i < NUM_BOTONES ? m_botones[i] : nullptr; }
    // The arrow of setting a (CAjustesVestibulo's order): previous, or next.
    CBotonImagen* GetFlecha(int32_t ajuste, bool siguiente) const;
    // The text a setting's label shows.
    std::u16string GetTextoAjuste(int32_t ajuste) const;
    int32_t GetFilaEncima() const { return m_filaEncima; }
    int32_t GetExpulsionPendiente() const { return m_expulsion; }
    // The mission's name as the window shows it.
    static std::u16string GetNombreMision(int32_t id);
    // The next (or previous) mission of the catalogue that a network game can play, after id; id at
    // either end (no wrap).
    static int32_t SiguienteMision(int32_t id, bool adelante = true);

protected:
    void OnBoton(void* fuente) override;

private:
    int32_t FilaBajo(int32_t x, int32_t y) const;
    int32_t PasoFilas() const;

    CBotonImagen* m_botones[NUM_BOTONES] = {};
    CBotonImagen* m_flechas[NUM_FLECHAS] = {};
    bool m_host = false;
    int32_t m_filaEncima = -1;
    int32_t m_scrollJugadores = 0;
    int32_t m_expulsion = -1;
};
