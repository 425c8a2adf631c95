// The world view window: its scenario and renderer, camera steps, drawing, pick and mouse routing.
#include "Interfaz/Visor/CVentanaMundo.h"
#include "EngineGrafico/Render/CEfectosPantalla.h"
#include "EngineGrafico/Render/CLoteOlas.h"
#include "Juego/Mundo/ListasMundo.h"

#include "Depuracion/CDepuracionMision.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Fondo/CMosaicoFondo.h"
#include "EngineGrafico/Render/CElementoGrafico.h"
#include "EngineGrafico/Render/CEncuadre.h"
#include "EngineGrafico/Render/CVistaMosaicoFondo.h"
#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Interfaz/Visor/CGraficosEscenarioMotor.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Interfaz/Visor/NombreVisible.h"
#include "Interfaz/Visor/NivelesZoom.h"
#include "Juego/Contratos/EntradaAplicacion.h"
#include "Juego/Efectos/CLucesGraficas.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMapaMundo.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/ConosMundo.h"
#include "Sonido/CLienzoDebug.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Volumenes/CAreaBase.h"
#include "Juego/Volumenes/VolumenesBasicos.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Textos/CTablaTextos.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

// Shows one scenario through a renderer made by its graphic, moves a camera over it and turns
// mouse points into world picks. Points pass through three spaces: window pixels, the picture
// coordinates called mapa, and world coordinates called mundo; Encuadra links the first two and
// the projection the last two. SetEscenario builds the renderer and the limits, UpdateCamara
// advances scroll, zoom, following and travel by one step, and Draw paints the result.
// UpdateSeleccion and OnMouse both go through Pick, which keeps its last result and reuses the
// ray's part while point, scenario and view stay the same.
int32_t CVentanaMundo::s_serie = 0;

namespace {

// Gives null without a world, without its description manager, or for an id out of range. The -1
// that m_escenario holds after Free is covered, so callers pass m_escenario as it is and test just
// the result.
CDescripcionEscenario* Descripcion(int32_t escenario) {
    CMundo* mundo = GetMundo();
    CGestorDescEscenarios* d = mundo ? mundo->GetDescEscenarios() : nullptr;
    return d && escenario >= 0 && escenario < d->GetNumDescripciones() ? d->GetDescripcion(escenario)
                                                                       : nullptr;
}

// The list is a ring: the walk starts after the head node and ends on meeting it again, so an
// empty list calls nothing. The next link is read after f has run, so f must not take the current
// element out of the list.
template <class F> void RecorreLista(CMundo* mundo, uint32_t bit, F&& f) {
    const CLista<CBicho*>& lista = mundo->GetLista(bit).GetElementos();
    for (const CNodoListaBase* n = lista.GetCabeza()->m_sig; n != lista.GetCabeza(); n = n->m_sig)
        if (CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item) f(b);
}

} // namespace

// The counter is raised before use, so the first view gets 1. A fresh CSeleccionMundo carries
// serieVista 0 and therefore isn't mistaken for a pick of that view.
CVentanaMundo::CVentanaMundo() : m_serie(++s_serie) {}

CVentanaMundo::~CVentanaMundo() {
    Free();
}

// The window starts with an empty rectangle and gets its size from a later SetRect, which keeps
// the centre chosen here. Create comes before the buttons because CreaBoton takes their id from
// GetId, and SetCerrable makes its two buttons only once IsCreada holds. A view marked closable
// before Init gets them here.
int32_t CVentanaMundo::Init(CVisorMundo* visor, const CPosicionCamara& inicio, int32_t id,
                            const char16_t* nombre) {
    Free();
    const CRectangulo r{0, 0, 0, 0};
    Create(id, nombre, &r);
    m_visor = visor;
    CreaBoton(CBotonVisor::CAMARA);
    if (m_bCerrable) SetCerrable(true);
    m_automatica.Init();
    const float centro[3] = {inicio.x, inicio.y, inicio.z};
    SetEscenario(inicio.escenario, centro, inicio.camara);
    return 0;
}

// The pointers are dropped before the base destroys the buttons, because CreaBoton and
// ColocaBotones take a non-null entry for a live button.
void CVentanaMundo::Destroy() {
    // The buttons are children: the window base deletes them.
    for (CBotonVisor*& b : m_botones)
        b = nullptr;
    V_Ventana::Destroy();
}

void CVentanaMundo::SetPadre(V_Ventana* padre) {
    V_Ventana::SetPadre(padre);
    SetSistema(GetSistema());
    ColocaBotones();
}

// Asking twice for the same kind gives the button already made. Until AddHijo the new button
// belongs to this method, which deletes it when its Init returns non-zero; afterwards the window
// base owns it and m_botones merely points at it.
CBotonVisor* CVentanaMundo::CreaBoton(int32_t tipo) {
    if (m_botones[tipo]) return m_botones[tipo];
    auto* b = new CBotonVisor;
    const char* nombre = CBotonVisor::GetNombreImagen(tipo);
    if (b->Init(this, tipo, GetId() + 1, nombre, nullptr, nullptr)) {
        delete b;
        return nullptr;
    }
    AddHijo(b);
    m_botones[tipo] = b;
    ColocaBotones();
    return b;
}

// The wish is kept even when the window doesn't exist yet, and Init applies it later. Turning it
// off hides the two buttons through ColocaBotones and doesn't delete them, so turning it on again
// reuses them.
void CVentanaMundo::SetCerrable(bool activo) {
    m_bCerrable = activo;
    if (activo && IsCreada()) {
        CreaBoton(CBotonVisor::CERRAR);
        CreaBoton(CBotonVisor::IR);
    }
    ColocaBotones();
}

void CVentanaMundo::SetBotones(bool activo) {
    m_bBotones = activo;
    ColocaBotones();
}

void CVentanaMundo::SetBotonesDerecha(bool derecha) {
    m_bBotonesDerecha = derecha;
    ColocaBotones();
}

// Button positions share the coordinates of m_rect, with their lower edges on the view's lower
// edge. CERRAR and IR stand side by side from the left: in a view at x 100 with CERRAR 20 wide,
// they go to 100 and 120. The camera button shows while a creature is followed, unless the
// configuration hides it, so whatever changes m_rect, m_seguido or the button flags must call this
// again.
void CVentanaMundo::ColocaBotones() {
    const int32_t abajo = m_rect.y + m_rect.alto;
    if (CBotonVisor* c = m_botones[CBotonVisor::CAMARA]) {
        const CRectangulo& r = c->GetRect();
        c->SetPosicion(m_bBotonesDerecha ? m_rect.x + m_rect.ancho - r.ancho : m_rect.x, abajo - r.alto);
        c->SetEspejo(m_bBotonesDerecha);
        const bool opcion = !g_pConfiguracionJuego || g_pConfiguracionJuego->m_bCamaraVisor;
        c->SetVisible(opcion && m_seguido.Get() != nullptr);
        c->SetActivo(m_seguido.Get() != nullptr);
    }
    int32_t x = m_rect.x;
    for (int32_t tipo : {int32_t(CBotonVisor::CERRAR), int32_t(CBotonVisor::IR)})
        if (CBotonVisor* b = m_botones[tipo]) {
            const CRectangulo& r = b->GetRect();
            b->SetPosicion(x, abajo - r.alto);
            b->SetVisible(m_bCerrable && m_bBotones);
            x += r.ancho;
        }
}

void CVentanaMundo::OnBoton(int32_t tipo) {
    switch (tipo) {
    case CBotonVisor::CAMARA:
        FollowBicho(nullptr);
        if (m_visor) m_visor->SetVistaActiva(this);
        break;
    case CBotonVisor::CERRAR:
        if (m_visor) m_visor->PideOcultarDramatica();
        break;
    case CBotonVisor::IR:
        if (m_visor) {
            m_visor->CenterDramaticaEnActiva(this);
            m_visor->PideOcultarDramatica();
        }
        break;
    default:
        break;
    }
}

