// Grouping of the drawables of a list that overlap on screen and their back-to-front order inside each
// group, on a fixed process-wide pool of ordering nodes.
#pragma once

#include <cstdint>

class CDibujable;

// One drawable in the ordering. After OrdenaDibujables the nodes of the result follow each other
// through `siguiente`, backmost first.
struct CNodoOrden {
    CDibujable* dibujable;
    CNodoOrden* siguiente;   // next node of the group, then of the result
    CNodoOrden* sigGrupo;    // in a group's first node: the first node of the next group
    CNodoOrden* ultimo;      // in a group's first node: its last node
    int32_t numero;          // 0..23 inside a small group
    uint32_t precedencia;    // bit j: node j of the group is drawn before this one
    int32_t cuenta;          // predecessors left, or the score of a large group
    CNodoOrden* reemplazado; // the candidate this one replaced during a pick
};

// What the ordering asks about two drawables: whether they overlap on screen (stacked pairs are
// settled by the caller's rule), and their depth comparison: -1 a behind b, 1 in front, 0 undecided.
class IRelacionOrden {
public:
    virtual ~IRelacionOrden() = default;
    virtual bool Solapan(const CDibujable* a, const CDibujable* b) const = 0;
    virtual int32_t Compara(const CDibujable* a, const CDibujable* b) const = 0;
};

// Size of the process-wide node pool: a list orders at most this many drawables.
constexpr int32_t kMaxNodosOrden = 1000;
// Groups up to this size are ordered by precedence masks; larger ones by score.
constexpr int32_t kMaxGrupoPrecedencia = 24;

// Groups and orders the n drawables (only the first kMaxNodosOrden count) and returns the first node of
// the chain, null when n is 0. The nodes stay valid until the next call.
CNodoOrden* OrdenaDibujables(CDibujable* const* dibujables, int32_t n, const IRelacionOrden& relacion);
