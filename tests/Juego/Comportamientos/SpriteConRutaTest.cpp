// The sprite on a route in the demo world: started by its event or a switch, it slides to its end point
// and lands on it exactly, carrying the units that stood on its zone when it started; without a speed it
// stays at its start.
#include "EntornoSentidos.h"

#include "Juego/Comportamientos/Objetos/ComporSpriteConRuta.h"
#include "Juego/Comportamientos/Objetos/UtilesObjeto.h"

#include <gtest/gtest.h>

namespace {

std::string Balsa(const std::string& claves) {
    return "[ .TOKEN BALSA .BANDO NEUTRAL .POS [ .ESC EXTERIOR .XYZ ( 450 50 0 ) ] "
           ".COMPORTAMIENTO ( ComporSpriteConRuta [ .FLI_EVENTO BALS .ALTURA 4 "
           ".VERTICES ( ( -20 -20 ) ( 20 -20 ) ( 20 20 ) ( -20 20 ) ) " +
           claves + " ] ) ]";
}

class SpriteRuta : public EntornoSentidos {
protected:
    void Prepara(const std::string& claves) {
        Carga(Balsa(claves) + " " + Jugador("VIAJERO", 450, 50) + " " + Jugador("LEJOS", 50, 350));
        balsa = Bicho("BALSA");
        ASSERT_NE(balsa, nullptr);
        compor = dynamic_cast<ComporSpriteConRuta*>(balsa->GetComportamiento());
        ASSERT_NE(compor, nullptr);
    }
    CBicho* balsa = nullptr;
    ComporSpriteConRuta* compor = nullptr;
};

} // namespace

TEST_F(SpriteRuta, ItSlidesOnceToItsEndAndCarriesWhatStoodOnItsZone) {
    Prepara(".POSINI ( 450 50 0 ) .POSEND ( 550 50 0 ) .VELOCIDAD 7 .ZONA_MOVIBLE campo");
    EXPECT_EQ(balsa->GetTipoObjeto(), ComporSpriteConRuta::TIPO);
    compor->RecibeMensaje(50, reinterpret_cast<void*>(uintptr_t(CodigoDeTexto("OTRO"))));
    EXPECT_FALSE(compor->m_moviendose) << "another event does not start it";
    compor->RecibeMensaje(50, reinterpret_cast<void*>(uintptr_t(CodigoDeTexto("BALS"))));
    ASSERT_TRUE(compor->m_moviendose);
    ASSERT_EQ(compor->m_pasajeros.size(), 1u) << "the unit on the field beside it, not the one far off";
    EXPECT_STREQ(compor->m_pasajeros[0]->GetNombre(), "VIAJERO");
    // 100 units at 7 a tick: 14 steps, the last one cut short on the end point.
    for (int i = 0; i < 15; i++)
        compor->Tick();
    EXPECT_FALSE(compor->m_moviendose);
    EXPECT_EQ(balsa->GetPosicion()[0], 550.0f);
    EXPECT_EQ(Bicho("VIAJERO")->GetPosicion()[0], 550.0f);
    EXPECT_EQ(Bicho("LEJOS")->GetPosicion()[0], 50.0f);
    EXPECT_TRUE(TrazaContiene("BALSA: llega al final"));
}

TEST_F(SpriteRuta, WithoutSpeedOrRouteItStaysWhereItStarts) {
    for (const char* claves : {".POSINI ( 450 50 0 ) .POSEND ( 550 50 0 ) .VELOCIDAD 0",
                               ".POSINI ( 450 50 0 ) .POSEND ( 450 50 0 ) .VELOCIDAD 5", ".CON_RUTA 0"}) {
        Prepara(claves);
        compor->RecibeMensaje(226, nullptr);
        for (int i = 0; i < 30; i++)
            compor->Tick();
        EXPECT_EQ(balsa->GetPosicion()[0], 450.0f) << claves;
        mundo.Free();
    }
}
