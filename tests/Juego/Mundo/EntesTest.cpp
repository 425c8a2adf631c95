// The base entity: its definition, its place in the world's entity list and its saved block.
#include "Juego/Contratos/EntesMundo.h"
#include "tests/Juego/FlujoPrueba.h"
#include "tests/Juego/Mundo/EntornoMundo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Entes : public EntornoMundo {};

// Names come back in list order, so comparing the whole vector checks order as well as content.
std::vector<std::string> NombresEntes(CMundo& mundo) {
    std::vector<std::string> r;
    CIteradorLista<Ente*> it;
    for (it.Begin(&mundo.GetEntes(), true); !it.IsFin(); it.Next())
        r.push_back(it.GetActual()->GetNombre());
    return r;
}

TEST_F(Entes, TheWorldSkipsUnknownClassesDropsRepeatedNamesAndFailsWithoutToken) {
    CMundo mundo;
    ASSERT_EQ(mundo.LoadMundo(Doc("[ .INTENDENCIA [ ] .ENTES ( ( \"NoExiste\" [ .TOKEN X ] ) "
                                  "( \"Ente\" [ .TOKEN A .TIPO 7 ] ) ( \"Ente\" [ .TOKEN A ] ) "
                                  "( \"Ente\" [ .TOKEN B ] ) ) ]"),
                              MundoBase(), CARPETA),
              0);
    // Of four entries, the unknown class and the second A are passed over without failing the
    // load, leaving A and B.
    EXPECT_EQ(NombresEntes(mundo), (std::vector<std::string>{"A", "B"}));
    Ente* a = mundo.GetEntes().GetPrimerNodo()
                  ? static_cast<CNodoLista<Ente*>*>(mundo.GetEntes().GetPrimerNodo())->m_item
                  : nullptr;
    ASSERT_NE(a, nullptr);
    // Only the first A gives a type, so 7 shows that the earlier of two equal names is the one
    // kept.
    EXPECT_EQ(a->m_tipo, 7);
    EXPECT_TRUE(a->IsActivo());
    EXPECT_EQ(a->m_flagsMundo, Ente::FLAG_MUNDO_ENLAZADO);

    // A missing token fails the whole load with 1, whereas an unknown class is merely skipped.
    CMundo sinToken;
    EXPECT_EQ(sinToken.LoadMundo(Doc("[ .INTENDENCIA [ ] .ENTES ( ( \"Ente\" [ .TIPO 3 ] ) ) ]"), MundoBase(),
                                 CARPETA),
              1);
}

TEST_F(Entes, SavedBlockRoundTripsAndAnUnloadedEntityIsOneByte) {
    Ente sinCargar;
    CFlujoPrueba uno;
    // Serialize writes when its first argument is 1 and reads when it is 0, as in the loop below.
    ASSERT_EQ(sinCargar.Serialize(1, &uno), 0);
    EXPECT_EQ(uno.Datos().size(), 1u);

    Ente sinToken;
    EXPECT_EQ(sinToken.LoadParams(Doc("[ .TIPO 3 ]")), 1);
    EXPECT_STREQ(sinToken.GetNombre(), "DESCONOCIDO");

    Ente a;
    ASSERT_EQ(a.LoadParams(Doc("[ .TOKEN PATRULLA_ESTE .TIPO 5 ]")), 0);
    a.m_flags = 0; // inactive: still listed and saved
    // Set by hand because no world has linked this entity.
    a.m_flagsMundo = Ente::FLAG_MUNDO_ENLAZADO;
    Ente b;
    bool igual = false;
    const std::vector<uint8_t> bytes = IdaYVuelta(a, b, &igual);
    EXPECT_TRUE(igual);
    // The name takes a 4-byte count and 14 bytes, 13 letters and a terminator, for a total of 37.
    EXPECT_EQ(bytes.size(), 1u + 4 + 4 + 4 + (4 + 14) + 2 + 4); // the name as a counted text
    EXPECT_STREQ(b.GetNombre(), "PATRULLA_ESTE");
    EXPECT_EQ(b.m_tipo, 5);
    EXPECT_FALSE(b.IsActivo());
    // Every cut from 1 to 36 bytes must be refused and leave the entity marked as not loaded, even
    // when the leading byte was read.
    for (size_t n = 1; n < bytes.size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
        Ente c;
        EXPECT_NE(c.Serialize(0, &corto), 0) << n << " bytes";
        EXPECT_EQ(c.m_cargado, 0) << n << " bytes";
    }
}

} // namespace
