// The facade network's search over generated networks, against a plain reachability walk: it finds a
// route exactly when the goal can be reached, every route climbs from each facade onto one it connects
// to, never twice onto the same facade, and ends on the goal; cycles and unreachable goals end; and a
// missing argument or a facade out of use finds nothing.
#include "MundoPeaton.h"

#include "Juego/Caminos/CRutaFachadas.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace {

class RutaFachadas : public PruebaPeaton {
protected:
    void TearDown() override {
        FreeFachadasMundo();
        PruebaPeaton::TearDown();
    }
    // n facades side by side along the hall, each joined on its left and right to the facades listed.
    void Red(int n, const std::vector<std::vector<int>>& izq, const std::vector<std::vector<int>>& der) {
        std::string t = "(";
        for (int i = 0; i < n; ++i) {
            const int x = 20 + (i % 12) * 110, y = 100 + (i / 12) * 150;
            auto lista = [](const std::vector<int>& ids) {
                std::string l;
                for (int id : ids)
                    l += " [ .FACHADA " + std::to_string(id + 1) + " ]";
                return l;
            };
            t += " [ .ID " + std::to_string(i + 1) + " .ESC FIXTURE_A .BASE [ .BASEIZQ ( " + std::to_string(x) + " " +
                 std::to_string(y) + " 0 ) .BASEDER ( " + std::to_string(x + 90) + " " + std::to_string(y) +
                 " 0 ) ] .LADOIZQ [ .ALTURAREAL 120 .CONEXIONES (" + lista(izq[size_t(i)]) +
                 " ) ] .LADODER [ .ALTURAREAL 120 .CONEXIONES (" + lista(der[size_t(i)]) + " ) ] .RECTANGULOS ( ) ]";
        }
        t += " )";
        ASSERT_EQ(0, LoadFachadasMundo(Nodo(t.c_str())));
        ASSERT_EQ(n, GetNumFachadasMundo());
    }
    static std::set<const CInfoFachada*> Alcanzables(CInfoFachada* desde) {
        std::set<const CInfoFachada*> vistos{desde};
        std::vector<const CInfoFachada*> pila{desde};
        while (!pila.empty()) {
            const CInfoFachada* f = pila.back();
            pila.pop_back();
            for (int lado = 0; lado < 2; ++lado)
                for (int32_t i = 0; i < (lado ? f->GetNumConexionesDer() : f->GetNumConexionesIzq()); ++i) {
                    const CInfoFachada* v = (lado ? f->GetConexionDerecha(i) : f->GetConexionIzquierda(i)).fachada;
                    if (v && (v->flags & CInfoFachada::EN_USO) && vistos.insert(v).second) pila.push_back(v);
                }
        }
        return vistos;
    }
};

TEST_F(RutaFachadas, ComoElRecorridoDeReferenciaEnRedesGeneradas) {
    uint32_t semilla = 12345;
    auto azar = [&](uint32_t n) {
        semilla = semilla * 1664525u + 1013904223u;
        return (semilla >> 8) % n;
    };
    for (int red = 0; red < 20; ++red) {
        SCOPED_TRACE(red);
        const int n = 2 + int(azar(22));
        std::vector<std::vector<int>> izq(static_cast<size_t>(n)), der(static_cast<size_t>(n));
        // Sparse links, one way or both, cycles included.
        for (int k = 0; k < n + int(azar(uint32_t(n))); ++k) {
            const int a = int(azar(uint32_t(n))), b = int(azar(uint32_t(n)));
            if (a == b) continue;
            (azar(2) ? izq : der)[size_t(a)].push_back(b);
            if (azar(3)) (azar(2) ? izq : der)[size_t(b)].push_back(a);
        }
        Red(n, izq, der);
        for (int caso = 0; caso < 8; ++caso) {
            CInfoFachada* desde = GetFachadaMundo(int32_t(azar(uint32_t(n))));
            CInfoFachada* hasta = GetFachadaMundo(int32_t(azar(uint32_t(n))));
            const float p[3] = {1, 2, 3}, q[3] = {4, 5, 6};
            CRutaFachadas ruta;
            ruta.Init();
            const int32_t r = FindRutaFachadas(p, desde, q, hasta, &ruta);
            const bool alcanzable = Alcanzables(desde).count(hasta) > 0;
            ASSERT_EQ(alcanzable ? 0 : 1, r) << desde->numero << " -> " << hasta->numero;
            if (r != 0) continue;
            EXPECT_EQ(desde, ruta.GetFachada(0));
            EXPECT_EQ(desde == hasta ? nullptr : hasta, ruta.GetFachadaFinal());
            std::set<const CInfoFachada*> pisadas{desde};
            for (int32_t i = 0; i < ruta.GetNumTramos(); ++i) {
                const CInfoFachada* a = ruta.GetFachada(i);
                const CInfoFachada* b = ruta.GetFachada(i + 1);
                EXPECT_TRUE(a->IsConectadaIzquierda(b) || a->IsConectadaDerecha(b)) << i;
                EXPECT_TRUE(pisadas.insert(b).second) << "repeated " << b->numero;
            }
            EXPECT_LT(ruta.GetNumTramos(), n);
            EXPECT_FLOAT_EQ(4.0f, ruta.fin[0]);
        }
        FreeFachadasMundo();
    }
}

TEST_F(RutaFachadas, SinArgumentosOFachadaFueraDeUsoNoHayRuta) {
    Red(3, {{}, {0}, {1}}, {{1}, {2}, {}});
    CInfoFachada* a = GetFachadaMundo(0);
    CInfoFachada* c = GetFachadaMundo(2);
    const float p[3] = {};
    CRutaFachadas ruta;
    ruta.Init();
    EXPECT_EQ(0, FindRutaFachadas(p, a, p, c, &ruta));
    EXPECT_EQ(2, ruta.GetNumTramos());
    EXPECT_EQ(1, FindRutaFachadas(nullptr, a, p, c, &ruta));
    EXPECT_EQ(1, FindRutaFachadas(p, nullptr, p, c, &ruta));
    EXPECT_EQ(1, FindRutaFachadas(p, a, p, c, nullptr));
    // The middle facade out of use cuts the only way.
    GetFachadaMundo(1)->flags &= ~CInfoFachada::EN_USO;
    EXPECT_EQ(1, FindRutaFachadas(p, a, p, c, &ruta));
}

} // namespace
