// The device wrapper: format probe, failed creation, dynamic buffers, and resources made again after a
// reset so that the next frame draws the same pixels.
#include "D3DPrueba.h"

#include <string>

#include "Plataforma/CajaMensaje.h"
#include "utils/Textos/CTablaTextos.h"
#include "utils/Textos/EscritorSTR.h"

using namespace d3d;

namespace {

struct Vertice6 {
    float x, y, z, rhw;
    uint32_t color;
    float u, v;
};

// Records the order in which the device calls its clients.
struct ClienteRegistro : IClienteDispositivo {
    ClienteRegistro(std::string* r, char id) : registro(r), nombre(id) {}
    void OnCreate() override { *registro += std::string("C") + nombre; }
    void OnRestore() override { *registro += std::string("R") + nombre; }
    void OnRelease() override { *registro += std::string("L") + nombre; }
    void OnDestroy() override { *registro += std::string("D") + nombre; }
    void OnBeginFrame() override { *registro += std::string("F") + nombre; }
    std::string* registro;
    char nombre;
};

// The owner of a texture uploads it again after every re-creation, as the game's owners do.
struct ClienteTextura : IClienteDispositivo {
    void OnRestore() override { g_pDispositivoD3D->GetGestorTexturas()->UploadTextura(slot, pixels.data()); }
    int32_t slot = -1;
    std::vector<uint32_t> pixels;
};

class D3DFrame : public D3DPrueba {
protected:
    // Clear to blue, then one textured quad from (8, 8) to (40, 40) with block 30.
    void DibujaFrame(int32_t tex) {
        m_disp->SetRenderTarget(-1);
        m_disp->SetViewport(CRectD3D{0, 0, 64, 64}, 0.0f, 1.0f);
        m_disp->Clear(true, true, 0xFF0000FF, 1.0f);
        m_disp->BeginFrame();
        m_disp->BeginScene();
        auto* v = static_cast<Vertice6*>(m_disp->LockVertices(VERT_RHW_COLOR_TEX1, 6));
        ASSERT_NE(nullptr, v);
        const float a = 7.5f, b = 39.5f;
        const Vertice6 esquinas[6] = {{a, a, 0, 1, 0xFFFFFFFF, 0, 0}, {a, b, 0, 1, 0xFFFFFFFF, 0, 1},
                                      {b, a, 0, 1, 0xFFFFFFFF, 1, 0}, {b, b, 0, 1, 0xFFFFFFFF, 1, 1},
                                      {a, b, 0, 1, 0xFFFFFFFF, 0, 1}, {b, a, 0, 1, 0xFFFFFFFF, 1, 0}};
        memcpy(v, esquinas, sizeof(esquinas));
        m_disp->UnlockVertices(VERT_RHW_COLOR_TEX1);
        Pool()->SetTextura(tex, 0);
        m_disp->ApplyEstado(30);
        m_disp->DrawPrimitiva(VERT_RHW_COLOR_TEX1, D3DPT_TRIANGLELIST, 2);
        m_disp->EndScene();
        m_disp->EndFrame();
        ASSERT_EQ(0, m_disp->Present());
    }
};

} // namespace

TEST_F(D3DPrueba, ElSondeoDeFormatosSigueLoQueOfreceElAdaptador) {
    CConfiguracionAdaptador config;
    config.formatos[0] = false; // P8
    config.formatos[3] = false; // A4R4G4B4
    config.texturasRenderTarget = false;
    SetConfiguracionAdaptador(config);
    ASSERT_EQ(0, Crea());
    const struct {
        uint32_t formato;
        bool soportado;
    } casos[] = {{D3DFMT_P8, false},       {D3DFMT_A8, true},        {D3DFMT_A8L8, true},
                 {D3DFMT_A4R4G4B4, false}, {D3DFMT_R5G6B5, true},    {D3DFMT_A1R5G5B5, true},
                 {D3DFMT_A8R8G8B8, true},  {D3DFMT_X8R8G8B8, false}, {12345, false}};
    for (auto& c : casos)
        EXPECT_EQ(c.soportado, m_disp->IsFormatoSoportado(c.formato)) << c.formato;
    EXPECT_FALSE(m_disp->IsTexturasRenderTarget());
}

