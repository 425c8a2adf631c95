// The smoke column: reading, building its emitter in the entity's scenario, the steady feed and its
// saved form.
#include "Juego/Comportamientos/Objetos/ComporColumnaHumo.h"

#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaletasFX.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/CIdNombre.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>

namespace {

// The emitter's pool takes at most this many particles; a longer life than a 16-bit count is cut.
constexpr int32_t MAX_CANTIDAD = 4096, MAX_DURACION = 32767;
constexpr float RADIO_CONTORNO = 30.0f;
// Only the life handed to Init; Construye then sets the vida parameter from the loaded duration.
constexpr int32_t VIDA_INICIAL = 150;

} // namespace

const char* ComporColumnaHumo::GetNombreImagen(int32_t tamano) {
    static const char* const kNombres[NUM_TAMANOS] = {"Smoke10", "Smoke15", "Smoke20", "Smoke25",
                                                      "Smoke30", "Smoke35", "Smoke"};
    // Any size outside the table falls back to the last picture, "Smoke".
    return tamano >= 0 && tamano < NUM_TAMANOS ? kNombres[tamano] : kNombres[NUM_TAMANOS - 1];
}

ComporColumnaHumo::~ComporColumnaHumo() {
    Limpia();
}

void ComporColumnaHumo::Limpia() {
    // The drawable was created with the emitter's address, so it goes first and never outlives
    // what it points to.
    m_dibujo.Free();
    m_emisor.Free();
    m_hayEmisor = false;
    m_cantidad = 0;
    // The duration is never left at zero, because the feed rate divides by it.
    m_duracion = 40;
    m_tamano = 6;
    m_radio = 15;
    m_oscuro = 0;
    std::memset(m_pos, 0, sizeof m_pos);
    m_ritmo = m_arrastre = 0;
    m_emitidas = 0;
}

int32_t ComporColumnaHumo::Reset() {
    Limpia();
    return CComportamiento::Reset();
}

int32_t ComporColumnaHumo::Load(CNodoEtiqueta* nodo) {
    Limpia();
    if (CComportamiento::Load(nodo) != 0) return 1;
    if (!nodo) return 0;
    m_cantidad = nodo->GetInt("CANTIDAD", 0);
    m_duracion = nodo->GetInt("DURACION", 40);
    int32_t tamano = nodo->GetInt("TAMANO", 7);
    // The node counts sizes from 1 to 7, the field from 0 to 6: 1 is stored as 0 and gives
    // "Smoke10", while 0 or 9 becomes 7 and is stored as 6, "Smoke".
    if (tamano <= 0 || tamano > NUM_TAMANOS) tamano = NUM_TAMANOS;
    m_tamano = tamano - 1;
    m_radio = nodo->GetInt("RADIO", 15);
    m_oscuro = nodo->GetBool("OSCURO", false) ? 1 : 0;
    nodo->GetVector3("POSICION", m_pos, 0, 0, 0);
    // Values the emitter cannot take make no smoke rather than a broken one.
    if (m_cantidad < 0 || m_cantidad > MAX_CANTIDAD) {
        plat::Traza("ColumnaHumo: CANTIDAD %d fuera de 0..%d", m_cantidad, MAX_CANTIDAD);
        m_cantidad = 0;
    }
    if (m_duracion < 1 || m_duracion > MAX_DURACION) {
        plat::Traza("ColumnaHumo: DURACION %d fuera de 1..%d", m_duracion, MAX_DURACION);
        // Clamped rather than refused: 0 becomes 1 and 40000 becomes 32767. This keeps the
        // division in OnInsertaEnMundo defined and the 16-bit life in Construye exact.
        m_duracion = m_duracion < 1 ? 1 : MAX_DURACION;
    }
    return 0;
}

