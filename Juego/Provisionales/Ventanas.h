// Stand-ins of the front end: the mission's window system with its root window and the in-game manual,
// until the front end replaces them.
#pragma once

#include "Juego/Contratos/SistemaVentanas.h"

#include <string>

class CSistemaVentanasProvisional : public ISistemaVentanas {
public:
    int Init() override {
        m_bInicializado = true;
        return 0;
    }
    bool IsInicializado() const override { return m_bInicializado; }
    void SetRaiz(const char* nombre, int32_t ancho, int32_t alto) override {
        m_raiz = nombre;
        m_ancho = ancho;
        m_alto = alto;
    }
    void OnResolucion(int32_t ancho, int32_t alto) override {
        m_ancho = ancho;
        m_alto = alto;
    }
    void Update() override {}
    void Draw() override {}
    bool OnMouse(int32_t) override { return false; }
    bool OnTecla(int32_t) override { return false; }
    bool OnRaiz(int32_t) override { return false; }
    int32_t GetCursor() const override { return 0; }
    void FocoARaiz() override {}

private:
    bool m_bInicializado = false;
    std::string m_raiz;
    int32_t m_ancho = 0, m_alto = 0;
};

class CManualJuegoProvisional : public IManualJuego {
public:
    int Init() override { return 0; }
};
