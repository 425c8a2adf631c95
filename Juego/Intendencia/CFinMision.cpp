// The mission end: reading "FINMISION", the per-tick evaluation, raising and applying results.
#include "Juego/Intendencia/CFinMision.h"

#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Mision/CEstadisticasMision.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Mision/IAplicacionMision.h"
#include "utils/Textos/CTablaTextos.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// What the mission-complete step hands on: the score of the local player's slot, then his grades of
// criteria 1 to 8; all 0 without the mission's statistics.
void ValoresEstadisticas(int32_t valores[9]) {
    std::memset(valores, 0, 9 * sizeof(int32_t));
    const CEstadisticasMision* e = g_pEstadisticasMision;
    if (!e) return;
    const int32_t jugador = CEstadisticasMision::kJugadorLocal;
    valores[0] = e->GetPuntuacion(jugador);
    for (int32_t criterio = 1; criterio <= 8; ++criterio)
        valores[criterio] = e->GetNota(criterio, jugador);
}

// A network game's end goes to every player through its statistics, never the single player's screens;
// false outside a network game. A failure hands on its text: the players are told why the game ended.
bool PostFinRed(CMision& mision, bool fracaso = false, const char16_t* texto = u"") {
    if (!mision.IsPartidaRed()) return false;
    // Without statistics nothing is posted, yet the answer is still true, so the caller does not
    // fall back to the single player's screens.
    if (g_pEstadisticasMision) mision.PostFinMision5(fracaso, texto);
    return true;
}

// Packs four characters into one number, the first in the highest byte: "IT01" becomes 0x49543031.
// The array parameter of five accepts only literals of exactly four characters, and the uint8_t
// casts keep a negative char from spilling into the higher bytes.
constexpr uint32_t T(const char (&c)[5]) {
    return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 | uint32_t(uint8_t(c[2])) << 8 |
           uint32_t(uint8_t(c[3]));
}

// The end kinds in their stored order.
const CFinMision::CTipoFin kTipos[CFinMision::NUM_TIPOS] = {
    {1, int32_t(T("IT01")), int32_t(T("SCAP")), 0, 1, 150, 0, 1, 0, 0},
    {4, int32_t(T("IT04")), int32_t(T("SCAP")), 0, 1, 100, 0, 1, 0, 0},
    {0, int32_t(T("IT00")), int32_t(T("SCAP")), 0, 1, 0, 0, 0, 0, 0},
    {6, int32_t(T("IT06")), int32_t(T("SCAP")), 1, 1, 100, 1, 1, 0, 0},
    {11, int32_t(T("IT12")), int32_t(T("SCAP")), 2, 0, 50, 1, 1, 0, 0},
    {9, int32_t(T("IT07")), int32_t(T("SCAP")), 3, 2, 100, 0, 1, 0, 0},
    {7, int32_t(T("IT06")), int32_t(T("SCAP")), 3, 0, 100, 0, 1, 0, 0},
    {5, int32_t(T("IT05")), int32_t(T("SCAP")), 3, 0, 0, 0, 1, 0, 0},
    {10, int32_t(T("IT10")), int32_t(T("SCAP")), 4, 0, 90, 1, 1, 0, 0},
    {8, int32_t(T("----")), int32_t(T("SCAP")), 4, 0, 100, 1, 1, 1, 0},
    {2, int32_t(T("IT02")), int32_t(T("SCAP")), 5, 0, 50, 1, 1, 0, 0},
    {3, int32_t(T("IT03")), int32_t(T("SCAP")), 5, 0, 50, 1, 1, 0, 0},
};

// What an escape vehicle, VIP or objective that no entity bears does to the mission end.
constexpr const char* kNoExiste = "no existe en el mundo; el fin de mision se apaga";

bool Muerto(const CBicho* b) {
    // An entity that left the world counts as dead: nothing of it can still be saved.
    return !b || !b->EstaVivo();
}

