// Every live strategic position, found by name or by holder, and a unit taking, reserving and leaving
// one: a holder that takes its position takes the window or door it looks through out of the player's
// reach, and gives it back when it leaves.
#include "Juego/Contratos/MovimientoUnidad.h"

#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// The position's flag: its holder keeps it without having taken its transfer.
constexpr uint8_t POSICION_MANTENIDA = 0x1;

std::vector<CPosicionEstrategica*>& Vivas() {
    static std::vector<CPosicionEstrategica*> v;
    return v;
}

// A window leaves the selectable list with its counterpart; a door's passage is marked busy and leaves
// it, unless it already is.
void TomaTransfer(CPosicionEstrategica& p) {
    p.flags &= uint8_t(~POSICION_MANTENIDA);
    CBicho* t = p.objetoTransfer;
    if (!t) return;
    if (t->GetTipoObjeto() == TPB_VENTANA) {
        CInfoVentana* v = GetInfoVentana(t);
        if (v && !v->IsDisabled()) {
            v->Disable();
            plat::Traza("Posicion %s: toma la ventana %s", p.nombre, t->GetNombre());
        }
    } else if (t->GetTipoObjeto() == TPB_PUERTA) {
        auto* d = static_cast<CDatosPuertaMapa*>(t->GetDatosTipo());
        if (d && !d->ocupada) {
            d->ocupada = 1;
            if (CMundo* m = GetMundo()) m->RemoveBichoListas(t, CMundo::CAT_SELE);
            plat::Traza("Posicion %s: toma la puerta %s", p.nombre, t->GetNombre());
        }
    }
}

void SueltaTransfer(CPosicionEstrategica& p) {
    CBicho* t = p.objetoTransfer;
    if (!t) return;
    if (t->GetTipoObjeto() == TPB_VENTANA) {
        if (CInfoVentana* v = GetInfoVentana(t)) v->Enable();
    } else if (t->GetTipoObjeto() == TPB_PUERTA) {
        auto* d = static_cast<CDatosPuertaMapa*>(t->GetDatosTipo());
        if (!d || !d->ocupada) return;
        d->ocupada = 0;
        if (CMundo* m = GetMundo()) m->AddBichoListas(t, CMundo::CAT_SELE);
    } else {
        return;
    }
    plat::Traza("Posicion %s: suelta %s", p.nombre, t->GetNombre());
}

} // namespace

const std::vector<CPosicionEstrategica*>& GetPosicionesEstrategicas() {
    return Vivas();
}

CPosicionEstrategica::CPosicionEstrategica() {
    Vivas().push_back(this);
}

CPosicionEstrategica::~CPosicionEstrategica() {
    auto& v = Vivas();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

CPosicionEstrategica* BuscaPosicionEstrategica(const char* nombre) {
    if (!nombre || !nombre[0]) return nullptr;
    for (CPosicionEstrategica* p : Vivas())
        if (std::strcmp(p->GetNombre(), nombre) == 0) return p;
    return nullptr;
}

CPosicionEstrategica* GetPosicionDeBicho(const CBicho* bicho) {
    if (!bicho) return nullptr;
    for (CPosicionEstrategica* p : Vivas())
        if (p->ocupante == bicho || p->reservadaPor == bicho) return p;
    return nullptr;
}

// A reserving unit keeps the place for itself without touching its transfer.
bool ReservaPosicion(CBicho* bicho, CPosicionEstrategica* posicion) {
    if (!bicho || !posicion) return false;
    if ((posicion->reservadaPor && posicion->reservadaPor != bicho) ||
        (posicion->ocupante && posicion->ocupante != bicho))
        return false;
    posicion->reservadaPor = bicho;
    posicion->flags |= POSICION_MANTENIDA;
    return true;
}

// Only a free position (or one the unit reserved) takes a holder; a second unit arriving at a held one
// takes its transfer again and nothing else.
void OcupaPosicion(CBicho* bicho, CPosicionEstrategica* posicion) {
    if (!bicho || !posicion) return;
    if (!posicion->ocupante) posicion->ocupante = bicho;
    if (posicion->reservadaPor == bicho) posicion->reservadaPor = nullptr;
    TomaTransfer(*posicion);
}

void ReleaseAtril(CBicho* bicho) {
    for (CPosicionEstrategica* p : Vivas()) {
        if (p->ocupante == bicho) {
            p->ocupante = nullptr;
            if (!(p->flags & POSICION_MANTENIDA)) SueltaTransfer(*p);
            p->flags &= uint8_t(~POSICION_MANTENIDA);
        }
        if (p->reservadaPor == bicho) {
            p->reservadaPor = nullptr;
            p->flags &= uint8_t(~POSICION_MANTENIDA);
        }
    }
}
