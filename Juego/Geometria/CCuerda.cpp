// The rope: its ends, its drawn line and the trip test over the units beside it.
#include "Juego/Geometria/CCuerda.h"
#include "utils/Geometria/Finitos.h"

#include "Juego/Geometria/CForma.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>

namespace {
void Copia(float* d, const float* s) {
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
}
} // namespace

// The ends are copied before drawing because Dibuja works only from the members. The colour keeps
// its value.
void CLineaCuerda::SetExtremos(const float* pa, const float* pb, int32_t esc) {
    Copia(a, pa);
    Copia(b, pb);
    escenario = esc;
    Dibuja();
}

void CLineaCuerda::Dibuja() {
    // The old drawing goes first, so a line whose scenario is negative ends up with nothing drawn.
    m_dibujo.Free();
    if (escenario < 0) return;
    m_dibujo.Crea(escenario, {a[0], a[1], a[2], b[0], b[1], b[2]}, color[0], color[1], color[2]);
}

// Writing (e not 0) and reading run the same calls, so their order is the record's layout. An
// invalid line takes just its first byte. The drawing itself is not recorded: a read makes it
// again from the ends.
int32_t CLineaCuerda::Serialize(int32_t e, CFlujoGrabacion* f) {
    if (SerializeU8(e, &valida, f) != 0) return 1;
    if (!valida) return 0;
    if (SerializeF32s(e, a, 3, f) != 0 || SerializeF32s(e, b, 3, f) != 0 || SerializeI32(e, &escenario, f) != 0 ||
        SerializeDatos(f, e, color, 3) != 0 || SerializeU8(e, &flag, f) != 0)
        return 1;
    if (e) return 0;
    // Checked before Dibuja, so that ends that are not finite never reach the drawing.
    if (!SonFinitos(a, 3) || !SonFinitos(b, 3)) return 1;
    Dibuja();
    return 0;
}

int32_t CCuerda::Init(int32_t nuevoId) {
    linea.reset();
    // A scenario of -1 marks the ends as not set yet: SetActiva and mode 1 are refused until
    // SetExtremos gives one.
    escenario = -1;
    bando = -1;
    dueno = nullptr;
    modo = 0;
    visible = 1;
    activa = 0;
    id = nuevoId;
    valida = 1;
    return 0;
}

void CCuerda::Free() {
    if (!valida) return;
    linea.reset();
    valida = 0;
}

void CCuerda::CreaLinea() {
    linea = std::make_unique<CLineaCuerda>();
    linea->SetExtremos(inicio, fin, escenario);
}

void CCuerda::SetExtremos(const float* a, const float* b, int32_t esc) {
    Copia(inicio, a);
    Copia(fin, b);
    escenario = esc;
    // The line holds its own copy of the ends, so it must be told of each change or it would stay
    // drawn at the old place.
    if (linea && modo == 1) linea->SetExtremos(inicio, fin, escenario);
}

int32_t CCuerda::SetModo(int32_t nuevo) {
    // Asking for the current mode goes on when there is no line, which is how SetActiva gets one
    // rebuilt.
    if (nuevo == modo && linea) return 0;
    // Refused before anything changes: the old mode and line stay.
    if (nuevo == 1 && escenario < 0) return 1;
    linea.reset();
    modo = nuevo;
    if (modo == 1) CreaLinea();
    return 0;
}

int32_t CCuerda::SetActiva(bool on) {
    if (on && escenario < 0) return 1;
    if (on && !activa) {
        // Without its line the rope passes the early return of SetModo, which then makes a new one
        // from the current ends.
        if (modo == 1) linea.reset();
        SetModo(modo);
        if (linea) linea->SetExtremos(inicio, fin, escenario);
    } else if (!on && activa && modo == 1) {
        // Only the line goes. The mode stays 1, so the next activation draws it again.
        linea.reset();
    }
    activa = on ? 1 : 0;
    return 0;
}

// Linear between the ends: with a rope from (0, 0, 0) to (100, 0, 50), the point (40, 0) gives 40
// / 100 * 50 = 20. The distance has no sign, so the point is expected to lie on the rope in plan.
float CCuerda::GetAlturaEn(const float* p) const {
    const float lx = fin[0] - inicio[0], ly = fin[1] - inicio[1];
    const float largo = std::sqrt(lx * lx + ly * ly);
    // Ends that coincide in plan, as on a vertical rope, would divide by zero; the start's height
    // answers for them.
    if (largo <= 0.0f) return inicio[2];
    const float dx = p[0] - inicio[0], dy = p[1] - inicio[1];
    return inicio[2] + std::sqrt(dx * dx + dy * dy) / largo * (fin[2] - inicio[2]);
}

