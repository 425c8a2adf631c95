// The class registry: fourteen fixed tables that make the game's polymorphic objects by class name
// and tell, for an existing object, the name of its most-derived class.
#pragma once

#include <cstdint>
#include <cstring>
#include <new>
#include <typeinfo>

// One registered class. The identity is that of the most-derived class the factory builds; it is
// null until the first object was made and never cleared afterwards.
template <class Base> struct CEntradaFactoria {
    const char* nombre;
    Base* (*factoria)();
    const std::type_info* identidad;
};

// The builder every entry uses: a default object of the class, or null when memory ran out.
template <class Base, class T> Base* FabricaPorDefecto() {
    return new (std::nothrow) T;
}

// A factory entry for a class: its registered name and its default builder.
#define ZELMAR_ENTRADA(Base, nombre, Clase)                                                                  \
    { nombre, &FabricaPorDefecto<Base, Clase>, nullptr }

// The operations shared by every table over one fixed array of entries.
template <class Base> class CTablaFactoria {
public:
    constexpr CTablaFactoria(CEntradaFactoria<Base>* entradas, uint32_t num)
        : m_entradas(entradas), m_num(num) {}

    // Exact, case-sensitive comparison; the first equal entry wins.
    CEntradaFactoria<Base>* FindEntrada(const char* nombre) const {
        if (!nombre) return nullptr;
        for (uint32_t i = 0; i < m_num; i++)
            if (std::strcmp(m_entradas[i].nombre, nombre) == 0) return &m_entradas[i];
        return nullptr;
    }
    Base* Create(const char* nombre) const {
        CEntradaFactoria<Base>* e = FindEntrada(nombre);
        return e ? Construye(*e) : nullptr;
    }
    const char* GetNombreN(uint32_t i) const { return i < m_num ? m_entradas[i].nombre : nullptr; }
    const char* GetNombre(const Base* objeto) const {
        if (!objeto) return nullptr;
        const std::type_info& tipo = typeid(*objeto);
        for (uint32_t i = 0; i < m_num; i++)
            if (m_entradas[i].identidad && *m_entradas[i].identidad == tipo) return m_entradas[i].nombre;
        return nullptr;
    }
    uint32_t GetNum() const { return m_num; }
    // Builds and deletes one object of every class so that every identity is known.
    void InitTabla() const {
        for (uint32_t i = 0; i < m_num; i++)
            delete Construye(m_entradas[i]);
    }

private:
    static Base* Construye(CEntradaFactoria<Base>& e) {
        Base* objeto = e.factoria ? e.factoria() : nullptr;
        if (objeto) e.identidad = &typeid(*objeto);
        return objeto;
    }

    CEntradaFactoria<Base>* m_entradas;
    uint32_t m_num;
};

// The six operations of one table, named with its suffix (CreateCompor, GetNombreComporN ...).
#define ZELMAR_DECLARA_TABLA_FACTORIA(T, Base)                                                               \
    class Base;                                                                                              \
    CEntradaFactoria<Base>* FindEntrada##T(const char* nombre);                                              \
    Base* Create##T(const char* nombre);                                                                     \
    const char* GetNombre##T##N(uint32_t i);                                                                 \
    const char* GetNombre##T(const Base* objeto);                                                            \
    uint32_t GetNum##T();                                                                                    \
    void InitTabla##T();

// Defines those six over a table (where the family's classes are complete).
#define ZELMAR_DEFINE_TABLA_FACTORIA(T, Base, tabla)                                                         \
    CEntradaFactoria<Base>* FindEntrada##T(const char* nombre) {                                             \
        return tabla.FindEntrada(nombre);                                                                    \
    }                                                                                                        \
    Base* Create##T(const char* nombre) {                                                                    \
        return tabla.Create(nombre);                                                                         \
    }                                                                                                        \
    const char* GetNombre##T##N(uint32_t i) {                                                                \
        return tabla.GetNombreN(i);                                                                          \
    }                                                                                                        \
    const char* GetNombre##T(const Base* objeto) {                                                           \
        return tabla.GetNombre(objeto);                                                                      \
    }                                                                                                        \
    uint32_t GetNum##T() {                                                                                   \
        return tabla.GetNum();                                                                               \
    }                                                                                                        \
    void InitTabla##T() {                                                                                    \
        tabla.InitTabla();                                                                                   \
    }

ZELMAR_DECLARA_TABLA_FACTORIA(Oper, COperacionScript)
ZELMAR_DECLARA_TABLA_FACTORIA(Cond, CCondicionScript)
ZELMAR_DECLARA_TABLA_FACTORIA(VolumenEspecial, CVolumenEspecial)
ZELMAR_DECLARA_TABLA_FACTORIA(VolumenColision, CForma)
ZELMAR_DECLARA_TABLA_FACTORIA(Vista, VistaTriangular)
ZELMAR_DECLARA_TABLA_FACTORIA(Olfato, Olfato)
ZELMAR_DECLARA_TABLA_FACTORIA(Oido, Oido)
ZELMAR_DECLARA_TABLA_FACTORIA(Motor, CMotor)
ZELMAR_DECLARA_TABLA_FACTORIA(Modelo, CModelo)
ZELMAR_DECLARA_TABLA_FACTORIA(Ente, Ente)
ZELMAR_DECLARA_TABLA_FACTORIA(Compor, CComportamiento)
ZELMAR_DECLARA_TABLA_FACTORIA(Area, CAreaBase)
ZELMAR_DECLARA_TABLA_FACTORIA(Animador, Animador)
ZELMAR_DECLARA_TABLA_FACTORIA(AU, CAccionUsuario)

// The start-up pass over all fourteen tables, run once before any data is loaded.
void InitTablasFactoria();
