// Ambient sources: delays, continuous loops, muting, and the list that runs the viewed scenario's.
#include "Sonido/CFuenteAmbiente.h"

#include "Sonido/CGestorDatosSonido.h"
#include "Sonido/CGestorSonidosFisicos.h"
#include "Sonido/CGestorSonidosStatic.h"
#include "Sonido/EnlacesMundoSonido.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"

#include <cstring>
#include <memory>
#include <new>

namespace {

CGestorSonidosFisicos* Gestor() {
    return GetMundoSonido().GetGestorSonidos();
}

} // namespace

int CFuenteAmbiente::Load(const CNodoEtiqueta* nodo) {
    Free();
    if (!nodo) return 0;
    if (const CNodoEtiqueta* xyz = nodo->GetHijo("XYZ")) {
        int32_t n = xyz->GetNumItems();
        m_puntos = n > 0 ? new (std::nothrow) float[size_t(n) * 3] : nullptr;
        if (m_puntos) {
            m_numPuntos = n;
            for (int32_t i = 0; i < n; ++i) {
                const CNodoEtiqueta* p = xyz->GetItem(i);
                for (int k = 0; k < 3; ++k) {
                    const CNodoEtiqueta* c = p ? p->GetItem(k) : nullptr;
                    m_puntos[3 * i + k] = c ? c->ToFloat() : 0.0f;
                }
            }
        }
    }
    char esc[32];
    nodo->GetCadena("ESC", esc, sizeof(esc), "");
    m_escenario = GetMundoSonido().GetNumEscenario(esc);
    m_bOmnipresente = nodo->GetBool("OMNIPRESENTE", false);
    char fli[8];
    nodo->GetCadena("FLISONIDO", fli, sizeof(fli), "");
    if (fli[0]) {
        char c[4] = {};
        std::memcpy(c, fli, strnlen(fli, sizeof(c)));
        m_codigo = CodigoSonido(c);
        if (CGestorSonidosFisicos* g = Gestor()) g->CargaSonido(m_codigo);
    }
    m_bContinuo = nodo->GetBool("CONTINUO", false);
    if (const CNodoEtiqueta* r = nodo->GetHijo("RETARDOS")) {
        int32_t n = r->GetNumItems();
        m_retardos = n > 0 ? new (std::nothrow) int32_t[size_t(n)] : nullptr;
        if (m_retardos) {
            m_numRetardos = n;
            for (int32_t i = 0; i < n; ++i)
                m_retardos[i] = r->GetItem(i) ? r->GetItem(i)->ToInt() : 0;
            m_cuenta = m_retardos[0];
        }
    }
    m_volumen = nodo->GetFloat("VOL", 0.75f);
    m_bCargado = true;
    return 0;
}

void CFuenteAmbiente::Free() {
    delete[] m_puntos;
    delete[] m_retardos;
    m_puntos = nullptr;
    m_retardos = nullptr;
    m_numPuntos = m_numRetardos = m_indiceRetardo = m_cuenta = m_handle = 0;
    m_codigo = 0;
    m_escenario = -1;
    m_bOmnipresente = m_bContinuo = false;
    m_volumen = 0.75f;
    m_bCargado = false;
}

void CFuenteAmbiente::Update() {
    if (m_bContinuo) return;
    if (--m_cuenta > 0) return;
    CGestorSonidosFisicos* g = Gestor();
    if (g && m_bOmnipresente)
        g->PlaySonido(m_codigo, m_escenario, m_volumen, 0.0f, CGestorSonidosStatic::GRUPO_AMBIENTE);
    else if (g && m_puntos)
        g->PlaySonidoEnPosicion(m_codigo, m_puntos, m_escenario, m_volumen,
                                CGestorSonidosStatic::GRUPO_AMBIENTE, nullptr);
    // Without delays a source plays once and falls silent: there is no next delay to wait.
    if (m_numRetardos == 0) {
        m_cuenta = 0x7FFFFFFF;
        return;
    }
    m_indiceRetardo = m_indiceRetardo + 1 < m_numRetardos ? m_indiceRetardo + 1 : 0;
    m_cuenta = m_retardos[m_indiceRetardo];
}

