// The collision pass: collecting the collidable units, filling the unit grids and the contact passes.
#include "Juego/Geometria/CGestorColisionables.h"

#include "Juego/Contratos/MotorBicho.h"
#include "Juego/Geometria/CArrayEscenarios.h"
#include "Juego/Geometria/CCuerda.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/RelacionesBandos.h"

#include <cmath>

namespace {

float Radio(CBicho* b) {
    return b->GetVolumenColision() ? b->GetVolumenColision()->GetRadio() : 0.0f;
}

float Alto(CBicho* b) {
    return b->GetVolumenColision() ? b->GetVolumenColision()->altura : 0.0f;
}

// The two bodies share some height.
bool SolapanAltura(CBicho* a, CBicho* b) {
    const float za = a->GetPosicion()[2], zb = b->GetPosicion()[2];
    return za <= zb + Alto(b) && zb <= za + Alto(a);
}

float Distancia2(CBicho* a, CBicho* b) {
    const float dx = a->GetPosicion()[0] - b->GetPosicion()[0], dy = a->GetPosicion()[1] - b->GetPosicion()[1];
    return dx * dx + dy * dy;
}

// The footprints (taken as circles) overlap in plan and in height.
bool SolapanHuellas(CBicho* a, CBicho* b) {
    const float r = Radio(a) + Radio(b);
    return Distancia2(a, b) <= r * r && SolapanAltura(a, b);
}

void Contacto(CBicho* a, CBicho* b) {
    a->RecibeMensaje(CGestorColisionables::MSG_CONTACTO, b);
    b->RecibeMensaje(CGestorColisionables::MSG_CONTACTO, a);
}

// Squared distance in plan from p to the segment a-b.
float Distancia2Segmento(const float* p, const float* a, const float* b) {
    const float ex = b[0] - a[0], ey = b[1] - a[1];
    const float l2 = ex * ex + ey * ey;
    float t = l2 > 0.0f ? ((p[0] - a[0]) * ex + (p[1] - a[1]) * ey) / l2 : 0.0f;
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    const float dx = p[0] - (a[0] + t * ex), dy = p[1] - (a[1] + t * ey);
    return dx * dx + dy * dy;
}

// The creature's footprint meets the wall's face: within its radius of the base line and within
// the wall's height.
bool TocaTramo(CBicho* b, const float* a, const float* c, float altura) {
    const float* p = b->GetPosicion();
    const float r = Radio(b);
    const float base = a[2] < c[2] ? a[2] : c[2];
    return Distancia2Segmento(p, a, c) <= r * r && p[2] <= base + altura && p[2] + Alto(b) >= base;
}

template <class F> void PorCada(const CArrayPunteros<CBicho>& lista, F f) {
    for (uint32_t i = 0; i < lista.GetNum(); i++)
        f(lista[i]);
}

} // namespace

CGestorColisionables::CGestorColisionables() {
    m_moviles.Reserve(8);
    m_marcados.Reserve(8);
    m_otros.Reserve(8);
}

int32_t CGestorColisionables::Init() {
    if (m_moviles.Reserve(500) != 0 || m_marcados.Reserve(300) != 0 || m_otros.Reserve(300) != 0) return 1;
    m_bInicializado = 1;
    return 0;
}

bool CGestorColisionables::Activo(int32_t escenario) const {
    if (!m_filtro) return true;
    return escenario >= 0 && escenario < m_numFiltro && m_filtro[escenario] != 0;
}

void CGestorColisionables::Update(const CLista<CBicho*>& colisionables, const CArrayEscenarios* escenarios,
                                  CEntornoColisionables* entorno) {
    CEntornoColisionables vacio;
    m_entorno = entorno ? entorno : &vacio;
    m_filtro = m_entorno->GetFiltro(&m_numFiltro);
    Recolecta(colisionables, escenarios);
    // Every pass but the placed entities' one handles each entity once under a stamp of its own.
    auto Pasada = [&](auto&& pasada) {
        m_marca = m_entorno->EmpiezaBusqueda();
        pasada();
        m_entorno->TerminaBusqueda();
    };
    Pasada([&] { PasadaCriaturas(escenarios); });
    PasadaMarcados();
    Pasada([&] { PasadaCeldas(escenarios); });
    Pasada([&] { PasadaParedes(); });
    Pasada([&] { PasadaSecciones(); });
    PasadaCuerdas();
    Pasada([&] { PasadaCilindros(); });
    m_entorno = nullptr;
    m_filtro = nullptr;
    m_numFiltro = 0;
}

