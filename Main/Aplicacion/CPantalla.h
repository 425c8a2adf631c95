// The screen base class: what the application object asks of each of its numbered screens.
#pragma once

#include <cstdint>

struct CEventoEntrada;
class CSuperficieDibujo;

class CPantalla {
public:
    virtual ~CPantalla() = default;
    virtual void Reset() { m_bInicializada = false; }
    virtual void Update() = 0;
    virtual void Draw(CSuperficieDibujo* superficie) = 0;
    virtual bool OnInput(const CEventoEntrada& evento) = 0;
    virtual void OnRatonFuera() {}
    virtual void OnCapturaPerdida() {}
    virtual void Enter() {}
    virtual void Leave() {}
    virtual void PrepareMision() {}
    virtual void PreparePartida() {}
    virtual void PrepareMisionReiniciada() {}
    virtual void HookMenu1() {}
    virtual void HookMenu2() {}
    virtual void PrepareMisionGrabada() {}
    virtual int SetArgumento(void* argumento) {
        (void)argumento;
        return 0;
    }
    virtual void PrepareReproduccion() {}
    virtual void Forward1(int32_t valor) { (void)valor; }
    virtual void Forward2(int32_t valor) { (void)valor; }
    virtual void Hook(int32_t valor) { (void)valor; }
    virtual int Consulta() { return 0; }
    virtual int GetCursor() { return 0; }
    // What the mission script hands to the current screen: a message to a cut-scene (by name) and every
    // mission event.
    virtual void OnNotificacion(const char* nombre) { (void)nombre; }
    virtual void OnEventoMision(uint32_t codigo) { (void)codigo; }
    // True for a screen whose OnEventoMision does something: the mission script hands the others none.
    virtual bool IsOyeEventosMision() const { return false; }
    // After the display device was reset: device objects of the screen's own are made again.
    virtual void RestoreRecursos() {}

    bool IsInicializada() const { return m_bInicializada; }

protected:
    bool m_bInicializada = false;
};
