// Test fixture: a temporary install folder with the file manager and parser, the headless main window,
// the input dispatcher, the event queue and the application object with a screen that keeps its events.
#pragma once

#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Main/Aplicacion/CPantalla.h"
#include "Main/Entrada/CColaEventos.h"
#include "Main/Entrada/CGestorEventosEntrada.h"
#include "Main/Entrada/EnlacesEntrada.h"
#include "Main/Ventana/CVentanaPrincipal.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"
#include "Plataforma/Ventana.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Entrada/CEventoEntrada.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include "../utils/EntornoFicheros.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

class CPantallaEventos : public CPantalla {
public:
    explicit CPantallaEventos(std::vector<CEventoEntrada>* eventos) : m_pEventos(eventos) {}
    void Update() override { ++updates; }
    void Draw(CSuperficieDibujo*) override { ++draws; }
    bool OnInput(const CEventoEntrada& e) override {
        m_pEventos->push_back(e);
        return true;
    }
    void Enter() override { ++entradas; }
    int updates = 0, draws = 0, entradas = 0;

private:
    std::vector<CEventoEntrada>* m_pEventos;
};

// A recorder that opens at once and keeps the trace lines it is given.
struct GrabadorPrueba : IGrabadorEntrada {
    int Start(int32_t, const char*, uint8_t, uint8_t, bool t) override {
        traza = t;
        return 0;
    }
    void Stop() override {}
    void WriteFrame(uint32_t, uint32_t) override {}
    void WriteEvento(const CEventoEntrada&) override {}
    void WriteCapturaPerdida() override {}
    void WriteRatonFuera() override {}
    void WriteMovimiento(int32_t, int32_t, int32_t) override {}
    void Save(const char*, const char*, uint8_t, uint8_t) override {}
    int Continue(const char*, const char*) override { return 0; }
    uint8_t GetOpcionA() const override { return 0; }
    uint8_t GetOpcionB() const override { return 0; }
    void AddTexto(const char* texto) override { textos.push_back(texto); }
    bool IsTraza() const override { return traza; }
    bool traza = false;
    std::vector<std::string> textos;
};

// A player that delivers nothing and never ends.
struct ReproductorNulo : IReproductorEntrada {
    int Start(const char*, const char*, bool, bool) override { return 0; }
    void Update() override {}
    void Close() override {}
    void SetCaptura(bool) override {}
    void AddTexto(const char*) override {}
    uint32_t GetEstadoTeclas() const override { return 0; }
    uint32_t GetEstadoBotones() const override { return 0; }
    bool IsFin() const override { return false; }
    void SetFin() override {}
    int32_t GetFramesDesdeFin() const override { return 0; }
    int32_t GetMision() const override { return -1; }
    uint8_t GetOpcionA() const override { return 0; }
    uint8_t GetOpcionB() const override { return 0; }
    bool IsTraza() const override { return false; }
    void Draw(CSuperficieDibujo*) override { ++dibujos; }
    int dibujos = 0;
};

// A player whose recording ends when asked (Esc) or after a given number of frames (end of file).
struct ReproductorPrueba : ReproductorNulo {
    void Update() override {
        ++frames;
        if (frames == framesFichero) fin = true;
        if (fin) ++framesDesdeFin;
    }
    void Close() override { ++cierres; }
    uint32_t GetEstadoTeclas() const override { return 1u << 8; }
    uint32_t GetEstadoBotones() const override { return 4; }
    bool IsFin() const override { return fin; }
    void SetFin() override { fin = true; }
    int32_t GetFramesDesdeFin() const override { return framesDesdeFin; }
    int32_t GetMision() const override { return 2; }
    int frames = 0, framesFichero = -1, framesDesdeFin = 0, cierres = 0;
    bool fin = false;
};

// A dispatcher of a test's own, the global one while it lives; it can record into a GrabadorPrueba.
struct DespachadorPrueba {
    DespachadorPrueba() {
        ge.Init();
        g_pGestorEventosEntrada = &ge;
    }
    ~DespachadorPrueba() {
        ge.SetGrabador(nullptr);
        ge.SetReproductor(nullptr);
        g_pGestorEventosEntrada = nullptr;
    }
    int Graba(bool traza) {
        ge.SetGrabador(&grabador);
        return ge.StartGrabacion(1, "X.ROL", 0, 0, traza);
    }
    CGestorEventosEntrada ge;
    GrabadorPrueba grabador;
};

