// The cube drawn in every software face-loop mode and through the device, against golden images;
// depth-tested and sorted modes agree; limbs left out of the pose are not drawn.
#include "D3DPrueba.h"
#include "MallasPrueba.h"
#include "GoldenBMP.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>

#include "EngineGrafico/Libreria/EscritorBMP.h"
#include "EngineGrafico/Libreria/Mezclas16.h"
#include "EngineGrafico/Mallas/CBufferVerticesMalla.h"
#include "EngineGrafico/Mallas/CCapturaMalla.h"
#include "EngineGrafico/Mallas/CPoseMalla.h"

namespace {

// Texture shifts for every material: a quarter of the texture across.
struct ControlDesplaza : CControlNodos {
    bool ControlaNodo(uint32_t) override { return false; }
    void CalcNodo(uint32_t, CTransformNodo*, const CTransformNodo*, const CNodoMalla*,
                  const CNodoMalla*) override {}
    bool HasDesplazamiento(int32_t) override { return true; }
    bool HasDesplazamientos() override { return true; }
    void GetDesplazamiento(int32_t, float* du, float* dv) override {
        *du = 1024;
        *dv = 0;
    }
};

struct Escena {
    explicit Escena(const char* modelo) {
        EXPECT_EQ(0, CargaModelo(m, ModeloDemo(modelo)));
        estado.animacion1 = &m.animaciones[0].pistas;
        estado.longitud1 = 20;
        estado.bucles = 1;
        estado.frame1 = 5;
        estado.subMallaSombra = m.malla.GetDatos()->FindMalla("SIMPLIFICADA");
        estado.colorSombra[0] = 40;
        estado.colorSombra[1] = 40;
        estado.colorSombra[2] = 60;
    }
    int32_t Transforma() {
        if (m.malla.CalcPose(&estado, &pose, nullptr, -1, nullptr)) return 1;
        if (m.malla.TransformarVertices(&estado, &pose, &buf, nullptr, 0, &vista, 0, nullptr, nullptr, 0))
            return 1;
        if (estado.subMallaSombra >= 0)
            return m.malla.TransformarSombra(&estado, &pose, &sombra, estado.subMallaSombra, &vista, 0);
        return 0;
    }
    CModeloABI m;
    CEstadoMalla estado;
    CPoseMalla pose;
    CBufferVerticesMalla buf, sombra;
    VistaPrueba vista;
};

struct Imagen {
    uint32_t ancho = 0, alto = 0;
    std::vector<uint32_t> pixels; // A8R8G8B8
};

// Software drawing of one scene: projection over the box of the model and its shadow, capture, output.
Imagen DibujaSoftware(Escena& e, bool profundidad, CControlNodos* control, bool barato) {
    EXPECT_EQ(0, e.Transforma());
    float minimo[3], maximo[3];
    for (int i = 0; i < 3; ++i) {
        minimo[i] = std::min(e.buf.minimo[i], e.sombra.cajaVacia ? e.buf.minimo[i] : e.sombra.minimo[i]);
        maximo[i] = std::max(e.buf.maximo[i], e.sombra.cajaVacia ? e.buf.maximo[i] : e.sombra.maximo[i]);
    }
    EXPECT_EQ(0, e.m.malla.ProyectaProfundidad(minimo, maximo, &e.buf, 0));
    if (e.estado.subMallaSombra >= 0) {
        EXPECT_EQ(0, e.m.malla.ProyectaProfundidad(minimo, maximo, &e.sombra, e.estado.subMallaSombra));
    }
    EXPECT_EQ(0, CreaBuffersCaptura());
    CCapturaMalla& captura = GetCapturaMalla();
    EXPECT_EQ(0, PreparaCaptura(minimo, maximo, &captura, profundidad));
    SetNivelDetalle(barato ? 1 : 0);
    EXPECT_EQ(0, e.m.malla.DibujaSoftware(1, &e.estado, &e.buf, &e.sombra, &captura, 0,
                                          e.estado.subMallaSombra, false, control));
    Imagen im;
    im.ancho = captura.ancho - 2;
    im.alto = captura.alto - 2;
    im.pixels.assign(size_t(im.ancho) * im.alto, 0xdeadbeef);
    captura.ToPixels(im.pixels.data(), int32_t(im.ancho));
    captura.End();
    SetNivelDetalle(0);
    return im;
}

// Written as a BMP (transparent pixels magenta, half-transparent ones darkened) and compared byte for byte
// with the stored golden image; ZELMAR_ACTUALIZA_GOLDEN=1 stores the new image instead.
void ComparaGolden(const Imagen& im, const std::string& nombre) {
    std::vector<uint32_t> vista(im.pixels.size());
    for (size_t i = 0; i < vista.size(); ++i) {
        const uint32_t p = im.pixels[i], a = p >> 24;
        vista[i] = a == 0 ? 0xff00ff : a == 0xff ? (p & 0xffffff) : ((p >> 1) & 0x7f7f7f);
    }
    ComparaGoldenBMP(CDescBMP{nullptr, vista.data(), nullptr, int32_t(im.ancho), int32_t(im.alto), 32, 0},
                     "mallas/" + nombre);
}

class MallasSoftware : public MallasPrueba {
protected:
    void TearDown() override {
        LiberaBuffersCaptura();
        MallasPrueba::TearDown();
    }
};

TEST_F(MallasSoftware, CadaModoDeLosBuclesDeCarasDaSuImagen) {
    ControlDesplaza desplaza;
    std::vector<Imagen> porModo(17);
    for (int modo = 0; modo < 16; ++modo) {
        Escena e((modo & 2) ? "CUBOTRI" : "CUBO");
        porModo[modo] = DibujaSoftware(e, modo & 8, (modo & 1) ? &desplaza : nullptr, modo & 4);
        ComparaGolden(porModo[modo], "software_modo" + std::to_string(modo));
        size_t cubiertos = 0;
        for (uint32_t p : porModo[modo].pixels)
            cubiertos += (p >> 24) == 0xff;
        EXPECT_GT(cubiertos, 200u) << modo;
        GetMaterialesCompartidos().Free();
    }
    Escena clave("CUBOCLAVE");
    clave.estado.subMallaSombra = -1;
    porModo[16] = DibujaSoftware(clave, false, nullptr, false);
    ComparaGolden(porModo[16], "software_modo16");
    // Depth-tested and sorted drawing of the same faces agree on every opaque pixel.
    for (int sorted : {4, 6}) {
        const Imagen &a = porModo[sorted], &b = porModo[sorted + 8];
        ASSERT_EQ(a.pixels.size(), b.pixels.size());
        size_t distintos = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i)
            if ((a.pixels[i] >> 24) == 0xff && (b.pixels[i] >> 24) == 0xff && a.pixels[i] != b.pixels[i])
                ++distintos;
        EXPECT_EQ(0u, distintos) << sorted;
    }
    // Colour 0 of the key model shows what lay behind: the capture's empty colour.
    size_t vacios = 0;
    for (uint32_t p : porModo[16].pixels)
        vacios += p == 0;
    EXPECT_GT(vacios, porModo[4].pixels.size() / 4);
}

