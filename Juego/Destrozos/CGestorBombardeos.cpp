// Bombardments: their section, passes, whistle and blast, and their saved records.
#include "Juego/Destrozos/CGestorBombardeos.h"
#include "Juego/Contratos/EscuchasEventos.h"

#include "Juego/Contratos/VistaAproximacion.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Mundo/FachadaSonido.h"
#include "Juego/Objetos/Animados/AnimadosMundo.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Objetos/Animados/ObjetoMapaAnimado.h"
#include "Juego/Objetos/CBicho.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>

namespace {

// Packs the first four characters with the first in the top byte, filling a short text with zeros:
// "AB" gives 0x41420000. Longer texts are cut to four. An empty or null text gives 0, the code
// that Activa refuses to start.
uint32_t CodigoEvento(const char* texto) {
    uint32_t c = 0;
    for (int i = 0; i < 4; ++i)
        c = c << 8 | uint8_t(texto && std::strlen(texto) > size_t(i) ? texto[i] : 0);
    return c;
}

// Serialize applies this to loaded positions: a NaN fails every distance comparison and an
// infinity would carry through all later arithmetic on the position.
bool PuntoValido(const float* p) {
    return std::isfinite(p[0]) && std::isfinite(p[1]) && std::isfinite(p[2]);
}

float Distancia(const float* a, const float* b) {
    const float dx = a[0] - b[0], dy = a[1] - b[1], dz = a[2] - b[2];
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// A bombardment whose section names no scenario keeps -1 and counts as scenario 0 for its shadow
// and for the view's shake.
int32_t EscenarioDe(const CGestorBombardeos::CBombardeo& b) {
    return b.escenario >= 0 ? b.escenario : 0;
}

} // namespace

// Builds the whole list or nothing: each failure goes through Free and returns 1, so a half-read
// section does not stay behind. The listeners are told first because replacing the list changes
// the codes that AddEscuchas reports.
int32_t CGestorBombardeos::Init(const CNodoEtiqueta* nodo, CMundo& mundo) {
    CambianEscuchasEventos();
    Free();
    if (!nodo) return 1;
    m_azar.Set("BOMBARDEOS");
    for (int i = 0; i < nodo->GetNumItems(); ++i) {
        const CNodoEtiqueta* item = nodo->GetItem(i);
        if (!item) continue;
        if (int32_t(m_bombardeos.size()) >= MAX_BOMBARDEOS) {
            plat::Traza("Bombardeos: mas de %d", int(MAX_BOMBARDEOS));
            Free();
            return 1;
        }
        CBombardeo b;
        char escenario[32] = {}, evento[8] = {};
        item->GetCadena("ESCENARIO", escenario, sizeof escenario, "");
        // An absent name is allowed and leaves -1; only a name that the world does not know makes
        // the section fail.
        b.escenario = escenario[0] ? mundo.GetNumEscenario(escenario) : -1;
        if (escenario[0] && b.escenario < 0) {
            plat::Traza("Bombardeos: el escenario \"%s\" no existe", escenario);
            Free();
            return 1;
        }
        item->GetCadena("EVENTO_INICIO_BOMBARDEO", evento, sizeof evento, "");
        b.evento = CodigoEvento(evento);
        b.tiempoMinimo = item->GetInt("TIEMPO_MINIMO_EXPLOSION", 500);
        b.tiempoMaximo = item->GetInt("TIEMPO_MAXIMO_EXPLOSION", 1000);
        b.porcentajeSombras = item->GetInt("PORCENTAJE_SE_VEN_SOMBRAS", 100);
        // Equal times are accepted and give a fixed wait. The order matters to IniciaPasada, which
        // divides by maximum - minimum + 1: times of 500 and 499 would make that divisor 0.
        if (b.tiempoMinimo < 0 || b.tiempoMaximo < b.tiempoMinimo) {
            plat::Traza("Bombardeos: tiempos %d a %d no validos", int(b.tiempoMinimo), int(b.tiempoMaximo));
            Free();
            return 1;
        }
        const CNodoEtiqueta* puntos = item->GetHijo("PUNTOS_EXPLOSIONES");
        // Points beyond MAX_PUNTOS are left out without an error, while a point without exactly
        // three items rejects the whole section. This keeps the flat array a multiple of three, as
        // GetNumPuntos and EligePunto expect.
        for (int k = 0; puntos && k < puntos->GetNumItems() && k < MAX_PUNTOS; ++k) {
            const CNodoEtiqueta* p = puntos->GetItem(k);
            if (!p || p->GetNumItems() != 3) {
                plat::Traza("Bombardeos: el punto %d no tiene tres coordenadas", k);
                Free();
                return 1;
            }
            for (int c = 0; c < 3; ++c)
                b.puntos.push_back(p->GetItem(c)->ToFloat());
        }
        // One bombardment with points is enough for the section to count as loaded; those without
        // points stay in the list too.
        if (b.GetNumPuntos() > 0) m_cargado = 1;
        m_bombardeos.push_back(std::move(b));
    }
    if (!m_cargado) {
        plat::Traza("Bombardeos: ninguno tiene puntos de explosion");
        Free();
        return 1;
    }
    // Shadows are created only once the whole section has been accepted. The failures above
    // therefore return before any object is handed to the world's effects, which Free does not
    // take back.
    m_azarTemblor.Set("TEMBLOR");
    for (CBombardeo& b : m_bombardeos)
        CreaSombra(b, mundo);
    return 0;
}

// Adds a hidden shadow animation to the world's special objects and remembers only its number. Any
// failure leaves idSombra at -1, and the bombardment runs on without a visible shadow.
void CGestorBombardeos::CreaSombra(CBombardeo& b, CMundo& mundo) {
    b.idSombra = -1;
    CEfectosMundo* efectos = mundo.GetEfectos();
    std::unique_ptr<CObjetoEspecialMapa> o = efectos ? CreateObjetoEspecial(TOE_ANIM_2D) : nullptr;
    // The cast of a null pointer stays null, so the one test below covers both a world without
    // effects and an object that could not be created.
    auto* sombra = static_cast<CObjetoAnim2D*>(o.get());
    if (!sombra) return;
    const float origen[3] = {};
    sombra->SetId(efectos->NuevoIdEspecial());
    if (sombra->CreateAnim2D(EscenarioDe(b), origen, 0, 270.0f, 5.0f, 0.0f, ANIMACION_SOMBRA) != 0) {
        plat::Traza("Bombardeos: la sombra de los aviones (%s) no se abre", ANIMACION_SOMBRA);
        return;
    }
    sombra->GetAnimador().SetCapa(CAPA_SOMBRA);
    sombra->GetAnimador().SetVisible(false);
    // The number is read before the move, because afterwards the object belongs to the effects and
    // may not outlive a refused insertion.
    const int32_t id = sombra->GetId();
    if (efectos->AddObjetoEspecial(std::move(o)) == 0) b.idSombra = id;
}

// Looks the object up on each use instead of keeping a pointer, so a removed shadow just yields
// null. The type check protects the cast, since a number read from a saved game could belong to
// another kind of object.
CObjetoAnim2D* CGestorBombardeos::GetSombra(const CBombardeo& b, CMundo& mundo) {
    CEfectosMundo* efectos = b.idSombra >= 0 ? mundo.GetEfectos() : nullptr;
    CObjetoEspecialMapa* o = efectos ? FindObjetoEspecial(*efectos, b.idSombra) : nullptr;
    return o && o->GetTipo() == TOE_ANIM_2D ? static_cast<CObjetoAnim2D*>(o) : nullptr;
}

// Does nothing without a shadow. Tick advances posSombra itself, so the whistle and the bomb do
// not depend on the drawn object.
void CGestorBombardeos::MueveSombra(const CBombardeo& b, CMundo& mundo) {
    if (CObjetoAnim2D* s = GetSombra(b, mundo)) s->SetPosicion(b.posSombra);
}

void CGestorBombardeos::MuestraSombra(const CBombardeo& b, CMundo& mundo, bool visible) {
    if (CObjetoAnim2D* s = GetSombra(b, mundo)) s->GetAnimador().SetVisible(visible);
}

// Starts a shake only if the active view is in the bombardment's scenario and the target is within
// reach: the distance from the screen's centre to its corner plus the margin. Strength falls
// linearly to zero at that reach. With a corner 360 away the reach is 400, and a bomb 100 from the
// centre gives (1 - 100 / 400) * 10 = 7.5.
void CGestorBombardeos::IniciaTemblor(CBombardeo& b) {
    IVistaAproximacion* vista = GetVistaAproximacion();
    float centro[3], esquina[3];
    if (!vista || vista->GetEscenarioActivo() != EscenarioDe(b) || !vista->GetPuntosPantalla(centro, esquina))
        return;
    const float lejos = Distancia(b.objetivo, centro);
    const float alcance = Distancia(centro, esquina) + MARGEN_TEMBLOR;
    // Written as a negation so that a NaN distance is rejected as well.
    if (!(lejos < alcance)) return;
    CBombardeo::CTemblorVista& t = b.temblorVista;
    t.fuerza = (1.0f - lejos / alcance) * FUERZA_TEMBLOR;
    t.amplitud = t.fuerza;
    t.activo = 1;
    t.ticks = TICKS_TEMBLOR;
    plat::Traza("Bombardeo: la vista tiembla (fuerza %.1f)", double(t.fuerza));
}

// Runs one tick of the shake. The amplitude loses a twentieth of the starting strength per shown
// tick, so over TICKS_TEMBLOR = 20 ticks a strength of 10 goes 10, 9.5 and so on down to 0.5.
// Ticks also run out while the view is elsewhere, but then nothing is drawn or moved. The call
// after the last tick clears the active flag.
void CGestorBombardeos::Temblor(CBombardeo& b) {
    CBombardeo::CTemblorVista& t = b.temblorVista;
    if (t.ticks <= 0) {
        t.activo = 0;
        return;
    }
    IVistaAproximacion* vista = GetVistaAproximacion();
    float centro[3], esquina[3];
    if (vista && vista->GetEscenarioActivo() == EscenarioDe(b) && vista->GetPuntosPantalla(centro, esquina)) {
        const float a = t.amplitud;
        // Maps a draw of 0 to -a and one of 32767 to +a, so the offset is centred on zero.
        const float dx = float(m_azarTemblor.Next()) * 2.0f * a / 32767.0f - a;
        const float dy = float(m_azarTemblor.Next()) * 2.0f * a / 32767.0f - a;
        centro[0] += dx;
        centro[1] += dy;
        t.amplitud -= t.fuerza * 0.05f;
        vista->CentraEnMundo(centro);
    }
    --t.ticks;
}

void CGestorBombardeos::Free() {
    m_bombardeos.clear();
    m_cargado = 0;
}

// The two lists are measured differently. Units block a square in x and y whatever their height;
// the second list blocks a sphere. With a radius of 70, a unit offset by 60 and 60 occupies the
// point, while an object of the second list at the same offsets does not, as 7200 exceeds 4900.
bool CGestorBombardeos::IsPuntoOcupado(const float* p, CMundo& mundo) {
    const float r = RADIO_OCUPADO;
    CIteradorLista<CBicho*> it;
    for (it.Begin(&mundo.GetBichos().GetElementos(), true); !it.IsFin(); it.Next()) {
        const CBicho* b = it.GetActual();
        const float* q = b->GetPosicion();
        if (std::fabs(q[0] - p[0]) < r && std::fabs(q[1] - p[1]) < r) return true;
    }
    for (it.Begin(&mundo.GetLista(CMundo::CAT_ESQU).GetElementos(), true); !it.IsFin(); it.Next()) {
        const float* q = it.GetActual()->GetPosicion();
        const float dx = q[0] - p[0], dy = q[1] - p[1], dz = q[2] - p[2];
        if (dx * dx + dy * dy + dz * dz < r * r) return true;
    }
    return false;
}

// Makes a single draw however many points are occupied, and none when there are no points. With 5
// points and a draw of 13 the search starts at 3; if 3 is occupied and 4 is free, 4 becomes the
// target.
void CGestorBombardeos::EligePunto(CBombardeo& b, CMundo& mundo) {
    b.puntoEncontrado = 0;
    const int32_t n = b.GetNumPuntos();
    if (n == 0) return;
    // From a point the generator draws, the first one where nobody stands; none keeps the last target.
    const int32_t inicio = int32_t(m_azar.Next() % uint32_t(n));
    for (int32_t k = 0; k < n; ++k) {
        const int32_t i = (inicio + k) % n;
        const float* p = &b.puntos[size_t(i) * 3];
        if (IsPuntoOcupado(p, mundo)) continue;
        std::memcpy(b.objetivo, p, sizeof b.objetivo);
        b.puntoEncontrado = 1;
        // Wrapped so that it stays between 0 and n - 1, the range Serialize demands when it reads
        // the record back.
        b.siguientePunto = (i + 1) % n;
        return;
    }
}

// Lays a straight diagonal flight over the target, from where that line enters the scenario's
// rectangle to where it leaves it, in FRAMES_VUELO equal steps. Without a scenario or two
// crossings it returns early, and framesVuelo stays at the 0 that IniciaPasada has just set.
void CGestorBombardeos::CalculaVuelo(CBombardeo& b, CMundo& mundo) {
    const CEscenario* e = b.escenario >= 0 ? mundo.GetEscenario(b.escenario) : nullptr;
    if (!e) return;
    // The angle is a quarter of pi, 45 degrees. The line runs from a, on the +x +y side of the
    // target, to z on the -x -y side. It therefore normally comes in through the top or right
    // edge, which are tested first, making crossing 0 the entry.
    const float c = std::cos(0.78539816f), s = std::sin(0.78539816f);
    const float a[2] = {b.objetivo[0] + 5000.0f * c, b.objetivo[1] + 5000.0f * s};
    const float z[2] = {b.objetivo[0] - 5000.0f * c, b.objetivo[1] - 5000.0f * s};
    // The edges in order: top, right, bottom, left, each from its first corner to its second.
    const float bordes[4][4] = {{e->minX, e->maxY, e->maxX, e->maxY},
                                {e->maxX, e->maxY, e->maxX, e->minY},
                                {e->maxX, e->minY, e->minX, e->minY},
                                {e->minX, e->minY, e->minX, e->maxY}};
    float cruces[2][2];
    int n = 0;
    for (const auto& l : bordes) {
        if (n == 2) break;
        const float rx = z[0] - a[0], ry = z[1] - a[1], sx = l[2] - l[0], sy = l[3] - l[1];
        // A zero cross product means a parallel or zero-length edge, which has no single crossing
        // and would divide by zero below.
        const float den = rx * sy - ry * sx;
        if (den == 0.0f) continue;
        const float t = ((l[0] - a[0]) * sy - (l[1] - a[1]) * sx) / den;
        const float u = ((l[0] - a[0]) * ry - (l[1] - a[1]) * rx) / den;
        // Here u is the position along the edge, with one per cent of slack so that rounding does
        // not lose a crossing near a corner. The position t along the flight line is not limited.
        // For a target at (200, 0) in a rectangle of ±1000, the top edge gives u = 1.1 and is
        // skipped, the right gives 0.1 at (1000, 800) and the bottom 0.9 at (-800, -1000).
        if (u < -0.01f || u > 1.01f) continue;
        cruces[n][0] = a[0] + t * rx;
        cruces[n][1] = a[1] + t * ry;
        ++n;
    }
    if (n < 2) return;
    const float dx = z[0] - a[0], dy = z[1] - a[1], l = std::sqrt(dx * dx + dy * dy);
    b.direccion[0] = dx / l * 100.0f;
    b.direccion[1] = dy / l * 100.0f;
    // The shadow starts 100 units before the entry. In the example above that is about (1071,
    // 871), with a step of (-1800 / 30, -1800 / 30) = (-60, -60).
    b.posSombra[0] = cruces[0][0] - b.direccion[0];
    b.posSombra[1] = cruces[0][1] - b.direccion[1];
    b.posSombra[2] = 0.0f;
    b.pasoSombra[0] = (cruces[1][0] - cruces[0][0]) / float(FRAMES_VUELO);
    b.pasoSombra[1] = (cruces[1][1] - cruces[0][1]) / float(FRAMES_VUELO);
    b.framesVuelo = FRAMES_VUELO;
    MueveSombra(b, mundo);
}

// Returns the bombardment to waiting and prepares its next flight. The wait is drawn before
// EligePunto draws the point; swapping the two would change the passes that follow from the same
// generator state. CalculaVuelo needs the new target, so it comes last.
void CGestorBombardeos::IniciaPasada(CBombardeo& b, CMundo& mundo) {
    b.volando = 0;
    b.explotado = 0;
    // In unsigned arithmetic: the data's times may reach the largest count, where a signed spread overflows.
    const uint32_t margen = uint32_t(b.tiempoMaximo) - uint32_t(b.tiempoMinimo) + 1u;
    // Both ends are included: times of 500 and 1000 give a divisor of 501, a remainder of 0 to 500
    // and a wait of 500 to 1000 ticks.
    b.cuentaPasada = int32_t(uint32_t(b.tiempoMinimo) + m_azar.Next() % margen);
    b.framesVuelo = 0;
    EligePunto(b, mundo);
    CalculaVuelo(b, mundo);
    plat::Traza("Bombardeo: pasada en %d ticks sobre (%.0f, %.0f, %.0f)", int(b.cuentaPasada),
                double(b.objetivo[0]), double(b.objetivo[1]), double(b.objetivo[2]));
}

void CGestorBombardeos::Activa(uint32_t codigo, CMundo& mundo) {
    // Zero is the code of a bombardment without an event; letting it through would start all of
    // those at once.
    if (!codigo) return;
    for (CBombardeo& b : m_bombardeos) {
        if (b.evento != codigo) continue;
        b.activo = 1;
        IniciaPasada(b, mundo);
    }
}

// Each active bombardment alternates between waiting, while cuentaPasada runs down, and flying,
// while the shadow advances. The bomb's own countdown runs beside the flight and may outlast it.
// Nothing here clears activo, so passes repeat.
void CGestorBombardeos::Tick(CMundo& mundo) {
    for (CBombardeo& b : m_bombardeos) {
        if (!b.activo) continue;
        const int32_t esc = b.escenario >= 0 ? b.escenario : 0;
        if (b.volando) {
            // One whistle a pass: a shadow whose flight ends near the target would whistle again once
            // its bomb is down and drop a second one while the next pass waits.
            if (!b.silbado && !b.explotado && std::fabs(b.posSombra[0] - b.objetivo[0]) < DISTANCIA_SILBIDO &&
                std::fabs(b.posSombra[1] - b.objetivo[1]) < DISTANCIA_SILBIDO) {
                PlaySonidoPos(CodigoSonido("SAEX"), b.posSombra, esc, "EXPLOSION_SILBIDO", 0.8f);
                b.cuentaExplosion = TICKS_SILBIDO;
                b.silbado = 1;
            }
            if (b.framesVuelo > 0) {
                --b.framesVuelo;
                b.posSombra[0] += b.pasoSombra[0];
                b.posSombra[1] += b.pasoSombra[1];
            } else if (!(b.silbado && !b.explotado)) {
                // Reached once the flight is over and no bomb is pending. A bomb still whistling
                // holds the next pass back, because IniciaPasada picks a new target and the bomb
                // would fall there instead.
                MuestraSombra(b, mundo, false);
                IniciaPasada(b, mundo);
            }
            MueveSombra(b, mundo);
        } else if (--b.cuentaPasada <= 0) {
            // The roll lies between 1 and 100, so a percentage of 100 shows every pass and 0 shows
            // none. It decides only visibility: a pass with a hidden shadow still whistles and
            // bombs.
            const bool visible = int32_t(m_azar.Next() % 100) + 1 <= b.porcentajeSombras;
            MuestraSombra(b, mundo, visible);
            if (visible) plat::Traza("Bombardeo: los aviones pasan (sombra %d)", int(b.idSombra));
            b.volando = 1;
        }
        // The first decrement happens in the tick of the whistle itself, so a count of 25 brings
        // the bomb down 24 ticks after that one.
        if (b.silbado && !b.explotado && --b.cuentaExplosion <= 0) {
            // With no sector under the target there is neither blast nor sound, but the flags
            // below still change; otherwise the pass would wait for its bomb and not end.
            if (CSector* s = mundo.GetSectorBajo(esc, b.objetivo)) {
                plat::Traza("Bombardeo: bomba en (%.0f, %.0f, %.0f) escenario %d", double(b.objetivo[0]),
                            double(b.objetivo[1]), double(b.objetivo[2]), int(esc));
                mundo.Explosion(b.objetivo, s, TIPO_EXPLOSION);
                PlaySonidoPos(CodigoSonido("EXB1"), b.objetivo, esc, "EXPLOSION_BOMBARDEO", 0.8f);
            }
            IniciaTemblor(b);
            b.explotado = 1;
            b.silbado = 0;
        }
        // Placed after the blast, so a shake that starts in this tick also takes its first step in
        // it.
        if (b.temblorVista.activo) Temblor(b);
    }
}

// Writes when e is nonzero and reads when it is zero, through the same calls, so both directions
// share one layout. Adding, removing or resizing a field changes the format of saved games.
int32_t CGestorBombardeos::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (!e) CambianEscuchasEventos();
    int32_t n = int32_t(m_bombardeos.size());
    uint32_t azar = m_azar.GetEstado();
    if ((SerializeU8(e, &m_cargado, f) | SerializeI32(e, &n, f) | SerializeU32(e, &azar, f)) != 0) return 1;
    if (!e) {
        // The count is checked before it sizes the list, so a damaged value cannot request a huge
        // or negative allocation.
        if (n < 0 || n > MAX_BOMBARDEOS || m_cargado > 1) {
            plat::Traza("Bombardeos: %d en la partida", int(n));
            return 1;
        }
        m_azar.SetEstado(azar);
        m_bombardeos.assign(size_t(n), CBombardeo{});
    }
    for (CBombardeo& b : m_bombardeos) {
        int32_t puntos = b.GetNumPuntos();
        // Two filler bytes: written as zero, and ignored when read.
        uint8_t reserva[2] = {};
        int32_t r = SerializeI32(e, &b.escenario, f) | SerializeI32(e, &b.porcentajeSombras, f) |
                    SerializeU32(e, &b.evento, f) | SerializeI32(e, &puntos, f) |
                    SerializeI32(e, &b.tiempoMinimo, f) | SerializeI32(e, &b.tiempoMaximo, f) |
                    SerializeI32(e, &b.siguientePunto, f) | SerializeI32(e, &b.cuentaPasada, f) |
                    SerializeI32(e, &b.ticksTemblor, f) | SerializeI32(e, &b.idSombra, f) |
                    SerializeI32(e, &b.framesVuelo, f) | SerializeF32(e, &b.amplitudTemblor, f) |
                    SerializeF32s(e, b.objetivo, 3, f) | SerializeU8(e, &b.puntoEncontrado, f) |
                    SerializeU8(e, &b.temblando, f) | SerializeU8(e, &b.volando, f) |
                    SerializeU8(e, &b.silbado, f) | SerializeF32s(e, b.pasoSombra, 2, f) |
                    SerializeF32(e, &b.fuerzaTemblor, f) | SerializeI32(e, &b.cuentaExplosion, f) |
                    SerializeU8(e, &b.explotado, f) | SerializeU8(e, &b.activo, f) |
                    SerializeU8(e, &reserva[0], f) | SerializeU8(e, &reserva[1], f) |
                    SerializeF32s(e, b.posSombra, 3, f) | SerializeF32s(e, b.direccion, 2, f);
        // Repeats whether points follow. On reading it must agree with the count, which catches a
        // record that has slipped out of step.
        uint32_t hay = puntos > 0 ? 1 : 0;
        r |= SerializeU32(e, &hay, f);
        if (r != 0) return 1;
        if (!e) {
            const bool bytes = b.puntoEncontrado > 1 || b.temblando > 1 || b.volando > 1 || b.silbado > 1 ||
                               b.explotado > 1 || b.activo > 1;
            // Restores the conditions the other methods rely on: a bounded point count before the
            // array is sized, ordered times for the divisor in IniciaPasada, and finite positions.
            // One bad record discards the whole list, including the records already read.
            if (puntos < 0 || puntos > MAX_PUNTOS || (hay != 0) != (puntos > 0) || bytes ||
                b.tiempoMaximo < b.tiempoMinimo || b.tiempoMinimo < 0 || !PuntoValido(b.objetivo) ||
                !PuntoValido(b.posSombra) || (puntos > 0 && (b.siguientePunto < 0 || b.siguientePunto >= puntos))) {
                plat::Traza("Bombardeos: registro no valido en la partida");
                Free();
                return 1;
            }
            b.puntos.assign(size_t(puntos) * 3, 0.0f);
        }
        // A failed read drops everything, since the points would be incomplete; a failed write
        // leaves the running game's list untouched.
        if (puntos > 0 && SerializeF32s(e, b.puntos.data(), puntos * 3, f) != 0) {
            if (!e) Free();
            return 1;
        }
    }
    return 0;
}
