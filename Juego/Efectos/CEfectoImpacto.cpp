// The bursts of bullet hits, splashes and wounds.
#include "Juego/Efectos/CEfectoImpacto.h"

#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "Juego/Efectos/CEfectosMundo.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/CMundo.h"
#include "Plataforma/Traza.h"
#include "utils/CIdNombre.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

// Runs one burst of particles from its creation to its end. CreaEfectoImpacto makes the object,
// seeds it through Init and hands it to the world's active effects. Update then steps the emitter
// and frees everything on the step where the emitter reports its end, which turns IsTerminado true
// and lets the world's list drop it. A burst without a drawable takes the same path.
int32_t CEfectoImpacto::Init(CEscenarioGrafico* escenario, int32_t tipo, const float* pos, uint32_t semilla) {
    Free();
    if (m_emisor.Init(tipo, pos) != 0) return 1;
    m_azar.SetEstado(semilla);
    m_activo = true;
    m_escenario = escenario;
    m_dibujable = escenario ? escenario->CreateDibujable(0) : nullptr;
    if (!m_dibujable) return 0;
    for (int k = 0; k < 3; ++k)
        m_dibujable->m_pos[k] = m_dibujable->m_posDibujo[k] = pos[k];
    m_dibujable->m_contorno.SetCilindro(20.0f, 20.0f);
    m_dibujable->m_flags |= CDibujable::FL_APILADO;
    auto* grafico = new (std::nothrow) CObjetoGraficoParticulas(&m_emisor);
    if (grafico && m_dibujable->SetNumElementos(1) == 0) {
        m_dibujable->SetElemento(grafico, 0);
    } else {
        // The wrapper never reached a slot, so it is deleted here; deleting null does nothing. The
        // burst stays active without a picture and Init still returns 0.
        delete grafico;
        escenario->DestroyDibujable(m_dibujable);
        m_dibujable = nullptr;
    }
    return 0;
}

void CEfectoImpacto::Update() {
    if (!m_activo) return;
    m_emisor.Paso(m_azar);
    // The particles moved: every view places them again at its next frame.
    if (m_dibujable) m_dibujable->m_mascaraActualizadas = 0;
    if (m_emisor.IsTerminado()) Free();
}

void CEfectoImpacto::Free() {
    // The drawable goes before the emitter, which its wrapper points at. Init and the destructor
    // call this again, so the pointers are cleared.
    if (m_escenario && m_dibujable) m_escenario->DestroyDibujable(m_dibujable);
    m_dibujable = nullptr;
    m_escenario = nullptr;
    m_emisor.Free();
    m_activo = false;
}

// A null sector counts as dry and gives sparks.
int32_t GetTipoImpactoSector(const CSector* sector) {
    return sector && sector->IsAcuatico() ? CEmisorRafaga::SALPICADURA : CEmisorRafaga::CHISPAS;
}

bool CreaEfectoImpacto(int32_t escenario, int32_t tipo, const float* pos) {
    CMundo* mundo = GetMundo();
    CEfectosMundo* efectos = mundo ? mundo->GetEfectos() : nullptr;
    if (!efectos || !pos) return false;
    // Each burst seeds its own generator from a running name: what it draws never touches the
    // simulation's sequences.
    static uint32_t s_numero = 0;
    char semilla[32];
    // Gives "IMPACTO0" for the run's first burst and "IMPACTO1" for the second.
    std::snprintf(semilla, sizeof semilla, "IMPACTO%u", s_numero++);
    auto efecto = std::unique_ptr<CEfectoImpacto>(new (std::nothrow) CEfectoImpacto);
    if (!efecto ||
        efecto->Init(GetEscenarioGraficoAnimacion(escenario), tipo, pos, Crc32(semilla, std::strlen(semilla))) != 0)
        return false;
    // Indexed by the kind, so the order must follow CEmisorRafaga's kinds; read only once Init has
    // accepted tipo.
    static const char* const kNombres[] = {"chispas", "salpicadura", "sangre"};
    plat::Traza("Impacto visible: %s en (%.1f, %.1f, %.1f) escenario %d", kNombres[tipo], double(pos[0]),
                double(pos[1]), double(pos[2]), int(escenario));
    efectos->AddObjetoActivo(std::move(efecto));
    return true;
}
