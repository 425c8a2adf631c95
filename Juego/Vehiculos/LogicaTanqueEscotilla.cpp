// The crewman out of the tank's hatch: put out, carried along with the turret, taken back in.
#include "Juego/Vehiculos/CLogicaTanque.h"

#include "Juego/Animaciones/Animador.h"
#include "Juego/Comportamientos/AS_Sentidos/Oido.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Modelos/CModelo.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Vehiculos/CControlGiro.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"
#include "Plataforma/Traza.h"

#include <cmath>

// Where the crewman stands: his seat's outside place turned about the turret's bone by the turret, then
// by the hull's heading onto the tank's place; facing as the turret faces, plus the seat's own angle.
void CLogicaTanque::LugarMostrado(float* pos, uint32_t* angulo) const {
    // m_pUnidad is used unchecked here; MuestraOcupante and SigueMostrado both test it before they
    // come this way.
    const COcupacionVehiculo* o = m_pUnidad->GetOcupacionVehiculo();
    const CAsientoVehiculo* a = o ? o->GetInfo().GetAsiento(m_asientoMostrado) : nullptr;
    const float fuera[3] = {a ? a->posFuera[0] : 0.0f, a ? a->posFuera[1] : 0.0f, a ? a->posFuera[2] : 0.0f};
    const uint32_t torreta = m_pTorreta ? m_pTorreta->GetAngulo() : 0;
    const float t = AnguloARadianes(int32_t(torreta)), h = AnguloARadianes(int32_t(m_pUnidad->GetAngulo()));
    // Subtracting the bone's place, turning and adding it back makes the bone the centre. With the
    // bone at (10, 0) and the seat's place at (30, 0), a quarter turn gives (10, 20).
    const float dx = fuera[0] - m_huesoTorreta[0], dy = fuera[1] - m_huesoTorreta[1];
    const float x = dx * std::cos(t) - dy * std::sin(t) + m_huesoTorreta[0];
    const float y = dx * std::sin(t) + dy * std::cos(t) + m_huesoTorreta[1];
    const float* p = m_pUnidad->GetPosicion();
    pos[0] = p[0] + x * std::cos(h) - y * std::sin(h);
    pos[1] = p[1] + x * std::sin(h) + y * std::cos(h);
    // Both turns are about the vertical, so the height is simply added.
    pos[2] = p[2] + fuera[2];
    *angulo = torreta + m_pUnidad->GetAngulo() + (a ? a->anguloFuera : 0u);
}

bool CLogicaTanque::MuestraOcupante(const COcupanteVehiculo* o) {
    CBicho* u = o ? o->unidad.Get() : nullptr;
    COcupacionAsiento* asiento = u ? u->GetOcupacionAsiento() : nullptr;
    // One crewman at a time: while m_mostrado holds somebody, a second is refused and nothing
    // changes.
    if (!m_bCargado || !m_pUnidad || m_mostrado.Get() || !o->pAsiento || !asiento) return false;
    m_mostrado.Set(u);
    // The unit and the seat number have to be stored before SigueMostrado below, which reads them
    // to work out his place.
    m_asientoMostrado = o->numAsiento;
    u->SetPintable(1);
    u->SetBichoAcoplado(m_pUnidad);
    // Out of the hatch he is in the world again: seen, hit, seeing and hearing.
    m_listasMostrado = asiento->GetListasQuitadas();
    // What he had been taken off was noted just before this call, and OcultaOcupante hands that
    // same value back to PonListasAsiento.
    asiento->QuitaListasAsiento();
    if (Vista* v = u->GetVista()) v->Activa(true);
    if (Oido* oido = u->GetOido()) oido->Activa(true);
    SigueMostrado();
    plat::Traza("CLogicaTanque: %s saca a %s por la escotilla", m_pUnidad->GetNombre(), u->GetNombre());
    return true;
}

CBicho* CLogicaTanque::OcultaOcupante() {
    CBicho* u = m_mostrado.Get();
    if (!u) return nullptr;
    const COcupacionVehiculo* o = m_pUnidad ? m_pUnidad->GetOcupacionVehiculo() : nullptr;
    // The seat is looked up while m_asientoMostrado is still valid; it is reset only at the end.
    const CAsientoVehiculo* a = o ? o->GetInfo().GetAsiento(m_asientoMostrado) : nullptr;
    if (Animador* an = u->GetAnimador()) {
        // Drops the fixed angle and place that SigueMostrado gave the animator, which would
        // otherwise go on holding him at the hatch.
        an->ClearAngulo();
        an->ClearPosOrdenFija();
    }
    u->ReleaseBichoAcoplado();
    // Back inside, he is drawn or not as his seat says; with no seat found he is not drawn.
    u->SetPintable(a ? a->pintado : 0);
    if (Vista* v = u->GetVista()) v->Activa(false);
    if (Oido* oido = u->GetOido()) oido->Activa(false);
    if (COcupacionAsiento* asiento = u->GetOcupacionAsiento()) asiento->PonListasAsiento(m_listasMostrado);
    if (CMotor* m = u->GetMotor()) m->Stop();
    // He goes back to the tank's own point and heading, but keeps the sector he already had.
    if (m_pUnidad) u->SetPosicion(m_pUnidad->GetPosicion(), u->GetSector(), m_pUnidad->GetAngulo());
    plat::Traza("CLogicaTanque: %s mete a %s por la escotilla", m_pUnidad ? m_pUnidad->GetNombre() : "?",
                u->GetNombre());
    m_mostrado.Set(nullptr);
    m_asientoMostrado = -1;
    m_listasMostrado = 0;
    // The crewman is returned so that the caller still has him after m_mostrado is emptied; null
    // means nobody was out.
    return u;
}

void CLogicaTanque::SigueMostrado() {
    CBicho* u = m_mostrado.Get();
    if (!u || !m_pUnidad) return;
    float p[3];
    uint32_t angulo = 0;
    LugarMostrado(p, &angulo);
    // His sector is the tank's, not one looked up for the hatch's place. The animator then gets
    // the same angle and point, so both agree.
    u->SetPosicion(p, m_pUnidad->GetSector(), angulo);
    if (Animador* a = u->GetAnimador()) {
        a->SetAngulo(angulo);
        a->SetPosOrdenFija(p);
    }
}
