// Materials: power-of-two sizes up to 256, pixels in pages, palettes beside them, device textures
// made lazily and uploaded again after a reset.
#include "EngineGrafico/Mallas/CGestorMateriales.h"

#include <cstring>
#include <new>
#include <strings.h>

#include "EngineGrafico/Libreria/D3D/CCacheAtlas.h"
#include "EngineGrafico/Libreria/D3D/CCurvasColor.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/D3D/CTexturaD3D.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "Plataforma/Traza.h"
#include "utils/Ficheros/CFichero.h"

namespace {

// Keeps a fixed-capacity list of 8-bit materials whose pixels sit in shared pages with rows 256
// bytes apart, and mirrors them into device textures. After Init, AddMaterial gives an index and
// LoadMaterial or LoadMaterialMemoria places the pixels for it; a texture is filled at load if a
// device is ready, otherwise on the first GetSlotDibujo. Pages are either linear or in strips, and
// m_tiled says which for all of them at once, so code touching pixels converts offsets through
// ATiras and ALineal. Materials can share one owner's pixels, palette and texture, and work on
// textures and ramps goes through the owner. The shared list also registers as a device client,
// which drops and refills its textures as the device goes and returns.
bool PotenciaDos(uint32_t v) {
    return v >= 1 && v <= 256 && (v & (v - 1)) == 0;
}

// Linear offset within a page to the strip layout and back.
uint32_t ATiras(uint32_t a) {
    // A strip is 8 rows of 256 bytes, stored column by column, so 8 vertically adjacent pixels lie
    // side by side. Offset 2563 is row 10, column 3: strip 1 starts at 2048, row 2 within it adds
    // 2 and the column adds 24, giving 2074.
    return (a / 256 / 8) * 2048 + (a / 256 % 8) + (a % 256) * 8;
}
uint32_t ALineal(uint32_t t) {
    // Exact inverse of ATiras: 2074 is strip 1 with remainder 26, so row 8 + 2 and column 3, which
    // is 2563 again.
    const uint32_t tira = t / 2048, resto = t % 2048;
    return (tira * 8 + resto % 8) * 256 + resto / 8;
}

// The shared list's textures get their pixels again after every re-creation of the device resources.
struct ClienteMateriales : IClienteDispositivo {
    void OnRestore() override { GetMaterialesCompartidos().UploadMateriales(); }
    // A later device makes its own textures; a slot of the old pool would name one of another size.
    void OnDestroy() override { GetMaterialesCompartidos().OlvidaTexturas(); }
};
ClienteMateriales s_cliente;

} // namespace

CGestorMateriales& GetMaterialesCompartidos() {
    static CGestorMateriales s_compartidos;
    return s_compartidos;
}

// Returns 0 on success and 1 when memory runs out, in which case the list stays uninitialised and
// both arrays are null. A capacity of 0 still allocates one element, but AddMaterial then refuses
// every request.
int CGestorMateriales::Init(uint32_t capacidad) {
    Free();
    m_materiales.reset(new (std::nothrow) CMaterial[capacidad ? capacidad : 1]());
    m_paletas.reset(new (std::nothrow) CPaleta[capacidad ? capacidad : 1]);
    if (!m_materiales || !m_paletas) {
        m_materiales.reset();
        m_paletas.reset();
        return 1;
    }
    m_capacidad = capacidad;
    m_numMateriales = 0;
    m_tiled = false;
    m_inicializado = true;
    // Only the shared list listens to the device, because the client's callbacks act on that list
    // alone.
    if (this == &GetMaterialesCompartidos()) CDispositivoD3D::SetCliente(CLIENTE_MATERIALES, &s_cliente);
    return 0;
}

// Checked before any use of the texture pool, since the device may be absent, unavailable or
// without a pool.
bool CGestorMateriales::HayDispositivo() const {
    return g_pDispositivoD3D && g_pDispositivoD3D->IsDisponible() && g_pDispositivoD3D->GetGestorTexturas();
}

