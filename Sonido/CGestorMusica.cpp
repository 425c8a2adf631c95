// The mission music: entries, the scenario map, the slots and the parked positional piece.
#include "Sonido/CGestorMusica.h"

#include "Plataforma/Traza.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Sonido/EnlacesMundoSonido.h"
#include "Sonido/EstadoAplicacionSonido.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/CFlujoGrabacion.h"
#include "utils/LittleEndian.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <strings.h>

namespace {

// Turns the mission's music node into a table of pieces and a map from scenario to table index,
// then keeps the current slot's stream matched to the scenario in view. Load builds both tables
// and leaves the state CALLADO; Activa moves it to SIGUIENDO, the state in which Update changes
// pieces by calling StopMusica and then PlayMusica. That order matters, because m_bAparcando still
// describes the old piece until PlayMusica sets it for the new one. A positional piece that is
// left goes to the parked slot, where PlayMusica finds it if the same entry is wanted again.
constexpr CEntradaMusica kFijas[2] = {{"M_DEFECT.WAV", "DEFECTO"}, {"TUT00517.wav", "ACUCHILLAR"}};

float VolumenMusica() {
    return g_pConfiguracionJuego ? g_pConfiguracionJuego->GetVolumenCanal("VOL_MUSICA") : 0.4f;
}
float VolumenEfectos() {
    return g_pConfiguracionJuego ? g_pConfiguracionJuego->GetVolumenCanal("VOL_EFECTOS") : 0.8f;
}
bool MusicaEncendida() {
    return !g_pConfiguracionJuego || g_pConfiguracionJuego->m_bMusicaJuego;
}

// The active scenario and what its description says of its music; -1 without an active view.
int32_t EscenarioActivo(CMusicaEscenario* m) {
    int32_t s = GetVistaSonido().GetEscenarioActivo();
    *m = CMusicaEscenario{};
    if (s >= 0 && !GetMundoSonido().GetMusicaEscenario(s, m)) *m = CMusicaEscenario{};
    return s;
}

// Nine bytes, little-endian: entrada at 0, stream at 4, guardado at 8.
void GuardaRanura(uint8_t* p, const CRanuraMusica& r) {
    le::Store32(p, uint32_t(r.entrada));
    le::Store32(p + 4, uint32_t(r.stream));
    p[8] = r.guardado;
}

} // namespace

// Releases the tables only; the slots keep their values and no stream is stopped. With the counts
// at zero, FindEntrada and GetEntradaEscenario give -1.
void CGestorMusica::Free() {
    delete[] m_entradas;
    m_entradas = nullptr;
    m_numEntradas = 0;
    delete[] m_musicaEscenarios;
    m_musicaEscenarios = nullptr;
    m_numEscenarios = 0;
}

// Ignores case and returns the first match. The two fixed entries come first, so a mission piece
// that is also named DEFECTO is never the one found.
int32_t CGestorMusica::FindEntrada(const char* nombre) const {
    for (uint32_t i = 0; i < m_numEntradas; ++i)
        if (strcasecmp(m_entradas[i].nombre, nombre) == 0) return int32_t(i);
    return -1;
}

int32_t CGestorMusica::GetEntradaEscenario(int32_t escenario) const {
    if (!m_musicaEscenarios || escenario < 0 || escenario >= m_numEscenarios) return -1;
    return m_musicaEscenarios[escenario];
}

