// ANIM_2D: a sprite animation of the map or of an effect, with its alternative sequence.
#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"

#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Animados/CLibreriaAN2.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstdio>
#include <cstring>

void CObjetoAnim2D::ResetPropio() {
    m_terminado = 0;
    m_primeraComprobacion = 1;
    m_enAlternativa = 0;
    m_alternativa = -1;
    m_probabilidad = 0;
    m_tipo = TOE_ANIM_2D;
}

void CObjetoAnim2D::Free() {
    if (m_cargado) ResetPropio();
    m_anim.Close();
    m_cargado = 0;
}

void CObjetoAnim2D::Siembra() {
    // Each object draws from a generator of its own, named after its number: the same draws in every run.
    char semilla[32];
    std::snprintf(semilla, sizeof semilla, "ANIM_2D%d", int(m_id));
    m_azar.Set(semilla);
}

// The layer a "TIPO_VD" text names; any other text (also in other letter case) is layer 0.
static int32_t CapaDeTexto(const char* texto) {
    static const char* const kCapas[] = {"PREFERENTE", "FONDO", "FONDOPOSTERIOR", "ULTIMO", "ULTIMOCONMASCARAS"};
    for (int32_t i = 0; i < 5; ++i)
        if (std::strcmp(texto, kCapas[i]) == 0) return i + 1;
    return 0;
}

int32_t CObjetoAnim2D::Load(const CNodoEtiqueta* nodo) {
    Free();
    m_cargado = 1;
    Siembra();
    if (!nodo) return 1;
    const CMundo* mundo = GetMundo();
    const int32_t escenario = mundo ? mundo->GetNumEscenario(nodo->GetCadenaPtr("ESC", "")) : -1;
    float pos[3];
    nodo->GetVector3("XYZ", pos, 0.0f, 0.0f, 0.0f);
    const uint32_t angulo = GradosAAngulo(double(nodo->GetFloat("ANG", 0.0f)));
    char an2[64] = "";
    nodo->GetCadena("AN2", an2, sizeof an2, "");
    int32_t r = 1;
    if (escenario >= 0 &&
        m_anim.Open(escenario, nodo->GetFloat("RADIO", 0.0f), nodo->GetFloat("ALTURA", 0.0f), an2) == 0) {
        r = 0;
        m_anim.SetPosicionAngulo(pos, angulo);
        m_anim.SetFrame(nodo->GetFloat("FRAME_INICIAL", 0.0f));
        if (const CNodoEtiqueta* vd = nodo->GetHijo("TIPO_VD")) {
            const char* t = vd->ToCadenaPtr();
            m_anim.SetCapa(CapaDeTexto(t ? t : ""));
        }
    } else {
        plat::Traza("ANIM_2D: \"%s\" no se abre en el escenario \"%s\"", an2, nodo->GetCadenaPtr("ESC", ""));
    }
    if (nodo->GetBool("DE_TREN", false)) m_deTren = 1;
    if (std::strcmp(nodo->GetCadenaPtr("TIPO_DIB", ""), "SUMA") == 0) m_anim.AsignaBlend(5);
    SetActiva(nodo->GetBool("ACTIVA", true));
    SetHastaUltimoFrame(nodo->GetBool("HASTA_ULTIMO_FRAME", false));
    if (const CNodoEtiqueta* alt = nodo->GetHijo("SECUENCIA_ALTERNATIVA"))
        SetSecuenciaAlternativa(alt->GetCadenaPtr("SECUENCIA", ""), alt->GetInt("PROBABILIDAD", 0));
    return r;
}

void CObjetoAnim2D::SetSecuenciaAlternativa(const char* nombre, int32_t probabilidad) {
    if (!nombre || !nombre[0]) return;
    m_alternativa = m_anim.GetIndiceSecuencia(nombre);
    m_probabilidad = probabilidad;
}

int32_t CObjetoAnim2D::CreateAnim2D(int32_t escenario, const float* pos, uint32_t angulo, float radio,
                                    float altura, float primerFrame, const char* an2) {
    Free();
    m_cargado = 1;
    Siembra();
    if (!pos || m_anim.Open(escenario, radio, altura, an2) != 0) return 1;
    m_anim.SetPosicionAngulo(pos, angulo);
    m_anim.SetFrame(primerFrame);
    return 0;
}

void CObjetoAnim2D::Tick() {
    if (!m_anim.IsAbierto()) return;
    if (!m_activa) {
        m_anim.SetVisible(false);
        return;
    }
    const int32_t n = m_anim.GetNumFrames();
    if (m_alternativa >= 0 && m_anim.GetFrame() >= float(n - 1)) {
        if (!m_enAlternativa) {
            if (int32_t(m_azar.Next() % 100) <= m_probabilidad) {
                m_anim.SetSecuenciaIndice(m_alternativa, 0.0f);
                m_enAlternativa = 1;
                return;
            }
        } else {
            m_anim.SetSecuenciaIndice(0, 0.0f);
            m_enAlternativa = 0;
            return;
        }
    }
    m_anim.Update(0.0f);
}

bool CObjetoAnim2D::IsTerminado() const {
    // An animation that never opened has nothing to show: it goes at once.
    if (!m_anim.IsAbierto()) return true;
    // The alternative sequence always hands back to the main one: playing it to its end is no end.
    if (m_anim.IsLoop() || m_enAlternativa) return false;
    if (m_terminado) return true;
    // Every machine plays the animation to its last frame, drawn or not: when an object leaves the world
    // must not hang on what one screen showed.
    const float f = std::trunc(m_anim.GetFrame());
    m_terminado = f >= float(m_anim.GetNumFrames() - 1) ? 1 : 0;
    m_primeraComprobacion = 0;
    return false;
}

void CObjetoAnim2D::SetPosicion(const float* pos) {
    if (m_anim.IsAbierto()) m_anim.SetPosicion(pos, -1);
}

void CObjetoAnim2D::SetActiva(bool activa) {
    m_activa = activa ? 1 : 0;
    if (m_anim.IsAbierto()) m_anim.SetVisible(activa);
}

int32_t CObjetoAnim2D::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    uint32_t estado = m_azar.GetEstado();
    uint8_t terminado = m_terminado, primera = m_primeraComprobacion;
    int32_t r = m_anim.Serialize(e, f);
    if (r == 0)
        r = SerializeU8(e, &terminado, f) | SerializeU8(e, &primera, f) | SerializeU8(e, &m_enAlternativa, f) |
            SerializeHueco(e, 1, f) | SerializeI32(e, &m_alternativa, f) | SerializeI32(e, &m_probabilidad, f) |
            SerializeU32(e, &estado, f);
    if (r != 0 && !e) m_anim.Close();
    if (r != 0 || e) return r ? 1 : 0;
    if (terminado > 1 || primera > 1 || m_enAlternativa > 1 || m_alternativa < -1 ||
        m_alternativa >= m_anim.GetNumSecuencias()) {
        plat::Traza("ANIM_2D: estado fuera de rango en la partida");
        m_anim.Close();
        return 1;
    }
    m_terminado = terminado;
    m_primeraComprobacion = primera;
    m_azar.SetEstado(estado);
    return 0;
}
