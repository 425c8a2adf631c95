// The line-script commands' services on the running game.
#include "Main/Aplicacion/CEntornoSecuenciaJuego.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "EngineGrafico/Cache/CFactoriaGRL.h"
#include "EngineGrafico/Fuentes/CFuente.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "Interfaz/ControlTerminal/CCaraAnimada.h"
#include "Interfaz/ControlTerminal/CSecuencias3D.h"
#include "Interfaz/Visor/CVentanaMundo.h"
#include "Interfaz/Visor/CVisorMundo.h"
#include "Juego/Comportamientos/TablasTipos.h"
#include "Juego/Contratos/InterfazMando.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mision/CPartidaJugador.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Main/Aplicacion/CGestorAplicacion.h"
#include "Menus/CFondoVideoMenu.h"
#include "Red/CPartidaRed.h"
#include "Plataforma/Ficheros.h"
#include "Plataforma/Traza.h"
#include "Sonido/CDispositivoSonido.h"
#include "Sonido/CFuenteAmbiente.h"
#include "Sonido/CGestorMusica.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Sonido/CGestorSonidosStatic.h"
#include "Sonido/CGestorSonidosStream.h"
#include "utils/Configuracion/CConfiguracionJuego.h"
#include "utils/Configuracion/CDatosInstalacion.h"
#include "utils/Textos/CTablaTextos.h"

namespace {

// The go-to and travelling movements glide at least this many picture pixels a frame.
constexpr float kPasoMinimo = 4.0f;
// The speaking face's head is drawn in a square of this side.
constexpr int32_t kLadoCara = 96;

// Carries out the script's commands on whatever mission, world, viewer and sound managers exist
// when each call arrives. The helpers here fetch and check that chain afresh every time, so no
// pointer to a mission, view or unit is kept between calls. When a link is missing, a command does
// nothing or returns a neutral value such as null, false, 0 or -1, and the script goes on.
// Pictures are the exception, since GetImagen stores them in m_imagenes until ReleaseLibreria
// drops them together with their library.
CMision* Mision() {
    return g_pMision && g_pMision->IsInicializada() ? g_pMision : nullptr;
}

// Null covers several cases alike: no initialised mission, a viewer of another class, or one not
// yet initialised.
CVisorMundo* Visor() {
    CMision* m = Mision();
    auto* v = m ? dynamic_cast<CVisorMundo*>(m->GetVisor()) : nullptr;
    return v && v->IsInicializado() ? v : nullptr;
}

CGestorSonidosFisicos* SonidosMundo() {
    CMundo* mundo = Mision() ? GetMundo() : nullptr;
    return mundo ? mundo->GetGestorSonidos() : nullptr;
}

// The flags are reached through CSeccionesScript, so a world script of another class counts as no
// script here, although SendEvento can still use it.
CSeccionesScript* Guion() {
    CMundo* mundo = Mision() ? GetMundo() : nullptr;
    return mundo ? dynamic_cast<CSeccionesScript*>(mundo->GetScript()) : nullptr;
}

// A streamed film drawn over the layout.
class CVideoPelicula : public IVideoSecuencia {
public:
    bool Open(const char* ruta) { return m_video.Open(ruta, 0) == 0; }
    bool IsAbierto() const override { return m_video.IsAbierto(); }
    bool IsTerminado() const override { return m_video.IsTerminado(); }
    // The surface is ignored because the film draws itself. A paused film skips Draw altogether,
    // so it puts no picture on the screen in that frame.
    void Frame(CSuperficieDibujo*) override {
        if (!m_bPausa) m_video.Draw();
    }
    void Pause(bool pausa) override { m_bPausa = pausa; }

private:
    CFondoVideoMenu m_video;
    bool m_bPausa = false;
};

// A clip on its rectangle, through the same decoder as the films: it starts at its first drawn frame, and a
// clip the decoder cannot read (the trace says why) closes there and ends its line.
class CVideoClip : public IVideoSecuencia {
public:
    bool Open(const char* ruta, const int32_t rect[4], bool ajustado) {
        // The first two values of the rectangle are always used; the last two are passed as 0
        // unless ajustado is set.
        m_video.SetRect(rect[0], rect[1], ajustado ? rect[2] : 0, ajustado ? rect[3] : 0);
        return m_video.Open(ruta, 0) == 0;
    }
    bool IsAbierto() const override { return m_video.IsAbierto(); }
    bool IsTerminado() const override { return m_video.IsTerminado(); }
    void Frame(CSuperficieDibujo*) override {
        // Sampled before Draw, because decoding starts there. A clip that was open but not yet
        // decoding, and is closed afterwards, failed to start; one that closes later was already
        // decoding and leaves no trace.
        const bool pendiente = m_video.IsAbierto() && !m_video.IsDecodificando();
        if (!m_bPausa) m_video.Draw();
        if (pendiente && !m_video.IsAbierto())
            plat::Traza("Secuencia: el clip no se puede abrir; su linea acaba");
    }
    void Pause(bool pausa) override { m_bPausa = pausa; }

private:
    CFondoVideoMenu m_video;
    bool m_bPausa = false;
};

} // namespace

