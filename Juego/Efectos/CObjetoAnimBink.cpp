// The video clip object and its clip.
#include "Juego/Efectos/CObjetoAnimBink.h"

#include "EngineGrafico/Efectos/CImagenFotograma.h"
#include "EngineGrafico/Efectos/CSpriteEfecto.h"
#include "EngineGrafico/Engine/CDibujable.h"
#include "EngineGrafico/Escenario/CEscenarioGrafico.h"
#include "EngineGrafico/Libreria/CImagen.h"
#include "EngineGrafico/Libreria/CLibreriaGrafica.h"
#include "EngineGrafico/Libreria/CPaletasFX.h"
#include "Juego/Figuras/CCacheFiguras.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/GrabacionPartida.h"
#include "Plataforma/Traza.h"
#include "Plataforma/Video/CabeceraVideo.h"
#include "Plataforma/Video/DecodificadorVideo.h"
#include "Plataforma/Video/FuenteVideo.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Ficheros/CGestorFicheros.h"
#include "utils/Grabacion/Serializacion.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

namespace {

// The clip's name without its folder and extension: the stem of its frames' pictures.
std::string Raiz(const char* nombre) {
    std::string r = nombre ? nombre : "";
    const size_t barra = r.find_last_of("\\/");
    if (barra != std::string::npos) r = r.substr(barra + 1);
    const size_t punto = r.find_last_of('.');
    if (punto != std::string::npos) r = r.substr(0, punto);
    return r;
}

// The clip's video file in the clips' folder of the installation. The name comes from the mission's
// data: one that starts from a root or a drive, or climbs out of the folder, names no clip.
bool RutaVideo(const char* nombre, std::string& ruta) {
    const std::string n = nombre ? nombre : "";
    if (n.empty() || n[0] == '/' || n[0] == '\\' || n.find(':') != std::string::npos) return false;
    size_t inicio = 0;
    for (;;) {
        const size_t fin = n.find_first_of("\\/", inicio);
        if (n.compare(inicio, fin == std::string::npos ? std::string::npos : fin - inicio, "..") == 0) return false;
        if (fin == std::string::npos) break;
        inicio = fin + 1;
    }
    ruta = std::string(g_pGestorFicheros ? g_pGestorFicheros->GetCarpetaBase() : "") + CClipBink::CARPETA + n;
    return true;
}

} // namespace

CClipBink::CClipBink() = default;

CClipBink::~CClipBink() {
    Close();
}

int CClipBink::AbreVideo() {
    std::string ruta;
    if (!RutaVideo(nombre, ruta)) {
        plat::Traza("ANIM_BINK: %s: nombre de video no valido, fotogramas de la libreria de efectos", nombre);
        return 1;
    }
    plat::CFuenteFicheroVideo fuente;
    plat::CCabeceraVideo cabecera;
    if (fuente.Open(ruta.c_str()) != 0 || plat::LeeCabeceraVideo(fuente, cabecera) != 0) {
        plat::Traza("ANIM_BINK: %s: sin video legible, fotogramas de la libreria de efectos", nombre);
        return 1;
    }
    // The count is fixed here, from the file's own header: neither a machine without the media libraries
    // nor a frame that later fails to decode changes when the clip ends. The decoder waits for the first
    // frame that is shown.
    numFrames = int32_t(std::min<uint32_t>(cabecera.numFotogramas, uint32_t(MAX_FRAMES_VIDEO)));
    anchoVideo = cabecera.ancho;
    altoVideo = cabecera.alto;
    rutaVideo = ruta;
    conVideo = 1;
    return 0;
}

bool CClipBink::AbreDecodificador() {
    if (video) return true;
    if (decodificadorFallido) return false;
    auto fuente = std::make_unique<plat::CFuenteFicheroVideo>();
    auto v = std::make_unique<plat::CDecodificadorVideo>();
    if (fuente->Open(rutaVideo.c_str()) != 0 || v->Open(std::move(fuente), {}) != 0 ||
        v->GetAncho() != anchoVideo || v->GetAlto() != altoVideo) {
        plat::Traza("ANIM_BINK: %s: el video no se decodifica; el clip no muestra fotogramas", nombre);
        decodificadorFallido = 1;
        return false;
    }
    video = std::move(v);
    return true;
}

void CClipBink::MuestraVideo(int32_t frame) {
    if (!imagenVideo || !sprite || frame < 0 || frame >= numFrames || !AbreDecodificador()) return;
    // The decoder counts from 1 and only moves forwards; a clip never goes back. A stream shorter than
    // its header said starts again from its first frame: the clip then keeps the last picture it had.
    const uint32_t destino = uint32_t(frame) + 1;
    for (uint32_t antes = video->GetFotogramaActual(); antes < destino; antes = video->GetFotogramaActual()) {
        video->NextFrame();
        if (video->GetFotogramaActual() <= antes) break;
    }
    if (video->GetFotogramaActual() != destino) return;
    // A frame that does not decode leaves the one before it on show (the decoder traces it once).
    if (video->DoFrame() != 0 ||
        video->CopyToBuffer(imagenVideo->GetPixelsFila(0), int32_t(imagenVideo->m_ancho * 2),
                            int32_t(imagenVideo->m_ancho), int32_t(imagenVideo->m_alto), 0, 0,
                            plat::FORMATO_VIDEO_R5G6B5) != 0)
        return;
    imagenVideo->MarcaCambio();
    sprite->SetImagen(imagenVideo.get());
}

