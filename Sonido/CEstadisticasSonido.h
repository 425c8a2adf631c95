// Timing samples of sound operations for the developer page: a history of the last 500 and the
// 20 slowest, each split into up to fifteen phase times in milliseconds.
#pragma once

#include <cstdint>

class CLienzoDebug;

class CEstadisticasSonido {
public:
    static constexpr int TAM_HISTORIAL = 500;
    static constexpr int TAM_LENTOS = 20;
    static constexpr int FILAS_VISIBLES = 10;

    struct CMuestra {
        float t[15] = {};
        float total = 0;
        int32_t vuelta = 0;
        uint32_t codigo = 0;
        uint8_t valida = 0;
    };
    struct CLento {
        int32_t marca = 0;
        CMuestra muestra;
    };

    ~CEstadisticasSonido() { Free(); }
    void Init();
    void Free();
    // The sample to fill before AddMuestra.
    CMuestra& GetMuestraActual() { return m_historial[m_escribir]; }
    void AddMuestra();
    void SetPrimeraFilaHistorial(int fila);
    void SetPrimeraFilaLentos(int fila);
    void ScrollHistorial(int delta);
    void ScrollLentos(int delta);
    void FinHistorial();
    void SetVista(int vista) { m_vista = vista; }
    void SetBarras(bool barras) { m_bBarras = barras; }

    // The sample at row j of the history counted from the oldest; null beyond the held ones.
    const CMuestra* GetHistorial(int j) const;
    const CLento& GetLento(int j) const { return m_lentos[j]; }
    int GetNumHistorial() const { return m_numHistorial; }
    int GetNumLentos() const { return m_numLentos; }
    int GetPrimeraFilaHistorial() const { return m_primeraHistorial; }
    int GetPrimeraFilaLentos() const { return m_primeraLentos; }
    int GetIndiceViejo() const { return m_viejo; }
    bool IsSiguiendo() const { return m_bSiguiendo; }

    // The colour class of a value cell: 0 green, 1 yellow, 2 orange, 3 red (also at or above the
    // threshold, where it is always drawn as text).
    static int GetColorCelda(float valor, float umbral);

    // The developer page: the view's headers, the slowest samples and the history.
    void Print(CLienzoDebug* lienzo);

private:
    static int Ventana(int numero, int filas) { return numero - filas > 0 ? numero - filas : 0; }

    bool m_bInicializado = false;
    CMuestra* m_historial = nullptr;
    CLento* m_lentos = nullptr;
    int m_viejo = 0, m_escribir = 0, m_numHistorial = 0, m_numLentos = 0;
    int32_t m_vista = 0;
    int m_primeraHistorial = 0, m_primeraLentos = 0;
    bool m_bSiguiendo = true;
    bool m_bBarras = false;
    static float s_ticksPorMs;
};
