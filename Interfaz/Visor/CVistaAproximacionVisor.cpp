// The view approach over the world viewer's active view.
#include "Interfaz/Visor/CVistaAproximacionVisor.h"

#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Plataforma/Traza.h"

#include <cmath>

namespace {

// Gives -1 when the place has no sector or the world services are not up. Callers read that as
// "scenario unknown", not as an error: IsPuntoEnVista then skips its scenario test and Muestra
// falls back on the scenario already shown.
int32_t EscenarioDe(const CLugar& l) {
    CServiciosMundo* m = GetServiciosMundo();
    return l.sector && m ? m->GetEscenarioSector(l.sector) : -1;
}

} // namespace

// Null without a viewer or while it is not set up, as well as when no view is active, so callers
// need a single null test before they use the view.
CVentanaMundo* CVistaAproximacionVisor::Activa() const {
    return m_visor && m_visor->IsInicializado() ? m_visor->GetVistaActiva() : nullptr;
}

int32_t CVistaAproximacionVisor::GetEscenarioActivo() const {
    const CVentanaMundo* v = Activa();
    return v ? v->GetEscenario() : -1;
}

CAnguloVista CVistaAproximacionVisor::GetAngulosActivos() const {
    const CVentanaMundo* v = Activa();
    if (!v) return {};
    return {uint32_t(v->GetGiro()), uint32_t(v->GetInclinacion())};
}

// Reads the angles kept by the unit's controller, not those of the active view. False when there
// is no interface, no controller for the unit, or the controller gives no kept camera.
bool CVistaAproximacionVisor::GetAngulosControlador(const void* bicho, CAnguloVista* angulos) const {
    const CSupraInterfaz* interfaz = CSupraInterfaz::GetActual();
    const CControladorMochila* c =
        interfaz ? interfaz->FindControlador(static_cast<const CBicho*>(bicho)) : nullptr;
    return c && c->GetCamaraGuardada(&angulos->giro, &angulos->inclinacion);
}

bool CVistaAproximacionVisor::IsPuntoEnVista(const CLugar& lugar) const {
    const CVentanaMundo* v = Activa();
    if (!v || v->IsOculta()) return false;
    const int32_t e = EscenarioDe(lugar);
    // A place with no floor is taken as in the shown scenario.
    if (e >= 0 && e != v->GetEscenario()) return false;
    return v->IsPuntoVisible(lugar.pos);
}

// Goes from world to map to view pixels, then adds the view's origin: a view at x = 100 with the
// point at 40 inside it gives 140. Without a view or a projection x and y stay unwritten; a
// non-finite result also returns false, but has already been written to them.
bool CVistaAproximacionVisor::ProyectaPunto(const CLugar& lugar, float* x, float* y) const {
    const CVentanaMundo* v = Activa();
    float mapa[2];
    if (!v || !v->ProyectaMundo(lugar.pos, mapa)) return false;
    float pantalla[2];
    v->MapaAPantalla(mapa, pantalla);
    *x = float(v->GetRect().x) + pantalla[0];
    *y = float(v->GetRect().y) + pantalla[1];
    return std::isfinite(*x) && std::isfinite(*y);
}

// Fills in edges, not a size: a view at 560, 10 measuring 230 x 202 gives 560, 10, 790, 212.
// Without an active view all four are 0.
void CVistaAproximacionVisor::GetRectPantalla(int32_t* rect) const {
    const CVentanaMundo* v = Activa();
    if (!v) {
        rect[0] = rect[1] = rect[2] = rect[3] = 0;
        return;
    }
    const CRectangulo& r = v->GetRect();
    rect[0] = r.x;
    rect[1] = r.y;
    rect[2] = r.x + r.ancho;
    rect[3] = r.y + r.alto;
}

// The scenario is the one asked for, else the place's own, else the one shown, so a negative value
// is never passed on to the view. Angles may be null, which leaves the view's turn and tilt alone.
void CVistaAproximacionVisor::Muestra(const CLugar& lugar, int32_t escenario, const CAnguloVista* angulos) {
    CVentanaMundo* v = Activa();
    if (!v) return;
    if (escenario < 0) escenario = EscenarioDe(lugar);
    if (escenario < 0) escenario = v->GetEscenario();
    // Read before centring, which may switch the scenario; the trace below compares it with what
    // the view really shows afterwards, not with what was asked.
    const int32_t antes = v->GetEscenario();
    v->CenterPunto(escenario, lugar.pos, -1, -1.0f);
    if (angulos && v->Is3D()) v->Gira(int32_t(angulos->giro), int32_t(angulos->inclinacion));
    v->SetCambiada(true);
    if (v->GetEscenario() != antes)
        plat::Traza("Visor: la vista pasa del escenario %d al %d", int(antes), int(v->GetEscenario()));
}

// The starting place and the last value are ignored: the view jumps to the destination at once,
// with no movement in between.
void CVistaAproximacionVisor::Viaja(const CLugar&, const CLugar& hasta, int32_t escenario,
                                    CAnguloVista angulos, float) {
    Muestra(hasta, escenario, &angulos);
}

void CVistaAproximacionVisor::GiraA(uint32_t giro) {
    CVentanaMundo* v = Activa();
    if (v && v->Is3D()) v->Gira(int32_t(giro), v->GetInclinacion());
}

void CVistaAproximacionVisor::Centra(const CLugar& lugar, int32_t escenario, CAnguloVista angulos) {
    Muestra(lugar, escenario, &angulos);
}

void CVistaAproximacionVisor::CentraPunto(const CLugar& lugar, int32_t escenario, uint32_t inclinacion,
                                          float) {
    CVentanaMundo* v = Activa();
    if (!v) return;
    // The view's present turn is handed back with the new tilt, because Muestra sets both angles
    // together.
    const CAnguloVista angulos{uint32_t(v->GetGiro()), inclinacion};
    Muestra(lugar, escenario, &angulos);
}

// The reverse path of ProyectaPunto: the view's origin is taken off, and the resulting map point
// becomes the centre.
void CVistaAproximacionVisor::GoToPunto(float x, float y) {
    CVentanaMundo* v = Activa();
    if (!v || !std::isfinite(x) || !std::isfinite(y)) return;
    const CCamaraVisor& c = v->GetCamara();
    // Written as a negation so that a NaN zoom is turned away along with zero and negative ones.
    if (!(c.GetZoom() > 0)) return;
    const float pantalla[2] = {x - float(v->GetRect().x), y - float(v->GetRect().y)};
    float mapa[2];
    v->PantallaAMapa(pantalla, mapa);
    v->CentraEnMapa(mapa);
}

bool CVistaAproximacionVisor::GetPuntosPantalla(float centro[3], float esquina[3]) const {
    const CVentanaMundo* v = Activa();
    if (!v || v->IsOculta()) return false;
    const CCamaraVisor& c = v->GetCamara();
    // The corner is the world point under the camera's own map position, while the centre comes
    // from the view.
    const float mapa[2] = {c.GetX(), c.GetY()};
    v->GetCentro(centro);
    v->GetPuntoMundo(mapa, esquina);
    return true;
}

void CVistaAproximacionVisor::CentraEnMundo(const float punto[3]) {
    CVentanaMundo* v = Activa();
    // One NaN or infinite coordinate drops the whole request, leaving the view where it was.
    if (!v || !std::isfinite(punto[0]) || !std::isfinite(punto[1]) || !std::isfinite(punto[2])) return;
    v->CentraEnPunto(punto);
}
