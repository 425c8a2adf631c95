// The track register's side rule, noting, ageing and lookups.
#include "Juego/UtilesCompor/Pistas/CRegistroPista.h"

#include "Juego/Objetos/CBicho.h"
#include "utils/Geometria/AnguloBinario.h"

#include <algorithm>
#include <cmath>

// Only x and y are kept, since GetLado is the sole reader and works on the ground plan. The points
// and entries already held stay as they are.
void CRegistroPista::SetLinea(const float* inicio, const float* fin) {
    m_inicio[0] = inicio[0];
    m_inicio[1] = inicio[1];
    m_fin[0] = fin[0];
    m_fin[1] = fin[1];
}

// Points keep the order they are added in, which is the order GetPunto numbers them from 0. A side
// other than the two known ones is ignored.
void CRegistroPista::AddPunto(int32_t lado, const CPuntoPista& punto) {
    if (lado == DELANTE)
        m_delante.push_back(punto);
    else if (lado == DETRAS)
        m_detras.push_back(punto);
}

// The line set by SetLinea survives; pointers got earlier from FindPaso or GetPunto do not.
void CRegistroPista::Free() {
    m_delante.clear();
    m_detras.clear();
    m_pasos.clear();
}

// The unsigned subtraction wraps round the full turn, so one comparison splits the circle in
// halves. With the line's direction at 0x40000000, a facing of 0 leaves 0x40000000 and gives
// DELANTE, while a facing of 0x80000000 wraps to 0xC0000000 and gives DETRAS.
int32_t CRegistroPista::GetLado(uint32_t angulo) const {
    const uint32_t direccion = AnguloDesdeRadianes(
        float(std::atan2(double(m_inicio[1] - m_fin[1]), double(m_inicio[0] - m_fin[0]))));
    return direccion - angulo < 0x80000000u ? DELANTE : DETRAS;
}

void CRegistroPista::Registrar(CBicho* bicho) {
    if (!bicho) return;
    const int32_t lado = GetLado(bicho->GetAngulo());
    const bool conPuntos = GetNumPuntos(lado) > 0;
    auto it =
        std::find_if(m_pasos.begin(), m_pasos.end(), [&](const CPasoPista& p) { return p.bicho == bicho; });
    // A creature has at most one entry: noting it again replaces side and age together, so its
    // count starts over.
    if (it != m_pasos.end()) {
        if (conPuntos)
            *it = CPasoPista{bicho, 0, lado};
        else
            m_pasos.erase(it);
    } else if (conPuntos) {
        m_pasos.push_back(CPasoPista{bicho, 0, lado});
    }
}

void CRegistroPista::Envejecer() {
    // Removal comes before ageing, so an entry reaches age 75 on the 75th tick, can still be found
    // then, and goes on the 76th.
    m_pasos.erase(std::remove_if(m_pasos.begin(), m_pasos.end(),
                                 [](const CPasoPista& p) { return p.edad == EDAD_MAXIMA; }),
                  m_pasos.end());
    for (CPasoPista& p : m_pasos)
        p.edad++;
}

// The address alone is compared. The pointer returned lasts until the entries next change.
const CPasoPista* CRegistroPista::FindPaso(const CBicho* bicho) const {
    for (const CPasoPista& p : m_pasos)
        if (p.bicho == bicho) return &p;
    return nullptr;
}

const std::vector<CPuntoPista>* CRegistroPista::Puntos(int32_t lado) const {
    // An unknown side gives null, which the two readers below turn into 0 points or no point.
    return lado == DELANTE ? &m_delante : lado == DETRAS ? &m_detras : nullptr;
}

int32_t CRegistroPista::GetNumPuntos(int32_t lado) const {
    const std::vector<CPuntoPista>* p = Puntos(lado);
    return p ? int32_t(p->size()) : 0;
}

const CPuntoPista* CRegistroPista::GetPunto(int32_t lado, int32_t i) const {
    const std::vector<CPuntoPista>* p = Puntos(lado);
    return p && i >= 0 && i < int32_t(p->size()) ? &(*p)[size_t(i)] : nullptr;
}
