/*
 * Keeps a graphic cone in step with each visible light by mark and sweep: Update unmarks all
 * records, marks those it matches or creates while walking the lights, then erases the rest. The
 * cone's drawable lives in a list of the graphic scenario, reached through a small adapter held in
 * the same record. Before a record is dropped, the lookup callback tells whether its scenario
 * index still leads to the same graphic scenario. If it doesn't, the adapter forgets the scenario
 * first, so that destroying the cone leaves that list alone.
 */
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

// Exact comparison is enough, since the stored values are plain copies of the light's: an unmoved
// light compares equal, and the smallest move counts as a change.
bool Igual(const float a[3], const float b[3]) {
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

bool Finito(const float p[3]) {
    return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

} // namespace

struct CLucesGraficas::CLuz {
    explicit CLuz(const CConoLuz* l, int32_t e, CEscenarioGrafico* g) : luz(l), escenario(e), lista(g) {}
    const CConoLuz* luz;
    int32_t escenario;
    // The ends and width last given to the cone, kept to tell what changed since.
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

void CLucesGraficas::Update(const CConosMundo* conos, BuscaEscenario busca) {
    // Kept for the destructor, which has no lookup of its own to pass to Clear.
    m_busca = busca;
    for (auto& l : m_luces)
        l->vista = false;
    if (conos && busca)
        for (const auto& p : conos->luces) {
            const CConoLuz* luz = p.get();
            // A light skipped here stays unmarked, so a cone it already had is dropped at the end
            // of this call.
            if (!luz || !luz->IsVisible() || !Finito(luz->GetInicio()) || !Finito(luz->GetFin()) ||
                !std::isfinite(luz->GetAncho()))
                continue;
            CEscenarioGrafico* g = busca(luz->GetEscenario());
            if (!g) continue;
            // All three must match: a light that moved to another scenario gets a new record
            // there, and its old one falls in the sweep.
            auto it = std::find_if(m_luces.begin(), m_luces.end(), [&](const std::unique_ptr<CLuz>& l) {
                return l->luz == luz && l->lista.GetEscenario() == g && l->escenario == luz->GetEscenario();
            });
            // A scenario freed and made again at the same place took the cone's drawable with it.
            if (it != m_luces.end() && !g->GetListaConos()->FindNodo((*it)->cono.GetDibujable())) {
                (*it)->lista.Olvida();
                // The erase destroys the cone, so the adapter has to forget the scenario before
                // it.
                m_luces.erase(it);
                it = m_luces.end();
            }
            if (it == m_luces.end()) {
                auto nueva = std::make_unique<CLuz>(luz, luz->GetEscenario(), g);
                // On failure the new record dies here without entering the list, and the light is
                // tried again on the next Update.
                if (nueva->cono.Init(&nueva->lista) != 0 ||
                    !nueva->cono.Create(luz->GetInicio(), luz->GetFin(), luz->GetAncho()))
                    continue;
                std::copy_n(luz->GetInicio(), 3, nueva->inicio);
                std::copy_n(luz->GetFin(), 3, nueva->fin);
                nueva->ancho = luz->GetAncho();
                m_luces.push_back(std::move(nueva));
                // Without the mark the sweep below would erase the cone just made.
                m_luces.back()->vista = true;
                continue;
            }
            CLuz& l = **it;
            l.vista = true;
            if (!Igual(l.inicio, luz->GetInicio())) {
                std::copy_n(luz->GetInicio(), 3, l.inicio);
                l.cono.SetInicio(l.inicio);
            }
            if (!Igual(l.fin, luz->GetFin())) {
                std::copy_n(luz->GetFin(), 3, l.fin);
                l.cono.SetFin(l.fin);
            }
            if (l.ancho != luz->GetAncho()) {
                l.ancho = luz->GetAncho();
                l.cono.SetAncho(l.ancho);
            }
        }
    // The stored pointer is only compared here, not followed. Without a lookup each unmarked
    // record forgets its scenario.
    for (auto& l : m_luces)
        if (!l->vista && (!busca || busca(l->escenario) != l->lista.GetEscenario())) l->lista.Olvida();
    m_luces.erase(std::remove_if(m_luces.begin(), m_luces.end(),
                                 [](const std::unique_ptr<CLuz>& l) { return !l->vista; }),
                  m_luces.end());
}

void CLucesGraficas::Clear(BuscaEscenario busca) {
    for (auto& l : m_luces)
        if (!busca || busca(l->escenario) != l->lista.GetEscenario()) l->lista.Olvida();
    // Records that did not forget their scenario give their drawables back to its list here.
    m_luces.clear();
}
