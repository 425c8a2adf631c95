// The video mode: set-up, release and restore of the mode, the software frame buffers and the copy
// of the software frame into the back buffer.
#include "EngineGrafico/Libreria/CModoVideo.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <type_traits>

#include "Plataforma/SuperficieMemoria.h"
#include "Plataforma/Traza.h"

namespace {

// The stand-in back buffer while no 3D device is plugged in.
class CDispositivoMemoria : public IDispositivoModo {
public:
    // The window pointer is ignored: this device needs only the size, and the surface allocates
    // its own pixels.
    int Create(const CDescModoVideo& modo, void*) override {
        return m_superficie.Create(modo.ancho, modo.alto);
    }
    void ReleaseRecursos() override {}
    int ResetDispositivo(const CDescModoVideo& modo) override {
        // A reset to the size already held keeps the surface and its contents; only a new size
        // makes it again.
        if (modo.ancho == m_superficie.GetAncho() && modo.alto == m_superficie.GetAlto()) return 0;
        return m_superficie.Create(modo.ancho, modo.alto);
    }
    int LockBackBuffer(CDescBackBuffer& d) override {
        uint16_t* bits = nullptr;
        int pitch = 0;
        // A failed lock returns before the descriptor is filled, and the caller then neither
        // copies nor unlocks.
        if (m_superficie.Lock(&bits, &pitch)) return 1;
        d.bits = reinterpret_cast<uint8_t*>(bits);
        d.pitch = pitch;
        d.formato = FMT_R5G6B5;
        d.ancho = m_superficie.GetAncho();
        d.alto = m_superficie.GetAlto();
        return 0;
    }
    void UnlockBackBuffer() override { m_superficie.Unlock(); }
    int Present() override { return m_superficie.Present(); }

private:
    plat::CSuperficieMemoria m_superficie;
};

FabricaDispositivo g_fabricaDispositivo = nullptr;

// Repeats the top bits in the low ones so that the full range is reached: 31 gives 248 | 7 = 255
// and 16 gives 128 | 4 = 132. A plain shift would stop at 248.
inline uint8_t Expande5(uint32_t v) {
    return uint8_t((v << 3) | (v >> 2));
}
// The same for the six green bits: 63 gives 252 | 3 = 255 and 32 gives 128 | 2 = 130.
inline uint8_t Expande6(uint32_t v) {
    return uint8_t((v << 2) | (v >> 4));
}

// One pixel in a back-buffer format; the byte count is that of the format.
template <int32_t F> inline void EscribePixel(uint16_t p, uint8_t* destino) {
    if constexpr (F == FMT_R5G6B5) {
        memcpy(destino, &p, 2);
    } else if constexpr (F == FMT_X1R5G5B5 || F == FMT_A1R5G5B5) {
        // Moving red and green down one bit drops the lowest green bit, while blue stays where it
        // is. Full green 0x07e0 becomes 0x03e0. The format with alpha also gets its top bit set,
        // making the pixel opaque.
        uint16_t v = uint16_t(((p >> 1) & 0x7fe0) | (p & 0x1f) | (F == FMT_A1R5G5B5 ? 0x8000 : 0));
        memcpy(destino, &v, 2);
    } else if constexpr (F == FMT_X8R8G8B8 || F == FMT_A8R8G8B8) {
        // Alpha, or the unused byte, is set to 0xff in both 32-bit formats, so pure red 0xf800
        // becomes 0xffff0000.
        uint32_t v = 0xff000000u | uint32_t(Expande5(p >> 11)) << 16 | uint32_t(Expande6((p >> 5) & 63)) << 8 |
                     Expande5(p & 31);
        memcpy(destino, &v, 4);
    } else {
        // Three separate bytes in memory order blue, green, red, since there is no 24-bit integer
        // to store in one go.
        destino[0] = Expande5(p & 31);
        destino[1] = Expande6((p >> 5) & 63);
        destino[2] = Expande5(p >> 11);
    }
}

// Must agree with what EscribePixel writes for each format, as it is also the step between pixels
// in a row.
template <int32_t F>
constexpr int kBytesFormato = F == FMT_R8G8B8 ? 3 : (F == FMT_X8R8G8B8 || F == FMT_A8R8G8B8) ? 4 : 2;

// Calls g with the back-buffer format as a constant, so a row is converted without a choice per pixel;
// false for a format we cannot write.
template <class G> bool ConFormato(int32_t formato, G&& g) {
    switch (formato) {
    case FMT_R5G6B5:
        g(std::integral_constant<int32_t, FMT_R5G6B5>{});
        return true;
    case FMT_X1R5G5B5:
        g(std::integral_constant<int32_t, FMT_X1R5G5B5>{});
        return true;
    case FMT_A1R5G5B5:
        g(std::integral_constant<int32_t, FMT_A1R5G5B5>{});
        return true;
    case FMT_R8G8B8:
        g(std::integral_constant<int32_t, FMT_R8G8B8>{});
        return true;
    case FMT_X8R8G8B8:
        g(std::integral_constant<int32_t, FMT_X8R8G8B8>{});
        return true;
    case FMT_A8R8G8B8:
        g(std::integral_constant<int32_t, FMT_A8R8G8B8>{});
        return true;
    default:
        return false;
    }
}

// Gives 0 for a format ConFormato does not know, which the back-buffer copy uses as its sign to
// write nothing.
int BytesFormato(int32_t formato) {
    int bytes = 0;
    ConFormato(formato, [&](auto f) { bytes = kBytesFormato<decltype(f)::value>; });
    return bytes;
}

} // namespace

