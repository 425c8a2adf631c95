// The session list's questions and answers, one link per host asked.
#include "Plataforma/Red/EnumeradorSesiones.h"

#include "Plataforma/Reloj.h"
#include "Plataforma/Traza.h"

#include <algorithm>

namespace plat {

// Asks each host over its own link and collects the replies in a list keyed by address and port.
// Consulta only opens the link; repeated calls to Update then send the question, read the reply
// and close the link once the question is over, whatever the outcome.
int32_t CEnumeradorSesiones::Consulta(const char* direccion, uint16_t puerto) {
    // The limit is on questions still open, not on sessions listed.
    if (m_consultas.size() >= MAX_CONSULTAS || !m_fabrica) return 1;
    CConsulta c;
    c.enlace = m_fabrica();
    c.direccion = direccion && *direccion ? direccion : "127.0.0.1";
    c.puerto = puerto;
    // The wait starts before connecting, so it covers the connection as well as the answer.
    c.desde = GetTickCount();
    if (!c.enlace || c.enlace->Conecta(c.direccion.c_str(), puerto) != 0) {
        Traza("Red: no se puede preguntar por sesiones en %s:%u", c.direccion.c_str(), unsigned(puerto));
        return 1;
    }
    m_consultas.push_back(std::move(c));
    return 0;
}

// One question's events; false once it is over (answered, refused, or its host gone).
bool CEnumeradorSesiones::Atiende(CConsulta& c) {
    CEventoEnlace e;
    while (c.enlace->Recibe(&e)) {
        if (e.tipo == CEventoEnlace::CONECTADO) {
            const std::vector<uint8_t> q = MarcoConsulta();
            c.enlace->Envia(0, q.data(), uint32_t(q.size()));
            c.hecha = true;
        } else if (e.tipo == CEventoEnlace::DESCONECTADO) {
            return false;
        } else if (e.tipo == CEventoEnlace::DATOS) {
            CSesionEnumerada s;
            // Data that arrives before the question was sent is rejected like an unreadable reply.
            // Either way the question ends unanswered, so Update also removes the host's earlier
            // entry.
            if (!c.hecha || !LeeRespuestaConsulta(e.datos, &s.desc, &s.maxJugadores)) {
                ++m_rechazadas;
                Traza("Red: respuesta de sesion malformada de %s:%u", c.direccion.c_str(),
                      unsigned(c.puerto));
                return false;
            }
            // This mark keeps the host's entry in the list when Update closes the question.
            c.respondida = true;
            s.direccion = c.direccion;
            s.puerto = c.puerto;
            auto it = std::find_if(m_sesiones.begin(), m_sesiones.end(), [&](const CSesionEnumerada& o) {
                return o.direccion == s.direccion && o.puerto == s.puerto;
            });
            if (it != m_sesiones.end()) {
                *it = std::move(s);
            } else if (m_sesiones.size() < MAX_SESIONES) {
                m_sesiones.push_back(std::move(s));
            } else {
                ++m_rechazadas;
                Traza("Red: la lista de sesiones esta llena; %s:%u no entra", c.direccion.c_str(),
                      unsigned(c.puerto));
            }
            return false;
        }
    }
    // Tested only after the waiting events are read, so a reply already queued counts even if
    // late. Unsigned subtraction spans a counter wrap: from 0xFFFFFF00 to 0x100 is 512 ms.
    if (GetTickCount() - c.desde >= ESPERA_MS) {
        Traza("Red: %s:%u no contesta en %u ms", c.direccion.c_str(), unsigned(c.puerto), ESPERA_MS);
        return false;
    }
    return true;
}

void CEnumeradorSesiones::Update() {
    for (size_t i = 0; i < m_consultas.size();) {
        if (Atiende(m_consultas[i])) {
            // The index moves only past open questions; erasing one brings the next into the same
            // position.
            ++i;
            continue;
        }
        CConsulta& c = m_consultas[i];
        // A host that no longer answers leaves the list.
        if (!c.respondida)
            m_sesiones.erase(std::remove_if(m_sesiones.begin(), m_sesiones.end(),
                                            [&](const CSesionEnumerada& o) {
                                                return o.direccion == c.direccion && o.puerto == c.puerto;
                                            }),
                             m_sesiones.end());
        c.enlace->Cierra();
        // Erasing comes last because c refers to this element.
        m_consultas.erase(m_consultas.begin() + long(i));
    }
}

void CEnumeradorSesiones::Vacia() {
    for (CConsulta& c : m_consultas)
        c.enlace->Cierra();
    m_consultas.clear();
    // The count of rejected answers is kept when the list is emptied.
    m_sesiones.clear();
}

} // namespace plat
