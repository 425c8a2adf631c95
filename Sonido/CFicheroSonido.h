// A sound file read by name: ".WAV" (RIFF PCM with an optional "smpl" loop point) or ".OGC"
// (a 28-byte header of our own followed by an Ogg Vorbis stream decoded to 16-bit PCM), handed
// out whole or piece by piece.
#pragma once

#include "Sonido/CDatosSonido.h"

#include <cstdint>

class CFichero;

class CFicheroSonido {
public:
    static constexpr int TIPO_OTRO = -1;
    static constexpr int TIPO_WAV = 0;
    static constexpr int TIPO_OGC = 1;
    static constexpr uint32_t TAM_CABECERA_OGC = 28;

    CFicheroSonido() = default;
    ~CFicheroSonido() { Close(); }
    CFicheroSonido(const CFicheroSonido&) = delete;
    CFicheroSonido& operator=(const CFicheroSonido&) = delete;

    // 0 on success; 1 when the file is missing, non-zero when its header or stream is bad (its
    // name then goes to the trace channel).
    int Open(const char* nombre, CFormatoSonido* formato);
    void Close();
    // Bytes actually delivered; the rest of the buffer keeps its content.
    uint32_t Read(void* buffer, uint32_t bytes);
    void SeekDatos(uint32_t offset);
    // True when an .OGC stream has just switched to its "_LOOP.OGC" companion.
    bool Restart(int32_t inicioBucle);
    uint32_t GetPosicion();
    void SeekLoopOgc();
    void DescartaPendientes();

    int GetTipo() const { return m_tipo; }
    bool IsAbierto() const { return m_pFichero != nullptr; }
    const char* GetNombre() const { return m_nombre; }
    const CFormatoSonido& GetFormato() const { return m_formato; }

    // A decoded float sample as 16-bit PCM: x 32767, truncated, clamped.
    static int16_t ConvierteMuestra(float v);

private:
    int OpenWav();
    int OpenVorbis();
    void FreeVorbis();
    bool LeePagina();
    uint32_t Decodifica(uint8_t* buffer, uint32_t bytes);

    struct EstadoVorbis;
    CFichero* m_pFichero = nullptr;
    int m_tipo = TIPO_OTRO;
    int32_t m_inicioDatos = 0;
    EstadoVorbis* m_pVorbis = nullptr;
    uint32_t m_cabecera[7] = {};
    bool m_bFicheroBucle = false;
    bool m_bFin = false;
    CFormatoSonido m_formato;
    char m_nombre[260] = {};
};
