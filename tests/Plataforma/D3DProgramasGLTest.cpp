// The GPU device's program keys: states that differ only in what no operation reads share one program
// (each new program costs a compile and a link on the frame that first needs it), and states that read
// differently never do.
#include "Plataforma/D3D/GL/ProgramasGL.h"

#include <gtest/gtest.h>

using namespace d3d;
using namespace d3d::gl;

namespace {

struct Etapa {
    uint32_t colorOp, color1, color2, alfaOp, alfa1, alfa2;
};

CClavePrograma Clave(const Etapa& e) {
    CEstadoPipeline estado;
    estado.SetDefecto(false);
    uint32_t* st = estado.etapas[0];
    st[D3DTSS_COLOROP] = e.colorOp;
    st[D3DTSS_COLORARG1] = e.color1;
    st[D3DTSS_COLORARG2] = e.color2;
    st[D3DTSS_ALPHAOP] = e.alfaOp;
    st[D3DTSS_ALPHAARG1] = e.alfa1;
    st[D3DTSS_ALPHAARG2] = e.alfa2;
    estado.etapas[1][D3DTSS_COLOROP] = D3DTOP_DISABLE;
    const MuestreoEtapa muestreo[NUM_ETAPAS] = {MUESTREO_DIRECTO};
    const uint32_t clamp[NUM_ETAPAS] = {};
    return CClavePrograma::De(estado, muestreo, clamp, true);
}

// The key with every argument in it, as the state holds them.
CClavePrograma ClaveCompleta(const Etapa& e) {
    CClavePrograma c = Clave(e);
    c.valores[2 + 1] = e.color1;
    c.valores[2 + 2] = e.color2;
    c.valores[2 + 4] = e.alfa1;
    c.valores[2 + 5] = e.alfa2;
    return c;
}

} // namespace

TEST(ProgramasGL, StatesDifferingOnlyInUnreadArgumentsShareAProgram) {
    constexpr uint32_t TEX = D3DTA_TEXTURE, CUR = D3DTA_CURRENT, DIF = D3DTA_DIFFUSE, FAC = D3DTA_TFACTOR;
    const struct Caso {
        const char* que;
        Etapa a, b;
        bool mismo;
    } casos[] = {
        {"first selected, second differs", {D3DTOP_SELECTARG1, TEX, CUR, D3DTOP_SELECTARG1, TEX, CUR},
         {D3DTOP_SELECTARG1, TEX, FAC, D3DTOP_SELECTARG1, TEX, DIF}, true},
        {"second selected, first differs", {D3DTOP_SELECTARG2, TEX, DIF, D3DTOP_SELECTARG2, TEX, DIF},
         {D3DTOP_SELECTARG2, FAC, DIF, D3DTOP_SELECTARG2, CUR, DIF}, true},
        {"alpha off, its arguments differ", {D3DTOP_MODULATE, TEX, DIF, D3DTOP_DISABLE, TEX, DIF},
         {D3DTOP_MODULATE, TEX, DIF, D3DTOP_DISABLE, FAC, CUR}, true},
        {"first selected, first differs", {D3DTOP_SELECTARG1, TEX, CUR, D3DTOP_SELECTARG1, TEX, CUR},
         {D3DTOP_SELECTARG1, DIF, CUR, D3DTOP_SELECTARG1, TEX, CUR}, false},
        {"a product reads both", {D3DTOP_MODULATE, TEX, DIF, D3DTOP_MODULATE, TEX, DIF},
         {D3DTOP_MODULATE, TEX, FAC, D3DTOP_MODULATE, TEX, DIF}, false},
        {"a blend reads both", {D3DTOP_BLENDFACTORALPHA, TEX, DIF, D3DTOP_SELECTARG1, TEX, DIF},
         {D3DTOP_BLENDFACTORALPHA, TEX, CUR, D3DTOP_SELECTARG1, TEX, DIF}, false},
        {"a complemented argument is another argument",
         {D3DTOP_SELECTARG1, TEX, DIF, D3DTOP_SELECTARG1, TEX, DIF},
         {D3DTOP_SELECTARG1, TEX | D3DTA_COMPLEMENT, DIF, D3DTOP_SELECTARG1, TEX, DIF}, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const CClavePrograma a = Clave(c.a), b = Clave(c.b);
        EXPECT_EQ(a.Cadena() == b.Cadena(), c.mismo);
        // What the shared program computes is what each state's own would.
        if (c.mismo) {
            EXPECT_EQ(FuenteFragmentos(a), FuenteFragmentos(ClaveCompleta(c.a)));
            EXPECT_EQ(FuenteFragmentos(b), FuenteFragmentos(ClaveCompleta(c.b)));
        }
    }
}