// Never returns null: a missing table or text gives a static empty string, so callers pass the
// result on without a check.
const char16_t* Texto(int32_t codigo, bool deMision) {
    static const char16_t kVacio[] = u"";
    CTablaTextos* tabla = deMision ? g_pTablaTextosMision : g_pTablaTextos;
    int error = 0;
    const char16_t* t = tabla ? tabla->GetTexto(uint32_t(codigo), &error) : nullptr;
    return t ? t : kVacio;
}

} // namespace

// Turns a kind's code into its position, which is what the tables, the waiting result and the save
// use. The two differ: code 8 sits at position 9. A code not in the table gives 0, the position of
// code 1, so callers must pass a known one.
int32_t CFinMision::FindIndice(int32_t codigo) {
    int32_t indice = 0;
    for (int32_t i = 0; i < NUM_TIPOS; ++i)
        if (kTipos[i].id == codigo) indice = i;
    return indice;
}

void CFinMision::Reset() {
    // The assignment below wipes every member, so the link to the script is put aside first and
    // restored after it.
    CSeccionesScript* guion = m_pGuion;
    *this = CFinMision();
    m_pGuion = guion;
    // The object works on its own copy of the kinds because their texts and launched marks change
    // during a mission.
    std::copy(std::begin(kTipos), std::end(kTipos), m_tipos.begin());
}

void CFinMision::Free() {
    m_objetivos.clear();
    m_vips.clear();
    m_vehiculo.Clear();
    m_cargado = 0;
}

