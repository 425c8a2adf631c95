// A scenario description's depth planes as the renderer's depth source: the depths and planes of a small
// table of views, a description that cannot give its planes, values from bad data kept finite, the
// frame-long installation, and the scenario's anchor computation.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "Juego/Geometria/CProfundidadDescripcion.h"
#include "NodoPrueba.h"
#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/LittleEndian.h"

using prueba::Nodo;

namespace {

constexpr float kC = 0.766044f, kS = 0.642788f;

// A streamed background's header with the near and far values of the four views.
std::vector<uint8_t> Cabecera(const float (&cerca)[4], const float (&lejos)[4]) {
    std::vector<uint8_t> c(CPlanosProfundidad::TAM_CABECERA, 0);
    for (int i = 0; i < 4; ++i) {
        le::StoreF32(&c[45 + 4 * i], cerca[i]);
        le::StoreF32(&c[61 + 4 * i], lejos[i]);
    }
    return c;
}

// Views 0 and 1: depth 0 at the camera and 65500 100 units ahead along the view (near -361.24, far 0);
// the camera of view 1 stands at x = 10.
const char* const kZBuffer = "( [ .CAMARAS ( [ .POS ( 0 0 0 ) ] [ .POS ( 36.124 0 0 ) ] ) ] )";

void IgualCerca(float esperado, float valor) {
    EXPECT_NEAR(esperado, valor, 2.0f);
}

} // namespace

TEST(ProfundidadDescripcion, ProfundidadesYPlanosDeUnaTablaDeVistas) {
    auto zbuffer = Nodo(kZBuffer);
    const std::vector<uint8_t> cabecera = Cabecera({-361.24f, -361.24f, 0, 0}, {0, 0, 0, 0});
    CProfundidadDescripcion p;
    float plano[4], escala = 0.0f;
    EXPECT_FALSE(p.GetPlano(0, plano, &escala));
    ASSERT_EQ(0, p.Load(zbuffer.get(), cabecera.data()));
    ASSERT_TRUE(p.IsCargada());
    struct Caso {
        int32_t vista;
        float punto[3];
        float esperada;
    } casos[] = {
        {0, {0, 0, 0}, 0.0f},
        {0, {0, 50 * kC, -50 * kS}, 32750.0f},        // half way along the view
        {0, {25, 50 * kC, -50 * kS}, 32750.0f},       // sideways keeps the depth
        {0, {0, 0, -100 * kS}, 65500.0f * kS * kS},   // straight down
        {1, {10, 0, 0}, 0.0f},                        // view 1's camera
        {1, {10 - 100 * kC, 0, -100 * kS}, 65500.0f}, // 100 units ahead of it
        {1, {10 + 100 * kC, 0, 100 * kS}, -65500.0f}, // behind the camera
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(testing::Message() << "vista " << c.vista << " punto " << c.punto[0] << "," << c.punto[1]
                                        << "," << c.punto[2]);
        IgualCerca(c.esperada, p.GetProfundidad(c.punto, c.vista));
        // The plane and scale the models' depth silhouettes take give the same depth.
        ASSERT_TRUE(p.GetPlano(c.vista, plano, &escala));
        const float d = plano[0] * c.punto[0] + plano[1] * c.punto[1] + plano[2] * c.punto[2] + plano[3];
        IgualCerca(c.esperada, (1.0f - d * 3.6124f * escala) * 65500.0f);
    }
}

