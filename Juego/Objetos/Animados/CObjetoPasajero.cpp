// Passing scenery: a model drifting through its scenario until it has left it.
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>

namespace {

// Moves a model by a fixed step each tick until it is outside its scenario's rectangle.
// CreaPasajero opens and places the model and stores position, velocity and margin; Tick adds the
// velocity and hands the new place, with the sector found under it, to the model; IsTerminado
// compares that place with the rectangle. The object's m_pos is the one that moves, and the
// model's position is set from it.
CSector* SectorBajoPasajero(int32_t escenario, const float* pos) {
    CMundo* mundo = GetMundo();
    return mundo && escenario >= 0 ? mundo->GetSectorBajo(escenario, pos) : nullptr;
}

bool Finitos(const float* v, int n) {
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

} // namespace

void CObjetoPasajero::ResetPropio() {
    std::memset(m_pos, 0, sizeof m_pos);
    std::memset(m_velocidad, 0, sizeof m_velocidad);
    m_margen = 0.0f;
    m_tipo = TOE_PASAJERO;
}

void CObjetoPasajero::Free() {
    m_modelo.Close();
    m_cargado = 0;
}

int32_t CObjetoPasajero::CreaPasajero(const char* modelo, const char* animacion, int32_t escenario,
                                      const float* pos, const float* velocidad, uint32_t angulo,
                                      int32_t modoSombra, float radio, float altura, float primerFrame) {
    Free();
    ResetPropio();
    // A NaN would make every comparison in IsTerminado false, and the object would never end.
    if (!pos || !velocidad || !Finitos(pos, 3) || !Finitos(velocidad, 3) || !std::isfinite(radio)) return 1;
    if (escenario < 0 || m_modelo.Open(escenario, modelo, nullptr, modoSombra, 0) != 0) return 1;
    float p[3] = {pos[0], pos[1], pos[2]};
    m_modelo.SetPosicion(p, SectorBajoPasajero(escenario, p));
    // The radius doubles as the margin, so the model has to clear the edge by that much before it
    // ends.
    m_margen = radio;
    m_modelo.SetCilindro(radio, altura);
    m_modelo.SetAngulo(angulo);
    m_modelo.SetAnimacion(animacion, true);
    m_modelo.SetFrame(primerFrame);
    if (modoSombra == 1) m_modelo.SetPosicionSombra(p);
    std::memcpy(m_pos, pos, sizeof m_pos);
    std::memcpy(m_velocidad, velocidad, sizeof m_velocidad);
    // Reached only on success: unlike CObjetoAnimSimple, a failed creation leaves the object not
    // loaded.
    m_cargado = 1;
    return 0;
}

void CObjetoPasajero::Tick() {
    if (!m_modelo.IsAbierto()) return;
    // The velocity is in units per tick: 2.5 takes 100 to 102.5.
    for (int k = 0; k < 3; ++k)
        m_pos[k] += m_velocidad[k];
    m_modelo.SetPosicion(m_pos, SectorBajoPasajero(m_modelo.GetEscenario(), m_pos));
    m_modelo.Tick();
}

bool CObjetoPasajero::IsTerminado() const {
    if (!m_modelo.IsAbierto()) return true;
    const CMundo* mundo = GetMundo();
    const CEscenario* e = mundo ? mundo->GetEscenario(m_modelo.GetEscenario()) : nullptr;
    // Without its scenario's rectangle there is nothing to drift through.
    if (!e) return true;
    // With maxX at 1000 and a margin of 50, x = 1050 is still inside and 1051 ends it. Height does
    // not count. An object created beyond the margin is finished at once.
    return m_pos[0] > e->maxX + m_margen || m_pos[0] < e->minX - m_margen || m_pos[1] > e->maxY + m_margen ||
           m_pos[1] < e->minY - m_margen;
}

int32_t CObjetoPasajero::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    // Block, position and remainder must keep this sequence: Serialize rebuilds the model from the
    // first two. The object's own position, margin and velocity follow.
    int32_t r = m_modelo.SerializeBloque(e, f) | SerializeF32s(e, m_modelo.GetPosicionRef(), 3, f);
    if (r == 0) r = m_modelo.Serialize(e, f);
    if (r == 0)
        r = SerializeF32s(e, m_pos, 3, f) | SerializeF32(e, &m_margen, f) | SerializeF32s(e, m_velocidad, 3, f);
    if (r != 0) {
        if (!e) m_modelo.Close();
        return 1;
    }
    if (e) return 0;
    if (!Finitos(m_pos, 3) || !Finitos(m_velocidad, 3) || !std::isfinite(m_margen)) {
        plat::Traza("Paisaje que pasa: estado fuera de rango en la partida");
        m_modelo.Close();
        return 1;
    }
    // The sector is not in the saved game, so it is found again from the position read.
    if (m_modelo.IsAbierto()) m_modelo.SetPosicion(m_pos, SectorBajoPasajero(m_modelo.GetEscenario(), m_pos));
    return 0;
}
