// Resources of our software 3D device: reference-counted surfaces, single-level textures and vertex and
// index buffers, all kept in system memory in their own formats.
#pragma once

#include "Plataforma/D3D/TiposD3D.h"
#include "Plataforma/MemoriaCero.h"
#include "Plataforma/SuperficieMemoria.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace d3d {

// Reference counting as the game expects of device objects: made with one reference, AddRef/Release answer
// the new count and the object goes when it reaches 0.
class CObjetoD3D {
public:
    virtual uint32_t AddRef();
    virtual uint32_t Release();
    uint32_t GetReferencias() const { return m_refs; }

protected:
    CObjetoD3D() = default;
    virtual ~CObjetoD3D() = default;
    CObjetoD3D(const CObjetoD3D&) = delete;
    CObjetoD3D& operator=(const CObjetoD3D&) = delete;

private:
    std::atomic<uint32_t> m_refs{1};
};

// Counts the device's live default-pool objects: a reset is refused while any is alive.
using ContadorRecursos = std::shared_ptr<std::atomic<int>>;

class CTextura;
class CSuperficie;

// A device's own copy of a surface's pixels (the GPU device's texture). Memory and the copy are kept in step:
// a lock or a read first brings the copy's newer pixels into memory, and an unlock makes memory the newer.
class CCopiaNativa {
public:
    virtual ~CCopiaNativa() = default;
    // Brings the copy's pixels into the surface's memory.
    virtual void Descarga(CSuperficie& superficie) = 0;
};

// Told once, before a surface's memory next changes or goes, so that whoever still reads what it holds
// (the frame capture of the last Present) can take its copy first. `entera`: nothing memory holds is read
// again (a fill of the whole surface follows, or the surface goes), so the watcher may take the block itself
// and give the surface another of the same size (CSuperficie::IntercambiaMemoria) instead of a copy.
class CAvisoEscritura {
public:
    virtual void AntesDeEscribir(CSuperficie& superficie, bool entera) = 0;

protected:
    ~CAvisoEscritura() = default;
};

// A 2D pixel block: the back buffer, a depth buffer, or level 0 of a texture (then it lives and dies with
// its texture, and AddRef/Release count on the texture).
class CSuperficie : public CObjetoD3D {
public:
    uint32_t AddRef() override;
    uint32_t Release() override;

    HRESULT GetDesc(D3DSURFACE_DESC* desc) const;
    // The whole surface (rect null) or a rectangle of it; one lock at a time. The pitch is the surface's,
    // not the rectangle's width. Render targets and depth buffers cannot be locked, the back buffer only when
    // it was asked for as lockable.
    HRESULT LockRect(D3DLOCKED_RECT* bloqueo, const RECT* rect, uint32_t flags);
    HRESULT UnlockRect();

    // Device and test access, without locking.
    D3DFORMAT GetFormato() const { return m_formato; }
    uint32_t GetAncho() const { return m_ancho; }
    uint32_t GetAlto() const { return m_alto; }
    uint32_t GetPitch() const { return m_pitch; }
    uint32_t GetUso() const { return m_uso; }
    // Memory to write: the watcher is told first and a deferred fill is carried out.
    uint8_t* GetDatos() {
        PreparaEscritura();
        return m_datos.data();
    }
    // Memory to read: a deferred fill is carried out; the watcher is not told.
    const uint8_t* GetDatos() const {
        if (m_rellenoPendiente) AplicaRelleno();
        return m_datos.data();
    }
    bool IsBloqueada() const { return m_bloqueada; }
    // The texel at (x, y) as 0xAARRGGBB (palettised: the index in the low byte), 0 outside.
    uint32_t LeePixel(uint32_t x, uint32_t y) const;

    // Keeping a device's own copy in step: the version counts changes made in memory (unlocks, copies).
    uint32_t GetVersion() const { return m_version; }
    // Names what memory holds: given when the surface is made and again at every change made in memory,
    // never twice in a process, so a reader that kept it knows the pixels are the ones it saw.
    uint64_t GetSello() const { return m_sello; }
    // Memory changed in `zona` (null: anywhere).
    void MarcaEscrita(const RECT* zona = nullptr);
    // Where memory was written (locked or copied into) since the last call, for the device's own copy and
    // for the owner that clears what was written; empty (right <= left) when nothing was.
    RECT TomaZonaParaCopia() { return Toma(m_zonaCopia); }
    RECT TomaZonaEscrita() { return Toma(m_zonaEscrita); }
    const RECT& GetZonaEscrita() const { return m_zonaEscrita; }
    CCopiaNativa* GetCopiaNativa() const { return m_nativa.get(); }
    void SetCopiaNativa(std::unique_ptr<CCopiaNativa> copia) {
        m_nativa = std::move(copia);
        m_nativaNueva = false;
    }
    // The device drew into its copy: memory is stale until the next Sincroniza.
    void MarcaNativaNueva() {
        m_nativaNueva = true;
        NuevoSello();
    }
    // Memory holds the newest pixels afterwards.
    void Sincroniza() const;

    // Every texel in `zona` (null: the whole surface) becomes `texel`, in the surface's format. A whole fill
    // is kept as a promise until memory is next used, and costs nothing while memory still is as it was made
    // and the texel is zero: a frame that clears a buffer it never draws into touches none of its pages.
    void Rellena(const RECT* zona, const uint8_t* texel);
    // The one watcher told before memory next changes (null: none); it is told once, then forgotten.
    void SetAviso(CAvisoEscritura* aviso) { m_aviso = aviso; }
    // Trades the pixels, as a reader sees them, for the frame `copia` holds; only for a watcher told that
    // memory is replaced whole. False when the layouts differ (then nothing changes).
    bool IntercambiaMemoria(plat::CSuperficieMemoria& copia);

