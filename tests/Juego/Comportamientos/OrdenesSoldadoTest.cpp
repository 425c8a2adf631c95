// The soldier under a script, over a runner that hands out a fixed list of orders: orders that take
// effect at once run in one call, each kind of order that waits hands on when it is done (or at once
// when its target is missing), an interruption walks him back to where he was taken from the script,
// and the orders' sub-record survives a save at any step.
#include "EntornoSentidos.h"

#include "Juego/Comportamientos/Soldado/Actividades/CActividadesSoldado.h"
#include "Juego/Comportamientos/Soldado/Rutinas/COrdenesSoldado.h"
#include "Juego/Contratos/PosicionEstrategica.h"
#include "Juego/Contratos/ScriptMiembro.h"
#include "Juego/Contratos/VistasDramaticas.h"
#include "Juego/Contratos/VistasScript.h"
#include "Juego/Geometria/CEscenario.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/UtilesCompor/Inventario/CContenedorItems.h"
#include "utils/Grabacion/CFlujoMemoria.h"
#include "utils/Grabacion/SerializacionValores.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct OrdenPrueba {
    int32_t id = 0;
    std::vector<int32_t> enteros;
    std::vector<std::string> textos;
    CBicho* bicho = nullptr;
    bool hayPos = false;
    float pos[3] = {};
    CSector* sector = nullptr;
};

class EjecutorPrueba : public IEjecutorMiembro {
public:
    explicit EjecutorPrueba(std::vector<OrdenPrueba> o) : ordenes(std::move(o)) {}
    int32_t Init() override { return 0; }
    void Free() override {}
    void SetYoBicho(CBicho*) override {}
    void Start(CLanzamientoScript& l, CEstadoEjecutor*) override {
        l.tomado = 1;
        pc = 0;
    }
    void Step() override {
        if (pc < int32_t(ordenes.size())) ++pc;
    }
    void Stop(CEstadoEjecutor*) override { pc = int32_t(ordenes.size()); }
    bool HasScript() const override { return true; }
    bool IsTerminado() const override { return pc >= int32_t(ordenes.size()); }
    int32_t GetOrdenActual() const override { return IsTerminado() ? -1 : ordenes[size_t(pc)].id; }
    const char* GetNombreOrdenActual() const override {
        nombre[0] = char(GetOrdenActual());
        return nombre;
    }
    const char* GetNombreScript() const override { return "PRUEBA"; }
    void GetEstado(CEstadoEjecutor*) const override {}
    void SetInterrupcion() override {
        ++interrupciones;
        etiqueta = pc;
    }
    void ResumeEnEtiqueta() override {
        if (etiqueta >= 0) pc = etiqueta;
    }
    uint32_t GetFlagsReactividad() const override { return 31; }
    int32_t GetArgEntero(int32_t i) const override {
        const OrdenPrueba* o = Actual();
        return o && size_t(i) < o->enteros.size() ? o->enteros[size_t(i)] : 0;
    }
    bool GetArgBool(int32_t i) const override { return GetArgEntero(i) != 0; }
    const char* GetArgTexto(int32_t i) const override {
        const OrdenPrueba* o = Actual();
        return o && size_t(i) < o->textos.size() ? o->textos[size_t(i)].c_str() : "";
    }
    CBicho* GetArgBicho(int32_t) const override { return Actual() ? Actual()->bicho : nullptr; }
    bool GetDestino(float* pos, CSector** sector, int32_t* estado, bool* corre, bool* lento) const override {
        const OrdenPrueba* o = Actual();
        if (!o || !o->hayPos) return false;
        std::memcpy(pos, o->pos, sizeof o->pos);
        *sector = o->sector;
        *estado = -1;
        *corre = GetArgEntero(0) != 0;
        *lento = false;
        return true;
    }
    uint32_t GetAngulo() const override { return uint32_t(int64_t(GetArgEntero(0) * 4294967296.0 / 360.0)); }
    bool GetOrden(COrdenScript* o) const override {
        *o = COrdenScript();
        o->tipo = GetOrdenActual();
        // The special state's order names its state by number here.
        if (const OrdenPrueba* a = Actual(); a && a->id == 'X' && !a->enteros.empty()) o->modoGrafico = a->enteros[0];
        // The camera view's order: its place, turn and tilt in degrees, and its ticks.
        if (const OrdenPrueba* a = Actual(); a && a->id == '\\' && a->hayPos && a->enteros.size() == 3) {
            std::memcpy(o->punto, a->pos, sizeof o->punto);
            o->sector = a->sector;
            o->angulo = uint32_t(int64_t(a->enteros[0] * 4294967296.0 / 360.0));
            o->angulo2 = uint32_t(int64_t(a->enteros[1] * 4294967296.0 / 360.0));
            o->numeros[0] = a->enteros[2];
            o->numNumeros = 1;
        }
        if (const OrdenPrueba* a = Actual(); a && !a->textos.empty()) {
            std::snprintf(o->nombre, sizeof o->nombre, "%s", a->textos[0].c_str());
            std::snprintf(o->entidad, sizeof o->entidad, "%s", a->textos[0].c_str());
        }
        return !IsTerminado();
    }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override {
        return SerializeI32(bEscribe, &pc, flujo) || SerializeI32(bEscribe, &etiqueta, flujo) ||
               SerializeI32(bEscribe, &interrupciones, flujo) || pc < 0 || pc > int32_t(ordenes.size());
    }

