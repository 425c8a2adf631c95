// The soldier's fixed tables: the appearance table (first matching row, case-insensitive names), the
// inventory weapons by nation, and the mission alarms' records and loudness envelope.
#include "Juego/Comportamientos/Soldado/Actividades/ArmasInventario.h"
#include "Juego/Comportamientos/Soldado/Actividades/TablaTrajes.h"
#include "Juego/Mision/CGestorAlarmas.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "utils/Etiquetas/CFicheroEtiquetas.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr uint32_t C(const char (&s)[5]) {
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
           uint32_t(uint8_t(s[3]));
}

TEST(TablaTrajes, TheFirstMatchingRowWinsWhateverTheCaseOfTheName) {
    struct Caso {
        const char* ani;
        int32_t aspecto;
        bool hay;
        int32_t arma, uniforme, nacion, tipo;
        uint32_t tooltip;
        const char* nombreUniforme;
    } casos[] = {
        // The sniper of row 13, not the duplicate of row 51.
        {"xf.ani", 13, true, 4, 2, 1, 1, C("RFRA"), "UNIFORME_FRANCOTIRADOR"},
        // The grenadier's uniform of row 27, not row 28's.
        {"XP.ANI", 23, true, 2, 25, 1, 1, C("RSOL"), "UNIFORME_GRANADERO"},
        // Undressed: no weapon, no uniform item.
        {"XP.ANI", 25, true, 0, 40, 1, 0, C("RSOL"), nullptr},
        {"XF.ANI", 12, true, 3, 1, 1, 1, C("RSOL"), "UNIFORME_FUSILERO"},
        {"XP.ANI", 47, true, 7, 0, 0, 1, C("CCHB"), "UNIFORME_METRALLERO"},
        {"XQ.ANI", 12, false, 0, -1, -1, -1, 0, nullptr},
        {nullptr, 12, false, 0, -1, -1, -1, 0, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.ani ? c.ani : "(null)") + " " + std::to_string(c.aspecto));
        CRegistroTraje r;
        r.tipoArma = 99;
        r.codigoUniforme = r.nacion = r.tipoUniforme = -1;
        EXPECT_EQ(GetRegistroTraje(&r, c.ani, c.aspecto), c.hay);
        EXPECT_EQ(r.tipoArma, c.arma);
        EXPECT_EQ(r.codigoUniforme, c.uniforme);
        EXPECT_EQ(r.nacion, c.nacion);
        EXPECT_EQ(r.tipoUniforme, c.tipo);
        EXPECT_EQ(uint32_t(GetCodigoTooltipTraje(c.ani, c.aspecto)), c.tooltip);
        char nombre[8] = "x";
        EXPECT_EQ(GetNombreUniforme(nombre, sizeof nombre, c.ani, c.aspecto), c.nombreUniforme != nullptr);
        if (c.nombreUniforme) {
            EXPECT_EQ(std::string(nombre), std::string(c.nombreUniforme).substr(0, 7)) << "cut to the buffer";
        } else {
            EXPECT_STREQ(nombre, "x") << "untouched";
        }
    }
    // Weapon kind 7 finds the set of the first bazooka row; other kinds none.
    CRegistroTraje bazooka;
    ASSERT_TRUE(GetRegistroTraje(&bazooka, "XP.ANI", 47));
    EXPECT_STREQ(GetAnimacionArma7(bazooka), "XP.ANI");
    CRegistroTraje fusil;
    ASSERT_TRUE(GetRegistroTraje(&fusil, "XF.ANI", 12));
    EXPECT_EQ(GetAnimacionArma7(fusil), nullptr);
    // The same uniform whatever its type and tooltip.
    CRegistroTraje otro = fusil;
    otro.tipoUniforme = 3;
    otro.tooltip = 0;
    EXPECT_TRUE(IsMismoTraje(fusil, otro));
    otro.bNieve = 1;
    EXPECT_FALSE(IsMismoTraje(fusil, otro));
}

TEST(ArmasInventario, NationAndWeaponKindGiveTheObjectKindAndTheMacro) {
    struct Caso {
        int32_t nacion, arma;
        int32_t fallo;
        int32_t tipoObjeto;
        const char* macro;
    } casos[] = {
        {0, 1, 0, TPB_METRALLETA, "METRALLETAALEMANA"}, // the allies' machine gun is the German one
        {1, 3, 0, TPB_RIFLECORTO, "RIFLEALEMAN"},
        {2, 4, 0, TPB_RIFLE_FRANCO, "RIFLEFRANCOJA"},
        {1, 8, 0, TPB_SUBFUSIL, "SUBFUSILALEMAN"},
        {2, 8, 1, 0, "ERROR_ARMAINVENTARIO_MACRO"}, // only the Germans carry kind 8
        {3, 2, 1, 0, "ERROR_ARMAINVENTARIO_MACRO"}, // an unknown nation finds nothing
        {1, 0, 1, 0, "ERROR_ARMAINVENTARIO_MACRO"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.nacion) + " " + std::to_string(c.arma));
        int32_t tipo = -1;
        const char* macro = nullptr;
        EXPECT_EQ(GetTipoObjetoArma(true, c.arma, &tipo, c.nacion), c.fallo);
        EXPECT_EQ(tipo, c.tipoObjeto);
        EXPECT_EQ(GetMacroArmaInventario(true, c.arma, &macro, c.nacion), c.fallo);
        EXPECT_STREQ(macro, c.macro);
        if (!c.fallo) {
            EXPECT_EQ(GetTipoArmaObjeto(true, c.tipoObjeto, c.nacion), c.arma);
        }
    }
    int32_t tipo = -1;
    EXPECT_EQ(GetTipoObjetoArma(false, 3, &tipo, 1), 1);
    EXPECT_EQ(GetTipoArmaObjeto(false, TPB_RIFLECORTO, 1), 0);
    // The uniform's object kind always comes from the German rows.
    EXPECT_EQ(GetTipoObjetoArmaTraje("XF.ANI", 40), TPB_SUBFUSIL);
    EXPECT_EQ(GetTipoArmaTraje("XF.ANI", 40), 8);
    EXPECT_EQ(GetTipoObjetoArmaTraje("XQ.ANI", 40), 0);
    EXPECT_EQ(CreateArmaInventario(nullptr, 3, 1, nullptr), 1);
}

