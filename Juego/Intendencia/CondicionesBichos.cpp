// Conditions about creatures and named unit lists.
#include "Juego/Intendencia/CondicionesBichos.h"

#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/Inventario/Apilamiento.h"
#include "Juego/Intendencia/ServiciosGuion.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

bool Sostenido(const CBicho* objeto, const CBicho* contenedor) {
    return servicios_guion::IsSostenidoPor(objeto, contenedor);
}

} // namespace

// The result is 0 even for a missing or unknown name, which is only listed in the load report.
// Callers that return this value therefore fail only through their own parameters.
int32_t CondConBicho::LoadBicho(const CNodoEtiqueta* nodo, const char* clave) {
    if (nodo) nodo->GetCadena(clave, m_nombre, sizeof(m_nombre), "");
    AvisaBicho(m_nombre, clave);
    return 0;
}

int32_t CondBichoMuerto::LoadParametros(const CNodoEtiqueta* nodo) {
    m_amordazadoEsMuerto = nodo && nodo->GetBool("AMORDAZADO_ES_MUERTO", false);
    return LoadBicho(nodo);
}

// An empty reference gives no answer at all, so a creature that cannot be reached is not taken for
// a dead one. With m_amordazadoEsMuerto set, a living but gagged creature answers true.
void CondBichoMuerto::Test() {
    const CBicho* b = m_bicho.Get();
    if (!b) return;
    SetRespuesta(!b->EstaVivo() || (m_amordazadoEsMuerto && servicios_guion::IsAmordazado(b)));
}

void CondBichoMuerto::SerializeClase(CCursorGrabacion& c) {
    SerializeNombre(c);
    c.U8(m_amordazadoEsMuerto);
}

// The threshold is either a number of dead or a percentage of the list; giving both keys is a load
// error, and giving neither asks for the whole list.
int32_t CondBichosMuertos::LoadParametros(const CNodoEtiqueta* nodo) {
    if (!nodo) return 1;
    m_lista = ListaRequerida(nodo->GetCadenaPtr("BICHOS", nullptr));
    m_cantidad = nodo->GetInt("CANTIDAD", -1);
    m_porcentaje = nodo->GetFloat("PORCENTAJE", -1.0f);
    m_incapacitadosMuertos = nodo->GetBool("INCAPACITADOS_SON_MUERTOS", false);
    // Presence is asked of the node itself, because a value of -1 could be either the default or
    // something written in the script.
    const bool hayCantidad = nodo->GetHijo("CANTIDAD") != nullptr;
    const bool hayPorcentaje = nodo->GetHijo("PORCENTAJE") != nullptr;
    if (hayCantidad && hayPorcentaje) {
        TrazaGuion("ERR: CondBichosMuertos con CANTIDAD y PORCENTAJE a la vez");
        return 1;
    }
    m_porCantidad = hayCantidad;
    if (!hayCantidad && !hayPorcentaje) m_porcentaje = 100.0f;
    return m_lista < 0 ? 1 : 0;
}

void CondBichosMuertos::Test() {
    const CListaBichos* l = m_pGuion->GetListas().GetLista(m_lista);
    if (!l) return;
    const int32_t total = l->GetNumEntradas();
    // The dead are what is left after counting the living, so an entry that CuentaVivos leaves out
    // counts as dead.
    const int32_t muertos = total - l->CuentaVivos(m_incapacitadosMuertos);
    // The percentage is cut down to a whole number of dead: 50 of 5 entries gives 2.5, so 2 are
    // enough, and 10 of 5 gives 0.5, so 0 are needed and the answer is true at once. The value
    // that is not a number fails the >= 100 comparison and reaches the last branch, where it is
    // replaced before the clamp, since it could not be converted to an integer.
    if (m_porCantidad)
        SetRespuesta(muertos >= m_cantidad);
    else if (m_porcentaje >= 100.0f)
        SetRespuesta(muertos >= total);
    else // a percentage below 0 asks for none; one that is not a number, for all (as when not given)
        SetRespuesta(muertos >=
                     int32_t(std::clamp(std::isnan(m_porcentaje) ? 100.0 : double(m_porcentaje), 0.0, 100.0) *
                             total / 100.0));
}

