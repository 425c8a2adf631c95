// A mission script that counts the world's steps and the events it hears. While a CEspiaGuion lives,
// every world loaded makes its script a CGuionEspia; the stand-in noise manager stays.
#pragma once

#include "Juego/Contratos/FabricaPartesMundo.h"
#include "Juego/Contratos/GuionMision.h"

#include <new>

class CGuionEspia : public ISeccionesScript {
public:
    int32_t Load(const CNodoEtiqueta* /*nodo*/) override { return 0; }
    void Update() override { pasos++; }
    void SendEvento(uint32_t codigo) override {
        ultimoEvento = codigo;
        eventos++;
    }
    int32_t pasos = 0;
    int32_t eventos = 0;
    uint32_t ultimoEvento = 0;
};

class CEspiaGuion {
public:
    CEspiaGuion() { SetFabricaPartesMundo(&s_fabrica); }
    ~CEspiaGuion() { SetFabricaPartesMundo(nullptr); }
    CEspiaGuion(const CEspiaGuion&) = delete;
    CEspiaGuion& operator=(const CEspiaGuion&) = delete;

    // The spy inside a world loaded while this lived.
    static const CGuionEspia* De(const ISeccionesScript* script) {
        return static_cast<const CGuionEspia*>(script);
    }

private:
    static ISeccionesScript* Crea() { return new (std::nothrow) CGuionEspia; }
    static inline const CFabricaPartesMundo s_fabrica{GetFabricaPartesMundoProvisionales().creaGestorRuidos,
                                                      Crea};
};