// Returns the view to having no scenario. Init and the destructor both run it, so it has to work
// on a view that never had a renderer and when repeated. With m_escenario at -1 and the renderer
// gone, the next SetEscenario doesn't store a look for the scenario dropped here.
void CVentanaMundo::Free() {
    LiberaRenderer();
    m_memorias.clear();
    m_escenario = -1;
    m_seleccion = CSeleccionMundo{};
    m_puntoSeleccion[0] = m_puntoSeleccion[1] = -1;
    m_pasosZoom = 0;
    m_bCaja = false;
}

// Takes things down in the reverse of the order they were made: the ambience is detached from the
// renderer, then freed if its Init had succeeded, and the renderer goes last. The renderer is
// destroyed by the graphic that created it, so m_escGrafico must still point to that one here.
void CVentanaMundo::LiberaRenderer() {
    if (m_renderer) {
        m_renderer->SetAmbiente(nullptr);
        if (m_bAmbiente) m_ambiente.Free();
        m_bAmbiente = false;
        if (m_escGrafico) m_escGrafico->DestroyElementoGrafico(m_renderer);
    }
    m_renderer = nullptr;
    m_escGrafico = nullptr;
}

void CVentanaMundo::PasaCamara(int32_t paso) {
    if (m_b3D || !m_escGrafico || !m_renderer) return;
    const int32_t n = int32_t(m_escGrafico->GetNumCamaras());
    if (n < 2) return;
    // Adding n after the first remainder brings a negative step back into range: with 4 cameras,
    // index 0 and step -1, the remainder is -1, plus 4 gives 3, the last camera.
    m_indiceCamara = ((m_indiceCamara + paso) % n + n) % n;
    m_renderer->SetCamara(m_escGrafico->GetCamara(m_indiceCamara), false);
}

// Changes scenario or camera: stores the look being left, gets a renderer, sets the camera limits,
// and at the end places the view. A null centro skips the placing, and a negative camara takes the
// description's default. False comes back only for a missing world or a bad id, before anything
// has changed; a scenario with no graphic still becomes the current one, without a renderer.
bool CVentanaMundo::SetEscenario(int32_t escenario, const float centro[3], int32_t camara) {
    CMundo* mundo = GetMundo();
    if (!mundo || escenario < 0 || escenario >= mundo->GetNumEscenarios()) return false;
    // This must run while m_escenario, the angles and the renderer still belong to the old
    // scenario, since GetCentro casts a ray through them. Entering the same scenario again stores
    // nothing. A picture scenario passes null angles, for which the memory takes rotation 0 and
    // the default tilt.
    if (m_renderer && m_escenario >= 0 && escenario != m_escenario) {
        float actual[3] = {};
        GetCentro(actual);
        const uint32_t giro = uint32_t(m_giro), inclinacion = uint32_t(m_inclinacion);
        GuardaMemoriaEscenario(m_escenario, actual, m_indiceCamara, m_b3D ? &inclinacion : nullptr,
                               m_b3D ? &giro : nullptr, m_camara.GetZoom());
    }
    CDescripcionEscenario* desc = Descripcion(escenario);
    auto* graficos = desc ? dynamic_cast<CGraficosEscenarioMotor*>(desc->GetGraficos()) : nullptr;
    CEscenarioGrafico* g = graficos ? graficos->GetEscenario() : nullptr;
    // The renderer is kept when the graphic is the same, as on a mere change of camera.
    // m_escGrafico is set only after a renderer was really made, so the two are null together when
    // that fails.
    if (g != m_escGrafico || !m_renderer) {
        LiberaRenderer();
        if (g && (m_renderer = g->CreateElementoGrafico())) m_escGrafico = g;
    }
    m_escenario = escenario;
    m_indiceCamara = camara >= 0 ? camara : (desc ? desc->GetCamaraDefecto() : 0);
    if (m_renderer) {
        const int32_t numCamaras = int32_t(m_escGrafico->GetNumCamaras());
        // An index past the end goes back to the first camera: with 3 cameras, 5 becomes 0. A
        // graphic without cameras leaves the index as it was asked for, and SetCamara below then
        // receives null.
        if (m_indiceCamara >= numCamaras) m_indiceCamara = numCamaras > 0 ? 0 : m_indiceCamara;
        m_renderer->SetTamano(std::max(m_rect.ancho, 1), std::max(m_rect.alto, 1));
        m_renderer->SetCamara(numCamaras > 0 ? m_escGrafico->GetCamara(m_indiceCamara) : nullptr, false);
        // The description's weather falls over this view, and a 3D scenario's background lies under it.
        // (The viewer loads the scene while the view shows it.)
        CFondo3D* fondo = graficos ? graficos->GetFondo3D() : nullptr;
        if (desc && (desc->GetLloviendo() > 0 || desc->GetNevando() > 0 || fondo)) {
            m_clima.SetEscenario(m_escGrafico);
            CDatosAmbiente datos;
            datos.mundo = &m_clima;
            datos.fondo3D = fondo;
            m_bAmbiente = m_ambiente.Init(m_renderer, datos) == 0;
            if (m_bAmbiente) m_renderer->SetAmbiente(&m_ambiente);
        }
    }
    m_camara.SetVentana(m_rect.ancho, m_rect.alto);
    // What is left of an analogue turn in the previous scenario would otherwise go on turning the
    // new one.
    m_suaveInclinacion = m_suaveGiro = 0;
    // Both the description and the graphic must be of the 3D kind, and a renderer must exist; code
    // under m_b3D relies on that when it uses m_renderer and m_escGrafico.
    m_b3D = m_renderer && desc && desc->GetTipo() == CDescripcionEscenario::TIPO_3D &&
            m_escGrafico->GetTipo() == CEscenarioGrafico::TIPO_VISTAS;
    if (m_b3D) {
        m_giro = 0;
        m_inclinacion = INCLINACION_DEFECTO;
        const CEscenario* e = mundo->GetEscenario(escenario);
        const float mn[3] = {e->minX, e->minY, e->minZ}, mx[3] = {e->maxX, e->maxY, e->maxZ};
        // A scenario without extent in x or in y has no usable bounds. Null is then passed for
        // them, and the boxes can come from the controller's data alone.
        const bool limites = e->maxX > e->minX && e->maxY > e->minY;
        const float* giro = desc->GetPosGiro();
        const float cero[3] = {};
        CControladorLimites3D defecto;
        defecto.SetDefecto();
        const CControladorLimites3D* c = desc->GetControladorLimites();
        m_camara.InitLimites3D(c ? *c : defecto, limites ? mn : nullptr, limites ? mx : nullptr,
                               giro ? giro : cero, giro != nullptr, uint32_t(INCLINACION_DEFECTO));
        // Comes after InitLimites3D because it projects the new boxes to their screen rectangles
        // for the starting angles.
        SetVista3D();
    } else {
        m_camara.ClearLimites3D();
    }
    UpdateLimites();
    const float zoomBase = desc ? desc->GetZoomBase() : 1.0f;
    if (centro) {
        // Filled beforehand because ProyectaMundo leaves its output alone on failure: without a
        // projection the centre's own x and y serve as picture coordinates.
        float mapa[2] = {centro[0], centro[1]};
        ProyectaMundo(centro, mapa);
        m_camara.SetZoom(mapa, zoomBase > 0 ? zoomBase : 1.0f);
    }
    ClearSeleccion();
    return true;
}

// Keeps one record for a scenario and overwrites it at each later leave. The tests for an empty
// view and for a missing projection apply when a record is first made, and scenario 0 is exempt
// from the second; an existing record is refreshed without them.
void CVentanaMundo::GuardaMemoriaEscenario(int32_t escenario, const float punto[3], int32_t camara,
                                           const uint32_t* inclinacion, const uint32_t* giro, float zoom) {
    auto it = std::find_if(m_memorias.begin(), m_memorias.end(),
                           [escenario](const CMemoriaEscenario& m) { return m.escenario == escenario; });
    if (it == m_memorias.end()) {
        // A view with no area, or a scenario drawn by nothing, has no look worth keeping.
        if (m_rect.ancho <= 0 || m_rect.alto <= 0 || (escenario != 0 && !GetProyeccion3D())) return;
        it = m_memorias.insert(m_memorias.end(), CMemoriaEscenario{});
        it->escenario = escenario;
    }
    for (int i = 0; i < 3; ++i)
        it->centro[i] = punto[i];
    it->camara = camara;
    it->inclinacion = inclinacion ? *inclinacion : uint32_t(INCLINACION_DEFECTO);
    it->giro = giro ? *giro : 0;
    it->zoom = zoom;
    it->valido = true;
}

