// The view approach's planner and its camera choices.
#include "Juego/Manejables/AproximacionVista.h"

#include "Juego/Contratos/DatosObjetosMapa.h"
#include "Juego/Contratos/RegistrosMapa.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Manejables/EscenarioVisual.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/UtilesCompor/Unidad/DummiesUnidad.h"

#include <vector>

namespace {

// Turns the active view towards a place, by travel or by a jump. The planners for a unit, an
// object, a point or a peek reduce their case to two places, two yaws and some switches, and
// PlanAcercamiento decides from these. IsVistaLibre is the common test of whether a direction is
// open, and the two camera choosers supply another direction when the wanted one will not do. This
// pointer is the shared state: while it is null the planners return without doing anything.
IVistaAproximacion* s_vista = nullptr;

// Angles are 32-bit fractions of a full turn, so sums and differences wrap by unsigned overflow
// and need no normalising: 0x40000000 is 90 degrees.
constexpr uint32_t MEDIA_VUELTA = 0x80000000u;
// 20 degrees, and the pitch a point in another scenario is shown with (40 degrees).
constexpr uint32_t PASO_ANILLO = 0x0E38E38Eu;
constexpr uint32_t INCLINACION_PUNTO = 0x1C71C71Cu;
constexpr float VELOCIDAD = 1.0f;

int32_t EscenarioVisual(const CLugar& l) {
    return GetEscenarioVisualSector(l.sector);
}
// The place's shown scenario lets the subjective camera look at it.
bool Subjetiva(const CLugar& l) {
    // A place without a sector asks for scenario -1; when no description comes back the answer is
    // false.
    const int32_t e = l.sector ? GetServiciosMundo()->GetEscenarioSector(l.sector) : -1;
    const CDescripcionEscenario* d = GetDescEscenarioVisual(e);
    return d && d->IsCamaraSubjetiva();
}
CLugar LugarDe(const CBicho* b) {
    CLugar l;
    const float* p = b->GetPosicion();
    l.pos[0] = p[0], l.pos[1] = p[1], l.pos[2] = p[2];
    l.sector = b->GetSector();
    return l;
}
// The place from which an object is looked at, and the angle it is looked along.
bool LugarObjeto(const CBicho* o, CLugar* lugar, uint32_t* angulo) {
    if (!o) return false;
    switch (o->GetTipoObjeto()) {
    case TPB_VENTANA: {
        const auto* d = static_cast<const CDatosVentanaMapa*>(o->GetDatosTipo());
        // The outputs are written only once a case has all its data, so a false answer leaves them
        // as they were.
        if (!d) return false;
        *lugar = d->lugarPie;
        *angulo = d->anguloFijo ? d->angulo : d->angulo + MEDIA_VUELTA / 2;
        return true;
    }
    case TPB_ACCESOESCALA: {
        const CDatosAccesoEscalaMapa* d = GetDatosAccesoEscalaMapa(o);
        if (!d || !d->escala) return false;
        *lugar = d->lugarPie;
        *angulo = d->escala->GetAngulo();
        return true;
    }
    case TPB_GANCHO: {
        const CDatosEscalaVolumen* d = GetDatosEscalaVolumen(o);
        // A hook has a place to look from only while it is deployed and has a window hung on it;
        // that window gives both position and angle.
        if (!d || !d->desplegado || !d->ventanaColgada) return false;
        *lugar = LugarDe(d->ventanaColgada);
        *angulo = d->ventanaColgada->GetAngulo();
        return true;
    }
    default:
        return false;
    }
}

// With travel the view travels to the place; without, it centres there when the place is free.
// Whether it moved.
bool ViajaOCentraSiLibre(const CLugar& desde, const CLugar& lugar, CAnguloVista ang, bool viaje) {
    // AcercaVistaConViaje tests the ray itself, so a hidden place gives false here and no centring
    // is tried in its stead. s_vista is used below without a test: the caller must have checked
    // it.
    if (viaje) return AcercaVistaConViaje(desde, lugar, ang);
    if (!IsVistaLibre(lugar, ang.giro, ang.inclinacion)) return false;
    s_vista->Centra(lugar, EscenarioVisual(lugar), ang);
    return true;
}
// A camera for the place (from the scenery, or from the description of `descripcion` where the
// subjective camera may look), then the view goes there whatever hides it.
void EligeYCentra(const CLugar& desde, const CLugar& lugar, const CLugar& descripcion, CAnguloVista ang,
                  bool viaje) {
    if (!Subjetiva(lugar))
        FindPuntoAlcanzableEscenario(lugar, &ang);
    else
        ElegirCamaraDescripcion(descripcion, &ang);
    // The last argument forces the move: if travel is refused because the chosen camera is hidden
    // too, the view is centred with it all the same.
    CentraVistaEnPunto(desde, lugar, ang, viaje, true);
}

} // namespace

