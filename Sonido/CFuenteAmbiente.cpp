// Ambient sources: delays, continuous loops, muting, and the list that runs the viewed scenario's.
#include "Sonido/CFuenteAmbiente.h"

#include "Sonido/CGestorDatosSonido.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Sonido/CGestorSonidosStatic.h"
#include "Sonido/EnlacesMundoSonido.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

// Plays ambient sounds described by a tag tree, grouped by scenario. A source either loops under a
// handle or counts updates down through a cycle of delays and plays once at the end of each. The
// manager's Load sorts the sources into one slot per scenario, and its Update runs only the slot
// of the scenario in view, stopping the previous one when the view changes. Serialize saves just
// the running state, so the same mission must be loaded before a saved game is read.
CGestorSonidosFisicos* Gestor() {
    return GetMundoSonido().GetGestorSonidos();
}

} // namespace

// A null node still reaches the other overload, which empties the source.
int CFuenteAmbiente::Load(const CNodoEtiqueta* nodo) {
    char esc[32] = {};
    if (nodo) nodo->GetCadena("ESC", esc, sizeof(esc), "");
    return Load(nodo, GetMundoSonido().GetNumEscenario(esc));
}

// Frees the earlier content first, so a null node leaves an empty source and still returns 0. If
// an array cannot be allocated its count stays 0, and the source goes on without those points or
// delays.
int CFuenteAmbiente::Load(const CNodoEtiqueta* nodo, int32_t escenario) {
    Free();
    if (!nodo) return 0;
    if (const CNodoEtiqueta* xyz = nodo->GetHijo("XYZ")) {
        int32_t n = xyz->GetNumItems();
        m_puntos = n > 0 ? new (std::nothrow) float[size_t(n) * 3] : nullptr;
        if (m_puntos) {
            m_numPuntos = n;
            for (int32_t i = 0; i < n; ++i) {
                const CNodoEtiqueta* p = xyz->GetItem(i);
                for (int k = 0; k < 3; ++k) {
                    const CNodoEtiqueta* c = p ? p->GetItem(k) : nullptr;
                    // Points lie flat, three floats each: point 2 takes elements 6 to 8. A missing
                    // coordinate counts as 0.
                    m_puntos[3 * i + k] = c ? c->ToFloat() : 0.0f;
                }
            }
        }
    }
    m_escenario = escenario;
    m_bOmnipresente = nodo->GetBool("OMNIPRESENTE", false);
    char fli[8];
    nodo->GetCadena("FLISONIDO", fli, sizeof(fli), "");
    if (fli[0]) {
        char c[4] = {};
        // The code is made of exactly four bytes: a shorter name is filled with zeros and a longer
        // one is cut.
        std::memcpy(c, fli, strnlen(fli, sizeof(c)));
        m_codigo = CodigoSonido(c);
        if (CGestorSonidosFisicos* g = Gestor()) g->CargaSonido(m_codigo);
    }
    m_bContinuo = nodo->GetBool("CONTINUO", false);
    if (const CNodoEtiqueta* r = nodo->GetHijo("RETARDOS")) {
        int32_t n = r->GetNumItems();
        m_retardos = n > 0 ? new (std::nothrow) int32_t[size_t(n)] : nullptr;
        if (m_retardos) {
            m_numRetardos = n;
            for (int32_t i = 0; i < n; ++i)
                m_retardos[i] = r->GetItem(i) ? r->GetItem(i)->ToInt() : 0;
            // The first delay is waited before the first play. A source without delays keeps the 0
            // set by Free and plays at its first Update.
            m_cuenta = m_retardos[0];
        }
    }
    m_volumen = nodo->GetFloat("VOL", 0.75f);
    m_bCargado = true;
    return 0;
}

