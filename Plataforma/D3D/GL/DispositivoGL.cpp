// The GPU device over OpenGL 3.3 core: GL copies of surfaces, the draw state, programs, clears and Present.
#include "Plataforma/D3D/GL/DispositivoGL.h"

#include "Plataforma/D3D/Direct3D.h"
#include "Plataforma/D3D/GL/FuncionesGL.h"
#include "Plataforma/D3D/GL/ProgramasGL.h"
#include "Plataforma/Traza.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <mutex>
#include <new>

namespace d3d {

namespace gl {

// What the device's GL copies share with it: the context, the entry points and the names to delete. The
// copies can outlive the device (a texture kept by the game); then they only forget their names.
struct CNucleoGL {
    // Draws Direct3D surfaces with OpenGL. A surface keeps its pixels in memory and a texture as
    // its GL copy: Prepara makes or refreshes that copy, Sube sends changed rows to it and
    // Descarga reads it back. DibujaNativo either adds a draw to the gathered batch or sets up the
    // whole GL state and starts a batch or draws at once. VaciaLote has to run before other GL
    // work, because a pending batch relies on the state left in place. PresentaNativo copies the
    // back buffer aside as the capture and then shows it. The core declared here is shared by the
    // device and its textures, which may be released later than the device.
    std::unique_ptr<CContextoGL> contexto;
    CFuncionesGL f;
    // Cleared when set-up fails or the device is destroyed; textures test it before they use the
    // context or queue a name.
    std::atomic<bool> vivo{true};
    // Guards muertas alone. Texture destructors add names to it instead of calling GL, so they do
    // not need the context to be current.
    std::mutex cerrojo;
    std::vector<GLuint> muertas; // textures whose surfaces are gone
    // Kept apart from the device's drawing framebuffer, so read-backs and Present do not upset the
    // attachments EnlazaDestino remembers.
    GLuint fboLectura = 0;
    // Draws the device has gathered and not drawn yet: done before any pixels are read back.
    std::function<void()> vaciaLote;

    bool HayMuertas() {
        std::lock_guard<std::mutex> l(cerrojo);
        return !muertas.empty();
    }

    // Deletes the textures of surfaces gone; true when there were any.
    bool Purga() {
        std::vector<GLuint> m;
        {
            // The list is swapped out under the lock and deleted after it, so a destructor queuing
            // a name does not wait for GL.
            std::lock_guard<std::mutex> l(cerrojo);
            m.swap(muertas);
        }
        if (m.empty()) return false;
        f.DeleteTextures(GLsizei(m.size()), m.data());
        return true;
    }
};

// How a D3D format is stored in GL (interno), how its pixels lie in memory during transfers
// (formato, tipo), and which stored channel each channel read by a program comes from (mezcla).
struct CFormatoGL {
    GLenum interno, formato, tipo;
    GLint mezcla[4]; // swizzle
};

// Swizzle sources, typed GLint because they are passed to TexParameteri.
constexpr GLint R_ = 0x1903, G_ = 0x1904, B_ = 0x1905, A_ = 0x1906, CERO_ = 0, UNO_ = 1;

// False for a format without a GL equivalent here, with r left untouched. Prepara then returns
// null: a texture stage reads as unbound and a target is not drawn into.
bool FormatoGL(D3DFORMAT f, CFormatoGL& r) {
    switch (f) {
    // D3D names channels from the highest bit down, so in little-endian memory an A8R8G8B8 pixel
    // is the bytes B, G, R, A, which is GL's BGRA order.
    case D3DFMT_A8R8G8B8:
        r = {RGBA8, BGRA, UNSIGNED_BYTE, {R_, G_, B_, A_}};
        return true;
    case D3DFMT_X8R8G8B8:
        // The unused byte is uploaded as it lies; the swizzle makes alpha read as one whatever it
        // holds.
        r = {RGBA8, BGRA, UNSIGNED_BYTE, {R_, G_, B_, UNO_}};
        return true;
    case D3DFMT_R5G6B5:
        r = {RGB565, RGB, UNSIGNED_SHORT_5_6_5, {R_, G_, B_, A_}};
        return true;
    case D3DFMT_A1R5G5B5:
        // The REV types put the first channel in the lowest bits: with BGRA, blue is in bits 0 to
        // 4 and alpha in bit 15, as D3D lays them out.
        r = {RGB5_A1, BGRA, UNSIGNED_SHORT_1_5_5_5_REV, {R_, G_, B_, A_}};
        return true;
    case D3DFMT_A4R4G4B4:
        r = {RGBA4, BGRA, UNSIGNED_SHORT_4_4_4_4_REV, {R_, G_, B_, A_}};
        return true;
    case D3DFMT_A8:
        // Core GL has no alpha-only format, so the byte is kept in red and read back as alpha,
        // with colour zero.
        r = {R8, RED, UNSIGNED_BYTE, {CERO_, CERO_, CERO_, R_}};
        return true;
    case D3DFMT_A8L8:
        // Luminance is the low byte and lands in red, which is repeated over the three colours;
        // alpha is the high byte, in green.
        r = {RG8, RG, UNSIGNED_BYTE, {R_, R_, R_, G_}};
        return true;
    case D3DFMT_P8:
        // The texture holds palette indices, not colours; the colours are in a texture of their
        // own that SubePaleta fills.
        r = {R8, RED, UNSIGNED_BYTE, {R_, G_, B_, A_}};
        return true;
    case D3DFMT_D16:
        r = {DEPTH_COMPONENT16, DEPTH_COMPONENT, UNSIGNED_SHORT, {R_, G_, B_, A_}};
        return true;
    default:
        return false;
    }
}

// Moves rows between a surface's memory and a tight GL transfer, honouring the surface's pitch.
void AjustaFilas(const CFuncionesGL& f, GLenum parametro, const CSuperficie& s) {
    uint32_t bpp = BytesPorPixel(s.GetFormato());
    // GL counts row length in pixels. A pitch of 24 bytes at 2 bytes per pixel is 12 pixels; a
    // pitch of 7 has no whole count, so 0 (tight rows) is set and the callers go through a packed
    // buffer.
    bool exacto = s.GetPitch() % bpp == 0;
    // The default alignment of 4 would pad a 3-pixel row of 16-bit texels from 6 bytes to 8.
    f.PixelStorei(parametro == UNPACK_ROW_LENGTH ? UNPACK_ALIGNMENT : PACK_ALIGNMENT, 1);
    f.PixelStorei(parametro, exacto ? GLint(s.GetPitch() / bpp) : 0);
}

// The texture behind one surface, owned by it through SetCopiaNativa. It shares ownership of the
// core, so the lock and the vivo flag stay valid even after the device is gone.
class CTexturaGL : public CCopiaNativa {
public:
    CTexturaGL(std::shared_ptr<CNucleoGL> nucleo, GLuint nombre, const CFormatoGL& formato)
        : m_nucleo(std::move(nucleo)), m_nombre(nombre), m_formato(formato) {}
    // The name is queued, and Purga deletes it at the next Actual, when the context is current.
    // Until then HayMuertas keeps new draws from joining the batch.
    ~CTexturaGL() override {
        if (!m_nucleo->vivo) return;
        std::lock_guard<std::mutex> l(m_nucleo->cerrojo);
        m_nucleo->muertas.push_back(m_nombre);
    }
    // Copies the texture into the surface's memory through fboLectura. When the device is gone or
    // its context cannot be made current, memory is left as it was.
    void Descarga(CSuperficie& s) override {
        if (!m_nucleo->vivo || !m_nucleo->contexto->HazActual()) return;
        if (m_nucleo->vaciaLote) m_nucleo->vaciaLote();
        const CFuncionesGL& f = m_nucleo->f;
        bool prof = s.GetFormato() == D3DFMT_D16;
        f.BindFramebuffer(READ_FRAMEBUFFER, m_nucleo->fboLectura);
        f.FramebufferTexture2D(READ_FRAMEBUFFER, prof ? DEPTH_ATTACHMENT : COLOR_ATTACHMENT0, TEXTURE_2D,
                               m_nombre, 0);
        // The framebuffer is reused by other reads, so what an earlier one left on the other
        // attachment is detached.
        f.FramebufferTexture2D(READ_FRAMEBUFFER, prof ? COLOR_ATTACHMENT0 : DEPTH_ATTACHMENT, TEXTURE_2D, 0,
                               0);
        // A depth read has no colour attachment, so the colour read buffer is set to none;
        // otherwise the framebuffer would be incomplete.
        f.ReadBuffer(prof ? 0 : COLOR_ATTACHMENT0);
        AjustaFilas(f, PACK_ROW_LENGTH, s);
        uint32_t bpp = BytesPorPixel(s.GetFormato());
        if (s.GetPitch() % bpp == 0) {
            f.ReadPixels(0, 0, GLsizei(s.GetAncho()), GLsizei(s.GetAlto()), m_formato.formato, m_formato.tipo,
                         s.GetDatos());
        } else {
            // The pitch cannot be told to GL here, so rows arrive tight and are spread out to the
            // pitch one by one.
            std::vector<uint8_t> tmp(size_t(s.GetAncho()) * s.GetAlto() * bpp);
            f.ReadPixels(0, 0, GLsizei(s.GetAncho()), GLsizei(s.GetAlto()), m_formato.formato, m_formato.tipo,
                         tmp.data());
            for (uint32_t y = 0; y < s.GetAlto(); y++)
                memcpy(s.GetDatos() + size_t(y) * s.GetPitch(), tmp.data() + size_t(y) * s.GetAncho() * bpp,
                       size_t(s.GetAncho()) * bpp);
        }
        f.PixelStorei(PACK_ROW_LENGTH, 0);
        f.BindFramebuffer(READ_FRAMEBUFFER, 0);
        // Memory now equals the GL copy, which the GPU drew into: the mirror of what was uploaded is stale.
        m_version = s.GetVersion();
        // An empty mirror fails the size test in Sube, so the next upload sends its zone without
        // comparing rows.
        m_espejo.clear();
    }