class Alarmas : public ::testing::Test {
protected:
    void Carga(const char* texto) {
        ASSERT_EQ(doc.Parse(texto, nullptr), 0);
        ASSERT_EQ(alarmas.Load(doc.GetRaiz()), 0);
    }
    CFicheroEtiquetasTexto doc;
    CGestorAlarmas alarmas;
};

TEST_F(Alarmas, OneAlarmPerItemWithItsDefaultsAndNamelessItemsNeverFound) {
    Carga("[ .LISTA_ALARMAS ( [ .NOMBRE SIRENA .LUCES ( L1 L2 ) ] [ .TIEMPO 9 ] [ .NOMBRE sirena .TIEMPO 30 .WAV "
          "\"BOCINA\" ] [ .NOMBRE OTRA .WAV \"\" ] ) ]");
    ASSERT_EQ(alarmas.GetNumAlarmas(), 4);
    const CAlarma& a = *alarmas.GetAlarma(0);
    EXPECT_EQ(a.tiempo, 500);
    EXPECT_EQ(a.codigoSonido, C("ALRM"));
    EXPECT_EQ(a.luces.size(), 2u);
    EXPECT_EQ(a.audible, 1);
    EXPECT_EQ(alarmas.GetAlarma(1)->cargado, 0);
    EXPECT_EQ(alarmas.GetAlarma(2)->codigoSonido, C("BOCI")) << "four characters";
    EXPECT_EQ(alarmas.GetAlarma(3)->codigoSonido, C("ALRM")) << "an empty text keeps the siren";
    EXPECT_EQ(alarmas.FindAlarma("SIRENA"), 0) << "the first of two of that name";
    EXPECT_EQ(alarmas.FindAlarma(""), -1);
    EXPECT_EQ(alarmas.FindAlarma(nullptr), -1);
    // A bare list, as the stand-in read it, holds no alarm.
    CFicheroEtiquetasTexto viejo;
    ASSERT_EQ(viejo.Parse("( [ .NOMBRE A1 ] )", nullptr), 0);
    ASSERT_EQ(alarmas.Load(viejo.GetRaiz()), 0);
    EXPECT_EQ(alarmas.GetNumAlarmas(), 0);
    EXPECT_EQ(alarmas.Load(nullptr), 0);
}

TEST_F(Alarmas, ATimedAlarmRingsFadesForFiftyTicksAndCanBeRestartedWhileFading) {
    Carga("[ .LISTA_ALARMAS ( [ .NOMBRE A ] ) ]");
    CAlarma& a = *alarmas.GetAlarma(0);
    // Started with no time left it rings one tick, then fades.
    alarmas.Start(0, 0);
    EXPECT_EQ(a.estado, CAlarma::SONANDO);
    EXPECT_EQ(a.temporizada, 0) << "0 rings until stopped";
    a.temporizada = 1;
    a.cuenta = 0;
    alarmas.Update();
    EXPECT_EQ(a.estado, CAlarma::APAGANDOSE);
    EXPECT_EQ(a.cuenta, 50);
    // Silenced at once: its low level was never computed.
    alarmas.Update();
    EXPECT_FLOAT_EQ(a.volumen, 0.0f);
    // Restarted while fading it rings again from the top.
    a.Start();
    EXPECT_EQ(a.estado, CAlarma::SONANDO);
    EXPECT_EQ(a.contador, 0);
    for (int i = 0; i < 49; ++i)
        alarmas.Update();
    EXPECT_EQ(a.estado, CAlarma::SONANDO) << "untimed after the restart";
    // The envelope: 125 ticks full, then 75 ticks down to 40 %.
    for (int i = 0; i < 77; ++i)
        alarmas.Update();
    EXPECT_EQ(a.bajando, 1);
    const float bajo = a.volumenBajo;
    EXPECT_GT(bajo, 0.0f);
    for (int i = 0; i < 75; ++i)
        alarmas.Update();
    EXPECT_EQ(a.envolventeHecha, 1);
    EXPECT_FLOAT_EQ(a.volumen, bajo);
    // A noise reaction rings it for its own time; the operation stops it at once.
    alarmas.Dispara(0);
    EXPECT_EQ(a.cuenta, 500);
    alarmas.Silencia(0);
    EXPECT_FALSE(alarmas.IsSonando(0));
    EXPECT_TRUE(alarmas.IsActiva(0));
    alarmas.Stop(0);
    EXPECT_FALSE(alarmas.IsActiva(0));
    alarmas.Stop(7);
    alarmas.Start(-1, 10);
}

} // namespace