    std::vector<OrdenPrueba> ordenes;
    int32_t pc = 0;
    int32_t etiqueta = -1;
    int32_t interrupciones = 0;
    mutable char nombre[2] = {};

private:
    const OrdenPrueba* Actual() const { return IsTerminado() ? nullptr : &ordenes[size_t(pc)]; }
};

OrdenPrueba O(char id, std::vector<int32_t> enteros = {}, std::vector<std::string> textos = {}) {
    OrdenPrueba o;
    o.id = id;
    o.enteros = std::move(enteros);
    o.textos = std::move(textos);
    return o;
}

class OrdenesSoldado : public EntornoSentidos {
protected:
    void SetUp() override {
        EntornoSentidos::SetUp();
        Carga(SoldadoAndante("G", 300, 150, 0) + Jugador("J", 100, 300));
        Ticks(2);
        g = dynamic_cast<ComporAlemanScript*>(Bicho("G")->GetComportamiento());
        ASSERT_EQ(g->GetModo(), 9);
    }
    OrdenPrueba Ir(float x, float y, bool corre = false) {
        OrdenPrueba o = O('&', {corre ? 1 : 0});
        o.hayPos = true;
        o.pos[0] = x;
        o.pos[1] = y;
        float p[3] = {x, y, 1000};
        o.sector = mundo.GetSectorBajo(0, p);
        o.pos[2] = o.sector ? mundo.GetAlturaPlano(o.sector, x, y) : 0;
        return o;
    }
    // The runner is put in place and launched, as a group's launch does.
    EjecutorPrueba* Lanza(std::vector<OrdenPrueba> ordenes) {
        auto e = std::make_unique<EjecutorPrueba>(std::move(ordenes));
        EjecutorPrueba* r = e.get();
        g->SetEjecutorScript(std::move(e));
        CLanzamientoScript l;
        g->RecibeMensaje(mensajes_script::LANZA_SCRIPT, &l);
        return r;
    }
    // Ticks until the runner stands at order n, at most `max`; the ticks taken, -1 when it never did.
    int Hasta(EjecutorPrueba* e, int n, int max) {
        for (int i = 0; i <= max; ++i) {
            if (e->pc >= n) return i;
            Ticks(1);
        }
        return -1;
    }
    int Cuenta(const std::string& texto) const {
        int n = 0;
        for (const std::string& t : trazas)
            if (t.find(texto) != std::string::npos) ++n;
        return n;
    }
    std::vector<uint8_t> Graba() {
        CFlujoMemoriaEscritura f(16384, 16384);
        EXPECT_EQ(g->Serialize(1, &f), 0);
        return std::vector<uint8_t>(f.GetDatos(), f.GetDatos() + f.GetTamano());
    }
    // Saved, read back into the same soldier (his runner reads its own part) and saved again: the same
    // bytes; every cut of them fails.
    void IdaYVuelta() {
        const std::vector<uint8_t> bytes = Graba();
        CFlujoBytes l(bytes);
        ASSERT_EQ(g->Serialize(0, &l), 0) << Trazas();
        EXPECT_EQ(Graba(), bytes);
        for (size_t n = 0; n < bytes.size(); n += (n + 300 < bytes.size() ? 11 : 1)) {
            ComporAlemanScript otro;
            CFlujoBytes corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
            ASSERT_NE(otro.Serialize(0, &corto), 0) << n;
        }
    }

    ComporAlemanScript* g = nullptr;
};

} // namespace

