// The render-state blocks of the device path: what each one records, and its recording.
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"

using namespace d3d;

namespace {

// Describes every render state of the device path as one row of a constant table and turns a row
// into device calls. RecordEstado opens a state block, sets the render states, lets GrabaEtapa and
// GrabaOp write both texture stages, and closes the block. A field holding this marker is skipped,
// so applying the block leaves that device setting as it was. The short constants and helpers
// below exist to keep the rows readable, and they are evaluated at compile time.
constexpr uint32_t NO = 0xFFFFFFFFu; // not recorded

// Z_OFF turns depth testing off and records no comparison, while Z_SIEMPRE keeps the depth buffer
// enabled with a comparison that passes every pixel.
enum Z : uint8_t { Z_OFF, Z_LE, Z_LT, Z_SIEMPRE };
// MEZCLA_OFF leaves factors and operation unrecorded; MEZCLA_OFF_FACTORES disables blending but
// still records them.
enum ModoMezcla : uint8_t { MEZCLA_OFF, MEZCLA_OFF_FACTORES, MEZCLA_ON };
// AT_OFF records only that the test is off. AT_OFF_REF also records the comparison and reference
// 1, AT_ON_REF enables the test with both, and AT_ON_REF_ACTUAL enables it without touching the
// reference.
enum ModoAlfa : uint8_t { AT_OFF, AT_OFF_REF, AT_ON_REF, AT_ON_REF_ACTUAL };

struct Mezcla {
    ModoMezcla modo;
    uint32_t origen, destino, op;
};

// One texture stage operation with its arguments; an argument set to NO keeps what the device has.
struct Op {
    uint32_t op, arg1, arg2;
};

struct Etapa {
    Op color, alfa;
    uint32_t coords;    // texture-coordinate index or NO
    uint32_t direccion; // WRAP, CLAMP or NO
    bool desliga;       // bind no texture
};

// Rows are filled by position, so a change in the order of these fields must be made in every row
// too.
struct Bloque {
    uint32_t cull;
    Z z;
    Mezcla mezcla;
    ModoAlfa alfa;
    uint32_t clip;
    Etapa e0, e1;
};

constexpr uint32_t T = D3DTA_TEXTURE, D = D3DTA_DIFFUSE, F = D3DTA_TFACTOR, C = D3DTA_CURRENT;
// The complement flag makes the stage read one minus the value: a texture alpha of 0.25 counts as
// 0.75.
constexpr uint32_t UNO_MENOS_T = D3DTA_TEXTURE | D3DTA_COMPLEMENT;
constexpr uint32_t NINGUNO = D3DCULL_NONE, CW = D3DCULL_CW, CCW = D3DCULL_CCW;
constexpr uint32_t WRAP = D3DTADDRESS_WRAP, CLAMP = D3DTADDRESS_CLAMP;

constexpr Op SEL(uint32_t a) {
    return {D3DTOP_SELECTARG1, a, NO};
}
// The operation is a template argument, so each name below is a function that takes just the two
// sources.
template <uint32_t OP> constexpr Op Dos(uint32_t a, uint32_t b) {
    return {OP, a, b};
}
constexpr auto MOD = Dos<D3DTOP_MODULATE>;
constexpr auto MOD4X = Dos<D3DTOP_MODULATE4X>;
constexpr auto SUMA = Dos<D3DTOP_ADD>;
// Argument order matters: RESTA(T, D) is texture minus diffuse.
constexpr auto RESTA = Dos<D3DTOP_SUBTRACT>;
// Mixes by the alpha of the texture factor, which weights the first argument. With a factor alpha
// of 0.25, BFA(T, F) gives a quarter of the texture and three quarters of the factor colour.
constexpr auto BFA = Dos<D3DTOP_BLENDFACTORALPHA>;
// Same mix, but weighted by the alpha that the previous stage produced.
constexpr auto BCA = Dos<D3DTOP_BLENDCURRENTALPHA>;
// As a colour operation this ends the stage chain, so later stages have no effect.
constexpr Op OFF{D3DTOP_DISABLE, NO, NO};

constexpr Mezcla M_OFF{MEZCLA_OFF, 0, 0, 0};
// Source factor first, then destination factor; addition is used unless a row names another
// operation.
constexpr Mezcla ON(uint32_t o, uint32_t d, uint32_t op = D3DBLENDOP_ADD) {
    return {MEZCLA_ON, o, d, op};
}
// REVSUB takes the source from the destination, so ON(SA, ONE, REVSUB) darkens: destination minus
// source times its alpha.
constexpr uint32_t ONE = D3DBLEND_ONE, ZERO = D3DBLEND_ZERO, SA = D3DBLEND_SRCALPHA,
                   ISA = D3DBLEND_INVSRCALPHA, SC = D3DBLEND_SRCCOLOR, ISC = D3DBLEND_INVSRCCOLOR,
                   ADD = D3DBLENDOP_ADD, REVSUB = D3DBLENDOP_REVSUBTRACT;

// The optional arguments run address mode first, then coordinates, the reverse of E1. Both are
// plain uint32_t, so the compiler does not notice a swap.
constexpr Etapa E(Op color, Op alfa, uint32_t direccion = NO, uint32_t coords = NO) {
    return {color, alfa, coords, direccion, false};
}
// Here the coordinate index comes first: E1(SEL(C), MOD(T, C), 1) reads coordinate set 1 and
// leaves the address mode unrecorded.
constexpr Etapa E1(Op color, Op alfa, uint32_t coords = NO, uint32_t direccion = NO) {
    return {color, alfa, coords, direccion, false};
}
// Also unbinds the stage's texture, so one left from an earlier draw does not stay attached.
constexpr Etapa APAGADA{OFF, OFF, NO, NO, true};

// The position in the table is the state number, so rows can't be moved or inserted without
// renumbering callers. Row 0 reads: cull clockwise, depth test less-or-equal, blending off, alpha
// test off but with comparison and reference recorded, clipping off, stage 0 texture times diffuse
// for colour and alpha with wrapped coordinates, stage 1 off and unbound.
constexpr Bloque BLOQUES[NUM_ESTADOS_D3D] = {
    /* 0 */ {CW, Z_LE, M_OFF, AT_OFF_REF, 0, E(MOD(T, D), MOD(T, D), WRAP), APAGADA},
    /* 1 */ {CW, Z_OFF, ON(ONE, ONE), AT_OFF, 0, E(MOD(T, D), MOD(T, D), WRAP), APAGADA},
    /* 2 */ {NINGUNO, Z_OFF, M_OFF, AT_OFF_REF, 0, E(MOD(T, D), MOD(T, D), WRAP), APAGADA},
    /* 3 */ {CW, Z_LE, M_OFF, AT_OFF_REF, 1, E(MOD(T, D), SEL(T), WRAP), E1(SUMA(F, C), SEL(C))},
    /* 4 */ {CW, Z_LE, ON(SA, ONE), AT_OFF, 1, E(MOD(T, D), MOD(T, D), WRAP), APAGADA},
    /* 5 */ {CW, Z_LE, ON(SA, ISA), AT_OFF, 1, E(MOD(T, D), MOD(D, F), WRAP), E1(SUMA(C, F), SEL(C))},
    /* 6 */ {CCW, Z_LE, M_OFF, AT_OFF_REF, 1, E(MOD(T, D), SEL(T), WRAP), E1(SUMA(C, F), SEL(C))},
    /* 7 */ {CW, Z_LT, M_OFF, AT_OFF, 0, E(SEL(D), SEL(D)), APAGADA},
    /* 8 */ {CW, Z_LE, ON(ZERO, SC), AT_OFF, 1, E(SEL(D), SEL(D)), APAGADA},
    /* 9 */ {NINGUNO, Z_SIEMPRE, ON(SA, ISA), AT_OFF, 1, E(SEL(D), SEL(D)), APAGADA},
    /* 10 */ {NINGUNO, Z_OFF, ON(SA, ISA), AT_OFF, 0, E(BFA(T, F), MOD(T, D)), E1(SEL(C), MOD(T, C), 1)},
    /* 11 */ {NINGUNO, Z_OFF, ON(SA, ONE), AT_OFF, 0, E(SEL(T), MOD(T, D)), E1(SEL(C), MOD(T, C), 1)},
    /* 12 */ {NINGUNO, Z_OFF, ON(SA, ONE, REVSUB), AT_OFF, 0, E(SEL(T), MOD(T, D)), E1(SEL(C), MOD(T, C), 1)},
    /* 13 */ {NINGUNO, Z_OFF, ON(SA, ISA), AT_OFF, 0, E(BFA(D, F), MOD(T, D)), E1(SEL(C), MOD(T, C), 1)},
    /* 14 */ {NINGUNO, Z_OFF, ON(ONE, ONE), AT_OFF, 1, E(MOD4X(T, F), SEL(T)), APAGADA},
    /* 15 */ {NINGUNO, Z_OFF, ON(SA, ISA), AT_OFF, 1, E(BFA(F, D), SEL(D)), E1(SEL(C), MOD(T, C), 0)},
    /* 16 */ {NINGUNO, Z_OFF, ON(SA, ONE), AT_OFF, 1, E(SEL(D), SEL(D)), E1(SEL(C), MOD(T, C), 0)},
    /* 17 */ {NINGUNO, Z_LE, ON(SA, ISA), AT_ON_REF, 1, E(SEL(T), MOD(T, D), WRAP), APAGADA},
    /* 18 */ {NINGUNO, Z_LE, ON(SA, ONE), AT_ON_REF, 1, E(SEL(T), MOD(T, D)), APAGADA},
    /* 19 */ {NINGUNO, Z_LE, ON(SA, ONE, REVSUB), AT_ON_REF, 1, E(SEL(T), MOD(T, D)), APAGADA},
    /* 20 */ {NINGUNO, Z_LE, ON(SA, ISA), AT_ON_REF, 1, E(SEL(D), MOD(T, D)), APAGADA},
    /* 21 */ {NINGUNO, Z_LE, ON(SA, ISA), AT_OFF, 1, E(SEL(D), SEL(D)), APAGADA},
    /* 22 */ {NINGUNO, Z_LE, ON(SA, ONE), AT_ON_REF, 1, E(SEL(D), SEL(D)), APAGADA},
    /* 23 */
    {CW, Z_LT, {MEZCLA_OFF_FACTORES, ZERO, ONE, ADD}, AT_OFF_REF, 1, E(SEL(T), SEL(T), WRAP), APAGADA},
    /* 24 */ {CW, Z_LT, ON(SA, ONE), AT_OFF_REF, 1, E(SEL(T), MOD(T, D), WRAP), APAGADA},
    /* 25 */ {CW, Z_LT, ON(SA, ISA), AT_OFF, 1, E(SEL(T), SEL(F), WRAP), APAGADA},
    /* 26 */ {CW, Z_LT, M_OFF, AT_OFF, 1, E(SEL(T), SEL(T), WRAP), E1(SUMA(T, C), SEL(C), 1, WRAP)},
    /* 27 */ {NINGUNO, Z_OFF, M_OFF, AT_OFF, 0, E(SEL(T), OFF, CLAMP), APAGADA},
    /* 28 */
    {NINGUNO, Z_OFF, M_OFF, AT_OFF, 0, E(SEL(D), RESTA(T, D), CLAMP), E1(BCA(F, T), SEL(C), 0, CLAMP)},
    /* 29 */ {NINGUNO, Z_OFF, M_OFF, AT_OFF, 1, E(SEL(T), OFF, WRAP), APAGADA},
    /* 30 */ {NINGUNO, Z_OFF, ON(SA, ISA), AT_OFF, 1, E(SEL(T), MOD(D, T)), APAGADA},
    /* 31 */ {NINGUNO, Z_OFF, ON(SA, ONE), AT_OFF, 1, E(SEL(T), SEL(F), WRAP), APAGADA},
    /* 32 */ {NINGUNO, Z_OFF, ON(SA, ONE, REVSUB), AT_OFF, 1, E(SEL(T), MOD(T, D), WRAP), APAGADA},
    /* 33 */ {NINGUNO, Z_OFF, M_OFF, AT_OFF, 1, E(SEL(D), OFF), APAGADA},
    /* 34 */ {NINGUNO, Z_OFF, ON(SA, ISA), AT_OFF, 1, E(SEL(D), SEL(D)), APAGADA},
    /* 35 */ {NINGUNO, Z_OFF, ON(SA, ONE), AT_OFF, 1, E(SEL(D), SEL(D)), APAGADA},
    /* 36 */ {NINGUNO, Z_OFF, ON(ONE, ONE), AT_ON_REF, 1, E(SEL(D), RESTA(T, D)), APAGADA},
    /* 37 */ {NINGUNO, Z_LE, ON(ONE, ONE), AT_OFF, 1, E(SEL(D), SEL(D)), APAGADA},
    /* 38 */ {NINGUNO, Z_OFF, ON(ONE, ONE), AT_ON_REF, 1, E(SEL(D), RESTA(T, D)), E1(SEL(T), SEL(C), 1)},
    /* 39 */
    {NINGUNO, Z_OFF, ON(ONE, ONE), AT_OFF, 0, E(SUMA(T, F), SEL(D), WRAP), E1(BFA(T, F), SEL(C), 1, WRAP)},
    /* 40 */ {NINGUNO, Z_OFF, ON(SA, ISA), AT_ON_REF, 0, E(SEL(T), SEL(T)), E1(SEL(C), MOD(T, F), 0)},
    /* 41 */ {NINGUNO, Z_OFF, ON(ZERO, ISC), AT_OFF, 0, E(BFA(T, F), SEL(F)), E1(SEL(C), MOD(T, C), 0)},
    /* 42 */ {NINGUNO, Z_OFF, ON(SA, ONE), AT_ON_REF, 0, E(SEL(T), SEL(F)), E1(SEL(C), MOD(T, C), 0)},
    /* 43 */
    {NINGUNO, Z_OFF, ON(SA, ISA), AT_ON_REF_ACTUAL, 1, E(SEL(T), RESTA(T, F), WRAP),
     E1(SEL(T), MOD4X(C, D), 1, WRAP)},
    /* 44 */
    {NINGUNO, Z_OFF, ON(SA, ISA), AT_ON_REF_ACTUAL, 1, E(SEL(T), RESTA(T, F), WRAP),
     E1(SEL(T), SEL(C), 1, WRAP)},
    /* 45 */
    {NINGUNO, Z_OFF, ON(SA, ISA), AT_ON_REF, 0, E(SEL(T), MOD(T, D), WRAP), E1(SEL(C), MOD(T, C), 0)},
    /* 46 */ {NINGUNO, Z_OFF, ON(SA, SC), AT_OFF, 1, E(SEL(D), SEL(D)), APAGADA},
    // 10..13 through an occlusion mask: its alpha says how hidden the pixel is, so what is kept is one
    // minus it.
    /* 47 */
    {NINGUNO, Z_OFF, ON(SA, ISA), AT_OFF, 0, E(BFA(T, F), MOD(T, D)), E1(SEL(C), MOD(UNO_MENOS_T, C), 1)},
    /* 48 */
    {NINGUNO, Z_OFF, ON(SA, ONE), AT_OFF, 0, E(SEL(T), MOD(T, D)), E1(SEL(C), MOD(UNO_MENOS_T, C), 1)},
    /* 49 */
    {NINGUNO, Z_OFF, ON(SA, ONE, REVSUB), AT_OFF, 0, E(SEL(T), MOD(T, D)),
     E1(SEL(C), MOD(UNO_MENOS_T, C), 1)},
    /* 50 */
    {NINGUNO, Z_OFF, ON(SA, ISA), AT_OFF, 0, E(BFA(D, F), MOD(T, D)), E1(SEL(C), MOD(UNO_MENOS_T, C), 1)},
};

// The operation is recorded in every case; the three state names let the same code serve colour
// and alpha.
void GrabaOp(CDispositivo* d, uint32_t etapa, const Op& op, D3DTEXTURESTAGESTATETYPE sOp,
             D3DTEXTURESTAGESTATETYPE s1, D3DTEXTURESTAGESTATETYPE s2) {
    d->SetTextureStageState(etapa, sOp, op.op);
    if (op.arg1 != NO) d->SetTextureStageState(etapa, s1, op.arg1);
    if (op.arg2 != NO) d->SetTextureStageState(etapa, s2, op.arg2);
}

void GrabaEtapa(CDispositivo* d, uint32_t etapa, const Etapa& e) {
    GrabaOp(d, etapa, e.color, D3DTSS_COLOROP, D3DTSS_COLORARG1, D3DTSS_COLORARG2);
    GrabaOp(d, etapa, e.alfa, D3DTSS_ALPHAOP, D3DTSS_ALPHAARG1, D3DTSS_ALPHAARG2);
    if (e.coords != NO) d->SetTextureStageState(etapa, D3DTSS_TEXCOORDINDEX, e.coords);
    // One mode covers both directions, U and V.
    if (e.direccion != NO) {
        d->SetTextureStageState(etapa, D3DTSS_ADDRESSU, e.direccion);
        d->SetTextureStageState(etapa, D3DTSS_ADDRESSV, e.direccion);
    }
    if (e.desliga) d->SetTexture(etapa, nullptr);
}

} // namespace