int32_t CFinMision::Load(const CNodoEtiqueta* nodo) {
    Free();
    Reset();
    if (!nodo) return 0;
    m_cargado = 1;
    // Only the presence of the key counts, whatever its value; state 1 makes Update return before
    // any evaluation.
    m_estado = nodo->GetHijo("DESACTIVAR_FINMISION") ? 1 : 0;
    CMundo* mundo = m_pGuion ? m_pGuion->GetMundo() : nullptr;
    CListaFlags* flags = m_pGuion ? &m_pGuion->GetFlags() : nullptr;
    auto Avisa = [&](const char* nombre, const char* efecto) {
        if (m_pGuion) m_pGuion->AvisaCarga(nombre, efecto);
    };
    // An unknown flag is reported and gives -1, which the two users read in opposite ways: an
    // abort pair with -1 is skipped, while a -1 in m_flagConseguido lets the success through.
    auto Flag = [&](const char* nombre, const char* efecto) -> int32_t {
        const int32_t i = flags ? flags->FindFlag(nombre) : -1;
        if (i < 0) Avisa(nombre, efecto);
        return i;
    };
    // Names are checked against the world that loaded the script (without one they wait for the
    // first tick); the first tick switches the evaluation off when one is still missing.
    auto Existe = [&](const char* nombre) {
        if (mundo && !mundo->FindBicho(nombre)) Avisa(nombre, kNoExiste);
    };
    if (nodo->GetHijo("VEHICULOHUIDA")) {
        nodo->GetCadena("VEHICULOHUIDA", m_nombreVehiculo, sizeof(m_nombreVehiculo), "");
        // This mark, not the name, later selects the vehicle rules, so a vehicle that cannot be
        // found still counts as required.
        m_hayVehiculoHuida = 1;
        Existe(m_nombreVehiculo);
    }
    if (const CNodoEtiqueta* especiales = nodo->GetHijo("OBJETIVOS_ESPECIALES")) {
        if (const CNodoEtiqueta* abortados = especiales->GetHijo("FLAGS_ABORTADOS")) {
            // Pairs past the record's room, and an unpaired last item, are left out.
            const int32_t items = abortados->GetNumItems();
            if (items > 2 * MAX_ABORTADOS || items % 2 != 0) {
                char que[96];
                std::snprintf(que, sizeof(que), "FLAGS_ABORTADOS tiene %d elementos; se leen %d pares", items,
                              std::min(items / 2, MAX_ABORTADOS));
                Avisa("FLAGS_ABORTADOS", que);
            }
            // Rounds down to whole pairs: 7 items give 3 pairs, if there is room, and the seventh
            // item is dropped.
            const int32_t n = std::min(items / 2, MAX_ABORTADOS);
            for (int32_t k = 0; k < n; ++k) {
                char nombre[32], texto[32];
                // Pair k lies at items 2k and 2k+1, the flag first and then its text; pair 1 is
                // items 2 and 3.
                abortados->GetItem(2 * k)->ToCadena(nombre, sizeof(nombre));
                abortados->GetItem(2 * k + 1)->ToCadena(texto, sizeof(texto));
                // An unknown flag keeps its slot as -1, so flags and texts stay aligned by k.
                m_flagsAbortados[size_t(k)] = Flag(nombre, "FLAGS_ABORTADOS: el flag no existe; no aborta");
                m_textosAbortados[size_t(k)] = int32_t(CodigoEvento(texto));
            }
            m_numAbortados = n;
        }
        if (especiales->GetHijo("FLAG_CONSEGUIDO")) {
            char nombre[32];
            especiales->GetCadena("FLAG_CONSEGUIDO", nombre, sizeof(nombre), "");
            m_flagConseguido = Flag(nombre, "FLAG_CONSEGUIDO: el flag no existe; cuenta como puesto");
        }
    }
    if (nodo->GetHijo("ZONA_HUIDA")) {
        char zona[256];
        nodo->GetCadena("ZONA_HUIDA", zona, sizeof(zona), "");
        // -1 stands both for a zone that was not found and for none given; EvalCondiciones then
        // treats any place as the escape zone when it decides who is out.
        m_zonaHuida = m_pGuion ? m_pGuion->GetZonas().FindZona(zona) : -1;
        if (m_zonaHuida < 0) Avisa(zona, "ZONA_HUIDA no es una zona del mapa; no hay zona de huida");
    }
    const CNodoEtiqueta* objetivos = nodo->GetHijo("OBJETIVOS");
    for (int i = 0; objetivos && i < objetivos->GetNumItems() && i < kMaxGuardados; ++i) {
        m_objetivos.emplace_back();
        // The 40 must match the width Serialize gives these names.
        objetivos->GetItem(i)->ToCadena(m_objetivos.back().nombre, 40);
        Existe(m_objetivos.back().nombre);
    }
    const CNodoEtiqueta* vips = nodo->GetHijo("BICHOSVIP");
    for (int i = 0; vips && i < vips->GetNumItems() && i < kMaxGuardados; ++i) {
        const CNodoEtiqueta* v = vips->GetItem(i);
        m_vips.emplace_back();
        v->GetCadena("BICHO", m_vips.back().nombre, 40, "");
        // Only the value 1 obliges a VIP to flee; any other number counts as 0.
        m_vips.back().tieneQueHuir = v->GetInt("TIENEQUEHUIR", 0) == 1 ? 1 : 0;
        Existe(m_vips.back().nombre);
    }
    // With exactly one VIP, kind 3 gets another text. The change goes to this mission's copy, so
    // the next Reset undoes it.
    if (m_vips.size() == 1) m_tipos[size_t(FindIndice(3))].texto1 = int32_t(T("IT11"));
    // Only reports the excess; the cut itself is made in ShowResultado.
    if (const std::u16string subtitulo = GetSubtitulo(); subtitulo.size() > MAX_SUBTITULO) {
        char que[96];
        std::snprintf(que, sizeof(que), "el subtitulo tiene %zu caracteres; el resumen muestra %zu",
                      subtitulo.size(), MAX_SUBTITULO);
        Avisa("SUBTITULO", que);
    }
    return 0;
}

