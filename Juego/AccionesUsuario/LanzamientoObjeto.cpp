// The throwing actions' shared helpers.
#include "Juego/AccionesUsuario/LanzamientoObjeto.h"

#include "Juego/Comportamientos/Objetos/ComporLanzables.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Plataforma/Traza.h"

#include <cmath>
#include <cstring>

namespace {
constexpr int32_t MSG_LANZADO = 128;
}

namespace lanzamiento {

// Both outputs are written even when the answer is false, so the caller must test the result
// before using them. A missing sector or a NaN or infinite coordinate makes it false.
bool LeePunto(const COrdenBicho* orden, float* punto, CSector** sector) {
    const CPunto3D p = orden->GetPunto(0);
    *sector = orden->GetRef<CSector>(3);
    punto[0] = p.x, punto[1] = p.y, punto[2] = p.z;
    return *sector && std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

bool IsEnEscenario(const CBicho* unidad, CSector* sector) {
    return GetServiciosMundo()->GetEscenarioSector(sector) == unidad->GetEscenario();
}

// An animation without time marks, or with a negative one, releases at frame 0; a mark of 12
// releases at frame 12.
bool IsMomentoSoltar(const CBicho* unidad, int32_t animacion) {
    const int32_t marca = unidad->TieneMarcasTiempo(animacion) ? unidad->GetMarcaTiempo(animacion, "") : 0;
    return unidad->EstaEnFrame(animacion, marca < 0 ? 0 : marca);
}

// The record lives on this function's stack, so its address is valid only while RecibeMensaje
// runs.
void EnviaLanzado(CBicho* lanzador, CBicho* objeto, const float* punto, CSector* sector) {
    CRegistroLanzamiento r;
    r.lanzador = lanzador;
    std::memcpy(r.pos, punto, sizeof r.pos);
    r.sector = sector;
    plat::Traza("Accion de %s: suelta %s", lanzador->GetNombre(), objeto->GetNombre());
    objeto->RecibeMensaje(MSG_LANZADO, &r);
}

} // namespace lanzamiento
