// Where the program's data lie: the install folder, the disc folder and the extra mission catalogue,
// from the current directory and the installer's settings.
#pragma once

#include <string>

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
