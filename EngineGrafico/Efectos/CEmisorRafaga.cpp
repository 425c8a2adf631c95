// The one-burst emitter and its kinds' lifetime rules.
#include "EngineGrafico/Efectos/CEmisorRafaga.h"

#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/TonoAmbiente.h"
#include "utils/CAleatorio.h"
#include "utils/Geometria/Finitos.h"

#include <algorithm>
#include <cmath>

namespace {

using P = ParametrosParticulas;

// Sparks glow and fade from white-yellow to a dull red and bounce once off the ground; a splash rises as
// pale water that thins out; blood is a short dark spurt that falls back.
constexpr CEmisorRafaga::Regla kReglas[CEmisorRafaga::NUM_TIPOS] = {
    {14, 10, 2.5f, {6.0f, 6.0f, 4.0f}, 0.35f, 0.96f, 0.4f, P::ADITIVO | P::COLOR_LINEAL, {255, 240, 160, 255},
     {160, 40, 0, 255}, 2.0f, 1.0f},
    {18, 16, 3.2f, {3.0f, 3.0f, 2.0f}, 0.3f, 0.98f, 0.0f, P::ALFA_LINEAL | P::COLOR_LINEAL, {225, 238, 255, 230},
     {150, 190, 230, 40}, 2.0f, 3.0f},
    {12, 14, 1.5f, {3.0f, 3.0f, 2.0f}, 0.25f, 0.97f, 0.0f, P::ALFA_LINEAL | P::COLOR_LINEAL, {170, 0, 0, 255},
     {90, 0, 0, 60}, 2.0f, 2.0f},
};

} // namespace

// A kind out of range gets the sparks' row, so the reference is valid for whatever number comes
// in. Init does not lean on this: it refuses such a kind before it reads the table.
const CEmisorRafaga::Regla& CEmisorRafaga::GetRegla(int32_t tipo) {
    return kReglas[tipo >= 0 && tipo < NUM_TIPOS ? tipo : CHISPAS];
}

// Free runs before the checks, so a refused call also drops the burst that was there and leaves
// the kind at -1, which makes Paso do nothing.
int32_t CEmisorRafaga::Init(int32_t tipo, const float* pos) {
    Free();
    if (tipo < 0 || tipo >= NUM_TIPOS || !pos) return 1;
    const Regla& r = kReglas[tipo];
    m_tipo = tipo;
    m_parametros = ParametrosParticulas{};
    for (int k = 0; k < 3; ++k) {
        m_parametros.origen[k] = pos[k];
        m_parametros.dispersion[k] = r.dispersion[k];
    }
    // Born a little above the ground plane so that none starts on its far side.
    m_parametros.origen[2] += 1.0f;
    m_parametros.velocidad[2] = r.velocidadZ;
    m_parametros.tamPool = r.particulas;
    // As many births a step as the pool holds, so one step empties it: all 14 sparks are born
    // together.
    m_parametros.porTick = r.particulas;
    m_parametros.vida = r.vida;
    // The table keeps gravity as a positive pull and the sign turns here: 0.35 for sparks becomes
    // -0.35 along z.
    m_parametros.aceleracion[2] = -r.gravedad;
    m_parametros.amortiguacion[0] = m_parametros.amortiguacion[1] = m_parametros.amortiguacion[2] = r.amortiguacion;
    m_parametros.flagsAspecto = r.flagsAspecto;
    for (int k = 0; k < 4; ++k) {
        m_parametros.colorInicial[k] = r.colorInicial[k];
        m_parametros.colorFinal[k] = r.colorFinal[k];
    }
    m_parametros.tamNacer = r.tamNacer;
    m_parametros.tamMorir = r.tamMorir;
    m_suelo = PlanoParticulas{};
    // A burst at height 50 gives d = -50, while its particles start at 51.
    m_suelo.d = -pos[2];
    // Only the sparks' row has a bounce (0.4); the splash and the blood have 0 and end on touching
    // the ground.
    m_suelo.flags = r.restitucion > 0.0f ? PlanoParticulas::REBOTA : PlanoParticulas::MATA;
    m_suelo.restitucion = r.restitucion;
    m_parametros.numPlanos = 1;
    // The record points at a plane inside this same object, so both must live, and stay in place,
    // as long as the source uses them.
    m_parametros.planos = &m_suelo;
    m_fuente.SetParametros(&m_parametros);
    // Until the first step nothing lives yet; this flag keeps IsTerminado false meanwhile.
    m_fuente.emitiendo = 1;
    return 0;
}

void CEmisorRafaga::Free() {
    m_fuente.Free();
    m_tipo = -1;
}

void CEmisorRafaga::Paso(CAleatorio& azar) {
    if (m_tipo < 0) return;
    m_fuente.Paso(azar);
    // Cleared after the step, not before, or the births would be lost. From here on the burst is
    // finished when its last particle dies.
    m_fuente.emitiendo = 0;
}

void CEmisorRafaga::CalculaAspecto(int32_t camara, const CProyeccion* proyeccion, int32_t* rect) {
    m_fuente.CalculaAspecto(camara, proyeccion, rect);
    // A left edge beyond the right one marks an empty rectangle. Growing it could make it look
    // filled: 1 to 0 widened by 3 would become -2 to 3.
    if (rect[0] > rect[2]) return;
    // The squares reach beyond their centres by half their largest size.
    const int32_t m = int32_t(std::ceil(std::max(m_parametros.tamNacer, m_parametros.tamMorir) * 0.5f)) + 1;
    rect[0] -= m;
    rect[1] -= m;
    rect[2] += m;
    rect[3] += m;
}

void CEmisorRafaga::DibujaSoftware(int32_t camara, CSuperficieDibujo* s, void*) const {
    m_fuente.DibujaSoftware(camara, s);
}

void CEmisorRafaga::DibujaHardware(int32_t camara, CSuperficieDibujo* s) const {
    const ParametrosParticulas* p = m_fuente.GetParametros();
    if (!p || !s || camara < 0 || camara >= NUM_CAMARAS_DIBUJO) return;
    const bool aditivo = (p->flagsAspecto & ParametrosParticulas::ADITIVO) != 0;
    for (const Particula& q : m_fuente.GetParticulas()) {
        if (!q.IsViva()) continue;
        float c[2];
        const float zoom = ImagenAPantallaActual(q.pantalla[camara], c);
        const float tam = zoom * q.escala[camara] * q.tam;
        // Half the side, never under half a pixel, so a distant particle still shows as one pixel.
        // A side of 3 centred at 10 runs from floor(8.5) = 8 to floor(11.5) = 11, 3 wide.
        const float h = tam >= 1.0f ? tam * 0.5f : 0.5f;
        const int32_t x0 = EnteroAcotado(std::floor(c[0] - h)), y0 = EnteroAcotado(std::floor(c[1] - h));
        const CRectangulo r{x0, y0, std::max(1, EnteroAcotado(std::floor(c[0] + h)) - x0),
                            std::max(1, EnteroAcotado(std::floor(c[1] + h)) - y0)};
        // Additive kinds are drawn with full alpha and fade through their colour alone; the others
        // use the particle's own alpha.
        const uint32_t alfa = aditivo ? 255u : q.alfa;
        s->FillRect(r, alfa << 24 | (TonaRGB(q.color) & 0xFFFFFFu), aditivo ? 5 : 6);
    }
}
