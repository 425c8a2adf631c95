// The script language's typed values: the 21 type codes, one single value of any of the eleven single
// kinds, the list of values and the holder that carries either. How each reads from the tag tree,
// prints, tests true, compares, combines under the operators and saves.
#pragma once

#include "Juego/Contratos/MovimientoUnidad.h"
#include "Juego/Intendencia/Grupos/CRefMiembro.h"

#include <cstdint>
#include <memory>
#include <vector>

class CNodoEtiqueta;
class CSector;
class CBicho;
class CPosicionEstrategica;
class CCursorGrabacion;

enum TipoDatoScript : int32_t {
    TDS_INDEFINIDO = -1,
    TDS_ETIQUETA = 0,
    TDS_CADENA = 1,
    TDS_NUMERO = 2,
    TDS_ANGULO = 3,
    TDS_POSXYZESC = 4,
    TDS_POSPREDEF = 5,
    TDS_ESTADOLOGICO = 6,
    TDS_BOOL = 7,
    TDS_BICHO = 8,
    TDS_MIEMBRO = 9,
    TDS_FLAGSREACT = 10,
    TDS_LISTA_PRIMERA = 11,
    TDS_MULTITIPO = 20,
    TDS_CUALQUIERA = -2, // "any": the place takes the term's own type
};

int32_t FindTipo(const char* nombre);
const char* GetNombreTipo(int32_t tipo);
int32_t GetTipoElemento(int32_t tipoLista);

// The words a boolean argument accepts; null means "TRUE" / "FALSE".
struct CPalabrasBool {
    const char* cierto = nullptr;
    const char* falso = nullptr;
};

// Where a value was read, for the load report.
struct CContextoCarga {
    const char* script = "";
    const char* contexto = "";
    int32_t orden = -1;
};

class CValorScript {
public:
    explicit CValorScript(int32_t t) : tipo(t) { Clear(); }
    // Out of line: copying the creature's reference needs the whole creature.
    CValorScript(const CValorScript& otro);
    CValorScript& operator=(const CValorScript& otro);
    void Clear();
    int32_t Parse(const CNodoEtiqueta* nodo, const CPalabrasBool& palabras);
    int32_t Resolve();
    void CopyFrom(const CValorScript& otro);
    void Add(const CValorScript& otro);
    void AddEntero(int32_t n);
    void ToTexto(char* buffer, int32_t tam) const;
    bool IsCierto() const;
    bool Equals(const CValorScript& otro) const;
    bool LessThan(const CValorScript& otro) const;
    void ApplyOperador(const CValorScript* izq, int32_t op, const CValorScript* der);
    void Serialize(CCursorGrabacion& c);

    int32_t tipo;
    char nombre[32] = {};       // label, text, creature's name
    int32_t entero = 0;         // label's order index, number, logical state, flags, boolean
    uint32_t angulo = 0;
    float pos[3] = {};
    CSector* sector = nullptr;
    CPosicionEstrategica* posicion = nullptr;
    // Weak: a creature that leaves the world while a script holds it reads as none.
    CBicho* GetBicho() const { return m_bicho.Get(); }
    void SetBicho(CBicho* b);
    CRefMiembro miembro;

private:
    CRefBicho m_bicho;
};

class CDatoScript;

class CListaValoresScript {
public:
    int32_t SetTipo(int32_t t);
    int32_t Parse(const CNodoEtiqueta* nodo, const CContextoCarga& ctx);
    void CopyFrom(const CListaValoresScript& otra);
    void SetElemento(const CDatoScript& dato, int64_t posicion);
    CDatoScript* GetElemento(int32_t indice, bool ciclico) const;
    int32_t GetNum() const { return int32_t(elementos.size()); }
    void ToTexto(char* buffer, int32_t tam) const;
    int32_t Serialize(CCursorGrabacion& c);

    int32_t tipo = TDS_INDEFINIDO;
    std::vector<std::unique_ptr<CDatoScript>> elementos;
};

class CDatoScript {
public:
    CDatoScript() = default;
    CDatoScript(const CDatoScript&) = delete;
    CDatoScript& operator=(const CDatoScript&) = delete;

    int32_t SetTipo(int32_t t);
    int32_t SetTipoPorNombre(const char* nombre);
    int32_t GetTipo() const;
    void Free();
    int32_t Resolve();
    void Copy(const CDatoScript& otro);
    bool IsCierto() const { return valor && valor->IsCierto(); }
    bool Equals(const CDatoScript& o) const { return valor && o.valor && valor->Equals(*o.valor); }
    bool LessThan(const CDatoScript& o) const { return valor && o.valor && valor->LessThan(*o.valor); }
    void Add(const CDatoScript& o) {
        if (valor && o.valor) valor->Add(*o.valor);
    }
    void AddEntero(int32_t n) {
        if (valor) valor->AddEntero(n);
    }
    void ToTexto(char* buffer, int32_t tam) const;
    void Glog(const char* mensaje) const;
    // The holder's presence words and contents; 0 on success.
    int32_t Serialize(CCursorGrabacion& c);

    std::unique_ptr<CValorScript> valor;
    std::unique_ptr<CListaValoresScript> lista;
};

// Reads a value of the given type from a node (a typed literal "( TYPE value )" or the value itself);
// the holder is handed back even when reading fails.
std::unique_ptr<CDatoScript> CreateDato(const CNodoEtiqueta* nodo, int32_t tipo, const CContextoCarga& ctx,
                                        const CPalabrasBool& palabras = {});
int32_t ParseDato(const CNodoEtiqueta* nodo, CDatoScript& dato, int32_t tipo, const CContextoCarga& ctx,
                  const CPalabrasBool& palabras = {});

// Readers shared by the values, criteria and group conditions.
// A "POS" block: x, y, z and a scenario name; 0 only when the scenario and the sector under the point exist.
int32_t LeerPosXYZEsc(const CNodoEtiqueta* bloque, float* pos, CSector** sector, bool requerida);
int32_t LeerFlagsReactividad(const CNodoEtiqueta* lista, uint32_t* flags);
// Logical state names "NORMAL" ... "BUSCANDO_EN_VENTANA": 0..8, -1 unknown.
int32_t LeerEstadoLogico(const char* nombre);
// A sector by its number and its scenario's index (-1 and -1 for none).
void SerializaSector(CCursorGrabacion& c, CSector** sector);
// Angles: degrees to the binary angle and back (over half a turn reads negative).
uint32_t GradosAAnguloScript(float grados);
int32_t BinarioAGrados(uint32_t angulo);
