// Drawables and their base outlines.
#include "EngineGrafico/Engine/CDibujable.h"

#include "EngineGrafico/Efectos/CTinte.h"
#include "EngineGrafico/Engine/CProyeccion.h"
#include "EngineGrafico/Libreria/Dibujo2D/AtlasDispositivo.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {
bool OpcionCache() {
    // Without a configuration the cache counts as off.
    return g_pConfiguracionJuego && g_pConfiguracionJuego->m_bCache;
}
} // namespace

// --- CContornoBase ---------------------------------------------------------------------------

void CContornoBase::SetCilindro(float radio, float altura) {
    Free();
    // Assigning the whole kind word also drops the tilt and order bits, so SetOrden has to come
    // after this call.
    m_tipo = TIPO_CILINDRO;
    m_radio = radio;
    m_altura = altura;
}

void CContornoBase::SetPlano(float a, float b, float c, float d) {
    m_plano[0] = a;
    m_plano[1] = b;
    m_plano[2] = c;
    m_plano[3] = d;
    if (a != 0.0f || b != 0.0f) {
        m_tipo |= INCLINADO;
        return;
    }
    m_tipo &= ~INCLINADO;
    // A horizontal plane is kept as c = 1; without a normal it stays as given.
    if (c != 0.0f) {
        // Dividing by c keeps the same plane and makes -d its height: c = 2, d = -10 becomes c =
        // 1, d = -5, height 5.
        m_plano[3] = d / c;
        m_plano[2] = 1.0f;
    }
}

int32_t CContornoBase::SetPuntos(uint32_t n, const float* plano) {
    // With the same count on a polygon the old coordinates stay; otherwise the array is replaced
    // by zeroed points. A failed allocation leaves no points and a count of 0.
    if (GetTipo() != TIPO_POLIGONO || n != m_numPuntos) {
        std::free(m_pPuntos);
        m_pPuntos = nullptr;
        m_numPuntos = 0;
        if (n) {
            m_pPuntos = static_cast<float*>(std::calloc(n, 2 * sizeof(float)));
            if (!m_pPuntos) return 1;
        }
        m_numPuntos = n;
    }
    // The tilt bit is carried over for when no plane is given; the order bits are not.
    m_tipo = TIPO_POLIGONO | (m_tipo & INCLINADO);
    if (plano) SetPlano(plano[0], plano[1], plano[2], plano[3]);
    return 0;
}

void CContornoBase::SetAltura(float h) {
    if (GetTipo() == TIPO_POLIGONO)
        SetPlano(0.0f, 0.0f, 1.0f, -h);
    else if (GetTipo() == TIPO_CILINDRO)
        m_altura = h;
}

int32_t CContornoBase::Free() {
    // Drops the points but keeps the kind, so the result for a cylinder is its non-zero kind word
    // and not an error.
    std::free(m_pPuntos);
    m_pPuntos = nullptr;
    m_numPuntos = 0;
    return GetTipo() == TIPO_POLIGONO ? 0 : static_cast<int32_t>(m_tipo);
}

int32_t CContornoBase::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    // The kind goes first because it decides what follows: radius and height for a cylinder;
    // count, plane, presence flag and points for a polygon; nothing more for other kinds.
    if (SerializeU32(bEscribe, &m_tipo, flujo) != 0) return 1;
    if (GetTipo() == TIPO_CILINDRO)
        return SerializeF32(bEscribe, &m_radio, flujo) != 0 || SerializeF32(bEscribe, &m_altura, flujo) != 0;
    if (GetTipo() != TIPO_POLIGONO) return 0;
    uint32_t n = m_numPuntos;
    if (SerializeU32(bEscribe, &n, flujo) != 0 || SerializeF32s(bEscribe, m_plano, 4, flujo) != 0) return 1;
    uint32_t presentes = m_pPuntos ? 1 : 0;
    if (SerializeU32(bEscribe, &presentes, flujo) != 0) return 1;
    if (!bEscribe) {
        // The old points go before the flag is looked at, so a record saved without points loads
        // as a count of 0 whatever count it carried.
        std::free(m_pPuntos);
        m_pPuntos = nullptr;
        m_numPuntos = 0;
        if (!presentes) return 0;
        // A count the stream cannot hold is refused before anything is allocated.
        if (n == 0 || n > 1u << 20) return 1;
        m_pPuntos = static_cast<float*>(std::calloc(n, 2 * sizeof(float)));
        if (!m_pPuntos) return 1;
        m_numPuntos = n;
    }
    return presentes ? SerializeF32s(bEscribe, m_pPuntos, static_cast<int32_t>(2 * m_numPuntos), flujo) : 0;
}

