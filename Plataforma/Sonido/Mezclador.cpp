// The software mixer and its three outputs.
#include "Plataforma/Sonido/Mezclador.h"

#include "Plataforma/Entorno.h"
#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"

#include "Plataforma/BibliotecaSDL.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace plat {

// Keeps PCM voices in a map by id and sums the playing ones into 16-bit stereo. Mezcla does the
// work: MezclaVoz resamples each voice into a shared 64-bit accumulator, moves its cursor and
// latches the notification offsets passed, and the sum is clipped at the end. SDL's callback
// drives Mezcla for the sound card, the owner calls it for memory, and SigueReloj calls it for the
// null output, which is why calls that depend on a cursor run SigueReloj first. One recursive
// mutex guards the voices against the audio thread.
struct CMezclador::Voz {
    FormatoPCM formato;
    std::vector<uint8_t> datos;
    uint32_t bloque = 4;
    uint32_t numFrames = 0;
    uint64_t pos = 0; // frames, 32.32 fixed point
    uint32_t frecuencia = FRECUENCIA_MEZCLA;
    int32_t volumen = 0;
    int32_t pan = 0;
    bool sonando = false;
    bool bucle = false;
    int numNotif = 0;
    uint32_t notif[MAX_NOTIFICACIONES] = {};
    // A latch stays set until LeeNotificacion takes it or SetNotificaciones resets it, so several
    // passes before one read count as one.
    std::atomic<uint8_t> latch[MAX_NOTIFICACIONES] = {};

    // The fraction is dropped, so the cursor sits on a frame boundary: pos 0x280000000 is frame
    // 2.5, which with 4-byte frames gives byte 8.
    uint32_t GetCursor() const { return uint32_t(pos >> 32) * bloque; }
    // Latches every offset in (desde, hasta]; with `cero` offset 0 as well.
    void Latch(uint32_t desde, uint32_t hasta, bool cero) {
        // The lower bound is excluded so that back-to-back spans do not latch the same offset
        // twice; offset 0 can therefore only latch through `cero`.
        for (int i = 0; i < numNotif; ++i)
            if ((notif[i] > desde && notif[i] <= hasta) || (cero && notif[i] == 0)) latch[i].store(1);
    }
};

SalidaAudio GetSalidaAudioEntorno() {
    return IsAudioNulo() ? SalidaAudio::Nula : SalidaAudio::SDL;
}

double GananciaDeMilibelios(int32_t mB) {
    // The floor gives a true 0 instead of 10^-5, and levels above 0 never amplify. In between,
    // -2000 gives 0.1.
    if (mB <= VOLUMEN_MINIMO) return 0.0;
    if (mB >= 0) return 1.0;
    return std::pow(10.0, mB / 2000.0);
}

CMezclador::CMezclador() = default;

CMezclador::~CMezclador() {
    Cierra();
}

namespace {

void LlamadaSDL(void* usuario, Uint8* flujo, int bytes) {
    // A stereo frame of 16-bit samples takes 4 bytes, so 4096 bytes ask for 1024 frames. SDL makes
    // this call on its own audio thread.
    static_cast<CMezclador*>(usuario)->Mezcla(reinterpret_cast<int16_t*>(flujo), uint32_t(bytes) / 4);
}

} // namespace

int CMezclador::AbreSDL() {
    if (!GetFuncionesSDL()) {
        Traza("Sound output not available: cannot load %s", kBibliotecaSDL);
        return 1;
    }
    if (Sdl().SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Traza("Sound output not available: %s", Sdl().SDL_GetError());
        return 1;
    }
    SDL_AudioSpec pedido{}, obtenido{};
    pedido.freq = int(FRECUENCIA_MEZCLA);
    pedido.format = AUDIO_S16SYS;
    pedido.channels = 2;
    pedido.samples = 1024;
    pedido.callback = LlamadaSDL;
    pedido.userdata = this;
    // The last argument allows no format changes, so SDL converts for the hardware and the
    // callback can rely on the requested rate and layout.
    m_dispositivoSDL = Sdl().SDL_OpenAudioDevice(nullptr, 0, &pedido, &obtenido, 0);
    if (m_dispositivoSDL == 0) {
        Traza("Sound output not available: %s", Sdl().SDL_GetError());
        Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 1;
    }
    // SDL opens a device paused; the callback starts running only from here.
    Sdl().SDL_PauseAudioDevice(m_dispositivoSDL, 0);
    return 0;
}

