// Hiding places, the pit, the hiding seat and the bench in the demo mission: who gets in and how long
// each kind stays watched, the exit search, the shared impact, the walk in and out by orders, the
// occupants put out when their host goes, the once-only seat, saved games with units hidden, seated and
// on their way that reload to the same bytes and go on alike, and every cut of each record refused.
#include "../AccionesUsuario/EntornoManos.h"

#include "../../SemillaFuzz.h"

#include "Juego/AccionesUsuario/AUEsconderse.h"
#include "Juego/AccionesUsuario/AUUsarVehiculo.h"
#include "Juego/Comportamientos/Objetos/ComporAsiento.h"
#include "Juego/Comportamientos/Objetos/ComporAsientoEscondite.h"
#include "Juego/Comportamientos/Objetos/ComporEscondite.h"
#include "Juego/Animaciones/CTablaAnimaciones.h"
#include "Juego/Manejables/InfoManejable.h"
#include "Juego/Movimiento/CResolutorDestino.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/RelacionesBandos.h"
#include "Juego/Objetos/TiposObjeto.h"
#include "Juego/UtilesCompor/Interacciones/CDatosImpacto.h"
#include "Juego/Vehiculos/COcupacionAsiento.h"
#include "Juego/Vehiculos/COcupacionVehiculo.h"

#include <cmath>

namespace {

constexpr uint32_t SELE = CMundo::CAT_SELE, VISI = CMundo::CAT_VISI, EJEC = CMundo::CAT_EJEC;

std::string Objetos(const std::string& armario = ".CUANTOS_CABEN 1", const std::string& banco = "",
                    const std::string& asiento = ".FLAGS ( PINT ) .EXTERIOR [ .XYZ_FUERA ( 14 0 0 ) ]") {
    return "[ .TOKEN ARMARIO_T .POS [ .ESC EXTERIOR .XYZ ( 60 130 0 ) ] .ANGULO 90 .BANDO NEUTRAL .LISTAS ( SELE )"
           " .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 30 ] ) .TIPOCOLISION VEHICULO .PUNTOMANEJO [ .TIPO ESCONDITE ]"
           " .COMPORTAMIENTO ( ComporEscondite [ " +
           armario +
           " ] ) ]\n"
           "      [ .TOKEN FOSA_T .POS [ .ESC EXTERIOR .XYZ ( 80 20 0 ) ] .BANDO NEUTRAL .LISTAS ( SELE )"
           " .VOLCOLISION ( Cilindro [ .RADIO 12 .ALTURA 4 ] ) .TIPOCOLISION VEHICULO"
           " .COMPORTAMIENTO ( ComporEsconditeFosa [ .CUANTOS_CABEN 2 ] ) ]\n"
           "      [ .TOKEN CARRO_T .POS [ .ESC EXTERIOR .XYZ ( 130 120 0 ) ] .BANDO NEUTRAL .LISTAS ( SELE EJEC )"
           " .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 10 ] ) .TIPOCOLISION VEHICULO"
           " .HABITACULO [ .TIPO SILLA .DATOS ( [ .FLAGS ( PINT ) .EXTERIOR [ .XYZ_FUERA ( 0 0 0 ) ] ] ) ]"
           " .COMPORTAMIENTO ( ComporAsientoEscondite [ .CUANTOS_CABEN 1 .GESTOR_ANIMACIONES [ .SIN_ANIMADOR 1 ]"
           " .GESTOR_PASAJEROS [ ] ] ) ]\n"
           "      [ .TOKEN BANCO_T .POS [ .ESC EXTERIOR .XYZ ( 20 60 0 ) ] .ANGULO 0 .BANDO NEUTRAL .LISTAS ( SELE EJEC )"
           " .VOLCOLISION ( Cilindro [ .RADIO 6 .ALTURA 10 ] ) .TIPOCOLISION VEHICULO"
           " .HABITACULO [ .TIPO SILLA .DATOS ( [ " + asiento + " ] ) ]"
           " .COMPORTAMIENTO ( ComporAsiento [ .GESTOR_ANIMACIONES [ .SIN_ANIMADOR 1 ] .GESTOR_PASAJEROS [ ] " +
           banco + " ] ) ]\n      ";
}

class Escondites : public EntornoManos {
protected:
    bool Carga(const std::string& objetos = Objetos()) {
        return CargaVariante({{"( AUUsarVehiculo [ ] ) )", "( AUUsarVehiculo [ ] ) ( AUEsconderse [ ] ) )"},
                              {"[ .TOKEN POSTE_1", objetos + "[ .TOKEN POSTE_1"}});
    }
    template <class T> T* Compor(const char* nombre) {
        CBicho* b = Bicho(nombre);
        return b ? dynamic_cast<T*>(b->GetComportamiento()) : nullptr;
    }
    AUEsconderse* Accion() { return static_cast<AUEsconderse*>(compor->FindAccionTipo(AUEsconderse::TIPO)); }
    static void Sal(CBicho* escondite, CBicho* u, float x, float y) {
        MensajeSalEscondite m;
        m.unidad = u;
        m.sitio.pos[0] = x;
        m.sitio.pos[1] = y;
        m.sitio.sector = GetMundo()->GetSectorBajo(u->GetEscenario(), m.sitio.pos);
        m.sitio.angulo = 0x40000000u;
        escondite->RecibeMensaje(MSG_SAL_ESCONDITE_SITIO, &m);
    }
    static uint32_t Listas(const CBicho* b) { return b->m_categoriasMundo; }
};

} // namespace

