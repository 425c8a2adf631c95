// Recording and scrolling of the sound timing samples.
#include "Sonido/CEstadisticasSonido.h"

#include "Plataforma/Reloj.h"
#include "Sonido/CGestorDatosSonido.h"
#include "Sonido/CLienzoDebug.h"

#include <algorithm>
#include <iterator>
#include <new>

// Keeps timing samples in two forms and draws them as a table: a ring with the latest ones, and a
// list of the slowest in descending order of total. AddMuestra completes the sample in the slot
// m_escribir, copies it into the slow list if it ranks there, and moves the ring on. Print shows a
// window of rows from both through PrintFila, whose cells come from Celdas. Init must have
// succeeded, or AddMuestra and Print do nothing.
float CEstadisticasSonido::s_ticksPorMs = 0.0f;

void CEstadisticasSonido::Init() {
    Free();
    m_historial = new (std::nothrow) CMuestra[TAM_HISTORIAL];
    m_lentos = new (std::nothrow) CLento[TAM_LENTOS];
    // The two arrays stand or fall together, so that m_bInicializado alone vouches for both.
    if (!m_historial || !m_lentos) {
        Free();
        return;
    }
    m_viejo = m_escribir = m_numHistorial = m_numLentos = 0;
    m_vista = 0;
    m_primeraHistorial = m_primeraLentos = 0;
    m_bSiguiendo = true;
    m_bBarras = false;
    // Counter ticks in a millisecond: a counter of 10000000 per second gives 10000.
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

// The times t must already be in the slot m_escribir; this call adds them up and closes the
// sample.
void CEstadisticasSonido::AddMuestra() {
    if (!m_bInicializado) return;
    CMuestra& m = m_historial[m_escribir];
    m.valida = 1;
    m.total = 0;
    // t[3] stays out of the total; view 1 shows it in a column of its own.
    for (int i = 0; i < 15; ++i)
        if (i != 3) m.total += m.t[i];
    int lugar = 0;
    // Equal totals go after the earlier ones: a 5 entering 9, 5, 5, 2 takes place 3. A sample
    // slower than none in a full list ends past it and is not kept.
    while (lugar < m_numLentos && m_lentos[lugar].muestra.total >= m.total)
        ++lugar;
    if (lugar < TAM_LENTOS) {
        // Shifts from the back so that no entry is overwritten before it is copied; in a full list
        // the last one drops out.
        for (int i = std::min(m_numLentos, TAM_LENTOS - 1); i > lugar; --i)
            m_lentos[i] = m_lentos[i - 1];
        m_lentos[lugar].marca = -1;
        m_lentos[lugar].muestra = m;
        if (m_numLentos < TAM_LENTOS) ++m_numLentos;
    }
    m_escribir = (m_escribir + 1) % TAM_HISTORIAL;
    // Once the ring is full, the slot just written was the oldest, so the start advances with the
    // write position. Before that, only the count grows.
    if (m_numHistorial == TAM_HISTORIAL)
        m_viejo = (m_viejo + 1) % TAM_HISTORIAL;
    else
        ++m_numHistorial;
}

// j counts from the oldest sample, 0, to the newest, m_numHistorial - 1, whatever their place in
// the ring.
const CEstadisticasSonido::CMuestra* CEstadisticasSonido::GetHistorial(int j) const {
    if (!m_bInicializado || j < 0 || j >= m_numHistorial) return nullptr;
    return &m_historial[(m_viejo + j) % TAM_HISTORIAL];
}

void CEstadisticasSonido::SetPrimeraFilaHistorial(int fila) {
    m_primeraHistorial = std::min(std::max(fila, 0), Ventana(m_numHistorial, FILAS_VISIBLES));
    // Without this, the next Print would jump back to the latest rows and undo the scroll.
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
    // Tested before the division, so a threshold of 0 with a value of 0 gives 3 and does not
    // divide. With a threshold of 1.0, 0.2 gives 0, 0.5 gives 1, 0.7 gives 2 and 0.9 gives 3.
    if (valor >= umbral) return 3;
    float r = valor / umbral;
    return r < 0.3f ? 0 : r < 0.6f ? 1 : r < 0.8f ? 2 : 3;
}

namespace {

struct CCelda {
    float valor, umbral;
    int desplazamiento; // in steps of 8 pixels
};

// The value cells of a sample in a view, in their order.
int Celdas(int vista, const CEstadisticasSonido::CMuestra& m, CCelda celdas[7]) {
    const float* t = m.t;
    // What remains is t[8] to t[14]; t[3] is not subtracted because the total never held it.
    const float resto = m.total - (t[7] + t[5] + t[4] + t[2] + t[1] + t[0] + t[6]);
    // In each view the cells after the first add up to the total, apart from t[3] in view 1. Their
    // number and order must match the headings in Print.
    switch (vista) {
    case 0: {
        const CCelda c[] = {{m.total, 1.0f, 0},
                            {t[11], 0.1f, 1},
                            {t[13], 0.1f, 1},
                            {t[12], 0.1f, 0},
                            {t[14] + t[10] + t[9] + t[8], 0.1f, 2},
                            {t[7] + t[6] + t[5] + t[4] + t[2] + t[1] + t[0], 1.0f, 2}};
        std::copy(std::begin(c), std::end(c), celdas);
        return 6;
    }
    case 1: {
        const CCelda c[] = {{m.total, 1.0f, 0}, {t[1], 0.1f, 0}, {t[7] + t[5] + t[6], 0.1f, 2},
                            {t[2], 0.1f, 2},    {t[3], 0.1f, 0}, {t[4] + t[0], 0.1f, 0},
                            {resto, 1.0f, 1}};
        std::copy(std::begin(c), std::end(c), celdas);
        return 7;
    }
    default: {
        const CCelda c[] = {{m.total, 1.0f, 0},
                            {t[5], 0.1f, 0},
                            {t[6], 0.1f, 2},
                            {t[7], 0.1f, 4},
                            {t[4] + t[2] + t[1] + t[0], 0.1f, 0},
                            {resto, 1.0f, 1}};
        std::copy(std::begin(c), std::end(c), celdas);
        return 6;
    }
    }
}

void PrintFila(CLienzoDebug* lienzo, int vista, bool barras, int32_t y,
               const CEstadisticasSonido::CMuestra* m) {
    if (!m || !m->valida) return;
    char letras[5];
    LetrasCodigo(m->codigo, letras);
    lienzo->Printf(0, y, COLOR_DEBUG_BLANCO, "%s %7d", letras, int(m->vuelta));
    CCelda celdas[7];
    const int n = Celdas(vista, *m, celdas);
    // Starts one step back because the loop advances before drawing; the first cell lands at 104.
    int32_t x = 104 - 56;
    for (int i = 0; i < n; ++i) {
        const CCelda& c = celdas[i];
        x += 56 + 8 * c.desplazamiento;
        static constexpr uint32_t kColores[4] = {COLOR_DEBUG_VERDE, COLOR_DEBUG_AMARILLO, COLOR_DEBUG_NARANJA,
                                                 COLOR_DEBUG_ROJO};
        const uint32_t color = kColores[CEstadisticasSonido::GetColorCelda(c.valor, c.umbral)];
        // A bar stands for a share of the threshold, right-aligned in 48 pixels: 0.5 of 1.0 draws
        // 24. A value at or over the threshold is printed as a number, since its bar would not
        // fit.
        if (barras && c.valor < c.umbral) {
            const int32_t ancho = int32_t(c.valor / c.umbral * 48.0f);
            lienzo->Barra(x + 48 - ancho, y, ancho, 12, color);
        } else {
            lienzo->Printf(x, y, color, "%6.2f", double(c.valor));
        }
    }
}

} // namespace

void CEstadisticasSonido::Print(CLienzoDebug* lienzo) {
    if (!lienzo || !m_bInicializado) return;
    if (m_bSiguiendo) m_primeraHistorial = Ventana(m_numHistorial, FILAS_VISIBLES);
    static constexpr const char* kCabeceras[3][2] = {
        {" FLI VUELTAP TTotal TSetVol TSetFreq TSetPan TOtros TSounDev",
         "---- ------- ------ ------- -------- ------- ------ --------"},
        {" FLI VUELTAP TTotal TCrDSB TCrNotif TCopyPCM TSPlay TOtros TGestor",
         "---- ------- ------ ------ -------- -------- ------ ------ -------"},
        {" FLI VUELTAP TTotal TQuery TCrEvent TSetNotPos TOtros TGestor",
         "---- ------- ------ ------ -------- ---------- ------ -------"}};
    // The view indexes kCabeceras, so a value outside 0 to 2 falls back to 0.
    const int vista = m_vista >= 0 && m_vista <= 2 ? m_vista : 0;
    lienzo->Texto(0, 28, COLOR_DEBUG_CIAN, kCabeceras[vista][0]);
    lienzo->Texto(0, 44, COLOR_DEBUG_CIAN, kCabeceras[vista][1]);
    lienzo->Texto(0, 60, COLOR_DEBUG_CIAN, " ...........los mas tardones.................");
    int32_t y = 76;
    for (int j = 0; j < FILAS_VISIBLES; ++j, y += 16) {
        // Rows past the last entry get null, which PrintFila skips, while y still advances; the
        // history heading therefore keeps its place.
        const int k = m_primeraLentos + j;
        PrintFila(lienzo, vista, m_bBarras, y, k < m_numLentos ? &m_lentos[k].muestra : nullptr);
    }
    lienzo->Texto(0, y, COLOR_DEBUG_CIAN, " ..................historial.................");
    y += 16;
    for (int j = 0; j < FILAS_VISIBLES; ++j, y += 16)
        PrintFila(lienzo, vista, m_bBarras, y, GetHistorial(m_primeraHistorial + j));
}
