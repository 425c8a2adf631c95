// The debug dialog base: creation from a description, the dialog procedure, the end through the
// dialog list, the control operations, and the translation of input events into the procedure's
// messages.
#include "Depuracion/Dialogos/CDialogoDebug.h"

#include "Depuracion/Dialogos/CControlDialogo.h"
#include "Depuracion/Dialogos/CListaDialogos.h"
#include "Depuracion/Dialogos/CVentanaDialogo.h"
#include "Depuracion/Dialogos/RecursosDialogo.h"
#include "Plataforma/Traza.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <algorithm>
#include <cstring>

namespace {

// The same numbers as the Windows virtual keys; OnEvento compares them with the key of a key-down
// event.
constexpr int32_t VK_RETROCESO = 8, VK_ENTER = 13, VK_ESCAPE = 27, VK_ARRIBA = 38, VK_ABAJO = 40;

// Cuts to what fits and ends the text with a zero: "ABCDE" into 4 bytes leaves "ABC" and returns
// 3. A null buffer or a size below 1 is not written to and gives 0.
int32_t Copia(const std::string& texto, char* buffer, int32_t tam) {
    if (!buffer || tam <= 0) return 0;
    const int32_t n = std::min(int32_t(texto.size()), tam - 1);
    std::memcpy(buffer, texto.data(), size_t(n));
    buffer[n] = 0;
    return n;
}

} // namespace

CDialogoDebug::CDialogoDebug() = default;

// The list is told last, so it keeps no pointer to a dialog that is gone, whichever way it was
// deleted.
CDialogoDebug::~CDialogoDebug() {
    DestroyWindow();
    if (g_pListaDialogos) g_pListaDialogos->Olvida(this);
}

// A false result keeps the dialog open, since DialogProc closes it only on true.
bool CDialogoDebug::OnOk() {
    const bool valido = Valida();
    if (valido) UpdateControles();
    return valido;
}

int32_t CDialogoDebug::Create(const char* recurso, V_Ventana* padre, bool mostrar) {
    m_bCreado = true;
    // The dialog joins the list before its description is looked up, so it is listed even when
    // creation fails.
    if (g_pListaDialogos) g_pListaDialogos->AddAbierto(this);
    const CRecursoDialogo* r = FindRecursoDialogo(recurso);
    if (!r) {
        plat::Traza("Depuracion: no hay dialogo \"%s\"", recurso ? recurso : "");
        m_bCreado = false;
        return 1;
    }
    m_ventana = std::make_unique<CVentanaDialogo>(*r, 0, 0);
    // The link must come before WM_INITDIALOG, because Procedimiento drops every message while it
    // is not set.
    m_bEnlazado = true;
    // The dialog is initialised before it is placed and shown.
    Procedimiento(dlg::WM_INITDIALOG, 0, 0);
    const CRectangulo& rect = m_ventana->GetRect();
    if (padre) {
        m_ventana->Mueve(padre->GetRect().x, padre->GetRect().y);
    } else {
        // Centred on the screen; one too small for the dialog shows it from its corner.
        const int32_t ancho = g_pListaDialogos ? g_pListaDialogos->GetAnchoEscritorio() : 640;
        // Without a dialog list the screen is taken as 640 by 480, where a dialog of 300 by 200
        // lands at 170, 140.
        const int32_t alto = g_pListaDialogos ? g_pListaDialogos->GetAltoEscritorio() : 480;
        m_ventana->Mueve(std::max(0, (ancho - rect.ancho) / 2), std::max(0, (alto - rect.alto) / 2));
    }
    m_ventana->SetVisible(mostrar);
    // A dialog created hidden is not made active, so the keyboard stays with whoever had it.
    if (mostrar && g_pListaDialogos) g_pListaDialogos->Activa(this);
    return 0;
}

// The link is cut first, so messages sent from OnEnd or later in the same event no longer reach
// the procedure and cannot close the dialog twice. The object is only queued in the list, since
// DialogProc and OnEvento may still be running on it.
void CDialogoDebug::Close(int32_t resultado) {
    m_bEnlazado = false;
    OnEnd();
    EndDialog(resultado);
    if (g_pListaDialogos) g_pListaDialogos->AddCerrado(this);
}

