// Fuzzes what a player unit reads from outside, on the demo mission loaded once. The first byte picks
// what the rest is:
//   0: the player soldier's saved record: what reads back must write again and read back to the same
//      bytes, and a few ticks of the restored unit must run;
//   1: order byte messages as a network turn brings them, decoded one after another and delivered;
//   2: a saved order, which must write again and read back to the same order.
// After each input the soldier gets its good record back.
#include "EntornoDemoFuzz.h"

#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Mision/CCatalogoMisiones.h"
#include "Juego/Mision/CMision.h"
#include "Juego/Movimiento/CGestorMovimiento.h"
#include "Juego/Mundo/CMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Ordenes/CColaOrdenes.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/GrabacionOrden.h"
#include "tests/Juego/FlujoPrueba.h"
#include "utils/Configuracion/CParametrosGlobales.h"

#include <cstring>
#include <filesystem>

namespace {

struct EntornoJugador : EntornoDemoFuzz {
    CMision mision;
    CBicho* soldado = nullptr;
    ComporUsuario* compor = nullptr;
    ComporUsuario* otro = nullptr;
    std::vector<uint8_t> bueno, otroBueno;

    EntornoJugador() : EntornoDemoFuzz("DEMO.MIS") {
        g_pMision = &mision;
        mision.Init();
        if (mision.LoadMIS(0, true) != 0) abort();
        soldado = GetMundo()->FindBicho("SOLDADO_1");
        compor = soldado ? dynamic_cast<ComporUsuario*>(soldado->GetComportamiento()) : nullptr;
        CBicho* segundo = GetMundo()->FindBicho("SOLDADO_2");
        otro = segundo ? dynamic_cast<ComporUsuario*>(segundo->GetComportamiento()) : nullptr;
        if (!compor || !otro) abort();
        ArribaEnLaTabla(segundo, soldado);
        CFlujoPrueba f, g;
        if (compor->Serialize(1, &f) != 0 || otro->Serialize(1, &g) != 0) abort();
        bueno = f.Datos();
        otroBueno = g.Datos();
        Restaura();
    }
    // A whole-game load reads every unit into an empty table of path tools, each into the slot its
    // record names. Here the player units are read back over the live mission, where a freed slot
    // takes the table's last tool: so they take the table's top two slots, the soldier the very top,
    // and go out from the top down. Each reset then frees the slot its record names and moves no
    // other unit's tool. Both let their tools go before either takes a new one; their managers are
    // what their descriptions make (no patrol), so made afresh they differ only in the slot.
    void ArribaEnLaTabla(CBicho* segundo, CBicho* primero) {
        CGestorMovimiento* abajo = otro->GetGestorMovimiento();
        CGestorMovimiento* arriba = compor->GetGestorMovimiento();
        if (!abajo || !arriba) abort();
        abajo->Free();
        arriba->Free();
        if (abajo->Init(nullptr) != 0 || abajo->SetBicho(segundo) != 0 || arriba->Init(nullptr) != 0 ||
            arriba->SetBicho(primero) != 0)
            abort();
    }
    void Restaura() {
        compor->Reset();
        otro->Reset();
        CFlujoPrueba f(bueno), g(otroBueno);
        if (compor->Serialize(0, &f) != 0 || otro->Serialize(0, &g) != 0) abort();
    }
};

void Registro(EntornoJugador& e, const uint8_t* datos, size_t tam) {
    CFlujoPrueba entrada(std::vector<uint8_t>(datos, datos + tam));
    if (e.compor->Serialize(0, &entrada) != 0) return;
    CFlujoPrueba escrito;
    if (e.compor->Serialize(1, &escrito) != 0) abort();
    CFlujoPrueba lectura(escrito.Datos());
    if (e.compor->Serialize(0, &lectura) != 0) abort();
    CFlujoPrueba reescrito;
    if (e.compor->Serialize(1, &reescrito) != 0 || reescrito.Datos() != escrito.Datos()) abort();
    for (int i = 0; i < 3; ++i)
        e.soldado->Update();
}

void Mensajes(EntornoJugador& e, const uint8_t* datos, size_t tam) {
    CBufferMemoria b;
    if (tam == 0 || b.Alloc(uint32_t(tam), datos, CBufferMemoria::MODO_COPIA) != 0) return;
    CColaOrdenes cola;
    cola.Init(true);
    for (int n = 0; n < 64 && b.GetPosicion() < b.GetTam(); ++n)
        if (cola.RunOrdenRed(&b) != 0) break;
    for (int i = 0; i < 3; ++i)
        e.soldado->Update();
}

void Orden(const uint8_t* datos, size_t tam) {
    CFlujoPrueba entrada(std::vector<uint8_t>(datos, datos + tam));
    COrdenBicho o;
    if (SerializeOrden(0, &entrada, &o) != 0) return;
    CFlujoPrueba escrito;
    if (SerializeOrden(1, &escrito, &o) != 0) abort();
    CFlujoPrueba lectura(escrito.Datos());
    COrdenBicho b;
    if (SerializeOrden(0, &lectura, &b) != 0 || !(b == o) || lectura.Quedan() != 0) abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoJugador e;
    if (tam == 0) return 0;
    switch (datos[0] % 3) {
    case 0:
        Registro(e, datos + 1, tam - 1);
        break;
    case 1:
        Mensajes(e, datos + 1, tam - 1);
        break;
    default:
        Orden(datos + 1, tam - 1);
        break;
    }
    e.Restaura();
    return 0;
}
