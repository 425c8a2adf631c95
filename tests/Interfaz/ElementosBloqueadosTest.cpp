// A mission element held locked by a script unlock condition: its button shows disabled until the
// script's condition is set, a saved game keeps the lock and its condition, and a record with a lock
// of another kind does not load.
#include "InterfazDemo.h"

#include "Interfaz/ControlTerminal/CElementoTerminal.h"
#include "Interfaz/Mando/ItemsInterfaz.h"
#include "Juego/Intendencia/CSeccionesScript.h"
#include "Juego/Intendencia/UtilesGuion.h"
#include "../Juego/FlujoPrueba.h"

#include <string>

namespace prueba {
namespace {

class ElementosBloqueados : public InterfazDemo {
protected:
    // Loads a mission whose interface section has two elements: the radio, which names an unlock
    // condition, and the interrogation, which names none and serves as the comparison. The events
    // RADO and CODI switch them on.
    void SetUp() override {
        InterfazDemo::SetUp();
        ASSERT_TRUE(CargaConInterfaz(
            ".INTERFAZ [ .SUPRAINTERFAZ [ .ELEMENTOS ( [ .ELEM RADIO_PARACAIDAS .EVENTO_INICIALIZA RADO"
            " .CONDICION_DESBLOQUEO RADIO_LISTA ] [ .ELEM INTERROGACION .EVENTO_INICIALIZA CODI ] ) ] ]"));
        guion = dynamic_cast<CSeccionesScript*>(GetMundo()->GetScript());
        ASSERT_NE(guion, nullptr);
    }
    // Searches the live section on each call, so the result reflects the latest Update or load. If
    // the item is missing the test fails, but a reference is still owed, so the first element is
    // returned; the list must not be empty.
    const CElementoSupraInterfaz& Elemento(int32_t item) const {
        for (const CElementoSupraInterfaz& e : interfaz->GetSeccion().elementos)
            if (e.item == item) return e;
        ADD_FAILURE() << "no element " << item;
        return interfaz->GetSeccion().elementos.front();
    }
    // A missing button counts as a failure as well as returning false, so an EXPECT_FALSE on it
    // cannot pass unnoticed.
    bool BotonDeshabilitado(int32_t item) {
        CElementoTerminal* e = interfaz->GetTerminal() ? interfaz->GetTerminal()->FindElemento(0, item) : nullptr;
        EXPECT_NE(e, nullptr) << item;
        return e && e->IsDeshabilitado();
    }
    CSeccionesScript* guion = nullptr;
};

TEST_F(ElementosBloqueados, ALockedElementWaitsForItsScriptConditionWhateverItsEvents) {
    const int32_t indice = guion->GetDesbloqueos().Find("RADIO_LISTA");
    ASSERT_GE(indice, 0) << "the condition is registered in the script's table";
    EXPECT_EQ(Elemento(ITEM_RADIO_PARACAIDAS).indiceDesbloqueo, indice);
    EXPECT_EQ(Elemento(ITEM_RADIO_PARACAIDAS).bloqueado, 1);
    EXPECT_EQ(Elemento(ITEM_INTERROGACION).bloqueado, 0);

    // Switched on, it shows, but its button takes no click while the condition is not set.
    interfaz->OnEventoMision(CodigoEvento("RADO"));
    // The interrogation is switched on too: its enabled button shows that the radio's is disabled
    // by the lock and not by the way both were started.
    interfaz->OnEventoMision(CodigoEvento("CODI"));
    for (int i = 0; i < 3; ++i)
        interfaz->Update();
    EXPECT_EQ(Elemento(ITEM_RADIO_PARACAIDAS).encendido, 1);
    EXPECT_EQ(Elemento(ITEM_RADIO_PARACAIDAS).bloqueado, 1);
    EXPECT_TRUE(BotonDeshabilitado(ITEM_RADIO_PARACAIDAS));
    EXPECT_FALSE(BotonDeshabilitado(ITEM_INTERROGACION));

    // One Update after the condition is set clears the lock; the button is checked after a second
    // one.
    guion->GetDesbloqueos().SetValor(indice, 1);
    interfaz->Update();
    EXPECT_EQ(Elemento(ITEM_RADIO_PARACAIDAS).bloqueado, 0);
    interfaz->Update();
    EXPECT_FALSE(BotonDeshabilitado(ITEM_RADIO_PARACAIDAS));
    // Once open it stays open, even if the condition is cleared again.
    guion->GetDesbloqueos().SetValor(indice, 0);
    interfaz->Update();
    EXPECT_EQ(Elemento(ITEM_RADIO_PARACAIDAS).bloqueado, 0);
}

TEST_F(ElementosBloqueados, ASavedGameKeepsTheLockAndRefusesAForeignOne) {
    CFlujoPrueba flujo;
    ASSERT_EQ(interfaz->Serialize(1, &flujo), 0);
    const int32_t indice = Elemento(ITEM_RADIO_PARACAIDAS).indiceDesbloqueo;
    auto& elementos = const_cast<std::vector<CElementoSupraInterfaz>&>(interfaz->GetSeccion().elementos);
    // Spoils the live element after saving, so the values checked after loading can only have come
    // from the stream. Element 0 is the radio, the first in the section.
    elementos[0].bloqueado = 0;
    elementos[0].indiceDesbloqueo = 5;
    ASSERT_EQ(interfaz->Serialize(0, &flujo), 0);
    EXPECT_EQ(Elemento(ITEM_RADIO_PARACAIDAS).bloqueado, 1);
    EXPECT_EQ(Elemento(ITEM_RADIO_PARACAIDAS).indiceDesbloqueo, indice);

    const struct {
        const char* que;
        uint8_t bloqueado;
        int32_t indice;
    } malos[] = {{"a lock byte of 2", 2, 0}, {"an index below the table", 1, -7}, {"an index past it", 1, 1 << 20}};
    // Saving does not check the values, so each bad record is made by writing the live element
    // with them. The good ones are put back before loading, which lets the last check show that a
    // refused load leaves the index alone.
    for (const auto& m : malos) {
        elementos[0].bloqueado = m.bloqueado;
        elementos[0].indiceDesbloqueo = m.indice;
        CFlujoPrueba malo;
        ASSERT_EQ(interfaz->Serialize(1, &malo), 0) << m.que;
        elementos[0].bloqueado = 1;
        elementos[0].indiceDesbloqueo = indice;
        EXPECT_NE(interfaz->Serialize(0, &malo), 0) << m.que;
        EXPECT_EQ(Elemento(ITEM_RADIO_PARACAIDAS).indiceDesbloqueo, indice) << m.que;
    }
}

} // namespace
} // namespace prueba
