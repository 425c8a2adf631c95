// Asks hosts about their sessions without joining them, each over a link of its own: the answers make
// the session list a player picks from. The list is bounded, and a host that does not answer in time
// is given up, so a dead address never holds the list up.
#pragma once

#include "Plataforma/Red/EnlaceRed.h"
#include "Plataforma/Red/SesionRed.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plat {

struct CSesionEnumerada {
    CDescripcionSesion desc;
    int32_t maxJugadores = 0;
    std::string direccion;
    uint16_t puerto = 0;
};

class CEnumeradorSesiones {
public:
    using FabricaEnlace = std::function<std::unique_ptr<IEnlaceRed>()>;
    static constexpr size_t MAX_SESIONES = 16;
    static constexpr size_t MAX_CONSULTAS = 16;
    static constexpr uint32_t ESPERA_MS = 3000;

    explicit CEnumeradorSesiones(FabricaEnlace fabrica) : m_fabrica(std::move(fabrica)) {}
    // Starts asking the host at the address; 0, or 1 when no link can be made or too many are asking.
    int32_t Consulta(const char* direccion, uint16_t puerto);
    // Pumps the links: answers join the list (a host already in it is refreshed); a host that is gone
    // or silent past the wait is given up and leaves the list.
    void Update();
    bool IsEnCurso() const { return !m_consultas.empty(); }
    const std::vector<CSesionEnumerada>& GetSesiones() const { return m_sesiones; }
    void Vacia();
    // Answers that were malformed, or that would pass the list's bound, dropped.
    uint32_t GetRechazadas() const { return m_rechazadas; }

private:
    struct CConsulta {
        std::unique_ptr<IEnlaceRed> enlace;
        std::string direccion;
        uint16_t puerto = 0;
        uint32_t desde = 0;
        bool hecha = false;
        bool respondida = false;
    };
    bool Atiende(CConsulta& c);

    FabricaEnlace m_fabrica;
    std::vector<CConsulta> m_consultas;
    std::vector<CSesionEnumerada> m_sesiones;
    uint32_t m_rechazadas = 0;
};

} // namespace plat