int CGestorMusica::Load(const CNodoEtiqueta* n) {
    Free();
    // Stays 0 until the end, so that Update does nothing after a load that fails part way.
    m_bInicializado = 0;
    m_actual.Vacia();
    m_segunda.Vacia();
    m_aparcada.Vacia();
    m_maxDistVol = 500.0f;
    m_minDistVol = 800.0f;
    m_bAparcando = 0;
    m_escenarioFallido = -1;

    const CNodoEtiqueta* musicas = n ? n->GetHijo("MUSICAS") : nullptr;
    int32_t cuenta = musicas ? musicas->GetNumItems() : 0;
    if (n) {
        m_maxDistVol = n->GetFloat("MAXDISTVOL", 500.0f);
        m_minDistVol = n->GetFloat("MINDISTVOL", 800.0f);
    }
    m_entradas = new (std::nothrow) CEntradaMusica[size_t(cuenta) + 2];
    if (!m_entradas) return 1;
    m_numEntradas = uint32_t(cuenta) + 2;
    m_entradas[0] = kFijas[0];
    m_entradas[1] = kFijas[1];
    for (int32_t i = 0; i < cuenta; ++i) {
        const CNodoEtiqueta* par = musicas->GetItem(i);
        const CNodoEtiqueta* fichero = par ? par->GetItem(0) : nullptr;
        const CNodoEtiqueta* nombre = par ? par->GetItem(1) : nullptr;
        if (fichero) fichero->ToCadena(m_entradas[i + 2].fichero, sizeof(m_entradas[i + 2].fichero));
        if (nombre) nombre->ToCadena(m_entradas[i + 2].nombre, sizeof(m_entradas[i + 2].nombre));
    }

    // Without a node the first fixed entry is the default. With one, MUSICA_POR_DEFECTO must name
    // a piece, or the load fails.
    int32_t defecto = 0;
    if (n) {
        char nombre[256];
        n->GetCadena("MUSICA_POR_DEFECTO", nombre, sizeof(nombre), "");
        defecto = nombre[0] ? FindEntrada(nombre) : -1;
        if (defecto < 0) {
            plat::Traza("Mission music: MUSICA_POR_DEFECTO \"%s\" names no piece", nombre);
            Free();
            return 1;
        }
    }

    int32_t escenarios = GetMundoSonido().GetNumEscenarios();
    if (escenarios > 0) {
        m_musicaEscenarios = new (std::nothrow) int32_t[size_t(escenarios)];
        if (!m_musicaEscenarios) {
            Free();
            return 1;
        }
        m_numEscenarios = escenarios;
    }
    for (int32_t s = 0; s < m_numEscenarios; ++s) {
        CMusicaEscenario m;
        if (!GetMundoSonido().GetMusicaEscenario(s, &m)) m = CMusicaEscenario{};
        m.musica[sizeof(m.musica) - 1] = 0;
        // The default stands in only for a scenario that names no piece; a name that matches
        // nothing gives -1, and that scenario has no music.
        m_musicaEscenarios[s] = m.musica[0] ? FindEntrada(m.musica) : defecto;
    }

    m_reservados[0] = 0;
    m_reservados[1] = 1;
    m_reservadoValor = -1;
    m_reservadoContador = 0;
    m_bInicializado = 1;
    m_estado = CALLADO;
    return 0;
}

// Full volume up to m_maxDistVol, none beyond m_minDistVol and a straight fade between: with 500
// and 800, distance 650 gives 1 - 150 / 300 = 0.5.
float CGestorMusica::GetFactorDistancia(float m) const {
    if (m < m_maxDistVol) return 1.0f;
    if (m > m_minDistVol) return 0.0f;
    // Equal limits leave no band to fade across: the point is at the edge, and silent.
    if (m_minDistVol <= m_maxDistVol) return 0.0f;
    return 1.0f - (m - m_maxDistVol) / (m_minDistVol - m_maxDistVol);
}

float CGestorMusica::GetVolumenMusica() const {
    CMusicaEscenario m;
    int32_t s = EscenarioActivo(&m);
    float base = m.usaVolumenEfectos ? VolumenEfectos() : VolumenMusica();
    if (s < 0 || !m.posicional) return base;
    const float punto[3] = {m.posicion[0], m.posicion[1], 0.0f};
    float distancia = GetVistaSonido().GetDistanciaCentroVista(punto);
    if (distancia < 0) return base;
    return base * GetFactorDistancia(distancia);
}

