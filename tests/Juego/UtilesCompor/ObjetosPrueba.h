// Units and objects for the inventory and interaction tests: a behaviour that records every message
// its unit hears, objects whose kind data the test owns, and a world that finds them by name.
#pragma once

#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "tests/Juego/Caminos/ServiciosCaminos.h"

#include <array>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

// Records (message code, data) in arrival order into a log shared by every spy.
class CComporEspia : public CComportamiento {
public:
    struct CMensaje {
        std::string bicho;
        int32_t codigo;
        void* datos;
    };
    explicit CComporEspia(std::vector<CMensaje>* registro) : m_registro(registro) {}
    void RecibeMensaje(int32_t codigo, void* datos) override {
        m_registro->push_back({m_pBicho ? m_pBicho->GetNombre() : "", codigo, datos});
    }
    void OnObjetoRecibido(int32_t peso) override { recibido += peso; }
    void OnObjetoEntregado(int32_t peso) override { entregado += peso; }
    int32_t recibido = 0;
    int32_t entregado = 0;

private:
    std::vector<CMensaje>* m_registro;
};

// A world of named units (owned here) with the path fixtures' sector references.
class CMundoObjetos : public CServiciosCaminos {
public:
    std::vector<CComporEspia::CMensaje> mensajes;

    CMundoObjetos() { SetServiciosMundo(this); }
    ~CMundoObjetos() override { SetServiciosMundo(nullptr); }
    CSector* GetSectorBajo(int32_t e, const float* p) override {
        return IsEscenarioValido(e) ? escenarios->Get(uint32_t(e))->GetSectorBajo(p[0], p[1], p[2] + 1.0f)
                                    : nullptr;
    }
    // A unit of that kind with 48 words of kind data and a spy behaviour.
    CBicho* Crea(const char* nombre, int32_t tipo, std::array<int32_t, 48> datos = {}) {
        m_datos.push_back(std::make_unique<std::array<int32_t, 48>>(datos));
        auto b = std::make_unique<CBicho>();
        b->SetNombre(nombre);
        b->SetTipoObjeto(tipo, m_datos.back()->data());
        auto* c = new CComporEspia(&mensajes);
        b->SetComportamiento(c);
        bichos.push_back(b.get());
        m_bichos.push_back(std::move(b));
        return bichos.back();
    }
    int32_t* Datos(CBicho* b) { return static_cast<int32_t*>(b->GetDatosTipo()); }
    CComporEspia* Espia(CBicho* b) { return static_cast<CComporEspia*>(b->GetComportamiento()); }
    // "unit:code" of each message since the last call.
    std::vector<std::string> Mensajes() {
        std::vector<std::string> r;
        for (const auto& m : mensajes)
            r.push_back(m.bicho + ":" + std::to_string(m.codigo));
        mensajes.clear();
        return r;
    }

private:
    std::vector<std::unique_ptr<std::array<int32_t, 48>>> m_datos;
    std::vector<std::unique_ptr<CBicho>> m_bichos;
};