// Links the vehicle, the VIPs and the objectives to the creatures bearing their names. With apaga
// set, the first missing name is reported and ends the work with false, leaving the later ones
// unlinked. Without it, missing names just get a null reference and the answer is true.
bool CFinMision::ResuelveTodos(bool apaga) {
    CMundo* mundo = m_pGuion ? m_pGuion->GetMundo() : nullptr;
    auto Busca = [&](CRefBicho& ref, const char* nombre) {
        CBicho* b = mundo ? mundo->FindBicho(nombre) : nullptr;
        // Also set when nothing was found, so no earlier link survives.
        ref.Set(b);
        if (!b && apaga && m_pGuion) m_pGuion->AvisaCarga(nombre, kNoExiste);
        return b != nullptr || !apaga;
    };
    if (m_hayVehiculoHuida && !Busca(m_vehiculo, m_nombreVehiculo)) return false;
    for (CVipFin& v : m_vips)
        if (!Busca(v.bicho, v.nombre)) return false;
    for (CObjetivoFin& o : m_objetivos)
        if (!Busca(o.bicho, o.nombre)) return false;
    return true;
}

// Answers 0 when every name was found; otherwise it switches the evaluation off through state 1
// and answers 1.
int32_t CFinMision::ResolveNombres() {
    if (ResuelveTodos(true)) return 0;
    m_estado = 1;
    return 1;
}

// Needed after a read, because Serialize rebuilds the VIP and objective records with their names
// only. A creature no longer in the world is left null here, and EvalCondiciones then counts it as
// dead instead of switching the mission end off.
void CFinMision::RelinkNombres() {
    ResuelveTodos(false);
}

void CFinMision::OnBichoEliminado(CBicho* bicho) {
    if (m_estado != 0 || m_objetivos.empty() || m_numEliminados >= int32_t(m_objetivos.size())) return;
    // There is no break: a creature listed twice counts twice, which is needed because the total
    // is compared with the length of the list.
    for (CObjetivoFin& o : m_objetivos)
        if (o.bicho.Get() == bicho) ++m_numEliminados;
}

bool CFinMision::EnZona(const CBicho* bicho) const {
    return m_pGuion && m_pGuion->GetZonas().IsBichoEnZona(bicho, m_zonaHuida);
}

