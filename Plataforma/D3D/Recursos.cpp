// Surfaces, textures and buffers of the software 3D device.
#include "Plataforma/D3D/Recursos.h"

#include "Plataforma/D3D/Direct3D.h"
#include "Plataforma/D3D/Texeles.h"
#include "Plataforma/MemoriaCero.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace d3d {

namespace {
// With both sides capped here, the widest row is 8192 x 4 = 32768 bytes, so the pitch sums in Crea
// stay far inside 32 bits.
constexpr uint32_t LADO_MAXIMO = 8192;

// A null counter is accepted because objects that are not counted never receive one, which lets
// the destructors call this unconditionally.
void Suma(const ContadorRecursos& c, int n) {
    if (c) *c += n;
}
} // namespace

// The answer 0 marks a format that cannot be stored, and CSuperficie::Crea refuses to make a
// surface of it.
uint32_t BytesPorPixel(D3DFORMAT formato) {
    switch (formato) {
    case D3DFMT_A8R8G8B8:
    case D3DFMT_X8R8G8B8:
        return 4;
    case D3DFMT_R5G6B5:
    case D3DFMT_A1R5G5B5:
    case D3DFMT_A4R4G4B4:
    case D3DFMT_A8L8:
    case D3DFMT_D16:
        return 2;
    case D3DFMT_A8:
    case D3DFMT_P8:
        return 1;
    default:
        return 0;
    }
}

// Adds up the record size from the format bits, or gives 0 for a layout with an unknown bit.
// XYZRHW with diffuse and one coordinate pair takes 16 + 4 + 8 = 28 bytes.
uint32_t TamanoVertice(uint32_t fvf) {
    constexpr uint32_t conocidos = D3DFVF_POSITION_MASK | D3DFVF_DIFFUSE | D3DFVF_TEXCOUNT_MASK;
    if (fvf & ~conocidos) return 0;
    uint32_t tam;
    switch (fvf & D3DFVF_POSITION_MASK) {
    case D3DFVF_XYZ:
        tam = 12;
        break;
    case D3DFVF_XYZRHW:
        tam = 16;
        break;
    default:
        return 0;
    }
    if (fvf & D3DFVF_DIFFUSE) tam += 4;
    uint32_t coords = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    if (coords > 2) return 0;
    return tam + coords * 8;
}

uint32_t CObjetoD3D::AddRef() {
    return ++m_refs;
}

uint32_t CObjetoD3D::Release() {
    // The new count is kept in a local because `m_refs` no longer exists once the object has
    // deleted itself.
    uint32_t n = --m_refs;
    if (n == 0) delete this;
    return n;
}

// ---- Surfaces ----

std::atomic<uint64_t> CSuperficie::s_ultimoSello{0};

CSuperficie* CSuperficie::Crea(D3DFORMAT formato, uint32_t ancho, uint32_t alto, uint32_t uso, D3DPOOL pool,
                               CTextura* contenedor, const ContadorRecursos& contador) {
    uint32_t bpp = BytesPorPixel(formato);
    if (bpp == 0 || ancho == 0 || alto == 0 || ancho > LADO_MAXIMO || alto > LADO_MAXIMO) return nullptr;
    CConfiguracionAdaptador config = GetConfiguracionAdaptador();
    uint32_t alineacion = config.alineacionFilas;
    // Rounding with a mask only works for powers of two, so other values fall back to 1. Five
    // 16-bit texels aligned to 8 give (10 + 7) & ~7 = 16 bytes; the extra padding is added after
    // rounding.
    if (alineacion == 0 || (alineacion & (alineacion - 1)) != 0 || alineacion > 4096) alineacion = 1;
    uint32_t pitch = (ancho * bpp + alineacion - 1) & ~(alineacion - 1);
    pitch += config.rellenoFilas > 4096 ? 4096 : config.rellenoFilas;
    auto* s = new (std::nothrow) CSuperficie();
    if (!s) return nullptr;
    if (!s->m_datos.Reserva(size_t(pitch) * alto)) {
        delete s;
        return nullptr;
    }
    s->m_formato = formato;
    s->m_ancho = ancho;
    s->m_alto = alto;
    s->m_pitch = pitch;
    s->m_uso = uso;
    s->m_pool = pool;
    s->m_contenedor = contenedor;
    s->NuevoSello();
    // A surface inside a texture is not counted, since the texture counts itself; counting both
    // would register one resource twice.
    if (!contenedor && pool == D3DPOOL_DEFAULT) {
        s->m_contador = contador;
        Suma(contador, 1);
    }
    return s;
}