void CFuenteAmbiente::Free() {
    delete[] m_puntos;
    delete[] m_retardos;
    m_puntos = nullptr;
    m_retardos = nullptr;
    m_numPuntos = m_numRetardos = m_indiceRetardo = m_cuenta = m_handle = 0;
    m_codigo = 0;
    m_escenario = -1;
    m_bOmnipresente = m_bContinuo = false;
    m_volumen = 0.75f;
    m_bCargado = false;
}

// Values are read into locals and stored only once they fit the loaded source, so a refused one
// keeps its state. With three delays the index must be 0 to 2, without delays it must be 0, and
// only a continuous source may have a handle. The order of the three fields is the saved layout.
int32_t CFuenteAmbiente::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    int32_t cuenta = m_cuenta, indice = m_indiceRetardo, handle = m_handle;
    if (SerializeI32(bEscribe, &cuenta, flujo) != 0 || SerializeI32(bEscribe, &indice, flujo) != 0 ||
        SerializeI32(bEscribe, &handle, flujo) != 0)
        return 1;
    if (bEscribe) return 0;
    if (indice < 0 || indice >= (m_numRetardos > 0 ? m_numRetardos : 1) || handle < 0 ||
        (handle != 0 && !m_bContinuo)) {
        plat::Traza("Sonidos ambiente: una fuente guardada no es de esta mision (retardo %d, handle %d)",
                    indice, handle);
        return 1;
    }
    m_cuenta = cuenta;
    m_indiceRetardo = indice;
    m_handle = handle;
    return 0;
}

// With delays of 100 and 40, the sound plays at the 100th call, again 40 calls later, then after
// another 100, and so on. The countdown goes on even when there is no sound manager to play it.
void CFuenteAmbiente::Update() {
    if (m_bContinuo) return;
    if (--m_cuenta > 0) return;
    CGestorSonidosFisicos* g = Gestor();
    if (g && m_bOmnipresente)
        g->PlaySonido(m_codigo, m_escenario, m_volumen, 0.0f, CGestorSonidosStatic::GRUPO_AMBIENTE);
    else if (g && m_puntos)
        g->PlaySonidoEnPosicion(m_codigo, m_puntos, m_escenario, m_volumen,
                                CGestorSonidosStatic::GRUPO_AMBIENTE, nullptr);
    // Without delays a source plays once and falls silent: there is no next delay to wait.
    if (m_numRetardos == 0) {
        // This count is saved like any other, so a source that has already played stays silent
        // after loading a game.
        m_cuenta = 0x7FFFFFFF;
        return;
    }
    m_indiceRetardo = m_indiceRetardo + 1 < m_numRetardos ? m_indiceRetardo + 1 : 0;
    m_cuenta = m_retardos[m_indiceRetardo];
}

// The handle is the only link to the looping sound: StopContinuo and SetMudo act through it and
// Serialize saves it. Sources that are not continuous are left alone.
void CFuenteAmbiente::PlayContinuo() {
    CGestorSonidosFisicos* g = Gestor();
    if (!m_bContinuo || !g) return;
    if (m_bOmnipresente)
        m_handle = g->PlaySonidoPersistente(m_codigo, m_escenario, m_volumen, 0.0f,
                                            CGestorSonidosStatic::GRUPO_AMBIENTE);
    else
        m_handle = g->PlaySonidoEnPuntos(m_codigo, m_puntos, m_numPuntos, m_escenario, m_volumen,
                                         CGestorSonidosStatic::GRUPO_AMBIENTE);
}

void CFuenteAmbiente::StopContinuo() {
    if (CGestorSonidosFisicos* g = Gestor(); g && m_bContinuo) g->StopSonidoPersistente(m_handle);
}

// Muting sets the volume to 0 instead of stopping the sound, so the handle stays in use and
// m_volumen can be restored. A source with handle 0 has nothing to mute.
void CFuenteAmbiente::SetMudo(bool mudo) {
    CGestorSonidosFisicos* g = Gestor();
    if (g && m_handle != 0) g->SetValorSonido(m_handle, mudo ? 0.0f : m_volumen);
}