// --- CDibujable ------------------------------------------------------------------------------

int32_t CDibujable::Init() {
    // The flags are overwritten below, so a drawable already in use has to give up its pieces and
    // parts first.
    if (m_flags & FL_INICIALIZADO) Free();
    m_sello = 0;
    m_angulo = 0;
    for (int i = 0; i < 3; i++)
        m_pos[i] = m_posDibujo[i] = m_tinte[i] = m_vectorRender[i] = g_vectorCeroGrafico[i];
    m_pSector = nullptr;
    m_escenario = m_etiqueta = 0;
    m_modoA = 0;
    m_bModoActivo = 1;
    m_objetoExcluido = -1;
    m_byteDueno = 0;
    m_palabraDueno = m_palabraDueno2 = 0;
    m_capa = CAPA_NINGUNA;
    m_anguloDibujo = 0;
    m_contorno.SetCilindro(0.0f, 0.0f);
    m_mascaraVisibles = m_mascaraActualizadas = 0;
    m_valorDueno = -1;
    m_bCono = 0;
    m_bMarca = m_bCacheable = 0;
    m_escala = 1.0f;
    m_bVisible = 1;
    m_flags = FL_INICIALIZADO;
    return 0;
}

void CDibujable::Free() {
    // The tint and the bar are cleared even on a drawable that was not initialised. Pieces and
    // parts are released just when the flag is set, so Init must come before they are added.
    delete m_pTinte;
    m_pTinte = nullptr;
    m_barra = {};
    if (!(m_flags & FL_INICIALIZADO)) return;
    SetNumElementos(0);
    m_mascaraVisibles = 0;
    for (CParteDibujable*& p : m_partes) {
        delete p;
        p = nullptr;
    }
    m_contorno.Free();
    m_flags = 0;
}

int32_t CDibujable::SetNumElementos(uint32_t n) {
    // The old pieces are deleted even if the new array then fails, which leaves a count of 0 and
    // no array.
    for (uint32_t i = 0; i < m_numObjetos; i++)
        delete m_pObjetos[i];
    delete[] m_pObjetos;
    m_pObjetos = nullptr;
    m_numObjetos = 0;
    if (n == 0) return 0;
    m_pObjetos = new (std::nothrow) CObjetoGrafico*[n]();
    if (!m_pObjetos) return 1;
    m_numObjetos = n;
    return 0;
}

void CDibujable::SetElemento(CObjetoGrafico* objeto, uint32_t i) {
    // The previous piece is deleted first, so the new one must not be the piece already in that
    // slot; null empties it.
    delete m_pObjetos[i];
    m_pObjetos[i] = objeto;
}

int32_t CDibujable::CalculaParte(int32_t camara, const CContextoCamara& contexto,
                                 const CRectPantalla& recorte) {
    if (camara < 0 || camara >= NUM_CAMARAS_DIBUJO || !contexto.proyeccion) return 1;
    // The part is created at the camera's first use and reused until Free.
    if (!m_partes[camara]) m_partes[camara] = new (std::nothrow) CParteDibujable;
    if (!m_partes[camara]) return 1;
    if (m_contorno.Proyecta(m_partes[camara], m_pos, m_angulo, contexto, &recorte, nullptr) != 0) return 1;
    // The visible bit is set on success; a failure leaves it as it was, so it has to be cleared
    // elsewhere before a new pass.
    m_mascaraVisibles |= 1u << camara;
    return 0;
}

int32_t CDibujable::CalculaParte(int32_t camara, const CProyeccion* proyeccion,
                                 const CRectPantalla& recorte) {
    if (!proyeccion) return 1;
    // Takes the yaw and pitch from the projection itself, then shares the other overload's path.
    CContextoCamara contexto;
    proyeccion->GetYaw(&contexto.yaw);
    proyeccion->GetPitch(&contexto.pitch);
    contexto.proyeccion = proyeccion;
    return CalculaParte(camara, contexto, recorte);
}

