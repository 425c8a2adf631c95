// The GPU device's gathering of draws: which draws may join the ones gathered, and how their vertices and
// strip restarts are laid out.
#include "D3DComun.h"
#include "Plataforma/D3D/GL/LoteGL.h"

#include <functional>

using namespace d3dprueba;
using d3d::gl::CLoteGL;

namespace {

// The gathering is fed by hand: SetUp makes one texture, one target and six vertices, Contexto and
// Fuente hand them over, and the tests alter those shared members to see whether a draw is still
// admitted.
class D3DLoteGL : public D3DPrueba {
protected:
    void SetUp() override {
        D3DPrueba::SetUp();
        Crea(8, 8);
        ASSERT_EQ(m_dev->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &m_tex), D3D_OK);
        m_dest = m_dev->GetBackBufferDirecto();
        m_estado.SetDefecto(true);
        m_texturas[0] = m_tex;
        // Vertex i carries i in the low bits of its colour, so the packed bytes tell which source
        // vertex landed in each place.
        for (int i = 0; i < 6; i++)
            m_vertices.push_back({float(i), float(i * 2), 0.5f, 1, 0xFF000000u | uint32_t(i), 0, 0});
    }
    void TearDown() override {
        if (m_tex) m_tex->Release();
        D3DPrueba::TearDown();
    }

    // The context points at m_estado and m_texturas rather than copying them, so a later change to
    // either shows through a context made earlier.
    CContextoDibujo Contexto() {
        CContextoDibujo c;
        c.destino = m_dest;
        c.estado = &m_estado;
        c.texturas = m_texturas;
        c.paleta = nullptr;
        return c;
    }
    // The scratch vertices, one pad word after each record.
    CFuenteVertices Fuente() {
        // The returned source points into m_relleno, which the next call refills, so a source is
        // good only until Fuente runs again.
        m_relleno.clear();
        for (const VTex& v : m_vertices) {
            const auto* b = reinterpret_cast<const uint8_t*>(&v);
            m_relleno.insert(m_relleno.end(), b, b + sizeof(VTex));
            // The pad makes the stride four bytes longer than a VTex. Copying whole strides would
            // carry 0xEE bytes into the gathered vertices and break the size check.
            m_relleno.insert(m_relleno.end(), {0xEE, 0xEE, 0xEE, 0xEE});
        }
        return {m_relleno.data(), uint32_t(m_vertices.size()), uint32_t(sizeof(VTex) + 4), FVF_TEX};
    }
    static CPrimitivas Prims(D3DPRIMITIVETYPE tipo, uint32_t primero, uint32_t n) {
        CPrimitivas p;
        p.tipo = tipo;
        p.primero = primero;
        p.numPrimitivas = n;
        p.numVertices = VerticesDePrimitivas(tipo, n);
        return p;
    }

    CTextura* m_tex = nullptr;
    CSuperficie* m_dest = nullptr;
    CEstadoPipeline m_estado{};
    CTextura* m_texturas[NUM_ETAPAS] = {};
    std::vector<VTex> m_vertices;
    std::vector<uint8_t> m_relleno;
};

TEST_F(D3DLoteGL, StripsJoinWithARestartAndVerticesArePackedInOrder) {
    CLoteGL lote;
    CContextoDibujo ctx = Contexto();
    CFuenteVertices f = Fuente();
    // Two strip triangles take four vertices: this draw reads source vertices 0 to 3, and the
    // next, starting at 2, reads 2 to 5.
    lote.Empieza(ctx, f, Prims(D3DPT_TRIANGLESTRIP, 0, 2), nullptr);
    ASSERT_TRUE(lote.Admite(ctx, f, Prims(D3DPT_TRIANGLESTRIP, 2, 2), nullptr));
    lote.Agrega(f, Prims(D3DPT_TRIANGLESTRIP, 2, 2));
    EXPECT_EQ(lote.GetNumDraws(), 2u);
    EXPECT_EQ(lote.GetNumVertices(), 8u);
    // Indices count places in the gathered buffer, not in the source, so the second strip goes on
    // at 4. Without the restart between 3 and 4 the strips would be joined by stray triangles.
    EXPECT_EQ(lote.GetIndices(), (std::vector<uint32_t>{0, 1, 2, 3, CLoteGL::kReinicio, 4, 5, 6, 7}));
    ASSERT_EQ(lote.GetVertices().size(), 8 * sizeof(VTex));
    const auto* v = reinterpret_cast<const VTex*>(lote.GetVertices().data());
    // Source vertices 2 and 3 appear twice because both draws read them; shared vertices are not
    // merged.
    const uint32_t esperado[8] = {0, 1, 2, 3, 2, 3, 4, 5};
    for (int i = 0; i < 8; i++)
        EXPECT_EQ(v[i].c, 0xFF000000u | esperado[i]) << i;
    lote.Vacia();
    EXPECT_TRUE(lote.IsVacio());
    // Even the draw that opened the batch is refused once it is empty; Empieza has to come first.
    EXPECT_FALSE(lote.Admite(ctx, f, Prims(D3DPT_TRIANGLESTRIP, 0, 2), nullptr));
}