TEST_F(OrdenesSoldado, OrdersThatTakeEffectAtOnceRunInOneCallAndTheEndlessWaitHoldsHim) {
    EjecutorPrueba* e = Lanza({O(':'), O('T', {7, 7}), O(';'), O('T', {3, 3}), O(','), O('9', {1}), O('%')});
    EXPECT_EQ(e->pc, 6) << Trazas();
    EXPECT_EQ(g->GetModo(), 3);
    EXPECT_EQ(g->GetDetalle(), COrdenesSoldado::ORD_ESPERA);
    EXPECT_TRUE(g->GetOrdenes().IsParaSiempre());
    EXPECT_EQ(g->GetOrdenes().GetContador(), 3) << "a counter drawn between equal bounds is that value";
    EXPECT_TRUE(g->GetFlags() & ComporAlemanScript::FL_NO_ESCANEAR);
    Ticks(60);
    EXPECT_EQ(e->pc, 6) << "the endless wait never steps the script by itself";
    // A loop of such orders alone waits a tick each round instead of running away.
    std::vector<OrdenPrueba> bucle(3000, O(':'));
    EjecutorPrueba* b = Lanza(bucle);
    EXPECT_GT(b->pc, 0);
    EXPECT_LT(b->pc, 3000);
    EXPECT_EQ(g->GetDetalle(), COrdenesSoldado::ORD_ESPERA);
}

TEST_F(OrdenesSoldado, EachOrderKindHandsOnWhenItIsDoneOrAtOnceWhenItsTargetIsMissing) {
    Ticks(1);
    CBicho* jugador = Bicho("J");
    struct Caso {
        const char* que;
        OrdenPrueba orden;
        int minimo, maximo; // ticks until the script stands at the next order
        const char* traza;
    } casos[] = {
        {"a wait of 20 ticks", O('$', {20}, {"*"}), 19, 23, nullptr},
        {"a turn", O('*', {90}), 1, 120, nullptr},
        {"a walk", Ir(340, 150), 5, 200, nullptr},
        {"the posture he has", O(',', {0}), 0, 0, nullptr},
        {"postures 3 and 7", O(',', {3}), 0, 0, nullptr},
        {"an animation the catalogue lacks", O('4', {0}, {"NO_HAY_TAL"}), 0, 0, nullptr},
        {"a target that is not there", O('5'), 0, 0, "la orden 5 falla"},
        {"a position the mission lacks", O('(', {}, {"NO_HAY_TAL"}), 0, 0, "la orden ( falla"},
        {"a route the bank lacks", O('.', {}, {"NO_HAY_TAL"}), 0, 0, "el banco de rutas no la tiene"},
        {"a fence that is not a fence", O('?'), 0, 0, "la orden ? falla"},
        {"a seat that is not there", O('D', {-1}), 0, 0, "la orden D falla"},
        {"a vehicle that is not there", O('F', {}, {"NO_HAY_TAL"}), 0, 0, "la orden F falla"},
        {"a sequence without its animation", O('I', {100, 0, 1, 1}, {"", "NO_HAY_TAL"}), 0, 0, "la orden I falla"},
        {"an order he does not know", O('Z'), 1, 2, nullptr},
        {"a mode name that changes nothing", O('=', {0}, {"MODO_NINGUNO"}), -1, -1, nullptr},
    };
    for (Caso& c : casos) {
        SCOPED_TRACE(c.que);
        trazas.clear();
        Coloca(Bicho("G"), 300, 150);
        if (c.orden.id == '?') c.orden.bicho = jugador;
        EjecutorPrueba* e = Lanza({c.orden, O('%')});
        const int t = Hasta(e, 1, c.maximo < 0 ? 30 : c.maximo + 5);
        if (c.minimo < 0) {
            EXPECT_EQ(t, -1) << "the runner stays where it is";
        } else {
            EXPECT_GE(t, c.minimo) << Trazas();
            EXPECT_LE(t, c.maximo) << Trazas();
        }
        if (c.traza) {
            EXPECT_GE(Cuenta(c.traza), 1) << Trazas();
        }
    }
}