CSuperficie::~CSuperficie() {
    // Memory going is the last change a watcher hears of.
    if (m_aviso) Avisa(true);
    Suma(m_contador, -1);
}

void CSuperficie::Avisa(bool entera) {
    // The pointer is cleared before the call, so a watcher that asks this surface for writable
    // memory does not get notified again from within its own notification.
    CAvisoEscritura* aviso = m_aviso;
    m_aviso = nullptr;
    aviso->AntesDeEscribir(*this, entera);
}

bool CSuperficie::IntercambiaMemoria(plat::CSuperficieMemoria& copia) {
    // A locked surface cannot trade its block, because the caller of LockRect still holds a
    // pointer into it.
    if (m_formato != D3DFMT_R5G6B5 || m_bloqueada || uint32_t(copia.GetAncho()) != m_ancho ||
        uint32_t(copia.GetAlto()) != m_alto)
        return false;
    // What a reader sees includes a fill still promised.
    if (m_rellenoPendiente) AplicaRelleno();
    Sincroniza();
    if (!copia.IntercambiaMemoria(m_datos, int(m_pitch))) return false;
    NuevoSello();
    m_intacta = false; // the block now holds an older frame
    return true;
}

void CSuperficie::Rellena(const RECT* zona, const uint8_t* texel) {
    const RECT todo{0, 0, int32_t(m_ancho), int32_t(m_alto)};
    RECT z = zona ? *zona : todo;
    z = RECT{std::max(z.left, 0), std::max(z.top, 0), std::min(z.right, todo.right),
             std::min(z.bottom, todo.bottom)};
    // The zone was clipped to the surface first, so a left edge of -5 starts at 0, and a zone
    // wholly outside ends up empty here and changes nothing.
    if (z.right <= z.left || z.bottom <= z.top) return;
    if (z.left == 0 && z.top == 0 && z.right == todo.right && z.bottom == todo.bottom) {
        // The watcher must hear before the new texel is stored: if an earlier fill is still
        // pending, reading the surface carries it out with the old `m_texelRelleno`.
        if (m_aviso) Avisa(true);
        memcpy(m_texelRelleno, texel, BytesPorPixel(m_formato));
        NuevoSello();
        m_rellenoPendiente = true; // whatever was promised before is covered
        return;
    }
    // This carries out a pending whole fill before the partial one. In the opposite order the
    // deferred fill would later wipe out the rectangle.
    PreparaEscritura();
    RellenaFilas(z, texel);
}

void CSuperficie::AplicaRelleno() const {
    m_rellenoPendiente = false;
    const uint32_t bpp = BytesPorPixel(m_formato);
    const bool cero = std::all_of(m_texelRelleno, m_texelRelleno + bpp, [](uint8_t b) { return b == 0; });
    // Untouched memory is already zero, so a zero fill needs no writing, and `m_intacta` stays
    // true for the next one.
    if (m_intacta && cero) return;
    RellenaFilas(RECT{0, 0, int32_t(m_ancho), int32_t(m_alto)}, m_texelRelleno);
    m_intacta = false;
}

namespace {
// `bytes` bytes from `p` with the eight-byte pattern repeated (cut short at the end).
void RellenaTramo(uint8_t* p, size_t bytes, uint64_t patron) {
    // Each step advances by a multiple of eight, so every store starts at the beginning of the
    // pattern. For 45 bytes with SSE2, 32 go in the vector loop, 8 in the next and 5 in the final
    // copy.
    size_t i = 0;
#if defined(__SSE2__)
    const __m128i v = _mm_set1_epi64x(int64_t(patron));
    for (; i + 32 <= bytes; i += 32) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 16), v);
    }
