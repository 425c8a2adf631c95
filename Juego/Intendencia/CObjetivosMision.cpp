// Objectives, hints and infos: reading "INFOJUG", events and sequences, and their saved form.
#include "Juego/Intendencia/CObjetivosMision.h"

#include "Juego/Geometria/CGestorZonasMapa.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Etiquetas/CLecturaEtiquetas.h"

#include <algorithm>
#include <cstring>

// Holds what the player is told about the mission and changes it as events arrive. Load reads the
// items first and the sequences last, because a sequence's actions are turned into item and zone
// indices while they are read. An event runs the sequences that wait for it and then the rows that
// tie codes to single items; both change an item through Cambia, while a sequence's zone actions
// go to the visible zones. The saved form keeps the definitions together with their state, so
// reading it rebuilds everything without the script's text.
void CZonasVisibles::Remove(int32_t zona) {
    std::erase_if(m_pares, [zona](const CPar& p) { return p.zona == zona; });
}

// The leading byte is written as 1, and its value is not looked at when read. After a failed count
// the list is left empty.
int32_t CZonasVisibles::Serialize(CCursorGrabacion& c) {
    uint8_t cargado = 1;
    c.U8(cargado);
    int32_t n = int32_t(m_pares.size());
    c.Cuenta(n);
    if (!c.Escribe()) m_pares.assign(c.Fallo() ? 0 : size_t(n), CPar{});
    for (CPar& p : m_pares) {
        c.I32(p.zona);
        c.I32(p.tipo);
    }
    return c.Resultado();
}

namespace {

// The position of a name is the type number stored in the items and in saves, so the order has to
// match the TIPO_ constants. The searches below have the length written in their loops.
const char* const kTiposInfo[] = {"PISTA", "OBJETIVO", "OBJETIVO_SEC", "ZONA"};
// In the order of the ACC_ constants, as above. The four actions on items must stay together,
// since the code tests for them as the range from ACC_CONSEGUIDO to ACC_OCULTAR.
const char* const kAcciones[] = {"OCULTAR_TODO", "CONSEGUIDO", "NO_CONSEGUIDO", "VISUALIZAR",
                                 "OCULTAR",      "VIS_ZONA",   "OCULTAR_ZONA"};

uint32_t CodigoClave(const CNodoEtiqueta* item, const char* clave) {
    return CodigoEvento(item->GetCadenaPtr(clave, ""));
}

} // namespace

int32_t CObjetivosMision::FindTipoInfo(const char* nombre) {
    for (int32_t i = 0; i < 4; ++i)
        if (MismoNombre(nombre, kTiposInfo[i])) return i;
    return -1;
}

int32_t CObjetivosMision::FindAccion(const char* nombre) {
    for (int32_t i = 0; i < 7; ++i)
        if (MismoNombre(nombre, kAcciones[i])) return i;
    return -1;
}

// An item can really carry type -1, when its TIPO names none of the known types, so the fallback
// text is reachable.
const char* CObjetivosMision::GetNombreTipoInfo(int32_t i) {
    return i >= 0 && i < 4 ? kTiposInfo[i] : "TIPO INFO DESCONOCIDA";
}

const char* CObjetivosMision::GetNombreAccion(int32_t i) {
    return i >= 0 && i < 7 ? kAcciones[i] : "TIPO ACCION DESCONOCIDA";
}

// Leaves the pointers to the zones and to the visible zones as they are, so Load can clear first
// and still look zones up.
void CObjetivosMision::Free() {
    m_infos.clear();
    m_secuencias.clear();
    m_filas.clear();
    m_cargado = false;
}

// Items of the INFOS section say their own type (conTipo); in the other sections the type comes
// from the section. Gives 1 when a required key is missing.
int32_t CObjetivosMision::LoadItem(const CNodoEtiqueta* item, int32_t tipo, bool conTipo) {
    CInfoJugador info;
    info.tipo = tipo;
    if (!item || !item->GetHijo("NOMBRE") || (conTipo && !item->GetHijo("TIPO"))) {
        TrazaGuion("ERR: INFOJUG: un elemento sin %s", conTipo ? "NOMBRE o TIPO" : "NOMBRE");
        // The failing item still takes its place, so the indices of the rest do not move.
        m_infos.push_back(info);
        return 1;
    }
    if (conTipo) info.tipo = FindTipoInfo(item->GetCadenaPtr("TIPO", ""));
    item->GetCadena("NOMBRE", info.nombre, sizeof(info.nombre), "");
    if (const char* entero = item->GetCadenaPtr("NOMBRE", ""); std::strlen(entero) >= sizeof(info.nombre))
        TrazaGuion("ERR: INFOJUG: \"%s\" pasa de %zu caracteres; se muestra \"%s\"", entero,
                   sizeof(info.nombre) - 1, info.nombre);
    info.visible = item->GetBool("VISINI", false) ? 1 : 0;
    CFilaEventosInfo fila;
    // Taken before the item is added, so it is the index the item is about to get: with five items
    // already in, the row says 5.
    fila.info = int32_t(m_infos.size());
    fila.eventoVisible = CodigoClave(item, "EVVIS");
    fila.eventoInvisible = CodigoClave(item, "EVINV");
    fila.eventoConseguido = CodigoClave(item, "EVCON");
    fila.eventoPendiente = CodigoClave(item, "EVPEN");
    // An item gets a row only when one of its codes is not zero, which keeps OnEventoFilas from
    // walking items that no event changes.
    if (fila.eventoVisible || fila.eventoInvisible || fila.eventoConseguido || fila.eventoPendiente)
        m_filas.push_back(fila);
    m_infos.push_back(info);
    return 0;
}

