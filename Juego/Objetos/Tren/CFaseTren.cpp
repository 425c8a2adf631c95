/*
 * Runs the train's clock, speed and bumps, and holds wagon picture libraries that are requested,
 * loaded, drawn and released one by one. PideVagon marks an entry for a later Tick to load, while
 * DibujaVagon loads at once if the picture is needed sooner. Init switches the wagon table on and
 * Free switches it off; with it off, requests and drawing do nothing. One global phase is owned
 * here and lent to the renderer as a plain pointer, so the renderer must let go before the phase
 * is destroyed.
 */
#include "Juego/Objetos/Tren/CFaseTren.h"

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstdio>
#include <memory>

// Indexed by direction first and wagon second, the reverse of m_tabla. Direction 0, wagon 0 puts
// the body at 4347, 601 and the shadow at 4230, 721, with a size of 516 by 613.
const int32_t CFaseTren::kVagones[kNumDirecciones][kNumVagones][6] = {
    {{4347, 601, 4230, 721, 516, 613}, {4004, 802, 3929, 892, 396, 465}, {3519, 941, 3477, 1014, 526, 560},
     {3062, 1122, 3000, 1201, 499, 553}, {2676, 1275, 2594, 1375, 423, 498}, {2290, 1420, 2201, 1518, 423, 504},
     {1871, 1597, 1822, 1651, 466, 501}, {1462, 1766, 1412, 1802, 466, 504}, {1011, 1884, 945, 1965, 499, 557},
     {550, 2055, 483, 2137, 499, 558}, {122, 2200, 45, 2307, 466, 535}},
    {{3400, 2896, 3409, 2956, 365, 360}, {3207, 2725, 3209, 2761, 282, 282}, {2914, 2421, 2915, 2471, 388, 389},
     {2668, 2119, 2669, 2162, 333, 334}, {2441, 1855, 2444, 1905, 302, 305}, {2214, 1602, 2216, 1651, 302, 309},
     {1960, 1378, 1964, 1405, 353, 352}, {1723, 1117, 1725, 1144, 352, 353}, {1481, 797, 1482, 840, 333, 332},
     {1215, 501, 1216, 544, 332, 333}, {963, 210, 965, 267, 331, 338}},
    {{116, 2537, 136, 2660, 615, 613}, {579, 2448, 585, 2528, 396, 465}, {934, 2262, 942, 2349, 526, 561},
     {1418, 2100, 1426, 2181, 499, 553}, {1879, 1941, 1887, 2038, 424, 498}, {2266, 1797, 2274, 1895, 423, 504},
     {2642, 1676, 2656, 1731, 466, 500}, {3050, 1530, 3063, 1581, 466, 503}, {3469, 1337, 3477, 1418, 499, 559},
     {3930, 1166, 3938, 1247, 499, 558}, {4391, 990, 4399, 1089, 464, 534}},
    {{1261, 280, 1257, 416, 365, 360}, {1537, 625, 1535, 704, 282, 282}, {1724, 870, 1723, 935, 389, 386},
     {2025, 1172, 2023, 1244, 333, 335}, {2283, 1447, 2277, 1540, 302, 305}, {2510, 1700, 2502, 1789, 302, 307},
     {2713, 1986, 2710, 2038, 352, 352}, {2951, 2244, 2948, 2300, 352, 352}, {3212, 2487, 3212, 2563, 333, 332},
     {3479, 2783, 3477, 2859, 332, 334}, {3732, 3082, 3723, 3156, 331, 334}},
};

int32_t CFaseTren::Init() {
    Free();
    m_velocidad = m_velocidadObjetivo = kVelocidad;
    m_reloj = kRelojInicial;
    m_relojInicial = int32_t(kRelojInicial);
    m_reservado = 0;
    m_azar.Set(kSemilla);
    // The table goes live before the shared library is tried, so the early return below still
    // leaves the wagons loadable.
    m_bTabla = 1;
    for (float& b : m_baches)
        b = 0.0f;
    m_libreria = g_pFactoriaGRL ? g_pFactoriaGRL->LoadTonada(kLibreria) : nullptr;
    if (!m_libreria) {
        plat::Traza("Fase del tren: falta %s", kLibreria);
        return 1;
    }
    // The pictures are drawn through their palettes' screen ramps.
    m_libreria->BuildRampasPaletas(g_FormatoRGB565);
    m_bInicializada = 1;
    return 0;
}