// A handle of 0 means no voice is playing; it is returned as it is, so the caller can tell that
// there is nothing to wait for.
uint32_t CEntornoSecuenciaJuego::PlayVoz(const char* fichero) {
    const uint32_t h = PlayStreamSonido(fichero, 1.0f);
    if (!h) plat::Traza("Secuencia: la voz %s no suena; la linea sigue sin ella", fichero);
    return h;
}

bool CEntornoSecuenciaJuego::IsVozSonando(uint32_t handle) {
    return IsSonandoStream(handle);
}

void CEntornoSecuenciaJuego::StopVoz(uint32_t handle) {
    StopStreamSonido(handle);
}

void CEntornoSecuenciaJuego::PausaVoz(uint32_t handle, bool pausa) {
    pausa ? PausaStream(handle) : ReanudaStream(handle);
}

int32_t CEntornoSecuenciaJuego::PlayMusicaVoz(const char* fichero, float volumen) {
    CGestorSonidosFisicos* s = SonidosMundo();
    const int32_t h = s ? s->PlaySonidoStream(fichero, volumen) : 0;
    if (h <= 0) plat::Traza("Secuencia: la musica %s no suena; la linea sigue sin ella", fichero);
    // Every failure becomes 0, so a -1 from the manager and a missing world look the same to the
    // caller.
    return std::max(h, 0);
}

void CEntornoSecuenciaJuego::StopMusicaVoz(int32_t handle) {
    if (CGestorSonidosFisicos* s = SonidosMundo()) s->StopSonidoStream(handle);
}

void CEntornoSecuenciaJuego::PausaMusicaVoz(int32_t handle, bool pausa) {
    if (CGestorSonidosFisicos* s = SonidosMundo())
        pausa ? s->PausaSonidoStream(handle) : s->ReanudaSonidoStream(handle);
}

// There are two routes. By handle, the volume goes to the world's sounds and needs a running
// mission; by file name, it goes to the global stream manager, which works without one.
void CEntornoSecuenciaJuego::SetVolumenMusicaVoz(int32_t handle, const char* fichero, float volumen,
                                                 bool porHandle) {
    if (porHandle) {
        if (CGestorSonidosFisicos* s = SonidosMundo()) s->SetVolumenSonidoStream(handle, volumen);
    } else if (g_pGestorSonidosStream) {
        g_pGestorSonidosStream->SetVolumenPorNombre(fichero, volumen);
    }
}

float CEntornoSecuenciaJuego::GetVolumenMusicaJuego() {
    return g_pConfiguracionJuego ? g_pConfiguracionJuego->m_volMusicaJuego : 1.0f;
}

// Stops everything the two managers are playing, not only what the script started.
void CEntornoSecuenciaJuego::StopSonidos() {
    if (g_pGestorSonidosStream) g_pGestorSonidosStream->StopAll();
    if (g_pGestorSonidosStatic) g_pGestorSonidosStatic->StopAll();
}

float CEntornoSecuenciaJuego::GetVolumen() {
    return g_pDispositivoSonido ? g_pDispositivoSonido->GetVolumen() : 1.0f;
}

void CEntornoSecuenciaJuego::SetVolumen(float volumen) {
    if (g_pDispositivoSonido) g_pDispositivoSonido->SetVolumen(volumen);
}

