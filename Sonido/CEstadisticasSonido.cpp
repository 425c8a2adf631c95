// Recording and scrolling of the sound timing samples.
#include "Sonido/CEstadisticasSonido.h"

#include "Plataforma/Reloj.h"

#include <algorithm>
#include <new>

float CEstadisticasSonido::s_ticksPorMs = 0.0f;

void CEstadisticasSonido::Init() {
    Free();
    m_historial = new (std::nothrow) CMuestra[TAM_HISTORIAL];
    m_lentos = new (std::nothrow) CLento[TAM_LENTOS];
    if (!m_historial || !m_lentos) {
        Free();
        return;
    }
    m_viejo = m_escribir = m_numHistorial = m_numLentos = 0;
    m_vista = 0;
    m_primeraHistorial = m_primeraLentos = 0;
    m_bSiguiendo = true;
    m_bBarras = false;
    s_ticksPorMs = float(double(plat::GetFrecuenciaContador()) * 0.001);
    m_bInicializado = true;
}

void CEstadisticasSonido::Free() {
    delete[] m_historial;
    delete[] m_lentos;
    m_historial = nullptr;
    m_lentos = nullptr;
    m_bInicializado = false;
}

void CEstadisticasSonido::AddMuestra() {
    if (!m_bInicializado) return;
    CMuestra& m = m_historial[m_escribir];
    m.valida = 1;
    m.total = 0;
    for (int i = 0; i < 15; ++i)
        if (i != 3) m.total += m.t[i];
    int lugar = 0;
    while (lugar < m_numLentos && m_lentos[lugar].muestra.total >= m.total)
        ++lugar;
    if (lugar < TAM_LENTOS) {
        for (int i = std::min(m_numLentos, TAM_LENTOS - 1); i > lugar; --i)
            m_lentos[i] = m_lentos[i - 1];
        m_lentos[lugar].marca = -1;
        m_lentos[lugar].muestra = m;
        if (m_numLentos < TAM_LENTOS) ++m_numLentos;
    }
    m_escribir = (m_escribir + 1) % TAM_HISTORIAL;
    if (m_numHistorial == TAM_HISTORIAL)
        m_viejo = (m_viejo + 1) % TAM_HISTORIAL;
    else
        ++m_numHistorial;
}

const CEstadisticasSonido::CMuestra* CEstadisticasSonido::GetHistorial(int j) const {
    if (!m_bInicializado || j < 0 || j >= m_numHistorial) return nullptr;
    return &m_historial[(m_viejo + j) % TAM_HISTORIAL];
}

void CEstadisticasSonido::SetPrimeraFilaHistorial(int fila) {
    m_primeraHistorial = std::min(std::max(fila, 0), Ventana(m_numHistorial, FILAS_VISIBLES));
    m_bSiguiendo = false;
}

void CEstadisticasSonido::SetPrimeraFilaLentos(int fila) {
    m_primeraLentos = std::min(std::max(fila, 0), Ventana(m_numLentos, FILAS_VISIBLES));
}

void CEstadisticasSonido::ScrollHistorial(int delta) {
    SetPrimeraFilaHistorial(m_primeraHistorial + delta);
}

void CEstadisticasSonido::ScrollLentos(int delta) {
    SetPrimeraFilaLentos(m_primeraLentos + delta);
}

void CEstadisticasSonido::FinHistorial() {
    m_primeraHistorial = Ventana(m_numHistorial, FILAS_VISIBLES);
    m_bSiguiendo = false;
}

int CEstadisticasSonido::GetColorCelda(float valor, float umbral) {
    if (valor >= umbral) return 3;
    float r = valor / umbral;
    return r < 0.3f ? 0 : r < 0.6f ? 1 : r < 0.8f ? 2 : 3;
}
