// The behaviours the registry builds in place, with their save records. Their fixed-size
// blocks belong to the object and map-object behaviours that fill them; here they are kept and
// saved at their widths.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Contratos/ColocacionEscalas.h"
#include "Juego/Contratos/DatosObjetosMapa.h"

#include <cstdint>
#include <vector>

class CBicho;
class CSector;

// A position with a sector reference: 12 bytes, then the sector.
struct CDato12 {
    float pos[3] = {};
    CSector* sector = nullptr;
};

// The common header and the failure rule of these records.
class CComporConRegistro : public CComportamiento {
public:
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) final;

protected:
    // The object kind the behaviour gives its unit when read from a saved game; 0 for none.
    virtual int32_t GetTipoDeclarado() const { return 0; }
    virtual void* GetDatosTipo() { return nullptr; }
    // The class's own state back to its defaults.
    virtual void LiberaPropio() = 0;
    virtual int32_t SerializePropio(int32_t bEscribe, CFlujoGrabacion* flujo) = 0;
};


