// The base of every modeless debug dialog: it builds its window from a dialog description found by
// name, routes the window's messages to virtual operations, and ends through the dialog list, which
// deletes it after the frame's step. The game keeps running while a dialog is open.
#pragma once

#include <cstdint>
#include <memory>

class CControlDialogo;
class CSuperficieDibujo;
class CVentanaDialogo;
class V_Ventana;
struct CEventoEntrada;

// The messages a dialog procedure receives, with the window system's numbers.
namespace dlg {
constexpr uint32_t WM_PAINT = 0x000F, WM_SETCURSOR = 0x0020, WM_NOTIFY = 0x004E, WM_GETDLGCODE = 0x0087,
                   WM_KEYDOWN = 0x0100, WM_CHAR = 0x0102, WM_INITDIALOG = 0x0110, WM_COMMAND = 0x0111;
constexpr int32_t IDOK = 1, IDCANCEL = 2;
// Notification codes of a command: a button clicked, a list's selection changed or double-clicked.
constexpr int32_t BN_CLICKED = 0, LBN_SELCHANGE = 1, LBN_DBLCLK = 2;
// The command's first parameter: control id in the low word, notification in the high word.
constexpr uintptr_t ParamComando(int32_t id, int32_t codigo) {
    return uintptr_t(uint16_t(id)) | uintptr_t(uint16_t(codigo)) << 16;
}
} // namespace dlg

// A notification's header: who sent it and what happened.
struct CCabeceraNotificacion {
    V_Ventana* emisor = nullptr;
    int32_t id = 0;
    int32_t codigo = 0;
};

class CDialogoDebug {
public:
    CDialogoDebug();
    CDialogoDebug(const CDialogoDebug&) = delete;
    CDialogoDebug& operator=(const CDialogoDebug&) = delete;

    virtual void Update() {}
    virtual ~CDialogoDebug();
    virtual void OnEnd() {}
    virtual bool OnCancel() { return true; }
    virtual bool OnOk();
    virtual int32_t OnNotifyControl(V_Ventana* /*emisor*/, int32_t /*id*/, int32_t /*codigo*/) { return 0; }
    virtual int32_t OnNotify(const CCabeceraNotificacion& /*cabecera*/) { return 0; }
    virtual int32_t OnCommand(int32_t /*codigo*/, uintptr_t /*p1*/, V_Ventana* /*control*/) { return 0; }
    virtual intptr_t OnMensaje(uint32_t /*mensaje*/, uintptr_t /*p1*/, intptr_t /*p2*/) { return 0; }
    virtual void OnPaint(CSuperficieDibujo* /*superficie*/) {}
    virtual void UpdateVariables() {}
    virtual void UpdateControles() {}
    virtual bool Valida() { return true; }
    virtual intptr_t DialogProc(uint32_t mensaje, uintptr_t p1, intptr_t p2);

    // Builds the window from the description `recurso`, centred on the screen without a parent.
    // 0 on success; 1 when no such description exists (the dialog then stays listed, windowless).
    int32_t Create(const char* recurso, V_Ventana* padre, bool mostrar);
    // Ends the dialog from one of its own actions.
    void Close(int32_t resultado);
    void DestroyWindow();

    bool IsCreado() const { return m_bCreado; }
    CVentanaDialogo* GetVentana() const { return m_ventana.get(); }
    const char* GetNombre() const { return m_nombre; }
    void SetNombre(const char* nombre);
    // The result given when the dialog ended; -1 while it is open.
    int32_t GetResultado() const { return m_resultado; }

    // The framework's procedure: nothing reaches the dialog until its window is linked to it.
    intptr_t Procedimiento(uint32_t mensaje, uintptr_t p1, intptr_t p2);
    // An input event offered by the dialog list; true when the dialog took it.
    bool OnEvento(const CEventoEntrada& evento);
    void Draw(CSuperficieDibujo* superficie);

    // The control operations, by control id; a missing control reads as empty.
    CControlDialogo* GetControl(int32_t id) const;
    void SetDlgItemText(int32_t id, const char* texto);
    // Copies at most tam - 1 characters; returns the number copied.
    int32_t GetDlgItemText(int32_t id, char* buffer, int32_t tam) const;
    void BeginUpdateLista(int32_t id);
    void EndUpdateLista(int32_t id);
    void ResetLista(int32_t id);
    void AddLista(int32_t id, const char* texto);
    int32_t GetTextoLista(int32_t id, int32_t fila, char* buffer, int32_t tam) const;
    int32_t GetSeleccionLista(int32_t id) const;
    void SetSeleccionLista(int32_t id, int32_t fila);
    void CheckDlgButton(int32_t id, bool marcado);
    bool IsDlgButtonChecked(int32_t id) const;

private:
    void EndDialog(int32_t resultado);

    bool m_bCreado = false;
    std::unique_ptr<CVentanaDialogo> m_ventana;
    // The window's link back to its dialog (its user data).
    bool m_bEnlazado = false;
    char m_nombre[32] = "DESCONOCIDO";
    int32_t m_resultado = -1;
    int32_t m_topeLista = 0;
};