    const CNucleoGL* GetNucleo() const { return m_nucleo.get(); }
    GLuint GetNombre() const { return m_nombre; }
    const CFormatoGL& GetFormato() const { return m_formato; }
    uint32_t m_version = 0; // the surface version the GL copy holds
    // While false, Prepara uploads whatever the versions say and Sube sends the whole surface.
    bool m_subida = false;  // memory was ever uploaded
    // What the GL copy holds, rows packed, for surfaces only uploaded into that have changed after their
    // first upload: a change that writes the same bytes again is then found and not uploaded.
    std::vector<uint8_t> m_espejo;
    // Filters and wrapping belong to the GL texture, so what was last set is remembered here and
    // not in the device.
    uint32_t m_envoltura = 0; // sampler state last set: clamp bits and filters
    bool m_envolturaValida = false;

private:
    std::shared_ptr<CNucleoGL> m_nucleo;
    GLuint m_nombre;
    CFormatoGL m_formato;
};

} // namespace gl

using namespace gl;

namespace {

// D3DCMP_ALWAYS and values not listed give ALWAYS.
GLenum Comparacion(uint32_t f) {
    switch (f) {
    case D3DCMP_NEVER:
        return NEVER;
    case D3DCMP_LESS:
        return LESS;
    case D3DCMP_EQUAL:
        return EQUAL;
    case D3DCMP_LESSEQUAL:
        return LEQUAL;
    case D3DCMP_GREATER:
        return GREATER;
    case D3DCMP_NOTEQUAL:
        return NOTEQUAL;
    case D3DCMP_GREATEREQUAL:
        return GEQUAL;
    default:
        return ALWAYS;
    }
}

// D3DBLEND_ONE and values not listed give ONE.
GLenum FactorMezcla(uint32_t f) {
    switch (f) {
    case D3DBLEND_ZERO:
        return ZERO;
    case D3DBLEND_SRCCOLOR:
        return SRC_COLOR;
    case D3DBLEND_INVSRCCOLOR:
        return ONE_MINUS_SRC_COLOR;
    case D3DBLEND_SRCALPHA:
        return SRC_ALPHA;
    case D3DBLEND_INVSRCALPHA:
        return ONE_MINUS_SRC_ALPHA;
    default:
        return ONE;
    }
}

GLenum Primitiva(D3DPRIMITIVETYPE t) {
    switch (t) {
    case D3DPT_LINELIST:
        return LINES;
    case D3DPT_TRIANGLESTRIP:
        return TRIANGLE_STRIP;
    case D3DPT_TRIANGLEFAN:
        return TRIANGLE_FAN;
    default:
        return TRIANGLES;
    }
}

// Stands in when a palettised texture is drawn with no palette set, so that SubePaleta has 256
// entries to read.
const uint32_t kPaletaNegra[256] = {};

// The palette a draw reads: the current one when an enabled stage holds a palettised texture other than the
// target, else null.
const uint32_t* PaletaLeida(const CContextoDibujo& ctx, const CSuperficie* destino) {
    for (uint32_t s = 0; s < NUM_ETAPAS; s++) {
        // The first disabled stage ends the chain, as in DibujaNativo, so both consider the same
        // stages.
        if (ctx.estado->etapas[s][D3DTSS_COLOROP] == D3DTOP_DISABLE) break;
        CTextura* t = ctx.texturas[s];
        if (t && t->GetSuperficie() != destino && t->GetFormato() == D3DFMT_P8)
            return ctx.paleta ? ctx.paleta : kPaletaNegra;
    }
    return nullptr;
}

// The lookup callback given to Carga; datos is the context pointer Inicia passes with it, cast
// back here.
void* Busca(const char* nombre, void* datos) {
    return static_cast<CContextoGL*>(datos)->BuscaFuncion(nombre);
}

// Returns the shader's name, or 0 after tracing the log. A shader that fails is deleted here, so
// on 0 the caller has nothing to free.
uint32_t Compila(const CFuncionesGL& f, GLenum tipo, const std::string& fuente) {
    GLuint s = f.CreateShader(tipo);
    const GLchar* texto = fuente.c_str();
    f.ShaderSource(s, 1, &texto, nullptr);
    f.CompileShader(s);
    GLint ok = 0;
    f.GetShaderiv(s, COMPILE_STATUS, &ok);
    if (!ok) {
        char registro[1024] = {};
        f.GetShaderInfoLog(s, sizeof(registro) - 1, nullptr, registro);
        plat::Traza("GL device: shader not compiled: %s", registro);
        f.DeleteShader(s);
        return 0;
    }
    return s;
}

} // namespace

// Takes ownership of the context, which goes with the device if a later step fails. The output
// pointer is set only on success and is null otherwise.
HRESULT CDispositivoGL::Crea(std::unique_ptr<CContextoGL> contexto, const D3DPRESENT_PARAMETERS& parametros,
                             uint32_t /*flags*/, CDispositivo** dispositivo) {
    *dispositivo = nullptr;
    if (!contexto) return D3DERR_NOTAVAILABLE;
    if (!ParametrosValidos(parametros)) return D3DERR_INVALIDCALL;
    auto* d = new (std::nothrow) CDispositivoGL();
    if (!d) return E_OUTOFMEMORY_D3D;
    HRESULT hr = d->Inicia(std::move(contexto));
    if (Exito(hr)) hr = d->CreaBuffersPantalla(parametros);
    if (Fallo(hr)) {
        // A half-built device is given up through Release, as a caller would do it; its destructor
        // copes with set-up that stopped midway.
        d->Release();
        return hr;
    }
    d->m_registrar = GetConfiguracionAdaptador().registrarDibujos;
    *dispositivo = d;
    return D3D_OK;
}

// Loads the entry points, checks the version and makes the objects that last as long as the
// device. The failure paths clear vivo, so Actual and the surface copies refuse GL work from then
// on.
HRESULT CDispositivoGL::Inicia(std::unique_ptr<CContextoGL> contexto) {
    m_nucleo = std::make_shared<CNucleoGL>();
    m_nucleo->contexto = std::move(contexto);
    CFuncionesGL& f = m_nucleo->f;
    if (!m_nucleo->contexto->HazActual() || !f.Carga(Busca, m_nucleo->contexto.get())) {
        m_nucleo->vivo = false;
        return D3DERR_NOTAVAILABLE;
    }
    GLint mayor = 0, menor = 0;
    f.GetIntegerv(MAJOR_VERSION, &mayor);
    f.GetIntegerv(MINOR_VERSION, &menor);
    const GLubyte* nombre = f.GetString(RENDERER);
    m_nombreGL = nombre ? reinterpret_cast<const char*>(nombre) : "?";
    // The version is compared as two digits: 3.2 gives 32 and is refused, 4.1 gives 41 and passes.
    if (mayor * 10 + menor < 33) {
        plat::Traza("GL device: OpenGL %d.%d on %s, 3.3 needed", mayor, menor, m_nombreGL.c_str());
        m_nucleo->vivo = false;
        return D3DERR_NOTAVAILABLE;
    }
    f.GenVertexArrays(1, &m_vao);
    // A core context does not draw without a vertex array bound.
    f.BindVertexArray(m_vao);
    f.GenBuffers(1, &m_vbo);
    f.GenBuffers(1, &m_ibo);
    f.GenFramebuffers(1, &m_fbo);
    f.GenFramebuffers(1, &m_nucleo->fboLectura);
    // The palette is a texture of 256 by 1 texels with NEAREST filters, so an entry is fetched
    // whole and not mixed with its neighbours.
    f.GenTextures(1, &m_paleta);
    f.BindTexture(TEXTURE_2D, m_paleta);
    f.TexImage2D(TEXTURE_2D, 0, RGBA8, 256, 1, 0, BGRA, UNSIGNED_BYTE, nullptr);
    f.TexParameteri(TEXTURE_2D, TEXTURE_MIN_FILTER, NEAREST);
    f.TexParameteri(TEXTURE_2D, TEXTURE_MAG_FILTER, NEAREST);
    f.TexParameteri(TEXTURE_2D, TEXTURE_MAX_LEVEL, 0);
    // The cull modes in DibujaNativo are mapped to FRONT and BACK on the strength of this setting.
    f.FrontFace(CCW);
    // GL starts with dithering on, which may alter colours written to 16-bit targets.
    f.Disable(DITHER);
    // One vertex shader serves all programs: Programa attaches it to each one and compiles just
    // the fragment shader.
    m_vertices = Compila(f, VERTEX_SHADER, FuenteVertices());
    // GL keeps an error until it is asked for, so this single query also covers the object
    // creation above.
    if (!m_vertices || f.GetError() != NO_ERROR_GL) {
        plat::Traza("GL device: set-up failed on %s", m_nombreGL.c_str());
        m_nucleo->vivo = false;
        return D3DERR_NOTAVAILABLE;
    }
    plat::Traza("GL device: OpenGL %d.%d on %s", mayor, menor, m_nombreGL.c_str());
    // Set last, once set-up has succeeded. It lets a surface's Descarga draw the pending batch
    // without knowing the device.
    m_nucleo->vaciaLote = [this] { VaciaLote(); };
    return D3D_OK;
}

CDispositivoGL::~CDispositivoGL() {
    // The function holds a pointer to this device and the core may outlive it, so it is dropped
    // before anything else.
    if (m_nucleo) m_nucleo->vaciaLote = nullptr;
    if (m_nucleo && m_nucleo->vivo) {
        // The context goes with every GL object in it; the copies still held by the game only forget theirs.
        m_nucleo->vivo = false;
    }
    // The context goes now, while the core itself lives on until the last texture lets go of it.
    if (m_nucleo) m_nucleo->contexto.reset();
}

// The gate to GL work: the device is alive, its context is current and the queued textures are
// deleted. Callers run VaciaLote first, since a pending draw may still read a texture that Purga
// deletes here.
bool CDispositivoGL::Actual() {
    if (!m_nucleo->vivo || !m_nucleo->contexto->HazActual()) return false;
    // A deleted name may come back for a new texture: the framebuffer is attached afresh.
    if (m_nucleo->Purga()) m_colorEnlazado = m_profEnlazada = 0;
    return true;
}

// Returns the surface's texture, made on first use and brought up to date when the surface version
// has moved on; null when the format has no GL equivalent. The pointer belongs to the surface.
CTexturaGL* CDispositivoGL::Prepara(CSuperficie* s) {
    const CFuncionesGL& f = m_nucleo->f;
    auto* t = dynamic_cast<CTexturaGL*>(s->GetCopiaNativa());
    // A copy made by another device names a texture of another context, so it is replaced.
    if (!t || t->GetNucleo() != m_nucleo.get()) {
        CFormatoGL formato;
        if (!FormatoGL(s->GetFormato(), formato)) return nullptr;
        GLuint nombre = 0;
        f.GenTextures(1, &nombre);
        f.BindTexture(TEXTURE_2D, nombre);
        // Allocates storage without contents; the first Sube fills the whole of it.
        f.TexImage2D(TEXTURE_2D, 0, GLint(formato.interno), GLsizei(s->GetAncho()), GLsizei(s->GetAlto()), 0,
                     formato.formato, formato.tipo, nullptr);
        f.TexParameteri(TEXTURE_2D, TEXTURE_MAX_LEVEL, 0);
        f.TexParameteri(TEXTURE_2D, TEXTURE_MIN_FILTER, NEAREST);
        f.TexParameteri(TEXTURE_2D, TEXTURE_MAG_FILTER, NEAREST);
        if (formato.formato != DEPTH_COMPONENT) {
            f.TexParameteri(TEXTURE_2D, TEXTURE_SWIZZLE_R, formato.mezcla[0]);
            f.TexParameteri(TEXTURE_2D, TEXTURE_SWIZZLE_G, formato.mezcla[1]);
            f.TexParameteri(TEXTURE_2D, TEXTURE_SWIZZLE_B, formato.mezcla[2]);
            f.TexParameteri(TEXTURE_2D, TEXTURE_SWIZZLE_A, formato.mezcla[3]);
        }
        // The surface takes ownership, so the pointer is fetched back from it.
        s->SetCopiaNativa(std::make_unique<CTexturaGL>(m_nucleo, nombre, formato));
        t = static_cast<CTexturaGL*>(s->GetCopiaNativa());
    }
    // The version alone would not do: a new copy starts at 0, which a surface may also report.
    if (!t->m_subida || t->m_version != s->GetVersion()) Sube(*s, *t);
    return t;
}

// Uploads the part of the surface that changed. The zone comes from TomaZonaParaCopia, is widened
// to the whole surface on the first upload or when empty, and then loses its unchanged top and
// bottom rows if a mirror exists.
void CDispositivoGL::Sube(CSuperficie& s, CTexturaGL& t) {
    const uint32_t bpp = BytesPorPixel(s.GetFormato()), fila = s.GetAncho() * bpp;
    RECT z = s.TomaZonaParaCopia();
    if (!t.m_subida || z.right <= z.left) z = RECT{0, 0, int32_t(s.GetAncho()), int32_t(s.GetAlto())};
    // Recorded before the early return below; otherwise a rewrite of identical bytes would be
    // compared again at each use.
    t.m_version = s.GetVersion();
    // Only the rows whose bytes differ from what the copy holds are sent.
    const bool espejo = t.m_espejo.size() == size_t(fila) * s.GetAlto();
    // A mirror counts as present only at its full size, so an empty one after Descarga is not
    // compared.
    if (espejo) {
        // Only the zone's columns are compared: from column 4 to 12 at 4 bytes per pixel, x0 is 16
        // and n is 32.
        const size_t x0 = size_t(z.left) * bpp, n = size_t(z.right - z.left) * bpp;
        const auto igual = [&](int32_t y) {
            return std::memcmp(s.GetDatos() + size_t(y) * s.GetPitch() + x0,
                               t.m_espejo.data() + size_t(y) * fila + x0, n) == 0;
        };
        // Trimming stops at the first differing row from each end. Rows 2 to 10 (end excluded)
        // with changes in rows 4 and 6 shrink to 4 to 7, and row 5 is sent along with them.
        while (z.top < z.bottom && igual(z.top))
            z.top++;
        while (z.bottom > z.top && igual(z.bottom - 1))
            z.bottom--;
        if (z.top == z.bottom) return;
    }
    const CFuncionesGL& f = m_nucleo->f;
    const CFormatoGL& formato = t.GetFormato();
    f.BindTexture(TEXTURE_2D, t.GetNombre());
    AjustaFilas(f, UNPACK_ROW_LENGTH, s);
    const uint32_t ancho = uint32_t(z.right - z.left), alto = uint32_t(z.bottom - z.top);
    // Points at the zone's first pixel; the row length set above makes GL step by the surface's
    // full pitch, not by the zone's width.
    const uint8_t* datos = s.GetDatos() + size_t(z.top) * s.GetPitch() + size_t(z.left) * bpp;
    // Here the row length is 0, so GL expects the zone's rows one right after another.
    if (s.GetPitch() % bpp != 0) {
        m_temporal.resize(size_t(ancho) * alto * bpp);
        for (uint32_t y = 0; y < alto; y++)
            memcpy(m_temporal.data() + size_t(y) * ancho * bpp, datos + size_t(y) * s.GetPitch(),
                   size_t(ancho) * bpp);
        datos = m_temporal.data();
    }
    f.TexSubImage2D(TEXTURE_2D, 0, z.left, z.top, GLsizei(ancho), GLsizei(alto), formato.formato,
                    formato.tipo, datos);
    // GL keeps this setting, so it returns to tight rows for transfers that do not set it, such as
    // SubePaleta's.
    f.PixelStorei(UNPACK_ROW_LENGTH, 0);
    m_bytesSubidos += uint64_t(ancho) * alto * bpp;
    // The mirror is kept from the second upload on, and only for surfaces the GPU never draws into.
    const bool destino = &s == m_backBuffer || (s.GetUso() & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL));
    if (!destino && (espejo || t.m_subida)) {
        if (!espejo) {
            // Memory outside the zone is what earlier uploads sent: the whole of it is the GL copy now.
            t.m_espejo.resize(size_t(fila) * s.GetAlto());
            z = RECT{0, 0, int32_t(s.GetAncho()), int32_t(s.GetAlto())};
        }
        for (int32_t y = z.top; y < z.bottom; y++)
            memcpy(t.m_espejo.data() + size_t(y) * fila + size_t(z.left) * bpp,
                   s.GetDatos() + size_t(y) * s.GetPitch() + size_t(z.left) * bpp,
                   size_t(z.right - z.left) * bpp);
    }
    t.m_subida = true;
}