IVistaAproximacion* GetVistaAproximacion() {
    return s_vista;
}
void SetVistaAproximacion(IVistaAproximacion* vista) {
    s_vista = vista;
}

bool IsVistaLibre(const CLugar& lugar, uint32_t giro, uint32_t inclinacion) {
    const CEscenario* e = lugar.sector ? lugar.sector->escenario : nullptr;
    // A place without a sector or scenario counts as hidden, so unforced moves to it are refused.
    if (!e) return false;
    CSector* sector = nullptr;
    CPunto3D punto;
    CBordeSector* borde = nullptr;
    return e->CastRayoDireccion({lugar.pos[0], lugar.pos[1], lugar.pos[2]}, giro, inclinacion, lugar.sector,
                                &sector, &punto, &borde);
}

void FindPuntoAlcanzableEscenario(const CLugar& lugar, CAnguloVista* angulos) {
    std::vector<CAnguloVista> camaras;
    if (!s_vista || !s_vista->GetCamarasGraficas(EscenarioVisual(lugar), &camaras)) return;
    // The index is tested before it drops, so the unsigned loop runs from size - 1 down to 0 and
    // does nothing for an empty list. The angles stay as given both when camera 0 is the free one
    // and when none is, and the caller cannot tell these apart.
    for (size_t i = camaras.size(); i-- > 0;) {
        if (!IsVistaLibre(lugar, camaras[i].giro, camaras[i].inclinacion)) continue;
        // Camera 0 is the view's own start: it leaves the angles as they are.
        if (i != 0) *angulos = camaras[i];
        return;
    }
}

void ElegirCamaraDescripcion(const CLugar& lugar, CAnguloVista* angulos) {
    std::vector<CAnguloVista> camaras;
    if (!s_vista || !s_vista->GetCamarasDescripcion(EscenarioVisual(lugar), &camaras) || camaras.empty())
        return;
    // The order of the list is the order of preference. The fallback below may be a hidden
    // direction, so callers must centre without asking for a free ray.
    for (const CAnguloVista& c : camaras)
        if (IsVistaLibre(lugar, c.giro, c.inclinacion)) {
            *angulos = c;
            return;
        }
    *angulos = camaras[0];
}

bool FindPuntoLibreEnAnillo(const CLugar& lugar, CAnguloVista inicio, CAnguloVista* salida) {
    // start, start - 0, +20, -20, +40 ... +160, -160, +180: 18 directions, tried in 18 rounds.
    for (int ronda = 0; ronda < 18; ++ronda)
        for (int k = 0; k < 18; ++k) {
            // Odd k adds and even k subtracts: k = 3 gives two steps, +40 degrees, k = 4 gives
            // -40, and k = 17 gives nine steps, the opposite direction.
            const uint32_t paso = uint32_t((k + 1) / 2) * PASO_ANILLO;
            const uint32_t giro = k % 2 ? inicio.giro + paso : inicio.giro - paso;
            if (IsVistaLibre(lugar, giro, inicio.inclinacion)) {
                salida->giro = giro;
                salida->inclinacion = inicio.inclinacion;
                return true;
            }
        }
    return false;
}

bool AcercaVistaConViaje(const CLugar& desde, const CLugar& hasta, CAnguloVista angulos) {
    // Only the destination is tested, at the angles the view will arrive with; desde is just where
    // the travel starts.
    if (!s_vista || !IsVistaLibre(hasta, angulos.giro, angulos.inclinacion)) return false;
    s_vista->Viaja(desde, hasta, EscenarioVisual(hasta), angulos, VELOCIDAD);
    return true;
}

// Unforced, a travel that is refused ends in false and a jump needs a free ray. Forced, a refused
// travel becomes a jump, and the jump is made even when the place is hidden.
bool CentraVistaEnPunto(const CLugar& desde, const CLugar& hasta, CAnguloVista angulos, bool viaje,
                        bool forzar) {
    if (!s_vista) return false;
    if (viaje) {
        if (AcercaVistaConViaje(desde, hasta, angulos)) return true;
        if (!forzar) return false;
    }
    const bool libre = IsVistaLibre(hasta, angulos.giro, angulos.inclinacion);
    if (!libre && !forzar) return false;
    s_vista->Centra(hasta, EscenarioVisual(hasta), angulos);
    return forzar || libre;
}

bool IsPuntoEnPantallaVisor(float x, float y, int32_t* derecha) {
    int32_t r[4] = {};
    // Without a view the rectangle stays 0, 0, 0, 0, which holds no point, and derecha receives 0.
    if (s_vista) s_vista->GetRectPantalla(r);
    if (derecha) *derecha = r[2];
    return x >= float(r[0]) && y >= float(r[1]) && x < float(r[2]) && y < float(r[3]);
}

