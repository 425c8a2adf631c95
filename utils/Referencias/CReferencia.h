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

// The creature form and the form for any other referable object (CReceptorMensajes.h).
class CBicho;
class CReceptorMensajes;
using CRefBicho = CRefTipo<CBicho>;
using CRefObjeto = CRefTipo<CReceptorMensajes>;
