// ANIM_SIMPLE: an animated model of the map or of an effect, fading out once its delay has run.
#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"

#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>

// Plays a model in a scenario and, when it was given a delay, fades it out afterwards so that
// IsTerminado turns true. Load takes the values from a tagged node and CreateAnimSimple from its
// arguments; both clear the old state and set up the model through Coloca. Tick uses up m_retardo
// first and then lowers m_alfa, and a delay of -1 keeps the model from ever fading. The alpha is
// kept here because the model holder does not store it, so SerializePropio saves it and applies it
// again after reading.
void CObjetoAnimSimple::ResetPropio() {
    m_retardo = -1;
    m_alfa = 1.0f;
    m_tipo = TOE_ANIM_SIMPLE;
}

void CObjetoAnimSimple::Free() {
    m_modelo.Close();
    m_cargado = 0;
}

// Null without a world or with a negative scenario; the model is then placed without a sector.
static CSector* SectorBajo(int32_t escenario, const float* pos) {
    CMundo* mundo = GetMundo();
    return mundo && escenario >= 0 ? mundo->GetSectorBajo(escenario, pos) : nullptr;
}

int32_t CObjetoAnimSimple::Coloca(int32_t escenario, const char* modelo, const char* animacion, const float* pos,
                                  uint32_t angulo, int32_t modoSombra, float radio, float altura,
                                  float primerFrame) {
    // Open comes first because it wipes position, outline and angle. SetFrame has to follow
    // SetAnimacion, which moves the frame itself.
    if (escenario < 0 || m_modelo.Open(escenario, modelo, nullptr, modoSombra, 0) != 0) return 1;
    m_modelo.SetPosicion(pos, SectorBajo(escenario, pos));
    m_modelo.SetCilindro(radio, altura);
    m_modelo.SetAngulo(angulo);
    m_modelo.SetAnimacion(animacion, true);
    m_modelo.SetFrame(primerFrame);
    if (modoSombra == 1) m_modelo.SetPosicionSombra(pos);
    return 0;
}

int32_t CObjetoAnimSimple::Load(const CNodoEtiqueta* nodo) {
    Free();
    ResetPropio();
    // Set before anything can fail: a failed load leaves a loaded object with a closed model,
    // which IsTerminado reports as finished.
    m_cargado = 1;
    if (!nodo) return 1;
    float pos[3];
    nodo->GetVector3("XYZ", pos, 0.0f, 0.0f, 0.0f);
    const uint32_t angulo = GradosAAngulo(double(nodo->GetInt("ANG", 0)));
    char modelo[51] = "", animacion[51] = "", sombra[41] = "";
    nodo->GetCadena("ABI", modelo, sizeof modelo, "");
    nodo->GetCadena("SECUENCIA", animacion, sizeof animacion, "");
    nodo->GetCadena("SOMBRA", sombra, sizeof sombra, "");
    // Exact text only: "SINSOMBRA" is 0, "SEPARADA" is 1, and anything else, empty or missing
    // included, is 2.
    const int32_t modoSombra = std::strcmp(sombra, "SINSOMBRA") == 0 ? 0 : std::strcmp(sombra, "SEPARADA") == 0 ? 1 : 2;
    const float alfa = nodo->GetFloat("ALFA", 1.0f);
    const int32_t retardo = nodo->GetInt("DELAY_DESAPARICION", -1);
    const CMundo* mundo = GetMundo();
    const int32_t escenario = mundo ? mundo->GetNumEscenario(nodo->GetCadenaPtr("ESC", "")) : -1;
    // A place out of float range would be written to a saved game that its own read refuses.
    if (!std::isfinite(alfa) || retardo < -1 || !std::isfinite(pos[0]) || !std::isfinite(pos[1]) ||
        !std::isfinite(pos[2]) ||
        Coloca(escenario, modelo, animacion, pos, angulo, modoSombra, float(nodo->GetInt("RADIO", 0)),
               float(nodo->GetInt("ALTURA", 0)), nodo->GetFloat("FRAMEINICIAL", 0.0f)) != 0) {
        plat::Traza("ANIM_SIMPLE: el modelo \"%s\" no se abre en el escenario \"%s\"", modelo,
                    nodo->GetCadenaPtr("ESC", ""));
        return 1;
    }
    if (alfa != 1.0f) m_modelo.SetAlfa(alfa);
    // Stored only after success; until then the values of ResetPropio, no delay and full alpha,
    // stand.
    m_retardo = retardo;
    m_alfa = alfa;
    return 0;
}

