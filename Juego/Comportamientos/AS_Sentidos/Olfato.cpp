// Smell: the odour sources of the smeller's scenario within its radius, by the 3-D squared distance;
// a unit carried in no sector smells from its carrier.
#include "Juego/Comportamientos/AS_Sentidos/Olfato.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>

// Binding a creature and a radius leaves the sense loaded but switched off, so nothing is smelt
// until SetActivo turns it on. Each active Update rebuilds m_olidos from nothing, taking the
// sources from the list set by SetFuentes or else from the world, and uses m_antes from the update
// before to trace only new smells. Serialize saves the binding, flags and radii but not what is
// being smelt, so a loaded game starts with both lists empty.
int32_t Olfato::Init(CBicho* bicho, float radio) {
    Free();
    m_flags &= ~FL_ACTIVO;
    m_radio = radio;
    m_radio2 = radio * radio;
    m_pBicho = bicho;
    m_cargado = 1;
    return 0;
}

void Olfato::SetActivo(bool activo) {
    if (activo)
        m_flags |= FL_ACTIVO;
    else
        m_flags &= ~FL_ACTIVO;
}

void Olfato::Free() {
    if (!m_cargado) return;
    m_olidos.clear();
    m_antes.clear();
    m_cargado = 0;
}

void Olfato::Update() {
    if (!IsActiva()) return;
    m_olidos.clear();
    const CBicho* cuerpo = m_pBicho;
    // Only one step up is taken: if the carrier has no sector either, s stays null and nothing is
    // smelt. Position and scenario then both come from cuerpo, while m_pBicho stays the one left
    // out and named in the trace.
    if (cuerpo && !cuerpo->GetSector()) cuerpo = cuerpo->GetPadre();
    const CSector* s = cuerpo ? cuerpo->GetSector() : nullptr;
    const CListaOlores* fuentes = m_pFuentes;
    if (!fuentes) {
        CMundo* mundo = GetMundo();
        fuentes = mundo ? &mundo->GetOlores() : nullptr;
    }
    if (!s || !fuentes) {
        m_antes.clear();
        return;
    }
    const float* p = cuerpo->GetPosicion();
    for (const CFuenteOlor& f : fuentes->GetFuentes()) {
        const CBicho* de = f.bicho.Get();
        if (de == m_pBicho || !f.sector || f.sector->escenario != s->escenario) continue;
        const float dx = p[0] - f.pos[0], dy = p[1] - f.pos[1], dz = p[2] - f.pos[2];
        const float d2 = dx * dx + dy * dy + dz * dz;
        // Squares are compared to spare the root, and the edge counts as inside: with radius 5, a
        // source offset by (3, 4, 0) gives 25 against 25 and is kept.
        if (d2 > m_radio2) continue;
        m_olidos.push_back(f);
        if (de && std::find(m_antes.begin(), m_antes.end(), de) == m_antes.end())
            plat::Traza("Olfato %s: huele a %s a %.1f", m_pBicho->GetNombre(), de->GetNombre(),
                        double(std::sqrt(d2)));
    }
    // Rebuilt only after the loop, which still needs the previous update's creatures to compare
    // with. Sources without a creature leave a null here, which is harmless because the loop tests
    // de first.
    m_antes.clear();
    for (const CFuenteOlor& f : m_olidos)
        m_antes.push_back(f.bicho.Get());
}

int32_t Olfato::Fallo(int32_t bEscribe) {
    if (!bEscribe) {
        m_olidos.clear();
        m_cargado = 0;
        m_pBicho = nullptr;
        m_flags &= ~FL_ACTIVO;
    }
    return 1;
}

int32_t Olfato::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!bEscribe) {
        m_pBicho = nullptr;
        m_flags &= ~FL_ACTIVO;
        m_olidos.clear();
        m_antes.clear();
    }
    uint8_t cargado = m_cargado;
    if (SerializeU8(bEscribe, &cargado, flujo) != 0) return Fallo(bEscribe);
    if (!bEscribe) m_cargado = cargado;
    if (!cargado) return 0;
    // The record repeats the loaded byte and pads it to a word before the flags.
    uint8_t cabecera[4] = {cargado, 0, 0, 0};
    // Reading goes through a local pointer, so m_pBicho stays null until the whole record has
    // passed its checks.
    CBicho* bicho = m_pBicho;
    if (SerializeDatos(flujo, bEscribe, cabecera, 4) != 0 || SerializeU32(bEscribe, &m_flags, flujo) != 0 ||
        SerializeF32(bEscribe, &m_radio, flujo) != 0 || SerializeF32(bEscribe, &m_radio2, flujo) != 0 ||
        SerializeRefBicho(bEscribe, &bicho, flujo) != 0)
        return Fallo(bEscribe);
    if (bEscribe) return 0;
    // A radius no distance can be measured against, or a loaded sense with nobody to smell for.
    if (cabecera[0] != 1 || cargado != 1 || !std::isfinite(m_radio) || !std::isfinite(m_radio2) ||
        m_radio < 0.0f || m_radio2 < 0.0f || !bicho)
        return Fallo(bEscribe);
    m_pBicho = bicho;
    return 0;
}