int32_t CClipBink::Open(const float* p, int32_t esc, float r, float h, const char* n, int32_t frameInicial) {
    Close();
    numFrames = 0;
    primerIndice = -1;
    frameActual = frameInicial;
    for (int k = 0; k < 3; ++k)
        pos[k] = p[k];
    escenario = esc;
    radio = r;
    altura = h;
    std::snprintf(nombre, TAM_NOMBRE, "%s", n ? n : "");
    abierto = 1;
    // The frames are data: counted whether or not the clip is drawn, so every machine ends it alike.
    const std::string raiz = Raiz(nombre);
    CLibreriaGrafica* lib = g_PaletasFX.GetLibreria();
    const bool deVideo = !raiz.empty() && AbreVideo() == 0;
    for (int32_t i = 1; !deVideo && lib && !raiz.empty() && i <= MAX_FRAMES; ++i) {
        char imagen[300];
        std::snprintf(imagen, sizeof imagen, "%s%02d", raiz.c_str(), int(i));
        const int indice = lib->FindImagen(imagen);
        if (indice < 0 || (i > 1 && indice != primerIndice + i - 1)) break;
        if (i == 1) primerIndice = indice;
        numFrames = i;
    }
    grafico = GetEscenarioGraficoAnimacion(escenario);
    dibujable = grafico ? grafico->CreateDibujable(2) : nullptr;
    sprite = dibujable ? new (std::nothrow) CSpriteEfecto(1, 1.0f) : nullptr;
    if (!sprite || dibujable->SetNumElementos(1) != 0) {
        delete sprite;
        sprite = nullptr;
        if (dibujable) grafico->DestroyDibujable(dibujable);
        dibujable = nullptr;
        grafico = nullptr;
        video.reset();
        return 0;
    }
    sprite->m_modoDibujo = 0;
    dibujable->SetElemento(sprite, 0);
    dibujable->m_escenario = escenario;
    dibujable->m_contorno.SetCilindro(radio, altura);
    for (int k = 0; k < 3; ++k)
        dibujable->m_pos[k] = dibujable->m_posDibujo[k] = pos[k];
    // A clip that has not started yet is hidden until its first frame.
    if (frameInicial <= 0) dibujable->m_flags |= CDibujable::FL_OCULTO;
    if (!conVideo) {
        sprite->SetImagen(GetFrame(frameActual));
        return 0;
    }
    imagenVideo = std::make_unique<CImagenFotograma>();
    if (imagenVideo->Create(uint32_t(anchoVideo), uint32_t(altoVideo)) != 0) {
        plat::Traza("ANIM_BINK: %s: sin memoria para sus fotogramas", nombre);
        imagenVideo.reset();
        return 0;
    }
    // The picture stands on the clip's point, as the library's frames do.
    imagenVideo->m_hotX = anchoVideo / 2;
    imagenVideo->m_hotY = altoVideo - 1;
    // The last frame is never shown, also when the clip is read back there; a clip that has not started
    // is hidden, and its first frame is decoded when it shows.
    if (frameInicial > 0 && frameActual + 1 < numFrames) MuestraVideo(frameActual);
    return 0;
}

const CImagen* CClipBink::GetFrame(int32_t frame) const {
    CLibreriaGrafica* lib = g_PaletasFX.GetLibreria();
    if (conVideo || !lib || primerIndice < 0 || frame < 0 || frame >= numFrames) return nullptr;
    return lib->GetImagen(uint32_t(primerIndice + frame));
}

void CClipBink::Close() {
    if (grafico && dibujable) grafico->DestroyDibujable(dibujable);
    grafico = nullptr;
    dibujable = nullptr;
    sprite = nullptr;
    video.reset();
    imagenVideo.reset();
    rutaVideo.clear();
    anchoVideo = altoVideo = 0;
    decodificadorFallido = 0;
    conVideo = 0;
    abierto = 0;
}

void CClipBink::Avanza() {
    // The frame counts whether or not the clip is drawn: when it ends is the same on every machine.
    ++frameActual;
    if (!dibujable) return;
    dibujable->m_flags &= ~CDibujable::FL_OCULTO;
    // The last frame is never shown: the picture stays on the one before it.
    if (frameActual + 1 >= numFrames || !sprite) return;
    if (conVideo)
        MuestraVideo(frameActual);
    else
        sprite->SetImagen(GetFrame(frameActual));
}

