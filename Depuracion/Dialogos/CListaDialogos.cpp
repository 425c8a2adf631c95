// The open debug dialogs.
#include "Depuracion/Dialogos/CListaDialogos.h"

#include "Depuracion/Dialogos/CDialogoDebug.h"
#include "Depuracion/Dialogos/CVentanaDialogo.h"
#include "EngineGrafico/Libreria/CSuperficieDibujo.h"
#include "utils/Entrada/CEventoEntrada.h"

#include <algorithm>
#include <strings.h>

// Holds the open debug dialogs and a queue of those that ended, and passes them input, frame steps
// and drawing. AddCerrado only queues a dialog; the next Update takes it out of the open list and
// deletes it, so code still running inside that dialog keeps a live object. The dialog in m_activo
// is drawn last, over the others, and its pointer must be cleared before that dialog is deleted.
// While a list's lock count is above zero, the matching Add call leaves the list as it is.
CListaDialogos* g_pListaDialogos = nullptr;

bool CListaDialogos::IsDialogMessage(const CEventoEntrada& evento) {
    if (m_abiertos.empty() && m_cerrados.empty()) return false;
    std::vector<CDialogoDebug*> ventanas;
    ++m_bloqueoCerrados;
    ++m_bloqueoAbiertos;
    for (const std::vector<CDialogoDebug*>* lista : {&m_cerrados, &m_abiertos})
        for (CDialogoDebug* d : *lista)
            if (d->GetVentana() && int32_t(ventanas.size()) < MAX_VENTANAS) ventanas.push_back(d);
    // The dialog drawn on top is asked first.
    if (auto it = std::find(ventanas.begin(), ventanas.end(), m_activo); it != ventanas.end())
        std::rotate(ventanas.begin(), it, it + 1);
    // The locks cover only the gathering. The handlers below are called from a private copy, so
    // they may add to either list without upsetting the loop.
    --m_bloqueoAbiertos;
    --m_bloqueoCerrados;
    // Dialogs are only deleted by Update, so the handles stay good while they answer.
    bool tomado = false;
    for (CDialogoDebug* d : ventanas)
        if ((tomado = d->OnEvento(evento))) break;
    // A click elsewhere gives the keyboard back to the game.
    if (!tomado && evento.IsRaton() && evento.codigo != EV_RATON_MOVER) m_activo = nullptr;
    return tomado;
}

void CListaDialogos::Update() {
    std::vector<CDialogoDebug*> cerrados;
    // Swapped out first, so a dialog queued while these are being deleted waits in the new list
    // for the next Update.
    cerrados.swap(m_cerrados);
    for (CDialogoDebug* d : cerrados) {
        auto it = std::find(m_abiertos.begin(), m_abiertos.end(), d);
        // Only what the list owns is deleted, and only once.
        if (it == m_abiertos.end()) continue;
        // Leaves the list and m_activo before the delete, or Draw and the next event would reach a
        // dead object.
        m_abiertos.erase(it);
        Olvida(d);
        delete d;
    }
    ++m_bloqueoAbiertos;
    const std::vector<CDialogoDebug*> abiertos = m_abiertos;
    for (CDialogoDebug* d : abiertos)
        if (d->IsCreado()) d->Update();
    --m_bloqueoAbiertos;
}

CDialogoDebug* CListaDialogos::FindDialogo(const char* nombre) const {
    if (!nombre) return nullptr;
    for (CDialogoDebug* d : m_abiertos)
        if (strcasecmp(d->GetNombre(), nombre) == 0) return d;
    return nullptr;
}

void CListaDialogos::Free() {
    std::vector<CDialogoDebug*> abiertos;
    abiertos.swap(m_abiertos);
    // The queue owns nothing: an owned dialog waiting here is deleted through the open list.
    m_cerrados.clear();
    m_activo = nullptr;
    for (CDialogoDebug* d : abiertos)
        delete d;
}

void CListaDialogos::Draw(CSuperficieDibujo* superficie) {
    if (!superficie) return;
    SetEscritorio(superficie->GetClip().ancho, superficie->GetClip().alto);
    for (CDialogoDebug* d : m_abiertos)
        if (d != m_activo) d->Draw(superficie);
    if (m_activo) m_activo->Draw(superficie);
}

void CListaDialogos::AddAbierto(CDialogoDebug* dialogo) {
    if (m_bloqueoAbiertos == 0 && dialogo &&
        std::find(m_abiertos.begin(), m_abiertos.end(), dialogo) == m_abiertos.end())
        m_abiertos.push_back(dialogo);
}

void CListaDialogos::AddCerrado(CDialogoDebug* dialogo) {
    if (m_bloqueoCerrados == 0 && dialogo &&
        std::find(m_cerrados.begin(), m_cerrados.end(), dialogo) == m_cerrados.end())
        m_cerrados.push_back(dialogo);
    // Runs even when the lock skipped the queueing, so the ended dialog still gives up the
    // keyboard.
    if (m_activo == dialogo) m_activo = nullptr;
}

void CListaDialogos::Olvida(CDialogoDebug* dialogo) {
    if (m_activo == dialogo) m_activo = nullptr;
}

void CListaDialogos::Activa(CDialogoDebug* dialogo) {
    // The old window is switched off before the new one is switched on; in the other order,
    // activating the same dialog again would leave it marked inactive.
    if (m_activo && m_activo->GetVentana()) m_activo->GetVentana()->SetActiva(false);
    m_activo = dialogo;
    if (m_activo && m_activo->GetVentana()) m_activo->GetVentana()->SetActiva(true);
}