// Works out this tick's facts from the world and the flags without raising anything. EvalResultado
// and ShowResultado read them, so it has to run before both.
void CFinMision::EvalCondiciones() {
    // Starts at 1 and is cleared only by a living VIP still in play. A dead VIP does not clear it,
    // so with one dead and one out of play both this and m_vipMuerto are 1.
    m_vipsFueraDeJuego = 1;
    m_vipMuerto = 0;
    for (const CVipFin& v : m_vips) {
        const CBicho* b = v.bicho.Get();
        if (Muerto(b))
            m_vipMuerto = 1;
        else if (!(b->GetFlags(11) & EST_FUERA_DE_JUEGO))
            m_vipsFueraDeJuego = 0;
    }
    m_vehiculoDestruido = m_algunVipFuera = m_todosVipFuera = m_algunVipEnVehiculo = 0;
    m_todosVipEnVehiculo = m_vehiculoEnZona = m_abortado = m_flagConseguidoPuesto = m_exitoPermitido = 0;
    if (m_hayVehiculoHuida) {
        const CBicho* vehiculo = m_vehiculo.Get();
        // Starts at 1 and falls with the first VIP who must flee and is not aboard; with two of
        // them and one aboard, "some" is 1 and "all" is 0. If no VIP has to flee, it stays 1.
        m_todosVipEnVehiculo = 1;
        m_vehiculoDestruido = Muerto(vehiculo) ? 1 : 0;
        for (const CVipFin& v : m_vips) {
            if (!v.tieneQueHuir) continue;
            if (v.bicho.Get() && vehiculo && v.bicho.Get()->GetPadre() == vehiculo)
                m_algunVipEnVehiculo = 1;
            else
                m_todosVipEnVehiculo = 0;
        }
        m_vehiculoEnZona = (m_zonaHuida == -1 || EnZona(vehiculo)) ? 1 : 0;
        // Being aboard counts as having escaped only while the vehicle is intact and inside the
        // zone, or anywhere when there is no zone.
        if (!m_vehiculoDestruido && m_vehiculoEnZona) {
            m_todosVipFuera = m_todosVipEnVehiculo;
            m_algunVipFuera = m_algunVipEnVehiculo;
        }
    } else {
        // Without a vehicle each VIP is judged by his own position. If there is no zone either,
        // all count as out from the first tick, and success depends only on the objectives and the
        // flag.
        m_todosVipFuera = 1;
        for (const CVipFin& v : m_vips) {
            if (!v.tieneQueHuir) continue;
            if (m_zonaHuida == -1 || EnZona(v.bicho.Get()))
                m_algunVipFuera = 1;
            else
                m_todosVipFuera = 0;
        }
    }
    // Tests the VIPs themselves and not the vehicle, which lets EvalResultado tell apart VIPs who
    // reached the zone but are not aboard.
    m_todosVipEnZona = 1;
    for (const CVipFin& v : m_vips)
        if (v.tieneQueHuir && !EnZona(v.bicho.Get())) m_todosVipEnZona = 0;
    const CListaFlags* flags = m_pGuion ? &m_pGuion->GetFlags() : nullptr;
    for (int32_t k = 0; k < m_numAbortados && !m_abortado; ++k) {
        if (m_flagsAbortados[size_t(k)] == -1) continue;
        m_abortado = flags ? flags->GetValor(m_flagsAbortados[size_t(k)]) : 0;
        // The text is written before it is known whether the flag was set, but the loop ends at
        // the first set flag, so on an abort kind 8 holds the text of the pair that caused it.
        m_tipos[size_t(FindIndice(8))].texto1 = m_textosAbortados[size_t(k)];
    }
    if (m_flagConseguido != -1) m_flagConseguidoPuesto = flags ? flags->GetValor(m_flagConseguido) : 0;
    // Without a required flag success is always allowed.
    m_exitoPermitido = (m_flagConseguidoPuesto || m_flagConseguido == -1) ? 1 : 0;
    // An empty list counts as done, since 0 equals 0.
    m_objetivosEliminados = m_numEliminados == int32_t(m_objetivos.size()) ? 1 : 0;
    m_fracaso = (m_vipMuerto || m_abortado) ? 1 : 0;
}

// Picks at most one result per tick: the first branch that applies wins, so the order of the tests
// is their precedence. The conditions usually stay true for many ticks; the notice marks here and
// the launched marks in RaiseResultado keep a result from being raised over and over.
void CFinMision::EvalResultado() {
    // Stands before the test for VIPs, so a mission without any can still be aborted by a flag,
    // though no other result is raised for it.
    if (m_abortado) return RaiseResultado(8);
    if (m_vips.empty()) return;
    if (m_vipsFueraDeJuego && !m_avisoVipDado) {
        RaiseResultado(3);
    } else if (m_vipMuerto && !m_avisoVipDado) {
        RaiseResultado(2);
        // Once this is set, both VIP branches and the vehicle branch are skipped, and later ticks
        // go on to the tests below.
        m_avisoVipDado = 1;
    } else if (m_vehiculoDestruido && !m_avisoVehiculoDado && !m_avisoVipDado) {
        RaiseResultado(7);
        m_avisoVehiculoDado = 1;
    } else if (m_todosVipFuera && m_objetivosEliminados && m_exitoPermitido) {
        // The demo mode runs once: when its time is up the success it held back goes on.
        if (m_pGuion && m_pGuion->GetModoDemo().IsActivado() && !m_pGuion->GetModoDemo().IsExpirado()) {
            // Holds the success back and starts the demo instead. Update skips this method while
            // the demo runs; once it has expired, the same conditions lead past this block to kind
            // 9.
            m_pGuion->GetModoDemo().Start([](void* g, uint32_t ev) { static_cast<CSeccionesScript*>(g)->SendEvento(ev); },
                                          m_pGuion);
            return;
        }
        RaiseResultado(9);
        m_exitoLanzado = 1;
        return;
    } else if (m_todosVipFuera && !m_objetivosEliminados && m_avisoZonaArmado) {
        RaiseResultado(0);
        // Kind 0 may be raised repeatedly, so this mark limits it to once per arrival: it is armed
        // again only after a tick in which not all the VIPs are out.
        m_avisoZonaArmado = 0;
        return;
    } else if (m_todosVipEnZona && m_objetivosEliminados && m_hayVehiculoHuida && !m_todosVipFuera) {
        // Everyone is in the zone and the objectives are done, but the VIPs have not all left by
        // the vehicle.
        RaiseResultado(4);
    } else if (m_algunVipFuera && m_objetivosEliminados && !m_todosVipFuera && m_exitoPermitido) {
        RaiseResultado(1);
    } else if (m_pGuion) {
        // The last resort, when no other branch applied: the result is raised once the list counts
        // nobody alive.
        const int32_t control = m_pGuion->GetListas().FindLista("CONTROL_BICHOS");
        if (const CListaBichos* lista = m_pGuion->GetListas().GetLista(control);
            lista && lista->CuentaVivos(false) == 0)
            RaiseResultado(11);
    }
    // Reached only by the branches that do not return above.
    if (!m_todosVipFuera) m_avisoZonaArmado = 1;
}

