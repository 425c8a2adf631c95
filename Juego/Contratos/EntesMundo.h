// A bodiless entity of the world (a patrol, a squad, or the plain base that is only loaded, listed
// and saved): its name and type number, its definition, its start and tick, and its saved block.
// The registry makes the three kinds by class name.
#pragma once

#include "utils/Referencias/CReceptorMensajes.h"

#include <cstdint>

class CNodoEtiqueta;
class CFlujoGrabacion;

class Ente : public CReceptorMensajes {
public:
    // Bit 0 of m_flags: the world ticks the entity. Bit 0 of m_flagsMundo: linked in the world's list.
    enum : uint32_t { FLAG_ACTIVO = 1 };
    enum : uint16_t { FLAG_MUNDO_ENLAZADO = 1 };

    Ente() = default;
    ~Ente() override { m_cargado = 0; }

    // Mission events arrive as code 50 with the event's four-character code as the data.
    void RecibeMensaje(int32_t /*codigo*/, void* /*datos*/) override {}
    // Reads TOKEN and TIPO after freeing what an earlier load built; 0 on success, 1 without TOKEN.
    virtual int32_t LoadParams(const CNodoEtiqueta* nodo);
    // Releases what loading built; answers whether the entity was loaded.
    virtual int32_t Free();
    virtual void Update() {}
    // Once the world is complete: after a new mission is loaded or a saved game restored.
    virtual void Start() {}
    // The loaded byte, then (when loaded) type, flags, name and world flags between two "ENTE" tags.
    // 0 on success; a damaged block leaves the entity unloaded.
    virtual int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo);

    bool IsActivo() const { return (m_flags & FLAG_ACTIVO) != 0; }

    int32_t m_tipo = 0;
    uint8_t m_cargado = 0;
    uint16_t m_flagsMundo = 0;
    uint32_t m_flags = 0;
};
