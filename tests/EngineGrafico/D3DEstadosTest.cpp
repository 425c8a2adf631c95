// Render-state blocks: every block sets exactly the states of its row and nothing else, and blocks are
// applied once per scene.
#include "D3DPrueba.h"

#include <map>
#include <sstream>
#include <string>

using namespace d3d;

namespace {

// One row a block: cull | z | blend | alpha test | clip | stage 0 | stage 1.
const char* const FILAS[NUM_ESTADOS_D3D] = {
    "cw | on, <= | off | off (>= 1) | 0 | colour MODULATE(tex, diff); alpha MODULATE(tex, diff); wrap | "
    "colour off; alpha off; texture unbound",
    "cw | off | one, one, add | off | 0 | colour MODULATE(tex, diff); alpha MODULATE(tex, diff); wrap | "
    "colour off; alpha off; texture unbound",
    "none | off | off | off (>= 1) | 0 | colour MODULATE(tex, diff); alpha MODULATE(tex, diff); wrap | "
    "colour off; alpha off; texture unbound",
    "cw | on, <= | off | off (>= 1) | 1 | colour MODULATE(tex, diff); alpha tex; wrap | colour ADD(tf, cur); "
    "alpha cur",
    "cw | on, <= | srcalpha, one, add | off | 1 | colour MODULATE(tex, diff); alpha MODULATE(tex, diff); "
    "wrap | colour off; alpha off; texture unbound",
    "cw | on, <= | srcalpha, invsrcalpha, add | off | 1 | colour MODULATE(tex, diff); alpha MODULATE(diff, "
    "tf); wrap | colour ADD(cur, tf); alpha cur",
    "ccw | on, <= | off | off (>= 1) | 1 | colour MODULATE(tex, diff); alpha tex; wrap | colour ADD(cur, "
    "tf); alpha cur",
    "cw | on, < | off | off | 0 | colour diff; alpha diff | colour off; alpha off; texture unbound",
    "cw | on, <= | zero, srccolor, add | off | 1 | colour diff; alpha diff | colour off; alpha off; texture "
    "unbound",
    "none | on, always | srcalpha, invsrcalpha, add | off | 1 | colour diff; alpha diff | colour off; alpha "
    "off; texture unbound",
    "none | off | srcalpha, invsrcalpha, add | off | 0 | colour BLENDFACTORALPHA(tex, tf); alpha "
    "MODULATE(tex, diff) | colour cur; alpha MODULATE(tex, cur); coords 1",
    "none | off | srcalpha, one, add | off | 0 | colour tex; alpha MODULATE(tex, diff) | colour cur; alpha "
    "MODULATE(tex, cur); coords 1",
    "none | off | srcalpha, one, revsub | off | 0 | colour tex; alpha MODULATE(tex, diff) | colour cur; "
    "alpha MODULATE(tex, cur); coords 1",
    "none | off | srcalpha, invsrcalpha, add | off | 0 | colour BLENDFACTORALPHA(diff, tf); alpha "
    "MODULATE(tex, diff) | colour cur; alpha MODULATE(tex, cur); coords 1",
    "none | off | one, one, add | off | 1 | colour MODULATE4X(tex, tf); alpha tex | colour off; alpha off; "
    "texture unbound",
    "none | off | srcalpha, invsrcalpha, add | off | 1 | colour BLENDFACTORALPHA(tf, diff); alpha diff | "
    "colour cur; alpha MODULATE(tex, cur); coords 0",
    "none | off | srcalpha, one, add | off | 1 | colour diff; alpha diff | colour cur; alpha MODULATE(tex, "
    "cur); coords 0",
    "none | on, <= | srcalpha, invsrcalpha, add | on (>= 1) | 1 | colour tex; alpha MODULATE(tex, diff); "
    "wrap | colour off; alpha off; texture unbound",
    "none | on, <= | srcalpha, one, add | on (>= 1) | 1 | colour tex; alpha MODULATE(tex, diff) | colour "
    "off; alpha off; texture unbound",
    "none | on, <= | srcalpha, one, revsub | on (>= 1) | 1 | colour tex; alpha MODULATE(tex, diff) | colour "
    "off; alpha off; texture unbound",
    "none | on, <= | srcalpha, invsrcalpha, add | on (>= 1) | 1 | colour diff; alpha MODULATE(tex, diff) | "
    "colour off; alpha off; texture unbound",
    "none | on, <= | srcalpha, invsrcalpha, add | off | 1 | colour diff; alpha diff | colour off; alpha off; "
    "texture unbound",
    "none | on, <= | srcalpha, one, add | on (>= 1) | 1 | colour diff; alpha diff | colour off; alpha off; "
    "texture unbound",
    "cw | on, < | off (zero, one, add) | off (>= 1) | 1 | colour tex; alpha tex; wrap | colour off; alpha "
    "off; texture unbound",
    "cw | on, < | srcalpha, one, add | off (>= 1) | 1 | colour tex; alpha MODULATE(tex, diff); wrap | colour "
    "off; alpha off; texture unbound",
    "cw | on, < | srcalpha, invsrcalpha, add | off | 1 | colour tex; alpha tf; wrap | colour off; alpha off; "
    "texture unbound",
    "cw | on, < | off | off | 1 | colour tex; alpha tex; wrap | colour ADD(tex, cur); alpha cur; coords 1; "
    "wrap",
    "none | off | off | off | 0 | colour tex; alpha off; clamp | colour off; alpha off; texture unbound",
    "none | off | off | off | 0 | colour diff; alpha SUBTRACT(tex, diff); clamp | colour "
    "BLENDCURRENTALPHA(tf, tex); alpha cur; coords 0; clamp",
    "none | off | off | off | 1 | colour tex; alpha off; wrap | colour off; alpha off; texture unbound",
    "none | off | srcalpha, invsrcalpha, add | off | 1 | colour tex; alpha MODULATE(diff, tex) | colour off; "
    "alpha off; texture unbound",
    "none | off | srcalpha, one, add | off | 1 | colour tex; alpha tf; wrap | colour off; alpha off; texture "
    "unbound",
    "none | off | srcalpha, one, revsub | off | 1 | colour tex; alpha MODULATE(tex, diff); wrap | colour "
    "off; alpha off; texture unbound",
    "none | off | off | off | 1 | colour diff; alpha off | colour off; alpha off; texture unbound",
    "none | off | srcalpha, invsrcalpha, add | off | 1 | colour diff; alpha diff | colour off; alpha off; "
    "texture unbound",
    "none | off | srcalpha, one, add | off | 1 | colour diff; alpha diff | colour off; alpha off; texture "
    "unbound",
    "none | off | one, one, add | on (>= 1) | 1 | colour diff; alpha SUBTRACT(tex, diff) | colour off; alpha "
    "off; texture unbound",
    "none | on, <= | one, one, add | off | 1 | colour diff; alpha diff | colour off; alpha off; texture "
    "unbound",
    "none | off | one, one, add | on (>= 1) | 1 | colour diff; alpha SUBTRACT(tex, diff) | colour tex; alpha "
    "cur; coords 1",
    "none | off | one, one, add | off | 0 | colour ADD(tex, tf); alpha diff; wrap | colour "
    "BLENDFACTORALPHA(tex, tf); alpha cur; coords 1; wrap",
    "none | off | srcalpha, invsrcalpha, add | on (>= 1) | 0 | colour tex; alpha tex | colour cur; alpha "
    "MODULATE(tex, tf); coords 0",
    "none | off | zero, invsrccolor, add | off | 0 | colour BLENDFACTORALPHA(tex, tf); alpha tf | colour "
    "cur; alpha MODULATE(tex, cur); coords 0",
    "none | off | srcalpha, one, add | on (>= 1) | 0 | colour tex; alpha tf | colour cur; alpha "
    "MODULATE(tex, cur); coords 0",
    "none | off | srcalpha, invsrcalpha, add | on (>= current ref) | 1 | colour tex; alpha SUBTRACT(tex, "
    "tf); wrap | colour tex; alpha MODULATE4X(cur, diff); coords 1; wrap",
    "none | off | srcalpha, invsrcalpha, add | on (>= current ref) | 1 | colour tex; alpha SUBTRACT(tex, "
    "tf); wrap | colour tex; alpha cur; coords 1; wrap",
    "none | off | srcalpha, invsrcalpha, add | on (>= 1) | 0 | colour tex; alpha MODULATE(tex, diff); wrap | "
    "colour cur; alpha MODULATE(tex, cur); coords 0",
    "none | off | srcalpha, srccolor, add | off | 1 | colour diff; alpha diff | colour off; alpha off; "
    "texture unbound",
    // 10..13 through an occlusion mask in stage 1.
    "none | off | srcalpha, invsrcalpha, add | off | 0 | colour BLENDFACTORALPHA(tex, tf); alpha "
    "MODULATE(tex, diff) | colour cur; alpha MODULATE(1-tex, cur); coords 1",
    "none | off | srcalpha, one, add | off | 0 | colour tex; alpha MODULATE(tex, diff) | colour cur; alpha "
    "MODULATE(1-tex, cur); coords 1",
    "none | off | srcalpha, one, revsub | off | 0 | colour tex; alpha MODULATE(tex, diff) | colour cur; "
    "alpha MODULATE(1-tex, cur); coords 1",
    "none | off | srcalpha, invsrcalpha, add | off | 0 | colour BLENDFACTORALPHA(diff, tf); alpha "
    "MODULATE(tex, diff) | colour cur; alpha MODULATE(1-tex, cur); coords 1",
};

// What one table row decodes to. The maps are sparse on purpose: a key that is present must end
// with that value on the device, and a key that is absent means the block must leave that state
// alone. etapa is indexed by texture stage, 0 or 1.
struct Esperado {
    std::map<uint32_t, uint32_t> render;
    std::map<uint32_t, uint32_t> etapa[2];
    // True when the row says stage 1 ends with no texture bound. The test compares it in both
    // directions, so a row without "texture unbound" also demands that the texture stays bound.
    bool desliga1 = false;
};

// Trims spaces at both ends, and no other white space. Text that is empty or all spaces gives an
// empty string; the npos test comes first because the length b - a + 1 means nothing without a
// first character.
std::string Limpia(std::string s) {
    size_t a = s.find_first_not_of(' '), b = s.find_last_not_of(' ');
    return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

// Splits on sep and trims each piece. An empty piece between two separators is kept, so later
// fields hold their position, but nothing is added after a closing separator: "a;" gives one piece
// and an empty text gives none.
std::vector<std::string> Parte(const std::string& s, char sep) {
    std::vector<std::string> r;
    std::stringstream ss(s);
    std::string t;
    while (std::getline(ss, t, sep))
        r.push_back(Limpia(t));
    return r;
}

// Turns an argument name of the table into its D3DTA value. An unknown name is recorded as a test
// failure and gives 0, so the lookup with at() cannot throw and the remaining rows are still
// checked. "1-tex" is the texture argument with the complement bit added.
uint32_t Arg(const std::string& a) {
    static const std::map<std::string, uint32_t> m = {{"tex", D3DTA_TEXTURE},
                                                      {"diff", D3DTA_DIFFUSE},
                                                      {"tf", D3DTA_TFACTOR},
                                                      {"cur", D3DTA_CURRENT},
                                                      {"1-tex", D3DTA_TEXTURE | D3DTA_COMPLEMENT}};
    EXPECT_TRUE(m.count(a)) << a;
    return m.count(a) ? m.at(a) : 0;
}

// Looks up blend factors and blend operations in one map, because Lee passes the three words of a
// blend field through here. It is their position in the row, source, destination, operation, that
// decides which render state receives the value.
uint32_t Factor(const std::string& f) {
    static const std::map<std::string, uint32_t> m = {
        {"zero", D3DBLEND_ZERO},         {"one", D3DBLEND_ONE},
        {"srcalpha", D3DBLEND_SRCALPHA}, {"invsrcalpha", D3DBLEND_INVSRCALPHA},
        {"srccolor", D3DBLEND_SRCCOLOR}, {"invsrccolor", D3DBLEND_INVSRCCOLOR},
        {"add", D3DBLENDOP_ADD},         {"revsub", D3DBLENDOP_REVSUBTRACT}};
    EXPECT_TRUE(m.count(f)) << f;
    return m.count(f) ? m.at(f) : 0;
}

// Decodes one colour or alpha operation into e. estadoOp is D3DTSS_COLOROP or D3DTSS_ALPHAOP; in
// Direct3D the two argument states follow each of them directly, so estadoOp + 1 and estadoOp + 2
// serve both channels.
void Operacion(const std::string& texto, uint32_t estadoOp, std::map<uint32_t, uint32_t>& e) {
    static const std::map<std::string, uint32_t> ops = {{"MODULATE", D3DTOP_MODULATE},
                                                        {"MODULATE4X", D3DTOP_MODULATE4X},
                                                        {"ADD", D3DTOP_ADD},
                                                        {"SUBTRACT", D3DTOP_SUBTRACT},
                                                        {"BLENDFACTORALPHA", D3DTOP_BLENDFACTORALPHA},
                                                        {"BLENDCURRENTALPHA", D3DTOP_BLENDCURRENTALPHA}};
    if (texto == "off") {
        // A disabled operation lists no arguments, so the test then requires the block to leave
        // both argument states unwritten.
        e[estadoOp] = D3DTOP_DISABLE;
        return;
    }
    size_t p = texto.find('(');
    if (p == std::string::npos) { // a single argument
        // SELECTARG1 passes its first argument through, so only that argument is expected and the
        // second must keep its earlier value.
        e[estadoOp] = D3DTOP_SELECTARG1;
        e[estadoOp + 1] = Arg(texto);
        return;
    }
    std::string nombre = texto.substr(0, p);
    // Takes what lies between the brackets. For "ADD(tf, cur)", 12 characters with p = 3, it reads
    // 7 characters from position 4, "tf, cur", which splits into tf and cur. The closing bracket
    // must be the last character.
    auto args = Parte(texto.substr(p + 1, texto.size() - p - 2), ',');
    // A fatal assertion leaves only this helper: the failure is recorded, nothing is added to e
    // for this operation, and the caller carries on with the next item.
    ASSERT_TRUE(ops.count(nombre)) << nombre;
    ASSERT_EQ(2u, args.size());
    e[estadoOp] = ops.at(nombre);
    e[estadoOp + 1] = Arg(args[0]);
    e[estadoOp + 2] = Arg(args[1]);
}

// Reads the items of one stage, separated by semicolons, into e. Each item is recognised by how it
// begins, so their order does not matter, and an unknown item fails the test. States with no item,
// such as addressing when neither wrap nor clamp is given, stay out of the map. desliga is only
// ever set to true here, so the caller must start it at false.
void Etapa(const std::string& texto, std::map<uint32_t, uint32_t>& e, bool& desliga) {
    for (const std::string& item : Parte(texto, ';')) {
        if (item.rfind("colour ", 0) == 0)
            Operacion(item.substr(7), D3DTSS_COLOROP, e);
        else if (item.rfind("alpha ", 0) == 0)
            Operacion(item.substr(6), D3DTSS_ALPHAOP, e);
        else if (item == "wrap" || item == "clamp")
            e[D3DTSS_ADDRESSU] = e[D3DTSS_ADDRESSV] = item == "wrap" ? D3DTADDRESS_WRAP : D3DTADDRESS_CLAMP;
        else if (item.rfind("coords ", 0) == 0)
            e[D3DTSS_TEXCOORDINDEX] = uint32_t(std::stoi(item.substr(7)));
        else if (item == "texture unbound")
            desliga = true;
        else
            ADD_FAILURE() << "item " << item;
    }
}

// Decodes a whole row into the states the block must set. Rules that a row leaves out are as
// important as those it gives, since the test treats an unlisted state as one that must not
// change.
Esperado Lee(const char* fila) {
    Esperado e;
    auto c = Parte(fila, '|');
    // The code below indexes c[0] to c[6], so a row needs all seven fields, even when stage 1 is
    // unused. The check is a non-fatal one because fatal assertions cannot be used in a function
    // that returns a value.
    EXPECT_EQ(7u, c.size());
    auto& r = e.render;
    // Lighting has no column: it is expected to be off in all the blocks.
    r[D3DRS_LIGHTING] = 0;
    r[D3DRS_CULLMODE] = c[0] == "cw" ? D3DCULL_CW : c[0] == "ccw" ? D3DCULL_CCW : D3DCULL_NONE;
    // With the depth test off, no comparison function is expected, so D3DRS_ZFUNC must keep its
    // earlier value.
    r[D3DRS_ZENABLE] = c[1] != "off";
    if (c[1] != "off")
        r[D3DRS_ZFUNC] = c[1] == "on, <=" ? D3DCMP_LESSEQUAL : c[1] == "on, <" ? D3DCMP_LESS : D3DCMP_ALWAYS;
    std::string mezcla = c[2];
    r[D3DRS_ALPHABLENDENABLE] = mezcla.rfind("off", 0) != 0;
    // "off (zero, one, add)" means that blending is disabled but its factors are written all the
    // same. Dropping the first five characters and the closing bracket leaves "zero, one, add",
    // which is then decoded like an enabled blend.
    if (mezcla.rfind("off (", 0) == 0) mezcla = mezcla.substr(5, mezcla.size() - 6);
    // A plain "off" lists no factors or operation, so the block must leave those three states
    // alone.
    if (mezcla != "off") {
        auto f = Parte(mezcla, ',');
        r[D3DRS_SRCBLEND] = Factor(f[0]);
        r[D3DRS_DESTBLEND] = Factor(f[1]);
        r[D3DRS_BLENDOP] = Factor(f[2]);
    }
    // The alpha field has four forms. "on (>= 1)" and "off (>= 1)" both write the function and the
    // reference and differ only in the enable state. "on (>= current ref)" writes the function but
    // not the reference, and a plain "off" writes neither.
    r[D3DRS_ALPHATESTENABLE] = c[3].rfind("on", 0) == 0;
    if (c[3] != "off") r[D3DRS_ALPHAFUNC] = D3DCMP_GREATEREQUAL;
    if (c[3].find("(>= 1)") != std::string::npos) r[D3DRS_ALPHAREF] = 1;
    r[D3DRS_CLIPPING] = uint32_t(std::stoi(c[4]));
    // Takes the unbound flag of stage 0, which is then dropped: only the binding of stage 1 is
    // compared.
    bool nada = false;
    Etapa(c[5], e.etapa[0], nada);
    Etapa(c[6], e.etapa[1], e.desliga1);
    return e;
}

// Filler written to the states before a block is applied. The state number is added, and for
// stages also 256 per stage, so a value tells where it came from: stage 1, state 5 holds
// 0x6B000105. A state that still reads its own filler was not touched.
constexpr uint32_t VENENO_RENDER = 0x5A000000, VENENO_ETAPA = 0x6B000000;

} // namespace

TEST_F(D3DPrueba, CadaBloqueFijaExactamenteLosEstadosDeSuFila) {
    int32_t tex = Pool()->CreateTextura(D3DFMT_A8R8G8B8, 16, 16, 0, -1);
    ASSERT_NE(-1, tex);
    // The filler and the binding are renewed for each block, as the previous block has overwritten
    // part of them.
    for (int32_t k = 0; k < NUM_ESTADOS_D3D; k++) {
        SCOPED_TRACE("block " + std::to_string(k));
        Esperado e = Lee(FILAS[k]);
        for (uint32_t s = 0; s < NUM_RENDER_STATES; s++)
            Dev()->SetRenderState(D3DRENDERSTATETYPE(s), VENENO_RENDER + s);
        for (uint32_t et = 0; et < NUM_ETAPAS; et++)
            for (uint32_t s = 0; s < NUM_STAGE_STATES; s++)
                Dev()->SetTextureStageState(et, D3DTEXTURESTAGESTATETYPE(s), VENENO_ETAPA + et * 256 + s);
        // Stage 1 needs a texture before the block runs; otherwise a block that unbinds it could
        // not be told from one that does nothing to it.
        Pool()->SetTextura(tex, 1);
        m_disp->BeginScene();
        m_disp->ApplyEstado(k);
        m_disp->EndScene();
        for (uint32_t s = 0; s < NUM_RENDER_STATES; s++) {
            uint32_t v = 0;
            Dev()->GetRenderState(D3DRENDERSTATETYPE(s), &v);
            // A listed state must hold the row's value and any other its filler, so both a missing
            // write and an extra one fail.
            uint32_t esperado = e.render.count(s) ? e.render[s] : VENENO_RENDER + s;
            EXPECT_EQ(esperado, v) << "render state " << s;
        }
        for (uint32_t et = 0; et < NUM_ETAPAS; et++)
            for (uint32_t s = 0; s < NUM_STAGE_STATES; s++) {
                uint32_t v = 0;
                Dev()->GetTextureStageState(et, D3DTEXTURESTAGESTATETYPE(s), &v);
                // The et < 2 test keeps the index inside etapa, which has two maps. Stages from 2
                // on must hold nothing but their filler.
                uint32_t esperado =
                    et < 2 && e.etapa[et].count(s) ? e.etapa[et][s] : VENENO_ETAPA + et * 256 + s;
                EXPECT_EQ(esperado, v) << "stage " << et << " state " << s;
            }
        // GetTexture hands out a reference of its own, so a texture that is found has to be
        // released, or each pass would leave one reference behind.
        CTextura* ligada = nullptr;
        Dev()->GetTexture(1, &ligada);
        EXPECT_EQ(e.desliga1, ligada == nullptr);
        if (ligada) ligada->Release();
    }
}

// Applying a block is observable through a state it sets: cull mode, which the test disturbs between calls.
TEST_F(D3DPrueba, UnBloqueSeAplicaUnaVezPorEscenaYOtraTrasBeginScene) {
    // Reads the cull mode from the device itself, so it shows what was really written and not what
    // the wrapper remembers.
    auto cull = [&] {
        uint32_t v = 0;
        Dev()->GetRenderState(D3DRS_CULLMODE, &v);
        return v;
    };
    m_disp->BeginScene();
    m_disp->ApplyEstado(0); // cull cw
    EXPECT_EQ(uint32_t(D3DCULL_CW), cull());
    // Changed directly on the device, without the wrapper noticing. Block 0 sets cw, so a ccw that
    // survives the next ApplyEstado(0) shows that the call wrote nothing.
    Dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    m_disp->ApplyEstado(0);
    EXPECT_EQ(uint32_t(D3DCULL_CCW), cull()) << "the same block twice in a scene is applied once";
    // Block 2 sets cull none, so the cw read afterwards can only come from block 0 being written
    // again.
    m_disp->ApplyEstado(2);
    m_disp->ApplyEstado(0);
    EXPECT_EQ(uint32_t(D3DCULL_CW), cull()) << "after another block it applies again";
    // Block 0 is the last one applied here. If the new scene did not forget it, this ccw would
    // still be there after the next ApplyEstado(0).
    Dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    m_disp->EndScene();
    m_disp->BeginScene();
    m_disp->ApplyEstado(0);
    EXPECT_EQ(uint32_t(D3DCULL_CW), cull()) << "BeginScene forgets the last block";

    // A render-target change inside the scene restarts it and forgets the block too.
    int32_t rt = Pool()->CreateTextura(D3DFMT_A8R8G8B8, 64, 64, 1, -1);
    ASSERT_NE(-1, rt);
    // The same disturbance with the scene still open and block 0 again the last one applied, so a
    // cw below comes from the target change alone.
    Dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    m_disp->SetRenderTarget(rt, 0);
    m_disp->ApplyEstado(0);
    EXPECT_EQ(uint32_t(D3DCULL_CW), cull());
    // The scene must still be open after the restart, as the closing EndScene depends on it.
    EXPECT_TRUE(m_disp->IsEnEscena());
    m_disp->SetRenderTarget(-1);
    m_disp->EndScene();
}

TEST_F(D3DPrueba, LasMascarasUsanLaReferenciaAlfaDelLlamador) {
    // These are the rows marked "on (>= current ref)". 77 differs from the 1 that other rows
    // write, so a block that set its own reference would be caught, while the alpha test itself
    // must still be turned on.
    for (int32_t k : {43, 44}) {
        Dev()->SetRenderState(D3DRS_ALPHAREF, 77);
        m_disp->BeginScene();
        m_disp->ApplyEstado(k);
        m_disp->EndScene();
        uint32_t ref = 0, activo = 0;
        Dev()->GetRenderState(D3DRS_ALPHAREF, &ref);
        Dev()->GetRenderState(D3DRS_ALPHATESTENABLE, &activo);
        EXPECT_EQ(77u, ref);
        EXPECT_EQ(1u, activo);
    }
}

TEST_F(D3DPrueba, TrasSoltarLosRecursosApplyEstadoNoHaceNadaYValidateEstadoResponde) {
    m_disp->BeginScene();
    // Asked while the blocks still exist and inside a scene; the rest of the test runs after they
    // have been released.
    EXPECT_TRUE(m_disp->ValidateEstado(30));
    m_disp->EndScene();
    m_disp->ReleaseRecursos();
    // After the release no block may keep a token: each of them has to read -1.
    for (int32_t k = 0; k < NUM_ESTADOS_D3D; k++)
        EXPECT_EQ(uint32_t(-1), m_disp->GetTokenEstado(k));
    // Block 0 would set cw, so ccw at the end shows that ApplyEstado wrote nothing once its token
    // was gone. The scene calls around it must still work without the blocks.
    Dev()->SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    m_disp->BeginScene();
    m_disp->ApplyEstado(0);
    m_disp->EndScene();
    uint32_t v = 0;
    Dev()->GetRenderState(D3DRS_CULLMODE, &v);
    EXPECT_EQ(uint32_t(D3DCULL_CCW), v);
}
