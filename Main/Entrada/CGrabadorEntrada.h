// The input recorder: a start context, then frame by frame the run-length coded state of the polled
// keys, the mouse buttons and every delivered input event, as the text lines of a .ROL recording; a
// numbered trace beside it, and the quick-save checkpoint.
#pragma once

#include <cstdint>

#include "Main/Entrada/CContextoGrabacion.h"
#include "Main/Entrada/EnlacesEntrada.h"

class CFichero;
class CFicheroDisco;

class CGrabadorEntrada : public IGrabadorEntrada {
public:
    static constexpr const char* kTraza = "DebugInfo.Rec";
    static constexpr const char* kTrazaCheckpoint = "DebugInfo.Sav";

    CGrabadorEntrada() { Init(); }
    ~CGrabadorEntrada() override;
    CGrabadorEntrada(const CGrabadorEntrada&) = delete;
    CGrabadorEntrada& operator=(const CGrabadorEntrada&) = delete;

    void Init();
    int Start(int32_t mision, const char* fichero, uint8_t opcionA, uint8_t opcionB, bool traza) override;
    void Stop() override;
    void WriteFrame(uint32_t teclas, uint32_t botones) override;
    void WriteEvento(const CEventoEntrada& evento) override;
    void WriteCapturaPerdida() override;
    void WriteRatonFuera() override;
    void WriteMovimiento(int32_t dx, int32_t dy, int32_t dz) override;
    void Save(const char* copia, const char* cabecera, uint8_t opcionB, uint8_t opcionA) override;
    int Continue(const char* copia, const char* cabecera) override;
    uint8_t GetOpcionA() const override { return m_copia.opcionA; }
    uint8_t GetOpcionB() const override { return m_copia.opcionB; }
    void AddTexto(const char* texto) override;
    bool IsTraza() const override { return m_bTraza; }

    void SetMarca() { m_bMarca = true; }
    bool IsAbierto() const { return m_bAbierto; }
    uint32_t GetNumFrames() const { return m_frames; }

    // The line name of an event code; null for codes that are not written.
    static const char* GetNombreEvento(int32_t codigo);
    // The event code of a line name; 0 when it names none.
    static int32_t GetCodigoEvento(const char* nombre);

private:
    void Linea(const char* formato, ...) __attribute__((format(printf, 2, 3)));
    void Flush();
    void CierraRunFinal();
    void CierraFicheros();
    void AbreTraza(int modo);

    bool m_bAbierto = false;
    uint32_t m_frames = 0;
    uint32_t m_run = 0;
    bool m_bPendiente = false;
    uint32_t m_teclas = 0;
    uint32_t m_teclasRun = 0;
    uint32_t m_botones = 0;
    bool m_bMarca = false;
    CContextoGrabacion m_contexto;
    CContextoGrabacion m_copia;
    CFicheroDisco* m_pTraza = nullptr;
    CFicheroDisco* m_pFichero = nullptr;
    char m_nombre[260] = {};
    bool m_bTraza = false;
};

extern CGrabadorEntrada* g_pGrabadorEntrada;
