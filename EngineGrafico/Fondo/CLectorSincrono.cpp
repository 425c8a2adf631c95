// The synchronous tile source: requests are read on the spot when the queued views are stepped.
#include "EngineGrafico/Fondo/CLectorSincrono.h"

#include "EngineGrafico/Fondo/CMosaicoFondo.h"

bool CLectorSincrono::RemoveCliente(CMosaicoFondo* cliente) {
    if (!cliente || !m_abierta) return false;
    cliente->ClearPeticiones();
    return true;
}

void CLectorSincrono::OlvidaCliente(CMosaicoFondo* cliente) {
    RemoveCliente(cliente);
    QuitaCliente(cliente);
}

bool CLectorSincrono::SendPeticiones(int32_t) {
    if (!m_abierta) return false;
    for (CMosaicoFondo* vista : m_clientes) {
        CFicheroFondo* fichero = GetFichero(vista->GetClave());
        for (const CPeticionTesela& p : vista->GetPeticiones())
            m_leidas += SirvePeticion(p, fichero) ? 1 : 0;
        vista->ClearPeticiones();
        vista->RecogeLlegadas();
    }
    m_clientes.clear();
    return true;
}