// Does nothing on a list that is not initialised, so Init and the destructor can call it freely.
// The colour curves are not reset and still apply after the next Init.
void CGestorMateriales::Free() {
    if (!m_inicializado) return;
    m_inicializado = false;
    if (this == &GetMaterialesCompartidos()) CDispositivoD3D::SetCliente(CLIENTE_MATERIALES, nullptr);
    // A sharing material holds a copy of its owner's slot, so only owners release; otherwise one
    // texture would be released more than once. This must come before the material array goes.
    if (HayDispositivo())
        for (uint32_t i = 0; i < m_numMateriales; ++i)
            if (m_materiales[i].propietario < 0 && m_materiales[i].slotTextura != -1)
                g_pDispositivoD3D->GetGestorTexturas()->ReleaseTextura(m_materiales[i].slotTextura);
    m_paginas.clear();
    m_nombres.clear();
    m_paletas.reset();
    m_materiales.reset();
    m_capacidad = m_numMateriales = 0;
}

int32_t CGestorMateriales::AddMaterial(uint32_t ancho, uint32_t alto, uint32_t tipo, bool conPaleta,
                                       uint32_t flags, const char* nombre) {
    if (!m_inicializado || !PotenciaDos(ancho) || !PotenciaDos(alto)) return -1;
    // Looked for before the capacity check, so a full list can still give back a free slot.
    const int32_t libre = FindLibre(ancho, alto, tipo, conPaleta, flags, nombre);
    if (libre >= 0) return libre;
    if (m_numMateriales >= m_capacidad) return -1;
    const uint32_t i = m_numMateriales;
    CPaleta* paleta = nullptr;
    if (conPaleta) {
        // Material i uses palette i. A failure here leaves the count unchanged, so the same slot
        // is tried again by the next call.
        if (m_paletas[i].Create(256, 1) != 0) return -1;
        paleta = &m_paletas[i];
    }
    CMaterial& m = m_materiales[i];
    m = CMaterial{};
    m.ancho = ancho;
    m.alto = alto;
    // Largest coordinate in sixteenths of a texel, that of the last texel: a width of 64 gives
    // 1008 and a width of 256 gives 4080.
    m.maxU = float(ancho * 16 - 16);
    m.maxV = float(alto * 16 - 16);
    m.tipo = tipo;
    m.paleta = paleta;
    m.slotTextura = -1;
    m.propietario = -1;
    if (nombre) {
        strncpy(m.nombre, nombre, LONGITUD_NOMBRE_MATERIAL);
        m.nombre[LONGITUD_NOMBRE_MATERIAL] = 0;
    }
    m.flags |= flags;
    ++m_numMateriales;
    return int32_t(i);
}

// Finds a loaded slot with no users that matches the request. The name is compared with case,
// unlike in FindMaterial, and a null name matches only an empty one.
int32_t CGestorMateriales::FindLibre(uint32_t ancho, uint32_t alto, uint32_t tipo, bool conPaleta,
                                     uint32_t flags, const char* nombre) const {
    char buscado[LONGITUD_NOMBRE_MATERIAL + 1] = {};
    // Cut to the same length as the stored names, so a longer name still finds the slot made from
    // it.
    if (nombre) strncpy(buscado, nombre, LONGITUD_NOMBRE_MATERIAL);
    // Only a slot that was loaded and given back is free: one just added waits for its model's pixels.
    for (uint32_t i = 0; i < m_numMateriales; ++i) {
        const CMaterial& o = m_materiales[i];
        // The strip bit is left out of the flag comparison because it follows the page layout at
        // the time, not what the caller asked for.
        if (o.usuarios == 0 && o.pixels && o.ancho == ancho && o.alto == alto && o.tipo == tipo &&
            (o.flags & ~MATERIAL_EN_TIRAS) == (flags & ~MATERIAL_EN_TIRAS) && (o.paleta != nullptr) == conPaleta &&
            strcmp(o.nombre, buscado) == 0)
            return int32_t(i);
    }
    return -1;
}

// Only lowers the count, stopping at 0. Pixels and texture stay, so FindLibre can offer the slot
// again.
void CGestorMateriales::ReleaseMaterial(int32_t indice) {
    CMaterial* m = GetMaterial(indice);
    if (m && m->usuarios > 0) --m->usuarios;
}

