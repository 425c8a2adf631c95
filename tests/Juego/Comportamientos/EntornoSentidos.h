// Test fixture of the senses: the demo world with a guard (sight cone, hearing and the soldier's
// behaviour) standing in the field south of the walls, a player's unit and a noise maker.
#pragma once

#include "../Mundo/EntornoMundo.h"

#include "Juego/Caminos/CPathTool.h"
#include "Juego/Comportamientos/AS_Sentidos/CSentidos.h"
#include "Juego/Comportamientos/AS_Sentidos/Oido.h"
#include "Juego/Comportamientos/AS_Sentidos/Vista.h"
#include "Juego/Comportamientos/Soldado/ComporAlemanScript.h"
#include "Juego/Contratos/GestorRuidos.h"
#include "Juego/Geometria/CSector.h"
#include "Juego/Mundo/ParametrosMundo.h"
#include "Juego/Objetos/CBicho.h"
#include "utils/Grabacion/CFlujoGrabacion.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

inline uint32_t Cod(const char* s) {
    return uint32_t(uint8_t(s[0])) << 24 | uint32_t(uint8_t(s[1])) << 16 | uint32_t(uint8_t(s[2])) << 8 |
           uint32_t(uint8_t(s[3]));
}

// A saved form read back as a stream.
class CFlujoBytes : public CFlujoGrabacion {
public:
    explicit CFlujoBytes(std::vector<uint8_t> b) : m_b(std::move(b)) {}
    int32_t Read(void* d, int32_t n) override {
        const size_t k = std::min(size_t(n < 0 ? 0 : n), m_b.size() - m_pos);
        if (k) std::memcpy(d, m_b.data() + m_pos, k);
        m_pos += k;
        return int32_t(k);
    }
    int32_t Write(const void*, int32_t) override { return -1; }

private:
    std::vector<uint8_t> m_b;
    size_t m_pos = 0;
};

// A guard's description: a 60-degree cone looking along its heading, hearing, an impact manager and the
// soldier.
inline std::string Guardia(const std::string& token, float x, float y, int angulo) {
    return "[ .TOKEN " + token + " .BANDO ALEMAN .ANGULO " + std::to_string(angulo) +
           " .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) + " " + std::to_string(y) +
           " 0 ) ] .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .VISTA ( VistaTriangular [ .AMPLITUD "
           "60 ] ) "
           ".OIDO ( Oido ) .GESTOR_IMPACTOS [ ] .COMPORTAMIENTO ( ComporAlemanScript [ .ANIMACION [ "
           ".NOMBRE_ANI \"SOLDADO.ANI\" ] "
           "] ) "
           ".LISTAS ( VISI EJEC ) ]";
}
// A guard who may walk, of the demo's rifleman appearance, with extra keys.
inline std::string SoldadoAndante(const std::string& token, float x, float y, int angulo,
                                  const std::string& extra = "") {
    return "[ .TOKEN " + token + " .BANDO ALEMAN .ANGULO " + std::to_string(angulo) +
           " .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) + " " + std::to_string(y) +
           " 0 ) ] .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .TIPOCOLISION PEATON .MOTOR ( "
           "MotorPeaton [ ] ) .GESTOR_IMPACTOS [ ]"
           " .VISTA ( VistaTriangular [ .AMPLITUD 60 ] ) .OIDO ( Oido )"
           " .COMPORTAMIENTO ( ComporAlemanScript [ .ANIMACION [ .NOMBRE_ANI \"XF.ANI\" .ASPECTO "
           "\"Fusilero\" ]"
           " .GESTOR_MOVIMIENTO [ ] " +
           extra + " ] ) .LISTAS ( VISI CHOC EJEC ) ]";
}

inline std::string Jugador(const std::string& token, float x, float y) {
    return "[ .TOKEN " + token + " .BANDO ALIADO .POS [ .ESC EXTERIOR .XYZ ( " + std::to_string(x) + " " +
           std::to_string(y) +
           " 0 ) ] .VOLCOLISION ( Cilindro [ .RADIO 10 .ALTURA 50 ] ) .LISTAS ( VISI EJEC ) ]";
}

class EntornoSentidos : public EntornoMundo {
protected:
    // Loads the demo world with these extra unit descriptions; the guard of the default set looks east.
    void Carga(const std::string& bichos) {
        SetMundo(&mundo);
        ASSERT_EQ(mundo.LoadMundo(Doc("[ .BICHOS ( " + bichos + " ) ]"), MundoBase(), CARPETA), 0)
            << Trazas();
    }
    // The demo's player soldier keeps a path tool, which the mission's live array gives.
    void SetUp() override {
        EntornoMundo::SetUp();
        InitPathTools(450);
    }
    void TearDown() override {
        SetMundo(nullptr);
        mundo.Free();
        FreePathTools();
        EntornoMundo::TearDown();
    }
    std::string Trazas() const {
        std::string r;
        for (const std::string& t : trazas)
            r += t + "\n";
        return r;
    }
    CBicho* Bicho(const char* nombre) {
        CBicho* b = mundo.FindBicho(nombre);
        EXPECT_NE(b, nullptr) << nombre;
        return b;
    }
    // Puts a unit at a point of the outdoor scenario, on the floor of the sector there.
    void Coloca(CBicho* b, float x, float y, uint32_t angulo = 0) {
        float p[3] = {x, y, 1000};
        CSector* s = mundo.GetSectorBajo(0, p);
        ASSERT_NE(s, nullptr) << x << " " << y;
        p[2] = mundo.GetAlturaPlano(s, x, y);
        b->SetPosicion(p, s, angulo);
    }
    static CSentidos* SentidosDe(CBicho* b) {
        auto* c = dynamic_cast<ComporAlemanScript*>(b->GetComportamiento());
        return c ? c->GetSentidos() : nullptr;
    }
    static VistaTriangular* Cono(CBicho* b) { return dynamic_cast<VistaTriangular*>(b->GetVista()); }
    // A player's unit while it can be recognised.
    static void Reconocible(CBicho* b) { b->Flags(1) |= 0x2; }
    // A whole-game load puts each saved path tool back in its own slot, and freeing a tool moves the
    // last live one into the gap: as the game does, the other behaviours go out before any comes back.
    // Every behaviour of the world but `este`, in the world's order.
    std::vector<CComportamiento*> Demas(const CComportamiento* este) {
        std::vector<CComportamiento*> r;
        const CLista<CBicho*>& bichos = mundo.GetBichos().GetElementos();
        for (const CNodoListaBase* n = bichos.GetCabeza()->m_sig; n != bichos.GetCabeza(); n = n->m_sig) {
            CComportamiento* c = static_cast<const CNodoLista<CBicho*>*>(n)->m_item->GetComportamiento();
            if (c && c != este) r.push_back(c);
        }
        return r;
    }
    void Ticks(int n) {
        for (int i = 0; i < n; ++i)
            mundo.Update();
    }

    CMundo mundo;
};
