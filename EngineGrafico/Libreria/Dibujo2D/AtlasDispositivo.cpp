// The device atlases and the pictures placed in them: formats and settings of the six atlases, their
// emptying, the upload of run-length pictures, and sprite and pixel-block quads.
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"

#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/D3D/CCacheAtlas.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/D3D/CGestorTexturas.h"
#include "EngineGrafico/Libreria/D3D/SubidaImagenes.h"
#include "EngineGrafico/Libreria/Dibujo2D/CListasRender.h"
#include "EngineGrafico/Libreria/Dibujo2D/ConversionAtlas.h"
#include "EngineGrafico/Libreria/Dibujo2D/VerticesPantalla.h"
#include "Plataforma/Traza.h"

#include <cstring>

using namespace d3d;

namespace {

constexpr int32_t kBloqueImagen = 30;

// One row of settings per atlas, read by RestoreAtlas. Row i belongs to atlas number i + 1,
// because the public atlas numbers start at 1, so reordering rows gives an atlas another one's
// format and usage.
struct CAjustesAtlas {
    bool formatoAtlas; // else the fixed format below
    uint32_t formato;
    // A wish rather than a guarantee: RestoreAtlas passes the usage flag only when the device also
    // reports render-target textures, and otherwise asks for usage 0.
    bool renderTarget;
    bool limpia;
    // Has effect only if the format finally chosen is D3DFMT_P8; with any other format the atlas
    // is initialised with palette -1.
    bool paletaDefecto;
    int32_t profundidad;
};
const CAjustesAtlas kAjustes[kNumAtlas] = {
    {true, 0, false, true, true, 0},
    {false, D3DFMT_A8R8G8B8, true, true, false, 0},
    {true, 0, false, true, true, 0},
    {false, D3DFMT_A8R8G8B8, true, true, false, 1},
    {false, D3DFMT_A8R8G8B8, false, true, false, 0},
    {false, D3DFMT_R5G6B5, false, false, false, 0},
};

CAtlasTexturas* s_atlas[kNumAtlas] = {};
CCacheAtlas* s_cache = nullptr;
int32_t s_texturaTrabajo = -1;
uint32_t s_formatoAtlas = D3DFMT_A8R8G8B8;
// Set by InvalidateAtlas and consumed by the next EmptyAtlasFrame; several requests within one
// frame count as one.
bool s_invalidar = false;

CGestorTexturas* Pool() {
    return g_pDispositivoD3D ? g_pDispositivoD3D->GetGestorTexturas() : nullptr;
}

bool Soporta(uint32_t formato) {
    return g_pDispositivoD3D && g_pDispositivoD3D->IsFormatoSoportado(formato);
}

// Takes the atlas number from 1 and does not check its range, so callers must pass 1 to kNumAtlas.
// An atlas not yet created is skipped.
void ResetAtlas(int32_t atlas) {
    if (s_atlas[atlas - 1]) s_atlas[atlas - 1]->Reset();
}

CTexturaD3D* TexturaPagina(const CPlazaAtlas& plaza) {
    CGestorTexturas* pool = Pool();
    return pool && plaza.pagina ? pool->GetTextura(plaza.pagina->m_slotTextura) : nullptr;
}

// Locks the placement's rectangle in its page; null when the page has no texture or refuses.
uint8_t* BloqueaPlaza(const CPlazaAtlas& plaza, int32_t& pitch) {
    CTexturaD3D* t = TexturaPagina(plaza);
    if (!t) return nullptr;
    CRectD3D r{plaza.x, plaza.y, plaza.ancho, plaza.alto};
    return t->Lock(&r, &pitch);
}

} // namespace

int CreateAtlas() {
    s_formatoAtlas = D3DFMT_A8R8G8B8;
    // The first supported format in this order wins, and A8R8G8B8 stays when none is. A device
    // with A8L8 and A4R4G4B4 but neither P8 nor A8 gets A8L8.
    for (uint32_t f : {D3DFMT_P8, D3DFMT_A8, D3DFMT_A8L8, D3DFMT_A4R4G4B4}) {
        if (Soporta(f)) {
            s_formatoAtlas = f;
            break;
        }
    }
    if (CGestorTexturas* pool = Pool()) {
        if (Soporta(D3DFMT_P8)) {
            uint32_t blanca[256];
            // Filling all bytes with 0xFF makes each of the 256 palette entries opaque white,
            // whatever index a texel holds.
            std::memset(blanca, 0xFF, sizeof blanca);
            s_texturaTrabajo = pool->CreateTexturaPaletizada(D3DFMT_P8, kAnchoTexturaTrabajo,
                                                             kAltoTexturaTrabajo, 0, blanca);
        } else {
            s_texturaTrabajo =
                pool->CreateTextura(D3DFMT_A8R8G8B8, kAnchoTexturaTrabajo, kAltoTexturaTrabajo, 0, -1);
        }
    }
    // Atlases that already exist are kept and only the empty places filled; RestoreAtlas below
    // then gives old and new ones their settings.
    for (auto& a : s_atlas)
        if (!a) a = new CAtlasTexturas();
    if (!s_cache) {
        s_cache = new CCacheAtlas();
        s_cache->Init();
    }
    RestoreAtlas();
    return 0;
}

