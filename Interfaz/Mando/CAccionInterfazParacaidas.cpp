// The paratrooper's tool: the landing test and its clicks.
#include "Interfaz/Mando/CAccionInterfazParacaidas.h"

#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Juego/Objetos/CBicho.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Sector flags no canopy comes down on.
constexpr uint64_t SECTOR_SIN_ATERRIZAJE =
    (1ull << 1) | (1ull << 9) | (1ull << 11) | (1ull << 13) | (1ull << 16) | (1ull << 17) | (1ull << 18) |
    (1ull << 24) | (1ull << 26) | (1ull << 27);

// Squared distance from a point to the segment a-b, left squared so that callers compare it with a
// squared radius and need no root.
float Distancia2Segmento(float px, float py, const CPunto2D& a, const CPunto2D& b) {
    const float dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
    // t is the place of the point's projection along the segment, 0 at a and 1 at b. A segment of
    // zero length takes t = 0, which avoids dividing by zero and measures to a.
    float t = l2 > 0 ? ((px - a.x) * dx + (py - a.y) * dy) / l2 : 0.0f;
    // Clamping keeps the nearest point on the segment. For a = (0,0), b = (10,0) and the point
    // (13,4), t = 1.3 becomes 1 and the result is 9 + 16 = 25.
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = a.x + t * dx - px, ey = a.y + t * dy - py;
    return ex * ex + ey * ey;
}

} // namespace

// Spreads from the picked sector across the borders within the canopy's radius and refuses the
// point as soon as one sector or wall reached fails. `punto` must hold three floats: x, y and
// height.
bool CAccionInterfazParacaidas::IsAterrizable(const CSector* sector, const float* punto) {
    CMundo* mundo = GetMundo();
    if (!mundo || !sector || !punto || mundo->GetNumEscenarios() <= 0) return false;
    const CEscenario* primero = mundo->GetEscenario(0);
    if (!primero || sector->escenario != primero) return false;
    if (!sector->HasFlags(FlagSector::TRANSITABLE) || sector->medio == MEDIO_AGUA ||
        sector->HasFlags(FlagSector::CUBIERTO))
        return false;
    // The train's narrow floors let a canopy come down closer to walls and on rougher ground.
    const CGestorDescEscenarios* descs = mundo->GetDescEscenarios();
    const CDescripcionEscenario* desc = descs ? descs->GetDescripcion(0) : nullptr;
    const bool tren = desc && desc->IsFaseTren();
    // A wall 40 units away refuses a normal landing, as 1600 < 2500, but not one on the train,
    // where the limit is 1225. A floor 6 units off the picked height likewise fails at 5 and
    // passes at 25.
    const float radio = tren ? 35.0f : 50.0f, desnivel = tren ? 25.0f : 5.0f;
    const float r2 = radio * radio;
    // The picked sector starts in both lists, so a neighbour that borders back on it does not
    // queue it again.
    std::vector<const CSector*> pendientes{sector}, vistos{sector};
    while (!pendientes.empty()) {
        const CSector* s = pendientes.back();
        pendientes.pop_back();
        // Each sector's height is taken at the picked point, not at its own place, and compared
        // with the picked height, so a step up and a step down count alike.
        if (!s->HasFlags(FlagSector::TRANSITABLE) || s->HasFlags(SECTOR_SIN_ATERRIZAJE) ||
            s->medio == MEDIO_AGUA || s->medio == MEDIO_ORILLA || s->medio == MEDIO_SUBMARINO ||
            std::fabs(s->GetAltura(punto[0], punto[1]) - punto[2]) > desnivel)
            return false;
        for (int32_t i = 0; i < s->numBordes; ++i) {
            const CBordeSector* b = s->GetBorde(i);
            if (!b->v0 || !b->v1) return false;
            const bool cerca = Distancia2Segmento(punto[0], punto[1], *b->v0, *b->v1) < r2;
            const CSector* vecino = b->GetVecino();
            if (!vecino) {
                // A wall within the canopy's reach.
                const float ex = b->v0->x - punto[0], ey = b->v0->y - punto[1];
                if (cerca || ex * ex + ey * ey < r2) return false;
                continue;
            }
            // Only borders within the radius are crossed, which keeps the search local. Testing
            // `vistos` before queuing makes it end, since adjoining sectors name each other as
            // neighbours.
            if (cerca && std::find(vistos.begin(), vistos.end(), vecino) == vistos.end()) {
                vistos.push_back(vecino);
                pendientes.push_back(vecino);
            }
        }
    }
    // The queue ran dry with no refusal, so every sector reached within the radius takes the
    // landing.
    return true;
}

int32_t CAccionInterfazParacaidas::GetCursor(const CSeleccionMundo* pick, CBicho* /*bicho*/) {
    return pick && IsAterrizable(pick->sector, pick->mundo) ? CURSOR_ATERRIZA : CURSOR_NO_ATERRIZA;
}

void CAccionInterfazParacaidas::OnInput(const CEntradaInterfaz& entrada, CBicho* /*bicho*/) {
    CSupraInterfaz* interfaz = CSupraInterfaz::GetActual();
    COrdenBicho orden;
    switch (AccionInterfaz::Clasifica(entrada, &orden)) {
    case AccionInterfaz::Pulsacion::SOLTAR:
        if (interfaz) interfaz->SueltaHerramientaExclusiva(true);
        return;
    case AccionInterfaz::Pulsacion::CLIC:
        break;
    default:
        return;
    }
    // A refused click leaves the tool in hand, so the player can try another point.
    if (!entrada.pick || !IsAterrizable(entrada.pick->sector, entrada.pick->mundo)) {
        plat::Traza("Interfaz: el paracaidas no puede aterrizar ahi");
        return;
    }
    // The order is filled once and serves both ways out below: the selected unit's and the waiting
    // unit's.
    orden.Verbo = V_VE_A_PUNTO_EN_PARACAIDAS;
    AccionInterfaz::SetPuntoPick(&orden, *entrada.pick);
    // The radio of a mission's own element calls the jump of the unit the player has selected; the
    // network game's button drops the next unit that waits for it.
    const bool radio = interfaz && interfaz->GetItemExclusivo() == ITEM_RADIO_PARACAIDAS;
    // The exclusive item has to be read before this call, which lets go of the tool that the item
    // stands for.
    if (interfaz) interfaz->SueltaHerramientaExclusiva(true);
    plat::Traza("Interfaz: salto en paracaidas a (%.0f %.0f %.0f)", double(entrada.pick->mundo[0]),
                double(entrada.pick->mundo[1]), double(entrada.pick->mundo[2]));
    if (radio) SendOrden(orden, false);
    if (!interfaz) return;
    CBicho* espera = interfaz->PopAviso();
    CControladorMochila* controlador = espera ? interfaz->FindControladorPorNombre(espera->GetNombre()) : nullptr;
    // The click ends here when no unit waits or no controller goes by the waiting unit's name.
    if (!controlador) return;
    plat::Traza("Interfaz: %s salta en paracaidas", espera->GetNombre());
    // The order goes straight to the waiting unit's own controller, because that unit need not be
    // the selected one.
    controlador->RecibeOrdenBicho(orden, espera);
    interfaz->SueltaHerramientaExclusiva(true);
}
