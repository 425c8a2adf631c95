// The test screen (6): the window kit's test window on grey, over the whole screen; its window system
// takes every input with the test tag. The command line's developer switch opens it.
#pragma once

#include <cstdint>

#include "Interfaz/Ventanas/CSistemaVentanas.h"
#include "Main/Aplicacion/CPantalla.h"

class CVentanaPrueba;

class CPantallaPrueba : public CPantalla {
public:
    static constexpr int32_t kContexto = 3;

    ~CPantallaPrueba() override { Free(); }
    int Init();
    void Free();
    void Update() override { m_sistema.Update(); }
    void Draw(CSuperficieDibujo* superficie) override;
    bool OnInput(const CEventoEntrada& evento) override;
    void Enter() override;
    void OnRatonFuera() override { m_sistema.OnMouseLeave(); }
    void OnCapturaPerdida() override { m_sistema.OnCapturaPerdida(); }
    int GetCursor() override { return m_sistema.GetCursor(); }

    CVentanaPrueba* GetVentana() const { return m_ventana; }
    CSistemaVentanas& GetSistema() { return m_sistema; }

private:
    CSistemaVentanas m_sistema;
    CVentanaPrueba* m_ventana = nullptr; // the root, owned by the window system
};
