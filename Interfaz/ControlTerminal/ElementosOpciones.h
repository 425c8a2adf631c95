// The terminal's container elements: the face manager, a column of portraits of which six show at a
// time between two scroll buttons, and the option elements, one button that shows and clicks its
// current option and unfolds the others on a right click ("MULTI"), or lays them out in a staggered
// grid as it unfolds ("DESPLEGABLE").
#pragma once

#include "Interfaz/ControlTerminal/CElementoTerminal.h"

#include <cstdint>
#include <vector>

class CVentanaBoton;

class CElementoGestorCaras : public CElementoTerminal {
public:
    static constexpr int32_t CARAS_VISIBLES = 6;

    int32_t Read(CDescripcionInterfaz* layout, int32_t dueno, const CNodoEtiqueta* bloque,
                 CElementoTerminal* contenedor) override;
    void Free() override;
    void AddHijo(CElementoTerminal* hijo) override;
    // Places the shown faces when something changed; it takes no item states.
    bool Update() override;
    void OnClickHijo(CElementoTerminal* hijo) override;
    void OnHijoPresente(CElementoTerminal* hijo) override;
    bool IsHijoMostrable(const CElementoTerminal* hijo) const override;

    const std::vector<CElementoTerminal*>& GetCaras() const { return m_caras; }
    int32_t GetPrimera() const { return m_primera; }

private:
    std::vector<CElementoTerminal*> m_caras;
    CElementoTerminal* m_mostradas[CARAS_VISIBLES] = {};
    int32_t m_primera = 0;
    CElementoTerminal* m_scroll[2] = {nullptr, nullptr};
    int32_t m_pos[2] = {0, 0};
    // The screen the faces were placed on: a new one places them again.
    int32_t m_pantalla[2] = {0, 0};
    bool m_bSucio = true;
};

class CElementoMulti : public CElementoTerminal {
public:
    // Updates the unfolded list stays open once the mouse has left it.
    static constexpr int32_t TICKS_ABIERTO = 8;

    int32_t Read(CDescripcionInterfaz* layout, int32_t dueno, const CNodoEtiqueta* bloque,
                 CElementoTerminal* contenedor) override;
    void Free() override;
    void Hide() override;
    void AddHijo(CElementoTerminal* hijo) override;
    bool Update() override;
    void OnClick() override;
    void OnClickDerecho() override;
    void OnClickHijo(CElementoTerminal* hijo) override;
    bool IsHijoMostrable(const CElementoTerminal* hijo) const override;

    // The chosen option's text and key; none when the command interface has its own text for it.
    std::u16string GetTooltip() const override {
        return ComponeTooltip(m_opcion, m_textoOpcion, m_teclaOpcion, false);
    }
    void SetOpcion(const CElementoTerminal* opcion);
    // Whether this element's list is the owner's open one and has not timed out; the mouse over the
    // button or an option keeps it open.
    bool IsAbierto() const;
    int32_t GetSiguienteOpcion(int32_t desde) const;
    int32_t GetAnteriorOpcion(int32_t desde) const;
    int32_t GetOpcionActual() const;
    void SelectOpcion(int32_t item);
    int32_t GetOpcion() const { return m_opcion; }
    int32_t GetTeclaOpcion() const { return m_teclaOpcion; }
    const std::vector<CElementoTerminal*>& GetOpciones() const { return m_opciones; }

protected:
    // "DESPLEGABLE" lays its options out after choosing the current one.
    virtual void ColocaOpciones() {}
    bool IsCandidata(const CElementoTerminal* e) const { return e->IsPresente() && e->IsSeleccionable(); }
    void Pliega();
    CVentanaBoton* Boton() const;

    int32_t m_opcion = 0;
    int32_t m_textoOpcion = -1;
    int32_t m_teclaOpcion = SIN_TECLA;
    mutable int32_t m_ticksAbierto = 0;
    std::vector<CElementoTerminal*> m_opciones;
};

class CElementoDesplegable : public CElementoMulti {
public:
    int32_t Read(CDescripcionInterfaz* layout, int32_t dueno, const CNodoEtiqueta* bloque,
                 CElementoTerminal* contenedor) override;

protected:
    void ColocaOpciones() override;

private:
    int32_t m_inicio[2] = {0, 0};
    int32_t m_porLinea = 17;
    int32_t m_paso[2] = {40, 40};
};
