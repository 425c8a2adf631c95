// The world cursor: where the pick is, which sign it shows and how it animates.
#include "Interfaz/Visor/CCursorMundo.h"

#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Animados/CAnimador2d.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CConfiguracionJuego.h"

#include <new>

namespace {

constexpr const char* AN2_CURSOR = "CURSORMUNDO.AN2";
// The sprite's pick outline: a cylinder this wide, no height (nothing aims at the sign).
constexpr float RADIO_CONTORNO = 20.0f;
// Drawing layers: the ordinary sign lies with the ground's marks, the cable's above the scenery.
constexpr int32_t CAPA_MUNDO = 1;
constexpr int32_t CAPA_CABLE = 5;

bool Escenario3DAcelerado(int32_t escenario) {
    if (!g_pConfiguracionJuego || !g_pConfiguracionJuego->m_bAceleracionHardware) return false;
    CMundo* mundo = GetMundo();
    CGestorDescEscenarios* d = mundo ? mundo->GetDescEscenarios() : nullptr;
    const CDescripcionEscenario* desc = d ? d->GetDescripcion(escenario) : nullptr;
    return desc && desc->GetTipo() == CDescripcionEscenario::TIPO_3D;
}

} // namespace

const char* GetNombreCursorMundo(int32_t tipo) {
    switch (tipo) {
    case CCursorMundo::TIPO_MUNDO:
        return "CURSOR_MUNDO";
    case CCursorMundo::TIPO_CABLE:
        return "CURSOR_CABLE";
    default:
        return nullptr;
    }
}

void CCursorMundo::Clear() {
    m_pAnimacion = nullptr;
    m_pos[0] = m_pos[1] = m_pos[2] = 0.0f;
    m_escenario = 0;
    m_frame = 0;
    m_esperaFrame = 0;
    m_bVisible = 0;
    m_bColocado = 0;
    m_tipoPedido = TIPO_MUNDO;
    m_tipoMostrado = TIPO_MUNDO;
    m_bInicializado = 0;
}

void CCursorMundo::Libera() {
    if (m_pAnimacion) {
        m_pAnimacion->Close();
        delete m_pAnimacion;
        m_pAnimacion = nullptr;
    }
}

void CCursorMundo::Free() {
    if (!m_bInicializado) return;
    Libera();
    m_bInicializado = 0;
}

int32_t CCursorMundo::Init(int32_t escenario) {
    if (m_bInicializado) Free();
    Clear();
    m_escenario = escenario;
    m_pAnimacion = new (std::nothrow) CAnimador2d;
    if (!m_pAnimacion || m_pAnimacion->Open(escenario, RADIO_CONTORNO, 0.0f, AN2_CURSOR) != 0) {
        plat::Traza("Cursor del mundo: no se abre %s", AN2_CURSOR);
        Libera();
        return 1;
    }
    m_pAnimacion->SetCapa(CAPA_MUNDO);
    m_pAnimacion->SetSecuencia(GetNombreCursorMundo(m_tipoPedido), 0.0f);
    m_bVisible = 1;
    m_bInicializado = 1;
    // Nowhere picked yet: the sign waits hidden until the first pick places it.
    m_pAnimacion->SetVisible(false);
    return 0;
}

void CCursorMundo::SetPosicion(int32_t escenario, const float punto[3]) {
    if (!punto) return;
    for (int k = 0; k < 3; ++k)
        m_pos[k] = punto[k];
    CMundo* mundo = GetMundo();
    if (escenario != m_escenario && mundo && escenario >= 0 && escenario < mundo->GetNumEscenarios())
        m_escenario = escenario;
    if (!m_pAnimacion) return;
    const float visto[3] = {punto[0], punto[1], punto[2] + ALTURA_SOBRE_PUNTO};
    // The animator moves its drawable into the other scenario's graphic scenario on its own.
    m_pAnimacion->SetPosicion(visto, m_escenario);
    m_bColocado = 1;
}

bool CCursorMundo::MuestraSprite() const {
    return m_bVisible && m_bColocado && !Escenario3DAcelerado(m_escenario);
}

void CCursorMundo::Update() {
    if (!m_bInicializado || !m_pAnimacion) return;
    const int32_t antes = m_esperaFrame++;
    if (antes != 0 && antes != -1) {
        const int32_t n = m_pAnimacion->GetNumFrames();
        m_frame = n > 0 ? (m_frame + 1) % n : 0;
        m_esperaFrame = 0;
    }
    // The animator's own step keeps its drawable where the cursor is; the frame is the cursor's.
    m_pAnimacion->Update();
    m_pAnimacion->SetFrame(float(m_frame));
    const bool ver = MuestraSprite();
    if (ver != ((m_pAnimacion->GetFlags() & CAnimador2d::FL_VISIBLE) != 0)) m_pAnimacion->SetVisible(ver);
}

void CCursorMundo::SetVisible(bool visible) {
    m_bVisible = visible ? 1 : 0;
    if (m_pAnimacion) m_pAnimacion->SetVisible(MuestraSprite());
}

bool CCursorMundo::SetTipoPedido(int32_t tipo, bool aplicar) {
    m_tipoPedido = tipo;
    if (aplicar && tipo != m_tipoMostrado) SetTipo(tipo);
    return aplicar;
}

void CCursorMundo::SetTipo(int32_t tipo) {
    if (tipo == m_tipoMostrado) return;
    m_tipoMostrado = tipo;
    const char* nombre = GetNombreCursorMundo(tipo);
    if (!m_pAnimacion || !nombre) return;
    m_frame = 0;
    m_pAnimacion->SetSecuencia(nombre, 0.0f);
    m_pAnimacion->SetCapa(tipo == TIPO_MUNDO ? CAPA_MUNDO : CAPA_CABLE);
    plat::Traza("Cursor del mundo: muestra %s", nombre);
}