int32_t CObjetoAnimBink::Load(const CNodoEtiqueta* nodo) {
    Free();
    m_cargado = 1;
    if (!nodo) return 0;
    const CMundo* mundo = GetMundo();
    const char* esc = nodo->GetCadenaPtr("ESC", nullptr);
    const int32_t escenario = mundo && esc ? mundo->GetNumEscenario(esc) : -1;
    float pos[3];
    nodo->GetVector3("XYZ", pos, 0.0f, 0.0f, 0.0f);
    char nombre[CClipBink::TAM_NOMBRE] = "";
    nodo->GetCadena("BINK", nombre, sizeof nombre, "");
    m_clip.Open(pos, escenario, nodo->GetFloat("RADIO", 0.0f), nodo->GetFloat("ALTURA", 0.0f), nombre, 0);
    SetActiva(nodo->GetBool("ACTIVA", true));
    SetHastaUltimoFrame(nodo->GetBool("HASTA_ULTIMO_FRAME", false));
    plat::Traza("ANIM_BINK: %s, %d frames en (%.1f, %.1f, %.1f) escenario %d%s", nombre, int(m_clip.numFrames),
                double(pos[0]), double(pos[1]), double(pos[2]), int(escenario),
                m_clip.dibujable ? "" : " (sin dibujo)");
    return 0;
}

void CObjetoAnimBink::Free() {
    if (m_cargado) {
        m_ultimoFrame = 0;
        m_liberado = 1;
        m_terminado = 0;
    }
    CObjetoEspecialMapa::Free();
}

void CObjetoAnimBink::Tick() {
    if (m_activa && !m_terminado) {
        m_clip.Avanza();
        m_clip.reproduciendo = 1;
    } else {
        m_clip.reproduciendo = 0;
    }
}

bool CObjetoAnimBink::IsTerminado() const {
    const bool antes = m_terminado != 0;
    if (!antes && m_clip.frameActual >= m_clip.numFrames - 1) m_terminado = m_ultimoFrame = 1;
    return antes;
}

void CObjetoAnimBink::SetPosicion(const float* pos) {
    if (!pos) return;
    for (int k = 0; k < 3; ++k)
        m_clip.pos[k] = pos[k];
}

void CObjetoAnimBink::SetActiva(bool activa) {
    CObjetoEspecialMapa::SetActiva(activa);
    m_clip.reproduciendo = activa ? 1 : 0;
}

void CObjetoAnimBink::ResetPropio() {
    CClipBink& c = m_clip;
    c.Close();
    c.pos[0] = c.pos[1] = c.pos[2] = 0.0f;
    c.escenario = -1;
    c.reproduciendo = 0;
    c.frameActual = c.numFrames = 0;
    c.radio = c.altura = 0.0f;
    c.nombre[0] = 0;
    c.primerIndice = -1;
    m_ultimoFrame = m_terminado = 0;
    m_liberado = 1;
}

int32_t CObjetoAnimBink::SerializePropio(int32_t e, CFlujoGrabacion* f) {
    CClipBink& c = m_clip;
    uint8_t abierto = c.abierto;
    if ((SerializeU8(e, &abierto, f) | SerializeHueco(e, 3, f) | SerializeF32s(e, c.pos, 3, f) |
         SerializeI32(e, &c.escenario, f) | SerializeU8(e, &c.reproduciendo, f) | SerializeHueco(e, 3, f) |
         SerializeI32(e, &c.frameActual, f) | SerializeI32(e, &c.numFrames, f) | SerializeF32(e, &c.radio, f) |
         SerializeF32(e, &c.altura, f) | SerializeDatos(f, e, c.nombre, CClipBink::TAM_NOMBRE) |
         SerializeU8(e, &m_ultimoFrame, f) | SerializeU8(e, &m_terminado, f) | SerializeU8(e, &m_liberado, f)) != 0)
        return 1;
    if (e) return 0;
    c.nombre[CClipBink::TAM_NOMBRE - 1] = 0;
    if (abierto > 1 || c.reproduciendo > 1 || m_ultimoFrame > 1 || m_terminado > 1 || m_liberado > 1 ||
        c.escenario < -1 || c.escenario >= (1 << 16) || c.numFrames < 0 || c.numFrames > CClipBink::MAX_FRAMES_VIDEO ||
        !std::isfinite(c.pos[0]) || !std::isfinite(c.pos[1]) || !std::isfinite(c.pos[2]) ||
        !std::isfinite(c.radio) || !std::isfinite(c.altura)) {
        plat::Traza("ANIM_BINK: registro fuera de rango en la partida");
        return 1;
    }
    if (abierto) {
        const uint8_t reproduciendo = c.reproduciendo;
        float pos[3] = {c.pos[0], c.pos[1], c.pos[2]};
        char nombre[CClipBink::TAM_NOMBRE];
        std::memcpy(nombre, c.nombre, sizeof nombre);
        c.Open(pos, c.escenario, c.radio, c.altura, nombre, c.frameActual);
        c.reproduciendo = reproduciendo;
    }
    return 0;
}
