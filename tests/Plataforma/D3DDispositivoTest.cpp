// The 3D device's life: the format probe and capability switches, locks and pitch, copies, state blocks,
// reset and loss, presenting with its capture and the draw log, and refused calls.
#include "D3DComun.h"

#include "Plataforma/SuperficieMemoria.h"
#include "Plataforma/Traza.h"

#include <cstdlib>
#include <functional>
#include <string>

#include <limits>

using namespace d3dprueba;

namespace {

class D3DAmbos : public EnAmbos<D3DPrueba> {};
INSTANTIATE_TEST_SUITE_P(Dispositivos, D3DAmbos, ::testing::Bool(), NombreDispositivo);

TEST_P(D3DAmbos, FormatProbeFollowsTheAdapterConfiguration) {
    CConfiguracionAdaptador config;
    config.formatos[0] = false; // no palettised textures
    config.texturasRenderTarget = false;
    SetConfiguracionAdaptador(config);
    Crea();
    const D3DFORMAT tabla[7] = {D3DFMT_P8,     D3DFMT_A8,       D3DFMT_A8L8,    D3DFMT_A4R4G4B4,
                                D3DFMT_R5G6B5, D3DFMT_A1R5G5B5, D3DFMT_A8R8G8B8};
    for (int i = 0; i < 7; i++) {
        HRESULT esperado = i == 0 ? D3DERR_NOTAVAILABLE : D3D_OK;
        EXPECT_EQ(m_d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, 0, D3DRTYPE_TEXTURE, tabla[i]),
                  esperado)
            << tabla[i];
    }
    EXPECT_EQ(
        m_d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, 0, D3DRTYPE_TEXTURE, D3DFMT_X8R8G8B8),
        D3DERR_NOTAVAILABLE);
    EXPECT_EQ(m_d3d->CheckDeviceFormat(0, D3DDEVTYPE_HAL, D3DFMT_R5G6B5, D3DUSAGE_RENDERTARGET,
                                       D3DRTYPE_TEXTURE, D3DFMT_A8R8G8B8),
              D3DERR_NOTAVAILABLE);
    // The device refuses what the adapter does not offer.
    CTextura* t = nullptr;
    EXPECT_EQ(m_dev->CreateTexture(16, 16, 1, 0, D3DFMT_P8, D3DPOOL_MANAGED, &t), D3DERR_INVALIDCALL);
    EXPECT_EQ(t, nullptr);
    EXPECT_EQ(m_dev->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &t),
              D3DERR_INVALIDCALL);

    // Switched back on, the same calls work: the switch is read when asked, not at creation.
    ResetConfiguracionAdaptador();
    ASSERT_EQ(m_dev->CreateTexture(16, 16, 1, 0, D3DFMT_P8, D3DPOOL_MANAGED, &t), D3D_OK);
    t->Release();

    D3DDISPLAYMODE modo;
    ASSERT_EQ(m_d3d->GetAdapterDisplayMode(0, &modo), D3D_OK);
    EXPECT_EQ(modo.Format, D3DFMT_R5G6B5);
}

TEST_P(D3DAmbos, CreationRefusals) {
    CConfiguracionAdaptador config;
    config.disponible = false;
    SetConfiguracionAdaptador(config);
    EXPECT_EQ(Direct3DCreate8(D3D_SDK_VERSION), nullptr);
    ResetConfiguracionAdaptador();
    EXPECT_EQ(Direct3DCreate8(120), nullptr);

    m_d3d = Direct3DCreate8(D3D_SDK_VERSION);
    ASSERT_NE(m_d3d, nullptr);
    struct Caso {
        uint32_t w, h;
        D3DFORMAT formato;
        int32_t ventana;
        HRESULT esperado;
    } casos[] = {
        {800, 600, D3DFMT_R5G6B5, 0, D3D_OK},
        {800, 600, D3DFMT_UNKNOWN, 1, D3D_OK}, // a window takes the desktop's 16-bit format
        {800, 600, D3DFMT_UNKNOWN, 0, D3DERR_INVALIDCALL},
        {800, 600, D3DFMT_A8R8G8B8, 0, D3DERR_INVALIDCALL},
        {0, 600, D3DFMT_R5G6B5, 1, D3DERR_INVALIDCALL},
    };
    for (const Caso& c : casos) {
        D3DPRESENT_PARAMETERS p = Parametros(c.w, c.h);
        p.BackBufferFormat = c.formato;
        p.Windowed = c.ventana;
        CDispositivo* d = nullptr;
        EXPECT_EQ(m_d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, 0, &p, &d), c.esperado) << c.formato;
        if (d) {
            CSuperficie* bb = nullptr;
            d->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
            EXPECT_EQ(bb->GetFormato(), D3DFMT_R5G6B5);
            bb->Release();
            d->Release();
        } else {
            EXPECT_NE(c.esperado, D3D_OK);
        }
    }
}