void CFaseTren::LiberaVagones() {
    for (auto& fila : m_tabla)
        for (CVagon& v : fila) {
            if (v.libreria && g_pFactoriaGRL) g_pFactoriaGRL->Release(v.libreria);
            // A fresh entry drops both the pointer and a pending request, so a second call does
            // not release a library twice.
            v = CVagon();
        }
}

void CFaseTren::Free() {
    // The wagon table outlives a failed initialisation: its libraries go whatever the phase's own did.
    LiberaVagones();
    m_bTabla = 0;
    if (m_bInicializada && m_libreria && g_pFactoriaGRL) g_pFactoriaGRL->Release(m_libreria);
    m_libreria = nullptr;
    m_bInicializada = 0;
    // Because the state is zeroed here, Init has to seed the generator after calling Free, not
    // before.
    m_azar.SetEstado(0);
}

bool CFaseTren::IsVagonLevantado(int32_t vagon) const {
    // The raised position moves on every 6 ticks and comes round after 36, with wagons six apart
    // raised together. At clock 85, 85 / 6 = 14 and 14 % 6 = 2, so the wagons whose index % 6 is 3
    // are up: 3 and 9. From clock 90 it is 2 and 8.
    return Valido(vagon, 0) && int32_t((m_reloj / 6) % 6) == 5 - vagon % 6;
}

void CFaseTren::Tick() {
    m_velocidad = m_velocidadObjetivo;
    m_reloj += 1;
    // The bumps follow the clock just advanced, so GetBache agrees with GetReloj after the tick.
    for (int32_t i = 0; i < kNumVagones; ++i)
        m_baches[i] = IsVagonLevantado(i) ? 1.0f : 0.0f;
    if (!m_bTabla) return;
    for (int32_t w = 0; w < kNumVagones; ++w)
        for (int32_t d = 0; d < kNumDirecciones; ++d)
            if (m_tabla[w][d].pedido && !m_tabla[w][d].libreria) {
                // Cleared before the attempt: a library that fails to load is not tried again
                // every tick but waits for a new request. The return ends this tick's loading even
                // after a failure.
                m_tabla[w][d].pedido = 0;
                Carga(w, d);
                return;
            }
}

void CFaseTren::Carga(int32_t w, int32_t d) {
    if (!g_pFactoriaGRL) return;
    char ruta[64];
    // File names count wagons from 1 and give the direction in degrees: wagon 0, direction 1 is
    // V01_V90.GRL.
    std::snprintf(ruta, sizeof(ruta), "DATA\\FASETREN\\V%.2d_V%d.GRL", int(w + 1), int(d * 90));
    m_tabla[w][d].libreria = g_pFactoriaGRL->LoadTonada(ruta);
    if (m_tabla[w][d].libreria) m_tabla[w][d].libreria->BuildRampasPaletas(g_FormatoRGB565);
    plat::Traza("Fase del tren: vagon %d visto a %d grados %s", int(w + 1), int(d * 90),
                m_tabla[w][d].libreria ? "cargado" : "sin dibujo");
}

bool CFaseTren::PideVagon(int32_t w, int32_t d) {
    if (m_bTabla && Valido(w, d) && !m_tabla[w][d].libreria) m_tabla[w][d].pedido = 1;
    return true;
}

bool CFaseTren::DibujaVagon(int32_t w, int32_t d, bool cuerpo, CSuperficieDibujo* s, const int32_t origen[2],
                            int32_t bache) {
    if (!m_bTabla || !Valido(w, d)) return true;
    CVagon& v = m_tabla[w][d];
    // Drawing cannot wait for Tick, so the load happens here, outside its limit of one a tick.
    if (!v.libreria) {
        v.pedido = 0;
        Carga(w, d);
    }
    if (!v.libreria || !s || !origen) return true;
    const CImagen* im = v.libreria->GetImagen(cuerpo ? "VAGON" : "SOMBRA");
    if (!im) return true;
    const int32_t* t = kVagones[d][w];
    // With an origin of 4000, 500 and a bache of 1, the body of wagon 0 in direction 0 lands at
    // 4347 - 4000 = 347 across and 601 - 500 + 1 = 102 down.
    const int32_t x = (cuerpo ? t[0] : t[2]) - origen[0], y = (cuerpo ? t[1] : t[3]) - origen[1] + bache;
    s->DrawImagen(x, y, im, 0, nullptr, 1, 0, 0, nullptr, 0, 1.0f);
    return true;
}