void CDispositivoD3D::RecordEstado(int32_t k) {
    if (k < 0 || k >= NUM_ESTADOS_D3D || !m_dispositivo) return;
    const Bloque& b = BLOQUES[k];
    CDispositivo* d = m_dispositivo;
    BeginEstado(k);
    // Goes on only if recording of this state really began. Outside a recording the calls below
    // would change the device at once instead of filling a block.
    if (m_grabando != k) return;
    d->SetRenderState(D3DRS_CULLMODE, b.cull);
    d->SetRenderState(D3DRS_ZENABLE, b.z == Z_OFF ? D3DZB_FALSE : D3DZB_TRUE);
    // With depth off the comparison is left out, so the block does not disturb the one already
    // set.
    if (b.z != Z_OFF)
        d->SetRenderState(D3DRS_ZFUNC, b.z == Z_LE   ? D3DCMP_LESSEQUAL
                                       : b.z == Z_LT ? D3DCMP_LESS
                                                     : D3DCMP_ALWAYS);
    d->SetRenderState(D3DRS_ALPHABLENDENABLE, b.mezcla.modo == MEZCLA_ON ? 1 : 0);
    // For MEZCLA_OFF the zeros in the row are placeholders and must not reach the device.
    if (b.mezcla.modo != MEZCLA_OFF) {
        d->SetRenderState(D3DRS_SRCBLEND, b.mezcla.origen);
        d->SetRenderState(D3DRS_DESTBLEND, b.mezcla.destino);
        d->SetRenderState(D3DRS_BLENDOP, b.mezcla.op);
    }
    d->SetRenderState(D3DRS_ALPHATESTENABLE, b.alfa == AT_ON_REF || b.alfa == AT_ON_REF_ACTUAL ? 1 : 0);
    // With reference 1 this comparison drops only pixels of alpha 0; alpha 1 already passes.
    if (b.alfa != AT_OFF) d->SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    // The masks of 43 and 44 test against whatever reference their caller set.
    if (b.alfa == AT_OFF_REF || b.alfa == AT_ON_REF) d->SetRenderState(D3DRS_ALPHAREF, 1);
    d->SetRenderState(D3DRS_CLIPPING, b.clip);
    // With lighting off, the diffuse source in the stages is the colour stored in the vertices.
    d->SetRenderState(D3DRS_LIGHTING, 0);
    GrabaEtapa(d, 0, b.e0);
    // Both stages are written in every block, so a state with one texture also switches off the
    // second stage of the state before it.
    GrabaEtapa(d, 1, b.e1);
    EndEstado();
}