TEST_P(D3DAmbos, LocksHonourThePitchAndRefuseBadRectangles) {
    CConfiguracionAdaptador config;
    config.rellenoFilas = 12;
    SetConfiguracionAdaptador(config);
    Crea(4, 4);
    CTextura* t = nullptr;
    ASSERT_EQ(m_dev->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t), D3D_OK);
    D3DLOCKED_RECT lr;
    RECT r = {1, 2, 3, 4};
    ASSERT_EQ(t->LockRect(0, &lr, &r, 0), D3D_OK);
    EXPECT_NE(lr.Pitch, 4 * 4);
    // Write (2, 3) through the rectangle's pointer and pitch.
    uint32_t rojo = 0xFFFF0000;
    memcpy(static_cast<uint8_t*>(lr.pBits) + lr.Pitch + 4, &rojo, 4);
    EXPECT_EQ(t->LockRect(0, &lr, nullptr, 0), D3DERR_INVALIDCALL); // already locked
    t->UnlockRect(0);
    EXPECT_EQ(t->GetSuperficie()->LeePixel(2, 3), rojo);
    EXPECT_EQ(t->UnlockRect(0), D3DERR_INVALIDCALL);

    RECT malos[] = {{0, 0, 5, 1}, {-1, 0, 1, 1}, {2, 2, 2, 3}, {0, 3, 1, 2}};
    for (const RECT& m : malos) {
        EXPECT_EQ(t->LockRect(0, &lr, &m, 0), D3DERR_INVALIDCALL);
        EXPECT_EQ(lr.pBits, nullptr);
    }
    // Render targets cannot be locked; the back buffer only when asked for as lockable (it was).
    CTextura* rt = nullptr;
    ASSERT_EQ(m_dev->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &rt),
              D3D_OK);
    EXPECT_EQ(rt->LockRect(0, &lr, nullptr, 0), D3DERR_INVALIDCALL);
    CSuperficie* bb = nullptr;
    m_dev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
    ASSERT_EQ(bb->LockRect(&lr, nullptr, 0), D3D_OK);
    EXPECT_GE(uint32_t(lr.Pitch), 4u * 2);
    bb->UnlockRect();
    bb->Release();
    rt->Release();
    t->Release();
}

TEST_P(D3DAmbos, CopyRectsBetweenTexturesOfOneFormat) {
    Crea();
    CTextura *a = nullptr, *b = nullptr, *c = nullptr;
    m_dev->CreateTexture(4, 4, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &a);
    m_dev->CreateTexture(8, 8, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &b);
    m_dev->CreateTexture(8, 8, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &c);
    std::vector<std::vector<uint8_t>> texels;
    for (int i = 0; i < 16; i++)
        texels.push_back({uint8_t(i), 0});
    Rellena(a, texels);
    RECT r = {1, 1, 3, 2};
    POINT p = {6, 7};
    ASSERT_EQ(m_dev->CopyRects(a->GetSuperficie(), &r, 1, b->GetSuperficie(), &p), D3D_OK);
    EXPECT_EQ(b->GetSuperficie()->GetDatos()[7 * b->GetSuperficie()->GetPitch() + 12], 5);
    EXPECT_EQ(b->GetSuperficie()->GetDatos()[7 * b->GetSuperficie()->GetPitch() + 14], 6);
    POINT fuera = {7, 7};
    EXPECT_EQ(m_dev->CopyRects(a->GetSuperficie(), &r, 1, b->GetSuperficie(), &fuera), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_dev->CopyRects(a->GetSuperficie(), &r, 1, c->GetSuperficie(), &p), D3DERR_INVALIDCALL);
    a->Release();
    b->Release();
    c->Release();
}

