// The shower and the small waterfall.
#include "Juego/Efectos/ObjetosAgua.h"

#include "EngineGrafico/Efectos/CEmisorParticulas.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CDescripcionEscenario.h"
#include "Juego/Mundo/CGestorDescEscenarios.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cmath>
#include <new>

namespace {

// Keeps the particle systems of two water objects of the map. Load resets the object, reads its
// node and calls Prepara, which builds the system from the stored fields; reading a saved game
// fills the same fields and calls Prepara again, as the particles themselves are not saved. Tick
// then steps the system while its scenario is shown. An object may be loaded and still have no
// system, when there is nothing to draw it on.
bool Mostrado(int32_t escenario) {
    CMundo* mundo = GetMundo();
    CGestorDescEscenarios* d = mundo ? mundo->GetDescEscenarios() : nullptr;
    const CDescripcionEscenario* desc = d ? d->GetDescripcion(escenario) : nullptr;
    return desc && desc->m_bMostrado;
}

// Accepts -1, the value of an object without a scenario, up to 65535, and refuses coordinates that
// are infinite or not a number.
bool PosicionValida(int32_t escenario, const float* pos) {
    return escenario >= -1 && escenario < (1 << 16) && std::isfinite(pos[0]) && std::isfinite(pos[1]) &&
           std::isfinite(pos[2]);
}

// A missing list or item gives the default. A larger number keeps its low eight bits: 300 becomes
// 44.
uint8_t Byte(const CNodoEtiqueta* lista, int i, uint8_t defecto) {
    const CNodoEtiqueta* item = lista ? lista->GetItem(i) : nullptr;
    return item ? uint8_t(item->ToInt()) : defecto;
}

} // namespace

void CObjetoAgua::Free() {
    m_sistema.reset();
    CObjetoEspecialMapa::Free();
}

void CObjetoAgua::Tick() {
    // While the scenario is hidden the water stands still, and it goes on from the same state when
    // shown again.
    if (m_sistema && escenario >= 0 && Mostrado(escenario)) m_sistema->Update();
}

void CObjetoAgua::LoadPosicion(const CNodoEtiqueta* nodo) {
    nodo->GetVector3("POS", pos, 0.0f, 0.0f, 0.0f);
    const CMundo* mundo = GetMundo();
    const char* esc = nodo->GetCadenaPtr("ESC", nullptr);
    // Without a world or an ESC entry the scenario is -1, which makes the shower's Prepara fail.
    escenario = mundo && esc ? mundo->GetNumEscenario(esc) : -1;
}

void CObjetoAgua::ResetPropio() {
    m_sistema.reset();
    escenario = -1;
    pos[0] = pos[1] = pos[2] = 0.0f;
}

int32_t CObjetoDucha::Load(const CNodoEtiqueta* nodo) {
    Free();
    // The reset comes before the node is read, so entries that are missing keep the default values
    // and not those of an earlier load.
    ResetPropio();
    m_cargado = 1;
    if (nodo) LoadPosicion(nodo);
    if (Prepara() != 0) {
        plat::Traza("DUCHA: la ducha en (%.1f, %.1f, %.1f) no se prepara", double(pos[0]), double(pos[1]),
                    double(pos[2]));
        return 1;
    }
    plat::Traza("DUCHA: agua en (%.1f, %.1f, %.1f) escenario %d%s", double(pos[0]), double(pos[1]),
                double(pos[2]), int(escenario), m_sistema ? "" : " (sin dibujo)");
    return 0;
}

// Returns 1 without a scenario or memory. A failed Init gives 0 with m_sistema null: the shower
// counts as loaded but is not drawn.
int32_t CObjetoDucha::Prepara() {
    m_sistema.reset();
    if (escenario < 0) return 1;
    // The system draws only where its scenario is drawn: without a graphic scenario there is none.
    auto sistema = std::unique_ptr<CSistemaParticulas>(new (std::nothrow) CSistemaParticulas);
    if (!sistema) return 1;
    // The system's base is 50 below the shower and its height 50, so it ends at the shower itself:
    // at z = 120 it spans 70 to 120.
    const float base[3] = {pos[0], pos[1], pos[2] - 50.0f}, abajo[3] = {0.0f, 0.0f, 0.3f};
    if (sistema->Init(escenario, base, 0, 1, 20.0f, 50.0f, 0, "DUCHA") != 0) return 0;
    sistema->SetEmisor(0, PART_CHAPOTEO_DUCHA, pos, abajo, 0, -1, 0);
    m_sistema = std::move(sistema);
    return 0;
}

int32_t CObjetoDucha::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    if ((SerializeI32(e, &escenario, f) | SerializeF32s(e, pos, 3, f)) != 0) return 1;
    // Writing ends here; what follows checks the values just read and rebuilds the system from
    // them.
    if (e) return 0;
    if (!PosicionValida(escenario, pos)) {
        plat::Traza("DUCHA: registro fuera de rango en la partida");
        return 1;
    }
    Prepara();
    return 0;
}

