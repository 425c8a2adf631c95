// The facade route geometry.
#include "Juego/Caminos/GeometriaRutaFachadas.h"

#include "Juego/Caminos/CRutaFachadas.h"
#include "Juego/Caminos/GeometriaPlano.h"
#include "Juego/Objetos/Fachadas/FachadaMap.h"

#include <cmath>
#include <vector>

namespace {

// Binary angles: a full turn is 2^32, so 0x80000000 is 180 degrees, 0x20000000 is 45 and
// 0x15555555 is 30.
constexpr uint32_t G30 = 0x15555555u, G45 = 0x20000000u, G180 = 0x80000000u;
constexpr float ALTA = 25.0f, FUERA = 12.0f;

// A facade without a map has height 0, so it can never count as a tall wall in the corner test.
float Altura(const CInfoFachada* f) {
    float alto = 0.0f;
    if (f->GetMapa()) f->GetMapa()->GetTamano(nullptr, &alto);
    return alto;
}

// The base's unit direction in plan, from its first end to its second (or back).
void DireccionBase(const CInfoFachada* f, bool alReves, float d[2]) {
    CPunto3D a, b;
    f->GetBase3D(&a, &b);
    // A base of no length gives a zero direction instead of a division by zero, and Aparta then
    // moves the point only along the normal.
    const float dx = b.x - a.x, dy = b.y - a.y, l = std::sqrt(dx * dx + dy * dy);
    d[0] = l > 0.0f ? dx / l : 0.0f;
    d[1] = l > 0.0f ? dy / l : 0.0f;
    if (alReves) d[0] = -d[0], d[1] = -d[1];
}

// Moves p 12 units out along the wall's outward normal and, when base is set, 12 more along the
// base. The height p[2] is left as it is.
void Aparta(float p[3], const CInfoFachada* f, bool base, bool alReves) {
    const float* n = f->GetNormalFuera();
    p[0] += FUERA * n[0];
    p[1] += FUERA * n[1];
    if (!base) return;
    float d[2];
    DireccionBase(f, alReves, d);
    p[0] += FUERA * d[0];
    p[1] += FUERA * d[1];
}

// Where the line from p to e meets the junction j0-j1, or the junction's end the line leans to.
void Cruce(const float p[2], const float e[2], const float j0[2], const float j1[2], float x[2]) {
    float s = 0.0f, r = 0.0f;
    if (plano::IntersectSegmentos(p, e, j0, j1, x, &s, &r)) return;
    const float* fin;
    // The lines cross ahead of p. r runs from j0 to j1, so a negative r means the crossing falls
    // before j0, and j0 is taken; otherwise j1.
    if (s >= 0.0f) {
        fin = r >= 0.0f ? j1 : j0;
    } else {
        // True when j's second coordinate lies between those of p and e, ends included: with p at
        // 10, e at 30 and j at 20 the product is 10 * -10, not positive.
        auto entre = [&](const float* j) { return (j[1] - p[1]) * (j[1] - e[1]) <= 0.0f; };
        if (entre(j0))
            fin = j0;
        else if (entre(j1))
            fin = j1;
        else
            fin = j1[1] < p[1] && j1[1] < e[1] ? j1 : j0;
    }
    x[0] = fin[0];
    x[1] = fin[1];
}

} // namespace

const CInfoFachada::CConexion* FindConexionFachada(const CInfoFachada* a, const CInfoFachada* b, uint8_t* lado,
                                                   uint8_t esquina[2]) {
    if (!a || !b) return nullptr;
    const CInfoFachada::CConexion* c = nullptr;
    uint8_t l = 0;
    for (int der = 1; der >= 0 && !c; --der) {
        const int32_t n = der ? a->GetNumConexionesDer() : a->GetNumConexionesIzq();
        for (int32_t i = 0; i < n && !c; ++i) {
            const CInfoFachada::CConexion& k = der ? a->GetConexionDerecha(i) : a->GetConexionIzquierda(i);
            // Facades are matched by their number, not by their address, and the first match ends
            // both loops.
            if (k.fachada && k.fachada->numero == b->numero) {
                c = &k;
                l = uint8_t(der);
            }
        }
    }
    if (!c) return nullptr;
    if (lado) *lado = l;
    if (esquina) {
        // Unsigned, so an angle past the straight always counts as turned.
        const uint32_t giro = G180 - c->anguloApertura;
        const bool altas = Altura(a) >= ALTA && Altura(b) >= ALTA;
        // An opening of 135 degrees turns 45, so it is sharp on either kind of corner. An interior
        // opening of 30 turns 150 but is not above 45, so it is not sharp; between tall walls of
        // one group it sets esquina[1] instead.
        const bool aguda = c->interior ? c->anguloApertura > G45 && giro > G30 : giro > G30;
        esquina[0] = a->grupo != b->grupo || (altas && aguda) ? 1 : 0;
        esquina[1] = !esquina[0] && c->interior && altas && giro > G30 ? 1 : 0;
    }
    return c;
}