TEST_P(D3DAmbos, StateBlocksRecordApplyAndDelete) {
    Crea();
    CTextura* t = nullptr;
    m_dev->CreateTexture(4, 4, 1, 0, D3DFMT_A8, D3DPOOL_MANAGED, &t);
    ASSERT_EQ(m_dev->BeginStateBlock(), D3D_OK);
    EXPECT_EQ(m_dev->BeginStateBlock(), D3DERR_INVALIDCALL);
    m_dev->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    m_dev->SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_ADD);
    m_dev->SetTexture(0, t);
    uint32_t token = 0;
    ASSERT_EQ(m_dev->EndStateBlock(&token), D3D_OK);
    EXPECT_NE(token, 0u);
    EXPECT_EQ(t->Release(), 1u); // the block keeps the texture alive
    // Recording applied nothing.
    uint32_t v;
    m_dev->GetRenderState(D3DRS_SRCBLEND, &v);
    EXPECT_EQ(v, uint32_t(D3DBLEND_ONE));
    CTextura* ligada = nullptr;
    m_dev->GetTexture(0, &ligada);
    EXPECT_EQ(ligada, nullptr);

    // Applying changes the recorded states only.
    m_dev->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    ASSERT_EQ(m_dev->ApplyStateBlock(token), D3D_OK);
    m_dev->GetRenderState(D3DRS_SRCBLEND, &v);
    EXPECT_EQ(v, uint32_t(D3DBLEND_SRCALPHA));
    m_dev->GetRenderState(D3DRS_DESTBLEND, &v);
    EXPECT_EQ(v, uint32_t(D3DBLEND_ONE));
    m_dev->GetTextureStageState(1, D3DTSS_COLOROP, &v);
    EXPECT_EQ(v, uint32_t(D3DTOP_ADD));
    m_dev->GetTexture(0, &ligada);
    EXPECT_EQ(ligada, t);
    ligada->Release();

    ASSERT_EQ(m_dev->DeleteStateBlock(token), D3D_OK);
    EXPECT_EQ(m_dev->ApplyStateBlock(token), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_dev->DeleteStateBlock(token), D3DERR_INVALIDCALL);
    m_dev->SetTexture(0, nullptr); // last reference: the texture goes
}

TEST_P(D3DAmbos, ResetNeedsDefaultPoolObjectsReleased) {
    Crea(8, 8);
    CTextura *rt = nullptr, *gestionada = nullptr;
    CBufferVertices* vb = nullptr;
    CSuperficie* bb = nullptr;
    ASSERT_EQ(m_dev->CreateTexture(4, 4, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &rt),
              D3D_OK);
    ASSERT_EQ(m_dev->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &gestionada), D3D_OK);
    ASSERT_EQ(m_dev->CreateVertexBuffer(100, D3DUSAGE_DYNAMIC, FVF_COL, D3DPOOL_DEFAULT, &vb), D3D_OK);
    m_dev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
    m_dev->SetTexture(0, gestionada);
    m_dev->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);

    D3DPRESENT_PARAMETERS p = Parametros(16, 12);
    EXPECT_EQ(m_dev->Reset(&p), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_dev->TestCooperativeLevel(), D3DERR_DEVICENOTRESET);
    EXPECT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    rt->Release();
    vb->Release();
    EXPECT_EQ(m_dev->Reset(&p), D3DERR_INVALIDCALL); // the back buffer is still held
    bb->Release();
    ASSERT_EQ(m_dev->Reset(&p), D3D_OK);
    EXPECT_EQ(m_dev->TestCooperativeLevel(), D3D_OK);

    // A new back buffer of the new size, states back to their defaults, bindings dropped; managed textures
    // stay.
    m_dev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
    EXPECT_EQ(bb->GetAncho(), 16u);
    EXPECT_EQ(bb->GetAlto(), 12u);
    bb->Release();
    uint32_t v;
    m_dev->GetRenderState(D3DRS_ALPHABLENDENABLE, &v);
    EXPECT_EQ(v, 0u);
    EXPECT_EQ(gestionada->GetReferencias(), 1u);
    D3DVIEWPORT8 vp;
    m_dev->GetViewport(&vp);
    EXPECT_EQ(vp.Width, 16u);
    gestionada->Release();

    // A forced loss: draws do nothing, presents fail until a reset.
    m_dev->ForzarPerdida();
    EXPECT_EQ(Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(-0.5f, -0.5f, 4, 4, 0xFFFFFFFF)), D3D_OK);
    EXPECT_EQ(BB(0, 0), 0xFF000000u);
    EXPECT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    ASSERT_EQ(m_dev->Reset(&p), D3D_OK);
    EXPECT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}

