// Shared set-up of the device wrapper tests: a windowed device (64 x 64 unless a fixture asks for another
// side) with its draw log on, and small run-length pictures built in memory.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CModoVideo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "Plataforma/D3D/Direct3D.h"
#include "utils/LittleEndian.h"
#include "ImagenRLEPrueba.h"

class D3DPrueba : public ::testing::Test {
protected:
    void SetUp() override {
        d3d::CConfiguracionAdaptador config;
        config.registrarDibujos = true;
        Configura(config);
        ASSERT_EQ(0, Crea());
    }
    void TearDown() override {
        delete m_disp;
        m_disp = nullptr;
        g_pDispositivoD3D = nullptr;
        d3d::ResetConfiguracionAdaptador();
    }
    virtual void Configura(d3d::CConfiguracionAdaptador& config) { d3d::SetConfiguracionAdaptador(config); }
    int Crea() {
        delete m_disp;
        m_disp = new CDispositivoD3D();
        g_pDispositivoD3D = m_disp;
        return m_disp->Create(CDescModoVideo{m_lado, m_lado, 16, 0}, nullptr);
    }
    // The device made anew as the GPU one over OpenGL without a window (Mesa's software OpenGL in the
    // suite); false when no such context could be had, and the test skips.
    bool CreaGL() {
        d3d::CConfiguracionAdaptador c = d3d::GetConfiguracionAdaptador();
        c.gpuSinVentana = true;
        d3d::SetConfiguracionAdaptador(c);
        EXPECT_EQ(0, Crea());
        return m_disp->IsCreado() && Dev()->GetTipo() == d3d::TipoDispositivo::GL;
    }
    static constexpr const char* kSinGL = "no OpenGL 3.3 core context through EGL (Mesa llvmpipe)";
    d3d::CDispositivo* Dev() { return m_disp->GetDispositivo(); }
    CGestorTexturas* Pool() { return m_disp->GetGestorTexturas(); }
    uint16_t Pixel(int x, int y) { return Dev()->GetCaptura().GetPixel(x, y); }

    CDispositivoD3D* m_disp = nullptr;
    int32_t m_lado = 64;
};
