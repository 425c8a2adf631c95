// What the selection volumes and the areas ask of the world: scenarios by index, whether a scenario
// is drawn in 3D, and the world's lists that saved volumes and areas refer to (fences by name,
// facades and line objects by index, knockable walls by name). The world installs its answers; the
// defaults stand for an empty world.
#pragma once

#include <cstdint>

class CEscenario;
class CInfoValla;
class CInfoFachada;
class CInfoParedGolpeable;
struct CLineaMundo;

class CServiciosVolumenes {
public:
    virtual ~CServiciosVolumenes() = default;
    virtual int32_t GetNumEscenarios() { return 0; }
    virtual CEscenario* GetEscenario(int32_t /*indice*/) { return nullptr; }
    virtual bool IsEscenario3D(int32_t /*indice*/) { return false; }
    virtual CInfoValla* FindValla(const char* /*nombre*/) { return nullptr; }
    virtual CInfoFachada* GetFachada(int32_t /*indice*/) { return nullptr; }
    virtual int32_t GetIndiceFachada(const CInfoFachada* /*fachada*/) { return -1; }
    virtual CInfoParedGolpeable* FindParedGolpeable(const char* /*nombre*/) { return nullptr; }
    virtual CLineaMundo* GetLinea(int32_t /*indice*/) { return nullptr; }
    virtual int32_t GetIndiceLinea(const CLineaMundo* /*linea*/) { return -1; }
};

// Never null: the empty world when none is installed.
CServiciosVolumenes* GetServiciosVolumenes();
// Null puts the empty world back.
void SetServiciosVolumenes(CServiciosVolumenes* servicios);