TEST_F(MallasSoftware, UnMiembroFueraDeLaMascaraNoSeDibuja) {
    Escena completo("CUBO");
    const Imagen a = DibujaSoftware(completo, true, nullptr, false);
    GetMaterialesCompartidos().Free();
    Escena sinTapa("CUBO");
    sinTapa.estado.mascara[0] = 1; // only the root
    const Imagen b = DibujaSoftware(sinTapa, true, nullptr, false);
    size_t na = 0, nb = 0;
    for (uint32_t p : a.pixels)
        na += (p >> 24) == 0xff;
    for (uint32_t p : b.pixels)
        nb += (p >> 24) == 0xff;
    EXPECT_LT(nb, na / 2); // every face touches the lid's vertices but the bottom, which faces away
}

TEST(OrdenCaras, DeLejosACercaConEmpatesAlReves) {
    const uint32_t claves[5] = {0x10005, 3, 0x20005, 9, 3};
    uint32_t orden[5];
    OrdenaCaras(claves, 5, orden);
    EXPECT_EQ((std::vector<uint32_t>{3, 2, 0, 4, 1}), std::vector<uint32_t>(orden, orden + 5));
    SetNivelDetalle(0);
    for (int i = 0; i < 11; ++i)
        AjustaNivelDetalle(30.0f);
    EXPECT_EQ(1, GetNivelDetalle());
    SetNivelDetalle(3);
    for (int i = 0; i < 11; ++i)
        AjustaNivelDetalle(30.0f);
    EXPECT_EQ(3, GetNivelDetalle());
    SetNivelDetalle(0);
}