int32_t CObjetoCaiditaAgua::Load(const CNodoEtiqueta* nodo) {
    Free();
    ResetPropio();
    m_cargado = 1;
    if (nodo) {
        LoadPosicion(nodo);
        densidad = nodo->GetInt("DENSIDAD", 180);
        duracion = uint8_t(nodo->GetInt("DURACION", 40));
        const CNodoEtiqueta* c0 = nodo->GetHijo("COLOR_INICIAL");
        const CNodoEtiqueta* c1 = nodo->GetHijo("COLOR_FINAL");
        for (int k = 0; k < 3; ++k) {
            // The current colour is the default, so a list with fewer than three items changes
            // just the components it has.
            colorInicial[k] = Byte(c0, k, colorInicial[k]);
            colorFinal[k] = Byte(c1, k, colorFinal[k]);
        }
    }
    CMundo* mundo = GetMundo();
    CEscenario* esc = mundo ? mundo->GetEscenario(escenario) : nullptr;
    // The floor under the water is looked up once and kept, since Prepara needs it for the height
    // of the fall and for the splash plane.
    suelo = esc ? esc->GetSectorBajo(pos[0], pos[1], pos[2]) : nullptr;
    if (Prepara() != 0) {
        plat::Traza("CAIDITA_AGUA: sin suelo bajo (%.1f, %.1f, %.1f)", double(pos[0]), double(pos[1]),
                    double(pos[2]));
        return 1;
    }
    plat::Traza("CAIDITA_AGUA: agua en (%.1f, %.1f, %.1f) escenario %d%s", double(pos[0]), double(pos[1]),
                double(pos[2]), int(escenario), m_sistema ? "" : " (sin dibujo)");
    return 0;
}

int32_t CObjetoCaiditaAgua::Prepara() {
    m_sistema.reset();
    // The density is checked here, not in Load, so that values from a map and from a saved game
    // pass the same limits, 1 to 4096.
    if (!suelo || densidad <= 0 || densidad > 4096) return 1;
    const float altura = suelo->GetAltura(pos[0], pos[1]);
    auto sistema = std::unique_ptr<CSistemaParticulas>(new (std::nothrow) CSistemaParticulas);
    if (!sistema) return 1;
    const float base[3] = {pos[0] - 5.0f, pos[1] - 5.0f, altura}, cero[3] = {};
    // The height is the fall from the water to the floor: a source at 130 over a floor at 40 gives
    // 90.
    if (sistema->Init(escenario, base, 0, 1, 10.0f, pos[2] - altura, 0, "CAIDITA_AGUA") != 0) return 0;
    sistema->SetEmisorEx(0, PART_AGUA_CAYENDO, duracion, pos, cero, 0, -1, densidad);
    sistema->SetColoresEmisor(0, colorInicial[0], colorInicial[1], colorInicial[2], colorFinal[0], colorFinal[1],
                              colorFinal[2]);
    // The floor's plane, on which the drops splash.
    if (suelo->HasFlags(FlagSector::PLANO))
        sistema->SetPlanoEmisor(0, 0.0f, 0.0f, 1.0f, -suelo->c);
    else
        sistema->SetPlanoEmisor(0, -suelo->a, -suelo->b, 1.0f, suelo->a * suelo->cx + suelo->b * suelo->cy - suelo->cz);
    // Runs the water ahead so that it is already falling when first seen.
    for (int32_t i = 0; i < PASOS_INICIALES; ++i)
        sistema->Update();
    m_sistema = std::move(sistema);
    return 0;
}

void CObjetoCaiditaAgua::ResetPropio() {
    CObjetoAgua::ResetPropio();
    const uint8_t c0[3] = {149, 140, 140}, c1[3] = {237, 231, 231};
    for (int k = 0; k < 3; ++k) {
        colorInicial[k] = c0[k];
        colorFinal[k] = c1[k];
    }
    duracion = 40;
    densidad = 180;
    suelo = nullptr;
}

int32_t CObjetoCaiditaAgua::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    // A byte that carries no state: it is written as 0 and dropped when read. Removing it would
    // change the length of the record.
    uint8_t hueco = 0;
    if ((SerializeI32(e, &escenario, f) | SerializeF32s(e, pos, 3, f)) != 0) return 1;
    for (int k = 0; k < 3; ++k)
        if (SerializeU8(e, &colorInicial[k], f) != 0) return 1;
    for (int k = 0; k < 3; ++k)
        if (SerializeU8(e, &colorFinal[k], f) != 0) return 1;
    if ((SerializeU8(e, &duracion, f) | SerializeU8(e, &hueco, f) | SerializeI32(e, &densidad, f)) != 0) return 1;
    // The floor is restored as a reference, and this must come before Prepara, which fails without
    // it.
    if (SerializeRefEnte(e, &suelo, f) != 0) return 1;
    if (e) return 0;
    if (!PosicionValida(escenario, pos) || Prepara() != 0) {
        plat::Traza("CAIDITA_AGUA: registro fuera de rango en la partida");
        return 1;
    }
    return 0;
}