void CEntornoSecuenciaJuego::EnmudeceMusica() {
    if (CMision* m = Mision(); m && m->GetMusica()) m->GetMusica()->Desactiva();
}

int32_t CEntornoSecuenciaJuego::GetIdCara(const char* nombre) {
    // The leading :: picks the free function; without it the method would call itself without end.
    return ::GetIdCara(nombre);
}

int32_t CEntornoSecuenciaJuego::FindAnimacion(int32_t cara, const char* nombre) {
    CMision* m = Mision();
    // Returns -1 when there is no mission or it has no sequences, so callers must check before
    // using the index.
    return m && m->GetSecuencias() ? m->GetSecuencias()->GetIndiceAnimacion(cara, nombre) : -1;
}

// Returns 1 when the head cannot be drawn, and otherwise the result of Draw. The surface argument
// is not used.
int32_t CEntornoSecuenciaJuego::DrawCara(CSuperficieDibujo*, CCaraAnimada& cara, int32_t x, int32_t y) {
    CMision* m = Mision();
    auto* secuencias = m ? dynamic_cast<CSecuencias3D*>(m->GetSecuencias()) : nullptr;
    if (!secuencias || !secuencias->IsCargado()) return 1;
    // The face speaks on even while nothing can draw its head.
    const CSecuencias3D::CPose pose = cara.Paso(*secuencias);
    if (!CSuperficieDibujo::IsAceleracion2D()) return 1;
    return secuencias->Draw(pose, cara.GetSet(), false, CRectD3D{x, y, kLadoCara, kLadoCara});
}

void CEntornoSecuenciaJuego::PideFinWave() {
    plat::Traza("Secuencia: fin de la espera pedido a la partida de red");
    GetPartidaRed().PideFinWave();
}

void CEntornoSecuenciaJuego::SendEvento(uint32_t codigo) {
    CMundo* mundo = Mision() ? GetMundo() : nullptr;
    if (mundo && mundo->GetScript()) mundo->GetScript()->SendEvento(codigo);
}

int32_t CEntornoSecuenciaJuego::FindFlag(const char* nombre) {
    CSeccionesScript* g = Guion();
    // Without a mission script the answer is -1, and GetFlag then reads as false.
    return g ? g->GetFlags().FindFlag(nombre) : -1;
}

bool CEntornoSecuenciaJuego::GetFlag(int32_t indice) {
    CSeccionesScript* g = Guion();
    return g && g->GetFlags().GetValor(indice) != 0;
}

void CEntornoSecuenciaJuego::SetDibujoMision(bool activo) {
    if (CMision* m = Mision()) m->SetDibujoActivo(activo);
}

// A script that hides the mission hushes the scenarios' ambience with it; showing it again gives the
// ambience back.
void CEntornoSecuenciaJuego::SetSonidosAmbiente(bool activos) {
    CGestorSonidosAmbiente* ambiente = GetMundo() ? GetMundo()->GetSonidosAmbiente() : nullptr;
    // Acts only on a real change. With the ambience paused and activos true, the two values are
    // equal and it resumes; with it paused and activos false they differ and nothing is done, so
    // repeated calls do no harm.
    if (!ambiente || ambiente->IsPausado() != activos) return;
    if (activos)
        ambiente->Resume();
    else
        ambiente->Pause();
    plat::Traza("Secuencia: ambiente %s", activos ? "de vuelta" : "callado");
}

void CEntornoSecuenciaJuego::SetInvulnerable(bool activo) {
    m_bInvulnerable = activo;
    plat::Traza("Secuencia: invulnerabilidad %s", activo ? "activada" : "desactivada");
}

void CEntornoSecuenciaJuego::OcultaCursor() {
    m_bCursorOculto = true;
    if (g_pGestorAplicacion) g_pGestorAplicacion->SetCursorDibujado(false);
}

const char* CEntornoSecuenciaJuego::GetNombreMision() {
    return g_pPartidaJugador ? g_pPartidaJugador->GetNombreMision() : nullptr;
}

// False means only that the mission has no text table. An unknown id still returns true, with
// *texto set to an empty string.
bool CEntornoSecuenciaJuego::GetTexto(uint32_t id, std::u16string* texto) {
    if (!g_pTablaTextosMision) return false;
    int error = 0;
    const char16_t* t = g_pTablaTextosMision->GetTexto(id, &error);
    *texto = t && !error ? t : u"";
    return true;
}

