// The threaded background reader: ring of requests, worker loop, cancel and stop.
#include "EngineGrafico/Fondo/CLectorAsincrono.h"

#include <new>

#include "EngineGrafico/Fondo/CMosaicoFondo.h"
#include "Plataforma/Reloj.h"
#include "utils/Hilos/CHilo.h"

namespace {
// How long the worker naps on an empty ring before it looks at its stop request again.
constexpr uint32_t SIESTA_MS = 1;
} // namespace

class CLectorAsincrono::CHiloLector : public CHilo {
public:
    explicit CHiloLector(CLectorAsincrono& lector) : m_lector(lector) {}
    ~CHiloLector() override { Stop(); }

protected:
    void Run() override {
        m_lector.Run(*this);
        SetParado();
    }

private:
    CLectorAsincrono& m_lector;
};

CLectorAsincrono::CLectorAsincrono() = default;

CLectorAsincrono::~CLectorAsincrono() {
    Close();
}

bool CLectorAsincrono::Start(int32_t capacidad) {
    Open();
    if (capacidad <= 0) {
        Close();
        return false;
    }
    m_anillo.reset(new (std::nothrow) CEntrada[size_t(capacidad)]);
    m_hilo.reset(m_anillo ? new (std::nothrow) CHiloLector(*this) : nullptr);
    if (!m_anillo || !m_hilo) {
        Close();
        return false;
    }
    for (int32_t i = 0; i < capacidad; ++i)
        m_anillo[size_t(i)] = CEntrada{CPeticionTesela{nullptr, 0, 0, 0, 0, 0, 0}, nullptr};
    m_capacidad = capacidad;
    m_escritura = 0;
    m_pendientes.store(0);
    m_hayPeticiones.Reset();
    if (!m_hilo->Start(false, plat::PRIORIDAD_HILO_ALTA)) {
        Close();
        return false;
    }
    return true;
}

bool CLectorAsincrono::Close() {
    // The worker goes first: nothing it reads may be released under it.
    m_hilo.reset();
    m_anillo.reset();
    m_capacidad = 0;
    m_escritura = 0;
    m_pendientes.store(0);
    return CFuenteFicheros::Close();
}

bool CLectorAsincrono::RemoveCliente(CMosaicoFondo* cliente) {
    if (!cliente || !m_abierta) return false;
    plat::CCerrojo vistas(m_cerrojoVistas);
    plat::CCerrojo anillo(m_cerrojoAnillo);
    for (int32_t i = 0; i < m_capacidad; ++i)
        if (m_anillo[size_t(i)].peticion.vista == cliente) m_anillo[size_t(i)].peticion.viva = 0;
    cliente->ClearPeticiones();
    return true;
}

void CLectorAsincrono::OlvidaCliente(CMosaicoFondo* cliente) {
    RemoveCliente(cliente);
    QuitaCliente(cliente);
}

bool CLectorAsincrono::SendPeticiones(int32_t) {
    if (!m_abierta) return false;
    bool copiadas = false;
    for (CMosaicoFondo* vista : m_clientes) {
        CFicheroFondo* fichero = GetFichero(vista->GetClave());
        const std::vector<CPeticionTesela>& peticiones = vista->GetPeticiones();
        size_t tomadas = 0;
        for (; tomadas < peticiones.size(); ++tomadas) {
            const CPeticionTesela& p = peticiones[tomadas];
            if (!p.viva) continue;
            plat::CCerrojo anillo(m_cerrojoAnillo);
            if (m_pendientes.load() >= m_capacidad) break;
            m_anillo[size_t(m_escritura)] = CEntrada{p, fichero};
            m_escritura = (m_escritura + 1) % m_capacidad;
            m_pendientes.fetch_add(1);
            copiadas = true;
        }
        vista->QuitaPeticiones(tomadas);
    }
    m_clientes.clear();
    if (copiadas) m_hayPeticiones.Set();
    return true;
}

void CLectorAsincrono::Run(const CHiloLector& hilo) {
    int32_t indice = 0;
    while (!hilo.IsParadaPedida()) {
        if (m_pendientes.load() == 0) {
            m_hayPeticiones.Espera(SIESTA_MS);
            continue;
        }
        plat::CCerrojo vistas(m_cerrojoVistas);
        TomaEntrada(indice);
        m_teselaHecha.Set();
    }
}

void CLectorAsincrono::TomaEntrada(int32_t& indice) {
    CEntrada e;
    {
        plat::CCerrojo anillo(m_cerrojoAnillo);
        e = m_anillo[size_t(indice)];
        indice = (indice + 1) % m_capacidad;
        m_pendientes.fetch_sub(1);
    }
    if (e.peticion.viva && SirvePeticion(e.peticion, e.fichero)) m_leidas.fetch_add(1);
}

bool CLectorAsincrono::EsperaLecturas(uint32_t milisegundos) {
    if (!m_abierta || !m_hilo) return true;
    // Bounded both by the naps without progress and by the clock, so that a slow disk that still reads
    // now and then cannot hold the caller much longer either.
    const int64_t frecuencia = plat::GetFrecuenciaContador();
    const int64_t limite = plat::GetContador() + int64_t(milisegundos) * frecuencia / 1000;
    for (;;) {
        if (m_pendientes.load() == 0) {
            // The last entry taken may still be being read: its reader holds the view lock until done.
            plat::CCerrojo vistas(m_cerrojoVistas);
            if (m_pendientes.load() == 0) return true;
        }
        if (milisegundos == 0 || plat::GetContador() > limite) return false;
        if (!m_teselaHecha.Espera(1)) --milisegundos;
    }
}
