// Stand-ins of the front end: the mission's window system with its root window, the in-game manual,
// and the game screen that drives the running mission once a frame, until the front end replaces them.
#pragma once

#include <cstdint>
#include <string>

class CPantalla;

class CSistemaVentanas {
public:
    int Init() {
        m_bInicializado = true;
        return 0;
    }
    bool IsInicializado() const { return m_bInicializado; }
    // The root window: a plain window of that name over the whole screen.
    void SetRaiz(const char* nombre, int32_t ancho, int32_t alto) {
        m_raiz = nombre;
        m_ancho = ancho;
        m_alto = alto;
    }
    const std::string& GetRaiz() const { return m_raiz; }
    int32_t GetAncho() const { return m_ancho; }
    int32_t GetAlto() const { return m_alto; }
    void Update() {}
    void Draw() {}
    bool OnMouse(int32_t) { return false; }
    bool OnTecla(int32_t) { return false; }
    bool OnRaiz(int32_t) { return false; }
    int32_t GetCursor() const { return 0; }
    void FocoARaiz() {}

private:
    bool m_bInicializado = false;
    std::string m_raiz;
    int32_t m_ancho = 0, m_alto = 0;
};

class CManualJuego {
public:
    int Init() { return 0; }
};

// The single-player and network game screens (1 and 2) as the application's screen maker gives them:
// each frame they tick and draw the running mission and hand it the input.
int FabricaPantallasJuego(int numero, CPantalla** pantalla);