int32_t CObjetoAnimSimple::CreateAnimSimple(const char* modelo, const char* animacion, int32_t escenario,
                                            const float* pos, uint32_t angulo, int32_t modoSombra, float radio,
                                            float altura, float primerFrame, bool bucle, int32_t retardo,
                                            float alfa) {
    Free();
    ResetPropio();
    m_cargado = 1;
    if (!pos || Coloca(escenario, modelo, animacion, pos, angulo, modoSombra, radio, altura, primerFrame) != 0)
        return 1;
    m_modelo.SetBucle(bucle);
    if (alfa != 1.0f) m_modelo.SetAlfa(alfa);
    // Tick knows only -1 as "no fade" and a load refuses anything lower, so -5 becomes -1.
    m_retardo = retardo < -1 ? -1 : retardo;
    m_alfa = alfa;
    return 0;
}

void CObjetoAnimSimple::Tick() {
    if (!m_modelo.IsAbierto()) return;
    m_modelo.Tick();
    if (m_retardo == -1) return;
    // With a delay of 2 the first two ticks only count down, and the third lowers alpha from 1.0
    // to 0.999. The whole fade takes about a thousand ticks, and the model stays animated
    // throughout.
    if (m_retardo > 0) {
        --m_retardo;
        return;
    }
    if (m_alfa > 0.0f) m_alfa -= 0.001f;
    // Repeated subtraction rounds and can step past zero. IsTerminado compares with exactly 0, so
    // the value has to land there.
    if (m_alfa < 0.0f) m_alfa = 0.0f;
    m_modelo.SetAlfa(m_alfa);
}

bool CObjetoAnimSimple::IsTerminado() const {
    // A model that never opened has nothing to show: it goes at once.
    return !m_modelo.IsAbierto() || (m_retardo == 0 && m_alfa == 0.0f);
}

int32_t CObjetoAnimSimple::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    // The position travels between the block and the rest because Serialize places the rebuilt
    // model from it. When reading, it goes straight into the model's own array.
    int32_t r = m_modelo.SerializeBloque(e, f) | SerializeF32s(e, m_modelo.GetPosicionRef(), 3, f);
    if (r == 0) r = m_modelo.Serialize(e, f);
    if (r == 0) r = SerializeI32(e, &m_retardo, f) | SerializeF32(e, &m_alfa, f);
    if (r != 0) {
        if (!e) m_modelo.Close();
        return 1;
    }
    if (e) return 0;
    const float* p = m_modelo.GetPosicion();
    if (m_retardo < -1 || !std::isfinite(m_alfa) || !std::isfinite(p[0]) || !std::isfinite(p[1]) ||
        !std::isfinite(p[2])) {
        plat::Traza("ANIM_SIMPLE: estado fuera de rango en la partida");
        m_modelo.Close();
        return 1;
    }
    if (m_modelo.IsAbierto()) {
        // GetPosicion returns the model's own array, and SetPosicion would copy it onto itself, so
        // a local copy goes in. The sector is not saved and is looked up again.
        float pos[3] = {p[0], p[1], p[2]};
        m_modelo.SetPosicion(pos, SectorBajo(m_modelo.GetEscenario(), pos));
        if (m_alfa != 1.0f) m_modelo.SetAlfa(m_alfa);
    }
    return 0;
}
