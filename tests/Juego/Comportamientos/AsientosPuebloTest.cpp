// Seated deaths in the village, played as the game plays them: the west field's gunner shot at his gun
// from behind falls out of its outside seat and lies beside it; the game saved while he falls reloads
// byte for byte, goes on for 200 ticks as the game never saved, and cut anywhere it does not load. The
// lorry's man caught on his way out by a hit on the lorry dies of its share and lies where he got out.
#include "../CortesPartida.h"
#include "../DiferenciaPartida.h"
#include "../EntornoMisionDemo.h"

#include "Juego/Comportamientos/Componentes/CComponenteMuerte.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/ComporLanchaMotora.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

class AsientosPueblo : public EntornoMisionDemo {
protected:
    AsientosPueblo() : EntornoMisionDemo("PUEBLO.MIS", "PUEBLO") {}
    CBicho* Bicho(const char* n) { return GetMundo()->FindBicho(n); }
    CComponenteMuerte& Muerte(const char* n) {
        return dynamic_cast<ComporAlemanScript*>(Bicho(n)->GetComportamiento())->GetMuerte();
    }
    template <class F> bool Hasta(int max, F hecho) {
        for (int i = 0; i < max && !hecho(); i++)
            mision->Tick(true);
        return hecho();
    }
    void Pon(CBicho* b, float x, float y, uint32_t angulo) {
        const float p[3] = {x, y, 0.0f};
        b->SetPosicion(p, GetMundo()->GetSectorBajo(b->GetEscenario(), p), angulo);
    }
    // The village as the mission file says, with each (text, replacement) made first.
    void Retoca(std::initializer_list<std::pair<const char*, const char*>> cambios) {
        const std::string ruta = carpeta + "/DATA/MISIONES/PUEBLO/PUEBLO.MIS";
        std::ifstream f(ruta, std::ios::binary);
        std::string mis{std::istreambuf_iterator<char>(f), {}};
        for (const auto& [texto, nuevo] : cambios) {
            const size_t en = mis.find(texto);
            ASSERT_NE(en, std::string::npos) << texto;
            mis.replace(en, std::strlen(texto), nuevo);
        }
        Escribe("DATA/MISIONES/PUEBLO/PUEBLO.MIS", mis);
    }
    std::string Lineas(const char* texto) const {
        std::string t;
        for (const std::string& l : trazas)
            if (l.find(texto) != std::string::npos && l.find("Animador") == std::string::npos) t += l + "\n";
        return t;
    }
};

} // namespace

