// The world's attention links.
#include "Juego/Comportamientos/AS_Sentidos/CRegistroAtencion.h"

#include "Juego/Comportamientos/AS_Sentidos/CTrazasLaser.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Unidad/VisionUnidad.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>

namespace {

// Serialize takes 0 to 4096 links in either direction and returns 1 for any other count; 4096
// itself passes.
constexpr int32_t MAX_ENLACES = 4096;

// Any one of the three is enough. The argument is not tested for null, so Update calls this last,
// once the target reference has resolved.
bool Retenido(const CBicho* b) {
    return b->GetPortador() || b->GetPropietario() || b->GetPadre();
}

// The watcher sees the target this tick: alive, his sight on, and the target in his seen lists.
bool IsObjetivoVisto(const CEnlaceAtencion& e) {
    const CBicho* w = e.vigilante.Get();
    const CBicho* t = e.objetivo.Get();
    const VistaTriangular* v = w ? w->GetVista() : nullptr;
    // A null watcher leaves `v` null too, so the test on `v` also covers the call on `w` that
    // follows it.
    if (!t || !v || !w->EstaVivo() || !v->IsActiva()) return false;
    // Both lists count: a target found only among the dummies is still traced.
    for (const auto* lista : {&v->GetVistos(), &v->GetDummiesVistos()})
        for (const CRegistroVisto& r : *lista)
            if (r.objetivo.Get() == t) return true;
    return false;
}

void DibujaEnlace(const CBicho* vigilante, const CBicho* objetivo, int32_t color) {
    CPosOjos ojos;
    if (!GetOjosTraza(vigilante, &ojos)) return;
    uint8_t r, g, b;
    GetColorTraza(color, &r, &g, &b);
    // A target in another scenario gets no trace, even when the watcher's eyes were found.
    if (objetivo->GetEscenario() == vigilante->GetEscenario()) DibujaTrazaBicho(ojos, objetivo, r, g, b);
}

} // namespace

CRegistroAtencion* GetRegistroAtencion() {
    // Built on the first call and kept until the program ends, so every caller shares the same
    // links.
    static CRegistroAtencion registro;
    return &registro;
}

void CRegistroAtencion::AddEnlace(CBicho* vigilante, CBicho* objetivo, int32_t color, bool guarda) {
    if (!vigilante || !objetivo) return;
    if (!guarda) {
        DibujaEnlace(vigilante, objetivo, color);
        return;
    }
    CEnlaceAtencion e;
    e.vigilante.Set(vigilante);
    e.objetivo.Set(objetivo);
    e.color = color;
    // Pairs are not compared with those already kept: adding the same pair twice gives two links,
    // each traced by Update.
    m_enlaces.push_back(e);
}

void CRegistroAtencion::RemoveEnlace(CBicho* vigilante, CBicho* objetivo) {
    // Takes out every link of the pair, whatever its colour; with no match the list stays as it
    // was.
    m_enlaces.erase(std::remove_if(m_enlaces.begin(), m_enlaces.end(),
                                   [&](const CEnlaceAtencion& e) {
                                       return e.vigilante.Get() == vigilante && e.objetivo.Get() == objetivo;
                                   }),
                    m_enlaces.end());
}

void CRegistroAtencion::Update() {
    m_enlaces.erase(std::remove_if(m_enlaces.begin(), m_enlaces.end(),
                                   [](const CEnlaceAtencion& e) {
                                       // The tests run in this order so that Retenido gets a live
                                       // target. A link dropped here is gone for good: putting the
                                       // target down again does not bring it back.
                                       return !e.vigilante.Get() || !e.objetivo.Get() || Retenido(e.objetivo.Get());
                                   }),
                    m_enlaces.end());
    // A link whose target is out of sight stays in the list and is traced again once he is seen.
    for (const CEnlaceAtencion& e : m_enlaces)
        if (IsObjetivoVisto(e)) DibujaEnlace(e.vigilante.Get(), e.objetivo.Get(), e.color);
}

int32_t CRegistroAtencion::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t n = int32_t(m_enlaces.size());
    // When reading, `n` is overwritten with the stored count, so the range test must come before
    // the loop that trusts it.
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
        // Watcher, target, colour: the same order as the writing branch above, which must change
        // together with this one.
        if (SerializeRefBichoReferencia(e, &l.vigilante, f) != 0 || SerializeRefBichoReferencia(e, &l.objetivo, f) != 0 ||
            SerializeI32(e, &l.color, f) != 0)
            return 1;
        m_enlaces.push_back(l);
    }
    return 0;
}
