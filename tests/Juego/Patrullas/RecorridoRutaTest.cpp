// The invasion map's walker on a small map: the least recently used edge wins, a dead end turns back,
// a positions edge closes while its positions are taken, the steps by edge kind, and the saved record.
#include "../FlujoPrueba.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Intendencia/Patrullas/CRecorridoRuta.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

struct CAristaPrueba {
    int32_t a = 0, b = 0, id = -1;
    uint32_t flags = 3; // both ways
    int32_t tipo = 0;
    int32_t recencia = 0;
    std::vector<CPosicionEstrategica*> posiciones;
    std::string ruta;
};

// Nodes at x = 100 * index; each node's edges in the order they were added.
class CMapaPrueba : public IMapaInvasion {
public:
    explicit CMapaPrueba(int32_t nodos) : m_aristasDe(size_t(nodos)) {}
    int32_t Add(int32_t a, int32_t b, int32_t id) {
        CAristaPrueba e;
        e.a = a, e.b = b, e.id = id;
        m_aristas.push_back(e);
        const int32_t i = int32_t(m_aristas.size()) - 1;
        m_aristasDe[size_t(a)].push_back(i);
        m_aristasDe[size_t(b)].push_back(i);
        return i;
    }
    CAristaPrueba& operator[](int32_t i) { return m_aristas[size_t(i)]; }

    int32_t GetNumNodos() const override { return int32_t(m_aristasDe.size()); }
    int32_t FindNodo(const char* token) const override {
        return token && token[0] == 'N' ? std::atoi(token + 1) : -1;
    }
    int32_t GetNumAristasDe(int32_t n) const override { return int32_t(m_aristasDe[size_t(n)].size()); }
    int32_t GetAristaDe(int32_t n, int32_t k) const override { return m_aristasDe[size_t(n)][size_t(k)]; }
    int32_t GetNodoArista(int32_t i, int32_t lado) const override {
        return lado == 0 ? m_aristas[size_t(i)].a : m_aristas[size_t(i)].b;
    }
    int32_t GetIdArista(int32_t i) const override { return m_aristas[size_t(i)].id; }
    int32_t FindArista(int32_t id) const override {
        for (size_t i = 0; i < m_aristas.size(); ++i)
            if (m_aristas[i].id == id) return int32_t(i);
        return -1;
    }
    bool IsTransitable(int32_t i, int32_t sentido) const override {
        return (m_aristas[size_t(i)].flags & (sentido == 0 ? 1u : 2u)) != 0;
    }
    int32_t GetTipo(int32_t i) const override { return m_aristas[size_t(i)].tipo; }
    CBicho* GetEntidad(int32_t, int32_t) const override { return nullptr; }
    bool HayPasoAlambrada(int32_t) const override { return alambradaLibre; }
    int32_t GetNumPosiciones(int32_t i) const override { return int32_t(m_aristas[size_t(i)].posiciones.size()); }
    CPosicionEstrategica* GetPosicion(int32_t i, int32_t k) const override {
        return m_aristas[size_t(i)].posiciones[size_t(k)];
    }
    void GetRuta(int32_t i, char* nombre) const override {
        std::strncpy(nombre, m_aristas[size_t(i)].ruta.c_str(), 31);
        nombre[31] = 0;
    }
    int32_t BajaRecencia(int32_t i) override {
        int32_t& r = m_aristas[size_t(i)].recencia;
        if (r != 0 && r != -1) --r;
        return r;
    }
    void RenuevaRecencia(int32_t i) override { m_aristas[size_t(i)].recencia = 1024; }
    void GetPosNodo(int32_t n, float* pos, CSector** sector) const override {
        pos[0] = 100.0f * float(n), pos[1] = pos[2] = 0.0f;
        *sector = nullptr;
    }
    bool alambradaLibre = true;

private:
    std::vector<CAristaPrueba> m_aristas;
    std::vector<std::vector<int32_t>> m_aristasDe;
};

// The node a step goes to, from its x.
int32_t Nodo(const CPasoRecorrido& p) {
    return int32_t(p.pos[0] / 100.0f + 0.5f);
}

TEST(RecorridoRuta, StartsOnlyOnAMapAndAtANodeWithEdges) {
    CRecorridoRuta sinMapa;
    EXPECT_EQ(sinMapa.Load("N0"), 1);
    EXPECT_FALSE(sinMapa.IsCargado());
    CPasoRecorrido p;
    sinMapa.GetSiguientePaso(&p);
    EXPECT_EQ(p.tipo, 0);

    CMapaPrueba mapa(3);
    mapa.Add(0, 1, 10);
    CRecorridoRuta r(&mapa);
    EXPECT_EQ(r.Load("N2"), 1) << "node 2 has no edges";
    EXPECT_EQ(r.Load("N1"), 0);
    EXPECT_EQ(r.GetArista(), 0);
    EXPECT_EQ(r.GetSentido(), 0) << "travelled so that it arrives at node 1 (its B)";
    EXPECT_EQ(r.Load("nadie"), 0) << "an unknown name starts at the first node";
    EXPECT_EQ(r.GetSentido(), 1);
}

