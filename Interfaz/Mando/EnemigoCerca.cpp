// The near-foe test of the units' speech.
#include "Interfaz/Mando/EnemigoCerca.h"

#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CRejillaSectores.h"
#include "Juego/Manejables/LecturaUnidad.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"

namespace {

// The line is drawn between chests, so a low wall hides a crouching foe but a fence post does not.
constexpr float kAlturaPecho = 40.0f;
constexpr float kDistancia = 5.0f * float(CRejillaSectores::TAM_CELDA);

} // namespace

bool HayEnemigoCerca(const CBicho* bicho) {
    CMundo* mundo = GetMundo();
    if (!bicho || !mundo) return false;
    const CEscenario* esc = mundo->GetEscenario(bicho->GetEscenario());
    if (!esc) return false;
    const float* p = bicho->GetPosicion();
    const CPunto3D ojo{p[0], p[1], p[2] + kAlturaPecho};
    const CLista<CBicho*>& lista = mundo->GetBichos().GetElementos();
    for (const CNodoListaBase* n = lista.GetCabeza()->m_sig; n != lista.GetCabeza(); n = n->m_sig) {
        const CBicho* e = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (!e || e == bicho || e->GetEscenario() != bicho->GetEscenario() || e->GetPadre()) continue;
        // A creature walks or looks; a mine or a crate of the enemy's side hears nobody.
        if (!e->GetMotor() && !e->GetVista()) continue;
        if (!e->EstaVivo() || lectura::Inactivo(e) || !IsBichoEnemigo(e, bicho)) continue;
        const float* q = e->GetPosicion();
        const float dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
        if (dx * dx + dy * dy + dz * dz > kDistancia * kDistancia) continue;
        if (esc->IsSegmentoLibre({q[0], q[1], q[2] + kAlturaPecho}, ojo)) return true;
    }
    return false;
}