// The library goes out as an untyped pointer, and that same pointer has to come back to GetImagen
// and ReleaseLibreria.
void* CEntornoSecuenciaJuego::LoadLibreria(const char* ruta) {
    CLibreriaGrafica* l = g_pFactoriaGRL ? g_pFactoriaGRL->Load(ruta) : nullptr;
    if (!l) plat::Traza("Secuencia: la libreria %s no se puede leer; la imagen no se muestra", ruta);
    return l;
}

// The pictures taken from the library go first and the library itself last. Any pointer GetImagen
// gave for this library is dangling afterwards.
void CEntornoSecuenciaJuego::ReleaseLibreria(void* libreria) {
    for (size_t i = 0; i < m_imagenes.size();) {
        if (m_imagenes[i]->libreria == libreria) {
            ReleaseImagenMenu(m_imagenes[i]->imagen);
            // Erasing moves the next entry into this position, so i does not advance: after
            // removing entry 1, the old entry 2 is looked at as entry 1.
            m_imagenes.erase(m_imagenes.begin() + std::ptrdiff_t(i));
        } else {
            ++i;
        }
    }
    if (g_pFactoriaGRL && libreria) g_pFactoriaGRL->Release(static_cast<CLibreriaGrafica*>(libreria));
}

// Each successful call loads and stores a new entry, even for a name asked for before. A null
// library or a failed load stores nothing, because the local entry is destroyed on return.
const void* CEntornoSecuenciaJuego::GetImagen(void* libreria, const char* nombre) {
    auto i = std::make_unique<CImagenSecuencia>();
    i->libreria = libreria;
    if (!libreria ||
        !LoadImagenMenu(static_cast<CLibreriaGrafica*>(libreria), nombre, GetFormatoMenus(), i->imagen)) {
        plat::Traza("Secuencia: la imagen %s no esta en su libreria; no se muestra", nombre);
        return nullptr;
    }
    m_imagenes.push_back(std::move(i));
    // The address is that of the heap object, not of the vector's slot, so it stays valid when
    // m_imagenes grows or other entries are erased.
    return m_imagenes.back().get();
}

// The pointer must be one that GetImagen returned, since the cast cannot check it. The surface is
// only tested for null; the picture is drawn at its own size as a quad.
void CEntornoSecuenciaJuego::DrawImagen(CSuperficieDibujo* s, const void* imagen, int32_t x, int32_t y) {
    if (!s || !imagen) return;
    const CImagenMenu& i = static_cast<const CImagenSecuencia*>(imagen)->imagen;
    DrawQuadImagenMenu(i, float(x), float(y), float(i.ancho), float(i.alto), 1.0f);
}

void CEntornoSecuenciaJuego::DrawTexto(CSuperficieDibujo* s, const char16_t* texto, int32_t x, int32_t y,
                                       int32_t ancho) {
    // Falls back to the menu font when the small one is not loaded; with neither, nothing is
    // written.
    const CFuente* f = g_pFuentes[FUENTE_CHICA] ? g_pFuentes[FUENTE_CHICA] : g_pFuentes[FUENTE_MENU];
    if (s && f && texto)
        s->DrawTextoCaja(f, x, y, ancho, 120, 0, false, 0xffe7e7ce, texto, false, 1, false, true);
}

// Lays the colour over the surface's clip area with an opacity counted in 32 steps. Zero or fewer
// draws nothing, and more than 32 counts as 32.
void CEntornoSecuenciaJuego::DrawFundido(CSuperficieDibujo* s, uint16_t color, int32_t pasos32) {
    if (!s || pasos32 <= 0) return;
    // The RGB565 colour back to 8 bits a channel, with the opacity in the alpha.
    const uint32_t r = (color >> 11) & 31, g = (color >> 5) & 63, b = color & 31;
    // Scales the steps to 0..255 in whole numbers: 16 steps give 16 * 255 / 32 = 127, and 32 give
    // 255.
    const uint32_t alfa = uint32_t(std::min(pasos32, 32) * 255 / 32);
    // The top bits of each channel are repeated in its low bits so that full stays full: red 31
    // becomes 248 | 7 = 255, where a plain shift would stop at 248.
    const uint32_t argb = alfa << 24 | (r << 3 | r >> 2) << 16 | (g << 2 | g >> 4) << 8 | (b << 3 | b >> 2);
    s->FillRect(s->GetClip(), argb, pasos32 >= 32 ? 1 : 3);
}

