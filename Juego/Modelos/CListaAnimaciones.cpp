// Animation list of a model file.
#include "Juego/Modelos/CListaAnimaciones.h"

#include <cstring>
#include <strings.h>

// Keeps the animation records and changes them slot by slot. SetNumAnimaciones must come first,
// because it sizes the table and blanks every record. SetAnimacion then fills a slot, and links
// and the cyclic bit have to be set after it, since it resets the whole record. The setters that
// take names look up indices and pass them to those that take indices; an unknown name or index
// gives false and changes nothing.
void CListaAnimaciones::SetNumAnimaciones(uint32_t n) {
    m_registros.assign(n, CRegistroAnimacion{});
}

bool CListaAnimaciones::SetAnimacion(uint32_t indice, const char* nombre, uint32_t numFrames, uint32_t flags,
                                     const uint32_t valores[3]) {
    if (indice >= m_registros.size()) return false;
    CRegistroAnimacion& r = m_registros[indice];
    r = CRegistroAnimacion{};
    // The record has just been zeroed and at most 31 characters are copied, so the last byte stays
    // the terminator and a longer name is cut.
    if (nombre) strncpy(r.nombre, nombre, sizeof(r.nombre) - 1);
    r.numFrames = numFrames;
    r.flags = flags & ~ANIMACION_CICLICA;
    if (valores) memcpy(r.valores, valores, sizeof(r.valores));
    return true;
}

// Ignores case and returns the first match, so of two equal names only the lower index is found.
int32_t CListaAnimaciones::IndexOf(const char* nombre) const {
    if (!nombre) return -1;
    for (size_t i = 0; i < m_registros.size(); ++i)
        if (strcasecmp(m_registros[i].nombre, nombre) == 0) return int32_t(i);
    return -1;
}

bool CListaAnimaciones::SetSiguiente(int32_t indice, int32_t siguiente) {
    if (!Get(indice) || !Get(siguiente)) return false;
    m_registros[size_t(indice)].siguiente = siguiente;
    return true;
}

bool CListaAnimaciones::SetAnterior(int32_t indice, int32_t anterior) {
    if (!Get(indice) || !Get(anterior)) return false;
    m_registros[size_t(indice)].anterior = anterior;
    return true;
}

bool CListaAnimaciones::SetCiclica(int32_t indice, bool ciclica) {
    if (!Get(indice)) return false;
    uint32_t& f = m_registros[size_t(indice)].flags;
    f = ciclica ? (f | ANIMACION_CICLICA) : (f & ~ANIMACION_CICLICA);
    return true;
}

bool CListaAnimaciones::SetSiguiente(const char* nombre, const char* siguiente) {
    const int32_t a = IndexOf(nombre), b = IndexOf(siguiente);
    return a >= 0 && b >= 0 && SetSiguiente(a, b);
}

bool CListaAnimaciones::SetAnterior(const char* nombre, const char* anterior) {
    const int32_t a = IndexOf(nombre), b = IndexOf(anterior);
    return a >= 0 && b >= 0 && SetAnterior(a, b);
}

bool CListaAnimaciones::SetCiclica(const char* nombre, bool ciclica) {
    const int32_t a = IndexOf(nombre);
    return a >= 0 && SetCiclica(a, ciclica);
}