void CondBichosMuertos::SerializeClase(CCursorGrabacion& c) {
    c.I32(m_lista);
    c.I32(m_cantidad);
    c.F32(m_porcentaje);
    c.U8(m_porCantidad);
    c.U8(m_incapacitadosMuertos);
}

int32_t CondZonaConSoldados::LoadParametros(const CNodoEtiqueta* nodo) {
    m_zona = ZonaRequerida(nodo, "ZONA");
    const char* bando = nodo ? nodo->GetCadenaPtr("BANDO", "") : "";
    // Sides are numbered from 0, so BANDO1 to BANDO5 are 0 to 4, and the three named sides are
    // other names for 2, 0 and 4.
    static const struct {
        const char* nombre;
        int32_t bando;
    } kBandos[] = {{"ALEMANES", 2}, {"ALIADOS", 0}, {"NEUTRALES", 4}, {"BANDO1", 0},
                   {"BANDO2", 1},   {"BANDO3", 2},  {"BANDO4", 3},    {"BANDO5", 4}};
    // A missing or unknown BANDO leaves -1, which is not a load error: only the zone decides the
    // result, and Test then returns without giving an answer.
    m_bando = -1;
    for (const auto& b : kBandos)
        if (MismoNombre(bando, b.nombre)) m_bando = b.bando;
    return m_zona < 0 ? 1 : 0;
}

void CondZonaConSoldados::Test() {
    CMundo* mundo = m_pGuion->GetMundo();
    CListaDiferida<CBicho>* lista = mundo && m_bando >= 0 ? mundo->GetListaBando(m_bando) : nullptr;
    if (!lista) return;
    const CLista<CBicho*>& bichos = lista->GetElementos();
    // The walk starts at the node after the head and ends on coming back to it, so an empty list
    // makes no step. The first living creature in the zone settles the answer; when there is none,
    // no answer is given.
    for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig) {
        const CBicho* b = static_cast<const CNodoLista<CBicho*>*>(n)->m_item;
        if (b && b->EstaVivo() && m_pGuion->GetZonas().IsBichoEnZona(b, m_zona)) return SetRespuesta(true);
    }
}

void CondZonaConSoldados::SerializeClase(CCursorGrabacion& c) {
    c.I32(m_zona);
    c.I32(m_bando);
}

// The zone is read whatever LoadBicho returned, so one load looks at both parameters.
int32_t CondBichoEnZona::LoadParametros(const CNodoEtiqueta* nodo) {
    const int32_t r = LoadBicho(nodo);
    m_zona = ZonaRequerida(nodo, "ZONA");
    return r != 0 || m_zona < 0 ? 1 : 0;
}

void CondBichoEnZona::Test() {
    SetRespuesta(m_pGuion->GetZonas().IsBichoEnZona(m_bicho.Get(), m_zona));
}

void CondBichoEnZona::SerializeClase(CCursorGrabacion& c) {
    SerializeNombre(c);
    c.I32(m_zona);
}

// True only on the test that finds the creature inside after one that found it outside. For out,
// in, in, out, in the answers are false, true, false, false, true. m_dentro must be updated after
// the answer, or no entry would ever be seen.
void CondBichoEntraEnZona::Test() {
    const bool dentro = m_pGuion->GetZonas().IsBichoEnZona(m_bicho.Get(), m_zona);
    SetRespuesta(dentro && !m_dentro);
    m_dentro = dentro;
}

void CondBichoEntraEnZona::SerializeClase(CCursorGrabacion& c) {
    CondBichoEnZona::SerializeClase(c);
    // Saved so that a creature already inside when the game was saved is not taken as entering
    // after it is restored.
    c.U8(m_dentro);
}

void CondBichoColocadoEnZona::Test() {
    const CBicho* b = m_bicho.Get();
    // A creature being carried through the zone does not count until it is put down. The null test
    // comes first because the other two calls use the creature.
    SetRespuesta(b && !servicios_guion::IsLlevado(b) && m_pGuion->GetZonas().IsBichoEnZona(b, m_zona));
}

