// The controller of a selection of several player units: it keeps the selected units in order, gives
// every order to each of them (a teleport once per vehicle), and picks the group tool slot from the
// modifiers and where the units stand.
#pragma once

#include "Interfaz/Mando/CControladorInterfaz.h"
#include "Interfaz/Mando/CItemInterfazMultiple.h"
#include "utils/Referencias/CReferencia.h"

#include <memory>
#include <vector>

class CNodoEtiqueta;

class CControladorMultiple : public CControladorInterfaz {
public:
    static constexpr int32_t MAX_BICHOS = 10;
    // A teleport walk remembers this many distinct vehicles; a unit in an eleventh still gets it.
    static constexpr int32_t MAX_VEHICULOS_TELETRANSPORTE = 10;

    CControladorMultiple() = default;
    ~CControladorMultiple() override { Free(); }

    // Owner 1, named "MULTIPLE"; the interface section's child "MULTIPLE" names its item buttons in
    // "ITEMS_BASICOS" and "ITEMS" (a name no table knows is skipped). Either may be missing.
    int32_t Load(const CNodoEtiqueta* nodo = nullptr);
    void Free() override;
    // The first unit of the selection.
    CBicho* GetBicho() override;
    std::vector<CBicho*> GetListaBichos() override;
    // The group tool's input with the units; after a button-2 event a tool that ends with it releases
    // the active button.
    void OnMouse(const CEntradaInterfaz& entrada) override;
    // The group tool's mouse move, then its cursor for the pick.
    void UpdateCursor(const CEntradaInterfaz& entrada) override;
    bool IsAplicable(CBicho* objetivo) override;
    bool IsParaBichosPropios() override;
    int32_t GetCursor() override { return m_cursor; }
    // Stamps the local player and hands the order to every selected unit in list order.
    void RecibeOrden(const COrdenBicho& orden, bool bFinItem) override;
    void RecibeOrdenBicho(const COrdenBicho& orden, CBicho* bicho) override;
    void Update() override;
    void SetModificador1(bool estado, bool refresca, const CSeleccionMundo* pick) override;
    void SetModificador3(bool estado, bool refresca, const CSeleccionMundo* pick) override;
    void OnDeseleccion() override {
        OcultaCursores();
        Vacia();
    }
    void Activa() override;
    // The group's cursor under every selected unit still in play; its removal; their refresh.
    void MuestraCursores() override;
    void OcultaCursores() override;
    void ResaltaBichos() override;
    // A button of the selection's panel: the item with that id is pressed; a press on the active one
    // releases it.
    void PulsaItem(int32_t item) override { ActivaItem(item); }
    void ActivaItem(int32_t item);
    // The buttons by what the selected units are doing, then the smallest of their gauges.
    void GetEstadoItems(std::vector<CEstadoItemInterfaz>& estados) override;
    // 0 none, 1 a mixed selection, 2 all in vehicles, 3 all swimming, 4 all diving.
    int32_t GetModoItems();
    const std::vector<std::unique_ptr<CItemInterfazMultiple>>& GetItems() const { return m_items; }
    CItemInterfazMultiple* GetBotonActivo() const { return m_pActivo; }
    // Drops the units that left play.
    void QuitaBichosInactivos() override;
    // The base record, the tool, the units and their records, the follow block, the current unit, the
    // item buttons by key with the active one, the driver and the transfer unit.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;

    bool Contiene(const CBicho* bicho) const;
    // False when full or already held.
    bool Add(CBicho* bicho);
    void Remove(const CBicho* bicho);
    void Vacia() { m_bichos.clear(); }
    int32_t GetNum() const { return int32_t(m_bichos.size()); }

    // The group tool slot the selection calls for: 1 while modifier 3 is held, else 2. With modifier
    // 1: 4 when all sit in one vehicle, else 3 when some unit has a ready firearm. Without it: a unit
    // in a lift gives 5, in a vehicle 4; a selection all on foot with a unit on a ladder (posture 2 or
    // 14) or in posture 15 takes 5.
    int32_t ChooseHerramienta();
    int32_t GetIndiceHerramienta() const { return m_indiceHerramienta; }

    // The unit the selection's moves follow (the view going through a door with it). While another
    // unit is current nothing changes; returns the current unit's scenario.
    int32_t SetBichoActual(CBicho* bicho, int32_t escenario);
    // Forgets the current unit once it has left the selection.
    CBicho* GetBichoActual();

private:
    void SueltaActivo();

    std::vector<CRefBicho> m_bichos;
    std::vector<std::unique_ptr<CItemInterfazMultiple>> m_items;
    CItemInterfazMultiple* m_pActivo = nullptr;
    // The follow block and the units remembered for scenario changes, kept in the saved record.
    uint8_t m_bSeguir = 0, m_bCambioPendiente = 0;
    uint8_t m_rellenoSeguir[2] = {};
    int32_t m_escenarioPendiente = 0, m_cuentaPendiente = 0;
    CRefBicho m_conductor, m_transferencia;
    int32_t m_escenarioTransferencia = -1;
    int32_t m_indiceHerramienta = 0;
    int32_t m_cursor = 1;
    CRefBicho m_actual;
    int32_t m_escenarioActual = -1;
};
