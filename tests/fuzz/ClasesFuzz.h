// The registry's families that fuzz_clases reads by class name, and the form of its inputs: a family
// byte (the family, times two, plus one when the rest is mission text rather than a saved record), the
// class name and a zero byte, then the record or the text of the class's parameter block. Shared with the
// test that writes a seed per registered class, so the two never disagree on what a seed holds.
#pragma once

#include "Juego/AccionesUsuario/CAccionUsuario.h"
#include "Juego/Animaciones/Animador.h"
#include "Juego/Comportamientos/CComportamiento.h"
#include "Juego/Contratos/EntesMundo.h"
#include "Juego/Intendencia/CCondicionScript.h"
#include "Juego/Intendencia/COperacionScript.h"
#include "Juego/Geometria/CForma.h"
#include "Juego/Modelos/CModelo.h"
#include "Juego/Motores/CMotor.h"
#include "Juego/Objetos/CBicho.h"
#include "Juego/Objetos/CServiciosMundo.h"
#include "Juego/Objetos/CTablaFactoria.h"
#include "Juego/Volumenes/CAreaBase.h"
#include "Juego/Volumenes/VolumenesBasicos.h"
#include "utils/Etiquetas/CNodoEtiqueta.h"
#include "utils/Grabacion/CFlujoGrabacion.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace clases_fuzz {

enum Familia : uint8_t {
    ACCION, CONDICION, OPERACION, COMPORTAMIENTO, MODELO, ANIMADOR, MOTOR, VOLUMEN, FORMA, AREA, ENTE,
    NUM_FAMILIAS
};

// One object of a registered class, whatever its family: its saved form both ways and, where the
// family has one, its mission-text reader.
struct Objeto {
    virtual ~Objeto() = default;
    virtual int32_t Graba(int32_t escribe, CFlujoGrabacion* f) = 0;
    // Non-zero also when the family reads no mission text.
    virtual int32_t Carga(const CNodoEtiqueta* nodo) = 0;
};

template <class Base> struct ObjetoDe : Objeto {
    std::unique_ptr<Base> p;
    explicit ObjetoDe(Base* b) : p(b) {}
};

struct Accion : ObjetoDe<CAccionUsuario> {
    using ObjetoDe::ObjetoDe;
    int32_t Graba(int32_t e, CFlujoGrabacion* f) override { return p->Serialize(e, f); }
    int32_t Carga(const CNodoEtiqueta* n) override { return p->Load(const_cast<CNodoEtiqueta*>(n)); }
};

template <class Base> struct Guion : ObjetoDe<Base> {
    using ObjetoDe<Base>::ObjetoDe;
    int32_t Graba(int32_t e, CFlujoGrabacion* f) override {
        CCursorGrabacion c(e, f);
        return this->p->Serialize(c);
    }
    int32_t Carga(const CNodoEtiqueta* n) override { return this->p->Load(n); }
};

// A behaviour reads and writes on its entity, as the entity's record gives it one before reading it.
struct Comportamiento : ObjetoDe<CComportamiento> {
    CBicho* bicho;
    Comportamiento(CComportamiento* c, CBicho* entidad) : ObjetoDe(c), bicho(entidad) { p->SetBicho(bicho); }
    // The behaviour never owned its entity: it lets it go without detaching, and the entity forgets
    // what the behaviour published on it before either goes.
    ~Comportamiento() override {
        p->ResetBicho();
        bicho->SetTipoObjeto(0, nullptr);
    }
    int32_t Graba(int32_t e, CFlujoGrabacion* f) override { return p->Serialize(e, f); }
    int32_t Carga(const CNodoEtiqueta* n) override { return p->Load(const_cast<CNodoEtiqueta*>(n)); }
};

// An engine, like a behaviour, works on its entity: given before its text or its record is read.
struct Motor : ObjetoDe<CMotor> {
    CBicho* bicho;
    Motor(CMotor* m, CBicho* entidad) : ObjetoDe(m), bicho(entidad) { p->SetBicho(bicho); }
    int32_t Graba(int32_t e, CFlujoGrabacion* f) override { return p->Serialize(e, f); }
    int32_t Carga(const CNodoEtiqueta* n) override { return p->Init(const_cast<CNodoEtiqueta*>(n), bicho); }
};

// The volumes a unit description gives read their node; their record is their own.
template <class Base> struct Volumen : ObjetoDe<Base> {
    using ObjetoDe<Base>::ObjetoDe;
    int32_t Graba(int32_t e, CFlujoGrabacion* f) override { return this->p->Serialize(e, f); }
    int32_t Carga(const CNodoEtiqueta* n) override { return this->p->Read(const_cast<CNodoEtiqueta*>(n)); }
};

// A world entity (a squad, a patrol) reads its parameters and writes its own record.
struct EnteMundo : ObjetoDe<Ente> {
    using ObjetoDe::ObjetoDe;
    int32_t Graba(int32_t e, CFlujoGrabacion* f) override { return p->Serialize(e, f); }
    int32_t Carga(const CNodoEtiqueta* n) override { return p->LoadParams(n); }
};

template <class Base> struct SoloGrabado : ObjetoDe<Base> {
    using ObjetoDe<Base>::ObjetoDe;
    int32_t Graba(int32_t e, CFlujoGrabacion* f) override { return this->p->Serialize(e, f); }
    int32_t Carga(const CNodoEtiqueta*) override { return 1; }
};

