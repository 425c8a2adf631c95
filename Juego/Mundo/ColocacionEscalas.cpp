// Ladders and hooks across sector borders: the standing points beside a border or a placed ladder or
// hook, and the dispatchers that check a drop, hook-on or pick-up and send the object its messages.
#include "Juego/Contratos/ColocacionEscalas.h"
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Geometria/OperacionesSector.h"
#include "Juego/Mundo/ColocacionEscalas.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"
#include "utils/Geometria/AnguloBinario.h"

#include <cmath>
#include <utility>

namespace {

// The alternative way a hook ends when a window's two sides differ in height by this much or more.
constexpr float kDesnivelVentana = 314.0f;

CPunto2D A(const CBordeSector* b) {
    return *b->v0;
}
CPunto2D B(const CBordeSector* b) {
    return *b->v1;
}

// The nearest point of the border to p, kept away from its ends: within m of one end it moves to s from
// that end along the border; within m of both (a short border) it is the middle.
CPunto2D PuntoConMargen(const CBordeSector* borde, const CPunto2D& p, float m, float s) {
    CPunto2D n;
    GetPuntoMasCercanoBorde(p, borde, &n);
    const CPunto2D a = A(borde), b = B(borde);
    const float lx = b.x - a.x, ly = b.y - a.y, l = std::sqrt(lx * lx + ly * ly);
    const float da = (n.x - a.x) * (n.x - a.x) + (n.y - a.y) * (n.y - a.y);
    const float db = (n.x - b.x) * (n.x - b.x) + (n.y - b.y) * (n.y - b.y);
    const bool cercaA = da < m * m, cercaB = db < m * m;
    if (cercaA && cercaB) return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f};
    if (l <= 0.0f) return n;
    const float ux = lx / l, uy = ly / l;
    if (cercaA) return {a.x + s * ux, a.y + s * uy};
    if (cercaB) return {b.x - s * ux, b.y - s * uy};
    return n;
}

// The left normal of a border, not normalised: it points into the border's own sector.
CPunto2D Normal(const CBordeSector* b) {
    return {A(b).y - B(b).y, B(b).x - A(b).x};
}

uint32_t Orientacion(float y, float x) {
    return AnguloDesdeRadianes(float(std::atan2(double(y), double(x))));
}

// The facing of a unit that looks across the border from its own side.
uint32_t OrientacionHacia(const CBordeSector* b) {
    return Orientacion(-(B(b).x - A(b).x), B(b).y - A(b).y);
}

// Follows the border's normal from n through its sector to the far border; that border's twin, with n
// moved onto the far border. Null when the sector has no way out there or the way out has no twin.
const CBordeSector* CruzaSector(const CBordeSector* borde, CPunto2D* n) {
    const CPunto2D v = Normal(borde);
    CBordeSector* salida = nullptr;
    const float h = GetSalidaSector(borde->sector, *n, v, &salida);
    if (h == SIN_PARAMETRO || !salida || !salida->gemelo) return nullptr;
    *n = {n->x + h * v.x, n->y + h * v.y};
    return salida->gemelo;
}

// A standing point d units into the border's own sector from n, on its floor.
void PuntoEnSuelo(const CBordeSector* borde, const CPunto2D& n, float d, float* pos) {
    CPunto3D q;
    GetPuntoPerpendicularBorde(borde, {n.x, n.y, 0.0f}, d, &q);
    pos[0] = q.x;
    pos[1] = q.y;
    pos[2] = borde->sector ? borde->sector->GetAltura(q.x, q.y) : 0.0f;
}

bool EsEscala(const CBicho* b, bool fija) {
    if (!b) return false;
    const int32_t t = b->GetTipoObjeto();
    return t == TPB_ESCALA_ENROLLABLE || t == TPB_ESCALA_SABANA || (fija && t == TPB_ESCALA);
}

bool EsGancho(const CBicho* b) {
    return b && b->GetTipoObjeto() == TPB_GANCHO;
}

const IColocacionEscala* Colocacion(const CBicho* b) {
    return b ? dynamic_cast<const IColocacionEscala*>(b->GetComportamiento()) : nullptr;
}

bool Libre(CBicho* const* ocupantes) {
    return !ocupantes[0] && !ocupantes[1] && !ocupantes[2];
}

const CInfoVentana* Ventana(const CBicho* b) {
    return b && b->GetTipoObjeto() == TPB_VENTANA ? static_cast<const CInfoVentana*>(b->GetDatosTipo())
                                                  : nullptr;
}

bool LugarTransitable(const CLugar& l) {
    return l.sector && l.sector->HasFlags(FlagSector::TRANSITABLE);
}

