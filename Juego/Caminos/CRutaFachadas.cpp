// The facade network's search and its route record.
#include "Juego/Caminos/CRutaFachadas.h"

#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"

#include <cmath>

// Searches the facades' connections for a way between two of them and stores it as a start facade
// plus a list of legs. FindRutaFachadas keeps its nodes in one vector, with an open list threaded
// through them by index and sorted by cost so far plus estimate. Once the goal comes up, the
// parent indexes are followed back to fill the legs. The route must have been through Init, or
// AllocTramos refuses the result.
int32_t CRutaFachadas::Init() {
    m_tramos.clear();
    escenario = 0;
    primera = nullptr;
    for (int i = 0; i < 3; ++i)
        inicio[i] = fin[i] = 0.0f;
    inicializada = 1;
    return 0;
}

void CRutaFachadas::Free() {
    if (!inicializada) return;
    m_tramos.clear();
    inicializada = 0;
}

int32_t CRutaFachadas::AllocTramos(int32_t n) {
    m_tramos.clear();
    if (!inicializada) return 1;
    if (n > 0) m_tramos.assign(size_t(n), CTramoFachada{});
    return 0;
}

CInfoFachada* CRutaFachadas::GetFachada(int32_t i) const {
    if (i == 0) return primera;
    return i > 0 && i <= GetNumTramos() ? m_tramos[size_t(i - 1)].fachada : nullptr;
}

CInfoFachada* CRutaFachadas::GetFachadaFinal() const {
    // Null too when the start facade is the goal, since such a route has no legs; primera then
    // holds the only facade.
    return m_tramos.empty() ? nullptr : m_tramos.back().fachada;
}

CTramoFachada* CRutaFachadas::GetTramo(int32_t i) {
    return i >= 0 && i < GetNumTramos() ? &m_tramos[size_t(i)] : nullptr;
}