TEST_F(D3DPrueba, SinSistema3DOSinDispositivoCreateFalla) {
    CConfiguracionAdaptador config;
    config.disponible = false;
    SetConfiguracionAdaptador(config);
    // Without the 3D system the player is told so, in the texts of the global table.
    CTablaTextos tabla;
    const std::vector<uint8_t> str = CodificaSTR("DXE1 \"Zelmar\"\nDXE2 \"Falta DirectX\"\n");
    ASSERT_EQ(0, tabla.LoadMemoria(str.data(), str.size()));
    g_pTablaTextos = &tabla;
    struct Caja {
        std::string texto, titulo;
        uint32_t tipo = 0;
        int veces = 0;
    } caja;
    plat::SetFuncionCajaMensaje(
        [](const char* texto, const char* titulo, uint32_t tipo, void* u) {
            auto* c = static_cast<Caja*>(u);
            *c = {texto, titulo, tipo, c->veces + 1};
            return plat::IDOK;
        },
        &caja);
    EXPECT_EQ(1, Crea());
    plat::SetFuncionCajaMensaje(nullptr, nullptr);
    g_pTablaTextos = nullptr;
    EXPECT_FALSE(m_disp->IsCreado());
    EXPECT_EQ(1, caja.veces);
    EXPECT_EQ("Falta DirectX", caja.texto);
    EXPECT_EQ("Zelmar", caja.titulo);
    EXPECT_EQ(plat::MB_OK | plat::MB_ICONERROR, caja.tipo);
    ResetConfiguracionAdaptador();
    // A mode the device refuses leaves no device: that is a failure too, not a silent success.
    m_disp->Destroy();
    EXPECT_EQ(1, m_disp->Create(CDescModoVideo{0, 0, 16, 0}, nullptr));
    EXPECT_EQ(nullptr, m_disp->GetDispositivo());
    EXPECT_EQ(nullptr, m_disp->LockVertices(VERT_RHW_COLOR, 3));
}

TEST_F(D3DPrueba, LosBuffersDinamicosCrecenYSeDescartanAlLlenarse) {
    const uint32_t cap = m_disp->GetVerticesDinamicos(VERT_XYZ_COLOR_TEX2).capacidad;
    ASSERT_EQ(100u, cap);
    ASSERT_NE(nullptr, m_disp->LockVertices(VERT_RHW_COLOR, 10));
    m_disp->UnlockVertices(VERT_RHW_COLOR);
    // A batch as large as the buffer grows it to n + 100; the other buffers keep their write positions.
    ASSERT_NE(nullptr, m_disp->LockVertices(VERT_XYZ_COLOR_TEX2, cap));
    m_disp->UnlockVertices(VERT_XYZ_COLOR_TEX2);
    EXPECT_EQ(cap + 100, m_disp->GetVerticesDinamicos(VERT_XYZ_COLOR_TEX2).capacidad);
    EXPECT_EQ(10u, m_disp->GetVerticesDinamicos(VERT_RHW_COLOR).posicion);
    for (int f = 0; f < NUM_FORMATOS_VERTICES; f++)
        EXPECT_NE(nullptr, m_disp->GetVerticesDinamicos(f).buffer);

    // Two batches that together reach the capacity: the second starts again at 0.
    const uint32_t cap4 = m_disp->GetVerticesDinamicos(VERT_RHW_COLOR).capacidad;
    ASSERT_NE(nullptr, m_disp->LockVertices(VERT_RHW_COLOR, cap4 - 10));
    m_disp->UnlockVertices(VERT_RHW_COLOR);
    EXPECT_EQ(0u, m_disp->GetVerticesDinamicos(VERT_RHW_COLOR).inicioLote);
    ASSERT_NE(nullptr, m_disp->LockVertices(VERT_RHW_COLOR, 4));
    m_disp->UnlockVertices(VERT_RHW_COLOR);
    EXPECT_EQ(cap4 - 10, m_disp->GetVerticesDinamicos(VERT_RHW_COLOR).inicioLote);

    // Bad requests get null.
    EXPECT_EQ(nullptr, m_disp->LockVertices(-1, 3));
    EXPECT_EQ(nullptr, m_disp->LockVertices(NUM_FORMATOS_VERTICES, 3));
    EXPECT_EQ(nullptr, m_disp->LockVertices(VERT_RHW_COLOR, 0x7FFFFFFF));
    EXPECT_EQ(nullptr, m_disp->LockIndices(NUM_INDICES_DINAMICOS + 1));
}

