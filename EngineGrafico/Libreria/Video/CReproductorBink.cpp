// The ".BIK" video player and the reading of its container directory.
#include "EngineGrafico/Libreria/Video/CReproductorBink.h"

#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"
#include "utils/LittleEndian.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Only the letters a to z are folded, so accented or other bytes must match exactly. The
// terminator is compared like any character: "ab" and "abc" differ at the third one, and equal
// names end there together.
bool IgualSinMayusculas(const char* a, const char* b) {
    for (;; ++a, ++b) {
        char ca = *a, cb = *b;
        if (ca >= 'a' && ca <= 'z') ca = char(ca - 'a' + 'A');
        if (cb >= 'a' && cb <= 'z') cb = char(cb - 'a' + 'A');
        if (ca != cb) return false;
        if (!ca) return true;
    }
}

} // namespace

// The pointer can refer to the player's own member because copying is deleted, so it cannot end up
// pointing into another player.
CReproductorBink::CReproductorBink()
    : m_bAbierto(0), m_bPausado(0), m_uFlagsCopia(0), m_uOpciones(0), m_bTerminado(0),
      m_pDestino(&m_destinoDispositivo) {}

// Leaves the source's range set to the whole file; Open narrows it afterwards to the stretch
// found. The two outputs are written only on success.
int CReproductorBink::BuscaEntrada(plat::CFuenteFicheroVideo& contenedor, const char* nombre, int64_t& inicio,
                                   int64_t& fin) {
    const int64_t tam = contenedor.GetSizeFichero();
    uint8_t bytes[TAM_ENTRADA];
    if (!nombre || tam < 4 || contenedor.SetTramo(0, tam) != 0 || contenedor.Seek(tam - 4) != 0 ||
        contenedor.Read(bytes, 4) != 4) {
        plat::Traza("video: container too short for its directory");
        return 1;
    }
    // The last four bytes hold the entry count, and the entries lie just before them.
    const uint32_t n = le::Load32(bytes);
    // Checked before the count is used, so the directory's start cannot be negative nor the
    // reserve huge. In a 1000-byte file, 996 / 260 allows at most 3 entries; with 2, the directory
    // starts at 1000 - 4 - 520 = 476.
    if (n > uint64_t(tam - 4) / TAM_ENTRADA) {
        plat::Traza("video: container directory claims %u entries, more than the file holds", n);
        return 1;
    }
    const int64_t directorio = tam - 4 - int64_t(n) * TAM_ENTRADA;
    if (contenedor.Seek(directorio) != 0) return 1;

    std::vector<int64_t> offsets;
    offsets.reserve(n);
    int64_t encontrado = -1;
    for (uint32_t i = 0; i < n; ++i) {
        if (contenedor.Read(bytes, TAM_ENTRADA) != TAM_ENTRADA) {
            plat::Traza("video: container directory cannot be read");
            return 1;
        }
        // The name comparison stops only at a terminator or a difference, so one must exist within
        // the 256 bytes.
        if (!memchr(bytes, 0, TAM_NOMBRE_ENTRADA)) {
            plat::Traza("video: container directory entry %u has an unterminated name", i);
            return 1;
        }
        const int64_t offset = le::Load32(bytes + TAM_NOMBRE_ENTRADA);
        offsets.push_back(offset);
        // The first of several equal names wins. The loop still reads the remaining entries,
        // because their offsets decide where the video ends.
        if (encontrado < 0 && IgualSinMayusculas(reinterpret_cast<const char*>(bytes), nombre))
            encontrado = offset;
    }
    if (encontrado < 0) {
        plat::Traza("video: '%s' is not in the container", nombre);
        return 1;
    }
    // Past this check the start lies below the directory, so the stretch is never empty.
    if (encontrado >= directorio) {
        plat::Traza("video: '%s' lies outside the container's data", nombre);
        return 1;
    }
    // The video runs up to the next video or the directory, whichever comes first.
    fin = directorio;
    // Entries need not be in file order: with offsets 0, 300 and 100 and the directory at 476, the
    // video at 100 ends at 300. The strict comparison skips the video's own offset and duplicates
    // of it.
    for (int64_t o : offsets)
        if (o > encontrado) fin = std::min(fin, o);
    inicio = encontrado;
    return 0;
}