void RestoreAtlas() {
    CGestorTexturas* pool = Pool();
    bool rt = g_pDispositivoD3D && g_pDispositivoD3D->IsTexturasRenderTarget();
    for (int32_t i = 0; i < kNumAtlas; i++) {
        if (!s_atlas[i]) continue;
        const CAjustesAtlas& k = kAjustes[i];
        uint32_t formato = k.formatoAtlas ? s_formatoAtlas : k.formato;
        int32_t paleta = (k.paletaDefecto && formato == D3DFMT_P8 && pool) ? pool->GetPaletaDefecto() : -1;
        uint32_t uso = (k.renderTarget && rt) ? D3DUSAGE_RENDERTARGET : 0;
        s_atlas[i]->Init(kLadoPaginaAtlas, kLadoPaginaAtlas, formato, uso, k.limpia, paleta, k.profundidad);
    }
    // Cache entries hold placements that point at atlas pages, so the cache is emptied along with
    // the atlases; an entry left over would hand out a place the atlas no longer reserves.
    if (s_cache) s_cache->EmptyTodo();
    for (int32_t i = 1; i <= kNumAtlas; i++)
        ResetAtlas(i);
    if (s_cache) s_cache->EmptyTodo();
}

// The atlas and cache objects themselves survive, which lets RestoreAtlas initialise them again
// without CreateAtlas. The work texture is not touched here.
void ReleaseAtlas() {
    for (auto* a : s_atlas)
        if (a) a->Free();
    if (s_cache) s_cache->EmptyTodo();
}

void FreeAtlas() {
    ReleaseAtlas();
    // Taken by reference so that the array element itself becomes null: GetAtlas then returns null
    // and a later CreateAtlas builds a new object.
    for (auto*& a : s_atlas) {
        delete a;
        a = nullptr;
    }
    delete s_cache;
    s_cache = nullptr;
    if (CGestorTexturas* pool = Pool()) pool->ReleaseTextura(s_texturaTrabajo);
    s_texturaTrabajo = -1;
}

// Runs at the start of a frame. Four atlases and the frame part of the cache are emptied each
// time, so their placements must not be kept from one frame to the next; the two scene atlases
// keep theirs until InvalidateAtlas has been called.
void EmptyAtlasFrame() {
    for (int32_t a : {ATLAS_FRAME, ATLAS_MODELOS, ATLAS_IMAGENES, ATLAS_PANTALLA})
        ResetAtlas(a);
    if (s_cache) s_cache->EmptyFrame();
    if (s_invalidar) {
        ResetAtlas(ATLAS_ESCENA);
        ResetAtlas(ATLAS_MODELOS_ESCENA);
        if (s_cache) s_cache->EmptyLargas();
        s_invalidar = false;
    }
}

void InvalidateAtlas() {
    // Nothing is emptied here, so scene placements already handed out stay in place until the next
    // frame begins.
    s_invalidar = true;
}

bool PlaceRectAtlas(uint32_t ancho, uint32_t alto, CPlazaAtlas* plaza) {
    return PlaceRectAtlas(ATLAS_PANTALLA, ancho, alto, plaza);
}

bool PlaceRectAtlas(int32_t atlas, uint32_t ancho, uint32_t alto, CPlazaAtlas* plaza) {
    CAtlasTexturas* a = GetAtlas(atlas);
    return a && a->Place(ancho, alto, plaza);
}

CAtlasTexturas* GetAtlas(int32_t atlas) {
    return atlas >= 1 && atlas <= kNumAtlas ? s_atlas[atlas - 1] : nullptr;
}
int32_t GetTexturaTrabajo() {
    return s_texturaTrabajo;
}
uint32_t GetFormatoAtlas() {
    return s_formatoAtlas;
}
CCacheAtlas* GetCacheAtlas() {
    return s_cache;
}