TEST_F(D3DPrueba, UnResetSueltaYRehaceLosRecursosEnOrdenDosVeces) {
    std::string registro;
    ClienteRegistro clientes[NUM_CLIENTES_DISPOSITIVO] = {
        {&registro, '0'}, {&registro, '1'}, {&registro, '2'}, {&registro, '3'}, {&registro, '4'}};
    for (int i = 0; i < NUM_CLIENTES_DISPOSITIVO; i++)
        CDispositivoD3D::SetCliente(ClienteDispositivo(i), &clientes[i]);
    uint32_t antes = m_disp->GetNumCreacionesRecursos();
    m_disp->ResetDispositivo(CDescModoVideo{64, 64, 16, 0});
    EXPECT_EQ(antes + 1, m_disp->GetNumCreacionesRecursos());
    EXPECT_EQ("L0L1L2L3L4R0R1R2R3R4", registro);
    registro.clear();
    m_disp->BeginFrame();
    EXPECT_EQ(antes + 2, m_disp->GetNumCreacionesRecursos());
    EXPECT_EQ("L0L1L2L3L4R0R1R2R3R4F0F1F2F3F4", registro);
    registro.clear();
    m_disp->BeginFrame();
    EXPECT_EQ(antes + 2, m_disp->GetNumCreacionesRecursos());
    EXPECT_EQ("F0F1F2F3F4", registro);
    registro.clear();
    m_disp->Destroy();
    EXPECT_EQ("L0L1L2L3L4D4D3D2D1D0", registro);
    for (int i = 0; i < NUM_CLIENTES_DISPOSITIVO; i++)
        CDispositivoD3D::SetCliente(ClienteDispositivo(i), nullptr);
}

TEST_F(D3DFrame, TrasUnResetTodoSeRehaceYElFrameSiguienteDibujaLoMismo) {
    ClienteTextura cliente;
    for (uint32_t y = 0; y < 16; y++)
        for (uint32_t x = 0; x < 16; x++)
            cliente.pixels.push_back(0xFF000000u | (x * 16) << 16 | (y * 16) << 8);
    cliente.slot = Pool()->CreateTextura(D3DFMT_A8R8G8B8, 16, 16, 0, -1);
    ASSERT_NE(-1, cliente.slot);
    Pool()->UploadTextura(cliente.slot, cliente.pixels.data());
    // A render-target texture and a palette live in the pool across the reset too.
    int32_t rt = Pool()->CreateTextura(D3DFMT_A8R8G8B8, 32, 32, 1, -1);
    ASSERT_NE(-1, rt);
    CDispositivoD3D::SetCliente(CLIENTE_APLICACION, &cliente);

    DibujaFrame(cliente.slot);
    const plat::CSuperficieMemoria& captura = Dev()->GetCaptura();
    std::vector<uint16_t> primero;
    for (int y = 0; y < captura.GetAlto(); y++)
        for (int x = 0; x < captura.GetAncho(); x++)
            primero.push_back(captura.GetPixel(x, y));
    ASSERT_EQ(64u * 64, primero.size());
    EXPECT_NE(Pixel(2, 2), Pixel(30, 20));
    EXPECT_NE(Pixel(10, 10), Pixel(38, 38));

    CDispositivo* dev = Dev();
    m_disp->ResetDispositivo(CDescModoVideo{64, 64, 16, 0});
    // The reset went through on the same device: nothing of ours was left alive to refuse it.
    EXPECT_EQ(dev, Dev());
    EXPECT_FALSE(Dev()->IsPerdido());
    for (int32_t k = 0; k < NUM_ESTADOS_D3D; k++)
        EXPECT_NE(uint32_t(-1), m_disp->GetTokenEstado(k)) << k;
    for (int f = 0; f < NUM_FORMATOS_VERTICES; f++)
        EXPECT_NE(nullptr, m_disp->GetVerticesDinamicos(f).buffer);
    EXPECT_NE(nullptr, m_disp->GetIndicesDinamicos().buffer);
    EXPECT_NE(nullptr, Pool()->GetTextura(cliente.slot)->GetTextura());
    EXPECT_NE(nullptr, Pool()->GetTextura(rt)->GetTextura());

    DibujaFrame(cliente.slot);
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 64; x++)
            ASSERT_EQ(primero[size_t(y) * 64 + x], Pixel(x, y)) << x << "," << y;
    CDispositivoD3D::SetCliente(CLIENTE_APLICACION, nullptr);
}