void CMezclador::CierraSDL() {
    // Zero means no device is open, which lets Cierra run for the other outputs, twice in a row or
    // after a failed open.
    if (m_dispositivoSDL == 0) return;
    Sdl().SDL_CloseAudioDevice(m_dispositivoSDL);
    m_dispositivoSDL = 0;
    Sdl().SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int CMezclador::Abre(SalidaAudio salida) {
    Cierra();
    m_salida = salida;
    // Restarting the time base keeps the null output from replaying time that passed before it was
    // opened.
    m_ultimoUs = GetReloj() ? GetReloj()->Microsegundos() : 0;
    m_restoUs = 0;
    if (salida == SalidaAudio::SDL && AbreSDL() != 0) return 1;
    m_bAbierto = true;
    return 0;
}

void CMezclador::Cierra() {
    // This must come before the lock: closing the device waits for a running callback, and that
    // callback needs m_mutex to finish Mezcla.
    CierraSDL();
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    m_voces.clear();
    m_bAbierto = false;
}

CMezclador::Voz* CMezclador::Find(uint32_t voz) {
    auto it = m_voces.find(voz);
    return it == m_voces.end() ? nullptr : it->second.get();
}

uint32_t CMezclador::CreaVoz(const FormatoPCM& formato, uint32_t bytes) {
    // At least one whole frame is required because SetPosicion uses numFrames - 1 and MezclaVoz
    // takes a remainder by the buffer's length.
    if (!formato.IsValido() || bytes < formato.GetBloque() || bytes % formato.GetBloque() != 0) return 0;
    std::unique_ptr<Voz> v(new (std::nothrow) Voz);
    if (!v) return 0;
    try {
        // Unsigned 8-bit samples rest at 0x80, so zeros would not be silence there.
        v->datos.assign(bytes, formato.bits == 8 ? 0x80 : 0);
    } catch (...) {
        return 0;
    }
    v->formato = formato;
    v->bloque = formato.GetBloque();
    v->numFrames = bytes / v->bloque;
    v->frecuencia = formato.frecuencia;
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    SigueReloj();
    uint32_t id = m_siguienteId++;
    // Id 0 means refusal to the callers, so the counter skips it when it wraps.
    if (m_siguienteId == 0) m_siguienteId = 1;
    m_voces[id] = std::move(v);
    return id;
}

void CMezclador::DestruyeVoz(uint32_t voz) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    m_voces.erase(voz);
}

uint8_t* CMezclador::Bloquea(uint32_t voz, uint32_t* bytes) {
    // On success the mutex stays held on return, so the same thread must call Desbloquea once. On
    // failure it is already released and Desbloquea must not be called.
    m_mutex.lock();
    SigueReloj();
    Voz* v = Find(voz);
    if (!v) {
        m_mutex.unlock();
        if (bytes) *bytes = 0;
        return nullptr;
    }
    if (bytes) *bytes = uint32_t(v->datos.size());
    return v->datos.data();
}

void CMezclador::Desbloquea() {
    m_mutex.unlock();
}

int CMezclador::Escribe(uint32_t voz, uint32_t offset, const void* datos, uint32_t n) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    Voz* v = Find(voz);
    if (!v || offset > v->datos.size()) return 1;
    // The check above keeps this subtraction from going below zero. With a 100-byte buffer, offset
    // 90 and n 20, 10 bytes are copied.
    n = std::min<uint32_t>(n, uint32_t(v->datos.size()) - offset);
    if (n) std::memcpy(v->datos.data() + offset, datos, n);
    return 0;
}

