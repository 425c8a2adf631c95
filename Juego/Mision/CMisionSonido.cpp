// The running mission's sound seams: its music, the volumes the options hand it, and its viewer as
// the view the world's sounds and music follow.
#include "Juego/Mision/CMision.h"

#include "Juego/Mundo/CMundo.h"
#include "Main/Configuracion/CConfiguracionJuego.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Sonido/EnlacesMundoSonido.h"

#include <cmath>

namespace {

// The mission whose viewer is the active view; null between missions.
const CMision* s_pMisionVista = nullptr;

// The viewer stands in for the world views: its camera is the one view, its scenario the active one
// and its position the view's centre.
const CPosicionCamara* CamaraVista() {
    const IVisorMundo* visor = s_pMisionVista ? s_pMisionVista->GetVisor() : nullptr;
    return visor ? visor->GetCamara() : nullptr;
}
int32_t EscenarioVista() {
    const CPosicionCamara* c = CamaraVista();
    return c ? c->escenario : -1;
}
float DistanciaCentroVista(const float punto[3]) {
    const CPosicionCamara* c = CamaraVista();
    return c ? std::hypot(punto[0] - c->x, punto[1] - c->y) : -1.0f;
}
bool HayVisor() {
    return s_pMisionVista && s_pMisionVista->GetVisor();
}

} // namespace

void CMision::EnlazaVistaSonido(bool enlaza) {
    if (enlaza) {
        s_pMisionVista = this;
        g_enlacesMundoSonido.GetEscenarioActivo = EscenarioVista;
        g_enlacesMundoSonido.GetDistanciaCentroVista = DistanciaCentroVista;
        g_enlacesMundoSonido.IsVisorMundo = HayVisor;
    } else if (s_pMisionVista == this) {
        s_pMisionVista = nullptr;
        ResetEnlacesVistaSonido();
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