void CDialogoDebug::EndDialog(int32_t resultado) {
    m_resultado = resultado;
    // The window is hidden, not freed: its controls can still be read until DestroyWindow.
    if (m_ventana) m_ventana->SetVisible(false);
}

void CDialogoDebug::DestroyWindow() {
    // A second call, or one after a failed Create, does nothing.
    if (!m_bCreado) return;
    m_ventana.reset();
    m_bEnlazado = false;
    m_bCreado = false;
}

void CDialogoDebug::SetNombre(const char* nombre) {
    std::strncpy(m_nombre, nombre ? nombre : "", sizeof(m_nombre) - 1);
    // strncpy writes no final zero when the name fills the space, so it is set by hand; 31
    // characters are kept.
    m_nombre[sizeof(m_nombre) - 1] = 0;
}

intptr_t CDialogoDebug::Procedimiento(uint32_t mensaje, uintptr_t p1, intptr_t p2) {
    return m_bEnlazado ? DialogProc(mensaje, p1, p2) : 0;
}

intptr_t CDialogoDebug::DialogProc(uint32_t mensaje, uintptr_t p1, intptr_t p2) {
    switch (mensaje) {
    case dlg::WM_PAINT:
        OnPaint(reinterpret_cast<CSuperficieDibujo*>(p2));
        return 0;
    case dlg::WM_NOTIFY: {
        const auto* c = reinterpret_cast<const CCabeceraNotificacion*>(p2);
        if (!c) return 0;
        // The control's own handler is asked first, and the general one only when that answers 0.
        const int32_t r = OnNotifyControl(c->emisor, c->id, c->codigo);
        return r != 0 ? r : OnNotify(*c);
    }
    case dlg::WM_GETDLGCODE:
        return 4;
    case dlg::WM_COMMAND: {
        // ParamComando packed these: control 1105 with notification 2 arrives as 0x20451, whose
        // low word is 1105 and high word 2.
        const int32_t id = int32_t(p1 & 0xFFFF);
        if (id == dlg::IDOK || id == dlg::IDCANCEL) {
            // OK and Cancel end here and are not passed to OnCommand. The message counts as
            // handled even when OnOk or OnCancel refuses and the dialog stays open.
            if (id == dlg::IDOK ? OnOk() : OnCancel()) Close(0);
            return 1;
        }
        return OnCommand(int32_t((p1 >> 16) & 0xFFFF), p1, reinterpret_cast<V_Ventana*>(p2));
    }
    case dlg::WM_KEYDOWN:
    case dlg::WM_CHAR:
    case dlg::WM_INITDIALOG:
        return 1;
    default:
        return OnMensaje(mensaje, p1, p2);
    }
}

void CDialogoDebug::Draw(CSuperficieDibujo* superficie) {
    if (!m_ventana || !m_ventana->IsVisible()) return;
    m_ventana->Draw(superficie);
    // The painting message follows the window's own drawing, so what OnPaint draws lies on top.
    // The surface travels as the second parameter.
    Procedimiento(dlg::WM_PAINT, 0, reinterpret_cast<intptr_t>(superficie));
}

