// Test fixture for the player's hand actions: the demo mission headless with the player's soldier and
// his behaviour at hand, orders through the mission's queue, and the check that an action's saved form
// reads back to the same bytes while every cut of it fails cleanly.
#pragma once

#include "../Intendencia/EntornoGuion.h"

#include "../FlujoPrueba.h"
#include "Interfaz/FabricaPartesInterfaz.h"
#include "Juego/Manejables/ComporUsuario.h"
#include "Juego/Ordenes/COrdenBicho.h"
#include "Juego/Ordenes/CVerboOrden.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class EntornoManos : public EntornoGuion {
protected:
    // The demo with pieces of its text replaced, each at its first place (none: the demo as it is).
    bool CargaVariante(const std::vector<std::pair<std::string, std::string>>& cambios = {}) {
        if (cambios.empty()) {
            if (!CargaDemo()) return false;
        } else {
            std::string t = Demo();
            for (const auto& [de, a] : cambios) {
                const size_t i = t.find(de);
                if (i == std::string::npos) return false;
                t.replace(i, de.size(), a);
            }
            Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", t);
            mision.Init();
            if (mision.LoadMIS(7, true)) return false;
        }
        soldado = Bicho("SOLDADO_1");
        compor = soldado ? dynamic_cast<ComporUsuario*>(soldado->GetComportamiento()) : nullptr;
        return compor != nullptr;
    }
    bool CargaVariante(const std::string& de, const std::string& a) { return CargaVariante({{de, a}}); }
    // An object put into the soldier's inventory in the demo's text, ahead of his knife.
    static std::pair<std::string, std::string> ObjetoLlevado(const std::string& objeto) {
        return {"[ .TOKEN CUCHILLO_1", objeto + "\n          [ .TOKEN CUCHILLO_1"};
    }
    int32_t Ordena(int32_t verbo, CBicho* ref0, CBicho* ref1 = nullptr, uint8_t correr = 0) {
        COrdenBicho o;
        o.Verbo = verbo;
        o.Correr = correr;
        o.SetRef(0, ref0);
        if (ref1) o.SetRef(1, ref1);
        return mision.AddOrden(soldado, o);
    }
    // Ticks until the condition holds, at most n ticks; true when it held.
    bool TickHasta(const std::function<bool()>& cond, int n = 400) {
        for (int i = 0; i < n; ++i) {
            if (cond()) return true;
            Tick();
        }
        return cond();
    }
    std::string Trazas() const {
        std::string todo;
        for (const std::string& l : trazas)
            todo += l + "\n";
        return todo;
    }
    // The action's record written, read into a fresh action and written again gives the same bytes,
    // and every shorter cut of it is refused.
    template <class T> void CompruebaGrabacion(T& accion) {
        CFlujoPrueba escrito;
        ASSERT_EQ(accion.Serialize(1, &escrito), 0);
        const std::vector<uint8_t>& datos = escrito.Datos();
        T leida;
        CFlujoPrueba lectura(datos);
        ASSERT_EQ(leida.Serialize(0, &lectura), 0);
        EXPECT_EQ(lectura.Quedan(), 0u);
        CFlujoPrueba reescrito;
        ASSERT_EQ(leida.Serialize(1, &reescrito), 0);
        EXPECT_EQ(reescrito.Datos(), datos);
        for (size_t n = 0; n < datos.size(); ++n) {
            T corta;
            CFlujoPrueba c(std::vector<uint8_t>(datos.begin(), datos.begin() + std::ptrdiff_t(n)));
            EXPECT_NE(corta.Serialize(0, &c), 0) << "cut at " << n << " of " << datos.size();
        }
    }

    // A game saved now and loaded again saves to the same bytes and runs the next 200 ticks to the same
    // world hashes as the game that was never saved; the loaded world is left running.
    void CompruebaRecargaIgual() {
        ASSERT_EQ(mision.SavePartida("QS.SAV"), 0);
        std::vector<uint8_t> primera;
        ASSERT_EQ(mision.GuardaEnMemoria(primera), 0);
        std::vector<uint64_t> antes;
        for (int i = 0; i < 200; i++) {
            mision.Tick(true);
            antes.push_back(GetMundo()->GetHash());
        }
        mision.Free();
        mision.SetFabrica(GetFabricaPartesInterfaz());
        mision.Init();
        ASSERT_EQ(mision.LoadPartida("QS.SAV"), 0);
        std::vector<uint8_t> segunda;
        ASSERT_EQ(mision.GuardaEnMemoria(segunda), 0);
        EXPECT_EQ(segunda, primera);
        std::vector<uint64_t> despues;
        for (int i = 0; i < 200; i++) {
            mision.Tick(true);
            despues.push_back(GetMundo()->GetHash());
        }
        EXPECT_EQ(despues, antes);
        soldado = Bicho("SOLDADO_1");
        compor = soldado ? dynamic_cast<ComporUsuario*>(soldado->GetComportamiento()) : nullptr;
    }

    CBicho* soldado = nullptr;
    ComporUsuario* compor = nullptr;
};
