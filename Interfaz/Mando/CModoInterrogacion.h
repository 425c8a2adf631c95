// The help pointer: while the interface is in its help mode this hook sees every mouse message before
// the windows do; a left click asks the window under the pointer for its help topic, a right click ends
// the mode.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Juego/Objetos/CGanchoEntrada.h"

class V_Ventana;

class CModoInterrogacion : public CGanchoEntrada {
public:
    // Called once on the right click that ends the mode (the owner takes the hook out).
    explicit CModoInterrogacion(std::function<void()> alAcabar) : m_alAcabar(std::move(alAcabar)) {}
    ~CModoInterrogacion() override { Free(); }

    uint8_t Free() override;
    void OnMensaje(ISistemaVentanas* sistema, const CEventoEntrada& mensaje) override;
    int32_t GetPrioridad() override { return 10; }
    bool Captura() override { return IsInicializado(); }

    // The topic the last left click found; empty before one, over a window without help, or once the
    // mouse has moved on.
    const std::u16string& GetTema() const { return m_tema; }
    // The innermost window under the point that leads to a help topic (searched from the deepest up).
    static std::u16string BuscaTema(const V_Ventana* raiz, int32_t x, int32_t y);

private:
    std::function<void()> m_alAcabar;
    std::u16string m_tema;
    int32_t m_punto[2] = {0, 0};
    static constexpr int32_t kHolgura = 4;
};
