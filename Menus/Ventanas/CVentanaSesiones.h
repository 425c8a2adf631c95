// The network lobby's session list: the sessions the host at the typed address answers with, refreshed
// every 25 updates; a session is created ("CREA", or the key C) or the chosen one joined ("UNIR",
// Enter); the settings window follows.
#pragma once

#include "Menus/Ventanas/CVentanaVestibulo.h"

class CVentanaSesiones : public CVentanaVestibulo {
public:
    static constexpr int32_t kPagina = 18;
    static constexpr int32_t kFilas = 8;
    static constexpr int32_t kRefresco = 25;

    ~CVentanaSesiones() override { CVentanaSesiones::Destroy(); }
    int32_t Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre, const CRectangulo& rect);
    void Destroy() override;
    void Update() override;
    void SetRect(const CRectangulo& rect) override;
    void DrawTextos(CSuperficieDibujo* superficie) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    void OnAbrir() override;
    void OnCerrar() override { SetFoco(nullptr); }

    void Crear();
    void Unir();
    int32_t GetSeleccion() const { return m_seleccion; }
    void SetSeleccion(int32_t n);
    int32_t GetNumFilas() const;
    // A row's text: the session's name and its players.
    std::u16string GetTextoFila(int32_t n) const;
    CBotonImagen* GetBoton(int32_t i) const { return i >= 0 && i < NUM_BOTONES ? m_botones[i] : nullptr; }
    enum Boton : int32_t { CREA = 0, UNIR, REFR, CANCELA, NUM_BOTONES };

protected:
    void Sale() override;
    void OnBoton(void* fuente) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;

private:
    CBotonImagen* m_botones[NUM_BOTONES] = {};
    int32_t m_seleccion = 0;
    int32_t m_cuenta = 0;
};