TEST_F(D3DFrame, DibujarEnUnaTexturaYVolverAlBackBuffer) {
    int32_t rt = Pool()->CreateTextura(D3DFMT_A8R8G8B8, 32, 32, 1, -1);
    ASSERT_NE(-1, rt);
    m_disp->BeginScene();
    m_disp->SetRenderTarget(rt, 0);
    EXPECT_EQ(rt, CDispositivoD3D::GetRenderTargetActual());
    m_disp->Clear(true, true, 0xFFFF0000, 1.0f);
    m_disp->EndScene();
    // A new scene must not lose track of the texture target: -1 really goes back to the back buffer.
    m_disp->BeginScene();
    m_disp->SetRenderTarget(-1);
    m_disp->Clear(true, false, 0xFF00FF00, 1.0f);
    m_disp->EndScene();
    ASSERT_EQ(0, m_disp->Present());
    EXPECT_EQ(0x07E0, Pixel(63, 63));
    EXPECT_EQ(0xFFFF0000u, Pool()->GetTextura(rt)->GetSuperficie()->LeePixel(31, 31));
}

namespace {

struct Vertice4 {
    float x, y, z, rhw;
    uint32_t color;
};

// An indexed draw reads the last vertex batch through indices of the last index batch: indices count from
// the batch's first vertex, so a batch that does not start at 0 still draws its own quad.
TEST_F(D3DFrame, UnDibujoIndexadoUsaLosUltimosLotes) {
    m_disp->SetRenderTarget(-1);
    m_disp->SetViewport(CRectD3D{0, 0, 64, 64}, 0.0f, 1.0f);
    m_disp->Clear(true, true, 0xFF000000, 1.0f);
    m_disp->BeginFrame();
    m_disp->BeginScene();
    auto quad = [&](float x0, float x1, uint32_t color) {
        auto* v = static_cast<Vertice4*>(m_disp->LockVertices(VERT_RHW_COLOR, 4));
        ASSERT_NE(nullptr, v);
        const float y0 = 7.5f, y1 = 15.5f;
        const Vertice4 e[4] = {
            {x0, y0, 0, 1, color}, {x1, y0, 0, 1, color}, {x0, y1, 0, 1, color}, {x1, y1, 0, 1, color}};
        memcpy(v, e, sizeof e);
        m_disp->UnlockVertices(VERT_RHW_COLOR);
    };
    auto indices = [&](std::initializer_list<uint16_t> lista) {
        uint16_t* i = m_disp->LockIndices(uint32_t(lista.size()));
        ASSERT_NE(nullptr, i);
        memcpy(i, lista.begin(), lista.size() * 2);
        m_disp->UnlockIndices();
    };
    quad(7.5f, 15.5f, 0xFF00FF00); // never drawn
    indices({3, 3, 3});
    quad(31.5f, 39.5f, 0xFFFF0000);
    indices({0, 1, 2, 2, 1, 3});
    m_disp->ApplyEstado(33);
    m_disp->DrawPrimitivaIndexada(VERT_RHW_COLOR, D3DPT_TRIANGLELIST, 2);
    m_disp->EndScene();
    m_disp->EndFrame();
    ASSERT_EQ(0, m_disp->Present());
    ASSERT_EQ(1u, Dev()->GetRegistro().size());
    EXPECT_TRUE(Dev()->GetRegistro()[0].indexado);
    EXPECT_EQ(4u, Dev()->GetRegistro()[0].numVertices);
    EXPECT_EQ(0xF800, Pixel(32, 8));
    EXPECT_EQ(0xF800, Pixel(39, 15));
    EXPECT_EQ(0x0000, Pixel(8, 8));
    EXPECT_EQ(0x0000, Pixel(40, 8));
}

} // namespace
