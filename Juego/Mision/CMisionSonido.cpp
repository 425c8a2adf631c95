// The running mission's sound seams: its music, the volumes the options hand it, and its viewer as
// the view the world's sounds and music follow.
#include "Juego/Mision/CMision.h"

#include "Juego/Mundo/CMundo.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Sonido/EnlacesMundoSonido.h"
#include "utils/Configuracion/CConfiguracionJuego.h"

#include <cmath>

namespace {

// The viewer stands in for the world views: its camera is the one view, its scenario the active one
// and its position the view's centre.
class CVistaSonidoMision : public IVistaSonido {
public:
    // The mission whose viewer is the active view; null between missions.
    const CMision* mision = nullptr;

    bool IsVisorMundo() const override { return mision && mision->GetVisor(); }
    int32_t GetEscenarioActivo() const override {
        const CPosicionCamara* c = Camara();
        return c ? c->escenario : -1;
    }
    float GetDistanciaCentroVista(const float punto[3]) const override {
        const CPosicionCamara* c = Camara();
        return c ? std::hypot(punto[0] - c->x, punto[1] - c->y) : -1.0f;
    }

private:
    const CPosicionCamara* Camara() const {
        const IVisorMundo* visor = mision ? mision->GetVisor() : nullptr;
        return visor ? visor->GetCamara() : nullptr;
    }
};

CVistaSonidoMision s_vistaSonido;

} // namespace

void CMision::EnlazaVistaSonido(bool enlaza) {
    if (enlaza) {
        s_vistaSonido.mision = this;
        SetVistaSonido(&s_vistaSonido);
    } else if (s_vistaSonido.mision == this) {
        s_vistaSonido.mision = nullptr;
        SetVistaSonido(nullptr);
    }
}

void CMision::SetVolumenEfectos(float volumen) {
    if (CMundo* mundo = GetMundo())
        if (CGestorSonidosFisicos* s = mundo->GetGestorSonidos()) s->SetVolumenGeneral(volumen);
    if (m_pMusica) m_pMusica->SetVolumenEfectos(volumen);
}

void CMision::SetVolumenMusica(float volumen) {
    if (m_pMusica) m_pMusica->SetVolumenMusica(volumen);
}

void CMision::ActivaMusica() {
    if (!m_pMusica || !m_pMusica->IsInicializado()) return;
    m_pMusica->SetMusicaActiva(!g_pConfiguracionJuego || g_pConfiguracionJuego->m_bMusicaJuego);
    m_pMusica->Activa();
}

int32_t CMision::SerializeMusica(int32_t bEscribe, CFlujoGrabacion* flujo) {
    return m_pMusica ? m_pMusica->Serialize(bEscribe, flujo) : 1;
}