namespace {

struct CNodoBusquedaFachada {
    float g = 0.0f, h = 0.0f;
    int32_t padre = -1;
    int32_t anterior = -1, siguiente = -1; // the open list, by index; -1 for its ends
    // Facades on the way to this node, the start included.
    int32_t profundidad = 1;
    CInfoFachada* fachada = nullptr;
};

struct CBusqueda {
    std::vector<CNodoBusquedaFachada> nodos;
    int32_t cabeza = -1;
    // A new node goes before the first one whose sum is equal or greater.
    void Abre(int32_t n) {
        // With sums 2, 5 and 5 in the list, a new 5 goes right after the 2, so among equals the
        // newest is taken first.
        const float f = nodos[size_t(n)].g + nodos[size_t(n)].h;
        int32_t previo = -1, i = cabeza;
        while (i >= 0 && nodos[size_t(i)].g + nodos[size_t(i)].h < f) {
            previo = i;
            i = nodos[size_t(i)].siguiente;
        }
        nodos[size_t(n)].anterior = previo;
        nodos[size_t(n)].siguiente = i;
        if (i >= 0) nodos[size_t(i)].anterior = n;
        if (previo >= 0)
            nodos[size_t(previo)].siguiente = n;
        else
            cabeza = n;
    }
    // Needs a list that is not empty. The node only leaves the list; it stays in the vector, where
    // its children's parent indexes still point to it.
    void QuitaCabeza() {
        const int32_t s = nodos[size_t(cabeza)].siguiente;
        if (s >= 0) nodos[size_t(s)].anterior = -1;
        cabeza = s;
    }
};

void Centro(const CInfoFachada* f, float c[3]) {
    c[0] = c[1] = c[2] = 0.0f;
    const size_t n = f->vertices.size();
    for (const CPunto3D& p : f->vertices) {
        c[0] += p.x;
        c[1] += p.y;
        c[2] += p.z;
    }
    // A facade without vertices keeps the origin as its centre.
    if (n)
        for (int i = 0; i < 3; ++i)
            c[i] /= float(n);
}

float Distancia(const float* a, const float* b) {
    return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// Where the climber crosses from a to b: the middle of a's connection that leads to b (its right side
// first); a's own centre when none does.
void Cruce(const CInfoFachada* a, const CInfoFachada* b, float c[3]) {
    for (int lado = 0; lado < 2; ++lado) {
        const int32_t n = lado == 0 ? a->GetNumConexionesDer() : a->GetNumConexionesIzq();
        for (int32_t i = 0; i < n; ++i) {
            const CInfoFachada::CConexion& k = lado == 0 ? a->GetConexionDerecha(i) : a->GetConexionIzquierda(i);
            if (k.fachada != b) continue;
            for (int j = 0; j < 3; ++j)
                c[j] = 0.5f * (k.esquinaBaja[j] + k.esquinaAlta[j]);
            return;
        }
    }
    Centro(a, c);
}

} // namespace

int32_t FindRutaFachadas(const float* inicio, CInfoFachada* desde, const float* fin, CInfoFachada* hasta,
                         CRutaFachadas* ruta) {
    if (!inicio || !desde || !fin || !hasta || !ruta || !desde->activa || !hasta->activa) return 1;
    // Written before the search: a search that then finds no way leaves the new ends beside the
    // legs the route had.
    ruta->escenario = desde->escenario;
    for (int i = 0; i < 3; ++i) {
        ruta->inicio[i] = inicio[i];
        ruta->fin[i] = fin[i];
    }
    CBusqueda b;
    // Bounds every node made, not just the open ones: 10 facades allow 20 nodes, and one or none
    // still allows 2.
    const size_t capacidad = size_t(2 * GetNumFachadasMundo() > 2 ? 2 * GetNumFachadasMundo() : 2);
    b.nodos.reserve(capacidad);
    // A reference, so the step changes the shared counter itself and the visits of earlier
    // searches no longer count; two searches must not be interleaved.
    int32_t& marca = ContadorVisitasFachadas();
    marca = marca < 1 ? 1 : marca + 1;
    float meta[3];
    Centro(hasta, meta);
    b.nodos.push_back(CNodoBusquedaFachada{});
    b.nodos[0].fachada = desde;
    desde->MarcaVisitada();
    b.Abre(0);
    int32_t encontrado = -1;
    while (b.cabeza >= 0) {
        const int32_t c = b.cabeza;
        // The goal ends the search when it is taken from the list, not when first reached, so
        // cheaper open nodes are tried before it.
        if (b.nodos[size_t(c)].fachada == hasta) {
            encontrado = c;
            break;
        }
        b.QuitaCabeza();
        const CNodoBusquedaFachada actual = b.nodos[size_t(c)];
        // The point where the climber came onto this facade, from which the cost to each way out
        // is measured.
        float entrada[3];
        if (actual.padre < 0) {
            for (int i = 0; i < 3; ++i)
                entrada[i] = inicio[i];
        } else {
            Cruce(b.nodos[size_t(actual.padre)].fachada, actual.fachada, entrada);
        }
        for (int lado = 0; lado < 2; ++lado) {
            const CInfoFachada* f = actual.fachada;
            const int32_t n = lado == 0 ? f->GetNumConexionesIzq() : f->GetNumConexionesDer();
            for (int32_t i = 0; i < n; ++i) {
                CInfoFachada* v = (lado == 0 ? f->GetConexionIzquierda(i) : f->GetConexionDerecha(i)).fachada;
                if (!v || !(v->flags & CInfoFachada::EN_USO) || v->IsVisitada()) continue;
                // Marked when reached rather than when expanded, so no facade gets a second node
                // while the first still waits in the list.
                v->MarcaVisitada();
                if (b.nodos.size() >= capacidad) return 1;
                CNodoBusquedaFachada nuevo;
                float cruce[3], centro[3];
                Cruce(f, v, cruce);
                Centro(v, centro);
                // The cost runs from crossing to crossing: a start 5 from the first crossing gives
                // 5, and a second crossing 6 further on gives 11. The estimate goes from centre to
                // centre instead.
                nuevo.g = actual.g + Distancia(entrada, cruce);
                nuevo.h = Distancia(centro, meta);
                nuevo.padre = c;
                nuevo.profundidad = actual.profundidad + 1;
                nuevo.fachada = v;
                b.nodos.push_back(nuevo);
                b.Abre(int32_t(b.nodos.size() - 1));
            }
        }
    }
    if (encontrado < 0) return 1;
    const int32_t profundidad = b.nodos[size_t(encontrado)].profundidad;
    // For A, B, C the depth is 3 and there are two legs: the loop below fills leg 1 with C, then
    // leg 0 with B, and A goes to primera.
    if (ruta->AllocTramos(profundidad - 1) != 0) return 1;
    ruta->primera = desde;
    int32_t k = encontrado;
    for (int32_t t = profundidad - 2; t >= 0 && k >= 0; --t) {
        ruta->GetTramo(t)->fachada = b.nodos[size_t(k)].fachada;
        k = b.nodos[size_t(k)].padre;
    }
    return 0;
}