CPlazaTextura GetPlazaTextura(const CPlazaAtlas& plaza) {
    return {plaza.pagina ? plaza.pagina->m_slotTextura : -1, plaza.x, plaza.y, plaza.ancho, plaza.alto};
}

namespace {

// The picture's place in the picture atlas for this frame: the cached one, else a new one whose ARGB texels
// `escribe` (texels, pitch in texels) fills. 1 when there is no room or the page refuses its lock.
template <class Escritor>
int PlazaImagenFrame(const CImagen* imagen, uint32_t ancho, uint32_t alto, CPlazaAtlas* plaza,
                     Escritor&& escribe) {
    bool encontrada = false;
    CEntradaImagen clave;
    // The picture's address is the whole key set here. While its entry lives, a second call
    // returns the first placement without looking at the size or texels again.
    clave.imagen = imagen;
    CEntradaImagen* entrada = s_cache ? s_cache->FindImagen(clave, encontrada) : nullptr;
    if (entrada && encontrada && entrada->plaza.pagina) {
        *plaza = entrada->plaza;
        return 0;
    }
    // One column and one row more than the picture are reserved: 64 x 32 asks for 65 x 33. An
    // empty picture is refused before it takes any room.
    if (!ancho || !alto || !PlaceRectAtlas(ATLAS_IMAGENES, ancho + 1, alto + 1, plaza)) return 1;
    // Back to the picture's own size, so that the lock and any quad built from the placement leave
    // out the spare column and row.
    plaza->ancho = int32_t(ancho);
    plaza->alto = int32_t(alto);
    int32_t pitch = 0;
    uint8_t* texels = BloqueaPlaza(*plaza, pitch);
    // The placement has already been written by now, so callers must go by the return value and
    // not by the contents of `plaza`.
    if (!texels) return 1;
    // The lock gives its pitch in bytes and the writer steps in 32-bit texels: 4096 bytes become
    // 1024 texels.
    escribe(reinterpret_cast<uint32_t*>(texels), uint32_t(pitch) / 4);
    TexturaPagina(*plaza)->Unlock();
    // Recorded only once the texels are written, so a failed lock does not leave this placement in
    // the cache.
    if (entrada) entrada->plaza = *plaza;
    return 0;
}

} // namespace

int UploadImagenAtlas(const CImagenRLE* imagen, CPlazaAtlas* plaza) {
    if (!imagen || !plaza) return 1;
    // Without pixel data the width goes in as 0: a placement already cached is still returned,
    // otherwise the size test gives 1 before the converter can run.
    const bool datos = (imagen->m_flags & 2) && imagen->m_ancho;
    return PlazaImagenFrame(
        imagen, datos ? imagen->m_ancho : 0, imagen->m_alto, plaza,
        [&](uint32_t* texels, uint32_t paso) { ConvierteImagenARGB(imagen, texels, paso); });
}

int UploadTexelesAtlas(const CImagen* imagen, const uint32_t* argb, uint32_t ancho, uint32_t alto,
                       CPlazaAtlas* plaza) {
    if (!imagen || !argb || !plaza) return 1;
    // `imagen` serves only as the cache key, and `argb` is not read when a placement is found.
    // Source rows are packed while page rows are `paso` texels apart: with a width of 100 and a
    // step of 1024, row 2 goes from texel 200 to texel 2048.
    return PlazaImagenFrame(imagen, ancho, alto, plaza, [&](uint32_t* texels, uint32_t paso) {
        for (uint32_t y = 0; y < alto; y++)
            std::memcpy(texels + size_t(y) * paso, argb + size_t(y) * ancho, size_t(ancho) * 4);
    });
}

// Bypasses the cache, so each successful call takes a new place in the frame atlas. The upload
// locks the texture itself and writes the picture's bytes as alpha, not as colours.
int UploadImagenAtlasFrame(const CImagenRLE* imagen, CPlazaAtlas* plaza) {
    if (!imagen || !plaza || !imagen->m_ancho) return 1;
    if (!PlaceRectAtlas(ATLAS_FRAME, imagen->m_ancho + 1, imagen->m_alto + 1, plaza)) return 1;
    plaza->ancho = int32_t(imagen->m_ancho);
    plaza->alto = int32_t(imagen->m_alto);
    return UploadImagenEnTextura(imagen, plaza->pagina->m_slotTextura, plaza->x, plaza->y);
}