void CGestorColisionables::PasadaCriaturas(const CArrayEscenarios* escenarios) {
    for (uint32_t i = 0; i < m_moviles.GetNum(); i++) {
        CBicho* a = m_moviles[i];
        if (!Activo(a->GetEscenario())) continue;
        // A stamped creature has had all its pairs: each pair is told once.
        a->m_marcaBusqueda = m_marca;
        CEscenario* e = escenarios ? escenarios->Get(uint32_t(a->GetEscenario())) : nullptr;
        if (!e) continue;
        CRejillaCeldas& rejilla = e->rejillaCeldas;
        int32_t c, r;
        rejilla.GetCelda(a->GetPosicion()[0], a->GetPosicion()[1], &c, &r);
        for (int32_t fila = r - 1; fila <= r + 1; fila++)
            for (int32_t col = c - 1; col <= c + 1; col++) {
                if (col < 0 || fila < 0 || col >= rejilla.GetColumnas() || fila >= rejilla.GetFilas()) continue;
                CCeldaUnidades* celda = rejilla.GetCeldaPtr(col, fila);
                for (CNodoCelda* n = celda ? celda->moviles.sig : nullptr; n && n != &celda->moviles; n = n->sig) {
                    auto* b = static_cast<CBicho*>(n->item);
                    if (b == a || b->m_marcaBusqueda == m_marca) continue;
                    if (Distancia2(a, b) > DISTANCIA_CONTACTO * DISTANCIA_CONTACTO || !SolapanAltura(a, b))
                        continue;
                    // A free line: walking from one to the other reaches the other's sector.
                    const CPunto2D pa{a->GetPosicion()[0], a->GetPosicion()[1]};
                    const CPunto2D pb{b->GetPosicion()[0], b->GetPosicion()[1]};
                    if (a->GetSector() != b->GetSector() && e->GetSectorDestino2D(pa, pb, a->GetSector()) != b->GetSector())
                        continue;
                    // A unit going for the other (the knife's victim, the unit it clings to) is not held
                    // off it, nor is the other kept from it.
                    CMotor *ma = a->GetMotor(), *mb = b->GetMotor();
                    if (GetBichoObjetivoMotor(ma) == b || (mb && GetBichoObjetivoMotor(mb) == a)) continue;
                    Contacto(a, b);
                    // Each engine keeps the other for its next step: friends step round each other.
                    AddBichoContactoMotor(ma, b);
                    if (mb) AddBichoContactoMotor(mb, a);
                }
            }
        for (int32_t k = 0; k < m_entorno->GetNumParedes(); k++) {
            CParedContacto p;
            if (m_entorno->GetPared(k, &p) && p.escenario == a->GetEscenario() && TocaTramo(a, p.a, p.b, p.altura))
                m_entorno->TocaPared(k, a);
        }
    }
}

void CGestorColisionables::PasadaMarcados() {
    // The push-out of the units in a moving vehicle's way is the vehicle's own run-over check, which
    // warns them every tick it moves; here the placed entity only touches what it overlaps.
    PorCada(m_marcados, [&](CBicho* o) {
        if (!Activo(o->GetEscenario())) return;
        for (const CArrayPunteros<CBicho>* lista : {&m_moviles, &m_otros})
            PorCada(*lista, [&](CBicho* b) {
                if (b != o && b->GetEscenario() == o->GetEscenario() && SolapanHuellas(o, b)) Contacto(o, b);
            });
    });
}

void CGestorColisionables::ContactoCeldas(CBicho* o, const CArrayEscenarios* escenarios) {
    CEscenario* e = escenarios ? escenarios->Get(uint32_t(o->GetEscenario())) : nullptr;
    if (!e) return;
    CRejillaCeldas& rejilla = e->rejillaCeldas;
    const float r = Radio(o) + 12.0f;
    int32_t c0, r0, c1, r1;
    rejilla.GetCeldaSinLimite(o->GetPosicion()[0] - r, o->GetPosicion()[1] - r, &c0, &r0);
    rejilla.GetCeldaSinLimite(o->GetPosicion()[0] + r, o->GetPosicion()[1] + r, &c1, &r1);
    if (c1 < 0 || r1 < 0) return;
    c0 = c0 < 0 ? 0 : c0, r0 = r0 < 0 ? 0 : r0;
    c1 = c1 >= rejilla.GetColumnas() ? rejilla.GetColumnas() - 1 : c1;
    r1 = r1 >= rejilla.GetFilas() ? rejilla.GetFilas() - 1 : r1;
    o->m_marcaBusqueda = m_marca;
    for (int32_t fila = r0; fila <= r1; fila++)
        for (int32_t col = c0; col <= c1; col++) {
            CCeldaUnidades* celda = rejilla.GetCeldaPtr(col, fila);
            for (CNodoCelda* n = celda ? celda->moviles.sig : nullptr; n && n != &celda->moviles; n = n->sig) {
                auto* b = static_cast<CBicho*>(n->item);
                if (b == o || !SolapanHuellas(o, b)) continue;
                Contacto(o, b);
                // A moving vehicle's engine and the unit it overlaps keep each other for their next step,
                // so that the unit is pushed out or run over. A parked one is left out: the path search
                // does not route round it, and a walk brushing it would fail.
                CMotor* propio = o->GetMotor();
                if (!propio || GetVelocidadMotor(propio) == 0.0f) continue;
                AddBichoContactoMotor(propio, b);
                if (CMotor* m = b->GetMotor()) AddBichoSolapadoMotor(m, o);
            }
        }
}