int32_t CObjetivosMision::LoadLista(const CNodoEtiqueta* lista, int32_t tipo, bool conTipo) {
    int32_t r = 0;
    for (int i = 0; lista && i < lista->GetNumItems(); ++i)
        r = LoadItem(lista->GetItem(i), tipo, conTipo);
    return r;
}

// Fills a sequence that Load has already put in the list. On an error it gives 1 and leaves in it
// what was read up to there.
int32_t CObjetivosMision::LoadSecuencia(const CNodoEtiqueta* nodo, CSecuenciaInfo& s) {
    if (!nodo || !nodo->GetHijo("NOMBRE")) {
        TrazaGuion("ERR: INFOJUG: una secuencia sin NOMBRE");
        return 1;
    }
    nodo->GetCadena("NOMBRE", s.nombre, sizeof(s.nombre), "");
    const char* evento = nodo->GetCadenaPtr("EVENTO", "");
    // -1 stands for a sequence without an event, to be run by index or by name.
    s.evento = evento[0] ? int32_t(CodigoEvento(evento)) : -1;
    s.soloUnaVez = nodo->GetBool("SOLO_UNA_VEZ", true) ? 1 : 0;
    const CNodoEtiqueta* acciones = nodo->GetHijo("ACCIONES");
    if (!acciones) {
        TrazaGuion("ERR: INFOJUG: la secuencia %s no tiene ACCIONES", s.nombre);
        return 1;
    }
    for (int i = 0; i < acciones->GetNumItems(); ++i) {
        const CNodoEtiqueta* a = acciones->GetItem(i);
        // An action is a list: its name, then the item or the zone, then the zone class for
        // VIS_ZONA. One without even a name is skipped.
        if (!a || a->GetNumItems() < 1) continue;
        CAccionInfo accion;
        accion.tipo = FindAccion(TextoEtiqueta(a->GetItem(0), "ACCIONES"));
        const char* nombre = a->GetNumItems() > 1 ? TextoEtiqueta(a->GetItem(1), "ACCIONES") : nullptr;
        // The name is resolved once, here. An item that is not found leaves -1, which Cambia
        // ignores when the sequence runs.
        if (accion.tipo >= ACC_CONSEGUIDO && accion.tipo <= ACC_OCULTAR) {
            accion.info = FindInfo(nombre);
        } else if (accion.tipo == ACC_VIS_ZONA || accion.tipo == ACC_OCULTAR_ZONA) {
            // Without a zone manager the zone stays at -1.
            accion.zona = m_pZonas ? m_pZonas->FindZona(nombre) : -1;
            if (accion.tipo == ACC_VIS_ZONA) {
                bool desconocido = true;
                accion.claseZona = GetTipoZona(
                    a->GetNumItems() > 2 ? TextoEtiqueta(a->GetItem(2), "ACCIONES") : nullptr, &desconocido);
                // Unlike an unknown item or zone, an unknown zone class ends the reading of the
                // sequence.
                if (desconocido) {
                    TrazaGuion("ERR: INFOJUG: la secuencia %s pide una clase de zona desconocida", s.nombre);
                    return 1;
                }
            }
        }
        s.acciones.push_back(accion);
    }
    return 0;
}

