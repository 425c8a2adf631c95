// The in-game menus' shared shape: a column of menu buttons, two of which (leaving and restarting) ask
// yes or no in their own row. The asking button is taken away a frame after the question opens, so the
// click that asked is not the question's; Escape and the right button close an open question before
// they leave the menu, and the arrows move between yes and no while it is open.
#pragma once

#include "Menus/Ventanas/CBoton.h"
#include "Menus/Ventanas/CVentanaMenu.h"

class CVentanaMenuPregunta : public CVentanaMenu {
public:
    void Destroy() override;
    void Update() override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    void Notify(void* fuente, int32_t codigo, int32_t valor) override;
    void OnCerrar() override { SetFoco(nullptr); }

    CBotonImagen* GetBoton(int32_t i) const { return i >= 0 && i < m_numMenu + 2 ? m_botones[i] : nullptr; }
    bool IsConfirmando() const { return m_si && m_si->m_bVisible; }
    // The row (y) of the question, or of the next one.
    int32_t GetFila() const { return m_fila; }

protected:
    // The menu buttons, then yes and no, as the derived window keeps them; the row the leave button's
    // question shows in (any other row is the restart's), and the graphics page and first element of the
    // buttons.
    void EnlazaBotones(CBotonImagen** botones, int32_t numMenu, int32_t salir, int32_t reiniciar,
                       int32_t filaSalir, int32_t pagina, int32_t primerElemento);
    void PideConfirmacion(int32_t fila);
    // Ends an open question: the asking button comes back with the keyboard on it. True when one was open.
    bool AcabaConfirmacion();
    // The question closed as the menu opens anew: idle again on the first row.
    void ReiniciaConfirmacion();
    CBotonImagen* BotonDeFila() const { return m_botones[m_fila == m_filaSalir ? m_salir : m_reiniciar]; }
    // Yes and no in the question's row, with their graphics elements.
    void DisposicionPregunta(int32_t flashSi, int32_t flashNo);
    void ActivaMenu(bool activo);

    // The arrow keys' list of menu buttons.
    virtual void Navegacion() = 0;
    // A menu button pressed (yes and no are handled here), and yes to the question of a row.
    virtual void OnBoton(int32_t boton) = 0;
    virtual void OnSi(int32_t fila) = 0;
    // Escape (tecla) or the right button: the question closes, else the menu is left. Whether the key
    // counts as taken.
    virtual bool Atras(bool tecla) = 0;

    CBotonImagen** m_botones = nullptr;
    CBotonImagen* m_si = nullptr;
    CBotonImagen* m_no = nullptr;
    int32_t m_numMenu = 0;
    int32_t m_salir = 0, m_reiniciar = 0;
    int32_t m_filaSalir = 0;
    int32_t m_pagina = 0, m_primerElemento = 0;
    int32_t m_fila = 0;
    // Asked in this frame: the asking button is not taken away yet.
    bool m_bEmpezando = false;
};
