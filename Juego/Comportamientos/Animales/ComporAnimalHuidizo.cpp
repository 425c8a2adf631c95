// The fleeing animal's idles, walks along its routes, flight to its flee point and its saved record.
#include "Juego/Comportamientos/Animales/ComporAnimalHuidizo.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Caminos/CPathTool.h"
#include "Juego/Comportamientos/AS_Sentidos/Oido.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Movimiento/GrabacionMovimiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <new>

namespace {
constexpr int32_t MENSAJE_IMPACTO = 5;
} // namespace

ComporAnimalHuidizo::~ComporAnimalHuidizo() {
    DestroyPathTool(&m_pPathTool);
    m_banco.Clear();
}

// The route bank is left alone here; Load and the destructor are what clear it.
int32_t ComporAnimalHuidizo::Reset() {
    DestroyPathTool(&m_pPathTool);
    const int32_t antes = CComportamiento::Reset();
    LiberaPropio();
    return antes;
}

// Returns the animal to its unloaded values. The generator goes to state 0 as well, so it needs
// SetBicho to seed it again from the name.
void ComporAnimalHuidizo::LiberaPropio() {
    DestroyPathTool(&m_pPathTool);
    m_cursor = CCursorRuta{};
    m_estado = QUIETO;
    m_quieto = 0;
    m_espera = m_cuenta = 0;
    m_velAndar = m_velCorrer = 0.0f;
    m_flags = 0;
    m_huida[0] = m_huida[1] = m_huida[2] = 0.0f;
    m_azar.SetEstado(0);
    m_azarReservado = 0;
}

// Needs PUNTO_HUIDA and a route bank that loads; either failing ends the load with a non-zero
// result. Once the flee point is found the node is known to exist, which is why the later reads do
// not test it.
int32_t ComporAnimalHuidizo::Load(CNodoEtiqueta* nodo) {
    Reset();
    m_banco.Clear();
    CComportamiento::Load(nodo);
    const CNodoEtiqueta* huida = nodo ? nodo->GetHijo("PUNTO_HUIDA") : nullptr;
    if (!huida) {
        plat::Traza("AnimalHuidizo: falta PUNTO_HUIDA");
        return 1;
    }
    huida->GetVector3("XYZ", m_huida, 0.0f, 0.0f, 0.0f);
    m_velAndar = nodo->GetFloat("VEL_ANDAR", 0.0f);
    m_velCorrer = nodo->GetFloat("VEL_CORRER", 0.0f);
    const CNodoEtiqueta* rail = nodo->GetHijo("RAIL");
    const CNodoEtiqueta* rec = rail ? rail->GetHijo("RECPATRULLA") : nullptr;
    // Without "RAIL" the route bank gets no node and fails, as it does without "RECPATRULLA".
    int32_t r = m_banco.Load(rec, &m_cursor);
    if (nodo->GetBool("ANIMACION_CORRER", false)) m_flags |= FLAG_CORRER;
    if (nodo->GetBool("TRANSICION_QUIETO_INQUIETO", false)) m_flags |= FLAG_TRANSICION;
    if (r != 0) {
        plat::Traza("AnimalHuidizo: sin rutas (RAIL / RECPATRULLA)");
        return r;
    }
    r = CreatePathTool(&m_pPathTool);
    if (r == 0) r = m_pPathTool->Init();
    if (r != 0) {
        // A tool that could not be initialised is not kept, so elsewhere a non-null m_pPathTool
        // means one that is ready.
        DestroyPathTool(&m_pPathTool);
        return 1;
    }
    return 0;
}

int32_t ComporAnimalHuidizo::SetBicho(CBicho* bicho) {
    if (CComportamiento::SetBicho(bicho) != 0) return 1;
    // The same animal draws the same idles on every machine.
    m_azar.Set(bicho->GetNombre());
    bicho->SetTipoObjeto(TPB_ANIMAL_HUIDIZO, nullptr);
    // The tool gets its creature only here, so Load has to come before SetBicho.
    if (m_pPathTool) m_pPathTool->SetBicho(bicho);
    return 0;
}

void ComporAnimalHuidizo::RecibeMensaje(int32_t codigo, void*) {
    // Hits are ignored while life remains. Once it is gone, the endless wait keeps PasoQuieto from
    // ever reporting that the animal may walk.
    if (codigo != MENSAJE_IMPACTO || !m_pBicho || m_pBicho->GetVida() > 0) return;
    Juega("QUIETO");
    m_estado = QUIETO;
    m_espera = ESPERA_SIEMPRE;
}

void ComporAnimalHuidizo::Juega(const char* animacion) {
    m_pBicho->PlayAnimacion(IndexOfAnimacion(animacion), -1.0f, 1.0f);
}

int32_t ComporAnimalHuidizo::Duracion(const char* animacion) const {
    const int32_t n = m_pBicho->GetNumFrames(IndexOfAnimacion(animacion));
    // Without the animation the idle still lasts a tick, so the animal never draws every tick.
    return n > 0 ? n : 1;
}

