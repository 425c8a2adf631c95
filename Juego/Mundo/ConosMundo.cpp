// The world's cone records and the light cones' paint on the floor.
#include "Juego/Mundo/ConosMundo.h"

#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <new>
#include <strings.h>

namespace {

// The lit zone's colour, added to the floor: a warm light, the ring half as strong.
constexpr uint32_t kColorLuz = 0xFF403418u, kColorAnillo = 0xFF201C0Cu;
// Above the floor, as the sight area is.
constexpr float kAlza = 5.0f;

// Sole owner of the records: null until GetConosMundo first succeeds, and every pointer handed out
// from them dies when it is reset.
std::unique_ptr<CConosMundo> g_conos;

// The world passed in is not looked at: the same records serve whichever one is given.
CConosMundo* Conos(CMundo&) {
    return GetConosMundo();
}

} // namespace

CConosMundo* GetConosMundo() {
    if (g_conos) return g_conos.get();
    auto c = std::unique_ptr<CConosMundo>(new (std::nothrow) CConosMundo);
    if (!c) return nullptr;
    // The records are published in g_conos only after both displays initialise, so a failure here
    // leaves nothing half made and the next call tries again from the start.
    for (CPintorAreaVista& p : c->pintores)
        if (p.Init() != 0) return nullptr;
    g_conos = std::move(c);
    return g_conos.get();
}

CConosMundo* FindConosMundo() {
    return g_conos.get();
}

void FreeConosMundo() {
    g_conos.reset();
}

void OlvidaConosMundo(CBicho* bicho) {
    // Tests g_conos directly, so a unit that leaves before the records exist does not cause them
    // to be made.
    if (g_conos) g_conos->Olvida(bicho);
}

void UpdatePintoresVista(CMundo& mundo) {
    CConosMundo* c = GetConosMundo();
    if (!c) return;
    // UpdateConosLuz only appends to this list, so it has to run after this step in a tick; the
    // other way round its triangles would be wiped before drawing.
    c->triangulos.clear();
    // A display not stepped this tick shows nothing.
    if (!g_pConfiguracionJuego || g_pConfiguracionJuego->m_bPermiteVistasAlemanes) {
        // Also taken when there is no configuration object: the display is off only when the
        // setting exists and is false.
        c->pintores[0].SetBicho(mundo.GetBichoFoco());
        c->pintores[0].Update(false);
    } else {
        c->pintores[0].Borra();
    }
    if (CBicho* fijo = mundo.GetListasMundo().bichoConoFijo) {
        c->pintores[1].SetObjeto(fijo);
        c->pintores[1].Update(true);
    } else {
        c->pintores[1].Borra();
    }
}

void CConosMundo::AddPoligono(std::vector<CTrianguloColor>& lista, const float (*puntos)[3], int32_t n,
                              uint32_t color, int32_t escenario) {
    if (!puntos || n < 3 || escenario < 0) return;
    // Point 0 is shared by each triangle: 4 points give (0,1,2) and (0,2,3), and a 20-point
    // contour gives 18 triangles.
    for (int32_t i = 1; i + 1 < n; ++i) {
        CTrianguloColor t{escenario, color, {}};
        for (int k = 0; k < 3; ++k) {
            t.v[0][k] = puntos[0][k];
            t.v[1][k] = puntos[i][k];
            t.v[2][k] = puntos[i + 1][k];
        }
        lista.push_back(t);
    }
}

void CConosMundo::Olvida(CBicho* bicho) {
    for (CPintorAreaVista& p : pintores)
        if (p.GetBicho() == bicho) p.SetBicho(nullptr);
    // The cones stay in the list without an owner. Remove is repeated until it reports nothing
    // more, so a unit listed twice in a cone leaves no stale pointer behind.
    for (auto& l : luces) {
        if (l->GetDueno() == bicho) l->SetDueno(nullptr);
        while (l->iluminados.Remove(bicho)) {
        }
        while (l->objetosIluminados.Remove(bicho)) {
        }
    }
}