TEST_F(AsientosPueblo, TheFieldGunnerShotAtHisGunFallsBesideItAndTheGameSavedMidFallGoesOnAlike) {
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    CBicho* artillero = Bicho("ARTILLERO_NIDO");
    CBicho* soldado = Bicho("SOLDADO_1");
    ASSERT_TRUE(artillero && soldado && Bicho("NIDO_CAMPO"));
    ASSERT_TRUE(Hasta(60, [&] {
        const COcupacionAsiento* a = artillero->GetOcupacionAsiento();
        return a && a->IsDentro() && artillero->GetPostura() == POSTURA_EN_VEHICULO_FUERA;
    })) << Lineas("ARTILLERO_NIDO");
    // One pistol shot kills him; from behind him, south-west of the gun he mans looking north.
    artillero->SetVida(50);
    Pon(soldado, 170, 350, uint32_t(0.125 * 4294967296.0));
    COrdenBicho o;
    o.Verbo = V_DISPARA_PISTOLA_A_BICHO;
    o.SetRef(0, artillero);
    ASSERT_EQ(mision->AddOrden(soldado, o), 0);
    ASSERT_TRUE(Hasta(200, [&] { return Muerte("ARTILLERO_NIDO").GetEstadoMuerte() == CComponenteMuerte::MURIENDO; }))
        << Lineas("ARTILLERO_NIDO") << Lineas("SOLDADO_1");
    EXPECT_EQ(Muerte("ARTILLERO_NIDO").GetTipoMuerte(), 11) << Lineas("Muerte ARTILLERO_NIDO");
    EXPECT_NE(Lineas("Muerte ARTILLERO_NIDO: sale de NIDO_CAMPO al morir (tipo 11)"), "");
    EXPECT_FALSE(artillero->GetOcupacionAsiento()->IsDentro());
    // Mid-fall: saved, played 200 ticks on, reloaded, the same bytes and the same ticks.
    Hasta(3, [] { return false; });
    ASSERT_EQ(Muerte("ARTILLERO_NIDO").GetEstadoMuerte(), CComponenteMuerte::MURIENDO);
    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0);
    const std::vector<uint8_t> fichero = Lee("QS.SAV");
    const std::vector<uint64_t> antes = Hashes(200);
    ASSERT_EQ(mision->SavePartida("QS2.SAV"), 0);
    const std::vector<uint8_t> despues = Lee("QS2.SAV");
    EXPECT_EQ(Muerte("ARTILLERO_NIDO").GetEstadoMuerte(), CComponenteMuerte::MUERTO);
    artillero = Bicho("ARTILLERO_NIDO");
    const float* nido = Bicho("NIDO_CAMPO")->GetPosicion();
    EXPECT_GT(std::hypot(artillero->GetPosicion()[0] - nido[0], artillero->GetPosicion()[1] - nido[1]), 10.0f)
        << "he lies beside his gun";
    ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0);
    ASSERT_EQ(Muerte("ARTILLERO_NIDO").GetEstadoMuerte(), CComponenteMuerte::MURIENDO);
    ASSERT_EQ(mision->SavePartida("QS2.SAV"), 0);
    EXPECT_EQ(DondeDifieren(fichero, Lee("QS2.SAV")), "");
    EXPECT_EQ(Hashes(200), antes);
    ASSERT_EQ(mision->SavePartida("QS2.SAV"), 0);
    EXPECT_EQ(DondeDifieren(despues, Lee("QS2.SAV")), "");
    // Cut at 150 places along it, each with a header and a last chunk that say so: every one is refused.
    ParaCadaCorte(fichero, 150, [&](size_t n, const std::vector<uint8_t>& corta) {
        Escribe("CORTA.SAV", corta);
        ASSERT_NE(Nueva().LoadPartida("CORTA.SAV"), 0) << n;
    });
}

