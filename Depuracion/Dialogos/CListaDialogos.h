// The one list of open debug dialogs: it sees every input event before the game, draws the dialogs
// over the screen, and deletes the dialogs that ended once a frame, after the application's step.
#pragma once

#include <cstdint>
#include <vector>

class CDialogoDebug;
class CSuperficieDibujo;
struct CEventoEntrada;

class CListaDialogos {
public:
    CListaDialogos() = default;
    ~CListaDialogos() { Free(); }
    CListaDialogos(const CListaDialogos&) = delete;
    CListaDialogos& operator=(const CListaDialogos&) = delete;

    // True when an open dialog took the event; the game then never sees it.
    bool IsDialogMessage(const CEventoEntrada& evento);
    // Deletes the dialogs that ended, then steps the open ones.
    void Update();
    // The open dialog of that key (case-insensitive); null when none.
    CDialogoDebug* FindDialogo(const char* nombre) const;
    // Deletes every open dialog.
    void Free();
    // The visible dialogs over the screen, the one with the keyboard last.
    void Draw(CSuperficieDibujo* superficie);

    // Joining the lists: skipped while that list is being walked.
    void AddAbierto(CDialogoDebug* dialogo);
    void AddCerrado(CDialogoDebug* dialogo);
    // A dialog leaving: it no longer holds the keyboard.
    void Olvida(CDialogoDebug* dialogo);

    // The dialog that takes the keyboard; null gives it back to the game.
    void Activa(CDialogoDebug* dialogo);
    CDialogoDebug* GetActivo() const { return m_activo; }

    // The screen the dialogs are centred on, as last drawn.
    void SetEscritorio(int32_t ancho, int32_t alto) {
        m_ancho = ancho;
        m_alto = alto;
    }
    int32_t GetAnchoEscritorio() const { return m_ancho; }
    int32_t GetAltoEscritorio() const { return m_alto; }
    int32_t GetNumAbiertos() const { return int32_t(m_abiertos.size()); }
    int32_t GetNumCerrados() const { return int32_t(m_cerrados.size()); }

    // At most this many windows are offered one event.
    static constexpr int32_t MAX_VENTANAS = 20;

private:
    std::vector<CDialogoDebug*> m_abiertos, m_cerrados;
    int32_t m_bloqueoAbiertos = 0, m_bloqueoCerrados = 0;
    CDialogoDebug* m_activo = nullptr;
    int32_t m_ancho = 640, m_alto = 480;
};

extern CListaDialogos* g_pListaDialogos;