int32_t CObjetivosMision::Load(const CNodoEtiqueta* nodo) {
    Free();
    int32_t r = 0;
    if (nodo) {
        // Each section is read only while the result is still 0. The order also fixes the indices:
        // INFOS take the first ones, then main objectives, secondary ones and hints.
        r = LoadLista(nodo->GetHijo("INFOS"), -1, true);
        if (r == 0) r = LoadLista(nodo->GetHijo("OBJETIVOS"), TIPO_OBJETIVO, false);
        if (r == 0) r = LoadLista(nodo->GetHijo("OBJETIVOS_SEC"), TIPO_OBJETIVO_SEC, false);
        if (r == 0) r = LoadLista(nodo->GetHijo("PISTAS"), TIPO_PISTA, false);
        const CNodoEtiqueta* secuencias = r == 0 ? nodo->GetHijo("SECUENCIAS") : nullptr;
        for (int i = 0; secuencias && i < secuencias->GetNumItems(); ++i) {
            m_secuencias.emplace_back();
            r = LoadSecuencia(secuencias->GetItem(i), m_secuencias.back());
        }
    }
    m_cargado = r == 0;
    return r;
}

// The first item of that name wins, in the order in which Load read the sections.
int32_t CObjetivosMision::FindInfo(const char* nombre) const {
    for (int32_t i = 0; i < GetNumInfos(); ++i)
        if (MismoNombre(m_infos[size_t(i)].nombre, nombre)) return i;
    return -1;
}

// The one place where an item's state changes after loading. Being achieved and being visible are
// independent: achieving a hidden objective does not show it. An index out of range is ignored,
// and repeating an action that changes nothing leaves no trace line.
void CObjetivosMision::Cambia(int32_t info, int32_t accion) {
    if (info < 0 || info >= GetNumInfos()) return;
    CInfoJugador& i = m_infos[size_t(info)];
    const uint8_t antesVisible = i.visible, antesConseguido = i.conseguido;
    switch (accion) {
    case ACC_CONSEGUIDO:
        i.conseguido = 1;
        break;
    case ACC_NO_CONSEGUIDO:
        i.conseguido = 0;
        break;
    case ACC_VISUALIZAR:
        i.visible = 1;
        break;
    case ACC_OCULTAR:
        i.visible = 0;
        break;
    default:
        return;
    }
    // Until the interface shows them, the items' changes go to the trace channel.
    if (i.visible != antesVisible || i.conseguido != antesConseguido)
        TrazaGuion("%s \"%s\": %s", GetNombreTipoInfo(i.tipo), i.nombre,
                   i.conseguido != antesConseguido ? (i.conseguido ? "conseguido" : "pendiente")
                                                   : (i.visible ? "visible" : "oculto"));
}

// Lets through only the four actions on items; zone actions need a sequence, which carries the
// zone and its class.
void CObjetivosMision::ApplyAccion(int32_t tipo, int32_t info) {
    if (tipo >= ACC_CONSEGUIDO && tipo <= ACC_OCULTAR) Cambia(info, tipo);
}

// A sequence marked soloUnaVez does nothing after its first run, whether that run came from an
// event, an index or a name.
void CObjetivosMision::RunSecuencia(int32_t indice) {
    if (indice < 0 || size_t(indice) >= m_secuencias.size()) return;
    CSecuenciaInfo& s = m_secuencias[size_t(indice)];
    if (s.soloUnaVez && s.ejecutada) return;
    for (const CAccionInfo& a : s.acciones) {
        if (a.tipo >= ACC_CONSEGUIDO && a.tipo <= ACC_OCULTAR)
            Cambia(a.info, a.tipo);
        else if (a.tipo == ACC_VIS_ZONA && m_pVisibles)
            m_pVisibles->Add(a.zona, a.claseZona);
        else if (a.tipo == ACC_OCULTAR_ZONA && m_pVisibles)
            m_pVisibles->Remove(a.zona);
    }
    // Set for repeatable sequences too, where it does not stop the next run.
    s.ejecutada = 1;
}

// Runs only the first sequence of that name, and does nothing when there is none.
void CObjetivosMision::RunSecuenciaPorNombre(const char* nombre) {
    for (size_t i = 0; i < m_secuencias.size(); ++i)
        if (MismoNombre(m_secuencias[i].nombre, nombre)) return RunSecuencia(int32_t(i));
}

// Sequences go before rows, so when both touch the same item on one event, the row has the last
// word.
void CObjetivosMision::OnEventoFilas(uint32_t codigo) {
    for (size_t i = 0; i < m_secuencias.size(); ++i)
        if (m_secuencias[i].evento == int32_t(codigo)) RunSecuencia(int32_t(i));
    for (const CFilaEventosInfo& f : m_filas) {
        // The four tests are separate because one code may fill several keys, and then their order
        // decides: with the same code in EVVIS and EVINV the item ends hidden, and with it in
        // EVCON and EVPEN it ends pending.
        if (f.eventoConseguido == codigo) Cambia(f.info, ACC_CONSEGUIDO);
        if (f.eventoVisible == codigo) Cambia(f.info, ACC_VISUALIZAR);
        if (f.eventoInvisible == codigo) Cambia(f.info, ACC_OCULTAR);
        if (f.eventoPendiente == codigo) Cambia(f.info, ACC_NO_CONSEGUIDO);
    }
}

