// Per-scenario unit lists: the units standing in each scenario and its active units, and which
// scenarios are active this tick (player units, forced units, scenarios a view shows).
#pragma once

#include "utils/Contenedores/CListaDiferida.h"

#include <cstdint>

class CBicho;

class CGestorBichosPorEsc {
public:
    // Category bit of the units that are executed every tick.
    static constexpr uint32_t CATEGORIA_EJEC = 64;

    struct CRegistro {
        CListaDiferida<CBicho> unidades;
        CListaDiferida<CBicho> activos;
    };

    // What the active-scenario pass needs of the world: its player units and the scenarios its
    // views show. Null means none.
    struct CFuentesActividad {
        CBicho* const* manejables = nullptr;
        uint32_t numManejables = 0;
        // Marks in the byte array the scenarios the world views show; null when there is no viewer.
        void (*marcaVisibles)(uint8_t* activos, int32_t num, void* usuario) = nullptr;
        void* usuario = nullptr;
        bool noEjecutarSoloPorPintar = false;
    };

    CGestorBichosPorEsc() = default;
    ~CGestorBichosPorEsc() { Free(); }
    CGestorBichosPorEsc(const CGestorBichosPorEsc&) = delete;
    CGestorBichosPorEsc& operator=(const CGestorBichosPorEsc&) = delete;

    int Init(int32_t numEscenarios);
    void Free();
    bool IsInicializado() const { return m_inicializado != 0; }
    int32_t GetNumEscenarios() const { return m_num; }

    void AddBicho(CBicho* bicho);
    void RemoveBicho(CBicho* bicho);
    void AddBichoActivo(CBicho* bicho, uint32_t mascara);
    void RemoveBichoActivo(CBicho* bicho, uint32_t mascara);
    void MoveBicho(CBicho* bicho, int32_t nuevo);
    void ApplyPendientes();

    void AddForzado(CBicho* bicho);
    void RemoveForzado(CBicho* bicho);

    void Update(const CFuentesActividad& fuentes);
    void UpdateLimitado();

    const uint8_t* GetActivos() const { return m_activos; }
    // The units that keep their scenario simulated whatever the views show.
    const CLista<CBicho*>& GetForzados() const { return m_forzados; }
    bool IsActivo(int32_t escenario) const {
        return m_activos && escenario >= 0 && escenario < m_num && m_activos[escenario];
    }
    CRegistro* GetRegistro(int32_t escenario) const {
        return escenario >= 0 && escenario < m_num ? &m_registros[escenario] : nullptr;
    }

private:
    static void LiberaRegistro(CRegistro& registro);
    void MarcaEscenario(int32_t escenario);

    uint8_t m_inicializado = 0;
    int32_t m_num = 0;
    CRegistro* m_registros = nullptr;
    CLista<CBicho*> m_forzados;
    uint8_t* m_activos = nullptr;
};
