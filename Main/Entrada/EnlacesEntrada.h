// What the dispatcher and the queue ask of the input recorder and the input player. The recorder and
// the player implement these; until they exist the dispatcher runs with neither.
#pragma once

#include <cstdint>

struct CEventoEntrada;
class CSuperficieDibujo;

class IGrabadorEntrada {
public:
    virtual ~IGrabadorEntrada() = default;
    virtual int Start(int32_t mision, const char* fichero, uint8_t opcionA, uint8_t opcionB, bool traza) = 0;
    virtual void Stop() = 0;
    virtual void WriteFrame(uint32_t teclas, uint32_t botones) = 0;
    virtual void WriteEvento(const CEventoEntrada& evento) = 0;
    virtual void WriteCapturaPerdida() = 0;
    virtual void WriteRatonFuera() = 0;
    virtual void WriteMovimiento(int32_t dx, int32_t dy, int32_t dz) = 0;
    virtual void Save(const char* copia, const char* cabecera, uint8_t opcionB, uint8_t opcionA) = 0;
    virtual int Continue(const char* copia, const char* cabecera) = 0;
    virtual uint8_t GetOpcionA() const = 0;
    virtual uint8_t GetOpcionB() const = 0;
    virtual void AddTexto(const char* texto) = 0;
    virtual bool IsTraza() const = 0;
};

class IReproductorEntrada {
public:
    virtual ~IReproductorEntrada() = default;
    virtual int Start(const char* fichero, const char* prefijoCaptura, bool traza, bool absoluto) = 0;
    virtual void Update() = 0;
    virtual void Close() = 0;
    virtual void SetCaptura(bool activa) = 0;
    virtual void AddTexto(const char* texto) = 0;
    virtual uint32_t GetEstadoTeclas() const = 0;
    virtual uint32_t GetEstadoBotones() const = 0;
    virtual bool IsFin() const = 0;
    virtual void SetFin() = 0;
    virtual int32_t GetFramesDesdeFin() const = 0;
    virtual int32_t GetMision() const = 0;
    virtual uint8_t GetOpcionA() const = 0;
    virtual uint8_t GetOpcionB() const = 0;
    virtual bool IsTraza() const = 0;
    // The playback's picture overlay, drawn once per painted frame.
    virtual void Draw(CSuperficieDibujo* superficie) = 0;
};
