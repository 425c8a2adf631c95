// The in-game menu: exit, load, save, restart, quick load, quick save and the options, with a yes/no
// question in the row of exit or restart.
#pragma once

#include "Menus/Ventanas/CVentanaMenuPregunta.h"

class CVentanaMenuJuego : public CVentanaMenuPregunta {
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
    void OnAbrir() override;

    int32_t GetFilaConfirmacion() const { return GetFila(); }

private:
    void Disposicion();
    void Navegacion() override;
    void OnBoton(int32_t boton) override;
    void OnSi(int32_t fila) override;
    bool Atras(bool tecla) override;

    CBotonImagen* m_lista[NUM_BOTONES] = {};
};
