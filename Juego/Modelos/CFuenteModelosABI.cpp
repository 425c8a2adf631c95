// The model side the figures are handed: cache resources, two-channel instances, shared definitions.
#include "Juego/Modelos/CFuenteModelosABI.h"

#include <new>
#include <vector>

#include "EngineGrafico/Mallas/CDatosMalla.h"
#include "Juego/Figuras/Vestuario.h"
#include "Juego/Figuras/CDescripcionFigura.h"
#include "Juego/Modelos/CCacheAnimaciones.h"
#include "Juego/Modelos/CRecursoABI.h"

namespace {

// What a definition names, answered by the figure and its resource.
class CFiguraDefiniciones : public IFiguraAnimacion {
public:
    // A figure whose resource is of another kind leaves m_recurso null: animation and mesh queries
    // then answer null or -1, while those that go through the figure still work.
    explicit CFiguraDefiniciones(const CDescripcionFigura* figura)
        : m_figura(figura),
          m_recurso(figura ? dynamic_cast<const CRecursoABI*>(figura->GetRecurso()) : nullptr) {}
    int32_t FindAnimacionABI(const char* nombre) const override {
        return m_figura ? m_figura->FindAnimacionABI(nombre) : -1;
    }
    const CRegistroAnimacion* GetAnimacionABI(int32_t i) const override {
        return m_recurso ? m_recurso->GetListaAnimaciones()->Get(i) : nullptr;
    }
    int32_t FindMalla(const char* nombre) const override {
        return m_recurso ? m_recurso->FindNodo(nombre) : -1;
    }
    int32_t FindGeometria(const char* nombre) const override {
        return m_figura ? m_figura->FindGeometria(nombre) : -1;
    }
    int32_t FindMaterial(const char* nombre) const override {
        return m_figura ? m_figura->FindMaterial(nombre) : -1;
    }
    int32_t FindAspecto(const char* nombre) const override { return GetAspectoPorNombre(nombre); }

private:
    const CDescripcionFigura* m_figura;
    const CRecursoABI* m_recurso;
};

} // namespace

// Binds the instance to the resource, takes the flat shadow node out of the drawn body and fills
// the part state. The part points at the instance's own mesh state, so later changes to that state
// reach it without a copy.
CInstanciaModeloABI::CInstanciaModeloABI(CRecursoABI* recurso) {
    m_instancia.Init(recurso, nullptr);
    m_parte.estado = m_instancia.GetEstado();
    m_parte.mallaPrincipal = 0;
    m_nodoSombra = recurso ? recurso->FindNodo("SOMBRA") : -1;
    // The node mask has two 32-bit words, so a shadow node past 63 cannot be addressed and is
    // treated as absent.
    if (m_nodoSombra >= 64) m_nodoSombra = -1;
    if (m_nodoSombra >= 0)
        m_instancia.GetEstado()->mascara[m_nodoSombra / 32] &= ~(1u << (m_nodoSombra % 32));
    Sincroniza();
}

void CInstanciaModeloABI::RefrescaSombra() {
    const CEstadoMalla* e = m_instancia.GetEstado();
    m_parte.mallaSombra = m_sombra >= 0 ? m_parte.mallaPrincipal : -1;
    for (int k = 0; k < 2; ++k)
        m_parte.nodosSombra[k] = e->mascara[k];
    // Node 37, for example, becomes bit 5 of word 1 with every other bit clear. A simplified
    // shadow on a model without the flat node keeps the full mask copied above.
    if (m_bSimplificada && m_nodoSombra >= 0) {
        m_parte.nodosSombra[0] = m_parte.nodosSombra[1] = 0;
        m_parte.nodosSombra[m_nodoSombra / 32] = 1u << (m_nodoSombra % 32);
    }
}

// Works out the position from channel 0 alone, so a running blend does not affect it. It fails for
// a null output, a node outside the mesh or past the 64 mask bits, or a pose that cannot be
// calculated, and then leaves pos unwritten.
bool CInstanciaModeloABI::GetPosNodo(int32_t nodo, float* pos) {
    const CMallaGrafica* malla = m_instancia.GetMalla();
    const uint32_t n = malla && malla->GetDatos() ? malla->GetDatos()->GetNumNodos() : 0;
    if (!pos || nodo < 0 || uint32_t(nodo) >= n || nodo >= 64) return false;
    // The node alone and its chain up to the root are posed.
    uint32_t mascara[2] = {0, 0};
    mascara[nodo / 32] = 1u << (nodo % 32);
    // Sized for the whole mesh because the pose is written at each node's own index.
    std::vector<CTransformNodo> nodos(n);
    const CCanalABI& canal = m_instancia.GetCanal(0);
    if (!m_instancia.CalculaPoseAnimacion(canal.animacion, mascara, canal.frame, nodos.data())) return false;
    // The pose is calculated with a fresh mesh state that knows nothing of this instance's scale,
    // so the factor is applied here.
    const float escala = m_instancia.GetEstado()->escala;
    for (int k = 0; k < 3; ++k)
        pos[k] = nodos[size_t(nodo)].posicionMundo[k] * escala;
    return true;
}

void CInstanciaModeloABI::SetEstiloSombra(const uint8_t color[3], uint32_t direccion, float elongacion) {
    CEstadoMalla* e = m_instancia.GetEstado();
    for (int k = 0; k < 3; ++k)
        e->colorSombra[k] = color[k];
    e->direccionSombra = direccion;
    e->factorSombra = elongacion;
}

