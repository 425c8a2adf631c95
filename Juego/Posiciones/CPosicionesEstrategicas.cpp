// Reading, naming and finding the world's strategic positions.
#include "Juego/Posiciones/CPosicionesEstrategicas.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Posiciones/ListaPropia.h"
#include "Juego/Contratos/RegistrosMapa.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <strings.h>

// The counter is padded with a space to two places: "PUERTA" gives "PUERTA_ 3" for 3 and
// "PUERTA_12" for 12.
void FormatNombrePosicion(char* nombre32, const char* base, int32_t contador) {
    // snprintf keeps the result inside the 32-byte name whatever the base's length.
    std::snprintf(nombre32, 32, "%s_%2d", base, contador);
}

void CPosicionesEstrategicas::Free() {
    BorraLista(m_lista);
}

int32_t CPosicionesEstrategicas::Load(CNodoEtiqueta* nodo) {
    if (m_cargado) Free();
    m_cargado = 0;
    bool falla = false;
    const int32_t n = nodo ? nodo->GetNumItems() : 0;
    for (int32_t i = 0; i < n && !falla; i++) {
        auto* p = new (std::nothrow) CPosicionEstrategica;
        if (!p) {
            falla = true;
            break;
        }
        falla = p->Load(nodo->GetItem(i)) != 0;
        if (falla) plat::Traza("BANCOPOSICIONES: la posicion %d no se pudo leer", i);
        // Replaces the height from the data with the sector's own height at that x and y.
        if (p->sector) p->pos[2] = p->sector->GetAltura(p->pos[0], p->pos[1]);
        // The list takes over the position, including one whose Load has just failed; it is
        // deleted here only if the list refuses it.
        if (!m_lista.Add(p)) delete p;
    }
    char base[32] = "SINNOMBRE";
    int32_t contador = 1;
    RecorreLista(m_lista, [&](CPosicionEstrategica* p) {
        // Unnamed positions are numbered after the last named one before them: "PUERTA" followed
        // by two unnamed gives "PUERTA_ 1" and "PUERTA_ 2". Those ahead of the first name start at
        // "SINNOMBRE_ 1". List order thus fixes the names, and moving an item changes them.
        if (p->tieneNombre) {
            std::memcpy(base, p->nombre, sizeof(base));
            contador = 0;
        } else {
            char nombre[32];
            FormatNombrePosicion(nombre, base, contador);
            p->SetNombre(nombre);
        }
        contador++;
        return true;
    });
    m_cargado = !falla;
    return falla ? 1 : 0;
}

CPosicionEstrategica* CPosicionesEstrategicas::FindPosicion(const char* nombre) {
    CPosicionEstrategica* hallada = nullptr;
    if (!nombre) return nullptr;
    RecorreLista(m_lista, [&](CPosicionEstrategica* p) {
        // Case is ignored, and the walk ends at the first match, so among equal names the earliest
        // is found.
        if (strcasecmp(p->nombre, nombre) == 0) hallada = p;
        return !hallada;
    });
    return hallada;
}

CPosicionEstrategica* CPosicionesEstrategicas::FindPosicionDeBicho(const CBicho* bicho) {
    CPosicionEstrategica* hallada = nullptr;
    RecorreLista(m_lista, [&](CPosicionEstrategica* p) {
        // A null unit matches the first position without a link.
        if (p->enlace == bicho) hallada = p;
        return !hallada;
    });
    return hallada;
}

// Must run before ActualizaPosiciones, which moves positions by the links resolved here.
void CPosicionesEstrategicas::ActualizaEnlaces() {
    RecorreLista(m_lista, [](CPosicionEstrategica* p) {
        p->ActualizaEnlace();
        return true;
    });
}

void CPosicionesEstrategicas::ActualizaPosiciones() {
    RecorreLista(m_lista, [](CPosicionEstrategica* p) {
        p->ActualizaPosicion();
        return true;
    });
}
