// Weak references: a CReferencia is nulled when its target dies. Every referable object keeps
// a ring (CListaReferencias) of the references that point at it and clears them when it dies.
#pragma once

// One link of a target's ring: the ring head and the references share this shape.
struct CEslabonReferencia {
    void* m_objeto = nullptr; // always null in a ring head
    CEslabonReferencia* m_sig = nullptr;
    CEslabonReferencia* m_ant = nullptr;
};

class CListaReferencias : public CEslabonReferencia {
public:
    CListaReferencias() { Init(); }
    // A dying ring never leaves a reference pointing at its object.
    ~CListaReferencias() { ClearAll(); }
    CListaReferencias(const CListaReferencias&) = delete;
    CListaReferencias& operator=(const CListaReferencias&) = delete;

    void Init();
    // Nulls and unlinks every reference still in the ring; the ring ends empty.
    void ClearAll();
    bool IsVacia() const { return m_sig == this; }
};

class CReferencia : public CEslabonReferencia {
public:
    CReferencia() = default;
    CReferencia(const CReferencia& otra);
    CReferencia& operator=(const CReferencia& otra);
    // A reference that goes away unlinks itself, so its target's ring never keeps freed memory.
    ~CReferencia() { Clear(); }

    // Links the reference right after the ring head; a null target only sets the target word.
    // A reference still linked to another target is unlinked first.
    void Set(void* objeto, CListaReferencias* anillo);
    void Clear();

    void* GetObjeto() const { return m_objeto; }
    bool IsNula() const { return m_objeto == nullptr; }

private:
    // Joins the ring of another set reference, right after it.
    void EnlazaJunto(const CReferencia& otra);
};

// The one base that owns the reference ring of an object; later kinds of named and
// message-receiving objects derive from it. A copy gets a ring of its own, never the original's.
class CObjetoReferenciable {
public:
    CObjetoReferenciable() = default;
    CObjetoReferenciable(const CObjetoReferenciable&) {}
    CObjetoReferenciable& operator=(const CObjetoReferenciable&) { return *this; }
    virtual ~CObjetoReferenciable() = default; // the ring nulls every reference as it dies

    CListaReferencias* GetReferencias() { return &m_referencias; }

private:
    CListaReferencias m_referencias;
};

// Points a reference at a referable object (or nulls it).
inline void SetReferencia(CReferencia& ref, CObjetoReferenciable* objeto) {
    ref.Set(objeto, objeto ? objeto->GetReferencias() : nullptr);
}

// A reference to objects of one kind, which find their ring through GetReferencias(). Copies
// link next to the ring head, so a ring lists its references newest first.
template <class T> class CRefTipo : public CReferencia {
public:
    CRefTipo() = default;
    CRefTipo(const CRefTipo& otra) : CReferencia() { Set(otra.Get()); }
    CRefTipo& operator=(const CRefTipo& otra) {
        if (this != &otra) Set(otra.Get());
        return *this;
    }

    // Unlinks from the previous target, then links to this one; null leaves the reference empty.
    void Set(T* objeto) { CReferencia::Set(objeto, objeto ? objeto->GetReferencias() : nullptr); }
    void Assign(const CRefTipo& otra) { *this = otra; }
    T* Get() const { return static_cast<T*>(GetObjeto()); }
};

// The creature form; CBicho is a named object.
class CBicho;
using CRefBicho = CRefTipo<CBicho>;
// The form for any other referable object.
using CRefObjeto = CRefTipo<CObjetoReferenciable>;

// A referable object with a fixed 32-character name.
class CObjetoNombrado : public CObjetoReferenciable {
public:
    static constexpr int TAM_NOMBRE = 32;

    CObjetoNombrado() { m_nombre[0] = 0; }
    // Cut to 31 characters; null clears the name.
    void SetNombre(const char* nombre);
    const char* GetNombre() const { return m_nombre; }

private:
    char m_nombre[TAM_NOMBRE];
};
