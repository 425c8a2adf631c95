// A description's camera list, outlines, river lines and correspondence: outside data checked before it is read,
// and their saved form.
#include "Juego/Mundo/CSeccionesEscenario.h"
#include "utils/Geometria/Finitos.h"

#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

// A list (not a single value) of at most `max` items.
bool Lista(const CNodoEtiqueta* n, int32_t max) {
    // A null node fails here, so a GetHijo result can be passed in directly. An empty list passes,
    // and so does one of exactly `max` items.
    return n && !n->IsValor() && n->GetNumItems() <= max;
}

// The presence word of an array of n items; on reading it must say what the count said.
int32_t Presencia(int32_t e, int32_t n, CFlujoGrabacion* f) {
    // On reading, this first value is overwritten by the stored word. Any non-zero word counts as
    // present: a count of 3 followed by 0 fails, and so does a count of 0 followed by 1.
    uint32_t p = n > 0 ? 1 : 0;
    if (SerializeU32(e, &p, f) != 0) return 1;
    return !e && (p != 0) != (n > 0) ? 1 : 0;
}

// Writes *n, or reads it and then holds it to 0..max. The callers size their vectors from a count
// that came through here, so the range check has to stay ahead of those allocations.
int32_t Cuenta(int32_t e, int32_t* n, int32_t max, CFlujoGrabacion* f) {
    if (SerializeI32(e, n, f) != 0) return 1;
    return !e && (*n < 0 || *n > max) ? 1 : 0;
}

} // namespace

// The counts read ahead go back to 0 with the lists, so that a later array read without its count
// expects no items.
void CSeccionesEscenario::Free() {
    m_camaras.SetCamaras({});
    m_rios.SetLineas({});
    m_correspondencia = CCorrespondencia();
    m_contornos.SetContornos({});
    m_numCamarasLeidas = m_numLineasLeidas = 0;
}

// The list is emptied first, so each early return leaves the section empty. An absent node or list
// is not an error; only a list that is present and badly formed gives false.
bool CSeccionesEscenario::LoadCamaras(const CNodoEtiqueta* nodo) {
    m_camaras.SetCamaras({});
    if (!nodo) return true;
    // The list read is the pairs when given and not empty, else the angles: only that one is checked.
    const CNodoEtiqueta* pares = nodo->GetHijo("CAMARASINC");
    // An empty "CAMARASINC" falls back to "CAMARAS", just as an absent one does.
    const bool conPares = pares && pares->GetNumItems() > 0;
    const CNodoEtiqueta* lista = conPares ? pares : nodo->GetHijo("CAMARAS");
    if (!lista) return true;
    if (!Lista(lista, MAX_CAMARAS)) return false;
    for (int i = 0; i < lista->GetNumItems(); ++i) {
        const CNodoEtiqueta* item = lista->GetItem(i);
        // A pair must be a list of exactly two numbers, while in the angle form the item itself
        // must be a single number. One bad item rejects the whole section before anything is
        // loaded.
        const bool bien = conPares ? item && !item->IsValor() && item->GetNumItems() == 2 &&
                                         item->GetItem(0) && item->GetItem(0)->IsNumero() &&
                                         item->GetItem(1) && item->GetItem(1)->IsNumero()
                                   : item && item->IsNumero();
        if (!bien) return false;
    }
    // Load is given the description's node and not the list just checked, so the choice made in
    // conPares has to stay the same as the one Load makes.
    m_camaras.Load(nodo);
    return true;
}

bool CSeccionesEscenario::LoadLineasRio(const CNodoEtiqueta* lineas) {
    m_rios.SetLineas({});
    if (!lineas) return true;
    if (!Lista(lineas, MAX_LINEAS_RIO)) return false;
    for (int i = 0; i < lineas->GetNumItems(); ++i) {
        const CNodoEtiqueta* linea = lineas->GetItem(i);
        const CNodoEtiqueta* puntos = linea ? linea->GetHijo("POINTS") : nullptr;
        // A line without "POINTS", or a null line, leaves `puntos` null, which Lista refuses. One
        // bad line or point therefore drops all the lines, and Load runs only once everything has
        // passed.
        if (!Lista(puntos, MAX_PUNTOS_LINEA)) return false;
        for (int k = 0; k < puntos->GetNumItems(); ++k) {
            const CNodoEtiqueta* p = puntos->GetItem(k);
            if (!p || p->IsValor() || p->GetNumItems() != 3) return false;
            for (int j = 0; j < 3; ++j)
                if (!p->GetItem(j) || !p->GetItem(j)->IsNumero()) return false;
        }
    }
    m_rios.Load(lineas);
    return true;
}

// Only the shape and length of the list are checked here. The entries are judged by the contour
// list's own Load, whose failures of whatever kind come back as 1.
int32_t CSeccionesEscenario::LoadContornos(const CNodoEtiqueta* contornos) {
    m_contornos.SetContornos({});
    if (!contornos) return 0;
    if (!Lista(contornos, MAX_CONTORNOS)) return 2;
    return m_contornos.Load(contornos) != 0 ? 1 : 0;
}

