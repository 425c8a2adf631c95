// Where the program's data lie: the install folder, the disc folder and the extra mission catalogue,
// from the current directory and the installer's settings; and the command-line options that act
// once the program has started.
#pragma once

#include <string>

class COpcionesLinea;

class CDatosInstalacion {
public:
    static constexpr const char* kClaveRegistro = "SOFTWARE\\Orvane\\Zelm3\\Demo";
    ~CDatosInstalacion() { Free(); }
    int Init();
    void Free();
    void ReadRegistro();
    void SetValor(const char* nombre, const char* texto);

    const char* GetCarpetaInstalacion() const { return m_carpetaInstalacion.c_str(); }
    const char* GetCarpetaCD() const { return m_carpetaCD.c_str(); }
    const char* GetMisionExtra() const { return m_bMisionExtra ? m_misionExtra.c_str() : nullptr; }
    bool IsInicializado() const { return m_bInicializado; }

private:
    bool m_bInicializado = false;
    bool m_bMisionExtra = false;
    std::string m_misionExtra;
    std::string m_carpetaCD;
    std::string m_carpetaInstalacion;
};

extern CDatosInstalacion* g_pDatosInstalacion;

// Applies "Warp", "Rolling", "NoDraw", "NoLimitedFps", "PruebasRuxo" and "PruebasTalvaro", in that order,
// to the objects that exist.
void AplicaOpcionesLinea(const COpcionesLinea& opciones);