// Each kind: its object kind, room, the lists a hidden unit leaves and those its watch joins, and when
// the watch ends (a fresh entry lasts 30 ticks; the pit keeps it whoever left, the others end it as
// the last fresh entry's unit comes out).
TEST_F(Escondites, EachKindHoldsItsOccupantsAndKeepsItsWatch) {
    ASSERT_TRUE(Carga()) << Trazas();
    CBicho* otro = Bicho("SOLDADO_2");
    const struct {
        const char* token;
        int32_t tipo;
        uint32_t vigilancia; // the lists the watch joins
        bool segundoCabe;
        bool vigilaTrasSalir; // still watched right after its unit left
    } casos[] = {
        {"ARMARIO_T", TPB_ESCONDITE, VISI | EJEC, false, false},
        {"FOSA_T", TPB_ESCONDITEFOSA, VISI | EJEC, true, true},
        {"CARRO_T", TPB_ASIENTOESCONDITE, VISI, false, false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.token);
        CBicho* e = Bicho(k.token);
        ASSERT_NE(e, nullptr);
        auto* c = CComporEsconditeComun::De(e);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(e->GetTipoObjeto(), k.tipo);
        EXPECT_EQ(e->GetDatosTipo(), &c->GetInfo());
        const uint32_t antes = Listas(soldado);
        e->RecibeMensaje(MSG_ENTRA_ESCONDITE, soldado);
        e->RecibeMensaje(MSG_ENTRA_ESCONDITE, soldado); // already inside: refused
        EXPECT_EQ(c->GetInfo().ocupantes, 1);
        EXPECT_EQ(soldado->m_bPintable, 0);
        EXPECT_EQ(Listas(soldado) & (SELE | VISI), 0u) << "hidden units leave the lists";
        EXPECT_EQ(Listas(soldado) & EJEC, antes & EJEC) << "but go on being ticked";
        EXPECT_EQ(Listas(e) & k.vigilancia, k.vigilancia);
        EXPECT_EQ(c->GetVigilancia(), 1);
        e->RecibeMensaje(MSG_ENTRA_ESCONDITE, otro);
        EXPECT_EQ(c->GetLista().Contains(otro), k.segundoCabe);
        if (k.segundoCabe) Sal(e, otro, 150, 60);
        Tick(5);
        ASSERT_EQ(c->GetRecientes().size(), 1u);
        EXPECT_GE(c->GetRecientes()[0].ticks, 24);
        EXPECT_LE(c->GetRecientes()[0].ticks, 26);
        Sal(e, soldado, 50, 50);
        EXPECT_EQ(soldado->m_bPintable, 1);
        EXPECT_EQ(Listas(soldado) & (SELE | VISI), antes & (SELE | VISI));
        EXPECT_FLOAT_EQ(soldado->GetPosicion()[0], 50.0f);
        EXPECT_EQ(soldado->GetAngulo(), 0x40000000u);
        EXPECT_EQ(c->GetInfo().ocupantes, 0);
        EXPECT_EQ(c->GetVigilancia() == 1, k.vigilaTrasSalir);
        Tick(31);
        EXPECT_EQ(c->GetVigilancia(), 0);
        EXPECT_EQ(Listas(e) & VISI, 0u);
    }
}