// Only Init reads the factory, so a change takes effect at the next Init and a device already made
// stays in use.
void SetFabricaDispositivo(FabricaDispositivo fabrica) {
    g_fabricaDispositivo = fabrica;
}

bool ConvierteFila565(const uint16_t* origen, uint8_t* destino, int ancho, int32_t formato) {
    return ConFormato(formato, [&](auto f) {
        constexpr int32_t F = decltype(f)::value;
        if constexpr (F == FMT_R5G6B5) {
            // The source is already in this format, so the row is copied whole.
            memcpy(destino, origen, size_t(ancho) * 2);
        } else {
            for (int x = 0; x < ancho; x++)
                EscribePixel<F>(origen[x], destino + size_t(x) * kBytesFormato<F>);
        }
    });
}

CModoVideo::CModoVideo()
    : m_inicializado(0), m_ocupado(0), m_modoActual{}, m_bitsEscritorio(0), m_areaIzquierda(0),
      m_areaArriba(0), m_maxAnchoCliente(0), m_maxAltoCliente(0), m_modoPedido{}, m_buffersIguales(0),
      m_ventana(nullptr), m_dispositivo(nullptr), m_modos{}, m_numModos(0) {}

CModoVideo::~CModoVideo() {
    Free();
}

// Takes depth, work area and largest client size from the window, or from the defaults when there
// is none. A work area of 1920 x 1040 with a frame of 16 x 39 leaves a client area of at most 1904
// x 1001, the limit TestVideoMode applies to windowed modes.
void CModoVideo::ReadInfoEscritorio() {
    CInfoEscritorio info{32, 0, 0, 16384, 16384, 0, 0};
    if (m_ventana) m_ventana->GetInfoEscritorio(info);
    m_bitsEscritorio = info.bitsPixel;
    m_areaIzquierda = info.izquierda;
    m_areaArriba = info.arriba;
    m_maxAnchoCliente = (info.derecha - info.izquierda) - info.marcoAncho;
    m_maxAltoCliente = (info.abajo - info.arriba) - info.marcoAlto;
}

// Works from the requested mode, not the current one, because Restore also calls it when the depth
// was refused and the current mode is empty. The frame is added only to a window, so the client
// area gets the requested size.
void CModoVideo::ColocaVentana() {
    if (!m_ventana) return;
    bool completa = m_modoPedido.pantallaCompleta != 0;
    CInfoEscritorio info{32, 0, 0, 16384, 16384, 0, 0};
    m_ventana->GetInfoEscritorio(info);
    int32_t ancho = m_modoPedido.ancho + (completa ? 0 : info.marcoAncho);
    int32_t alto = m_modoPedido.alto + (completa ? 0 : info.marcoAlto);
    // The left edge is rounded down to a multiple of four and then moved one pixel right: 0 gives
    // 1 and 7 gives 5.
    m_ventana->Coloca((m_areaIzquierda & ~3) + 1, m_areaArriba, ancho, alto, completa);
}

void CModoVideo::LiberaBuffers() {
    m_buffer2.Free();
    m_buffer1.Free();
}

