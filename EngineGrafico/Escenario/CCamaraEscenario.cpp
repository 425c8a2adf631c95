// Camera records of a graphic scenario.
#include "EngineGrafico/Escenario/CCamaraEscenario.h"

#include "EngineGrafico/Escenario/CEscenarioGrafico.h"

#include <new>

// Holds one camera's view and the memory of its mask groups, with dueno marking the record as
// live: Init sets it, AllocMascaras refuses without it, and Free does nothing once it is null.
int32_t CCamaraEscenario::Init(CEscenarioGrafico* duenoCamara, uint32_t indiceCamara) {
    if (dueno) FreeMascaras();
    estado = 0;
    dueno = duenoCamara;
    yaw = 0;
    pitch = PITCH_CENITAL;
    origen[0] = origen[1] = 0.0f;
    indice = indiceCamara;
    // With 5 cameras, index 4 sets this, provided GetOrdenFichero is non-zero too.
    bUltima = dueno && dueno->GetOrdenFichero() && dueno->GetNumCamaras() > 0 &&
              indiceCamara == dueno->GetNumCamaras() - 1;
    bAlineada = 1;
    return 0;
}

void CCamaraEscenario::SetVista(int32_t yawCamara, int32_t pitchCamara, const float* origenCamara) {
    yaw = yawCamara;
    pitch = pitchCamara;
    origen[0] = origenCamara[0];
    origen[1] = origenCamara[1];
}

int32_t CCamaraEscenario::AllocMascaras(uint32_t num, uint32_t tamDatos) {
    if (!dueno) return 1;
    FreeMascaras();
    if (num == 0) return 0;
    grupos.reset(new (std::nothrow) CGrupoMascaras[num]);
    if (!grupos) return 1;
    try {
        // Rounds up to a multiple of 4, so 5 bytes become 8, and zero-fills the block.
        datos.assign((size_t(tamDatos) + 3) & ~size_t(3), 0);
    } catch (const std::bad_alloc&) {
        // Drops the groups so that a failure leaves neither half allocated.
        grupos.reset();
        return 1;
    }
    numGrupos = int32_t(num);
    return 0;
}

void CCamaraEscenario::FreeMascaras() {
    grupos.reset();
    datos.clear();
    datos.shrink_to_fit();
    numGrupos = 0;
}

void CCamaraEscenario::Free() {
    if (!dueno) return;
    dueno = nullptr;
    FreeMascaras();
}
