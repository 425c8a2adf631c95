// The software mixer that stands in for the sound card: PCM voices mixed into 22,050 Hz 16-bit
// stereo, with gains and pans in hundredths of a decibel, rates with resampling and latched
// notification offsets. Its output goes to SDL audio, to a silent sink that follows the clock, or
// to memory for tests.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace plat {

constexpr uint32_t FRECUENCIA_MEZCLA = 22050;
constexpr int32_t VOLUMEN_MINIMO = -10000; // hundredths of a decibel: silence
constexpr int32_t PAN_MAXIMO = 10000;
constexpr int MAX_NOTIFICACIONES = 3;

// Status bits of a voice, with the values the game's status texts test.
constexpr uint32_t ESTADO_SONANDO = 0x1;
constexpr uint32_t ESTADO_BUCLE = 0x4;

struct FormatoPCM {
    uint32_t frecuencia = FRECUENCIA_MEZCLA;
    uint16_t bits = 16;   // 8 (unsigned) or 16 (signed)
    uint16_t canales = 2; // 1 or 2
    uint32_t GetBloque() const { return uint32_t(bits / 8) * canales; }
    bool IsValido() const {
        return (bits == 8 || bits == 16) && (canales == 1 || canales == 2) && frecuencia != 0;
    }
};

enum class SalidaAudio {
    Memoria, // nothing advances except the owner's calls to Mezcla
    Nula,    // silent; voices advance with the clock of Plataforma/Reloj
    SDL,     // the sound card through SDL audio
};

// The output the environment asks for: Nula under ZELMAR_AUDIO=null, else SDL.
SalidaAudio GetSalidaAudioEntorno();

// Linear gain of a level in hundredths of a decibel: 10^(mB / 2000), 0 at -10000 and below.
double GananciaDeMilibelios(int32_t mB);

class CMezclador {
public:
    CMezclador();
    ~CMezclador();
    CMezclador(const CMezclador&) = delete;
    CMezclador& operator=(const CMezclador&) = delete;

    // Opens the output. 0 on success; non-zero (and closed) when SDL audio cannot be opened.
    int Abre(SalidaAudio salida);
    // Stops the output and drops every voice.
    void Cierra();
    bool IsAbierto() const { return m_bAbierto; }
    SalidaAudio GetSalida() const { return m_salida; }

    // A voice of `bytes` bytes (a whole number of frames), silent, stopped at 0. 0 when refused.
    uint32_t CreaVoz(const FormatoPCM& formato, uint32_t bytes);
    void DestruyeVoz(uint32_t voz);

    // The whole buffer, written by the caller between Bloquea and Desbloquea; the mixer waits meanwhile.
    uint8_t* Bloquea(uint32_t voz, uint32_t* bytes);
    void Desbloquea();
    // Copies bytes into the buffer at an offset; the part beyond the buffer is cut. 0 when done.
    int Escribe(uint32_t voz, uint32_t offset, const void* datos, uint32_t n);

    int Play(uint32_t voz, bool bucle);
    int Stop(uint32_t voz);
    int SetPosicion(uint32_t voz, uint32_t bytes);
    uint32_t GetPosicion(uint32_t voz);
    uint32_t GetEstado(uint32_t voz);
    int SetVolumen(uint32_t voz, int32_t mB);
    int32_t GetVolumen(uint32_t voz);
    int SetPan(uint32_t voz, int32_t pan);
    int32_t GetPan(uint32_t voz);
    int SetFrecuencia(uint32_t voz, uint32_t hz);
    uint32_t GetFrecuencia(uint32_t voz);
    bool ExisteVoz(uint32_t voz);

    // Up to three byte offsets; each latches when the cursor reaches it (offset 0 also when the
    // voice starts at 0 and on every wrap). Replaces earlier offsets and clears their latches.
    int SetNotificaciones(uint32_t voz, const uint32_t* offsets, int n);
    // Reads and clears one latch.
    bool LeeNotificacion(uint32_t voz, int indice);

    void SetVolumenMaestro(int32_t mB);
    int32_t GetVolumenMaestro();

    // Mixes `frames` output frames (interleaved left, right) and advances every playing voice.
    void Mezcla(int16_t* salida, uint32_t frames);
    // The null output's step: mixes and drops as many frames as the clock moved on since the last call.
    void SigueReloj();

    int GetNumVoces();

private:
    struct Voz;
    Voz* Find(uint32_t voz);
    void MezclaVoz(Voz& v, int64_t* acumulado, uint32_t frames);
    int AbreSDL();
    void CierraSDL();

    std::recursive_mutex m_mutex;
    std::unordered_map<uint32_t, std::unique_ptr<Voz>> m_voces;
    std::vector<int64_t> m_acumulado;
    uint32_t m_siguienteId = 1;
    int32_t m_volumenMaestro = 0;
    bool m_bAbierto = false;
    SalidaAudio m_salida = SalidaAudio::Memoria;
    uint32_t m_dispositivoSDL = 0;
    int64_t m_ultimoUs = 0;
    int64_t m_restoUs = 0; // microsecond x rate remainder of the null output's clock
};

} // namespace plat
