// What the line-script commands ask of the game: sounds and music, faces, the mission and its script,
// pictures, texts, fades and videos on the screen, and the world views. The base does nothing and finds
// nothing, so a player without a game (the tests, the fuzzer) runs its lines with nothing to act on.
#pragma once

#include <cstdint>
#include <string>

class CCaraAnimada;
class CSuperficieDibujo;

// A video a line plays: a clip or a streamed film.
class IVideoSecuencia {
public:
    virtual ~IVideoSecuencia() = default;
    virtual bool IsAbierto() const = 0;
    virtual bool IsTerminado() const = 0;
    // One drawn frame's step.
    virtual void Frame(CSuperficieDibujo* superficie) = 0;
    virtual void Pause(bool pausa) = 0;
};

// A travelling's values, each already taken from the view when the line did not give it.
struct CTravelling {
    float punto[3] = {};
    float velocidad = 0;
    int32_t giro = 0, sentido = 0, inclinacion = 0;
    float zoom = 1.0f;
    int32_t ticks = -1;
};

class IEntornoSecuencia {
public:
    virtual ~IEntornoSecuencia() = default;

    // Speech: played once through the stream facade; a handle of 0 is none.
    virtual uint32_t PlayVoz(const char* /*fichero*/) { return 0; }
    virtual bool IsVozSonando(uint32_t /*handle*/) { return false; }
    virtual void StopVoz(uint32_t /*handle*/) {}
    virtual void PausaVoz(uint32_t /*handle*/, bool /*pausa*/) {}
    // Music speech: looped on the world's positional sound manager.
    virtual int32_t PlayMusicaVoz(const char* /*fichero*/, float /*volumen*/) { return 0; }
    virtual void StopMusicaVoz(int32_t /*handle*/) {}
    virtual void PausaMusicaVoz(int32_t /*handle*/, bool /*pausa*/) {}
    // By handle while the game runs, else by the file's name on the stream manager.
    virtual void SetVolumenMusicaVoz(int32_t /*handle*/, const char* /*fichero*/, float /*volumen*/,
                                     bool /*porHandle*/) {}
    // The configuration's in-game music volume.
    virtual float GetVolumenMusicaJuego() { return 1.0f; }
    // Every streamed and static sound stops.
    virtual void StopSonidos() {}
    virtual float GetVolumen() { return 1.0f; }
    virtual void SetVolumen(float /*volumen*/) {}
    virtual void EnmudeceMusica() {}
    virtual void SetSonidosAmbiente(bool /*activos*/) {}

    // The portraits: a face's id (10 none) and its animations (-1 none).
    virtual int32_t GetIdCara(const char* /*nombre*/) { return 10; }
    virtual int32_t FindAnimacion(int32_t /*cara*/, const char* /*nombre*/) { return -1; }
    // One drawn frame of the speaking face, its top-left corner at (x, y): it steps its animation through
    // the mission's portrait sequences and draws the head. 0 when drawn.
    virtual int32_t DrawCara(CSuperficieDibujo*, CCaraAnimada& /*cara*/, int32_t /*x*/, int32_t /*y*/) {
        return 1;
    }

    // The mission and its script.
    virtual void SendEvento(uint32_t /*codigo*/) {}
    // A network game: the waits for speech and videos end on every machine in one turn, once every player
    // asked the network game to end the wave.
    virtual bool IsPartidaRed() { return false; }
    virtual void PideFinWave() {}
    // A flag of the mission script by name (the last of that name), -1 when none.
    virtual int32_t FindFlag(const char* /*nombre*/) { return -1; }
    virtual bool GetFlag(int32_t /*indice*/) { return false; }
    virtual void SetDibujoMision(bool /*activo*/) {}
    virtual void SetInvulnerable(bool /*activo*/) {}
    virtual void OcultaCursor() {}
    // The current mission's folder name, null when unknown.
    virtual const char* GetNombreMision() { return nullptr; }
    // The mission's text of an id; false without a text table (a missing id gives a blank text).
    virtual bool GetTexto(uint32_t /*id*/, std::u16string* /*texto*/) { return false; }

    // Pictures: a held use of a library and a picture of it.
    virtual void* LoadLibreria(const char* /*ruta*/) { return nullptr; }
    virtual void ReleaseLibreria(void* /*libreria*/) {}
    virtual const void* GetImagen(void* /*libreria*/, const char* /*nombre*/) { return nullptr; }
    virtual void DrawImagen(CSuperficieDibujo*, const void* /*imagen*/, int32_t /*x*/, int32_t /*y*/) {}
    virtual void DrawTexto(CSuperficieDibujo*, const char16_t* /*texto*/, int32_t /*x*/, int32_t /*y*/,
                           int32_t /*ancho*/) {}
    // The whole surface blended towards an RGB565 colour by n of 32 steps.
    virtual void DrawFundido(CSuperficieDibujo*, uint16_t /*color*/, int32_t /*pasos32*/) {}
    // A clip (sized or not) or a streamed film; null when it cannot be opened. Owned by the caller.
    virtual IVideoSecuencia* OpenVideo(const char* /*fichero*/, bool /*clip*/, const int32_t /*rect*/[4],
                                       bool /*ajustado*/) {
        return nullptr;
    }

    // The world views, by their index in the viewer's order.
    virtual bool HayVista(int32_t /*visor*/) { return false; }
    virtual int32_t GetNumEscenario(const char* /*nombre*/) { return -1; }
    // A unit's world position by name; false when there is no such unit.
    virtual bool GetPosicionBicho(const char* /*nombre*/, float /*posicion*/[3]) { return false; }
    virtual void SetPos(int32_t /*visor*/, const float /*punto*/[3]) {}
    virtual void SetEscenario(int32_t /*visor*/, int32_t /*escenario*/, const float /*punto*/[3],
                              int32_t /*camara*/, int32_t /*inclinacion*/, int32_t /*giro*/, float /*zoom*/) {
    }
    virtual void SetCamara(int32_t /*visor*/, int32_t /*camara*/, float /*zoom*/) {}
    virtual void SetZoom(int32_t /*visor*/, float /*zoom*/) {}
    virtual void StartZoom(int32_t /*visor*/, float /*desde*/, float /*hasta*/) {}
    virtual void SetFormato(int32_t /*formato*/, const int32_t /*rect*/[4]) {}
    virtual void StartIrAPunto(int32_t /*visor*/, const float /*punto*/[3], float /*velocidad*/) {}
    // The view's own values that a travelling without them keeps.
    virtual void GetTravelling(int32_t /*visor*/, CTravelling* /*t*/) {}
    virtual void StartTravelling(int32_t /*visor*/, const CTravelling& /*t*/) {}
    virtual bool IsMoviendose(int32_t /*visor*/) { return false; }
    virtual bool Is3D(int32_t /*visor*/) { return false; }
    virtual void Girar(int32_t /*visor*/, int32_t /*paso*/) {}
    // False when there is no such unit.
    virtual bool SeguirBicho(int32_t /*visor*/, const char* /*nombre*/, float /*velocidad*/, bool /*conGiro*/,
                             int32_t /*giro*/) {
        return false;
    }
};
