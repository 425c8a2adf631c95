// The world's part of a saved game ("MUND"): the names of every entity and command entity first, so
// that a reader can make them all before any reference to them is read; then the world's values,
// its static parts, the entity records, the registry's lists and the saved parts of its managers.
#include "Juego/Contratos/VistaCompartidaMundo.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Contratos/DummyBicho.h"
#include "Juego/Contratos/EntesMundo.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Contratos/GuionMision.h"
#include "Juego/Geometria/CGestorBichosPorEsc.h"
#include "Juego/Mundo/CGestorGranadas.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/MapaInvasionMundo.h"

#include "Juego/Destrozos/CGestoresDestrozos.h"
#include "Juego/Objetos/Cables/CablesMundo.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"
#include "Juego/Mundo/GrabacionListasMundo.h"
#include "Juego/Posiciones/CTablasSoldados.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>
#include <new>
#include <strings.h>
#include <vector>

struct CMundo::CTablasNombres {
    std::vector<CNombreBicho> bichos;
    std::vector<Ente*> entes;
};

namespace {

constexpr int32_t kTamClase = 256;

int32_t Etiqueta(int32_t e, CFlujoGrabacion* f, const char* nombre) {
    return SerializeEtiqueta(e, nombre, f);
}

// A count read from the stream: never negative, never past the limit.
int32_t Cuenta(int32_t e, int32_t* n, int32_t maximo, CFlujoGrabacion* f, const char* que) {
    if (SerializeI32(e, n, f) != 0) return 1;
    if (!e && (*n < 0 || *n > maximo)) {
        plat::Traza("Mundo: la partida dice %d %s (maximo %d)", *n, que, maximo);
        return 1;
    }
    return 0;
}

// Slots of the "MUND" part for values the world does not keep, and lists and objects it does not
// hold: zeros written, read and dropped, or refused when a saved game holds some.
int32_t Hueco(int32_t e, CFlujoGrabacion* f, int32_t n) {
    return SerializeHueco(e, n, f);
}
int32_t ListaVacia(int32_t e, CFlujoGrabacion* f, const char* que) {
    return SerializeNinguno(e, que, f);
}
} // namespace

int32_t CMundo::SerializeConContexto(const CNodoEtiqueta* nodo, const CNodoEtiqueta* base, int32_t valor,
                                     CFlujoGrabacion* flujo) {
    m_ctxRestauracion = nodo;
    m_ctxRestauracionBase = base;
    m_valorRestauracion = valor;
    const int32_t r = Serialize(0, flujo);
    m_ctxRestauracion = m_ctxRestauracionBase = nullptr;
    m_valorRestauracion = 0;
    return r;
}

int32_t CMundo::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) {
        if (m_cargado || m_escenarios || m_descEscenarios) Free();
        Clear();
        SetServiciosMundo(this);
    }
    uint8_t cargado = m_cargado;
    if (SerializeU8(e, &cargado, f) != 0) return 1;
    if (!cargado) return 0;
    if (e) return SerializeParte(1, f);
    m_bRestaurando = true;
    m_tablasNombres = new (std::nothrow) CTablasNombres;
    int32_t r = m_tablasNombres ? SerializeParte(0, f) : 1;
    m_bRestaurando = false;
    FreeTablasNombres();
    m_cargado = 1;
    // A half-read world is only torn down: its entities may hold references the reader never filled.
    if (r == 0) FinalizaRestauracion();
    // The invasion map's crossings name entities the saved game has just made again.
    if (r == 0) ResuelveMapaInvasion(*this, m_ctxRestauracion);
    if (r == 0) UpdateTramosPared();
    if (r != 0) {
        plat::Traza("Mundo: la partida no se puede leer; el mundo queda vacio");
        Free();
        m_cargado = 0;
    }
    return r;
}

CBicho* CMundo::FindBichoTabla(const char* nombre) const {
    for (const CNombreBicho& n : m_tablasNombres->bichos)
        if (strcasecmp(n.bicho->GetNombre(), nombre) == 0) return n.bicho;
    return nullptr;
}

void CMundo::FreeTablasNombres() {
    if (!m_tablasNombres) return;
    // Entities and command entities the read made but never filed in the world die with the tables
    // (a saved game cut before its command entities' records leaves them all here).
    for (CNombreBicho& n : m_tablasNombres->bichos)
        if (!n.adoptado) delete n.bicho;
    for (Ente* ente : m_tablasNombres->entes)
        delete ente;
    delete m_tablasNombres;
    m_tablasNombres = nullptr;
}

