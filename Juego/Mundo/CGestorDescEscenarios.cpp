// The scenario descriptions manager: two passes over the scenario lists (names first, so that
// descriptions can name each other), the per-frame step and the unloading of 3D scenes.
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CurvasColoresMundo.h"

#include "EngineGrafico/Fondo/CLectorAsincrono.h"
#include "EngineGrafico/Fondo/CLectorInerte.h"
#include "EngineGrafico/Libreria/TonoAmbiente.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGraficosEscenario.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <strings.h>

namespace {
// Builds one array of scenario descriptions from the mission list followed by the base list, and
// serves it by index or name. A null list counts as empty. Load fills the names first, then the
// contents, then runs PostLoad; the same index also selects the saved background name. In play,
// ReleaseUso starts a countdown on a 3D scene that has lost its last user, PreparaDibujo runs it
// down and unloads the graphics, and FinDibujo clears the visibility marks that hold it back. Free
// takes everything down, descriptions before the background reader.
int NumItems(const CNodoEtiqueta* lista) {
    return lista ? lista->GetNumItems() : 0;
}
} // namespace

CGestorDescEscenarios::CGestorDescEscenarios() = default;

CGestorDescEscenarios::~CGestorDescEscenarios() {
    // The reader can exist without a load, because GetLectorFondo creates it on demand;
    // FreeSiCargado would then skip it, hence the separate reset.
    FreeSiCargado();
    m_lectorFondo.reset();
}

// Creates the reader on first use and returns a pointer that the manager still owns. A reader that
// fails to start is destroyed and not stored, so the caller gets null and the next call tries
// again.
CFuenteMosaico* CGestorDescEscenarios::GetLectorFondo() {
    if (m_lectorFondo) return m_lectorFondo.get();
    // Without a configuration object, dynamic loading counts as enabled.
    if (g_pConfiguracionJuego && !g_pConfiguracionJuego->m_bCargaDinamica) {
        auto inerte = std::unique_ptr<CLectorInerte>(new (std::nothrow) CLectorInerte);
        if (!inerte || !inerte->Start()) return nullptr;
        plat::Traza("Descripciones de escenario: CARGADINAMICA desactivada, los fondos no se leen");
        m_lectorFondo = std::move(inerte);
        return m_lectorFondo.get();
    }
    auto lector = std::unique_ptr<CLectorAsincrono>(new (std::nothrow) CLectorAsincrono);
    if (!lector || !lector->Start(CLectorAsincrono::CAPACIDAD_ANILLO)) {
        plat::Traza("Descripciones de escenario: el lector de fondos no arranca");
        return nullptr;
    }
    m_lectorFondo = std::move(lector);
    return m_lectorFondo.get();
}

void CGestorDescEscenarios::Init() {
    Free();
    m_refresco = 1;
    m_retardoDescarga = 1;
    m_modoVisual = 0;
}

