// Bookkeeping of start-up and tear-down, and the observer that watches both.
#include "Main/PiezasArranque.h"

#include "Main/Arranque.h"

namespace {

IObservadorArranque* g_observador = nullptr;

const char* const g_nombres[P_NUM] = {
    "CerrojoZelmar3",
    "CGestorParser",
    "CMensajeMomentaneo",
    "CDatosInstalacion",
    "COpcionesLinea",
    "CListaDialogos",
    "CGestorFicheros",
    "CTablaTextos",
    "CCatalogoMisiones",
    "CConfiguracionJuego",
    "CConfiguracionFuentes",
    "CParametrosGlobales",
    "CPantallaCarga",
    "CVentanaPrincipal",
    "CGestorEventosEntrada",
    "CColaEventos",
    "CGrabadorEntrada",
    "CReproductorEntrada",
    "CVentanaPrincipal::Create",
    "CSesionDirectPlay",
    "CJoystick",
    "CRaton",
    "CLectorMando",
    "CDispositivoSonido",
    "CReproductorMusica",
    "CGestorDatosSonido",
    "CGestorSonidosStatic",
    "CGestorSonidosStream",
    "CSonidosLogicos",
    "CGestorAplicacion",
    "CPropietariosRed",
    "CPerfiles",
    "CPartidaJugador",
    "PoolsSombreado",
};

// What exists now. A manager whose class is built also has its global pointer set; one that is
// not built yet exists here only, so tear-down still sees what start-up reached.
bool g_existe[P_NUM] = {};

} // namespace

bool g_joystickIniciado = false;
bool g_propietariosIniciado = false;

void SetObservadorArranque(IObservadorArranque* observador) {
    g_observador = observador;
}
IObservadorArranque* GetObservadorArranque() {
    return g_observador;
}

const char* GetNombrePieza(Pieza p) {
    return g_nombres[p];
}
bool Existe(Pieza p) {
    return g_existe[p];
}

void Informa(const char* paso) {
    if (g_observador) g_observador->OnCreado(paso);
}

void InformaFin(const char* paso) {
    if (g_observador) g_observador->OnDestruido(paso);
}

void Crea(Pieza p) {
    g_existe[p] = true;
    Informa(g_nombres[p]);
}

bool Destruye(Pieza p) {
    if (!g_existe[p]) return false;
    g_existe[p] = false;
    InformaFin(p == P_VENTANA_CREADA ? "CVentanaPrincipal::Destroy" : g_nombres[p]);
    return true;
}

void Cede(Pieza p) {
    g_existe[p] = false;
}

int Resultado(const char* paso, int resultado) {
    if (g_observador) {
        int forzado = g_observador->OnInit(paso);
        if (forzado != 0) return forzado;
    }
    return resultado;
}

int Resultado(Pieza p, int resultado) {
    return Resultado(g_nombres[p], resultado);
}
