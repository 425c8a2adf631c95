// Stand-ins of the command interface and its terminal for the running mission: each part exists, takes
// its section and its steps, and does nothing else, until the interface subsystem replaces it.
#pragma once

#include "Juego/Contratos/InterfazMando.h"

class CSupraInterfazProvisional : public ISupraInterfaz {
public:
    int Load(const CNodoEtiqueta* nodo) override {
        m_bInicializado = nodo != nullptr;
        return m_bInicializado ? 0 : 1;
    }
    void Update() override {}
    int PostCarga() override { return 0; }
    bool IsInicializado() const override { return m_bInicializado; }
    bool IsVentanaConsejosAbierta() const override { return m_bConsejos; }
    void SetVentanaConsejosAbierta(bool abierta) override { m_bConsejos = abierta; }
    // The modal handler takes no event while there is none.
    bool OnModal(int32_t) override { return false; }
    bool OnEvento(int32_t) override { return false; }
    void PreparaInventario() override {}
    void StepInventarioAbierto() override {}
    void OnResolucion(int32_t, int32_t) override {}
    void SetPausa(bool pausa) override { m_bPausa = pausa; }
    void SetPausaTerminal(bool pausa) override { m_bPausaTerminal = pausa; }
    bool IsPausa() const override { return m_bPausa; }
    bool IsPausaTerminal() const override { return m_bPausaTerminal; }
    void Envia(int32_t) override {}

private:
    bool m_bInicializado = false;
    bool m_bConsejos = false;
    bool m_bPausa = false;
    bool m_bPausaTerminal = false;
};

// A screen may always close.
class CPantallaInventarioProvisional : public IPantallaInventario {
public:
    bool PuedeCerrar() override { return true; }
    void Update() override {}
    void Draw() override {}
    void OnAccion(int32_t) override {}
};
class CPantallaInfoJugadoresProvisional : public IPantallaInfoJugadores {
public:
    bool IsActiva() const override { return true; }
    void Update() override {}
    void Draw() override {}
    void OnAccion(int32_t) override {}
};

class CSecuencias3DProvisional : public ISecuencias3D {
public:
    int Load(bool) override { return 0; }
    void PostCarga() override {}
};

class CComplementoInterfazProvisional : public IComplementoInterfaz {
public:
    int Init() override { return 0; }
};
class CInfoMultijugadorProvisional : public IInfoMultijugador {
public:
    int Init() override {
        m_bInicializado = true;
        return 0;
    }
    void Free() override { m_bInicializado = false; }
    bool IsInicializado() const override { return m_bInicializado; }

private:
    bool m_bInicializado = false;
};
