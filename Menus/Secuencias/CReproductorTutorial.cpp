// The tutorial order player: reading the orders, their steps, tests and elements.
#include "Menus/Secuencias/CReproductorTutorial.h"

#include <cstring>
#include <strings.h>

#include "Menus/Ventanas/OyenteVentana.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"
#include "utils/Etiquetas/CGestorParser.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

namespace {

// Indexed by Tipo, so the words must stand in the same order as the enum: "GLOG" is at position 7
// and GLOG is 7. BuildOrden turns the position of the matching word into the order's type, and the
// traces use the type to get the word back. A new Tipo without its word here would leave a null
// pointer at the end of the table, and BuildOrden would pass it to strcasecmp.
constexpr const char* kPalabras[CReproductorTutorial::NUM_TIPOS] = {"ESPERAR_TIEMPO",
                                                                    "ESPERAR_EVENTO",
                                                                    "ESPERAR_BICHO_EN_SECTOR",
                                                                    "ESPERAR_BICHO_CERCA_POS",
                                                                    "ESPERAR_BICHO_MUERTO",
                                                                    "ESPERAR_FIN_WAV",
                                                                    "LANZAR_EVENTO",
                                                                    "GLOG",
                                                                    "SELECCIONAR_VISOR",
                                                                    "ENGANCHA_VISOR_EN_BICHO",
                                                                    "VISOR_VE_A_POS",
                                                                    "VISOR_PON_EN_POS",
                                                                    "DESENGANCHA_VISOR",
                                                                    "SET_FORMATO_VISORES",
                                                                    "SET_ZOOM_VISOR",
                                                                    "SET_NEXT_CAMARA_VISOR",
                                                                    "SET_PREV_CAMARA_VISOR",
                                                                    "SET_FLAG_INTENDENCIA",
                                                                    "NOTIFICA_BRIEFING",
                                                                    "SI_CONTROLA",
                                                                    "NO_CONTROLA",
                                                                    "PON_MARCA_GRAFICA",
                                                                    "QUITA_MARCA_GRAFICA",
                                                                    "PON_TEXTO",
                                                                    "QUITA_TEXTO",
                                                                    "LANZAR_WAV",
                                                                    "LANZAR_WAV_LOOP",
                                                                    "FINALIZAR_WAV"};

using R = CReproductorTutorial;

// Orders that may stand alone after the "$". Those in neither this list nor the next need one
// argument; BuildOrden checks the minimum only, so extra arguments do not fail the load.
bool SinArgumentos(int32_t t) {
    return t == R::SELECCIONAR_VISOR || t == R::DESENGANCHA_VISOR || t == R::SET_NEXT_CAMARA_VISOR ||
           t == R::SET_PREV_CAMARA_VISOR || t == R::SI_CONTROLA || t == R::NO_CONTROLA;
}
bool DosArgumentos(int32_t t) {
    return t == R::PON_MARCA_GRAFICA || t == R::PON_TEXTO || t == R::LANZAR_WAV || t == R::LANZAR_WAV_LOOP ||
           t == R::ESPERAR_BICHO_EN_SECTOR || t == R::ESPERAR_BICHO_CERCA_POS;
}

// A missing node gives an empty text, so callers need not test for null. The capacity may be
// lowered to cut the text shorter but must not go above the 32 bytes of the array.
void Texto(const CNodoEtiqueta* n, char (&destino)[32], int capacidad = 32) {
    destino[0] = 0;
    if (n) n->ToCadena(destino, capacidad);
}

} // namespace

// SetMundo has to come before this, because units and sectors are looked up while the orders are
// built, not when they run. The previous tutorial is dropped first, even if the new one then
// fails. The document can be released at once since each order keeps its own copies of the texts.
int32_t CReproductorTutorial::Load(const char* nombre) {
    Free();
    if (!g_pGestorParser || !nombre || std::strlen(nombre) > 240) return 1;
    const std::string ruta = std::string("DATA\\BRIEFING\\") + nombre;
    CFicheroEtiquetas* doc = g_pGestorParser->LoadFichero(ruta.c_str(), nullptr);
    const int32_t r = doc ? LoadDocumento(doc->GetRaiz()) : 1;
    if (doc) g_pGestorParser->Release(doc);
    if (r != 0) plat::Traza("Tutorial: %s no se carga", ruta.c_str());
    return r;
}

