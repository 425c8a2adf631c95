// Stand-in of the player units' records for the command interface: a unit of the local player's side
// with a movement engine and life is a selectable unit standing still with no record of its own, and
// no entity offers the hand an interaction.
#include "Juego/Contratos/FuenteManejables.h"
#include "Juego/Objetos/CBicho.h"

namespace {

class CFuenteManejablesProvisional : public IFuenteManejables {
public:
    bool GetEstado(const CBicho* bicho, CEstadoManejable* estado) override {
        if (!bicho || !IsSeleccionable(bicho)) return false;
        *estado = CEstadoManejable{};
        if (!bicho->EstaVivo()) estado->estado |= 1;
        return true;
    }
    bool IsSeleccionable(const CBicho* bicho) override {
        return bicho && bicho->GetBando() == 0 &&
               (bicho->GetTipoObjeto() == TPB_MANEJABLE || bicho->GetMotor()) && bicho->GetVidaMaxima() > 0;
    }
    bool CanUsarMano(const CBicho*, const CBicho*) override { return false; }
    bool GetObjetivoMano(const CBicho*, const CBicho*, CObjetivoMano*) override { return false; }
};

CFuenteManejablesProvisional g_provisional;
IFuenteManejables* g_fuente = &g_provisional;

} // namespace

IFuenteManejables* GetFuenteManejables() {
    return g_fuente;
}

void SetFuenteManejables(IFuenteManejables* fuente) {
    g_fuente = fuente ? fuente : &g_provisional;
}