int32_t CondBichoEntraEnEscenario::LoadParametros(const CNodoEtiqueta* nodo) {
    const int32_t r = LoadBicho(nodo);
    const char* esc = nodo ? nodo->GetCadenaPtr("ESCENARIO", nullptr) : nullptr;
    CMundo* mundo = m_pGuion ? m_pGuion->GetMundo() : nullptr;
    // The name is turned into a number once, here; without a world, or with a name the world does
    // not know, it stays -1.
    m_escenario = esc && mundo ? mundo->GetNumEscenario(esc) : -1;
    // Only a missing key is a load error. A name that no scenario bears is listed in the load
    // report and the condition loads, but can never become true.
    if (!esc) {
        TrazaGuion("ERR: falta ESCENARIO");
        return 1;
    }
    if (mundo && m_escenario < 0) Avisa(esc, "ESCENARIO no existe; la condicion es falsa");
    return r;
}

void CondBichoEntraEnEscenario::Test() {
    const CBicho* b = m_bicho.Get();
    // The m_escenario >= 0 test keeps an unresolved -1 from matching a creature whose own number
    // might be negative. As in CondBichoEntraEnZona, only the change from outside to inside
    // answers true.
    const bool dentro = b && m_escenario >= 0 && b->GetEscenario() == m_escenario;
    SetRespuesta(dentro && !m_dentro);
    m_dentro = dentro;
}

void CondBichoEntraEnEscenario::SerializeClase(CCursorGrabacion& c) {
    SerializeNombre(c);
    c.I32(m_escenario);
    c.U8(m_dentro);
}

// Unlike LoadBicho, this does not report a name that no creature bears; only an empty name is an
// error.
int32_t CondBichoInexistente::LoadParametros(const CNodoEtiqueta* nodo) {
    if (nodo) nodo->GetCadena("BICHO", m_nombre, 31, "");
    if (!m_nombre[0]) TrazaGuion("ERR: falta BICHO");
    return m_nombre[0] ? 0 : 1;
}

void CondBichoVacio::Test() {
    const CBicho* b = m_bicho.Get();
    SetRespuesta(b && servicios_guion::IsVacio(b));
}

// Objects and containers can each be one creature or a named list, which makes four combinations.
// When both forms of a key are present the list wins. A list that does not resolve fails the load,
// while a creature name that does not is only reported.
int32_t CondBichosEnBichos::LoadParametros(const CNodoEtiqueta* nodo) {
    if (!nodo) return 1;
    int32_t r = 0;
    if (nodo->GetHijo("BICHOS")) {
        m_modoListaObjetos = 1;
        m_listaObjetos = ListaRequerida(nodo->GetCadenaPtr("BICHOS", nullptr));
        r |= m_listaObjetos < 0;
    } else {
        nodo->GetCadena("BICHO", m_objeto, sizeof(m_objeto), "");
        AvisaBicho(m_objeto, "BICHO");
    }
    if (nodo->GetHijo("BICHOS_CONTENEDORES")) {
        m_listaContenedores = ListaRequerida(nodo->GetCadenaPtr("BICHOS_CONTENEDORES", nullptr));
        r |= m_listaContenedores < 0;
    } else {
        nodo->GetCadena("BICHO_CONTENEDOR", m_contenedor, sizeof(m_contenedor), "");
        AvisaBicho(m_contenedor, "BICHO_CONTENEDOR");
    }
    m_todos = nodo->GetBool("NECESARIO_TODOS", false);
    return r;
}

// Only the single names are looked up; a side given as a list keeps an empty reference, and Test
// and OnMeteObjeto ask the list instead. For containers the sign of m_listaContenedores tells the
// two forms apart.
void CondBichosEnBichos::Start() {
    m_pObjeto.Set(m_modoListaObjetos ? nullptr : BuscaBicho(m_objeto));
    m_pContenedor.Set(m_listaContenedores >= 0 ? nullptr : BuscaBicho(m_contenedor));
}