// The smoking order: without tobacco he only waits its time; with tobacco of his own he smokes it, and the
// script goes on once he has done.
TEST_F(OrdenesSoldado, TheSmokingOrderSmokesHisOwnTobaccoOrOnlyWaitsWithoutIt) {
    EjecutorPrueba* e = Lanza({O('R', {20}), O('%')});
    const int t = Hasta(e, 1, 30);
    EXPECT_GE(t, 19) << Trazas();
    EXPECT_LE(t, 23) << Trazas();

    mundo.Free();
    trazas.clear();
    std::string soldado = SoldadoAndante("G", 300, 150, 0);
    const std::string clave = " .GESTOR_IMPACTOS [ ]";
    soldado.replace(soldado.find(clave), clave.size(), clave + " .MICUADRICULA [ .DIMCUADX 6 .DIMCUADY 4 ]");
    // The tobacco lies behind him, out of his sight, until it goes into his pack.
    Carga(soldado + "[ .TOKEN TABACO_G .BANDO NEUTRAL .POS [ .ESC EXTERIOR .XYZ ( 200 150 0 ) ] .PESOENGRAMOS 50"
                    " .BICHOENCUAD [ .DIMBICHOX 1 .DIMBICHOY 1 ] .COMPORTAMIENTO ( ComporTabaco [ ] ) .LISTAS ( VISI EJEC ) ]" +
          Jugador("J", 100, 300));
    Ticks(2);
    g = dynamic_cast<ComporAlemanScript*>(Bicho("G")->GetComportamiento());
    ASSERT_NE(Bicho("G")->GetInventario(), nullptr);
    ASSERT_EQ(Bicho("G")->GetInventario()->Add(Bicho("TABACO_G")), 0);
    e = Lanza({O('R', {60}), O('%')});
    EXPECT_EQ(Cuenta("Soldado G: orden de fumar TABACO_G (60 ticks)"), 1) << Trazas();
    for (int i = 0; i < 10 && !(g->GetModo() == 2 && g->GetActividad() == CActividadesSoldado::ACT_FUMAR); ++i)
        Ticks(1);
    ASSERT_EQ(g->GetModo(), 2) << Trazas();
    EXPECT_EQ(g->GetActividad(), CActividadesSoldado::ACT_FUMAR);
    EXPECT_GE(Cuenta("reacciona a la percepcion 46"), 1) << Trazas();
    EXPECT_GE(Hasta(e, 1, 2000), 0) << "the script goes on after the smoke" << Trazas();
}

TEST_F(OrdenesSoldado, AnInterruptedOrderWalksHimBackToWhereHeWasTakenAndStartsItAgain) {
    CBicho* b = Bicho("G");
    EjecutorPrueba* e = Lanza({Ir(380, 150), O('%')});
    EXPECT_EQ(g->GetDetalle(), COrdenesSoldado::ORD_IR);
    Ticks(15);
    const float xInterrupcion = b->GetPosicion()[0];
    EXPECT_GT(xInterrupcion, 303.0f);
    // Something he perceives takes him away; meanwhile he is moved off the way.
    g->StartReaccion(40);
    EXPECT_EQ(g->GetModo(), 2);
    EXPECT_TRUE(g->IsScriptInterrumpido());
    EXPECT_EQ(e->interrupciones, 1);
    g->StartReaccion(40);
    EXPECT_EQ(e->interrupciones, 1) << "an interrupted script is marked once";
    Coloca(b, xInterrupcion, 200);
    g->RestoreActividad();
    EXPECT_EQ(g->GetModo(), 3);
    EXPECT_EQ(g->GetDetalle(), COrdenesSoldado::ORD_VOLVER);
    EXPECT_TRUE(g->IsScriptInterrumpido()) << "until the interpreter runs an order again";
    IdaYVuelta();
    ASSERT_GE(Hasta(e, 1, 400), 0) << Trazas();
    EXPECT_GE(Cuenta("vuelve a donde dejo su script"), 1);
    EXPECT_LT(std::fabs(b->GetPosicion()[0] - 380.0f), 8.0f) << "the order at the resume label ran again";
    EXPECT_EQ(g->GetDetalle(), COrdenesSoldado::ORD_ESPERA);
    EXPECT_FALSE(g->IsScriptInterrumpido());
}

TEST_F(OrdenesSoldado, TheOrdersSubRecordSurvivesASaveMidWaitMidWalkAndMidTurn) {
    for (OrdenPrueba o : {O('$', {40}, {"*"}), Ir(360, 170, true), O('*', {180})}) {
        SCOPED_TRACE(char(o.id));
        EjecutorPrueba* e = Lanza({o, O('%')});
        Ticks(5);
        ASSERT_EQ(e->pc, 0);
        IdaYVuelta();
        EXPECT_EQ(g->GetModo(), 3);
        EXPECT_GE(Hasta(e, 1, 300), 0) << Trazas();
    }
}