// The window's side a ladder hangs down (its foot) and the side a hook's unit stands on, with the place at
// the window the hook's unit climbs to.
bool LadoEscala(const CInfoVentana* v) {
    return v && LugarTransitable(v->pieEscala);
}
bool LadoGancho(const CInfoVentana* v) {
    return v && LugarTransitable(v->pieGancho);
}
bool ParejaGancho(const CInfoVentana* v) {
    return LadoGancho(v) && v->lugarGancho.sector &&
           std::fabs(v->pieGancho.pos[2] - v->lugarGancho.pos[2]) < kDesnivelVentana;
}

} // namespace

int32_t escalas::GetPuntoEscalaTrasBorde(const CBordeSector* e, const float* p, float* pos, CSector** sector,
                                         uint32_t* angulo) {
    const CBordeSector* t = e ? e->gemelo : nullptr;
    if (!t || !t->sector || !p || !pos || !sector || !GetPuntoTrasBorde(e, {p[0], p[1], p[2]}, true))
        return 1;
    CPunto2D n = PuntoConMargen(t, {p[0], p[1]}, 10.0f, 10.0f);
    const CBordeSector* f = t;
    // Across a wall top the foot stands beyond it, in the sector behind.
    if (t->sector->HasFlags(FlagSector::SECTOR_VALLA) && !(f = CruzaSector(t, &n))) return 1;
    PuntoEnSuelo(f, n, 10.0f, pos);
    *sector = f->sector;
    if (angulo) *angulo = OrientacionHacia(t);
    return 0;
}

int32_t escalas::GetPuntoEscalaColocada(const CBicho* escala, float* pos, CSector** sector,
                                        uint32_t* angulo) {
    const IColocacionEscala* c = Colocacion(escala);
    CEstadoEscala e;
    if (!c || !c->GetEstadoEscala(&e) || !e.bordePie || !e.bordeOtro || !Libre(e.ocupantes) || !pos ||
        !sector || !e.bordePie->sector)
        return 1;
    const CBordeSector* g = e.bordeOtro->gemelo;
    const bool apoyada = g && g->HasFlag(FlagBorde::CAIDA) && g->HasFlag(FlagBorde::OCUPADO);
    if ((!e.sabana || e.cambiaSector) && !apoyada) return 1;
    const float* p = escala->GetPosicion();
    CPunto2D n = PuntoConMargen(e.bordePie, {p[0], p[1]}, 10.0f, 10.0f);
    const CBordeSector* f = e.bordePie;
    if (e.cruza && !(f = CruzaSector(e.bordePie, &n))) return 1;
    PuntoEnSuelo(f, n, 10.0f, pos);
    *sector = f->sector;
    if (angulo) *angulo = OrientacionHacia(e.bordePie);
    return 0;
}

int32_t escalas::GetPuntoGanchoBorde(const CBordeSector* e, const float* p, float* pos, CSector** sector,
                                     uint32_t* angulo) {
    if (!e || !e->gemelo || !p || !pos || !sector || !IsBordeCruzable(e, {p[0], p[1], p[2]})) return 1;
    const CPunto2D n = PuntoConMargen(e, {p[0], p[1]}, 6.0f, 6.0f);
    PuntoEnSuelo(e, n, 12.0f, pos);
    *sector = e->sector;
    if (!e->sector) return 1;
    if (angulo) *angulo = OrientacionHacia(e);
    return 0;
}

int32_t escalas::GetPuntoGanchoTrasBorde(const CBordeSector* e, const float* p, float* pos, CSector** sector,
                                         uint32_t* angulo) {
    if (!e || !e->gemelo || !p || !pos || !sector) return 1;
    const CPunto2D n = PuntoConMargen(e, {p[0], p[1]}, 6.0f, 0.1f);
    CPunto3D llegada;
    CSector* s = nullptr;
    GetPuntoAterrizaje(e, {n.x, n.y, 0.0f}, &llegada, &s);
    if (!s) return 1;
    pos[0] = llegada.x;
    pos[1] = llegada.y;
    pos[2] = llegada.z;
    *sector = s;
    if (angulo) *angulo = Orientacion(B(e).x - A(e).x, -(B(e).y - A(e).y));
    return 0;
}

int32_t escalas::GetPuntoGanchoColocado(const CBicho* gancho, float* pos, CSector** sector,
                                        uint32_t* angulo) {
    const IColocacionEscala* c = Colocacion(gancho);
    CEstadoGancho g;
    if (!pos || !sector || !angulo || !c || !c->GetEstadoGancho(&g) ||
        !(g.enganchado || g.cruza || g.enVentana) || !Libre(g.ocupantes))
        return 1;
    for (int k = 0; k < 3; ++k)
        pos[k] = g.pos[k];
    *sector = g.sector;
    *angulo = gancho->GetAngulo();
    return 0;
}

