// The network lobby's flow without its windows: a player asks a host for its session and lists it,
// creates a session or joins a listed one, the host sets the game's settings and everyone sees them,
// the host moves everyone on to the unit places, fills them in order of arrival and starts the game.
// Every message the lobby takes is checked on arrival (kind, size, fields) and what only the host
// says is taken only from the host. A lost host or a closed session sends the player back to the
// session list with a notice: nothing waits for a machine that is gone.
#pragma once

#include "Red/CamposMensajeRed.h"
#include "Red/CMensajeRed.h"

#include "Plataforma/Red/EnumeradorSesiones.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>

class CPartidaRed;
class CSesionDirectPlay;

class CVestibuloRed {
public:
    enum EFase : int32_t { NINGUNA = 0, SESIONES, UNIENDO, DATOS, UNIDADES, EMPEZADA };
    // Results of the player's steps: the message box the window shows for each failure.
    enum EResultado : int32_t { OK = 0, ERROR_CONEXION = 1, DIRECCION_INVALIDA = 2, VERSION_DISTINTA = 3 };
    // Why the lobby went back to the session list, for the window's notice.
    enum EAviso : int32_t {
        SIN_AVISO = 0,
        AVISO_SERVIDOR_FUERA,
        AVISO_EXPULSADO,
        AVISO_TARDONES,
        AVISO_UNION_FALLIDA
    };
    static constexpr int32_t NUM_PLAZAS = CamposRed::NUM_PLAZAS;
    static constexpr uint16_t PUERTO_DEFECTO = 27960;
    // Updates of the unit window between two unanswered joins: a join that has not opened by then fails.
    static constexpr int32_t FRAMES_UNION = 25 * 20;

    int32_t Init(CSesionDirectPlay* sesion, CPartidaRed* partida, int32_t version);
    void Free();

    // An address's first word must have at least four characters.
    static bool IsDireccionValida(const char* texto);
    // Asks the host at "address[:port]" for its session (the session list follows).
    int32_t Conecta(const char* direccion);
    void Refresca();
    int32_t GetNumSesiones() const;
    // Creates a session named "(profile)" with the profile's name as player name.
    int32_t Crea(const std::u16string& perfil);
    // Joins the n-th listed session; VERSION_DISTINTA when its data version is not ours.
    int32_t Une(int32_t n, const std::u16string& perfil);
    // Back to the session list: the session closes, the list is asked again.
    void Cierra();
    // Out of the lobby: the session closes and the list is forgotten.
    void Desconecta();

    // Once per update of a lobby window: the session is pumped and every queued message handled.
    void Update();

    // The settings (the host changes them; everyone sees them).
    const CamposRed::CSesion& GetDatos() const { return m_datos; }
    void SetDatos(const CamposRed::CSesion& d);
    // The host moves everyone on to the unit places.
    int32_t ConfirmaDatos();
    // The unit places, by player id (-1 free).
    const std::array<int32_t, NUM_PLAZAS>& GetPlazas() const { return m_plazas; }
    int32_t GetPlazaLocal() const;
    // The host starts the game: 0, or 1 when not the host, not at the unit places or a place is empty
    // while a player has none.
    int32_t Empieza();
    // A chat line from the typing field: "name: text", sent to all.
    void EnviaChat(const std::u16string& texto);

    EFase GetFase() const { return m_fase; }
    CSesionDirectPlay* GetSesion() const { return m_sesion; }
    bool IsHost() const;
    EAviso TomaAviso() {
        const EAviso a = m_aviso;
        m_aviso = SIN_AVISO;
        return a;
    }
    // What the game is started with, once EMPEZAR_PARTIDA came from the host.
    const CamposRed::CEmpezar& GetEmpezar() const { return m_empezar; }
    // The game starts on this machine (the application's network mission start).
    std::function<void(const CamposRed::CEmpezar&, const std::array<int32_t, NUM_PLAZAS>&)> empieza;
    // The link each question and each session uses (ENet unless a test says otherwise).
    plat::CEnumeradorSesiones::FabricaEnlace fabrica;

private:
    void Trata(std::unique_ptr<CMensajeRed> m);
    bool DelHost(const CMensajeRed& m) const;
    void AsignaPlazas();
    void EnviaPlazas();
    void EnviaDatos(int32_t tipo);
    void Vuelve(EAviso aviso);
    void EntraDatos();

    CSesionDirectPlay* m_sesion = nullptr;
    CPartidaRed* m_partida = nullptr;
    int32_t m_version = 0;
    EFase m_fase = NINGUNA;
    EAviso m_aviso = SIN_AVISO;
    std::string m_direccion;
    uint16_t m_puerto = PUERTO_DEFECTO;
    CamposRed::CSesion m_datos;
    std::array<int32_t, NUM_PLAZAS> m_plazas{-1, -1, -1, -1};
    CamposRed::CEmpezar m_empezar;
    int32_t m_framesUnion = 0;
};

CVestibuloRed& GetVestibuloRed();