// Makes the frame buffers first, through Restore, and then the device. A refused depth comes back
// from Restore as 0, so the device is still created in that case. The window is not owned and must
// outlive its use here.
int CModoVideo::Init(IVentanaModo* ventana, const CDescModoVideo& modo) {
    if (m_inicializado) Free();
    m_modoActual = CDescModoVideo{};
    m_modoPedido = modo;
    m_ventana = ventana;
    m_numModos = 0;
    ReadInfoEscritorio();
    // Set before Restore, which refuses to work while this is 0.
    m_inicializado = 1;
    int error = Restore();
    if (error == 0) {
        if (m_ventana) m_ventana->Muestra(false);
        // The object is owned from here on and Free deletes it, so a factory must return one made
        // with new.
        m_dispositivo =
            g_fabricaDispositivo ? g_fabricaDispositivo() : new (std::nothrow) CDispositivoMemoria;
        error = m_dispositivo ? m_dispositivo->Create(modo, ventana) : 1;
        if (error == 0) {
            // A frame buffer just made comes zeroed; one kept from before is cleared.
            CDescriptorBuffer* d = nullptr;
            if (!m_buffer2.IsNuevo() && m_buffer2.Lock(&d) == 0) {
                memset(d->bits, 0, size_t(d->ancho) * size_t(d->alto) * 2);
                m_buffer2.Unlock(&d);
            }
        }
    }
    if (error) {
        plat::Traza("CModoVideo: no se pudo iniciar el modo %dx%dx%d (error %d)", modo.ancho, modo.alto,
                    modo.bitsPixel, error);
        // Undoes whatever was made, so after a failed Init IsInicializado is false and Init can be
        // called again.
        Free();
    }
    return error;
}

int CModoVideo::Free() {
    if (!m_inicializado) return 0;
    // The device goes first: its destruction releases what it holds, and nothing may ask a device that
    // is half torn down for anything.
    delete m_dispositivo;
    m_dispositivo = nullptr;
    m_ocupado = 1;
    // Must run while m_inicializado is still 1, or it would skip freeing the buffers. The device
    // pointer is already null, so only the mode and the buffers are released, and the busy mark is
    // cleared.
    ReleaseModo();
    m_inicializado = 0;
    return 0;
}

// Drops the buffers and the current mode but leaves m_modoPedido alone, so a later Restore can
// build the mode again. It also clears the busy mark, which Suspend and Free set before calling
// it.
int CModoVideo::ReleaseModo() {
    if (m_inicializado) {
        if (m_dispositivo) m_dispositivo->ReleaseRecursos();
        m_modoActual = CDescModoVideo{};
        LiberaBuffers();
    }
    m_ocupado = 0;
    return 0;
}

// Builds the mode described by m_modoPedido. Callers that want a change release the old mode
// first, because a mode already set (depth not 0) makes this return 0 at once.
int CModoVideo::Restore() {
    if (!m_inicializado) return ERR_NO_INICIALIZADO;
    if (m_ocupado || m_modoActual.bitsPixel != 0) return 0;
    // Window and device calls below may lead back into this class; while this is set, Restore,
    // Suspend and RefreshModo return 0 without touching the mode.
    m_ocupado = 1;
    int error = 0;
    if (m_buffer1.Create(m_modoPedido.ancho, m_modoPedido.alto))
        error = ERR_BUFFER1;
    else if (m_buffer2.Create(m_modoPedido.ancho, m_modoPedido.alto))
        error = ERR_BUFFER2;
    else {
        // The current mode is read back from the buffer actually made, so its depth is the
        // buffer's own. A request for 32 bits therefore differs from 16 and ends in
        // ERR_PROFUNDIDAD.
        m_modoActual.ancho = m_buffer2.GetAncho();
        m_modoActual.alto = m_buffer2.GetAlto();
        m_modoActual.bitsPixel = m_buffer2.GetBytesPixel() * 8;
        m_modoActual.pantallaCompleta = m_modoPedido.pantallaCompleta;
        if (m_modoActual.bitsPixel != m_modoPedido.bitsPixel)
            error = ERR_PROFUNDIDAD;
        else
            m_buffersIguales = m_buffer1.IsIgual(m_buffer2) ? 1 : 0;
    }
    // Back to no mode at all, with depth 0, so that a later Restore does not take a half-made mode
    // for a finished one.
    if (error) {
        if (m_dispositivo) m_dispositivo->ReleaseRecursos();
        m_modoActual = CDescModoVideo{};
        LiberaBuffers();
    }
    if (error == ERR_PROFUNDIDAD) {
        // The frame buffers are always 16-bit: another depth leaves no mode to draw into. The program
        // keeps running without one, its window minimised, until a 16-bit mode is asked for.
        plat::Traza("CModoVideo: profundidad %d no admitida (solo 16 bits)", m_modoPedido.bitsPixel);
        error = 0;
        if (m_ventana) m_ventana->Muestra(true);
        ColocaVentana();
    } else if (error == 0) {
        if (m_ventana) m_ventana->Muestra(false);
        ColocaVentana();
    }
    // During Init there is no device yet, so this serves the later mode changes, where the device
    // has to follow the new size.
    if (m_dispositivo) m_dispositivo->ResetDispositivo(m_modoPedido);
    m_ocupado = 0;
    return error;
}