// Asking for the capture buffers again gives them back clean, whatever the captures since wrote and
// whether or not their output was read (which clears only the pixels, and the depth of a depth capture).
TEST(BuffersCaptura, VuelvenLimpiosTrasCualquierCaptura) {
    ASSERT_EQ(0, CreaBuffersCaptura());
    CCapturaMalla c;
    const auto ensucia = [&](uint32_t w, uint32_t h, bool z) {
        ASSERT_EQ(0, c.Begin(w, h, z));
        std::fill_n(c.GetPixels16(), size_t(w) * h, uint16_t(0x1234));
        std::fill_n(c.GetProfundidades(), size_t(w) * h, 0x55u);
    };
    ensucia(ANCHO_CAPTURA, 300, true);  // left as it was drawn
    ensucia(40, 20, false);             // read: its pixels cleared, the depth beneath still written
    std::vector<uint32_t> salida(38 * 18);
    c.ToPixels(salida.data(), 38);
    ensucia(ANCHO_CAPTURA, ALTO_CAPTURA, true); // the whole of both, read
    c.ToPixels(nullptr, 0);                     // nowhere to go: nothing cleared
    ensucia(10, 700, false);
    c.End();
    ASSERT_EQ(0, CreaBuffersCaptura());
    const uint16_t* p = c.GetPixels16();
    const uint32_t* z = c.GetProfundidades();
    const size_t n = size_t(ANCHO_CAPTURA) * ALTO_CAPTURA;
    EXPECT_EQ(n, size_t(std::count(p, p + n, COLOR_CAPTURA_VACIO)));
    EXPECT_EQ(n, size_t(std::count(z, z + n, PROFUNDIDAD_VACIA)));
    LiberaBuffersCaptura();
}

class MallasDispositivo : public D3DPrueba {
protected:
    void Configura(d3d::CConfiguracionAdaptador& config) override {
        m_lado = 96;
        D3DPrueba::Configura(config);
    }
    void TearDown() override {
        GetMaterialesCompartidos().Free();
        D3DPrueba::TearDown();
    }
    Imagen Dibuja(const std::function<void()>& dibujo) {
        m_disp->SetRenderTarget(-1);
        m_disp->SetViewport(CRectD3D{0, 0, m_lado, m_lado}, 0.0f, 1.0f);
        m_disp->Clear(true, true, 0xFF000040, 1.0f);
        m_disp->BeginFrame();
        m_disp->BeginScene();
        Dev()->VaciaRegistro();
        dibujo();
        m_disp->EndScene();
        m_disp->EndFrame();
        EXPECT_EQ(0, m_disp->Present());
        Imagen im;
        im.ancho = im.alto = uint32_t(m_lado);
        for (int y = 0; y < m_lado; ++y)
            for (int x = 0; x < m_lado; ++x)
                im.pixels.push_back(0xff000000u | RGBDe565(Pixel(x, y)));
        return im;
    }
};

