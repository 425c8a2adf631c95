// A scenario description's moving textures and water refraction: read from its entry, handed to its 3D
// scene's background, and kept in the saved game.
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGraficosEscenario.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <cstring>
#include <new>
#include <strings.h>

namespace {

float Finito(float v) {
    return std::isfinite(v) ? v : 0.0f;
}

// A name of at most 31 characters into its 32-byte buffer.
void Nombre(const CNodoEtiqueta* nodo, char (&destino)[32]) {
    std::memset(destino, 0, sizeof destino);
    if (nodo) nodo->ToCadena(destino, sizeof destino);
}

// The presence word of an array of n items; reading refuses items without their array.
int32_t Presencia(int32_t e, int32_t n, CFlujoGrabacion* f) {
    uint32_t presente = n > 0 ? 1 : 0;
    if (SerializeU32(e, &presente, f) != 0) return 1;
    return !e && n > 0 && !presente ? 1 : 0;
}

// A float pair read from a two-item list, keeping the default when the key is absent or short.
void Par(const CNodoEtiqueta* nodo, const char* clave, float (&par)[2]) {
    const CNodoEtiqueta* n = nodo->GetHijo(clave);
    if (!n || n->GetNumItems() < 2) return;
    for (int i = 0; i < 2; ++i)
        par[i] = Finito(n->GetItem(i)->ToFloat());
}

} // namespace

void CDescripcionEscenario::LoadTexturasMoviles(const CNodoEtiqueta* lista) {
    m_texturasMoviles.clear();
    if (!lista) return;
    if (lista->IsValor() || lista->GetNumItems() > MAX_TEXTURAS_MOVILES) {
        plat::Traza("Escenario %s: TEXTURAS_MOVILES no es una lista de hasta %d texturas; se deja vacia", GetNombre(),
                    int(MAX_TEXTURAS_MOVILES));
        return;
    }
    for (int32_t i = 0; i < lista->GetNumItems(); ++i) {
        const CNodoEtiqueta* t = lista->GetItem(i);
        if (!t || t->IsValor()) {
            plat::Traza("Escenario %s: TEXTURAS_MOVILES, entrada %d no es un registro; se deja vacia", GetNombre(),
                        int(i));
            m_texturasMoviles.clear();
            return;
        }
        CTexturaMovil m;
        t->GetCadena("TEXTURA", m.nombre, sizeof m.nombre, "");
        char tipo[32];
        t->GetCadena("TIPO", tipo, sizeof tipo, "");
        // Any other kind scrolls nothing: the background moves only the first mode's textures.
        m.modo = strcasecmp(tipo, "V_SEGUN_ANGULO") == 0 ? 1 : strcasecmp(tipo, "V_SINUSOIDAL") == 0 ? 2 : 0;
        m.incU = Finito(t->GetFloat("INC_U", 0.0f));
        m.incV = Finito(t->GetFloat("INC_V", 0.0f));
        m.vMin = Finito(t->GetFloat("V_MIN", 0.0f));
        m.vMax = Finito(t->GetFloat("V_MAX", 0.0f));
        m_texturasMoviles.push_back(m);
    }
}

void CDescripcionEscenario::LoadRegistroRefraccion(const CNodoEtiqueta* nodo) {
    m_refraccion.reset();
    if (!nodo) return;
    if (nodo->IsValor()) {
        plat::Traza("Escenario %s: REFRACCION_AGUA no es un registro; el agua no refracta", GetNombre());
        return;
    }
    m_refraccion.reset(new (std::nothrow) CRegistroRefraccion);
    if (!m_refraccion) return;
    nodo->GetCadena("GRL_TEXTURA", m_refraccion->grl, sizeof m_refraccion->grl, "");
    Par(nodo, "SPEED", m_refraccion->velocidad);
    Par(nodo, "SCALE", m_refraccion->escala);
    if (const CNodoEtiqueta* l = nodo->GetHijo("IGNORAR")) {
        const int32_t n = l->IsValor() ? 1 : l->GetNumItems();
        for (int32_t i = 0; i < n && i < CRegistroRefraccion::MAX_IGNORADOS; ++i) {
            std::array<char, 32> nombre{};
            char buffer[32];
            Nombre(l->IsValor() ? l : l->GetItem(i), buffer);
            std::memcpy(nombre.data(), buffer, sizeof buffer);
            m_refraccion->ignorados.push_back(nombre);
        }
    }
}

