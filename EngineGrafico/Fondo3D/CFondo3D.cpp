// The 3D background: reading its file (geometry, blocks, textures for either drawing path), freeing,
// reloading after a device reset, block lookup and the water refraction texture.
#include "EngineGrafico/Fondo3D/CFondo3D.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <new>
#include <strings.h>

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaleta.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "EngineGrafico/Libreria/D3D/CCurvasColor.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/TonoAmbiente.h"
#include "Plataforma/Traza.h"
#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/LittleEndian.h"

// Turns a background file into vertices, faces, named blocks and textures. Load and LoadMemoria
// free the previous content and pass the bytes to ReadFichero, which picks the layout by tag and
// reads geometry, blocks and textures in that order, as each section starts where the last ended.
// A geometry or block error empties the mesh, while a texture error keeps the textures already
// made. Textures become pool slots on the device path and palettised copies in memory otherwise. A
// vertex count of zero marks the background as not loaded.
uint32_t CFondo3D::s_tickMundo = 0;

namespace {

constexpr uint32_t CAPACIDAD_ALMACEN = 4000, PASO_ALMACEN = 2000;
constexpr int32_t MAX_TAM_FICHERO = 1 << 28;
constexpr uint32_t MAX_TEXTURAS = 4096;
constexpr uint32_t TAM_PALETA = 768;

// ReadTexturas uses the device and its texture pool without checking them, so it may run only when
// this holds.
bool IsCaminoDispositivo() {
    return CSuperficieDibujo::IsAceleracion2D() && g_pDispositivoD3D && g_pDispositivoD3D->IsCreado() &&
           g_pDispositivoD3D->GetGestorTexturas();
}

// 100 gives 128, 64 stays 64, and 0 gives 1.
uint32_t SiguientePotencia2(uint32_t n) {
    uint32_t p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

// 256 colours {alpha 255, red, green, blue}; a magenta entry 0 becomes fully transparent.
void ColoresPaleta(const uint8_t* rgb, uint32_t* colores) {
    for (uint32_t i = 0; i < 256; ++i)
        colores[i] =
            0xFF000000u | uint32_t(rgb[i * 3]) << 16 | uint32_t(rgb[i * 3 + 1]) << 8 | rgb[i * 3 + 2];
    if (rgb[0] == 255 && rgb[1] == 0 && rgb[2] == 255) colores[0] = 0;
}

bool IsClave(const uint8_t* rgb) {
    return rgb[0] == 255 && rgb[1] == 0 && rgb[2] == 255;
}

} // namespace

// The file's bytes with the name for messages: every read is checked against the end.
class CFondo3D::CLectorFondo {
public:
    // Keeps the name's pointer, not a copy, so the string must outlive the reader.
    CLectorFondo(const uint8_t* datos, size_t tam, const char* nombre) : lector(datos, tam), nombre(nombre) {}
    // A message naming the file; answers the failure code given.
    int Falla(int codigo, const char* motivo) {
        plat::Traza("3D background %s: %s; it is not loaded", nombre, motivo);
        return codigo;
    }
    le::Lector lector;
    const char* nombre;
};

int CFondo3D::Load(const char* nombre, CTransformacionColor* transformacion, float escala) {
    // The previous background goes first, so even a call that fails on its name leaves nothing
    // loaded.
    Free();
    if (!nombre) return 1;
    if (std::strlen(nombre) > MAX_NOMBRE_FONDO3D) {
        plat::Traza("3D background: the name %.40s... is longer than %u characters", nombre,
                    MAX_NOMBRE_FONDO3D);
        return 1;
    }
    m_nombre = nombre;
    m_transformacion = transformacion;
    m_escala = escala;
    m_leido = 0;
    if (!g_pGestorFicheros) return 1;
    CFichero* f = g_pGestorFicheros->Open(nombre, 0);
    if (!f) return 1;
    const int32_t tam = f->GetSize();
    std::vector<uint8_t> datos;
    // The size is bounded before the buffer is allocated, so a negative or huge size is refused
    // without touching memory.
    bool leido = tam >= 0 && tam <= MAX_TAM_FICHERO;
    if (leido) {
        try {
            datos.resize(size_t(tam));
        } catch (const std::bad_alloc&) {
            leido = false;
        }
    }
    // An empty file passes this step and is reported by ReadFichero as shorter than its tag.
    if (leido && tam > 0) leido = f->Read(datos.data(), uint32_t(tam)) == uint32_t(tam);
    g_pGestorFicheros->Close(f);
    if (!leido) {
        plat::Traza("3D background %s: the file could not be read", nombre);
        return 1;
    }
    CLectorFondo lector(datos.data(), datos.size(), nombre);
    // The result code is not needed: a failed read empties the mesh, so the vertex count below
    // tells success from failure. A well-formed file without vertices also counts as a failure.
    ReadFichero(lector);
    m_leido = 1;
    return m_numVertices > 0 ? 0 : 1;
}

int CFondo3D::LoadMemoria(const uint8_t* datos, size_t tam, const char* nombre, CTransformacionColor* t,
                          float escala) {
    Free();
    m_nombre = nombre ? nombre : "";
    m_transformacion = t;
    m_escala = escala;
    // Null data becomes a length of zero, which ends in the short-file message.
    CLectorFondo lector(datos, datos ? tam : 0, m_nombre.c_str());
    ReadFichero(lector);
    m_leido = 1;
    return m_numVertices > 0 ? 0 : 1;
}

int CFondo3D::ReadFichero(CLectorFondo& l) {
    // The readers below append to or size these members, so they start from an empty mesh.
    FreeMalla();
    uint32_t tag = 0;
    if (!l.lector.U32(tag)) return l.Falla(5, "the file is shorter than its tag");
    // Stays 1 for an unknown tag, so that case takes the same clean-up as a failed read.
    int r = 1;
    if (tag == TAG_MBI1 || tag == TAG_MBI2) {
        r = ReadGeometria(l);
        if (r == 0) r = ReadBloques(l);
        if (r == 0) {
            if (IsCaminoDispositivo())
                ReadTexturas(l, tag);
            else
                ReadTexturasSoftware(l, tag);
        }
    } else if (tag == TAG_MBIN) {
        r = ReadGeometria(l);
        if (r == 0) {
            if (IsCaminoDispositivo())
                ReadTexturas(l, tag);
            else
                ReadTexturasSoftware(l, tag);
            // This layout has no block section, so one block named Base is made to end at the last
            // face and lookups by block still work.
            CBloqueFondo base;
            std::strcpy(base.nombre, "Base");
            // Fits in 16 bits because ReadGeometria accepts at most 65535 faces.
            base.finCara = uint16_t(m_numCaras);
            m_bloques.push_back(base);
            m_numBloques = 1;
        }
    } else {
        l.Falla(1, "the tag is none of MBI1, MBI2, MBIN");
    }
    m_bloquesVisibles = ~uint64_t(0);
    m_bloquesSinZ = 0;
    if (r != 0) FreeMalla();
    return r;
}

int CFondo3D::ReadGeometria(CLectorFondo& l) {
    le::Lector& in = l.lector;
    int32_t v = 0, f = 0;
    if (!in.I32(v) || !in.I32(f)) return l.Falla(1, "the geometry counts are missing");
    // Faces name their vertices and blocks their faces in 16 bits.
    if (v < 0 || v > 65536) return l.Falla(1, "the vertex count is outside 0..65536");
    // One lower than the vertex limit: a block stores the face after its last one, and 65536 would
    // wrap to 0 in 16 bits.
    if (f < 0 || f > 65535) return l.Falla(1, "the face count is outside 0..65535");
    // Checked before the faces so that the subtraction in the next test cannot go below zero. Both
    // tests come before the allocations, so false counts cannot demand large amounts of memory.
    if (uint64_t(v) * 12 > in.Quedan()) return l.Falla(1, "the vertices run past the end");
    // A face takes at least 3 + 3 x 6 bytes.
    if (uint64_t(f) * 21 > in.Quedan() - uint64_t(v) * 12) return l.Falla(1, "the faces run past the end");
    m_vertices.assign(size_t(v) * 3, 0.0f);
    m_numVertices = uint32_t(v);
    for (size_t i = 0; i < m_vertices.size(); ++i) {
        in.F32(m_vertices[i]);
        // Scaled before the finite test, so an overflow caused by the scale is caught as well.
        m_vertices[i] *= m_escala;
        // Coordinates feed integer conversions (the water's waves) and the depth sort.
        if (!std::isfinite(m_vertices[i])) return l.Falla(1, "a vertex coordinate is not a finite number");
    }
    if (m_almacen.Init(CAPACIDAD_ALMACEN, PASO_ALMACEN)) return l.Falla(1, "no memory for the face store");
    m_caras.assign(size_t(f), CCaraFondo{});
    for (int32_t i = 0; i < f; ++i) {
        CCaraFondo& c = m_caras[size_t(i)];
        uint8_t flags = 0;
        uint16_t textura = 0;
        if (!in.U8(flags) || !in.U16(textura)) return l.Falla(1, "a face runs past the end");
        // The low four bits of the flags hold the corner count, so a face has at most 15.
        const uint32_t n = flags & 0x0F;
        if (n < 3) return l.Falla(1, "a face has fewer than 3 corners");
        // Offsets, not pointers, are kept while reading, because a later Reserve may move the
        // arrays.
        const int32_t off = m_almacen.Reserve(n);
        if (off < 0) return l.Falla(1, "the face store refused to grow");
        c.flags = flags;
        c.textura = textura;
        c.offset = uint32_t(off);
        if (in.Quedan() < size_t(n) * 6) return l.Falla(1, "a face runs past the end");
        for (uint32_t k = 0; k < n; ++k) {
            uint16_t indice = 0, u = 0, w = 0;
            in.U16(indice);
            in.U16(u);
            in.U16(w);
            if (indice >= m_numVertices) return l.Falla(1, "a face names a vertex beyond the vertex count");
            // Corners are stored in reverse file order: with offset 10 and 4 corners, the first
            // goes to entry 13 and the last to entry 10. The winding is therefore the opposite of
            // the file's.
            const uint32_t d = c.offset + n - 1 - k;
            m_almacen.GetIndices()[d] = indice;
            // Texture coordinates are signed in the file, so 0xFFFF reads as -1.
            m_almacen.GetCoords()[d * 2] = float(int16_t(u));
            m_almacen.GetCoords()[d * 2 + 1] = float(int16_t(w));
        }
        m_numCaras = uint32_t(i + 1);
    }
    // Trimming may reallocate, so the faces get their pointers only after it. Another Reserve or
    // Trim on the store would leave those pointers dangling.
    m_almacen.Trim();
    for (CCaraFondo& c : m_caras) {
        c.vertices = m_almacen.GetIndices() + c.offset;
        c.coords = m_almacen.GetCoords() + size_t(c.offset) * 2;
        // The file holds no second pairs; they are still zero from the store's growth.
        c.coords2 = m_almacen.GetCoords2() + size_t(c.offset) * 2;
    }
    return 0;
}

int CFondo3D::ReadBloques(CLectorFondo& l) {
    le::Lector& in = l.lector;
    int32_t b = 0;
    if (!in.I32(b)) return l.Falla(1, "the block count is missing");
    if (b < 0 || uint32_t(b) > MAX_BLOQUES_FONDO3D) return l.Falla(1, "the block count is outside 0..63");
    // A record is 32 bytes of name, 12 of centre and 8 of face range. With the total checked here,
    // the reads in the loop cannot run short.
    if (uint64_t(b) * 52 > in.Quedan()) return l.Falla(1, "the blocks run past the end");
    m_bloques.assign(size_t(b), CBloqueFondo{});
    for (CBloqueFondo& bl : m_bloques) {
        in.Leer(bl.nombre, 32);
        // A name may fill all 32 bytes without a terminator.
        bl.nombre[32] = 0;
        for (float& c : bl.centro) {
            in.F32(c);
            if (!std::isfinite(c)) return l.Falla(1, "a block's centre is not a finite number");
        }
        int32_t primera = 0, fin = 0;
        in.I32(primera);
        in.I32(fin);
        // The range is half open, so an empty block and an end equal to the face count are both
        // accepted. It relies on the geometry having been read first.
        if (primera < 0 || fin < primera || uint32_t(fin) > m_numCaras)
            return l.Falla(1, "a block's faces lie outside the face list");
        bl.primeraCara = uint16_t(primera);
        bl.finCara = uint16_t(fin);
    }
    m_numBloques = uint32_t(b);
    return 0;
}

namespace {

// The fields every texture record begins with; false (with a message) when they are malformed.
struct CabeceraTextura {
    int32_t ancho = 0, alto = 0;
    char nombre[33] = {};
    const uint8_t* paleta = nullptr;
};

} // namespace

// Both readers share the record walk; only what they make of a texture differs.
template <class Hacer>
static int RecorreTexturas(le::Lector& in, uint32_t tag, const char* nombreFichero, uint32_t& cuenta,
                           uint32_t maxPixels, Hacer&& hacer) {
    int32_t t = 0;
    if (!in.I32(t)) return 1;
    if (t < 0 || uint32_t(t) > MAX_TEXTURAS) {
        plat::Traza("3D background %s: the texture count %d is outside 0..%u", nombreFichero, t,
                    MAX_TEXTURAS);
        return 1;
    }
    // Set before the loop because both callbacks refer to this variable and size their arrays from
    // it at texture 0. With a count of zero they are not called and the arrays stay empty.
    cuenta = uint32_t(t);
    for (uint32_t i = 0; i < cuenta; ++i) {
        int32_t saltos = 0;
        CabeceraTextura c;
        // The skip is counted in 4-byte units. The sign is tested before the conversion to size_t,
        // where a negative count would turn into a huge one.
        if (!in.I32(saltos) || saltos < 0 || !in.Saltar(size_t(saltos) * 4)) {
            plat::Traza("3D background %s: texture %u has a bad skip count", nombreFichero, i);
            return 1;
        }
        if (!in.I32(c.ancho) || !in.I32(c.alto)) return 1;
        if (tag == TAG_MBI2) {
            if (!in.Leer(c.nombre, 32)) return 1;
            c.nombre[32] = 0;
        }
        if (c.ancho <= 0 || c.alto <= 0 || uint32_t(c.ancho) > MAX_LADO_TEXTURA_FONDO3D ||
            uint32_t(c.alto) > MAX_LADO_TEXTURA_FONDO3D || uint64_t(c.ancho) * uint64_t(c.alto) > maxPixels) {
            plat::Traza("3D background %s: texture %u of %d x %d is not supported", nombreFichero, i, c.ancho,
                        c.alto);
            return 1;
        }
        // The palette and one byte per texel are checked together, so the two skips that follow
        // stay inside the data.
        if (in.Quedan() < TAM_PALETA + size_t(c.ancho) * size_t(c.alto)) return 1;
        c.paleta = in.Actual();
        in.Saltar(TAM_PALETA);
        // In a mission's night, sepia or tint the background takes the tone the rest of the world takes;
        // a magenta key stays the key.
        uint8_t tonada[TAM_PALETA];
        if (const CCurvasColor* tono = GetTonoAmbiente()) {
            std::memcpy(tonada, c.paleta, TAM_PALETA);
            // With a key the tone starts at byte 3 and covers 255 colours; without one it covers
            // 256.
            const uint32_t primero = IsClave(tonada) ? 1 : 0;
            tono->ApplyRGB(tonada + primero * 3, TAM_PALETA / 3 - primero);
            // Points at a buffer local to this iteration, so a callback must copy what it needs
            // from the palette.
            c.paleta = tonada;
        }
        const uint8_t* indices = in.Actual();
        in.Saltar(size_t(c.ancho) * size_t(c.alto));
        // Records vary in length, so the walk ends at the first failure instead of looking for the
        // next record.
        if (hacer(i, c, indices)) return 1;
    }
    return 0;
}

// Makes one pool texture per record in the first supported format of P8, A1R5G5B5 and A8R8G8B8. If
// none is supported the slot stays -1 and the walk stops at the first texture.
int CFondo3D::ReadTexturas(CLectorFondo& l, uint32_t tag) {
    CDispositivoD3D* dev = g_pDispositivoD3D;
    CGestorTexturas* pool = dev->GetGestorTexturas();
    const bool p8 = dev->IsFormatoSoportado(d3d::D3DFMT_P8);
    const bool a1 = dev->IsFormatoSoportado(d3d::D3DFMT_A1R5G5B5);
    const bool a8 = dev->IsFormatoSoportado(d3d::D3DFMT_A8R8G8B8);
    // The palettised path reads the indices straight into the texture; the others convert through a buffer.
    const uint32_t maxPixels =
        p8 ? MAX_LADO_TEXTURA_FONDO3D * MAX_LADO_TEXTURA_FONDO3D : TAM_BUFFER_TEXTURA_FONDO3D;
    uint32_t cuenta = 0;
    auto hacer = [&](uint32_t i, const CabeceraTextura& c, const uint8_t* indices) -> int {
        if (i == 0) {
            m_nombres.assign(cuenta, {});
            // Starting at -1 lets FreeMalla tell the textures never made from real slots when the
            // walk stops early.
            m_slots.assign(cuenta, -1);
            m_numTexturas = cuenta;
        }
        std::memcpy(m_nombres[i].data(), c.nombre, 33);
        uint32_t colores[256];
        ColoresPaleta(c.paleta, colores);
        const uint32_t w = uint32_t(c.ancho), h = uint32_t(c.alto);
        int32_t slot = -1;
        if (p8)
            slot = pool->CreateTexturaPaletizada(d3d::D3DFMT_P8, w, h, 0, colores);
        else if (a1)
            slot = pool->CreateTextura(d3d::D3DFMT_A1R5G5B5, w, h, 0, -1);
        else if (a8)
            slot = pool->CreateTextura(d3d::D3DFMT_A8R8G8B8, w, h, 0, -1);
        if (slot < 0) return 1;
        // Stored before the lock, so FreeMalla still releases the texture if locking fails.
        m_slots[i] = slot;
        CTexturaD3D* tex = pool->GetTextura(slot);
        int32_t pitch = 0;
        uint8_t* p = tex ? tex->Lock(nullptr, &pitch) : nullptr;
        if (!p) return 1;
        for (uint32_t y = 0; y < h; ++y) {
            const uint8_t* fila = indices + size_t(y) * w;
            // Copied row by row because the locked texture's pitch may be larger than the row.
            uint8_t* d = p + size_t(y) * size_t(pitch);
            if (p8) {
                std::memcpy(d, fila, w);
            } else if (a1) {
                for (uint32_t x = 0; x < w; ++x) {
                    const uint32_t c32 = colores[fila[x]];
                    // Keeps the top alpha bit and five bits of each colour: 0xFF804020 becomes
                    // 0xC104, and the transparent key becomes 0.
                    const uint16_t c16 = uint16_t(((c32 >> 31) << 15) | (((c32 >> 19) & 31) << 10) |
                                                  (((c32 >> 11) & 31) << 5) | ((c32 >> 3) & 31));
                    le::Store16(d + x * 2, c16);
                }
            } else {
                for (uint32_t x = 0; x < w; ++x)
                    le::Store32(d + x * 4, colores[fila[x]]);
            }
        }
        tex->Unlock();
        return 0;
    };
    // Texture failures never fail the load: the textures read so far stay.
    RecorreTexturas(l.lector, tag, l.nombre, cuenta, maxPixels, hacer);
    return 0;
}

// Makes palettised copies in memory, with an RGB565 palette each, for drawing without the device.
int CFondo3D::ReadTexturasSoftware(CLectorFondo& l, uint32_t tag) {
    uint32_t cuenta = 0;
    auto hacer = [&](uint32_t i, const CabeceraTextura& c, const uint8_t* indices) -> int {
        if (i == 0) {
            m_software.assign(cuenta, CTexturaSoftwareFondo{});
            m_numTexturas = cuenta;
        }
        // The linear span routines read rows of 256 texels.
        if (c.ancho > 256 || c.alto > 256) {
            plat::Traza("3D background %s: texture %u is wider or higher than 256 texels", l.nombre, i);
            return 1;
        }
        CTexturaSoftwareFondo& t = m_software[i];
        std::memcpy(t.nombre, c.nombre, 33);
        t.ancho = uint32_t(c.ancho);
        t.alto = uint32_t(c.alto);
        // Sizes are rounded up to powers of two and the picture repeats into the extra space: 100
        // x 60 becomes 128 x 64, where column 110 repeats column 10 and row 62 repeats row 2.
        t.columnas = SiguientePotencia2(t.ancho);
        t.filas = SiguientePotencia2(t.alto);
        // The row stride is 256 whatever the width, so texels right of the rounded width keep
        // index 0.
        t.texels.assign(size_t(256) * t.filas, 0);
        for (uint32_t y = 0; y < t.filas; ++y)
            for (uint32_t x = 0; x < t.columnas; ++x)
                t.texels[size_t(y) * 256 + x] = indices[size_t(y % t.alto) * t.ancho + x % t.ancho];
        for (uint32_t k = 0; k < 256; ++k) {
            const uint8_t* rgb = c.paleta + k * 3;
            // Red 255, green 128 and blue 64 pack to 0xFC08.
            t.paleta[k] = uint16_t(((rgb[0] >> 3) << 11) | ((rgb[1] >> 2) << 5) | (rgb[2] >> 3));
        }
        // Still valid after toning, because the tone leaves a magenta entry 0 alone.
        t.clave = IsClave(c.paleta);
        return 0;
    };
    RecorreTexturas(l.lector, tag, l.nombre, cuenta, TAM_BUFFER_TEXTURA_FONDO3D, hacer);
    // Textures that failed, and those after them, stay empty and are never drawn.
    return 0;
}

// Also serves as clean-up for a partly read file, so it must cope with any mix of filled and empty
// members. The name, scale and refraction state are left alone.
void CFondo3D::FreeMalla() {
    m_almacen.Free();
    m_bloques.clear();
    m_numBloques = 0;
    m_vertices.clear();
    m_numVertices = 0;
    m_caras.clear();
    m_numCaras = 0;
    CGestorTexturas* pool = g_pDispositivoD3D ? g_pDispositivoD3D->GetGestorTexturas() : nullptr;
    // Without a device pool the slot numbers are just forgotten.
    for (int32_t slot : m_slots)
        if (slot >= 0 && pool) pool->ReleaseTextura(slot);
    m_slots.clear();
    m_nombres.clear();
    m_software.clear();
    m_numTexturas = 0;
}

int CFondo3D::Free() {
    int r = 0;
    FreeMalla();
    // A null record asks for release; the result is -1 when the refraction had no texture to
    // release.
    if (m_refraccion) r = LoadRefraccionAgua(nullptr);
    m_profundidad = {};
    m_anchoProfundidad = m_altoProfundidad = 0;
    return r;
}

int CFondo3D::Reload() {
    if (m_numVertices == 0) return 1;
    // Taken before Free, which clears the member. The name, transformation and scale survive Free
    // and are passed on to Load.
    const CRegistroRefraccion* refraccion = m_refraccion;
    const std::string nombre = m_nombre;
    Free();
    const int r = Load(nombre.c_str(), m_transformacion, m_escala);
    // If the reload fails, the refraction stays released.
    if (r == 0 && refraccion) LoadRefraccionAgua(refraccion);
    return r;
}

int32_t CFondo3D::FindBloque(const char* nombre) const {
    if (!nombre || m_numVertices == 0) return -1;
    // Names compare without regard to case, and the first of several equal names wins.
    for (uint32_t i = 0; i < m_numBloques; ++i)
        if (strcasecmp(m_bloques[i].nombre, nombre) == 0) return int32_t(i);
    return -1;
}

// A null record releases the texture and library; any other replaces what was loaded. A picture
// that cannot be used still returns 0, with m_refraccion left null, so the return value does not
// show whether refraction is active.
int CFondo3D::LoadRefraccionAgua(const CRegistroRefraccion* registro) {
    CGestorTexturas* pool = g_pDispositivoD3D ? g_pDispositivoD3D->GetGestorTexturas() : nullptr;
    if (!registro) {
        if (!m_refraccion) return 0;
        int r = 0;
        if (m_texturaRefraccion < 0)
            r = -1;
        else if (pool)
            pool->ReleaseTextura(m_texturaRefraccion);
        m_texturaRefraccion = -1;
        m_refraccion = nullptr;
        if (m_libreriaRefraccion && g_pFactoriaGRL) g_pFactoriaGRL->Release(m_libreriaRefraccion);
        m_libreriaRefraccion = nullptr;
        return r;
    }
    // Releases the old texture and library first, otherwise their only handles would be
    // overwritten below.
    if (m_refraccion) LoadRefraccionAgua(nullptr);
    CLibreriaGrafica* lib = g_pFactoriaGRL ? g_pFactoriaGRL->LoadAnim("RefraccionAgua.GRL") : nullptr;
    if (!lib) return 0;
    CImagen* img = lib->GetImagen(0u);
    CPaleta* paleta = img ? img->m_paleta : nullptr;
    const uint32_t w = img ? img->m_ancho : 0, h = img ? img->m_alto : 0;
    // The factory's libraries come without ramps: the picture's first one is made here.
    if (paleta && !paleta->GetRampa16(0)) paleta->BuildRampa(g_FormatoRGB565, 1, 1, 1, 0, 0, -1);
    uint16_t* rampa = paleta ? paleta->GetRampa16(0) : nullptr;
    // A null picture gives a null result here, so the one test below covers a missing picture as
    // well as one of another type.
    CImagenRLE* rle = dynamic_cast<CImagenRLE*>(img);
    if (!rle || !rampa || w == 0 || h == 0 || w > MAX_ANCHO_REFRACCION || !pool) {
        plat::Traza("3D background %s: the refraction picture is missing or wider than %u pixels",
                    m_nombre.c_str(), MAX_ANCHO_REFRACCION);
        // Not yet stored in a member, so it has to be given back here.
        g_pFactoriaGRL->Release(lib);
        return 0;
    }
    m_libreriaRefraccion = lib;
    // Only the pointer is kept, so the record must outlive its use here. It is set before the
    // lock, so a later release still finds the texture and library if locking fails.
    m_refraccion = registro;
    m_texturaRefraccion = pool->CreateTextura(d3d::D3DFMT_R5G6B5, w, h, 0, -1);
    CTexturaD3D* tex = pool->GetTextura(m_texturaRefraccion);
    int32_t pitch = 0;
    uint8_t* p = tex ? tex->Lock(nullptr, &pitch) : nullptr;
    if (!p) return 0;
    // Filled with zeros, so pixels that CopyIndices does not write take ramp entry 0.
    std::vector<uint8_t> indices(size_t(w) * h, 0);
    rle->CopyIndices(indices.data(), int32_t(w));
    for (uint32_t y = 0; y < h; ++y)
        for (uint32_t x = 0; x < w; ++x)
            le::Store16(p + size_t(y) * size_t(pitch) + x * 2, rampa[indices[size_t(y) * w + x]]);
    tex->Unlock();
    return 0;
}