int32_t CMundo::SerializeParte(int32_t e, CFlujoGrabacion* f) {
    if (Etiqueta(e, f, "MUND") != 0) return 1;
    if (e) AplicaCambios();
    if (SerializeNombres(e, f) != 0) return 1;
    // 6: visual filter and its colour.
    if (::SerializeFiltroVisual(*this, e, f) != 0) return 1;
    // 7: next special id (none kept), view colours, angle of interesting entities, world folder.
    int32_t r = Hueco(e, f, 4);
    for (uint32_t& c : m_coloresVista)
        r |= SerializeU32(e, &c, f);
    r |= SerializeU32(e, &m_anguloBichosInteresantes, f) |
         SerializeDatos(f, e, m_rutaMundo, int32_t(sizeof(m_rutaMundo)));
    if (r) return 1;
    if (!e) m_rutaMundo[sizeof(m_rutaMundo) - 1] = 0;
    auto Aviso = [&](int32_t parte) {
        if (e && m_avisoGrabacion) m_avisoGrabacion(parte);
    };
    Aviso(1);
    if (ReloadMundoEstatico(e, f) != 0) return 1;
    Aviso(2);
    if (SerializeBloqueBichos(e, f) != 0) return 1;
    Aviso(3);
    if (SerializeImpactos(e, f) != 0 || SerializeObjetosEscenario(e, f) != 0) return 1;
    // 11: exit points.
    if (::SerializePuntosSalida(*this, e, f) != 0) return 1;
    Aviso(4);
    if (SerializeBloqueEntes(e, f) != 0) return 1;
    Aviso(5);
    if (SerializeGestores(e, f) != 0) return 1;
    if (Etiqueta(e, f, "MUND") != 0) return 1;
    return SerializeCola(e, f);
}

int32_t CMundo::SerializeNombres(int32_t e, CFlujoGrabacion* f) {
    int32_t numBichos = int32_t(m_bichos.GetElementos().GetNumElementos());
    int32_t numEntes = int32_t(m_entes.GetNumElementos());
    if (Cuenta(e, &numBichos, MAX_BICHOS_LISTA, f, "bichos") != 0 ||
        Cuenta(e, &numEntes, MAX_ENTES_LISTA, f, "entes") != 0)
        return 1;
    // The counts again, each ahead of its names.
    int32_t n = numBichos;
    if (SerializeI32(e, &n, f) != 0 || n != numBichos) return 1;
    if (e) {
        CLista<CBicho*>& lista = m_bichos.GetElementos();
        for (CNodoListaBase* nodo = lista.GetPrimerNodo(); nodo != lista.GetCabeza(); nodo = nodo->m_sig) {
            char nombre[kTamNombre] = {};
            std::memcpy(nombre, static_cast<CNodoLista<CBicho*>*>(nodo)->m_item->GetNombre(), kTamNombre - 1);
            if (SerializeNombre32(1, nombre, f) != 0) return 1;
        }
    } else {
        m_tablasNombres->bichos.reserve(size_t(numBichos));
        for (int32_t i = 0; i < numBichos; i++) {
            char nombre[kTamNombre] = {};
            if (SerializeNombre32(0, nombre, f) != 0) return 1;
            if (!nombre[0] || FindBicho(nombre)) {
                plat::Traza("Mundo: nombre de bicho vacio o repetido \"%s\" en la partida", nombre);
                return 1;
            }
            CBicho* b = new (std::nothrow) CBicho;
            if (!b) return 1;
            b->SetNombre(nombre);
            m_tablasNombres->bichos.push_back({b, false});
        }
    }
    n = numEntes;
    if (SerializeI32(e, &n, f) != 0 || n != numEntes) return 1;
    CNodoListaBase* nodo = m_entes.GetPrimerNodo();
    for (int32_t i = 0; i < numEntes; i++) {
        char nombre[kTamNombre] = {};
        char clase[kTamClase] = {};
        if (e) {
            Ente* ente = static_cast<CNodoLista<Ente*>*>(nodo)->m_item;
            nodo = nodo->m_sig;
            std::memcpy(nombre, ente->GetNombre(), kTamNombre - 1);
            const char* c = GetNombreEnte(ente);
            if (!c || std::strlen(c) >= sizeof(clase)) {
                plat::Traza("Mundo: el ente %s no tiene clase registrada, no se puede guardar", nombre);
                return 1;
            }
            std::strcpy(clase, c);
        }
        if (SerializeNombre32(e, nombre, f) != 0 || SerializeCadena(e, clase, kTamClase, f) != 0) return 1;
        if (!e) {
            Ente* ente = CreateEnte(clase);
            if (!ente) {
                plat::Traza("Mundo: ente de clase desconocida \"%s\" en la partida", clase);
                return 1;
            }
            ente->SetNombre(nombre);
            m_tablasNombres->entes.push_back(ente);
        }
    }
    return 0;
}

