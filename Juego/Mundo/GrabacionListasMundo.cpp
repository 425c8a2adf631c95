// Saved forms of the world's object lists (first cut: every group answers success and moves nothing).
#include "Juego/Mundo/GrabacionListasMundo.h"

#include "Juego/Mundo/CMundo.h"

int32_t SerializeFiltroVisual(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeFachadas(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeAreas(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeDummies(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeImpactos(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeObjetosEscenario(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializePuntosSalida(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeSeleccionEspecial(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeVehiculos(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeBichosUsuario(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeAcompanantes(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeDummiesVisibles(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeRegistrosSector(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeTonoHuellas(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeTransfers(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeBichoConoFijo(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeTestigo(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeGestorFoco(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeDetectoresExplosion(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeSeccionesPuerta(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeCambiosSectores(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeCambiosElemento(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeCambiosVolumen(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeGestorCambiosSector(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeExplosiones(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t SerializeAnims2D(CMundo& /*mundo*/, int32_t /*bEscribe*/, CFlujoGrabacion* /*flujo*/) {
    return 0;
}

int32_t RelinkListasMundo(CMundo& /*mundo*/) {
    return 0;
}
