// The unit's aim pose: made, kept, moved, stepped and released through its animator.
#include "Juego/Objetos/ApuntadoBicho.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CMezclaPunteria.h"
#include "Plataforma/Traza.h"

#include <memory>
#include <new>

namespace {

// Starts, keeps, retargets, steps and drops a unit's aim pose, which is held by the unit's
// animator. Both ways of aiming pass through Empieza: a shot asks for a new pose, while a
// sustained aim restarts the pose already there or makes one. A new pose is handed to the animator
// after Start has accepted it; until then the local unique_ptr owns it and frees it on failure.
// Any failure past the animator check also clears the pose the animator had.
int32_t Empieza(CBicho* b, const float* objetivo, int32_t animacion, bool sostener, bool nueva) {
    Animador* a = b ? b->GetAnimador() : nullptr;
    if (!a) return 1;
    CMezclaPunteria* m = nueva ? nullptr : a->GetApuntado();
    std::unique_ptr<CMezclaPunteria> creada;
    if (!m) {
        creada.reset(new (std::nothrow) CMezclaPunteria);
        m = creada.get();
    }
    if (!m || m->Start(b, objetivo, animacion, sostener) != 0) {
        a->AsignaApuntado(nullptr);
        return 1;
    }
    if (creada) a->AsignaApuntado(creada.release());
    return 0;
}

} // namespace

int32_t IniciaApuntado(CBicho* b, const float* objetivo, int32_t animacion) {
    const int32_t r = Empieza(b, objetivo, animacion, false, true);
    // A null target may still succeed; it is just the trace that needs the coordinates.
    if (r == 0 && objetivo) {
        const CMezclaPunteria* m = GetApuntado(b);
        plat::Traza("Bicho %s: apunta %s a (%.1f, %.1f, %.1f), peso %.3f", b->GetNombre(),
                    GetNombreAnimacion(m->GetAnimDisparo()), double(objetivo[0]), double(objetivo[1]),
                    double(objetivo[2]), double(m->GetPeso()));
    }
    return r;
}

int32_t SetApuntado(CBicho* b, const float* objetivo, int32_t animacion) {
    return Empieza(b, objetivo, animacion, true, false);
}

void SetPuntoApuntado(CBicho* b, const float* objetivo) {
    if (CMezclaPunteria* m = GetApuntado(b)) m->SetObjetivo(objetivo);
}

void ClearApuntado(CBicho* b) {
    if (Animador* a = b ? b->GetAnimador() : nullptr) a->AsignaApuntado(nullptr);
}

CMezclaPunteria* GetApuntado(const CBicho* b) {
    const Animador* a = b ? b->GetAnimador() : nullptr;
    return a ? a->GetApuntado() : nullptr;
}

void UpdateApuntado(CBicho* b) {
    CMezclaPunteria* m = GetApuntado(b);
    // Update answers false once the pose has run out, and the animator then drops it.
    if (m && !m->Update()) ClearApuntado(b);
}
