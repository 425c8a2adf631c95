// The world's attention links.
#include "Juego/Comportamientos/AS_Sentidos/CRegistroAtencion.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>

namespace {

constexpr int32_t MAX_ENLACES = 4096;

bool Retenido(const CBicho* b) {
    return b->GetPortador() || b->GetPropietario() || b->GetPadre();
}

} // namespace

CRegistroAtencion* GetRegistroAtencion() {
    static CRegistroAtencion registro;
    return &registro;
}

void CRegistroAtencion::AddEnlace(CBicho* vigilante, CBicho* objetivo, int32_t color, bool guarda) {
    if (!vigilante || !objetivo || !guarda) return;
    CEnlaceAtencion e;
    e.vigilante.Set(vigilante);
    e.objetivo.Set(objetivo);
    e.color = color;
    m_enlaces.push_back(e);
}

void CRegistroAtencion::RemoveEnlace(CBicho* vigilante, CBicho* objetivo) {
    m_enlaces.erase(std::remove_if(m_enlaces.begin(), m_enlaces.end(),
                                   [&](const CEnlaceAtencion& e) {
                                       return e.vigilante.Get() == vigilante && e.objetivo.Get() == objetivo;
                                   }),
                    m_enlaces.end());
}

void CRegistroAtencion::Update() {
    m_enlaces.erase(std::remove_if(m_enlaces.begin(), m_enlaces.end(),
                                   [](const CEnlaceAtencion& e) {
                                       return !e.vigilante.Get() || !e.objetivo.Get() || Retenido(e.objetivo.Get());
                                   }),
                    m_enlaces.end());
}

int32_t CRegistroAtencion::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t n = int32_t(m_enlaces.size());
    if (SerializeI32(e, &n, f) != 0 || n < 0 || n > MAX_ENLACES) return 1;
    if (e) {
        for (CEnlaceAtencion& l : m_enlaces)
            if (SerializeRefBichoReferencia(e, &l.vigilante, f) != 0 ||
                SerializeRefBichoReferencia(e, &l.objetivo, f) != 0 || SerializeI32(e, &l.color, f) != 0)
                return 1;
        return 0;
    }
    for (int32_t i = 0; i < n; ++i) {
        CEnlaceAtencion l;
        if (SerializeRefBichoReferencia(e, &l.vigilante, f) != 0 || SerializeRefBichoReferencia(e, &l.objetivo, f) != 0 ||
            SerializeI32(e, &l.color, f) != 0)
            return 1;
        m_enlaces.push_back(l);
    }
    return 0;
}