CConoLuz* CreateConoLuz(CMundo& mundo, const char* nombre, bool activo) {
    CConosMundo* c = Conos(mundo);
    if (!c) return nullptr;
    auto cono = std::unique_ptr<CConoLuz>(new (std::nothrow) CConoLuz);
    if (!cono) return nullptr;
    cono->Init(nombre, activo);
    c->luces.push_back(std::move(cono));
    // The list holds pointers, so this address stays good while other cones are added or removed;
    // it ends with DestroyConoLuz, FreeConosLuz, a load or the release of the records.
    return c->luces.back().get();
}

void DestroyConoLuz(CMundo& mundo, CConoLuz* cono) {
    CConosMundo* c = Conos(mundo);
    if (!c || !cono) return;
    // Looked up by address, so a cone that is not in the list is left alone.
    auto it = std::find_if(c->luces.begin(), c->luces.end(), [cono](auto& l) { return l.get() == cono; });
    if (it == c->luces.end()) return;
    (*it)->Init(nullptr, false);
    c->luces.erase(it);
}

CConoLuz* FindConoLuz(CMundo& mundo, const char* nombre) {
    CConosMundo* c = Conos(mundo);
    if (!c || !nombre) return nullptr;
    // In order of creation: when two initialised cones share a name, the older one is found.
    for (auto& l : c->luces)
        if (l->IsInit() && strcasecmp(l->GetNombre(), nombre) == 0) return l.get();
    return nullptr;
}

void FreeConosLuz(CMundo& mundo) {
    if (CConosMundo* c = Conos(mundo)) c->luces.clear();
}

namespace {

// Cones past this many in a saved game are corrupt: every soldier carries one lamp at most.
constexpr int32_t kMaxConosLuz = 4096;

const CDescripcionEscenario* Descripcion(CMundo& mundo, int32_t escenario) {
    const CGestorDescEscenarios* g = mundo.GetDescEscenarios();
    return g ? g->GetDescripcion(escenario) : nullptr;
}

// The filter that applies to the scenario: the world's when the scenario takes it, else none.
int32_t FiltroEscenario(CMundo& mundo, int32_t escenario) {
    const CDescripcionEscenario* d = Descripcion(mundo, escenario);
    return d ? d->GetModoVisual() : 0;
}

} // namespace

bool TestFiltro(CMundo& mundo, const float p[3], int32_t escenario, CConoLuz** cono) {
    // Cleared first, so a true result with a null cone means the position is lit without needing a
    // lamp.
    if (cono) *cono = nullptr;
    switch (mundo.GetListasMundo().filtroVisual) {
    case 2:
    case 3:
        return false;
    case 1:
        break;
    default:
        return true;
    }
    if (FiltroEscenario(mundo, escenario) != 1) return true;
    // A query makes no records; without them no lamp exists, and at night the position is dark.
    CConosMundo* c = FindConosMundo();
    if (!c || !p) return false;
    for (auto& l : c->luces)
        if (l->IsActivo() && l->GetEscenario() == escenario && l->ContienePunto(p)) {
            if (cono) *cono = l.get();
            return true;
        }
    return false;
}

bool IsPuntoIluminado(CMundo& mundo, int32_t escenario, const float p[3]) {
    return TestFiltro(mundo, p, escenario);
}

