// The texture pool: slot search, creation and release of textures and palettes, their release and
// re-creation around a device reset, and picture palettes turned into device colours.
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"

#include <cstring>
#include <new>

#include "EngineGrafico/Libreria/CPaleta.h"
#include "Plataforma/Traza.h"

using namespace d3d;

namespace {

// Keeps textures and palettes in two tables of numbered slots, which callers hold instead of
// pointers. For each table a counter marks the lowest free slot: taking one moves it on to the
// next gap, and a release below it moves it back. Textures are objects the pool owns, while a
// palette is just a slot number whose colours live in the device. Around a reset ReleaseTexturas
// and RestoreTexturas work on the objects in place, so slot numbers stay valid. Init must run
// before anything else.
CDispositivo* Dispositivo() {
    return g_pDispositivoD3D ? g_pDispositivoD3D->GetDispositivo() : nullptr;
}

// Red 10, green 20, blue 30 with alpha 255 give 0xFF0A141E. Alpha keeps its low 8 bits, so 256
// would turn into 0.
uint32_t ARGB(const uint8_t* rgb, uint32_t alfa) {
    return (alfa & 0xFF) << 24 | uint32_t(rgb[0]) << 16 | uint32_t(rgb[1]) << 8 | rgb[2];
}

// Index i becomes grey i with alpha i: entry 128 is 0x80808080.
void Rampa(uint32_t* colores) {
    for (uint32_t i = 0; i < 256; i++)
        colores[i] = i << 24 | i << 16 | i << 8 | i;
}

} // namespace

CGestorTexturas::CGestorTexturas()
    : m_inicializado(0), m_paletaDefecto(-1), m_numTexturas(0), m_siguienteTextura(0), m_texturas(nullptr),
      m_numPaletas(0), m_siguientePaleta(0), m_paletas(nullptr), m_bytesTexturas(0), m_bytesPaletas(0) {}

// Returns 0, or 1 for a negative count or lack of memory; in both failures the pool stays
// unusable. A pool already in use is freed first, with its textures.
int CGestorTexturas::Init(int32_t numTexturas, int32_t numPaletas) {
    if (m_inicializado) Free();
    if (numTexturas < 0 || numPaletas < 0) return 1;
    m_bytesTexturas = m_bytesPaletas = 0;
    // The trailing parentheses null the pointers; a slot counts as free by being null.
    m_texturas = new (std::nothrow) CTexturaD3D*[size_t(numTexturas) + 1]();
    m_paletas = new (std::nothrow) int32_t[size_t(numPaletas) + 1];
    if (!m_texturas || !m_paletas) {
        delete[] m_texturas;
        delete[] m_paletas;
        m_texturas = nullptr;
        m_paletas = nullptr;
        return 1;
    }
    for (int32_t i = 0; i < numPaletas; i++)
        m_paletas[i] = -1;
    m_numTexturas = numTexturas;
    m_numPaletas = numPaletas;
    m_siguienteTextura = m_siguientePaleta = 0;
    // Must be set before CreatePaleta below, which refuses on an uninitialised pool.
    m_inicializado = 1;
    static uint32_t s_generaciones = 0;
    // Shared by the pools of the process, so a later Init gets a new number even at the same
    // address.
    m_generacion = ++s_generaciones;
    uint32_t rampa[256];
    Rampa(rampa);
    // The first palette takes slot 0. Without palette slots this is -1, which SetPaleta ignores.
    m_paletaDefecto = CreatePaleta(rampa);
    return 0;
}

// Palettes need no release of their own, being only marks in the table. The counts go to 0, so
// later slot checks fail.
void CGestorTexturas::Free() {
    if (!m_inicializado) return;
    for (int32_t i = 0; i < m_numTexturas; i++)
        delete m_texturas[i];
    delete[] m_texturas;
    delete[] m_paletas;
    m_texturas = nullptr;
    m_paletas = nullptr;
    m_numTexturas = m_numPaletas = 0;
    m_siguienteTextura = m_siguientePaleta = 0;
    m_bytesTexturas = m_bytesPaletas = 0;
    m_paletaDefecto = -1;
    m_inicializado = 0;
}

CTexturaD3D* CGestorTexturas::GetTextura(int32_t slot) const {
    return m_inicializado && slot >= 0 && slot < m_numTexturas ? m_texturas[slot] : nullptr;
}

bool CGestorTexturas::IsPaletaOcupada(int32_t slot) const {
    return m_inicializado && slot >= 0 && slot < m_numPaletas && m_paletas[slot] != -1;
}

