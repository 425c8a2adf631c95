// Base of the game-controller reader: the slots the frame loop and the application call.
#pragma once

struct CRegistro32;

class CLectorMandoBase {
public:
    CLectorMandoBase() = default;
    virtual ~CLectorMandoBase() { m_iniciado = false; }

    virtual int Init() = 0;
    virtual void Reset() {}
    // The 32-byte controller state, or null when the reader keeps none.
    virtual const CRegistro32* GetEstado() { return nullptr; }
    virtual int GetNumMandos() { return 0; }
    virtual bool IsConectado() { return false; }
    // Once per frame, from the main loop.
    virtual void Poll() = 0;

    bool IsIniciado() const { return m_iniciado; }

protected:
    bool m_iniciado = false;
};