// Starts from the scenario's defaults and lets a stored record replace them whole. The default
// centre is the turn point of a 3D scenario that has one, else the description's default position,
// else the origin. Camera and zoom stay at -1, which the callers read as the scenario's own, and
// valido is true only when a record was found.
void CVentanaMundo::GetMemoriaEscenario(int32_t escenario, CMemoriaEscenario* salida) const {
    CMemoriaEscenario m;
    m.escenario = escenario;
    m.inclinacion = uint32_t(INCLINACION_DEFECTO);
    if (const CDescripcionEscenario* desc = Descripcion(escenario)) {
        const float* giro = desc->GetTipo() == CDescripcionEscenario::TIPO_3D ? desc->GetPosGiro() : nullptr;
        const float* p = giro ? giro : desc->GetXYZDefecto();
        for (int i = 0; i < 3; ++i)
            m.centro[i] = p[i];
    }
    for (const CMemoriaEscenario& r : m_memorias)
        if (r.escenario == escenario) {
            m = r;
            m.valido = true;
        }
    *salida = m;
}

bool CVentanaMundo::SetEscenario(int32_t escenario) {
    CMemoriaEscenario m;
    // Copied out first, because the next call may add a record to m_memorias for the scenario
    // being left.
    GetMemoriaEscenario(escenario, &m);
    if (!SetEscenario(escenario, m.centro, m.camara)) return false;
    float mapa[2] = {m.centro[0], m.centro[1]};
    // The other SetEscenario has just reset both angles, so the remembered ones go in now.
    // SetVista3D has to follow before the centre is projected, or it would land where the default
    // angles put it.
    if (m_b3D && m.valido) {
        m_giro = int32_t(m.giro);
        m_inclinacion = int32_t(m.inclinacion);
        SetVista3D();
    }
    // A default look of a 3D or picture scenario has zoom -1 and skips this, keeping the base zoom
    // and centre already set.
    if ((m_b3D && m.valido) || m.zoom > 0) {
        ProyectaMundo(m.centro, mapa);
        m_camara.SetZoom(mapa, m.zoom > 0 ? m.zoom : m_camara.GetZoom());
    }
    m_bCambiada = true;
    return true;
}

// Projects a world point to picture coordinates, before the camera's place and zoom are applied.
// On false, for no projection or a result that isn't finite, mapa keeps what the caller had in it,
// and some callers put a fallback there.
bool CVentanaMundo::ProyectaMundo(const float mundo[3], float mapa[2]) const {
    const CProyeccion* p = GetProyeccion3D();
    if (!p) return false;
    float s[3] = {};
    p->TransformPunto2D(s, mundo);
    if (!std::isfinite(s[0]) || !std::isfinite(s[1])) return false;
    mapa[0] = s[0];
    mapa[1] = s[1];
    return true;
}

// The projection changes here with the angles alone; the camera's place and zoom come in
// separately, through Encuadra. The limit boxes are fixed in the world, so their screen rectangles
// have to be projected again after each change of angle.
void CVentanaMundo::SetVista3D() {
    if (!m_b3D || !m_renderer) return;
    const float cero[3] = {};
    m_renderer->SetTamano(std::max(m_rect.ancho, 1), std::max(m_rect.alto, 1));
    m_renderer->SetVista(m_giro, m_inclinacion, cero, cero, 1.0f);
    if (const CProyeccion* p = GetProyeccion3D()) m_camara.UpdateLimites3D(*p);
}

void CVentanaMundo::Gira(int32_t giro, int32_t inclinacion) {
    const CProyeccion* p = GetProyeccion3D();
    if (!m_b3D || !p) return;
    // The looked-at point and the projected pivot are read under the old angles. After SetVista3D
    // the same picture coordinates stand for other world points, so neither could be recovered.
    float objetivo[3];
    GetCentro(objetivo);
    const float* pivote = m_camara.GetPivote3D();
    float antes[2] = {};
    if (pivote) ProyectaMundo(pivote, antes);
    m_giro = giro;
    m_inclinacion = inclinacion;
    SetVista3D();
    float q[2];
    if (!ProyectaMundo(objetivo, q)) return;
    // The turn's lines join the recording's trace, where a playback is compared line by line.
    std::string traza;
    m_camara.Viaja(antes, q, m_camara.GetZoom(), &traza);
    if (!traza.empty()) GetEntradaAplicacion().AddTextoGrabacion(traza.c_str());
    m_bCambiada = true;
}

// Blends 80% of the last step with 20% of the input. A steady input of 10 degrees from rest gives
// steps of 2, 3.6 and 4.88 degrees. With no input the step shrinks by a fifth at a time, and the
// truncation takes it to exactly 0, where the early return ends the turning.
void CVentanaMundo::SuavizaAnalogico(int32_t inclinacion, int32_t giro) {
    if (!m_b3D) return;
    // Through degrees, as the keys' steps are given, and back to a binary angle truncated.
    const auto suave = [](int32_t actual, int32_t entrada) {
        const double grados = 0.8 * (double(actual) * 8.381903e-8) + 0.2 * (double(entrada) * 8.381903e-8);
        return int32_t(grados * 11930464.711111112);
    };
    m_suaveInclinacion = suave(m_suaveInclinacion, inclinacion);
    m_suaveGiro = suave(m_suaveGiro, giro);
    if (m_suaveInclinacion == 0 && m_suaveGiro == 0) return;
    // A tilt stays above the ground and short of the vertical, whatever the smoothing carries past the keys'
    // bounds.
    constexpr int64_t kMin = 1 * 11930464, kMax = 89 * 11930464;
    // Added in 64 bits, since two binary angles could overflow 32 before the clamp. A tilt of 80
    // degrees with a step of 15 ends at 89, not 95. The rotation below is meant to wrap instead,
    // so it is added unsigned and passes the full turn without a break.
    const int64_t inc = std::clamp<int64_t>(int64_t(m_inclinacion) + m_suaveInclinacion, kMin, kMax);
    Gira(int32_t(uint32_t(m_giro) + uint32_t(m_suaveGiro)), int32_t(inc));
}

void CVentanaMundo::CentraEnPunto(const float mundo[3]) {
    float mapa[2];
    if (ProyectaMundo(mundo, mapa)) CentraEnMapa(mapa);
}

// A camara of -1 accepts whichever camera is showing. The zoom is set last because SetEscenario
// puts the base zoom back; a zoom that is zero, negative or not finite leaves the current one.
void CVentanaMundo::CenterPunto(int32_t escenario, const float mundo[3], int32_t camara, float zoom) {
    if (escenario != m_escenario || (camara >= 0 && camara != m_indiceCamara)) {
        if (!SetEscenario(escenario, mundo, camara)) return;
    } else {
        CentraEnPunto(mundo);
    }
    if (zoom > 0 && std::isfinite(zoom)) {
        float mapa[2];
        if (ProyectaMundo(mundo, mapa)) m_camara.SetZoom(mapa, zoom);
    }
}

bool CVentanaMundo::IsPuntoVisible(const float mundo[3]) const {
    float mapa[2];
    if (!ProyectaMundo(mundo, mapa)) return false;
    float s[2];
    MapaAPantalla(mapa, s);
    // The left and top edges count as inside, the right and bottom ones don't: in a view 800 wide,
    // 799.5 is visible and 800 is not. Windows lying over the view aren't considered.
    return s[0] >= 0 && s[1] >= 0 && s[0] < float(m_rect.ancho) && s[1] < float(m_rect.alto);
}

void CVentanaMundo::CentraEnMapa(const float mapa[2]) {
    m_camara.SetZoom(mapa, m_camara.GetZoom());
    m_bCambiada = true;
}

const CProyeccion* CVentanaMundo::GetProyeccion3D() const {
    return m_renderer ? m_renderer->GetProyeccion() : nullptr;
}

