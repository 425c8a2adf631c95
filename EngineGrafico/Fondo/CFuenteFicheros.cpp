// The registered files of a tile source, its queued views and the tile changes of its files.
#include "EngineGrafico/Fondo/CFuenteFicheros.h"

#include <algorithm>

#include "EngineGrafico/Fondo/CMosaicoFondo.h"

// Keeps the registered files and the queued views, and turns changes to a file's grid into a list
// that the views replay. A derived source walks m_clientes at each step and passes each request
// with its file to SirvePeticion, which reads straight into the view's buffer and reports the
// outcome to the view. Adding needs an open source, and closing empties both lists before the base
// marks it closed. Views are held as plain pointers, so one going away must leave through
// QuitaCliente.
bool CFuenteFicheros::Close() {
    m_ficheros.clear();
    m_clientes.clear();
    return CFuenteMosaico::Close();
}

bool CFuenteFicheros::AddFichero(int32_t clave, const char* nombre, const CCurvasColor* curvas) {
    if (!m_abierta) return false;
    auto f = std::make_unique<CFicheroFondo>();
    if (f->Load(clave, nombre, curvas)) return false;
    m_ficheros.push_back(std::move(f));
    return true;
}

bool CFuenteFicheros::AddFicheroCargado(std::unique_ptr<CFicheroFondo> fichero) {
    if (!m_abierta || !fichero) return false;
    m_ficheros.push_back(std::move(fichero));
    return true;
}

bool CFuenteFicheros::AddCliente(CMosaicoFondo* cliente) {
    if (!cliente || !m_abierta) return false;
    m_clientes.push_back(cliente);
    return true;
}

void CFuenteFicheros::QuitaCliente(CMosaicoFondo* cliente) {
    m_clientes.erase(std::remove(m_clientes.begin(), m_clientes.end(), cliente), m_clientes.end());
}

bool CFuenteFicheros::SirvePeticion(const CPeticionTesela& p, CFicheroFondo* fichero) {
    CMosaicoFondo* vista = p.vista;
    // A request can outlive the window it was made for; asking the view first keeps a late read
    // from overwriting a slot now meant for another tile.
    if (!p.viva || !vista || !vista->IsPeticionValida(p)) return false;
    uint8_t* destino = vista->GetBufferTesela(p.columna, p.fila);
    if (!destino) return false;
    uint32_t esperados = 0, leidos = 0;
    if (fichero && p.offset < fichero->m_tamano) {
        // A 3000-byte tile at offset 9000 of a 10000-byte file expects 1000 bytes, so reading 1000
        // counts as whole. An offset at or past the end expects 0, which counts as failed.
        esperados = uint32_t(std::min<uint64_t>(p.longitud, fichero->m_tamano - p.offset));
        leidos = fichero->ReadTesela(p.offset, p.longitud, destino);
    }
    const bool leida = esperados > 0 && leidos == esperados;
    vista->RecibeTesela(p, leida ? leidos : 0, leida);
    return leida;
}

CFicheroFondo* CFuenteFicheros::GetFichero(int32_t clave) {
    if (!m_abierta) return nullptr;
    for (auto& f : m_ficheros)
        if (f->m_clave == clave) return f.get();
    return nullptr;
}

CDirectorioMosaico* CFuenteFicheros::GetDirectorio(int32_t clave) {
    CFicheroFondo* f = GetFichero(clave);
    return f ? &f->m_directorio : nullptr;
}

const CTablasColorMosaico* CFuenteFicheros::GetTablasColor(int32_t clave) {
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

void CFuenteFicheros::ApplyCambios(int32_t clave, uint32_t claveEvento, int32_t) {
    CDirectorioMosaico* d = GetDirectorio(clave);
    if (!d) return;
    std::vector<CTeselaCambiada> nuevas;
    // The recorder keeps a reference to nuevas, so the list must outlive it; m_aviso hears of each
    // tile before the source's own list has it.
    CAnotaCambios aviso(clave, m_aviso, nuevas);
    d->ApplyCambios(&aviso, claveEvento);
    for (const CTeselaCambiada& t : nuevas)
        AnotaTeselaCambiada(t);
}

// Reverted tiles are appended as further changes and no earlier entry is removed, because views
// remember how far into the list they have read.
void CFuenteFicheros::RevertCambios(int32_t clave, uint32_t claveEvento) {
    CDirectorioMosaico* d = GetDirectorio(clave);
    if (!d) return;
    std::vector<CTeselaCambiada> nuevas;
    CAnotaCambios aviso(clave, m_aviso, nuevas);
    d->RevertCambios(&aviso, claveEvento);
    for (const CTeselaCambiada& t : nuevas)
        AnotaTeselaCambiada(t);
}