// A star round node 0 (edges to 1, 2, 3): the walker, coming back to the centre each time, takes every
// spoke once before any again, and at a spoke's end (a dead end) turns back along it.
TEST(RecorridoRuta, TheLeastRecentlyUsedEdgeWinsAndADeadEndTurnsBack) {
    CMapaPrueba mapa(4);
    for (int32_t i = 1; i <= 3; ++i)
        mapa.Add(0, i, 10 * i);
    CRecorridoRuta r(&mapa);
    ASSERT_EQ(r.Load("N0"), 0); // on the spoke to 1, arriving at the centre
    std::vector<int32_t> visitas;
    for (int32_t k = 0; k < 6; ++k) {
        CPasoRecorrido p;
        r.PasoYAvanza(&p);
        ASSERT_EQ(p.tipo, 1) << k;
        visitas.push_back(Nodo(p));
    }
    // The first choice may take the start edge again; then the other spokes, each back to the centre.
    EXPECT_EQ(visitas, (std::vector<int32_t>{1, 0, 2, 0, 3, 0}));
}

TEST(RecorridoRuta, BlockedOneWayAndTakenEdgesAreNotChosen) {
    CMapaPrueba mapa(4);
    const int32_t llegada = mapa.Add(1, 0, 10);
    const int32_t bloqueada = mapa.Add(0, 2, 20);
    const int32_t soloVuelta = mapa.Add(0, 3, 30);
    mapa[bloqueada].recencia = -1; // the largest value as unsigned: never preferred
    mapa[soloVuelta].flags = 2;    // only from 3 to 0
    CRecorridoRuta r(&mapa);
    ASSERT_EQ(r.Load("N0"), 0);
    CPasoRecorrido p;
    r.PasoYAvanza(&p);
    EXPECT_EQ(Nodo(p), 1) << "the start edge, the one open and preferred";
    EXPECT_EQ(r.GetArista(), llegada);
    r.PasoYAvanza(&p);
    EXPECT_EQ(Nodo(p), 0) << "node 1 is a dead end";
    r.PasoYAvanza(&p);
    EXPECT_EQ(Nodo(p), 1) << "neither the blocked edge nor the one-way one: back the way it came";
    EXPECT_EQ(mapa[bloqueada].recencia, -1);
}

TEST(RecorridoRuta, StepsByEdgeKindAndAPositionsEdgeClosedWhileItsPositionsAreTaken) {
    CMapaPrueba mapa(3);
    mapa.Add(1, 0, 10);
    const int32_t pos = mapa.Add(0, 2, 20);
    CPosicionEstrategica a, b;
    CBicho* alguien = reinterpret_cast<CBicho*>(&a); // only compared with null
    a.ocupante = alguien;
    mapa[pos].tipo = 3;
    mapa[pos].posiciones = {&a, &b};
    CRecorridoRuta r(&mapa);
    ASSERT_EQ(r.Load("N0"), 0);
    CPasoRecorrido p;
    // Edge 0 is current (it came by it): the only other edge is the positions one, open through b.
    r.PasoYAvanza(&p); // the first choice takes the start edge again
    r.PasoYAvanza(&p); // back at node 0
    r.PasoYAvanza(&p);
    EXPECT_EQ(p.tipo, 4);
    EXPECT_EQ(p.posicion, &b);
    EXPECT_EQ(Nodo(p), 2);
    r.PasoYAvanza(&p); // node 2 is a dead end: back to 0 along the positions edge, still open
    b.ocupante = alguien;
    r.GetSiguientePaso(&p);
    EXPECT_EQ(p.tipo, 1) << "every position taken: the positions edge is closed, back to node 1";
    EXPECT_EQ(Nodo(p), 1);
    a.ocupante = b.ocupante = nullptr;

    CMapaPrueba rutas(2);
    const int32_t e = rutas.Add(0, 1, 7);
    rutas[e].tipo = 4;
    rutas[e].ruta = "RONDA_NORTE";
    CRecorridoRuta q(&rutas);
    ASSERT_EQ(q.Load("N1"), 0);
    q.GetSiguientePaso(&p);
    EXPECT_EQ(p.tipo, 5);
    EXPECT_STREQ(p.nombre, "RONDA_NORTE");
}

TEST(RecorridoRuta, TheSavedRecordReadsBackAndRefusesEveryCut) {
    CMapaPrueba mapa(3);
    mapa.Add(0, 1, 10);
    mapa.Add(1, 2, 20);
    CRecorridoRuta a(&mapa);
    ASSERT_EQ(a.Load("N0"), 0);
    CPasoRecorrido p;
    a.PasoYAvanza(&p);
    a.GetSiguientePaso(&p);
    CRecorridoRuta b(&mapa);
    bool igual = false;
    const std::vector<uint8_t> datos = IdaYVuelta(a, b, &igual);
    EXPECT_TRUE(igual);
    EXPECT_EQ(datos.size(), 17u);
    EXPECT_EQ(b.GetArista(), a.GetArista());
    EXPECT_EQ(b.GetSiguiente(), a.GetSiguiente());
    EXPECT_EQ(b.GetSentido(), a.GetSentido());
    for (size_t n = 0; n < datos.size(); ++n) {
        CRecorridoRuta c(&mapa);
        CFlujoPrueba f(std::vector<uint8_t>(datos.begin(), datos.begin() + std::ptrdiff_t(n)));
        EXPECT_NE(c.Serialize(0, &f), 0) << "cut at " << n;
        EXPECT_FALSE(c.IsCargado());
    }
    // An edge the map does not hold, or a direction other than 0 and 1, is refused.
    std::vector<uint8_t> malo = datos;
    malo[9] = 99;
    CFlujoPrueba f(malo);
    EXPECT_NE(b.Serialize(0, &f), 0);
    malo = datos;
    malo[1] = 2;
    CFlujoPrueba g(malo);
    EXPECT_NE(b.Serialize(0, &g), 0);
    // Without a walk, one byte.
    CRecorridoRuta vacio(&mapa), leido(&mapa);
    EXPECT_EQ(IdaYVuelta(vacio, leido, &igual).size(), 1u);
}

} // namespace