void CDescripcionEscenario::EntregaTexturasMoviles() {
    if (m_tipo != TIPO_3D || !m_pGraficos) return;
    m_pGraficos->SetTexturasMoviles(m_texturasMoviles.empty() ? nullptr : m_texturasMoviles.data(),
                                    int32_t(m_texturasMoviles.size()));
}

void CDescripcionEscenario::LoadRefraccion() {
    if (m_tipo == TIPO_3D && m_pGraficos && m_pGraficos->IsBloquesCargados()) m_pGraficos->LoadRefraccion(m_refraccion.get());
}

// A count, the array's presence word, then per texture its name (a counted string) and its seven words.
int32_t CDescripcionEscenario::SerializeTexturasMoviles(int32_t e, CFlujoGrabacion* f) {
    int32_t n = int32_t(m_texturasMoviles.size());
    if (SerializeI32(e, &n, f) != 0 || (!e && (n < 0 || n > MAX_TEXTURAS_MOVILES)) || Presencia(e, n, f) != 0)
        return 1;
    if (!e) m_texturasMoviles.assign(size_t(n), CTexturaMovil{});
    for (CTexturaMovil& t : m_texturasMoviles) {
        int32_t r = SerializeCadena(e, t.nombre, int32_t(sizeof t.nombre), f);
        for (float* v : {&t.incU, &t.incV, &t.vMin, &t.vMax, &t.acumuladoU, &t.acumuladoV})
            r |= SerializeF32(e, v, f);
        r |= SerializeI32(e, &t.modo, f);
        if (r == 0 && !e)
            for (float v : {t.incU, t.incV, t.vMin, t.vMax, t.acumuladoU, t.acumuladoV})
                r |= std::isfinite(v) ? 0 : 1;
        if (r != 0 || (!e && (t.modo < 0 || t.modo > 2))) {
            if (!e) m_texturasMoviles.clear();
            return 1;
        }
    }
    return 0;
}

// A presence word, then the library name (31 bytes), speed and scale, and the ignored names (a count,
// their array's presence word and 31 bytes each).
int32_t CDescripcionEscenario::SerializeRefraccion(int32_t e, CFlujoGrabacion* f) {
    uint32_t presente = m_refraccion ? 1 : 0;
    if (SerializeU32(e, &presente, f) != 0) return 1;
    if (!e) m_refraccion.reset(presente ? new (std::nothrow) CRegistroRefraccion : nullptr);
    if (!presente) return 0;
    CRegistroRefraccion* r = m_refraccion.get();
    if (!r) return 1;
    int32_t n = int32_t(r->ignorados.size());
    bool bien = SerializeDatos(f, e, r->grl, 31) == 0 && SerializeF32s(e, r->velocidad, 2, f) == 0 &&
                SerializeF32s(e, r->escala, 2, f) == 0 && SerializeI32(e, &n, f) == 0 &&
                (e || (n >= 0 && n <= CRegistroRefraccion::MAX_IGNORADOS)) && Presencia(e, n, f) == 0;
    if (bien && !e) {
        r->grl[31] = 0;
        r->ignorados.assign(size_t(n), std::array<char, 32>{});
    }
    for (size_t i = 0; bien && i < r->ignorados.size(); ++i) {
        bien = SerializeDatos(f, e, r->ignorados[i].data(), 31) == 0;
        r->ignorados[i][31] = 0;
    }
    if (!bien && !e) m_refraccion.reset();
    return bien ? 0 : 1;
}