// Makes the current target and depth surface the drawing framebuffer and sets the clip rectangle.
// False, with nothing to draw into, when the target has no GL copy or GL rejects the combination.
bool CDispositivoGL::EnlazaDestino() {
    const CFuncionesGL& f = m_nucleo->f;
    // Both copies are prepared before the framebuffer is bound, as either may be created or
    // uploaded here.
    CTexturaGL* color = Prepara(m_destino);
    CTexturaGL* prof = m_profundidad ? Prepara(m_profundidad) : nullptr;
    if (!color) return false;
    f.BindFramebuffer(FRAMEBUFFER, m_fbo);
    GLuint c = color->GetNombre(), p = prof ? prof->GetNombre() : 0;
    // Attaching and checking are skipped while the same two textures stay in place; a depth name
    // of 0 detaches the depth buffer.
    if (c != m_colorEnlazado || p != m_profEnlazada) {
        f.FramebufferTexture2D(FRAMEBUFFER, COLOR_ATTACHMENT0, TEXTURE_2D, c, 0);
        f.FramebufferTexture2D(FRAMEBUFFER, DEPTH_ATTACHMENT, TEXTURE_2D, p, 0);
        f.DrawBuffer(COLOR_ATTACHMENT0);
        m_colorEnlazado = c;
        m_profEnlazada = p;
        if (f.CheckFramebufferStatus(FRAMEBUFFER) != FRAMEBUFFER_COMPLETE) {
            plat::Traza("GL device: a %ux%u target of format %u cannot be drawn into", m_destino->GetAncho(),
                        m_destino->GetAlto(), uint32_t(m_destino->GetFormato()));
            // Forgotten so that the next call attaches and checks again instead of taking the
            // rejected pair as good.
            m_colorEnlazado = m_profEnlazada = 0;
            return false;
        }
    }
    // The D3D viewport clips every draw and clear.
    uint32_t x1 = std::min(m_viewport.X + m_viewport.Width, m_destino->GetAncho());
    uint32_t y1 = std::min(m_viewport.Y + m_viewport.Height, m_destino->GetAlto());
    f.Enable(SCISSOR_TEST);
    // No flip is needed, since the surface's row 0 is also the texture's row 0. A viewport at X 10
    // and 100 wide on a 64-pixel target gives x1 = 64 and a scissor width of 54.
    f.Scissor(GLint(m_viewport.X), GLint(m_viewport.Y), GLsizei(x1 - m_viewport.X),
              GLsizei(y1 - m_viewport.Y));
    return true;
}