bool IrAPuntoSiVisible(const CLugar& lugar, CAnguloVista angulos) {
    if (!s_vista || EscenarioVisual(lugar) != s_vista->GetEscenarioActivo() ||
        !s_vista->IsPuntoEnVista(lugar) || !IsVistaLibre(lugar, angulos.giro, angulos.inclinacion))
        return false;
    float x = 0, y = 0;
    // The view scrolls only if the place projects inside the rectangle. The answer is true either
    // way, which tells CentraVistaEnBicho that the place is already shown and no camera need be
    // chosen.
    if (s_vista->ProyectaPunto(lugar, &x, &y) && IsPuntoEnPantallaVisor(x, y, nullptr))
        s_vista->GoToPunto(x, y);
    return true;
}

void PlanAcercamiento(const CLugar& a, const CLugar& b, uint32_t giro, uint32_t giro2, const CBicho* objeto,
                      bool viaje, bool lado, bool gira, uint32_t giroFinal) {
    if (!s_vista) return;
    const int32_t escenarioB = EscenarioVisual(b);
    if (s_vista->GetEscenarioActivo() != escenarioB) s_vista->AvisaEscenario(escenarioB);
    // The pitch comes from the view as it stands; callers only supply yaws.
    CAnguloVista ang{giro, s_vista->GetAngulosActivos().inclinacion};
    if (gira && viaje) {
        s_vista->Viaja(a, b, escenarioB, {giro2, ang.inclinacion}, VELOCIDAD);
        if (Subjetiva(b) && giro2 != giroFinal) s_vista->GiraA(giroFinal);
        return;
    }
    const bool forzar = !lado;
    // The target must face the view: its yaw within the half turn from the view's back to the view.
    const bool deFrente = !lado || Subjetiva(b) || giro2 - (giro + MEDIA_VUELTA) <= MEDIA_VUELTA;
    if (deFrente) {
        if (viaje && AcercaVistaConViaje(a, b, ang)) return;
        // A refused travel with lado set falls through to the camera choice below instead of
        // jumping. With lado clear this block always returns, so the code after it runs only for
        // lado.
        if (!viaje || forzar) {
            const bool libre = IsVistaLibre(b, ang.giro, ang.inclinacion);
            if (libre || forzar) {
                s_vista->Centra(b, escenarioB, ang);
                return;
            }
        }
    }
    CLugar p;
    uint32_t anguloObjeto = 0;
    if (!objeto) {
        EligeYCentra(a, b, b, ang, viaje);
        return;
    }
    if (LugarObjeto(objeto, &p, &anguloObjeto)) {
        ang.giro = anguloObjeto;
        // If the object's own angle is blocked, a camera is picked for the object's place p, but
        // the description's cameras are looked up and tested at b.
        if (!(p.sector && ViajaOCentraSiLibre(a, p, ang, viaje))) EligeYCentra(a, p, b, ang, viaje);
        return;
    }
    // An object with no viewing place gets one try at the original angles. As the ray was already
    // tested above when the facing test passed, this helps when facing was what stopped the move;
    // otherwise the view stays put.
    ViajaOCentraSiLibre(a, b, ang, viaje);
}

void PlanAcercamientoBicho(CBicho* bicho, const CLugar& objetivo) {
    if (!s_vista || !bicho || !SetBichoActualControlador(bicho)) return;
    const CBicho* cuerpo = bicho->GetPadre() ? bicho->GetPadre() : bicho;
    // The body's place is paired with the unit's own angle, so a riding unit is still judged by
    // the way it faces itself.
    PlanAcercamiento(objetivo, LugarDe(cuerpo), s_vista->GetAngulosActivos().giro, bicho->GetAngulo(),
                     nullptr, s_vista->IsPuntoEnVista(objetivo), true, false, 0);
}