// The shared install-folder fixture, with a reader for what the code under test wrote.
class EntornoFicherosMain : public EntornoFicheros {
protected:
    std::string Lee(const std::string& relativo) {
        std::ifstream f(std::filesystem::path(carpeta) / relativo, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
};

class EntornoAplicacion : public EntornoFicherosMain {
protected:
    void SetUp() override {
        EntornoFicherosMain::SetUp();
        setenv("ZELMAR_VIDEO", "null", 1);
        plat::SetReloj(&reloj);
        g_pGestorEventosEntrada = &gestorEventos;
        CGestorEventosEntrada::SetFuncionSalir(nullptr); // start-up tests leave the program's own
        gestorEventos.Init();
        g_pColaEventos = &cola;
        cola.Init();
        g_pGestorAplicacion = &app;
        CDescModoVideo modo{800, 600, 16, 0};
        ASSERT_EQ(ventana.Create("", plat::SW_SHOW, modo, &gestorEventos), 0);
        pantalla = new CPantallaEventos(&eventos);
        app.SetPantalla(3, pantalla);
        app.CambiaPantalla(3, nullptr);
        Bombea(); // whatever the host queued at creation
        eventos.clear();
    }
    void TearDown() override {
        ventana.Destroy();
        g_pGestorAplicacion = nullptr;
        g_pColaEventos = nullptr;
        g_pGestorEventosEntrada = nullptr;
        app.Free();
        plat::FreeVideo();
        plat::SetReloj(nullptr);
        EntornoFicherosMain::TearDown();
    }
    // One frame of the loop as far as input goes: messages, window polling, dispatcher.
    // Frames until the host's queue is empty: a key or button released in the frame that pressed it
    // comes in the next frame.
    void Bombea() {
        plat::MSG m;
        do {
            while (plat::PeekMessage(&m, true)) {
                if (m.message == plat::WM_QUIT) {
                    salir = true;
                    continue;
                }
                plat::TranslateMessage(&m);
                plat::DispatchMessage(&m);
            }
            ventana.Update();
            gestorEventos.Update();
        } while (plat::PeekMessage(&m, false));
    }
    std::vector<CEventoEntrada> EventosSinMovimiento() const {
        std::vector<CEventoEntrada> r;
        for (const CEventoEntrada& e : eventos)
            if (e.codigo != EV_RATON_MOVER) r.push_back(e);
        return r;
    }

    plat::CRelojManual reloj;
    CGestorEventosEntrada gestorEventos;
    CColaEventos cola;
    CGestorAplicacion app;
    CVentanaPrincipal ventana;
    CPantallaEventos* pantalla = nullptr;
    std::vector<CEventoEntrada> eventos;
    bool salir = false;
};

// The application on a copy of the demo's data, with its mission catalogue and global parameters.
class EntornoAplicacionDemo : public EntornoAplicacion {
protected:
    void SetUp() override {
        EntornoAplicacion::SetUp();
        std::filesystem::copy(std::filesystem::path(ZELMAR_DEMO_DIR) / "DATA",
                              std::filesystem::path(carpeta) / "DATA",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        // The game's pack is not copied, but the village's patrol makes its soldiers from one of its
        // unit macros, which a loose file of the same name stands in for.
        std::filesystem::copy(std::filesystem::path(ZELMAR_SOURCE_DIR) / "demo/pack/DATA/MACROS",
                              std::filesystem::path(carpeta) / "DATA/MACROS",
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        // As the program's start-up does: a saved unit names the classes of its parts by the identities
        // this pass makes known, whichever test of the program runs first.
        InitTablasFactoria();
        ASSERT_EQ(catalogo.Load(), 0);
        g_pCatalogoMisiones = &catalogo;
        parametros.Load();
        g_pParametrosGlobales = &parametros;
    }
    void TearDown() override {
        g_pCatalogoMisiones = nullptr;
        g_pParametrosGlobales = nullptr;
        EntornoAplicacion::TearDown();
    }
    CCatalogoMisiones catalogo;
    CParametrosGlobales parametros;
};