void CondBichosEnBichos::Test() {
    // Once OnMeteObjeto has set m_metido the answer stays true, even if the object later leaves
    // the container.
    if (m_metido) return SetRespuesta(true);
    CListasBichos& listas = m_pGuion->GetListas();
    // Both lists are looked up in every combination, but each result is used only in the branches
    // where that side is a list, and there it is tested for null.
    const CListaBichos* objetos = listas.GetLista(m_listaObjetos);
    const CListaBichos* contenedores = listas.GetLista(m_listaContenedores);
    if (!m_modoListaObjetos && m_listaContenedores < 0)
        SetRespuesta(Sostenido(m_pObjeto.Get(), m_pContenedor.Get()));
    else if (!m_modoListaObjetos)
        SetRespuesta(contenedores && contenedores->ContieneContenedorDe(m_pObjeto.Get()));
    else if (m_listaContenedores < 0)
        SetRespuesta(objetos && objetos->EnBicho(m_pContenedor.Get(), m_todos));
    else
        SetRespuesta(objetos && contenedores && contenedores->ContenidosEn(*objetos, m_todos));
}

void CondBichosEnBichos::OnMeteObjeto(CBicho* objeto, CBicho* contenedor) {
    // Only stackable objects are noted at the moment they are put in; for the others Test looks at
    // where they are now.
    if (!IsObjetoApilable(objeto)) return;
    CListasBichos& listas = m_pGuion->GetListas();
    const CListaBichos* objetos = listas.GetLista(m_listaObjetos);
    const CListaBichos* contenedores = listas.GetLista(m_listaContenedores);
    bool metido;
    // The four branches mirror those of Test, but judge the insertion being notified: the single
    // sides are compared with the references set by Start, and the list sides are given the object
    // and container of this insertion.
    if (!m_modoListaObjetos && m_listaContenedores < 0)
        metido = objeto == m_pObjeto.Get() && contenedor == m_pContenedor.Get();
    else if (!m_modoListaObjetos)
        metido = objeto == m_pObjeto.Get() && contenedores && contenedores->Contiene(contenedor);
    else if (m_listaContenedores < 0)
        metido = contenedor == m_pContenedor.Get() && objetos &&
                 objetos->EnBichoOSonEl(contenedor, objeto, m_todos);
    else
        metido = objetos && contenedores &&
                 contenedores->ContenidosEnTrasMeter(*objetos, objeto, contenedor, m_todos);
    // The mark is only ever set here, so a later insertion that does not match cannot undo it.
    if (metido) m_metido = 1;
}

void CondBichosEnBichos::SerializeClase(CCursorGrabacion& c) {
    c.I32(m_listaObjetos);
    c.Nombre(m_objeto, 32);
    c.U8(m_modoListaObjetos);
    c.I32(m_listaContenedores);
    c.Nombre(m_contenedor, 32);
    c.U8(m_todos);
    // The mark has to be saved, since it records a past insertion that Test could not work out
    // again from the present contents.
    c.U8(m_metido);
    c.Relleno(1);
}

int32_t CondTipoBichoEnBichos::LoadParametros(const CNodoEtiqueta* nodo) {
    if (!nodo) return 1;
    int32_t r = 0;
    if (nodo->GetHijo("BICHOS")) {
        m_modoLista = 1;
        m_lista = ListaRequerida(nodo->GetCadenaPtr("BICHOS", nullptr));
        r |= m_lista < 0;
    } else {
        nodo->GetCadena("BICHO", m_contenedor, sizeof(m_contenedor), "");
        AvisaBicho(m_contenedor, "BICHO");
    }
    const char* tipo = nodo->GetCadenaPtr("TIPO_BICHO", "");
    m_tipo = servicios_guion::FindTipoObjeto(tipo);
    // A type name that is not found fails the load, unlike a container name, which is only
    // reported.
    if (m_tipo < 0) {
        TrazaGuion("ERR: TIPO_BICHO \"%s\" no es un tipo de objeto", tipo);
        r = 1;
    }
    m_todos = nodo->GetBool("NECESARIO_TODOS", false);
    return r;
}

// The full look through the contents. Its result is kept in m_tiene, so it runs at Start and when
// a recheck is pending, not on every test.
bool CondTipoBichoEnBichos::Tiene() const {
    if (m_modoLista) {
        const CListaBichos* l = m_pGuion->GetListas().GetLista(m_lista);
        return l && l->TienenItemDeTipo(m_tipo, m_todos);
    }
    return m_pContenedor.Get() && m_pContenedor.Get()->TieneItemDeTipo(m_tipo);
}