void CDispositivoGL::LimpiaNativo(uint32_t flags, D3DCOLOR color, float z) {
    // The gathered draws were issued before this clear, so they must reach the target first.
    VaciaLote();
    if (!Actual() || !EnlazaDestino()) return;
    const CFuncionesGL& f = m_nucleo->f;
    GLbitfield bits = 0;
    if (flags & D3DCLEAR_TARGET) {
        float r = float((color >> 16) & 255) / 255.0f, g = float((color >> 8) & 255) / 255.0f,
              b = float(color & 255) / 255.0f, a = float(color >> 24) / 255.0f;
        if (m_destino->GetFormato() == D3DFMT_R5G6B5) {
            // Written as the software device writes it: the high bits of each channel.
            r = float((color >> 19) & 31) / 31.0f;
            // Dropping bits differs from GL's rounding: green 3 gives 3 >> 2 = 0, while 3/255
            // would round to 1 of 63.
            g = float((color >> 10) & 63) / 63.0f;
            b = float((color >> 3) & 31) / 31.0f;
        }
        f.ColorMask(1, 1, 1, 1);
        f.ClearColor(r, g, b, a);
        bits |= COLOR_BUFFER_BIT;
        m_destino->MarcaNativaNueva();
    }
    if ((flags & D3DCLEAR_ZBUFFER) && m_profundidad) {
        // GL clears obey the depth mask, and an earlier draw with ZWRITEENABLE off may have left
        // it at 0.
        f.DepthMask(1);
        f.ClearDepth(std::clamp(double(z), 0.0, 1.0));
        bits |= DEPTH_BUFFER_BIT;
        m_profundidad->MarcaNativaNueva();
    }
    // The scissor set by EnlazaDestino confines the clear to the viewport; with no bits set
    // nothing is cleared.
    f.Clear(bits);
}

