// The ground decals of one scenario.
#include "Juego/Efectos/CGestorHuellas.h"

#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Objetos/Animados/CLibreriaAN2.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstdio>
#include <new>

namespace {

// Cuts a name to 39 characters and its terminator; null becomes an empty name. The target belongs
// to a fresh, zeroed record, so the full 40 bytes that Serialize writes hold no leftovers.
void CopiaNombre(char* destino, const char* origen) {
    std::snprintf(destino, CGestorHuellas::TAM_NOMBRE, "%s", origen ? origen : "");
}

} // namespace

// Null pos adds nothing and gives -1. The index returned holds only until the next Tick or Free,
// because removing an earlier decal moves the later ones down.
int32_t CGestorHuellas::AddHuella(int32_t escenario, const float* pos, int32_t angulo, const char* an2,
                                  const char* secuencia, int32_t tiempo, int32_t extra) {
    if (!pos) return -1;
    size_t i = m_huellas.size();
    if (m_huellas.size() >= size_t(MAX_HUELLAS)) {
        i = 0;
        // The strict comparison keeps the first of equal times: with 40, 12 and 12 left, index 1
        // is replaced.
        for (size_t k = 1; k < m_huellas.size(); ++k)
            if (m_huellas[k].tiempo < m_huellas[i].tiempo) i = k;
        // A record has no destructor that frees its picture, so the drawable must be released
        // before the record is overwritten.
        Suelta(m_huellas[i]);
        m_huellas[i] = Huella();
    } else {
        m_huellas.emplace_back();
    }
    Huella& h = m_huellas[i];
    for (int k = 0; k < 3; ++k)
        h.pos[k] = pos[k];
    h.angulo = angulo;
    h.escenario = escenario;
    h.tiempo = tiempo > 0 ? tiempo : 1;
    h.extra = extra;
    CopiaNombre(h.an2, an2);
    CopiaNombre(h.secuencia, secuencia);
    Dibuja(h);
    return int32_t(i);
}

// Leaves the record undrawn on any failure. The mark is set first, so a missing scenario or
// library is not tried again on every tick.
void CGestorHuellas::Dibuja(Huella& h) {
    h.intentado = true;
    CEscenarioGrafico* g = GetEscenarioGraficoAnimacion(h.escenario);
    if (!g) return;
    CGestorLibreriasAN2& librerias = GetGestorLibreriasAN2();
    CLibreriaAN2* lib = librerias.Get(h.an2);
    if (!lib) {
        plat::Traza("Huella: falta la animacion %s", h.an2);
        return;
    }
    const CSecuenciaAN2* s = lib->GetSecuencia(lib->FindSecuencia(h.secuencia));
    const CImagen* imagen = s ? lib->GetImagen(s->GetImagen(0)) : nullptr;
    CDibujable* d = imagen ? g->CreateDibujable(0) : nullptr;
    auto* sprite = d ? new (std::nothrow) CSpriteEfecto(lib->blend & 0xF, lib->escala) : nullptr;
    // Each step above gives null if the one before it failed, so all failures end here. This
    // branch undoes what was made and returns the library use taken by Get, which Suelta would
    // skip for a record without a drawable.
    if (!sprite || d->SetNumElementos(1) != 0) {
        if (!imagen) plat::Traza("Huella: %s no tiene la secuencia %s", h.an2, h.secuencia);
        delete sprite;
        if (d) g->DestroyDibujable(d);
        librerias.Release(h.an2);
        return;
    }
    // The decal keeps its use of the library, whose picture it shows, until it goes.
    sprite->SetImagen(imagen);
    sprite->m_modoDibujo = 0;
    d->SetElemento(sprite, 0);
    d->m_escenario = h.escenario;
    for (int k = 0; k < 3; ++k)
        d->m_pos[k] = d->m_posDibujo[k] = h.pos[k];
    h.grafico = g;
    h.dibujable = d;
}

// The drawable goes before the library use, because its sprite shows a picture of that library.
// Clearing the pointers makes a second call harmless to the use count.
void CGestorHuellas::Suelta(Huella& h) {
    if (h.grafico && h.dibujable) {
        h.grafico->DestroyDibujable(h.dibujable);
        GetGestorLibreriasAN2().Release(h.an2);
    }
    h.grafico = nullptr;
    h.dibujable = nullptr;
}

void CGestorHuellas::Tick() {
    for (size_t i = 0; i < m_huellas.size();) {
        Huella& h = m_huellas[i];
        // A decal added with 3 ticks survives two calls and goes on the third.
        if (--h.tiempo <= 0) {
            Suelta(h);
            m_huellas.erase(m_huellas.begin() + std::ptrdiff_t(i));
            // The next record has moved into position i, so i must not advance or that record
            // would miss its tick.
            continue;
        }
        // A decal read from a saved game is drawn once the game is whole again.
        if (!h.intentado) Dibuja(h);
        ++i;
    }
}

void CGestorHuellas::Free() {
    for (Huella& h : m_huellas)
        Suelta(h);
    m_huellas.clear();
}

// Records are written whole but without their drawing state. Those read back have intentado false,
// so the next Tick draws them.
int32_t CGestorHuellas::Serialize(int32_t e, CFlujoGrabacion* f) {
    int32_t n = GetNum();
    if (SerializeI32(e, &n, f) != 0) return 1;
    if (!e) {
        // The old decals are released before the list is resized, while their drawables can still
        // be reached.
        Free();
        if (n < 0 || n > MAX_HUELLAS) {
            plat::Traza("Huellas: la partida anuncia %d", int(n));
            return 1;
        }
        m_huellas.resize(size_t(n));
    }
    for (Huella& h : m_huellas) {
        if ((SerializeF32s(e, h.pos, 3, f) | SerializeI32(e, &h.angulo, f) | SerializeI32(e, &h.escenario, f) |
             SerializeI32(e, &h.tiempo, f) | SerializeI32(e, &h.extra, f) |
             SerializeDatos(f, e, h.an2, TAM_NOMBRE) | SerializeDatos(f, e, h.secuencia, TAM_NOMBRE)) != 0) {
            if (!e) m_huellas.clear();
            return 1;
        }
        if (e) continue;
        // The names come as raw bytes, so the last one is forced to zero before they are used as
        // strings.
        h.an2[TAM_NOMBRE - 1] = h.secuencia[TAM_NOMBRE - 1] = 0;
        // A live list holds no decal with 0 ticks or fewer, since AddHuella raises the time to 1
        // and Tick removes spent ones. Clearing without Suelta is enough here, as nothing read has
        // been drawn yet.
        if (!std::isfinite(h.pos[0]) || !std::isfinite(h.pos[1]) || !std::isfinite(h.pos[2]) || h.tiempo <= 0 ||
            h.escenario < -1) {
            plat::Traza("Huellas: registro fuera de rango en la partida");
            m_huellas.clear();
            return 1;
        }
    }
    return 0;
}
