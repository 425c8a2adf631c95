// The world of the running mission: scenarios, entities, the entity registry and the world managers,
// loaded from the mission's "MUNDO" sections, ticked once a frame and torn down in a fixed order.
#pragma once

#include <cstdint>

class CNodoEtiqueta;
class CBicho;
class CGestorSonidosFisicos;
class CGestorDescEscenarios;
class CSeccionesScript;

class CMundo {
public:
    CMundo();
    ~CMundo();
    CMundo(const CMundo&) = delete;
    CMundo& operator=(const CMundo&) = delete;

    // Builds the world from the mission's "MUNDO" node, the base mission's "MUNDO" node (or null) and
    // the mission folder ("DATA\MISIONES\<folder>\"). 0 on success; 1 with the world freed and the
    // reason (file and step) on the trace channel.
    int32_t LoadMundo(const CNodoEtiqueta* mision, const CNodoEtiqueta* base, const char* carpeta);
    // Network set-up after a successful mission load; nothing outside a network game.
    void PreparaPartidaRed();

    // One world tick.
    void Update();
    // Drawing preparation around the world views.
    void PreparaDibujo();
    void FinDibujo();

    // Every field to its empty default.
    void Clear();
    // Destroys every entity, list and manager in the fixed teardown order; always 0.
    int32_t Free();
    // Free when loaded; the free's result, else 0.
    int32_t FreeSiCargado();
    bool IsCargado() const { return m_cargado != 0; }

    // Scenario index of a scenario name (any case), -1 when unknown.
    int32_t GetNumEscenario(const char* nombre) const;
    int32_t GetNumEscenarios() const;
    // The current scenario of the views (the descriptions manager's, and the atlases' flush).
    void SetEscenarioActual(int32_t escenario);
    // Known object kinds, rebuilt after a mission load.
    void RecalculaTiposConocidos();

    // Managers the mission reaches; null when absent.
    CGestorSonidosFisicos* GetGestorSonidos() const;
    CGestorDescEscenarios* GetDescEscenarios() const;
    CSeccionesScript* GetScript() const;

private:
    uint8_t m_cargado = 0;
};

// The one world of the running mission; null between missions. The mission sets and clears it.
CMundo* GetMundo();
void SetMundo(CMundo* mundo);
