// A strategic position that looks through the demo's house window: in the new mission it stands where the
// window does; a holder taking it takes the window out of the player's reach and gives it back when it
// leaves; a reserving unit leaves the window alone; a second unit arriving changes nothing but the window.
#include "EntornoManos.h"

#include "Juego/Contratos/MovimientoUnidad.h"
#include "Juego/Objetos/Ventanas/CInfoVentana.h"

#include <string>

namespace {

const std::string kBanco = ".BANCOPOSICIONES (";
const std::string kAsomado = " [ .NOMBRE ASOMADO .POS [ .ESC EXTERIOR .XYZ ( 300 230 0 ) ]"
                             " .ESTADO_LOGICO VENTANA_ABAJO .TRANSFER VENTANA_CASA ]";

class PosicionesTransfer : public EntornoManos {
protected:
    bool Carga() { return CargaVariante(kBanco, kBanco + kAsomado); }
    CInfoVentana* Ventana() const { return GetInfoVentana(Bicho("VENTANA_CASA")); }
};

} // namespace

TEST_F(PosicionesTransfer, AHolderTakesTheWindowAndGivesItBack) {
    ASSERT_TRUE(Carga()) << Trazas();
    CPosicionEstrategica* p = BuscaPosicionEstrategica("ASOMADO");
    ASSERT_TRUE(p && p->objetoTransfer) << Trazas();
    EXPECT_FLOAT_EQ(p->pos[0], Bicho("VENTANA_CASA")->GetPosicion()[0]) << "a window post stands at its window";
    EXPECT_FLOAT_EQ(p->pos[1], Bicho("VENTANA_CASA")->GetPosicion()[1]);
    ASSERT_TRUE(Ventana());
    EXPECT_FALSE(Ventana()->IsDisabled());

    CBicho* cabo = Bicho("CENTINELA_2");
    CBicho* otro = Bicho("CENTINELA");
    struct Paso {
        const char* que;
        void (*haz)(CBicho*, CBicho*, CPosicionEstrategica*);
        CBicho* titular; // 0: none, 1: the corporal
        bool ventanaFuera;
    };
    const Paso pasos[] = {
        {"reserved", [](CBicho* c, CBicho*, CPosicionEstrategica* q) { EXPECT_TRUE(ReservaPosicion(c, q)); }, nullptr,
         false},
        {"reserved by another", [](CBicho*, CBicho* o, CPosicionEstrategica* q) { EXPECT_FALSE(ReservaPosicion(o, q)); },
         nullptr, false},
        {"taken", [](CBicho* c, CBicho*, CPosicionEstrategica* q) { OcupaPosicion(c, q); }, cabo, true},
        {"another arrives", [](CBicho*, CBicho* o, CPosicionEstrategica* q) { OcupaPosicion(o, q); }, cabo, true},
        {"left", [](CBicho* c, CBicho*, CPosicionEstrategica*) { ReleaseAtril(c); }, nullptr, false},
    };
    for (const Paso& k : pasos) {
        k.haz(cabo, otro, p);
        EXPECT_EQ(p->ocupante, k.titular) << k.que;
        EXPECT_EQ(Ventana()->IsDisabled(), k.ventanaFuera) << k.que;
    }
    EXPECT_EQ(GetPosicionDeBicho(cabo), nullptr);
    EXPECT_EQ(Cuenta("Posicion ASOMADO: toma la ventana VENTANA_CASA"), 1) << Trazas();
}

TEST_F(PosicionesTransfer, AKeptPlaceLeavesTheWindowAlone) {
    ASSERT_TRUE(Carga()) << Trazas();
    CPosicionEstrategica* p = BuscaPosicionEstrategica("ASOMADO");
    ASSERT_TRUE(p);
    CBicho* cabo = Bicho("CENTINELA_2");
    ASSERT_TRUE(ReservaPosicion(cabo, p));
    EXPECT_EQ(GetPosicionDeBicho(cabo), p);
    ReleaseAtril(cabo);
    EXPECT_FALSE(Ventana()->IsDisabled());
    EXPECT_EQ(GetPosicionDeBicho(cabo), nullptr);
    EXPECT_EQ(Cuenta("Posicion ASOMADO: suelta"), 0) << "nothing taken, nothing given back";
}