// The drawable stands wherever the scenario is drawn; the feed and its carry run alike without it.
void ComporColumnaHumo::Construye() {
    m_dibujo.Free();
    m_emisor.Free();
    m_hayEmisor = false;
    if (!m_pBicho) return;
    const int32_t escenario = m_pBicho->GetEscenario();
    CMundo* mundo = GetMundo();
    if (escenario < 0 || (mundo && escenario >= mundo->GetNumEscenarios())) return;
    CLibreriaGrafica* lib = g_PaletasFX.GetLibreria();
    const CImagen* imagen = lib ? lib->GetImagen(GetNombreImagen(m_tamano)) : nullptr;
    // A zero amount skips Init altogether. In either case the drawable is created without an
    // emitter, and m_hayEmisor stays false so that Tick feeds nothing.
    if (m_cantidad == 0 || m_emisor.Init(m_cantidad, 0, imagen, VIDA_INICIAL) != 0) {
        m_dibujo.Crea(escenario, 0, nullptr, RADIO_CONTORNO, float(m_duracion), m_pos);
        return;
    }
    m_emisor.SetPosicion(m_pos);
    m_emisor.sustractivo = m_oscuro;
    m_emisor.GetParametros().radioDisco = m_radio;
    m_emisor.GetParametros().vida = int16_t(m_duracion);
    m_emisor.Start();
    // The particles' own spread draws from a generator of the entity's: every run draws the same.
    CIdNombre id;
    id.Set(m_pBicho->GetNombre());
    m_azar.SetEstado(id.GetId());
    m_dibujo.Crea(escenario, 0, &m_emisor, RADIO_CONTORNO, float(m_duracion), m_pos);
    // Set last, once both the emitter and its drawable stand.
    m_hayEmisor = true;
}

void ComporColumnaHumo::OnInsertaEnMundo() {
    if (!m_bCargado || !m_pBicho) return;
    m_pBicho->SetTipoObjeto(TPB_COLUMNAHUMO, nullptr);
    // One lifetime's worth of ticks emits the whole amount: 100 particles of 40 ticks give 2.5 a
    // tick. The carry starts at one tick's share, so the first tick can already emit.
    m_ritmo = m_arrastre = float(m_cantidad) / float(m_duracion);
    Construye();
    plat::Traza("ColumnaHumo %s: %d particulas de %d ticks (%s)", m_pBicho->GetNombre(), int(m_cantidad),
                int(m_duracion), GetNombreImagen(m_tamano));
}

// Rebuilds the picture but leaves the rate and the carry alone, so a restored column goes on with
// the feed it was saved with.
void ComporColumnaHumo::Restaura() {
    if (!m_bCargado || !m_pBicho) return;
    m_pBicho->SetTipoObjeto(TPB_COLUMNAHUMO, nullptr);
    Construye();
}

void ComporColumnaHumo::Tick() {
    // Cleared before the early returns, so GetEmitidas reports 0 for a tick that fed nothing.
    m_emitidas = 0;
    if (!m_bCargado || !m_pBicho || !m_hayEmisor) return;
    CMundo* mundo = GetMundo();
    const int32_t escenario = m_pBicho->GetEscenario();
    if (escenario < 0 || (mundo && escenario >= mundo->GetNumEscenarios())) return;
    // The whole part is emitted and the fraction carried over. At 2.5 a tick, the carry 2.5 emits
    // 2 and becomes 3.0, which emits 3 and becomes 2.5 again. At 0.25 one particle leaves every
    // fourth tick.
    m_emitidas = int32_t(m_arrastre);
    m_arrastre = m_ritmo + m_arrastre - float(m_emitidas);
    m_emisor.GetParametros().porTick = m_emitidas;
    m_emisor.Paso(m_azar);
    m_dibujo.Marca();
}

int32_t ComporColumnaHumo::Serialize(int32_t e, CFlujoGrabacion* f) {
    const auto limpia = [this] { Limpia(); };
    // When the record does not open for its fields, r already holds the result to return.
    if (int32_t r; !AbreRegistro(e, f, limpia, &r)) return r;
    const auto falla = [&] { return FallaRegistro(limpia); };
    if (SerializeI32(e, &m_cantidad, f) != 0 || SerializeI32(e, &m_duracion, f) != 0 ||
        SerializeI32(e, &m_tamano, f) != 0 || SerializeI32(e, &m_radio, f) != 0 || SerializeU8(e, &m_oscuro, f) != 0 ||
        SerializeHueco(e, 3, f) != 0 || SerializeF32s(e, m_pos, 3, f) != 0 || SerializeF32(e, &m_ritmo, f) != 0 ||
        SerializeF32(e, &m_arrastre, f) != 0)
        return falla();
    // Only values read back are checked. NaN would pass the range comparisons, hence the isfinite
    // tests. The carry's limit follows from the feed: the highest rate is 4096 / 1, plus a
    // fraction below one.
    if (!e && (m_cantidad < 0 || m_cantidad > MAX_CANTIDAD || m_duracion < 1 || m_duracion > MAX_DURACION ||
               m_tamano < 0 || m_tamano >= NUM_TAMANOS || m_oscuro > 1 || !std::isfinite(m_arrastre) ||
               !std::isfinite(m_ritmo) || m_arrastre < 0 || m_arrastre > float(MAX_CANTIDAD) + 1)) {
        plat::Traza("ColumnaHumo: registro no valido en la partida");
        return falla();
    }
    return 0;
}