bool CVentanaMundo::GetCentro(float salida[3]) const {
    float c[2];
    m_camara.GetCentro(c);
    return GetPuntoMundo(c, salida);
}

// Casts a ray through a picture point to the scenario's ground. When nothing is hit it returns
// false, yet salida is filled with the picture x and y and height 0. The input is copied first, so
// both arguments may be the same array.
bool CVentanaMundo::GetPuntoMundo(const float mapa[2], float salida[3]) const {
    const float c[2] = {mapa[0], mapa[1]};
    salida[0] = c[0];
    salida[1] = c[1];
    salida[2] = 0;
    const CProyeccion* p = GetProyeccion3D();
    CMundo* mundo = GetMundo();
    CEscenario* e = mundo && m_escenario >= 0 && m_escenario < mundo->GetNumEscenarios()
                        ? mundo->GetEscenario(m_escenario)
                        : nullptr;
    if (!p || !e) return false;
    CSector* sector = nullptr;
    CPunto3D punto;
    CBordeSector* borde = nullptr;
    float t = 0, altura = 0;
    if (!e->PickRayo(c, *p, &sector, &punto, &borde, &t, &altura)) return false;
    salida[0] = punto.x;
    salida[1] = punto.y;
    salida[2] = punto.z;
    return true;
}

void CVentanaMundo::SetRect(const CRectangulo& rect) {
    // The view keeps looking at the same centre when its size changes: a view placed before it had a
    // size (its corner then is its centre) is centred on its first real size instead of showing that
    // point in its top left corner.
    float centro[2];
    // Read before SetVentana, because the centre depends on the window's size as well as on the
    // camera's corner.
    m_camara.GetCentro(centro);
    const bool otroTamano = rect.ancho != m_rect.ancho || rect.alto != m_rect.alto;
    V_Ventana::SetRect(rect);
    ColocaBotones();
    m_camara.SetVentana(rect.ancho, rect.alto);
    if (m_renderer) {
        // The renderer's view follows its size only when its camera is set again.
        m_renderer->SetTamano(std::max(rect.ancho, 1), std::max(rect.alto, 1));
        if (m_b3D) {
            SetVista3D();
        } else {
            const int32_t numCamaras = m_escGrafico ? int32_t(m_escGrafico->GetNumCamaras()) : 0;
            m_renderer->SetCamara(numCamaras > 0 ? m_escGrafico->GetCamara(m_indiceCamara) : nullptr, false);
        }
    }
    // A window that merely moves keeps its camera untouched. For a new size the limits come first,
    // so that the centre is restored under the right ones.
    if (otroTamano) {
        UpdateLimites();
        m_camara.SetZoom(centro, m_camara.GetZoom());
    }
}

void CVentanaMundo::UpdateLimites() {
    if (m_b3D) return; // the 3D limits follow the turns
    // The picture's size as the renderer's background reports it; none yet: no limit.
    int32_t ancho = 0, alto = 0;
    if (IVistaMosaico* m = m_renderer ? m_renderer->GetMosaico() : nullptr)
        if (CMosaicoFondo* f = m->GetMosaicoFondo()) {
            // A view before its first frame, or a headless one, picks its picture here as that frame
            // would: its camera is kept within it the same, and so saved the same, drawn or not.
            if (f->GetAnchoImagen() == 0 && Encuadra()) m_renderer->EligeImagen();
            ancho = int32_t(f->GetAnchoImagen());
            alto = int32_t(f->GetAltoImagen());
        }
    // UpdateCamara comes through here at every step, so the camera is given a limit only when it
    // differs from the one it has. A size of 0 stands for no limit.
    if (ancho != m_camara.GetAnchoLimite() || alto != m_camara.GetAltoLimite())
        m_camara.SetLimiteRect(ancho, alto);
}

// Adds to a push that UpdateScroll uses up. Below zoom 1 the speed is divided by the zoom, so the
// picture keeps its pace on the screen: speed 10 gives a limit of 15 at zoom 1 and 30 at zoom 0.5.
// One push is a fifteenth of the limit, 1 and 2 in these cases, so full speed takes about 15
// pushes.
void CVentanaMundo::Empuja(int32_t sx, int32_t sy, float velocidad) {
    m_bCambiada = true;
    const float z = m_camara.GetZoom();
    const float s = (z < 1.0f ? velocidad / z : velocidad) * 1.5f;
    m_limiteScroll = s;
    m_empuje[0] += float(sx) * s * 0.06666667f;
    m_empuje[1] += float(sy) * s * 0.06666667f;
}

// While pushed, an axis gathers speed up to the limit; without a push its speed halves at each
// call and is cut to 0 below 0.1, so 15 dies out at the eighth. A push smaller than 0.1 counts as
// none. The push is cleared here, so a key held down has to push again before the next update.
void CVentanaMundo::UpdateScroll() {
    for (int i = 0; i < 2; ++i) {
        float e = std::fabs(m_empuje[i]) < 0.1f ? 0.0f : m_empuje[i];
        if (e != 0) {
            m_desplaz[i] = std::clamp(m_desplaz[i] + e, -m_limiteScroll, m_limiteScroll);
        } else {
            m_desplaz[i] *= 0.5f;
            if (std::fabs(m_desplaz[i]) < 0.1f) m_desplaz[i] = 0;
        }
        m_empuje[i] = 0;
    }
    if (m_desplaz[0] != 0 || m_desplaz[1] != 0) m_camara.Scroll(m_desplaz[0], m_desplaz[1]);
}

// Zooms about the middle of the view and ignores a value that is zero, negative or not finite. The
// camera may settle on another zoom than the one asked for, so code that goes on from the result
// reads GetZoom again.
void CVentanaMundo::SetZoomLimitado(float zoom) {
    if (!std::isfinite(zoom) || zoom <= 0) return;
    float c[2];
    m_camara.GetCentro(c);
    m_camara.SetZoomEnPunto(c, zoom);
}

void CVentanaMundo::ResetZoom() {
    CDescripcionEscenario* desc = Descripcion(m_escenario);
    const float base = desc && desc->GetZoomBase() > 0 ? desc->GetZoomBase() : 1.0f;
    if (std::fabs(base - m_camara.GetZoom()) > 0.01f) SetZoomLimitado(base);
    // A 3D view also stands up again to the scenario's tilt at its current rotation.
    if (m_b3D && m_inclinacion != INCLINACION_DEFECTO) {
        m_suaveInclinacion = 0;
        Gira(m_giro, INCLINACION_DEFECTO);
    }
    // Ends a zoom still under way, whose next PasoZoom would carry the view off the base zoom
    // again.
    m_pasosZoom = 0;
    m_bCambiada = true;
}

// Starts a move to the next farther level, which PasoZoom finishes; while one runs, further
// requests are dropped. A higher level index is a farther zoom. Above 4 there are no levels: the
// zoom drops by one ratio, stopping at 4.
void CVentanaMundo::ZoomOut(int32_t tipo) {
    if (m_pasosZoom > 0) return;
    const float z = m_camara.GetZoom();
    const CPasoZoom paso = GetPasoZoom(tipo);
    if (z > 4.0f) {
        SetZoomLimitado(std::max(z / paso.ratio, 4.0f));
        return;
    }
    const int32_t f = GetNivelMasLejos(z);
    if (f <= 0) return;
    const float objetivo = GetFactorZoom(f);
    // The camera refuses a level that shows more than the picture holds.
    if (!m_camara.IsZoomPermitido(objetivo)) return;
    int32_t pasos = paso.pasos;
    float r = GetFactorZoom(f - 1);
    // Takes off the steps that a zoom between two levels has already covered. With levels 2 and 1,
    // ratio 1.189 and 4 steps, a zoom of 1.5 moves r from 2 to 1.68 and 1.41, leaving 2 steps: the
    // view goes to 1.41 now, then to 1.19, then to 1.
    while (z < r && pasos > 0) {
        r /= paso.ratio;
        --pasos;
    }
    SetZoomLimitado(pasos == 0 ? objetivo : r);
    m_ratioZoom = 1.0f / paso.ratio;
    m_pasosZoom = pasos;
    m_zoomFinal = objetivo;
    if (pasos == 0) SetZoomLimitado(objetivo);
}

