// Counted locking and filling of pixel buffers; the 16-bit memory buffer.
#include "EngineGrafico/Libreria/CBufferPixels.h"

#include "Plataforma/MemoriaCero.h"

#include <cstring>

// Gives pixel buffers a nested lock, a solid fill and a 16-bit version held in memory. Lock calls
// LockImpl only when the count leaves zero, and Unlock calls UnlockImpl only when it returns
// there, so the descriptor is shared by all holders in between. CBufferMemoria16 must be created
// before locking, and its descriptor gets the pixel address at the first lock.
CBufferPixels::CBufferPixels() : m_creado(0), m_cuentaLock(0), m_memoria(nullptr) {
    memset(&m_desc, 0, sizeof(m_desc));
}

CBufferPixels::~CBufferPixels() {}

// The count rises only after LockImpl succeeds, so a failed call needs no Unlock and leaves the
// caller's pointer untouched.
int CBufferPixels::Lock(CDescriptorBuffer** descriptor) {
    if (m_cuentaLock == 0) {
        int error = LockImpl();
        if (error) return error;
    }
    m_cuentaLock++;
    if (descriptor) *descriptor = &m_desc;
    return 0;
}

int CBufferPixels::Unlock(CDescriptorBuffer** descriptor) {
    if (m_cuentaLock == 0) return 0;
    // While other locks remain, the result is their number, not an error, and the caller's pointer
    // is kept.
    if (--m_cuentaLock > 0) return m_cuentaLock;
    int resultado = UnlockImpl();
    if (descriptor) *descriptor = nullptr;
    return resultado;
}

bool CBufferPixels::IsIgual(const CBufferPixels& otro) const {
    // Compares pixel format only, not size, and a buffer not yet created equals none.
    return m_creado && otro.m_creado && m_desc.bytesPixel == otro.m_desc.bytesPixel &&
           m_desc.mascaraR == otro.m_desc.mascaraR && m_desc.mascaraG == otro.m_desc.mascaraG &&
           m_desc.mascaraB == otro.m_desc.mascaraB;
}

int CBufferPixels::Fill(int rojo, int verde, int azul) {
    CDescriptorBuffer* d = nullptr;
    int error = Lock(&d);
    if (error) return error;
    if (!d->bits) {
        Unlock(&d);
        return 1;
    }
    // Each channel drops its low bits and moves into place: with shifts 3 and 11, red 255 becomes
    // 31 << 11 = 0xF800.
    uint32_t valor = ((uint32_t(rojo) >> d->desplDerR) << d->desplIzqR) +
                     ((uint32_t(verde) >> d->desplDerG) << d->desplIzqG) +
                     ((uint32_t(azul) >> d->desplDerB) << d->desplIzqB);
    // The first row is built pixel by pixel, the last one of an odd row included; the others copy it.
    uint8_t* primera = d->bits;
    size_t bytesFila = 0;
    uint8_t pixel[4];
    uint16_t valor16 = uint16_t(valor);
    switch (d->bytesPixel) {
    case 1:
        pixel[0] = uint8_t(valor);
        break;
    case 2:
        memcpy(pixel, &valor16, 2);
        break;
    case 3:
        // Three-byte pixels take red, green and blue in that order, without the shifts.
        pixel[0] = uint8_t(rojo);
        pixel[1] = uint8_t(verde);
        pixel[2] = uint8_t(azul);
        break;
    case 4:
        memcpy(pixel, &valor, 4);
        break;
    default:
        break;
    }
    if (d->bytesPixel >= 1 && d->bytesPixel <= 4 && d->ancho > 0 && d->alto > 0) {
        bytesFila = size_t(d->ancho) * size_t(d->bytesPixel);
        for (size_t x = 0; x < bytesFila; x += size_t(d->bytesPixel))
            memcpy(primera + x, pixel, size_t(d->bytesPixel));
    }
    // Rows are stepped by pitch but copied by visible width, so padding bytes stay untouched.
    for (int32_t y = 1; bytesFila && y < d->alto; y++)
        memcpy(d->bits + size_t(y) * size_t(d->pitch), primera, bytesFila);
    Unlock(&d);
    return 0;
}

CBufferMemoria16::~CBufferMemoria16() {
    Free();
}

int CBufferMemoria16::Create(int ancho, int alto) {
    // Frees first, while the descriptor still holds the old size that the release needs.
    Free();
    if (ancho <= 0 || alto <= 0 || ancho > 16384 || alto > 16384) return 1;
    // From the system zeroed: the pages of a screen-sized buffer cost nothing until first written.
    m_memoria = static_cast<uint8_t*>(plat::ReservaCero(size_t(ancho) * size_t(alto) * 2));
    if (!m_memoria) return 1;
    m_nuevo = 1;
    memset(&m_desc, 0, sizeof(m_desc));
    m_desc.ancho = ancho;
    m_desc.alto = alto;
    m_desc.bytesPixel = 2;
    m_cuentaLock = 0;
    m_creado = 1;
    return 0;
}

void CBufferMemoria16::Free() {
    if (!m_creado) return;
    // The size is worked out from the descriptor, so it must match what Create reserved.
    plat::LiberaCero(m_memoria, size_t(m_desc.ancho) * size_t(m_desc.alto) * 2);
    m_memoria = nullptr;
    m_creado = 0;
    m_nuevo = 0;
    m_cuentaLock = 0;
}

int CBufferMemoria16::LockImpl() {
    if (!m_creado) return 1;
    m_desc.bits = m_memoria;
    m_desc.pitch = m_desc.ancho * 2;
    // Stays 1 only from creation until the first lock, after which the content may have been
    // written.
    m_nuevo = 0;
    return 0;
}