bool CDibujable::GetRectObjetos(CRectPantalla* rect, int32_t camara) const {
    *rect = RECT_VACIO;
    // Tells "no piece has a rectangle" apart from a real union; in that case the result stays the
    // empty rectangle.
    bool alguno = false;
    for (uint32_t i = 0; i < m_numObjetos; i++) {
        CRectPantalla r;
        if (m_pObjetos[i] && m_pObjetos[i]->GetRect(&r, camara)) {
            *rect = UneRect(*rect, r);
            alguno = true;
        }
    }
    return alguno;
}

int32_t CDibujable::GetModoDibujo() const {
    if (!m_bModoActivo) return 0;
    // The tag weighs 2 and the mode byte 1: a tag with m_modoA set gives 3, the tag alone 2.
    if (m_etiqueta) return m_modoA ? 3 : 2;
    return m_modoA ? 1 : 0;
}

void CDibujable::Update(int32_t camara, const CProyeccion* proyeccion, const CVistaDibujo* vista,
                        int32_t pase) {
    // A new pass number forgets which cameras were done, and within a pass each camera updates the
    // pieces once. In pass 5, cameras 0 and 1 leave the mask at 3 and a repeat of camera 0 returns
    // early; pass 6 starts again from 0.
    if (pase != m_sello) m_mascaraActualizadas = 0;
    m_sello = pase;
    const uint32_t bit = 1u << camara;
    if (m_mascaraActualizadas & bit) return;
    // The view is copied so that this drawable's mark does not reach others updated with the same
    // view.
    CVistaDibujo copia = *vista;
    if (m_bMarca) copia.flag = 1;
    const int32_t modo = GetModoDibujo();
    for (uint32_t i = 0; i < m_numObjetos; i++) {
        CObjetoGrafico* o = m_pObjetos[i];
        // The default excluded index, -1, matches no piece.
        if (!o || static_cast<int32_t>(i) == m_objetoExcluido) continue;
        // Mode and tint are handed over before the piece's Update so that it can already use them.
        // The pieces follow m_posDibujo, whereas CalculaParte projects the outline from m_pos.
        o->m_modoDibujo = modo;
        for (int k = 0; k < 3; k++)
            o->m_tinte[k] = m_tinte[k];
        o->Update(camara, proyeccion, m_posDibujo, m_anguloDibujo, &copia, pase);
    }
    m_mascaraActualizadas |= bit;
}

void CDibujable::OnAttachPass() {
    for (uint32_t i = 0; i < m_numObjetos; i++)
        if (m_pObjetos[i]) m_pObjetos[i]->OnAttachPass();
}

void CDibujable::OnDetachPass() {
    for (uint32_t i = 0; i < m_numObjetos; i++)
        if (m_pObjetos[i]) m_pObjetos[i]->OnDetachPass();
}

void CDibujable::Prepare() {
    for (uint32_t i = 0; i < m_numObjetos; i++)
        if (m_pObjetos[i]) m_pObjetos[i]->Prepare();
    InvalidateAtlas();
}

void CDibujable::Release() {
    // The first piece whose Release returns false ends the loop, but the cacheable mark is still
    // dropped and the atlas invalidated.
    for (uint32_t i = 0; i < m_numObjetos; i++)
        if (m_pObjetos[i] && !m_pObjetos[i]->Release()) break;
    m_bCacheable = 0;
    InvalidateAtlas();
}

void CDibujable::SetVisible(bool visible) {
    // With the cache option off the pieces receive false even when true was asked; m_bVisible is
    // not changed here.
    for (uint32_t i = 0; i < m_numObjetos; i++)
        if (m_pObjetos[i]) m_pObjetos[i]->SetVisible(visible && OpcionCache());
}

bool CDibujable::SetModoDibujo(bool activo) {
    activo = activo && OpcionCache();
    bool todos = true;
    // Stops at the first piece that refuses, leaving the earlier ones switched. m_bCacheable
    // records the mode asked for, after the cache option, so the caller learns of a refusal from
    // the result alone; with no pieces it is true.
    for (uint32_t i = 0; i < m_numObjetos && todos; i++)
        if (m_pObjetos[i]) todos = activo ? m_pObjetos[i]->SetModoOn(0, 1) : m_pObjetos[i]->SetModoOff(0, 1);
    if (!activo) InvalidateAtlas();
    m_bCacheable = activo ? 1 : 0;
    return todos;
}
