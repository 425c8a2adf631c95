// Stand-in of the group-script executor: it hands out a fixed list of orders, one per step, and saves
// the position it reached with the orders' kinds and numbers (see the header).
#include "Juego/Contratos/EjecutorScriptGrupo.h"

#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "Plataforma/Traza.h"
#include "utils/Grabacion/Serializacion.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A saved script holds at most this many frames.
constexpr int32_t MAX_FRAMES = 1024;

// SetScriptProvisional leaves a name and a list of orders in shared storage, and an executor
// copies both when Init runs. From there GetOrden shows the current order and Step moves to the
// next until the list runs out. Serialize stores the position together with the orders, so a
// loaded executor does not need the shared list.
std::string& NombreScript() {
    static std::string nombre;
    return nombre;
}
std::vector<COrdenScript>& OrdenesScript() {
    static std::vector<COrdenScript> ordenes;
    return ordenes;
}

class CEjecutorProvisional : public CEjecutorScriptGrupo {
public:
    int32_t Init() override {
        // Free also drops the unit, so SetBicho belongs after Init.
        Free();
        m_ordenes = OrdenesScript();
        // Names longer than 31 characters are cut to fit the header.
        std::snprintf(m_cabecera.script, sizeof m_cabecera.script, "%s", NombreScript().c_str());
        plat::Traza("Provisional: ejecutor de script '%s' con %d ordenes", m_cabecera.script,
                    int(m_ordenes.size()));
        return 0;
    }
    void Free() override {
        m_ordenes.clear();
        m_cabecera = {};
        m_pBicho = nullptr;
    }
    int32_t SetBicho(CBicho* bicho) override {
        if (!bicho) return 1;
        m_pBicho = bicho;
        return 0;
    }
    const char* GetScript() const override { return m_ordenes.empty() ? nullptr : m_cabecera.script; }
    void Evento(CBicho*, int32_t* registro) override {
        if (registro) ++*registro;
    }
    void Step(int32_t*) override {
        // The position stops at the number of orders, the value that IsTerminado takes as the end.
        if (m_cabecera.actual < int32_t(m_ordenes.size())) ++m_cabecera.actual;
    }
    bool IsTerminado() const override { return m_cabecera.actual >= int32_t(m_ordenes.size()); }
    const COrdenScript* GetOrden() const override {
        return IsTerminado() ? nullptr : &m_ordenes[size_t(m_cabecera.actual)];
    }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override {
        // The header is saved as raw bytes, 4 + 12 + 32, so its layout is part of the record.
        static_assert(sizeof(Cabecera) == 48);
        if (SerializeDatos(flujo, bEscribe, &m_cabecera, sizeof m_cabecera) != 0) return 1;
        // The name may just have come from the stream, so its terminator is set again.
        m_cabecera.script[sizeof m_cabecera.script - 1] = 0;
        // The record has room for three units; only the first is used, and the others are written
        // as null and ignored on reading.
        CBicho* refs[3] = {m_pBicho, nullptr, nullptr};
        for (CBicho*& r : refs)
            if (SerializeRefBicho(bEscribe, &r, flujo) != 0) return 1;
        int32_t n = int32_t(m_ordenes.size());
        if (SerializeDatos(flujo, bEscribe, &n, 4) != 0) return 1;
        if (!bEscribe) {
            // Checked before the list is sized. A position equal to n is valid: it is a finished
            // script.
            if (n < 0 || n > MAX_FRAMES || m_cabecera.actual < 0 || m_cabecera.actual > n) return 1;
            m_ordenes.assign(size_t(n), COrdenScript{});
            m_pBicho = refs[0];
        }
        for (COrdenScript& o : m_ordenes) {
            // Three one-byte values share a word: corre 1, repite 2 and booleano 1 give 1 + 512 +
            // 65536 = 66049, and the reader below takes each byte back with its shift.
            int32_t marco[5] = {o.tipo, o.ticks, o.postura, o.corre | (o.repite << 8) | (o.booleano << 16),
                                int32_t(o.angulo)};
            if (SerializeDatos(flujo, bEscribe, marco, sizeof marco) != 0) return 1;
            // Each order's record ends with a unit reference, written as null and discarded on
            // reading.
            CBicho* entidad = nullptr;
            if (SerializeRefBicho(bEscribe, &entidad, flujo) != 0) return 1;
            if (!bEscribe) {
                o.tipo = marco[0], o.ticks = marco[1], o.postura = marco[2];
                o.corre = uint8_t(marco[3]), o.repite = uint8_t(marco[3] >> 8),
                o.booleano = uint8_t(marco[3] >> 16);
                o.angulo = uint32_t(marco[4]);
            }
        }
        return 0;
    }

private:
    struct Cabecera {
        int32_t actual = 0;
        int32_t reservado[3] = {};
        char script[32] = {};
    };
    Cabecera m_cabecera;
    std::vector<COrdenScript> m_ordenes;
    CBicho* m_pBicho = nullptr;
};

} // namespace

// Until Init is called, the new executor has no orders and counts as finished.
std::unique_ptr<CEjecutorScriptGrupo> CreaEjecutorScriptGrupo() {
    return std::make_unique<CEjecutorProvisional>();
}

// Takes effect at the next Init; executors already running keep their copy. A null name becomes
// empty, and a num of 0 or less leaves no orders.
void SetScriptProvisional(const char* nombre, const COrdenScript* ordenes, int32_t num) {
    NombreScript() = nombre ? nombre : "";
    OrdenesScript().assign(ordenes, ordenes + (num > 0 ? num : 0));
}
