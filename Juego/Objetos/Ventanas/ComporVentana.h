// The window behaviour: reads the window's data, publishes its record, computes at world insertion the
// places that ladders, hooks and jumps use, builds the clone that stands for it on the other side,
// keeps the units looking through it and the time during which grenadiers find it interesting.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Objetos/CDibujoLineas.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "utils/Referencias/CReferencia.h"

#include <cstdint>
#include <vector>

// The messages a window answers beyond the entity's own.
enum : int32_t {
    MSG_VENTANA_MIRAR = 76,
    MSG_VENTANA_HERMANA = 77,
    MSG_VENTANA_LIBERA = 78,
    MSG_VENTANA_INTERESANTE = 230,
    MSG_VENTANA_NO_INTERESANTE = 231,
};

class ComporVentana : public CComportamiento {
public:
    // A looker not seen again for this many ticks is forgotten.
    static constexpr int32_t EDAD_MIRON = 50;
    // Lookers a saved game may hold.
    static constexpr int32_t MAX_MIRONES = 1024;
    // The entity's flag words: object flags (passage kinds) and world flags (window, grenadiers).
    static constexpr int PALABRA_OBJETO = 6, PALABRA_MUNDO = 9;
    static constexpr uint32_t OBJ_MIRA = 0x08, OBJ_PASO = 0x10, OBJ_SALTA = 0x20;
    static constexpr uint32_t MUNDO_VENTANA = 0x40;
    // The occupied mark lives in the condition word, the one the senses read of what they see, so a
    // grenadier who sees the window takes it for a target.
    static constexpr int PALABRA_OCUPADA = 1;
    static constexpr uint32_t MUNDO_GRANADEROS = 0x80000000u;

    ComporVentana();
    ~ComporVentana() override = default;
    int32_t Reset() override { return CComportamiento::Reset(); }
    void Tick() override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    int32_t Load(CNodoEtiqueta* nodo) override;
    int32_t SetBicho(CBicho* bicho) override;
    void ClearBicho() override;
    void Restaura() override;
    void OnInsertaEnMundo() override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    CInfoVentana& GetInfo() { return m_info; }
    const CInfoVentana& GetInfo() const { return m_info; }
    int32_t GetNumMirones() const { return int32_t(m_mirones.size()); }
    bool IsEnListas() const { return m_enListas != 0; }
    bool IsSalidaPendiente() const { return m_salidaPendiente != 0; }
    int32_t GetCuentaGranaderos() const { return m_cuentaGranaderos; }
    // The frame and its cross bars as drawn in the window's scenario.
    const CDibujoLineas& GetDibujo() const { return m_dibujo; }

    // Signed distance from P to the segment A-B in the plan: the sign tells the side of the line.
    static float DistanciaSegmento(const float p[3], const float a[3], const float b[3]);
    // The landing place beyond the window for the jump; true when one was found.
    bool CalculaSalto();
    void CalculaEscala();
    void CalculaGanchoClon();

private:
    struct CMiron {
        int32_t edad = 0;
        CRefBicho bicho;
    };

    void Limpia();
    void Publica();
    void EntraListas();
    void SaleListas();
    void Miron(CBicho* unidad);
    void CreaClon();
    // Steps 3 and 4 of the ladder places: the hanging place under the frame; false without a frame.
    bool LugarColgado(CLugar* lugar);
    void Traza(const char* que) const;
    // The frame's lines where the window's scenario is drawn.
    void Dibuja();

    char m_cable[70] = {};
    char m_canalon[70] = {};
    uint8_t m_clonar = 0, m_mirarDesdeClon = 0, m_mejorAnguloForzadoClon = 0, m_colarseDesdeClon = 0;
    uint8_t m_enListas = 0, m_salidaPendiente = 0;
    uint8_t m_clonGancho = 0, m_clonSuelo = 0, m_clonSinDummys = 0;
    int32_t m_cuentaGranaderos = 0;
    int32_t m_ticksGranaderos = 20;
    uint32_t m_mejorAnguloClon = 0;
    CInfoVentana m_info;
    std::vector<CMiron> m_mirones;
    std::vector<CBicho*> m_unidades;
    CDibujoLineas m_dibujo;
};