// Only small units in a small-only place; the exit in a direction lands on the footprint's edge, on
// the floor, facing the way it went; an impact is shared among the living inside.
TEST_F(Escondites, SmallOnlyExitSearchAndTheSharedImpact) {
    ASSERT_TRUE(Carga(Objetos(".CUANTOS_CABEN 2 .SOLO_CANIJOS 1"))) << Trazas();
    CBicho* armario = Bicho("ARMARIO_T");
    armario->RecibeMensaje(MSG_ENTRA_ESCONDITE, soldado);
    EXPECT_FALSE(CComporEsconditeComun::De(armario)->GetLista().Contains(soldado)) << "not a small unit";
    soldado->Flags(1) |= CComporEsconditeComun::FLAG_CANIJO;
    armario->RecibeMensaje(MSG_ENTRA_ESCONDITE, soldado);
    ASSERT_TRUE(CComporEsconditeComun::De(armario)->GetLista().Contains(soldado));
    EXPECT_TRUE(CComporEsconditeComun::HasOcupanteOtroBando(armario, BANDO_NEUTRAL));
    EXPECT_FALSE(CComporEsconditeComun::HasOcupanteOtroBando(armario, soldado->GetBando()));

    CBicho* fosa = Bicho("FOSA_T");
    CBicho* otro = Bicho("SOLDADO_2");
    fosa->RecibeMensaje(MSG_ENTRA_ESCONDITE, otro);
    CDatosImpacto impacto;
    impacto.causa.Set(20, 100, nullptr);
    const int32_t vida = otro->GetVida();
    fosa->RecibeMensaje(MSG_IMPACTO, &impacto);
    EXPECT_EQ(Cuenta("el impacto alcanza a SOLDADO_2 (100)"), 1) << Trazas();
    EXPECT_LT(otro->GetVida(), vida);

    MensajeSalEscondite m;
    m.unidad = soldado;
    m.sitio.angulo = 0; // east
    armario->RecibeMensaje(MSG_SAL_ESCONDITE_ANGULO, &m);
    ASSERT_FALSE(CComporEsconditeComun::De(armario)->GetLista().Contains(soldado));
    EXPECT_NEAR(soldado->GetPosicion()[0], 70.1f, 0.05f);
    EXPECT_NEAR(soldado->GetPosicion()[1], 130.0f, 0.05f);
    EXPECT_FLOAT_EQ(soldado->GetPosicion()[2], 0.0f);
    EXPECT_EQ(soldado->GetAngulo(), 0u);
    EXPECT_NE(soldado->GetSector(), nullptr);
}

// The order walks him in; inside, the action is current and cannot be replaced; out again where he
// went in, or towards the clicked direction.
TEST_F(Escondites, OrdersWalkTheUnitInAndOut) {
    ASSERT_TRUE(Carga()) << Trazas();
    CBicho* armario = Bicho("ARMARIO_T");
    auto* c = CComporEsconditeComun::De(armario);
    for (const bool conAngulo : {false, true}) {
        SCOPED_TRACE(conAngulo);
        ASSERT_EQ(Ordena(V_ESCONDETE, armario), 0);
        ASSERT_TRUE(TickHasta([&] { return c->GetLista().Contains(soldado); })) << Trazas();
        AUEsconderse* a = Accion();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->GetFase(), AUEsconderse::FASE_DENTRO);
        EXPECT_FALSE(a->IsInterrumpible());
        InfoManejable info;
        a->TakeResultado(&info);
        EXPECT_TRUE(info.bloque.flagsEstado & 0x40000u);
        EXPECT_FALSE(info.bloque.flagsUnidad & 0x40000u) << "that is the gag's bit";
        EXPECT_EQ(info.objetoEscondite, armario);
        const float x = soldado->GetPosicion()[0], y = soldado->GetPosicion()[1];
        Tick(3);
        COrdenBicho o;
        o.Verbo = conAngulo ? V_SAL_DEL_ESCONDITE_CON_ANGULO : V_SAL_DEL_ESCONDITE;
        o.SetEntero(0, int32_t(0x80000000u)); // west
        ASSERT_EQ(mision.AddOrden(soldado, o), 0);
        ASSERT_TRUE(TickHasta([&] { return !c->GetLista().Contains(soldado); }, 10)) << Trazas();
        EXPECT_FALSE(a->IsDentro());
        if (!conAngulo) {
            EXPECT_FLOAT_EQ(soldado->GetPosicion()[0], x) << "back where he went in";
            EXPECT_FLOAT_EQ(soldado->GetPosicion()[1], y);
        } else {
            EXPECT_NEAR(soldado->GetPosicion()[0], 49.9f, 0.05f) << "west of the cupboard";
        }
        Tick(40);
    }
    EXPECT_EQ(Cuenta("AUEsconderse: SOLDADO_1 entra en ARMARIO_T"), 2);
    EXPECT_EQ(Cuenta("AUEsconderse: SOLDADO_1 sale de ARMARIO_T"), 2);
}

// A unit the mission starts in a hiding place is inside it from the first tick and leaves it by order.
TEST_F(Escondites, AUnitStartedInAHidingPlaceIsInsideFromTheFirstTick) {
    ASSERT_TRUE(CargaVariante({{"( AUUsarVehiculo [ ] ) )",
                                "( AUUsarVehiculo [ ] ) ( AUEsconderse [ ] ) ) .ESCONDITEINICIAL ARMARIO_T"},
                               {"[ .TOKEN POSTE_1", Objetos() + "[ .TOKEN POSTE_1"}}))
        << Trazas();
    CBicho* armario = Bicho("ARMARIO_T");
    auto* c = CComporEsconditeComun::De(armario);
    Tick(2);
    EXPECT_TRUE(c->GetLista().Contains(soldado)) << Trazas();
    ASSERT_NE(Accion(), nullptr);
    EXPECT_TRUE(Accion()->IsDentro());
    EXPECT_EQ(Cuenta("AUEsconderse: SOLDADO_1 empieza escondido en ARMARIO_T"), 1);
    COrdenBicho o;
    o.Verbo = V_SAL_DEL_ESCONDITE;
    ASSERT_EQ(mision.AddOrden(soldado, o), 0);
    EXPECT_TRUE(TickHasta([&] { return !c->GetLista().Contains(soldado); }, 10)) << Trazas();
}

