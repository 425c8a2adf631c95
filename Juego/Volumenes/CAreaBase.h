// The areas of the world: named, clickable parts that are not entities (a facade to climb, a wall
// to knock on, a fence, a line), each owning one special volume and telling where a unit acts on it.
#pragma once

#include "utils/Geometria/CPoligono2D.h"

#include <cstdint>

class CVolumenEspecial;
class CProyeccion;
class CSector;
class CBordeSector;
class CFlujoGrabacion;
class CTablaTextos;
class CInfoValla;
class CInfoFachada;
class CInfoParedGolpeable;
struct CLineaMundo;

class CAreaBase {
public:
    static constexpr uint32_t FLAG_VALLA = 0x100;
    static constexpr uint32_t FLAG_ENCARAMABLE = 0x200;
    static constexpr uint32_t FLAG_FACHADA = 0x40000;
    static constexpr uint32_t FLAG_GOLPEABLE = 0x100000;

    CAreaBase() = default;
    CAreaBase(const CAreaBase&) = delete;
    CAreaBase& operator=(const CAreaBase&) = delete;
    virtual ~CAreaBase() { FreeVolumen(); }

    virtual bool Test(const CProyeccion& camara, const int32_t* punto);
    // Where a unit acts on the area (three floats) and, when asked, the sector under it.
    virtual bool GetPuntoAccion(const int32_t* punto, const CProyeccion& camara, float* posicion,
                                CSector** sector);
    // The four-character key of the area's name in the text table; null for none.
    virtual const char* GetClaveTexto() const { return nullptr; }
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    const char16_t* GetTexto(const CTablaTextos& tabla) const;
    int32_t Prepara(int32_t escenario);
    void FreeVolumen();
    void GetRadioPantalla(const CProyeccion& camara, int32_t* radio, int32_t* centro) const;
    bool GetContornoVolumen(const CProyeccion& camara, CPoligono2DFijo& contorno) const;

    CVolumenEspecial* GetVolumen() const { return m_pVolumen; }
    const char* GetNombre() const { return m_nombre; }
    void SetNombre(const char* nombre);
    uint32_t GetFlags() const { return m_flags; }
    int32_t GetEscenario() const { return m_escenario; }
    int32_t GetTipo() const { return m_tipo; }
    bool HasVolumen() const { return m_tieneVolumen != 0; }

protected:
    // Creates the volume of that class and sets it up with f; on failure no volume is left.
    template <class TVolumen, class F> int32_t CreaVolumen(const char* clase, F preparar);
    // Steps shared by every area's saved form: the volume and the plain fields.
    int32_t SerializeBase(int32_t bEscribe, CFlujoGrabacion* flujo);

    CVolumenEspecial* m_pVolumen = nullptr;
    char m_nombre[32] = {};
    uint32_t m_flags = 0;
    int32_t m_reservado = 0;
    int32_t m_escenario = 0;
    int32_t m_tipo = 0;
    uint8_t m_tieneVolumen = 0;
};

class Area : public CAreaBase {};

// A wall along a sector border.
class Muro : public Area {
public:
    virtual int32_t SetMuro(int32_t escenario, CBordeSector* borde);
};

class MuroEncaramable : public Muro {
public:
    MuroEncaramable() { m_tipo = 1; }
    const char* GetClaveTexto() const override { return "MENC"; }
    int32_t SetMuro(int32_t escenario, CBordeSector* borde) override;
};

class Valla : public CAreaBase {
public:
    Valla() { m_tipo = 2; }
    const char* GetClaveTexto() const override { return "VALL"; }
    int32_t SetValla(int32_t escenario, CInfoValla* valla);
};

class Fachada : public CAreaBase {
public:
    bool Test(const CProyeccion& camara, const int32_t* punto) override;
    bool GetPuntoAccion(const int32_t* punto, const CProyeccion& camara, float* posicion,
                        CSector** sector) override;
    const char* GetClaveTexto() const override { return "FACH"; }
    int32_t SetFachada(CInfoFachada* fachada);
    // Where a unit at the foot of the wall under the picked point takes hold, on the floor of the sector
    // there; true when that sector exists and the facade can be climbed from its base.
    bool GetPuntoBase(const int32_t* punto, const CProyeccion& camara, float* posicion, CSector** sector);
    // Where a climber over the top edge under the picked point lands: the element there (a fence, an
    // exit) with its object and kind, and the point beyond it on the sector it falls on (past a
    // fence-top sector). False when the pick misses the top edges or, asked for a sector, none is there.
    bool GetPuntoEscalada(const int32_t* punto, const CProyeccion& camara, float* posicion, void** objeto,
                          int32_t* tipo, CSector** sector);
    // The facade description it stands for; null before SetFachada.
    CInfoFachada* GetInfoFachada() const { return GetInfo(); }

private:
    CInfoFachada* GetInfo() const;
};

class Linea : public CAreaBase {
public:
    bool Test(const CProyeccion& camara, const int32_t* punto) override;
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    int32_t SetLinea(int32_t escenario, CLineaMundo* linea);
    void SetVisible(bool visible) { m_visible = visible; }

private:
    uint8_t m_visible = 1;
    CLineaMundo* m_segmento = nullptr;
};

class ParedGolpeable : public CAreaBase {
public:
    const char* GetClaveTexto() const override { return "PAGO"; }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override;
    int32_t SetParedGolpeable(CInfoParedGolpeable* definicion);
    CInfoParedGolpeable* GetPared() const { return m_pared; }
    uint32_t GetAngulo() const { return m_angulo; }

private:
    CInfoParedGolpeable* m_pared = nullptr;
    uint32_t m_angulo = 0;
};