// Has to hand over the codes that OnEventoFilas compares with; a new kind of event key must be
// added in both. Repeated codes are passed on as they come.
void CObjetivosMision::AddEscuchas(CCodigosEscuchados& escuchas) const {
    for (const CSecuenciaInfo& s : m_secuencias)
        escuchas.Add(uint32_t(s.evento));
    for (const CFilaEventosInfo& f : m_filas) {
        escuchas.Add(f.eventoConseguido);
        escuchas.Add(f.eventoVisible);
        escuchas.Add(f.eventoInvisible);
        escuchas.Add(f.eventoPendiente);
    }
}

int32_t CObjetivosMision::GetNumObjetivosSec() const {
    return int32_t(std::count_if(m_infos.begin(), m_infos.end(),
                                 [](const CInfoJugador& i) { return i.tipo == TIPO_OBJETIVO_SEC; }));
}

// Visibility plays no part, so a hidden objective counts too; the result never exceeds
// GetNumObjetivosSec.
int32_t CObjetivosMision::GetNumObjetivosSecConseguidos() const {
    return int32_t(std::count_if(m_infos.begin(), m_infos.end(), [](const CInfoJugador& i) {
        return i.tipo == TIPO_OBJETIVO_SEC && i.conseguido;
    }));
}

void CObjetivosMision::TrazaVisibles() const {
    for (const CInfoJugador& i : m_infos)
        if (i.visible) TrazaGuion("%s \"%s\"", GetNombreTipoInfo(i.tipo), i.nombre);
}

// The three counts come first and the arrays after them, each behind a presence flag; an array
// whose flag is off is read as empty whatever its count. The order is the saved format.
int32_t CObjetivosMision::Serialize(CCursorGrabacion& c) {
    int32_t numInfos = GetNumInfos(), numFilas = int32_t(m_filas.size());
    int32_t numSecuencias = int32_t(m_secuencias.size());
    c.Bool(m_cargado);
    c.Relleno(3);
    c.Cuenta(numInfos);
    // LoadItem adds at most one row for each item, so there are never more rows than items.
    c.Cuenta(numFilas, numInfos);
    c.Cuenta(numSecuencias);
    const bool hayInfos = c.Presencia(!m_infos.empty());
    if (!c.Escribe()) m_infos.assign(hayInfos ? size_t(numInfos) : 0, CInfoJugador{});
    for (CInfoJugador& i : m_infos) {
        c.I32(i.tipo);
        c.U8(i.visible);
        c.U8(i.conseguido);
        c.Nombre(i.nombre, 32);
    }
    const bool haySecuencias = c.Presencia(!m_secuencias.empty());
    if (!c.Escribe()) m_secuencias.assign(haySecuencias ? size_t(numSecuencias) : 0, CSecuenciaInfo{});
    for (CSecuenciaInfo& s : m_secuencias) {
        c.Nombre(s.nombre, 32);
        int32_t numAcciones = int32_t(s.acciones.size());
        c.Cuenta(numAcciones);
        c.I32(s.evento);
        c.U8(s.soloUnaVez);
        // Saved so that a sequence that runs only once does not run again after loading.
        c.U8(s.ejecutada);
        const bool hay = c.Presencia(!s.acciones.empty());
        // After a failed read the count is not used for sizing; the list is left empty.
        if (!c.Escribe()) s.acciones.assign(hay && !c.Fallo() ? size_t(numAcciones) : 0, CAccionInfo{});
        for (CAccionInfo& a : s.acciones) {
            c.I32(a.tipo);
            c.I32(a.info);
            c.I32(a.zona);
            c.I32(a.claseZona);
        }
    }
    const bool hayFilas = c.Presencia(!m_filas.empty());
    if (!c.Escribe()) m_filas.assign(hayFilas && !c.Fallo() ? size_t(numFilas) : 0, CFilaEventosInfo{});
    for (CFilaEventosInfo& f : m_filas) {
        c.I32(f.info);
        c.U32(f.eventoVisible);
        c.U32(f.eventoInvisible);
        c.U32(f.eventoConseguido);
        c.U32(f.eventoPendiente);
    }
    // The rows refer to items by index, so one that points outside the items just read makes the
    // whole load fail.
    if (!c.Escribe() && !c.Fallo())
        for (CFilaEventosInfo& f : m_filas)
            if (f.info < 0 || f.info >= GetNumInfos()) c.Falla();
    return c.Resultado();
}