TEST_P(D3DAmbos, PresentHandsTheFrameOverAndLogsDraws) {
    CConfiguracionAdaptador config;
    config.registrarDibujos = true;
    config.rellenoFilas = 6;
    SetConfiguracionAdaptador(config);
    Crea(5, 3);
    struct {
        int llamadas = 0, ancho = 0, alto = 0;
        uint16_t pixel = 0;
    } r;
    plat::SetPresentador([&r](const uint16_t* p, int w, int h, int pitch) {
        r.llamadas++;
        r.ancho = w;
        r.alto = h;
        r.pixel = p[pitch / 2 * 1 + 2]; // (2, 1), rows `pitch` bytes apart
    });
    CTextura* t = nullptr;
    m_dev->CreateTexture(1, 1, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &t);
    Rellena(t, {{0x1F, 0xF8}});
    m_dev->SetTexture(0, t);
    m_dev->SetRenderState(D3DRS_TEXTUREFACTOR, 0x12345678);
    ASSERT_EQ(Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(1.5f, 0.5f, 2.5f, 1.5f, 0xFFFFFFFF)), D3D_OK);

    // Present is refused inside a scene.
    m_dev->BeginScene();
    EXPECT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_INVALIDCALL);
    m_dev->EndScene();
    ASSERT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    plat::SetPresentador(nullptr);

    EXPECT_EQ(r.llamadas, 1);
    EXPECT_EQ(r.ancho, 5);
    EXPECT_EQ(r.alto, 3);
    EXPECT_EQ(r.pixel, 0xF81F); // the default stage modulates the texture by white
    EXPECT_EQ(m_dev->GetNumPresentes(), 1u);
    ASSERT_EQ(m_dev->GetCaptura().GetAncho(), 5);
    EXPECT_EQ(m_dev->GetCaptura().GetPixel(2, 1), 0xF81F);
    EXPECT_EQ(m_dev->GetCaptura().GetPixel(0, 0), 0);

    ASSERT_EQ(m_dev->GetRegistro().size(), 1u);
    const CRegistroDibujo& d = m_dev->GetRegistro()[0];
    EXPECT_EQ(d.fvf, FVF_TEX);
    EXPECT_EQ(d.tipo, D3DPT_TRIANGLELIST);
    EXPECT_EQ(d.numPrimitivas, 2u);
    EXPECT_EQ(d.texturas[0], t);
    EXPECT_EQ(d.formatosTextura[0], D3DFMT_R5G6B5);
    EXPECT_EQ(d.estado.render[D3DRS_TEXTUREFACTOR], 0x12345678u);
    m_dev->SetTexture(0, nullptr);
    t->Release();
}

