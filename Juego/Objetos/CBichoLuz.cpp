// The unit's light step: whether a light cone lights its place this tick, and the shadow its figure
// casts there.
#include "Juego/Animaciones/Animador.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Mundo/CConoLuz.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"

namespace {

// The light at a place; true when a cone lights it, and then `quien` joins one of the cone's lists.
bool Ilumina(const float* pos, int32_t escenario, CBicho* quien, bool objeto, Animador* animador,
             bool conSombra) {
    CLuzPosicion luz;
    if (!GetServiciosMundo()->GetLuzPosicion(pos, escenario, &luz)) return false;
    const bool dentro = luz.iluminado && luz.cono;
    if (dentro && quien) (objeto ? luz.cono->objetosIluminados : luz.cono->iluminados).Add(quien);
    // The figure's shadow falls away from the lamp that lights it, else as the scenario casts it.
    if (animador && conSombra) animador->SetLuz(luz.angulo, luz.largo, false);
    return dentro;
}

} // namespace

void CBicho::UpdateLuz() {
    const bool antes = (m_flags[10] & EST_ILUMINADO) != 0;
    const bool ahora = Ilumina(m_pos, m_escenario, this, false, m_pAnimador, m_tipoObjeto != TPB_VEHICULO);
    if (ahora)
        m_flags[10] |= EST_ILUMINADO;
    else
        m_flags[10] &= ~EST_ILUMINADO;
    if (ahora != antes) plat::Traza("Bicho %s: %s", GetNombre(), ahora ? "iluminado" : "a oscuras");
}

void CDummy::UpdateLuz() {
    if (Ilumina(pos, GetEscenario(), bicho, true, animador, true))
        flags |= FL_DUMMY_ILUMINADO;
    else
        flags &= ~FL_DUMMY_ILUMINADO;
}
