// The dramatic-view manager: filing, replacing and removing requests, and the per-frame choice of what
// the dramatic window shows.
#include "Interfaz/Visor/CGestorDramaticas.h"

#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "utils/Contadores.h"

#include <algorithm>

namespace {

// Files view requests in m_cola and, on each Update, lets the front one drive the dramatic window.
// The Add methods ask Admite, take an id, clear older duplicates and then file the request;
// RemoveVista takes it out by that id. Update copies the shown request to m_anterior before
// choosing again, and the Show methods compare the two ids to tell a request that is still showing
// from a new one. m_bVentana and m_bControlDirecto remember what was already asked of the viewer
// and the environment, so windows and mouse control change on a transition and not on each frame.
constexpr uint32_t kGrado = 11930464u;

// The range test relies on the object types being numbered together; a type placed between OBJETO
// and OBJETO_CURSOR would count as an object view and could take direct control.
bool IsTipoObjeto(int32_t tipo) {
    return tipo >= CPeticionDramatica::OBJETO && tipo <= CPeticionDramatica::OBJETO_CURSOR;
}

} // namespace

int32_t CGestorDramaticas::Init() {
    Reset();
    m_bInicializado = true;
    return 0;
}

// Leaves the shown request, the flags and the id counter as they are; Init clears those through
// Reset.
void CGestorDramaticas::Free() {
    m_cola.clear();
    m_bInicializado = false;
}

// Changes the manager's own fields alone: hiding the window goes through Oculta and giving the
// mouse back through SoltarControl. Ids start again at 0, so an id from before must not be used
// afterwards.
void CGestorDramaticas::Reset() {
    m_mostrada = CPeticionDramatica{};
    m_anterior = CPeticionDramatica{};
    m_bVentana = false;
    m_siguienteId = 0;
    m_bControlDirecto = false;
    m_cola.clear();
}

// Ownership is checked in a network game, or in any game when siempre is set. In a single-player
// game AddVista therefore accepts another side's creature, while AddVistaPosicion refuses it.
// Without an environment everything is admitted.
bool CGestorDramaticas::Admite(const CBicho* bicho, bool siempre) const {
    if (!m_entorno) return true;
    if (m_entorno->IsPantallaCinematica()) return false;
    if ((siempre || m_entorno->IsPartidaRed()) && !m_entorno->IsBichoMio(bicho)) return false;
    return true;
}

void CGestorDramaticas::Quita(std::list<CPeticionDramatica>::iterator it) {
    // Removing the request on show leaves -1 in m_mostrada. The next Update copies that to
    // m_anterior, so whatever reaches the front counts as new and gets its window afresh.
    if (it->id == m_mostrada.id && m_mostrada.id != -1) {
        m_anterior = m_mostrada;
        m_mostrada.id = -1;
    }
    m_cola.erase(it);
}

// A creature has one place in the queue whatever the type, so a new request for it replaces the
// old one; requests without a creature are matched by their camera. The next iterator is taken
// before Quita, because erasing from a list invalidates the erased iterator.
void CGestorDramaticas::QuitarDuplicadas(const CPeticionDramatica& nueva) {
    ++m_recorriendo;
    for (auto it = m_cola.begin(); it != m_cola.end();) {
        const auto sig = std::next(it);
        const bool mismo = nueva.conBicho ? it->conBicho && it->bicho == nueva.bicho
                                          : !it->conBicho && it->IsMismaCamara(nueva);
        if (mismo) Quita(it);
        it = sig;
    }
    --m_recorriendo;
}

// An append is left out while a walk is counted in m_recorriendo, since the walk could still reach
// the new element. A push to the front lands behind the walk and is made at any time.
void CGestorDramaticas::Encola(const CPeticionDramatica& p, bool alFinal) {
    if (!alFinal)
        m_cola.push_front(p);
    else if (m_recorriendo == 0)
        m_cola.push_back(p);
}

// A null controller never matches, so a creature without one is not taken for the active unit when
// there is no active controller either.
bool CGestorDramaticas::IsDelActivo(const CPeticionDramatica& p) const {
    return m_entorno && p.conBicho && p.controlador && p.controlador == m_entorno->GetControladorActivo();
}