// Mouse events go to the dialog under the pointer, keys to the active one; what it takes is turned
// into commands for the procedure. False leaves the event to others.
bool CDialogoDebug::OnEvento(const CEventoEntrada& e) {
    CVentanaDialogo* v = m_ventana.get();
    if (!v || !v->IsVisible() || !m_bEnlazado) return false;
    CListaDialogos* lista = g_pListaDialogos;
    // Commands pass through Procedimiento, so once one of them has closed the dialog the next in
    // the same event is dropped.
    const auto comando = [&](int32_t id, int32_t codigo, CControlDialogo* control) {
        Procedimiento(dlg::WM_COMMAND, dlg::ParamComando(id, codigo), reinterpret_cast<intptr_t>(control));
    };
    if (e.IsRaton()) {
        // Mouse events carry the pointer in the fields that hold key and repeat count for the
        // keyboard.
        const int32_t x = e.teclaX, y = e.repeticionY;
        // The pointer's moves reach the game too: it draws the cursor.
        if (e.codigo == EV_RATON_MOVER || !v->HitTest(x, y)) return false;
        // Any button or wheel event over the window gives the dialog the keyboard.
        if (lista && lista->GetActivo() != this) lista->Activa(this);
        auto* c = dynamic_cast<CControlDialogo*>(v->GetHijoEnPunto(x, y));
        if (e.codigo == EV_BOTON1_ABAJO && v->IsEnCierre(x, y)) {
            comando(dlg::IDCANCEL, dlg::BN_CLICKED, nullptr);
        } else if (c && c->GetTipo() == CControlDialogo::LISTA && e.codigo == EV_RUEDA) {
            // One notch forward moves a row up: from first row 5, a wheel of 240 gives 3.
            // SetPrimera holds it within the list.
            c->SetPrimera(c->GetPrimera() - e.rueda / 120);
        } else if (c && c->GetTipo() == CControlDialogo::LISTA &&
                   (e.codigo == EV_BOTON1_ABAJO || e.codigo == EV_BOTON1_DOBLE)) {
            const int32_t fila = c->GetFilaEnPunto(y);
            // Pressing the row already chosen sends no change, so handlers hear only of real ones.
            if (fila >= 0 && fila != c->GetSeleccion()) {
                c->SetSeleccion(fila);
                comando(c->GetId(), dlg::LBN_SELCHANGE, c);
            }
            // The selection is settled before this is sent, so a handler that reads the selected
            // row gets the one double-clicked.
            if (e.codigo == EV_BOTON1_DOBLE && fila >= 0) comando(c->GetId(), dlg::LBN_DBLCLK, c);
        } else if (c && e.codigo == EV_BOTON1_ARRIBA) {
            // The mark is flipped before the command goes out, so the handler reads its new state.
            if (c->GetTipo() == CControlDialogo::MARCA) c->SetMarcado(!c->IsMarcado());
            if (c->GetTipo() != CControlDialogo::LISTA && c->GetTipo() != CControlDialogo::ETIQUETA &&
                c->GetTipo() != CControlDialogo::EDICION)
                comando(c->GetId(), dlg::BN_CLICKED, c);
        }
        // Clicks on the bare window are taken too, and do not fall through to the game behind.
        return true;
    }
    if (!e.IsTeclado() || !lista || lista->GetActivo() != this) return false;
    // An edit box being changed takes the typing.
    CControlDialogo* edicion = nullptr;
    CControlDialogo* listaControl = nullptr;
    CControlDialogo* defecto = nullptr;
    // The first list box and the first default button serve the arrows and Enter, whatever other
    // controls the dialog has.
    for (V_Ventana* h : v->GetHijos())
        if (auto* c = dynamic_cast<CControlDialogo*>(h)) {
            if (c->IsEditando()) edicion = c;
            if (c->GetTipo() == CControlDialogo::LISTA && !listaControl) listaControl = c;
            if (c->GetTipo() == CControlDialogo::BOTON_DEFECTO && !defecto) defecto = c;
        }
    if (e.codigo == EV_CARACTER) {
        if (edicion) edicion->AddCaracter(char(e.teclaX));
        return true;
    }
    // Other keyboard events, such as a key released, are taken without effect.
    if (e.codigo != EV_TECLA_ABAJO) return true;
    switch (e.teclaX) {
    case VK_ENTER:
        // Enter during an edit only ends the edit; another one is needed to press the default
        // button, or OK where there is none. Escape works in the same way with Cancel.
        if (edicion)
            edicion->TerminaEdicion(true);
        else
            comando(defecto ? defecto->GetId() : dlg::IDOK, dlg::BN_CLICKED, defecto);
        break;
    case VK_ESCAPE:
        if (edicion)
            edicion->TerminaEdicion(false);
        else
            comando(dlg::IDCANCEL, dlg::BN_CLICKED, nullptr);
        break;
    case VK_RETROCESO:
        if (edicion) edicion->BorraCaracter();
        break;
    case VK_ARRIBA:
    case VK_ABAJO:
        // From no selection, -1, the down arrow picks row 0 and the up arrow asks for -2, which is
        // refused. A refused move sends no command.
        if (listaControl && !edicion &&
            listaControl->SetSeleccion(listaControl->GetSeleccion() + (e.teclaX == VK_ABAJO ? 1 : -1)))
            comando(listaControl->GetId(), dlg::LBN_SELCHANGE, listaControl);
        break;
    default:
        Procedimiento(dlg::WM_KEYDOWN, uintptr_t(e.teclaX), 0);
        break;
    }
    // The dialog wants every key while it has the keyboard.
    return true;
}