// Raises a kind by its code: a spent one-time kind is dropped, a waiting result is kept unless the
// new one outranks it, and the rest is either delayed or shown at once.
void CFinMision::RaiseResultado(int32_t codigo) {
    const int32_t indice = FindIndice(codigo);
    CTipoFin& tipo = m_tipos[size_t(indice)];
    if (tipo.unaVez && tipo.lanzado) return;
    if (m_hayDiferido) {
        // On equal priority the waiting result stays. Kind 2, with priority 5, therefore replaces
        // a waiting kind 9, with priority 3, but not a waiting kind 3, which also has 5.
        if (tipo.prioridad <= m_prioridadDiferido) {
            // A kind that loses against the waiting one is not spent: it may be raised again once
            // the waiting result is gone.
            if (tipo.encolable && std::find(m_cola.begin(), m_cola.end(), indice) == m_cola.end() &&
                m_cola.size() < size_t(NUM_TIPOS))
                m_cola.push_back(indice);
            return;
        }
        m_hayDiferido = 0;
    }
    // Set when raised and not when shown, so the next tick does not raise a one-time kind again
    // while it is still waiting.
    tipo.lanzado = 1;
    TrazaGuion("fin de mision: se lanza el tipo %d (retardo %d)", codigo, tipo.retardo);
    if (tipo.retardo > 0 && IsAvisoCompletaPermitido()) {
        m_hayDiferido = 1;
        m_prioridadDiferido = tipo.prioridad;
        // Update counts down in the same tick that raised the result, so a delay of 50 shows it on
        // the fiftieth Update, counting that one.
        m_cuentaDiferido = tipo.retardo;
        m_indiceDiferido = indice;
        return;
    }
    ShowResultado(indice);
}

// False means that the caller may go on, either because there is no application or because the
// network end is ready. Otherwise it stores the result and moves to state 2, in which Update calls
// ShowResultado each tick and so asks here again; m_finRedPedido keeps the request itself to one.
bool CFinMision::EsperaFinRed(int32_t indice) {
    IAplicacionMision* aplicacion = g_pMision ? g_pMision->GetAplicacion() : nullptr;
    if (!aplicacion || aplicacion->IsFinRedListo()) return false;
    if (!m_finRedPedido) aplicacion->PideFinRed();
    m_finRedPedido = 1;
    m_estado = 2;
    m_indiceEspera = indice;
    return true;
}

