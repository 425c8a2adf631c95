// The interface's part of a saved game: the mode block, the cursor and latches, the speech skip
// counter, every controller's own record and the active controller's name. Reading checks every
// count and value and takes the state over only when the whole part read well.
#include "Interfaz/Mando/CSupraInterfaz.h"
#include "Interfaz/Provisionales/CTerminalInterfaz.h"
#include "Interfaz/Provisionales/ControladoresProvisionales.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// The terminal has 200 owner slots; 0 and 1 are the interface's and the multiple controller's.
constexpr int32_t kMaxControladores = 198;
const char kNombreMultiple[] = "MULTIPLE";

int32_t Falla(const char* motivo) {
    plat::Traza("Interfaz: la partida guardada no se lee: %s", motivo);
    return 1;
}

} // namespace

int32_t CSupraInterfaz::Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) {
    if (!flujo) return 1;
    uint8_t inicializado = m_bInicializado;
    if (SerializeU8(bEscribe, &inicializado, flujo) != 0) return bEscribe ? 1 : Falla("truncada");
    if (!inicializado) return 0;
    if (!bEscribe && !m_bInicializado) return Falla("el interfaz no esta iniciado");

    int32_t bloque[4] = {m_modoReservado, m_modo, m_modoAnterior, m_tipoActivo};
    int32_t cursor = m_cursor, saltos = m_saltosVoz;
    uint8_t latches[2] = {m_bLatchCamara, m_bLatchMirar};
    int32_t r = 0;
    for (int32_t& v : bloque)
        r |= SerializeI32(bEscribe, &v, flujo);
    r |= SerializeI32(bEscribe, &cursor, flujo);
    r |= SerializeU8(bEscribe, &latches[0], flujo);
    r |= SerializeU8(bEscribe, &latches[1], flujo);
    r |= SerializeI32(bEscribe, &saltos, flujo);
    int32_t n = GetNumControladores();
    r |= SerializeI32(bEscribe, &n, flujo);
    if (r) return bEscribe ? 1 : Falla("truncada");

    if (bEscribe) {
        for (auto& c : m_controladores)
            if (c->Serialize(1, flujo) != 0) return 1;
        uint32_t multiple = m_pMultiple ? 1 : 0;
        if (SerializeU32(1, &multiple, flujo) != 0 || (m_pMultiple && m_pMultiple->Serialize(1, flujo) != 0))
            return 1;
        uint32_t activo = m_pActivo ? 1 : 0;
        if (SerializeU32(1, &activo, flujo) != 0) return 1;
        if (m_pActivo) {
            char nombre[CControladorInterfaz::TAM_NOMBRE] = {};
            std::snprintf(nombre, sizeof(nombre), "%s", m_pActivo->GetNombre());
            if (flujo->Write(nombre, sizeof(nombre)) != int32_t(sizeof(nombre))) return 1;
        }
        return 0;
    }

    if (bloque[1] < MODO_NORMAL || bloque[1] > MODO_PARACAIDISTA || bloque[2] < MODO_NORMAL ||
        bloque[2] > MODO_PARACAIDISTA)
        return Falla("modo fuera de rango");
    if (bloque[3] < CONTROLADOR_NINGUNO || bloque[3] > CONTROLADOR_MULTIPLE)
        return Falla("tipo de controlador");
    if (n < 0 || n > kMaxControladores) return Falla("numero de controladores");
    std::vector<std::unique_ptr<CControladorMochila>> controladores;
    for (int32_t i = 0; i < n; ++i) {
        auto c = std::make_unique<CControladorMochila>();
        if (c->Serialize(0, flujo) != 0) return Falla("controlador");
        if (c->IsInicializado()) controladores.push_back(std::move(c));
    }
    uint32_t hayMultiple = 0;
    if (SerializeU32(0, &hayMultiple, flujo) != 0) return Falla("truncada");
    auto multiple = std::make_unique<CControladorMultiple>();
    if (hayMultiple ? multiple->Serialize(0, flujo) != 0 : multiple->Load() != 0)
        return Falla("seleccion multiple");
    if (!multiple->IsInicializado()) multiple->Load();
    uint32_t hayActivo = 0;
    char nombre[CControladorInterfaz::TAM_NOMBRE] = {};
    if (SerializeU32(0, &hayActivo, flujo) != 0) return Falla("truncada");
    if (hayActivo && flujo->Read(nombre, sizeof(nombre)) != int32_t(sizeof(nombre))) return Falla("truncada");
    nombre[sizeof(nombre) - 1] = 0;

    // Everything read: the saved state replaces the running one.
    ClearControladorActivo();
    m_controladores = std::move(controladores);
    m_pMultiple = std::move(multiple);
    m_modoReservado = bloque[0];
    m_modo = bloque[1];
    m_modoAnterior = bloque[2];
    m_cursor = cursor;
    m_bLatchCamara = latches[0] != 0;
    m_bLatchMirar = latches[1] != 0;
    m_saltosVoz = saltos;
    CControladorInterfaz* activo = nullptr;
    if (hayActivo)
        activo = strcasecmp(nombre, kNombreMultiple) == 0
                     ? static_cast<CControladorInterfaz*>(m_pMultiple.get())
                     : FindControladorPorNombre(nombre);
    // A controller with no unit left in play is not restored as the active one.
    if (activo && !activo->GetListaBichos().empty()) {
        const int32_t modo = m_modo, anterior = m_modoAnterior;
        SetControladorActivo(activo);
        m_modo = modo;
        m_modoAnterior = anterior;
    }
    return 0;
}