int32_t CGestorDramaticas::AddVista(CBicho* bicho, int32_t tipo, CBicho* objetivo, int32_t rumbo,
                                    int32_t altura) {
    if (m_entorno) m_entorno->SetCursorConvertido(false);
    if (!Admite(bicho, false)) return -1;
    // The id is taken and the creature's older requests are removed before the type is looked at.
    // An object view without a controller thus returns an id with nothing queued, and RemoveVista
    // finds nothing for it.
    const int32_t id = m_siguienteId;
    m_siguienteId = PasoId(m_siguienteId);
    CPeticionDramatica p;
    p.tipo = tipo;
    p.id = id;
    p.conBicho = 1;
    p.bicho = bicho;
    p.controlador = m_entorno ? m_entorno->GetControlador(bicho) : nullptr;
    QuitarDuplicadas(p);
    switch (tipo) {
    case CPeticionDramatica::OBJETO:
    case CPeticionDramatica::OBJETO2:
    case CPeticionDramatica::OBJETO_CURSOR: {
        p.objetivo = objetivo;
        if (!p.controlador || (m_entorno && !m_entorno->IsBichoMio(bicho))) break;
        // A front request of the active controller keeps its place and the new one goes last: with
        // [A] in front and A active, B gives [A, B]; with any other front C it gives [B, C].
        const bool detras = !m_cola.empty() && m_entorno && m_cola.front().controlador &&
                            m_cola.front().controlador == m_entorno->GetControladorActivo();
        Encola(p, detras);
        break;
    }
    case CPeticionDramatica::BICHO:
        Encola(p, false);
        break;
    case CPeticionDramatica::ENTIDAD_RUMBO:
        p.rumbo = rumbo;
        p.altura = altura;
        [[fallthrough]];
    case CPeticionDramatica::ENTIDAD:
        p.objetivo = objetivo;
        Encola(p, false);
        break;
    default:
        break;
    }
    return id;
}

int32_t CGestorDramaticas::AddVistaPosicion(CBicho* bicho, int32_t tipo, const float punto[3],
                                            CSector* sector) {
    if (m_entorno) m_entorno->SetCursorConvertido(false);
    // Passing true makes ownership count outside network games as well.
    if (!Admite(bicho, true)) return -1;
    const int32_t id = m_siguienteId;
    m_siguienteId = PasoId(m_siguienteId);
    CPeticionDramatica p;
    p.tipo = tipo;
    p.id = id;
    p.conBicho = 1;
    p.bicho = bicho;
    p.controlador = m_entorno ? m_entorno->GetControlador(bicho) : nullptr;
    QuitarDuplicadas(p);
    if (tipo != CPeticionDramatica::OBJETO || !p.controlador) return id;
    std::copy(punto, punto + 3, p.punto);
    p.sector = sector;
    const bool detras = !m_cola.empty() && m_entorno && m_cola.front().controlador &&
                        m_cola.front().controlador == m_entorno->GetControladorActivo();
    Encola(p, detras);
    return id;
}

int32_t CGestorDramaticas::AddVistaCamara(CBicho* bicho, const CPeticionDramatica& camara, int32_t tipo,
                                          bool sinPropietario) {
    if (m_entorno) m_entorno->SetCursorConvertido(false);
    // The creature serves for this admission test and is not stored: the request is filed without
    // one, so QuitarDuplicadas compares it by camera.
    if (!Admite(bicho, !sinPropietario) || tipo != CPeticionDramatica::CAMARA) return -1;
    const int32_t id = m_siguienteId;
    m_siguienteId = PasoId(m_siguienteId);
    CPeticionDramatica p;
    p.tipo = CPeticionDramatica::CAMARA;
    p.id = id;
    std::copy(camara.camara, camara.camara + 3, p.camara);
    p.sectorCamara = camara.sectorCamara;
    p.escenario = m_entorno ? m_entorno->GetEscenarioPadre(camara.escenario) : camara.escenario;
    p.giro = camara.giro;
    p.inclinacion = camara.inclinacion;
    p.zoom = camara.zoom;
    QuitarDuplicadas(p);
    Encola(p, false);
    return id;
}

bool CGestorDramaticas::IsBichoVisible(const CBicho* bicho) const {
    return m_visor && m_visor->IsBichoVisible(bicho);
}

