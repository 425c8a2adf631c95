// A software device of the screen's size for tests that read what a window draws on the frame (text
// goes through the device's work texture, so it shows only on a device): each frame is cleared, drawn
// by the caller and presented, and its pixels come back in RGB565, row after row.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "EngineGrafico/Libreria/CBufferPixels.h"
#include "EngineGrafico/Libreria/CModoVideo.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "Plataforma/D3D/Direct3D.h"

class CFotogramaPrueba {
public:
    CFotogramaPrueba(int32_t ancho = 800, int32_t alto = 600) : m_ancho(ancho), m_alto(alto) {
        d3d::CConfiguracionAdaptador config;
        d3d::SetConfiguracionAdaptador(config);
        RegistraDibujo2D();
        m_antes = g_pDispositivoD3D;
        m_aceleracion = CSuperficieDibujo::IsAceleracion2D();
        CSuperficieDibujo::SetAceleracion2D(true);
        m_disp = std::make_unique<CDispositivoD3D>();
        g_pDispositivoD3D = m_disp.get();
        m_creado = m_disp->Create(CDescModoVideo{ancho, alto, 16, 0}, nullptr) == 0;
        m_buffer.Create(ancho, alto);
        superficie.SetBuffer(&m_buffer);
    }
    ~CFotogramaPrueba() {
        m_disp.reset();
        g_pDispositivoD3D = m_antes;
        CDispositivoD3D::SetCliente(CLIENTE_ATLAS, nullptr);
        CSuperficieDibujo::SetAceleracion2D(m_aceleracion);
        d3d::ResetConfiguracionAdaptador();
    }
    CFotogramaPrueba(const CFotogramaPrueba&) = delete;
    CFotogramaPrueba& operator=(const CFotogramaPrueba&) = delete;

    bool IsCreado() const { return m_creado; }
    // One frame on black, drawn by `dibuja` on `superficie`.
    std::vector<uint16_t> Dibuja(const std::function<void()>& dibuja) {
        m_disp->SetRenderTarget(-1);
        m_disp->SetViewport(CRectD3D{0, 0, m_ancho, m_alto}, 0.0f, 1.0f);
        m_disp->Clear(true, true, 0xff000000u, 1.0f);
        m_disp->BeginFrame();
        m_disp->BeginScene();
        dibuja();
        m_disp->EndScene();
        m_disp->EndFrame();
        m_disp->Present();
        std::vector<uint16_t> r;
        r.reserve(size_t(m_ancho) * size_t(m_alto));
        for (int32_t y = 0; y < m_alto; ++y)
            for (int32_t x = 0; x < m_ancho; ++x)
                r.push_back(m_disp->GetDispositivo()->GetCaptura().GetPixel(x, y));
        return r;
    }
    int32_t GetAncho() const { return m_ancho; }
    CSuperficieDibujo superficie;

private:
    int32_t m_ancho, m_alto;
    bool m_creado = false, m_aceleracion = false;
    CDispositivoD3D* m_antes = nullptr;
    std::unique_ptr<CDispositivoD3D> m_disp;
    CBufferMemoria16 m_buffer;
};