// Returns 0 on success and 1 on failure. The folder is copied, so the caller's string need not
// outlive the call; a null folder becomes an empty one.
int32_t CGestorDescEscenarios::Load(const CNodoEtiqueta* nodoMundo, const CNodoEtiqueta* listaMision,
                                    const CNodoEtiqueta* listaBase, const char* carpeta, int32_t modoVisual,
                                    const CNodoEtiqueta* especial) {
    if (m_bCargado) Free();
    m_refresco = 1;
    m_retardoDescarga = 1;
    m_modoVisual = modoVisual;
    // Before the descriptions: their pictures and streamed backgrounds take the ambient curve.
    curvas_mundo::Load(nodoMundo, m_modoVisual, nullptr);
    // The sprites and effects take the ambient curve of a mission in night, sepia or tint.
    SetTonoAmbiente(m_modoVisual != 0 ? curvas_mundo::GetAmbiente() : nullptr);
    const char* c = carpeta ? carpeta : "";
    m_carpeta = new (std::nothrow) char[std::strlen(c) + 1];
    if (!m_carpeta) return 1;
    std::strcpy(m_carpeta, c);

    const CNodoEtiqueta* listas[2] = {listaMision, listaBase};
    // Added in 64 bits so that two large int counts cannot overflow.
    const int64_t total = int64_t(NumItems(listaMision)) + NumItems(listaBase);
    if (total <= 0) {
        plat::Traza("Descripciones de escenario: la lista ESCENARIOS esta vacia");
        Free();
        return 1;
    }
    m_descripciones = new (std::nothrow) CDescripcionEscenario[size_t(total)];
    // The trailing parentheses zero the block, so each name reads as an empty string until
    // LoadDescripciones writes it.
    m_nombresFondo = new (std::nothrow) char[size_t(total)][TAM_NOMBRE_FONDO]();
    if (!m_descripciones || !m_nombresFondo) {
        Free();
        return 1;
    }
    // Set before the two passes because FindEscenario and GetDescripcion are bounded by it, and a
    // description receives this manager while it loads.
    m_num = int32_t(total);
    if (LoadNombres(listas, 2) != 0 || LoadDescripciones(listas, 2, especial) != 0) {
        Free();
        return 1;
    }
    // Kept as a separate loop so that a description's PostLoad finds the others already loaded,
    // including those after it.
    for (int32_t i = 0; i < m_num; ++i)
        m_descripciones[i].PostLoad(this);
    m_bCargado = true;
    return 0;
}

int32_t CGestorDescEscenarios::LoadNombres(const CNodoEtiqueta* const* listas, int numListas) {
    // The index runs on across both lists: with 3 mission items and 2 base items, the second base
    // item gets index 4. LoadDescripciones must walk them in the same order.
    int32_t k = 0;
    for (int l = 0; l < numListas; ++l)
        for (int i = 0; i < NumItems(listas[l]); ++i) {
            char nombre[256];
            const CNodoEtiqueta* item = listas[l]->GetItem(i);
            if (item)
                item->GetCadena("NOMBRE", nombre, sizeof(nombre), "Desconocido");
            else
                std::strcpy(nombre, "Desconocido");
            m_descripciones[k++].SetNombre(nombre);
        }
    return 0;
}

int32_t CGestorDescEscenarios::LoadDescripciones(const CNodoEtiqueta* const* listas, int numListas,
                                                 const CNodoEtiqueta* especial) {
    int32_t k = 0;
    for (int l = 0; l < numListas; ++l)
        for (int i = 0; i < NumItems(listas[l]); ++i, ++k) {
            CDescripcionEscenario& d = m_descripciones[k];
            const CNodoEtiqueta* sobrescrito = nullptr;
            // The first override whose name matches exactly, case included, is used; entries
            // without a name are passed over. With no match the description receives null.
            for (int j = 0; j < NumItems(especial) && !sobrescrito; ++j) {
                const CNodoEtiqueta* e = especial->GetItem(j);
                const char* n = e ? e->GetCadenaPtr("NOMBRE", nullptr) : nullptr;
                if (n && std::strcmp(n, d.GetNombre()) == 0) sobrescrito = e;
            }
            const CNodoEtiqueta* item = listas[l]->GetItem(i);
            // One failed description ends the pass, and Load then frees the whole set.
            if (d.Load(this, item, m_carpeta, k, sobrescrito) != 0) return 1;
            // The description's graphics filed its streamed background with the reader; the name is
            // kept (cut to 15 characters) for the saved game.
            std::snprintf(m_nombresFondo[k], TAM_NOMBRE_FONDO, "%.15s", d.GetFicheroFondo());
        }
    return 0;
}

