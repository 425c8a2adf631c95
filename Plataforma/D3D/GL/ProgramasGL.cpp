// GLSL text of the GPU device's programs. Colours stay in 8-bit steps between stages, as the software
// device combines them, so both devices round alike.
#include "Plataforma/D3D/GL/ProgramasGL.h"

#include <string>

namespace d3d::gl {

namespace {

// Per stage in the key: colour op, args, alpha op, args, coordinate set, sampling, clamp bits.
constexpr int POR_ETAPA = 9;

// Gives a GLSL vec4 expression over the variables that FuenteFragmentos declares in main. A source
// not listed here reads as zero.
std::string Argumento(uint32_t arg) {
    std::string c;
    switch (arg & D3DTA_SELECTMASK) {
    case D3DTA_DIFFUSE:
        c = "dif";
        break;
    case D3DTA_CURRENT:
        c = "cur";
        break;
    case D3DTA_TEXTURE:
        c = "tex";
        break;
    case D3DTA_TFACTOR:
        c = "uFactor";
        break;
    default:
        c = "vec4(0.0)";
        break;
    }
    // Complement goes first, so both flags on a texture give vec4((vec4(1.0) - tex).a), the
    // inverted alpha in all channels.
    if (arg & D3DTA_COMPLEMENT) c = "(vec4(1.0) - " + c + ")";
    if (arg & D3DTA_ALPHAREPLICATE) c = "vec4(" + c + ".a)";
    return c;
}

// Whether an argument holds 8-bit steps as it is read: a texel of an exact sampling, or a value the shader
// has already brought to steps.
bool ArgumentoExacto(uint32_t arg, bool texExacta) {
    return (arg & D3DTA_SELECTMASK) != D3DTA_TEXTURE || texExacta;
}

// Whether an operation on exact arguments gives exact results: selections, and sums and differences,
// which are clamped to [0, 1]. Products and mixes fall between steps and are brought back to them.
bool OperacionExacta(uint32_t op, uint32_t a1, uint32_t a2, bool texExacta) {
    switch (op) {
    case D3DTOP_SELECTARG2:
        return ArgumentoExacto(a2, texExacta);
    case D3DTOP_ADD:
    case D3DTOP_SUBTRACT:
        return ArgumentoExacto(a1, texExacta) && ArgumentoExacto(a2, texExacta);
    case D3DTOP_MODULATE:
    case D3DTOP_MODULATE2X:
    case D3DTOP_MODULATE4X:
    case D3DTOP_BLENDDIFFUSEALPHA:
    case D3DTOP_BLENDTEXTUREALPHA:
    case D3DTOP_BLENDFACTORALPHA:
    case D3DTOP_BLENDCURRENTALPHA:
        return false;
    default:
        return ArgumentoExacto(a1, texExacta);
    }
}

// The expression is a whole vec4, from which the caller takes .rgb or .a. Blends weight the first
// argument by the alpha: 0.25 gives a quarter of a1 and three quarters of a2. A plain product
// needs no clamp, as both factors are within [0, 1].
std::string Operacion(uint32_t op, const std::string& a1, const std::string& a2) {
    switch (op) {
    case D3DTOP_SELECTARG2:
        return a2;
    case D3DTOP_MODULATE:
        return "(" + a1 + " * " + a2 + ")";
    case D3DTOP_MODULATE2X:
        return "min(" + a1 + " * " + a2 + " * 2.0, vec4(1.0))";
    case D3DTOP_MODULATE4X:
        return "min(" + a1 + " * " + a2 + " * 4.0, vec4(1.0))";
    case D3DTOP_ADD:
        return "min(" + a1 + " + " + a2 + ", vec4(1.0))";
    case D3DTOP_SUBTRACT:
        return "max(" + a1 + " - " + a2 + ", vec4(0.0))";
    case D3DTOP_BLENDDIFFUSEALPHA:
        return "mix(" + a2 + ", " + a1 + ", dif.a)";
    case D3DTOP_BLENDTEXTUREALPHA:
        return "mix(" + a2 + ", " + a1 + ", tex.a)";
    case D3DTOP_BLENDFACTORALPHA:
        return "mix(" + a2 + ", " + a1 + ", uFactor.a)";
    case D3DTOP_BLENDCURRENTALPHA:
        return "mix(" + a2 + ", " + a1 + ", cur.a)";
    default:
        return a1;
    }
}

// Both sides are in steps of 0 to 255, so uRefAlfa has to be set in that range and not as a
// fraction. The text is the condition to keep the pixel.
std::string Comparacion(uint32_t funcion) {
    switch (funcion) {
    case D3DCMP_NEVER:
        return "false";
    case D3DCMP_LESS:
        return "a < uRefAlfa";
    case D3DCMP_EQUAL:
        return "a == uRefAlfa";
    case D3DCMP_LESSEQUAL:
        return "a <= uRefAlfa";
    case D3DCMP_GREATER:
        return "a > uRefAlfa";
    case D3DCMP_NOTEQUAL:
        return "a != uRefAlfa";
    case D3DCMP_GREATEREQUAL:
        return "a >= uRefAlfa";
    default:
        return "true";
    }
}

// The arguments an operation reads (bit 0 the first, bit 1 the second): an argument it does not read
// stays out of the program key, so states that differ only there share one program.
uint32_t ArgumentosLeidos(uint32_t op) {
    // Has to agree with Operacion: an argument read there but left out here would enter the key as
    // 0, which is D3DTA_DIFFUSE, and the shader would read the wrong source.
    switch (op) {
    case D3DTOP_DISABLE:
        return 0;
    case D3DTOP_SELECTARG2:
        return 2;
    case D3DTOP_MODULATE:
    case D3DTOP_MODULATE2X:
    case D3DTOP_MODULATE4X:
    case D3DTOP_ADD:
    case D3DTOP_SUBTRACT:
    case D3DTOP_BLENDDIFFUSEALPHA:
    case D3DTOP_BLENDTEXTUREALPHA:
    case D3DTOP_BLENDFACTORALPHA:
    case D3DTOP_BLENDCURRENTALPHA:
        return 3;
    default:
        return 1; // the first argument, as the shader text reads any other operation
    }
}

} // namespace

// The key is two leading values followed by POR_ETAPA values per active stage. FuenteFragmentos
// builds its text from these values alone, so anything that changes the text has to be in them.
CClavePrograma CClavePrograma::De(const CEstadoPipeline& estado, const MuestreoEtapa* muestreo,
                                  const uint32_t* clamp, bool truncaA565) {
    CClavePrograma c;
    const uint32_t* rs = estado.render;
    // D3DCMP_NEVER is 1, so 0 is free to mean that there is no alpha test.
    c.valores.push_back(rs[D3DRS_ALPHATESTENABLE] ? rs[D3DRS_ALPHAFUNC] : 0);
    c.valores.push_back(truncaA565 ? 1 : 0);
    for (uint32_t s = 0; s < NUM_ETAPAS; s++) {
        const uint32_t* st = estado.etapas[s];
        // The first stage with its colour operation disabled ends the chain, so settings of later
        // stages make no new programs.
        if (st[D3DTSS_COLOROP] == D3DTOP_DISABLE) break;
        // The high half of the state holds generation flags and is masked off: 0x00010001 selects
        // set 1. The vertex shader passes on two sets, so a higher index falls back to set 0.
        uint32_t coords = (st[D3DTSS_TEXCOORDINDEX] & 0xFFFF) < 2 ? (st[D3DTSS_TEXCOORDINDEX] & 0xFFFF) : 0;
        const uint32_t color = ArgumentosLeidos(st[D3DTSS_COLOROP]), alfa = ArgumentosLeidos(st[D3DTSS_ALPHAOP]);
        // FuenteFragmentos reads these by position, e[0] to e[8]; a change of order or number has
        // to be made there and in POR_ETAPA too.
        c.valores.insert(c.valores.end(), {st[D3DTSS_COLOROP], (color & 1) ? st[D3DTSS_COLORARG1] : 0,
                                           (color & 2) ? st[D3DTSS_COLORARG2] : 0, st[D3DTSS_ALPHAOP],
                                           (alfa & 1) ? st[D3DTSS_ALPHAARG1] : 0,
                                           (alfa & 2) ? st[D3DTSS_ALPHAARG2] : 0, coords,
                                           uint32_t(muestreo[s]), clamp[s]});
    }
    return c;
}

// uPix means different things in each branch. For screen positions it is a scale, 2 / size: at
// width 640, x = 0 lands at 0.5 * 2 / 640 - 1, the centre of the first pixel. For clip space it is
// an offset, multiplied by w so that it survives the divide. Screen positions are multiplied by w
// too, which keeps interpolation perspective-correct. Both map depth from [0, 1] to GL's [-1, 1],
// so 0.5 becomes 0.
std::string FuenteVertices() {
    return R"(#version 330 core
layout(location = 0) in vec4 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aTex0;
layout(location = 3) in vec2 aTex1;
uniform mat4 uMat;
uniform vec2 uPix;
uniform int uPre;
out vec4 vColor;
out vec2 vTex0;
out vec2 vTex1;
void main() {
    vColor = aColor;
    vTex0 = aTex0;
    vTex1 = aTex1;
    if (uPre != 0) {
        // Screen positions: pixel centres on integers, as the software device has them.
        float rhw = aPos.w;
        float w = (rhw > 0.0 && !isinf(rhw)) ? 1.0 / rhw : 1.0;
        vec2 ndc = (aPos.xy + 0.5) * uPix - 1.0;
        gl_Position = vec4(ndc * w, (2.0 * aPos.z - 1.0) * w, w);
    } else {
        // Clip space with z in [0, w], y up; our rows run top-down, half a pixel off GL's centres.
        vec4 c = uMat * vec4(aPos.xyz, 1.0);
        gl_Position = vec4(c.x + c.w * uPix.x, -c.y + c.w * uPix.y, 2.0 * c.z - c.w, c.w);
    }
}
)";
}

