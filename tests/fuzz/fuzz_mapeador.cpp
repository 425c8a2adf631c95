// Fuzz target: arbitrary bytes as the player's key configuration, loaded, then every key, button and
// wheel event fired with a few keys held.
#include "EntornoFuzz.h"
#include "Main/Entrada/CMapeadorInput.h"
#include "Plataforma/Mensajes.h"
#include "utils/Entrada/CEventoEntrada.h"

// Writes the input as the configuration file, loads it into a mapper that lives across inputs,
// sets the held keys and button mask, then queries the actions and translates events against that
// state.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    static CMapeadorInput mapeador;
    entorno.Escribe("OUTPUT/MAPEADOINPUT.MSB", datos, tam);
    mapeador.Load();
    CEstadoTeclas teclas, botones;
    for (int vk : {plat::VK_SHIFT, plat::VK_CONTROL, int('A')})
        teclas.SetTecla(vk, true);
    botones.SetMascara(1);
    mapeador.SetEstado(teclas, botones);
    for (int accion = 0; accion < NUM_ACCIONES; ++accion) {
        mapeador.IsAccionActiva(accion);
        char texto[64];
        mapeador.GetTextoAccion(accion, texto, sizeof(texto), accion & 1);
    }
    CEventoEntrada e, s;
    for (int vk = 0; vk < 256; ++vk) {
        e.codigo = EV_TECLA_ABAJO;
        e.teclaX = vk;
        mapeador.TraduceEvento(e, &s);
    }
    for (int32_t codigo = EV_TECLA_ABAJO; codigo <= EV_RUEDA; ++codigo) {
        e.codigo = codigo;
        // The event is reused, so this clears the 255 left by the key loop.
        e.teclaX = 0;
        e.rueda = codigo & 1 ? 240 : -120;
        mapeador.TraduceEvento(e, &s);
    }
    // The mapper is static, so event actions still set here would carry over into the next input.
    mapeador.ClearAccionesEvento();
    return 0;
}
