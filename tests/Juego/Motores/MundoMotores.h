// A small world for the engine tests: two named units, three sectors of scenario 0 (walkable, not
// walkable, walkable but next to a no-go) and one of scenario 1, a tick counter, a parser for
// configuration nodes, and the trace channel captured.
#pragma once

#include "../FlujoPrueba.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Plataforma/Traza.h"
#include "utils/Etiquetas/CGestorParser.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

class CMundoMotores : public CServiciosMundo {
public:
    enum { TRANSITABLE = 0, CERRADO = 1, PROX_INTRANS = 2, OTRO_ESCENARIO = 3, NUM_SECTORES = 4 };
    CBicho a, b;
    int sectores[NUM_SECTORES] = {};
    uint32_t flags[NUM_SECTORES] = {0x1, 0x0, 0x80000001u, 0x1};
    int32_t tick = 0;
    int32_t volumenesAnadidos = 0;

    CMundoMotores() {
        a.SetNombre("UNIDAD_A");
        b.SetNombre("UNIDAD_B");
    }
    CSector* Sector(int i) { return reinterpret_cast<CSector*>(&sectores[i]); }
    int Indice(const CSector* s) const {
        for (int i = 0; i < NUM_SECTORES; i++)
            if (s == reinterpret_cast<const CSector*>(&sectores[i])) return i;
        return -1;
    }

    int32_t GetNumEscenario(const char* n) override {
        return std::string(n) == "PATIO" ? 0 : std::string(n) == "SOTANO" ? 1 : -1;
    }
    bool IsEscenarioValido(int32_t e) override { return e == 0 || e == 1; }
    int32_t GetEscenarioSector(const CSector* s) override {
        const int i = Indice(s);
        return i < 0 ? -1 : i == OTRO_ESCENARIO ? 1 : 0;
    }
    // Scenario 0: x below 100 is walkable ground, 100 to 200 only has a roof above it.
    CSector* GetSectorBajo(int32_t e, const float* p) override {
        if (e == 1) return Sector(OTRO_ESCENARIO);
        return e == 0 && p[0] < 100.0f ? Sector(TRANSITABLE) : nullptr;
    }
    CSector* GetSectorEncima(int32_t e, const float* p) override {
        return e == 0 && p[0] < 200.0f ? Sector(CERRADO) : nullptr;
    }
    uint32_t GetFlagsSector(const CSector* s) override {
        const int i = Indice(s);
        return i < 0 ? 0 : flags[i];
    }
    const char* GetNombreEscenario(int32_t e) override { return e == 0 ? "PATIO" : nullptr; }
    int32_t GetTick() override { return tick; }
    CBicho* BuscaBicho(const char* n) override {
        return std::string(n) == "UNIDAD_A" ? &a : std::string(n) == "UNIDAD_B" ? &b : nullptr;
    }
    bool GetRefSector(const CSector* s, int32_t* n, int32_t* e) override {
        *n = Indice(s);
        *e = *n < 0 ? -1 : GetEscenarioSector(s);
        return *n >= 0;
    }
    CSector* BuscaSector(int32_t n, int32_t e) override {
        return n >= 0 && n < NUM_SECTORES && GetEscenarioSector(Sector(n)) == e ? Sector(n) : nullptr;
    }
    void AddObjetoVolumen(CEntradaColisionable*) override { volumenesAnadidos++; }
};

class PruebaMotor : public ::testing::Test {
protected:
    void SetUp() override {
        InitTablasFactoria();
        SetServiciosMundo(&mundo);
        parser.Init();
        plat::SetCapturaTraza(
            [](const char* l, void* u) { static_cast<std::vector<std::string>*>(u)->push_back(l); }, &trazas);
    }
    void TearDown() override {
        plat::SetCapturaTraza(nullptr, nullptr);
        SetServiciosMundo(nullptr);
        for (auto* d : documentos)
            parser.Release(d);
    }
    CNodoEtiqueta* Nodo(const std::string& texto) {
        CFicheroEtiquetas* d = parser.ParseTexto(texto.c_str(), nullptr);
        EXPECT_NE(d, nullptr) << texto;
        if (!d) return nullptr;
        documentos.push_back(d);
        return d->GetRaiz();
    }

    CMundoMotores mundo;
    CGestorParser parser;
    std::vector<CFicheroEtiquetas*> documentos;
    std::vector<std::string> trazas;
};

// Every shorter prefix of a saved record fails to load and leaves the engine detached.
template <class T> void CompruebaTruncados(const std::vector<uint8_t>& bytes) {
    for (size_t n = 0; n < bytes.size(); n++) {
        CFlujoPrueba corto(std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(n)));
        T motor;
        EXPECT_EQ(motor.Serialize(0, &corto), 1) << "cut at " << n << " of " << bytes.size();
        EXPECT_FALSE(motor.IsEnganchado()) << n;
    }
}

// The record with one byte changed (it must hold `antes`) fails to load and leaves the engine detached.
template <class T>
void CompruebaRechazo(std::vector<uint8_t> bytes, size_t pos, uint8_t antes, uint8_t despues) {
    ASSERT_LT(pos, bytes.size());
    ASSERT_EQ(bytes[pos], antes);
    bytes[pos] = despues;
    CFlujoPrueba flujo(bytes);
    T motor;
    EXPECT_EQ(motor.Serialize(0, &flujo), 1);
    EXPECT_FALSE(motor.IsEnganchado());
}
