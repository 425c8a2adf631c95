// The tile source that reads every queued tile at once on the calling thread, when the queued views are
// stepped: tools and tests that want a whole picture at once.
#pragma once

#include "EngineGrafico/Fondo/CFuenteFicheros.h"

class CLectorSincrono : public CFuenteFicheros {
public:
    ~CLectorSincrono() override { Close(); }

    bool Start() { return Open(); }
    bool RemoveCliente(CMosaicoFondo* cliente) override;
    void OlvidaCliente(CMosaicoFondo* cliente) override;
    // Reads every still-valid request of the queued views into their slots, then empties the queue.
    bool SendPeticiones(int32_t ignorado) override;

    // Tiles read so far (tests and the benchmark).
    uint32_t GetTeselasLeidas() const { return m_leidas; }

private:
    uint32_t m_leidas = 0;
};