// Works on a copy of the outlines that goes back into the member only after a complete read, so a
// record that fails halfway leaves the previous outlines in place.
int32_t CSeccionesEscenario::SerializeContornos(int32_t e, CFlujoGrabacion* f) {
    std::vector<CContornoVista> contornos = m_contornos.GetContornos();
    int32_t n = int32_t(contornos.size());
    if (Cuenta(e, &n, MAX_CONTORNOS, f) != 0 || Presencia(e, n, f) != 0) return 1;
    // On reading, blank items are made first, so that the loop below serves both directions: it
    // writes out what the items hold or fills them in.
    if (!e) contornos.assign(size_t(n), CContornoVista{});
    for (CContornoVista& c : contornos) {
        int32_t puntos = int32_t(c.puntos.size());
        if ((SerializeI32(e, &c.vista, f) | SerializeU8(e, &c.bRect, f)) != 0 ||
            Cuenta(e, &puntos, CContornoVista::MAX_PUNTOS, f) != 0)
            return 1;
        if (!e) c.puntos.assign(size_t(puntos), CPunto2D{});
        for (CPunto2D& p : c.puntos) {
            float v[2] = {p.x, p.y};
            // The finite test runs in both directions, so an outline holding a NaN or an infinity
            // makes the saving fail as well.
            if (SerializeF32s(e, v, 2, f) != 0 || !SonFinitos(v, 2)) return 1;
            p = {v[0], v[1]};
        }
    }
    if (!e) m_contornos.SetContornos(std::move(contornos));
    return 0;
}

// The record keeps this count apart from its array. On reading it waits in m_numCamarasLeidas, so
// this must run before SerializeCamaras.
int32_t CSeccionesEscenario::SerializeNumCamaras(int32_t e, CFlujoGrabacion* f) {
    int32_t n = int32_t(m_camaras.GetCamaras().size());
    if (Cuenta(e, &n, MAX_CAMARAS, f) != 0) return 1;
    if (!e) m_numCamarasLeidas = n;
    return 0;
}

int32_t CSeccionesEscenario::SerializeCamaras(int32_t e, CFlujoGrabacion* f) {
    std::vector<CAnguloCamara> camaras = m_camaras.GetCamaras();
    // The size comes from the count already read and checked, not from the cameras now held.
    if (!e) camaras.assign(size_t(m_numCamarasLeidas), CAnguloCamara{0, 0});
    if (Presencia(e, int32_t(camaras.size()), f) != 0) return 1;
    for (CAnguloCamara& c : camaras)
        if ((SerializeI32(e, &c.angulo, f) | SerializeI32(e, &c.inclinacion, f)) != 0) return 1;
    if (!e) m_camaras.SetCamaras(std::move(camaras));
    return 0;
}

// Pairs with SerializeLineasRio as the camera count does with its array: when reading, the count
// must come first.
int32_t CSeccionesEscenario::SerializeNumLineasRio(int32_t e, CFlujoGrabacion* f) {
    int32_t n = int32_t(m_rios.GetNumLineas());
    if (Cuenta(e, &n, MAX_LINEAS_RIO, f) != 0) return 1;
    if (!e) m_numLineasLeidas = n;
    return 0;
}

// After the presence word of the whole array, each line brings its own count and presence word.
// Two lines of 2 and 0 points are stored as 1, then 2, 1 and six floats, then 0, 0.
int32_t CSeccionesEscenario::SerializeLineasRio(int32_t e, CFlujoGrabacion* f) {
    std::vector<std::vector<CPunto3D>> lineas = m_rios.GetLineas();
    if (!e) lineas.assign(size_t(m_numLineasLeidas), {});
    if (Presencia(e, int32_t(lineas.size()), f) != 0) return 1;
    for (std::vector<CPunto3D>& l : lineas) {
        int32_t n = int32_t(l.size());
        if (Cuenta(e, &n, MAX_PUNTOS_LINEA, f) != 0 || Presencia(e, n, f) != 0) return 1;
        if (!e) l.assign(size_t(n), CPunto3D{});
        for (CPunto3D& p : l) {
            float v[3] = {p.x, p.y, p.z};
            if (SerializeF32s(e, v, 3, f) != 0 || !SonFinitos(v, 3)) return 1;
            p = {v[0], v[1], v[2]};
        }
    }
    if (!e) m_rios.SetLineas(std::move(lineas));
    return 0;
}

int32_t CSeccionesEscenario::SerializeCorrespondencia(int32_t e, CFlujoGrabacion* f) {
    CCorrespondencia c = m_correspondencia;
    int32_t r = SerializeI32(e, &c.tipo, f);
    // The order of this list is the order of the points in the record, so changing it would make
    // existing records read wrongly.
    for (float* p : {c.punto, c.puntoBInt, c.puntoAExt, c.puntoBExt})
        r |= SerializeF32s(e, p, 3, f);
    if (r != 0) return 1;
    // Writing ends here: the checks on kind and points apply only to what was read.
    if (e) return 0;
    if (c.tipo < CCorrespondencia::NINGUNA || c.tipo > CCorrespondencia::SINCRONA) return 1;
    for (const float* p : {c.punto, c.puntoBInt, c.puntoAExt, c.puntoBExt})
        if (!SonFinitos(p, 3)) return 1;
    // The member changes only after every check, so a refused record leaves the old correspondence
    // whole.
    m_correspondencia = c;
    return 0;
}
