// The input mapper: the player's key configuration "MAPEADOINPUT.MSB" binds each game action to chords
// of up to three keys, buttons, wheel steps or pad buttons; it tells which actions are held and which
// ones an input event fires.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Main/Entrada/CEstadoTeclas.h"

struct CEventoEntrada;
class CNodoEtiqueta;

constexpr int NUM_ENTRADAS_FISICAS = 141;
constexpr int NUM_ACCIONES = 209;
constexpr int ACCION_NINGUNA = 255;
// The game-wide actions of the action table that the application answers.
constexpr int ACCION_QUICK_SAVE = 184;
constexpr int ACCION_QUICK_LOAD = 185;
constexpr int ACCION_IR_A_MENU = 186;
constexpr int ACCION_PAUSA = 187;
constexpr int ACCION_AYUDA = 196;
constexpr int MAX_ENTRADAS_ALTERNATIVA = 3;
constexpr int MAX_ACCIONES_ENTRADA = 19;
constexpr int MAX_ACCIONES_LISTA = 20;

// Action index by name (any case), or ACCION_NINGUNA.
int FindAccion(const char* nombre);
const char* GetNombreAccion(int accion);

struct CEntradaFisica {
    int32_t codigo = 0;
    const char* nombre = nullptr;
    bool soloMantener = false; // never fires on its own press
    bool momentanea = false;   // never held, only fires
    int32_t tipo = -1;         // 0 keyboard, 1 pad, 2 mouse
    int32_t indice = 0;
    int32_t numAcciones = 0;
    uint8_t acciones[MAX_ACCIONES_ENTRADA] = {};
};

struct CAlternativaAccion {
    int32_t numEntradas = 0;
    int32_t entradas[MAX_ENTRADAS_ALTERNATIVA] = {};
    std::vector<int32_t> exclusiones;
};

struct CListaAccionesEvento {
    int32_t num = 0;
    int32_t acciones[MAX_ACCIONES_LISTA] = {};
};

class CMapeadorInput {
public:
    static constexpr const char* kFicheroUsuario = "OUTPUT\\MAPEADOINPUT.MSB";
    static constexpr const char* kFicheroDefecto = "DATA\\INTERFAZ\\MAPEADOINPUT.MSB";

    CMapeadorInput();
    ~CMapeadorInput() { Free(); }

    // The player's file first: one that does not read whole (an unknown action or key, an item out of
    // shape) is refused with a trace line, and the shipped file is read instead.
    int Load();
    // Whether a mapping file reads whole, as Load asks of the player's.
    static bool IsMapeadoSano(const char* fichero);
    void Free();
    bool IsCargado() const { return m_bCargado; }

    bool IsAccionActiva(int accion) const;
    bool TraduceEvento(const CEventoEntrada& evento, CEventoEntrada* salida);
    const CListaAccionesEvento* GetAccionesEvento(int lista) const;
    void ClearAccionesEvento() { m_numListas = 0; }
    int GetNumListas() const { return m_numListas; }

    // The game screen copies the dispatcher's held keys and buttons here once a frame.
    void SetEstado(const CEstadoTeclas& teclas, const CEstadoTeclas& botones);
    // The buttons alone: the keys typed into the network game's chat line hold no action.
    void SetEstadoBotones(const CEstadoTeclas& botones) { m_botones.CopyMascara(botones); }
    // A game screen that is left holds no key for the next one.
    void ClearTeclas() { m_teclas.ClearMascara(); }
    bool IsTecla(int vk) const { return m_teclas.IsTecla(vk); }
    bool IsBoton(int n) const { return n >= 0 && n < 32 && (m_botones.GetMascara() & (1u << n)) != 0; }

    void GetTextoAccion(int accion, char* buffer, int capacidad, bool comillas) const;
    // Every binding of the action, each in single quotes, separated by blanks.
    std::string GetNombresTeclas(int accion) const;
    int FindEntrada(const char* nombre) const;
    const CEntradaFisica& GetEntrada(int indice) const { return m_entradas[indice]; }
    int GetNumAlternativas(int accion) const;
    // Whether the key (its code) ends one of the action's chords.
    bool IsTeclaDeAccion(int32_t tecla, int accion) const;

    // The running mission's command interface, which counts wheel steps before they are mapped.
    static void SetFuncionPasosRueda(void (*funcion)(int32_t pasos));

    void DrawDebug() {}
    void OnTeclaDebug() {}

private:
    void CreaEntradas();
    bool ReadDocumento(const char* fichero, bool estricto);
    // The first item of the list that does not read (its reason in `motivo`), or -1.
    int PrimerDefecto(const CNodoEtiqueta* mapeado, char* motivo, int capacidad) const;
    void AddAlternativa(int accion, const int* entradas, int num, const char* fichero, int item);
    void CalculaExclusiones();
    // A player's file that binds one key alone to two actions, where the shipped file gives it to only
    // one of them: the other loses it, and an action left with no key takes back its shipped ones.
    void ReparaDobles();
    void QuitaAlternativa(int accion, size_t indice);
    bool IsMantenida(int entrada) const;
    // Held for an event: the frame's state, or the modifier bits the event was made with.
    bool IsMantenidaEn(int entrada, int32_t modificadores) const;

    bool m_bCargado = false;
    CEntradaFisica m_entradas[NUM_ENTRADAS_FISICAS];
    std::vector<CAlternativaAccion> m_acciones[NUM_ACCIONES];
    CEstadoTeclas m_teclas;
    CEstadoTeclas m_botones;
    std::vector<CListaAccionesEvento> m_listas;
    int m_numListas = 0;
    bool m_bAvisoLista = false;
};
