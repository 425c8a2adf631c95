#include "Juego/Objetos/Tren/PaisajeTren.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"
#include "Juego/Objetos/Tren/CFaseTren.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>

namespace {

// The train scenario is the world's first.
constexpr int32_t kEscenarioTren = 0;
// The ground's scroll on the first camera: the direction the background's strips run.
constexpr float kScroll[2] = {-1024.0f, 380.0f};

bool ProyeccionTren(CProyeccionCamara* p) {
    CEscenarioGrafico* g = GetEscenarioGraficoAnimacion(kEscenarioTren);
    CCamaraEscenario* c = g && g->GetNumCamaras() > 0 ? g->GetCamara(0) : nullptr;
    return c && p->Init2D(c->yaw, c->pitch, c->origen) == 0;
}

void Unitario(float v[2]) {
    const float n = std::sqrt(v[0] * v[0] + v[1] * v[1]);
    v[0] /= n;
    v[1] /= n;
}

// The screen's middle of the line: half way between the first and the last wagon's bodies.
void MedioLinea(float medio[2]) {
    const int32_t* a = CFaseTren::kVagones[0][0];
    const int32_t* b = CFaseTren::kVagones[0][CFaseTren::kNumVagones - 1];
    medio[0] = (a[0] + a[4] / 2 + b[0] + b[4] / 2) * 0.5f;
    medio[1] = (a[1] + a[5] / 2 + b[1] + b[5] / 2) * 0.5f;
}

// Where the lane through `p` along `v` comes into the rectangle grown by `borde`, walking back against
// `v`; false when the lane misses it.
bool Entrada(const CEscenario& e, float borde, const float p[2], const float v[2], float entrada[2]) {
    const float lo[2] = {e.minX - borde, e.minY - borde}, hi[2] = {e.maxX + borde, e.maxY + borde};
    float t0 = -std::numeric_limits<float>::infinity(), t1 = std::numeric_limits<float>::infinity();
    for (int k = 0; k < 2; ++k) {
        if (v[k] == 0.0f) {
            if (p[k] < lo[k] || p[k] > hi[k]) return false;
            continue;
        }
        float a = (lo[k] - p[k]) / v[k], b = (hi[k] - p[k]) / v[k];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
    }
    // A lane that only grazes a corner is no way through: the tree would be gone at its first tick.
    if (!(t1 - t0 > 2.0f)) return false;
    // A step inside, so that its first tick does not find it gone.
    const float t = t0 + 1.0f;
    entrada[0] = p[0] + v[0] * t;
    entrada[1] = p[1] + v[1] * t;
    return true;
}

} // namespace

bool paisajetren::GetVelocidadSuelo(const CFaseTren& fase, const CMundo&, float velocidad[3]) {
    CProyeccionCamara p;
    if (!ProyeccionTren(&p)) return false;
    float u[2] = {kScroll[0], kScroll[1]};
    Unitario(u);
    const float cero[2] = {0.0f, 0.0f}, paso[2] = {u[0] * fase.GetVelocidad(), u[1] * fase.GetVelocidad()};
    float a[3], b[3];
    p.DesTransforma(a, cero, 0.0f);
    p.DesTransforma(b, paso, 0.0f);
    for (int k = 0; k < 3; ++k)
        velocidad[k] = b[k] - a[k];
    return std::isfinite(velocidad[0]) && std::isfinite(velocidad[1]) &&
           (velocidad[0] != 0.0f || velocidad[1] != 0.0f);
}

int32_t SiembraPaisajeTren(CFaseTren& fase, CMundo& mundo) {
    CEfectosMundo* efectos = mundo.GetEfectos();
    const CEscenario* e = mundo.GetEscenario(kEscenarioTren);
    if (!efectos || !e || !EsFaseTren(mundo)) return 0;
    CAleatorio& azar = fase.GetAleatorio();
    if (azar.Next() % paisajetren::kCadaTicks != 0) return 0;
    // The side of the line, the distance from it and the tree's turn: drawn whether or not the tree
    // finds room, so that the sequence never hangs on the screen.
    const bool cerca = (azar.Next() & 1u) != 0;
    const int32_t lado =
        paisajetren::kLadoMinimo + int32_t(azar.Next() % uint32_t(paisajetren::kLadoVariable));
    const uint32_t angulo = azar.Next() << 17;
    CProyeccionCamara p;
    float v[3];
    if (!ProyeccionTren(&p) || !paisajetren::GetVelocidadSuelo(fase, mundo, v)) return 0;
    float u[2] = {kScroll[0], kScroll[1]};
    Unitario(u);
    // The screen's normal to the line, pointing down the screen: the near side.
    const float n[2] = {u[0] < 0.0f ? u[1] : -u[1], std::fabs(u[0])};
    float medio[2];
    MedioLinea(medio);
    const float signo = cerca ? 1.0f : -1.0f;
    const float pie[2] = {medio[0] + n[0] * signo * float(lado), medio[1] + n[1] * signo * float(lado)};
    float mundoPie[3];
    p.DesTransforma(mundoPie, pie, 0.0f);
    float entrada[2];
    if (!Entrada(*e, paisajetren::kRadio, mundoPie, v, entrada)) return 0;
    auto palmera = std::unique_ptr<CObjetoPasajero>(new (std::nothrow) CObjetoPasajero);
    if (!palmera) return 0;
    const float pos[3] = {entrada[0], entrada[1], 0.0f};
    if (palmera->CreaPasajero(paisajetren::kModelo, "", kEscenarioTren, pos, v, angulo, 2,
                              paisajetren::kRadio, paisajetren::kAltura, 0.0f) != 0)
        return 0;
    palmera->SetId(efectos->NuevoIdEspecial());
    palmera->SetActiva(true);
    const int32_t id = palmera->GetId();
    if (efectos->AddObjetoEspecial(std::move(palmera)) != 0) return 0;
    plat::Traza("Fase del tren: pasa una palmera %s de la via (objeto %d en %.0f, %.0f)",
                cerca ? "delante" : "detras", int(id), double(pos[0]), double(pos[1]));
    return 1;
}