void CFinMision::ShowResultado(int32_t indice) {
    // The stored indices may be -1, which Serialize accepts, so the range is checked before the
    // table is used.
    if (indice < 0 || indice >= NUM_TIPOS) return;
    m_cola.clear();
    CTipoFin& tipo = m_tipos[size_t(indice)];
    // Kind 3 is checked again when its delay ends: if a VIP is back in play, the result is dropped
    // and its mark cleared, so that it can be raised later.
    if (tipo.id == 3 && !m_vipsFueraDeJuego) {
        tipo.lanzado = 0;
        return;
    }
    const bool deMision = tipo.textoMision == 1;
    CMision* mision = g_pMision;
    switch (tipo.forma) {
    case 0:
        // A failure waits as a victory does: a host that left at once would leave a machine a tick
        // behind told that the connection was lost, for a game that ended for everyone.
        if (EsperaFinRed(indice)) return;
        m_finAplicado = tipo.id;
        TrazaGuion("fin de mision: fracaso (tipo %d, %s)", tipo.id,
                   TextoCodigo(uint32_t(tipo.texto1)).c_str());
        // PostFinRed handles network games; only when it answers false does the single player's
        // failure screen follow.
        if (mision && !PostFinRed(*mision, true, Texto(tipo.texto1, deMision)))
            mision->PostFinMision2(Texto(tipo.texto1, deMision), Texto(int32_t(T("IT10")), false));
        break;
    case 1:
        // A notice does not wait for the network and leaves m_estado alone, so the evaluation goes
        // on afterwards.
        m_finAplicado = tipo.id;
        TrazaGuion("fin de mision: aviso (tipo %d, %s)", tipo.id, TextoCodigo(uint32_t(tipo.texto1)).c_str());
        if (mision) mision->PostFinMision1(Texto(tipo.texto1, deMision), Texto(tipo.texto2, deMision));
        break;
    case 2:
    case 3: {
        if (EsperaFinRed(indice)) return;
        m_finAplicado = tipo.id;
        TrazaGuion("fin de mision: victoria (tipo %d, %s)", tipo.id,
                   TextoCodigo(uint32_t(tipo.texto1)).c_str());
        if (mision && PostFinRed(*mision)) break;
        int32_t palabras[9] = {};
        ValoresEstadisticas(palabras);
        // Cut to the limit that Load reports, counted in UTF-16 units. The local string must
        // outlive the call below, which receives a pointer into it.
        const std::u16string subtitulo = GetSubtitulo().substr(0, MAX_SUBTITULO);
        if (mision) mision->PostMisionCompletada(Texto(tipo.texto1, deMision), subtitulo.c_str(), palabras);
        break;
    }
    default:
        break;
    }
}

void CFinMision::Update() {
    // While the network end is pending, nothing is evaluated any more; the stored result is only
    // tried again.
    if (m_estado == 2) return ShowResultado(m_indiceEspera);
    if (m_estado != 0) return;
    EvalCondiciones();
    // The demo's countdown runs with the mission; nothing else would ever end it.
    if (m_pGuion && m_pGuion->GetModoDemo().IsCorriendo()) m_pGuion->GetModoDemo().Tick();
    // Asked again after Tick, so the tick in which the demo stops already evaluates results.
    if (!m_pGuion || !m_pGuion->GetModoDemo().IsCorriendo()) EvalResultado();
    if (m_hayDiferido && --m_cuentaDiferido <= 0) {
        // Cleared before showing, so that the finished result no longer competes by priority with
        // later ones.
        m_hayDiferido = 0;
        ShowResultado(m_indiceDiferido);
    }
}

