// Reads a mission's sector files, one per scenario, links the borders to their twins, derives the
// step and drop bits and hands the finished scenarios to the world's array.
#pragma once

#include <cstddef>
#include <cstdint>

class CArrayEscenarios;
class CEscenario;

// Tags of the grid block (first character in the most significant byte).
constexpr int32_t TAG_REJILLA_HASH = 0x48415348;
constexpr int32_t TAG_REJILLA_HAS2 = 0x48415332;

class CCargadorSectores {
public:
    // Limits past which a file is refused rather than trusted.
    static constexpr int32_t MAX_ZONAS = 64;
    static constexpr int32_t MAX_SECTORES = 65536; // numbered in 16 bits
    static constexpr int32_t MAX_BORDES = 65535;   // first border kept in 16 bits
    static constexpr float MAX_COORDENADA = 1000000.0f;

    CCargadorSectores() = default;
    ~CCargadorSectores() { Free(); }
    CCargadorSectores(const CCargadorSectores&) = delete;
    CCargadorSectores& operator=(const CCargadorSectores&) = delete;

    int Init(uint32_t n);
    // Reads the file through the file manager into scenario i. 0 on success; a failure discards
    // every scenario read so far and says why on the trace channel.
    int LoadFichero(const char* ruta, uint32_t i);
    // The same from bytes already in memory; nombre names them in messages.
    int LoadMemoria(const uint8_t* datos, size_t tam, const char* nombre, uint32_t i);
    // The array set once every scenario was read; the caller then owns it.
    CArrayEscenarios* GetArray() const {
        return m_inicializado && m_tomado && m_entregado ? m_arraySet : nullptr;
    }
    void MarcaCubiertos();
    void Free();

    // Scenario i while the loader still holds the array (tests and tools).
    CEscenario* GetEscenario(uint32_t i) const;
    const char* GetUltimoError() const { return m_error; }

private:
    int Falla(const char* nombre, const char* motivo);
    void Descarta();

    bool m_inicializado = false;
    bool m_tomado = false;
    bool m_entregado = false; // the array set holds the scenarios
    CArrayEscenarios* m_arraySet = nullptr;
    CEscenario* m_escenarios = nullptr;
    uint32_t m_num = 0;
    uint32_t m_leidos = 0;
    char m_error[160] = {};
};

// Reads one sector file image into a scenario that is not built; 0 on success, else non-zero
// with the reason in motivo (valid until the next load on the same thread). Used by the loader and
// the tools.
int LoadEscenarioSectores(CEscenario& escenario, const uint8_t* datos, size_t tam, const char** motivo);
