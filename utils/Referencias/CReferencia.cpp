// Weak references and the ring that nulls them.
#include "utils/Referencias/CReferencia.h"

void CListaReferencias::Init() {
    m_objeto = nullptr;
    // An empty ring is the head linked to itself, so linking and unlinking need no null checks.
    m_sig = m_ant = this;
}

void CListaReferencias::ClearAll() {
    CEslabonReferencia* e = m_sig;
    while (e && e != this) {
        CEslabonReferencia* sig = e->m_sig;
        if (e->m_objeto) {
            e->m_ant->m_sig = e->m_sig;
            e->m_sig->m_ant = e->m_ant;
            e->m_objeto = nullptr;
        }
        e = sig;
    }
    Init();
}

CReferencia::CReferencia(const CReferencia& otra) : CEslabonReferencia() {
    if (otra.m_objeto) EnlazaJunto(otra);
}

CReferencia& CReferencia::operator=(const CReferencia& otra) {
    // Without this test Clear would empty the very reference about to be copied.
    if (this == &otra) return *this;
    Clear();
    if (otra.m_objeto)
        EnlazaJunto(otra);
    else
        m_sig = m_ant = nullptr;
    return *this;
}

void CReferencia::Set(void* objeto, CListaReferencias* anillo) {
    Clear();
    if (!objeto || !anillo) {
        m_objeto = nullptr;
        m_sig = m_ant = nullptr;
        return;
    }
    m_objeto = objeto;
    m_ant = anillo;
    m_sig = anillo->m_sig;
    // The old first link is still reached through the head here, so this must come before the head
    // is redirected.
    anillo->m_sig->m_ant = this;
    anillo->m_sig = this;
}

void CReferencia::Clear() {
    // m_objeto doubles as the linked flag: while it is null, m_sig and m_ant may be null or stale
    // and must not be followed.
    if (!m_objeto) return;
    m_ant->m_sig = m_sig;
    m_sig->m_ant = m_ant;
    m_objeto = nullptr;
}

void CReferencia::EnlazaJunto(const CReferencia& otra) {
    CEslabonReferencia* ant = const_cast<CReferencia*>(&otra);
    m_objeto = otra.m_objeto;
    m_ant = ant;
    m_sig = ant->m_sig;
    ant->m_sig->m_ant = this;
    ant->m_sig = this;
}
