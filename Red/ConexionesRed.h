// The connection choices a player is offered: each service provider the transport has is matched
// against a table of three rows (an IPX row, and the TCP/IP provider twice: one choice per local
// address that needs no server address, and one that takes a server address). The choices are built
// in two passes: the first only counts them (`CuentaConexiones`), the second fills one record each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class CSesionDirectPlay;

namespace ConexionesRed {

// A provider's identity as four 32-bit words.
struct CGuid {
    uint32_t w[4];
    bool operator==(const CGuid& o) const { return w[0] == o.w[0] && w[1] == o.w[1] && w[2] == o.w[2] && w[3] == o.w[3]; }
};
constexpr CGuid GUID_IPX = {{0x685BC400u, 0x11CF9D2Cu, 0xAA00CDA9u, 0xE3866800u}};
constexpr CGuid GUID_TCPIP = {{0x36E95EE0u, 0x11CF8577u, 0x80000C96u, 0x824E53C7u}};

// The counting context, in its fields' order: the session, its local addresses, the count so far.
struct CContextoCuenta {
    CSesionDirectPlay* sesion = nullptr;
    const std::vector<std::string>* direcciones = nullptr;
    uint32_t cuenta = 0;
};

// The first pass's callback: adds the provider's choices to the count (the TCP/IP provider the local
// addresses plus one, IPX one, any other none) and answers true so that the enumeration goes on.
bool CuentaConexiones(const CGuid* proveedor, const void* datos, uint32_t tamDatos, const char* nombre,
                      uint32_t flags, void* contexto);

// One choice: its name (a text id, with the address for a local-address choice), its kind (1 needs
// no server address, 2 takes one), and the local address it stands for.
struct CConexion {
    uint32_t texto = 0;
    int32_t tipo = 0;
    std::string direccion;
};
// Both passes over the providers: the choices in table order within each provider.
std::vector<CConexion> EnumeraConexiones(const std::vector<CGuid>& proveedores,
                                          const std::vector<std::string>& direcciones);
// The providers this machine's transport offers (it speaks over IP).
std::vector<CGuid> GetProveedores();

} // namespace ConexionesRed
