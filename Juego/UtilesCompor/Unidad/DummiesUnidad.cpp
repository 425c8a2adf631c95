// Dummies in the world (see the header).
#include "Juego/UtilesCompor/Unidad/DummiesUnidad.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Contratos/ControladoresInterfaz.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Plataforma/Traza.h"

#include <cstring>

namespace {

// Only soldiers, patrol members and player units keep the dummy-shown flag.
bool GuardaFlag(const CBicho* b) {
    const int32_t t = b->GetTipoObjeto();
    return t == TPB_PATRULLERO || t == TPB_SOLDADO || t == TPB_MANEJABLE;
}

} // namespace

namespace {

// Where the dummy leans out at a window: the opening's outer window (the one of the pair that keeps
// the dummy flag: the object or its counterpart) at its own place, facing away from the window's
// inward angle, drawn at its lean reference when it has one and selected across its frame. A framed
// opening lights the body leaning out by its frame; its flag byte may keep leaning bodies undrawn.
struct CLugarVentana {
    CLugarDummy lugar;
    CLuzVentana luz;
    const float* esquinas[2] = {};
    const float* referencia = nullptr;
};

bool LugarVentana(const CBicho* objeto, CLugarVentana* out) {
    const auto* v = static_cast<const CInfoVentana*>(objeto->GetDatosTipo());
    if (!v->tieneDummy && v->contraparte && v->contraparte->GetTipoObjeto() == TPB_VENTANA)
        if (const void* d = v->contraparte->GetDatosTipo()) v = static_cast<const CInfoVentana*>(d);
    const CBicho* w = v->propia;
    if (!v->tieneDummy || !w || !w->GetSector()) return false;
    out->lugar.valido = 1;
    std::memcpy(out->lugar.lugar.pos, w->GetPosicion(), sizeof out->lugar.lugar.pos);
    out->lugar.lugar.sector = w->GetSector();
    out->lugar.angulo = w->GetAngulo() + 0x80000000u;
    if (v->tieneMarco) {
        out->esquinas[0] = v->puntosMarco[0], out->esquinas[1] = v->puntosMarco[1];
        out->luz.asomado = 1;
        std::memcpy(out->luz.esquina1, v->puntosMarco[0], sizeof out->luz.esquina1);
        std::memcpy(out->luz.esquina2, v->puntosMarco[1], sizeof out->luz.esquina2);
        out->luz.altura = v->alturaMarco;
    }
    out->luz.flags = v->flags;
    if (v->tieneRefAsomado) out->referencia = v->refAsomado;
    return true;
}

} // namespace

int32_t AddDummyMundo(CBicho* bicho, CBicho* objeto) {
    CDummy* dummy = bicho ? GetDummyBicho(bicho) : nullptr;
    if (!dummy || !objeto || !objeto->GetDatosTipo()) return 1;
    CLugarVentana sitio;
    if (objeto->GetTipoObjeto() == TPB_VENTANA) {
        if (!LugarVentana(objeto, &sitio)) return 1;
    } else {
        sitio.lugar = *static_cast<const CLugarDummy*>(objeto->GetDatosTipo());
        if (!sitio.lugar.valido) return 1;
    }
    dummy->SetEnVentana(sitio.lugar, sitio.esquinas[0], sitio.esquinas[1], &sitio.luz);
    if (sitio.referencia && dummy->animador) dummy->animador->SetPosReferenciaFija(sitio.referencia);
    dummy->giro = 0;
    // A body the world has not filed (a unit outside any world) is only marked shown.
    if (MeteDummyEnMundo(dummy) != 0) AddDummyAlMundo(dummy);
    if (GuardaFlag(bicho)) SetDummyMostrado(bicho, true);
    plat::Traza("Dummy de %s junto a %s en (%.0f, %.0f, %.0f)%s%s", bicho->GetNombre(), objeto->GetNombre(),
                double(dummy->pos[0]), double(dummy->pos[1]), double(dummy->pos[2]),
                dummy->HasFlag(CDummy::FL_DUMMY_ASOMADO_CON_BIAS) ? ", asomado con la luz del marco" : "",
                dummy->peticionVisible ? "" : ", sin dibujar");
    return 0;
}

void RemoveDummyMundo(CBicho* bicho) {
    CDummy* dummy = bicho ? GetDummyBicho(bicho) : nullptr;
    if (!dummy) return;
    const bool estaba = dummy->HasFlag(CDummy::FL_DUMMY_EN_MUNDO) || dummy->HasFlag(CDummy::FL_DUMMY_MOSTRADO);
    dummy->ApagaFlasheo();
    dummy->Oculta();
    if (SacaDummyDelMundo(dummy) != 0) RemoveDummyDelMundo(dummy);
    dummy->sector = nullptr;
    if (GuardaFlag(bicho)) SetDummyMostrado(bicho, false);
    if (estaba) plat::Traza("Dummy de %s fuera del mundo", bicho->GetNombre());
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
