// The process-wide picture-library cache.
#include "EngineGrafico/Cache/CFactoriaGRL.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <strings.h>

#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/D3D/CDispositivoD3D.h"
#include "EngineGrafico/Libreria/TonoAmbiente.h"
#include "Plataforma/Traza.h"

// Shares picture libraries between their users through one list, keyed by path and tone number,
// with a use count on each library. Loading returns the matching entry or reads the file and adds
// one; releasing lowers the count and deletes library and entry at zero. Starting the cache also
// registers a static client with the device, whose restore call reloads the listed libraries first
// and then the registered objects that depend on them.
CFactoriaGRL* g_pFactoriaGRL = nullptr;

namespace {

constexpr const char* kRaya = "--------------------------------------------------------------\n";

// Device resets reach the cache through its own client slot, so the libraries' pictures come back
// whatever the application restores itself.
class CClienteFactoria : public IClienteDispositivo {
public:
    CFactoriaGRL* m_factoria = nullptr;
    void OnRelease() override {
        if (m_factoria) m_factoria->ReleaseImagenesDispositivo();
    }
    void OnRestore() override {
        if (m_factoria) m_factoria->RestoreImagenesDispositivo();
    }
};
CClienteFactoria s_cliente;

} // namespace

CFactoriaGRL::CFactoriaGRL() : m_inicializada(0) {}

// The next link is read after f returns, so f must not take entries off the list. There is no
// early stop: searches keep their first hit and ignore the rest.
template <class F> void CFactoriaGRL::ParaEntradas(F&& f) const {
    const CNodoListaBase* cabeza = m_lista.GetCabeza();
    for (const CNodoListaBase* n = cabeza->m_sig; n != cabeza; n = n->m_sig)
        f(*static_cast<const CNodoLista<CEntrada*>*>(n)->m_item);
}

// Entries still listed are deleted whatever their use count, so pointers handed out earlier die
// with them; owners must have released theirs before.
void CFactoriaGRL::FreeConInforme() {
    plat::Traza("%s", kRaya);
    plat::Traza("------------------------ GRL FACTORY -------------------------\n");
    plat::Traza("%s", kRaya);
    CEntrada* e = nullptr;
    while (m_lista.PopPrimero(&e)) {
        plat::Traza("No se ha liberado la librería %s (%d usos)\n", e->ruta, int32_t(e->libreria->m_usos));
        delete e->libreria;
        delete e;
    }
    plat::Traza("%s", kRaya);
    plat::Traza("--------------------- GRL FACTORY - END ----------------------\n");
    plat::Traza("%s", kRaya);
}

int CFactoriaGRL::Init() {
    if (m_inicializada) FreeConInforme();
    m_inicializada = 1;
    s_cliente.m_factoria = this;
    CDispositivoD3D::SetCliente(CLIENTE_LIBRERIAS, &s_cliente);
    return 0;
}

void CFactoriaGRL::Free() {
    if (!m_inicializada) return;
    FreeConInforme();
    m_inicializada = 0;
    // The client is one static object pointing at the cache initialised last, so another cache
    // that ends must not unhook it.
    if (s_cliente.m_factoria == this) {
        s_cliente.m_factoria = nullptr;
        CDispositivoD3D::SetCliente(CLIENTE_LIBRERIAS, nullptr);
    }
}

CLibreriaGrafica* CFactoriaGRL::Load(const char* ruta) {
    return Load(ruta, 0);
}

CLibreriaGrafica* CFactoriaGRL::LoadTonada(const char* ruta) {
    // Without a tone the number is 0, which shares the plain entry; under tone number 3 the same
    // path gets a second entry.
    return Load(ruta, GetTonoAmbiente() ? GetGeneracionTono() : 0);
}

