// The model side's ground shadow: which sub-mesh and nodes the part state casts for a full or a simplified
// shadow, the flat shadow node that is never drawn as the body, and the shadow's colour and direction.
#include "Juego/Modelos/CFuenteModelosABI.h"
#include "tests/Juego/Modelos/ModelosPrueba.h"

namespace {

class SombraModelo : public CarpetaModelos {};

TEST_F(SombraModelo, FullAndSimplifiedShadowsCastTheirNodesAndTheShadowNodeIsNeverShown) {
    CRecursoABI* r = cache.GetRecursoABI("SOLDADO.ABI", 0);
    ASSERT_NE(r, nullptr);
    const int32_t nodo = r->FindNodo("SOMBRA");
    ASSERT_EQ(nodo, 18);
    const uint32_t bit = 1u << nodo;
    CInstanciaModeloABI inst(r);
    const CEstadoParteModelo& p = *inst.GetParte();
    EXPECT_EQ(p.estado->mascara[0] & bit, 0u) << "hidden from the start";
    const uint32_t todos[2] = {0xffffffff, 0xffffffff};
    inst.SetMascara(todos);
    EXPECT_EQ(p.estado->mascara[0] & bit, 0u) << "whatever the shown words say";
    const struct {
        int32_t fuente;
        bool simplificada;
        int32_t malla;
        uint32_t nodos;
    } casos[] = {
        {-1, false, -1, 0},   // no shadow
        {3, false, 0, ~bit},  // full: every shown node
        {nodo, true, 0, bit}, // simplified: the flat node alone
        {3, true, 0, bit},    // simplified follows the flag, not the number
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.fuente);
        inst.SetSombra(c.fuente, c.simplificada);
        EXPECT_EQ(p.mallaSombra, c.malla);
        if (c.malla >= 0) {
            EXPECT_EQ(p.nodosSombra[0], c.nodos);
        }
    }
    // A hidden limb casts no full shadow.
    inst.SetSombra(3, false);
    const uint32_t sinCabeza[2] = {~(1u << 11), 0xffffffff};
    inst.SetMascara(sinCabeza);
    EXPECT_EQ(p.nodosSombra[0], ~(1u << 11) & ~bit);
    const uint8_t color[3] = {20, 30, 40};
    inst.SetEstiloSombra(color, 0x40000000u, 0.75f);
    EXPECT_EQ(p.estado->colorSombra[2], 40);
    EXPECT_EQ(p.estado->direccionSombra, 0x40000000u);
    EXPECT_FLOAT_EQ(p.estado->factorSombra, 0.75f);
}

} // namespace
