// The running game as the line-script commands see it: the sound managers, the mission and its script,
// the application's fonts, picture cache and cursor, and the world views of the mission's viewer.
#pragma once

#include <memory>
#include <vector>

#include "Menus/ImagenesMenu.h"
#include "Menus/Secuencias/EntornoSecuencia.h"

// Gives the line-script commands their access to the running game through one interface, with
// almost no state of its own. Sounds work by handles, in two separate families: those of PlayVoz
// belong to the global streams and those of PlayMusicaVoz to the world's sounds, so one must not
// be passed to the methods of the other. Pictures follow a fixed order: LoadLibreria, GetImagen,
// DrawImagen as often as needed, then ReleaseLibreria. Views are named by number and looked up
// again on each call.
class CVentanaMundo;

// ReleaseImagenMenu is called only from ReleaseLibreria, so every library loaded here has to be
// given back before the object is destroyed.
class CEntornoSecuenciaJuego : public IEntornoSecuencia {
public:
    uint32_t PlayVoz(const char* fichero) override;
    bool IsVozSonando(uint32_t handle) override;
    void StopVoz(uint32_t handle) override;
    void PausaVoz(uint32_t handle, bool pausa) override;
    int32_t PlayMusicaVoz(const char* fichero, float volumen) override;
    void StopMusicaVoz(int32_t handle) override;
    void PausaMusicaVoz(int32_t handle, bool pausa) override;
    // With porHandle set the handle chooses the sound and the file name is ignored; otherwise it
    // is the other way round.
    void SetVolumenMusicaVoz(int32_t handle, const char* fichero, float volumen, bool porHandle) override;
    float GetVolumenMusicaJuego() override;
    void StopSonidos() override;
    float GetVolumen() override;
    void SetVolumen(float volumen) override;
    void EnmudeceMusica() override;

    int32_t GetIdCara(const char* nombre) override;
    int32_t FindAnimacion(int32_t cara, const char* nombre) override;
    int32_t DrawCara(CSuperficieDibujo* superficie, CCaraAnimada& cara, int32_t x, int32_t y) override;
    // Returns the public flag as it stands; no method of this class changes it, so whoever starts
    // the script has to set it.
    bool IsPartidaRed() override { return m_bRed; }
    void PideFinWave() override;

    void SendEvento(uint32_t codigo) override;
    int32_t FindFlag(const char* nombre) override;
    bool GetFlag(int32_t indice) override;
    void SetDibujoMision(bool activo) override;
    void SetSonidosAmbiente(bool activos) override;
    void SetInvulnerable(bool activo) override;
    void OcultaCursor() override;
    const char* GetNombreMision() override;
    bool GetTexto(uint32_t id, std::u16string* texto) override;

    void* LoadLibreria(const char* ruta) override;
    void ReleaseLibreria(void* libreria) override;
    const void* GetImagen(void* libreria, const char* nombre) override;
    void DrawImagen(CSuperficieDibujo* superficie, const void* imagen, int32_t x, int32_t y) override;
    void DrawTexto(CSuperficieDibujo* superficie, const char16_t* texto, int32_t x, int32_t y,
                   int32_t ancho) override;
    void DrawFundido(CSuperficieDibujo* superficie, uint16_t color, int32_t pasos32) override;
    IVideoSecuencia* OpenVideo(const char* fichero, bool clip, const int32_t rect[4], bool ajustado) override;

    // Leaves a trace when the view is missing, while the commands that move a view skip it
    // silently.
    bool HayVista(int32_t visor) override;
    int32_t GetNumEscenario(const char* nombre) override;
    bool GetPosicionBicho(const char* nombre, float posicion[3]) override;
    void SetPos(int32_t visor, const float punto[3]) override;
    void SetEscenario(int32_t visor, int32_t escenario, const float punto[3], int32_t camara,
                      int32_t inclinacion, int32_t giro, float zoom) override;
    void SetCamara(int32_t visor, int32_t camara, float zoom) override;
    void SetZoom(int32_t visor, float zoom) override;
    void StartZoom(int32_t visor, float desde, float hasta) override;
    void SetFormato(int32_t formato, const int32_t rect[4]) override;
    void StartIrAPunto(int32_t visor, const float punto[3], float velocidad) override;
    void GetTravelling(int32_t visor, CTravelling* t) override;
    void StartTravelling(int32_t visor, const CTravelling& t) override;
    bool IsMoviendose(int32_t visor) override;
    bool Is3D(int32_t visor) override;
    void Girar(int32_t visor, int32_t paso) override;
    bool SeguirBicho(int32_t visor, const char* nombre, float velocidad, bool conGiro, int32_t giro) override;

    // The script asked for the cursor to stay hidden after it.
    bool m_bCursorOculto = false;
    // The script plays inside a network game's turns.
    bool m_bRed = false;
    // Holds the last value given to SetInvulnerable, and false until a script calls it.
    bool m_bInvulnerable = false;

private:
    // Null for a number out of range or when there is no viewer. The pointer is meant for use
    // within one call and is not stored.
    CVentanaMundo* Vista(int32_t visor) const;

    // The pictures shown, as device textures, each with the library it came from.
    struct CImagenSecuencia {
        // Serves only as a key for finding the pictures of a library; the entry neither owns the
        // library nor reads it through this pointer.
        void* libreria;
        CImagenMenu imagen;
    };
    // Held by unique_ptr because GetImagen hands out the addresses of the entries, which would
    // move with the vector's storage if they were kept by value.
    std::vector<std::unique_ptr<CImagenSecuencia>> m_imagenes;
};