int32_t CMundo::SerializeListaDiferida(int32_t e, CListaDiferida<CBicho>& lista, CFlujoGrabacion* f) {
    int32_t n = int32_t(lista.GetElementos().GetNumElementos());
    if (Cuenta(e, &n, MAX_BICHOS_LISTA, f, "bichos en una lista") != 0) return 1;
    if (e) {
        CLista<CBicho*>& elementos = lista.GetElementos();
        for (CNodoListaBase* nodo = elementos.GetPrimerNodo(); nodo != elementos.GetCabeza();
             nodo = nodo->m_sig)
            if (SerializeRefBicho(1, &static_cast<CNodoLista<CBicho*>*>(nodo)->m_item, f) != 0) return 1;
        return 0;
    }
    for (int32_t i = 0; i < n; i++) {
        CBicho* b = nullptr;
        if (SerializeRefBicho(0, &b, f) != 0) return 1;
        if (!b || !lista.EncolaAlta(b)) return 1;
    }
    lista.Aplica();
    return 0;
}

int32_t CMundo::SerializeBloqueBichos(int32_t e, CFlujoGrabacion* f) {
    // 1: the positional sound manager.
    uint32_t haySonidos = m_gestorSonidos ? 1 : 0;
    if (SerializeU32(e, &haySonidos, f) != 0) return 1;
    if (!e && haySonidos && !m_gestorSonidos) return 1;
    if (haySonidos && m_gestorSonidos->Serialize(e, f) != 0) return 1;
    if (Etiqueta(e, f, "LIST") != 0) return 1;
    // 3-5: facades, areas, dummies.
    if (::SerializeFachadas(*this, e, f) != 0 || ::SerializeAreas(*this, e, f) != 0 ||
        ::SerializeDummies(*this, e, f) != 0)
        return 1;
    // 6: the noise manager: presence word, built byte, its part, and a word it does not keep.
    uint32_t hayRuidos = m_gestorRuidos ? 1 : 0;
    if (SerializeU32(e, &hayRuidos, f) != 0) return 1;
    if (!e && hayRuidos && !m_gestorRuidos) return 1;
    if (hayRuidos) {
        uint8_t hecho = 1;
        if (SerializeU8(e, &hecho, f) != 0) return 1;
        if (hecho && (m_gestorRuidos->Serialize(e, f) != 0 || Hueco(e, f, 4) != 0)) return 1;
    }
    // 7: the entity records, in the order of the name block.
    int32_t n = int32_t(m_bichos.GetElementos().GetNumElementos());
    if (Cuenta(e, &n, MAX_BICHOS_LISTA, f, "bichos") != 0) return 1;
    if (e) {
        CLista<CBicho*>& lista = m_bichos.GetElementos();
        for (CNodoListaBase* nodo = lista.GetPrimerNodo(); nodo != lista.GetCabeza(); nodo = nodo->m_sig)
            if (CBicho* b = static_cast<CNodoLista<CBicho*>*>(nodo)->m_item;
                b->SerializeRegistro(1, f) != 0) {
                plat::Traza("Mundo: el bicho %s no se puede grabar", b->GetNombre());
                return 1;
            }
    } else {
        if (size_t(n) != m_tablasNombres->bichos.size()) {
            plat::Traza("Mundo: la partida guarda %d bichos de %zu nombres", n,
                        m_tablasNombres->bichos.size());
            return 1;
        }
        for (CNombreBicho& nombre : m_tablasNombres->bichos) {
            if (nombre.bicho->SerializeRegistro(0, f) != 0) {
                plat::Traza("Mundo: el bicho %s de la partida no se lee", nombre.bicho->GetNombre());
                return 1;
            }
            if (!m_bichos.EncolaAlta(nombre.bicho)) return 1;
            nombre.adoptado = true;
        }
        m_bichos.Aplica();
    }
    // 8: the category lists, then the state and inserted lists.
    static constexpr uint16_t orden[NUM_CATEGORIAS] = {CAT_CHOC, CAT_OCLU, CAT_VISI, CAT_SELE, CAT_SELP,
                                                       CAT_ESQU, CAT_EJEC, CAT_FLAS, CAT_FLAE, CAT_FLAC};
    for (int i = 0; i < NUM_CATEGORIAS; i++) {
        if (SerializeListaDiferida(e, GetLista(orden[i]), f) != 0) return 1;
        if (orden[i] == CAT_FLAS && SerializeListaDiferida(e, m_bichosEstado, f) != 0) return 1;
    }
    if (SerializeListaDiferida(e, m_bichosInsertados, f) != 0) return 1;
    // 9: removals waiting for the end of the tick.
    n = int32_t(m_bajas.GetNumElementos());
    if (Cuenta(e, &n, MAX_BICHOS_LISTA, f, "bajas") != 0) return 1;
    if (e) {
        for (CNodoListaBase* nodo = m_bajas.GetPrimerNodo(); nodo != m_bajas.GetCabeza(); nodo = nodo->m_sig)
            if (SerializeRefBicho(1, &static_cast<CNodoLista<CBicho*>*>(nodo)->m_item, f) != 0) return 1;
    } else {
        for (int32_t i = 0; i < n; i++) {
            CBicho* b = nullptr;
            if (SerializeRefBicho(0, &b, f) != 0 || !b || !m_bajas.Add(b)) return 1;
        }
    }
    return Etiqueta(e, f, "LIST");
}

