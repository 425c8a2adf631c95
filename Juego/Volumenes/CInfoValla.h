// The two straight wall-like features of a mission's world section: fence definitions ("VALLAS")
// and knockable-wall definitions ("PAREDES_GOLPEABLES"), with their readers and saved forms.
#pragma once

#include <cstdint>

class CNodoEtiqueta;
class CFlujoGrabacion;
class CSector;
class CInfoFachada;

class CInfoValla {
public:
    CInfoValla() = default;
    CInfoValla(const CInfoValla&) = delete;
    CInfoValla& operator=(const CInfoValla&) = delete;

    // 0 on success; 1 when "ESC" names no scenario or the start point lies on no sector.
    int32_t Load(CNodoEtiqueta* nodo);
    void Clear();
    void Free() { valido = 0; }
    // After a restore: the first facade of the world whose number is the fence's.
    void RelinkFachada();
    // Valid flag; when valid the 16-byte block, the name, the start sector, the 52-byte block and the
    // sector. 0 on success; a failed read leaves the definition cleared.
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    uint8_t valido = 0;
    float actual[3] = {};
    char nombre[32] = {};
    CSector* sectorInicio = nullptr;
    float posIni[3] = {};
    float posFin[3] = {};
    int32_t escenario = 0;
    float altura = 0.0f;
    float holguraDerecha = 0.0f;
    uint8_t haciaDerecha = 0;
    float holguraIzquierda = 0.0f;
    uint8_t haciaIzquierda = 0;
    uint8_t especial = 0;
    int32_t numFachada = 0;
    CSector* sector = nullptr;
    CInfoFachada* fachada = nullptr;
};

class CInfoParedGolpeable {
public:
    CInfoParedGolpeable() = default;
    ~CInfoParedGolpeable() { FreeNombre(); }
    CInfoParedGolpeable(const CInfoParedGolpeable&) = delete;
    CInfoParedGolpeable& operator=(const CInfoParedGolpeable&) = delete;

    // 0 when the definition is valid (height above 0 and, when given, a known scenario), else 1.
    int32_t Load(CNodoEtiqueta* nodo);
    void GetBases(float* izquierda, float* derecha) const;
    void GetBases2D(float* izquierda, float* derecha) const;
    void Clear();
    void FreeNombre();
    void Free();
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);
    const char* GetNombre() const { return nombre ? nombre : ""; }

    static constexpr int32_t MAX_NOMBRE = 100;

    uint8_t valido = 0;
    char* nombre = nullptr;
    int32_t escenario = 0;
    float baseIzquierda[3] = {};
    float baseDerecha[3] = {};
    float altura = 0.0f;
    // Creatures that touched it so far and the tick of the last touch; not part of its saved form.
    uint32_t contactos = 0;
    int32_t tickContacto = -1;
};