// Can be called again, or after a load that stopped halfway: each pointer is nulled once deleted
// and the tracked list is emptied.
void CGestorDescEscenarios::Free() {
    delete[] m_descripciones;
    m_descripciones = nullptr;
    m_num = 0;
    delete[] m_carpeta;
    m_carpeta = nullptr;
    delete[] m_nombresFondo;
    m_nombresFondo = nullptr;
    // The list holds owning pointers, so each popped item is deleted here.
    CBichoSeguido* s = nullptr;
    while (m_seguidos.PopPrimero(&s))
        delete s;
    // After the descriptions: their graphic scenarios' views are the reader's clients.
    m_lectorFondo.reset();
    m_bCargado = false;
    // The ambient tone is withdrawn before the curves it was taken from are freed.
    SetTonoAmbiente(nullptr);
    curvas_mundo::Free();
}

void CGestorDescEscenarios::FreeSiCargado() {
    // The pointers are tested too, because m_bCargado is set only at the end of Load and a partial
    // load would otherwise be missed.
    if (m_bCargado || m_descripciones || m_carpeta) Free();
}

void CGestorDescEscenarios::RecreateRecursos() {
    for (int32_t i = 0; i < m_num; ++i)
        if (CGraficosEscenario* g = m_descripciones[i].GetGraficos()) g->RecreateRecursos();
}

void CGestorDescEscenarios::Update() {
    m_retardoDescarga = 1;
    for (int32_t i = 0; i < m_num; ++i) {
        m_descripciones[i].GetHuellas().Tick();
        if (CGraficosEscenario* g = m_descripciones[i].GetGraficos()) g->Update();
        m_descripciones[i].EntregaTexturasMoviles();
    }
}

void CGestorDescEscenarios::CollectVisibles() {
    // The world viewer fills the visible set; without one nothing is shown this frame.
    for (int32_t i = 0; i < m_num; ++i)
        m_descripciones[i].m_bMostrado = false;
}

void CGestorDescEscenarios::PreparaDibujo() {
    // A 3D scene that no view shows and no tracked unit pins is unloaded once its countdown runs out.
    for (int32_t i = 0; i < m_num; ++i) {
        CDescripcionEscenario& d = m_descripciones[i];
        // A scene in view does not use up its countdown; the count resumes from the same value
        // once it is out of view.
        if (!d.m_bDescargable || !d.m_bGraficosCargados || d.m_bEnVisibles) continue;
        // Decrement and test happen in the same call: a countdown of 1 unloads at the first call
        // that finds the scene out of view, one of 3 at the third.
        if (d.m_cuentaDescarga > 0) d.m_cuentaDescarga--;
        if (d.m_cuentaDescarga == 0 && d.GetTipo() == CDescripcionEscenario::TIPO_3D)
            d.UnloadGraficos();
    }
    m_refresco = 0;
}

// Must come after PreparaDibujo, which reads these marks; a scene still in view has to be marked
// again before the next one.
void CGestorDescEscenarios::FinDibujo() {
    for (int32_t i = 0; i < m_num; ++i)
        m_descripciones[i].m_bEnVisibles = false;
}

// Gives null for an index out of range, which includes any index while nothing is loaded, as m_num
// is then 0.
CDescripcionEscenario* CGestorDescEscenarios::GetDescripcion(int32_t i) const {
    return i >= 0 && i < m_num ? &m_descripciones[i] : nullptr;
}

// Ignores case and returns the first match, so a mission scenario hides a base one of the same
// name. Returns -1 when there is none.
int32_t CGestorDescEscenarios::FindEscenario(const char* nombre) const {
    if (!nombre) return -1;
    for (int32_t i = 0; i < m_num; ++i)
        if (strcasecmp(m_descripciones[i].GetNombre(), nombre) == 0) return i;
    return -1;
}

CDescripcionEscenario* CGestorDescEscenarios::GetDescripcionPorNombre(const char* nombre) const {
    // A name not found gives -1, which GetDescripcion turns into null.
    return GetDescripcion(FindEscenario(nombre));
}