bool CCuerda::TestTropiezo(const CArrayPunteros<CBicho>& candidatos, bool (*enemigos)(int32_t, int32_t)) {
    if (!activa || !valida || escenario < 0) return false;
    const float lx = fin[0] - inicio[0], ly = fin[1] - inicio[1];
    const float l2 = lx * lx + ly * ly;
    if (!(l2 > 0.0f)) return false;
    bool tropiezo = false;
    for (uint32_t i = 0; i < candidatos.GetNum(); i++) {
        CBicho* b = candidatos[i];
        if (!b || b->GetEscenario() != escenario || b == dueno) continue;
        // A rope without a side, or a call without the enemy test, trips nobody.
        if (bando < 0 || !enemigos || !enemigos(b->GetBando(), bando)) continue;
        const float* p = b->GetPosicion();
        // The nearest point of the rope in plan must lie between its ends.
        const float t = ((p[0] - inicio[0]) * lx + (p[1] - inicio[1]) * ly) / l2;
        // For a rope from (0, 0) to (100, 0) and a unit at (30, 5), t is 3000 / 10000 = 0.3, the
        // nearest point is (30, 0) and the squared distance is 25, under the limit of 144.
        if (t < 0.0f || t > 1.0f) continue;
        const float cerca[2] = {inicio[0] + t * lx, inicio[1] + t * ly};
        const float dx = p[0] - cerca[0], dy = p[1] - cerca[1];
        if (!(dx * dx + dy * dy < MEDIO_ANCHO * MEDIO_ANCHO) || b->GetPostura() == POSTURA_AGACHADO) continue;
        const float h = GetAlturaEn(cerca);
        const float alto = b->GetVolumenColision() ? b->GetVolumenColision()->altura : 0.0f;
        // The rope must cross the unit's body, from its position up to its height plus 0.1. A unit
        // without a collision volume counts as having no height.
        if (p[2] <= h && h <= p[2] + alto + 0.1f) {
            b->RecibeMensaje(MSG_TROPIEZA, nullptr);
            if (dueno) dueno->RecibeMensaje(MSG_CUERDA_TROPIEZO, b);
            // The loop goes on, so one call can trip several units, each with its own pair of
            // messages.
            tropiezo = true;
        }
    }
    return tropiezo;
}

int32_t CCuerda::Serialize(int32_t e, CFlujoGrabacion* f) {
    uint8_t hayLinea = linea ? 1 : 0;
    const bool bien = SerializeU8(e, &valida, f) == 0 && SerializeU8(e, &visible, f) == 0 &&
                      SerializeU8(e, &activa, f) == 0 && SerializeF32s(e, inicio, 3, f) == 0 &&
                      SerializeF32s(e, fin, 3, f) == 0 && SerializeI32(e, &escenario, f) == 0 &&
                      SerializeI32(e, &modo, f) == 0 && SerializeI32(e, &bando, f) == 0 &&
                      SerializeI32(e, &id, f) == 0 && SerializeRefBicho(e, &dueno, f) == 0 &&
                      SerializeU8(e, &hayLinea, f) == 0;
    // An active rope always has its scenario (as SetActiva keeps it).
    if (!bien || (!e && (valida > 1 || activa > 1 || hayLinea > 1 || !SonFinitos(inicio, 3) || !SonFinitos(fin, 3) ||
                         escenario < -1 || (activa && escenario < 0)))) {
        // Only a read is undone. A failed write leaves the rope as it was.
        if (!e) {
            activa = 0;
            dueno = nullptr;
            linea.reset();
        }
        return 1;
    }
    // A read needs an empty line to fill, and any older one is dropped. Its own Serialize then
    // draws it.
    if (!e) linea = hayLinea ? std::make_unique<CLineaCuerda>() : nullptr;
    if (linea && linea->Serialize(e, f) != 0) {
        if (!e) {
            activa = 0;
            dueno = nullptr;
            linea.reset();
        }
        return 1;
    }
    return 0;
}