#endif
    for (; i + 8 <= bytes; i += 8)
        memcpy(p + i, &patron, 8);
    memcpy(p + i, &patron, bytes - i);
}
} // namespace

void CSuperficie::RellenaFilas(const RECT& zona, const uint8_t* texel) const {
    // Writing through a const surface is carrying out what it already holds (a deferred fill).
    uint8_t* const datos = const_cast<uint8_t*>(m_datos.data());
    const uint32_t bpp = BytesPorPixel(m_formato);
    // One call maps every page of a fresh block about to be written whole: one fault per page costs more.
    if (m_intacta && zona.top == 0 && uint32_t(zona.bottom) == m_alto)
        plat::PueblaPaginas(datos, m_datos.size());
    const size_t bytes = size_t(zona.right - zona.left) * bpp;
    uint8_t* const primera = datos + size_t(zona.top) * m_pitch + size_t(zona.left) * bpp;
    // Whole rows lie end to end: the zone is one run of texels, filled at once.
    const bool seguidas = bytes == m_pitch;
    const size_t filas = size_t(zona.bottom - zona.top);
    // A 64 x 32 surface of 16-bit texels with pitch 128 is filled as one run of 4096 bytes. With
    // pitch 144 it takes 32 runs of 128, and the padding is left alone.
    const size_t porTramo = seguidas ? bytes * filas : bytes;
    const size_t tramos = seguidas ? 1 : filas;
    if (bpp == 1 || bpp == 2 || bpp == 4) {
        // The texel repeated over eight bytes, written a vector at a time from each run's start.
        uint64_t patron = 0;
        // Sizes 1, 2 and 4 divide eight evenly, so the pattern holds whole texels; a 16-bit texel
        // goes in four times.
        for (uint32_t k = 0; k < 8; k += bpp)
            memcpy(reinterpret_cast<uint8_t*>(&patron) + k, texel, bpp);
        for (size_t f = 0; f < tramos; f++)
            RellenaTramo(primera + f * m_pitch, porTramo, patron);
    } else {
        // Other sizes: the first row texel by texel, the others copies of it.
        for (size_t x = 0; x < bytes; x += bpp)
            memcpy(primera + x, texel, bpp);
        for (size_t f = 1; f < filas; f++)
            memcpy(primera + f * m_pitch, primera, bytes);
    }
}

namespace {
// Grows `a` to the bounding box of both, which may cover texels that neither held: (0,0,10,10) and
// (20,20,30,30) give (0,0,30,30). An empty `a` is replaced, otherwise its zeros would drag the box
// to the origin.
void Une(RECT& a, const RECT& b) {
    if (a.right <= a.left) {
        a = b;
        return;
    }
    a = RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
             std::max(a.bottom, b.bottom)};
}
} // namespace

// The two zones grow alike but are emptied separately by their own Toma calls, so one consumer
// taking its zone does not hide the change from the other.
void CSuperficie::MarcaEscrita(const RECT* zona) {
    RECT todo{0, 0, int32_t(m_ancho), int32_t(m_alto)};
    Une(m_zonaCopia, zona ? *zona : todo);
    Une(m_zonaEscrita, zona ? *zona : todo);
    m_version++;
    NuevoSello();
}

void CSuperficie::Sincroniza() const {
    if (!m_nativaNueva || !m_nativa) return;
    // Cleared before the download, so anything that calls Sincroniza during Descarga returns at
    // once instead of starting another download.
    m_nativaNueva = false;
    m_nativa->Descarga(const_cast<CSuperficie&>(*this));
}

uint32_t CSuperficie::AddRef() {
    if (m_contenedor) return m_contenedor->AddRef();
    return CObjetoD3D::AddRef();
}

// The surface's own count is not used while it has a container. Releasing the last reference here
// deletes the texture, and this surface along with it.
uint32_t CSuperficie::Release() {
    if (m_contenedor) return m_contenedor->Release();
    return CObjetoD3D::Release();
}

HRESULT CSuperficie::GetDesc(D3DSURFACE_DESC* desc) const {
    if (!desc) return D3DERR_INVALIDCALL;
    desc->Format = m_formato;
    desc->Type = D3DRTYPE_SURFACE;
    desc->Usage = m_uso;
    desc->Pool = m_pool;
    desc->Size = uint32_t(m_datos.size());
    desc->Width = m_ancho;
    desc->Height = m_alto;
    return D3D_OK;
}

