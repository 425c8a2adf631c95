// Deferred application requests: screen changes, mission starts, saved games, recordings, playback and
// messages, executed by the application at the start of the next frame. Priority decides who stays.
#pragma once

#include <cstdint>
#include <string>

#include "Menus/Ventanas/CVentanaPuntuacion.h"
#include "utils/Entrada/CEventoEntrada.h"

// Stores what an action needs now so that it can run later through the virtual Execute. Text
// arguments are copied into the request's own strings, with null turned into empty text, so the
// caller's buffers may go away in the meantime. Raw object and argument pointers are kept as they
// are and must still be valid when Execute runs. GetPrioridad ranks the requests against each
// other, from 0 in the base up to 5 for a single-player mission start.
class CPeticionAplicacion {
public:
    // Virtual, so that deleting a request through the base pointer also frees the strings of the
    // derived class.
    virtual ~CPeticionAplicacion() = default;
    virtual void Execute() {}
    virtual int GetPrioridad() const { return 0; }
};

// Has the highest priority here, 5, above a network load (4) and a cut-scene (3).
class CPeticionMision : public CPeticionAplicacion {
public:
    CPeticionMision(int32_t mision, bool preview, bool video)
        : m_mision(mision), m_bPreview(preview), m_bVideo(video) {}
    void Execute() override;
    int GetPrioridad() const override { return 5; }

private:
    int32_t m_mision;
    bool m_bPreview, m_bVideo;
};

// Keeps the base priority of 0, unlike the single-player start with its 5.
class CPeticionMisionRed : public CPeticionAplicacion {
public:
    explicit CPeticionMisionRed(int32_t mision) : m_mision(mision) {}
    void Execute() override;

private:
    int32_t m_mision;
};

class CPeticionReiniciaMisionRed : public CPeticionAplicacion {
public:
    void Execute() override;
};

class CPeticionMisionGrabando : public CPeticionAplicacion {
public:
    // A null name becomes empty text, because building a std::string from a null pointer is
    // undefined.
    CPeticionMisionGrabando(int32_t mision, const char* fichero, uint8_t a, uint8_t b)
        : m_mision(mision), m_fichero(fichero ? fichero : ""), m_a(a), m_b(b) {}
    void Execute() override;

private:
    int32_t m_mision;
    std::string m_fichero;
    uint8_t m_a, m_b;
};

class CPeticionReproduccion : public CPeticionAplicacion {
public:
    CPeticionReproduccion(const char* fichero, const char* carpeta, uint8_t b1, uint8_t b2, uint8_t b3,
                          uint8_t b4, uint8_t b5)
        : m_fichero(fichero ? fichero : ""), m_carpeta(carpeta ? carpeta : ""), m_b{b1, b2, b3, b4, b5} {}
    void Execute() override;

private:
    std::string m_fichero, m_carpeta;
    // Filled in constructor order, b1 at index 0 to b5 at index 4, and Execute passes them on in
    // that same order.
    uint8_t m_b[5];
};

class CPeticionSecuencia : public CPeticionAplicacion {
public:
    CPeticionSecuencia(const char* guion, int32_t valor) : m_guion(guion ? guion : ""), m_valor(valor) {}
    void Execute() override;
    // Ranks above a message or a mission end (both 2) and below a network load (4).
    int GetPrioridad() const override { return 3; }

private:
    std::string m_guion;
    int32_t m_valor;
};

class CPeticionMensaje : public CPeticionAplicacion {
public:
    CPeticionMensaje(int32_t valor, const char16_t* texto1, const char16_t* texto2)
        : m_valor(valor), m_bTextos(true), m_texto1(texto1 ? texto1 : u""), m_texto2(texto2 ? texto2 : u"") {}
    // Leaves m_bTextos false, so Execute takes the object branch and the two texts stay empty.
    CPeticionMensaje(int32_t valor, void* objeto) : m_valor(valor), m_pObjeto(objeto) {}
    void Execute() override;
    int GetPrioridad() const override { return 2; }

private:
    int32_t m_valor;
    bool m_bTextos = false;
    std::u16string m_texto1, m_texto2;
    // Borrowed: the request neither copies nor deletes the object, which has to outlive the wait.
    void* m_pObjeto = nullptr;
};

// An accomplished mission's end with its statistics: the end-of-mission screen's success window.
class CPeticionFinCompleta : public CPeticionAplicacion {
public:
    CPeticionFinCompleta(int32_t tipo, const char16_t* texto1, const char16_t* texto2,
                         const CEstadisticasFin& estadisticas)
        : m_tipo(tipo), m_texto1(texto1 ? texto1 : u""), m_texto2(texto2 ? texto2 : u""),
          m_estadisticas(estadisticas) {}
    void Execute() override;
    int GetPrioridad() const override { return 2; }

private:
    int32_t m_tipo;
    std::u16string m_texto1, m_texto2;
    // A copy by value, so later changes to the caller's statistics do not reach the end screen.
    CEstadisticasFin m_estadisticas;
};

class CPeticionCargaPartida : public CPeticionAplicacion {
public:
    explicit CPeticionCargaPartida(const char* fichero) : m_fichero(fichero ? fichero : "") {}
    void Execute() override;

private:
    std::string m_fichero;
};

// Ranks at 4, while the single-player load above stays at 0.
class CPeticionCargaPartidaRed : public CPeticionAplicacion {
public:
    explicit CPeticionCargaPartidaRed(const char* fichero) : m_fichero(fichero ? fichero : "") {}
    void Execute() override;
    int GetPrioridad() const override { return 4; }

private:
    std::string m_fichero;
};

class CPeticionGrabaPartida : public CPeticionAplicacion {
public:
    explicit CPeticionGrabaPartida(const char* fichero) : m_fichero(fichero ? fichero : "") {}
    void Execute() override;

private:
    std::string m_fichero;
};

class CPeticionGrabaPartidaRed : public CPeticionAplicacion {
public:
    explicit CPeticionGrabaPartidaRed(const char* fichero) : m_fichero(fichero ? fichero : "") {}
    void Execute() override;
    // Just above the default, so a network save outranks a plain screen change (0) but yields to a
    // message (2).
    int GetPrioridad() const override { return 1; }

private:
    std::string m_fichero;
};

class CPeticionCambioPantalla : public CPeticionAplicacion {
public:
    CPeticionCambioPantalla(int numero, void* argumento) : m_numero(numero), m_pArgumento(argumento) {}
    void Execute() override;
    // Lets a holder of the request see which screen it leads to without executing it.
    int GetNumero() const { return m_numero; }

private:
    int m_numero;
    // Handed to CambiaPantalla untouched; the request does not own it.
    void* m_pArgumento;
};

// A switch that hands the screen it opens the key that asked for it.
class CPeticionCambioPantallaConEvento : public CPeticionAplicacion {
public:
    CPeticionCambioPantallaConEvento(int numero, const CEventoEntrada& evento)
        : m_numero(numero), m_evento(evento) {}
    void Execute() override;

private:
    int m_numero;
    // Held by value, since the event is delivered only after the switch, when the caller's own
    // event may be gone.
    CEventoEntrada m_evento;
};

class CPeticionPantalla13 : public CPeticionAplicacion {
public:
    void Execute() override;
};

class CPeticionPruebaRendimiento : public CPeticionAplicacion {
public:
    void Execute() override;
};
