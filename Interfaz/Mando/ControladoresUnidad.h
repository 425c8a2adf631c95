// The per-unit controller (and, through its own header, the multiple-selection one): it commands its
// unit with the registry's tools, hands every order to the interface and reports the item states of
// its terminal panel.
#pragma once

#include "Interfaz/Mando/CControladorInterfaz.h"
#include "Interfaz/Mando/CControladorMultiple.h"
#include "utils/Referencias/CReferencia.h"

#include <vector>

class CAccionInterfaz;

class CControladorMochila : public CControladorInterfaz {
public:
    int32_t Load(int32_t dueno, CBicho* bicho);
    CBicho* GetBicho() override { return m_bicho.Get(); }
    std::vector<CBicho*> GetListaBichos() override;
    void OnMouse(const CEntradaInterfaz& entrada) override;
    void UpdateCursor(const CEntradaInterfaz& entrada) override;
    int32_t GetCursor() override { return m_cursor; }
    bool IsAplicable(CBicho* objetivo) override;
    void RecibeOrden(const COrdenBicho& orden, bool bFinItem) override;
    void RecibeOrdenBicho(const COrdenBicho& orden, CBicho* bicho) override;
    // The events 4097-4101 that name an entity: 4098 to the current tool, the others to the tool
    // their kind fixes; 4102, a point, to the current tool.
    void OnEventoUsuario(const CEventoEntrada& evento) override;
    void OnEventoPad(const CEventoEntrada& evento) override;
    // A button of the panel: a weapon or object item takes its tool, a one-shot item sends its verb.
    void PulsaItem(int32_t item) override;
    // The panel's buttons for the unit's mode: the items it carries, lit while active, and its life.
    void GetEstadoItems(std::vector<CEstadoItemInterfaz>& estados) override;
    // Every item the panel may show, for the layout to build.
    static std::vector<int32_t> GetItemsPanel();
    // The base record, then the current tool's slot; the unit is found again by the name.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    // The current tool by its registry slot; the default tool is the hand.
    void SetHerramienta(int32_t slot);
    int32_t GetSlotHerramienta() const { return m_slot; }
    CAccionInterfaz* GetHerramienta() const;

private:
    CRefBicho m_bicho;
    int32_t m_slot = 0;
    int32_t m_cursor = 1;
};