// Ids are compared among the window's direct children and the first match decides: if it is not a
// CControlDialogo the result is null, as it is for a negative id or a dialog without a window.
CControlDialogo* CDialogoDebug::GetControl(int32_t id) const {
    if (!m_ventana || id < 0) return nullptr;
    for (V_Ventana* h : m_ventana->GetHijos())
        if (h->GetId() == id) return dynamic_cast<CControlDialogo*>(h);
    return nullptr;
}

void CDialogoDebug::SetDlgItemText(int32_t id, const char* texto) {
    if (CControlDialogo* c = GetControl(id)) c->SetTexto(texto);
}

int32_t CDialogoDebug::GetDlgItemText(int32_t id, char* buffer, int32_t tam) const {
    const CControlDialogo* c = GetControl(id);
    // A missing control gives an empty text, so the buffer is still terminated.
    return Copia(c ? c->GetTexto() : std::string(), buffer, tam);
}

// Call before ResetLista, which sends the list back to its top, and pair it with EndUpdateLista on
// the same list: one saved position serves the whole dialog.
void CDialogoDebug::BeginUpdateLista(int32_t id) {
    if (CControlDialogo* c = GetControl(id)) {
        m_topeLista = c->GetPrimera();
        c->SetRedibujo(false);
    }
}

void CDialogoDebug::EndUpdateLista(int32_t id) {
    if (CControlDialogo* c = GetControl(id)) {
        c->SetRedibujo(true);
        // The saved position is fitted to the new rows: 15 in a list now 8 long with 5 visible
        // becomes 3.
        c->SetPrimera(m_topeLista);
    }
}

void CDialogoDebug::ResetLista(int32_t id) {
    if (CControlDialogo* c = GetControl(id)) c->ResetLista();
}

void CDialogoDebug::AddLista(int32_t id, const char* texto) {
    if (CControlDialogo* c = GetControl(id)) c->AddLista(texto);
}

int32_t CDialogoDebug::GetTextoLista(int32_t id, int32_t fila, char* buffer, int32_t tam) const {
    const CControlDialogo* c = GetControl(id);
    // The range is checked here because GetFila indexes without looking.
    const bool hay = c && fila >= 0 && fila < c->GetNumFilas();
    return Copia(hay ? c->GetFila(fila) : std::string(), buffer, tam);
}

int32_t CDialogoDebug::GetSeleccionLista(int32_t id) const {
    const CControlDialogo* c = GetControl(id);
    return c ? c->GetSeleccion() : -1;
}

void CDialogoDebug::SetSeleccionLista(int32_t id, int32_t fila) {
    // A row that does not exist changes nothing, so choosing row 0 of an empty list leaves -1. No
    // LBN_SELCHANGE is sent for a selection made by code.
    if (CControlDialogo* c = GetControl(id)) c->SetSeleccion(fila);
}

void CDialogoDebug::CheckDlgButton(int32_t id, bool marcado) {
    if (CControlDialogo* c = GetControl(id)) c->SetMarcado(marcado);
}

bool CDialogoDebug::IsDlgButtonChecked(int32_t id) const {
    const CControlDialogo* c = GetControl(id);
    return c && c->IsMarcado();
}