// Remembers the current mode as the requested one before releasing it, so Restore brings the same
// mode back. With no mode set, the earlier request is kept.
int CModoVideo::Suspend() {
    if (!m_inicializado) return ERR_NO_INICIALIZADO;
    if (m_ocupado) return 0;
    m_ocupado = 1;
    if (m_modoActual.bitsPixel != 0) m_modoPedido = m_modoActual;
    return ReleaseModo();
}

// Rebuilds the current mode against fresh desktop values. With no mode set only those values are
// updated.
int CModoVideo::RefreshModo() {
    if (!m_inicializado) return ERR_NO_INICIALIZADO;
    if (m_ocupado) return 0;
    ReadInfoEscritorio();
    if (m_modoActual.bitsPixel == 0) return 0;
    m_modoPedido = m_modoActual;
    ReleaseModo();
    return Restore();
}

int CModoVideo::SetPantallaCompleta(bool pantallaCompleta) {
    if (!m_inicializado) return ERR_NO_INICIALIZADO;
    if ((m_modoActual.pantallaCompleta != 0) == pantallaCompleta) return 0;
    // Copied before ReleaseModo empties m_modoActual. With no mode set, the size and depth last
    // requested are used instead.
    CDescModoVideo base = m_modoActual.bitsPixel ? m_modoActual : m_modoPedido;
    if (m_modoActual.bitsPixel) m_modoPedido = m_modoActual;
    ReleaseModo();
    m_modoPedido = CDescModoVideo{base.ancho, base.alto, base.bitsPixel, uint8_t(pantallaCompleta ? 1 : 0)};
    return Restore();
}

// While busy the new mode is not recorded and Restore returns 0, so the request has no effect.
int CModoVideo::SetModo(const CDescModoVideo& modo) {
    if (!m_inicializado) return ERR_NO_INICIALIZADO;
    if (!m_ocupado) {
        if (m_modoActual.bitsPixel) m_modoPedido = m_modoActual;
        ReleaseModo();
        m_modoPedido = modo;
    }
    return Restore();
}

// A full-screen mode does not depend on the work area and is left as it is. A window keeps its
// client size, gets the new frame size around it, and is pushed right or down if its corner lies
// outside the work area: x = -20 with a left edge of 0 becomes 0.
int CModoVideo::OnSettingChange() {
    if (!m_inicializado) return ERR_NO_INICIALIZADO;
    if (m_modoActual.bitsPixel != 0 && m_modoActual.pantallaCompleta) return 0;
    ReadInfoEscritorio();
    if (m_modoActual.bitsPixel != 0 && m_ventana) {
        int32_t x = 0, y = 0;
        m_ventana->GetPosicion(x, y);
        CInfoEscritorio info{32, 0, 0, 16384, 16384, 0, 0};
        m_ventana->GetInfoEscritorio(info);
        m_ventana->Coloca(std::max(x, m_areaIzquierda), std::max(y, m_areaArriba),
                          m_modoActual.ancho + info.marcoAncho, m_modoActual.alto + info.marcoAlto, false);
    }
    return 0;
}

