// The fireball and the creation of visible explosions.
#include "Juego/Efectos/CExplosion.h"

#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaletasFX.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Efectos/TablasExplosion.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Plataforma/Traza.h"

#include <cstdio>
#include <memory>
#include <new>

namespace {
// The effects' layer, drawn over the scenery as the smoke is.
constexpr int32_t CAPA_EFECTOS = 4;
// The scorch a blast leaves on the ground: its picture and how long it lies there.
constexpr const char* HUELLA_AN2 = "HUELLAEXPLOSION.AN2";
constexpr const char* HUELLA_SECUENCIA = "HUELLA";
constexpr int32_t HUELLA_TICKS = 500;
// The graphic ground kind of metal, which takes no scorch.
constexpr uint8_t TERRENO_GRAFICO_METAL = 11;
} // namespace

int32_t CExplosion::Init(CEscenarioGrafico* escenario, const float* pos, const char* raiz, float radio,
                         float altura, int32_t modo, float escala) {
    Free();
    // Free leaves these two fields alone, so without the reset a reused object would add its new
    // frames to the old count.
    m_numFrames = 0;
    m_primerFrame = -1;
    CLibreriaGrafica* lib = g_PaletasFX.GetLibreria();
    // Counts the pictures named stem plus 01, 02 and so on, and stops at the first gap: with 01,
    // 02 and 04 in the library m_numFrames is 2. Only the first index is kept, so Update relies on
    // the frames lying one after another in the library.
    for (int32_t i = 1; lib && i <= MAX_FRAMES; ++i) {
        char nombre[64];
        std::snprintf(nombre, sizeof nombre, "%s%02d", raiz, int(i));
        const int indice = lib->FindImagen(nombre);
        if (indice < 0) break;
        if (i == 1) m_primerFrame = indice;
        ++m_numFrames;
    }
    // Having no frames is the only failure. Without a scenario, drawable or sprite Init still
    // gives 0 and the explosion runs its frames unseen, so its length depends on the library
    // alone.
    if (m_numFrames == 0) return 1;
    m_framesRestantes = m_numFrames;
    m_escenario = escenario;
    m_activa = true;
    for (int k = 0; k < 3; ++k)
        m_pos[k] = pos[k];
    m_dibujable = escenario ? escenario->CreateDibujable(CAPA_EFECTOS) : nullptr;
    if (!m_dibujable) return 0;
    for (int k = 0; k < 3; ++k)
        m_dibujable->m_pos[k] = m_dibujable->m_posDibujo[k] = pos[k];
    m_dibujable->m_contorno.SetCilindro(radio, altura);
    auto* sprite = new (std::nothrow) CSpriteEfecto(modo, escala);
    // The sprite belongs to the drawable only after SetElemento, so a failure before that has to
    // delete it here. Update destroys the drawable once GetSprite finds nothing in it.
    if (!sprite || m_dibujable->SetNumElementos(1) != 0) {
        delete sprite;
        return 0;
    }
    sprite->m_modoDibujo = 0;
    m_dibujable->SetElemento(sprite, 0);
    return 0;
}

CSpriteEfecto* CExplosion::GetSprite() const {
    if (!m_dibujable || m_dibujable->GetNumElementos() == 0) return nullptr;
    return static_cast<CSpriteEfecto*>(m_dibujable->GetElemento(0));
}

// One step per call. With 12 frames the first call shows m_primerFrame + 12 - 12, the eleventh
// shows m_primerFrame + 10, and the twelfth finds one frame left and frees everything. A
// single-frame sequence therefore ends on its first step without being seen.
void CExplosion::Update() {
    if (!m_activa) return;
    // The last frame of the sequence is never shown: the explosion ends on it.
    if (m_framesRestantes == 1) {
        Free();
        return;
    }
    if (m_dibujable && m_escenario) {
        if (CSpriteEfecto* sprite = GetSprite()) {
            CLibreriaGrafica* lib = g_PaletasFX.GetLibreria();
            const uint32_t i = uint32_t(m_primerFrame) + m_numFrames - m_framesRestantes;
            sprite->SetImagen(lib ? lib->GetImagen(i) : nullptr);
            // A new frame: every view measures the sprite again at its next frame.
            m_dibujable->m_mascaraActualizadas = 0;
        } else {
            m_escenario->DestroyDibujable(m_dibujable);
            m_dibujable = nullptr;
        }
    }
    if (m_framesRestantes) --m_framesRestantes;
}

// The drawable goes back to the scenario that made it before either pointer is cleared. A second
// call finds both null and destroys nothing, so Init, Update and the destructor can all call it.
void CExplosion::Free() {
    if (m_escenario && m_dibujable) m_escenario->DestroyDibujable(m_dibujable);
    m_activa = false;
    m_dibujable = nullptr;
    m_escenario = nullptr;
    m_framesRestantes = 0;
}

// The fireball, the scorch and the smoke are tried separately, and a failure of one does not stop
// the others. The result is 0 on every path, so it tells the caller nothing about what was made.
int32_t CreateExplosion(const float* pos, CSector* sector, int32_t tipo) {
    CMundo* mundo = GetMundo();
    if (!mundo || !pos || !sector) return 0;
    const int32_t escenario = mundo->GetEscenarioSector(sector);
    if (escenario < 0) return 0;
    const VistaExplosion& vista = GetVistaExplosion(tipo);
    plat::Traza("Explosion visible %s en (%.1f, %.1f, %.1f) escenario %d", GetNombreTipoExplosion(tipo),
                double(pos[0]), double(pos[1]), double(pos[2]), int(escenario));
    CEfectosMundo* efectos = mundo->GetEfectos();
    auto bola = std::unique_ptr<CExplosion>(new (std::nothrow) CExplosion);
    // When Init finds no frames the pointer still owns the ball and deletes it at the end of the
    // function; otherwise the effects list takes it over.
    if (efectos && bola &&
        bola->Init(GetEscenarioGraficoAnimacion(escenario), pos, CExplosion::RAIZ_FRAMES, 50.0f, 110.0f, 1,
                   vista.escala * 1.6f) == 0)
        efectos->AddObjetoActivo(std::move(bola));
    // The scorch lies on picture scenarios' ground, never on water, under water or on metal.
    CGestorDescEscenarios* descripciones = mundo->GetDescEscenarios();
    CDescripcionEscenario* d = descripciones ? descripciones->GetDescripcion(escenario) : nullptr;
    if (vista.quemadura && d && d->GetTipo() == CDescripcionEscenario::TIPO_2D && sector->medio != MEDIO_AGUA &&
        sector->medio != MEDIO_SUBMARINO && sector->terreno != TERRENO_GRAFICO_METAL) {
        d->GetHuellas().AddHuella(escenario, pos, 0, HUELLA_AN2, HUELLA_SECUENCIA, HUELLA_TICKS, -1);
        plat::Traza("Explosion %s: quemadura en (%.1f, %.1f) escenario %d", GetNombreTipoExplosion(tipo),
                    double(pos[0]), double(pos[1]), int(escenario));
    }
    // A smoke size of 0 marks a kind without a cloud.
    if (efectos && vista.tamHumo) efectos->CreaHumo(escenario, pos, vista.tamHumo, 0, 1, 60, nullptr);
    return 0;
}
