// The start sequence window: its steps, skipping, the notice and the logo clips.
#include "Menus/Ventanas/CVentanaMensajeInicio.h"

#include "EngineGrafico/Libreria/Video/CReproductorBink.h"
#include "Menus/CFondoVideoMenu.h"
#include "Plataforma/Ficheros.h"
#include "Plataforma/Traza.h"
#include "utils/Configuracion/CDatosInstalacion.h"
#include "utils/Configuracion/CParametrosGlobales.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <string>

namespace {
// Runs a sequence of steps in which Update is the one place that moves on. The key and mouse
// handlers just set m_bSalta, and the next Update answers it by calling Avanza, which closes the
// clip of the step it leaves and goes on until a step starts. A notice that is switched off or a
// clip that does not open is passed within the same call, and past the last clip the owner is
// asked for the main menu. Draw reads the same m_paso to choose between the notice and a clip.
bool IsAvisoActivado() {
    const CParametrosGlobales* pg = g_pParametrosGlobales;
    const CParametrosGlobales::CDatoNombre* d =
        pg ? pg->GetDato(pg->FindDato("MENSAJE_INICIO_CHINO")) : nullptr;
    return d && uint8_t(d->valorInt) != 0;
}
} // namespace

int32_t CVentanaMensajeInicio::Init(IPantallaMenu* dueno, int32_t tipoDueno, const char16_t* nombre,
                                    const CRectangulo& rect) {
    Destroy();
    m_paso = SIN_EMPEZAR;
    m_bSalta = false;
    m_cuenta = 0;
    const int32_t r = InitMenu(dueno, tipoDueno, nombre, rect);
    if (r != 0) {
        CVentanaMensajeInicio::Destroy();
        return r;
    }
    // The player is made after InitMenu because InitMenu calls the virtual Destroy, which would
    // delete a player made earlier.
    m_video = new CFondoVideoMenu;
    return 0;
}

void CVentanaMensajeInicio::Destroy() {
    delete m_video;
    m_video = nullptr;
    m_aviso.Free();
    CVentanaMenu::Destroy();
}

void CVentanaMensajeInicio::OnAbrir() {
    SetRect({0, 0, 800, 600});
    if (GetDueno()) {
        GetDueno()->ClearFondo();
        GetDueno()->SetCursorDibujado(false);
    }
    m_bSalta = false;
}

void CVentanaMensajeInicio::OnCerrar() {
    if (GetDueno()) GetDueno()->SetCursorDibujado(true);
    SetFoco(nullptr);
}

bool CVentanaMensajeInicio::AbreVideo(const char* nombre) {
    if (!m_video) return false;
    const std::string ruta =
        std::string(g_pDatosInstalacion ? g_pDatosInstalacion->GetCarpetaInstalacion() : "") +
        "DATA\\DADED\\" + nombre;
    const bool abierto =
        m_video->Open(plat::ResolverRuta(ruta.c_str()).c_str(), CReproductorBink::OPCION_25FPS) == 0 &&
        m_video->IsAbierto();
    plat::Traza("Menu: inicio: %s%s", nombre, abierto ? "" : " (no se abre; sigue)");
    return abierto;
}

void CVentanaMensajeInicio::Avanza() {
    for (;;) {
        // Both clips share m_video, so the one being left is closed before the next is opened;
        // this also runs after a clip that failed to open.
        if (m_paso == PRIMER_VIDEO || m_paso == SEGUNDO_VIDEO)
            if (m_video) m_video->Close();
        if (m_paso >= HECHO) return;
        // The step advances before its work starts, so viejo names the step being left: leaving
        // AVISO (1) opens kVideos[0] and leaving PRIMER_VIDEO (2) opens kVideos[1]. A continue in
        // the switch goes round the for loop, to the step after.
        const int32_t viejo = m_paso++;
        switch (viejo) {
        case SIN_EMPEZAR:
            if (!IsAvisoActivado()) continue;
            if (!m_aviso.IsPuesto()) m_aviso.SetRuta(kLibreriaAviso, kImagenAviso);
            m_cuenta = kFotogramasAviso;
            plat::Traza("Menu: inicio: aviso");
            return;
        case AVISO:
        case PRIMER_VIDEO:
            if (!AbreVideo(kVideos[viejo - AVISO])) continue;
            return;
        default:
            plat::Traza("Menu: inicio: fin");
            if (GetDueno()) GetDueno()->AbrirMenuPrincipal();
            return;
        }
    }
}

void CVentanaMensajeInicio::Update() {
    CVentanaMenu::Update();
    if (m_bSalta) Avanza();
    switch (m_paso) {
    case SIN_EMPEZAR:
        Avanza();
        break;
    case AVISO:
        // The test sees the value before the decrement: from 250, the 250th update spent in this
        // step reads 1 and moves on.
        if (m_cuenta-- == 1 || m_bSalta) Avanza();
        break;
    case PRIMER_VIDEO:
    case SEGUNDO_VIDEO:
        if (!m_video || !m_video->IsAbierto() || m_video->IsTerminado()) Avanza();
        break;
    default:
        break;
    }
    // Cleared at the end whatever the step did with it, so a press does not carry over into a
    // later update.
    m_bSalta = false;
}

void CVentanaMensajeInicio::Draw(CSuperficieDibujo* superficie) {
    DrawHijos(superficie);
    if (m_paso == AVISO) {
        m_aviso.Draw(superficie);
    } else if ((m_paso == PRIMER_VIDEO || m_paso == SEGUNDO_VIDEO) && m_video && m_video->IsAbierto()) {
        m_video->Draw();
    }
}

bool CVentanaMensajeInicio::OnTecla(int32_t, const CEventoEntrada& evento) {
    if (evento.codigo != EV_TECLA_ABAJO) return false;
    m_bSalta = true;
    return true;
}

bool CVentanaMensajeInicio::OnMouse(int32_t contexto, const CEventoEntrada& evento) {
    if (evento.codigo == EV_BOTON1_ABAJO || evento.codigo == EV_BOTON2_ABAJO ||
        evento.codigo == EV_BOTON3_ABAJO) {
        m_bSalta = true;
        return true;
    }
    return CVentanaMenu::OnMouse(contexto, evento);
}