HRESULT CSuperficie::LockRect(D3DLOCKED_RECT* bloqueo, const RECT* rect, uint32_t /*flags*/) {
    if (!bloqueo) return D3DERR_INVALIDCALL;
    // The outputs are cleared before the remaining checks, so a refused lock leaves a null pointer
    // and a zero pitch.
    bloqueo->pBits = nullptr;
    bloqueo->Pitch = 0;
    if (m_bloqueada || !m_bloqueable || (m_uso & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL)))
        return D3DERR_INVALIDCALL;
    uint32_t x = 0, y = 0;
    if (rect) {
        // Unlike Rellena, a rectangle that is empty or reaches outside is refused, not clipped.
        // Negative edges are tested first, which makes the unsigned casts valid.
        if (rect->left < 0 || rect->top < 0 || rect->right <= rect->left || rect->bottom <= rect->top ||
            uint32_t(rect->right) > m_ancho || uint32_t(rect->bottom) > m_alto)
            return D3DERR_INVALIDCALL;
        x = uint32_t(rect->left);
        y = uint32_t(rect->top);
    }
    // The device's newer pixels must reach memory before the pointer is handed out, or the caller
    // would read and modify stale ones.
    Sincroniza();
    m_zonaBloqueo = rect ? *rect : RECT{0, 0, int32_t(m_ancho), int32_t(m_alto)};
    m_bloqueada = true;
    bloqueo->Pitch = int32_t(m_pitch);
    // The non-const GetDatos tells the watcher and carries out a pending fill now, since later
    // writes go straight through the pointer. With pitch 128 and 16-bit texels, (3, 2) lies at 2 x
    // 128 + 3 x 2 = 262.
    bloqueo->pBits = GetDatos() + size_t(y) * m_pitch + size_t(x) * BytesPorPixel(m_formato);
    return D3D_OK;
}

HRESULT CSuperficie::UnlockRect() {
    if (!m_bloqueada) return D3DERR_INVALIDCALL;
    m_bloqueada = false;
    // The whole locked rectangle counts as changed, whether or not the caller wrote to it.
    MarcaEscrita(&m_zonaBloqueo);
    return D3D_OK;
}

uint32_t CSuperficie::LeePixel(uint32_t x, uint32_t y) const {
    if (x >= m_ancho || y >= m_alto) return 0;
    Sincroniza();
    // In this const method the read-only GetDatos is chosen, so looking at a pixel does not use up
    // the watcher's single notice.
    const uint8_t* p = GetDatos() + size_t(y) * m_pitch + size_t(x) * BytesPorPixel(m_formato);
    if (m_formato == D3DFMT_P8) return *p;
    // Depth comes back as its raw value, low byte first: bytes 34 12 in hexadecimal read as
    // 0x1234.
    if (m_formato == D3DFMT_D16) return uint32_t(p[0] | (p[1] << 8));
    return DecodificaTexel(m_formato, p, nullptr);
}

// ---- Textures ----

CTextura* CTextura::Crea(D3DFORMAT formato, uint32_t ancho, uint32_t alto, uint32_t uso, D3DPOOL pool,
                         const ContadorRecursos& contador) {
    auto* t = new (std::nothrow) CTextura();
    if (!t) return nullptr;
    // The texture has to exist first because the surface keeps a pointer to it. If the surface
    // fails, the half-made texture is deleted with no surface and no counter, which its destructor
    // accepts.
    t->m_superficie = CSuperficie::Crea(formato, ancho, alto, uso, pool, t, contador);
    if (!t->m_superficie) {
        delete t;
        return nullptr;
    }
    if (pool == D3DPOOL_DEFAULT) {
        t->m_contador = contador;
        Suma(contador, 1);
    }
    return t;
}

CTextura::~CTextura() {
    // Destruye deletes the surface directly; Release would be forwarded to the count of this
    // texture, which is already being destroyed.
    if (m_superficie) m_superficie->Destruye();
    Suma(m_contador, -1);
}

