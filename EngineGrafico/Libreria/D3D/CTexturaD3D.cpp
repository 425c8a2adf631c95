// The texture entry: creation from its description, locking, binding, whole uploads and its palette.
#include "EngineGrafico/Libreria/D3D/CTexturaD3D.h"

#include <cstring>

#include "Plataforma/Traza.h"

using namespace d3d;

namespace {
// Keeps a texture's description apart from its device objects, so the objects can be dropped and
// made again from the stored size, format and usage. Create validates and records the description,
// and CreaObjetos and SueltaObjetos make and drop the objects for Create, Restore, Release and
// Free. m_creada says that a description is held, even while m_textura is null between Release and
// Restore. Pixels go in through Lock and Unlock, one lock at a time, and Upload is built on that
// pair.
constexpr uint32_t MAX_LADO_TEXTURA = 8192;

CDispositivo* Dispositivo() { return g_pDispositivoD3D ? g_pDispositivoD3D->GetDispositivo() : nullptr; }
} // namespace

// A format outside the list counts as 0 bytes, which makes the rows that Upload copies empty.
uint32_t BytesPorPixelFormato(uint32_t formato) {
    switch (formato) {
    case D3DFMT_R5G6B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_A8L8: return 2;
    case D3DFMT_A8:
    case D3DFMT_P8: return 1;
    case D3DFMT_A8R8G8B8: return 4;
    default: return 0;
    }
}

CTexturaD3D::CTexturaD3D()
    : m_creada(0), m_paletizada(0), m_ancho(0), m_alto(0), m_bytesPixel(0), m_uso(0), m_formato(0), m_invAncho(0),
      m_invAlto(0), m_textura(nullptr), m_superficie(nullptr), m_slotPaleta(-1), m_bloqueada(false) {}

int CTexturaD3D::Create(uint32_t formato, uint32_t ancho, uint32_t alto, uint32_t flags, int32_t slotPaleta,
                        bool paletizada) {
    Free();
    // The upper limit also guarantees that both sides fit the 16-bit fields below.
    if (ancho == 0 || alto == 0 || ancho > MAX_LADO_TEXTURA || alto > MAX_LADO_TEXTURA) {
        plat::Traza("CTexturaD3D: tamano %ux%u no admitido", ancho, alto);
        return 1;
    }
    m_paletizada = paletizada ? 1 : 0;
    m_ancho = uint16_t(ancho);
    m_alto = uint16_t(alto);
    m_bytesPixel = uint16_t(BytesPorPixelFormato(formato));
    // The two bits kept are Direct3D's render target and depth stencil usages; CreaObjetos passes
    // them on and picks the memory pool by them.
    m_uso = flags & 3;
    m_formato = formato;
    m_invAncho = 1.0f / float(ancho);
    m_invAlto = 1.0f / float(alto);
    m_slotPaleta = slotPaleta;
    m_creada = 1;
    // Callers write through the lock of what they create: a texture the device did not make is a failure.
    if (CreaObjetos()) {
        m_creada = 0;
        return 1;
    }
    return 0;
}

int CTexturaD3D::CreaObjetos() {
    CDispositivo* d = Dispositivo();
    if (!d) return 1;
    // Direct3D accepts these usages only in the default pool, whose resources must be released
    // before a reset. Plain textures go to the managed pool.
    D3DPOOL pool = m_uso ? D3DPOOL_DEFAULT : D3DPOOL_MANAGED;
    if (Fallo(d->CreateTexture(m_ancho, m_alto, 1, m_uso, D3DFORMAT(m_formato), pool, &m_textura)) || !m_textura) {
        plat::Traza("CTexturaD3D: el dispositivo no creo la textura %ux%u formato %u", m_ancho, m_alto, m_formato);
        m_textura = nullptr;
        return 1;
    }
    // A missing surface does not fail the creation; GetSuperficie then answers null.
    if (Fallo(m_textura->GetSurfaceLevel(0, &m_superficie))) m_superficie = nullptr;
    return 0;
}

void CTexturaD3D::SueltaObjetos() {
    // An open lock is closed before the references are dropped, and the flag is cleared so that a
    // remade texture can be locked.
    if (m_bloqueada && m_textura) m_textura->UnlockRect(0);
    m_bloqueada = false;
    if (m_superficie) m_superficie->Release();
    m_superficie = nullptr;
    if (m_textura) m_textura->Release();
    m_textura = nullptr;
}