int32_t CReproductorTutorial::LoadDocumento(const CNodoEtiqueta* raiz) {
    Free();
    const CNodoEtiqueta* lista = raiz ? raiz->GetHijo("ORDENES") : nullptr;
    if (!lista) return 1;
    // Every "$" starts an order; what stands before the first one is ignored.
    std::vector<int32_t> inicios;
    // With the items "$", "GLOG", "hola", "$", "SI_CONTROLA", n is 5 and inicios becomes 1 and 4,
    // the positions of the two words.
    const int32_t n = lista->GetNumItems();
    for (int32_t i = 0; i < n; i++) {
        char t[32];
        Texto(lista->GetItem(i), t);
        if (strcasecmp(t, "$") == 0) inicios.push_back(i + 1);
    }
    for (size_t k = 0; k < inicios.size(); k++) {
        // An order ends just before the next "$", or at the end of the list. In the example above
        // the first has fin 3 and a count of 2, word included, and the last has fin 5 and a count
        // of 1. Two "$" in a row fail the load, as the second is read as an unknown word.
        const int32_t fin = k + 1 < inicios.size() ? inicios[k + 1] - 1 : n;
        if (!BuildOrden(lista, inicios[k], fin - inicios[k])) {
            m_ordenes.clear();
            return 1;
        }
    }
    // The briefing name is as compulsory as the orders. m_bCargado is set only after both have
    // been read, so a failure at any point leaves Step and OnEvento doing nothing.
    const CNodoEtiqueta* briefing = raiz->GetHijo("BRIEFING");
    if (!briefing) {
        m_ordenes.clear();
        return 1;
    }
    Texto(briefing, m_briefing);
    m_bCargado = true;
    return 0;
}

// A position is a list of x, y, z and a scenario name. It returns false when no sector is found
// there, which includes having no world set, and BuildOrden then rejects the order and with it the
// whole script.
bool CReproductorTutorial::LeePosicion(const CNodoEtiqueta* item, COrden& o) {
    if (!item || item->GetNumItems() < 4) return false;
    for (int i = 0; i < 3; i++)
        o.punto[i] = item->GetItem(i)->ToFloat();
    char escenario[32];
    Texto(item->GetItem(3), escenario);
    o.sector = m_mundo ? m_mundo->FindSector(o.punto[0], o.punto[1], o.punto[2], escenario) : nullptr;
    o.hayPunto = true;
    return o.sector != nullptr;
}

// primero is the index of the order's word and cuenta counts that word too, so a lone SI_CONTROLA
// arrives with a count of 1 and no arguments.
bool CReproductorTutorial::BuildOrden(const CNodoEtiqueta* lista, int32_t primero, int32_t cuenta) {
    char palabra[32];
    Texto(lista->GetItem(primero), palabra);
    COrden o;
    o.tipo = -1;
    for (int32_t t = 0; t < NUM_TIPOS; t++)
        if (strcasecmp(palabra, kPalabras[t]) == 0) o.tipo = t;
    if (o.tipo < 0) {
        plat::Traza("Tutorial: orden desconocida \"%s\"", palabra);
        return false;
    }
    const int32_t argumentos = cuenta - 1;
    // The cases below use a0, and the two-argument ones a1, without a null test; this check is
    // what guarantees that they exist.
    if (!SinArgumentos(o.tipo) && argumentos < (DosArgumentos(o.tipo) ? 2 : 1)) return false;
    const CNodoEtiqueta* a0 = argumentos > 0 ? lista->GetItem(primero + 1) : nullptr;
    const CNodoEtiqueta* a1 = argumentos > 1 ? lista->GetItem(primero + 2) : nullptr;
    char texto[32];
    switch (o.tipo) {
    case ESPERAR_TIEMPO:
    case SET_FORMATO_VISORES:
        o.valor = a0->ToInt();
        break;
    case SET_ZOOM_VISOR:
        o.real = a0->ToFloat();
        break;
    case ESPERAR_EVENTO:
    case LANZAR_EVENTO:
        Texto(a0, texto);
        // The packed code is kept in the signed field and cast back to uint32_t when it is sent or
        // compared, so its bits are unchanged.
        o.valor = int32_t(PackCodigo(texto));
        break;
    case ESPERAR_BICHO_MUERTO:
    case ENGANCHA_VISOR_EN_BICHO:
        Texto(a0, texto);
        // Unlike a position without a sector, an unknown unit does not fail the load. The order
        // keeps a null unit: attaching the view is then skipped, and a wait for its death is never
        // met.
        o.bicho = m_mundo ? m_mundo->FindBicho(texto) : nullptr;
        break;
    case ESPERAR_BICHO_EN_SECTOR:
    case ESPERAR_BICHO_CERCA_POS:
        Texto(a0, texto);
        o.bicho = m_mundo ? m_mundo->FindBicho(texto) : nullptr;
        if (!LeePosicion(a1, o)) return false;
        break;
    case VISOR_VE_A_POS:
    case VISOR_PON_EN_POS:
        // An argument that is itself a list is a position; a plain text is the name of a unit.
        if (a0->GetNumItems() > 0) {
            if (!LeePosicion(a0, o)) return false;
        } else {
            Texto(a0, texto);
            o.bicho = m_mundo ? m_mundo->FindBicho(texto) : nullptr;
        }
        break;
    case PON_MARCA_GRAFICA:
        Texto(a0, o.nombre);
        if (a1->GetNumItems() > 0) {
            if (!LeePosicion(a1, o)) return false;
        } else {
            Texto(a1, texto);
            o.bicho = m_mundo ? m_mundo->FindBicho(texto) : nullptr;
        }
        break;
    case PON_TEXTO:
        Texto(a0, o.nombre);
        // A capacity of 5 leaves four characters and the closing zero for the code.
        Texto(a1, texto, 5);
        o.valor = int32_t(PackCodigo(texto));
        break;
    case LANZAR_WAV:
    case LANZAR_WAV_LOOP:
        Texto(a0, o.nombre);
        Texto(a1, o.fichero);
        break;
    default:
        // The orders without arguments also come here, so a0 may be null.
        if (a0) Texto(a0, o.nombre);
        break;
    }
    m_ordenes.push_back(o);
    return true;
}