// First page with room wins, and a new page is added when none has any. The list holds pages by
// pointer, so growing it does not move them and the materials' pixel pointers stay valid. The
// place returned counts as a linear one even when the pages are in strips.
uint8_t* CGestorMateriales::PlaceMaterial(uint32_t ancho, uint32_t alto) {
    for (auto& pagina : m_paginas)
        if (uint8_t* p = pagina->Alloc(ancho, alto)) return p;
    auto nueva = std::unique_ptr<CPaginaMateriales>(new (std::nothrow) CPaginaMateriales());
    if (!nueva || nueva->Create() != 0) return nullptr;
    uint8_t* p = nueva->Alloc(ancho, alto);
    m_paginas.push_back(std::move(nueva));
    return p;
}

// Expects width x height tightly packed bytes. On false the material's pixel pointer is unchanged.
bool CGestorMateriales::LoadMaterialMemoria(const uint8_t* pixels, int32_t indice) {
    CMaterial* m = GetMaterial(indice);
    if (!m || !pixels) return false;
    // A slot given again keeps the place its own pixels had: they are written over there.
    CPaginaMateriales* pagina = nullptr;
    uint8_t* destino = nullptr;
    // A material that shares another's pixels is excluded, since writing in place would change its
    // owner's image.
    if (m->pixels && m->propietario < 0) {
        for (auto& p : m_paginas)
            if (p->Contiene(m->pixels)) pagina = p.get();
        if (pagina) {
            // In strips, the pixel pointer holds a strip offset; it goes back to linear because
            // the row arithmetic below works on linear offsets.
            const uint32_t puesto = uint32_t(m->pixels - pagina->GetPixels());
            destino = pagina->GetPixels() + (m_tiled ? ALineal(puesto) : puesto);
        }
    }
    if (!destino) {
        destino = PlaceMaterial(m->ancho, m->alto);
        if (!destino) return false; // no room: the material stays without pixels
        for (auto& p : m_paginas)
            if (p->Contiene(destino)) pagina = p.get();
    }
    // A tiled page takes the rows in the linear layout, then goes back to strips.
    const uint32_t offset = uint32_t(destino - pagina->GetPixels());
    // Pixels of a row are not contiguous in strips, so the whole page is unrolled into a copy,
    // patched and rolled up again. The other materials in the page come out where they were.
    if (m_tiled) {
        std::unique_ptr<uint8_t[]> copia(new (std::nothrow) uint8_t[BYTES_PAGINA_MATERIALES]);
        if (!copia) return false;
        uint8_t* px = pagina->GetPixels();
        for (uint32_t a = 0; a < BYTES_PAGINA_MATERIALES; ++a)
            copia[a] = px[ATiras(a)];
        for (uint32_t f = 0; f < m->alto; ++f)
            memcpy(copia.get() + offset + f * 256, pixels + f * m->ancho, m->ancho);
        for (uint32_t a = 0; a < BYTES_PAGINA_MATERIALES; ++a)
            px[ATiras(a)] = copia[a];
        m->pixels = px + ATiras(offset);
        m->flags |= MATERIAL_EN_TIRAS;
    } else {
        // Source rows are packed while page rows are 256 bytes apart: for a width of 64, row 2
        // goes from byte 128 to destino + 512.
        for (uint32_t f = 0; f < m->alto; ++f)
            memcpy(destino + f * 256, pixels + f * m->ancho, m->ancho);
        m->pixels = destino;
    }
    if (HayDispositivo()) UploadMaterial(indice);
    return true;
}

bool CGestorMateriales::LoadMaterial(CFichero* fichero, int32_t offset, int32_t indice) {
    CMaterial* m = GetMaterial(indice);
    if (!m || !fichero) return false;
    // Computed in 64 bits so that a large offset cannot overflow the sum and pass the check.
    if (offset < 0 || int64_t(offset) + int64_t(m->ancho) * m->alto > fichero->GetSize()) {
        plat::Traza("Material %d: its pixels at %d lie outside the file", indice, offset);
        return false;
    }
    // Skips the seek when the file already stands at the offset, as when materials are read one
    // after another.
    if (fichero->Tell() != offset && fichero->Seek(offset, SEEK_DESDE_INICIO) != 0) return false;
    const uint32_t n = m->ancho * m->alto;
    std::unique_ptr<uint8_t[]> datos(new (std::nothrow) uint8_t[n]);
    if (!datos || fichero->Read(datos.get(), n) != n) {
        plat::Traza("Material %d: short read of its %u pixels\n", indice, n);
        return false;
    }
    return LoadMaterialMemoria(datos.get(), indice);
}