// The counterpart of ZoomOut, towards lower level indices. A zoom beyond the farthest level first
// climbs by one ratio, at most to that level, and from 4 on nothing happens.
void CVentanaMundo::ZoomIn(int32_t tipo) {
    if (m_pasosZoom > 0) return;
    const float z = m_camara.GetZoom();
    const CPasoZoom paso = GetPasoZoom(tipo);
    if (z < GetFactorZoom(NUM_NIVELES_ZOOM - 1)) {
        SetZoomLimitado(std::min(z * paso.ratio, GetFactorZoom(NUM_NIVELES_ZOOM - 1)));
        return;
    }
    if (z >= 4.0f) return;
    const int32_t k = GetNivelMasCerca(z);
    if (k < 0) return;
    const float objetivo = GetFactorZoom(k);
    int32_t pasos = paso.pasos;
    float x = GetFactorZoom(k + 1);
    // Catches up from the farther neighbour: with levels 1 and 2, ratio 1.189 and 4 steps, a zoom
    // of 1.2 moves x to 1.19 and 1.41, so the view jumps to 1.41 and 2 steps remain.
    while (x < z && pasos > 0) {
        x *= paso.ratio;
        --pasos;
    }
    SetZoomLimitado(pasos == 0 ? objetivo : x);
    m_ratioZoom = paso.ratio;
    m_pasosZoom = pasos;
    m_zoomFinal = objetivo;
}

void CVentanaMundo::StartZoom(float desde, float hasta) {
    if (!std::isfinite(desde) || !std::isfinite(hasta) || !(desde > 0) || !(hasta > 0) ||
        std::fabs(desde - hasta) <= 0.001f)
        return;
    constexpr float kRatio = 1.0522f;
    // Counts how many times the ratio fits between the two zooms, rounded up. From 1 to 2 that is
    // 13.6, so 14 steps: 13 multiply up to about 1.94 and the last sets 2 itself. Zooms within
    // 0.001 of each other were turned away above, before the start was applied.
    const float pasos = std::ceil(std::fabs(std::log(hasta / desde)) / std::log(kRatio));
    SetZoomLimitado(desde);
    m_ratioZoom = desde > hasta ? 1.0f / kRatio : kRatio;
    m_pasosZoom = std::max(1, int32_t(pasos));
    m_zoomFinal = hasta;
    m_bCambiada = true;
}

void CVentanaMundo::PasoZoom() {
    if (m_pasosZoom <= 0) return;
    --m_pasosZoom;
    // The last step takes the stored target and not another product, so rounding in the ratio
    // doesn't stay in the final zoom.
    const float z = m_pasosZoom == 0 ? m_zoomFinal : m_camara.GetZoom() * m_ratioZoom;
    SetZoomLimitado(z);
}

// The order decides who wins. The limits come first, so the moves after them are held to the
// current picture. Following sets the centre outright and so overrides the scroll, and a travel,
// being last, overrides both as well as the zoom step.
void CVentanaMundo::UpdateCamara() {
    UpdateLimites();
    UpdateScroll();
    PasoZoom();
    UpdateSeguimiento();
    UpdateMovimiento();
}

// A travel with the present angles and zoom, so nothing turns or zooms; the -1 lets the distance
// decide the number of steps.
void CVentanaMundo::StartIrAPunto(const float mundo[3], float minimo, float velocidad) {
    StartTravelling(mundo, minimo, velocidad, m_giro, 0, m_inclinacion, m_camara.GetZoom(), -1);
}

void CVentanaMundo::StartTravelling(const float mundo[3], float minimo, float velocidad, int32_t giro,
                                    int32_t sentido, int32_t inclinacion, float zoom, int32_t ticks) {
    // A travel under way ends here even if the new target can't be projected.
    m_mov.activo = false;
    float mapa[2];
    if (!ProyectaMundo(mundo, mapa)) return;
    CMovimiento m;
    m_camara.GetCentro(m.desde);
    m.hasta[0] = mapa[0];
    m.hasta[1] = mapa[1];
    m.zoomDesde = m_camara.GetZoom();
    m.zoomHasta = zoom > 0 && std::isfinite(zoom) ? zoom : m.zoomDesde;
    m.giroDesde = m_giro;
    m.inclinacionDesde = m_inclinacion;
    if (m_b3D) {
        // The 32-bit difference is the shorter way round; sentido 1 forces a positive turn and 2 a
        // negative one. From 350 to 10 degrees it is +20, and with sentido 2 it becomes -340. Such
        // a turn may not fit in 32 bits, hence the 64-bit delta.
        int64_t d = int32_t(uint32_t(giro) - uint32_t(m_giro));
        if (sentido == 1 && d < 0) d += int64_t(1) << 32;
        if (sentido == 2 && d > 0) d -= int64_t(1) << 32;
        m.giroDelta = d;
        m.inclinacionDelta = int32_t(uint32_t(inclinacion) - uint32_t(m_inclinacion));
    }
    if (ticks > 0) {
        m.pasos = ticks;
    } else {
        const float distancia = std::hypot(m.hasta[0] - m.desde[0], m.hasta[1] - m.desde[1]);
        const float paso = std::max(velocidad, minimo);
        // A distance of 100 at 8 per step gives 12.5, rounded up to 13 steps. The floor under the
        // step avoids a division by zero, and at least one step is made, so a travel to the
        // present centre still ends properly.
        m.pasos = std::clamp(int32_t(std::ceil(distancia / std::max(paso, 0.001f))), 1, 100000);
    }
    m.activo = true;
    m_mov = m;
}

void CVentanaMundo::UpdateMovimiento() {
    if (!m_mov.activo) return;
    const int32_t paso = ++m_mov.paso;
    const float t = float(paso) / float(m_mov.pasos);
    // Eased in and out, so that the camera starts and stops gently.
    const float s = t * t * (3.0f - 2.0f * t);
    // The turn goes before SetZoom because Gira moves the camera itself; the centre and zoom set
    // afterwards are the ones that stay.
    if (m_b3D && (m_mov.giroDelta || m_mov.inclinacionDelta))
        Gira(int32_t(uint32_t(m_mov.giroDesde) + uint32_t(int64_t(double(m_mov.giroDelta) * s))),
             int32_t(uint32_t(m_mov.inclinacionDesde) +
                     uint32_t(int64_t(double(m_mov.inclinacionDelta) * s))));
    const float centro[2] = {m_mov.desde[0] + (m_mov.hasta[0] - m_mov.desde[0]) * s,
                             m_mov.desde[1] + (m_mov.hasta[1] - m_mov.desde[1]) * s};
    m_camara.SetZoom(centro, m_mov.zoomDesde + (m_mov.zoomHasta - m_mov.zoomDesde) * s);
    m_bCambiada = true;
    if (paso >= m_mov.pasos) m_mov.activo = false;
}

// Null stops the following and also resets the automatic camera, so a later creature doesn't
// inherit its state. The buttons are placed again because the camera button depends on m_seguido.
void CVentanaMundo::FollowBicho(CBicho* bicho) {
    m_seguido.Set(bicho);
    if (!bicho) m_automatica.Init();
    ColocaBotones();
}

void CVentanaMundo::UpdateSeguimiento() {
    CBicho* seguido = m_seguido.Get();
    if (!seguido) return;
    // A creature that is no longer active or has gone to another scenario is let go; the view
    // stays where it is.
    if (!seguido->IsActivo() || seguido->GetEscenario() != m_escenario) {
        FollowBicho(nullptr);
        return;
    }
    const CProyeccion* p = GetProyeccion3D();
    if (!p) return;
    CCamaraAutomatica::CEstado actual;
    actual.zoom = m_camara.GetZoom();
    m_camara.GetCentro(actual.centro);
    const CDescripcionEscenario* desc = Descripcion(m_escenario);
    // Start is asked at every update, since the creature may have entered a zone. When it returns
    // true its output is used at once and Update waits for the next call. Outside a zone the view
    // simply centres on the creature and keeps its zoom.
    const bool nueva = m_automatica.Start(seguido->GetPosicion(), seguido->GetSector(), m_escenario,
                                          desc ? &desc->GetZonasCamaraAutomatica() : nullptr, actual, *p);
    if (m_automatica.IsActiva() || nueva) {
        // A picture scenario keeps its drawn rotation and tilt: the zoom and the centre follow the zone.
        if (!nueva) m_automatica.Update(actual, *p);
        const CCamaraAutomatica::CEstado s = m_automatica.GetSalida();
        m_camara.SetZoom(s.centro, s.zoom);
    } else {
        CentraEnPunto(seguido->GetPosicion());
    }
}