// Returns the linked program for a key, built on first use, or null when it cannot be built, in
// which case the draw is skipped.
const CDispositivoGL::CPrograma* CDispositivoGL::Programa(const std::string& clave,
                                                          const std::string& fuente) {
    auto it = m_programas.find(clave);
    if (it != m_programas.end()) return it->second.id ? &it->second : nullptr;
    const CFuncionesGL& f = m_nucleo->f;
    // The entry is stored before compiling: if that fails its id stays 0, and later calls return
    // null without compiling again.
    CPrograma& p = m_programas[clave];
    GLuint fs = Compila(f, FRAGMENT_SHADER, fuente);
    if (!fs) return nullptr;
    GLuint id = f.CreateProgram();
    f.AttachShader(id, m_vertices);
    f.AttachShader(id, fs);
    f.LinkProgram(id);
    // The shader is only marked for deletion while attached, and goes with the program.
    f.DeleteShader(fs);
    GLint ok = 0;
    f.GetProgramiv(id, LINK_STATUS, &ok);
    if (!ok) {
        char registro[1024] = {};
        f.GetProgramInfoLog(id, sizeof(registro) - 1, nullptr, registro);
        plat::Traza("GL device: program not linked: %s", registro);
        f.DeleteProgram(id);
        return nullptr;
    }
    p.id = id;
    p.uMat = f.GetUniformLocation(id, "uMat");
    p.uPix = f.GetUniformLocation(id, "uPix");
    p.uPre = f.GetUniformLocation(id, "uPre");
    p.uFactor = f.GetUniformLocation(id, "uFactor");
    p.uRefAlfa = f.GetUniformLocation(id, "uRefAlfa");
    p.uPal = f.GetUniformLocation(id, "uPal");
    // Uniform1i acts on the program in use. Sampler units are part of the program's own state, so
    // setting them once here is enough.
    f.UseProgram(id);
    for (uint32_t s = 0; s < NUM_ETAPAS; s++) {
        GLint u = f.GetUniformLocation(id, ("uTex" + std::to_string(s)).c_str());
        // Stage s reads unit s and the palette takes the unit after the last stage. A location of
        // -1 means the program does not use that sampler.
        if (u >= 0) f.Uniform1i(u, GLint(s));
    }
    if (p.uPal >= 0) f.Uniform1i(p.uPal, GLint(NUM_ETAPAS));
    return &p;
}

// Binds the palette on its own unit and uploads it if any of the 256 entries changed since the
// last time.
void CDispositivoGL::SubePaleta(const uint32_t* paleta) {
    const CFuncionesGL& f = m_nucleo->f;
    f.ActiveTexture(TEXTURE0 + NUM_ETAPAS);
    // Bound even when the entries are unchanged, because Prepara may have bound another texture on
    // the unit left active here.
    f.BindTexture(TEXTURE_2D, m_paleta);
    if (!m_paletaValida || memcmp(m_paletaSubida, paleta, sizeof(m_paletaSubida)) != 0) {
        // ARGB words are B, G, R, A bytes in memory.
        uint8_t bytes[256 * 4];
        for (int i = 0; i < 256; i++) {
            // The entry 0x80FF4020 becomes the bytes 20, 40, FF, 80.
            bytes[4 * i] = uint8_t(paleta[i]);
            bytes[4 * i + 1] = uint8_t(paleta[i] >> 8);
            bytes[4 * i + 2] = uint8_t(paleta[i] >> 16);
            bytes[4 * i + 3] = uint8_t(paleta[i] >> 24);
        }
        f.PixelStorei(UNPACK_ALIGNMENT, 1);
        f.TexSubImage2D(TEXTURE_2D, 0, 0, 0, 256, 1, BGRA, UNSIGNED_BYTE, bytes);
        memcpy(m_paletaSubida, paleta, sizeof(m_paletaSubida));
        m_paletaValida = true;
    }
}