// The capture is the frame as it was presented, whatever reaches the back buffer afterwards, and the next
// Present takes what the back buffer then holds.
TEST_P(D3DAmbos, TheCaptureKeepsThePresentedFrameWhateverTheBackBufferGoesThrough) {
    constexpr uint16_t ROJO = 0xF800, AZUL = 0x001F;
    struct Caso {
        const char* nombre;
        std::function<void()> despues;
        uint16_t siguiente; // (0, 0) at the next Present
    };
    const Caso casos[] = {
        {"draw", [this] { Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(-0.5f, -0.5f, 3.5f, 2.5f, 0xFF0000FF)); },
         AZUL},
        {"clear", [this] { m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF0000FF, 1, 0); }, AZUL},
        {"lock",
         [this] {
             CSuperficie* bb = nullptr;
             m_dev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
             D3DLOCKED_RECT lr;
             ASSERT_EQ(bb->LockRect(&lr, nullptr, 0), D3D_OK);
             *static_cast<uint16_t*>(lr.pBits) = AZUL;
             bb->UnlockRect();
             bb->Release();
         },
         AZUL},
        {"copy",
         [this] {
             CTextura* tex = nullptr;
             m_dev->CreateTexture(1, 1, 1, 0, D3DFMT_R5G6B5, D3DPOOL_MANAGED, &tex);
             Rellena(tex, {{0x1F, 0x00}});
             CSuperficie *origen = nullptr, *bb = nullptr;
             tex->GetSurfaceLevel(0, &origen);
             m_dev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
             ASSERT_EQ(m_dev->CopyRects(origen, nullptr, 0, bb, nullptr), D3D_OK);
             bb->Release();
             origen->Release();
             tex->Release();
         },
         AZUL},
        {"reset",
         [this] {
             D3DPRESENT_PARAMETERS p = Parametros(4, 3);
             ASSERT_EQ(m_dev->Reset(&p), D3D_OK);
         },
         0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        Crea(4, 3);
        m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFF0000, 1, 0);
        ASSERT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        c.despues();
        ASSERT_EQ(m_dev->GetCaptura().GetAncho(), 4);
        EXPECT_EQ(m_dev->GetCaptura().GetPixel(0, 0), ROJO);
        EXPECT_EQ(m_dev->GetCaptura().GetPixel(3, 2), ROJO);
        ASSERT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        EXPECT_EQ(m_dev->GetCaptura().GetPixel(0, 0), c.siguiente);
        // The device goes with a frame presented and not read back.
        m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1, 0);
        ASSERT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        Suelta();
    }
}

// A back buffer the game still holds when its device goes tells nobody of later writes.
TEST_P(D3DAmbos, ABackBufferOutlivingItsDeviceStaysUsable) {
    Crea(4, 3);
    CSuperficie* bb = nullptr;
    m_dev->GetBackBuffer(0, D3DBACKBUFFER_TYPE_MONO, &bb);
    ASSERT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    m_dev->Release();
    m_dev = nullptr;
    D3DLOCKED_RECT lr;
    ASSERT_EQ(bb->LockRect(&lr, nullptr, 0), D3D_OK);
    *static_cast<uint16_t*>(lr.pBits) = 0x001F;
    bb->UnlockRect();
    EXPECT_EQ(bb->LeePixel(0, 0), 0xFF0000FFu);
    bb->Release();
}

// The presenter reads each row at the pitch it is given as 16-bit texels, whatever padding the rows have.
TEST_P(D3DAmbos, ThePresenterGetsWholeTexelsWhateverTheRowPadding) {
    for (uint32_t relleno : {6u, 5u}) {
        SCOPED_TRACE(relleno);
        CConfiguracionAdaptador config;
        config.rellenoFilas = relleno;
        SetConfiguracionAdaptador(config);
        Crea(5, 3);
        ASSERT_EQ(Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(1.5f, 0.5f, 2.5f, 1.5f, 0xFFFF00FF)), D3D_OK);
        int pitch = 0;
        uint16_t pixel = 0;
        plat::SetPresentador([&](const uint16_t* p, int, int, int pitchBytes) {
            pitch = pitchBytes;
            pixel = p[pitchBytes / 2 + 2]; // (2, 1)
        });
        ASSERT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        plat::SetPresentador(nullptr);
        EXPECT_EQ(pitch % 2, 0);
        EXPECT_EQ(pixel, 0xF81F);
        Suelta();
    }
}