TEST_F(MallasDispositivo, ElCuboTransformadoConSombraYContorno) {
    Escena e("CUBO");
    ASSERT_EQ(0, e.Transforma());
    const float o[3] = {8, 8, 0};
    const Imagen im = Dibuja([&] {
        EXPECT_EQ(0, e.m.malla.DibujaTransformada(&e.estado, &e.buf, &e.sombra, 0, e.estado.subMallaSombra,
                                                  nullptr, o));
    });
    const auto& log = Dev()->GetRegistro();
    ASSERT_EQ(2u, log.size());
    EXPECT_TRUE(log[0].indexado);
    EXPECT_EQ(12u, log[0].numPrimitivas); // the shadow mesh's 12 triangles
    EXPECT_FALSE(log[1].indexado);
    EXPECT_EQ(12u, log[1].numPrimitivas); // six quads, two triangles each, one material
    ComparaGolden(im, "dispositivo_transformada");
    // After a device reset the materials' textures get their pixels again: the same frame.
    m_disp->ResetDispositivo(CDescModoVideo{m_lado, m_lado, 16, 0});
    const Imagen otra = Dibuja([&] {
        e.m.malla.DibujaTransformada(&e.estado, &e.buf, &e.sombra, 0, e.estado.subMallaSombra, nullptr, o);
    });
    EXPECT_EQ(im.pixels, otra.pixels);
    const Imagen contorno =
        Dibuja([&] { EXPECT_EQ(0, e.m.malla.DibujaContorno(&e.estado, &e.buf, 0, nullptr, o)); });
    ASSERT_EQ(2u, Dev()->GetRegistro().size());
    EXPECT_EQ(0u, Dev()->GetRegistro()[1].numPrimitivas % 2); // fins come in pairs of triangles
    EXPECT_GT(Dev()->GetRegistro()[1].numPrimitivas, 0u);
    ComparaGolden(contorno, "dispositivo_contorno");
}

TEST_F(MallasDispositivo, UnaCaraDeCincoEsquinasSeDibujaEntera) {
    modeloabi::Modelo m = DescripcionDemo("CUBO");
    m.submallas.resize(1);
    modeloabi::SubMalla& s = m.submallas[0];
    s.vertices = {{-8, -8, 0}, {0, -12, 0}, {8, -8, 0}, {8, 8, 0}, {-8, 8, 0}};
    s.nodoDe = {0, 0, 0, 0, 0};
    s.caras = {modeloabi::Cara{0, {{0, 0, 0}, {1, 2048, 0}, {2, 4096, 0}, {3, 4096, 4096}, {4, 0, 4096}}}};
    Escena e("CUBO");
    e.m.Free();
    GetMaterialesCompartidos().Free();
    ASSERT_EQ(0, CargaModelo(e.m, modeloabi::Escribe(m)));
    e.estado.animacion1 = nullptr;
    ASSERT_EQ(0, e.m.malla.CalcPose(&e.estado, &e.pose, nullptr, -1, nullptr));
    ASSERT_EQ(0, e.m.malla.TransformarVertices(&e.estado, &e.pose, &e.buf, nullptr, 0, &e.vista, 0, nullptr,
                                               nullptr, 0));
    const float o[3] = {0, 0, 0};
    Dibuja([&] { e.m.malla.DibujaTransformada(&e.estado, &e.buf, nullptr, 0, -1, nullptr, o); });
    ASSERT_EQ(1u, Dev()->GetRegistro().size());
    EXPECT_EQ(3u, Dev()->GetRegistro()[0].numPrimitivas);
}

TEST_F(MallasDispositivo, UnMiembroFueraDeLaMascaraNoSeDibujaEnNingunaPasada) {
    Escena e("CUBO");
    e.estado.mascara[0] = 1;
    ASSERT_EQ(0, e.Transforma());
    const float o[3] = {8, 8, 0};
    Dibuja([&] {
        e.m.malla.DibujaTransformada(&e.estado, &e.buf, &e.sombra, 0, e.estado.subMallaSombra, nullptr, o);
    });
    // Only the bottom, which lies wholly on the root, is left: two triangles in each pass.
    ASSERT_EQ(2u, Dev()->GetRegistro().size());
    EXPECT_EQ(2u, Dev()->GetRegistro()[0].numPrimitivas);
    EXPECT_EQ(2u, Dev()->GetRegistro()[1].numPrimitivas);
}

// The village's telegraph pole and ladder, each a single geometry of wooden boxes: the pole's cross arm and
// the ladder's rungs show in the wood's brown as the post and the rails do, on the software path and through
// the device; the GL device draws the device's frame.
class PiezasPueblo : public MallasDispositivo {
protected:
    static void Prepara(Escena& e) {
        e.estado.escala = 0.45f;
        e.estado.subMallaSombra = -1;
        e.vista = VistaPrueba(48, 88, 100);
    }
    Imagen DibujaDispositivo(const char* modelo) {
        Escena e(modelo);
        Prepara(e);
        EXPECT_EQ(0, e.Transforma());
        const float o[3] = {0, 0, 0};
        Imagen im = Dibuja([&] {
            EXPECT_EQ(0, e.m.malla.DibujaTransformada(&e.estado, &e.buf, nullptr, 0, -1, nullptr, o));
        });
        GetMaterialesCompartidos().Free();
        return im;
    }
    // Pixels of the wood's hue (red over green over blue) out of the picture's.
    static size_t Madera(const Imagen& im) {
        size_t n = 0;
        for (uint32_t p : im.pixels) {
            const uint32_t r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            n += (p >> 24) == 0xff && r > g && g > b && r > 40;
        }
        return n;
    }
};