// Returns 0 for a usable mode and 1 otherwise. A window only has to fit the work area, while full
// screen needs an exact match in the list. Init empties that list, so AddModoPantalla must fill it
// before a full-screen mode can pass.
int CModoVideo::TestVideoMode(const CDescModoVideo& modo) const {
    if (!m_inicializado) return ERR_NO_INICIALIZADO;
    if (!modo.pantallaCompleta)
        return (modo.ancho > m_maxAnchoCliente || modo.alto > m_maxAltoCliente || m_bitsEscritorio < 8) ? 1
                                                                                                        : 0;
    for (int i = 0; i < m_numModos; i++)
        if (m_modos[i].ancho == modo.ancho && m_modos[i].alto == modo.alto &&
            m_modos[i].bits == modo.bitsPixel)
            return 0;
    return 1;
}

void CModoVideo::AddModoPantalla(int32_t ancho, int32_t alto, int32_t bitsPixel, int32_t bitsMascaraVerde) {
    if (m_numModos >= kMaxModosLista) return;
    // Tells the two 16-bit layouts apart by their green bits: 6 keeps 16, while 5 gives 16 + 5 - 6
    // = 15, so such a mode does not match a request for 16.
    if (bitsPixel == 16) bitsPixel = bitsPixel + bitsMascaraVerde - 6;
    m_modos[m_numModos++] = ModoLista{bitsPixel, ancho, alto};
}

int CModoVideo::LockFrameBuffer(CDescriptorBuffer** descriptor) {
    // Cleared first, so the caller holds null on the early error returns.
    if (descriptor) *descriptor = nullptr;
    if (!m_inicializado) return ERR_NO_INICIALIZADO;
    if (!m_buffer2.IsCreado()) return ERR_SIN_BUFFER;
    return m_buffer2.Lock(descriptor);
}

int CModoVideo::UnlockFrameBuffer(CDescriptorBuffer** descriptor) {
    if (!m_inicializado) {
        if (descriptor) *descriptor = nullptr;
        return ERR_NO_INICIALIZADO;
    }
    // With the buffer already released there is nothing to unlock, and the call still succeeds.
    if (m_buffer2.IsCreado()) return m_buffer2.Unlock(descriptor);
    return 0;
}

int CModoVideo::CopySuperficieABackBuffer(bool superpuesto) {
    if (!m_inicializado) return ERR_NO_INICIALIZADO;
    if (m_modoActual.bitsPixel == 0) return 0;
    CDescBackBuffer bb{};
    // The back buffer is locked first; if that fails, nothing is held and there is nothing to
    // undo.
    if (!m_dispositivo || m_dispositivo->LockBackBuffer(bb)) return 1;
    int bytes = BytesFormato(bb.formato);
    CDescriptorBuffer* fb = nullptr;
    if (m_buffer2.Lock(&fb) == 0 && fb && fb->bits && bb.bits && bytes) {
        // A back buffer of another size (a reset still pending) gets the common part only.
        int ancho = std::min(fb->ancho, bb.ancho);
        int alto = std::min(fb->alto, bb.alto);
        int32_t pitch = bb.pitch & ~1;
        for (int y = 0; y < alto; y++) {
            // Frame buffer rows follow each other without padding, so the step is the buffer's
            // full width, not the clipped one.
            uint16_t* origen = reinterpret_cast<uint16_t*>(fb->bits) + size_t(y) * size_t(fb->ancho);
            uint8_t* destino = bb.bits + size_t(y) * size_t(pitch);
            if (!superpuesto) {
                ConvierteFila565(origen, destino, ancho, bb.formato);
                continue;
            }
            // 1 marks "nothing drawn here": the overlay goes over the device's picture, and the frame
            // buffer is left all 1 for the next frame.
            ConFormato(bb.formato, [&](auto f) {
                constexpr int32_t F = decltype(f)::value;
                for (int x = 0; x < ancho; x++) {
                    if (origen[x] != 1) EscribePixel<F>(origen[x], destino + size_t(x) * kBytesFormato<F>);
                    origen[x] = 1;
                }
            });
        }
    }
    m_dispositivo->UnlockBackBuffer();
    // Null when the lock gave no descriptor, so only a lock that was obtained is given back.
    if (fb) m_buffer2.Unlock(&fb);
    return 0;
}

int CModoVideo::Present() {
    if (!m_inicializado) return ERR_NO_INICIALIZADO;
    if (m_modoActual.bitsPixel == 0) return 0;
    if (m_modoActual.pantallaCompleta && m_buffersIguales && !m_buffer1.IsCreado()) return 1;
    if (m_dispositivo) m_dispositivo->Present();
    return 0;
}
