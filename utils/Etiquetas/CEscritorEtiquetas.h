// Builds a tag-tree text in memory, one entry per line, indented by depth.
#pragma once

#include <cstdint>

class CEscritorEtiquetas {
public:
    CEscritorEtiquetas() = default;
    ~CEscritorEtiquetas() { Free(); }
    CEscritorEtiquetas(const CEscritorEtiquetas&) = delete;
    CEscritorEtiquetas& operator=(const CEscritorEtiquetas&) = delete;

    int Init();
    void Free();
    const char* GetTexto();

    void WriteInt(int32_t valor, const char* nombre);
    void WriteFloat(float valor, const char* nombre);
    void WriteBool(uint8_t valor, const char* nombre);
    void WriteCadena(const char* texto, const char* nombre);
    void WriteValor(const char* texto, const char* nombre);
    // Kind 0 a section, 1 a list; another kind writes only the name line.
    void OpenBloque(const char* nombre, int tipo);
    void OpenSeccion();
    void OpenLista();
    void CloseSeccion();
    void CloseLista();

    int GetProfundidad() const { return m_profundidad; }

private:
    void Append(const char* texto, uint32_t n);
    void Append(const char* texto);
    void SetProfundidad(int profundidad);
    void Entrada(const char* valor, const char* nombre);
    void Abre(char corchete);
    void Cierra(char corchete);

    bool m_bPropio = false;
    char* m_pTexto = nullptr;
    uint32_t m_capacidad = 0;
    uint32_t m_largo = 0;
    int m_profundidad = 0;
    char m_szSangria[2 * 255 + 1] = {};
};