void CGestorSonidosAmbiente::Load(const CNodoEtiqueta* lista) {
    const IMundoSonido& mundo = GetMundoSonido();
    Load(lista, mundo.GetNumEscenarios(), [&mundo](const char* n) { return mundo.GetNumEscenario(n); });
}

// Works in two passes: the first counts the sources of each scenario so that each slot gets an
// array of the exact size, the second fills them. Sources in scenarios 0, 2, 0 give counts of 2, 0
// and 1, and slot 1 gets no array. m_bCargado is set only when everything has been loaded.
void CGestorSonidosAmbiente::Load(const CNodoEtiqueta* lista, int32_t numEscenarios,
                                  const std::function<int32_t(const char*)>& buscaEscenario) {
    Free();
    m_numEscenarios = numEscenarios > 0 ? uint32_t(numEscenarios) : 0;
    m_escenarioActual = -1;
    m_bPausado = false;
    // At least one slot is allocated, so a world without scenarios still has a valid array.
    m_slots.reset(new (std::nothrow) CSlot[m_numEscenarios ? m_numEscenarios : 1]);
    if (!m_slots) return;
    const int32_t n = lista ? lista->GetNumItems() : 0;
    // Both passes use this same lookup, and buscaEscenario must answer alike each time: a source
    // counted in one slot and filled into another would overrun its array. Anything outside the
    // world's scenarios becomes -1.
    auto escenarioDe = [&](int32_t i) {
        const CNodoEtiqueta* item = lista->GetItem(i);
        if (!item) return -1;
        char esc[32];
        item->GetCadena("ESC", esc, sizeof(esc), "");
        const int32_t s = buscaEscenario(esc);
        return s >= 0 && uint32_t(s) < m_numEscenarios ? s : -1;
    };
    std::unique_ptr<uint32_t[]> cuentas(new (std::nothrow) uint32_t[m_numEscenarios ? m_numEscenarios : 1]());
    if (!cuentas) return;
    for (int32_t i = 0; i < n; ++i)
        if (int32_t s = escenarioDe(i); s >= 0) ++cuentas[s];
    for (uint32_t s = 0; s < m_numEscenarios; ++s) {
        if (cuentas[s] == 0) continue;
        m_slots[s].fuentes.reset(new (std::nothrow) CFuenteAmbiente[cuentas[s]]);
        if (!m_slots[s].fuentes) return;
    }
    for (int32_t i = 0; i < n; ++i) {
        const int32_t s = escenarioDe(i);
        if (s < 0) {
            // A source of a scenario this world does not have would never be heard.
            plat::Traza("Sonidos ambiente: el sonido %d nombra un escenario que el mundo no tiene", i);
            continue;
        }
        CSlot& slot = m_slots[s];
        const int r = slot.fuentes[slot.num].Load(lista->GetItem(i), s);
        ++slot.num;
        if (r != 0) return;
    }
    m_bCargado = true;
    uint32_t total = 0;
    for (uint32_t e = 0; e < m_numEscenarios; ++e)
        total += m_slots[e].num;
    plat::Traza("Sonidos ambiente: %u fuentes en %u escenarios", total, m_numEscenarios);
}

void CGestorSonidosAmbiente::Free() {
    if (!m_bCargado) return;
    for (uint32_t s = 0; s < m_numEscenarios; ++s) {
        CSlot& slot = m_slots[s];
        for (uint32_t i = slot.num; i-- > 0;)
            slot.fuentes[i].Free();
        slot.fuentes.reset();
        slot.num = 0;
    }
    m_slots.reset();
    m_bCargado = false;
}

// Returns 0 for -1, for a scenario out of range and when nothing is loaded, so loops bounded by it
// need no check of their own before indexing m_slots.
uint32_t CGestorSonidosAmbiente::GetNumFuentes(int32_t escenario) const {
    return m_slots && escenario >= 0 && uint32_t(escenario) < m_numEscenarios ? m_slots[escenario].num : 0;
}

