// The scenario shortcut set: one thumbnail per scenario of the world in a scrollable full-screen grid,
// read from and written to the mission's .ATE file; a click on a thumbnail sends the active world view
// to that scenario. A developer's aid reached through two hot keys.
#pragma once

#include "Interfaz/Ventanas/V_Ventana.h"
#include "Interfaz/Visor/FicheroATE.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class CAtajoEscenarios;

class CVentanaAtajoEscenarios : public V_Ventana {
public:
    explicit CVentanaAtajoEscenarios(CAtajoEscenarios* atajo) : m_atajo(atajo) {}
    ~CVentanaAtajoEscenarios() override { Destroy(); }
    // Also leaves the parent it hangs from.
    void Destroy() override;
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnTecla(int32_t contexto, const CEventoEntrada& evento) override;
    bool OnMouse(int32_t contexto, const CEventoEntrada& evento) override;
    bool ConsumeRaton() const override { return true; }

private:
    CAtajoEscenarios* m_atajo;
};

class CAtajoEscenarios {
public:
    static constexpr int32_t ID_VENTANA = 20000;
    static constexpr int32_t RETARDO_REAPERTURA = 5;
    static constexpr int32_t VK_ESCAPE = 27, VK_PGUP = 33, VK_PGDOWN = 34, VK_ARRIBA = 38, VK_ABAJO = 40;
    // Where a choice goes (the active view onto the scenario), the screen size, the window it hangs from
    // and where the first visible row and the divisor are kept between sessions.
    struct CEntorno {
        std::function<void(int32_t escenario)> elegir;
        std::function<void(int32_t* ancho, int32_t* alto)> pantalla;
        std::function<V_Ventana*()> raiz;
        std::function<int32_t()> divisor;
        std::function<void(int32_t)> guardaDivisor;
        std::function<int32_t(const char* mision)> fila;
        std::function<void(const char* mision, int32_t fila)> guardaFila;
    };

    CAtajoEscenarios() = default;
    ~CAtajoEscenarios() { Free(); }
    CAtajoEscenarios(const CAtajoEscenarios&) = delete;
    CAtajoEscenarios& operator=(const CAtajoEscenarios&) = delete;

    void SetEntorno(CEntorno entorno) { m_entorno = std::move(entorno); }
    // Takes the thumbnails, creates the window over the whole screen and lays it out. 0 = done.
    int32_t Init(std::vector<CMiniaturaEscenario> miniaturas, const char* mision);
    // Reads DATA\MISIONES\<m>\<m>.ATE through the file manager, matching its entries to the scenario names in
    // order; 1 (with a trace line) when it cannot be opened or is damaged.
    int32_t LoadATE(const char* mision, const std::vector<std::string>& escenarios);
    // Writes the thumbnails to the mission's .ATE file (a temporary name first); 1 when it cannot.
    int32_t WriteATE() const;
    void Free();

    void Relayout();
    // Once per tick: a screen of another width lays the window out anew; a pending choice is carried out
    // and the window goes.
    void Update();
    // Adds the window to the root or takes it away (also Escape).
    void Toggle();
    void Draw(CSuperficieDibujo* superficie);
    bool OnTecla(int32_t tecla);
    void OnMouse(const CEventoEntrada& evento);

    bool IsCargado() const { return m_bCargado; }
    bool IsVisible() const;
    const std::vector<CMiniaturaEscenario>& GetMiniaturas() const { return m_miniaturas; }
    int32_t GetDivisor() const { return m_divisor; }
    int32_t GetColumnas() const { return m_columnas; }
    int32_t GetFilasVisibles() const { return m_filasVisibles; }
    int32_t GetFilasTotales() const { return m_filasTotales; }
    int32_t GetPrimeraFila() const { return m_primeraFila; }
    int32_t GetAnchoCelda() const { return m_anchoCelda; }
    int32_t GetAltoCelda() const { return m_altoCelda; }
    int32_t GetEleccion() const { return m_eleccion; }
    CVentanaAtajoEscenarios* GetVentana() const { return m_ventana; }
    static std::string GetRuta(const char* mision);

private:
    void SetPrimeraFila(int32_t fila);
    void Pantalla(int32_t* ancho, int32_t* alto) const;
    void CubrePantalla();

    CEntorno m_entorno;
    bool m_bCargado = false;
    std::vector<CMiniaturaEscenario> m_miniaturas;
    std::string m_mision;
    CVentanaAtajoEscenarios* m_ventana = nullptr;
    int32_t m_filasVisibles = 0, m_filasTotales = 0, m_primeraFila = 0, m_columnas = 1;
    int32_t m_anchoCelda = 0, m_altoCelda = 0, m_divisor = 2;
    int32_t m_ratonX = 0, m_ratonY = 0, m_modificadores = 0;
    int32_t m_retardo = 0;
    int32_t m_eleccion = -1;
};
