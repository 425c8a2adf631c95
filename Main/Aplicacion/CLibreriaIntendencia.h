// The supply-depot picture library "DATA\INTENDENCIA\Intendencia.grl", held while the application
// lives.
#pragma once

class CLibreriaGrafica;
class CFactoriaGRL;

class CLibreriaIntendencia {
public:
    static constexpr const char* kFichero = "DATA\\INTENDENCIA\\Intendencia.grl";

    ~CLibreriaIntendencia() { Free(); }
    int Load(); // 0 when found, 1 when not
    void Free();
    bool IsCargada() const { return m_bCargada; }
    CLibreriaGrafica* GetLibreria() const { return m_pLibreria; }

private:
    bool m_bCargada = false;
    CLibreriaGrafica* m_pLibreria = nullptr;
    CFactoriaGRL* m_pFactoria = nullptr; // the cache it came from, or null when read directly
};