// Returns the slot, or -1 when the pool is full or the texture cannot be made; the tables then
// stay unchanged.
int32_t CGestorTexturas::CreateTextura(uint32_t formato, uint32_t ancho, uint32_t alto, uint32_t flags,
                                       int32_t slotPaleta) {
    if (!m_inicializado || m_siguienteTextura >= m_numTexturas) return -1;
    CTexturaD3D* t = new (std::nothrow) CTexturaD3D();
    if (!t) return -1;
    if (t->Create(formato, ancho, alto, flags, slotPaleta, false)) {
        delete t;
        return -1;
    }
    return OcupaTextura(t);
}

// Takes ownership of t; the caller has checked that a slot is free. With 0, 1 and 2 taken and 1
// released, the next texture goes into 1 and the search stops at 3.
int32_t CGestorTexturas::OcupaTextura(CTexturaD3D* t) {
    int32_t slot = m_siguienteTextura;
    m_texturas[slot] = t;
    // ReleaseTextura subtracts the same product, so a texture's size must not change while it
    // holds its slot.
    m_bytesTexturas += uint64_t(t->m_ancho) * t->m_alto * t->m_bytesPixel;
    while (m_siguienteTextura < m_numTexturas && m_texturas[m_siguienteTextura])
        m_siguienteTextura++;
    return slot;
}

int32_t CGestorTexturas::CreateTexturaPaletizada(uint32_t formato, uint32_t ancho, uint32_t alto,
                                                 uint32_t flags, const uint32_t* colores) {
    if (formato != D3DFMT_P8) return CreateTextura(formato, ancho, alto, flags, -1);
    if (!m_inicializado || m_siguienteTextura >= m_numTexturas) return -1;
    // Made before the texture, whose Create takes the slot. Without colours the texture starts
    // with no palette, slot -1.
    int32_t slotPaleta = colores ? CreatePaleta(colores) : -1;
    CTexturaD3D* t = new (std::nothrow) CTexturaD3D();
    if (!t || t->Create(formato, ancho, alto, flags, slotPaleta, true)) {
        delete t;
        // The palette was made for this texture alone.
        ReleasePaleta(slotPaleta);
        return -1;
    }
    return OcupaTextura(t);
}

// An empty or invalid slot is ignored. The palette of a paletted texture goes with it, so no other
// texture should rely on that slot.
void CGestorTexturas::ReleaseTextura(int32_t slot) {
    CTexturaD3D* t = GetTextura(slot);
    if (!t) return;
    m_bytesTexturas -= uint64_t(t->m_ancho) * t->m_alto * t->m_bytesPixel;
    if (t->IsPaletizada() && IsPaletaOcupada(t->m_slotPaleta)) LiberaPaleta(t->m_slotPaleta);
    delete t;
    m_texturas[slot] = nullptr;
    if (slot < m_siguienteTextura) m_siguienteTextura = slot;
}

// Null colours reserve the slot and leave its device entries as they were.
int32_t CGestorTexturas::OcupaPaleta(const uint32_t* colores) {
    if (!m_inicializado || m_siguientePaleta >= m_numPaletas) return -1;
    int32_t slot = m_siguientePaleta;
    // The stored number serves as the mark of a taken slot; -1 means free.
    m_paletas[slot] = slot;
    m_bytesPaletas += BYTES_PALETA_D3D;
    while (m_siguientePaleta < m_numPaletas && m_paletas[m_siguientePaleta] != -1)
        m_siguientePaleta++;
    if (colores) SetPaleta(slot, colores);
    return slot;
}

int32_t CGestorTexturas::CreatePaleta(const uint32_t* colores) {
    return OcupaPaleta(colores);
}

// The slot must be taken, or its bytes would be subtracted twice; both callers check this first.
void CGestorTexturas::LiberaPaleta(int32_t slot) {
    m_paletas[slot] = -1;
    m_bytesPaletas -= BYTES_PALETA_D3D;
    if (slot < m_siguientePaleta) m_siguientePaleta = slot;
}

// Returns the slot it was given even when nothing was there to free.
int32_t CGestorTexturas::ReleasePaleta(int32_t slot) {
    if (slot == -1) return -1;
    if (IsPaletaOcupada(slot)) LiberaPaleta(slot);
    return slot;
}

