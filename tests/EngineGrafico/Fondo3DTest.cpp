// The 3D background: reading its three file kinds, refusing malformed files in bounds, and its passes on
// the device (batches, vertex order, state blocks 23 to 26) and in software (through the depth polygon
// routine).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "AyudaLibrerias.h"
#include "D3DPrueba.h"
#include "Fondo3DPrueba.h"
#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Fondo3D/CFondo3D.h"
#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CCurvasColor.h"
#include "EngineGrafico/Libreria/TonoAmbiente.h"
#include "Plataforma/Traza.h"
#include "tools/EscritorGRL.h"
#include "tools/EscritorMBI.h"
#include "utils/Ficheros/CGestorFicheros.h"

namespace {

constexpr uint16_t ROJO = 0xF800, VERDE = 0x07E0, AZUL = 0x001F;

// A quad of side 2s at height z, its corners in the file clockwise seen from above (so it faces a camera
// above it), with texture coordinates spanning the texture once.
void Quad(mbi::Modelo& m, float s, float z, uint8_t tipo, uint16_t textura) {
    const uint16_t base = uint16_t(m.vertices.size() / 3);
    m.vertices.insert(m.vertices.end(), {-s, -s, z, -s, s, z, s, s, z, s, -s, z});
    mbi::Cara c;
    c.tipo = tipo;
    c.textura = textura;
    c.esquinas = {{base, 0, 4096},
                  {uint16_t(base + 1), 0, 0},
                  {uint16_t(base + 2), 4096, 0},
                  {uint16_t(base + 3), 4096, 4096}};
    m.caras.push_back(c);
}

// An opaque quad (red), a translucent one (blue) above it and a water quad (green) above that, in one block.
mbi::Modelo Escena(uint32_t tag = 0x4D424932) {
    mbi::Modelo m;
    m.tag = tag;
    Quad(m, 400, 0, 0, 0);
    Quad(m, 400, 5, 4, 1);
    Quad(m, 400, 10, 2, 2);
    m.bloques.push_back({"Suelo", {1, 2, 3}, 0, 3});
    m.texturas = {TexturaLisa("Roca", 255, 0, 0), TexturaLisa("Cristal", 0, 0, 255, true),
                  TexturaLisa("Agua", 0, 255, 0)};
    return m;
}

struct CapturaTrazas {
    CapturaTrazas() {
        plat::SetCapturaTraza(
            [](const char* l, void* u) { static_cast<std::vector<std::string>*>(u)->push_back(l); }, &lineas);
    }
    ~CapturaTrazas() { plat::SetCapturaTraza(nullptr, nullptr); }
    bool Contiene(const std::string& texto) const {
        for (const std::string& l : lineas)
            if (l.find(texto) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> lineas;
};

int Carga(CFondo3D& f, const std::vector<uint8_t>& datos, const char* nombre = "DATA\\FONDO.MBI") {
    return f.LoadMemoria(datos.data(), datos.size(), nombre, nullptr, 1.0f);
}

// A camera 600 units from the origin, 45 degrees above the ground, looking at it.
void Camara(CProyeccionPerspectiva& p, int32_t lado) {
    p.InitCompleto(0, 1 << 29, 1.0f, 0, 0, 0, lado, lado, 1.0f, 1.0f, 30.0f, 10000.0f, false);
}

class Fondo3DSoftware : public ::testing::Test {
protected:
    void SetUp() override { CSuperficieDibujo::SetAceleracion2D(false); }
    void TearDown() override { CSuperficieDibujo::SetAceleracion2D(true); }
};

} // namespace

TEST_F(Fondo3DSoftware, ReadsGeometryBlocksAndTexturesOfEachKind) {
    CFondo3D f;
    EXPECT_EQ(-1, f.FindBloque("Base"));
    ASSERT_EQ(0, Carga(f, mbi::Escribe(Escena())));
    EXPECT_EQ(12u, f.GetNumVertices());
    EXPECT_EQ(3u, f.GetNumCaras());
    EXPECT_EQ(1u, f.GetNumBloques());
    EXPECT_EQ(0, f.FindBloque("SUELO"));
    EXPECT_EQ(~uint64_t(0), f.GetBloquesVisibles());
    // The file's A, B, C, D are kept as D, C, B, A.
    const CCaraFondo& c = f.GetCara(0);
    EXPECT_EQ(4u, c.GetNumVertices());
    EXPECT_EQ(3, c.vertices[0]);
    EXPECT_EQ(0, c.vertices[3]);
    EXPECT_FLOAT_EQ(4096.0f, c.coords[0]);
    EXPECT_FLOAT_EQ(4096.0f, c.coords[1]);
    EXPECT_EQ(4u, f.GetCara(1).GetTipo());
    ASSERT_EQ(3u, f.GetNumTexturas());
    EXPECT_STREQ("Cristal", f.GetTexturaSoftware(1)->nombre);
    EXPECT_TRUE(f.GetTexturaSoftware(1)->clave);
    EXPECT_FALSE(f.GetTexturaSoftware(0)->clave);
    EXPECT_EQ(ROJO, f.GetTexturaSoftware(0)->paleta[1]);

    // MBIN: one block "Base" over every face; MBI1: textures without names.
    mbi::Modelo n = Escena(0x4D42494E);
    ASSERT_EQ(0, Carga(f, mbi::Escribe(n)));
    ASSERT_EQ(1u, f.GetNumBloques());
    EXPECT_STREQ("Base", f.GetBloque(0).nombre);
    EXPECT_EQ(3, f.GetBloque(0).finCara);
    EXPECT_EQ(-1, f.FindBloque("Suelo"));
    ASSERT_EQ(0, Carga(f, mbi::Escribe(Escena(0x4D424931))));
    EXPECT_STREQ("", f.GetTexturaSoftware(0)->nombre);
    f.Free();
    EXPECT_EQ(-1, f.FindBloque("Suelo"));
}

// In a toned mission (here a red tint) the textures take the tone as they are read, their magenta key
// kept; once the tone is off they read in their own colours again.
TEST_F(Fondo3DSoftware, TheTexturesTakeTheMissionsToneAndKeepTheirKey) {
    CCurvasColor tinte;
    tinte.InitTinte(255, 0, 0, CCurvasColor::TINTE);
    SetTonoAmbiente(&tinte);
    CFondo3D f;
    ASSERT_EQ(0, Carga(f, mbi::Escribe(Escena())));
    const uint16_t verde = f.GetTexturaSoftware(2)->paleta[1];
    EXPECT_NE(VERDE, verde) << "the water's green is tinted";
    EXPECT_EQ(0u, verde & AZUL) << "a red tint adds no blue";
    EXPECT_TRUE(f.GetTexturaSoftware(1)->clave) << "the key is kept";
    SetTonoAmbiente(nullptr);
    ASSERT_EQ(0, Carga(f, mbi::Escribe(Escena())));
    EXPECT_EQ(VERDE, f.GetTexturaSoftware(2)->paleta[1]);
    f.Free();
}

TEST_F(Fondo3DSoftware, MalformedFilesAreRefusedWithTheirName) {
    struct Caso {
        const char* que;
        void (*estropea)(mbi::Modelo&, std::vector<uint8_t>&);
    };
    const Caso casos[] = {
        {"unknown tag", [](mbi::Modelo&, std::vector<uint8_t>& d) { d[0] = 'X'; }},
        {"short tag", [](mbi::Modelo&, std::vector<uint8_t>& d) { d.resize(3); }},
        {"vertex count negative",
         [](mbi::Modelo&, std::vector<uint8_t>& d) { le::Store32(&d[4], 0xFFFFFFFF); }},
        {"vertex count past the file",
         [](mbi::Modelo&, std::vector<uint8_t>& d) { le::Store32(&d[4], 60000); }},
        {"face count past 16 bits", [](mbi::Modelo&, std::vector<uint8_t>& d) { le::Store32(&d[8], 70000); }},
        {"truncated faces", [](mbi::Modelo&, std::vector<uint8_t>& d) { d.resize(12 + 12 * 12 + 20); }},
        {"vertex index out of range",
         [](mbi::Modelo& m, std::vector<uint8_t>& d) {
             m.caras[1].esquinas[2].vertice = 12;
             d = mbi::Escribe(m);
         }},
        {"face of two corners", [](mbi::Modelo&, std::vector<uint8_t>& d) { d[12 + 12 * 12] = 0x02; }},
        {"64 blocks",
         [](mbi::Modelo& m, std::vector<uint8_t>& d) {
             m.bloques.assign(64, m.bloques[0]);
             d = mbi::Escribe(m);
         }},
        {"negative block count",
         [](mbi::Modelo& m, std::vector<uint8_t>& d) {
             d = mbi::Escribe(m);
             le::Store32(&d[12 + 12 * 12 + 3 * 27], 0x80000000u);
         }},
        {"block past the faces",
         [](mbi::Modelo& m, std::vector<uint8_t>& d) {
             m.bloques[0].fin = 4;
             d = mbi::Escribe(m);
         }},
        // Water waves turn coordinates into integers: a NaN or an infinity there is refused at once.
        {"vertex coordinate NaN",
         [](mbi::Modelo& m, std::vector<uint8_t>& d) {
             m.vertices[4] = std::numeric_limits<float>::quiet_NaN();
             d = mbi::Escribe(m);
         }},
        {"vertex coordinate infinite",
         [](mbi::Modelo& m, std::vector<uint8_t>& d) {
             m.vertices[0] = -std::numeric_limits<float>::infinity();
             d = mbi::Escribe(m);
         }},
        {"block centre NaN",
         [](mbi::Modelo& m, std::vector<uint8_t>& d) {
             m.bloques[0].centro[1] = std::numeric_limits<float>::quiet_NaN();
             d = mbi::Escribe(m);
         }},
        {"block ending before it starts",
         [](mbi::Modelo& m, std::vector<uint8_t>& d) {
             m.bloques[0].primera = 2;
             m.bloques[0].fin = 1;
             d = mbi::Escribe(m);
         }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        mbi::Modelo m = Escena();
        std::vector<uint8_t> d = mbi::Escribe(m);
        caso.estropea(m, d);
        CapturaTrazas trazas;
        CFondo3D f;
        EXPECT_EQ(1, Carga(f, d, "DATA\\ROTO.MBI"));
        EXPECT_FALSE(f.IsCargado());
        EXPECT_EQ(0u, f.GetNumCaras());
        EXPECT_EQ(0u, f.GetNumTexturas());
        EXPECT_TRUE(trazas.Contiene("DATA\\ROTO.MBI"));
    }
    // A name beyond 249 characters is refused before anything is opened.
    CFondo3D f;
    EXPECT_EQ(1, f.Load(std::string(250, 'A').c_str(), nullptr, 1.0f));
}

TEST_F(Fondo3DSoftware, TextureFailuresKeepTheTexturesBeforeThem) {
    struct Caso {
        const char* que;
        void (*estropea)(mbi::Textura&);
    };
    const Caso casos[] = {
        {"beyond the 65,520-byte buffer",
         [](mbi::Textura& t) {
             t.ancho = 256;
             t.alto = 256;
             t.indices.assign(65536, 1);
         }},
        {"wider than 256 texels",
         [](mbi::Textura& t) {
             t.ancho = 300;
             t.alto = 1;
             t.indices.assign(300, 1);
         }},
        {"zero width", [](mbi::Textura& t) { t.ancho = 0; }},
        {"skip count past the file", [](mbi::Textura& t) { t.saltos = -1; }},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        mbi::Modelo m = Escena();
        caso.estropea(m.texturas[1]);
        CapturaTrazas trazas;
        CFondo3D f;
        ASSERT_EQ(0, Carga(f, mbi::Escribe(m)));
        ASSERT_EQ(3u, f.GetNumTexturas());
        EXPECT_FALSE(f.GetTexturaSoftware(0)->texels.empty());
        EXPECT_TRUE(f.GetTexturaSoftware(1)->texels.empty());
        EXPECT_TRUE(f.GetTexturaSoftware(2)->texels.empty());
    }
    // A face naming a texture beyond the count loads and is never drawn.
    mbi::Modelo m = Escena();
    m.caras[0].textura = 9;
    CFondo3D f;
    EXPECT_EQ(0, Carga(f, mbi::Escribe(m)));
}

TEST(Fondo3D, WaterAlphaStaysBetween20And140) {
    uint32_t minimo = 255, maximo = 0;
    for (uint32_t t = 0; t < 2000; t += 7)
        for (float x : {-3000.0f, 0.0f, 1234.5f}) {
            const uint32_t a = CFondo3D::GetAlfaAgua(t, x, x * 0.5f, 17.0f);
            minimo = std::min(minimo, a);
            maximo = std::max(maximo, a);
        }
    EXPECT_GE(minimo, 20u);
    EXPECT_LE(maximo, 140u);
    EXPECT_EQ(uint32_t(50 * (0.47 + 1.2)) + 20, CFondo3D::GetAlfaAgua(0, 5, 5, 5));
}

TEST_F(Fondo3DSoftware, PassesDrawThroughTheDepthPolygonRoutine) {
    CFondo3D f;
    ASSERT_EQ(0, Carga(f, mbi::Escribe(Escena())));
    CBufferMemoria16 buffer;
    ASSERT_EQ(0, buffer.Create(80, 70));
    CSuperficieDibujo sup;
    sup.SetBufferRect(&buffer, CRectangulo{8, 4, 64, 64});
    CProyeccionPerspectiva vista;
    Camara(vista, 64);
    const CPaseFondo3D pase{&sup, &vista, 0.0f};
    auto pixel = [&](int x, int y) {
        CDescriptorBuffer* d = nullptr;
        buffer.Lock(&d);
        const uint16_t p = reinterpret_cast<uint16_t*>(d->bits + y * d->pitch)[x];
        buffer.Unlock(&d);
        return p;
    };
    {
        CDescriptorBuffer* d = nullptr;
        buffer.Lock(&d);
        for (int y = 0; y < 70; ++y)
            for (int x = 0; x < 80; ++x)
                reinterpret_cast<uint16_t*>(d->bits + y * d->pitch)[x] = 0xABCD;
        buffer.Unlock(&d);
    }
    const uint16_t fuera = pixel(7, 4);
    f.DrawOpacos(pase);
    EXPECT_EQ(ROJO, pixel(8 + 32, 4 + 32));
    EXPECT_EQ(ROJO, pixel(8, 4));
    EXPECT_EQ(ROJO, pixel(8 + 63, 4 + 63));
    EXPECT_EQ(fuera, pixel(7, 4)); // outside the view's rectangle
    EXPECT_EQ(fuera, pixel(8 + 64, 4 + 64));
    EXPECT_EQ(fuera, pixel(8 + 32, 3));
    const uint16_t z = f.GetProfundidadSoftware()[size_t(32) * 80 + 32];
    EXPECT_LT(z, 0xFFFF);
    // The translucent face lies nearer: it blends over the opaque one; water nearer still.
    f.DrawTranslucidos(pase);
    const uint16_t mezcla = pixel(40, 36);
    EXPECT_NE(ROJO, mezcla);
    EXPECT_NE(0, mezcla & AZUL);
    EXPECT_LT(f.GetProfundidadSoftware()[size_t(32) * 80 + 32], z);
    f.DrawAgua(pase);
    EXPECT_NE(0, pixel(40, 36) & VERDE);

    // Every block hidden: the opaque pass still clears the view and draws nothing.
    f.SetBloquesVisibles(0);
    f.DrawOpacos(pase);
    EXPECT_EQ(0, pixel(40, 36));
    EXPECT_EQ(0xFFFF, f.GetProfundidadSoftware()[size_t(32) * 80 + 32]);
}

namespace {

// A 64 x 64 software view over its own buffer, with the camera above the origin.
struct VistaSoftware {
    VistaSoftware() {
        EXPECT_EQ(0, buffer.Create(64, 64));
        sup.SetBuffer(&buffer);
        Camara(vista, 64);
    }
    uint16_t Pixel(int x, int y) {
        CDescriptorBuffer* d = nullptr;
        buffer.Lock(&d);
        const uint16_t p = reinterpret_cast<uint16_t*>(d->bits + y * d->pitch)[x];
        buffer.Unlock(&d);
        return p;
    }
    CPaseFondo3D Pase() const { return CPaseFondo3D{&sup, &vista, 0.0f}; }
    CBufferMemoria16 buffer;
    CSuperficieDibujo sup;
    CProyeccionPerspectiva vista;
};

} // namespace

TEST_F(Fondo3DSoftware, MagentaKeyTexelsLeavePixelAndDepthAsTheyWere) {
    // Red ground, and above it a keyed quad whose 2 x 2 texture is key, blue / blue, key.
    mbi::Modelo m;
    Quad(m, 400, 0, 0, 0);
    Quad(m, 400, 5, 0, 1);
    m.bloques.push_back({"Suelo", {0, 0, 0}, 0, 2});
    m.texturas = {TexturaLisa("Roca", 255, 0, 0), TexturaLisa("Clave", 0, 0, 255, true)};
    m.texturas[1].indices = {0, 1, 1, 0};
    CFondo3D f;
    ASSERT_EQ(0, Carga(f, mbi::Escribe(m)));
    VistaSoftware v;
    f.DrawOpacos(v.Pase());
    uint32_t clave = 0, azules = 0;
    std::vector<uint16_t> sinClave;
    {
        // The ground alone gives the depth the key pixels must keep.
        mbi::Modelo suelo = m;
        suelo.bloques[0].fin = 1;
        CFondo3D g;
        ASSERT_EQ(0, Carga(g, mbi::Escribe(suelo)));
        VistaSoftware w;
        g.DrawOpacos(w.Pase());
        sinClave = g.GetProfundidadSoftware();
    }
    const std::vector<uint16_t>& z = f.GetProfundidadSoftware();
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const uint16_t p = v.Pixel(x, y);
            ASSERT_TRUE(p == ROJO || p == AZUL) << x << "," << y;
            const size_t i = size_t(y) * 64 + size_t(x);
            if (p == ROJO) {
                ++clave;
                ASSERT_EQ(sinClave[i], z[i]) << x << "," << y;
            } else {
                ++azules;
                ASSERT_LT(z[i], sinClave[i]);
            }
        }
    // Two of the four texels are key: about half the view shows the ground.
    EXPECT_GT(clave, 1200u);
    EXPECT_GT(azules, 1200u);
}

TEST_F(Fondo3DSoftware, WaterShimmersWithTheTickAsTheDeviceAlpha) {
    mbi::Modelo m;
    Quad(m, 400, 10, 2, 0);
    m.bloques.push_back({"Agua", {0, 0, 0}, 0, 1});
    m.texturas = {TexturaLisa("Agua", 0, 255, 0)};
    CFondo3D f;
    ASSERT_EQ(0, Carga(f, mbi::Escribe(m)));
    VistaSoftware v;
    std::vector<uint32_t> verdes;
    for (uint32_t tick : {0u, 40u, 90u}) {
        CFondo3D::SetTickMundo(tick);
        f.DrawOpacos(v.Pase()); // clears the view to black
        f.DrawAgua(v.Pase());
        // Added over black: the texel weighted by the face's mean water alpha.
        uint32_t alfa = 0;
        for (float x : {-400.0f, 400.0f})
            for (float y : {-400.0f, 400.0f})
                alfa += CFondo3D::GetAlfaAgua(tick, x, y, 10.0f);
        const uint32_t verde = 63u * (alfa / 4) / 255u;
        EXPECT_EQ(verde << 5, v.Pixel(32, 32)) << tick;
        EXPECT_EQ(verde << 5, v.Pixel(3, 60)) << tick;
        verdes.push_back(verde);
    }
    CFondo3D::SetTickMundo(0);
    EXPECT_TRUE(verdes[0] != verdes[1] || verdes[1] != verdes[2]);
}

namespace {

class Fondo3DDispositivo : public D3DPrueba {
protected:
    void SetUp() override {
        D3DPrueba::SetUp();
        CSuperficieDibujo::SetAceleracion2D(true);
        ASSERT_EQ(0, buffer.Create(64, 64));
        sup.SetBuffer(&buffer);
        Camara(vista, 64);
    }
    CBufferMemoria16 buffer;
    CSuperficieDibujo sup;
    CProyeccionPerspectiva vista;
};

// The render states that tell the background's blocks apart.
uint32_t Render(const d3d::CRegistroDibujo& r, d3d::D3DRENDERSTATETYPE s) {
    return r.estado.render[s];
}

} // namespace

TEST_F(Fondo3DDispositivo, DrawLogShowsBatchesVertexOrderAndStateBlocks) {
    mbi::Modelo m = Escena();
    // A second opaque quad with the second texture: the opaque pass makes one batch per texture.
    Quad(m, 10, 1, 0, 1);
    m.bloques[0].fin = 4;
    CFondo3D f;
    ASSERT_EQ(0, Carga(f, mbi::Escribe(m)));
    for (uint32_t t = 0; t < 3; ++t)
        EXPECT_GE(f.GetSlotTextura(t), 0);
    CFondo3D::SetTickMundo(0);
    Dev()->VaciaRegistro();
    m_disp->BeginScene();
    const CPaseFondo3D pase{&sup, &vista, 0.0f};
    f.DrawOpacos(pase);
    const CVerticesDinamicos& vd = m_disp->GetVerticesDinamicos(VERT_XYZ_TEX1);
    // The last opaque batch is the small quad: triangles (D, C, B) and (A, D, B) of the file's A, B, C, D.
    std::vector<float> xs;
    for (uint32_t i = 0; i < 6; ++i)
        xs.push_back(le::LoadF32(vd.buffer->GetDatos() + (vd.inicioLote + i) * vd.stride));
    const std::vector<float> esperados = {10, 10, -10, -10, 10, -10};
    EXPECT_EQ(esperados, xs);
    // Position (x, y, z) is written as (x, -z, y).
    EXPECT_FLOAT_EQ(-1.0f, le::LoadF32(vd.buffer->GetDatos() + vd.inicioLote * vd.stride + 4));
    EXPECT_FLOAT_EQ(-10.0f, le::LoadF32(vd.buffer->GetDatos() + vd.inicioLote * vd.stride + 8));
    f.DrawTranslucidos(pase);
    f.DrawAgua(pase);
    m_disp->EndScene();
    const auto& log = Dev()->GetRegistro();
    ASSERT_EQ(4u, log.size());
    // Opaque: block 23, one batch per texture with 2 triangles each, alpha test on.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(d3d::D3DPT_TRIANGLELIST, log[i].tipo);
        EXPECT_EQ(2u, log[i].numPrimitivas);
        EXPECT_EQ(0u, Render(log[i], d3d::D3DRS_ALPHABLENDENABLE));
        EXPECT_EQ(uint32_t(d3d::D3DCMP_LESS), Render(log[i], d3d::D3DRS_ZFUNC));
        EXPECT_EQ(1u, Render(log[i], d3d::D3DRS_ALPHATESTENABLE));
        EXPECT_EQ(uint32_t(d3d::D3DCULL_CW), Render(log[i], d3d::D3DRS_CULLMODE));
    }
    EXPECT_NE(log[0].texturas[0], log[1].texturas[0]);
    // Translucent: block 25 with constant alpha 215.
    EXPECT_EQ(uint32_t(d3d::D3DBLEND_INVSRCALPHA), Render(log[2], d3d::D3DRS_DESTBLEND));
    EXPECT_EQ(0xD7000000u, Render(log[2], d3d::D3DRS_TEXTUREFACTOR));
    EXPECT_EQ(uint32_t(d3d::D3DTA_TFACTOR), log[2].estado.etapas[0][d3d::D3DTSS_ALPHAARG1]);
    // Water: block 24 (additive by source alpha), coloured vertices, alpha test off.
    EXPECT_EQ(uint32_t(d3d::D3DBLEND_ONE), Render(log[3], d3d::D3DRS_DESTBLEND));
    EXPECT_EQ(0u, Render(log[3], d3d::D3DRS_ALPHATESTENABLE));
    const CVerticesDinamicos& va = m_disp->GetVerticesDinamicos(VERT_XYZ_COLOR_TEX1);
    EXPECT_EQ(CFondo3D::GetAlfaAgua(0, 400, 400, 10) << 24 | 0xFFFFFF,
              le::Load32(va.buffer->GetDatos() + va.inicioLote * va.stride + 12));
    // The water's green is added over the translucent pane and the ground.
    Dev()->Present(nullptr, nullptr, nullptr, nullptr);
    EXPECT_NE(0, Pixel(32, 32) & VERDE);
    EXPECT_NE(0, Pixel(32, 32) & AZUL);
    // The opaque pass alone: the small blue quad at the centre over the red ground.
    m_disp->BeginScene();
    f.DrawOpacos(pase);
    m_disp->EndScene();
    Dev()->Present(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(AZUL, Pixel(32, 32));
    EXPECT_EQ(ROJO, Pixel(4, 40));
}

TEST_F(Fondo3DDispositivo, MagentaEntryZeroIsTransparentOnlyWhenExact) {
    mbi::Modelo m = Escena();
    m.texturas[2].paleta[0] = 255;
    m.texturas[2].paleta[2] = 254;
    CFondo3D f;
    ASSERT_EQ(0, Carga(f, mbi::Escribe(m)));
    CTexturaD3D* clave = Pool()->GetTextura(f.GetSlotTextura(1));
    CTexturaD3D* casi = Pool()->GetTextura(f.GetSlotTextura(2));
    ASSERT_TRUE(clave && casi);
    if (clave->IsPaletizada()) {
        d3d::PALETTEENTRY e[256];
        Dev()->GetPaletteEntries(uint32_t(clave->m_slotPaleta), e);
        EXPECT_EQ(0, e[0].peFlags);
        Dev()->GetPaletteEntries(uint32_t(casi->m_slotPaleta), e);
        EXPECT_EQ(255, e[0].peFlags);
    }
    // Every block hidden: the opaque pass still clears and draws nothing.
    f.SetBloquesVisibles(0);
    Dev()->VaciaRegistro();
    m_disp->BeginScene();
    f.DrawOpacos(CPaseFondo3D{&sup, &vista, 0.0f});
    m_disp->EndScene();
    EXPECT_TRUE(Dev()->GetRegistro().empty());
}

TEST_F(Fondo3DDispositivo, RefractionPictureDrawsTheOpaquePassWithBlock26) {
    // The refraction picture comes from DATA\ANIMS\GRL\RefraccionAgua.GRL of a scratch install folder.
    char plantilla[] = "/tmp/zelmar_refraccion_XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(plantilla));
    const std::string carpeta = plantilla;
    std::filesystem::create_directories(carpeta + "/DATA/ANIMS/GRL");
    const std::vector<uint8_t> grl =
        grl::EscribeGRL({prueba::ImagenGRL("R", 2, 2, {grl::FilaPlana({1, 2}), grl::FilaPlana({3, 4})})},
                        {prueba::PaletaGRL()}, 101);
    std::ofstream(carpeta + "/DATA/ANIMS/GRL/RefraccionAgua.GRL", std::ios::binary)
        .write(reinterpret_cast<const char*>(grl.data()), std::streamsize(grl.size()));
    CGestorFicheros gestor;
    gestor.Init((carpeta + "/").c_str());
    CGestorFicheros* anterior = g_pGestorFicheros;
    g_pGestorFicheros = &gestor;
    CFactoriaGRL factoria;
    factoria.Init();
    g_pFactoriaGRL = &factoria;
    {
        CFondo3D f;
        ASSERT_EQ(0, Carga(f, mbi::Escribe(Escena())));
        // Only the record's presence counts.
        const auto* registro = reinterpret_cast<const CRegistroRefraccion*>(plantilla);
        EXPECT_EQ(0, f.LoadRefraccionAgua(registro));
        Dev()->VaciaRegistro();
        m_disp->BeginScene();
        f.DrawOpacos({&sup, &vista, 0.0f});
        m_disp->EndScene();
        const auto& log = Dev()->GetRegistro();
        ASSERT_EQ(1u, log.size());
        // Block 26: no blending, depth less, the refraction picture added on stage 1.
        EXPECT_EQ(2u, log[0].numPrimitivas);
        EXPECT_EQ(0u, Render(log[0], d3d::D3DRS_ALPHABLENDENABLE));
        EXPECT_EQ(0u, Render(log[0], d3d::D3DRS_ALPHATESTENABLE));
        EXPECT_EQ(uint32_t(d3d::D3DCMP_LESS), Render(log[0], d3d::D3DRS_ZFUNC));
        EXPECT_EQ(uint32_t(d3d::D3DTOP_ADD), log[0].estado.etapas[1][d3d::D3DTSS_COLOROP]);
        EXPECT_NE(nullptr, log[0].texturas[1]);
        // Without the record the pass is block 23 again.
        f.LoadRefraccionAgua(nullptr);
        Dev()->VaciaRegistro();
        m_disp->BeginScene();
        f.DrawOpacos({&sup, &vista, 0.0f});
        m_disp->EndScene();
        ASSERT_EQ(1u, Dev()->GetRegistro().size());
        EXPECT_EQ(1u, Render(Dev()->GetRegistro()[0], d3d::D3DRS_ALPHATESTENABLE));
    }
    g_pFactoriaGRL = nullptr;
    factoria.Free();
    g_pGestorFicheros = anterior;
    std::filesystem::remove_all(carpeta);
}
