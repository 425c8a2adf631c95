// The world's side of the prison table.
#include "Juego/Mundo/CarcelesMundo.h"

#include "Juego/Posiciones/CGestorCarceles.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <memory>
#include <new>

namespace {

std::unique_ptr<CGestorCarceles> g_carceles;
const CMundo* g_dueno = nullptr;

} // namespace

const CGestorCarceles* GetCarcelesMundo() {
    return g_carceles.get();
}

int32_t CargaCarcelesMundo(const CMundo& mundo, const CNodoEtiqueta* mision) {
    // The old table goes first, so a mission without the block, or one that fails to load, leaves
    // no table and no owner.
    g_carceles.reset();
    g_dueno = nullptr;
    CNodoEtiqueta* nodo = mision ? mision->GetHijo("GESTOR_CARCELES") : nullptr;
    if (!nodo) return 0;
    std::unique_ptr<CGestorCarceles> t(new (std::nothrow) CGestorCarceles);
    if (!t || t->Load(nodo) != 0) return 1;
    g_carceles = std::move(t);
    g_dueno = &mundo;
    return 0;
}

void LiberaCarcelesMundo(const CMundo& mundo) {
    // Worlds are compared by address, so one that did not load the present table cannot free it
    // when it goes.
    if (g_dueno != &mundo) return;
    g_carceles.reset();
    g_dueno = nullptr;
}
