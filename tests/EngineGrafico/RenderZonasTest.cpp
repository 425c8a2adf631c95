// Zone culling: yaw ranges, the volume test with its second try, and the selection of the seven lists.
#include <gtest/gtest.h>

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Render/CZonaGrafica.h"

namespace {

// Points with z in [zMin, zMax] are inside.
struct VolumenAltura : IVolumenZona {
    float zMin, zMax;
    VolumenAltura(float a, float b) : zMin(a), zMax(b) {}
    bool IsDentro(const float* p, const CProyeccion*, int32_t) const override {
        return p[2] >= zMin && p[2] <= zMax;
    }
};

int32_t Cuenta(CLista<CDibujable*>& l, const CDibujable* d) {
    int32_t n = 0;
    for (CNodoListaBase* x = l.GetPrimerNodo(); x != l.GetCabeza(); x = x->m_sig)
        n += static_cast<CNodoLista<CDibujable*>*>(x)->m_item == d;
    return n;
}

} // namespace

TEST(RenderZonas, RangosDeAngulo) {
    struct Caso {
        uint8_t rango;
        uint32_t desde, hasta, yaw;
        bool usada;
    } casos[] = {
        {0, 5, 1, 3, true},
        {1, 0x10000000, 0x30000000, 0x10000000, true},
        {1, 0x10000000, 0x30000000, 0x30000000, true},
        {1, 0x10000000, 0x30000000, 0x30000001, false},
        {1, 0x10000000, 0x30000000, 0x0fffffff, false},
        // The first bound above the second: the arc through angle 0.
        {1, 0xE0000000, 0x20000000, 0, true},
        {1, 0xE0000000, 0x20000000, 0xE0000000, true},
        {1, 0xE0000000, 0x20000000, 0x20000000, true},
        {1, 0xE0000000, 0x20000000, 0x80000000, false},
    };
    for (const Caso& c : casos) {
        CZonaGrafica z;
        z.bRango = c.rango;
        z.anguloDesde = c.desde;
        z.anguloHasta = c.hasta;
        EXPECT_EQ(c.usada, IsZonaUsada(z, c.yaw)) << std::hex << c.desde << " " << c.hasta << " " << c.yaw;
    }
}

TEST(RenderZonas, LaPruebaDeVolumenReintentaConElContorno) {
    VolumenAltura volumen(10.0f, 20.0f);
    CZonaGrafica zona;
    zona.volumen = &volumen;
    CDibujable cilindro, poligono, sinContorno, cilindroBajo;
    cilindro.m_contorno.SetCilindro(5.0f, 12.0f);      // base at 0 outside, top at 12 inside
    const float plano[4] = {0.0f, 0.0f, 1.0f, -15.0f}; // level top at 15
    poligono.m_contorno.SetPuntos(3, plano);
    cilindroBajo.m_contorno.SetCilindro(5.0f, 4.0f);
    CLista<CDibujable*> lista;
    EXPECT_TRUE(VisibleEnZona(&cilindro, zona, nullptr, 0, &lista));
    EXPECT_TRUE(VisibleEnZona(&poligono, zona, nullptr, 0, &lista));
    EXPECT_FALSE(VisibleEnZona(&sinContorno, zona, nullptr, 0, &lista));
    EXPECT_FALSE(VisibleEnZona(&cilindroBajo, zona, nullptr, 0, &lista));
    EXPECT_EQ(2u, lista.GetNumElementos());
    lista.Clear();
}

TEST(RenderZonas, SeleccionDeListas) {
    VolumenAltura volumen(-1.0f, 1.0f);
    CZonaGrafica zonas[2];
    zonas[0].volumen = &volumen;
    zonas[1].volumen = &volumen;
    zonas[1].bRango = 1;
    zonas[1].anguloDesde = zonas[1].anguloHasta = 0x40000000; // not used at yaw 0
    CDibujable a, b, lejos, cono, conoZona;
    lejos.m_posDibujo[2] = 100.0f;
    CLista<CDibujable*> propias[NUM_LISTAS_DIBUJO], salida[NUM_LISTAS_DIBUJO];
    CLista<CDibujable*>* pPropias[NUM_LISTAS_DIBUJO];
    CLista<CDibujable*>* pSalida[NUM_LISTAS_DIBUJO];
    for (int i = 0; i < NUM_LISTAS_DIBUJO; ++i) {
        pPropias[i] = &propias[i];
        pSalida[i] = &salida[i];
    }
    propias[4].Add(&a);
    propias[6].Add(&cono);
    // The zones' own lists (those of the scenarios linked as zones).
    CLista<CDibujable*> deZona[2][NUM_LISTAS_DIBUJO];
    for (int z = 0; z < 2; ++z)
        for (int i = 0; i < NUM_LISTAS_DIBUJO; ++i)
            zonas[z].listas[i] = &deZona[z][i];
    deZona[0][4].Add(&a); // in the scenario's list and a used zone's: twice
    deZona[0][4].Add(&lejos);
    deZona[0][0].Add(&b);
    deZona[0][6].Add(&conoZona);
    deZona[1][0].Add(&a);

    SeleccionaListas(pSalida, pPropias, zonas, 2, 0, false, nullptr, 0);
    EXPECT_EQ(2, Cuenta(salida[4], &a));
    EXPECT_EQ(0, Cuenta(salida[4], &lejos));
    EXPECT_EQ(1, Cuenta(salida[0], &b));
    EXPECT_EQ(0, Cuenta(salida[0], &a)); // zone 1 is not used at this yaw
    EXPECT_TRUE(salida[6].IsVacia());    // no night: no list 6
    for (auto& l : salida)
        l.Clear();

    // Layer 0 switched off in the zone's scenario: its list 0 is left out, its list 4 still comes.
    const uint32_t sinCapa0 = 0x3Eu;
    zonas[0].capasEncendidas = &sinCapa0;
    SeleccionaListas(pSalida, pPropias, zonas, 2, 0, false, nullptr, 0);
    EXPECT_EQ(0, Cuenta(salida[0], &b));
    EXPECT_EQ(2, Cuenta(salida[4], &a));
    zonas[0].capasEncendidas = nullptr;
    for (auto& l : salida)
        l.Clear();

    // At night list 6 comes from the scenario and the zones untested; an absent list is not filled.
    pSalida[4] = nullptr;
    SeleccionaListas(pSalida, pPropias, zonas, 2, 0x40000000, true, nullptr, 0);
    EXPECT_EQ(1, Cuenta(salida[6], &cono));
    EXPECT_EQ(1, Cuenta(salida[6], &conoZona));
    EXPECT_EQ(1, Cuenta(salida[0], &a));
    EXPECT_TRUE(salida[4].IsVacia());
    for (auto& l : salida)
        l.Clear();
    for (auto& l : propias)
        l.Clear();
    for (auto& z : deZona)
        for (auto& l : z)
            l.Clear();
}