TEST_F(Escondites, AUnitStartedInAHidingPlaceThatIsNotThereIsNamedAndStartsInTheOpen) {
    ASSERT_TRUE(CargaVariante({{"( AUUsarVehiculo [ ] ) )",
                                "( AUUsarVehiculo [ ] ) ( AUEsconderse [ ] ) ) .ESCONDITEINICIAL NINGUNO_T"},
                               {"[ .TOKEN POSTE_1", Objetos() + "[ .TOKEN POSTE_1"}}))
        << Trazas();
    Tick(2);
    EXPECT_EQ(Cuenta("ERROR: SOLDADO_1 empieza en el escondite NINGUNO_T"), 1) << Trazas();
    EXPECT_FALSE(CComporEsconditeComun::De(Bicho("ARMARIO_T"))->GetLista().Contains(soldado));
    EXPECT_TRUE(Accion() == nullptr || !Accion()->IsDentro());
}

// A host that leaves the world puts whoever it held out round it, drawn and in the lists again; the
// seated get up; nobody stays inside a freed object.
TEST_F(Escondites, OccupantsArePutOutWhenTheirHostGoes) {
    ASSERT_TRUE(Carga()) << Trazas();
    CBicho* armario = Bicho("ARMARIO_T");
    CBicho* otro = Bicho("SOLDADO_2");
    armario->RecibeMensaje(MSG_ENTRA_ESCONDITE, soldado);
    ASSERT_EQ(otro->GetOcupacionAsiento()->EnterVehiculo(Bicho("BANCO_T"), false), 1);
    GetMundo()->RemoveBicho(armario);
    GetMundo()->RemoveBicho(Bicho("BANCO_T"));
    Tick(2);
    EXPECT_EQ(Bicho("ARMARIO_T"), nullptr);
    EXPECT_EQ(soldado->m_bPintable, 1);
    EXPECT_TRUE(Listas(soldado) & VISI);
    EXPECT_NE(soldado->GetSector(), nullptr);
    EXPECT_FALSE(otro->GetOcupacionAsiento()->IsDentro());
    EXPECT_EQ(otro->GetPadre(), nullptr);
    EXPECT_EQ(Cuenta("Escondite ARMARIO_T: desaparece, SOLDADO_1 queda fuera"), 1) << Trazas();
    EXPECT_EQ(Cuenta("Asiento BANCO_T: desaparece, SOLDADO_2"), 1) << Trazas();
}

// The bench: a unit sits at its seat point through the vehicle action and gets up; once-only, it
// takes nobody after its first.
TEST_F(Escondites, TheBenchSeatsAndTheOnceOnlyBenchTakesNobodyAgain) {
    for (const bool unaVez : {false, true}) {
        SCOPED_TRACE(unaVez);
        ASSERT_TRUE(Carga(Objetos(".CUANTOS_CABEN 1", unaVez ? ".SOLO_USABLE_UNA_VEZ 1" : ""))) << Trazas();
        CBicho* banco = Bicho("BANCO_T");
        EXPECT_EQ(banco->GetTipoObjeto(), TPB_ASIENTO);
        ASSERT_EQ(Ordena(V_MONTA_VEHICULO, banco), 0);
        COcupacionAsiento* a = soldado->GetOcupacionAsiento();
        ASSERT_TRUE(TickHasta([&] { return a->IsDentro(); })) << Trazas();
        Tick(2);
        EXPECT_NEAR(soldado->GetPosicion()[0], 34.0f, 0.01f) << "at the seat point";
        EXPECT_NEAR(soldado->GetPosicion()[1], 60.0f, 0.01f);
        COrdenBicho o;
        o.Verbo = V_SAL_DE_VEHICULO;
        ASSERT_EQ(mision.AddOrden(soldado, o), 0);
        ASSERT_TRUE(TickHasta([&] { return !a->IsDentro(); }, 20)) << Trazas();
        Tick(5);
        EXPECT_EQ(Bicho("SOLDADO_2")->GetOcupacionAsiento()->EnterVehiculo(banco, false), unaVez ? 0 : 1);
        mision.Free();
    }
}

