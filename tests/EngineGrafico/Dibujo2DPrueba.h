// Shared set-up of the 2D device-path tests: a windowed software device with the 2D client hung on it
// and its draw log on, a frame bracket that presents, and run-length pictures built in memory.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CModoVideo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "Plataforma/D3D/Direct3D.h"
#include "utils/LittleEndian.h"
#include "ImagenRLEPrueba.h"

class Dibujo2DPrueba : public ::testing::Test {
protected:
    static constexpr int kLado = 128;

    void SetUp() override {
        d3d::CConfiguracionAdaptador config;
        config.registrarDibujos = true;
        d3d::SetConfiguracionAdaptador(config);
        RegistraDibujo2D();
        m_disp = new CDispositivoD3D();
        g_pDispositivoD3D = m_disp;
        ASSERT_EQ(0, m_disp->Create(CDescModoVideo{kLado, kLado, 16, 0}, nullptr));
    }
    void TearDown() override {
        delete m_disp;
        g_pDispositivoD3D = nullptr;
        CDispositivoD3D::SetCliente(CLIENTE_ATLAS, nullptr);
        d3d::ResetConfiguracionAdaptador();
    }
    // Starts a frame on the back buffer cleared to `fondo` (ARGB).
    void Empieza(uint32_t fondo) {
        m_disp->SetRenderTarget(-1);
        m_disp->SetViewport({0, 0, kLado, kLado}, 0.0f, 1.0f);
        m_disp->Clear(true, true, fondo, 1.0f);
        m_disp->BeginFrame();
        m_disp->BeginScene();
        Dev()->VaciaRegistro();
    }
    void Termina() {
        m_disp->EndScene();
        m_disp->EndFrame();
        m_disp->Present();
    }
    d3d::CDispositivo* Dev() { return m_disp->GetDispositivo(); }
    CGestorTexturas* Pool() { return m_disp->GetGestorTexturas(); }
    uint16_t Pixel(int x, int y) { return Dev()->GetCaptura().GetPixel(x, y); }
    // An A8R8G8B8 pool texture filled by f(x, y).
    template <class F> int32_t CreaTextura(uint32_t ancho, uint32_t alto, F f) {
        int32_t slot = Pool()->CreateTextura(d3d::D3DFMT_A8R8G8B8, ancho, alto, 0, -1);
        std::vector<uint32_t> texels(size_t(ancho) * alto);
        for (uint32_t y = 0; y < alto; y++)
            for (uint32_t x = 0; x < ancho; x++)
                texels[size_t(y) * ancho + x] = f(x, y);
        Pool()->UploadTextura(slot, texels.data());
        return slot;
    }

    CDispositivoD3D* m_disp = nullptr;
};


inline uint16_t RGB565(uint32_t argb) {
    return uint16_t((argb >> 8 & 0xF800) | (argb >> 5 & 0x07E0) | (argb >> 3 & 0x001F));
}
