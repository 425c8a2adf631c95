// The tile source that reads every queued tile at once on the calling thread: it stands for the world's
// threaded background reader until that exists, behind the same interface.
#pragma once

#include <memory>
#include <vector>

#include "EngineGrafico/Fondo/CFicheroFondo.h"
#include "EngineGrafico/Fondo/CFuenteMosaico.h"

class CLectorSincrono : public CFuenteMosaico {
public:
    ~CLectorSincrono() override { Close(); }

    bool Start() { return Open(); }
    bool Close() override;
    bool AddFichero(int32_t clave, const char* nombre, const CCurvasColor* curvas) override;
    // A file already read (tests, tools); the source takes it.
    bool AddFicheroCargado(std::unique_ptr<CFicheroFondo> fichero);
    bool AddCliente(CMosaicoFondo* cliente) override;
    bool RemoveCliente(CMosaicoFondo* cliente) override;
    // Reads every still-valid request of the queued views into their slots, then empties the queue.
    bool SendPeticiones(int32_t ignorado) override;
    CDirectorioMosaico* GetDirectorio(int32_t clave) override;
    const CTablasColorMosaico* GetTablasColor(int32_t clave) override;
    CFicheroFondo* GetFichero(int32_t clave) override;
    void ApplyCambios(int32_t clave, uint32_t claveEvento, int32_t ignorado) override;
    void RevertCambios(int32_t clave, uint32_t claveEvento) override;
    // Who hears of replaced tiles (the graphic scenario); may be null.
    void SetAviso(IAvisoCambioTesela* aviso) { m_aviso = aviso; }

    // Tiles read so far (tests and the benchmark).
    uint32_t GetTeselasLeidas() const { return m_leidas; }

private:
    std::vector<std::unique_ptr<CFicheroFondo>> m_ficheros;
    std::vector<CMosaicoFondo*> m_clientes;
    IAvisoCambioTesela* m_aviso = nullptr;
    uint32_t m_leidas = 0;
};