// Saved with the child hidden in the pit, a soldier seated on the bench and the other on his way into the
// cupboard: the load saves to the same bytes and the next 200 ticks hash alike; and again once the
// walker is inside.
TEST_F(Escondites, SavedWithUnitsHiddenSeatedAndOnTheirWayReloadsAlike) {
    mision.SetFabrica(GetFabricaPartesInterfaz());
    ASSERT_TRUE(Carga()) << Trazas();
    Bicho("FOSA_T")->RecibeMensaje(MSG_ENTRA_ESCONDITE, Bicho("NINO_1"));
    ASSERT_EQ(Bicho("SOLDADO_2")->GetOcupacionAsiento()->EnterVehiculo(Bicho("BANCO_T"), false), 1);
    ASSERT_EQ(Ordena(V_ESCONDETE, Bicho("ARMARIO_T")), 0);
    Tick(3);
    ASSERT_EQ(Accion()->GetFase(), AUEsconderse::FASE_YENDO);
    CompruebaRecargaIgual();
    ASSERT_TRUE(TickHasta([&] { return Accion()->IsDentro(); })) << Trazas();
    CompruebaRecargaIgual();
    EXPECT_TRUE(CComporEsconditeComun::De(Bicho("ARMARIO_T"))->GetLista().Contains(soldado));
}

// Each hiding kind's record, the bench's and the hiding action's, taken with somebody inside or seated,
// round-trip to the same bytes, and every cut of them is refused.
TEST_F(Escondites, RecordsRoundTripAndEveryCutFails) {
    ASSERT_TRUE(Carga()) << Trazas();
    Bicho("FOSA_T")->RecibeMensaje(MSG_ENTRA_ESCONDITE, Bicho("NINO_1"));
    Bicho("CARRO_T")->RecibeMensaje(MSG_ENTRA_ESCONDITE, Bicho("GUARDIA_RUTA"));
    ASSERT_EQ(Ordena(V_ESCONDETE, Bicho("ARMARIO_T")), 0);
    ASSERT_TRUE(TickHasta([&] { return Accion()->IsDentro(); })) << Trazas();
    ASSERT_EQ(Bicho("SOLDADO_2")->GetOcupacionAsiento()->EnterVehiculo(Bicho("BANCO_T"), false), 1);
    const auto compruebaCompor = [&](const char* token, auto* tipo, uint8_t selector, const char* semilla) {
        using T = std::remove_pointer_t<decltype(tipo)>;
        SCOPED_TRACE(token);
        CBicho* b = Bicho(token);
        auto* c = dynamic_cast<T*>(b->GetComportamiento());
        ASSERT_NE(c, nullptr);
        CFlujoPrueba escrito;
        ASSERT_EQ(c->Serialize(1, &escrito), 0);
        const std::vector<uint8_t> datos = escrito.Datos();
        CFlujoPrueba lectura(datos);
        ASSERT_EQ(c->Serialize(0, &lectura), 0);
        EXPECT_EQ(lectura.Quedan(), 0u);
        CFlujoPrueba otra;
        ASSERT_EQ(c->Serialize(1, &otra), 0);
        EXPECT_EQ(otra.Datos(), datos);
        for (size_t n = 0; n < datos.size(); ++n) {
            T corto;
            CFlujoPrueba l(std::vector<uint8_t>(datos.begin(), datos.begin() + std::ptrdiff_t(n)));
            EXPECT_NE(corto.Serialize(0, &l), 0) << "cut at " << n;
        }
        CompruebaSemillaFuzz("fuzz_objetos_mapa", semilla, {13, selector}, datos);
    };
    compruebaCompor("ARMARIO_T", static_cast<ComporEscondite*>(nullptr), 8, "escondite_ocupado");
    compruebaCompor("FOSA_T", static_cast<ComporEsconditeFosa*>(nullptr), 9, "fosa_ocupada");
    compruebaCompor("CARRO_T", static_cast<ComporAsientoEscondite*>(nullptr), 10, "asiento_escondite_ocupado");
    compruebaCompor("BANCO_T", static_cast<ComporAsiento*>(nullptr), 11, "asiento_ocupado");
    CompruebaGrabacion(*Accion());
}

