// The sprite animator's costume overlay and glow: looks only, never read by the simulation.
#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Efectos/CContornoResalte.h"
#include "EngineGrafico/Efectos/CSpriteTinte.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Render/PasadasDibujable.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Juego/Objetos/Animados/CLibreriaAN2.h"
#include "Juego/Objetos/Animados/CTablaApariencias.h"

#include <new>

// Fills the aspect and tint slots of the animator's drawable and applies opacity, blend and owner
// to what is drawn. The aspect, alpha, blend word and owner id are stored first, so they are kept
// even with no drawable, and MuestraAspecto or AplicaModoSprite then carries them to the elements.
// The glow lives outside the animator: CreaTinte puts an element in its slot for the drawable's
// tint record, and free functions drive that record.
void CAnimador2d::SetAspecto(int32_t aspecto) {
    m_aspecto = aspecto;
    MuestraAspecto();
}

void CAnimador2d::MuestraAspecto() {
    if (!m_pDibujable || m_pDibujable->GetNumElementos() <= ELEM_ASPECTO) return;
    if (m_aspecto == 0) {
        if (Elemento(ELEM_ASPECTO)) m_pDibujable->SetElemento(nullptr, ELEM_ASPECTO);
        return;
    }
    CTablaApariencias& tabla = GetTablaApariencias();
    const int32_t fila = tabla.GetFila(m_aspecto);
    // The element is made once and reused when the aspect changes, so its offset, mode and picture
    // are set again on every call.
    CSpriteEfecto* o = Elemento(ELEM_ASPECTO);
    if (!o) {
        o = new (std::nothrow) CSpriteEfecto(tabla.GetMezcla(fila), 1.0f);
        if (!o) return;
        o->m_modoDibujo = 0;
        m_pDibujable->SetElemento(o, ELEM_ASPECTO);
    }
    const float desplazamiento[3] = {0.0f, 0.0f, m_pLibreria ? m_pLibreria->alturaPegotes : 0.0f};
    o->SetDesplazamiento(desplazamiento);
    o->SetModo(tabla.GetMezcla(fila));
    const CMundo* mundo = GetMundo();
    // A row of 0 or less shows no picture; otherwise the world's tick count picks it, with tick 0
    // when there is no world.
    o->SetImagen(fila > 0 ? tabla.GetImagenActual(fila, mundo ? mundo->GetNumTicks() : 0) : nullptr);
    m_pDibujable->m_mascaraActualizadas = 0;
}

void CAnimador2d::CreaTinte(void* contexto) {
    if (!m_abierto || !m_pDibujable || m_pDibujable->GetNumElementos() <= ELEM_TINTE) return;
    if (m_bGlowContorno) {
        auto* c = new (std::nothrow) CContornoResalte;
        // The outline is allocated before the record is made, so a failed allocation never leaves
        // a record without its element.
        if (!c || CreateTinte(m_pDibujable, contexto) != 0) {
            delete c;
            return;
        }
        c->m_modoDibujo = 0;
        m_pDibujable->SetElemento(c, ELEM_TINTE);
        FormaContorno(c);
        return;
    }
    auto* t = new (std::nothrow) CSpriteTinte(m_escala);
    if (!t || CreateTinte(m_pDibujable, contexto) != 0) {
        delete t;
        return;
    }
    t->m_modoDibujo = 0;
    t->SetImagen(m_pLibreria ? m_pLibreria->GetImagen(m_imagen) : nullptr);
    m_pDibujable->SetElemento(t, ELEM_TINTE);
    m_pDibujable->m_mascaraActualizadas = 0;
}

void CAnimador2d::SetTinte(int32_t modo, uint8_t rojo, uint8_t verde, uint8_t azul, uint8_t nivel) {
    if (m_abierto && m_pDibujable) ::SetTinte(m_pDibujable, modo, rojo, verde, azul, nivel);
}

bool CAnimador2d::UpdateTinte() {
    return m_abierto && m_pDibujable && ::UpdateTinte(m_pDibujable);
}

bool CAnimador2d::IsTintado() const {
    return m_abierto && m_pDibujable && m_pDibujable->m_pTinte;
}

void CAnimador2d::SetAlfa(float alfa) {
    m_alfa = alfa;
    AplicaModoSprite();
    // The stored alpha stays unclamped; only the sprite's value is held to 0..255, cut rather than
    // rounded: 0.5 gives 127 and 1.7 gives 255.
    if (CSpriteEfecto* s = Sprite()) s->SetAlfa(int32_t((alfa < 0 ? 0 : alfa > 1 ? 1 : alfa) * 255.0f));
}

void CAnimador2d::AsignaBlend(int32_t palabra) {
    m_blend = palabra;
    AplicaModoSprite();
}

void CAnimador2d::SetBit9(bool quitar) {
    // A repeated request ends here, so the blend word changes only when the flag does: taking the
    // bit from 0x201 leaves 0x001.
    if (quitar == ((m_flags & FL_SIN_BIT9) != 0)) return;
    if (quitar) {
        m_flags |= FL_SIN_BIT9;
        AsignaBlend(m_blend & ~0x200);
    } else {
        m_flags &= ~FL_SIN_BIT9;
        AsignaBlend(m_blend | 0x200);
    }
}

void CAnimador2d::SetIdPropietario(int32_t id) {
    m_idPropietario = id;
    if (m_pDibujable) m_pDibujable->m_palabraDueno = id;
}