int CMezclador::Play(uint32_t voz, bool bucle) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    // Time already elapsed is mixed before the voice starts, so it is not charged to the new
    // sound.
    SigueReloj();
    Voz* v = Find(voz);
    if (!v) return 1;
    // Only a start from 0 latches offset 0; resuming midway or calling Play on a sounding voice
    // does not.
    if (!v->sonando && v->pos == 0) v->Latch(0, 0, true);
    v->sonando = true;
    v->bucle = bucle;
    return 0;
}

int CMezclador::Stop(uint32_t voz) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    SigueReloj();
    Voz* v = Find(voz);
    if (!v) return 1;
    // The position is kept, so a later Play resumes here, unlike a one-shot that ran out and went
    // back to 0.
    v->sonando = false;
    return 0;
}

int CMezclador::SetPosicion(uint32_t voz, uint32_t bytes) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    SigueReloj();
    Voz* v = Find(voz);
    if (!v) return 1;
    // Rounds down to a whole frame, and past the end goes to the last one: with 4-byte frames,
    // byte 10 becomes frame 2.
    uint32_t frame = bytes / v->bloque;
    if (frame >= v->numFrames) frame = v->numFrames - 1;
    v->pos = uint64_t(frame) << 32;
    return 0;
}

uint32_t CMezclador::GetPosicion(uint32_t voz) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    SigueReloj();
    Voz* v = Find(voz);
    return v ? v->GetCursor() : 0;
}

uint32_t CMezclador::GetEstado(uint32_t voz) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    SigueReloj();
    Voz* v = Find(voz);
    if (!v || !v->sonando) return 0;
    return ESTADO_SONANDO | (v->bucle ? ESTADO_BUCLE : 0);
}

int CMezclador::SetVolumen(uint32_t voz, int32_t mB) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    Voz* v = Find(voz);
    if (!v) return 1;
    // Levels do not affect how far a cursor moves, so no clock catch-up is needed here.
    v->volumen = std::clamp(mB, VOLUMEN_MINIMO, 0);
    return 0;
}

int32_t CMezclador::GetVolumen(uint32_t voz) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    Voz* v = Find(voz);
    return v ? v->volumen : VOLUMEN_MINIMO;
}

int CMezclador::SetPan(uint32_t voz, int32_t pan) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    Voz* v = Find(voz);
    if (!v) return 1;
    v->pan = std::clamp(pan, -PAN_MAXIMO, PAN_MAXIMO);
    return 0;
}

int32_t CMezclador::GetPan(uint32_t voz) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    Voz* v = Find(voz);
    return v ? v->pan : 0;
}

int CMezclador::SetFrecuencia(uint32_t voz, uint32_t hz) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    // Elapsed time has to be consumed at the old rate before the new one applies.
    SigueReloj();
    Voz* v = Find(voz);
    if (!v || hz == 0) return 1;
    v->frecuencia = hz;
    return 0;
}

uint32_t CMezclador::GetFrecuencia(uint32_t voz) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    Voz* v = Find(voz);
    return v ? v->frecuencia : 0;
}

bool CMezclador::ExisteVoz(uint32_t voz) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    return Find(voz) != nullptr;
}

int CMezclador::SetNotificaciones(uint32_t voz, const uint32_t* offsets, int n) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    Voz* v = Find(voz);
    if (!v || n < 0 || n > MAX_NOTIFICACIONES || (n > 0 && !offsets)) return 1;
    // Latch looks only at the first numNotif slots, so the zeros filling the rest are not taken
    // for offset 0.
    v->numNotif = n;
    for (int i = 0; i < MAX_NOTIFICACIONES; ++i) {
        v->notif[i] = i < n ? offsets[i] : 0;
        v->latch[i].store(0);
    }
    return 0;
}

