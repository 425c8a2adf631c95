// The village loaded for the walking engine's wall and facade tests: its soldier on his own engine, the
// house's front and east wall, and the helpers that place him, run his engine and step its pad.
#pragma once

#include "../../Intendencia/EntornoGuion.h"

#include "Juego/Geometria/CSector.h"
#include "Juego/Motores/Peaton/MotorPeaton.h"
#include "Juego/Objetos/Fachadas/CInfoFachada.h"
#include "Juego/Objetos/Fachadas/FachadasMundo.h"

#include "../../FlujoPrueba.h"

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

class EntornoPueblo : public EntornoGuion {
protected:
    void SetUp() override {
        EntornoGuion::SetUp();
        // The catalogue with the village second; its street patrol takes its soldiers from a pack macro.
        Escribe("DATA/MISIONES/MISIONES.DAT",
                "( [ .ID 0 .MIS \"DEMO.MIS\" .DIR \"DEMO\" .TIPO TM_SINGLE_PRINCIPAL ]"
                "  [ .ID 1 .MIS \"PUEBLO.MIS\" .DIR \"PUEBLO\" .TIPO TM_SINGLE_PRINCIPAL ] )");
        std::ifstream macro(std::string(ZELMAR_SOURCE_DIR) + "/demo/pack/DATA/MACROS/PATRULLE.MAC");
        Escribe("DATA/MACROS/PATRULLE.MAC", std::string(std::istreambuf_iterator<char>(macro), {}));
        ASSERT_EQ(catalogo.Load(), 0);
        mision.Init();
        ASSERT_FALSE(mision.LoadMIS(1, true)) << Todo();
        soldado = Bicho("SOLDADO_1");
        ASSERT_TRUE(soldado);
        motor = dynamic_cast<MotorPeaton*>(soldado->GetMotor());
        frente = FindFachadaMundo(1);
        lado = FindFachadaMundo(2);
        ASSERT_TRUE(motor && frente && lado) << Todo();
        Pon(150.0f, 180.0f);
    }
    void Pon(float x, float y) {
        CMundo* mundo = GetMundo();
        const int32_t e = mundo->GetNumEscenario("PUEBLO");
        const float p[3] = {x, y, 0.0f};
        soldado->SetPosicionYSector(e, p, mundo->GetSectorBajo(e, p));
        Tick(2);
    }
    std::string Todo() const {
        std::string t;
        for (const std::string& l : trazas)
            t += l + "\n";
        return t;
    }
    int Hasta(int max) {
        int t = 0;
        for (; t < max && motor->GetEstado() == ESTADO_MOTOR_MOVIENDOSE; ++t)
            Tick();
        return t;
    }
    // On the front, hanging still.
    void Agarrate() {
        motor->StartFachadaA(reinterpret_cast<intptr_t>(frente));
        ASSERT_EQ(ESTADO_MOTOR_MOVIENDOSE, motor->GetEstado()) << Todo();
        Hasta(400);
        ASSERT_EQ(ESTADO_MOTOR_LLEGADO, motor->GetEstado()) << Todo();
        ASSERT_EQ(EP_QUIETO_FACHADA, motor->GetEstadoPeaton());
    }
    // Steps the pad one way until the engine stops moving or the state leaves the direct move.
    void Pad(bool vertical, bool positivo, int max) {
        for (int i = 0; i < max; ++i) {
            motor->MoverFachadaC(vertical, positivo);
            Tick();
            if (motor->GetEstadoPeaton() != EP_MOVER_DIRECTO_FACHADA) break;
        }
    }
    // The engine's record as the fuzz target's seed of that name (ZELMAR_ESCRIBE_SEMILLAS writes it anew),
    // refused by the engine on every cut.
    void CompruebaSemillaYCortes(const std::vector<uint8_t>& bytes, const char* nombre) {
        const std::string semilla =
            std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_motor_peaton/" + nombre + ".bin";
        if (std::getenv("ZELMAR_ESCRIBE_SEMILLAS"))
            std::ofstream(semilla, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        std::ifstream guardada(semilla, std::ios::binary);
        EXPECT_EQ(bytes, std::vector<uint8_t>(std::istreambuf_iterator<char>(guardada), {})) << semilla;
        for (size_t n = 0; n < bytes.size(); n += 1 + bytes.size() / 97) {
            CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
            EXPECT_NE(0, motor->Serialize(0, &corto)) << n;
        }
    }
    // A map object's saved record with the map objects' fuzz target's case byte in front, as that target's
    // seed of that name (ZELMAR_ESCRIBE_SEMILLAS writes it anew).
    static void CompruebaSemillaObjeto(const std::vector<uint8_t>& bytes, uint8_t caso, const char* nombre) {
        const std::string semilla = std::string(ZELMAR_SOURCE_DIR) + "/tests/fuzz/semillas/fuzz_objetos_mapa/" + nombre;
        std::vector<uint8_t> conCaso{caso};
        conCaso.insert(conCaso.end(), bytes.begin(), bytes.end());
        if (std::getenv("ZELMAR_ESCRIBE_SEMILLAS"))
            std::ofstream(semilla, std::ios::binary).write(reinterpret_cast<const char*>(conCaso.data()), long(conCaso.size()));
        std::ifstream guardada(semilla, std::ios::binary);
        EXPECT_EQ(conCaso, std::vector<uint8_t>(std::istreambuf_iterator<char>(guardada), {})) << semilla;
    }
    // A map object's behaviour saved: its record is the seed of that name, every cut of it is refused,
    // and the whole record reads back and writes the same bytes again. Answers the record.
    template <class C>
    static std::vector<uint8_t> CompruebaGrabadoObjeto(C* c, uint8_t caso, const char* nombre) {
        CFlujoPrueba escrito;
        EXPECT_EQ(0, c->Serialize(1, &escrito));
        const std::vector<uint8_t> bytes = escrito.Datos();
        CompruebaSemillaObjeto(bytes, caso, nombre);
        for (size_t n = 0; n < bytes.size(); ++n) {
            CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + std::ptrdiff_t(n)));
            EXPECT_NE(0, c->Serialize(0, &corto)) << n;
        }
        CFlujoPrueba lectura(bytes);
        EXPECT_EQ(0, c->Serialize(0, &lectura));
        CFlujoPrueba otra;
        EXPECT_EQ(0, c->Serialize(1, &otra));
        EXPECT_EQ(bytes, otra.Datos());
        return bytes;
    }
    // The engine's record saved now: 200 ticks of `paso` (given the tick) once as saved, then the seed and
    // every cut, and once as loaded back into the soldier put where he was: the record writes back byte for
    // byte, the state is the same and the ticks go alike.
    void CompruebaGuardado(const char* semilla, const std::function<void(int)>& paso) {
        const int32_t estado = motor->GetEstadoPeaton();
        const float pos[3] = {soldado->GetPosicion()[0], soldado->GetPosicion()[1], soldado->GetPosicion()[2]};
        CSector* sector = soldado->GetSector();
        const uint32_t rumbo = soldado->GetAngulo();
        const int32_t postura = soldado->GetPostura();
        CFlujoPrueba escrito;
        ASSERT_EQ(0, motor->Serialize(1, &escrito));
        const std::vector<uint8_t> bytes = escrito.Datos();
        auto sigue = [&] {
            std::vector<float> camino;
            for (int t = 0; t < 200; ++t) {
                paso(t);
                Tick();
                for (int i = 0; i < 3; ++i)
                    camino.push_back(soldado->GetPosicion()[i]);
                camino.push_back(float(motor->GetEstadoPeaton()));
                camino.push_back(float(soldado->GetAngulo() >> 8));
            }
            return camino;
        };
        const std::vector<float> guardado = sigue();
        CompruebaSemillaYCortes(bytes, semilla);
        soldado->SetPosicion(pos, sector, rumbo);
        soldado->SetPostura(postura);
        CFlujoPrueba lectura(bytes);
        ASSERT_EQ(0, motor->Serialize(0, &lectura));
        motor->RestauraTrasCarga();
        EXPECT_EQ(0u, lectura.Quedan());
        CFlujoPrueba reescrito;
        ASSERT_EQ(0, motor->Serialize(1, &reescrito));
        EXPECT_EQ(bytes, reescrito.Datos());
        EXPECT_EQ(estado, motor->GetEstadoPeaton());
        EXPECT_EQ(guardado, sigue());
    }
    CBicho* soldado = nullptr;
    MotorPeaton* motor = nullptr;
    CInfoFachada* frente = nullptr;
    CInfoFachada* lado = nullptr;
};

