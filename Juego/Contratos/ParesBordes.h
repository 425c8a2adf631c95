// The map objects' kind data, as far as the border pairs go: an occupying object (a ladder)
// and a blocking one keep the two borders they close in their kind data. Until the map objects exist,
// kind data that holds a pair starts with this record.
// Their stand-in implementation lives in Juego/Provisionales/ until the subsystem is built.
#pragma once

class CBicho;
class CBordeSector;

struct CParBordesObjeto {
    CBordeSector* ocupacion[2] = {};
    CBordeSector* bloqueo[2] = {};
};

// The occupying pair of an object, null without kind data (Juego/Geometria/OperacionesSector.cpp).
CBordeSector* const* GetParOcupacion(const CBicho* objeto);
