// The application's holder of screen effects: each effect is made on first use and all of them go
// together when the application frees, when a mission starts, loads or ends, and when the device makes
// its resources again (made anew on their next use).
#pragma once

#include <cstdint>
#include <memory>

#include "EngineGrafico/Render/CEfectoTutorial.h"
#include "EngineGrafico/Render/COscurecimientoVista.h"

class CLibreriaGrafica;

// An effect that keeps a use of its picture library while it lives.
class CEfectoLibreria {
public:
    explicit CEfectoLibreria(const char* ruta);
    ~CEfectoLibreria();
    CEfectoLibreria(const CEfectoLibreria&) = delete;
    CEfectoLibreria& operator=(const CEfectoLibreria&) = delete;
    CLibreriaGrafica* GetLibreria() const { return m_libreria; }

private:
    CLibreriaGrafica* m_libreria = nullptr;
};

// The cursor's effect: only its state so far.
struct CEfectoCursor {
    bool iniciado = false;
    int32_t x = 0, y = 0, fase = 0;
};

class CEfectosPantalla {
public:
    static constexpr const char* kLensFlare = "DATA\\FX\\LensFlare.GRL";
    static constexpr const char* kTutorial = "DATA\\FX\\EfectoTutorial.GRL";

    CEfectosPantalla() = default;
    ~CEfectosPantalla() { Free(); }
    CEfectosPantalla(const CEfectosPantalla&) = delete;
    CEfectosPantalla& operator=(const CEfectosPantalla&) = delete;

    int Init();
    void Free();
    bool IsIniciado() const { return m_bIniciado; }

    CEfectoCursor* GetEfectoCursor();
    CEfectoLibreria* GetLensFlare();
    COscurecimientoVista* GetOscurecimiento();
    // The old film of sepia missions, its grain texture made on first use.
    CEfectoTutorial* GetEfectoTutorial();
    // How many effects exist now.
    int32_t GetNumEfectos() const;

private:
    bool m_bIniciado = false;
    std::unique_ptr<CEfectoCursor> m_cursor;
    std::unique_ptr<CEfectoLibreria> m_lensFlare;
    std::unique_ptr<COscurecimientoVista> m_oscurecimiento;
    std::unique_ptr<CEfectoTutorial> m_tutorial;
};

// The application's holder, null outside it.
extern CEfectosPantalla* g_pEfectosPantalla;