void CTexturaD3D::Free() {
    if (!m_creada) return;
    SueltaObjetos();
    m_creada = 0;
}

void CTexturaD3D::Release() { SueltaObjetos(); }

// The new texture does not inherit the old texels, so its owner has to upload them again.
int CTexturaD3D::Restore() {
    SueltaObjetos();
    if (!m_creada) return 1;
    return CreaObjetos();
}

uint8_t* CTexturaD3D::Lock(const CRectD3D* rect, int32_t* pitch) {
    if (pitch) *pitch = 0;
    if (!m_textura || m_bloqueada) return nullptr;
    RECT r{0, 0, int32_t(m_ancho), int32_t(m_alto)};
    if (rect) {
        // The sum is taken in 64 bits so that a huge width cannot wrap around. On a 256-wide
        // texture, x 200 with width 100 reaches 300 and is refused.
        if (rect->ancho <= 0 || rect->alto <= 0 || rect->x < 0 || rect->y < 0 ||
            int64_t(rect->x) + rect->ancho > m_ancho || int64_t(rect->y) + rect->alto > m_alto)
            return nullptr;
        r = RECT{rect->x, rect->y, rect->x + rect->ancho, rect->y + rect->alto};
    }
    D3DLOCKED_RECT bloqueo{};
    if (Fallo(m_textura->LockRect(0, &bloqueo, rect ? &r : nullptr, 0)) || !bloqueo.pBits) return nullptr;
    m_bloqueada = true;
    if (pitch) *pitch = bloqueo.Pitch;
    return static_cast<uint8_t*>(bloqueo.pBits);
}

void CTexturaD3D::Unlock() {
    if (m_bloqueada && m_textura) m_textura->UnlockRect(0);
    m_bloqueada = false;
}

void CTexturaD3D::Bind(uint32_t etapa) {
    CDispositivo* d = Dispositivo();
    if (!d) return;
    d->SetTexture(etapa, m_textura);
    // Without a palette slot the device's current palette stays as it was.
    if (m_slotPaleta != -1) d->SetCurrentTexturePalette(uint32_t(m_slotPaleta));
}

int CTexturaD3D::Upload(const void* pixels, const uint32_t* paleta) {
    if (!pixels) return 1;
    int32_t pitch = 0;
    uint8_t* destino = Lock(nullptr, &pitch);
    if (!destino) return 1;
    const uint8_t* origen = static_cast<const uint8_t*>(pixels);
    // When expanding, the source has one index byte per texel while the destination has four
    // bytes.
    bool expande = m_formato == D3DFMT_A8R8G8B8 && paleta;
    size_t bytesFila = size_t(m_ancho) * (expande ? 1 : m_bytesPixel);
    // Source rows are contiguous but device rows are pitch bytes apart, so the two pointers
    // advance by different amounts.
    for (uint32_t y = 0; y < m_alto; y++, origen += bytesFila, destino += pitch) {
        if (!expande) {
            memcpy(destino, origen, bytesFila);
            continue;
        }
        for (uint32_t x = 0; x < m_ancho; x++) {
            uint32_t c = paleta[origen[x]];
            memcpy(destino + size_t(x) * 4, &c, 4);
        }
    }
    Unlock();
    return 0;
}

int CTexturaD3D::SetPaleta(const uint32_t* colores) {
    if (m_slotPaleta == -1) return -1;
    // A texture created without the palette flag answers 0 and leaves the entries of its slot
    // untouched.
    if (!m_paletizada || !colores) return 0;
    CDispositivo* d = Dispositivo();
    if (!d) return 1;
    PALETTEENTRY entradas[256];
    for (int i = 0; i < 256; i++) {
        uint32_t c = colores[i];
        // PALETTEENTRY runs red, green, blue, flags, with alpha in the flags: 0x80FF4020 becomes
        // FF, 40, 20, 80.
        entradas[i] = PALETTEENTRY{uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c), uint8_t(c >> 24)};
    }
    return Fallo(d->SetPaletteEntries(uint32_t(m_slotPaleta), entradas)) ? 1 : 0;
}
