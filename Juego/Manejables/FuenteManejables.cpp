// What the command interface reads of the player's units, from their behaviour's record: a unit is
// selectable while it has a player-unit behaviour, and the hand tool offers what the applicability
// tests allow. A unit that starts unselected has its selectable bit clear.
#include "Juego/Contratos/FuenteManejables.h"

#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Manejables/TestsInterfaz.h"
#include "Juego/Objetos/CBicho.h"

namespace {

const ComporUsuario* Compor(const CBicho* bicho) {
    return bicho ? dynamic_cast<const ComporUsuario*>(bicho->GetComportamiento()) : nullptr;
}

class CFuenteManejablesJugador : public IFuenteManejables {
public:
    bool GetEstado(const CBicho* bicho, CEstadoManejable* estado) override {
        const ComporUsuario* c = Compor(bicho);
        if (!c) return false;
        const InfoManejable& i = const_cast<ComporUsuario*>(c)->GetInfo();
        *estado = CEstadoManejable{};
        // Bit 0 of the interface's word is the unit out of action, whatever the record's bit 0 says.
        estado->estado = i.bloque.flagsEstado & ~1u;
        if (!bicho->EstaVivo()) estado->estado |= 1u;
        estado->habilidades = i.bloque.flagsUnidad;
        estado->situacion = i.bloque.flagsEstado2;
        estado->escondite = i.objetoEscondite;
        return true;
    }
    bool IsSeleccionable(const CBicho* bicho) override {
        const ComporUsuario* c = Compor(bicho);
        return c && (bicho->GetFlags(1) & 0x10u) && bicho->GetVidaMaxima() > 0;
    }
    bool CanUsarMano(const CBicho* objetivo, const CBicho* bicho) override {
        return IsInteractuable(objetivo, bicho);
    }
};

CFuenteManejablesJugador g_jugador;
IFuenteManejables* g_fuente = &g_jugador;

} // namespace

IFuenteManejables* GetFuenteManejables() {
    return g_fuente;
}

void SetFuenteManejables(IFuenteManejables* fuente) {
    g_fuente = fuente ? fuente : &g_jugador;
}
