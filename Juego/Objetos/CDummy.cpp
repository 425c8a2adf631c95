// A unit's second body: its place, its shown state, its flag names and its own saved part.
#include "Juego/Contratos/DummyBicho.h"

#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstdio>

void CDummy::SetLugar(const CLugar& lugar, uint32_t nuevoAngulo) {
    sector = lugar.sector;
    for (int i = 0; i < 3; i++)
        pos[i] = lugar.pos[i];
    angulo = nuevoAngulo;
    giro = 0;
    flags &= ~FL_DUMMY_ASOMADO_CON_BIAS;
}

void CDummy::Oculta() {
    peticionVisible = 0;
    UpdateVisible();
}

void CDummy::Muestra() {
    peticionVisible = 1;
    UpdateVisible();
}

void CDummy::UpdateVisible() {
    const bool visible = peticionVisible && (!bicho || bicho->IsActivo());
    if (visible)
        flags |= FL_DUMMY_PINTABLE;
    else
        flags &= ~FL_DUMMY_PINTABLE;
}

int32_t CDummy::GetFlagsTexto(char* buffer, int32_t tam) const {
    static constexpr const char* nombres[] = {
        "FL_DUMMY_ACTIVO",    "FL_DUMMY_INSERTANDO_MUNDO", "FL_DUMMY_PINTABLE",        "FL_DUMMY_VISIBLE",
        "FL_DUMMY_ILUMINADO", "FL_DUMMY_SELECCIONABLE",    "FL_DUMMY_ASOMADO_CON_BIAS"};
    if (!buffer || tam <= 0) return 0;
    int32_t n = 0;
    buffer[0] = 0;
    for (int bit = 0; bit < 7; bit++) {
        if (!(flags & (1u << bit))) continue;
        const int k = std::snprintf(buffer + n, size_t(tam - n), "%s\n", nombres[bit]);
        if (k < 0 || k >= tam - n) {
            buffer[n] = 0; // a name that does not fit whole is left out
            break;
        }
        n += k;
    }
    return n;
}

int32_t CDummy::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    char clase[256] = {};
    if (SerializeCadena(bEscribe, clase, sizeof clase, flujo) != 0 || clase[0]) return 1;
    int32_t presente = 0;
    if (SerializeI32(bEscribe, &presente, flujo) != 0 || presente != 0) return 1;
    if (SerializeCadena(bEscribe, clase, sizeof clase, flujo) != 0 || clase[0]) return 1;
    return 0;
}
