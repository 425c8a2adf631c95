// The mission script's stand-ins: each says once on the trace channel that it was asked.
#include "Juego/Contratos/GuionPendiente.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/Animados/AnimadosMundo.h"
#include "Plataforma/Traza.h"

#include <cstring>

namespace provisional_guion {

namespace {

// One line per stand-in and run, so a condition asked every tick does not flood the channel.
void Avisa(bool& avisado, const char* que) {
    if (avisado) return;
    avisado = true;
    plat::Traza("Provisional: %s no existe aun; el guion sigue sin ello", que);
}

#define ZELMAR_AVISA(que)                                                                                    \
    do {                                                                                                     \
        static bool avisado = false;                                                                         \
        Avisa(avisado, que);                                                                                 \
    } while (0)

} // namespace

CBicho* Portador(const CBicho*) {
    ZELMAR_AVISA("el portador de un objeto");
    return nullptr;
}
CBicho* Padre(const CBicho*) {
    ZELMAR_AVISA("el vehiculo de una unidad");
    return nullptr;
}
CBicho* ContenedorInventario(const CBicho*) {
    ZELMAR_AVISA("el inventario");
    return nullptr;
}
bool TieneItemDeTipo(const CBicho*, int32_t) {
    ZELMAR_AVISA("el inventario");
    return false;
}
bool InventarioVacio(const CBicho*) {
    ZELMAR_AVISA("el inventario");
    return true;
}
bool MeteEnInventario(CBicho*, CBicho*) {
    ZELMAR_AVISA("el inventario");
    return false;
}
bool IsObjetoApilable(const CBicho*) {
    ZELMAR_AVISA("la tabla de tipos de objeto");
    return false;
}
int32_t FindTipoObjeto(const char* nombre) {
    ZELMAR_AVISA("la tabla de tipos de objeto");
    // Every named kind stands for kind 0 until the table exists, so missions naming kinds still load.
    return nombre && nombre[0] ? 0 : -1;
}
bool IsAmordazado(const CBicho*) {
    ZELMAR_AVISA("el estado de amordazado");
    return false;
}
CReceptorMensajes* FindGrupoScript(const char*) {
    ZELMAR_AVISA("los grupos de script");
    return nullptr;
}
int32_t CuentaVivosGrupo(const char*, bool) {
    ZELMAR_AVISA("los grupos de script");
    return 0;
}
void LanzaScript(const char* grupo, const char* script, const char* miembro) {
    plat::Traza("Provisional: los grupos de script no existen aun: no se lanza %s/%s sobre %s", grupo, script,
                miembro);
}
bool IsBichoSeleccionado(const CBicho*, bool) {
    ZELMAR_AVISA("la seleccion del interfaz");
    return false;
}
bool TrajePuesto(const CBicho*, const char*, const char*) {
    ZELMAR_AVISA("los trajes");
    return false;
}
bool LineaLibre(int32_t, const float*, const float*) {
    ZELMAR_AVISA("la linea de vision");
    return false;
}
void ActivaScriptDestruccion(uint32_t codigo) {
    if (CMundo* mundo = GetMundo()) mundo->ActivaScriptDestruccion(codigo);
}
void ActivaAnimacion2D(int32_t id, bool destruible) {
    CMundo* mundo = GetMundo();
    if (!mundo || ActivaObjetoEspecial(*mundo->GetEfectos(), id, destruible) != 0)
        plat::Traza("Guion: no hay objeto especial numero %d que activar", int(id));
}
void NotificaBriefing(const char* texto) {
    plat::Traza("Provisional: aviso a la pantalla actual: %s", texto);
}
bool BuscaPosicionLibre(const CBicho*, const CBicho*, float*) {
    ZELMAR_AVISA("la busqueda de sitio libre");
    return false;
}
void MataBicho(CBicho* bicho) {
    plat::Traza("Provisional: causa de muerte 2 (500) para %s", bicho->GetNombre());
    bicho->RecibeMensaje(MSG_IMPACTO, nullptr);
}
void ResucitaBicho(CBicho* bicho) {
    plat::Traza("Provisional: resucitar a %s no hace nada mas", bicho->GetNombre());
}
bool IsModoDemoActivado() {
    return false;
}
bool IsModoDemoCorriendo() {
    return false;
}
void StartModoDemo() {}
bool IsFinRedListo() {
    return true;
}
void PideFinRed() {}
void GetValoresEstadisticas(int32_t valores[9]) {
    ZELMAR_AVISA("las estadisticas de la mision");
    std::memset(valores, 0, 9 * sizeof(int32_t));
}

} // namespace provisional_guion