// Clears of the whole target and of a viewport, of colour and of depth, reach every reader in the order
// they were made, whether or not anything was drawn between them.
TEST_P(D3DAmbos, ClearsOfTheWholeTargetAndOfAViewportLandInOrder) {
    Crea(8, 8);
    constexpr uint32_t ROJO = 0xFFFF0000, VERDE = 0xFF00FF00, AZUL = 0xFF0000FF, NEGRO = 0xFF000000;
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, ROJO, 1.0f, 0);
    EXPECT_EQ(BB(5, 5), ROJO);
    D3DVIEWPORT8 vp{2, 2, 4, 4, 0, 1};
    ASSERT_EQ(m_dev->SetViewport(&vp), D3D_OK);
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, VERDE, 0.25f, 0);
    vp = {0, 0, 8, 8, 0, 1};
    ASSERT_EQ(m_dev->SetViewport(&vp), D3D_OK);
    m_dev->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    // At depth 0.5: in front of the whole clear, behind the viewport's.
    ASSERT_EQ(Dibuja(FVF_TEX, D3DPT_TRIANGLELIST, Quad(-0.5f, -0.5f, 7.5f, 7.5f, AZUL)), D3D_OK);
    EXPECT_EQ(BB(0, 0), AZUL);
    EXPECT_EQ(BB(3, 3), VERDE);
    EXPECT_EQ(BB(5, 5), VERDE);
    EXPECT_EQ(BB(6, 6), AZUL);
    EXPECT_EQ(BB(7, 7), AZUL);
    // Black over a drawn target, and over a target cleared and never drawn.
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    EXPECT_EQ(BB(3, 3), NEGRO);
    EXPECT_EQ(BB(0, 0), NEGRO);
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, ROJO, 1.0f, 0);
    m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    EXPECT_EQ(BB(7, 0), NEGRO);
}

TEST_P(D3DAmbos, RefusedCallsDrawNothingAndNeverReadPastBuffers) {
    Crea(4, 4);
    // Outside a scene.
    CBufferVertices* vb = nullptr;
    ASSERT_EQ(m_dev->CreateVertexBuffer(sizeof(VCol) * 3, 0, FVF_COL, D3DPOOL_MANAGED, &vb), D3D_OK);
    m_dev->SetVertexShader(FVF_COL);
    m_dev->SetStreamSource(0, vb, sizeof(VCol));
    EXPECT_EQ(m_dev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);
    m_dev->BeginScene();
    EXPECT_EQ(m_dev->BeginScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_dev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3D_OK);
    EXPECT_EQ(m_dev->DrawPrimitive(D3DPT_TRIANGLELIST, 1, 1), D3DERR_INVALIDCALL); // past the buffer
    EXPECT_EQ(m_dev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_dev->DrawPrimitive(D3DPT_POINTLIST, 0, 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_dev->DrawPrimitive(D3DPT_TRIANGLELIST, 0xFFFFFFF0u, 0x7FFFFFFF), D3DERR_INVALIDCALL);
    // A stride longer than the buffer's records.
    m_dev->SetStreamSource(0, vb, sizeof(VCol) * 2);
    EXPECT_EQ(m_dev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);
    uint8_t* p;
    vb->Lock(0, 0, &p, 0); // drawing from a locked buffer
    m_dev->SetStreamSource(0, vb, sizeof(VCol));
    EXPECT_EQ(m_dev->DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1), D3DERR_INVALIDCALL);
    vb->Unlock();
    m_dev->EndScene();
    EXPECT_EQ(m_dev->EndScene(), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_dev->SetVertexShader(D3DFVF_XYZ | 0x10), D3DERR_INVALIDCALL); // normals are not read
    EXPECT_EQ(vb->Lock(sizeof(VCol) * 3, 1, &p, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_dev->SetRenderState(D3DRENDERSTATETYPE(4000), 1), D3DERR_INVALIDCALL);
    EXPECT_EQ(m_dev->SetTextureStageState(8, D3DTSS_COLOROP, 1), D3DERR_INVALIDCALL);
    D3DVIEWPORT8 vp = {2, 0, 3, 4, 0, 1};
    EXPECT_EQ(m_dev->SetViewport(&vp), D3DERR_INVALIDCALL);
    m_dev->SetStreamSource(0, nullptr, 0);
    vb->Release();

    // Hostile vertex values: NaN and huge coordinates are dropped or clipped, never written out of bounds.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<VCol> raros = {{nan, 0, 0, 1, ~0u},    {1e30f, 1e30f, 0, 1, ~0u}, {0, 3, 0, 1, ~0u},
                               {-1e30f, 0, 0, 0, ~0u}, {1e30f, 1e30f, 0, 1, ~0u}, {0, 3, 0, 1, ~0u}};
    EXPECT_EQ(Dibuja(FVF_COL, D3DPT_TRIANGLELIST, raros), D3D_OK);
    std::vector<VXyz> lejos = {{1e30f, 0, 0.5f, ~0u}, {0, 1e-30f, 0.5f, ~0u}, {0, 0, 0, ~0u}};
    EXPECT_EQ(Dibuja(D3DFVF_XYZ | D3DFVF_DIFFUSE, D3DPT_TRIANGLELIST, lejos), D3D_OK);
}