// Ignores case and compares at most 32 characters; with duplicate names the lowest index wins.
int32_t CGestorMateriales::FindMaterial(const char* nombre) const {
    if (!m_inicializado || !nombre) return -1;
    for (uint32_t i = 0; i < m_numMateriales; ++i)
        if (strncasecmp(m_materiales[i].nombre, nombre, LONGITUD_NOMBRE_MATERIAL) == 0) return int32_t(i);
    return -1;
}

// Compares properties but not pixel contents, so a match does not mean the images are equal. The
// strip bit counts here, as part of the flags.
int32_t CGestorMateriales::FindMaterialIgual(const CMaterial& m) const {
    for (uint32_t i = 0; i < m_numMateriales; ++i) {
        const CMaterial& o = m_materiales[i];
        if (&o != &m && o.pixels && o.ancho == m.ancho && o.alto == m.alto && o.flags == m.flags &&
            o.tipo == m.tipo)
            return int32_t(i);
    }
    return -1;
}

void CGestorMateriales::ShareMaterial(int32_t b, int32_t a) {
    CMaterial *mb = GetMaterial(b), *ma = GetMaterial(a);
    if (!ma || !mb || a == b) return;
    mb->pixels = ma->pixels;
    mb->paleta = ma->paleta;
    mb->slotTextura = ma->slotTextura;
    // Points straight at the final owner, so chains never form: if a is 5 and already shares 2, b
    // gets 2. GetSlotDibujo relies on this by following one step only.
    mb->propietario = ma->propietario >= 0 ? ma->propietario : a;
}

int32_t CGestorMateriales::GetSlotDibujo(int32_t indice) {
    CMaterial* m = GetMaterial(indice);
    if (!m) return -1;
    // The owner's slot is read rather than the copy ShareMaterial made, which may still be -1 from
    // before the texture existed. The result stays -1 if there is no device or the owner has no
    // pixels.
    const int32_t propio = m->propietario >= 0 ? m->propietario : indice;
    // A texture made after the load (the device came later) gets its pixels on first use.
    if (m_materiales[propio].slotTextura == -1) UploadMaterial(propio);
    return m_materiales[propio].slotTextura;
}

// Adds without replacing an equal name; FindNombre searches from the end, so the latest value is
// the one found.
void CGestorMateriales::AddNombre(const char* nombre, int32_t valor) {
    m_nombres.emplace_back(std::string(nombre ? nombre : "").substr(0, LONGITUD_NOMBRE_MATERIAL), valor);
}

int32_t CGestorMateriales::FindNombre(const char* nombre) const {
    if (!nombre) return -1;
    for (auto it = m_nombres.rbegin(); it != m_nombres.rend(); ++it)
        if (strncasecmp(it->first.c_str(), nombre, LONGITUD_NOMBRE_MATERIAL) == 0) return it->second;
    return -1;
}

// Changes every page to the other layout. Textures need no new upload, because UploadMaterial
// writes the same image from either layout. If the copy cannot be allocated, nothing changes.
void CGestorMateriales::ToggleTiling() {
    std::unique_ptr<uint8_t[]> copia(new (std::nothrow) uint8_t[BYTES_PAGINA_MATERIALES]);
    if (!copia) return;
    for (auto& pagina : m_paginas) {
        uint8_t* px = pagina->GetPixels();
        memcpy(copia.get(), px, BYTES_PAGINA_MATERIALES);
        for (uint32_t a = 0; a < BYTES_PAGINA_MATERIALES; ++a) {
            if (m_tiled)
                px[a] = copia[ATiras(a)];
            else
                px[ATiras(a)] = copia[a];
        }
        // Pixel pointers must follow the bytes they name. Sharing materials hold their own copy of
        // the pointer, so each entry of the list is converted.
        for (uint32_t i = 0; i < m_numMateriales; ++i) {
            CMaterial& m = m_materiales[i];
            if (!pagina->Contiene(m.pixels)) continue;
            const uint32_t off = uint32_t(m.pixels - px);
            m.pixels = px + (m_tiled ? ALineal(off) : ATiras(off));
            if (m_tiled)
                m.flags &= ~MATERIAL_EN_TIRAS;
            else
                m.flags |= MATERIAL_EN_TIRAS;
        }
    }
    // Flipped only after the last page, because the loops above read it as the layout being left.
    m_tiled = !m_tiled;
}

