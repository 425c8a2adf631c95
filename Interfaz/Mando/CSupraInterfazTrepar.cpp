// The climbing key and the arrows on a wall: the key sends the selected unit to jump out of a window it
// stands at, else to climb the nearest facade, or, hanging on one, in through a window beside it or off
// the wall; while it hangs the arrow keys step it up, down and sideways, an order each tick a key is held.
// On a lift's platform the up and down arrows send the lift to the next stop that way, and the climbing
// key takes the unit off at the stop where it stands. On a grappling hook's rope the up and down arrows
// climb it and the climbing key stops the climb, and lets go of a rope it holds still. The wall key presses the
// unit flat against the nearest wall of its floor (again: off it), the side arrows then side-step it
// along the wall, and the knock key knocks on the nearest knockable wall.
#include "Interfaz/Mando/CSupraInterfaz.h"

#include "Interfaz/Mando/AccionesMapeadas.h"
#include "Interfaz/Mando/CControladorInterfaz.h"
#include "Juego/Comportamientos/Objetos/ComporAscensor.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Geometria/OperacionesSector.h"
#include "Juego/Manejables/TestsUsabilidad.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Plataforma/Traza.h"

#include <cmath>

namespace {
// A unit hangs on a facade, or from its gutter, with these postures; on a grappling hook's rope with the last.
constexpr int32_t POSTURA_FACHADA = 37, POSTURA_CANALON = 22, POSTURA_CUERDA = 41;
bool EnMuro(const CBicho* b) {
    return b->GetPostura() == POSTURA_FACHADA || b->GetPostura() == POSTURA_CANALON;
}
// The farthest foot a unit is sent to, and the nearest window it goes in through from the wall.
constexpr float ALCANCE_FACHADA = 150.0f, ALCANCE_VENTANA = 25.0f;
// The farthest window a standing unit is sent to jump out of.
constexpr float ALCANCE_SALTO = 80.0f;
// The vehicle keys of the input mapper: left, right, up, down; and the pad angle of each.
constexpr int32_t kFlechas[4] = {136, 137, 138, 139};
constexpr uint32_t kAngulos[4] = {0x80000000u, 0u, 0x40000000u, 0xC0000000u};

// A unit pressed flat against a wall has this posture; it is sent to stand this far in front of a wall,
// and takes walls within this reach; a side arrow moves it this far along the wall.
constexpr int32_t POSTURA_PEGADO = 13;
constexpr float DELANTE_PARED = 14.0f, ALCANCE_PARED = 60.0f, PASO_PARED = 20.0f;

// The nearest border of the unit's floor with the flag, the spot in front of it and its direction.
CBordeSector* ParedCercana(const CBicho* unidad, uint32_t flag, float spot[3], float dir[2]) {
    CSector* s = unidad->GetSector();
    CBordeSector* mejor = nullptr;
    float mejorD = ALCANCE_PARED;
    const float* p = unidad->GetPosicion();
    for (int32_t i = 0; s && i < int32_t(s->numBordes); ++i) {
        CBordeSector* e = s->GetBorde(i);
        if (!e->HasFlag(flag) || !e->v0 || !e->v1) continue;
        CPunto2D x{};
        GetPuntoMasCercanoBorde({p[0], p[1]}, e, &x);
        const float d = std::hypot(x.x - p[0], x.y - p[1]);
        const float ex = e->v1->x - e->v0->x, ey = e->v1->y - e->v0->y, l = std::hypot(ex, ey);
        if (d >= mejorD || !(l > 0.0f)) continue;
        mejorD = d;
        mejor = e;
        dir[0] = ex / l, dir[1] = ey / l;
        // The sector lies on the left of its borders.
        spot[0] = x.x - DELANTE_PARED * dir[1];
        spot[1] = x.y + DELANTE_PARED * dir[0];
        spot[2] = s->GetAltura(spot[0], spot[1]);
    }
    return mejor;
}

float Distancia2D(const float* a, const float* b) {
    return std::hypot(a[0] - b[0], a[1] - b[1]);
}

CInfoFachada* FachadaCercana(const CBicho* unidad, float pie[3]) {
    CInfoFachada* mejor = nullptr;
    float mejorD = ALCANCE_FACHADA;
    for (int32_t i = 0; i < GetNumFachadasMundo(); ++i) {
        CInfoFachada* f = GetFachadaMundo(i);
        if (!f || !f->activa || f->escenario != unidad->GetEscenario() || !(f->flags & CInfoFachada::ESCALABLE))
            continue;
        float p[3];
        f->AjustaABase(unidad->GetPosicion(), p, true);
        const float d = Distancia2D(p, unidad->GetPosicion());
        if (d < mejorD) {
            mejorD = d;
            mejor = f;
            pie[0] = p[0], pie[1] = p[1], pie[2] = p[2];
        }
    }
    return mejor;
}

// The nearest window beside the hanging unit that lets it in.
CBicho* VentanaCercana(const CBicho* unidad) {
    CBicho* mejor = nullptr;
    float mejorD = ALCANCE_VENTANA;
    for (int32_t i = 0; i < GetNumFachadasMundo(); ++i) {
        const CInfoFachada* f = GetFachadaMundo(i);
        const CFachadaMap* mapa = f ? f->GetMapa() : nullptr;
        for (int32_t r = 0; mapa && r < mapa->GetNumRectangulos(); ++r)
            for (CBicho* v : mapa->GetRectangulo(r).bichos) {
                const CInfoVentana* info = v && v->GetTipoObjeto() == TPB_VENTANA ? GetInfoVentana(v) : nullptr;
                if (!info || !info->colarse) continue;
                const float d = Distancia2D(v->GetPosicion(), unidad->GetPosicion());
                if (d < mejorD) mejorD = d, mejor = v;
            }
    }
    return mejor;
}

// Whether the unit hangs on a facade (or from its gutter): the facade lists him among its occupants.
bool EnFachada(const CBicho* unidad) {
    for (int32_t i = 0; i < GetNumFachadasMundo(); ++i)
        if (const CInfoFachada* f = GetFachadaMundo(i))
            for (const CBicho* o : f->GetOcupantes())
                if (o == unidad) return true;
    return false;
}

// The nearest window of the unit's scenario within reach that the test admits.
template <class Admite>
CBicho* VentanaCercanaA(const CBicho* unidad, float alcance, Admite admite) {
    CMundo* mundo = GetMundo();
    if (!mundo) return nullptr;
    CBicho* mejor = nullptr;
    float mejorD = alcance;
    const CLista<CBicho*>& l = mundo->GetBichos().GetElementos();
    for (const CNodoListaBase* n = l.GetCabeza()->m_sig; n != l.GetCabeza(); n = n->m_sig) {
        CBicho* v = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (!v || v->GetTipoObjeto() != TPB_VENTANA || v->GetEscenario() != unidad->GetEscenario()) continue;
        const float d = Distancia2D(v->GetPosicion(), unidad->GetPosicion());
        if (d < mejorD && admite(v)) mejorD = d, mejor = v;
    }
    return mejor;
}

// The nearest window beside a unit hanging from a drainpipe that leads in.
CBicho* VentanaDesdeCanalon(const CBicho* unidad) {
    return VentanaCercanaA(unidad, ALCANCE_VENTANA, [](const CBicho* v) {
        const CInfoVentana* info = GetInfoVentana(v);
        return info && (info->flags & VENTANA_PASA) && info->colarse && !info->IsDisabled();
    });
}

// The nearest window the unit stands at that it can jump out through.
CBicho* VentanaSalto(const CBicho* unidad) {
    return VentanaCercanaA(unidad, ALCANCE_SALTO, [unidad](const CBicho* v) { return CanUsarVentana(v, unidad); });
}

// The lift whose platform the unit rides or the seat object he sits on, or null: the climbing key
// takes him off either.
CBicho* AscensorDe(const CBicho* unidad) {
    const COcupacionAsiento* a = unidad->GetOcupacionAsiento();
    CBicho* v = a && a->IsDentro() ? a->GetVehiculo() : nullptr;
    const int32_t tipo = v ? v->GetTipoObjeto() : 0;
    return tipo == TPB_ASCENSOR || tipo == TPB_ASCENSOR_INTERESCENARIOS || tipo == TPB_ASIENTO ? v : nullptr;
}

// A wall order: the wall's border, the point on it and the unit's sector.
void LlenaOrdenPared(COrdenBicho& orden, int32_t verbo, CBordeSector* pared, float x, float y, float z,
                     const CBicho* unidad) {
    orden.Verbo = verbo;
    orden.SetRef(0, pared);
    orden.SetReal(1, x);
    orden.SetReal(2, y);
    orden.SetReal(3, z);
    orden.SetRef(4, unidad->GetSector());
}

} // namespace