void CGestorColisionables::PasadaCeldas(const CArrayEscenarios* escenarios) {
    for (const CArrayPunteros<CBicho>* lista : {&m_marcados, &m_otros})
        PorCada(*lista, [&](CBicho* o) {
            if (Activo(o->GetEscenario())) ContactoCeldas(o, escenarios);
        });
}

void CGestorColisionables::PasadaParedes() {
    for (int32_t k = 0; k < m_entorno->GetNumSecciones(); k++) {
        CSeccionColisionable* s = m_entorno->GetSeccion(k);
        if (!s || s->escenario < 0 || !Activo(s->escenario)) continue;
        const bool submarina = s->dueno && s->dueno->GetTipoObjeto() == TIPO_MINA_SUBMARINA;
        for (const CArrayPunteros<CBicho>* lista : {&m_moviles, &m_marcados}) {
            if (lista == &m_marcados && !submarina) break;
            PorCada(*lista, [&](CBicho* b) {
                if (b == s->dueno || b->GetEscenario() != s->escenario || !TocaTramo(b, s->a, s->b, s->altura))
                    return;
                if (s->dueno) s->dueno->RecibeMensaje(MSG_CONTACTO_SECCION, b);
                b->RecibeMensaje(MSG_CONTACTO, s->dueno);
            });
        }
    }
}

void CGestorColisionables::PasadaSecciones() {
    for (int32_t k = 0; k < m_entorno->GetNumSecciones(); k++)
        if (CSeccionColisionable* s = m_entorno->GetSeccion(k); s && s->activa && Activo(s->escenario)) s->Step();
}

void CGestorColisionables::PasadaCuerdas() {
    for (int32_t k = 0; k < m_entorno->GetNumCuerdas(); k++)
        if (CCuerda* c = m_entorno->GetCuerda(k); c && c->IsActiva() && Activo(c->escenario))
            c->TestTropiezo(m_moviles, &IsBandoEnemigo);
}

void CGestorColisionables::PasadaCilindros() {
    for (int32_t k = 0; k < m_entorno->GetNumCilindros(); k++) {
        const CCilindroEmpuje* c = m_entorno->GetCilindro(k);
        // The cylinders of the scenarios the other passes skip are the ones handled here.
        if (!c || (m_filtro && Activo(c->escenario))) continue;
        for (const CArrayPunteros<CBicho>* lista : {&m_moviles, &m_marcados, &m_otros})
            PorCada(*lista, [&](CBicho* b) {
                const float* p = b->GetPosicion();
                const float dx = p[0] - c->centro[0], dy = p[1] - c->centro[1];
                const float d = std::sqrt(dx * dx + dy * dy);
                if (b->GetEscenario() != c->escenario || b->m_marcaBusqueda == m_marca || d >= c->radio ||
                    p[2] < c->centro[2] || p[2] > c->centro[2] + c->altura)
                    return;
                b->m_marcaBusqueda = m_marca;
                // Straight out from the axis (east when on it), just past the rim.
                const float ux = d > 0.0f ? dx / d : 1.0f, uy = d > 0.0f ? dy / d : 0.0f;
                float punto[3] = {c->centro[0] + ux * (c->radio + 0.5f), c->centro[1] + uy * (c->radio + 0.5f), p[2]};
                CEscenario* e = b->GetSector() ? b->GetSector()->escenario : nullptr;
                if (e && e->GetSectorDestino({p[0], p[1], p[2]}, {punto[0], punto[1], punto[2]}, b->GetSector()))
                    b->RecibeMensaje(MSG_APARTATE, punto);
            });
    }
}

void CGestorColisionables::Recolecta(const CLista<CBicho*>& colisionables,
                                     const CArrayEscenarios* escenarios) {
    m_moviles.Clear();
    m_marcados.Clear();
    m_otros.Clear();
    if (!escenarios) return;
    for (const CNodoListaBase* n = colisionables.GetCabeza()->m_sig; n != colisionables.GetCabeza();
         n = n->m_sig) {
        CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (!b || !b->GetSector() || !b->GetVolumenColision() || b->GetEscenario() < 0) continue;
        CEscenario* escenario = escenarios->Get(uint32_t(b->GetEscenario()));
        if (!escenario) continue;
        if (b->GetMotor() && b->m_tipoColision == TIPO_COLISION_PEATON) {
            m_moviles.Add(b);
            escenario->rejillaCeldas.AddMovil(b);
        } else if (b->GetFlags(11) & EST_COLOCADO) {
            m_marcados.Add(b);
            b->Flags(11) &= ~EST_COLOCADO;
        } else {
            m_otros.Add(b);
        }
    }
}
