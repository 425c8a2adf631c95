// The running game as the dramatic-view manager sees it: the mission's command interface for the
// controllers, the world for creatures and sectors. What the game does not offer yet answers its
// "nothing" value: of the map objects only windows give a camera, transfers none. Direct control is the
// running mission's mouse request, which the game screens carry out.
#pragma once

#include "Interfaz/Visor/CPeticionDramatica.h"

class CEntornoDramaticasJuego : public IEntornoDramaticas {
public:
    bool IsPantallaCinematica() const override { return false; }
    bool IsPartidaRed() const override;
    bool IsBichoMio(const CBicho* bicho) const override;
    bool IsInactivo(const CBicho* bicho) const override;
    CControladorInterfaz* GetControlador(const CBicho* bicho) const override;
    CControladorInterfaz* GetControladorActivo() const override;
    const char* GetNombreControlador(const CControladorInterfaz* c) const override;
    CControladorInterfaz* FindControlador(const char* nombre) const override;
    void GetDesplazamientoMirada(CControladorInterfaz*, int32_t* angulo,
                                 int32_t* inclinacion) const override {
        *angulo = *inclinacion = 0;
    }
    int32_t GetEscenarioSector(const CSector* sector) const override;
    int32_t GetEscenarioPadre(int32_t escenario) const override;
    bool GetCamaraObjeto(const CPeticionDramatica& p, CCamaraDramatica* salida) const override;
    // The view through a window: from its stand point, 60 up and 10 on along its heading, looking back
    // across it, slightly down. False for anything but a placed window.
    static bool GetCamaraVentana(const CBicho* ventana, CCamaraDramatica* salida);
    // Where the view at a map object stands: a window, a door or a ladder; false for any other.
    static bool GetCamaraMapa(const CBicho* objeto, CCamaraDramatica* salida);
    // The view through the transfer leaving that sector: at its destination; false without one.
    static bool GetCamaraTransfer(const CSector* origen, CCamaraDramatica* salida);
    bool GetPosicion(const CBicho* bicho, CCamaraDramatica* salida) const override;
    bool GetCamaraBicho(const CBicho* bicho, CCamaraDramatica* salida) const override;
    void SetControlDirecto(bool activo) override;
    // The confined cursor is the game's own cursor moved by the captured mouse: nothing to convert.
    void SetCursorConvertido(bool) override {}
    void SetCursorDibujado(bool dibujado) override;
    void SetRectCursor(const CRectangulo& rect) override;
    void SetAnclaRaton(int32_t x, int32_t y) override;
};