// The bench's passenger handling: a unit that had reserved its seat boards through the seat's entry
// sequence and is held until it ends (a drawn seat then lets him go; a hidden one keeps him, and his
// leave releases him at once); one without a reservation boards at once; a way out through the exit
// sequence holds him until it ends at the exit place, when his seat record ends and the seat is free.
TEST_F(Escondites, PassengerHandlingHoldsBoardingAndLeavingThroughTheirSequences) {
    const struct {
        const char* nombre;
        const char* flags;
        bool reserva;
        bool retenido;     // held while boarding
        bool sigueSubiendo; // still held once the entry sequence is over
    } casos[] = {
        {"drawn seat, reserved", "PINT", true, true, false},
        {"hidden seat, reserved", "", true, true, true},
        {"no reservation", "PINT", false, false, false},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        const std::string asiento = std::string(".FLAGS ( ") + k.flags +
                                    " ) .EXTERIOR [ .XYZ_FUERA ( 14 0 0 ) ] .ENTRADA [ .SEC DESENFUNDAR_PISTOLA ]"
                                    " .SALIDA [ .SEC DISPARAR_PISTOLA ]";
        ASSERT_TRUE(Carga(Objetos(".CUANTOS_CABEN 1", "", asiento))) << Trazas();
        CBicho* banco = Bicho("BANCO_T");
        const CGestorPasajeros* p = Compor<ComporAsiento>("BANCO_T")->GetAsientos().m_pasajeros.get();
        ASSERT_NE(p, nullptr);
        COcupacionVehiculo* o = banco->GetOcupacionVehiculo();
        const int32_t entrada = soldado->GetNumFrames(IndexOfAnimacion("DESENFUNDAR_PISTOLA"));
        const int32_t salida = soldado->GetNumFrames(IndexOfAnimacion("DISPARAR_PISTOLA"));
        ASSERT_GT(entrada, 1);
        ASSERT_GT(salida, 1);
        Tick(2);
        if (k.reserva) {
            ASSERT_EQ(o->AddReserva(soldado, 0, 1), 0);
        }
        COcupacionAsiento* a = soldado->GetOcupacionAsiento();
        ASSERT_EQ(a->EnterVehiculo(banco, false), 1);
        EXPECT_EQ(p->IsSubiendo(soldado), k.retenido);
        EXPECT_EQ(p->IsVacio(), !k.retenido);
        Tick(entrada + 2);
        EXPECT_EQ(p->IsSubiendo(soldado), k.sigueSubiendo);
        EXPECT_EQ(soldado->m_bPintable, k.flags[0] ? 1 : 0);
        if (k.sigueSubiendo) {
            ASSERT_EQ(a->SetModo(MODO_ASIENTO_DE_PIE, true, 1), 1);
            EXPECT_TRUE(p->IsVacio()) << "a unit leaving during its way in is let go at once";
            EXPECT_EQ(soldado->m_bPintable, 1);
            mision.Free();
            continue;
        }
        ASSERT_TRUE(o->Desmonta(soldado, 0, true));
        EXPECT_TRUE(p->IsSaliendo(soldado));
        EXPECT_TRUE(a->IsDentro() || a->GetEstado() != 0) << "seated until the way out ends";
        Tick(salida + 2);
        EXPECT_FALSE(p->IsSaliendo(soldado));
        EXPECT_EQ(a->GetEstado(), 0);
        EXPECT_EQ(o->GetInfo().GetAsiento(0)->ocupado, 0) << "the seat is free again";
        EXPECT_EQ(Bicho("SOLDADO_2")->GetOcupacionAsiento()->EnterVehiculo(banco, false), 1);
        mision.Free();
    }
}

// Leaving through an exit sequence that has no offset of its own ends at the point the seat's exit search
// found (beside the bench), not in the bench's middle where the unit rode.
TEST_F(Escondites, AHeldExitEndsAtTheFoundExitPoint) {
    ASSERT_TRUE(Carga(Objetos(".CUANTOS_CABEN 1", "",
                              ".FLAGS ( PINT ) .EXTERIOR [ .XYZ_FUERA ( 14 0 0 ) ] .SALIDA [ .SEC DISPARAR_PISTOLA ]")))
        << Trazas();
    CBicho* banco = Bicho("BANCO_T");
    const CGestorPasajeros* p = Compor<ComporAsiento>("BANCO_T")->GetAsientos().m_pasajeros.get();
    COcupacionAsiento* a = soldado->GetOcupacionAsiento();
    Tick(2);
    ASSERT_EQ(a->EnterVehiculo(banco, false), 1);
    Tick(3);
    ASSERT_TRUE(a->IsDentro());
    ASSERT_EQ(a->SetModo(MODO_ASIENTO_DE_PIE, false, 0), 1);
    ASSERT_TRUE(p->IsSaliendo(soldado));
    Tick(soldado->GetNumFrames(IndexOfAnimacion("DISPARAR_PISTOLA")) + 2);
    ASSERT_EQ(a->GetEstado(), 0);
    const float* b = banco->GetPosicion();
    const float* u = soldado->GetPosicion();
    EXPECT_GT(std::hypot(u[0] - b[0], u[1] - b[1]), 5.0f) << "out at (" << u[0] << ", " << u[1] << ")";
}

// Saved while the bench's passenger handling holds a unit on his way in through a hidden seat's entry
// sequence: the load saves to the same bytes, goes on alike, and he is still held.
TEST_F(Escondites, SavedWhileABoardingIsHeldReloadsAlike) {
    mision.SetFabrica(GetFabricaPartesInterfaz());
    ASSERT_TRUE(Carga(Objetos(".CUANTOS_CABEN 1", "",
                              ".FLAGS ( ) .EXTERIOR [ .XYZ_FUERA ( 14 0 0 ) ] .ENTRADA [ .SEC DESENFUNDAR_PISTOLA ]")))
        << Trazas();
    Tick(2);
    CBicho* banco = Bicho("BANCO_T");
    ASSERT_EQ(banco->GetOcupacionVehiculo()->AddReserva(soldado, 0, 1), 0);
    ASSERT_EQ(soldado->GetOcupacionAsiento()->EnterVehiculo(banco, false), 1);
    Tick(3);
    CompruebaRecargaIgual();
    EXPECT_TRUE(Compor<ComporAsiento>("BANCO_T")->GetAsientos().m_pasajeros->IsSubiendo(soldado));
}