bool CondTipoBichoEnBichos::EsContenedor(const CBicho* b) const {
    if (m_modoLista) {
        const CListaBichos* l = m_pGuion->GetListas().GetLista(m_lista);
        return l && l->Contiene(b);
    }
    // The null test keeps a missing container from matching an empty reference.
    return b && b == m_pContenedor.Get();
}

void CondTipoBichoEnBichos::Start() {
    // The reference must be set first, because Tiene reads m_pContenedor.
    Restore();
    m_tiene = Tiene();
}

// Only the reference is rebuilt; m_tiene and m_recomprobar keep the values read from the saved
// game.
void CondTipoBichoEnBichos::Restore() {
    m_pContenedor.Set(m_modoLista ? nullptr : BuscaBicho(m_contenedor));
}

void CondTipoBichoEnBichos::Test() {
    // The recheck waits until here, so several changes between two tests cost a single look, made
    // on the contents as they stand now.
    if (m_recomprobar) {
        m_tiene = Tiene();
        m_recomprobar = 0;
    }
    SetRespuesta(m_tiene != 0);
}

void CondTipoBichoEnBichos::OnMeteObjeto(CBicho* objeto, CBicho* contenedor) {
    if (!objeto || objeto->GetTipoObjeto() != m_tipo || !EsContenedor(contenedor)) return;
    // When every container of the list must have one, a single insertion proves nothing and a
    // recheck is asked for. Otherwise one matching item is enough and the answer is set directly.
    if (m_modoLista && m_todos)
        m_recomprobar = 1;
    else
        m_tiene = 1;
}

void CondTipoBichoEnBichos::OnSacaObjeto(CBicho* objeto, CBicho* contenedor) {
    // A removal matters only while the answer is true, and does not make it false by itself: with
    // two items of the type and one taken out, the recheck still finds the other.
    if (m_tiene && objeto && objeto->GetTipoObjeto() == m_tipo && EsContenedor(contenedor)) m_recomprobar = 1;
}

void CondTipoBichoEnBichos::SerializeClase(CCursorGrabacion& c) {
    c.I32(m_lista);
    c.Nombre(m_contenedor, 32);
    c.U8(m_modoLista);
    c.U8(m_todos);
    c.I32(m_tipo);
    // A pending recheck is saved with the last answer, so a change made just before saving is
    // still looked at by the first test afterwards.
    c.U8(m_recomprobar);
    c.U8(m_tiene);
    c.Relleno(2);
}

// With no optional key given, the condition asks for all of the list, living or not, and accepts
// gagged creatures. A list or a zone that does not resolve fails the load.
int32_t CondBichosEnZona::LoadParametros(const CNodoEtiqueta* nodo) {
    if (!nodo) return 1;
    m_lista = ListaRequerida(nodo->GetCadenaPtr("BICHOS", nullptr));
    m_zona = ZonaRequerida(nodo, "ZONA");
    m_soloVivos = nodo->GetBool("SOLO_VIVOS", false);
    m_permiteAmordazados = nodo->GetBool("PERMITE_AMORDAZADOS", true);
    m_todos = nodo->GetBool("NECESARIO_TODOS", true);
    return m_lista < 0 || m_zona < 0 ? 1 : 0;
}

void CondBichosEnZona::Test() {
    const CListaBichos* l = m_pGuion->GetListas().GetLista(m_lista);
    if (!l) return;
    const CGestorZonasMapa& z = m_pGuion->GetZonas();
    if (m_todos)
        SetRespuesta(m_soloVivos && !m_permiteAmordazados ? l->TodosEnZonaSinMarca(z, m_zona, true)
                                                          : l->TodosEnZona(z, m_zona, m_soloVivos));
    else
        SetRespuesta(m_permiteAmordazados ? l->AlgunoEnZona(z, m_zona, m_soloVivos)
                                          : l->AlgunoEnZonaSinMarca(z, m_zona, m_soloVivos));
}

void CondBichosEnZona::SerializeClase(CCursorGrabacion& c) {
    // The list and the zone are saved as the numbers resolved at load, not as names, so they mean
    // the same only against the same lists and zones.
    c.I32(m_lista);
    c.I32(m_zona);
    c.U8(m_soloVivos);
    c.U8(m_permiteAmordazados);
    c.U8(m_todos);
}
