// The world's cone records and the light cones' paint on the floor.
#include "Juego/Mundo/ConosMundo.h"

#include "Juego/Mundo/CMundo.h"
#include "utils/Configuracion/CConfiguracionJuego.h"

#include <algorithm>
#include <new>
#include <strings.h>

namespace {

// The lit zone's colour, added to the floor: a warm light, the ring half as strong.
constexpr uint32_t kColorLuz = 0xFF403418u, kColorAnillo = 0xFF201C0Cu;
// Above the floor, as the sight area is.
constexpr float kAlza = 5.0f;

std::unique_ptr<CConosMundo> g_conos;

CConosMundo* Conos(CMundo&) {
    return GetConosMundo();
}

} // namespace

CConosMundo* GetConosMundo() {
    if (g_conos) return g_conos.get();
    auto c = std::unique_ptr<CConosMundo>(new (std::nothrow) CConosMundo);
    if (!c) return nullptr;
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
    if (g_conos) g_conos->Olvida(bicho);
}

void UpdatePintoresVista(CMundo& mundo) {
    CConosMundo* c = GetConosMundo();
    if (!c) return;
    c->triangulos.clear();
    // A display not stepped this tick shows nothing.
    if (!g_pConfiguracionJuego || g_pConfiguracionJuego->m_bPermiteVistasAlemanes) {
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
    return c->luces.back().get();
}

void DestroyConoLuz(CMundo& mundo, CConoLuz* cono) {
    CConosMundo* c = Conos(mundo);
    if (!c || !cono) return;
    auto it = std::find_if(c->luces.begin(), c->luces.end(), [cono](auto& l) { return l.get() == cono; });
    if (it == c->luces.end()) return;
    (*it)->Init(nullptr, false);
    c->luces.erase(it);
}

CConoLuz* FindConoLuz(CMundo& mundo, const char* nombre) {
    CConosMundo* c = Conos(mundo);
    if (!c || !nombre) return nullptr;
    for (auto& l : c->luces)
        if (l->IsInit() && strcasecmp(l->GetNombre(), nombre) == 0) return l.get();
    return nullptr;
}

void FreeConosLuz(CMundo& mundo) {
    if (CConosMundo* c = Conos(mundo)) c->luces.clear();
}

bool IsPuntoIluminado(CMundo& mundo, int32_t escenario, const float p[3]) {
    CConosMundo* c = Conos(mundo);
    if (!c) return false;
    for (auto& l : c->luces)
        if (l->IsActivo() && l->GetEscenario() == escenario && l->ContienePunto(p)) return true;
    return false;
}

void UpdateConosLuz(CMundo& mundo) {
    CConosMundo* c = Conos(mundo);
    if (!c) return;
    for (auto& l : c->luces) {
        l->ClearListas();
        if (!l->IsVisible() || l->GetEscenario() < 0) continue;
        for (bool exterior : {true, false}) {
            float puntos[20][3];
            l->GetContorno(exterior, puntos);
            for (auto& p : puntos)
                p[2] += kAlza;
            c->AddPoligono(puntos, 20, exterior ? kColorAnillo : kColorLuz, l->GetEscenario());
        }
    }
}