bool CMezclador::LeeNotificacion(uint32_t voz, int indice) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    SigueReloj();
    Voz* v = Find(voz);
    if (!v || indice < 0 || indice >= MAX_NOTIFICACIONES) return false;
    return v->latch[indice].exchange(0) != 0;
}

void CMezclador::SetVolumenMaestro(int32_t mB) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    m_volumenMaestro = std::clamp(mB, VOLUMEN_MINIMO, 0);
}

int32_t CMezclador::GetVolumenMaestro() {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    return m_volumenMaestro;
}

int CMezclador::GetNumVoces() {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    return int(m_voces.size());
}

namespace {

template <bool OCHO, bool ESTEREO> inline void LeeFrame(const uint8_t* p, int32_t& i, int32_t& d) {
    if constexpr (OCHO) {
        // Centres the sample and widens it to 16-bit range: 0 gives -32768, 128 gives 0 and 255
        // gives 32512. Mono feeds both sides.
        i = (int32_t(p[0]) - 128) << 8;
        d = ESTEREO ? (int32_t(p[1]) - 128) << 8 : i;
    } else {
        i = int16_t(uint16_t(p[0] | (p[1] << 8)));
        d = ESTEREO ? int16_t(uint16_t(p[2] | (p[3] << 8))) : i;
    }
}

// One voice into the accumulator: linear interpolation between a frame and the next (the first
// frame again when looping, the same frame at the end of a one-shot), gains in 16.16.
template <bool OCHO, bool ESTEREO>
uint32_t MezclaFrames(const uint8_t* datos, uint32_t numFrames, uint64_t& pos, uint64_t paso, bool bucle,
                      int64_t gi, int64_t gd, int64_t* acc, uint32_t frames, uint32_t* finFrame, bool* fin) {
    constexpr uint32_t B = (OCHO ? 1 : 2) * (ESTEREO ? 2 : 1);
    const uint64_t limite = uint64_t(numFrames) << 32;
    uint32_t n = 0;
    for (; n < frames; ++n) {
        uint32_t f = uint32_t(pos >> 32);
        int32_t frac = int32_t((pos >> 16) & 0xFFFF);
        uint32_t sig = f + 1 < numFrames ? f + 1 : (bucle ? 0 : f);
        int32_t ai, ad, bi, bd;
        LeeFrame<OCHO, ESTEREO>(datos + size_t(f) * B, ai, ad);
        LeeFrame<OCHO, ESTEREO>(datos + size_t(sig) * B, bi, bd);
        // Two samples at the ends of the range differ by 65535: times a 16-bit fraction that needs 64 bits.
        int64_t si = ai + ((int64_t(bi - ai) * frac) >> 16);
        int64_t sd = ad + ((int64_t(bd - ad) * frac) >> 16);
        // The 16.16 gain stays in the sum, and clipping waits until all voices are added, so loud
        // voices can still cancel out.
        acc[2 * n] += si * gi;
        acc[2 * n + 1] += sd * gd;
        pos += paso;
        if (pos >= limite) {
            *finFrame = n;
            *fin = true;
            // Stops at the buffer's end with pos at or past the limit, leaving the wrap to
            // MezclaVoz; the + 1 counts the frame just mixed.
            return n + 1;
        }
    }
    *fin = false;
    return n;
}

using FuncionMezcla = uint32_t (*)(const uint8_t*, uint32_t, uint64_t&, uint64_t, bool, int64_t, int64_t,
                                   int64_t*, uint32_t, uint32_t*, bool*);

} // namespace