TEST_F(D3DLoteGL, ListsJoinWithoutIndices) {
    CLoteGL lote;
    CContextoDibujo ctx = Contexto();
    CFuenteVertices f = Fuente();
    lote.Empieza(ctx, f, Prims(D3DPT_TRIANGLELIST, 0, 1), nullptr);
    ASSERT_TRUE(lote.Admite(ctx, f, Prims(D3DPT_TRIANGLELIST, 3, 1), nullptr));
    lote.Agrega(f, Prims(D3DPT_TRIANGLELIST, 3, 1));
    EXPECT_EQ(lote.GetNumVertices(), 6u);
    // Separate triangles need no restart between them, so 3 + 3 vertices in order are enough.
    EXPECT_TRUE(lote.GetIndices().empty());
}

// Every change to what a draw reads keeps it out of the gathered ones.
TEST_F(D3DLoteGL, AnyChangeInWhatADrawReadsKeepsItOut) {
    uint32_t paleta[256] = {};
    // A change acts either on its arguments or on the fixture members that the context points at.
    struct Caso {
        const char* que;
        std::function<void(CContextoDibujo&, CPrimitivas&, const uint32_t*&)> cambia;
    } casos[] = {
        {"nothing", [](auto&, auto&, auto&) {}},
        {"render state", [&](auto&, auto&, auto&) { m_estado.render[D3DRS_DESTBLEND] ^= 1; }},
        {"stage state", [&](auto&, auto&, auto&) { m_estado.etapas[1][D3DTSS_COLOROP] ^= 1; }},
        {"texture", [&](auto&, auto&, auto&) { m_texturas[0] = nullptr; }},
        {"texels",
         [&](auto&, auto&, auto&) {
             // Nothing is written between lock and unlock: the lock alone must count as a change
             // of the texels.
             D3DLOCKED_RECT lr;
             m_tex->LockRect(0, &lr, nullptr, 0);
             m_tex->UnlockRect(0);
         }},
        {"target written",
         [&](auto&, auto&, auto&) {
             D3DLOCKED_RECT lr;
             m_dest->LockRect(&lr, nullptr, 0);
             m_dest->UnlockRect();
         }},
        {"palette", [&](auto&, auto&, const uint32_t*& p) { p = paleta; }},
        {"viewport", [](auto& c, auto&, auto&) { c.viewport.Width = 3; }},
        {"transform", [](auto& c, auto&, auto&) { c.transformacion.m[0][0] = 2; }},
        {"primitive type", [](auto&, auto& p, auto&) { p = Prims(D3DPT_TRIANGLEFAN, 0, 1); }},
        {"indices",
         [](auto&, auto& p, auto&) {
             // Static, so the array outlives the lambda that leaves its address in the draw.
             static const uint16_t indices[3] = {0, 1, 2};
             p.indices = indices;
         }},
        {"lines", [](auto&, auto& p, auto&) { p = Prims(D3DPT_LINELIST, 0, 1); }},
    };
    for (const Caso& c : casos) {
        CLoteGL lote;
        CFuenteVertices f = Fuente();
        // The state and the texture slot are put back after each case, or one change would carry
        // into the next.
        CEstadoPipeline antes = m_estado;
        CTextura* texAntes = m_texturas[0];
        // The batch starts before the change. Both contexts hold the same state pointer, so
        // comparing pointers would miss an edited state.
        lote.Empieza(Contexto(), f, Prims(D3DPT_TRIANGLESTRIP, 0, 2), nullptr);
        CContextoDibujo ctx = Contexto();
        CPrimitivas p = Prims(D3DPT_TRIANGLESTRIP, 2, 2);
        const uint32_t* pal = nullptr;
        c.cambia(ctx, p, pal);
        // The unchanged case must be admitted, which shows that the others are refused for their
        // change and not for something common to them.
        EXPECT_EQ(lote.Admite(ctx, f, p, pal), std::string(c.que) == "nothing") << c.que;
        m_estado = antes;
        m_texturas[0] = texAntes;
    }
}

} // namespace
