#include "Juego/Efectos/CLucesGraficas.h"

#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Modelos/CConoGrafico.h"
#include "Juego/Mundo/CConoLuz.h"
#include "Juego/Mundo/ConosMundo.h"

#include <algorithm>
#include <cmath>

namespace {

// A graphic scenario's cone list as the cone keeps its drawable there; once the scenario has gone the
// drawable went with it, and nothing is touched.
class CListaConos : public IEscenarioConos {
public:
    explicit CListaConos(CEscenarioGrafico* escenario) : m_escenario(escenario) {}
    CDibujable* CreateDibujableCono() override {
        return m_escenario ? m_escenario->CreateDibujableEnLista(m_escenario->GetListaConos()) : nullptr;
    }
    void DestroyDibujableCono(CDibujable* d) override {
        if (m_escenario) m_escenario->DestroyDibujableDeLista(m_escenario->GetListaConos(), d);
    }
    void Olvida() { m_escenario = nullptr; }
    CEscenarioGrafico* GetEscenario() const { return m_escenario; }

private:
    CEscenarioGrafico* m_escenario;
};

bool Igual(const float a[3], const float b[3]) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

bool Finito(const float p[3]) {
    return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

} // namespace

struct CLucesGraficas::CLuz {
    explicit CLuz(const void* d, int32_t e, CEscenarioGrafico* g) : dueno(d), escenario(e), lista(g) {}
    const void* dueno;
    int32_t escenario;
    float inicio[3] = {}, fin[3] = {};
    float ancho = 0.0f;
    bool vista = false;
    // The list outlives the cone, which gives its drawable back to it.
    CListaConos lista;
    CConoGrafico cono;
};

CLucesGraficas::CLucesGraficas() = default;

CLucesGraficas::~CLucesGraficas() {
    Clear(m_busca);
}

void CLucesGraficas::Sigue(const void* dueno, int32_t escenario, const float inicio[3], const float fin[3],
                           float ancho) {
    if (!Finito(inicio) || !Finito(fin) || !std::isfinite(ancho)) return;
    CEscenarioGrafico* g = m_busca(escenario);
    if (!g) return;
    auto it = std::find_if(m_luces.begin(), m_luces.end(), [&](const std::unique_ptr<CLuz>& l) {
        return l->dueno == dueno && l->lista.GetEscenario() == g && l->escenario == escenario;
    });
    // A scenario freed and made again at the same place took the cone's drawable with it.
    if (it != m_luces.end() && !g->GetListaConos()->FindNodo((*it)->cono.GetDibujable())) {
        (*it)->lista.Olvida();
        m_luces.erase(it);
        it = m_luces.end();
    }
    if (it == m_luces.end()) {
        auto nueva = std::make_unique<CLuz>(dueno, escenario, g);
        if (nueva->cono.Init(&nueva->lista) != 0 || !nueva->cono.Create(inicio, fin, ancho)) return;
        std::copy_n(inicio, 3, nueva->inicio);
        std::copy_n(fin, 3, nueva->fin);
        nueva->ancho = ancho;
        m_luces.push_back(std::move(nueva));
        m_luces.back()->vista = true;
        return;
    }
    CLuz& l = **it;
    l.vista = true;
    if (!Igual(l.inicio, inicio)) {
        std::copy_n(inicio, 3, l.inicio);
        l.cono.SetInicio(l.inicio);
    }
    if (!Igual(l.fin, fin)) {
        std::copy_n(fin, 3, l.fin);
        l.cono.SetFin(l.fin);
    }
    if (l.ancho != ancho) {
        l.ancho = ancho;
        l.cono.SetAncho(l.ancho);
    }
}

void CLucesGraficas::GetConoVista(const float apice[3], float rumbo, float alcance, float inicio[3], float fin[3],
                                  float* ancho) {
    // A level cone's quad spans a width back from its end and five ahead of it.
    const float w = alcance / 6.0f, c = std::cos(rumbo), s = std::sin(rumbo);
    inicio[0] = apice[0] - c;
    inicio[1] = apice[1] - s;
    fin[0] = apice[0] + w * c;
    fin[1] = apice[1] + w * s;
    inicio[2] = fin[2] = apice[2];
    *ancho = w;
}

void CLucesGraficas::Update(const CConosMundo* conos, BuscaEscenario busca) {
    m_busca = busca;
    for (auto& l : m_luces)
        l->vista = false;
    if (conos && busca) {
        for (const auto& p : conos->luces)
            if (const CConoLuz* luz = p.get(); luz && luz->IsVisible())
                Sigue(luz, luz->GetEscenario(), luz->GetInicio(), luz->GetFin(), luz->GetAncho());
        for (const CPintorAreaVista& p : conos->pintores) {
            const CAreaVista* area = p.GetArea();
            float apice[3], rumbo = 0.0f, alcance = 0.0f;
            if (!p.GetBicho() || p.GetTriangulos().empty() || !area || !area->GetCono(apice, &rumbo, &alcance) ||
                !(alcance > 1.0f))
                continue;
            float inicio[3], fin[3], w = 0.0f;
            GetConoVista(apice, rumbo, alcance, inicio, fin, &w);
            Sigue(&p, p.GetEscenarioPintado(), inicio, fin, w);
        }
    }
    for (auto& l : m_luces)
        if (!l->vista && (!busca || busca(l->escenario) != l->lista.GetEscenario())) l->lista.Olvida();
    m_luces.erase(std::remove_if(m_luces.begin(), m_luces.end(),
                                 [](const std::unique_ptr<CLuz>& l) { return !l->vista; }),
                  m_luces.end());
}

void CLucesGraficas::Clear(BuscaEscenario busca) {
    for (auto& l : m_luces)
        if (!busca || busca(l->escenario) != l->lista.GetEscenario()) l->lista.Olvida();
    m_luces.clear();
}