void CalculaLuzFiltro(CMundo& mundo, const float p[3], int32_t escenario, CLuzPosicion& luz) {
    const CDescripcionEscenario* d = Descripcion(mundo, escenario);
    const float angulo0 = d ? d->GetAnguloSombra() : 160.0f, largo0 = d ? d->GetElongSombra() : 0.5f;
    luz.angulo = angulo0;
    luz.largo = largo0;
    luz.cono = nullptr;
    const int32_t filtro = mundo.GetListasMundo().filtroVisual;
    // The scenario's mode decides here: only when it is not 1 does the world's filter settle the
    // answer, and the scenario's own shadow stands.
    if ((d ? d->GetModoVisual() : 0) != 1) {
        luz.iluminado = filtro == 2 || filtro == 3 ? 0 : 1;
        return;
    }
    luz.iluminado = 0;
    CConosMundo* c = FindConosMundo();
    if (!c || !p) return;
    // The first cone whose outer ring holds the position is the one it takes its shadow from; the
    // scenario's further cones may still light it.
    for (auto& l : c->luces) {
        if (!l->IsActivo() || l->GetEscenario() != escenario) continue;
        // Until a cone is chosen, one whose outer ring misses the position is skipped. With the
        // position in the outer ring of A and the inner ellipse of a later B, A is taken first,
        // then B replaces it and marks it lit; without B, A keeps the shadow and it stays unlit.
        if (!luz.cono) {
            if (!l->ContienePuntoExterior(p)) continue;
            luz.cono = l.get();
        }
        if (l->ContienePunto(p)) {
            luz.cono = l.get();
            luz.iluminado = 1;
            break;
        }
    }
    // With no cone the scenario's angle and length set at the top remain; otherwise they are also
    // handed over as the base values.
    if (luz.cono) luz.cono->CalculaSombra(p, &luz.angulo, &luz.largo, !luz.iluminado, angulo0, largo0);
}

bool HayConosLuz() {
    return g_conos && !g_conos->luces.empty();
}

void ClearListasConosLuz() {
    if (g_conos)
        for (auto& l : g_conos->luces)
            l->ClearListas();
}

int32_t SerializeConosLuz(CMundo& mundo, int32_t e, CFlujoGrabacion* f) {
    // Saving makes no records and writes a count of 0 when there are none; loading needs them to
    // hold what it reads.
    CConosMundo* c = e ? FindConosMundo() : GetConosMundo();
    int32_t n = c ? int32_t(c->luces.size()) : 0;
    if (SerializeI32(e, &n, f) != 0) return 1;
    if (e) {
        for (int32_t i = 0; i < n; ++i)
            if (c->luces[size_t(i)]->Serialize(1, f, mundo.GetNumEscenarios()) != 0) return 1;
        return 0;
    }
    // Checked before the present cones are cleared, so a bad count leaves them untouched. A count
    // of 0 is accepted even without records.
    if (n < 0 || n > kMaxConosLuz || (n > 0 && !c)) {
        plat::Traza("Mundo: %d conos de luz en la partida", int(n));
        return 1;
    }
    if (c) c->luces.clear();
    for (int32_t i = 0; i < n; ++i) {
        auto cono = std::unique_ptr<CConoLuz>(new (std::nothrow) CConoLuz);
        if (!cono || cono->Serialize(0, f, mundo.GetNumEscenarios()) != 0) {
            // The old cones are already gone by now, so a failed read ends with an empty list, not
            // a partial one.
            c->luces.clear();
            return 1;
        }
        c->luces.push_back(std::move(cono));
    }
    return 0;
}

void UpdateConosLuz(CMundo& mundo) {
    CConosMundo* c = Conos(mundo);
    if (!c) return;
    for (auto& l : c->luces) {
        if (!l->IsVisible() || l->GetEscenario() < 0) continue;
        // Both contours are filled polygons, so where they overlap the colours add up: 0x20 + 0x40
        // gives 0x60 in the first channel.
        for (bool exterior : {true, false}) {
            float puntos[20][3];
            l->GetContorno(exterior, puntos);
            for (auto& p : puntos)
                p[2] += kAlza;
            c->AddPoligono(puntos, 20, exterior ? kColorAnillo : kColorLuz, l->GetEscenario());
        }
    }
}

bool CMundo::GetLuzPosicion(const float* pos, int32_t escenario, CLuzPosicion* luz) {
    // On false the caller's struct is left as it was. True only says that it was filled in:
    // whether the position is lit is in its iluminado field.
    if (!luz || !HayConosLuz() || escenario < 0 || escenario >= GetNumEscenarios()) return false;
    CalculaLuzFiltro(*this, pos, escenario, *luz);
    return true;
}
