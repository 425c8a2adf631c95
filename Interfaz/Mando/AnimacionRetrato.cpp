// The selected unit's portrait animation step.
#include "Interfaz/Mando/AnimacionRetrato.h"

#include <algorithm>
#include <iterator>

void CAnimacionRetrato::Reset(CBicho* bicho, int32_t* cuenta) {
    m_guardado = CRegistroCara{};
    m_guardado.bicho = bicho;
    m_guardado.retardoMinimo = m_guardado.retardoFijo = -1;
    *cuenta = 0;
}

int32_t CAnimacionRetrato::RetardoAleatorio(int32_t minimo, CAleatorio& aleatorio) {
    // A head whose resting sequence is longer than the longest wait, or that has none, would take the
    // draw modulo nothing or wait past the limit: the minimum is held inside it.
    const int32_t m = std::clamp(minimo, 0, RETARDO_MAXIMO);
    return m + int32_t(aleatorio.Next() % uint32_t(RETARDO_MAXIMO + 1 - m));
}

bool CAnimacionRetrato::Paso(const CRegistroCara& r, bool aceptado, int32_t* cuenta, CAleatorio& aleatorio,
                             int32_t indiceBicho, CPeticion* peticion) {
    if (r.actual == -1 || !aceptado) return false;
    const CRegistroCara& k = m_guardado;
    const bool base = r.actual != k.actual || r.siguiente != k.siguiente;
    const bool pedida = r.pedida != k.pedida;
    bool x = false, y = false;
    if (!base && !pedida) {
        const bool agotada = *cuenta == 0;
        // Past 0 the count only says it ran out: it rests at -1 rather than running on for ever.
        if (*cuenta > -1) --*cuenta;
        x = agotada && r.pedida != -1;
    } else if (!base) {
        if (!r.flag2 && *cuenta != 0)
            x = r.pedida != -1;
        else if (!r.flag2 && *cuenta == 0 && k.flag2)
            y = r.siguiente != -1;
    } else if (r.flag2) {
        x = r.pedida != -1;
    } else {
        y = r.siguiente != -1;
    }
    if (!x && !y) return false;
    *peticion = CPeticion{};
    peticion->expresion = x;
    if (x) {
        const int32_t d[5] = {indiceBicho, r.actual, r.pedida, r.flag2, r.siguiente};
        std::copy(std::begin(d), std::end(d), peticion->datos);
        *cuenta = r.flag2 ? std::clamp(r.retardoFijo - 2, 0, RETARDO_MAXIMO)
                          : RetardoAleatorio(r.retardoMinimo, aleatorio);
    } else {
        const int32_t d[5] = {indiceBicho, r.actual, r.siguiente, r.flag1, -1};
        std::copy(std::begin(d), std::end(d), peticion->datos);
        *cuenta = RetardoAleatorio(r.retardoMinimo, aleatorio);
    }
    m_guardado = r;
    return true;
}