// Starts the slot's entry, or resumes it when it is the parked piece. A volume of -1 means the
// configured music volume. On failure the slot is left without entry or stream.
void CGestorMusica::PlayMusica(CRanuraMusica& k, float volumen) {
    m_escenarioFallido = -1;
    CGestorSonidosFisicos* fisicos = GetMundoSonido().GetGestorSonidos();
    CMusicaEscenario m;
    int32_t activo = EscenarioActivo(&m);
    if (m_aparcada.entrada != -1 && m_aparcada.entrada == k.entrada) {
        if (m_aparcada.guardado && fisicos) fisicos->ReanudaSonidoStream(m_aparcada.stream);
        // The parked slot is copied and then emptied, so that one slot alone holds the stream. The
        // volume argument is not applied on this path; when Update is the caller, it sets a
        // positional piece's volume right afterwards.
        k = m_aparcada;
        m_bAparcando = 1;
        m_aparcada.Vacia();
        return;
    }
    if (volumen == -1.0f) volumen = VolumenMusica();
    int32_t handle = 0;
    if (k.entrada >= 0 && uint32_t(k.entrada) < m_numEntradas) {
        const char* fichero = m_entradas[k.entrada].fichero;
        if (k.guardado)
            handle = fisicos ? fisicos->PlaySonidoStream(fichero, volumen, true) : 0;
        else
            handle = int32_t(PlayStreamSonido(fichero, volumen));
    }
    if (handle == 0) {
        if (k.entrada >= 0 && uint32_t(k.entrada) < m_numEntradas)
            plat::Traza("Mission music: \"%s\" (%s) does not play", m_entradas[k.entrada].nombre,
                        m_entradas[k.entrada].fichero);
        // Update skips this scenario while it is recorded here; otherwise the emptied slot would
        // differ from the mapped piece on each tick and the same file would be tried again every
        // time.
        m_escenarioFallido = activo;
        k.entrada = -1;
        k.stream = 0;
    } else {
        k.stream = handle;
        plat::Traza("Mission music: plays \"%s\" (%s)", m_entradas[k.entrada].nombre,
                    m_entradas[k.entrada].fichero);
    }
    // Records whether the piece now in the slot is to be parked or stopped when StopMusica next
    // runs.
    m_bAparcando = m.posicional ? 1 : 0;
}

void CGestorMusica::StopStream(const CRanuraMusica& r) {
    if (!r.HayStream()) return;
    if (r.guardado) {
        if (CGestorSonidosFisicos* f = GetMundoSonido().GetGestorSonidos()) f->StopSonidoStream(r.stream);
    } else {
        StopStreamSonido(uint32_t(r.stream));
    }
}

// A parked stream is paused and stays recorded in k as well, so the caller must clear k.stream; a
// stopped one is cleared here.
void CGestorMusica::StopMusica(CRanuraMusica& k) {
    if (!k.HayStream()) return;
    if (m_bAparcando) {
        if (k.guardado)
            if (CGestorSonidosFisicos* f = GetMundoSonido().GetGestorSonidos())
                f->PausaSonidoStream(k.stream);
        // There is room for one parked piece, so a different one already there is stopped before
        // it is overwritten.
        if (m_aparcada.entrada != k.entrada && m_aparcada.HayStream()) StopStream(m_aparcada);
        m_aparcada = k;
        return;
    }
    StopStream(k);
    k.stream = 0;
}

void CGestorMusica::StopAll() {
    if (m_estado != SIGUIENDO) return;
    StopMusica(m_actual);
    StopMusica(m_segunda);
    // HayStream treats -1 like 0. The entries stay set until Activa clears them, which makes the
    // next Update see a difference and start the piece.
    m_actual.stream = -1;
    m_segunda.stream = -1;
    m_estado = CALLADO;
}

// Works from any state, and Activa does not leave DESACTIVADO: only Load or Serialize sets another
// state after it.
void CGestorMusica::Desactiva() {
    if (m_estado == SIGUIENDO) {
        StopMusica(m_actual);
        m_actual.stream = -1;
    }
    m_estado = DESACTIVADO;
}

void CGestorMusica::Activa() {
    if (m_estado != CALLADO) return;
    m_actual.entrada = -1;
    m_actual.stream = 0;
    m_segunda.entrada = -1;
    m_segunda.stream = 0;
    m_estado = SIGUIENDO;
}

void CGestorMusica::SetMusicaActiva(bool activa) {
    if (m_estado != SIGUIENDO) return;
    CMusicaEscenario m;
    EscenarioActivo(&m);
    // Switching music off spares a piece that follows the effects volume, unless that volume is
    // zero.
    if (!activa && (!m.usaVolumenEfectos || VolumenEfectos() == 0.0f)) {
        StopMusica(m_actual);
    } else if (m_actual.entrada != -1 && !m_actual.HayStream()) {
        PlayMusica(m_actual, -1.0f);
    }
}

void CGestorMusica::SetVolumenMusica(float volumen) {
    CMusicaEscenario m;
    EscenarioActivo(&m);
    CGestorSonidosFisicos* f = GetMundoSonido().GetGestorSonidos();
    // A positional piece is left out because Update sets its faded volume on each pass.
    if (!m.posicional && m_actual.guardado && m_actual.HayStream() && f)
        f->SetVolumenSonidoStream(m_actual.stream, volumen);
}