// Returns the existing slot or makes an empty texture in the first supported format;
// UploadMaterial fills it. If none of the three formats is supported, the slot stays -1.
int32_t CGestorMateriales::GetTexturaMaterial(int32_t indice) {
    CMaterial* m = GetMaterial(indice);
    if (!m || !HayDispositivo()) return -1;
    if (m->slotTextura != -1) return m->slotTextura;
    CGestorTexturas* pool = g_pDispositivoD3D->GetGestorTexturas();
    if (g_pDispositivoD3D->IsFormatoSoportado(d3d::D3DFMT_P8)) {
        // Placeholder palette, all opaque white, until UploadMaterial sets the real colours.
        uint32_t blancos[256];
        for (auto& c : blancos)
            c = 0xffffffff;
        m->slotTextura = pool->CreateTexturaPaletizada(d3d::D3DFMT_P8, m->ancho, m->alto, 0, blancos);
    } else if (g_pDispositivoD3D->IsFormatoSoportado(d3d::D3DFMT_A1R5G5B5)) {
        m->slotTextura = pool->CreateTextura(d3d::D3DFMT_A1R5G5B5, m->ancho, m->alto, 0, -1);
    } else if (g_pDispositivoD3D->IsFormatoSoportado(d3d::D3DFMT_A8R8G8B8)) {
        m->slotTextura = pool->CreateTextura(d3d::D3DFMT_A8R8G8B8, m->ancho, m->alto, 0, -1);
    }
    return m->slotTextura;
}

// Writes the material's pixels and colours into its texture, making the texture if needed. Without
// pixels, device or texture it returns quietly.
void CGestorMateriales::UploadMaterial(int32_t indice) {
    CMaterial* m = GetMaterial(indice);
    if (!m || !m->pixels || !HayDispositivo()) return;
    const int32_t slot = GetTexturaMaterial(indice);
    if (slot == -1) return;
    CTexturaD3D* tex = g_pDispositivoD3D->GetGestorTexturas()->GetTextura(slot);
    if (!tex) return;
    uint32_t colores[256];
    CGestorTexturas::BuildPaletaD3D(
        m->paleta, colores, 255, (m->flags & MATERIAL_MITAD_ALFA) ? PALETA_MITAD_SUPERIOR : PALETA_ALFA_FIJA);
    if (m_curvaLuz)
        for (uint32_t& c : colores) {
            // Only red, green and blue pass through the curve; alpha is kept. Results are clamped
            // to 0..255, or an overflow would spill into the neighbouring channel.
            int32_t r = int32_t(c >> 16 & 255), g = int32_t(c >> 8 & 255), b = int32_t(c & 255);
            m_curvaLuz->Apply(r, g, b, 1.0f);
            auto byte = [](int32_t v) { return uint32_t(v < 0 ? 0 : v > 255 ? 255 : v); };
            c = (c & 0xFF000000u) | byte(r) << 16 | byte(g) << 8 | byte(b);
        }
    // Comes after the curve, which could otherwise lift the transparent colour away from zero.
    if (m->flags & MATERIAL_CLAVE_0) colores[0] = 0;
    int32_t pitch = 0;
    uint8_t* destino = tex->Lock(nullptr, &pitch);
    if (!destino) return;
    const bool tiras = (m->flags & MATERIAL_EN_TIRAS) != 0;
    uint8_t* pagina = nullptr;
    if (tiras)
        for (auto& p : m_paginas)
            if (p->Contiene(m->pixels)) pagina = p->GetPixels();
    for (uint32_t f = 0; f < m->alto; ++f) {
        // Texture rows are pitch bytes apart, which can be more than the pixels of a row take.
        uint8_t* fila = destino + ptrdiff_t(f) * pitch;
        for (uint32_t c = 0; c < m->ancho; ++c) {
            uint8_t i;
            if (tiras && pagina) {
                // Steps are taken in linear space and then converted: from strip offset 2074, row
                // 1 and column 2 give 2563 + 258 = 2821, which ATiras turns into 2091.
                const uint32_t off = ALineal(uint32_t(m->pixels - pagina)) + f * 256 + c;
                i = pagina[ATiras(off)];
            } else {
                i = m->pixels[f * 256 + c];
            }
            const uint32_t argb = colores[i];
            switch (tex->m_formato) {
            case d3d::D3DFMT_P8:
                // The index itself is stored; its colour reaches the texture through SetPaleta at
                // the end.
                fila[c] = i;
                break;
            case d3d::D3DFMT_A1R5G5B5: {
                // Keeps the top bit of alpha and the top five of each colour: 0xFFFF8040 becomes
                // 0xFE08. Alpha below 128 turns fully transparent.
                const uint16_t t = uint16_t(((argb >> 31) << 15) | (((argb >> 19) & 31) << 10) |
                                            (((argb >> 11) & 31) << 5) | ((argb >> 3) & 31));
                memcpy(fila + 2 * c, &t, 2);
                break;
            }
            default:
                memcpy(fila + 4 * c, &argb, 4);
            }
        }
    }
    tex->Unlock();
    if (tex->m_formato == d3d::D3DFMT_P8) tex->SetPaleta(colores);
}