// Runs two separate counters: m_cuenta times the current idle and m_espera the pause before the
// next walk. Returns true when the route may go on.
bool ComporAnimalHuidizo::PasoQuieto() {
    if (m_cuenta > 0) {
        m_cuenta--;
    } else {
        // The draw is 0 to 100, so 36 of the 101 values favour the restless idle and 65 the quiet
        // one. With 70, a quiet animal with transitions plays QUIETO_A_INQUIETO; one already
        // restless, or without transitions, only has its counter renewed.
        const uint32_t r = m_azar.Next() % 101;
        const bool transicion = (m_flags & FLAG_TRANSICION) != 0;
        if (r >= 65) {
            if (transicion && m_quieto) {
                Juega("QUIETO_A_INQUIETO");
                m_cuenta = Duracion("QUIETO_A_INQUIETO");
                m_estado = TRANSICION;
            } else {
                m_cuenta = Duracion("INQUIETO");
            }
        } else if (transicion && !m_quieto) {
            Juega("INQUIETO_A_QUIETO");
            m_cuenta = Duracion("INQUIETO_A_QUIETO");
            m_estado = TRANSICION;
        } else {
            m_cuenta = Duracion("QUIETO");
        }
    }
    // A pause of 3 holds back three calls and lets the fourth through. ESPERA_SIEMPRE is never
    // counted down, so it holds for good.
    if (m_espera != 0) {
        if (m_espera != ESPERA_SIEMPRE) m_espera--;
        return false;
    }
    // With transitions, a restless animal must first settle: it goes through TRANSICION_ANDAR and
    // the walk starts when that animation's count runs out.
    if (!(m_flags & FLAG_TRANSICION) || m_quieto) return true;
    Juega("INQUIETO_A_QUIETO");
    m_cuenta = Duracion("INQUIETO_A_QUIETO");
    m_estado = TRANSICION_ANDAR;
    return false;
}

// Only noise types 1, 2 and 8 frighten it; an animal without hearing is never frightened.
bool ComporAnimalHuidizo::Asustado() const {
    const Oido* oido = m_pBicho->GetOido();
    if (!oido) return false;
    for (const CRuido* r : oido->GetRuidos())
        if (r && (r->tipo == 1 || r->tipo == 2 || r->tipo == 8)) return true;
    return false;
}

// Tick calls this on every tick in which a frightening noise is heard, so the path is requested
// again each time, while the trace appears only when the flight begins.
void ComporAnimalHuidizo::Huye() {
    m_pBicho->StopAnimacion();
    CSector* s = GetServiciosMundo()->GetSectorBajo(m_pBicho->GetEscenario(), m_huida);
    if (m_estado != HUYENDO) plat::Traza("%s: huye asustado", m_pBicho->GetNombre());
    if (m_pPathTool)
        m_pPathTool->RequestCamino(s, m_huida, m_velCorrer, TIPO_MOVIMIENTO, (m_flags & FLAG_CORRER) ? 1 : 0, 0,
                                   0.0f, 0);
    m_estado = HUYENDO;
}

void ComporAnimalHuidizo::TomaPaso(const CPasoRuta& paso) {
    if (paso.tipo == CPasoRuta::IR_A_PUNTO) {
        m_pBicho->StopAnimacion();
        // A step may come without its sector. It is then looked up under the point, in the step's
        // scenario or, if that is negative, in the animal's own.
        CSector* s = paso.sector;
        if (!s)
            s = GetServiciosMundo()->GetSectorBajo(paso.escenario >= 0 ? paso.escenario : m_pBicho->GetEscenario(),
                                                   paso.pos);
        if (m_pPathTool) m_pPathTool->RequestCamino(s, paso.pos, m_velAndar, TIPO_MOVIMIENTO, 0, 0, 0.0f, 0);
        m_estado = ANDANDO;
        plat::Traza("%s: anda a ( %.1f %.1f %.1f )", m_pBicho->GetNombre(), double(paso.pos[0]),
                    double(paso.pos[1]), double(paso.pos[2]));
    } else if (paso.tipo == CPasoRuta::ESPERAR) {
        // The pause and the quiet idle start together, with m_quieto set so that the next walk
        // needs no settling animation.
        m_espera = paso.tiempo;
        Juega("QUIETO");
        m_cuenta = Duracion("QUIETO");
        m_quieto = 1;
        m_estado = QUIETO;
    }
}

