// Who is playing what: the current profile and mission, and the saved-game names they give.
#pragma once

#include <cstdint>

class CPerfil;
class IAplicacionMision;

class CPartidaJugador {
public:
    CPartidaJugador() = default;
    ~CPartidaJugador() { Free(); }

    int Init();
    // The application that takes this slot's requests; none drops them.
    void SetAplicacion(IAplicacionMision* aplicacion) { m_pAplicacion = aplicacion; }
    void Free() { m_bInicializado = false; }

    void SetMision(int32_t mision) { m_mision = mision; }
    int32_t GetMision() const { return m_mision; }
    CPerfil* GetPerfil() const;
    const char* GetNombreMision() const;

    void StartMision(bool directo);
    void StartMisionAlternativa();
    void StartMisionGrabando(const char* fichero, int32_t a, int32_t b);
    void StartReproduccion(const char* fichero, const char* carpeta, int32_t b1, int32_t b2, int32_t b3,
                           int32_t b4, int32_t b5);
    // The application goes on recording from the quick-rolling recording's last quick save.
    void ContinuaGrabacionRapida();
    int32_t StartSiguienteMision();
    int32_t GetIdSiguienteMision() const;
    bool HasSiguienteMision() const { return GetIdSiguienteMision() != -1; }
    void SetSiguienteEnPerfil();
    // The profile notes whether the mission now played is the campaign's last: a main mission with no
    // mission after it.
    void MarcaUltimaMision(int32_t mision);

    bool LoadQuickSave();
    bool LoadQuickSaveR();
    void SaveQuickSave();
    bool LoadPartida(int slot);
    void SavePartida(int slot);
    void GetFicheroQuickSave(char* buffer, int longitud) const;
    void GetFicheroQuickSaveR(char* buffer, int longitud) const;
    void GetFicheroPartida(int slot, char* buffer, int longitud) const;
    bool ExisteQuickSave() const;
    bool ExisteQuickSaveR() const;
    bool ExistePartida(int slot) const;
    void SetPartidaEnPerfil(int slot, const char16_t* nombre, const char* texto1, const char* texto2);

    bool IsInicializado() const { return m_bInicializado; }

    int32_t perfil = -1; // written directly by the profile menus and the program's entry

private:
    bool m_bInicializado = false;
    int32_t m_mision = -1;
    IAplicacionMision* m_pAplicacion = nullptr;
};

extern CPartidaJugador* g_pPartidaJugador;
