// The software rasterizer: every span routine filling 800 x 600 in spans of 400 pixels (pixels per second)
// beside memcpy of the same bytes; small triangles set up and drawn per second; ten cube models with their
// shadows drawn in software per frame. Then the software device's filtered rows added onto the target (the
// weather's layer) over 800 x 600, on each target format, for rows at one texture row, rows crossing
// texture rows and a stage that saturates, each beside a plain loop doing the same work pixel by pixel.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "EngineGrafico/Mallas/CBufferVerticesMalla.h"
#include "EngineGrafico/Mallas/CCapturaMalla.h"
#include "EngineGrafico/Mallas/CGestorMateriales.h"
#include "EngineGrafico/Mallas/CModeloABI.h"
#include "EngineGrafico/Mallas/IVistaMalla.h"
#include "EngineGrafico/Rasterizador/EstadoSpan.h"
#include "EngineGrafico/Rasterizador/PoligonosSoftware.h"
#include "Plataforma/D3D/Direct3D.h"
#include "Plataforma/D3D/Dispositivo.h"
#include "Plataforma/D3D/Software/Rasterizador.h"
#include "tests/utils/FicheroMemoria.h"
#include "tools/EscritorABI.h"

namespace {

// Drives the rasterizer at three levels with generated or demo data: bare span routines, whole
// triangles and models, and a full device draw. Memcpy, Span and TriangulosPequenos share the
// buffers of GetMarco, so pixels and depths left by one are there for the next. Span hands its
// routines their input through the global g_EstadoSpan. DiezModelosConSombra goes from pose to
// vertices and shadow, then to a joint box, a capture and the drawing. For the layer,
// CCapaFiltrada prepares device, texture and quad once; after Restaura, either Dibuja or
// CapaReferencia adds the layer onto the same surface, with PlanoCapa and kFactorCapa feeding
// both.
constexpr int kAncho = 800, kAlto = 600, kSpan = 400;

// One 800 x 600 frame with a colour buffer, a copy source and depth buffers of 16 and 32 bits.
// Both depth buffers start at 0xffff, beyond the depths the benchmarks draw at, so the first draw
// at a pixel is the nearer one.
struct Marco {
    std::vector<uint16_t> pixels = std::vector<uint16_t>(size_t(kAncho) * kAlto, 0x5555);
    std::vector<uint16_t> copia = std::vector<uint16_t>(size_t(kAncho) * kAlto, 0x1234);
    std::vector<uint16_t> z16 = std::vector<uint16_t>(size_t(kAncho) * kAlto, 0xffff);
    std::vector<uint32_t> z32 = std::vector<uint32_t>(size_t(kAncho) * kAlto, 0xffff);
    std::vector<uint8_t> textura = std::vector<uint8_t>(65536);
    std::vector<uint8_t> mascara = std::vector<uint8_t>(kAncho + 1, 1);
    uint16_t paleta[256];
    Marco() {
        for (size_t i = 0; i < textura.size(); ++i)
            textura[i] = uint8_t(i * 13);
        // 0x0841 is one step of red, two of green and one of blue in 5-6-5, so the first 32
        // entries climb from black to near white (31 gives 0xFFDF). From 32 on the product
        // overflows 16 bits and the cast keeps its low part.
        for (int i = 0; i < 256; ++i)
            paleta[i] = uint16_t(i * 0x0841);
    }
};
// The frame is built at the first call and kept until the program ends. The benchmarks call this
// before their timed loops, so filling the buffers is not measured.
Marco& GetMarco() {
    static Marco m;
    return m;
}

void Memcpy(benchmark::State& s) {
    Marco& m = GetMarco();
    for (auto _ : s) {
        memcpy(m.pixels.data(), m.copia.data(), m.pixels.size() * 2);
        // Tells the compiler that memory may be read here, so it cannot drop a copy whose result
        // nobody uses.
        benchmark::ClobberMemory();
    }
    s.SetItemsProcessed(int64_t(s.iterations()) * kAncho * kAlto);
}
BENCHMARK(Memcpy);

void Span(benchmark::State& s) {
    // The two arguments pick the routine: the first its group, the second its mode. The group also
    // decides below which gradients and which depth values it is given.
    const int32_t grupo = int32_t(s.range(0)), modo = int32_t(s.range(1));
    RutinaSpan r = GetRutinaSpan(grupo, modo);
    Marco& m = GetMarco();
    // The routines take no parameters, so this global has to be complete before r() runs. The
    // fields set here hold for the whole benchmark; those that depend on the position are written
    // again for each span.
    EstadoSpan& e = g_EstadoSpan;
    e.mascaraU = 64;
    e.mascaraV = 64;
    // Steps are 16.16 fixed point, like u and v below: 0x9000 is 0.5625 of a texel and 0x2000 is
    // 0.125. Over a span of 400 pixels u therefore advances 225 texels and v 50.
    e.pasoU = 0x9000;
    e.pasoV = 0x2000;
    e.pasoUy = 0x1000;
    e.pasoVy = 0x8000;
    // Groups 26 to 33 take the strip gradients; of the groups registered below, these are 26 and
    // 32.
    if (grupo >= 26 && grupo <= 33)
        SetGradientesTira(2);
    else
        SetGradientesLineal(2);
    e.textura = m.textura.data();
    e.paleta = m.paleta;
    e.color = 0x12341234;
    e.lineaMascara = m.mascara.data();
    uint32_t pasada = 0;
    // Another group may have left nearer depths in the shared buffers. Back at 0xffff they lie
    // beyond 65000, the depth of the first pass.
    std::fill(m.z16.begin(), m.z16.end(), 0xffff);
    std::fill(m.z32.begin(), m.z32.end(), 0xffff);
    for (auto _ : s) {
        // Depth spans: each pass nearer than the last, so every pixel passes its test and is stored.
        const int32_t z = int32_t(65000 - (pasada++ % 65000));
        for (int y = 0; y < kAlto; ++y)
            for (int x = 0; x < kAncho; x += kSpan) {
                // The width must stay a multiple of kSpan, or the last span of a row would run
                // past its end. Here a row is two spans: y = 1, x = 400 gives p = 1200, the middle
                // of the second row.
                const size_t p = size_t(y) * kAncho + x;
                e.destino = m.pixels.data() + p;
                e.bufferZ = m.z16.data() + p;
                e.bufferZ32 = m.z32.data() + p;
                e.cuenta = kSpan;
                e.u = x << 16;
                e.v = y << 16;
                // Groups 8 to 13 get a z that starts at 0 with a step of 0x10000, one whole unit
                // in 16.16. The other groups get a flat depth, the same along the whole span.
                e.z = (grupo >= 8 && grupo <= 13) ? 0 : z;
                e.pasoZ = (grupo >= 8 && grupo <= 13) ? 0x10000 : 0;
                r();
            }
        benchmark::ClobberMemory();
    }
    s.SetItemsProcessed(int64_t(s.iterations()) * kAncho * kAlto);
}
// Flat (plain, depth test, depth store, mask), textured, filtered, strip, 32-bit cell groups; copy and add.
BENCHMARK(Span)->ArgsProduct({{0, 1, 3, 9, 14, 15, 20, 26, 32, 34, 39, 41}, {1, 5}});

void TriangulosPequenos(benchmark::State& s) {
    Marco& m = GetMarco();
    // The triangle covers about 18 pixels and has fractional corners, so setup weighs heavily
    // against filling. All its coordinates stay under 8, which lets it fit a cell of the grid
    // below without touching its neighbours.
    const VerticeV12P base[3] = {{0.3f, 0.6f, 100}, {1.2f, 6.5f, 100}, {6.7f, 2.1f, 100}};
    // Texture coordinates in 16.16: 6 << 16 is six texels over a side of about six pixels, close
    // to one texel per pixel.
    const ParUV uv[3] = {{0, 0}, {0, 6 << 16}, {6 << 16, 0}};
    int64_t n = 0;
    for (auto _ : s) {
        // The strict bounds keep whole cells inside the frame: y goes up to 584 and x up to 784,
        // so a pass draws 74 x 99 = 7326 triangles.
        for (int y = 0; y + 8 < kAlto; y += 8)
            for (int x = 0; x + 8 < kAncho; x += 8) {
                VerticeV12P v[3];
                for (int k = 0; k < 3; ++k)
                    v[k] = VerticeV12P{base[k].x + float(x), base[k].y + float(y), base[k].z};
                DrawPoligonoTexturaZ32(3, v, uv, m.pixels.data(), kAncho, m.textura.data(), 64, 64, m.paleta,
                                       0, 1, m.z32.data());
                ++n;
            }
        // Every triangle lies at the same depth, so without this the next pass would meet its own
        // depths from the pass before. The refill is inside the timed loop and counts in the
        // figure.
        std::fill(m.z32.begin(), m.z32.end(), 0xffff);
    }
    s.SetItemsProcessed(n);
}
BENCHMARK(TriangulosPequenos);

// A fixed view turned 45 degrees about the vertical and tilted, with no perspective. The matrix is
// stored by rows, and its rows are perpendicular and of unit length, so it keeps lengths.
struct Camara : IVistaMalla {
    void GetMatriz(float* m) const override {
        const float c = 0.70710678f;
        const float v[9] = {c,    -c, 0, -0.5f * c, -0.5f * c, -0.8660254f, 0.8660254f * c, 0.8660254f * c,
                            -0.5f};
        for (int i = 0; i < 9; ++i)
            m[i] = v[i];
    }
    void TransformPunto(const float* p, float* o) const override {
        float m[9];
        GetMatriz(m);
        // The 200 added on each axis moves the model away from the origin after the rotation: the
        // point (0, 0, 1) goes to about (200, 199.13, 199.5).
        for (int f = 0; f < 3; ++f)
            o[f] = m[3 * f] * p[0] + m[3 * f + 1] * p[1] + m[3 * f + 2] * p[2] + 200;
    }
    // The factor is the matrix's own term from height to screen y (element 5), so both have to
    // change together.
    float GetOffsetAltura(float h) const override { return -0.8660254f * h; }
};

void DiezModelosConSombra(benchmark::State& s) {
    std::ifstream f(std::string(ZELMAR_DEMO_FUENTES) + "/ABI/CUBO.txt");
    std::stringstream texto;
    texto << f.rdbuf();
    modeloabi::Modelo descripcion;
    std::string error;
    if (!modeloabi::Parse(texto.str(), descripcion, error)) {
        s.SkipWithError(error.c_str());
        return;
    }
    // A cube-class model: the demo cube scaled up to unit size.
    for (auto& sub : descripcion.submallas)
        for (auto& v : sub.vertices)
            for (float& c : v)
                c *= 3;
    // The scaled description is written out as a binary model in memory and read back by the
    // normal loader, so the model under test has gone through the real format.
    CFicheroMemoria fichero(modeloabi::Escribe(descripcion));
    CModeloABI modelo;
    if (modelo.Load(&fichero) != 0) {
        s.SkipWithError("the cube does not load");
        return;
    }
    // The capture buffers are created after the last early return and freed after the loop, so a
    // skipped run leaves none behind.
    CreaBuffersCaptura();
    CEstadoMalla estado;
    // The state points into the model's first animation, so the model must outlive it and must
    // have at least one.
    estado.animacion1 = &modelo.animaciones[0].pistas;
    estado.longitud1 = 20;
    estado.bucles = 1;
    CPoseMalla pose;
    CBufferVerticesMalla buf, sombra;
    Camara camara;
    std::vector<uint32_t> salida(512 * 800);
    for (auto _ : s) {
        for (int i = 0; i < 10; ++i) {
            // Ten different frames, 0 to 9 of a length of 20, so the models of a pass are not all
            // posed at the same moment.
            estado.frame1 = float(i);
            // The pose comes first because both the model's vertices and its shadow are made from
            // it.
            modelo.malla.CalcPose(&estado, &pose, nullptr, -1, nullptr);
            modelo.malla.TransformarVertices(&estado, &pose, &buf, nullptr, 0, &camara, 0, nullptr, nullptr,
                                             0);
            modelo.malla.TransformarSombra(&estado, &pose, &sombra, 1, &camara, 0);
            // One box around model and shadow together, axis by axis. It can be taken only once
            // both buffers are transformed, and the projections and the capture all use it.
            float mn[3], mx[3];
            for (int k = 0; k < 3; ++k) {
                mn[k] = std::min(buf.minimo[k], sombra.minimo[k]);
                mx[k] = std::max(buf.maximo[k], sombra.maximo[k]);
            }
            modelo.malla.ProyectaProfundidad(mn, mx, &buf, 0);
            modelo.malla.ProyectaProfundidad(mn, mx, &sombra, 1);
            CCapturaMalla& captura = GetCapturaMalla();
            // A result other than 0 means there is no capture to draw on, so the drawing and its
            // End are passed over.
            if (PreparaCaptura(mn, mx, &captura, true) != 0) continue;
            estado.colorSombra[0] = 30;
            modelo.malla.DibujaSoftware(1, &estado, &buf, &sombra, &captura, 0, 1, true, nullptr);
            // The pixels are taken out before End closes the capture. 512 is the row length of the
            // output, whose 512 x 800 entries must hold the largest capture.
            captura.ToPixels(salida.data(), 512);
            captura.End();
        }
    }
    s.SetItemsProcessed(int64_t(s.iterations()) * 10);
    LiberaBuffersCaptura();
}
BENCHMARK(DiezModelosConSombra)->Unit(benchmark::kMillisecond);

// ---- The device's filtered rows added onto the target ----
// The weather's layer as the software device draws it: a 256 x 256 P8 texture, filtered and wrapped, the
// stage's colour made from the texel and the texture factor, added (ONE, ONE) onto the whole target.
// Format 0 the 16-bit back buffer, 1 an A8R8G8B8 target (the only other format a target may have). Case 0 the
// weather's quad (each row at one texture row), 1 a turned quad (the texture row changes along each row), 2
// the weather's quad through a stage that saturates (MODULATE2X), which no straight line through the table
// gives.
constexpr int kLadoCapa = 256;
// A linear map from pixel to texture: u = u0 + dux * x + duy * y, and the same for v. One unit is
// the whole texture, 256 texels.
struct CPlanoCapa {
    double u0, dux, duy, v0, dvx, dvy; // texture coordinates at pixel (0, 0) and their steps
};
CPlanoCapa PlanoCapa(int caso) {
    // du comes to 0.75 * 800 / 600 = 1, so in cases 0 and 2 u runs from 0.3 to 1.3 and wraps once
    // in a row. That is 0.32 texels per pixel, an enlargement.
    const double u0 = 0.3, du = 0.75 * kAncho / kAlto;
    // With dvx at 0.4 / 800, v crosses about 102 texel rows along one row of pixels, so the pair
    // of texture rows cannot be kept for the whole row.
    if (caso == 1) return {u0, du / kAncho, -0.3 / kAlto, 0.0, 0.4 / kAncho, 1.0 / kAlto};
    return {u0, du / kAncho, 0.0, 0.0, 0.0, 1.0 / kAlto};
}
// Texture factors as ARGB, indexed by case. Cases 0 and 1 blend with alpha 0x60, 96 of 255; case 2
// multiplies by the colour and leaves the alpha out of it.
constexpr uint32_t kFactorCapa[3] = {0x60B0A090u, 0x60B0A090u, 0xFFC090A0u};

// Owns the device and its resources. The constructor returns early at the first failure it checks,
// leaving valida false and the remaining pointers null, so callers must test valida before using
// anything else.
struct CCapaFiltrada {
    d3d::CDirect3D* d3d = nullptr;
    d3d::CDispositivo* dev = nullptr;
    d3d::CTextura* textura = nullptr;
    d3d::CTextura* objetivo = nullptr;
    // Borrowed, not owned: it is either the device's back buffer or level 0 of objetivo, and lives
    // as long as they do.
    d3d::CSuperficie* superficie = nullptr;
    d3d::CBufferVertices* vb = nullptr;
    bool valida = false;
    int formato, caso;
    uint32_t paleta[256];
    std::vector<uint8_t> texeles = std::vector<uint8_t>(size_t(kLadoCapa) * kLadoCapa);
    std::vector<uint8_t> pixels;
    uint32_t pitch = 0;

