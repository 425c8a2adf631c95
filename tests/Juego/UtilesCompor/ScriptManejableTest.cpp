// The scripted player unit: each order kind becomes its phase through the owner's services, the
// phases end on the owner's and the engine's reports, and the saved form.
#include "Juego/UtilesCompor/Guion/CScriptManejable.h"

#include "Juego/Contratos/ControladoresInterfaz.h"
#include "Juego/Objetos/GrabacionReferencias.h"
#include "tests/Juego/FlujoPrueba.h"
#include "utils/Grabacion/Serializacion.h"
#include "tests/Juego/UtilesCompor/UnidadPrueba.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cstdio>
#include <string>
#include <vector>

using namespace prueba;

namespace {

// Records what the interface is told of a unit.
struct AvisosEspia : IAvisosControladores {
    std::vector<std::string> lineas;
    void QuitaBicho(CBicho* b) override { lineas.push_back(std::string("deselecciona ") + b->GetNombre()); }
    void ActivaControladorBicho(CBicho* b) override { lineas.push_back(std::string("activa ") + b->GetNombre()); }
};

// An executor that hands out a fixed list of orders, one per step, and saves the position it reached
// with the orders' kinds and numbers: the runner's phases seen apart from the script language.
std::string g_nombreScript;
std::vector<COrdenScript> g_ordenesScript;

class EjecutorLista : public CEjecutorScriptGrupo {
public:
    int32_t Init() override {
        Free();
        m_ordenes = g_ordenesScript;
        std::snprintf(m_cabecera.script, sizeof m_cabecera.script, "%s", g_nombreScript.c_str());
        return 0;
    }
    void Free() override {
        m_ordenes.clear();
        m_cabecera = {};
    }
    int32_t SetBicho(CBicho* bicho) override { return bicho ? 0 : 1; }
    void Start(CLanzamientoScript& l, CEstadoEjecutor*) override { l.tomado = 1; }
    void Stop(CEstadoEjecutor*) override { m_cabecera.actual = int32_t(m_ordenes.size()); }
    void GetEstado(CEstadoEjecutor*) const override {}
    const char* GetScript() const override { return m_ordenes.empty() ? nullptr : m_cabecera.script; }
    const char* GetNombreOrden() const override { return "ORDEN"; }
    void Evento(CBicho*, int32_t* registro) override {
        if (registro) ++*registro;
    }
    void Step(int32_t*) override {
        if (m_cabecera.actual < int32_t(m_ordenes.size())) ++m_cabecera.actual;
    }
    bool IsTerminado() const override { return m_cabecera.actual >= int32_t(m_ordenes.size()); }
    const COrdenScript* GetOrden() const override {
        return IsTerminado() ? nullptr : &m_ordenes[size_t(m_cabecera.actual)];
    }
    int32_t Serialize(int32_t bEscribe, CFlujoGrabacion* flujo) override {
        if (SerializeDatos(flujo, bEscribe, &m_cabecera, sizeof m_cabecera) != 0) return 1;
        m_cabecera.script[sizeof m_cabecera.script - 1] = 0;
        int32_t n = int32_t(m_ordenes.size());
        if (SerializeDatos(flujo, bEscribe, &n, 4) != 0) return 1;
        if (!bEscribe) {
            if (n < 0 || n > 64 || m_cabecera.actual < 0 || m_cabecera.actual > n) return 1;
            m_ordenes.assign(size_t(n), COrdenScript{});
        }
        for (COrdenScript& o : m_ordenes) {
            int32_t marco[5] = {o.tipo, o.ticks, o.postura, o.corre, int32_t(o.angulo)};
            if (SerializeDatos(flujo, bEscribe, marco, sizeof marco) != 0) return 1;
            if (!bEscribe) o.tipo = marco[0], o.ticks = marco[1], o.postura = marco[2], o.corre = uint8_t(marco[3]),
                           o.angulo = uint32_t(marco[4]);
        }
        return 0;
    }

private:
    struct Cabecera {
        int32_t actual = 0;
        char script[32] = {};
    } m_cabecera;
    std::vector<COrdenScript> m_ordenes;
};

std::unique_ptr<CEjecutorScriptGrupo> CreaEjecutorLista() {
    return std::make_unique<EjecutorLista>();
}

// Writes a line per service asked; the test sets what it reports.
struct DuenoScript : IDuenoScript {
    std::vector<std::string> log;
    int32_t estado = 1;
    bool accion = false;
    bool acepta = true;
    void L(const std::string& s) { log.push_back(s); }
    void StopMovimiento() override {}
    int32_t GetEstadoMovimiento() override { return estado; }
    bool IrAPunto(const float* p, CSector*, bool corre, int32_t postura) override {
        L("ir " + std::to_string(int(p[0])) + " corre " + std::to_string(corre) + " postura " +
          std::to_string(postura));
        return acepta;
    }
    bool IrABicho(CBicho* b, bool, int32_t) override {
        L(std::string("ir a ") + b->GetNombre());
        return acepta;
    }
    bool SeguirRuta(const char* r) override {
        L(std::string("ruta ") + r);
        return acepta;
    }
    bool CambiaPostura(int32_t p) override {
        L("postura " + std::to_string(p));
        return true;
    }
    void CambiaPosturaYa(int32_t p) override { L("postura ya " + std::to_string(p)); }
    bool Girar(uint32_t a) override {
        L("gira " + std::to_string(a));
        return true;
    }
    int32_t FindAnimacion(const char* n) override { return std::strcmp(n, "SALUDO") == 0 ? 7 : -1; }
    int32_t GetFramesAnimacion(int32_t) override { return 2; }
    void PlayAnimacion(int32_t a) override { L("anima " + std::to_string(a)); }
    void StopAnimacion() override { L("para animacion"); }
    bool HasAccion() override { return accion; }
    void StopAccion() override { L("para accion"); }
    bool GetPuntoAgarrePoste(CBicho*, float* p, CSector** s) override {
        p[0] = 70, p[1] = p[2] = 0;
        *s = nullptr;
        return true;
    }
    void MovimientoPoste(int32_t f) override { L("poste " + std::to_string(f)); }
    void AgarraPoste(CBicho* b) override { L(std::string("agarra ") + b->GetNombre()); }
    void EnterVehiculo(const char* v) override { L(std::string("entra ") + v); }
    void SetModoAsiento(int32_t m) override { L("asiento " + std::to_string(m)); }
    void SetBloqueoScript(bool b) override { L("bloqueo " + std::to_string(b)); }
};

COrdenScript Orden(int32_t tipo) {
    COrdenScript o;
    o.tipo = tipo;
    return o;
}

class ScriptManejable : public ::testing::Test {
protected:
    void SetUp() override {
        unidad = Unidad(nullptr, 0, 0, 0);
        unidad->SetNombre("TURVANO");
        poste = Unidad(nullptr, 50, 0, 0);
        poste->SetNombre("POSTE");
        mundo.bichos = {unidad.get(), poste.get()};
    }
    void Carga(std::vector<COrdenScript> ordenes) {
        g_nombreScript = "PRUEBA";
        g_ordenesScript = ordenes;
        script.SetFabrica(&CreaEjecutorLista);
        ASSERT_EQ(script.Init(), 0);
        ASSERT_EQ(script.SetBicho(unidad.get(), &dueno), 0);
    }
    // The owner's lines of one tick.
    std::vector<std::string> Tick() {
        dueno.log.clear();
        script.Update();
        return dueno.log;
    }
    ServiciosPrueba mundo;
    std::unique_ptr<CBicho> unidad, poste;
    DuenoScript dueno;
    CScriptManejable script;
};

TEST_F(ScriptManejable, OrdersBecomePhasesOneAfterAnother) {
    COrdenScript espera = Orden(36), ir = Orden(38), gira = Orden(42), anim = Orden(52), bloqueo = Orden(57);
    espera.ticks = 2;
    ir.punto[0] = 40, ir.corre = 1;
    gira.angulo = 0x40000000;
    std::strcpy(anim.nombre, "SALUDO");
    unidad->SetPostura(4);
    Carga({espera, ir, gira, anim, bloqueo, Orden(99), Orden(37)});
    EXPECT_STREQ(script.GetScript(), "PRUEBA");
    script.RecibeEvento(nullptr);
    EXPECT_EQ(script.GetFase(), CScriptManejable::FASE_ESPERA);
    EXPECT_EQ(script.GetRegistroEvento(), 2) << "the event reached the executor";
    EXPECT_TRUE(Tick().empty());
    // The second tick ends the wait: the go first changes to the unit's own stealthy posture.
    EXPECT_EQ(Tick(), (std::vector<std::string>{"postura 4"}));
    EXPECT_EQ(script.GetFase(), CScriptManejable::FASE_POSTURA);
    dueno.estado = 2;
    EXPECT_EQ(Tick(), (std::vector<std::string>{"ir 40 corre 1 postura 4"}));
    EXPECT_EQ(script.GetFase(), CScriptManejable::FASE_IR_PUNTO);
    EXPECT_EQ(Tick(), (std::vector<std::string>{"gira 1073741824"}));
    EXPECT_EQ(Tick(), (std::vector<std::string>{"anima 7"}));
    dueno.estado = 1;
    EXPECT_TRUE(Tick().empty());
    EXPECT_EQ(Tick(), (std::vector<std::string>{"para animacion", "bloqueo 1"}));
    EXPECT_EQ(Tick(), std::vector<std::string>{}) << "an unknown kind only steps on";
    EXPECT_TRUE(Tick().empty());
    EXPECT_EQ(script.GetFase(), CScriptManejable::FASE_ESPERA);
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(Tick().empty()) << "waits forever";
}

TEST_F(ScriptManejable, FailuresEndThePhase) {
    COrdenScript ir = Orden(40), ruta = Orden(46), anim = Orden(52), irPunto = Orden(38);
    std::strcpy(ir.entidad, "NADIE");
    std::strcpy(ruta.nombre, "RUTA_1");
    std::strcpy(anim.nombre, "NINGUNA");
    const struct {
        const char* caso;
        std::vector<COrdenScript> ordenes;
        bool acepta;
        int32_t trasEvento, trasTick;
    } casos[] = {
        {"an entity not in the world", {ir, Orden(37)}, true, 0, 0},
        {"the route fails", {ruta, Orden(37)}, true, CScriptManejable::FASE_RUTA, 0},
        {"an animation the catalogue lacks ends the order", {anim, Orden(37)}, true, 0, 1},
        {"the go refused after the posture", {irPunto, Orden(37)}, false, CScriptManejable::FASE_POSTURA, 0},
    };
    for (const auto& c : casos) {
        Carga(c.ordenes);
        dueno.acepta = c.acepta;
        dueno.estado = c.trasEvento == CScriptManejable::FASE_POSTURA ? 2 : 4;
        script.RecibeEvento(nullptr);
        EXPECT_EQ(script.GetFase(), c.trasEvento) << c.caso;
        Tick();
        EXPECT_EQ(script.GetFase(), c.trasTick) << c.caso;
        Tick();
        EXPECT_EQ(script.GetFase(), c.trasTick) << c.caso << ": a failed phase waits for an event";
    }
    script.RecibeEvento(nullptr);
    script.Cancela();
    EXPECT_EQ(script.GetFase(), CScriptManejable::FASE_NINGUNA);
}

TEST_F(ScriptManejable, WorldOrdersHideShowSelectAndTheActionWait) {
    COrdenScript modo = Orden(88), entra = Orden(70), poste65 = Orden(65);
    modo.modoGrafico = 1;
    std::strcpy(entra.entidad, "JEEP");
    std::strcpy(poste65.entidad, "POSTE");
    unidad->Flags(1) |= 0x10;
    Carga(
        {Orden(47), Orden(47), Orden(48), Orden(78), Orden(77), modo, entra, Orden(90), Orden(89), poste65});
    AvisosEspia avisos;
    SetControladoresInterfaz(nullptr, nullptr, {}, &avisos);
    script.RecibeEvento(nullptr);
    EXPECT_TRUE(script.IsOculto());
    Tick();
    EXPECT_TRUE(script.IsOculto());
    Tick();
    EXPECT_FALSE(script.IsOculto());
    Tick();
    EXPECT_EQ(unidad->GetFlags(1) & 0x10, 0u);
    EXPECT_EQ(avisos.lineas, (std::vector<std::string>{"deselecciona TURVANO"}));
    Tick();
    EXPECT_EQ(unidad->GetFlags(1) & 0x10, 0x10u) << "selectable again";
    Tick();
    EXPECT_EQ(script.GetModoGrafico(), 1);
    EXPECT_EQ(Tick(), (std::vector<std::string>{"entra JEEP"}));
    Tick();
    EXPECT_EQ(avisos.lineas.back(), "activa TURVANO");
    dueno.accion = true;
    EXPECT_EQ(Tick(), (std::vector<std::string>{"para accion"}));
    EXPECT_EQ(script.GetFase(), CScriptManejable::FASE_FIN_ACCION);
    EXPECT_TRUE(Tick().empty()) << "the action still runs";
    dueno.accion = false;
    EXPECT_EQ(Tick(), (std::vector<std::string>{"ir 70 corre 0 postura 0"}));
    EXPECT_EQ(script.GetFase(), CScriptManejable::FASE_IR_AGARRE);
    dueno.estado = 2;
    EXPECT_EQ(Tick(), (std::vector<std::string>{"agarra POSTE"}));
    EXPECT_EQ(script.GetFase(), CScriptManejable::FASE_AGARRE);
    SetControladoresInterfaz(nullptr, nullptr, {}, nullptr);
}

// The unit walked to leaves the world mid-walk: the saved game names no one, never the freed unit.
TEST_F(ScriptManejable, AUnitWalkedToThatLeavesTheWorldIsForgotten) {
    COrdenScript ir = Orden(40);
    std::strcpy(ir.entidad, "POSTE");
    Carga({ir, Orden(37)});
    script.RecibeEvento(nullptr);
    ASSERT_EQ(dueno.log, (std::vector<std::string>{"ir a POSTE"}));
    ASSERT_EQ(script.GetFase(), CScriptManejable::FASE_IR_BICHO);
    mundo.bichos = {unidad.get()};
    poste.reset();
    CFlujoPrueba escrito;
    ASSERT_EQ(script.Serialize(1, &escrito), 0);
    CScriptManejable leido;
    leido.SetFabrica(&CreaEjecutorLista);
    CFlujoPrueba lectura(escrito.Datos());
    EXPECT_EQ(leido.Serialize(0, &lectura), 0) << "an empty name reads back as no one";
}

TEST_F(ScriptManejable, SavedFormRoundTripsAndRefusesCorruptInput) {
    COrdenScript espera = Orden(36), ir = Orden(38);
    espera.ticks = 9;
    std::strcpy(ir.entidad, "POSTE");
    Carga({espera, ir});
    script.RecibeEvento(nullptr);
    Tick();
    CFlujoPrueba escrito;
    ASSERT_EQ(script.Serialize(1, &escrito), 0);
    CScriptManejable leido;
    leido.SetFabrica(&CreaEjecutorLista);
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(leido.Serialize(0, &lectura), 0);
    EXPECT_EQ(lectura.Quedan(), 0u);
    EXPECT_EQ(leido.GetFase(), CScriptManejable::FASE_ESPERA);
    CFlujoPrueba reescrito;
    ASSERT_EQ(leido.Serialize(1, &reescrito), 0);
    EXPECT_EQ(reescrito.Datos(), escrito.Datos());
    ASSERT_EQ(leido.SetBicho(unidad.get(), &dueno), 0);
    for (int i = 0; i < 8; ++i)
        leido.Update();
    EXPECT_EQ(dueno.log.back(), "postura 0") << "the loaded wait ran out where the saved one would";
    for (size_t n = 0; n < escrito.Datos().size(); ++n) {
        CFlujoPrueba corto(std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(n)));
        CScriptManejable s;
        s.SetFabrica(&CreaEjecutorLista);
        EXPECT_EQ(s.Serialize(0, &corto), 1) << "prefix of " << n << " bytes";
        EXPECT_EQ(s.GetScript(), nullptr);
    }
    // A phase past the last, and a presence word other than 0 or 1.
    std::vector<uint8_t> malo = escrito.Datos();
    malo[0] = 2;
    CFlujoPrueba f1(malo);
    CScriptManejable s1;
    s1.SetFabrica(&CreaEjecutorLista);
    EXPECT_EQ(s1.Serialize(0, &f1), 1);
    CScriptManejable vacio;
    CFlujoPrueba sinEjecutor;
    ASSERT_EQ(vacio.Serialize(1, &sinEjecutor), 0);
    CFlujoPrueba otra(sinEjecutor.Datos());
    EXPECT_EQ(vacio.Serialize(0, &otra), 0);
    EXPECT_EQ(vacio.GetScript(), nullptr);
}

} // namespace