// Removes the first element with that name, in any case, whatever its kind; with two of the same
// name the older one goes. The loop must end at the erase, which invalidates the iterator.
void CReproductorTutorial::BorraElemento(const char* nombre) {
    for (auto it = m_elementos.begin(); it != m_elementos.end(); ++it)
        if (strcasecmp((*it)->m_nombre, nombre) == 0) {
            m_elementos.erase(it);
            return;
        }
}

// Needs m_ordenActual to be a valid index. Orders that act at once leave m_bEsperando false, so
// the next Step goes straight on; the waiting ones set it and leave the rest to TestOrden or
// OnEvento.
void CReproductorTutorial::StartOrden() {
    const COrden& o = m_ordenes[size_t(m_ordenActual)];
    m_bEsperando = false;
    plat::Traza("Tutorial: orden %d %s %s", m_ordenActual, kPalabras[o.tipo], o.nombre);
    switch (o.tipo) {
    case ESPERAR_TIEMPO:
        m_cuenta = o.valor;
        [[fallthrough]];
    case ESPERAR_EVENTO:
    case ESPERAR_BICHO_EN_SECTOR:
    case ESPERAR_BICHO_CERCA_POS:
    case ESPERAR_BICHO_MUERTO:
    case ESPERAR_FIN_WAV:
        m_bEsperando = true;
        break;
    case VISOR_VE_A_POS:
        // With no unit and no point the view gets no order, but the wait is still set; TestOrden
        // ends it as soon as no camera is moving.
        if (m_mundo && (o.bicho || o.hayPunto)) m_mundo->OrdenVisor(o.tipo, o.bicho, o.punto, o.sector, 0.0f);
        m_bEsperando = true;
        break;
    case LANZAR_EVENTO:
        if (m_mundo) m_mundo->SendEvento(uint32_t(o.valor));
        break;
    case SELECCIONAR_VISOR:
    case ENGANCHA_VISOR_EN_BICHO:
    case VISOR_PON_EN_POS:
    case DESENGANCHA_VISOR:
    case SET_FORMATO_VISORES:
    case SET_ZOOM_VISOR:
    case SET_NEXT_CAMARA_VISOR:
    case SET_PREV_CAMARA_VISOR:
        if (!m_mundo) break;
        if ((o.tipo == ENGANCHA_VISOR_EN_BICHO || o.tipo == VISOR_PON_EN_POS) && !o.bicho && !o.hayPunto)
            break;
        // The zoom travels as a float in real. For the others valor is sent, which is the layout
        // for SET_FORMATO_VISORES and 0 for the rest.
        m_mundo->OrdenVisor(o.tipo, o.bicho, o.punto, o.sector,
                            o.tipo == SET_ZOOM_VISOR ? o.real : float(o.valor));
        break;
    case NOTIFICA_BRIEFING:
        if (m_mundo) m_mundo->Notifica(o.nombre);
        break;
    case SI_CONTROLA:
        m_bControl = true;
        break;
    case NO_CONTROLA:
        m_bControl = false;
        break;
    case PON_MARCA_GRAFICA:
    case PON_TEXTO:
    case LANZAR_WAV:
    case LANZAR_WAV_LOOP:
        // A sign needs a unit or a point to stand on; without either it is not created.
        if (o.tipo == PON_MARCA_GRAFICA && !o.bicho && !o.hayPunto) break;
        if (CElementoTutorial* e = m_fabrica ? m_fabrica(o) : nullptr) {
            // The name is what QUITA_MARCA_GRAFICA, QUITA_TEXTO, FINALIZAR_WAV and ESPERAR_FIN_WAV
            // later search for. The list takes ownership of the object the factory returned.
            std::memcpy(e->m_nombre, o.nombre, sizeof(e->m_nombre));
            m_elementos.emplace_back(e);
        }
        break;
    case QUITA_MARCA_GRAFICA:
    case QUITA_TEXTO:
    case FINALIZAR_WAV:
        BorraElemento(o.nombre);
        break;
    default:
        break;
    }
}