// Two ramps are built only when both curves are set, otherwise one plain ramp; a material without
// a palette is skipped.
void CGestorMateriales::BuildRampas(CMaterial& m) const {
    if (!m.paleta) return;
    if (m_curvaLuz && m_curvaSombra) {
        m.paleta->SetNumRampas(2);
        m.paleta->BuildRampaTransformada(g_FormatoRGB565, 1.0f, *m_curvaLuz, 0, 0, -1);
        m.paleta->BuildRampaTransformada(g_FormatoRGB565, 1.0f, *m_curvaSombra, 1, 0, -1);
    } else {
        m.paleta->SetNumRampas(1);
        m.paleta->BuildRampa(g_FormatoRGB565, 1.0f, 1.0f, 1.0f, 0, 0, -1);
    }
}

void CGestorMateriales::SetCurvas(const CCurvasColor* luz, const CCurvasColor* sombra) {
    // The curves work as a pair: if either is missing, both are dropped.
    if (!luz || !sombra) luz = sombra = nullptr;
    // Returns early only when going from plain to plain. The same curves passed again still
    // rebuild everything, so changed contents behind the same pointers take effect.
    if (luz == m_curvaLuz && sombra == m_curvaSombra && !luz) return;
    // Stored before the loop, since BuildRampas and UploadMaterial read the members.
    m_curvaLuz = luz;
    m_curvaSombra = sombra;
    ++m_selloColores;
    // A material sharing another's pixels shares its palette and texture as well: the owner's do for both.
    for (uint32_t i = 0; m_inicializado && i < m_numMateriales; ++i) {
        CMaterial& m = m_materiales[i];
        if (m.propietario >= 0 || !m.pixels) continue;
        BuildRampas(m);
        // Materials without a texture yet need nothing here: their first upload uses the new
        // curves.
        if (m.slotTextura != -1 && HayDispositivo()) UploadMaterial(int32_t(i));
    }
    // The models' images rendered under the old colours are not found again.
    if (this == &GetMaterialesCompartidos())
        if (CCacheAtlas* cache = GetCacheAtlas()) cache->EmptyLargas();
}

// Only forgets the slot numbers and releases nothing. The null check covers a list that has no
// array.
void CGestorMateriales::OlvidaTexturas() {
    for (uint32_t i = 0; m_materiales && i < m_numMateriales; ++i)
        m_materiales[i].slotTextura = -1;
}

// Goes through owners only, as sharers draw with the owner's slot. Loaded owners that had no
// texture get one here too.
void CGestorMateriales::UploadMateriales() {
    if (!m_inicializado || !HayDispositivo()) return;
    for (uint32_t i = 0; i < m_numMateriales; ++i)
        if (m_materiales[i].propietario < 0) UploadMaterial(int32_t(i));
}
