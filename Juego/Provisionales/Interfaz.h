// Stand-ins of the command interface and its terminal for the running mission: each part exists, takes
// its section and its steps, and does nothing else, until the interface subsystem replaces it.
#pragma once

#include <cstdint>

class CNodoEtiqueta;

class CSupraInterfaz {
public:
    int Load(const CNodoEtiqueta* nodo) {
        m_bInicializado = nodo != nullptr;
        return m_bInicializado ? 0 : 1;
    }
    void Update() {}
    int PostCarga() { return 0; }
    bool IsInicializado() const { return m_bInicializado; }
    bool IsVentanaConsejosAbierta() const { return m_bConsejos; }
    void SetVentanaConsejosAbierta(bool abierta) { m_bConsejos = abierta; }
    // The modal handler takes no event while there is none.
    bool OnModal(int32_t) { return false; }
    bool OnEvento(int32_t) { return false; }
    void PreparaInventario() {}
    void StepInventarioAbierto() {}
    void OnResolucion(int32_t, int32_t) {}
    void SetPausa(bool pausa) { m_bPausa = pausa; }
    void SetPausaTerminal(bool pausa) { m_bPausaTerminal = pausa; }
    bool IsPausa() const { return m_bPausa; }
    bool IsPausaTerminal() const { return m_bPausaTerminal; }
    void Envia(int32_t) {}

private:
    bool m_bInicializado = false;
    bool m_bConsejos = false;
    bool m_bPausa = false;
    bool m_bPausaTerminal = false;
};

class CColaOrdenes {
public:
    void AddOrden(void*, int32_t) { ++m_pendientes; }
    void Free() { m_pendientes = 0; }
    int32_t GetNumPendientes() const { return m_pendientes; }

private:
    int32_t m_pendientes = 0;
};

// The inventory screen and the network players' information screen: a screen may always close.
class CPantallaInventario {
public:
    bool PuedeCerrar() { return true; }
    void Update() {}
    void Draw() {}
    void OnAccion(int32_t) {}
};
class CPantallaInfoJugadores {
public:
    bool IsActiva() const { return true; }
    void Update() {}
    void Draw() {}
    void OnAccion(int32_t) {}
};

// The portrait sequences of the terminal.
class CSecuencias3D {
public:
    int Load(bool) { return 0; }
    void PostCarga() {}
};

// The interface's companions made with each mission.
class CComplementoInterfaz {
public:
    int Init() { return 0; }
};
class CInfoMultijugador {
public:
    int Init() {
        m_bInicializado = true;
        return 0;
    }
    void Free() { m_bInicializado = false; }
    bool IsInicializado() const { return m_bInicializado; }

private:
    bool m_bInicializado = false;
};
