// The per-tick animation request block of an engine: its flush to the animator and its saved form.
#include "Juego/Motores/CPeticionAnimacion.h"

#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"

// Gathers what an engine wants from its object's animator during a tick and hands it over in one
// go. Init ties the block to an object; given null it keeps an earlier tie and returns 1 only if
// there is none. Flush compares the wanted advance and quiet modes with the values last applied,
// so an unchanged one is not sent again, and then drops the one-shot flags. Clear empties the
// requests but keeps the applied values, which that comparison needs. Serialize stores both sets.
int32_t CPeticionAnimacion::Init(CBicho* b) {
    quieto = avance = giro = 0;
    animacion = -1;
    nuevoParamGiro = pedirAnimacion = pedirStop = false;
    quitarGiro = quitarAvance = quitarQuieto = false;
    if (b) {
        bicho = b;
        enlazado = true;
    }
    return enlazado ? 0 : 1;
}

void CPeticionAnimacion::Flush() {
    CBicho* b = enlazado ? bicho : nullptr;
    if (!b) return;
    // Removal comes first, so a turn requested in the same tick replaces the old one instead of
    // being wiped.
    if (quitarGiro) {
        b->SetAnimacionGiro(0, 0, 0);
        giroAplicado = 0;
    }
    bool empezada = false;
    if (animacion != -1 && pedirAnimacion) {
        b->PlayAnimacion(animacion, -1.0f, 1.0f);
        animacionAplicada = animacion;
        pedirAnimacion = false;
        empezada = true;
    }
    // A turn is sent on every flush while it is nonzero, parameters included; the lone parameter
    // update is for when no turn is requested.
    if (giro != 0) {
        b->SetAnimacionGiro(giro, giroParam1, giroParam2);
        giroAplicado = giro;
    } else if (nuevoParamGiro) {
        nuevoParamGiro = false;
        b->SetParamAnimacionGiro(giroParam1);
    }
    bool avanceDado = false;
    if (avance != 0 && avance != avanceAplicado) {
        b->SetAnimacionAvance(avance);
        avanceAplicado = avance;
        avanceDado = true;
    }
    if (quieto != 0 && quieto != quietoAplicado) {
        b->SetModoQuieto(quieto);
        quietoAplicado = quieto;
    } else if (quitarQuieto) {
        b->SetModoQuieto(0);
        quietoAplicado = 0;
    }
    // A new advance set in this flush wins over a removal.
    if (!avanceDado && quitarAvance) {
        b->SetAnimacionAvance(0);
        avanceAplicado = 0;
    }
    // A stop is ignored if an animation was started just above, as it would cut off the new one.
    if (!empezada && pedirStop) {
        b->StopAnimacion();
        animacionAplicada = -1;
    }
    // The wanted modes are not reset here; they last until Clear or Init.
    pedirStop = quitarGiro = quitarAvance = quitarQuieto = false;
}

void CPeticionAnimacion::Clear() {
    animacion = -1;
    quieto = avance = giro = 0;
    pedirStop = quitarGiro = quitarAvance = quitarQuieto = nuevoParamGiro = false;
}

namespace {

// Stores a flag as one byte; any nonzero byte reads back as true, and a failed transfer leaves the
// flag alone.
int32_t SerializeByte(int32_t bEscribe, bool* valor, CFlujoGrabacion* flujo) {
    uint8_t b = *valor ? 1 : 0;
    if (SerializeU8(bEscribe, &b, flujo) != 0) return 1;
    *valor = b != 0;
    return 0;
}

// -1 stands for no animation and is valid.
bool IsAnimacionValida(int32_t a) {
    return a >= -1 && a < NUM_ANIMACIONES;
}

} // namespace

int32_t CPeticionAnimacion::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (SerializeByte(bEscribe, &enlazado, flujo) != 0) return 1;
    // An unlinked block takes up just the one byte.
    if (!enlazado) return 0;
    uint8_t relleno[3] = {};
    bool ok = SerializeI32(bEscribe, &quieto, flujo) == 0 && SerializeI32(bEscribe, &avance, flujo) == 0 &&
              SerializeI32(bEscribe, &giro, flujo) == 0 && SerializeU32(bEscribe, &giroParam1, flujo) == 0 &&
              SerializeU32(bEscribe, &giroParam2, flujo) == 0 &&
              SerializeByte(bEscribe, &nuevoParamGiro, flujo) == 0;
    // Three filler bytes follow the flag; they are written as zero and ignored on reading, but
    // must stay to keep the order of the saved data.
    for (uint8_t& r : relleno)
        ok = ok && SerializeU8(bEscribe, &r, flujo) == 0;
    ok =
        ok && SerializeI32(bEscribe, &animacion, flujo) == 0 &&
        SerializeI32(bEscribe, &quietoAplicado, flujo) == 0 &&
        SerializeI32(bEscribe, &avanceAplicado, flujo) == 0 &&
        SerializeI32(bEscribe, &giroAplicado, flujo) == 0 &&
        SerializeI32(bEscribe, &animacionAplicada, flujo) == 0 &&
        SerializeByte(bEscribe, &pedirAnimacion, flujo) == 0 &&
        SerializeByte(bEscribe, &pedirStop, flujo) == 0 && SerializeByte(bEscribe, &quitarGiro, flujo) == 0 &&
        SerializeByte(bEscribe, &quitarAvance, flujo) == 0 &&
        SerializeByte(bEscribe, &quitarQuieto, flujo) == 0 && SerializeRefBicho(bEscribe, &bicho, flujo) == 0;
    if (!ok) return 1;
    // The animations read go to the animator as catalogue indices.
    if (!bEscribe && (!IsAnimacionValida(animacion) || !IsAnimacionValida(animacionAplicada))) return 1;
    return 0;
}