    // Made by the device: null when the size or format cannot be had.
    static CSuperficie* Crea(D3DFORMAT formato, uint32_t ancho, uint32_t alto, uint32_t uso, D3DPOOL pool,
                             CTextura* contenedor, const ContadorRecursos& contador);
    void SetBloqueable(bool bloqueable) { m_bloqueable = bloqueable; }
    // The owning texture is going: the surface dies with it.
    void Destruye() { delete this; }

private:
    CSuperficie() = default;
    ~CSuperficie() override;
    static RECT Toma(RECT& zona) {
        RECT r = zona;
        zona = RECT{};
        return r;
    }
    void PreparaEscritura() {
        NuevoSello();
        if (m_aviso) Avisa(false);
        if (m_rellenoPendiente) AplicaRelleno();
        m_intacta = false;
    }
    void Avisa(bool entera);
    void NuevoSello() { m_sello = s_ultimoSello.fetch_add(1, std::memory_order_relaxed) + 1; }
    static std::atomic<uint64_t> s_ultimoSello;
    // Writes the deferred fill into memory; the fill is what the surface holds, so readers may do it too.
    void AplicaRelleno() const;
    void RellenaFilas(const RECT& zona, const uint8_t* texel) const;

    D3DFORMAT m_formato = D3DFMT_UNKNOWN;
    uint32_t m_ancho = 0, m_alto = 0, m_pitch = 0, m_uso = 0;
    D3DPOOL m_pool = D3DPOOL_DEFAULT;
    bool m_bloqueada = false;
    bool m_bloqueable = true;
    CTextura* m_contenedor = nullptr;
    ContadorRecursos m_contador; // set for default-pool objects that are not part of a texture
    plat::CMemoriaCero m_datos;
    uint32_t m_version = 0;
    uint64_t m_sello = 0;
    RECT m_zonaBloqueo{};                // the rectangle the current lock hands out
    RECT m_zonaCopia{}, m_zonaEscrita{}; // see TomaZonaParaCopia
    mutable bool m_nativaNueva = false;
    std::unique_ptr<CCopiaNativa> m_nativa;
    CAvisoEscritura* m_aviso = nullptr;
    // Memory still all zero as the system handed it over: its pages may not be mapped yet.
    mutable bool m_intacta = true;
    mutable bool m_rellenoPendiente = false;
    uint8_t m_texelRelleno[4] = {};
};

// A texture of one level.
class CTextura : public CObjetoD3D {
public:
    HRESULT GetLevelDesc(uint32_t nivel, D3DSURFACE_DESC* desc) const;
    // Level 0 only; the surface comes with a reference added.
    HRESULT GetSurfaceLevel(uint32_t nivel, CSuperficie** superficie);
    HRESULT LockRect(uint32_t nivel, D3DLOCKED_RECT* bloqueo, const RECT* rect, uint32_t flags);
    HRESULT UnlockRect(uint32_t nivel);

    CSuperficie* GetSuperficie() const { return m_superficie; }
    D3DFORMAT GetFormato() const { return m_superficie->GetFormato(); }
    uint32_t GetAncho() const { return m_superficie->GetAncho(); }
    uint32_t GetAlto() const { return m_superficie->GetAlto(); }

    static CTextura* Crea(D3DFORMAT formato, uint32_t ancho, uint32_t alto, uint32_t uso, D3DPOOL pool,
                          const ContadorRecursos& contador);

private:
    CTextura() = default;
    ~CTextura() override;

    CSuperficie* m_superficie = nullptr;
    ContadorRecursos m_contador;
};

// Vertex or index memory with lock/unlock. Dynamic write-only buffers keep their bytes: a discarding lock
// hands back the same memory, as a driver may.
class CBuffer : public CObjetoD3D {
public:
    // Locks `tamano` bytes at `desplazamiento` (tamano 0: to the end).
    HRESULT Lock(uint32_t desplazamiento, uint32_t tamano, uint8_t** datos, uint32_t flags);
    HRESULT Unlock();

    uint32_t GetTamano() const { return uint32_t(m_datos.size()); }
    const uint8_t* GetDatos() const { return m_datos.data(); }
    bool IsBloqueado() const { return m_bloqueado; }

protected:
    CBuffer() = default;
    ~CBuffer() override;
    bool Init(uint32_t tamano, uint32_t uso, D3DPOOL pool, const ContadorRecursos& contador);

private:
    plat::CMemoriaCero m_datos;
    bool m_bloqueado = false;
    ContadorRecursos m_contador;
};

class CBufferVertices : public CBuffer {
public:
    uint32_t GetFVF() const { return m_fvf; }
    static CBufferVertices* Crea(uint32_t tamano, uint32_t uso, uint32_t fvf, D3DPOOL pool,
                                 const ContadorRecursos& contador);

private:
    uint32_t m_fvf = 0;
};

class CBufferIndices : public CBuffer {
public:
    D3DFORMAT GetFormato() const { return D3DFMT_INDEX16; }
    static CBufferIndices* Crea(uint32_t tamano, uint32_t uso, D3DFORMAT formato, D3DPOOL pool,
                                const ContadorRecursos& contador);
};

} // namespace d3d