int CReproductorBink::Open(const char* nombre, uint32_t opciones, const char* contenedor) {
    Close();
    // Close returns early on a player that is not open and never touches the pause or end flags,
    // so they are cleared here.
    m_bAbierto = m_bPausado = m_bTerminado = 0;
    m_uFlagsCopia = m_uOpciones = 0;

    plat::CParamsVideo params;
    if (opciones & OPCION_25FPS) {
        params.fpsNumerador = 25;
        params.fpsDenominador = 1;
    }
    if (!m_pDestino->IsDisponible()) return 1;
    // The video's sound would go through the sound device, which videos cannot reach yet: silent.
    params.sonido = false;

    // Owned locally until it is moved into the decoder, so every early return before that also
    // closes the file.
    auto fuente = std::make_unique<plat::CFuenteFicheroVideo>();
    if (contenedor) {
        int64_t inicio = 0, fin = 0;
        if (fuente->Open(contenedor) != 0 || BuscaEntrada(*fuente, nombre, inicio, fin) != 0 ||
            fuente->SetTramo(inicio, fin) != 0)
            return 1;
    } else if (fuente->Open(nombre) != 0) {
        return 1;
    }
    if (m_video.Open(std::move(fuente), params) != 0) return 1;

    // The open flag is still 0 here, so Close would do nothing; the failure path closes the
    // decoder directly.
    const int32_t formato = m_pDestino->GetFormato();
    if (formato < 0) {
        plat::Traza("video: the back buffer's format cannot take video frames");
        m_video.Close();
        return 1;
    }
    m_uFlagsCopia = uint32_t(formato) + COPIA_SIN_SALTOS;
    if (opciones & OPCION_FOTOGRAMA_ENTERO) m_uFlagsCopia |= COPIA_ENTERA;
    m_uOpciones = opciones;
    m_bAbierto = 1;
    return 0;
}

// The wait is rounded up to whole milliseconds and kept within 1 to 1000: 1500 microseconds sleep
// 2 ms, and zero still sleeps 1. A caller that must not block can ask GetEspera first.
bool CReproductorBink::NextFrame() {
    if (!m_bAbierto) return false;
    if (m_bTerminado && !(m_uOpciones & OPCION_BUCLE)) return false;
    // A paused video's clock stands still: waiting for its next frame would never end.
    if (m_bPausado) return false;
    // Sleep, not spin, until the frame is due: a slow video must not hold a whole core.
    while (m_video.Wait())
        plat::Dormir(uint32_t(std::clamp<int64_t>((m_video.GetEspera() + 999) / 1000, 1, 1000)));
    const int decodificado = m_video.DoFrame();
    // In a 100-frame video the flag rises when the current frame number reaches 96. That frame is
    // still drawn; without the loop option the next call returns false. Signed 64-bit arithmetic
    // keeps the limit negative, not wrapped, for videos under 4 frames.
    if (int64_t(m_video.GetFotogramaActual()) >= int64_t(m_video.GetNumFotogramas()) - 4) m_bTerminado = 1;

    bool resultado = false;
    CDescDestinoVideo desc;
    if (decodificado == 0 && m_pDestino->Lock(desc) == 0) {
        // Centred vertically in the back buffer (line 60 of 600 for a 480-line video); whatever falls
        // outside the buffer, on any side, is cut.
        const int32_t y = (desc.alto - m_video.GetAlto()) / 2;
        resultado =
            m_video.CopyToBuffer(desc.pixeles, desc.pitch, desc.ancho, desc.alto, 0, y, m_uFlagsCopia) == 0;
        m_pDestino->Unlock();
    }
    // Advances even when decoding or locking failed, so a bad frame is skipped instead of being
    // tried again.
    m_video.NextFrame();
    return resultado;
}

void CReproductorBink::Pause(bool pausa) {
    if (m_bAbierto) m_video.Pause(pausa);
    m_bPausado = pausa ? 1 : 0;
}

// A second call does nothing, which lets both Open and the destructor call it freely.
void CReproductorBink::Close() {
    if (!m_bAbierto) return;
    m_video.Close();
    m_bAbierto = 0;
}