// The lorry takes hits and shares them out (an impact manager), and its rear seat is left through a
// sequence: its man, on his way out, is held by the lorry's passenger handling, out of his seat already.
// A shell on the lorry then shares its hit out to the two aboard and to him; the share kills him as one
// caught leaving the vehicle (kind 10): the lorry ends his way out at once, and he lies at its end. A
// game saved while he is held on his way out reloads byte for byte and goes on alike.
TEST_F(AsientosPueblo, TheLorrysManCaughtGettingOutByAHitOnTheLorryDiesOfItsShareWhereHeGetsOut) {
    Retoca({{"[ .FLAGS ( PINT ) ] [ .FLAGS ( PINT ) ] ) ]", "[ .FLAGS ( PINT ) ] [ .FLAGS ( PINT ) .SALIDA [ .SEC SENTADO_A_DE_PIE ] ] ) ]"},
            {".ANGULO 180 .VIDA 800\n        .VOLCOLISION ( Cilindro [ .RADIO 18",
             ".ANGULO 180 .VIDA 800 .GESTOR_IMPACTOS [ .BLINDAJE 0 ]\n        .VOLCOLISION ( Cilindro [ .RADIO 18"}});
    ASSERT_FALSE(Nueva().LoadMIS(0, true));
    CBicho* camion = Bicho("CAMION_VIA");
    CBicho* hombre = Bicho("SOLDADO_CAMION");
    ASSERT_TRUE(camion && hombre && camion->GetGestorImpactos());
    COcupacionAsiento* plaza = hombre->GetOcupacionAsiento();
    ASSERT_TRUE(Hasta(20, [&] { return plaza && plaza->IsDentro(); })) << Lineas("SOLDADO_CAMION");
    auto* lorry = dynamic_cast<ComporLanchaMotora*>(camion->GetComportamiento());
    ASSERT_NE(lorry, nullptr);
    ASSERT_EQ(plaza->SetModo(MODO_ASIENTO_DE_PIE, false, 0), 1) << Lineas("SOLDADO_CAMION");
    ASSERT_TRUE(lorry->GetGestorPasajeros().IsSaliendo(hombre)) << Lineas("CAMION_VIA");
    EXPECT_EQ(hombre->GetPostura(), POSTURA_SALIENDO_VEHICULO);
    mision->Tick(true);
    ASSERT_TRUE(lorry->GetGestorPasajeros().IsSaliendo(hombre)) << "the sequence plays on";
    // Saved while he is held on his way out: the game reloads byte for byte and goes on alike.
    ASSERT_EQ(mision->SavePartida("QS.SAV"), 0);
    const std::vector<uint8_t> fichero = Lee("QS.SAV");
    const std::vector<uint64_t> antes = Hashes(200);
    EXPECT_NE(Lineas("PasajerosVehiculo CAMION_VIA: SOLDADO_CAMION fuera"), "") << "his way out ends";
    for (int vez = 0; vez < 2; vez++) {
        ASSERT_EQ(Nueva().LoadPartida("QS.SAV"), 0);
        camion = Bicho("CAMION_VIA");
        hombre = Bicho("SOLDADO_CAMION");
        plaza = hombre->GetOcupacionAsiento();
        lorry = dynamic_cast<ComporLanchaMotora*>(camion->GetComportamiento());
        ASSERT_TRUE(lorry && lorry->GetGestorPasajeros().IsSaliendo(hombre));
        EXPECT_EQ(hombre->GetPostura(), POSTURA_SALIENDO_VEHICULO);
        if (vez == 1) break;
        ASSERT_EQ(mision->SavePartida("QS2.SAV"), 0);
        EXPECT_EQ(DondeDifieren(fichero, Lee("QS2.SAV")), "");
        EXPECT_EQ(Hashes(200), antes);
    }
    trazas.clear();
    const CPasajeroBajando salida = lorry->GetGestorPasajeros().GetBajando().front();

    CDatosImpacto d;
    d.fuente = Bicho("SOLDADO_1");
    d.causa.Set(11, 2500, Bicho("SOLDADO_1"));
    std::memcpy(d.pos, camion->GetPosicion(), sizeof d.pos);
    d.sector = camion->GetSector();
    camion->RecibeMensaje(MSG_IMPACTO, &d);
    EXPECT_NE(Lineas("Impacto en CAMION_VIA: 2500 repartido entre 3, 833 cada uno"), "") << Lineas("Impacto en");
    CComponenteMuerte& muerte = Muerte("SOLDADO_CAMION");
    EXPECT_EQ(muerte.GetTipoMuerte(), 10) << Lineas("Muerte SOLDADO_CAMION");
    EXPECT_NE(Lineas("Impacto en COPILOTO_CAMION: causa 25 (833) desde su vehiculo"), "") << Lineas("Impacto en");
    EXPECT_NE(Lineas("Muerte SOLDADO_CAMION: sale de CAMION_VIA al morir (tipo 10)"), "") << Lineas("SOLDADO_CAMION");
    EXPECT_FALSE(lorry->GetGestorPasajeros().IsSaliendo(hombre));
    EXPECT_EQ(plaza->GetEstado(), 0) << "out of the lorry for good";
    EXPECT_NEAR(hombre->GetPosicion()[0], salida.punto[0], 0.5f);
    EXPECT_NEAR(hombre->GetPosicion()[1], salida.punto[1], 0.5f);
    ASSERT_TRUE(Hasta(100, [&] { return muerte.GetEstadoMuerte() == CComponenteMuerte::MUERTO; }));
    Hasta(60, [] { return false; });
    EXPECT_NEAR(hombre->GetPosicion()[0], salida.punto[0], 0.5f) << "the end of his way out does not move him again";
    EXPECT_NEAR(hombre->GetPosicion()[1], salida.punto[1], 0.5f);
    EXPECT_EQ(Lineas("PasajerosVehiculo CAMION_VIA: SOLDADO_CAMION fuera"), "");
}
