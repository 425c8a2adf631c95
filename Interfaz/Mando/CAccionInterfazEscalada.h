// The tools a unit's climbing situation gives him: on a ladder, a pole or a hook's rope a click above
// him climbs and one below goes down; hanging from a cable a click on one of its poles takes him along
// to it and down, one on the window at its end along to it and in, one elsewhere along the cable to the
// nearest point, and button 2 lets go.
#pragma once

#include "Interfaz/Mando/CAccionInterfaz.h"

#include <functional>

class CCable;
class CProyeccion;

namespace AccionInterfaz {
// The projection of the running viewer's view a pick was made in; null when that view is gone.
const CProyeccion* GetProyeccionVista(const CSeleccionMundo& pick);
// Whether the unit hanging from a cable may go along it to this window: one of the cable's two end
// windows, still in use.
bool IsVentanaDesdeCable(const CBicho* ventana, CBicho* bicho);
} // namespace AccionInterfaz

class CAccionInterfazEscalar : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_SUBIR = 105, CURSOR_BAJAR = 106;
    // The projection of the view a pick was made in; null when the view is unknown.
    using BuscaProyeccion = std::function<const CProyeccion*(const CSeleccionMundo& pick)>;

    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* /*bicho*/) override { return false; }
    // The running game finds the viewer's view by the pick's series; a test hands its own camera.
    void SetBuscaProyeccion(BuscaProyeccion busca) { m_busca = std::move(busca); }

private:
    // Whether the picked point stands above the unit on screen (at its height counts as above); false
    // without a view to tell.
    bool IsArriba(const CSeleccionMundo& pick, const CBicho* bicho, bool* arriba) const;

    BuscaProyeccion m_busca;
};

class CAccionInterfazCable : public CAccionInterfaz {
public:
    static constexpr int32_t CURSOR_VENTANA = 74, CURSOR_POSTE = 51, CURSOR_CABLE = 50;

    bool IsAplicable(CBicho* objetivo, CBicho* bicho) override;
    int32_t GetCursor(const CSeleccionMundo* pick, CBicho* bicho) override;
    void OnInput(const CEntradaInterfaz& entrada, CBicho* bicho) override;
    bool IsFinConBoton2(CBicho* /*bicho*/) override { return false; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    int32_t Init() {
        m_cursor = CURSOR_CABLE;
        return CAccionInterfaz::Init();
    }
    void Free() override {
        m_cursor = 0;
        CAccionInterfaz::Free();
    }

private:
    int32_t m_cursor = 0;
};
