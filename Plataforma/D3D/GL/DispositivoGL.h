// The GPU device: the same interface over OpenGL 3.3 core. Resources keep their system-memory pixels (locks,
// copies and the software device's rules stay the same); each surface the GPU reads or draws into gets a GL
// texture kept in step with memory through versions, so a lock of a drawn surface reads it back first.
// Rows are stored top-down in GL as in memory, so textures and render targets need no flipping; Present
// flips once onto the window. Every call must come from the thread that made the device.
#pragma once

#include "Plataforma/D3D/Dispositivo.h"
#include "Plataforma/D3D/GL/ContextoGL.h"
#include "Plataforma/D3D/GL/LoteGL.h"

#include <memory>
#include <string>
#include <unordered_map>

namespace d3d {

namespace gl {
struct CNucleoGL;
class CTexturaGL;
} // namespace gl

class CDispositivoGL : public CDispositivo {
public:
    TipoDispositivo GetTipo() const override { return TipoDispositivo::GL; }

    // A device drawing through `contexto`; fails (D3DERR_NOTAVAILABLE, with a trace message) when the context
    // lacks what the device needs.
    static HRESULT Crea(std::unique_ptr<gl::CContextoGL> contexto, const D3DPRESENT_PARAMETERS& parametros,
                        uint32_t flags, CDispositivo** dispositivo);
    // The GL implementation's name ("renderer" string), for traces and benchmarks.
    const std::string& GetNombreGL() const { return m_nombreGL; }
    // Texel bytes sent to GL since the device was made, for tests and benchmarks.
    uint64_t GetBytesSubidos() const { return m_bytesSubidos; }

protected:
    void LimpiaNativo(uint32_t flags, D3DCOLOR color, float z) override;
    void DibujaNativo(const CContextoDibujo& ctx, const CFuenteVertices& fuente,
                      const CPrimitivas& p) override;
    HRESULT PresentaNativo() override;
    void CompletaCaptura() override;
    HRESULT OnBuffersPantalla() override;

private:
    struct CPrograma {
        uint32_t id = 0;
        int32_t uMat = -1, uPix = -1, uPre = -1, uFactor = -1, uRefAlfa = -1, uPal = -1;
    };

    CDispositivoGL() = default;
    ~CDispositivoGL() override;
    HRESULT Inicia(std::unique_ptr<gl::CContextoGL> contexto);
    bool Actual();
    // The surface's GL texture, made or brought up to date with memory.
    gl::CTexturaGL* Prepara(CSuperficie* s);
    // Brings the GL copy up to date with memory, sending only what changed since it was last.
    void Sube(CSuperficie& s, gl::CTexturaGL& t);
    // Binds the draw framebuffer on the current target and depth buffer; false when it cannot be drawn into.
    bool EnlazaDestino();
    const CPrograma* Programa(const std::string& clave, const std::string& fuente);
    void SubePaleta(const uint32_t* paleta);
    // Points the vertex attributes at records of layout `fvf`, `stride` bytes apart, from byte `desde` of
    // the bound buffer.
    void EnlazaAtributos(uint32_t fvf, uint32_t stride, size_t desde);
    // Draws the gathered draws, if any.
    void VaciaLote();

    std::shared_ptr<gl::CNucleoGL> m_nucleo;
    std::string m_nombreGL;
    uint32_t m_vao = 0, m_vbo = 0, m_ibo = 0, m_fbo = 0, m_paleta = 0, m_vertices = 0;
    uint32_t m_colorEnlazado = 0, m_profEnlazada = 0;
    // The last presented frame, kept on the GPU until the capture is asked for.
    uint32_t m_texCaptura = 0, m_fboCaptura = 0;
    int m_anchoCaptura = 0, m_altoCaptura = 0;
    bool m_capturaPendiente = false;
    uint32_t m_paletaSubida[256] = {};
    bool m_paletaValida = false;
    std::unordered_map<std::string, CPrograma> m_programas;
    std::vector<uint8_t> m_temporal;
    uint64_t m_bytesSubidos = 0;
    gl::CLoteGL m_lote;
};

} // namespace d3d
