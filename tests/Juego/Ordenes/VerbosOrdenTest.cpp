/*
 * Checks the verb table and the order record that the messages and saves are built on. The table
 * is walked by index and each name is looked up again, so id, position and name must agree; the
 * verbs are also counted by argument kind. Lookups outside the table must give fixed answers in
 * place of failing. The record's argument words are then filled as floats, a pointer and an
 * integer and read back.
 */
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <gtest/gtest.h>

#include <map>

TEST(VerbosOrden, CadaTipoTieneSusVerbosYLosIdsSonSuIndice) {
    // Verbs per argument kind as the vocabulary gives them; kinds 20 and 21 have none.
    const std::map<int32_t, int> esperados = {{0, 112}, {1, 50}, {2, 115}, {3, 10}, {4, 4},   {5, 1},
                                              {6, 3},   {7, 2},  {8, 10},  {9, 2},  {10, 1},  {11, 1},
                                              {12, 1},  {13, 4}, {14, 3},  {15, 1}, {16, 2},  {17, 1},
                                              {18, 1},  {19, 2}, {22, 1},  {23, 1}};
    std::map<int32_t, int> cuenta;
    for (int32_t id = 0; id < CVerboOrden::NUM_VERBOS; ++id) {
        const CVerboOrden* v = CVerboOrden::Get(id);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->id, id);
        EXPECT_EQ(v->conFlag, 1);
        // Finding each name at its own id also rules out two verbs with the same name.
        EXPECT_EQ(CVerboOrden::Find(v->nombre), id) << v->nombre;
        ++cuenta[v->tipoArgumento];
    }
    // The whole maps are compared, so a verb of a kind not listed would add a key and fail. The
    // expected counts add up to 328.
    EXPECT_EQ(cuenta, esperados);
}

TEST(VerbosOrden, NombresSubtiposYLimites) {
    struct Caso {
        int32_t id;
        const char* nombre;
        int32_t tipo, subtipo;
    };
    const Caso casos[] = {{V_NULO, "V_NULO", 0, 0},
                          {V_VETE_A_PUNTO, "V_VETE_A_PUNTO", 1, 0},
                          {V_SAL_DE_FACHADA, "V_SAL_DE_FACHADA", 16, 1},
                          {V_ABRE_INVENTARIO, "V_ABRE_INVENTARIO", 2, 2},
                          {V_CONFIRMA_PETICION_INTERCAMBIO, "V_CONFIRMA_PETICION_INTERCAMBIO", 2, 2},
                          {V_ID_VENTANA_DRAMATICA_HAS_CHANGE_SALAO, "V_ID_VENTANA_DRAMATICA_HAS_CHANGE_SALAO", 6, 0}};
    EXPECT_EQ(V_VETE_A_PUNTO, 21);
    for (const Caso& c : casos) {
        const CVerboOrden* v = CVerboOrden::Get(c.id);
        ASSERT_NE(v, nullptr);
        EXPECT_STREQ(v->nombre, c.nombre);
        EXPECT_EQ(v->tipoArgumento, c.tipo) << c.nombre;
        EXPECT_EQ(v->subtipo, c.subtipo) << c.nombre;
    }
    // Valid ids run from 0 to 327; both neighbours give null, while GetNombre still returns a
    // printable text.
    EXPECT_EQ(CVerboOrden::Get(-1), nullptr);
    EXPECT_EQ(CVerboOrden::Get(328), nullptr);
    EXPECT_STREQ(CVerboOrden::GetNombre(328), "V_DESCONOCIDO");
    EXPECT_EQ(CVerboOrden::Find("V_NO_EXISTE"), -1);
    EXPECT_EQ(CVerboOrden::Find(nullptr), -1);
}

TEST(OrdenBicho, UnaOrdenNuevaEsCeroYLasPalabrasGuardanSuTipo) {
    COrdenBicho o;
    EXPECT_EQ(o, COrdenBicho{});
    o.Verbo = V_VETE_A_PUNTO;
    o.SetPunto(0, {1.5f, -2.0f, 3.25f});
    // Only the address matters: any object can stand in for a sector, as the word stores the
    // pointer.
    int sector = 0;
    o.SetRef(3, &sector);
    o.SetEntero(4, -7);
    EXPECT_EQ(o.GetPunto(0).x, 1.5f);
    EXPECT_EQ(o.GetPunto(0).y, -2.0f);
    EXPECT_EQ(o.GetPunto(0).z, 3.25f);
    EXPECT_EQ(o.GetRef<int>(3), &sector);
    EXPECT_EQ(o.GetEntero(4), -7);
    EXPECT_EQ(o.Argumentos[5], 0u);
    COrdenBicho copia = o;
    EXPECT_EQ(copia, o);
}
