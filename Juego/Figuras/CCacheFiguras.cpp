// The figure cache, the substitution of Japanese soldiers' figures and the animation system's set-up.
#include "Juego/Figuras/CCacheFiguras.h"

#include "Juego/Figuras/CDescripcionFigura.h"
#include "Juego/Figuras/FuenteModelos.h"
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CParametrosGlobales.h"

#include <new>
#include <strings.h>

namespace {

const char* const g_sustituciones[6][2] = {
    {"JAPOFUS.ANI", "ALEFUS.ANI"}, {"JAPOMOCH.ANI", "ALECABO.ANI"},  {"OFIJAPO.ANI", "ALEOFI.ANI"},
    {"JAPO.ANI", "ALEMET.ANI"},    {"JAPOVIGIA.ANI", "ALECABO.ANI"}, {"JAPOMOCHFUS.ANI", "ALEFUS.ANI"},
};

CCacheFiguras* g_pCacheFiguras = nullptr;
FuncionEscenarioGrafico g_funcionEscenario = nullptr;
void* g_usuarioEscenario = nullptr;
bool g_bPersistentes = false;

// Null equals nothing, not even another null.
bool IgualSinCaso(const char* a, const char* b) {
    return a && b && strcasecmp(a, b) == 0;
}

} // namespace

// The caller keeps the index between calls: -2 means not looked up yet, and any other negative
// value reads as off. Without the global parameters the index is left alone, so a later call can
// still search.
bool IsParametroActivo(const char* nombre, int32_t* indice) {
    if (!g_pParametrosGlobales) return false;
    if (*indice == -2) *indice = g_pParametrosGlobales->FindDato(nombre);
    const auto* dato = *indice >= 0 ? g_pParametrosGlobales->GetDato(*indice) : nullptr;
    return dato && (dato->valorBool || dato->valorInt != 0);
}

int32_t CCacheFiguras::Init() {
    Free();
    // Shared by every cache and every later Init, so the name is searched once but its value is
    // read anew each time.
    static int32_t indice = -2;
    m_bSustitucion = IsParametroActivo("QUE_NO_APAREZCAN_BICHOS_JAPONESES", &indice) ? 1 : 0;
    m_bInit = 1;
    return 0;
}

// Deletes the figures themselves, so pointers obtained from GetFigura are invalid afterwards.
void CCacheFiguras::Free() {
    if (m_bInit) {
        CDescripcionFigura* figura = nullptr;
        while (m_figuras.PopPrimero(&figura))
            delete figura;
        m_bInit = 0;
    }
    m_figuras.Clear();
}

// The figure returned belongs to the cache and must not be deleted by the caller. Null means no
// file name, a failed load, or no memory.
CDescripcionFigura* CCacheFiguras::GetFigura(const char* fichero, const char* aspecto) {
    if (!fichero) return nullptr;
    // Done before the search, so that the lookup and the load both use the substitute's name.
    if (m_bSustitucion)
        for (const auto& par : g_sustituciones)
            if (IgualSinCaso(fichero, par[0])) {
                fichero = par[1];
                break;
            }
    // The list is a ring, and the walk ends on coming back to its head, not at a null.
    for (CNodoListaBase* n = m_figuras.GetPrimerNodo(); n != m_figuras.GetCabeza(); n = n->m_sig) {
        CDescripcionFigura* f = static_cast<CLista<CDescripcionFigura*>::Nodo*>(n)->m_item;
        if (!IgualSinCaso(f->GetFichero(), fichero)) continue;
        // Without an aspect the first figure of the file will do. With one, the same file can be
        // held several times, once for each aspect.
        if (!aspecto || IgualSinCaso(GetNombreAspecto(f->m_aspecto), aspecto)) return f;
    }
    auto* figura = new (std::nothrow) CDescripcionFigura;
    if (!figura) return nullptr;
    if (figura->Load(this, fichero, aspecto) != 0) {
        delete figura;
        return nullptr;
    }
    // Set before the figure joins the list, because later searches compare this aspect.
    if (aspecto) figura->SetAspecto(aspecto);
    // A figure the list cannot keep would be neither found again nor freed: it is let go instead.
    if (!m_figuras.Add(figura)) {
        plat::Traza("Figura %s: la cache no puede guardarla", fichero);
        delete figura;
        return nullptr;
    }
    return figura;
}

CCacheFiguras* GetCacheFiguras() {
    return g_pCacheFiguras;
}

int32_t InitSistemaAnimacion() {
    // Persistent animations survive from one set-up to the next, as long as the cache was really
    // initialised.
    if (g_bPersistentes && g_pCacheFiguras && g_pCacheFiguras->IsInit()) return 0;
    FreeSistemaAnimacion();
    if (IFuenteModelos* fuente = GetFuenteModelos()) fuente->ClearDefiniciones();
    g_pCacheFiguras = new (std::nothrow) CCacheFiguras;
    if (!g_pCacheFiguras || PreparaModelosJuego() != 0) return 1;
    return g_pCacheFiguras->Init();
}

// Does nothing while animations are persistent; to release them, SetAnimacionesPersistentes(false)
// must be called first.
void FreeSistemaAnimacion() {
    if (g_bPersistentes) return;
    delete g_pCacheFiguras;
    g_pCacheFiguras = nullptr;
    if (IFuenteModelos* fuente = GetFuenteModelos()) fuente->ClearDefiniciones();
    LiberaModelosJuego();
}

void SetAnimacionesPersistentes(bool persistentes) {
    g_bPersistentes = persistentes;
}

// The user pointer is stored as it is and handed back on each query, so it must stay valid while
// the function is set.
void SetFuncionEscenarioGrafico(FuncionEscenarioGrafico funcion, void* usuario) {
    g_funcionEscenario = funcion;
    g_usuarioEscenario = usuario;
}

// Gives null until a function has been set, so callers must allow for that.
CEscenarioGrafico* GetEscenarioGraficoAnimacion(int32_t escenario) {
    return g_funcionEscenario ? g_funcionEscenario(escenario, g_usuarioEscenario) : nullptr;
}