int32_t escalas::SoltarEscalaVentana(CBicho* unidad, CBicho* ventana, CBicho* escala) {
    if (!unidad || !LadoEscala(Ventana(ventana)) || !EsEscala(escala, false)) return 1;
    escala->RecibeMensaje(MSG_ESCALA_VENTANA, ventana);
    escala->RecibeMensaje(MSG_ESCALA_DESPLIEGA, unidad);
    return 0;
}

int32_t escalas::SoltarEscalaBorde(CBordeSector* e, CBicho* unidad, CBicho* escala, const float* punto) {
    CBordeSector* t = e ? e->gemelo : nullptr;
    if (!t || !unidad || !punto || !EsEscala(escala, true) ||
        !GetPuntoTrasBorde(e, {punto[0], punto[1], punto[2]}, false))
        return 1;
    const float* u = unidad->GetPosicion();
    CPunto2D n;
    GetPuntoMasCercanoBorde({u[0], u[1]}, e, &n);
    CColocacionBorde registro{t, n.x, n.y, t->sector ? t->sector->GetAltura(n.x, n.y) : 0.0f};
    escala->RecibeMensaje(MSG_ESCALA_COLOCA, &registro);
    escala->RecibeMensaje(MSG_ESCALA_DESPLIEGA, unidad);
    return 0;
}

int32_t escalas::RecogerEscala(CBicho* unidad, CBicho* escala) {
    // Either order of the two: the ladder is the one of a ladder's kind.
    if (EsEscala(unidad, false) && !EsEscala(escala, false)) std::swap(unidad, escala);
    const IColocacionEscala* c = Colocacion(escala);
    CEstadoEscala e;
    if (!unidad || !EsEscala(escala, false) || !c || !c->GetEstadoEscala(&e) || !e.colocada ||
        !Libre(e.ocupantes))
        return 1;
    escala->RecibeMensaje(MSG_ESCALA_RECOGE, unidad);
    return 0;
}

int32_t escalas::RecogerGancho(CBicho* unidad, CBicho* gancho) {
    if (EsGancho(unidad) && !EsGancho(gancho)) std::swap(unidad, gancho);
    const IColocacionEscala* c = Colocacion(gancho);
    CEstadoGancho g;
    if (!unidad || !EsGancho(gancho) || !c || !c->GetEstadoGancho(&g) || !g.enganchado || !Libre(g.ocupantes))
        return 1;
    gancho->RecibeMensaje(MSG_GANCHO_RECOGE, unidad);
    return 0;
}

int32_t escalas::EngancharGanchoVentanaA(CBicho* unidad, CBicho* ventana, CBicho* gancho) {
    if (!unidad || !ParejaGancho(Ventana(ventana)) || !EsGancho(gancho)) return 1;
    gancho->RecibeMensaje(MSG_GANCHO_VENTANA, ventana);
    gancho->RecibeMensaje(MSG_GANCHO_SUBE_A, unidad);
    return 0;
}

int32_t escalas::EngancharGanchoVentanaB(CBicho* unidad, CBicho* ventana, CBicho* gancho) {
    if (!unidad || !LadoGancho(Ventana(ventana)) || !EsGancho(gancho)) return 1;
    gancho->RecibeMensaje(MSG_GANCHO_VENTANA, ventana);
    gancho->RecibeMensaje(MSG_GANCHO_SUBE_B, unidad);
    return 0;
}

namespace {

int32_t EngancharBorde(CBordeSector* e, CBicho* unidad, CBicho* gancho, const float* p, int32_t subida) {
    CBordeSector* t = e ? e->gemelo : nullptr;
    if (!t || !unidad || !p || !EsGancho(gancho) || !IsBordeCruzable(e, {p[0], p[1], p[2]})) return 1;
    CColocacionBorde registro{t, p[0], p[1], p[2]};
    gancho->RecibeMensaje(MSG_GANCHO_COLOCA, &registro);
    gancho->RecibeMensaje(subida, unidad);
    return 0;
}

} // namespace

int32_t escalas::EngancharGanchoBordeA(CBordeSector* e, CBicho* unidad, CBicho* gancho, const float* p) {
    return EngancharBorde(e, unidad, gancho, p, MSG_GANCHO_SUBE_A);
}

int32_t escalas::EngancharGanchoBordeB(CBordeSector* e, CBicho* unidad, CBicho* gancho, const float* p) {
    return EngancharBorde(e, unidad, gancho, p, MSG_GANCHO_SUBE_B);
}