// The state advances first, fright may then override it, the route moves on after that, and the
// path tool updates last so it acts on a request made in the same tick.
void ComporAnimalHuidizo::Tick() {
    if (!m_pBicho) return;
    bool listo = false;
    // A request refused before any search leaves the tool idle (0): the walk is over then too, or the
    // animal would wait for it for good.
    const int32_t estadoCamino = m_pPathTool ? m_pPathTool->GetEstado() : 3;
    const bool caminoAcabado = estadoCamino == 0 || estadoCamino == 2 || estadoCamino == 3;
    switch (m_estado) {
    case QUIETO:
        listo = PasoQuieto();
        break;
    case ANDANDO:
        listo = caminoAcabado;
        break;
    case HUYENDO:
        if (caminoAcabado) {
            Juega("QUIETO");
            m_estado = QUIETO;
            // The flight ends in an endless wait, so the routes are not resumed afterwards.
            m_espera = ESPERA_SIEMPRE;
        }
        break;
    case TRANSICION:
        if (m_cuenta > 0) {
            m_cuenta--;
        } else {
            // m_quieto still holds the idle being left: 1 means the animal goes on to INQUIETO and
            // the flag then becomes 0. It changes only here, once the transition has run out.
            const char* sig = m_quieto ? "INQUIETO" : "QUIETO";
            Juega(sig);
            m_cuenta = Duracion(sig);
            m_quieto = m_quieto ? 0 : 1;
            m_estado = QUIETO;
        }
        break;
    case TRANSICION_ANDAR:
        if (m_cuenta > 0)
            m_cuenta--;
        else
            listo = true;
        break;
    default:
        break;
    }
    // Checked after the switch so that a frightening noise wins over whatever the state decided;
    // the early return leaves the route cursor where it was.
    if (Asustado()) {
        Huye();
        if (m_pPathTool) m_pPathTool->Update();
        return;
    }
    if (listo) {
        // 0 gives a new step. 2 or more ends the wandering, 2 also putting the cursor back at its
        // default. With 1 nothing changes and the next tick asks again.
        const int32_t r = m_cursor.Step();
        if (r == 0) {
            // Set before TomaPaso, so a missing step or one of another type leaves the animal in
            // ANDANDO, and the cursor moves on again once the tool reports its walk over.
            m_estado = ANDANDO;
            if (const CPasoRuta* p = m_cursor.ruta ? m_cursor.ruta->GetPaso(m_cursor) : nullptr) TomaPaso(*p);
        } else if (r >= 2) {
            if (r == 2) m_banco.GetCursorPorDefecto(&m_cursor);
            m_espera = ESPERA_SIEMPRE;
            m_estado = QUIETO;
        }
    }
    if (m_pPathTool) m_pPathTool->Update();
}

// w non-zero writes and zero reads, through the same calls, so their order is the saved layout.
// The bank goes first because the route reference near the end is resolved through it.
int32_t ComporAnimalHuidizo::SerializePropio(int32_t w, CFlujoGrabacion* f) {
    if (m_banco.Serialize(w, f) != 0 || SerializeI32(w, &m_cursor.paso, f) != 0 ||
        SerializeI32(w, &m_cursor.sentido, f) != 0 || SerializeI32(w, &m_cursor.iteracion, f) != 0)
        return 1;
    // Written as 1. A record that holds 0 carries no generator words, and the generator is then
    // set to state 0.
    uint8_t hayAzar = 1;
    uint32_t azar = m_azar.GetEstado();
    if (SerializeU8(w, &hayAzar, f) != 0) return 1;
    if (hayAzar && (SerializeU32(w, &azar, f) != 0 || SerializeU32(w, &m_azarReservado, f) != 0)) return 1;
    // Three bytes that fill the one of m_quieto up to four in the record.
    uint8_t relleno[3] = {};
    if (SerializeI32(w, &m_estado, f) != 0 || SerializeU8(w, &m_quieto, f) != 0 ||
        SerializeDatos(f, w, relleno, 3) != 0 || SerializeI32(w, &m_espera, f) != 0 ||
        SerializeI32(w, &m_cuenta, f) != 0 || SerializeF32(w, &m_velAndar, f) != 0 ||
        SerializeF32(w, &m_velCorrer, f) != 0 || SerializeU32(w, &m_flags, f) != 0 ||
        SerializeF32s(w, m_huida, 3, f) != 0)
        return 1;
    bool hayHerramienta = m_pPathTool != nullptr;
    if (SerializePresencia(w, &hayHerramienta, f) != 0) return 1;
    if (hayHerramienta) {
        // A tool read back takes its saved slot in the live array once it is read.
        if (!w) DestroyPathTool(&m_pPathTool);
        if (!w && !(m_pPathTool = new (std::nothrow) CPathTool)) return 1;
        if (m_pPathTool->Serialize(w, f) != 0) {
            DestroyPathTool(&m_pPathTool);
            return 1;
        }
    }
    if (m_banco.SerializeRefRuta(w, f, &m_cursor.ruta) != 0) return 1;
    if (!w) {
        m_azar.SetEstado(hayAzar ? azar : 0);
        // Values read are checked before use: state 0 to 4, pause not below -1, direction 1 or -1,
        // and flags at most 3, the two known bits together.
        if (m_estado < QUIETO || m_estado > TRANSICION_ANDAR || m_quieto > 1 || m_espera < ESPERA_SIEMPRE ||
            m_cuenta < 0 || (m_cursor.sentido != 1 && m_cursor.sentido != -1) || m_flags > 3) {
            plat::Traza("AnimalHuidizo: estado %d, espera %d o cuenta %d fuera de rango en la partida", m_estado,
                        m_espera, m_cuenta);
            return 1;
        }
    }
    return 0;
}