// Each kind of order taken from him at its step: he walks back to where he was taken (or takes again the
// position he held), saved on the way back, and the order at the resume label starts again.
TEST_F(OrdenesSoldado, EachOrderInterruptedAtItsStepIsResumedFromWhereHeWasTaken) {
    std::unique_ptr<CPosicionEstrategica> puesto = std::make_unique<CPosicionEstrategica>();
    ASSERT_EQ(puesto->Load(const_cast<CNodoEtiqueta*>(Doc("[ .NOMBRE P1 .ANGULO 90 .POS [ .ESC EXTERIOR .XYZ ( 340 170 0 ) ] ]"))), 0);
    puesto->SetNombre("P1");
    CBicho* b = Bicho("G");
    struct Caso {
        const char* que;
        std::vector<OrdenPrueba> ordenes;
        int32_t etiqueta; // the order he is taken from
        int ticks;        // ticks into that order
        int32_t vuelta;   // the order that takes him back
        int32_t retoma;   // the order that starts again at the label
        bool otraVez = false; // taken once more on his way back
    } casos[] = {
        {"a wait", {O('$', {200}, {"*"}), O('%')}, 0, 20, COrdenesSoldado::ORD_VOLVER, COrdenesSoldado::ORD_ESPERA},
        {"a walk", {Ir(380, 150), O('%')}, 0, 15, COrdenesSoldado::ORD_VOLVER, COrdenesSoldado::ORD_IR},
        {"a turn", {O('*', {180}), O('%')}, 0, 2, COrdenesSoldado::ORD_VOLVER, COrdenesSoldado::ORD_GIRAR},
        {"a wait at the position he took", {O('(', {}, {"P1"}), O('$', {400}, {"*"}), O('%')}, 1, 5,
         COrdenesSoldado::ORD_OCUPAR, COrdenesSoldado::ORD_ESPERA},
        {"guard and fire at the position he took", {O('(', {}, {"P1"}), O('7', {400}), O('%')}, 1, 5,
         COrdenesSoldado::ORD_OCUPAR, COrdenesSoldado::ORD_GUARDIA},
        {"a walk, taken again on the way back", {Ir(380, 150), O('%')}, 0, 15, COrdenesSoldado::ORD_VOLVER,
         COrdenesSoldado::ORD_IR, true},
        {"a wait at the position he took, taken again on the way back", {O('(', {}, {"P1"}), O('$', {400}, {"*"}), O('%')},
         1, 5, COrdenesSoldado::ORD_OCUPAR, COrdenesSoldado::ORD_ESPERA, true},
    };
    for (Caso& c : casos) {
        SCOPED_TRACE(c.que);
        trazas.clear();
        g->GetGestorMovimiento()->Stop();
        Coloca(b, 300, 150);
        EjecutorPrueba* e = Lanza(c.ordenes);
        ASSERT_GE(Hasta(e, c.etiqueta, 300), 0) << Trazas();
        Ticks(c.ticks);
        ASSERT_EQ(e->pc, c.etiqueta) << Trazas();
        const float x = b->GetPosicion()[0], y = b->GetPosicion()[1];
        g->StartReaccion(40);
        ASSERT_EQ(g->GetModo(), 2);
        // Taken well away meanwhile.
        Coloca(b, 300, 200);
        g->RestoreActividad();
        EXPECT_EQ(g->GetModo(), 3);
        EXPECT_EQ(g->GetDetalle(), c.vuelta) << Trazas();
        Ticks(3);
        IdaYVuelta();
        if (c.otraVez) {
            Ticks(6);
            g->StartReaccion(40);
            ASSERT_EQ(g->GetModo(), 2);
            Ticks(4);
            g->RestoreActividad();
            EXPECT_EQ(g->GetDetalle(), c.vuelta) << Trazas();
            Ticks(3);
            IdaYVuelta();
        }
        int t = 0;
        for (; t < 400 && !(g->GetModo() == 3 && g->GetDetalle() == c.retoma && g->GetSubestado() != 29); ++t)
            Ticks(1);
        ASSERT_LT(t, 400) << Trazas();
        EXPECT_EQ(e->pc, c.etiqueta) << "the order at the resume label, not the next";
        if (c.vuelta == COrdenesSoldado::ORD_VOLVER) {
            EXPECT_LT(std::hypot(b->GetPosicion()[0] - x, b->GetPosicion()[1] - y), 10.0f) << Trazas();
        } else {
            EXPECT_GE(Cuenta("Soldado G: vuelve a su posicion P1"), 1) << Trazas();
            EXPECT_LT(std::hypot(b->GetPosicion()[0] - 340, b->GetPosicion()[1] - 170), 10.0f) << Trazas();
        }
        EXPECT_FALSE(g->IsScriptInterrumpido());
    }
}