int32_t CGestorDramaticas::AddVistaDesde(CBicho* bicho, const float punto[3], CSector* sector, int32_t escenario,
                                         uint32_t giro, uint32_t inclinacion, float zoom) {
    CPeticionDramatica c;
    std::copy(punto, punto + 3, c.camara);
    c.sectorCamara = sector;
    c.escenario = escenario;
    c.giro = giro;
    c.inclinacion = inclinacion;
    c.zoom = zoom;
    return AddVistaCamara(bicho, c, CPeticionDramatica::CAMARA, false);
}

void CGestorDramaticas::RemoveVista(int32_t id) {
    ++m_recorriendo;
    for (auto it = m_cola.begin(); it != m_cola.end();) {
        const auto sig = std::next(it);
        if (it->id == id) Quita(it);
        it = sig;
    }
    --m_recorriendo;
}

// Erases directly instead of through Quita, so the shown id stays valid and a request moved to the
// front is not taken for a new one. Of several matches the last in the queue survives, with its id
// and data.
void CGestorDramaticas::PonerDelante(CBicho* bicho, int32_t tipo) {
    CPeticionDramatica ultima;
    bool hay = false;
    for (auto it = m_cola.begin(); it != m_cola.end();) {
        const auto sig = std::next(it);
        if (it->conBicho && it->bicho == bicho && it->tipo == tipo) {
            ultima = *it;
            hay = true;
            m_cola.erase(it);
        }
        it = sig;
    }
    if (hay) {
        ultima.tipo = tipo;
        m_cola.push_front(ultima);
    }
}

// Undoes both ways of taking the mouse, the hidden anchored cursor and the converted one, because
// by now m_mostrada may no longer tell which was in use.
void CGestorDramaticas::SoltarControl() {
    if (m_entorno) {
        m_entorno->SetControlDirecto(false);
        m_entorno->SetCursorDibujado(true);
        m_entorno->SetCursorConvertido(false);
    }
    m_bControlDirecto = false;
}

void CGestorDramaticas::Oculta() {
    m_bVentana = false;
    if (m_visor) m_visor->HideDramatica();
}

void CGestorDramaticas::Update() {
    m_anterior = m_mostrada;
    m_mostrada = CPeticionDramatica{};
    // Requests of inactive creatures are dropped from the front until one can stay, except BICHO
    // views, which remain. With an inactive OBJETO 4 ahead of camera 7, request 4 is popped and 7
    // is shown in the same frame.
    while (!m_cola.empty() && m_mostrada.id == -1) {
        m_mostrada = m_cola.front();
        if (m_mostrada.conBicho && m_mostrada.bicho && m_entorno && m_entorno->IsInactivo(m_mostrada.bicho) &&
            m_mostrada.tipo != CPeticionDramatica::BICHO) {
            m_cola.pop_front();
            m_mostrada = CPeticionDramatica{};
        }
    }
    const bool delActivo = IsTipoObjeto(m_mostrada.tipo) && IsDelActivo(m_mostrada);
    if (m_mostrada.id == -1) {
        if (m_bControlDirecto && !delActivo) SoltarControl();
        Oculta();
        return;
    }
    if (!m_bControlDirecto && delActivo && m_entorno) {
        m_entorno->SetControlDirecto(true);
        const CVentanaMundo* v = m_visor ? m_visor->GetDramatica() : nullptr;
        // The window may not exist yet, since the Show methods run further down; the rectangle the
        // viewer gives for it then stands in.
        const CRectangulo r = v ? v->GetRect() : m_visor ? m_visor->GetRectDramatica() : CRectangulo{};
        if (m_mostrada.tipo == CPeticionDramatica::OBJETO_CURSOR) {
            m_entorno->SetCursorConvertido(true);
            m_entorno->SetRectCursor(r);
        } else {
            m_entorno->SetCursorDibujado(false);
            // The hidden mouse is anchored at the window's centre: x 100 with width 200 gives 200.
            m_entorno->SetAnclaRaton(r.x + r.ancho / 2, r.y + r.alto / 2);
        }
        m_bControlDirecto = true;
    } else if (m_bControlDirecto && !delActivo) {
        SoltarControl();
    }
    switch (m_mostrada.tipo) {
    case CPeticionDramatica::OBJETO:
    case CPeticionDramatica::OBJETO2:
    case CPeticionDramatica::OBJETO_CURSOR:
        ShowVistaObjeto();
        break;
    case CPeticionDramatica::BICHO:
        ShowVistaBicho();
        break;
    case CPeticionDramatica::CAMARA:
        ShowVistaCamara();
        break;
    case CPeticionDramatica::ENTIDAD:
    case CPeticionDramatica::ENTIDAD_RUMBO:
        ShowVistaEntidad();
        break;
    default:
        break;
    }
}