void CSupraInterfaz::OrdenaTrepar() {
    CBicho* unidad = m_pActivo ? m_pActivo->GetBicho() : nullptr;
    if (!unidad) return;
    if (OrdenaSoltarCable()) return;
    COrdenBicho orden;
    if (CBicho* ascensor = AscensorDe(unidad)) {
        orden.Verbo = V_SAL_DE_VEHICULO;
        plat::Traza("Interfaz: %s baja de %s", unidad->GetNombre(), ascensor->GetNombre());
        m_pActivo->RecibeOrdenBicho(orden, unidad);
        return;
    }
    if (unidad->GetPostura() == POSTURA_CUERDA) {
        orden.Verbo = V_PAUSA_ESCALADA_GARFIO;
        plat::Traza("Interfaz: %s se para en la cuerda", unidad->GetNombre());
        m_pActivo->RecibeOrdenBicho(orden, unidad);
        return;
    }
    // From a window's drainpipe: in through the window beside him, or let go.
    if (unidad->GetPostura() == POSTURA_CANALON && !EnFachada(unidad)) {
        if (CBicho* v = VentanaDesdeCanalon(unidad)) {
            orden.Verbo = V_CUELATE_POR_TRANSFER_DESDE_CANALON;
            orden.SetRef(0, v);
            plat::Traza("Interfaz: %s entra por %s desde el canalon", unidad->GetNombre(), v->GetNombre());
        } else {
            orden.Verbo = V_DEJA_CANALON;
            plat::Traza("Interfaz: %s se suelta del canalon", unidad->GetNombre());
        }
        m_pActivo->RecibeOrdenBicho(orden, unidad);
        return;
    }
    if (EnMuro(unidad)) {
        CBicho* v = unidad->GetPostura() == POSTURA_FACHADA ? VentanaCercana(unidad) : nullptr;
        if (v) {
            orden.Verbo = V_CUELATE_POR_TRANSFER_EN_PARED;
            orden.SetRef(0, v);
            plat::Traza("Interfaz: %s entra por %s desde la fachada", unidad->GetNombre(), v->GetNombre());
        } else {
            orden.Verbo = V_DEJA_DE_TREPAR;
            plat::Traza("Interfaz: %s se suelta de la fachada", unidad->GetNombre());
        }
        m_pActivo->RecibeOrdenBicho(orden, unidad);
        return;
    }
    // At a window he can jump out of, the key jumps onto what the window offers outside (a gutter, the
    // facade), or with a run-up where it offers nothing to hold.
    if (CBicho* v = VentanaSalto(unidad)) {
        orden.Verbo = V_SALTA_POR_TRANSFER;
        orden.Correr = 0;
        orden.SetRef(0, v);
        plat::Traza("Interfaz: %s salta por %s", unidad->GetNombre(), v->GetNombre());
        m_pActivo->RecibeOrdenBicho(orden, unidad);
        return;
    }
    float pie[3];
    CInfoFachada* f = FachadaCercana(unidad, pie);
    CSector* s = f ? GetServiciosMundo()->GetSectorBajo(f->escenario, pie) : nullptr;
    if (!f || !s) {
        plat::Traza("Interfaz: %s no tiene fachada cerca", unidad->GetNombre());
        return;
    }
    orden.Verbo = V_TREPA_PARED;
    orden.SetRef(0, f);
    orden.SetReal(5, pie[0]);
    orden.SetReal(6, pie[1]);
    orden.SetReal(7, pie[2]);
    orden.SetRef(8, s);
    plat::Traza("Interfaz: %s trepa la fachada %d", unidad->GetNombre(), int(f->numero));
    m_pActivo->RecibeOrdenBicho(orden, unidad);
}