// The special states set his lists, painting, senses, sight and ghost mark together, whatever lists he
// had; an interruption has him perceive as himself until his script takes him back in its state.
TEST_F(OrdenesSoldado, TheSpecialStatesSetHisListsSensesAndPaintingAndAnInterruptionLiftsThem) {
    CBicho* b = Bicho("G");
    constexpr uint32_t SIN_CUERPO = CMundo::CAT_EJEC | CMundo::CAT_FLAE;
    constexpr uint32_t CON_CUERPO = CMundo::CAT_SELE | CMundo::CAT_VISI | CMundo::CAT_CHOC | SIN_CUERPO;
    auto Estado = [&](int32_t estado, uint32_t listas, bool pintado, bool percibe, bool vista, bool fantasma) {
        SCOPED_TRACE(estado);
        EXPECT_EQ(g->GetEstadoEspecial(), estado);
        EXPECT_EQ(b->m_categoriasMundo, listas);
        EXPECT_EQ(b->m_bPintable != 0, pintado);
        EXPECT_EQ(g->GetSentidos()->m_bActivo != 0, percibe);
        EXPECT_EQ(b->GetVista()->IsActiva(), vista);
        EXPECT_EQ(b->m_bFantasma != 0, fantasma);
        EXPECT_EQ((g->GetFlags() & ComporAlemanScript::FL_SIN_PERCEPCION) != 0, estado == 0);
    };
    EjecutorPrueba* e = Lanza({O('X', {0}), O('V', {}, {"MOVILIDAD_SECTORES_SALTO"}), O('$', {30}, {"*"}),
                               O('X', {2}), O('W'), O('$', {30}, {"*"}), O('X', {3}), O('X', {1}), O('$', {400}, {"*"})});
    EXPECT_EQ(e->pc, 2);
    Estado(0, SIN_CUERPO, false, false, false, true);
    EXPECT_EQ(g->GetOrdenes().GetMovilidad(), 1);
    IdaYVuelta();
    ASSERT_GE(Hasta(e, 5, 40), 0) << "a ghost still runs his script" << Trazas();
    Estado(2, CON_CUERPO, true, false, true, false);
    EXPECT_EQ(g->GetOrdenes().GetMovilidad(), 0);
    ASSERT_GE(Hasta(e, 8, 40), 0) << Trazas();
    Estado(1, SIN_CUERPO, true, false, false, false);
    Ticks(5);
    g->StartReaccion(40);
    Estado(3, CON_CUERPO, true, true, true, false);
    g->RestoreActividad();
    Estado(1, SIN_CUERPO, true, false, false, false);
}

// The walk variation by name, by base name and the script's counter, and an unknown name's normal walk.
TEST_F(OrdenesSoldado, TheWalkVariationOrdersGiveHisEngineTheNamedVariation) {
    CMotor* motor = Bicho("G")->GetMotor();
    ASSERT_NE(motor, nullptr);
    EjecutorPrueba* e = Lanza({O('K', {}, {"VARIACION_ANDAR_MARCIAL"}), O('$', {5}, {"*"}), O('T', {2, 2}),
                               O('S', {}, {"VARIACION_ANDAR_CAJA_PUERTO_"}), O('$', {5}, {"*"}),
                               O('K', {}, {"NO_HAY_TAL"}), O('%')});
    ASSERT_GE(Hasta(e, 1, 5), 0);
    EXPECT_EQ(motor->GetModoMovimiento(), 7);
    ASSERT_GE(Hasta(e, 4, 20), 0);
    EXPECT_EQ(motor->GetModoMovimiento(), 5);
    ASSERT_GE(Hasta(e, 6, 20), 0);
    EXPECT_EQ(motor->GetModoMovimiento(), 0);
}

// The special state his description starts him in is applied on his first tick, not only remembered.
TEST_F(OrdenesSoldado, TheSpecialStateHeStartsInIsAppliedOnHisFirstTick) {
    mundo.Free();
    Carga(SoldadoAndante("F", 300, 150, 0, ".ESTADO_ESPECIAL_INICIAL FANTASMA") + Jugador("J", 100, 300));
    Ticks(2);
    CBicho* b = Bicho("F");
    auto* f = dynamic_cast<ComporAlemanScript*>(b->GetComportamiento());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetEstadoEspecial(), 0);
    EXPECT_EQ(b->m_categoriasMundo, CMundo::CAT_EJEC | CMundo::CAT_FLAE);
    EXPECT_NE(b->m_bFantasma, 0);
    EXPECT_EQ(b->m_bPintable, 0);
    EXPECT_FALSE(b->GetVista()->IsActiva());
}