bool CGestorDescEscenarios::GetAnimacionesTambaleo(int32_t i) const {
    const CDescripcionEscenario* d = GetDescripcion(i);
    return d && d->IsAnimacionesTambaleo();
}
int32_t CGestorDescEscenarios::GetDestinoBuceo(int32_t i) const {
    const CDescripcionEscenario* d = GetDescripcion(i);
    return d ? d->GetDestinoBuceo() : -1;
}
int32_t CGestorDescEscenarios::GetDestinoSalidaBuceo(int32_t i) const {
    const CDescripcionEscenario* d = GetDescripcion(i);
    return d ? d->GetDestinoSalidaBuceo() : -1;
}

int32_t CGestorDescEscenarios::GetNumZonasBuceo(int32_t i) const {
    const CDescripcionEscenario* d = GetDescripcion(i);
    return d ? d->GetZonasBuceo().GetNum() : 0;
}
// Returns -1 when the scenario does not exist but 0 when it lacks zone k; GetDestinoZonaBuceo
// gives 0 in both cases.
int32_t CGestorDescEscenarios::GetZonaBuceo(int32_t i, int32_t k) const {
    const CDescripcionEscenario* d = GetDescripcion(i);
    if (!d) return -1;
    const CZonaBuceo* z = d->GetZonasBuceo().Get(k);
    return z ? z->zona : 0;
}
int32_t CGestorDescEscenarios::GetDestinoZonaBuceo(int32_t i, int32_t k) const {
    const CDescripcionEscenario* d = GetDescripcion(i);
    const CZonaBuceo* z = d ? d->GetZonasBuceo().Get(k) : nullptr;
    return z ? z->destino : 0;
}

CEscenario* CGestorDescEscenarios::GetEscenario(int32_t i) const {
    // The sign is tested before the cast, which would turn -1 into 4294967295.
    return m_escenarios && i >= 0 ? m_escenarios->Get(uint32_t(i)) : nullptr;
}

float CGestorDescEscenarios::GetAlturaMaxima(int32_t i) const {
    const CEscenario* e = GetEscenario(i);
    return e ? e->maxZ : 0.0f;
}

// Never returns null: a bad index or an unloaded manager gives an empty string. The text belongs
// to the manager and lasts until Free.
const char* CGestorDescEscenarios::GetNombreFondo(int32_t i) const {
    return m_nombresFondo && i >= 0 && i < m_num ? m_nombresFondo[i] : "";
}

void CGestorDescEscenarios::AddBichoSeguido(CBicho* bicho) {
    // While the list is locked the request is dropped, not queued, so the caller gets no tracking
    // from this call.
    if (!bicho || m_seguidos.GetNumBloqueos()) return;
    // The list is circular: the walk ends on returning to the head node, which carries no item. A
    // unit already tracked is not added twice.
    for (CNodoListaBase* n = m_seguidos.GetPrimerNodo(); n != m_seguidos.GetCabeza(); n = n->m_sig)
        if (static_cast<CNodoLista<CBichoSeguido*>*>(n)->m_item->bicho == bicho) return;
    auto* s = new (std::nothrow) CBichoSeguido{bicho, -1, -1};
    // The list takes ownership only if Add succeeds; otherwise the new item is deleted here.
    if (s && !m_seguidos.Add(s)) delete s;
}

void CGestorDescEscenarios::ReleaseUso(int32_t i) {
    CDescripcionEscenario* d = GetDescripcion(i);
    if (!d) return;
    // The count stops at 0. Going from 2 to 1 changes nothing else; from 1 to 0 a 3D scene becomes
    // unloadable, and a further call at 0 restarts its countdown.
    if (d->m_usos > 0) d->m_usos--;
    if (d->m_usos == 0 && d->GetTipo() == CDescripcionEscenario::TIPO_3D) {
        d->m_bDescargable = true;
        d->m_cuentaDescarga = m_retardoDescarga;
    }
}