CLibreriaGrafica* CFactoriaGRL::Load(const char* ruta, uint32_t tono) {
    if (!ruta) return nullptr;
    // Paths are cut to 255 characters before the search, so the compared and the stored forms
    // agree.
    char buffer[kLargoRuta];
    snprintf(buffer, sizeof(buffer), "%s", ruta);
    CEntrada* hallada = nullptr;
    ParaEntradas([&](CEntrada& e) {
        if (!hallada && e.tono == tono && strcasecmp(e.ruta, buffer) == 0) hallada = &e;
    });
    if (hallada) {
        hallada->libreria->m_usos++;
        return hallada->libreria;
    }
    auto* libreria = new (std::nothrow) CLibreriaGrafica;
    if (!libreria || libreria->Load(buffer) != 0) {
        delete libreria;
        return nullptr;
    }
    auto* entrada = new (std::nothrow) CEntrada;
    if (!entrada) {
        delete libreria;
        return nullptr;
    }
    // Toning happens once, on the fresh read and before the library is listed; a later hit returns
    // pictures already toned.
    if (tono) {
        TonaLibreria(*libreria, *GetTonoAmbiente());
        plat::Traza("GRL %s: sus imagenes toman el tono de la mision", buffer);
    }
    memcpy(entrada->ruta, buffer, sizeof(buffer));
    entrada->libreria = libreria;
    entrada->tono = tono;
    libreria->m_usos = 0;
    if (!m_lista.Add(entrada)) {
        delete libreria;
        delete entrada;
        return nullptr;
    }
    libreria->m_usos = 1;
    return libreria;
}

// Where an animation library's pictures lie, by the library's name.
static void RutaAnim(const char* nombre, char (&ruta)[CFactoriaGRL::kLargoRuta]) {
    snprintf(ruta, sizeof(ruta), "%s%s", "DATA\\ANIMS\\GRL\\", nombre ? nombre : "");
}

CLibreriaGrafica* CFactoriaGRL::LoadAnim(const char* nombre) {
    char ruta[kLargoRuta];
    RutaAnim(nombre, ruta);
    return Load(ruta);
}

CLibreriaGrafica* CFactoriaGRL::LoadAnimTonada(const char* nombre) {
    char ruta[kLargoRuta];
    RutaAnim(nombre, ruta);
    return LoadTonada(ruta);
}

// Gives the first match in list order and counts no use for the library it came from.
CImagen* CFactoriaGRL::FindImagen(const char* nombre) const {
    CImagen* imagen = nullptr;
    ParaEntradas([&](CEntrada& e) {
        if (!imagen) imagen = e.libreria->GetImagen(nombre);
    });
    return imagen;
}

void CFactoriaGRL::Release(CLibreriaGrafica* libreria) {
    if (!libreria) return;
    CNodoListaBase* cabeza = m_lista.GetPrimerNodo()->m_ant;
    for (CNodoListaBase* n = cabeza->m_sig; n != cabeza; n = n->m_sig) {
        auto* nodo = static_cast<CNodoLista<CEntrada*>*>(n);
        CEntrada* e = nodo->m_item;
        if (e->libreria != libreria) continue;
        // Two loads make the count 2: the first release leaves 1 and the entry stays, the second
        // reaches 0. The node leaves the list before what it points to is deleted.
        if (--libreria->m_usos == 0) {
            m_lista.RemoveNodo(nodo);
            delete libreria;
            delete e;
        }
        return;
    }
}

void CFactoriaGRL::ReleaseImagenesDispositivo() {
    // The texture pool drops the device objects of every slot itself and keeps the slots, so the
    // pictures hold nothing that must go before a reset; what they lose comes back in the restore.
}

void CFactoriaGRL::RestoreImagenesDispositivo() {
    ParaEntradas([](CEntrada& e) { e.libreria->Restore(); });
    // A copy: an object may leave the list while it reloads.
    std::vector<IRecargaDispositivo*> recargas = m_recargas;
    // An object taken off the list during this pass is still called from the copy, so it must live
    // until the pass ends.
    for (IRecargaDispositivo* r : recargas)
        r->Recargar();
}

// Pointers are borrowed and held once each, so a single removal is enough; an object must be
// removed before it dies.
void CFactoriaGRL::AddRecarga(IRecargaDispositivo* objeto) {
    if (objeto && std::find(m_recargas.begin(), m_recargas.end(), objeto) == m_recargas.end())
        m_recargas.push_back(objeto);
}

void CFactoriaGRL::RemoveRecarga(IRecargaDispositivo* objeto) {
    m_recargas.erase(std::remove(m_recargas.begin(), m_recargas.end(), objeto), m_recargas.end());
}