void CFaseTren::LiberaVagon(int32_t w, int32_t d) {
    if (!Valido(w, d)) return;
    CVagon& v = m_tabla[w][d];
    if (v.pedido && !v.libreria) {
        v.pedido = 0;
        return;
    }
    if (v.libreria && g_pFactoriaGRL) g_pFactoriaGRL->Release(v.libreria);
    v = CVagon();
}

int32_t CFaseTren::Serialize(int32_t e, CFlujoGrabacion* f) {
    // Everything passes through local copies, so a read that fails or is refused leaves the
    // running phase untouched. The order of the calls is the layout of the record.
    uint32_t estado = m_azar.GetEstado(), reloj = m_reloj;
    float velocidad = m_velocidad, objetivo = m_velocidadObjetivo;
    int32_t inicial = m_relojInicial, reservado = m_reservado;
    if (SerializeU32(e, &estado, f) != 0 || SerializeU32(e, &reloj, f) != 0 ||
        SerializeF32(e, &velocidad, f) != 0 || SerializeF32(e, &objetivo, f) != 0 ||
        SerializeI32(e, &inicial, f) != 0 || SerializeI32(e, &reservado, f) != 0)
        return 1;
    if (e) return 0;
    if (!std::isfinite(velocidad) || !std::isfinite(objetivo)) {
        plat::Traza("Fase del tren: la partida guarda una velocidad que no es un numero");
        return 1;
    }
    m_azar.SetEstado(estado);
    m_reloj = reloj;
    m_velocidad = velocidad;
    m_velocidadObjetivo = objetivo;
    m_relojInicial = inicial;
    m_reservado = reservado;
    // The bumps are not in the record; they are worked out again from the restored clock.
    for (int32_t i = 0; i < kNumVagones; ++i)
        m_baches[i] = IsVagonLevantado(i) ? 1.0f : 0.0f;
    return 0;
}

bool CFaseTren::IsEscenarioTren(const CEscenarioGrafico* escenario) const {
    const CMundo* mundo = GetMundo();
    const CGestorDescEscenarios* d = mundo ? mundo->GetDescEscenarios() : nullptr;
    if (!escenario || !d) return false;
    for (int32_t i = 0; i < d->GetNumDescripciones(); ++i)
        if (GetEscenarioGraficoAnimacion(i) == escenario) {
            const CDescripcionEscenario* desc = d->GetDescripcion(i);
            return desc && desc->IsFaseTren();
        }
    return false;
}

namespace {
std::unique_ptr<CFaseTren> g_faseTren;
}

bool EsFaseTren(const CMundo& mundo) {
    const CGestorDescEscenarios* d = mundo.GetDescEscenarios();
    const CDescripcionEscenario* primera = d ? d->GetDescripcion(0) : nullptr;
    return primera && primera->IsFaseTren();
}

CFaseTren* GetFaseTren() {
    return g_faseTren.get();
}

CFaseTren* CreaFaseTren() {
    // The renderer lets go of the old phase first, since the assignment below destroys it. The new
    // one is handed over after Init has set it up.
    SetFaseTrenGrafica(nullptr);
    g_faseTren = std::make_unique<CFaseTren>();
    g_faseTren->Init();
    SetFaseTrenGrafica(g_faseTren.get());
    plat::Traza("Fase del tren: en marcha (reloj %u, velocidad %.2f)", unsigned(g_faseTren->GetReloj()),
                double(g_faseTren->GetVelocidad()));
    return g_faseTren.get();
}

void FreeFaseTren() {
    // If the renderer holds a different phase, that one is left in place.
    if (GetFaseTrenGrafica() == g_faseTren.get()) SetFaseTrenGrafica(nullptr);
    g_faseTren.reset();
}