// Draws one call. If the batch accepts it, its vertices are added and no GL call is made;
// otherwise the batch is drawn, the GL state is set again from the D3D state, and the call either
// opens a new batch or is drawn immediately.
void CDispositivoGL::DibujaNativo(const CContextoDibujo& ctx, const CFuenteVertices& fuente,
                                  const CPrimitivas& p) {
    const uint32_t* paleta = PaletaLeida(ctx, m_destino);
    // A texture gone since the gathered draws began may be one they read: they are drawn before it is.
    if (m_lote.Admite(ctx, fuente, p, paleta) && !m_nucleo->HayMuertas()) {
        m_lote.Agrega(fuente, p);
        return;
    }
    // Must come before Actual, which may delete textures the batch reads, and before any state
    // below is changed.
    VaciaLote();
    if (!Actual() || !EnlazaDestino()) return;
    const CFuncionesGL& f = m_nucleo->f;
    const uint32_t* rs = ctx.estado->render;

    // Textures of the stages, and how each is read.
    MuestreoEtapa muestreo[NUM_ETAPAS] = {};
    uint32_t clamp[NUM_ETAPAS] = {};
    bool conPaleta = false;
    for (uint32_t s = 0; s < NUM_ETAPAS; s++) {
        const uint32_t* st = ctx.estado->etapas[s];
        if (st[D3DTSS_COLOROP] == D3DTOP_DISABLE) break;
        CTextura* t = ctx.texturas[s];
        // A texture that is the current target reads as unbound, as on the software device.
        if (!t || t->GetSuperficie() == m_destino) continue;
        // The upload binds on the active unit: it must be this stage's, not the one before it.
        f.ActiveTexture(TEXTURE0 + s);
        CTexturaGL* gt = Prepara(t->GetSuperficie());
        // The stage keeps its zero entry in muestreo, just as when no texture is set.
        if (!gt) continue;
        // Bit 1 stands for U and bit 2 for V; the value goes into both the program key and the
        // texture's wrap modes.
        clamp[s] = (st[D3DTSS_ADDRESSU] == D3DTADDRESS_CLAMP ? 1u : 0u) |
                   (st[D3DTSS_ADDRESSV] == D3DTADDRESS_CLAMP ? 2u : 0u);
        bool linealMag = st[D3DTSS_MAGFILTER] == D3DTEXF_LINEAR,
             linealMin = st[D3DTSS_MINFILTER] == D3DTEXF_LINEAR;
        bool p8 = t->GetFormato() == D3DFMT_P8;
        if (p8) {
            conPaleta = true;
            // GL would blend neighbouring indices rather than colours, so linear filtering of a
            // palettised texture is left to the program.
            muestreo[s] = linealMag || linealMin ? MUESTREO_PALETA_LINEAL : MUESTREO_PALETA;
        } else {
            // Point samples of 8-bit channels come out in the 8-bit steps the stages work in.
            const D3DFORMAT ft = t->GetFormato();
            const bool ocho =
                ft == D3DFMT_A8R8G8B8 || ft == D3DFMT_X8R8G8B8 || ft == D3DFMT_A8 || ft == D3DFMT_A8L8;
            muestreo[s] = ocho && !linealMag && !linealMin ? MUESTREO_DIRECTO_EXACTO : MUESTREO_DIRECTO;
        }
        // Needed even after Prepara, which binds the texture only when it creates or uploads it.
        f.BindTexture(TEXTURE_2D, gt->GetNombre());
        // Clamp in U with both filters linear gives 1 | 4 | 8 = 13; for a palettised texture the
        // filter bits stay 0, which keeps NEAREST.
        uint32_t envoltura = clamp[s] | (p8 ? 0 : (linealMag ? 4u : 0u) | (linealMin ? 8u : 0u));
        if (!gt->m_envolturaValida || gt->m_envoltura != envoltura) {
            f.TexParameteri(TEXTURE_2D, TEXTURE_WRAP_S, (clamp[s] & 1) ? CLAMP_TO_EDGE : REPEAT);
            f.TexParameteri(TEXTURE_2D, TEXTURE_WRAP_T, (clamp[s] & 2) ? CLAMP_TO_EDGE : REPEAT);
            f.TexParameteri(TEXTURE_2D, TEXTURE_MAG_FILTER, (envoltura & 4) ? LINEAR : NEAREST);
            f.TexParameteri(TEXTURE_2D, TEXTURE_MIN_FILTER, (envoltura & 8) ? LINEAR : NEAREST);
            gt->m_envoltura = envoltura;
            gt->m_envolturaValida = true;
        }
    }
    if (conPaleta) SubePaleta(paleta ? paleta : kPaletaNegra);

    const bool mezcla = rs[D3DRS_ALPHABLENDENABLE] != 0;
    // The R5G6B5 flag is part of the key and is off while blending, so the same stages may need
    // one program per case.
    CClavePrograma clave =
        CClavePrograma::De(*ctx.estado, muestreo, clamp, !mezcla && m_destino->GetFormato() == D3DFMT_R5G6B5);
    std::string cadena = clave.Cadena();
    const CPrograma* prog =
        Programa(cadena, m_programas.count(cadena) ? std::string() : FuenteFragmentos(clave));
    if (!prog) return;
    f.UseProgram(prog->id);

    // Fixed-function state.
    const bool pre = (fuente.fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW;
    const D3DVIEWPORT8& vp = ctx.viewport;
    if (pre) {
        // These positions are already in target pixels, so the viewport is the whole target and
        // uPix is one pixel in clip units: 2/640 = 0.003125 for a width of 640. The scissor still
        // clips to the D3D viewport.
        f.Viewport(0, 0, GLsizei(m_destino->GetAncho()), GLsizei(m_destino->GetAlto()));
        f.Uniform2f(prog->uPix, 2.0f / float(m_destino->GetAncho()), 2.0f / float(m_destino->GetAlto()));
        // Clamps depth outside the range where GL would otherwise clip the primitive at the near
        // and far planes.
        f.Enable(DEPTH_CLAMP);
    } else {
        f.Viewport(GLint(vp.X), GLint(vp.Y), GLsizei(vp.Width), GLsizei(vp.Height));
        // Clip space is 2 units across the viewport, so 1/width is half a pixel.
        f.Uniform2f(prog->uPix, 1.0f / float(vp.Width), 1.0f / float(vp.Height));
        // With transpose at 0 GL takes each stored row as a column, which turns a row-vector
        // matrix into its column-vector form.
        f.UniformMatrix4fv(prog->uMat, 1, 0, &ctx.transformacion.m[0][0]);
        f.Disable(DEPTH_CLAMP);
    }
    f.Uniform1i(prog->uPre, pre ? 1 : 0);
    f.DepthRange(vp.MinZ, vp.MaxZ);
    uint32_t tf = rs[D3DRS_TEXTUREFACTOR];
    f.Uniform4f(prog->uFactor, float((tf >> 16) & 255) / 255.0f, float((tf >> 8) & 255) / 255.0f,
                float(tf & 255) / 255.0f, float(tf >> 24) / 255.0f);
    // Kept on the 0 to 255 scale, unlike the texture factor above.
    f.Uniform1f(prog->uRefAlfa, float(rs[D3DRS_ALPHAREF] & 255));
    bool zTest = m_profundidad && rs[D3DRS_ZENABLE] != D3DZB_FALSE;
    if (zTest) {
        f.Enable(DEPTH_TEST);
        f.DepthFunc(Comparacion(rs[D3DRS_ZFUNC]));
        f.DepthMask(rs[D3DRS_ZWRITEENABLE] ? 1 : 0);
    } else {
        // GL writes no depth while the test is off, so the depth mask needs no change here.
        f.Disable(DEPTH_TEST);
    }
    f.ColorMask(1, 1, 1, 1);
    if (mezcla) {
        f.Enable(BLEND);
        f.BlendFunc(FactorMezcla(rs[D3DRS_SRCBLEND]), FactorMezcla(rs[D3DRS_DESTBLEND]));
        uint32_t op = rs[D3DRS_BLENDOP];
        f.BlendEquation(op == D3DBLENDOP_SUBTRACT      ? FUNC_SUBTRACT
                        : op == D3DBLENDOP_REVSUBTRACT ? FUNC_REVERSE_SUBTRACT
                                                       : FUNC_ADD);
    } else {
        f.Disable(BLEND);
    }
    // Window rows run as the screen's, so a clockwise triangle on the screen is counter-clockwise to GL.
    switch (rs[D3DRS_CULLMODE]) {
    case D3DCULL_CW:
        f.Enable(CULL_FACE);
        // D3DCULL_CW drops triangles that are clockwise on the screen, which are GL's front faces
        // here.
        f.CullFace(FRONT);
        break;
    case D3DCULL_CCW:
        f.Enable(CULL_FACE);
        f.CullFace(BACK);
        break;
    default:
        f.Disable(CULL_FACE);
        break;
    }

    // All state is in place by now, so VaciaLote later has only to supply buffers and draw.
    if (CLoteGL::Agrupable(p)) {
        // Drawn with the next draws that read the same, or before anything else happens.
        m_lote.Empieza(ctx, fuente, p, paleta);
        // Marked when the batch opens, not when it is drawn. This covers the draws that join
        // later, because Descarga ends the batch before reading.
        m_destino->MarcaNativaNueva();
        if (zTest && rs[D3DRS_ZWRITEENABLE]) m_profundidad->MarcaNativaNueva();
        return;
    }

    // Vertices: the records the call reads go into the stream buffer as they lie.
    const uint32_t tam = TamanoVertice(fuente.fvf);
    // The number of vertices the primitives use, which is the number of indices for an indexed
    // call.
    const uint32_t n = VerticesDePrimitivas(p.tipo, p.numPrimitivas);
    int64_t primero = p.primero;
    uint32_t registros = n;
    int32_t baseIndices = 0;
    const uint8_t* datos = nullptr;
    std::vector<uint8_t> expandidos;
    GLenum modo = Primitiva(p.tipo);
    if (p.indices) {
        // The lowest and highest index bound the records to upload, so a small draw from a large
        // source does not send all of it.
        uint16_t minimo = 0xFFFF, maximo = 0;
        for (uint32_t i = 0; i < n; i++) {
            minimo = std::min(minimo, p.indices[i]);
            maximo = std::max(maximo, p.indices[i]);
        }
        int64_t r0 = p.base + minimo, r1 = p.base + maximo;
        if (r0 >= 0 && r1 < int64_t(fuente.numVertices)) {
            // Indices 100 to 103 with base 50 read records 150 to 153. Those 4 are uploaded, and a
            // base of -100 maps index 100 to the first of them.
            primero = r0;
            registros = uint32_t(r1 - r0 + 1);
            baseIndices = -int32_t(minimo);
        } else {
            // Some primitives name records outside the source: they are skipped, the rest drawn as a list.
            bool linea = p.tipo == D3DPT_LINELIST;
            int porPrim = linea ? 2 : 3;
            for (uint32_t k = 0; k < p.numPrimitivas; k++) {
                uint32_t idx[3];
                switch (p.tipo) {
                case D3DPT_LINELIST:
                    idx[0] = 2 * k, idx[1] = 2 * k + 1;
                    break;
                case D3DPT_TRIANGLESTRIP:
                    // Odd triangles swap their first two corners to keep the strip's winding: k =
                    // 1 gives 2, 1, 3 and k = 2 gives 2, 3, 4.
                    idx[0] = k + (k & 1), idx[1] = k + 1 - (k & 1), idx[2] = k + 2;
                    break;
                case D3DPT_TRIANGLEFAN:
                    idx[0] = 0, idx[1] = k + 1, idx[2] = k + 2;
                    break;
                default:
                    idx[0] = 3 * k, idx[1] = 3 * k + 1, idx[2] = 3 * k + 2;
                    break;
                }
                bool valido = true;
                // One record out of range rejects the whole primitive, so nothing outside the
                // source is read.
                for (int j = 0; j < porPrim; j++) {
                    int64_t r = p.base + p.indices[idx[j]];
                    valido &= r >= 0 && r < int64_t(fuente.numVertices);
                }
                if (!valido) continue;
                for (int j = 0; j < porPrim; j++) {
                    const uint8_t* v = fuente.datos + size_t(p.base + p.indices[idx[j]]) * fuente.stride;
                    // Records are packed at tam bytes, without the gaps of the source's stride.
                    expandidos.insert(expandidos.end(), v, v + tam);
                }
            }
            if (expandidos.empty()) return;
            // Strips and fans have been taken apart into separate triangles, so the original mode
            // no longer applies.
            modo = linea ? LINES : TRIANGLES;
            datos = expandidos.data();
            registros = uint32_t(expandidos.size() / tam);
        }
    }
    uint32_t stride = datos ? tam : fuente.stride;
    // The last record counts only its own bytes, so nothing past it is read: 3 records of 24 bytes
    // at stride 32 take 2 * 32 + 24 = 88.
    size_t bytes = size_t(registros - 1) * stride + tam;
    if (!datos) datos = fuente.datos + size_t(primero) * fuente.stride;
    f.BindVertexArray(m_vao);
    f.BindBuffer(ARRAY_BUFFER, m_vbo);
    f.BufferData(ARRAY_BUFFER, GLsizeiptr(bytes), datos, STREAM_DRAW);
    EnlazaAtributos(fuente.fvf, stride, 0);
    // Expanded records already follow the indices, so they are drawn in order without an index
    // buffer.
    if (p.indices && expandidos.empty()) {
        f.BindBuffer(ELEMENT_ARRAY_BUFFER, m_ibo);
        f.BufferData(ELEMENT_ARRAY_BUFFER, GLsizeiptr(n) * 2, p.indices, STREAM_DRAW);
        // The indices are uploaded unchanged; the base vertex shifts them to the records sent.
        f.DrawElementsBaseVertex(modo, GLsizei(n), UNSIGNED_SHORT, nullptr, baseIndices);
    } else {
        GLsizei cuenta = GLsizei(expandidos.empty() ? n : registros);
        f.DrawArrays(modo, 0, cuenta);
        if (modo == LINES && rs[D3DRS_LASTPIXEL]) {
            // GL leaves a line's last pixel out; the device draws it unless asked not to.
            EnlazaAtributos(fuente.fvf, 2 * stride, stride);
            // Twice the stride, starting one record in, picks the second end of each line: 4
            // records give points at records 1 and 3.
            f.DrawArrays(POINTS, 0, cuenta / 2);
        }
    }
    m_destino->MarcaNativaNueva();
    if (zTest && rs[D3DRS_ZWRITEENABLE]) m_profundidad->MarcaNativaNueva();
}

// Describes the records in the bound ARRAY_BUFFER to the vertex shader, in the order the FVF lays
// them out: position, diffuse, then texture coordinates. desde is the byte offset of the first
// record, so the buffer and vertex array must be bound beforehand.
void CDispositivoGL::EnlazaAtributos(uint32_t fvf, uint32_t stride, size_t desde) {
    const CFuncionesGL& f = m_nucleo->f;
    const bool pre = (fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW;
    size_t o = desde;
    f.EnableVertexAttribArray(0);
    f.VertexAttribPointer(0, pre ? 4 : 3, FLOAT, 0, GLsizei(stride), reinterpret_cast<const void*>(o));
    // o runs along the record. With XYZRHW, diffuse and one coordinate pair, colour starts at 16,
    // the coordinates at 20, and the record ends at 28.
    o += pre ? 16 : 12;
    if (fvf & D3DFVF_DIFFUSE) {
        f.EnableVertexAttribArray(1);
        // BGRA as the size makes GL reorder the bytes of a D3DCOLOR, and the normalised flag maps
        // 0 to 255 onto 0 to 1.
        f.VertexAttribPointer(1, GLint(BGRA), UNSIGNED_BYTE, 1, GLsizei(stride),
                              reinterpret_cast<const void*>(o));
        o += 4;
    } else {
        f.DisableVertexAttribArray(1);
        // With the array off, the attribute reads this constant, so records without diffuse come
        // out opaque white.
        f.VertexAttrib4f(1, 1, 1, 1, 1);
    }
    uint32_t coords = (fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT;
    for (uint32_t c = 0; c < 2; c++) {
        if (c < coords) {
            f.EnableVertexAttribArray(2 + c);
            f.VertexAttribPointer(2 + c, 2, FLOAT, 0, GLsizei(stride), reinterpret_cast<const void*>(o));
            o += 8;
        } else {
            f.DisableVertexAttribArray(2 + c);
            f.VertexAttrib4f(2 + c, 0, 0, 0, 1);
        }
    }
}

// Draws what has been gathered, if anything, with one GL call and leaves the batch empty.
void CDispositivoGL::VaciaLote() {
    if (m_lote.IsVacio()) return;
    // The state the first of them set up is still in place: nothing else touches GL while draws gather.
    if (m_nucleo->vivo && m_nucleo->contexto->HazActual()) {
        const CFuncionesGL& f = m_nucleo->f;
        const std::vector<uint8_t>& v = m_lote.GetVertices();
        f.BindVertexArray(m_vao);
        f.BindBuffer(ARRAY_BUFFER, m_vbo);
        f.BufferData(ARRAY_BUFFER, GLsizeiptr(v.size()), v.data(), STREAM_DRAW);
        EnlazaAtributos(m_lote.GetFvf(), TamanoVertice(m_lote.GetFvf()), 0);
        const GLenum modo = Primitiva(m_lote.GetTipo());
        const std::vector<uint32_t>& indices = m_lote.GetIndices();
        // A single draw needs no separators, so its vertices are drawn in order and the indices
        // are not uploaded.
        if (m_lote.GetNumDraws() == 1 || indices.empty()) {
            f.DrawArrays(modo, 0, GLsizei(m_lote.GetNumVertices()));
        } else {
            f.BindBuffer(ELEMENT_ARRAY_BUFFER, m_ibo);
            f.BufferData(ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 4), indices.data(), STREAM_DRAW);
            f.Enable(PRIMITIVE_RESTART);
            // The restart index between draws makes GL begin a new strip or fan, so one call does
            // not join separate draws.
            f.PrimitiveRestartIndex(CLoteGL::kReinicio);
            f.DrawElementsBaseVertex(modo, GLsizei(indices.size()), UNSIGNED_INT, nullptr, 0);
            // Switched off again so that it does not affect the 16-bit indexed draws of
            // DibujaNativo.
            f.Disable(PRIMITIVE_RESTART);
        }
    }
    // Emptied even when the context was not available; draws left in it would otherwise be joined
    // by new ones.
    m_lote.Vacia();
}

// No GL object is rebuilt here: Prepara makes the copies of the surfaces as they come into use.
HRESULT CDispositivoGL::OnBuffersPantalla() {
    VaciaLote();
    return D3D_OK;
}

// Ends the frame: the back buffer is copied to the capture texture, then scaled onto the window,
// or handed to the presenter when there is no window.
HRESULT CDispositivoGL::PresentaNativo() {
    VaciaLote();
    if (!Actual()) return D3DERR_DEVICELOST;
    if (!PreparaCaptura()) return D3DERR_OUTOFVIDEOMEMORY;
    const CFuncionesGL& f = m_nucleo->f;
    // Also uploads the back buffer if its memory was changed since the last upload or read-back.
    CTexturaGL* bb = Prepara(m_backBuffer);
    if (!bb) return D3DERR_INVALIDCALL;
    int w = int(m_backBuffer->GetAncho()), h = int(m_backBuffer->GetAlto());
    f.BindFramebuffer(READ_FRAMEBUFFER, m_nucleo->fboLectura);
    f.FramebufferTexture2D(READ_FRAMEBUFFER, COLOR_ATTACHMENT0, TEXTURE_2D, bb->GetNombre(), 0);
    // Descarga may have left a depth texture on this shared framebuffer.
    f.FramebufferTexture2D(READ_FRAMEBUFFER, DEPTH_ATTACHMENT, TEXTURE_2D, 0, 0);
    f.ReadBuffer(COLOR_ATTACHMENT0);
    // The capture: the frame stays on the GPU, copied aside so later draws leave it, and is read back only
    // when asked for (GetCaptura).
    if (m_anchoCaptura != w || m_altoCaptura != h) {
        // The texture and framebuffer are made once; a change of size only gives the texture new
        // storage.
        if (!m_texCaptura) f.GenTextures(1, &m_texCaptura);
        if (!m_fboCaptura) f.GenFramebuffers(1, &m_fboCaptura);
        f.BindTexture(TEXTURE_2D, m_texCaptura);
        f.TexImage2D(TEXTURE_2D, 0, RGB565, w, h, 0, RGB, UNSIGNED_SHORT_5_6_5, nullptr);
        f.BindFramebuffer(DRAW_FRAMEBUFFER, m_fboCaptura);
        f.FramebufferTexture2D(DRAW_FRAMEBUFFER, COLOR_ATTACHMENT0, TEXTURE_2D, m_texCaptura, 0);
        m_anchoCaptura = w;
        m_altoCaptura = h;
    }
    f.BindFramebuffer(DRAW_FRAMEBUFFER, m_fboCaptura);
    // Blits are clipped by the scissor as well, and EnlazaDestino leaves it at the last viewport.
    f.Disable(SCISSOR_TEST);
    f.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, COLOR_BUFFER_BIT, NEAREST);
    m_capturaPendiente = true;
    int vw = 0, vh = 0;
    if (m_nucleo->contexto->GetTamanoVentana(vw, vh)) {
        // Onto the window, scaled with the aspect kept; GL's rows run bottom-up there.
        int64_t ew = vw, eh = int64_t(vw) * h / w;
        // A 640x480 frame on a 1920x1080 window would need 1440 rows at full width, so the height
        // becomes 1080 and the width 1080 * 640 / 480 = 1440, centred with 240 columns free on
        // each side.
        if (eh > vh) {
            eh = vh;
            ew = int64_t(vh) * w / h;
        }
        GLint x0 = GLint((vw - ew) / 2), y0 = GLint((vh - eh) / 2);
        f.BindFramebuffer(DRAW_FRAMEBUFFER, 0);
        f.Disable(SCISSOR_TEST);
        f.ClearColor(0, 0, 0, 1);
        // Blackens the bars that the scaled frame does not cover.
        f.Clear(COLOR_BUFFER_BIT);
        // The destination runs from y0 + eh down to y0, which turns the picture upright; at equal
        // size no filtering is needed.
        f.BlitFramebuffer(0, 0, w, h, x0, GLint(y0 + eh), GLint(x0 + ew), y0, COLOR_BUFFER_BIT,
                          ew == w && eh == h ? NEAREST : LINEAR);
        m_nucleo->contexto->Intercambia();
    } else {
        // Without a window the frame goes where the software device's frames go, if anywhere.
        if (plat::HayPresentador()) {
            // The presenter takes the frame from m_captura's memory, so it has to be read back
            // first.
            CompletaCaptura();
            m_captura.Present();
        }
    }
    f.BindFramebuffer(READ_FRAMEBUFFER, 0);
    f.BindFramebuffer(FRAMEBUFFER, 0);
    // Both remembered names are dropped, so the next EnlazaDestino attaches and checks again.
    m_colorEnlazado = m_profEnlazada = 0;
    return D3D_OK;
}

// Reads the last presented frame into m_captura, once per frame: further calls do nothing until
// PresentaNativo marks a new one as pending.
void CDispositivoGL::CompletaCaptura() {
    VaciaLote();
    if (!m_capturaPendiente || !Actual()) return;
    m_capturaPendiente = false;
    const CFuncionesGL& f = m_nucleo->f;
    f.BindFramebuffer(READ_FRAMEBUFFER, m_fboCaptura);
    f.ReadBuffer(COLOR_ATTACHMENT0);
    uint16_t* pixeles = nullptr;
    int pitch = 0;
    m_captura.Lock(&pixeles, &pitch);
    f.PixelStorei(PACK_ALIGNMENT, 1);
    // The pitch is in bytes and a pixel takes 2, while GL wants the row length in pixels.
    f.PixelStorei(PACK_ROW_LENGTH, pitch / 2);
    // The smaller of the two sizes is read, so a capture surface of another size is not written
    // past its edges.
    f.ReadPixels(0, 0, std::min(m_anchoCaptura, m_captura.GetAncho()),
                 std::min(m_altoCaptura, m_captura.GetAlto()), RGB, UNSIGNED_SHORT_5_6_5, pixeles);
    f.PixelStorei(PACK_ROW_LENGTH, 0);
    m_captura.Unlock();
    f.BindFramebuffer(READ_FRAMEBUFFER, 0);
}

} // namespace d3d
