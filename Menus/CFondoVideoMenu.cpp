// The front end's background video: decoding, its texture and its quad.
#include "Menus/CFondoVideoMenu.h"

#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "Menus/ImagenesMenu.h"
#include "Plataforma/Traza.h"
#include "Plataforma/Video/FuenteVideo.h"

#include <algorithm>

namespace {
// Plays a video into a memory buffer and shows that buffer as a texture. Open only checks that the
// file opens and notes its path; the first Draw starts the player, and each Draw takes at most one
// frame. m_bNuevo ties the steps together: a decoded frame, a new texture or Recargar sets it, and
// the upload clears it. Without a device the decoding goes on and only the drawing is skipped.
CGestorTexturas* Pool() {
    return g_pDispositivoD3D && g_pDispositivoD3D->IsCreado() ? g_pDispositivoD3D->GetGestorTexturas()
                                                              : nullptr;
}
} // namespace

CFondoVideoMenu::CFondoVideoMenu() {
    m_reproductor.SetDestino(&m_destino);
}

int CFondoVideoMenu::Open(const char* ruta, uint32_t opciones) {
    Close();
    m_opciones = opciones;
    m_bNuevo = true;
    plat::CFuenteFicheroVideo fichero;
    if (!ruta || fichero.Open(ruta) != 0) return 1;
    m_pendiente = ruta;
    return 0;
}

void CFondoVideoMenu::Close() {
    m_pendiente.clear();
    m_reproductor.Close();
    ReleaseTextura();
}

bool CFondoVideoMenu::IsTerminado() const {
    if (!m_pendiente.empty()) return false;
    if (!m_reproductor.IsAbierto()) return true;
    // While it is open, a looping video never counts as finished.
    return m_reproductor.IsTerminado() && !(m_opciones & CReproductorBink::OPCION_BUCLE);
}

void CFondoVideoMenu::ReleaseTextura() {
    if (m_slot >= 0)
        if (CGestorTexturas* pool = Pool()) pool->ReleaseTextura(m_slot);
    // Forgotten even when there is no pool, so a later Draw creates a new texture.
    m_slot = -1;
}

void CFondoVideoMenu::Recargar() {
    ReleaseTextura();
    m_bNuevo = true;
}

void CFondoVideoMenu::SetRect(int32_t x, int32_t y, int32_t ancho, int32_t alto) {
    m_bRect = true;
    m_rect[0] = x;
    m_rect[1] = y;
    m_rect[2] = ancho;
    m_rect[3] = alto;
}

void CFondoVideoMenu::Draw() {
    if (!m_pendiente.empty()) {
        // The path is taken out before opening, so a file the player refuses is tried once and
        // IsTerminado then answers true.
        const std::string ruta = std::move(m_pendiente);
        m_pendiente.clear();
        // The frame's memory (four megabytes to touch) is made when there is a frame to hold.
        m_pixeles.assign(size_t(kLado) * kLado, 0);
        // The player is given this pointer with rows of 2048 bytes (1024 pixels of 2 bytes), so
        // m_pixeles must not be reallocated while it plays.
        m_destino.Set(m_pixeles.data(), kLado * 2, kAncho, kAlto);
        const bool abierto =
            m_reproductor.Open(ruta.c_str(), m_opciones | CReproductorBink::OPCION_FOTOGRAMA_ENTERO,
                               nullptr) == 0;
        plat::Traza("Menu: el video %s %s al dibujarse", ruta.c_str(), abierto ? "empieza" : "no se abre");
    }
    if (!IsTerminado() && m_reproductor.GetEspera() <= 0 && m_reproductor.NextFrame()) {
        m_bNuevo = true;
        m_decodificados++;
    }
    CGestorTexturas* pool = Pool();
    if (!pool || !m_reproductor.IsAbierto()) return;
    if (m_slot < 0) {
        m_slot = pool->CreateTextura(d3d::D3DFMT_R5G6B5, kLado, kLado, 0, -1);
        m_bNuevo = true;
    }
    if (m_slot < 0) return;
    if (m_bNuevo) pool->UploadTextura(m_slot, m_pixeles.data());
    m_bNuevo = false;
    g_pDispositivoD3D->ApplyEstado(40);
    g_pDispositivoD3D->SetTextureFactor(0xff000000u);
    CImagenMenu imagen;
    imagen.slot = m_slot;
    imagen.ancho = kAncho;
    imagen.alto = kAlto;
    if (!m_bRect) {
        DrawQuadImagenMenu(imagen, -0.5f, -0.5f, float(kAncho), float(kAlto), 1.0f);
        return;
    }
    // Whole frames lie at the buffer's corner: only the video's own part of it is drawn.
    imagen.ancho = std::clamp(m_reproductor.GetAncho(), 0, int32_t(kAncho));
    imagen.alto = std::clamp(m_reproductor.GetAlto(), 0, int32_t(kAlto));
    // A side of 0 takes the video's own size: rectangle 100, 50, 0, 0 with a 320 x 240 video gives
    // a 320 x 240 quad at (99.5, 49.5).
    const int32_t ancho = m_rect[2] > 0 ? m_rect[2] : imagen.ancho,
                  alto = m_rect[3] > 0 ? m_rect[3] : imagen.alto;
    DrawQuadImagenMenu(imagen, float(m_rect[0]) - 0.5f, float(m_rect[1]) - 0.5f, float(ancho), float(alto),
                       1.0f);
}
