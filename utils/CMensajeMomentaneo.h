// The one transient status line of the screen: a text shown for 75 frames unless a newer one
// replaces it.
#pragma once

#include <cstdint>

class CMensajeMomentaneo {
public:
    static constexpr int MAX_CARACTERES = 255;
    static constexpr int32_t FRAMES_VISIBLE = 75;

    CMensajeMomentaneo() = default;
    ~CMensajeMomentaneo() { m_inicializado = false; }

    int Init();
    // Keeps at most 255 characters; null shows an empty line.
    void Set(const char* texto);
    void Tick();
    // The text while it is still shown, else null.
    const char* GetTexto() const;
    bool IsInicializado() const { return m_inicializado; }

private:
    bool m_inicializado = false;
    char m_texto[MAX_CARACTERES + 1] = {};
    int32_t m_cuentaAtras = 0;
};

extern CMensajeMomentaneo* g_pMensajeMomentaneo;
