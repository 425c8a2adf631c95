// The cupboard: its kind, its record and the inventory bit on its entity; the tooltip's first four
// characters name its visible text (fewer pack zeros, none keeps the entity's own); its saved record
// round-trips and every cut of it fails.
#include "EntornoManos.h"

#include "../FlujoPrueba.h"
#include "Juego/Comportamientos/Objetos/ComporArmario.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"
#include "Juego/Objetos/TiposObjeto.h"

namespace {

// The mission text that CargaVariante swaps out. The test puts it back at the end of the
// replacement, so the cupboards land in front of this entry and the entry itself survives.
const std::string kTrastero = "[ .TOKEN PUERTA_TRASTERO";

// Each cupboard gets the same .HTIP ROPA, the text that the case without a tooltip must fall back
// on.
std::string Armario(const char* token, const char* claves) {
    return std::string("[ .TOKEN ") + token + " .POS [ .ESC INTERIOR .XYZ ( 250 150 0 ) ] .BANDO NEUTRAL .HTIP ROPA" +
           " .CONTENEDOR 1 .COMPORTAMIENTO ( ComporArmario [ " + claves + " ] ) ]\n      ";
}

class Armarios : public EntornoManos {};

} // namespace

TEST_F(Armarios, TheTooltipNamesItsTextAndTheRecordRoundTrips) {
    ASSERT_TRUE(CargaVariante(kTrastero, Armario("ARMARIO_1", ".TOOLTIP ROPERO") + Armario("ARMARIO_2", ".TOOLTIP AB") +
                                             Armario("ARMARIO_3", "") + kTrastero))
        << Trazas();
    const struct {
        const char* token;
        const char* tooltip;
        // The first character sits in the highest byte: R O P E gives 52 4F 50 45, and AB gives 41
        // 42 00 00. Zero marks the case that expects the entity's own code.
        uint32_t codigo;
    } casos[] = {
        {"ARMARIO_1", "ROPERO", 0x524F5045u},
        {"ARMARIO_2", "AB", 0x41420000u},
        {"ARMARIO_3", "", 0u},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.token);
        CBicho* b = Bicho(k.token);
        ASSERT_NE(b, nullptr);
        auto* c = dynamic_cast<ComporArmario*>(b->GetComportamiento());
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(b->GetTipoObjeto(), TPB_ARMARIO);
        // Compares addresses, not contents: the entity points into the record inside its
        // behaviour.
        EXPECT_EQ(b->GetDatosTipo(), &c->GetDatos());
        EXPECT_TRUE(b->GetFlags(PALABRA_INTERACCION) & INTERACCION_INVENTARIO);
        EXPECT_STREQ(c->GetDatos().tooltip, k.tooltip);
        if (k.codigo) EXPECT_EQ(b->m_codigoTexto, k.codigo);
        else EXPECT_EQ(b->m_codigoTexto, CodigoDeTexto("ROPA")) << "an empty tooltip keeps the entity's own";

        CFlujoPrueba escrito;
        ASSERT_EQ(c->Serialize(1, &escrito), 0);
        const std::vector<uint8_t>& datos = escrito.Datos();
        // Wipes the kind first, so that the check after the read passes only if Serialize sets it
        // again.
        b->SetTipoObjeto(TPB_NULO, nullptr);
        CFlujoPrueba lectura(datos);
        ASSERT_EQ(c->Serialize(0, &lectura), 0);
        EXPECT_EQ(lectura.Quedan(), 0u);
        EXPECT_EQ(b->GetTipoObjeto(), TPB_ARMARIO) << "a read cupboard gives its entity its kind again";
        EXPECT_STREQ(c->GetDatos().tooltip, k.tooltip);
        // Stops one byte short of the full record, the only length that must load. Each cut gets a
        // fresh behaviour, so nothing read from one cut helps the next.
        for (size_t n = 0; n < datos.size(); ++n) {
            ComporArmario corto;
            CFlujoPrueba l(std::vector<uint8_t>(datos.begin(), datos.begin() + long(n)));
            EXPECT_NE(corto.Serialize(0, &l), 0) << "cut at " << n;
        }
    }
}