HRESULT CTextura::GetLevelDesc(uint32_t nivel, D3DSURFACE_DESC* desc) const {
    if (nivel != 0) return D3DERR_INVALIDCALL;
    return m_superficie->GetDesc(desc);
}

HRESULT CTextura::GetSurfaceLevel(uint32_t nivel, CSuperficie** superficie) {
    if (!superficie) return D3DERR_INVALIDCALL;
    *superficie = nullptr;
    if (nivel != 0) return D3DERR_INVALIDCALL;
    // This reference belongs to the caller, who gives it back by calling Release on either the
    // surface or the texture.
    AddRef();
    *superficie = m_superficie;
    return D3D_OK;
}

HRESULT CTextura::LockRect(uint32_t nivel, D3DLOCKED_RECT* bloqueo, const RECT* rect, uint32_t flags) {
    if (nivel != 0) {
        if (bloqueo) bloqueo->pBits = nullptr;
        return D3DERR_INVALIDCALL;
    }
    return m_superficie->LockRect(bloqueo, rect, flags);
}

HRESULT CTextura::UnlockRect(uint32_t nivel) {
    if (nivel != 0) return D3DERR_INVALIDCALL;
    return m_superficie->UnlockRect();
}

// ---- Buffers ----

bool CBuffer::Init(uint32_t tamano, uint32_t /*uso*/, D3DPOOL pool, const ContadorRecursos& contador) {
    // The limit of 256 MiB keeps every buffer size within the 32-bit values that Lock and
    // GetTamano use.
    if (tamano == 0 || tamano > (256u << 20)) return false;
    if (!m_datos.Reserva(tamano)) return false;
    if (pool == D3DPOOL_DEFAULT) {
        m_contador = contador;
        Suma(contador, 1);
    }
    return true;
}

CBuffer::~CBuffer() {
    Suma(m_contador, -1);
}

HRESULT CBuffer::Lock(uint32_t desplazamiento, uint32_t tamano, uint8_t** datos, uint32_t /*flags*/) {
    if (!datos) return D3DERR_INVALIDCALL;
    *datos = nullptr;
    if (m_bloqueado || desplazamiento > m_datos.size()) return D3DERR_INVALIDCALL;
    // An offset equal to the buffer size gives a length of 0 here, and the lock succeeds with an
    // empty range.
    if (tamano == 0) tamano = uint32_t(m_datos.size()) - desplazamiento;
    // The sum is made in 64 bits: offset 16 plus size 0xFFFFFFF8 would wrap to 8 in 32 bits and
    // pass the check.
    if (uint64_t(desplazamiento) + tamano > m_datos.size()) return D3DERR_INVALIDCALL;
    m_bloqueado = true;
    *datos = m_datos.data() + desplazamiento;
    return D3D_OK;
}

HRESULT CBuffer::Unlock() {
    if (!m_bloqueado) return D3DERR_INVALIDCALL;
    m_bloqueado = false;
    return D3D_OK;
}

CBufferVertices* CBufferVertices::Crea(uint32_t tamano, uint32_t uso, uint32_t fvf, D3DPOOL pool,
                                       const ContadorRecursos& contador) {
    auto* b = new (std::nothrow) CBufferVertices();
    if (!b) return nullptr;
    if (!b->Init(tamano, uso, pool, contador)) {
        // Drops the only reference, which deletes the buffer. Init sets the counter only once it
        // has its memory, so nothing is subtracted for a failed one.
        b->Release();
        return nullptr;
    }
    b->m_fvf = fvf;
    return b;
}

CBufferIndices* CBufferIndices::Crea(uint32_t tamano, uint32_t uso, D3DFORMAT formato, D3DPOOL pool,
                                     const ContadorRecursos& contador) {
    // CBufferIndices::GetFormato answers INDEX16 without storing a format, so accepting another
    // one here would make that answer false.
    if (formato != D3DFMT_INDEX16) return nullptr;
    auto* b = new (std::nothrow) CBufferIndices();
    if (!b) return nullptr;
    if (!b->Init(tamano, uso, pool, contador)) {
        b->Release();
        return nullptr;
    }
    return b;
}

} // namespace d3d
