// The world's table of door flags and electrified fences ("MODIF_DAT_POST_INIT"): per door entity,
// named by its token, the lock and state flags the door takes when it enters the world, and the fence
// entities that start electrified.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CNodoEtiqueta;

// Door flag bits of the table.
enum : uint32_t {
    PUERTA_CANDADA = 0x1,
    PUERTA_CERRADA_CON_LLAVE = 0x2,
    PUERTA_ELECTRIFICABLE = 0x4,
    PUERTA_ELECTRIFICADA = 0x8,
    PUERTA_BLOQUEADA = 0x10,
    PUERTA_EMPIEZA_ABIERTA = 0x20,
    PUERTA_INUTILIZADA = 0x40,
};

class CDatosPuertas {
public:
    // Always 0: nothing in the table fails the world's load.
    int32_t Load(const CNodoEtiqueta* nodo);
    void Free();
    // The flags of the first door of that token (letter case ignored); 0 when none.
    uint32_t GetFlagsPuerta(const char* token) const;
    bool IsValla(const char* nombre) const;
    bool IsCargado() const { return m_cargado != 0; }
    int32_t GetNumPuertas() const { return int32_t(m_puertas.size()); }

private:
    struct CEntrada {
        bool tieneToken = false;
        std::string token;
        uint32_t flags = 0;
    };
    uint8_t m_cargado = 0;
    std::vector<CEntrada> m_puertas;
    std::vector<std::string> m_vallas;
};
