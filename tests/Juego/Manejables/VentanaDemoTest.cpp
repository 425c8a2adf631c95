// Looking through a window in the demo's outdoor scenario, whose description keeps the subjective
// camera out: a window on a facade is for the unit climbing that facade or hanging at that very window
// from a ladder or a hook; one on no facade for a unit on the ground.
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "tests/Juego/Intendencia/EntornoGuion.h"
#include "tests/Juego/Manejables/ObjetosMapaPrueba.h"

#include "Juego/Manejables/LecturaUnidad.h"
#include "Juego/Manejables/TestsUsabilidad.h"

namespace {

class VentanaDemo : public EntornoGuion {};

TEST_F(VentanaDemo, AWindowShownFromOutsideAsksTheFacadeTheLadderOrTheHookAtIt) {
    ASSERT_TRUE(CargaDemo());
    CBicho* soldado = Bicho("SOLDADO_1");
    ASSERT_NE(soldado, nullptr);
    auto* info = const_cast<InfoManejable*>(lectura::Info(soldado));
    ASSERT_NE(info, nullptr);
    delete soldado->GetMotor();
    auto* motor = new MotorEnganches;
    soldado->SetMotor(motor);

    CBicho ventana, clon, escala, gancho;
    CDatosVentanaMapa dVentana, dClon;
    CDatosEscalaVolumen dEscala, dGancho;
    CInfoFachada fachada;
    fachada.numero = 7;
    ventana.Init("VENTANA", "NEUTRAL", "");
    clon.Init("CLON", "NEUTRAL", "");
    ventana.SetTipoObjeto(TPB_VENTANA, &dVentana);
    clon.SetTipoObjeto(TPB_VENTANA, &dClon);
    escala.SetTipoObjeto(TPB_ESCALA_ENROLLABLE, &dEscala);
    gancho.SetTipoObjeto(TPB_GANCHO, &dGancho);
    ventana.SetPosicion(soldado->GetPosicion(), soldado->GetSector(), 0);
    dVentana.flags = VENTANA_MIRA;
    dVentana.clon = &clon;
    dClon.clon = &ventana;

    struct Caso {
        const char* nombre;
        bool sobreFachada;
        int32_t idFachada, situacion;
        CBicho *escalaMotor, *ganchoMotor;
        CBicho* colgadaEn; // the window the ladder or hook hangs at
        bool esperado;
    } casos[] = {
        {"no facade, on the ground", false, -1, 1, nullptr, nullptr, nullptr, true},
        {"no facade, on a ladder", false, -1, 2, &escala, nullptr, nullptr, false},
        {"a facade, on the ground", true, -1, 1, nullptr, nullptr, nullptr, false},
        {"a facade, climbing it", true, 7, 37, nullptr, nullptr, nullptr, true},
        {"a facade, the ladder hung at it", true, -1, 2, &escala, nullptr, &clon, true},
        {"a facade, the ladder hung elsewhere", true, -1, 2, &escala, nullptr, &ventana, false},
        {"a facade, the hook hung at it", true, -1, 41, nullptr, &gancho, &ventana, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        dVentana.fachada = c.sobreFachada ? &fachada : nullptr;
        info->publicado.idFachada = c.idFachada;
        soldado->m_modoMovimiento = c.situacion;
        motor->escala = c.escalaMotor;
        motor->gancho = c.ganchoMotor;
        // A ladder records the clone of the window it hangs from, a hook the window itself.
        dEscala.colgada = dGancho.colgada = c.colgadaEn != nullptr;
        dEscala.ventanaColgada = dGancho.ventanaColgada = c.colgadaEn;
        EXPECT_EQ(GetObjetivoVentana(&ventana, soldado), c.esperado);
    }
}

} // namespace
