// Fuzzes the saved forms of the enemy's perception: the first input byte picks the reader (noise
// manager, senses, soldier chunk, sight cone, patrol soldier chunk, 5 the witness indicator, 6 the
// shared-vision chunk, whose members are the two units, and 7 the smell sense) and the rest is its
// saved form. A small world answers
// two units by name ("A" and "B") and one sector (number 0 of scenario 0); whatever is read is
// written back and, for the senses, stepped once.
#include "EntornoFuzz.h"
#include "MundoSentidosFuzz.h"
#include "FlujoFuzz.h"

#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/AS_Sentidos/Olfato.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Patrullero/ComporPatrullero.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Mundo/CGestorRuidos.h"
#include "Juego/Mundo/CTestigo.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/UtilesCompor/VistaCompartida/CGestorVistaCompartida.h"
#include "utils/Grabacion/CFlujoMemoria.h"

#include <cstring>

namespace {

template <class T> void RoundTrip(T& objeto, const uint8_t* d, size_t n) {
    CFlujoFuzz f(d, n);
    if (objeto.Serialize(0, &f) != 0) return;
    CFlujoMemoriaEscritura w(256, 256);
    if (objeto.Serialize(1, &w) != 0) abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tam) {
    static EntornoFuzz entorno;
    static CMundoSentidosFuzz mundo;
    if (tam < 1) return 0;
    SetServiciosMundo(&mundo);
    const uint8_t* d = datos + 1;
    const size_t n = tam - 1;
    switch (datos[0] % 8) {
    case 0: {
        CGestorRuidos g;
        RoundTrip(g, d, n);
        g.Update();
        break;
    }
    case 1: {
        CSentidos s;
        RoundTrip(s, d, n);
        if (s.IsInicializado() && s.GetBicho()) s.Update();
        break;
    }
    case 2: {
        ComporAlemanScript c;
        RoundTrip(c, d, n);
        break;
    }
    case 3: {
        VistaTriangular v;
        RoundTrip(v, d, n);
        break;
    }
    case 4: {
        ComporPatrullero c;
        RoundTrip(c, d, n);
        break;
    }
    case 5: {
        CTestigo t;
        RoundTrip(t, d, n);
        for (int i = 0; i < 101; ++i)
            t.Update();
        break;
    }
    case 6: {
        static CMiembroVistaCompartida ma, mb;
        ma.bicho = &mundo.a;
        mb.bicho = &mundo.b;
        CGestorVistaCompartida::RegistraMiembro(&ma);
        CGestorVistaCompartida::RegistraMiembro(&mb);
        CFlujoFuzz f(d, n);
        if (CGestorVistaCompartida::Save(0, &f) == 0) {
            CFlujoMemoriaEscritura w(256, 256);
            if (CGestorVistaCompartida::Save(1, &w) != 0) abort();
            CGestorVistaCompartida::Tick();
        }
        CGestorVistaCompartida::Free();
        break;
    }
    case 7: {
        // Stepped with no world to smell in, and again among sources of both units and none.
        Olfato o;
        RoundTrip(o, d, n);
        o.Update();
        CListaOlores fuentes;
        CBicho* bichos[] = {&mundo.a, &mundo.b, nullptr};
        fuentes.Rellena(bichos, 3);
        o.SetFuentes(&fuentes);
        o.Update();
        break;
    }
    default:
        break;
    }
    SetServiciosMundo(nullptr);
    return 0;
}