void CSupraInterfaz::UpdateTeclasFachada() {
    CBicho* unidad = m_pActivo ? m_pActivo->GetBicho() : nullptr;
    UpdateTeclasPared();
    UpdateTeclasAscensor();
    UpdateTeclasPoste();
    // On a hook's rope the up and down arrows climb it.
    if (unidad && unidad->GetPostura() == POSTURA_CUERDA) {
        for (int32_t i = 2; i < 4; ++i) {
            if (!IsAccion(kFlechas[i])) continue;
            COrdenBicho orden;
            orden.Verbo = i == 2 ? V_SUBE_GARFIO : V_BAJA_GARFIO;
            m_pActivo->RecibeOrdenBicho(orden, unidad);
            return;
        }
        return;
    }
    if (!unidad || !EnMuro(unidad)) return;
    // Down from a window's drainpipe lets go of it.
    if (unidad->GetPostura() == POSTURA_CANALON && !EnFachada(unidad)) {
        if (!IsAccion(kFlechas[3])) return;
        COrdenBicho orden;
        orden.Verbo = V_DEJA_CANALON;
        m_pActivo->RecibeOrdenBicho(orden, unidad);
        return;
    }
    for (int32_t i = 0; i < 4; ++i) {
        if (!IsAccion(kFlechas[i])) continue;
        COrdenBicho orden;
        orden.Verbo = V_TREPA_SEGUN_PAD;
        orden.SetEntero(0, int32_t(kAngulos[i]));
        m_pActivo->RecibeOrdenBicho(orden, unidad);
        return;
    }
}