void CGestorDramaticas::Muestra(const CCamaraDramatica& c, float zoom, float elevacion) {
    if (!m_visor) return;
    // The scenario comes from the camera's sector, which is why the Show methods give up when the
    // sector is null.
    const int32_t escenario = m_entorno ? m_entorno->GetEscenarioSector(c.sector) : 0;
    m_visor->ShowDramatica(escenario, 0, c.punto, false, zoom, -1, c.inclinacion, c.angulo, elevacion);
    m_bVentana = true;
    m_visor->SetMarcoDramatica(MARCO_DRAMATICA);
}

void CGestorDramaticas::ShowVistaObjeto() {
    CCamaraDramatica c;
    if (!m_entorno || !m_entorno->GetCamaraObjeto(m_mostrada, &c) || !c.sector) return;
    // A request whose controller a loaded game no longer has looks without offsets.
    int32_t angulo = 0, inclinacion = 0;
    if (m_mostrada.controlador)
        m_entorno->GetDesplazamientoMirada(m_mostrada.controlador, &angulo, &inclinacion);
    // Angles are 32-bit fractions of a turn, so a negative offset wraps correctly when added as
    // unsigned: 0x10000000 plus -0x20000000 is 0xF0000000.
    c.angulo += uint32_t(angulo);
    c.inclinacion += uint32_t(inclinacion);
    // The same request on an open window is updated in place each frame, so the view follows the
    // unit's gaze.
    if (m_mostrada.id == m_anterior.id && m_visor && m_visor->IsDramaticaMostrada()) {
        m_visor->UpdateDramatica(m_entorno->GetEscenarioSector(c.sector), c.punto, true, ZOOM_OBJETO, -1,
                                 c.inclinacion, c.angulo);
        return;
    }
    Muestra(c, ZOOM_OBJETO, 0);
}

void CGestorDramaticas::ShowVistaBicho() {
    // The window is opened once per request and then left alone. If the camera cannot be had,
    // m_bVentana stays false and the next frame tries again.
    if (m_bVentana && m_mostrada.id != m_anterior.id) Oculta();
    if (m_bVentana) return;
    CCamaraDramatica c;
    if (!m_entorno || !m_entorno->GetCamaraBicho(m_mostrada.bicho, &c) || !c.sector) return;
    Muestra(c, ZOOM_BICHO, 0);
}

void CGestorDramaticas::ShowVistaCamara() {
    if (!m_mostrada.sectorCamara) return;
    if (m_bVentana && m_mostrada.id != m_anterior.id) Oculta();
    if (m_bVentana) return;
    CCamaraDramatica c;
    std::copy(m_mostrada.camara, m_mostrada.camara + 3, c.punto);
    c.sector = m_mostrada.sectorCamara;
    c.angulo = m_mostrada.giro;
    c.inclinacion = m_mostrada.inclinacion;
    Muestra(c, m_mostrada.zoom, 0);
}

void CGestorDramaticas::ShowVistaEntidad() {
    if (m_bVentana && m_mostrada.id != m_anterior.id) Oculta();
    CBicho* objetivo = m_mostrada.objetivo;
    if (m_mostrada.tipo == CPeticionDramatica::ENTIDAD_RUMBO && objetivo) {
        CCamaraDramatica c;
        if (!m_entorno || !m_entorno->GetPosicion(objetivo, &c) || !c.sector) return;
        c.inclinacion = 40 * kGrado;
        // Degrees become a 32-bit turn, 180 being 2^31: 90 gives 0x40000000 and -90 wraps to
        // 0xC0000000. The product needs 64 bits. This view is shown again on each frame, so it
        // keeps up with a moving target, whereas a plain ENTIDAD opens once.
        c.angulo = uint32_t(int64_t(m_mostrada.rumbo) * 2147483648LL / 180);
        Muestra(c, ZOOM_BICHO, float(m_mostrada.altura));
        return;
    }
    if (m_bVentana || !objetivo) return;
    CCamaraDramatica c;
    if (!m_entorno || !m_entorno->GetCamaraBicho(objetivo, &c) || !c.sector) return;
    Muestra(c, ZOOM_BICHO, 0);
}