// The units the records name, known to the world by name: the behaviours' own entity OBJETO, made
// afresh for every input, and a few others.
struct MundoClases : CServiciosMundo {
    std::vector<std::unique_ptr<CBicho>> bichos;
    MundoClases() {
        for (const char* n : {"OBJETO", "SOLDADO", "OTRO", "U1", "U2"}) {
            bichos.push_back(std::make_unique<CBicho>());
            bichos.back()->SetNombre(n);
        }
    }
    CBicho* BuscaBicho(const char* nombre) override {
        for (const auto& b : bichos)
            if (std::strcmp(b->GetNombre(), nombre) == 0) return b.get();
        return nullptr;
    }
    CBicho* Entidad() { return bichos[0].get(); }
    void RenuevaEntidad() {
        bichos[0] = std::make_unique<CBicho>();
        bichos[0]->SetNombre("OBJETO");
    }
};

// A new object of the family's class of that name; null when the registry has none.
inline std::unique_ptr<Objeto> Crea(Familia familia, const char* nombre, MundoClases& mundo) {
    switch (familia) {
    case ACCION:
        if (CAccionUsuario* a = CreateAU(nombre)) return std::make_unique<Accion>(a);
        break;
    case CONDICION:
        if (CCondicionScript* c = CreateCond(nombre)) return std::make_unique<Guion<CCondicionScript>>(c);
        break;
    case OPERACION:
        if (COperacionScript* o = CreateOper(nombre)) return std::make_unique<Guion<COperacionScript>>(o);
        break;
    case COMPORTAMIENTO:
        if (CComportamiento* c = CreateCompor(nombre)) return std::make_unique<Comportamiento>(c, mundo.Entidad());
        break;
    case MODELO:
        if (CModelo* m = CreateModelo(nombre)) return std::make_unique<SoloGrabado<CModelo>>(m);
        break;
    case ANIMADOR:
        if (Animador* a = CreateAnimador(nombre)) return std::make_unique<SoloGrabado<Animador>>(a);
        break;
    case MOTOR:
        if (CMotor* m = CreateMotor(nombre)) return std::make_unique<Motor>(m, mundo.Entidad());
        break;
    case VOLUMEN:
        if (CVolumenEspecial* v = CreateVolumenEspecial(nombre)) return std::make_unique<Volumen<CVolumenEspecial>>(v);
        break;
    case FORMA:
        if (CForma* f = CreateVolumenColision(nombre)) return std::make_unique<Volumen<CForma>>(f);
        break;
    case AREA:
        if (CAreaBase* a = CreateArea(nombre)) return std::make_unique<SoloGrabado<CAreaBase>>(a);
        break;
    case ENTE:
        if (Ente* e = CreateEnte(nombre)) return std::make_unique<EnteMundo>(e);
        break;
    default:
        break;
    }
    return nullptr;
}

// The family's registered class names, in the registry's order.
inline std::vector<std::string> Nombres(Familia familia) {
    uint32_t (*num)() = nullptr;
    const char* (*nombre)(uint32_t) = nullptr;
    switch (familia) {
    case ACCION: num = GetNumAU, nombre = GetNombreAUN; break;
    case CONDICION: num = GetNumCond, nombre = GetNombreCondN; break;
    case OPERACION: num = GetNumOper, nombre = GetNombreOperN; break;
    case COMPORTAMIENTO: num = GetNumCompor, nombre = GetNombreComporN; break;
    case MODELO: num = GetNumModelo, nombre = GetNombreModeloN; break;
    case ANIMADOR: num = GetNumAnimador, nombre = GetNombreAnimadorN; break;
    case MOTOR: num = GetNumMotor, nombre = GetNombreMotorN; break;
    case VOLUMEN: num = GetNumVolumenEspecial, nombre = GetNombreVolumenEspecialN; break;
    case FORMA: num = GetNumVolumenColision, nombre = GetNombreVolumenColisionN; break;
    case AREA: num = GetNumArea, nombre = GetNombreAreaN; break;
    case ENTE: num = GetNumEnte, nombre = GetNombreEnteN; break;
    default: return {};
    }
    std::vector<std::string> nombres;
    for (uint32_t i = 0; i < num(); ++i)
        nombres.push_back(nombre(i));
    return nombres;
}

// The text seed of a class: an entity reads nothing without its token, and the operations that place a
// unit read their position only after the unit's name.
inline std::string TextoSemilla(Familia familia, const std::string& nombre) {
    if (familia == OPERACION && (nombre == "OperTeletransporta" || nombre == "OperResucitaBicho"))
        return ".BICHO SOLDADO .POS ( 10 20 0 EXTERIOR )";
    return familia == ENTE ? ".TOKEN E1" : "";
}

inline bool LeeTexto(Familia familia) {
    return familia != MODELO && familia != ANIMADOR && familia != AREA;
}

// An input of the target: the family byte, the class name, its zero, then the rest.
inline std::vector<uint8_t> Entrada(Familia familia, bool texto, const std::string& nombre,
                                    const std::vector<uint8_t>& resto) {
    std::vector<uint8_t> e{uint8_t(familia * 2 + (texto ? 1 : 0))};
    e.insert(e.end(), nombre.begin(), nombre.end());
    e.push_back(0);
    e.insert(e.end(), resto.begin(), resto.end());
    return e;
}

} // namespace clases_fuzz
