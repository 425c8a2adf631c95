// The background tile source: it registers background files under a key, hands out each file's level
// directory and colour tables, queues the tile requests of its tile views and applies tile changes.
//
// Other names the world's background reader is known by (kept here for the code that will call it):
// RegisterFichero = AddFichero, AddMosaico = RegisterVista = AddCliente, CancelMosaico = RemoveCliente,
// Step = SendPeticiones, GetIndice = GetDirectorio, GetTablaColor = GetTablasColor,
// AplicaCambio = ApplyCambios, Free = Close; CIndiceFondo = CDirectorioMosaico,
// CTablaTeselas = CRejillaMosaico = CRejillaTeselas, CTablaColorYUV = CTablasColorMosaico,
// CImagenesMosaico = the level table of CDirectorioMosaico.
#pragma once

#include <cstdint>
#include <vector>

#include "EngineGrafico/Fondo/CRejillaTeselas.h"
#include "EngineGrafico/Fondo/CTablasColorMosaico.h"

class CCurvasColor;
class CFicheroFondo;
class CMosaicoFondo;

class CFuenteMosaico {
public:
    CFuenteMosaico() = default;
    virtual ~CFuenteMosaico() { m_abierta = false; }
    CFuenteMosaico(const CFuenteMosaico&) = delete;
    CFuenteMosaico& operator=(const CFuenteMosaico&) = delete;

    // Implementations release their files and then call the base; answers whether it was open.
    virtual bool Close();
    virtual bool AddFichero(int32_t clave, const char* nombre, const CCurvasColor* curvas) = 0;
    virtual bool AddCliente(CMosaicoFondo* cliente) = 0;
    virtual bool RemoveCliente(CMosaicoFondo* cliente) = 0;
    virtual bool SendPeticiones(int32_t ignorado) = 0;
    virtual CDirectorioMosaico* GetDirectorio(int32_t clave) = 0;
    virtual const CTablasColorMosaico* GetTablasColor(int32_t clave) = 0;
    virtual CFicheroFondo* GetFichero(int32_t clave) = 0;
    virtual void ApplyCambios(int32_t clave, uint32_t claveEvento, int32_t ignorado) = 0;
    // Takes an applied change back (a game loaded from before it); nothing by default.
    virtual void RevertCambios(int32_t /*clave*/, uint32_t /*claveEvento*/) {}
    // A view going away: it leaves the queue of the next step as well as its requests.
    virtual void OlvidaCliente(CMosaicoFondo* cliente) { RemoveCliente(cliente); }

    // The lock over the views' slots that a source reading on a thread of its own holds for each tile it
    // reads; a view holds it while it changes what that thread reads (its window, slot states and
    // buffers) and while it takes in arrived tiles. Nothing for a source that reads on the caller's thread.
    virtual void BloqueaVistas() {}
    virtual void DesbloqueaVistas() {}
    // Waits for the requests already stepped to be read, giving up after `milisegundos` in which no tile
    // was read; true when none is left.
    virtual bool EsperaLecturas(uint32_t /*milisegundos*/) { return true; }

    // Close (as the implementation does it), then open.
    bool Open();
    bool IsAbierta() const { return m_abierta; }

    // Scale of a camera's level; -1.0 when closed, unknown or without scale.
    float GetEscalaNivel(int32_t clave, int32_t camara, int32_t nivel);
    // The level whose scale is the greatest not above `escala` (and above 0), ties to the lowest level;
    // 0 when none qualifies.
    int32_t FindNivel(int32_t clave, int32_t camara, float escala);
    bool HasZoom(int32_t clave, int32_t camara, uint32_t indiceZoom);

    // The tiles replaced by applied changes, in order: each tile view reads again the ones it shows.
    struct CTeselaCambiada {
        int32_t clave, camara, nivel;
        uint32_t columna, fila;
    };
    uint32_t GetNumTeselasCambiadas() const { return uint32_t(m_teselasCambiadas.size()); }
    const CTeselaCambiada& GetTeselaCambiada(uint32_t i) const { return m_teselasCambiadas[i]; }

protected:
    void AnotaTeselaCambiada(const CTeselaCambiada& t) { m_teselasCambiadas.push_back(t); }
    bool m_abierta = false;
    std::vector<CTeselaCambiada> m_teselasCambiadas;
};

// Holds a source's view lock for one scope; a null source holds nothing.
class CBloqueoVistas {
public:
    explicit CBloqueoVistas(CFuenteMosaico* fuente) : m_fuente(fuente) {
        if (m_fuente) m_fuente->BloqueaVistas();
    }
    ~CBloqueoVistas() {
        if (m_fuente) m_fuente->DesbloqueaVistas();
    }
    CBloqueoVistas(const CBloqueoVistas&) = delete;
    CBloqueoVistas& operator=(const CBloqueoVistas&) = delete;

private:
    CFuenteMosaico* m_fuente;
};
