// Grouping and depth ordering of drawables, on relations given as tables.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Render/OrdenDibujables.h"

namespace {

// Drawables named by letters; `solapes` lists the overlapping pairs ("AB"), `delante` the pairs whose
// first stands in front of the second ("AB": A in front of B).
struct Relacion : IRelacionOrden {
    CDibujable* base;
    std::vector<std::string> solapes, delante;
    bool todos = false; // every pair overlaps
    int32_t Id(const CDibujable* d) const { return int32_t(d - base); }
    static bool Par(const std::vector<std::string>& v, int32_t a, int32_t b) {
        for (const std::string& s : v)
            if (s[0] - 'A' == a && s[1] - 'A' == b) return true;
        return false;
    }
    bool Solapan(const CDibujable* a, const CDibujable* b) const override {
        return todos || Par(solapes, Id(a), Id(b)) || Par(solapes, Id(b), Id(a));
    }
    int32_t Compara(const CDibujable* a, const CDibujable* b) const override {
        if (Par(delante, Id(a), Id(b))) return 1;
        if (Par(delante, Id(b), Id(a))) return -1;
        return 0;
    }
};

std::string Ordena(CDibujable* base, const std::string& lista, const Relacion& r) {
    std::vector<CDibujable*> v;
    for (char c : lista)
        v.push_back(base + (c - 'A'));
    std::string salida;
    for (CNodoOrden* n = OrdenaDibujables(v.data(), int32_t(v.size()), r); n; n = n->siguiente)
        salida += char('A' + (n->dibujable - base));
    return salida;
}

CDibujable g_dibujables[kMaxNodosOrden + 10];

} // namespace

TEST(RenderOrden, TablaDeGruposYOrden) {
    struct Caso {
        const char* nombre;
        std::string lista;
        std::vector<std::string> solapes, delante;
        std::string esperado;
    } casos[] = {
        // A in front of B in front of C: back to front whatever the list order.
        {"cadena", "ABC", {"AB", "BC", "AC"}, {"AB", "BC", "AC"}, "CBA"},
        {"cadena al reves", "CBA", {"AB", "BC", "AC"}, {"AB", "BC", "AC"}, "CBA"},
        // Only the overlapping pairs count: C is compared with B, B with A.
        {"solo vecinos", "ABC", {"AB", "BC"}, {"AB", "BC", "CA"}, "CBA"},
        // Separate drawables: each new group goes to the front of the chain.
        {"separados", "ABC", {}, {}, "CBA"},
        // Undecided drawables of a group come out in list order.
        {"indecisos", "ABC", {"AB", "BC", "AC"}, {}, "ABC"},
        // C overlaps both earlier groups: it heads B's group and A's joins right after it.
        {"fusion", "ABC", {"AC", "BC"}, {}, "BAC"},
        {"fusion ordenada", "ABC", {"AC", "BC"}, {"AC", "BC"}, "CBA"},
        // A decided pair moves inside a group; the undecided rest keeps the list order.
        {"un par decidido", "ABCD", {"AB", "BC", "CD"}, {"CD"}, "ABDC"},
        // A cycle still gives every drawable once.
        {"ciclo", "ABC", {"AB", "BC", "AC"}, {"AB", "BC", "CA"}, "ACB"},
    };
    for (const Caso& c : casos) {
        Relacion r;
        r.base = g_dibujables;
        r.solapes = c.solapes;
        r.delante = c.delante;
        EXPECT_EQ(c.esperado, Ordena(g_dibujables, c.lista, r)) << c.nombre;
    }
}

TEST(RenderOrden, GruposGrandesSeOrdenanPorPuntos) {
    // 25 drawables overlapping each other, each in front of those with a lower letter: ordered by score.
    Relacion r;
    r.base = g_dibujables;
    r.todos = true;
    std::string lista;
    for (int i = 24; i >= 0; --i)
        lista += char('A' + i);
    for (int a = 0; a < 25; ++a)
        for (int b = 0; b < a; ++b)
            r.delante.push_back(std::string{char('A' + a), char('A' + b)});
    std::string esperado;
    for (int i = 0; i < 25; ++i)
        esperado += char('A' + i);
    EXPECT_EQ(esperado, Ordena(g_dibujables, lista, r));
    // Equal scores keep the group order (the reverse of the list order).
    r.delante.clear();
    EXPECT_EQ(esperado, Ordena(g_dibujables, lista, r));
}

TEST(RenderOrden, MasDeMilSoloOrdenaLosPrimeros) {
    Relacion r;
    r.base = g_dibujables;
    std::vector<CDibujable*> v;
    for (int i = 0; i < kMaxNodosOrden + 10; ++i)
        v.push_back(&g_dibujables[i]);
    int n = 0;
    bool fueraDelLimite = false;
    for (CNodoOrden* x = OrdenaDibujables(v.data(), int32_t(v.size()), r); x; x = x->siguiente) {
        ++n;
        fueraDelLimite |= x->dibujable - g_dibujables >= kMaxNodosOrden;
    }
    EXPECT_EQ(kMaxNodosOrden, n);
    EXPECT_FALSE(fueraDelLimite);
    EXPECT_EQ(nullptr, OrdenaDibujables(v.data(), 0, r));
}
