// Mending a player's mapping that binds one key to two actions (a key window of earlier versions wrote
// such files): the shipped mapping says which action the key belongs to.
#include "Main/Entrada/CMapeadorInput.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <memory>

namespace {

// The actions that have the input alone as one of their alternatives.
std::vector<int> AccionesSolas(const std::vector<CAlternativaAccion>* acciones, int entrada) {
    std::vector<int> r;
    for (int a = 0; a < NUM_ACCIONES; ++a)
        for (const CAlternativaAccion& alt : acciones[a])
            if (alt.numEntradas == 1 && alt.entradas[0] == entrada) {
                r.push_back(a);
                break;
            }
    return r;
}

bool Contiene(const std::vector<int>& v, int x) {
    return std::find(v.begin(), v.end(), x) != v.end();
}

bool MismaAlternativa(const CAlternativaAccion& a, const CAlternativaAccion& b) {
    return a.numEntradas == b.numEntradas && std::equal(a.entradas, a.entradas + a.numEntradas, b.entradas);
}

} // namespace

void CMapeadorInput::QuitaAlternativa(int accion, size_t indice) {
    std::vector<CAlternativaAccion>& alts = m_acciones[accion];
    const CAlternativaAccion quitada = alts[indice];
    alts.erase(alts.begin() + std::ptrdiff_t(indice));
    for (int k = 0; k < quitada.numEntradas; ++k) {
        CEntradaFisica& e = m_entradas[quitada.entradas[k]];
        const bool sigue = std::any_of(alts.begin(), alts.end(), [&](const CAlternativaAccion& a) {
            return std::find(a.entradas, a.entradas + a.numEntradas, quitada.entradas[k]) != a.entradas + a.numEntradas;
        });
        if (sigue) continue;
        uint8_t* fin = std::remove(e.acciones, e.acciones + e.numAcciones, uint8_t(accion));
        e.numAcciones = int32_t(fin - e.acciones);
    }
}

void CMapeadorInput::ReparaDobles() {
    auto fabrica = std::make_unique<CMapeadorInput>();
    fabrica->CreaEntradas();
    if (!fabrica->ReadDocumento(kFicheroDefecto, false)) return;
    std::vector<int> sinTeclas;
    for (int entrada = 0; entrada < NUM_ENTRADAS_FISICAS; ++entrada) {
        const std::vector<int> duenos = AccionesSolas(m_acciones, entrada);
        if (duenos.size() < 2) continue;
        const std::vector<int> deFabrica = AccionesSolas(fabrica->m_acciones, entrada);
        // Only a key the shipped file gives to one of them is mended; two actions the shipped file binds
        // to one key (scrolling and driving) are meant so.
        const bool alguno = std::any_of(duenos.begin(), duenos.end(), [&](int a) { return Contiene(deFabrica, a); });
        if (!alguno) continue;
        for (int a : duenos) {
            if (Contiene(deFabrica, a)) continue;
            std::vector<CAlternativaAccion>& alts = m_acciones[a];
            for (size_t i = alts.size(); i-- > 0;)
                if (alts[i].numEntradas == 1 && alts[i].entradas[0] == entrada) QuitaAlternativa(a, i);
            plat::Traza("%s: la tecla %s es de %s; %s la pierde", kFicheroUsuario, m_entradas[entrada].nombre,
                        GetNombreAccion(deFabrica.front()), GetNombreAccion(a));
            if (alts.empty()) sinTeclas.push_back(a);
        }
    }
    // An action that lost its only key takes its shipped keys that no other action holds alone.
    for (int a : sinTeclas)
        for (const CAlternativaAccion& alt : fabrica->m_acciones[a]) {
            bool libre = true;
            for (int b = 0; b < NUM_ACCIONES && libre; ++b)
                for (const CAlternativaAccion& otra : m_acciones[b])
                    if (MismaAlternativa(otra, alt)) libre = false;
            if (!libre) continue;
            AddAlternativa(a, alt.entradas, alt.numEntradas, kFicheroDefecto, 0);
            plat::Traza("%s: %s vuelve a su tecla de fabrica %s", kFicheroUsuario, GetNombreAccion(a),
                        m_entradas[alt.entradas[0]].nombre);
        }
}
