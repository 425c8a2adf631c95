// Smoke columns on the demo's field: the steady feed and its carry, the picture of each size, a column
// of no smoke, and the saved record that round-trips while every cut of it fails, in a whole game too.
#include "EntornoManos.h"

#include "../../SemillaFuzz.h"
#include "../FlujoPrueba.h"
#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Comportamientos/Objetos/ComporColumnaHumo.h"
#include "Juego/Objetos/TiposObjeto.h"

#include <string>
#include <vector>

namespace {

// Splices smoke-column entities into the demo's text, loads the result, and finds each column's
// component by entity name to check what it emits and saves. The string below is both the search
// key and the tail of its replacement, so the new entities land in front of that entity, which
// stays whole. Ticks drive the feed, and the emitted count and the carry are read after them.
const std::string kTrastero = "[ .TOKEN PUERTA_TRASTERO";

std::string Columna(const char* token, const std::string& claves) {
    // The caller's keys go inside the component's own brackets, and the closing line break lets
    // several results be joined in one load.
    return std::string("[ .TOKEN ") + token +
           " .POS [ .ESC EXTERIOR .XYZ ( 550 50 0 ) ] .BANDO NEUTRAL .LISTAS ( EJEC ) .COMPORTAMIENTO ( "
           "ComporColumnaHumo [ .POSICION ( 550 50 0 ) " +
           claves + " ] ) ]\n      ";
}

class ColumnasHumo : public EntornoManos {
protected:
    bool Carga(const std::string& entidades) { return CargaVariante(kTrastero, entidades + kTrastero); }
    ComporColumnaHumo* Compor(const char* nombre) const {
        CBicho* b = Bicho(nombre);
        // Null both when the entity is missing and when its component is of another class.
        return b ? dynamic_cast<ComporColumnaHumo*>(b->GetComportamiento()) : nullptr;
    }
};

} // namespace

TEST_F(ColumnasHumo, TheFeedCarriesItsFractionFromTickToTick) {
    ASSERT_TRUE(Carga(Columna("HUMO", ".CANTIDAD 100 .DURACION 40"))) << Trazas();
    ComporColumnaHumo* c = Compor("HUMO");
    ASSERT_TRUE(c && c->HasEmisor()) << Trazas();
    EXPECT_EQ(Bicho("HUMO")->GetTipoObjeto(), TPB_COLUMNAHUMO);
    std::vector<int32_t> emitidas;
    for (int i = 0; i < 6; ++i) {
        Tick();
        // This is the count of the latest tick, not a running total, so it has to be read after
        // each one.
        emitidas.push_back(c->GetEmitidas());
    }
    // 100 over 40 is 2.5 a tick: the first emits 2 and carries 0.5, the second has 0.5 + 2.5 and
    // emits 3 with nothing left, so the pair repeats.
    EXPECT_EQ(emitidas, (std::vector<int32_t>{2, 3, 2, 3, 2, 3}));
}

TEST_F(ColumnasHumo, EachSizeHasItsPictureAndNoSmokeEmitsNothing) {
    ASSERT_TRUE(Carga(Columna("T0", ".CANTIDAD 10 .TAMANO 0") + Columna("T1", ".CANTIDAD 10 .TAMANO 1") +
                      Columna("T6", ".CANTIDAD 10 .TAMANO 6") + Columna("T9", ".CANTIDAD 10 .TAMANO 9") +
                      Columna("NADA", ".CANTIDAD 0")))
        << Trazas();
    struct Caso {
        const char* token;
        const char* imagen;
    };
    // Size 9 has no picture of its own and gets the same one as size 0.
    for (const Caso& k : {Caso{"T0", "Smoke"}, Caso{"T1", "Smoke10"}, Caso{"T6", "Smoke35"}, Caso{"T9", "Smoke"}})
        EXPECT_STREQ(ComporColumnaHumo::GetNombreImagen(Compor(k.token)->GetTamano()), k.imagen) << k.token;
    ComporColumnaHumo* nada = Compor("NADA");
    EXPECT_FALSE(nada->HasEmisor());
    Tick(3);
    EXPECT_EQ(nada->GetEmitidas(), 0);
    EXPECT_EQ(nada->GetArrastre(), 0.0f);
}

TEST_F(ColumnasHumo, TheSavedRecordRoundTripsAndEveryCutFails) {
    ASSERT_TRUE(Carga(Columna("HUMO", ".CANTIDAD 100 .DURACION 40 .OSCURO 1 .TAMANO 3"))) << Trazas();
    ComporColumnaHumo* c = Compor("HUMO");
    // A tick before saving gives the record a carry worth checking: this amount and duration leave
    // a half after the first tick.
    Tick();
    CFlujoPrueba escrito;
    ASSERT_EQ(c->Serialize(1, &escrito), 0);
    const std::vector<uint8_t>& datos = escrito.Datos();
    {
        ComporColumnaHumo leida;
        CFlujoPrueba lectura(datos);
        ASSERT_EQ(leida.Serialize(0, &lectura), 0);
        EXPECT_EQ(lectura.Quedan(), 0u);
        EXPECT_EQ(leida.GetArrastre(), c->GetArrastre());
        // The text says 3 but the size held is 2, so the saved number is not the one written in
        // the text.
        EXPECT_EQ(leida.GetTamano(), 2);
        CFlujoPrueba reescrito;
        ASSERT_EQ(leida.Serialize(1, &reescrito), 0);
        EXPECT_EQ(reescrito.Datos(), datos);
        leida.ResetBicho();
    }
    // The prefixes run from the empty one to one byte short; the full length is left out because
    // it loads.
    for (size_t n = 0; n < datos.size(); ++n) {
        ComporColumnaHumo corta;
        CFlujoPrueba lectura(std::vector<uint8_t>(datos.begin(), datos.begin() + long(n)));
        EXPECT_NE(corta.Serialize(0, &lectura), 0) << "cut at " << n;
        EXPECT_FALSE(corta.IsCargado());
    }
    CompruebaSemillaFuzz("fuzz_objetos_mapa", "columna_humo_grabada", {13, 6}, datos);
}

TEST_F(ColumnasHumo, AGameSavedWhileItSmokesReloadsAlike) {
    mision.SetFabrica(GetFabricaPartesInterfaz());
    ASSERT_TRUE(Carga(Columna("HUMO", ".CANTIDAD 100 .DURACION 40"))) << Trazas();
    Tick(3);
    CompruebaRecargaIgual();
    // Looked up only after the reload, since a pointer taken earlier could belong to the game that
    // was replaced.
    ComporColumnaHumo* c = Compor("HUMO");
    ASSERT_TRUE(c && c->HasEmisor());
    Tick();
    EXPECT_GT(c->GetEmitidas(), 0) << "it goes on smoking";
}