bool DrawImagenHardware(const CSuperficieDibujo& superficie, const uint16_t* pixels, uint32_t ancho,
                        uint32_t alto, int32_t x, int32_t y, uint32_t color) {
    if (!g_pDispositivoD3D || !pixels || !ancho || !alto) return false;
    CPlazaAtlas plaza;
    if (!PlaceRectAtlas(ancho + 1, alto + 1, &plaza)) return false;
    plaza.ancho = int32_t(ancho);
    plaza.alto = int32_t(alto);
    int32_t pitch = 0;
    uint8_t* texels = BloqueaPlaza(plaza, pitch);
    if (!texels) return false;
    // The 16-bit pixels are copied unconverted, so they must already be in the page's format.
    // Source rows are packed; page rows step by the pitch in bytes.
    for (uint32_t fila = 0; fila < alto; fila++)
        std::memcpy(texels + size_t(fila) * uint32_t(pitch), pixels + size_t(fila) * ancho,
                    size_t(ancho) * 2);
    TexturaPagina(plaza)->Unlock();
    g_pDispositivoD3D->ApplyEstado(kBloqueImagen);
    const CRectangulo& clip = superficie.GetClip();
    // x and y count from the corner of the clip rectangle, while DrawSprite takes surface
    // positions: with the clip at 100, an x of 20 draws at 120.
    DrawSprite(superficie, plaza, plaza.pagina->m_slotTextura, float(clip.x + x), float(clip.y + y), 1.0f,
               1.0f, 1.0f, color);
    return true;
}

void DrawSprite(const CSuperficieDibujo& superficie, const CPlazaAtlas& plaza, int32_t slotTextura, float x,
                float y, float escala, float zoom, float profundidad, uint32_t color,
                const CSegundaTextura* segunda, float origenX, float origenY) {
    if (!g_pDispositivoD3D) return;
    CPlazaTextura p = GetPlazaTextura(plaza);
    // The caller's slot replaces that of the page, so the placement gives the coordinates and
    // another texture may supply the texels.
    p.slot = slotTextura;
    const CRectangulo& clip = superficie.GetClip();
    int32_t formato = segunda ? VERT_RHW_COLOR_TEX2 : VERT_RHW_COLOR_TEX1;
    // Six vertices serve both cases: the list uses six for its two triangles, the two-texture
    // strip the first four.
    void* v = g_pDispositivoD3D->LockVertices(formato, 6);
    if (!v) return;
    bool visible = segunda
                       ? BuildQuadSpriteDoble(clip, p, x, y, escala, zoom, profundidad, color,
                                              static_cast<CVerticeTextura2*>(v), *segunda, origenX, origenY)
                       : BuildQuadSprite(clip, p, x, y, escala, zoom, profundidad, color,
                                         static_cast<CVerticeTextura*>(v));
    // Unlocked before visibility is tested, so a sprite wholly outside the clip does not leave the
    // buffer locked.
    g_pDispositivoD3D->UnlockVertices(formato);
    if (!visible) return;
    CGestorTexturas* pool = Pool();
    if (pool) pool->SetTextura(slotTextura, 0);
    if (segunda) {
        if (pool) pool->SetTextura(segunda->slot, 1);
        g_pDispositivoD3D->DrawPrimitiva(formato, D3DPT_TRIANGLESTRIP, 2);
    } else {
        g_pDispositivoD3D->DrawPrimitiva(formato, D3DPT_TRIANGLELIST, 2);
    }
}

namespace {

// Ties the atlases and the render lists to the device's life.
class CClienteDibujo2D : public IClienteDispositivo {
public:
    void OnCreate() override {
        // The lists are initialised once and kept if the device is created again before OnDestroy
        // frees them.
        if (!m_listas.IsInicializado()) m_listas.Init();
        if (g_pDispositivoD3D) g_pDispositivoD3D->SetListasRender(&m_listas);
        CreateAtlas();
    }
    void OnRestore() override { RestoreAtlas(); }
    void OnRelease() override { ReleaseAtlas(); }
    void OnDestroy() override {
        FreeAtlas();
        m_listas.Free();
    }
    void OnBeginFrame() override { EmptyAtlasFrame(); }

private:
    CListasRender m_listas;
};

CClienteDibujo2D s_cliente;

} // namespace

void RegistraDibujo2D() {
    // The client has static storage, so the address handed over stays valid for as long as the
    // program runs.
    CDispositivoD3D::SetCliente(CLIENTE_ATLAS, &s_cliente);
}
