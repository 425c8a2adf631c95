// Shared set-up of the 2D device-path tests: a windowed software device with the 2D client hung on it
// and its draw log on, a frame bracket that presents, and run-length pictures built in memory.
#pragma once

#include "D3DPrueba.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "EngineGrafico/Libreria/Mezclas16.h"

class Dibujo2DPrueba : public D3DPrueba {
protected:
    static constexpr int kLado = 128;

    Dibujo2DPrueba() { m_lado = kLado; }
    void Configura(d3d::CConfiguracionAdaptador& config) override {
        D3DPrueba::Configura(config);
        RegistraDibujo2D();
    }
    void TearDown() override {
        D3DPrueba::TearDown();
        CDispositivoD3D::SetCliente(CLIENTE_ATLAS, nullptr);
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
};

inline uint16_t RGB565(uint32_t argb) {
    return RGB565De(argb >> 16 & 255, argb >> 8 & 255, argb & 255);
}