// Expects a key made by CClavePrograma::De, with its two leading values present; without stages
// the result is the diffuse colour. `q` rounds to 8-bit steps. `palLineal` looks up four texels
// before mixing, because indices cannot be averaged: halfway between entries 10 and 20 is not
// entry 15.
std::string FuenteFragmentos(const CClavePrograma& clave) {
    const std::vector<uint32_t>& k = clave.valores;
    // A key of 20 values has (20 - 2) / 9 = 2 stages.
    size_t etapas = (k.size() - 2) / POR_ETAPA;
    std::string f = R"(#version 330 core
in vec4 vColor;
in vec2 vTex0;
in vec2 vTex1;
uniform vec4 uFactor;
uniform float uRefAlfa;
uniform sampler2D uPal;
out vec4 oColor;
vec4 q(vec4 c) { return floor(clamp(c, 0.0, 1.0) * 255.0 + 0.5) * (1.0 / 255.0); }
vec3 q(vec3 c) { return floor(clamp(c, 0.0, 1.0) * 255.0 + 0.5) * (1.0 / 255.0); }
float q(float c) { return floor(clamp(c, 0.0, 1.0) * 255.0 + 0.5) * (1.0 / 255.0); }
vec4 pal(float i) { return texelFetch(uPal, ivec2(int(i * 255.0 + 0.5), 0), 0); }
int dir(int i, int n, bool c) { return c ? clamp(i, 0, n - 1) : ((i % n) + n) % n; }
vec4 palLineal(sampler2D t, vec2 uv, bool cu, bool cv) {
    ivec2 n = textureSize(t, 0);
    vec2 p = uv * vec2(n) - 0.5;
    vec2 b = floor(p);
    vec2 w = floor((p - b) * 256.0 + 0.5) / 256.0;
    int x0 = dir(int(b.x), n.x, cu), x1 = dir(int(b.x) + 1, n.x, cu);
    int y0 = dir(int(b.y), n.y, cv), y1 = dir(int(b.y) + 1, n.y, cv);
    vec4 a = pal(texelFetch(t, ivec2(x0, y0), 0).r), c = pal(texelFetch(t, ivec2(x1, y0), 0).r);
    vec4 d = pal(texelFetch(t, ivec2(x0, y1), 0).r), e = pal(texelFetch(t, ivec2(x1, y1), 0).r);
    return mix(mix(a, c, w.x), mix(d, e, w.x), w.y);
}
)";
    for (size_t s = 0; s < etapas; s++)
        f += "uniform sampler2D uTex" + std::to_string(s) + ";\n";
    f += "void main() {\n    vec4 dif = q(vColor);\n    vec4 cur = dif;\n    vec4 tex;\n    vec4 r;\n";
    for (size_t s = 0; s < etapas; s++) {
        const uint32_t* e = &k[2 + s * POR_ETAPA];
        std::string uv = e[6] ? "vTex1" : "vTex0", t = "uTex" + std::to_string(s);
        // Filtered samples fall between 8-bit steps, so these two samplings are rounded by `q`
        // when read and do not count as exact.
        const bool texExacta = e[7] != MUESTREO_DIRECTO && e[7] != MUESTREO_PALETA_LINEAL;
        switch (e[7]) {
        case MUESTREO_DIRECTO:
            f += "    tex = q(texture(" + t + ", " + uv + "));\n";
            break;
        case MUESTREO_DIRECTO_EXACTO:
            f += "    tex = texture(" + t + ", " + uv + ");\n";
            break;
        case MUESTREO_PALETA:
            f += "    tex = pal(texture(" + t + ", " + uv + ").r);\n";
            break;
        case MUESTREO_PALETA_LINEAL:
            // Bit 0 of the clamp value clamps u and bit 1 clamps v; a clear bit repeats. The
            // shader addresses texels itself here, as texelFetch ignores the sampler's wrap modes.
            f += "    tex = q(palLineal(" + t + ", " + uv + ", " + ((e[8] & 1) ? "true" : "false") + ", " +
                 ((e[8] & 2) ? "true" : "false") + "));\n";
            break;
        default:
            // A stage without a sampled texture reads opaque white, so modulating by it changes
            // nothing.
            f += "    tex = vec4(1.0);\n";
            break;
        }
        // Colour and alpha are both worked out into `r` before `cur` changes, so the alpha
        // operation still sees the previous stage's colour and alpha.
        f += "    r.rgb = " + Operacion(e[0], Argumento(e[1]), Argumento(e[2])) + ".rgb;\n";
        if (e[3] == D3DTOP_DISABLE)
            f += "    r.a = cur.a;\n";
        else
            f += "    r.a = " + Operacion(e[3], Argumento(e[4]), Argumento(e[5])) + ".a;\n";
        // Each stage's result is in 8-bit steps; a result that already is needs no rounding.
        const bool rgbExacto = OperacionExacta(e[0], e[1], e[2], texExacta);
        // With alpha disabled r.a is the old cur.a, which is already in steps.
        const bool aExacto = e[3] == D3DTOP_DISABLE || OperacionExacta(e[3], e[4], e[5], texExacta);
        // Modulating 128 by 128 gives 64.25 steps, which `q` brings to 64 before the next stage
        // reads it.
        f += rgbExacto ? "    cur.rgb = r.rgb;\n" : "    cur.rgb = q(r.rgb);\n";
        f += aExacto ? "    cur.a = r.a;\n" : "    cur.a = q(r.a);\n";
    }
    // Alpha is turned back into a whole number from 0 to 255, so that the equality tests are
    // exact. The test uses the last stage's alpha.
    if (k[0])
        f += "    float a = floor(cur.a * 255.0 + 0.5);\n    if (!(" + Comparacion(k[0]) + ")) discard;\n";
    // An R5G6B5 target keeps the high bits of each channel, as the software device writes it.
    if (k[1])
        f += "    cur.rgb = floor(cur.rgb * vec3(255.0 / 8.0, 255.0 / 4.0, 255.0 / 8.0) + 0.0001) *\n"
             "              vec3(1.0 / 31.0, 1.0 / 63.0, 1.0 / 31.0);\n";
    // The R5G6B5 truncation touches only the colour, so blending still receives alpha in full
    // 8-bit steps.
    f += "    oColor = cur;\n}\n";
    return f;
}

} // namespace d3d::gl
