// The line-script player of cut-scenes, briefings and tutorial commentary: a script of timed commands
// read from a tag-tree document, stepped once a frame, with labels and jumps, commands that keep running
// on their channels after their line, waits for mission events and script messages, and the Escape skip.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Interfaz/ControlTerminal/CCaraAnimada.h"
#include "Menus/Secuencias/EntornoSecuencia.h"

class CNodoEtiqueta;
class CSuperficieDibujo;
class CSecuenciaBriefing;

// The base of every command of a line.
class CInstruccionSecuencia {
public:
    virtual ~CInstruccionSecuencia() = default;
    // Reads TIMER; the command's own loader reads the rest. Non-zero when required keys are missing.
    virtual int32_t Load(CSecuenciaBriefing* dueno, const CNodoEtiqueta* parametros, int32_t valor);
    virtual void Free() { m_bCargada = false; }
    virtual bool IsEsperando() const { return false; }
    virtual void Draw(CSuperficieDibujo*) {}
    virtual void Start() {}
    virtual void OnMensaje(const char*) {}
    virtual void OnEvento(uint32_t) {}
    virtual void Leave() {}
    virtual bool IsEncadenada() const { return m_timer == 0; }
    virtual void SetRestante(int32_t ticks) { m_restante = ticks; }
    virtual void Terminar() { SetRestante(0); }
    // Commands that run on after their line.
    virtual bool IsEnCurso() const { return false; }

    IEntornoSecuencia& Entorno() const;

    CSecuenciaBriefing* m_dueno = nullptr;
    bool m_bCargada = false;
    int32_t m_timer = 0;
    int32_t m_restante = 0;
    bool m_bEmpezada = false;
};

// A command that keeps running on its channel after its line has ended.
class CInstruccionEnCurso : public CInstruccionSecuencia {
public:
    int32_t Load(CSecuenciaBriefing* dueno, const CNodoEtiqueta* parametros, int32_t canal) override;
    void Start() override;
    bool IsEnCurso() const override { return true; }
    virtual void Finish() {}
    virtual void TickEnCurso() {}
    virtual void DrawEnCurso(CSuperficieDibujo*) {}
    virtual void Pausa() {}
    virtual void Reanuda() {}

    int32_t m_canal = 0;
    bool m_bFinPedido = false;
};

class CSecuenciaBriefing {
public:
    static constexpr int32_t kLargoTexto = 255;
    static constexpr int32_t kMaxLineas = 4096;

    static constexpr int32_t kSinCara = 10;

    CSecuenciaBriefing() = default;
    ~CSecuenciaBriefing() { Free(); }
    CSecuenciaBriefing(const CSecuenciaBriefing&) = delete;
    CSecuenciaBriefing& operator=(const CSecuenciaBriefing&) = delete;

    // What the commands act on; null gives them nothing to act on. Set before Load: lines resolve their
    // flags and scenarios while they load.
    void SetEntorno(IEntornoSecuencia* entorno);
    IEntornoSecuencia& GetEntorno() const;

    // "DATA\BRIEFING\" + name; 0 on success, 1 when the file is missing or a line cannot be read.
    int32_t Load(const char* nombre);
    // The same from a document's root already read; `fuente` names it in the trace.
    int32_t LoadDocumento(const CNodoEtiqueta* raiz, const char* fuente);
    void Unload();
    // One step; true when the script has ended or none is loaded.
    bool Tick();
    // Only the running commands; the lines stay.
    void TickEnCurso();
    // The running commands, the current line, then the speaking face; the face's result (0 drawn).
    int32_t Draw(CSuperficieDibujo* superficie);
    static constexpr int32_t kXCara = 100, kYCara = 100;
    void OnMensaje(const char* texto);
    void OnEvento(uint32_t codigo);
    void SetPausa(bool pausa);
    // Escape: true when the script was sent to its end.
    bool Skip();

    // Services for the commands.
    void AddEnCurso(CInstruccionEnCurso* instruccion);
    bool IsCanalEnCurso(int32_t canal) const;
    void StopCanal(int32_t canal);
    int32_t FindEtiqueta(const char* nombre) const;
    void SetSalto(int32_t indice);
    void SetSaltoEsc(int32_t indice);
    int32_t GetSaltoEsc() const { return m_saltoEsc; }
    // The speaking face: a face id of 10 or a speaking animation of -1 clears it; ticks -1 keep it.
    void ShowCara(int32_t cara, int32_t hablar, int32_t quieto, int32_t ticks);
    void HideCara();
    int32_t GetCaraMostrada() const { return m_caraMostrada; }
    int32_t GetCuentaCara() const { return m_cuentaCara; }
    void SetCuentaCara(int32_t ticks) { m_cuentaCara = ticks; }
    const CCaraAnimada& GetCara() const { return m_cara; }
    // Takes the clip a preload opened (null: none); a clip that is not open is dropped.
    void SetVideoPrecargado(IVideoSecuencia* video);
    IVideoSecuencia* TakeVideoPrecargado() { return m_videoPrecargado.release(); }
    float GetVolumenGuardado() const;
    static float GetVelocidadCamara(const CNodoEtiqueta* parametros);
    static int32_t GetSentidoGiro(const CNodoEtiqueta* parametros);

    bool IsCargada() const { return m_bCargada; }
    int32_t GetNumLineas() const { return int32_t(m_lineas.size()); }
    int32_t GetIndice() const { return m_indice; }
    const CInstruccionSecuencia* GetLinea(int32_t i) const {
        return i >= 0 && i < GetNumLineas() ? m_lineas[size_t(i)].get() : nullptr;
    }
    const std::vector<CInstruccionEnCurso*>& GetEnCurso() const { return m_enCurso; }

    bool m_bRunJuego = false;
    bool m_bDrawJuego = false;
    bool m_bEventoFinal = false;
    uint32_t m_eventoFinal = 0;
    bool m_bContinuar = false;
    CInstruccionEnCurso* m_vozMusica = nullptr;
    float m_volumenGuardado = -1.0f;

private:
    void Free();
    bool Advance();
    std::unique_ptr<CInstruccionSecuencia> ParseLinea(const CNodoEtiqueta* linea);
    void FinishEnCurso(size_t i);

    bool m_bCargada = false;
    std::vector<std::unique_ptr<CInstruccionSecuencia>> m_lineas;
    int32_t m_indice = -1;
    int32_t m_salto = -1;
    int32_t m_saltoEsc = -1;
    CInstruccionSecuencia* m_actual = nullptr;
    std::vector<CInstruccionEnCurso*> m_enCurso;
    struct CEtiqueta {
        std::string nombre;
        int32_t linea;
    };
    std::vector<CEtiqueta> m_etiquetas; // only while a script loads
    bool m_bRecorriendo = false;
    IEntornoSecuencia* m_entorno = nullptr;
    CCaraAnimada m_cara;
    int32_t m_caraMostrada = kSinCara;
    int32_t m_animCara = -1;
    int32_t m_cuentaCara = 0;
    std::unique_ptr<IVideoSecuencia> m_videoPrecargado;
};
