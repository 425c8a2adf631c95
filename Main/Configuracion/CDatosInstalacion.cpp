// The install-path record and the command-line options applied after start-up.
#include "Main/Configuracion/CDatosInstalacion.h"

#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Plataforma/Registro.h"
#include "Plataforma/Traza.h"
#include "utils/COpcionesLinea.h"

#include <filesystem>
#include <string>
#include <strings.h>
#include <system_error>

CDatosInstalacion* g_pDatosInstalacion = nullptr;

namespace {

std::string ConBarra(const char* texto) {
    std::string s = texto ? texto : "";
    if (!s.empty() && s.back() != '\\' && s.back() != '/') s += '\\';
    return s;
}

} // namespace

int CDatosInstalacion::Init() {
    if (m_bInicializado) Free();
    std::error_code error;
    std::string actual = std::filesystem::current_path(error).string();
    if (error || actual.size() >= 260) actual.clear();
    m_carpetaCD = ConBarra(actual.c_str());
    m_carpetaInstalacion = m_carpetaCD;
    ReadRegistro();
    m_bInicializado = true;
    return 0;
}

void CDatosInstalacion::Free() {
    m_misionExtra.clear();
    m_bMisionExtra = false;
    m_carpetaCD.clear();
    m_carpetaInstalacion.clear();
    m_bInicializado = false;
}

void CDatosInstalacion::ReadRegistro() {
    plat::CClaveRegistro clave;
    if (clave.Open(kClaveRegistro) != 0) return;
    // The store holds texts only and every value carries one: an empty text stores an empty folder.
    for (uint32_t i = 0; i < clave.GetNumValores(); ++i) {
        const plat::ValorRegistro* v = clave.GetValor(i);
        if (v && !v->nombre.empty()) SetValor(v->nombre.c_str(), v->datos.c_str());
    }
    clave.Close();
}

void CDatosInstalacion::SetValor(const char* nombre, const char* texto) {
    if (!nombre || !texto) return;
    if (strcasecmp(nombre, "ExtraMision") == 0) {
        m_misionExtra = texto;
        m_bMisionExtra = true;
    } else if (strcasecmp(nombre, "DirCd") == 0) {
        m_carpetaCD = ConBarra(texto);
    } else if (strcasecmp(nombre, "DirIns") == 0) {
        m_carpetaInstalacion = ConBarra(texto);
    }
}

// "Warp": the player slot takes profile 0 and starts its current mission at once. Right after start-up
// the slot has no mission yet; it then takes the catalogue's first main mission.
static void IniciaMisionActual() {
    CPartidaJugador* partida = g_pPartidaJugador;
    if (!partida) return;
    partida->perfil = 0;
    if (partida->GetMision() == -1 && g_pCatalogoMisiones)
        for (int i = 0; i < g_pCatalogoMisiones->GetNumMisiones(); ++i)
            if (const CMisionCatalogo* m = g_pCatalogoMisiones->GetMisionPorIndice(i);
                m && m->tipo == TM_SINGLE_PRINCIPAL) {
                partida->SetMision(m->id);
                break;
            }
    if (partida->GetMision() == -1) {
        plat::Traza("Warp: no hay mision que empezar");
        return;
    }
    plat::Traza("Warp: empieza la mision %d", partida->GetMision());
    partida->StartMision(true);
}

void AplicaOpcionesLinea(const COpcionesLinea& opciones) {
    CGestorAplicacion* app = g_pGestorAplicacion;
    char valor[260];
    int num = 0;
    if (opciones.GetValores("Warp", &num, 1, valor, 256) == 0 && num == 1) IniciaMisionActual();
    if (opciones.GetValores("Rolling", &num, 1, valor, sizeof(valor)) == 0 && num == 1 && app) {
        // The recording and its captures live under the install folder's OUTPUT, never the drive root.
        std::string base = g_pDatosInstalacion ? g_pDatosInstalacion->GetCarpetaInstalacion() : "";
        std::string fichero = base + "OUTPUT\\" + valor;
        std::string capturas = base + "OUTPUT\\CAPTURAS\\";
        app->PostReproduccion(fichero.c_str(), capturas.c_str(), 0, 0, 0, 1, 1);
    }
    if (app && opciones.Find("NoDraw")) app->SetDibujado(false);
    if (app && opciones.Find("NoLimitedFps")) app->SetLimitador(false);
    if (app && opciones.Find("PruebasRuxo")) app->PostPantallaPrueba();
    if (app && opciones.Find("PruebasTalvaro")) app->PostVolverMenu();
}
