// Where the video player draws its frames: the back buffer it locks for each frame. The device's back
// buffer (DestinoVideoD3D.h) is the usual one; a plain 16-bit buffer, or the hand-over slot of a drawing
// thread, serve the callers that draw elsewhere.
#pragma once

#include "Plataforma/Video/DecodificadorVideo.h"
#include "Plataforma/Video/RanuraFotograma.h"

#include <cstdint>

struct CDescDestinoVideo {
    void* pixeles = nullptr;
    int32_t pitch = 0; // bytes from one line to the next
    int32_t ancho = 0;
    int32_t alto = 0;
};

class IDestinoVideo {
public:
    virtual ~IDestinoVideo() = default;
    // False while there is nothing to draw on (no device).
    virtual bool IsDisponible() = 0;
    // The pixel format of the buffer (plat::FORMATO_VIDEO_*), -1 when frames cannot be copied into it.
    virtual int32_t GetFormato() = 0;
    // 0 on success; every successful Lock is followed by one Unlock.
    virtual int Lock(CDescDestinoVideo& desc) = 0;
    virtual void Unlock() = 0;
};

// A caller's R5G6B5 buffer.
class CDestinoVideoMemoria : public IDestinoVideo {
public:
    CDestinoVideoMemoria() = default;
    CDestinoVideoMemoria(void* pixeles, int32_t pitch, int32_t ancho, int32_t alto) {
        Set(pixeles, pitch, ancho, alto);
    }
    void Set(void* pixeles, int32_t pitch, int32_t ancho, int32_t alto) {
        m_desc = {pixeles, pitch, ancho, alto};
    }

    bool IsDisponible() override { return m_desc.pixeles != nullptr; }
    int32_t GetFormato() override { return plat::FORMATO_VIDEO_R5G6B5; }
    int Lock(CDescDestinoVideo& desc) override {
        if (!m_desc.pixeles) return 1;
        desc = m_desc;
        return 0;
    }
    void Unlock() override {}

private:
    CDescDestinoVideo m_desc;
};

// The drawing side of a frame hand-over slot: the player draws into the slot's free buffer; the
// caller publishes it (plat::CRanuraFotograma::Publica) when it presents the frame.
class CDestinoVideoRanura : public IDestinoVideo {
public:
    explicit CDestinoVideoRanura(plat::CRanuraFotograma* ranura) : m_ranura(ranura) {}

    bool IsDisponible() override { return m_ranura && m_ranura->GetEscritura(); }
    int32_t GetFormato() override { return plat::FORMATO_VIDEO_R5G6B5; }
    int Lock(CDescDestinoVideo& desc) override {
        if (!IsDisponible()) return 1;
        desc = {m_ranura->GetEscritura(), m_ranura->GetPitch(), m_ranura->GetAncho(), m_ranura->GetAlto()};
        return 0;
    }
    void Unlock() override {}

private:
    plat::CRanuraFotograma* m_ranura;
};