void PlanAcercamientoObjeto(CBicho* bicho, const CBicho* objeto, bool mantiene) {
    if (!s_vista || !bicho || !objeto) return;
    const CBicho* cuerpo = bicho->GetPadre() ? bicho->GetPadre() : bicho;
    const CLugar lugarBicho = LugarDe(bicho);
    // When fija holds, the walk of the view starts at the unit and its yaw is kept; otherwise it
    // starts at the object and the yaw is corrected below.
    const bool fija = mantiene && !Subjetiva(LugarDe(cuerpo));
    CLugar desde = fija ? lugarBicho : LugarDe(objeto);
    uint32_t correccion = bicho->GetAngulo();
    bool lado = false, gira = false;
    uint32_t giroFinal = 0;
    switch (objeto->GetTipoObjeto()) {
    case TPB_VENTANA:
        if (const auto* d = static_cast<const CDatosVentanaMapa*>(objeto->GetDatosTipo())) {
            correccion = d->marco ? d->marco->GetAngulo() : 0;
            // Only a window with no registered scenario sets lado; for other objects it stays
            // false, which makes PlanAcercamiento force the move.
            lado = d->escenarioRegistrado == 0;
            if (d->anguloFijo) giroFinal = d->angulo;
        }
        break;
    case TPB_ACCESOESCALA:
        // This half turn cancels the one subtracted below, leaving the unit's angle minus the
        // object's as the change of yaw.
        correccion = bicho->GetAngulo() + MEDIA_VUELTA;
        break;
    default:
        break;
    }
    uint32_t giro = s_vista->GetAngulosActivos().giro;
    // With a view yaw of 10 degrees, a correction of 90 and an object at 0, this gives 10 + 90 -
    // 180 = -80, which wraps to 280.
    if (!fija) giro += correccion - MEDIA_VUELTA - objeto->GetAngulo();
    if (!SetBichoActualControlador(bicho)) return;
    PlanAcercamiento(desde, lugarBicho, giro, bicho->GetAngulo(), objeto, s_vista->IsPuntoEnVista(desde),
                     lado, gira, giroFinal);
}

void PlanAcercamientoPunto(CBicho* bicho, const CLugar& objetivo) {
    if (!s_vista || !bicho || !SetBichoActualControlador(bicho)) return;
    // Only a unit in scenario 0 goes through the planner; for others the view is centred on the
    // target itself at a fixed pitch.
    if (bicho->GetEscenario() != 0) {
        s_vista->CentraPunto(objetivo, bicho->GetEscenario(), INCLINACION_PUNTO, VELOCIDAD);
        return;
    }
    PlanAcercamiento(objetivo, LugarDe(bicho), s_vista->GetAngulosActivos().giro, bicho->GetAngulo(), nullptr,
                     s_vista->IsPuntoEnVista(objetivo), true, false, 0);
}

void PlanAcercamientoAsomado(CBicho* bicho, const CLugar& asomado) {
    if (!s_vista || !bicho || !SetBichoActualControlador(bicho)) return;
    // Travel depends here on whether the destination is in view; the other planners ask this of
    // the starting place.
    PlanAcercamiento(LugarDe(bicho), asomado, s_vista->GetAngulosActivos().giro, bicho->GetAngulo(), nullptr,
                     s_vista->IsPuntoEnVista(asomado), true, false, 0);
}

void PlanAcercamientoPuntos(const CLugar& a, const CLugar& b, uint32_t giro2) {
    if (!s_vista) return;
    PlanAcercamiento(a, b, s_vista->GetAngulosActivos().giro, giro2, nullptr, s_vista->IsPuntoEnVista(a),
                     true, false, 0);
}

void CentraVistaEnBicho(CBicho* bicho, int32_t pista) {
    if (!s_vista || !bicho) return;
    const CBicho* base = bicho->GetPadre()      ? bicho->GetPadre()
                         : bicho->GetPortador() ? bicho->GetPortador()
                                                : bicho;
    CLugar p = LugarDe(base);
    // A stored window place replaces the unit's position, unless its scenario allows the
    // subjective camera.
    if (bicho->m_hayLugarVentana && !Subjetiva(bicho->m_lugarVentana)) p = bicho->m_lugarVentana;
    const CAnguloVista activos = s_vista->GetAngulosActivos();
    if (IrAPuntoSiVisible(p, activos)) return;
    const int32_t escenario = EscenarioVisual(p);
    CAnguloVista recordados;
    // The angles are tried from least to most change: the active ones if pista names this
    // scenario, then those remembered for the unit, then a chosen camera. The first two need a
    // free ray; the last is used regardless.
    if (pista == escenario && IsVistaLibre(p, activos.giro, activos.inclinacion)) {
        s_vista->Centra(p, escenario, activos);
    } else if (s_vista->GetAngulosControlador(bicho, &recordados) &&
               IsVistaLibre(p, recordados.giro, recordados.inclinacion)) {
        s_vista->Centra(p, escenario, recordados);
    } else {
        CAnguloVista elegidos = activos;
        const CDescripcionEscenario* d =
            GetDescEscenarioVisual(p.sector ? GetServiciosMundo()->GetEscenarioSector(p.sector) : -1);
        // A missing description also leads to the description's cameras; if there are none, the
        // active angles remain.
        if (!d || d->IsCamaraSubjetiva())
            ElegirCamaraDescripcion(p, &elegidos);
        else
            FindPuntoAlcanzableEscenario(p, &elegidos);
        s_vista->Centra(p, escenario, elegidos);
    }
}
