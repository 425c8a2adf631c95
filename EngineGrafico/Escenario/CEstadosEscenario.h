// The switchable scenery of a graphic scenario: named states that hide and show scenery masks and
// add and remove objects of the camera lists, camera by camera.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class CEscenarioGrafico;
class CFichero;

class CEstadosEscenario {
public:
    static constexpr int32_t LONG_NOMBRE = 32;
    // Results of Load.
    enum {
        OK = 0,
        ERR_FICHERO = 6,
        ERR_SEEK = 7,
        ERR_NOMBRE = 8,
        ERR_OBJETOS = 9,
        ERR_MASCARAS = 10,
        ERR_ACTIVOS = 11,
        ERR_OCULTOS = 12,
    };

    struct CCambiosCamara {
        std::vector<int32_t> quita, anade, oculta, muestra;
    };
    struct CEstado {
        char nombre[LONG_NOMBRE + 1] = {};
        std::vector<CCambiosCamara> camaras;
    };

    // Reads the section of the object file; on success the owner is set.
    int32_t Load(CFichero* fichero, CEscenarioGrafico* dueno);
    void Free();

    int32_t FindEstado(const char* nombre) const;
    bool ActivaEstado(int32_t estado);
    bool DesactivaEstado(int32_t estado);
    bool ReevaluaCamara(int32_t camara);
    // Turns camera i's entry positions into (group << 16) | index codes once; codes without an
    // entry become -1, which no mask answers.
    void Remap(int32_t camara, const int32_t* tabla, int32_t n);
    bool AplicaEstado(int32_t estado, int32_t camara);

    bool IsCargado() const { return m_dueno != nullptr; }
    int32_t GetNumEstados() const { return int32_t(m_estados.size()); }
    const CEstado& GetEstado(int32_t i) const { return m_estados[size_t(i)]; }
    const std::vector<int32_t>& GetActivos() const { return m_activos; }
    bool IsRemapeada(int32_t camara) const {
        return camara >= 0 && size_t(camara) < m_remapeada.size() && m_remapeada[size_t(camara)];
    }

private:
    // Sets the visible byte of one element code of a camera; false for a missing group.
    bool SetVisible(int32_t camara, int32_t codigo, uint8_t visible);
    bool CamaraAplicable(int32_t camara) const;

    CEscenarioGrafico* m_dueno = nullptr;
    std::vector<CEstado> m_estados;
    std::vector<std::vector<int32_t>> m_ocultos;
    std::vector<uint8_t> m_remapeada;
    std::vector<int32_t> m_activos;
};
