// The difficulty table: reading it with its checks.
#include "Menus/CTablaDificultad.h"

#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

namespace {
// Reads difficulty limits from a tagged file into a fixed table by level and criterion and hands
// them out through a range-checked getter. Load empties the table first, gathers each entry in a
// local array and copies it over only when the whole entry passes, so a refused entry never leaves
// a level half written. After a load that accepts no entry the getter answers zeros.
constexpr int32_t kMaxLimite = 10000000;
} // namespace

void CTablaDificultad::Clear() {
    m_cargada = false;
    for (auto& nivel : m_limites)
        for (auto& c : nivel)
            c[0] = c[1] = 0;
}

int32_t CTablaDificultad::Load(const char* fichero) {
    Clear();
    CFicheroEtiquetas* doc =
        g_pGestorParser && fichero ? g_pGestorParser->LoadFichero(fichero, nullptr) : nullptr;
    if (!doc) {
        plat::Traza("Dificultad: no se puede leer %s; las notas van apagadas", fichero ? fichero : "");
        return 1;
    }
    const CNodoEtiqueta* raiz = doc->GetRaiz();
    int32_t leidos = 0;
    for (int32_t i = 0; raiz && i < raiz->GetNumItems(); ++i) {
        const CNodoEtiqueta* e = raiz->GetItem(i);
        const int32_t nivel = e ? e->GetInt("NIVEL", -1) : -1;
        // The default of -1 makes an entry without NIVEL fail the same range test as a wrong one.
        if (nivel < 0 || nivel >= kNiveles) {
            plat::Traza("Dificultad: %s, entrada %d sin NIVEL valido; no se usa", fichero, i);
            continue;
        }
        // Starts at zero, so an omitted criterion stores 0 and 0, even over an earlier entry for
        // the same level.
        int32_t limites[kCriterios][2] = {};
        bool ok = true;
        for (int32_t c = 0; ok && c < kCriterios; ++c) {
            const CNodoEtiqueta* par = e->GetHijo(kClaves[c]);
            if (!par) continue; // a criterion not given stays switched off
            if (par->GetNumItems() != 2) {
                ok = false;
                break;
            }
            for (int32_t k = 0; k < 2; ++k) {
                const CNodoEtiqueta* v = par->GetItem(k);
                limites[c][k] = v ? v->ToInt() : -1;
                // A missing value arrives as -1 and fails here too. The pair 0 and 10000000
                // passes; 10000001 refuses all the entry's criteria.
                if (limites[c][k] < 0 || limites[c][k] > kMaxLimite) ok = false;
            }
        }
        if (!ok) {
            plat::Traza("Dificultad: %s, nivel %d con limites fuera de rango; no se usa", fichero, nivel);
            continue;
        }
        for (int32_t c = 0; c < kCriterios; ++c)
            for (int32_t k = 0; k < 2; ++k)
                m_limites[nivel][c][k] = limites[c][k];
        leidos++;
    }
    g_pGestorParser->Release(doc);
    // One accepted entry is enough for success; levels without one keep their zeros.
    m_cargada = leidos > 0;
    return m_cargada ? 0 : 1;
}

void CTablaDificultad::GetLimites(int32_t nivel, int32_t criterio, int32_t* mejor, int32_t* peor) const {
    const bool ok = nivel >= 0 && nivel < kNiveles && criterio >= 0 && criterio < kCriterios;
    if (mejor) *mejor = ok ? m_limites[nivel][criterio][0] : 0;
    if (peor) *peor = ok ? m_limites[nivel][criterio][1] : 0;
}
