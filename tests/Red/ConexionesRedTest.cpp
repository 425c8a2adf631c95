// The connection choices: the counting pass over the providers and the records the second pass fills.
#include "Red/ConexionesRed.h"

#include <gtest/gtest.h>

using namespace ConexionesRed;

TEST(ConexionesRed, EachProviderAddsItsChoicesToTheCount) {
    // The empty list stands for a machine with no local address; the cases hold pointers to these
    // two lists, which must outlive them.
    const std::vector<std::string> dos = {"10.0.0.2", "192.168.1.4"}, ninguna;
    const CGuid modem = {{1, 2, 3, 4}};
    struct Caso {
        const char* que;
        std::vector<CGuid> proveedores;
        const std::vector<std::string>* direcciones;
        uint32_t cuenta;
    };
    // The first case adds up as 1 for IPX, 2 for the local addresses and 1 for the choice without
    // an address.
    const Caso casos[] = {
        {"IPX and TCP/IP with two addresses", {GUID_IPX, GUID_TCPIP}, &dos, 4},
        {"TCP/IP without an address still offers the addressed choice", {GUID_TCPIP}, &ninguna, 1},
        {"an unknown provider adds nothing and the count goes on", {modem, GUID_IPX}, &dos, 1},
    };
    for (const Caso& c : casos) {
        // One context serves all the providers of a case, since each call adds to its count. The
        // callback must return true even for a provider it doesn't know, or the enumeration would
        // stop before the next one.
        CContextoCuenta contexto;
        contexto.direcciones = c.direcciones;
        for (const CGuid& g : c.proveedores)
            EXPECT_TRUE(CuentaConexiones(&g, nullptr, 0, "x", 0, &contexto)) << c.que;
        EXPECT_EQ(contexto.cuenta, c.cuenta) << c.que;
        // The records filled must be as many as the first pass counted.
        EXPECT_EQ(EnumeraConexiones(c.proveedores, *c.direcciones).size(), c.cuenta) << c.que;
    }
}

TEST(ConexionesRed, TheTcpChoicesAreOnePerLocalAddressThenOneThatTakesTheHostsAddress) {
    const std::vector<CConexion> v = EnumeraConexiones({GUID_TCPIP}, {"127.0.0.1", "10.1.2.3"});
    ASSERT_EQ(v.size(), 3u);
    EXPECT_EQ(v[0].tipo, 1);
    EXPECT_EQ(v[0].direccion, "127.0.0.1");
    EXPECT_EQ(v[1].direccion, "10.1.2.3");
    EXPECT_EQ(v[2].tipo, 2);
    EXPECT_TRUE(v[2].direccion.empty());
    // The text id packs four characters into 32 bits with the first in the highest byte, so "CTCI"
    // is 0x43544349.
    EXPECT_EQ(v[2].texto, uint32_t('C') << 24 | uint32_t('T') << 16 | uint32_t('C') << 8 | uint32_t('I'));
}