void CSupraInterfaz::OrdenaPared() {
    CBicho* unidad = m_pActivo ? m_pActivo->GetBicho() : nullptr;
    if (!unidad) return;
    COrdenBicho orden;
    if (unidad->GetPostura() == POSTURA_PEGADO) {
        orden.Verbo = V_DESPEGATE_DE_PARED;
        plat::Traza("Interfaz: %s se despega de la pared", unidad->GetNombre());
        m_pActivo->RecibeOrdenBicho(orden, unidad);
        return;
    }
    // On a facade the wall key looks in through the window beside him, and again stops looking.
    if (EnMuro(unidad)) {
        CBicho* v = unidad->m_pVentana;
        if (v) {
            orden.Verbo = V_DEJA_DE_ASOMARTE_A_TRANSFER_EN_PARED;
            plat::Traza("Interfaz: %s deja de mirar por %s", unidad->GetNombre(), v->GetNombre());
        } else if ((v = unidad->GetPostura() == POSTURA_FACHADA ? VentanaCercana(unidad) : nullptr)) {
            orden.Verbo = V_ASOMATE_A_TRANSFER_EN_PARED;
            orden.SetRef(0, v);
            plat::Traza("Interfaz: %s mira por %s desde la fachada", unidad->GetNombre(), v->GetNombre());
        } else {
            plat::Traza("Interfaz: %s no tiene ventana al lado", unidad->GetNombre());
            return;
        }
        m_pActivo->RecibeOrdenBicho(orden, unidad);
        return;
    }
    float spot[3], dir[2];
    CBordeSector* e = ParedCercana(unidad, FlagBorde::PARED_AGRUPABLE, spot, dir);
    if (!e) {
        plat::Traza("Interfaz: %s no tiene pared cerca", unidad->GetNombre());
        return;
    }
    LlenaOrdenPared(orden, V_PEGATE_A_PARED, e, spot[0], spot[1], spot[2], unidad);
    plat::Traza("Interfaz: %s va a pegarse a la pared", unidad->GetNombre());
    m_pActivo->RecibeOrdenBicho(orden, unidad);
}