int32_t CFinMision::Serialize(CCursorGrabacion& c) {
    // The 162-byte block of scalars, in field order and padded to its size.
    c.U8(m_cargado);
    c.U8(m_hayVehiculoHuida);
    c.U8(m_objetivosEliminados);
    c.U8(m_hayDiferido);
    c.I32(m_prioridadDiferido);
    c.I32(m_cuentaDiferido);
    c.I32(m_zonaHuida);
    c.I32(m_indiceDiferido);
    // Local copies: when reading, they hold the stored counts until the lists are sized after the
    // block.
    int32_t numVips = int32_t(m_vips.size()), numObjetivos = int32_t(m_objetivos.size());
    c.Cuenta(numVips);
    c.Cuenta(numObjetivos);
    c.I32(m_numEliminados);
    c.I32(m_flagConseguido);
    // Both arrays are saved whole, however many pairs are in use, because the block has a fixed
    // size.
    for (int32_t& f : m_flagsAbortados)
        c.I32(f);
    for (int32_t& t : m_textosAbortados)
        c.I32(t);
    c.Cuenta(m_numAbortados, MAX_ABORTADOS);
    c.I32(m_estado);
    c.I32(m_indiceEspera);
    // The order of this list is the order of the bytes in the save.
    for (uint8_t* b :
         {&m_finRedPedido, &m_avisoVehiculoDado, &m_avisoVipDado, &m_avisoZonaArmado, &m_vipsFueraDeJuego,
          &m_vipMuerto, &m_vehiculoDestruido, &m_algunVipFuera, &m_todosVipFuera, &m_algunVipEnVehiculo,
          &m_todosVipEnVehiculo, &m_vehiculoEnZona, &m_todosVipEnZona, &m_exitoPermitido, &m_abortado,
          &m_flagConseguidoPuesto, &m_fracaso, &m_exitoLanzado})
        c.U8(*b);
    c.I32(m_finAplicado);
    // The fields above take 150 bytes. A field added to the block must take its bytes from this
    // padding, or everything after it shifts.
    c.Relleno(162 - 150);
    // -1 means no result; any other value must be a position in the kind table, or the read is
    // marked as failed.
    if (!c.Escribe() && !c.Fallo() &&
        (m_indiceDiferido < -1 || m_indiceDiferido >= NUM_TIPOS || m_indiceEspera < -1 ||
         m_indiceEspera >= NUM_TIPOS))
        c.Falla();
    const bool hayObjetivos = c.Presencia(!m_objetivos.empty());
    // Builds new records, whose names are read next; their references stay empty until
    // RelinkNombres.
    if (!c.Escribe()) m_objetivos = std::vector<CObjetivoFin>(hayObjetivos ? size_t(numObjetivos) : 0);
    for (CObjetivoFin& o : m_objetivos)
        c.Nombre(o.nombre, 40);
    const bool hayVips = c.Presencia(!m_vips.empty());
    if (!c.Escribe()) m_vips = std::vector<CVipFin>(hayVips ? size_t(numVips) : 0);
    for (CVipFin& v : m_vips) {
        c.U8(v.tieneQueHuir);
        c.Nombre(v.nombre, 40);
    }
    int32_t numCola = int32_t(m_cola.size());
    c.Cuenta(numCola, NUM_TIPOS);
    const bool hayCola = c.Presencia(!m_cola.empty());
    if (!c.Escribe()) m_cola.assign(hayCola ? size_t(numCola) : 0, 0);
    for (int32_t& i : m_cola) {
        c.I32(i);
        if (!c.Escribe() && (i < 0 || i >= NUM_TIPOS)) c.Falla();
    }
    // The kinds are saved in full because the abort text, the text for a single VIP and the
    // launched marks differ from the constant table.
    for (CTipoFin& t : m_tipos) {
        c.I32(t.id);
        c.I32(t.texto1);
        c.I32(t.texto2);
        c.I32(t.prioridad);
        c.I32(t.forma);
        c.I32(t.retardo);
        c.U8(t.encolable);
        c.U8(t.unaVez);
        c.U8(t.textoMision);
        c.U8(t.lanzado);
    }
    c.Nombre(m_nombreVehiculo, 40);
    return c.Resultado();
}