    // The order and sizes must match FVF: four floats of position, the packed diffuse colour, then
    // one pair of texture coordinates, 28 bytes in all.
    struct Vertice {
        float x, y, z, rhw;
        uint32_t c;
        float u, v;
    };
    static constexpr uint32_t FVF = d3d::D3DFVF_XYZRHW | d3d::D3DFVF_DIFFUSE | d3d::D3DFVF_TEX1;

    CCapaFiltrada(int f, int c) : formato(f), caso(c) {
        using namespace d3d;
        // A multiplicative hash: bits 24 to 31 of the product give 158 for i = 1 and 60 for i = 2.
        // Neighbouring texels differ widely, so the filter has real differences to blend.
        for (size_t i = 0; i < texeles.size(); ++i)
            texeles[i] = uint8_t((i * 2654435761u) >> 24);
        PALETTEENTRY pal[256];
        for (int i = 0; i < 256; ++i) {
            pal[i] = {uint8_t(i * 7), uint8_t(i * 13), uint8_t(255 - i), 255};
            // The same colours again as ARGB words, for CapaReferencia, which does not read the
            // device's palette. Entry 1 is 0xFF070DFE.
            paleta[i] =
                0xFF000000u | uint32_t(pal[i].peRed) << 16 | uint32_t(pal[i].peGreen) << 8 | pal[i].peBlue;
        }
        d3d = Direct3DCreate8(D3D_SDK_VERSION);
        D3DPRESENT_PARAMETERS p{};
        p.BackBufferWidth = kAncho;
        p.BackBufferHeight = kAlto;
        p.BackBufferFormat = D3DFMT_R5G6B5;
        p.BackBufferCount = 1;
        p.SwapEffect = D3DSWAPEFFECT_DISCARD;
        p.Windowed = 1;
        // The device type is checked as well as the result, since creation may succeed with
        // another kind of device and the timings would then not be the software rows'.
        if (!d3d ||
            d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_SOFTWARE_VERTEXPROCESSING, &p, &dev) !=
                D3D_OK ||
            dev->GetTipo() != TipoDispositivo::SOFTWARE)
            return;
        dev->SetPaletteEntries(0, pal);
        dev->SetCurrentTexturePalette(0);
        if (dev->CreateTexture(kLadoCapa, kLadoCapa, 1, 0, D3DFMT_P8, D3DPOOL_MANAGED, &textura) != D3D_OK)
            return;
        D3DLOCKED_RECT lr;
        textura->LockRect(0, &lr, nullptr, 0);
        // Copied row by row because the locked texture's pitch may be wider than its 256 texels.
        for (int y = 0; y < kLadoCapa; ++y)
            std::memcpy(static_cast<uint8_t*>(lr.pBits) + y * lr.Pitch, &texeles[size_t(y) * kLadoCapa],
                        kLadoCapa);
        textura->UnlockRect(0);
        superficie = dev->GetBackBufferDirecto();
        if (formato != 0) {
            if (dev->CreateTexture(kAncho, kAlto, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT,
                                   &objetivo) != D3D_OK)
                return;
            objetivo->GetSurfaceLevel(0, &superficie);
            dev->SetRenderTarget(superficie, nullptr);
            // GetSurfaceLevel added a reference; giving it back at once leaves the texture
            // objetivo to keep the surface alive. This is why the destructor does not release
            // superficie.
            superficie->Release();
        }
        pitch = superficie->GetPitch();
        pixels.assign(size_t(pitch) * kAlto, 0);
        // A varied but repeatable background, each byte at most 63 (byte 1 is 30, byte 2 is 60).
        // In the 32-bit target this leaves every channel room for the sum.
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = uint8_t((i * 40503u >> 8) & 0x3F);
        dev->CreateVertexBuffer(6 * sizeof(Vertice), D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC, FVF,
                                D3DPOOL_DEFAULT, &vb);
        const CPlanoCapa pl = PlanoCapa(caso);
        // Takes a corner in screen space and gives it the plane's coordinates. The half added
        // makes px 0 at the left edge and 800 at the right, so in case 0 u is 0.3 at one and 1.3
        // at the other.
        auto vertice = [&](float x, float y) {
            const double px = x + 0.5, py = y + 0.5;
            return Vertice{x,
                           y,
                           0.5f,
                           1,
                           0xFFFFFFFFu,
                           float(pl.u0 + pl.dux * px + pl.duy * py),
                           float(pl.v0 + pl.dvx * px + pl.dvy * py)};
        };
        // Direct3D 8 puts pixel centres at whole coordinates, so a quad from -0.5 to 799.5 and
        // 599.5 covers every pixel once.
        const Vertice tl = vertice(-0.5f, -0.5f), tr = vertice(kAncho - 0.5f, -0.5f),
                      bl = vertice(-0.5f, kAlto - 0.5f), br = vertice(kAncho - 0.5f, kAlto - 0.5f);
        // The two triangles share the edge from bl to tr but wind in opposite directions, so the
        // quad needs the culling turned off below; with it on, one half would be missing.
        const Vertice q[6] = {tl, bl, tr, br, bl, tr};
        uint8_t* v = nullptr;
        vb->Lock(0, sizeof q, &v, D3DLOCK_DISCARD);
        std::memcpy(v, q, sizeof q);
        vb->Unlock();
        dev->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
        dev->SetRenderState(D3DRS_LIGHTING, 0);
        dev->SetRenderState(D3DRS_ZENABLE, 0);
        dev->SetRenderState(D3DRS_ALPHATESTENABLE, 0);
        dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
        dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
        dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
        dev->SetRenderState(D3DRS_BLENDOP, D3DBLENDOP_ADD);
        dev->SetRenderState(D3DRS_TEXTUREFACTOR, kFactorCapa[caso]);
        // The address mode is left at Direct3D's default, wrap, which the quad relies on because
        // its u goes past 1.
        dev->SetTexture(0, textura);
        // With BLENDFACTORALPHA the result is texel * alpha + factor * (1 - alpha); MODULATE2X
        // gives twice the product, cut at white. TablaCapa repeats both formulas, so a change here
        // must be made there too.
        dev->SetTextureStageState(0, D3DTSS_COLOROP, caso == 2 ? D3DTOP_MODULATE2X : D3DTOP_BLENDFACTORALPHA);
        dev->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        dev->SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
        // Alpha comes from the diffuse colour, 255 at all corners, so the factor's alpha acts on
        // the colour blend alone.
        dev->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
        dev->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
        dev->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
        dev->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
        dev->SetVertexShader(FVF);
        dev->SetStreamSource(0, vb, sizeof(Vertice));
        // Set last, so it is true only when the constructor ran to its end.
        valida = true;
    }
    ~CCapaFiltrada() {
        // Texture, stream and target are unbound before their objects are released, and the back
        // buffer returns as target before objetivo goes. The device follows its resources and the
        // Direct3D object comes last. The null tests let a half-built object be destroyed.
        if (dev) {
            dev->SetTexture(0, nullptr);
            dev->SetStreamSource(0, nullptr, 0);
            if (objetivo) dev->SetRenderTarget(dev->GetBackBufferDirecto(), nullptr);
        }
        if (vb) vb->Release();
        if (objetivo) objetivo->Release();
        if (textura) textura->Release();
        if (dev) dev->Release();
        if (d3d) d3d->Release();
    }
    // The target starts each draw from the same pixels, so the sums never all reach white.
    void Restaura() {
        for (int y = 0; y < kAlto; ++y)
            std::memcpy(superficie->GetDatos() + size_t(y) * pitch, &pixels[size_t(y) * pitch], pitch);
    }
    [[gnu::noinline]] void Dibuja() {
        // Draws with the state the constructor bound and sets none itself, so any state changed
        // between draws would carry into the next one.
        dev->BeginScene();
        dev->DrawPrimitive(d3d::D3DPT_TRIANGLELIST, 0, 2);
        dev->EndScene();
    }
};