// The caller owns the returned object and must delete it; null means it could not be opened. The
// rectangle and ajustado matter only for clips.
IVideoSecuencia* CEntornoSecuenciaJuego::OpenVideo(const char* fichero, bool clip, const int32_t rect[4],
                                                   bool ajustado) {
    const std::string ruta = std::string("DATA\\DADED\\") + fichero;
    // Without installation data the folder is empty and the path stays relative.
    const std::string completa =
        std::string(g_pDatosInstalacion ? g_pDatosInstalacion->GetCarpetaInstalacion() : "") + ruta;
    if (clip) {
        auto c = std::make_unique<CVideoClip>();
        // The string ResolverRuta returns is a temporary that lives until the end of this
        // expression, so its c_str() is valid throughout Open.
        if (!c->Open(plat::ResolverRuta(completa.c_str()).c_str(), rect, ajustado)) {
            plat::Traza("Secuencia: el clip %s no esta; no se muestra", ruta.c_str());
            return nullptr;
        }
        return c.release();
    }
    auto v = std::make_unique<CVideoPelicula>();
    if (!v->Open(plat::ResolverRuta(completa.c_str()).c_str())) {
        plat::Traza("Secuencia: el video %s no se puede abrir; no se muestra", ruta.c_str());
        return nullptr;
    }
    return v.release();
}

// The single gate for view numbers: with two views 0 and 1 are accepted, while -1 and 2 give null.
// The commands on views rely on that null to do nothing.
CVentanaMundo* CEntornoSecuenciaJuego::Vista(int32_t visor) const {
    CVisorMundo* v = Visor();
    return v && visor >= 0 && visor < v->GetNumVistas() ? v->GetVista(visor) : nullptr;
}

bool CEntornoSecuenciaJuego::HayVista(int32_t visor) {
    const bool hay = Vista(visor) != nullptr;
    if (!hay) plat::Traza("Secuencia: no hay vista %d; la linea no la mueve", visor);
    return hay;
}

// No running mission and an unknown name both give a negative number and the same trace.
int32_t CEntornoSecuenciaJuego::GetNumEscenario(const char* nombre) {
    CMundo* mundo = Mision() ? GetMundo() : nullptr;
    const int32_t e = mundo ? mundo->GetNumEscenario(nombre) : -1;
    if (e < 0) plat::Traza("Secuencia: no hay escenario %s; la linea no lo muestra", nombre);
    return e;
}

// Copies the three coordinates, so the caller keeps no pointer into the unit. On false the array
// is left unwritten, and the caller's own point stands.
bool CEntornoSecuenciaJuego::GetPosicionBicho(const char* nombre, float posicion[3]) {
    CMundo* mundo = Mision() ? GetMundo() : nullptr;
    CBicho* b = mundo ? mundo->FindBicho(nombre) : nullptr;
    if (!b) {
        plat::Traza("Secuencia: no hay unidad %s; la camara va a su punto", nombre);
        return false;
    }
    const float* p = b->GetPosicion();
    for (int i = 0; i < 3; i++)
        posicion[i] = p[i];
    return true;
}

void CEntornoSecuenciaJuego::SetPos(int32_t visor, const float punto[3]) {
    if (CVentanaMundo* v = Vista(visor)) v->CentraEnPunto(punto);
}

void CEntornoSecuenciaJuego::SetEscenario(int32_t visor, int32_t escenario, const float punto[3],
                                          int32_t camara, int32_t inclinacion, int32_t giro, float zoom) {
    CVentanaMundo* v = Vista(visor);
    if (!v) return;
    v->CenterPunto(escenario, punto, camara, zoom);
    // Asked after CenterPunto, so Is3D answers for the view as that call has left it.
    if (v->Is3D()) v->Gira(giro, inclinacion);
}

