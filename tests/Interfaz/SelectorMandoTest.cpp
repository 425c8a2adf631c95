// The game pad's unit selector: its steps over owner numbers, its buttons, and its saved bytes.
#include "InterfazDemo.h"

#include "Interfaz/Mando/CSelectorMando.h"
#include "Interfaz/Mando/ControladoresUnidad.h"
#include "../Juego/FlujoPrueba.h"

namespace prueba {
namespace {

// The button number travels in teclaX, and codigo alone tells a press (EV_JOY_ABAJO) from a
// release (EV_JOY_ARRIBA) or a key event. The other fields keep their defaults.
CEventoEntrada Boton(int32_t codigo, int32_t boton) {
    CEventoEntrada e;
    e.codigo = codigo;
    e.teclaX = boton;
    return e;
}

TEST(SelectorMando, StepsOverOwnerNumbersWrappingAndSkippingGaps) {
    // The current number need not be in the list: a forward step takes the nearest greater owner
    // and a backward step the nearest smaller one, wrapping at the ends. So 5 goes to 7 or 2, and
    // 250 finds nothing above it and wraps to 2. A step of 0 is answered with -1, not with the
    // current owner.
    const std::vector<int32_t> duenos{2, 7, 199};
    const struct {
        int32_t actual, paso, esperado;
    } casos[] = {
        {2, 1, 7},   {7, 1, 199},   {199, 1, 2}, {2, -1, 199},
        {7, -1, 2},  {5, 1, 7},     {5, -1, 2}, // from an owner with no controller (the multiple one, say)
        {-1, 1, 2},  {-1, -1, 199},             // no active controller: from the ends
        {250, 1, 2}, {2, 0, -1},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CSelectorMando::GetSiguiente(c.actual, c.paso, duenos), c.esperado)
            << c.actual << " " << c.paso;
    // A lone owner wraps onto itself, so -1 stays reserved for having nowhere to go.
    EXPECT_EQ(CSelectorMando::GetSiguiente(2, 1, {2}), 2);
    EXPECT_EQ(CSelectorMando::GetSiguiente(2, 1, {}), -1);
}

TEST(SelectorMando, AHeldButtonStepsOnceAndOtherButtonsAreNotItsOwn) {
    CSelectorMando s;
    // Button 12 answers 1 and button 13 answers -1, so the result can serve directly as the step
    // for GetSiguiente.
    EXPECT_EQ(s.OnEvento(Boton(EV_JOY_ABAJO, 12)), 1);
    EXPECT_EQ(s.OnEvento(Boton(EV_JOY_ABAJO, 12)), 0);
    EXPECT_EQ(s.OnEvento(Boton(EV_JOY_ABAJO, 13)), -1);
    // The release returns 0 but rearms the button, which is why the same press steps again just
    // after it. A 0 therefore covers a held button, a release, and events that belong to something
    // else.
    EXPECT_EQ(s.OnEvento(Boton(EV_JOY_ARRIBA, 12)), 0);
    EXPECT_EQ(s.OnEvento(Boton(EV_JOY_ABAJO, 12)), 1);
    EXPECT_EQ(s.OnEvento(Boton(EV_JOY_ABAJO, 3)), 0);
    EXPECT_EQ(s.OnEvento(Boton(EV_TECLA_ABAJO, 12)), 0);
}

TEST(SelectorMando, ItsSavedBytesRoundTripAndABadOrCutRecordKeepsTheState) {
    CSelectorMando s;
    s.OnEvento(Boton(EV_JOY_ABAJO, 13));
    CFlujoPrueba escrito;
    ASSERT_EQ(s.Serialize(1, &escrito), 0);
    // The first four bytes are a 1 that marks a selector as present. Button 13 is the second
    // button, so its held flag is the last byte, and the byte before it stays 0 for button 12.
    EXPECT_EQ(escrito.Datos(), (std::vector<uint8_t>{1, 0, 0, 0, 1, 0, 1}));
    CSelectorMando leido;
    CFlujoPrueba lectura(escrito.Datos());
    ASSERT_EQ(leido.Serialize(0, &lectura), 0);
    EXPECT_TRUE(leido.IsPulsado(1));
    EXPECT_FALSE(leido.IsPulsado(0));
    // Each proper prefix from 1 to 6 bytes must fail and leave button 13 held, so a read may not
    // change the selector until the whole record has been accepted.
    for (size_t corte = 1; corte < escrito.Datos().size(); ++corte) {
        CFlujoPrueba cortado(
            std::vector<uint8_t>(escrito.Datos().begin(), escrito.Datos().begin() + long(corte)));
        EXPECT_NE(leido.Serialize(0, &cortado), 0) << corte;
        EXPECT_TRUE(leido.IsPulsado(1));
    }
    // Bytes 4 to 6 are flags that take only 0 or 1, so a 2 in one of them refuses the whole
    // record.
    for (size_t i = 4; i < 7; ++i) {
        std::vector<uint8_t> malo = escrito.Datos();
        malo[i] = 2;
        CFlujoPrueba f(malo);
        EXPECT_NE(leido.Serialize(0, &f), 0) << i;
        EXPECT_TRUE(leido.IsActivo());
    }
    // A record with no selector reads as a fresh one.
    CFlujoPrueba ausente(std::vector<uint8_t>{0, 0, 0, 0});
    ASSERT_EQ(leido.Serialize(0, &ausente), 0);
    EXPECT_FALSE(leido.IsPulsado(1));
}

TEST_F(InterfazDemo, ThePadsSelectorButtonsWalkTheSoldiersAndTheSavedGameKeepsAHeldButton) {
    ASSERT_TRUE(Carga());
    mision.Tick(true);
    CControladorMochila* c1 = interfaz->FindControlador(Bicho("SOLDADO_1"));
    CControladorMochila* c2 = interfaz->FindControlador(Bicho("SOLDADO_2"));
    ASSERT_TRUE(c1 && c2);
    interfaz->SelectControlador(c1, false, false);
    EXPECT_TRUE(interfaz->OnEvento(Boton(EV_JOY_ABAJO, 12)));
    EXPECT_EQ(interfaz->GetControladorActivo(), c2);
    EXPECT_TRUE(TrazaContiene("Interfaz: SOLDADO_2 seleccionado por el mando"));
    // Held: no second step until released.
    EXPECT_TRUE(interfaz->OnEvento(Boton(EV_JOY_ABAJO, 12)));
    EXPECT_EQ(interfaz->GetControladorActivo(), c2);

    CFlujoPrueba flujo;
    ASSERT_EQ(interfaz->Serialize(1, &flujo), 0);
    // Releasing the button after saving makes the live state differ from the record, so the held
    // button seen below can only have come from reading it back.
    interfaz->OnEvento(Boton(EV_JOY_ARRIBA, 12));
    ASSERT_EQ(interfaz->Serialize(0, &flujo), 0);
    CFlujoPrueba otra;
    ASSERT_EQ(interfaz->Serialize(1, &otra), 0);
    EXPECT_EQ(otra.Datos(), flujo.Datos());
    // The saved record held button 12 down: pressing it again does not step until it is released.
    // (Reading made the controllers anew.)
    interfaz->OnEvento(Boton(EV_JOY_ABAJO, 12));
    EXPECT_EQ(interfaz->GetControladorActivo(), interfaz->FindControlador(Bicho("SOLDADO_2")));
    interfaz->OnEvento(Boton(EV_JOY_ARRIBA, 12));
    interfaz->OnEvento(Boton(EV_JOY_ABAJO, 12));
    // With two soldiers the step from SOLDADO_2 wraps round to SOLDADO_1.
    EXPECT_EQ(interfaz->GetControladorActivo(), interfaz->FindControlador(Bicho("SOLDADO_1")));
}

} // namespace
} // namespace prueba
