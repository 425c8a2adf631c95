// Pixel buffers with counted locking: the abstract CBufferPixels and the 16-bit system-memory
// buffer CBufferMemoria16 that the software drawing path renders into.
#pragma once

#include <cstdint>

// What a locked buffer tells its user.
struct CDescriptorBuffer {
    uint8_t* bits; // first pixel of the first row
    int32_t pitch; // bytes from one row to the next
    int32_t bytesPixel;
    int32_t ancho;
    int32_t alto;
    int32_t desplDerR, desplDerG, desplDerB; // channel packing used by Fill
    int32_t desplIzqR, desplIzqG, desplIzqB;
    uint32_t mascaraR, mascaraG, mascaraB;
};

class CBufferPixels {
public:
    CBufferPixels();
    virtual ~CBufferPixels();
    virtual void Free() = 0;
    virtual int Fill(int rojo, int verde, int azul);
    virtual int LockImpl() = 0;
    virtual int UnlockImpl() = 0;

    // Only the first Lock and the last Unlock reach the implementation.
    int Lock(CDescriptorBuffer** descriptor);
    // 0 and nothing done without a lock; else the remaining count, or UnlockImpl's result at 0.
    int Unlock(CDescriptorBuffer** descriptor);

    bool IsCreado() const { return m_creado != 0; }
    int32_t GetAncho() const { return m_desc.ancho; }
    int32_t GetAlto() const { return m_desc.alto; }
    int32_t GetBytesPixel() const { return m_desc.bytesPixel; }
    int32_t GetCuentaLock() const { return m_cuentaLock; }
    // Same pixel format: both created, same bytes per pixel and channel masks.
    bool IsIgual(const CBufferPixels& otro) const;

protected:
    CDescriptorBuffer m_desc;
    uint8_t m_creado;
    int32_t m_cuentaLock;
    uint8_t* m_memoria;
};

class CBufferMemoria16 : public CBufferPixels {
public:
    ~CBufferMemoria16() override;
    // 0 on success; 1 for a size outside 1..16384 or no memory.
    int Create(int ancho, int alto);
    void Free() override;
    int LockImpl() override;
    int UnlockImpl() override { return 0; }
    // Zeroed by the system when made and never locked since: nothing can have been written into it.
    bool IsNuevo() const { return m_nuevo != 0; }

private:
    uint8_t m_nuevo = 0;
};