// The stage's colour per channel of the filtered texel, as the device's stage gives it.
void TablaCapa(int caso, uint8_t (*tabla)[256]) {
    const uint32_t f = kFactorCapa[caso], alfa = f >> 24;
    for (int k = 0; k < 3; ++k) {
        // Channel 0 is blue, 1 green and 2 red, the order CapaReferencia uses for its sums.
        const uint32_t c = (f >> (8 * k)) & 255;
        // Adding 127 before dividing by 255 rounds to the nearest. For red and t = 200, case 0
        // gives (200 * 96 + 176 * 159 + 127) / 255 = 185; case 2 gives 301, cut to 255.
        for (uint32_t t = 0; t < 256; ++t)
            tabla[k][t] = uint8_t(caso == 2 ? std::min<uint32_t>(255, (t * c * 2 + 127) / 255)
                                            : (t * alfa + c * (255 - alfa) + 127) / 255);
    }
}

// The two neighbouring texels on one axis and the weight of the second, from 0 to 256; the first
// weighs 256 less that.
struct CEjeCapa {
    uint32_t i0, i1, peso;
};
inline CEjeCapa EjeCapa(float t) {
    // Texel centres lie at half positions, hence the 0.5. For t = 0.3, f is 76.3: texels 76 and 77
    // with weight 77. For t = 0, f is -0.5: the mask wraps texel -1 to 255, beside texel 0 with
    // weight 128. The mask needs a side that is a power of two.
    const double f = double(t) * kLadoCapa - 0.5, b = std::floor(f);
    const int64_t i = int64_t(b);
    return {uint32_t(i) & (kLadoCapa - 1), uint32_t(i + 1) & (kLadoCapa - 1),
            uint32_t((f - b) * 256.0 + 0.5)};
}