void CGestorMusica::SetVolumenEfectos(float volumen) {
    CMusicaEscenario m;
    EscenarioActivo(&m);
    CGestorSonidosFisicos* f = GetMundoSonido().GetGestorSonidos();
    if (m.posicional && m_actual.guardado && m_actual.HayStream() && f)
        f->SetVolumenSonidoStream(m_actual.stream, volumen);
}

void CGestorMusica::Update() {
    if (!m_bInicializado || IsMedicionFotogramaEnCurso()) return;
    CMusicaEscenario m;
    int32_t s = EscenarioActivo(&m);
    if (s < 0) return;
    if (m_estado == SIGUIENDO) {
        int32_t e = GetEntradaEscenario(s);
        // Compares entries, not scenarios, so two scenarios with the same piece share it without a
        // restart.
        if (e != m_actual.entrada && s != m_escenarioFallido) {
            StopMusica(m_actual);
            // A parked stream now belongs to the parked slot: the new entry has none of its own yet.
            if (m_bAparcando) m_actual.stream = 0;
            m_actual.guardado = 1;
            // Set even when music is off, so that SetMusicaActiva has an entry to start later.
            m_actual.entrada = e;
            if (MusicaEncendida() || (m.usaVolumenEfectos && VolumenEfectos() > 0.0f))
                PlayMusica(m_actual, GetVolumenMusica());
        }
    }
    if (m.posicional && m_actual.entrada != -1) {
        float volumen = GetVolumenMusica();
        CGestorSonidosFisicos* f = GetMundoSonido().GetGestorSonidos();
        if (m_actual.guardado && m_actual.HayStream() && f)
            f->SetVolumenSonidoStream(m_actual.stream, volumen);
    }
}

// The block is 49 bytes: the flag at 0, slots at 1, 10 and 35, the state at 19, the reserved
// values at 23, 27, 28 and 31, and from 44 five bytes that reading ignores. Bytes 29 and 30 stay
// zero.
int CGestorMusica::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!flujo) return 1;
    uint8_t b[TAM_GUARDADO] = {};
    // What plays follows the local player's view and settings, and its streams are never saved: the
    // slots are saved empty, as a load leaves them, and the loaded game's first update starts the piece
    // of the scenario its view shows. The state the mission switches is saved as it is.
    CRanuraMusica vacia;
    if (bEscribe) {
        b[0] = m_bInicializado;
        GuardaRanura(b + 1, vacia);
        GuardaRanura(b + 10, vacia);
        le::Store32(b + 19, uint32_t(m_estado));
        le::Store32(b + 23, uint32_t(m_reservadoContador));
        b[27] = m_reservados[0];
        b[28] = m_reservados[1];
        le::Store32(b + 31, uint32_t(m_reservadoValor));
        GuardaRanura(b + 35, vacia);
        b[44] = 0;
        le::Store32(b + 45, uint32_t(-1));
        return flujo->Write(b, TAM_GUARDADO) == TAM_GUARDADO ? 0 : 1;
    }
    if (flujo->Read(b, TAM_GUARDADO) != TAM_GUARDADO) {
        plat::Traza("Mission music: the saved state is cut short");
        return 1;
    }
    int32_t estado = le::LoadI32(b + 19);
    // Checked before a member changes, so a damaged block leaves the manager as it was. The value
    // 3 is refused, as it is no Estado.
    if (b[0] > 1 ||
        (estado != SIN_CARGAR && estado != SIGUIENDO && estado != CALLADO && estado != DESACTIVADO)) {
        plat::Traza("Mission music: the saved state is damaged");
        return 1;
    }
    m_bInicializado = b[0];
    // The pieces playing before the load were this machine's and are gone with the world's sounds. A save
    // of an older build still kept its slots' streams among the world's: they are stopped, not left to
    // play beside the piece the view starts.
    if (CGestorSonidosFisicos* fisicos = GetMundoSonido().GetGestorSonidos())
        for (const uint8_t* ranura : {b + 1, b + 10, b + 35})
            if (const int32_t stream = le::LoadI32(ranura + 4); ranura[8] && stream != 0 && stream != -1)
                fisicos->StopSonidoStream(stream);
    m_actual.Vacia();
    m_segunda.Vacia();
    m_estado = estado;
    m_reservadoContador = le::LoadI32(b + 23);
    m_reservados[0] = b[27];
    m_reservados[1] = b[28];
    m_reservadoValor = le::LoadI32(b + 31);
    m_aparcada.Vacia();
    m_bAparcando = 0;
    // A scenario whose piece failed before the load gets another try.
    m_escenarioFallido = -1;
    return 0;
}
