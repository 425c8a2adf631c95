// A reference to a member of a script group: a soldier (a creature of the world) or a command entity
// (a patrol), kept by name and bound to the object of that name. The binding is weak: a member that
// leaves the world and is destroyed reads as no object until the name is resolved again.
#pragma once

#include "utils/Referencias/CReferencia.h"

#include <cstdint>

class CBicho;
class CSector;
class CNodoEtiqueta;
class CPosicionEstrategica;
class CReceptorMensajes;

class CRefMiembro {
public:
    static constexpr int32_t SIN_TIPO = -1, BICHO = 0, ENTE = 1;

    CRefMiembro() = default;
    CRefMiembro(const CRefMiembro& otra);
    CRefMiembro& operator=(const CRefMiembro& otra);

    void SetNombre(const CNodoEtiqueta* nodo);
    void SetNombreTexto(const char* nombre);
    // 0 bound, 1 nothing of that name (see the kinds' order in the source).
    int32_t Resolve();
    // Whether the world holds a creature or a command entity of that name.
    static bool HayObjeto(const char* nombre);
    void SetBicho(CBicho* b);
    void Clear();
    CReceptorMensajes* GetObjeto() const;
    bool IsMismo(const CReceptorMensajes* objeto) const;
    bool IsValido() const { return GetObjeto() != nullptr; }
    bool IsMuerto() const;
    bool IsDisponible() const;
    bool IsMarcado() const;
    // 0,0,0 and no sector without a creature.
    void GetPos(float* pos) const;
    CSector* GetSector() const;
    int32_t GetEscenario() const;
    uint32_t GetAngulo() const;
    // The creature standing for the member: its own; for a patrol its leader, or the carrier he is in.
    CBicho* GetBichoPosicion() const;
    // The strategic position the member's creature occupies; none for another kind.
    CPosicionEstrategica* GetPosicionEstrategica() const;
    // The bound creature (kind 0) or command entity (kind 1); null for another kind or once it died.
    CBicho* GetBicho() const { return tipo == BICHO ? m_bicho.Get() : nullptr; }
    CReceptorMensajes* GetEnte() const { return tipo == ENTE ? m_ente.Get() : nullptr; }
    // Kind 0 bound to this creature (or to none), the name kept.
    void EnlazaBicho(CBicho* b);
    // The pointers dropped, the name and kind kept: what a loaded reference holds until resolved.
    void Desenlaza();

    char nombre[32] = {};
    int32_t tipo = SIN_TIPO;

private:
    CRefTipo<CBicho> m_bicho;
    CRefTipo<CReceptorMensajes> m_ente;
};
