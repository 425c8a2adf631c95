// Stand-ins for registered classes whose subsystems come later: each is a real class of its family
// that default-constructs, reads nothing and does nothing, so the registry can make, name and delete
// it. A later subsystem replaces a stand-in by deleting its line and its registration and defining the
// class itself.
#pragma once

#define ZELMAR_CLASE_PROVISIONAL(Clase, Base)                                                                \
    class Clase : public Base {}
