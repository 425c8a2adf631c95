// The preview picture's sampling, capture from the display and reading from a saved game.
#include "Menus/Partidas/MiniaturaPartida.h"

#include <cstring>

#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "Plataforma/D3D/Dispositivo.h"
#include "Plataforma/D3D/Recursos.h"
#include "Plataforma/Traza.h"
#include "utils/Ficheros/CFichero.h"
#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/LittleEndian.h"

namespace {
// "SAVT" and the length come first: a file shorter than them and the preview and the id holds none.
constexpr int64_t kMinimoConMiniatura = 8 + kBytesMiniatura + 4;
} // namespace

// Nearest-pixel reduction of a 16-bit picture, with steps in 16.16 fixed point. Bad sizes, or a
// pitch shorter than a row of two-byte pixels, leave the destination untouched.
void MuestreaMiniatura(const uint8_t* origen, int32_t ancho, int32_t alto, int32_t pitch, uint16_t* destino) {
    if (!origen || !destino || ancho <= 1 || alto <= 1 || pitch < ancho * 2) return;
    const int64_t sx = int64_t(double(ancho) * (1.0 / 133.0) * 65536.0);
    const int64_t sy = int64_t(double(alto) * 0.01 * 65536.0);
    // The column read moves by the whole part of the step, so it never passes acumX, whose bound
    // keeps reads inside the row. A width of 800 gives a step of about 6.015, so columns 0, 6, 12
    // and so on are read.
    const int32_t pasoColumna = int32_t(sx >> 16);
    int64_t acumY = 0;
    // A height of 600 steps 6 lines per row. A very small source can end the loops early, leaving
    // the remaining pixels as the caller set them.
    for (int32_t fila = 0; fila < kAltoMiniatura && (acumY >> 16) < alto - 1; fila++) {
        const uint8_t* linea = origen + int64_t(acumY >> 16) * pitch;
        uint16_t* salida = destino + fila * kAnchoMiniatura;
        int64_t acumX = 0;
        int32_t columna = 0;
        for (int32_t x = 0; x < kAnchoMiniatura && (acumX >> 16) < ancho - 1; x++) {
            salida[x] = le::Load16(linea + columna * 2);
            acumX += sx;
            columna += pasoColumna;
        }
        acumY += sy;
    }
}

bool CapturaMiniatura(uint16_t* destino) {
    if (!destino) return false;
    // Cleared first, so a failed capture leaves zeros and not old pixels.
    std::memset(destino, 0, kBytesMiniatura);
    CDispositivoD3D* d = g_pDispositivoD3D;
    d3d::CSuperficie* bb = nullptr;
    // What was drawn so far this frame reaches the back buffer first.
    if (d) {
        d->EndScene();
        d->BeginScene();
    }
    if (!d || !d->GetDispositivo() ||
        d3d::Fallo(d->GetDispositivo()->GetBackBuffer(0, d3d::D3DBACKBUFFER_TYPE_MONO, &bb)) || !bb)
        return false;
    d3d::D3DLOCKED_RECT bloqueo;
    const bool leido = !d3d::Fallo(bb->LockRect(&bloqueo, nullptr, d3d::D3DLOCK_READONLY));
    if (leido) {
        MuestreaMiniatura(static_cast<const uint8_t*>(bloqueo.pBits), int32_t(bb->GetAncho()),
                          int32_t(bb->GetAlto()), bloqueo.Pitch, destino);
        bb->UnlockRect();
    }
    // GetBackBuffer adds a reference, which must be dropped whether or not the lock worked.
    bb->Release();
    return leido;
}

bool LoadMiniatura(const char* fichero, uint16_t* destino) {
    if (!destino) return false;
    std::memset(destino, 0, kBytesMiniatura);
    if (!fichero || !g_pGestorFicheros) return false;
    CFichero* f = g_pGestorFicheros->Open(fichero, 0);
    if (!f) return false;
    const int64_t largo = int64_t(f->GetSize());
    bool ok = false;
    // The preview is found from the end, just before the last 4 bytes. A file of exactly the
    // minimum size puts it at offset 8, right after the leading fields. The upper limit keeps the
    // offset within Seek's 32-bit argument.
    if (largo >= kMinimoConMiniatura && largo <= INT32_MAX &&
        f->Seek(int32_t(largo - 4 - kBytesMiniatura), SEEK_DESDE_INICIO) == 0) {
        // Reading into a local buffer keeps a short read from leaving part of a picture in the
        // destination.
        uint8_t bytes[kBytesMiniatura];
        if (f->Read(bytes, kBytesMiniatura) == uint32_t(kBytesMiniatura)) {
            for (int32_t i = 0; i < kPixelsMiniatura; i++)
                destino[i] = le::Load16(bytes + 2 * i);
            ok = true;
        }
    }
    g_pGestorFicheros->Close(f);
    if (!ok) plat::Traza("Partidas: %s no trae imagen de muestra", fichero);
    return ok;
}