// ESPERAR_EVENTO has no case here because it is met in OnEvento.
void CReproductorTutorial::TestOrden() {
    if (!m_bEsperando) return;
    const COrden& o = m_ordenes[size_t(m_ordenActual)];
    bool fin = false;
    switch (o.tipo) {
    case ESPERAR_TIEMPO:
        // The count drops once per Step after the one that started the order: a value of 3 goes 2,
        // 1, 0 and ends on the third. Values of 0 and 1 both end on the first.
        fin = --m_cuenta <= 0;
        break;
    case ESPERAR_BICHO_EN_SECTOR:
        fin = m_mundo && o.bicho && o.sector && m_mundo->IsBichoEnSector(o.bicho, o.sector);
        break;
    case ESPERAR_BICHO_CERCA_POS:
        fin = m_mundo && o.bicho && o.sector && m_mundo->IsBichoCerca(o.bicho, o.sector, o.punto, 2500.0f);
        break;
    case ESPERAR_BICHO_MUERTO:
        fin = m_mundo && o.bicho && m_mundo->IsBichoMuerto(o.bicho);
        break;
    case ESPERAR_FIN_WAV: {
        // A sound still playing keeps the wait; a finished one is removed from the list. When no
        // element has the name, because it was never created or is already gone, the wait ends at
        // once.
        for (auto it = m_elementos.begin(); it != m_elementos.end(); ++it)
            if (strcasecmp((*it)->m_nombre, o.nombre) == 0) {
                if (!(*it)->IsTerminado()) return;
                m_elementos.erase(it);
                break;
            }
        fin = true;
        break;
    }
    case VISOR_VE_A_POS:
        fin = !m_mundo || !m_mundo->IsVisorMoviendose();
        break;
    default:
        break;
    }
    if (fin) {
        m_bEsperando = false;
        plat::Traza("Tutorial: la orden %d %s se cumple", m_ordenActual, kPalabras[o.tipo]);
    }
}

// Starts at most one order per call. The first call starts order 0 and returns; later ones test
// the current order and, once it is met, start the next in the same call. Running past the last
// order removes the elements still shown.
void CReproductorTutorial::Step() {
    if (!m_bCargado) return;
    for (auto& e : m_elementos)
        e->Update();
    if (!m_bIniciado) {
        m_ordenActual = 0;
        m_bEsperando = m_bTerminado = false;
        m_bIniciado = true;
        if (m_ordenes.empty())
            m_bTerminado = true;
        else
            StartOrden();
        return;
    }
    if (m_bTerminado) return;
    TestOrden();
    if (m_bEsperando) return;
    if (++m_ordenActual >= GetNumOrdenes()) {
        m_bTerminado = true;
        m_elementos.clear();
        return;
    }
    StartOrden();
}

// An event counts only while its order is waiting; one that arrives earlier is not remembered. The
// following order starts in the next Step, not here.
void CReproductorTutorial::OnEvento(uint32_t codigo) {
    if (!m_bCargado || !m_bEsperando || m_ordenActual >= GetNumOrdenes()) return;
    const COrden& o = m_ordenes[size_t(m_ordenActual)];
    if (o.tipo == ESPERAR_EVENTO && uint32_t(o.valor) == codigo) {
        m_bEsperando = false;
        plat::Traza("Tutorial: la orden %d ESPERAR_EVENTO se cumple", m_ordenActual);
    }
}

void CReproductorTutorial::Draw(CSuperficieDibujo* superficie) {
    for (auto& e : m_elementos)
        e->Draw(superficie);
}

// Removes the elements but keeps the orders and the briefing name, which Free clears.
void CReproductorTutorial::Stop() {
    m_bTerminado = true;
    m_elementos.clear();
}

// The world and the factory are kept, so another tutorial can be loaded without setting them
// again.
void CReproductorTutorial::Free() {
    m_ordenes.clear();
    m_elementos.clear();
    m_bCargado = m_bIniciado = m_bTerminado = m_bEsperando = m_bControl = false;
    m_cuenta = m_ordenActual = 0;
    m_briefing[0] = 0;
}
