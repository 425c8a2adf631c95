// Dummies in the world (see the header).
#include "Juego/UtilesCompor/Unidad/DummiesUnidad.h"

#include "Juego/Contratos/ControladoresInterfaz.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Plataforma/Traza.h"

namespace {

// Only soldiers, patrol members and player units keep the dummy-shown flag.
bool GuardaFlag(const CBicho* b) {
    const int32_t t = b->GetTipoObjeto();
    return t == TPB_PATRULLERO || t == TPB_SOLDADO || t == TPB_MANEJABLE;
}

} // namespace

int32_t AddDummyMundo(CBicho* bicho, CBicho* objeto) {
    CDummy* dummy = bicho ? GetDummyBicho(bicho) : nullptr;
    const auto* datos = objeto ? static_cast<const CLugarDummy*>(objeto->GetDatosTipo()) : nullptr;
    if (!dummy || !datos || !datos->valido) return 1;
    for (int i = 0; i < 3; ++i)
        dummy->pos[i] = datos->lugar.pos[i];
    dummy->sector = datos->lugar.sector;
    dummy->angulo = datos->angulo;
    dummy->giro = 0;
    AddDummyAlMundo(dummy);
    if (GuardaFlag(bicho)) SetDummyMostrado(bicho, true);
    plat::Traza("Dummy de %s junto a %s", bicho->GetNombre(), objeto->GetNombre());
    return 0;
}

void RemoveDummyMundo(CBicho* bicho) {
    CDummy* dummy = bicho ? GetDummyBicho(bicho) : nullptr;
    if (!dummy) return;
    dummy->ApagaFlasheo();
    dummy->sector = nullptr;
    RemoveDummyDelMundo(dummy);
    if (GuardaFlag(bicho)) SetDummyMostrado(bicho, false);
}

IControladorUnidad* GetControladorActivoDeBicho(const CBicho* bicho) {
    IControladorUnidad* a = bicho ? GetControladorUnidadActivo() : nullptr;
    return a && a->GetBicho() == bicho ? a : nullptr;
}

IControladorUnidad* GetControladorInterfazBicho(const CBicho* bicho) {
    if (!bicho) return nullptr;
    if (IControladorUnidad* a = GetControladorActivoDeBicho(bicho)) return a;
    return FindControladorUnidad(bicho);
}

bool SetBichoActualControlador(CBicho* bicho) {
    if (!bicho) return false;
    IControladorUnidad* a = GetControladorUnidadActivo();
    IControladorUnidad* m = GetControladorUnidadMultiple();
    if (a && a == m) {
        if (!m->HasBicho(bicho)) return false;
        const CBicho* actual = m->GetBichoActual();
        if (actual && actual != bicho) return false;
        m->SetBichoActual(bicho, bicho->GetEscenario());
        return true;
    }
    return a && a->GetBicho() == bicho;
}

bool SetBichoActualInterfaz(CBicho* bicho) {
    if (!SetBichoActualControlador(bicho)) return false;
    CentraVistaEnBicho(bicho);
    return true;
}