void CSupraInterfaz::OrdenaGolpe() {
    CBicho* unidad = m_pActivo ? m_pActivo->GetBicho() : nullptr;
    if (!unidad) return;
    float spot[3], dir[2];
    CBordeSector* e = ParedCercana(unidad, FlagBorde::PARED_GOLPEABLE, spot, dir);
    if (!e) {
        plat::Traza("Interfaz: %s no tiene pared que golpear", unidad->GetNombre());
        return;
    }
    COrdenBicho orden;
    const bool pegado = unidad->GetPostura() == POSTURA_PEGADO;
    const float* p = pegado ? unidad->GetPosicion() : spot;
    LlenaOrdenPared(orden, pegado ? V_GOLPEA_PARED_DESDE_PARED : V_GOLPEA_PARED, e, p[0], p[1], p[2], unidad);
    plat::Traza("Interfaz: %s golpea la pared", unidad->GetNombre());
    m_pActivo->RecibeOrdenBicho(orden, unidad);
}

// One order for a lift standing at a stop with somewhere to go that way: a held arrow asks no more while
// the lift travels, nor at its last stop.
void CSupraInterfaz::UpdateTeclasAscensor() {
    CBicho* unidad = m_pActivo ? m_pActivo->GetBicho() : nullptr;
    CBicho* ascensor = unidad ? AscensorDe(unidad) : nullptr;
    const auto* estado = ascensor ? static_cast<const CEstadoAscensor*>(ascensor->GetDatosTipo()) : nullptr;
    if (!estado || (ascensor->GetMotor() && ascensor->GetMotor()->IsMoviendose())) return;
    const bool sube = IsAccion(kFlechas[2]), baja = IsAccion(kFlechas[3]);
    if (sube == baja || !(sube ? estado->bPuedeSubir : estado->bPuedeBajar)) return;
    COrdenBicho orden;
    orden.Verbo = sube ? V_SUBE_ASCENSOR : V_BAJA_ASCENSOR;
    plat::Traza("Interfaz: %s pide %s a %s", unidad->GetNombre(), sube ? "subir" : "bajar", ascensor->GetNombre());
    m_pActivo->RecibeOrdenBicho(orden, unidad);
}

void CSupraInterfaz::UpdateTeclasPared() {
    CBicho* unidad = m_pActivo ? m_pActivo->GetBicho() : nullptr;
    if (!unidad || unidad->GetPostura() != POSTURA_PEGADO) return;
    const bool izquierda = IsAccion(kFlechas[0]), derecha = IsAccion(kFlechas[1]);
    if (izquierda == derecha) return;
    float spot[3], dir[2];
    CBordeSector* e = ParedCercana(unidad, FlagBorde::PARED_AGRUPABLE, spot, dir);
    if (!e) return;
    // Facing away from the wall, the unit's right runs against the border's direction.
    const float s = derecha ? -PASO_PARED : PASO_PARED;
    const float* p = unidad->GetPosicion();
    COrdenBicho orden;
    LlenaOrdenPared(orden, V_VES_SOBRE_PARED, e, p[0] + s * dir[0], p[1] + s * dir[1], p[2], unidad);
    m_pActivo->RecibeOrdenBicho(orden, unidad);
}
