// The in-game menu of a network game: leave the game, restart the mission for every player (offered only
// where the game is hosted) and the options; leaving and restarting ask yes or no in their own row.
// Closing it returns to the game, which never stopped.
#pragma once

#include "Menus/Ventanas/CVentanaMenuPregunta.h"

class CVentanaMenuJuegoRed : public CVentanaMenuPregunta {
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
    void OnAbrir() override;

private:
    void Disposicion();
    void Navegacion() override;
    void OnBoton(int32_t boton) override;
    void OnSi(int32_t fila) override;
    bool Atras(bool tecla) override;
    bool IsReinicioPermitido() const { return !GetDueno() || GetDueno()->IsAnfitrion(); }

    CBotonImagen* m_lista[NUM_BOTONES] = {};
};