void CEntornoSecuenciaJuego::SetCamara(int32_t visor, int32_t camara, float zoom) {
    CVentanaMundo* v = Vista(visor);
    if (!v) return;
    // Only a flat view changes camera by number: it enters its current scenario again with the new
    // camera, at the centre read just before, so the picture stays on the same spot. A 3D view
    // ignores the number.
    if (!v->Is3D() && camara != v->GetIndiceCamara()) {
        float centro[3];
        v->GetCentro(centro);
        v->SetEscenario(v->GetEscenario(), centro, camara);
    }
    // A zoom of 0 (none given) leaves the camera's own.
    if (zoom > 0) v->SetZoomLimitado(zoom);
}

void CEntornoSecuenciaJuego::SetZoom(int32_t visor, float zoom) {
    if (CVentanaMundo* v = Vista(visor); v && zoom > 0) v->SetZoomLimitado(zoom);
}

// Both ends must be above zero; otherwise no zoom starts and the view keeps its own.
void CEntornoSecuenciaJuego::StartZoom(int32_t visor, float desde, float hasta) {
    if (CVentanaMundo* v = Vista(visor); v && desde > 0 && hasta > 0) v->StartZoom(desde, hasta);
}

void CEntornoSecuenciaJuego::SetFormato(int32_t formato, const int32_t rect[4]) {
    if (CVisorMundo* v = Visor()) v->SetFormato(formato, true, rect);
}

void CEntornoSecuenciaJuego::StartIrAPunto(int32_t visor, const float punto[3], float velocidad) {
    if (CVentanaMundo* v = Vista(visor)) v->StartIrAPunto(punto, kPasoMinimo, velocidad);
}

// Fills in only where the view is now: centre, zoom, turn and tilt. Speed, direction and ticks are
// left to the caller, and without a view nothing is written at all.
void CEntornoSecuenciaJuego::GetTravelling(int32_t visor, CTravelling* t) {
    CVentanaMundo* v = Vista(visor);
    if (!v) return;
    v->GetCentro(t->punto);
    t->zoom = v->GetZoom();
    t->giro = v->GetGiro();
    t->inclinacion = v->GetInclinacion();
}

void CEntornoSecuenciaJuego::StartTravelling(int32_t visor, const CTravelling& t) {
    if (CVentanaMundo* v = Vista(visor))
        v->StartTravelling(t.punto, kPasoMinimo, t.velocidad, t.giro, t.sentido, t.inclinacion, t.zoom,
                           t.ticks);
}

// A missing view reads as still, so a line waiting for the movement to end is not held up by it.
bool CEntornoSecuenciaJuego::IsMoviendose(int32_t visor) {
    CVentanaMundo* v = Vista(visor);
    return v && v->IsMoviendose();
}

bool CEntornoSecuenciaJuego::Is3D(int32_t visor) {
    CVentanaMundo* v = Vista(visor);
    return v && v->Is3D();
}

void CEntornoSecuenciaJuego::Girar(int32_t visor, int32_t paso) {
    if (CVentanaMundo* v = Vista(visor)) v->Girar(paso);
}

// Needs both the view and the unit, and either one missing gives the same trace and false. The
// jump is for speeds above 1000, so exactly 1000 still glides.
bool CEntornoSecuenciaJuego::SeguirBicho(int32_t visor, const char* nombre, float velocidad, bool conGiro,
                                         int32_t giro) {
    CVentanaMundo* v = Vista(visor);
    CMundo* mundo = Mision() ? GetMundo() : nullptr;
    CBicho* b = mundo ? mundo->FindBicho(nombre) : nullptr;
    if (!v || !b) {
        plat::Traza("Secuencia: no hay unidad %s que seguir", nombre);
        return false;
    }
    // Ends any earlier glide or travelling first, so that it does not compete with the one started
    // below.
    v->StopMovimiento();
    // An instant follow puts the view on the unit at once; the others glide there first.
    if (velocidad > 1000)
        v->CentraEnPunto(b->GetPosicion());
    else
        v->StartIrAPunto(b->GetPosicion(), kPasoMinimo, velocidad);
    // Passes the view's present tilt back, so only the turn changes.
    if (conGiro && v->Is3D()) v->Gira(giro, v->GetInclinacion());
    v->FollowBicho(b);
    return true;
}