void CFuenteAmbiente::PlayContinuo() {
    CGestorSonidosFisicos* g = Gestor();
    if (!m_bContinuo || !g) return;
    if (m_bOmnipresente)
        m_handle = g->PlaySonidoPersistente(m_codigo, m_escenario, m_volumen, 0.0f,
                                            CGestorSonidosStatic::GRUPO_AMBIENTE);
    else
        m_handle = g->PlaySonidoEnPuntos(m_codigo, m_puntos, m_numPuntos, m_escenario, m_volumen,
                                         CGestorSonidosStatic::GRUPO_AMBIENTE);
}

void CFuenteAmbiente::StopContinuo() {
    if (CGestorSonidosFisicos* g = Gestor(); g && m_bContinuo) g->StopSonidoPersistente(m_handle);
}

void CFuenteAmbiente::SetMudo(bool mudo) {
    CGestorSonidosFisicos* g = Gestor();
    if (g && m_handle != 0) g->SetValorSonido(m_handle, mudo ? 0.0f : m_volumen);
}

void CGestorSonidosAmbiente::Load(const CNodoEtiqueta* lista) {
    Free();
    m_bPrimera = true;
    m_escenarioActual = -1;
    int32_t n = lista ? lista->GetNumItems() : 0;
    m_fuentes = new (std::nothrow) CFuenteAmbiente[n > 0 ? size_t(n) : 1];
    if (!m_fuentes) return;
    // The sources of each scenario stay together, in the order of the file.
    int32_t k = 0;
    std::unique_ptr<bool[]> hecho(new (std::nothrow) bool[n > 0 ? size_t(n) : 1]());
    for (int32_t i = 0; i < n && hecho; ++i) {
        if (hecho[i]) continue;
        char esc[32];
        lista->GetItem(i)->GetCadena("ESC", esc, sizeof(esc), "");
        for (int32_t j = i; j < n; ++j) {
            char otro[32];
            lista->GetItem(j)->GetCadena("ESC", otro, sizeof(otro), "");
            if (hecho[j] || std::strcmp(esc, otro) != 0) continue;
            hecho[j] = true;
            m_fuentes[k++].Load(lista->GetItem(j));
        }
    }
    m_numFuentes = k;
    m_bCargado = true;
}

void CGestorSonidosAmbiente::Free() {
    delete[] m_fuentes;
    m_fuentes = nullptr;
    m_numFuentes = 0;
    m_bCargado = false;
}

void CGestorSonidosAmbiente::StopEscenario(int32_t escenario) {
    for (int32_t i = 0; i < m_numFuentes; ++i)
        if (m_fuentes[i].GetEscenario() == escenario) m_fuentes[i].Stop();
}

void CGestorSonidosAmbiente::SetPausa(bool pausa) {
    if (pausa == m_bPausado) return;
    for (int32_t i = 0; i < m_numFuentes; ++i)
        m_fuentes[i].SetSilencio(pausa);
    m_bPausado = pausa;
}

void CGestorSonidosAmbiente::Update() {
    if (!m_bCargado) return;
    int32_t activo = GetVistaSonido().GetEscenarioActivo();
    bool cambio = false;
    if (activo != m_escenarioActual || m_bPrimera) {
        if (m_escenarioActual != -1) StopEscenario(m_escenarioActual);
        m_escenarioActual = activo;
        m_bPrimera = false;
        cambio = true;
    }
    if (m_bPausado || activo == -1) return;
    for (int32_t i = 0; i < m_numFuentes; ++i) {
        if (m_fuentes[i].GetEscenario() != activo) continue;
        m_fuentes[i].Update();
        if (cambio) m_fuentes[i].Start();
    }
}