void CGestorSonidosAmbiente::StopEscenario(int32_t escenario) {
    for (uint32_t i = 0; i < GetNumFuentes(escenario); ++i)
        m_slots[escenario].fuentes[i].Stop();
}

// Reaches the sources of all scenarios, not just the one in view. Asking for the state already set
// does nothing.
void CGestorSonidosAmbiente::SetPausa(bool pausa) {
    if (pausa == m_bPausado) return;
    for (uint32_t s = 0; s < m_numEscenarios && m_slots; ++s)
        for (uint32_t i = 0; i < m_slots[s].num; ++i)
            m_slots[s].fuentes[i].SetSilencio(pausa);
    m_bPausado = pausa;
}

// Only the viewed scenario's countdowns advance; those of the others, and all of them during a
// pause, stay where they were.
void CGestorSonidosAmbiente::Update() {
    if (!m_slots) return;
    const int32_t visto = GetVistaSonido().GetEscenarioActivo();
    bool cambio = false;
    if (visto != m_escenarioActual) {
        // Load leaves -1 here, meaning that no scenario has been run yet and there is nothing to
        // stop.
        if (m_escenarioActual != -1) StopEscenario(m_escenarioActual);
        cambio = true;
    }
    if (!m_bPausado)
        for (uint32_t i = 0; i < GetNumFuentes(visto); ++i) {
            CFuenteAmbiente& fuente = m_slots[visto].fuentes[i];
            fuente.Update();
            // Done only in the update that sees the change; repeating it each time would start the
            // sources again and again.
            if (cambio) fuente.Start();
        }
    m_escenarioActual = visto;
}

// The loaded flag, the number of scenarios and the number of sources in each must match what is
// loaded now. A mismatch returns 1, possibly after some sources have taken their saved values, so
// the caller must treat the whole load as failed.
int32_t CGestorSonidosAmbiente::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    uint8_t cargado = m_bCargado ? 1 : 0, pausado = m_bPausado ? 1 : 0;
    int32_t actual = m_escenarioActual;
    uint32_t numEscenarios = m_numEscenarios;
    if (SerializeU8(bEscribe, &cargado, flujo) != 0 || SerializeI32(bEscribe, &actual, flujo) != 0 ||
        SerializeU32(bEscribe, &numEscenarios, flujo) != 0 || SerializeU8(bEscribe, &pausado, flujo) != 0)
        return 1;
    if (!bEscribe && ((cargado != 0) != m_bCargado || numEscenarios != m_numEscenarios || actual < -1 ||
                      actual >= int32_t(numEscenarios) || pausado > 1)) {
        plat::Traza("Sonidos ambiente: la partida no es de estos sonidos (%u escenarios, actual %d)",
                    numEscenarios, actual);
        return 1;
    }
    for (uint32_t s = 0; s < m_numEscenarios && m_slots; ++s) {
        uint32_t num = m_slots[s].num;
        if (SerializeU32(bEscribe, &num, flujo) != 0) return 1;
        // Checked before the loop below, which uses the saved number to index this slot's array.
        if (!bEscribe && num != m_slots[s].num) {
            plat::Traza("Sonidos ambiente: la partida tiene %u sonidos en el escenario %u y la mision %u",
                        num, s, m_slots[s].num);
            return 1;
        }
        for (uint32_t i = 0; i < num; ++i)
            if (m_slots[s].fuentes[i].Serialize(bEscribe, flujo) != 0) return 1;
    }
    if (!bEscribe) {
        // Set directly, so if the view is still on that scenario the next Update sees no change
        // and neither stops nor restarts its sources.
        m_escenarioActual = actual;
        // The sources were read unmuted: the saved pause mutes them as the game left them.
        m_bPausado = false;
        // SetPausa ignores a state that is already set, so it needs the false above to act on a
        // saved pause.
        SetPausa(pausado != 0);
    }
    return 0;
}
