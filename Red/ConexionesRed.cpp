// The connection table and its two passes.
#include "Red/ConexionesRed.h"

namespace ConexionesRed {

namespace {

// Packs the first character into the highest byte, so "CTCL" gives 0x4354434C. The array of five
// accepts four characters and the terminator, and the uint8_t casts keep a negative char from
// spreading its sign bits.
constexpr uint32_t Codigo(const char (&c)[5]) {
    return uint32_t(uint8_t(c[0])) << 24 | uint32_t(uint8_t(c[1])) << 16 | uint32_t(uint8_t(c[2])) << 8 |
           uint32_t(uint8_t(c[3]));
}

struct CFila {
    CGuid guid;
    uint32_t texto;
    int32_t valor1, valor2;
};
// Row order matters: both passes pick out row 1, the one repeated for each local address, by its
// index.
constexpr CFila kTabla[3] = {
    {GUID_IPX, Codigo("CIPX"), 0, 0},
    {GUID_TCPIP, Codigo("CTCL"), 0, 1},
    {GUID_TCPIP, Codigo("CTCI"), 1, 2},
};

} // namespace

bool CuentaConexiones(const CGuid* proveedor, const void* datos, uint32_t tamDatos, const char* nombre,
                      uint32_t flags, void* contexto) {
    (void)datos, (void)tamDatos, (void)nombre, (void)flags;
    auto* c = static_cast<CContextoCuenta*>(contexto);
    if (!proveedor || !c) return true;
    for (int32_t fila = 0; fila < 3; ++fila) {
        if (!(kTabla[fila].guid == *proveedor)) continue;
        // With three local addresses the TCP/IP provider adds 3 for row 1 and 1 for row 2, four in
        // all. A null address list counts as empty.
        c->cuenta += fila == 1 ? uint32_t(c->direcciones ? c->direcciones->size() : 0) : 1u;
    }
    return true;
}

std::vector<CConexion> EnumeraConexiones(const std::vector<CGuid>& proveedores,
                                          const std::vector<std::string>& direcciones) {
    CContextoCuenta contexto;
    contexto.direcciones = &direcciones;
    for (const CGuid& g : proveedores)
        CuentaConexiones(&g, nullptr, 0, nullptr, 0, &contexto);
    std::vector<CConexion> v;
    // The count sets only the capacity; the second pass matches the table again by itself, so both
    // must apply the same rule.
    v.reserve(contexto.cuenta);
    for (const CGuid& g : proveedores)
        for (int32_t fila = 0; fila < 3; ++fila) {
            if (!(kTabla[fila].guid == g)) continue;
            if (fila == 1) {
                for (const std::string& d : direcciones)
                    v.push_back({kTabla[fila].texto, kTabla[fila].valor2, d});
            } else {
                v.push_back({kTabla[fila].texto, kTabla[fila].valor2, {}});
            }
        }
    return v;
}

std::vector<CGuid> GetProveedores() {
    return {GUID_TCPIP};
}

} // namespace ConexionesRed