// Guard and fire from a held position: while an enemy of his stands in the position's target zone he
// draws and fires bursts, and at the end of the time holsters before the script goes on; with the zone
// empty he only sweeps. The position keeps its target zone through its saved record.
TEST_F(OrdenesSoldado, GuardAndFireShootsOnlyWhileAnEnemyStandsInThePositionsTargetZone) {
    CBicho* j = Bicho("J");
    const CEscenario* exterior = mundo.GetEscenario(0);
    ASSERT_NE(exterior, nullptr);
    // He stands on the first ground of the field that belongs to a zone.
    for (float x = 20; x < 600 && !(j->GetSector() && j->GetSector()->zonas); x += 20)
        for (float y = 20; y < 400 && !(j->GetSector() && j->GetSector()->zonas); y += 20)
            if (float p[3] = {x, y, 1000}; mundo.GetSectorBajo(0, p)) Coloca(j, x, y);
    ASSERT_TRUE(j->GetSector());
    std::string conEl, sinEl;
    for (uint32_t i = 0; i < 64; ++i)
        if (const CZonaSectores* z = exterior->GetZonaPorIndice(i); z && z->enUso)
            ((j->GetSector()->zonas >> i) & 1u ? conEl : sinEl) = z->nombre;
    ASSERT_FALSE(conEl.empty());
    ASSERT_FALSE(sinEl.empty());
    for (const bool lista : {true, false}) {
        SCOPED_TRACE(lista ? "an enemy in the zone" : "the zone empty");
        const std::string nombre = lista ? "P_LISTA" : "P_VACIA";
        auto puesto = std::make_unique<CPosicionEstrategica>();
        ASSERT_EQ(puesto->Load(const_cast<CNodoEtiqueta*>(Doc("[ .NOMBRE " + nombre + " .ANGULO 180 .POS [ .ESC EXTERIOR "
                                                          ".XYZ ( 300 150 0 ) ] .ZONA_TARGET ( " +
                                                          (lista ? conEl : sinEl) + " EXTERIOR ) ]"))),
                  0);
        puesto->SetNombre(nombre.c_str());
        CFlujoMemoriaEscritura f(1024, 1024);
        ASSERT_EQ(puesto->Serialize(1, &f), 0);
        CPosicionEstrategica leida;
        CFlujoBytes l(std::vector<uint8_t>(f.GetDatos(), f.GetDatos() + f.GetTamano()));
        ASSERT_EQ(leida.Serialize(0, &l), 0);
        EXPECT_STREQ(leida.nombreZona, lista ? conEl.c_str() : sinEl.c_str());
        EXPECT_EQ(leida.escenarioZona, 0);
        leida.SetNombre("P_LEIDA");

        trazas.clear();
        EjecutorPrueba* e = Lanza({O('(', {}, {nombre}), O('7', {150}), O('%')});
        ASSERT_GE(Hasta(e, 1, 300), 0) << Trazas();
        bool disparo = false, guardado = false;
        int t = 0;
        for (; t < 400 && e->pc == 1; ++t) {
            Ticks(1);
            if (g->GetDetalle() == COrdenesSoldado::ORD_GUARDIA && g->GetSubestado() == 11) {
                disparo = true;
                if (!guardado) IdaYVuelta();
                guardado = true;
            }
        }
        EXPECT_LT(t, 400) << Trazas();
        EXPECT_EQ(e->pc, 2) << "the time over, the script goes on";
        EXPECT_EQ(disparo, lista) << Trazas();
        EXPECT_FALSE(g->GetDisparo().IsDesenfundada()) << "he holsters before the script goes on";
        g->GetGestorMovimiento()->Stop();
        Coloca(Bicho("G"), 300, 150);
    }
}

namespace {

// The viewer as the soldier's script sees it: which creatures a world view shows, and the views filed.
struct VisorPrueba : IVistasDramaticas, IVistasScript {
    struct Vista {
        int32_t id, tipo;
        CBicho* de;
        CBicho* objetivo;
        int32_t a, b;
        float punto[3];
        uint32_t giro, inclinacion;
    };
    std::vector<Vista> abiertas;
    const CBicho* visible = nullptr;
    int32_t siguiente = 10;
    int32_t AddVista(CBicho* bicho, int32_t tipo, CBicho* objetivo, int32_t a, int32_t b) override {
        abiertas.push_back({siguiente, tipo, bicho, objetivo, a, b, {}, 0, 0});
        return siguiente++;
    }
    void RemoveVista(int32_t id) override {
        std::erase_if(abiertas, [&](const Vista& v) { return v.id == id; });
    }
    bool IsBichoVisible(const CBicho* b) const override { return b == visible; }
    int32_t AddVistaDesde(CBicho* bicho, const float p[3], CSector*, int32_t, uint32_t giro, uint32_t inclinacion,
                          float) override {
        abiertas.push_back({siguiente, 5, bicho, nullptr, 0, 0, {p[0], p[1], p[2]}, giro, inclinacion});
        return siguiente++;
    }
};

} // namespace