TEST(ProfundidadDescripcion, UnaDescripcionSinPlanosNoInstalaSuProfundidad) {
    char plantilla[] = "/tmp/zelmar_profundidad_XXXXXX";
    ASSERT_NE(mkdtemp(plantilla), nullptr);
    const std::string carpeta = plantilla;
    const std::vector<uint8_t> cabecera = Cabecera({-361.24f, 0, 0, 0}, {0, 0, 0, 0});
    std::ofstream(carpeta + "/FONDO.FCDE", std::ios::binary)
        .write(reinterpret_cast<const char*>(cabecera.data()), std::streamsize(cabecera.size()));
    std::ofstream(carpeta + "/CORTO.FCDE", std::ios::binary).write("FCDE", 4);
    CGestorFicheros ficheros;
    ASSERT_EQ(0, ficheros.Init((carpeta + "/").c_str()));
    CGestorFicheros* anterior = g_pGestorFicheros;
    g_pGestorFicheros = &ficheros;
    struct Caso {
        const char* descripcion;
        int32_t resultado;
    } casos[] = {
        {"[ .CARGADINAMICA \"FONDO.FCDE\" .ZBUFFER ( [ .CAMARAS ( [ .POS ( 0 0 0 ) ] ) ] ) ]", 0},
        {"[ .CARGADINAMICA \"FONDO.FCDE\" ]", 1},
        {"[ .ZBUFFER ( [ .CAMARAS ( [ .POS ( 0 0 0 ) ] ) ] ) ]", 1},
        {"[ .CARGADINAMICA \"NO_ESTA.FCDE\" .ZBUFFER ( [ .CAMARAS ( ) ] ) ]", 1},
        {"[ .CARGADINAMICA \"CORTO.FCDE\" .ZBUFFER ( [ .CAMARAS ( ) ] ) ]", 1}, // a header cut short
        {"[ .CARGADINAMICA \"FONDO.FCDE\" .ZBUFFER ( [ .Z_HARDWARE ( [ .MIN_Z 3 ] ) ] ) ]", 2},
    };
    const IProfundidadEscena* fuera = GetProfundidadEscena();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.descripcion);
        auto n = Nodo(c.descripcion);
        CProfundidadDescripcion p;
        EXPECT_EQ(c.resultado, p.Load(n.get(), ""));
        EXPECT_EQ(c.resultado != 1, p.IsCargada());
        {
            CProfundidadFrame frame(&p);
            EXPECT_EQ(p.IsCargada(), frame.IsInstalada());
            EXPECT_EQ(p.IsCargada() ? &p : fuera, GetProfundidadEscena());
            EXPECT_EQ(&CalculaAnclajeEscenario, GetCalculoAnclaje());
        }
        EXPECT_EQ(fuera, GetProfundidadEscena());
        EXPECT_EQ(nullptr, GetCalculoAnclaje());
    }
    CProfundidadFrame nada(nullptr);
    EXPECT_FALSE(nada.IsInstalada());
    g_pGestorFicheros = anterior;
    ficheros.Free();
    std::filesystem::remove_all(carpeta);
}

TEST(ProfundidadDescripcion, ValoresDeDatosMalosQuedanFinitos) {
    auto zbuffer = Nodo(kZBuffer);
    // A near value a hair from the far one, and one that is not a number.
    const std::vector<uint8_t> cabecera = Cabecera({1.0f, NAN, 0, 0}, {1.0000001f, 0, 0, 0});
    CProfundidadDescripcion p;
    ASSERT_EQ(0, p.Load(zbuffer.get(), cabecera.data()));
    const float lejos[3] = {0, 5000, -5000};
    for (int32_t vista : {0, 1}) {
        const float v = p.GetProfundidad(lejos, vista);
        EXPECT_TRUE(std::isfinite(v)) << vista;
        EXPECT_LE(std::fabs(v) * 256.0f, 2147483647.0f) << vista;
    }
    float plano[4], escala;
    EXPECT_TRUE(p.GetPlano(0, plano, &escala));
    EXPECT_FALSE(p.GetPlano(1, plano, &escala)); // its distance is not a number
    // A near value far beyond any scenario puts the plane out of reach too.
    const std::vector<uint8_t> enorme = Cabecera({1.0e30f, 0, 0, 0}, {0, 0, 0, 0});
    ASSERT_EQ(0, p.Load(zbuffer.get(), enorme.data()));
    EXPECT_FALSE(p.GetPlano(0, plano, &escala));
}

TEST(ProfundidadDescripcion, ElAnclajeDelEscenarioGuardaElParDelRendererYDejaLosModosLimpios) {
    CDibujable d;
    d.Init();
    d.m_posDibujo[0] = 10.0f;
    d.m_posDibujo[1] = 20.0f;
    d.m_anclajeCamara[0] = d.m_anclajeCamara[1] = -7;
    CProyeccionCamara proyeccion;
    const float origen[3] = {100.0f, 50.0f, 0.0f};
    proyeccion.Init(0, 0x40000000, origen); // straight down: the picture point is (x, -y) + origin
    GetModosOclusion().rampaCamara = GetModosOclusion().encarado = GetModosOclusion().tercero = 1;
    const CRectPantalla caja{104, 20, 12, 20};
    CalculaAnclajeEscenario(&d, 0, &proyeccion, caja);
    EXPECT_EQ(6, d.m_anclaje[0]);
    EXPECT_EQ(10, d.m_anclaje[1]);
    // The camera ramp's pair is the ramp's own.
    EXPECT_EQ(-7, d.m_anclajeCamara[0]);
    EXPECT_EQ(0, GetModosOclusion().rampaCamara);
    EXPECT_EQ(0, GetModosOclusion().encarado);
    EXPECT_EQ(0, GetModosOclusion().tercero);
    CalculaAnclajeEscenario(nullptr, 0, &proyeccion, caja); // nothing to anchor: no harm
    ResetModosOclusion();
}