int32_t CMundo::SerializeBloqueEntes(int32_t e, CFlujoGrabacion* f) {
    if (Etiqueta(e, f, "LIST") != 0) return 1;
    int32_t n = int32_t(m_entes.GetNumElementos());
    if (Cuenta(e, &n, MAX_ENTES_LISTA, f, "entes") != 0) return 1;
    if (e) {
        for (CNodoListaBase* nodo = m_entes.GetPrimerNodo(); nodo != m_entes.GetCabeza(); nodo = nodo->m_sig)
            if (static_cast<CNodoLista<Ente*>*>(nodo)->m_item->Serialize(1, f) != 0) return 1;
    } else {
        std::vector<Ente*>& entes = m_tablasNombres->entes;
        if (size_t(n) != entes.size()) return 1;
        // Each command entity is the world's from here on, read or not.
        for (size_t i = 0; i < entes.size(); i++) {
            Ente* ente = entes[i];
            entes[i] = nullptr;
            CambianEntes();
            if (!m_entes.Add(ente)) {
                delete ente;
                return 1;
            }
            if (ente->Serialize(0, f) != 0) return 1;
        }
    }
    // 3: command entities waiting to go.
    if (ListaVacia(e, f, "bajas de entes") != 0) return 1;
    return Etiqueta(e, f, "LIST");
}

// Items 15 to 30 of the part, and the world's run counters after them.
int32_t CMundo::SerializeCola(int32_t e, CFlujoGrabacion* f) {
    // 15: special selection and the selection count; 16-17: vehicles and active vehicles; 18: the
    // user's entities; 19-21: companions, visible dummies, sector records. Each stops the chain.
    if (::SerializeSeleccionEspecial(*this, e, f) != 0 || ::SerializeVehiculos(*this, e, f) != 0 ||
        ::SerializeBichosUsuario(*this, e, f) != 0 || ::SerializeAcompanantes(*this, e, f) != 0 ||
        ::SerializeDummiesVisibles(*this, e, f) != 0 || ::SerializeRegistrosSector(*this, e, f) != 0)
        return 1;
    // 22: footprint tone, the two switches and the combat word.
    int32_t r = ::SerializeTonoHuellas(*this, e, f) | SerializeU8(e, &m_pintarAliasPies, f) |
                SerializeU8(e, &m_infiltracion, f) | SerializeI32(e, &m_enCombate, f);
    // 23: transfers (flag byte and count).
    r |= ::SerializeTransfers(*this, e, f);
    // 24: the parachuted crowds' place and scenario, and the crowd value (none kept).
    r |= SerializeF32s(e, m_posChusmasParacaidistas, 3, f) |
         SerializeI32(e, &m_escenarioChusmasParacaidistas, f) | Hueco(e, f, 4);
    if (r) return 1;
    // 25: the soldier tables' part, then shared vision.
    if (CTablasSoldados::Serialize(e, f) != 0 || vista_compartida::Save(e, f) != 0) return 1;
    // 26: grenades in flight, logical and graphic destruction.
    uint32_t hayGranadas = m_gestorGranadas ? 1 : 0;
    r |= SerializeU32(e, &hayGranadas, f);
    if (r) return 1;
    if (hayGranadas && m_gestorGranadas->Serialize(e, f) != 0) return 1;
    for (int parte = 0; parte < 2 && !r; ++parte) {
        uint32_t hay = 1;
        r |= SerializeU32(e, &hay, f);
        if (r || !hay) continue;
        r |= parte == 0 ? m_destrozos->logicos.Serialize(e, f, *this) : m_destrozos->graficos.Serialize(e, f);
    }
    // 27-29: cache radius, the player's units, the mini-map picture.
    r |= SerializeF32(e, &m_radioCache, f);
    if (r) return 1;
    int32_t n = GetNumManejables();
    if (Cuenta(e, &n, MAX_BICHOS_LISTA, f, "manejables") != 0) return 1;
    if (!e) m_bichosManejables.Clear();
    for (int32_t i = 0; i < n; i++) {
        CBicho* b = e ? m_bichosManejables[uint32_t(i)] : nullptr;
        if (SerializeRefBicho(e, &b, f) != 0) return 1;
        if (!e && (!b || m_bichosManejables.Add(b) != 0)) return 1;
    }
    if (SerializeDatos(f, e, m_grlMiniMapa, int32_t(sizeof(m_grlMiniMapa))) != 0) return 1;
    if (!e) m_grlMiniMapa[sizeof(m_grlMiniMapa) - 1] = 0;
    // 30: the world's random generator (none kept): its valid byte.
    if (Hueco(e, f, 1) != 0) return 1;
    // The world's run counters, which the steps after a load compare against: the tick, the search
    // and visit stamps, the facade pass and the sight passes.
    return SerializeI32(e, &m_numTicks, f) | SerializeI32(e, &m_marcaBusqueda, f) |
           SerializeI32(e, &m_marcaVisita, f) | SerializeI32(e, &m_pasadaFachadas, f) |
           SerializePasosVista(e, f);
}

