// Test fixture: the demo's outdoor scenario loaded for frames drawn in software or through a device, with
// the animations' scenario lookup pointing at it, so that a drawable the game makes (lines, drop lines)
// lands in the frame; and the screen point of a world point of the framing.
#pragma once

#include "../EngineGrafico/D3DPrueba.h"

#include "EngineGrafico/Engine/CProyeccion.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "tools/EscenarioDemo.h"

#include <memory>

class EscenaDemoDispositivo : public D3DPrueba {
protected:
    static constexpr int32_t kAncho = 480, kAlto = 400;

    EscenaDemoDispositivo() { m_lado = kAncho; }
    void Configura(d3d::CConfiguracionAdaptador& config) override {
        D3DPrueba::Configura(config);
        RegistraDibujo2D();
    }
    void TearDown() override {
        SetFuncionEscenarioGrafico(nullptr, nullptr);
        m_escena.reset();
        g_pConfiguracionJuego = m_configAnterior;
        CSuperficieDibujo::SetAceleracion2D(true);
        D3DPrueba::TearDown();
        CDispositivoD3D::SetCliente(CLIENTE_ATLAS, nullptr);
    }
    // The scene framed at `posicion`, zoom 1, drawn through the device or in software.
    void Prepara(bool dispositivo, const float* posicion) {
        m_config.m_bAceleracionHardware = dispositivo ? 1 : 0;
        g_pConfiguracionJuego = &m_config;
        CSuperficieDibujo::SetAceleracion2D(dispositivo);
        ASSERT_EQ(0, m_buffer.Create(kAncho, kAlto));
        m_escena = std::make_unique<CEscenaDemo>();
        ASSERT_EQ(0, m_escena->Carga(ZELMAR_DEMO_DIR, kAncho, kAlto));
        m_escena->renderer->GetEncuadre()->Init(1.0f, posicion);
        m_escena->renderer->SetTamano(kAncho, kAlto);
        SetFuncionEscenarioGrafico(Escenario, &m_escena->escenario);
    }
    void Pantalla(const float* mundo, float* pantalla) const {
        float imagen[2];
        m_escena->renderer->GetProyeccion()->TransformPunto2D(imagen, mundo);
        m_escena->renderer->GetEncuadre()->ImagenAPantalla(pantalla, imagen);
    }
    void Fotograma(std::vector<uint16_t>& px) { DibujaFotogramaDemo(*m_escena, *m_disp, m_buffer, 0, px); }
    CConfiguracionJuego m_config;
    CConfiguracionJuego* m_configAnterior = g_pConfiguracionJuego;
    std::unique_ptr<CEscenaDemo> m_escena;
    CBufferMemoria16 m_buffer;

private:
    static CEscenarioGrafico* Escenario(int32_t, void* usuario) { return static_cast<CEscenarioGrafico*>(usuario); }
};
