// The pad's target chooser.
#include "Interfaz/Mando/CControlMandoBlancos.h"

#include "Interfaz/Mando/CAccionInterfaz.h"
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Interfaz/Mando/RegistroHerramientas.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Posiciones/ListaPropia.h"
#include "utils/Geometria/AnguloBinario.h"

#include <algorithm>
#include <cmath>

namespace {

// Without a sight of its own a unit looks this far for targets.
constexpr float kAlcanceSinVista = 300.0f;
constexpr uint32_t kTodos = 0xFFFFFFFFu, kFlagBlanco = 16;

// The distance stays squared: GetMasCercano only compares, and squaring keeps the order without a
// root.
float Distancia2(const float* a, const float* b) {
    const float d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
}

} // namespace

namespace {

// The tool the active unit controller's button of that terminal item lends.
CAccionInterfaz* HerramientaItem(int32_t item) {
    // Null when there is no interface, the active controller is not a CControladorMochila, the
    // item is 0 or no button carries it.
    CSupraInterfaz* interfaz = CSupraInterfaz::GetActual();
    auto* c = interfaz ? dynamic_cast<CControladorMochila*>(interfaz->GetControladorActivo()) : nullptr;
    const CItemInterfaz* boton = c && item ? c->FindItemPorId(item) : nullptr;
    return boton ? GetHerramientaInterfaz(boton->GetIndiceAccion()) : nullptr;
}

} // namespace

bool CSelectorBlancos::Start(CBicho* bicho, int32_t modo) {
    // Cleared before the early return, so a start that fails leaves an empty list rather than the
    // previous unit's candidates.
    m_candidatos.clear();
    m_bicho.Set(bicho);
    m_modo = modo;
    CMundo* mundo = GetMundo();
    if (!mundo || !bicho) return false;
    const VistaTriangular* vista = bicho->GetVista();
    const float alcance = vista ? vista->GetLongitud() : kAlcanceSinVista;
    CLista<CBicho*> cerca;
    // MODO_BLANCOS is filtered here by the flag mask; the other modes fetch every unit in range
    // and are narrowed by their tool below.
    mundo->FindBichosCercanos(cerca, bicho, alcance, modo == MODO_BLANCOS ? kFlagBlanco : kTodos, kTodos, kTodos,
                              false);
    // Looked up once for the whole walk. A null tool refuses each unit, so the list ends up empty
    // though Start still returns true.
    CAccionInterfaz* mano = modo == MODO_INTERACCION ? GetHerramientaInterfaz(HERRAMIENTA_MANO) : nullptr;
    CAccionInterfaz* herramienta = modo == MODO_ITEM ? HerramientaItem(m_item) : nullptr;
    RecorreLista(cerca, [&](CBicho* e) {
        if (modo == MODO_INTERACCION && !(mano && mano->IsAplicable(e, bicho))) return true;
        if (modo == MODO_ITEM && !(herramienta && herramienta->IsAplicable(e, bicho))) return true;
        const float* a = bicho->GetPosicion();
        const float* b = e->GetPosicion();
        CCandidato c;
        c.bicho.Set(e);
        // The difference wraps as unsigned: facing 100 and bearing 99 give 1, while bearing 101
        // gives 4294967295 and sorts last.
        c.angulo = bicho->GetAngulo() - AnguloDesdeRadianes(float(std::atan2(b[1] - a[1], b[0] - a[0])));
        m_candidatos.push_back(c);
        return true;
    });
    std::stable_sort(m_candidatos.begin(), m_candidatos.end(),
                     [](const CCandidato& x, const CCandidato& y) { return x.angulo < y.angulo; });
    return true;
}

CBicho* CSelectorBlancos::GetMasCercano() const {
    const CBicho* bicho = m_bicho.Get();
    CBicho* mejor = nullptr;
    float d2 = 0;
    for (const CCandidato& c : m_candidatos) {
        CBicho* e = c.bicho.Get();
        // A reference may no longer resolve to a unit, so it is tested at each call; distances use
        // present positions, not those at Start.
        if (!e || !bicho) continue;
        const float d = Distancia2(bicho->GetPosicion(), e->GetPosicion());
        // The first live candidate enters through !mejor, since d2 starts at 0. Squared distances
        // 25, 9, 9 pick the second.
        if (!mejor || d < d2) {
            mejor = e;
            d2 = d;
        }
    }
    return mejor;
}
