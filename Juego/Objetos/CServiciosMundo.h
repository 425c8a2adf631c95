// What the object model asks of the world (scenarios, sectors, side lists, the unit registry). The
// world installs its own answers; until then, and in tests without a world, the defaults stand for
// an empty world: no scenario, no sector, no unit found.
#pragma once

#include <cstdint>

class CBicho;
class CConoLuz;
class CSector;
class CEntradaColisionable;

// The light at a position: whether it is lit, the shadow's angle (degrees) and length there, and the
// light cone that lights it or whose outer ring holds it (null for none).
struct CLuzPosicion {
    uint8_t iluminado = 0;
    float angulo = 0.0f, largo = 0.0f;
    CConoLuz* cono = nullptr;
};

class CServiciosMundo {
public:
    virtual ~CServiciosMundo() = default;

    // Scenarios and sectors.
    virtual int32_t GetNumEscenario(const char* /*nombre*/) { return -1; }
    virtual bool IsEscenarioValido(int32_t /*escenario*/) { return false; }
    // The scenario index of a sector, -1 when it lies outside the world's table.
    virtual int32_t GetEscenarioSector(const CSector* /*sector*/) { return -1; }
    virtual CSector* GetSectorBajo(int32_t /*escenario*/, const float* /*pos*/) { return nullptr; }
    virtual CSector* GetSectorEncima(int32_t /*escenario*/, const float* /*pos*/) { return nullptr; }
    // The scenario's first sector and its reference point, or null.
    virtual CSector* GetPrimerSector(int32_t /*escenario*/, float* /*puntoReferencia*/) { return nullptr; }
    virtual float GetAlturaPlano(const CSector* /*sector*/, float /*x*/, float /*y*/) { return 0.0f; }
    // The scenario a body sinks into from a water sector, -1 when its scenario has none.
    virtual int32_t GetEscenarioBuceo(const CSector* /*sector*/) { return -1; }
    virtual uint32_t GetFlagsSector(const CSector* /*sector*/) { return 0; }
    // The name of the scenario's description, or null.
    virtual const char* GetNombreEscenario(int32_t /*escenario*/) { return nullptr; }
    // The world's tick counter.
    virtual int32_t GetTick() { return 0; }
    // The box all the world's scenarios lie in (x, y, z); false for a world without one.
    virtual bool GetCajaMundo(float* /*minimo*/, float* /*maximo*/) { return false; }

    // Lists the world keeps of its units.
    virtual void RegistraEnBando(CBicho* /*bicho*/, int32_t /*bando*/) {}
    virtual void QuitaDeBando(CBicho* /*bicho*/, int32_t /*bando*/) {}
    virtual void AddAnimado(CBicho* /*bicho*/) {}
    virtual void RemoveAnimado(CBicho* /*bicho*/) {}
    virtual void CambiaEscenario(CBicho* /*bicho*/, int32_t /*de*/, int32_t /*a*/) {}
    virtual bool SentidosActivos() { return true; }
    virtual bool VistaSuspendida() { return false; }

    // Save references: units by name, sectors by (number, scenario index).
    virtual CBicho* BuscaBicho(const char* /*nombre*/) { return nullptr; }
    virtual bool GetRefSector(const CSector* /*sector*/, int32_t* numero, int32_t* escenario) {
        *numero = *escenario = -1;
        return false;
    }
    virtual CSector* BuscaSector(int32_t /*numero*/, int32_t /*escenario*/) { return nullptr; }
    // A collidable entry read with an engine joins the world's list of objects with volumes.
    virtual void AddObjetoVolumen(CEntradaColisionable* /*entrada*/) {}

    // The side relation table and the local player's side: until the mission's table answers, a side is
    // friend of itself only and enemy of every other side but the neutral one (4).
    virtual bool IsBandoAmigo(int32_t a, int32_t b) { return a == b; }
    virtual bool IsBandoEnemigo(int32_t a, int32_t b) { return a != b && a != 4 && b != 4; }
    virtual int32_t GetBandoLocal() { return 0; }
    // A unit whose first highlight request arrives joins the world's highlight list.
    virtual void AddResaltado(CBicho* /*bicho*/) {}
    // The light at a position of a scenario; false while the world has no lighting regions (no light
    // cone), and then nothing is filled.
    virtual bool GetLuzPosicion(const float* /*pos*/, int32_t /*escenario*/, CLuzPosicion* /*luz*/) {
        return false;
    }
};

// Never null: the empty world when none is installed.
CServiciosMundo* GetServiciosMundo();
// Null puts the empty world back.
void SetServiciosMundo(CServiciosMundo* servicios);
