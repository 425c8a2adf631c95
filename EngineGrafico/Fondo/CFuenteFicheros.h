// What both tile sources share: the registered background files (looked up by key, first registered
// first), the views queued for the next step, and the tile changes applied to the files' grids.
#pragma once

#include <memory>
#include <vector>

#include "EngineGrafico/Fondo/CFicheroFondo.h"
#include "EngineGrafico/Fondo/CFuenteMosaico.h"
#include "EngineGrafico/Fondo/CMosaicoFondo.h"

class CFuenteFicheros : public CFuenteMosaico {
public:
    bool Close() override;
    bool AddFichero(int32_t clave, const char* nombre, const CCurvasColor* curvas) override;
    // A file already read (tests, tools); the source takes it.
    bool AddFicheroCargado(std::unique_ptr<CFicheroFondo> fichero);
    bool AddCliente(CMosaicoFondo* cliente) override;
    CDirectorioMosaico* GetDirectorio(int32_t clave) override;
    const CTablasColorMosaico* GetTablasColor(int32_t clave) override;
    CFicheroFondo* GetFichero(int32_t clave) override;
    void ApplyCambios(int32_t clave, uint32_t claveEvento, int32_t ignorado) override;
    void RevertCambios(int32_t clave, uint32_t claveEvento) override;
    // Who hears of replaced tiles (the graphic scenario); may be null.
    void SetAviso(IAvisoCambioTesela* aviso) { m_aviso = aviso; }

protected:
    // Takes the view out of the queue: a released view must never be stepped.
    void QuitaCliente(CMosaicoFondo* cliente);
    // Reads one request into its view's slot when the view still wants it, and hands the view the
    // outcome; true when the tile was read whole. A tile running past the end of the file is cut there;
    // any other shortfall is a failed read, which the view shows as an empty tile.
    static bool SirvePeticion(const CPeticionTesela& p, CFicheroFondo* fichero);

    std::vector<std::unique_ptr<CFicheroFondo>> m_ficheros;
    std::vector<CMosaicoFondo*> m_clientes;

private:
    IAvisoCambioTesela* m_aviso = nullptr;
};
