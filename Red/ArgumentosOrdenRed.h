// The whole-number arguments of an order from the wire, against what an interface can give: the cells
// of the grid the order names, the keys of the keyboard's driving and diving, the place along a cable.
#pragma once

struct COrdenBicho;

// Null when every such argument is one an interface gives; else why not.
const char* CompruebaEnterosOrdenRed(const COrdenBicho& orden);
