// The grappling hook with its rope: an item a unit carries, throws up a wall edge or a window so that
// it hangs there as a climbable rope, and takes down again. Its life is the portable ladder's with its
// own animations, messages and a rope of at most 314 units; the hung rope is climbed with the walking
// engine's hook moves, never through the path search's ladder passages.
#pragma once

#include "Juego/Objetos/Escalas/ComporEscala.h"

enum : int32_t { MSG_GANCHO_CANCELA = 73, MSG_GANCHO_FIN = 74 };
// The use bit of a hook hanging ready: the hook action's ability bit meets it.
constexpr uint32_t OBJ_GANCHO_COLGADO = 0x40000000u;

class ComporGancho : public ComporEscala {
public:
    // The longest rope: a hook hung higher hangs this far down.
    static constexpr float LONGITUD_MAXIMA = 314.0f;

    int32_t Load(CNodoEtiqueta* nodo) override;
    void RecibeMensaje(int32_t codigo, void* datos) override;
    void OnInsertaEnMundo() override;
    bool GetEstadoEscala(CEstadoEscala*) const override { return false; }
    bool GetEstadoGancho(CEstadoGancho* estado) const override;

    void ColocarEnVentanaGancho(CBicho* ventana);

protected:
    void SetFlagsEntidad() override;
    const char* GetAnimacionDespliegue() const override { return "COLGANDOSE"; }
    float GetAlturaAnimacionCompleta() const override { return LONGITUD_MAXIMA; }
    int32_t GetMensajeFin() const override { return MSG_GANCHO_FIN; }
    bool EntraEnCaminos() const override { return false; }
    void OnCambioColocacion() override;
};

// The rope record of a hook entity (kind 83), null for anything else.
CInfoEscala* GetInfoGancho(const CBicho* gancho);