// With no sector and the world point at 0, IsAlgo turns false, so the next Pick casts a new ray
// even at the same mouse point.
void CVentanaMundo::ClearSeleccion() {
    m_seleccion.sector = nullptr;
    m_seleccion.bicho = nullptr;
    m_seleccion.area = nullptr;
    m_seleccion.dummy = nullptr;
    m_seleccion.objeto = nullptr;
    m_seleccion.mundo[0] = m_seleccion.mundo[1] = m_seleccion.mundo[2] = 0;
}

// Outside the view it returns false and leaves salida alone; that way the corner of a drag box
// keeps its last point inside while the mouse is elsewhere.
bool CVentanaMundo::GetPuntoMapa(float salida[2], int32_t sx, int32_t sy) const {
    if (!HitTest(sx, sy)) return false;
    const float p[2] = {float(std::clamp(sx - m_rect.x, 0, m_rect.ancho)),
                        float(std::clamp(sy - m_rect.y, 0, m_rect.alto))};
    PantallaAMapa(p, salida);
    return true;
}

// Brings the renderer's framing up to the camera's present place and zoom before handing it out.
// Without this, conversions after a camera move would use the framing of an earlier one. It gives
// null without a renderer or a framing, and the two conversions below then use the camera's
// numbers directly.
CEncuadre* CVentanaMundo::Encuadra() const {
    CEncuadre* e = m_renderer ? m_renderer->GetEncuadre() : nullptr;
    if (e) {
        const float pos[2] = {m_camara.GetX(), m_camara.GetY()};
        e->Init(m_camara.GetZoom(), pos);
    }
    return e;
}

void CVentanaMundo::PantallaAMapa(const float pantalla[2], float mapa[2]) const {
    if (const CEncuadre* e = Encuadra()) {
        e->PantallaAImagen(mapa, pantalla);
        return;
    }
    // With the camera at x 100 and zoom 2, pixel 50 is picture x 125; MapaAPantalla takes 125 back
    // to 50.
    mapa[0] = m_camara.GetX() + pantalla[0] / m_camara.GetZoom();
    mapa[1] = m_camara.GetY() + pantalla[1] / m_camara.GetZoom();
}

void CVentanaMundo::MapaAPantalla(const float mapa[2], float pantalla[2]) const {
    if (const CEncuadre* e = Encuadra()) {
        e->ImagenAPantalla(pantalla, mapa);
        return;
    }
    pantalla[0] = (mapa[0] - m_camara.GetX()) * m_camara.GetZoom();
    pantalla[1] = (mapa[1] - m_camara.GetY()) * m_camara.GetZoom();
}

bool CVentanaMundo::PickPantalla(CSeleccionMundo* salida, int32_t sx, int32_t sy) {
    if (!HitTest(sx, sy)) return false;
    Pick(salida, std::clamp(sx - m_rect.x, 0, m_rect.ancho), std::clamp(sy - m_rect.y, 0, m_rect.alto));
    return true;
}

// Within a list the creature with the least depth wins, and on equal depth the earlier one stays.
// The second list is looked at only when the first gave nothing, so a priority creature wins even
// from farther away. Creatures the command interface refuses don't hide those behind them. The
// point is in picture coordinates, not window pixels.
CBicho* CVentanaMundo::PickBicho(int32_t escenario, const int32_t punto[2]) const {
    CMundo* mundo = GetMundo();
    const CProyeccion* p = GetProyeccion3D();
    if (!mundo || !p) return nullptr;
    IInterfazMundo* interfaz = m_visor ? m_visor->GetInterfazMundo() : nullptr;
    CBicho* mejor = nullptr;
    float profundidad = 0;
    // A priority-selectable creature always wins over a merely selectable one.
    for (uint32_t lista : {uint32_t(CMundo::CAT_SELP), uint32_t(CMundo::CAT_SELE)}) {
        RecorreLista(mundo, lista, [&](CBicho* b) {
            CVolumenEspecial* zona = b->GetZonaSeleccion();
            if (b->GetEscenario() != escenario || !b->IsActivo() || !zona || !zona->HitPantalla(*p, punto))
                return;
            if (interfaz && !interfaz->AceptaBicho(b)) return;
            const float d = p->GetProfundidad(b->GetPosicion());
            if (!mejor || d < profundidad) {
                mejor = b;
                profundidad = d;
            }
        });
        if (mejor) break;
    }
    return mejor;
}

CAreaBase* CVentanaMundo::PickArea(int32_t escenario, const int32_t punto[2], uint32_t flags) const {
    const CProyeccion* p = GetProyeccion3D();
    if (!p || !m_visor) return nullptr;
    IInterfazMundo* interfaz = m_visor->GetInterfazMundo();
    CAreaBase* mejor = nullptr;
    float profundidad = 0;
    auto prueba = [&](CAreaBase* a) {
        // With flags 0 the kind of area doesn't matter; otherwise one shared bit is enough.
        if (!a || a->GetEscenario() != escenario || (flags && !(a->GetFlags() & flags)) ||
            !a->Test(*p, punto))
            return;
        if (interfaz && !interfaz->AceptaArea(a)) return;
        float pos[3] = {};
        const bool hay = a->GetPuntoAccion(punto, *p, pos, nullptr);
        const float d = p->GetProfundidad(pos);
        // The first area that passes is taken even without an action point; a later one replaces
        // it only if it has such a point and is nearer.
        if (!mejor || (hay && d < profundidad)) {
            mejor = a;
            profundidad = d;
        }
    };
    RecorreAreas(prueba);
    return mejor;
}

void CVentanaMundo::Pick(CSeleccionMundo* salida, int32_t x, int32_t y) {
    if (!m_renderer) return;
    m_seleccion.bicho = nullptr;
    m_seleccion.dummy = nullptr;
    // The pick is made once per point: asked again at the same point it is the kept one.
    if (m_seleccion.IsAlgo() && x == m_puntoSeleccion[0] && y == m_puntoSeleccion[1] &&
        m_seleccion.escenario == m_escenario && m_seleccion.serieVista == m_serie) {
        *salida = m_seleccion;
    } else {
        // The ray goes through the point the frame shows there, not through the camera's place.
        const float pantalla[2] = {float(x), float(y)};
        PantallaAMapa(pantalla, salida->mapa);
        salida->mundo[0] = salida->mundo[1] = salida->mundo[2] = 0;
        salida->sector = nullptr;
        salida->objeto = nullptr;
        salida->valor = 0;
        salida->escenario = m_escenario;
        salida->serieVista = m_serie;
        CMundo* mundo = GetMundo();
        const CProyeccion* p = GetProyeccion3D();
        if (mundo && p && m_escenario >= 0 && m_escenario < mundo->GetNumEscenarios() &&
            std::fabs(m_renderer->GetEscala()) > 0.00001f) {
            CSector* sector = nullptr;
            CPunto3D punto;
            CBordeSector* borde = nullptr;
            float t = 0, altura = 0;
            // Both a hit and a sector are needed. Otherwise the world point stays at 0 and IsAlgo
            // tells the callers that nothing was picked.
            if (mundo->GetEscenario(m_escenario)
                    ->PickRayo(salida->mapa, *p, &sector, &punto, &borde, &t, &altura) &&
                sector) {
                salida->mundo[0] = punto.x;
                salida->mundo[1] = punto.y;
                // Lifted a little off the ground that was hit: a floor at 2 gives 2.1.
                salida->mundo[2] = punto.z + 0.1f;
                salida->sector = sector;
                salida->objeto = borde;
                salida->valor = altura;
            }
        }
        salida->area = nullptr;
    }
    // From here on the work is done even when the ray's result was reused, because a creature can
    // walk under a mouse that stays still.
    const int32_t punto[2] = {int32_t(salida->mapa[0]), int32_t(salida->mapa[1])};
    salida->bicho = nullptr;
    salida->dummy = nullptr;
    if (CAreaBase* a = PickArea(m_escenario, punto)) salida->area = a;
    // A facade under the cursor, though a nearer area covers it: where a climber would hang there.
    salida->fachada = PickArea(m_escenario, punto, CAreaBase::FLAG_FACHADA);
    salida->sectorFachada = nullptr;
    const CProyeccion* proyeccion = GetProyeccion3D();
    // A sector is left here only when the facade gave a hanging point, so sectorFachada tells
    // whether puntoFachada may be used.
    if (salida->fachada && proyeccion &&
        !salida->fachada->GetPuntoAccion(punto, *proyeccion, salida->puntoFachada, &salida->sectorFachada))
        salida->sectorFachada = nullptr;
    salida->bicho = PickBicho(m_escenario, punto);
    m_seleccion = *salida;
    m_puntoSeleccion[0] = x;
    m_puntoSeleccion[1] = y;
}

