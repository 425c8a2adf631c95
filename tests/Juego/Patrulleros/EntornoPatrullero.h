// Test fixture: the demo mission with two patrol soldiers made from the shipped unit macro in its field
// and a strategic post beside them, bound to a patrol that records what its soldiers tell it.
#pragma once

#include "../Comportamientos/EntornoEnemigo.h"

#include "Juego/Comportamientos/Patrullero/ComporPatrullero.h"
#include "utils/Referencias/CReceptorMensajes.h"

#include <string>
#include <vector>

// The patrol side as a world object: a weak link may follow it, and it keeps every call.
class PatrullaEspia : public CReceptorMensajes, public CPatrullaSoldados {
public:
    void RecibeMensaje(int32_t codigo, void*) override { mensajes.push_back(codigo); }
    void PercibirListas(CBicho*, const CEntradaPercibida*, int32_t numVistos, const CEntradaPercibida*, int32_t,
                        const CRuido* const*, int32_t) override {
        ++informes;
        ultimosVistos = numVistos;
    }
    void PercibirEstimulo(const CRegistroEstimulo& e) override { estimulos.push_back(e.bicho.Get()); }
    void OnMiembroBaja(CBicho* b, bool) override { bajas.push_back(b); }
    void QuitarMiembro(CBicho* b) override { quitados.push_back(b); }
    void InsertarMiembro(CBicho* b) override { insertados.push_back(b); }
    void IncorporarMiembro(CBicho* b) override { vueltas.push_back(b); }
    void IncorporarMiembroAlerta(CBicho* b) override { vueltasAlerta.push_back(b); }
    bool IsRetaguardia(const CBicho* b) const override { return b == retaguardia; }
    float GetEspaciado(float longitud) const override { return longitud > 1e7f ? 0.5f : 2.5f; }
    int32_t GetHolguraCamino() const override { return holgura; }
    const char* GetAnimMiembro(const CBicho*) const override { return "SOLDADO.ANI"; }
    const char* GetAspectoMiembro(const CBicho*) const override { return ""; }
    uint32_t GetFlagsEstado() const override { return flagsEstado; }
    const float* GetPosDestino() const override { return destino; }
    CBicho* GetLider() const override { return lider; }

    std::vector<int32_t> mensajes;
    std::vector<CBicho*> estimulos, bajas, quitados, insertados, vueltas, vueltasAlerta;
    int informes = 0;
    uint32_t flagsEstado = 0x18006;
    int ultimosVistos = 0;
    int32_t holgura = 33;
    CBicho* lider = nullptr;
    CBicho* retaguardia = nullptr;
    float destino[3] = {500.0f, 200.0f, 0.0f};
};

class EntornoPatrullero : public EntornoEnemigo {
protected:
    void SetUp() override {
        EntornoEnemigo::SetUp();
        std::ifstream f(std::string(ZELMAR_SOURCE_DIR) + "/demo/pack/DATA/MACROS/PATRULLE.MAC");
        Escribe("DATA/MACROS/PATRULLE.MAC", std::string(std::istreambuf_iterator<char>(f), {}));
    }
    static std::string Soldado(const char* token, float x, float y) {
        return std::string(" MACRO PATRULLE Bando ALEMAN Token ") + token + " PosMundo [ .XYZ ( " +
               std::to_string(x) + " " + std::to_string(y) +
               " 0 ) .ESC EXTERIOR ] Angulo 0 Anima [ .NOMBRE_ANI XP.ANI .ASPECTO Cabo ] Vigilador [ .LONG_CORTA 350 "
               ".LONG_NORMAL 500 .LONG_LARGA 750 .AMPL_CORTA 80 .AMPL_NORMAL 40 .AMPL_LARGA 40 ] ENDMACRO ";
    }
    // The demo with the two soldiers (the leader PATRULLERO_1 and PATRULLERO_2 behind him) and the post.
    bool CargaConPatrulleros() {
        // The route guard walks by where they stand and would free a tied one.
        std::string t = SinGuardiaRuta(Demo());
        const size_t bichos = t.find(".BICHOS (");
        if (bichos == std::string::npos) return false;
        t.insert(bichos + 9, Soldado("PATRULLERO_1", 520, 230) + Soldado("PATRULLERO_2", 520, 270));
        if (!AnadePosiciones(t, "[ .NOMBRE PUESTO_PRUEBA .POS [ .ESC EXTERIOR .XYZ ( 560 260 0 ) ] .ANGULO 90 ]"))
            return false;
        Escribe("DATA/MISIONES/DEMO/PRUEBA.MIS", t);
        mision.Init();
        if (mision.LoadMIS(7, true)) return false;
        lider = Bicho("PATRULLERO_1");
        uno = Bicho("PATRULLERO_2");
        if (!lider || !uno) return false;
        p1 = Compor(lider);
        p2 = Compor(uno);
        if (!p1 || !p2) return false;
        patrulla.lider = lider;
        p1->BindPatrulla(&patrulla);
        p2->BindPatrulla(&patrulla);
        return true;
    }
    static ComporPatrullero* Compor(CBicho* b) { return dynamic_cast<ComporPatrullero*>(b->GetComportamiento()); }
    // The lines of the patrol soldiers.
    std::string Lineas() const {
        std::string t;
        for (const std::string& l : trazas)
            if (l.find("Patrullero") != std::string::npos) t += l + "\n";
        return t;
    }
    PatrullaEspia patrulla;
    CBicho* lider = nullptr;
    CBicho* uno = nullptr;
    ComporPatrullero* p1 = nullptr;
    ComporPatrullero* p2 = nullptr;
};
