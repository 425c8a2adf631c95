/*
 * Turns the current profile and mission into requests to the application and into saved-game
 * names. Starting, loading and saving are not done here: they are posted to the application, and
 * dropped when there is none. The methods that test, load or save a game get its name from the
 * same GetFichero methods, so they agree on the file. The mission has to be set before a start is
 * asked for, since the requests carry the number held at that moment.
 */
#include "Juego/Mision/CPartidaJugador.h"

#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CPerfiles.h"
#include "Juego/Mision/IAplicacionMision.h"
#include "Plataforma/Ficheros.h"
#include "utils/Ficheros/CGestorFicheros.h"

#include <cstdio>

CPartidaJugador* g_pPartidaJugador = nullptr;

namespace {

constexpr const char* kCarpetaSalida = "OUTPUT\\";

// Without a file manager no file counts as existing.
bool Existe(const char* nombre) {
    return g_pGestorFicheros && g_pGestorFicheros->GetAtributos(nombre) != plat::INVALID_FILE_ATTRIBUTES;
}

// Every name is built in a path-sized buffer and cut to the caller's length.
void Copia(const char* nombre, char* buffer, int longitud) {
    if (!buffer || longitud <= 0) return;
    snprintf(buffer, size_t(longitud), "%s", nombre);
}

} // namespace

// Leaves the application as it is, so SetAplicacion may come before or after.
int CPartidaJugador::Init() {
    m_bInicializado = true;
    perfil = -1;
    m_mision = -1;
    return 0;
}

// Null for no profile (-1), for a missing profile list and for an id the list does not hold.
CPerfil* CPartidaJugador::GetPerfil() const {
    return perfil != -1 && g_pPerfiles ? g_pPerfiles->GetPerfil(perfil) : nullptr;
}

// The pointer belongs to the catalogue's entry and is not to be kept beyond it.
const char* CPartidaJugador::GetNombreMision() const {
    const CMisionCatalogo* m = g_pCatalogoMisiones ? g_pCatalogoMisiones->FindMision(m_mision) : nullptr;
    return m ? m->dir.c_str() : nullptr;
}

// A direct start skips the intro video; otherwise a mission with a recorded demo shows the demo.
void CPartidaJugador::StartMision(bool directo) {
    if (!m_pAplicacion) return;
    const char* rolling = g_pCatalogoMisiones ? g_pCatalogoMisiones->GetRolling(m_mision) : nullptr;
    if (!directo && rolling)
        StartReproduccion(rolling, "OUTPUT\\CAPTURAS\\", 0, 0, 0, 0, 0);
    else
        m_pAplicacion->PostPeticionMision(m_mision, false, !directo);
}

void CPartidaJugador::StartMisionAlternativa() {
    if (m_pAplicacion) m_pAplicacion->PostMisionRed(m_mision);
}

// Only the low byte of a and b gets through: 256 arrives as 0.
void CPartidaJugador::StartMisionGrabando(const char* fichero, int32_t a, int32_t b) {
    if (m_pAplicacion) m_pAplicacion->PostMisionGrabando(m_mision, fichero, uint8_t(a), uint8_t(b));
}

void CPartidaJugador::ContinuaGrabacionRapida() {
    if (m_pAplicacion) m_pAplicacion->SetPeticionCargaRapida();
}

void CPartidaJugador::StartReproduccion(const char* fichero, const char* carpeta, int32_t b1, int32_t b2,
                                        int32_t b3, int32_t b4, int32_t b5) {
    if (m_pAplicacion)
        m_pAplicacion->PostReproduccion(fichero, carpeta, uint8_t(b1), uint8_t(b2), uint8_t(b3), uint8_t(b4),
                                        uint8_t(b5));
}

int32_t CPartidaJugador::GetIdSiguienteMision() const {
    const CMisionCatalogo* s = g_pCatalogoMisiones ? g_pCatalogoMisiones->GetSiguiente(m_mision) : nullptr;
    return s ? s->id : -1;
}

// Returns 0 and changes nothing when no mission follows. Otherwise the number moves on first,
// because StartMision posts m_mision; from then on "next" is relative to the new mission.
int32_t CPartidaJugador::StartSiguienteMision() {
    int32_t siguiente = GetIdSiguienteMision();
    if (siguiente == -1) return 0;
    m_mision = siguiente;
    StartMision(false);
    return 1;
}