void CMundo::FinalizaRestauracion() {
    AplicaCambios();
    CLista<CBicho*>& lista = m_bichos.GetElementos();
    for (CNodoListaBase* nodo = lista.GetPrimerNodo(); nodo != lista.GetCabeza(); nodo = nodo->m_sig) {
        CBicho* b = static_cast<CNodoLista<CBicho*>*>(nodo)->m_item;
        // The per-side lists and the per-scenario manager are filed again from what each entity says.
        if (b->IsRegistradoBando()) AddBichoBando(b, b->GetBando());
        if (m_gestorBichosPorEsc && (b->m_estadoMundo & EST_EN_MUNDO)) {
            m_gestorBichosPorEsc->AddBicho(b);
            if (b->m_categoriasMundo) m_gestorBichosPorEsc->AddBichoActivo(b, b->m_categoriasMundo);
        }
        b->RestauraTrasCarga();
    }
    {
        CIteradorLista<CDummy*> it;
        for (it.Begin(&m_listasMundo.dummies.GetElementos(), true); !it.IsFin(); it.Next())
            if (CDummy* d = it.GetActual()) d->Restaura();
    }
    if (m_script) m_script->Restore();
    RestauraCablesMundo();
    RestauraFachadasMundo();
    if (m_listasMundo.testigo) m_listasMundo.testigo->Restore(0);
    AplicaCambios();
}

uint64_t CMundo::GetHash() const {
    // FNV-1a over the values that carry the simulation forward.
    uint64_t h = 1469598103934665603ull;
    auto Mezcla = [&h](const void* datos, size_t n) {
        const auto* p = static_cast<const uint8_t*>(datos);
        for (size_t i = 0; i < n; i++) {
            h ^= p[i];
            h *= 1099511628211ull;
        }
    };
    Mezcla(&m_numTicks, sizeof(m_numTicks));
    const CLista<CBicho*>& lista = m_bichos.GetElementos();
    for (const CNodoListaBase* nodo = lista.GetCabeza()->m_sig; nodo != lista.GetCabeza();
         nodo = nodo->m_sig) {
        const CBicho* b = static_cast<const CNodoLista<CBicho*>*>(nodo)->m_item;
        Mezcla(b->GetNombre(), std::strlen(b->GetNombre()));
        Mezcla(b->GetPosicion(), 3 * sizeof(float));
        const uint32_t valores[] = {b->GetAngulo(),
                                    uint32_t(b->GetEscenario()),
                                    uint32_t(b->GetPostura()),
                                    uint32_t(b->GetVida()),
                                    b->GetFlags(1),
                                    b->GetFlags(2),
                                    b->GetFlags(11),
                                    b->m_categoriasMundo,
                                    b->m_estadoMundo};
        Mezcla(valores, sizeof(valores));
        int32_t numero = -1, escenario = -1;
        if (b->GetSector()) const_cast<CMundo*>(this)->GetRefSector(b->GetSector(), &numero, &escenario);
        Mezcla(&numero, sizeof(numero));
    }
    for (const CListaDiferida<CBicho>& l : m_listas) {
        const uint32_t n = l.GetElementos().GetNumElementos();
        Mezcla(&n, sizeof(n));
    }
    return h;
}
