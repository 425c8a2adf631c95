// A reference to a member of a script group: a soldier (a creature of the world) or a command entity
// (a patrol), kept by name and bound to the object of that name.
#pragma once

#include <cstdint>

class CBicho;
class CSector;
class CNodoEtiqueta;
class CReceptorMensajes;

class CRefMiembro {
public:
    static constexpr int32_t SIN_TIPO = -1, BICHO = 0, ENTE = 1;

    void SetNombre(const CNodoEtiqueta* nodo);
    void SetNombreTexto(const char* nombre);
    // 0 bound, 1 nothing of that name (see the kinds' order in the source).
    int32_t Resolve();
    void SetBicho(CBicho* b);
    void Clear();
    CReceptorMensajes* GetObjeto() const;
    bool IsMismo(const CReceptorMensajes* objeto) const;
    bool IsValido() const { return (tipo == BICHO && bicho) || (tipo == ENTE && ente); }
    bool IsMuerto() const;
    bool IsDisponible() const;
    bool IsMarcado() const;
    // 0,0,0 and no sector without a creature.
    void GetPos(float* pos) const;
    CSector* GetSector() const;
    int32_t GetEscenario() const;
    uint32_t GetAngulo() const;
    // The creature standing for the member: its own, or for an entity none.
    CBicho* GetBichoPosicion() const { return tipo == BICHO ? bicho : nullptr; }

    CBicho* bicho = nullptr;
    CReceptorMensajes* ente = nullptr;
    char nombre[32] = {};
    int32_t tipo = SIN_TIPO;
};