// Asked for the GPU device where no OpenGL context can be had (here: no window system), the adapter says so
// on the trace channel and hands out the software device.
TEST_F(D3DPrueba, AFailedGpuStartFallsBackToTheSoftwareDevice) {
    std::string trazas;
    plat::SetCapturaTraza([](const char* l, void* u) { *static_cast<std::string*>(u) += l; }, &trazas);
    setenv("ZELMAR_DEVICE", "gl", 1);
    m_d3d = Direct3DCreate8(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS p = Parametros(8, 8);
    int ventana = 0; // any window: the null video backend gives it no context
    EXPECT_EQ(m_d3d->CreateDevice(0, D3DDEVTYPE_HAL, &ventana, 0, &p, &m_dev), D3D_OK);
    unsetenv("ZELMAR_DEVICE");
    plat::SetCapturaTraza(nullptr, nullptr);
    ASSERT_NE(m_dev, nullptr);
    EXPECT_EQ(m_dev->GetTipo(), TipoDispositivo::SOFTWARE);
    EXPECT_NE(trazas.find("using the software device"), std::string::npos) << trazas;
}

} // namespace

// The software device's next clear of the whole back buffer hands the presented frame's memory to the
// capture instead of copying it, and the capture still shows that frame.
TEST_F(D3DPrueba, TheNextClearTradesThePresentedFrameIntoTheCapture) {
    Crea(64, 32);
    for (uint32_t color : {0xFFFF0000u, 0xFF0000FFu}) {
        m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, color, 1, 0);
        ASSERT_EQ(Dibuja(FVF_COL, D3DPT_TRIANGLELIST,
                         std::vector<VCol>{{1.5f, 1.5f, 0, 1, 0xFFFFFFFF},
                                           {9.5f, 1.5f, 0, 1, 0xFFFFFFFF},
                                           {1.5f, 9.5f, 0, 1, 0xFFFFFFFF}}),
                  D3D_OK);
        ASSERT_EQ(m_dev->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
        const uint8_t* presentado = static_cast<const CSuperficie*>(m_dev->GetBackBufferDirecto())->GetDatos();
        m_dev->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF00FF00, 1, 0);
        const plat::CSuperficieMemoria& captura = m_dev->GetCaptura();
        EXPECT_EQ(reinterpret_cast<const uint8_t*>(captura.GetPixels()), presentado);
        EXPECT_EQ(captura.GetPixel(40, 20), color == 0xFFFF0000u ? 0xF800 : 0x001F);
        EXPECT_EQ(captura.GetPixel(3, 3), 0xFFFF);
        EXPECT_EQ(BB(40, 20), 0xFF00FF00u);
    }
}