int32_t AjustaRutaFachadas(CRutaFachadas* ruta) {
    if (!ruta || !ruta->primera || !ruta->primera->GetMapa()) return 1;
    const int32_t n = ruta->GetNumTramos();
    // The sheet: every junction in the start facade's coordinates.
    std::vector<float> uniones(size_t(n) * 4);
    float desplaz[2] = {0.0f, 0.0f}, s[2], e[2];
    ruta->primera->GetMapa()->GetPuntoMasCercanoBase(ruta->inicio, s);
    for (int32_t i = 0; i < n; ++i) {
        const CInfoFachada* a = ruta->GetFachada(i);
        const CInfoFachada::CConexion* c = FindConexionFachada(a, ruta->GetFachada(i + 1), nullptr, nullptr);
        if (!c) continue; // found missing below, where the legs before it still get their points
        float* u = &uniones[size_t(i) * 4];
        // The junction is in this facade's coordinates, so it takes the shifts of the earlier legs
        // only. With shifts of 100 and 50, a second junction at 30 lies at 130 on the sheet, and a
        // point at 10 on the third facade lies at 160.
        u[0] = c->uvBaja[0] + desplaz[0], u[1] = c->uvBaja[1] + desplaz[1];
        u[2] = c->uvAlta[0] + desplaz[0], u[3] = c->uvAlta[1] + desplaz[1];
        desplaz[0] += c->desplaz[0];
        desplaz[1] += c->desplaz[1];
    }
    const CInfoFachada* ultima = ruta->GetFachada(n);
    if (!ultima || !ultima->GetMapa()) return 1;
    ultima->GetMapa()->GetPuntoMasCercanoBase(ruta->fin, e);
    // The end needs the sum of all the shifts, which is why the junctions get a pass of their own
    // before any crossing is sought.
    e[0] += desplaz[0];
    e[1] += desplaz[1];
    float p[2] = {s[0], s[1]}, doblado[2] = {0.0f, 0.0f};
    for (int32_t i = 0; i < n; ++i) {
        const CInfoFachada* a = ruta->GetFachada(i);
        const CInfoFachada* b = ruta->GetFachada(i + 1);
        uint8_t lado = 0, esquina[2] = {0, 0};
        const CInfoFachada::CConexion* c = FindConexionFachada(a, b, &lado, esquina);
        if (!c || !a->GetMapa() || !b->GetMapa()) return 1;
        const float* u = &uniones[size_t(i) * 4];
        float x[2];
        Cruce(p, e, u, u + 2, x);
        // The next leg starts from this crossing, so the path stays straight until a junction is
        // missed and bends at that junction's end.
        p[0] = x[0], p[1] = x[1];
        CTramoFachada* t = ruta->GetTramo(i);
        // Folds the sheet point back by the shifts already passed: 130 with 100 passed is 30 on a,
        // and with this leg's shift of 50 it is -20 on b.
        const float enA[2] = {x[0] - doblado[0], x[1] - doblado[1]};
        const float enB[2] = {enA[0] - c->desplaz[0], enA[1] - c->desplaz[1]};
        a->GetMapa()->FachadaA3D(enA, t->entrada);
        b->GetMapa()->FachadaA3D(enB, t->salida);
        // Leaving by the right the climber steps back from the corner along the base, by the left forward.
        const bool aguda = esquina[0] != 0;
        t->lado = aguda ? 1 : 0;
        const bool base = aguda || (c->interior && esquina[1]);
        Aparta(t->entrada, a, base, lado == 1);
        // The exit takes the opposite direction along b's base to the one the entry takes along
        // a's.
        Aparta(t->salida, b, base, lado != 1);
        doblado[0] += c->desplaz[0];
        doblado[1] += c->desplaz[1];
    }
    return 0;
}