TEST_F(PiezasPueblo, ThePoleAndTheLadderDrawEveryPartInTheirWood) {
    // Wood pixels at least: the post alone, the rails alone.
    const struct {
        const char* modelo;
        size_t madera;
    } casos[] = {{"POSTE", 120}, {"ESCALA", 90}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.modelo);
        Escena e(c.modelo);
        ASSERT_EQ(1u, e.m.malla.GetDatos()->GetNumSubMallas());
        Prepara(e);
        const Imagen software = DibujaSoftware(e, true, nullptr, false);
        GetMaterialesCompartidos().Free();
        EXPECT_GT(Madera(software), c.madera);
        ComparaGolden(software, std::string("software_") + c.modelo);
        const Imagen dispositivo = DibujaDispositivo(c.modelo);
        EXPECT_GT(Madera(dispositivo), c.madera);
        ComparaGolden(dispositivo, std::string("dispositivo_") + c.modelo);
    }
}

TEST_F(PiezasPueblo, TheGLDeviceDrawsThePoleAndTheLadderAsTheReference) {
    if (!CreaGL()) GTEST_SKIP() << kSinGL;
    for (const char* modelo : {"POSTE", "ESCALA"}) {
        SCOPED_TRACE(modelo);
        const Imagen im = DibujaDispositivo(modelo);
        std::vector<uint32_t> vista(im.pixels.size());
        for (size_t i = 0; i < vista.size(); ++i)
            vista[i] = im.pixels[i] & 0xffffff;
        ComparaGoldenBMPTolerancia(
            CDescBMP{nullptr, vista.data(), nullptr, int32_t(im.ancho), int32_t(im.alto), 32, 0},
            std::string("mallas/dispositivo_") + modelo, 24, 0.01);
    }
}

// A material the list refused (wider than 256) has no texture: its faces are left out through the device
// as in software, never drawn with the texture an earlier draw left bound.
TEST_F(MallasDispositivo, AMaterialRefusedAtLoadDrawsNothing) {
    Escena cubo("CUBO");
    ASSERT_EQ(0, cubo.Transforma());
    modeloabi::Modelo m = DescripcionDemo("CUBO");
    m.materiales[0].ancho = 512;
    m.materiales[0].pixels.assign(512 * 64, 3);
    Escena ancho("CUBO");
    ancho.m.Free();
    ASSERT_EQ(0, CargaModelo(ancho.m, modeloabi::Escribe(m)));
    EXPECT_EQ(-1, ancho.m.malla.GetTablaMateriales()[0]);
    ancho.estado.animacion1 = &ancho.m.animaciones[0].pistas;
    ASSERT_EQ(0, ancho.Transforma());
    const float o[3] = {8, 8, 0}, otro[3] = {40, 40, 0};
    const Imagen vacia = Dibuja([] {});
    const Imagen im = Dibuja([&] {
        cubo.m.malla.DibujaTransformada(&cubo.estado, &cubo.buf, nullptr, 0, -1, nullptr, o);
        Dev()->VaciaRegistro();
        ancho.m.malla.DibujaTransformada(&ancho.estado, &ancho.buf, nullptr, 0, -1, nullptr, otro);
    });
    EXPECT_TRUE(Dev()->GetRegistro().empty());
    // Only the first cube shows: drawn again alone, the frame is the same.
    const Imagen solo = Dibuja([&] { cubo.m.malla.DibujaTransformada(&cubo.estado, &cubo.buf, nullptr, 0, -1, nullptr, o); });
    EXPECT_NE(vacia.pixels, solo.pixels);
    EXPECT_EQ(solo.pixels, im.pixels);
}

} // namespace