const char16_t* CVentanaMundo::GetTooltip(int32_t sx, int32_t sy) const {
    CMundo* mundo = GetMundo();
    const CProyeccion* p = GetProyeccion3D();
    if (!mundo || !p || !HitTest(sx, sy)) return nullptr;
    const float pantalla[2] = {float(std::clamp(sx - m_rect.x, 0, m_rect.ancho)),
                               float(std::clamp(sy - m_rect.y, 0, m_rect.alto))};
    float mapa[2];
    PantallaAMapa(pantalla, mapa);
    const int32_t punto[2] = {int32_t(mapa[0]), int32_t(mapa[1])};
    // The first unit under the point names it, nearer or not: the tooltip does not pick.
    CBicho* bajo = nullptr;
    for (uint32_t lista : {uint32_t(CMundo::CAT_SELP), uint32_t(CMundo::CAT_SELE)}) {
        RecorreLista(mundo, lista, [&](CBicho* b) {
            CVolumenEspecial* zona = b->GetZonaSeleccion();
            if (!bajo && b->GetEscenario() == m_escenario && b->IsActivo() && zona &&
                zona->HitPantalla(*p, punto))
                bajo = b;
        });
        if (bajo) return GetNombreVisible(bajo);
    }
    // Here a later area wins: each match with a text replaces the one before, while an area
    // without text leaves the earlier name standing.
    const char16_t* texto = nullptr;
    const auto prueba = [&](CAreaBase* a) {
        if (a && a->GetEscenario() == m_escenario && g_pTablaTextos && a->Test(*p, punto))
            if (const char16_t* t = a->GetTexto(*g_pTablaTextos)) texto = t;
    };
    RecorreAreas(prueba);
    return texto;
}

void CVentanaMundo::RecorreAreas(const std::function<void(CAreaBase*)>& f) const {
    // A viewer given its own areas picks among those; otherwise the mission map's walls, facades and
    // fences are what lies under the mouse.
    if (const std::vector<CAreaBase*>* propias = m_visor ? m_visor->GetAreas() : nullptr)
        for (CAreaBase* a : *propias)
            f(a);
    else
        for (const auto& a : GetMapaMundo().areas)
            f(a.get());
}

void CVentanaMundo::UpdateSeleccion() {
    int32_t x = 0, y = 0;
    // When the input gives no position, the last one stays in use, together with the inside flag
    // that OnMouse or OnMouseLeave left.
    if (GetEntradaAplicacion().GetRaton(&x, &y)) {
        m_raton[0] = x;
        m_raton[1] = y;
        m_bRatonDentro = HitTest(x, y);
    }
    if (!m_bRatonDentro || !GetPadre() || m_bOculta) return;
    CSeleccionMundo s;
    // The viewer is told only about picks that hit something; over empty ground it keeps the one
    // it had.
    if (PickPantalla(&s, m_raton[0], m_raton[1]) && s.IsAlgo() && m_visor)
        m_visor->SetSeleccion(s, m_escenario);
    // Given every frame the mouse rests here (not on a window over the view): the window system shows a
    // tooltip only in the frames that give it.
    CSistemaVentanas* sistema = GetSistema();
    if (sistema && GetPadre()->GetHijoEnPunto(m_raton[0], m_raton[1]) == this)
        if (const char16_t* t = GetTooltip(m_raton[0], m_raton[1])) sistema->SetTextoAyuda(t, this);
    // The box corners are picture coordinates, so when the camera scrolls under a still mouse the
    // open corner has to be worked out again.
    if (m_bCaja) GetPuntoMapa(m_cajaFin, m_raton[0], m_raton[1]);
}

void CVentanaMundo::OnMouseLeave() {
    m_bRatonDentro = false;
    V_Ventana::OnMouseLeave();
}

void CVentanaMundo::SeleccionaCaja() {
    CMundo* mundo = GetMundo();
    const CProyeccion* p = GetProyeccion3D();
    IInterfazMundo* interfaz = m_visor ? m_visor->GetInterfazMundo() : nullptr;
    if (!mundo || !p || !interfaz) return;
    // The corners may come in either order: a drag from (300, 200) to (100, 260) gives x 100, y
    // 200, width 200 and height 60.
    const int32_t rect[4] = {int32_t(std::min(m_cajaInicio[0], m_cajaFin[0])),
                             int32_t(std::min(m_cajaInicio[1], m_cajaFin[1])),
                             int32_t(std::fabs(m_cajaFin[0] - m_cajaInicio[0])),
                             int32_t(std::fabs(m_cajaFin[1] - m_cajaInicio[1]))};
    std::vector<CBicho*> bichos;
    for (uint32_t lista : {uint32_t(CMundo::CAT_SELP), uint32_t(CMundo::CAT_SELE)})
        RecorreLista(mundo, lista, [&](CBicho* b) {
            CVolumenEspecial* zona = b->GetZonaSeleccion();
            // Every unit the player commands, the selected ones included: a box replaces the selection.
            if (b->GetEscenario() != m_escenario || !zona || !interfaz->IsBichoMandable(b)) return;
            // A creature found in both lists goes in once, at its place in the priority list. A
            // box that catches nobody makes no call below, so it leaves the selection as it was.
            if (std::find(bichos.begin(), bichos.end(), b) == bichos.end() &&
                zona->TestRectanguloPantalla(*p, rect))
                bichos.push_back(b);
        });
    if (!bichos.empty()) interfaz->SeleccionaBichos(bichos);
}

int32_t CVentanaMundo::GetCursor() const {
    if (m_bOculta || !m_visor) return 0;
    if (GetHover()) return V_Ventana::GetCursor();
    // A box being dragged is the view's own business: the tool is not asked.
    if (m_bCaja) return 0;
    IInterfazMundo* interfaz = m_visor->GetInterfazMundo();
    return interfaz ? interfaz->GetCursor() : 0;
}

