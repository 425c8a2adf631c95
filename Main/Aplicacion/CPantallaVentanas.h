// What the front end's screens share: a window system whose root is one menu window at a time, switched
// at the next update, the menu graphics set that draws the windows' pictures, and the routing of input
// to the windows with the screen's input tag.
#pragma once

#include <cstdint>

#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Main/Aplicacion/CPantalla.h"
#include "Menus/CFondoImagenMenu.h"
#include "Menus/Ventanas/CVentanaMenu.h"

class CGraficosMenu;

class CPantallaVentanas : public CPantalla, public IPantallaMenu {
public:
    CPantallaVentanas(int32_t contexto, int32_t tipoGraficos)
        : m_contexto(contexto), m_tipoGraficos(tipoGraficos) {}
    ~CPantallaVentanas() override;

    void Update() override;
    bool OnInput(const CEventoEntrada& evento) override;
    void OnRatonFuera() override { m_sistema.OnMouseLeave(); }
    void OnCapturaPerdida() override { m_sistema.OnCapturaPerdida(); }
    int GetCursor() override { return m_sistema.GetCursor(); }
    void RestoreRecursos() override;

    void SetVentana(CVentanaMenu* ventana) override;
    // A window's own background picture behind it (none lets it go); the screens with a background of
    // their own keep theirs.
    void SetFondo(const char* libreria, const char* imagen) override;
    const CFondoImagenMenu& GetFondoVentana() const { return m_fondoVentana; }
    CGraficosMenu* GetGraficosMenu() override { return m_graficos; }
    void StartMision(bool directo) override;
    void Salir() override;
    void VolverMenu() override;

    CSistemaVentanas& GetSistemaVentanas() { return m_sistema; }
    CVentanaMenu* GetVentanaActual() const { return m_actual; }
    CVentanaMenu* GetVentanaPendiente() const { return m_bCambioPendiente ? m_pendiente : nullptr; }

protected:
    // The graphics set of the visit (made when missing) and the windows' page for it.
    void CreaGraficos();
    void FreeGraficos();
    void VaciaRaiz();
    // Leaving: the current window is told, the root emptied and the graphics set freed.
    void SalirVentanas();
    // Before the windows are deleted: no root, no pending switch.
    void OlvidaVentanas();
    // The pending switch, when there is one; the page the new window draws on.
    void CambiaVentana();
    virtual int32_t GetPagina(const CVentanaMenu* ventana) const = 0;
    // The window's background, the graphics set, the windows and the set's fade.
    void DrawVentanas(CSuperficieDibujo* superficie);

    CSistemaVentanas m_sistema;
    CVentanaMenu* m_actual = nullptr;
    CVentanaMenu* m_pendiente = nullptr;
    bool m_bCambioPendiente = false;
    CGraficosMenu* m_graficos = nullptr;
    CFondoImagenMenu m_fondoVentana;
    int32_t m_contexto;
    int32_t m_tipoGraficos;
};
