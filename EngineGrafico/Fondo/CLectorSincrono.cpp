// The synchronous tile source: requests are read on the spot when the queued views are stepped.
#include "EngineGrafico/Fondo/CLectorSincrono.h"

#include <algorithm>

#include "EngineGrafico/Fondo/CMosaicoFondo.h"

bool CLectorSincrono::Close() {
    m_ficheros.clear();
    m_clientes.clear();
    return CFuenteMosaico::Close();
}

bool CLectorSincrono::AddFichero(int32_t clave, const char* nombre, const CCurvasColor* curvas) {
    if (!m_abierta) return false;
    auto f = std::make_unique<CFicheroFondo>();
    if (f->Load(clave, nombre, curvas)) return false;
    m_ficheros.push_back(std::move(f));
    return true;
}

bool CLectorSincrono::AddFicheroCargado(std::unique_ptr<CFicheroFondo> fichero) {
    if (!m_abierta || !fichero) return false;
    m_ficheros.push_back(std::move(fichero));
    return true;
}

bool CLectorSincrono::AddCliente(CMosaicoFondo* cliente) {
    if (!cliente || !m_abierta) return false;
    m_clientes.push_back(cliente);
    return true;
}

bool CLectorSincrono::RemoveCliente(CMosaicoFondo* cliente) {
    if (!cliente || !m_abierta) return false;
    cliente->ClearPeticiones();
    return true;
}

bool CLectorSincrono::SendPeticiones(int32_t) {
    if (!m_abierta) return false;
    for (CMosaicoFondo* vista : m_clientes) {
        CFicheroFondo* fichero = GetFichero(vista->GetClave());
        for (const CPeticionTesela& p : vista->GetPeticiones()) {
            if (!p.viva || !fichero || !vista->IsPeticionValida(p)) continue;
            uint8_t* destino = vista->GetBufferTesela(p.columna, p.fila);
            if (!destino) continue;
            const uint32_t leidos = fichero->ReadTesela(p.offset, p.longitud, destino);
            if (leidos == 0) continue;
            vista->SetTeselaLeida(p.columna, p.fila, leidos);
            ++m_leidas;
        }
        vista->ClearPeticiones();
    }
    m_clientes.clear();
    return true;
}

CFicheroFondo* CLectorSincrono::GetFichero(int32_t clave) {
    if (!m_abierta) return nullptr;
    for (auto& f : m_ficheros)
        if (f->m_clave == clave) return f.get();
    return nullptr;
}

CDirectorioMosaico* CLectorSincrono::GetDirectorio(int32_t clave) {
    CFicheroFondo* f = GetFichero(clave);
    return f ? &f->m_directorio : nullptr;
}

const CTablasColorMosaico* CLectorSincrono::GetTablasColor(int32_t clave) {
    CFicheroFondo* f = GetFichero(clave);
    return f ? &f->m_colores : nullptr;
}

namespace {
// Notes every replaced tile in the source's list, then tells the source's own listener.
class CAnotaCambios : public IAvisoCambioTesela {
public:
    CAnotaCambios(int32_t clave, IAvisoCambioTesela* siguiente,
                  std::vector<CFuenteMosaico::CTeselaCambiada>& lista)
        : m_clave(clave), m_siguiente(siguiente), m_lista(lista) {}
    void OnTeselaCambiada(int32_t camara, int32_t nivel, uint32_t columna, uint32_t fila) override {
        m_lista.push_back({m_clave, camara, nivel, columna, fila});
        if (m_siguiente) m_siguiente->OnTeselaCambiada(camara, nivel, columna, fila);
    }

private:
    int32_t m_clave;
    IAvisoCambioTesela* m_siguiente;
    std::vector<CFuenteMosaico::CTeselaCambiada>& m_lista;
};
} // namespace

void CLectorSincrono::ApplyCambios(int32_t clave, uint32_t claveEvento, int32_t) {
    CDirectorioMosaico* d = GetDirectorio(clave);
    if (!d) return;
    std::vector<CTeselaCambiada> nuevas;
    CAnotaCambios aviso(clave, m_aviso, nuevas);
    d->ApplyCambios(&aviso, claveEvento);
    for (const CTeselaCambiada& t : nuevas)
        AnotaTeselaCambiada(t);
}

void CLectorSincrono::RevertCambios(int32_t clave, uint32_t claveEvento) {
    CDirectorioMosaico* d = GetDirectorio(clave);
    if (!d) return;
    std::vector<CTeselaCambiada> nuevas;
    CAnotaCambios aviso(clave, m_aviso, nuevas);
    d->RevertCambios(&aviso, claveEvento);
    for (const CTeselaCambiada& t : nuevas)
        AnotaTeselaCambiada(t);
}