IRecursoFigura* CInstanciaModeloABI::GetRecurso() const {
    return m_instancia.GetRecurso();
}

// Has to follow every change of channel 0 or of the mode, or the part would describe an older
// pose. Animation -1 becomes 0, and frame 7.5 becomes 15.
void CInstanciaModeloABI::Sincroniza() {
    m_parte.palabra1 = m_instancia.GetCanal(0).animacion + 1;
    m_parte.palabra2 = m_instancia.GetModo() != 0 ? 1 : 0;
    m_parte.palabra3 = m_instancia.GetCanal(0).frame * 2.0f;
}

bool CInstanciaModeloABI::SetAnimacion(int32_t abi, float frame, bool atras) {
    // The inner call returns true on failure and takes a forward flag, so both result and
    // direction are inverted.
    const bool hecho = !m_instancia.SetAnimacion(abi, frame, !atras);
    Sincroniza();
    return hecho;
}

bool CInstanciaModeloABI::SetMezcla(int32_t abi, float frame, bool atras, int32_t ticks, bool sincronizada) {
    // The index is checked here because StartTransicion's result only tells whether the index was
    // -1, not whether the animation was accepted.
    if (!m_instancia.GetRecurso() || abi < 0 || abi >= m_instancia.GetRecurso()->GetNumAnimaciones())
        return false;
    // Without synchronisation the mode is 0, in which the outgoing animation keeps running. With
    // ticks at zero or below the change is immediate.
    m_instancia.StartTransicion(abi, ticks, sincronizada ? TRANSICION_SINCRONIZADA : 0, frame, !atras);
    Sincroniza();
    return true;
}

void CInstanciaModeloABI::SetMascara(const uint32_t palabras[2]) {
    m_instancia.GetEstado()->mascara[0] = palabras[0];
    m_instancia.GetEstado()->mascara[1] = palabras[1];
    // The caller's mask may include the flat shadow node, so its bit is cleared again before the
    // shadow is derived from the mask.
    if (m_nodoSombra >= 0)
        m_instancia.GetEstado()->mascara[m_nodoSombra / 32] &= ~(1u << (m_nodoSombra % 32));
    RefrescaSombra();
}

void CInstanciaModeloABI::SetGeometria(int32_t geometria) {
    const CMallaGrafica* malla = m_instancia.GetMalla();
    const int32_t n = malla && malla->GetDatos() ? int32_t(malla->GetDatos()->GetNumSubMallas()) : 0;
    // An index outside the mesh falls back to geometry 0, or to -1 when there are no submeshes:
    // with three, 5 gives 0. The shadow is refreshed next because it copies this index.
    m_parte.mallaPrincipal = geometria >= 0 && geometria < n ? geometria : (n > 0 ? 0 : -1);
    RefrescaSombra();
}

IRecursoFigura* CFuenteModelosABI::GetRecurso(const char* nombre, bool environment) {
    // The environment option counts only when the name is first loaded; later requests share that
    // resource whatever they ask for.
    return m_cache ? m_cache->GetRecursoABI(nombre, environment ? 1 : 0) : nullptr;
}

IInstanciaModelo* CFuenteModelosABI::CreaInstancia(IRecursoFigura* recurso) {
    // A null resource, or one from another model source, yields no instance.
    auto* r = dynamic_cast<CRecursoABI*>(recurso);
    return r ? new (std::nothrow) CInstanciaModeloABI(r) : nullptr;
}

const CDatosDefinicion* CFuenteModelosABI::CreaDefinicion(CDescripcionFigura* figura, CNodoEtiqueta* nodo,
                                                          const char* macro, bool sinErrores) {
    // This query object lives for the call only, so nothing may hold on to it afterwards.
    CFiguraDefiniciones consultas(figura);
    return m_definiciones.GetDefinicion(&consultas, nodo, macro, sinErrores);
}

void StepTransicion(IInstanciaModelo* instancia) {
    if (auto* i = dynamic_cast<CInstanciaModeloABI*>(instancia)) i->StepTransicion();
}

namespace {
// Made once and never destroyed: the cache's lists come from the block pools, which a program start
// resets, so the cache holds models only between PreparaModelosJuego and LiberaModelosJuego.
CCacheAnimaciones* g_cacheJuego = nullptr;
CFuenteModelosABI* g_fuenteJuego = nullptr;
} // namespace

CFuenteModelosABI& GetFuenteModelosJuego() {
    if (!g_fuenteJuego) {
        // The cache comes first because the source keeps a pointer to it.
        g_cacheJuego = new CCacheAnimaciones;
        g_fuenteJuego = new CFuenteModelosABI(g_cacheJuego);
    }
    return *g_fuenteJuego;
}

int32_t PreparaModelosJuego() {
    GetFuenteModelosJuego();
    // Any models from an earlier preparation are freed before the folders are set. The result is
    // nonzero when a bucket list could not be allocated.
    return g_cacheJuego->SetCarpetas("DATA\\ANIMS\\GRL\\", "DATA\\ANIMS\\ABI\\");
}

void LiberaModelosJuego() {
    // Empties the cache but keeps the cache and source objects, so references to the source stay
    // valid while resource pointers do not.
    if (g_cacheJuego) g_cacheJuego->Free();
}