void CMezclador::MezclaVoz(Voz& v, int64_t* acumulado, uint32_t frames) {
    // Multiplying gains adds levels: -600 on the voice and -400 on the master sound like -1000.
    double g = GananciaDeMilibelios(v.volumen) * GananciaDeMilibelios(m_volumenMaestro);
    double gi = g, gd = g;
    // Pan only attenuates the opposite side: +2000 leaves the right alone and scales the left by
    // 0.1.
    if (v.pan > 0) gi *= GananciaDeMilibelios(-v.pan);
    if (v.pan < 0) gd *= GananciaDeMilibelios(v.pan);
    int64_t qi = std::llround(gi * 65536.0), qd = std::llround(gd * 65536.0);
    // Source frames per output frame in 32.32: 11025 Hz gives 0.5, so each source frame spans two
    // output frames.
    uint64_t paso = (uint64_t(v.frecuencia) << 32) / FRECUENCIA_MEZCLA;
    if (paso == 0) paso = 1;
    FuncionMezcla f = v.formato.bits == 8
                          ? (v.formato.canales == 2 ? MezclaFrames<true, true> : MezclaFrames<true, false>)
                          : (v.formato.canales == 2 ? MezclaFrames<false, true> : MezclaFrames<false, false>);
    uint32_t hecho = 0;
    // Each pass ends at the buffer's end or when the request is filled, so a short loop may take
    // many passes in one call.
    while (hecho < frames && v.sonando) {
        uint32_t antes = v.GetCursor();
        uint32_t finFrame = 0;
        bool fin = false;
        uint32_t n = f(v.datos.data(), v.numFrames, v.pos, paso, v.bucle, qi, qd,
                       acumulado + 2 * size_t(hecho), frames - hecho, &finFrame, &fin);
        hecho += n;
        if (!fin) {
            if (v.numNotif) v.Latch(antes, v.GetCursor(), false);
            break;
        }
        uint32_t tam = uint32_t(v.datos.size());
        // The span runs to the buffer's size, so an offset equal to its length latches too.
        v.Latch(antes, tam, false);
        // Keeping the overshoot holds the loop's pitch: in a 100-frame buffer, 100.5 continues at
        // 0.5. The remainder also covers a step longer than the buffer.
        v.pos %= uint64_t(v.numFrames) << 32;
        if (!v.bucle) {
            v.sonando = false;
            v.pos = 0;
            break;
        }
        // On the wrap: offset 0 and whatever the cursor has already passed in the new lap.
        v.Latch(0, v.GetCursor(), true);
    }
}

void CMezclador::Mezcla(int16_t* salida, uint32_t frames) {
    std::lock_guard<std::recursive_mutex> l(m_mutex);
    if (m_acumulado.size() < size_t(frames) * 2) m_acumulado.resize(size_t(frames) * 2);
    std::fill(m_acumulado.begin(), m_acumulado.begin() + size_t(frames) * 2, 0);
    for (auto& par : m_voces)
        if (par.second->sonando) MezclaVoz(*par.second, m_acumulado.data(), frames);
    // With no destination, cursors and latches have still advanced, which is all the null output
    // needs.
    if (!salida) return;
    for (size_t i = 0; i < size_t(frames) * 2; ++i)
        salida[i] = int16_t(std::clamp<int64_t>(m_acumulado[i] >> 16, -32768, 32767));
}

void CMezclador::SigueReloj() {
    // The other outputs are advanced by their own Mezcla calls; moving voices here too would count
    // time twice.
    if (m_salida != SalidaAudio::Nula || !m_bAbierto) return;
    int64_t ahora = GetReloj() ? GetReloj()->Microsegundos() : 0;
    int64_t us = ahora - m_ultimoUs;
    m_ultimoUs = ahora;
    if (us <= 0) return;
    // A long stall is not worth replaying past ten seconds: every sound is over by then or loops.
    us = std::min<int64_t>(us, 10000000);
    // The remainder carries fractions of a frame between calls: 1000 us gives 22 frames and leaves
    // 50000, so twenty such steps yield one extra frame.
    int64_t total = us * FRECUENCIA_MEZCLA + m_restoUs;
    uint32_t frames = uint32_t(total / 1000000);
    m_restoUs = total % 1000000;
    while (frames > 0) {
        // Mixing in pieces bounds the accumulator that Mezcla grows, whatever the length of the
        // stall.
        uint32_t n = std::min<uint32_t>(frames, 4096);
        Mezcla(nullptr, n);
        frames -= n;
    }
}

} // namespace plat