// The dramatic views a script opens: at a creature no world view shows (following or not, with its two
// values), none at one already in sight though its time still runs, from a camera place; each closes when
// its time runs out or the next one comes, and the script goes straight on.
TEST_F(OrdenesSoldado, TheDramaticViewsOpenUnlessTheCreatureIsInSightAndCloseWhenTheirTimeIsOut) {
    VisorPrueba visor;
    SetVistasDramaticas(&visor);
    SetVistasScript(&visor);
    CBicho* j = Bicho("J");
    CBicho* yo = Bicho("G");
    auto VerA = [&](bool seguir, int32_t ticks) {
        OrdenPrueba o = O('[', {0, ticks, 0, 30, 12}, {"", "", seguir ? "SEGUIR" : "NO_SEGUIR"});
        o.bicho = j;
        return o;
    };
    OrdenPrueba camara = Ir(320, 160);
    camara.id = '\\';
    camara.enteros = {90, 20, 15};
    EjecutorPrueba* e = Lanza({VerA(true, 20), O('$', {30}, {"*"}), VerA(false, 40), camara, O('$', {400}, {"*"})});
    EXPECT_EQ(e->pc, 1) << Trazas();
    ASSERT_EQ(visor.abiertas.size(), 1u);
    EXPECT_EQ(visor.abiertas[0].tipo, 7);
    EXPECT_EQ(visor.abiertas[0].de, yo);
    EXPECT_EQ(visor.abiertas[0].objetivo, j);
    EXPECT_EQ(visor.abiertas[0].a, 30);
    EXPECT_EQ(visor.abiertas[0].b, 12);
    Ticks(19);
    EXPECT_EQ(visor.abiertas.size(), 1u);
    Ticks(2);
    EXPECT_TRUE(visor.abiertas.empty()) << "its time out, the view closes" << Trazas();
    // The camera view takes the place of the creature's, which is closed at once.
    ASSERT_GE(Hasta(e, 4, 40), 0) << Trazas();
    ASSERT_EQ(visor.abiertas.size(), 1u);
    EXPECT_EQ(visor.abiertas[0].tipo, 5);
    EXPECT_EQ(visor.abiertas[0].punto[0], 320.0f);
    EXPECT_EQ(visor.abiertas[0].giro, uint32_t(1u << 30));
    EXPECT_EQ(g->GetOrdenes().GetCuentaVista(), 14) << "the tick that opened it counts";
    // Saved open, the view's id and time come back with him; an id below -1 or a time out of bounds fails.
    const int32_t id = g->GetOrdenes().GetIdVista();
    IdaYVuelta();
    EXPECT_EQ(g->GetOrdenes().GetIdVista(), id);
    EXPECT_EQ(g->GetOrdenes().GetCuentaVista(), 14);
    {
        const std::vector<uint8_t> bytes = Graba();
        const uint8_t ords[] = {'O', 'R', 'D', 'S'};
        const auto abre = std::search(bytes.begin(), bytes.end(), std::begin(ords), std::end(ords));
        const auto cierra = std::search(abre + 4, bytes.end(), std::begin(ords), std::end(ords));
        ASSERT_NE(cierra, bytes.end());
        const std::ptrdiff_t fin = cierra - bytes.begin();
        for (auto [desde, valor] : {std::pair{8, -2}, std::pair{4, -1}, std::pair{4, (1 << 24) + 1}}) {
            std::vector<uint8_t> malo = bytes;
            std::memcpy(&malo[size_t(fin - desde)], &valor, 4);
            CFlujoBytes l(malo);
            EXPECT_NE(g->Serialize(0, &l), 0) << desde << " " << valor;
        }
        CFlujoBytes bueno(bytes);
        ASSERT_EQ(g->Serialize(0, &bueno), 0);
    }
    Ticks(15);
    EXPECT_TRUE(visor.abiertas.empty());
    // A creature a world view already shows gets no view, but the time is set.
    visor.visible = j;
    Lanza({VerA(false, 40), O('$', {400}, {"*"})});
    EXPECT_TRUE(visor.abiertas.empty());
    EXPECT_EQ(g->GetOrdenes().GetIdVista(), -1);
    EXPECT_EQ(g->GetOrdenes().GetCuentaVista(), 40);
    SetVistasDramaticas(nullptr);
    SetVistasScript(nullptr);
}