// The reference: every pixel on its own, its coordinates stepped along the row and rounded to floats, both
// axes' texels and weights, four palette reads, the bilinear sum of each channel, the stage's table and the
// clamped add onto the target.
[[gnu::noinline]] void CapaReferencia(CCapaFiltrada& c, const uint8_t (*tabla)[256]) {
    const CPlanoCapa pl = PlanoCapa(c.caso);
    uint8_t* const destino = c.superficie->GetDatos();
    const uint8_t* const t = c.texeles.data();
    for (int y = 0; y < kAlto; ++y) {
        // Each row starts afresh from the plane, so the rounding gathered by the additions along a
        // row does not pass to the next.
        double u = pl.u0 + pl.duy * y, v = pl.v0 + pl.dvy * y;
        uint8_t* pd = destino + size_t(y) * c.pitch;
        for (int x = 0; x < kAncho; ++x, u += pl.dux, v += pl.dvx) {
            const CEjeCapa eu = EjeCapa(float(u)), ev = EjeCapa(float(v));
            const uint32_t a = c.paleta[t[ev.i0 * kLadoCapa + eu.i0]],
                           b = c.paleta[t[ev.i0 * kLadoCapa + eu.i1]],
                           d = c.paleta[t[ev.i1 * kLadoCapa + eu.i0]],
                           f = c.paleta[t[ev.i1 * kLadoCapa + eu.i1]];
            uint32_t s[3];
            for (int k = 0; k < 3; ++k) {
                auto canal = [k](uint32_t p) { return (p >> (8 * k)) & 255; };
                const uint32_t arriba = canal(a) * (256 - eu.peso) + canal(b) * eu.peso,
                               abajo = canal(d) * (256 - eu.peso) + canal(f) * eu.peso;
                // The two weightings scale by 65536, so 32768 rounds and the shift brings the
                // value back. The largest sum, 255 * 65536 + 32768, fits 32 bits and yields 255,
                // inside the table.
                s[k] = tabla[k][(arriba * (256 - ev.peso) + abajo * ev.peso + 32768) >> 16];
            }
            if (c.formato == 0) {
                uint16_t p;
                std::memcpy(&p, pd + 2 * x, 2);
                const uint32_t r5 = p >> 11, g6 = (p >> 5) & 63, b5 = p & 31;
                // Each channel is widened to 8 bits by repeating its top bits, so 31 becomes 255,
                // then added, clamped and cut back. A red of 7 becomes 57; with 185 added it is
                // 242, stored as 30.
                const uint32_t r = std::min<uint32_t>(255, s[2] + (r5 << 3 | r5 >> 2)) >> 3,
                               g = std::min<uint32_t>(255, s[1] + (g6 << 2 | g6 >> 4)) >> 2,
                               b = std::min<uint32_t>(255, s[0] + (b5 << 3 | b5 >> 2)) >> 3;
                p = uint16_t(r << 11 | g << 5 | b);
                std::memcpy(pd + 2 * x, &p, 2);
            } else {
                // The pixel's bytes in memory are blue, green, red and alpha, so byte k takes
                // channel k of the sum.
                uint8_t* q = pd + 4 * x;
                for (int k = 0; k < 3; ++k)
                    q[k] = uint8_t(std::min<uint32_t>(255, s[k] + q[k]));
                q[3] = 255; // the stage's alpha, the diffuse's 255, added onto the target's
            }
        }
    }
    benchmark::ClobberMemory();
}