bool CVentanaMundo::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (evento.codigo < EV_RATON_MOVER || evento.codigo > EV_RUEDA || !m_visor) return false;
    // The buttons over the view take their points first.
    V_Ventana* boton = GetHijoEnPunto(evento.teclaX, evento.repeticionY);
    CambiaHover(boton);
    if (boton) return boton->OnMouse(contexto, evento);
    // The debug pages scroll with every wheel step over a view, whatever the view does with it.
    if (evento.codigo == EV_RUEDA) OnRuedaPaginas(evento.rueda, evento.modificadores);
    if (!m_visor->OnMouseVista(this, evento)) return false;
    m_raton[0] = evento.teclaX;
    m_raton[1] = evento.repeticionY;
    m_bRatonDentro = HitTest(m_raton[0], m_raton[1]);
    // A button takes the pick at its own point: on a slow frame the mouse may have moved since the
    // frame's pick. At the point of the kept pick no new ray is cast, and the viewer keeps the new
    // pick so that the command interface's selection and cursor agree with what the click took.
    if (evento.codigo != EV_RATON_MOVER && m_bRatonDentro && !m_bOculta) {
        CSeleccionMundo nueva;
        if (PickPantalla(&nueva, m_raton[0], m_raton[1]) && nueva.IsAlgo())
            m_visor->SetSeleccion(nueva, m_escenario);
    }
    CSeleccionMundo seleccion;
    // The command interface gets the pick the viewer keeps, not the one made above. The record
    // below points to this local copy, so a receiver that needs the pick after the call must copy
    // it.
    m_visor->GetSeleccion(&seleccion, nullptr);
    const CEntradaInterfaz entrada{evento, evento.modificadores, &seleccion};
    IInterfazMundo* interfaz = m_visor->GetInterfazMundo();
    if (!interfaz) return false;
    CSistemaVentanas* sistema = GetSistema();
    switch (evento.codigo) {
    case EV_RATON_MOVER:
        interfaz->OnMouseMundo(entrada);
        // A modifier pressed during the drag cancels the box, and the release is then passed on as
        // a plain button event.
        if (evento.modificadores) m_bCaja = false;
        if (m_bCaja) GetPuntoMapa(m_cajaFin, m_raton[0], m_raton[1]);
        return true;
    case EV_BOTON2_ABAJO:
        // A box starts only without modifiers. The press still goes to the command interface,
        // since whether it is a click or a box is known only at the release, which also gives back
        // the capture taken here.
        if (evento.modificadores == 0 && GetPuntoMapa(m_cajaInicio, m_raton[0], m_raton[1])) {
            m_cajaFin[0] = m_cajaInicio[0];
            m_cajaFin[1] = m_cajaInicio[1];
            m_bCaja = true;
            if (sistema) sistema->SetCaptura(this);
        }
        interfaz->OnInputMundo(entrada);
        return true;
    case EV_BOTON2_ARRIBA: {
        GetPuntoMapa(m_cajaFin, m_raton[0], m_raton[1]);
        // Either side reaching 4 makes it a box, measured in picture units: from (10, 10), a
        // release at (13, 13) is a click and one at (14, 10) selects.
        const bool grande = std::fabs(m_cajaFin[0] - m_cajaInicio[0]) >= 4.0f ||
                            std::fabs(m_cajaFin[1] - m_cajaInicio[1]) >= 4.0f;
        if (m_bCaja && evento.modificadores == 0 && grande)
            SeleccionaCaja();
        else
            interfaz->OnInputMundo(entrada);
        m_bCaja = false;
        if (sistema) sistema->ReleaseCaptura(this);
        return true;
    }
    case EV_RUEDA:
        // By now the debug pages and the viewer have seen the wheel; it is reported as not taken
        // and isn't handed to OnInputMundo.
        return false;
    default:
        interfaz->OnInputMundo(entrada);
        return true;
    }
}

namespace {

// The floor the world paints for the player (what a soldier sees, the torches' light) over the view's
// scene, added to it.
void DrawSueloColoreado(CSuperficieDibujo* sub, const CVentanaMundo& vista) {
    const CConosMundo* conos = FindConosMundo();
    if (!conos || !conos->HayTriangulos()) return;
    CLienzoSuperficie lienzo(sub);
    conos->ParaCadaTriangulo([&](const CTrianguloColor& t) {
        if (t.escenario != vista.GetEscenario()) return;
        float xy[6];
        bool bien = true;
        for (int k = 0; k < 3 && bien; ++k) {
            float mapa[2];
            // One corner that can't be projected, or that gives a value that isn't finite, drops
            // the whole triangle; the loop stops there and the rest of xy stays unset.
            bien = vista.ProyectaMundo(t.v[k], mapa);
            if (bien) vista.MapaAPantalla(mapa, &xy[2 * k]);
            bien = bien && std::isfinite(xy[2 * k]) && std::isfinite(xy[2 * k + 1]);
        }
        if (bien) lienzo.Poligono(3, xy, t.color, MODO_ADITIVO);
    });
}

// The lamps' light cones on the scenarios' backgrounds, made and moved with the lights before a view draws.
void UpdateLucesGraficas() {
    // One set shared by the views and kept from one draw to the next.
    static CLucesGraficas luces;
    luces.Update(FindConosMundo(), &GetEscenarioGraficoAnimacion);
}

// The waves breaking on the view's shores this frame, over the scene.
void DrawOlas(const CSuperficieDibujo& sub, const CVentanaMundo& vista) {
    const CRectangulo& r = sub.GetClip();
    GetLoteOlas().Draw(vista.GetEscenario(), [&](const float mundo[3], float pantalla[2]) {
        float mapa[2];
        if (!vista.ProyectaMundo(mundo, mapa)) return false;
        vista.MapaAPantalla(mapa, pantalla);
        // MapaAPantalla counts from the view's corner, so the corner of the clip is added: with
        // the clip at x 200, a wave at 30 goes to 230.
        pantalla[0] += float(r.x);
        pantalla[1] += float(r.y);
        return true;
    });
}

} // namespace

// Paints from back to front: background, scene, floor light, waves, film, debug pages, frame,
// border and at last the buttons. A view without a renderer, or hidden, skips the scene but still
// goes through the frame, border and children.
void CVentanaMundo::Draw(CSuperficieDibujo* superficie) {
    if (!superficie || m_rect.ancho <= 0 || m_rect.alto <= 0) return;
    CSuperficieDibujo sub;
    if (!ClipSuperficie(sub, *superficie)) return;
    if (m_renderer && !m_bOculta) {
        const float pos[2] = {m_camara.GetX(), m_camara.GetY()};
        m_renderer->SetTamano(m_rect.ancho, m_rect.alto);
        // The framing must hold the camera's present place before PrepararFrame, which prepares
        // the scene for it.
        Encuadra();
        COpcionesDibujo opciones;
        CDescripcionEscenario* desc = Descripcion(m_escenario);
        auto* graficos = desc ? dynamic_cast<CGraficosEscenarioMotor*>(desc->GetGraficos()) : nullptr;
        // A named local, so it lasts until the scene and its overlays are drawn; it is given null
        // when the scenario has no loaded depth.
        const CProfundidadFrame profundidad(
            graficos && graficos->GetProfundidad().IsCargada() ? &graficos->GetProfundidad() : nullptr);
        m_renderer->PrepararFrame(0);
        // The picture's size comes with its first preparation: a view placed before it was known is
        // kept within the picture from this first frame on, not from the next.
        if (!m_b3D && m_camara.GetAnchoLimite() == 0) {
            UpdateLimites();
            // If the new limits moved the camera, the frame just prepared is for the old place, so
            // framing and preparation are done again.
            if (m_camara.GetX() != pos[0] || m_camara.GetY() != pos[1]) {
                Encuadra();
                m_renderer->PrepararFrame(0);
            }
        }
        // A 3D scene has no picture under its models.
        if (m_b3D)
            sub.FillRect({0, 0, m_rect.ancho, m_rect.alto}, uint32_t(m_escGrafico->GetColorFondo()), 1);
        UpdateLucesGraficas();
        m_renderer->Draw(&sub, 1, &opciones);
        DrawSueloColoreado(&sub, *this);
        DrawOlas(sub, *this);
        // A sepia mission's world is seen through an old film, over the view only.
        CMundo* mundo = GetMundo();
        if (mundo && mundo->GetListasMundo().filtroVisual == 2 && g_pEfectosPantalla) {
            const CRectangulo& r = sub.GetClip();
            g_pEfectosPantalla->GetEfectoTutorial()->Draw(float(r.x), float(r.y), float(r.ancho),
                                                          float(r.alto));
        }
        m_paginas.DrawPaginas(&sub, this);
    }
    m_marco.Draw(&sub);
    if (m_borde > 0) {
        const CRectangulo marco{0, 0, m_rect.ancho, m_rect.alto};
        sub.DrawMarcoGrueso(marco, m_bActiva ? 0xFFFFFFFFu : 0xFF404040u, uint32_t(m_borde), 1);
    }
    // The children get the whole surface and not sub, because their rectangles use the same
    // coordinates as m_rect.
    DrawHijos(superficie);
}