namespace {

// A bench of three seats, each with its way-in point on a side; seat 1 is a gunner's seat.
std::string BancoTres(const std::string& asientos) {
    return "[ .TOKEN BANCO3_T .POS [ .ESC EXTERIOR .XYZ ( 100 60 0 ) ] .ANGULO 0 .BANDO NEUTRAL .LISTAS ( SELE EJEC )"
           " .VOLCOLISION ( Cilindro [ .RADIO 6 .ALTURA 10 ] ) .TIPOCOLISION VEHICULO"
           " .PUNTOMANEJO [ .TIPO PRECONFIGURADO_HABITACULO .PUNTOS ( [ .POS ( 0 -20 0 ) .ASIENTO 0 ]"
           " [ .POS ( -20 0 0 ) .ASIENTO 1 ] [ .POS ( 0 20 0 ) .ASIENTO 2 ] ) ]"
           " .HABITACULO [ .TIPO SILLA .DATOS ( " +
           asientos +
           " ) ]"
           " .COMPORTAMIENTO ( ComporAsiento [ .GESTOR_ANIMACIONES [ .SIN_ANIMADOR 1 ] .GESTOR_PASAJEROS [ ] ] ) ]\n"
           "      ";
}

const char* const kTresAsientos = "[ .FLAGS ( PINT ) .EXTERIOR [ .XYZ_FUERA ( 0 -8 0 ) ] ]"
                                  " [ .FLAGS ( PINT ) .PREFERENTEMENTE_ARTILLERO 1 .EXTERIOR [ .XYZ_FUERA ( -8 0 0 ) ] ]"
                                  " [ .FLAGS ( PINT ) .EXTERIOR [ .XYZ_FUERA ( 0 8 0 ) ] ]";

} // namespace

// The seat choice of a seat object's points: the nearest free seat the unit's outfit prefers, seats
// taken or reserved by others left out while another is free, a reserved seat taken when nothing else
// is, the chosen seat reserved for the unit, and none when all are taken.
TEST_F(Escondites, TheSeatChoiceTakesTheNearestFreeSeatAndReservesIt) {
    ASSERT_TRUE(Carga(Objetos() + BancoTres(kTresAsientos))) << Trazas();
    CBicho* banco = Bicho("BANCO3_T");
    CBicho* otro = Bicho("SOLDADO_2");
    COcupacionVehiculo* o = banco->GetOcupacionVehiculo();
    ASSERT_NE(o, nullptr);
    ASSERT_EQ(o->GetInfo().GetNumAsientos(), 3u);
    CResolutorDestino r;
    float pos[3] = {};
    CSector* s = nullptr;
    // The seat chosen for the unit standing at (x, y): 0 with a destination.
    auto elige = [&](float x, float y, uint8_t equipo) {
        const float donde[3] = {x, y, 0};
        soldado->SetPosicion(donde, GetMundo()->GetSectorBajo(soldado->GetEscenario(), donde), 0);
        uint32_t rumbo = 0;
        s = nullptr;
        return r.SetBicho(soldado) != 0 ? 1 : r.SetObjetivo(banco, 0, 0, pos, &s, &rumbo, equipo);
    };
    const struct {
        const char* nombre;
        float x, y;          // where the unit stands
        uint8_t equipo;      // the outfit flag
        int32_t reservaOtro; // a seat reserved by the other unit, -1 none
        int32_t ocupaOtro;   // a seat the other unit sits in, -1 none
        int32_t esperado;    // the seat reserved for the unit
        float px, py;        // where he is sent
    } casos[] = {
        {"nearest of the plain seats", 100, 20, 0, -1, -1, 0, 100, 53.7f},
        {"the gunner's seat is left to gunners", 60, 60, 0, -1, -1, 0, 100, 53.7f},
        {"a gunner's outfit takes it", 60, 60, 1, -1, -1, 1, 93.7f, 60},
        {"a seat reserved by another is left", 100, 20, 0, 0, -1, 2, 100, 66.3f},
        {"a taken seat is left", 100, 100, 0, -1, 2, 0, 100, 53.7f},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(k.nombre);
        o->RemoveReserva(otro);
        if (k.reservaOtro >= 0) {
            ASSERT_EQ(o->AddReserva(otro, k.reservaOtro, 1), 0);
        }
        COcupacionAsiento* ao = otro->GetOcupacionAsiento();
        if (k.ocupaOtro >= 0) {
            ASSERT_EQ(o->AddReserva(otro, k.ocupaOtro, 1), 0);
            ASSERT_EQ(ao->EnterVehiculo(banco, false), 1);
        }
        ASSERT_EQ(elige(k.x, k.y, k.equipo), 0) << Trazas();
        const CReservaAsiento* propia = o->FindReserva(soldado);
        ASSERT_NE(propia, nullptr);
        EXPECT_EQ(propia->asiento, k.esperado);
        EXPECT_EQ(propia->reserva, 1);
        EXPECT_NE(s, nullptr);
        EXPECT_NEAR(pos[0], k.px, 0.05f);
        EXPECT_NEAR(pos[1], k.py, 0.05f);
        o->RemoveReserva(soldado);
        if (k.ocupaOtro >= 0) {
            ASSERT_EQ(ao->SetModo(MODO_ASIENTO_DE_PIE, true, 1), 1);
            Tick(2);
        }
    }
    // Every seat reserved by the other unit: the second scan takes the nearest of them all the same;
    // all taken, there is no seat.
    for (int i = 0; i < 3; i++)
        ASSERT_EQ(o->AddReserva(otro, i, 1), 0);
    ASSERT_EQ(elige(100, 20, 0), 0);
    ASSERT_NE(o->FindReserva(soldado), nullptr);
    EXPECT_EQ(o->FindReserva(soldado)->asiento, 0);
    r.Stop();
    EXPECT_EQ(o->FindReserva(soldado), nullptr) << "stopping the walk lets the seat go";
    for (int i = 0; i < 3; i++)
        o->GetInfo().GetAsiento(i)->ocupado = 1;
    EXPECT_NE(elige(100, 20, 0), 0);
    for (int i = 0; i < 3; i++)
        o->GetInfo().GetAsiento(i)->ocupado = 0;
}

