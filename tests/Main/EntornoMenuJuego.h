// Test fixture: the demo mission running in the application with the game, menu and pause screens, a
// profile and a player slot, and the in-game menu's steps (open it, save under a name).
#pragma once

#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Juego/Mision/CPerfiles.h"
#include "Main/Aplicacion/CPantallaMenuJuego.h"
#include "Main/Aplicacion/CPantallaMenuPrincipal.h"
#include "Main/Aplicacion/PantallasAplicacion.h"
#include "Menus/Ventanas/CVentanaGuardarPartida.h"
#include "Menus/Ventanas/CVentanaLista.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Configuracion/CDatosInstalacion.h"

#include "EntornoAplicacion.h"

class EntornoMenuJuego : public EntornoAplicacionDemo {
protected:
    using VJ = IPantallaMenu::VentanaJuego;
    // Frames for a window's page to come in.
    static constexpr int kEntrada = 20;

    // Before the screens and their windows are made, with the demo's data in the install folder.
    virtual void AntesDePantallas() {}
    void SetUp() override {
        EntornoAplicacionDemo::SetUp();
        AntesDePantallas();
        datos.SetValor("DirIns", carpeta.c_str());
        g_pDatosInstalacion = &datos;
        config.SetDefaults();
        g_pConfiguracionJuego = &config;
        partida.Init();
        partida.SetAplicacion(&app);
        g_pPartidaJugador = &partida;
        perfiles.Init();
        g_pPerfiles = &perfiles;
        partida.perfil = 0;
        for (int n : {1, 3, 4, 9, 13, 14}) {
            CPantalla* p = nullptr;
            ASSERT_EQ(FabricaPantallasAplicacion(n, &p), 0) << n;
            app.SetPantalla(n, p);
        }
        menu = dynamic_cast<CPantallaMenuJuego*>(app.GetPantallaNum(4));
        ASSERT_NE(menu, nullptr);
        dynamic_cast<CPantallaMenuPrincipal*>(app.GetPantallaNum(3))
            ->SetAbre(CPantallaMenuPrincipal::ABRE_MENSAJES_INICIO, false);
        ASSERT_EQ(app.RecargaMapeador(), 0);
        buffer.Create(800, 600);
        superficie.SetBuffer(&buffer);
        app.StartMision(0, false, false, false, false);
        ASSERT_TRUE(app.IsMisionEnCurso());
    }
    void TearDown() override {
        app.Free();
        g_pPerfiles = nullptr;
        perfiles.Free();
        g_pPartidaJugador = nullptr;
        g_pConfiguracionJuego = nullptr;
        g_pDatosInstalacion = nullptr;
        EntornoAplicacionDemo::TearDown();
    }
    void Pasos(int n) {
        for (int i = 0; i < n; ++i) {
            app.Step();
            if (CPantalla* p = app.GetPantalla()) p->Draw(&superficie);
        }
    }
    void Evento(int32_t codigo, int32_t tecla, int32_t y = 0) {
        CEventoEntrada e{};
        e.codigo = codigo;
        e.teclaX = tecla;
        e.repeticionY = y;
        app.ProcessEventoEntrada(e);
    }
    void Tecla(int32_t tecla) { Evento(EV_TECLA_ABAJO, tecla); }
    void Teclea(const char16_t* texto) {
        for (const char16_t* c = texto; *c; ++c)
            Evento(EV_CARACTER, *c);
    }
    template <class V> V* Ventana(int32_t cual) { return dynamic_cast<V*>(menu->GetVentana(cual)); }
    // The mission's title card takes the keys until it ends (it shows when no earlier test left a
    // display device behind).
    void PasaRotulo() {
        for (int i = 0; i < 300 && TrazaContiene("Juego: rotulo de la mision") && !TrazaContiene("Juego: fin del rotulo");
             ++i)
            Pasos(1);
    }
    // Escape in the game (once the title card, which takes the keys, is gone): the in-game menu after
    // its page has come in.
    void AbreMenu() {
        PasaRotulo();
        Tecla(27);
        Pasos(kEntrada);
        ASSERT_EQ(app.GetNumPantalla(), 4);
        ASSERT_EQ(menu->GetVentanaActual(), menu->GetVentana(VJ::VJ_MENU));
    }
    // Saves into the first free slot under that name through the save window.
    void GuardaComo(const char16_t* nombre) {
        menu->AbrirVentanaJuego(VJ::VJ_GUARDAR);
        Pasos(kEntrada);
        auto* guardar = Ventana<CVentanaGuardarPartida>(VJ::VJ_GUARDAR);
        ASSERT_EQ(menu->GetVentanaActual(), guardar);
        CVentanaLista* lista = guardar->GetLista();
        const CPerfil* p = partida.GetPerfil();
        int32_t libre = 0;
        while (!p->slots[size_t(libre)].nombre.empty())
            libre++;
        lista->SetSeleccionado(libre);
        guardar->Notify(lista, NOTIFICA_CLIC_FILA, 0);
        ASSERT_TRUE(guardar->IsEligiendo());
        Teclea(nombre);
        Tecla(13);
        ASSERT_TRUE(guardar->GetBoton(CVentanaGuardarPartida::GUARDAR)->m_bVisible);
        guardar->GetBoton(CVentanaGuardarPartida::GUARDAR)->Pulsar();
        Pasos(1);
    }

    CDatosInstalacion datos;
    CConfiguracionJuego config;
    CPartidaJugador partida;
    CPerfiles perfiles;
    CPantallaMenuJuego* menu = nullptr;
    CBufferMemoria16 buffer;
    CSuperficieDibujo superficie;
};