// Makes both the current mission and the next available, so it has to run before
// StartSiguienteMision moves the number. With no next mission nothing is added.
void CPartidaJugador::SetSiguienteEnPerfil() {
    int32_t siguiente = GetIdSiguienteMision();
    if (perfil != -1 && g_pPerfiles && siguiente != -1)
        g_pPerfiles->AddMisionesDisponibles(perfil, m_mision, siguiente);
}

void CPartidaJugador::MarcaUltimaMision(int32_t mision) {
    CPerfil* p = GetPerfil();
    const CCatalogoMisiones* c = g_pCatalogoMisiones;
    if (!p) return;
    // False as well without a catalogue. CPerfil::Write does not store this mark, so it lasts only
    // as long as the loaded profile.
    p->ultimaMisionJugada = c && c->IsPrincipal(mision) && !c->GetSiguiente(mision);
}

// Profile 3 gives OUTPUT\QS0003.SAV; without a profile the name is fixed and has no folder.
void CPartidaJugador::GetFicheroQuickSave(char* buffer, int longitud) const {
    char nombre[260];
    if (perfil == -1)
        snprintf(nombre, sizeof(nombre), "QS.SAV");
    else
        snprintf(nombre, sizeof(nombre), "%sQS%04d.SAV", kCarpetaSalida, perfil);
    Copia(nombre, buffer, longitud);
}

void CPartidaJugador::GetFicheroQuickSaveR(char* buffer, int longitud) const {
    char nombre[260];
    snprintf(nombre, sizeof(nombre), "%sQSR%04d.SAV", kCarpetaSalida, perfil);
    Copia(nombre, buffer, longitud);
}

// Profile 3 and slot 12 give OUTPUT\P0003012.SAV. The slot number is part of the name, so slots
// must keep their positions.
void CPartidaJugador::GetFicheroPartida(int slot, char* buffer, int longitud) const {
    char nombre[260];
    snprintf(nombre, sizeof(nombre), "%sP%04d%03d.SAV", kCarpetaSalida, perfil, slot);
    Copia(nombre, buffer, longitud);
}

bool CPartidaJugador::ExisteQuickSave() const {
    char nombre[260];
    GetFicheroQuickSave(nombre, sizeof(nombre));
    return Existe(nombre);
}

bool CPartidaJugador::ExisteQuickSaveR() const {
    char nombre[260];
    GetFicheroQuickSaveR(nombre, sizeof(nombre));
    return Existe(nombre);
}

bool CPartidaJugador::ExistePartida(int slot) const {
    char nombre[260];
    GetFicheroPartida(slot, nombre, sizeof(nombre));
    return Existe(nombre);
}

// True means that the file exists and its load was requested, not that it has been loaded.
bool CPartidaJugador::LoadQuickSave() {
    char nombre[260];
    GetFicheroQuickSave(nombre, sizeof(nombre));
    if (!Existe(nombre)) return false;
    if (m_pAplicacion) m_pAplicacion->PostCargaPartida(nombre);
    return true;
}

bool CPartidaJugador::LoadQuickSaveR() {
    char nombre[260];
    GetFicheroQuickSaveR(nombre, sizeof(nombre));
    if (!Existe(nombre)) return false;
    if (m_pAplicacion) m_pAplicacion->PostCargaPartida(nombre);
    return true;
}

bool CPartidaJugador::LoadPartida(int slot) {
    char nombre[260];
    GetFicheroPartida(slot, nombre, sizeof(nombre));
    if (!Existe(nombre)) return false;
    // The name lives in this call's buffer, so its address is worthless once the method returns.
    if (m_pAplicacion) m_pAplicacion->PostCargaPartida(nombre);
    return true;
}

void CPartidaJugador::SaveQuickSave() {
    char nombre[260];
    GetFicheroQuickSave(nombre, sizeof(nombre));
    if (m_pAplicacion) m_pAplicacion->PostGrabaPartida(nombre);
}

void CPartidaJugador::SavePartida(int slot) {
    char nombre[260];
    GetFicheroPartida(slot, nombre, sizeof(nombre));
    if (m_pAplicacion) m_pAplicacion->PostGrabaPartida(nombre);
}

// Changes the profile's slot entry only; the game itself is written through SavePartida. Null
// texts are turned into empty ones by CPerfiles::SetPartida.
void CPartidaJugador::SetPartidaEnPerfil(int slot, const char16_t* nombre, const char* texto1,
                                         const char* texto2) {
    if (g_pPerfiles) g_pPerfiles->SetPartida(perfil, slot, nombre ? nombre : u"", texto1, texto2);
}