// Ordered onto a bench whose seat has a way-in point and entry and exit sequences, the unit walks to
// the point, reserves the seat, sits through the entry sequence (held until it ends) and, ordered off,
// gets up through the exit sequence; a game saved while he is held on his way in reloads alike.
TEST_F(Escondites, AnOrderedUnitWalksToTheSeatsWayInAndIsHeldThroughBothSequences) {
    mision.SetFabrica(GetFabricaPartesInterfaz());
    std::string asiento;
    for (const char* fuera : {"0 -8 0", "-8 0 0", "0 8 0"})
        asiento += std::string("[ .FLAGS ( PINT ) .EXTERIOR [ .XYZ_FUERA ( ") + fuera +
                   " ) ] .ENTRADA [ .SEC DESENFUNDAR_PISTOLA ] .SALIDA [ .SEC DISPARAR_PISTOLA ] ] ";
    ASSERT_TRUE(Carga(Objetos() + BancoTres(asiento))) << Trazas();
    CBicho* banco = Bicho("BANCO3_T");
    const CGestorPasajeros* p = Compor<ComporAsiento>("BANCO3_T")->GetAsientos().m_pasajeros.get();
    ASSERT_NE(p, nullptr);
    COcupacionAsiento* a = soldado->GetOcupacionAsiento();
    ASSERT_EQ(Ordena(V_MONTA_VEHICULO, banco), 0);
    Tick(2);
    ASSERT_NE(banco->GetOcupacionVehiculo()->FindReserva(soldado), nullptr) << Trazas();
    const int32_t reservado = banco->GetOcupacionVehiculo()->FindReserva(soldado)->asiento;
    ASSERT_TRUE(TickHasta([&] { return a->IsDentro(); })) << Trazas();
    EXPECT_EQ(a->GetOcupante()->numAsiento, reservado) << "the seat he reserved";
    EXPECT_TRUE(p->IsSubiendo(soldado)) << "held by the entry sequence";
    Tick(2);
    CompruebaRecargaIgual();
    banco = Bicho("BANCO3_T");
    p = Compor<ComporAsiento>("BANCO3_T")->GetAsientos().m_pasajeros.get();
    a = soldado->GetOcupacionAsiento();
    EXPECT_FALSE(p->IsSubiendo(soldado)) << "seated once the sequence is over";
    EXPECT_TRUE(a->IsDentro());
    COrdenBicho o;
    o.Verbo = V_SAL_DE_VEHICULO;
    ASSERT_EQ(mision.AddOrden(soldado, o), 0);
    ASSERT_TRUE(TickHasta([&] { return p->IsSaliendo(soldado); }, 10)) << Trazas();
    ASSERT_TRUE(TickHasta([&] { return !a->IsDentro() && !p->IsSaliendo(soldado); }, 100)) << Trazas();
    EXPECT_EQ(banco->GetOcupacionVehiculo()->GetInfo().GetAsiento(reservado)->ocupado, 0);
    EXPECT_GE(Cuenta("Resolutor: SOLDADO_1 va al asiento"), 1);
}