void BM_CapaFiltradaSuma(benchmark::State& s) {
    CCapaFiltrada c(int(s.range(0)), int(s.range(1)));
    if (!c.valida) {
        s.SkipWithError("no software device");
        return;
    }
    // One thread, so the figure is the rows' own work and not the wait for band workers.
    d3d::SetBandas(1);
    for (auto _ : s) {
        // The restoring copy is timed, here and in the reference alike, so the two figures carry
        // the same extra cost.
        c.Restaura();
        c.Dibuja();
    }
    // The band count is not part of this device object, so it is changed back here to keep the
    // single band from reaching later benchmarks.
    d3d::SetBandas(0);
    s.SetItemsProcessed(int64_t(s.iterations()) * kAncho * kAlto);
}
BENCHMARK(BM_CapaFiltradaSuma)->ArgNames({"formato", "caso"})->ArgsProduct({{0, 1}, {0, 1, 2}});

void BM_CapaFiltradaSumaReferencia(benchmark::State& s) {
    CCapaFiltrada c(int(s.range(0)), int(s.range(1)));
    if (!c.valida) {
        s.SkipWithError("no software device");
        return;
    }
    uint8_t tabla[3][256];
    // Built once outside the loop, so the reference pays for looking the stage up and not for
    // computing it.
    TablaCapa(c.caso, tabla);
    for (auto _ : s) {
        c.Restaura();
        CapaReferencia(c, tabla);
    }
    s.SetItemsProcessed(int64_t(s.iterations()) * kAncho * kAlto);
}
BENCHMARK(BM_CapaFiltradaSumaReferencia)->ArgNames({"formato", "caso"})->ArgsProduct({{0, 1}, {0, 1, 2}});

} // namespace