// Needs 256 colours. They go straight to the device and no copy is kept, so whoever owns a palette
// must write it again for a new device.
void CGestorTexturas::SetPaleta(int32_t slot, const uint32_t* colores) {
    CDispositivo* d = Dispositivo();
    if (slot < 0 || slot >= m_numPaletas || !colores || !d) return;
    PALETTEENTRY entradas[256];
    ConvierteColoresPaleta(colores, entradas);
    d->SetPaletteEntries(uint32_t(slot), entradas);
}

void CGestorTexturas::SetPaletaActual(int32_t slot) {
    CDispositivo* d = Dispositivo();
    if (slot < 0 || slot >= m_numPaletas || !d) return;
    d->SetCurrentTexturePalette(uint32_t(slot));
}

// Returns the slot passed in, not whether a texture was bound.
int32_t CGestorTexturas::SetTextura(int32_t slot, uint32_t etapa) {
    if (slot == -1) return -1;
    CTexturaD3D* t = GetTextura(slot);
    if (t) t->Bind(etapa);
    return slot;
}

void CGestorTexturas::UploadTextura(int32_t slot, const void* pixels) {
    CTexturaD3D* t = GetTextura(slot);
    if (t) t->Upload(pixels, nullptr);
}

void CGestorTexturas::ReleaseTexturas() {
    for (int32_t i = 0; i < m_numTexturas; i++)
        if (m_texturas[i]) m_texturas[i]->Release();
}

// Rewrites the default ramp, then the textures; other palettes' colours are not rewritten by this
// loop itself. A texture that fails is logged and keeps its slot, and the rest go on.
void CGestorTexturas::RestoreTexturas() {
    if (!m_inicializado) return;
    uint32_t rampa[256];
    Rampa(rampa);
    SetPaleta(m_paletaDefecto, rampa);
    for (int32_t i = 0; i < m_numTexturas; i++)
        if (m_texturas[i] && m_texturas[i]->Restore())
            plat::Traza("CGestorTexturas: la textura %d no se pudo rehacer", i);
}

// Fills 256 device colours from a picture palette, with modo deciding the alpha. Without colours,
// or with an unknown mode, salida keeps its contents, apart from the last entry in two modes.
void CGestorTexturas::BuildPaletaD3D(const CPaleta* paleta, uint32_t* salida, uint32_t alfa, int32_t modo) {
    if (!salida) return;
    const uint8_t* rgb = paleta && paleta->GetNumColores() ? paleta->GetColores() : nullptr;
    // Colours the picture palette does not have read as black.
    uint32_t numColores = rgb ? paleta->GetNumColores() : 0;
    static const uint8_t negro[3] = {0, 0, 0};
    auto color = [&](uint32_t i) { return i < numColores ? rgb + size_t(i) * 3 : negro; };
    if (rgb) {
        switch (modo) {
        case PALETA_ALFA_FIJA:
            for (uint32_t i = 0; i < 256; i++)
                salida[i] = ARGB(color(i), alfa);
            break;
        case PALETA_ALFA_INDICE:
            for (uint32_t i = 0; i < 256; i++)
                salida[i] = ARGB(color(i), i);
            break;
        case PALETA_ALFA_INVERSA:
            for (uint32_t i = 0; i < 256; i++)
                salida[i] = ARGB(color(i), 255 - i);
            break;
        // Colours 0 to 127 appear twice, the second time at half alpha: with alfa 255, entry 130
        // is colour 2 with alpha 127.
        case PALETA_128_DOBLE:
            for (uint32_t i = 0; i < 128; i++) {
                salida[i] = ARGB(color(i), alfa);
                salida[128 + i] = ARGB(color(i), (alfa / 2) & 0x7F);
            }
            break;
        // The 256 colours stay in place and the upper half gets half the alpha: with alfa 200,
        // entry 127 has 200 and entry 128 has 100.
        case PALETA_MITAD_SUPERIOR:
            for (uint32_t i = 0; i < 256; i++)
                salida[i] = ARGB(color(i), i < 128 ? alfa : (alfa & 0xFF) >> 1);
            break;
        // Sixteen colours in sixteen alpha steps: entry 56 is colour 3 at step 8, alpha 128. The
        // highest step gives 240, not 255.
        case PALETA_REJILLA_16:
            for (uint32_t c = 0; c < 16; c++)
                for (uint32_t j = 0; j < 16; j++)
                    salida[16 * c + j] = ARGB(color(c), j * 16);
            break;
        default:
            break;
        }
    }
    // Entry 255 becomes fully transparent black, even when there was no palette to read.
    if (modo == PALETA_128_DOBLE || modo == PALETA_MITAD_SUPERIOR) salida[255] = 0;
}
